#pragma once
// The sale's fiscal part: the columns a fiscal document leaves on its sale and its lines when it is
// drawn, authorised, cancelled or given up, and the status of the transport documents issued over
// the sale. The fiscal folder decides; these write, each by the sale's key and inside the caller's
// transaction. A sale that is gone is written nothing.

#include "platform/rtl/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class TDatabase;

namespace SaleDocumentFiscal {

// The number a drawn document takes in one of the sale's two slots (1: NF_EMISSOR, NOTA_SERIE,
// CHAVE, NOTA_CHAVE_NFE, MODELO; 2: NF_EMISSOR2, NOTA_SERIE2, CHAVE2, MODELO2). The document is not
// transmitted yet; STATUS_NOTA becomes `Status`.
struct TDrawnSlot {
    int Slot = 1;
    int Number = 0;
    int Series = 0;
    QString Key;
    int Model = 55;           // 55 NF-e, 65 NFC-e
    bool Contingency = false; // NFE_CONTINGENCIA, or NFCE_CONTINGENCIA for an NFC-e, set 'S'
    QString Status;
};
void StoreDrawnSlot(TDatabase& db, int sale, const TDrawnSlot& s);

// The operation's nature (CFOP_NATUREZA_CFOP) the document was drawn with.
void StoreNature(TDatabase& db, int sale, const QString& nature);

// The values a line was declared with on the document.
struct TDeclaredLine {
    int Item = 0; // COD_VENDAITEM
    rtl::Currency Quantity, FiscalQuantity, Gross, Discount;
};
void StoreDeclaredLine(TDatabase& db, int sale, const TDeclaredLine& l);

// The sale's document was authorised: transmitted, STATUS_NOTA "EMITIDA", the day and moment.
void MarkAuthorised(TDatabase& db, int sale, const QDate& day, const QDateTime& moment);

// A number typed by hand for a document issued elsewhere: "EMITIDA" and transmitted, with its
// model, number and entry moment.
void StoreTypedNumber(TDatabase& db, int sale, int model, int number, const QDateTime& entry);

// The sale cancelled with its document (STATUS "CANCELADO"); with `lines` each line too.
enum class TCancelledLines { Kept, Cancelled };
void MarkCancelled(TDatabase& db, int sale, TCancelledLines lines);

// A document given up before it was authorised. With a `Model` (55 or 65) the slot holding that
// model loses its number; with `DeclaredLineValues` the lines' declared gross and discount go back
// to 0. When neither slot keeps a number the sale drops its key and returns to "VENDA", or to
// "ORÇAMENTO" when it is a quote, a point-of-sale sale or was issued.
struct TGivenUp {
    int Model = 0; // 0: no number of the sale's slots (a transport document)
    bool DeclaredLineValues = false;
};
void GiveUpDocument(TDatabase& db, int sale, const TGivenUp& g);

// A remark put before the sale's remarks (the NFC-e the NF-e is based on), flagged NOTA_OBS_NFE.
void PrefixRemark(TDatabase& db, int sale, const QString& remark);

// An access key the sale's document refers to (a return's original NF-e).
void AddReferencedKey(TDatabase& db, int sale, const QString& key);

// The status of the CT-e or MDF-e issued over the sale.
enum class TTransportDocument { Cte, Mdfe };
void StoreTransportStatus(TDatabase& db, int sale, TTransportDocument doc, const QString& status);

// A number taken for the sale's CT-e or MDF-e: the sale's number and series columns of that
// document, and its document row "PENDENTE" with the number, series and company. Another sale's
// row holding the same number of the company loses it.
void StoreTransportNumber(TDatabase& db, int sale, TTransportDocument doc, int number, int series, int company);

} // namespace SaleDocumentFiscal
