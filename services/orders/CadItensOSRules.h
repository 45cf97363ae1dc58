#pragma once
// The value rules of a service-order item: kinds and billings, the unit price, gross, discount
// and net value of services, hourly and per-kilometre work and parts, the part's price, the
// minimum price, the supervisor's discount limit, the technician's commission and the item
// counter. Pure routines over the values of an OSITEM row; the items screen calls them field by
// field and writes the result into its row.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <vector>

class TDatabase;

namespace CadItensOSRules {

using rtl::Currency;

inline const QString kServico = QStringLiteral("SERVIÇO");
inline const QString kMaoDeObra = QStringLiteral("MÃO DE OBRA");
inline const QString kDeslocamento = QStringLiteral("DESLOCAMENTO");
inline const QString kProduto = QStringLiteral("PRODUTO");
inline const QString kPorServico = QStringLiteral("POR SERVIÇO");
inline const QString kPorHora = QStringLiteral("POR HORA");
inline const QString kPorKm = QStringLiteral("POR KILOMETRAGEM");

// The kinds in the order of the kind group ("0".."3" of OSITEM_GROUP1).
QStringList Kinds();
int KindIndex(const QString& kind); // -1 when none
QString KindOfIndex(const QString& group1);
// The billings a kind offers, and the billing a kind change leaves.
QStringList BillingsOf(const QString& kind);
QString BillingAfterKindChange(const QString& kind, const QString& billing);

// The columns of an item the rules read and write.
struct TItem {
    QString TipoServico, TipoCobranca;
    int CodFuncionario = 0;
    int CodProduto = 0;
    double Quantidade = 1;
    Currency VlUnit, VlBruto, Desconto, Valor, ValorPorHora, Comissao, VlCusto;
    double PcComissao = 0;
    double KmInicial = 0, KmFinal = 0, KmRodada = 0;
    rtl::TDateTime DtInicio = 0, DtFim = 0, TempoBase = 0;
    QString Tempo;
};

// What the screen keeps while a part is edited: the product price and the running gross.
struct TPartEdit {
    Currency Price;
    Currency Gross;
};

// Rule 1: a new item; the order's technician when there is one.
TItem NewItem(int orderEmployee);

// A quantity, rate or percentage typed: the numeric characters read with the decimal comma;
// `ok` false when nothing readable is left.
double ReadNumber(const QString& text, bool* ok = nullptr);
// Money times a quantity, or divided by one (0 when the divisor is 0: nothing to divide).
Currency Times(Currency v, double q);
Currency Over(Currency v, double q);

// Rule 2: a service priced per service.
void ServiceUnitTyped(TItem& it, Currency unit);
void ServiceNetTyped(TItem& it, Currency net);
void ServiceQuantityTyped(TItem& it, const QString& quantity);

// Rule 3: hourly work. The worked time of start to end (seconds dropped): "HH:MM" with hours
// past 24, or "INVÁLIDO" when the end comes before the start.
struct TWorked {
    bool Valid = false;
    QString Text;
    int Hours = 0, Minutes = 0;
    double DecimalHours() const { return Hours + Minutes / 60.0; }
};
rtl::TDateTime ToMinutes(rtl::TDateTime t);
TWorked WorkedTime(rtl::TDateTime start, rtl::TDateTime end);
// Reads "HH:MM" back (the time box); invalid for "INVÁLIDO" or other text.
TWorked ParseWorked(const QString& text);
// Start, end or rate left: TEMPO, TEMPOBASE and VALOR; nothing changes for an invalid time.
TWorked HourlyChanged(TItem& it);
// The net value typed: the rate it gives (0 without time).
void HourlyNetTyped(TItem& it, Currency net);
// At saving: QUANTIDADE is the time in decimal hours, so VL_BRUTO = QUANTIDADE x VL_UNIT = VALOR.
void HourlyAtSave(TItem& it);

// Rule 4: travel by kilometre.
void KmChanged(TItem& it);
void KmNetTyped(TItem& it, Currency net);
void KmAtSave(TItem& it);

// Rule 5: the part's price.
struct TProduct {
    int Code = 0;
    QString Name, ValorFixo;
    Currency Custo, VlVenda, VlVendaMinimo;
    double PcLucro = 0;
};
struct TCostGroup {
    Currency Teto;
    double PcLucro = 0;
};
Currency PartPrice(const TProduct& p, const std::vector<TCostGroup>& groups);
std::vector<TCostGroup> LoadCostGroups(TDatabase& db);
// The part chosen with the quantity in its box.
void PartChosen(TItem& it, TPartEdit& e, const TProduct& p, Currency price, const QString& quantity);
// Rule 6: the part's quantity typed (an unreadable or non-positive one is 1).
void PartQuantityTyped(TItem& it, TPartEdit& e, const QString& quantity);

// Rule 7: the part's discount. The keypad is asked when the percentage passes the user's limit;
// a refusal leaves the item without discount.
struct TDiscount {
    bool Refused = false; // the focus goes back to the box left
    QString Message;      // shown when not empty
    double Percent = 0;   // the percentage box
};
using TAuthorise = std::function<bool()>;
QString DiscountTooLargeMessage();
TDiscount PartDiscountMoney(TItem& it, TPartEdit& e, Currency discount, Currency maxDiscount,
                            const TAuthorise& authorise);
TDiscount PartDiscountPercent(TItem& it, TPartEdit& e, double percent, Currency maxDiscount,
                              const TAuthorise& authorise);

// Rule 8: the part's unit price or gross typed; with `mayChangePrice` false (ALTERAR_VL_PRODUTO
// 'N') the price never goes under the product's VL_VENDA.
void PartUnitTyped(TItem& it, TPartEdit& e, Currency unit, const TProduct& p, bool mayChangePrice);
void PartGrossTyped(TItem& it, TPartEdit& e, Currency gross, const TProduct& p, bool mayChangePrice);
void PartNetTyped(TItem& it);
void PriceFloor(TItem& it, const TProduct& p, bool mayChangePrice);

// Rule 9: the minimum price; true (and the item forced to it) when the unit net price was under it.
QString BelowMinimumMessage();
bool EnforceMinimum(TItem& it, const TProduct& p, double* percent = nullptr);
// The minimum price the order editor computes for an item: its product's VL_VENDA_MINIMO.
Currency MinimumPriceOf(TDatabase& db, int product);

// Rule 10: the technician's commission.
struct TEmployeeRates {
    double Servico = 0, MaoDeObra = 0, Deslocamento = 0, Produto = 0;
};
TEmployeeRates LoadEmployeeRates(TDatabase& db, int employee);
double CommissionPercentOf(const QString& kind, const TEmployeeRates& r);
Currency CommissionOf(Currency valor, double percent);
double CommissionPercent(Currency commission, Currency valor);
// The percentage box read (an unreadable text is 0).
double ReadCommissionPercent(const QString& text);
// After a part's discount or price changed.
void CommissionAfterPartChange(TItem& it);

// The checks of saving, in order; empty when the item may be saved.
enum class TFocus { None, Search, Value, Quantity, Start, Rate };
struct TRefusal {
    QString Message;
    TFocus Focus = TFocus::None;
};
TRefusal SaveRefusal(const TItem& it, const QString& timeBox);
// Values set at saving by billing.
void AtSave(TItem& it);

// The product search of the items screen. The typed text reaches the statement only as
// parameters, matched literally (LIKE patterns escaped), under udf_CollateBr on both sides; the
// order column comes from a fixed list.
struct TProductSearch {
    QString Sql;
    QStringList Names; // parameter names, in the order of Values
    QVariantList Values;
};
QString SearchOrderColumn(const QString& wanted); // NOME_PRODUTO unless one of the list
// contains: "Contenha..."; else "Inicia com..." (afterBackspace: the name pattern drops the last
// character; omitName: Enter on an empty box in incremental mode).
TProductSearch ProductSearch(bool contains, const QString& typed, bool afterBackspace = false, bool omitName = false,
                             const QString& orderColumn = QStringLiteral("NOME_PRODUTO"));
// Whether the text is digits only (the cursor then goes to the row of that barcode).
bool DigitsOnly(const QString& text);

// The item numbers handed out while the editor is open: the highest when it opened, plus one
// for each new item; numbers of deleted items are not reused.
class TItemCounter {
public:
    explicit TItemCounter(int highest = 0) : last_(highest) {}
    static TItemCounter ForOrder(TDatabase& db, int order);
    int Next() { return ++last_; }
    int Last() const { return last_; }

private:
    int last_;
};

} // namespace CadItensOSRules
