// The document screen's document: the header dataset's events, the commands (new, alter, cancel,
// search, exclude, duplicate), the save and the numbers it takes, the customer and supplier
// picking, the line commissions and the service invoice's e-mail. Each part below opens with what
// it holds.

#include "core/ConfigFiscalU.h"
#include "core/DadosEstoque.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/SenhaTecladoU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "sales/CadVendaCabecalhoDados.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaDocumentoDados.h"
#include "sales/CadVendaDuplicaRules.h"
#include "sales/CadVendaExclusaoDados.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/CadVendaImportaRules.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaMoneyRows.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaSalvarRules.h"
#include "sales/CadVendaTeclasRules.h"
#include "sales/CadVendaTela.h"
#include "sales/CadVendaU.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

// The events of the header dataset: the key and defaults of a new document, what an edit starts,
// what a post completes (the definitive number among them), the reload of everything that depends
// on the shown document, the commands' enabling by state, the reactions to single field changes and
// the direction check between the sale and the purchase layout.

namespace {

namespace H = CadVendaCabecalho;
namespace HD = CadVendaCabecalhoDados;
namespace L = CadVendaLeituras;
namespace R = CadVendaRules;

// The company's and the logged user's rows; none without the data module.
const TDataSet* DocEmpresa() { return dadosF ? dadosF->qryEmpresa : nullptr; }
const TDataSet* DocUsuario() { return dadosF ? dadosF->qryUsuarios : nullptr; }

// The header's state as the document holds its edit.
CadVendaEstado::TEstadoCab EstadoDoCabecalho(const TDataSet& h)
{
    using E = CadVendaEstado::TEstadoCab;
    if (!h.Active()) return E::Outro;
    if (CadVendaCabecalhoEscrita::Novo(h)) return E::Insere;
    return CadVendaCabecalhoEscrita::Alterando(h) ? E::Edita : E::Navega;
}

} // namespace

// ---- New row --------------------------------------------------------------------------------------

void TcadVendaF::tbClientesNewRecord(TDataSet* DataSet)
{
    CadVendaCabecalhoEscrita::Grava(*DataSet, SaleDocumentHeader::NewKey(CadVendaColeta::NovaChave(*db_)));
}

void TcadVendaF::tbClientesAfterInsert(TDataSet* DataSet)
{
    TDataSet* h = DataSet;
    EstadoInsercao = true;
    NumeroAnterior = 0;
    const bool purchase = principalF && principalF->PurchaseMode;
    CadVendaCabecalho::TNovoDocumento in = CadVendaCabecalho::TNovoDocumento::FromRows(
        purchase, DocEmpresa(), DocUsuario(), dadosF ? dadosF->qryECF : nullptr);
    if (CadVendaEstado::LimpaPendentes(!purchase, CampoTexto(h, "BO_ORCAMENTO"), in.Fatos.OpenTakesStock,
                                       CompanyText("EMPRESA_SEMESTOQUE") == QLatin1String("S")))
        QuantidadesPendentes.clear();
    estado_->Pendentes();
    CFOPAlterado = false;
    DescontoValorProduto = true;
    FuncionarioEscolhido = GrupoEscolhido = VeiculoEscolhido = DepartamentoEscolhido = -1;
    CadVendaCabecalhoEscrita::Grava(*h, HD::Iniciais((dadosF && dadosF->ModoEstadia) || ModoEstadia));
    PlanoEscolhido = {};
    TcadVendaBusy busy(Ocupado);
    CadVendaColeta::Abre({tbVendaItem, tbVendaitemCompl});
    in.EstadiaEstacao = dadosF && dadosF->ModoEstadia;
    in.StartAsQuote = dadosF && dadosF->StartAsQuote;
    in.CheckIn = ModoCheckIn;
    in.Department = dadosF ? dadosF->DepartmentCode : 0;
    if (!purchase) in.StationFreight = ModeloFreteEstacao();
    if (principalF) in.Entregues(principalF->DataVendaEntregue, principalF->DataEntradaEntregue);
    HD::LeNovoDocumento(*db_, *h, in);
    StatusBar1->SetPanelText(1,
                             in.Login.isEmpty() ? QString() : QStringLiteral("USUÁRIO QUE FEZ A VENDA: ") + in.Login);
    CadVendaCabecalhoEscrita::Grava(*h, CadVendaCabecalho::NovoDocumento(in));
    if (purchase) {
        pnlPagarLateral->SetVisible(true);
        PickersCompra();
    }
    btnIncluirItem->SetEnabled(LinhaForm != nullptr);
    btnFaturar->SetEnabled(true);
}

QString TcadVendaF::ModeloFreteEstacao() const { return dadosF ? L::ModeloFrete(dadosF->WorkingFolder()) : QString(); }

void TcadVendaF::SetPickerText(TEdit* picker, const QString& text) { TCadVendaClienteVista::Texto(picker, text); }

// ---- Edit -----------------------------------------------------------------------------------------

void TcadVendaF::tbClientesAfterEdit(TDataSet* DataSet)
{
    TDataSet* h = DataSet;
    EstadoInsercao = false;
    const CadVendaEstado::TEdicao e = CadVendaEstado::Edicao(CadVendaEstado::TEdicaoIn::FromRow(*h, DocEmpresa()));
    if (e.LimpaPendentes) QuantidadesPendentes.clear();
    TipoAoEditar = e.TipoAoEditar;
    CFOPAlterado = false;
    FuncionarioEscolhido = GrupoEscolhido = VeiculoEscolhido = DepartamentoEscolhido = -1;
    if (e.NfLocacao) NFLocacaoAoEditar = *e.NfLocacao;
    DescontoValorProduto = e.DescontoValorProduto;
    Ocupado = false;
    MaiorColuna = L::MaiorColuna(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
    const bool instalments = tbParcelas->Active() && !tbParcelas->IsEmpty();
    if (instalments) CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::Remainder(e.Restante));
    // The rest as it stands now (recomputed above when there are instalments).
    estado_->Edicao(
        HD::TotaisEdicao(CampoNumero(h, "NOTA_TOT_RESTANTE"), CampoNumero(h, "NOTA_VL_OUTRAS_DESP"), instalments),
        instalments);
}

// ---- Post -----------------------------------------------------------------------------------------

// The save runs the work itself and posts no header; a plain post of the header (a bare edit's,
// no product path makes one) gets the same work.
void TcadVendaF::tbClientesBeforePost(TDataSet*) { CabecalhoAoGravar(); }

void TcadVendaF::CabecalhoAoGravar()
{
    TDataSet* h = tbClientes;
    HD::DataDaCompra(*h);
    HD::Aprovacao(*h, tbParcelas, CompanyText("APROVARAPRAZO") == QLatin1String("S"));
    HD::ClienteNasParcelas(*h, {tbParcelas, tbPagar});
    ChaveGravando = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    CadVendaCabecalho::TGravacao g = CadVendaCabecalho::TGravacao::FromRows(*h, DocEmpresa(), DocUsuario());
    g.Plano = PlanoEscolhido.Codigo;
    g.Fixas = g.Plano > 0 && rbFixas->Checked();
    g.SemCadastro = Label4->Caption() == QStringLiteral("Sem cadastro*");
    g.Nome = g.SemCadastro ? edtCliente->Text() : QString();
    g.FiscalCompra = pnlFiscalCompra->Visible();
    g.Ocupado = Ocupado;
    CadVendaCabecalhoEscrita::Grava(*h, CadVendaCabecalho::AoGravar(g));
    // The definitive number of a new document, drawn now so that two stations never share one.
    HD::NumeroDefinitivo(*db_, *h, !NumeroDigitado.isEmpty());
    Transporte->AntesDeGravar();
}

void TcadVendaF::tbClientesAfterPost(TDataSet*)
{
    HD::MostraDocumento(*tbClientes, ChaveGravando, Ocupado);
    IniciandoEdicao = false;
}

// ---- After scroll ---------------------------------------------------------------------------------

void TcadVendaF::CarregaDocumento()
{
    const bool stored = tbClientes->Active() && !tbClientes->IsEmpty() && !CadVendaCabecalhoEscrita::Novo(*tbClientes);
    const int key = stored ? CampoTexto(tbClientes, "NOTA_FISCAL").toInt() : 0;
    Documento = key > 0 ? SaleDocument::Load(*db_, key) : std::nullopt;
}

void TcadVendaF::tbClientesAfterScroll(TDataSet* DataSet)
{
    namespace E = CadVendaEstado;
    if (Ocupado || !DataSet->Active()) return;
    TDataSet* h = DataSet;
    const bool empty = h->IsEmpty() && h->State() == dsBrowse;
    CarregaDocumento();
    EstadoMudou = false;
    IniciandoEdicao = false;
    if (tsFormaPagamento->TabVisible()) {
        SomaPgto();
        AdmCartao();
    }
    const E::TTela tela = TelaEstado();
    const E::TMostrado first =
        E::Mostrado({}, E::TCabecalho::FromRow(*h), tela, CompanyText("COMISSAO_INDICACAO") == QLatin1String("S"));
    HD::FormatoData(*h);
    if (first.Saida) SomaRemovidos();
    cliente_->PlanoVisivel(first.Saida);
    const QVariant key = HD::ReabreDetalhes(*h, {tbDevolucao, tbTransporte, tbMDFe});
    CarregaProdutosLinhas();
    CadVendaColeta::FiltroParcelas(tbParcelas, *tbClientes);
    PlanoEscolhido = HD::PlanoDoCabecalho(*db_, *h);
    cliente_->Mostra(empty);
    pnlComissao->SetVisible(first.Comissao);
    dsClientesStateChange(dsClientes);
    TcadVendaBusy busy(Ocupado);
    E::TMostrar m;
    m.Estado = EstadoDoCabecalho(*tbClientes);
    m.Carregando = Descartando || IniciandoEdicao || Excluindo;
    // A stored stay without its summary shows it; the document holds it for the next save, and
    // nothing is written by showing the sale.
    if (E::Resumo(m, E::TCabecalho::FromRow(*h), tela)) {
        try {
            Resumo();
        } catch (const std::exception&) {
            // The sale is shown as read.
        }
    }
    const E::TCabecalho cab = E::TCabecalho::FromRow(*h);
    m.NfeNumeroMostrado = lblNfeNumero->Caption();
    E::LeMostrar(m, *db_, cab.Cfop, h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value(), CompanyText("CNPJ"));
    const E::TMostrado s = E::Mostrado(m, cab, tela, false);
    if (s.Entrada == E::TEntrada::Desabilita) DesabilitaTodos();
    if (s.Entrada == E::TEntrada::Habilita) HabilitaTodos();
    estado_->Mostrado(s);
    Ocupado = false;
    estado_->Restante(s);
    estado_->Emitidas(E::Emitidas(cab, CampoTexto(tbTransporte, "CTE_STATUS"), CampoTexto(tbMDFe, "MDFE_STATUS"),
                                  [&] { return L::Emitidas(*db_, key); }));
    ApplyScreenAvailability();
}

// ---- State change ---------------------------------------------------------------------------------

CadVendaEstado::TTela TcadVendaF::TelaEstado() const
{
    return CadVendaDocumento::Tela(DocEmpresa(), DocUsuario(),
                                   {principalF && principalF->PurchaseMode, dadosF && dadosF->HideValues,
                                    LinhaForm != nullptr, tbVendaItem->Active() && !tbVendaItem->IsEmpty()},
                                   PrincipalScreens::Available);
}

void TcadVendaF::AplicaBotoes(const CadVendaEstado::TBotoes& botoes) { estado_->Botoes(botoes); }

void TcadVendaF::dsClientesStateChange(TDataSource*)
{
    const CadVendaEstado::TComandos k = CadVendaEstado::Comandos(
        EstadoDoCabecalho(*tbClientes), CadVendaEstado::TCabecalho::FromRow(*tbClientes), TelaEstado());
    estado_->Linhas(k);
    if (Ocupado) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    if (k.Editando) EstadoMudou = true;
    if (k.Navegando) EscondeListaClientes();
    estado_->Comandos(k);
    ApplyScreenAvailability();
}

// ---- Field changes --------------------------------------------------------------------------------

void TcadVendaF::dsClientesDataChange(TDataSource*, TField* Field)
{
    if (Ocupado || !Field) return;
    TDataSet* h = tbClientes;
    if (!CadVendaCabecalhoEscrita::Editando(*h)) return;
    const QString name = Field->FieldName().toUpper();
    const H::TReacao reacao = H::ReacaoAoCampo(name, CampoTexto(h, "ENTRADA_SAIDA") != R::Valor::Entrada);
    switch (reacao) {
    case H::TReacao::Cliente: {
        {
            TcadVendaBusy busy(Ocupado);
            CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::PlanDropped());
            PlanoEscolhido = {};
            rbOutras->SetChecked(true);
        }
        if (!Field->IsNull() && !suiDBGrid3->Visible()) cliente_->AplicaParceiro();
        if (!Field->IsNull()) CteDestinoDoCliente(Field->Value());
        break;
    }
    case H::TReacao::Direcao: pnlPagarLateral->SetVisible(Field->AsString().trimmed() == R::Valor::Entrada); break;
    case H::TReacao::Funcionario: AlteraComissaoItens(); break;
    case H::TReacao::Orcamento: CadVendaColeta::FiltroParcelas(tbParcelas, *tbClientes); break;
    case H::TReacao::Data: HD::FormatoData(*h); break;
    case H::TReacao::Comissao:
    case H::TReacao::ComissaoDoTotal: {
        TcadVendaBusy busy(Ocupado);
        HD::Comissao(*h, name);
        if (reacao == H::TReacao::Comissao) RecalculaComissao();
        break;
    }
    case H::TReacao::PcDoFuncionario: HD::PcDoFuncionario(*db_, *h, name, Field->Value()); break;
    case H::TReacao::Nenhuma: break;
    }
}

// ---- Direction check ------------------------------------------------------------------------------

void TcadVendaF::VerificaEntradaSaida()
{
    namespace E = CadVendaEstado;
    if (verificandoDirecao_ || !tbClientes->Active()) return;
    TcadVendaBusy reentry(verificandoDirecao_);
    TDataSet* h = tbClientes;
    E::TDirecaoIn in = E::TDirecaoIn::FromRow(*h, DocEmpresa());
    in.ModoCompra = principalF && principalF->PurchaseMode;
    in.Estadia = (dadosF && dadosF->ModoEstadia) || ModoEstadia;
    in.Financeiro = [&] { return L::CfopFinanceiro(*db_, in.Cfop); };
    const E::TDirecao d = E::Direcao(in);
    estado_->Direcao(d);
    if (!d.Compra && principalF) principalF->PurchaseMode = false;
    SetCaption(d.Titulo);
    CadVendaCabecalhoEscrita::Grava(*h, d.Cabecalho);
    if (d.Sequencia) SequenciaVenda();
    if (d.Orcamento) DefineOrcamento();
    if (d.AbaReceber) tsReceber->SetTabVisible(*d.AbaReceber);
    if (d.AbaPagamento) tsFormaPagamento->SetTabVisible(*d.AbaPagamento);
    if (d.SemCobranca) {
        cbFormaPagamento->SetItemIndex(3);
        CadVendaDinheiroEscrita::Esvazia(*tbParcelas);
    }
    TrocaLabel();
}

// The document screen's commands: New (or the resume of the user's open stay), Alter with the
// receipt warning and the check-out hand-over, Cancel, Search through the sales browser and the
// receivables or payables console. Commands that open another subsystem's screen are enabled only
// when it is registered. Saving, excluding, printing and the fiscal documents are their own areas'.

QString TcadVendaF::ScreenOf(const TButton* button) const { return estado_->TelaDe(button); }

void TcadVendaF::ApplyScreenAvailability()
{
    estado_->Disponibilidade(tbClientes->Active() ? LayoutImpVenda().Tela : QString());
}

// ---- New ------------------------------------------------------------------------------------------

namespace {

// The edit takes the focus where it can, its text selected to be typed over.
template <class E> void FocaTexto(E* edit)
{
    if (!edit->CanFocus()) return;
    edit->SetFocus();
    edit->SelectAll();
}

} // namespace

void TcadVendaF::btnNovoClick(TObject*)
{
    if (!tbClientes->Active()) return;
    try {
        const bool purchase = principalF && principalF->PurchaseMode;
        // The user's open stay document is resumed instead.
        if (!purchase && dadosF && dadosF->ModoEstadia) {
            VerificaVendaUsuario();
            SomaPgto();
            if (VendaPendenteUsuario > 0) {
                CadVendaColeta::DescartaCabecalho(*tbClientes);
                CadVendaColeta::FiltraDocumento(*tbClientes, VendaPendenteUsuario);
                tbClientesAfterScroll(tbClientes);
                EscondeListaClientes();
                btnAlterarClick(nullptr);
                if (HeaderEditing()) {
                    CadVendaCabecalhoEscrita::Grava(*tbClientes, SaleDocumentHeader::DirectionOf(true));
                    Label1DblClick(nullptr);
                }
                return;
            }
        }
        cliente_->Limpa();
        TextoAoEntrar = edtPcDesconto->Text();
        Ocupado = true;
        ModoAlteracao = false;
        AlterandoSalvo = false;
        BaixasPendentes = false;
        estado_->NovoDocumento();
        qryNF->Close();
        MaiorColuna = 0;
        BotoesImportacao(true);
        suiDBCheckBox1->SetEnabled(false);
        IniciandoEdicao = true;
        for (TDataSet* s : std::initializer_list<TDataSet*>{tbFinancimentos, qryUsuarios, tbFuncionarios}) s->Close();
        CadVendaColeta::DescartaCabecalho(*tbClientes);
        {
            const vcl::TMutedEvent quiet(suiDBCheckBox1->OnClick);
            // The master link follows the header only once a new row is posted, so a new document
            // appended on a shown one would show that one's details and its save would take them over.
            CadVendaColeta::SaiDoMostrado(tbClientes,
                                          {tbVendaItem, tbVendaitemCompl, tbParcelas, tbPagar, tbFrete, tbPgtoNfe,
                                           tbRemovidoCondicional, tbPecas, tbOdontoGrama, tbColunas});
            CadVendaCabecalhoEscrita::ComecaNovo(*tbClientes);
            // The transport row of the new document.
            IniciaCte();
            IniciaMDFe();
            // A list that cannot open stays closed; the fields that use it show nothing.
            CadVendaColeta::Abre({tbFinancimentos, qryUsuarios, tbFuncionarios});
            VerificaEntradaSaida();
            HabilitaTodos();
            Ocupado = false;
            CadVendaCabecalhoEscrita::Toca(*tbClientes);
        }
        suiDBCheckBox1->SetEnabled(true);
        Cancelando = false;
        if (CampoTexto(tbClientes, "COD_CFOP").isEmpty()) DBEdit1->SetFocus();
        else if (purchase) FocaTexto(edtChave);
        if (principalF && principalF->IncluirVendaPedido) CadastraItem();
        // The consumer as the default customer, its name ready to be typed over.
        if (!purchase) cliente_->Consumidor();
    } catch (const std::exception& e) {
        // Written to the error file and shown; the screen goes back to browse state.
        const QString message = QString::fromUtf8(e.what());
        CadVendaDocumento::NovoFalhou(*tbClientes, message);
        Ocupado = false;
        IniciandoEdicao = false;
        DesabilitaTodos();
        AplicaBotoes(CadVendaEstado::NovoFalhou(UserText("INCLUIR_VENDA") == QLatin1String("S")));
        MessageDlg(QStringLiteral("NOVA VENDA - ") + message, mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
    }
}

// ---- Alter ----------------------------------------------------------------------------------------

void TcadVendaF::btnAlterarClick(TObject*)
{
    if (!tbClientes->Active() || tbClientes->IsEmpty()) return;
    TDataSet* h = tbClientes;
    pnlResumoFiscal->SetVisible(false);
    TextoAoEntrar = edtPcDesconto->Text();
    IniciandoEdicao = true;
    BaixasPendentes = false;
    CadVendaComandos::TAlterarIn in = CadVendaComandos::TAlterarIn::FromRow(*h, DocEmpresa(), DocUsuario());
    in.Parcelas = tbParcelas->Active() && !tbParcelas->IsEmpty();
    in.Encerrando = principalF && principalF->EncerrarVendaPedido;
    in.Hoje = QDate::currentDate();
    const CadVendaComandos::TAlterar a = CadVendaComandos::Alterar(in);
    // The document altered now says whether its save is a saved sale's, not the last one altered.
    AlterandoSalvo = a.Salvo;
    const auto resposta = CadVendaDocumento::PerguntaAlteracao(
        *db_, *h, a.VerRecebimentos, in.Hoje,
        {[this] { TimerTAB->SetEnabled(true); },
         [](const QString& text) { return CadVendaTela::Pergunta(text) == mrYes; },
         [] {
             return !CadVendaTela::SenhaRecusada(QStringLiteral("SUPERVISOR"),
                                                 QStringLiteral("ALTERAR VENDA COM RECEBIMENTO"));
         }});
    if (resposta != CadVendaDocumento::TRespostaAlteracao::Altera) {
        // Not altered: the next save is not one of this saved sale.
        AlterandoSalvo = false;
        IniciandoEdicao = false;
        // The header stays in browse state: the discount edits show the remembered pair.
        if (resposta == CadVendaDocumento::TRespostaAlteracao::SenhaRecusada) {
            edtDesconto->SetText(FuncoesU::MoneyDisplay(DescontoLembrado));
            edtPcDesconto->SetText(rtl::FormatFloat(QStringLiteral("###,###,##0.00"), PcDescontoLembrado));
        }
        return;
    }
    if (a.Salvo) RecebidaBase = CadVendaDocumento::BaseDaAlteracao(tbParcelas, tbVendaItem);
    TotalBase = a.TotalBase;
    IniciaAlteracao();
    Ocupado = false;
    CadVendaCabecalhoEscrita::Comeca(*h);
    IniciaCte();
    IniciaMDFe();
    if (a.SemCadastro) cliente_->SemCadastroDe(in.Identificacao);
    // Corrections on entry.
    CadVendaCabecalhoEscrita::Grava(*h, a.Correcoes);
    // The entry controls are on (above), with those the alteration opens.
    estado_->Alteracao(a);
    // The check-out hand-over of the sales browser or a stay.
    if (a.Encerra) {
        suiPageControl1->SetActivePageIndex(6);
        CadVendaCabecalhoEscrita::Grava(*h, a.Encerramento);
        if (a.GeraParcelas) btnGerarParcelas->Click();
        else if (cbFormaPagamento->CanFocus()) cbFormaPagamento->SetFocus();
    }
    if (suiPageControl1->ActivePageIndex() == 0 && gridItens->CanFocus()) gridItens->SetFocus();
    if (CampoTexto(h, "FORMA_PAGAMENTO") == QLatin1String("OUTRO")) {
        for (TLabel* l : lblParcelas) l->Font().SetColor(clWindowText);
        btnGerarParcelas->SetEnabled(true);
    }
    // The number's edit takes the focus; else the line grid keeps it (above).
    if (!a.Encerra && DBEdit1->Enabled() && edtCfop->CanFocus()) edtCfop->SetFocus();
    if (principalF) principalF->EncerrarVendaPedido = false;
}

// The shown document opened for editing (an alteration, a purchase return just written): the
// commands of an edit, the entry controls on.
void TcadVendaF::IniciaAlteracao()
{
    ModoAlteracao = true;
    OrcamentoAoAlterar = CampoTexto(tbClientes, "NR_ORCAMENTO");
    NotaAtual = CampoTexto(tbClientes, "NOTA_FISCAL");
    Cancelando = false;
    AplicaBotoes(CadVendaEstado::EmEdicao());
    BotoesImportacao(true);
    HabilitaTodos();
}

// ---- Cancel ---------------------------------------------------------------------------------------

void TcadVendaF::btnCancelarClick(TObject*)
{
    if (!tbClientes->Active()) return;
    Cancelando = true;
    if (CadVendaTela::Pergunta(QStringLiteral("Tem certeza que deseja Cancelar?"), QStringLiteral("Informação")) !=
        mrYes)
        return;
    const bool include = UserText("INCLUIR_VENDA") == QLatin1String("S");
    if (include) BotoesImportacao(false);
    AplicaBotoes(CadVendaEstado::Cancelado(include, CampoTexto(tbClientes, "BO_ORCAMENTO"), RamoAtividade()));
    suiPageControl1->SetActivePageIndex(0);
    SetHeaderEntry(false);
    // Every cache discarded on its own.
    Descartando = true;
    {
        TcadVendaBusy busy(Ocupado);
        DescartaCaches(CadVendaDocumento::TComando::Cancelar);
    }
    const bool wasNew = CadVendaCabecalhoEscrita::Novo(*tbClientes) ||
                        (!CadVendaCabecalhoEscrita::Alterando(*tbClientes) && EstadoInsercao);
    // A header a failed save left in the cache goes with the rest.
    CadVendaColeta::DescartaCabecalho(*tbClientes);
    if (DeixaDocumento()) return;
    TrocaLabel();
    tbClientesAfterScroll(tbClientes);
    AplicaBotoes(CadVendaEstado::AposCancelar(tbClientes->IsEmpty(), UserText("ALTERAR_VENDA") == QLatin1String("S")));
    ApplyScreenAvailability();
    if (wasNew) btnNovoClick(nullptr);
    else DesabilitaTodos();
}

// The document given up by a cancel or a search: the imported XML forgotten, the discard over; a
// rental's order being included hides the screen instead of going on (true).
bool TcadVendaF::DeixaDocumento()
{
    XmlImportado.clear();
    Descartando = false;
    if (!principalF || !principalF->ModoLocacao || !principalF->IncluirVendaPedido) return false;
    Hide();
    return true;
}

// ---- Search ---------------------------------------------------------------------------------------

void TcadVendaF::btnPesquisarClick(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(ScreenOf(btnPesquisar))) return;
    SetActiveControl(nullptr);
    // A pending change is given up only after confirmation.
    if (tbClientes->Active() && CadVendaComandos::PerguntaAoPesquisar(
                                    HeaderEditing(), CampoNumero(tbClientes, "TOTAL_LIQUIDO"), edtCliente->Text())) {
        if (CadVendaTela::Pergunta(CadVendaComandos::SairSemSalvar(CadVendaCabecalhoEscrita::Novo(*tbClientes)),
                                   QStringLiteral("ATENÇÃO")) != mrYes)
            return;
        {
            TcadVendaBusy busy(Ocupado);
            DescartaCaches(CadVendaDocumento::TComando::Pesquisar);
            CadVendaColeta::DescartaCabecalho(*tbClientes);
        }
        btnNovoClick(nullptr);
    }
    suiPageControl1->SetActivePageIndex(0);
    if (DeixaDocumento()) return;
    const bool rental = principalF->ModoLocacao;
    principalF->IncluirVendaPedido = false;
    principalF->AlterarVendaPedido = false;
    if (gridItens->CanFocus()) gridItens->SetFocus();
    // The sales browser.
    SalesScreens::TBrowserRequest& request = SalesScreens::BrowserRequest();
    const bool stay = (dadosF && dadosF->ModoEstadia) || ModoEstadia;
    request = CadVendaComandos::Pesquisa(stay, rental);
    PrincipalScreens::Open(ScreenOf(btnPesquisar), *principalF);
    const auto a = CadVendaComandos::AposPesquisa(rental, request.Picked, PesquisarAoMostrar, request.AskInstalmentTab);
    if (a.Esconde) return Hide();
    if (a.Direcao) {
        VerificaEntradaSaida();
        CadVendaTela::Foco(memoObservacao);
    }
    if (a.Fecha) return TimerClose->SetEnabled(true);
    if (!edtCliente->Enabled()) return;
    if (!a.AbaReceber) return cliente_->Foca();
    suiPageControl1->SetActivePageIndex(6);
    request.AskInstalmentTab = false;
}

// ---- Receive --------------------------------------------------------------------------------------

void TcadVendaF::suiButton5Click(TObject*)
{
    if (!principalF || !tbClientes->Active() || tbClientes->IsEmpty()) return;
    const bool pay = btnReceber->Caption() == QLatin1String("Pagar");
    // The right is read from the user's row; the button's colour only shows it.
    if (!pay && UserText("RECEBER") != QLatin1String("S") &&
        CadVendaTela::SenhaRecusada(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER")))
        return;
    SalesScreens::ConsoleRequest() = CadVendaComandos::Console(
        pay, CampoTexto(tbClientes, "NF_ENTRADA"), CampoTexto(tbClientes, "NF"), CampoTexto(tbClientes, "COD_CLIENTE"));
    PrincipalScreens::Open(ScreenOf(btnReceber), *principalF);
}


// "F4  -  Salvar": the corrections and checks that may still refuse a document, the closing checks,
// then everything the save writes in one transaction (the customer's flag and credit, the old cash
// rows of an altered sale, the stock reversal, every cached detail, the payables, the numbers on
// the instalments, the fiscal quantities, the stock posting, the receipt totals, the rooms and the
// header), and what the screen does after the commit. A failure rolls all of it back and leaves
// the screen editing with its cached changes, so that the save can simply be pressed again.

namespace {


// The splash form for the life of the save.
class TSavSplash {
public:
    explicit TSavSplash(const QString& text)
    {
        if (principalF) principalF->ShowSplash(text);
    }
    ~TSavSplash()
    {
        if (principalF) principalF->HideSplash();
    }
    TSavSplash(const TSavSplash&) = delete;
    TSavSplash& operator=(const TSavSplash&) = delete;
};

} // namespace

// ---- First half: corrections and checks -----------------------------------------------------------

CadVendaSalvar::TEntrada TcadVendaF::EntradaSalvar(bool inserting) const
{
    CadVendaSalvar::TEntrada in =
        CadVendaSalvar::TEntrada::FromRow(*tbClientes, DocEmpresa(), qryListaClientes, tbParcelas, tbPagar);
    in.Editando = HeaderEditing();
    in.Inserindo = inserting;
    in.TotalBase = TotalBase;
    in.TipoAoEditar = TipoAoEditar;
    in.SoUmaOperacao = dadosF && (dadosF->SaleOnlyRun || dadosF->PurchaseOnlyRun);
    in.Numero = DBEdit1->Text();
    in.NumeroDuplicado = NumeroDuplicado == QLatin1String("S");
    in.FiscalCompra = pnlFiscalCompra->Visible();
    in.ClienteDigitado = edtCliente->Text();
    in.CheckIn = ModoCheckIn;
    in.ModoCompra = principalF && principalF->PurchaseMode;
    in.AlterandoSalvo = AlterandoSalvo;
    in.SomaConfere = lblSomaParcelas->Caption() == edtRestante->Text();
    in.PlanoVisivel = edtFormaPgto->Visible();
    in.AbasPagamento = tsReceber->TabVisible() || tsFormaPagamento->TabVisible();
    in.Estadia = dadosF && dadosF->ModoEstadia;
    return in;
}

void TcadVendaF::btnSalvarClick(TObject*)
{
    namespace S = CadVendaSalvar;
    if (!tbClientes->Active()) return;
    TDataSet* h = tbClientes;
    TGravacao gravacao;
    // A new document (also one a failed save left editing) has no payment form to lose.
    const bool inserting =
        CadVendaCabecalhoEscrita::Novo(*h) || (CadVendaCabecalhoEscrita::Alterando(*h) && EstadoInsercao);
    std::optional<TSavSplash> splash;
    std::optional<CadVendaColeta::TSemEventos> quiet;
    auto antes = [&](S::TFase fase) {
        switch (fase) {
        case S::TFase::Marca:
            splash.emplace(S::TextoAguarde(CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida));
            if (dadosF) dadosF->StockMode.clear();
            CadVendaCabecalhoEscrita::Comeca(*h);
            // No payment-plan check here: its lookup shows no text of its own yet.
            break;
        case S::TFase::Verificacoes:
            SetActiveControl(nullptr);
            suiPageControl1->SetActivePageIndex(0);
            break;
        case S::TFase::Fechamento:
            quiet.emplace(*h, std::initializer_list<CadVendaColeta::TSemEventos::TEvento>{&TDataSet::AfterScroll});
            break;
        case S::TFase::Orcamento: break;
        }
    };
    auto age = [&](S::TPasso passo, const S::TDecisao& d) {
        CadVendaCabecalhoEscrita::Grava(*h, d.Campos);
        CadVendaDocumento::AnotaPasso(passo, d, *h, *qryListaClientes, gravacao);
        switch (passo) {
        case S::TPasso::SemCobranca: btnGerarParcelas->Click(); break;
        case S::TPasso::NumeroVenda:
        case S::TPasso::NumeroOrcamento:
            if (CadVendaColeta::NumeroTomado(*db_, *h, passo == S::TPasso::NumeroVenda, DocEmpresa()))
                DefineOrcamento();
            break;
        case S::TPasso::Reinicia:
            SetActiveControl(nullptr);
            if (principalF) principalF->BaixaDaVenda = principalF->BaixaDaOS = false;
            Cancelando = false;
            break;
        case S::TPasso::Alterada:
            // An altered sale: its old cash rows go when its total changed.
            gravacao.ApagarBaixas = CadVendaDocumento::BaixasDaAlteracao(*db_, tbParcelas, tbVendaItem, *h,
                                                                         RecebidaBase, TotalBase, BaixasPendentes);
            break;
        case S::TPasso::Rateio: Rateio(); break;
        case S::TPasso::VendaRapida:
            // The quick sale's payment; the instalments carry the header's customer.
            PreencheVendaRapida();
            CadVendaColeta::ClienteNasLinhas(tbParcelas, h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value());
            break;
        default: break;
        }
    };
    const bool complete =
        S::Percorre({[&](S::TPasso passo) { return S::Decide(passo, EntradaSalvar(inserting)); },
                     [&] { return S::Fecha(EntradaSalvar(inserting)); }, antes,
                     [this](const S::TRecusa& r) { estado_->Recusa(r); }, [this] { NumeroDuplicado.clear(); }, age});
    quiet.reset();
    if (complete) GravaVenda(gravacao);
}

// ---- Second half: one transaction -----------------------------------------------------------------

bool TcadVendaF::GravaVenda(const TGravacao& gravacao)
{
    namespace C = CadVendaColeta;
    TDataSet* h = tbClientes;
    const QString business = RamoAtividade();
    const bool exit = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
    // The header's status, numbers and date.
    NotaAtual = CampoTexto(h, "NOTA_FISCAL");
    C::StatusAoGravar(*h);
    Ocupado = false;
    C::EntradaAoGravar(*h, pnlFiscalCompra->Visible());
    const bool stockControlled = CompanyText("NAOCONTROLAESTOQUE") != QLatin1String("S");
    CadVendaDocumento::TTentativa tentativa(*h, {tbVendaItem, tbParcelas, tbPagar, tbFrete, tbPgtoNfe,
                                                 tbRemovidoCondicional, tbOdontoGrama, tbColunas, tbPecas});

    SaleDocumentSave::TDocument in = C::Documento(
        *h, {business, EstadoInsercao, !NumeroDigitado.isEmpty(), DBEdit1->DataField(), NumeroSorteado, AlterandoSalvo,
             stockControlled, DocEmpresa(), dadosF ? dadosF->UserCode : 0, ModoReserva ? ReservaCodigo : -1});
    // The header as it will be stored: the stay summary, the work before it is stored (the save
    // draws the number, so that work does not), then its values to the document's draft, with no
    // post of the header; the commands follow the header out of its edit, which ends here for a
    // header that only shows the document as it did for one its dataset edited (a failed save
    // takes it up again).
    CadVendaCabecalhoEscrita::Retoma(*h);
    if (SaleBusiness::FatosDoRamo(business).SellsRooms) {
        TcadVendaBusy busy(Ocupado);
        Resumo();
    }
    tentativa.EntregaCabecalho(
        NumeroDigitado, [this] { CabecalhoAoGravar(); }, Ocupado);
    CadVendaCabecalhoEscrita::Termina(*h);
    dsClientesStateChange(dsClientes);
    const auto [saved, written] =
        CadVendaDocumento::Grava(*db_, *h, tbParcelas, tbPagar,
                                 {tbVendaItem, tbVendaitemCompl, tbFrete, tbOdontoGrama, tbRemovidoCondicional,
                                  tbPgtoNfe, tbPecas, tbDevolucao, tbTransporte, tbMDFe, tbColunas, business, exit,
                                  tsFormaPagamento->TabVisible(), &Linhas, &LinhasRemovidas, &Rascunhos},
                                 in, gravacao);
    if (saved.DrawnNumber > 0) NumeroSorteado = {in.Document, saved.DrawnNumber};
    if (!saved.Saved) {
        // Back to editing the same document, its header and details still to be written; the
        // message of the failure, then its cause in words the user reads.
        for (const QString& text : tentativa.Falhou(saved)) CadVendaTela::Aviso(text, mtError);
        return false;
    }
    // Everything is stored now: the rows forget their changes and show what the save set.
    tentativa.Gravou(written, {tbParcelas, tbPagar}, saved.Stored, exit, {tbDevolucao, tbTransporte, tbMDFe});
    NumeroSorteado = {};
    // The header's filter follows the saved key now that nothing is pending.
    tbClientesAfterPost(h);
    CarregaDocumento();
    tentativa.Religa();
    // After the commit: other stations' pending stock rows, which cannot fail the save.
    if (stockControlled) C::RepeteEstoque(*db_);
    if (ModoReserva) ReservaCodigo = -1;
    // The first instalment already due is settled at once, on the stored row.
    BaixaImediata();
    if (saved.CashDeleted) CadVendaTela::Aviso(QStringLiteral("Atenção, a antiga baixa no caixa foi extornada!"));
    BaixasPendentes = false;
    if (gravacao.ClienteCredito > 0) {
        CadVendaTela::Aviso(CadVendaColeta::TextoCredito(*db_, gravacao.ClienteCredito, gravacao.Credito));
        TotalBase = rtl::Currency(CampoNumero(h, "TOTAL_LIQUIDO"));
    }
    CadVendaDocumento::MarcaImportado(XmlImportado);
    CadVendaSalvar::TDepois after = CadVendaSalvar::TDepois::FromRow(*h, DocEmpresa(), DocUsuario());
    after.Saida = exit;
    after.Aberto = open;
    after.Reserva = ModoReserva;
    after.CheckIn = ModoCheckIn;
    after.EmissaoFiscal = dadosF && (dadosF->DocSaleNumber > 0 || dadosF->NfceSaleNumber > 0);
    after.ModoCompra = principalF && principalF->PurchaseMode;
    after.Estadia = dadosF && dadosF->ModoEstadia;
    after.NfseOferecida = OfertaNFSe || (SalesScreens::NfseService().Descricao && SalesScreens::NfseService().Envia);
    const CadVendaSalvar::TPlanoDepois plan = CadVendaSalvar::Depois(after);
    if (!plan.Sucesso.isEmpty()) CadVendaTela::Aviso(plan.Sucesso);
    if (exit) tbClientesAfterScroll(h);
    for (TButton* b : {btnSalvar, btnFunrural, btnCancelar, btnRessomar}) b->SetEnabled(false);
    DesabilitaTodos();
    suiPageControl1->SetActivePageIndex(0);
    if (plan.Seguinte == CadVendaSalvar::TSeguinte::NovaCompra) {
        btnNovo->SetEnabled(true);
        btnNovoClick(nullptr);
        return true;
    }
    // The check-in learns which stay it handed over was stored.
    if (ModoCheckIn) CadVendaDocumento::EstadiaGravada(*h);
    if (plan.Seguinte == CadVendaSalvar::TSeguinte::EncerraModo) {
        ModoReserva = false;
        if (principalF) principalF->ModoReserva = false;
        TimerClose->SetEnabled(true);
        return true;
    }
    if (!plan.PerguntaImprimir.isEmpty() && CadVendaTela::Confirma(plan.PerguntaImprimir)) btnImpVenda->Click();
    if (plan.PerguntaNfse && CadVendaTela::Confirma(QStringLiteral("Deseja fazer uma NFS-E?"))) {
        if (OfertaNFSe) OfertaNFSe();
        else GerarNFSe1Click(nullptr);
    }
    if (plan.Seguinte == CadVendaSalvar::TSeguinte::Fecha) {
        TimerClose->SetEnabled(true);
        return true;
    }
    vcl::SetEnabled(!(principalF && principalF->PurchaseMode), btnNovo, btnAlterar);
    return true;
}

// ---- The quote switch -----------------------------------------------------------------------------

void TcadVendaF::timerOrcamentoTimer(TObject*)
{
    timerOrcamento->SetEnabled(false);
    CadVendaTela::Foco(suiDBCheckBox1);
    if (!tbClientes->Active() || !HeaderEditing()) return;
    DefineOrcamento();
    // Rentals in stay mode carry the substitution of a quote.
    const bool stayRental = dadosF && SaleBusiness::FatosDoRamo(RamoAtividade(), dadosF->ModoEstadia).SubstitutesQuote;
    const auto number = CadVendaDocumento::TrocaOrcamento(*tbClientes, tbVendaItem, &Linhas, stayRental, NumeroAnterior,
                                                          QDateTime::currentDateTime());
    // The number edit follows the kind of a new document.
    if (!number) return;
    CadVendaCabecalhoEscrita::Grava(*tbClientes, number->Antes);
    DBEdit1->SetDataField(number->Campo);
    CadVendaCabecalhoEscrita::Grava(*tbClientes, number->Depois);
}

// "F6 - Excluir": the document shown is marked excluded with its lines, its unsent fiscal
// documents and its dental chart go, the stock it moved comes back and the merge it belonged to
// is released. Every write of the exclusion runs in one transaction: a failure leaves the
// document, its lines and the stock as they were and is shown; the cancellation ticket prints
// only after the commit.

namespace {

namespace X = CadVendaExclusaoRules;

const TDataSet* ExcStation() { return dadosF ? dadosF->qryECF : nullptr; }

// The exclusion's questions and notices as the screen's dialogs.
CadVendaExclusaoDados::TPerguntas PerguntasDeExclusao(QWidget* owner)
{
    return {[](const QString& text) { return CadVendaTela::Confirma(text); },
            []() -> std::optional<int> {
                if (CadVendaTela::SenhaRecusada(QStringLiteral("EXCLUIR_VENDA"), QStringLiteral("EXCLUIR VENDA"))) {
                    if (dadosF) dadosF->AuthorisingUserCode = -1;
                    return std::nullopt;
                }
                return dadosF ? dadosF->AuthorisingUserCode : -1;
            },
            [owner]() -> std::optional<QString> {
                TcadInputBoxF box(owner); // its captions ask the reason
                if (box.ShowModal() != mrOk && !box.Confirmed) return std::nullopt;
                return box.FlatEdit1->Text();
            },
            [](const QString& text, bool error) { CadVendaTela::Aviso(text, error ? mtError : mtInformation); }};
}

} // namespace

QString TcadVendaF::SiteFabricante() { return CadVendaExclusaoRules::SiteFabricante(); }

void TcadVendaF::btnExcluirClick(TObject*)
{
    namespace XD = CadVendaExclusaoDados;
    if (!tbClientes->Active() || tbClientes->IsEmpty() || HeaderEditing()) return;
    if (dadosF) dadosF->AuthorisingUserCode = -1;
    XD::TPedido pedido = XD::TPedido::FromRows(DocUsuario(), DocEmpresa(), ExcStation());
    pedido.Lote = ExclusaoEmLote;
    pedido.Usuario = dadosF ? dadosF->UserCode : 0;
    pedido.NumeroMostrado = DBEdit1->Text();
    pedido.Hoje = QDate::currentDate();
    const XD::TExcluido x =
        XD::Exclui(*db_, *tbClientes, DocEmpresa(), pedido, PerguntasDeExclusao(this), Ocupado, Excluindo);
    if (!x.Excluido) return;
    // The ticket, after the commit: a printing failure is told and undoes nothing.
    if (!x.Motivo.isEmpty())
        ImprimeCancelamento(
            X::Ticket(ExcStation(), DocEmpresa(),
                      {x.Motivo, x.Numero, x.Total, dadosF ? dadosF->UserLogin : QString(), SiteFabricante()},
                      QDateTime::currentDateTime()));
    if (!ExclusaoEmLote) CadVendaTela::Aviso(X::SuccessText(x.Tipo));
    switch (X::Apos(x.Tipo.Ramo, dadosF && dadosF->ModoEstadia, ExclusaoEmLote)) {
    case X::TApos::Fecha: Close(); break;
    case X::TApos::Pesquisa:
        if (principalF) PrincipalScreens::Open(ScreenOf(btnPesquisar), *principalF);
        break;
    case X::TApos::NovoSemCliente: edtCliente->SetText(QString()); [[fallthrough]];
    case X::TApos::Novo: btnNovoClick(nullptr); break;
    }
}

void TcadVendaF::ImprimeCancelamento(const X::TTicket& ticket)
{
    if (QString error; !X::ImprimeTicket(X::TicketLines(ticket), X::ImpressoraCupom(ExcStation()), error)) {
        CadVendaTela::Aviso(QString::fromUtf8(X::TicketNaoImpresso) + error, mtWarning);
        return;
    }
    if (CampoTexto(ExcStation(), "ECF_GAVETAFISCAL") != QLatin1String("S") && principalF)
        principalF->Timer1->SetEnabled(true);
}

// "Duplicar" and "Devolver" of the document screen, and its "Unificar": the copy written in one
// transaction by the duplicate rules, then the screen turned to the new document; the merge
// dialog opened with the pending details discarded, and the merged document shown afterwards.

void TcadVendaF::btnDuplicarClick(TObject*)
{
    namespace D = CadVendaDuplica;
    TTable* h = tbClientes;
    if (!h->Active() || h->IsEmpty() || HeaderEditing()) return;
    const bool purchase = principalF && principalF->PurchaseMode;
    if (CadVendaTela::Pergunta(D::Pergunta(purchase), QStringLiteral("Informação")) != mrYes) return;
    // Header, lines, referenced key and stock in one transaction.
    const CadVendaDocumento::TCopia copia =
        CadVendaDocumento::Duplica(*db_, *h, DocEmpresa(), purchase, dadosF ? dadosF->UserCode : 0);
    if (!copia.NotaFiscal) {
        CadVendaTela::Aviso(copia.Falha, mtError);
        return;
    }
    HD::MostraDocumento(*h, *copia.NotaFiscal, Ocupado);
    tbClientesAfterScroll(h);
    // The return is held in edit to be completed and saved; its referenced key is written.
    if (purchase) {
        IniciaAlteracao();
        CadVendaCabecalhoEscrita::Comeca(*h);
    }
    VerificaEntradaSaida();
    SequenciaVenda();
    if (purchase) Label1DblClick(nullptr);
}

void TcadVendaF::DescartaCaches(CadVendaDocumento::TComando comando)
{
    CadVendaDocumento::Descarta({tbVendaitemCompl, tbVendaItem, tbColunas, tbOdontoGrama, tbRemovidoCondicional,
                                 tbParcelas, tbPagar, tbDevolucao, tbTransporte, tbMDFe, tbPgtoNfe, tbPecas},
                                comando, RamoAtividade(), tsFormaPagamento->TabVisible());
    // A cancel gives the freight up too, or the next save of the document would write it.
    if (comando == CadVendaDocumento::TComando::Cancelar) CadVendaColeta::Descarta({tbFrete});
}

void TcadVendaF::suiButton41Click(TObject*)
{
    if (!PrincipalScreens::Available(ScreenOf(btnUnificar)) || !principalF) return;
    DescartaCaches(CadVendaDocumento::TComando::Unificar);
    Ocupado = false;
    CadVendaColeta::DescartaCabecalho(*tbClientes);
    PrincipalScreens::Open(ScreenOf(btnUnificar), *principalF);
}

void TcadVendaF::MostraUnificada(int notaFiscal)
{
    if (!SaleBusiness::FatosDoRamo(RamoAtividade()).RentsContainers && !tbClientes->Active()) OpenDataSets();
    HD::MostraDocumento(*tbClientes, notaFiscal, Ocupado, true);
    DesabilitaTodos();
    TrocaLabel();
    tbClientesAfterScroll(tbClientes);
    CarregandoDeFora = false;
    for (TButton* b : {btnSalvar, btnCancelar, btnRessomar}) b->SetEnabled(false);
}

// The document screen's numbers: the sale number proposed while a sale is edited and stamped on its
// instalments and payables, and the switch of one document between its sale and its open form.

void TcadVendaF::SequenciaVenda()
{
    CadVendaDocumento::Sequencia(*db_, *tbClientes, tbParcelas, tbPagar, DocEmpresa(), !NumeroDigitado.isEmpty(),
                                 NumeroAoEntrar, NumeroProximo);
}

void TcadVendaF::DefineOrcamento()
{
    TDataSet* h = tbClientes;
    if (!h->Active()) return;
    const bool open = CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("S");
    if (HeaderEditing()) {
        namespace DR = CadVendaDatasRules;
        DR::TDocumento d = CadVendaDocumento::Datas(*db_, *h, DocEmpresa(), DocUsuario());
        d.ModoEstadia = ModoEstadia;
        d.AlterandoSalvo = AlterandoSalvo;
        d.PickUp = Label16->Caption() == QStringLiteral("Dt.Retirar*");
        d.Typed = !NumeroDigitado.isEmpty();
        d.QuoteWhenAltered = OrcamentoAoAlterar;
        if (!open) {
            CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::Closed(DR::Estado(d)));
            SequenciaVenda();
        } else {
            const SaleDocumentHeader::TOpening opening = SaleDocumentHeader::Opened(DR::Estado(d));
            if (opening.Unlocked)
                for (TControl* c : std::initializer_list<TControl*>{suiDBEdit8, suiDBEdit15, chkGerarSped})
                    c->SetEnabled(true);
            if (opening.HidesRows) NotaAtual = CampoTexto(h, "NOTA_FISCAL");
            CadVendaDocumento::AplicaAbertura(*h, tbParcelas, tbPagar, opening);
        }
        VerificaEntradaSaida();
    }
    if (!open) CadVendaDocumento::CarimbaFechamento(*h, tbParcelas);
    TrocaLabel();
}

// The logged user's pending stay document (-1: none).
void TcadVendaF::VerificaVendaUsuario()
{
    VendaPendenteUsuario = CadVendaNumbers::PendingStayDocument(*db_, UserText("CODIGO"));
}

// The customer and supplier part is a view of its own (TCadVendaClienteVista) over the header row;
// the screen hands it its widgets and hears from it through a few calls.

namespace {

// The widgets the form file made for each view, as uic fills a view's Ui.
TCadVendaClienteVista::TUi ClienteUi(const TcadVendaF& f)
{
    return {.Rotulo = f.Label4,
            .Cliente = f.edtCliente,
            .Fornecedor = f.edtFornecedor,
            .Lista = f.suiDBGrid3,
            .Aviso = f.lblAvisoCliente,
            .SemIcmsSt = f.chkSemIcmsSt,
            .AlterarCliente = f.btnAlterarCliente,
            .Historico = f.btnHist,
            .NovoCliente = f.suiButton13,
            .AlterarFornecedor = f.btnAlterarFornecedor,
            .NovoFornecedor = f.btnNovoFornecedor,
            .Essencia = f.chkFaturaLocacao,
            .Credito = f.pnlInformacoes,
            .Plano = f.edtFormaPgto,
            .PlanoRotulo = f.lblFormaPgto,
            .Fixas = f.rbFixas,
            .Outras = f.rbOutras,
            .Data = f.edtDtVenda,
            .Cfop = f.edtCfop,
            .Observacao = f.memoObservacao};
}

TCadVendaEstadoVista::TUi EstadoUi(const TcadVendaF& f)
{
    return {.Botoes = {f.btnNovo, f.btnAlterar, f.btnExcluir, f.btnImpVenda, f.btnImpCupom, f.btnNfe, f.btnNfce,
                       f.btnNfse, f.btnCte, f.btnMdfe, f.btnDuplicar, f.btnSalvar, f.btnFunrural, f.btnCancelar,
                       f.btnRessomar},
            .LancarColunas = f.btnLancarColunas,
            .GerarParcelas = f.btnGerarParcelas,
            .Faturar = f.btnFaturar,
            .ExcluirItem = f.btnExcluirItem,
            .DevolvCodigo = f.btnDevolvCodigo,
            .DevolvSelecion = f.btnDevolvSelecion,
            .IncluirItem = f.btnIncluirItem,
            .AlterarItem = f.btnAlterarItem,
            .Seletores = {f.FlatEdit20, f.FlatEdit7, f.FlatEdit22, f.FlatEdit8},
            .RotulosSeletores = {f.lblPickers[0], f.lblPickers[1], f.lblPickers[2], f.lblPickers[3]},
            .Colunas = {f.mnuColunas[0], f.mnuColunas[1], f.mnuColunas[2]},
            .OrdemLinhas = f.pnlOrdemLinhas,
            .NotasLancar = f.btnNotasLancar,
            .AlterarVencValores = f.btnAlterarVencValores,
            .Chave = f.lblChave,
            .AbaReceber = f.tsReceber,
            .AbaPagamento = f.tsFormaPagamento,
            .NfeNumero = f.lblNfeNumero,
            .NfeTitulo = f.lblNfeCaption,
            .AvisoTexto = f.lblAviso,
            .Restante = f.lblRestante,
            .Aviso = f.pnlAviso,
            .RestanteEdit = f.edtRestante,
            .Pesquisar = f.btnPesquisar,
            .Receber = f.btnReceber,
            .Unificar = f.btnUnificar,
            .NovoFuncionario = f.btnNovoFuncionario,
            .NovoFuncionarioComissao = f.btnNovoFuncionarioComissao,
            .NovoDepartamento = f.btnNovoDepartamento,
            .Fatura = f.chkFaturaLocacao,
            .ValidadeRotulo = f.Label47,
            .DataRotulo = f.Label16,
            .Validade = f.suiDBEdit15,
            .Data = f.suiDBEdit8,
            .SoDaVenda = {f.edtFuncionario, f.lblFuncionario, f.btnNovoFuncionario, f.edtDepartamento},
            .FiscalCompra = f.pnlFiscalCompra,
            .Parcelas = f.gridParcelas,
            .Pagar = f.gridPagar,
            .Paga = f.lblPaga,
            .Paginas = f.suiPageControl1,
            .AbasRecusa = {nullptr, f.tsVeiculo, f.tsReceber},
            .FocosRecusa = {nullptr, f.edtPlaca, f.edtKm, f.DBEdit1, f.edtCliente, f.edtDepartamento,
                            f.cbFormaPagamento, f.edtCfop, f.edtChave},
            .ValorVenda = f.lblValorVenda,
            .Juros = f.lblJurosParcelas,
            .Liquido = f.lblValorLiquido,
            .SomaParcelas = f.lblSomaParcelas,
            .ParcelasAlterar = f.pnlParcelasAlterar,
            .ResumoFiscal = f.pnlResumoFiscal,
            .Numero = f.DBEdit1,
            .Funcionario = f.edtFuncionario,
            .Frete = f.edtFrete,
            .Departamento = f.edtDepartamento};
}

} // namespace

void TcadVendaF::CriaVistas()
{
    estado_ = std::make_unique<TCadVendaEstadoVista>(EstadoUi(*this));
    cliente_ = std::make_unique<TCadVendaClienteVista>(
        *db_, *tbClientes, *qryListaClientes, ClienteUi(*this),
        TCadVendaClienteVista::TLigacao{[this] { TrocaCFOP(); }, [this] { MostraCredito(); },
                                        [this] {
                                            if (btnAlterar->Enabled() && !HeaderEditing()) btnAlterar->Click();
                                        },
                                        [this] { BringToFront(); }},
        TCadVendaClienteVista::TValores{LimiteMensalCliente, LimiteCliente, SemCadastro, Ocupado});
}

void TcadVendaF::MostraParceiros() { cliente_->MostraParceiros(); }

void TcadVendaF::EscondeListaClientes() { cliente_->EscondeLista(); }

bool TcadVendaF::ReabreListaClientes(const QVariant& code) { return cliente_->Reabre(code); }

int TcadVendaF::AbreCadastroCliente(const QVariant& code, std::function<void(TCadClientesF&)> prepare, QString* name)
{
    return cliente_->AbreCadastro(code, std::move(prepare), name);
}

void TcadVendaF::ValidaCliente(const QString& kind)
{
    ClienteValido =
        cliente_->Valida(kind, CampoTexto(tbTransporte, "COD_REMETENTE"), [&] { return ValidaTransporte(kind); });
}

// The line commissions re-spread when the document's employee changes.

void TcadVendaF::AlteraComissaoItens()
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    if (!CadVendaTela::Confirma(QStringLiteral("Deseja alterar a comissão de todos os itens vendidos?"))) return;
    CadVendaDocumento::ComissaoDasLinhas(*db_, *tbVendaItem, &Linhas, *tbClientes, Ocupado);
}

// The e-mail of the document's service invoice: the destination is asked, the installation's
// mail account is loaded and the NFS-e area's sender mails the invoice; then its PDF opens, but
// only from inside the NFS-e folder of the data root.

void TcadVendaF::mandaemail(const QString& pdfFile, const TEnviaNfse& send)
{
    QString to = dadosF ? dadosF->ReportEmailTo.toLower() : QString();
    if (InputQuery(QStringLiteral("Será impresso após enviar ou cancelar"), QStringLiteral("Email de destino"), to))
        CadVendaDocumento::EnviaNfse(to.trimmed(), dadosF ? dadosF->WorkingFolder() : QString(), send);
    const QString pdf = CadVendaDocumento::PdfNfse(pdfFile);
    if (pdf.isEmpty())
        CadVendaTela::Aviso(QStringLiteral("O arquivo da NFS-e não foi encontrado na pasta das NFS-e: ") + pdfFile,
                            mtWarning);
    else win::ShellExecute(QStringLiteral("open"), pdf, QString(), QString(), win::SW_SHOWMAXIMIZED);
    if (dadosF) {
        dadosF->ReportEmailTo.clear();
        dadosF->ReportEmailSubject.clear();
    }
}
