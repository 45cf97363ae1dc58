/*
 * Runs the entry form for one bank movement, either as a loop of new rows or as the change of one
 * stored row. FormShow settles the kind, fills the lists, has inicia load or blank the fields and
 * then selects the user; btnSalvarClick gathers the fields through Read() and passes them to
 * MovBancoRules::SaveMovement. The combo boxes filled from the database have parallel code lists,
 * so an index means something only against the list loaded with it. debit_ says which side the
 * single amount box stands for, and lookingUp_ keeps text written by a lookup from starting
 * another.
 */
#include "finance/cadMovCaixaBancoU.h"

#include "catalog/cadDepartamentoU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cadSetoresU.h"
#include "finance/cash/CaixaRules.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QDateTime>

#include <initializer_list>

namespace mb = MovBancoRules;
using rtl::Currency;

namespace {

const QString kBancoMoney = QStringLiteral("###,###,##0.00");

// Calls each while the query stands on a row, in result order; each must read what it needs at
// once, because the next step moves the same query on. With no database nothing is called and the
// lists stay as the caller left them.
template <typename F> void BancoEachRow(TDatabase* db, const QString& sql, F each)
{
    if (!db) return;
    TQuery q(db);
    q.SQL.SetText(sql);
    q.Open();
    for (; !q.Eof(); q.Next()) each(q);
}

// The company named in the installation's settings must give every exit a chart-of-accounts entry.
bool PlanRequiredByCompany()
{
    // Without a loaded company row there is nothing to match, and no plan entry is demanded.
    if (!dadosF || !dadosF->qryEmpresa->Active() || dadosF->qryEmpresa->IsEmpty()) return false;
    TField* fantasia = dadosF->qryEmpresa->FindField(QStringLiteral("FANTASIA"));
    const QString variant =
        rtl::TIniFile(win::DataRoot() + QStringLiteral("/mirav.ini"))
            .ReadString(QStringLiteral("CONFIG"), QStringLiteral("PlanoContasEmpresaVariante"), QString())
            .trimmed();
    // The setting matches any part of FANTASIA, ignoring case: "norte" matches "LOJA NORTE 2". The
    // isEmpty test matters because QString::contains finds an empty text in everything, so an
    // unset key would demand a plan from every company.
    return fantasia && !variant.isEmpty() && fantasia->AsString().contains(variant, Qt::CaseInsensitive);
}

// Used both by FormShow to enable the button and by the click that opens the screen, so the two
// cannot drift apart.
const QString kFuncionariosScreen = QStringLiteral("TCadFuncionariosF");

} // namespace

namespace cadMovCaixaBancoU {

// One static object serves the whole program, created at the first call. The caller fills
// SearchText, opens the chart screen and reads the answer back, so only one such exchange can be
// under way at a time.
TPlanoContas& PlanoContasHandOver()
{
    static TPlanoContas h;
    return h;
}

} // namespace cadMovCaixaBancoU

// An explicit db wins; otherwise the main data module's database is taken, or null when that
// module does not exist. Build() may run before the lookups are set because FormShow looks at
// AccountPlanLookup only when the form is shown.
TcadMovCaixaBancoF::TcadMovCaixaBancoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    Build();
    // Opens the customer search on the typed text and returns what it holds once the modal window
    // has closed. It works on the form's own db_, so the code belongs to the database the movement
    // is saved in.
    CustomerLookup = [this](const QString& typed) {
        TcadBuscaClienteF lookup(this, db_);
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        return std::pair<int, QString>{lookup.CustomerCode, lookup.CustomerName};
    };
    // Tested once, here: the chart screen has to be registered before this form is constructed, or
    // AccountPlanLookup stays empty and FormShow disables edtPlano, unless the opener sets a
    // lookup itself.
    if (PrincipalScreens::Available(cadMovCaixaBancoU::kPlanoContasScreen))
        AccountPlanLookup = [](const QString& typed) {
            auto& h = cadMovCaixaBancoU::PlanoContasHandOver();
            // The code starts at 0, so a screen closed without a choice does not hand back the
            // answer of an earlier search.
            h = {typed, 0, QString()};
            if (principalF) PrincipalScreens::Open(cadMovCaixaBancoU::kPlanoContasScreen, *principalF);
            const std::pair<int, QString> chosen{h.AccountCode, h.AccountText};
            // h refers to the shared object, so the answer is copied into chosen before this
            // reset; returned afterwards, its fields would be blank.
            h = {};
            return chosen;
        };
}

void TcadMovCaixaBancoF::Build()
{
    setObjectName(QStringLiteral("cadMovCaixaBancoF"));
    SetCaption(QStringLiteral("Movimentação de Caixa Banco"));
    SetClientSize(620, 330);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    const vcl::TLabels label(this, 18, 140);
    auto edit = [this](const QString& name, int left, int top, int width) {
        return vcl::Make<TEdit>(this, name, {left, top, width, 24});
    };
    auto combo = [this](const QString& name, int left, int top, int width) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        c->SetStyle(csDropDownList);
        c->SetBounds(left, top, width, 24);
        return c;
    };
    auto button = [this](const QString& name, const QString& caption, int left, int top, int width = 55) {
        return vcl::Make<TButton>(this, name, caption, {left, top, width, 24});
    };
    label(QStringLiteral("Data*"), 10, 8);
    edtData = new TMaskEdit(this);
    edtData->SetName(QStringLiteral("edtData"));
    // The 1 in the mask keeps the slashes in Text(), which Read() needs for TryStrToDate.
    edtData->SetEditMask(QStringLiteral("!99/99/00;1;_"));
    edtData->SetBounds(10, 26, 100, 24);
    label(QStringLiteral("Doc."), 120, 8);
    edtDoc = edit(QStringLiteral("edtDoc"), 120, 26, 110);
    edtDoc->SetMaxLength(20);
    edtDoc->SetCharCase(ecUpperCase);
    label(QStringLiteral("E/S"), 240, 8, 40);
    cbES = combo(QStringLiteral("cbES"), 240, 26, 50);
    cbES->Items().Add(QStringLiteral("E"));
    cbES->Items().Add(QStringLiteral("S"));
    label(QStringLiteral("E-Entrada / S-Saída"), 300, 30, 150);
    label(QStringLiteral("Descrição*"), 10, 54);
    edtDescricao = edit(QStringLiteral("edtDescricao"), 10, 72, 400);
    edtDescricao->SetMaxLength(100);
    edtDescricao->SetCharCase(ecUpperCase);
    label(QStringLiteral("Valor*"), 420, 54);
    edtValor = edit(QStringLiteral("edtValor"), 420, 72, 190);
    // Kept as a member because inicia rewords it to suit a deposit, an entry or a withdrawal.
    lblForma = label(QStringLiteral("Forma de Deposito*"), 10, 100, 200);
    cbForma = combo(QStringLiteral("cbForma"), 10, 118, 190);
    label(QStringLiteral("Grupo"), 210, 100);
    cbGrupo = combo(QStringLiteral("cbGrupo"), 210, 118, 190);
    btnNovoGrupo = button(QStringLiteral("btnNovoGrupo"), QStringLiteral("&Novo"), 405, 118);
    label(QStringLiteral("Usuário"), 470, 100);
    cbUsuario = combo(QStringLiteral("cbUsuario"), 470, 118, 140);
    label(QStringLiteral("Departamento"), 10, 146);
    cbDepartamento = combo(QStringLiteral("cbDepartamento"), 10, 164, 190);
    btnNovoDepartamento = button(QStringLiteral("btnNovoDepartamento"), QStringLiteral("N&ovo"), 205, 164);
    label(QStringLiteral("Vale Funcionário"), 270, 146);
    cbFuncionario = combo(QStringLiteral("cbFuncionario"), 270, 164, 270);
    btnNovoFuncionario = button(QStringLiteral("btnNovoFuncionario"), QStringLiteral("N&ovo"), 545, 164);
    label(QStringLiteral("Clientes / Fornecedor"), 10, 192, 200);
    edtCliente = edit(QStringLiteral("edtCliente"), 10, 210, 290);
    label(QStringLiteral("Plano de Contas"), 310, 192);
    edtPlano = edit(QStringLiteral("edtPlano"), 310, 210, 300);
    // e is captured by value: each handler needs its own field after the loop variable is gone.
    for (TEdit* e : {edtCliente, edtPlano}) {
        e->OnClick = [e](TObject*) { e->SelectAll(); };
        e->SetShowHint(true);
    }
    chkReplicar = new TCheckBox(this);
    chkReplicar->SetName(QStringLiteral("chkReplicar"));
    chkReplicar->SetCaption(QStringLiteral("Replicar caixa"));
    chkReplicar->SetBounds(10, 250, 200, 20);
    btnSalvar = button(QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"), 510, 280, 100);

    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    cbES->OnChange = [this](TObject* s) { cbESChange(s); };
    edtCliente->OnChange = [this](TObject* s) { edtClienteChange(s); };
    edtPlano->OnChange = [this](TObject* s) { edtPlanoChange(s); };
    // The register buttons share one pattern: the register runs, then FillLists reloads the boxes
    // so a new record can be picked at once, with the earlier choices put back by code.
    btnNovoGrupo->OnClick = [this](TObject*) {
        TcadSetoresF f(this);
        f.ShowModal();
        FillLists();
    };
    btnNovoDepartamento->OnClick = [this](TObject*) {
        TcadDepartamentosF f(this, db_);
        f.ShowModal();
        FillLists();
    };
    // The employee register comes with the staff's subsystem: enabled once it is registered.
    btnNovoFuncionario->OnClick = [this](TObject*) {
        if (principalF && PrincipalScreens::Open(kFuncionariosScreen, *principalF)) FillLists();
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    // The flag lives in dadosF and outlasts the form, so it is cleared here too and not left to
    // the fields' OnExit alone.
    OnClose = [](TObject*, TCloseAction&) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // These fields take Enter and Esc themselves (FormKeyDown), past the main window's moves.
    for (TControl* c : std::initializer_list<TControl*>{edtData, cbDepartamento, cbFuncionario}) {
        c->OnEnter = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = true;
        };
        c->OnExit = [](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
        };
    }
}

// Clock, when set, replaces the system time for both the proposed day in inicia and the time
// handed to SaveMovement.
rtl::TDateTime TcadMovCaixaBancoF::Now() const
{
    return Clock ? Clock() : rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// The box says nothing about the side of the amount; callers pair the result with debit_.
Currency TcadMovCaixaBancoF::Amount() const { return CaixaRules::TypedAmount(edtValor->Text()); }

void TcadMovCaixaBancoF::SetAmount(Currency v) { edtValor->SetText(rtl::FormatCurr(kBancoMoney, v)); }

// Position 0 is the blank line and -1 means no selection; both give no user. With userCodes_ {0,
// 3, 8}, index 2 gives 8.
std::optional<int> TcadMovCaixaBancoF::ChosenUser() const
{
    const int i = cbUsuario->ItemIndex();
    if (i <= 0 || i >= userCodes_.size()) return std::nullopt;
    return userCodes_[i];
}

// Users are not loaded here but in FormShow, so coming back from a register leaves the user box as
// it was.
void TcadMovCaixaBancoF::FillLists()
{
    // Reloads a box and its code list together and restores the choice by code, since its index
    // may shift. With codes {4, 7} and index 1, keep is 7; after a reload to {2, 4, 7} it is found
    // at index 2. A code that has gone from the list gives -1, an empty box.
    const auto fill = [this](TComboBox* box, QList<int>& codes, const QString& sql, bool blank) {
        const int keep = box->ItemIndex() >= 0 && box->ItemIndex() < codes.size() ? codes[box->ItemIndex()] : -1;
        box->Items().Clear();
        codes.clear();
        if (blank) {
            box->Items().Add(QString());
            // The blank line gets a code as well, so that box and list keep the same length and
            // one index fits both.
            codes << 0;
        }
        BancoEachRow(db_, sql, [&](TQuery& q) {
            codes << q.Fields(0)->AsInteger();
            box->Items().Add(q.Fields(1)->AsString());
        });
        box->SetItemIndex(int(codes.indexOf(keep)));
    };
    // Groups with negative codes are left out and cannot be chosen on this form.
    fill(cbGrupo, groupCodes_, QStringLiteral("select cod_setor,setor from setores where cod_setor>=0 order by 2"),
         false);
    fill(cbDepartamento, departmentCodes_,
         QStringLiteral("select cod_departamento,departamento from departamentos order by 2"), false);
    fill(cbFuncionario, employeeCodes_,
         QStringLiteral("select cod_funcionario,nm_funcionario from funcionario where funcionario.func_status='ATIVO' "
                        "order by 2"),
         true);
}

// The order matters: kind_ steers inicia, inicia looks codes up in the lists FillLists has loaded,
// and the stored user is known only after inicia, so the user box is selected last.
void TcadMovCaixaBancoF::FormShow(TObject*)
{
    // The opener's Mode goes before the main window's. Any word other than SAIDA or ALTERA, an
    // empty one included, opens as an entry.
    const QString mode = !Mode.isEmpty() ? Mode : (principalF ? principalF->MovementMode : QString());
    kind_ = mode == QLatin1String("SAIDA")    ? mb::TKind::Saida
            : mode == QLatin1String("ALTERA") ? mb::TKind::Altera
                                              : mb::TKind::Entrada;
    FillLists();
    edtPlano->SetEnabled(bool(AccountPlanLookup));
    btnNovoFuncionario->SetEnabled(PrincipalScreens::Available(kFuncionariosScreen));
    RequirePlan = PlanRequiredByCompany();
    cbUsuario->Items().Clear();
    userCodes_ = {0};
    cbUsuario->Items().Add(QString());
    BancoEachRow(db_, QStringLiteral("select codigo,login from usuarios order by 2"), [this](TQuery& q) {
        userCodes_ << q.Fields(0)->AsInteger();
        cbUsuario->Items().Add(q.Fields(1)->AsString());
    });
    inicia();
    // A changed row shows its stored user, or an empty box when it has none or the user is not
    // listed. A new row starts with the logged-in user; max turns a -1 from indexOf into 0, the
    // blank line.
    if (kind_ == mb::TKind::Altera) cbUsuario->SetItemIndex(storedUser_ ? int(userCodes_.indexOf(*storedUser_)) : -1);
    else cbUsuario->SetItemIndex(std::max(0, int(userCodes_.indexOf(dadosF ? dadosF->UserCode : 0))));
}

// Runs at each show and again after each saved new row. What it leaves alone for new rows carries
// over to the next one.
void TcadMovCaixaBancoF::inicia()
{
    cbForma->Items().Clear();
    // A changed row is not copied into the cash, so the box is hidden, and Read() ignores it for
    // that kind as well.
    chkReplicar->SetVisible(kind_ != mb::TKind::Altera);
    chkReplicar->SetChecked(false);
    edtDoc->SetText(QString());
    edtDescricao->SetText(QString());
    cbFuncionario->SetItemIndex(-1);
    if (kind_ == mb::TKind::Altera) {
        SetCaption(QStringLiteral("Movimentação de Caixa Banco"));
        for (const char* f : {"DEPÓSITO", "TRANSFERÊNCIA", "CARTÃO DÉBITO", "CARTÃO CRÉDITO", "CONTÁBIL"})
            cbForma->Items().Add(QString::fromUtf8(f));
        TQuery q(db_);
        q.SQL.SetText(QStringLiteral(
            "SELECT CB.DT_CAIXA_BANCO, CB.NF, CB.DESCRICAO, CB.CREDITO, CB.DEBITO, CB.FORMA_DEPOSITO, CB.COD_SETOR, "
            "CB.COD_DEPARTAMENTO, CB.USUARIO_CODIGO, CB.COD_FUNCIONARIO, CB.COD_CLIENTE, "
            "CLI.NOME_RAZAO, CB.PLANOCONTAS_CODIGO FROM CAIXA_BANCO CB "
            "LEFT JOIN CLIENTES CLI ON CLI.COD_CLIENTE = CB.COD_CLIENTE "
            "WHERE CB.COD_CAIXA_BANCO = :pID"));
        q.ParamByName(QStringLiteral("pID")).SetValue(CodCaixaBanco);
        q.Open();
        if (q.Eof()) return;
        edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), q.Fields(0)->AsDateTime()));
        edtDoc->SetText(q.Fields(1)->AsString());
        edtDescricao->SetText(q.Fields(2)->AsString());
        const Currency debito(q.Fields(4)->AsFloat());
        // The row has two amount columns and the form one box: a positive DEBITO makes it a
        // withdrawal, otherwise it is an entry. DEBITO 80,00 shows 80,00 with S; DEBITO 0 shows
        // CREDITO with E.
        debit_ = debito > Currency(0);
        lblForma->SetCaption(debit_ ? QStringLiteral("Forma de Retirada*") : QStringLiteral("Forma de Entrada*"));
        SetAmount(debit_ ? debito : Currency(q.Fields(3)->AsFloat()));
        const QString forma = q.Fields(5)->AsString();
        // A stored form outside the fixed choices is added, because a drop-down list could
        // otherwise neither show it nor save it back unchanged.
        if (cbForma->Items().IndexOf(forma) < 0) cbForma->Items().Add(forma);
        cbForma->SetItemIndex(int(cbForma->Items().IndexOf(forma)));
        cbGrupo->SetItemIndex(int(groupCodes_.indexOf(q.Fields(6)->AsInteger())));
        // NULL is tested apart because AsInteger would read it as 0, which could match a real
        // department.
        cbDepartamento->SetItemIndex(q.Fields(7)->IsNull() ? -1
                                                           : int(departmentCodes_.indexOf(q.Fields(7)->AsInteger())));
        // Only remembered here; FormShow turns it into a selection after inicia returns.
        storedUser_ = q.Fields(8)->IsNull() ? std::nullopt : std::optional<int>(q.Fields(8)->AsInteger());
        cbFuncionario->SetItemIndex(q.Fields(9)->IsNull() ? -1 : int(employeeCodes_.indexOf(q.Fields(9)->AsInteger())));
        // The stored beneficiary and chart entry stay unless the user changes them.
        lookingUp_ = true;
        // Set under lookingUp_: edtClienteChange would otherwise reset the code to -1 and open the
        // search on the loaded name.
        CustomerCode = q.Fields(10)->IsNull() ? -1 : q.Fields(10)->AsInteger();
        edtCliente->SetText(q.Fields(11)->AsString().trimmed());
        edtCliente->SetHint(edtCliente->Text());
        lookingUp_ = false;
        AccountPlanCode = q.Fields(12)->IsNull() ? 0 : q.Fields(12)->AsInteger();
    } else {
        const bool saida = kind_ == mb::TKind::Saida;
        debit_ = saida;
        SetCaption(saida ? QStringLiteral("Movimentação de Caixa Banco - SAÍDA")
                         : QStringLiteral("Movimentação de Caixa Banco - ENTRADA"));
        lblForma->SetCaption(saida ? QStringLiteral("Forma de Retirada*") : QStringLiteral("Forma de Deposito*"));
        // DINHEIRO and TAXA are offered for withdrawals only; the other five serve both
        // directions.
        const QList<const char*> forms =
            saida ? QList<const char*>{"CARTÃO DÉBITO", "CARTÃO CRÉDITO", "CHEQUE",       "DEPÓSITO",
                                       "DINHEIRO",      "TAXA",           "TRANSFERÊNCIA"}
                  : QList<const char*>{"CARTÃO DÉBITO", "CARTÃO CRÉDITO", "CHEQUE", "DEPÓSITO", "TRANSFERÊNCIA"};
        for (const char* f : forms) cbForma->Items().Add(QString::fromUtf8(f));
        cbForma->SetItemIndex(-1);
        SetAmount(Currency(0));
        // Preselects the group with code 0; if the list has none, indexOf gives -1 and no group is
        // selected.
        cbGrupo->SetItemIndex(int(groupCodes_.indexOf(0)));
        // With a single department there is nothing to choose, so an entry takes it.
        if (!saida && departmentCodes_.size() == 1) cbDepartamento->SetItemIndex(0);
        // The console's calendar day goes before today, 0 meaning that none was given. DateOf
        // drops the time, as the box holds only a day.
        const rtl::TDateTime day = rtl::DateOf(ConsoleDay != 0 ? ConsoleDay : Now());
        edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), day));
    }
    cbES->SetItemIndex(debit_ ? 1 : 0);
    if (edtDoc->CanFocus()) edtDoc->SetFocus();
}

void TcadMovCaixaBancoF::cbESChange(TObject*)
{
    // The amount is read under the old debit_, moved, and only then is debit_ switched. 150,00
    // typed as an entry goes in as Credito; after choosing S it is Debito that is shown. Switching
    // first would file it on the wrong side before the move.
    MovBancoRules::TMovement m;
    (debit_ ? m.Debito : m.Credito) = Amount();
    MovBancoRules::MoveAmount(m, cbES->Text());
    debit_ = cbES->Text() == QLatin1String("S");
    SetAmount(debit_ ? m.Debito : m.Credito);
}

// Takes the screen as it stands without judging it: a missing choice becomes nullopt and an
// unreadable date 0, and SaveMovement receives them that way.
MovBancoRules::TMovement TcadMovCaixaBancoF::Read() const
{
    MovBancoRules::TMovement m;
    m.Kind = kind_;
    m.CodCaixaBanco = kind_ == mb::TKind::Altera ? std::optional<int>(CodCaixaBanco) : std::nullopt;
    m.Conta = Conta;
    rtl::TDateTime d = 0;
    m.Data = rtl::TryStrToDate(edtData->Text(), d) ? d : 0;
    m.Nf = edtDoc->Text().trimmed();
    m.Descricao = edtDescricao->Text().trimmed();
    m.Forma = cbForma->Text();
    (debit_ ? m.Debito : m.Credito) = Amount();
    const int g = cbGrupo->ItemIndex();
    m.Setor = g >= 0 && g < groupCodes_.size() ? std::optional<int>(groupCodes_[g]) : std::nullopt;
    const int dep = cbDepartamento->ItemIndex();
    m.Departamento =
        dep >= 0 && dep < departmentCodes_.size() ? std::optional<int>(departmentCodes_[dep]) : std::nullopt;
    m.Usuario = ChosenUser();
    const int f = cbFuncionario->ItemIndex();
    // Position 0 is the blank line here, hence f > 0; groups and departments are filled without
    // one and accept index 0.
    m.Funcionario = f > 0 && f < employeeCodes_.size() ? std::optional<int>(employeeCodes_[f]) : std::nullopt;
    m.Cliente = CustomerCode > 0 ? std::optional<int>(CustomerCode) : std::nullopt;
    m.PlanoContas = AccountPlanCode > 0 ? std::optional<int>(AccountPlanCode) : std::nullopt;
    m.ReplicarCaixa = kind_ != mb::TKind::Altera && chkReplicar->Checked();
    return m;
}

void TcadMovCaixaBancoF::btnSalvarClick(TObject*)
{
    MovBancoRules::TMovementContext c;
    c.Station = Station;
    c.Now = Now();
    c.RequirePlan = RequirePlan;
    const MovBancoRules::TMovementResult r = MovBancoRules::SaveMovement(*db_, Read(), c);
    // Overwritten at every save, so it does not keep the refusal of an older attempt.
    LastRefusal = r.Refusal;
    // A refused save leaves every field as typed, so the user can correct it and try again.
    if (!r.Ok()) {
        Application->MessageBox(r.Refusal, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (RefreshListing) RefreshListing();
    if (kind_ == mb::TKind::Altera) {
        Close();
        return;
    }
    // The loop: a new row of the same kind; the user and the lookups stay.
    const int user = cbUsuario->ItemIndex();
    inicia();
    cbUsuario->SetItemIndex(user);
}

// Key is set to 0 once handled, so the focused control does not act on it too. Enter leads from
// the date to the description and from department to employee to customer; Esc steps back, and on
// the date it closes the form.
void TcadMovCaixaBancoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE && edtData->Focused()) {
        Key = 0;
        Close();
    } else if (Key == VK_RETURN && edtData->Focused()) {
        Key = 0;
        edtDescricao->SetFocus();
    } else if (Key == VK_ESCAPE && cbDepartamento->Focused()) {
        Key = 0;
        // false asks for the previous control in tab order.
        SelectNext(cbDepartamento, false);
    } else if (Key == VK_RETURN && cbDepartamento->Focused()) {
        Key = 0;
        cbFuncionario->SetFocus();
    } else if (Key == VK_ESCAPE && cbFuncionario->Focused()) {
        Key = 0;
        cbDepartamento->SetFocus();
    } else if (Key == VK_RETURN && cbFuncionario->Focused()) {
        Key = 0;
        if (edtCliente->CanFocus()) edtCliente->SetFocus();
    } else if (Key == VK_DELETE && cbFuncionario->Focused()) {
        Key = 0;
        cbFuncionario->SetItemIndex(-1);
    }
}

// The lookup opened on the field's text: its code kept, its text shown (running no lookup again)
// and the focus on the next control.
void TcadMovCaixaBancoF::RunLookup(TEdit* field, const TLookup& lookup, int& code)
{
    // Raised before the call and lowered only after SetText, whose OnChange would otherwise open
    // the search again, now on the chosen name.
    lookingUp_ = true;
    const auto [chosen, text] = lookup(field->Text());
    code = chosen;
    field->SetText(text);
    lookingUp_ = false;
    field->SetHint(text);
    SelectNext(field);
}

void TcadMovCaixaBancoF::edtClienteChange(TObject*)
{
    if (lookingUp_) return;
    // Any edit drops the code first: the text no longer stands for the earlier customer and must
    // not be saved under that code.
    CustomerCode = -1;
    edtCliente->SetHint(edtCliente->Text());
    // A cleared field ends here with no customer. Other text, even a single letter, opens the
    // search at once.
    if (edtCliente->Text().trimmed().isEmpty() || !CustomerLookup) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    RunLookup(edtCliente, CustomerLookup, CustomerCode);
}

void TcadMovCaixaBancoF::edtPlanoChange(TObject*)
{
    if (lookingUp_) return;
    edtPlano->SetHint(edtPlano->Text());
    if (edtPlano->Text().trimmed().isEmpty()) {
        // -1 records that the text was cleared, as opposed to 0 for nothing chosen; Read() turns
        // both into no chart entry.
        AccountPlanCode = -1;
        return;
    }
    if (AccountPlanLookup) RunLookup(edtPlano, AccountPlanLookup, AccountPlanCode);
}
