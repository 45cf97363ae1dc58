#pragma once
// The customer record's own rules, which the customer screen calls at every save and tests reach
// without a form: the role flags, the unique active names with the inactive holder renamed, the
// derived columns, the dependants following their holder, the store card's password and the
// agreed prices.

#include <QString>
#include <QStringList>

class TDataSet;
class TDatabase;

namespace ClientesRules {

// Brazil in the central bank's country table.
constexpr int kBrasil = 1058;

// Role flags: none set makes a customer; a card administrator is a supplier and a company, never
// a customer.
void ApplyRoles(TDataSet& row);
// FANTASIA from the name when empty or holding "***".
QString TradeNameFor(const QString& name, const QString& tradeName);
// Sizes keep two characters ("BAG" is stored "BA").
QString StoredSize(const QString& size);
// Document copies: 'X' handed in, 'F' not ("False" cut to one character).
QString DocumentCopyFlag(bool handedIn);

// The refusal of a repeated name or trade name.
extern const char* const kNameInUse; // "Nome fantasia já encontrado em outro cadastro!"

// Among rows that are not "INATIVO" NOME_RAZAO and FANTASIA are unique. Returns kNameInUse when
// another such row (not `code`) holds the name or the trade name; otherwise every "INATIVO" row
// holding one of them gets " - " and its own code appended to its FANTASIA, and it returns empty.
QString ClaimNames(TDatabase& db, int code, const QString& name, const QString& tradeName);

// Posts the customer row that `row` holds in insert or edit state (a live dataset over CLIENTES)
// with the record's completions and checks, in one transaction: roles, FANTASIA, the state
// name of a Brazilian address, PRECOPRODUTO, the required columns ("Favor Preencher os Campos
// Obrigatórios!"), the unique names, a new code from GEN_CLIENTES_ID; then the dependants take
// the holder's status. A refusal raises rtl::Exception with its message and leaves the row in its
// state. Returns the customer's code.
int SaveCustomer(TDataSet& row, TDatabase& db);

// Every row whose holder is `holder` takes `status`.
void PropagateHolderStatus(TDatabase& db, int holder, const QString& status);

// The store card's password, kept as an Argon2id hash; an empty password clears it.
void SetCardPassword(TDatabase& db, int customer, const QString& password);
// True only for the card's own password; false for an empty text or a card without one.
bool VerifyCardPassword(TDatabase& db, int customer, const QString& typed);

// The agreed price of a product for a customer; a second price for the same product replaces it.
void SetAgreedPrice(TDatabase& db, int customer, int product, double value);

} // namespace ClientesRules
