// The expenses screen's commands: showing and closing, the keys F2 to F9, the period bar, the
// registers it opens and the salary settlement's entry.

#include "catalog/cadDepartamentoU.h"
#include "consoles/employees/CadEventosU.h"
#include "consoles/employees/SelecionaGanhoFuncionarioU.h"
#include "consoles/employees/cadComissoesU.h"
#include "consoles/employees/relValesU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/payables/PayablesScreens.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace CR = cadComissoesRules;

namespace {

// The screen's confirmations and messages are all captioned "Informação", whatever their icon.
const QString kExpenseCaption = QStringLiteral("Informação");
void ExpenseInform(const QString& text, TMsgDlgType type = mtInformation)
{
    MessageDlg(text, type, {mbOK}, kExpenseCaption);
}
bool ExpenseAsk(const QString& text)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, kExpenseCaption) == mrYes;
}

// Returns the trimmed value of one column of the current row of qryUsuarios. A missing data
// module, a closed or empty query and an unknown column all give an empty string, so a caller that
// compares with "S" treats each of them as a right not held.
QString ExpenseUserRight(const char* column)
{
    if (!dadosF || !dadosF->qryUsuarios->Active() || dadosF->qryUsuarios->IsEmpty()) return QString();
    const TField* f = dadosF->qryUsuarios->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

CR::TSaveContext ExpenseSaveContext(int employee)
{
    CR::TSaveContext c;
    c.Employee = employee;
    // Without the main data module the user name and company keep their defaults; only the
    // employee is certain to be set.
    if (dadosF) {
        c.UserName = dadosF->UserLogin;
        c.Company = dadosF->CompanyCode;
    }
    return c;
}

} // namespace

void TcadComissoesF::FormShow(TObject*)
{
    const auto [first, last] = CR::MonthOf(rtl::Date());
    // The period fields are filled before btnOKClick opens the list below. The format puts the day
    // first with a two-digit year: 5 March 2024 shows as 05/03/24.
    edtDe->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), first));
    edtAte->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), last));
    LoadDepartments();
    LoadCustomers();
    // btnOKClick returns at once while the model is editing, so the model is replaced by a fresh
    // one first.
    model_ = CR::TEntryModel{};
    btnOKClick(nullptr);
    Lock(true);
    Buttons(false);
}

void TcadComissoesF::FormClose(TObject*, TCloseAction&)
{
    // An entry still open is dropped: nothing was written for it.
    model_.Editing = false;
}

void TcadComissoesF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    const bool alt = Shift.Contains(ssAlt);
    // With Alt held, F4 and F5 match no button and the key passes on untouched, which keeps Alt+F4
    // free for closing the window.
    TButton* target = Key == VK_F2             ? btnCadastrar
                      : Key == VK_F3           ? btnAlterar
                      : (Key == VK_F4 && !alt) ? btnSalvar
                      : (Key == VK_F5 && !alt) ? btnCancelar
                      : Key == VK_F6           ? btnExcluir
                      : Key == VK_F7           ? btnRelatorio
                      : Key == VK_F8           ? btnPagar
                      : Key == VK_F9           ? btnPagamento
                                               : nullptr;
    if (!target) return;
    // The key is consumed even when its button is disabled and nothing runs.
    Key = 0;
    // F7, F8 and F9 act whatever their buttons' states.
    const bool always = target == btnRelatorio || target == btnPagar || target == btnPagamento;
    if (always) target->OnClick(target);
    else if (target->Enabled()) target->Click();
}

void TcadComissoesF::OpenScreen(const QString& screenClass, const QString& caption)
{
    // When the screen can't be opened the user gets a message and the caller simply carries on, so
    // the callers' clean-up after this call runs in both cases.
    if (principalF && PrincipalScreens::Available(screenClass)) {
        PrincipalScreens::Open(screenClass, *principalF);
        return;
    }
    MessageDlg(QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(caption), mtInformation, {mbOK});
}

void TcadComissoesF::btnOKClick(TObject*)
{
    if (Editing()) return;
    OpenList();
    Buttons(false);
}

void TcadComissoesF::btnCadastrarClick(TObject*)
{
    if (Editing()) return;
    model_.New(rtl::Date());
    // Focus goes to rgTipo, so the date field has not been entered yet; its remembered value is
    // seeded here with the new entry's date.
    emissaoOnEnter_ = model_.E.Emissao;
    ShowModel();
    Lock(false);
    Buttons(true);
    rgTipo->SetFocus();
}

void TcadComissoesF::btnAlterarClick(TObject*)
{
    if (Editing()) return;
    const int code = CurrentCode();
    // The entry is loaded from the database by its code, not taken from the list's row. An empty
    // list (code 0) or an entry that can't be loaded leaves the screen as it was.
    const std::optional<CR::TEntry> e = code > 0 ? CR::LoadEntry(*db_, code) : std::nullopt;
    if (!e) return;
    model_.Edit(*e);
    ShowModel();
    Lock(false);
    Buttons(true);
    rgTipo->SetFocus();
}

void TcadComissoesF::btnSalvarClick(TObject*)
{
    if (!Editing()) return;
    // Leaving the field being typed recomputes the entry.
    SetActiveControl(nullptr);
    // Collect must come after the focus is dropped, so that it picks up what the field's exit
    // handler has just recomputed.
    Collect();
    const CR::TEntry entry = model_.E;
    const CR::TSaveResult r = CR::Save(*db_, entry, ExpenseSaveContext(Employee().Code));
    // Both Warning and Refused return with the model still editing and the fields unlocked, so the
    // user can correct the entry and save again.
    if (r.Outcome == CR::TOutcome::Warning) {
        ExpenseInform(r.Message, mtWarning);
        return;
    }
    if (r.Outcome == CR::TOutcome::Refused) {
        ExpenseInform(r.Message, mtError);
        return;
    }
    model_.Editing = false;
    ExpenseInform(r.Message);
    OpenList();
    qryComissoes->Last();
    Lock(true);
    Buttons(false);
}

void TcadComissoesF::btnCancelarClick(TObject*)
{
    if (!Editing()) return;
    if (!ExpenseAsk(QStringLiteral("Tem certeza que deseja cancelar?"))) return;
    model_.Editing = false;
    ShowCurrent();
    Lock(true);
    Buttons(false);
}

void TcadComissoesF::btnExcluirClick(TObject*)
{
    if (Editing()) return;
    const int code = CurrentCode();
    if (code <= 0) return;
    // Deleting an entry takes its open payable away: the right to delete sales, or a supervisor.
    int authorised = 0;
    // Anything but "S", including the empty string for no user row, goes through the keypad. A
    // user who holds the right skips it, and authorised stays 0.
    if (ExpenseUserRight("EXCLUIR_VENDA") != QLatin1String("S")) {
        auto& keypad = PrincipalHooks::Keypad();
        if (!keypad || keypad(QStringLiteral("EXCLUIR_VENDA"), QStringLiteral("EXCLUIR DESPESA"))) return;
        authorised = dadosF ? dadosF->AuthorisingUserCode : 0;
    }
    if (!ExpenseAsk(QStringLiteral("Tem certeza que deseja excluir?"))) return;
    const CR::TDeleteResult r = CR::Delete(*db_, code, dadosF ? dadosF->UserCode : 0, authorised);
    if (!r.Deleted) {
        ExpenseInform(r.Message);
        return;
    }
    OpenList();
    Lock(true);
    Buttons(false);
}

void TcadComissoesF::btnRelatorioClick(TObject*) { AbreGanhosComPermissao(); }

void TcadComissoesF::btnPagarClick(TObject*)
{
    PayablesScreens::TConsoleRequest& r = PayablesScreens::ConsoleRequest();
    // ConsoleRequest gives a reference to a shared object, so these assignments are what the
    // payables screen finds. It is cleared before use and again afterwards, so the name filter
    // does not carry over to a later opening.
    r = {};
    r.EmployeeNameFilter = Employee().Name;
    OpenScreen(QStringLiteral("TcadConsultaPagarF"), QStringLiteral("Contas a Pagar"));
    r = {};
}

void TcadComissoesF::btnPagamentoClick(TObject*)
{
    // F9 calls this handler even when its button is disabled, so the check for an open entry has
    // to be made here.
    if (Editing()) return;
    rtl::TDateTime first = 0, last = 0;
    if (!ParsePeriod(first, last)) {
        ExpenseInform(QStringLiteral("Período inválido!"));
        return;
    }
    const TEmployee e = Employee();
    PayablesScreens::TConsoleRequest& r = PayablesScreens::ConsoleRequest();
    r = {};
    r.EmployeeNameFilter = e.Name;
    r.SalaryEntryMode = true;
    r.SalaryAmount = totals_.AReceber;
    // The date travels as a whole day number in a Currency: 45322.75 becomes 45322, without the
    // time of day.
    r.SalaryDate = rtl::Currency(int(last));
    r.SalaryEmployeeCode = e.Code;
    // Cleared before the screen opens, so that a PaymentEntered left from an earlier run can't
    // book a second deduction.
    PayablesScreens::SalaryHandOver() = {};
    OpenScreen(QStringLiteral("TcadConsultaPagarF"), QStringLiteral("Contas a Pagar"));
    r = {};
    // StartSettlementEntry reads the hand-over by reference, so it must run before the reset on
    // the next line.
    if (PayablesScreens::SalaryHandOver().PaymentEntered) StartSettlementEntry();
    PayablesScreens::SalaryHandOver() = {};
}

// The payment entered in the payables is booked here as a deduction of the period, paid by the
// console's own payable: "A Receber:" of the period comes to 0,00.
void TcadComissoesF::StartSettlementEntry()
{
    const PayablesScreens::TSalaryHandOver& h = PayablesScreens::SalaryHandOver();
    const rtl::TDateTime day = rtl::Floor(h.Date.ToDouble());
    model_.New(day);
    // Currency carries four decimals, so the amount is brought to cents: 1234.5678 becomes
    // 1234.57. The description below is cut in the same spirit, a text of 180 characters keeping
    // its first 150.
    model_.E.Total = rtl::RoundCents(h.Amount);
    model_.E.Departamento = h.Department;
    model_.E.Description = h.Description.left(150);
    model_.SetTipo(QStringLiteral("DESCONTAR"));
    CR::TSaveContext c = ExpenseSaveContext(Employee().Code);
    // Without this flag, an employee set up for payables would get another payable for a payment
    // that already has one.
    c.WithoutPayable = true;
    const CR::TSaveResult r = CR::Save(*db_, model_.E, c);
    // Editing ends whether or not the save succeeded; a failed booking is reported and leaves no
    // entry open on the screen.
    model_.Editing = false;
    if (r.Outcome != CR::TOutcome::Saved) ExpenseInform(r.Message, mtError);
    OpenList(r.Codigo);
    Lock(true);
    Buttons(false);
}

void TcadComissoesF::btnNovoDepartamentoClick(TObject*)
{
    {
        TcadDepartamentosF departments(this, db_);
        departments.ShowModal();
    }
    // What has been typed is put into the model before the department list is reloaded, and
    // ShowModel then fills the fields from it again.
    Collect();
    LoadDepartments();
    ShowModel();
}

void TcadComissoesF::btnNovoEventoClick(TObject*)
{
    TCadEventosF events(this, db_);
    events.ShowModal();
}

// "&Imprimir p/ Assinar": the current entry on the advances' layout, as a sheet to sign.
void TcadComissoesF::miImprimirClick(TObject*)
{
    const int code = CurrentCode();
    const std::optional<CR::TEntry> e = code > 0 ? CR::LoadEntry(*db_, code) : std::nullopt;
    if (!e) return;
    TrelValesF sheet(db_);
    // An entry without a total is printed as zero.
    sheet.SetSingleEntry(Employee().Name, e->Comissao, e->Total.value_or(rtl::Currency()), e->Description, e->Tipo);
    sheet.LoadLogo(relValesU::LogoFile(*db_));
    if (dadosF) sheet.UserName = dadosF->UserLogin;
    // A preview that returns false with no error text ends silently; only a real error text is
    // shown.
    if (!sheet.ShowPreview() && !sheet.ErrorText().isEmpty()) ExpenseInform(sheet.ErrorText(), mtError);
}
