#include "core/DadosEstoque.h"

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/LockRetry.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"

#include <QVariant>

namespace DadosEstoque {

namespace {

enum class TTarget { Product, Depot };
enum class TQuantity { Physical, Fiscal };

struct TScriptShape {
    TTarget Target;
    TQuantity Quantity;
};

const char* const kExitDigits = "((substring(vendaitem.cod_cfop from 1 for 1)='5') or "
                                "(substring(vendaitem.cod_cfop from 1 for 1)='6') or "
                                "(substring(vendaitem.cod_cfop from 1 for 1)='7'))";
const char* const kEntryDigits = "((substring(vendaitem.cod_cfop from 1 for 1)='1') or "
                                 "(substring(vendaitem.cod_cfop from 1 for 1)='2') or "
                                 "(substring(vendaitem.cod_cfop from 1 for 1)='3'))";

// The referenced-quantity factor of the product a row stands for.
QString Factor(TTarget target)
{
    return target == TTarget::Product
               ? QStringLiteral("coalesce(prod2.prod_qtreferenciada,1)")
               : QStringLiteral("(select coalesce(produtos.prod_qtreferenciada,1) from produtos where "
                                "produtos.cod_produto=prod2.cod_produto)");
}

// The sum over the rows of the lines (x: a line's quantities with its kit row's).
QString QuantityOf(const TScriptShape& s, bool withFactor)
{
    const QString f = withFactor ? QStringLiteral("*") + Factor(s.Target) : QString();
    if (s.Quantity == TQuantity::Physical)
        return QStringLiteral("(select case when sum(x.qtde_baixar) is null then "
                              "coalesce(sum((x.qtde*coalesce(x.kit_qtde,1))),0)%1 "
                              "else sum(x.qtde_baixar)%1 end from ")
            .arg(f);
    if (withFactor)
        return QStringLiteral("(select coalesce(sum((x.qt_fiscal*coalesce(x.kit_qtde,1)))%1,0) from ").arg(f);
    return QStringLiteral("(select coalesce(sum((x.qt_fiscal*coalesce(x.kit_qtde,1))),0) from ");
}

// One of the four terms: the exits or entries of the document while live or once excluded.
// A line counts for the product it names (with every row of its kit) and for each component of
// its kit; the two are read apart, each by the index of the document's lines of one product, so
// that a product's update reads only its own lines and not the whole document again.
QString Term(const TScriptShape& s, bool exits, bool excluded, bool quotesMoveExits, bool firstTerm,
             QVariantList& params, int doc)
{
    // The depot updates test the CFOP's flag in their first term only.
    const bool cfopFlag = s.Target == TTarget::Product || firstTerm;
    QString where = QStringLiteral(" where ") + QString::fromLatin1(exits ? kExitDigits : kEntryDigits);
    if (cfopFlag)
        where += s.Quantity == TQuantity::Physical ? QStringLiteral(" and cfop.cfop_estoque_sn='S'")
                                                   : QStringLiteral(" and cfop.cfop_estoque_fiscal_sn='S'");
    // A depot line moves the row of its own depot only.
    where += s.Target == TTarget::Product ? QStringLiteral(" and vendaitem.depestoque_codigo is null")
                                          : QStringLiteral(" and vendaitem.depestoque_codigo is not null and "
                                                           "vendaitem.depestoque_codigo=prod2.depestoque_codigo");
    where += QStringLiteral(" and (vendaitem.nota_fiscal=? and ");
    where += excluded ? QStringLiteral("venda.excluido='S'") : QStringLiteral("venda.excluido is null");
    if (!(exits && quotesMoveExits)) where += QStringLiteral(" and venda.bo_orcamento='N'");
    where += QStringLiteral(") and vendaitem.qtdecancelada is null");
    const QString columns =
        QStringLiteral("select vendaitem.qtde_baixar,vendaitem.qtde,vendaitem.qt_fiscal,kit.kit_qtde from ");
    const QString cfop = cfopFlag ? QStringLiteral(" left join cfop on (cfop.cod_cfop=vendaitem.cod_cfop)") : QString();
    // Exits always carry the factor: the undo of an excluded sale gives back what its sale took.
    QString sql = QuantityOf(s, exits) + QLatin1Char('(');
    sql += columns +
           QStringLiteral("vendaitem join venda on venda.nota_fiscal=vendaitem.nota_fiscal "
                          "left join kit on (vendaitem.cod_produto=kit.cod_produto_kit)") +
           cfop + where + QStringLiteral(" and vendaitem.cod_produto=prod2.cod_produto");
    sql += QStringLiteral(" union all ");
    sql += columns +
           QStringLiteral("kit join vendaitem on (vendaitem.cod_produto=kit.cod_produto_kit) "
                          "join venda on venda.nota_fiscal=vendaitem.nota_fiscal") +
           cfop + where +
           QStringLiteral(" and kit.cod_produto=prod2.cod_produto and vendaitem.cod_produto<>prod2.cod_produto");
    sql += QStringLiteral(") x)");
    params << doc << doc;
    return sql;
}

// The products a document moves: its lines' products, a kit's components in place of the kit.
const char* const kProductSet =
    "select distinct case when kit.cod_produto>0 then kit.cod_produto else vendaitem.cod_produto end "
    "from vendaitem left join kit on (vendaitem.cod_produto=kit.cod_produto_kit) "
    "where vendaitem.nota_fiscal=:pNota and coalesce(vendaitem.qtdecancelada,0)=0";

// Each product is updated by its key: one pass over the document's products instead of a test
// of every product against them.
QString ProductSet() { return QStringLiteral(" where prod2.cod_produto=?"); }

TStatement QuantityStatement(const TScriptShape& s, const TStockRequest& r)
{
    TStatement st;
    const QString column =
        s.Quantity == TQuantity::Physical ? QStringLiteral("qt_estoque") : QStringLiteral("QT_ESTOQUE_FISCAL");
    const QString current = s.Quantity == TQuantity::Physical ? QStringLiteral("(prod2.qt_estoque)")
                                                              : QStringLiteral("(coalesce(prod2.QT_ESTOQUE_FISCAL,0))");
    if (s.Target == TTarget::Product) {
        st.Sql = QStringLiteral("update produtos prod2 set prod2.usuario_log=?,prod2.prod_tipolog=?,");
        st.Params << r.UserCode << r.LogText;
    } else {
        st.Sql = QStringLiteral("update cad_depestoqueprod prod2 set ");
    }
    st.Sql += QStringLiteral("prod2.%1=%2").arg(column, current);
    // Live exits, live entries, excluded exits, excluded entries.
    const struct {
        bool Exits, Excluded;
        char Sign;
    } terms[] = {{true, false, '-'}, {false, false, '+'}, {true, true, '+'}, {false, true, '-'}};
    bool first = true;
    for (const auto& t : terms) {
        const char sign = r.Reverse ? (t.Sign == '-' ? '+' : '-') : t.Sign;
        st.Sql += QStringLiteral(" %1 ").arg(QLatin1Char(sign));
        st.Sql += Term(s, t.Exits, t.Excluded, r.QuotesMoveExits, first, st.Params, r.Document);
        first = false;
    }
    st.Sql += ProductSet();
    return st;
}

TStatement CostStatement(const TStockRequest& r)
{
    TStatement st;
    const QString entries =
        QString::fromLatin1(kEntryDigits).replace(QStringLiteral("vendaitem."), QStringLiteral("item2."));
    if (r.LastCost) {
        // A document without lines (a cancelled entry) leaves the cost as it is.
        st.Sql = QStringLiteral("update produtos prod2 set prod2.custo=coalesce((select "
                                "cast((sum((item2.qtde/prod2.qt_und)*coalesce(((item2.vl_vendido+item2.vl_icms_subst+"
                                "item2.vl_ipi+item2.vl_frete+item2.vl_seguro+item2.vl_outras_desp)/(item2.qtde/"
                                "prod2.qt_und)),0)))/"
                                "(sum(item2.qtde/prod2.qt_und)) as numeric(9,4)) as novo_custo from vendaitem item2 "
                                "left join venda on venda.nota_fiscal=item2.nota_fiscal "
                                "left join produtos on item2.cod_produto=produtos.cod_produto "
                                "where %1 and venda.status<>'CANCELADO' and (item2.nota_fiscal=?) and "
                                "not coalesce(item2.qtdecancelada,0) > 0 and "
                                "item2.cod_produto=prod2.cod_produto),prod2.custo)")
                     .arg(entries);
        st.Params << r.Document;
    } else {
        const QString digits = QString::fromLatin1(kEntryDigits);
        st.Sql =
            QStringLiteral("update produtos prod2 set prod2.custo=coalesce((select(cast("
                           "((coalesce(prod2.qt_estoque,0)*coalesce(prod2.custo,0))"
                           "-(coalesce(vendaitem.VL_VENDIDO,0)+coalesce(vendaitem.VL_ICMS_SUBST,0)+coalesce("
                           "vendaitem.VL_IPI,0)+"
                           "coalesce(vendaitem.VL_FRETE,0)+coalesce(vendaitem.VL_SEGURO,0)+coalesce(vendaitem.VL_"
                           "OUTRAS_DESP,0)))"
                           "/case when (coalesce(prod2.qt_estoque,0)-(coalesce(vendaitem.qtde,0))) > 0 "
                           "then (coalesce(prod2.qt_estoque,0)-(coalesce(vendaitem.qtde,0))) else 1 end "
                           "as numeric(9,4))) as novo_custo from vendaitem "
                           "left join venda on venda.nota_fiscal=vendaitem.nota_fiscal "
                           "left join produtos on vendaitem.cod_produto=produtos.cod_produto "
                           "where %1 and venda.status='CANCELADO' and vendaitem.cod_produto=prod2.cod_produto and "
                           "vendaitem.nota_fiscal=?),0)+"
                           "coalesce((select "
                           "cast((sum(((vendaitem.qtde))*coalesce((vendaitem.vl_vendido/(vendaitem.qtde)),0)))/"
                           "(sum(vendaitem.qtde)) as numeric(9,4)) as novo_custo from vendaitem "
                           "left join venda on venda.nota_fiscal=vendaitem.nota_fiscal "
                           "left join produtos on vendaitem.cod_produto=produtos.cod_produto "
                           "where %1 and venda.status<>'CANCELADO' and vendaitem.cod_produto=prod2.cod_produto and "
                           "vendaitem.nota_fiscal=?),0)")
                .arg(digits);
        st.Params << r.Document << r.Document;
    }
    st.Sql += ProductSet();
    return st;
}

QString Flag(bool on) { return on ? QStringLiteral("S") : QString(); }

QVariant TextOrNull(const QString& s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

} // namespace

bool QuotesMoveExits(const QString& lineOfBusiness)
{
    return lineOfBusiness == QStringLiteral("LOJA DE ROUPA") || lineOfBusiness == QStringLiteral("HOTEL");
}

QStringList UpdateKinds(const TStockRequest& r)
{
    const bool onlyFiscal = r.Mode == QStringLiteral("SOMENTE");
    const bool fiscal = r.Mode == QStringLiteral("S") || onlyFiscal;
    QStringList kinds;
    if (!onlyFiscal) kinds << kPhysical;
    if (fiscal) kinds << kFiscal;
    if (!onlyFiscal && r.Direction == QStringLiteral("ENTRADA")) kinds << kCost;
    if (!onlyFiscal) kinds << kDepotPhysical;
    if (fiscal) kinds << kDepotFiscal;
    return kinds;
}

TStatement Statement(const QString& kind, const TStockRequest& r)
{
    if (kind == kPhysical) return QuantityStatement({TTarget::Product, TQuantity::Physical}, r);
    if (kind == kFiscal) return QuantityStatement({TTarget::Product, TQuantity::Fiscal}, r);
    if (kind == kDepotPhysical) return QuantityStatement({TTarget::Depot, TQuantity::Physical}, r);
    if (kind == kDepotFiscal) return QuantityStatement({TTarget::Depot, TQuantity::Fiscal}, r);
    if (kind == kCost) return CostStatement(r);
    throw rtl::Exception(QStringLiteral("Atualização de estoque desconhecida: %1").arg(kind));
}

namespace {

bool ByDepot(const TProductMove& m) { return m.Depot > 0 && !m.Components; }

// The table name is one of two fixed texts; every value is a parameter.
QString MoveTable(const TProductMove& m)
{
    return ByDepot(m) ? QStringLiteral("cad_depestoqueprod") : QStringLiteral("produtos");
}

// The rows a movement changes, for its update and for counting them.
void AddMoveRows(TStatement& st, const TProductMove& m)
{
    const bool depot = ByDepot(m);
    const QString t = MoveTable(m);
    if (m.Components) {
        st.Sql += QStringLiteral(" where produtos.cod_produto in (select kit.cod_produto from kit where "
                                 "kit.cod_produto_kit=?)");
    } else {
        st.Sql += QStringLiteral(" where %1.cod_produto=?").arg(t);
    }
    st.Params << m.Product;
    if (depot) {
        st.Sql += QStringLiteral(" and cad_depestoqueprod.depestoque_codigo=?");
        st.Params << m.Depot;
    }
    if (!m.OnlyKind.isEmpty()) {
        // A kit's components move when the kit is of the kind; the product itself when it is.
        st.Sql += depot || m.Components
                      ? QStringLiteral(" and exists(select 1 from produtos p2 where p2.cod_produto=? and "
                                       "coalesce(p2.prod_tipoitem,'')=?)")
                      : QStringLiteral(" and coalesce(produtos.prod_tipoitem,'')=?");
        if (depot || m.Components) st.Params << m.Product;
        st.Params << m.OnlyKind;
    }
}

} // namespace

TStatement MoveStatement(const TProductMove& m)
{
    TStatement st;
    const QString t = MoveTable(m);
    st.Sql = QStringLiteral("update %1 set %1.qt_estoque=coalesce(%1.qt_estoque,0)+").arg(t);
    if (m.Components) {
        st.Sql += QStringLiteral("(select sum(coalesce(kit.kit_qtde*cast(? as double precision),0)) from kit "
                                 "where kit.cod_produto=produtos.cod_produto and kit.cod_produto_kit=?)");
        st.Params << m.Quantity << m.Product;
    } else {
        st.Sql += QStringLiteral("cast(? as double precision)");
        st.Params << m.Quantity;
    }
    if (m.UserCode != 0) {
        st.Sql += QStringLiteral(",%1.usuario_log=?").arg(t);
        st.Params << m.UserCode;
    }
    if (!m.LogText.isEmpty()) {
        st.Sql += QStringLiteral(",%1.prod_tipolog=?").arg(t);
        st.Params << m.LogText.left(30);
    }
    st.Sql += QStringLiteral(",%1.prod_motivocanc=?").arg(t);
    st.Params << TextOrNull(m.Reason.left(100));
    AddMoveRows(st, m);
    return st;
}

namespace {

// Runs of a counted move that changed nothing while its rows were there; past them the rows are
// taken as busy rather than the move as done.
constexpr int kMoveRuns = 5;

int CountMoveRows(TDatabase& db, const TProductMove& m)
{
    TStatement st;
    st.Sql = QStringLiteral("select count(*) from %1").arg(MoveTable(m));
    AddMoveRows(st, m);
    return data::CachedValue(db, st.Sql, st.Params).toInt();
}

// `count`: the rows changed are asked of the engine, one call more (a round trip on a server).
int Move(TDatabase& db, const TProductMove& m, bool count)
{
    // One statement, kept prepared on the connection (it runs for every line rung up) and part of
    // the caller's transaction when one is open; on its own, a row another station holds makes it
    // run again.
    const TStatement st = MoveStatement(m);
    const QString busy = data::BusyMessage(QStringLiteral("O produto %1").arg(m.Product));
    int changed = 0;
    auto run = [&] {
        if (!count) {
            data::CachedExec(db, st.Sql, st.Params);
            return;
        }
        // While other stations change the row, the engine (read committed) has answered this
        // update with no row changed and no error although the row was there: the move would be
        // lost. Changing nothing, it runs again in the same transaction while its rows are there.
        for (int runs = 1;; ++runs) {
            changed = data::CachedExecCount(db, st.Sql, st.Params);
            if (changed != 0 || CountMoveRows(db, m) == 0) return;
            if (runs == kMoveRuns) throw data::ERowBusy(busy);
        }
    };
    // Inside the caller's transaction the one statement needs no savepoint of its own: a statement
    // that fails leaves nothing, and the caller's retry runs its whole transaction again.
    if (db.InTransaction()) run();
    else data::RunWithLockRetry(db, QStringLiteral("stock move"), busy, run);
    return changed;
}

} // namespace

int MoveProduct(TDatabase& db, const TProductMove& m) { return Move(db, m, true); }

void MoveProductUncounted(TDatabase& db, const TProductMove& m) { Move(db, m, false); }

QList<int> Record(TDatabase& db, const TStockRequest& r)
{
    QList<int> keys;
    TTransactionGuard guard(&db, QStringLiteral("stock journal rows"));
    for (const QString& kind : UpdateKinds(r)) {
        const int key = int(db.GenId(QStringLiteral("GEN_UPDATE_ID")));
        data::CachedExec(
            db,
            QStringLiteral("insert into cad_update "
                           "(update_codigo,update_documento,update_tipo,update_modo,update_direcao,"
                           "update_reverso,update_ultimocusto,update_orcamentos,update_log,update_usuario) "
                           "values (?,?,?,?,?,?,?,?,?,?)"),
            {key, r.Document, kind, TextOrNull(r.Mode), TextOrNull(r.Direction), TextOrNull(Flag(r.Reverse)),
             TextOrNull(Flag(r.LastCost)), TextOrNull(Flag(r.QuotesMoveExits)), TextOrNull(r.LogText), r.UserCode});
        keys << key;
    }
    guard.Commit();
    return keys;
}

namespace {

enum class TOutcome { Applied, Gone };

// Claims and applies one row in one transaction.
TOutcome ApplyOneOnce(TDatabase& db, int key)
{
    TTransactionGuard guard(&db, QStringLiteral("stock journal row"));
    // The delete claims the row: a second station's claim waits on it and then finds it gone.
    // Every statement is kept prepared on the connection: a document's save applies two rows.
    const QVariantList row =
        data::CachedRow(db,
                        QStringLiteral("select update_documento,update_tipo,update_modo,update_direcao,update_reverso,"
                                       "update_ultimocusto,update_orcamentos,update_log,update_usuario from cad_update "
                                       "where update_codigo=? and update_status is null"),
                        {key});
    if (row.isEmpty()) return TOutcome::Gone;
    auto text = [&](int i) { return row.value(i).isNull() ? QString() : row.value(i).toString(); };
    TStockRequest r;
    r.Document = row.value(0).toInt();
    const QString kind = text(1);
    r.Mode = text(2);
    r.Direction = text(3);
    r.Reverse = text(4) == QLatin1String("S");
    r.LastCost = text(5) == QLatin1String("S");
    r.QuotesMoveExits = text(6) == QLatin1String("S");
    r.LogText = text(7);
    r.UserCode = row.value(8).toInt();
    if (data::CachedExecCount(
            db, QStringLiteral("delete from cad_update where update_codigo=? and update_status is null"), {key}) == 0)
        return TOutcome::Gone;
    const TStatement st = Statement(kind, r);
    QString set = QString::fromLatin1(kProductSet);
    set.replace(QStringLiteral(":pNota"), QStringLiteral("?"));
    for (const QVariantList& product : data::CachedRows(db, set, {r.Document})) {
        if (product.value(0).isNull()) continue;
        QVariantList params = st.Params;
        params << product.value(0).toInt();
        data::CachedExec(db, st.Sql, params);
    }
    guard.Commit();
    return TOutcome::Applied;
}

// The same, run again whole while the products' rows are held by another station.
TOutcome ApplyOne(TDatabase& db, int key)
{
    TOutcome out = TOutcome::Gone;
    data::RunWithLockRetry(db, QStringLiteral("stock journal row"),
                           data::BusyMessage(QStringLiteral("O lançamento de estoque %1").arg(key)),
                           [&] { out = ApplyOneOnce(db, key); });
    return out;
}

} // namespace

void Apply(TDatabase& db, const QList<int>& keys)
{
    for (int key : keys) ApplyOne(db, key);
}

TReplayResult Replay(TDatabase& db)
{
    TReplayResult out;
    QList<int> keys;
    for (const QVariantList& row : data::CachedRows(
             db,
             QStringLiteral("select update_codigo from cad_update where update_status is null order by update_codigo")))
        keys << row.value(0).toInt();
    for (int key : keys) {
        QString error;
        try {
            switch (ApplyOne(db, key)) {
            case TOutcome::Applied: ++out.Applied; break;
            case TOutcome::Gone: break;
            }
            continue;
        } catch (const data::ERowBusy&) {
            ++out.Pending;
            continue;
        } catch (const EFirebirdError& e) {
            if (e.IsUpdateConflict()) {
                ++out.Pending;
                continue;
            }
            error = QString::fromUtf8(e.what());
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // A claim that lost the race to another station fails in its own way: the row is gone.
        if (!db.QueryValue(QStringLiteral("select 1 from cad_update where update_codigo=? and update_status is null"),
                           {key})
                 .isValid())
            continue;
        try {
            db.ExecSQL(QStringLiteral("update cad_update set update_erro=?,update_status='ERRO' "
                                      "where update_codigo=? and update_status is null"),
                       {error, key});
        } catch (const std::exception&) {
            // The failure still reaches the caller; the row is tried again by the next call.
        }
        out.Failed << key;
        out.Errors << error;
    }
    return out;
}

} // namespace DadosEstoque
