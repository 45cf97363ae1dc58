#include "sales/CadVendaEntregasRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/CadVendaRules.h"

#include <cmath>
#include <iterator>

namespace CadVendaEntregasRules {


TImportLine ImportLine(double qtdeVenda, double totalCompra, double brutoCompra, double desconto)
{
    TImportLine l;
    if (qtdeVenda > 0) {
        l.VlCusto = rtl::Currency(rtl::RoundDecimals(totalCompra / qtdeVenda, 3));
        l.VlUnit = rtl::Currency(rtl::RoundDecimals(brutoCompra / qtdeVenda, 3));
    }
    l.VlBruto = rtl::Currency(rtl::RoundDecimals(brutoCompra, 3));
    l.VlVendido = l.VlBruto - rtl::Currency(desconto);
    return l;
}

double EntradaDate(double emission, double today)
{
    int y1, m1, d1, y2, m2, d2;
    rtl::DecodeDate(emission, y1, m1, d1);
    rtl::DecodeDate(today, y2, m2, d2);
    // A note of the current month (same year and month) is taken in today.
    return y1 != y2 || m1 != m2 ? emission : std::floor(today);
}

QString NcmRepair(const QString& productNcm, const QString& xmlNcm)
{
    if (FuncoesU::OnlyDigits(productNcm) != QLatin1String("00000000")) return QString();
    const QString xml = xmlNcm.trimmed();
    if (xml.size() != 8) return QString();
    for (QChar c : xml)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return QString();
    return xml;
}

TSplit Split(rtl::Currency value, double partQtde, double wholeQtde)
{
    const qint64 cents = rtl::CentsOf(value);
    const rtl::Currency whole = rtl::Currency(wholeQtde);
    const rtl::Currency part = rtl::Currency(partQtde);
    qint64 partCents = 0;
    if (whole != 0) partCents = std::llround(static_cast<long double>(cents) * part.Raw() / whole.Raw());
    return {rtl::Currency::FromRaw(partCents * 100), rtl::Currency::FromRaw((cents - partCents) * 100)};
}

namespace {

// The columns a moved quantity takes from the line it leaves.
const char* const kCondCopied[] = {
    "NOTA_FISCAL", "COD_PRODUTO", "CODIGO",        "VL_UNIT", "VL_CUSTO", "SERVICO", "COD_FUNCIONARIO", "COMISSAO",
    "PC_COMISSAO", "COD_CFOP",    "TIPOVENDAITEM", "CST",     "PC_ICMS",  "PC_IPI",  "UNIDADE"};
// The columns divided between the moved quantity and the rest.
const char* const kCondSplit[] = {"BC_ICMS", "VL_ICMS",  "BC_ICMS_ST", "VL_ICMS_SUBST",
                                  "VL_IPI",  "VL_FRETE", "VL_SEGURO",  "VL_OUTRAS_DESP"};

QVariant CondGet(const TCondicional& v, const char* name) { return v.value(QLatin1String(name)); }

} // namespace

const std::vector<const char*>& CondicionalColunas()
{
    static const std::vector<const char*> c = [] {
        std::vector<const char*> all(std::begin(kCondCopied), std::end(kCondCopied));
        all.insert(all.end(), std::begin(kCondSplit), std::end(kCondSplit));
        all.push_back("INICIO");
        return all;
    }();
    return c;
}

TCondLinha CondicionalLinha(const TCondicional& from, double qtde, double whole, bool part)
{
    TCondLinha r;
    const double bruto = qtde * CondGet(from, "VL_UNIT").toDouble();
    r.Columns = {{"CST", CondGet(from, "CST")}, {"VL_BRUTO", bruto}, {"VL_VENDIDO", bruto}};
    for (const char* c : kCondCopied) {
        const QVariant v = CondGet(from, c);
        if (qstrcmp(c, "CST") == 0 || (qstrcmp(c, "COD_FUNCIONARIO") == 0 && v.isNull())) continue;
        r.Columns.emplace_back(c, v);
    }
    r.Columns.insert(r.Columns.end(), {{"QTDE", qtde}, {"DESCONTO", 0}, {"JUROS", 0}});
    for (const char* c : kCondSplit) {
        const TSplit split = Split(rtl::Currency(CondGet(from, c).toDouble()), part ? qtde : whole - qtde, whole);
        r.Money.emplace_back(c, part ? split.Part : split.Rest);
    }
    return r;
}

TCondLinha CondicionalRemovida(qint64 key, const TCondicional& from, double qtde, double whole, bool part,
                               const QVariant& inicio)
{
    TCondLinha r = CondicionalLinha(from, qtde, whole, part);
    r.Columns.insert(r.Columns.begin(), {"COD_VENDAITEM", qlonglong(key)});
    r.Columns.insert(r.Columns.end(), {{"QTDECANCELADA", qtde}, {"VENDAITEM_FORACONDICIONAL", 1}, {"INICIO", inicio}});
    return r;
}

qint64 TotalItens(const std::vector<double>& quantities)
{
    qint64 total = 0;
    for (double q : quantities) total += rtl::Round(q);
    return total;
}

bool RemovalQuantityValid(rtl::Currency typed, rtl::Currency lineQtde) { return typed > 0 && typed <= lineQtde; }

bool DeliveredQuantityValid(double typed, double left)
{
    const rtl::Currency q = rtl::Currency(typed);
    return q > 0 && q <= rtl::Currency(left);
}

QString DeliveryState(double quantities, double delivered)
{
    QString state;
    if (delivered > 0) state = QStringLiteral("PARCIAL");
    if (rtl::FloatToStr(quantities) == rtl::FloatToStr(delivered)) state = QStringLiteral("ENTREGUE");
    return state;
}

QString ReceiptQuantity(double v)
{
    QString s = rtl::FormatFloat(QStringLiteral("###,###,##0.00"), v);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char(','))) s.chop(1);
    return s;
}

TOsLetra SplitOs(const QString& text) { return {FuncoesU::OnlyDigits(text), FuncoesU::StripDigits(text).trimmed()}; }

QString MonthName(int month)
{
    static const char* names[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString ProperCase(const QString& text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter()) c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

} // namespace CadVendaEntregasRules
