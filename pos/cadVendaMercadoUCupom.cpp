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
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"
#include "sales/SalesScreens.h"

#include <QScopeGuard>
#include <QThread>

using namespace cadVendaMercadoCupom;
namespace D = cadVendaMercadoDados;
namespace P = cadVendaMercadoPlanos;

namespace {

const QString kVoucherLogo = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\Corvel.bmp");

QString ColumnText(TDataSet* d, const char* column)
{
    TField* f = d->FindField(QLatin1String(column));
    return f && !f->IsNull() ? f->AsString() : QString();
}
double ColumnNumber(TDataSet* d, const char* column)
{
    TField* f = d->FindField(QLatin1String(column));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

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
        const int seller = tbItens->Active() && !tbItens->IsEmpty() ? int(ColumnNumber(tbItens, "COD_FUNCIONARIO")) : 0;
        return P::PosSale(BancoDefault, ScreenSale(), LookupSaleNumber, CurrentSale(), seller);
    };
}

cadVendaMercadoPlanos::TScreenSale TcadVendaMercadoF::ScreenSale() const
{
    P::TScreenSale s;
    TDataSet* v = tbVendaMercado;
    if (!v->Active() || v->IsEmpty()) return s;
    s.Row = true;
    if (TField* customer = v->FindField(QStringLiteral("COD_CLIENTE")); customer && !customer->IsNull())
        s.Customer = customer->AsInteger();
    s.Shown.Table = int(ColumnNumber(v, "NOTA_MESA"));
    s.HasTable = !v->FieldByName(QStringLiteral("NOTA_MESA"))->IsNull();
    s.Department = int(ColumnNumber(v, "COD_DEPARTAMENTO"));
    s.Total = v->FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsCurrency();
    s.Paid = v->FieldByName(QStringLiteral("NOTA_TOT_REC_PARCIAL"))->AsCurrency();
    s.Nf = ColumnText(v, "NF");
    s.Shown.Identification = ColumnText(v, "NOTA_IDENTIFICACAO");
    s.Shown.Delivery = ColumnText(v, "VENDA_ENTREGAR");
    s.Shown.DeliveryPhone = ColumnText(v, "VENDA_ENTREGAR_TELEFONE");
    s.Shown.DeliveryPlace = ColumnText(v, "VENDA_ENTREGAR_LOCAL");
    s.Shown.DeliveryPayment = ColumnText(v, "VENDA_ENTREGAR_PARA");
    s.Shown.DeliveryNote = ColumnText(v, "VENDA_ENTREGAR_OBS");
    return s;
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
        in.OrderNote = RichEdit3->Text();
        in.Now = QDateTime::currentDateTime();
        const print::TReceipt receipt = Compose(in);
        RichEdit2->Clear();
        RichEdit2->SetText(receipt.Text());
        const QString error = PrintReceipt ? PrintReceipt(receipt, QStringLiteral("CONTA"), printer) : QString();
        if (!error.isEmpty()) {
            MessageDlg(QStringLiteral("Não foi possível imprimir: ") + error, mtError, {mbOK});
            return;
        }
        // Only the lines of the delivered job.
        for (int key : pass.Keys) SaleLines::MarkPrinted(*BancoDefault, sale, key);
        if (TicketMode) VerificaNaoImpresso();
    }
}

void TcadVendaMercadoF::PrintVouchers(int sale)
{
    const int model = VoucherModel(Station(QStringLiteral("ECF_IMPRESSORA")));
    const QString user = dadosF ? dadosF->UserLogin : QString();
    for (const TReceiptRow& row :
         P::VoucherRows(*BancoDefault, sale, TicketMode, [this](const QString& c) { return Empresa(c); })) {
        for (int n = VoucherCount(row.Qtde); n > 0; --n) {
            const QString text = VoucherText(row.NomeProduto, user, row.NotaMesa, QDateTime::currentDateTime());
            RichEdit2->SetText(text);
            const std::optional<QString> error =
                D::PrintVoucher(devices::MP2032(), model, kVoucherLogo, text, row.CodProduto);
            RichEdit2->Clear();
            if (error) {
                MessageDlg(QStringLiteral("Não foi possível imprimir a ficha: ") + *error, mtError, {mbOK});
                VerificaNaoImpresso();
                return;
            }
            QThread::msleep(150);
        }
        // A line is marked once all its vouchers were delivered.
        SaleLines::MarkPrinted(*BancoDefault, sale, row.CodVendaItem);
    }
    VerificaNaoImpresso();
}
