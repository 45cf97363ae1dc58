// The header of the machine-rental screen: the form number with its checks, the day, the
// customer with the debt check, the department and the screens reached from them.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"
#include "services/stays/BlockPicker.h"
#include "services/stays/cadLocacaoRules.h"
#include "services/stays/cadLocacaoU.h"
#include "services/stays/cadLocacoesEncontradasU.h"

namespace LR = cadLocacaoRules;

namespace {

const QString kNotAvailable = QStringLiteral("Esta função ainda não está disponível.");

// Gives no day for text without digits, such as an empty date mask, or for text that is no valid
// date. The caller then leaves everything as it is.
std::optional<QDate> HeaderDay(const QString& text)
{
    rtl::TDateTime d = 0;
    if (FuncoesU::OnlyDigits(text).isEmpty() || !rtl::TryStrToDate(text.trimmed(), d)) return std::nullopt;
    return rtl::DateTimeToQDate(d);
}

} // namespace

// A space in a number or letter field opens the block screen as a picker. The key is cleared
// first, so the space itself is not typed into the field.
void TcadLocacaoF::OSKeyPress(TEdit* number, TEdit* letter, QChar& Key)
{
    if (Key == QLatin1Char(' ')) {
        Key = QChar();
        if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadControleOSF"))) {
            MessageDlg(kNotAvailable, mtInformation, {mbOK});
            return;
        }
        // The request is shared by all callers, so it is emptied before use and again after its
        // answer has been copied. A pick left over from one call would otherwise be taken as the
        // answer to the next.
        BlockPicker::Request() = {};
        BlockPicker::Request().Picker = true;
        PrincipalScreens::Open(QStringLiteral("TcadControleOSF"), *principalF);
        const BlockPicker::TRequest picked = BlockPicker::Request();
        BlockPicker::Request() = {};
        // An empty part leaves its field untouched, so closing the picker without a choice keeps
        // what was typed.
        if (!picked.Number.isEmpty()) SetProgrammatic(number, picked.Number);
        if (!picked.Letter.isEmpty()) SetProgrammatic(letter, picked.Letter);
        return;
    }
    // The number takes digits only.
    TEdit* focused = dynamic_cast<TEdit*>(QApplication::focusWidget());
    // The focused field decides here, not the parameters, so letters still pass in the two letter
    // fields. Backspace and other control keys are not printable and pass too.
    if ((focused == edtOS || focused == edtNovaOS) && Key.isPrint() && !Key.isDigit()) Key = QChar();
}

// For a new rental, searches the rentals already stored under the typed number. A choice from the
// list loads that rental; closing the list without one starts over through btnNovoClick.
void TcadLocacaoF::edtLetraExit(TObject*)
{
    // A saved rental's number changes through "Nova OS" only; leaving the field as it is disabled
    // opens nothing.
    if (!NewRental || (edtOS->Text() + edtLetra->Text()).trimmed().isEmpty()) return;
    SetProgrammatic(edtOS, edtOS->Text().trimmed());
    qryEncontradas->Close();
    qryEncontradas->SQL.Clear();
    for (const QString& line : LR::FoundLines()) qryEncontradas->SQL.Add(line);
    // Number and letter are searched as one joined text: "123" and "A" look for "123A".
    qryEncontradas->ParamByName(QStringLiteral("pOS")).SetAsString(edtOS->Text() + edtLetra->Text().trimmed());
    qryEncontradas->Open();
    if (!qryEncontradas->IsEmpty()) {
        TcadLocacoesEncontradasF f(this, qryEncontradas);
        f.ShowModal();
        if (f.Confirmed && f.ChosenRental > 0) {
            SetaRegistro(f.ChosenRental);
        } else {
            btnNovoClick(this);
        }
        edtData->SetFocus();
    }
    // ControleOS must run before SetoMotorista, which reads the BlockKey and BlockDriver it sets.
    ControleOS();
    SetoMotorista();
}

// A number already in use is refused here and the focus goes back. Once the letter is left,
// edtNovaLetraExit opens the rental found instead.
void TcadLocacaoF::edtNovaOSExit(TObject*)
{
    SetProgrammatic(edtNovaOS, edtNovaOS->Text().trimmed());
    const LocacaoRules::TFormNumber f = LocacaoRules::SplitForm(edtNovaOS->Text() + edtNovaLetra->Text().trimmed());
    if (!f.Empty() && LocacaoRules::FormTaken(*Db(), f)) {
        MessageDlg(QStringLiteral("OS já cadastrada!"), mtWarning, {mbOK});
        edtNovaOS->SetFocus();
    }
}

void TcadLocacaoF::edtNovaLetraExit(TObject*)
{
    if ((edtNovaOS->Text() + edtNovaLetra->Text()).trimmed().isEmpty()) return;
    SetProgrammatic(edtNovaOS, edtNovaOS->Text().trimmed());
    const QVariant found =
        Db()->QueryValue(QStringLiteral("select first 1 locacao_codigo from cad_locacao where locacao_os = ?"),
                         {edtNovaOS->Text() + edtNovaLetra->Text().trimmed()});
    if (found.isValid()) {
        SetaRegistro(found.toInt());
        edtData->SetFocus();
    }
    ControleOS();
    SetoMotorista();
}

// A day after today sends the focus back and fills nothing. An unreadable day is simply left in
// the field.
void TcadLocacaoF::edtDataExit(TObject*)
{
    const std::optional<QDate> day = HeaderDay(edtData->Text());
    if (!day) return;
    if (LR::DayAfterToday(*day, Hoje())) {
        edtData->SetFocus();
        return;
    }
    const QString text = day->toString(QStringLiteral("dd/MM/yy"));
    // Only blank fields receive the day, so a due date or line day already entered is kept. 5
    // March 2024 is written as "05/03/24".
    if (edtVencimento->Text().trimmed().isEmpty()) SetProgrammatic(edtVencimento, text);
    if (edtDataItem->Text().trimmed().isEmpty()) SetProgrammatic(edtDataItem, text);
}

// Hands the typed numbers and the screen state to CheckForm, then copies its verdict into the
// block fields, the line's driver and the status lines.
void TcadLocacaoF::ControleOS()
{
    LR::TFormCheckInput in;
    in.Os = edtOS->Text();
    in.Letra = edtLetra->Text();
    in.NovaOs = edtNovaOS->Text();
    in.NovaLetra = edtNovaLetra->Text();
    in.ControlInForce = ControlInForce;
    in.NewRental = NewRental;
    in.LineDriverSet = DriverCode > 0;
    const LR::TFormCheck c = LR::CheckForm(*Db(), in);
    // Set on every check, even when no block is found, so the block of a number typed earlier does
    // not linger.
    BlockKey = c.Block;
    BlockDriver = c.Driver;
    BlockDriverName = c.DriverName;
    // The line's driver follows the block's, name and code together.
    if (c.Driver >= 1) ShowDriver(c.Driver, c.DriverName);
    if (!c.Justification.trimmed().isEmpty()) MessageDlg(c.Justification, mtInformation, {mbOK});
    SetStatus(c.Line1, c.Line2, c.Red);
    if (!c.UsedMessage.isEmpty()) MessageDlg(c.UsedMessage, mtWarning, {mbOK});
    if (c.FocusNumber) {
        // A disabled field cannot take the focus, so the new-number field gets it instead.
        if (edtOS->Enabled()) edtOS->SetFocus();
        else edtNovaOS->SetFocus();
    }
}

void TcadLocacaoF::SetoMotorista()
{
    // A saved rental keeps its own driver, and without a block or a block driver there is nothing
    // to propose.
    if (!NewRental || BlockKey < 0 || BlockDriver < 1) return;
    ShowDriver(BlockDriver, BlockDriverName);
    TakeEmployeeVehicle(BlockDriver);
    UltimaComissaoMotorista(false);
}

// Loads the customer into the header. A code that finds no customer clears the header's customer
// instead of keeping the previous one.
void TcadLocacaoF::SetCustomer(int code)
{
    const std::optional<LR::TCustomer> c = LR::LoadCustomer(*Db(), code);
    if (!c) {
        ClearCustomer();
        return;
    }
    CustomerCode = c->Code;
    SetProgrammatic(edtCliente, c->Name);
    CustomerTaxId = c->TaxId;
    CustomerRemarks = c->Remarks;
    mmObsCliente->SetText(c->Remarks);
    MonthlyLimit = c->MonthlyLimit;
}

void TcadLocacaoF::ClearCustomer()
{
    // The other methods test for a code of 0 or less, so -1 means no customer. The limit goes back
    // to zero with it, so the next check cannot use the previous customer's limit.
    CustomerCode = -1;
    SetProgrammatic(edtCliente, QString());
    MonthlyLimit = rtl::Currency(0);
    CustomerTaxId.clear();
}

void TcadLocacaoF::edtClienteChange(TObject*)
{
    // Text set by the program must not open the search; only typing does.
    if (Programmatic > 0 || edtCliente->Text().isEmpty()) return;
    TcadBuscaClienteF f(this, Db());
    f.suiEdit1->SetText(edtCliente->Text());
    f.ShowModal();
    if (f.CustomerCode > 0) SetCustomer(f.CustomerCode);
    else ClearCustomer();
    // Runs after the customer is set, since it reads CustomerCode and MonthlyLimit, and it may
    // clear the customer again.
    VerificaDebitos();
    SelectNext(edtCliente, true, true);
}

void TcadLocacaoF::edtClienteExit(TObject*)
{
    if (CustomerCode <= 0) {
        btnVerPedidos->SetVisible(false);
        return;
    }
    const int orders = LR::OpenOrders(*Db(), CustomerCode);
    if (orders > 0) MessageDlg(LR::OpenOrdersMessage(orders), mtInformation, {mbOK});
    btnVerPedidos->SetVisible(orders > 0);
    // With open orders but no sales browser registered, the button is shown but disabled.
    btnVerPedidos->SetEnabled(PrincipalScreens::Available(QStringLiteral("TpesqVendaF.ContasReceber")));
    // A seller already chosen is kept; otherwise the customer's latest seller is proposed with the
    // percentage and value.
    if (SellerCode > 0) return;
    if (const std::optional<LR::TSeller> s = LR::LatestSeller(*Db(), CustomerCode)) {
        SellerCode = s->Code;
        SetProgrammatic(edtVendedor, s->Name);
        SetNumber(edtPcVendedor, s->Pct, 2);
        SetMoney(edtVlVendedor, LR::SellerValue(s->Pct, Money(edtTotalItem), Money(edtVlVendedor)));
    }
}

void TcadLocacaoF::edtDepartamentoChange(TObject*)
{
    if (Programmatic > 0 || edtDepartamento->Text().isEmpty()) return;
    TcadBuscaDepartamentoF f(this, Db());
    f.FlatEdit8->SetText(edtDepartamento->Text());
    f.ShowModal();
    // Code and name change together: a search closed without a choice leaves -1 and an empty
    // field, not typed text without a code.
    DepartmentCode = f.DepartmentCode > 0 ? f.DepartmentCode : -1;
    SetProgrammatic(edtDepartamento, DepartmentCode > 0 ? f.DepartmentName : QString());
    SelectNext(edtDepartamento, true, true);
}

// Shows the overdue debt and the credit, then asks whether to go on when the debt exceeds the
// monthly limit. Unless that is authorised, the customer is removed from the header.
void TcadLocacaoF::VerificaDebitos()
{
    if (CustomerCode <= 0) return;
    const rtl::Currency debt = LR::OverdueDebt(*Db(), CustomerCode, Hoje());
    const std::optional<LR::TCustomer> c = LR::LoadCustomer(*Db(), CustomerCode);
    const rtl::Currency credit = c ? c->Credit : rtl::Currency(0);
    lblDebito->SetCaption(LR::DebtText(debt));
    lblDebito->SetVisible(true);
    // A debt of exactly zero does not count as owing: it shows in blue, without the button and
    // without the limit question.
    const bool owes = debt > rtl::Currency(0);
    lblDebito->Font().SetColor(owes ? clRed : clBlue);
    btnVerDebitos->SetVisible(owes);
    const QString creditText = LR::CreditText(credit);
    lblCredito->SetCaption(creditText);
    lblCredito->SetVisible(!creditText.isEmpty());
    if (!owes || !LR::LimitExceeded(debt, MonthlyLimit)) return;
    // Starts as refused, so answering No to either question or failing the password ends in
    // ClearCustomer. A supervisor needs only the first Yes.
    bool authorised = false;
    if (MessageDlg(LR::LimitQuestion(MonthlyLimit), mtConfirmation, {mbYes, mbNo}) == mrYes) {
        if (Supervisor) {
            authorised = true;
        } else if (MessageDlg(QStringLiteral("Acesso negado! Deseja digitar a senha de um administrador?"),
                              mtConfirmation, {mbYes, mbNo}) == mrYes) {
            SenhaMaster::TCheck check;
            check.Right = QStringLiteral("MOV_CAIXA");
            check.AlsoRight = QStringLiteral("EXCLUIR_RECEBER");
            authorised = SenhaMaster::Ask(*Db(), QStringLiteral("Senha master"), QStringLiteral("SENHA INVÁLIDA!"),
                                          check) == SenhaMaster::TResult::Granted;
        }
    }
    if (authorised) return;
    ClearCustomer();
    edtCliente->SetFocus();
}

void TcadLocacaoF::btnVerDebitosClick(TObject*)
{
    if (!MayReceive) {
        const PrincipalHooks::TKeypad& keypad = PrincipalHooks::Keypad();
        // Without the receivables right the keypad decides: a true answer, or no keypad at all,
        // ends here.
        if (!keypad || keypad(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER"))) return;
    }
    TcadConsultaReceberF f(this, Db());
    // The search field receives code and name joined by a hyphen, as in "12-Name", and PorCliente
    // is set before the screen is shown.
    f.edtCliente->SetText(QString::number(CustomerCode) + QLatin1Char('-') + edtCliente->Text());
    f.cbTodosClientes->SetChecked(false);
    f.PorCliente = true;
    f.ShowModal();
    edtDataItem->SetFocus();
}

void TcadLocacaoF::btnVerPedidosClick(TObject*)
{
    if (CustomerCode <= 0) return;
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TpesqVendaF.ContasReceber"))) {
        MessageDlg(kNotAvailable, mtInformation, {mbOK});
        return;
    }
    // The browser's request for one customer's sales: shown without waiting, in front.
    SalesScreens::TBrowserConsoleRequest& request = SalesScreens::BrowserConsoleRequest();
    // Emptied first so that no field of an earlier request remains, and filled before Open, which
    // passes no customer itself.
    request = {};
    request.Customer = CustomerCode;
    request.CustomerState = true;
    PrincipalScreens::Open(QStringLiteral("TpesqVendaF.ContasReceber"), *principalF);
}

void TcadLocacaoF::pnlControleOSClick(TObject*)
{
    // The main window is tested first because Open receives it by reference. A screen that does
    // not open leads to the same message.
    if (!principalF || !PrincipalScreens::Open(QStringLiteral("TcadControleOSF"), *principalF))
        MessageDlg(kNotAvailable, mtInformation, {mbOK});
}
