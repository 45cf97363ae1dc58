/*
 * Turns the choices of the customer search into SQL lines with parameters, and holds the database
 * work and text rules around it. One static column table ties each result column to its SQL
 * expression and its hint; the text condition, the sorting, the hints and the printed list's order
 * all look it up there. A search goes from a plain TConsoleSearch to a statement that the caller
 * applies and opens. The functions keep no state between calls: marks and settings live in the
 * database handed in, and the changes that touch several customers run in one transaction.
 */
#include "people/pesqClienteRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "core/principalServicesRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"

#include <QHash>

namespace pesqClienteRules {

namespace {

// Result column -> the expression it is searched and ordered by. The text condition applies to
// the first group only; the others only order the list.
struct TColumnDef {
    const char* column;
    const char* expression;
    bool searched;
    // Holds accented UTF-8 text, so ColumnHint decodes it with fromUtf8; the names and expressions
    // are plain ASCII.
    const char* hint;
};

// The order is the one ResultColumns returns. The prefix of an expression is a table alias of
// BuildConsoleSearch, and code below decides by it: "P." marks a column that needs the products
// join, and ListOrderBy keeps just C, B, M and E.
const TColumnDef kConsoleColumns[] = {
    {"BO_SELECIONADO", "C.BO_SELECIONADO", false, ""},
    {"NOME_RAZAO", "C.NOME_RAZAO", true, "Obs.: Digite a Razão Social."},
    {"FANTASIA", "C.FANTASIA", true, "Obs.: Digite o Nome ou a Fantasia."},
    {"NOME_PRODUTO", "P.NOME_PRODUTO", true, "Obs.: Digite o nome do produto."},
    {"VL_VENDA", "P.VL_VENDA", true, "Obs.: Digite o valor do produto."},
    {"CPF_CNPJ", "C.CPF_CNPJ", true, "Obs.: Digite o CNPJ ou o CPF."},
    {"GRUPOCLI_DESCRICAO", "G.GRUPOCLI_DESCRICAO", true, "Obs.: Digite o Grupo."},
    {"ENDERECO_RESIDENCIAL", "C.ENDERECO_RESIDENCIAL", true, "Obs.: Digite o Endereço."},
    {"NR_RESIDENCIAL", "C.NR_RESIDENCIAL", true, "Obs.: Digite o Nº do Endereço."},
    {"NOME_MUNICIPIO", "M.NOME_MUNICIPIO", true, "Obs.: Digite o Nome do Município."},
    {"BAIRRO_NOME", "B.BAIRRO_NOME", true, "Obs.: Digite Nome do Bairro."},
    {"BAIRRO_RESIDENCIAL", "C.BAIRRO_RESIDENCIAL", true, "Obs.: Digite Nome do Bairro."},
    {"UF", "E.UF", true, "Obs.: Digite a UF."},
    {"DEPARTAMENTO", "D.DEPARTAMENTO", true, "Obs.: Digite o Departamento."},
    {"TIPO_CLIENTE", "C.TIPO_CLIENTE", true, "Obs.: Digite o Tipo de Pessoa."},
    {"TELEFONE_RESIDENCIAL", "C.TELEFONE_RESIDENCIAL", true, "Obs.: Digite o nr. do telefone."},
    {"CELULAR", "C.CELULAR", true, "Obs.: Digite o nr. do celular."},
    {"EMAIL", "C.EMAIL", true, "Obs.: Digite o E-mail."},
    {"CLI_REFEMPRESA1", "C.CLI_REFEMPRESA1", false, ""},
    {"CLI_CP_3X4", "C.CLI_CP_3X4", false, ""},
    {"CLI_CP_RG", "C.CLI_CP_RG", false, ""},
    {"CLI_CP_CPF", "C.CLI_CP_CPF", false, ""},
    {"CLI_CP_ESCOLAR", "C.CLI_CP_ESCOLAR", false, ""},
    {"CLI_CP_ELEITOR", "C.CLI_CP_ELEITOR", false, ""},
    {"CLI_CP_RESIDENCIA", "C.CLI_CP_RESIDENCIA", false, ""},
    {"CLI_CP_NASCIMENTO", "C.CLI_CP_NASCIMENTO", false, ""},
};

// Ignores case and returns a pointer into the static table, which stays valid; null for a name not
// in it. The SQL takes the expression found here, not the name passed in, so an unknown name can't
// reach the statement.
const TColumnDef* ConsoleColumn(const QString& column)
{
    for (const TColumnDef& c : kConsoleColumns)
        if (column.compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

// Tells whether the column exists only with the products join; null counts as no.
bool ProductColumn(const TColumnDef* c) { return c && QLatin1String(c->expression).startsWith(QLatin1String("P.")); }

// The column's expression in the ORDER BY of a search; the name when the column is unknown or
// names the products without their join.
QString OrderExpression(const QString& column, bool combined)
{
    // VL_VENDA is sorted here as a number, so 9 comes before 10, while SearchExpression casts it
    // to text for the comparison.
    const TColumnDef* c = ConsoleColumn(column);
    // Without the join the alias P isn't in the statement and naming it would make the query fail,
    // so the sort falls back to the name.
    if (!c || (ProductColumn(c) && !combined)) return QStringLiteral("C.NOME_RAZAO");
    return QLatin1String(c->expression);
}

// An empty text means no restriction. Customers and Suppliers test one flag each, so a record with
// both flags at 'S' is found under either role.
QString RoleCondition(TRole role)
{
    switch (role) {
    case TRole::Customers: return QStringLiteral("C.CLI_CLI_SN = 'S'");
    case TRole::Suppliers: return QStringLiteral("C.CLI_FOR_SN = 'S'");
    case TRole::Both: break;
    }
    return QString();
}

// "COLUMN IN (:p0, :p1, ...)" with one parameter per value.
template <typename T> QString InList(const QString& column, const char* prefix, const QList<T>& values, TFieldType type,
                                     TCustomerStatement& st)
{
    // Callers must skip an empty list, since "IN ()" isn't valid SQL. Values 3 and 7 with the
    // prefix pDepto give "C.COD_DEPARTAMENTO IN (:pDepto0, :pDepto1)" and add two parameters to st
    // in the same order.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i) {
        const QString name = QLatin1String(prefix) + QString::number(i);
        marks << QLatin1Char(':') + name;
        st.Params.append({name, QVariant(values[i]), type});
    }
    return column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Runs one list query: field 0 becomes the code, and the callback makes the shown text from the
// current row. The items keep the order the SQL gives.
QList<TListItem> Items(TDatabase& db, const QString& sql, const std::function<QString(TQuery&)>& text)
{
    TQuery q(&db);
    q.SQL.Add(sql);
    q.Open();
    QList<TListItem> items;
    for (q.First(); !q.Eof(); q.Next()) items.append({q.Fields(0)->AsString(), text(q)});
    return items;
}

// Starts with WHERE and always holds one condition, so a caller can go on with " AND ...", as
// GroupItems does. Inactive customers add no entries to the filter lists.
QString ActiveOfRole(TRole role)
{
    QString where = QStringLiteral("WHERE C.CLI_STATUS = 'ATIVO'");
    const QString r = RoleCondition(role);
    if (!r.isEmpty()) where += QStringLiteral(" AND ") + r;
    return where;
}

} // namespace

const QStringList& ResultColumns()
{
    // Built on the first call and kept, so the returned reference stays valid while the program
    // runs.
    static const QStringList columns = [] {
        QStringList l;
        for (const TColumnDef& c : kConsoleColumns) l << QLatin1String(c.column);
        return l;
    }();
    return columns;
}

// Empty for an unknown column, for one that only sorts, and for a product column without the join;
// BuildConsoleSearch then leaves out the text condition and still runs.
QString SearchExpression(const QString& column, bool combined)
{
    const TColumnDef* c = ConsoleColumn(column);
    if (!c || !c->searched || (ProductColumn(c) && !combined)) return QString();
    // The agreed value is a number: compared as its text.
    if (column.compare(QLatin1String("VL_VENDA"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("CAST(P.VL_VENDA AS VARCHAR(30))");
    return QLatin1String(c->expression);
}

QString ColumnHint(const QString& column)
{
    const TColumnDef* c = ConsoleColumn(column);
    return c ? QString::fromUtf8(c->hint) : QString();
}

// Writes the parts in the order SQL needs: columns, joins, conditions, sorting. Each condition
// adds its parameters to st where it is written, which keeps names and values together. A default
// TConsoleSearch has one condition, the active status.
TCustomerStatement BuildConsoleSearch(const TConsoleSearch& s)
{
    TCustomerStatement st;
    st.SQL << QStringLiteral(
                  "SELECT C.COD_CLIENTE, C.NOME_RAZAO, C.FANTASIA, C.ENDERECO_RESIDENCIAL, C.NR_RESIDENCIAL,")
           << QStringLiteral(
                  "  C.BAIRRO_RESIDENCIAL, C.EMAIL, C.TELEFONE_RESIDENCIAL, C.CELULAR, C.CPF_CNPJ, C.TIPO_CLIENTE,")
           << QStringLiteral(
                  "  C.CLI_STATUS, C.BO_SELECIONADO, C.CLI_CLI_SN, C.CLI_FOR_SN, C.CLI_BLOQUEADO, C.CLI_CP_3X4,")
           << QStringLiteral("  C.CLI_CP_RG, C.CLI_CP_CPF, C.CLI_CP_ESCOLAR, C.CLI_CP_ELEITOR, C.CLI_CP_RESIDENCIA,")
           << QStringLiteral(
                  "  C.CLI_CP_NASCIMENTO, C.CLI_REFEMPRESA1, C.CLI_VL_LIMITE_MENSAL, D.DEPARTAMENTO, D.COR, E.UF,")
           << QStringLiteral("  M.NOME_MUNICIPIO, B.BAIRRO_CODIGO, B.BAIRRO_NOME, G.GRUPOCLI_DESCRICAO,");
    // Both branches give NOME_PRODUTO and VL_VENDA, the second as typed NULLs, so the result has
    // the same fields either way and the grid's columns find theirs.
    if (s.Combined) st.SQL << QStringLiteral("  P.NOME_PRODUTO, P.VL_VENDA");
    else
        st.SQL << QStringLiteral(
            "  CAST(NULL AS VARCHAR(150)) AS NOME_PRODUTO, CAST(NULL AS DOUBLE PRECISION) AS VL_VENDA");
    // DEPARTAMENTOS is joined inner, so a customer without a matching department isn't listed; the
    // LEFT JOINs keep customers whose state, city, neighbourhood or group is missing.
    st.SQL << QStringLiteral("FROM CLIENTES C")
           << QStringLiteral("JOIN DEPARTAMENTOS D ON D.COD_DEPARTAMENTO = C.COD_DEPARTAMENTO")
           << QStringLiteral("LEFT JOIN ESTADOS E ON E.COD_ESTADO = C.COD_ESTADO")
           << QStringLiteral("LEFT JOIN MUNICIPIOS M ON M.COD_IBGE = C.COD_IBGE")
           << QStringLiteral("LEFT JOIN CAD_BAIRRO B ON B.BAIRRO_CODIGO = C.BAIRRO_CODIGO")
           << QStringLiteral("LEFT JOIN CAD_GRUPOCLI G ON G.GRUPOCLI_CODIGO = C.GRUPOCLI_CODIGO");
    // Gives one row for each product priced for the customer: three products show the customer
    // three times, and a customer with none drops out.
    if (s.Combined)
        st.SQL << QStringLiteral("JOIN CAD_PRECOCLIENTE PC ON PC.COD_CLIENTE = C.COD_CLIENTE")
               << QStringLiteral("JOIN PRODUTOS P ON P.COD_PRODUTO = PC.COD_PRODUTO");

    QStringList where;
    if (!s.Inactive) where << QStringLiteral("C.CLI_STATUS = 'ATIVO'");
    const QString expression = SearchExpression(s.Column, s.Combined);
    // "Starts with" and an empty text adds no condition; "contains" adds one even then, with the
    // pattern "%%".
    if (!expression.isEmpty() && (s.Contains || !s.Text.isEmpty())) {
        // "SIL" becomes "%SIL%" for contains and "SIL%" for starts with.
        const QString pattern = s.Contains ? QLatin1Char('%') + s.Text + QLatin1Char('%') : s.Text + QLatin1Char('%');
        where << QStringLiteral("udf_CollateBr(%1) LIKE udf_CollateBr(CAST(:pBusca AS VARCHAR(200)))").arg(expression);
        st.Params.append({QStringLiteral("pBusca"), pattern, ftString});
    }
    const QString role = RoleCondition(s.Role);
    if (!role.isEmpty()) where << role;
    if (!s.Cities.isEmpty()) where << InList(QStringLiteral("C.COD_IBGE"), "pCidade", s.Cities, ftString, st);
    if (!s.Departments.isEmpty())
        where << InList(QStringLiteral("C.COD_DEPARTAMENTO"), "pDepto", s.Departments, ftInteger, st);
    if (!s.Groups.isEmpty()) where << InList(QStringLiteral("C.GRUPOCLI_CODIGO"), "pGrupo", s.Groups, ftInteger, st);
    // Any negative code means all employees.
    if (s.Employee >= 0) {
        where << QStringLiteral("C.COD_FUNCIONARIO = :pFuncionario");
        st.Params.append({QStringLiteral("pFuncionario"), s.Employee, ftInteger});
    }
    // The first condition gets WHERE and the rest get AND; with none, the statement has no WHERE
    // line.
    for (int i = 0; i < where.size(); ++i)
        st.SQL << (i == 0 ? QStringLiteral("WHERE ") : QStringLiteral("  AND ")) + where[i];

    // The city leads when grouping, so that the rows of one city follow each other; then come the
    // search column and the chosen name. UF grouped by city with the trade name gives
    // "M.NOME_MUNICIPIO, E.UF, C.FANTASIA".
    QStringList order;
    if (s.GroupByCity) order << QStringLiteral("M.NOME_MUNICIPIO");
    order << OrderExpression(s.Column, s.Combined);
    order << (s.SubOrderTradeName ? QStringLiteral("C.FANTASIA") : QStringLiteral("C.NOME_RAZAO"));
    st.SQL << QStringLiteral("ORDER BY ") + order.join(QStringLiteral(", "));
    return st;
}

// Parameters follow the statement as SQL comment lines, such as "-- :pBusca = SIL%".
QString StatementText(const TCustomerStatement& statement)
{
    QStringList lines = statement.SQL;
    for (const auto& p : statement.Params) lines << QStringLiteral("-- :%1 = %2").arg(p.Name, p.Value.toString());
    return lines.join(QLatin1Char('\n'));
}

QString CountText(int count)
{
    return count < 0 ? QStringLiteral("00") : rtl::FormatFloat(QStringLiteral("##,00"), count);
}

// ORDER BY names only selected columns, as SELECT DISTINCT requires. City and state are joined in
// the text, as in "CURITIBA/PR", which tells cities of the same name apart.
QList<TListItem> CityItems(TDatabase& db, TRole role)
{
    return Items(
        db,
        QStringLiteral(
            "SELECT DISTINCT M.COD_IBGE, M.NOME_MUNICIPIO, E.UF FROM CLIENTES C "
            "JOIN MUNICIPIOS M ON M.COD_IBGE = C.COD_IBGE LEFT JOIN ESTADOS E ON E.COD_ESTADO = M.COD_ESTADO ") +
            ActiveOfRole(role) + QStringLiteral(" ORDER BY M.NOME_MUNICIPIO, E.UF"),
        [](TQuery& q) { return q.Fields(1)->AsString() + QLatin1Char('/') + q.Fields(2)->AsString(); });
}

QList<TListItem> DepartmentItems(TDatabase& db, TRole role)
{
    return Items(db,
                 QStringLiteral("SELECT DISTINCT D.COD_DEPARTAMENTO, D.DEPARTAMENTO FROM CLIENTES C "
                                "JOIN DEPARTAMENTOS D ON D.COD_DEPARTAMENTO = C.COD_DEPARTAMENTO ") +
                     ActiveOfRole(role) + QStringLiteral(" ORDER BY D.DEPARTAMENTO"),
                 [](TQuery& q) { return q.Fields(1)->AsString(); });
}

// The inner join leaves out customers without a group, so the list has no blank entry for them.
QList<TListItem> GroupItems(TDatabase& db, TRole role)
{
    return Items(db,
                 QStringLiteral("SELECT DISTINCT G.GRUPOCLI_CODIGO, G.GRUPOCLI_DESCRICAO FROM CLIENTES C "
                                "JOIN CAD_GRUPOCLI G ON G.GRUPOCLI_CODIGO = C.GRUPOCLI_CODIGO ") +
                     ActiveOfRole(role) + QStringLiteral(" AND C.CLI_CLI_SN = 'S' ORDER BY G.GRUPOCLI_DESCRICAO"),
                 [](TQuery& q) { return q.Fields(1)->AsString(); });
}

QList<TListItem> EmployeeItems(TDatabase& db)
{
    QList<TListItem> items{{QStringLiteral("-1"), QStringLiteral("TODOS")}};
    items += Items(db,
                   QStringLiteral("SELECT COD_FUNCIONARIO, NM_FUNCIONARIO FROM FUNCIONARIO WHERE FUNC_STATUS = 'ATIVO' "
                                  "ORDER BY NM_FUNCIONARIO"),
                   [](TQuery& q) { return q.Fields(1)->AsString(); });
    return items;
}

void ClearMarks(TDatabase& db)
{
    // Only 'S' marks: rows that read as unmarked are left alone, which spares their triggers.
    db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET BO_SELECIONADO = 'N' WHERE BO_SELECIONADO = 'S'"));
}

// One statement flips the mark, with no gap between reading and writing it. A NULL mark falls to
// ELSE and becomes 'S'.
void ToggleMark(TDatabase& db, int customer)
{
    db.ExecSQL(
        QStringLiteral("UPDATE CLIENTES SET BO_SELECIONADO = CASE WHEN BO_SELECIONADO = 'S' THEN 'N' ELSE 'S' END "
                       "WHERE COD_CLIENTE = ?"),
        {customer});
}

// Clearing and marking share one transaction, committed after the last update, so a failure
// halfway doesn't commit a partial set. An empty list just clears; a code given twice repeats an
// update with the same result.
void MarkOnly(TDatabase& db, const QList<int>& customers)
{
    TTransactionGuard guard(&db, QStringLiteral("marcar clientes"));
    ClearMarks(db);
    for (int i = int(customers.size()) - 1; i >= 0; --i)
        db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET BO_SELECIONADO = 'S' WHERE COD_CLIENTE = ?"), {customers[i]});
    guard.Commit();
}

// Reads the row with the lowest code, the same one SaveSettings writes. Without a row the defaults
// of TSettings hold, and a flag other than "S" counts as off.
TSettings LoadSettings(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT FIRST 1 PESQCLIENTES_INICIARCOM, PESQCLIENTES_CONTENHA, PESQCLIENTES_INCREMENTAL "
                             "FROM CONFIGURACOES ORDER BY COD_CONFIGURACAO"));
    q.Open();
    TSettings s;
    if (q.IsEmpty()) return s;
    s.Contains = q.Fields(1)->AsString() == QLatin1String("S");
    // Derived from Contains instead of read, so the two choices come out opposite whatever the row
    // holds.
    s.StartsWith = !s.Contains;
    s.Incremental = q.Fields(2)->AsString() == QLatin1String("S");
    return s;
}

void SaveSettings(TDatabase& db, const TSettings& s)
{
    auto flag = [](bool on) { return on ? QStringLiteral("S") : QStringLiteral("N"); };
    // The settings row belongs to the application core; the first save makes it when missing.
    const QVariant code =
        db.QueryValue(QStringLiteral("SELECT FIRST 1 COD_CONFIGURACAO FROM CONFIGURACOES ORDER BY COD_CONFIGURACAO"));
    // With codes 2 and 5 in the table, row 2 is updated; with an empty table, row 1 is inserted.
    db.ExecSQL(
        QStringLiteral(
            "UPDATE OR INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, PESQCLIENTES_INICIARCOM, PESQCLIENTES_CONTENHA, "
            "PESQCLIENTES_INCREMENTAL) VALUES (?, ?, ?, ?) MATCHING (COD_CONFIGURACAO)"),
        {code.isValid() ? code.toInt() : 1, flag(s.StartsWith), flag(s.Contains), flag(s.Incremental)});
}

// Builds one SET list for all customers and runs it for one customer at a time. The sets and
// values grow in step, and the customer's code goes last to meet the final "?": department 4 and
// status "INATIVO" for customer 17 bind 4, "INATIVO", 17.
void ApplyBulkChange(TDatabase& db, const QList<int>& customers, const TBulkChange& change,
                     const std::function<void()>& step)
{
    // The record requires a department: refused before anything is written.
    if (!change.KeepDepartment && (change.Department.isNull() || !change.Department.isValid()))
        throw rtl::Exception(PrincipalServicesRules::kRequiredText);
    QStringList sets;
    QVariantList values;
    if (!change.KeepDepartment) {
        sets << QStringLiteral("COD_DEPARTAMENTO = ?");
        values << change.Department.toInt();
    }
    if (!change.KeepGroup) {
        sets << QStringLiteral("GRUPOCLI_CODIGO = ?");
        // No group is bound as a NULL of integer type, which clears the column. Unlike the
        // department, an empty group is accepted.
        values << (change.Group.isNull() || !change.Group.isValid() ? QVariant(QMetaType(QMetaType::Int))
                                                                    : QVariant(change.Group.toInt()));
    }
    if (!change.KeepStatus) {
        sets << QStringLiteral("CLI_STATUS = ?");
        values << change.Status;
    }
    TTransactionGuard guard(&db, QStringLiteral("alteração múltipla de clientes"));
    for (int customer : customers) {
        // Saved unchanged when every box is kept, as the record's own save would.
        if (sets.isEmpty())
            db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET COD_CLIENTE = COD_CLIENTE WHERE COD_CLIENTE = ?"),
                       {customer});
        else
            db.ExecSQL(QStringLiteral("UPDATE CLIENTES SET ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE COD_CLIENTE = ?"),
                       values + QVariantList{customer});
        // Runs before the commit, so the change isn't final yet when it is called, and an
        // exception thrown by it skips the commit.
        if (step) step();
    }
    guard.Commit();
}

// ---- Printed list ---------------------------------------------------------------------------

TListLayout LayoutFor(bool oneLine, bool oneLineModel2)
{
    if (oneLine) return TListLayout::OneLine;
    return oneLineModel2 ? TListLayout::OneLineModel2 : TListLayout::TwoLines;
}

// The flag swaps the word for customers; the suppliers' title is the same either way.
QString ListTitle(TRole role, bool union_)
{
    switch (role) {
    case TRole::Customers:
        return union_ ? QStringLiteral("RELATÓRIO DE ASSOCIADOS") : QStringLiteral("RELATÓRIO DE CLIENTES");
    case TRole::Suppliers: return QStringLiteral("RELATÓRIO DE FORNECEDORES");
    case TRole::Both: break;
    }
    return union_ ? QStringLiteral("RELATÓRIO DE ASSOCIADOS E FORNECEDORES")
                  : QStringLiteral("RELATÓRIO DE CLIENTES E FORNECEDORES");
}

// The trade name needs both the sub-ordering and a person kind other than "FÍSICA", so an empty
// kind gets the trade name too.
QString ListName(bool subOrderTradeName, const QString& personKind, const QString& name, const QString& tradeName)
{
    if (subOrderTradeName && personKind != QStringLiteral("FÍSICA")) return tradeName;
    return name;
}

// Without a street nothing is printed, even when there is a number. The registered neighbourhood
// wins over the free text: "RUA A", "10", "" and "CENTRO" give "RUA A, 10, CENTRO". Trimming
// serves the tests only; the parts are joined as stored.
QString ListAddress(const QString& street, const QString& number, const QString& neighbourhood,
                    const QString& freeNeighbourhood)
{
    if (street.trimmed().isEmpty()) return QString();
    QString address = street;
    if (!number.trimmed().isEmpty()) address += QStringLiteral(", ") + number;
    if (!neighbourhood.trimmed().isEmpty()) address += QStringLiteral(", ") + neighbourhood;
    else if (!freeNeighbourhood.trimmed().isEmpty()) address += QStringLiteral(", ") + freeNeighbourhood;
    return address;
}

QString ListDocument(const QString& personKind, const QString& document)
{
    if (document.trimmed().isEmpty()) return document;
    // Masked from its digits: a document stored with its punctuation prints the same.
    QString digits;
    for (QChar c : document)
        if (c.isDigit()) digits += c;
    // Any kind but "FÍSICA", accent included, gets the CNPJ mask.
    return personKind == QStringLiteral("FÍSICA") ? FuncoesU::FormatCpf(digits) : FuncoesU::FormatCnpj(digits);
}

// Returns the columns without the words ORDER BY. "UF" grouped by city gives "M.NOME_MUNICIPIO,
// E.UF, C.NOME_RAZAO"; "DEPARTAMENTO" without grouping gives just "C.NOME_RAZAO".
QString ListOrderBy(const QString& column, bool groupByCity, bool subOrderTradeName)
{
    // The list's statement: CLIENTES C, CAD_BAIRRO B, MUNICIPIOS M, ESTADOS E.
    static const QHash<QString, QString> listed = [] {
        QHash<QString, QString> h;
        for (const TColumnDef& c : kConsoleColumns) {
            const QString e = QLatin1String(c.expression);
            // Columns under D, G and P stay out of the map because the list's statement doesn't
            // have those tables; naming one would make it fail.
            if (e.startsWith(QLatin1String("C.")) || e.startsWith(QLatin1String("B.")) ||
                e.startsWith(QLatin1String("M.")) || e.startsWith(QLatin1String("E.")))
                h.insert(QLatin1String(c.column), e);
        }
        return h;
    }();
    QStringList order;
    if (groupByCity) order << QStringLiteral("M.NOME_MUNICIPIO");
    // The map's keys are upper case, hence toUpper; a column not in the map gives an empty text
    // and adds nothing to the sort.
    const QString e = listed.value(column.toUpper());
    if (!e.isEmpty()) order << e;
    order << (subOrderTradeName ? QStringLiteral("C.FANTASIA") : QStringLiteral("C.NOME_RAZAO"));
    return order.join(QStringLiteral(", "));
}

} // namespace pesqClienteRules
