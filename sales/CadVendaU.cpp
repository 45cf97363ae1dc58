// The document screen: its components and their wiring, the frame (show, keys, close, the layout by
// line of business, the labels), the command bar, the deliveries and the satellite panels.

#include "sales/CadVendaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadConfigU.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/PageSteps.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaChaveVista.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaConjuntos.h"
#include "sales/CadVendaEntregasDados.h"
#include "sales/CadVendaEntregasMenu.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaEstadoRules.h"
#include "sales/CadVendaFiscalDados.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaImpressaoMenu.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaNfseVista.h"
#include "sales/CadVendaReferenciadasVista.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTeclasRules.h"
#include "sales/CadVendaTela.h"
#include "sales/CadVendaWireRules.h"
#include "sales/ControlKeys.h"
#include "sales/ImportaItensU.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleCheckinStay.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SalesScreens.h"
#include "sales/cadCorrecaoPesagemU.h"
#include "sales/cadOdontoGramaU.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QObject>

#include <algorithm>
#include <memory>
#include <optional>


// Puts together the sale document screen and runs its frame: datasets first, then the controls of
// the form files bound to them, then the event handlers, and last the additions that wrap handlers
// already set. Tables of member pointers drive the making of datasets and the application of
// layout and captions, while the rule namespaces decide and the methods here carry out the
// decision. The datasets marked as views take their changes through the document's writers and
// drafts. FormShow ties the parts together: it runs the start steps, applies the layout, opens a
// requested document and then sets the captions. Flags such as Ocupado and the request fields of
// principalF are shared between showing, loading and closing.
TcadVendaF* cadVendaF = nullptr;

namespace {

namespace V = CadVendaConjuntos;
using V::TLinhas;

// The screen's tables, masters before their details.
struct TSaleTable {
    // A pointer to member, so that one loop can make the dataset and store it in the screen's own
    // field, and the destructor can find it again through the same row.
    TTable* TcadVendaF::*member;
    TDataSource* TcadVendaF::*source; // nullptr: shown by no control
    const char* sourceName;           // as the form files name it
    const char* name;
    const char* table;
    const char* index;
    // CreateDataSets reads this source while it walks the table, so the master's row has to be
    // handled before: a detail listed above its master would be given a source that does not exist
    // yet. Null means the table follows no master.
    TDataSource* TcadVendaF::*master;
    const char* masterFields;
    // The text is given apart from the switch below, so a filter can be stored without being
    // applied. The sale's own NOTA_FISCAL=-1 is applied from the start, which leaves the header on
    // no numbered document until another filter replaces it.
    const char* filter;
    bool filtered;
    // How the table's rows are held. It is handed on to V::NovaTabela together with `cached`, and
    // SetViewOnly in CreateDataSets has to agree with it for the tables that only show the
    // document.
    TLinhas rows;
    bool cached; // keeps its changes until the document is saved
};

// The instalments and payables are written by the save through finance/MoneyRows, never by the data
// layer (SaleDocumentMoney). The garments and the complements hold the whole document; a filter
// shows those of the current line (SeguePecas). The payables' filter is kept as text, not active.
const TSaleTable kSaleTables[] = {
    {&TcadVendaF::tbClientes, &TcadVendaF::dsClientes, "dsClientes", "tbClientes", "VENDA", "NOTA_FISCAL", nullptr,
     nullptr, "NOTA_FISCAL=-1", true, TLinhas::VistaGravada, false},
    {&TcadVendaF::tbVendaItem, &TcadVendaF::dsVendaItem, "dsVendaItem", "tbVendaItem", "VENDAITEM",
     "NOTA_FISCAL;COD_VENDAITEM", &TcadVendaF::dsClientes, "NOTA_FISCAL", "QTDECANCELADA IS NULL", true,
     TLinhas::VistaGravada, true},
    {&TcadVendaF::tbVendaitemCompl, &TcadVendaF::dsVendaitemCompl, "dsVendaitemCompl", "tbVendaitemCompl",
     "CAD_VENDAITEMCOMPL", "NOTA_FISCAL;COD_VENDAITEM", &TcadVendaF::dsClientes, "NOTA_FISCAL", "COD_VENDAITEM=-1",
     true, TLinhas::Proprias, true},
    {&TcadVendaF::tbParcelas, &TcadVendaF::dsReceber, "dsReceber", "tbParcelas", "RECEBER", "NOTA_FISCAL;REC_CODIGO",
     &TcadVendaF::dsClientes, "NOTA_FISCAL",
     "(STATUS IS NULL OR STATUS<>'PARCIAL' or STATUS='') and (STATUS<>'OCULTA')", true, TLinhas::Vista, true},
    {&TcadVendaF::tbPagar, &TcadVendaF::dsPagar, "dsPagar", "tbPagar", "PARCELAS_PAGAR", "NOTA_FISCAL;DT_VENCIMENTO",
     &TcadVendaF::dsClientes, "NOTA_FISCAL", "NOTA_FISCAL>0", false, TLinhas::Vista, true},
    {&TcadVendaF::tbFrete, &TcadVendaF::dsFrete, "dsFrete", "tbFrete", "CAD_FRETE", "NOTA_FISCAL",
     &TcadVendaF::dsClientes, "NOTA_FISCAL", nullptr, false, TLinhas::Proprias, true},
    {&TcadVendaF::tbPgtoNfe, &TcadVendaF::dsPgtoNfe, "dsPgtoNfe", "tbPgtoNfe", "CAD_FORMAPGTONFE", "NOTA_FISCAL",
     &TcadVendaF::dsClientes, "NOTA_FISCAL", nullptr, false, TLinhas::Proprias, true},
    {&TcadVendaF::tbRemovidoCondicional, &TcadVendaF::dsItensRemovidos, "dsItensRemovidos", "tbRemovidoCondicional",
     "VENDAITEM", "NOTA_FISCAL;COD_VENDAITEM", &TcadVendaF::dsClientes, "NOTA_FISCAL", "VENDAITEM_FORACONDICIONAL=1",
     true, TLinhas::VistaGravada, true},
    {&TcadVendaF::tbPecas, &TcadVendaF::dsPecas, "dsPecas", "tbPecas", "CAD_ROUPAS",
     "NOTA_FISCAL;COD_VENDAITEM;ROUPAS_CODIGO", &TcadVendaF::dsClientes, "NOTA_FISCAL", nullptr, false,
     TLinhas::Proprias, true},
    {&TcadVendaF::tbOdontoGrama, &TcadVendaF::dsOdontoGrama, "dsOdontoGrama", "tbOdontoGrama", "CAD_ODONTOGRAMA",
     "NOTA_FISCAL", &TcadVendaF::dsClientes, "NOTA_FISCAL", nullptr, false, TLinhas::Proprias, true},
    {&TcadVendaF::tbColunas, &TcadVendaF::dsColunas, "dsColunas", "tbColunas", "CAD_COLUNAS",
     "NOTA_FISCAL;COLUNAS_DESCRICAO", &TcadVendaF::dsClientes, "NOTA_FISCAL", nullptr, false, TLinhas::Proprias, true},
    {&TcadVendaF::tbFormapgto, &TcadVendaF::dsFormapgto, "dsFormapgto", "tbFormapgto", "CAD_FORMAPGTOITEM",
     "FORMAPGTO_CODIGO", &TcadVendaF::dsClientes, "FORMAPGTO_CODIGO", nullptr, false, TLinhas::Proprias, false},
    {&TcadVendaF::tbFuncionarios, &TcadVendaF::dsFuncionarios, "dsFuncionarios", "tbFuncionarios", "FUNCIONARIO",
     "NM_FUNCIONARIO", nullptr, nullptr, "FUNC_STATUS = 'ATIVO'", true, TLinhas::Proprias, false},
    {&TcadVendaF::tbDepartamentos, &TcadVendaF::dsDepartamentos, "dsDepartamentos", "tbDepartamentos", "DEPARTAMENTOS",
     "COD_DEPARTAMENTO;DEPARTAMENTO", nullptr, nullptr, nullptr, false, TLinhas::Proprias, false},
    {&TcadVendaF::tbFinancimentos, &TcadVendaF::dsFinancimentos, "dsFinancimentos", "tbFinancimentos", "CAD_FINAN",
     nullptr, nullptr, nullptr, nullptr, false, TLinhas::Proprias, false},
};

// The calculated columns: the line's product code, its NCM check, its fuel-book mark, its minimum
// price and stocks; the removed line's barcode.
const struct {
    TTable* TcadVendaF::*member;
    const char* name;
    TFieldType type;
    // The length of the text columns; the float columns have none and give 0. A text column added
    // here needs a length of its own.
    int size;
} kCalcFields[] = {
    {&TcadVendaF::tbVendaItem, "CODIGOPRODUTO", ftString, 60},
    {&TcadVendaF::tbVendaItem, "NCMINVALIDO", ftString, 60},
    {&TcadVendaF::tbVendaItem, "GERA_LMC", ftString, 60},
    {&TcadVendaF::tbVendaItem, "VL_VENDA_MINIMO", ftFloat, 0},
    {&TcadVendaF::tbVendaItem, "QT_ESTOQUE_PRODUTO", ftFloat, 0},
    {&TcadVendaF::tbVendaItem, "QT_FISCAL_PRODUTO", ftFloat, 0},
    {&TcadVendaF::tbRemovidoCondicional, "COD_BARRAS_PRODUTO", ftString, 32},
};

// The screen's queries; those of the document (by :pNotafiscal) are live and keep their changes
// until the save. The customer list's text comes from the customer picking, the number check's
// from the check.
struct TSaleQuery {
    TQuery* TcadVendaF::*member;
    // Null for a query that feeds no control. CreateDataSets and the destructor both test for it
    // before they touch the source.
    TDataSource* TcadVendaF::*source;
    const char* sourceName;
    const char* name;
    // Empty where the text is set later. A query with an empty text must be given one before it is
    // opened.
    const char* sql;
    bool ofDocument;
};

// The vehicle search uses :pVeiculo twice, so one value is compared with the vehicle and with the
// plate. DISTINCT folds repeated sales of one customer: three sales with the same vehicle, plate,
// year and colour give one row, while a different colour gives a second.
const TSaleQuery kSaleQueries[] = {
    {&TcadVendaF::tbDevolucao, &TcadVendaF::dsDevolucao, "dsDevolucao", "tbDevolucao",
     "SELECT * FROM CAD_NFREF WHERE NOTA_FISCAL = :pNotafiscal", true},
    {&TcadVendaF::tbTransporte, &TcadVendaF::dsTransporte, "dsTransporte", "tbTransporte",
     "SELECT * FROM CAD_CTE WHERE NOTA_FISCAL = :pNotafiscal", true},
    {&TcadVendaF::tbMDFe, &TcadVendaF::dsMDFe, "dsMDFe", "tbMDFe",
     "SELECT * FROM CAD_MDFE WHERE NOTA_FISCAL = :pNotafiscal", true},
    {&TcadVendaF::qryTransportadoras, &TcadVendaF::dsTransportadoras, "dsTransportadoras", "qryTransportadoras",
     "SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES WHERE CLI_TRANSP_SN = 'S' ORDER BY NOME_RAZAO", false},
    {&TcadVendaF::qryListaClientes, &TcadVendaF::dsListaClientes, "dsListaClientes", "qryListaClientes", "", false},
    {&TcadVendaF::qryUsuarios, nullptr, nullptr, "qryUsuarios", "select * from usuarios", false},
    {&TcadVendaF::qryVeiculos, &TcadVendaF::dsVeiculos, "dsVeiculos", "qryVeiculos",
     "select distinct venda.VEICULO,venda.PLACA,venda.ANO,venda.COR from venda where venda.cod_cliente=:pCliente and "
     "( (venda.veiculo like :pVeiculo) or (venda.placa like :pVeiculo) )",
     false},
    {&TcadVendaF::qryNF, nullptr, nullptr, "qryNF", "", false},
};

} // namespace

// Without a database of its own the screen takes the data module's, so dadosF must exist whenever
// `db` is null. The calls below are ordered by need: a handler can be assigned only to a control
// that has been made, and a wrapper can keep only a handler that has been set.
TcadVendaF::TcadVendaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadVendaF"));
    SetCaption(QStringLiteral("Venda"));
    SetPosition(poScreenCenter);
    SetClientSize(1366, 740);
    // The form gets the keys before the focused control. FormKeyDown and FormKeyPress depend on it
    // for the shortcuts, which would otherwise work only when the focus happened to be on the form
    // itself.
    SetKeyPreview(true);
    // Has to come before the form files are loaded, because those refer to the data sources by the
    // names given here.
    CreateDataSets();
    CreateControls();
    CreateCommandBar();
    CreateCommandControls();
    CreateParcelasControls();
    CreatePrintControls();
    CreateNfseControls();
    CreateTransportControls();
    CreatePaymentFormControls();
    // Runs once the controls of the form files are bound; before that, the members it assigns
    // handlers to point at nothing.
    Wire();
    WireCommands();
    WireParcelas();
    // After Wire, because it takes the OnPopup handler that Wire set and calls it from its own.
    // Run earlier, it would keep an empty handler and Wire would then overwrite the wrapper.
    CreateSatelites();
    // After WireCommands for the same reason: it keeps the item grid's OnKeyDown set there and
    // adds Ctrl+R in front of it.
    CreateEntregasControls();
    DoCreate();
}

TcadVendaF::~TcadVendaF()
{
    // Cleared only when it points at this screen. If another instance has taken the global, it
    // must keep its pointer.
    if (cadVendaF == this) cadVendaF = nullptr;
    // btnNotasLancarClick leaves this screen there as the caller of the purchase check. Left in
    // place, it would point at a destroyed form.
    if (SalesScreens::PurchaseCheckCaller() == this) SalesScreens::PurchaseCheckCaller() = nullptr;
    // Details first, then their masters; the sources once no dataset is left.
    std::vector<TDataSet*> sets;
    // Walked backwards, since the tables are listed with masters first. The queries go before the
    // tables, and tbClientes, the first row of kSaleTables, is thus the last dataset of the list.
    for (auto q = std::rbegin(kSaleQueries); q != std::rend(kSaleQueries); ++q) sets.push_back(this->*q->member);
    for (auto t = std::rbegin(kSaleTables); t != std::rend(kSaleTables); ++t) sets.push_back(this->*t->member);
    std::vector<TDataSource*> sources;
    // Gathered in a list of their own and handed over with the datasets. The queries without a
    // source, qryUsuarios and qryNF, are skipped here.
    for (const TSaleQuery& q : kSaleQueries)
        if (q.source) sources.push_back(this->*q.source);
    for (const TSaleTable& t : kSaleTables)
        if (t.source) sources.push_back(this->*t.source);
    V::Destroi(sets, sources);
}

// Makes the datasets and sources from the two tables, then ties them to the document's drafts and
// marks the ones that may only show them. The order inside matters: the calls after the loops take
// references to datasets that the loops have just made.
void TcadVendaF::CreateDataSets()
{
    // A shown dataset's source, named for the form files.
    auto source = [this](TDataSource* TcadVendaF::*member, const char* name, TDataSet* set) {
        // Stored in the member before it is named, because a later row of the table may name this
        // very source as its master.
        this->*member = new TDataSource(set);
        vcl::NameComponent(this, QLatin1String(name), this->*member);
    };
    for (const TSaleTable& t : kSaleTables) {
        // Passes on what describes the table alone. The members and the source's name stay behind:
        // they concern the screen, and the loop uses them itself.
        const V::TTabela spec{t.name, t.table, t.index, t.masterFields, t.filter, t.filtered, t.rows, t.cached};
        this->*t.member = V::NovaTabela(*db_, spec, t.master ? this->*t.master : nullptr);
        if (t.source) source(t.source, t.sourceName, this->*t.member);
    }
    // The columns are only declared here. Their values come from the OnCalcFields handlers:
    // tbVendaItemCalcFields for the line, and the barcode lookup set in CreateEntregasControls for
    // the removed line.
    for (const auto& calc : kCalcFields)
        (this->*calc.member)->AddCalcField(QLatin1String(calc.name), calc.type, calc.size);
    for (const TSaleQuery& q : kSaleQueries) {
        this->*q.member = V::NovaConsulta(*db_, {q.name, q.sql, q.ofDocument});
        if (q.source) source(q.source, q.sourceName, this->*q.member);
    }
    // The lines the save writes are the document's, following what these datasets show.
    CadVendaColeta::SegueLinhas(*tbVendaItem, Linhas);
    // The removed lines are followed in a set of their own, LinhasRemovidas, though both datasets
    // read VENDAITEM: one shows the lines not cancelled, the other those marked as removed.
    CadVendaColeta::SegueLinhas(*tbRemovidoCondicional, LinhasRemovidas);
    // A new line of either goes through the document's add-line, with this screen's document.
    Linhas.AddsBy([this] { return AcrescimoDaLinha(); });
    LinhasRemovidas.AddsBy([this] { return AcrescimoDaLinha(); });
    // The details listed here follow the header's document and its drafts. A new detail table of
    // the document has to be added to this list as well as to kSaleTables, or it would not be tied
    // to the drafts.
    CadVendaColeta::SegueDocumento(*tbClientes,
                                   {tbVendaitemCompl, tbFrete, tbOdontoGrama, tbPgtoNfe, tbPecas, tbDevolucao,
                                    tbTransporte, tbMDFe, tbColunas, tbParcelas, tbPagar},
                                   Rascunhos);
    // Made here and not with the handlers, because Wire registers its AoAlterar callback on this
    // object and needs it to exist.
    DocumentoDoCabecalho = std::make_unique<CadVendaCabecalhoEscrita::TDocumentoDoCabecalho>(
        *tbClientes, Rascunhos.Cabecalho, *dsClientes);
    // Both only show what their drafts hold: a change of them goes through the document's writers.
    for (TTable* lines : {tbVendaItem, tbRemovidoCondicional}) lines->SetViewOnly(true);
    // The header too: its edit is the document's, through CadVendaCabecalhoEscrita.
    tbClientes->SetViewOnly(true);
    // The details that only show what the document holds: written through CadVendaDetalhes.
    for (TDataSet* rows : std::initializer_list<TDataSet*>{tbOdontoGrama, tbFrete, tbColunas, tbDevolucao, tbPgtoNfe,
                                                           tbPecas, tbMDFe, tbVendaitemCompl, tbTransporte})
        rows->SetViewOnly(true);
    // Rebuilt by the customer picking; until then the document's customer by its code.
    qryListaClientes->SQL.SetText(CadVendaRules::CustomerListSql(CadVendaRules::TCustomerListMode::ByCode, false));
    // Set after the text, since the parameter belongs to the SQL just assigned. With -1 the list
    // looks for no real customer code until one is picked.
    qryListaClientes->ParamByName(QStringLiteral("pCliente")).SetAsInteger(-1);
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
    VCL_MENU(TcadVendaF, PopupMenu1),
    VCL_MENU(TcadVendaF, mnuIncluirItem),
    VCL_MENU_AS(TcadVendaF, mnuLinhas[0], "mnuIncluirItem"),
    VCL_MENU(TcadVendaF, mnuAlterarQuantidade),
    VCL_MENU_AS(TcadVendaF, mnuLinhas[1], "mnuAlterarItem"),
    VCL_MENU_AS(TcadVendaF, mnuLinhas[2], "mnuExcluirItem"),
    VCL_MENU_AS(TcadVendaF, mnuLinhas[3], "mnuCancelarItem"),
    VCL_MENU_AS(TcadVendaF, mnuColunas[0], "mnuIncluirColunas"),
    VCL_MENU_AS(TcadVendaF, mnuColunas[1], "mnuAlterarColunas"),
    VCL_MENU_AS(TcadVendaF, mnuColunas[2], "mnuExcluirColunas"),
    VCL_MENU(TcadVendaF, mnuRemoverSelecionado),
    VCL_MENU(TcadVendaF, mnuIncluirItemOdonto),
    VCL_MENU(TcadVendaF, mnuRemoverCodigo),
    VCL_MENU(TcadVendaF, mnuControleEntrega),
    VCL_MENU_AS(TcadVendaF, mnuEntregas[0], "mnuEntregarSelecionados"),
    VCL_MENU_AS(TcadVendaF, mnuEntregas[1], "mnuDesfazerEntrega"),
    VCL_MENU_AS(TcadVendaF, mnuEntregas[2], "mnuVisualizarEntregas"),
    VCL_MENU_AS(TcadVendaF, mnuEntregas[3], "mnuImprimirEntregasItem"),
    VCL_MENU_AS(TcadVendaF, mnuEntregas[4], "mnuImprimirEntregasVenda"),
    VCL_MENU_AS(TcadVendaF, mnuEntregas[5], "mnuImprimirUltimaEntrega"),
    VCL_MENU(TcadVendaF, pmReferenciados),
    VCL_MENU(TcadVendaF, mnuExcluirChave),
    VCL_MENU(TcadVendaF, suiPopupMenu3),
    VCL_MENU(TcadVendaF, ImprimirVendaem1via1),
    VCL_MENU(TcadVendaF, relven),
    VCL_MENU(TcadVendaF, ImprimirVendaemduasVias2SemValor1),
    VCL_MENU(TcadVendaF, MenuItem1),
    VCL_MENU(TcadVendaF, ImprimirPromissria1),
    VCL_MENU(TcadVendaF, ImprimirNotaAvulsta1),
    VCL_MENU(TcadVendaF, suiPopupMenu6),
    VCL_MENU(TcadVendaF, MenuItem3),
    VCL_MENU(TcadVendaF, MenuItem4),
    VCL_MENU(TcadVendaF, suiPopupMenu4),
    VCL_MENU(TcadVendaF, GerarNFSe1),
    VCL_MENU(TcadVendaF, CancelarNFSe1),
    VCL_MENU(TcadVendaF, ImprimirNFSe1),
};

// The controls of one name in a parent, in the file's order (the members that are arrays).
template <class T, size_t N> void BindCadVendaArray(T* (&members)[N], QWidget* parent, const char* name)
{
    // Direct children only, so a control of the same name nested deeper in the page is not
    // counted. The controls come in the order in which the parent holds them, and that order
    // decides the index of each in the array.
    const QList<T*> found = parent->findChildren<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    // The count must match exactly. With an array of 4, a fifth control would be copied past its
    // end, and with 3 found the last pointer would stay unset and fail much later. The texts fill
    // the markers by number, so %1 is the name though %2 comes first in the sentence.
    if (found.size() != qsizetype(N))
        throw vcl::EFormFileError(QStringLiteral("o formulário tem %2 controles %1, o membro espera %3")
                                      .arg(QLatin1String(name))
                                      .arg(found.size())
                                      .arg(N));
    std::copy(found.begin(), found.end(), members);
}

} // namespace

// Loads the main form file and binds its members, then fills what the file leaves open: the page
// pointers, the label arrays, the lists and the grid columns. The two views made at the end are
// given controls bound above.
void TcadVendaF::CreateControls()
{
    MainMenu1 = new TMainMenu(this);
    Configuraes1 = MainMenu1->Add(QStringLiteral("&Configurações"));

    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/sales/CadVendaU.dfm"));
    // Needs the file loaded just before. Up to this point the members named in kCadVendaControls
    // refer to no control.
    vcl::BindFields<TcadVendaF>(*this, kCadVendaControls);
    // The order here is the order of the pages in the form file: the loop gives page 0 to tsItens,
    // page 1 to tsColunas and so on to page 8. A page moved in the file must be moved here too.
    // Other methods count on tsItens being page 0.
    TTabSheet** pages[] = {&tsItens,      &tsColunas, &tsRemovidos,     &tsCelular,       &tsVeiculo,
                           &tsTransporte, &tsReceber, &tsReferenciados, &tsFormaPagamento};
    for (int i = 0; i < 9; ++i) *pages[i] = suiPageControl1->Pages(i);
    suiPageControl1->SetActivePageIndex(0);
    // Uses tsReceber as the parent, so it has to follow the loop that sets the page pointers.
    BindCadVendaArray(lblParcelas, tsReceber, "lblParcelas");
    BindCadVendaArray(lblPickers, pnlPagarLateral, "lblPicker");

    // The lists of the fiscal tables and the line grid's columns.
    edtModelo->Items().Assign(CadVendaFiscal::Modelos());
    edtFinalidade->Items().Assign(CadVendaFiscal::Finalidades());
    edtFrete->Items().Assign(CadVendaFiscal::ModalidadesFrete());
    cbModalidadeFrete->Items().Assign(CadVendaFiscal::ModalidadesTransporte());
    cbFinalidadeRef->Items().Assign(CadVendaFiscal::Finalidades());
    // The columns are added in the order of LineGridColumns. LayoutRamoAtividade walks the same
    // list and falls back on the position when it cannot find a column by its field, so both must
    // keep using this one order.
    for (const CadVendaRules::TLineColumn& c : CadVendaRules::LineGridColumns())
        gridItens->AddColumn(c.Field, c.Title, c.Width);
    CreateTransportView();
    // The view is given functions for the edit state and the document number, not their values:
    // both change while the view lives, and it has to read them at the moment of use.
    Referenciadas = new TCadVendaReferenciadasVista(
        this, {edtChaveReferenciada, btnAdicionarChave, gridReferenciados, pmReferenciados, mnuExcluirChave},
        *tbDevolucao, Rascunhos, [this] { return HeaderEditing(); },
        [this] { return tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(); });

    // Made in code, not bound from the form file. LayoutRamoAtividade shows it together with the
    // columns tab, through kLayoutMenus.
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

// The bar has a form file of its own, loaded after the main one into the same form. Its buttons
// must be bound before Wire assigns their clicks and before FormCanResize places them in two rows.
void TcadVendaF::CreateCommandBar()
{
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/sales/CadVendaUBotoes.dfm"));
    vcl::BindFields<TcadVendaF>(*this, kCommandBarFields);
}

// Connects the events of the form, the datasets and the controls to the screen's methods. Nothing
// here opens a dataset, so the handlers are in place before the first document is loaded and hear
// its opening too.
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
    // The header table is a view, so the start of an edit is told by the document's header object
    // and not by an event of the dataset. The handler still receives tbClientes, as it would from
    // the dataset.
    DocumentoDoCabecalho->AoAlterar([this] { tbClientesAfterEdit(tbClientes); });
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
    tbLinhaForm->Name = QStringLiteral("tbLinhaForm");
    // The item form's line goes through the same rule handlers as the list's line, so a line typed
    // in the form and one typed in the list are treated alike. Those handlers must work on the
    // dataset they are passed, not on tbVendaItem by name.
    tbLinhaForm->BeforeInsert = [this](TDataSet* d) { tbVendaItemBeforeInsert(d); };
    tbLinhaForm->OnNewRecord = [this](TDataSet* d) { tbVendaItemNewRecord(d); };
    tbLinhaForm->AfterInsert = [this](TDataSet* d) { tbVendaItemAfterInsert(d); };
    tbLinhaForm->BeforeEdit = [this](TDataSet* d) { tbVendaItemBeforeEdit(d); };
    tbLinhaForm->BeforePost = [this](TDataSet* d) {
        // Noted before the post, because afterwards the dataset is no longer in dsInsert and a new
        // line could not be told from a changed one. AfterPost reads the flag to choose how the
        // line is handed over.
        linhaFormNova_ = d->State() == dsInsert;
        tbVendaItemBeforePost(d);
    };
    tbLinhaForm->AfterPost = [this](TDataSet* d) {
        // The rules that follow a post run first, so the line handed over next already holds what
        // they wrote. The complement goes last, once the line it belongs to has been delivered.
        tbVendaItemAfterPost(d);
        if (linhaFormNova_) EntregaLinhaNova(d);
        else EntregaLinhaDoForm(d);
        EntregaComplementoDoForm(*d);
    };
    tbLinhaForm->BeforeCancel = [this](TDataSet* d) { tbVendaItemBeforeCancel(d); };
    tbLinhaForm->OnCalcFields = [this](TDataSet* d) { tbVendaItemCalcFields(d); };
    // Muted with the list's own (ItemChangeOff) while a line's rules write it.
    dsLinhaForm->OnDataChange = [this](TDataSource* s, TField* f) {
        if (dsVendaItem->OnDataChange) LinhaMuda(tbLinhaForm.get(), s, f);
    };
    // A change of state in the line's complement runs the same handler as one in the line, so what
    // depends on the line being edited follows either of them.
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
    CriaVistas();
    PopupMenu1->OnPopup = [this](TObject* s) { suiPopupMenu1Popup(s); };
    gridItens->OnDblClick = [this](TObject* s) { AlterarItem1Click(s); };
    // Fiscal data.
    edtCfop->OnEnter = [this](TObject* s) { edtCfopEnter(s); };
    edtCfop->OnExit = [this](TObject* s) { edtCfopExit(s); };
    edtCfop->OnDblClick = [this](TObject*) { PesquisaCfop(); };
    // The space bar is a command in this field and opens the CFOP search, as the double click
    // does; a CFOP has no blanks that would need typing.
    edtCfop->OnKeyPress = [this](TObject*, QChar& k) {
        if (ControlKeys::TakeChar(k, QLatin1Char(' '))) PesquisaCfop();
    };
    // The access key's view knows the sale only through these functions. They read the datasets
    // when called, so the view keeps no copy that could go stale when another document is shown.
    TChaveVenda key;
    key.EmEdicao = [this] { return HeaderEditing(); };
    key.Nova = [this] { return CadVendaCabecalhoEscrita::Novo(*tbClientes); };
    key.Nota = [this] { return tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(); };
    key.Atual = [this] { return CampoTexto(tbClientes, "NOTA_CHAVE_NFE"); };
    key.Grava = [this](const QString& k) {
        // The key is wrapped in a header change that carries this one column, and goes through the
        // header's writer because tbClientes itself is only a view.
        CadVendaCabecalhoEscrita::Grava(*tbClientes, SaleDocumentHeader::AccessKey(k));
    };
    key.Proposta = [this] { return CadVendaFiscalDados::ChaveInicial(tbClientes, qryListaClientes, edtSerie->Text()); };
    key.Aplica = [this](const QString& k) { CadVendaFiscalDados::AplicaChave(*tbClientes, *qryListaClientes, k); };
    // Takes the number, date, model and key controls bound earlier. The functions are moved in, so
    // `key` must not be used after this line.
    Chave = new TCadVendaChaveVista(this, *db_, {lblChave, edtChave, edtModelo, DBEdit1, edtDtVenda}, std::move(key));
    // The model and purpose lists: Delete empties the column, Enter and Esc move on.
    using TListColumn = SaleDocumentHeader::TSet<QString> SaleDocumentHeader::THeaderChange::*;
    // One handler for several lists. `column` points at the member of the header change that the
    // list edits, and `next` and `back` are where Enter and Esc lead. They are captured by value,
    // since this lambda's arguments are gone when a key is pressed.
    auto listKeys = [this](TDBComboBox* c, TListColumn column, TControl* next, TControl* back) {
        c->OnKeyDown = [this, c, column, next, back](TObject*, Word& k, TShiftState) {
            switch (ControlKeys::ListKey(k, HeaderEditing())) {
            case ControlKeys::TListKey::Clear: {
                // The change starts with no column set. Emplacing one marks that column alone as
                // written, with an empty value; the other columns are not part of the change and
                // keep what they hold.
                SaleDocumentHeader::THeaderChange emptied;
                (emptied.*column).emplace();
                CadVendaCabecalhoEscrita::Grava(*tbClientes, emptied);
                // The emptied column and the list are handled apart: the writer clears the value
                // in the document, and this takes the old choice off the control.
                c->SetItemIndex(-1);
                break;
            }
            case ControlKeys::TListKey::Next: CadVendaTela::Foco(next); break;
            case ControlKeys::TListKey::Back: CadVendaTela::Foco(back); break;
            case ControlKeys::TListKey::None: break;
            }
        };
    };
    // From the model, Enter goes on to the series and Esc goes back to the SPED box.
    listKeys(edtModelo, &SaleDocumentHeader::THeaderChange::NotaModelo, edtSerie, chkGerarSped);
    // Both lists show the same column, one in the header and one on the tab of referenced
    // documents, so they share the column and the neighbours. Enter in either leads to edtFrete,
    // Esc to edtSerie.
    for (TDBComboBox* c : {edtFinalidade, cbFinalidadeRef})
        listKeys(c, &SaleDocumentHeader::THeaderChange::NotaSitDocumento, edtFrete, edtSerie);
    // Leaving the box sends the user to the customer only while that is still empty and can take
    // the focus. With a customer already chosen, the focus goes wherever the user was heading.
    chkGerarSped->OnExit = [this](TObject*) {
        if (edtCliente->Enabled() && edtCliente->Text().isEmpty() && edtCliente->CanFocus()) edtCliente->SetFocus();
    };
    btnNfe->OnClick = [this](TObject* s) { btnNfeClick(s); };
    btnNfce->OnClick = [this](TObject* s) { btnNfceClick(s); };
    // The grid texts of a line: a container number, an order number with its letter.
    tbVendaItem->AfterOpen = [this](TDataSet* d) { V::TextosDaLinha(*d, [this] { return RamoAtividade(); }); };
    // The four pickers keep a code beside the text they show. Choosing is handled by PickerChange;
    // the exit below deals with a text that was wiped out.
    for (TEdit* picker : {FlatEdit20, FlatEdit7, FlatEdit22, FlatEdit8}) {
        picker->OnChange = [this, picker](TObject*) { PickerChange(picker); };
        // The whole text is selected on a click, so the next key replaces the old search instead
        // of adding to it.
        picker->OnClick = [picker](TObject*) { picker->SelectAll(); };
        picker->OnExit = [this, picker](TObject*) {
            // A box with text keeps its code. An emptied one falls back to -1, no choice, or the
            // former code would go on counting behind an empty box. The last branch serves
            // FlatEdit8 without naming it, so a fifth picker would need a test of its own.
            if (!picker->Text().isEmpty()) return;
            if (picker == FlatEdit20) FuncionarioEscolhido = -1;
            else if (picker == FlatEdit7) GrupoEscolhido = -1;
            else if (picker == FlatEdit22) VeiculoEscolhido = -1;
            else DepartamentoEscolhido = -1;
        };
    }
    // The screen's own drawing step comes before the default one, so what it sets is in place when
    // the cell's text is drawn.
    gridPagar->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        suiDBGrid1DrawColumnCell();
        gridPagar->DefaultDrawColumnCell(r, c, col, st);
    };
    btnLocalizarKit->OnClick = [this](TObject* s) { FlatButton17Click(s); };
    dsClientes->OnDataChange = [this](TDataSource* s, TField* f) { dsClientesDataChange(s, f); };
    // Attached before any document is opened, and run at every opening of the header, since the
    // fields of a dataset can be made anew when it opens.
    tbClientes->AfterOpen = CadVendaWire::PreparaColunasDocumento;
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    btnPesquisar->OnClick = [this](TObject* s) { btnPesquisarClick(s); };
    btnCte->OnClick = [this](TObject* s) { btnCteClick(s); };
    btnMdfe->OnClick = [this](TObject* s) { btnMdfeClick(s); };
    btnDuplicar->OnClick = [this](TObject* s) { btnDuplicarClick(s); };
    btnUnificar->OnClick = [this](TObject* s) { suiButton41Click(s); };
}

// The document screen's controls of the totals panel, the validity calendar, the commission and
// department lookups' buttons, the tabs of the vehicle, the phone, the columns and the removed
// lines, and their wiring to the handlers of the commands, the header edits, the discounts and the
// apportionment.


namespace {

// The members bound to the controls of the totals panel, the calendar, the header's buttons, the
// commission panel and the tabs of the vehicle, the phone, the columns and the removed lines.
const vcl::TFieldEntry<TcadVendaF> kControlesControls[] = {
    VCL_FIELD(TcadVendaF, edtDescontoProdutos),
    VCL_FIELD(TcadVendaF, edtDescontoServico),
    VCL_FIELD(TcadVendaF, edtPcDescontoServico),
    VCL_FIELD(TcadVendaF, edtVlIpi),
    VCL_FIELD(TcadVendaF, edtBcIcmsSubst),
    VCL_FIELD(TcadVendaF, edtVlIcmsSubst),
    VCL_FIELD(TcadVendaF, edtVlFrete),
    VCL_FIELD(TcadVendaF, edtVlSeguro),
    VCL_FIELD(TcadVendaF, edtVlOutrasDesp),
    VCL_FIELD(TcadVendaF, MonthCalendar2),
    VCL_FIELD(TcadVendaF, btnImportarChave),
    VCL_FIELD_AS(TcadVendaF, btnNovoDepartamento, "suiButton19"),
    VCL_FIELD_AS(TcadVendaF, edtComissaoIndicacao, "suiDBLookupComboBox6"),
    VCL_FIELD_AS(TcadVendaF, edtComissaoVenda, "suiDBLookupComboBox8"),
    VCL_FIELD(TcadVendaF, btnNovoFuncionarioComissao),
    VCL_FIELD_AS(TcadVendaF, edtPlaca, "suiDBEdit53"),
    VCL_FIELD(TcadVendaF, edtAno),
    VCL_FIELD(TcadVendaF, edtCor),
    VCL_FIELD(TcadVendaF, edtKm),
    VCL_FIELD(TcadVendaF, edtChassis),
    VCL_FIELD(TcadVendaF, edtOutras),
    VCL_FIELD_AS(TcadVendaF, memoDefeito, "suiDBMemo3"),
    VCL_FIELD_AS(TcadVendaF, memoAcessorios, "suiDBMemo4"),
    VCL_FIELD(TcadVendaF, suiDBGrid9),
    VCL_FIELD(TcadVendaF, edtCelularCor),
    VCL_FIELD(TcadVendaF, edtCelularFabricante),
    VCL_FIELD(TcadVendaF, edtCelularImei),
    VCL_FIELD(TcadVendaF, edtCelularAcessorios),
    VCL_FIELD_AS(TcadVendaF, memoCelularDefeito, "suiDBMemo5"),
    VCL_FIELD_AS(TcadVendaF, memoCelularComplementares, "suiDBMemo6"),
    VCL_FIELD(TcadVendaF, gridColunas),
    VCL_FIELD(TcadVendaF, lblTotalColunas),
    VCL_FIELD(TcadVendaF, btnSomarColunas),
    VCL_FIELD(TcadVendaF, gridRemovidos),
    VCL_FIELD(TcadVendaF, lblTotalItensRemovidos),
    VCL_FIELD(TcadVendaF, lblValorTotalRemovidos),
    VCL_MENU(TcadVendaF, PopupRemovidos),
    VCL_MENU(TcadVendaF, mnuRetornarCondicional),
    VCL_MENU(TcadVendaF, mnuExcluirRemovidos),
};

} // namespace

void TcadVendaF::CreateCommandControls()
{
    // The header's discounts join the totals panel; they keep their place in the tab order, last.
    for (TDBEdit* e : {edtDesconto, edtPcDesconto}) e->SetParent(pnlTotais->Widget());
    // Adds to the panels that already exist from the main form file, so it has to come after
    // CreateControls. WireCommands relies on the members bound here.
    vcl::LoadFormFile(this, nullptr, QStringLiteral(":/forms/sales/CadVendaUPaineis.dfm"));
    vcl::BindFields<TcadVendaF>(*this, kControlesControls);
}

// The second half of the wiring, for the controls that are edited field by field. Several controls
// share a handler; where the handler must know which one called, the control is captured and
// passed on.
void TcadVendaF::WireCommands()
{
    btnReceber->OnClick = [this](TObject* s) { suiButton5Click(s); };
    // Header strip.
    DBEdit1->OnEnter = [this](TObject* s) { DBEdit1Enter(s); };
    DBEdit1->OnKeyPress = [this](TObject* s, QChar& k) { DBEdit1KeyPress(s, k); };
    DBEdit1->OnExit = [this](TObject* s) { DBEdit1Exit(s); };
    edtDtVenda->OnEnter = [this](TObject* s) { suiDBEdit17Enter(s); };
    edtDtVenda->OnExit = [this](TObject* s) { suiDBEdit17Exit(s); };
    suiDBEdit8->OnEnter = [this](TObject* s) { suiDBEdit8Enter(s); };
    suiDBEdit8->OnExit = [this](TObject* s) { suiDBEdit8Exit(s); };
    suiDBEdit8->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit8KeyDown(s, k, sh); };
    // The days field and the validity date use one key handler, so the same keys work in both.
    // Their exits differ and are set apart.
    suiDBEdit15->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit8KeyDown(s, k, sh); };
    suiDBEdit15->OnExit = [this](TObject* s) { suiDBEdit15Exit(s); };
    MonthCalendar2->OnChange = [this](TObject* s) { MonthCalendar2Click(s); };
    edtFuncionario->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBLookupComboBox2KeyDown(s, k, sh); };
    edtDepartamento->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBLookupComboBox3KeyDown(s, k, sh); };
    edtComissaoVenda->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
        suiDBLookupComboBox8KeyDown(s, k, sh);
    };
    edtComissaoIndicacao->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) {
        suiDBLookupComboBox6KeyDown(s, k, sh);
    };
    btnNovoFuncionario->OnClick = [this](TObject* s) { suiButton18Click(s); };
    btnNovoFuncionarioComissao->OnClick = [this](TObject* s) { suiButton18Click(s); };
    btnNovoDepartamento->OnClick = [this](TObject* s) { suiButton19Click(s); };
    suiDBCheckBox1->OnClick = [this](TObject* s) { suiDBCheckBox1Click(s); };
    timerOrcamento->OnTimer = [this](TObject* s) { timerOrcamentoTimer(s); };
    // Discounts and the line grid.
    for (TDBEdit* e : {edtDesconto, edtPcDesconto, edtDescontoServico, edtPcDescontoServico}) {
        // The edit is passed on, because the four discounts, value and percentage, of products and
        // of services, share these two methods. `e` is captured by value, as the loop variable
        // ends with each round.
        e->OnEnter = [this, e](TObject*) { DescontoEnter(e); };
        e->OnExit = [this, e](TObject*) { DescontoExit(e); };
    }
    gridItens->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        // Asked first, because the record number below means something only when the list is open
        // and has lines.
        const bool lines = tbVendaItem->Active() && !tbVendaItem->IsEmpty();
        // The cell's own state is not enough: the rule also gets the rows marked in the grid and
        // the current record, and decides from these whether the line is drawn as chosen. The
        // default drawing follows and uses the result.
        suiDBGrid2DrawColumnCell(CadVendaWire::LinhaEscolhida((st & gdSelected) != 0, lines, gridItens->SelectedRows(),
                                                              tbVendaItem->RecNo()));
        gridItens->DefaultDrawColumnCell(r, c, col, st);
    };
    gridItens->OnDblClick = [this](TObject* s) { suiDBGrid2DblClick(s); };
    gridItens->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid2KeyDown(s, k, sh); };
    // The lines are a view: a cell typed in the grid changes its line through the document's writer.
    gridItens->Model()->OnViewEdit = [this](TField* f, const QString& text) {
        // The text is written to the document's line that the field belongs to. As the dataset
        // goes through no edit and post of its own here, the item buttons are refreshed by hand
        // afterwards.
        CadVendaItensDados::LinhaDigitada(*tbVendaItem, Linhas, *f, text);
        BotoesVendaitem();
    };
    // Expenses, Funrural, re-summing.
    for (TDBEdit* e : {edtVlIcmsSubst, edtVlIpi, edtVlFrete, edtVlSeguro, edtVlOutrasDesp}) {
        // One member holds the text for the five edits, which is enough because only one of them
        // has the focus at a time. It must be set on entry, so that the exit has the earlier text
        // at hand.
        e->OnEnter = [this, e](TObject*) { TextoAoEntrar = e->Text(); };
        e->OnExit = [this, e](TObject*) { DespesaExit(e); };
    }
    btnFunrural->OnClick = [this](TObject* s) { btnFunruralClick(s); };
    btnRessomar->OnClick = [this](TObject* s) { Label1DblClick(s); };
    Label1->OnDblClick = [this](TObject* s) { Label1DblClick(s); };
    // The labels found now, at any depth of the two pages, get the re-summing double click that
    // Label1 has. It is a single pass: a label created on these pages later would not have it.
    for (QWidget* page : {tsVeiculo->Widget(), tsCelular->Widget()})
        for (TLabel* l : page->findChildren<TLabel*>()) l->OnDblClick = [this](TObject* s) { Label1DblClick(s); };
    // Vehicle and phone tabs, memos, the rental-invoice box.
    edtVeiculo->OnChange = [this](TObject* s) { suiDBEdit52Change(s); };
    edtVeiculo->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBEdit52KeyDown(s, k, sh); };
    edtVeiculo->OnExit = [this](TObject* s) { suiDBEdit52Exit(s); };
    suiDBGrid9->OnDblClick = [this](TObject* s) { suiDBGrid9DblClick(s); };
    suiDBGrid9->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid9KeyDown(s, k, sh); };
    for (TDBEdit* e : {edtCelularModelo, edtCelularCor, edtCelularFabricante, edtCelularImei, edtCelularAcessorios})
        e->OnChange = [this](TObject* s) { suiDBEdit59Change(s); };
    for (TDBMemo* m : {memoCelularDefeito, memoCelularComplementares})
        m->OnChange = [this](TObject* s) { suiDBEdit59Change(s); };
    // Each memo with the control Esc returns to. Two pairs chain: from memoAcessorios Esc leads to
    // memoDefeito, and from there to edtOutras. A memo needs this because Enter has to stay a line
    // break inside it.
    const std::pair<TDBMemo*, TControl*> memos[] = {{memoDefeito, edtOutras},
                                                    {memoAcessorios, memoDefeito},
                                                    {memoCelularDefeito, edtCelularAcessorios},
                                                    {memoCelularComplementares, memoCelularDefeito},
                                                    {memoObservacao, edtVlIpi},
                                                    {memoEstadia, edtVlIpi}};
    for (const auto& [memo, back] : memos) {
        memo->OnKeyPress = [this](TObject* s, QChar& k) { suiDBMemo1KeyPress(s, k); };
        // The pointer is copied into the handler under its own name. The pair's names belong to
        // the loop, and a structured binding cannot be captured as such before C++20.
        memo->OnKeyDown = [back = back](TObject*, Word& k, TShiftState) {
            if (ControlKeys::TakeKey(k, VK_ESCAPE)) CadVendaTela::Foco(back);
        };
    }
    chkFaturaLocacao->OnClick = [this](TObject* s) { DBCheckBox1Click(s); };
    chkSemIcmsSt->OnClick = [this](TObject* s) { DBCheckBox1Click(s); };
}

// The document screen's controls of goods on approval, partial deliveries and the supplier NF-e
// import, and the delivery commands of the line menu ("&Controle Entrega") with the document's
// delivery state. A delivery, an undo and the list's deletions write at once, each in one
// transaction: their delivery rows, the stock of finished products and the delivered total of
// the lines they touch; every other cached change of the document waits for its save.


void TcadVendaF::CreateEntregasControls()
{
    // Header: the key import beside the XML import.
    btnImportarXml->OnClick = [this](TObject* s) { suiButton35Click(s); };
    btnImportarChave->OnClick = [this](TObject* s) { suiButton36Click(s); };
    // The import buttons start disabled; FormShow may change that once the user's rights are
    // known.
    BotoesImportacao(false);

    // Tab "Itens Removidos".
    auto removedOpen = [this] {
        // Tested in this order so that the header's state and the list's rows are asked only of
        // open tables. The handlers below keep a copy of this test, as the local one ends with
        // this method.
        return tbClientes->Active() && HeaderEditing() && tbRemovidoCondicional->Active() &&
               !tbRemovidoCondicional->IsEmpty();
    };
    PopupRemovidos->OnPopup = [this, removedOpen](TObject*) {
        // Worked out each time the menu opens, so the two entries follow the edit state without
        // anyone having to refresh them in between.
        vcl::SetEnabled(removedOpen(), mnuRetornarCondicional, mnuExcluirRemovidos);
    };
    mnuRetornarCondicional->OnClick = [this](TObject*) { RetornarCondicional(); };
    mnuExcluirRemovidos->OnClick = [this](TObject*) { ExcluirRemovidos(); };
    // The double click and the key do not pass through the menu, whose entries are disabled when a
    // return is not possible, so they make the same test themselves.
    gridRemovidos->OnDblClick = [this, removedOpen](TObject*) {
        if (removedOpen()) RetornarCondicional();
    };
    // Delete restores the line; it does not delete it.
    gridRemovidos->OnKeyDown = [this, removedOpen](TObject*, Word& k, TShiftState) {
        if (ControlKeys::TakeKey(k, VK_DELETE) && removedOpen()) RetornarCondicional();
    };
    // The removed line's barcode, read from its product.
    tbRemovidoCondicional->OnCalcFields = [this](TDataSet* d) {
        // The column is not stored: it is read through the product's code when the row is
        // calculated, so it shows the product's barcode as it is now and not as it was when the
        // line was sold.
        d->FieldByName(QStringLiteral("COD_BARRAS_PRODUTO"))
            ->SetValue(CadVendaLeituras::CodigoBarras(*db_, d->FieldByName(QStringLiteral("COD_PRODUTO"))->Value()));
    };

    // The line commands of goods on approval.
    mnuRemoverSelecionado->OnClick = [this](TObject*) { RemoverSelecionados(); };
    mnuRemoverCodigo->OnClick = [this](TObject*) { RemoverPorCodigo(); };
    btnDevolvSelecion->OnClick = [this](TObject*) { RemoverSelecionados(); };
    btnDevolvCodigo->OnClick = [this](TObject*) { RemoverPorCodigo(); };
    // A copy of the handler set by WireCommands, kept so the replacement below can pass on the
    // keys it does not use. Without it, the assignment would drop the grid's other keys.
    const std::function<void(TObject*, Word&, TShiftState)> gridKeys = gridItens->OnKeyDown;
    gridItens->OnKeyDown = [this, gridKeys](TObject* s, Word& k, TShiftState sh) {
        // Alt is ruled out because AltGr reaches Windows programs as Ctrl and Alt together, and a
        // character typed that way must not start a return.
        if (k == 'R' && sh.Contains(ssCtrl) && !sh.Contains(ssAlt)) {
            // Taken before the conditions are tested, so that Ctrl+R does nothing else in the grid
            // even when lines cannot be returned at the moment. The early return keeps it from the
            // former handler too.
            k = 0;
            if (mnuRemoverSelecionado->Visible() && tbClientes->Active() && HeaderEditing() && tbVendaItem->Active() &&
                !tbVendaItem->IsEmpty())
                RemoverPorCodigo();
            return;
        }
        if (gridKeys) gridKeys(s, k, sh);
    };

    // "&Controle Entrega" over the shown sale's lines.
    TCadVendaEntregasUi menu{mnuControleEntrega, {}};
    // The menu's structure has an array of its own, in the same order as mnuEntregas. The position
    // decides which command an entry is, so the order bound from the form file must stay.
    std::copy(std::begin(mnuEntregas), std::end(mnuEntregas), menu.mnuEntregas);
    Entregas = new TCadVendaEntregasMenu(this, *db_, menu, *tbVendaItem, &Linhas, *gridItens,
                                         [this]() -> std::optional<QVariant> {
                                             // No value at all while the header is closed, as
                                             // opposed to a null number from an open one. The menu
                                             // can thus tell that no sale is shown from a sale
                                             // without a number.
                                             if (!tbClientes->Active()) return std::nullopt;
                                             return tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
                                         });
}

void TcadVendaF::BotoesImportacao(bool on)
{
    // Two conditions meet here: the caller wants the buttons on, and the import screen exists in
    // this program. Passing true therefore does not promise enabled buttons.
    const bool available = on && PrincipalScreens::Available(ImportaItens::kScreen);
    vcl::SetEnabled(available, btnImportarXml, btnImportarChave);
}

// Brings the commands of goods on approval and the delivery menu up to date. `open` and `lines`
// are the caller's; a change of lines needs both, so with an open sale and no lines the return by
// code stays disabled.
void TcadVendaF::MenusCondicionalEntrega(bool open, bool lines)
{
    // The layout sets the visibility of mnuRemoverSelecionado alone, and this copies it to the
    // command by code. It has to run after LayoutRamoAtividade, or it copies the state of the
    // business shown before.
    mnuRemoverCodigo->SetVisible(mnuRemoverSelecionado->Visible());
    mnuRemoverCodigo->SetEnabled(open && lines);
    // The first argument tells whether the item page is in front, as the delivery commands work on
    // the lines of its grid. The last one is passed by itself because some of the menu depends on
    // lines without an edit.
    Entregas->AtualizaMenu(suiPageControl1->ActivePageIndex() == 0, open && lines, lines);
}

// ---- The document's delivery state -------------------------------------------------------------

void TcadVendaF::TotalEntregue() { CadVendaEntregasDados::Estado(*db_, *tbClientes); }

// The document screen's side of its satellite dialogs: "Corr.Pesagem", the garments of the current
// line, "Incluir Item Odonto", and the tab "Colunas" with "Notas à Lancar" and "Faturar".


namespace {

// The garments dataset holds the document's pieces and shows those of the current line: its
// cached pieces of other lines stay in memory until the save (a detail re-read per line would
// drop them).
class TSatPecasLink : public QObject, public TDataLink {
public:
    // Attaching to the source is what starts the notifications. The object is a child of the form,
    // so nobody has to keep or free the pointer returned by `new`.
    TSatPecasLink(TcadVendaF* sale, TDataSource* lines) : QObject(sale), sale_(sale) { SetDataSource(lines); }
    // Opening or closing the lines, moving to another line, and a change of state such as the
    // start of a new line can each change which line is current. All three lead to the same
    // refresh.
    void ActiveChanged() override { sale_->SeguePecas(); }
    void DataSetChanged() override { sale_->SeguePecas(); }
    void StateChanged() override { sale_->SeguePecas(); }

private:
    TcadVendaF* sale_;
};

} // namespace

void TcadVendaF::SeguePecas()
{
    CadVendaColeta::PecasDaLinha(tbPecas, LinhaAtual());
    CadVendaColeta::PecasDaLinha(tbVendaitemCompl, LinhaAtual());
}

// Adds the parts that serve the satellite screens: the links that keep the garments on the current
// line, the dental entry of the item menu and the commands of the columns tab.
void TcadVendaF::CreateSatelites()
{
    new TSatPecasLink(this, dsVendaItem);
    // A new line of the item form has its garments before the lines take it.
    new TSatPecasLink(this, dsLinhaForm.get());

    // "Incluir Item Odonto": hidden unless the company keeps dental charts.
    mnuIncluirItemOdonto->OnClick = [this](TObject* s) { IncluirItemOdonto1Click(s); };
    // The handler that Wire set is kept and called from the new one. The menu has one OnPopup
    // only, so a plain assignment would lose it.
    const TNotifyEvent popup = PopupMenu1->OnPopup;
    PopupMenu1->OnPopup = [this, popup](TObject* s) {
        // Called before the dental entry is set, because that entry copies the state of
        // mnuIncluirItem and must see it as this opening of the menu leaves it.
        if (popup) popup(s);
        const bool chart = CompanyText("EMPRESA_ODONTOGRAMA") == QLatin1String("S");
        mnuIncluirItemOdonto->SetVisible(chart);
        // A dental item is an item as well, so it is offered under the same conditions as the
        // ordinary one, and only where the company keeps charts.
        mnuIncluirItemOdonto->SetEnabled(chart && mnuIncluirItem->Enabled());
    };

    // The tab "Colunas".
    btnSomarColunas->OnClick = [this](TObject*) { SomarColunas(); };
    btnLancarColunas->OnClick = [this](TObject* s) { LancarColunas(s); };
    mnuColunas[0]->OnClick = [this](TObject* s) { IncluirColunas1Click(s); };
    mnuColunas[1]->OnClick = [this](TObject* s) { AlterarColunas1Click(s); };
    mnuColunas[2]->OnClick = [this](TObject* s) { ExcluirColunas1Click(s); };
    // Blocks rows that do not come from the columns screen; see tbColunasBeforeInsert.
    tbColunas->BeforeInsert = [this](TDataSet* d) { tbColunasBeforeInsert(d); };
    // The total is refreshed after each event that can alter the rows of the table: a post, a
    // delete and an opening. Changes made directly in the drafts call SomarColunas themselves.
    tbColunas->AfterPost = [this](TDataSet*) { SomarColunas(); };
    tbColunas->AfterDelete = [this](TDataSet*) { SomarColunas(); };
    tbColunas->AfterOpen = [this](TDataSet*) { SomarColunas(); };

    btnCorrPesagem->OnClick = [this](TObject* s) { suiButton6Click(s); };
    btnNotasLancar->OnClick = [this](TObject* s) { btnNotasLancarClick(s); };
    btnFaturar->OnClick = [this](TObject* s) { btnFaturarClick(s); };
}

// ---- Weighing correction ------------------------------------------------------------------------

void TcadVendaF::suiButton6Click(TObject*)
{
    // The dialog is given the number and the net total of the current sale, so there has to be
    // one.
    if (!tbClientes->Active() || tbClientes->IsEmpty()) return;
    auto dialog = std::make_unique<TcadCorrecaoPesagemF>(this, this, db_);
    // The global is set just for the time the dialog is open. ShowModal returns when it is closed,
    // and the global is cleared before the dialog is destroyed at the end of this method.
    cadCorrecaoPesagemF = dialog.get();
    dialog->Abre(tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(),
                 CampoNumero(tbClientes, "TOTAL_LIQUIDO"));
    dialog->ShowModal();
    cadCorrecaoPesagemF = nullptr;
}

// ---- Dental chart -------------------------------------------------------------------------------

void TcadVendaF::IncluirItemOdonto1Click(TObject*)
{
    // Opened on demand, since OpenDataSets leaves the dental chart closed: most documents never
    // need it, and it follows the header's number when it opens.
    if (!tbOdontoGrama->Active()) tbOdontoGrama->Open();
    auto chart = std::make_unique<TcadOdontoGramaF>(this, this);
    cadOdontoGramaF = chart.get();
    chart->ShowModal();
    cadOdontoGramaF = nullptr;
}

// ---- Columns ------------------------------------------------------------------------------------

void TcadVendaF::tbColunasBeforeInsert(TDataSet*)
{
    // EAbort is the silent exception: it stops the insertion without a message. A grid can start a
    // row by itself, for instance when the user moves below the last one, and such a row would be
    // neither numbered nor prepared. EditaColunas raises the flag for its own work.
    if (!EditandoColunas) throw rtl::EAbort();
}

void TcadVendaF::IncluirColunas1Click(TObject*) { EditaColunas(true); }

void TcadVendaF::AlterarColunas1Click(TObject*) { EditaColunas(false); }

// A new column (numbered after the largest) or the current one, edited in the columns screen; left
// without saving, the row is given up.
void TcadVendaF::EditaColunas(bool nova)
{
    // The columns can be edited only while the header is, because they belong to the unsaved
    // document. Without the columns screen nothing is started at all.
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadTrelicasF")) || !HeaderEditing()) return;
    // A change needs a current row, while a new column does not; for that one, the next line opens
    // a table that is still closed.
    if (!nova && (!tbColunas->Active() || tbColunas->IsEmpty())) return;
    if (!tbColunas->Active()) tbColunas->Open();
    // Raised before the row is prepared and held while the columns screen is open, so that
    // tbColunasBeforeInsert lets its rows through.
    TcadVendaBusy editing(EditandoColunas);
    // A new column gets the sale's number and is numbered after MaiorColuna: with 4 as the largest
    // so far, it becomes 5. For a change, `false` says the row exists, and the current row is
    // taken as it stands.
    ColunaEmEdicao = nova ? V::NovaColuna(tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value(), MaiorColuna)
                          : CadVendaDetalhes::TEmEdicao{false, CadVendaDetalhes::Atual(*tbColunas)};
    PrincipalScreens::Open(QStringLiteral("TcadTrelicasF"), *principalF);
    // Reset once the columns screen has been left. The row being edited lived here, apart from the
    // document's rows, so an edit that was not saved disappears with it.
    ColunaEmEdicao.reset();
}

void TcadVendaF::ExcluirColunas1Click(TObject*)
{
    if (!CadVendaTela::Confirma(QStringLiteral("Tem certeza que deseja EXCLUIR ESTA COLUNA?"))) return;
    if (!tbColunas->Active() || tbColunas->IsEmpty()) return;
    // Removed from the document's drafts; the stored row stays until the sale is saved, so
    // cancelling the sale brings the column back.
    CadVendaDetalhes::Remove(Rascunhos, *tbColunas);
    // The removal goes through the drafts and not through a delete of the table, so the total is
    // asked for here instead of being left to AfterDelete.
    SomarColunas();
}

void TcadVendaF::SomarColunas()
{
    // The zeros of the pattern are digits that are always shown: a table without columns gives a
    // zero with two decimals, not an empty text. The # places appear only when the amount reaches
    // them.
    lblTotalColunas->SetCaption(
        QStringLiteral("Total: ") +
        rtl::FormatFloat(QStringLiteral("###,###,##0.00"), CadVendaColeta::TotalDasColunas(tbColunas)));
}

void TcadVendaF::LancarColunas(TObject*)
{
    if (!CadVendaTela::Confirma(QStringLiteral("Tem certeza que deseja LANÇAR AS COLUNAS NO PEDIDO?"))) return;
    if (!tbClientes->Active() || !tbVendaItem->Active()) return;
    const QVariant key = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    // The lines are worked out in full before the first is added. They come from the drafts, so
    // columns typed but not yet saved count too, and they take the sale's number and its CFOP.
    const std::vector<TCampos> lines = CadVendaColeta::LinhasDasColunas(
        *db_, Rascunhos.De(tbColunas), key, tbClientes->FieldByName(QStringLiteral("COD_CFOP"))->Value());
    // Marks the lines as being written by the program for as long as they are added, so that
    // handlers which look at ItemEmEdicao can tell them from the user's typing.
    TcadVendaBusy editing(ItemEmEdicao);
    V::LancaColunas(*tbVendaItem, &Linhas, lines);
    // Lowered before the page changes and not left to the end of the method, so that whatever the
    // page change sets off already finds the item editing finished.
    ItemEmEdicao = false;
    suiPageControl1->SetActivePage(tsItens);
}

// ---- Purchase notes and invoicing -----------------------------------------------------------------

void TcadVendaF::btnNotasLancarClick(TObject*)
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadConfereEntradaF"))) return;
    // The flag and the caller are set before the screen opens, so that it finds them from its
    // first event. The destructor withdraws the caller if this form goes away first.
    ConfereEntradaCriada = true;
    SalesScreens::PurchaseCheckCaller() = this;
    PrincipalScreens::Open(QStringLiteral("TcadConfereEntradaF"), *principalF);
}

void TcadVendaF::btnFaturarClick(TObject*)
{
    // The page comes first: a control on a page that is not shown cannot take the focus, and the
    // test below would then fail every time.
    suiPageControl1->SetActivePage(tsReceber);
    if (cbFormaPagamento->CanFocus()) cbFormaPagamento->SetFocus();
}

// The document screen's layout by line of business, applied every time the screen is shown:
// tabs, line grid columns, masks and panels, and the values hidden under "OCULTARVALORES=SIM".

namespace {

// The controls the layout shows or hides, each with the part of the layout that decides it.
template <class C> struct TShownSlot {
    // A slot pairs a control with a flag of the layout, both as pointers to members. The tables
    // can thus be constants, shared by any instance of the screen, and one loop per type of
    // control applies them.
    C* TcadVendaF::*control;
    bool CadVendaRules::TShowLayout::*shown;
};
using TShownLayout = CadVendaRules::TShowLayout;
// One flag may decide several controls across these tables. RemovedItems, for instance, governs
// the tab, the menu entry and both return buttons, so they appear and vanish together. A control
// added here needs no further code.
const TShownSlot<TTabSheet> kLayoutTabs[] = {
    {&TcadVendaF::tsRemovidos, &TShownLayout::RemovedItems}, {&TcadVendaF::tsFormaPagamento, &TShownLayout::PaymentTab},
    {&TcadVendaF::tsReceber, &TShownLayout::InstalmentTab},  {&TcadVendaF::tsCelular, &TShownLayout::CelularTab},
    {&TcadVendaF::tsVeiculo, &TShownLayout::VeiculoTab},     {&TcadVendaF::tsColunas, &TShownLayout::ColunasTab}};
const TShownSlot<TMenuItem> kLayoutMenus[] = {{&TcadVendaF::mnuRemoverSelecionado, &TShownLayout::RemovedItems},
                                              {&TcadVendaF::mnuImprimirColunas, &TShownLayout::ColunasTab}};
const TShownSlot<TButton> kLayoutButtons[] = {{&TcadVendaF::btnDevolvCodigo, &TShownLayout::RemovedItems},
                                              {&TcadVendaF::btnDevolvSelecion, &TShownLayout::RemovedItems},
                                              {&TcadVendaF::btnNovoFuncionario, &TShownLayout::HeaderLookups}};
const TShownSlot<TLabel> kLayoutLabels[] = {{&TcadVendaF::Label47, &TShownLayout::HeaderLookups},
                                            {&TcadVendaF::Label16, &TShownLayout::HeaderLookups},
                                            {&TcadVendaF::lblFuncionario, &TShownLayout::HeaderLookups},
                                            {&TcadVendaF::lblRestante, &TShownLayout::ValueEdits}};
// The edits of the same flag as their labels above. An edit and its label must use the same flag,
// or one would stay on the screen without the other, as with edtRestante and lblRestante.
const TShownSlot<TDBEdit> kLayoutEdits[] = {{&TcadVendaF::suiDBEdit15, &TShownLayout::HeaderLookups},
                                            {&TcadVendaF::suiDBEdit8, &TShownLayout::HeaderLookups},
                                            {&TcadVendaF::edtFuncionario, &TShownLayout::HeaderLookups},
                                            {&TcadVendaF::edtDepartamento, &TShownLayout::HeaderLookups},
                                            {&TcadVendaF::edtRestante, &TShownLayout::ValueEdits},
                                            {&TcadVendaF::edtTotalBruto, &TShownLayout::ValueEdits},
                                            {&TcadVendaF::edtTotalLiquido, &TShownLayout::ValueEdits}};

} // namespace


// Collects the facts of the company, the document and the start modes, lets ShowLayout decide, and
// applies the answer. It must run before TrocaLabel, which takes the visibility of the instalment
// and payment tabs set here as its starting point and may change it.
void TcadVendaF::LayoutRamoAtividade()
{
    namespace R = CadVendaRules;
    R::TLayoutInput in = R::TLayoutInput::FromRows(tbClientes, dadosF ? dadosF->qryEmpresa : nullptr);
    // Either the screen itself or the whole program may be working with stays; one of the two is
    // enough.
    in.StayMode = ModoEstadia || (dadosF && dadosF->ModoEstadia);
    in.PurchaseMode = principalF && principalF->PurchaseMode;
    in.HideValues = dadosF && dadosF->HideValues;
    in.OpenedAsSale = AbertoComoVenda;
    const R::TShowLayout l = R::ShowLayout(in);

    for (const auto& slot : kLayoutTabs) (this->*slot.control)->SetTabVisible(l.*slot.shown);
    for (const auto& slot : kLayoutMenus) (this->*slot.control)->SetVisible(l.*slot.shown);
    for (const auto& slot : kLayoutButtons) (this->*slot.control)->SetVisible(l.*slot.shown);
    for (const auto& slot : kLayoutLabels) (this->*slot.control)->SetVisible(l.*slot.shown);
    for (const auto& slot : kLayoutEdits) (this->*slot.control)->SetVisible(l.*slot.shown);
    pnlResumoEstadia->SetVisible(l.StaySummary);
    CadVendaColeta::SegueAba(tbRemovidoCondicional, l.RemovedItems);
    // An empty text from the rules means the label keeps its present caption; it does not blank
    // it.
    if (!l.EmployeeLabel.isEmpty()) lblFuncionario->SetCaption(l.EmployeeLabel);
    // For these stays the number box shows the quote's number. TrocaLabel later reads this field
    // as the one in place, so it remains unless the caption rules ask for another.
    if (l.RentalStay) DBEdit1->SetDataField(QStringLiteral("NR_ORCAMENTO"));
    // Compared first, so that a box already on the right column is not bound again every time the
    // screen is shown.
    if (suiDBCheckBox1->DataField() != l.QuoteBoxField) suiDBCheckBox1->SetDataField(l.QuoteBoxField);
    // The check-in mode is kept both here and in the main screen. Both are cleared, because
    // FormShow copies the main screen's mode back at the next opening.
    if (l.ClearCheckIn) {
        CheckInCombinado = false;
        if (principalF) principalF->ModoCheckIn = false;
    }
    gridItens->SetReadOnly(!l.GridEditing);
    // The columns as CreateControls added them. The loop uses one index for this list and for
    // l.Columns, so the two must keep the same length and order.
    const auto design = R::LineGridColumns();
    for (size_t i = 0; i < design.size(); ++i) {
        // A column is looked up by its designed field first. If an earlier run switched it to
        // another field, that search finds nothing and the position serves: say column 2 was
        // designed for A and now shows B, then A is not found and column 2 is taken, ready to get
        // A back.
        TColumn* c = gridItens->ColumnByField(design[i].Field);
        if (!c) c = gridItens->Columns(int(i));
        const R::TLineColumn& want = l.Columns[i];
        if (c->FieldName() != want.Field) c->SetFieldName(want.Field);
        c->SetTitleCaption(want.Title);
        // A negative width stands for no wish, and the column keeps its width, including one the
        // user may have dragged.
        if (want.Width >= 0) c->SetWidth(want.Width);
        c->SetVisible(want.Visible);
    }
    CadVendaColeta::Formatos(l, tbClientes, tbVendaItem);
    // As with the employee's label, an empty format leaves the edit as it is; the mask is changed
    // only together with a format.
    if (!l.ValidityFormat.isEmpty()) suiDBEdit8->SetEditMask(l.ValidityMask);
    // The totals and the stay summary replace each other, so exactly one of the two panels is
    // meant to be visible.
    pnlTotais->SetVisible(!l.StaySummary);
    edtDtVenda->SetEditMask(l.SaleDateMask);
    // The columns are read only for a business that has their tab; the others never open the table
    // here.
    if (l.ColunasTab) CadVendaColeta::Abre({tbColunas});
}

// The document screen's captions: the kind of the open document and the company's line of
// business turn into the captions, the fields of the number, days and date edits and the money tabs.


namespace {

// The captioned controls and the caption each takes, the edits and the field each shows.
template <class C> struct TCaptionSlot {
    // A slot joins a control with a text of the caption rules. The same tables are walked twice,
    // once to read what the controls show and once to write the answer.
    C* TcadVendaF::*control;
    QString CadVendaRules::TCaptions::*text;
};
const TCaptionSlot<TLabel> kLabelCaptions[] = {{&TcadVendaF::Label1, &CadVendaRules::TCaptions::Label1},
                                               {&TcadVendaF::Label4, &CadVendaRules::TCaptions::Label4},
                                               {&TcadVendaF::Label16, &CadVendaRules::TCaptions::Label16},
                                               {&TcadVendaF::Label22, &CadVendaRules::TCaptions::Label22},
                                               {&TcadVendaF::Label47, &CadVendaRules::TCaptions::Label47}};
const TCaptionSlot<TButton> kButtonCaptions[] = {{&TcadVendaF::btnReceber, &CadVendaRules::TCaptions::ReceiveButton},
                                                 {&TcadVendaF::btnImpVenda, &CadVendaRules::TCaptions::PrintButton},
                                                 {&TcadVendaF::btnImpCupom, &CadVendaRules::TCaptions::ReceiptButton}};
const TCaptionSlot<TTabSheet> kTabCaptions[] = {{&TcadVendaF::tsItens, &CadVendaRules::TCaptions::LineTab},
                                                {&TcadVendaF::tsReceber, &CadVendaRules::TCaptions::InstalmentTab}};
// Here the text is not a caption but the name of the column an edit is bound to, so one box can
// show a different column depending on the kind of document.
const TCaptionSlot<TDBEdit> kEditFields[] = {{&TcadVendaF::DBEdit1, &CadVendaRules::TCaptions::NumberField},
                                             {&TcadVendaF::suiDBEdit15, &CadVendaRules::TCaptions::DaysField},
                                             {&TcadVendaF::suiDBEdit8, &CadVendaRules::TCaptions::DateField}};

} // namespace

// Reads the captions in place, passes them through the rules and writes them back. The rules
// therefore need to set only what changes, and a slot left out of either pass would lose its text
// or never be updated.
void TcadVendaF::TrocaLabel()
{
    namespace R = CadVendaRules;
    R::TCaptionInput in = R::TCaptionInput::FromRows(tbClientes, dadosF ? dadosF->qryEmpresa : nullptr);
    in.PurchaseMode = principalF && principalF->PurchaseMode;
    in.StayMode = dadosF && dadosF->ModoEstadia;
    // The database is asked about the CFOP only for purchase captions and only when the code has
    // digits. In the other cases the field stays at its default and no query is made.
    if (R::PurchaseCaptions(in) && R::CfopHasDigits(in.Cfop))
        in.FinanceiroSN = CadVendaLeituras::CfopFinanceiro(*db_, in.Cfop);

    // The captions in place now, so that those the rules leave alone keep their value.
    R::TCaptions now;
    now.Caption = Caption();
    now.Label28 = suiDBCheckBox1->Caption();
    for (const auto& slot : kLabelCaptions) now.*slot.text = (this->*slot.control)->Caption();
    for (const auto& slot : kButtonCaptions) now.*slot.text = (this->*slot.control)->Caption();
    for (const auto& slot : kTabCaptions) now.*slot.text = (this->*slot.control)->Caption();
    for (const auto& slot : kEditFields) now.*slot.text = (this->*slot.control)->DataField();
    // The tabs' visibility comes from the layout that ran before. It goes in with the captions, so
    // the rules can keep it when they have no reason to change it.
    now.InstalmentTabVisible = tsReceber->TabVisible();
    now.PaymentTabVisible = tsFormaPagamento->TabVisible();
    const R::TCaptions c = R::Captions(in, now);

    SetCaption(c.Caption);
    suiDBCheckBox1->SetCaption(c.Label28);
    for (const auto& slot : kLabelCaptions) (this->*slot.control)->SetCaption(c.*slot.text);
    for (const auto& slot : kButtonCaptions) (this->*slot.control)->SetCaption(c.*slot.text);
    for (const auto& slot : kTabCaptions) (this->*slot.control)->SetCaption(c.*slot.text);
    // An edit is bound again only when its column really changes, so repeated calls leave the
    // present binding, and what the edit shows, alone.
    for (const auto& slot : kEditFields)
        if ((this->*slot.control)->DataField() != c.*slot.text) (this->*slot.control)->SetDataField(c.*slot.text);
    tsReceber->SetTabVisible(c.InstalmentTabVisible);
    tsFormaPagamento->SetTabVisible(c.PaymentTabVisible);
    // For purchases the rules end at this point, and the access key, the days box and the validity
    // keep the state they had before this call.
    if (c.StoppedAfterPurchase) return;

    lblChave->SetEnabled(c.AccessKeyEnabled);
    // The days box and its label give way when the date is a delivery date; they are hidden
    // together.
    vcl::SetVisible(!c.DeliveryDate, suiDBEdit15, Label47);
    // A closed table yields no field, and FindField returns null for a missing column instead of
    // raising an error. In both cases there is nothing to mark as required.
    if (TField* validity = tbClientes->Active() ? tbClientes->FindField(QStringLiteral("VALIDADE_ORC")) : nullptr)
        validity->Required = c.ValidityRequired;
}

// The document screen's frame: opening the datasets, showing and closing, the key map, browse and
// edit state, tab changes, timers and the command bar's layout.


namespace R = CadVendaRules;


QString TcadVendaF::CompanyText(const char* column) const
{
    return CampoTexto(dadosF ? dadosF->qryEmpresa : nullptr, column);
}

// Reads the row of the user held by the data module. This screen has a query with the same name,
// qryUsuarios, which lists all the users and says nothing about who is logged in.
QString TcadVendaF::UserText(const char* column) const
{
    return CampoTexto(dadosF ? dadosF->qryUsuarios : nullptr, column);
}

QString TcadVendaF::RamoAtividade() const { return CompanyText("EMPRESA_RAMOATIVIDADE"); }

// The answer comes from the header's writer and not from the state of tbClientes: that table is a
// view, and the edit belongs to the document's draft. Code that needs to know whether the sale is
// being typed should ask here.
bool TcadVendaF::HeaderEditing() const { return CadVendaCabecalhoEscrita::Editando(*tbClientes); }

// For clicks made by the program or by a shortcut, so that they respect a disabled button just as
// the mouse does.
void TcadVendaF::ClickIfEnabled(TButton* button)
{
    if (button->Enabled()) button->Click();
}

// ---- OpenDataSets ---------------------------------------------------------------------------------

void TcadVendaF::OpenDataSets()
{
    namespace C = CadVendaColeta;
    // Held for the whole load, because opening the tables fires the same events as the user's own
    // work, and handlers that look at Ocupado can then stay quiet.
    TcadVendaBusy busy(Ocupado);
    if (principalF && principalF->OpenDocumentRequest) {
        try {
            // The filter is set before the header is opened, so only the requested document is
            // read.
            C::FiltraDocumento(*tbClientes, principalF->OpenDocumentNumber);
            IniciandoEdicao = false;
            // Both line tables are opened together, the complement after its line. Lines that are
            // already open follow the header by themselves and are left as they are.
            if (!tbVendaItem->Active()) {
                tbVendaItem->Open();
                tbVendaitemCompl->Open();
            }
            VerificaEntradaSaida();
        } catch (const std::exception&) {
            // The item lists stay closed; the next edit opens them again.
        }
    }
    // The header is opened before the lists that depend on it: they are joined to dsClientes by
    // NOTA_FISCAL and would otherwise have no document to follow.
    C::AbreCabecalho(*tbClientes);
    C::Abre({tbPagar, qryUsuarios});
    // Only businesses that keep garments read them; for the others the table stays closed, and
    // DiscardAndCancelHeader skips it by the same fact.
    if (SaleBusiness::FatosDoRamo(RamoAtividade()).KeepsGarments) C::Abre({tbPecas});
    C::Abre({tbFuncionarios, tbDepartamentos, tbFinancimentos, qryTransportadoras});
    // The freight cache starts empty.
    C::ReabreVazio(tbFrete);
    C::Abre({tbVendaItem, tbVendaitemCompl, tbParcelas});
    // Depends on the visibility that the layout and the captions gave the tab, so FormShow applies
    // the layout before it calls this method.
    if (tsFormaPagamento->TabVisible()) C::Abre({tbPgtoNfe});
    // A loaded document starts in browse state; editing has to be asked for by a command.
    DesabilitaTodos();
}

// ---- Show -------------------------------------------------------------------------------------------

void TcadVendaF::FormShow(TObject*)
{
    // A print from the end-of-sale screen left the screen off the desktop at 1x1: an opening that
    // is not such a print brings it back where it stood.
    const bool printing = principalF && (principalF->ImprimirVenda || principalF->ImprimirDuasVias);
    // A width of 1 or less is the mark that timerhideTimer parked the form. The place is restored
    // only if one was remembered, and not for a print, which wants the form to stay out of sight.
    if (!printing && width() <= 1 && hiddenFrom_.isValid()) setGeometry(hiddenFrom_);
    const QString business = RamoAtividade();
    EstadoMudou = false;
    btnFunrural->SetVisible(CompanyText("EMPRESA_FUNRURAL") == QLatin1String("S"));
    suiPageControl2->SetActivePageIndex(0);
    // Rights painted on the buttons; both stay clickable.
    auto paint = [](TButton* b, bool allowed) {
        // The colour merely tells the user about the right. The button stays enabled, so the right
        // itself has to be checked when it is clicked.
        b->SetColor(TColor(FuncoesU::FlatButtonStateColors(false, allowed).Color));
    };
    paint(btnCalcularAntecipacao, UserText("CUSTO_PRODUTO") == QLatin1String("S"));
    paint(btnReceber, UserText("RECEBER") == QLatin1String("S"));
    if (principalF) {
        ModoReserva = principalF->ModoReserva;
        ModoCheckIn = principalF->ModoCheckIn;
    }
    // Changes the default of the whole program, not of this form: every QLocale made without
    // arguments from here on writes numbers and dates the Brazilian way.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Interest of a line: supervisors only.
    if (TColumn* juros = gridItens->ColumnByField(QStringLiteral("JUROS")))
        juros->SetReadOnly(UserText("SUPERVISOR") != QLatin1String("S"));
    StatusBar1->SetPanelText(0, QStringLiteral("USUÁRIO: ") + (dadosF ? dadosF->UserLogin : QString()));
    if (dadosF && principalF && !principalF->ModoReserva && !principalF->ModoCheckIn) dadosF->KeepEnterKey = false;
    // Comes before the start steps, one of which clicks btnNovo. Run after them, it would disable
    // the header of the document just begun.
    SetHeaderEntry(false);
    // Rights and start modes.
    namespace C = CadVendaComandos;
    C::TModos modes;
    // Any one of three facts allows a new sale: a run of the program meant for sales only, the
    // user's right to include sales, or the restricted-user mark.
    modes.PodeIncluir = (dadosF && dadosF->SaleOnlyRun) || UserText("INCLUIR_VENDA") == QLatin1String("S") ||
                        UserText("USARIOS_RESTRITO") == QLatin1String("S");
    modes.VendaRapida = principalF && principalF->VendaRapidaDocumento;
    modes.Reserva = principalF && principalF->ModoReserva;
    modes.CheckIn = principalF && principalF->ModoCheckIn;
    modes.CheckInCombinado = CheckInCombinado;
    btnNovo->SetEnabled(modes.PodeIncluir);
    if (!modes.PodeIncluir) BotoesImportacao(true);
    C::TValoresInicio start =
        C::TValoresInicio::FromRows(dadosF ? dadosF->qryEmpresa : nullptr, SalesScreens::CheckinStay());
    start.DataVenda = principalF ? principalF->DataVendaEntregue : 0;
    start.DataEntrada = principalF ? principalF->DataEntradaEntregue : 0;
    // A reservation code from 0 up says that a reservation was handed over; a negative one means
    // none. Its customer, note, date and user are passed along either way, and this flag tells
    // whether they count.
    start.Reserva = ReservaCodigo >= 0;
    start.ReservaCliente = ReservaCabecalho.Cliente;
    start.ReservaObservacao = ReservaCabecalho.Observacao;
    start.ReservaData = ReservaCabecalho.Data;
    start.ReservaUsuario = ReservaCabecalho.Usuario;
    // The rules return the steps in the order in which they must run, so this loop holds no order
    // of its own. Novo opens the document that the steps writing to the header need.
    for (const C::TInicio step : C::Inicio(modes)) {
        switch (step) {
        case C::TInicio::Novo: btnNovo->Click(); break;
        case C::TInicio::Consumidor:
        case C::TInicio::Datas:
        case C::TInicio::Reserva:
            // Three steps share this branch, because CamposInicio picks the columns from the step
            // itself. The edit state is tested, as the click on btnNovo may not have led to an
            // open document.
            if (HeaderEditing()) CadVendaCabecalhoEscrita::Grava(*tbClientes, C::CamposInicio(step, start));
            break;
        case C::TInicio::FocoGrade:
            // The focus goes to the grid only when its page is in front, so the user is not pulled
            // away from another page.
            if (suiPageControl1->ActivePageIndex() == 0 && gridItens->CanFocus()) gridItens->SetFocus();
            break;
        case C::TInicio::CheckInCliente:
            // Without a header in edit, or without a stay handed over by the check-in, there is no
            // customer to enter and the step is passed over.
            if (!HeaderEditing() || !start.CheckIn) break;
            CadVendaCabecalhoEscrita::Grava(*tbClientes, C::CamposInicio(step, start));
            MostraParceiros();
            break;
        case C::TInicio::ModoCheckIn:
            if (principalF) principalF->ModoCheckIn = true;
            break;
        case C::TInicio::Item: CadastraItem(); break;
        case C::TInicio::Desconto:
            // A header without a discount needs no recalculation; a value of exactly 0 counts as
            // none.
            if (CampoNumero(tbClientes, "TOTAL_DESCONTO") > 0) RecalculaDesconto();
            break;
        case C::TInicio::ZeraCheckIn:
            // The agreed check-in value serves one sale. Cleared here, it cannot be charged again
            // when the screen is next shown.
            ValorCheckIn = 0;
            CheckInCombinado = false;
            break;
        case C::TInicio::Salvar: ClickIfEnabled(btnSalvar); break;
        }
    }
    // The date handed over is used once. It is cleared after the steps have read it, so the next
    // sale does not start with an old date.
    if (modes.PodeIncluir && principalF) principalF->DataVendaEntregue = 0;
    SemCadastro = false;
    // After the start steps, because the layout also depends on the header's row, and those may
    // have just created it.
    LayoutRamoAtividade();
    const bool commission = CompanyText("EMPRESA_CONTROLA_COMISSAO") != QLatin1String("N");
    // A blank setting counts as yes: only the letter N turns the employee's controls off.
    vcl::SetEnabled(commission, edtFuncionario, lblFuncionario, btnNovoFuncionario);
    try {
        Nfse->Configura();
    } catch (const std::exception&) {
        // No NFS-e settings: the sale goes without the service document's fields.
    }
    // The document is loaded first and the scroll handler is then called by hand, so that what
    // depends on the current sale is brought up to date once, when its lists are open.
    if (principalF && principalF->OpenDocumentRequest) {
        OpenDataSets();
        tbClientesAfterScroll(tbClientes);
    }
    if (principalF && (principalF->ImprimirVenda || principalF->ImprimirDuasVias)) {
        {
            TcadVendaBusy loading(CarregandoDeFora);
            // The key comes from a function that may not be set; then -1 is asked for, which
            // matches no numbered sale. The lines are shown with their header, as the print needs
            // both.
            CadVendaColeta::MostraDocumentoComLinhas(*tbClientes, tbVendaItem, tbVendaitemCompl,
                                                     SalesScreens::PosSaleKey() ? SalesScreens::PosSaleKey()() : -1);
            tbClientesAfterScroll(tbClientes);
            DesabilitaTodos();
        }
        // This is outside the block above on purpose: the loading flag has been lowered by then,
        // and the print runs as it would for a document opened by the user.
        if (principalF->ImprimirVenda) btnImpVenda->Click();
        else Impressao->ImprimeA4(true, false, false);
    } else if (!(principalF && principalF->OpenDocumentRequest)) {
        AbertoComoVenda = false;
        // An ordinary opening begins a new sale right away. It does not when the quick mode has
        // already started one, when a search is about to open, or when the business parks
        // vehicles; a disabled button also stops it.
        if (!modes.VendaRapida && !PesquisarAoMostrar && !SaleBusiness::FatosDoRamo(business).ParksVehicles &&
            btnNovo->Enabled())
            btnNovo->Click();
    }
    // Cleared only now, because several branches above ask whether a document was requested. Left
    // set, it would make the next opening load the old document again.
    if (principalF) principalF->OpenDocumentRequest = false;
    if (PesquisarAoMostrar) ClickIfEnabled(btnPesquisar);
    // Tells a purchase from a sale by the header's direction. For a purchase, the boxes of the
    // payment form and its two choices are hidden, as the instalments are then payables.
    const bool entry = tbClientes->Active() && !tbClientes->IsEmpty() &&
                       tbClientes->FieldByName(QStringLiteral("ENTRADA_SAIDA"))->AsString() == R::Valor::Entrada;
    vcl::SetVisible(!entry, edtFormaPgto, lblFormaPgto, rbFixas, rbOutras);
    if (principalF) principalF->HideSplash();
    // Near the end, as the captions need the final document and the layout's tabs. The sizes come
    // last, since FormCanResize works with the controls as they now stand.
    TrocaLabel();
    ApplyScreenAvailability();
    FormCanResize();
}

// ---- Close ------------------------------------------------------------------------------------------

void TcadVendaF::DiscardAndCancelHeader()
{
    // Gives up the document being typed: the cached changes of each list are dropped and the
    // header's edit is cancelled. The busy flag covers it all, so that the moves this causes are
    // not taken for the user's.
    TcadVendaBusy busy(Ocupado);
    CadVendaColeta::Descarta({tbVendaitemCompl, tbVendaItem, tbColunas});
    CadVendaColeta::CancelaCabecalho(*tbClientes);
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(RamoAtividade());
    CadVendaColeta::Descarta({tbOdontoGrama, tbParcelas, tbPagar});
    // The removed lines and the garments are dropped only for the businesses that work with them,
    // by the same facts that decide elsewhere whether they are kept.
    if (fatos.OpenTakesStock) CadVendaColeta::Descarta({tbRemovidoCondicional});
    if (fatos.KeepsGarments) CadVendaColeta::Descarta({tbPecas});
}

void TcadVendaF::FormClose(TObject*, TCloseAction& Action)
{
    AlterandoSalvo = false;
    // Takes the focus away first, so that the edit the user was in is left and hands over its
    // text. The question about unsaved work below then sees the last field as well.
    SetActiveControl(nullptr);
    if (principalF) principalF->OpenDocumentRequest = false;
    // The rules decide from the business and the way the screen was opened what follows the
    // closing: the browser alone, the browser as well, or the reservations.
    const CadVendaComandos::TFechar plan =
        CadVendaComandos::Fechar({RamoAtividade(), principalF && principalF->ModoLocacao, VoltarAoNavegador,
                                  SalesScreens::BrowserRequest().ModeText});
    if (plan.SoNavegador) {
        // The stay business goes back to its browser; nothing is asked.
        PrincipalScreens::Open(QStringLiteral("TpesqVendaF"), *principalF);
        if (principalF) principalF->HideSplash();
        Action = caHide;
        return;
    }
    if (tbClientes->Active() && HeaderEditing()) {
        // A refusal cancels the closing: caNone leaves the form open with the document still in
        // edit, and nothing has been discarded yet.
        if (!CadVendaTela::Confirma(QStringLiteral("Tem certeza que deseja sair sem salvar?"))) {
            Action = caNone;
            return;
        }
        // Runs before the flags below are cleared, so the document is given up while the screen
        // still knows what kind of work it was doing.
        DiscardAndCancelHeader();
        if (principalF) principalF->HideSplash();
        DesabilitaTodos();
    }
    // Browse state: the busy flag stays set until the next load or command clears it.
    Ocupado = true;
    if (principalF) {
        principalF->IncluirVendaPedido = false;
        principalF->AlterarVendaPedido = false;
        principalF->PurchaseMode = false;
    }
    // The flag is lowered before the browser opens, so the wish to return to it is used once and
    // not repeated at the next closing.
    if (plan.Navegador) {
        VoltarAoNavegador = false;
        if (principalF) PrincipalScreens::Open(QStringLiteral("TpesqVendaF"), *principalF);
    }
    // The reservation mode ends whether or not the reservations screen follows; the plan decides
    // only about opening that screen.
    if (ModoReserva && !HeaderEditing()) {
        ModoReserva = false;
        if (plan.Reservas && principalF) PrincipalScreens::Open(QStringLiteral("TcadReservasF"), *principalF);
    }
    // Asked a second time, because the screens opened above may have put a document in edit here.
    // The form then stays open instead of hiding work in progress.
    if (tbClientes->Active() && HeaderEditing()) {
        Action = caNone;
        return;
    }
    if (principalF) principalF->HideSplash();
    // The form is hidden and not destroyed, so its members live on to the next opening. This is
    // why FormShow resets flags and restores the geometry.
    Action = caHide;
}

// ---- Keys -------------------------------------------------------------------------------------------

void TcadVendaF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    namespace K = CadVendaTeclas;
    // The rule gets the key with its modifiers, and also whether the header is in edit and whether
    // saving is possible, since the same key can mean different things in the two states.
    const K::TTecla t = K::Tecla({Key, Shift.Contains(ssCtrl), Shift.Contains(ssShift), Shift.Contains(ssAlt),
                                  HeaderEditing(), btnSalvar->Enabled()});
    // The key is swallowed before the command runs. Some commands open windows, and the key must
    // not reach the focused control after they return.
    if (t.Consome) Key = 0;
    switch (t.Comando) {
    case K::TComando::Nenhum: return;
    case K::TComando::Fecha: Close(); return;
    // With Shift the pages are walked backwards.
    case K::TComando::Aba: vcl::SelectNextPage(*suiPageControl1, !Shift.Contains(ssShift)); return;
    case K::TComando::Item:
        // Moving the focus to the grid first makes the edit the user was in finish its exit before
        // the item screen opens.
        if (gridItens->CanFocus()) gridItens->SetFocus();
        CadastraItem();
        return;
    case K::TComando::Salvar: btnSalvar->Click(); return;
    case K::TComando::Cte: btnCte->Click(); return;
    case K::TComando::Mdfe: btnMdfe->Click(); return;
    default: break;
    }
    // The order must follow the commands from Novo onwards, because the position is worked out by
    // subtraction: Novo gives 0 and btnNovo, the command after it gives 1 and btnAlterar. A
    // command inserted in between needs its button at the same place here.
    TButton* const buttons[] = {btnNovo,     btnAlterar,  btnCancelar, btnExcluir, btnPesquisar,
                                btnImpVenda, btnImpCupom, btnNfe,      btnNfse,    btnNfce};
    ClickIfEnabled(buttons[int(t.Comando) - int(K::TComando::Novo)]);
}

void TcadVendaF::FormKeyPress(TObject*, QChar& Key)
{
    // Only while browsing is T a command. During an edit it has to remain an ordinary letter, or
    // no text with a T could be typed.
    if (HeaderEditing() || (Key != QLatin1Char('T') && Key != QLatin1Char('t'))) return;
    // Cleared at once, so the letter does not also reach the control that has the focus.
    Key = QChar();
    if (!principalF || !PrincipalScreens::Open(QStringLiteral("TcadECFF"), *principalF)) {
        CadVendaTela::Aviso(QStringLiteral("A tela \"Impressoras\" ainda não está disponível."));
        return;
    }
    // Read again after the printers' screen, as its settings may have been changed there.
    try {
        if (dadosF) dadosF->ReopenECF();
    } catch (const std::exception&) {
        // The register's row is read again at the next print.
    }
}

// ---- Browse and edit state --------------------------------------------------------------------------

void TcadVendaF::SetHeaderEntry(bool on)
{
    // The one list of the controls that follow the header's edit state. A new header field belongs
    // here, or it would stay as the form file left it while browsing. Exceptions for certain
    // documents are applied afterwards by HabilitaTodos.
    vcl::SetEnabled(on, DBEdit1, edtCliente, edtFornecedor, edtCfop, edtDtVenda, edtFuncionario, edtDepartamento,
                    edtModelo, edtSerie, edtFinalidade, edtFrete, edtDesconto, edtPcDesconto, edtFormaPgto,
                    cbFormaPagamento, suiDBEdit15, suiDBEdit8, chkGerarSped, suiDBCheckBox1, edtCelularModelo,
                    edtVeiculo, cbModalidadeFrete, edtCte, edtChaveReferenciada, cbPgtoNfe, edtChave, lblChave,
                    btnAdicionarChave, edtDescontoServico, edtPcDescontoServico, edtBcIcmsSubst, edtVlIcmsSubst,
                    edtVlIpi, edtVlFrete, edtVlSeguro, edtVlOutrasDesp, edtComissaoVenda, edtComissaoIndicacao,
                    edtPlaca, edtAno, edtCor, edtKm, edtChassis, edtOutras, memoDefeito, memoAcessorios, edtCelularCor,
                    edtCelularFabricante, edtCelularImei, edtCelularAcessorios, memoCelularDefeito,
                    memoCelularComplementares, btnFunrural);
    // The freight buttons wait for a modality to be chosen.
    if (!on) vcl::SetEnabled(false, btnLancarFrete, btnRemoverFrete);
}

// Opens the document for typing: first every header control, then the restrictions that the rules
// give for this document, business and company.
void TcadVendaF::HabilitaTodos()
{
    if (!tbClientes->Active()) return;
    // The rule's answers depend on the model, the number of instalments, whether a saved sale is
    // being changed, the direction of the document, the commission setting and the business.
    const CadVendaEstado::THabilita e = CadVendaEstado::Habilita(
        {edtModelo->Text(), CampoNumero(tbClientes, "NR_PARCELAS"), AlterandoSalvo,
         tbClientes->FieldByName(QStringLiteral("ENTRADA_SAIDA"))->AsString() == R::Valor::Entrada,
         CompanyText("EMPRESA_CONTROLA_COMISSAO") == QLatin1String("S"), RamoAtividade()});
    // Has to come before the lines that follow, which take back some of what it enables, such as
    // the key, the department and the employee. In the other order those restrictions would be
    // undone.
    SetHeaderEntry(true);
    for (TDBGrid* g : {gridItens, gridParcelas}) g->SetReadOnly(false);
    memoObservacao->SetReadOnly(false);
    vcl::SetEnabled(e.Chave, lblChave, edtChave);
    // Written through the header's writer as a change of this one column, so it joins the draft
    // and is saved with the document.
    if (e.LimpaBoletoEntrada) {
        SaleDocumentHeader::THeaderChange c;
        c.BoletoEntrada = QStringLiteral("N");
        CadVendaCabecalhoEscrita::Grava(*tbClientes, c);
    }
    if (!e.Departamento) edtDepartamento->SetEnabled(false);
    // The print is taken from the stored document, so it waits until the edit has ended;
    // DesabilitaTodos offers it again.
    btnImpVenda->SetEnabled(false);
    edtFuncionario->SetEnabled(e.Funcionario);
    memoEstadia->SetEnabled(e.Estadia);
    cbModalidadeFrete->SetEnabled(e.Modalidade);
}

// The counterpart of HabilitaTodos, called after a load and after an edit is given up. Grids and
// the note become read-only instead of disabled, so they can still be scrolled and read.
void TcadVendaF::DesabilitaTodos()
{
    SetHeaderEntry(false);
    gridItens->SetReadOnly(true);
    gridParcelas->SetReadOnly(true);
    memoObservacao->SetReadOnly(true);
    memoEstadia->SetEnabled(false);
    for (TLabel* l : lblParcelas) l->Font().SetColor(clBlue);
    // A sale counts as shown only when its number is filled in: an open table can also stand on no
    // row, or on one that has no number yet.
    const bool shown = tbClientes->Active() && !tbClientes->IsEmpty() &&
                       !tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsString().isEmpty();
    // Printing would reveal the amounts, so it stays disabled while values are hidden, even for a
    // document that is shown.
    btnImpVenda->SetEnabled(shown && !(dadosF && dadosF->HideValues));
}

// ---- Tabs, timers, layout ---------------------------------------------------------------------------

void TcadVendaF::suiPageControl1Change(TObject*)
{
    namespace K = CadVendaTeclas;
    // The rule turns the page's position and the business into a place for the focus and a choice
    // of menu entries; the page's index alone is not enough, since the business plays a part.
    const K::TAba a = K::Aba(suiPageControl1->ActivePageIndex(), RamoAtividade());
    // The order follows the rule's values, starting with none. For the instalments, the box of the
    // payment form is used if it is visible; FormShow hides it for purchases, and then the focus
    // goes to cbFormaPagamento.
    TControl* const foco[] = {nullptr,
                              edtCelularModelo,
                              edtVeiculo,
                              edtFormaPgto->Visible() ? static_cast<TControl*>(edtFormaPgto) : cbFormaPagamento,
                              edtChaveReferenciada,
                              cbPgtoNfe};
    CadVendaTela::Foco(foco[int(a.Foco)]);
    // The item menu serves two grids. The entries for columns and those for lines exclude each
    // other, so the commands offered belong to the page in front.
    for (TMenuItem* m : mnuColunas) m->SetVisible(a.Colunas);
    for (TMenuItem* m : mnuLinhas) m->SetVisible(!a.Colunas);
}

void TcadVendaF::suiPageControl2Change(TObject*)
{
    // The first two pages have a control to start in; on any other page the focus is left where it
    // is.
    TControl* target = suiPageControl2->ActivePageIndex() == 0   ? static_cast<TControl*>(cbModalidadeFrete)
                       : suiPageControl2->ActivePageIndex() == 1 ? static_cast<TControl*>(edtCte)
                                                                 : nullptr;
    if (target && target->CanFocus()) target->SetFocus();
}

void TcadVendaF::TimerCloseTimer(TObject*)
{
    // Stopped first, because a timer goes on firing: Close can show a question and wait for the
    // answer, and the timer would then try to close the form again behind it.
    TimerClose->SetEnabled(false);
    if (!(principalF && principalF->ModoLocacao)) {
        Close();
        return;
    }
    // In the rental mode the form is just hidden, without FormClose and its questions, so the two
    // modes that it would otherwise deal with are lowered here.
    Hide();
    ModoReserva = false;
    ModoCheckIn = false;
}

void TcadVendaF::timerhideTimer(TObject*)
{
    // One shot: the timer would otherwise keep moving the form away again after FormShow has
    // brought it back.
    timerhide->SetEnabled(false);
    // Back to normal before moving, since a maximised window would not take the bounds set below.
    SetWindowState(wsNormal);
    // The place is remembered only while the form has a real size. If this runs when the form is
    // already parked, storing 1x1 would lose the spot that FormShow has to restore.
    if (width() > 1) hiddenFrom_ = geometry();
    // Small and outside the desktop, yet still open, so that a print can go on working with its
    // controls.
    SetBounds(-300, -300, 1, 1);
}

void TcadVendaF::TimerTABTimer(TObject*)
{
    TimerTAB->SetEnabled(false);
    // The key press is queued and handled after the present event, so the control has finished its
    // own work before the focus moves on. The event queue takes over the new event and frees it.
    // With no focused control, nothing is sent.
    if (QWidget* focused = QApplication::focusWidget())
        QCoreApplication::postEvent(focused, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void TcadVendaF::FormCanResize()
{
    const int width = ClientWidth();
    const bool supplier = CompanyText("EMPRESA_FORN_VENDA") == QLatin1String("S");
    // The customer's buttons follow its lookup on the same row, its warning sits on the caption's
    // line, so neither lies over the row below.
    TControl* const row[] = {edtCliente,    btnAlterarCliente,    btnHist,
                             suiButton13,   lblAvisoCliente,      edtFornecedor,
                             lblFornecedor, btnAlterarFornecedor, btnNovoFornecedor};
    // The rule returns one rectangle for each control of the row, in the order of the list above,
    // so both have to be changed together.
    const auto bounds = R::CustomerRow(width, supplier, edtCliente->Left(), edtCliente->Top(), edtCliente->Height());
    for (size_t i = 0; i < bounds.size(); ++i)
        row[i]->SetBounds(bounds[i].Left, bounds[i].Top, bounds[i].Width, bounds[i].Height);
    // From position 5, edtFornecedor, the row holds the supplier's controls. They are shown only
    // where the company sells with a supplier; the five before them always stay.
    for (size_t i = 5; i < std::size(row); ++i) row[i]->SetVisible(supplier);
    pnlBotoes->SetWidth(width);
    // The two rows of the bar from left to right. Each must hold at least as many buttons as
    // BarRow returns cells for it, since the loop below goes by the cells.
    const std::vector<TButton*> bar[] = {{btnNovo, btnAlterar, btnSalvar, btnCancelar, btnExcluir, btnPesquisar,
                                          btnImpVenda, btnImpCupom, btnNotasLancar, btnLocalizarKit},
                                         {btnNfe, btnNfse, btnNfce, btnCte, btnMdfe, btnDuplicar, btnUnificar,
                                          btnReceber, btnCorrPesagem, btnRessomar, btnConsProdutos}};
    for (int r = 0; r < 2; ++r) {
        // BarRow counts its rows from 1, the array from 0. Only the left edge and the width come
        // from the rule; the top and the height stay as the form file has them.
        const auto cells = R::BarRow(width, r + 1);
        for (size_t i = 0; i < cells.size(); ++i)
            bar[r][i]->SetBounds(cells[i].Left, bar[r][i]->Top(), cells[i].Width, bar[r][i]->Height());
    }
    // The memo takes what is left beside a fixed part of 702, with 60 as the least: a client width
    // of 1366 gives 664, while 700 would give -2 and so becomes 60.
    if (SaleBusiness::FatosDoRamo(RamoAtividade()).ShowsStay) memoEstadia->SetWidth(std::max(width - 702, 60));
}

void TcadVendaF::Configuraes1Click(TObject*)
{
    // A local without an owner, freed when the method ends. That works because ShowModal returns
    // only after the dialog has been closed.
    TcadConfigF dialog(nullptr, dadosF);
    dialog.ShowModal();
}
