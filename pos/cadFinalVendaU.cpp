/*
 * Prints a credit voucher on the station's NFC-e printer. ImprimeContravale gathers the company's
 * details, the user and the voucher numbers into one TVoucherData, then loops on PrintVoucher
 * until it returns no error or the user declines another try. The function returns nothing, so the
 * caller can't tell a printed voucher from a declined one.
 */
#include "pos/cadFinalVendaU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/vcl/Dialogs.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadFinalVendaRules.h"

#include <QDateTime>

namespace cadFinalVenda {

namespace {

// A missing, closed or empty dataset and an unknown column all give an empty string, so the
// voucher is still built without that detail.
QString Value(TDataSet* d, const char* column)
{
    if (!d || !d->Active() || d->IsEmpty()) return QString();
    TField* field = d->FindField(QLatin1String(column));
    return field ? field->AsString() : QString();
}

} // namespace

void ImprimeContravale(TcadFecharVendaF& f, const QString& amountText, const QString& voucherNumber)
{
    cadFinalVendaRules::TVoucherData d;
    TDataSet* company = dadosF ? dadosF->qryEmpresa : nullptr;
    d.TradeName = Value(company, "FANTASIA");
    d.Phone = Value(company, "TELEFONE");
    d.Mobile = Value(company, "CELULAR");
    d.Cnpj = Value(company, "CNPJ");
    d.Address = Value(company, "ENDERECO");
    d.Number = Value(company, "NR");
    d.District = Value(company, "BAIRRO");
    d.City = Value(company, "CIDADE");
    d.State = Value(company, "ESTADO");
    d.VoucherNumber = voucherNumber;
    d.AmountText = amountText;
    d.UserName = dadosF ? dadosF->UserLogin : QString();
    d.UsedVoucherNumber = f.UsedVoucherNumber;
    // Taken once, before the loop, so a voucher printed on the second try carries the same time as
    // the first.
    d.When = QDateTime::currentDateTime();
    const QString printer = Value(dadosF ? dadosF->qryECF : nullptr, "ECF_IMPRESSORA_NFCE");
    // The voucher stands issued: a print that failed is offered again rather than lost.
    for (;;) {
        const QString error = cadFinalVendaRules::PrintVoucher(d, printer, Printer());
        if (error.isEmpty()) return;
        if (MessageDlg(QStringLiteral("Não foi possível imprimir o contra vale: ") + error +
                           QStringLiteral("\nDeseja imprimir novamente?"),
                       mtError, {mbYes, mbNo}) != mrYes)
            return;
    }
}

} // namespace cadFinalVenda
