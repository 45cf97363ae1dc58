/*
 * Holds the rules behind editing one document line, without running any SQL. Price edits share one
 * path: PriceChange packs the line, product, state and context, SaleLines computes the change, and
 * Take writes the result back into the caller's TValues and TState. Percentage edits go to
 * SaleLines::ChangeDiscount instead and write back only the discount, the net and the percentage
 * text. The lookup functions build statement text together with its parameters for the caller to
 * run, and the rest are small checks and texts for stock, CFOP, labels and saving.
 */
#include "sales/CadVendaItemRules.h"

#include "catalog/CatalogLike.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleLinesEdit.h"

#include <cmath>
#include <cstdlib>

namespace CadVendaItemRules {

// ---- Numbers -----------------------------------------------------------------------------------


double TypedNumber(const QString& text)
{
    // Blank or unreadable text counts as 0, so callers never have to handle a conversion error.
    const QString kept = FuncoesU::NumericChars(text);
    return kept.isEmpty() ? 0 : rtl::StrToFloatDef(kept, 0);
}

// PercentTyped compares the typed text with the one made here to see whether anything changed, so
// both must keep the same format.
QString PercentText(double percent) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), percent); }

// PriceChange reads this text back as a number, so the unit price it passes on has at most five
// decimals.
QString UnitText(double unitPrice) { return rtl::FormatFloat(QStringLiteral("##########0.00000"), unitPrice); }

// ---- Line kinds --------------------------------------------------------------------------------

QStringList LineKinds()
{
    return {Kind::Deslocamento, Kind::MaoDeObra, Kind::Produto, Kind::SemCadastro, Kind::Servico};
}

// Only the first seven characters are compared, so a kind that continues after them counts as
// well; SearchEnabled wants the exact kind.
bool IsProductKind(const QString& kind) { return kind.left(7) == Kind::Produto; }

bool SearchEnabled(const QString& kind) { return kind == Kind::Produto || kind == Kind::Servico; }

QStringList SaleUnits()
{
    // The units are split at each single space, so a doubled space would add an empty unit. The
    // three unit lists are separate, and a unit added to one does not reach the others.
    return QStringLiteral("BR CA CAR CM CX DZ FD FR GR JG KG KW L M M2 M3 MIL ML MR NV PA PC PCT PR RL SC TN UN")
        .split(QLatin1Char(' '));
}

QStringList PurchaseEntryUnits()
{
    // The sale list without SC.
    return QStringLiteral("BR CA CAR CM CX DZ FD FR GR JG KG KW L M M2 M3 MIL ML MR NV PA PC PCT PR RL TN UN")
        .split(QLatin1Char(' '));
}

QStringList PurchaseCommercialUnits()
{
    // The sale list without BR, DZ and PR.
    return QStringLiteral("CA CAR CM CX FD FR GR JG KG KW L M M2 M3 MIL ML MR NV PA PC PCT RL SC TN UN")
        .split(QLatin1Char(' '));
}

// ---- The value rules ---------------------------------------------------------------------------

namespace {

// The form's product and state as the document's price change takes them.
SaleLines::TPricedProduct PriceProduct(const TProduct& p)
{
    SaleLines::TPricedProduct out;
    out.Chosen = p.Chosen;
    out.CodProduto = p.CodProduto;
    out.VlVenda = p.VlVenda;
    out.VlVendaMinimo = p.VlVendaMinimo;
    out.FatorConversao = p.FatorConversao;
    // A null keeps the default of TPricedProduct instead of turning into a quantity of 0.
    if (!p.QtUnd.isNull()) out.QtUnd = p.QtUnd.toDouble();
    out.ProdQtAtacado = p.ProdQtAtacado;
    out.Unidade = p.Unidade;
    return out;
}

// Gathers the inputs common to the price edits. EntryDocument and LineOpen are not set here:
// QuantityChanged adds them, and the other edits run with their defaults.
SaleLines::TPriceChange PriceChange(SaleLines::TPriceEdit edit, const TValues& v, const TState& s, const TProduct& p,
                                    const TContext& c)
{
    SaleLines::TPriceChange ch;
    ch.Edit = edit;
    ch.Line = v;
    ch.Product = PriceProduct(p);
    ch.Tipo = c.LineKind;
    ch.Purchase = c.PurchaseMode;
    ch.PurchasePanel = c.PurchasePanelVisible;
    if (c.UsingReservation) ch.Reservation = c.ReservaValor;
    ch.MayLowerPrice = c.MayLowerPrice;
    ch.EntryUnit = c.EntryUnitCombo;
    ch.CommercialUnit = c.CommercialUnitCombo;
    ch.DiscountEmpty = c.DiscountTextEmpty;
    ch.ListPrice = s.ListPrice;
    // An empty text leaves UnitWhenEntered at its default, so it is not mistaken for a price of 0.
    if (!s.UnitPriceText.isEmpty()) ch.UnitWhenEntered = TypedNumber(s.UnitPriceText);
    ch.UnitPriceEntered = s.UnitPriceEntered;
    ch.PriceTableOpen = s.PriceTableOpen;
    ch.GrossEditEntered = s.GrossEditEntered;
    return ch;
}

// What the change returns written back to the form's line and state.
void Take(TValues& v, TState& s, const SaleLines::TPriceChanged& r)
{
    v.Qtde = r.Line.Qtde;
    v.QtdeCompra = r.Line.QtdeCompra;
    v.VlUnit = r.Line.VlUnit;
    v.VlBruto = r.Line.VlBruto;
    v.Desconto = r.Line.Desconto;
    v.VlVendido = r.Line.VlVendido;
    s.ListPrice = r.ListPrice;
    // These three results are optional: what the change did not return keeps its earlier value in
    // the state.
    if (r.NetBefore) s.InitialNetValue = *r.NetBefore;
    if (r.Percent) s.PercentText = PercentText(*r.Percent);
    if (r.UnitShown) s.UnitPriceText = UnitText(*r.UnitShown);
}

} // namespace

void Recompute(TValues& v, TState& s, const TProduct& p, const TContext& c)
{
    Take(v, s, SaleLines::ChangePrice(PriceChange(SaleLines::TPriceEdit::Value, v, s, p, c)));
}

bool CeilingExceeded(const QString& percentText, rtl::Currency maxDiscount)
{
    // The ceiling itself is allowed: with a maximum of 10, a typed 10 passes and 11 is refused.
    return rtl::Currency(TypedNumber(percentText)) > maxDiscount;
}

void RefuseDiscount(TValues& v, TState& s)
{
    // Runs the discount rule again with 0 percent, from the gross and the net kept in
    // InitialNetValue. The percentage text comes from the same result, so the field and the line
    // agree.
    const SaleLines::TDiscountChanged c = SaleLines::ChangeDiscount({v.VlBruto, s.InitialNetValue, 0});
    v.Desconto = c.Desconto;
    v.VlVendido = c.VlVendido;
    s.PercentText = PercentText(c.Percent);
}

bool ApplyMinimumPrice(TValues& v, TState& s, const TProduct& p)
{
    // No result means there is nothing to change: the line and state stay untouched and the caller
    // gets false.
    const std::optional<SaleLines::TPriceChanged> r = SaleLines::MinimumPrice(v, PriceProduct(p), s.ListPrice);
    if (r) Take(v, s, *r);
    return r.has_value();
}

void QuantityChanged(TValues& v, TState& s, const TProduct& p, const TContext& c, bool entryDocument, bool lineOpen)
{
    SaleLines::TPriceChange ch = PriceChange(SaleLines::TPriceEdit::Quantity, v, s, p, c);
    ch.EntryDocument = entryDocument;
    ch.LineOpen = lineOpen;
    Take(v, s, SaleLines::ChangePrice(ch));
}

void NetTyped(TValues& v)
{
    // The state, product and context are throwaway blanks, so only the line's values survive. A
    // list price or percentage text that the change returns is lost with the local state.
    TState s;
    Take(v, s, SaleLines::ChangePrice(PriceChange(SaleLines::TPriceEdit::Net, v, s, TProduct{}, TContext{})));
}

void PercentTyped(TValues& v, TState& s, const QString& typed)
{
    // The text holds two decimals only, so applying an unchanged one could move the discount:
    // 100.00 off 300.00 shows as 33.33%, and 33.33% of 300.00 is 99.99.
    if (typed == s.PercentText) return;
    // Clearing the field means a discount of 0 percent.
    const QString text = typed.trimmed().isEmpty() ? QStringLiteral("0,00") : typed;
    const SaleLines::TDiscountChanged c = SaleLines::ChangeDiscount({v.VlBruto, s.InitialNetValue, TypedNumber(text)});
    v.Desconto = c.Desconto;
    v.VlVendido = c.VlVendido;
    s.PercentText = PercentText(c.Percent);
}

void PurchaseGrossTyped(TValues& v)
{
    // The typed gross is taken as already net of the discount, which is added back to find the
    // unit price: gross 95.00, discount 5.00 and quantity 8 give 12.50, while VL_VENDIDO becomes
    // 95.00. A quantity that rounds to 0 at four decimals gives a unit price of 0 instead of a
    // division by zero.
    const double q = rtl::RoundDecimals(v.Qtde, 4);
    v.VlUnit = q > 0 ? rtl::RoundDecimals((v.VlBruto + v.Desconto).ToDouble() / q, 4) : 0;
    v.VlVendido = v.VlBruto;
}

void SaleUnitChosen(TValues& v, const TState& s, const TProduct& p, const QString& unit)
{
    // Only the unit and the unit price change here; gross and net are not recomputed.
    v.Unidade = unit;
    const double perPackage = p.QtUnd.isNull() ? 0 : p.QtUnd.toDouble();
    // The price moves only for a unit other than the product's own, when a package does not hold
    // exactly 1. With 12 per package and a list price of 2.50 the unit price becomes 30.00.
    if (perPackage != 1 && p.Unidade != unit) {
        // Without units per package the reference price stands.
        v.VlUnit = perPackage > 0 ? rtl::RoundCents(perPackage * s.ListPrice.ToDouble()) : s.ListPrice.ToDouble();
    }
}

// ---- Stock -------------------------------------------------------------------------------------

rtl::Currency PendingQuantity(const QStringList& lines, const QString& productCode)
{
    // Each entry reads "code=quantity": "12=3", "7=1" and "12=2" give 5 for product 12. Entries
    // without "=" are skipped and an unreadable quantity adds 0. Codes are compared as text, so
    // "012" is not "12".
    rtl::Currency sum;
    for (const QString& line : lines) {
        const int at = line.indexOf(QLatin1Char('='));
        if (at < 0 || line.left(at).trimmed() != productCode.trimmed()) continue;
        sum += rtl::Currency(rtl::StrToFloatDef(line.mid(at + 1).trimmed(), 0));
    }
    return sum;
}

// Taking down 3 of 4 gives 0.75. A zero quantity on either side, or a negative one to take down,
// gives 0.
double BaixarRatio(double qtdeBaixar, double qtde) { return qtdeBaixar > 0 && qtde != 0 ? qtdeBaixar / qtde : 0; }

rtl::Currency OtherLinesQuantity(const QStringList& lines, const QString& productCode, double ownQuantity)
{
    // The list must already include the line's own quantity, otherwise the result comes out too
    // low: 5 pending less an own 2 leaves 3.
    return PendingQuantity(lines, productCode) - rtl::Currency(ownQuantity);
}

bool StockCheckApplies(bool exitDocument, bool quote, const QString& lineOfBusiness, bool noSaleWithoutStock,
                       bool hasProduct)
{
    // A quote is checked only in a line of business whose open documents take stock.
    return exitDocument && (!quote || SaleBusiness::FatosDoRamo(lineOfBusiness).OpenTakesStock) && noSaleWithoutStock &&
           hasProduct;
}

// ---- CFOP --------------------------------------------------------------------------------------

QString LineCfop(const QString& lineCfop, const QString& documentCfop)
{
    QString cfop = lineCfop.trimmed();
    const QString doc = documentCfop.trimmed();
    // The document decides the first digit: a line's 5.102 in a document of 6.102 becomes 6.102.
    // With either one blank the line's code stands.
    if (!cfop.isEmpty() && !doc.isEmpty() && cfop[0] != doc[0]) cfop[0] = doc[0];
    // This has to follow the digit swap, because the swap can produce these codes: 5.405 in a
    // document starting with 1 becomes 1.405 and then 1.403. The comparison expects the dotted
    // form.
    if (cfop == QLatin1String("1.405")) cfop = QStringLiteral("1.403");
    else if (cfop == QLatin1String("2.405")) cfop = QStringLiteral("2.403");
    return cfop;
}

bool CfopIncomplete(const QString& fieldText)
{
    const int digits = FuncoesU::OnlyDigits(fieldText).size();
    // A blank field is not incomplete; "5.10", with three digits, is.
    return digits != 0 && digits != 4;
}

// ---- The product lookup ------------------------------------------------------------------------

QStringList InicioSelect()
{
    // Ends after the joins so that callers can append their WHERE. The inner join on grupo leaves
    // out products without a group. A product with a cod_vasilhame takes its cost from that other
    // product times PROD_QTREFERENCIADA. Without a fixed price the sale value is the product's own
    // cost plus its margin: 10.00 at 30 percent gives 13.00. Apartments, kits and services show a
    // stock of 0.
    return {
        QStringLiteral("select produtos.cod_produto,produtos.cod_barras,"),
        QStringLiteral("case when produtos.prod_qt_atacado>1 then 'UNIDADE/ATACADO - ' || "
                       "PRODUTOS.nome_produto || ' ' || "
                       "coalesce(PRODUTOS.prod_tamanho,'') || ' ' || coalesce(PRODUTOS.prod_cor,'') else "),
        QStringLiteral("PRODUTOS.nome_produto || ' ' || coalesce(PRODUTOS.prod_tamanho,'') || ' ' || "
                       "coalesce(PRODUTOS.prod_cor,'') "
                       "end as nome_produto, produtos.nome_vulgar,produtos.fabricante,produtos.codigo,"),
        QStringLiteral("CASE WHEN (produtos.PROD_TIPOITEM='APARTAMENTO' or produtos.PROD_TIPOITEM='KIT' or "
                       "produtos.PROD_TIPOITEM= "
                       "'SERVIÇO') then 0 else"),
        QStringLiteral("produtos.qt_estoque end as qt_estoque,produtos.cod_produto as cod_produto_1,"),
        QStringLiteral("case when produtos.cod_vasilhame is null then produtos.custo else "
                       "produtos2.custo*produtos.PROD_QTREFERENCIADA "
                       "end as "
                       "custo,grupo.grupo,produtos.medida,produtos.unidade,produtos.unidade_compra,produtos.VALOR_FIXO,"
                       "produtos.pc_lucro,"),
        QStringLiteral("produtos.qt_estoque_fiscal,produtos.prod_custo_atacado,produtos.prod_pclucro_atacado,"
                       "produtos.PROD_TIPOITEM,"
                       "produtos.PROD_QT_ATACADO,"),
        QStringLiteral("case when produtos.valor_fixo='S' then produtos.vl_venda else "
                       "produtos.custo+((produtos.pc_lucro/100)*"
                       "produtos.custo) end as vl_venda,produtos.prod_vlvenda_atacado,produtos.prod_vlfixo_atacado,"),
        QStringLiteral(
            "impostos.cfop_saida_dentro,impostos.cfop_saida_fora,produtos.ncminvalido,produtos.cod_vasilhame,"
            "produtos.PROD_ESTOQ_ATACADO,PRODUTOS.IMEI,produtos.prod_apto_ocupado,produtos.ncm,produtos.prod_"
            "nomenota,"),
        QStringLiteral("produtos.prod_apto,produtos.fator_conversao,produtos.qt_und,impostos.origem,impostos."
                       "cst,impostos.cst_entrada,"
                       "impostos.csosn,produtos.PROD_TAMANHO,cad_ncm.ncm_sbst,produtos.prod_subst,produtos."
                       "infadicional,"),
        QStringLiteral("produtos.cod_cfop_dentro,produtos.cst_dentro,produtos.cod_cfop_fora,produtos.cst_fora,grupo."
                       "grupo_comissao,"
                       "produtos.vl_venda_minimo,produtos.PROD_QTREFERENCIADA,produtos.GERA_LMC from produtos"),
        QStringLiteral("left join produtos produtos2 on (produtos2.cod_produto=produtos.cod_vasilhame)"),
        QStringLiteral("join grupo on (grupo.codigo_grupo = produtos.codigo_grupo)"),
        QStringLiteral("left join impostos on (impostos.cod_impostos = grupo.cod_impostos)"),
        QStringLiteral("left join cad_ncm on (produtos.ncm=cad_ncm.ncm_codigo)"),
    };
}

QString SortColumn(const QString& field)
{
    // A column name cannot be passed as a parameter and goes into ORDER BY as text, so only names
    // of this list get through; anything else sorts by NOME_PRODUTO.
    static const QStringList fields{"CODIGO",
                                    "COD_BARRAS",
                                    "IMEI",
                                    "NOME_PRODUTO",
                                    "CUSTO",
                                    "VL_VENDA",
                                    "PROD_VLVENDA_ATACADO",
                                    "QT_ESTOQUE",
                                    "QT_ESTOQUE_FISCAL",
                                    "GRUPO",
                                    "GRUPO_COMISSAO",
                                    "UNIDADE",
                                    "NCM",
                                    "FABRICANTE",
                                    "NOME_VULGAR",
                                    "MEDIDA"};
    const QString f = field.trimmed().toUpper();
    return fields.contains(f) ? f : QStringLiteral("NOME_PRODUTO");
}

namespace {

// Adds values to a statement and returns the placeholder to write in its text. It keeps a
// reference, so the statement must outlive it.
class TItemParams {
public:
    explicit TItemParams(TStatement& s) : s_(s) {}
    QString Add(const QVariant& value)
    {
        // The number follows the size of the list, so each value gets a name of its own: p1, p2
        // and so on. One placeholder may stand at several places in the text.
        const QString name = QStringLiteral("p%1").arg(s_.Params.size() + 1);
        s_.Params.append({name, value});
        return QLatin1Char(':') + name;
    }

private:
    TStatement& s_;
};

// Goes after each LIKE whose pattern went through LikeEscaped; without it the backslashes put
// before typed wildcards would not be read as escapes.
const QString kItemEscape = QStringLiteral(" ESCAPE '\\'");

} // namespace

TStatement LookupStatement(const TLookup& in)
{
    TStatement st;
    st.Lines = InicioSelect();
    TItemParams p(st);
    const QString text = in.Text;
    // Patterns use the text without leading zeros, while the exact barcode comparisons below use
    // it as typed, so a barcode stored with its zeros is still found.
    const QString t = FuncoesU::StripLeadingZeros(text);
    const QString d = FuncoesU::OnlyDigits(t);
    // A single character matches only at the start of a column; anything longer may match anywhere
    // inside it. The length of the whole text decides this, not that of each word.
    const QString lead = t.size() != 1 ? QStringLiteral("%") : QString();
    const QString te = catalog::LikeEscaped(t);
    const QString codigo = QStringLiteral("cast(produtos.codigo as varchar(20))");
    if (!in.Contains) {
        // One digit anywhere in the text is enough to search the codes too. The product code is
        // compared with the digits alone, the other columns with the whole text.
        if (!d.isEmpty()) {
            st.Lines
                << QStringLiteral("where (((produtos.cod_barras LIKE %1%2)").arg(p.Add(te + '%'), kItemEscape)
                << QStringLiteral("or (%1 LIKE %2%3)").arg(codigo, p.Add(catalog::LikeEscaped(d) + '%'), kItemEscape)
                << QStringLiteral("or (produtos.cod_barras = %1)").arg(p.Add(text))
                << QStringLiteral("or (produtos.IMEI LIKE %1%2))").arg(p.Add(lead + te + '%'), kItemEscape)
                << QStringLiteral("or (produtos.nome_produto LIKE %1%2)").arg(p.Add(te + '%'), kItemEscape)
                << QStringLiteral(")");
        } else {
            const QString pattern = te + '%';
            st.Lines << QStringLiteral("where (udf_CollateBr(produtos.nome_produto)) like udf_CollateBr(%1)%2")
                            .arg(p.Add(in.Incremental ? pattern.toUpper() : pattern), kItemEscape);
        }
    } else {
        // True only for text made up of digits alone; "12 34" or "M2" is searched word by word
        // below.
        if (!d.isEmpty() && d.size() == t.trimmed().size()) {
            const QString like = p.Add(lead + te + '%');
            const QString exact = p.Add(text);
            st.Lines << QStringLiteral("where ((produtos.cod_barras LIKE %1%2").arg(like, kItemEscape)
                     << QStringLiteral("or %1 LIKE %2%3").arg(codigo, like, kItemEscape)
                     << QStringLiteral("or produtos.cod_barras = %1").arg(exact)
                     << QStringLiteral("or %1 = %2").arg(codigo, exact)
                     << QStringLiteral("or produtos.IMEI LIKE %1%2").arg(like, kItemEscape)
                     << QStringLiteral("or produtos.nome_produto LIKE %1%2").arg(like, kItemEscape);
        } else {
            const QStringList words = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Blank text becomes one empty word, which keeps first() and last() valid and gives a
            // pattern that any non-null name matches.
            const QStringList use = words.isEmpty() ? QStringList{QString()} : words;
            st.Lines << QStringLiteral("where ((udf_CollateBr(produtos.nome_produto) LIKE udf_CollateBr(%1)%2")
                            .arg(p.Add(lead + catalog::LikeEscaped(use.first()) + '%'), kItemEscape);
            // Every word must appear in the name, in any order. AND binds tighter than OR, so the
            // lines after this loop are alternatives to the whole name test and look for the last
            // word only: with "blusa azul", a product whose colour contains "azul" also matches.
            for (int i = 1; i < use.size(); ++i)
                st.Lines << QStringLiteral("and udf_CollateBr(produtos.nome_produto) LIKE udf_CollateBr(%1)%2")
                                .arg(p.Add(lead + catalog::LikeEscaped(use[i]) + '%'), kItemEscape);
            const QString last = p.Add(lead + catalog::LikeEscaped(use.last()) + '%');
            st.Lines
                << QStringLiteral("or udf_CollateBr(produtos.IMEI) LIKE udf_CollateBr(%1)%2").arg(last, kItemEscape)
                << QStringLiteral("or udf_CollateBr(produtos.cod_barras) LIKE udf_CollateBr(%1)%2")
                       .arg(last, kItemEscape)
                << QStringLiteral("or udf_CollateBr(produtos.prod_tamanho) LIKE udf_CollateBr(%1)%2")
                       .arg(last, kItemEscape)
                << QStringLiteral("or udf_CollateBr(produtos.prod_cor) LIKE udf_CollateBr(%1)%2")
                       .arg(last, kItemEscape);
        }
        // Both branches above leave two parentheses open, and these two lines close them. A new
        // condition has to keep that balance.
        st.Lines << QStringLiteral(")") << QStringLiteral("and produtos.status='ATIVO')");
    }
    // Applies to all the searches above. The filters that follow begin with "and", so they rely on
    // a WHERE being in place already.
    st.Lines << QStringLiteral("and produtos.status='ATIVO'");
    if (in.Legend.trimmed() == QLatin1String("Fiscal")) st.Lines << QStringLiteral("and produtos.QT_ESTOQUE_FISCAL>0");
    else if (in.Legend.trimmed() == QLatin1String("Normal"))
        st.Lines << QStringLiteral(
            "and (coalesce(produtos.prod_estoq_atacado,0)=0 and coalesce(produtos.QT_ESTOQUE_FISCAL,0)=0)");
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(in.LineOfBusiness);
    const bool stay = fatos.HoldsRooms;
    if (in.LineKind == Kind::Servico) {
        st.Lines << QStringLiteral("and (produtos.PROD_TIPOITEM='SERVIÇO')");
    } else if (!stay) {
        // The coalesce keeps products without a type, which a plain <> would drop because
        // comparing null is never true. A business that holds rooms skips this branch and sees
        // services and goods together.
        st.Lines << QStringLiteral("and (coalesce(produtos.PROD_TIPOITEM,'')<>'SERVIÇO')");
        if (!in.EntryDocument) st.Lines << QStringLiteral("and (coalesce(produtos.PROD_TIPOITEM,'')<>'MATÉRIA-PRIMA')");
    }
    if (!in.Size.trimmed().isEmpty())
        st.Lines << QStringLiteral("and (produtos.PROD_TAMANHO=%1)").arg(p.Add(in.Size.trimmed()));
    if (fatos.RentsContainers) st.Lines << QStringLiteral("and (coalesce(produtos.PROD_TIPOITEM,'')<>'APARTAMENTO')");
    // With the box ticked only unoccupied apartments are listed; unticked, everything but
    // apartments, with untyped products kept by the null test.
    if (fatos.SellsRooms && in.AptoOnlyCaption) {
        if (in.AptoChecked)
            st.Lines << QStringLiteral(
                "and ((produtos.PROD_TIPOITEM='APARTAMENTO')and(produtos.prod_apto_ocupado='N'))");
        else
            st.Lines << QStringLiteral(
                "and ((produtos.PROD_TIPOITEM<>'APARTAMENTO')or(produtos.prod_tipoitem is null))");
    }
    if (in.UserGroup > 0) st.Lines << QStringLiteral("and produtos.codigo_grupo=%1").arg(p.Add(in.UserGroup));
    // The barcode is the second key, which orders products that share the same value in the chosen
    // column.
    if (in.OrderActive)
        st.Lines << QStringLiteral("ORDER BY ") + SortColumn(in.OrderColumn) + QStringLiteral(",produtos.cod_barras");
    return st;
}

TStatement ProductStatement(int productCode, const QString& orderColumn)
{
    // Uses the same columns as LookupStatement, so its row can be read the same way. There is no
    // status filter, so an inactive product is found too.
    TStatement st;
    st.Lines = InicioSelect();
    TItemParams p(st);
    st.Lines << QStringLiteral("where produtos.cod_produto=%1").arg(p.Add(productCode))
             << QStringLiteral("order by ") + SortColumn(orderColumn);
    return st;
}

bool IsWeighedLabel(const QString& text)
{
    // Leading zeros go before the length is tested, so "02001234005678" counts just like
    // "2001234005678".
    const QString t = FuncoesU::StripLeadingZeros(text);
    return t.size() == 13 && t.startsWith(QLatin1Char('2'));
}

// Keeps the leading 2 and the six characters after it: "2001234005678" gives "2001234".
QString WeighedLabelCode(const QString& text) { return FuncoesU::StripLeadingZeros(text).left(7); }


// ---- Save --------------------------------------------------------------------------------------

QString MissingDescriptionMessage(const QString& kind)
{
    if (kind == Kind::Servico) return QStringLiteral("Favor Informar a Descrição do Serviço!");
    if (kind == Kind::SemCadastro) return QStringLiteral("Favor Informar a Descrição do Produto!");
    if (kind == Kind::MaoDeObra) return QStringLiteral("Favor Informar a Descrição da Mão de Obra!");
    // Reached by any kind not tested above, so a new kind needs its own line to get its own text.
    return QStringLiteral("Favor Informar a Descrição do Deslocamento!");
}

QString ApartmentName(const QString& servico)
{
    // Cuts at the first hyphen: "101 - Casal" gives "101". Without a hyphen the whole text is the
    // name.
    const int at = servico.indexOf(QLatin1Char('-'));
    return (at < 0 ? servico : servico.left(at)).trimmed();
}

double ConversionFactor(double qtde, double qtdeCompra)
{
    // A quantity of 10 for 3 purchased gives 3.3333; a purchase quantity of 0 gives 0 instead of a
    // division by zero.
    return qtdeCompra != 0 ? rtl::RoundDecimals(qtde / qtdeCompra, 4) : 0;
}

QString ConsumptionLogText(const QString& servico, const QString& apto, double qtde, rtl::Currency vlVendido,
                           const QString& customer)
{
    // The log column holds 150 characters; a long name must not make the save fail.
    const QString text = QStringLiteral("VENDA ") + servico + QStringLiteral(" APTO:") + apto +
                         QStringLiteral(" QTDE:") + rtl::FloatToStr(qtde) + QStringLiteral(" VALOR:") +
                         rtl::FormatCurr(QStringLiteral("########0.00"), vlVendido) + QStringLiteral(" CLIENTE:") +
                         customer;
    // The customer comes last in the text, so that name is the first thing the cut shortens.
    return text.left(150);
}

} // namespace CadVendaItemRules
