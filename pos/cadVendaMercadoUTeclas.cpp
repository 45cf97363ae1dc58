// The point-of-sale screen's commands: the command bar made over the side buttons, the shared steps
// (the rights, the question, a screen of the registry) and the commands that are more than a click.

#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosCancellation.h"
#include "pos/PosCloseCommands.h"
#include "pos/PosCommandBar.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosReceiptPanel.h"
#include "pos/PosRegisterCommands.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadUnificarMesaU.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SalesScreens.h"

#include <QScopeGuard>

using namespace cadVendaMercadoRules;
namespace P = cadVendaMercadoPlanos;

// ---- Hand-overs ------------------------------------------------------------------------------

namespace cadVendaMercadoHandOver {
// Each function here keeps one static record, made on the first call and shared by the whole
// program. It comes back by reference, so a caller fills it by assigning to the call, as
// TabelaPreco does before opening its screen. The values stay until someone overwrites them.
TPriceTable& PriceTable()
{
    static TPriceTable t;
    return t;
}
TPartial& Partial()
{
    static TPartial p;
    return p;
}
TCheckout& Checkout()
{
    static TCheckout c;
    return c;
}
TReceivables& Receivables()
{
    static TReceivables r;
    return r;
}
} // namespace cadVendaMercadoHandOver

namespace {

namespace O = cadVendaMercadoHandOver;

// The caption is the text the user knows the screen by, not its class name.
QString NotAvailable(const QString& caption)
{
    return QStringLiteral("A tela \"%1\" ainda não está disponível.").arg(caption);
}

} // namespace

// ---- Key handlers and side buttons ------------------------------------------------------------

void TcadVendaMercadoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift) { Commands->KeyDown(Key, Shift); }

// Both key handlers pass straight to Commands without a null check, so WireKeyButtons must have
// run before the form gets a key.
void TcadVendaMercadoF::FormKeyPress(TObject*, QChar& Key) { Commands->KeyPress(Key); }

// The order of creation matters little to the callbacks: they reach Receipts, Cancellation,
// CloseCommands and RegisterCommands through this when a command is run. Those members must exist
// by the first command, not when the bar is made.
void TcadVendaMercadoF::WireKeyButtons()
{
    // The bar holds no sale state of its own for these calls: StockCount and ReopenTables are read
    // afresh each time, and TablesReopened is how it clears the form's flag.
    Commands = std::make_shared<TPosCommandBar>(
        *this, TPosCommandWidgets::Of(*this), *tbVendaMercado,
        TPosCommandCalls{.Screen = ScreenCalls(),
                         .StockCount = [this] { return StockCountMode; },
                         .ReopenTables = [this] { return ReopenTables; },
                         .TablesReopened = [this] { ReopenTables = false; },
                         .HasLines = [this] { return tbItens->Active() && !tbItens->IsEmpty(); },
                         .Reload = [this] { ReloadSale(); },
                         .Close = [this] { Close(); },
                         .CashNumber = [this] { return CashNumber(); },
                         .Receivables = [this] { RegisterCommands->Receivables(); },
                         .PartialPayment = [this] { CloseCommands->PartialPayment(); },
                         .PrintF7 = [this] { Receipts->PrintF7(); },
                         .PrintF10 = [this] { Receipts->PrintF10(); },
                         .ChangeOperator = [this] { RegisterCommands->ChangeOperator(); },
                         .ProductSearch = [this] { PesquisaProduto(); },
                         .Park = [this] { apertabarra(); },
                         .PriceTable = [this] { TabelaPreco(); },
                         .TablesMap = [this] { MapaMesas(); },
                         .Merge = [this] { UnificaMesas(); },
                         .Drawer = [this] { AbreGaveta(); },
                         .SendTickets = [this] { ImprimeFichas(); },
                         .PrinterSettings = [this] { RegisterCommands->PrinterSettings(); },
                         .CloseSale = [this] { CloseCommands->CloseSale(); },
                         .CancelSale = [this] { Cancellation->CancelSale(); },
                         .CashMovement = [this] { RegisterCommands->CashMovement(); },
                         .CancelItems = [this](bool changeMode) { Cancellation->CancelLines(changeMode); }});
    CreateCancellation();
    // These callbacks are the way the closing steps write back to the form: the next customer, the
    // partial amount and the reload of a given sale all pass through here.
    CloseCommands = std::make_shared<TPosCloseCommands>(
        TPosCloseWidgets::Of(*this), *BancoDefault, *tbVendaMercado, *dsVendamercadoitem,
        TPosCloseCalls{.Screen = ScreenCalls(),
                       .Shown = [this] { return ScreenSale(); },
                       .DropPendingLine = [this] { CancelPendingLine(); },
                       .NextCustomer = [this](int customer) { NextCustomer = customer; },
                       .PartialAmount = [this](rtl::Currency amount) { PartialAmount = amount; },
                       .Closed = [this] { VerificaRetirada(); },
                       .Reload = [this](int sale) { ReloadSale(sale); }});
    RegisterCommands = std::make_shared<TPosRegisterCommands>(
        TPosRegisterWidgets::Of(*this), *BancoDefault,
        TPosRegisterCalls{.Screen = ScreenCalls(),
                          .Right = [this](const QString& right, const QString& title) { return Direito(right, title); },
                          .RegisterLeft =
                              [this](CaixaPdvMarks::TMarks& marks) {
                                  // True means RegisterLeft has dealt with the marks. Otherwise
                                  // the open register is checked again here, and the caller is
                                  // told false.
                                  if (cadVendaMercadoEstado::RegisterLeft(*this, marks)) return true;
                                  VerificaCaixaAberto();
                                  return false;
                              },
                          .RegisterMoved =
                              [this] {
                                  // The look depends on CashClosed as it stands after the
                                  // movement, so the flag has to be up to date before this is
                                  // called.
                                  ApplyLook(
                                      P::CashLook(CashClosed ? P::TCashMark::MovedClosed : P::TCashMark::MovedOpen));
                                  // The withdrawal check is made only while the register is open.
                                  if (!CashClosed) VerificaRetirada();
                              },
                          .PrintersChanged =
                              [this] {
                                  // A change of printers refreshes the card administrators' list
                                  // before the withdrawal check.
                                  ListaAdmCartao();
                                  VerificaRetirada();
                              },
                          .Relogged = [this] { FormPaint(this); },
                          .RightsChanged = [this] { ColocaChave(); },
                          .NextCustomer = [this](int customer) { NextCustomer = customer; }});
}

// ---- Shared steps -----------------------------------------------------------------------------

TPosScreenCalls TcadVendaMercadoF::ScreenCalls()
{
    // Each call builds a new set of callbacks, so the command objects share no copy, yet all of
    // them work on this one form and must not be used after it is gone. Without a PrintReceipt
    // hook, Print does nothing and returns an empty string.
    return {
        .Company = [this](const QString& c) { return Empresa(c); },
        .Station = [this](const QString& c) { return Station(c); },
        .OpenScreen = [this](const QString& screen, const QString& caption) { return AbreTela(screen, caption); },
        .Confirm = [this](const QString& text) { return Confirm(text); },
        .Tell = [this](const QString& text, TMsgDlgType type) { ShowDialog(text, type); },
        .Dialog = [this] { return std::shared_ptr<void>(std::make_shared<TDialogMark>(*this)); },
        .ReturnFocus = [this] { ReturnFocus(); },
        .Blocked = [this] { return Bloqueado(); },
        .Sale = [this] { return CurrentSale(); },
        .Print = [this](const print::TReceipt& r, const QString& title,
                        const QString& printer) { return PrintReceipt ? PrintReceipt(r, title, printer) : QString(); },
        .Margin = [this](const QString& margin) { ReceiptMargin = margin; }};
}

// A user who holds the right passes without a dialog. Otherwise the keypad hook decides, under a
// dialog mark that lasts until it has answered.
bool TcadVendaMercadoF::Direito(const QString& right, const QString& title)
{
    if (UserRight(right) == QLatin1String("S")) return true;
    // The code is cleared before the keypad opens, so an authorisation given earlier cannot be
    // taken for this one.
    if (dadosF) dadosF->AuthorisingUserCode = 0;
    TDialogMark mark(*this);
    return !PrincipalHooks::Keypad()(right, title);
}

// With a right named, a user who holds it is not asked. An empty right skips that test, so the
// password is asked of everyone. Only the Granted result counts as true.
bool TcadVendaMercadoF::SenhaMaster(const QString& right)
{
    if (!right.isEmpty() && UserRight(right) == QLatin1String("S")) return true;
    TDialogMark mark(*this);
    return SenhaMaster::Ask(*BancoDefault, QStringLiteral("Senha master"), QStringLiteral("SENHA INVÁLIDA!")) ==
           SenhaMaster::TResult::Granted;
}

// Only Yes gives true. Any other way out of the dialog counts as No, so callers can go ahead on
// true alone.
bool TcadVendaMercadoF::Confirm(const QString& text)
{
    return ShowDialog(text, mtConfirmation, {mbYes, mbNo}, QString(),
                      {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}, mbNo) == mrYes;
}

// The result is what the registry's Open returns. When the main form is missing or the registry
// does not have the class, the user gets a message with the caption and the caller gets false.
bool TcadVendaMercadoF::AbreTela(const QString& screenClass, const QString& caption)
{
    TDialogMark mark(*this);
    // This object is told whether the sale screen is the one being opened; it has a name so that
    // it lives through the Open call below.
    const SalesScreens::TSaleScreenFromPos fromPos(screenClass == QLatin1String("TcadVendaF"));
    if (principalF && PrincipalScreens::Available(screenClass)) return PrincipalScreens::Open(screenClass, *principalF);
    MessageDlg(NotAvailable(caption), mtInformation, {mbOK});
    return false;
}

void TcadVendaMercadoF::RecebimentoParcial() { CloseCommands->PartialPayment(); }

void TcadVendaMercadoF::PesquisaProduto()
{
    // The flag tells the shared double-click handler that the search came from a command. The
    // guard clears it even if the handler throws, so a later real double click is not mistaken for
    // one.
    SearchFromKeyboard = true;
    const auto reset = qScopeGuard([this] { SearchFromKeyboard = false; });
    suiEdit1DblClick(suiEdit1);
}

void TcadVendaMercadoF::TabelaPreco()
{
    // The record is filled before the screen opens, since AbreTela passes only a class name and a
    // caption. The customer counts only with CustomerPriceList on: for customer 57 the call gets
    // 57, but 0 when the setting is off or the sale has no customer.
    O::PriceTable() = cadVendaMercadoCabecalho::CodePriceTable(
        *BancoDefault, suiEdit1->Text(), CustomerPriceList ? ScreenSale().Customer.value_or(0) : 0, LineSettings(),
        LineStation());
    AbreTela(QStringLiteral("TcadMultiplicaF"), QStringLiteral("Tabela de preço"));
}

void TcadVendaMercadoF::MapaMesas()
{
    // The active control is dropped first, so the field being typed in is left before the row is
    // posted.
    SetActiveControl(nullptr);
    // The post happens only if the row is being altered. It comes before the tables screen opens,
    // so that screen works from the stored sale.
    if (PosHeaderWriter::Altering(*tbVendaMercado)) PosHeaderWriter::Post(*tbVendaMercado);
    lblStatus->SetVisible(false);
    // With no sale row, LastTable keeps its earlier value.
    if (const P::TScreenSale sale = ScreenSale(); sale.Row) LastTable = sale.Shown.Table;
    AbreTela(QStringLiteral("TcadMesasF"), QStringLiteral("Mesas"));
    // The Enter setting is put back after the other screen, which may have changed it, and before
    // the focus returns.
    if (dadosF) dadosF->KeepEnterKey = true;
    ReturnFocus();
}

void TcadVendaMercadoF::UnificaMesas()
{
    {
        // The block destroys the chooser and ends its mark before any of the follow-up steps opens
        // a dialog or clicks a button.
        TDialogMark mark(*this);
        TcadUnificarMesaF chooser(*this, this);
        chooser.ShowModal();
    }
    if (dadosF) dadosF->KeepEnterKey = true;
    // The flags are tested in a fixed order once the chooser has closed: comanda, then name, then
    // fingerprint. Only the first one set is followed, and with none set nothing is merged.
    if (UnifyByComanda) {
        TDialogMark mark(*this);
        QString typed;
        if (!InputQuery(QStringLiteral("Atenção"), QStringLiteral("Número da Comanda"), typed,
                        {{mbOK, QStringLiteral("C&onfirmar")}, {mbCancel, QStringLiteral("&Cancelar")}}))
            return;
        // Text that gives no comanda number merges nothing and ends quietly, just like a cancelled
        // question.
        if (const std::optional<qint64> comanda = cadVendaMercadoCabecalho::MergeComanda(typed)) Unifica(*comanda);
        return;
    }
    // The other two ways reuse the handlers of existing buttons by clicking them.
    if (UnifyByName) TPosCommandBar::Click(FlatButton3);
    else if (UnifyByFingerprint) TPosCommandBar::Click(FlatButton2Digital);
}

void TcadVendaMercadoF::AbreGaveta()
{
    // A station with this setting at S leaves at once, before any password is asked.
    if (Station(QStringLiteral("ECF_GAVETAFISCAL")) == QLatin1String("S")) return;
    // The password is asked only where the station requires it. No right is named in the call, and
    // a refusal ends here with the drawer untouched.
    if (Station(QStringLiteral("ECF_GAVETASENHA")) == QLatin1String("S") && !SenhaMaster()) return;
    // The drawer is not driven from here: the main form's timer is switched on and the work is
    // left to it.
    if (principalF) principalF->Timer1->SetEnabled(true);
    ReturnFocus();
}

void TcadVendaMercadoF::ImprimeFichas()
{
    // Closing is set before the focus moves, so handlers run by that move already see it. It is
    // dropped after the ticket screen returns.
    Closing = true;
    ReturnFocus();
    // The printer choice is replaced only when the rule gives an answer; an absent one leaves
    // SinglePrinter as it was. The rule is told whether a delivery printer is configured, hence
    // the negation.
    if (dadosF)
        if (const std::optional<bool> one = cadVendaMercadoEstado::TicketsOnOnePrinter(
                *this, dadosF->SinglePrinter, DBRadioGroup1->ItemIndex(),
                !print::NoReceiptPrinter(Station(QStringLiteral("ECF_IMPRESSORA_ENTREGA")))))
            dadosF->SinglePrinter = *one;
    // The lookup fields and the request must be in place before AbreTela, which takes no sale
    // number. LookupBySale is cleared on return so that later lookups are not tied to this sale;
    // LookupSaleNumber keeps its value.
    LookupBySale = true;
    LookupSaleNumber = CurrentSale();
    cadCancelaItemMercado::Request() = {true, true, false};
    AbreTela(QStringLiteral("TcadCancelaItemMercadoF"), QStringLiteral("Imprime Ficha"));
    LookupBySale = false;
    Closing = false;
}
