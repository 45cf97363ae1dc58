#include "pos/cadTransfereMesaGrava.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SaleDocumentTotals.h"
#include "sales/SaleLines.h"

#include <iterator>

namespace cadTransfereMesaGrava {

namespace TR = cadTransfereMesaRules;

namespace {

// The delivery and identification columns the save copies between the two sales.
const char* const kDeliveryColumns[] = {"VENDA_ENTREGAR",         "NOTA_IDENTIFICACAO", "VENDA_ENTREGAR_TELEFONE",
                                        "VENDA_ENTREGAR_LOCAL",   "BAIRRO_NOME",        "BAIRRO_CODIGO",
                                        "NOTA_FORMAPGTO_ENTREGA", "NOTA_TROCOPARA",     "VENDA_ENTREGAR_PARA",
                                        "VENDA_ENTREGAR_OBS"};

// The destination's sale for the table, with its own key and number, inside the caller's
// transaction; its NOTA_FISCAL.
int NewSale(TDatabase& db, const QList<std::pair<QString, QVariant>>& header, int table)
{
    int key = db.QueryValue(QStringLiteral(
                                "SELECT FIRST 1 cast(GEN_ID(GEN_VENDA_ID,1) as integer) AS NOVOID FROM RDB$DATABASE"))
                  .toInt();
    if (key == 0) key = 1;
    const int nf =
        db.QueryValue(
              QStringLiteral("select FIRST 1 CAST(gen_id(GEN_NF_ID,1) AS INTEGER) AS SEQUENCIA from RDB$DATABASE"))
            .toInt();
    QList<QPair<QString, QVariant>> row = {
        {QStringLiteral("NOTA_FISCAL"), key}, {QStringLiteral("NF"), nf}, {QStringLiteral("NOTA_MESA"), table}};
    for (const auto& [column, value] : header)
        if (column != QLatin1String("NOTA_FISCAL") && column != QLatin1String("NF") &&
            column != QLatin1String("NOTA_MESA"))
            row.append({column, value});
    SaleDocumentSave::StoreHeader(db, {SaleDocumentSave::HeaderEditFrom(true, {}, row)});
    return key;
}

} // namespace

int Save(TDatabase& db, const TTransfer& t)
{
    TDatabase* Banco = &db;
    TTransactionGuard guard(Banco, QStringLiteral("Transferência de mesa"));
    int destination = t.DestinationSale;
    if (destination == -1) {
        if (!t.NewSaleHeader) throw rtl::Exception(QStringLiteral("Não foi possível criar a venda de destino."));
        destination = NewSale(db, *t.NewSaleHeader, t.Table);
    }
    const int o = t.OriginSale, d = destination;
    const QList<TR::TLineWrite> writes =
        TR::PlanLines(t.OriginRows, t.DestinationRows, o, d, [Banco](int sale, int item) {
            TQuery q(Banco);
            q.SQL.SetText(
                QStringLiteral("SELECT QTDE,VL_BRUTO,DESCONTO,QTDE_BAIXAR FROM VENDAITEM WHERE NOTA_FISCAL=:pNota AND "
                               "COD_VENDAITEM=:pItem"));
            q.ParamByName(QStringLiteral("pNota")).SetAsInteger(sale);
            q.ParamByName(QStringLiteral("pItem")).SetAsInteger(item);
            q.Open();
            TR::TDbLine line;
            if (q.IsEmpty()) return line;
            line.Qtde = q.FieldByName(QStringLiteral("QTDE"))->AsFloat();
            line.VlBruto = q.FieldByName(QStringLiteral("VL_BRUTO"))->AsCurrency();
            line.Desconto = q.FieldByName(QStringLiteral("DESCONTO"))->AsCurrency();
            TField* baixar = q.FieldByName(QStringLiteral("QTDE_BAIXAR"));
            line.QtdeBaixar = baixar->IsNull() ? line.Qtde : baixar->AsFloat();
            return line;
        });

    // The copies read their source lines before any of those lines is changed or moved.
    for (const TR::TLineWrite& w : writes) {
        if (w.Kind != TR::TLineWrite::Copy) continue;
        SaleLines::TLineCopy copy;
        copy.FromSale = w.FromSale;
        copy.Item = w.Item;
        copy.ToSale = w.ToSale;
        copy.Qtde = w.Qtde;
        copy.VlUnit = w.VlUnit;
        copy.VlVendido = w.VlVendido;
        if (w.Proportional) {
            copy.QtdeBaixar = w.QtdeBaixar;
            copy.VlBruto = w.VlBruto;
            copy.Desconto = w.Desconto;
        }
        SaleLines::CopyLine(*Banco, copy);
    }
    for (const TR::TLineWrite& w : writes) {
        switch (w.Kind) {
        case TR::TLineWrite::Copy: break;
        case TR::TLineWrite::Move:
            Banco->ExecSQL(QStringLiteral("UPDATE VENDAITEM SET VENDAITEM.NOTA_FISCAL=? WHERE VENDAITEM.NOTA_FISCAL=? "
                                          "AND VENDAITEM.COD_VENDAITEM=?"),
                           {w.ToSale, w.FromSale, w.Item});
            break;
        case TR::TLineWrite::Reduce:
        case TR::TLineWrite::MoveReduce: {
            QString sql =
                QStringLiteral("UPDATE VENDAITEM SET VENDAITEM.NOTA_FISCAL=?,VENDAITEM.QTDE=?,VENDAITEM.VL_VENDIDO=?");
            QVariantList params{w.ToSale, w.Qtde, w.VlVendido.ToDouble()};
            if (w.Proportional) {
                sql += QStringLiteral(",VENDAITEM.VL_BRUTO=?,VENDAITEM.DESCONTO=?,VENDAITEM.QTDE_BAIXAR=?");
                params << w.VlBruto.ToDouble() << w.Desconto.ToDouble() << w.QtdeBaixar;
            }
            params << w.FromSale << w.Item;
            Banco->ExecSQL(sql + QStringLiteral(" WHERE VENDAITEM.NOTA_FISCAL=? AND VENDAITEM.COD_VENDAITEM=?"),
                           params);
            break;
        }
        }
    }
    // Both sales re-totalled from their lines, the destination first.
    for (int sale : {d, o}) {
        const QString sum = QStringLiteral("(select coalesce(sum(coalesce(vendaitem.%1,0)),0) from vendaitem where "
                                           "vendaitem.nota_fiscal=? and coalesce(vendaitem.qtdecancelada,0)=0)");
        Banco->ExecSQL(QStringLiteral("update venda set venda.TOTAL_DESCONTO=") + sum.arg(QLatin1String("desconto")) +
                           QStringLiteral(",venda.DESCONTO_PRODUTOS=") + sum.arg(QLatin1String("desconto")) +
                           QStringLiteral(",venda.total_liquido=") + sum.arg(QLatin1String("vl_vendido")) +
                           QStringLiteral(",venda.total_bruto=") + sum.arg(QLatin1String("vl_bruto")) +
                           QStringLiteral(" where venda.nota_fiscal=?"),
                       {sale, sale, sale, sale, sale});
    }
    // The delivery data are copied once from the sale that keeps them.
    if (t.Mode != TR::TDeliveryMode::None) {
        const int source = t.Mode == TR::TDeliveryMode::KeepOrigin ? o : d;
        const int target = t.Mode == TR::TDeliveryMode::KeepOrigin ? d : o;
        QStringList sets;
        for (const char* c : kDeliveryColumns)
            sets << QStringLiteral("%1=(select v2.%1 from venda v2 where v2.nota_fiscal=?)").arg(QLatin1String(c));
        QVariantList params;
        for (int i = 0; i < int(std::size(kDeliveryColumns)); ++i) params << source;
        params << target;
        Banco->ExecSQL(QStringLiteral("UPDATE VENDA SET ") + sets.join(QLatin1Char(',')) +
                           QStringLiteral(" where venda.nota_fiscal=?"),
                       params);
    }
    // An emptied side hands its payments to the other sale.
    auto repoint = [Banco](int from, int to, rtl::Currency paid) {
        MoneyRows::TColumns sale;
        sale.Set("NOTA_FISCAL", to);
        for (MoneyRows::TTable table :
             {MoneyRows::TTable::Receber, MoneyRows::TTable::Caixa, MoneyRows::TTable::CaixaBanco})
            MoneyRows::Change(*Banco, {table, MoneyRows::TLink::Sale, from}, sale);
        SaleDocument::StoreTotals(
            *Banco, to,
            SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::NotaTotRecParcial, paid).RemainderFollowsNet());
    };
    if (t.OriginEmpty) {
        repoint(o, d, t.DestinationPaid);
        Banco->ExecSQL(QStringLiteral("UPDATE VENDA SET VENDA.NOTA_IDENTIFICACAO=NULL WHERE VENDA.NOTA_FISCAL=?"), {o});
    }
    if (t.DestinationEmpty) repoint(d, o, t.OriginPaid);
    guard.Commit();
    return d;
}

void Merge(TDatabase& db, int current, int merged)
{
    TTransactionGuard guard(&db, QStringLiteral("PDV: unificação de contas"));
    db.ExecSQL(QStringLiteral("update VENDAITEM set NOTA_FISCAL=? where NOTA_FISCAL=?"), {current, merged});
    MoneyRows::TColumns sale;
    sale.Set("NOTA_FISCAL", current);
    for (MoneyRows::TTable table :
         {MoneyRows::TTable::Receber, MoneyRows::TTable::Caixa, MoneyRows::TTable::CaixaBanco})
        MoneyRows::Change(db, {table, MoneyRows::TLink::Sale, merged}, sale);
    const QVariantList sums = data::CachedRow(
        db,
        QStringLiteral(
            "select sum(VL_VENDIDO), sum(DESCONTO) from VENDAITEM where NOTA_FISCAL=? and QTDECANCELADA is null"),
        {current});
    auto partial = [&db](int s) {
        return rtl::Currency(
            db.QueryValue(QStringLiteral("select coalesce(NOTA_TOT_REC_PARCIAL,0) from VENDA where NOTA_FISCAL=?"), {s})
                .toDouble());
    };
    const cadVendaMercadoRules::TMergeTotals t =
        cadVendaMercadoRules::MergedTotals(rtl::Currency(sums.value(0).toDouble()),
                                           rtl::Currency(sums.value(1).toDouble()), partial(current), partial(merged));
    using SaleDocument::TTotal;
    SaleDocument::StoreTotals(db, current,
                              SaleDocument::TTotalsWrite()
                                  .Set(TTotal::TotalBruto, t.TotalBruto)
                                  .Set(TTotal::TotalLiquido, t.TotalLiquido)
                                  .Set(TTotal::NotaTotRecParcial, t.RecParcial)
                                  .Set(TTotal::NotaTotRestante, t.Restante));
    db.ExecSQL(QStringLiteral("update VENDA set EXCLUIDO='S' where NOTA_FISCAL=?"), {merged});
    guard.Commit();
}

} // namespace cadTransfereMesaGrava
