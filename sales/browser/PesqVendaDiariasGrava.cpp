/*
 * Writes what a hotel stay needs in the database: its telephone call lines, the sale's totals, the
 * markers of the daily run and the occupied flag of the units. The calculations come from helpers;
 * the functions here read rows, hand them over and store the result. Each function that writes
 * does so under a transaction guard and commits as its last database step, so an exception on the
 * way never reaches the commit. Posting calls changes only the sale's lines, so the header keeps
 * its old sums until GravaTotais runs for that sale.
 */
#include "sales/browser/PesqVendaDiariasGrava.h"

#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "platform/win/Paths.h"
#include "sales/browser/PesqVendaLigacoes.h"
#include "services/stays/StayModel.h"

#include <QSet>

namespace PesqVendaRules {

namespace {

// NULL counts as zero, so a line with an empty amount can still be summed.
rtl::Currency DinheiroDiaria(const QVariant& v) { return v.isNull() ? rtl::Currency() : rtl::Currency(v.toDouble()); }
bool VazioDiaria(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

TPostagemLigacoes PostaLigacoes(TDatabase& db, const TEstadiaLigacoes& e, const QString& caminho)
{
    TPostagemLigacoes r;
    // Calls are posted only to a document still marked "S" in BoOrcamento and with a positive key.
    // Otherwise the result goes back untouched, with Lidas false.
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
    // A file that cannot be read ends here with Lidas false, before the transaction starts, so the
    // calls posted earlier stay on the sale.
    if (!linhas) return r;
    const TLeituraCentral leitura = LeCentral(*linhas);
    r.Lidas = true;
    r.Ignoradas = leitura.Ignoradas;
    // Without an extension or a unit number the list is simply empty and the work goes on: the old
    // call lines are still removed below and none replaces them.
    const std::vector<TLigacao> chamadas =
        !ramal.trimmed().isEmpty() && temApto ? LigacoesDaEstadia(leitura, ramal, e.Chegada) : std::vector<TLigacao>{};

    TTransactionGuard guard(&db, QStringLiteral("ligações da estadia %1").arg(e.Venda));
    // Posting replaces, it does not add: every line whose text EhLinhaLigacao recognises goes
    // first, so running the same file twice does not double the calls. The texts written by
    // DescricaoLigacao must therefore stay recognisable to that test.
    for (const QVariantList& l : data::CachedRows(
             db, QStringLiteral("SELECT COD_VENDAITEM, SERVICO FROM VENDAITEM WHERE NOTA_FISCAL = ?"), {e.Venda}))
        if (EhLinhaLigacao(l.value(1).toString()))
            data::CachedExec(db, QStringLiteral("DELETE FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
                             {e.Venda, l.value(0)});
    int item = data::CachedValue(db, QStringLiteral("SELECT MAX(COD_VENDAITEM) FROM VENDAITEM WHERE NOTA_FISCAL = ?"),
                                 {e.Venda})
                   .toInt();
    for (const TLigacao& c : chamadas) {
        ++item;
        // The quantity is fixed at 1 and the discount at 0, so unit, gross and sold value are the
        // same price.
        const double preco = c.Preco.ToDouble();
        data::CachedExec(db,
                         QStringLiteral("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, TIPOVENDAITEM, QTDE, "
                                        "VL_UNIT, VL_BRUTO, VL_VENDIDO, "
                                        "DESCONTO, SERVICO) VALUES (?, ?, ?, 1, ?, ?, ?, 0, ?)"),
                         {e.Venda, item, QStringLiteral("SERVIÇO"), preco, preco, preco, DescricaoLigacao(c)});
        // Stays false when the file was read but held no call for this stay; Lidas tells the two
        // cases apart.
        r.Lancadas = true;
    }
    guard.Commit();
    return r;
}

// Recomputes the sale's totals from its lines and header and returns what it stored. With comConta
// it also stores the hotel account per group; both updates share one commit, so they cannot get
// out of step. The LEFT JOIN matters: call lines are inserted without a product, and an inner join
// would drop them from the sums.
TTotaisVenda GravaTotais(TDatabase& db, int venda, bool comConta)
{
    TTransactionGuard guard(&db, QStringLiteral("totais da venda %1").arg(venda));
    std::vector<TLinhaTotal> totais;
    std::vector<TLinhaConta> conta;
    for (const QVariantList& l :
         data::CachedRows(db,
                          QStringLiteral("SELECT I.VL_BRUTO, I.DESCONTO, I.QTDECANCELADA, I.COD_PRODUTO, P.PROD_APTO, "
                                         "I.SERVICO, I.QTDE, I.VL_VENDIDO FROM VENDAITEM I LEFT JOIN PRODUTOS P ON "
                                         "P.COD_PRODUTO = I.COD_PRODUTO WHERE I.NOTA_FISCAL = ?"),
                          {venda})) {
        // Any cancelled quantity above zero marks the whole line: 1 cancelled out of 5 gives the
        // same flag as 5 out of 5.
        const bool cancelada = !l.value(2).isNull() && l.value(2).toDouble() > 0;
        totais.push_back({DinheiroDiaria(l.value(0)), DinheiroDiaria(l.value(1)), cancelada});
        TLinhaConta c;
        c.TemProduto = !l.value(3).isNull();
        // Left at its default when the product has no unit number or the line has no product.
        if (!l.value(4).isNull()) c.ProdApto = l.value(4).toInt();
        c.Servico = l.value(5).toString();
        c.Qtde = DinheiroDiaria(l.value(6));
        c.VlVendido = DinheiroDiaria(l.value(7));
        c.Cancelada = cancelada;
        conta.push_back(c);
    }
    const QList<QVariantList> cab =
        data::CachedRows(db,
                         QStringLiteral("SELECT NOTA_VL_ICMS_SUBST, NOTA_VL_IPI, NOTA_VL_FRETE, NOTA_VL_SEGURO, "
                                        "NOTA_VL_OUTRAS_DESP, NOTA_TOT_REC_PARCIAL "
                                        "FROM VENDA WHERE NOTA_FISCAL = ?"),
                         {venda});
    TCabecalhoTotal c;
    if (!cab.isEmpty()) {
        const QVariantList& h = cab.first();
        // Filled by position, so the order of the SELECT's columns must match the order of the
        // struct's fields.
        c = {DinheiroDiaria(h.value(0)), DinheiroDiaria(h.value(1)), DinheiroDiaria(h.value(2)),
             DinheiroDiaria(h.value(3)), DinheiroDiaria(h.value(4)), DinheiroDiaria(h.value(5))};
    }
    // Without a header row c keeps its defaults. The totals are still returned, but the UPDATE
    // below finds no row to change.
    const TTotaisVenda t = TotaisVenda(totais, c);
    data::CachedExec(
        db,
        QStringLiteral(
            "UPDATE VENDA SET DESCONTO_PRODUTOS = ?, TOTAL_BRUTO = ?, TOTAL_LIQUIDO = ?, NOTA_TOT_RESTANTE = ? "
            "WHERE NOTA_FISCAL = ?"),
        {t.DescontoProdutos.ToDouble(), t.TotalBruto.ToDouble(), t.TotalLiquido.ToDouble(), t.TotRestante.ToDouble(),
         venda});
    if (comConta) {
        const TContaHotel h = ContaHotel(conta);
        data::CachedExec(db,
                         QStringLiteral("UPDATE VENDA SET NOTA_QT_HOSP = ?, NOTA_TOT_HOSP = ?, NOTA_QT_LAV = ?, "
                                        "NOTA_TOT_LAV = ?, NOTA_QT_LIG = ?, "
                                        "NOTA_TOT_LIG = ?, NOTA_QT_FRIG = ?, NOTA_TOT_FRIG = ? WHERE NOTA_FISCAL = ?"),
                         {h.Hospedagem.Qtde.ToDouble(), h.Hospedagem.Total.ToDouble(), h.Lavanderia.Qtde.ToDouble(),
                          h.Lavanderia.Total.ToDouble(), h.Ligacoes.Qtde.ToDouble(), h.Ligacoes.Total.ToDouble(),
                          h.Frigobar.Qtde.ToDouble(), h.Frigobar.Total.ToDouble(), venda});
    }
    guard.Commit();
    return t;
}

namespace {

// One conditional update: the station whose statement changed the row owns the run. A station
// that meets another's uncommitted change has lost the race.
bool TomaMarcador(TDatabase& db, const QString& sql, const QVariantList& params)
{
    try {
        TTransactionGuard guard(&db, QStringLiteral("marcador das diárias"));
        // The number of changed rows is the answer. Testing and setting the marker happen in one
        // statement, so two stations cannot both find it free and both take it.
        const int n = db.ExecSQL(sql, params);
        guard.Commit();
        return n > 0;
    } catch (const std::exception& e) {
        // Only a lock conflict counts as a lost race; any other error goes on to the caller, so a
        // real failure is not taken for "already done".
        if (data::IsLockConflict(e)) return false;
        throw;
    }
}

} // namespace

// Claims the day's run for one station. The first call of the day finds an older date or NULL,
// writes today at 00:00 and gets true; a second finds today's date, which is not below itself,
// changes no row and gets false. Clearing PASSOU_MEIODIA in the same statement opens the midday
// claim for the new day.
bool TomaDiaDiaria(TDatabase& db, const QDate& hoje)
{
    const QDateTime dia(hoje, QTime(0, 0));
    return TomaMarcador(db,
                        QStringLiteral("UPDATE CONFIGURACOES SET ATUALIZOU_DIARIA = ?, PASSOU_MEIODIA = NULL "
                                       "WHERE ATUALIZOU_DIARIA IS NULL OR ATUALIZOU_DIARIA < ?"),
                        {dia, dia});
}

// Can succeed only after TomaDiaDiaria has stamped today, and then once, until the next day's
// claim clears the mark. NULL needs its own test because in SQL NULL <> 'S' is not true, and NULL
// is just what the day's claim leaves.
bool TomaMeioDiaDiaria(TDatabase& db, const QDate& hoje)
{
    const QDateTime dia(hoje, QTime(0, 0));
    return TomaMarcador(db,
                        QStringLiteral("UPDATE CONFIGURACOES SET PASSOU_MEIODIA = 'S' WHERE ATUALIZOU_DIARIA >= ? "
                                       "AND (PASSOU_MEIODIA IS NULL OR PASSOU_MEIODIA <> 'S')"),
                        {dia});
}

// Brings the stored occupied flag of each unit in line with the stays and returns how many it
// changed. With ten units and one flag out of date, one row is written and the result is 1.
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
        // Unchanged units are skipped, which keeps the count honest and avoids needless writes. A
        // NULL flag reads as empty text, matches neither letter and so gets written.
        if (u.value(1).toString() == valor) continue;
        data::CachedExec(db, QStringLiteral("UPDATE PRODUTOS SET PROD_APTO_OCUPADO = ? WHERE COD_PRODUTO = ?"),
                         {valor, u.value(0)});
        ++mudou;
    }
    guard.Commit();
    return mudou;
}

} // namespace PesqVendaRules
