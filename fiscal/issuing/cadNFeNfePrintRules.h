#pragma once
// "F2 - Imprimir" and "F8 - IMP. A4" of an NF-e or NFC-e row without a form: which print a row
// takes at this station, the queue program's print job, the DANFE's PDF name, the test of a PDF
// held open by another program, and the protocol a receipt prints.

#include <QDateTime>
#include <QString>

class TDatabase;

namespace cadNFeNfePrint {

// What a print button does with the current row.
enum class TRoute {
    Cte,          // the CT-e print
    Mdfe,         // the MDF-e print
    QueueHandOff, // the queue program prints the NFC-e receipt at this station
    NfceReport,   // the NFC-e report in the preview
    Danfe
}; // the DANFE as a PDF

// The station's printers as CAD_ECF holds them.
struct TStation {
    QString NonFiscalPrinter; // ECF_IMPRESSORA_NFISCAL: empty or "NENHUMA" is none
    QString NfcePrinter;      // ECF_IMPRESSORA_NFCE: empty or "NENHUMA" is none
};

// "F2 - Imprimir": an NFC-e at a station with both printers goes to the queue program.
TRoute PrintRoute(const QString& nfeModelo, const TStation& station);
// "F8 - IMP. A4": never through the queue program.
TRoute A4Route(const QString& nfeModelo);

// The queue job type of a print request.
inline const QString kFilaImprime = QStringLiteral("E");
// The print request of the sale's NFC-e: an "E" job that only prints (FILA_SOIMPRIME "S"), for
// the register caixaImpressao when set, else numeroCaixa.
void QueuePrintJob(TDatabase* db, int venda, const QString& caixaImpressao, const QString& numeroCaixa,
                   const QString& usuario);

// The DANFE's PDF: the print's folder + the access key (the document's Id without "NFe") +
// "-nfe.pdf".
QString DanfePdfPath(const QString& pdfFolder, const QString& infNFeId);
QString AccessKey(const QString& infNFeId);

// True when the error text of a failed print says the PDF is held open by another program: the
// e-mail is still offered and the existing PDF opened.
bool PdfHeldOpen(const QString& errorText);

// Moment of an authority's receipt as NFE_RECIBO keeps it: "dd/MM/yyyy HH:mm:ss".
QString ReceiptMoment(const QDateTime& recebido);

// The protocol of a row printed on the receipt. A row without one whose consultation returned it
// stores and prints that protocol and moment (the row is read again); without an answer, the
// receipt says it is no fiscal document.
struct TProtocolo {
    QString Protocolo; // empty: not authorised as far as this station knows
    QString Recibo;
};
inline const QString kSemInternet = QStringLiteral("SEM INTERNET! - DOC.NÃO FISCAL - SOLICITE NOVAMENTE");
// Stores the consultation's answer in the row (only when it brought a protocol) and returns what
// the row holds afterwards.
TProtocolo StoreConsultedProtocol(TDatabase* db, int nfeCodigo, const QString& protocolo, const QDateTime& recebido);
// The receipt's protocol line: "Protocolo de Autorização: " + protocol + " " + moment, or the
// no-internet text.
QString ProtocolLine(const TProtocolo& p);

} // namespace cadNFeNfePrint
