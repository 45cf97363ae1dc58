// The document screen: its components and their wiring.

#include "sales/CadVendaU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"

TcadVendaF* cadVendaF = nullptr;

namespace {

TTable* SaleTable(TDatabase* db, const char* name, const char* table, const char* index = nullptr)
{
    auto* t = new TTable(db);
    t->Name = QLatin1String(name);
    t->TableName = QLatin1String(table);
    if (index) t->IndexFieldNames = QLatin1String(index);
    return t;
}

// A dataset over VENDA, VENDAITEM, RECEBER or PARCELAS_PAGAR: a view of the document that
// never writes; the save takes its changes, and a post outside the save (given a writer) goes
// through the document's routine.
TTable* SaleView(TDatabase* db, const char* name, const char* table, const char* index, bool store)
{
    TTable* t = SaleTable(db, name, table, index);
    t->SetUpdatesHandedOver(true);
    if (store) {
        const QString tableName = QLatin1String(table);
        t->SetChangesWriter([db, tableName](const std::vector<TPendingChange>& changes) {
            SaleDocumentSave::StoreRows(*db, {tableName, changes});
        });
    }
    return t;
}

TQuery* SaleQuery(TDatabase* db, const char* name, const QString& sql)
{
    auto* q = new TQuery(db);
    q->Name = QLatin1String(name);
    q->SQL.SetText(sql);
    return q;
}

} // namespace

TcadVendaF::TcadVendaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadVendaF"));
    SetCaption(QStringLiteral("Venda"));
    SetPosition(poScreenCenter);
    SetClientSize(1366, 740);
    SetKeyPreview(true);
    CreateDataSets();
    CreateControls();
    CreateCommandBar();
    CreateCommandControls();
    CreateParcelasControls();
    CreatePrintControls();
    CreateNfseControls();
    CreateTransportControls();
    CreatePaymentFormControls();
    Wire();
    WireCommands();
    WireParcelas();
    CreateSatelites();
    CreateEntregasControls();
    DoCreate();
}

TcadVendaF::~TcadVendaF()
{
    if (cadVendaF == this) cadVendaF = nullptr;
    if (SalesScreens::PurchaseCheckCaller() == this) SalesScreens::PurchaseCheckCaller() = nullptr;
    // Details first, then their masters.
    TDataSet* sets[] = {
        tbPecas,          tbVendaitemCompl,      tbVendaItem,    tbParcelas,      tbPagar,         tbFrete,
        tbPgtoNfe,        tbRemovidoCondicional, tbOdontoGrama,  tbColunas,       tbDevolucao,     tbTransporte,
        tbMDFe,           tbFormapgto,           tbFuncionarios, tbDepartamentos, tbFinancimentos, qryTransportadoras,
        qryListaClientes, qryUsuarios,           tbFila,         qryVeiculos,     qryNF,           qryConsultacaixa,
        tbClientes};
    for (TDataSet* s : sets) {
        try {
            if (s->Active() && s->State() != dsBrowse) s->Cancel();
            if (s->CachedUpdates()) s->CancelUpdates();
            s->Close();
        } catch (const std::exception&) {
            // The form closes anyway; a dataset that fails to close goes with the connection.
        }
    }
    TDataSource* sources[] = {
        dsPecas,         dsVendaitemCompl, dsVendaItem,    dsReceber,       dsPagar,         dsFrete,
        dsPgtoNfe,       dsItensRemovidos, dsOdontoGrama,  dsColunas,       dsDevolucao,     dsTransporte,
        dsMDFe,          dsFormapgto,      dsFuncionarios, dsDepartamentos, dsFinancimentos, dsTransportadoras,
        dsListaClientes, dsVeiculos,       dsClientes};
    for (TDataSource* d : sources) d->SetDataSet(nullptr);
    for (TDataSet* s : sets) delete s;
    for (TDataSource* d : sources) delete d;
}

void TcadVendaF::CreateDataSets()
{
    tbClientes = SaleView(db_, "tbClientes", "VENDA", "NOTA_FISCAL", true);
    tbClientes->SetFilter(QStringLiteral("NOTA_FISCAL=-1"));
    tbClientes->SetFiltered(true);
    dsClientes = new TDataSource(tbClientes);

    tbVendaItem = SaleView(db_, "tbVendaItem", "VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM", true);
    tbVendaItem->SetMasterSource(dsClientes);
    tbVendaItem->MasterFields = QStringLiteral("NOTA_FISCAL");
    tbVendaItem->SetFilter(QStringLiteral("QTDECANCELADA IS NULL"));
    for (const char* calc : {"CODIGOPRODUTO", "NCMINVALIDO", "GERA_LMC"})
        tbVendaItem->AddCalcField(QLatin1String(calc), ftString, 60);
    for (const char* calc : {"VL_VENDA_MINIMO", "QT_ESTOQUE_PRODUTO", "QT_FISCAL_PRODUTO"})
        tbVendaItem->AddCalcField(QLatin1String(calc), ftFloat);
    tbVendaItem->SetFiltered(true);
    dsVendaItem = new TDataSource(tbVendaItem);

    tbVendaitemCompl = SaleTable(db_, "tbVendaitemCompl", "CAD_VENDAITEMCOMPL", "NOTA_FISCAL;COD_VENDAITEM");
    tbVendaitemCompl->SetMasterSource(dsVendaItem);
    tbVendaitemCompl->MasterFields = QStringLiteral("NOTA_FISCAL;COD_VENDAITEM");
    dsVendaitemCompl = new TDataSource(tbVendaitemCompl);

    // The instalments and payables are written by the save through finance/MoneyRows, never by the
    // data layer (SaleDocumentMoney).
    tbParcelas = SaleView(db_, "tbParcelas", "RECEBER", "NOTA_FISCAL;REC_CODIGO", false);
    tbParcelas->SetMasterSource(dsClientes);
    tbParcelas->MasterFields = QStringLiteral("NOTA_FISCAL");
    tbParcelas->SetFilter(QStringLiteral("(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='') and (STATUS<>'OCULTA')"));
    tbParcelas->SetFiltered(true);
    dsReceber = new TDataSource(tbParcelas);

    tbPagar = SaleView(db_, "tbPagar", "PARCELAS_PAGAR", "NOTA_FISCAL;DT_VENCIMENTO", false);
    tbPagar->SetMasterSource(dsClientes);
    tbPagar->MasterFields = QStringLiteral("NOTA_FISCAL");
    tbPagar->SetFilter(QStringLiteral("NOTA_FISCAL>0")); // kept as text; not active
    dsPagar = new TDataSource(tbPagar);

    auto detail = [this](const char* name, const char* table, const char* index, TDataSource* master,
                         const char* fields) {
        TTable* t = SaleTable(db_, name, table, index);
        t->SetMasterSource(master);
        t->MasterFields = QLatin1String(fields);
        return t;
    };
    tbFrete = detail("tbFrete", "CAD_FRETE", "NOTA_FISCAL", dsClientes, "NOTA_FISCAL");
    dsFrete = new TDataSource(tbFrete);
    tbPgtoNfe = detail("tbPgtoNfe", "CAD_FORMAPGTONFE", "NOTA_FISCAL", dsClientes, "NOTA_FISCAL");
    dsPgtoNfe = new TDataSource(tbPgtoNfe);
    tbRemovidoCondicional = SaleView(db_, "tbRemovidoCondicional", "VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM", true);
    tbRemovidoCondicional->SetMasterSource(dsClientes);
    tbRemovidoCondicional->MasterFields = QStringLiteral("NOTA_FISCAL");
    tbRemovidoCondicional->SetFilter(QStringLiteral("VENDAITEM_FORACONDICIONAL=1"));
    tbRemovidoCondicional->SetFiltered(true);
    dsItensRemovidos = new TDataSource(tbRemovidoCondicional);
    // The document's garments; a filter shows those of the current line (CadVendaUSatelites.cpp).
    tbPecas = detail("tbPecas", "CAD_ROUPAS", "NOTA_FISCAL;COD_VENDAITEM;ROUPAS_CODIGO", dsClientes, "NOTA_FISCAL");
    dsPecas = new TDataSource(tbPecas);
    tbOdontoGrama = detail("tbOdontoGrama", "CAD_ODONTOGRAMA", "NOTA_FISCAL", dsClientes, "NOTA_FISCAL");
    dsOdontoGrama = new TDataSource(tbOdontoGrama);
    tbColunas = detail("tbColunas", "CAD_COLUNAS", "NOTA_FISCAL;COLUNAS_DESCRICAO", dsClientes, "NOTA_FISCAL");
    dsColunas = new TDataSource(tbColunas);

    tbDevolucao =
        SaleQuery(db_, "tbDevolucao", QStringLiteral("SELECT * FROM CAD_NFREF WHERE NOTA_FISCAL = :pNotafiscal"));
    tbDevolucao->RequestLive = true;
    dsDevolucao = new TDataSource(tbDevolucao);
    tbTransporte =
        SaleQuery(db_, "tbTransporte", QStringLiteral("SELECT * FROM CAD_CTE WHERE NOTA_FISCAL = :pNotafiscal"));
    tbTransporte->RequestLive = true;
    dsTransporte = new TDataSource(tbTransporte);
    tbMDFe = SaleQuery(db_, "tbMDFe", QStringLiteral("SELECT * FROM CAD_MDFE WHERE NOTA_FISCAL = :pNotafiscal"));
    tbMDFe->RequestLive = true;
    dsMDFe = new TDataSource(tbMDFe);
    for (TQuery* q : {tbDevolucao, tbTransporte, tbMDFe})
        q->ParamByName(QStringLiteral("pNotafiscal")).SetAsInteger(-1);

    // The detail datasets keep their changes until the document is saved.
    for (TDataSet* s : std::initializer_list<TDataSet*>{tbVendaItem, tbVendaitemCompl, tbParcelas, tbPagar, tbFrete,
                                                        tbPgtoNfe, tbRemovidoCondicional, tbPecas, tbOdontoGrama,
                                                        tbColunas, tbDevolucao, tbTransporte, tbMDFe})
        s->SetCachedUpdates(true);

    tbFormapgto = detail("tbFormapgto", "CAD_FORMAPGTOITEM", "FORMAPGTO_CODIGO", dsClientes, "FORMAPGTO_CODIGO");
    dsFormapgto = new TDataSource(tbFormapgto);
    tbFuncionarios = SaleTable(db_, "tbFuncionarios", "FUNCIONARIO", "NM_FUNCIONARIO");
    tbFuncionarios->SetFilter(QStringLiteral("FUNC_STATUS = 'ATIVO'"));
    tbFuncionarios->SetFiltered(true);
    dsFuncionarios = new TDataSource(tbFuncionarios);
    tbDepartamentos = SaleTable(db_, "tbDepartamentos", "DEPARTAMENTOS", "COD_DEPARTAMENTO;DEPARTAMENTO");
    dsDepartamentos = new TDataSource(tbDepartamentos);
    tbFinancimentos = SaleTable(db_, "tbFinancimentos", "CAD_FINAN");
    dsFinancimentos = new TDataSource(tbFinancimentos);
    qryTransportadoras = SaleQuery(
        db_, "qryTransportadoras",
        QStringLiteral("SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES WHERE CLI_TRANSP_SN = 'S' ORDER BY NOME_RAZAO"));
    dsTransportadoras = new TDataSource(qryTransportadoras);
    // Rebuilt by the customer picking; until then the document's customer by its code.
    qryListaClientes = SaleQuery(db_, "qryListaClientes",
                                 CadVendaRules::CustomerListSql(CadVendaRules::TCustomerListMode::ByCode, false));
    qryListaClientes->ParamByName(QStringLiteral("pCliente")).SetAsInteger(-1);
    dsListaClientes = new TDataSource(qryListaClientes);
    qryUsuarios = SaleQuery(db_, "qryUsuarios", QStringLiteral("select * from usuarios"));
    tbFila = SaleTable(db_, "tbFila", "CAD_FILA");
}

namespace {

// The members bound to the controls of the form file, by the controls' names.
const vcl::TFieldEntry<TcadVendaF> kCadVendaControls[] = {
    VCL_FIELD(TcadVendaF, pnlCabecalho),
    VCL_FIELD(TcadVendaF, Label1),
    VCL_FIELD(TcadVendaF, DBEdit1),
    VCL_FIELD(TcadVendaF, Label22),
    VCL_FIELD(TcadVendaF, edtDtVenda),
    VCL_FIELD(TcadVendaF, Label4),
    VCL_FIELD_AS(TcadVendaF, edtCliente, "suiDBLookupComboBox1"),
    VCL_FIELD(TcadVendaF, lblFornecedor),
    VCL_FIELD_AS(TcadVendaF, edtFornecedor, "FlatEdit12"),
    VCL_FIELD_AS(TcadVendaF, btnAlterarCliente, "FlatButton4"),
    VCL_FIELD_AS(TcadVendaF, btnHist, "FlatButton2"),
    VCL_FIELD(TcadVendaF, suiButton13),
    VCL_FIELD(TcadVendaF, btnAlterarFornecedor),
    VCL_FIELD(TcadVendaF, btnNovoFornecedor),
    VCL_FIELD(TcadVendaF, edtCfop),
    VCL_FIELD(TcadVendaF, lblFuncionario),
    VCL_FIELD(TcadVendaF, edtFuncionario),
    VCL_FIELD(TcadVendaF, btnNovoFuncionario),
    VCL_FIELD(TcadVendaF, edtDepartamento),
    VCL_FIELD(TcadVendaF, edtModelo),
    VCL_FIELD(TcadVendaF, edtSerie),
    VCL_FIELD(TcadVendaF, edtFinalidade),
    VCL_FIELD(TcadVendaF, edtFrete),
    VCL_FIELD(TcadVendaF, btnLancarFrete),
    VCL_FIELD(TcadVendaF, btnRemoverFrete),
    VCL_FIELD(TcadVendaF, lblChave),
    VCL_FIELD(TcadVendaF, edtChave),
    VCL_FIELD(TcadVendaF, Label47),
    VCL_FIELD(TcadVendaF, suiDBEdit15),
    VCL_FIELD(TcadVendaF, Label16),
    VCL_FIELD(TcadVendaF, suiDBEdit8),
    VCL_FIELD(TcadVendaF, edtDesconto),
    VCL_FIELD(TcadVendaF, edtPcDesconto),
    VCL_FIELD(TcadVendaF, chkGerarSped),
    VCL_FIELD(TcadVendaF, suiDBCheckBox1),
    VCL_FIELD(TcadVendaF, btnImportarXml),
    VCL_FIELD(TcadVendaF, memoEstadia),
    VCL_FIELD(TcadVendaF, suiPageControl1),
    VCL_FIELD(TcadVendaF, gridItens),
    VCL_FIELD(TcadVendaF, memoObservacao),
    VCL_FIELD(TcadVendaF, edtCelularModelo),
    VCL_FIELD(TcadVendaF, edtVeiculo),
    VCL_FIELD(TcadVendaF, suiPageControl2),
    VCL_FIELD(TcadVendaF, cbModalidadeFrete),
    VCL_FIELD(TcadVendaF, edtCte),
    VCL_FIELD(TcadVendaF, lblFormaPgto),
    VCL_FIELD(TcadVendaF, edtFormaPgto),
    VCL_FIELD(TcadVendaF, cbFormaPagamento),
    VCL_FIELD(TcadVendaF, rbFixas),
    VCL_FIELD(TcadVendaF, rbOutras),
    VCL_FIELD(TcadVendaF, gridParcelas),
    VCL_FIELD(TcadVendaF, gridPagar),
    VCL_FIELD(TcadVendaF, btnCalcularAntecipacao),
    VCL_FIELD(TcadVendaF, btnFunrural),
    VCL_FIELD(TcadVendaF, edtChaveReferenciada),
    VCL_FIELD(TcadVendaF, btnAdicionarChave),
    VCL_FIELD(TcadVendaF, cbFinalidadeRef),
    VCL_FIELD(TcadVendaF, gridReferenciados),
    VCL_FIELD(TcadVendaF, cbPgtoNfe),
    VCL_FIELD(TcadVendaF, pnlResumoFiscal),
    VCL_FIELD(TcadVendaF, chkFaturaLocacao),
    VCL_FIELD(TcadVendaF, pnlFiscalCompra),
    VCL_FIELD(TcadVendaF, pnlComissao),
    VCL_FIELD(TcadVendaF, pnlAviso),
    VCL_FIELD(TcadVendaF, lblAviso),
    VCL_FIELD(TcadVendaF, lblNfeCaption),
    VCL_FIELD(TcadVendaF, lblNfeNumero),
    VCL_FIELD(TcadVendaF, pnlTotais),
    VCL_FIELD(TcadVendaF, edtTotalBruto),
    VCL_FIELD(TcadVendaF, edtTotalLiquido),
    VCL_FIELD(TcadVendaF, lblRestante),
    VCL_FIELD(TcadVendaF, edtRestante),
    VCL_FIELD(TcadVendaF, pnlResumoEstadia),
    VCL_FIELD(TcadVendaF, pnlParcelasAlterar),
    VCL_FIELD(TcadVendaF, lblValorVenda),
    VCL_FIELD(TcadVendaF, lblJurosParcelas),
    VCL_FIELD(TcadVendaF, lblValorLiquido),
    VCL_FIELD(TcadVendaF, lblSomaParcelas),
    VCL_FIELD(TcadVendaF, btnAlterarVencValores),
    VCL_FIELD(TcadVendaF, btnGerarParcelas),
    VCL_FIELD(TcadVendaF, btnLancarColunas),
    VCL_FIELD(TcadVendaF, pnlPagarLateral),
    VCL_FIELD(TcadVendaF, FlatEdit20),
    VCL_FIELD(TcadVendaF, FlatEdit7),
    VCL_FIELD(TcadVendaF, FlatEdit22),
    VCL_FIELD(TcadVendaF, FlatEdit8),
    VCL_FIELD(TcadVendaF, lblPaga),
    VCL_FIELD(TcadVendaF, suiDBGrid3),
    VCL_FIELD(TcadVendaF, chkSemIcmsSt),
    VCL_FIELD(TcadVendaF, lblAvisoCliente),
    VCL_FIELD(TcadVendaF, pnlInformacoes),
    VCL_FIELD(TcadVendaF, pnlCredito),
    VCL_FIELD(TcadVendaF, lblLimiteAtual),
    VCL_FIELD(TcadVendaF, lblLimiteDisponivel),
    VCL_FIELD(TcadVendaF, lblDebitoAtual),
    VCL_FIELD(TcadVendaF, lblTotalKit),
    VCL_FIELD(TcadVendaF, pnlBotoesItens),
    VCL_FIELD(TcadVendaF, btnIncluirItem),
    VCL_FIELD(TcadVendaF, btnAlterarItem),
    VCL_FIELD(TcadVendaF, btnExcluirItem),
    VCL_FIELD(TcadVendaF, btnDevolvCodigo),
    VCL_FIELD(TcadVendaF, btnDevolvSelecion),
    VCL_FIELD(TcadVendaF, btnFaturar),
    VCL_FIELD(TcadVendaF, pnlOrdemLinhas),
    VCL_FIELD(TcadVendaF, FlatButton15),
    VCL_FIELD(TcadVendaF, FlatButton16),
    VCL_FIELD(TcadVendaF, StatusBar1),
    VCL_FIELD(TcadVendaF, TimerClose),
    VCL_FIELD(TcadVendaF, timerhide),
    VCL_FIELD(TcadVendaF, TimerTAB),
    VCL_FIELD(TcadVendaF, timerOrcamento),
};

// The controls of one name in a parent, in the file's order (the members that are arrays).
template <class T, size_t N> void BindCadVendaArray(T* (&members)[N], QWidget* parent, const char* name)
{
    const QList<T*> found = parent->findChildren<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    if (found.size() != qsizetype(N))
        throw vcl::EFormFileError(QStringLiteral("o formulário tem %2 controles %1, o membro espera %3")
                                      .arg(QLatin1String(name))
                                      .arg(found.size())
                                      .arg(N));
    std::copy(found.begin(), found.end(), members);
}

} // namespace

void TcadVendaF::CreateControls()
{
    MainMenu1 = new TMainMenu(this);
    Configuraes1 = MainMenu1->Add(QStringLiteral("&Configurações"));

    const std::pair<const char*, TDataSource*> sources[] = {{"dsClientes", dsClientes},
                                                            {"dsVendaItem", dsVendaItem},
                                                            {"dsTransporte", dsTransporte},
                                                            {"dsReceber", dsReceber},
                                                            {"dsPagar", dsPagar},
                                                            {"dsDevolucao", dsDevolucao},
                                                            {"dsListaClientes", dsListaClientes},
                                                            {"dsItensRemovidos", dsItensRemovidos},
                                                            {"dsColunas", dsColunas}};
    for (const auto& [name, source] : sources) vcl::NameComponent(this, QLatin1String(name), source);
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/sales/CadVendaU.dfm"));
    vcl::BindFields<TcadVendaF>(*this, kCadVendaControls);
    TTabSheet** pages[] = {&tsItens,      &tsColunas, &tsRemovidos,     &tsCelular,       &tsVeiculo,
                           &tsTransporte, &tsReceber, &tsReferenciados, &tsFormaPagamento};
    for (int i = 0; i < 9; ++i) *pages[i] = suiPageControl1->Pages(i);
    suiPageControl1->SetActivePageIndex(0);
    BindCadVendaArray(lblParcelas, tsReceber, "lblParcelas");
    BindCadVendaArray(lblPickers, pnlPagarLateral, "lblPicker");

    // The lists of the fiscal tables and the grids' columns.
    edtModelo->Items().Assign(CadVendaFiscal::Modelos());
    edtFinalidade->Items().Assign(CadVendaFiscal::Finalidades());
    edtFrete->Items().Assign(CadVendaFiscal::ModalidadesFrete());
    cbModalidadeFrete->Items().Assign(CadVendaFiscal::ModalidadesTransporte());
    cbFinalidadeRef->Items().Assign(CadVendaFiscal::Finalidades());
    for (const CadVendaRules::TLineColumn& c : CadVendaRules::LineGridColumns())
        gridItens->AddColumn(c.Field, c.Title, c.Width);
    CreateTransportControls(suiPageControl2->Pages(1), suiPageControl2->Pages(2));
    gridReferenciados->AddColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 480);
    pmReferenciados = new TPopupMenu(this);
    mnuExcluirChave = pmReferenciados->Add(QStringLiteral("Excluir"));
    gridReferenciados->SetPopupMenu(pmReferenciados);
    for (const auto& c :
         std::initializer_list<std::pair<const char*, const char*>>{{"COD_CLIENTE", "Código"},
                                                                    {"NOME_RAZAO", "Razão/Nome"},
                                                                    {"FANTASIA", "Fantasia/Nome"},
                                                                    {"CELULAR", "Telefone"},
                                                                    {"CPF_CNPJ", "CNPJ/CPF"},
                                                                    {"NOME_MUNICIPIO", "Cidade"},
                                                                    {"ENDERECO_RESIDENCIAL", "Endereco"},
                                                                    {"NR_RESIDENCIAL", "Nr"},
                                                                    {"BAIRRO_RESIDENCIAL", "Bairro"}})
        suiDBGrid3->AddColumn(QLatin1String(c.first), QString::fromUtf8(c.second), 100);

    PopupMenu1 = new TPopupMenu(this);
    mnuIncluirItem = PopupMenu1->Add(QStringLiteral("&Incluir Item (F2)"));
    mnuLinhas[0] = mnuIncluirItem;
    mnuAlterarQuantidade = PopupMenu1->Add(QStringLiteral("Alterar &Quantidade"));
    mnuLinhas[1] = PopupMenu1->Add(QStringLiteral("&Alterar Item"));
    mnuLinhas[2] = PopupMenu1->Add(QStringLiteral("&Excluir Item"));
    mnuLinhas[3] = PopupMenu1->Add(QStringLiteral("&Cancelar Item"));
    mnuColunas[0] = PopupMenu1->Add(QStringLiteral("Incluir Colunas"));
    mnuColunas[1] = PopupMenu1->Add(QStringLiteral("Alterar Colunas"));
    mnuColunas[2] = PopupMenu1->Add(QStringLiteral("Excluir Colunas"));
    for (TMenuItem* m : mnuColunas) m->SetVisible(false);
    mnuRemoverSelecionado = PopupMenu1->Add(QStringLiteral("Remover Selecionado"));
    mnuImprimirColunas = MainMenu1->Add(QStringLiteral("Imprimir &Colunas"));
}

// The command bar of its form file.
const vcl::TFieldEntry<TcadVendaF> kCommandBarFields[] = {
    VCL_FIELD(TcadVendaF, pnlBotoes),       VCL_FIELD(TcadVendaF, btnNovo),         VCL_FIELD(TcadVendaF, btnAlterar),
    VCL_FIELD(TcadVendaF, btnSalvar),       VCL_FIELD(TcadVendaF, btnCancelar),     VCL_FIELD(TcadVendaF, btnExcluir),
    VCL_FIELD(TcadVendaF, btnPesquisar),    VCL_FIELD(TcadVendaF, btnImpVenda),     VCL_FIELD(TcadVendaF, btnImpCupom),
    VCL_FIELD(TcadVendaF, btnNotasLancar),  VCL_FIELD(TcadVendaF, btnLocalizarKit), VCL_FIELD(TcadVendaF, btnNfe),
    VCL_FIELD(TcadVendaF, btnNfse),         VCL_FIELD(TcadVendaF, btnNfce),         VCL_FIELD(TcadVendaF, btnCte),
    VCL_FIELD(TcadVendaF, btnMdfe),         VCL_FIELD(TcadVendaF, btnDuplicar),     VCL_FIELD(TcadVendaF, btnUnificar),
    VCL_FIELD(TcadVendaF, btnReceber),      VCL_FIELD(TcadVendaF, btnCorrPesagem),  VCL_FIELD(TcadVendaF, btnRessomar),
    VCL_FIELD(TcadVendaF, btnConsProdutos),
};

void TcadVendaF::CreateCommandBar()
{
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/sales/CadVendaUBotoes.dfm"));
    vcl::BindFields<TcadVendaF>(*this, kCommandBarFields);
}

void TcadVendaF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
    OnResize = [this](TObject*) { FormCanResize(); };
    suiPageControl1->OnChange = [this](TObject* s) { suiPageControl1Change(s); };
    suiPageControl2->OnChange = [this](TObject* s) { suiPageControl2Change(s); };
    TimerClose->OnTimer = [this](TObject* s) { TimerCloseTimer(s); };
    timerhide->OnTimer = [this](TObject* s) { timerhideTimer(s); };
    TimerTAB->OnTimer = [this](TObject* s) { TimerTABTimer(s); };
    Configuraes1->OnClick = [this](TObject* s) { Configuraes1Click(s); };
    tbClientes->AfterScroll = [this](TDataSet* d) { tbClientesAfterScroll(d); };
    tbClientes->OnNewRecord = [this](TDataSet* d) { tbClientesNewRecord(d); };
    tbClientes->AfterInsert = [this](TDataSet* d) { tbClientesAfterInsert(d); };
    tbClientes->AfterEdit = [this](TDataSet* d) { tbClientesAfterEdit(d); };
    tbClientes->BeforePost = [this](TDataSet* d) { tbClientesBeforePost(d); };
    tbClientes->AfterPost = [this](TDataSet* d) { tbClientesAfterPost(d); };
    dsClientes->OnStateChange = [this](TDataSource* s) { dsClientesStateChange(s); };
    tbVendaItem->BeforeInsert = [this](TDataSet* d) { tbVendaItemBeforeInsert(d); };
    tbVendaItem->OnNewRecord = [this](TDataSet* d) { tbVendaItemNewRecord(d); };
    tbVendaItem->AfterInsert = [this](TDataSet* d) { tbVendaItemAfterInsert(d); };
    tbVendaItem->BeforeEdit = [this](TDataSet* d) { tbVendaItemBeforeEdit(d); };
    tbVendaItem->BeforePost = [this](TDataSet* d) { tbVendaItemBeforePost(d); };
    tbVendaItem->AfterPost = [this](TDataSet* d) { tbVendaItemAfterPost(d); };
    tbVendaItem->BeforeCancel = [this](TDataSet* d) { tbVendaItemBeforeCancel(d); };
    tbVendaItem->BeforeDelete = [this](TDataSet* d) { tbVendaItemBeforeDelete(d); };
    tbVendaItem->AfterDelete = [this](TDataSet* d) { tbVendaItemAfterDelete(d); };
    tbVendaItem->AfterScroll = [this](TDataSet* d) { tbVendaItemAfterScroll(d); };
    tbVendaItem->OnCalcFields = [this](TDataSet* d) { tbVendaItemCalcFields(d); };
    dsVendaItem->OnDataChange = [this](TDataSource* s, TField* f) { dsVendaItemDataChange(s, f); };
    dsVendaItem->OnStateChange = [this](TDataSource* s) { dsVendaItemStateChange(s); };
    dsVendaitemCompl->OnStateChange = [this](TDataSource* s) { dsVendaItemStateChange(s); };
    FlatButton15->OnClick = [this](TObject* s) { FlatButton15Click(s); };
    FlatButton16->OnClick = [this](TObject* s) { FlatButton16Click(s); };
    btnIncluirItem->OnClick = [this](TObject* s) { CadastrarConta1Click(s); };
    mnuIncluirItem->OnClick = [this](TObject* s) { CadastrarConta1Click(s); };
    btnAlterarItem->OnClick = [this](TObject* s) { AlterarItem1Click(s); };
    mnuLinhas[1]->OnClick = [this](TObject* s) { AlterarItem1Click(s); };
    mnuAlterarQuantidade->OnClick = [this](TObject* s) { AlterarCadastro1Click(s); };
    btnExcluirItem->OnClick = [this](TObject* s) { ExcluirCont1Click(s); };
    mnuLinhas[2]->OnClick = [this](TObject* s) { ExcluirCont1Click(s); };
    btnConsProdutos->OnClick = [this](TObject* s) { suiButton20Click(s); };
    for (TEdit* e : {edtCliente, edtFornecedor}) {
        e->OnEnter = [this](TObject* s) { suiDBLookupComboBox1Enter(s); };
        e->OnClick = [e](TObject*) { e->SelectAll(); };
    }
    LigaEdicaoCliente();
    edtFornecedor->OnChange = [this](TObject* s) { suiDBLookupComboBox1Change(s); };
    edtFornecedor->OnExit = [this](TObject* s) { suiDBLookupComboBox1Exit(s); };
    edtFornecedor->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBLookupComboBox1KeyDown(s, k, sh); };
    edtCliente->OnKeyPress = [this](TObject* s, QChar& k) { suiDBLookupComboBox1KeyPress(s, k); };
    qryListaClientes->AfterScroll = [this](TDataSet* d) { qryListaClientesAfterScroll(d); };
    btnAlterarCliente->OnClick = [this](TObject* s) { FlatButton4Click(s); };
    btnHist->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    suiButton13->OnClick = [this](TObject* s) { suiButton13Click(s); };
    btnAlterarFornecedor->OnClick = [this](TObject* s) { FlatButton20Click(s); };
    PopupMenu1->OnPopup = [this](TObject* s) { suiPopupMenu1Popup(s); };
    gridItens->OnDblClick = [this](TObject* s) { AlterarItem1Click(s); };
    btnNovoFornecedor->OnClick = [this](TObject* s) { FlatButton21Click(s); };
    // Fiscal data.
    edtCfop->SetEditMask(QStringLiteral("!9.999;1;_"));
    edtCfop->SetHint(QStringLiteral("Duplo clique ou tecle espaço para pesquisar"));
    edtCfop->OnEnter = [this](TObject* s) { edtCfopEnter(s); };
    edtCfop->OnExit = [this](TObject* s) { edtCfopExit(s); };
    edtCfop->OnDblClick = [this](TObject*) { PesquisaCfop(); };
    edtCfop->OnKeyPress = [this](TObject*, QChar& k) {
        if (k != QLatin1Char(' ')) return;
        k = QChar();
        PesquisaCfop();
    };
    edtChave->OnEnter = [this](TObject* s) { edtChaveEnter(s); };
    edtChave->OnExit = [this](TObject* s) { edtChaveExit(s); };
    edtChave->OnClick = [this](TObject*) { edtChave->SelectAll(); };
    // The model and purpose lists: Delete empties the column, Enter and Esc move on.
    auto listKeys = [this](TDBComboBox* c, const char* column, std::function<TControl*()> next,
                           std::function<TControl*()> back) {
        c->OnKeyDown = [this, c, column, next, back](TObject*, Word& k, TShiftState) {
            TControl* to = k == VK_RETURN ? next() : k == VK_ESCAPE ? back() : nullptr;
            if (k == VK_DELETE && HeaderEditing()) {
                k = 0;
                CampoGrava(tbClientes, column, QVariant());
                c->SetItemIndex(-1);
            } else if (to) {
                k = 0;
                if (to->CanFocus()) to->SetFocus();
            }
        };
    };
    listKeys(
        edtModelo, "NOTA_MODELO", [this] { return static_cast<TControl*>(edtSerie); },
        [this] { return static_cast<TControl*>(chkGerarSped); });
    for (TDBComboBox* c : {edtFinalidade, cbFinalidadeRef})
        listKeys(
            c, "NOTA_SIT_DOCUMENTO", [this] { return static_cast<TControl*>(edtFrete); },
            [this] { return static_cast<TControl*>(edtSerie); });
    // Only the electronic models carry an access key.
    edtModelo->OnExit = [this](TObject*) {
        const bool key = CadVendaRules::ModelHasAccessKey(edtModelo->Text());
        lblChave->SetEnabled(key);
        edtChave->SetEnabled(key);
        if (!key && HeaderEditing() && !CampoTexto(tbClientes, "NOTA_CHAVE_NFE").isEmpty())
            CampoGrava(tbClientes, "NOTA_CHAVE_NFE", QVariant());
    };
    chkGerarSped->OnExit = [this](TObject*) {
        if (edtCliente->Enabled() && edtCliente->Text().isEmpty() && edtCliente->CanFocus()) edtCliente->SetFocus();
    };
    btnNfe->OnClick = [this](TObject* s) { btnNfeClick(s); };
    btnNfce->OnClick = [this](TObject* s) { btnNfceClick(s); };
    for (TDBComboBox* c : {edtFrete, cbModalidadeFrete}) c->OnChange = [this](TObject* s) { FreteChange(s); };
    btnLancarFrete->OnClick = [this](TObject* s) { btnLancarFreteClick(s); };
    btnRemoverFrete->OnClick = [this](TObject* s) { btnRemoverFreteClick(s); };
    btnAdicionarChave->OnClick = [this](TObject* s) { btnAdicionarChaveClick(s); };
    mnuExcluirChave->OnClick = [this](TObject* s) { mnuExcluirChaveClick(s); };
    pmReferenciados->OnPopup = [this](TObject*) {
        mnuExcluirChave->SetEnabled(edtChaveReferenciada->Enabled() && tbDevolucao->Active() &&
                                    !tbDevolucao->IsEmpty());
    };
    gridReferenciados->OnKeyDown = [this](TObject* s, Word& k, TShiftState) {
        if (k != VK_DELETE || !HeaderEditing()) return;
        k = 0;
        mnuExcluirChaveClick(s);
    };
    // The grid texts of a line: a container number, an order number with its letter.
    tbVendaItem->AfterOpen = [this](TDataSet* d) {
        if (TField* servico = d->FindField(QStringLiteral("SERVICO")))
            servico->OnGetText = [this](TField* f, QString& text, bool) {
                text = CadVendaRules::ServicoText(RamoAtividade(), f->AsString());
            };
        if (TField* os = d->FindField(QStringLiteral("VENDAITEM_OS")))
            os->OnGetText = [d](TField* f, QString& text, bool) {
                TField* letter = d->FindField(QStringLiteral("VENDAITEM_LETRA"));
                text = f->IsNull() ? QString() : f->AsString() + (letter ? letter->AsString().trimmed() : QString());
            };
    };
    // Blocked registers in white on red.
    suiDBGrid3->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        TField* blocked =
            qryListaClientes->Active() ? qryListaClientes->FindField(QStringLiteral("CLI_BLOQUEADO")) : nullptr;
        if (blocked && blocked->AsString().trimmed() == QLatin1String("S") && suiDBGrid3->Canvas()) {
            suiDBGrid3->Canvas()->Brush().SetColor(clRed);
            suiDBGrid3->Canvas()->Font().SetColor(clWhite);
        }
        suiDBGrid3->DefaultDrawColumnCell(r, c, col, st);
    };
    suiDBGrid3->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid3KeyDown(s, k, sh); };
    suiDBGrid3->OnDblClick = [this](TObject* s) { suiDBGrid3DblClick(s); };
    suiDBGrid3->OnExit = [this](TObject* s) { suiDBGrid3Exit(s); };
    for (TEdit* picker : {FlatEdit20, FlatEdit7, FlatEdit22, FlatEdit8}) {
        picker->OnChange = [this, picker](TObject*) { PickerChange(picker); };
        picker->OnClick = [picker](TObject*) { picker->SelectAll(); };
        picker->OnExit = [this, picker](TObject*) {
            if (!picker->Text().isEmpty()) return;
            if (picker == FlatEdit20) FuncionarioEscolhido = -1;
            else if (picker == FlatEdit7) GrupoEscolhido = -1;
            else if (picker == FlatEdit22) VeiculoEscolhido = -1;
            else DepartamentoEscolhido = -1;
        };
    }
    gridPagar->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        suiDBGrid1DrawColumnCell();
        gridPagar->DefaultDrawColumnCell(r, c, col, st);
    };
    btnLocalizarKit->OnClick = [this](TObject* s) { FlatButton17Click(s); };
    dsClientes->OnDataChange = [this](TDataSource* s, TField* f) { dsClientesDataChange(s, f); };
    // The columns the screen requires of every document; a post without one is refused.
    tbClientes->AfterOpen = [](TDataSet* d) {
        for (const char* name :
             {"NOTA_FISCAL", "COD_CLIENTE", "DT_VENDA", "COD_DEPARTAMENTO", "COD_CFOP", "USUARIO_CODIGO"})
            if (TField* f = d->FindField(QLatin1String(name))) f->Required = true;
    };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    btnImpVenda->OnClick = [this](TObject* s) { btnImpVendaClick(s); };
    btnImpCupom->OnClick = [this](TObject* s) { btnImpCupomClick(s); };
    btnCte->OnClick = [this](TObject* s) { btnCteClick(s); };
    btnMdfe->OnClick = [this](TObject* s) { btnMdfeClick(s); };
    btnDuplicar->OnClick = [this](TObject* s) { btnDuplicarClick(s); };
    btnUnificar->OnClick = [this](TObject* s) { suiButton41Click(s); };
}
