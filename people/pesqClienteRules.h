#pragma once
// The customer search console without its form: the statement of a search (the search column
// from a fixed list, every typed text, code and choice as a parameter), the filter lists, the
// shared print marks, the saved search settings, the bulk change of department, group and status
// in one transaction, and the rules of the printed customer list.

#include "people/cadBuscaClienteRules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDatabase;

namespace pesqClienteRules {

enum class TRole { Both, Customers, Suppliers };

struct TConsoleSearch {
    QString Column = QStringLiteral("NOME_RAZAO"); // the search column (a result column)
    QString Text;                                  // the search field
    bool Contains = false;                         // "&Contenha..." (else "&Inicia com...")
    TRole Role = TRole::Both;
    bool Inactive = false;          // " Clientes Inativos"
    bool Combined = false;          // "&Produtos Combinados"
    bool GroupByCity = false;       // "Agrupar por cidade"
    bool SubOrderTradeName = false; // "Fantasia / Apelido" (else "Razão Social")
    QStringList Cities;             // chosen COD_IBGE
    QList<int> Departments;         // chosen COD_DEPARTAMENTO
    QList<int> Groups;              // chosen GRUPOCLI_CODIGO
    int Employee = -1;              // COD_FUNCIONARIO; -1: "TODOS"
};

using cadBuscaClienteRules::TCustomerStatement;

// The columns a search column may name, in the grid's order; anything else searches by name.
const QStringList& ResultColumns();
// The qualified expression compared with the text; empty for a column without a text condition.
QString SearchExpression(const QString& column, bool combined);
// The hint under the search field; empty for a column without one.
QString ColumnHint(const QString& column);

TCustomerStatement BuildConsoleSearch(const TConsoleSearch& search);
// The statement's text with its parameters, as written to busca.txt.
QString StatementText(const TCustomerStatement& statement);

// The "Registros" field: "##,00"; a count below zero shows "00".
QString CountText(int count);

// Filter lists of the role: each item a code and the shown text, in shown order.
struct TListItem {
    QString Code;
    QString Text;
};
QList<TListItem> CityItems(TDatabase& db, TRole role);
QList<TListItem> DepartmentItems(TDatabase& db, TRole role);
QList<TListItem> GroupItems(TDatabase& db, TRole role);
// "TODOS" first, then the active employees by name.
QList<TListItem> EmployeeItems(TDatabase& db);

// ---- Marks (CLIENTES.BO_SELECIONADO, shared by every station) -------------------------------
void ClearMarks(TDatabase& db);
// 'S' when it was anything else, 'N' otherwise.
void ToggleMark(TDatabase& db, int customer);
// Every mark cleared, then exactly these customers marked.
void MarkOnly(TDatabase& db, const QList<int>& customers);

// ---- Saved settings of the console (CONFIGURACOES) ------------------------------------------
struct TSettings {
    bool StartsWith = true;
    bool Contains = false;
    bool Incremental = false;
};
TSettings LoadSettings(TDatabase& db);
void SaveSettings(TDatabase& db, const TSettings& settings);

// ---- Bulk change ----------------------------------------------------------------------------
struct TBulkChange {
    bool KeepDepartment = true;
    QVariant Department; // null: cleared
    bool KeepGroup = true;
    QVariant Group; // null: cleared
    bool KeepStatus = true;
    QString Status; // "ATIVO" or "INATIVO"
};
// Saves every customer with the change, all in one transaction; a refusal (a department left
// empty, which the record requires, or the database's) raises rtl::Exception with its message and
// leaves every customer as it was. `step` runs after each customer.
void ApplyBulkChange(TDatabase& db, const QList<int>& customers, const TBulkChange& change,
                     const std::function<void()>& step = {});

// ---- Printed list ---------------------------------------------------------------------------
enum class TListLayout { TwoLines, OneLine, OneLineModel2 };
// "1 linha" wins over "1 linha / Modelo 2".
TListLayout LayoutFor(bool oneLine, bool oneLineModel2);
QString ListTitle(TRole role, bool union_);
// The name printed under "Nome/Razão" or "Fantasia/Nome".
QString ListName(bool subOrderTradeName, const QString& personKind, const QString& name, const QString& tradeName);
QString ListAddress(const QString& street, const QString& number, const QString& neighbourhood,
                    const QString& freeNeighbourhood);
QString ListDocument(const QString& personKind, const QString& document);
// ORDER BY of the list: the console's last search column as far as the list's statement holds
// it (department, group, product and combined value are left out; "UF" is the state's), the
// city first when the console grouped by city, then the sub-ordering.
QString ListOrderBy(const QString& column, bool groupByCity, bool subOrderTradeName);

} // namespace pesqClienteRules
