#pragma once
// The company settings screen's rules that need no widget: the choice lists, the enabling of the
// line of business, the CFOP checks, the bank account values, the delete check, the settings
// file written with the row, and the remote loyalty points database.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDatabase;
class TZConnection;
class TZQuery;

namespace cadEmpresaRules {

// ---- Choice lists ---------------------------------------------------------------------------
// Line of business: what the screen shows and what the column keeps, in the screen's order.
const QList<QPair<QString, QString>>& LinesOfBusiness();
// Service identification at the point of sale (EMPRESA_MESA).
const QList<QPair<QString, QString>>& ServiceIdentifications();
const QStringList& States();            // the 27 two-letter codes
const QStringList& TaxRegimes();        // CRT
const QStringList& SpecialTaxRegimes(); // CRT_ESP
const QStringList& NfseNatures();
const QStringList& NfseRates();        // NFSE_ALIQUOTA
const QStringList& NfseRates2();       // NFSE_ALIQUOTA2: without "3,35" and "4,00"
const QStringList& NfseEnvironments(); // NFSE_AMBIENTE
// The 20 yearly revenue brackets of the ICMS estimate and the rate of each.
const QStringList& RevenueBrackets();
const QStringList& BracketRates();
// The rate of a bracket text; empty for none.
QString RateOfBracket(const QString& bracket);

// ---- Enabling by line of business ---------------------------------------------------------
struct TLineRule {
    bool HotelHours = true; // "Hr.Venc.Diária:", "Limite Esp.:"
    bool Containers = true; // " Locação de Caçambas "
    bool Places = true;     // "Vagas:"
    bool ClearHotelHours = false;
};
// The rule of a stored line of business; `editing` is true while the row is being edited.
TLineRule LineRule(const QString& storedLine, bool editing);

// ---- CFOP fields --------------------------------------------------------------------------
// The eight main CFOP columns, whose typed codes are checked; and every other CFOP or CST column
// the screen shows.
const QStringList& MainCfopColumns();
enum class TCfopExit { Nothing, OpenLookup, CheckTable };
// What leaving a main CFOP field does: nothing without digits, the lookup unless there are
// exactly four, else the check against CFOP.
TCfopExit CfopExit(const QString& text);
// "5102" or "5.102" as stored ("5.102"); only the digits count.
QString CfopCode(const QString& text);

// ---- Identifiers --------------------------------------------------------------------------
// A non-empty value whose check digits fail.
bool InvalidCnpj(const QString& text);
bool InvalidCpf(const QString& text);
// An account's tax id as stored: with its punctuation when it has 11 or 14 digits and nothing
// but digits and punctuation, as typed otherwise.
QString AccountTaxId(const QString& text);
// What the account's tax id field shows: the CPF mask for 11 characters, the CNPJ mask for 14,
// the text as it is otherwise.
QString MaskedTaxId(const QString& text);

// ---- Bank accounts ------------------------------------------------------------------------
const QStringList& AccountTypes();
const QStringList& BoletoBanks();
const QStringList& BoletoKinds();
struct TBoletoPreset {
    QString Especie, Carteira, LocalPagamento;
};
// Choosing a boleto bank: kind "DM" and wallet "09" where they are empty, and its place of payment.
TBoletoPreset BoletoPreset(const QString& bank, const QString& especie, const QString& carteira);

// ---- Secrets of the row -------------------------------------------------------------------
// Columns kept encrypted with the installation's key.
const QStringList& SecretColumns();
// The text a secret column shows: decrypted, or as stored when it was written in clear.
QString SecretText(const QString& stored);
// The stored form: encrypted ("" stays "").
QString SecretStored(const QString& text);

// ---- Delete -------------------------------------------------------------------------------
extern const char* const kCompanyHasDocuments;
// True when documents (VENDA, CAD_NFE) carry the company's code.
bool CompanyHasDocuments(TDatabase& db, int companyCode);
// Deletes the company's accounts and its row in one transaction.
void DeleteCompany(TDatabase& db, int companyCode);

// ---- The settings file saved with the row ---------------------------------------------------
// Saves the row through `post` and moves the company's fiscal settings file written by `write`
// into place as one change: `write` gets a scratch folder of `folder` and writes the file there;
// then a transaction runs `post`, the file replaces the company's, and the transaction commits.
// Any failure leaves both the row and the file as they were, and raises.
void SaveWithSettingsFile(TDatabase& db, const QString& folder, int companyCode,
                          const std::function<void(const QString& scratchFolder)>& write,
                          const std::function<void()>& post);

// ---- Loyalty points -----------------------------------------------------------------------
struct TPointsFirm {
    int Id = 0;
    QString Fantasia;
    double Percentual = 0;
};
// The firm among the installation's own rows, by its CNPJ (digits).
std::optional<TPointsFirm> FindPointsFirm(TZConnection& connection, TZQuery& query, const QString& cnpj);
// Registers the firm ("PRO" plan); returns its new empresa_id.
int RegisterPointsFirm(TZConnection& connection, TZQuery& query, const QString& fantasia, const QString& cnpj,
                       double percentual);
// Writes the percentage of the firm's own row; rtl::Exception when the installation has no such row.
void UpdatePointsFirm(TZConnection& connection, TZQuery& query, int id, double percentual);

} // namespace cadEmpresaRules
