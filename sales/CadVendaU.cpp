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

void TcadVendaF::CreateControls()
{
    MainMenu1 = new TMainMenu(this);
    Configuraes1 = MainMenu1->Add(QStringLiteral("&Configurações"));

    pnlCabecalho = vcl::Make<TPanel>(this, QStringLiteral("pnlCabecalho"), {0, 24, 1366, 150});
    auto label = [this](QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 110) {
        return vcl::Make<TLabel>(parent, QLatin1String(name), caption, {x, y, w, 16});
    };
    auto edit = [](QWidget* parent, const char* name, TDataSource* source, const char* field, int x, int y, int w) {
        return vcl::MakeBound<TDBEdit>(parent, QLatin1String(name), source, QLatin1String(field), {x, y, w, 22});
    };
    QWidget* h = pnlCabecalho->Widget();
    Label1 = label(h, "Label1", QStringLiteral("Nº Venda*"), 6, 4);
    DBEdit1 = edit(h, "DBEdit1", dsClientes, "NF", 6, 20, 90);
    Label22 = label(h, "Label22", QStringLiteral("Dt. Venda*"), 102, 4);
    edtDtVenda = edit(h, "edtDtVenda", dsClientes, "DT_VENDA", 102, 20, 150);
    Label4 = label(h, "Label4", QStringLiteral("Cliente*"), 258, 4);
    auto plainEdit = [](QWidget* parent, const char* name, int x, int y, int w) {
        auto* e = vcl::Make<TEdit>(parent, QLatin1String(name), {x, y, w, 22});
        e->SetCharCase(ecUpperCase);
        return e;
    };
    edtCliente = plainEdit(h, "suiDBLookupComboBox1", 258, 20, 200);
    lblFornecedor = label(h, "lblFornecedor", QStringLiteral("Fornecedor"), 470, 4);
    edtFornecedor = plainEdit(h, "FlatEdit12", 470, 20, 200);
    auto button = [](QWidget* parent, const char* name, const QString& caption, int x, int y, int w, int height = 22) {
        return vcl::Make<TButton>(parent, QLatin1String(name), caption, {x, y, w, height});
    };
    // A check box of an "S"/"N" column of the header.
    auto check = [this](QWidget* parent, const char* name, const QString& caption, const char* field, int x, int y,
                        int w) {
        auto* c = vcl::MakeBound<TDBCheckBox>(parent, QLatin1String(name), caption, dsClientes, QLatin1String(field),
                                              {x, y, w, 22});
        c->ValueChecked = QStringLiteral("S");
        c->ValueUnchecked = QStringLiteral("N");
        return c;
    };
    // Beside the customer, on its row (FormCanResize follows its width).
    btnAlterarCliente = button(h, "FlatButton4", QStringLiteral("Alterar"), 460, 20, 46);
    btnHist = button(h, "FlatButton2", QStringLiteral("Hist."), 508, 20, 46);
    suiButton13 = button(h, "suiButton13", QStringLiteral("Novo"), 556, 20, 46);
    btnAlterarFornecedor = new TButton(h);
    btnAlterarFornecedor->SetName(QStringLiteral("btnAlterarFornecedor"));
    btnAlterarFornecedor->SetCaption(QStringLiteral("Alterar"));
    btnNovoFornecedor = new TButton(h);
    btnNovoFornecedor->SetName(QStringLiteral("btnNovoFornecedor"));
    btnNovoFornecedor->SetCaption(QStringLiteral("Novo"));
    label(h, "lblCfop", QStringLiteral("CFOP*"), 6, 46);
    edtCfop = edit(h, "edtCfop", dsClientes, "COD_CFOP", 6, 62, 70);
    lblFuncionario = label(h, "lblFuncionario", QStringLiteral("Funcionário"), 82, 46);
    edtFuncionario = edit(h, "edtFuncionario", dsClientes, "COD_FUNCIONARIO", 82, 62, 80);
    btnNovoFuncionario = button(h, "btnNovoFuncionario", QStringLiteral("Novo"), 164, 62, 40);
    label(h, "lblDepartamento", QStringLiteral("Departamento*"), 210, 46, 84);
    edtDepartamento = edit(h, "edtDepartamento", dsClientes, "COD_DEPARTAMENTO", 210, 62, 60);
    label(h, "lblModelo", QStringLiteral("Modelo"), 312, 46);
    auto list = [this](QWidget* parent, const char* name, const char* field, const QStringList& items, int x, int y,
                       int w) {
        auto* c = new TDBComboBox(parent);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        for (const QString& item : items) c->Items().Add(item);
        c->SetDataSource(dsClientes);
        c->SetDataField(QLatin1String(field));
        c->SetBounds(x, y, w, 22);
        return c;
    };
    edtModelo = list(h, "edtModelo", "NOTA_MODELO", CadVendaFiscal::Modelos(), 312, 62, 160);
    label(h, "lblSerie", QStringLiteral("Série"), 478, 46);
    edtSerie = edit(h, "edtSerie", dsClientes, "NOTA_SERIE", 478, 62, 40);
    edtSerie->SetMaxLength(3);
    label(h, "lblFinalidade", QStringLiteral("Finalidade"), 524, 46);
    edtFinalidade = list(h, "edtFinalidade", "NOTA_SIT_DOCUMENTO", CadVendaFiscal::Finalidades(), 524, 62, 130);
    label(h, "lblFrete", QStringLiteral("Frete"), 660, 46);
    edtFrete = list(h, "edtFrete", "FRETE", CadVendaFiscal::ModalidadesFrete(), 660, 62, 200);
    btnLancarFrete = button(h, "btnLancarFrete", QStringLiteral("Lançar Frete"), 866, 62, 90);
    btnLancarFrete->SetEnabled(false);
    btnRemoverFrete = button(h, "btnRemoverFrete", QStringLiteral("Remover Frete"), 960, 62, 96);
    btnRemoverFrete->SetEnabled(false);
    lblChave = label(h, "lblChave", QStringLiteral("Chave de Acesso"), 6, 88);
    edtChave = edit(h, "edtChave", dsClientes, "NOTA_CHAVE_NFE", 6, 104, 360);
    Label47 = label(h, "Label47", QStringLiteral("Válido por"), 372, 88, 54);
    suiDBEdit15 = edit(h, "suiDBEdit15", dsClientes, "VENDA_VALIDADE_ORC_DIAS", 372, 104, 50);
    Label16 = label(h, "Label16", QStringLiteral("Validade"), 440, 88);
    suiDBEdit8 = edit(h, "suiDBEdit8", dsClientes, "VALIDADE_ORC", 440, 104, 90);
    label(h, "lblDesconto", QStringLiteral("Desconto"), 534, 88);
    edtDesconto = edit(h, "edtDesconto", dsClientes, "TOTAL_DESCONTO", 534, 104, 80);
    edtPcDesconto = edit(h, "edtPcDesconto", dsClientes, "PC_DESCONTO", 618, 104, 50);
    // Bound to the header: unticked, the purchase neither asks for its access key nor goes fiscal.
    chkGerarSped = check(h, "chkGerarSped", QStringLiteral("Gerar &SPED"), "NOTA_GERAR_SPED", 676, 104, 100);
    suiDBCheckBox1 = check(h, "suiDBCheckBox1", QStringLiteral(" Orçamento"), "BO_ORCAMENTO", 780, 104, 110);
    btnImportarXml = button(h, "btnImportarXml", QStringLiteral("Importar &XML"), 896, 104, 110, 24);
    memoEstadia = new TDBMemo(h);
    memoEstadia->SetName(QStringLiteral("memoEstadia"));
    memoEstadia->SetDataSource(dsClientes);
    memoEstadia->SetDataField(QStringLiteral("OBSERVACAO"));
    memoEstadia->SetVisible(false);

    suiPageControl1 = vcl::Make<TPageControl>(this, QStringLiteral("suiPageControl1"), {0, 176, 1366, 420});
    auto page = [](TPageControl* pages, const QString& caption) {
        auto* p = new TTabSheet(pages);
        p->SetCaption(caption);
        return p;
    };
    tsItens = page(suiPageControl1, QStringLiteral("Itens da Venda"));
    tsColunas = page(suiPageControl1, QStringLiteral("Colunas"));
    tsRemovidos = page(suiPageControl1, QStringLiteral("Itens Removidos"));
    tsCelular = page(suiPageControl1, QStringLiteral("Celular"));
    tsVeiculo = page(suiPageControl1, QStringLiteral("Veículo"));
    tsTransporte = page(suiPageControl1, QStringLiteral("Transporte"));
    tsReceber = page(suiPageControl1, QStringLiteral("Receber"));
    tsReferenciados = page(suiPageControl1, QStringLiteral("Documentos Referenciados"));
    tsFormaPagamento = page(suiPageControl1, QStringLiteral("Forma de Pagamento"));
    suiPageControl1->SetActivePageIndex(0);

    auto grid = [](QWidget* parent, const char* name, TDataSource* source, int x, int y, int w, int height) {
        auto* g = vcl::Make<TDBGrid>(parent, QLatin1String(name), {x, y, w, height});
        g->SetDataSource(source);
        return g;
    };
    gridItens = grid(tsItens->Widget(), "gridItens", dsVendaItem, 4, 4, 1352, 280);
    for (const CadVendaRules::TLineColumn& c : CadVendaRules::LineGridColumns())
        gridItens->AddColumn(c.Field, c.Title, c.Width);
    memoObservacao = vcl::MakeBound<TDBMemo>(tsItens->Widget(), QStringLiteral("memoObservacao"), dsClientes,
                                             QStringLiteral("OBSERVACAO"), {4, 290, 1352, 90});

    edtCelularModelo = edit(tsCelular->Widget(), "edtCelularModelo", dsClientes, "CELULAR_MODELO", 8, 24, 300);
    edtVeiculo = edit(tsVeiculo->Widget(), "edtVeiculo", dsClientes, "VEICULO", 8, 24, 300);

    suiPageControl2 =
        vcl::Make<TPageControl>(tsTransporte->Widget(), QStringLiteral("suiPageControl2"), {4, 4, 1000, 330});
    TTabSheet* sub0 = page(suiPageControl2, QStringLiteral("Dados de Transporte"));
    TTabSheet* sub1 = page(suiPageControl2, QStringLiteral("Dados CT-e"));
    TTabSheet* sub2 = page(suiPageControl2, QStringLiteral("MDF-e"));
    cbModalidadeFrete =
        list(sub0->Widget(), "cbModalidadeFrete", "FRETE", CadVendaFiscal::ModalidadesTransporte(), 8, 24, 460);
    edtCte = edit(sub1->Widget(), "edtCte", dsTransporte, "CTE_PROD_PREDOMINANTE", 8, 24, 300);
    CreateTransportControls(sub1, sub2);

    QWidget* r = tsReceber->Widget();
    lblFormaPgto = label(r, "lblFormaPgto", QStringLiteral("Forma de Pagamento"), 8, 6, 140);
    edtFormaPgto = edit(r, "edtFormaPgto", dsClientes, "FORMAPGTO_CODIGO", 8, 22, 80);
    cbFormaPagamento = vcl::Make<TComboBox>(r, QStringLiteral("cbFormaPagamento"), {96, 22, 200, 22});
    for (const char* f :
         {"À VISTA", "OUTRO", "NÃO GERAR COBRANÇA", "RETIRADA", "PERMUTA", "ÚLTIMO DIA ÚTIL", "CRÉDITO CLIENTE"})
        cbFormaPagamento->Items().Add(QString::fromUtf8(f));
    rbFixas = vcl::Make<TRadioButton>(r, QStringLiteral("rbFixas"), QStringLiteral("Fixas"), {304, 22, 70, 22});
    rbOutras = vcl::Make<TRadioButton>(r, QStringLiteral("rbOutras"), QStringLiteral("Outras"), {376, 22, 70, 22});
    const char* captions[] = {
        "Nº de Parcelas:", "Valor  Entrada:", "1ª à vista:", "Dias p/ Vencim.:", "1º Vencimento:"};
    for (int i = 0; i < 5; ++i)
        lblParcelas[i] = label(r, "lblParcelas", QString::fromUtf8(captions[i]), 8 + 130 * i, 50, 126);
    gridParcelas = grid(r, "gridParcelas", dsReceber, 8, 72, 600, 250);
    gridPagar = grid(r, "gridPagar", dsPagar, 612, 72, 400, 250);
    btnCalcularAntecipacao =
        button(r, "btnCalcularAntecipacao", QStringLiteral("Calcular Antecipação"), 460, 22, 150, 24);
    btnFunrural = button(r, "btnFunrural", QStringLiteral("Funrural"), 616, 22, 90, 24);
    btnFunrural->SetVisible(false);

    QWidget* ref = tsReferenciados->Widget();
    edtChaveReferenciada = vcl::Make<TEdit>(ref, QStringLiteral("edtChaveReferenciada"), {8, 24, 400, 22});
    btnAdicionarChave = button(ref, "btnAdicionarChave", QStringLiteral("Adicionar Chave"), 414, 22, 120, 26);
    label(ref, "lblFinalidadeRef", QStringLiteral("Finalidade NF-e"), 544, 8);
    cbFinalidadeRef = list(ref, "cbFinalidadeRef", "NOTA_SIT_DOCUMENTO", CadVendaFiscal::Finalidades(), 544, 24, 160);
    gridReferenciados = grid(ref, "gridReferenciados", dsDevolucao, 8, 54, 526, 260);
    gridReferenciados->SetReadOnly(true);
    gridReferenciados->AddColumn(QStringLiteral("CHAVE"), QStringLiteral("Chave"), 480);
    pmReferenciados = new TPopupMenu(this);
    mnuExcluirChave = pmReferenciados->Add(QStringLiteral("Excluir"));
    gridReferenciados->SetPopupMenu(pmReferenciados);
    cbPgtoNfe = vcl::Make<TComboBox>(tsFormaPagamento->Widget(), QStringLiteral("cbPgtoNfe"), {8, 24, 300, 22});

    pnlResumoFiscal = new TPanel(this);
    pnlResumoFiscal->SetName(QStringLiteral("pnlResumoFiscal"));
    pnlResumoFiscal->SetVisible(false);

    // Header events and layout: the first check box, the purchase block, the commission, notice
    // and totals panels, the instalment-change panel, the payables pickers and the line buttons.
    chkFaturaLocacao = check(h, "chkFaturaLocacao", QStringLiteral("Fatura de Locação"), "BO_LOCACAO", 1010, 104, 140);
    auto panel = [](QWidget* parent, const char* name, int x, int y, int w, int height) {
        return vcl::Make<TPanel>(parent, QLatin1String(name), {x, y, w, height});
    };
    pnlFiscalCompra = panel(h, "pnlFiscalCompra", 1010, 4, 340, 100);
    pnlFiscalCompra->SetVisible(false);
    pnlComissao = panel(this, "pnlComissao", 1100, 24, 260, 82);
    label(pnlComissao->Widget(), "lblIndicou", QStringLiteral("Indicou a venda:"), 4, 4);
    label(pnlComissao->Widget(), "lblEfetuou", QStringLiteral("Efetuou a venda"), 4, 40);
    pnlComissao->SetVisible(false);
    pnlAviso = panel(this, "pnlAviso", 0, 540, 600, 56);
    lblAviso = label(pnlAviso->Widget(), "lblAviso", QString(), 4, 4, 300);
    lblNfeCaption = label(pnlAviso->Widget(), "lblNfeCaption", QStringLiteral("Esta é a NF-e nº:"), 310, 4, 120);
    lblNfeNumero = label(pnlAviso->Widget(), "lblNfeNumero", QStringLiteral("000"), 430, 4, 160);
    pnlAviso->SetVisible(false);
    pnlTotais = panel(tsItens->Widget(), "pnlTotais", 944, 250, 412, 132);
    label(pnlTotais->Widget(), "lblTotalBruto", QStringLiteral("Vlr. Bruto"), 4, 4);
    edtTotalBruto = edit(pnlTotais->Widget(), "edtTotalBruto", dsClientes, "TOTAL_BRUTO", 4, 20, 110);
    label(pnlTotais->Widget(), "lblTotalLiquido", QStringLiteral("Vlr. Líquido"), 120, 4);
    edtTotalLiquido = edit(pnlTotais->Widget(), "edtTotalLiquido", dsClientes, "TOTAL_LIQUIDO", 120, 20, 110);
    lblRestante = label(pnlTotais->Widget(), "lblRestante", QStringLiteral("Vlr. Restante"), 236, 4);
    edtRestante = edit(pnlTotais->Widget(), "edtRestante", dsClientes, "NOTA_TOT_RESTANTE", 236, 20, 110);
    pnlResumoEstadia = panel(tsItens->Widget(), "pnlResumoEstadia", 1000, 250, 356, 95);
    pnlResumoEstadia->SetVisible(false);
    pnlParcelasAlterar = panel(r, "pnlParcelasAlterar", 1020, 72, 300, 160);
    pnlParcelasAlterar->SetVisible(false);
    lblValorVenda = label(pnlParcelasAlterar->Widget(), "lblValorVenda", QString(), 150, 4, 140);
    lblJurosParcelas = label(pnlParcelasAlterar->Widget(), "lblJurosParcelas", QString(), 150, 24, 140);
    lblValorLiquido = label(pnlParcelasAlterar->Widget(), "lblValorLiquido", QString(), 150, 44, 140);
    lblSomaParcelas = label(pnlParcelasAlterar->Widget(), "lblSomaParcelas", QString(), 150, 64, 140);
    label(pnlParcelasAlterar->Widget(), "lblValorVendaT", QStringLiteral("Valor da Venda"), 4, 4, 140);
    label(pnlParcelasAlterar->Widget(), "lblJurosParcelasT", QStringLiteral("Juros"), 4, 24, 140);
    label(pnlParcelasAlterar->Widget(), "lblValorLiquidoT", QStringLiteral("Valor Venda Líquida"), 4, 44, 140);
    label(pnlParcelasAlterar->Widget(), "lblSomaParcelasT", QStringLiteral("Soma das Parcelas"), 4, 64, 140);
    btnAlterarVencValores = button(pnlParcelasAlterar->Widget(), "btnAlterarVencValores",
                                   QStringLiteral("Alterar Venc/Valores"), 4, 90, 150, 24);
    btnAlterarVencValores->SetEnabled(false);
    btnGerarParcelas = button(r, "btnGerarParcelas", QStringLiteral("&Gerar Parcelas"), 712, 22, 110, 24);
    btnLancarColunas =
        button(tsColunas->Widget(), "btnLancarColunas", QStringLiteral("Lançar Colunas no pedido"), 8, 8, 180, 24);
    pnlPagarLateral = panel(r, "pnlPagarLateral", 1020, 240, 300, 140);
    pnlPagarLateral->SetVisible(false);
    const char* pickers[] = {"Funcionário", "Grupo*", "Veículo", "Departamento*"};
    TEdit** pickerEdits[] = {&FlatEdit20, &FlatEdit7, &FlatEdit22, &FlatEdit8};
    const char* pickerNames[] = {"FlatEdit20", "FlatEdit7", "FlatEdit22", "FlatEdit8"};
    for (int i = 0; i < 4; ++i) {
        lblPickers[i] = label(pnlPagarLateral->Widget(), "lblPicker", QString::fromUtf8(pickers[i]), 4, 4 + 32 * i, 90);
        *pickerEdits[i] =
            vcl::Make<TEdit>(pnlPagarLateral->Widget(), QLatin1String(pickerNames[i]), {96, 4 + 32 * i, 190, 22});
        (*pickerEdits[i])->SetCharCase(ecUpperCase);
    }
    lblPaga = label(r, "lblPaga", QStringLiteral("Paga"), 612, 326, 60);
    lblPaga->SetVisible(false);
    suiDBGrid3 = grid(this, "suiDBGrid3", dsListaClientes, 258, 68, 900, 200);
    suiDBGrid3->SetReadOnly(true);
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
    suiDBGrid3->SetVisible(false);
    chkSemIcmsSt = new TCheckBox(h);
    chkSemIcmsSt->SetName(QStringLiteral("chkSemIcmsSt"));
    chkSemIcmsSt->SetCaption(QStringLiteral("Sem ICMS ST"));
    chkSemIcmsSt->SetVisible(false);
    lblAvisoCliente = label(h, "lblAvisoCliente", QString(), 404, 46, 300);
    lblAvisoCliente->SetVisible(false);
    pnlInformacoes = panel(this, "pnlInformacoes", 0, 174, 900, 56);
    pnlInformacoes->SetVisible(false);
    pnlCredito = panel(pnlInformacoes->Widget(), "pnlCredito", 0, 0, 900, 56);
    label(pnlCredito->Widget(), "lblLimiteAtualT", QStringLiteral("Limite Atual:"), 4, 4);
    lblLimiteAtual = label(pnlCredito->Widget(), "lblLimiteAtual", QString(), 4, 24);
    label(pnlCredito->Widget(), "lblLimiteDisponivelT", QStringLiteral("Limite Disponível:"), 150, 4);
    lblLimiteDisponivel = label(pnlCredito->Widget(), "lblLimiteDisponivel", QString(), 150, 24);
    label(pnlCredito->Widget(), "lblDebitoAtualT", QStringLiteral("Débito Atual:"), 300, 4);
    lblDebitoAtual = label(pnlCredito->Widget(), "lblDebitoAtual", QString(), 300, 24);
    lblTotalKit = label(this, "lblTotalKit", QString(), 1200, 580, 150);
    pnlBotoesItens = panel(tsItens->Widget(), "pnlBotoesItens", 4, 384, 900, 30);
    auto lineButton = [this, &button](const char* name, const QString& caption, int x) {
        TButton* b = button(pnlBotoesItens->Widget(), name, caption, x, 2, 100, 26);
        b->SetEnabled(false);
        return b;
    };
    btnIncluirItem = lineButton("btnIncluirItem", QStringLiteral("Incluir"), 0);
    btnAlterarItem = lineButton("btnAlterarItem", QStringLiteral("Alterar"), 104);
    btnExcluirItem = lineButton("btnExcluirItem", QStringLiteral("Excluir"), 208);
    btnDevolvCodigo = lineButton("btnDevolvCodigo", QStringLiteral("Devolv.Codigo"), 312);
    btnDevolvSelecion = lineButton("btnDevolvSelecion", QStringLiteral("Devolv.Selecion."), 416);
    btnFaturar = lineButton("btnFaturar", QStringLiteral("Faturar"), 520);
    pnlOrdemLinhas = panel(pnlBotoesItens->Widget(), "pnlOrdemLinhas", 630, 0, 90, 30);
    FlatButton15 = button(pnlOrdemLinhas->Widget(), "FlatButton15", QStringLiteral("/\\"), 2, 2, 40, 26);
    FlatButton16 = button(pnlOrdemLinhas->Widget(), "FlatButton16", QStringLiteral("\\/"), 46, 2, 40, 26);

    StatusBar1 = vcl::Make<TStatusBar>(this, QStringLiteral("StatusBar1"), {0, 716, 1366, 22});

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

    auto timer = [this](const char* name, int ms) {
        auto* t = new TTimer(this);
        t->SetName(QLatin1String(name));
        t->SetInterval(ms);
        t->SetEnabled(false);
        return t;
    };
    TimerClose = timer("TimerClose", 1);
    timerhide = timer("timerhide", 1);
    TimerTAB = timer("TimerTAB", 200);
    timerOrcamento = timer("timerOrcamento", 100);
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
