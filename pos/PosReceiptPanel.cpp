/*
 * Prints the current sale and serves the F7 and F10 reprints. Route combines station settings, the
 * requests held by principalF and the screen's marks, then either a job is queued or PrintReceipt
 * runs; PrintReceipt in turn ends in an A4 print, vouchers or one receipt per group. The marks are
 * fetched through calls_.Marks() when needed rather than stored, because dialogs and callbacks can
 * change them. The flags on principalF are shared with other screens, so the methods here set and
 * clear them around each use.
 */
#include "pos/PosReceiptPanel.h"

#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "platform/devices/MP2032.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlLook.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/NfcePrint.h"
#include "pos/cadMensagemPedidoU.h"
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoFichas.h"
#include "pos/cadVendaMercadoImpressao.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoRules.h"

#include <QDateTime>
#include <QScopeGuard>

#include <stdexcept>

namespace P = cadVendaMercadoPlanos;

namespace {

const QString kVoucherLogo = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\Corvel.bmp");

template <class T> T* ReceiptPart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("receipt panel: no ") + name);
    return found;
}

} // namespace

TPosReceiptWidgets TPosReceiptWidgets::Of(QWidget& screen)
{
    TPosReceiptWidgets w;
    w.Composed = ReceiptPart<TRichEdit>(screen, "RichEdit2");
    w.Note = ReceiptPart<TRichEdit>(screen, "RichEdit3");
    w.TotalPicture = ReceiptPart<TImage>(screen, "Image1");
    w.Total = ReceiptPart<TLabel>(screen, "label22");
    w.Unprinted = ReceiptPart<TLabel>(screen, "Label35");
    w.PriceCheck = ReceiptPart<TSpeedButton>(screen, "FlatButton8");
    w.SaleScreen = ReceiptPart<TSpeedButton>(screen, "FlatButton9");
    w.Code = ReceiptPart<TEdit>(screen, "suiEdit1");
    return w;
}

TPosReceiptPanel::TPosReceiptPanel(QWidget& screen, const TPosReceiptWidgets& widgets, TDatabase& db,
                                   TPosReceiptCalls calls)
    : screen_(screen), w_(widgets), db_(db), calls_(std::move(calls))
{
    // A click on the picture hides the total or shows it again.
    w_.TotalPicture->OnClick = [this](TObject*) { w_.Total->SetVisible(!w_.Total->Visible()); };
    // The price check is there once its screen is registered.
    w_.PriceCheck->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadBuscaPrecoF")));
    w_.PriceCheck->OnClick = [this](TObject*) {
        calls_.Screen.OpenScreen(QStringLiteral("TcadBuscaPrecoF"), QStringLiteral("Busca Preço"));
    };
    w_.SaleScreen->OnClick = [this](TObject*) { OpenSaleScreen(); };
}

void TPosReceiptPanel::OpenSaleScreen()
{
    if (calls_.Screen.Blocked()) return;
    const QString right = calls_.Right(QStringLiteral("VENDA"));
    {
        // The mark covers both the password question and the sale screen, and the block ends it
        // before the focus is returned below.
        const std::shared_ptr<void> mark = calls_.Screen.Dialog();
        // A right other than "S" needs the master password; if it is not granted the method ends
        // without touching the focus or the code's colour.
        if (right != QLatin1String("S") && SenhaMaster::Ask(db_) != SenhaMaster::TResult::Granted) return;
        calls_.OpenSaleScreen();
    }
    if (dadosF) dadosF->KeepEnterKey = true;
    calls_.Screen.ReturnFocus();
    w_.Code->SetColor(clYellow);
}

void TPosReceiptPanel::PrintA4(int sale)
{
    // The sale screen prints the sale in A4.
    calls_.LookupSale(sale);
    if (principalF) principalF->ImprimirVenda = true;
    // Lowers the flag even when opening the sale screen raises; left up, it would still ask for a
    // print the next time that screen is used.
    const auto clear = qScopeGuard([] {
        if (principalF) principalF->ImprimirVenda = false;
    });
    const std::shared_ptr<void> mark = calls_.Screen.Dialog();
    calls_.OpenSaleScreen();
}

void TPosReceiptPanel::PrintReceipt()
{
    const QString printer = calls_.Screen.Station(QStringLiteral("ECF_IMPRESSORA_NFCE"));
    const TPosReceiptMarks marks = calls_.Marks();
    // Without a receipt printer the sale goes to A4 before any run is planned, so vouchers and
    // groups play no part.
    if (print::NoReceiptPrinter(printer)) {
        PrintA4(marks.Sale);
        return;
    }
    const P::TReceiptRun run =
        P::ReceiptRun(calls_.Screen.Company, marks.TicketMode, marks.Reprint, marks.LookupSale, marks.Sale);
    // ReceiptRun settles which sale is printed, given both the looked-up one and the current one;
    // from here on only its answer counts.
    const int sale = run.Sale;
    if (run.Vouchers) {
        PrintVouchers(sale);
        return;
    }
    for (const QString& group : P::TicketPasses(db_, sale, run.ByGroup, run.FichaComanda)) {
        // Precedes ReceiptPass, which builds the pass from the database, so the header is stored
        // before it is read.
        calls_.StoreHeader();
        // Read for each pass: a dialog of the pass before may have handed the screen a closing signal.
        const TPosReceiptMarks now = calls_.Marks();
        P::TReceiptPass pass = P::ReceiptPass(
            db_, {sale, group, run.ByGroup, now.TicketMode, now.Reprint, calls_.Shown(), now.TableKind, now.User},
            calls_.Screen.Company, calls_.Screen.Station);
        cadVendaMercadoCupom::TReceiptInput& in = pass.In;
        // At least one space, even for a zero or negative setting: 3 gives four spaces, 0 and -2
        // give one.
        const QString margin(std::max(0, in.MarginLeft) + 1, u' ');
        calls_.Screen.Margin(margin);
        // Emptied for every pass, since PrintPass takes this text whether or not the dialog was
        // opened; otherwise one group's note would be printed on the next group's receipt.
        w_.Note->Clear();
        if (run.AskNote) {
            // Held only while the note is being typed; it is released before the printing starts.
            const std::shared_ptr<void> mark = calls_.Screen.Dialog();
            TcadMensagemPedidoF note(&screen_);
            note.Label1->SetCaption(group);
            note.RichEdit1->SetText(in.Identification);
            note.Observation = w_.Note;
            note.Margin = margin;
            note.ShowModal();
        }
        const cadVendaMercadoFichas::TPrintedPass printed = cadVendaMercadoFichas::PrintPass(
            db_, sale, pass, w_.Note->Text(), QDateTime::currentDateTime(), [&](const print::TReceipt& r) {
                // The operator sees the receipt while it is sent.
                w_.Composed->SetText(r.Text());
                return calls_.Screen.Print(r, QStringLiteral("CONTA"), printer);
            });
        // A failure ends the whole run: the groups after it are not tried, and those already sent
        // stay printed.
        if (!printed.Error.isEmpty()) {
            MessageDlg(QStringLiteral("Não foi possível imprimir: ") + printed.Error, mtError, {mbOK});
            return;
        }
        // Fetched again instead of using `now`, as the mode may have changed while the note dialog
        // was open.
        if (calls_.Marks().TicketMode) ShowUnprinted();
    }
}

void TPosReceiptPanel::PrintVouchers(int sale)
{
    const TPosReceiptMarks marks = calls_.Marks();
    const std::optional<QString> error = cadVendaMercadoFichas::PrintVouchers(
        db_, devices::MP2032(),
        {sale, marks.TicketMode,
         cadVendaMercadoCupom::VoucherModel(calls_.Screen.Station(QStringLiteral("ECF_IMPRESSORA"))), kVoucherLogo,
         marks.User},
        calls_.Screen.Company, [this](const QString& text) { w_.Composed->SetText(text); });
    // An error is told but does not end the method, so the unprinted indicator is refreshed in
    // either case.
    if (error) MessageDlg(QStringLiteral("Não foi possível imprimir a ficha: ") + *error, mtError, {mbOK});
    ShowUnprinted();
}

void TPosReceiptPanel::Route()
{
    namespace I = cadVendaMercadoImpressao;
    const TPosReceiptMarks marks = calls_.Marks();
    cadVendaMercadoCupom::TRoutingState s = I::StationRouting(calls_.Screen.Station, marks.CashNumber);
    // With no principalF both requests count as not made, and the routing rests on the station and
    // the marks.
    s.FiscalRequested = principalF && principalF->FiscalCouponRequested;
    s.ReceiptRequested = principalF && principalF->ReceiptRequested;
    s.TicketMode = marks.TicketMode;
    s.NfceRequested = marks.NfceRequested;
    s.PrintOnly = marks.PrintOnly;
    // Routed by the looked-up sale, while PrintReceipt picks its own through ReceiptRun. The
    // printing is passed in as a callback, so QueueRouted decides whether it happens.
    const cadVendaMercadoCupom::TRouting r = I::QueueRouted(db_, marks.User, marks.LookupSale, s, [this] {
        PrintReceipt();
        // The indicator follows every ticket print.
        ShowUnprinted();
    });
    // A queued receipt job leaves the requests on principalF standing; they are lowered only when
    // no such job was made and the routing asks for it.
    if (r.ReceiptJob) {
        calls_.JobQueued();
    } else if (r.ClearRequests && principalF) {
        principalF->FiscalCouponRequested = false;
        principalF->ReceiptRequested = false;
    }
}

void TPosReceiptPanel::ShowUnprinted()
{
    const bool byGroup = calls_.Screen.Company(QStringLiteral("EMPRESA_IMPRIME_GRUPO")) == QLatin1String("S");
    const TPosReceiptMarks marks = calls_.Marks();
    // The lines are counted in the database only when the company prints by group; otherwise 0 is
    // passed and no query is made.
    vcl::ApplyLooks(
        screen_, cadVendaMercadoImpressao::UnprintedLook(cadVendaMercadoCupom::UnprintedMark(
                     byGroup, marks.TableTyped, byGroup ? cadVendaMercadoMesas::UnprintedLines(db_, marks.Sale) : 0)));
}

// `layout` refers to one of principalF's own flags, which is up only while the sale screen is
// being opened, so callers must have checked principalF first.
void TPosReceiptPanel::PrintOnSaleScreen(bool& layout)
{
    layout = true;
    calls_.LookupSale(calls_.Marks().Sale);
    calls_.Screen.OpenScreen(QStringLiteral("TcadVendaF"), QStringLiteral("Vendas"));
    layout = false;
}

void TPosReceiptPanel::PrintF7()
{
    // Both flags go down first, so that at most the one chosen below is up when the sale screen
    // opens.
    if (principalF) {
        principalF->ImprimirVenda = false;
        principalF->ImprimirDuasVias = false;
    }
    // 0, also taken when dadosF is missing, reprints the bill here; 1 raises ImprimirVenda and any
    // other number ImprimirDuasVias.
    const int mode = dadosF ? dadosF->F7PrintLayout : 0;
    if (mode == 0) {
        calls_.ReprintBill(calls_.Marks().Sale);
        PrintReceipt();
        // Pairs with ReprintBill and is reached as well when PrintReceipt has stopped after
        // telling a printer error.
        calls_.BillReprinted();
        return;
    }
    if (principalF) PrintOnSaleScreen(mode == 1 ? principalF->ImprimirVenda : principalF->ImprimirDuasVias);
}

void TPosReceiptPanel::PrintF10()
{
    namespace D = cadVendaMercadoDados;
    using cadVendaMercadoRules::TReprintF10;
    calls_.Unfocus();
    // Whether Label35 is visible is an input to the choice, so what ShowUnprinted last displayed
    // can change what F10 reprints.
    const TReprintF10 reprint = cadVendaMercadoImpressao::StationReprint(
        calls_.Screen.Station, w_.Unprinted->Visible(), calls_.Screen.Company(QStringLiteral("EMPRESA_FICHACOMANDA")));
    if (reprint == TReprintF10::InvoiceA4) {
        // A sale number of 0 means none was found: nothing is printed and no message appears.
        if (const D::TStationSale last = D::LastInvoicedSale(db_); last.Sale > 0) {
            QString error;
            const std::shared_ptr<void> mark = calls_.Screen.Dialog();
            if (!relNFCe::PrintSale(last.Sale, last.Customer, error)) MessageDlg(error, mtError, {mbOK});
        }
    } else if (reprint == TReprintF10::OpenTickets) {
        calls_.ReprintTickets(calls_.Marks().Sale);
        // Requests left from an earlier sale would be picked up by Route, so they are cleared
        // before it reads them.
        if (principalF) {
            principalF->FiscalCouponRequested = false;
            principalF->ReceiptRequested = false;
        }
        Route();
        // Route refreshes the indicator only when its callback runs; this covers the routes that
        // do not print here.
        ShowUnprinted();
    } else if (reprint == TReprintF10::LastSale) {
        // This station's own last finished sale, also when registers share their tables.
        if (const D::TStationSale last = D::LastStationSale(db_, calls_.Marks().Ecf); last.Sale > 0) {
            // Has to come before Route, which learns the sale only from the marks and has no
            // parameter for it.
            calls_.ReprintLastSale(last.Sale, last.Issued);
            Route();
        }
    } else if (principalF) {
        PrintOnSaleScreen(principalF->ImprimirVenda);
    }
    // Reached by every choice above, including those that found no sale to print.
    calls_.AfterReprint();
}
