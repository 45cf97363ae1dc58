/*
 * Turns plain values from the point-of-sale screen into SQL texts, item-list lines, captions and
 * small pricing or key decisions. A search function returns its text and its parameters together
 * in a TSqlText and does not run it, so a clause that names a parameter has to add it in the same
 * place. The two item-list builders share the formatting helpers at the top, which keeps amounts,
 * times and colours alike between a reloaded list and a line just posted. Nothing is kept between
 * calls, so the functions can be called in whatever order suits; within one search or list, the
 * order of the appends is the order of the result.
 */
#include "pos/cadVendaMercadoRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace cadVendaMercadoRules {

namespace {

// TColor holds its bytes as blue, green, red from high to low, so blue is 0xFF0000 and red
// 0x0000FF, the reverse of the usual RGB notation.
constexpr TColor kBlack = 0x000000, kGreen = 0x008000, kBlue = 0xFF0000, kRed = 0x0000FF, kLime = 0x00FF00;
const QString kMoney = QStringLiteral("###,###,##0.00");
const QString kDashes42 = QStringLiteral("------------------------------------------");
const QString kDashes34 = QStringLiteral("----------------------------------");

QString Money(double v) { return rtl::FormatFloat(kMoney, v); }
// Currency has its own overload so that an amount reaches the formatter without a detour through
// double.
QString Money(rtl::Currency v) { return rtl::FormatCurr(kMoney, v); }
QString Qty(double v) { return rtl::FormatFloat(QStringLiteral("###,###,###0.000"), v); }
// In these masks minutes are "nn", since "mm" stands for the month.
QString Hour(double t) { return rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), t); }

// Narrows a search to two registers when a partner number is set; below 1 nothing is added. A sale
// matches when either of its register columns holds either number. Here pECF is the partner, while
// in OpenSaleSql's station search pECF is the station itself; that search must not call this
// helper, or the name would be bound twice with different values.
void PartnerLine(TSqlText& q, const TOpenSaleSearch& s)
{
    if (s.PartnerCashNumber < 1) return;
    q.Lines << QStringLiteral(
        "AND "
        "((VENDA.ECF_CODIGO=:pECF)or(VENDA.ECF_CODIGO=:pECF2)or(VENDA.ECF_CODIGO2=:pECF)or(VENDA.ECF_CODIGO2=:pECF2))");
    q.Params << qMakePair(QStringLiteral("pECF"), QVariant(s.PartnerCashNumber))
             << qMakePair(QStringLiteral("pECF2"), QVariant(s.StationEcf));
}

// Outside a stock count both count columns must be null, which keeps sales made by a count out of
// the ordinary searches. In a count each flag adds its own condition: with both set a sale must
// satisfy both, and with neither set there is no filter at all.
void StockCountLines(TSqlText& q, const TOpenSaleSearch& s)
{
    if (s.StockCountMode) {
        if (s.StockCountLoss) q.Lines << QStringLiteral("and (conferencia_codigo_perca>0)");
        if (s.StockCountShortage) q.Lines << QStringLiteral("and (conferencia_codigo_furo>0)");
    } else {
        q.Lines << QStringLiteral("and (conferencia_codigo_perca is null)")
                << QStringLiteral("and (conferencia_codigo_furo is null)");
    }
}

bool IsPizza(const TItemView& i)
{
    return i.Servico == QLatin1String("PIZZA") || i.Servico == QLatin1String("PIZZA ENTREGA");
}

// Gives the detail lines under a pizza and an empty list for other products, so callers append the
// result without checking first. The margin only leads the promotion text; PostedLines passes an
// empty one.
QList<TListLine> PizzaLines(const TItemView& i, const QString& margin)
{
    QList<TListLine> out;
    if (!IsPizza(i)) return out;
    auto add = [&out](const QString& t) { out << TListLine{t, 9, kBlack}; };
    if (!i.PizzaTamanho.isEmpty()) {
        if (i.PizzaTamanho == QLatin1String("1/2")) add(QStringLiteral("TAMANHO: 1/2 METRO"));
        else if (i.PizzaTamanho == QLatin1String("1m")) add(QStringLiteral("TAMANHO: 1 METRO"));
        else add(QStringLiteral("TAMANHO: ") + i.PizzaTamanho);
    }
    add(i.PizzaBorda == QLatin1String("S") ? QStringLiteral("BORDA RECHEADA: SIM")
                                           : QStringLiteral("BORDA RECHEADA: NÃO"));
    if (!i.PizzaSaborBorda.isEmpty()) add(QStringLiteral("BORDA: ") + i.PizzaSaborBorda);
    if (!i.PizzaObs.isEmpty()) add(QStringLiteral("OBS: ") + i.PizzaObs);
    // Flavours are numbered by their position, not by how many were printed: "A", "", "C" gives
    // SABOR1 and SABOR3. Entries after the fifth are ignored.
    for (int n = 0; n < i.PizzaSabores.size() && n < 5; ++n)
        if (!i.PizzaSabores[n].isEmpty()) add(QStringLiteral("SABOR%1: ").arg(n + 1) + i.PizzaSabores[n]);
    if (!i.PizzaPromocional.isEmpty()) add(margin + i.PizzaPromocional);
    return out;
}

// Green marks a line already printed (Printed is "S"); black means it is not.
TListLine ProductLine(const TItemView& i)
{
    return {QStringLiteral("(") + i.Codigo + QStringLiteral(")") + i.Servico, 18,
            i.Printed == QLatin1String("S") ? kGreen : kBlack};
}

TListLine CancelledLine(const TItemView& i)
{
    return {QStringLiteral("*CANCELADO*(") + i.Codigo + QStringLiteral(")") + i.Servico, 18, kRed};
}

QString Plain(const TItemView& i) { return Qty(i.Qtde) + " x " + Money(i.VlUnit) + " = " + Money(i.VlVendido); }

// VlVendido is net of the discount, so the gross amount is rebuilt by adding Desconto back, and
// the unit price is derived from that gross amount instead of VlUnit. With quantity 2, VlVendido
// 18 and Desconto 2, the gross is 20 and the unit 10, shown as 2 x 10 = 20, discount 2, = 18. A
// zero quantity shows a unit price of 0 instead of dividing by it.
QString Discounted(const TItemView& i)
{
    const rtl::Currency g = i.VlVendido + i.Desconto;
    const double u = i.Qtde != 0 ? g.ToDouble() / i.Qtde : 0;
    return Qty(i.Qtde) + " x " + Money(u) + " = " + Money(g) + " DESC.(" + Money(i.Desconto) +
           ") = " + Money(i.VlVendido);
}

// The name is joined to whatever line is last, so this has to run after all the other lines have
// been added.
void AddBonus(QList<TListLine>& out, const TListContext& ctx)
{
    if (ctx.BonusEmployee.isEmpty() || out.isEmpty()) return;
    out.last().Text += QStringLiteral(" - ") + ctx.BonusEmployee;
}

} // namespace

// ---- The open sale ---------------------------------------------------------------------------

TOpenSaleKind OpenSaleKind(const TOpenSaleSearch& s)
{
    // The order is the priority when several lookups are set: a customer beats a sale number,
    // which beats a table, and the station's own sale is the fallback. A table counts as given
    // when it is not 0, so negative numbers search by table too.
    if (s.LookupCustomer >= 1) return TOpenSaleKind::Customer;
    if (s.LookupBySale) return TOpenSaleKind::Sale;
    if (s.LookupTable != 0) return TOpenSaleKind::Table;
    return TOpenSaleKind::Station;
}

// Each case ends with its where clause complete, so the shared conditions after the switch can
// simply be appended with "and". The customer case returns early and takes only the stock count
// condition from them.
TSqlText OpenSaleSql(const TOpenSaleSearch& s)
{
    TSqlText q;
    switch (OpenSaleKind(s)) {
    case TOpenSaleKind::Customer:
        // The max() makes this search return one row even when nothing matches, with NOTA_FISCAL
        // null. The other searches return no row in that case.
        q.Lines << QStringLiteral("SELECT max(VENDA.NOTA_FISCAL) as NOTA_FISCAL FROM VENDA")
                << QStringLiteral("where (venda.cod_cliente=:pCliente)")
                << QStringLiteral("and (VENDA.excluido is null)") << QStringLiteral("and ((VENDA.bo_orcamento='S')");
        q.Params << qMakePair(QStringLiteral("pCliente"), QVariant(s.LookupCustomer));
        PartnerLine(q, s);
        q.Lines << QStringLiteral("or (VENDA.bo_orcamento='')and(VENDA.FORMA_PAGAMENTO is null))")
                << QStringLiteral("and ((not venda.total_liquido+coalesce(venda.NOTA_TOT_REC_PARCIAL,0)=0) or "
                                  "(venda.nota_identificacao is not null) or (venda.total_liquido=0))");
        StockCountLines(q, s);
        return q;
    case TOpenSaleKind::Sale:
        q.Lines << QStringLiteral("SELECT VENDA.NOTA_FISCAL FROM VENDA")
                << QStringLiteral("where ((venda.nota_fiscal=:pVenda))");
        q.Params << qMakePair(QStringLiteral("pVenda"), QVariant(s.LookupSaleNumber));
        break;
    case TOpenSaleKind::Table:
        q.Lines << QStringLiteral("SELECT VENDA.NOTA_FISCAL FROM VENDA")
                << QStringLiteral("where VENDA.FORMA_PAGAMENTO is null")
                << QStringLiteral("and (venda.nota_mesa=:pMesa)") << QStringLiteral("and venda.excluido is null");
        q.Params << qMakePair(QStringLiteral("pMesa"), QVariant(s.LookupTable));
        PartnerLine(q, s);
        q.Lines << QStringLiteral("and venda.mesa_desocupada is null")
                << QStringLiteral("and ((not venda.total_liquido+coalesce(venda.NOTA_TOT_REC_PARCIAL,0)=0) or "
                                  "(venda.nota_identificacao is not null))");
        break;
    case TOpenSaleKind::Station:
        q.Lines << QStringLiteral("SELECT VENDA.NOTA_FISCAL FROM VENDA")
                << QStringLiteral("where (VENDA.ECF_CODIGO=:pECF)")
                << QStringLiteral("and (VENDA.bo_orcamento='')and(VENDA.FORMA_PAGAMENTO is null)");
        q.Params << qMakePair(QStringLiteral("pECF"), QVariant(s.StationEcf));
        // Parking looks only at sales without a table. Otherwise a sale without a table also
        // qualifies, together with those of a negative table number while the table field is
        // visible, or a positive one while it is hidden. Both variants close the parenthesis
        // opened on the line before.
        if (s.Parking) q.Lines << QStringLiteral("and venda.nota_mesa is null");
        else
            q.Lines << QStringLiteral("and ((venda.nota_mesa is null)or")
                    << (s.TableFieldVisible ? QStringLiteral("(venda.nota_mesa < 0))")
                                            : QStringLiteral("(venda.nota_mesa > 0))"));
        // The coalesce treats a null identification like an empty one, so a sale that already
        // carries a name is not picked up as the station's current sale.
        q.Lines << QStringLiteral("and (venda.excluido is null)")
                << QStringLiteral("and (coalesce(venda.nota_identificacao,'')='')");
        break;
    }
    // From here on the conditions apply to the sale, table and station searches alike. The
    // comparison also drops rows whose nf is null.
    if (s.Numbered) q.Lines << QStringLiteral("and (venda.nf>0)");
    StockCountLines(q, s);
    q.Lines << QStringLiteral("and venda.entrada_saida='SAÍDA'");
    return q;
}

// Counts the open sales at a table that are marked mesa_desocupada=1, the ones OpenSaleSql's table
// search leaves out by asking for null there. A table text that is no whole number is looked up as
// 0. Where sales are not numbered, a delivery phone is enough for a sale without any amount to be
// counted.
TSqlText TableWarningSql(const TOpenSaleSearch& s, const QString& tableText)
{
    TSqlText q;
    q.Lines << QStringLiteral("select count(1) from venda")
            << QStringLiteral("where VENDA.FORMA_PAGAMENTO is null and venda.nota_mesa=:pMesa");
    q.Params << qMakePair(QStringLiteral("pMesa"), QVariant(rtl::StrToIntDef(tableText.trimmed(), 0)));
    PartnerLine(q, s);
    q.Lines << QStringLiteral("and VENDA.excluido is null and venda.mesa_desocupada=1");
    if (s.Numbered)
        q.Lines << QStringLiteral("and ((not venda.total_liquido+coalesce(venda.NOTA_TOT_REC_PARCIAL,0)=0) or "
                                  "(venda.nota_identificacao is not null) )");
    else
        q.Lines << QStringLiteral(
            "and ((not venda.total_liquido+coalesce(venda.NOTA_TOT_REC_PARCIAL,0)=0) or "
            "(venda.nota_identificacao is not null) or (coalesce(venda.venda_entregar_telefone,'')<>'') )");
    return q;
}

QString TableWarningText(int count, const QString& tableCaption, const QString& tableText)
{
    return QStringLiteral("Encontrada ") + QString::number(count) + QStringLiteral(" ") + tableCaption +
           QStringLiteral("de nº") + tableText + QStringLiteral(" em aberto!");
}

// ---- Station texts ---------------------------------------------------------------------------

QString EffectiveCashNumber(const QString& cashNumber)
{
    return cashNumber.trimmed().isEmpty() ? QStringLiteral("1") : cashNumber;
}

// Pads the register number to three digits and leaves longer ones whole: "7" becomes 007, blank
// becomes 001 through EffectiveCashNumber, and "1234" stays as it is.
QString CashLabel(const QString& cashNumber, int series)
{
    QString n = EffectiveCashNumber(cashNumber);
    while (n.size() < 3) n.prepend(QLatin1Char('0'));
    return QStringLiteral("CAIXA: ") + n + QStringLiteral(" SÉRIE: ") + QString::number(series);
}

QString TableKind(const QString& empresaMesa, bool noTables) { return noTables ? QStringLiteral("N") : empresaMesa; }

TTableFieldLook TableFieldLook(const QString& tableKind, const QString& lineOfBusiness)
{
    // A letter not handled below keeps the default look of TTableFieldLook. "V" switches off only
    // the field, while "N" switches off the field, its caption and the transfer together.
    TTableFieldLook look;
    if (tableKind == QLatin1String("M")) {
        look.Caption = QStringLiteral("Mesa/Comanda");
        look.Width = 155;
        look.SellerCaption =
            lineOfBusiness == QLatin1String("LANCHONETE") ? QStringLiteral("Garçon") : QStringLiteral("Vendedor");
    } else if (tableKind == QLatin1String("C")) {
        look.Caption = QStringLiteral("Cartão");
        look.ComandaShown = true;
    } else if (tableKind == QLatin1String("P")) {
        look.Caption = QStringLiteral("Comanda / Pulseira");
        look.Width = 155;
    } else if (tableKind == QLatin1String("V")) {
        look.Caption = QStringLiteral("Venda");
        look.FieldEnabled = false;
    } else if (tableKind == QLatin1String("N")) {
        look.FieldEnabled = look.CaptionEnabled = look.TransferEnabled = false;
    }
    return look;
}

// ---- The item list ---------------------------------------------------------------------------

QList<TListLine> ReloadLines(const TItemView& i, const TListContext& ctx)
{
    // A cancelled item keeps its normal lines here and gets the red ones after them, unlike
    // PostedLines, which shows only the cancellation.
    QList<TListLine> out;
    out << ProductLine(i);
    if (!i.Observacao.isEmpty()) out << TListLine{QStringLiteral("OBS: ") + i.Observacao, 9, kBlack};
    const QString hr = QStringLiteral(" Hr:") + Hour(i.Inicio);
    const QString seller = QStringLiteral(" - ") + i.Seller;
    if (!i.Seller.isEmpty()) {
        // The discount is tested before the commission, so an item with both is shown in blue
        // without its percentage; PostedLines has a separate case that shows both.
        if (i.Desconto > 0) out << TListLine{Discounted(i) + hr + seller, 13, kBlue};
        else if (i.PcComissao > 0)
            out << TListLine{Plain(i) + hr + seller + " " + rtl::FloatToStr(i.PcComissao) + "%", 13, kGreen};
        else out << TListLine{Plain(i) + hr + seller, 13, kGreen};
    } else {
        if (i.Desconto > 0) out << TListLine{Discounted(i) + hr, 13, kBlue};
        else out << TListLine{Plain(i) + hr, 13, kGreen};
    }
    out << PizzaLines(i, ctx.Margin);
    if (i.Cancelled()) {
        out << CancelledLine(i);
        out << TListLine{Plain(i), 13, kRed};
    }
    AddBonus(out, ctx);
    return out;
}

QList<TListLine> PostedLines(const TItemView& i, const TListContext& ctx)
{
    QList<TListLine> out;
    const QString hr = QStringLiteral(" Hr:") + Hour(i.Inicio);
    // A cancelled item ends here, without its product, observation or pizza lines. The hour
    // appears only when there is a discount and the screen is not in market mode.
    if (i.Cancelled()) {
        out << CancelledLine(i);
        if (i.Desconto > 0) out << TListLine{Discounted(i) + (ctx.Market ? QString() : hr), 13, kRed};
        else out << TListLine{Plain(i), 13, kRed};
        AddBonus(out, ctx);
        return out;
    }
    out << ProductLine(i);
    if (!i.Observacao.isEmpty()) out << TListLine{QStringLiteral("OBS: ") + i.Observacao, 9, kBlack};
    const QString seller = QStringLiteral(" - ") + i.Seller;
    const QString pc = QStringLiteral(" ") + rtl::FloatToStr(i.PcComissao) + QStringLiteral("%");
    if (!i.Seller.isEmpty()) {
        if (i.Desconto > 0 && i.PcComissao > 0) out << TListLine{Discounted(i) + hr + seller + pc, 13, kBlue};
        else if (i.Desconto > 0) out << TListLine{Discounted(i) + hr + seller, 13, kBlue};
        else if (i.PcComissao > 0) out << TListLine{Plain(i) + hr + seller + pc, 13, kGreen};
        else out << TListLine{Plain(i) + hr + seller, 13, kGreen};
    } else if (ctx.Market) {
        // In market mode a line without a seller leaves the hour out. In the other mode, below,
        // the hour stays and an undiscounted line is black, where ReloadLines uses green.
        if (i.Desconto > 0) out << TListLine{Discounted(i), 13, kBlue};
        else out << TListLine{Plain(i), 13, kGreen};
    } else {
        if (i.Desconto > 0) out << TListLine{Discounted(i) + hr, 13, kBlue};
        else out << TListLine{Plain(i) + hr, 13, kBlack};
    }
    out << PizzaLines(i, QString());
    AddBonus(out, ctx);
    return out;
}

QString LastLinePanel(const TItemView& i)
{
    if (i.Cancelled()) return QStringLiteral("ITEM CANCELADO");
    return i.Servico.trimmed() + QStringLiteral(" R$ ") + Money(i.VlVendido);
}

// ---- Totals ----------------------------------------------------------------------------------

QString RestToPay(rtl::Currency totalLiquido, rtl::Currency paidInPart, double mesa, bool hasMesa, bool serviceCharge,
                  double serviceRate)
{
    // The service charge is worked out on the whole total, not on what is left after partial
    // payments: a total of 100 with 30 paid at a rate of 10 gives 10 + (100 - 30) = 80. It applies
    // only to tables numbered below 500, so 500 itself is already without it.
    if (hasMesa && mesa < 500 && serviceCharge) {
        const rtl::Currency service(rtl::RoundCents(totalLiquido.ToDouble() * serviceRate / 100));
        return rtl::FormatCurr(kMoney, service + (totalLiquido - paidInPart));
    }
    // Without the service charge the text has no thousands separators, unlike the result above;
    // code that reads the text back has to cope with both forms.
    return rtl::FormatCurr(QStringLiteral("########0.00"), totalLiquido - paidInPart);
}

// ---- Entry -----------------------------------------------------------------------------------

QString WeighedCode(const QString& text)
{
    // Builds a code that starts with 2, as ScaleLabelProduct expects of a label: "123" is padded
    // to 000123 and becomes 2000123. A text longer than six characters is not cut.
    QString t = text;
    while (t.size() < 6) t.prepend(QLatin1Char('0'));
    return QStringLiteral("2") + t;
}

// Gives the text to leave in the quantity field and, as the second value, a typed text that was
// too large to be a quantity. Blank and "0" become 1 with nothing handed back. "10001" becomes 1
// and is handed back trimmed, while "10000" is still a quantity and stays exactly as typed.
TQuantityExit QuantityExit(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("0")) return {QStringLiteral("1"), QString()};
    const double v = rtl::StrToFloatDef(FuncoesU::NumericChars(t), 0);
    if (v > 10000) return {QStringLiteral("1"), t};
    return {text, QString()};
}

// A text with no number counts as 1, so a step of +1 gives 2. A step down that would reach zero or
// less returns the text unchanged: 1 stays 1, while 1.5 goes to 0.5. Steps up have no limit here.
QString StepQuantity(const QString& text, int delta)
{
    const QString n = FuncoesU::NumericChars(text);
    const double v = n.isEmpty() ? 1 : rtl::StrToFloatDef(n, 0);
    const double r = v + delta;
    if (delta < 0 && r <= 0) return text;
    return rtl::FloatToStr(r);
}

bool CodeKeyPasses(QChar key, const QString& fieldText)
{
    const ushort u = key.unicode();
    // 8 is backspace and 22 is Ctrl+V, which arrive as control characters in a key press and would
    // otherwise be swallowed by the digit test.
    if (u == 8 || u == 22 || key == QLatin1Char('*') || key == QLatin1Char(' ')) return true;
    if (key == QLatin1Char(',')) return !fieldText.contains(QLatin1Char(','));
    return key.isDigit();
}

// Stricter than CodeKeyPasses: the space and Ctrl+V (22) do not pass here.
bool QuantityKeyPasses(QChar key, const QString& codeFieldText)
{
    const ushort u = key.unicode();
    if (key == QLatin1Char(' ')) return false;
    if (key == QLatin1Char(',')) return !codeFieldText.contains(QLatin1Char(','));
    return u == 8 || key == QLatin1Char('*') || key.isDigit();
}

// The line of business is trimmed and upper-cased before comparing, so spacing and case do not
// matter here; TableFieldLook and ScaleLabelProduct compare it exactly as given.
QString SaleKindOf(const QString& lineOfBusiness)
{
    const QString line = lineOfBusiness.trimmed().toUpper();
    return line == QLatin1String("LANCHONETE") || line == QStringLiteral("RESTAURANTE POPULAR") ? QStringLiteral("N")
                                                                                                : QStringLiteral("B");
}

// Takes the product code out of a 13-character label starting with 2, and gives an empty text for
// anything else or for other lines of business. For "2001234005678" the plain result is 001234;
// with firstDigitCode it is 2001234.
QString ScaleLabelProduct(const QString& code, const QString& lineOfBusiness, bool firstDigitCode, bool zeroRight)
{
    if (code.size() != 13 || !code.startsWith(QLatin1Char('2'))) return QString();
    if (lineOfBusiness != QLatin1String("MERCADO") && lineOfBusiness != QLatin1String("LANCHONETE")) return QString();
    QString p = code.mid(1, 6);
    // When the six digits after the 2 are all zero, the leading seven characters are used, as if
    // firstDigitCode were set.
    if (p == QLatin1String("000000") || firstDigitCode) p = code.left(7);
    // Runs after the choice above and always yields six characters, a zero and the first five:
    // 001234 becomes 000123, and 2001234 becomes 020012.
    if (zeroRight) p = QStringLiteral("0") + p.left(5);
    return p;
}

// ---- Preview ---------------------------------------------------------------------------------

double StockPerUnit(double stock, double qtUnd) { return qtUnd > 0 ? stock / qtUnd : stock; }

QString PreviewStockText(double stockPerUnit, const QString& unidade)
{
    const bool litre = unidade == QLatin1String("L");
    // The small tolerance lets a stock that came out of a division still count as whole. A whole
    // stock prints without decimals and with at least two digits, so 5 KG reads 05 and 2.5 KG gets
    // two decimals.
    const bool fraction = std::fabs(stockPerUnit - std::trunc(stockPerUnit)) > 1e-9;
    const QString n = fraction && !litre ? rtl::FormatFloat(kMoney, stockPerUnit)
                                         : rtl::FormatFloat(QStringLiteral("00"), stockPerUnit);
    return QStringLiteral("QTDE ESTOQUE: ") + n + QStringLiteral(" ") + (litre ? QStringLiteral("UN") : unidade);
}

TPreviewTexts PreviewTexts(const SaleLines::TProductRow& row, const QString& quantityText, const QString& typed)
{
    TPreviewTexts t;
    t.Name = row.Nome;
    t.Stock = PreviewStockText(row.Estoque, row.Unidade);
    const QString qty = FuncoesU::NumericChars(quantityText);
    // With no quantity typed the value text stays empty, so no price is shown for an amount that
    // is not there yet.
    if (!qty.isEmpty()) t.Value = PreviewValueText(row, rtl::StrToFloatDef(qty, 0), typed);
    return t;
}

// The first matching rule wins. A product whose ValorFixo is "N" is priced from its cost plus the
// profit percentage, whatever its stored prices: cost 10, PcLucro 30 and quantity 2 give 26. The
// wholesale, box and normal prices are only reached by the other products.
double PreviewValue(const SaleLines::TProductRow& p, double q, const QString& typed)
{
    if (p.ValorFixo == QLatin1String("N")) return q * (p.Custo + p.Custo * p.PcLucro / 100);
    // Here VlVendaAtacado is the price of QtAtacado units together: 24 units at 60 per 12 cost 24
    // * 60 / 12 = 120. The division relies on Wholesale answering true only for a QtAtacado other
    // than 0.
    if (SaleLines::Wholesale(SaleLines::PriceOf(p), q)) return q * p.VlVendaAtacado / p.QtAtacado;
    // When the box's own barcode was typed, the quantity counts boxes, so it multiplies
    // VlVendaAtacado directly without dividing by QtAtacado.
    if (!p.BarrasCaixa.isEmpty() && typed == p.BarrasCaixa) return q * p.VlVendaAtacado;
    return q * p.VlVenda;
}

QString PreviewValueText(const SaleLines::TProductRow& p, double q, const QString& typed)
{
    return QStringLiteral("VALOR: ") + Money(PreviewValue(p, q, typed));
}

// ---- Scale -----------------------------------------------------------------------------------

TScaleStatus ScaleStatus(double weight)
{
    // Only a positive weight is accepted. The values -10, -2 and -1 are status codes compared
    // exactly, so any other negative number, such as -3, falls through to the last line and asks
    // for another try.
    if (weight > 0) return {QStringLiteral("Peso OK!"), kLime, true};
    if (weight == -10) return {QStringLiteral("Sobrepeso!"), kRed, false};
    if (weight == -2) return {QStringLiteral("Peso Negativo!"), kRed, false};
    if (weight == -1) return {QStringLiteral("Peso Oscilando!"), kRed, false};
    if (weight == 0) return {QStringLiteral("Coloque o peso!"), kRed, false};
    return {QStringLiteral("Tente novamente!"), kRed, false};
}

// ---- Cash checks -----------------------------------------------------------------------------

rtl::Currency CashInDrawer(const QVariant& fundos, const QVariant& sangria, const QVariant& dinheiro,
                           const QVariant& devolucao)
{
    auto v = [](const QVariant& x) {
        // A missing amount counts as zero, because a SUM over no rows comes back as null from
        // CashLimitSql. For example, funds 100, withdrawals 30, cash sales 250 and returns 20
        // leave 300 in the drawer.
        return x.isNull() || !x.isValid() ? rtl::Currency() : rtl::Currency(x.toDouble());
    };
    return v(fundos) - v(sangria) + v(dinheiro) - v(devolucao);
}

// Fetches the four amounts CashInDrawer takes as one row of independent subselects. CONFIGURACOES
// only serves to carry that row: it must hold at least one record, and FIRST 1 keeps the result to
// one. A receipt belongs to the user who received it, or to the one who recorded it when
// USUARIO_RECEBEU is null.
TSqlText CashLimitSql(int userCode)
{
    TSqlText q;
    q.Lines << "SELECT"
            << "FIRST 1"
            << "(SELECT SUM(RECEBER.VL_REC_DINHEIRO-RECEBER.VL_TROCO_DINHEIRO) FROM RECEBER"
            << "LEFT JOIN VENDA ON (VENDA.NOTA_FISCAL=RECEBER.NOTA_FISCAL)"
            << "WHERE (RECEBER.DT_PGTO>=:pData1 AND RECEBER.DT_PGTO<:pData2)"
            << QStringLiteral("AND VENDA.STATUS<>'DEVOLUÇÃO'") << "AND VENDA.EXCLUIDO is null"
            << "AND ((RECEBER.USUARIO_RECEBEU IS NULL AND "
               "RECEBER.USUARIO_CODIGO=:pUsuario)or(RECEBER.USUARIO_RECEBEU=:pUsuario))"
            << " )"
            << "AS DINHEIRO,"
            << "(SELECT COALESCE(SUM(CAIXA.CREDITO),0) FROM CAIXA WHERE CAIXA.NOTA_FISCAL IS NULL AND "
               "CAIXA.DT_CAIXA>=:pData1 AND "
               "CAIXA.DT_CAIXA<=:pData2 AND CAIXA.COD_SETOR<>-19"
            << "AND CAIXA.USUARIO_CODIGO=:pUsuario )"
            << "AS FUNDOS,"
            << "(SELECT SUM(CAIXA.DEBITO) FROM CAIXA WHERE CAIXA.NOTA_FISCAL IS NULL AND CAIXA.DT_CAIXA>=:pData1 AND "
               "CAIXA.DT_CAIXA<=:pData2 AND CAIXA.FORMAPGTO='DINHEIRO' AND CAIXA.COD_SETOR<>-19"
            << "AND CAIXA.USUARIO_CODIGO=:pUsuario )"
            << " AS SANGRIA_DINHEIRO,"
            << "(SELECT SUM(COALESCE(venda.total_liquido,0))"
            << " FROM VENDA"
            << "WHERE ((VENDA.DT_VENDA>=:pData1 AND VENDA.DT_VENDA<:pData2))"
            << QStringLiteral("AND VENDA.STATUS_NOTA<>'ORÇAMENTO'") << "AND VENDA.TIPO_NOTA='NORMAL'"
            << QStringLiteral("AND VENDA.STATUS='DEVOLUÇÃO'") << "AND VENDA.EXCLUIDO is null"
            << "AND VENDA.USUARIO_CODIGO=:pUsuario ) AS DEVOLUCAO"
            << "FROM CONFIGURACOES";
    // Only the user is bound here; the caller must still supply pData1 and pData2 before running
    // the text.
    q.Params << qMakePair(QStringLiteral("pUsuario"), QVariant(userCode));
    return q;
}

TSqlText SessionConflictSql(bool otherUsers, int userCode, const QString& cashNumber)
{
    // This condition is repeated in the outer query and in each subselect, so the time limit is
    // taken from the same group of sessions that is being listed. Changing only one of the places
    // would compare sessions with unrelated closings.
    const QString who =
        otherUsers
            ? QStringLiteral(
                  "cad_fechamento.usuario_codigo<>:pUsuario and cad_fechamento.caixa_nrcaixa=cast(:pCaixa as integer)")
            : QStringLiteral(
                  "cad_fechamento.usuario_codigo=:pUsuario and cad_fechamento.caixa_nrcaixa<>cast(:pCaixa as integer)");
    TSqlText q;
    // Lists sessions without a closing date that were opened at or after the last closing in their
    // group: with a last closing at 18:00, one left open since 08:00 is skipped and one opened at
    // 19:00 is listed. If the group has never had a closing, only the latest opening counts. The
    // register column is selected only for the user's own sessions, since other users are searched
    // at one register.
    q.Lines << (otherUsers
                    ? QStringLiteral("select usuarios.login,cad_fechamento.fechamento_abertura from cad_fechamento")
                    : QStringLiteral(
                          "select usuarios.login,cad_fechamento.fechamento_abertura,caixa_nrcaixa from cad_fechamento"))
            << "left join usuarios on (cad_fechamento.usuario_codigo=usuarios.codigo)"
            << "where " + who << "and cad_fechamento.fechamento_data is null"
            << "and cad_fechamento.fechamento_abertura>="
            << "case when"
            << "(select max(cad_fechamento.fechamento_data) from cad_fechamento"
            << "where " + who + ") is null"
            << "then"
            << "(select max(cad_fechamento.fechamento_abertura) from cad_fechamento"
            << "where " + who << "and cad_fechamento.fechamento_data is null)"
            << "else"
            << "(select max(cad_fechamento.fechamento_data) from cad_fechamento"
            << "where " + who + ")"
            << "end";
    q.Params << qMakePair(QStringLiteral("pUsuario"), QVariant(userCode))
             << qMakePair(QStringLiteral("pCaixa"), QVariant(cashNumber));
    return q;
}

// The heading is produced even for an empty list, so the caller has to check for rows before
// showing the message. The \r characters are the line breaks, and a dashed rule closes each entry.
QString OtherRegistersMessage(const QList<TSessionRow>& rows)
{
    QString m = QStringLiteral("Usuário aberto no:\r") + kDashes42;
    for (const TSessionRow& r : rows)
        m += QStringLiteral("\rCAIXA:") + r.Cash + QStringLiteral(" - ") + r.Opened + "\r" + kDashes42;
    return m;
}

QString OtherUsersMessage(const QList<TSessionRow>& rows)
{
    QString m = QStringLiteral("Caixa(s) Aberto(s)!\r") + kDashes34;
    for (const TSessionRow& r : rows) m += QStringLiteral("\r") + r.Opened + "\r" + r.Login + "\r" + kDashes34;
    return m;
}

// Finds the change left by the closed session with the highest code, whether it shares the
// register or the user. A null change reads as 0, but if no such session was ever closed there is
// no row at all, which the caller has to handle.
TSqlText OpeningChangeSql(const QString& cashNumber, int userCode)
{
    TSqlText q;
    q.Lines << "SELECT coalesce(cad_fechamento.fechamento_troco,0) as troco FROM cad_fechamento"
            << "where cad_fechamento.fechamento_codigo ="
            << "(select max(cad_fechamento.fechamento_codigo) from cad_fechamento"
            << "where ((cad_fechamento.caixa_nrcaixa=cast(:pCaixa as integer))"
            << "or (cad_fechamento.usuario_codigo=:pUsuario))"
            << "and cad_fechamento.fechamento_data is not null)";
    q.Params << qMakePair(QStringLiteral("pCaixa"), QVariant(cashNumber))
             << qMakePair(QStringLiteral("pUsuario"), QVariant(userCode));
    return q;
}

} // namespace cadVendaMercadoRules
