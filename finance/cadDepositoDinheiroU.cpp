/*
 * Takes a deposit from the cash book into a bank account through a dialog with date, account,
 * amount, form of deposit and department. The opener sets the console's day, user and register
 * before showing it; FormShow turns these into starting values and fills the lists. Each account
 * and department list has a parallel list of codes, and the combo's index is the link between
 * them. btnSalvarClick checks the typed text, gathers a TDeposit and passes it to
 * MovBancoRules::Deposit, closing only on success.
 */
#include "finance/cadDepositoDinheiroU.h"

#include "catalog/cadDepartamentoU.h"
#include "core/DadosU.h"
#include "finance/FinanceScreens.h"
#include "finance/cash/CaixaBancoRules.h"
#include "finance/cash/CaixaRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QDateTime>

TcadDepositoDinheiroF::TcadDepositoDinheiroF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    Build();
    OpenCompanySettings = [this] { FinanceScreens::OpenCompanyAccounts(this); };
    // ShowModal returns once the departments dialog is closed, so the reload that follows in the
    // button's handler sees what was changed there.
    OpenDepartments = [this] {
        TcadDepartamentosF f(this, db_);
        f.ShowModal();
    };
}

void TcadDepositoDinheiroF::Build()
{
    setObjectName(QStringLiteral("cadDepositoDinheiroF"));
    SetCaption(QStringLiteral("Deposito em Conta"));
    SetClientSize(560, 200);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    const vcl::TLabels label(this, 18, 140);
    auto combo = [this](const QString& name, int left, int top, int width) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        c->SetStyle(csDropDownList);
        c->SetBounds(left, top, width, 24);
        return c;
    };
    label(QStringLiteral("Data*"), 10, 8);
    edtData = new TMaskEdit(this);
    edtData->SetName(QStringLiteral("edtData"));
    edtData->SetEditMask(QStringLiteral("!99/99/0000 90:00:00;1;_"));
    edtData->SetBounds(10, 26, 150, 24);
    label(QStringLiteral("Conta Bancária*"), 170, 8);
    cbConta = combo(QStringLiteral("cbConta"), 170, 26, 320);
    btnNova = new TButton(this);
    btnNova->SetName(QStringLiteral("btnNova"));
    btnNova->SetCaption(QStringLiteral("&Nova"));
    btnNova->SetBounds(495, 26, 55, 24);
    label(QStringLiteral("Valor*"), 10, 54);
    edtValor = new TEdit(this);
    edtValor->SetName(QStringLiteral("edtValor"));
    edtValor->SetBounds(10, 72, 150, 24);
    label(QStringLiteral("Forma de Deposito*"), 170, 54);
    cbForma = combo(QStringLiteral("cbForma"), 170, 72, 160);
    // FormShow finds "DINHEIRO" by its text, and the chosen text itself is passed on as the
    // deposit's Forma, so these captions are data as well as labels.
    cbForma->Items().Add(QStringLiteral("CHEQUE"));
    cbForma->Items().Add(QStringLiteral("DINHEIRO"));
    label(QStringLiteral("Grupo*"), 340, 54);
    cbGrupo = combo(QStringLiteral("cbGrupo"), 340, 72, 210);
    // Shown for information only: FormShow gives it a single entry, and saving does not read it.
    cbGrupo->SetEnabled(false);
    label(QStringLiteral("Departamento*"), 10, 100);
    cbDepartamento = combo(QStringLiteral("cbDepartamento"), 10, 118, 320);
    btnNovoDepartamento = new TButton(this);
    btnNovoDepartamento->SetName(QStringLiteral("btnNovoDepartamento"));
    btnNovoDepartamento->SetCaption(QStringLiteral("N&ovo"));
    btnNovoDepartamento->SetBounds(335, 118, 55, 24);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetBounds(450, 160, 100, 24);

    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnNova->OnClick = [this](TObject*) {
        if (OpenCompanySettings) OpenCompanySettings();
        LoadAccounts();
    };
    // The date takes Enter and Esc itself: Esc closes the dialog, Enter goes to the account.
    edtData->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    edtData->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    edtData->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            Close();
        } else if (k == VK_RETURN && cbConta->CanFocus()) {
            // Zeroing the key marks it as handled, so Enter is not processed a second time once
            // the focus has moved.
            k = 0;
            cbConta->SetFocus();
        }
    };
    // Esc can close the dialog while the date still has the focus; lowering the flag here too
    // keeps it from staying raised for other forms.
    OnClose = [](TObject*, TCloseAction&) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    btnNovoDepartamento->OnClick = [this](TObject*) {
        if (OpenDepartments) OpenDepartments();
        LoadDepartments();
    };
    OnShow = [this](TObject* s) { FormShow(s); };
}

rtl::TDateTime TcadDepositoDinheiroF::Now() const
{
    return Clock ? Clock() : rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

// Without a database the combo stays empty. Otherwise a single account is chosen at once, while
// none or several leave the choice open.
void TcadDepositoDinheiroF::LoadAccounts()
{
    cbConta->Items().Clear();
    accountCodes_.clear();
    if (!db_) return;
    for (const CaixaBancoRules::TConta& c : CaixaBancoRules::Accounts(*db_)) {
        accountCodes_ << c.Codigo;
        cbConta->Items().Add(CaixaBancoRules::LockLabel(c));
    }
    cbConta->SetItemIndex(accountCodes_.size() == 1 ? 0 : -1);
}

// The departments again, the chosen one kept.
void TcadDepositoDinheiroF::LoadDepartments()
{
    const int i = cbDepartamento->ItemIndex();
    // The code is remembered rather than the position, because the list is sorted by name and a
    // new entry can shift it. With codes 4, 9 and the second chosen, 9 is kept; if 12 now sorts
    // first, the list is 12, 4, 9 and the index becomes 2.
    const int keep = i >= 0 && i < departmentCodes_.size() ? departmentCodes_[i] : -1;
    cbDepartamento->Items().Clear();
    departmentCodes_.clear();
    if (db_) {
        TQuery q(db_);
        q.SQL.SetText(QStringLiteral("select cod_departamento,departamento from departamentos order by 2"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            departmentCodes_ << q.Fields(0)->AsInteger();
            cbDepartamento->Items().Add(q.Fields(1)->AsString());
        }
    }
    // A department no longer in the list gives -1 here, which leaves nothing selected.
    cbDepartamento->SetItemIndex(int(departmentCodes_.indexOf(keep)));
}

void TcadDepositoDinheiroF::FormShow(TObject*)
{
    LoadAccounts();
    cbGrupo->Items().Clear();
    // A missing row, an empty name or no database all lead to the fixed caption used below.
    QString grupo =
        db_ ? db_->QueryValue(QStringLiteral("SELECT SETOR FROM SETORES WHERE COD_SETOR = -13")).toString() : QString();
    cbGrupo->Items().Add(grupo.isEmpty() ? QStringLiteral("DEPÓSITO EM CONTA") : grupo);
    cbGrupo->SetItemIndex(0);
    LoadDepartments();
    // Replaces the selection LoadDepartments kept, so each showing starts with the sole department
    // or with none.
    cbDepartamento->SetItemIndex(departmentCodes_.size() == 1 ? 0 : -1);
    cbForma->SetItemIndex(cbForma->Items().IndexOf(QStringLiteral("DINHEIRO")));
    // Joins the console's day with the present time of day; a ConsoleDay of 0 means today. With
    // ConsoleDay 45000 and a present moment of 45002.75 the result is 45000.75, that is, the
    // console's day at 18:00.
    const rtl::TDateTime day = rtl::DateOf(ConsoleDay != 0 ? ConsoleDay : Now()) + rtl::TimeOf(Now());
    edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), day));
    edtValor->SetText(QStringLiteral("0,00"));
}

void TcadDepositoDinheiroF::btnSalvarClick(TObject*)
{
    MovBancoRules::TDeposit d;
    const int i = cbConta->ItemIndex();
    // With no account selected d.Conta keeps its initial value, and the decision is left to the
    // rules.
    if (i >= 0 && i < accountCodes_.size()) d.Conta = accountCodes_[i];
    rtl::TDateTime when = 0;
    // A typed value that does not read is refused in its box, never taken as nothing.
    const auto refuse = [this](const QString& text, TControl* box) {
        LastRefusal = text;
        Application->MessageBox(text, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        if (box->CanFocus()) box->SetFocus();
    };
    if (!rtl::TryStrToDateTime(edtData->Text(), when))
        return refuse(CaixaRules::InvalidDate(QStringLiteral("DD/MM/AAAA HH:MM:SS")), edtData);
    // Must come before TypedAmount, so that unreadable text is stopped here and not turned into an
    // amount.
    if (!CaixaRules::AmountReads(edtValor->Text())) return refuse(CaixaRules::kInvalidAmount, edtValor);
    d.Data = when;
    d.Valor = CaixaRules::TypedAmount(edtValor->Text());
    d.Forma = cbForma->Text();
    const int dep = cbDepartamento->ItemIndex();
    // 0 stands for no department chosen.
    d.Departamento = dep >= 0 && dep < departmentCodes_.size() ? departmentCodes_[dep] : 0;
    // A user chosen in the console's panel takes precedence over the one logged in.
    d.Usuario = PanelUser ? *PanelUser : (dadosF ? dadosF->UserCode : 0);
    d.Ecf = MovBancoRules::PanelRegister(Station, PanelRegister);
    const MovBancoRules::TPairResult r = MovBancoRules::Deposit(*db_, d);
    LastRefusal = r.Refusal;
    if (!r.Ok()) {
        // This kind of refusal is recognised by the first word of its text. Rewording such a
        // message in the rules would change the title, the icon and the move to the date field
        // here.
        const bool lock = r.Refusal.startsWith(QStringLiteral("Impossível"));
        Application->MessageBox(r.Refusal, lock ? QStringLiteral("ATENÇÃO") : QStringLiteral("Informação"),
                                MB_OK | (lock ? MB_ICONWARNING : MB_ICONINFORMATION));
        if (lock && edtData->CanFocus()) edtData->SetFocus();
        // The dialog stays open with its values after a refusal.
        return;
    }
    Close();
}
