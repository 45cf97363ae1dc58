// The events of the header dataset: the key and defaults of a new document, what an edit starts,
// what a post completes (the definitive number among them), the reload of everything that depends
// on the shown document, the commands' enabling by state, the reactions to single field changes and
// the direction check between the sale and the purchase layout.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SalesScreens.h"

#include <QDateTime>

#include <cmath>

namespace {

namespace L = CadVendaLeituras;
namespace R = CadVendaRules;

constexpr TColor kFiscalPending = TColor(16757606); // not issued
constexpr TColor kFiscalIssued = TColor(16449335);
constexpr TColor kPickerOn = TColor(65535);
constexpr TColor kPickerOff = TColor(16442840);

void HdrReopen(TQuery* q, const QVariant& key)
{
    try {
        if (q->Active()) {
            if (q->CachedUpdates()) q->CancelUpdates();
            q->Close();
        }
        q->ParamByName(QStringLiteral("pNotafiscal")).SetValue(key.isNull() ? QVariant(-1) : key);
        q->Open();
    } catch (const std::exception&) {
        // The list stays closed; the sale goes on without it.
    }
}

} // namespace

// ---- New row --------------------------------------------------------------------------------------

void TcadVendaF::tbClientesNewRecord(TDataSet* DataSet)
{
    DataSet->FieldByName(QStringLiteral("NOTA_FISCAL"))->SetAsInteger(CadVendaColeta::NovaChave(*db_));
}

void TcadVendaF::tbClientesAfterInsert(TDataSet* DataSet)
{
    TDataSet* h = DataSet;
    EstadoInsercao = true;
    NumeroAnterior = 0;
    const bool purchase = principalF && principalF->PurchaseMode;
    const QString business = RamoAtividade();
    const bool stay = (dadosF && dadosF->ModoEstadia) || ModoEstadia;
    if (!purchase &&
        (CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N") || business == QLatin1String("LOJA DE ROUPA")) &&
        CompanyText("EMPRESA_SEMESTOQUE") == QLatin1String("S"))
        QuantidadesPendentes.clear();
    for (TButton* b : {btnNfe, btnNfce, btnCte}) b->SetColor(kFiscalPending);
    CFOPAlterado = false;
    DescontoValorProduto = true;
    FuncionarioEscolhido = GrupoEscolhido = VeiculoEscolhido = DepartamentoEscolhido = -1;
    if (stay) CampoGrava(h, "NOTA_SONFE", QStringLiteral("S"));
    CampoGrava(h, "BO_LOCACAO", QStringLiteral("N"));
    CampoGrava(h, "COD_FUNCIONARIO", QVariant());
    PlanoEscolhido = {};
    TcadVendaBusy busy(Ocupado);
    CadVendaColeta::Abre({tbVendaItem, tbVendaitemCompl});
    CadVendaCabecalho::TNovoDocumento in;
    in.Purchase = purchase;
    in.Business = business;
    in.EstadiaEstacao = dadosF && dadosF->ModoEstadia;
    in.StartAsQuote = dadosF && dadosF->StartAsQuote;
    in.CheckIn = ModoCheckIn;
    in.User = UserText("CODIGO");
    in.Employee = UserText("COD_FUNCIONARIO");
    in.Login = UserText("LOGIN");
    in.SuggestCommission = UserText("SUGERIR_COMISSAO") == QLatin1String("S");
    in.AskWhoPaid = CompanyText("EMPRESA_PERGUNTARQUEMPAGOU") == QLatin1String("S");
    if (dadosF && dadosF->qryECF && dadosF->qryECF->Active() && !dadosF->qryECF->IsEmpty())
        in.Station = dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->Value();
    in.Department = dadosF ? dadosF->DepartmentCode : 0;
    if (!purchase) in.StationFreight = ModeloFreteEstacao();
    in.Issued = CampoTexto(h, "STATUS_NOTA") == R::Valor::Emitida;
    in.Now = QDateTime::currentDateTime();
    if (principalF && principalF->DataVendaEntregue > 0) {
        in.HandedSaleDate = rtl::DateTimeToQDateTime(principalF->DataVendaEntregue);
        in.HandedEntryDate = rtl::DateTimeToQDateTime(principalF->DataEntradaEntregue);
    }
    in.Cfop = CompanyText(purchase ? "COD_CFOP_COMPRA_DENTRO" : "COD_CFOP");
    if (!purchase) in.ProposedNumber = CadVendaNumbers::ProposedSaleNumber(*db_);
    StatusBar1->SetPanelText(1,
                             in.Login.isEmpty() ? QString() : QStringLiteral("USUÁRIO QUE FEZ A VENDA: ") + in.Login);
    for (const auto& [column, value] : CadVendaCabecalho::NovoDocumento(in)) CampoGrava(h, column, value);
    if (purchase) {
        pnlPagarLateral->SetVisible(true);
        SetPickerText(FlatEdit7, QStringLiteral("COMPRAS"));
        GrupoEscolhido = -2;
        try {
            if (const auto first = L::PrimeiroDepartamento(*db_)) {
                DepartamentoEscolhido = first->Code;
                SetPickerText(FlatEdit8, first->Text);
            }
        } catch (const std::exception&) {
            // No department: the picker stays empty for the user to choose.
        }
    }
    btnIncluirItem->SetEnabled(LinhaForm != nullptr);
    btnFaturar->SetEnabled(true);
}

QString TcadVendaF::ModeloFreteEstacao() const { return dadosF ? L::ModeloFrete(dadosF->WorkingFolder()) : QString(); }

void TcadVendaF::SetPickerText(TEdit* picker, const QString& text)
{
    const TNotifyEvent change = picker->OnChange;
    picker->OnChange = nullptr;
    picker->SetText(text);
    picker->OnChange = change;
}

// ---- Edit -----------------------------------------------------------------------------------------

void TcadVendaF::tbClientesAfterEdit(TDataSet* DataSet)
{
    TDataSet* h = DataSet;
    EstadoInsercao = false;
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") == R::Valor::Saida;
    if (outgoing &&
        (CampoTexto(h, "BO_ORCAMENTO") == QLatin1String("N") || RamoAtividade() == QLatin1String("LOJA DE ROUPA")) &&
        CompanyText("EMPRESA_SEMESTOQUE") == QLatin1String("S"))
        QuantidadesPendentes.clear();
    TipoAoEditar = CampoTexto(h, "BO_ORCAMENTO");
    CFOPAlterado = false;
    FuncionarioEscolhido = GrupoEscolhido = VeiculoEscolhido = DepartamentoEscolhido = -1;
    EraOrcamento = TipoAoEditar == QLatin1String("S");
    if (CampoTexto(h, "BO_LOCACAO") == QLatin1String("S")) NFLocacaoAoEditar = CampoTexto(h, "NF");
    DescontoValorProduto = CampoNumero(h, "TOTAL_DESCONTO") == 0;
    Ocupado = false;
    MaiorColuna = L::MaiorColuna(*db_, h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value());
    const bool instalments = tbParcelas->Active() && !tbParcelas->IsEmpty();
    const double other = CampoNumero(h, "NOTA_VL_OUTRAS_DESP");
    if (instalments) {
        pnlParcelasAlterar->SetVisible(true);
        btnAlterarVencValores->SetEnabled(true);
        CampoGrava(h, "NOTA_TOT_RESTANTE", CampoNumero(h, "TOTAL_LIQUIDO") - CampoNumero(h, "NOTA_TOT_REC_PARCIAL"));
    }
    // The rest as it stands now (recomputed above when there are instalments).
    const double rest = CampoNumero(h, "NOTA_TOT_RESTANTE");
    const QString mask = QStringLiteral("###,###,##0.00");
    lblValorVenda->SetCaption(rtl::FormatFloat(mask, rest - other));
    lblJurosParcelas->SetCaption(rtl::FormatFloat(mask, other));
    lblValorLiquido->SetCaption(rtl::FormatFloat(mask, rest));
    lblSomaParcelas->SetCaption(rtl::FormatFloat(mask, instalments ? rest : 0));
}

// ---- Post -----------------------------------------------------------------------------------------

void TcadVendaF::tbClientesBeforePost(TDataSet* DataSet)
{
    TDataSet* h = DataSet;
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") != R::Valor::Entrada;
    // A purchase keeps the date only.
    if (!outgoing) {
        TField* date = h->FieldByName(QStringLiteral("DT_VENDA"));
        if (!date->IsNull()) date->SetAsDateTime(std::floor(date->AsDateTime()));
    }
    if (outgoing && CompanyText("APROVARAPRAZO") == QLatin1String("S"))
        CampoGrava(h, "VENDA_APROVADO", CadVendaColeta::Aprovacao(tbParcelas, QDate::currentDate()));
    ClienteNasParcelas();
    ChaveGravando = h->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    CampoGrava(h, "FORMAPGTO_CODIGO",
               PlanoEscolhido.Codigo > 0 && rbFixas->Checked() ? QVariant(PlanoEscolhido.Codigo) : QVariant());
    if (Label4->Caption() == QStringLiteral("Sem cadastro*")) {
        CampoGrava(h, "NOTA_IDENTIFICACAO", edtCliente->Text());
        const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
        CampoGrava(h, "COD_CLIENTE", consumer.isEmpty() ? QVariant() : QVariant(consumer.toInt()));
    }
    if (CampoTexto(h, "USUARIO_CODIGO").isEmpty()) {
        const QString user = UserText("CODIGO");
        if (!user.isEmpty()) CampoGrava(h, "USUARIO_CODIGO", user.toInt());
    }
    CampoGrava(h, "DEVOLUCAO", R::DevolucaoOnPost(pnlFiscalCompra->Visible(), !outgoing));
    // The definitive number of a new document, drawn now so that two stations never share one.
    if (const auto number = CadVendaColeta::NumeroDefinitivo(
            *db_,
            R::DefinitiveNumberSource(R::TDocumentState::FromRow(*h), h->State() == dsInsert,
                                      CampoTexto(h, "BO_LOCACAO") == QLatin1String("S"), !NumeroDigitado.isEmpty())))
        CampoGrava(h, number->first, number->second);
    for (TDataSet* s : std::initializer_list<TDataSet*>{tbTransporte, tbMDFe})
        if (s->Active() && (s->State() == dsEdit || s->State() == dsInsert)) s->Post();
}

void TcadVendaF::tbClientesAfterPost(TDataSet*)
{
    const QString filter = QStringLiteral("NOTA_FISCAL=") + QString::number(ChaveGravando);
    if (tbClientes->Filter() != filter) {
        TcadVendaBusy busy(Ocupado);
        tbClientes->SetFilter(filter);
        tbClientes->SetFiltered(true);
    }
    IniciandoEdicao = false;
}

// ---- After scroll ---------------------------------------------------------------------------------

void TcadVendaF::MostraParceiros()
{
    TDataSet* h = tbClientes;
    const QString consumer = CompanyText("EMPRESA_COD_CONSUMIDOR");
    const QString customer = CampoTexto(h, "COD_CLIENTE");
    ListarTodosClientes = !customer.isEmpty();
    auto show = [this](TEdit* e, const QString& text) { SetPickerText(e, text); };
    const bool walkIn = !customer.isEmpty() && customer == consumer && !CampoTexto(h, "NOTA_IDENTIFICACAO").isEmpty();
    if (walkIn) {
        Label4->SetCaption(QStringLiteral("Sem cadastro*"));
        SemCadastro = true;
        show(edtCliente, CampoTexto(h, "NOTA_IDENTIFICACAO"));
    } else if (!customer.isEmpty()) {
        const QVariant name = L::NomeClienteAtivo(*db_, customer);
        ClienteEncontrado = !name.isNull();
        show(edtCliente, name.toString());
        CadVendaColeta::AbreListaCliente(*qryListaClientes, customer.toInt());
    } else {
        show(edtCliente, QString());
    }
    const QString supplier = CampoTexto(h, "COD_FORNECEDOR");
    ListarTodosFornecedores = !supplier.isEmpty();
    const QVariant supplierName = L::NomeClienteAtivo(*db_, supplier);
    FornecedorEncontrado = !supplierName.isNull();
    show(edtFornecedor, supplierName.toString());
}

void TcadVendaF::tbClientesAfterScroll(TDataSet* DataSet)
{
    namespace E = CadVendaEstado;
    if (Ocupado || !DataSet->Active()) return;
    TDataSet* h = DataSet;
    const bool empty = h->IsEmpty() && h->State() == dsBrowse;
    EstadoMudou = false;
    IniciandoEdicao = false;
    if (tsFormaPagamento->TabVisible()) {
        SomaPgto();
        AdmCartao();
    }
    const E::TTela tela = TelaEstado();
    const E::TMostrado first =
        E::Mostrado({}, E::TCabecalho::FromRow(*h), tela, CompanyText("COMISSAO_INDICACAO") == QLatin1String("S"));
    if (TField* date = h->FindField(QStringLiteral("DT_VENDA"))) date->DisplayFormat = first.FormatoData;
    if (first.Saida) SomaRemovidos();
    for (TControl* c : std::initializer_list<TControl*>{edtFormaPgto, lblFormaPgto, rbFixas, rbOutras})
        c->SetVisible(first.Saida);
    const QVariant key = empty ? QVariant() : h->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    for (TQuery* q : {tbDevolucao, tbTransporte, tbMDFe}) HdrReopen(q, key);
    CarregaProdutosLinhas();
    CadVendaColeta::FiltroParcelas(tbParcelas, *tbClientes);
    const int plan = CampoTexto(h, "FORMAPGTO_CODIGO").toInt();
    PlanoEscolhido = {};
    if (plan < 1) edtFormaPgto->SetText(QString());
    else if (const auto p = CadVendaColeta::PlanoLido(*db_, plan)) PlanoEscolhido = *p;
    if (!empty) MostraParceiros();
    else {
        edtCliente->SetText(QString());
        edtFornecedor->SetText(QString());
    }
    if (edtFormaPgto->Visible() && CampoTexto(h, "FORMAPGTO_CODIGO").isEmpty()) {
        const TNotifyEvent click = rbOutras->OnClick;
        rbOutras->OnClick = nullptr;
        rbOutras->SetChecked(true);
        rbOutras->OnClick = click;
    }
    pnlComissao->SetVisible(first.Comissao);
    if (first.Comissao) pnlComissao->SetHeight(82);
    dsClientesStateChange(dsClientes);
    TcadVendaBusy busy(Ocupado);
    E::TMostrar m;
    m.Estado = EstadoCab();
    m.Carregando = Descartando || IniciandoEdicao || Excluindo;
    if (E::Resumo(m, E::TCabecalho::FromRow(*h), tela)) {
        const bool browse = h->State() == dsBrowse;
        try {
            if (browse) h->Edit();
            Resumo();
            if (h->Modified()) h->Post();
            else if (browse) h->Cancel();
        } catch (const std::exception&) {
            if (browse && h->State() != dsBrowse) h->Cancel();
        }
    }
    // The state as it was before the summary: its post does not make the screen a browsing one.
    const E::TCabecalho cab = E::TCabecalho::FromRow(*h);
    m.NfeNumeroMostrado = lblNfeNumero->Caption();
    m.Financeiro = [&] { return L::CfopFinanceiro(*db_, cab.Cfop, true); };
    m.ClienteProprio = [&] {
        return L::CnpjCliente(*db_, h->FieldByName(QStringLiteral("COD_CLIENTE"))->Value()) == CompanyText("CNPJ");
    };
    const E::TMostrado s = E::Mostrado(m, cab, tela, false);
    if (s.Entrada == E::TEntrada::Desabilita) DesabilitaTodos();
    if (s.Entrada == E::TEntrada::Habilita) HabilitaTodos();
    AplicaBotoes(s.Botoes);
    if (s.AlterarVencValores) btnAlterarVencValores->SetEnabled(false);
    if (s.ChaveHabilitada) lblChave->SetEnabled(*s.ChaveHabilitada);
    if (s.AbaReceber) tsReceber->SetTabVisible(*s.AbaReceber);
    if (s.AbaPagamento) tsFormaPagamento->SetTabVisible(*s.AbaPagamento);
    if (s.NfeZerada) {
        lblNfeNumero->SetCaption(QStringLiteral("000"));
        pnlAviso->SetVisible(false);
    }
    if (!s.Aviso.isEmpty()) lblAviso->SetCaption(s.Aviso);
    if (s.AvisoVisivel) pnlAviso->SetVisible(true);
    if (s.AvisoAltura > 0) pnlAviso->SetHeight(s.AvisoAltura);
    if (!s.NfeTitulo.isEmpty()) lblNfeCaption->SetCaption(s.NfeTitulo);
    if (s.NfeOculta)
        for (TLabel* l : {lblNfeCaption, lblNfeNumero}) l->SetVisible(false);
    Ocupado = false;
    lblRestante->SetCaption(s.Juros ? QStringLiteral("Vlr. Juros") : QStringLiteral("Vlr. Restante"));
    const QString restField = s.Juros ? QStringLiteral("TOTAL_JUROS") : QStringLiteral("NOTA_TOT_RESTANTE");
    if (edtRestante->DataField() != restField) edtRestante->SetDataField(restField);
    btnCte->SetColor(E::Emitido(CampoTexto(tbTransporte, "CTE_STATUS")) ? kFiscalIssued : kFiscalPending);
    btnMdfe->SetColor(E::Emitido(CampoTexto(tbMDFe, "MDFE_STATUS")) ? kFiscalIssued : kFiscalPending);
    btnNfe->SetColor(kFiscalPending);
    btnNfce->SetColor(kFiscalPending);
    if (!empty && (cab.StatusNota == R::Valor::Emitida || cab.Status == QLatin1String("CANCELADA"))) {
        const L::TEmitidas issued = L::Emitidas(*db_, key);
        if (issued.Nfe) btnNfe->SetColor(kFiscalIssued);
        if (issued.Nfce) btnNfce->SetColor(kFiscalIssued);
    }
    ApplyScreenAvailability();
}

// ---- State change ---------------------------------------------------------------------------------

CadVendaEstado::TEstadoCab TcadVendaF::EstadoCab() const
{
    switch (tbClientes->State()) {
    case dsBrowse: return CadVendaEstado::TEstadoCab::Navega;
    case dsEdit: return CadVendaEstado::TEstadoCab::Edita;
    case dsInsert: return CadVendaEstado::TEstadoCab::Insere;
    default: return CadVendaEstado::TEstadoCab::Outro;
    }
}

CadVendaEstado::TTela TcadVendaF::TelaEstado() const
{
    CadVendaEstado::TTela t;
    t.Ramo = RamoAtividade();
    t.ModoCompra = principalF && principalF->PurchaseMode;
    t.OcultaValores = dadosF && dadosF->HideValues;
    t.ExcluirVenda = UserText("EXCLUIR_VENDA") == QLatin1String("S");
    t.AlterarVenda = UserText("ALTERAR_VENDA") == QLatin1String("S");
    t.ConfereEntrada = PrincipalScreens::Available(QStringLiteral("TcadConfereEntradaF"));
    t.Grupos = bool(SalesScreens::GroupLookup());
    t.Departamentos = bool(SalesScreens::DepartmentLookup());
    t.Trelicas = PrincipalScreens::Available(QStringLiteral("TcadTrelicasF"));
    t.FormLinha = LinhaForm != nullptr;
    t.Linhas = tbVendaItem->Active() && !tbVendaItem->IsEmpty();
    return t;
}

void TcadVendaF::AplicaBotoes(const CadVendaEstado::TBotoes& botoes)
{
    TButton* const buttons[] = {btnNovo, btnAlterar, btnExcluir, btnImpVenda, btnImpCupom, btnNfe,
                                btnNfce, btnNfse,    btnCte,     btnMdfe,     btnDuplicar};
    for (const auto& [b, on] : botoes) buttons[int(b)]->SetEnabled(on);
}

void TcadVendaF::dsClientesStateChange(TDataSource*)
{
    const CadVendaEstado::TComandos k =
        CadVendaEstado::Comandos(EstadoCab(), CadVendaEstado::TCabecalho::FromRow(*tbClientes), TelaEstado());
    AtualizaBotoesFrete();
    pnlOrdemLinhas->SetVisible(k.OrdemLinhas);
    btnNotasLancar->SetEnabled(k.NotasLancar);
    if (Ocupado) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    if (k.Editando) EstadoMudou = true;
    if (k.Navegando) EscondeListaClientes();
    TControl* pickers[] = {FlatEdit20, FlatEdit7, FlatEdit22, FlatEdit8};
    for (int i = 0; i < 4 && k.Seletores; ++i) {
        pickers[i]->SetEnabled(k.Disponivel[i]);
        pickers[i]->SetColor(*k.Seletores ? kPickerOn : kPickerOff);
        lblPickers[i]->SetEnabled(k.Disponivel[i]);
    }
    AplicaBotoes(k.Botoes);
    if (!k.DuplicarTexto.isEmpty()) btnDuplicar->SetCaption(k.DuplicarTexto);
    for (TButton* b : {btnLancarColunas, btnGerarParcelas, btnFaturar}) b->SetEnabled(k.Edicao);
    for (TMenuItem* m : mnuColunas) m->SetEnabled(m == mnuColunas[2] ? k.Edicao : k.ColunasCalculadas);
    for (TButton* b : {btnExcluirItem, btnDevolvCodigo, btnDevolvSelecion}) b->SetEnabled(k.ComLinhas);
    btnIncluirItem->SetEnabled(k.Incluir);
    btnAlterarItem->SetEnabled(k.AlterarItem);
    ApplyScreenAvailability();
}

// ---- Field changes --------------------------------------------------------------------------------

void TcadVendaF::dsClientesDataChange(TDataSource*, TField* Field)
{
    if (Ocupado || !Field) return;
    TDataSet* h = tbClientes;
    if (h->State() != dsEdit && h->State() != dsInsert) return;
    const QString name = Field->FieldName().toUpper();
    const bool outgoing = CampoTexto(h, "ENTRADA_SAIDA") != R::Valor::Entrada;
    if (name == QLatin1String("COD_CLIENTE")) {
        {
            TcadVendaBusy busy(Ocupado);
            CampoGrava(h, "FORMAPGTO_CODIGO", QVariant());
            PlanoEscolhido = {};
            rbOutras->SetChecked(true);
        }
        if (!Field->IsNull() && !ListaClientesVisivel()) AplicaParceiro();
        if (!Field->IsNull()) CteDestinoDoCliente(Field->Value());
    } else if (name == QLatin1String("ENTRADA_SAIDA")) {
        pnlPagarLateral->SetVisible(Field->AsString().trimmed() == R::Valor::Entrada);
    } else if (name == QLatin1String("COD_FUNCIONARIO")) {
        AlteraComissaoItens();
    } else if (name == QLatin1String("BO_ORCAMENTO")) {
        CadVendaColeta::FiltroParcelas(tbParcelas, *tbClientes);
    } else if ((name == QLatin1String("NOTA_DT_ENTRADA") && !outgoing) ||
               (name == QLatin1String("DT_VENDA") && outgoing)) {
        if (TField* date = h->FindField(QStringLiteral("DT_VENDA")))
            date->DisplayFormat = outgoing ? QStringLiteral("DD/MM/YY HH:MM") : QStringLiteral("DD/MM/YY");
    } else if (name == QLatin1String("FUNC_PC_VENDA") || name == QLatin1String("FUNC_PC_INDICACAO") ||
               name == QLatin1String("TOTAL_LIQUIDO")) {
        TcadVendaBusy busy(Ocupado);
        for (const auto& [column, value] :
             CadVendaEstado::Comissao(name, CampoNumero(h, "TOTAL_LIQUIDO"), CampoNumero(h, "FUNC_PC_VENDA"),
                                      CampoNumero(h, "FUNC_PC_INDICACAO")))
            CampoGrava(h, column, value);
        if (name != QLatin1String("TOTAL_LIQUIDO")) RecalculaComissao();
    } else if (name == QLatin1String("FUNC_COMISSAO_VENDA") || name == QLatin1String("FUNC_COMISSAO_INDICACAO")) {
        const bool sale = name == QLatin1String("FUNC_COMISSAO_VENDA");
        const QVariant pc = Field->IsNull() ? QVariant() : L::PcFuncionario(*db_, Field->Value(), sale);
        CampoGrava(h, sale ? "FUNC_PC_VENDA" : "FUNC_PC_INDICACAO", pc.isNull() ? QVariant(0) : pc);
    }
}

// ---- Direction check ------------------------------------------------------------------------------

void TcadVendaF::VerificaEntradaSaida()
{
    namespace E = CadVendaEstado;
    if (verificandoDirecao_ || !tbClientes->Active()) return;
    TcadVendaBusy reentry(verificandoDirecao_);
    TDataSet* h = tbClientes;
    E::TDirecaoIn in = E::TDirecaoIn::FromRow(*h);
    in.Ramo = RamoAtividade();
    in.ModoCompra = principalF && principalF->PurchaseMode;
    in.Navegando = h->State() == dsBrowse;
    in.Inserindo = h->State() == dsInsert;
    in.Estadia = (dadosF && dadosF->ModoEstadia) || ModoEstadia;
    in.Financeiro = [&] { return L::CfopFinanceiro(*db_, in.Cfop); };
    const E::TDirecao d = E::Direcao(in);
    // The purchase layout hides the employee and the validity, and moves the date left.
    const std::initializer_list<TControl*> purchaseHides{
        suiDBEdit15, Label47, edtFuncionario, lblFuncionario, btnNovoFuncionario, edtDepartamento};
    if (d.Fatura) chkFaturaLocacao->SetVisible(*d.Fatura);
    if (!d.CampoFatura.isEmpty()) {
        chkFaturaLocacao->SetDataField(d.CampoFatura);
        chkFaturaLocacao->SetCaption(d.TextoFatura);
    }
    if (d.Compra || compraEscondeu_) {
        for (TControl* c : purchaseHides) c->SetVisible(!d.Compra);
        Label16->SetLeft(d.Compra ? Label47->Left() : 440);
        suiDBEdit8->SetLeft(d.Compra ? suiDBEdit15->Left() : 440);
        compraEscondeu_ = d.Compra;
    }
    if (d.Compra) {
        pnlFiscalCompra->SetVisible(true);
        pnlFiscalCompra->SetHeight(100);
    } else if (principalF) {
        principalF->PurchaseMode = false;
    }
    SetCaption(d.Titulo);
    btnReceber->SetCaption(d.Receber);
    suiDBEdit8->SetDataField(d.CampoData);
    suiDBEdit15->SetDataField(d.CampoDias);
    if (!d.Direcao.isEmpty()) CampoGrava(h, "ENTRADA_SAIDA", d.Direcao);
    for (const auto& [column, value] : d.Valores) CampoGrava(h, column, value);
    gridParcelas->SetVisible(!d.Compra);
    gridPagar->SetVisible(d.Compra);
    lblPaga->SetVisible(d.Compra);
    if (!d.Compra) pnlFiscalCompra->SetVisible(false);
    if (d.Sequencia) SequenciaVenda();
    if (d.Orcamento) DefineOrcamento();
    if (d.AbaReceber) tsReceber->SetTabVisible(*d.AbaReceber);
    if (d.AbaPagamento) tsFormaPagamento->SetTabVisible(*d.AbaPagamento);
    if (d.SemCobranca) {
        cbFormaPagamento->SetItemIndex(3);
        if (tbParcelas->Active())
            while (!tbParcelas->IsEmpty()) tbParcelas->Delete();
    }
    TrocaLabel();
}

// The receivables and payables carry the header's customer.
void TcadVendaF::ClienteNasParcelas()
{
    const QVariant customer = tbClientes->FieldByName(QStringLiteral("COD_CLIENTE"))->Value();
    for (TDataSet* money : std::initializer_list<TDataSet*>{tbParcelas, tbPagar})
        CadVendaColeta::ClienteNasLinhas(money, customer);
}
