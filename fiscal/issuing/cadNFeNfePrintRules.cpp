/*
 * Chooses the print of a registry row from its model and, for an NFC-e, from the station's
 * printers, and prepares what that print needs. The queue route is served by a job row inserted
 * into CAD_FILA, while the DANFE gets a PDF path built from its access key. For the receipt,
 * StoreConsultedProtocol writes a consultation's answer and reads the row back, and ProtocolLine
 * turns that result into the printed text. No state is kept between calls other than the database
 * rows.
 */
#include "fiscal/issuing/cadNFeNfePrintRules.h"

#include "fiscal/issuing/cadNFeNfeRules.h"
#include "platform/data/DBTables.h"

namespace cadNFeNfePrint {

namespace {

bool Has(const QString& printer)
{
    // Blank text and "nenhuma" in any case or with spaces around it both mean no printer.
    const QString p = printer.trimmed().toUpper();
    return !p.isEmpty() && p != QLatin1String("NENHUMA");
}

} // namespace

TRoute A4Route(const QString& nfeModelo)
{
    const QString m = nfeModelo.trimmed().toUpper();
    if (m == QLatin1String("CT-E")) return TRoute::Cte;
    if (m == QLatin1String("MDF-E")) return TRoute::Mdfe;
    // IsNfe also accepts "NFE" without the hyphen; a model that matches none of these tests, even
    // an empty one, ends as the NFC-e report.
    return cadNFeNfe::IsNfe(m) ? TRoute::Danfe : TRoute::NfceReport;
}

TRoute PrintRoute(const QString& nfeModelo, const TStation& station)
{
    const TRoute r = A4Route(nfeModelo);
    // With just one of the two printers set, an NFC-e keeps its A4 route, the report in the
    // preview.
    if (nfeModelo.trimmed().toUpper() == QLatin1String("NFC-E") && Has(station.NonFiscalPrinter) &&
        Has(station.NfcePrinter))
        return TRoute::QueueHandOff;
    return r;
}

void QueuePrintJob(TDatabase* db, int venda, const QString& caixaImpressao, const QString& numeroCaixa,
                   const QString& usuario)
{
    // A caixaImpressao of spaces counts as not set. The chosen text is converted with toInt below,
    // so a register that is not a number is stored as 0.
    const QString caixa = caixaImpressao.trimmed().isEmpty() ? numeroCaixa : caixaImpressao;
    db->ExecSQL(
        QStringLiteral("INSERT INTO CAD_FILA (FILA_CODIGO, ECF_NRCAIXA, FILA_USUARIO, FILA_NOTAFISCAL, FILA_TIPO, "
                       "FILA_SOIMPRIME) VALUES (?, ?, ?, ?, ?, ?)"),
        {int(db->GenId(QStringLiteral("GEN_FILA_ID"))), caixa.trimmed().toInt(), usuario, venda, kFilaImprime,
         QStringLiteral("S")});
}

QString AccessKey(const QString& infNFeId)
{
    QString k = infNFeId.trimmed();
    if (k.startsWith(QLatin1String("NFe"), Qt::CaseInsensitive)) k = k.mid(3);
    return k;
}

QString DanfePdfPath(const QString& pdfFolder, const QString& infNFeId)
{
    QString folder = pdfFolder;
    // "C:\pdf" gets a backslash, "C:\pdf/" stays as it is, and an empty folder gives a bare file
    // name instead of a path at the drive's root.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('\\');
    return folder + AccessKey(infNFeId) + QStringLiteral("-nfe.pdf");
}

bool PdfHeldOpen(const QString& errorText)
{
    const QString t = errorText.toUpper();
    return t.contains(QLatin1String("OUTRO PROCESSO")) || t.contains(QLatin1String("ARQUIVO COM UMA"));
}

QString ReceiptMoment(const QDateTime& recebido) { return recebido.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

TProtocolo StoreConsultedProtocol(TDatabase* db, int nfeCodigo, const QString& protocolo, const QDateTime& recebido)
{
    // A blank protocol skips the write, so a consultation without an answer cannot erase a
    // protocol and moment the row already has; the reads below then return those.
    if (!protocolo.trimmed().isEmpty())
        db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_PROTOCOLO = ?, NFE_RECIBO = ? WHERE NFE_CODIGO = ?"),
                    {protocolo.trimmed(), ReceiptMoment(recebido), nfeCodigo});
    TProtocolo p;
    p.Protocolo = db->QueryValue(QStringLiteral("SELECT COALESCE(NFE_PROTOCOLO, '') FROM CAD_NFE WHERE NFE_CODIGO = ?"),
                                 {nfeCodigo})
                      .toString()
                      .trimmed();
    p.Recibo =
        db->QueryValue(QStringLiteral("SELECT COALESCE(NFE_RECIBO, '') FROM CAD_NFE WHERE NFE_CODIGO = ?"), {nfeCodigo})
            .toString()
            .trimmed();
    return p;
}

QString ProtocolLine(const TProtocolo& p)
{
    // Only an empty string counts as no protocol, which works because StoreConsultedProtocol
    // returns trimmed values.
    if (p.Protocolo.isEmpty()) return kSemInternet;
    return QStringLiteral("Protocolo de Autorização: ") + p.Protocolo + QLatin1Char(' ') + p.Recibo;
}

} // namespace cadNFeNfePrint
