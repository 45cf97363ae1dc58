/*
 * Copies columns between the sale document's dataset rows and the plain structs the money rules
 * compute on. The wider structs are filled from compile-time tables that pair a column name with a
 * member pointer, walked by ReadColumns; the apportioned values use two name arrays indexed by
 * TRateioPair. Results go back as lists of column and value for a line, while ShowTotals writes
 * the header through CadVendaCabecalhoEscrita. No state is kept between calls.
 */
#include "sales/CadVendaMoneyRows.h"

#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/SaleDocumentHeader.h"

#include <variant>

namespace CadVendaMoneyRows {

namespace {

// Columns of the document's rows and the fields of a figure set they fill, name by name in the
// same order.
template <class S, std::size_t N> struct TColumns {
    // Names[i] belongs to Fields[i]. The variant records whether the member is a Currency or a
    // double, so one table can mix both.
    const char* Names[N];
    std::variant<rtl::Currency S::*, double S::*> Fields[N];
};

// Every name and field given.
template <class S, std::size_t N> consteval bool Complete(const TColumns<S, N>& t)
{
    // A list shorter than N leaves its tail null, and the static_asserts below turn that into a
    // compile error. A swapped pair still compiles, so names and fields must be edited together.
    for (std::size_t i = 0; i < N; ++i)
        if (!t.Names[i] || std::visit([](auto f) { return f == nullptr; }, t.Fields[i])) return false;
    return true;
}

void Get(const TDataSet* d, const char* c, rtl::Currency& v) { v = CampoMoeda(d, c); }
void Get(const TDataSet* d, const char* c, double& v) { v = CampoNumero(d, c); }

template <class S, std::size_t N> void ReadColumns(const TDataSet* d, S& s, const TColumns<S, N>& t)
{
    // The visit hands the lambda the member pointer in its real type, and that type picks the
    // Currency or the double Get.
    for (std::size_t i = 0; i < N; ++i) std::visit([&](auto f) { Get(d, t.Names[i], s.*f); }, t.Fields[i]);
}

using H = M::TDiscountHeader;
// The header's discount figures.
constexpr TColumns<H, 15> kHeader{
    {"PC_DESCONTO", "TOTAL_DESCONTO", "PCDESCONTO_SERVICO", "DESCONTO_SERVICO", "DESCONTO_PRODUTOS", "TOTAL_LIQUIDO",
     "NOTA_TOT_RESTANTE", "TOTAL_BRUTO", "TOTAL_SERVICO", "NOTA_VL_ICMS_SUBST", "NOTA_VL_IPI", "NOTA_VL_FRETE",
     "NOTA_VL_SEGURO", "NOTA_VL_OUTRAS_DESP", "NOTA_TOT_REC_PARCIAL"},
    {&H::PcDesconto, &H::TotalDesconto, &H::PcDescontoServico, &H::DescontoServico, &H::DescontoProdutos,
     &H::TotalLiquido, &H::NotaTotRestante, &H::TotalBruto, &H::TotalServico, &H::NotaVlIcmsSubst, &H::NotaVlIpi,
     &H::NotaVlFrete, &H::NotaVlSeguro, &H::NotaVlOutrasDesp, &H::NotaTotRecParcial}};
static_assert(Complete(kHeader));

using DL = M::TDiscountLine;
constexpr TColumns<DL, 7> kDiscountLine{
    {"VL_UNIT", "QTDE", "JUROS", "VL_BRUTO", "VL_VENDA_MINIMO", "DESCONTO", "VL_VENDIDO"},
    {&DL::VlUnit, &DL::Qtde, &DL::Juros, &DL::VlBruto, &DL::VlVendaMinimo, &DL::Desconto, &DL::VlVendido}};
static_assert(Complete(kDiscountLine));

using RL = M::TResumLine;
constexpr TColumns<RL, 14> kResumLine{
    {"QTDE", "VL_CUSTO", "VL_BRUTO", "VL_VENDIDO", "DESCONTO", "BC_ICMS", "VL_ICMS", "BC_ICMS_ST", "VL_ICMS_SUBST",
     "VL_IPI", "VL_FRETE", "VL_SEGURO", "VL_OUTRAS_DESP", "COMISSAO"},
    {&RL::Qtde, &RL::VlCusto, &RL::VlBruto, &RL::VlVendido, &RL::Desconto, &RL::BcIcms, &RL::VlIcms, &RL::BcIcmsSt,
     &RL::VlIcmsSubst, &RL::VlIpi, &RL::VlFrete, &RL::VlSeguro, &RL::VlOutrasDesp, &RL::Comissao}};
static_assert(Complete(kResumLine));

// Indexed by TRateioPair, as is kRateioHeader: position 2 is VlFrete, so it must hold VL_FRETE
// here and NOTA_VL_FRETE there. Reordering the enum alone would move amounts to other columns.
const char* const kRateioLine[M::RateioPairs] = {"BC_ICMS_ST", "VL_ICMS_SUBST", "VL_FRETE", "VL_SEGURO",
                                                 "VL_OUTRAS_DESP"};
const char* const kRateioHeader[M::RateioPairs] = {"NOTA_BC_ICMS_SUBST", "NOTA_VL_ICMS_SUBST", "NOTA_VL_FRETE",
                                                   "NOTA_VL_SEGURO", "NOTA_VL_OUTRAS_DESP"};

// A column the row lacks reads 0.
rtl::Currency Amount(const TDataSet& row, const char* column)
{
    TField* f = row.FindField(QLatin1String(column));
    return f ? rtl::Currency(f->AsFloat()) : rtl::Currency();
}

QString LineKind(const TDataSet* l) { return l->FieldByName(QStringLiteral("TIPOVENDAITEM"))->AsString().trimmed(); }

} // namespace

M::TDiscountHeader DiscountHeader(const TDataSet* h)
{
    M::TDiscountHeader d;
    ReadColumns(h, d, kHeader);
    return d;
}


M::TDiscountLine DiscountLine(const TDataSet* l)
{
    M::TDiscountLine d;
    d.Tipo = LineKind(l);
    // A code holding only blanks counts as no product.
    d.HasProduct = !l->FieldByName(QStringLiteral("COD_PRODUTO"))->AsString().trimmed().isEmpty();
    ReadColumns(l, d, kDiscountLine);
    return d;
}

TLineColumns DiscountLineColumns(const M::TDiscountLine& d)
{
    // The line's other figures are input to the spread and stay out of the list.
    return {{QStringLiteral("DESCONTO"), d.Desconto.ToDouble()},
            {QStringLiteral("VL_VENDIDO"), d.VlVendido.ToDouble()}};
}

void RateioAmounts(const TDataSet* h, rtl::Currency (&amounts)[M::RateioPairs])
{
    // The amounts land in enum order, which Apportion relies on to match them with each line's
    // Values.
    for (int p = 0; p < M::RateioPairs; ++p) amounts[p] = CampoMoeda(h, kRateioHeader[p]);
}

M::TRateioLine RateioLine(const TDataSet* l)
{
    M::TRateioLine r;
    r.Qtde = CampoNumero(l, "QTDE");
    r.VlUnit = CampoNumero(l, "VL_UNIT");
    for (int p = 0; p < M::RateioPairs; ++p) r.Values[p] = CampoMoeda(l, kRateioLine[p]);
    return r;
}

TLineColumns RateioColumns(const M::TRateioLine& r)
{
    TLineColumns columns;
    // Each value is paired with the column name RateioLine read it from, so it goes back where it
    // came from.
    for (int p = 0; p < M::RateioPairs; ++p) columns.append({QLatin1String(kRateioLine[p]), r.Values[p].ToDouble()});
    return columns;
}

M::TResumLine ResumLine(const TDataSet* l)
{
    M::TResumLine r;
    r.Tipo = LineKind(l);
    ReadColumns(l, r, kResumLine);
    return r;
}

SaleDocument::TLineValues LineValues(const TDataSet& r)
{
    SaleDocument::TLineValues v;
    v.VlBruto = Amount(r, "VL_BRUTO");
    v.Desconto = Amount(r, "DESCONTO");
    v.VlCusto = Amount(r, "VL_CUSTO");
    v.Qtde = Amount(r, "QTDE");
    v.BcIcms = Amount(r, "BC_ICMS");
    v.VlIcms = Amount(r, "VL_ICMS");
    v.BcIcmsSt = Amount(r, "BC_ICMS_ST");
    v.VlIcmsSubst = Amount(r, "VL_ICMS_SUBST");
    v.VlIpi = Amount(r, "VL_IPI");
    v.VlOutrasDesp = Amount(r, "VL_OUTRAS_DESP");
    v.VlSeguro = Amount(r, "VL_SEGURO");
    v.VlFrete = Amount(r, "VL_FRETE");
    return v;
}

SaleDocument::THeaderTotals HeaderTotals(const TDataSet& h)
{
    SaleDocument::THeaderTotals t;
    // The table supplies both the column name and the member. c.Member binds before .*, so the
    // assignment goes to the member of t that it points to; a column added to the table is read
    // here without a change.
    for (const SaleDocument::THeaderTotalsColumn& c : SaleDocument::kHeaderTotalsColumns)
        t.*c.Member = Amount(h, c.Name);
    return t;
}

void ShowTotals(TDataSet& h, const SaleDocument::THeaderTotals& t)
{
    CadVendaCabecalhoEscrita::Grava(h, SaleDocumentHeader::TotalsShown(t));
}

bool HasNoteExpenses(const TDataSet* h)
{
    // A single amount above zero is enough and ends the search; zero and negative amounts do not
    // count. With NOTA_VL_FRETE 12.50 and the rest 0 the answer is true.
    for (const char* c : {"NOTA_VL_ICMS_SUBST", "NOTA_VL_IPI", "NOTA_VL_FRETE", "NOTA_VL_SEGURO", "NOTA_VL_ICMS",
                          "NOTA_VL_OUTRAS_DESP"})
        if (CampoNumero(h, c) > 0) return true;
    return false;
}

M::TLineCellStyle CellStyle(const TDataSet* line, bool selected)
{
    // The kind is trimmed because LineCellStyle tests how it begins: leading blanks would make a
    // product bold.
    return M::LineCellStyle(CampoNumero(line, "QTDE"), CampoNumero(line, "QTDE_ENTREGUE"),
                            line->FieldByName(QStringLiteral("TIPOVENDAITEM"))->AsString().trimmed(), selected);
}

} // namespace CadVendaMoneyRows
