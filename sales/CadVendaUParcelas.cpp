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
#include "sales/CadVendaPagarView.h"
#include "sales/CadVendaParcelasDados.h"
#include "sales/CadVendaParcelasPlano.h"
#include "sales/CadVendaParcelasView.h"
#include "sales/CadVendaPgtoNfeView.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTela.h"
#include "sales/CadVendaU.h"
#include "sales/ControlKeys.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SalesScreens.h"

#include <QDateTime>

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
    host.Lavanderia = [this] { return SaleBusiness::FatosDoRamo(RamoAtividade()).ValidityIsPickUp; };
    host.FocaCliente = [this] { CadVendaTela::Foco(edtCliente); };
    host.FocaDepartamento = [this] { CadVendaTela::Foco(edtDepartamento); };
    host.DepartamentoFocado = [this] { return edtDepartamento->Focused(); };
    host.RecalculaFrete = [this] { RecalculaFrete(); };
    host.RecalculaTotais = [this] { RecalculaTotais(); };
    host.PickersCompra = [this] { PickersCompra(); };
    host.SemFoco = [this] { SetActiveControl(nullptr); };
    host.Clientes = [this] { return static_cast<TDataSet*>(qryListaClientes); };
    Parcelas = std::make_unique<CadVendaParcelas::TView>(this, tsReceber, *db_, tbClientes, dsClientes, tbVendaItem,
                                                         tbParcelas, tbPagar, Rascunhos.Linhas[tbParcelas],
                                                         Rascunhos.Linhas[tbPagar], EstadoParcelas, std::move(host));
    // The instalments and the payables only show what the document holds: every change goes
    // through its writer.
    tbParcelas->SetViewOnly(true);
    tbPagar->SetViewOnly(true);
    Pagar = std::make_unique<CadVendaPagar::TView>(
        *this, *db_, tbPagar, EscolhidosPagar,
        [this](TEdit* picker, int& pending, const CadVendaBuscas::TBusca& lookup) {
            return EscolheNoPicker(picker, nullptr, pending, lookup);
        });
}

void TcadVendaF::WireParcelas()
{
    Parcelas->Liga();
    tbPagar->BeforePost = [this](TDataSet* d) { Pagar->AntesDeGravar(d); };
    tbPagar->AfterScroll = [this](TDataSet* d) { Pagar->Rolou(d); };
}

void TcadVendaF::PreencheVendaRapida() { Parcelas->PreencheVendaRapida(FormaVendaRapida); }

void TcadVendaF::BaixaImediata() { Parcelas->BaixaImediata(); }

// The payables side panel is a view of its own (sales/CadVendaPagarView).

void TcadVendaF::PickersCompra() { Pagar->Compra(); }

void TcadVendaF::PickerChange(TEdit* picker) { Pagar->Mudou(picker); }

void TcadVendaF::suiDBGrid1DrawColumnCell() { Pagar->Desenha(); }

// The tab "Forma de Pagamento" of a stay or container rental is a view of its own.

void TcadVendaF::CreatePaymentFormControls()
{
    CadVendaPgtoNfe::THost host;
    host.Shown = [this] { return dadosF && dadosF->ModoEstadia && !VoltarAoNavegador; };
    host.Editing = [this] { return HeaderEditing(); };
    host.NotaFiscal = [this] { return tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(); };
    host.Resta = [this] { return CampoMoeda(tbClientes, "NOTA_TOT_RESTANTE"); };
    host.NovoCadastro = [this] { AbreCadastroCliente(QVariant(), nullptr); };
    host.Rascunhos = &Rascunhos;
    PgtoNfe =
        std::make_unique<CadVendaPgtoNfe::TView>(this, tsFormaPagamento->Widget(), *db_, tbPgtoNfe, std::move(host));
}

void TcadVendaF::SomaPgto() { PgtoNfe->Soma(); }

void TcadVendaF::AdmCartao() { PgtoNfe->Administradoras(); }
