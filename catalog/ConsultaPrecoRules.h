#pragma once
// The statement behind the product search (TConsultaPrecoF::Atualiza), callable without the
// screen: the sale screen, the sale-item form, the point of sale and the tests build the same
// search from a TSearchInput.
//
//   ConsultaPrecoRules::TSearchInput in;          // what the screen's fields and boxes hold
//   in.Text = "COCA 2L";
//   const bool exact = ConsultaPrecoRules::BarcodeExists(db, in.Text);
//   auto st = ConsultaPrecoRules::BuildSearch(in, exact);
//   ConsultaPrecoRules::Prepare(query, st);       // SQL text and parameters
//   query.Open();
//
// Every typed word, code, sale number, product key, group and subgroup code reaches the
// statement as a parameter; the sort column is taken only from the result columns below.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDatabase;
class TQuery;

namespace ConsultaPrecoRules {

// What the screen reads of the company, the user and the station (the main data module's rows
// unless a caller gives its own).
struct TScreenSettings {
    QString LineOfBusiness;      // EMPRESA_RAMOATIVIDADE
    QString FiscalStock = "S";   // EMPRESA_BO_ESTOQUE_FISCAL
    QString CostRight = "S";     // USUARIOS.CUSTO_PRODUTO
    QString ProductsRight = "S"; // USUARIOS.PRODUTOS
    bool TouchStation = false;   // CAD_ECF.ECF_TOUCH = 'S'
    QString ProgramFolder;       // where colunas.ini lives; the working folder when empty
};

// The result columns, in their order (ORDER BY uses these positions).
const QStringList& ResultColumns();
// 1-based position of a result column; 0 when the name is not one of them.
int ResultColumnPosition(const QString& field);

struct TSearchInput {
    QString Text;                 // the description field (upper case as typed)
    QString Code;                 // the "Código" field
    bool CodeFieldActive = false; // the "Código" field is the search field
    bool OnlyInStock = false;     // "Somente no estoque"
    bool StartsWith = false;      // "Pesquisar quando inicia com..."
    bool ScaleOnly = false;       // "Produtos da balança"
    bool ResaleOnly = true;       // "Somente Merc.Revenda/Prod.Acabado"
    bool InvalidNcmOnly = false;  // "Somente NCM Inválido"
    bool Apartments = false;      // "Apartamentos"
    bool Inactive = false;        // "Inativos"
    bool TouchLayout = false;     // the group buttons are shown
    int GroupFilter = -1;
    int SubgroupFilter = -1;
    QString SortColumn = QStringLiteral("NOME_PRODUTO");
    bool BrowseMode = false;
    bool TaxFixMode = false;
    QString SaleNumber;
    bool HasProductKeyFilter = false;
    QList<int> ProductKeyFilter;
    QString LineOfBusiness; // EMPRESA_RAMOATIVIDADE
};

struct TSearchStatement {
    QStringList Lines;                      // with named parameters :pN
    QList<QPair<QString, QVariant>> Params; // name (without ':') and value
    QString Text() const { return Lines.join(QLatin1Char('\n')); }
};

// T is 13 characters, all digits: the exact-barcode case applies when some barcode equals it.
bool IsBarcodeText(const QString& text);
// Some product's barcode equals the text (ignoring case); false unless IsBarcodeText.
bool BarcodeExists(TDatabase& db, const QString& text);
// Products in the subgroups of a group (active ones unless inactive ones are listed too).
int SubgroupProductCount(TDatabase& db, int group, bool inactive);
// The words of the typed text: split at blanks, runs of blanks as one; an empty text gives one
// empty word.
QStringList Words(const QString& text);
// Price-table rows join the list (the line of business and where the search was opened from).
bool ListsPriceRows(const TSearchInput& in);

// The whole statement. exactBarcode: the result of BarcodeExists for in.Text.
TSearchStatement BuildSearch(const TSearchInput& in, bool exactBarcode);
// Gives the query the statement's text and parameters (the query is closed first).
void Prepare(TQuery& query, const TSearchStatement& statement);
// Writes the statement text (without values) into c:\rivurudi\busca.txt, replacing it; a file
// that cannot be written is skipped.
void WriteStatementFile(const TSearchStatement& statement);

// Step of the subgroup picker: when a group is chosen and more than one product lies in its
// subgroups, pick(group) gives the subgroup (-1: none); otherwise the subgroup filter is -1.
using TSubgroupPicker = std::function<int(int group)>;
void ApplySubgroupPicker(TDatabase& db, TSearchInput& in, const TSubgroupPicker& pick);

// The whole search as the screen runs it: picker step, exact-barcode check, statement,
// busca.txt, then the query opened.
void Atualiza(TDatabase& db, TQuery& query, TSearchInput& in, const TSubgroupPicker& pick);

} // namespace ConsultaPrecoRules
