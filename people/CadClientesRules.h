#pragma once
// What the customer registration screen decides without its widgets: the provisional code, the
// save with its checks, completions and effects (one transaction), delete or inactivate, the store
// card's charge and due date, and the field rules of the main tab (operator, limits, searches,
// photo).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QImage;
class TDataSet;
class TDatabase;
class TQuery;

namespace CadClientesRules {

// ---- Codes ---------------------------------------------------------------------------------
// The generator's current value plus one; the generator is not advanced.
int ProvisionalCode(TDatabase& db);
// The next generator value, 1 when it gives 0 or less.
int FinalCode(TDatabase& db);

// ---- Save ----------------------------------------------------------------------------------
// A history note or bank account entered on the screen and written with the customer's save.
struct THeldNote {
    QString Kind; // HISTORICO_TIPO; a note without it is dropped
    QString Text;
    QVariant Date, NextDate;
    int Code = 0;         // HISTORICO_CODIGO of a stored note, 0 for a new one
    bool Deleted = false; // a stored note deleted on the screen
};
struct THeldAccount {
    enum TChange { Added, Changed, Deleted };
    TChange Change = Added;
    int Code = 0; // BANCOSCLI_CODIGO; 0: the next after the highest stored
    int Bank = 0;
    QString Kind, Branch, BranchDigit, Account, AccountDigit, Holder, TaxId;
    QVariant Country, State, Municipality; // COD_PAIS, COD_ESTADO, COD_IBGE
    QString Identification;                // BANCOSCLI_IDENTIFICACAO
};

struct TSaveContext {
    bool IsNew = true;                // insert state; else change state
    int CodeAtStart = 0;              // the code when the change began (0 for a new row)
    bool HadNoCard = true;            // the card number was empty when the change began
    bool Silent = false;              // no IE warning
    bool MunicipalityRequired = true; // the municipality list is visible (Brazil)
    QString NeighbourhoodText;        // the neighbourhood search field
    int ChosenNeighbourhood = -1;
    int ChosenEmployee = -1;
    QString MobileText, PhoneText; // the two phone fields
    QString LineOfBusiness;        // EMPRESA_RAMOATIVIDADE
    bool NextRentalCredit = false; // "Válido p/ Próxima locação"
    QString CompanyState;          // EMPRESA.ESTADO
    int UserCode = 0;
    int DepartmentCode = 0;
    double Now = 0;          // TDateTime; 0: the clock's
    QString CardPassword;    // typed "Senha:", stored as a hash; empty: unchanged
    bool CardCredit = false; // card-credit variant: no card, no credit; credit only for a card above 0
    QList<THeldNote> Notes;
    QList<THeldAccount> Accounts;
    std::function<void(const QString&)> Warn; // the IE warning (the save goes on)
    std::function<void()> AfterRowWritten;    // called inside the transaction (tests)
};

struct TSaveResult {
    bool Saved = false;
    QString Refusal;    // the message of a refused check, or the error
    QString FocusField; // the column whose control takes the cursor after a refusal
    int Code = 0;
    QString Name;
    bool OutOfState = false;
    QString Message; // "Registro Salvo com Sucesso!" / "Registro Alterado com Sucesso!"
};

// Checks, completes and writes the row (in insert or edit state) with its held rows, tab card,
// dependants and card charge in one transaction. A refused check or a failure leaves nothing
// written; the row then goes back to its state with the values it had.
// "C.N.P.J. Inválido" / "C.P.F. Inválido" when a typed document fails its check digits or repeats
// one digit throughout (the check digits of 111.111.111-11 work out); empty when it may be kept.
QString DocumentRefusal(const QString& document, bool company);
TSaveResult SaveCustomerRow(TDataSet& row, TDatabase& db, TSaveContext& ctx);

// The IE check of companies and rural producers: empty when valid or not checked, else the
// warning with the state's name.
QString StateRegistrationWarning(TDatabase& db, const QString& ie, const QString& stateCode);

// Due date of the card charge: from the expiry, back a month while more than 30 days ahead,
// then forward a month when less than 10 days ahead.
double CardChargeDueDate(double expiry, double today);
// Refusal of a new card's expiry, empty when accepted (whole days from today).
QString CardExpiryRefusal(double expiry, double today);

// ---- Delete --------------------------------------------------------------------------------
enum class TDeleteOutcome { Deleted, Inactivated };
// Deletes the customer with its notes, accounts, agreed prices and tab cards in one transaction;
// when the database refuses (receivables refer to the customer) or the customer has sales,
// inactivates it and frees its tab card.
TDeleteOutcome DeleteOrInactivate(TDatabase& db, int code);

// ---- Main tab ------------------------------------------------------------------------------
// The operator of a mobile number as the phone field shows it ("(11)98123-4567").
QString OperatorOf(const QString& mobileText);
// The limit arithmetic, each result rounded to two decimals.
double LimitPercent(double value, double income);
double LimitValue(double percent, double income);
// True when the card expiry's year is two or more above the current one.
bool ExpiryYearTooFar(double expiry, double today);
// The significant words of a blocked-address search (upper case, accents folded).
QStringList AddressWords(const QString& typed);
// Fills query with the blocked-address search; false (query untouched) without a word.
bool BuildAddressSearch(TQuery& query, const QString& typed);
// Fills query with the live name search ("Todos", "Físicas", "Jurídicas", "Fornecedores",
// "Inativos").
void BuildNameSearch(TQuery& query, const QString& typed, const QString& filter);
// First active customer by exact name in the panel's order, 0 when none.
int ExactNameCustomer(TDatabase& db, const QString& name);
// Another active customer with this CPF/CNPJ, 0 when none.
int DuplicateDocument(TDatabase& db, const QString& document, int code);
// CLI_SUBSTITUTO of an activity code: 'S' when either annex is above 0.
QString SubstituteFlag(TDatabase& db, const QString& cnae);
// A picture file drawn into a bitmap at most 400 pixels wide, as BMP bytes; empty on failure.
QByteArray PhotoBitmap(const QImage& picture);
// The state of a municipality, empty when unknown.
QString StateOfMunicipality(TDatabase& db, const QString& ibge);
// The state and municipality codes of a name and state abbreviation; false when not found.
bool FindMunicipality(TDatabase& db, const QString& uf, const QString& name, QString& state, QString& ibge);
// True when the typed text is the password of an active supervisor (hash check).
bool IsSupervisorPassword(TDatabase& db, const QString& typed);

// ---- Installation variants -------------------------------------------------------------
enum class TVariant { Club, PhotoFolder, StartingLimit, HomeCity, CardCredit };
// Compares the company row with the variant's setting, both read now. Contains (trade name) and
// equals (line of business, city) are case-sensitive; an empty setting is off.
// company: EMPRESA.COD_EMPRESA, 0 for the first row.
bool VariantOn(TDatabase& db, TVariant variant, int company = 0);
// The state and municipality codes new customers of the home city get.
QPair<QString, QString> HomeCityCodes(TDatabase& db);
// The photo-folder variant's file of a customer: "<code>.jpg" in the photo folder (mapped).
QString PhotoFolder();
QString PhotoFolderFile(int code);
// Club variant's name search: "Todos", "Sócios", "Dependentes", "Fornecedores", with the holder
// text "code - kinship - holder's name" as TITULAR.
void BuildClubNameSearch(TQuery& query, const QString& typed, const QString& filter);
// The access device's hand-over: CATRACA_STATUS set and the counter CATRACA raised by one.
void SetTurnstileStatus(TDatabase& db, int status);

// ---- Tabs ----------------------------------------------------------------------------------
// BANCOSCLI_CODIGO of a new account: the highest stored for the customer (0 when none) plus the
// rows the list shows plus one.
int NextAccountCode(TDatabase& db, int customer, int listed);

// Contract instalments of a monthly agreement.
struct TContractInstalments {
    int Customer = 0;
    int Months = 0;          // CLI_MESESCONTRATO
    double Monthly = 0;      // CLI_VLCOMBINADO
    double ContractDate = 0; // DT_VENDA
    double FirstDue = 0;     // the first DT_VENCIMENTO
    QVariant Station;        // ECF_CODIGO, null without a cash register
    int UserCode = 0;
    QVariant Department;                           // the customer's COD_DEPARTAMENTO
    std::function<void(int instalment)> BeforeRow; // called before each row is written (tests)
};
// The refusal of a generation, empty when it may run.
QString ContractRefusal(bool customerIsNew, int months, double monthly);
// Due date of instalment i (0 = the first): the first due date moved on by whole months.
double InstalmentDueDate(double firstDue, int i);
// The next REC_CODIGO: the generator advanced until it is above the largest stored key.
int NextReceivableCode(TDatabase& db);
// Writes every instalment in one transaction, or none (the error is thrown on).
int GenerateContractInstalments(TDatabase& db, const TContractInstalments& in);
// "Remover Selecionadas": marks the open instalments excluded by the user; received ones stay.
struct TExcludeResult {
    int Excluded = 0;
    int Received = 0; // left as they are
};
TExcludeResult ExcludeInstalments(TDatabase& db, const QList<int>& codes, int user);
// Fills query with the customer's live contract instalments.
void BuildInstalmentList(TQuery& query, int customer);

// The agreed price of a product: the one row of the customer and product, replaced or added.
void StoreAgreedPrice(TDatabase& db, int customer, int product, double price);

// The permit-type picker's list: titles not attached to the customer (pCli) or to nobody.
void BuildPermitPicker(TQuery& query, int customer);

} // namespace CadClientesRules
