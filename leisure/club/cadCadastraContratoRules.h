#pragma once
// Rules of "Incluir Contrato" without its screen: the plans, the people a contract charges, its
// value and joining-fee split, the instalments "GERAR PARCELAS" makes and the save of the contract
// with its instalments in one transaction.

#include "leisure/club/cadContratoClubeRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

class TDatabase;

namespace cadCadastraContratoRules {

// "1 ANO A2", "1 ANO", "2 ANOS", "3 ANOS", "4 ANOS", "4 ANOS EA", "5 ANOS".
const QStringList& Plans();
bool IsPlan(const QString& plan);
// The years of a plan: its first character.
int PlanYears(const QString& plan);
// The proposed "Max.Convidados" of a plan ("00", "02", "04").
QString PlanGuests(const QString& plan);
// The tab of the console's price table that prices a plan.
QString PlanPriceTab(const QString& plan);
// The contract date plus the plan's years (29 February moves to the last day of February).
rtl::TDateTime PlanExpiry(const QString& plan, rtl::TDateTime contractDate);
// The plan list's entry of a stored plan text (-1 when none).
int PlanIndexOf(const QString& stored);

// ---- Value ---------------------------------------------------------------------------------

struct TPeopleCount {
    int Paying = 0;    // n
    int ExtraDays = 0; // d
    QString Label;     // "+ d dias" or empty
};
// The counted people's birth dates (none: a paying person) on the contract date; a child of 4 or
// less adds the days from his fifth birthday to the expiry; days above the plan's length become
// paying people.
TPeopleCount CountPeople(const std::vector<std::optional<rtl::TDateTime>>& births, rtl::TDateTime contractDate,
                         rtl::TDateTime expiry, int planYears);

struct TValue {
    std::optional<rtl::Currency> Value; // none: the value stays as it was
    bool ClearLabel = false;
    std::optional<QString> Entry;   // "Valor Entrada"; none: unchanged
    std::optional<int> Instalments; // "Total de Parcelas"; none: unchanged
};
// The plan's value rule and its entry rule. prices[i] is the plan's price for i + 1 people;
// previous the value the field holds. The value is rounded to the cent the field shows.
TValue ContractValue(const QString& plan, const TPeopleCount& count, const std::array<rtl::Currency, 5>& prices,
                     rtl::Currency previous, int contractDays);

// ---- Instalments ---------------------------------------------------------------------------

// The amount in `count` parts: each cut toward zero to two decimals, the last one carrying the rest.
std::vector<rtl::Currency> SplitIntoInstalments(rtl::Currency amount, int count);

struct TInstalment {
    std::optional<int> RecCodigo; // a stored instalment of a contract loaded for change
    int Parcela = 1;
    int NrParcelas = 1;
    rtl::TDateTime Due = 0;
    rtl::Currency Value;
    QString Descricao;
    std::optional<int> TipoCobranca;
    QString TipoCobrancaDescricao;
    bool operator==(const TInstalment&) const = default;
};

// What the screen's fields hold when "GERAR PARCELAS" is pressed (texts as typed).
struct TForm {
    bool ProfileB = false;
    QString DataContrato, Numero, Plano, Pessoas, MaxConvidados, Valor, Vencimento;
    QString Entrada, DataEntrada, TotalParcelas, Venc1;
    QString Mensalidade, TotalMensal, VencMensal; // the box "Mensalidades"
};
enum class TField { None, DataContrato, Numero, Plano, Pessoas, Valor, Vencimento, TotalParcelas, Mensalidade };
struct TGenerated {
    QString Message; // empty: generated
    TField Focus = TField::None;
    QString TotalParcelas; // what "Total de Parcelas" holds afterwards (an entry needs two)
    std::vector<TInstalment> Rows;
    int Nf = 0;              // the number's digits
    rtl::Currency Value;     // the contract value they split
    rtl::TDateTime Date = 0; // contract date
    rtl::TDateTime Expiry = 0;
};
TGenerated Generate(const TForm& form);
// The digits of a contract number read as a number (none without any digit).
std::optional<int> NumberDigits(const QString& number);

// The last row (highest instalment number) set to the value minus the others.
void Rebalance(std::vector<TInstalment>& rows, rtl::Currency contractValue);

// ---- Database ------------------------------------------------------------------------------

// The day of a date column as the data layer hands it (0 for null).
rtl::TDateTime DayOf(const QVariant& v);

// Why the instalments of a stored contract may not be generated again: a received instalment, or a
// movement on or before the cash lock date; empty when they may.
QString RegenerateRefusal(TDatabase& db, int contractKey);

struct TContract {
    std::optional<int> Key; // none: a new contract
    int Holder = 0;
    QString Credencial, Plano, Nomes;
    rtl::Currency Valor;
    rtl::TDateTime Data = 0, Vencimento = 0;
    int Pessoas = 0;
    int MaxConvidados = 0;
};
struct TSaveContext {
    int User = 0;
    int Nf = 0;
    bool Regenerated = false; // the instalments replace the stored ones
};
struct TSaveResult {
    cadContratoClubeRules::TActionResult Action;
    int Key = 0;
};
// The contract row, then (regenerated) the contract's movements and instalments deleted and the
// new ones written, or (not) the changed values and types of its stored instalments; one
// transaction.
TSaveResult SaveContract(TDatabase& db, const TContract& contract, const std::vector<TInstalment>& rows,
                         const TSaveContext& ctx);

// The stored instalments of a contract, by instalment number, with their collection type's description.
std::vector<TInstalment> LoadInstalments(TDatabase& db, int contractKey);

} // namespace cadCadastraContratoRules
