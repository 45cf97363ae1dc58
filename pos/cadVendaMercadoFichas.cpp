/*
 * Printing comes first and marking second: a line reaches SaleLines::MarkPrinted only after its
 * print reported no error. Vouchers are marked line by line, while a receipt pass marks its keys
 * together at the end.
 */
#include "pos/cadVendaMercadoFichas.h"

#include "platform/devices/MP2032.h"
#include "platform/print/ReceiptPrinter.h"
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "sales/SaleLines.h"

#include <QDateTime>
#include <QThread>

namespace cadVendaMercadoFichas {

std::optional<QString> PrintVouchers(TDatabase& db, devices::TMp2032& printer, const TVoucherRun& run,
                                     const cadVendaMercadoDados::TSetting& company,
                                     const std::function<void(const QString&)>& show)
{
    using namespace cadVendaMercadoCupom;
    for (const TReceiptRow& row : cadVendaMercadoPlanos::VoucherRows(db, run.Sale, run.OnlyUnprinted, company)) {
        // A count of 0 prints nothing, and the line is still marked below.
        for (int n = VoucherCount(row.Qtde); n > 0; --n) {
            const QString text = VoucherText(row.NomeProduto, run.User, row.NotaMesa, QDateTime::currentDateTime());
            if (show) show(text);
            const std::optional<QString> error =
                cadVendaMercadoDados::PrintVoucher(printer, run.Model, run.Logo, text, row.CodProduto);
            // Cleared before the error is tested, so a failed voucher's text does not stay on
            // show.
            if (show) show(QString());
            // If the second of three vouchers fails, this line stays unmarked although one came
            // out, while lines finished earlier keep their marks.
            if (error) return error;
            if (run.PauseMs > 0) QThread::msleep(run.PauseMs);
        }
        SaleLines::MarkPrinted(db, run.Sale, row.CodVendaItem);
    }
    return std::nullopt;
}

TPrintedPass PrintPass(TDatabase& db, int sale, cadVendaMercadoPlanos::TReceiptPass pass, const QString& orderNote,
                       const QDateTime& now, const std::function<QString(const print::TReceipt&)>& print)
{
    pass.In.OrderNote = orderNote;
    pass.In.Now = now;
    const print::TReceipt receipt = cadVendaMercadoCupom::Compose(pass.In);
    // Without a print function the error is empty, which counts as delivered, so the keys are
    // marked.
    TPrintedPass printed{receipt.Text(), print ? print(receipt) : QString()};
    // Only the lines of a delivered job.
    if (printed.Error.isEmpty())
        for (int key : pass.Keys) SaleLines::MarkPrinted(db, sale, key);
    return printed;
}

} // namespace cadVendaMercadoFichas
