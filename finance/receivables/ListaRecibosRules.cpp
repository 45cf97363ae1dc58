/*
 * Lists instalments by receipt number and turns the listed rows into workbooks. List builds its
 * SQL from the bounds that are set and returns TLinha rows; Export and Missing work on those rows
 * alone and do not query again, so they cover what the listing's filter let through. Titulos and
 * Celulas share one column order, on which Export relies. Receipt numbers stay optional
 * throughout, so a missing number is an empty cell and never a 0.
 */
#include "finance/receivables/ListaRecibosRules.h"

#include "finance/receivables/ReciboRules.h"
#include "platform/data/DBTables.h"

namespace ListaRecibosRules {

namespace {

// Accepts a null pointer as well as a NULL column; both mean that there is no number.
std::optional<int> OptionalInt(TField* f)
{
    if (!f || f->IsNull()) return std::nullopt;
    return f->AsInteger();
}

QString Text(const std::optional<int>& n) { return n ? QString::number(*n) : QString(); }

} // namespace

QStringList Titulos()
{
    // The order must match Celulas: Export pairs titles and texts by index alone.
    return {QStringLiteral("Nº Recibo"), QStringLiteral("Nº Fiscal"),  QStringLiteral("Cliente"),
            QStringLiteral("Doc"),       QStringLiteral("Vencimento"), QStringLiteral("Valor")};
}

QStringList Celulas(const TLinha& l)
{
    // A due date of 0, which List sets for a NULL column, becomes an empty cell. The amount has
    // two decimals and no thousands separator.
    return {Text(l.Recibo),
            Text(l.Fiscal),
            l.Cliente,
            l.Doc,
            l.Vencimento != 0 ? rtl::DateToStr(l.Vencimento) : QString(),
            rtl::FormatCurr(QStringLiteral("########0.00"), l.Valor)};
}

QList<TLinha> List(TDatabase& db, const TFiltro& f)
{
    QString sql = QStringLiteral(
        "SELECT r.RECIBO, r.RECIBO_FISCAL, r.COD_CLIENTE, c.NOME_RAZAO, vi.VENDAITEM_OS, r.NF, r.DT_VENCIMENTO, "
        "r.VL_PARCELA FROM RECEBER r LEFT JOIN CLIENTES c ON c.COD_CLIENTE = r.COD_CLIENTE "
        "LEFT JOIN VENDA v ON v.NOTA_FISCAL = r.NOTA_FISCAL "
        "LEFT JOIN VENDAITEM vi ON vi.NOTA_FISCAL = r.NOTA_FISCAL AND vi.COD_VENDAITEM = r.COD_VENDAITEM "
        "WHERE (v.EXCLUIDO IS NULL OR v.EXCLUIDO = '')");
    // A bound adds its condition only when set. A comparison with NULL is not true in SQL, so a
    // fiscal bound also drops rows without a fiscal number, and a normal bound those without a
    // normal one.
    if (f.FiscalDe) sql += QStringLiteral(" AND r.RECIBO_FISCAL >= :fDe");
    if (f.FiscalAte) sql += QStringLiteral(" AND r.RECIBO_FISCAL <= :fAte");
    if (f.NormalDe) sql += QStringLiteral(" AND r.RECIBO >= :nDe");
    if (f.NormalAte) sql += QStringLiteral(" AND r.RECIBO <= :nAte");
    // Only the fiscal lower bound switches the order; with just the upper one the rows stay in
    // normal order.
    sql += f.FiscalDe ? QStringLiteral(" ORDER BY r.RECIBO_FISCAL, r.RECIBO")
                      : QStringLiteral(" ORDER BY r.RECIBO, r.RECIBO_FISCAL");
    TQuery q(&db);
    q.SQL.SetText(sql);
    // These tests must mirror the ones that built the text, so that each parameter set here exists
    // in the SQL and none is left without a value.
    if (f.FiscalDe) q.ParamByName(QStringLiteral("fDe")).SetAsInteger(*f.FiscalDe);
    if (f.FiscalAte) q.ParamByName(QStringLiteral("fAte")).SetAsInteger(*f.FiscalAte);
    if (f.NormalDe) q.ParamByName(QStringLiteral("nDe")).SetAsInteger(*f.NormalDe);
    if (f.NormalAte) q.ParamByName(QStringLiteral("nAte")).SetAsInteger(*f.NormalAte);
    q.Open();
    QList<TLinha> out;
    for (; !q.Eof(); q.Next()) {
        TLinha l;
        l.Recibo = OptionalInt(q.FieldByName(QStringLiteral("RECIBO")));
        l.Fiscal = OptionalInt(q.FieldByName(QStringLiteral("RECIBO_FISCAL")));
        l.Cliente = (q.FieldByName(QStringLiteral("COD_CLIENTE"))->AsString() + QStringLiteral(" - ") +
                     q.FieldByName(QStringLiteral("NOME_RAZAO"))->AsString())
                        .left(74);
        TField* os = q.FieldByName(QStringLiteral("VENDAITEM_OS"));
        // An order number of 0 counts as none: a sale line with order 0 shows the instalment's NF,
        // one with order 57 shows "57".
        l.Doc =
            !os->IsNull() && os->AsInteger() != 0 ? os->AsString() : q.FieldByName(QStringLiteral("NF"))->AsString();
        TField* venc = q.FieldByName(QStringLiteral("DT_VENCIMENTO"));
        l.Vencimento = venc->IsNull() ? 0 : venc->AsDateTime();
        l.Valor = q.FieldByName(QStringLiteral("VL_PARCELA"))->AsCurrency();
        out << l;
    }
    return out;
}

win::TWorkbook Export(const QList<TLinha>& linhas)
{
    win::TWorkbook w;
    const QStringList t = Titulos();
    // Cells count from 1: title 0 goes to column 1, and listed row 0 goes to row 2, below the
    // titles.
    for (int c = 0; c < t.size(); ++c) w.SetCell(1, c + 1, t[c]);
    for (int r = 0; r < linhas.size(); ++r) {
        const QStringList cells = Celulas(linhas[r]);
        for (int c = 0; c < cells.size(); ++c) w.SetCell(r + 2, c + 1, cells[c]);
    }
    w.AutoFit();
    return w;
}

win::TWorkbook Missing(const QList<TLinha>& linhas, bool fiscal)
{
    QList<std::optional<int>> numeros;
    // Rows without a number are passed on as empty values, not left out.
    for (const TLinha& l : linhas) numeros << (fiscal ? l.Fiscal : l.Recibo);
    win::TWorkbook w;
    w.SetCell(1, 1, QStringLiteral("Recibos Inexistentes"));
    int row = 2;
    for (int n : ReciboRules::MissingNumbers(numeros)) w.SetCell(row++, 1, QString::number(n));
    w.AutoFit();
    return w;
}

} // namespace ListaRecibosRules
