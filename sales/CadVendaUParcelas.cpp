// The document screen's money: the tabs "Receber" and "Forma de Pagamento" as views of their own,
// and the payables side panel. Each part below opens with what it holds.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaBuscas.h"
#include "sales/CadVendaCabecalhoDados.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaParcelasDados.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/CadVendaParcelasView.h"
#include "sales/CadVendaPgtoNfeView.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTela.h"
#include "sales/CadVendaU.h"
#include "sales/ControlKeys.h"
#include "sales/SalesScreens.h"

#include <QDateTime>

namespace {
namespace L = CadVendaLeituras;
namespace GP = CadVendaParcelasPlano;
namespace PD = CadVendaParcelasDados;
} // namespace

// The tab "Receber" is a view of the document's payment plan (sales/CadVendaParcelasView); the
// screen lends it the header, the lines and the money rows, and answers what lies outside the tab.

void TcadVendaF::CreateParcelasControls()
{
    CadVendaParcelas::THost host;
    host.Editando = [this] { return HeaderEditing(); };
    host.Alterando = [this] { return AlterandoSalvo || ModoAlteracao; };
    host.Calado = [this] { return IniciandoEdicao; };
    host.Ocupado = [this]() -> bool& { return Ocupado; };
    host.SemCliente = [this] { return edtCliente->Text().trimmed().isEmpty(); };
    host.Lavanderia = [this] { return RamoAtividade() == QLatin1String("LAVANDERIA"); };
    host.FocaCliente = [this] { CadVendaTela::Foco(edtCliente); };
    host.FocaDepartamento = [this] { CadVendaTela::Foco(edtDepartamento); };
    host.DepartamentoFocado = [this] { return edtDepartamento->Focused(); };
    host.RecalculaFrete = [this] { RecalculaFrete(); };
    host.RecalculaTotais = [this] { RecalculaTotais(); };
    host.PickersCompra = [this] { PickersCompra(); };
    host.SemFoco = [this] { SetActiveControl(nullptr); };
    host.Clientes = [this] { return static_cast<TDataSet*>(qryListaClientes); };
    Parcelas = std::make_unique<CadVendaParcelas::TView>(this, tsReceber, *db_, tbClientes, dsClientes, tbVendaItem,
                                                         tbParcelas, tbPagar, EstadoParcelas, std::move(host));
}

void TcadVendaF::WireParcelas()
{
    Parcelas->Liga();
    tbPagar->BeforePost = [this](TDataSet* d) { tbPagarBeforePost(d); };
    tbPagar->AfterScroll = [this](TDataSet* d) { tbPagarAfterScroll(d); };
}

void TcadVendaF::PreencheVendaRapida() { Parcelas->PreencheVendaRapida(FormaVendaRapida); }

void TcadVendaF::BaixaImediata() { Parcelas->BaixaImediata(); }

void TcadVendaF::tbPagarAfterScroll(TDataSet* d)
{
    if (!d->Active() || d->State() != dsBrowse) return;
    if (d->IsEmpty()) {
        FuncionarioEscolhido = GrupoEscolhido = VeiculoEscolhido = DepartamentoEscolhido = -1;
        return;
    }
    const auto chosen = L::EscolhasPagar(*db_, d);
    // A row only in the cache is not found: the panel keeps what was chosen for the new rows.
    if (!chosen) return;
    auto show = [this](TEdit* picker, int& code, const L::TEscolha& e) {
        code = e.Code;
        SetPickerText(picker, e.Text);
    };
    show(FlatEdit20, FuncionarioEscolhido, chosen->Funcionario);
    show(FlatEdit7, GrupoEscolhido, chosen->Grupo);
    show(FlatEdit22, VeiculoEscolhido, chosen->Veiculo);
    show(FlatEdit8, DepartamentoEscolhido, chosen->Departamento);
}

void TcadVendaF::tbPagarBeforePost(TDataSet* d)
{
    CampoGravaTodos(d, GP::PagarAoGravar(FuncionarioEscolhido, GrupoEscolhido, DepartamentoEscolhido, VeiculoEscolhido,
                                         dadosF ? CampoTexto(dadosF->qryEmpresa, "COD_EMPRESA") : QString()));
}

// The payables side panel of a purchase: four pickers whose chosen codes go into every payable
// row, and the payables grid's colours by due date and payment.


namespace {

struct TPagarPicker {
    const char* column;
    CadVendaBuscas::TBusca lookup;
};

CadVendaBuscas::TEscolha PagarFinance(const SalesScreens::TFinanceLookup& lookup, TDatabase* db, const QString& text)
{
    if (!lookup) return {};
    const SalesScreens::TFinanceChoice choice = lookup(db, text);
    return {choice.Code, choice.Code < 0 ? QString() : choice.Name, QString()};
}

// Every payable row takes the chosen code (none below 1), its scroll handler kept off.
void PagarStamp(TDataSet* rows, const char* column, int code)
{
    if (!rows->Active() || rows->IsEmpty()) return;
    const TDataSetNotifyEvent scroll = rows->AfterScroll;
    rows->AfterScroll = nullptr;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        rows->Edit();
        TField* f = rows->FieldByName(QLatin1String(column));
        if (code < 1) f->Clear();
        else f->SetAsInteger(code);
        rows->Post();
    }
    rows->AfterScroll = scroll;
}

// The pickers by name: the payable column each fills and its lookup. The group and department
// lookups are registered by the finance screens; until then those two pickers stay disabled (see
// dsClientesStateChange).
const std::map<QString, TPagarPicker> kPagarPickers{
    {QStringLiteral("FlatEdit20"),
     {"COD_FUNCIONARIO", [](TDatabase* db, const QString& t) { return CadVendaBuscas::Funcionario(db, t, true); }}},
    {QStringLiteral("FlatEdit7"),
     {"COD_SETOR", [](TDatabase* db, const QString& t) { return PagarFinance(SalesScreens::GroupLookup(), db, t); }}},
    {QStringLiteral("FlatEdit22"), {"VEIC_CODIGO", CadVendaBuscas::Veiculo}},
    {QStringLiteral("FlatEdit8"),
     {"COD_DEPARTAMENTO",
      [](TDatabase* db, const QString& t) { return PagarFinance(SalesScreens::DepartmentLookup(), db, t); }}},
};

} // namespace

void TcadVendaF::PickersCompra()
{
    GrupoEscolhido = -2;
    SetPickerText(FlatEdit7, QStringLiteral("COMPRAS"));
    if (const auto first = L::PrimeiroDepartamento(*db_)) {
        DepartamentoEscolhido = first->Code;
        SetPickerText(FlatEdit8, first->Text);
    }
}

void TcadVendaF::PickerChange(TEdit* picker)
{
    auto it = kPagarPickers.find(picker->Name());
    int* chosen = picker == FlatEdit20   ? &FuncionarioEscolhido
                  : picker == FlatEdit7  ? &GrupoEscolhido
                  : picker == FlatEdit22 ? &VeiculoEscolhido
                                         : &DepartamentoEscolhido;
    *chosen = -1;
    if (it != kPagarPickers.end()) EscolheNoPicker(picker, nullptr, *chosen, it->second.lookup);
    PagarStamp(tbPagar, it != kPagarPickers.end() ? it->second.column : "COD_DEPARTAMENTO", *chosen);
    SelectNext(picker, true, true);
}

void TcadVendaF::suiDBGrid1DrawColumnCell()
{
    const auto colour = PD::CorDaLinha(*tbPagar, QDate::currentDate(), clWindowText);
    if (TCanvas* canvas = gridPagar->Canvas(); canvas && colour) canvas->Font().SetColor(TColor(*colour));
}

// The tab "Forma de Pagamento" of a stay or container rental is a view of its own.

void TcadVendaF::CreatePaymentFormControls()
{
    CadVendaPgtoNfe::THost host;
    host.Shown = [this] { return dadosF && dadosF->ModoEstadia && !VoltarAoNavegador; };
    host.Editing = [this] { return HeaderEditing(); };
    host.NotaFiscal = [this] { return tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(); };
    host.Resta = [this] { return CampoMoeda(tbClientes, "NOTA_TOT_RESTANTE"); };
    host.NovoCadastro = [this] { AbreCadastroCliente(QVariant(), nullptr); };
    PgtoNfe =
        std::make_unique<CadVendaPgtoNfe::TView>(this, tsFormaPagamento->Widget(), *db_, tbPgtoNfe, std::move(host));
}

void TcadVendaF::SomaPgto() { PgtoNfe->Soma(); }

void TcadVendaF::AdmCartao() { PgtoNfe->Administradoras(); }
