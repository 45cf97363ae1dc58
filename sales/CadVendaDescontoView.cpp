#include "sales/CadVendaDescontoView.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDescontoRules.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaMoneyRules.h"
#include "sales/CadVendaTela.h"

namespace CadVendaDesconto {

namespace {

namespace DE = CadVendaDescontoRules;
namespace ID = CadVendaItensDados;
namespace M = CadVendaMoneyRules;

QString Money(double v) { return rtl::FormatFloat(QStringLiteral("########0.00"), v); }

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

TView::TView(const QObject& owner, TDataSet* header, TDataSet* lines, TDataSet* employees, TEstado& state, THost host)
    : header_(header), lines_(lines), employees_(employees), state_(state), host_(std::move(host))
{
    Ui.Setup(owner);
}

void TView::Entrou(TDBEdit* edit)
{
    if (!header_->Active()) return;
    const bool service = edit == Ui.edtDescontoServico || edit == Ui.edtPcDescontoServico;
    const ID::TDescontoLembrado d = ID::LembraDesconto(*header_, service);
    (service ? state_.ServicoLembrado : state_.Lembrado) = d.Valor;
    (service ? state_.PcServicoLembrado : state_.PcLembrado) = d.Pc;
    state_.AoEntrar = edit->Field() ? edit->Field()->AsFloat() : 0;
    if (edit == Ui.edtPcDesconto) host_.TextoAoEntrar() = edit->Text();
}

void TView::Saiu(TDBEdit* edit)
{
    if (!header_->Active() || !host_.Editando() || !edit->Field()) return;
    TDataSet* h = header_;
    TField* field = edit->Field();
    if (edit->Text().trimmed().isEmpty() || field->IsNull()) field->SetAsFloat(0);
    const bool changed = Money(state_.AoEntrar) != Money(field->AsFloat());
    state_.ValorProduto = state_.PcProduto = state_.ValorServico = state_.PcServico = false;
    const DE::TEdicao kind = edit == Ui.edtDesconto          ? DE::TEdicao::ValorProduto
                             : edit == Ui.edtPcDesconto      ? DE::TEdicao::PcProduto
                             : edit == Ui.edtDescontoServico ? DE::TEdicao::ValorServico
                                                             : DE::TEdicao::PcServico;
    const bool percent = DE::Percentual(kind), service = DE::DeServico(kind);
    if (percent && !changed) return;
    const bool stayPanel = !Ui.pnlTotais->Visible();
    // A value gives its percentage before the ceiling is checked; a percentage its value after.
    if (!percent) {
        (service ? state_.ValorServico : state_.ValorProduto) = true;
        ID::AplicaDesconto(*h, kind, host_.Ocupado());
    }
    if (kind == DE::TEdicao::PcProduto) Confere();
    if (DE::AcimaDoTeto(kind, DE::TFiguras::FromRow(h))) {
        CadVendaTela::Foco(service ? Ui.edtDescontoServico : Ui.edtDesconto);
        return;
    }
    if (percent) {
        (service ? state_.PcServico : state_.PcProduto) = true;
        ID::AplicaDesconto(*h, kind, host_.Ocupado());
    }
    if (changed) {
        if (service) {
            TcadVendaBusy serviceFlag(state_.DeServico);
            Confere();
        } else if (kind == DE::TEdicao::ValorProduto) {
            Confere();
        }
        if (kind == DE::TEdicao::ValorProduto && CampoNumero(h, "TOTAL_DESCONTO") == 0)
            CampoGravaNumero(h, "DESCONTO_PRODUTOS", 0);
        if (!percent) (service ? state_.ValorServico : state_.ValorProduto) = true;
        Espalha();
    }
    if (kind == DE::TEdicao::ValorProduto) CadVendaTela::Foco(Ui.edtPcDesconto);
    if (kind == DE::TEdicao::ValorServico) CadVendaTela::Foco(stayPanel ? Ui.edtPcDesconto : Ui.edtPcDescontoServico);
}

void TView::Confere()
{
    if (!header_->Active() || !host_.Editando()) return;
    TDataSet* h = header_;
    const double product = CampoNumero(h, "PC_DESCONTO"), service = CampoNumero(h, "PCDESCONTO_SERVICO");
    const double limit = dadosF ? dadosF->MaxDiscount.ToDouble() : 0;
    if (product + service <= limit) return;
    if (!CadVendaTela::SenhaRecusada(QStringLiteral("SUPERVISOR"), M::DiscountKeypadText(product, service))) return;
    TcadVendaBusy busy(host_.Ocupado());
    const bool ofService = state_.DeServico;
    ID::RestauraDesconto(*h, ofService,
                         {ofService ? state_.ServicoLembrado : state_.Lembrado,
                          ofService ? state_.PcServicoLembrado : state_.PcLembrado});
    if (ofService) CadVendaTela::Foco(state_.ValorServico ? Ui.edtDescontoServico : Ui.edtPcDescontoServico);
    else CadVendaTela::Foco(state_.ValorProduto ? Ui.edtDesconto : Ui.edtPcDesconto);
}

void TView::Espalha()
{
    if (!header_->Active() || !lines_->Active()) return;
    TcadVendaBusy busy(host_.Ocupado());
    const M::TDiscountFlags flags{state_.ValorProduto, state_.PcProduto, state_.ValorServico, state_.PcServico};
    ID::EspalhaDesconto(*header_, *lines_, flags, *employees_);
}

} // namespace CadVendaDesconto
