/*
 * Edits one received cheque in a form and, on OK, either saves it at once or leaves it in the
 * opener's pending list. The mode, parsed when the form is shown, decides which: Manual works on
 * the form's Own list and writes through ChequesRules::SaveManual, while the others work on
 * Pending after a ChequesRules::Check. A row must already be in editing before the form is shown;
 * FormShow copies it to the controls with ShowRow, btnOKClick reads it back with ReadRow and posts
 * it, and FormClose cancels a row still in editing. The combo boxes hold names, with their codes
 * in parallel lists filled in the same order.
 */
#include "finance/cash/cadChequesRecebidosU.h"

#include "catalog/cadDepartamentoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>


namespace {

// VCL edit mask: the 1 in the second part keeps the slashes in the text, and ParseDate needs them
// there.
const QString kDateMask = QStringLiteral("!99/99/00;1;_");

// Date 0 stands for no date and shows as an empty field; ParseDate turns an empty field back into
// 0.
QString DateText(rtl::TDateTime d) { return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), d); }

// Gives 0 for an empty, incomplete or impossible date.
rtl::TDateTime ParseDate(const QString& text)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yy"));
    if (!d.isValid()) return 0;
    // Qt reads a two-digit year as 19xx, so years before 1950 move up a century: "05/03/24" is
    // read as 1924 and becomes 2024, while "05/03/75" stays 1975. The form's dates thus lie
    // between 1950 and 2049.
    return rtl::EncodeDate(d.year() < 1950 ? d.year() + 100 : d.year(), d.month(), d.day());
}

} // namespace

// Without a db the program's own connection is taken, so dadosF must exist in that case.
TcadChequesRecebidosF::TcadChequesRecebidosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    Build();
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    // The customer search sits behind a replaceable function that takes the typed text and returns
    // the code and name; edtEmitenteChange treats a negative code as no customer.
    CustomerLookup = [this](const QString& typed) {
        TcadBuscaClienteF lookup(this, db_);
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        return std::pair<int, QString>{lookup.CustomerCode, lookup.CustomerName};
    };
}

TcadChequesRecebidosF::~TcadChequesRecebidosF() = default;

// Creates the controls and their handlers. Nothing is read from the database here; lists and row
// come in FormShow, when the mode is known.
void TcadChequesRecebidosF::Build()
{
    setObjectName(QStringLiteral("cadChequesRecebidosF"));
    SetCaption(QStringLiteral("Cadastro de Cheque"));
    SetClientSize(560, 330);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    const vcl::TLabels label(this, 18, 120);
    auto edit = [this](const QString& name, int left, int top, int width) {
        auto* e = vcl::Make<TEdit>(this, name, {left, top, width, 24});
        e->SetCharCase(ecUpperCase);
        return e;
    };
    auto mask = [this](const QString& name, const QString& m, int left, int top, int width) {
        auto* e = new TMaskEdit(this);
        e->SetName(name);
        if (!m.isEmpty()) e->SetEditMask(m);
        e->SetBounds(left, top, width, 24);
        return e;
    };
    auto combo = [this](const QString& name, int left, int top, int width) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        c->SetStyle(csDropDownList);
        c->SetBounds(left, top, width, 24);
        return c;
    };
    auto button = [this](const QString& name, const QString& caption, int left, int top, int width = 60) {
        return vcl::Make<TButton>(this, name, caption, {left, top, width, 24});
    };

    label(QStringLiteral("Agência"), 10, 8, 70);
    edtAgencia = edit(QStringLiteral("edtAgencia"), 10, 26, 70);
    label(QStringLiteral("Dígito"), 85, 8, 40);
    edtDigitoA = edit(QStringLiteral("edtDigitoA"), 85, 26, 35);
    label(QStringLiteral("Conta"), 125, 8, 100);
    edtConta = edit(QStringLiteral("edtConta"), 125, 26, 100);
    label(QStringLiteral("Dígito"), 230, 8, 40);
    edtDigitoC = edit(QStringLiteral("edtDigitoC"), 230, 26, 35);
    label(QStringLiteral("C.P.F. / C.N.P.J."), 275, 8, 150);
    edtCpfCnpj = mask(QStringLiteral("edtCpfCnpj"), QString(), 275, 26, 150);
    edtCpfCnpj->OnExit = [this](TObject* s) { edtCpfCnpjExit(s); };
    // Drops the mask once the last digit is deleted. Otherwise the mask of an 11-digit CPF would
    // stay and leave no room for a 14-digit CNPJ. The IsMasked test avoids setting an empty mask
    // again.
    edtCpfCnpj->OnChange = [this](TObject*) {
        if (FuncoesU::OnlyDigits(edtCpfCnpj->Text()).isEmpty() && edtCpfCnpj->IsMasked())
            edtCpfCnpj->SetEditMask(QString());
    };

    label(QStringLiteral("Nº Cheque*"), 10, 54, 90);
    edtNrCheque = edit(QStringLiteral("edtNrCheque"), 10, 72, 90);
    label(QStringLiteral("Valor*"), 105, 54, 100);
    edtValor = edit(QStringLiteral("edtValor"), 105, 72, 100);
    label(QStringLiteral("Dt.Emissão"), 210, 54, 90);
    edtEmissao = mask(QStringLiteral("edtEmissao"), kDateMask, 210, 72, 90);
    label(QStringLiteral("Dt.Predatado*"), 305, 54, 100);
    edtPredatado = mask(QStringLiteral("edtPredatado"), kDateMask, 305, 72, 90);

    label(QStringLiteral("Cidade do Cheque*"), 10, 100, 200);
    edtCidade = edit(QStringLiteral("edtCidade"), 10, 118, 260);
    edtCidade->SetMaxLength(60);
    label(QStringLiteral("Titular do Cheque*"), 275, 100, 200);
    edtTitular = edit(QStringLiteral("edtTitular"), 275, 118, 275);
    edtTitular->SetMaxLength(60);

    label(QStringLiteral("Departamento*"), 10, 146, 200);
    cbDepartamento = combo(QStringLiteral("cbDepartamento"), 10, 164, 200);
    btnNovoDepartamento = button(QStringLiteral("btnNovoDepartamento"), QStringLiteral("No&vo"), 215, 164);
    btnNovoDepartamento->OnClick = [this](TObject*) {
        TcadDepartamentosF reg(this, db_);
        reg.ShowModal();
        // The code is noted before FillLookups empties the lists, since the position may shift
        // when a department is added. With nothing chosen 0 is searched for, and a code not found
        // gives index -1, no selection.
        const int chosen = cbDepartamento->ItemIndex() >= 0 ? departmentCodes_.value(cbDepartamento->ItemIndex()) : 0;
        FillLookups();
        cbDepartamento->SetItemIndex(int(departmentCodes_.indexOf(chosen)));
    };

    lblBanco = label(QStringLiteral("Banco*"), 280, 146, 200);
    cbBanco = combo(QStringLiteral("cbBanco"), 280, 164, 200);
    btnNovoBanco = button(QStringLiteral("btnNovoBanco"), QStringLiteral("&Novo"), 485, 164);
    // Takes the same place as cbBanco; FormShow makes one of the two visible.
    cbConta = combo(QStringLiteral("cbConta"), 280, 164, 200);
    btnNovaConta = button(QStringLiteral("btnNovaConta"), QStringLiteral("&Nova"), 485, 164);
    // "&Novo" opens the bank register, then the banks again with the chosen one kept.
    btnNovoBanco->SetEnabled(principalF && PrincipalScreens::Available(QStringLiteral("TcadBancoF")));
    btnNovoBanco->OnClick = [this](TObject*) {
        if (!principalF) return;
        const int b = cbBanco->ItemIndex(), d = cbDepartamento->ItemIndex();
        // Both choices are kept as codes, because FillLookups rebuilds both lists and positions
        // may change: a bank at index 2 can come back at index 3. A code no longer in the register
        // ends as index -1.
        const int bank = b >= 0 ? bankCodes_.value(b, -1) : -1,
                  department = d >= 0 ? departmentCodes_.value(d, -1) : -1;
        if (!PrincipalScreens::Open(QStringLiteral("TcadBancoF"), *principalF)) return;
        FillLookups();
        cbBanco->SetItemIndex(int(bankCodes_.indexOf(bank)));
        cbDepartamento->SetItemIndex(int(departmentCodes_.indexOf(department)));
    };
    btnNovaConta->SetEnabled(false);

    label(QStringLiteral("Emitente*"), 10, 192, 200);
    edtEmitente = edit(QStringLiteral("edtEmitente"), 10, 210, 400);
    edtEmitente->OnChange = [this](TObject* s) { edtEmitenteChange(s); };
    btnNovoCliente = button(QStringLiteral("btnNovoCliente"), QStringLiteral("Novo"), 415, 210);
    btnNovoCliente->SetVisible(false);

    label(QStringLiteral("Lançar"), 10, 244, 60);
    label(QStringLiteral("Caixa"), 10, 262, 60);
    chkCaixa = new TCheckBox(this);
    chkCaixa->SetName(QStringLiteral("chkCaixa"));
    chkCaixa->SetBounds(70, 252, 20, 20);
    chkCaixa->SetChecked(true);

    btnOK = button(QStringLiteral("btnOK"), QStringLiteral("&OK"), 380, 290, 80);
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    btnCancelar = button(QStringLiteral("btnCancelar"), QStringLiteral("&Cancelar"), 470, 290, 80);
    btnCancelar->OnClick = [this](TObject*) { Close(); };

    // Enter goes from the department to the bank or account and on to OK; Escape goes back to the
    // department and then the holder. Key preview lets the form see the key before the combo box,
    // and setting it to 0 keeps the key from being handled again.
    OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        QWidget* at = focusWidget();
        if (key == VK_RETURN && (at == cbBanco || at == cbConta)) {
            btnOK->SetFocus();
            key = 0;
        } else if (key == VK_ESCAPE && (at == cbBanco || at == cbConta)) {
            cbDepartamento->SetFocus();
            key = 0;
        } else if (key == VK_RETURN && at == cbDepartamento) {
            (cbConta->Visible() ? static_cast<QWidget*>(cbConta) : cbBanco)->setFocus();
            key = 0;
        } else if (key == VK_ESCAPE && at == cbDepartamento) {
            edtTitular->SetFocus();
            key = 0;
        }
    };
}

rtl::TDateTime TcadChequesRecebidosF::Now() const { return Clock ? Clock() : rtl::Now(); }

// Sets the issuer without opening the customer search, which edtEmitenteChange would otherwise
// start on the changed text.
void TcadChequesRecebidosF::PresetEmitente(const QString& name)
{
    presetting_ = true;
    edtEmitente->SetText(name);
    presetting_ = false;
}

// Puts a new row with the manual defaults into Own. Call it before showing the form in Manual
// mode: FormShow fills the fields just from a row in editing, and OK closes without saving when
// there is none.
void TcadChequesRecebidosF::InsertManual()
{
    Own.Insert(ChequesRules::ManualDefaults(*db_, Now()));
    btnNovoCliente->SetVisible(true);
}

// The list the form works on, or nullptr when the mode was not recognised. In the modes other than
// Manual it is the opener's Pending, which can itself be null, so callers test the result.
ChequesRules::TPendingCheques* TcadChequesRecebidosF::Dataset()
{
    if (!mode_) return nullptr;
    return *mode_ == ChequesRules::TMode::Manual ? &Own : Pending;
}

// Reloads banks and departments. Position i of a combo box belongs to position i of its code list,
// so both are cleared and filled together. Selections are lost, and the caller sets them again by
// code.
void TcadChequesRecebidosF::FillLookups()
{
    bankCodes_.clear();
    departmentCodes_.clear();
    cbBanco->Items().Clear();
    cbDepartamento->Items().Clear();
    TQuery q(db_);
    q.SQL.Add(QStringLiteral("SELECT COD_BANCO, BANCO FROM BANCOS ORDER BY BANCO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        bankCodes_ << q.FieldByName(QStringLiteral("COD_BANCO"))->AsInteger();
        cbBanco->Items().Add(q.FieldByName(QStringLiteral("BANCO"))->AsString());
    }
    q.Close();
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("SELECT COD_DEPARTAMENTO, DEPARTAMENTO FROM DEPARTAMENTOS ORDER BY DEPARTAMENTO"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        departmentCodes_ << q.FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->AsInteger();
        cbDepartamento->Items().Add(q.FieldByName(QStringLiteral("DEPARTAMENTO"))->AsString());
    }
}

void TcadChequesRecebidosF::FormShow(TObject*)
{
    // The form's own Mode wins; the main window's ChequeEntryMode serves when it is empty.
    const QString word = !Mode.isEmpty() ? Mode : (principalF ? principalF->ChequeEntryMode : QString());
    mode_ = ChequesRules::ParseMode(word);
    FillLookups();
    // In Vale mode the cheque is drawn on a company account, so the account list replaces the bank
    // list. An unrecognised mode compares unequal here and shows the banks.
    const bool accounts = mode_ == ChequesRules::TMode::Vale;
    lblBanco->SetCaption(accounts ? QStringLiteral("Conta Bancária*") : QStringLiteral("Banco*"));
    cbBanco->SetVisible(!accounts);
    btnNovoBanco->SetVisible(!accounts);
    cbConta->SetVisible(accounts);
    btnNovaConta->SetVisible(accounts);
    chkCaixa->SetVisible(mode_ == ChequesRules::TMode::Manual);
    if (accounts) {
        accountCodes_.clear();
        cbConta->Items().Clear();
        TQuery q(db_);
        q.SQL.Add(
            QStringLiteral("SELECT CE.COD_CONTAS_EMPRESA, B.BANCO, CE.AGENCIA, CE.DIGITO, CE.CONTA, CE.DIGITO2 "
                           "FROM CONTAS_EMPRESAS CE JOIN BANCOS B ON B.COD_BANCO = CE.COD_BANCO ORDER BY B.BANCO"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            accountCodes_ << q.FieldByName(QStringLiteral("COD_CONTAS_EMPRESA"))->AsInteger();
            // The agency digit is left out together with its label when empty; the account digit's
            // label is written regardless.
            const QString digito = q.FieldByName(QStringLiteral("DIGITO"))->AsString();
            cbConta->Items().Add(q.FieldByName(QStringLiteral("BANCO"))->AsString() + QStringLiteral(" - AGÊNCIA:") +
                                 q.FieldByName(QStringLiteral("AGENCIA"))->AsString() +
                                 (digito.isEmpty() ? QString() : QStringLiteral(" DÍGITO:") + digito) +
                                 QStringLiteral(" CONTA:") + q.FieldByName(QStringLiteral("CONTA"))->AsString() +
                                 QStringLiteral(" DÍGITO:") + q.FieldByName(QStringLiteral("DIGITO2"))->AsString());
        }
        // A single account is preselected; with none or several the user has to choose.
        cbConta->SetItemIndex(accountCodes_.size() == 1 ? 0 : -1);
    }
    // Comes after the lists are filled, because ShowRow finds the selections by looking up codes
    // in them.
    if (ChequesRules::TPendingCheques* ds = Dataset(); ds && ds->Editing()) ShowRow(ds->Row());
    edtAgencia->SetFocus();
}

// nullopt when nothing is selected or the index lies outside the loaded accounts.
std::optional<int> TcadChequesRecebidosF::ChosenAccount() const
{
    const int i = cbConta->ItemIndex();
    if (i < 0 || i >= accountCodes_.size()) return std::nullopt;
    return accountCodes_[i];
}

// Copies the row to the controls. The issuer's name is not among them; it comes through
// PresetEmitente or the search.
void TcadChequesRecebidosF::ShowRow(const ChequesRules::TCheque& c)
{
    edtAgencia->SetText(c.Agencia);
    edtDigitoA->SetText(c.DigitoA);
    edtConta->SetText(c.Conta);
    edtDigitoC->SetText(c.DigitoC);
    const QString digits = FuncoesU::OnlyDigits(c.CpfCnpj);
    // The mask is chosen from the number of digits and set before the text, so that the bare
    // digits are laid out by it.
    edtCpfCnpj->SetEditMask(digits.isEmpty() ? QString() : ChequesRules::CpfCnpjMask(digits));
    edtCpfCnpj->SetText(digits);
    // Padded with zeros to four places: 57 shows as 0057, while 123456 stays as it is. A number of
    // 0 or less leaves the field empty.
    edtNrCheque->SetText(c.NrCheque > 0 ? QStringLiteral("%1").arg(c.NrCheque, 4, 10, QLatin1Char('0')) : QString());
    edtValor->SetText(rtl::FormatFloat(QStringLiteral("########0.00"), c.Valor.ToDouble()));
    edtEmissao->SetText(DateText(c.Emissao));
    edtPredatado->SetText(DateText(c.Predatado));
    edtCidade->SetText(c.Cidade);
    edtTitular->SetText(c.Titular);
    cbDepartamento->SetItemIndex(int(departmentCodes_.indexOf(c.CodDepartamento)));
    cbBanco->SetItemIndex(c.CodBanco ? int(bankCodes_.indexOf(*c.CodBanco)) : -1);
    // Set just when the row has an account, so that a single account preselected by FormShow is
    // not cleared.
    if (c.CodContasEmpresa) cbConta->SetItemIndex(int(accountCodes_.indexOf(*c.CodContasEmpresa)));
    customer_ = c.CodCliente;
}

// Starts from the row being edited, so values without a control in this form survive. It changes
// neither the list nor the database.
ChequesRules::TCheque TcadChequesRecebidosF::ReadRow()
{
    ChequesRules::TPendingCheques* ds = Dataset();
    ChequesRules::TCheque c = ds ? ds->Row() : ChequesRules::TCheque();
    c.Agencia = edtAgencia->Text().trimmed();
    c.DigitoA = edtDigitoA->Text().trimmed();
    c.Conta = edtConta->Text().trimmed();
    c.DigitoC = edtDigitoC->Text().trimmed();
    c.CpfCnpj = FuncoesU::OnlyDigits(edtCpfCnpj->Text());
    // Text that is not a whole number gives 0.
    c.NrCheque = edtNrCheque->Text().trimmed().toInt();
    // Points are removed as thousands separators before the comma becomes the decimal point:
    // "1.234,56" turns into "1234,56" and then 1234.56. In the reverse order the new decimal point
    // would be removed too. Unreadable text gives 0.
    c.Valor = rtl::Currency(QString(edtValor->Text())
                                .replace(QLatin1Char('.'), QString())
                                .replace(QLatin1Char(','), QLatin1Char('.'))
                                .toDouble());
    c.Emissao = ParseDate(edtEmissao->Text());
    // The issue time is kept when the day was not changed.
    if (c.Emissao != 0 && ds && std::floor(ds->Row().Emissao) == c.Emissao) c.Emissao = ds->Row().Emissao;
    c.Predatado = ParseDate(edtPredatado->Text());
    c.Cidade = edtCidade->Text().trimmed();
    c.Titular = edtTitular->Text().trimmed();
    const int d = cbDepartamento->ItemIndex();
    // With no department selected the row keeps its former code, whereas the bank below becomes
    // nullopt.
    if (d >= 0 && d < departmentCodes_.size()) c.CodDepartamento = departmentCodes_[d];
    const int b = cbBanco->ItemIndex();
    c.CodBanco = b >= 0 && b < bankCodes_.size() ? std::optional<int>(bankCodes_[b]) : std::nullopt;
    // In the other modes the account already in the row is left untouched.
    if (mode_ == ChequesRules::TMode::Vale) c.CodContasEmpresa = ChosenAccount();
    c.CodCliente = customer_;
    return c;
}

// Shows the refusal, then moves to the field it names once the message is closed. Nenhum leaves
// the focus where it was.
void TcadChequesRecebidosF::Refuse(const ChequesRules::TRefusal& r)
{
    MessageDlg(r.Text, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
    switch (r.Field) {
    case ChequesRules::TFocus::Valor: edtValor->SetFocus(); break;
    case ChequesRules::TFocus::Banco: cbBanco->SetFocus(); break;
    case ChequesRules::TFocus::Conta: cbConta->SetFocus(); break;
    case ChequesRules::TFocus::NrCheque: edtNrCheque->SetFocus(); break;
    case ChequesRules::TFocus::Emitente: edtEmitente->SetFocus(); break;
    case ChequesRules::TFocus::Nenhum: break;
    }
}

// Without a list or a row in editing it just closes. A refusal keeps the form open with the row
// still in editing, so the user can correct it and press OK again.
void TcadChequesRecebidosF::btnOKClick(TObject*)
{
    ChequesRules::TPendingCheques* ds = Dataset();
    if (!mode_ || !ds) {
        Close();
        return;
    }
    if (!ds->Editing()) {
        Close();
        return;
    }
    const ChequesRules::TCheque c = ReadRow();
    if (*mode_ == ChequesRules::TMode::Manual) {
        ChequesRules::TManualContext ctx;
        ctx.Now = Now();
        ctx.Usuario = dadosF ? dadosF->UserCode : 0;
        // The ECF code is passed on just when the query is open and the column holds a value.
        if (dadosF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
            if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_CODIGO")); f && !f->IsNull())
                ctx.Ecf = f->AsInteger();
        ctx.LancarCaixa = chkCaixa->Checked();
        // The write happens here, before Post, so a refused save leaves the Own row unposted.
        // Saved stays readable for the opener after closing.
        Saved = ChequesRules::SaveManual(*db_, c, edtEmitente->Text(), ctx);
        if (!Saved.Refusal.Ok()) {
            Refuse(Saved.Refusal);
            return;
        }
        ChequesRules::TCheque posted = c;
        // The sequence number given by the save goes into the posted row.
        posted.NrSeq = Saved.NrSeq;
        ds->Post(posted);
        if (Saved.CodCaixa > 0) MessageDlg(ChequesRules::kNoCaixa, mtInformation, {mbOK});
    } else {
        // Checks the cheque without saving it; the posted row waits in the opener's list.
        const ChequesRules::TRefusal r = ChequesRules::Check(*db_, *mode_, c, edtEmitente->Text());
        if (!r.Ok()) {
            Refuse(r);
            return;
        }
        ds->Post(c);
    }
    // Post has to come before this, because FormClose cancels a row still in editing.
    Close();
}

void TcadChequesRecebidosF::FormClose(TObject*, TCloseAction&)
{
    // Drops the unfinished row whichever way the form is closed, so no half-entered cheque stays
    // in editing in the opener's list.
    if (ChequesRules::TPendingCheques* ds = Dataset(); ds && ds->Editing()) ds->Cancel();
}

void TcadChequesRecebidosF::edtCpfCnpjExit(TObject*)
{
    const QString digits = FuncoesU::OnlyDigits(edtCpfCnpj->Text());
    if (digits.isEmpty()) return;
    const QString wanted = ChequesRules::CpfCnpjMask(digits);
    // The mask changes just when the digit count calls for another one, and the digits are then
    // written again to fit it.
    if (edtCpfCnpj->EditMask() != wanted) {
        edtCpfCnpj->SetEditMask(wanted);
        edtCpfCnpj->SetText(digits);
    }
    const QString refusal = ChequesRules::CpfCnpjRefusal(digits);
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        // An invalid number is reported but the focus is not forced back; the customer lookup is
        // skipped.
        return;
    }
    // The holder and city now in the form go in as well, and the answer replaces both fields just
    // when a customer was found.
    const ChequesRules::THolderFill f =
        ChequesRules::FillFromCustomer(*db_, digits, edtTitular->Text(), edtCidade->Text());
    if (f.Found) {
        edtTitular->SetText(f.Titular);
        edtCidade->SetText(f.Cidade);
    }
}

// Typing in the issuer field opens the search with the text so far, and the name it returns
// replaces that text.
void TcadChequesRecebidosF::edtEmitenteChange(TObject*)
{
    if (presetting_ || !CustomerLookup) return;
    const auto [code, name] = CustomerLookup(edtEmitente->Text());
    // Goes through PresetEmitente because setting the text directly would raise this event again
    // and reopen the search.
    PresetEmitente(name);
    // A negative code means no customer was chosen, and the earlier one is kept.
    if (code >= 0) customer_ = code;
    btnNovoCliente->SetFocus();
}
