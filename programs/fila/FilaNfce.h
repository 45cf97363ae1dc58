#pragma once
// The NFC-e issue of a queued sale: the number, the access key, the declared quantities written
// on the items, the text document saved and read into the component's one document. Runs on the
// data modules of the queue program; reads no widget.

#include "platform/rtl/DateUtils.h"
#include "programs/fila/NfceCorrections.h"

#include <QString>

namespace fila {

class TDadosF;
class TdmNFEF;

struct TNfceIssued {
    bool Document = false; // a document was written and loaded
    int Number = 0;        // NF_Emissor
    QString Chave;
    QString TextFile; // the local path of the text file
    bool Loaded = false;
    QString PendingName; // of the CAD_NFE row and the saved XML
    int CadNfe = 0;      // NFE_CODIGO of the row
    bool Validated = false;
    bool Sent = false;
    TOutcome Outcome = TOutcome::NoProtocol; // when Sent
};

// The job being run: the duplicate refusals of the number (the window keeps them between jobs)
// and what a refusal of the number as used or voided queues again.
struct TNfceJob {
    int Duplicidade = 0;
    int Refused = 0; // the number last refused as used or voided, while Duplicidade is above 0
    int NotaFiscal = 0;
    QString Tipo = QStringLiteral("E");
};

extern const QString kAlreadyAuthorised; // the sale has an authorised NFC-e: nothing issued

// kind 1 (NFC-e) for the sale in TransmitirCupom. nfe.ini without the environment issues
// nothing: the error file and the message say so. A sale without a fiscal item issues nothing and
// clears the message. A validation failure or a refusal ends normally with its message and the
// CAD_NFE row telling it; database and file failures raise.
TNfceIssued IssueQueuedNfce(TDadosF& dados, TdmNFEF& nfe, int kind, int sale, TNfceJob& job, QString& message,
                            rtl::TDateTime now = rtl::Now());

// Records what the authority answered for the document of the component's list: the CAD_NFE row,
// the sale, the job queued again after a used or voided number, the copies and the fiscal stock
// of an authorised one; job.Duplicidade follows.
void RecordOutcome(TDadosF& dados, TdmNFEF& nfe, int sale, TNfceJob& job, TNfceIssued& out, TOutcome outcome,
                   const QString& failure, QString& message, rtl::TDateTime now = rtl::Now());

// The number of the next attempt: one above the last authorised, and after a refusal of the
// number as used or voided one above the refused number too. Another register that issued the
// refused number meanwhile leaves no gap; without a known refused number the counter is added.
int NextNfceNumber(int lastAuthorised, const TNfceJob& job);

// The greatest number authorised for the company, model 65 and series, over both document
// columns of the sales; 0 when none.
int LastAuthorisedNumber(TDadosF& dados, int company, int serie);

} // namespace fila
