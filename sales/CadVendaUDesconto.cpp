// The document screen's discounts: the four discount edits with their ceilings, the user's limit
// behind the supervisor keypad, the spreading over the lines, the line commissions, and how the
// line grid draws its rows and answers a double click, Delete and Ctrl+A.

#include "core/DadosU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaMoneyRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"

#include <map>

namespace {

namespace M = CadVendaMoneyRules;

double DescFloat(const TDataSet* s, const char* column) {
    TField* f = s->FindField(QLatin1String(column));
    return f ? f->AsFloat() : 0;
}

void DescSet(TDataSet* s, const char* column, double v) {
    if (TField* f = s->FindField(QLatin1String(column))) f->SetAsFloat(v);
}

QString DescMoney(double v) {
    return rtl::FormatFloat(QStringLiteral("########0.00"), v);
}

void DescFocus(TControl* c) {
    if (c->CanFocus()) c->SetFocus();
}

// Keeps a flag set for one routine and puts back what it was.
class TDescFlag {
  public:
    explicit TDescFlag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~TDescFlag() { flag_ = was_; }
    TDescFlag(const TDescFlag&) = delete;
    TDescFlag& operator=(const TDescFlag&) = delete;

  private:
    bool& flag_;
    bool was_;
};

} // namespace

// ---- The four edits -------------------------------------------------------------------------------

void TcadVendaF::DescontoEnter(TDBEdit* edit) {
    if (!tbClientes->Active()) return;
    const bool service = edit == edtDescontoServico || edit == edtPcDescontoServico;
    if (service) {
        DescontoServicoLembrado = DescFloat(tbClientes, "DESCONTO_SERVICO");
        PcDescontoServicoLembrado = DescFloat(tbClientes, "PCDESCONTO_SERVICO");
    } else {
        DescontoLembrado = DescFloat(tbClientes, "TOTAL_DESCONTO");
        PcDescontoLembrado = DescFloat(tbClientes, "PC_DESCONTO");
    }
    ValorAoEntrarDesconto = edit->Field() ? edit->Field()->AsFloat() : 0;
    if (edit == edtPcDesconto) TextoAoEntrar = edit->Text();
}

void TcadVendaF::DescontoExit(TDBEdit* edit) {
    if (!tbClientes->Active() || !HeaderEditing() || !edit->Field()) return;
    TDataSet* h = tbClientes;
    TField* field = edit->Field();
    if (edit->Text().trimmed().isEmpty() || field->IsNull()) field->SetAsFloat(0);
    const bool changed = DescMoney(ValorAoEntrarDesconto) != DescMoney(field->AsFloat());
    DescontoValorProduto = DescontoPcProduto = DescontoValorServico = DescontoPcServico = false;
    const double juros = DescFloat(h, "TOTAL_JUROS");
    auto productBase = [h] { return DescFloat(h, "TOTAL_BRUTO") - DescFloat(h, "TOTAL_SERVICO"); };
    const bool stayPanel = !pnlTotais->Visible();
    if (edit == edtDesconto) {
        DescontoValorProduto = true;
        {
            TcadVendaBusy busy(Ocupado);
            if (productBase() > 0)
                DescSet(h, "PC_DESCONTO",
                        CadVendaRules::RoundCents(DescFloat(h, "TOTAL_DESCONTO") * 100 / productBase()));
            DescSet(h, "DESCONTO_PRODUTOS",
                    DescFloat(h, "TOTAL_DESCONTO") + DescFloat(h, "DESCONTO_SERVICO"));
        }
        const double discount = DescFloat(h, "TOTAL_DESCONTO");
        if (discount >= productBase() + juros && discount != 0) {
            DescFocus(edtDesconto);
            return;
        }
        if (changed) {
            RecalculaDesconto();
            if (DescFloat(h, "TOTAL_DESCONTO") == 0) DescSet(h, "DESCONTO_PRODUTOS", 0);
            DescontoValorProduto = true;
            CalculaDesconto();
        }
        DescFocus(edtPcDesconto);
    } else if (edit == edtPcDesconto) {
        if (!changed) return;
        RecalculaDesconto();
        const double discount = DescFloat(h, "TOTAL_DESCONTO");
        if (discount >= productBase() + juros && discount != 0) {
            DescFocus(edtDesconto);
            return;
        }
        DescontoPcProduto = true;
        {
            TcadVendaBusy busy(Ocupado);
            if (DescFloat(h, "TOTAL_BRUTO") < 0) DescSet(h, "TOTAL_BRUTO", 0);
            if (DescFloat(h, "TOTAL_SERVICO") < 0) DescSet(h, "TOTAL_SERVICO", 0);
            DescSet(h, "TOTAL_DESCONTO",
                    CadVendaRules::RoundCents(DescFloat(h, "PC_DESCONTO") / 100 * productBase()));
        }
        CalculaDesconto();
    } else if (edit == edtDescontoServico) {
        DescontoValorServico = true;
        const double services = DescFloat(h, "TOTAL_SERVICO");
        {
            TcadVendaBusy busy(Ocupado);
            if (services != 0)
                DescSet(h, "PCDESCONTO_SERVICO",
                        CadVendaRules::RoundCents(DescFloat(h, "DESCONTO_SERVICO") * 100 / services));
            DescSet(h, "DESCONTO_PRODUTOS",
                    DescFloat(h, "TOTAL_DESCONTO") + DescFloat(h, "DESCONTO_SERVICO"));
        }
        const double discount = DescFloat(h, "DESCONTO_SERVICO");
        if (discount >= services + juros && discount != 0) {
            DescFocus(edtDescontoServico);
            return;
        }
        if (changed) {
            DescontoValorServico = true;
            {
                TDescFlag service(DescontoDeServico);
                RecalculaDesconto();
            }
            CalculaDesconto();
        }
        DescFocus(stayPanel ? edtPcDesconto : edtPcDescontoServico);
    } else if (edit == edtPcDescontoServico) {
        if (!changed) return;
        const double services = DescFloat(h, "TOTAL_SERVICO");
        const double discount = DescFloat(h, "DESCONTO_SERVICO");
        if (discount >= services + juros && discount != 0) {
            DescFocus(edtDescontoServico);
            return;
        }
        DescontoPcServico = true;
        {
            TcadVendaBusy busy(Ocupado);
            DescSet(h, "DESCONTO_SERVICO",
                    CadVendaRules::RoundCents(DescFloat(h, "PCDESCONTO_SERVICO") / 100 * services));
        }
        {
            TDescFlag service(DescontoDeServico);
            RecalculaDesconto();
        }
        CalculaDesconto();
    }
}

// ---- The limit ------------------------------------------------------------------------------------

void TcadVendaF::RecalculaDesconto() {
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    const double product = DescFloat(h, "PC_DESCONTO"), service = DescFloat(h, "PCDESCONTO_SERVICO");
    const double limit = dadosF ? dadosF->MaxDiscount.ToDouble() : 0;
    if (product + service <= limit) return;
    auto& keypad = PrincipalHooks::Keypad();
    const QString text = M::DiscountKeypadText(product, service);
    const bool refused = keypad ? keypad(QStringLiteral("SUPERVISOR"), text)
                                : ExecutaSenhaTeclado(QStringLiteral("SUPERVISOR"), text);
    if (!refused) return;
    TcadVendaBusy busy(Ocupado);
    if (DescontoDeServico) {
        DescSet(h, "DESCONTO_SERVICO", DescontoServicoLembrado);
        DescSet(h, "PCDESCONTO_SERVICO", PcDescontoServicoLembrado);
        DescFocus(DescontoValorServico ? edtDescontoServico : edtPcDescontoServico);
    } else {
        DescSet(h, "TOTAL_DESCONTO", DescontoLembrado);
        DescSet(h, "PC_DESCONTO", PcDescontoLembrado);
        DescFocus(DescontoValorProduto ? edtDesconto : edtPcDesconto);
    }
}

// ---- Spreading ------------------------------------------------------------------------------------

void TcadVendaF::CalculaDesconto() {
    if (!tbClientes->Active() || !tbVendaItem->Active()) return;
    TDataSet* h = tbClientes;
    TDataSet* l = tbVendaItem;
    TDescFlag busy(Ocupado);
    const bool editable = HeaderEditing();
    M::TDiscountHeader header;
    header.TotalBruto = DescFloat(h, "TOTAL_BRUTO");
    header.TotalServico = DescFloat(h, "TOTAL_SERVICO");
    header.TotalDesconto = DescFloat(h, "TOTAL_DESCONTO");
    header.PcDesconto = DescFloat(h, "PC_DESCONTO");
    header.DescontoServico = DescFloat(h, "DESCONTO_SERVICO");
    header.PcDescontoServico = DescFloat(h, "PCDESCONTO_SERVICO");
    header.DescontoProdutos = DescFloat(h, "DESCONTO_PRODUTOS");
    header.NotaVlIcmsSubst = DescFloat(h, "NOTA_VL_ICMS_SUBST");
    header.NotaVlIpi = DescFloat(h, "NOTA_VL_IPI");
    header.NotaVlFrete = DescFloat(h, "NOTA_VL_FRETE");
    header.NotaVlSeguro = DescFloat(h, "NOTA_VL_SEGURO");
    header.NotaVlOutrasDesp = DescFloat(h, "NOTA_VL_OUTRAS_DESP");
    header.TotalLiquido = DescFloat(h, "TOTAL_LIQUIDO");
    header.NotaTotRecParcial = DescFloat(h, "NOTA_TOT_REC_PARCIAL");
    header.NotaTotRestante = DescFloat(h, "NOTA_TOT_RESTANTE");
    M::TDiscountFlags flags;
    flags.ProductValue = DescontoValorProduto;
    flags.ProductPercent = DescontoPcProduto;
    flags.ServiceValue = DescontoValorServico;
    flags.ServicePercent = DescontoPcServico;

    std::vector<M::TDiscountLine> lines;
    std::vector<QVariant> keys;
    if (l->State() != dsBrowse) l->Post();
    for (l->First(); !l->Eof(); l->Next()) {
        M::TDiscountLine d;
        d.Tipo = l->FieldByName(QStringLiteral("TIPOVENDAITEM"))->AsString().trimmed();
        d.HasProduct = !l->FieldByName(QStringLiteral("COD_PRODUTO"))->AsString().trimmed().isEmpty();
        d.VlUnit = DescFloat(l, "VL_UNIT");
        d.Qtde = DescFloat(l, "QTDE");
        d.Juros = DescFloat(l, "JUROS");
        d.VlBruto = DescFloat(l, "VL_BRUTO");
        d.VlVendaMinimo = DescFloat(l, "VL_VENDA_MINIMO");
        d.Desconto = DescFloat(l, "DESCONTO");
        d.VlVendido = DescFloat(l, "VL_VENDIDO");
        lines.push_back(d);
        keys.push_back(l->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value());
    }
    const std::vector<M::TDiscountLine> before = lines;
    M::SpreadDiscount(header, lines, flags, editable);

    const bool employees = tbFuncionarios->Active();
    tbFuncionarios->Close();
    for (size_t i = 0; i < lines.size(); ++i) {
        using CadVendaRules::Fixed;
        if (Fixed(lines[i].Desconto) == Fixed(before[i].Desconto) &&
            Fixed(lines[i].VlVendido) == Fixed(before[i].VlVendido))
            continue;
        if (!l->Locate(QStringLiteral("COD_VENDAITEM"), keys[i])) continue;
        l->Edit();
        DescSet(l, "DESCONTO", lines[i].Desconto);
        DescSet(l, "VL_VENDIDO", lines[i].VlVendido);
        l->Post();
    }
    if (!HeaderEditing()) h->Edit();
    DescSet(h, "PC_DESCONTO", header.PcDesconto);
    DescSet(h, "TOTAL_DESCONTO", header.TotalDesconto);
    DescSet(h, "PCDESCONTO_SERVICO", header.PcDescontoServico);
    DescSet(h, "DESCONTO_SERVICO", header.DescontoServico);
    DescSet(h, "DESCONTO_PRODUTOS", header.DescontoProdutos);
    DescSet(h, "TOTAL_LIQUIDO", header.TotalLiquido);
    DescSet(h, "NOTA_TOT_RESTANTE", header.NotaTotRestante);
    l->First();
    if (employees) {
        try {
            tbFuncionarios->Open();
        } catch (const std::exception&) {
        }
    }
}

// ---- Commissions ----------------------------------------------------------------------------------

void TcadVendaF::RecalculaComissao() {
    TDataSet* l = tbVendaItem;
    if (!l->Active() || l->IsEmpty()) return;
    const double pcVenda = DescFloat(tbClientes, "FUNC_PC_VENDA"),
                 pcIndicacao = DescFloat(tbClientes, "FUNC_PC_INDICACAO");
    TDescFlag busy(Ocupado);
    // Posted as computed here: the line's own rule would recompute the amount from the percentage.
    const TDataSetNotifyEvent beforePost = l->BeforePost;
    l->BeforePost = nullptr;
    try {
        for (l->First(); !l->Eof(); l->Next()) {
            const double pc = DescFloat(l, "PC_COMISSAO");
            if (pc <= 0) continue;
            l->Edit();
            DescSet(l, "COMISSAO", M::LineCommission(DescFloat(l, "VL_VENDIDO"), pc, pcVenda, pcIndicacao));
            l->Post();
        }
    } catch (...) {
        l->BeforePost = beforePost;
        throw;
    }
    l->BeforePost = beforePost;
}

// ---- The line grid --------------------------------------------------------------------------------

void TcadVendaF::suiDBGrid2DrawColumnCell(bool selected) {
    TCanvas* canvas = gridItens->Canvas();
    TDataSet* l = tbVendaItem;
    if (!canvas || !l->Active() || l->IsEmpty()) return;
    const M::TLineCellStyle style =
        M::LineCellStyle(DescFloat(l, "QTDE"), DescFloat(l, "QTDE_ENTREGUE"),
                         l->FieldByName(QStringLiteral("TIPOVENDAITEM"))->AsString().trimmed(), selected);
    if (style.Background >= 0) canvas->Brush().SetColor(TColor(style.Background));
    if (style.Font >= 0) canvas->Font().SetColor(TColor(style.Font));
    const TFontStyles fontStyle = canvas->Font().Style();
    canvas->Font().SetStyle(style.Bold ? (fontStyle | fsBold) : (fontStyle & ~fsBold));
}

void TcadVendaF::suiDBGrid2DblClick(TObject* Sender) {
    if (!tbClientes->Active() || !HeaderEditing()) return;
    const bool described =
        tbVendaItem->Active() && !tbVendaItem->IsEmpty() &&
        !tbVendaItem->FieldByName(QStringLiteral("SERVICO"))->AsString().trimmed().isEmpty();
    if (described)
        AlterarItem1Click(Sender);
    else
        CadastrarConta1Click(Sender);
}

void TcadVendaF::suiDBGrid2KeyDown(TObject* Sender, Word& Key, TShiftState Shift) {
    if (Key == VK_DELETE) {
        if (!tbClientes->Active() || !HeaderEditing()) return;
        Key = 0;
        if (btnDevolvSelecion->Enabled() && btnDevolvSelecion->Visible() && pnlBotoesItens->Enabled() &&
            tbClientes->State() == dsEdit)
            btnDevolvSelecion->Click();
        else
            ExcluirCont1Click(Sender);
        return;
    }
    if (Key == 'A' && Shift.Contains(ssCtrl)) {
        Key = 0;
        if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
        const int count = tbVendaItem->RecordCount();
        for (int row = 0; row < count; ++row)
            gridItens->SelectRow(row, true);
    }
}
