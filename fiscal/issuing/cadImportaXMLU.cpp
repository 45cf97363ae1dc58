// "Importar XML": the folder and its file list, the load of one supplier NF-e into pre-entry rows
// through the import rules, the grid of those rows with the purchase's totals, the DANFE of a
// listed file and the hand-offs to the purchase screen and the customer register.

#include "fiscal/issuing/cadImportaXMLU.h"

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/DadosReplica.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/principalU.h"
#include "fiscal/core/report/RvdDFeReport.h"
#include "fiscal/issuing/cadImportaNFERules.h"
#include "fiscal/issuing/cadImportaXMLCadastro.h"
#include "fiscal/issuing/cadImportaXMLGrade.h"
#include "fiscal/issuing/cadNFeRules.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "sales/ImportaItensU.h"
#include "sales/SaleDocumentTotalsEdits.h"
#include "sales/SaleScreen.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QStyledItemDelegate>

#include <cmath>

namespace IX = ImportaXMLRules;
namespace IG = ImportaXMLGrade;

namespace {

// Ordering by PRECOMPRA_CODIGO gives the rows a fixed order, so a reload of the same document
// lists them alike and the walk in CadastrarTodos goes from the lowest code to the highest.
const QString kListaSql =
    QStringLiteral("SELECT * FROM CAD_PRECOMPRA WHERE PRECOMPRA_CHAVE = :pChave ORDER BY PRECOMPRA_CODIGO");
// The products of the document's rows and the current row's, with the last purchase cost when
// asked (the unit price of the latest entry line, else the product's cost).
const QString kProdutosSql = QStringLiteral(
    "SELECT P.COD_PRODUTO, P.NOME_PRODUTO, P.CODIGO, P.COD_BARRAS, P.UNIDADE, P.NCM, P.GERA_LMC, P.PROD_QT_ATACADO, "
    "P.FATOR_CONVERSAO, P.QT_UND, P.PROD_VLVENDA_ATACADO, "
    "CASE WHEN P.VALOR_FIXO = 'S' THEN P.VL_VENDA ELSE COALESCE(P.CUSTO, 0) + COALESCE(P.CUSTO, 0) * "
    "COALESCE(P.PC_LUCRO, 0) / 100 END "
    "AS VL_VENDA, "
    "CASE WHEN :pUltimo = 1 THEN COALESCE(NULLIF((SELECT FIRST 1 VI.VL_VENDIDO / NULLIF(VI.QTDE, 0) FROM VENDAITEM VI "
    "JOIN VENDA V "
    "ON (V.NOTA_FISCAL = VI.NOTA_FISCAL) WHERE VI.COD_PRODUTO = P.COD_PRODUTO AND V.ENTRADA_SAIDA = 'ENTRADA' AND "
    "(V.EXCLUIDO IS NULL OR V.EXCLUIDO = '') AND VI.QTDECANCELADA IS NULL ORDER BY V.DT_VENDA DESC), 0), P.CUSTO, 0) "
    "ELSE 0 END "
    "AS CUSTO_ANTERIOR FROM PRODUTOS P WHERE P.COD_PRODUTO IN (SELECT C.COD_PRODUTO FROM CAD_PRECOMPRA C WHERE "
    "C.PRECOMPRA_CHAVE = :pChave) OR P.COD_PRODUTO = :pProduto");
// The stored columns declared on qryLista, apart from the four lookup fields the constructor adds
// after them. LeLinha, GravaLinha and LinhaProduto use the answer of FieldByName without a null
// check, so a name they read has to stay in this list.
const char* const kColunasTabela[] = {"PRECOMPRA_CODIGO",
                                      "PRECOMPRA_CHAVE",
                                      "COD_CLIENTE",
                                      "COD_PRODUTO",
                                      "PRECOMPRA_PRODUTO",
                                      "PRECOMPRA_NCM",
                                      "PRECOMPRA_CFOP",
                                      "PRECOMPRA_CST",
                                      "PRECOMPRA_UNIDADE_COMPRA",
                                      "PRECOMPRA_UNIDADE_VENDA",
                                      "PRECOMPRA_QTDECOMPRADA",
                                      "PRECOMPRA_QTDEVENDA",
                                      "PRECOMPRA_UNITARIOCOMPRA_BRUTO",
                                      "PRECOMPRA_TOTALCOMPRA",
                                      "PRECOMPRA_DESCONTO",
                                      "PRECOMPRA_FRETE",
                                      "PRECOMPRA_SEGURO",
                                      "PRECOMPRA_OUTROS",
                                      "PRECOMPRA_BCICMS",
                                      "PRECOMPRA_VLICMS",
                                      "PRECOMPRA_PCICMS",
                                      "PRECOMPRA_BCICMS_ST",
                                      "PRECOMPRA_VLICMS_ST",
                                      "PRECOMPRA_PCICMS_ST",
                                      "PRECOMPRA_VLIPI",
                                      "TANQUES_CODIGO",
                                      "PRECOMPRA_NITEM",
                                      "PRODFOR_IDENTIFICACAO",
                                      "COD_BARRAS",
                                      "COD_BARRAS_CAIXA",
                                      "PRECOMPRA_PRODUTOSISTEMA",
                                      "PRECOMPRA_EXTIPI",
                                      "PRECOMPRA_FATORCONVERSAO",
                                      "PRECOMPRA_UNITARIOCOMPRA",
                                      "PRECOMPRA_VALORCUSTOCONJUNTO",
                                      "PRECOMPRA_VALORVENDA",
                                      "PRECOMPRA_VALORVENDACONJUNTO",
                                      "PRECOMPRA_MARGEMLUCRO",
                                      "PRECOMPRA_VALORSUGERIDO",
                                      "PRECOMPRA_PCIPI",
                                      "PRECOMPRA_CSTPIS",
                                      "PRECOMPRA_CSTCOFINS",
                                      "PRECOMPRA_ALIQUOTAPIS",
                                      "PRECOMPRA_ALIQUOTACOFINS",
                                      "PRECOMPRA_VALIDADE"};
// The name under which the key screen is looked up in PrincipalScreens. FormShow uses it to decide
// whether btnChave is enabled and ImportarChave to open the screen, so it has to equal the name
// that screen is registered with.
const QString kChaveScreen = QStringLiteral("TcadImportaNFEF");
// The import screen that has opened the key screen, set just while ImportarChave runs and null
// otherwise. It is one pointer for the whole program, so it can name one caller at a time.
TcadImportaXMLF* keyImportCaller = nullptr;
// Two fixed decimals with grouped thousands: 0 shows as zero with two decimals, not as a blank
// cell, and 1234.5 gets its second decimal and a thousands separator.
const QString kMascara = QStringLiteral("###,###,##0.00");

// The grid's columns: field, caption, read-only, shown.
struct TColuna {
    // A field name of qryLista, either a stored column or one of the lookup fields. The pointers
    // refer to string literals, so they need no owner.
    const char* field;
    // UTF-8 text with accents, which is why BuildPages converts it with fromUtf8 while the plain
    // ASCII field name goes through QLatin1String.
    const char* caption;
    bool readOnly, visible;
};
// The order here is the order on the grid, and two positions matter to other code: ResizeColumns
// widens columns 3 and 4, counted from 0, which are PRECOMPRA_PRODUTO and PRODUTO_SISTEMA. A
// column inserted before them means changing those indexes as well.
const TColuna kColunas[] = {
    {"COD_BARRAS", "Cód.Barras Nota", true, true},
    {"COD_BARRAS_INTERNO", "C.Barras Interno", false, true},
    {"CODIGOINTERNO", "Cd.Interno", false, true},
    {"PRECOMPRA_PRODUTO", "Produto Compra", true, true},
    {"PRODUTO_SISTEMA", "Produto Sistema", true, true},
    {"PRECOMPRA_QTDECOMPRADA", "Qtde.Compra", true, true},
    {"PRECOMPRA_UNIDADE_COMPRA", "U.Comp.", true, true},
    {"PRECOMPRA_FATORCONVERSAO", "Fracionar", false, true},
    {"TANQUES_CODIGO", "Tanque", false, false},
    {"PRECOMPRA_QTDEVENDA", "Qtde.Venda", false, true},
    {"PRECOMPRA_UNIDADE_VENDA", "U.Venda", false, true},
    {"CUSTO_ANTERIOR", "Últ.Custo", false, true},
    {"PRECOMPRA_UNITARIOCOMPRA", "Custo Unit.", true, true},
    {"PRECOMPRA_DESCONTO", "Desc.", false, true},
    {"PRECOMPRA_MARGEMLUCRO", "% Lucro", false, true},
    {"PRECOMPRA_VALORVENDA", "Vlr.Venda", false, true},
    {"PRECOMPRA_VALIDADE", "Validade", false, true},
    {"PRECOMPRA_CFOP", "CFOP", false, true},
    {"PRECOMPRA_CST", "CST", false, true},
    {"PRECOMPRA_NCM", "NCM", true, true},
    {"PRECOMPRA_CSTPIS", "PIS", true, true},
    {"PRECOMPRA_ALIQUOTAPIS", "Aliq.PIS", true, true},
    {"PRECOMPRA_CSTCOFINS", "COFINS", true, true},
    {"PRECOMPRA_ALIQUOTACOFINS", "Aliq.COFINS", true, true},
    {"PRECOMPRA_VALORCUSTOCONJUNTO", "Custo Conj.", false, true},
    {"PRECOMPRA_VALORVENDACONJUNTO", "Vlr.Conjunto", false, true},
    {"PRECOMPRA_TOTALCOMPRA", "Custo Total", true, true},
    {"PRECOMPRA_SEGURO", "Seguro", false, true},
    {"PRECOMPRA_OUTROS", "Outras Desp.", false, true},
    {"PRECOMPRA_FRETE", "Frete", false, true},
    {"PRECOMPRA_BCICMS", "BC.ICMS", false, false},
    {"PRECOMPRA_VLICMS", "Vlr.ICMS", false, false},
    {"PRECOMPRA_PCICMS", "% ICMS", false, false},
    {"PRECOMPRA_VLIPI", "Vlr.IPI", false, false},
    {"PRECOMPRA_PCIPI", "% IPI", false, false},
};

// Every character typed into the editor is upper-cased as it is typed.
void Maiusculas(QWidget* editor)
{
    // The editor may be the line edit itself or a widget that contains one, such as the editable
    // combo of the sale unit, so the child is searched when the cast fails. A null editor or one
    // without a line edit is left as it is.
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line && editor) line = editor->findChild<QLineEdit*>();
    if (!line) return;
    // textEdited reports what the user types and is not emitted by setText, so the rewrite inside
    // the handler does not call the handler again.
    QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
        const QString upper = text.toUpper();
        if (upper == text) return;
        // setText moves the cursor to the end of the text. Without the saved position, a letter
        // typed in the middle of a word would throw the cursor to the end after the first
        // lower-case character.
        const int at = line->cursorPosition();
        line->setText(upper);
        line->setCursorPosition(at);
    });
}

// The grid's cell editors: "U.Venda" picks from the sale units (other text may be typed), and
// every editor upper-cases what is typed. Painting stays with the grid's own delegate.
class TEdicaoGrade : public QStyledItemDelegate {
public:
    // The grid's current delegate is read here, so the object has to be built before it is
    // installed with setItemDelegate; afterwards itemDelegate() would return this object and the
    // forwarding would loop. A Qt view does not delete the delegate it replaces, so the pointer
    // stays usable.
    explicit TEdicaoGrade(TDBGrid* grid) : QStyledItemDelegate(grid), grid_(grid), pintura_(grid->itemDelegate()) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        pintura_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return pintura_->sizeHint(option, index);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Columns other than the sale unit get the editor the grid's own delegate would make, with
        // upper-casing added. The unit column gets the combo instead.
        if (!Unidade(index)) {
            QWidget* editor = pintura_->createEditor(parent, option, index);
            Maiusculas(editor);
            return editor;
        }
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // A unit typed by hand goes to the cell but is not added to the combo's list. With the
        // default policy, Enter would append the typed text as a new entry.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(TcadImportaXMLF::UnidadesVenda());
        Maiusculas(combo);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Both tests are needed: the cast proves that the editor is a combo and Unidade that it
        // belongs to the unit column. A unit outside the list still shows, because the text is set
        // on an editable combo instead of an index being chosen.
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && Unidade(index))
            combo->setCurrentText(index.data(Qt::EditRole).toString());
        else pintura_->setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The text is stored, not the list index, so a unit the user typed reaches the row in the
        // same way as one picked from the list.
        if (auto* combo = qobject_cast<QComboBox*>(editor); combo && Unidade(index))
            model->setData(index, combo->currentText(), Qt::EditRole);
        else pintura_->setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override
    {
        pintura_->updateEditorGeometry(editor, option, index);
    }

private:
    bool Unidade(const QModelIndex& index) const
    {
        // The column is recognised by its field name, so moving "U.Venda" within kColunas does not
        // affect the combo. The bound check comes first because Columns() must not be asked for an
        // index the grid does not have; such an index counts as not being the unit.
        return index.column() < grid_->ColumnCount() &&
               grid_->Columns(index.column())->FieldName() == QLatin1String("PRECOMPRA_UNIDADE_VENDA");
    }
    // Neither pointer is owned. The delegate is a child of the grid and goes away with it.
    TDBGrid* grid_;
    QAbstractItemDelegate* pintura_;
};

} // namespace

// Built once on the first call and returned by reference, so callers may keep the reference. The
// entries are suggestions for the combo and not a check: the cell accepts other text.
const QStringList& TcadImportaXMLF::UnidadesVenda()
{
    static const QStringList unidades = {"CA", "CAR", "CX",  "DZ", "FD", "FR", "GR", "JG",  "KG", "KI", "KW", "L", "M",
                                         "M2", "M3",  "MIL", "ML", "MR", "NV", "PC", "PCT", "RL", "TN", "TS", "UN"};
    return unidades;
}

// The order of the steps matters: the queries and dsLista come before BuildPages, which binds the
// grid to them, and Wire comes after the three Build methods because it hangs handlers on their
// controls. With a null db the connection is taken from dadosF, which then has to exist. A null
// sale is accepted; the header methods and ImportarNFe test sale_ before using it.
TcadImportaXMLF::TcadImportaXMLF(QWidget* owner, TDatabase* db, TcadVendaF* sale)
    : TForm(owner), db_(db ? db : dadosF->Dados), sale_(SaleScreen::Of(sale)), nfe_(std::make_unique<nfe::TNFe>())
{
    SetName(QStringLiteral("cadImportaXMLF"));
    SetCaption(QStringLiteral("Importar XML"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    qryProdutos = new TQuery(db_);
    qryProdutos->SQL.SetText(kProdutosSql);
    qryLista = new TQuery(db_);
    // Makes the result editable, so what the grid and the methods below post goes back to
    // CAD_PRECOMPRA.
    qryLista->RequestLive = true;
    qryLista->SQL.SetText(kListaSql);
    // The stored columns are declared by hand because lookup fields are added next. In the VCL
    // model, a dataset with declared fields exposes those and no longer builds the rest from the
    // result.
    for (const char* c : kColunasTabela) qryLista->AddField(QLatin1String(c));
    // Fields that are not in CAD_PRECOMPRA and are found in qryProdutos through COD_PRODUTO. A row
    // with product 12 shows that product's NOME_PRODUTO as PRODUTO_SISTEMA; without a product the
    // name is empty, which ReferenciarProduto and CadastrarTodos use as their test for a row still
    // to be matched.
    const struct {
        const char *name, *result;
        TFieldType type;
    } lookups[] = {{"COD_BARRAS_INTERNO", "COD_BARRAS", ftString},
                   {"CODIGOINTERNO", "CODIGO", ftInteger},
                   {"PRODUTO_SISTEMA", "NOME_PRODUTO", ftString},
                   {"CUSTO_ANTERIOR", "CUSTO_ANTERIOR", ftFloat}};
    for (const auto& k : lookups)
        qryLista->AddLookupField(QLatin1String(k.name), qryProdutos, QStringLiteral("COD_PRODUTO"),
                                 QStringLiteral("COD_PRODUTO"), QLatin1String(k.result), k.type, 150);
    dsLista = new TDataSource(qryLista);
    // Rows come only from the load.
    qryLista->BeforeInsert = [](TDataSet*) { rtl::Abort(); };
    BuildTop();
    BuildPages();
    BuildButtons();
    // Closes the screen shortly after FormShow has ended, for when the import has already finished
    // while the form was still being shown. It stays off until FormShow finds CloseRequested.
    tmrFechar = new TTimer(this);
    tmrFechar->SetName(QStringLiteral("tmrFechar"));
    tmrFechar->SetInterval(100);
    tmrFechar->SetEnabled(false);
    // The folder choice, the supplier registration and the opening of the PDF are function
    // members, so a caller can replace the dialogs. The methods that use them test for an empty
    // function first.
    EscolherPasta = [this]() {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione um diretório."));
    };
    // Opens the customer register in supplier mode, filled from the document's emitter, and
    // answers true when a record was saved. ImportarFornecedor does not look at the answer, since
    // the reload finds out for itself.
    CadastrarFornecedor = [](const nfe::TNFe& n) {
        TCadClientesF form(nullptr);
        form.SupplierMode = true;
        form.XmlSupplierMode = true;
        const IX::TFornecedorNovo f = IX::FornecedorDoEmitente(n);
        form.PrefillFantasia = f.Fantasia;
        // The values are matched by position, so the two empty strings hold places that the
        // document does not fill. Removing one would shift what follows into the wrong boxes.
        form.PrefillData = {f.Nome, f.CpfCnpj,  QString(), f.Telefone, f.Ie,          f.Uf,     f.Municipio,
                            f.Cep,  f.Endereco, f.Numero,  f.Bairro,   f.Complemento, QString()};
        form.ShowModal();
        return form.SavedCode > 0;
    };
    AbrirPdf = [](const QString& pdf) {
        win::ShellExecute(QStringLiteral("open"), pdf, QString(), QString(), win::SW_SHOWMAXIMIZED);
    };
    Wire();
    SetClientSize(1180, 680);
    DoCreate();
}

TcadImportaXMLF::~TcadImportaXMLF()
{
    // KeepEnterKey belongs to the shared dadosF and outlives this form, so it is lowered here too,
    // in case the form goes away without the list's exit handler having run.
    if (dadosF) dadosF->KeepEnterKey = false;
    // Deleted from the dependent to what it depends on: the data source refers to qryLista, and
    // the lookup fields of qryLista refer to qryProdutos.
    delete dsLista;
    delete qryLista;
    delete qryProdutos;
}

// Builds the two panels that share the same strip at the top, one for the folder and one for the
// supplier. PageChanged shows one of them at a time, according to the active page.
void TcadImportaXMLF::BuildTop()
{
    pnlPasta = new TPanel(this);
    pnlPasta->SetName(QStringLiteral("pnlPasta"));
    pnlPasta->SetBounds(0, 0, 1180, 64);
    auto* l = new TLabel(pnlPasta);
    l->SetCaption(QStringLiteral("Pasta (diretório) dos arquivos XML"));
    l->SetBounds(12, 6, 300, 18);
    edtPasta = new TEdit(pnlPasta);
    edtPasta->SetName(QStringLiteral("edtPasta"));
    edtPasta->SetBounds(12, 26, 520, 24);
    btnPasta = new TButton(pnlPasta);
    btnPasta->SetName(QStringLiteral("btnPasta"));
    btnPasta->SetCaption(QStringLiteral("..."));
    btnPasta->SetBounds(538, 26, 32, 24);
    chkOcultar = new TCheckBox(pnlPasta);
    chkOcultar->SetName(QStringLiteral("chkOcultar"));
    chkOcultar->SetCaption(QStringLiteral("Não listar XMLs importados"));
    // Checked before Wire attaches the click handler, so setting the start value does not list a
    // folder that has not been read yet.
    chkOcultar->SetChecked(true);
    chkOcultar->SetBounds(584, 28, 220, 20);
    btnChave = new TButton(pnlPasta);
    btnChave->SetName(QStringLiteral("btnChave"));
    btnChave->SetCaption(QStringLiteral("Importar pela CHAVE NFE"));
    btnChave->SetBounds(820, 22, 220, 30);

    pnlFornecedor = new TPanel(this);
    pnlFornecedor->SetName(QStringLiteral("pnlFornecedor"));
    pnlFornecedor->SetBounds(0, 0, 1180, 64);
    pnlFornecedor->SetVisible(false);
    auto caption = [this](const QString& text, int top) { vcl::MakeLabel(pnlFornecedor, text, {12, top, 140, 18}); };
    caption(QStringLiteral("Fornecedor XML:"), 8);
    caption(QStringLiteral("Fornecedor Sistema:"), 34);
    lblFornecedorXml = new TLabel(pnlFornecedor);
    lblFornecedorXml->SetName(QStringLiteral("lblFornecedorXml"));
    lblFornecedorXml->SetBounds(156, 8, 600, 18);
    lblFornecedorSistema = new TLabel(pnlFornecedor);
    lblFornecedorSistema->SetName(QStringLiteral("lblFornecedorSistema"));
    lblFornecedorSistema->SetBounds(156, 34, 600, 18);
    btnImportarFornecedor = new TButton(pnlFornecedor);
    btnImportarFornecedor->SetName(QStringLiteral("btnImportarFornecedor"));
    btnImportarFornecedor->SetCaption(QStringLiteral("F12 - Importar Fornecedor"));
    btnImportarFornecedor->SetBounds(770, 16, 200, 30);
    // Enabled when a load answers SemFornecedor and disabled again once a supplier is found. F12
    // respects the same state, because FormKeyDown skips a disabled button.
    btnImportarFornecedor->SetEnabled(false);
    ProgressBar1 = new TProgressBar(pnlFornecedor);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetBounds(980, 22, 190, 18);
    ProgressBar1->SetVisible(false);
}

void TcadImportaXMLF::BuildPages()
{
    PageControl1 = new TPageControl(this);
    PageControl1->SetName(QStringLiteral("PageControl1"));
    PageControl1->SetBounds(0, 66, 1180, 540);
    tabXml = new TTabSheet(PageControl1);
    tabXml->SetCaption(QStringLiteral("Selecione um XML"));
    tabProdutos = new TTabSheet(PageControl1);
    tabProdutos->SetCaption(QStringLiteral("Produtos"));
    lstArquivos = new TListBox(tabXml);
    lstArquivos->SetName(QStringLiteral("lstArquivos"));
    lstArquivos->SetBounds(4, 4, 1164, 500);

    gridProdutos = new TDBGrid(tabProdutos);
    gridProdutos->SetName(QStringLiteral("gridProdutos"));
    gridProdutos->SetBounds(4, 4, 1164, 380);
    gridProdutos->SetDataSource(dsLista);
    gridProdutos->SetOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                             dgMultiSelect);
    for (const TColuna& c : kColunas) {
        TColumn* col = gridProdutos->AddColumn(QLatin1String(c.field), QString::fromUtf8(c.caption), 90);
        col->SetReadOnly(c.readOnly);
        col->SetVisible(c.visible);
    }
    gridProdutos->setItemDelegate(new TEdicaoGrade(gridProdutos));
    // The formats are set after each opening because AbreLista closes and reopens the query. A
    // field the query does not have is skipped.
    qryLista->AfterOpen = [](TDataSet* ds) {
        for (const char* f : {"PRECOMPRA_QTDECOMPRADA",
                              "PRECOMPRA_FATORCONVERSAO",
                              "PRECOMPRA_QTDEVENDA",
                              "CUSTO_ANTERIOR",
                              "PRECOMPRA_UNITARIOCOMPRA",
                              "PRECOMPRA_DESCONTO",
                              "PRECOMPRA_MARGEMLUCRO",
                              "PRECOMPRA_VALORVENDA",
                              "PRECOMPRA_ALIQUOTAPIS",
                              "PRECOMPRA_ALIQUOTACOFINS",
                              "PRECOMPRA_VALORCUSTOCONJUNTO",
                              "PRECOMPRA_VALORVENDACONJUNTO",
                              "PRECOMPRA_TOTALCOMPRA",
                              "PRECOMPRA_SEGURO",
                              "PRECOMPRA_OUTROS",
                              "PRECOMPRA_FRETE",
                              "PRECOMPRA_BCICMS",
                              "PRECOMPRA_VLICMS",
                              "PRECOMPRA_PCICMS",
                              "PRECOMPRA_VLIPI",
                              "PRECOMPRA_PCIPI"})
            if (TField* fld = ds->FindField(QLatin1String(f))) fld->DisplayFormat = kMascara;
        // Shown with two digits, so a code stored as 1 reads 01, the way these codes are written
        // on the document.
        for (const char* f : {"PRECOMPRA_CSTPIS", "PRECOMPRA_CSTCOFINS"})
            if (TField* fld = ds->FindField(QLatin1String(f))) fld->DisplayFormat = QStringLiteral("00");
        // The expiry date is typed as day, month and two-digit year. In the mask, the 1 keeps the
        // slashes in the text handed to the field and the underscore marks the places still to be
        // typed.
        if (TField* fld = ds->FindField(QStringLiteral("PRECOMPRA_VALIDADE"))) {
            fld->DisplayFormat = QStringLiteral("DD/MM/YY");
            fld->EditMask = QStringLiteral("!99/99/00;1;_");
        }
    };

    auto* totais = new TPanel(tabProdutos);
    totais->SetName(QStringLiteral("pnlTotais"));
    totais->SetBounds(4, 388, 1164, 120);
    // Makes a caption with a read-only box below it. The boxes are no input: MostraTotais fills
    // them from the purchase header.
    auto total = [totais](const char* name, const QString& caption, int left) {
        vcl::MakeLabel(totais, caption, {left, 4, 110, 18});
        auto* e = vcl::Make<TEdit>(totais, QLatin1String(name), {left, 22, 110, 24});
        e->SetReadOnly(true);
        return e;
    };
    edtTotalFrete = total("edtTotalFrete", QStringLiteral("Total Frete"), 8);
    edtTotalSeguro = total("edtTotalSeguro", QStringLiteral("Total Seguro"), 124);
    edtOutrasDesp = total("edtOutrasDesp", QStringLiteral("Outras Desp."), 240);
    edtTotalIpi = total("edtTotalIpi", QStringLiteral("Total IPI"), 356);
    edtTotalNF = total("edtTotalNF", QStringLiteral("Total NF"), 472);
    // Fills the five boxes just created, so it cannot move above them: MostraTotais writes to each
    // without a null check.
    MostraTotais();
    lblDescricao = new TLabel(totais);
    lblDescricao->SetName(QStringLiteral("lblDescricao"));
    lblDescricao->SetBounds(8, 52, 700, 26);
    lblDescricao->Font().SetBold(true);
    lblDescricao->Font().SetSize(14);
    btnCadastrarTodos = new TButton(totais);
    btnCadastrarTodos->SetName(QStringLiteral("btnCadastrarTodos"));
    btnCadastrarTodos->SetCaption(QStringLiteral("Cadastrar Todos"));
    btnCadastrarTodos->SetBounds(600, 16, 130, 30);
    btnCadastrarTodos->SetEnabled(false);
    btnSomar = new TButton(totais);
    btnSomar->SetName(QStringLiteral("btnSomar"));
    btnSomar->SetCaption(QStringLiteral("Somar"));
    btnSomar->SetBounds(740, 16, 80, 30);
    auto edit = [totais](const char* name, const QString& caption, int left, int top) {
        vcl::MakeLabel(totais, caption, {left, top, 80, 18});
        auto* e = vcl::Make<TEdit>(totais, QLatin1String(name), {left + 82, top, 70, 24});
        e->SetReadOnly(true);
        return e;
    };
    edtCustoTotal = edit("edtCustoTotal", QStringLiteral("Custo Total"), 830, 4);
    edtValorVenda = edit("edtValorVenda", QStringLiteral("Valor Venda"), 830, 32);
    edtPcImposto = edit("edtPcImposto", QStringLiteral("% Imposto"), 830, 60);
    // The helper makes its boxes read-only; this is the one the user may type in. Leaving it runs
    // AplicaImposto while the list is open.
    edtPcImposto->SetReadOnly(false);
    edtVlImposto = edit("edtVlImposto", QString(), 1000, 60);
    edtPcLucro = edit("edtPcLucro", QStringLiteral("% Lucro"), 830, 88);
    edtVlLucro = edit("edtVlLucro", QString(), 1000, 88);
    chkUltimoCusto = new TCheckBox(totais);
    chkUltimoCusto->SetName(QStringLiteral("chkUltimoCusto"));
    chkUltimoCusto->SetCaption(QStringLiteral("Mostrar Último Custo"));
    chkUltimoCusto->SetBounds(8, 88, 200, 20);
    PageControl1->SetActivePage(tabProdutos);
}

// The row buttons start disabled and BotoesDaLinha enables them as rows and products appear.
void TcadImportaXMLF::BuildButtons()
{
    auto button = [this](const char* name, const QString& caption, int left, bool enabled) {
        auto* b = vcl::Make<TButton>(this, QLatin1String(name), caption, {left, 620, 138, 40});
        b->SetEnabled(enabled);
        return b;
    };
    btnSelecionar = button("btnSelecionar", QStringLiteral("F6 - Selecionar XML"), 4, false);
    // The button is not shown, and btnDanfe takes the same place, but it is still in use: Enter
    // and a double click on the file list go through its Click().
    btnSelecionar->SetVisible(false);
    btnDanfe = button("btnDanfe", QStringLiteral("F7 - Imprimir DANFE"), 4, true);
    btnReferenciar = button("btnReferenciar", QStringLiteral("F2 - Referenciar Produto"), 150, false);
    btnCadastrar = button("btnCadastrar", QStringLiteral("F4 - Cadastrar Produto"), 296, false);
    btnRemoverRef = button("btnRemoverRef", QStringLiteral("F3 - Remover referência"), 442, false);
    btnImportar = button("btnImportar", QStringLiteral("F8 - Importar NFE"), 588, false);
    btnAtualizar = button("btnAtualizar", QStringLiteral("F5 - Atualizar Cadastro"), 734, false);
    btnApagar = button("btnApagar", QStringLiteral("F6 - Apagar Produto"), 880, false);
}

void TcadImportaXMLF::Wire()
{
    OnShow = [this](TObject*) { FormShow(); };
    OnKeyDown = [this](TObject*, Word& k, TShiftState sh) { FormKeyDown(k, sh); };
    OnClose = [](TObject*, TCloseAction&) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    OnResize = [this](TObject*) {
        ResizeColumns(widthBefore_ > 0 ? widthBefore_ : width());
        widthBefore_ = width();
    };
    edtPasta->OnChange = [this](TObject*) { PastaChange(); };
    edtPasta->OnExit = [this](TObject*) { PastaExit(); };
    btnPasta->OnClick = [this](TObject*) {
        // An empty answer means that no folder was chosen, and nothing changes. Otherwise SetText
        // also runs PastaChange, since settingFolder_ is down here, and so the choice is stored
        // for the company.
        const QString chosen = EscolherPasta ? EscolherPasta() : QString();
        if (chosen.isEmpty()) return;
        edtPasta->SetText(chosen);
        ListarArquivos(edtPasta->Text());
    };
    chkOcultar->OnClick = [this](TObject*) {
        ListarArquivos(edtPasta->Text());
        PageControl1->SetActivePage(tabXml);
        if (lstArquivos->CanFocus()) lstArquivos->SetFocus();
    };
    PageControl1->OnChange = [this](TObject*) { PageChanged(); };
    lstArquivos->OnEnter = [this](TObject*) { ListaEnter(); };
    lstArquivos->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    lstArquivos->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Enter on a file loads it. Zeroing the key marks it as handled, so nothing after this
        // handler acts on the same key press.
        if (k != VK_RETURN) return;
        k = 0;
        btnSelecionar->Click();
    };
    lstArquivos->OnDblClick = [this](TObject*) { btnSelecionar->Click(); };
    // Qt's own signal is used so that the state of the DANFE button follows changes of the
    // selected row, whether made with the mouse, the keyboard or by code.
    QObject::connect(lstArquivos, &QListWidget::currentRowChanged, lstArquivos, [this] { EstadoDanfe(); });
    btnSelecionar->OnClick = [this](TObject*) { CarregaSelecionado(); };
    btnDanfe->OnClick = [this](TObject*) { ImprimirDanfe(); };
    btnImportar->OnClick = [this](TObject*) { ImportarNFe(); };
    btnImportarFornecedor->OnClick = [this](TObject*) { ImportarFornecedor(); };
    btnChave->OnClick = [this](TObject*) { ImportarChave(); };
    btnSomar->OnClick = [this](TObject*) { Somar(); };
    edtPcImposto->OnExit = [this](TObject*) {
        if (qryLista->Active()) AplicaImposto();
    };
    // The last cost is computed by the product query when pUltimo is 1, so ticking the box means
    // running the queries again. The document key is taken from the parameter of the open list.
    chkUltimoCusto->OnClick = [this](TObject*) {
        if (qryLista->Active()) AbreLista(qryLista->ParamByName(QStringLiteral("pChave")).AsString());
    };
    tmrFechar->OnTimer = [this](TObject*) {
        // Switched off first, so the timer fires once and not again while the form is closing.
        tmrFechar->SetEnabled(false);
        Close();
    };
    // A null field means that the row or the whole dataset changed, not a single column. The
    // buttons depend on which row is current, so changes of one field are passed over.
    dsLista->OnDataChange = [this](TDataSource*, TField* field) {
        if (!field) BotoesDaLinha();
    };
    btnRemoverRef->OnClick = [this](TObject*) { RemoverReferencia(); };
    btnReferenciar->OnClick = [this](TObject*) { ReferenciarProduto(); };
    // Colours a cell by the rules before the default drawing. The row's values are read from
    // qryLista as those of the row being drawn. Selected cells skip the rules and keep the grid's
    // highlight, and when CorCelula answers nothing the brush and the font stay as they were.
    gridProdutos->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                            TGridDrawState state) {
        TCanvas* canvas = gridProdutos->Canvas();
        if (canvas && qryLista->Active() && !qryLista->IsEmpty() && !(state & gdSelected)) {
            auto num = [this](const char* c) { return qryLista->FieldByName(QLatin1String(c))->AsFloat(); };
            IG::TCelula c;
            c.Produto = !qryLista->FieldByName(QStringLiteral("COD_PRODUTO"))->IsNull();
            // GERA_LMC is not a field of the row, so it is looked up in the product query by the
            // row's product. Without a product the value stays null, its text is empty and GeraLmc
            // becomes false.
            const QVariant lmc =
                c.Produto ? qryProdutos->Lookup(QStringLiteral("COD_PRODUTO"),
                                                qryLista->FieldByName(QStringLiteral("COD_PRODUTO"))->Value(),
                                                QStringLiteral("GERA_LMC"))
                          : QVariant();
            c.GeraLmc = lmc.toString() == QLatin1String("S");
            c.TemTanque = !qryLista->FieldByName(QStringLiteral("TANQUES_CODIGO"))->IsNull();
            c.Qtde = num("PRECOMPRA_QTDEVENDA");
            c.Venda = num("PRECOMPRA_VALORVENDA");
            c.Fator = num("PRECOMPRA_FATORCONVERSAO");
            c.Margem = num("PRECOMPRA_MARGEMLUCRO");
            c.Unitario = num("PRECOMPRA_UNITARIOCOMPRA");
            c.UltimoCusto = num("CUSTO_ANTERIOR");
            c.VendaConjunto = num("PRECOMPRA_VALORVENDACONJUNTO");
            c.Cfop = qryLista->FieldByName(QStringLiteral("PRECOMPRA_CFOP"))->AsString();
            if (const auto cor = IG::CorCelula(column->FieldName(), c)) {
                canvas->Brush().SetColor(TColor(cor->Fundo));
                canvas->Font().SetColor(cor->FonteBranca ? clWhite : clWindowText);
            }
        }
        gridProdutos->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    btnApagar->OnClick = [this](TObject*) { ApagarProduto(); };
    btnCadastrar->OnClick = [this](TObject*) { CadastrarProduto(); };
    btnAtualizar->OnClick = [this](TObject*) { AtualizarCadastro(); };
    btnCadastrarTodos->OnClick = [this](TObject*) { CadastrarTodos(); };
}

// Works in a fixed order: take over a pending access key, show and list the company's folder, then
// run the key import. The folder has to be in edtPasta before the import, because ArquivoAtual and
// the later hand-off to the purchase read it from there.
void TcadImportaXMLF::FormShow()
{
    if (PendingAccessKey.isEmpty()) PendingAccessKey = ImportaItens::Request().Chave;
    QString pasta;
    if (dadosF && dadosF->qryEmpresa && dadosF->qryEmpresa->Active())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_CAMINHO_XML"))) pasta = f->AsString();
    // SetText fires OnChange, and PastaChange would store the folder and reopen the company row.
    // With the flag up, merely showing the screen writes nothing, even when PastaValida has fallen
    // back to the default folder.
    settingFolder_ = true;
    edtPasta->SetText(IX::PastaValida(pasta));
    settingFolder_ = false;
    ListarArquivos(edtPasta->Text());
    btnChave->SetEnabled(PrincipalScreens::Available(kChaveScreen));
    if (!PendingAccessKey.isEmpty()) {
        // The key screen reads the key from the purchase screen's request.
        PendingAccessKey.clear();
        ImportarChave();
        // Cleared after the import and not before, since the key screen takes the key from this
        // request. Left in place, it would start the key import again the next time the screen
        // opens.
        ImportaItens::Request().Chave.clear();
        if (PageControl1->ActivePage() == tabProdutos) {
            if (gridProdutos->CanFocus()) gridProdutos->SetFocus();
        } else if (lstArquivos->CanFocus()) {
            lstArquivos->SetFocus();
        }
    }
    // CloseRequested can be raised while the key import above runs. The close is left to the timer
    // so that it does not happen inside the form's own show handler.
    if (CloseRequested) tmrFechar->SetEnabled(true);
}

void TcadImportaXMLF::FormKeyDown(Word& key, TShiftState shift)
{
    TButton* target = nullptr;
    switch (key) {
    case VK_F2: target = btnReferenciar; break;
    case VK_F3: target = btnRemoverRef; break;
    case VK_F4:
        // Alt+F4 is the window's close shortcut and must not open the product form, so with Alt
        // held no button is chosen.
        if (!shift.Contains(ssAlt)) target = btnCadastrar;
        break;
    case VK_F5: target = btnAtualizar; break;
    // F6 belongs to the delete button. The hidden btnSelecionar carries the same key in its
    // caption but is not reached from here.
    case VK_F6: target = btnApagar; break;
    case VK_F7: target = btnDanfe; break;
    case VK_F8: target = btnImportar; break;
    case VK_F12: target = btnImportarFornecedor; break;
    default: return;
    }
    key = 0;
    // The keys go through the buttons, so a function key does nothing whenever its button is
    // disabled, and BotoesDaLinha stays the one place that decides what the current row allows.
    if (target && target->Enabled()) target->Click();
}

// Runs on each change of the text, typed or set by code, and stores the folder at once. The
// company row is then closed and positioned again, so that qryEmpresa, which FormShow reads the
// folder from, holds the new value.
void TcadImportaXMLF::PastaChange()
{
    if (settingFolder_ || !dadosF) return;
    IX::GravaPasta(*db_, dadosF->CompanyCode, edtPasta->Text());
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
}

void TcadImportaXMLF::PastaExit()
{
    // Hiding the folder panel (a document loaded) takes the focus away too: not a leave.
    if (!pnlPasta->Visible() || !isVisible()) return;
    const QString pasta = edtPasta->Text();
    // Paths are built as folder, backslash and name, so a trailing backslash is dropped first:
    // "c:\xml\" becomes "c:\xml".
    if (pasta.endsWith(QLatin1Char('\\'))) edtPasta->SetText(IX::SemBarraFinal(pasta));
    ListarArquivos(edtPasta->Text());
    PageControl1->SetActivePage(tabXml);
    PageChanged();
    // A folder that does not exist is replaced by the default one and the list is made again. The
    // SetText below also stores the replacement through PastaChange, so the company does not keep
    // a path that cannot be listed.
    const QString valida = IX::PastaValida(edtPasta->Text());
    if (valida != edtPasta->Text()) {
        edtPasta->SetText(valida);
        ListarArquivos(valida);
    }
    EstadoDanfe();
    if (lstArquivos->CanFocus()) lstArquivos->SetFocus();
}

// Shows the folder panel on the XML page and the supplier panel on the products page. In the VCL
// model OnChange answers the user's own page change, so PastaExit and CarregaArquivo call this
// themselves after setting the page.
void TcadImportaXMLF::PageChanged()
{
    const bool xml = PageControl1->ActivePage() == tabXml;
    pnlPasta->SetVisible(xml);
    pnlFornecedor->SetVisible(!xml);
}

void TcadImportaXMLF::ListaEnter()
{
    // While the list has the focus, Enter has to arrive as a key of the list, where it loads the
    // file. The flag is lowered again when the list loses the focus and when the form closes.
    if (dadosF) dadosF->KeepEnterKey = true;
    const bool any = lstArquivos->Items().Count() > 0;
    // Selects the first file when none is selected, so Enter has something to load as soon as the
    // list is entered.
    if (any && lstArquivos->ItemIndex() < 0) lstArquivos->SetItemIndex(0);
    EstadoDanfe();
    btnSelecionar->SetEnabled(any);
}

void TcadImportaXMLF::EstadoDanfe()
{
    // The DANFE is of the selected file: with none selected there is nothing to print.
    const int i = lstArquivos->ItemIndex();
    btnDanfe->SetEnabled(i >= 0 && i < lstArquivos->Items().Count());
}

// The items are full paths, and ArquivoAtual and ImprimirDanfe use their text directly as the file
// to open. Rebuilding the list drops the selection, which is why the DANFE button is brought up to
// date afterwards.
void TcadImportaXMLF::ListarArquivos(const QString& pasta)
{
    lstArquivos->Clear();
    for (const QString& f : IX::ListarArquivos(pasta, chkOcultar->Checked())) lstArquivos->Items().Add(f);
    EstadoDanfe();
}

// A name in KeyImportFileName wins over the selection in the list. With the folder "c:\xml" and
// the name "a.xml" the answer is "c:\xml\a.xml", with or without a trailing backslash in the box.
// With no name and no selection the answer is empty, and CarregaArquivo then does nothing.
QString TcadImportaXMLF::ArquivoAtual() const
{
    if (!KeyImportFileName.isEmpty())
        return IX::SemBarraFinal(edtPasta->Text()) + QLatin1Char('\\') + KeyImportFileName;
    const int i = lstArquivos->ItemIndex();
    return i >= 0 && i < lstArquivos->Items().Count() ? lstArquivos->Items()[i] : QString();
}

// The single way this screen changes the purchase header. Without a purchase behind it nothing is
// written; with one, the boxes are read back afterwards so that they show what the header now
// holds.
void TcadImportaXMLF::SetHeader(const SaleDocumentHeader::THeaderChange& change)
{
    if (!sale_) return;
    sale_->SetHeader(change);
    MostraTotais();
}

// Reads the purchase header and not the loaded document, so the boxes show the header's own texts.
// Without a purchase they are empty.
void TcadImportaXMLF::MostraTotais()
{
    const std::pair<TEdit*, const char*> totais[] = {{edtTotalFrete, "NOTA_VL_FRETE"},
                                                     {edtTotalSeguro, "NOTA_VL_SEGURO"},
                                                     {edtOutrasDesp, "NOTA_VL_OUTRAS_DESP"},
                                                     {edtTotalIpi, "NOTA_VL_IPI"},
                                                     {edtTotalNF, "TOTAL_LIQUIDO"}};
    for (const auto& [edit, column] : totais)
        edit->SetText(sale_ ? sale_->HeaderText(QLatin1String(column)) : QString());
}

// The five amounts are passed by position and share one type, so the compiler would not notice two
// of them swapped. The order is total, freight, insurance, other expenses, IPI.
void TcadImportaXMLF::HeaderTotals(const IX::TCarga& c)
{
    // The document says which totals the note gives; the header shows them through its edit.
    SetHeader(SaleDocument::NoteTotals({c.Total, c.Frete, c.Seguro, c.Outras, c.Ipi}));
}

// Closes the list first, so that ReabreProdutos finds no current row, then opens the products
// before the rows, because the lookup fields need them as soon as a row is read. The change
// handlers are attached after the opening.
void TcadImportaXMLF::AbreLista(const QString& chave)
{
    qryLista->Close();
    ReabreProdutos(chave);
    qryLista->ParamByName(QStringLiteral("pChave")).SetAsString(chave);
    cadNFeRules::WriteStatementFile(kListaSql);
    qryLista->Open();
    WireFields();
    BotoesDaLinha();
}

// Runs the product query again for a document. Besides the products of the stored rows it asks for
// the current row's product, because that one may not be posted yet: with product 57 just set in
// the row, the subquery misses it and the second condition brings it in.
void TcadImportaXMLF::ReabreProdutos(const QString& chave)
{
    const bool ativa = qryLista->Active();
    qryProdutos->Close();
    qryProdutos->ParamByName(QStringLiteral("pChave")).SetAsString(chave);
    qryProdutos->ParamByName(QStringLiteral("pUltimo")).SetAsInteger(chkUltimoCusto->Checked() ? 1 : 0);
    TField* produto = ativa ? qryLista->FindField(QStringLiteral("COD_PRODUTO")) : nullptr;
    // With the list closed or the row without a product, -1 is passed as a code meant to match no
    // product, so the condition adds nothing.
    qryProdutos->ParamByName(QStringLiteral("pProduto"))
        .SetValue(produto && !produto->IsNull() ? produto->Value() : QVariant(-1));
    cadNFeRules::WriteStatementFile(kProdutosSql);
    qryProdutos->Open();
}

namespace {

// The rule fields of a row and the field each stands for.
const struct {
    const char* field;
    IG::TCampo campo;
} kCamposRegra[] = {{"COD_PRODUTO", IG::TCampo::Produto},
                    {"PRECOMPRA_UNIDADE_VENDA", IG::TCampo::UnidadeVenda},
                    {"PRECOMPRA_QTDEVENDA", IG::TCampo::QtdeVenda},
                    {"PRECOMPRA_FATORCONVERSAO", IG::TCampo::Fator},
                    {"PRECOMPRA_VALORVENDA", IG::TCampo::Venda},
                    {"PRECOMPRA_MARGEMLUCRO", IG::TCampo::Margem},
                    {"PRECOMPRA_VALORVENDACONJUNTO", IG::TCampo::VendaConjunto},
                    {"PRECOMPRA_VALIDADE", IG::TCampo::Validade}};

// A product row changed here goes to the replication log while it is on.
void ReplicaProduto(int produto)
{
    // Also handed to the rules as a callback, so that product changes they make are logged in the
    // same way as those made directly by this screen. With the log off or without dadosF it does
    // nothing.
    if (dadosF && dadosF->ReplicationOn)
        DadosReplica::GravaReplica(*dadosF, QStringLiteral("PRODUTOS"), QStringLiteral("U"), produto,
                                   QStringLiteral("COD_PRODUTO"));
}

// Copies the current row into a plain structure, unposted edits included, so that the rules can
// calculate without touching the dataset and firing its handlers.
IG::TLinha LeLinha(TDataSet* q)
{
    auto f = [q](const char* c) { return q->FieldByName(QLatin1String(c)); };
    IG::TLinha l;
    // A missing product stays unset rather than becoming 0, so the rules can tell a row without a
    // product from a code. The expiry date below is treated in the same way.
    if (!f("COD_PRODUTO")->IsNull()) l.Produto = f("COD_PRODUTO")->AsInteger();
    l.Fornecedor = f("COD_CLIENTE")->AsInteger();
    l.Identificacao = f("PRODFOR_IDENTIFICACAO")->AsString();
    l.Barras = f("COD_BARRAS")->AsString();
    l.Chave = f("PRECOMPRA_CHAVE")->AsString();
    l.UnidadeCompra = f("PRECOMPRA_UNIDADE_COMPRA")->AsString();
    l.UnidadeVenda = f("PRECOMPRA_UNIDADE_VENDA")->AsString();
    l.Sugerido = f("PRECOMPRA_VALORSUGERIDO")->AsString();
    l.Cfop = f("PRECOMPRA_CFOP")->AsString();
    l.QtdeCompra = f("PRECOMPRA_QTDECOMPRADA")->AsFloat();
    l.QtdeVenda = f("PRECOMPRA_QTDEVENDA")->AsFloat();
    l.Fator = f("PRECOMPRA_FATORCONVERSAO")->AsFloat();
    l.Unitario = f("PRECOMPRA_UNITARIOCOMPRA")->AsFloat();
    l.Margem = f("PRECOMPRA_MARGEMLUCRO")->AsFloat();
    l.Total = f("PRECOMPRA_TOTALCOMPRA")->AsFloat();
    l.CustoConjunto = f("PRECOMPRA_VALORCUSTOCONJUNTO")->AsFloat();
    l.VendaConjunto = f("PRECOMPRA_VALORVENDACONJUNTO")->AsFloat();
    l.Venda = f("PRECOMPRA_VALORVENDA")->AsFloat();
    if (!f("PRECOMPRA_VALIDADE")->IsNull()) l.Validade = f("PRECOMPRA_VALIDADE")->AsDateTime();
    return l;
}

// Writes back the fields the rules may change. The product, supplier, identification, barcode,
// key, purchase unit, purchase quantity and total are read by LeLinha but not written here. The
// row has to be in edit state, which holds inside the change handler that calls this.
void GravaLinha(TDataSet* q, const IG::TLinha& l)
{
    auto set = [q](const char* c, const QVariant& v) {
        TField* fld = q->FieldByName(QLatin1String(c));
        // Fields that already hold the value are not assigned, so a calculation that changes two
        // fields touches just those two.
        if (fld->Value() != v) fld->SetValue(v);
    };
    set("PRECOMPRA_UNIDADE_VENDA", l.UnidadeVenda);
    set("PRECOMPRA_VALORSUGERIDO", l.Sugerido.isEmpty() ? QVariant() : QVariant(l.Sugerido));
    set("PRECOMPRA_CFOP", l.Cfop);
    set("PRECOMPRA_QTDEVENDA", l.QtdeVenda);
    set("PRECOMPRA_FATORCONVERSAO", l.Fator);
    set("PRECOMPRA_UNITARIOCOMPRA", l.Unitario);
    set("PRECOMPRA_MARGEMLUCRO", l.Margem);
    set("PRECOMPRA_VALORCUSTOCONJUNTO", l.CustoConjunto.ToDouble());
    set("PRECOMPRA_VALORVENDACONJUNTO", l.VendaConjunto.ToDouble());
    set("PRECOMPRA_VALORVENDA", l.Venda.ToDouble());
    // The rules can drop the date but do not supply one through here: a date the user typed is
    // already in the field.
    if (!l.Validade) set("PRECOMPRA_VALIDADE", QVariant());
}

} // namespace

// Hangs the rules on the fields that drive a recalculation. The other fields can be edited without
// any rule running.
void TcadImportaXMLF::WireFields()
{
    for (const auto& c : kCamposRegra) {
        TField* fld = qryLista->FindField(QLatin1String(c.field));
        if (!fld) continue;
        const IG::TCampo campo = c.campo;
        fld->OnChange = [this, campo](TField*) { CampoMudou(int(campo)); };
    }
}

// The single entry for the rules: a field has changed, the row is copied with its new value,
// IG::Muda works out what follows from it, and the result goes back into the row.
void TcadImportaXMLF::CampoMudou(int campo)
{
    // The rules' own writes into the row are not changes typed again.
    if (applying_) return;
    applying_ = true;
    // Lowers the flag on the way out, also when a rule throws. If it stayed up, later edits would
    // no longer be calculated and nothing would show why.
    struct TBack {
        bool& b;
        ~TBack() { b = false; }
    } back{applying_};
    IG::TLinha l = LeLinha(qryLista);
    // Filled by position with four booleans, so the order has to match TFlags. They are copies: a
    // change the rules make to them reaches the screen just where it is read back below.
    IG::TFlags flags{SuppressRecalc, SuppressWriteBack, ReferencingPrice, MarginFromPrice};
    IG::TEfeitos e = IG::EfeitosBanco(
        *db_, [](const QString& t) { MessageDlg(t, mtWarning, {mbOK}); }, ReplicaProduto);
    // Captures the local row by reference, which holds because the callback is used within this
    // call. It reads the key when it is run, not when it is set.
    e.ReabreProdutos = [this, &l] { ReabreProdutos(l.Chave); };
    // The rules are also told which column the user is in, apart from which field changed. With no
    // column selected the name is empty.
    TField* selected = gridProdutos->SelectedField();
    IG::Muda(l, IG::TCampo(campo), flags, selected ? selected->FieldName() : QString(), e);
    // The one flag carried back, because it has to last from this change to the next one.
    MarginFromPrice = flags.MarginFromPrice;
    // Done while applying_ is still up. Otherwise each field written here would start the rules
    // again for itself.
    GravaLinha(qryLista, l);
}

// Derives the button states from two facts: whether there is a current row and whether it has a
// product. The buttons that open a product search or form also need principalF, since those forms
// hand back their choice through it.
void TcadImportaXMLF::BotoesDaLinha()
{
    const bool linha = qryLista->Active() && !qryLista->IsEmpty();
    const bool produto = linha && !qryLista->FieldByName(QStringLiteral("COD_PRODUTO"))->IsNull();
    lblDescricao->SetCaption(linha ? qryLista->FieldByName(QStringLiteral("PRECOMPRA_PRODUTO"))->AsString()
                                   : QString());
    btnImportar->SetEnabled(linha);
    btnReferenciar->SetEnabled(linha && principalF);
    btnRemoverRef->SetEnabled(produto);
    btnApagar->SetEnabled(produto);
    btnAtualizar->SetEnabled(produto && principalF);
    btnCadastrar->SetEnabled(linha && principalF);
    btnCadastrarTodos->SetEnabled(linha && principalF);
    btnCadastrar->SetCaption(produto ? QStringLiteral("F4 - Alterar Cadastro")
                                     : QStringLiteral("F4 - Cadastrar Produto"));
}

// Used after a reference is removed and after a product is deleted. The callers do their database
// work first, because it needs the product number that is cleared here.
void TcadImportaXMLF::TiraProduto()
{
    // The product leaves the row without the row's rules running.
    SuppressRecalc = true;
    // Lowers the flag even when Edit or Post throws, so later edits of the grid are calculated
    // again.
    struct TBack {
        bool& b;
        ~TBack() { b = false; }
    } back{SuppressRecalc};
    qryLista->Edit();
    qryLista->FieldByName(QStringLiteral("COD_PRODUTO"))->Clear();
    qryLista->Post();
    BotoesDaLinha();
}

// Lets the user pick an own product for the row, takes over its unit, prices and factor, and
// records the match for the supplier's item. The order of the flags decides which assignments run
// the rules and which may write back to the product.
void TcadImportaXMLF::ReferenciarProduto()
{
    if (!qryLista->Active() || qryLista->IsEmpty() || !principalF) return;
    if (qryLista->State() != dsBrowse) qryLista->Post();
    // Read before the search, since the row's product is replaced further down. It decides whether
    // the user is asked about replacing an earlier match.
    const bool tinha = !qryLista->FieldByName(QStringLiteral("PRODUTO_SISTEMA"))->AsString().isEmpty();
    {
        TConsultaPrecoF busca(nullptr, db_);
        busca.ImportMode = true;
        busca.Panel1->SetHeight(55);
        busca.Label3->SetCaption(qryLista->FieldByName(QStringLiteral("PRECOMPRA_PRODUTO"))->AsString());
        for (TCheckBox* c : {busca.suiCheckBox5, busca.suiCheckBox7}) {
            // The handler is taken off while the box is cleared and put back afterwards, so
            // preparing the form does not run its click action.
            const TNotifyEvent click = c->OnClick;
            c->OnClick = nullptr;
            c->SetChecked(false);
            c->OnClick = click;
        }
        // Reset before the search, so that closing it without a choice is not taken for the
        // product picked the last time.
        principalF->ChosenProductCode = -1;
        busca.ShowModal();
    }
    const int escolhido = principalF->ChosenProductCode;
    // Empty both when nothing was chosen and when the chosen code gives no product. In either case
    // the row stays as it was.
    const std::optional<IG::TProdutoEscolhido> p =
        escolhido >= 0 ? IG::ProdutoEscolhido(*db_, escolhido) : std::nullopt;
    if (p) {
        const bool consumo = principalF->ChosenIsForOwnUse;
        auto field = [this](const char* c) { return qryLista->FieldByName(QLatin1String(c)); };
        // Lowers the three flags on each way out, including an exception from a field or from the
        // database.
        struct TFlagsBack {
            TcadImportaXMLF& s;
            ~TFlagsBack() { s.SuppressWriteBack = s.SuppressRecalc = s.ReferencingPrice = false; }
        } back{*this};
        qryLista->Edit();
        // Both flags go up before the product and its unit are set, so these two assignments
        // neither recalculate the row nor write into the product.
        SuppressWriteBack = SuppressRecalc = true;
        field("COD_PRODUTO")->SetAsInteger(escolhido);
        // A product sold in "L" that does not have GERA_LMC is entered as "UN"; one that has it
        // keeps "L". Other units are taken as they are.
        field("PRECOMPRA_UNIDADE_VENDA")
            ->SetAsString(p->Unidade == QLatin1String("L") && !p->GeraLmc ? QStringLiteral("UN") : p->Unidade);
        if (IG::GravaNcm(*db_, escolhido, IG::NcmDaLinha(field("PRECOMPRA_NCM")->AsString())))
            ReplicaProduto(escolhido);
        // From here on the assignments do run the rules, with ReferencingPrice telling them that
        // the price comes from a product being matched and not from the keyboard.
        SuppressRecalc = false;
        ReferencingPrice = true;
        // A price above 0 is the product's own, so write-back stays off. Without one, the row's
        // price is assigned to itself with write-back on, so that its change handler runs for it;
        // a product for own use gets 0 instead.
        if (p->Preco > rtl::Currency()) {
            field("PRECOMPRA_VALORVENDA")->SetAsFloat(p->Preco.ToDouble());
        } else {
            SuppressWriteBack = false;
            field("PRECOMPRA_VALORVENDA")->SetAsFloat(consumo ? 0 : field("PRECOMPRA_VALORVENDA")->AsFloat());
        }
        if (p->Atacado > rtl::Currency()) {
            field("PRECOMPRA_VALORVENDACONJUNTO")->SetAsFloat(p->Atacado.ToDouble());
        } else {
            SuppressWriteBack = false;
            field("PRECOMPRA_VALORVENDACONJUNTO")->SetAsFloat(field("PRECOMPRA_VALORVENDACONJUNTO")->AsFloat());
        }
        // A wholesale quantity becomes the conversion factor: a product with 12 gives the row the
        // factor 12. With 0 the row keeps the factor it had.
        if (p->QtAtacado > 0) field("PRECOMPRA_FATORCONVERSAO")->SetAsFloat(p->QtAtacado);
        SuppressWriteBack = false;
        // The question comes up just when the row had a product before, and an answer other than
        // mrNo counts as yes. With "no" the row still gets the new product, but the recorded match
        // is left alone.
        const bool trocar = !tinha || MessageDlg(QStringLiteral("Desta trocar a referência anterior?"), mtConfirmation,
                                                 {mbYes, mbNo}) != mrNo;
        if (trocar) {
            try {
                IG::GravaMapeamento(*db_, LeLinha(qryLista));
            } catch (const std::exception&) {
                // The row keeps its product; the next document of the supplier asks again.
            }
        }
        ReferencingPrice = false;
        // The item type gives the CFOP while the row keeps its 1 or 2 series: raw material on a
        // row of the 2 series ends as 2.102. The field is assigned only when the result differs.
        const QString cfop = IX::FormatCfop(IX::CfopForItemType(field("PRECOMPRA_CFOP")->AsString(), p->TipoItem));
        if (cfop != field("PRECOMPRA_CFOP")->AsString()) field("PRECOMPRA_CFOP")->SetAsString(cfop);
        qryLista->Post();
    }
    BotoesDaLinha();
    if (gridProdutos->CanFocus()) gridProdutos->SetFocus();
}

// Posts a pending edit, removes the recorded match and then clears the product. The match goes
// first because LeLinha has to read the product while the row still has it.
void TcadImportaXMLF::RemoverReferencia()
{
    if (!qryLista->Active() || qryLista->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja remover referência?"), mtConfirmation, {mbYes, mbNo}) ==
        mrYes) {
        if (qryLista->State() != dsBrowse) qryLista->Post();
        IG::RemoveReferencia(*db_, LeLinha(qryLista));
        TiraProduto();
    }
    if (gridProdutos->CanFocus()) gridProdutos->SetFocus();
}

void TcadImportaXMLF::ApagarProduto()
{
    if (!qryLista->Active() || qryLista->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja apagar este produto?"), mtConfirmation, {mbYes, mbNo}) ==
        mrYes) {
        if (qryLista->State() != dsBrowse) qryLista->Post();
        // True when the program runs for sales alone or purchases alone; the deletion rule is told
        // so.
        const bool soUmaTela = dadosF && (dadosF->SaleOnlyRun || dadosF->PurchaseOnlyRun);
        // The row is read before TiraProduto clears it, as the rule needs the product code. If the
        // deletion throws, TiraProduto is not reached and the row keeps its product.
        IG::ApagaProduto(*db_, LeLinha(qryLista), soUmaTela, ReplicaProduto);
        TiraProduto();
    }
    if (gridProdutos->CanFocus()) gridProdutos->SetFocus();
}

namespace {

namespace IC = ImportaXMLCadastro;

// The row as the product register needs it, with the description, the NCM data and the box
// barcode, which LeLinha leaves out.
IC::TLinhaProduto LinhaProduto(TDataSet* q)
{
    auto f = [q](const char* c) { return q->FieldByName(QLatin1String(c)); };
    IC::TLinhaProduto l;
    l.Descricao = f("PRECOMPRA_PRODUTO")->AsString();
    l.Ncm = f("PRECOMPRA_NCM")->AsString();
    l.ExTipi = f("PRECOMPRA_EXTIPI")->AsString();
    l.Identificacao = f("PRODFOR_IDENTIFICACAO")->AsString();
    l.Barras = f("COD_BARRAS")->AsString();
    l.BarrasCaixa = f("COD_BARRAS_CAIXA")->AsString();
    l.UnidadeVenda = f("PRECOMPRA_UNIDADE_VENDA")->AsString();
    l.UnidadeCompra = f("PRECOMPRA_UNIDADE_COMPRA")->AsString();
    l.Fator = f("PRECOMPRA_FATORCONVERSAO")->AsFloat();
    l.Unitario = f("PRECOMPRA_UNITARIOCOMPRA")->AsFloat();
    l.Venda = f("PRECOMPRA_VALORVENDA")->AsFloat();
    l.VendaConjunto = f("PRECOMPRA_VALORVENDACONJUNTO")->AsFloat();
    return l;
}

// The table already has to be in insert or edit state, which showing the form in Prepara brings
// about. A null value clears the field instead of storing an empty text or a zero.
void Preenche(TDataSet* produto, const IC::TCampos& campos)
{
    for (const auto& [campo, valor] : campos) {
        TField* f = produto->FieldByName(campo);
        if (valor.isNull()) f->Clear();
        else f->SetValue(valor);
    }
}

// The product form prepared over its record: shown once without waiting, then hidden without
// its close handler and with its show handler detached, so that showing it again keeps the record.
void Prepara(TCadProdutosBasicoF& form, std::optional<int> produto)
{
    // Without a product the form starts a new record. With one it opens that record, and the 0 put
    // in otherwise is not meant as a code.
    form.NewForCaller = !produto;
    form.OpenProductMode = produto.has_value();
    form.OpenProductCode = produto.value_or(0);
    form.Show();
}

void Esconde(TCadProdutosBasicoF& form)
{
    // The close handler is set aside for the hiding and then put back, so that the later real
    // closing by the user still runs it.
    const auto fecha = form.OnClose;
    form.OnClose = nullptr;
    form.Hide();
    form.OnClose = fecha;
    form.OnShow = nullptr;
    // Reset after the first showing, so a code of 0 or more found later comes from a save in the
    // form.
    principalF->ChosenProductCode = -1;
}

} // namespace

// Registers a new product from the row, or opens the row's product for change. The form is shown
// and hidden once so that its record is ready, then filled, then either saved by code
// (RegisterAllMode) or shown to the user. The saved code comes back through principalF.
void TcadImportaXMLF::CadastrarProduto()
{
    if (!qryLista->Active() || qryLista->IsEmpty() || !principalF) return;
    if (qryLista->State() != dsBrowse) qryLista->Post();
    const IC::TLinhaProduto l = LinhaProduto(qryLista);
    if (!IC::PodeCadastrar(l.Fator)) {
        // In the run over all rows an exception is thrown instead of a dialog shown, so the run
        // can stop with a message. A single registration tells the user and goes back to the grid.
        if (RegisterAllMode) throw std::runtime_error("Favor fracionar primeiro!");
        MessageDlg(QStringLiteral("Favor fracionar primeiro!"), mtInformation, {mbOK});
        if (gridProdutos->CanFocus()) gridProdutos->SetFocus();
        return;
    }
    TField* codigo = qryLista->FieldByName(QStringLiteral("COD_PRODUTO"));
    const std::optional<int> produto = codigo->IsNull() ? std::nullopt : std::optional<int>(codigo->AsInteger());
    int devolvido = -1;
    {
        TCadProdutosBasicoF form(nullptr, db_);
        Prepara(form, produto);
        // Just a new record is filled from the row. An existing product opens with its own data,
        // and AtualizarCadastro is the way to bring the row's values into it.
        if (!produto)
            Preenche(form.tbProdutos,
                     IC::NovoProduto(l, [this](const QString& ncm) { return IG::VerificaNCM(*db_, ncm); }));
        Esconde(form);
        // A cost filled in by code does not pass through the box the user would leave, so the exit
        // step of the cost field is run by hand to let the form work out its prices.
        if (!produto) form.PricingExit(TCadProdutosBasicoF::PricingField::Cost);
        if (form.edtBarras->Enabled()) form.edtBarras->SelectAll();
        // The form is not shown again here: the preset and the save are called as if clicked. A
        // code still at -1 means that nothing was saved, and the exception names the product.
        if (RegisterAllMode) {
            form.FiscalPresetClick(form.btnDemais);
            form.btnSalvarClick(form.btnSalvar);
            if (principalF->ChosenProductCode < 0)
                throw std::runtime_error("O produto \"" + l.Descricao.toStdString() + "\" não foi cadastrado.");
        } else {
            form.ShowModal();
        }
        devolvido = principalF->ChosenProductCode;
    }
    // Done after the form has been destroyed. With -1, when the user left without saving, the row
    // stays as it was.
    if (devolvido >= 0) DevolveProduto(devolvido, false);
    BotoesDaLinha();
    if (gridProdutos->CanFocus()) gridProdutos->SetFocus();
}

// Opens the row's product with the row's values already filled in, for the user to check and save.
// Nothing is stored in the product unless the user saves the form.
void TcadImportaXMLF::AtualizarCadastro()
{
    if (!qryLista->Active() || qryLista->IsEmpty() || !principalF) return;
    if (qryLista->State() != dsBrowse) qryLista->Post();
    TField* codigo = qryLista->FieldByName(QStringLiteral("COD_PRODUTO"));
    if (codigo->IsNull()) return;
    int devolvido = -1;
    {
        TCadProdutosBasicoF form(nullptr, db_);
        Prepara(form, codigo->AsInteger());
        Preenche(form.tbProdutos, IC::AtualizaProduto(LinhaProduto(qryLista)));
        Esconde(form);
        form.ShowModal();
        devolvido = principalF->ChosenProductCode;
    }
    if (devolvido >= 0) DevolveProduto(devolvido, true);
    BotoesDaLinha();
    if (gridProdutos->CanFocus()) gridProdutos->SetFocus();
}

// Puts a product just registered or updated into the row, with its unit and prices, and records it
// for the supplier's item. A code that no longer gives a product leaves the row unchanged.
void TcadImportaXMLF::DevolveProduto(int produto, bool atualizacao)
{
    const std::optional<IG::TProdutoEscolhido> p = IG::ProdutoEscolhido(*db_, produto);
    if (!p) return;
    auto field = [this](const char* c) { return qryLista->FieldByName(QLatin1String(c)); };
    struct TBack {
        bool& b;
        ~TBack() { b = false; }
    } back{SuppressWriteBack};
    // The prices set below come from the product itself, so the rules must not write them back
    // into it.
    SuppressWriteBack = true;
    qryLista->Edit();
    field("COD_PRODUTO")->SetAsInteger(produto);
    // A product registered a moment ago is not in the open product query. Reopening it after the
    // code is set, but before the post, brings it in, so that the lookup columns find its name.
    ReabreProdutos(field("PRECOMPRA_CHAVE")->AsString());
    // QT_UND is read just after an update. For a new registration 0 is passed, and the unit
    // follows from the product's unit alone.
    const double qtUnd =
        atualizacao
            ? db_->QueryValue(QStringLiteral("SELECT QT_UND FROM PRODUTOS WHERE COD_PRODUTO = ?"), {produto}).toDouble()
            : 0;
    field("PRECOMPRA_UNIDADE_VENDA")->SetAsString(IC::UnidadeDevolvida(p->Unidade, qtUnd));
    qryLista->Post();
    qryLista->Edit();
    if (principalF->ChosenIsForOwnUse)
        field("PRECOMPRA_CFOP")->SetAsString(IC::CfopConsumo(field("PRECOMPRA_CFOP")->AsString()));
    field("PRECOMPRA_VALORVENDA")->SetAsFloat(p->Preco.ToDouble());
    field("PRECOMPRA_VALORVENDACONJUNTO")->SetAsFloat(p->Atacado.ToDouble());
    qryLista->Post();
    SuppressWriteBack = false;
    // A row without the supplier's item identification has nothing to be recognised by in the next
    // document, so no match is recorded for it.
    if (!field("PRODFOR_IDENTIFICACAO")->AsString().isEmpty()) {
        try {
            IG::GravaMapeamento(*db_, LeLinha(qryLista));
        } catch (const std::exception&) {
            // The row keeps its product; the next document of the supplier asks again.
        }
    }
    btnRemoverRef->SetEnabled(true);
}

// Goes through the rows from the first to the last and registers a product for those that have
// none. An error ends in a message after the run, and the products registered before it remain.
void TcadImportaXMLF::CadastrarTodos()
{
    if (!qryLista->Active() || qryLista->IsEmpty() || !principalF) return;
    if (qryLista->State() != dsBrowse) qryLista->Post();
    struct TBack {
        bool& b;
        ~TBack() { b = false; }
    } back{RegisterAllMode};
    RegisterAllMode = true;
    qryLista->First();
    const QString erro = IC::CadastraTodos(qryLista->RecordCount(), [this](int i) {
        // First() has already placed the cursor for index 0, so the step is made from index 1 on:
        // with 3 rows there are two calls of Next and the index stays level with the row.
        if (i > 0) qryLista->Next();
        TField* fator = qryLista->FieldByName(QStringLiteral("PRECOMPRA_FATORCONVERSAO"));
        // An empty factor would stop the registration with the request to enter one, so it becomes
        // 1 here: one purchase unit is one sale unit.
        if (IC::FatorVazio(fator->AsString())) {
            qryLista->Edit();
            fator->SetAsFloat(1);
            qryLista->Post();
        }
        // The name found through the lookup decides, so rows already matched are passed over and
        // the run can be repeated after an error.
        if (qryLista->FieldByName(QStringLiteral("PRODUTO_SISTEMA"))->AsString().isEmpty()) CadastrarProduto();
    });
    RegisterAllMode = false;
    if (!erro.isEmpty()) MessageDlg(erro, mtError, {mbOK});
    BotoesDaLinha();
}

void TcadImportaXMLF::Somar()
{
    if (!qryLista->Active() || qryLista->IsEmpty()) return;
    // The sums are asked from the database by document key, so an edit still open in the grid
    // would be missing from them without this post.
    if (qryLista->State() != dsBrowse) qryLista->Post();
    soma_ = IG::Soma(*db_, qryLista->FieldByName(QStringLiteral("PRECOMPRA_CHAVE"))->AsString());
    // Has to be set before AplicaImposto is called: that method calls Somar while the flag is
    // down, and the two would call each other without end.
    somado_ = true;
    edtCustoTotal->SetText(rtl::FormatFloat(QStringLiteral("0.00"), soma_.Custo));
    edtValorVenda->SetText(rtl::FormatFloat(QStringLiteral("0.00"), soma_.Venda));
    // A rate the user has typed is kept. Just an empty box gets the starting value, which counts
    // as 4 percent.
    if (edtPcImposto->Text().trimmed().isEmpty()) edtPcImposto->SetText(QStringLiteral("04"));
    AplicaImposto();
    if (edtPcImposto->CanFocus()) edtPcImposto->SetFocus();
}

void TcadImportaXMLF::AplicaImposto()
{
    // Before any "Somar" there is nothing to apply the rate to: the sums come first.
    if (!somado_) {
        Somar();
        return;
    }
    IG::AplicaImposto(soma_, edtPcImposto->Text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    edtVlImposto->SetText(rtl::FormatFloat(QStringLiteral("0.00"), soma_.Imposto));
    edtVlLucro->SetText(rtl::FormatFloat(QStringLiteral("0.00"), soma_.Lucro));
    edtPcLucro->SetText(rtl::FormatFloat(QStringLiteral("0.00"), soma_.PcLucro));
}

void TcadImportaXMLF::CarregaSelecionado() { CarregaArquivo(ArquivoAtual()); }

// Reads the file, loads it through the rules, brings the purchase header up to date and shows the
// rows. A file that is refused, or whose ID holds no digits, leaves the document already on the
// screen untouched.
void TcadImportaXMLF::CarregaArquivo(const QString& arquivo)
{
    if (arquivo.isEmpty()) return;
    // Read into a new model that replaces nfe_ just after the checks, so a failed reading cannot
    // leave half a document behind the rows still shown.
    auto lido = std::make_unique<nfe::TNFe>();
    QString motivo;
    if (!IX::LerArquivoNFe(arquivo, *lido, &motivo)) {
        MessageDlg(motivo.isEmpty() ? IX::kArquivoInvalido : IX::kArquivoInvalido + QStringLiteral("\r") + motivo,
                   mtError, {mbOK});
        return;
    }
    if (FuncoesU::OnlyDigits(lido->infNFe.ID).isEmpty()) return;
    nfe_ = std::move(lido);
    arquivo_ = arquivo;
    if (issuing::dmNFEF) {
        // The module's component holds the document too, for its DANFE.
        dfe::TNotasFiscais& notas = issuing::dmNFEF->RvdNFe1->NotasFiscais();
        // Cleared before loading, so the component holds this one document and a DANFE does not
        // print earlier ones with it.
        notas.Clear();
        notas.LoadFromFile(win::MapPath(arquivo));
    }
    // Disabled while the load runs, so Enter or a double click is kept from starting a second one.
    // Both ways out further down enable it again.
    btnSelecionar->SetEnabled(false);
    PageControl1->SetActivePage(tabProdutos);
    PageChanged();
    lblFornecedorXml->SetCaption(ImportaNFERules::SupplierCaption(*nfe_));
    gridProdutos->SetVisible(false);
    // The load replaces the document's rows in the table, so the open list would show rows that no
    // longer exist. AbreLista opens it again when the load is done.
    qryLista->Close();
    const IX::TEmpresa empresa = IX::LeEmpresa(*db_, dadosF ? dadosF->CompanyCode : 1);
    carga_ = IX::CarregaNFe(*db_, *nfe_, empresa, [this](int position, int maximum) {
        ProgressBar1->SetMax(maximum);
        ProgressBar1->SetPosition(position);
        ProgressBar1->SetVisible(true);
    });
    // The totals and the recipient mark go to the purchase before the state is looked at, so they
    // are set even when the supplier is still unknown.
    HeaderTotals(carga_);
    SaleDocumentHeader::THeaderChange sped;
    sped.NotaGerarSped = carga_.Destinada ? QStringLiteral("S") : QStringLiteral("N");
    SetHeader(sped);
    // Not shown on the reload after a supplier registration, since the user got the same warning
    // at the first load of this document.
    if (!carga_.Destinada && !SupplierJustRegistered) MessageDlg(IX::kNaoDestinada, mtWarning, {mbOK});
    // Without a supplier there are no rows to open, so the method ends here: the label asks for
    // the registration in white on red, and F12 is enabled to provide it.
    if (carga_.Estado == IX::TCarga::SemFornecedor) {
        lblFornecedorSistema->SetCaption(IX::kImportarFornecedor);
        lblFornecedorSistema->Font().SetColor(clWhite);
        lblFornecedorSistema->SetColor(clRed);
        btnImportarFornecedor->SetEnabled(true);
        pnlPasta->SetVisible(false);
        pnlFornecedor->SetVisible(true);
        ProgressBar1->SetVisible(false);
        gridProdutos->SetVisible(true);
        btnSelecionar->SetEnabled(true);
        return;
    }
    lblFornecedorSistema->SetCaption(carga_.FornecedorSistema);
    lblFornecedorSistema->Font().SetColor(clWindowText);
    lblFornecedorSistema->SetColor(clWhite);
    btnImportarFornecedor->SetEnabled(false);
    // The grid shows the document's rows: the new ones, or those kept when the load failed.
    gridProdutos->SetVisible(true);
    ProgressBar1->SetVisible(false);
    AbreLista(carga_.Chave);
    btnImportar->SetEnabled(true);
    btnSelecionar->SetEnabled(true);
    // Shown last, when the grid already lists the rows kept from before, so the message does not
    // stand over an empty screen.
    if (carga_.Estado == IX::TCarga::Falhou) MessageDlg(carga_.Erro, mtError, {mbOK});
}

// Prints the file selected in the list, which need not be the document loaded on the products
// page. The component's document is replaced by it.
void TcadImportaXMLF::ImprimirDanfe()
{
    const int i = lstArquivos->ItemIndex();
    if (!issuing::dmNFEF || i < 0 || i >= lstArquivos->Items().Count()) return;
    const QString arquivo = lstArquivos->Items()[i];
    // Read just to apply the import's own checks before the component opens the file; the result
    // is dropped afterwards.
    nfe::TNFe check;
    if (!IX::LerArquivoNFe(arquivo, check)) {
        MessageDlg(IX::kArquivoInvalido, mtError, {mbOK});
        return;
    }
    dfe::TRvdNFe& comp = *issuing::dmNFEF->RvdNFe1;
    comp.NotasFiscais().Clear();
    comp.NotasFiscais().LoadFromFile(win::MapPath(arquivo));
    dfe::TRvdDFeReport* danfe = comp.DANFE();
    if (!danfe) return;
    danfe->ExpandeLogoMarca = false;
    // Sets the shared report's option back to true on each way out, also when the printing throws,
    // so that later reports are not affected.
    struct TBack {
        dfe::TRvdDFeReport* d;
        ~TBack() { d->ExpandeLogoMarca = true; }
    } back{danfe};
    comp.NotasFiscais().ImprimirPDF();
    // The file the component wrote, wherever it is configured to write.
    if (!danfe->ArquivoPDF().isEmpty() && AbrirPdf) AbrirPdf(danfe->ArquivoPDF());
}

// Hands the document to the purchase screen: the key, number, dates, instalments and supplier go
// in one structure, and the purchase takes the rows over by itself. A pending grid edit is posted
// first so that it is part of them.
void TcadImportaXMLF::ImportarNFe()
{
    SetHeader(SaleDocument::NoteTotalsCleared());
    if (!qryLista->Active() || !sale_) return;
    if (qryLista->State() != dsBrowse) qryLista->Post();
    ImportaItens::TNFe n;
    n.Chave = carga_.Chave;
    n.Serie = QString::number(nfe_->Ide.serie);
    n.Numero = nfe_->Ide.nNF;
    n.Emissao = nfe_->Ide.dEmi;
    for (int i = 0; i < nfe_->Cobr.Dup.Count(); ++i)
        n.Duplicatas.push_back({nfe_->Cobr.Dup[i].dVenc, nfe_->Cobr.Dup[i].vDup});
    n.Fornecedor = carga_.Fornecedor;
    n.Pasta = edtPasta->Text();
    n.Arquivo = KeyImportFileName;
    n.ArquivoSelecionado = arquivo_;
    // The arguments come as visible, maximum, position, while the load's callback gives position,
    // maximum. The maximum is set before the position, so that the position is not cut off at an
    // older, lower limit.
    n.Progresso = [this](bool visible, int maximum, int position) {
        ProgressBar1->SetVisible(visible);
        ProgressBar1->SetMax(maximum);
        ProgressBar1->SetPosition(position);
    };
    sale_->ImportItems(n);
    MostraTotais();
    // The purchase reports a refusal through the structure it was given. The mark matters when
    // this runs inside the key import of FormShow, which looks at it afterwards and closes the
    // screen through the timer.
    if (n.Recusada) CloseRequested = true;
    Close();
}

// Registers the emitter and loads the same file again. The reload happens even when the
// registration was cancelled; the load then finds no supplier once more and the screen asks for it
// as before.
void TcadImportaXMLF::ImportarFornecedor()
{
    if (!CadastrarFornecedor || !nfe_) return;
    CadastrarFornecedor(*nfe_);
    // Raised for the reload alone, to keep the warning about the recipient from coming up a second
    // time.
    SupplierJustRegistered = true;
    CarregaArquivo(arquivo_);
    SupplierJustRegistered = false;
}

void TcadImportaXMLF::ImportarChave()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (!PrincipalScreens::Available(kChaveScreen) || !principalF) {
        MessageDlg(QStringLiteral("A importação pela chave ainda não está disponível."), mtInformation, {mbOK});
        return;
    }
    // Names this screen as the caller while the key screen is open and clears the pointer on the
    // way out, also after an exception, so that it cannot point to a form that has been destroyed.
    struct TCaller {
        explicit TCaller(TcadImportaXMLF* f) { keyImportCaller = f; }
        ~TCaller() { keyImportCaller = nullptr; }
    } caller(this);
    PrincipalScreens::Open(kChaveScreen, *principalF);
    // The key screen may have put a new file into the folder, so the list is read again.
    ListarArquivos(edtPasta->Text());
}

// Gives the key screen access to the import screen that opened it. The answer is null when it was
// opened from elsewhere, so callers have to test it.
TcadImportaXMLF* TcadImportaXMLF::KeyImportCaller() { return keyImportCaller; }

// Gives the two product name columns equal halves of the width beyond 844: at 1180 each gets (1180
// - 844) / 2 = 168. At 844 or less nothing would be left for them and they keep their present
// width.
void TcadImportaXMLF::ResizeColumns(int width)
{
    const int each = int(std::lround((width - 844) / 2.0));
    if (each <= 0) return;
    gridProdutos->Columns(3)->SetWidth(each);
    gridProdutos->Columns(4)->SetWidth(each);
}

// Makes the screen available by name, so the purchase screen can open it without including it. The
// form is created for each opening and destroyed when closed, so nothing carries over. With the
// null db it uses the connection of dadosF, and the purchase comes from the request.
void RegisterImportaXML()
{
    PrincipalScreens::Register(ImportaItens::kScreen, [](TprincipalF&) {
        TcadImportaXMLF screen(nullptr, nullptr, ImportaItens::Request().Screen);
        screen.ShowModal();
    });
}
