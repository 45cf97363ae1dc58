/*
 * Writes the fiscal outcome of a sale straight into VENDA, VENDAITEM and the transport tables,
 * with values bound by position. The functions keep nothing in memory between calls; what links
 * them is the sale's row. Drawing a number clears the transmitted flag, authorising sets it, and
 * giving up reads back which numbers are left before it decides the sale's status.
 */
#include "sales/SaleDocumentFiscal.h"

#include "platform/data/DBTables.h"

namespace SaleDocumentFiscal {

// Any Slot other than 1 writes the second set of columns. The statement and its values grow side
// by side, so a column added to one needs its value at the same place in the other.
void StoreDrawnSlot(TDatabase& db, int sale, const TDrawnSlot& s)
{
    QString sql = s.Slot == 1
                      ? QStringLiteral("UPDATE VENDA SET NF_EMISSOR = ?, NOTA_SERIE = ?, CHAVE = ?, "
                                       "NOTA_CHAVE_NFE = ?, MODELO = ?")
                      : QStringLiteral("UPDATE VENDA SET NF_EMISSOR2 = ?, NOTA_SERIE2 = ?, CHAVE2 = ?, MODELO2 = ?");
    QVariantList p = {QString::number(s.Number), QString::number(s.Series), s.Key};
    // The first slot keeps the key in both CHAVE and NOTA_CHAVE_NFE, so it binds seven values in
    // all against six for the second.
    if (s.Slot == 1) p << s.Key;
    p << QString::number(s.Model);
    // The flag is a literal, so it shifts no bound value. Without contingency the column is left
    // as it stands, not cleared.
    if (s.Contingency)
        sql += s.Model == 65 ? QStringLiteral(", NFCE_CONTINGENCIA = 'S'") : QStringLiteral(", NFE_CONTINGENCIA = 'S'");
    sql += QStringLiteral(", NFE_TRANSMITIDA = NULL, STATUS_NOTA = ? WHERE NOTA_FISCAL = ?");
    p << s.Status << sale;
    db.ExecSQL(sql, p);
}

void StoreNature(TDatabase& db, int sale, const QString& nature)
{
    db.ExecSQL(QStringLiteral("UPDATE VENDA SET CFOP_NATUREZA_CFOP = ? WHERE NOTA_FISCAL = ?"), {nature, sale});
}

// The line is matched by sale and item together; the currency amounts are bound as doubles.
void StoreDeclaredLine(TDatabase& db, int sale, const TDeclaredLine& l)
{
    db.ExecSQL(
        QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_QT_TRANSMITIDA = ?, QT_FISCAL = ?, "
                       "VENDAITEM_BRUTO_TRANSMITIDO = ?, VENDAITEM_DESC_TRANSMITIDO = ? "
                       "WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ?"),
        {l.Quantity.ToDouble(), l.FiscalQuantity.ToDouble(), l.Gross.ToDouble(), l.Discount.ToDouble(), sale, l.Item});
}

void MarkAuthorised(TDatabase& db, int sale, const QDate& day, const QDateTime& moment)
{
    db.ExecSQL(QStringLiteral("UPDATE VENDA SET NFE_TRANSMITIDA = 'S', STATUS_NOTA = ?, DT_TRANSMISSAO = ?, "
                              "DTHR_TRANSMISSAO = ? WHERE NOTA_FISCAL = ?"),
               {QStringLiteral("EMITIDA"), day, moment, sale});
}

// Only the first slot is written, and its series and key columns stay as they were.
void StoreTypedNumber(TDatabase& db, int sale, int model, int number, const QDateTime& entry)
{
    db.ExecSQL(QStringLiteral("UPDATE VENDA SET NOTA_DT_ENTRADA = ?, STATUS_NOTA = 'EMITIDA', MODELO = ?, "
                              "NF_EMISSOR = ?, NFE_TRANSMITIDA = 'S' WHERE NOTA_FISCAL = ?"),
               {entry, model, number, sale});
}

// STATUS changes here, while STATUS_NOTA and the slots' numbers are left alone.
void MarkCancelled(TDatabase& db, int sale, TCancelledLines lines)
{
    db.ExecSQL(QStringLiteral("UPDATE VENDA SET STATUS = ? WHERE NOTA_FISCAL = ?"),
               {QStringLiteral("CANCELADO"), sale});
    if (lines == TCancelledLines::Cancelled)
        db.ExecSQL(QStringLiteral("UPDATE VENDAITEM SET CANCELADO = 'S' WHERE NOTA_FISCAL = ?"), {sale});
}

void GiveUpDocument(TDatabase& db, int sale, const TGivenUp& g)
{
    // The slot is found by its model, so both statements run and the one that doesn't match
    // changes nothing. With 55 in the first slot and 65 in the second, giving up 65 clears
    // NF_EMISSOR2 alone.
    if (g.Model != 0) {
        db.ExecSQL(QStringLiteral("UPDATE VENDA SET NF_EMISSOR = NULL WHERE MODELO = ? AND NOTA_FISCAL = ?"),
                   {g.Model, sale});
        db.ExecSQL(QStringLiteral("UPDATE VENDA SET NF_EMISSOR2 = NULL WHERE MODELO2 = ? AND NOTA_FISCAL = ?"),
                   {g.Model, sale});
    }
    if (g.DeclaredLineValues)
        db.ExecSQL(
            QStringLiteral("UPDATE VENDAITEM SET VENDAITEM_BRUTO_TRANSMITIDO = 0, VENDAITEM_DESC_TRANSMITIDO = 0 "
                           "WHERE NOTA_FISCAL = ?"),
            {sale});
    const QVariant left = db.QueryValue(
        QStringLiteral("SELECT IIF(NF_EMISSOR IS NULL AND NF_EMISSOR2 IS NULL, 0, 1) FROM VENDA WHERE NOTA_FISCAL = ?"),
        {sale});
    // One remaining number ends the work here, with key and status untouched; so does an invalid
    // result. Model 0 clears no number but still comes through this test.
    if (!left.isValid() || left.toInt() != 0) return;
    const QString quote =
        db.QueryValue(QStringLiteral("SELECT COALESCE(BO_ORCAMENTO, '') FROM VENDA WHERE NOTA_FISCAL = ?"), {sale})
            .toString();
    const QString status =
        db.QueryValue(QStringLiteral("SELECT COALESCE(STATUS_NOTA, '') FROM VENDA WHERE NOTA_FISCAL = ?"), {sale})
            .toString();
    // Both values are read before the update below overwrites STATUS_NOTA. Nulls were read as
    // empty text, so a sale with neither column filled goes to "VENDA", while one at "PDV" goes to
    // "ORÇAMENTO".
    const bool aSale =
        quote != QLatin1String("S") && status != QLatin1String("PDV") && status != QLatin1String("EMITIDA");
    db.ExecSQL(
        QStringLiteral("UPDATE VENDA SET NF_EMISSOR = NULL, NOTA_CHAVE_NFE = NULL, CHAVE = NULL, STATUS_NOTA = ? "
                       "WHERE NOTA_FISCAL = ?"),
        {aSale ? QStringLiteral("VENDA") : QStringLiteral("ORÇAMENTO"), sale});
}

void PrefixRemark(TDatabase& db, int sale, const QString& remark)
{
    // In SQL, joining text to a null gives null, so without COALESCE a sale with no remarks would
    // lose the new one too. Each call puts its remark in front again.
    db.ExecSQL(QStringLiteral("UPDATE VENDA SET NOTA_OBS_NFE = 'S', OBSERVACAO = ? || ' ' || COALESCE(OBSERVACAO, '') "
                              "WHERE NOTA_FISCAL = ?"),
               {remark, sale});
}

void AddReferencedKey(TDatabase& db, int sale, const QString& key)
{
    // Each call inserts a row, with no look for the same key already there.
    db.ExecSQL(QStringLiteral("insert into cad_nfref (nota_fiscal,chave) values (?,?)"), {sale, key});
}

void StoreTransportStatus(TDatabase& db, int sale, TTransportDocument doc, const QString& status)
{
    db.ExecSQL(doc == TTransportDocument::Cte
                   ? QStringLiteral("UPDATE CAD_CTE SET CTE_STATUS = ? WHERE NOTA_FISCAL = ?")
                   : QStringLiteral("UPDATE CAD_MDFE SET MDFE_STATUS = ? WHERE NOTA_FISCAL = ?"),
               {status, sale});
}

void StoreTransportNumber(TDatabase& db, int sale, TTransportDocument doc, int number, int series, int company)
{
    if (doc == TTransportDocument::Cte) {
        db.ExecSQL(QStringLiteral("update venda set cte_nf=?, cte_serie=? where nota_fiscal=?"),
                   {number, series, sale});
        // Number, series and company must all match for another row to be released, and the last
        // condition spares this sale's own row. Taking number 120, series 1 for company 2 empties
        // another sale's row with those three values, but not company 3's 120.
        db.ExecSQL(QStringLiteral("update cad_cte set cte_numero=null, cte_serie=null, cod_empresa=null where "
                                  "cte_numero=? and cte_serie=? and cod_empresa=? and not (nota_fiscal=?)"),
                   {number, series, company, sale});
        // This updates an existing row and never creates one, so the sale's CAD_CTE row has to be
        // there first.
        db.ExecSQL(QStringLiteral("update cad_cte set cte_status='PENDENTE', cte_numero=?, cte_serie=?, cod_empresa=? "
                                  "where nota_fiscal=?"),
                   {number, series, company, sale});
    } else {
        db.ExecSQL(QStringLiteral("update venda set mdfe_nf=?, mdfe_serie=? where nota_fiscal=?"),
                   {number, series, sale});
        // The same steps as for the CT-e, on the MDF-e's own columns and table: free the number
        // elsewhere, then take it.
        db.ExecSQL(QStringLiteral("update cad_mdfe set mdfe_numero=null, mdfe_serie=null, cod_empresa=null where "
                                  "mdfe_numero=? and mdfe_serie=? and cod_empresa=? and not (nota_fiscal=?)"),
                   {number, series, company, sale});
        db.ExecSQL(QStringLiteral("update cad_mdfe set mdfe_status='PENDENTE', mdfe_numero=?, mdfe_serie=?, "
                                  "cod_empresa=? where nota_fiscal=?"),
                   {number, series, company, sale});
    }
}

} // namespace SaleDocumentFiscal
