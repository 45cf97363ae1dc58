// The point-of-sale screen's receipts: the receipt panel made over its controls, the sale the
// screen shows, and the print hooks a test may replace.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosReceiptPanel.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SalesScreens.h"

namespace P = cadVendaMercadoPlanos;

// Makes the receipt panel and fills the hooks it prints through. The panel keeps no copy of the
// screen's state: it asks for marks and sale when needed and reports back through calls that
// change the screen's flags. BancoDefault must be set, as it is dereferenced here.
void TcadVendaMercadoF::CreateReceiptComponents()
{
    // The controls are in cadVendaMercadoU.dfm.
    Receipts = std::make_shared<TPosReceiptPanel>(
        *this, TPosReceiptWidgets::Of(*this), *BancoDefault,
        TPosReceiptCalls{
            .Screen = ScreenCalls(),
            .Marks =
                [this] {
                    // Built afresh at each request, so changed flags are seen. TableTyped is true
                    // for a text such as 12, and false for 0, an empty field or letters, which all
                    // convert to 0.
                    return TPosReceiptMarks{.Sale = CurrentSale(),
                                            .LookupSale = LookupSaleNumber,
                                            .TicketMode = TicketMode,
                                            .Reprint = ReprintRunning,
                                            .NfceRequested = NfceRequested,
                                            .PrintOnly = PrintOnly,
                                            .TableKind = TableKind,
                                            .User = dadosF ? dadosF->UserLogin : QString(),
                                            .CashNumber = CashNumber(),
                                            .TableTyped = suiDBEdit1->Text().trimmed().toInt() != 0,
                                            .Ecf = StationEcf()};
                },
            .Shown = [this] { return ScreenSale(); },
            .StoreHeader =
                [this] {
                    // Does nothing unless the header row is being altered. The pending line is
                    // dropped before the row is posted, and the row is touched only after the
                    // post.
                    if (!PosHeaderWriter::Altering(*tbVendaMercado)) return;
                    CancelPendingLine();
                    PosHeaderWriter::Post(*tbVendaMercado);
                    PosHeaderWriter::Touch(*tbVendaMercado);
                },
            .JobQueued = [this] { PrintOnly = NfceRequested = false; },
            .LookupSale = [this](int sale) { LookupSaleNumber = sale; },
            .OpenSaleScreen =
                [this] {
                    // The hook is tested because it can be replaced or left empty.
                    if (OpenSaleScreen) OpenSaleScreen();
                },
            .Right = [this](const QString& c) { return UserRight(c); },
            .ReprintBill = [this](int sale) { cadVendaMercadoEstado::ReprintBill(*this, sale); },
            .ReprintTickets = [this](int sale) { cadVendaMercadoEstado::ReprintTickets(*this, sale); },
            .ReprintLastSale = [this](int sale,
                                      bool issued) { cadVendaMercadoEstado::ReprintLastSale(*this, sale, issued); },
            .BillReprinted = [this] { ReprintRunning = false; },
            .Unfocus = [this] { SetActiveControl(nullptr); },
            .AfterReprint =
                [this] {
                    // The window is shown before the focus is given back, since a hidden window
                    // cannot hold it.
                    Show();
                    parafrente->SetEnabled(true);
                    ReturnFocus();
                }});

    // The fromPos object lives until the lambda ends, so it covers the whole opening of the sale
    // screen. Without a main window nothing opens.
    OpenSaleScreen = [] {
        const SalesScreens::TSaleScreenFromPos fromPos(true);
        if (principalF) PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    };
    PrintReceipt = [](const print::TReceipt& r, const QString& title, const QString& printer) {
        return print::PrintReceipt(r, title, printer);
    };
    // The A4 prints of the sale screen read the current sale while the screen lives.
    SalesScreens::PosSaleKey() = [this] { return LookupSaleNumber > 0 ? LookupSaleNumber : CurrentSale(); };
    // Worked out at each print request. Both numbers are passed on; for the key above, a lookup of
    // 37 wins over a current sale of 41, and a lookup of 0 gives 41.
    SalesScreens::PosSale() = [this] {
        return P::PosSale(BancoDefault, ScreenSale(), LookupSaleNumber, CurrentSale(),
                          cadVendaMercadoCabecalho::LineSeller(*tbItens));
    };
}

// Reads the header row on every call and caches nothing, so a caller that needs one consistent
// state should keep the returned value, as VerificaSeFoiImpresso does.
cadVendaMercadoPlanos::TScreenSale TcadVendaMercadoF::ScreenSale() const
{
    return cadVendaMercadoCabecalho::ScreenSaleOf(*tbVendaMercado);
}

// Needs CreateReceiptComponents to have run, as that is where the panel is made.
void TcadVendaMercadoF::CupomNaoFiscal() { Receipts->PrintReceipt(); }
