/*
 * Finds, opens and updates the sale that a table holds in VENDA. A table's sale is looked up by
 * table number and by the registers configured for the station; when the lookup gives 0, no sale
 * matched, and a new row can be inserted under a number the caller supplies. Later writes address
 * the row by that NOTA_FISCAL. The functions share no state and start no transaction themselves,
 * so the caller's transaction decides what commits together.
 */
#include "sales/SaleDocumentTable.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentTotals.h"

namespace SaleDocumentTable {

namespace {

// A register as configured: its number, or null when the text holds none.
QVariant Register(const QString& text)
{
    // toInt reports failure through ok, so "abc" or blank text gives a typed null instead of
    // register 0, while " 12 " gives 12.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant(QMetaType(QMetaType::Int));
}

const QString kOpenSale = QStringLiteral(
    "select first 1 NOTA_FISCAL from VENDA where BO_ORCAMENTO='' and EXCLUIDO is null and MESA_DESOCUPADA is null "
    "and NOTA_MESA=?");

} // namespace

// Returns the NOTA_FISCAL of the table's open sale, or 0 when there is none. The first register
// setting that is filled in decides the filter: Shared, then Bills, then no register filter at
// all. If several sales match, the highest TOTAL_LIQUIDO wins.
int OpenTableSale(TDatabase& db, int table, const TRegisters& r)
{
    if (table <= 0) return 0;
    const QVariant own = Register(r.Own);
    QVariant found;
    if (!r.Shared.trimmed().isEmpty()) {
        const QVariant shared = Register(r.Shared);
        // Either register may stand in either column: with Own "3" and Shared "7", a sale with
        // ECF_CODIGO 5 and ECF_CODIGO2 7 is found. A null register matches nothing in an SQL "in"
        // list, so the other one still filters.
        found = data::CachedValue(db,
                                  kOpenSale + QStringLiteral(" and (ECF_CODIGO in (?, ?) or ECF_CODIGO2 in (?, ?)) "
                                                             "order by TOTAL_LIQUIDO desc"),
                                  {table, own, shared, own, shared});
    } else if (!r.Bills.trimmed().isEmpty()) {
        // Only ECF_CODIGO is compared here; ECF_CODIGO2 plays no part.
        found =
            data::CachedValue(db, kOpenSale + QStringLiteral(" and ECF_CODIGO in (?, ?) order by TOTAL_LIQUIDO desc"),
                              {table, own, Register(r.Bills)});
    } else {
        found = data::CachedValue(db, kOpenSale + QStringLiteral(" order by TOTAL_LIQUIDO desc"), {table});
    }
    return found.isValid() ? found.toInt() : 0;
}

void OpenNewTableSale(TDatabase& db, const TNewTableSale& s)
{
    // ECF_CODIGO2 stays null without a shared register.
    const QVariant shared =
        s.Registers.Shared.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : Register(s.Registers.Shared);
    // The values bind by position, so their order must follow the question marks, not the column
    // list, which mixes in literals.
    data::CachedExec(
        db,
        QStringLiteral(
            "insert into VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, BO_ORCAMENTO, TOT_ITENS, TOTAL_BRUTO, "
            "NOTA_TOT_RESTANTE, TOTAL_SERVICO, TOTAL_DESCONTO, TOTAL_JUROS, PC_DESCONTO, PC_JUROS, DESCONTO_PRODUTOS, "
            "COD_DEPARTAMENTO, FRETE, COD_CFOP, STATUS_NOTA, ENTRADA_SAIDA, STATUS, TIPO_NOTA, NOTA_BC_ICMS, "
            "NOTA_VL_ICMS, NOTA_BC_ICMS_SUBST, NOTA_VL_ICMS_SUBST, NOTA_VL_FRETE, NOTA_VL_SEGURO, NOTA_VL_OUTRAS_DESP, "
            "NOTA_VL_IPI, ECF_CODIGO, ECF_CODIGO2, PLACA, NOTA_DT_ENTRADA, NR_ORCAMENTO, USUARIO_CODIGO, NOTA_MESA, "
            "NOTA_MESACOMANDA, NOTA_IDENTIFICACAO, VENDA_ENTREGAR, VENDA_ENTREGAR_TELEFONE, VENDA_ENTREGAR_LOCAL, "
            "VENDA_ENTREGAR_OBS) values (?, 0, ?, '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
            "'1 - POR CONTA DO DESTINATÁRIO/REMETENTE', ?, 'ORÇAMENTO PDV', 'SAÍDA', 'NORMAL', 'NORMAL', 0, 0, 0, 0, "
            "0, 0, 0, 0, ?, ?, null, null, null, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {s.NotaFiscal, s.Now, s.Cfop.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s.Cfop),
         Register(s.Registers.Own), shared, s.Usuario, s.Mesa, s.MesaComanda, s.Identificacao, s.Entregar, s.Telefone,
         s.Local, s.ObsEntrega});
    // TOTAL_LIQUIDO is absent from the insert and goes through the sale's one write of its totals,
    // once the row exists.
    SaleDocument::StoreTotals(db, s.NotaFiscal,
                              SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::TotalLiquido, {}));
    // The sale is read back in the same transaction: a trigger that renumbered or dropped it fails here.
    if (!data::CachedValue(db, QStringLiteral("select 1 from VENDA where NOTA_FISCAL=?"), {s.NotaFiscal}).isValid())
        throw EDatabaseError(QStringLiteral("A venda %1 não foi gravada.").arg(s.NotaFiscal));
}

// All four columns are overwritten together, so the caller must fill in the unchanged ones too.
void StoreTableColumns(TDatabase& db, int sale, const TTableColumns& c)
{
    data::CachedExec(db,
                     QStringLiteral("update VENDA set NOTA_MESACOMANDA=?, VENDA_ENTREGAR_TELEFONE=?, "
                                    "VENDA_ENTREGAR_LOCAL=?, VENDA_ENTREGAR_OBS=? where NOTA_FISCAL=?"),
                     {c.MesaComanda, c.Telefone, c.Local, c.ObsEntrega, sale});
}

TTableTotals StoreTableTotals(TDatabase& db, int sale, const QVariant& identificacao)
{
    // The identification travels with the totals write, and the returned figures come from its
    // result, without another query here.
    const SaleDocument::THeaderTotals t = SaleDocument::StoreBillTotals(
        db, sale, SaleDocument::TTotalsWrite().SetColumn(QStringLiteral("NOTA_IDENTIFICACAO"), identificacao));
    return {t.TotalBruto, t.TotalLiquido, t.DescontoProdutos, t.TotRestante};
}

} // namespace SaleDocumentTable
