/*
 * Turns the rod and stirrup slots stored in a sale's cad_colunas rows into document lines sold by
 * the kilo. Two builders give the SQL, one for rods and one for stirrups, both with the same six
 * columns in the same order, so that Slots can read either by position. Agrupa then merges the
 * slots of each product into one line and adds its measures to the text, and LinhaDoDocumento maps
 * that line to column values. Agrupa depends on the product order that the SQL sets.
 */
#include "sales/CadVendaColunasRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <QStringList>

#include <cmath>

namespace ColunasRules {

namespace {

// Pads to two digits to match the column names: 1 gives "01", as in colunas_cm01v, and 10 stays
// "10".
QString ColSlotNumber(int i) { return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')); }

// The ten rows joined, with the product's data, in product order.
QString ColUnion(const std::vector<QString>& parts)
{
    // Needs "union all": two slots with the same product and measures give identical rows, and a
    // plain union would drop one of them and its weight. Column 1 is the product code, so the
    // order puts a product's slots side by side.
    return QStringLiteral("select * from (") +
           QStringList(parts.begin(), parts.end()).join(QStringLiteral(" union all ")) + QStringLiteral(") order by 1");
}


} // namespace

QString SqlVergalhoes()
{
    std::vector<QString> parts;
    for (int i = 1; i <= 10; ++i) {
        const QString n = ColSlotNumber(i);
        const QString cm = QStringLiteral("coalesce(c.colunas_cm%1v,0)").arg(n);
        const QString legs = QStringLiteral("coalesce(c.colunas_pernas%1v,0)").arg(n);
        // Centimetres times legs over 100 gives metres, then times qt_und gives the weight: 300 cm
        // with 4 legs is 12 metres, and a qt_und of 0.4 makes 4.8 kg.
        const QString kg = QStringLiteral("(%1*%2*coalesce(p.qt_und,0)/100)").arg(cm, legs);
        // Empty slots (null or 0) fail the last condition. At a cost of 5 and a markup of 20, 4.8
        // kg is worth 24 + 4.8 = 28.80.
        parts.push_back(QStringLiteral("select p.cod_produto,p.nome_produto,coalesce(p.tam_barra,0) as tam_barra,"
                                       "cast(%1 as double precision) as kg,"
                                       "cast((%2*%3)/100 as double precision) as metros,"
                                       "cast(round(%1*coalesce(p.custo,0)+%1*coalesce(p.custo,0)*"
                                       "coalesce(c.colunas_markup,0)/100,2) as double precision) as valor "
                                       "from cad_colunas c join produtos p on p.cod_produto=c.vergalhao%4 "
                                       "where c.nota_fiscal=:pNotaFiscal and c.vergalhao%4>0")
                            .arg(kg, cm, legs, n));
    }
    return ColUnion(parts);
}

QString SqlEstribos()
{
    std::vector<QString> parts;
    for (int i = 1; i <= 10; ++i) {
        const QString n = ColSlotNumber(i);
        // One stirrup's length is its four sides plus a fixed 10: sides of 15, 15, 25 and 25 give
        // 90 cm. Over 300 cm at a spacing of 15 there are 20 of them, so 18 metres. The cast keeps
        // the count's fraction.
        const QString length = QStringLiteral("(coalesce(c.colunas_lado%1_1,0)+coalesce(c.colunas_lado%1_2,0)+"
                                              "coalesce(c.colunas_lado%1_3,0)+coalesce(c.colunas_lado%1_4,0)+10)")
                                   .arg(n);
        // A spacing of 0 gives no stirrups.
        const QString count = QStringLiteral("coalesce(cast(c.colunas_cm%1e as double precision)/"
                                             "nullif(c.colunas_dist%1e,0),0)")
                                  .arg(n);
        const QString kg = QStringLiteral("(%1*%2*coalesce(p.qt_und,0)/100)").arg(length, count);
        parts.push_back(QStringLiteral("select p.cod_produto,p.nome_produto,coalesce(p.tam_barra,0) as tam_barra,"
                                       "cast(%1 as double precision) as kg,"
                                       "cast(%2*%3/100 as double precision) as metros,"
                                       "cast(round(%1*coalesce(p.custo,0)*(1+coalesce(c.colunas_markup,0)/100),2) "
                                       "as double precision) as valor "
                                       "from cad_colunas c join produtos p on p.cod_produto=c.estribo%4 "
                                       "where c.nota_fiscal=:pNotaFiscal and c.estribo%4>0")
                            .arg(kg, length, count, n));
    }
    return ColUnion(parts);
}

// tamBarra must not be 0; both callers check it first. A whole count shows no decimals, any other
// shows three: 24 metres in bars of 12 give "2", while 30 give 2.5 with three decimals.
QString Barras(double metros, double tamBarra)
{
    const double bars = metros / tamBarra;
    if (bars != std::floor(bars)) return rtl::FormatFloat(QStringLiteral("########0.000"), bars);
    return rtl::FloatToStr(bars);
}

// 24 metres in bars of 12 give " - (24 METROS) - 2 BARRAS"; without a bar length the bars are left
// out, and without metres the text is empty.
QString MedidasVergalhao(double metros, double tamBarra)
{
    QString s;
    if (metros > 0) s += QStringLiteral(" - (") + rtl::FloatToStr(metros) + QStringLiteral(" METROS)");
    if (tamBarra > 0 && metros > 0) s += QStringLiteral(" - ") + Barras(metros, tamBarra) + QStringLiteral(" BARRAS");
    return s;
}

QString MedidasEstribo(double metros, double tamBarra)
{
    if (metros <= 0) return QString();
    if (tamBarra > 0)
        return QStringLiteral(" - (") + rtl::FloatToStr(metros) + QStringLiteral(" METROS ESTRIBO) - ") +
               Barras(metros, tamBarra) + QStringLiteral(" BARRAS");
    return QStringLiteral(" - ") + rtl::FloatToStr(metros) + QStringLiteral(" METROS ESTRIBO");
}

// Rows must come sorted by product: only neighbours are merged, so a product split by another
// would give two lines.
std::vector<TLinha> Agrupa(const std::vector<TSlot>& rows, bool estribos)
{
    std::vector<TLinha> out;
    for (size_t i = 0; i < rows.size();) {
        double kg = 0, metres = 0;
        rtl::Currency value{};
        size_t j = i;
        // Starts at i, so the first row always matches; the group is never empty and the outer
        // loop always advances.
        for (; j < rows.size() && rows[j].Produto == rows[i].Produto; ++j) {
            kg = rtl::RoundDecimals(kg + rows[j].Kg, 4);
            metres = rtl::RoundDecimals(metres + rows[j].Metros, 4);
            value += rows[j].Valor;
        }
        const TSlot& last = rows[j - 1];
        TLinha l;
        l.Produto = last.Produto;
        l.Qtde = kg;
        l.Valor = value;
        // The unit price comes from the summed value and is 0 when nothing weighs, which avoids a
        // division by zero. It is rounded: 10.00 over 3 kg gives 3.3333, which times 3 is 9.9999,
        // so the line keeps its own total.
        l.VlUnit = kg == 0 ? rtl::Currency() : rtl::Currency(rtl::RoundDecimals(double(value) / kg, 4));
        l.Servico =
            last.Nome + (estribos ? MedidasEstribo(metres, last.TamBarra) : MedidasVergalhao(metres, last.TamBarra));
        out.push_back(l);
        i = j;
    }
    return out;
}

std::vector<TSlot> Slots(TDatabase& db, const QString& sql, const QVariant& sale)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    q.ParamByName(QStringLiteral("pNotaFiscal")).SetValue(sale);
    q.Open();
    std::vector<TSlot> out;
    for (; !q.Eof(); q.Next()) {
        TSlot s;
        // Read by position: a column moved in either SQL builder must move here too.
        s.Produto = q.Fields(0)->AsInteger();
        s.Nome = q.Fields(1)->AsString();
        s.TamBarra = q.Fields(2)->AsFloat();
        s.Kg = q.Fields(3)->AsFloat();
        s.Metros = q.Fields(4)->AsFloat();
        s.Valor = q.Fields(5)->AsCurrency();
        out.push_back(s);
    }
    return out;
}

TCampos LinhaDoDocumento(const TLinha& l, const QVariant& sale, const QVariant& cfop)
{
    // With discount and interest at 0, the gross and sold values are both the group's total, not
    // quantity times unit price.
    return {{"NOTA_FISCAL", sale},
            {"COD_CFOP", cfop},
            {"TIPOVENDAITEM", QStringLiteral("PRODUTO")},
            {"COD_PRODUTO", l.Produto},
            {"QTDE", l.Qtde},
            {"UNIDADE", QStringLiteral("KG")},
            {"VL_UNIT", l.VlUnit.ToDouble()},
            {"VL_BRUTO", l.Valor.ToDouble()},
            {"VL_VENDIDO", l.Valor.ToDouble()},
            {"DESCONTO", 0.0},
            {"JUROS", 0.0},
            {"COLUNA", QStringLiteral("S")},
            {"SERVICO", l.Servico}};
}

} // namespace ColunasRules
