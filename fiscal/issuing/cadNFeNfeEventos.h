#pragma once
// The NF-e and NFC-e event actions of the fiscal document manager without a form: the answers
// that count as a cancellation, the correction letter's checks and renumbering, and the write of
// an accepted cancellation (row, sale and fiscal stock in one transaction).

#include "fiscal/issuing/cadNFeNfeRules.h"

#include <QString>

#include <functional>

class TDatabase;

namespace cadNFeNfe {

inline const QString kCanceladoSucesso = QStringLiteral("CANCELADO COM SUCESSO!");
inline const QString kCanceladaSucesso = QStringLiteral("Cancelada com sucesso!");
inline const QString kCorrecaoCurta = QStringLiteral("Deve conter mais que 15 letras!");
// The justifications offered, as the user may change them.
inline const QString kJustificativaCancelamento = QStringLiteral("Produtos e valores errados na nota");
inline const QString kJustificativaExtemporanea = QStringLiteral("Cancelamento Exteporâneo");
// The mark of a row whose cancellation the authority registered but this database did not take:
// "F5 - Cancelar" again consults the key and completes it.
inline const QString kCancelamentoRegistrado = QStringLiteral("CANCELAMENTO REGISTRADO NA SEFAZ: REPITA F5 - CANCELAR");
inline const QString kOutroDocumento = QStringLiteral("O arquivo escolhido não é o documento da linha selecionada.");
// The authority takes a correction letter with sequences 1 to 5 here.
inline constexpr int kCorrecaoMaxSequencia = 5;

// 135, 101 and 573 (an event already registered) count as an accepted cancellation.
bool CancellationAccepted(int cStat);
// The consultation's answer for a cancelled document: 101, and 151 and 155 past the deadline.
bool ConsultationShowsCancelled(int cStat);
// The stock journal's history of a cancelled document: "CANCELAMENTO NF-E " or "CANCELAMENTO
// NFC-E " + the sale's number.
QString CancellationHistory(const QString& nfeModelo, const QString& numero);
// A correction of 14 characters or fewer goes nowhere (15 are the schema's minimum).
inline bool CorrectionTooShort(const QString& text) { return text.length() <= 14; }
// The answer says an event with this sequence is already registered.
bool EventDuplicity(const QString& retWs);
// The key of a document's infNFe Id: without "NFe", trimmed.
QString KeyFromNfeId(const QString& id);
// The event PDF's name: characters 3 to 54 of the event's identifier + "-procEventoNFe.pdf".
QString EventPdfName(const QString& eventId);

// The correction letter sent with sequence 1 and, while the answer names a duplicity, again with
// the next sequence up to 5. send gets the sequence and returns the service's response text.
struct TCorrecaoResultado {
    int Sequencia = 0;
    bool Duplicidade = false; // the last answer still names a duplicity
};
TCorrecaoResultado SendCorrection(const std::function<QString(int)>& send);

// An accepted cancellation of a registry row.
struct TCancelamentoNfe {
    int NfeCodigo = 0;
    int Venda = 0;
    QString Modelo; // NFE_MODELO
    QString Numero; // VENDA's NF, for the stock history
    TStockSettings Estoque;
};
// The row "CANCELADA"/"SIM", the sale and its lines cancelled and the fiscal stock moved, in one
// transaction: a live sale's fiscal quantities go back, a deleted sale's (VENDA.EXCLUIDO = "S",
// whose deletion gave them back) are taken out.
void StoreCancelledNfe(TDatabase* db, const TCancelamentoNfe& c);

// The row says its cancellation is registered at the authority (NFE_ERRO only).
void MarkCancellationRegistered(TDatabase* db, int nfeCodigo);

// A late cancellation changes the row only on an accepted answer and only when the chosen file's
// key is the row's document.
bool LateCancellationApplies(int cStat, const QString& fileKey, const QString& rowKey);

} // namespace cadNFeNfe
