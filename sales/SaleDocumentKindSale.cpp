/*
 * Writes sales from typed rows, creates numbered documents and keeps a sale's totals in step with
 * its lines. StoreKindSale sorts the header's columns into totals and plain ones, settles the
 * sale's key, then writes the lines under it. Totals go through SaleDocument::StoreTotals, whether
 * they come from the caller, from a new document or from the stored lines. No transaction is
 * opened here, so a caller that needs these writes to stand or fall together must hold one.
 */
#include "sales/SaleDocumentKindSale.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "sales/CadVendaNumbers.h"
#include "sales/SaleDocumentTotals.h"

#include <QVariant>

namespace SaleDocumentSave {

namespace {

// A column of the header as a kind names it: ASCII letters, digits and '_' only, quoted upper-case.
QString KindColumn(const QString& column)
{
    // A column name cannot be bound as a parameter, so it enters the SQL text itself and is
    // checked first: "nr_parcelas" becomes "NR_PARCELAS" in quotes, while a name with a space or
    // an accent throws.
    if (column.isEmpty())
        throw EDatabaseError(QStringLiteral("coluna inválida na gravação do documento: %1").arg(column));
    for (const QChar ch : column)
        if (!(ch.unicode() < 128 && (ch.isLetterOrNumber() || ch == QLatin1Char('_'))))
            throw EDatabaseError(QStringLiteral("coluna inválida na gravação do documento: %1").arg(column));
    return QLatin1Char('"') + column.toUpper() + QLatin1Char('"');
}

// The remainder counts by itself: a write with no changed total still has work when the remainder
// must follow the net.
bool KindHasTotals(const SaleDocument::TTotalsWrite& w)
{
    return !w.Changes.isEmpty() || !w.Others.isEmpty() || w.RemainderFollows;
}

} // namespace

int StoreKindSale(TDatabase& db, const TKindSale& s)
{
    // The totals named among the header's columns first, then the typed ones.
    SaleDocument::TTotalsWrite totals;
    QStringList names;
    QVariantList params;
    QList<QPair<QString, QVariant>> others;
    // SetNamed takes the columns that are totals. The others are kept twice: as quoted names with
    // parameters for a statement built here, and as plain upper-case pairs in case they travel
    // with the totals.
    for (const auto& [column, value] : s.Header) {
        if (totals.SetNamed(column, value)) continue;
        names << KindColumn(column);
        params << value;
        others.append({column.toUpper(), value});
    }
    // The typed totals are appended after the named ones, and the remainder follows if either
    // source asks for it.
    totals.Changes << s.Totals.Changes;
    totals.Others << s.Totals.Others;
    totals.RemainderFollows = totals.RemainderFollows || s.Totals.RemainderFollows;
    int sale = s.Sale;
    // A stored sale's columns go in the statement of its totals when there are any.
    if (sale > 0 && KindHasTotals(totals)) {
        for (const auto& [column, value] : others) totals.SetColumn(column, value);
        // Emptying the names skips the separate UPDATE below, so the header and totals of a stored
        // sale are written together by StoreTotals. The parameters left in the list are then not
        // used.
        names.clear();
    }
    // A new sale has no key for StoreTotals to write by, so its plain columns are inserted first
    // and the key returned serves the totals and lines.
    if (sale <= 0) {
        QString sql = QStringLiteral("INSERT INTO \"VENDA\" ");
        if (names.isEmpty()) {
            sql += QStringLiteral("DEFAULT VALUES");
        } else {
            sql += QLatin1Char('(') + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                   QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        sale = db.QueryValue(sql + QStringLiteral(" RETURNING \"NOTA_FISCAL\""), params).toInt();
    } else if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names) sets << n + QStringLiteral(" = ?");
        params << sale;
        // No row matched means the stored sale is gone; leaving here keeps the line edits and new
        // lines from being written.
        if (data::CachedExecCount(db,
                                  QStringLiteral("UPDATE \"VENDA\" SET ") + sets.join(QStringLiteral(", ")) +
                                      QStringLiteral(" WHERE \"NOTA_FISCAL\" = ?"),
                                  params) == 0)
            return 0;
    }
    if (KindHasTotals(totals) && !SaleDocument::StoreTotals(db, sale, totals)) return 0;
    for (const SaleLines::TLineEdit& e : s.LineEdits) SaleLines::WriteLineEdit(db, e);
    // Each line is taken by copy so that its sale can be set: whatever Sale the caller left in it
    // is replaced by the key just written.
    for (SaleLines::TNewLine l : s.Lines) {
        l.Sale = sale;
        SaleLines::StoreGivenLine(db, l);
    }
    return sale;
}

void MoveLineDiscount(TDatabase& db, int sale, int item, rtl::Currency amount)
{
    const double a = amount.ToDouble();
    // SQL assignments read the row as it was before the update, so the new discount is spelled out
    // again for VL_VENDIDO. A gross of 100 with a discount of 5 and an amount of 3 gives 8 and 92.
    // The amount is added on every call, and a negative one takes discount back.
    data::CachedExec(
        db,
        QStringLiteral("UPDATE VENDAITEM SET DESCONTO = COALESCE(DESCONTO, 0) + ?, VL_VENDIDO = VL_BRUTO - "
                       "(COALESCE(DESCONTO, 0) + ?) WHERE NOTA_FISCAL = ? AND COD_VENDAITEM = ? AND "
                       "QTDECANCELADA IS NULL"),
        {a, a, sale, item});
}

SaleLines::TLineEdit LineByKey(int sale, int item)
{
    SaleLines::TLineEdit e;
    e.Item = item;
    // Only the two key columns are listed as read; the caller adds what the edit changes.
    e.Read = {{QStringLiteral("NOTA_FISCAL"), sale}, {QStringLiteral("COD_VENDAITEM"), item}};
    return e;
}

int NewNumberedDocument(TDatabase& db, int customer, const QDateTime& now, const QVariant& department, int user,
                        bool quote)
{
    // Both numbers are drawn for either kind, so a pending sale also holds an NR_ORCAMENTO and a
    // quote also holds an NF.
    const qint64 number = CadVendaNumbers::DefinitiveQuoteNumber(db);
    const qint64 nf = CadVendaNumbers::DrawSaleNumber(db);
    const int sale =
        db.QueryValue(
              QStringLiteral(
                  "insert into VENDA (COD_CLIENTE, DT_VENDA, BO_ORCAMENTO, TOT_ITENS, TOTAL_BRUTO, TOTAL_DESCONTO, "
                  "TOTAL_JUROS, PC_DESCONTO, VL_ENTRADA, NR_PARCELAS, PC_JUROS, NR_ORCAMENTO, "
                  "COD_DEPARTAMENTO, NF, FRETE, STATUS_NOTA, ENTRADA_SAIDA, STATUS, TIPO_NOTA, USUARIO_CODIGO, "
                  "NOTA_VL_OUTRAS_DESP, NOTA_VL_IPI, NOTA_TOT_REC_PARCIAL, NOTA_BC_ICMS, NOTA_VL_ICMS, "
                  "NOTA_BC_ICMS_SUBST, NOTA_VL_ICMS_SUBST, NOTA_VL_FRETE, NOTA_VL_SEGURO, DESCONTO_PRODUTOS, "
                  "DESCONTO_SERVICO, PCDESCONTO_SERVICO, FORMA_PAGAMENTO) values (?, ?, ?, 0, 0, 0, 0, 0, 0, 1, "
                  "'0', ?, ?, ?, '1 - POR CONTA DO DESTINATÁRIO/REMETENTE', ?, 'SAÍDA', 'NORMAL', 'NORMAL', ?, "
                  "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?) returning NOTA_FISCAL"),
              {customer, now, quote ? QStringLiteral("S") : QStringLiteral("N"), number, department, nf,
               quote ? QStringLiteral("ORÇAMENTO") : QStringLiteral("VENDA"), user,
               quote ? QVariant() : QVariant(QStringLiteral("NÃO GERAR COBRANÇA"))})
            .toInt();
    // TOTAL_LIQUIDO is not among the inserted columns; it is written here, through the same path
    // as later totals.
    SaleDocument::StoreTotals(db, sale, SaleDocument::TTotalsWrite().Set(SaleDocument::TTotal::TotalLiquido, {}));
    return sale;
}

void StoreLineTotals(TDatabase& db, int sale, bool itemsFromLines)
{
    // The header totals' rule over the lines; the remainder follows the net.
    const SaleDocument::THeaderTotals t = SaleDocument::Rule(SaleDocument::StoredLines(db, sale));
    // The rule reads the lines as stored, so line changes must be written before this is called.
    // Without `itemsFromLines`, TOT_ITENS is not part of the write.
    SaleDocument::TTotalsWrite w;
    w.Set(SaleDocument::TTotal::TotalBruto, t.TotalBruto)
        .Set(SaleDocument::TTotal::DescontoProdutos, t.DescontoProdutos)
        .Set(SaleDocument::TTotal::TotalLiquido, t.TotalLiquido);
    if (itemsFromLines) w.SetItems(t.TotItens.ToDouble());
    SaleDocument::StoreTotals(db, sale, w.RemainderFollowsNet());
}

} // namespace SaleDocumentSave
