/*
 * Runs the discount edits from entry to spreading. Entrou stores the figures an edit starts from;
 * Saiu compares with them, writes the paired column, checks the ceiling and the user's limit, and
 * ends in Espalha when the figure changed. They share TEstado: Confere restores the pair
 * remembered there, and Espalha spreads by its flags. Entrou must therefore run before Saiu for
 * the same edit.
 */
#include "sales/CadVendaDescontoView.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaMoneyRules.h"
#include "sales/CadVendaTela.h"
#include "sales/SaleDocumentHeader.h"

namespace CadVendaDesconto {

namespace {

namespace ID = CadVendaItensDados;
namespace M = CadVendaMoneyRules;
namespace SDH = SaleDocumentHeader;

QString Money(double v) { return rtl::FormatFloat(QStringLiteral("########0.00"), v); }

const char* Valor(bool service) { return service ? "DESCONTO_SERVICO" : "TOTAL_DESCONTO"; }
const char* Pc(bool service) { return service ? "PCDESCONTO_SERVICO" : "PC_DESCONTO"; }

// The header's discount figures as they stand.
SDH::TDiscountFigures Figuras(const TDataSet* h)
{
    SDH::TDiscountFigures f;
    f.TotalDesconto = CampoMoeda(h, "TOTAL_DESCONTO");
    f.DescontoServico = CampoMoeda(h, "DESCONTO_SERVICO");
    f.TotalBruto = CampoMoeda(h, "TOTAL_BRUTO");
    f.TotalServico = CampoMoeda(h, "TOTAL_SERVICO");
    f.TotalJuros = CampoMoeda(h, "TOTAL_JUROS");
    f.PcDesconto = CampoNumero(h, "PC_DESCONTO");
    f.PcDescontoServico = CampoNumero(h, "PCDESCONTO_SERVICO");
    return f;
}

// What the edit left sets on the header's other discount columns, written with busy set.
void Aplica(TDataSet* h, SDH::TDiscountEdit edit, bool& busy)
{
    TcadVendaBusy writing(busy);
    // The figures are read from the header here, so the edited column must already hold its new
    // value.
    CadVendaCabecalhoEscrita::Grava(*h, SDH::DiscountEdited(edit, Figuras(h)));
}

template <class T> void Find(const QObject& owner, T*& field, const char* name)
{
    vcl::AssignField(field, vcl::detail::FindFormObject(owner, name), name, name);
}

} // namespace

void TUi::Setup(const QObject& owner)
{
    Find(owner, edtDesconto, "edtDesconto");
    Find(owner, edtPcDesconto, "edtPcDesconto");
    Find(owner, edtDescontoServico, "edtDescontoServico");
    Find(owner, edtPcDescontoServico, "edtPcDescontoServico");
    Find(owner, pnlTotais, "pnlTotais");
}

// The datasets and the state are held by pointer and reference, not owned, so they must outlive
// the view.
TView::TView(const QObject& owner, TDataSet* header, TDataSet* lines, TDataSet* employees, TEstado& state, THost host)
    : header_(header), lines_(lines), employees_(employees), state_(state), host_(std::move(host))
{
    Ui.Setup(owner);
}

// Either edit of a pair remembers both the value and the percentage, because a refusal puts both
// columns back. With the header closed, the earlier memory stays.
void TView::Entrou(TDBEdit* edit)
{
    if (!header_->Active()) return;
    const bool service = edit == Ui.edtDescontoServico || edit == Ui.edtPcDescontoServico;
    // Remembered as it was entered and put back when the supervisor refuses it.
    (service ? state_.ServicoLembrado : state_.Lembrado) = CampoMoeda(header_, Valor(service));
    (service ? state_.PcServicoLembrado : state_.PcLembrado) = CampoNumero(header_, Pc(service));
    state_.AoEntrar = edit->Field() ? edit->Field()->AsFloat() : 0;
    if (edit == Ui.edtPcDesconto) host_.TextoAoEntrar() = edit->Text();
}

void TView::Saiu(TDBEdit* edit)
{
    if (!header_->Active() || !host_.Editando() || !edit->Field()) return;
    TDataSet* h = header_;
    TField* field = edit->Field();
    // An emptied edit counts as a discount of 0, written before the comparison below reads the
    // field.
    if (edit->Text().trimmed().isEmpty() || field->IsNull())
        CadVendaCabecalhoEscrita::GravaColuna(*h, field->FieldName(), 0.0);
    // Compared as two-decimal text, so 10.001 and 10.004 are the same amount and do not set off a
    // new spread.
    const bool changed = Money(state_.AoEntrar) != Money(field->AsFloat());
    // Cleared first so that at most the flag of the edit being left is up when Confere and Espalha
    // read them.
    state_.ValorProduto = state_.PcProduto = state_.ValorServico = state_.PcServico = false;
    const SDH::TDiscountEdit kind = edit == Ui.edtDesconto          ? SDH::TDiscountEdit::ProductValue
                                    : edit == Ui.edtPcDesconto      ? SDH::TDiscountEdit::ProductPercent
                                    : edit == Ui.edtDescontoServico ? SDH::TDiscountEdit::ServiceValue
                                                                    : SDH::TDiscountEdit::ServicePercent;
    const bool percent = SDH::Percent(kind), service = SDH::OfServices(kind);
    // Working the value out again from an untouched percentage could shift it: 3.33 percent of
    // 3000 is 99.90, not the 100 that may have been typed.
    if (percent && !changed) return;
    const bool stayPanel = !Ui.pnlTotais->Visible();
    // A value gives its percentage before the ceiling is checked; a percentage its value after.
    if (!percent) {
        (service ? state_.ValorServico : state_.ValorProduto) = true;
        Aplica(h, kind, host_.Ocupado());
    }
    // The limit is checked before the value is worked out, so after a refusal the value comes from
    // the restored percentage.
    if (kind == SDH::TDiscountEdit::ProductPercent) Confere();
    // Leaves before anything is spread, with the focus on the value edit even when the percentage
    // was the one edited.
    if (SDH::DiscountAboveCeiling(kind, Figuras(h))) {
        CadVendaTela::Foco(service ? Ui.edtDescontoServico : Ui.edtDesconto);
        return;
    }
    if (percent) {
        (service ? state_.PcServico : state_.PcProduto) = true;
        Aplica(h, kind, host_.Ocupado());
    }
    if (changed) {
        if (service) {
            // Confere picks the pair to restore by DeServico, so the flag is raised around this
            // call.
            TcadVendaBusy serviceFlag(state_.DeServico);
            Confere();
        } else if (kind == SDH::TDiscountEdit::ProductValue) {
            Confere();
        }
        // Read again from the header, since Confere may just have restored the earlier value.
        if (kind == SDH::TDiscountEdit::ProductValue)
            CadVendaCabecalhoEscrita::Grava(*h, SDH::DiscountSettled(CampoMoeda(h, "TOTAL_DESCONTO")));
        if (!percent) (service ? state_.ValorServico : state_.ValorProduto) = true;
        Espalha();
    }
    if (kind == SDH::TDiscountEdit::ProductValue) CadVendaTela::Foco(Ui.edtPcDesconto);
    if (kind == SDH::TDiscountEdit::ServiceValue)
        CadVendaTela::Foco(stayPanel ? Ui.edtPcDesconto : Ui.edtPcDescontoServico);
}

void TView::Confere()
{
    if (!header_->Active() || !host_.Editando()) return;
    TDataSet* h = header_;
    const double product = CampoNumero(h, "PC_DESCONTO"), service = CampoNumero(h, "PCDESCONTO_SERVICO");
    const double limit = dadosF ? dadosF->MaxDiscount.ToDouble() : 0;
    // The two percentages are added: 6 on products and 5 on services exceed a limit of 10, while
    // exactly 10 passes. Without dadosF the limit is 0, so any positive sum asks for the
    // supervisor.
    if (product + service <= limit) return;
    // True means refused; otherwise the discount stays as it was entered and nothing is written.
    if (!CadVendaTela::SenhaRecusada(QStringLiteral("SUPERVISOR"), M::DiscountKeypadText(product, service))) return;
    TcadVendaBusy busy(host_.Ocupado());
    const bool ofService = state_.DeServico;
    // Only the pair of the side being edited goes back; the other side keeps its discount even
    // though it counted in the sum.
    CadVendaCabecalhoEscrita::Grava(
        *h, SDH::DiscountRestored(ofService, ofService ? state_.ServicoLembrado : state_.Lembrado,
                                  ofService ? state_.PcServicoLembrado : state_.PcLembrado));
    // The value flag tells which edit of the pair was left: Saiu raises it before calling here for
    // a value and leaves it down for a percentage.
    if (ofService) CadVendaTela::Foco(state_.ValorServico ? Ui.edtDescontoServico : Ui.edtPcDescontoServico);
    else CadVendaTela::Foco(state_.ValorProduto ? Ui.edtDesconto : Ui.edtPcDesconto);
}

void TView::Espalha()
{
    if (!header_->Active() || !lines_->Active()) return;
    TcadVendaBusy busy(host_.Ocupado());
    // Before any edit has been left, the state's defaults apply and only the product value is
    // flagged.
    const M::TDiscountFlags flags{state_.ValorProduto, state_.PcProduto, state_.ValorServico, state_.PcServico};
    // The employee dataset is dereferenced without a check, so the view must be built with one.
    ID::EspalhaDesconto(*header_, *lines_, host_.Linhas, flags, *employees_);
}

} // namespace CadVendaDesconto
