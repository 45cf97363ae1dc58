// The point-of-sale screen: the customer receipt, the order tickets per printer group, the vouchers
// and the A4 print of a station without a receipt printer.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/MP2032.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadMensagemPedidoU.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoFichas.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SalesScreens.h"

#include <QScopeGuard>

using namespace cadVendaMercadoCupom;
namespace D = cadVendaMercadoDados;
namespace P = cadVendaMercadoPlanos;

namespace {

const QString kVoucherLogo = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\Corvel.bmp");

} // namespace

void TcadVendaMercadoF::CreateReceiptComponents()
{
    // The controls are in cadVendaMercadoU.dfm. The left panel's picture buttons standing for
    // keyboard commands stay disabled until the commands exist; the kiosk button waits for the
    // kiosk's registration and the item cancellation button for its form.
    Image1->OnClick = [this](TObject* s) { Image1Click(s); };
    FlatButton8->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadBuscaPrecoF")));
    FlatButton8->OnClick = [this](TObject*) {
        AbreTela(QStringLiteral("TcadBuscaPrecoF"), QStringLiteral("Busca Preço"));
    };
    FlatButton9->OnClick = [this](TObject* s) { FlatButton9Click(s); };

    OpenSaleScreen = [] {
        const SalesScreens::TSaleScreenFromPos fromPos(true);
        if (principalF) PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    };
    PrintReceipt = [](const print::TReceipt& r, const QString& title, const QString& printer) {
        return print::PrintReceipt(r, title, printer);
    };
    // The A4 prints of the sale screen read the current sale while the screen lives.
    SalesScreens::PosSaleKey() = [this] { return LookupSaleNumber > 0 ? LookupSaleNumber : CurrentSale(); };
    SalesScreens::PosSale() = [this] {
        return P::PosSale(BancoDefault, ScreenSale(), LookupSaleNumber, CurrentSale(),
                          cadVendaMercadoCabecalho::LineSeller(*tbItens));
    };
}

cadVendaMercadoPlanos::TScreenSale TcadVendaMercadoF::ScreenSale() const
{
    return cadVendaMercadoCabecalho::ScreenSaleOf(*tbVendaMercado);
}

void TcadVendaMercadoF::PrintA4()
{
    // The sale screen prints the sale in A4.
    LookupSaleNumber = CurrentSale();
    if (principalF) principalF->ImprimirVenda = true;
    const auto clear = qScopeGuard([] {
        if (principalF) principalF->ImprimirVenda = false;
    });
    TDialogMark mark(*this);
    if (OpenSaleScreen) OpenSaleScreen();
}

void TcadVendaMercadoF::CupomNaoFiscal()
{
    const QString printer = Station(QStringLiteral("ECF_IMPRESSORA_NFCE"));
    if (print::NoReceiptPrinter(printer)) {
        PrintA4();
        return;
    }
    const D::TSetting company = [this](const QString& c) { return Empresa(c); };
    const D::TSetting station = [this](const QString& c) { return Station(c); };
    const P::TReceiptRun run = P::ReceiptRun(company, TicketMode, ReprintRunning, LookupSaleNumber, CurrentSale());
    const int sale = run.Sale;
    if (run.Vouchers) {
        PrintVouchers(sale);
        return;
    }
    for (const QString& group : P::TicketPasses(*BancoDefault, sale, run.ByGroup, run.FichaComanda)) {
        if (tbVendaMercado->Active() && tbVendaMercado->State() == dsEdit) {
            CancelPendingLine();
            tbVendaMercado->Post();
            tbVendaMercado->Edit();
        }
        P::TReceiptPass pass = P::ReceiptPass(*BancoDefault,
                                              {sale, group, run.ByGroup, TicketMode, ReprintRunning, ScreenSale(),
                                               TableKind, dadosF ? dadosF->UserLogin : QString()},
                                              company, station);
        TReceiptInput& in = pass.In;
        ReceiptMargin = QString(std::max(0, in.MarginLeft) + 1, u' ');
        RichEdit3->Clear();
        if (run.AskNote) {
            TDialogMark mark(*this);
            TcadMensagemPedidoF note(this);
            note.Label1->SetCaption(group);
            note.RichEdit1->SetText(in.Identification);
            note.Observation = RichEdit3;
            note.Margin = ReceiptMargin;
            note.ShowModal();
        }
        const cadVendaMercadoFichas::TPrintedPass printed = cadVendaMercadoFichas::PrintPass(
            *BancoDefault, sale, pass, RichEdit3->Text(), QDateTime::currentDateTime(), [&](const print::TReceipt& r) {
                // The operator sees the receipt while it is sent.
                RichEdit2->SetText(r.Text());
                return PrintReceipt ? PrintReceipt(r, QStringLiteral("CONTA"), printer) : QString();
            });
        if (!printed.Error.isEmpty()) {
            MessageDlg(QStringLiteral("Não foi possível imprimir: ") + printed.Error, mtError, {mbOK});
            return;
        }
        if (TicketMode) VerificaNaoImpresso();
    }
}

void TcadVendaMercadoF::PrintVouchers(int sale)
{
    const std::optional<QString> error = cadVendaMercadoFichas::PrintVouchers(
        *BancoDefault, devices::MP2032(),
        {sale, TicketMode, VoucherModel(Station(QStringLiteral("ECF_IMPRESSORA"))), kVoucherLogo,
         dadosF ? dadosF->UserLogin : QString()},
        [this](const QString& c) { return Empresa(c); }, [this](const QString& text) { RichEdit2->SetText(text); });
    if (error) MessageDlg(QStringLiteral("Não foi possível imprimir a ficha: ") + *error, mtError, {mbOK});
    VerificaNaoImpresso();
}
