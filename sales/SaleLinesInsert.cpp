// The one INSERT of a sale's line: every document that adds a line writes it here.

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleLines.h"

namespace SaleLines {

namespace {

// A column name the caller's code gives, put into the statement's text.
QString Checked(const QString& name)
{
    // Names cannot be bound as parameters, so one that goes into the text must be made of ASCII
    // letters, digits and underscores. The limit of 128 is needed because isLetterOrNumber also
    // accepts accented letters. For example "vl_ipi" comes back as "VL_IPI", while "VL IPI" or an
    // empty name throws.
    bool plain = !name.isEmpty();
    for (QChar c : name) plain = plain && (c.isLetterOrNumber() || c == QLatin1Char('_')) && c.unicode() < 128;
    if (!plain) throw EDatabaseError(QStringLiteral("Coluna inválida: ") + name);
    // Upper case matters to WriteLineEdit, which puts the name in double quotes, where Firebird
    // tells cases apart.
    return name.toUpper();
}

// A QVariant can be valid and still null, as the typed null that InsertLine binds for a missing
// sale.
bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

// Names just the columns whose fields are set, so for the others the table's own default or
// trigger decides; a field set to 0 is written as 0. Lines with the same fields set give the same
// statement text, as the values are bound. Returns the line's number as the table stored it,
// whether l.Item gave it or the database did.
int InsertLine(TDatabase& db, const TNewLine& l)
{
    QString columns = QStringLiteral("insert into VENDAITEM (NOTA_FISCAL");
    QString marks = QStringLiteral("?");
    // A sale of 0 or less is bound as a null integer, not as the number 0.
    QVariantList params{l.Sale > 0 ? QVariant(l.Sale) : QVariant(QMetaType(QMetaType::Int))};
    // Column, mark and value are added together, because the marks are matched to params by
    // position. Any new column must keep the three in step.
    auto put = [&](const char* column, const QVariant& value) {
        columns += QStringLiteral(", ") + QLatin1String(column);
        marks += QStringLiteral(", ?");
        params << value;
    };
    if (l.Item) put("COD_VENDAITEM", *l.Item);
    if (l.Product) put("COD_PRODUTO", *l.Product);
    if (l.Codigo) put("CODIGO", *l.Codigo);
    if (l.Servico) put("SERVICO", *l.Servico);
    if (l.Unidade) put("UNIDADE", *l.Unidade);
    if (l.TipoItem) put("PROD_TIPOITEM", *l.TipoItem);
    if (l.Tipovendaitem) put("TIPOVENDAITEM", *l.Tipovendaitem);
    if (l.Restrito) put("RESTRITO", *l.Restrito);
    if (l.InfAdicional) {
        // Most lines have no additional information: its empty text goes in the statement, which
        // stores the same empty blob without the two engine calls that write one.
        columns += QStringLiteral(", INFADICIONAL");
        if (l.InfAdicional->isEmpty()) {
            marks += QStringLiteral(", ''");
        } else {
            marks += QStringLiteral(", ?");
            params << *l.InfAdicional;
        }
    }
    if (l.Qtde) put("QTDE", *l.Qtde);
    if (l.QtdeBaixar) put("QTDE_BAIXAR", *l.QtdeBaixar);
    if (l.VlUnit) put("VL_UNIT", *l.VlUnit);
    if (l.VlBruto) put("VL_BRUTO", l.VlBruto->ToDouble());
    if (l.Desconto) put("DESCONTO", l.Desconto->ToDouble());
    if (l.VlVendido) put("VL_VENDIDO", l.VlVendido->ToDouble());
    if (l.VlCusto) put("VL_CUSTO", *l.VlCusto);
    if (l.Inicio) put("INICIO", *l.Inicio);
    if (l.Cfop) put("COD_CFOP", *l.Cfop);
    if (l.Cst) put("CST", *l.Cst);
    // These names come from the caller and so pass through Checked, unlike the literals above. A
    // column already written from its own field must not be here too, or the statement would name
    // it twice and be refused.
    for (const auto& [column, value] : l.Columns) {
        columns += QStringLiteral(", ") + Checked(column);
        marks += QStringLiteral(", ?");
        params << value;
    }
    return data::CachedValue(
               db, columns + QStringLiteral(") values (") + marks + QStringLiteral(") returning COD_VENDAITEM"), params)
        .toInt();
}

// Inserts a second row from a stored one inside the database, replacing only the sale, the
// quantities and the amounts that w carries. The source line is left as it was: a caller that
// splits 10 into 6 and 4 copies with Qtde 4 and must itself reduce the source to 6.
void CopyLine(TDatabase& db, const TLineCopy& w)
{
    // The table's columns as the database has them: a column added later is copied too.
    const QVariant names = data::CachedValue(
        db, QStringLiteral("select list(trim(rdb$field_name), ',') from (select rdb$field_name from "
                           "rdb$relation_fields where rdb$relation_name='VENDAITEM' order by rdb$field_position)"));
    QStringList into, from;
    QVariantList params;
    for (const QString& c : names.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // The key is left out of both lists, so the copy does not take the source's number and
        // gets its own from the table.
        if (c == QLatin1String("COD_VENDAITEM")) continue;
        into << Checked(c);
        // Firebird cannot tell the type of a bare parameter in a select list, hence the cast. The
        // lambda adds the value at the same moment, which keeps params in the order of the marks.
        auto param = [&](const char* type, const QVariant& v) {
            from << QStringLiteral("CAST(? AS %1)").arg(QLatin1String(type));
            params << v;
        };
        // The last three replacements apply only when w has a value for them; otherwise the column
        // falls to the final branch and is copied from the source like the rest.
        if (c == QLatin1String("NOTA_FISCAL")) param("INTEGER", w.ToSale);
        else if (c == QLatin1String("QTDE")) param("DOUBLE PRECISION", w.Qtde);
        else if (c == QLatin1String("VL_VENDIDO")) param("DOUBLE PRECISION", w.VlVendido.ToDouble());
        else if (c == QLatin1String("VL_UNIT")) param("DOUBLE PRECISION", w.VlUnit);
        else if (c == QLatin1String("QTDE_BAIXAR") && w.QtdeBaixar) param("DOUBLE PRECISION", *w.QtdeBaixar);
        else if (c == QLatin1String("VL_BRUTO") && w.VlBruto) param("DOUBLE PRECISION", w.VlBruto->ToDouble());
        else if (c == QLatin1String("DESCONTO") && w.Desconto) param("DOUBLE PRECISION", w.Desconto->ToDouble());
        else from << c;
    }
    // The marks of the WHERE clause come after those of the select list, so these two go in last.
    params << w.FromSale << w.Item;
    db.ExecSQL(QStringLiteral("INSERT INTO VENDAITEM (") + into.join(QLatin1Char(',')) + QStringLiteral(") SELECT ") +
                   from.join(QLatin1Char(',')) +
                   QStringLiteral(" FROM VENDAITEM WHERE NOTA_FISCAL=? AND COD_VENDAITEM=?"),
               params);
}

// Builds the line and does not store it; the caller passes it on to InsertLine. It names no
// product, and its cost is 0.
TNewLine ServiceChargeLine(TDatabase& db, int sale, rtl::Currency amount, const QString& description)
{
    TNewLine l;
    l.Sale = sale;
    // On a sale without lines max gives null, which toInt turns into 0, so the first number is 1;
    // with 7 as the highest it is 8. The line must be inserted before this is called again for the
    // sale, or both get the same number.
    l.Item =
        db.QueryValue(QStringLiteral("select max(cod_vendaitem) from vendaitem where nota_fiscal=?"), {sale}).toInt() +
        1;
    l.Tipovendaitem = QStringLiteral("SERVICO");
    l.Servico = description;
    l.Qtde = 1;
    l.VlCusto = 0;
    l.VlUnit = amount.ToDouble();
    // Quantity 1, equal gross and net and a zero discount keep the amounts consistent: a charge of
    // 15.50 has unit price, gross and net of 15.50.
    l.VlBruto = l.VlVendido = amount;
    l.Desconto = rtl::Currency();
    for (const char* c : {"PC_COMISSAO_BONUS", "VL_COMISSAO_BONUS", "COMISSAO", "PC_COMISSAO", "FICHAS"})
        l.Columns.push_back({QString::fromLatin1(c), 0});
    l.Columns.push_back({QStringLiteral("VENDAITEM_IMPRIMIU"), QStringLiteral("S")});
    return l;
}

// Sorts a row of named values into the typed fields that InsertLine writes, whatever the case of
// the names. A column without a field of its own goes to Columns, so nothing in the row is
// dropped.
TNewLine NewLineFrom(const TColumns& row)
{
    TNewLine l;
    for (const auto& [name, value] : row) {
        const QString column = name.toUpper();
        if (column == QLatin1String("NOTA_FISCAL")) {
            // An empty key stays empty: the table refuses the line and names the column.
            l.Sale = IsNull(value) ? 0 : value.toInt();
            continue;
        }
        // An unset field means that the column is left out of the INSERT, so an explicit null
        // cannot be held there. In Columns it is still written as null and no default of the table
        // takes its place.
        if (IsNull(value)) {
            l.Columns.push_back({column, value});
            continue;
        }
        const auto text = [&](std::optional<QString>& to) { to = value.toString(); };
        const auto number = [&](std::optional<double>& to) { to = value.toDouble(); };
        const auto money = [&](std::optional<rtl::Currency>& to) { to = rtl::Currency(value.toDouble()); };
        if (column == QLatin1String("COD_VENDAITEM")) l.Item = value.toInt();
        else if (column == QLatin1String("COD_PRODUTO")) l.Product = value.toInt();
        else if (column == QLatin1String("CODIGO")) text(l.Codigo);
        else if (column == QLatin1String("SERVICO")) text(l.Servico);
        else if (column == QLatin1String("UNIDADE")) text(l.Unidade);
        else if (column == QLatin1String("PROD_TIPOITEM")) text(l.TipoItem);
        else if (column == QLatin1String("TIPOVENDAITEM")) text(l.Tipovendaitem);
        else if (column == QLatin1String("RESTRITO")) text(l.Restrito);
        else if (column == QLatin1String("INFADICIONAL")) text(l.InfAdicional);
        else if (column == QLatin1String("COD_CFOP")) text(l.Cfop);
        else if (column == QLatin1String("CST")) text(l.Cst);
        else if (column == QLatin1String("QTDE")) number(l.Qtde);
        else if (column == QLatin1String("QTDE_BAIXAR")) number(l.QtdeBaixar);
        else if (column == QLatin1String("VL_UNIT")) number(l.VlUnit);
        else if (column == QLatin1String("VL_CUSTO")) number(l.VlCusto);
        else if (column == QLatin1String("VL_BRUTO")) money(l.VlBruto);
        else if (column == QLatin1String("DESCONTO")) money(l.Desconto);
        else if (column == QLatin1String("VL_VENDIDO")) money(l.VlVendido);
        else if (column == QLatin1String("INICIO") && value.typeId() == QMetaType::QDateTime)
            l.Inicio = value.toDateTime();
        else l.Columns.push_back({column, value});
    }
    return l;
}

// The reverse of NewLineFrom, for callers that want the line as named values. Unset fields give no
// entry, amounts come out as doubles, and the extra columns follow the fixed ones, so the order
// may differ from that of the row first read.
TColumns ColumnsOf(const TNewLine& l)
{
    TColumns row{{QStringLiteral("NOTA_FISCAL"), l.Sale > 0 ? QVariant(l.Sale) : QVariant(QMetaType(QMetaType::Int))}};
    const auto put = [&row](const char* column, const auto& value) {
        if (value) row.push_back({QLatin1String(column), QVariant(*value)});
    };
    const auto money = [&row](const char* column, const std::optional<rtl::Currency>& value) {
        if (value) row.push_back({QLatin1String(column), value->ToDouble()});
    };
    put("COD_VENDAITEM", l.Item);
    put("COD_PRODUTO", l.Product);
    put("CODIGO", l.Codigo);
    put("SERVICO", l.Servico);
    put("UNIDADE", l.Unidade);
    put("PROD_TIPOITEM", l.TipoItem);
    put("TIPOVENDAITEM", l.Tipovendaitem);
    put("RESTRITO", l.Restrito);
    put("INFADICIONAL", l.InfAdicional);
    put("QTDE", l.Qtde);
    put("QTDE_BAIXAR", l.QtdeBaixar);
    put("VL_UNIT", l.VlUnit);
    money("VL_BRUTO", l.VlBruto);
    money("DESCONTO", l.Desconto);
    money("VL_VENDIDO", l.VlVendido);
    put("VL_CUSTO", l.VlCusto);
    put("INICIO", l.Inicio);
    put("COD_CFOP", l.Cfop);
    put("CST", l.Cst);
    row << l.Columns;
    return row;
}

// A null waiting in Columns counts as a change. Removed is not looked at, which is why
// WriteLineEdit tests for a removal first.
bool TLineEdit::Empty() const
{
    return !Qtde && !QtdeBaixar && !Qtdecancelada && !VlUnit && !VlCusto && !VlBruto && !Desconto && !VlVendido &&
           !Servico && !Motivocanc && Columns.isEmpty();
}

// Updates or deletes one line on condition that it still holds the values in e.Read. Read has to
// include the line's key, since the statement touches every row that matches. On a removal the
// changed fields are ignored.
void WriteLineEdit(TDatabase& db, const TLineEdit& e)
{
    if (e.Read.isEmpty()) throw EDatabaseError(QStringLiteral("VENDAITEM: alteração sem a linha lida"));
    const auto quoted = [](const QString& column) { return QLatin1Char('"') + Checked(column) + QLatin1Char('"'); };
    QString sql;
    QVariantList params;
    if (e.Removed) {
        sql = QStringLiteral("DELETE FROM \"VENDAITEM\" WHERE ");
    } else {
        // With nothing to set, the UPDATE would have no valid text. It returns without a query, so
        // a change made by another station goes unnoticed here.
        if (e.Empty()) return;
        QStringList sets;
        const auto put = [&](const QString& column, const QVariant& value) {
            sets << quoted(column) + QStringLiteral(" = ?");
            params << value;
        };
        if (e.Qtde) put(QStringLiteral("QTDE"), *e.Qtde);
        if (e.QtdeBaixar) put(QStringLiteral("QTDE_BAIXAR"), *e.QtdeBaixar);
        if (e.Qtdecancelada) put(QStringLiteral("QTDECANCELADA"), *e.Qtdecancelada);
        if (e.VlUnit) put(QStringLiteral("VL_UNIT"), *e.VlUnit);
        if (e.VlCusto) put(QStringLiteral("VL_CUSTO"), *e.VlCusto);
        if (e.VlBruto) put(QStringLiteral("VL_BRUTO"), e.VlBruto->ToDouble());
        if (e.Desconto) put(QStringLiteral("DESCONTO"), e.Desconto->ToDouble());
        if (e.VlVendido) put(QStringLiteral("VL_VENDIDO"), e.VlVendido->ToDouble());
        if (e.Servico) put(QStringLiteral("SERVICO"), *e.Servico);
        if (e.Motivocanc) put(QStringLiteral("VENDAITEM_MOTIVOCANC"), *e.Motivocanc);
        for (const auto& [column, value] : e.Columns) put(column, value);
        sql = QStringLiteral("UPDATE \"VENDAITEM\" SET ") + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ");
    }
    // The line as it was read: one another station changed since is not found.
    QStringList conds;
    // Values are added after those of the SET list because their marks come later in the text. A
    // null needs IS NULL and no parameter, as "= NULL" matches no row in SQL.
    for (const auto& [column, value] : e.Read) {
        if (IsNull(value)) {
            conds << quoted(column) + QStringLiteral(" IS NULL");
        } else {
            conds << quoted(column) + QStringLiteral(" = ?");
            params << value;
        }
    }
    sql += conds.join(QStringLiteral(" AND "));
    // If the line was read with QTDE 2 and another station has since stored 3, the condition QTDE
    // = 2 finds no row, the count is 0 and the caller gets the conflict instead of overwriting the
    // 3.
    if (data::CachedExecCount(db, sql, params) == 0)
        throw EUpdateConflict(
            QStringLiteral("O registro foi alterado ou excluído por outro usuário desde que foi lido (VENDAITEM)"));
}

// Prepares the edit that WriteLineEdit runs: read becomes its condition and changed its new
// values. For a removal, changed is not used.
TLineEdit LineEditFrom(bool removed, const TColumns& read, const TColumns& changed)
{
    TLineEdit e;
    e.Removed = removed;
    e.Read = read;
    for (const auto& [name, value] : read)
        if (name.compare(QLatin1String("COD_VENDAITEM"), Qt::CaseInsensitive) == 0) e.Item = value.toInt();
    if (removed) return e;
    for (const auto& [name, value] : changed) {
        const QString column = name.toUpper();
        // An unset field means "unchanged", so a column being cleared to null travels in Columns,
        // where the UPDATE sets it.
        if (IsNull(value)) {
            e.Columns.push_back({column, value});
            continue;
        }
        const auto number = [&](std::optional<double>& to) { to = value.toDouble(); };
        const auto money = [&](std::optional<rtl::Currency>& to) { to = rtl::Currency(value.toDouble()); };
        if (column == QLatin1String("QTDE")) number(e.Qtde);
        else if (column == QLatin1String("QTDE_BAIXAR")) number(e.QtdeBaixar);
        else if (column == QLatin1String("QTDECANCELADA")) number(e.Qtdecancelada);
        else if (column == QLatin1String("VL_UNIT")) number(e.VlUnit);
        else if (column == QLatin1String("VL_CUSTO")) number(e.VlCusto);
        else if (column == QLatin1String("VL_BRUTO")) money(e.VlBruto);
        else if (column == QLatin1String("DESCONTO")) money(e.Desconto);
        else if (column == QLatin1String("VL_VENDIDO")) money(e.VlVendido);
        else if (column == QLatin1String("SERVICO")) e.Servico = value.toString();
        else if (column == QLatin1String("VENDAITEM_MOTIVOCANC")) e.Motivocanc = value.toString();
        else e.Columns.push_back({column, value});
    }
    return e;
}

} // namespace SaleLines
