/*
 * Holds the calculations and fixed lists behind the line dialogs as plain functions, without
 * widgets or database access. The price dialog passes its field through MoneyValue, corrects it
 * with PriceExit on leaving the field, and turns it into line values with Save. For the chooser,
 * ChooserSql builds the statement, RowsTaken picks the rows and ItemPrice makes one sale line of
 * them. Nothing is kept between calls except the lists, which are built once.
 */
#include "pos/cadPrecoVendaRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace cadPrecoVendaRules {

// Unreadable text gives 0, which the caller cannot tell from a typed 0.
double MoneyValue(const QString& text)
{
    try {
        return FuncoesU::AmountFromText(text).ToDouble();
    } catch (const std::exception&) {
        return 0; // "1,2,3": nothing a person meant as a number
    }
}

// ---- Price dialog ---------------------------------------------------------------------------------

bool ShowsNozzles(const TProduct& p) { return p.TipoItem == kFuel && p.GeraLmc == QLatin1String("S"); }

// Fuel with VlVenda at 0 still shows its nozzles but is saved by unit price, as there is no price
// to divide the amount by.
bool SoldByAmount(const TProduct& p) { return ShowsNozzles(p) && p.VlVenda > 0; }

TPriceExit PriceExit(double kept, double typed, bool mayChangePrice, bool zeroPriceMode, double maxDiversos)
{
    TPriceExit r;
    r.Value = typed;
    // Without the right to change prices the user may raise but not lower: kept 10 and typed 8
    // gives 10, typed 12 stays 12.
    if (!mayChangePrice && typed < kept) r.Value = kept;
    // The ceiling comes after the floor and wins over it: kept 60, typed 40 and a maximum of 50
    // gives 60, then 50. A maximum of 0 means no ceiling.
    if (zeroPriceMode && maxDiversos > 0 && r.Value > maxDiversos) {
        r.Value = maxDiversos;
        r.QuantityToOne = true;
    }
    return r;
}

TSaved Save(const TProduct& p, double typed, const QString& description)
{
    TSaved s;
    if (SoldByAmount(p)) {
        s.VlUnit = rtl::RoundDecimals(p.VlVenda, 4);
        s.SetsQtde = true;
        // Divides by the rounded price that is also stored, so quantity times unit price comes
        // back to the amount paid. At 6.00 a litre, 100.00 typed gives 16.6667 litres.
        s.Qtde = rtl::RoundDecimals(typed / s.VlUnit, 4);
    } else {
        s.VlUnit = typed;
    }
    s.Servico = description.trimmed();
    if (s.Servico.isEmpty()) s.Servico = QStringLiteral("DIVERSOS");
    return s;
}

// ---- Price-table chooser --------------------------------------------------------------------------

QStringList ChooserSql(TPriceStatement statement)
{
    QStringList sql{
        QStringLiteral(
            "select cad_preco.preco_descricao,cad_preco.preco_valor,cad_preco.preco_codigo,cad_preco.preco_barras from "
            "cad_preco"),
        QStringLiteral("where cad_preco.cod_produto=:pProduto")};
    switch (statement) {
    case TPriceStatement::ByProduct: break;
    case TPriceStatement::ByBarcode: sql << QStringLiteral("and cad_preco.preco_barras=:pBarras"); break;
    case TPriceStatement::OtherThanBarcode:
        // In SQL a null PRECO_BARRAS compared with <> is not true, so without the null test rows
        // that have no barcode would be missing.
        sql << QStringLiteral("and (cad_preco.preco_barras is null or cad_preco.preco_barras<>:pBarras)");
        break;
    }
    // Column 1 is preco_descricao; reordering the select list would change the sort.
    sql << QStringLiteral("order by 1");
    return sql;
}

// Tells the caller whether :pBarras exists in the statement and has to be filled.
bool UsesBarcode(TPriceStatement statement) { return statement != TPriceStatement::ByProduct; }

std::vector<int> RowsTaken(bool laundry, const std::vector<int>& marked, int current, int count)
{
    if (count <= 0) return {};
    // Marks count only for a laundry; elsewhere they are ignored and the current row is taken.
    if (laundry && !marked.empty()) return marked;
    if (current < 0 || current >= count) return {};
    return {current};
}

TItemPrice ItemPrice(const QString& productName, const std::vector<TPriceRow>& taken, const TPriceRow& current,
                     const QString& lineOfBusiness)
{
    TItemPrice r;
    r.Servico = productName;
    const bool clothes = lineOfBusiness == QLatin1String("LOJA DE ROUPA");
    for (const TPriceRow& row : taken) {
        if (!clothes && !row.Descricao.isEmpty()) r.Servico += QStringLiteral(" - ") + row.Descricao;
        // Summed even when the description is skipped for a clothes shop, since Sum is returned
        // for every line of business.
        r.Sum += rtl::Currency(row.Valor);
    }
    // A laundry taking rows of 12.50 and 7.50 charges 20.00; others charge the current row alone.
    // The barcode comes from the current row in both cases.
    r.VlUnit = lineOfBusiness == QLatin1String("LAVANDERIA") ? r.Sum.ToDouble() : current.Valor;
    r.SetsCodigo = !current.Barras.isEmpty();
    r.Codigo = current.Barras;
    return r;
}

// ---- Item change ----------------------------------------------------------------------------------

TItemTotals Calcula(double qtde, double unit, double discount)
{
    TItemTotals t;
    // 2.5 units at 3.90 give 9.75 gross; a discount of 0.75 leaves 9.00 net. The discount is an
    // amount for the whole item, not per unit.
    t.Bruto = rtl::Currency(unit) * rtl::Currency(qtde);
    t.Liquido = t.Bruto - rtl::Currency(discount);
    return t;
}

// ---- Scale settings -------------------------------------------------------------------------------

const QStringList& ScaleModels()
{
    static const QStringList models{QStringLiteral("NENHUMA"),
                                    QStringLiteral("AFTS"),
                                    QStringLiteral("ALFA"),
                                    QStringLiteral("DIGITRON"),
                                    QStringLiteral("FILIZOLA"),
                                    QStringLiteral("GENERICA"),
                                    QStringLiteral("LIBRATEK"),
                                    QStringLiteral("LIDER"),
                                    QStringLiteral("LUCASTEC"),
                                    QStringLiteral("MAGELLAN"),
                                    QStringLiteral("MAGNA"),
                                    QStringLiteral("MICHELETTI"),
                                    QStringLiteral("MULLER"),
                                    QStringLiteral("RINNERT"),
                                    QStringLiteral("SATURNO"),
                                    QStringLiteral("TOLEDO"),
                                    QStringLiteral("TOLEDO2090"),
                                    QStringLiteral("TOLEDO2180"),
                                    QStringLiteral("TOLEDO9091/8530/8540"),
                                    QStringLiteral("URANO"),
                                    QStringLiteral("URANOPOP")};
    return models;
}

const QStringList& SerialPorts()
{
    // The lambda runs on the first call only; later calls share the same list.
    static const QStringList ports = [] {
        QStringList l;
        for (int i = 1; i <= 12; ++i) l << QStringLiteral("COM%1").arg(i);
        return l;
    }();
    return ports;
}

const QStringList& ScaleSpeeds()
{
    static const QStringList speeds{QStringLiteral("1200"), QStringLiteral("2400"),  QStringLiteral("4800"),
                                    QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")};
    return speeds;
}

} // namespace cadPrecoVendaRules
