#include "sales/CadVendaMoneyRows.h"

#include "sales/CadVendaCampos.h"

namespace CadVendaMoneyRows {

M::TDiscountHeader DiscountHeader(const TDataSet* h)
{
    M::TDiscountHeader d;
    d.TotalBruto = CampoMoeda(h, "TOTAL_BRUTO");
    d.TotalServico = CampoMoeda(h, "TOTAL_SERVICO");
    d.TotalDesconto = CampoMoeda(h, "TOTAL_DESCONTO");
    d.PcDesconto = CampoNumero(h, "PC_DESCONTO");
    d.DescontoServico = CampoMoeda(h, "DESCONTO_SERVICO");
    d.PcDescontoServico = CampoNumero(h, "PCDESCONTO_SERVICO");
    d.DescontoProdutos = CampoMoeda(h, "DESCONTO_PRODUTOS");
    d.NotaVlIcmsSubst = CampoMoeda(h, "NOTA_VL_ICMS_SUBST");
    d.NotaVlIpi = CampoMoeda(h, "NOTA_VL_IPI");
    d.NotaVlFrete = CampoMoeda(h, "NOTA_VL_FRETE");
    d.NotaVlSeguro = CampoMoeda(h, "NOTA_VL_SEGURO");
    d.NotaVlOutrasDesp = CampoMoeda(h, "NOTA_VL_OUTRAS_DESP");
    d.TotalLiquido = CampoMoeda(h, "TOTAL_LIQUIDO");
    d.NotaTotRecParcial = CampoMoeda(h, "NOTA_TOT_REC_PARCIAL");
    d.NotaTotRestante = CampoMoeda(h, "NOTA_TOT_RESTANTE");
    return d;
}

void WriteDiscount(TDataSet* h, const M::TDiscountHeader& d)
{
    CampoGravaNumero(h, "PC_DESCONTO", d.PcDesconto);
    CampoGravaMoeda(h, "TOTAL_DESCONTO", d.TotalDesconto);
    CampoGravaNumero(h, "PCDESCONTO_SERVICO", d.PcDescontoServico);
    CampoGravaMoeda(h, "DESCONTO_SERVICO", d.DescontoServico);
    CampoGravaMoeda(h, "DESCONTO_PRODUTOS", d.DescontoProdutos);
    CampoGravaMoeda(h, "TOTAL_LIQUIDO", d.TotalLiquido);
    CampoGravaMoeda(h, "NOTA_TOT_RESTANTE", d.NotaTotRestante);
}

M::TDiscountLine DiscountLine(const TDataSet* l)
{
    M::TDiscountLine d;
    d.Tipo = l->FieldByName(QStringLiteral("TIPOVENDAITEM"))->AsString().trimmed();
    d.HasProduct = !l->FieldByName(QStringLiteral("COD_PRODUTO"))->AsString().trimmed().isEmpty();
    d.VlUnit = CampoNumero(l, "VL_UNIT");
    d.Qtde = CampoNumero(l, "QTDE");
    d.Juros = CampoMoeda(l, "JUROS");
    d.VlBruto = CampoMoeda(l, "VL_BRUTO");
    d.VlVendaMinimo = CampoNumero(l, "VL_VENDA_MINIMO");
    d.Desconto = CampoMoeda(l, "DESCONTO");
    d.VlVendido = CampoMoeda(l, "VL_VENDIDO");
    return d;
}

M::TResumLine ResumLine(const TDataSet* l)
{
    M::TResumLine r;
    r.Tipo = l->FieldByName(QStringLiteral("TIPOVENDAITEM"))->AsString().trimmed();
    r.Qtde = CampoNumero(l, "QTDE");
    r.VlCusto = CampoMoeda(l, "VL_CUSTO");
    r.VlBruto = CampoMoeda(l, "VL_BRUTO");
    r.VlVendido = CampoMoeda(l, "VL_VENDIDO");
    r.Desconto = CampoMoeda(l, "DESCONTO");
    r.BcIcms = CampoMoeda(l, "BC_ICMS");
    r.VlIcms = CampoMoeda(l, "VL_ICMS");
    r.BcIcmsSt = CampoMoeda(l, "BC_ICMS_ST");
    r.VlIcmsSubst = CampoMoeda(l, "VL_ICMS_SUBST");
    r.VlIpi = CampoMoeda(l, "VL_IPI");
    r.VlFrete = CampoMoeda(l, "VL_FRETE");
    r.VlSeguro = CampoMoeda(l, "VL_SEGURO");
    r.VlOutrasDesp = CampoMoeda(l, "VL_OUTRAS_DESP");
    r.Comissao = CampoMoeda(l, "COMISSAO");
    return r;
}

void WriteResum(TDataSet* h, const M::TResumTotals& t)
{
    CampoGravaNumero(h, "TOT_ITENS", t.TotItens);
    CampoGravaMoeda(h, "TOTAL_CUSTO", t.TotalCusto);
    CampoGravaMoeda(h, "TOTAL_BRUTO", t.TotalBruto);
    CampoGravaMoeda(h, "TOTAL_SERVICO", t.TotalServico);
    CampoGravaMoeda(h, "TOT_COMISSAO", t.TotComissao);
    CampoGravaMoeda(h, "DESCONTO_PRODUTOS", t.DescontoProdutos);
    CampoGravaMoeda(h, "NOTA_BC_ICMS", t.NotaBcIcms);
    CampoGravaMoeda(h, "NOTA_VL_ICMS", t.NotaVlIcms);
    CampoGravaMoeda(h, "NOTA_BC_ICMS_SUBST", t.NotaBcIcmsSubst);
    CampoGravaMoeda(h, "NOTA_VL_ICMS_SUBST", t.NotaVlIcmsSubst);
    CampoGravaMoeda(h, "NOTA_VL_IPI", t.NotaVlIpi);
    CampoGravaMoeda(h, "NOTA_VL_FRETE", t.NotaVlFrete);
    CampoGravaMoeda(h, "NOTA_VL_SEGURO", t.NotaVlSeguro);
    CampoGravaMoeda(h, "NOTA_VL_OUTRAS_DESP", t.NotaVlOutrasDesp);
    CampoGravaMoeda(h, "TOTAL_LIQUIDO", t.TotalLiquido);
    CampoGravaMoeda(h, "NOTA_TOT_RESTANTE", t.NotaTotRestante);
}

bool HasNoteExpenses(const TDataSet* h)
{
    for (const char* c : {"NOTA_VL_ICMS_SUBST", "NOTA_VL_IPI", "NOTA_VL_FRETE", "NOTA_VL_SEGURO", "NOTA_VL_ICMS",
                          "NOTA_VL_OUTRAS_DESP"})
        if (CampoNumero(h, c) > 0) return true;
    return false;
}

} // namespace CadVendaMoneyRows
