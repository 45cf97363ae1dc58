/*
 * Posts a hotel stay's phone calls as service lines, claims the installation's daily and
 * after-noon runs, and brings the units' occupied flag in line with the stays. Both claims go
 * through one conditional update whose affected row count decides the winner. They share two
 * columns of CONFIGURACOES: the day claim clears PASSOU_MEIODIA, and the after-noon claim succeeds
 * only once the day has been claimed.
 */
#include "consoles/browser/PesqVendaDiariasGrava.h"

#include "consoles/browser/PesqVendaLigacoes.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "platform/win/Paths.h"
#include "services/stays/SaleDocumentStayCharges.h"
#include "services/stays/StayModel.h"

#include <QSet>

namespace PesqVendaRules {

namespace {

// Text made only of spaces counts as empty, like NULL.
bool VazioDiaria(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

TPostagemLigacoes PostaLigacoes(TDatabase& db, const TEstadiaLigacoes& e, const QString& caminho)
{
    TPostagemLigacoes r;
    if (e.BoOrcamento != QLatin1String("S") || e.Venda <= 0) return r;
    const QList<QVariantList> apto = data::CachedRows(
        db,
        QStringLiteral(
            "SELECT P.PROD_RAMAL, P.PROD_APTO FROM VENDAITEM I JOIN PRODUTOS P ON P.COD_PRODUTO = I.COD_PRODUTO "
            "WHERE I.NOTA_FISCAL = ? AND I.COD_VENDAITEM = ?"),
        {e.Venda, e.Item});
    const QString ramal = apto.isEmpty() ? QString() : apto.first().value(0).toString();
    const bool temApto = !apto.isEmpty() && !VazioDiaria(apto.first().value(1));

    // Read and check the whole file before a line changes.
    if (caminho.trimmed().isEmpty()) return r;
    const std::optional<QStringList> linhas = LeArquivoCentral(win::MapPath(caminho.trimmed()));
    if (!linhas) return r;
    const TLeituraCentral leitura = LeCentral(*linhas);
    r.Lidas = true;
    r.Ignoradas = leitura.Ignoradas;
    // Without an extension or a unit number the list is empty, yet the replacement below still
    // runs, so call lines posted earlier are removed.
    const std::vector<TLigacao> chamadas =
        !ramal.trimmed().isEmpty() && temApto ? LigacoesDaEstadia(leitura, ramal, e.Chegada) : std::vector<TLigacao>{};

    QList<SaleDocumentSave::TServiceLine> novas;
    for (const TLigacao& c : chamadas) novas.push_back({DescricaoLigacao(c), c.Preco});
    r.Lancadas = !SaleDocumentSave::ReplaceServiceLines(db, e.Venda, EhLinhaLigacao, novas).isEmpty();
    return r;
}

namespace {

// One conditional update: the station whose statement changed the row owns the run. A station
// that meets another's uncommitted change has lost the race.
bool TomaMarcador(TDatabase& db, const QString& sql, const QVariantList& params)
{
    try {
        TTransactionGuard guard(&db, QStringLiteral("marcador das diárias"));
        const int n = db.ExecSQL(sql, params);
        guard.Commit();
        return n > 0;
    } catch (const std::exception& e) {
        // A lock conflict counts as a lost claim; other errors go on to the caller.
        if (data::IsLockConflict(e)) return false;
        throw;
    }
}

} // namespace

bool TomaDiaDiaria(TDatabase& db, const QDate& hoje)
{
    // Midnight makes the marker compare by day. If two stations try on the 10th, the first stores
    // the 10th at 00:00; the second finds nothing older, changes no row and gets false.
    const QDateTime dia(hoje, QTime(0, 0));
    return TomaMarcador(db,
                        QStringLiteral("UPDATE CONFIGURACOES SET ATUALIZOU_DIARIA = ?, PASSOU_MEIODIA = NULL "
                                       "WHERE ATUALIZOU_DIARIA IS NULL OR ATUALIZOU_DIARIA < ?"),
                        {dia, dia});
}

bool TomaMeioDiaDiaria(TDatabase& db, const QDate& hoje)
{
    // Called before the day's run is claimed, this changes no row and returns false. The 'S' it
    // writes turns down later calls until TomaDiaDiaria clears it on a new day.
    const QDateTime dia(hoje, QTime(0, 0));
    return TomaMarcador(db,
                        QStringLiteral("UPDATE CONFIGURACOES SET PASSOU_MEIODIA = 'S' WHERE ATUALIZOU_DIARIA >= ? "
                                       "AND (PASSOU_MEIODIA IS NULL OR PASSOU_MEIODIA <> 'S')"),
                        {dia});
}

int VerificaOcupados(TDatabase& db)
{
    TTransactionGuard guard(&db, QStringLiteral("ocupação das unidades"));
    const QList<int> lista = StayModel::OccupiedProducts(db);
    const QSet<int> ocupados(lista.begin(), lista.end());
    int mudou = 0;
    for (const QVariantList& u : data::CachedRows(
             db, QStringLiteral(
                     "SELECT COD_PRODUTO, PROD_APTO_OCUPADO FROM PRODUTOS WHERE PROD_APTO > 0 ORDER BY COD_PRODUTO"))) {
        const QString valor = ocupados.contains(u.value(0).toInt()) ? QStringLiteral("S") : QStringLiteral("N");
        // A NULL flag reads as empty text, which differs from both 'S' and 'N', so that unit is
        // written and counted.
        if (u.value(1).toString() == valor) continue;
        data::CachedExec(db, QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = ? WHERE COD_PRODUTO = ?"),
                         {valor, u.value(0)});
        ++mudou;
    }
    guard.Commit();
    return mudou;
}

} // namespace PesqVendaRules
