#pragma once
// The CT-e actions of the fiscal document manager without a form: where a row's document is read
// from, where its server copy goes, the event fields the actions fill, the outcome texts, and the
// writes of a transmission, a failure, a cancellation and a correction letter.

#include "platform/rtl/SysUtils.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class TDatabase;

namespace cadNFeCte {

inline const QString kPastaNfe = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\");
inline const QString kJustificativaPadrao = QStringLiteral("Produtos e valores errados na nota");
inline const QString kTransmitida = QStringLiteral("TRANSMITIDA COM SUCESSO");
inline const QString kCancelada = QStringLiteral("CANCELADA");
// The width of CAD_NFE.NFE_ERRO.
inline constexpr int kErroMax = 500;

// The failure's message as the list shows it: in capitals, cut to the column.
QString ErrorText(const QString& message);

// NFE_CAMINHO as a full path: landed rows with a bare file name are in the fiscal folder.
QString LocalPath(const QString& nfeCaminho);
// The same file on the database server's share: "\\" + host + "\" + the path from its fourth
// character (a path that starts with a drive, a colon and a backslash).
QString SharePath(const QString& host, const QString& nfeCaminho);
// Where the server copy of a processed file goes: "\\" + host + "\rivurudi\mirav\nfe\" + YYYYMM + "\".
QString ServerCopyFolder(const QString& host, const QDate& emissao);

// Events of the CT-e registered by the authority (134, 135, 136).
bool EventRegistered(int cStat);
// The cancellation's justification: at least 15 characters once trimmed.
bool JustificationValid(const QString& text);
// "DD/MM/YYYY hh:nn:ss" (or without seconds, or a date alone) as typed in the date box.
std::optional<QDateTime> ParseEventMoment(const QString& text);
// The sequence of the next correction letter: NFE_QTCORRECAO + 1, 1 while it is empty.
int NextCorrectionSequence(const QVariant& qtCorrecao);
// chCTe from infCTe.Id: 44 characters from the fourth.
QString KeyFromId(const QString& id);
// cOrgao: the first two digits of the key.
int OrgaoFromKey(const QString& key);
// The event print: its Id without the leading "ID" + "-procEventoCTe.pdf".
QString EventPdfName(const QString& eventId);

// The authority's answer that decides a resumed transmission against the row.
class TRecusa : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// The writes of the actions; each runs in one transaction and leaves nothing half-written.
struct TTransmissao {
    int NfeCodigo = 0;
    int Venda = 0;
    QString Protocolo, Recibo, Caminho;
    QDateTime Momento;
};
// The row (its sent mark cleared), 'EMITIDA' on the sale's CAD_CTE rows, the sale's document columns.
void StoreTransmitted(TDatabase* db, const TTransmissao& t);
// NFE_ERRO = the message in capitals, NFE_TRANSMITIDA = "NÃO".
void StoreFailure(TDatabase* db, int nfeCodigo, const QString& message);
// A CT-e the authority answered for or never got: the failure, and the sent mark cleared on the
// row and its taken number.
void StoreRejected(TDatabase* db, int nfeCodigo, const QString& message);
// A CT-e handed to the authority without an answer: the row stays marked, its text says to ask again.
void StoreAwaiting(TDatabase* db, int nfeCodigo, const QString& message);

// The DigestValue of a signed document's text, "" when unsigned.
QString SignedDigest(const QString& signedXml);
// "CANCELADA"/"SIM" on the row, "CANCELADO" on the sale, 'CANCELADA' on the sale's CAD_CTE rows.
void StoreCancelled(TDatabase* db, int nfeCodigo, int venda);
// NFE_QTCORRECAO + 1 (an empty value counts as 0).
void StoreCorrection(TDatabase* db, int nfeCodigo);

} // namespace cadNFeCte
