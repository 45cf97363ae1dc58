/*
 * Holds the SQL, the value conversions and the workbook layouts behind the NCM and PIS/COFINS
 * settings. Data goes out through ProductSheet or ParametrisationSheet and comes back as rows of
 * text through the matching reader, which sorts them into unchanged, invalid and ready lines; the
 * matching Apply function then writes the ready ones. Column order is the shared agreement: a
 * reader picks cells by the position its writer used, and an Apply function picks fields by the
 * position its reader gave them. The functions that write to the database work under one
 * TTransactionGuard, committed after the last line.
 */
#include "fiscal/books/tax/cadTributacaoRules.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <QHash>

#include <memory>

namespace cadTributacaoRules {

namespace {

// Pasted into the statements right after IN or NOT IN, so the parentheses belong to it.
const QString kResale = QStringLiteral("('MERCADORIA PARA REVENDA', 'PRODUTO ACABADO')");

// The product-group filter over PRODUTOS as P; a product without a kind is one of the others.
QString GroupCondition(TGroup group)
{
    // In SQL a null compared by NOT IN is neither true nor false and the row would drop out, hence
    // the COALESCE in the second branch. The first needs none, as a null kind must not match
    // there.
    return group == TGroup::Resale ? QStringLiteral("P.PROD_TIPOITEM IN ") + kResale
                                   : QStringLiteral("COALESCE(P.PROD_TIPOITEM, '') NOT IN ") + kResale;
}

// QStringList::value gives an empty string past the end, so a row shorter than the headings reads
// as blank cells.
QString Trimmed(const QStringList& row, int column) { return row.value(column).trimmed(); }

bool IsBlank(const QStringList& row)
{
    for (const QString& cell : row)
        if (!cell.trimmed().isEmpty()) return false;
    return true;
}

// The format "@" makes a text cell, in which a code such as 00000000 keeps its zeros instead of
// turning into the number 0.
win::TCellStyle TextFill(bool text, bool fill)
{
    win::TCellStyle s;
    if (text) s.NumberFormat = QStringLiteral("@");
    if (fill) s.FillColor = kFillColor;
    return s;
}

void Text(win::TWorkbook& book, int row, int column, const QString& value, bool text, bool fill)
{
    book.SetCell(row, column, value);
    if (text || fill) book.SetStyle(row, column, TextFill(text, fill));
}

// A null leaves the cell empty rather than 0, yet the fill is still applied, so a missing value
// stays visible as a field to complete.
void Number(win::TWorkbook& book, int row, int column, const QVariant& value, bool fill)
{
    if (!value.isNull()) book.SetNumber(row, column, value.toDouble());
    if (fill) book.SetStyle(row, column, TextFill(false, fill));
}

// A formula's text literal, quoted; past the 255 characters a literal may hold, in pieces joined
// by "&" so that the sheet keeps the whole text.
QString Literal(const QString& text)
{
    // Quotes are dropped and not doubled, so no cut below can fall inside a doubled pair.
    const QString plain = QString(text).remove(QLatin1Char('"'));
    if (plain.size() <= 255) return QLatin1Char('"') + plain + QLatin1Char('"');
    QStringList pieces;
    // A text of 600 characters gives pieces of 255, 255 and 90.
    for (qsizetype i = 0; i < plain.size(); i += 255) pieces << QLatin1Char('"') + plain.mid(i, 255) + QLatin1Char('"');
    return pieces.join(QLatin1Char('&'));
}

// Compares the text as it comes from the sheet, without a leading zero: "1" passes and "01" does
// not. ParametrisationSheet writes these codes as numbers, so they read back in this form.
bool ValidCst(const QString& text)
{
    static const QStringList valid = {QStringLiteral("1"),  QStringLiteral("2"), QStringLiteral("3"),
                                      QStringLiteral("4"),  QStringLiteral("5"), QStringLiteral("6"),
                                      QStringLiteral("7"),  QStringLiteral("8"), QStringLiteral("9"),
                                      QStringLiteral("49"), QStringLiteral("99")};
    return valid.contains(text);
}

// An empty text becomes a null that still carries the string type, so the column receives NULL and
// not an empty string.
QVariant TextOrNull(const QString& text) { return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : text; }

// The last three values go in through a single arg call, which replaces them in one pass; a cell
// text that itself holds "%4" is therefore shown as typed and not filled in.
QString LineFault(int line, const QString& field, const QString& value, const QString& nothing)
{
    return QStringLiteral("Linha %1 de \"Prontos p/ Atualizar\": o campo \"%2\" %3. %4")
        .arg(line)
        .arg(field,
             value.isEmpty() ? QStringLiteral("está vazio") : QStringLiteral("não é um número (\"%1\")").arg(value),
             nothing);
}

} // namespace

// ---- Statements ---------------------------------------------------------------------------

QString CountersSql(TGroup group)
{
    // Gives one row per matching company, and Counts reads its columns by position: invalid,
    // zeros, not configured. The first two ignore the group; the third follows it and counts
    // distinct NCMs, so three products sharing one unconfigured NCM count as 1. The company
    // parameter appears once, which lets Counts bind a single value.
    return QStringLiteral("SELECT (SELECT COUNT(*) FROM PRODUTOS P WHERE P.STATUS = 'ATIVO' AND P.NCM <> '00000000' "
                          "AND NOT EXISTS (SELECT 1 FROM CAD_NCM N WHERE N.NCM_CODIGO = P.NCM)) AS NCM_INVALIDOS, "
                          "(SELECT COUNT(*) FROM PRODUTOS P WHERE P.STATUS = 'ATIVO' AND P.PROD_TIPOITEM IN ") +
           kResale +
           QStringLiteral(" AND P.NCM = '00000000') AS NCM_00000000, "
                          "(SELECT COUNT(DISTINCT P.NCM) FROM PRODUTOS P WHERE P.STATUS = 'ATIVO' AND ") +
           GroupCondition(group) +
           // Kits stay out as they do of the NCM list, so that the list less this count is what is configured.
           QStringLiteral(" AND COALESCE(P.PROD_TIPOITEM, '') <> 'KIT'"
                          " AND NOT EXISTS (SELECT 1 FROM CAD_PISCOFINS C WHERE C.NCM_CODIGO = P.NCM "
                          "AND C.COD_EMPRESA = E.COD_EMPRESA)) AS NCM_NAOCONFIGURADO "
                          "FROM EMPRESA E WHERE E.COD_EMPRESA = :pEmpresa");
}

// Gives one row for an NCM however many products use it. An NCM without settings for the company
// keeps its row, with the CAD_PISCOFINS and EMPRESA columns null, because the company is tested in
// the join itself.
QString NcmListSql(TGroup group, bool forSheet)
{
    // The description as text: 8000 characters are the most a UTF-8 text column holds.
    QString columns = QStringLiteral(
        "SELECT DISTINCT P.NCM, CASE WHEN N.NCM_SBST = 1 THEN 'SIM' ELSE 'NÃO' END AS NCM_SBST, E.COD_EMPRESA, "
        "C.PISCOFINS_ID, C.PISCOFINS_CSTPIS, C.PISCOFINS_CSTCOFINS, "
        "COALESCE(C.PISCOFINS_ALIQUOTAPIS, 0) AS PISCOFINS_ALIQUOTAPIS, "
        "COALESCE(C.PISCOFINS_ALIQUOTACOFINS, 0) AS PISCOFINS_ALIQUOTACOFINS, N.NCM_CODIGO, "
        "CASE WHEN N.NCM_CODIGO IS NULL THEN 'INVÁLIDO' ELSE CAST(N.NCM_DESCRICAO AS VARCHAR(8000)) END "
        "AS NCM_DESCRICAO");
    // The sheet also gets the rates without COALESCE, under ALIQPIS and ALIQCOFINS, so that a
    // missing rate can be told from a rate of 0.
    if (forSheet)
        columns += QStringLiteral(
            ", C.PISCOFINS_ALIQUOTAPIS AS ALIQPIS, C.PISCOFINS_ALIQUOTACOFINS AS ALIQCOFINS, "
            "C.PISCOFINS_CSTPIS_ENTRADA, C.PISCOFINS_CSTCOFINS_ENTRADA, C.PISCOFINS_CSTICMS_ENTRADA, "
            "C.PISCOFINS_CSTICMS_SAIDA, C.PISCOFINS_BCICMS_DENTRO, C.PISCOFINS_ALIQUFDENTRO, C.PISCOFINS_BCICMS_FORA, "
            "C.PISCOFINS_ALIQUFFORA, N.NCM_CEST");
    // Moving the company test out of the join and into WHERE alone would lose the NCMs configured
    // for another company but not for this one. The condition on PISCOFINS_ID is what lets the
    // unmatched rows through.
    return columns +
           QStringLiteral(" FROM PRODUTOS P LEFT JOIN CAD_NCM N ON N.NCM_CODIGO = P.NCM "
                          "LEFT JOIN CAD_PISCOFINS C ON C.NCM_CODIGO = P.NCM AND C.COD_EMPRESA = :pEmpresa "
                          "LEFT JOIN EMPRESA E ON E.COD_EMPRESA = C.COD_EMPRESA "
                          "WHERE P.STATUS = 'ATIVO' AND (C.COD_EMPRESA = :pEmpresa OR C.PISCOFINS_ID IS NULL) AND ") +
           GroupCondition(group) +
           QStringLiteral(" AND COALESCE(P.PROD_TIPOITEM, '') <> 'KIT' ORDER BY E.COD_EMPRESA, P.NCM");
}

// COD_PRODUTO is selected and can be sorted by in ProductListSql, but is not in this list.
const QStringList& ProductColumns()
{
    static const QStringList columns = {QStringLiteral("CODIGO"),        QStringLiteral("COD_BARRAS"),
                                        QStringLiteral("PROD_TIPOITEM"), QStringLiteral("NOME_PRODUTO"),
                                        QStringLiteral("CUSTO"),         QStringLiteral("VL_VENDA"),
                                        QStringLiteral("LUCRO")};
    return columns;
}

// The numbers in the position table follow the select list, so a column added or moved there
// changes both. A sort field that is not in the table falls to 5, the product name. Just the
// number enters the statement, not the text of the field.
QString ProductListSql(TGroup group, const QString& sortField, bool leaveOutKits)
{
    // The sort goes by the select list's position, so the shown kind is sorted as shown.
    static const QHash<QString, int> position = {
        {QStringLiteral("CODIGO"), 1},     {QStringLiteral("COD_PRODUTO"), 2},  {QStringLiteral("PROD_TIPOITEM"), 3},
        {QStringLiteral("COD_BARRAS"), 4}, {QStringLiteral("NOME_PRODUTO"), 5}, {QStringLiteral("CUSTO"), 6},
        {QStringLiteral("VL_VENDA"), 7},   {QStringLiteral("LUCRO"), 8}};
    // LUCRO is ProfitPercent written in SQL, and the two have to stay in step. The cast makes the
    // division run in floating point.
    return QStringLiteral(
               "SELECT P.CODIGO, P.COD_PRODUTO, CASE P.PROD_TIPOITEM WHEN 'MATERIAL PARA USO E CONSUMO' THEN "
               "'USO E CONSUMO' WHEN 'MERCADORIA PARA REVENDA' THEN 'PARA REVENDA' ELSE P.PROD_TIPOITEM END "
               "AS PROD_TIPOITEM, P.COD_BARRAS, P.NOME_PRODUTO, P.CUSTO, COALESCE(P.VL_VENDA, 0) AS VL_VENDA, "
               "CAST(CASE WHEN COALESCE(P.CUSTO, 0) = 0 OR COALESCE(P.VL_VENDA, 0) = 0 THEN 100 "
               "ELSE CAST(P.VL_VENDA AS DOUBLE PRECISION) * 100 / P.CUSTO - 100 END AS DOUBLE PRECISION) AS LUCRO "
               "FROM PRODUTOS P WHERE P.STATUS = 'ATIVO' AND P.NCM = :pNCM AND ") +
           GroupCondition(group) +
           (leaveOutKits ? QStringLiteral(" AND COALESCE(P.PROD_TIPOITEM, '') <> 'KIT'") : QString()) +
           QStringLiteral(" ORDER BY ") + QString::number(position.value(sortField, 5));
}

// Compared as text, a shorter code sorts before the longer ones that extend it, so the widest
// heading comes first, as GroupMemo expects.
QString GroupHeadingsSql()
{
    return QStringLiteral("SELECT DESCRICAO FROM GRUPONCM WHERE COD_GRUPO = :p6 OR COD_GRUPO = :p5 OR "
                          "COD_GRUPO = :p4 OR COD_GRUPO = :p3 ORDER BY COD_GRUPO");
}

// The order is that of the parameters in GroupHeadingsSql, longest first: 12345678 gives 123456,
// 12345, 1234 and 123.
QVariantList GroupPrefixes(const QString& ncm) { return {ncm.left(6), ncm.left(5), ncm.left(4), ncm.left(3)}; }

// Indents by two spaces per place in the list, not by code length, so a level without a heading
// leaves no gap.
QString GroupMemo(const QStringList& descriptions)
{
    QStringList lines;
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        lines << QString(int(i) * 2, QLatin1Char(' ')) + QLatin1Char('-') + descriptions[i];
    return lines.join(QLatin1Char('\n'));
}

TCounts Counts(TDatabase& db, int company, TGroup group)
{
    QString sql = CountersSql(group);
    // The cached call takes its values by position, hence the named parameter becomes a question
    // mark.
    sql.replace(QStringLiteral(":pEmpresa"), QStringLiteral("?"));
    const QVariantList row = data::CachedRow(db, sql, {company});
    TCounts c;
    // A company that does not exist gives no row, and the counts are returned as TCounts starts
    // them.
    if (row.size() < 3) return c;
    c.Invalid = row[0].toInt();
    c.Zeros = row[1].toInt();
    c.NotConfigured = row[2].toInt();
    return c;
}

// ---- CST editors --------------------------------------------------------------------------

const QStringList& CstItems()
{
    // The order is tied to CstIndex: places 1 to 9 are the codes 01 to 09, place 10 is 49 and
    // place 11 is 99. The empty first item stands for no code.
    static const QStringList items = {QString(),
                                      QStringLiteral("01"),
                                      QStringLiteral("02"),
                                      QStringLiteral("03"),
                                      QStringLiteral("04"),
                                      QStringLiteral("05"),
                                      QStringLiteral("06"),
                                      QStringLiteral("07"),
                                      QStringLiteral("08"),
                                      QStringLiteral("09"),
                                      QStringLiteral("49"),
                                      QStringLiteral("99")};
    return items;
}

// The empty item, or one that is not in the table, gives an empty text.
QString CstDescription(const QString& item)
{
    static const QHash<QString, QString> texts = {
        {QStringLiteral("01"),
         QStringLiteral("Operação Tributável (base de cálculo = valor da operação alíquota normal "
                        "(cumulativo/não cumulativo))")},
        {QStringLiteral("02"),
         QStringLiteral("Operação Tributável (base de cálculo = valor da operação (alíquota diferenciada))")},
        {QStringLiteral("03"),
         QStringLiteral("Operação Tributável (base de cálculo = quantidade vendida x alíquota por "
                        "unidade de produto)")},
        {QStringLiteral("04"), QStringLiteral("Operação Tributável (tributação monofásica (alíquota zero))")},
        {QStringLiteral("05"), QStringLiteral("Operação Tributável por Substituição Tributária")},
        {QStringLiteral("06"), QStringLiteral("Operação Tributável (alíquota zero)")},
        {QStringLiteral("07"), QStringLiteral("Operação Isenta da Contribuição")},
        {QStringLiteral("08"), QStringLiteral("Operação Sem Incidência da Contribuição")},
        {QStringLiteral("09"), QStringLiteral("Operação com Suspensão da Contribuição")},
        {QStringLiteral("49"), QStringLiteral("Outras Operações de Saída")},
        {QStringLiteral("99"), QStringLiteral("Outras Operações")},
    };
    return texts.value(item);
}

// Turns a stored code into its place in CstItems: 5 gives 5, 49 gives 10 and 99 gives 11. Null,
// text that is no number and codes outside the list, such as 50, fall to 0, the empty item.
int CstIndex(const QVariant& stored)
{
    if (stored.isNull() || !stored.isValid()) return 0;
    bool ok = false;
    const int v = stored.toInt(&ok);
    if (!ok) return 0;
    if (v >= 1 && v <= 9) return v;
    if (v == 49) return 10;
    if (v == 99) return 11;
    return 0;
}

// The way back from a CstItems entry: "01" gives 1, and the empty item gives an integer null,
// which clears the code in the database.
QVariant CstValue(const QString& item)
{
    bool ok = false;
    const int v = item.trimmed().toInt(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::Int));
}

// A cost of 8 and a price of 10 give 10 * 100 / 8 - 100 = 25. A zero cost would divide by zero and
// a zero price would show -100, so both give 100 instead.
double ProfitPercent(double cost, double price)
{
    if (cost == 0 || price == 0) return 100;
    return price * 100 / cost - 100;
}

// ---- Settings of the screen ---------------------------------------------------------------

void SaveSettings(TDatabase& db, int company, const QStringList& ncms, const TSettings& s)
{
    TTransactionGuard guard(&db, QStringLiteral("configuração de PIS/COFINS por NCM"));
    for (const QString& ncm : ncms) {
        // Updating first keeps the other columns of an existing row, such as the entry codes and
        // the ICMS values, which this function does not know. A delete and insert, as in
        // ApplyPisCofinsLines, would lose them.
        const int changed = data::CachedExecCount(
            db,
            QStringLiteral("UPDATE CAD_PISCOFINS SET PISCOFINS_CSTPIS = ?, PISCOFINS_CSTCOFINS = ?, "
                           "PISCOFINS_ALIQUOTAPIS = ?, PISCOFINS_ALIQUOTACOFINS = ? "
                           "WHERE COD_EMPRESA = ? AND NCM_CODIGO = ?"),
            {s.CstPis, s.CstCofins, s.RatePis, s.RateCofins, company, ncm});
        // No row was there for this company and NCM, so one is made; the columns not named here
        // get their database defaults.
        if (changed == 0)
            data::CachedExec(db,
                             QStringLiteral("INSERT INTO CAD_PISCOFINS (COD_EMPRESA, NCM_CODIGO, PISCOFINS_CSTPIS, "
                                            "PISCOFINS_CSTCOFINS, PISCOFINS_ALIQUOTAPIS, PISCOFINS_ALIQUOTACOFINS) "
                                            "VALUES (?, ?, ?, ?, ?, ?)"),
                             {company, ncm, s.CstPis, s.CstCofins, s.RatePis, s.RateCofins});
    }
    guard.Commit();
}

// Deletes the whole row, so the entry codes and ICMS values loaded from a sheet go along with the
// four values set on the screen. An NCM without a row is passed over without an error.
void RemoveSettings(TDatabase& db, int company, const QStringList& ncms)
{
    TTransactionGuard guard(&db, QStringLiteral("remoção de PIS/COFINS por NCM"));
    for (const QString& ncm : ncms)
        data::CachedExec(db, QStringLiteral("DELETE FROM CAD_PISCOFINS WHERE COD_EMPRESA = ? AND NCM_CODIGO = ?"),
                         {company, ncm});
    guard.Commit();
}

// ---- Workbooks written --------------------------------------------------------------------

QString DescriptionFormula(int row, const QString& text)
{
    // Row 2 gives =IF(B2=E2,"text",""). Column E keeps the NCM as exported, so once the user types
    // another one in column B the old description disappears instead of standing beside the wrong
    // code.
    const QString r = QString::number(row);
    return QStringLiteral("=IF(B") + r + QStringLiteral("=E") + r + QLatin1Char(',') + Literal(text) +
           QStringLiteral(",\"\")");
}

// Columns 1 to 4 are what ReadProductSheet reads back. The further columns, written for
// allProducts, are there to help the user and are ignored on reading.
win::TWorkbook ProductSheet(const QList<TProductRow>& rows, bool allProducts)
{
    win::TWorkbook book;
    const QStringList headings = {QStringLiteral("Código"), QStringLiteral("NCM"), QStringLiteral("CEST"),
                                  QStringLiteral("Nome Produto")};
    for (int c = 0; c < headings.size(); ++c) book.SetCell(1, c + 1, headings[c]);
    if (allProducts) {
        book.SetCell(1, 6, QStringLiteral("Descrição NCM"));
        for (int g = 1; g <= 5; ++g) book.SetCell(1, 6 + g, QStringLiteral("Grupo ") + QString::number(g));
    }
    int row = 2;
    for (const TProductRow& p : rows) {
        book.SetNumber(row, 1, p.Code);
        Text(book, row, 2, p.Ncm, true, true);
        Text(book, row, 3, p.Cest, true, true);
        book.SetCell(row, 4, p.Name);
        if (allProducts) {
            Text(book, row, 5, p.Ncm, true, false);
            book.SetFormula(row, 6, DescriptionFormula(row, p.Description));
            // Headings go to columns 7 to 11, under "Grupo 1" to "Grupo 5"; with fewer than five
            // the rest stay empty, and a sixth would have no column.
            for (int g = 0; g < p.Headings.size() && g < 5; ++g)
                book.SetFormula(row, 7 + g, DescriptionFormula(row, p.Headings[g]));
        }
        ++row;
    }
    book.AutoFit();
    if (allProducts) {
        // Width 0 hides the exported NCM that the formulas compare with. The widths are set after
        // AutoFit, which sizes columns by their content.
        book.SetColumnWidth(5, 0);
        for (int c = 6; c <= 11; ++c) book.SetColumnWidth(c, 20);
    }
    return book;
}

win::TWorkbook ParametrisationSheet(const QList<TParamRow>& rows, const TParamSheetSettings& s)
{
    // The simplified regime changes the heading of column 12 and switches off the replacement of
    // missing ICMS codes below.
    const bool simplified = s.Crt.startsWith(QLatin1Char('1'));
    win::TWorkbook book;
    const QStringList headings = {QStringLiteral("Empresa"),
                                  QStringLiteral("NCM"),
                                  QStringLiteral("CEST"),
                                  QStringLiteral("C/Subst."),
                                  QStringLiteral("CST Pis"),
                                  QStringLiteral("Aliq. Pis "),
                                  QStringLiteral("CST Cofins"),
                                  QStringLiteral("Aliq. Cofins"),
                                  QStringLiteral("CST Pis Ent."),
                                  QStringLiteral("CST Cofins Ent."),
                                  QStringLiteral("CST ICMS Ent."),
                                  simplified ? QStringLiteral("CSOSN ICMS Saída") : QStringLiteral("CST ICMS Saída"),
                                  QStringLiteral("BC.ICMS Dentro"),
                                  QStringLiteral("Aliq.Dentro UF"),
                                  QStringLiteral("BC.ICMS Fora"),
                                  QStringLiteral("Aliq.Fora UF"),
                                  QStringLiteral("Nome Produto")};
    for (int c = 0; c < headings.size(); ++c) book.SetCell(1, c + 1, headings[c]);
    int row = 2;
    for (const TParamRow& p : rows) {
        const bool substitution = p.Substitution == 1;
        // Under the normal regime a missing ICMS code gets the usual one of its kind.
        auto icms = [&](const QVariant& stored) {
            const QString code = stored.isNull() ? QString() : stored.toString();
            // A missing code becomes 60 with tax substitution and 20 without. An empty stored text
            // is not null and stays empty, as does a missing code under the simplified regime.
            if (!simplified && stored.isNull()) return substitution ? QStringLiteral("60") : QStringLiteral("20");
            return code;
        };
        book.SetNumber(row, 1, s.Company);
        Text(book, row, 2, p.Ncm, true, false);
        Text(book, row, 3, p.Cest, true, false);
        book.SetCell(row, 4, substitution ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
        // A code written "01" into a general cell is the number 1 there, as it reads back.
        Number(book, row, 5, p.CstPis, true);
        Number(book, row, 6, p.AliqPis, true);
        Number(book, row, 7, p.CstCofins, true);
        Number(book, row, 8, p.AliqCofins, true);
        // The single space is trimmed away on reading, so an untouched cell comes back empty and
        // is stored as NULL.
        Text(book, row, 9, p.CstPisIn.isNull() ? QStringLiteral(" ") : p.CstPisIn.toString(), true, true);
        if (p.CstCofinsIn.isNull()) {
            book.SetFormula(row, 10, QStringLiteral("=I") + QString::number(row));
            // Filled but not in text format, since a formula edited in a text cell is kept as
            // plain text.
            book.SetStyle(row, 10, TextFill(false, true));
        } else Text(book, row, 10, p.CstCofinsIn.toString(), true, true);
        Text(book, row, 11, icms(p.CstIcmsIn), true, true);
        Text(book, row, 12, icms(p.CstIcmsOut), true, true);
        Number(book, row, 13, p.BaseIn, true);
        // A null converts to 0, so a missing rate and a rate of 0 both take the company's rate
        // from the settings. Column 16 does the same with the rate for outside the state.
        Number(book, row, 14, p.AliqIn.toDouble() > 0 ? p.AliqIn : QVariant(s.TaxInside), true);
        Number(book, row, 15, p.BaseOut, true);
        Number(book, row, 16, p.AliqOut.toDouble() > 0 ? p.AliqOut : QVariant(s.TaxOutside), true);
        // This column is there for the person filling in the sheet: ready lines take the first 16
        // cells, so the name is not written back.
        book.SetCell(row, 17, p.Ncm == QLatin1String("00000000") ? QStringLiteral("BALAS E DOCES") : p.ProductName);
        ++row;
    }
    book.AutoFit();
    return book;
}

// ---- Workbooks read -----------------------------------------------------------------------

QString MemoText(const QList<TLine>& lines)
{
    QStringList out;
    // Entries keep their order, so the number in a LineFault message, which is the index plus 1,
    // counts the same lines as the memo.
    for (const TLine& l : lines) out << l.join(QStringLiteral(" | "));
    return out.join(QLatin1Char('\n'));
}

bool ReadProductSheet(const QList<QStringList>& rows, const TKnownNcm& known, TAnalysis& out)
{
    out = {};
    // Refuses a sheet that is not laid out like the one ProductSheet writes, or that has headings
    // and no rows. The result was emptied just before, so a refusal leaves no lines of an earlier
    // reading.
    if (rows.size() < 2 || rows[0].size() < 4 || Trimmed(rows[0], 0) != QStringLiteral("Código")) return false;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        if (IsBlank(row)) continue;
        const QString code = Trimmed(row, 0), ncm = Trimmed(row, 1), name = Trimmed(row, 3);
        QString cest = Trimmed(row, 2);
        // A CEST that does not have 7 characters is dropped, but the line stays usable:
        // ApplyProductLines then changes the NCM and leaves the CEST alone.
        if (cest.size() != 7) cest.clear();
        // The field order differs by list. Ready lines have to be NCM, name, code, CEST, because
        // ApplyProductLines takes fields 0, 2 and 3; unchanged lines are just shown and leave out
        // the name.
        if (ncm == QLatin1String("00000000")) out.Unchanged << TLine{ncm, code, cest};
        else if (known(ncm)) out.Ready << TLine{ncm, name, code, cest};
        else out.Invalid << TLine{ncm, name, code, cest};
    }
    return true;
}

bool ReadParametrisationSheet(const QList<QStringList>& rows, int company, const TKnownNcm& known, TAnalysis& out,
                              const TProgress& progress)
{
    out = {};
    if (rows.size() < 2 || rows[0].size() < 17 || Trimmed(rows[0], 0) != QLatin1String("Empresa")) return false;
    for (qsizetype r = 1; r < rows.size(); ++r) {
        // Reports the row number of the sheet, headings included: the first call gives 2 and the
        // last gives the number of rows. Blank rows are reported too.
        if (progress) progress(int(r + 1));
        const QStringList& row = rows[r];
        if (IsBlank(row)) continue;
        const QString ncm = Trimmed(row, 1), name = Trimmed(row, 16);
        if (ncm.isEmpty()) {
            out.Unchanged << TLine{ncm, name};
            continue;
        }
        int lineCompany = 0;
        // A line of another company than the one on the screen is never applied from here.
        if (!known(ncm) || !rtl::TryStrToInt(Trimmed(row, 0), lineCompany) || lineCompany != company) {
            out.Invalid << TLine{ncm, name};
            continue;
        }
        const QString cstPis = Trimmed(row, 4), cstCofins = Trimmed(row, 6);
        // Valid codes alone make a line ready; its rates are not looked at here, and
        // ApplyPisCofinsLines stops on one that is not a number. Otherwise the four PIS and COFINS
        // cells decide: codes 1 and 50 with both rates filled are invalid, while code 1 with the
        // other code blank counts as not filled in and is unchanged.
        if (ValidCst(cstPis) && ValidCst(cstCofins)) {
            TLine line;
            // The cells keep their sheet order without gaps, so field 4 is the fifth column.
            // ApplyPisCofinsLines depends on these positions.
            for (int c = 0; c < 16; ++c) line << Trimmed(row, c);
            out.Ready << line;
        } else if (!cstPis.isEmpty() && !Trimmed(row, 5).isEmpty() && !cstCofins.isEmpty() &&
                   !Trimmed(row, 7).isEmpty())
            out.Invalid << TLine{ncm, QStringLiteral("CSTPIS:") + cstPis, QStringLiteral("CSTCOFINS:") + cstCofins,
                                 name};
        else out.Unchanged << TLine{ncm, name};
    }
    return true;
}

// Returns a lookup that asks the database once per code and remembers the answer, misses included.
// It holds a reference to db, which must outlive it, and it does not notice later changes to
// CAD_NCM, so a new reading should get a new lookup.
TKnownNcm KnownNcmOf(TDatabase& db)
{
    // Shared, so that copies of the returned function use the same memory.
    auto seen = std::make_shared<QHash<QString, bool>>();
    return [&db, seen](const QString& ncm) {
        // No code of the table is longer than its column.
        if (ncm.size() > 10) return false;
        auto it = seen->constFind(ncm);
        if (it != seen->constEnd()) return it.value();
        // The query yields a value if the code exists and an invalid QVariant if no row is found.
        const bool found =
            data::CachedValue(db, QStringLiteral("SELECT FIRST 1 1 FROM CAD_NCM WHERE NCM_CODIGO = ?"), {ncm})
                .isValid();
        seen->insert(ncm, found);
        return found;
    };
}

// ---- Ready lines applied ------------------------------------------------------------------

void ApplyProductLines(TDatabase& db, const QList<TLine>& ready, const TProgress& progress)
{
    const QString nothing = QStringLiteral("Nenhum NCM foi atualizado.");
    // The codes are parsed in a first pass, ahead of the transaction; codes[i] belongs to
    // ready[i], so neither pass may skip a line.
    QList<int> codes;
    for (qsizetype i = 0; i < ready.size(); ++i) {
        int code = 0;
        const QString text = ready[i].value(2).trimmed();
        if (!rtl::TryStrToInt(text, code))
            throw rtl::EConvertError(LineFault(int(i + 1), QStringLiteral("Código"), text, nothing));
        codes << code;
    }
    TTransactionGuard guard(&db, QStringLiteral("atualização de NCMs dos produtos"));
    for (qsizetype i = 0; i < ready.size(); ++i) {
        const QString ncm = ready[i].value(0).trimmed(), cest = ready[i].value(3).trimmed();
        data::CachedExec(db, QStringLiteral("UPDATE PRODUTOS SET NCM = ? WHERE COD_PRODUTO = ?"), {ncm, codes[i]});
        // The CEST belongs to the NCM and not to the product, so it changes for all products of
        // that NCM. If two lines give the same NCM different values, the later one stands.
        if (!cest.isEmpty())
            data::CachedExec(db, QStringLiteral("UPDATE CAD_NCM SET NCM_CEST = ? WHERE NCM_CODIGO = ?"), {cest, ncm});
        if (progress) progress(int(i + 1));
    }
    guard.Commit();
}

void ApplyPisCofinsLines(TDatabase& db, const QList<TLine>& ready, const TProgress& progress)
{
    const QString nothing = QStringLiteral("Nenhuma configuração foi gravada.");
    // The parsed numbers of one line. Number follows the order of numberFields: PIS rate, COFINS
    // rate, then base and rate inside the state, then base and rate outside it.
    struct TValues {
        int Company = 0, CstPis = 0, CstCofins = 0;
        double Number[6] = {};
    };
    // The six rate and base fields, by their column in the line, with their sheet headings.
    static const int numberFields[6] = {5, 7, 12, 13, 14, 15};
    static const char* numberNames[6] = {"Aliq. Pis",      "Aliq. Cofins", "BC.ICMS Dentro",
                                         "Aliq.Dentro UF", "BC.ICMS Fora", "Aliq.Fora UF"};
    QList<TValues> values;
    for (qsizetype i = 0; i < ready.size(); ++i) {
        const TLine& l = ready[i];
        const int line = int(i + 1);
        TValues v;
        // The targets point into v, which is new for each line, so this table is built inside the
        // loop and cannot be static like the others.
        const struct {
            int field;
            const char* name;
            int* target;
        } whole[] = {{0, "Empresa", &v.Company}, {4, "CST Pis", &v.CstPis}, {6, "CST Cofins", &v.CstCofins}};
        for (const auto& w : whole)
            if (!rtl::TryStrToInt(l.value(w.field).trimmed(), *w.target))
                throw rtl::EConvertError(
                    LineFault(line, QString::fromUtf8(w.name), l.value(w.field).trimmed(), nothing));
        // All six numbers are required: a cell that cannot be read as a number ends the whole run
        // with its line and heading, and no default is put in its place.
        for (int n = 0; n < 6; ++n) {
            const QString text = l.value(numberFields[n]).trimmed();
            double d = 0;
            if (!rtl::TryStrToFloat(text, d))
                throw rtl::EConvertError(LineFault(line, QString::fromUtf8(numberNames[n]), text, nothing));
            // Keeps four decimals, with a tie going to the even digit: 0.03125 becomes 0.0312, not
            // 0.0313.
            v.Number[n] = rtl::RoundDecimals(d, 4, rtl::Half::ToEven);
        }
        // The four codes, each no longer than its column.
        static const struct {
            int field;
            const char* name;
            int size;
        } codes[] = {
            {8, "CST Pis Ent.", 3}, {9, "CST Cofins Ent.", 3}, {10, "CST ICMS Ent.", 4}, {11, "CST ICMS Saída", 4}};
        // Checked ahead of the transaction, so a code that is too long is reported by line and
        // field. An empty one passes and is stored as NULL.
        for (const auto& c : codes)
            if (l.value(c.field).trimmed().size() > c.size)
                throw rtl::EConvertError(
                    QStringLiteral("Linha %1 de \"Prontos p/ Atualizar\": o campo \"%2\" tem mais de "
                                   "%3 caracteres (\"%4\"). %5")
                        .arg(line)
                        .arg(QString::fromUtf8(c.name))
                        .arg(c.size)
                        .arg(l.value(c.field).trimmed(), nothing));
        values << v;
    }
    TTransactionGuard guard(&db, QStringLiteral("configuração de PIS/COFINS da planilha"));
    for (qsizetype i = 0; i < ready.size(); ++i) {
        const TLine& l = ready[i];
        const TValues& v = values[i];
        const QString ncm = l.value(1).trimmed();
        // The old row goes first, so the sheet replaces the settings as a whole: an entry code
        // left blank becomes NULL and does not keep its earlier value. When an NCM appears twice
        // for the company, the later line stands.
        data::CachedExec(db, QStringLiteral("DELETE FROM CAD_PISCOFINS WHERE NCM_CODIGO = ? AND COD_EMPRESA = ?"),
                         {ncm, v.Company});
        // The values follow the column list, not the sheet: both codes come before both rates, and
        // the bases and rates of the ICMS come last.
        data::CachedExec(
            db,
            QStringLiteral("INSERT INTO CAD_PISCOFINS (COD_EMPRESA, NCM_CODIGO, PISCOFINS_CSTPIS, PISCOFINS_CSTCOFINS, "
                           "PISCOFINS_ALIQUOTAPIS, PISCOFINS_ALIQUOTACOFINS, PISCOFINS_CSTPIS_ENTRADA, "
                           "PISCOFINS_CSTCOFINS_ENTRADA, PISCOFINS_CSTICMS_ENTRADA, PISCOFINS_CSTICMS_SAIDA, "
                           "PISCOFINS_BCICMS_DENTRO, PISCOFINS_ALIQUFDENTRO, PISCOFINS_BCICMS_FORA, "
                           "PISCOFINS_ALIQUFFORA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {v.Company, ncm, v.CstPis, v.CstCofins, v.Number[0], v.Number[1], TextOrNull(l.value(8).trimmed()),
             TextOrNull(l.value(9).trimmed()), TextOrNull(l.value(10).trimmed()), TextOrNull(l.value(11).trimmed()),
             v.Number[2], v.Number[3], v.Number[4], v.Number[5]});
        if (progress) progress(int(i + 1));
    }
    guard.Commit();
}

} // namespace cadTributacaoRules
