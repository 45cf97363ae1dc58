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
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDescontoRules.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaMoneyRows.h"
#include "sales/CadVendaMoneyRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"

#include <map>

namespace {

namespace M = CadVendaMoneyRules;

// Amounts are compared as this fixed two-decimal text, so 10.001 and 10.004 both read "10.00" and
// count as unchanged.
QString DescMoney(double v) { return rtl::FormatFloat(QStringLiteral("########0.00"), v); }

// An edit that cannot take the focus is passed over, and the focus stays where it was.
void DescFocus(TControl* c)
{
    if (c->CanFocus()) c->SetFocus();
}

} // namespace

// ---- The four edits -------------------------------------------------------------------------------

void TcadVendaF::DescontoEnter(TDBEdit* edit)
{
    // Entering an edit remembers the figures DescontoExit and RecalculaDesconto need later: the
    // amount and percentage to go back to when the supervisor refuses, and the value that tells
    // whether anything was typed.
    if (!tbClientes->Active()) return;
    const bool service = edit == edtDescontoServico || edit == edtPcDescontoServico;
    if (service) {
        DescontoServicoLembrado = CampoMoeda(tbClientes, "DESCONTO_SERVICO");
        PcDescontoServicoLembrado = CampoNumero(tbClientes, "PCDESCONTO_SERVICO");
    } else {
        DescontoLembrado = CampoMoeda(tbClientes, "TOTAL_DESCONTO");
        PcDescontoLembrado = CampoNumero(tbClientes, "PC_DESCONTO");
    }
    // Kept apart from the remembered pair because it holds whichever of the four figures is being
    // edited. An edit without a field counts as 0.
    ValorAoEntrarDesconto = edit->Field() ? edit->Field()->AsFloat() : 0;
    if (edit == edtPcDesconto) TextoAoEntrar = edit->Text();
}

void TcadVendaF::DescontoExit(TDBEdit* edit)
{
    if (!tbClientes->Active() || !HeaderEditing() || !edit->Field()) return;
    namespace DE = CadVendaDescontoRules;
    TDataSet* h = tbClientes;
    TField* field = edit->Field();
    // A cleared edit means no discount. The field gets a real 0, so the comparison and the rules
    // below work on a number.
    if (edit->Text().trimmed().isEmpty() || field->IsNull()) field->SetAsFloat(0);
    const bool changed = DescMoney(ValorAoEntrarDesconto) != DescMoney(field->AsFloat());
    // The flags tell CalculaDesconto which figure the user typed. They are cleared together, so a
    // flag left by an earlier edit cannot lead the spreading.
    DescontoValorProduto = DescontoPcProduto = DescontoValorServico = DescontoPcServico = false;
    const DE::TEdicao kind = edit == edtDesconto          ? DE::TEdicao::ValorProduto
                             : edit == edtPcDesconto      ? DE::TEdicao::PcProduto
                             : edit == edtDescontoServico ? DE::TEdicao::ValorServico
                                                          : DE::TEdicao::PcServico;
    const bool percent = DE::Percentual(kind), service = DE::DeServico(kind);
    // An unchanged percentage stops here with the four flags down. An unchanged amount goes on:
    // its percentage is derived again and the focus moves, but nothing is spread.
    if (percent && !changed) return;
    const bool stayPanel = !pnlTotais->Visible();
    // A value gives its percentage before the ceiling is checked; a percentage its value after.
    if (!percent) {
        (service ? DescontoValorServico : DescontoValorProduto) = true;
        // Ocupado makes dsClientesDataChange ignore these derived writes.
        TcadVendaBusy busy(Ocupado);
        CampoGravaTodos(h, DE::Colunas(kind, DE::TFiguras::FromRow(h)));
    }
    // The limit comes before the amount is derived: after a refusal PC_DESCONTO holds the
    // remembered percentage again, and the columns written below follow from that one. The other
    // three kinds meet the limit further down, and only when changed.
    if (kind == DE::TEdicao::PcProduto) RecalculaDesconto();
    // Above the ceiling the focus goes to the amount edit, even when a percentage was typed, and
    // the lines keep their discounts.
    if (DE::AcimaDoTeto(kind, DE::TFiguras::FromRow(h))) {
        DescFocus(service ? edtDescontoServico : edtDesconto);
        return;
    }
    if (percent) {
        (service ? DescontoPcServico : DescontoPcProduto) = true;
        TcadVendaBusy busy(Ocupado);
        CampoGravaTodos(h, DE::Colunas(kind, DE::TFiguras::FromRow(h)));
    }
    if (changed) {
        if (service) {
            // Raised around the call so that a refusal restores the service pair and not the
            // product pair.
            TcadVendaBusy serviceFlag(DescontoDeServico);
            RecalculaDesconto();
        } else if (kind == DE::TEdicao::ValorProduto) {
            RecalculaDesconto();
        }
        if (kind == DE::TEdicao::ValorProduto && CampoNumero(h, "TOTAL_DESCONTO") == 0)
            CampoGravaNumero(h, "DESCONTO_PRODUTOS", 0);
        if (!percent) (service ? DescontoValorServico : DescontoValorProduto) = true;
        // Runs after a refusal too, and then spreads the restored figures.
        CalculaDesconto();
    }
    if (kind == DE::TEdicao::ValorProduto) DescFocus(edtPcDesconto);
    if (kind == DE::TEdicao::ValorServico) DescFocus(stayPanel ? edtPcDesconto : edtPcDescontoServico);
}

// ---- The limit ------------------------------------------------------------------------------------

void TcadVendaF::RecalculaDesconto()
{
    // Checks the product and service percentages against the user's limit and, above it, asks the
    // supervisor. Acceptance changes nothing; refusal puts the remembered pair back.
    if (!tbClientes->Active() || !HeaderEditing()) return;
    TDataSet* h = tbClientes;
    const double product = CampoNumero(h, "PC_DESCONTO"), service = CampoNumero(h, "PCDESCONTO_SERVICO");
    const double limit = dadosF ? dadosF->MaxDiscount.ToDouble() : 0;
    // The two percentages share one limit: with a limit of 10, 6 + 4 passes and 6 + 5 asks.
    // Without the data module the limit is 0, so any positive sum asks.
    if (product + service <= limit) return;
    // A keypad hook, when set, takes the place of the dialog. Both answer true for a refusal.
    auto& keypad = PrincipalHooks::Keypad();
    const QString text = M::DiscountKeypadText(product, service);
    const bool refused =
        keypad ? keypad(QStringLiteral("SUPERVISOR"), text) : ExecutaSenhaTeclado(QStringLiteral("SUPERVISOR"), text);
    if (!refused) return;
    TcadVendaBusy busy(Ocupado);
    if (DescontoDeServico) {
        CampoGravaMoeda(h, "DESCONTO_SERVICO", DescontoServicoLembrado);
        CampoGravaNumero(h, "PCDESCONTO_SERVICO", PcDescontoServicoLembrado);
        DescFocus(DescontoValorServico ? edtDescontoServico : edtPcDescontoServico);
    } else {
        CampoGravaMoeda(h, "TOTAL_DESCONTO", DescontoLembrado);
        CampoGravaNumero(h, "PC_DESCONTO", PcDescontoLembrado);
        DescFocus(DescontoValorProduto ? edtDesconto : edtPcDesconto);
    }
}

// ---- Spreading ------------------------------------------------------------------------------------

void TcadVendaF::CalculaDesconto()
{
    // Spreads the header's discount over the lines in memory, then writes back the lines and the
    // header.
    if (!tbClientes->Active() || !tbVendaItem->Active()) return;
    TDataSet* h = tbClientes;
    TDataSet* l = tbVendaItem;
    TcadVendaBusy busy(Ocupado);
    const bool editable = HeaderEditing();
    M::TDiscountHeader header = CadVendaMoneyRows::DiscountHeader(h);
    M::TDiscountFlags flags;
    flags.ProductValue = DescontoValorProduto;
    flags.ProductPercent = DescontoPcProduto;
    flags.ServiceValue = DescontoValorServico;
    flags.ServicePercent = DescontoPcServico;

    const TLinhasLidas<M::TDiscountLine> read =
        LinhasLe<M::TDiscountLine>(l, [](const TDataSet* line) { return CadVendaMoneyRows::DiscountLine(line); });
    // The rules work on a copy; the values as read stay in `read` for the comparison when writing.
    std::vector<M::TDiscountLine> lines = read.Values;
    M::SpreadDiscount(header, lines, flags, editable);

    // The employee list is closed while the lines are written. Whether it was open is noted first,
    // so a list that was closed stays closed.
    const bool employees = tbFuncionarios->Active();
    tbFuncionarios->Close();
    LinhasGrava(
        l, read, lines,
        [](const M::TDiscountLine& a, const M::TDiscountLine& b) {
            return a.Desconto != b.Desconto || a.VlVendido != b.VlVendido;
        },
        [](TDataSet* line, const M::TDiscountLine& v) {
            CampoGravaMoeda(line, "DESCONTO", v.Desconto);
            CampoGravaMoeda(line, "VL_VENDIDO", v.VlVendido);
        });
    // The header must be in edit before its recomputed discount is written.
    if (!HeaderEditing()) h->Edit();
    CadVendaMoneyRows::WriteDiscount(h, header);
    l->First();
    if (employees) {
        try {
            tbFuncionarios->Open();
        } catch (const std::exception&) {
            // The list stays closed; the commission fields show nothing.
        }
    }
}

// ---- Commissions ----------------------------------------------------------------------------------

void TcadVendaF::RecalculaComissao()
{
    TDataSet* l = tbVendaItem;
    if (!l->Active() || l->IsEmpty()) return;
    const double pcVenda = CampoNumero(tbClientes, "FUNC_PC_VENDA"),
                 pcIndicacao = CampoNumero(tbClientes, "FUNC_PC_INDICACAO");
    TcadVendaBusy busy(Ocupado);
    // Posted as computed here: the line's own rule would recompute the amount from the percentage.
    const TDataSetNotifyEvent beforePost = l->BeforePost;
    l->BeforePost = nullptr;
    try {
        for (l->First(); !l->Eof(); l->Next()) {
            const double pc = CampoNumero(l, "PC_COMISSAO");
            // Lines without a positive percentage are skipped and keep the commission they have.
            if (pc <= 0) continue;
            l->Edit();
            CampoGravaMoeda(l, "COMISSAO", M::LineCommission(CampoMoeda(l, "VL_VENDIDO"), pc, pcVenda, pcIndicacao));
            l->Post();
        }
    } catch (...) {
        // The handler goes back on the failure path as well; otherwise later posts of a line would
        // run without its rule.
        l->BeforePost = beforePost;
        throw;
    }
    l->BeforePost = beforePost;
}

// ---- The line grid --------------------------------------------------------------------------------

void TcadVendaF::suiDBGrid2DrawColumnCell(bool selected)
{
    TCanvas* canvas = gridItens->Canvas();
    TDataSet* l = tbVendaItem;
    if (!canvas || !l->Active() || l->IsEmpty()) return;
    const M::TLineCellStyle style =
        M::LineCellStyle(CampoNumero(l, "QTDE"), CampoNumero(l, "QTDE_ENTREGUE"),
                         l->FieldByName(QStringLiteral("TIPOVENDAITEM"))->AsString().trimmed(), selected);
    // A negative colour means no override, and the canvas keeps its own.
    if (style.Background >= 0) canvas->Brush().SetColor(TColor(style.Background));
    if (style.Font >= 0) canvas->Font().SetColor(TColor(style.Font));
    const TFontStyles fontStyle = canvas->Font().Style();
    // Bold is removed as well as added, so it does not carry over from a row drawn earlier. Other
    // font styles are left alone.
    canvas->Font().SetStyle(style.Bold ? (fontStyle | fsBold) : (fontStyle & ~fsBold));
}

void TcadVendaF::suiDBGrid2DblClick(TObject* Sender)
{
    if (!tbClientes->Active() || !HeaderEditing()) return;
    // A line whose SERVICO holds only blanks counts as not described, and the double click then
    // takes the same path as on an empty grid.
    const bool described = tbVendaItem->Active() && !tbVendaItem->IsEmpty() &&
                           !tbVendaItem->FieldByName(QStringLiteral("SERVICO"))->AsString().trimmed().isEmpty();
    if (described) AlterarItem1Click(Sender);
    else CadastrarConta1Click(Sender);
}

void TcadVendaF::suiDBGrid2KeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    if (Key == VK_DELETE) {
        // Outside an edit the key is left unconsumed and no line is touched.
        if (!tbClientes->Active() || !HeaderEditing()) return;
        Key = 0;
        // Delete stands for the btnDevolvSelecion button only while that button is usable and the
        // header is in dsEdit. In any other state, dsInsert among them, it excludes the line.
        if (btnDevolvSelecion->Enabled() && btnDevolvSelecion->Visible() && pnlBotoesItens->Enabled() &&
            tbClientes->State() == dsEdit)
            btnDevolvSelecion->Click();
        else ExcluirCont1Click(Sender);
        return;
    }
    if (Key == 'A' && Shift.Contains(ssCtrl)) {
        // The key is consumed before the check for lines, so Ctrl+A does nothing further on an
        // empty grid.
        Key = 0;
        if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
        const int count = tbVendaItem->RecordCount();
        // Grid rows count from 0: three lines select rows 0, 1 and 2.
        for (int row = 0; row < count; ++row) gridItens->SelectRow(row, true);
    }
}
