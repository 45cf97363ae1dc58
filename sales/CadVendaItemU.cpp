/*
 * Runs the form that enters or changes one line of a sale, purchase or consumption document. A
 * search typed by the user passes through Timer3 to localiza, and a move in the result list copies
 * the product into the dataset behind bancodedados. The exit handlers of the value edits read that
 * line into a TValues, let the CadVendaItemRules functions recompute it and write the differences
 * back. suiButton2Click checks the line, posts it through PostLine and then closes the form or
 * starts the next line with NovoItem. The adapter at the end must set the data source before the
 * form is shown.
 */
#include "sales/CadVendaItemU.h"

#include "catalog/ConsultaPrecoRules.h"
#include "catalog/ConsultaPrecoU.h"
#include "catalog/ProductByCode.h"
#include "catalog/cadCoresU.h"
#include "catalog/cadMaterialU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadQtdeTapeteU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalServicesRules.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleDocumentHeader.h"
#include "sales/SaleItemPriceTable.h"
#include "sales/SalesScreens.h"

#include <QLabel>

#include <exception>
#include <optional>
#include <utility>

// The destructor resets this only when it still points at the instance being destroyed, so
// destroying another instance leaves the pointer as it is.
TCadVendaItemF* CadVendaItemF = nullptr;

namespace {

namespace IR = CadVendaItemRules;

// Null counts as not open, so callers can pass Line() without testing it first. Browse state
// counts as not open too, which is why the handlers built on this test leave a line alone while
// the form merely shows it.
bool ItemFormOpen(const TDataSet* s) { return s && (s->State() == dsInsert || s->State() == dsEdit); }

TModalResult ItemFormInfo(const QString& text)
{
    return MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("Informação"));
}

// The station's config.ini, in the working folder.
QString ItemFormConfigIni() { return (dadosF ? dadosF->WorkingFolder() : QString()) + QStringLiteral("config.ini"); }

// These captions double as state. Handlers compare the text on suiButton2 with the two constants
// to tell a changed line from a new one, so the texts must stay different from each other and the
// button must be given these constants, not a separately typed literal.
const QString kSalvar = QStringLiteral("F4 - Salvar");
const QString kAlterar = QStringLiteral("F4 - Alterar");

} // namespace

// Without a database argument the form falls back to the one on the shared data module. The
// datasets are made before CreateControls because the grid and the lookup combos take their
// sources there, and Wire has to follow because it attaches handlers to controls that must already
// exist.
TCadVendaItemF::TCadVendaItemF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("CadVendaItemF"));
    SetCaption(QStringLiteral("Itens da Venda"));
    SetKeyPreview(true);
    // The datasets and data sources made here are deleted by hand in the destructor, so one added
    // to this block needs its own delete there as well.
    qryLocaliza = new TQuery(db_);
    dsLocaliza = new TDataSource(qryLocaliza);
    tbGrupos = new TTable(db_);
    tbGrupos->TableName = QStringLiteral("GRUPOCUSTO");
    tbGrupos->IndexFieldNames = QStringLiteral("TETO");
    tbFuncionarios = new TTable(db_);
    tbFuncionarios->TableName = QStringLiteral("FUNCIONARIO");
    // The three status filters keep inactive rows out of the lookup combos, so a stored line that
    // refers to an employee, material or colour no longer marked ATIVO finds no matching row in
    // its list.
    tbFuncionarios->SetFilter(QStringLiteral("FUNC_STATUS = 'ATIVO'"));
    tbFuncionarios->SetFiltered(true);
    tbFuncionarios->IndexFieldNames = QStringLiteral("NM_FUNCIONARIO");
    dsFuncionarios = new TDataSource(tbFuncionarios);
    tbMaterial = new TTable(db_);
    tbMaterial->TableName = QStringLiteral("CAD_MATERIAL");
    tbMaterial->SetFilter(QStringLiteral("MATERIAL_STATUS = 'ATIVO'"));
    tbMaterial->SetFiltered(true);
    tbMaterial->IndexFieldNames = QStringLiteral("MATERIAL_DESCRICAO");
    dsMaterial = new TDataSource(tbMaterial);
    tbCor = new TTable(db_);
    tbCor->TableName = QStringLiteral("CAD_COR");
    tbCor->SetFilter(QStringLiteral("COR_STATUS = 'ATIVO'"));
    tbCor->SetFiltered(true);
    tbCor->IndexFieldNames = QStringLiteral("COR_DESCRICAO");
    dsCor = new TDataSource(tbCor);
    qryCFOP = new TQuery(db_);
    // edtCfopExit sets the parameter, opens the query, looks only at whether a row came back and
    // closes it again, so no row is kept between two checks.
    qryCFOP->SQL.SetText(QStringLiteral("select cod_cfop, natureza_cfop, descricao from cfop where cod_cfop=:pCFOP"));
    CreateControls();
    CreateSideControls();
    Wire();
    WireKeys();
    DoCreate();
    // PegaPesoBalanca sets this again before it reads the scale, so its reading does not depend on
    // the value given here.
    if (dadosF) dadosF->WeighForSaleItem = true;
}

// The data-aware controls are children of the form and are destroyed after this body has run. They
// are therefore detached first; otherwise they would still point at sources and datasets that the
// deletes below have freed.
TCadVendaItemF::~TCadVendaItemF()
{
    Bind(nullptr);
    suiDBGrid1->SetDataSource(nullptr);
    gridLinhas->SetDataSource(nullptr);
    memoInfAdicional->SetDataSource(nullptr);
    memoComplemento->SetDataSource(nullptr);
    for (TDBEdit* e :
         {edtVlIpi, edtVlIcms, edtPcIcms, edtPcIpi, edtBcIcms, edtCst, edtVlIcmsSt, edtBcIcmsSt, edtOrigem})
        e->SetDataSource(nullptr);
    cbFuncionario->SetListSource(nullptr);
    // A source is deleted before the dataset it stands on, the reverse of the order in which the
    // constructor built them, so no source is left referring to a freed dataset.
    delete dsLocaliza;
    delete qryLocaliza;
    cbMaterial->SetListSource(nullptr);
    cbCor->SetListSource(nullptr);
    delete dsMaterial;
    delete tbMaterial;
    delete dsCor;
    delete tbCor;
    delete dsFuncionarios;
    delete tbFuncionarios;
    delete tbGrupos;
    delete qryCFOP;
    if (CadVendaItemF == this) CadVendaItemF = nullptr;
}

// ---- Controls --------------------------------------------------------------------------------------

void TCadVendaItemF::CreateControls()
{
    // Positions are absolute client coordinates. pnlDescricao and pnlCompra both start at 8, 356
    // and pnlCompra is the taller of the two, so FormShow shows one and hides the other; whoever
    // moves either panel has to keep that pairing in mind.
    SetClientSize(1280, 720);
    auto label = [this](QWidget* parent, const QString& caption, int x, int y, int w) {
        return vcl::MakeLabel(parent ? parent : this, caption, {x, y, w, 18});
    };
    auto dbedit = [](QWidget* parent, const char* name, int x, int y, int w) {
        auto* e = new TDBEdit(parent);
        e->SetName(QLatin1String(name));
        e->SetBounds(x, y, w, 26);
        return e;
    };
    // Hidden and tied to no field: its one task is to hold the data source of the line. Line()
    // reads the dataset back from here, so it finds nothing until the adapter's Mostra or Bind has
    // set a source.
    bancodedados = new TDBEdit(this);
    bancodedados->SetName(QStringLiteral("bancodedados"));
    bancodedados->SetVisible(false);

    // Top: kind, search, options, list.
    label(nullptr, QStringLiteral("Tipo Venda:"), 8, 8, 100);
    suiDBComboBox1 = new TDBComboBox(this);
    suiDBComboBox1->SetName(QStringLiteral("suiDBComboBox1"));
    for (const QString& k : IR::LineKinds()) suiDBComboBox1->Items().Add(k);
    suiDBComboBox1->SetBounds(8, 28, 220, 26);
    suiDBComboBox1->SetDataField(QStringLiteral("TIPOVENDAITEM"));
    lblPesquisa = label(nullptr, QStringLiteral("F2 - Pesquisar (ENTER p/ localizar)"), 240, 8, 300);
    edtPesquisa = new TEdit(this);
    edtPesquisa->SetName(QStringLiteral("edtPesquisa"));
    edtPesquisa->SetCharCase(ecUpperCase);
    edtPesquisa->SetBounds(240, 28, 556, 26);
    btnProdutos = new TButton(this);
    btnProdutos->SetName(QStringLiteral("btnProdutos"));
    btnProdutos->SetCaption(QStringLiteral("Novo"));
    btnProdutos->SetBounds(800, 4, 90, 26);
    btnAlterarProduto = new TButton(this);
    btnAlterarProduto->SetName(QStringLiteral("btnAlterarProduto"));
    btnAlterarProduto->SetCaption(QStringLiteral("Alterar"));
    btnAlterarProduto->SetBounds(800, 32, 90, 26);
    btnConsultar = new TButton(this);
    btnConsultar->SetName(QStringLiteral("btnConsultar"));
    btnConsultar->SetCaption(QStringLiteral("Consultar"));
    btnConsultar->SetBounds(800, 60, 90, 26);
    rbContenha = new TRadioButton(this);
    rbContenha->SetCaption(QStringLiteral("Contenha..."));
    rbContenha->SetBounds(900, 8, 120, 20);
    rbIniciaCom = new TRadioButton(this);
    rbIniciaCom->SetCaption(QStringLiteral("Inicia com..."));
    rbIniciaCom->SetBounds(900, 30, 120, 20);
    chkIncremental = new TCheckBox(this);
    chkIncremental->SetCaption(QStringLiteral("Incremental"));
    chkIncremental->SetBounds(1030, 8, 120, 20);
    chkPassarLeitor = new TCheckBox(this);
    chkPassarLeitor->SetCaption(QStringLiteral("Vender 1 produto ao passar o leitor"));
    chkPassarLeitor->SetBounds(900, 52, 300, 20);
    chkEnterIncluir = new TCheckBox(this);
    chkEnterIncluir->SetCaption(QStringLiteral("Vender 1 Produto ao pressionar enter sobre ele"));
    chkEnterIncluir->SetBounds(900, 74, 330, 20);
    cbLegenda = new TComboBox(this);
    // localiza trims the leading blanks off the chosen entry, so the lookup rule receives the bare
    // word.
    for (const char* l : {"  Todos", "  Fiscal", "  Normal"}) cbLegenda->Items().Add(QLatin1String(l));
    cbLegenda->SetItemIndex(0);
    cbLegenda->SetBounds(1030, 30, 120, 22);
    cbTamanho = new TComboBox(this);
    for (const char* s : {"", "P", "M", "G"}) cbTamanho->Items().Add(QLatin1String(s));
    cbTamanho->SetBounds(1160, 30, 60, 22);
    // While this combo is hidden localiza passes an empty size, so a choice left in it cannot
    // narrow a search.
    cbTamanho->SetVisible(false);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 100, 900, 250);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetDataSource(dsLocaliza);
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"CODIGO", "Cod.Interno", 80},
                   {"COD_BARRAS", "Cod.Barras", 120},
                   {"IMEI", "Cod.For.", 90},
                   {"NOME_PRODUTO", "Produto", 360},
                   {"CUSTO", "Vlr.Custo", 80},
                   {"VL_VENDA", "Valor", 80},
                   {"PROD_VLVENDA_ATACADO", "Vlr.Caixa", 80},
                   {"QT_ESTOQUE", "Qtde", 70},
                   {"QT_ESTOQUE_FISCAL", "Estoq.Fisc.", 80},
                   {"GRUPO", "Grupo", 120},
                   {"GRUPO_COMISSAO", "%", 40},
                   {"UNIDADE", "UND", 40},
                   {"NCM", "NCM", 80},
                   {"FABRICANTE", "Fabricante", 120},
                   {"NOME_VULGAR", "Modelo", 100},
                   {"MEDIDA", "Medida", 60}};
    for (const auto& c : columns) {
        TColumn* col = suiDBGrid1->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.title), c.width);
        col->SetTitleColor(TColor(13798993));
    }
    // The title colours mark the sort column: this colour for the column sorted by, the one in the
    // loop for the others. suiDBGrid1TitleClick repaints them with the same two values.
    // NOME_PRODUTO starts marked because FormShow sets it as the initial order.
    suiDBGrid1->ColumnByField(QStringLiteral("NOME_PRODUTO"))->SetTitleColor(TColor(8868643));
    // The cost column shows while selling at cost is allowed.
    suiDBGrid1->ColumnByField(QStringLiteral("CUSTO"))->SetVisible(false);
    auto* grdPopup = new TPopupMenu(this);
    TMenuItem* grdAlterar = grdPopup->Add(QStringLiteral("&Alterar"));
    // Decided at each opening of the menu, since the lookup may have closed or moved to another
    // row in between. The click handler reads COD_PRODUTO without testing again, so it relies on
    // this check having disabled the item when there is no product.
    grdPopup->OnPopup = [this, grdAlterar](TObject*) {
        grdAlterar->SetEnabled(qryLocaliza->Active() && !qryLocaliza->IsEmpty() &&
                               !qryLocaliza->FieldByName(QStringLiteral("COD_PRODUTO"))->IsNull());
    };
    grdAlterar->OnClick = [this](TObject*) {
        TCadProdutosBasicoF form(this, db_);
        form.OpenProductMode = true;
        form.OpenProductCode = qryLocaliza->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
        form.ShowModal();
    };
    suiDBGrid1->SetPopupMenu(grdPopup);
    // The document's lines, read only.
    gridLinhas = new TDBGrid(this);
    gridLinhas->SetName(QStringLiteral("gridLinhas"));
    gridLinhas->SetBounds(914, 100, 358, 250);
    gridLinhas->SetReadOnly(true);
    gridLinhas->AddColumn(QStringLiteral("SERVICO"), QStringLiteral("Produto / Serviço"), 150);
    gridLinhas->AddColumn(QStringLiteral("QTDE"), QStringLiteral("Qtde"), 50);
    gridLinhas->AddColumn(QStringLiteral("VL_VENDIDO"), QStringLiteral("Vlr. Total"), 70);
    gridLinhas->AddColumn(QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Funcionário"), 80);
    auto* linesPopup = new TPopupMenu(this);
    linesPopup->Add(QStringLiteral("Incluir"))->OnClick = [this](TObject*) { NovoItem(); };
    // Goes through the grid's key handler with a made-up Delete key, so the menu and the keyboard
    // share the same guards and the same treatment of a new line that is still waiting to be
    // filled.
    linesPopup->Add(QStringLiteral("Excluir"))->OnClick = [this](TObject*) {
        Word key = VK_DELETE;
        gridLinhasKeyDown(nullptr, key, {});
    };
    gridLinhas->SetPopupMenu(linesPopup);

    // The sale taxes.
    pnlImpostos = new TPanel(this);
    pnlImpostos->SetBounds(8, 604, 620, 50);
    {
        // Each row carries the address of a member pointer, so the loop both creates the edit and
        // stores it in its member. Nine edits at a step of 68 starting from 2 reach x 614, which
        // still fits the panel width of 620; a tenth would need a wider panel.
        const struct {
            TDBEdit** edit;
            const char* name;
            const char* field;
            const char* caption;
        } taxes[] = {{&edtVlIpi, "edtVlIpi", "VL_IPI", "Valor IPI"},
                     {&edtVlIcms, "edtVlIcms", "VL_ICMS", "Vlr. ICMS"},
                     {&edtPcIcms, "edtPcIcms", "PC_ICMS", "%ICMS"},
                     {&edtPcIpi, "edtPcIpi", "PC_IPI", "%IPI"},
                     {&edtBcIcms, "edtBcIcms", "BC_ICMS", "B.C. ICMS"},
                     {&edtCst, "edtCst", "CST", "CST"},
                     {&edtVlIcmsSt, "edtVlIcmsSt", "VL_ICMS_SUBST", "Vlr. ICMS ST"},
                     {&edtBcIcmsSt, "edtBcIcmsSt", "BC_ICMS_ST", "B.C. ICMS ST"},
                     {&edtOrigem, "edtOrigem", "ORIGEM_CST", "Orig."}};
        int x = 2;
        for (const auto& t : taxes) {
            label(pnlImpostos->Widget(), QString::fromUtf8(t.caption), x, 0, 66);
            *t.edit = dbedit(pnlImpostos->Widget(), t.name, x, 18, 64);
            (*t.edit)->SetDataField(QLatin1String(t.field));
            x += 68;
        }
    }
    for (TDBEdit* e : {edtCst, edtOrigem})
        e->OnKeyPress = [](TObject*, QChar& k) {
            // Replacing the key with a null character swallows it. Digits pass, and so does
            // character 8, the backspace, without which a typing mistake could not be erased.
            if (!(k.isDigit() || k == QChar(8))) k = QChar();
        };
    // Description.
    pnlDescricao = new TPanel(this);
    pnlDescricao->SetBounds(8, 356, 1264, 60);
    label(pnlDescricao->Widget(), QStringLiteral("Descrição*"), 4, 2, 200);
    suiDBEdit6 = dbedit(pnlDescricao->Widget(), "suiDBEdit6", 4, 22, 900);
    suiDBEdit6->SetCharCase(ecUpperCase);
    suiDBEdit6->SetDataField(QStringLiteral("SERVICO"));
    lblNcm = label(pnlDescricao->Widget(), QStringLiteral("NCM"), 912, 2, 80);
    edtNcm = dbedit(pnlDescricao->Widget(), "edtNcm", 912, 22, 110);
    edtNcm->SetMaxLength(8);
    edtNcm->SetDataField(QStringLiteral("NCM"));
    chkMostrarComp = new TCheckBox(pnlDescricao->Widget());
    chkMostrarComp->SetCaption(QStringLiteral("Mostrar Comp."));
    chkMostrarComp->SetBounds(1030, 24, 130, 20);
    label(this, QStringLiteral("Inf.Adicionais:"), 8, 656, 120);
    memoInfAdicional = new TDBMemo(this);
    memoInfAdicional->SetDataField(QStringLiteral("INFADICIONAL"));
    memoInfAdicional->SetBounds(8, 674, 620, 40);
    lblComplemento = label(this, QStringLiteral("Complemento Serviço"), 640, 656, 200);
    memoComplemento = new TDBMemo(this);
    memoComplemento->SetDataField(QStringLiteral("VENDAITEMCOMPL_DESCRICAO"));
    memoComplemento->SetBounds(640, 674, 632, 40);
    label(this, QStringLiteral("Limite Atual:"), 8, 610, 110);
    Label91 = label(this, QString(), 120, 610, 90);
    label(this, QStringLiteral("Limite Disponível:"), 220, 610, 130);
    Label92 = label(this, QString(), 350, 610, 90);
    label(this, QStringLiteral("Débito Atual:"), 450, 610, 110);
    Label93 = label(this, QString(), 560, 610, 90);

    // Quantity and values.
    pnlQuantidade = new TPanel(this);
    pnlQuantidade->SetBounds(8, 420, 1264, 60);
    lblQuantidade = label(pnlQuantidade->Widget(), QStringLiteral("Quantidade*"), 4, 2, 110);
    suiDBEdit3 = dbedit(pnlQuantidade->Widget(), "suiDBEdit3", 4, 22, 110);
    suiDBEdit3->SetDataField(QStringLiteral("QTDE"));
    label(pnlQuantidade->Widget(), QStringLiteral("Und.Venda"), 120, 2, 80);
    suiDBComboBox4 = new TDBComboBox(pnlQuantidade->Widget());
    suiDBComboBox4->SetName(QStringLiteral("suiDBComboBox4"));
    for (const QString& u : IR::SaleUnits()) suiDBComboBox4->Items().Add(u);
    suiDBComboBox4->SetBounds(120, 22, 80, 26);
    suiDBComboBox4->SetDataField(QStringLiteral("UNIDADE"));
    lblUnitario = label(pnlQuantidade->Widget(), QStringLiteral("Vlr. Unitário"), 210, 2, 120);
    suiDBEdit1 = dbedit(pnlQuantidade->Widget(), "suiDBEdit1", 210, 22, 120);
    suiDBEdit1->SetDataField(QStringLiteral("VL_UNIT"));
    label(pnlQuantidade->Widget(), QStringLiteral("Desc. (R$)"), 340, 2, 100);
    suiDBEdit2 = dbedit(pnlQuantidade->Widget(), "suiDBEdit2", 340, 22, 100);
    suiDBEdit2->SetDataField(QStringLiteral("DESCONTO"));
    label(pnlQuantidade->Widget(), QStringLiteral("Desc. (%)"), 450, 2, 80);
    suiEdit3 = new TEdit(pnlQuantidade->Widget());
    suiEdit3->SetName(QStringLiteral("suiEdit3"));
    suiEdit3->SetBounds(450, 22, 80, 26);
    // This edit is bound to no field. The percentage lives here and in Values.PercentText, and the
    // handlers keep the two in step by hand; the comma is the decimal mark in both.
    suiEdit3->SetText(QStringLiteral("0,00"));
    lblBruto = label(pnlQuantidade->Widget(), QStringLiteral("Total Bruto"), 540, 2, 120);
    suiDBEdit5 = dbedit(pnlQuantidade->Widget(), "suiDBEdit5", 540, 22, 120);
    suiDBEdit5->SetDataField(QStringLiteral("VL_BRUTO"));
    lblLiquido = label(pnlQuantidade->Widget(), QStringLiteral("Total Líquido"), 670, 2, 120);
    suiDBEdit4 = dbedit(pnlQuantidade->Widget(), "suiDBEdit4", 670, 22, 120);
    suiDBEdit4->SetDataField(QStringLiteral("VL_VENDIDO"));
    // One box with two meanings. FormShow changes the caption to Somente Apto for a business that
    // sells rooms, and the code then decides by the caption whether a tick means selling at cost
    // or listing apartments only. The caption text is therefore part of the logic.
    chkApto = new TCheckBox(pnlQuantidade->Widget());
    chkApto->SetCaption(QStringLiteral("Venda vlr. Custo"));
    chkApto->SetBounds(800, 24, 160, 20);
    lblPessoas = label(pnlQuantidade->Widget(), QStringLiteral("Nº de Pessoas"), 970, 2, 100);
    suiDBEdit10 = dbedit(pnlQuantidade->Widget(), "suiDBEdit10", 970, 22, 80);
    suiDBEdit10->SetDataField(QStringLiteral("QTDE_PESSOAS"));
    lblLados = label(pnlQuantidade->Widget(), QStringLiteral("Lado x Altura"), 1060, 2, 120);
    suiDBEdit28 = dbedit(pnlQuantidade->Widget(), "suiDBEdit28", 1060, 22, 60);
    suiDBEdit28->SetDataField(QStringLiteral("LARGURA"));
    suiDBEdit30 = dbedit(pnlQuantidade->Widget(), "suiDBEdit30", 1124, 22, 60);
    suiDBEdit30->SetDataField(QStringLiteral("ALTURA"));
    // dsLocalizaDataChange shows these three when the business prices pieces by their sides and
    // the chosen product has the unit M; for other units it hides them again.
    for (TControl* c : std::initializer_list<TControl*>{lblLados, suiDBEdit28, suiDBEdit30}) c->SetVisible(false);
    lblMaterial = label(this, QStringLiteral("Material"), 8, 556, 80);
    cbMaterial = new TDBLookupComboBox(this);
    cbMaterial->SetDataField(QStringLiteral("MATERIAL_CODIGO"));
    cbMaterial->SetListSource(dsMaterial);
    cbMaterial->SetKeyField(QStringLiteral("MATERIAL_CODIGO"));
    cbMaterial->SetListField(QStringLiteral("MATERIAL_DESCRICAO"));
    cbMaterial->SetBounds(8, 574, 200, 26);
    btnNovoMaterial = new TButton(this);
    btnNovoMaterial->SetCaption(QStringLiteral("Novo"));
    btnNovoMaterial->SetBounds(212, 572, 50, 30);
    lblCor = label(this, QStringLiteral("Cor"), 270, 556, 80);
    cbCor = new TDBLookupComboBox(this);
    cbCor->SetDataField(QStringLiteral("COR_CODIGO"));
    cbCor->SetListSource(dsCor);
    cbCor->SetKeyField(QStringLiteral("COR_CODIGO"));
    cbCor->SetListField(QStringLiteral("COR_DESCRICAO"));
    cbCor->SetBounds(270, 574, 200, 26);
    btnNovoCor = new TButton(this);
    btnNovoCor->SetCaption(QStringLiteral("Novo"));
    btnNovoCor->SetBounds(474, 572, 50, 30);
    for (TControl* c :
         std::initializer_list<TControl*>{lblMaterial, cbMaterial, btnNovoMaterial, lblCor, cbCor, btnNovoCor})
        c->SetVisible(false);

    // Employee, commission, CFOP and the buttons.
    pnlFuncionario = new TPanel(this);
    pnlFuncionario->SetBounds(8, 484, 1264, 64);
    lblFuncionario = label(pnlFuncionario->Widget(), QStringLiteral("Funcionário (Vendedor)"), 4, 2, 220);
    cbFuncionario = new TDBLookupComboBox(pnlFuncionario->Widget());
    cbFuncionario->SetName(QStringLiteral("cbFuncionario"));
    cbFuncionario->SetDataField(QStringLiteral("COD_FUNCIONARIO"));
    cbFuncionario->SetListSource(dsFuncionarios);
    cbFuncionario->SetKeyField(QStringLiteral("COD_FUNCIONARIO"));
    cbFuncionario->SetListField(QStringLiteral("NM_FUNCIONARIO"));
    cbFuncionario->SetBounds(4, 22, 240, 26);
    btnNovoFuncionario = new TButton(pnlFuncionario->Widget());
    btnNovoFuncionario->SetCaption(QStringLiteral("Novo"));
    btnNovoFuncionario->SetBounds(248, 20, 50, 30);
    // Asked once, when the form is built; FormShow does not ask again, so the button keeps this
    // state for the life of the form.
    btnNovoFuncionario->SetEnabled(PrincipalScreens::Available(QStringLiteral("TCadFuncionariosF")));
    // The new employee is in the list once the registry closes.
    btnNovoFuncionario->OnClick = [this](TObject*) {
        // The table is refreshed only when the registry screen was really opened and the table is
        // active, since refreshing a closed table makes no sense and FormShow is what opens it.
        if (principalF && PrincipalScreens::Open(QStringLiteral("TCadFuncionariosF"), *principalF) &&
            tbFuncionarios->Active())
            tbFuncionarios->Refresh();
    };
    lblComissao = label(pnlFuncionario->Widget(), QStringLiteral("Comissão"), 306, 2, 88);
    edtPcComissao = dbedit(pnlFuncionario->Widget(), "edtPcComissao", 306, 22, 84);
    edtPcComissao->SetDataField(QStringLiteral("PC_COMISSAO"));
    label(pnlFuncionario->Widget(), QStringLiteral("R$"), 396, 2, 60);
    edtComissao = dbedit(pnlFuncionario->Widget(), "edtComissao", 396, 22, 76);
    edtComissao->SetDataField(QStringLiteral("COMISSAO"));
    lblCfop = label(pnlFuncionario->Widget(), QStringLiteral("CFOP*"), 480, 2, 60);
    edtCfop = dbedit(pnlFuncionario->Widget(), "edtCfop", 480, 22, 70);
    edtCfop->SetDataField(QStringLiteral("COD_CFOP"));
    lblLado = label(pnlFuncionario->Widget(), QStringLiteral("Lado Trocado"), 840, 2, 120);
    cbLado = new TDBComboBox(pnlFuncionario->Widget());
    cbLado->SetName(QStringLiteral("cbLado"));
    for (const char* side : {"DIREITO", "ESQUERDO", "NENHUM"}) cbLado->Items().Add(QLatin1String(side));
    cbLado->SetBounds(840, 22, 120, 26);
    cbLado->SetDataField(QStringLiteral("LADO"));
    suiButton44 = new TButton(pnlFuncionario->Widget());
    suiButton44->SetName(QStringLiteral("suiButton44"));
    suiButton44->SetCaption(QStringLiteral("F5 - Tabela Preço"));
    suiButton44->SetBounds(566, 18, 140, 34);
    suiButton44->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadSelecionaTabelaPrecoF")));
    suiButton44->OnClick = [this](TObject* s) { suiButton44Click(s); };
    btnListaPecas = new TButton(pnlFuncionario->Widget());
    btnListaPecas->SetCaption(QStringLiteral("F6 - Lista Peças"));
    btnListaPecas->SetBounds(704, 18, 130, 34);
    btnListaPecas->SetVisible(false);
    lblPecas = label(pnlFuncionario->Widget(), QStringLiteral("Peças: 00"), 704, 54, 130);
    lblPecas->SetVisible(false);
    btnListaPecas->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadListaPecasF")));
    btnListaPecas->OnClick = [this](TObject*) {
        // The pieces are counted again after the list screen has closed, and only if it could be
        // opened, so the label follows what was changed there.
        if (principalF && PrincipalScreens::Open(QStringLiteral("TcadListaPecasF"), *principalF)) TotalPecas();
    };
    suiButton2 = new TButton(pnlFuncionario->Widget());
    suiButton2->SetName(QStringLiteral("suiButton2"));
    suiButton2->SetCaption(kSalvar);
    suiButton2->SetBounds(980, 14, 140, 40);
    suiButton3 = new TButton(pnlFuncionario->Widget());
    suiButton3->SetName(QStringLiteral("suiButton3"));
    suiButton3->SetCaption(QStringLiteral("F3-X"));
    suiButton3->SetBounds(1124, 14, 120, 40);
    label(this, QStringLiteral("TOTAL:"), 640, 610, 60);
    edtTotal = new TEdit(this);
    edtTotal->SetName(QStringLiteral("edtTotal"));
    edtTotal->SetReadOnly(true);
    edtTotal->SetBounds(700, 606, 130, 26);
    Panel8 = new TPanel(this);
    Panel8->SetBounds(840, 560, 420, 40);
    Label7 = new TLabel(Panel8->Widget());
    Label7->SetBounds(8, 10, 400, 20);
    Panel8->SetVisible(false);

    // The purchase panel.
    pnlCompra = new TPanel(this);
    // The purchase edits are bound to fields that the sale panels also show, such as VL_UNIT,
    // QTDE, VL_BRUTO and COD_CFOP. Both sets therefore follow the same line, and switching between
    // sale and purchase is a matter of visibility alone.
    pnlCompra->SetBounds(8, 356, 1264, 64);
    label(pnlCompra->Widget(), QStringLiteral("Vlr.Unitário"), 4, 2, 110);
    suiDBEdit16 = dbedit(pnlCompra->Widget(), "suiDBEdit16", 4, 22, 110);
    suiDBEdit16->SetDataField(QStringLiteral("VL_UNIT"));
    label(pnlCompra->Widget(), QStringLiteral("Quantidade"), 120, 2, 90);
    suiDBEdit21 = dbedit(pnlCompra->Widget(), "suiDBEdit21", 120, 22, 90);
    suiDBEdit21->SetDataField(QStringLiteral("QTDE"));
    label(pnlCompra->Widget(), QStringLiteral("Und.Comerc."), 216, 2, 80);
    cbUndComerc = new TDBComboBox(pnlCompra->Widget());
    for (const QString& u : IR::PurchaseCommercialUnits()) cbUndComerc->Items().Add(u);
    cbUndComerc->SetBounds(216, 22, 80, 26);
    cbUndComerc->SetDataField(QStringLiteral("UNIDADE"));
    label(pnlCompra->Widget(), QStringLiteral("Qt.Entrada"), 302, 2, 90);
    suiDBEdit17 = dbedit(pnlCompra->Widget(), "suiDBEdit17", 302, 22, 90);
    suiDBEdit17->SetDataField(QStringLiteral("QTDE_COMPRA"));
    label(pnlCompra->Widget(), QStringLiteral("Und.Entrada"), 398, 2, 80);
    cbUndEntrada = new TDBComboBox(pnlCompra->Widget());
    for (const QString& u : IR::PurchaseEntryUnits()) cbUndEntrada->Items().Add(u);
    cbUndEntrada->SetBounds(398, 22, 80, 26);
    cbUndEntrada->SetDataField(QStringLiteral("UNIDADE_COMPRA"));
    label(pnlCompra->Widget(), QStringLiteral("Valor Total"), 484, 2, 110);
    suiDBEdit15 = dbedit(pnlCompra->Widget(), "suiDBEdit15", 484, 22, 110);
    suiDBEdit15->SetDataField(QStringLiteral("VL_BRUTO"));
    label(pnlCompra->Widget(), QStringLiteral("CFOP*"), 600, 2, 70);
    edtCfopCompra = dbedit(pnlCompra->Widget(), "edtCfopCompra", 600, 22, 70);
    edtCfopCompra->SetDataField(QStringLiteral("COD_CFOP"));
    label(pnlCompra->Widget(), QStringLiteral("CST"), 676, 2, 60);
    edtCstCompra = dbedit(pnlCompra->Widget(), "edtCstCompra", 676, 22, 60);
    edtCstCompra->SetMaxLength(4);
    edtCstCompra->SetDataField(QStringLiteral("CST"));
    lblOrigem = label(pnlCompra->Widget(), QStringLiteral("Orig."), 742, 24, 40);
    lblVlCusto = label(pnlCompra->Widget(), QStringLiteral("Vlr. Custo"), 790, 2, 90);
    // Cost, markup and sale price are plain edits and not fields of the line. dsLocalizaDataChange
    // fills them from the product, and PostLine reads markup or price back to update the product
    // row when a new purchase line is saved.
    edtVlCusto = new TEdit(pnlCompra->Widget());
    edtVlCusto->SetReadOnly(true);
    edtVlCusto->SetBounds(790, 22, 90, 26);
    lblPcLucro = label(pnlCompra->Widget(), QStringLiteral("% Lucro"), 886, 2, 70);
    edtPcLucro = new TEdit(pnlCompra->Widget());
    edtPcLucro->SetBounds(886, 22, 70, 26);
    lblVlVenda = label(pnlCompra->Widget(), QStringLiteral("Vlr. Venda"), 962, 2, 90);
    edtVlVenda = new TEdit(pnlCompra->Widget());
    edtVlVenda->SetBounds(962, 22, 90, 26);
    chkVlVendaFixo = new TCheckBox(pnlCompra->Widget());
    chkVlVendaFixo->SetCaption(QStringLiteral("Vlr.Venda Fixo"));
    chkVlVendaFixo->SetBounds(1058, 24, 130, 20);
    pnlCompra->SetVisible(false);

    // Each timer made here works as a one-shot delay: it starts disabled and its handler switches
    // it off before doing anything else. Timer5 is the exception in being started right away.
    auto timer = [this](const char* name, int ms) {
        auto* t = new TTimer(this);
        t->SetName(QLatin1String(name));
        t->SetInterval(ms);
        t->SetEnabled(false);
        return t;
    };
    Timer1 = timer("Timer1", 1000);
    Timer2 = timer("Timer2", 1200);
    Timer3 = timer("Timer3", 300);
    Timer5 = timer("Timer5", 1500);
    Timer5->SetEnabled(true);
    Timer7 = timer("Timer7", 3000);
    Timer4 = timer("Timer4", 1);
}

void TCadVendaItemF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiDBComboBox1->OnChange = [this](TObject* s) { suiDBComboBox1Change(s); };
    edtPesquisa->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtPesquisaKeyDown(s, k, sh); };
    edtPesquisa->OnEnter = [this](TObject*) {
        if (suiButton2->Caption() != kAlterar) suiButton2->SetCaption(kSalvar);
        // KeepEnterKey is shared state on the data module. It is raised while the search edit has
        // the focus and dropped on leaving, so other controls do not inherit the search meaning of
        // Enter.
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    edtPesquisa->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    suiDBEdit6->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };
    Timer2->OnTimer = [this](TObject*) {
        // suiDBGrid1KeyPress restarts this timer at each key, so the letters collected for the
        // search inside the grid are forgotten 1.2 seconds after the last one.
        Timer2->SetEnabled(false);
        TypedKeys.clear();
    };
    Timer1->OnTimer = [this](TObject*) {
        // Ends the banner that suiButton2Click put up after a save. In consumption mode this tick
        // is also what closes the form, because the save returns early there without closing or
        // starting a new line.
        Timer1->SetEnabled(false);
        Panel8->SetVisible(false);
        if (ConsumptionMode) {
            Close();
            return;
        }
        // The first line of a quick sale: a service ends it, a product goes on.
        if (QuickSale && principalF && !principalF->VendaRapidaPrimeiraLinha) {
            // The mark is kept on principalF and set before the close, so later ticks skip this
            // branch. A service sale ends here after its first line, while a product sale keeps
            // the form open for more lines.
            principalF->VendaRapidaPrimeiraLinha = true;
            if (!QuickSaleProduct) Close();
        }
    };
    Timer7->OnTimer = [this](TObject*) {
        Timer7->SetEnabled(false);
        // The pointer is cleared after the delete so that a later tick cannot delete the same hint
        // twice; deleting a null pointer does nothing.
        delete OriginHint;
        OriginHint = nullptr;
    };
    // The two events share the work of taking over a product: the data change resets quantity,
    // price and description, while the scroll copies the codes, the stock figures and the NCM.
    // Both write into the line and both stop while filling_ is set.
    dsLocaliza->OnDataChange = [this](TDataSource* s, TField* f) { dsLocalizaDataChange(s, f); };
    qryLocaliza->AfterScroll = [this](TDataSet* d) { qryLocalizaAfterScroll(d); };
    suiDBGrid1->OnExit = [this](TObject* s) { suiDBGrid1Exit(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    suiDBGrid1->OnEnter = [this](TObject* s) { suiDBGrid1Enter(s); };
    suiDBGrid1->OnCellClick = [this](TColumn*) {
        // A click on the row that is already current moves nothing and so raises no scroll.
        // Writing the product code here covers that case, and clearing the typed letters makes the
        // next key start a new prefix.
        TypedKeys.clear();
        if (ItemFormOpen(Line()) && qryLocaliza->Active() && !qryLocaliza->IsEmpty())
            CampoGrava(Line(), "COD_PRODUTO", qryLocaliza->FieldByName(QStringLiteral("COD_PRODUTO"))->Value());
    };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        suiDBGrid1DrawColumnCell(r, c, col, st);
    };
    Timer5->OnTimer = [this](TObject*) {
        // The title handler is attached by the first tick, 1.5 seconds after the form is built;
        // until then a click on a column title does not sort.
        Timer5->SetEnabled(false);
        suiDBGrid1->OnTitleClick = [this](TColumn* c) { suiDBGrid1TitleClick(c); };
    };
    btnProdutos->OnClick = [this](TObject* s) { btnProdutosClick(s); };
    for (TDBEdit* e : {suiDBEdit28, suiDBEdit30}) e->OnExit = [this](TObject* s) { suiDBEdit28Exit(s); };
    suiDBEdit10->OnExit = [this](TObject* s) { suiDBEdit3Exit(s); };
    Timer4->OnTimer = [this](TObject*) {
        // suiButton2Click starts this 1 ms timer where it wants the form closed after a
        // reservation or check-in line. Closing from the timer lets the save handler return first,
        // so the form does not close underneath it.
        Timer4->SetEnabled(false);
        Close();
    };
    for (TDBLookupComboBox* c : {cbMaterial, cbCor}) {
        c->OnEnter = [this](TObject*) { ComboActive = true; };
        c->OnExit = [this](TObject*) { ComboActive = false; };
    }
    btnAlterarProduto->OnClick = [this](TObject* s) { btnAlterarProdutoClick(s); };
    btnConsultar->OnClick = [this](TObject* s) { btnConsultarClick(s); };
    cbFuncionario->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { cbFuncionarioKeyDown(s, k, sh); };
    cbFuncionario->OnEnter = [this](TObject*) { ComboActive = true; };
    cbFuncionario->OnExit = [this](TObject*) { ComboActive = false; };
    gridLinhas->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { gridLinhasKeyDown(s, k, sh); };
    suiDBGrid1->OnDblClick = [this](TObject*) {
        if (ConsumptionMode || SaleDocument()) suiButton2Click(nullptr);
        else if (suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
    };
    for (TDBEdit* e : {suiDBEdit1, suiDBEdit16}) {
        e->OnEnter = [this](TObject*) {
            // Records that the unit price is the value being worked on; entering the gross edit
            // clears the mark again. The text kept here is the price before editing, and both
            // reach the rule function through Values when the edit is left.
            Values.UnitPriceEntered = true;
            if (TDataSet* l = Line()) Values.UnitPriceText = IR::UnitText(CampoNumero(l, "VL_UNIT"));
        };
        e->OnExit = [this](TObject* s) { suiDBEdit2Exit(s); };
    }
    suiDBEdit5->OnEnter = [this](TObject*) { Values.UnitPriceEntered = false; };
    suiDBEdit2->OnEnter = [this](TObject*) {
        if (TDataSet* l = Line()) Values.UnitPriceText = IR::UnitText(CampoNumero(l, "VL_UNIT"));
    };
    // Several edits share one recompute on leaving. Prices, discount and the purchase panel's QTDE
    // go through suiDBEdit2Exit, whereas the sale quantity and QTDE_COMPRA go through
    // suiDBEdit3Exit, which looks again at a planned price for the new quantity.
    for (TDBEdit* e : {suiDBEdit2, suiDBEdit5, suiDBEdit21}) e->OnExit = [this](TObject* s) { suiDBEdit2Exit(s); };
    for (TDBEdit* e : {suiDBEdit3, suiDBEdit17}) e->OnExit = [this](TObject* s) { suiDBEdit3Exit(s); };
    for (TEdit* e : std::initializer_list<TEdit*>{suiDBEdit4, edtBcIcms, edtBcIcmsSt, edtTotal})
        e->OnExit = [this](TObject* s) { suiDBEdit4Exit(s); };
    // Remembered so that suiEdit3Exit can tell a percentage that was typed from a mere pass
    // through the field.
    suiEdit3->OnEnter = [this](TObject*) { Values.PercentText = suiEdit3->Text(); };
    suiEdit3->OnExit = [this](TObject* s) { suiEdit3Exit(s); };
    // Lets through backspace, digits and a first comma, and swallows the rest. After 5,5 another
    // digit is accepted, but a second comma is not, so the text cannot hold two decimal marks.
    suiEdit3->OnKeyPress = [this](TObject*, QChar& k) {
        if (k == QChar(8) || k.isDigit()) return;
        if (k == QLatin1Char(',') && !suiEdit3->Text().contains(QLatin1Char(','))) return;
        k = QChar();
    };
    edtCstCompra->OnKeyPress = [](TObject*, QChar& k) {
        if (!(k.isDigit() || k == QChar(8))) k = QChar();
    };
    // Marks that the purchase total was entered by hand. suiDBEdit2Exit passes the mark to the
    // recompute with Values and drops it at its end.
    suiDBEdit15->OnEnter = [this](TObject*) { Values.GrossEditEntered = true; };
    suiDBEdit15->OnExit = [this](TObject* s) { suiDBEdit15Exit(s); };
    suiDBComboBox4->OnChange = [this](TObject* s) { suiDBComboBox4Change(s); };
    for (TDBEdit* e : {edtCfop, edtCfopCompra}) {
        e->OnEnter = [this](TObject*) {
            if (dadosF) dadosF->KeepEnterKey = false;
            Values.InitialUnitPrice = CampoNumero(Line(), "VL_UNIT");
        };
        e->OnExit = [this](TObject* s) { edtCfopExit(s); };
        // The CFOP search writes its choice into the line.
        e->OnDblClick = [this, e](TObject*) { PesquisaCfop(e, true); };
        e->OnKeyPress = [this, e](TObject*, QChar& k) {
            // A blank has no place in a CFOP, so the space bar serves as the search key here; the
            // character itself is swallowed before the search opens.
            if (k != QLatin1Char(' ')) return;
            k = QChar();
            PesquisaCfop(e, true);
        };
    }
    lblOrigem->OnClick = [this](TObject* s) { lblOrigemClick(s); };
    cbFuncionario->OnClick = [this](TObject*) { PegaComissao(); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    chkPassarLeitor->OnClick = [this](TObject*) {
        if (SettingsReady) StoreSetting("OSITEM_PASSARLEITOR", chkPassarLeitor->Checked());
        if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
    };
    chkEnterIncluir->OnClick = [this](TObject*) {
        if (SettingsReady) StoreSetting("ENTER_INCLUIR", chkEnterIncluir->Checked());
    };
    for (TControl* c : std::initializer_list<TControl*>{rbContenha, rbIniciaCom, chkIncremental})
        c->OnClick = [this](TObject*) {
            if (SettingsReady) GravaFiltro();
            if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
        };
}

// Hands one source to the controls that edit the line. FormShow calls it with the source already
// held by bancodedados, which spreads what Mostra set to the visible controls, and the destructor
// calls it with null to detach them. A new edit on the line has to be added to one of these lists
// or it stays unbound.
void TCadVendaItemF::Bind(TDataSource* source)
{
    bancodedados->SetDataSource(source);
    for (TDBEdit* e : {suiDBEdit6, edtNcm, suiDBEdit10, suiDBEdit28, suiDBEdit30, suiDBEdit3, suiDBEdit1, suiDBEdit2,
                       suiDBEdit5, suiDBEdit4, edtPcComissao, edtComissao, edtCfop, suiDBEdit16, suiDBEdit21,
                       suiDBEdit17, suiDBEdit15, edtCfopCompra, edtCstCompra})
        e->SetDataSource(source);
    for (TDBComboBox* c : {suiDBComboBox1, suiDBComboBox4, cbUndEntrada, cbUndComerc, cbLado}) c->SetDataSource(source);
    cbFuncionario->SetDataSource(source);
    cbMaterial->SetDataSource(source);
    cbCor->SetDataSource(source);
}

// ---- Small accessors -------------------------------------------------------------------------------

TDataSet* TCadVendaItemF::Line() const
{
    // Looked up at each call rather than cached, so the answer follows a change of source at once.
    // It is null while no source is set, and handlers test for that before they touch the line.
    TDataSource* s = bancodedados->DataSource();
    return s ? s->DataSet() : nullptr;
}

// Prefers the sale screen that FormShow took hold of and falls back to the global one before the
// first show. It is null when neither exists, so callers that dereference it have to be sure of a
// sale screen or test it.
TDataSet* TCadVendaItemF::Header() const
{
    return sale_ ? sale_->tbClientes : (cadVendaF ? cadVendaF->tbClientes : nullptr);
}

bool TCadVendaItemF::Inserting() const { return Line() && Line()->State() == dsInsert; }
bool TCadVendaItemF::Editing() const { return Line() && Line()->State() == dsEdit; }

// A missing or closed company query reads as empty text, so the comparison used by the caller
// decides what that means. For example, EMPRESA_CONTROLA_COMISSAO tested with != N then counts as
// yes, while EMPRESA_SERVICO tested with == S counts as no.
QString TCadVendaItemF::CompanyText(const char* column) const
{
    if (!dadosF || !dadosF->qryEmpresa || !dadosF->qryEmpresa->Active()) return QString();
    return CampoTexto(dadosF->qryEmpresa, column);
}

QString TCadVendaItemF::UserText(const char* column) const
{
    if (!dadosF || !dadosF->qryUsuarios || !dadosF->qryUsuarios->Active()) return QString();
    return CampoTexto(dadosF->qryUsuarios, column);
}

// Unlike the two readers above, this one opens its table when needed, so a setting can be read
// before anything else has used the table.
QString TCadVendaItemF::SettingText(const char* column) const
{
    if (!dadosF || !dadosF->tbconfiguracoes) return QString();
    if (!dadosF->tbconfiguracoes->Active()) dadosF->tbconfiguracoes->Open();
    return CampoTexto(dadosF->tbconfiguracoes, column);
}

// Changes the existing settings row and does not create one, so nothing is stored while the table
// is empty. If the row is already being edited, that edit is joined and the Post stores its other
// pending changes as well.
void TCadVendaItemF::StoreSetting(const char* column, bool on)
{
    if (!dadosF || !dadosF->tbconfiguracoes) return;
    TTable* t = dadosF->tbconfiguracoes;
    if (!t->Active()) t->Open();
    if (t->IsEmpty()) return;
    if (t->State() == dsBrowse) t->Edit();
    CampoGrava(t, column, on ? QStringLiteral("S") : QStringLiteral("N"));
    t->Post();
}

// Both radio buttons are written each time, not just the one clicked, so the two columns cannot be
// left both at S after a change of mode and FormShow reads back a consistent pair.
void TCadVendaItemF::GravaFiltro()
{
    StoreSetting("VENDAITEM_INICIARCOM", rbIniciaCom->Checked());
    StoreSetting("VENDAITEM_CONTENHA", rbContenha->Checked());
    StoreSetting("VENDAITEM_INCREMENTAL", chkIncremental->Checked());
}

// This and SaleDocument are not opposites: a header that holds neither value makes both false.
// Code that needs a purchase has to ask for it and must not take the negation of a sale.
bool TCadVendaItemF::EntryDocument() const
{
    return CampoTexto(Header(), "ENTRADA_SAIDA") == CadVendaRules::Valor::Entrada;
}
bool TCadVendaItemF::SaleDocument() const
{
    return CampoTexto(Header(), "ENTRADA_SAIDA") == CadVendaRules::Valor::Saida;
}

// A snapshot of the row the list stands on. Chosen stays false when the lookup is closed or empty,
// and the other members then hold their defaults. The row need not be the product of the line, so
// suiDBEdit2Exit and suiEdit3Exit compare the codes before they apply its minimum price.
IR::TProduct TCadVendaItemF::Product() const
{
    IR::TProduct p;
    if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) return p;
    p.Chosen = true;
    p.CodProduto = qryLocaliza->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    p.VlVenda = CampoNumero(qryLocaliza, "VL_VENDA");
    p.VlVendaMinimo = CampoNumero(qryLocaliza, "VL_VENDA_MINIMO");
    p.FatorConversao = CampoNumero(qryLocaliza, "FATOR_CONVERSAO");
    // Kept as a variant, which can still carry a null to the rules, while the neighbouring columns
    // are turned into numbers or text.
    p.QtUnd = qryLocaliza->FieldByName(QStringLiteral("QT_UND"))->Value();
    p.ProdQtAtacado = qryLocaliza->FieldByName(QStringLiteral("PROD_QT_ATACADO"))->AsInteger();
    p.Unidade = CampoTexto(qryLocaliza, "UNIDADE");
    return p;
}

// Copies the line into a plain structure so that the rule functions can work without a dataset.
// Quantities and the unit price are doubles, whereas gross, discount and net are fixed-point
// currency, so money comparisons do not suffer from binary fractions. Callers check that the line
// exists first.
IR::TValues TCadVendaItemF::ReadValues() const
{
    IR::TValues v;
    TDataSet* l = Line();
    v.Qtde = CampoNumero(l, "QTDE");
    v.QtdeCompra = CampoNumero(l, "QTDE_COMPRA");
    v.VlUnit = CampoNumero(l, "VL_UNIT");
    v.VlBruto = CampoMoeda(l, "VL_BRUTO");
    v.Desconto = CampoMoeda(l, "DESCONTO");
    v.VlVendido = CampoMoeda(l, "VL_VENDIDO");
    v.Unidade = CampoTexto(l, "UNIDADE");
    v.UnidadeCompra = CampoTexto(l, "UNIDADE_COMPRA");
    return v;
}

// Compares with what the line holds now and writes only the members that differ, so untouched
// fields are not assigned again. UnidadeCompra is read by ReadValues but not written back; a rule
// that changed it would have no effect on the line.
void TCadVendaItemF::WriteValues(const IR::TValues& v)
{
    TDataSet* l = Line();
    if (!ItemFormOpen(l)) return;
    const IR::TValues before = ReadValues();
    auto put = [l](const char* c, double now, double was) {
        if (now != was) CampoGrava(l, c, now);
    };
    auto putMoney = [l](const char* c, rtl::Currency now, rtl::Currency was) {
        if (now != was) CampoGravaMoeda(l, c, now);
    };
    put("QTDE", v.Qtde, before.Qtde);
    put("QTDE_COMPRA", v.QtdeCompra, before.QtdeCompra);
    put("VL_UNIT", v.VlUnit, before.VlUnit);
    putMoney("VL_BRUTO", v.VlBruto, before.VlBruto);
    putMoney("DESCONTO", v.Desconto, before.Desconto);
    putMoney("VL_VENDIDO", v.VlVendido, before.VlVendido);
    if (v.Unidade != before.Unidade) CampoGrava(l, "UNIDADE", v.Unidade);
}

IR::TContext TCadVendaItemF::Context() const
{
    IR::TContext c;
    c.LineKind = suiDBComboBox1->Text();
    c.PurchaseMode = principalF && principalF->PurchaseMode;
    c.UsingReservation = principalF && principalF->ModoReserva;
    // Only an N takes the right away, so an empty column leaves the user free to lower the price.
    // FormShow tests the same column against S before it zeroes the prices of a new line, so there
    // an empty column does nothing.
    c.MayLowerPrice = UserText("ALTERAR_VL_PRODUTO") != QLatin1String("N");
    c.PurchasePanelVisible = pnlCompra->Visible();
    c.EntryUnitCombo = cbUndEntrada->Text();
    c.CommercialUnitCombo = cbUndComerc->Text();
    c.DiscountTextEmpty = suiDBEdit2->Text().trimmed().isEmpty();
    if (dadosF) c.MaxDiscount = dadosF->MaxDiscount;
    return c;
}

// ---- Show and close --------------------------------------------------------------------------------

void TCadVendaItemF::FormShow(TObject*)
{
    // Runs at every show, so it has to reset what an earlier show left behind. State and binding
    // come first, then the layout for sale, purchase or consumption, then the option boxes, and
    // the defaults of the line last. A line in browse state stops before the defaults, because
    // writing them would need an open line.
    rtl::TIniFile ini(ItemFormConfigIni());
    ComplementSetting = ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("VENDAITEM_COMPLEMENTO"), QString());
    EnterSavesLine = ini.ReadString(QStringLiteral("CONFIG"), QStringLiteral("VENDAITEM_ENTERSALVA"), QString()) ==
                     QLatin1String("SIM");
    Salvando = false;
    CommissionSkipOnce = false;
    CommissionUnlocked = false;
    // Whether the form serves a quick sale is kept for the whole show: the flag is cleared below.
    QuickSale = principalF && principalF->VendaRapidaItem;
    QuickSaleProduct = !principalF || principalF->VendaRapidaProduto;
    // The colours merely tell the user about the right; this loop leaves both edits enabled.
    const bool commissionRight = UserText("EXCLUIR_VENDA") == QLatin1String("S");
    for (TDBEdit* e : {edtPcComissao, edtComissao}) {
        e->SetColor(commissionRight ? clWindow : clRed);
        e->Font().SetColor(commissionRight ? clWindowText : clWhite);
    }
    // The card calculator's restricted mark.
    FlatButton6->SetColor(UserText("CUSTO_PRODUTO") == QLatin1String("S") ? clBtnFace : TColor(255));
    FlatButton6->SetEnabled(static_cast<bool>(SalesScreens::CardFeeCalculator()));
    // A negative number stands for no posted line: dsLocalizaDataChange looks at this value only
    // from 0 upwards. During the show the sale screen can raise it through SetMaiorItem.
    LastPostedItem = -1;
    // "OCULTARVALORES=SIM" hides the money.
    const bool hide = dadosF && dadosF->HideValues;
    for (TControl* c : std::initializer_list<TControl*>{suiDBEdit1, suiDBEdit5, suiDBEdit2, suiEdit3, suiDBEdit4,
                                                        edtTotal, lblUnitario, lblBruto, lblLiquido})
        c->SetVisible(!hide);
    if (TColumn* value = suiDBGrid1->ColumnByField(QStringLiteral("VL_VENDA"))) value->SetVisible(!hide);
    Bind(bancodedados->DataSource());
    // These two feed the stock check of the save: what other lines of the document take of the
    // product, and what this line held before. A changed line fills them further down; a new line
    // gets them in suiButton2Click, when its product is known.
    OtherLinesQuantity = rtl::Currency();
    QuantityBefore = 0;
    OrderColumn = QStringLiteral("NOME_PRODUTO");
    OrderActive = true;
    TypedKeys.clear();
    BaixarRatio = 0;
    ComboActive = false;
    LocateAfterOpen = SellAfterOpen = false;
    Values.InitialUnitPrice = 0;
    Values.InitialNetValue = rtl::Currency();
    suiButton2->SetCaption(kSalvar);
    suiButton2->SetEnabled(true);
    // Taken afresh at each show. It can be null, in which case the form works without the sale
    // screen and the code below skips the limits, the list of lines and the stock figures.
    sale_ = cadVendaF;
    // Both belong to one show. The settings are read again when the first kit is expanded, so a
    // changed setting takes effect at the next show, and a plan left by an earlier line cannot
    // price the new one.
    lineSettings_.reset();
    plan_.reset();
    // Enter starts a search in the search edit.
    if (dadosF && !(principalF && (principalF->ModoReserva || principalF->ModoCheckIn))) dadosF->KeepEnterKey = true;
    if (sale_) {
        for (TDBEdit* e :
             {edtVlIpi, edtVlIcms, edtPcIcms, edtPcIpi, edtBcIcms, edtCst, edtVlIcmsSt, edtBcIcmsSt, edtOrigem})
            e->SetDataSource(bancodedados->DataSource());
        memoInfAdicional->SetDataSource(bancodedados->DataSource());
        // The lines and the complement as the screen handed them; the total is told by the screen.
        gridLinhas->SetDataSource(documentLines_);
        memoComplemento->SetDataSource(complement_);
        // The limits are copied as finished captions and do not follow the sale screen by
        // themselves; suiButton2Click copies them again after a new line has been posted.
        if (!ConsumptionMode && sale_->pnlCredito->Visible()) {
            Label91->SetCaption(sale_->lblLimiteAtual->Caption());
            Label92->SetCaption(sale_->lblLimiteDisponivel->Caption());
            Label93->SetCaption(sale_->lblDebitoAtual->Caption());
        }
    }
    TDataSet* l = Line();
    if (!l) return;
    if (sale_ && sale_->AlterandoItem) {
        suiButton2->SetCaption(kAlterar);
        // Taken from the stored quantities before the user can edit them. The adapter hands the
        // ratio out through FatorEstoque, and it stays 0 for a line that is not being changed.
        BaixarRatio = IR::BaixarRatio(CampoNumero(l, "QTDE_BAIXAR"), CampoNumero(l, "QTDE"));
    }
    // A document whose header does not say SAIDA still gets the sale layout while the purchase
    // fiscal panel is hidden, so an undecided header is treated as a sale here.
    const bool sale = SaleDocument() || (sale_ && !sale_->pnlFiscalCompra->Visible());
    if (ConsumptionMode) {
        if (Editing()) suiButton2->SetCaption(kAlterar);
        SetCaption(QStringLiteral("Itens da Venda"));
        suiDBGrid1->SetHeight(310);
        edtVlIpi->SetVisible(false);
        pnlCompra->SetVisible(false);
        pnlDescricao->SetVisible(true);
        pnlQuantidade->SetVisible(true);
    } else if (sale) {
        SetCaption(QStringLiteral("Itens da Venda"));
        suiDBGrid1->SetHeight(250);
        pnlDescricao->SetVisible(true);
        pnlQuantidade->SetVisible(true);
        pnlCompra->SetVisible(false);
        const bool commissions = CompanyText("EMPRESA_CONTROLA_COMISSAO") != QLatin1String("N");
        for (TControl* c : std::initializer_list<TControl*>{lblFuncionario, cbFuncionario, edtPcComissao, edtComissao})
            c->SetEnabled(commissions);
        for (TControl* c : std::initializer_list<TControl*>{lblCfop, edtCfop, lblFuncionario, cbFuncionario,
                                                            edtPcComissao, edtComissao, pnlImpostos})
            c->SetVisible(true);
    } else {
        // The purchase layout turns off what belongs to a sale. These controls have to be hidden
        // explicitly, since the same form instance may have served a sale in its previous show.
        for (TControl* c : std::initializer_list<TControl*>{lblLado, cbLado}) c->SetVisible(false);
        SetCaption(QStringLiteral("Itens da Compra"));
        pnlImpostos->SetVisible(false);
        pnlDescricao->SetVisible(false);
        pnlQuantidade->SetVisible(false);
        pnlCompra->SetVisible(true);
        for (TControl* c : std::initializer_list<TControl*>{lblCfop, edtCfop, lblFuncionario, cbFuncionario,
                                                            edtPcComissao, edtComissao})
            c->SetVisible(false);
    }
    // The swapped side: vehicle workshops on sales.
    const bool workshop =
        SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).RepairsVehicles && sale && !ConsumptionMode;
    for (TControl* c : std::initializer_list<TControl*>{lblLado, cbLado}) c->SetVisible(workshop);
    // Laundries: materials, colours and the pieces.
    const bool laundry = SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).KeepsGarments;
    if (laundry) {
        // The colour and material tables are opened only for a business that keeps garments; for
        // others the combos stay hidden and the tables closed.
        if (!tbCor->Active()) tbCor->Open();
        if (!tbMaterial->Active()) tbMaterial->Open();
        TotalPecas();
    }
    for (TControl* c :
         std::initializer_list<TControl*>{lblMaterial, cbMaterial, btnNovoMaterial, lblCor, cbCor, btnNovoCor})
        c->SetVisible(laundry);
    FormCanResize();
    // Has to follow the sale branch above, which shows the tax panel; placed earlier, that branch
    // would bring the panel back.
    if (SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).ShowsStay) pnlImpostos->SetVisible(false);
    if (!tbGrupos->Active()) tbGrupos->Open();
    if (!tbFuncionarios->Active()) tbFuncionarios->Open();
    // The option boxes; empty columns start checked and are not stored.
    SettingsReady = false;
    const QString enter = SettingText("ENTER_INCLUIR"), reader = SettingText("OSITEM_PASSARLEITOR");
    chkEnterIncluir->SetChecked(enter.isEmpty() || enter == QLatin1String("S"));
    chkPassarLeitor->SetChecked(reader.isEmpty() || reader == QLatin1String("S"));
    if (SettingText("VENDAITEM_INICIARCOM") == QLatin1String("S")) rbIniciaCom->SetChecked(true);
    // Contenha wins when both columns hold S, and it is also the fallback while Inicia com is not
    // checked, so one of the two modes is selected after this.
    if (SettingText("VENDAITEM_CONTENHA") == QLatin1String("S") || !rbIniciaCom->Checked())
        rbContenha->SetChecked(true);
    chkIncremental->SetChecked(SettingText("VENDAITEM_INCREMENTAL") == QLatin1String("S"));
    SettingsReady = true;
    if (l->State() == dsBrowse) return; // only the list is shown
    // First, so that checking the box below already knows what it stands for
    chkApto->SetCaption(!SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).SellsRooms
                            ? QStringLiteral("Venda vlr. Custo")
                            : QStringLiteral("Somente Apto"));
    if (!Editing()) {
        if (UserText("ALTERAR_VL_PRODUTO") == QLatin1String("S")) {
            for (const char* c : {"VL_BRUTO", "VL_UNIT", "DESCONTO"}) CampoGrava(l, c, 0);
            Values.InitialUnitPrice = 0;
        }
        if (QuickSale) QuickSalePreset();
        CampoGrava(l, "LADO", QStringLiteral("NENHUM"));
        const bool reservation = principalF && principalF->ModoReserva;
        const bool checkIn = principalF && principalF->ModoCheckIn;
        if (!reservation && !checkIn) {
            PegaComissao();
            if (!QuickSale) {
                suiDBComboBox1Change(nullptr);
                if (Inserting() && CompanyText("EMPRESA_SERVICO") != QLatin1String("S") && edtPesquisa->CanFocus())
                    edtPesquisa->SetFocus();
            } else {
                QuickSaleEmployee();
            }
            if (principalF) principalF->VendaRapidaItem = false;
        } else {
            if (reservation) ReservationPreset();
            else CheckInPreset();
            // The presets are the last word for reservations and check-ins: the alignment, the
            // service default and the other steps below are skipped for them.
            return;
        }
    } else {
        if (dadosF) dadosF->KeepEnterKey = false;
        Values.InitialUnitPrice = CampoNumero(l, "VL_UNIT");
        const QString product = CampoTexto(l, "COD_PRODUTO");
        // The line's own stored quantity is passed along with the document's pending totals, so
        // that the result concerns the other lines with the same product. Without a sale screen
        // there are no pending totals and the figure is zero.
        OtherLinesQuantity = sale_
                                 ? IR::OtherLinesQuantity(sale_->QuantidadesPendentes, product, CampoNumero(l, "QTDE"))
                                 : rtl::Currency();
        QuantityBefore = CampoNumero(l, "QTDE");
        Values.InitialNetValue = CampoMoeda(l, "VL_VENDIDO");
        suiDBComboBox1Change(nullptr);
        // The first lookup of a changed line is skipped: the stored rate stays.
        PegaComissao();
        // The percentage is not stored, so it is worked out from the two amounts: a DESCONTO of 5
        // on a VL_BRUTO of 200 gives 5 * 100 / 200 = 2.5. A gross of zero or less shows 0,00 and
        // avoids a division by zero.
        const double gross = CampoNumero(l, "VL_BRUTO");
        suiEdit3->SetText(gross > 0 ? IR::PercentText(CampoNumero(l, "DESCONTO") * 100.0 / gross)
                                    : QStringLiteral("0,00"));
        if (!product.isEmpty()) {
            // With filling_ set the scroll and data-change handlers return at once. Opening the
            // lookup would otherwise treat the stored product as newly chosen and put today's
            // price over the line. The scroll handler is then called once by hand to bring in
            // codes and stock.
            filling_ = true;
            ConsultaPrecoRules::Prepare(*qryLocaliza, IR::ProductStatement(product.toInt()));
            qryLocaliza->Open();
            filling_ = false;
            qryLocalizaAfterScroll(qryLocaliza);
        }
        if (pnlQuantidade->Visible() && suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
    }
    Values.UnitPriceText = IR::UnitText(CampoNumero(l, "VL_UNIT"));
    if (!ConsumptionMode && sale_ && sale_->PrimeiroItemHotel) chkApto->SetChecked(true);
    if (TColumn* fiscal = suiDBGrid1->ColumnByField(QStringLiteral("QT_ESTOQUE_FISCAL")))
        fiscal->SetVisible(CompanyText("EMPRESA_BO_ESTOQUE_FISCAL") == QLatin1String("S"));
    // For a company marked EMPRESA_SERVICO a new sale line starts as a service measured in UN,
    // with the focus on the description instead of the search edit. This comes late so that it has
    // the last word over the kind set up earlier in this method.
    if (Inserting() && CompanyText("EMPRESA_SERVICO") == QLatin1String("S") && SaleDocument()) {
        CampoGrava(l, "TIPOVENDAITEM", IR::Kind::Servico);
        CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
        for (TControl* c : std::initializer_list<TControl*>{lblNcm, edtNcm}) c->SetVisible(false);
        AlinhaItens();
        if (suiDBEdit6->CanFocus()) suiDBEdit6->SetFocus();
        return;
    }
    AlinhaItens();
}

void TCadVendaItemF::FormClose(TObject*, TCloseAction&)
{
    // suiDBComboBox1Change hides this box for kinds that are not products. Testing its visibility
    // means that closing on such a kind leaves the stored choice untouched.
    if (chkMostrarComp->Visible()) {
        ComplementSetting = chkMostrarComp->Checked() ? QStringLiteral("SIM") : QStringLiteral("NÃO");
        rtl::TIniFile ini(ItemFormConfigIni());
        ini.WriteString(QStringLiteral("CONFIG"), QStringLiteral("VENDAITEM_COMPLEMENTO"), ComplementSetting);
    }
    // Both flags live outside the form, so they are dropped here; left set, they would carry over
    // to whatever runs next.
    if (dadosF) dadosF->KeepEnterKey = false;
    if (principalF) principalF->VendaRapidaItem = false;
    TDataSet* l = Line();
    if (l && l->State() == dsInsert) {
        // Only this line's own pieces go with it.
        if (SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).KeepsGarments && sale_ &&
            sale_->tbPecas->Active()) {
            // The key is read while the new line still exists, because cancelling takes it away.
            // Locate is repeated until no piece with that key is left, and a line without a key
            // removes nothing.
            const QVariant key = l->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value();
            while (!key.isNull() && sale_->tbPecas->Locate(QStringLiteral("COD_VENDAITEM"), key))
                CadVendaDetalhes::Remove(sale_->Rascunhos, *sale_->tbPecas);
        }
        l->Cancel();
    }
}

void TCadVendaItemF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    switch (Key) {
    case VK_F2:
        if (edtPesquisa->Enabled() && edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
        else if (suiDBComboBox1->CanFocus()) suiDBComboBox1->SetFocus();
        break;
    case VK_F3: suiButton3Click(nullptr); break;
    case VK_F4:
        // Alt+F4 has to stay the window's close command, so it leaves before the key is swallowed
        // and the line saved.
        if (Shift.Contains(ssAlt)) return;
        Key = 0;
        suiButton2Click(nullptr);
        break;
    case VK_F5:
        // F5 and F6 press the buttons and do not call the actions directly, so a disabled or
        // hidden button blocks its key as well.
        if (suiButton44->Enabled()) suiButton44->Click();
        break;
    case VK_F6:
        if (btnListaPecas->Visible() && btnListaPecas->Enabled()) btnListaPecas->Click();
        break;
    case 'P':
        if (Shift.Contains(ssAlt)) {
            // Swallowed so that the letter does not also reach the focused edit. Without Alt the
            // key passes through untouched and can be typed as text.
            Key = 0;
            try {
                PegaPesoBalanca();
            } catch (const rtl::EAbort&) {
                // Aborted on purpose: the reading was refused and said so.
            }
        }
        break;
    default: break;
    }
}

void TCadVendaItemF::suiButton44Click(TObject*)
{
    // The request and the answer travel through two shared slots. Answer is emptied before the
    // chooser opens and taken out by exchange afterwards, so a choice left from an earlier call
    // cannot be mistaken for this one. Leaving the chooser without a choice keeps the line as it
    // was.
    if (!principalF) return;
    // The chooser answers what the chosen rows make of the line; the line takes it and is
    // recomputed with the chosen price as the floor.
    Values.PriceTableOpen = true;
    Values.ListPrice = rtl::Currency();
    const bool found = qryLocaliza->Active() && !qryLocaliza->IsEmpty();
    // The lookup's name column is padded to its width.
    SaleItemPriceTable::Pending() = {
        this, found ? qryLocaliza->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger() : 0,
        found ? qryLocaliza->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString().trimmed() : QString()};
    SaleItemPriceTable::Answer().reset();
    PrincipalScreens::Open(QStringLiteral("TcadSelecionaTabelaPrecoF"), *principalF);
    const std::optional<SaleItemPriceTable::TChoice> choice = std::exchange(SaleItemPriceTable::Answer(), std::nullopt);
    SaleItemPriceTable::Pending() = {};
    TDataSet* line = Line();
    if (choice && line && line->Active()) {
        // The line is put into edit because suiDBEdit2Exit ignores a line that is not open, and
        // the chosen price would then be written without its totals being recomputed.
        if (line->State() == dsBrowse) line->Edit();
        line->FieldByName(QStringLiteral("SERVICO"))->SetAsString(choice->Servico);
        line->FieldByName(QStringLiteral("VL_UNIT"))->SetAsFloat(choice->VlUnit);
        // The code is optional in the answer; when the chooser gives none, the line keeps the code
        // it has.
        if (choice->Codigo) line->FieldByName(QStringLiteral("CODIGO"))->SetAsString(*choice->Codigo);
        Values.ListPrice = choice->Sum;
        // qryLocalizaAfterScroll clears this flag, so it is set again right before the recompute
        // that receives it. It is dropped once the chosen price has been worked in.
        Values.PriceTableOpen = true;
        suiDBEdit2Exit(nullptr);
    }
    Values.PriceTableOpen = false;
    if (pnlQuantidade->Visible() && suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
}

void TCadVendaItemF::AlinhaItens()
{
    // The quantity panel is hidden in one case: the document is not a sale and the sale screen
    // shows its purchase fiscal panel. Without a sale screen the panel stays visible.
    pnlQuantidade->SetVisible(SaleDocument() || !(sale_ && sale_->pnlFiscalCompra->Visible()));
}

void TCadVendaItemF::FormCanResize()
{
    const QString business = CompanyText("EMPRESA_RAMOATIVIDADE");
    const bool laundry = SaleBusiness::FatosDoRamo(business).KeepsGarments;
    btnListaPecas->SetVisible(laundry);
    lblPecas->SetVisible(laundry);
    memoComplemento->SetWidth(Width() - 29);
    const bool workshop = SaleBusiness::FatosDoRamo(business).RepairsVehicles && SaleDocument();
    for (TControl* c : std::initializer_list<TControl*>{lblLado, cbLado}) c->SetVisible(workshop);
    // The description takes what the controls to its right leave free, with a floor of 200. With a
    // panel width of 1264 it gets 1264 - 269 + 100 = 1095; a workshop gets 945 to make room for
    // the side combo, and a laundry 978.
    suiDBEdit6->SetWidth(std::max(200, pnlDescricao->Width() - (workshop ? 419 : 269) - (laundry ? 117 : 0) + 100));
}

void TCadVendaItemF::TotalPecas()
{
    if (!sale_ || !SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).KeepsGarments) return;
    // The form's own line, new or changed; the garments follow it.
    TDataSet* l = Line();
    if (!l || !l->Active() || CampoTexto(l, "COD_VENDAITEM").isEmpty()) return;
    TTable* pieces = sale_->tbPecas;
    if (!pieces->Active()) pieces->Open();
    int total = 0;
    // Walks from the last row to the first and stops at record number 1 as well as at the
    // beginning marker, which leaves the table on its first row. Pieces of 2, 1 and 4 show as 07;
    // an empty table shows 00.
    for (pieces->Last(); !pieces->Bof(); pieces->Prior()) {
        total += pieces->FieldByName(QStringLiteral("ROUPAS_QTDE"))->AsInteger();
        if (pieces->RecNo() <= 1) break;
    }
    lblPecas->SetCaption(QStringLiteral("Peças: ") + rtl::FormatFloat(QStringLiteral("00"), total));
}

void TCadVendaItemF::suiDBEdit28Exit(TObject*)
{
    // The two sides make the quantity: ALTURA 2 by LARGURA 1.5 gives QTDE 3. The result then goes
    // through the quantity handler as if it had been typed, so the totals follow.
    TDataSet* l = Line();
    if (!ItemFormOpen(l)) return;
    CampoGrava(l, "QTDE", CampoNumero(l, "ALTURA") * CampoNumero(l, "LARGURA"));
    suiDBEdit3Exit(nullptr);
}

// ---- Line kinds ------------------------------------------------------------------------------------

void TCadVendaItemF::suiDBComboBox1Change(TObject*)
{
    // Reshapes the form for the chosen kind; FormShow also calls it directly. Kinds without a
    // search disable the list and return early. A product enables the search and waits for text,
    // and the remaining kinds fill the list at once. Before the combo has a text the kind is taken
    // from the line.
    TDataSet* l = Line();
    if (!ItemFormOpen(l)) return;
    const QString kind = suiDBComboBox1->Text().isEmpty() ? CampoTexto(l, "TIPOVENDAITEM") : suiDBComboBox1->Text();
    const bool changing = sale_ && sale_->AlterandoItem;
    lblFuncionario->SetCaption(QStringLiteral("Funcionário comissionado"));
    if (!Editing()) CampoGrava(l, "CODIGO", QVariant());
    if (IR::IsProductKind(kind)) {
        chkMostrarComp->SetVisible(true);
        TcadVendaBusy applying(applyingComplement_);
        // With the handler detached, setting the box cannot fire it. The call after it is put back
        // then runs it once, whether or not the tick changed, so the complement is laid out in
        // both cases.
        const TNotifyEvent click = chkMostrarComp->OnClick;
        chkMostrarComp->OnClick = nullptr;
        chkMostrarComp->SetChecked(ComplementSetting == QLatin1String("SIM"));
        chkMostrarComp->OnClick = click;
        chkMostrarCompClick(nullptr);
    } else {
        chkMostrarComp->SetVisible(false);
    }
    if (kind != IR::Kind::Produto) {
        // Closing the lookup also makes Product() report that nothing is chosen, so the price
        // rules no longer work with the product shown before the kind was changed.
        qryLocaliza->Close();
        if (!ConsumptionMode && !changing) {
            CampoGrava(l, "SERVICO", QVariant());
            CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
        }
        for (TControl* c : std::initializer_list<TControl*>{lblNcm, edtNcm}) c->SetVisible(false);
    }
    const bool labour =
        Inserting() && kind == IR::Kind::MaoDeObra && CompanyText("EMPRESA_CONTROLA_COMISSAO") == QLatin1String("S");
    if (!IR::SearchEnabled(kind)) {
        for (TControl* c : std::initializer_list<TControl*>{lblPesquisa, edtPesquisa, btnProdutos, suiDBGrid1})
            c->SetEnabled(false);
        edtPesquisa->Clear();
        if (Inserting()) {
            if (labour) {
                // suiButton2Click compares this exact caption to decide whether an employee is
                // mandatory. Changing the text here without changing it there would switch that
                // check off. The caption is set back at the top of this method whenever the kind
                // changes.
                lblFuncionario->SetCaption(QStringLiteral("Funcionário comissionado*"));
                CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
                CampoGrava(l, "SERVICO", IR::Kind::MaoDeObra);
                if (suiDBEdit3->CanFocus()) suiDBEdit3->SetFocus();
            } else {
                for (TControl* c : std::initializer_list<TControl*>{lblNcm, edtNcm}) c->SetVisible(true);
                if (!changing) CampoGrava(l, "SERVICO", QVariant());
                if (suiDBEdit6->CanFocus()) suiDBEdit6->SetFocus();
            }
            // A line without a product has no price to start from, so it begins with quantity 1 at
            // zero; the recompute then brings the net value, the commission and the percentage
            // into line with that.
            CampoGrava(l, "QTDE", 1);
            CampoGrava(l, "VL_UNIT", 0);
            CampoGrava(l, "VL_BRUTO", 0);
            suiDBEdit2Exit(nullptr);
        }
        lblQuantidade->SetCaption(QStringLiteral("Quantidade*"));
        lblUnitario->SetCaption(QStringLiteral("Vlr. Unitário"));
        lblBruto->SetCaption(QStringLiteral("Total Bruto"));
        AlinhaItens();
        return;
    }
    for (TControl* c : std::initializer_list<TControl*>{lblPesquisa, edtPesquisa, btnProdutos, suiDBGrid1, edtNcm})
        c->SetEnabled(true);
    if (kind == IR::Kind::Produto) {
        for (TControl* c : std::initializer_list<TControl*>{lblNcm, edtNcm}) c->SetVisible(true);
        if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
    } else {
        edtNcm->SetEnabled(false);
        edtPesquisa->Clear();
        for (TControl* c : std::initializer_list<TControl*>{lblNcm, edtNcm}) c->SetVisible(false);
        if (Inserting()) {
            CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
            // The search edit has just been cleared, so this lists what the kind itself allows. If
            // nothing is found, the description gets the focus so that the text can be typed by
            // hand.
            localiza();
            if (qryLocaliza->IsEmpty()) {
                if (suiDBEdit6->CanFocus()) suiDBEdit6->SetFocus();
            } else if (edtPesquisa->CanFocus()) {
                edtPesquisa->SetFocus();
            }
        }
    }
    AlinhaItens();
}

// ---- The product lookup ----------------------------------------------------------------------------

void TCadVendaItemF::InicioSelect()
{
    // Loads the statement lines given by the rule function of the same name. The query is left
    // closed with its new text, so opening it is up to the caller.
    qryLocaliza->Close();
    qryLocaliza->SQL.Clear();
    for (const QString& line : IR::InicioSelect()) qryLocaliza->SQL.Add(line);
}

void TCadVendaItemF::localiza()
{
    // Runs one search for the text in the edit. A weighed label is tried first, and if LabelPlan
    // can answer it the line is filled from that plan and the search ends; otherwise the text goes
    // on to the ordinary lookup. Nothing happens while the line is only being shown.
    ScaleLabelRead = false;
    TDataSet* l = Line();
    if (!l || l->State() == dsBrowse) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    const QString text = edtPesquisa->Text();
    // The weighed-product label, looked up and priced by the line routine with the back office's rule.
    if (IR::IsWeighedLabel(text)) {
        // Keeps dsLocalizaDataChange from pricing the line, since weight and value come from the
        // label's plan and not from the product's list price.
        ScaleLabelRead = true;
        plan_.reset();
        if (std::optional<SaleLines::TLinePlan> label = LabelPlan(text)) {
            const SaleLines::TStoredLine w = label->Line;
            filling_ = true;
            ConsultaPrecoRules::Prepare(*qryLocaliza, IR::ProductStatement(w.Product, OrderColumn));
            qryLocaliza->Open();
            filling_ = false;
            // Has to run before the label's values are written. With no plan set yet, the scroll
            // handler works out VL_UNIT and VL_BRUTO itself on a new line and would otherwise
            // overwrite what the label says.
            qryLocalizaAfterScroll(qryLocaliza);
            CampoGravaMoeda(l, "VL_VENDIDO", w.VlVendido);
            CampoGrava(l, "VL_UNIT", w.VlUnit);
            CampoGrava(l, "QTDE", w.Qtde);
            CampoGrava(l, "UNIDADE", w.Unidade);
            CampoGravaMoeda(l, "VL_BRUTO", w.VlBruto);
            CampoGrava(l, "SERVICO", w.Servico);
            Values.UnitPriceText = IR::UnitText(w.VlUnit);
            // A sale's label line goes to the document by its plan, as any planned line.
            if (PlannedDocument()) {
                // The plan becomes the member only once the line holds its values. planShown_ is
                // the snapshot of those values that suiDBEdit3Exit later compares with to see
                // whether something was typed over the plan.
                plan_ = std::move(*label);
                PlannedCfop();
                planShown_ = Shown();
            }
            if (suiButton2->CanFocus()) suiButton2->SetFocus();
            return;
        }
    }
    IR::TLookup in;
    in.Text = text;
    in.Contains = rbContenha->Checked();
    in.Incremental = chkIncremental->Checked();
    in.Legend = cbLegenda->Text().trimmed();
    in.LineKind = suiDBComboBox1->Text();
    in.LineOfBusiness = CompanyText("EMPRESA_RAMOATIVIDADE");
    in.EntryDocument = EntryDocument();
    in.Size = cbTamanho->Visible() ? cbTamanho->Text() : QString();
    in.AptoOnlyCaption = chkApto->Caption() == QLatin1String("Somente Apto");
    in.AptoChecked = chkApto->Checked();
    in.UserGroup = UserText("CODIGO_GRUPO").toInt();
    in.OrderActive = OrderActive;
    in.OrderColumn = OrderColumn;
    // Kept so that suiDBGrid1TitleClick can run the same search again with another order, without
    // reading the search controls anew.
    lastStatement_ = IR::LookupStatement(in);
    ConsultaPrecoRules::Prepare(*qryLocaliza, lastStatement_);
    qryLocaliza->Open();
    // Called by hand, since Wire attaches no open handler. Opening the query for a single product,
    // as FormShow does, therefore does not use up the pending requests to focus the list or to
    // sell.
    qryLocalizaAfterOpen(qryLocaliza);
    const QString t = FuncoesU::StripLeadingZeros(text);
    const QString digits = FuncoesU::OnlyDigits(t);
    // From two digits upwards the list moves to the row whose barcode equals the text without its
    // leading zeros, so 0012 looks for 12. A text with fewer digits leaves the list on its first
    // result.
    if (digits.size() >= 2) qryLocaliza->Locate(QStringLiteral("COD_BARRAS"), t.toUpper());
    // An EAN-13 barcode not registered yet: the product registration creates it. Whether it is
    // registered is the one lookup's answer, not the list's: a product the list leaves out (one
    // without a group, an inactive one) is not registered again under the same barcode.
    if (digits.size() == 13 && digits != CampoTexto(qryLocaliza, "COD_BARRAS") &&
        !ProductByCode::Find(*db_, digits, ProductByCode::TMode::Barcode).Found()) {
        // The search is repeated only after the product was really saved. Leaving the registration
        // without saving carries on with the list as it is, so the user is not asked again and
        // again.
        if (RegisterProduct(digits)) {
            localiza();
            return;
        }
    }
    // An incremental search leaves the focus where it is so that typing can go on. Otherwise a
    // Contenha search moves on to the list, and an Inicia com search returns to the edit.
    if (!chkIncremental->Checked()) {
        if (rbContenha->Checked()) {
            qryLocaliza->Locate(QStringLiteral("COD_BARRAS"), text);
            if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
        } else if (edtPesquisa->Enabled() && edtPesquisa->CanFocus()) {
            edtPesquisa->SetFocus();
        }
    }
    QuickSaleSearchEnd();
}

// Serves the two requests that edtPesquisaKeyDown leaves behind. Each flag is cleared before it is
// acted on, so a search started from inside the save does not serve it a second time.
void TCadVendaItemF::qryLocalizaAfterOpen(TDataSet*)
{
    const QString text = edtPesquisa->Text().trimmed();
    if (LocateAfterOpen) {
        LocateAfterOpen = false;
        if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
        if (!text.isEmpty()) {
            qryLocaliza->Locate(QStringLiteral("COD_BARRAS"), text);
            // When no barcode matches, a text made of digits alone and shorter than 13 is tried as
            // the internal code, so 152 is looked up in CODIGO. Thirteen digits are left out, as
            // that length is treated as a barcode.
            if (CampoTexto(qryLocaliza, "COD_BARRAS") != text && FuncoesU::OnlyDigits(text) == text && text.size() < 13)
                qryLocaliza->Locate(QStringLiteral("CODIGO"), text.toInt());
        }
    }
    if (SellAfterOpen) {
        SellAfterOpen = false;
        if (text.isEmpty()) {
            if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
        } else if (CampoTexto(qryLocaliza, "COD_BARRAS") == text || CampoTexto(qryLocaliza, "CODIGO") == text) {
            // A near hit is not sold: the current row has to carry the typed text exactly, as
            // barcode or as code. Otherwise the list stays open for the user to choose.
            suiButton2Click(nullptr);
        }
    }
}

// Turns a key into a search request. What starts one depends on the mode: with the incremental
// option a key restarts the delay, without it only Enter does. The method sets LocateAfterOpen or
// SellAfterOpen and leaves the work to Timer3 and localiza. Escape, F3 and Alt combinations are
// left to other handlers.
void TCadVendaItemF::edtPesquisaKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == VK_F3 || Key == VK_ESCAPE || Shift.Contains(ssAlt)) return;
    if (Key == VK_DOWN || Key == VK_NEXT) {
        Key = 0;
        if (suiDBGrid1->CanFocus()) suiDBGrid1->SetFocus();
        if (qryLocaliza->Active()) qryLocaliza->Locate(QStringLiteral("COD_BARRAS"), edtPesquisa->Text());
        return;
    }
    const bool enter = Key == VK_RETURN;
    const bool empty = edtPesquisa->Text().isEmpty();
    const bool reader = chkPassarLeitor->Checked();
    const bool incremental = chkIncremental->Checked();
    // Enter looks up the code the field holds now: a reader sends the next code right after it,
    // and a lookup left to the timer would read that one, or the two run together.
    auto restart = [this, enter] {
        // Switching the timer off and on again restarts its count, so keys that follow each other
        // within 300 ms lead to one search after the last of them.
        Timer3->SetEnabled(false);
        if (enter) Timer3Timer(Timer3);
        else Timer3->SetEnabled(true);
    };
    if (!rbContenha->Checked()) {
        if (enter && empty) {
            if (reader) SellAfterOpen = true;
            // With the size combo visible, Enter on an empty edit leads there, so the list must
            // not ask for the focus when the search finishes.
            if (!cbTamanho->Visible()) LocateAfterOpen = true;
            restart();
            if (cbTamanho->Visible() && cbTamanho->CanFocus()) cbTamanho->SetFocus();
        } else if (incremental) {
            if (enter) LocateAfterOpen = true;
            restart();
        } else if (enter) {
            if (reader) SellAfterOpen = true;
            else LocateAfterOpen = true;
            restart();
        }
        return;
    }
    if (incremental) {
        // Cursor keys leave the text as it is, so they must not start another search.
        if (Key == VK_LEFT || Key == VK_RIGHT || Key == VK_HOME || Key == VK_END) return;
        if (enter) {
            if (empty) {
                if (cbTamanho->Visible()) {
                    if (cbTamanho->CanFocus()) cbTamanho->SetFocus();
                } else {
                    LocateAfterOpen = true;
                }
            } else if (ScaleLabelRead) {
                if (suiButton2->CanFocus()) suiButton2->SetFocus();
            } else {
                LocateAfterOpen = true;
            }
        }
        restart();
    } else if (enter) {
        LocateAfterOpen = true;
        if (reader) SellAfterOpen = true;
        restart();
    }
}

// Serves both the delay after typing and a direct call on Enter. With the reader option on, a row
// whose barcode equals the text, leading zeros aside, is sold at once.
void TCadVendaItemF::Timer3Timer(TObject*)
{
    Timer3->SetEnabled(false);
    localiza();
    // Read after the search on purpose of the next test: if qryLocalizaAfterOpen has already sold
    // the product, NovoItem has cleared the edit, and the empty text keeps the same product from
    // being sold twice.
    const QString text = edtPesquisa->Text();
    if (!text.isEmpty() && chkPassarLeitor->Checked() && qryLocaliza->Active() && !qryLocaliza->IsEmpty() &&
        FuncoesU::StripLeadingZeros(text) == FuncoesU::StripLeadingZeros(CampoTexto(qryLocaliza, "COD_BARRAS")))
        suiButton2Click(nullptr);
    // Cleared after the search and not before it, because dsLocalizaDataChange relies on the flag
    // to leave a changed line alone while the list is being filled.
    if (sale_) sale_->AlterandoItem = false;
}

// Takes the current product of the list as the choice for the line: it resets amounts and taxes,
// sets quantity, price and description and then recomputes. A Field that is not null means a
// single column changed and the row did not, so there is nothing to take over. suiDBGrid1Enter and
// NovoItem call it by hand with null.
void TCadVendaItemF::dsLocalizaDataChange(TDataSource*, TField* Field)
{
    if (Field || filling_ || ScaleLabelRead) return;
    TDataSet* l = Line();
    if (!l || !qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    // A key that is not above the highest posted one belongs to a line already stored; moving in
    // the list must not price it again.
    if (LastPostedItem >= 0 && CampoNumero(l, "COD_VENDAITEM") <= LastPostedItem) return;
    if (sale_ && sale_->AlterandoItem && !ConsumptionMode) return;
    if (l->State() == dsBrowse) {
        if (l->IsEmpty()) return;
        l->Edit();
    }
    const double cost = CampoNumero(qryLocaliza, "CUSTO");
    const double price = CampoNumero(qryLocaliza, "VL_VENDA");
    const bool atCost = chkApto->Checked() && chkApto->Caption() != QLatin1String("Somente Apto");
    // Taxes and discount of the product chosen before must not stay on the line when another one
    // takes its place.
    for (const char* c : {"BC_ICMS", "BC_ICMS_ST", "VL_ICMS", "PC_ICMS", "VL_IPI", "PC_IPI", "DESCONTO"})
        CampoGrava(l, c, 0);
    suiEdit3->SetText(QStringLiteral("0,00"));
    if (Inserting()) {
        CampoGrava(l, "QTDE", 1);
        CampoGrava(l, "QTDE_COMPRA", 1);
    }
    CampoGrava(l, "UNIDADE", CampoTexto(qryLocaliza, "UNIDADE"));
    if (EntryDocument()) {
        // Net and gross are money and are rounded to cents, while the unit value keeps its
        // decimals: a cost of 1.2345 gives 1.23 in the totals and 1.2345 in VL_UNIT.
        CampoGrava(l, "VL_VENDIDO", rtl::RoundCents(cost));
        CampoGrava(l, "VL_BRUTO", rtl::RoundCents(cost));
        CampoGrava(l, "VL_UNIT", cost);
    } else {
        // Outside entry documents the quantity goes back to 1 with every product taken over, even
        // on a line in edit, which matches the totals written below for a single unit. An entry
        // document resets it for a new line only.
        CampoGrava(l, "QTDE", 1);
        if (atCost) {
            CampoGrava(l, "VL_VENDIDO", rtl::RoundCents(cost));
            CampoGrava(l, "VL_UNIT", cost);
        } else {
            CampoGrava(l, "VL_VENDIDO", rtl::RoundCents(price));
            CampoGrava(l, "VL_UNIT", price);
            Values.ListPrice = rtl::Currency(price);
        }
        CampoGrava(l, "VL_BRUTO", rtl::RoundCents(atCost ? cost : price));
    }
    if (EntryDocument()) {
        QString unit = CampoTexto(qryLocaliza, "UNIDADE_COMPRA");
        if (unit.isEmpty()) unit = CampoTexto(qryLocaliza, "UNIDADE");
        if (unit.isEmpty()) unit = QStringLiteral("UN");
        CampoGrava(l, "UNIDADE_COMPRA", unit);
    }
    if (CampoTexto(qryLocaliza, "UNIDADE_COMPRA") == QLatin1String("L") ||
        CampoTexto(qryLocaliza, "UNIDADE") == QLatin1String("L"))
        CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
    if (EntryDocument() && pnlCompra->Visible()) {
        Values.InitialNetValue = cost;
        Values.InitialUnitPrice = cost;
    } else {
        Values.InitialNetValue = atCost ? cost : price;
        Values.InitialUnitPrice = CampoNumero(l, "VL_UNIT");
    }
    // The purchase panel's cost, markup and price.
    chkVlVendaFixo->SetChecked(CampoTexto(qryLocaliza, "VALOR_FIXO") == QLatin1String("S"));
    PegaComissao();
    edtVlCusto->SetText(IR::PercentText(cost));
    edtPcLucro->SetText(IR::PercentText(CampoNumero(qryLocaliza, "PC_LUCRO")));
    edtVlVenda->SetText(IR::PercentText(atCost ? cost : price));
    const QString kind = suiDBComboBox1->Text();
    if (kind == IR::Kind::Produto || kind == IR::Kind::Servico) {
        const QString name = CampoTexto(qryLocaliza, "NOME_PRODUTO");
        if (!name.isEmpty()) {
            const QString fiscalName = CampoTexto(qryLocaliza, "PROD_NOMENOTA");
            CampoGrava(l, "SERVICO", fiscalName.isEmpty() ? name : fiscalName);
            if (!ConsumptionMode) CampoGrava(l, "NCM", CampoTexto(qryLocaliza, "NCM"));
        }
    }
    // Hotels price room nights.
    const bool hotel = SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).SellsRooms;
    const bool room = hotel && (!qryLocaliza->FieldByName(QStringLiteral("PROD_APTO"))->IsNull() ||
                                CampoTexto(l, "SERVICO").startsWith(QLatin1String("APTO")));
    if (room) {
        // A room is recognised by its apartment number or by a description that already begins
        // with APTO. The number is written with three digits, so apartment 7 becomes APTO 007.
        CampoGrava(l, "SERVICO",
                   QStringLiteral("APTO ") +
                       rtl::FormatFloat(QStringLiteral("000"),
                                        qryLocaliza->FieldByName(QStringLiteral("PROD_APTO"))->AsInteger()));
        lblQuantidade->SetCaption(QStringLiteral("Diária(s)*"));
        lblUnitario->SetCaption(QStringLiteral("Valor da Diária*"));
        lblBruto->SetCaption(QStringLiteral("Total*"));
    } else {
        lblQuantidade->SetCaption(QStringLiteral("Quantidade*"));
        lblUnitario->SetCaption(QStringLiteral("Vlr. Unitário"));
        lblBruto->SetCaption(QStringLiteral("Total Bruto"));
    }
    // The number of guests can be entered in a hotel, except while the box reads Somente Apto and
    // is not ticked.
    const bool guests = hotel && !(chkApto->Caption() == QLatin1String("Somente Apto") && !chkApto->Checked());
    lblPessoas->SetEnabled(guests);
    suiDBEdit10->SetEnabled(guests);
    if (CampoTexto(l, "UNIDADE").isEmpty()) CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
    if (EntryDocument()) {
        // One character of origin is followed by up to three of the entry code: origin 0 and code
        // 60 give 060. Whatever stays below three characters is replaced by 090.
        QString cst = CampoTexto(qryLocaliza, "ORIGEM").left(1) + CampoTexto(qryLocaliza, "CST_ENTRADA").left(3);
        if (cst.size() < 3) cst = QStringLiteral("090");
        CampoGrava(l, "CST", cst);
    }
    Values.UnitPriceText = IR::UnitText(CampoNumero(l, "VL_UNIT"));
    suiDBEdit2Exit(nullptr);
    // An earlier plan belongs to the product chosen before and must not price this one.
    // suiDBEdit2Exit has already worked out the commission, so it is calculated again only when a
    // new plan has changed the values since.
    plan_.reset();
    if (PricedByPrepare() && PrepareLine()) CalculaComissao();
    // Laundries: a piece sold by the metre is priced by its sides.
    if (SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).PricesPiecesBySides) {
        const bool metre = CampoTexto(qryLocaliza, "UNIDADE") == QLatin1String("M");
        if (metre) {
            // Starting at 1 by 1 keeps the quantity equal to the product of the sides until the
            // user types them and suiDBEdit28Exit multiplies the new ones.
            for (const char* c : {"QTDE", "LARGURA", "ALTURA"}) CampoGrava(l, c, 1);
        } else {
            CampoGrava(l, "LARGURA", QVariant());
            CampoGrava(l, "ALTURA", QVariant());
        }
        for (TControl* c : std::initializer_list<TControl*>{lblLados, suiDBEdit28, suiDBEdit30}) c->SetVisible(metre);
        lblQuantidade->SetCaption(metre ? QStringLiteral("Tamanho") : QStringLiteral("Quantidade*"));
    }
    const bool ncm =
        IR::IsProductKind(kind) && CampoTexto(qryLocaliza, "PROD_TIPOITEM") != QLatin1String("APARTAMENTO");
    for (TControl* c : std::initializer_list<TControl*>{lblNcm, edtNcm}) c->SetVisible(ncm);
}

// Copies codes, stock and tax data of the current row into the line and refreshes the list price.
// It writes only to a line that is open, and during a change or a planned price it leaves the unit
// price alone.
void TCadVendaItemF::qryLocalizaAfterScroll(TDataSet*)
{
    if (filling_) return;
    TDataSet* l = Line();
    if (!ItemFormOpen(l) || !qryLocaliza->Active() || qryLocaliza->IsEmpty()) return;
    const bool changing = sale_ && sale_->AlterandoItem;
    Values.PriceTableOpen = false;
    Values.ListPrice = rtl::Currency(CampoNumero(qryLocaliza, "VL_VENDA"));
    CampoGrava(l, "CODIGO", qryLocaliza->FieldByName(QStringLiteral("CODIGO"))->Value());
    CampoGrava(l, "COD_PRODUTO", qryLocaliza->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger());
    CampoGrava(l, "QT_FISCAL", qryLocaliza->FieldByName(QStringLiteral("QT_ESTOQUE_FISCAL"))->Value());
    CampoGrava(l, "QT_ESTOQUE", qryLocaliza->FieldByName(QStringLiteral("QT_ESTOQUE"))->Value());
    CampoGrava(l, "NCM", qryLocaliza->FieldByName(QStringLiteral("NCM"))->Value());
    CampoGrava(l, "COD_BARRAS", qryLocaliza->FieldByName(QStringLiteral("COD_BARRAS"))->Value());
    CampoGrava(l, "PROD_TIPOITEM", qryLocaliza->FieldByName(QStringLiteral("PROD_TIPOITEM"))->Value());
    // The additional text may have been edited on a line that is being changed, so the product's
    // own text is brought in for other lines only.
    if (!ConsumptionMode && !changing)
        CampoGrava(l, "INFADICIONAL", qryLocaliza->FieldByName(QStringLiteral("INFADICIONAL"))->Value());
    CampoGrava(l, "VL_CUSTO", CampoNumero(qryLocaliza, "CUSTO"));
    // (a line Prepare priced keeps its values)
    const bool planned = plan_ && plan_->Line.Product == CampoTexto(l, "COD_PRODUTO").toInt();
    if (suiButton2->Caption() != kAlterar && !planned) {
        if (principalF && principalF->PurchaseMode) {
            CampoGrava(l, "VL_UNIT", CampoNumero(qryLocaliza, "CUSTO"));
        } else {
            // The unit price is worked back from the amounts: a net of 18 plus a discount of 2 at
            // quantity 4 gives 5. A quantity of zero gives 0, which avoids the division.
            const double q = rtl::RoundDecimals(CampoNumero(l, "QTDE"), 4);
            CampoGrava(l, "VL_UNIT",
                       q > 0 ? rtl::RoundDecimals((CampoNumero(l, "VL_VENDIDO") + CampoNumero(l, "DESCONTO")) / q, 4)
                             : 0.0);
        }
        CampoGrava(l, "VL_BRUTO", rtl::RoundCents(CampoNumero(l, "QTDE") * CampoNumero(l, "VL_UNIT")));
    }
    if (SaleDocument() && !ConsumptionMode && !changing) PegaCST();
    // Runs after PegaCST so that the CFOP of the plan is the one that stays on the line.
    if (planned) PlannedCfop();
    Values.UnitPriceText = IR::UnitText(CampoNumero(l, "VL_UNIT"));
}

// A description with the wholesale prefix makes leaving the list ask whether the box is sold. The
// last step rewrites the description without the prefix, so returning to the grid and leaving it
// again does not repeat the question for the same line.
void TCadVendaItemF::suiDBGrid1Exit(TObject*)
{
    TDataSet* l = Line();
    if (!ItemFormOpen(l) || ConsumptionMode) return;
    const QString servico = CampoTexto(l, "SERVICO");
    if (servico.startsWith(IR::WholesalePrefix)) {
        if (!EntryDocument()) {
            if (MessageDlg(QStringLiteral("Vender por atacado?"), mtConfirmation, {mbYes, mbNo},
                           QStringLiteral("ATENÇÃO")) == mrYes) {
                const double box = CampoNumero(qryLocaliza, "PROD_VLVENDA_ATACADO");
                // The box price goes into unit, gross and net alike, which agrees with the
                // quantity of 1 that was set when the product was taken over.
                for (const char* c : {"VL_UNIT", "VL_BRUTO", "VL_VENDIDO"}) CampoGrava(l, c, box);
                CampoGrava(l, "UNIDADE", QStringLiteral("CX"));
            } else {
                CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
            }
        } else {
            CampoGrava(l, "QTDE_COMPRA", qryLocaliza->FieldByName(QStringLiteral("PROD_QT_ATACADO"))->Value());
        }
        CampoGrava(l, "SERVICO", CampoTexto(qryLocaliza, "NOME_PRODUTO").mid(IR::WholesalePrefix.size()).trimmed());
    }
    Values.UnitPriceText = IR::UnitText(CampoNumero(l, "VL_UNIT"));
}

// Collects the typed letters and jumps to the first row whose sort column begins with them,
// ignoring case: A followed by R looks for AR. Backspace shortens the text without moving the
// list, and Enter is left to the key-down handler.
void TCadVendaItemF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    Timer2->SetEnabled(false);
    Timer2->SetEnabled(true);
    if (Key == QChar(8)) {
        TypedKeys.chop(1);
        return;
    }
    if (Key == QChar(13)) return;
    TypedKeys += Key;
    if (qryLocaliza->Active()) qryLocaliza->Locate(OrderColumn, TypedKeys, {loCaseInsensitive, loPartialKey});
}

// Handles the keys that leave the list or move in it. Enter takes one of two ways: with
// chkEnterIncluir ticked it saves the line at once; otherwise it offers the price table or the
// scale and then puts the focus on the field to fill next.
void TCadVendaItemF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT) {
        // A move by arrow key ends the search by letters, so the next letter starts a new prefix
        // from the new position.
        TypedKeys.clear();
        return;
    }
    if (Key == VK_ESCAPE) {
        if (edtPesquisa->Enabled() && edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
        else if (suiDBComboBox1->CanFocus()) suiDBComboBox1->SetFocus();
        return;
    }
    if (Key != VK_RETURN) return;
    const bool empty = !qryLocaliza->Active() || qryLocaliza->IsEmpty();
    if (chkEnterIncluir->Checked()) {
        if (empty) {
            if (suiDBEdit6->CanFocus()) suiDBEdit6->SetFocus();
        } else {
            suiButton2Click(nullptr);
        }
        return;
    }
    if (!empty) {
        const QVariant rows =
            db_->QueryValue(QStringLiteral("select count(1) from cad_preco where cad_preco.cod_produto=?"),
                            {qryLocaliza->FieldByName(QStringLiteral("COD_PRODUTO"))->Value()});
        // A product with rows in cad_preco opens the price table. Weighing is considered only for
        // a product without them, when its unit is KG and no purchase is being entered.
        if (rows.toInt() > 0) {
            if (suiButton44->Enabled()) suiButton44->Click();
        } else if (CampoTexto(qryLocaliza, "UNIDADE") == QLatin1String("KG") &&
                   !(principalF && principalF->PurchaseMode)) {
            try {
                PegaPesoBalanca();
            } catch (const rtl::EAbort&) {
                // PegaPesoBalanca has already told the user and placed the focus, so the focus
                // rules below must not move it away.
                return;
            }
        }
    }
    TDataSet* l = Line();
    auto focus = [](TControl* c) {
        if (c->CanFocus()) c->SetFocus();
    };
    // While the sale screen has chkGerarSped ticked, an NCM of eight zeros sends the focus to the
    // NCM edit, so that it can be filled in before the quantity. If that edit is hidden, the
    // description takes the focus.
    const bool fiscalBook =
        sale_ && sale_->chkGerarSped->Checked() && CampoTexto(l, "NCM") == QLatin1String("00000000");
    if (pnlQuantidade->Visible()) {
        if (ConsumptionMode) focus(suiDBEdit3);
        else if (fiscalBook) focus(edtNcm->Visible() ? static_cast<TControl*>(edtNcm) : suiDBEdit6);
        else if (CampoTexto(l, "SERVICO") == QLatin1String(".")) {
            // The single dot is selected whole, so whatever the user types replaces it and does
            // not follow it.
            focus(suiDBEdit6);
            suiDBEdit6->SelectAll();
        } else {
            focus(empty ? static_cast<TControl*>(suiDBEdit6) : suiDBEdit3);
        }
    } else {
        focus(fiscalBook ? static_cast<TControl*>(edtNcm) : edtCstCompra);
    }
}

void TCadVendaItemF::suiDBGrid1Enter(TObject*)
{
    if (!qryLocaliza->Active()) {
        if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
        return;
    }
    // Entering the list counts as choosing the row it stands on, although no row has moved and no
    // event would come by itself. The null field stands for a change of the whole row.
    dsLocalizaDataChange(dsLocaliza, nullptr);
}

// Repeats the last search in the order of the clicked column by replacing the final line of its
// statement. This relies on ORDER BY being the last line while OrderActive is true. filling_ keeps
// the reopened list from putting its first row into the line.
void TCadVendaItemF::suiDBGrid1TitleClick(TColumn* Column)
{
    if (!qryLocaliza->Active() || !Column) return;
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) suiDBGrid1->Columns(i)->SetTitleColor(TColor(13798993));
    Column->SetTitleColor(TColor(8868643));
    OrderColumn = IR::SortColumn(Column->FieldName());
    // Without an earlier search there is nothing to repeat, but the new order is already noted and
    // the next localiza uses it.
    if (lastStatement_.Lines.isEmpty()) return;
    if (OrderActive && lastStatement_.Lines.last().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
        lastStatement_.Lines.removeLast();
    OrderActive = true;
    lastStatement_.Lines << QStringLiteral("ORDER BY ") + OrderColumn;
    filling_ = true;
    ConsultaPrecoRules::Prepare(*qryLocaliza, lastStatement_);
    qryLocaliza->Open();
    filling_ = false;
}

// The colours come from the record the query stands on while the cell is drawn. Later tests paint
// over earlier ones: an occupied apartment is red even where the wholesale tint or the fiscal
// stock colour has been set.
void TCadVendaItemF::suiDBGrid1DrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, int State)
{
    TCanvas* canvas = suiDBGrid1->Canvas();
    if (canvas && qryLocaliza->Active()) {
        if (CampoNumero(qryLocaliza, "PROD_ESTOQ_ATACADO") > 0) canvas->Brush().SetColor(TColor(15373150));
        if (Column && Column->FieldName() == QLatin1String("QT_ESTOQUE_FISCAL") &&
            CampoNumero(qryLocaliza, "QT_ESTOQUE_FISCAL") > 0)
            canvas->Brush().SetColor(clLime);
        if (CampoTexto(qryLocaliza, "PROD_APTO_OCUPADO") == QLatin1String("S")) {
            canvas->Brush().SetColor(clRed);
            canvas->Font().SetColor(clWhite);
        }
    }
    suiDBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// The product form reports a save through a static callback, not through its result. The callback
// holds a reference to a local variable, so the previous one has to be put back before this method
// returns; that also preserves the callback of an outer caller.
bool TCadVendaItemF::RegisterProduct(const QString& barcode)
{
    bool saved = false;
    const auto previous = TCadProdutosBasicoF::NewProductSaved;
    TCadProdutosBasicoF::NewProductSaved = [&saved] { saved = true; };
    if (dadosF) dadosF->KeepEnterKey = false;
    {
        TCadProdutosBasicoF form(this, db_);
        form.NewForCaller = true;
        form.BarcodeToRegister = barcode;
        form.ShowModal();
    }
    TCadProdutosBasicoF::NewProductSaved = previous;
    return saved;
}

void TCadVendaItemF::btnProdutosClick(TObject*)
{
    // The inner scope destroys the product form before the search runs. The search is repeated
    // whether or not a product was saved, and the search edit gets the focus back for the next
    // entry.
    if (dadosF) dadosF->KeepEnterKey = false;
    {
        TCadProdutosBasicoF form(this, db_);
        form.NewForCaller = true;
        form.ShowModal();
    }
    localiza();
    if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
}

void TCadVendaItemF::btnAlterarProdutoClick(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // The product form is opened with SearchFirst, and the text to look for is left on principalF
    // beforehand, so it has to be set before the form is created.
    if (principalF) principalF->PendingProductSearch = edtPesquisa->Text();
    {
        TCadProdutosBasicoF form(this, db_);
        form.SearchFirst = true;
        form.ShowModal();
    }
    localiza();
    if (dadosF && !(principalF && (principalF->ModoReserva || principalF->ModoCheckIn))) dadosF->KeepEnterKey = true;
    if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
}

void TCadVendaItemF::btnConsultarClick(TObject*)
{
    SetActiveControl(nullptr);
    TConsultaPrecoF lookup(this, db_);
    lookup.ShowModal();
}

void TCadVendaItemF::cbFuncionarioKeyDown(TObject*, Word& Key, TShiftState)
{
    TDataSet* l = Line();
    if (Key == VK_ESCAPE) {
        SelectNext(cbFuncionario, false);
    } else if (Key == VK_DELETE && ItemFormOpen(l)) {
        // Employee, rate and amount are cleared together, since a commission left without its
        // employee would belong to nobody.
        CampoGrava(l, "COD_FUNCIONARIO", QVariant());
        CampoGrava(l, "PC_COMISSAO", 0);
        CampoGrava(l, "COMISSAO", 0);
    } else if (Key == VK_RETURN && edtPcComissao->CanFocus()) {
        edtPcComissao->SetFocus();
    }
}

void TCadVendaItemF::gridLinhasKeyDown(TObject*, Word& Key, TShiftState)
{
    // Lines can be removed only while the header is being edited. Both ways below end in NovoItem,
    // so the form is left with a fresh line to fill.
    if (Key != VK_DELETE || !sale_ || !sale_->HeaderEditing()) return;
    TDataSet* l = Line();
    // Delete on the new line waiting to be filled gives that line up: cancelling it would move the
    // grid to a stored line, which must not be deleted in its place.
    if (l && l->State() == dsInsert) {
        l->Cancel();
        NovoItem();
        return;
    }
    sale_->ExcluirCont1Click(nullptr);
    NovoItem();
}

// ---- The scale -------------------------------------------------------------------------------------

namespace {

// This station's scale row, or none.
bool ItemFormScaleRow(TDatabase* db, QString& model, QString& port, QString& speed)
{
    TQuery qryBalanca(db);
    qryBalanca.SQL.SetText(QStringLiteral("select * from cad_balanca where codigo=:pCaixa"));
    bool ok = false;
    // The register number is text. When it is empty or not a number, toInt reports failure and
    // code 0 is looked up, so the station then has a scale only if a row is stored under 0.
    const int station = dadosF ? dadosF->RegisterNumber.trimmed().toInt(&ok) : 0;
    qryBalanca.ParamByName(QStringLiteral("pCaixa")).SetAsInteger(ok ? station : 0);
    qryBalanca.Open();
    if (qryBalanca.Eof()) return false;
    model = CampoTexto(&qryBalanca, "BALANCA_MODELO");
    port = CampoTexto(&qryBalanca, "BALANCA_PORTA_SERIAL");
    speed = CampoTexto(&qryBalanca, "BALANCA_VELOCIDADE");
    return true;
}

} // namespace

void TCadVendaItemF::AtivaBalanca()
{
    // Sets the shared scale up from this station's row, opens it and asks for a reading. The
    // weight does not come back as a result: it arrives through the scale's OnLePeso event, so a
    // caller has to install its handler before calling this.
    QString model, port, speed;
    if (!dadosF || !ItemFormScaleRow(db_, model, port, speed)) return;
    devices::TScale* scale = dadosF->RvdBAL1;
    // Starts from the current model, so a name that ModelByName does not know leaves the scale as
    // it was configured.
    devices::TScaleModel m = scale->Model;
    if (devices::TScale::ModelByName(model, m)) scale->Model = m;
    if (!port.isEmpty()) scale->Port = port;
    scale->BaudRate = speed.toInt();
    scale->Monitoring = false;
    dadosF->ScaleModelName = model;
    if (!scale->Active()) {
        try {
            scale->SetActive(true);
        } catch (const std::exception&) {
            // A scale that fails to open is closed and opened once more. A second failure leaves
            // this method as an exception, which PegaPesoBalanca treats as no reading.
            scale->SetActive(false);
            scale->SetActive(true);
        }
    }
    // Without a reading the connection is closed and reopened once, but no second reading is taken
    // here; the caller notices the missing answer by its own flag.
    if (!scale->ReadWeight(2000)) {
        scale->SetActive(false);
        scale->SetActive(true);
    }
}

// Weighs the product into QTDE. Without a scale row for the station the quantity is set to 1 and
// the method returns normally. A missing or refused reading also sets 1, but then tells the user
// and throws EAbort, so the caller's remaining steps do not run as if a weight had arrived.
void TCadVendaItemF::PegaPesoBalanca()
{
    SetActiveControl(nullptr);
    if (suiDBEdit3->Visible() && suiDBEdit3->Enabled() && pnlQuantidade->Visible() && suiDBEdit3->CanFocus())
        suiDBEdit3->SetFocus();
    TDataSet* l = Line();
    QString model, port, speed;
    if (!ItemFormScaleRow(db_, model, port, speed)) {
        if (ItemFormOpen(l)) CampoGrava(l, "QTDE", 1);
        return;
    }
    if (model.isEmpty() || model == QLatin1String("NENHUMA") || !dadosF || !ItemFormOpen(l)) return;
    bool read = false;
    dadosF->WeighForSaleItem = true;
    dadosF->ScaleQuantityField = l->FieldByName(QStringLiteral("QTDE"));
    // Set to a value that counts as no weight, so that the reading of an earlier product cannot
    // pass the test below when the scale does not answer.
    dadosF->LastScaleWeight = -1;
    const auto handler = dadosF->RvdBAL1->OnLePeso;
    // Wraps the existing handler to note that an answer came and still passes the weight on to it.
    // The wrapper refers to a local variable, so it must not stay installed after this method.
    dadosF->RvdBAL1->OnLePeso = [&read, handler](double weight, const QString& answer) {
        read = true;
        if (handler) handler(weight, answer);
    };
    try {
        AtivaBalanca();
    } catch (const std::exception&) {
        // configuring or reading failed: the reading counts as not stable
    }
    // The handler and the borrowed field are put back before the result is judged, because the
    // refusal below leaves by an exception and would skip them.
    dadosF->RvdBAL1->OnLePeso = handler;
    dadosF->ScaleQuantityField = nullptr;
    // A state code (overweight, negative, oscillating, no load) is no weight.
    if (!read || dadosF->LastScaleWeight <= 0) {
        try {
            dadosF->RvdBAL1->SetActive(false);
            dadosF->RvdBAL1->SetActive(true);
        } catch (const std::exception&) {
            // A scale that does not come back is reported at the next reading.
        }
        ItemFormInfo(QStringLiteral("Peso não estabilizado!"));
        CampoGrava(l, "QTDE", 1);
        throw rtl::EAbort();
    }
    if (suiDBEdit3->Visible()) suiDBEdit3->SelectAll();
}

// ---- Value rules -----------------------------------------------------------------------------------

void TCadVendaItemF::suiDBEdit2Exit(TObject*)
{
    // The central recompute, run on leaving the value edits and called directly after a product, a
    // unit or a table price has been chosen. The order counts: the totals are written first, then
    // the discount ceiling is tested, then the minimum price, and commission and cost come last
    // because they depend on the values that remain.
    TDataSet* l = Line();
    if (!ItemFormOpen(l)) return;
    IR::TValues v = ReadValues();
    const IR::TProduct p = Product();
    const IR::TContext c = Context();
    Values.PercentText = suiEdit3->Text();
    IR::Recompute(v, Values, p, c);
    WriteValues(v);
    suiEdit3->SetText(Values.PercentText);
    // The discount ceiling.
    if (IR::CeilingExceeded(Values.PercentText, c.MaxDiscount)) {
        // The keypad call answers true when the discount is refused. With no keypad registered
        // nobody can approve it, so a discount above the ceiling is refused outright.
        const PrincipalHooks::TKeypad& keypad = PrincipalHooks::Keypad();
        const bool refused = keypad ? keypad(QStringLiteral("SUPERVISOR"),
                                             QStringLiteral("DESCONTO ") + Values.PercentText + QLatin1Char('%'))
                                    : true;
        if (refused) {
            IR::RefuseDiscount(v, Values);
            WriteValues(v);
            suiEdit3->SetText(Values.PercentText);
            if (suiDBEdit2->CanFocus()) suiDBEdit2->SetFocus();
        }
    }
    // The minimum price.
    if (p.Chosen && CampoTexto(l, "COD_PRODUTO") == QString::number(p.CodProduto)) {
        // The values are read again because a refused discount has just changed the line. The rule
        // is reached only if the list stands on the line's own product; otherwise another
        // product's minimum would be applied.
        IR::TValues m = ReadValues();
        if (IR::ApplyMinimumPrice(m, Values, p)) {
            ItemFormInfo(QStringLiteral("Valor abaixo do mínimo permitido!"));
            WriteValues(m);
            suiEdit3->SetText(Values.PercentText);
        }
    }
    // The price left after both checks is the starting point for the next edit. The mark for a
    // typed gross is dropped at the end, after the recompute has seen it.
    Values.InitialUnitPrice = CampoNumero(l, "VL_UNIT");
    CalculaComissao();
    calculacusto();
    Values.GrossEditEntered = false;
}

void TCadVendaItemF::suiDBEdit3Exit(TObject*)
{
    TDataSet* l = Line();
    if (!ItemFormOpen(l)) return;
    calculacusto();
    // A line priced by Prepare is priced again for its new quantity (wholesale, a promotion's
    // maximum), unless a value was typed over the plan.
    TShown typed = Shown();
    // The snapshot is given the planned quantity, so comparing it with planShown_ shows whether
    // something other than the quantity was changed. With a plan for 1 and a quantity of 12 now,
    // the line is planned again if the other values are untouched. This is decided before
    // WriteValues changes the line.
    typed.Qtde = planShown_.Qtde;
    const bool again = plan_ && typed == planShown_ && Shown().Qtde != planShown_.Qtde && PricedByPrepare();
    IR::TValues v = ReadValues();
    IR::QuantityChanged(v, Values, Product(), Context(), EntryDocument(), true);
    WriteValues(v);
    if (again) {
        plan_.reset();
        if (PrepareLine()) CalculaComissao();
    }
    PegaComissao();
}

void TCadVendaItemF::suiDBEdit4Exit(TObject*)
{
    if (!ItemFormOpen(Line())) return;
    IR::TValues v = ReadValues();
    IR::NetTyped(v);
    WriteValues(v);
}

void TCadVendaItemF::suiEdit3Exit(TObject*)
{
    TDataSet* l = Line();
    if (!ItemFormOpen(l)) return;
    const QString typed = suiEdit3->Text();
    // An unchanged percentage is not applied back to the amounts, which keeps the exact discount.
    // A discount of 10 on 300 rounds to 3,33 percent, and applying that again would turn it into
    // 9.99.
    if (typed == Values.PercentText) return;
    IR::TValues v = ReadValues();
    const IR::TProduct p = Product();
    IR::PercentTyped(v, Values, typed);
    WriteValues(v);
    suiEdit3->SetText(Values.PercentText);
    CalculaComissao();
    if (IR::CeilingExceeded(Values.PercentText, Context().MaxDiscount)) {
        const PrincipalHooks::TKeypad& keypad = PrincipalHooks::Keypad();
        const bool refused = keypad ? keypad(QStringLiteral("SUPERVISOR"),
                                             QStringLiteral("DESCONTO ") + Values.PercentText + QLatin1Char('%'))
                                    : true;
        if (refused) {
            CampoGrava(l, "DESCONTO", 0);
            Values.PercentText = QStringLiteral("0,00");
            suiEdit3->SetText(Values.PercentText);
            if (suiDBEdit2->CanFocus()) suiDBEdit2->SetFocus();
        }
    }
    if (p.Chosen && CampoTexto(l, "COD_PRODUTO") == QString::number(p.CodProduto)) {
        // Read again after the ceiling test, since a refused percentage has just set the discount
        // to zero and the minimum price has to be judged on what the line holds now.
        IR::TValues m = ReadValues();
        if (IR::ApplyMinimumPrice(m, Values, p)) {
            ItemFormInfo(QStringLiteral("Valor abaixo do mínimo permitido!"));
            WriteValues(m);
            suiEdit3->SetText(Values.PercentText);
        }
    }
}

void TCadVendaItemF::suiDBEdit15Exit(TObject*)
{
    if (!ItemFormOpen(Line())) return;
    IR::TValues v = ReadValues();
    // The total of a purchase is typed here and the other values follow from it, the reverse of
    // the usual way; the cost is worked out again once they are written.
    IR::PurchaseGrossTyped(v);
    WriteValues(v);
    calculacusto();
}

void TCadVendaItemF::suiDBComboBox4Change(TObject*)
{
    if (!ItemFormOpen(Line())) return;
    IR::TValues v = ReadValues();
    IR::SaleUnitChosen(v, Values, Product(), suiDBComboBox4->Text());
    WriteValues(v);
    // The unit rule has written its values by now, so the common recompute can apply the discount
    // ceiling and the minimum price to the new unit.
    suiDBEdit2Exit(nullptr);
}

// ---- CFOP and origin hint --------------------------------------------------------------------------

void TCadVendaItemF::edtCfopExit(TObject* Sender)
{
    // The cast gives null when the sender is not one of the edits. The code is then read from the
    // line, and the focus steps below are skipped.
    auto* field = dynamic_cast<TDBEdit*>(static_cast<QObject*>(Sender));
    TDataSet* l = Line();
    TDataSet* h = Header();
    if (!l || !h) return;
    const QString typed = field ? field->Text() : CampoTexto(l, "COD_CFOP");
    // A text without a digit gives way to the CFOP of the document, so leaving the field blank
    // means following the header.
    if (FuncoesU::OnlyDigits(typed).isEmpty() && ItemFormOpen(l))
        CampoGrava(l, "COD_CFOP", h->FieldByName(QStringLiteral("COD_CFOP"))->Value());
    // An incomplete code opens the search, for reference only; without it the code is refused.
    if (IR::CfopIncomplete(typed)) {
        if (!PesquisaCfop(field, false)) ItemFormInfo(QStringLiteral("CFOP Inválido!"));
        if (field && field->CanFocus()) field->SetFocus();
        return;
    }
    if (!ItemFormOpen(l)) return;
    const QString cfop = IR::LineCfop(CampoTexto(l, "COD_CFOP"), CampoTexto(h, "COD_CFOP"));
    if (cfop != CampoTexto(l, "COD_CFOP")) CampoGrava(l, "COD_CFOP", cfop);
    // Only the existence of the code matters. The query is closed before the parameter changes and
    // again after the test, and an unknown code brings the focus back to the edit.
    qryCFOP->Close();
    qryCFOP->ParamByName(QStringLiteral("pCFOP")).SetAsString(cfop);
    qryCFOP->Open();
    const bool found = !qryCFOP->IsEmpty();
    qryCFOP->Close();
    if (!found) {
        ItemFormInfo(QStringLiteral("CFOP Inválido!"));
        if (field && field->CanFocus()) field->SetFocus();
    }
}

// False means that the search screen is not available, not that nothing was chosen. The shared
// request is filled before the screen opens and emptied afterwards, so a later use of that screen
// cannot write into this line. Without writesLine the request carries no target.
bool TCadVendaItemF::PesquisaCfop(TDBEdit* field, bool writesLine)
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TPesqCfopF"))) return false;
    using TTarget = SalesScreens::TCfopSearchRequest::TTarget;
    SalesScreens::CfopSearchRequest() = {writesLine ? TTarget::SaleItem : TTarget::None, writesLine ? Line() : nullptr,
                                         field ? field->Text() : QString()};
    PrincipalScreens::Open(QStringLiteral("TPesqCfopF"), *principalF);
    SalesScreens::CfopSearchRequest() = {};
    return true;
}

void TCadVendaItemF::lblOrigemClick(TObject*)
{
    // While Timer7 runs a hint is still on the screen. A second one would replace the pointer in
    // OriginHint, and the first would then not be deleted by the timer.
    if (Timer7->Enabled()) return;
    auto* hint = new QLabel(this, Qt::ToolTip);
    hint->setText(QStringLiteral(
        "0 - Nacional, exceto as indicadas nos códigos 3 a 5\n"
        "1 - Estrangeira - Importação direta, exceto a indicada no código 6\n"
        "2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7\n"
        "3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% (quarenta por cento)\n"
        "4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos\n"
        "5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40% (quarenta por "
        "cento)\n"
        "6 - Estrangeira - Importação direta, sem similar nacional, constante em lista de Resolução CAMEX\n"
        "7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista de "
        "Resolução CAMEX"));
    hint->resize(800, 140);
    QWidget* origin = lblOrigem->Widget();
    const QPoint bottom = origin->mapToGlobal(QPoint(0, origin->height()));
    // The hint is 140 high and starts 145 above the lower edge of the label, so it ends 5 pixels
    // above that edge and opens upwards, leaving the fields below in view.
    hint->move(bottom.x(), bottom.y() - 145);
    hint->show();
    OriginHint = hint;
    Timer7->SetEnabled(true);
}

// ---- Close button ----------------------------------------------------------------------------------

void TCadVendaItemF::suiButton3Click(TObject*)
{
    if (sale_) sale_->OdontoContinuar = false;
    SetActiveControl(nullptr);
    Close();
}

// ---- Save ------------------------------------------------------------------------------------------

void TCadVendaItemF::Banner(const QString& text, int bgr)
{
    // The colour is given in the blue, green, red order of TColor, so 0x00FFFF is yellow. The
    // banner stays up until Timer1 or a failed save hides it.
    Label7->SetCaption(text);
    Panel8->SetColor(TColor(bgr));
    Panel8->SetVisible(true);
}

// Performs the writes of one save in a single transaction: corrections to the product, the
// consumption log, the line itself and the price or markup of a purchase. Commit is reached only
// when all of them went through, and an exception on the way gives false, which lets the caller
// keep the line open.
bool TCadVendaItemF::PostLine(bool newLine)
{
    TDataSet* l = Line();
    const bool hotel = SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).SellsRooms;
    // The purchase panel is read before the transaction opens: nothing of the screen is read
    // while it holds its rows.
    const bool purchase = principalF && principalF->PurchaseMode;
    const bool fixedPrice = purchase && chkVlVendaFixo->Checked();
    // One of the two stays 0, depending on the fixed-price box, and only the other is written to
    // the product after the line has been posted.
    const double typedPrice = purchase && fixedPrice ? IR::TypedNumber(edtVlVenda->Text()) : 0;
    const double typedMargin = purchase && !fixedPrice ? IR::TypedNumber(edtPcLucro->Text()) : 0;
    // The sale screen asks for the grid's focus while the line posts.
    GradeFocadaAoSalvar = suiDBGrid1->Focused();
    try {
        TTransactionGuard guard(db_, QStringLiteral("salvar item da venda"));
        const int product = CampoTexto(l, "COD_PRODUTO").toInt();
        if (!ConsumptionMode && !hotel && product >= 1 && qryLocaliza->Active() && !qryLocaliza->IsEmpty()) {
            const QString ncm = CampoTexto(l, "NCM");
            // An NCM typed on the line also corrects the product, but only when it is filled and
            // differs from what the list shows. NcmUpdated makes NovoItem run the search again, so
            // that the list picks up the stored value.
            if (!ncm.isEmpty() && ncm != CampoTexto(qryLocaliza, "NCM")) {
                db_->ExecSQL(QStringLiteral("update produtos set ncm=? where cod_produto=?"), {ncm, product});
                NcmUpdated = true;
            }
            if (EntryDocument()) {
                const QString unit = CampoTexto(l, "UNIDADE_COMPRA");
                if (!unit.isEmpty() && unit != CampoTexto(qryLocaliza, "UNIDADE_COMPRA"))
                    db_->ExecSQL(QStringLiteral("update produtos set unidade_compra=? where cod_produto=?"),
                                 {unit, product});
                if (!CampoTexto(l, "QTDE_COMPRA").isEmpty()) {
                    const double f = IR::ConversionFactor(CampoNumero(l, "QTDE"), CampoNumero(l, "QTDE_COMPRA"));
                    // Both factors are compared as fixed-point currency, so a difference beyond
                    // its decimals does not cause an update. A factor of zero or less is not
                    // stored.
                    if (f > 0 && rtl::Currency(f) != rtl::Currency(CampoNumero(qryLocaliza, "FATOR_CONVERSAO")))
                        db_->ExecSQL(QStringLiteral("update produtos set fator_conversao=? where cod_produto=?"),
                                     {f, product});
                }
            }
        }
        if (newLine) {
            if (ConsumptionMode) {
                // A consumption without a reference logs null and not 0. The value column of the
                // log is written as 0; the amount sold appears in the text of the description.
                const QVariant reference = ConsumptionReference > 0 ? QVariant(ConsumptionReference) : QVariant();
                db_->ExecSQL(
                    QStringLiteral("insert into cad_log (usuario_codigo, log_tipo, log_nf, log_apto, log_qtde, "
                                   "log_valor, "
                                   "log_data, log_descricao) values (?, 'CONSUMO', ?, ?, ?, 0, current_timestamp, ?)"),
                    {dadosF ? dadosF->UserCode : 0, reference, ConsumptionApto.left(100), CampoNumero(l, "QTDE"),
                     IR::ConsumptionLogText(CampoTexto(l, "SERVICO"), ConsumptionApto, CampoNumero(l, "QTDE"),
                                            CampoMoeda(l, "VL_VENDIDO"), ConsumptionCustomer)});
            }
        }
        // Read before the Post, so the product updated below does not depend on where the dataset
        // stands afterwards.
        const int posted = CampoTexto(l, "COD_PRODUTO").toInt();
        {
            // The flag is raised for the Post alone. Through the adapter the sale screen can then
            // see that a save is running, and GradeComFoco answers with the focus noted
            // beforehand.
            TcadVendaBusy saving(Salvando);
            l->Post();
        }
        // A purchase brings the product's price or markup from the purchase panel.
        if (newLine && purchase && posted >= 1) {
            if (fixedPrice)
                db_->ExecSQL(
                    QStringLiteral("UPDATE PRODUTOS SET VL_VENDA=?,DT_ALTERACAO=? WHERE PRODUTOS.COD_PRODUTO=?"),
                    {typedPrice, QDate::currentDate(), posted});
            else
                db_->ExecSQL(QStringLiteral("UPDATE PRODUTOS SET PC_LUCRO=? WHERE PRODUTOS.COD_PRODUTO=?"),
                             {typedMargin, posted});
        }
        guard.Commit();
    } catch (const rtl::EAbort&) {
        // EAbort is the silent exception by convention, so the save fails without a message of its
        // own.
        return false;
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
        return false;
    }
    // A Post that raised nothing but left the line open still counts as a failed save.
    return l->State() == dsBrowse;
}

// Checks the line, posts it and decides how the form goes on. The checks run from the cheap ones
// on the line itself to stock, which needs the database. Afterwards consumption, dental entry,
// reservation and check-in each end the form in their own way, and an ordinary new line leads to
// the next one.
void TCadVendaItemF::suiButton2Click(TObject*)
{
    // Taking the focus away makes the edit in use run its exit handler, so a value just typed is
    // in the line before it is checked.
    SetActiveControl(nullptr);
    TDataSet* l = Line();
    TDataSet* h = Header();
    if (!l) return;
    Values.InitialNetValue = CampoMoeda(l, "VL_VENDIDO");
    const QString kind = CampoTexto(l, "TIPOVENDAITEM");
    if (cbLado->Visible() && SaleDocument() && IR::IsProductKind(kind) && CampoTexto(l, "LADO").isEmpty()) {
        ItemFormInfo(QStringLiteral("Favor escolher o lado!"));
        if (cbLado->CanFocus()) cbLado->SetFocus();
        return;
    }
    // A product line without a chosen product: nothing to say.
    if (kind == IR::Kind::Produto && (!Product().Chosen || CampoTexto(l, "COD_PRODUTO").isEmpty()) &&
        !(principalF && (principalF->ModoReserva || principalF->ModoCheckIn))) {
        suiButton2->SetEnabled(true);
        return;
    }
    if (CampoTexto(l, "SERVICO").isEmpty() && kind == IR::Kind::Produto) {
        ItemFormInfo(QStringLiteral("Favor escolher um produto/serviço!"));
        if (edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
        return;
    }
    if (CampoNumero(l, "VL_VENDIDO") == 0 &&
        MessageDlg(QStringLiteral("Tem certeza que o valor é (0,00) zero?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("ATENÇÃO")) != mrYes)
        return;
    if (lblFuncionario->Caption() == QStringLiteral("Funcionário comissionado*") &&
        CampoTexto(l, "COD_FUNCIONARIO").isEmpty()) {
        ItemFormInfo(QStringLiteral("Favor escolher um funcionário!"));
        if (cbFuncionario->CanFocus()) cbFuncionario->SetFocus();
        return;
    }
    // The checks above only read. From here on fields are written, which needs an open line.
    if (l->State() == dsBrowse) l->Edit();
    // Stock.
    if (!ConsumptionMode && sale_ &&
        IR::StockCheckApplies(
            SaleDocument(), CampoTexto(h, "BO_ORCAMENTO") != QLatin1String("N"), CompanyText("EMPRESA_RAMOATIVIDADE"),
            CompanyText("EMPRESA_SEMESTOQUE") == QLatin1String("S"), !CampoTexto(l, "COD_PRODUTO").isEmpty())) {
        // A new line is not among the pending quantities yet, so everything pending for the
        // product belongs to other lines and nothing was held before. A changed line keeps the two
        // figures that FormShow took.
        if (Inserting()) {
            OtherLinesQuantity = IR::PendingQuantity(sale_->QuantidadesPendentes, CampoTexto(l, "COD_PRODUTO"));
            QuantityBefore = 0;
        }
        // A kit or a product sold by its container takes another's stock than the one it lists.
        const std::optional<QString> taken =
            SaleLines::TakenStockRefusal(*db_, CampoTexto(l, "COD_PRODUTO").toInt(), QuantityBefore,
                                         CampoNumero(l, "QTDE"), CampoTexto(l, "SERVICO"), [this](const QString& code) {
                                             return IR::PendingQuantity(sale_->QuantidadesPendentes, code);
                                         });
        // An empty optional means that the product takes its own stock, so the usual check on
        // QT_ESTOQUE applies. An optional that holds an empty text means that the other stock was
        // checked and suffices.
        const QString refusal =
            taken ? *taken
                  : SaleLines::QuantityRefusal(CampoNumero(l, "QT_ESTOQUE"), OtherLinesQuantity, QuantityBefore,
                                               CampoNumero(l, "QTDE"), CampoTexto(l, "SERVICO"));
        if (!refusal.isEmpty()) {
            ItemFormInfo(refusal);
            return;
        }
    }
    if (!ConsumptionMode && CampoTexto(qryLocaliza, "PROD_APTO_OCUPADO") == QLatin1String("S") && h &&
        CadVendaCabecalhoEscrita::Novo(*h)) {
        ItemFormInfo(QStringLiteral("Apartamento Ocupado!"));
        return;
    }
    LastLineKind = kind;
    // Disabled so that a second press cannot save the same line again while the first is still at
    // work. Whoever adds a return below this point has to enable the button again, as the existing
    // ones do.
    suiButton2->SetEnabled(false);
    if (kind != IR::Kind::Produto && CampoTexto(l, "SERVICO").isEmpty()) {
        ItemFormInfo(IR::MissingDescriptionMessage(kind));
        if (suiDBEdit6->CanFocus()) suiDBEdit6->SetFocus();
        suiButton2->SetEnabled(true);
        return;
    }
    if (CampoNumero(l, "VL_VENDIDO") < 0) {
        ItemFormInfo(QStringLiteral("O valor não pode ser negativo!"));
        if (suiDBEdit5->Enabled() && suiDBEdit5->CanFocus()) suiDBEdit5->SetFocus();
        suiButton2->SetEnabled(true);
        return;
    }
    Banner(QStringLiteral("INCLUINDO..."), 0x00FFFF);
    CampoGrava(l, "JUROS", 0);
    if (qryLocaliza->Active() && !qryLocaliza->IsEmpty() &&
        !qryLocaliza->FieldByName(QStringLiteral("COD_VASILHAME"))->IsNull()) {
        // A product with COD_VASILHAME is posted under that code, and QTDE_BAIXAR carries the
        // converted quantity: 3 sold with a PROD_QTREFERENCIADA of 12 gives 36.
        CampoGrava(l, "COD_PRODUTO", qryLocaliza->FieldByName(QStringLiteral("COD_VASILHAME"))->AsInteger());
        CampoGrava(l, "QTDE_BAIXAR", CampoNumero(l, "QTDE") * CampoNumero(qryLocaliza, "PROD_QTREFERENCIADA"));
    }
    // The hotel's apartment name.
    if (sale_ && SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).SellsRooms && HotelFirstLine &&
        !ConsumptionMode && CampoTexto(l, "PROD_TIPOITEM") == QLatin1String("APARTAMENTO"))
        sale_->ApartmentName = IR::ApartmentName(CampoTexto(l, "SERVICO"));
    // Noted before the Post, because afterwards the line is in browse state and no longer shows
    // that it was new.
    const bool newLine = Inserting();
    if (newLine) {
        if (principalF && principalF->ModoCheckIn && CheckIn.Start.isValid()) {
            // A stay's room line starts at its check-in.
            CampoGrava(l, "INICIO", CheckIn.Start);
            CampoGrava(l, "VENDAITEM_DT_LCTO", QDateTime::currentDateTime());
        } else if (ItemStartDate > 0) {
            CampoGrava(l, "INICIO", rtl::DateTimeToQDateTime(ItemStartDate));
            CampoGrava(l, "VENDAITEM_DT_LCTO", rtl::DateTimeToQDateTime(ItemStartDate));
            if (ItemWithdrawDate > 0) CampoGrava(l, "VENDAITEM_DT_RETIRAR", rtl::DateTimeToQDateTime(ItemWithdrawDate));
        } else {
            // The moment is taken once, so both fields hold the same time. It is the last choice,
            // after the start of a check-in and a start date handed to the form.
            const QDateTime now = QDateTime::currentDateTime();
            CampoGrava(l, "INICIO", now);
            CampoGrava(l, "VENDAITEM_DT_LCTO", now);
        }
        if (sale_ && sale_->CheckInCombinado) CampoGrava(l, "VENDAITEM_CODCOMBINADA", sale_->ProximaCombinada);
    }
    // A line priced by Prepare is stored as planned: a promotion's split as its two lines. A plan
    // typed over still hands its product's line over, as the row holds it and alone.
    std::optional<SaleLines::TLinePlan> inside;
    // A copy, taken before PlannedValues works on plan_, so the handover does not depend on what
    // that method leaves there. Dropping Rest below changes the copy only. The product codes are
    // compared because the line may no longer hold the product that was planned.
    if (newLine && plan_ && plan_->Line.Product == CampoTexto(l, "COD_PRODUTO").toInt()) inside = plan_;
    if (newLine) PlannedValues();
    else plan_.reset();
    if (inside) {
        // The part inside a promotion goes over the plan; its rest follows as a line of its own.
        inside->Rest.reset();
        HandsOverBy(*inside);
    }
    // The writes of the save, in one transaction.
    const bool posted = PostLine(newLine);
    // Called whether or not the save succeeded, so that what HandsOverBy set up for this Post is
    // ended in both cases; ExpandKit keeps the same pairing.
    Posted();
    if (!posted) {
        // After a failure the line stays as it is for another attempt, but its plan is dropped, so
        // the next save goes by the values on the line.
        plan_.reset();
        Panel8->SetVisible(false);
        suiButton2->SetEnabled(true);
        return;
    }
    if (newLine) StorePlannedRest();
    suiButton2->SetEnabled(true);
    if (newLine && sale_) {
        Label91->SetCaption(sale_->lblLimiteAtual->Caption());
        Label92->SetCaption(sale_->lblLimiteDisponivel->Caption());
        Label93->SetCaption(sale_->lblDebitoAtual->Caption());
    }
    Banner(QStringLiteral("INCLUÍDO COM SUCESSO"), 0x9BFF9B);
    // Where the form closes by itself a tenth of a second is enough; otherwise the message stays
    // for a full second while the next line can already be typed.
    Timer1->SetInterval(ConsumptionMode || QuickSale ? 100 : 1000);
    Timer1->SetEnabled(true);
    if (ConsumptionMode) return;
    // Instalments held in the cache for a document not yet stored go; stored rows stay.
    if (sale_ && !sale_->ModoAlteracao) {
        CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::PaymentForm(QString()));
        TTable* pagar = sale_->tbPagar;
        if (pagar->Active() && h && CadVendaCabecalhoEscrita::Novo(*h)) {
            // Only rows made in the cache since the document began; a stored row is never dropped.
            for (pagar->First(); !pagar->Eof();) {
                // Next is called only for a row that is kept. Removing the current row brings the
                // following one under the cursor, and moving on as well would skip it.
                if (CadVendaDinheiroEscrita::Acrescentada(*pagar)) CadVendaDinheiroEscrita::Remove(*pagar);
                else pagar->Next();
            }
            CadVendaCabecalhoEscrita::Grava(*h, SaleDocumentHeader::PaymentForm(QString()));
        }
    }
    // A treatment line entered from the dental chart ends the entry (the chart then closes).
    if (sale_ && sale_->OdontoContinuar) {
        Close();
        return;
    }
    if (edtPesquisa->Enabled() && edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
    else if (suiDBEdit6->CanFocus()) suiDBEdit6->SetFocus();
    // A reservation or check-in line closes the form.
    if (principalF && principalF->ModoReserva) {
        Timer4->SetEnabled(true);
        return;
    }
    if (principalF && principalF->ModoCheckIn) {
        principalF->ModoCheckIn = false;
        CheckInSaved = true;
        Timer4->SetEnabled(true);
        return;
    }
    // Laundry pieces sold by the metre: the line repeated.
    if (newLine && SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).PricesPiecesBySides &&
        CampoTexto(qryLocaliza, "UNIDADE") == QLatin1String("M"))
        RepeatLaundryLine();
    if (!newLine && suiButton2->Caption() != kSalvar) {
        if (SalvarSolicitado) {
            SalvarSolicitado = false;
            ShowMessage(QStringLiteral("Alterado com Sucesso!"));
            return;
        }
        if (CampoTexto(l, "COD_PRODUTO").toInt() >= 1) IncluiAdicionar();
        Close();
        return;
    }
    // The kit has to be expanded before NovoItem, since IncluiAdicionar works on the line that was
    // just posted.
    if (CampoTexto(l, "COD_PRODUTO").toInt() >= 1) IncluiAdicionar();
    NovoItem();
}

void TCadVendaItemF::RepeatLaundryLine()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    TcadQtdeTapeteF dialog(this);
    dialog.ShowModal();
    const int n = dialog.RepeatCount;
    // The count includes the line already saved: 3 adds two copies, and 1 or less adds none.
    if (n <= 1) return;
    TDataSet* l = Line();
    static const char* const copied[] = {
        "COD_PRODUTO", "QTDE",      "VL_VENDIDO",     "DESCONTO",      "VL_UNIT",  "VL_CUSTO",      "JUROS",
        "SERVICO",     "VL_BRUTO",  "COMISSAO",       "PC_COMISSAO",   "COD_CFOP", "VL_ICMS_SUBST", "VL_IPI",
        "VL_FRETE",    "VL_SEGURO", "VL_OUTRAS_DESP", "TIPOVENDAITEM", "VL_ICMS",  "QTDE_PESSOAS",  "INICIO",
        "CST",         "BC_ICMS",   "PC_ICMS",        "PC_IPI",        "UNIDADE",  "CODIGO"};
    // The values are collected before the first copy is started, because NewLine moves away from
    // the line they come from. They keep the order of the list of names, and the same index is
    // used when they are written back.
    std::vector<QVariant> values;
    for (const char* c : copied) {
        TField* f = l->FindField(QLatin1String(c));
        QVariant v = f ? f->Value() : QVariant();
        // Money, quantities and dates pass through four-decimal fixed point.
        if (f && (f->DataType() == ftFloat || f->DataType() == ftCurrency) && !v.isNull())
            v = rtl::Currency(v.toDouble()).ToDouble();
        if (QLatin1String(c) == QLatin1String("QTDE_PESSOAS") && v.isNull()) v = 0;
        values.push_back(v);
    }
    TcadVendaBusy editing(sale_->ItemEmEdicao);
    GradeFocadaAoSalvar = suiDBGrid1->Focused();
    for (int copy = 1; copy < n; ++copy) {
        l = NewLine();
        for (size_t i = 0; i < values.size(); ++i) CampoGrava(l, copied[i], values[i]);
        TcadVendaBusy saving(Salvando);
        l->Post();
    }
}

void TCadVendaItemF::IncluiAdicionar()
{
    TDataSet* l = Line();
    if (!l || !sale_) return;
    // A line changed apart was handed to the lines, which stand on it: the kit is expanded there.
    if (l != sale_->tbVendaItem) {
        TDataSet* lines = sale_->tbVendaItem;
        // The document's lines must be at rest and stand on this very line, identified by its key.
        // If they do not, the kit stays as one line, since the expansion would otherwise replace a
        // different one.
        if (l->State() != dsBrowse || !lines->Active() || lines->State() != dsBrowse || lines->IsEmpty() ||
            CampoTexto(l, "COD_VENDAITEM") != CampoTexto(lines, "COD_VENDAITEM"))
            return;
        l = lines;
    }
    if (SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).KitsStayWhole || ConsumptionMode) return;
    if (CampoTexto(l, "PROD_TIPOITEM") != QLatin1String("KIT")) return;
    const QString cfop = CampoTexto(Header(), "COD_CFOP");
    // Only the third character counts: 5102 has a 0 there and goes on, while a 9 in that place
    // leaves the kit as one line.
    if (cfop.size() >= 3 && cfop[2] == QLatin1Char('9')) return;
    ExpandKit(l);
}

// Replaces a posted kit line by one line for each component. The components are planned first, so
// a refusal at that stage leaves the document untouched. Then the kit line is copied aside and
// removed and the components are posted one by one; if one fails, those already added go and the
// kit line is written back.
void TCadVendaItemF::ExpandKit(TDataSet* l)
{
    if (!lineSettings_) lineSettings_ = SaleLines::TSaleSettings::Read(*db_, false);
    const int kitProduct = CampoTexto(l, "COD_PRODUTO").toInt();
    // What a component line shows besides the routine's line: its NCM and its own tax codes.
    const QList<SaleLines::TKitComponent> rows = SaleLines::KitComponents(*db_, kitProduct, *lineSettings_);
    if (rows.isEmpty()) return;
    const QString failed = QStringLiteral("Não foi possível lançar os componentes do KIT: ");
    // The components are the line routine's, priced as the back office sells them: each its kit
    // value and its share of the kit line's discount.
    SaleLines::TLineRequest request;
    request.Product = kitProduct;
    request.Quantity = CampoNumero(l, "QTDE");
    request.QuantityAsShown = true;
    request.OwnStockRule = true;
    request.KitPricing = SaleLines::TKitPricing::KitDiscountShared;
    request.KitGross = CampoMoeda(l, "VL_BRUTO");
    request.KitDiscount = CampoMoeda(l, "DESCONTO");
    const SaleDocument::TSaleDocument document = PlanDocument();
    const SaleLines::TLinePlan plan = SaleLines::Prepare(*db_, document, request, *lineSettings_, PlanStation());
    if (plan.Refused()) {
        MessageDlg(failed + plan.Message, mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
        return;
    }
    if (!plan.Kit) return;
    // The kit line as it stood, to put back when a component cannot be posted.
    std::vector<std::pair<QString, QVariant>> kit;
    // Calculated fields cannot be assigned, and the key has to be a new one, so both are left out
    // of the copy. A kit line that is put back therefore stands under another COD_VENDAITEM.
    for (int i = 0; i < l->FieldCount(); ++i) {
        TField* f = l->Fields(i);
        if (!f->Calculated() && f->FieldName() != QLatin1String("COD_VENDAITEM"))
            kit.emplace_back(f->FieldName(), f->Value());
    }
    const QVariant cfop = Header()->FieldByName(QStringLiteral("COD_CFOP"))->Value();
    std::vector<QVariant> added;
    TcadVendaBusy editing(sale_->ItemEmEdicao);
    GradeFocadaAoSalvar = suiDBGrid1->Focused();
    TcadVendaBusy saving(Salvando);
    TDataSet* n = Line();
    // What a component's post raised, kept for the cause shown below.
    std::exception_ptr fault;
    // Each component the routine makes is a new line of the form's own, handed to the document
    // by its plan at its post (the line's rules run there).
    const SaleLines::TLineStore post = [&](const SaleLines::TLinePlan& part) {
        SaleLines::TLineResult shown;
        const SaleLines::TStoredLine& line = part.Line;
        // The number of lines added so far serves as the index of the component. The product is
        // compared as well, so if the routine's lines and the list ever run apart, the line goes
        // without a component's tax codes and does not take those of another.
        const size_t i = added.size();
        const SaleLines::TKitComponent* c =
            i < size_t(rows.size()) && rows[qsizetype(i)].Product == line.Product ? &rows[qsizetype(i)] : nullptr;
        try {
            n = NewLine();
            // The key is noted as soon as the line exists and before it is posted, so putBack can
            // also remove a line that failed halfway.
            added.push_back(n->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value());
            CampoGrava(n, "JUROS", 0);
            CampoGrava(n, "COD_CFOP", cfop);
            CampoGrava(n, "TIPOVENDAITEM", IR::Kind::Produto);
            CampoGrava(n, "COD_PRODUTO", line.Product);
            CampoGrava(n, "CODIGO", line.Codigo);
            CampoGrava(n, "QTDE", line.Qtde);
            CampoGrava(n, "VL_UNIT", line.VlUnit);
            // The component's own codes, not the kit's the list stands on.
            if (c) PegaCST(IR::TTaxProduct{c->NcmSbst, c->CfopDentro, c->CstDentro, c->CfopFora, c->CstFora});
            OneRuleCfop(line.Cfop.toString());
            CampoGravaMoeda(n, "VL_BRUTO", line.VlBruto);
            CampoGravaMoeda(n, "DESCONTO", line.Desconto);
            CampoGravaMoeda(n, "VL_VENDIDO", line.VlVendido);
            CampoGrava(n, "SERVICO", line.Servico);
            CampoGrava(n, "NCM", !c || c->Ncm.isEmpty() ? QVariant() : QVariant(c->Ncm));
            CampoGrava(n, "UNIDADE", line.Unidade.isEmpty() ? QVariant() : QVariant(line.Unidade));
            HandsOverBy(part);
            n->Post();
            Posted();
            shown.Lines << line;
            shown.Lines.last().Item = added.back().toInt();
        } catch (...) {
            Posted();
            // The exception is kept here and not passed through MakeLines, which sees a failed
            // line and stops in its own way. It is thrown again afterwards, so its type is still
            // there to find the cause.
            fault = std::current_exception();
            shown.Refusal = SaleLines::TRefusal::Failed;
        }
        return shown;
    };
    // On a refusal or a fault the components added go and the kit line comes back.
    auto putBack = [&](const QString& cause) {
        // A component left unfinished is cancelled first, since a new line cannot be started
        // properly over an open one. Then the posted components are removed, and the kit line is
        // rebuilt from its copy and posted.
        if (n && n->State() != dsBrowse) n->Cancel();
        LinhasRemove(*l, &sale_->Linhas, QList<QVariant>(added.begin(), added.end()));
        n = NewLine();
        for (const auto& [name, value] : kit) CampoGrava(n, name.toLatin1().constData(), value);
        n->Post();
        MessageDlg(failed + cause, mtError, {mbOK}, QStringLiteral("ATENÇÃO"));
    };
    std::optional<QString> refused;
    try {
        // The kit line leaves the document's lines with its rules; the list only stops showing it.
        LinhasRemove(*l, &sale_->Linhas, {l->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value()});
        const SaleLines::TLineResult made =
            SaleLines::MakeLines(*db_, document, plan, SaleLines::Unasked(), *lineSettings_, PlanStation(), post);
        // The stored exception comes before the routine's own message, because it holds the real
        // reason for the failure.
        if (fault) std::rethrow_exception(fault);
        if (!made.Stored()) refused = made.Message;
    } catch (const std::exception& e) {
        // The cause in Portuguese; the engine's own text goes to the error file only.
        const QString text = QString::fromUtf8(e.what());
        QString cause = DatabaseCause(e);
        if (dynamic_cast<const EFirebirdError*>(&e)) {
            try {
                rtl::SaveToFile(PrincipalServicesRules::ErrorFileLines(QStringLiteral("KIT"), text),
                                win::MapFileForWriting(PrincipalServicesRules::ErrorFileName(
                                    QStringLiteral("CadVendaItemF"), rtl::Now())));
            } catch (...) {
                // An error file that cannot be written must not hide the refusal shown below.
            }
            if (cause.isEmpty()) cause = QStringLiteral("A causa foi registrada no arquivo de erros.");
        } else if (cause.isEmpty()) {
            cause = text;
        }
        refused = cause;
    }
    if (refused) putBack(*refused);
}

// Callers go on with the dataset returned here and not with the pointer they held before, since
// the new line may be started by the sale screen.
TDataSet* TCadVendaItemF::NewLine()
{
    TDataSet* l = Line();
    // The sale screen's own row for the form starts a new line of its own; any other row appends.
    if (sale_ && l == sale_->tbLinhaForm.get()) return sale_->NovaLinhaDoForm();
    l->Append();
    return l;
}

// Starts the next line with its defaults, in the kind that was saved last or as a product when
// nothing has been saved yet. The amounts are set to zero first and the list's current product is
// taken over at the end; the reverse order would wipe out its price.
void TCadVendaItemF::NovoItem()
{
    TDataSet* l = Line();
    if (!l || !sale_) return;
    TcadVendaBusy editing(sale_->ItemEmEdicao);
    sale_->ItemEmEdicao = true;
    l = NewLine();
    CampoGrava(l, "TIPOVENDAITEM", LastLineKind.isEmpty() ? IR::Kind::Produto : LastLineKind);
    CampoGrava(l, "LADO", QStringLiteral("NENHUM"));
    CampoGrava(l, "QTDE", 1);
    CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
    Values.InitialNetValue = rtl::Currency(Values.InitialUnitPrice);
    for (const char* c :
         {"VL_UNIT", "VL_BRUTO", "DESCONTO", "COMISSAO", "PC_COMISSAO", "VL_COMISSAO_BONUS", "PC_COMISSAO_BONUS",
          "VL_ICMS_SUBST", "VL_IPI", "VL_FRETE", "VL_ICMS", "VL_SEGURO", "VL_OUTRAS_DESP", "VL_VENDIDO"})
        CampoGrava(l, c, 0);
    const QDateTime now = QDateTime::currentDateTime();
    CampoGrava(l, "INICIO", now);
    CampoGrava(l, "VENDAITEM_DT_LCTO", now);
    // A product quick sale keeps the user's employee on every line.
    if (QuickSale && QuickSaleProduct && UserText("COD_FUNCIONARIO").toInt() > 0)
        CampoGrava(l, "COD_FUNCIONARIO", UserText("COD_FUNCIONARIO").toInt());
    suiEdit3->SetText(QStringLiteral("0,00"));
    Values.PercentText = QStringLiteral("0,00");
    suiButton2->SetEnabled(true);
    edtPesquisa->Clear();
    if (LastLineKind == IR::Kind::Servico && suiDBEdit6->CanFocus()) suiDBEdit6->SetFocus();
    if (NcmUpdated && LastLineKind == IR::Kind::Produto) localiza();
    // The new line takes the product the list stands on.
    dsLocalizaDataChange(dsLocaliza, nullptr);
}

// ---- The sale screen's adapter ---------------------------------------------------------------------

bool TCadVendaItemLinhaForm::Salvando() const { return form_->Salvando; }
// The sale screen reads the state from the caption, which tells a new line from a changed one.
QString TCadVendaItemLinhaForm::BotaoSalvar() const { return form_->suiButton2->Caption(); }
void TCadVendaItemLinhaForm::PressionaSalvar()
{
    form_->suiButton2->SetCaption(kSalvar);
    form_->SalvarSolicitado = true;
    form_->suiButton2Click(nullptr);
}
bool TCadVendaItemLinhaForm::GradeComFoco() const
{
    // While a post is running the answer is the one noted before it; at other times it is the live
    // focus of the list.
    return form_->Salvando ? form_->GradeFocadaAoSalvar : form_->suiDBGrid1->Focused();
}
int TCadVendaItemLinhaForm::QuantidadeCaixa() const
{
    // Zero stands for no product in the list, so the sale screen need not test the lookup itself.
    return form_->qryLocaliza->Active() && !form_->qryLocaliza->IsEmpty()
               ? form_->qryLocaliza->FieldByName(QStringLiteral("PROD_QT_ATACADO"))->AsInteger()
               : 0;
}
double TCadVendaItemLinhaForm::FatorEstoque() const { return form_->BaixarRatio; }
int TCadVendaItemLinhaForm::MaiorItem() const { return form_->LastPostedItem; }
// The sale screen reports the highest key posted so far. dsLocalizaDataChange then leaves lines up
// to that key alone, and FormShow sets the value back to -1.
void TCadVendaItemLinhaForm::SetMaiorItem(int key) { form_->LastPostedItem = key; }
void TCadVendaItemLinhaForm::MostraProduto(int productCode)
{
    // filling_ is not raised here, unlike in FormShow, so the lookup's events are free to copy the
    // product into an open line.
    ConsultaPrecoRules::Prepare(*form_->qryLocaliza, CadVendaItemRules::ProductStatement(productCode));
    form_->qryLocaliza->Open();
}
void TCadVendaItemLinhaForm::MostraAoLado(TDataSource* documentLines, TDataSource* complement)
{
    // The pointers are only stored; FormShow attaches them to the grid and the complement memo.
    // This has to be called before Mostra, and the sources remain the property of the caller.
    form_->documentLines_ = documentLines;
    form_->complement_ = complement;
}
TModalResult TCadVendaItemLinhaForm::Mostra(TDataSource* lines)
{
    // Only the hidden holder gets the source here; FormShow passes it on to the visible controls
    // through Bind. The call returns once the form has closed.
    form_->bancodedados->SetDataSource(lines);
    return form_->ShowModal();
}
void TCadVendaItemLinhaForm::MostraTotal(const QString& total) { form_->edtTotal->SetText(total); }
