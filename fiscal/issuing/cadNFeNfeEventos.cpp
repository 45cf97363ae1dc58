// The NF-e and NFC-e event actions of the fiscal document manager without a form.

#include "fiscal/issuing/cadNFeNfeEventos.h"

#include "core/DadosEstoque.h"
#include "platform/data/DBTables.h"

namespace cadNFeNfe {

bool CancellationAccepted(int cStat) { return cStat == 135 || cStat == 101 || cStat == 573; }

bool ConsultationShowsCancelled(int cStat) { return cStat == 101 || cStat == 151 || cStat == 155; }

QString CancellationHistory(const QString& nfeModelo, const QString& numero)
{
    const bool nfe = nfeModelo.trimmed().toUpper() == QLatin1String("NF-E");
    return (nfe ? QStringLiteral("CANCELAMENTO NF-E ") : QStringLiteral("CANCELAMENTO NFC-E ")) + numero;
}

// The answer is uppercased before the search, so both "Duplicidade de evento" and "DUPLICIDADE DE
// EVENTO" match.
bool EventDuplicity(const QString& retWs) { return retWs.toUpper().contains(QLatin1String("UPLICIDADE DE EVENTO")); }

QString KeyFromNfeId(const QString& id)
{
    QString k = id.trimmed();
    // The prefix is optional and matched with exact case, so a bare key passes through unchanged.
    if (k.startsWith(QLatin1String("NFe"))) k = k.mid(3);
    return k.trimmed();
}

QString EventPdfName(const QString& eventId) { return eventId.mid(2, 52) + QStringLiteral("-procEventoNFe.pdf"); }

TCorrecaoResultado SendCorrection(const std::function<QString(int)>& send)
{
    TCorrecaoResultado r;
    // The loop ends only at the return inside it. If sequences 1 and 2 are answered as duplicates
    // and 3 is not, the result is 3 and false; five duplicates in a row give 5 and true. A false
    // Duplicidade means only that no duplicity was named, not that the letter was accepted.
    for (r.Sequencia = 1;; ++r.Sequencia) {
        r.Duplicidade = EventDuplicity(send(r.Sequencia));
        if (!r.Duplicidade || r.Sequencia >= kCorrecaoMaxSequencia) return r;
    }
}

void StoreCancelledNfe(TDatabase* db, const TCancelamentoNfe& c)
{
    // CanceloNFE opens its own guard inside this one, and the final Commit comes after the stock
    // step, so an exception on the way skips it.
    TTransactionGuard g(db, QStringLiteral("StoreCancelledNfe"));
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ?, NFE_CANCELADA = ? WHERE NFE_CODIGO = ?"),
                {QStringLiteral("CANCELADA"), QStringLiteral("SIM"), c.NfeCodigo});
    CanceloNFE(db, c.Venda);
    // Without stock control the row and the sale are still cancelled and only the stock movement
    // is left out.
    if (c.Estoque.Controls) {
        DadosEstoque::TStockRequest r;
        r.Document = c.Venda;
        r.Mode = QStringLiteral("SOMENTE");
        r.LogText = CancellationHistory(c.Modelo, c.Numero);
        // The cancellation undoes the document: a live sale's fiscal exits come back, and the
        // return a deleted sale already made is taken out again.
        r.Reverse = true;
        r.UserCode = c.Estoque.UserCode;
        r.LastCost = c.Estoque.LastCost;
        r.QuotesMoveExits = c.Estoque.QuotesMoveExits;
        DadosEstoque::Apply(*db, DadosEstoque::Record(*db, r));
    }
    g.Commit();
}

void MarkCancellationRegistered(TDatabase* db, int nfeCodigo)
{
    // NFE_CANCELADA is left alone, so the row does not yet count as cancelled; StoreCancelledNfe
    // later overwrites this mark with "CANCELADA".
    db->ExecSQL(QStringLiteral("UPDATE CAD_NFE SET NFE_ERRO = ? WHERE NFE_CODIGO = ?"),
                {kCancelamentoRegistrado, nfeCodigo});
}

bool LateCancellationApplies(int cStat, const QString& fileKey, const QString& rowKey)
{
    // The test for an empty key is needed because two blank keys would otherwise compare as equal.
    return CancellationAccepted(cStat) && !fileKey.trimmed().isEmpty() && fileKey.trimmed() == rowKey.trimmed();
}

} // namespace cadNFeNfe
