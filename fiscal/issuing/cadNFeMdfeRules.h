#pragma once
// The MDF-e actions of the fiscal document manager without a form: the event fields the actions
// fill from the typed answers and the manifest, the file names, and the registry writes of a
// transmission, a cancellation, a closing and the driver and document inclusions. The paths, the
// error text and the typed moment are the CT-e actions' ones (cadNFeCteRules.h).

#include <QDateTime>
#include <QString>
#include <QVariant>

class TDatabase;

namespace cadNFeMdfe {

inline const QString kJustificativaPadrao = QStringLiteral("MDF-e feita apenas para teste");
inline const QString kEncerrada = QStringLiteral("ENCERRADA COM SUCESSO");
inline const QString kEncerrar = QStringLiteral("F4 - Encerrar");
inline const QString kIncluirCondutor = QStringLiteral("F3 - Incluir Condutor");
inline const QString kIncluirChave = QStringLiteral("F6 - Incluir Chave");
// NFE_RECIBO of a row whose manifest went to the reception and has no answer stored yet: the next
// transmission asks for its protocol by key instead of sending it again.
inline const QString kEnviado = QStringLiteral("ENVIADO");

// Events of the MDF-e registered by the authority (135, 136).
bool EventRegistered(int cStat);
// chMDFe from infMDFe.Id: 44 characters after "MDFe".
QString KeyFromId(const QString& id);
// The driver's CPF as its digits.
QString CpfDigits(const QString& typed);
// A typed municipality code as a number, 0 when it is not one.
int MunicipalityCode(const QString& typed);
// cUF of the closing: the first two digits of the municipality code.
int UfFromMunicipality(const QString& cMun);
// The next event of a counted kind: the count + 1, 1 while the column is empty.
int NextSequence(const QVariant& count);
// The print of the manifest: key + "-mdfe.pdf".
QString PdfName(const QString& id);
// The event print: its Id without the leading "ID" + "-procEventoMDFe.pdf".
QString EventPdfName(const QString& eventId);

// The writes of the actions; each runs in one transaction and leaves nothing half-written.
struct TTransmissao {
    int NfeCodigo = 0;
    int Venda = 0;
    QString Protocolo, Recibo, Caminho;
    QDateTime Momento;
};
// The sent mark, committed before the reception call.
void StoreSent(TDatabase* db, int nfeCodigo);
// The row, 'EMITIDA' on the sale's CAD_MDFE rows, the sale's document columns.
void StoreTransmitted(TDatabase* db, const TTransmissao& t);
// "CANCELADA"/"SIM" on the row, "CANCELADO" on the sale, 'CANCELADA' on the sale's CAD_MDFE rows.
void StoreCancelled(TDatabase* db, int nfeCodigo, int venda);
// NFE_ERRO = "ENCERRADA COM SUCESSO"; MDFE_STATUS stays.
void StoreClosed(TDatabase* db, int nfeCodigo);
// NFE_QTCONDUTOR or NFE_QTDFE + 1 (an empty value counts as 0).
void StoreDriverAdded(TDatabase* db, int nfeCodigo);
void StoreDocumentAdded(TDatabase* db, int nfeCodigo);

} // namespace cadNFeMdfe
