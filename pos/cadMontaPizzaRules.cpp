/*
 * Prices a pizza, builds the flavour search and turns a priced pizza into sale line values,
 * without widgets or database access. PizzaTotal chooses the price columns and reads them through
 * the caller's function. LineOf divides that total by the quantity again, so both must get the
 * same quantity, at least 1.
 */
#include "pos/cadMontaPizzaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"

namespace cadMontaPizzaRules {

namespace {


// These captions double as short column names: "EG" leads to PRECOPIZZA_EG, or PRECOPIZZA_EG_E
// when special.
const QStringList kSizes = {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("EG"),
                            QStringLiteral("EP")};

} // namespace

QString PriceColumn(const QString& shortName, bool deliveryPrices)
{
    return (deliveryPrices ? QStringLiteral("PRECOPIZZA_ENT_") : QStringLiteral("PRECOPIZZA_")) + shortName;
}

// Adds base price and border, then multiplies: with 50.00 for G, 8.00 for the border and quantity
// 2 the total is 116.00. Special is tested before sweet and wins when both are set.
std::optional<rtl::Currency> PizzaTotal(const TPizzaChoice& c, const TPriceColumn& price)
{
    if (c.Size.isEmpty() && !c.Promocional) return std::nullopt;
    auto at = [&](const QString& shortName) { return rtl::Currency(price(PriceColumn(shortName, c.DeliveryPrices))); };
    rtl::Currency total{};
    if (!c.Metro) {
        if (kSizes.contains(c.Size)) {
            if (c.Especial) total += at(c.Size + QStringLiteral("_E"));
            else if (c.Doce) total += at(c.Size + QStringLiteral("_DOCE"));
            else total += at(c.Size);
        }
        // Assigned, not added: the promotional price replaces that of the size.
        if (c.Promocional) total = at(QStringLiteral("E"));
    } else if (c.Size == QLatin1String("1/2m")) {
        total += at(c.Especial ? QStringLiteral("12M_E") : QStringLiteral("12M"));
    } else if (c.Size == QLatin1String("1m")) {
        total += at(c.Especial ? QStringLiteral("1M_E") : QStringLiteral("1M"));
    }
    if (c.Borda) {
        const bool special = c.Especial && !c.Promocional;
        if (c.Metro) {
            if (c.Size == QLatin1String("1/2m"))
                total += at(special ? QStringLiteral("BORDA12M_E") : QStringLiteral("BORDA12M"));
            else if (c.Size == QLatin1String("1m"))
                total += at(special ? QStringLiteral("BORDAMETRO_E") : QStringLiteral("BORDAMETRO"));
        } else {
            total += at(c.Especial ? QStringLiteral("BORDA_E") : QStringLiteral("BORDA"));
        }
    }
    return rtl::RoundCents(total * rtl::Currency(c.Quantity));
}

// Empty text lists all flavours, digits alone search by code, and other text matches anywhere in
// the description.
TFlavourSearch FlavourSearch(const QString& text)
{
    TFlavourSearch s;
    s.Sql = QStringLiteral("select * from cad_sabor ");
    const QString order = QStringLiteral("order by cad_sabor.sabor_descricao");
    if (text.isEmpty()) {
        s.Sql += order;
    } else if (FuncoesU::OnlyDigits(text) == text) {
        s.Sql += QStringLiteral("where cad_sabor.sabor_codigo=:pRazao ") + order;
        // A code longer than an integer holds finds nothing rather than failing.
        bool ok = false;
        // Eighteen digits fit in 64 bits; 3000000000 converts, exceeds the integer limit and
        // becomes -1.
        const qlonglong code = text.left(18).toLongLong(&ok);
        s.Param = ok && code <= 2147483647 ? QVariant(int(code)) : QVariant(-1);
    } else {
        s.Sql += QStringLiteral("where (cast(udf_CollateBr(cad_sabor.sabor_descricao) as varchar(62)) LIKE :pRazao "
                                "OR cast((cad_sabor.sabor_descricao) as varchar(62)) LIKE :pRazao) ") +
                 order;
        s.Param = QStringLiteral("%") + text + QStringLiteral("%");
    }
    return s;
}

TPizzaLine LineOf(const TPizzaChoice& c, const QStringList& flavours, rtl::Currency total, bool firstSizeButton,
                  const QString& borderFlavour, const QString& observations)
{
    TPizzaLine l;
    l.Quantity = c.Quantity;
    // Ten decimals let the total survive the division: 100.00 for 3 gives 33.3333333333, and times
    // 3 this rounds back to 100.00.
    l.UnitPrice = rtl::RoundDecimals(total.ToDouble() / c.Quantity, 10);
    l.Sold = rtl::Currency(rtl::RoundCents(l.UnitPrice * c.Quantity));
    l.Metro = c.Metro ? QStringLiteral("S") : QStringLiteral("N");
    l.Borda = c.Borda ? QStringLiteral("S") : QStringLiteral("N");
    l.Flavours = flavours.mid(0, 5);
    l.FlavourCount = int(l.Flavours.size());
    // "1/2m" is kept as "1/2"; "P" is unchanged.
    l.Size = firstSizeButton ? c.Size.left(3) : c.Size;
    if (c.Promocional) l.Promotional = QStringLiteral("PIZZA PROMOCIONAL");
    l.BorderFlavour = borderFlavour;
    l.Observations = observations;
    return l;
}

} // namespace cadMontaPizzaRules
