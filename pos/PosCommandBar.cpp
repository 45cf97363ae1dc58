/*
 * Turns keys and button clicks into commands of the sales screen. KeyDown and KeyPress take a
 * snapshot with State, let the rules choose a TCommand from it, mark the key as used and pass the
 * command to Run. The constructor wires the function and letter buttons into the same two methods,
 * so a click obeys the same rules as the key. Run does little itself: it presses another button,
 * opens a screen or hands over to calls_. CallRequest is the longest command carried out here and
 * writes a line to a shared call file.
 */
#include "pos/PosCommandBar.h"

#include "core/DadosU.h"
#include "core/controls/UCalculadora.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FocusChain.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadSenhaPainelU.h"
#include "pos/cadVendaMercadoDados.h"

#include <QApplication>

#include <stdexcept>

using cadVendaMercadoRules::TCommand;

namespace {

// Throws when the control is missing or of another type, so the pointers in TPosCommandWidgets
// need no null check after Of.
template <class T> T* BarPart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("command bar: no ") + name);
    return found;
}

void BarKeepsEnter(bool keep)
{
    if (dadosF) dadosF->KeepEnterKey = keep;
}

} // namespace

TPosCommandWidgets TPosCommandWidgets::Of(QWidget& screen)
{
    TPosCommandWidgets w;
    w.F4 = BarPart<TSpeedButton>(screen, "FlatButton4");
    w.F5 = BarPart<TSpeedButton>(screen, "FlatButton5");
    w.F6 = BarPart<TSpeedButton>(screen, "FlatButton6");
    w.F7 = BarPart<TSpeedButton>(screen, "FlatButton7");
    w.F10 = BarPart<TSpeedButton>(screen, "FlatButton10");
    // The caption of each of these buttons becomes the character it types, so the captions must
    // not be empty when the bar is built.
    for (const char* letter : {"FlatButton13", "FlatButton11", "FlatButton15", "FlatButton25", "FlatButton16",
                               "FlatButton36", "FlatButton12", "FlatButton14", "FlatButton37", "FlatButton24"})
        w.Letters << BarPart<TSpeedButton>(screen, letter);
    w.CancelItems = BarPart<TSpeedButton>(screen, "FlatButton23");
    w.Park = BarPart<TSpeedButton>(screen, "FlatButton17");
    w.ByName = BarPart<TSpeedButton>(screen, "FlatButton3");
    w.ByFingerprint = BarPart<TSpeedButton>(screen, "FlatButton2Digital");
    w.CreditTopUp = BarPart<TSpeedButton>(screen, "FlatButton1");
    w.SaleScreen = BarPart<TSpeedButton>(screen, "FlatButton9");
    w.PriceCheck = BarPart<TSpeedButton>(screen, "FlatButton8");
    w.DeliveryPanel = BarPart<TPanel>(screen, "Panel27");
    w.Identification = BarPart<TDBEdit>(screen, "suiDBEdit3");
    w.Status = BarPart<TLabel>(screen, "lblStatus");
    w.Code = BarPart<TEdit>(screen, "suiEdit1");
    return w;
}

// The handlers capture this: the bar has to stay alive at the same address for as long as the
// buttons can be clicked.
TPosCommandBar::TPosCommandBar(QWidget& screen, const TPosCommandWidgets& widgets, const TDataSet& sale,
                               TPosCommandCalls calls)
    : screen_(screen), w_(widgets), sale_(sale), calls_(std::move(calls))
{
    // The function keys: the focus back to the entry fields, then the key.
    const std::pair<TSpeedButton*, Word> functionKeys[] = {
        {w_.F4, VK_F4}, {w_.F5, VK_F5}, {w_.F6, VK_F6}, {w_.F7, VK_F7}, {w_.F10, VK_F10}};
    for (const auto& [b, vk] : functionKeys) {
        b->OnClick = [this, key = vk](TObject*) {
            BarKeepsEnter(false);
            // Comes before KeyDown because State reads the focus, and right after a click that
            // could be the button itself.
            calls_.Screen.ReturnFocus();
            // A copy, since KeyDown sets its argument to 0 once the key is used; the captured key
            // must serve the next click too.
            Word k = key;
            KeyDown(k, {});
        };
    }
    // The letters, beside the picture buttons of the left panel: each types its caption.
    for (TSpeedButton* b : w_.Letters)
        b->OnClick = [this, c = b->Caption().at(0)](TObject*) {
            // The letter was captured when the bar was built, so a caption changed later does not
            // change what the button types. KeyPress may clear its argument, hence the copy.
            QChar k = c;
            KeyPress(k);
        };
    // The item cancellation of the lines of the sale.
    w_.CancelItems->OnClick = [this](TObject*) {
        // Blocked is asked first, so a blocked screen gets no further than this, whether the sale
        // has lines or not.
        if (calls_.Screen.Blocked()) return;
        if (!calls_.HasLines()) return;
        // Default flags, so a reprint or change request left from an earlier opening does not
        // reach the form.
        cadCancelaItemMercado::Request() = {};
        if (calls_.Screen.OpenScreen(QStringLiteral("TcadCancelaItemMercadoF"), QStringLiteral("Cancelar Itens")))
            calls_.Reload();
        w_.Code->SetFocus();
        w_.Code->SetColor(clYellow);
    };
    w_.Park->OnClick = [this](TObject*) { calls_.Park(); };
}

TDBEdit* TPosCommandBar::DeliveryPlace()
{
    // Looked up on first use and kept. Unlike the controls taken in Of, a missing one throws here,
    // at the first key, because State asks for it.
    if (!deliveryPlace_) deliveryPlace_ = BarPart<TDBEdit>(screen_, "suiDBEdit4");
    return deliveryPlace_;
}

TSpeedButton* TPosCommandBar::DeliveryCustomer()
{
    if (!deliveryCustomer_) deliveryCustomer_ = BarPart<TSpeedButton>(screen_, "FlatButton22");
    return deliveryCustomer_;
}

cadVendaMercadoRules::TKeyState TPosCommandBar::State(TShiftState shift)
{
    namespace R = cadVendaMercadoRules;
    // Fields not set below keep their defaults; with the sale closed or empty that includes
    // IdentOrTable. Otherwise a blank identification with table 0 gives false, and table 12 or a
    // typed name gives true.
    R::TKeyState k;
    if (shift.Contains(ssShift)) k.Modifiers |= R::kmShift;
    if (shift.Contains(ssAlt)) k.Modifiers |= R::kmAlt;
    if (shift.Contains(ssCtrl)) k.Modifiers |= R::kmCtrl;
    // Takes the whole chain from the focused widget and not that widget alone, so focus on an
    // inner part of a control can still be recognised.
    k.Focus = R::FocusOfChain(vcl::FocusChain(screen_));
    k.CodeTyped = !w_.Code->Text().trimmed().isEmpty();
    k.StockCount = calls_.StockCount();
    k.DeliveryPlaceVisible = DeliveryPlace()->Visible();
    k.ReopenTables = calls_.ReopenTables();
    // Read on every key: the two columns alone, not the sale's whole snapshot.
    if (sale_.Active() && !sale_.IsEmpty())
        k.IdentOrTable = !sale_.FieldByName(QStringLiteral("NOTA_IDENTIFICACAO"))->AsString().trimmed().isEmpty() ||
                         sale_.FieldByName(QStringLiteral("NOTA_MESA"))->AsInteger() != 0;
    return k;
}

void TPosCommandBar::KeyDown(Word& key, TShiftState shift)
{
    cadVendaMercadoRules::TKeyState k = State(shift);
    k.Key = key;
    const TCommand c = KeyDownCommand(k);
    if (c == TCommand::None) return;
    // Zero tells the caller that the key is used. With None the method returns earlier and the key
    // goes on to the focused field.
    key = 0;
    Run(c);
}

void TPosCommandBar::KeyPress(QChar& key)
{
    // Alt with a letter comes as a menu key on the desktop; the handler sees the modifier here
    // (the shift is in the character).
    cadVendaMercadoRules::TKeyState k = State(ShiftStateFromQt(QApplication::keyboardModifiers()) >> ssShift);
    k.Char = key;
    const TCommand c = KeyPressCommand(k);
    if (c == TCommand::None) return;
    // DigitFocus is the exception: the focus moves to the entry field and the digit is kept, so a
    // typed 5 is not lost. For the other commands the character is cleared, or it would also be
    // typed into the field.
    if (c != TCommand::DigitFocus) key = QChar();
    Run(c);
}

void TPosCommandBar::Click(TControl* button)
{
    // A disabled button ignores its key just as it ignores the mouse.
    if (button->Enabled()) button->Click();
}

void TPosCommandBar::Run(TCommand command)
{
    // Both key handlers end here, and ReopenTables comes back in through KeyPress, so a command
    // must leave the state fit for another key to be handled.
    switch (command) {
    case TCommand::None: break;
    // Called for its effect; the answer is not needed, as nothing follows.
    case TCommand::Blocked: calls_.Screen.Blocked(); break;
    case TCommand::FocusIdentification: w_.Identification->SetFocus(); break;
    case TCommand::FocusDeliveryPlace: DeliveryPlace()->SetFocus(); break;
    case TCommand::Scale:
        w_.Status->SetVisible(false);
        calls_.Screen.OpenScreen(QStringLiteral("TcadBalancaF"), QStringLiteral("Balança"));
        break;
    case TCommand::Shortcuts:
        calls_.Screen.OpenScreen(QStringLiteral("TcadAtalhosF"), QStringLiteral("Teclas de Atalho"));
        break;
    case TCommand::Identify:
        // One key, two buttons: with the delivery panel visible it chooses the delivery customer,
        // otherwise it searches by name.
        Click(w_.DeliveryPanel->Visible() ? DeliveryCustomer() : w_.ByName);
        calls_.Screen.ReturnFocus();
        break;
    case TCommand::Fingerprint: Click(w_.ByFingerprint); break;
    case TCommand::Receivables: calls_.Receivables(); break;
    case TCommand::Calculator: {
        // Declared before the calculator, so the mark is released after the dialog is destroyed.
        const std::shared_ptr<void> mark = calls_.Screen.Dialog();
        TcadCalculadoraF calc(&screen_);
        calc.ShowModal();
        break;
    }
    case TCommand::PartialPayment: calls_.PartialPayment(); break;
    case TCommand::PrintF7: calls_.PrintF7(); break;
    case TCommand::PrintF10: calls_.PrintF10(); break;
    case TCommand::ChangeOperator: calls_.ChangeOperator(); break;
    case TCommand::ProductSearch: calls_.ProductSearch(); break;
    case TCommand::DigitFocus: calls_.Screen.ReturnFocus(); break;
    case TCommand::Park: calls_.Park(); break;
    case TCommand::CreditTopUp:
        Click(w_.CreditTopUp);
        calls_.Screen.ReturnFocus();
        break;
    case TCommand::PriceTable: calls_.PriceTable(); break;
    case TCommand::TablesMap: calls_.TablesMap(); break;
    case TCommand::FullSaleScreen: Click(w_.SaleScreen); break;
    case TCommand::PriceCheck: Click(w_.PriceCheck); break;
    case TCommand::CallRequest: CallRequest(); break;
    case TCommand::Merge: calls_.Merge(); break;
    case TCommand::Drawer: calls_.Drawer(); break;
    case TCommand::TicketReprint:
        // The same form as for cancelling items, opened with the first flag set to reprint
        // tickets. The sale is reloaded just when OpenScreen answers true.
        cadCancelaItemMercado::Request() = {true, false, false};
        if (calls_.Screen.OpenScreen(QStringLiteral("TcadCancelaItemMercadoF"), QStringLiteral("Cancelar Itens"))) {
            calls_.Screen.ReturnFocus();
            calls_.Reload();
        }
        break;
    case TCommand::SendTickets: calls_.SendTickets(); break;
    case TCommand::PrinterSettings: calls_.PrinterSettings(); break;
    case TCommand::CloseSale: calls_.CloseSale(); break;
    case TCommand::CancelSale: calls_.CancelSale(); break;
    case TCommand::CloseScreen:
        // A letter typed by mistake must not end the screen: the question takes the keys that follow.
        if (!calls_.Screen.Confirm(QStringLiteral("Deseja fechar a tela de vendas?"))) {
            calls_.Screen.ReturnFocus();
            break;
        }
        // Done after the confirmation, so a refused question leaves the Enter setting as it was.
        BarKeepsEnter(false);
        calls_.Close();
        break;
    case TCommand::CashMovement: calls_.CashMovement(); break;
    // Cancelling and changing items share one call; the flag tells them apart, true meaning
    // change.
    case TCommand::CancelItems: calls_.CancelItems(false); break;
    case TCommand::ChangeItems: calls_.CancelItems(true); break;
    case TCommand::ReopenTables: {
        // Must precede KeyPress: the M passes through State, which asks ReopenTables() again, and
        // the rules should see the answer as it is after this call.
        calls_.TablesReopened();
        QChar m(QLatin1Char('M'));
        KeyPress(m);
        break;
    }
    }
}

void TPosCommandBar::CallRequest()
{
    namespace R = cadVendaMercadoRules;
    const QString folder =
        R::CallFolder(dadosF ? dadosF->ServerHost : QString(), dadosF ? dadosF->ServerName : QString());
    // The folder named after the server is mapped to a local path; an empty result ends the
    // request before the panel is opened.
    const QString local = win::MapFolder(folder, true);
    if (local.isEmpty()) {
        calls_.Screen.Tell(QStringLiteral("Não foi possível criar a pasta ") + folder, mtError);
        return;
    }
    // The default text, built from the cash number. A company whose activity uses the panel has it
    // replaced by the panel's message below.
    QString line = R::CallLine(calls_.CashNumber());
    if (R::CallThroughPanel(calls_.Screen.Company(QStringLiteral("EMPRESA_RAMOATIVIDADE")))) {
        // Emptied before opening, or a confirmation from an earlier call would count for this one.
        cadSenhaPainel::LastResult() = {};
        const bool opened =
            calls_.Screen.OpenScreen(QStringLiteral("TcadSenhaPainelF"), QStringLiteral("Senha Painel"));
        // Both are needed: a panel that opened but was left without confirming sends nothing.
        if (!opened || !cadSenhaPainel::LastResult().Confirmed) {
            w_.Code->SetColor(clYellow);
            return;
        }
        line = cadSenhaPainel::LastResult().Message;
    }
    // The file name is joined without a separator, so the mapped path has to end in one.
    cadVendaMercadoDados::PrependCall(local + QStringLiteral("fala.txt"), line);
    calls_.Screen.Tell(QStringLiteral("Solicitação enviada com sucesso!"), mtInformation);
    calls_.Screen.ReturnFocus();
}
