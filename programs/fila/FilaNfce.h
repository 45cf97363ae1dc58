#pragma once
// The NFC-e issue of a queued sale: the number, the access key, the declared quantities written
// on the items, the text document saved and read into the component's one document. Runs on the
// data modules of the queue program; reads no widget.

#include "platform/rtl/DateUtils.h"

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
};

// kind 1 (NFC-e) for the sale in TransmitirCupom; duplicidade: the refusals of the number as a
// duplicate. nfe.ini without the environment issues nothing: the error file and the message say
// so. A sale without a fiscal item issues nothing and clears the message. Database and file
// failures raise.
TNfceIssued IssueQueuedNfce(TDadosF& dados, TdmNFEF& nfe, int kind, int sale, int duplicidade, QString& message,
                            rtl::TDateTime now = rtl::Now());

// The greatest number authorised for the company, model 65 and series, over both document
// columns of the sales; 0 when none.
int LastAuthorisedNumber(TDadosF& dados, int company, int serie);

} // namespace fila
