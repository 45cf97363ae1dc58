/*
 * Runs the product registration screen: it builds the controls in code, binds them to one table
 * row and moves that row between browsing, inserting and editing. User actions reach the row
 * through the wired handlers, and the table answers with scroll, data-change, state and post
 * events that refresh what is shown. StartEditing opens a row for typing and HabilitaTodos shapes
 * the fields by item kind, while DesabilitaTodos closes them again. Saving validates in
 * btnSalvarClick and finishes the row in tbProdutosBeforePost. Several flags silence the event
 * reactions while code, not the user, changes the data.
 */
#include "catalog/cadProdutosBasicoU.h"

#include "catalog/CamposTeclas.h"
#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesBalanca.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/EntryGuard.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QPalette>

namespace R = cadProdutosBasicoRules;

// Points at the form constructed last. The destructor resets it only if it still points at the
// form being destroyed, so an older form closing late does not wipe out a newer one's entry.
TCadProdutosBasicoF* CadProdutosBasicoF = nullptr;

namespace {

constexpr int kApartmentNameWidth = 406;
constexpr int kNameRight = 860; // where the name ends when nothing stands to its right

// Offered as they are stored. The save compares the unit with "KG", "BL" and "L" exactly, so an
// entry spelled differently here would no longer trigger those rules.
const char* const kUnits[] = {"BL", "BR",    "CA",  "CAR", "CM", "CX", "DZ", "FD", "FL",  "FR", "GR", "JG",
                              "KG", "KG/UN", "KI",  "KW",  "L",  "M",  "M2", "M3", "MIL", "ML", "MR", "NV",
                              "PA", "PC",    "PCT", "PR",  "PT", "RL", "SC", "TN", "TS",  "UN"};
const char* const kContainerSizes[] = {"P", "M", "G", "GG", "G20", "G25", "G39", "BAG"};
// The index is the column of the fiscal panel: sale inside, sale outside, purchase inside,
// purchase outside. kCstFields has the same order, and the column captions in CreateControls must
// follow it too.
const char* const kCfopFields[] = {"COD_CFOP_DENTRO", "COD_CFOP_FORA", "COD_CFOP_DENTRO_ENTRADA",
                                   "COD_CFOP_FORA_ENTRADA"};
const char* const kCstFields[] = {"CST_DENTRO", "CST_FORA", "CST_DENTRO_ENTRADA", "CST_FORA_ENTRADA"};
// Index i is the daily rate for i + 1 persons; CreateControls builds the captions from the same
// index.
const char* const kRateFields[] = {"VL_1PESSOA", "VL_2PESSOAS", "VL_3PESSOAS", "VL_4PESSOAS", "VL_5PESSOAS"};

// Accepts a null pointer, so focus code can ask about a control without checking that it exists.
bool Usable(TControl* c) { return c && c->CanFocus(); }

} // namespace

// ---- Creation ----------------------------------------------------------------------------

TCadProdutosBasicoF::TCadProdutosBasicoF(QWidget* owner, TDatabase* db, const R::TScreenSettings* settings)
    : TForm(owner), db_(db ? db : dadosF->Dados), settings_(settings ? *settings : SettingsFromDataModule())
{
    setObjectName(QStringLiteral("CadProdutosBasicoF"));
    SetCaption(QStringLiteral("Cadastro de Produtos"));
    SetClientSize(1100, 660);
    SetBorderStyle(bsDialog); // fixed at the size it has
    SetPosition(poScreenCenter);
    // The form must see keys before the focused control does, or the function keys handled in
    // FormKeyDown would not work while a field has the focus.
    SetKeyPreview(true);
    CadProdutosBasicoF = this;

    tbProdutos = new TTable(db_);
    tbProdutos->TableName = QStringLiteral("PRODUTOS");
    tbProdutos->IndexFieldNames = QStringLiteral("COD_PRODUTO");
    // Filtering stays switched on and the filter text decides: empty after btnNovoClick, one
    // product's key or short code after JumpToProduct or when the form is opened for a given
    // product.
    tbProdutos->SetFiltered(true);
    dsProdutos = new TDataSource(tbProdutos);
    tbFotos = new TTable(db_);
    tbFotos->TableName = QStringLiteral("FOTOSPRODUTO");
    tbFotos->IndexFieldNames = QStringLiteral("COD_PRODUTO");
    tbFotos->MasterFields = QStringLiteral("COD_PRODUTO");
    // Makes the photo table a detail of the product table, so it follows the current row by
    // COD_PRODUTO. The destructor has to respect this link when it deletes the data sets.
    tbFotos->SetMasterSource(dsProdutos);
    dsFotos = new TDataSource(tbFotos);
    qryFoto = new TQuery(db_);
    qryFoto->SQL.Add(QStringLiteral("select * from fotosproduto"));
    qryFoto->SQL.Add(QStringLiteral("where cod_produto=:pProduto"));
    // Restricts the query to photo 1, the one imgFoto shows. AfterMove closes it, sets pProduto
    // and opens it again for each product.
    qryFoto->SQL.Add(QStringLiteral("and seq_produto=1"));
    dsFoto = new TDataSource(qryFoto);
    qryGrupos = new TQuery(db_);
    qryGrupos->SQL.Add(QStringLiteral("Select * from grupo"));
    qryGrupos->SQL.Add(QStringLiteral("order by grupo"));
    dsGrupos = new TDataSource(qryGrupos);
    qrySubGrupos = new TQuery(db_);
    qrySubGrupos->SQL.Add(QStringLiteral("Select * from cad_subgrupo"));
    // The parameter is the group of the current product. ReopenSubGroups sets it, so the combo
    // offers only sub-groups that belong to the chosen group.
    qrySubGrupos->SQL.Add(QStringLiteral("where cad_subgrupo.codigo_grupo=:pGrupo"));
    qrySubGrupos->SQL.Add(QStringLiteral("order by cad_subgrupo.subgrupo_descricao"));
    dsSubGrupos = new TDataSource(qrySubGrupos);
    tbDepartamentos = new TTable(db_);
    tbDepartamentos->TableName = QStringLiteral("DEPARTAMENTOS");
    tbDepartamentos->IndexFieldNames = QStringLiteral("COD_DEPARTAMENTO");
    dsDepartamentos = new TDataSource(tbDepartamentos);
    tbImpostos = new TTable(db_);
    tbImpostos->TableName = QStringLiteral("IMPOSTOS");
    tbImpostos->IndexFieldNames = QStringLiteral("COD_IMPOSTOS");
    dsImpostos = new TDataSource(tbImpostos);
    qryVinculados = new TQuery(db_);
    qryVinculados->SQL.Add(QStringLiteral(
        "select produtos.cod_produto,produtos.codigo,produtos.nome_produto,PRODUTOS.UNIDADE from produtos"));
    // Column 3 is nome_produto, so adding a column before it in the select above would change the
    // sort.
    qryVinculados->SQL.Add(QStringLiteral("order by 3"));
    qryNomes = new TQuery(db_);
    qryNomes->SQL.Add(QStringLiteral("select produtos.cod_produto,produtos.nome_produto from produtos"));
    qryQtdeUnidade = new TQuery(db_);
    // The same arithmetic as LinkedValues, done by the database: 1 / (own / base) x stock equals
    // stock x base / own. With an own reference of 6, a base reference of 12 and a base stock of
    // 10 that is 1 / 0.5 x 10 = 20.
    qryQtdeUnidade->SQL.Add(QStringLiteral("select"));
    // A linked quantity of 0 gives no value instead of a division error.
    qryQtdeUnidade->SQL.Add(QStringLiteral("1/(nullif(produtos.prod_qtreferenciada,0)/"));
    qryQtdeUnidade->SQL.Add(QStringLiteral("produtos2.prod_qtreferenciada)*produtos2.qt_estoque as qt_estoque,"));
    qryQtdeUnidade->SQL.Add(QStringLiteral("1/(nullif(produtos.prod_qtreferenciada,0)/"));
    qryQtdeUnidade->SQL.Add(
        QStringLiteral("produtos2.prod_qtreferenciada)*produtos2.qt_estoque_fiscal as qt_estoque_fiscal,"));
    // The cost runs the other way from the stock: a base cost of 2 and an own reference of 6 give
    // 12, since one linked item stands for six units of the base.
    qryQtdeUnidade->SQL.Add(QStringLiteral("produtos2.custo*produtos.PROD_QTREFERENCIADA as custo"));
    qryQtdeUnidade->SQL.Add(QStringLiteral("from produtos"));
    // In the join, produtos is the linked product and produtos2 its base. With a left join a
    // product without a base still returns a row, but its derived columns are null, and
    // quantidadeunidade shows those as empty.
    qryQtdeUnidade->SQL.Add(
        QStringLiteral("left join produtos produtos2 on (produtos2.cod_produto=produtos.cod_vasilhame)"));
    qryQtdeUnidade->SQL.Add(QStringLiteral("where produtos.cod_produto=:pProduto"));

    // The order matters: WireEvents assigns handlers to controls that CreateControls has made, and
    // FormCreate fills the radio group, which must exist by then. The line of business it reads
    // comes from settings_, set before this body runs.
    CreateControls();
    WireEvents();
    FormCreate(this);
    DoCreate();
}

TCadProdutosBasicoF::~TCadProdutosBasicoF()
{
    // Cancelling comes first because it fires tbProdutosAfterCancel, which reopens qryVinculados,
    // runs other queries and touches controls. Once the deletes below have started, those objects
    // would be gone.
    if (tbProdutos->Active()) tbProdutos->Cancel();
    if (CadProdutosBasicoF == this) CadProdutosBasicoF = nullptr;
    for (TDataSource* s : {dsFoto, dsFotos, dsSubGrupos, dsGrupos, dsDepartamentos, dsImpostos}) delete s;
    for (TDataSet* d : std::initializer_list<TDataSet*>{qryFoto, tbFotos, qrySubGrupos, qryGrupos, tbDepartamentos,
                                                        tbImpostos, qryVinculados, qryNomes, qryQtdeUnidade})
        delete d;
    // The product source and table go last, since tbFotos uses dsProdutos as its master and must
    // be deleted before it.
    delete dsProdutos;
    delete tbProdutos;
}

R::TScreenSettings TCadProdutosBasicoF::SettingsFromDataModule()
{
    R::TScreenSettings s;
    // Without the data module the defaults remain: no supervisor, no depot and empty texts.
    if (!dadosF) return s;
    // A missing, closed or empty data set reads as an empty text rather than failing. Comparisons
    // with "S" are then false, and the depot's toInt gives 0, which means none.
    auto text = [](TDataSet* ds, const char* field) {
        if (!ds || !ds->Active() || ds->IsEmpty()) return QString();
        return ds->FieldByName(QString::fromLatin1(field))->AsString();
    };
    s.LineOfBusiness = text(dadosF->qryEmpresa, "EMPRESA_RAMOATIVIDADE");
    s.FiscalStock = text(dadosF->qryEmpresa, "EMPRESA_BO_ESTOQUE_FISCAL");
    s.CompanionAtSale = text(dadosF->qryEmpresa, "EMPRESA_COMISSAO_PDV");
    s.SellerAtSale = text(dadosF->qryEmpresa, "EMPRESA_VENDEDOR_PDV");
    s.Supervisor = dadosF->IsSupervisor;
    s.CostRight = text(dadosF->qryUsuarios, "CUSTO_PRODUTO");
    s.SalesHistoryRight = text(dadosF->qryUsuarios, "USUARIOS_REL_VENDASCOMPRAS") == QLatin1String("S");
    s.StationDepot = text(dadosF->qryECF, "DEPESTOQUE_CODIGO").toInt();
    s.UserCode = dadosF->UserCode;
    s.CompanyCode = dadosF->CompanyCode;
    s.DepartmentCode = dadosF->DepartmentCode;
    s.StockDecreaseRight = text(dadosF->qryUsuarios, "USUARIOS_QTDE") == QLatin1String("S");
    return s;
}

void TCadProdutosBasicoF::CreateControls()
{
    auto label = [](QWidget* parent, const QString& name, const QString& caption, int left, int top) {
        return vcl::Make<TLabel>(parent, name, caption, {left, top, 0, 17});
    };
    auto edit = [this](QWidget* parent, const QString& name, const char* field, int left, int top, int width) {
        return vcl::MakeBound<TDBEdit>(parent, name, dsProdutos, QString::fromLatin1(field), {left, top, width, 23});
    };
    // Builds a check box that stores "S" or "N" in its field. chkNaoImprimeFicha swaps the two
    // values afterwards, because its caption states the opposite of what the field holds.
    auto check = [this](const QString& name, const QString& caption, const char* field, int left, int top) {
        // 112 wide: the narrowest gap between two of them
        auto* c = vcl::Make<TDBCheckBox>(this, name, caption, {left, top, 112, 21});
        c->SetDataSource(dsProdutos);
        c->SetDataField(QString::fromLatin1(field));
        c->ValueChecked = QStringLiteral("S");
        c->ValueUnchecked = QStringLiteral("N");
        return c;
    };
    auto lookup = [this](QWidget* parent, const QString& name, const char* field, TDataSource* list, const char* key,
                         const char* shown, int left, int top, int width) {
        auto* c = new TDBLookupComboBox(parent);
        c->SetName(name);
        c->SetDataSource(dsProdutos);
        c->SetDataField(QString::fromLatin1(field));
        c->SetListSource(list);
        c->SetKeyField(QString::fromLatin1(key));
        c->SetListField(QString::fromLatin1(shown));
        c->SetBounds(left, top, width, 23);
        return c;
    };
    auto button = [this](QWidget* parent, const QString& name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TButton>(parent, name, caption, {left, top, width, 28});
    };
    // A button without a hint text has its hint switched off as well; btnArquivoImagem is created
    // that way.
    auto picture = [this](const QString& name, const QString& hint, const QString& caption, int left, int top) {
        // side by side, 28 pixels apart
        auto* b = vcl::Make<TSpeedButton>(this, name, caption, {left, top, 28, 24});
        b->SetHint(hint);
        b->SetShowHint(!hint.isEmpty());
        return b;
    };
    // A panel's colour is its own: the fields on it keep the entry colours.
    auto panelBackground = [](TPanel* panel) {
        QPalette pal = panel->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setBrush(g, QPalette::Base, QApplication::palette().brush(g, QPalette::Base));
        panel->setPalette(pal);
    };
    // Makes the read-only twins that show a linked product's derived stock, fiscal stock and cost.
    // They start hidden and out of the tab order; each is placed on the same rectangle as the edit
    // it stands for, and ApplyLinkedLook decides which of the pair is seen.
    auto display = [this](const QString& name) {
        auto* e = new TFlatEdit(this);
        e->SetName(name);
        e->SetMirav_Tipo(Tmiravtipo::Moeda);
        e->SetReadOnly(true);
        e->SetTabStop(false);
        e->SetVisible(false);
        return e;
    };

    // Row 1: code, barcode, status, last price change, label texts.
    lblCodigo = label(this, QStringLiteral("lblCodigo"), QStringLiteral("Código Interno"), 10, 6);
    edtCodigo = edit(this, QStringLiteral("edtCodigo"), "CODIGO", 10, 24, 90);
    lblBarras = label(this, QStringLiteral("lblBarras"), QStringLiteral("Código de Barras"), 118, 6);
    edtBarras = edit(this, QStringLiteral("edtBarras"), "COD_BARRAS", 118, 24, 160);
    edtBarras->SetCharCase(ecUpperCase);
    btnGerarBarras = picture(QStringLiteral("btnGerarBarras"), QStringLiteral("Gerar código barras"),
                             QStringLiteral("|||"), 280, 23);
    btnGerarBalanca = picture(QStringLiteral("btnGerarBalanca"), QStringLiteral("Gerar código balança"),
                              QStringLiteral("2"), 308, 23);
    lblStatus = label(this, QStringLiteral("lblStatus"), QStringLiteral("Status"), 342, 6);
    cbStatus = new TDBComboBox(this);
    cbStatus->SetName(QStringLiteral("cbStatus"));
    cbStatus->SetStyle(csDropDownList);
    cbStatus->Items().Add(QStringLiteral("ATIVO"));
    cbStatus->Items().Add(QStringLiteral("INATIVO"));
    cbStatus->SetDataSource(dsProdutos);
    cbStatus->SetDataField(QStringLiteral("STATUS"));
    cbStatus->SetBounds(342, 24, 100, 23);
    // The status comes before the code, as its Enter and the code's Escape go: the barcode then
    // moves on along the top row to the name instead of back to the status.
    cbStatus->SetTabOrder(edtCodigo->TabOrder());
    shpStatus = new TShape(this);
    shpStatus->SetShape(stCircle);
    shpStatus->SetBrushColor(clGreen);
    shpStatus->SetBounds(446, 28, 14, 14);
    lblDtAltPreco = label(this, QStringLiteral("lblDtAltPreco"), QStringLiteral("Data Últ.Alt.Preço"), 470, 6);
    txtDtAltPreco = new TDBText(this);
    txtDtAltPreco->SetDataSource(dsProdutos);
    txtDtAltPreco->SetDataField(QStringLiteral("DT_ALTERACAO"));
    txtDtAltPreco->SetBounds(470, 28, 130, 17);
    lblNomeEtiqueta = label(this, QStringLiteral("lblNomeEtiqueta"), QStringLiteral("Nome na Etiqueta:"), 610, 6);
    edtNomeEtiqueta = edit(this, QStringLiteral("edtNomeEtiqueta"), "PROD_BALANCA", 610, 24, 150);
    edtNomeEtiqueta->SetCharCase(ecUpperCase);
    lblModelo = label(this, QStringLiteral("lblModelo"), QStringLiteral("Modelo"), 768, 6);
    edtModelo = edit(this, QStringLiteral("edtModelo"), "NOME_VULGAR", 768, 24, 170);
    edtModelo->SetCharCase(ecUpperCase);
    lblValidade = label(this, QStringLiteral("lblValidade"), QStringLiteral("Dias Validade"), 946, 6);
    edtValidade = edit(this, QStringLiteral("edtValidade"), "VALIDADE", 946, 24, 70);

    // Row 2: the name and what stands to its right.
    lblNome = label(this, QStringLiteral("lblNome"), QStringLiteral("Nome do Produto*"), 10, 52);
    edtNome = edit(this, QStringLiteral("edtNome"), "NOME_PRODUTO", 10, 70, 410);
    edtNome->SetCharCase(ecUpperCase);
    // Has to equal the left edge given to edtNome just above, because LayoutNameWidth subtracts it
    // from the right limit to get the name's width.
    nameLeft_ = 10;
    lblUnidade = label(this, QStringLiteral("lblUnidade"), QStringLiteral("Unid."), 430, 52);
    cbUnidade = new TDBComboBox(this);
    cbUnidade->SetName(QStringLiteral("cbUnidade"));
    cbUnidade->SetCharCase(ecUpperCase);
    for (const char* u : kUnits) cbUnidade->Items().Add(QString::fromLatin1(u));
    cbUnidade->SetDataSource(dsProdutos);
    cbUnidade->SetDataField(QStringLiteral("UNIDADE"));
    cbUnidade->SetBounds(430, 70, 70, 23);
    lblRamal = label(this, QStringLiteral("lblRamal"), QStringLiteral("Ramal"), 504, 52);
    edtRamal = edit(this, QStringLiteral("edtRamal"), "PROD_RAMAL", 504, 70, 64);
    cbTamanhoCacamba = new TDBComboBox(this);
    cbTamanhoCacamba->SetName(QStringLiteral("cbTamanhoCacamba"));
    cbTamanhoCacamba->SetStyle(csDropDownList);
    for (const char* s : kContainerSizes) cbTamanhoCacamba->Items().Add(QString::fromLatin1(s));
    cbTamanhoCacamba->SetDataSource(dsProdutos);
    // The same column that edtTamanho edits further along this row. The combo is shown for
    // containers, while edtTamanho is enabled for LOJA DE ROUPA.
    cbTamanhoCacamba->SetDataField(QStringLiteral("PROD_TAMANHO"));
    cbTamanhoCacamba->SetBounds(504, 70, 64, 23);
    cbTamanhoCacamba->SetVisible(false);
    lblApto = label(this, QStringLiteral("lblApto"), QStringLiteral("Nº Apto"), 572, 52);
    edtApto = edit(this, QStringLiteral("edtApto"), "PROD_APTO", 572, 70, 56);
    lblQtUndEstoque = label(this, QStringLiteral("lblQtUndEstoque"), QStringLiteral("Qt.Und."), 632, 52);
    // This edit and the fiscal one after it are plain edits without a data field, so whatever they
    // show or take has to be moved to the row by code. They start hidden with their labels.
    edtQtUndEstoque = new TEdit(this);
    edtQtUndEstoque->SetName(QStringLiteral("edtQtUndEstoque"));
    edtQtUndEstoque->SetBounds(632, 70, 51, 23);
    lblQtUndFiscal = label(this, QStringLiteral("lblQtUndFiscal"), QStringLiteral("Qt.Fisc."), 687, 52);
    edtQtUndFiscal = new TEdit(this);
    edtQtUndFiscal->SetName(QStringLiteral("edtQtUndFiscal"));
    edtQtUndFiscal->SetBounds(687, 70, 51, 23);
    for (TControl* c :
         std::initializer_list<TControl*>{lblQtUndEstoque, edtQtUndEstoque, lblQtUndFiscal, edtQtUndFiscal})
        c->SetVisible(false);
    lblQtUnd = label(this, QStringLiteral("lblQtUnd"), QStringLiteral("LT por UND"), 742, 52);
    edtQtUnd = edit(this, QStringLiteral("edtQtUnd"), "QT_UND", 742, 70, 60);
    lblTamBarra = label(this, QStringLiteral("lblTamBarra"), QStringLiteral("T.Barra"), 806, 52);
    edtTamBarra = edit(this, QStringLiteral("edtTamBarra"), "TAM_BARRA", 806, 70, 50);
    lblTamBarra->SetVisible(false);
    edtTamBarra->SetVisible(false);
    lblTamanho = label(this, QStringLiteral("lblTamanho"), QStringLiteral("Tamanho"), 870, 52);
    edtTamanho = edit(this, QStringLiteral("edtTamanho"), "PROD_TAMANHO", 870, 70, 80);
    edtTamanho->SetCharCase(ecUpperCase);
    lblCor = label(this, QStringLiteral("lblCor"), QStringLiteral("Cor"), 956, 52);
    edtCor = edit(this, QStringLiteral("edtCor"), "PROD_COR", 956, 70, 134);
    edtCor->SetCharCase(ecUpperCase);

    // Row 3: the item kind.
    rgTipoItem = new TDBRadioGroup(this);
    rgTipoItem->SetName(QStringLiteral("rgTipoItem"));
    rgTipoItem->SetCaption(QStringLiteral(" Tipo do Item "));
    rgTipoItem->SetColumns(6);
    rgTipoItem->SetBounds(10, 100, 1080, 66);
    rgTipoItem->SetDataSource(dsProdutos);
    rgTipoItem->SetDataField(QStringLiteral("PROD_TIPOITEM"));

    // Row 4: classification, commission, tokens, manufacturer.
    lblGrupo = label(this, QStringLiteral("lblGrupo"), QStringLiteral("Grupo*"), 10, 172);
    cbGrupo = lookup(this, QStringLiteral("cbGrupo"), "CODIGO_GRUPO", dsGrupos, "CODIGO_GRUPO", "GRUPO", 10, 190, 226);
    btnNovoGrupo = button(this, QStringLiteral("btnNovoGrupo"), QStringLiteral("&Novo"), 240, 188, 54);
    lblSubGrupo = label(this, QStringLiteral("lblSubGrupo"), QStringLiteral("SubGrupo"), 302, 172);
    cbSubGrupo = lookup(this, QStringLiteral("cbSubGrupo"), "SUBGRUPO_CODIGO", dsSubGrupos, "SUBGRUPO_CODIGO",
                        "SUBGRUPO_DESCRICAO", 302, 190, 196);
    btnNovoSubGrupo = button(this, QStringLiteral("btnNovoSubGrupo"), QStringLiteral("&Novo"), 502, 188, 54);
    lblDepartamento = label(this, QStringLiteral("lblDepartamento"), QStringLiteral("Departamento*"), 564, 172);
    cbDepartamento = lookup(this, QStringLiteral("cbDepartamento"), "COD_DEPARTAMENTO", dsDepartamentos,
                            "COD_DEPARTAMENTO", "DEPARTAMENTO", 564, 190, 196);
    btnNovoDepartamento = button(this, QStringLiteral("btnNovoDepartamento"), QStringLiteral("Novo"), 764, 188, 54);
    lblComissao = label(this, QStringLiteral("lblComissao"), QStringLiteral("Comissão"), 826, 172);
    edtComissao = edit(this, QStringLiteral("edtComissao"), "PROD_PCCOMISSAO", 826, 190, 70);
    lblFichas = label(this, QStringLiteral("lblFichas"), QStringLiteral("Qtd.Fichas"), 902, 172);
    edtFichas = edit(this, QStringLiteral("edtFichas"), "PROD_FICHAS", 902, 190, 70);
    lblFidelidade = label(this, QStringLiteral("lblFidelidade"), QStringLiteral("C.Fidelidade"), 978, 172);
    edtFidelidade = edit(this, QStringLiteral("edtFidelidade"), "PROD_FIDELIDADE", 978, 190, 112);

    // Row 5: suppliers, location, the linked product, the box barcode.
    lblFabricante = label(this, QStringLiteral("lblFabricante"), QStringLiteral("Fabr/Fornec."), 10, 220);
    edtFabricante = edit(this, QStringLiteral("edtFabricante"), "FABRICANTE", 10, 238, 170);
    edtFabricante->SetCharCase(ecUpperCase);
    lblFornecedores = label(this, QStringLiteral("lblFornecedores"), QStringLiteral("Códigos Fornecedores"), 186, 220);
    edtFornecedores = edit(this, QStringLiteral("edtFornecedores"), "IMEI", 186, 238, 170);
    edtFornecedores->SetCharCase(ecUpperCase);
    lblLocalizacao = label(this, QStringLiteral("lblLocalizacao"), QStringLiteral("Localização"), 362, 220);
    edtLocalizacao = edit(this, QStringLiteral("edtLocalizacao"), "PROD_LOCALIZACAO", 362, 238, 160);
    edtLocalizacao->SetCharCase(ecUpperCase);
    lblVinculado = label(this, QStringLiteral("lblVinculado"), QStringLiteral("Produto Vinculado"), 528, 220);
    edtVinculado = new TEdit(this);
    edtVinculado->SetName(QStringLiteral("edtVinculado"));
    edtVinculado->SetBounds(528, 238, 240, 23);
    lblQtVinculada = label(this, QStringLiteral("lblQtVinculada"), QStringLiteral("Qtde Vinculada"), 774, 220);
    edtQtVinculada = edit(this, QStringLiteral("edtQtVinculada"), "PROD_QTREFERENCIADA", 774, 238, 100);
    lblBarrasCaixa = label(this, QStringLiteral("lblBarrasCaixa"), QStringLiteral("Cód.Barras Caixa"), 884, 220);
    edtBarrasCaixa = edit(this, QStringLiteral("edtBarrasCaixa"), "COD_BARRAS_CAIXA", 884, 238, 206);
    edtBarrasCaixa->SetCharCase(ecUpperCase);

    // Row 6: stock and prices; the daily rates of an apartment take the same place.
    lblQtde = label(this, QStringLiteral("lblQtde"), QStringLiteral("Qtde"), 10, 268);
    edtQtde = edit(this, QStringLiteral("edtQtde"), "QT_ESTOQUE", 10, 286, 86);
    // Lies exactly over edtQtde, so showing both at once would hide one behind the other.
    edtQtdeVinc = display(QStringLiteral("edtQtdeVinc"));
    edtQtdeVinc->SetBounds(10, 286, 86, 23);
    lblEstoqFiscal = label(this, QStringLiteral("lblEstoqFiscal"), QStringLiteral("Estoq Fiscal*"), 102, 268);
    edtEstoqFiscal = edit(this, QStringLiteral("edtEstoqFiscal"), "QT_ESTOQUE_FISCAL", 102, 286, 90);
    edtEstoqFiscalVinc = display(QStringLiteral("edtEstoqFiscalVinc"));
    edtEstoqFiscalVinc->SetBounds(102, 286, 90, 23);
    lblMinEstoque = label(this, QStringLiteral("lblMinEstoque"), QStringLiteral("Est. Mínimo"), 198, 268);
    edtMinEstoque = edit(this, QStringLiteral("edtMinEstoque"), "MIN_ESTOQUE", 198, 286, 80);
    lblEstoqConju = label(this, QStringLiteral("lblEstoqConju"), QStringLiteral("Estoq. Conju."), 284, 268);
    edtEstoqConju = new TEdit(this);
    edtEstoqConju->SetName(QStringLiteral("edtEstoqConju"));
    edtEstoqConju->SetReadOnly(true);
    edtEstoqConju->SetTabStop(false);
    edtEstoqConju->SetBounds(284, 286, 86, 23);
    lblCusto = label(this, QStringLiteral("lblCusto"), QStringLiteral("Vlr. Custo*"), 378, 268);
    edtCusto = edit(this, QStringLiteral("edtCusto"), "CUSTO", 378, 286, 96);
    edtCustoVinc = display(QStringLiteral("edtCustoVinc"));
    edtCustoVinc->SetBounds(378, 286, 96, 23);
    lblLucro = label(this, QStringLiteral("lblLucro"), QStringLiteral("% Lucro"), 480, 268);
    edtLucro = edit(this, QStringLiteral("edtLucro"), "PC_LUCRO", 480, 286, 62);
    lblVenda = label(this, QStringLiteral("lblVenda"), QStringLiteral("Vlr. Venda*"), 548, 268);
    edtVenda = edit(this, QStringLiteral("edtVenda"), "VL_VENDA", 548, 286, 96);
    shpVenda = new TShape(this);
    shpVenda->SetBrushColor(clYellow);
    shpVenda->SetBounds(647, 290, 8, 14);
    lblPrecoMinimo = label(this, QStringLiteral("lblPrecoMinimo"), QStringLiteral("Preço Mínimo"), 662, 268);
    edtPrecoMinimo = edit(this, QStringLiteral("edtPrecoMinimo"), "VL_VENDA_MINIMO", 662, 286, 92);
    lblQtAtacado = label(this, QStringLiteral("lblQtAtacado"), QStringLiteral("Qt. Atacado"), 760, 268);
    edtQtAtacado = edit(this, QStringLiteral("edtQtAtacado"), "PROD_QT_ATACADO", 760, 286, 80);
    lblVlAtacado = label(this, QStringLiteral("lblVlAtacado"), QStringLiteral("Vlr. Atacado*"), 846, 268);
    edtVlAtacado = edit(this, QStringLiteral("edtVlAtacado"), "PROD_VLVENDA_ATACADO", 846, 286, 96);
    btnTabelaPreco = button(this, QStringLiteral("btnTabelaPreco"), QStringLiteral("Tabela Preço"), 950, 283, 140);
    // Covers the left part of the stock row, from 10 to 658. HabilitaTodos shows it for an
    // apartment outside CAÇAMBAS, where ApplyLinkedLook hides the quantity and cost edits that lie
    // beneath.
    pnlDiarias = new TPanel(this);
    pnlDiarias->SetName(QStringLiteral("pnlDiarias"));
    pnlDiarias->SetBevelOuter(bvLowered);
    pnlDiarias->SetBounds(10, 264, 648, 50);
    panelBackground(pnlDiarias);
    // Steps of 128 with edits 120 wide leave 8 pixels between them: the lefts are 6, 134, 262, 390
    // and 518, and the last edit ends at 638 inside the panel's 648.
    for (int i = 0; i < 5; ++i) {
        const QString persons = i == 0 ? QStringLiteral("1 pessoa") : QStringLiteral("%1 pessoas").arg(i + 1);
        lblDiaria[i] = label(pnlDiarias, QStringLiteral("lblDiaria%1").arg(i + 1), persons, 6 + i * 128, 4);
        edtDiaria[i] = edit(pnlDiarias, QStringLiteral("edtDiaria%1").arg(i + 1), kRateFields[i], 6 + i * 128, 22, 120);
    }
    pnlDiarias->SetVisible(false);

    // Row 7: the product's flags.
    chkSemComissao =
        check(QStringLiteral("chkSemComissao"), QStringLiteral("Sem comissão"), "PROD_SOMENTEACOMPANHANTE", 10, 320);
    chkRestrito = check(QStringLiteral("chkRestrito"), QStringLiteral("Produto Restrito"), "RESTRITO", 150, 320);
    chkGeraLmc = check(QStringLiteral("chkGeraLmc"), QStringLiteral("Gera LMC"), "GERA_LMC", 310, 320);
    chkNaoImprimeFicha =
        check(QStringLiteral("chkNaoImprimeFicha"), QStringLiteral("Não imprime ficha"), "PROD_IMPRIMEFICHA", 425, 320);
    // The caption says "does not print" while the field says "prints", so checked stores "N". A
    // new product starts with PROD_IMPRIMEFICHA "S" and therefore shows the box unchecked.
    chkNaoImprimeFicha->ValueChecked = QStringLiteral("N");
    chkNaoImprimeFicha->ValueUnchecked = QStringLiteral("S");
    chkImpComando =
        check(QStringLiteral("chkImpComando"), QStringLiteral("Imp. Comando"), "PROD_GERA_COMANDO", 595, 320);
    chkSubst = check(QStringLiteral("chkSubst"), QStringLiteral("Comprado com subst."), "PROD_SUBST", 735, 320);
    chkDolar = check(QStringLiteral("chkDolar"), QStringLiteral("Varia c/Dólar"), "DOLAR", 925, 320);

    // Row 8: fiscal information, the additional text, nutrition and the photo.
    lblInfFiscais = label(this, QStringLiteral("lblInfFiscais"), QStringLiteral(" Inform. Fiscais "), 10, 348);
    pnlFiscal = new TPanel(this);
    pnlFiscal->SetName(QStringLiteral("pnlFiscal"));
    pnlFiscal->SetBevelOuter(bvLowered);
    pnlFiscal->SetBounds(10, 366, 620, 150);
    panelBackground(pnlFiscal);
    lblNcm = label(pnlFiscal, QStringLiteral("lblNcm"), QStringLiteral("NCM"), 8, 4);
    edtNcm = edit(pnlFiscal, QStringLiteral("edtNcm"), "NCM", 8, 22, 96);
    // In VCL mask syntax the 0 in the second part leaves the dots out of the stored text, so the
    // field holds plain digits, as in the default "00000000" of a new product.
    edtNcm->SetEditMask(QStringLiteral("9999.99.99;0; "));
    lblNcmEstado = label(pnlFiscal, QStringLiteral("lblNcmEstado"), QStringLiteral("Válido"), 110, 26);
    lblNcmSubst = label(pnlFiscal, QStringLiteral("lblNcmSubst"), QString(), 8, 48);
    lblImpostos = label(pnlFiscal, QStringLiteral("lblImpostos"), QStringLiteral("Tabela Imposto"), 180, 4);
    cbImpostos = lookup(pnlFiscal, QStringLiteral("cbImpostos"), "COD_IMPOSTOS", dsImpostos, "COD_IMPOSTOS",
                        "DESCRICAO", 180, 22, 250);
    lblAnp = label(pnlFiscal, QStringLiteral("lblAnp"), QStringLiteral("ANP"), 438, 4);
    edtAnpCodigo = new TEdit(pnlFiscal);
    edtAnpCodigo->SetName(QStringLiteral("edtAnpCodigo"));
    edtAnpCodigo->SetBounds(438, 22, 64, 23);
    edtAnpDescricao = new TEdit(pnlFiscal);
    edtAnpDescricao->SetName(QStringLiteral("edtAnpDescricao"));
    edtAnpDescricao->SetBounds(506, 22, 106, 23);
    const QString columns[] = {QStringLiteral("Venda Dentro"), QStringLiteral("Venda Fora"),
                               QStringLiteral("Compra Dentro"), QStringLiteral("Compra Fora")};
    lblCfop = label(pnlFiscal, QStringLiteral("lblCfop"), QStringLiteral("CFOP"), 8, 94);
    lblCst = label(pnlFiscal, QStringLiteral("lblCst"), QStringLiteral("CST"), 8, 122);
    for (int i = 0; i < 4; ++i) {
        lblFiscalColuna[i] =
            label(pnlFiscal, QStringLiteral("lblFiscalColuna%1").arg(i + 1), columns[i], 50 + i * 100, 70);
        edtCfop[i] = edit(pnlFiscal, QStringLiteral("edtCfop%1").arg(i + 1), kCfopFields[i], 50 + i * 100, 90, 94);
        // Here the second part is 1, so the point is stored with the digits. That matches the form
        // in which FiscalPreset supplies its codes, for example "5.405".
        edtCfop[i]->SetEditMask(QStringLiteral("9.999;1;_"));
        edtCst[i] = edit(pnlFiscal, QStringLiteral("edtCst%1").arg(i + 1), kCstFields[i], 50 + i * 100, 118, 94);
        edtCst[i]->SetMaxLength(3);
    }
    // The captions of these preset buttons are also the keys FiscalPreset compares exactly, so
    // rewording one here without changing the preset table would yield eight empty values.
    // btnBebidas shares its place with the three that follow, and all four start hidden.
    btnBebidas =
        button(pnlFiscal, QStringLiteral("btnBebidas"), QStringLiteral("Bebidas Sorvetes e Cigarros"), 430, 60, 180);
    btnIndust = button(pnlFiscal, QStringLiteral("btnIndust"), QStringLiteral("Indust."), 430, 60, 60);
    btnAcabado = button(pnlFiscal, QStringLiteral("btnAcabado"), QStringLiteral("Acabado"), 490, 60, 60);
    btnDemais = button(pnlFiscal, QStringLiteral("btnDemais"), QStringLiteral("Demais"), 550, 60, 60);
    for (TControl* b : std::initializer_list<TControl*>{btnBebidas, btnIndust, btnAcabado, btnDemais})
        b->SetVisible(false);
    btnLimpar = button(pnlFiscal, QStringLiteral("btnLimpar"), QStringLiteral("Limpar"), 456, 116, 80);

    lblInfAdicional = label(this, QStringLiteral("lblInfAdicional"), QStringLiteral("Inf. Adicional"), 640, 348);
    mmInfAdicional = new TDBMemo(this);
    mmInfAdicional->SetName(QStringLiteral("mmInfAdicional"));
    mmInfAdicional->SetDataSource(dsProdutos);
    mmInfAdicional->SetDataField(QStringLiteral("INFADICIONAL"));
    mmInfAdicional->SetMaxLength(500);
    // Enter does not start a new line here; WireEvents uses it to move on to the next control.
    mmInfAdicional->SetWantReturns(false);
    mmInfAdicional->SetBounds(640, 366, 220, 74);
    lblNutricional = label(this, QStringLiteral("lblNutricional"), QStringLiteral("Tab. Nutricional"), 640, 444);
    edtNutricional = edit(this, QStringLiteral("edtNutricional"), "NUTRICIONAL_CODIGO", 640, 462, 60);
    lblNutricionalNome = label(this, QStringLiteral("lblNutricionalNome"),
                               QStringLiteral("Tabela Nutricional não selecionada."), 640, 492);
    btnTabelaNutricional =
        button(this, QStringLiteral("btnTabelaNutricional"), QStringLiteral("Tabela Nutricional"), 706, 459, 150);

    pcFoto = new TPageControl(this);
    pcFoto->SetName(QStringLiteral("pcFoto"));
    pcFoto->SetBounds(870, 348, 220, 140);
    tsFoto = new TTabSheet(pcFoto);
    tsFoto->SetCaption(QStringLiteral("Foto do Produto"));
    imgFoto = new TDBImage(tsFoto);
    imgFoto->SetName(QStringLiteral("imgFoto"));
    // Bound to qryFoto rather than to tbFotos, so the picture is photo 1 whatever row the photo
    // table stands on.
    imgFoto->SetDataSource(dsFoto);
    imgFoto->SetDataField(QStringLiteral("FOTO"));
    imgFoto->SetBounds(2, 2, 212, 106);
    btnCapturarImagem = picture(QStringLiteral("btnCapturarImagem"), QStringLiteral("Capturar Imagem"),
                                QStringLiteral("Cam"), 870, 492);
    btnArquivoImagem = picture(QStringLiteral("btnArquivoImagem"), QString(), QStringLiteral("..."), 908, 492);
    btnExcluirImagem =
        picture(QStringLiteral("btnExcluirImagem"), QStringLiteral("Excluir Imagem"), QStringLiteral("X"), 946, 492);
    btnAmpliar = picture(QStringLiteral("btnAmpliar"), QStringLiteral("Ampliar"), QStringLiteral("+"), 984, 492);

    // Row 9: the screens that hold data of the product, and labels.
    const struct {
        // Address of the member that receives the button, so the loop below can create twelve
        // differently named members from one table. Adding a row also means adjusting the loop's
        // count and its line break.
        TButton** Target;
        const char* Name;
        const char* Caption;
        int Width;
    } sideButtons[] = {
        {&btnComposicao, "btnComposicao", "Composição", 150},
        {&btnTabelaValidade, "btnTabelaValidade", "Tabela Validade", 170},
        {&btnUltimasCompras, "btnUltimasCompras", "Últimas Compras", 170},
        {&btnUltimasVendas, "btnUltimasVendas", "Últimas Vendas", 170},
        {&btnLogMovimentacao, "btnLogMovimentacao", "Log Movimentação", 180},
        {&btnEstoqDep, "btnEstoqDep", "Estoq.Dep", 150},
        {&btnEtiquetaA4, "btnEtiquetaA4", "Etiqueta Adesiva A4", 180},
        {&btnOfertaA4, "btnOfertaA4", "Oferta A4", 130},
        {&btnOfertaA4Meia, "btnOfertaA4Meia", "Oferta A4 Meia", 150},
        {&btnEtiquetaCupom, "btnEtiquetaCupom", "Etiqueta Cupom/Zebra/Argox", 240},
        {&btnEtqCompra, "btnEtqCompra", "Etq.Compra", 130},
        {&btnConfigEtiqueta, "btnConfigEtiqueta", "Config Etiqueta", 160},
    };
    int left = 10;
    for (int i = 0; i < 12; ++i) {
        // Starts the second line after six buttons. i / 6 is 0 for the first six and 1 for the
        // rest, which gives tops of 524 and 558. In the first line the lefts run 10, 166, 342,
        // 518, 694 and 880, ending at 1030 within the form's 1100.
        if (i == 6) left = 10;
        *sideButtons[i].Target =
            button(this, QString::fromLatin1(sideButtons[i].Name), QString::fromUtf8(sideButtons[i].Caption), left,
                   524 + (i / 6) * 34, sideButtons[i].Width);
        left += sideButtons[i].Width + 6;
    }

    // Bottom panel.
    pnlBotoes = new TPanel(this);
    pnlBotoes->SetName(QStringLiteral("pnlBotoes"));
    pnlBotoes->SetBounds(0, 604, 1100, 56);
    btnNovo = button(pnlBotoes, QStringLiteral("btnNovo"), QStringLiteral("F2-Novo"), 10, 12, 110);
    btnAlterar = button(pnlBotoes, QStringLiteral("btnAlterar"), QStringLiteral("F3 - Alterar"), 124, 12, 110);
    btnSalvar = button(pnlBotoes, QStringLiteral("btnSalvar"), QStringLiteral("F4 - Salvar"), 238, 12, 110);
    btnCancelar = button(pnlBotoes, QStringLiteral("btnCancelar"), QStringLiteral("F5 - Cancelar"), 352, 12, 110);
    btnExcluir = button(pnlBotoes, QStringLiteral("btnExcluir"), QStringLiteral("F6 - Excluir"), 466, 12, 110);
    btnPesquisar = button(pnlBotoes, QStringLiteral("btnPesquisar"), QStringLiteral("F7 - Pesq."), 580, 12, 110);
    btnImpComando =
        button(pnlBotoes, QStringLiteral("btnImpComando"), QStringLiteral("F8 - Imp.Comando"), 694, 12, 126);
    btnImpComando->SetVisible(false);
    btnPrimeiro = button(pnlBotoes, QStringLiteral("btnPrimeiro"), QStringLiteral("<<"), 830, 12, 44);
    btnAnterior = button(pnlBotoes, QStringLiteral("btnAnterior"), QStringLiteral("<"), 878, 12, 44);
    btnProximo = button(pnlBotoes, QStringLiteral("btnProximo"), QStringLiteral(">"), 926, 12, 44);
    btnUltimo = button(pnlBotoes, QStringLiteral("btnUltimo"), QStringLiteral(">>"), 974, 12, 44);

    // Commands whose screens and routines come later stay disabled until they exist.
    later_ = {btnNovoGrupo, btnNovoSubGrupo, btnNovoDepartamento};
    for (TControl* c : later_) c->SetEnabled(false);
}

void TCadProdutosBasicoF::WireEvents()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    // The guard receives the same save routine as the button, so a save started by it passes the
    // same validation. StartEditing fetches it again through TEntryGuard::Of to take the baseline.
    new TEntryGuard(*this, *tbProdutos, dsProdutos, QStringLiteral("COD_PRODUTO"),
                    [this] { btnSalvarClick(btnSalvar); });
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    btnNovo->OnClick = [this](TObject* s) { btnNovoClick(s); };
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };
    btnPrimeiro->OnClick = [this](TObject* s) { btnPrimeiroClick(s); };
    btnAnterior->OnClick = [this](TObject* s) { btnAnteriorClick(s); };
    btnProximo->OnClick = [this](TObject* s) { btnProximoClick(s); };
    btnUltimo->OnClick = [this](TObject* s) { btnUltimoClick(s); };
    btnEtiquetaCupom->OnClick = [this](TObject* s) { btnEtiquetaCupomClick(s); };
    btnEtiquetaA4->OnClick = [this](TObject* s) { btnEtiquetaA4Click(s); };
    btnOfertaA4->OnClick = [this](TObject* s) { btnOfertaA4Click(s); };
    btnOfertaA4Meia->OnClick = [this](TObject* s) { btnOfertaA4MeiaClick(s); };
    btnEtqCompra->OnClick = [this](TObject* s) { btnEtqCompraClick(s); };
    btnConfigEtiqueta->OnClick = [this](TObject* s) { btnConfigEtiquetaClick(s); };
    btnImpComando->OnClick = [this](TObject* s) { btnImpComandoClick(s); };
    btnTabelaNutricional->OnClick = [this](TObject* s) { btnTabelaNutricionalClick(s); };
    edtNutricional->OnExit = [this](TObject* s) { edtNutricionalExit(s); };
    edtCodigo->OnEnter = [this](TObject* s) { edtCodigoEnter(s); };
    edtCodigo->OnExit = [this](TObject* s) { edtCodigoExit(s); };
    edtBarras->OnEnter = [this](TObject* s) { edtBarrasEnter(s); };
    // A product opened for a change keeps its name: the cursor waits at its end instead of a
    // selection that the first key typed would replace.
    edtNome->OnEnter = [this](TObject*) {
        // Works once: btnAlterarClick sets the flag before it focuses the name, and the first
        // entry uses it up. Later entries behave as the control does by itself.
        if (!nameKeptOnEnter_) return;
        nameKeptOnEnter_ = false;
        edtNome->deselect();
        edtNome->SetSelStart(edtNome->Text().size());
    };
    edtBarras->OnExit = [this](TObject* s) { edtBarrasExit(s); };
    edtVinculado->OnChange = [this](TObject* s) { edtVinculadoChange(s); };
    edtVinculado->OnExit = [this](TObject* s) { edtVinculadoExit(s); };
    rgTipoItem->OnChange = [this](TObject* s) { rgTipoItemChange(s); };
    dsProdutos->OnDataChange = [this](TDataSource*, TField* f) { dsProdutosDataChange(f); };
    // A row that returns to browsing, by post or cancel, locks its fields here without the
    // caller's help. stateReactionsOff_ suppresses this during the barcode jump in edtCodigoExit,
    // where the table passes through browsing just to be edited again at once.
    dsProdutos->OnStateChange = [this](TDataSource*) {
        if (!stateReactionsOff_ && tbProdutos->State() == dsBrowse) {
            DesabilitaTodos();
            UpdateButtons();
        }
    };
    // Scrolling is what brings the screen to another product, so everything that depends on the
    // current row hangs on AfterMove. OpenTables mutes it while tables are being opened.
    tbProdutos->AfterScroll = [this](TDataSet*) { AfterMove(); };
    tbProdutos->BeforePost = [this](TDataSet* ds) { tbProdutosBeforePost(ds); };
    tbProdutos->AfterPost = [this](TDataSet* ds) { tbProdutosAfterPost(ds); };
    tbProdutos->AfterCancel = [this](TDataSet* ds) { tbProdutosAfterCancel(ds); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    btnTabelaPreco->OnClick = [this](TObject*) { btnTabelaPrecoClick(); };
    // The enum names the rule to apply, not the edit that was left. Leaving the loyalty field
    // recomputes the markup as a price exit does, and leaving the commission recomputes the price
    // as a markup exit does.
    edtCusto->OnExit = [this](TObject*) { PricingExit(PricingField::Cost); };
    edtVenda->OnExit = [this](TObject*) { PricingExit(PricingField::Price); };
    edtFidelidade->OnExit = [this](TObject*) { PricingExit(PricingField::Price); };
    edtLucro->OnExit = [this](TObject*) { PricingExit(PricingField::Markup); };
    edtComissao->OnExit = [this](TObject*) { PricingExit(PricingField::Markup); };
    btnCancelar->OnClick = [this](TObject* s) { btnCancelarClick(s); };
    btnExcluir->OnClick = [this](TObject* s) { btnExcluirClick(s); };
    // The formats and the Required marks belong to the field objects, so they are set again
    // whenever the table opens. The cost is displayed with three decimals but edited with six,
    // which keeps small unit costs exact while typing.
    tbProdutos->AfterOpen = [this](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("COD_PRODUTO"))->DisplayFormat = QStringLiteral("0000");
        ds->FieldByName(QStringLiteral("CUSTO"))->DisplayFormat = QStringLiteral("###,###,###0.000");
        ds->FieldByName(QStringLiteral("CUSTO"))->EditFormat = QStringLiteral("#########0.000000");
        ds->FieldByName(QStringLiteral("VL_VENDA"))->DisplayFormat = QStringLiteral("###,###,##0.00");
        ds->FieldByName(QStringLiteral("PROD_QT_ATACADO"))->DisplayFormat = QStringLiteral("00");
        for (const char* f :
             {"COD_PRODUTO", "NOME_PRODUTO", "CODIGO_GRUPO", "COD_DEPARTAMENTO", "PROD_TIPOITEM", "UNIDADE", "CUSTO"})
            ds->FieldByName(QString::fromLatin1(f))->Required = true;
    };

    // Enter and Escape in the fields that have an order of their own. The character does not
    // reach the control afterwards (a memo would take the Enter as a new line).
    auto keys = catalog::OwnEnterEscape;
    // Three ways to move: next and back go through the tab order by MoveFocus, while focus jumps
    // to a named control. The lambdas capture the control pointer by value, so they stay valid
    // after this method returns.
    auto next = [this](TControl* c) { return [this, c] { MoveFocus(c, true); }; };
    auto back = [this](TControl* c) { return [this, c] { MoveFocus(c, false); }; };
    auto focus = [](TControl* c) { return [c] { c->SetFocus(); }; };

    // Delete empties the department, the tax table and the linked product.
    cbDepartamento->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Outside insert and edit the key is left alone, so Delete cannot touch a row that is
        // merely being viewed. Setting k to 0 keeps the combo from handling the key as well.
        if (k == VK_DELETE && Editing()) {
            k = 0;
            tbProdutos->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->Clear();
        }
    };
    cbImpostos->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE && Editing()) {
            k = 0;
            tbProdutos->FieldByName(QStringLiteral("COD_IMPOSTOS"))->Clear();
        }
    };
    // The linked product is chosen in the product lookup the typed text opens; Delete and
    // Backspace remove it.
    edtVinculado->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Either key empties the whole text, not one character. The change handler then resets
        // LinkedProductCode to -1, and COD_VASILHAME itself is cleared when the field is left.
        if (k == VK_DELETE || k == VK_BACK) {
            k = 0;
            edtVinculado->Clear();
        }
    };
    mmInfAdicional->OnKeyPress = [](TObject*, QChar& ch) { ch = ch.toUpper(); };
    auto digitsOnly = [](TObject*, QChar& ch) {
        // A null character swallows the key. The control characters for copy, paste and cut pass
        // the test, so the clipboard shortcuts keep working in these edits.
        if (!R::AcceptsFiscalCodeKey(ch)) ch = QChar();
    };
    edtNcm->OnKeyPress = digitsOnly;
    for (int i = 0; i < 4; ++i) {
        edtCfop[i]->OnKeyPress = digitsOnly;
        edtCst[i]->OnKeyPress = digitsOnly;
    }
    edtNcm->OnClick = [this](TObject*) {
        // An NCM without digits still shows the dots of its mask. Selecting its 10 characters from
        // the start makes typing begin at the first position, wherever the mouse was clicked.
        if (FuncoesU::OnlyDigits(edtNcm->Text()).isEmpty()) {
            edtNcm->SetSelStart(0);
            edtNcm->SetSelLength(10);
        }
    };
    edtQtde->OnClick = [this](TObject*) {
        edtQtde->SetSelStart(0);
        edtQtde->SetSelLength(20);
    };

    keys(edtCodigo, focus(edtBarras), focus(cbStatus));
    keys(
        edtBarras,
        [this] {
            // Writes the typed text into the field before it is checked, since Enter has not left
            // the edit yet. When CheckBarcode returns true it has dealt with the entry itself, so
            // Enter must not move the focus a second time.
            edtBarras->UpdateRecord();
            if (!CheckBarcode()) EnterNext(edtBarras);
        },
        [this] {
            // Going back to the code must not run the barcode search on leaving. edtCodigoEnter
            // switches the check on again, so the suppression lasts just for this step.
            barcodeExitCheck_ = false;
            edtCodigo->SetFocus();
        });
    keys(
        cbStatus,
        [this] {
            // The code can be disabled, and focusing it would then fail; the item kind is the next
            // stop in that case.
            if (Usable(edtCodigo)) edtCodigo->SetFocus();
            else rgTipoItem->SetFocus();
        },
        back(cbStatus));
    keys(
        cbUnidade,
        [this] {
            // The quantity per unit comes next while it is enabled, otherwise the group. Escape
            // has a similar choice: the unit stock when usable, else the name.
            if (edtQtUnd->Enabled()) edtQtUnd->SetFocus();
            else cbGrupo->SetFocus();
        },
        [this] {
            if (Usable(edtQtUndEstoque)) edtQtUndEstoque->SetFocus();
            else edtNome->SetFocus();
        });
    keys(
        cbGrupo,
        [this] {
            // Without a usable sub-group the focus goes to the first control that the current kind
            // offers: the linked quantity, the own quantity, the first daily rate, the price or,
            // failing those, the kind itself. The order is the preference.
            if (cbSubGrupo->Enabled()) cbSubGrupo->SetFocus();
            else FocusFirstUsable({edtQtdeVinc, edtQtde, edtDiaria[0], edtVenda, rgTipoItem});
        },
        back(cbGrupo));
    keys(cbSubGrupo, next(cbSubGrupo), focus(cbGrupo));
    keys(cbDepartamento, focus(edtComissao), back(cbDepartamento));
    keys(cbTamanhoCacamba, focus(cbGrupo), focus(edtApto));
    for (TControl* c : std::initializer_list<TControl*>{mmInfAdicional, edtVinculado, cbImpostos, edtTamBarra})
        keys(c, next(c), back(c));
    WireExtras();
    WirePrices();
    WireConsole();
}

void TCadProdutosBasicoF::FormCreate(TObject*)
{
    // An error while the lists are prepared is reported in a message instead of escaping from the
    // constructor, so the form still comes into being.
    try {
        LastBarcode = QStringLiteral("x"); // the first new product starts in the barcode
        RebuildItemKinds();
        // The starting value for the first new product. Each successful save replaces it, and
        // btnNovoClick passes it on as the kind the next product begins with.
        LastItemKind = R::InitialItemKind(Line());
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
}

void TCadProdutosBasicoF::RebuildItemKinds()
{
    rgTipoItem->Items().Clear();
    for (const QString& caption : R::ItemKindCaptions(Line())) rgTipoItem->Items().Add(caption);
    // The button at index i stores Values[i], so captions and values must have the same length and
    // order. Both come from the rules for the same line of business, which drop the fuel entry
    // from each of them.
    rgTipoItem->Values = R::ItemKindValues(Line());
    rgTipoItem->RebuildButtons();
}

// ---- Show and close ------------------------------------------------------------------------

void TCadProdutosBasicoF::FormShow(TObject*)
{
    try {
        CapturaEtiqueta();
        // The depot button makes sense only for a station that has a depot; 0 stands for none.
        btnEstoqDep->SetVisible(settings_.StationDepot > 0);
        btnUltimasVendas->SetColor(FuncoesU::FlatButtonStateColors(false, settings_.SalesHistoryRight).Color);
        // The minimum price is for supervisors. HabilitaTodos later enables or disables the edit
        // but does not show it, so hiding it here lasts without an entry in hiddenForGood_.
        if (!settings_.Supervisor) {
            lblPrecoMinimo->SetVisible(false);
            edtPrecoMinimo->SetVisible(false);
        }
        if (Line() == QStringLiteral("CAÇAMBAS")) {
            // For this line of business the memo edits another column. The rebinding happens
            // before a product is opened or inserted below, so the memo starts on the right field.
            mmInfAdicional->SetDataField(QStringLiteral("PROD_NOMENOTA"));
            lblInfAdicional->SetCaption(QStringLiteral("Nome na nota:"));
        }
        if (dadosF) dadosF->KeepEnterKey = false;
        tbDepartamentos->Open();
        qryNomes->Open();
        // The token count matters when either companions or sellers take part at the sale; one of
        // the two settings is enough to show it.
        const bool tokens =
            settings_.CompanionAtSale == QLatin1String("S") || settings_.SellerAtSale == QLatin1String("S");
        lblFichas->SetVisible(tokens);
        edtFichas->SetVisible(tokens);
        if (settings_.FiscalStock == QLatin1String("N")) {
            lblEstoqFiscal->SetEnabled(false);
            edtEstoqFiscal->SetVisible(false);
            edtEstoqFiscal->SetEnabled(false);
            // ShowField consults this set. Without the entry, ApplyLinkedLook would bring the
            // fiscal stock back on the next product, and it also uses the entry to keep the linked
            // twin hidden.
            hiddenForGood_.insert(edtEstoqFiscal);
        }
        if (settings_.CostRight == QLatin1String("N")) {
            // These edits are not put into hiddenForGood_; ApplyLinkedLook tests the same right
            // whenever it sets their visibility, and HabilitaTodos keeps them disabled.
            edtCusto->SetVisible(false);
            edtLucro->SetVisible(false);
            lblCusto->SetEnabled(false);
            lblLucro->SetEnabled(false);
        }
        if (Line() == QStringLiteral("LABORATÓRIO") || Line() == QStringLiteral("LANCHONETE")) {
            btnImpComando->SetVisible(true);
        } else {
            for (TControl* b : std::initializer_list<TControl*>{btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
                b->SetLeft(b->Left() - 130);
        }
        if (OpenProductMode) {
            // The filter is set before the tables open, so the table starts on the requested
            // product. btnAlterarClick then puts it into edit, and the return further down skips
            // the choice between a search and a new product.
            tbProdutos->SetFilter(R::KeyFilter(OpenProductCode));
            OpenTables();
            StockAtEdit = tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat();
            btnAlterarClick(btnAlterar);
        }
        if (settings_.CompanionAtSale == QLatin1String("S")) {
            for (TControl* c : std::initializer_list<TControl*>{
                     lblBarras,          edtBarras,           btnConfigEtiqueta, btnEtiquetaCupom, lblDepartamento,
                     cbDepartamento,     btnNovoDepartamento, lblEstoqConju,     edtEstoqConju,    lblBarrasCaixa,
                     edtBarrasCaixa,     btnTabelaPreco,      chkImpComando,     chkDolar,         lblQtAtacado,
                     edtQtAtacado,       lblVlAtacado,        edtVlAtacado,      lblEstoqFiscal,   edtEstoqFiscal,
                     edtEstoqFiscalVinc, lblFornecedores,     edtFornecedores,   lblFabricante,    edtFabricante,
                     lblModelo,          edtModelo,           lblLocalizacao,    edtLocalizacao,   btnEtiquetaA4}) {
                c->SetVisible(false);
                // Remembered as well as hidden, because HabilitaTodos and ApplyLinkedLook run
                // again for each product and would show several of these controls again through
                // ShowField.
                hiddenForGood_.insert(c);
            }
        }
        if (OpenProductMode) return;
        // Puts the fields and navigation into the browsing look before a search or a new product
        // begins. btnNovoClick enables the fields again for its row.
        DesabilitaTodos();
        if (SearchFirst) {
            btnPesquisarClick(btnPesquisar);
        } else {
            btnNovoClick(btnNovo);
        }
        if (edtBarras->Enabled()) edtBarras->SelectAll();
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
    }
}

void TCadProdutosBasicoF::FormClose(TObject*, TCloseAction&)
{
    // Price rows made for a product that was never saved go with it.
    if (tbProdutos->Active() && Inserting())
        db_->ExecSQL(QStringLiteral("delete from cad_preco where cod_produto=?"), {PreviewedKey});
    // The cancel has to come after the delete above: once the row is cancelled, Inserting() is
    // false and the price rows would stay behind.
    if (tbProdutos->Active()) tbProdutos->Cancel();
    qryNomes->Close();
    if (dadosF) dadosF->KeepEnterKey = false;
    if (principalF) principalF->EnterSkipsButtons = false;
}

void TCadProdutosBasicoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    auto press = [&Key](TButton* b) {
        // A disabled or hidden button leaves the key untouched, so a shortcut can do no more than
        // a mouse click could, and the key remains available to others.
        if (!b->Enabled() || !b->Visible()) return;
        Key = 0;
        b->Click();
    };
    switch (Key) {
    case VK_F2: press(btnNovo); return;
    case VK_F3: press(btnAlterar); return;
    case VK_F4:
        // Alt+F4 must stay the window's close command. Plain F4 is consumed even while saving is
        // disabled, so it does not fall through to a control such as a combo box.
        if (Shift.Contains(ssAlt)) return;
        Key = 0;
        if (btnSalvar->Enabled()) btnSalvar->Click();
        return;
    case VK_F5: press(btnCancelar); return;
    case VK_F6: press(btnExcluir); return;
    case VK_F7: press(btnPesquisar); return;
    case VK_F8: press(btnImpComando); return;
    case VK_ESCAPE: {
        QWidget* focused = QApplication::focusWidget();
        // The focus sits on one of the radio buttons inside the group, not on the group itself,
        // hence the test for an ancestor. From there Escape goes back to the commission.
        if (focused && rgTipoItem->isAncestorOf(focused)) {
            Key = 0;
            edtComissao->SetFocus();
        } else if (!Editing() || cbStatus->hasFocus()) {
            Key = 0;
            // Closing by Escape is limited to browsing and to the status combo, the first stop of
            // the form. While a row is edited elsewhere, the key is left to the Escape order of
            // the fields.
            Close();
        }
        return;
    }
    default: return;
    }
}

// ---- Tables and buttons --------------------------------------------------------------------

bool TCadProdutosBasicoF::Editing() const
{
    // Both conditions are needed because many handlers ask this before the table has been opened;
    // a closed table counts as not editing.
    return tbProdutos->Active() && (tbProdutos->State() == dsEdit || tbProdutos->State() == dsInsert);
}

bool TCadProdutosBasicoF::Inserting() const { return tbProdutos->Active() && tbProdutos->State() == dsInsert; }

QString TCadProdutosBasicoF::Kind() const
{
    // An empty text stands for "no product". HabilitaTodos then matches none of the special kinds
    // and treats the screen as for an ordinary product.
    if (!tbProdutos->Active() || tbProdutos->IsEmpty()) return QString();
    return tbProdutos->FieldByName(QStringLiteral("PROD_TIPOITEM"))->AsString();
}

void TCadProdutosBasicoF::OpenTables()
{
    // Opening several tables fires scroll and data-change events while others are still closed, so
    // the reactions are muted and AfterMove runs once at the end. The old value is put back, not
    // false, on success and on an exception alike, so a caller that had muted them keeps them
    // muted.
    const bool off = std::exchange(reactionsOff_, true);
    try {
        if (!tbProdutos->Active()) tbProdutos->Open();
        for (TDataSet* d :
             std::initializer_list<TDataSet*>{qryGrupos, tbImpostos, tbFotos, qryVinculados, tbDepartamentos})
            if (!d->Active()) d->Open();
    } catch (...) {
        reactionsOff_ = off;
        throw;
    }
    reactionsOff_ = off;
    AfterMove();
    if (tbProdutos->State() == dsBrowse) btnAlterar->SetEnabled(!tbProdutos->IsEmpty());
}

// A request to enable is refused for the controls in later_; a request to disable passes.
void TCadProdutosBasicoF::Allow(TControl* control, bool on) { control->SetEnabled(on && !later_.count(control)); }

void TCadProdutosBasicoF::ShowField(TControl* control, bool on)
{
    // The counterpart of Allow for visibility: controls that FormShow has hidden for this company
    // or user stay hidden, whatever the item kind asks for.
    control->SetVisible(on && !hiddenForGood_.count(control));
}

void TCadProdutosBasicoF::UpdateButtons()
{
    const bool editing = Editing();
    // Changing and deleting need a current row, so an empty or closed table disables both. New
    // stays allowed even during editing, because btnNovoClick cancels the pending row first.
    const bool rows = tbProdutos->Active() && !tbProdutos->IsEmpty();
    Allow(btnNovo, true);
    Allow(btnAlterar, !editing && rows);
    Allow(btnExcluir, !editing && rows);
    Allow(btnSalvar, editing);
    Allow(btnCancelar, editing);
    for (TControl* preset : std::initializer_list<TControl*>{btnBebidas, btnIndust, btnAcabado, btnDemais, btnLimpar})
        Allow(preset, editing);
    // Moving to another product would post a pending row past the save's rules.
    if (editing)
        for (TControl* b : std::initializer_list<TControl*>{btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
            b->SetEnabled(false);
}

void TCadProdutosBasicoF::UpdateNavigation()
{
    // Read after the move, when the table knows whether it stands at an end. On an empty table
    // both ends are normally reported at once, and the four buttons are off.
    const bool atStart = tbProdutos->Bof();
    const bool atEnd = tbProdutos->Eof();
    btnPrimeiro->SetEnabled(!atStart);
    btnAnterior->SetEnabled(!atStart);
    btnProximo->SetEnabled(!atEnd);
    btnUltimo->SetEnabled(!atEnd);
}

void TCadProdutosBasicoF::btnPrimeiroClick(TObject*)
{
    // Opening is harmless when the tables are already active, and lets the button work before
    // anything has been loaded. UpdateNavigation must follow the move, since it reads the position
    // just reached. The other three navigation handlers follow the same pattern.
    OpenTables();
    tbProdutos->First();
    UpdateNavigation();
}

void TCadProdutosBasicoF::btnAnteriorClick(TObject*)
{
    OpenTables();
    tbProdutos->Prior();
    UpdateNavigation();
}

void TCadProdutosBasicoF::btnProximoClick(TObject*)
{
    OpenTables();
    tbProdutos->Next();
    UpdateNavigation();
}

void TCadProdutosBasicoF::btnUltimoClick(TObject*)
{
    OpenTables();
    tbProdutos->Last();
    UpdateNavigation();
}

// Discards a pending insert or edit without asking the user, so callers use it once they have
// decided to leave the row. The price rows have to go while the table is still inserting, before
// the cancel changes its state.
void TCadProdutosBasicoF::CancelPending()
{
    if (!Editing()) return;
    // Price rows made for the unsaved product would pass to the product that takes its key.
    if (Inserting()) db_->ExecSQL(QStringLiteral("delete from cad_preco where cod_produto=?"), {PreviewedKey});
    tbProdutos->Cancel();
}

void TCadProdutosBasicoF::btnNovoClick(TObject*)
{
    OpenTables();
    CancelPending();
    // A jump or a direct opening leaves the table filtered to one product. The new row starts from
    // the unfiltered table, so that navigation covers the other products again.
    if (!tbProdutos->Filter().isEmpty()) tbProdutos->SetFilter(QString());
    {
        // The enabling runs once the row has its kind, so that GERA_LMC follows that kind.
        const bool was = std::exchange(startingRow_, true);
        // Restores the flag when the block is left, also through an exception from the insert or
        // one of the queries. Otherwise rgTipoItemChange would ignore later changes of the kind.
        struct TRestore {
            bool& flag;
            bool value;
            ~TRestore() { flag = value; }
        } restore{startingRow_, was};
        tbProdutos->Insert();
        // Kept in a member because it is needed until the row ends: it decides at the save whether
        // CODIGO follows the real key, and it names the price rows to remove if the row is
        // abandoned.
        PreviewedKey = R::PreviewProductKey(*db_);
        R::TNewProductInputs in;
        in.LineOfBusiness = Line();
        in.LastItemKind = LastItemKind;
        in.LastGroupCode = LastGroupCode;
        R::ApplyNewProductDefaults(*tbProdutos, *db_, in, rtl::Date(), PreviewedKey, R::NextShortCode(*db_));
    }
    // Called after the block, with startingRow_ back at its old value and the defaults in place,
    // so the enabling sees the finished row.
    StartEditing();
    // The barcode is skipped for LAVANDERIA, when the last saved product was entered without a
    // barcode, and when the field cannot take the focus. Someone who registers items without
    // barcodes thus starts directly in the name.
    if (Line() == QStringLiteral("LAVANDERIA") || LastBarcode.isEmpty() || !Usable(edtBarras)) edtNome->SetFocus();
    else edtBarras->SetFocus();
    if (!BarcodeToRegister.isEmpty()) {
        tbProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->SetAsString(BarcodeToRegister);
        barcodeOnEnter_ = BarcodeToRegister; // handed in, not typed: no jump to a known product
        // Tells btnSalvarClick to call NewProductSaved after the post. The handed-in barcode is
        // cleared below, so it serves one product and the next one starts empty.
        BarcodeRegistered = true;
        edtNome->SetFocus();
        BarcodeToRegister.clear();
    }
}

void TCadProdutosBasicoF::btnAlterarClick(TObject*)
{
    OpenTables();
    // Editing an empty table is impossible, and a second call during editing would overwrite
    // StockAtEdit with a value the user may already have changed.
    if (tbProdutos->IsEmpty() || Editing()) return;
    tbProdutos->Edit();
    StockAtEdit = tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat();
    StartEditing();
    nameKeptOnEnter_ = true;
    edtNome->SetFocus();
}

void TCadProdutosBasicoF::StartEditing()
{
    if (tbProdutos->State() == dsEdit) PriceAtEdit = tbProdutos->FieldByName(QStringLiteral("VL_VENDA"))->AsFloat();
    // Must come before HabilitaTodos, which reads priceFromTable_ to decide whether the sale price
    // can be typed. It also writes STATUS_FILME, so it has to run with the row already in insert
    // or edit state.
    PriceTableLock();
    HabilitaTodos();
    UpdateButtons();
    PricesAtEditStart();
    // Taken as the last step, after PriceTableLock has written to the row and the prices have been
    // prepared, so that those automatic changes are already part of the baseline.
    if (auto* guard = TEntryGuard::Of(this)) guard->TakeBaseline();
}

// Prices of the price table govern the sale price and, by the box barcode, the wholesale price.
void TCadProdutosBasicoF::PriceTableLock()
{
    tbProdutos->FieldByName(QStringLiteral("STATUS_FILME"))
        ->SetAsString(R::FilmStatus(tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat()));
    const QVariant product = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->Value();
    const QVariant box = tbProdutos->FieldByName(QStringLiteral("COD_BARRAS_CAIXA"))->Value();
    // Counts the prices that are not tied to the box barcode, including rows without a barcode.
    // With the box barcode null, SQL's comparison is unknown and only the rows without a barcode
    // remain. No row gives a null minimum, read as 0; prices of 12.50 and 10.00 give 10, and the
    // sale price is locked.
    const double price =
        db_->QueryValue(QStringLiteral("select min(cad_preco.preco_valor) from cad_preco where cad_preco.cod_produto=? "
                                       "and (not cad_preco.preco_barras=? or cad_preco.preco_barras is null)"),
                        {product, box})
            .toDouble();
    priceFromTable_ = price > 0;
    edtVenda->SetEnabled(!priceFromTable_);
    edtVlAtacado->SetEnabled(!BoxPriceLocked());
}

bool TCadProdutosBasicoF::BoxPriceLocked()
{
    const QVariant product = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->Value();
    const QVariant box = tbProdutos->FieldByName(QStringLiteral("COD_BARRAS_CAIXA"))->Value();
    // A null box barcode equals nothing in SQL, so no row is found and the wholesale price stays
    // open. The query runs on each call, which lets HabilitaTodos ask again without a remembered
    // flag.
    return db_->QueryValue(
                  QStringLiteral("select min(cad_preco.preco_valor) from cad_preco where cad_preco.cod_produto=? "
                                 "and cad_preco.preco_barras=?"),
                  {product, box})
               .toDouble() > 0;
}

// ---- Moving to a product -------------------------------------------------------------------

void TCadProdutosBasicoF::AfterMove()
{
    // Also ends the call when the reactions are muted, as during OpenTables, which then calls this
    // method itself once the tables are ready.
    if (reactionsOff_ || !tbProdutos->Active()) return;
    UpdateNcmState();
    ReopenSubGroups();
    // An empty table has no product, so the photo query gets a null parameter, finds nothing and
    // the picture is blank instead of showing the previous one.
    const QVariant product =
        tbProdutos->IsEmpty() ? QVariant() : tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->Value();
    qryFoto->Close();
    qryFoto->ParamByName(QStringLiteral("pProduto")).SetValue(product);
    qryFoto->Open();
    const QVariant linked =
        tbProdutos->IsEmpty() ? QVariant() : tbProdutos->FieldByName(QStringLiteral("COD_VASILHAME"))->Value();
    // -1 means not linked, and the code elsewhere treats 1 and above as a link. This member, not
    // the field, is what tbProdutosBeforePost writes back, so it must be refreshed for each
    // product; otherwise a save would carry over the link of the row before.
    LinkedProductCode = linked.isNull() || !linked.isValid() ? -1 : linked.toInt();
    ShowLinkedProduct();
    if (LinkedProductCode >= 1) quantidadeunidade();
    ApplyLinkedLook();
    ShowFiscalOfProduct();
}

void TCadProdutosBasicoF::ShowLinkedProduct()
{
    QString text;
    if (LinkedProductCode >= 1) {
        if (!qryVinculados->Active()) qryVinculados->Open();
        // If the code is not in the list, the text stays empty but LinkedProductCode keeps its
        // value, so a save still preserves the link.
        if (qryVinculados->Locate(QStringLiteral("COD_PRODUTO"), LinkedProductCode))
            text = qryVinculados->FieldByName(QStringLiteral("CODIGO"))->AsString() + QStringLiteral(" - ") +
                   qryVinculados->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
    }
    // Setting the text fires edtVinculadoChange, which would take it for typing and reset
    // LinkedProductCode to -1. The flag tells the handler that the text comes from the program.
    const bool off = std::exchange(showingLinked_, true);
    edtVinculado->SetText(text);
    showingLinked_ = off;
    edtVinculado->SetHint(text);
    edtVinculado->SetShowHint(!text.isEmpty());
}

void TCadProdutosBasicoF::quantidadeunidade()
{
    qryQtdeUnidade->Close();
    // The query reads the product as stored in the database, so a reference quantity typed but not
    // yet saved does not change the derived values.
    qryQtdeUnidade->ParamByName(QStringLiteral("pProduto"))
        .SetValue(tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->Value());
    qryQtdeUnidade->Open();
    const std::pair<TFlatEdit*, const char*> shown[] = {
        {edtQtdeVinc, "QT_ESTOQUE"}, {edtEstoqFiscalVinc, "QT_ESTOQUE_FISCAL"}, {edtCustoVinc, "CUSTO"}};
    for (const auto& [display, field] : shown) {
        TField* f = qryQtdeUnidade->FieldByName(QString::fromLatin1(field));
        // A null result, from a missing base or a reference quantity of 0, leaves the display
        // empty. Showing 0 would look like a real stock or cost.
        if (qryQtdeUnidade->IsEmpty() || f->IsNull()) display->Clear();
        else display->SetMirav_Value(f->AsFloat());
    }
    qryQtdeUnidade->Close();
}

// The stock area: a linked product shows its derived values in place of its own, read only.
void TCadProdutosBasicoF::ApplyLinkedLook()
{
    const bool linked = tbProdutos->Active() && !tbProdutos->IsEmpty() &&
                        !tbProdutos->FieldByName(QStringLiteral("COD_VASILHAME"))->IsNull();
    // An apartment in CAÇAMBAS is a container and keeps the ordinary stock area; elsewhere it is a
    // room, whose daily rates take this place.
    const bool hotel = Kind() == R::kApartment && Line() != QStringLiteral("CAÇAMBAS");
    const bool seesCost = settings_.CostRight != QLatin1String("N");
    ShowField(lblQtde, !hotel);
    ShowField(edtQtde, !linked && !hotel);
    ShowField(edtQtdeVinc, linked && !hotel);
    ShowField(edtEstoqFiscal, !linked);
    // Asks about the own edit because that is the one FormShow registers when the company does not
    // use the fiscal stock; the twin must then stay hidden too.
    ShowField(edtEstoqFiscalVinc, linked && !hiddenForGood_.count(edtEstoqFiscal));
    ShowField(lblCusto, !hotel);
    ShowField(lblLucro, !hotel);
    ShowField(edtCusto, seesCost && !hotel);
    ShowField(edtLucro, seesCost && !hotel);
    // The derived cost is a cost too: not for a user who does not see costs.
    ShowField(edtCustoVinc, linked && seesCost && !hotel);
    // The values belong to the base product, so typing here would have no lasting effect:
    // tbProdutosBeforePost clears the stocks and zeroes the cost of a linked product.
    edtEstoqFiscal->SetReadOnly(linked);
    edtCusto->SetReadOnly(linked);
    for (TLabel* l : {lblQtde, lblEstoqFiscal, lblCusto}) l->Font().SetColor(linked ? clBlue : clBlack);
}

void TCadProdutosBasicoF::UpdateNcmState()
{
    const bool invalid = tbProdutos->Active() && !tbProdutos->IsEmpty() &&
                         tbProdutos->FieldByName(QStringLiteral("NCMINVALIDO"))->AsInteger() == 1;
    // Only a value of 1 in the row counts as invalid. A closed or empty table therefore shows the
    // valid caption.
    lblNcmEstado->SetCaption(invalid ? QStringLiteral("Inválido") : QStringLiteral("Válido"));
    lblNcmEstado->Font().SetColor(invalid ? clRed : clBlue);
}

void TCadProdutosBasicoF::ReopenSubGroups()
{
    // Closed before anything else, so that without a product or a group the combo has an empty
    // list instead of the sub-groups of the product shown before.
    qrySubGrupos->Close();
    if (!tbProdutos->Active() || tbProdutos->IsEmpty()) return;
    TField* group = tbProdutos->FieldByName(QStringLiteral("CODIGO_GRUPO"));
    if (group->IsNull()) return;
    qrySubGrupos->ParamByName(QStringLiteral("pGrupo")).SetAsInteger(group->AsInteger());
    qrySubGrupos->Open();
}

// ---- Data changes ------------------------------------------------------------------------

void TCadProdutosBasicoF::dsProdutosDataChange(TField* Field)
{
    if (reactionsOff_ || !tbProdutos->Active()) return;
    const bool empty = tbProdutos->IsEmpty();
    const QString status = empty ? QString() : tbProdutos->FieldByName(QStringLiteral("STATUS"))->AsString();
    // Another status, or no row at all, leaves the circle in the colour it had.
    if (status == QStringLiteral("ATIVO")) shpStatus->SetBrushColor(clGreen);
    else if (status == QStringLiteral("INATIVO")) shpStatus->SetBrushColor(clRed);
    // A null Field reports a change of the whole record, such as a move, and must not write
    // anything. The fields written below are not themselves among the names tested, so the nested
    // events they raise end at once.
    if (Field && Editing()) {
        const QString name = Field->FieldName();
        if (name == QLatin1String("STATUS")) {
            R::ApplyStatusDate(*tbProdutos, rtl::Date());
        } else if (name == QLatin1String("CODIGO_GRUPO")) {
            // A sub-group belongs to one group, so the old choice has no meaning under the new one
            // and goes before the list is loaded again.
            tbProdutos->FieldByName(QStringLiteral("SUBGRUPO_CODIGO"))->Clear();
            ReopenSubGroups();
        } else if (name == QLatin1String("NOME_PRODUTO")) {
            // The label name follows each change of the product name, cut to 22 characters; text
            // put there earlier is replaced.
            tbProdutos->FieldByName(QStringLiteral("NOME_ETIQUETA"))->SetAsString(R::LabelName(Field->AsString()));
        } else if (name == QLatin1String("QT_ESTOQUE")) {
            tbProdutos->FieldByName(QStringLiteral("STATUS_FILME"))->SetAsString(R::FilmStatus(Field->AsFloat()));
        }
    }
    UpdateNcmState();
    if (!Field || Field->FieldName() == QLatin1String("NUTRICIONAL_CODIGO")) ShowNutritionName();
}

void TCadProdutosBasicoF::rgTipoItemChange(TObject*)
{
    // shownKind_ is the kind HabilitaTodos last arranged the screen for, so a change event without
    // a new kind does no work. startingRow_ holds the reaction back while btnNovoClick is still
    // filling in the defaults.
    if (reactionsOff_ || startingRow_ || !tbProdutos->Active() || Kind() == shownKind_) return;
    HabilitaTodos();
    // HabilitaTodos sets captions and visibility but also enables the fields. While browsing, the
    // second call takes that enabling back and leaves the arrangement.
    if (!Editing()) DesabilitaTodos();
}

// ---- The code and the barcode ----------------------------------------------------------

void TCadProdutosBasicoF::edtCodigoEnter(TObject*)
{
    // EnterNext moves the focus itself only while this is set, or without the data module. The
    // text is remembered so that the exit can tell a typed code from one merely passed through.
    if (dadosF) dadosF->KeepEnterKey = true;
    barcodeExitCheck_ = true;
    codeOnEnter_ = edtCodigo->Text();
}

void TCadProdutosBasicoF::edtCodigoExit(TObject*)
{
    const QString text = edtCodigo->Text().trimmed();
    if (text == codeOnEnter_.trimmed() || text.isEmpty() || !Editing()) return;
    // Remembered at once, so leaving the field again with the same text does not repeat the search
    // or the question below.
    codeOnEnter_ = text;
    if (dadosF) dadosF->KeepEnterKey = false;
    bool number = false;
    const int code = text.toInt(&number);
    if (number) {
        // The first column holds the product key in spite of its alias COD_BARRAS, and that is
        // what the KeyFilter below needs. The same is true of the barcode query further down.
        const QVariant key = db_->QueryValue(
            QStringLiteral(
                "select cast(produtos.cod_produto as varchar(30)) AS COD_BARRAS, PRODUTOS.COD_PRODUTO from produtos "
                "where CODIGO=?"),
            {code});
        if (key.isValid()) {
            JumpToProduct(R::KeyFilter(key.toInt()));
            if (Usable(edtBarras)) edtBarras->SetFocus();
            FocusAfterJump();
            return;
        }
    }
    // Reached when the text is not a number or no product has it as short code: it may be a
    // barcode typed into the code field.
    const QVariant byBarcode = db_->QueryValue(
        QStringLiteral(
            "select cast(produtos.cod_produto as varchar(30)) AS COD_BARRAS, cast(null as integer) as cod_produto "
            "from produtos where COD_BARRAS=?"),
        {text});
    if (byBarcode.isValid()) {
        // The jump cancels the pending row, which puts the table into browsing for a moment.
        // Muting the state reaction avoids locking the fields in between, and the old value is put
        // back on an exception too.
        const bool was = std::exchange(stateReactionsOff_, true);
        try {
            JumpToProduct(R::KeyFilter(byBarcode.toInt()));
        } catch (...) {
            stateReactionsOff_ = was;
            throw;
        }
        stateReactionsOff_ = was;
        if (Usable(edtBarras)) edtBarras->SetFocus();
        return;
    }
    // The question is asked for an unknown number typed over an existing product. In a new row the
    // number is simply the code the user wants, and a text that is no number gets no further
    // treatment.
    if (!number || tbProdutos->State() != dsEdit) return;
    const TModalResult answer =
        MessageDlg(QStringLiteral("O que deseja fazer?"), mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("&Incluir")}, {mbNo, QStringLiteral("&Alterar")}});
    // The answer No keeps the edited product and lets the typed number become its new code. Yes
    // drops the edit and starts a new product with that code instead.
    if (answer != mrYes) return;
    CancelPending();
    btnNovoClick(btnNovo);
    // Written after btnNovoClick, which has put in the next free code. Unless it equals
    // PreviewedKey, the typed number survives the save, because AssignKeyAtSave replaces CODIGO
    // only when the two match.
    tbProdutos->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(code);
    if (Usable(edtBarras)) edtBarras->SetFocus();
}

void TCadProdutosBasicoF::edtBarrasEnter(TObject*) { barcodeOnEnter_ = edtBarras->Text(); }

void TCadProdutosBasicoF::edtBarrasExit(TObject*) { CheckBarcode(); }

bool TCadProdutosBasicoF::CheckBarcode()
{
    // The second flag stops recursion: the jump and the focus moves below can leave the barcode
    // edit and call this method again through its exit handler. False tells the caller that
    // nothing was checked.
    if (!barcodeExitCheck_ || checkingBarcode_) return false;
    QString text = edtBarras->Text();
    if (text == barcodeOnEnter_ || text.isEmpty()) return false;
    // Read before barcodeOnEnter_ is overwritten on the next line. A scale label is accepted only
    // in a field that was empty, so correcting an existing barcode does not shorten it.
    const bool emptyWhenEntered = barcodeOnEnter_.isEmpty();
    barcodeOnEnter_ = text;
    const bool was = std::exchange(checkingBarcode_, true);
    struct TRestore {
        bool& flag;
        bool value;
        ~TRestore() { flag = value; }
    } restore{checkingBarcode_, was};
    if (dadosF) dadosF->KeepEnterKey = false;
    // A scale label's barcode carries the weighed item's code in its first 7 characters.
    if (R::IsScaleLabelCandidate(text, emptyWhenEntered, Line()) &&
        !db_->QueryValue(QStringLiteral("select first 1 1 from produtos where COD_BARRAS=?"), {text}).isValid()) {
        // A label such as "2000001012345" becomes "2000001", the code under which the weighed item
        // is registered. This happens only if no product has the full text as its barcode.
        text = R::ScaleLabelItemCode(text);
        if (Editing()) tbProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->SetAsString(text);
        barcodeOnEnter_ = text;
    }
    if (Editing()) {
        // Both sides are compared in upper case, so letters in a barcode match however they were
        // stored.
        const QVariant key = db_->QueryValue(
            QStringLiteral("select produtos.cod_produto from produtos where UPPER(COD_BARRAS)=?"), {text.toUpper()});
        if (key.isValid()) {
            JumpToProduct(R::KeyFilter(key.toInt()));
            TField* code = tbProdutos->FieldByName(QStringLiteral("CODIGO"));
            if (Editing() && text == code->AsString())
                tbProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->SetAsString(code->AsString());
        } else if (text.startsWith(QLatin1Char('0'))) {
            // Ends before the short-code test, so an unknown barcode with a leading zero is not
            // mistaken for a code: "0012" would otherwise convert to 12 and open that product.
            return true;
        } else if (R::LooksLikeShortCode(text)) {
            const QVariant found =
                db_->QueryValue(QStringLiteral("select produtos.codigo from produtos where CODIGO=?"), {text.toInt()});
            // Without a match nothing is cancelled, and the typed barcode stays in the row as that
            // of the product being entered.
            if (found.isValid()) JumpToProduct(R::ShortCodeFilter(found.toInt()));
        }
    }
    FocusAfterJump();
    return true;
}

// Cancels the pending row and edits the product the filter names.
void TCadProdutosBasicoF::JumpToProduct(const QString& filter)
{
    // What was typed in the pending row is discarded here without a question, before the filter
    // takes the table to another product.
    CancelPending();
    tbProdutos->SetFilter(filter);
    OpenTables();
    // When the filter finds nothing the table stays browsing and filtered, so callers must not
    // assume that a row is being edited after the jump.
    if (tbProdutos->IsEmpty()) return;
    StockAtEdit = tbProdutos->FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat();
    tbProdutos->Edit();
    StartEditing();
    // The found product's own barcode becomes the reference text, so leaving the field unchanged
    // does not start another search.
    barcodeOnEnter_ = edtBarras->Text();
}

void TCadProdutosBasicoF::FocusAfterJump()
{
    // A known product was most likely opened for its price, so that edit comes first if it can be
    // used. Otherwise the department is the stop while it is still empty, and the name once it is
    // filled.
    if (tbProdutos->State() == dsEdit && Usable(edtVenda)) edtVenda->SetFocus();
    else if (!tbProdutos->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))->IsNull()) edtNome->SetFocus();
    else cbDepartamento->SetFocus();
}

// ---- The linked product ------------------------------------------------------------------

void TCadProdutosBasicoF::edtVinculadoChange(TObject*)
{
    if (showingLinked_ || !Editing()) return;
    // Typed text cancels the earlier choice until a product is picked again, so a half-typed name
    // cannot be saved as a link.
    LinkedProductCode = -1;
    if (!edtVinculado->Text().isEmpty()) return;
    // An emptied link makes the product stand for itself: one unit, with a stock of its own. A
    // linked product is stored with null stocks, which is why they are set to 0 here; a stock that
    // already has a value is kept.
    tbProdutos->FieldByName(QStringLiteral("PROD_QTREFERENCIADA"))->SetAsFloat(1);
    for (const char* f : {"QT_ESTOQUE", "QT_ESTOQUE_FISCAL"}) {
        TField* stock = tbProdutos->FieldByName(QString::fromLatin1(f));
        if (stock->IsNull()) stock->SetAsFloat(0);
    }
}

void TCadProdutosBasicoF::edtVinculadoExit(TObject*)
{
    if (!Editing()) return;
    TField* linked = tbProdutos->FieldByName(QStringLiteral("COD_VASILHAME"));
    // The link reaches the row only on leaving, from the code and not from the text.
    // ApplyLinkedLook reads this field, so it must be called after the write.
    if (LinkedProductCode >= 1) linked->SetAsInteger(LinkedProductCode);
    else linked->Clear();
    ApplyLinkedLook();
    edtQtVinculada->SetFocus();
    edtQtVinculada->SelectAll();
}

// ---- Focus helpers -------------------------------------------------------------------------

void TCadProdutosBasicoF::MoveFocus(TControl* from, bool forward) { TForm::SelectNext(from, forward, true); }

// Enter moves on by itself unless the application's Enter-as-Tab does it.
void TCadProdutosBasicoF::EnterNext(TControl* from)
{
    if (!dadosF || dadosF->KeepEnterKey) MoveFocus(from, true);
}

void TCadProdutosBasicoF::FocusFirstUsable(std::initializer_list<TControl*> controls)
{
    // If none of them can take the focus, it stays where it is.
    for (TControl* c : controls)
        if (Usable(c)) {
            c->SetFocus();
            return;
        }
}

// ---- Enabling ------------------------------------------------------------------------------

void TCadProdutosBasicoF::DesabilitaTodos()
{
    // Locks the fields without touching visibility or captions, so the arrangement made for the
    // item kind remains while browsing.
    for (TControl* c : std::initializer_list<TControl*>{edtCodigo,
                                                        edtBarras,
                                                        edtNome,
                                                        edtNomeEtiqueta,
                                                        mmInfAdicional,
                                                        edtNutricional,
                                                        btnTabelaNutricional,
                                                        cbDepartamento,
                                                        edtBarrasCaixa,
                                                        cbTamanhoCacamba,
                                                        edtQtUndEstoque,
                                                        edtQtUndFiscal,
                                                        cbUnidade,
                                                        edtApto,
                                                        edtTamBarra,
                                                        edtRamal,
                                                        cbStatus,
                                                        edtComissao,
                                                        edtNcm,
                                                        cbImpostos,
                                                        cbGrupo,
                                                        cbSubGrupo,
                                                        edtVinculado,
                                                        edtQtVinculada,
                                                        edtAnpCodigo,
                                                        edtAnpDescricao,
                                                        edtEstoqFiscal,
                                                        edtMinEstoque,
                                                        edtVlAtacado,
                                                        edtQtAtacado,
                                                        edtFichas,
                                                        chkSemComissao,
                                                        chkRestrito,
                                                        chkGeraLmc,
                                                        chkNaoImprimeFicha,
                                                        chkImpComando,
                                                        chkSubst,
                                                        edtQtde,
                                                        edtQtdeVinc,
                                                        edtFidelidade,
                                                        edtTamanho,
                                                        edtCor,
                                                        edtFabricante,
                                                        edtModelo,
                                                        edtValidade,
                                                        edtCusto,
                                                        edtPrecoMinimo,
                                                        edtLucro,
                                                        chkDolar,
                                                        edtVenda,
                                                        edtLocalizacao,
                                                        edtFornecedores,
                                                        edtQtUnd})
        c->SetEnabled(false);
    for (int i = 0; i < 4; ++i) {
        edtCfop[i]->SetEnabled(false);
        edtCst[i]->SetEnabled(false);
    }
    for (TDBEdit* e : edtDiaria) e->SetEnabled(false);
    rgTipoItem->SetEnabled(false);
    rgTipoItem->Font().SetColor(clGray);
    // With no row pending, moving is allowed again. UpdateButtons takes this back while editing,
    // so where both run with a row being edited, UpdateButtons has to come second.
    for (TControl* b : std::initializer_list<TControl*>{btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->SetEnabled(true);
}

// Works in layers, so the order counts: a general pass enables what most kinds use, then the
// passes by kind overrule it, and the stock and fiscal fields are settled after that. A new rule
// for one kind belongs after the general pass or it will be undone. It also runs while browsing,
// from rgTipoItemChange, which locks the fields again afterwards.
void TCadProdutosBasicoF::HabilitaTodos()
{
    const QString kind = Kind();
    // Recorded first, so that change events raised while the screen is rearranged find the kind
    // already shown and do not start over.
    shownKind_ = kind;
    const bool containerLine = Line() == QStringLiteral("CAÇAMBAS");
    const bool apartment = kind == R::kApartment;
    const bool hotel = apartment && !containerLine;
    const bool container = apartment && containerLine;
    const bool kit = kind == R::kKit;
    const bool service = kind == R::kService;
    const bool rental = kind == R::kRental;
    // The kinds that lack the ordinary stock, cost and fiscal fields. Later lines make single
    // exceptions by adding "|| rental" or "|| service" to the test.
    const bool special = apartment || kit || service || rental;
    const bool fiscalOption = settings_.FiscalStock == QLatin1String("S");
    const bool seesCost = settings_.CostRight != QLatin1String("N");

    // For every kind.
    Allow(edtComissao, true);
    Allow(btnComposicao, false);
    ShowField(lblQtUnd, true);
    ShowField(edtQtUnd, true);
    // Settles which of the own and derived edits are visible; the enabling by kind further down
    // does not change that choice.
    ApplyLinkedLook();
    lblCusto->SetEnabled(seesCost);
    lblLucro->SetEnabled(seesCost);
    if (!seesCost) {
        edtCusto->SetEnabled(false);
        edtLucro->SetEnabled(false);
    }
    ShowField(edtVenda, true);
    pnlDiarias->SetVisible(false);
    for (TDBEdit* e : edtDiaria) e->SetEnabled(true);
    lblGrupo->SetCaption(QStringLiteral("Grupo*"));
    for (TControl* c : std::initializer_list<TControl*>{lblVenda, lblBarras, edtBarras, edtBarrasCaixa, lblBarrasCaixa,
                                                        lblVinculado, edtVinculado, edtAnpCodigo, edtAnpDescricao,
                                                        edtQtVinculada, cbTamanhoCacamba})
        c->SetEnabled(true);
    for (TControl* c :
         std::initializer_list<TControl*>{lblVenda, edtVenda, shpVenda, btnTabelaPreco, lblFidelidade, edtFidelidade})
        ShowField(c, !apartment);
    for (TControl* c : std::initializer_list<TControl*>{
             edtCodigo,      cbStatus,       edtNome,         edtNomeEtiqueta, mmInfAdicional,
             edtNutricional, cbDepartamento, edtBarrasCaixa,  edtQtUndEstoque, edtQtUndFiscal,
             cbUnidade,      edtApto,        edtTamBarra,     edtRamal,        cbGrupo,
             edtVinculado,   edtAnpCodigo,   edtAnpDescricao, cbSubGrupo,      edtQtVinculada})
        c->SetEnabled(true);
    Allow(btnTabelaNutricional, true);
    if (fiscalOption) edtEstoqFiscal->SetEnabled(true);
    rgTipoItem->SetEnabled(true);
    rgTipoItem->Font().SetColor(clBlack);
    lblModelo->SetEnabled(true);
    Allow(btnComposicao, kind == R::kInProcess || kind == R::kFinished);
    if (Inserting()) {
        TField* lmc = tbProdutos->FieldByName(QStringLiteral("GERA_LMC"));
        // Filled in just once, while still null, so the first kind decides and a box the user has
        // changed is respected. Fuel gives "S", other kinds "N".
        if (lmc->IsNull()) lmc->SetAsString(R::LmcFlagFor(kind));
    }

    // By kind.
    QString nameCaption = QStringLiteral("Nome do Produto*");
    QString priceCaption = QStringLiteral("Vlr. Venda*");
    QString photoCaption = QStringLiteral("Foto do Produto");
    if (hotel) {
        nameCaption = QStringLiteral("Identificação do Apartamento*");
        priceCaption = QStringLiteral("Vlr. Diária*");
        photoCaption = QStringLiteral("Foto do Apto.");
    } else if (container) {
        nameCaption = QStringLiteral("Identificação da Caçamba*");
        priceCaption = QStringLiteral("Vlr. Locação*");
        photoCaption = QStringLiteral("Foto Caçamba");
    } else if (kit) {
        nameCaption = QStringLiteral("Nome do KIT*");
        priceCaption = QStringLiteral("Vlr. KIT*");
        photoCaption = QStringLiteral("Foto do KIT");
    } else if (service) {
        nameCaption = QStringLiteral("Descrição do Serviço*");
        priceCaption = QStringLiteral("Vlr. Serviço*");
        photoCaption = QStringLiteral("Foto");
    } else if (rental) {
        nameCaption = QStringLiteral("Descrição do Filme*");
        priceCaption = QStringLiteral("Vlr. Locação*");
        photoCaption = QStringLiteral("Foto");
        lblGrupo->SetCaption(QStringLiteral("Gênero*"));
    }
    lblNome->SetCaption(nameCaption);
    lblVenda->SetCaption(priceCaption);
    tsFoto->SetCaption(photoCaption);
    if (service || rental) imgFoto->SetEnabled(false);

    // Price edit, daily rates, unit, extension and apartment number. The price is typed again once
    // the kind leaves one that locks it (a kit passed over on the way to another kind).
    edtVenda->SetEnabled(!priceFromTable_);
    // The price edit gives way for an apartment: a room uses the daily rates instead, and a
    // container shows no sale price here.
    if (apartment) ShowField(edtVenda, false);
    if (container) {
        edtVenda->SetEnabled(false);
        lblVenda->SetEnabled(false);
    }
    // A kit's price cannot be typed in this edit, whether or not the price table has one.
    if (kit) edtVenda->SetEnabled(false);
    // Overrules the price-table lock applied above: a service's price can be typed even when
    // priceFromTable_ is set.
    if (service) edtVenda->SetEnabled(true);
    if (hotel) pnlDiarias->SetVisible(true);
    // A kit is left out of this test, so its unit is not shown afresh; the line further down
    // merely disables it.
    if (!special || service) {
        ShowField(lblUnidade, true);
        ShowField(cbUnidade, true);
    }
    if (apartment || rental) {
        lblUnidade->SetVisible(false);
        cbUnidade->SetVisible(false);
    }
    if (kit) cbUnidade->SetEnabled(false);
    if (hotel) {
        lblQtUnd->SetVisible(false);
        edtQtUnd->SetVisible(false);
    }
    lblRamal->SetCaption(container ? QStringLiteral("Tamanho") : QStringLiteral("Ramal"));
    // Label and place are shared by two controls: a room shows the extension edit, a container the
    // size combo.
    lblRamal->SetVisible(hotel || container);
    edtRamal->SetVisible(hotel);
    cbTamanhoCacamba->SetVisible(container);
    lblApto->SetCaption(container ? QStringLiteral("NºCaç.") : QStringLiteral("Nº Apto"));
    lblApto->SetVisible(apartment);
    edtApto->SetVisible(apartment);
    if (container) {
        lblBarras->SetEnabled(false);
        // A container has no barcode, so the new-product flow finds this field unusable and starts
        // in the name.
        edtBarras->SetEnabled(false);
        for (TControl* c :
             std::initializer_list<TControl*>{edtVinculado, edtQtVinculada, edtAnpCodigo, edtAnpDescricao})
            c->SetEnabled(false);
    }
    if (container || service) {
        edtBarrasCaixa->SetEnabled(false);
        lblBarrasCaixa->SetEnabled(false);
    }

    // Stock, cost, fiscal and the remaining fields: usable for the ordinary kinds only, with the
    // stock of a film for rent as the one exception.
    edtQtde->SetEnabled(!special || rental);
    edtQtdeVinc->SetEnabled(!special || rental);
    if (seesCost) {
        edtCusto->SetEnabled(!special);
        edtLucro->SetEnabled(!special);
    }
    // Replaces the general enabling of the fiscal stock made earlier: the kind must be an ordinary
    // one and the company must use the option.
    edtEstoqFiscal->SetEnabled(!special && fiscalOption);
    edtNcm->SetEnabled(!special);
    for (int i = 0; i < 4; ++i) {
        edtCfop[i]->SetEnabled(!special);
        edtCst[i]->SetEnabled(!special);
    }
    cbImpostos->SetEnabled(!special);
    // The box price is asked from the database again, since the general enabling must not open a
    // price that the table governs.
    edtVlAtacado->SetEnabled(!special && !BoxPriceLocked());
    edtQtAtacado->SetEnabled(!special);
    for (TControl* c : std::initializer_list<TControl*>{edtFornecedores, edtLocalizacao, edtMinEstoque, edtFichas,
                                                        chkSemComissao, chkRestrito, chkGeraLmc, chkNaoImprimeFicha,
                                                        chkImpComando, chkSubst, edtFabricante, edtModelo, edtValidade,
                                                        edtPrecoMinimo, chkDolar, edtFidelidade, edtTamanho, edtCor})
        c->SetEnabled(!special);
    // Comes on top of the earlier test, which opened the composition for products in process and
    // finished products.
    if (kit) Allow(btnComposicao, true);

    // The captions follow their fields; a service keeps its unit caption, a film its quantity.
    for (TControl* c : std::initializer_list<TControl*>{lblFornecedores, lblLocalizacao, lblTamanho, lblCor,
                                                        lblMinEstoque, lblFabricante, lblNcm, lblImpostos,
                                                        lblInfFiscais, lblVlAtacado, lblQtAtacado})
        c->SetEnabled(!special);
    lblUnidade->SetEnabled(!special || service);
    lblQtde->SetEnabled(!special || rental);
    lblCusto->SetEnabled(!special && seesCost);
    lblLucro->SetEnabled(!special && seesCost);
    lblEstoqFiscal->SetEnabled(!special && fiscalOption);
    if (kit || service || rental) {
        lblVenda->SetEnabled(true);
        lblVenda->Font().SetColor(clBlack);
    }
    LayoutNameWidth(apartment);

    // Moves the focus to the name as a side effect. Callers that want another starting field set
    // it after this method, as btnNovoClick does with the barcode.
    if (Editing() && Usable(edtNome)) edtNome->SetFocus();
    // Size and colour are used by clothing shops alone, so this overrules the enabling by kind
    // above.
    if (Line() != QStringLiteral("LOJA DE ROUPA"))
        for (TControl* c : std::initializer_list<TControl*>{lblTamanho, edtTamanho, lblCor, edtCor})
            c->SetEnabled(false);
}

// An apartment's name has a fixed width; any other stretches to the first field at its right.
void TCadProdutosBasicoF::LayoutNameWidth(bool apartment)
{
    if (apartment) {
        edtNome->SetWidth(kApartmentNameWidth);
        return;
    }
    // The nearest visible field to the right sets the limit, less a gap of 6. With the unit at 430
    // the width is 424 - 10 = 414. When the unit is hidden and the quantity per unit at 742 is the
    // nearest, it is 736 - 10 = 726. This has to run after the visibility has been settled.
    int right = kNameRight;
    for (TControl* c : std::initializer_list<TControl*>{cbUnidade, edtRamal, cbTamanhoCacamba, edtApto, edtQtUndEstoque,
                                                        edtQtUndFiscal, edtQtUnd})
        if (c->Visible()) right = std::min(right, c->Left() - 6);
    edtNome->SetWidth(right - nameLeft_);
}

// ---- Save, cancel and delete ---------------------------------------------------------------

// Cost, markup and price kept consistent while the row is inserted or edited.
void TCadProdutosBasicoF::PricingExit(PricingField left)
{
    if (!Editing()) return;
    // The typed text is pushed into its field first, because the exit event can come before the
    // control has done so and the calculation reads the fields.
    if (auto* e = dynamic_cast<TDBEdit*>(left == PricingField::Cost    ? edtCusto
                                         : left == PricingField::Price ? edtVenda
                                                                       : edtLucro))
        e->UpdateRecord();
    if (dadosF) dadosF->KeepEnterKey = false;
    auto f = [this](const char* name) { return tbProdutos->FieldByName(QString::fromLatin1(name)); };
    // Here the price is the result and the markup stays as typed: cost 80 with 25 percent gives
    // 100. The other two exits keep the price and recompute the markup, so the two directions do
    // not chase each other.
    if (left == PricingField::Markup) {
        f("VL_VENDA")
            ->SetAsFloat(R::PriceFromMarkup(f("CUSTO")->AsFloat(), f("PC_LUCRO")->AsFloat(), f("VL_VENDA")->AsFloat()));
        return;
    }
    if (left == PricingField::Cost) {
        // A wholesale price without a quantity gets a quantity of 1, so it has a threshold from
        // which it counts.
        if (f("PROD_VLVENDA_ATACADO")->AsFloat() > 0 && f("PROD_QT_ATACADO")->AsFloat() == 0)
            f("PROD_QT_ATACADO")->SetAsFloat(1);
        if (f("CUSTO")->IsNull()) f("CUSTO")->SetAsFloat(0);
    }
    // Only the price exit replaces a negative result by 0. With cost 100 and price 80, leaving the
    // price stores 0, while leaving the cost stores -20.
    f("PC_LUCRO")
        ->SetAsFloat(R::MarkupFromPrice(f("CUSTO")->AsFloat(), f("VL_VENDA")->AsFloat(), left == PricingField::Price));
}

// Validates, posts, refreshes the scale files and then asks how to go on. The key and the derived
// fields are not set here but in tbProdutosBeforePost, which the post triggers.
void TCadProdutosBasicoF::btnSalvarClick(TObject*)
{
    if (!Editing()) return;
    // The field being left runs its exit checks first.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) btnSalvar->SetFocus();
    // Asked a second time because the exit checks just run may have cancelled the row or jumped to
    // another product.
    if (!Editing()) return;
    // Covers the case where the focus did not move: text still held by these edits is written to
    // the fields before they are validated.
    for (TControl* c : std::initializer_list<TControl*>{edtNome, edtBarras, edtCodigo, edtVenda, edtCusto, edtQtde})
        if (auto* e = dynamic_cast<TDBEdit*>(c)) e->UpdateRecord();
    const QString kind = Kind();
    if (principalF) principalF->ChosenIsForOwnUse = kind == QStringLiteral("MATERIAL PARA USO E CONSUMO");
    if (kind.trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor informar o tipo de mercadoria!"), mtInformation, {mbOK});
        rgTipoItem->SetFocus();
        return;
    }
    TField* name = tbProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"));
    // Trimmed in the row itself, so a name of blanks is refused below and outer blanks are not
    // stored.
    name->SetAsString(name->AsString().trimmed());
    if (name->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("Favor informar o nome do produto!"), mtInformation, {mbOK});
        edtNome->SetFocus();
        return;
    }
    // A price of 0 is accepted; the comparison refuses values below it.
    if (tbProdutos->FieldByName(QStringLiteral("VL_VENDA"))->AsCurrency() < rtl::Currency()) {
        MessageDlg(QStringLiteral("O preço de venda não pode ser negativo!"), mtInformation, {mbOK});
        edtVenda->SetFocus();
        return;
    }
    tbProdutos->Post();
    // Set after the post, so a save that fails does not change the kind suggested for the next
    // product.
    LastItemKind = kind;
    // Weighed items: the scales' files are written again, MGV first, then Filizola.
    const QString scaleFolder = db_->QueryValue(QStringLiteral("select caminhotoledo from empresa where cod_empresa=?"),
                                                {settings_.CompanyCode})
                                    .toString();
    if (R::WritesScaleFiles(tbProdutos->FieldByName(QStringLiteral("UNIDADE"))->AsString(), scaleFolder)) {
        QStringList leftOut;
        for (const bool filizola : {false, true})
            for (const QString& leftName :
                 FuncoesU::ExportScaleFiles(*db_, filizola, settings_.CompanyCode, settings_.DepartmentCode).LeftOut)
                if (!leftOut.contains(leftName)) leftOut << leftName;
        if (!leftOut.isEmpty()) {
            FuncoesU::TScaleExport shown;
            shown.LeftOut = leftOut;
            MessageDlg(shown.Message(), mtWarning, {mbOK});
        }
    }
    UpdateButtons();
    DesabilitaTodos();
    // Read after the post: for a new product the key drawn at the save has replaced the previewed
    // one by then.
    const int saved = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    if (BarcodeRegistered && NewProductSaved) NewProductSaved();
    BarcodeRegistered = false;
    // Opened on behalf of another screen: the key is handed back through principalF and the form
    // closes without asking what to do next.
    if (CallerMode()) {
        if (principalF) principalF->ChosenProductCode = saved;
        Close();
        return;
    }
    // The label prints the product as it was saved; the question comes back after it.
    const QString savedName = tbProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
    // Name, price and barcode are copied once, before the loop, so each label printed shows the
    // same saved values.
    const rtl::Currency savedPrice(tbProdutos->FieldByName(QStringLiteral("VL_VENDA"))->AsFloat());
    const QString savedBarcode = tbProdutos->FieldByName(QStringLiteral("COD_BARRAS"))->AsString();
    TModalResult answer = mrNone;
    for (;;) {
        answer = MessageDlg(QStringLiteral("Salvo com sucesso. O que deseja fazer agora?"), mtConfirmation,
                            {mbYes, mbNo, mbIgnore}, QString(),
                            {{mbYes, QStringLiteral("&Novo")},
                             {mbNo, QStringLiteral("&Reaprov.")},
                             {mbIgnore, QStringLiteral("&Etiqueta")}});
        // Asking for a label keeps the loop going, so several can be printed. Yes and No leave it,
        // and an answer other than No leads to a blank new product below.
        if (answer != mrIgnore) break;
        PrintSavedProductLabel(savedName, savedPrice, savedBarcode);
    }
    if (answer == mrNo) {
        // Filled by tbProdutosBeforePost during the post above; the copy is taken before the new
        // row begins and applied over its defaults.
        const R::TReuseValues reuse = ReuseValues;
        btnNovoClick(btnNovo);
        R::ApplyReuseValues(*tbProdutos, reuse);
        // Index 6 is COD_VASILHAME. The member has to follow the field, because the next post
        // writes the link from LinkedProductCode and would clear it if this were left at -1.
        LinkedProductCode = reuse.Values[6].isNull() || !reuse.Values[6].isValid() ? -1 : reuse.Values[6].toInt();
        ShowLinkedProduct();
        ApplyLinkedLook();
        return;
    }
    ReuseValues = R::TReuseValues();
    btnNovoClick(btnNovo);
}

// Last stop before the row is written, for new and changed products alike. The steps depend on
// each other: remembered values are read before the key and barcode are filled in, the photo
// lookup needs the final key, and the clearing for linked products comes at the end.
void TCadProdutosBasicoF::tbProdutosBeforePost(TDataSet*)
{
    auto field = [this](const char* name) { return tbProdutos->FieldByName(QString::fromLatin1(name)); };
    const bool inserting = tbProdutos->State() == dsInsert;
    for (const char* f : {"CUSTO", "PROD_QT_ATACADO"})
        if (field(f)->IsNull()) field(f)->SetAsFloat(0);
    // Offered as the group of the next new product when no group is marked as the default.
    LastGroupCode = field("CODIGO_GRUPO")->IsNull() ? 0 : field("CODIGO_GRUPO")->AsInteger();
    // LinkedProductCode decides, not the field: an invalidated choice of -1 removes the link even
    // if the exit handler of the edit did not run.
    if (LinkedProductCode >= 1) field("COD_VASILHAME")->SetAsInteger(LinkedProductCode);
    else field("COD_VASILHAME")->Clear();
    bool anp = false;
    const int anpCode = edtAnpCodigo->Text().trimmed().toInt(&anp);
    // The code is stored only if the text is a whole number; an empty or other text clears the
    // field.
    if (anp) field("ANP_CODIGO")->SetAsInteger(anpCode);
    else field("ANP_CODIGO")->Clear();
    // Must be read before AssignKeyAtSave and the line further down put the short code into an
    // empty barcode. An empty value here means the user entered none, and btnNovoClick then starts
    // the next product in the name.
    LastBarcode = field("COD_BARRAS")->AsString();
    // Taken after COD_VASILHAME has been settled, so the link is handed on in its final form.
    ReuseValues = R::ReadReuseValues(*tbProdutos);
    const QString unit = field("UNIDADE")->AsString();
    if (unit == QLatin1String("L") || unit == QLatin1String("KG")) field("UNIDADE_COMPRA")->SetAsString(QString());
    if (inserting) R::AssignKeyAtSave(*db_, *tbProdutos, PreviewedKey);
    if (field("QT_UND")->IsNull()) field("QT_UND")->SetAsFloat(1);
    // AssignKeyAtSave has done this for a new product; here it also covers a changed product whose
    // barcode was emptied.
    if (field("COD_BARRAS")->AsString().isEmpty()) field("COD_BARRAS")->SetAsString(field("CODIGO")->AsString());
    const bool photo = db_->QueryValue(QStringLiteral("select first 1 1 from fotosproduto where cod_produto=?"),
                                       {field("COD_PRODUTO")->Value()})
                           .isValid();
    field("TEM_FOTO")->SetAsString(photo ? QStringLiteral("SIM") : QStringLiteral("NÃO"));
    // Catches 0 and negative quantities, after the earlier line has replaced a null one.
    if (!(field("QT_UND")->AsFloat() > 0)) field("QT_UND")->SetAsFloat(1);
    if (inserting) {
        // A new product's correction fields start from its opening stock, fiscal stock and cost.
        // The times are asked from the database server, not from this station's clock.
        field("CORRECAO_ESTOQUE_FISCAL")->SetValue(field("QT_ESTOQUE_FISCAL")->Value());
        field("CORRECAO_ESTOQUE")->SetValue(field("QT_ESTOQUE")->Value());
        const QVariant now = db_->QueryValue(QStringLiteral("select current_timestamp from rdb$database"));
        field("DT_ULTIMAQTDE_FISCAL")->SetValue(now);
        field("DT_ULTIMAQTDE")->SetValue(now);
        const bool cost = field("CUSTO")->AsFloat() > 0;
        field("CORRECAO_CUSTO")->SetAsFloat(cost ? field("CUSTO")->AsFloat() : 0);
        // Without a cost above 0 the quantity behind it is stored as 0 too, so both start together
        // or not at all.
        field("CORRECAO_QTCUSTO")->SetAsFloat(cost ? field("QT_ESTOQUE")->AsFloat() : 0);
        field("DT_ULTIMOCUSTO")->SetValue(db_->QueryValue(QStringLiteral("select current_date from rdb$database")));
    }
    // Compared at four decimals so that floating-point noise is no price change: 10.00001 and 10
    // both round to 10.0000, while 10.01 sets today's date.
    if (rtl::RoundDecimals(field("VL_VENDA")->AsFloat(), 4) != rtl::RoundDecimals(PriceAtEdit, 4))
        field("DT_ALTERACAOPRECO")->SetAsDateTime(rtl::Date());
    // Recorded now because the table is back in browsing when AfterPostOrCancel needs to tell an
    // insert from a change.
    SaveKind = inserting ? QStringLiteral("INCLUINDO") : QStringLiteral("EDITANDO");
    field("PROD_TIPOLOG")->SetAsString(inserting ? QStringLiteral("NOVO PRODUTO") : QStringLiteral("ALTERAÇÃO MANUAL"));
    field("USUARIO_LOG")->SetAsInteger(settings_.UserCode);
    field("PROD_MOTIVOCANC")->Clear();
    // A linked product keeps no stock or cost of its own; they are derived from its base when
    // shown. Placed last, it also overrides the 0 given to a null cost at the top, and the
    // correction fields have already been copied.
    if (!field("COD_VASILHAME")->IsNull()) {
        field("QT_ESTOQUE")->Clear();
        field("QT_ESTOQUE_FISCAL")->Clear();
        field("CUSTO")->SetAsFloat(0);
    }
}

void TCadProdutosBasicoF::tbProdutosAfterPost(TDataSet*) { AfterPostOrCancel(true); }

void TCadProdutosBasicoF::tbProdutosAfterCancel(TDataSet*) { AfterPostOrCancel(false); }

void TCadProdutosBasicoF::AfterPostOrCancel(bool posted)
{
    const bool row = tbProdutos->Active() && !tbProdutos->IsEmpty();
    // The composition rows go for kinds that have none, which cleans up after a kit is changed
    // into another kind. The check runs after a cancel as well, for the row the table then stands
    // on.
    if (row && !R::KeepsComposition(Kind()))
        db_->ExecSQL(QStringLiteral("DELETE FROM KIT WHERE KIT.COD_PRODUTO_KIT=?"),
                     {tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->Value()});
    // Closed and opened again so the lookup of linked products includes the new or renamed
    // product.
    qryVinculados->Close();
    qryVinculados->Open();
    const bool seesCost = settings_.CostRight == QLatin1String("S");
    ShowField(edtCusto, seesCost);
    ShowField(edtLucro, seesCost);
    lblCusto->SetEnabled(seesCost);
    lblLucro->SetEnabled(seesCost);
    // Runs after the query above has been reopened, because ShowLinkedProduct searches it for the
    // name.
    AfterMove();
    // A cancel changed nothing that a replica must fetch.
    if (posted && row && dadosF)
        DadosReplica::GravaReplica(*dadosF, QStringLiteral("PRODUTOS"),
                                   SaveKind == QLatin1String("INCLUINDO") ? QStringLiteral("I") : QStringLiteral("U"),
                                   tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(),
                                   QStringLiteral("COD_PRODUTO"));
}

void TCadProdutosBasicoF::btnCancelarClick(TObject*)
{
    if (!Editing()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Cancelar?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // The branch is chosen before cancelling, since the state that tells a new row from a changed
    // one is lost afterwards.
    if (Inserting()) {
        db_->ExecSQL(QStringLiteral("delete from cad_preco where cod_produto=?"), {PreviewedKey});
        tbProdutos->Cancel();
    } else {
        tbProdutos->Cancel();
    }
    // First the fields and navigation get the browsing look, then UpdateButtons sets save, cancel,
    // change and delete by the state now reached.
    DesabilitaTodos();
    UpdateButtons();
    btnAlterar->SetEnabled(!tbProdutos->IsEmpty());
    UpdateNcmState();
}

void TCadProdutosBasicoF::btnExcluirClick(TObject*)
{
    // A pending row has to be saved or cancelled first; deleting works on a stored product.
    if (!tbProdutos->Active() || tbProdutos->IsEmpty() || Editing()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    const int key = tbProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    // Asked after the confirmation and before the first delete, so a product used in a sale or
    // purchase is left whole and the user reads the reason.
    const QString refusal = R::DeleteRefusal(*db_, key);
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtInformation, {mbOK});
        return;
    }
    DeletedProductCode = key;
    R::DeleteProduct(*db_, key);
    // The row was removed by SQL statements, not through this table, so the table has to read its
    // rows again before the screen uses its position.
    tbProdutos->Refresh();
    if (dadosF)
        DadosReplica::GravaReplica(*dadosF, QStringLiteral("PRODUTOS"), QStringLiteral("D"), key,
                                   QStringLiteral("COD_PRODUTO"));
    // Takes the deleted product out of the list of products that can be linked; AfterMove then
    // shows the row the table has moved to.
    qryVinculados->Close();
    qryVinculados->Open();
    AfterMove();
    UpdateButtons();
    MessageDlg(QStringLiteral("Removido com Sucesso!"), mtInformation, {mbOK});
}
