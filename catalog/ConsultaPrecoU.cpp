/*
 * Builds the product search window in code, gathers its fields, boxes and filters into a
 * TSearchInput, has ConsultaPrecoRules run the search into qryConsulta and shows the rows in a
 * grid. Typing restarts a short timer whose tick runs the search; boxes, titles and group buttons
 * search at once. A row picked by key, double click or tap ends in ChooseRow, which hands the
 * product over according to the mode flags the opener set, or opens it for editing. Those flags
 * and the touch layout must be set before the form is shown, because FormShow reads them. Column
 * order, widths and font size are read from an ini file on show and written back on close.
 */
#include "catalog/ConsultaPrecoU.h"

#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadSelecionaSubGrupoU.h"
#include "core/DadosU.h"
#include "core/controls/TecladoAlphaU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"
#include "platform/win/Workbook.h"

#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QWheelEvent>

// The most recently constructed form. The destructor clears it only when it still points to the
// form being destroyed, so an older form going away does not wipe out a newer one.
TConsultaPrecoF* ConsultaPrecoF = nullptr;

namespace R = ConsultaPrecoRules;

namespace ConsultaPrecoHooks {
// Returned by reference, so assigning to the result installs the hook for the whole process. It
// starts empty, and ChooseRow tests it before calling.
std::function<void(const QString&)>& PosCodeField()
{
    static std::function<void(const QString&)> hook;
    return hook;
}
// Starts with a function that opens the file through the shell. Assigning an empty function leaves
// the export to just write the workbook, since FlatButton39Click tests the hook first.
std::function<void(const QString&)>& OpenExport()
{
    static std::function<void(const QString&)> hook = [](const QString& file) {
        win::ShellExecute(QStringLiteral("open"), file);
    };
    return hook;
}
} // namespace ConsultaPrecoHooks

namespace {

// Titles hold accented letters and are decoded as UTF-8; field names are plain ASCII and go
// through Latin-1.
struct TDesignColumn {
    const char* field;
    const char* title;
    int width;
};
// The designed columns of the list, in their order.
const TDesignColumn kConsultaColumns[] = {{"CODIGO", "Código", 60},
                                          {"COD_BARRAS", "Cód.Barras", 110},
                                          {"NCM", "NCM", 80},
                                          {"NOME_PRODUTO", "Produto", 330},
                                          {"DEPARTAMENTO", "Departamento", 110},
                                          {"UNIDADE", "Und.", 40},
                                          {"CUSTO", "Custo", 80},
                                          {"VL_VENDA", "Vlr. Venda", 80},
                                          {"QT_ESTOQUE", "Qtde.", 70},
                                          {"QT_ESTOQUE_FISCAL", "Qtde. Fiscal", 80},
                                          {"PROD_QT_ATACADO", "Qt.Caixa", 70},
                                          {"PROD_VLVENDA_ATACADO", "Vlr.Caixa", 80},
                                          {"GRUPO", "Grupo", 110},
                                          {"SUBGRUPO_DESCRICAO", "Sub Grupo", 110},
                                          {"PROD_LOCALIZACAO", "Localização", 90},
                                          {"IMEI", "Cód.Fornec.", 90},
                                          {"NOME_VULGAR", "Modelo", 90},
                                          {"FABRICANTE", "Fabricante", 90},
                                          {"PROD_TIPOITEM", "Tipo Mercadoria", 150},
                                          {"PROD_SUBST", "Comp.c/S.T.", 70}};
// Columns the touch layout hides (designed positions 2, 3, 5 and 9 to 15).
const char* const kTouchHidden[] = {
    "COD_BARRAS",           "NCM",   "DEPARTAMENTO",       "QT_ESTOQUE",      "QT_ESTOQUE_FISCAL", "PROD_QT_ATACADO",
    "PROD_VLVENDA_ATACADO", "GRUPO", "SUBGRUPO_DESCRICAO", "PROD_LOCALIZACAO"};
// Sizes in force until ReadLayout finds a stored size or the touch layout sets its own.
constexpr int kDesignListFont = 12;
constexpr int kDesignTitleFont = 10;
// Both names are keys in colunas.ini shared by ReadLayout and WriteLayout. Changing one here makes
// the form ignore the layouts users have already stored.
const char* const kLayoutSection = "ContasReceber";
const char* const kFontSection = "ContasReceber-fonte";

// Ctrl + wheel over the list changes its fonts instead of scrolling.
class TConsultaWheelFilter : public QObject {
public:
    // The form is the QObject parent, so the filter is deleted with it and form_ needs no separate
    // ownership.
    explicit TConsultaWheelFilter(TConsultaPrecoF* form) : QObject(form), form_(form) {}
    // Returning true swallows the event. Without Ctrl, ListWheel returns false and the grid
    // scrolls as usual.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::Wheel) return false;
        auto* w = static_cast<QWheelEvent*>(e);
        return form_->ListWheel(w->angleDelta().y(), w->modifiers() & Qt::ControlModifier);
    }

private:
    TConsultaPrecoF* form_;
};

// A column missing from the result gives an empty text, so a comparison with a fixed word simply
// fails instead of stopping the caller.
QString RowText(TDataSet* ds, const char* field)
{
    TField* f = ds->FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

} // namespace

// Two kinds of missing data differ. Without a data module the defaults of TScreenSettings stay,
// rights granted. With one whose query is closed or empty, the value becomes an empty text:
// FiscalStock is then not "S" and the fiscal column is hidden, and ProductsRight is not "S" so
// ChooseRow opens no product form.
R::TScreenSettings TConsultaPrecoF::SettingsFromDataModule()
{
    R::TScreenSettings s;
    if (!dadosF) return s;
    auto text = [](TDataSet* ds, const char* field) {
        if (!ds || !ds->Active() || ds->IsEmpty()) return QString();
        TField* f = ds->FindField(QString::fromLatin1(field));
        return f ? f->AsString() : QString();
    };
    s.LineOfBusiness = text(dadosF->qryEmpresa, "EMPRESA_RAMOATIVIDADE");
    s.FiscalStock = text(dadosF->qryEmpresa, "EMPRESA_BO_ESTOQUE_FISCAL");
    s.CostRight = text(dadosF->qryUsuarios, "CUSTO_PRODUTO");
    s.ProductsRight = text(dadosF->qryUsuarios, "PRODUTOS");
    s.TouchStation = text(dadosF->qryECF, "ECF_TOUCH") == QLatin1String("S");
    s.ProgramFolder = dadosF->WorkingFolder();
    return s;
}

// A caller passing no database needs dadosF to exist, as its connection is used instead. The
// settings are fixed here for the life of the form; DesignColumns, called further down, already
// depends on them.
TConsultaPrecoF::TConsultaPrecoF(QWidget* owner, TDatabase* db, const R::TScreenSettings* settings)
    : TForm(owner), db_(db ? db : dadosF->Dados), settings_(settings ? *settings : SettingsFromDataModule())
{
    setObjectName(QStringLiteral("ConsultaPrecoF"));
    SetCaption(QStringLiteral("Pesquisa produtos"));
    SetClientSize(1000, 640);
    SetKeyPreview(true);
    ConsultaPrecoF = this;

    // Neither the query nor its data source has the form as owner, so the destructor deletes both.
    qryConsulta = new TQuery(db_);
    dsConsulta = new TDataSource(qryConsulta);
    // Formats are set after opening because the fields belong to the opened result. The statement
    // must therefore deliver all the columns named here, even PROD_CUSTO_ATACADO, which the list
    // does not show. The export writes DisplayText, so these formats reach the workbook too.
    qryConsulta->AfterOpen = [](TDataSet* ds) {
        for (const char* f :
             {"CUSTO", "VL_VENDA", "QT_ESTOQUE", "QT_ESTOQUE_FISCAL", "PROD_QT_ATACADO", "PROD_VLVENDA_ATACADO"})
            ds->FieldByName(QString::fromLatin1(f))->DisplayFormat = QStringLiteral("###,###,##0.00");
        ds->FieldByName(QStringLiteral("PROD_CUSTO_ATACADO"))->DisplayFormat = QStringLiteral("###,###,####0.0000");
    };

    Panel1 = new TPanel(this);
    Panel1->SetBounds(0, 0, 1000, 92);
    Label1 = new TLabel(Panel1);
    Label1->SetCaption(QStringLiteral("F2"));
    Label1->SetBounds(8, 6, 24, 18);
    Label2 = new TLabel(Panel1);
    Label2->SetCaption(QStringLiteral("Produtos (Pressione ENTER p/ localizar)"));
    Label2->SetBounds(36, 6, 360, 18);
    suiEdit1 = new TEdit(Panel1);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->SetBounds(8, 26, 786, 26);
    FlatButton39 = new TSpeedButton(Panel1);
    FlatButton39->SetName(QStringLiteral("FlatButton39"));
    FlatButton39->SetCaption(QStringLiteral("Excel"));
    FlatButton39->SetHint(QStringLiteral("Exportar para planilha"));
    FlatButton39->SetBounds(802, 26, 60, 26);
    Label4 = new TLabel(Panel1);
    Label4->SetCaption(QStringLiteral("Código"));
    Label4->SetBounds(870, 6, 100, 18);
    suiEdit2 = new TEdit(Panel1);
    suiEdit2->SetName(QStringLiteral("suiEdit2"));
    suiEdit2->SetCharCase(ecUpperCase);
    suiEdit2->SetBounds(870, 26, 120, 26);
    // Each row holds the address of the member that receives the new box, so the members are unset
    // until the loop below has run.
    struct {
        TCheckBox** box;
        const char* name;
        const char* caption;
        int left, top, width;
    } const boxes[] = {
        {&suiCheckBox1, "suiCheckBox1", "Somente no estoque", 8, 56, 170},
        {&suiCheckBox2, "suiCheckBox2", "Pesquisar quando inicia com...", 180, 56, 230},
        {&suiCheckBox3, "suiCheckBox3", "Mostrar Custo", 412, 56, 140},
        {&suiCheckBox4, "suiCheckBox4", "Produtos da balança", 554, 56, 180},
        {&suiCheckBox5, "suiCheckBox5", "Somente Merc.Revenda/Prod.Acabado", 8, 74, 300},
        {&suiCheckBox6, "suiCheckBox6", "Somente NCM Inválido", 310, 74, 180},
        {&suiCheckBox7, "suiCheckBox7", "Apartamentos", 492, 74, 150},
        {&suiCheckBox8, "suiCheckBox8", "Inativos", 644, 74, 100},
    };
    for (const auto& b : boxes) {
        auto* c = new TCheckBox(Panel1);
        c->SetName(QString::fromLatin1(b.name));
        c->SetCaption(QString::fromUtf8(b.caption));
        c->SetBounds(b.left, b.top, b.width, 18);
        *b.box = c;
    }
    // Ticked before any click handler is attached, so no search starts during construction.
    suiCheckBox5->SetChecked(true);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(0, 94, 1000, 480);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->SetDataSource(dsConsulta);
    DesignColumns();
    SetFonts(kDesignListFont, kDesignTitleFont);
    PopupMenu1 = new TPopupMenu(this);
    ReordenarColunas1 = PopupMenu1->Add(QStringLiteral("Reordenar Colunas"));
    suiDBGrid1->SetPopupMenu(PopupMenu1);
    wheelFilter_ = new TConsultaWheelFilter(this);
    // Wheel events over the rows reach the viewport of a Qt scroll area, so the filter has to sit
    // there and not on the grid itself.
    suiDBGrid1->viewport()->installEventFilter(wheelFilter_);

    Panel2 = new TPanel(this);
    Panel2->SetBounds(0, 576, 1000, 30);
    Label3 = new TLabel(Panel2);
    Label3->SetCaption(QStringLiteral("..."));
    Label3->SetBounds(8, 6, 980, 18);

    Panel6 = new TPanel(this);
    Panel6->SetBounds(0, 46, 310, 700);
    Panel6->SetVisible(false);
    // The first 32 buttons stand in 16 rows of two, the last three share row 16. Button i = 5 gets
    // row 2 and column 1, so left is 4 + 151 = 155 and top is 4 + 2 * 38 = 80.
    for (int i = 0; i < 35; ++i) {
        auto* b = new TSpeedButton(Panel6);
        b->SetName(QStringLiteral("GroupButton%1").arg(i + 1));
        const int row = i < 32 ? i / 2 : 16;
        const int col = i < 32 ? i % 2 : i - 32;
        b->SetBounds(4 + col * 151, 4 + row * 38, 149, 32);
        // The pointer is captured by value, since the loop variable is gone when the click comes.
        b->OnClick = [this, b](TObject*) { GroupButtonClick(b); };
        GroupButtons.push_back(b);
    }
    Panel8 = new TPanel(this);
    Panel8->SetBounds(0, 0, 1000, 44);
    Panel8->SetVisible(false);
    Image1 = new TImage(Panel8);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetBounds(950, 4, 40, 36);
    Image1->SetHint(QStringLiteral("Fechar"));
    struct {
        TSpeedButton** button;
        const char* name;
        const char* caption;
        int lines;
    } const scroll[] = {{&FlatButton18, "FlatButton18", "SOBE 1", -1},
                        {&FlatButton20, "FlatButton20", "DESCE 1", 1},
                        {&FlatButton21, "FlatButton21", "SOBE 5", -5},
                        {&FlatButton22, "FlatButton22", "DESCE 5", 5}};
    int left = 8;
    for (const auto& s : scroll) {
        auto* b = new TSpeedButton(Panel8);
        b->SetName(QString::fromLatin1(s.name));
        b->SetCaption(QString::fromLatin1(s.caption));
        b->SetBounds(left, 4, 110, 36);
        left += 116;
        // Copied out of the table because the table is local to the constructor, while the handler
        // lives as long as the button.
        const int lines = s.lines;
        b->OnClick = [this, lines](TObject*) { ScrollList(lines); };
        *s.button = b;
    }
    Panel5 = new TPanel(this);
    Panel5->SetName(QStringLiteral("Panel5"));
    Panel5->SetBounds(960, 94, 40, 480);
    Panel5->SetVisible(false);

    Timer1 = new TTimer(this);
    // Stays off until FormShow calls RestartDelay, so no search runs on a form that is not shown
    // yet.
    Timer1->SetEnabled(false);
    Timer1->SetInterval(500);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormResize(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    suiEdit1->OnEnter = [this](TObject* s) { suiEdit1Enter(s); };
    suiEdit2->OnEnter = [this](TObject* s) { suiEdit2Enter(s); };
    // Both fields share these three handlers. Entering and key-down differ per field, because
    // entering decides which field the search uses.
    for (TEdit* e : {suiEdit1, suiEdit2}) {
        e->OnExit = [this](TObject* s) { suiEdit1Exit(s); };
        e->OnKeyPress = [this](TObject* s, QChar& k) { suiEdit1KeyPress(s, k); };
        e->OnClick = [this](TObject* s) { suiEdit1Click(s); };
    }
    suiEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit1KeyDown(s, k, sh); };
    suiEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit2KeyDown(s, k, sh); };
    suiCheckBox2->OnClick = [this](TObject* s) { atu(s); };
    suiCheckBox3->OnClick = [this](TObject* s) { suiCheckBox3Click(s); };
    // These boxes change the search and so rerun it. suiCheckBox3 is left out because it merely
    // shows or hides a column.
    for (TCheckBox* c : {suiCheckBox1, suiCheckBox4, suiCheckBox5, suiCheckBox6, suiCheckBox7, suiCheckBox8})
        c->OnClick = [this](TObject* s) { suiCheckBox1Click(s); };
    suiDBGrid1->OnDblClick = [this](TObject* s) { suiDBGrid1DblClick(s); };
    suiDBGrid1->OnCellClick = [this](TColumn* c) { suiDBGrid1CellClick(c); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnTitleClick = [this](TColumn* c) { suiDBGrid1TitleClick(c); };
    suiDBGrid1->OnColEnter = [this](TObject* s) { suiDBGrid1ColEnter(s); };
    // Colours are layered: selection or striping first, then the stock warning on top, then the
    // default drawing with whatever the canvas holds. Drawing earlier would lose the warning
    // colours.
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        if (!canvas || !qryConsulta->Active() || qryConsulta->IsEmpty()) return;
        // The highlight needs keyboard focus as well as selection; without focus the current row
        // is painted like its neighbours.
        if ((state & gdSelected) && suiDBGrid1->Focused()) {
            // Colour numbers hold blue, green and red from the high byte down, the reverse of the
            // web notation beside them.
            canvas->Brush().SetColor(TColor(0xEEA77B)); // #7BA7EE
            canvas->Font().SetStyle(canvas->Font().Style() | fsBold);
        } else {
            if (RowText(qryConsulta, "STATUS") == QLatin1String("INATIVO"))
                canvas->Brush().SetColor(TColor(0x7171FF)); // #FF7171
            else canvas->Brush().SetColor(qryConsulta->RecNo() % 2 ? TColor(0xF0F0F2) : TColor(0xE3E9E0));
            canvas->Font().SetColor(clBlack);
        }
        // Services are left out, since a stock level says nothing about them.
        if (column && column->FieldName() == QLatin1String("QT_ESTOQUE") &&
            RowText(qryConsulta, "PROD_TIPOITEM") != QStringLiteral("SERVIÇO")) {
            const double stock = qryConsulta->FieldByName(QStringLiteral("QT_ESTOQUE"))->AsFloat();
            const double minimum = qryConsulta->FieldByName(QStringLiteral("MIN_ESTOQUE"))->AsFloat();
            // Being below a set minimum wins over being out of stock. Stock 3 with minimum 5 gives
            // white on red; stock 0 with minimum 0 gives red text on the row's own background;
            // stock 8 with minimum 5 changes nothing.
            if (minimum > 0 && minimum > stock) {
                canvas->Brush().SetColor(clRed);
                canvas->Font().SetColor(clWhite);
            } else if (stock <= 0) {
                canvas->Font().SetColor(clRed);
            }
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    ReordenarColunas1->OnClick = [this](TObject* s) { ReordenarColunas1Click(s); };
    FlatButton39->OnClick = [this](TObject* s) { FlatButton39Click(s); };
    Image1->OnClick = [this](TObject* s) { Image1Click(s); };
    Panel5->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int y) { Panel5Click(y); };
    Panel5->OnMouseMove = [this](TObject*, TShiftState, int, int y) { Panel5MouseMove(y); };
    Panel5->OnMouseLeave = [this](TObject*) { PointerLeftStrip(); };
    DoCreate();
}

// The grid is a child widget and outlives this body, so it is detached before its data source
// goes. The data source is deleted before the query it refers to. The Enter flag is cleared here
// as well as in FormClose, which covers a form destroyed without being closed.
TConsultaPrecoF::~TConsultaPrecoF()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (ConsultaPrecoF == this) ConsultaPrecoF = nullptr;
    suiDBGrid1->SetDataSource(nullptr);
    delete dsConsulta;
    delete qryConsulta;
}

// Rebuilds the designed list from nothing; ReadLayout later uses these columns as the reference
// for permitted fields, default titles, widths and visibility.
void TConsultaPrecoF::DesignColumns()
{
    suiDBGrid1->ClearColumns();
    for (const TDesignColumn& c : kConsultaColumns) {
        const QString field = QString::fromLatin1(c.field);
        // Without the cost right the list has no cost column at all: neither the check box nor
        // the export can bring it back.
        if (field == QLatin1String("CUSTO") && settings_.CostRight == QLatin1String("N")) continue;
        suiDBGrid1->AddColumn(field, QString::fromUtf8(c.title), c.width);
    }
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) {
        TColumn* col = suiDBGrid1->Columns(i);
        col->SetTitleColor(TColor(kTitleColor));
        const QString f = col->FieldName();
        // Both start hidden. The cost column is turned on by suiCheckBox3.
        if (f == QLatin1String("DEPARTAMENTO") || f == QLatin1String("CUSTO")) col->SetVisible(false);
    }
}

// With no program folder the path follows the process's current folder, so reading on show and
// writing on close meet in the same file as long as that folder does not change in between.
QString TConsultaPrecoF::LayoutFile() const
{
    const QString folder = settings_.ProgramFolder.isEmpty() ? QDir::currentPath() : settings_.ProgramFolder;
    return win::ResolveCase(QDir(folder).filePath(QStringLiteral("colunas.ini")));
}

int TConsultaPrecoF::ListFontSize() const { return suiDBGrid1->Font().Size(); }

int TConsultaPrecoF::TitleFontSize() const { return suiDBGrid1->horizontalHeader()->font().pointSize(); }

// The header keeps a font of its own, so setting the grid's font alone would leave the titles
// unchanged.
void TConsultaPrecoF::SetFonts(int list, int title)
{
    suiDBGrid1->Font().SetSize(list);
    QFont f = suiDBGrid1->horizontalHeader()->font();
    f.setPointSize(title);
    suiDBGrid1->horizontalHeader()->setFont(f);
}

// Rebuilds the columns as stored ones first, in stored order, then those the file does not
// mention, in designed order. With NOME_PRODUTO stored as 0 and CODIGO as 1 and nothing else, the
// list starts with those two, continues with COD_BARRAS and NCM, and loses no column.
void TConsultaPrecoF::ReadLayout()
{
    rtl::TIniFile ini(LayoutFile());
    const QString section = QString::fromLatin1(kLayoutSection);
    const QString sizeText = ini.ReadString(QString::fromLatin1(kFontSection), QStringLiteral("Size"), QString());
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    // One stored number serves rows and titles alike. A missing, non-numeric or non-positive value
    // leaves the current sizes.
    if (ok && size > 0) SetFonts(size, size);
    // No entry 0 means no stored layout, either on first use or after a reset, and the designed
    // columns stay untouched.
    if (!ini.ValueExists(section, QStringLiteral("FieldColuna0"))) return;
    struct TStored {
        QString field, title;
        int width;
        bool visible;
    };
    // Everything is copied out before ClearColumns, because defaults are still being read from the
    // existing columns while the file is walked.
    std::vector<TStored> stored;
    QStringList seen;
    for (int i = 0;; ++i) {
        const QString field =
            ini.ReadString(section, QStringLiteral("FieldColuna%1").arg(i), QString()).trimmed().toUpper();
        // The numbering must have no gaps: the first missing index ends the stored list.
        if (field.isEmpty()) break;
        TColumn* designed = suiDBGrid1->ColumnByField(field);
        // Repeats do occur. A list of 20 columns fills entries 0 to 19; a later list without CUSTO
        // rewrites 0 to 18, and the old entry 19 remains. It names either CUSTO, which that user's
        // list does not have, or a field already seen.
        if (!designed || seen.contains(field)) continue; // only the list's own columns
        seen << field;
        // Visibility comes from the designed column, not from the file, so a column shown during
        // one session starts the next one as designed.
        stored.push_back(
            {field, ini.ReadString(section, QStringLiteral("TitleColuna%1").arg(i), designed->TitleCaption()),
             ini.ReadInteger(section, QStringLiteral("WidthColuna%1").arg(i), designed->Width()), designed->Visible()});
    }
    // Fields absent from the file are appended, so a column added to the design still appears for
    // users with an older stored layout.
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) {
        TColumn* c = suiDBGrid1->Columns(i);
        if (!seen.contains(c->FieldName()))
            stored.push_back({c->FieldName(), c->TitleCaption(), c->Width(), c->Visible()});
    }
    suiDBGrid1->ClearColumns();
    for (const TStored& s : stored) {
        TColumn* c = suiDBGrid1->AddColumn(s.field, s.title, s.width);
        c->SetVisible(s.visible);
        c->SetTitleColor(TColor(kTitleColor));
    }
}

void TConsultaPrecoF::WriteLayout()
{
    rtl::TIniFile ini(LayoutFile());
    const QString section = QString::fromLatin1(kLayoutSection);
    // Erasing the section removes entry 0, which is how the next ReadLayout knows to keep the
    // designed order.
    if (ResetLayout) {
        ini.EraseSection(section);
    } else {
        for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) {
            TColumn* c = suiDBGrid1->Columns(i);
            ini.WriteString(section, QStringLiteral("FieldColuna%1").arg(i), c->FieldName());
            ini.WriteString(section, QStringLiteral("TitleColuna%1").arg(i), c->TitleCaption());
            ini.WriteInteger(section, QStringLiteral("WidthColuna%1").arg(i), c->Width());
        }
    }
    // Written even on a reset. Only the list's size is stored, so 12 for the rows and 10 for the
    // titles comes back as 12 for both.
    ini.WriteInteger(QString::fromLatin1(kFontSection), QStringLiteral("Size"), ListFontSize());
}

// Call it before showing the form: the panels are switched in FormShow. The window loses its close
// button here, and Image1 on the top panel takes over that role.
void TConsultaPrecoF::SetTouchLayout()
{
    touchLayout_ = true;
    setWindowFlag(Qt::WindowCloseButtonHint, false);
}

// Clears row selection so that single cells can be selected, which is when suiDBGrid1ColEnter
// matters.
void TConsultaPrecoF::SetCellSelection() { suiDBGrid1->SetOptions(suiDBGrid1->Options() & ~dgRowSelect); }

// The order matters. ReadLayout recreates the columns, so whatever hides or colours a column, and
// the touch font size, has to come after it.
void TConsultaPrecoF::FormShow(TObject*)
{
    SetWindowState(wsMaximized);
    const QString lob = settings_.LineOfBusiness.trimmed().toUpper();
    {
        // Setting the boxes here runs no search.
        const auto keep = suiCheckBox7->OnClick;
        // The handler is put aside and restored because SetChecked could otherwise trigger it.
        suiCheckBox7->OnClick = nullptr;
        suiCheckBox7->SetChecked(lob == QLatin1String("HOTEL"));
        suiCheckBox7->OnClick = keep;
    }
    if (lob == QStringLiteral("CAÇAMBAS")) suiCheckBox7->SetCaption(QStringLiteral("Somente Caçambas"));
    if (touchLayout_) {
        Panel1->SetVisible(false);
        Panel8->SetVisible(true);
        Panel6->SetVisible(true);
        Panel5->SetVisible(settings_.TouchStation);
        // Leaves 312 pixels on the left for the group buttons and, at a touch station, 44 on the
        // right for the drag strip.
        suiDBGrid1->SetBounds(312, 46, Width() - 312 - (settings_.TouchStation ? 44 : 0), Height() - 80);
        LabelGroupButtons();
    }
    // A form shown again starts without the group chosen last time.
    GroupFilter = -1;
    SubgroupFilter = -1;
    ReadLayout();
    if (touchLayout_) {
        SetFonts(14, 14);
        for (const char* f : kTouchHidden)
            if (TColumn* c = suiDBGrid1->ColumnByField(QString::fromLatin1(f))) c->SetVisible(false);
    }
    SortColumn = QStringLiteral("NOME_PRODUTO");
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i)
        suiDBGrid1->Columns(i)->SetTitleColor(TColor(i == 3 ? kSortTitleColor : kTitleColor));
    if (settings_.CostRight == QLatin1String("N")) suiCheckBox3->SetEnabled(false);
    // Any value other than "S", an empty one included, hides the fiscal stock.
    if (settings_.FiscalStock != QLatin1String("S"))
        if (TColumn* c = suiDBGrid1->ColumnByField(QStringLiteral("QT_ESTOQUE_FISCAL"))) c->SetVisible(false);
    // Opened for a given set of product keys, the form ticks the inactive box, unticks the resale
    // box and flips the cost box. Since the cost box is flipped and not set, showing the same form
    // twice turns it back.
    if (HasProductKeyFilter) {
        for (TCheckBox* c : {suiCheckBox3, suiCheckBox8, suiCheckBox5}) {
            const auto keep = c->OnClick;
            c->OnClick = nullptr;
            c->SetChecked(c == suiCheckBox3 ? !c->Checked() : c == suiCheckBox8);
            c->OnClick = keep;
        }
        // Its handler was detached during the loop, so it is called once by hand to bring the cost
        // column in line with the box.
        suiCheckBox3Click(suiCheckBox3);
    }
    if (Panel1->Visible()) {
        suiEdit1->SetFocus();
        suiEdit1Enter(suiEdit1); // the focus given while showing enters no control
    }
    // The first search is left to the timer, so the form is not held up by the query while it is
    // being shown.
    RestartDelay();
}

// A button keeps the group's name as caption and its code as hint, and GroupButtonClick reads the
// code back from the hint. Changing the hint text breaks the filter.
void TConsultaPrecoF::LabelGroupButtons()
{
    TQuery q(db_);
    // A group gets a button when at least one active resale or finished product lies in it, not
    // counting goods sold by KG with a 7-character barcode starting with 2. A group holding
    // nothing but such goods is left out.
    q.SQL.Add(QStringLiteral(
        "select g.CODIGO_GRUPO, g.GRUPO from GRUPO g where exists (select 1 from PRODUTOS p "
        "where p.CODIGO_GRUPO = g.CODIGO_GRUPO and p.STATUS = 'ATIVO' "
        "and p.PROD_TIPOITEM in ('MERCADORIA PARA REVENDA', 'PRODUTO ACABADO') "
        "and not (p.UNIDADE = 'KG' and char_length(p.COD_BARRAS) = 7 and p.COD_BARRAS starting with '2')) "
        "order by g.GRUPO"));
    q.Open();
    for (size_t i = 0; i < GroupButtons.size(); ++i) {
        TSpeedButton* b = GroupButtons[i];
        // Groups beyond the 32nd in name order get no button. The last three buttons, and unused
        // ones before them, keep an empty hint, which clears the group filter when clicked.
        if (i < 32 && !q.Eof()) {
            b->SetCaption(q.FieldByName(QStringLiteral("GRUPO"))->AsString());
            b->SetHint(q.FieldByName(QStringLiteral("CODIGO_GRUPO"))->AsString());
            q.Next();
        } else {
            b->SetCaption(QString());
            b->SetHint(QString());
        }
    }
}

// The timer is stopped first, so a search still waiting after the last key does not run on a
// closed form.
void TConsultaPrecoF::FormClose(TObject*, TCloseAction&)
{
    Timer1->SetEnabled(false);
    WriteLayout();
    if (dadosF) dadosF->KeepEnterKey = false;
}

// With key preview on, the form handles a key before the focused control. Outside browse mode Esc
// therefore closes the window from anywhere, and the Esc steps in the fields and the grid take
// effect in browse mode. F2 does nothing in the touch layout, where Panel1 is hidden.
void TConsultaPrecoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F2 && Panel1->Visible()) {
        Key = 0;
        CodeFieldActive = false;
        suiEdit1->SetFocus();
        suiEdit1->SelectAll();
    } else if (Key == VK_ESCAPE && !BrowseMode) {
        Key = 0;
        Close();
    }
}

// Controls are placed from left to right, each from the one before, so the order must stay. At
// width 1000 the description field gets 786, the button starts at 8 + 786 + 8 = 802 and the code
// field at 802 + 60 + 8 = 870, as designed. The description field does not shrink below 100.
void TConsultaPrecoF::FormResize(TObject*)
{
    suiEdit1->SetWidth(qMax(100, Width() - 214));
    FlatButton39->SetLeft(suiEdit1->Left() + suiEdit1->Width() + 8);
    Label4->SetLeft(FlatButton39->Left() + FlatButton39->Width() + 8);
    suiEdit2->SetLeft(Label4->Left());
    Panel1->SetWidth(Width());
    Panel2->SetTop(Height() - Panel2->Height());
    Panel2->SetWidth(Width());
    if (!touchLayout_)
        suiDBGrid1->SetBounds(0, Panel1->Height() + 2, Width(), Height() - Panel1->Height() - Panel2->Height() - 4);
    Panel5->SetLeft(Width() - Panel5->Width());
}

// Switching the timer off and on starts its 500 ms again, so a run of quick keystrokes ends in one
// search, half a second after the last.
void TConsultaPrecoF::RestartDelay()
{
    Timer1->SetEnabled(false);
    Timer1->SetEnabled(true);
}

void TConsultaPrecoF::Timer1Timer(TObject*)
{
    // Makes the timer fire once per restart; left on, it would repeat the search every half
    // second.
    Timer1->SetEnabled(false);
    Atualiza();
}

// Takes a snapshot of the screen and passes it on, so the rules code needs no access to the
// controls. Handlers that change a filter or the sort column have to do so before calling this.
void TConsultaPrecoF::Atualiza()
{
    R::TSearchInput in;
    in.Text = suiEdit1->Text();
    in.Code = suiEdit2->Text();
    in.CodeFieldActive = CodeFieldActive;
    in.OnlyInStock = suiCheckBox1->Checked();
    in.StartsWith = suiCheckBox2->Checked();
    in.ScaleOnly = suiCheckBox4->Checked();
    in.ResaleOnly = suiCheckBox5->Checked();
    in.InvalidNcmOnly = suiCheckBox6->Checked();
    in.Apartments = suiCheckBox7->Checked();
    in.Inactive = suiCheckBox8->Checked();
    in.TouchLayout = Panel6->Visible();
    in.GroupFilter = GroupFilter;
    in.SubgroupFilter = SubgroupFilter;
    in.SortColumn = SortColumn;
    in.BrowseMode = BrowseMode;
    in.TaxFixMode = TaxFixMode;
    in.SaleNumber = SaleNumber;
    in.HasProductKeyFilter = HasProductKeyFilter;
    in.ProductKeyFilter = ProductKeyFilter;
    in.LineOfBusiness = settings_.LineOfBusiness;
    qryConsulta->Close();
    // The callback may be run in the middle of the search and blocks on a modal form until a
    // subgroup is chosen or the form is closed.
    R::Atualiza(*db_, *qryConsulta, in, [this](int group) {
        TcadSelecionaSubGrupoF picker(this, db_);
        picker.GroupCode = group;
        picker.ShowModal();
        return picker.ChosenSubgroupCode;
    });
    // The picker step may have changed the subgroup in the input, so the result is copied back to
    // keep the form's filter in step with the rows shown.
    SubgroupFilter = in.SubgroupFilter;
    qryConsulta->First();
    if (touchLayout_) suiDBGrid1->SetFocus();
}

// The field entered last decides whether the search goes by description or by code. KeepEnterKey
// is held on while a search field has the focus.
void TConsultaPrecoF::suiEdit1Enter(TObject*)
{
    CodeFieldActive = false;
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TConsultaPrecoF::suiEdit2Enter(TObject*)
{
    CodeFieldActive = true;
    if (dadosF) dadosF->KeepEnterKey = true;
}

// CodeFieldActive is left as it is, so a search started from the grid still uses the field that
// was last entered.
void TConsultaPrecoF::suiEdit1Exit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

// Enter is excluded because it moves to the list and changes no text.
void TConsultaPrecoF::suiEdit1KeyPress(TObject*, QChar& Key)
{
    if (Key != QChar(13)) RestartDelay();
}

// Moving to the list starts no search and cancels none: a delay already running still fires and
// refreshes the rows. Key is set to 0 so the key is not handled a second time.
void TConsultaPrecoF::suiEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        suiEdit2->SetFocus();
    } else if (Key == VK_RETURN || Key == VK_DOWN || Key == VK_NEXT) {
        Key = 0;
        suiDBGrid1->SetFocus();
    }
}

void TConsultaPrecoF::suiEdit2KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    } else if (Key == VK_RETURN || Key == VK_DOWN || Key == VK_NEXT) {
        Key = 0;
        // An emptied code field asks for a new search here, so the list does not stay on the rows
        // of the earlier code.
        if (suiEdit2->Text().isEmpty()) RestartDelay();
        suiDBGrid1->SetFocus();
    }
}

// At a touch station a click opens the on-screen keyboard. The Enter flag is lowered while that
// form is open and raised again afterwards. Leaving the keyboard without text keeps the old search
// words, but the search still runs.
void TConsultaPrecoF::suiEdit1Click(TObject*)
{
    if (!settings_.TouchStation) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    QString typed;
    {
        TTecladoAlphaF keyboard(this);
        keyboard.ShowModal();
        typed = keyboard.FlatEdit1->Text();
    }
    if (dadosF) dadosF->KeepEnterKey = true;
    if (!typed.isEmpty()) suiEdit1->SetText(typed);
    Atualiza();
}

void TConsultaPrecoF::atu(TObject* Sender) { suiCheckBox1Click(Sender); }

// The focus moves after the search. If the code field was active, the search still uses it, and
// entering suiEdit1 then switches later searches to the description.
void TConsultaPrecoF::suiCheckBox1Click(TObject*)
{
    Atualiza();
    suiEdit1->SetFocus();
}

void TConsultaPrecoF::suiCheckBox3Click(TObject*)
{
    // The column is there only for a user with the cost right (see DesignColumns).
    if (TColumn* c = suiDBGrid1->ColumnByField(QStringLiteral("CUSTO"))) c->SetVisible(suiCheckBox3->Checked());
}

void TConsultaPrecoF::suiDBGrid1DblClick(TObject*) { ChooseRow(); }

// At a touch station one tap chooses the row; elsewhere it takes a double click or Enter.
void TConsultaPrecoF::suiDBGrid1CellClick(TColumn*)
{
    if (settings_.TouchStation) ChooseRow();
}

void TConsultaPrecoF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        ChooseRow();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        suiEdit1->SetFocus();
    }
}

// Ignored until a search has opened the query. The old highlight is removed from all titles before
// the new one is set, as the previous sort column is known by name and not by position.
void TConsultaPrecoF::suiDBGrid1TitleClick(TColumn* Column)
{
    if (!Column || !qryConsulta->Active()) return;
    if (Column->FieldName() != SortColumn)
        for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i) suiDBGrid1->Columns(i)->SetTitleColor(TColor(kTitleColor));
    Column->SetTitleColor(TColor(kSortTitleColor));
    SortColumn = Column->FieldName();
    Atualiza();
}

// A hidden first column cannot show the selection, so it is moved to the second one.
void TConsultaPrecoF::suiDBGrid1ColEnter(TObject*)
{
    if (suiDBGrid1->ColumnCount() > 1 && !suiDBGrid1->Columns(0)->Visible() && suiDBGrid1->SelectedIndex() == 0)
        suiDBGrid1->SetSelectedIndex(1);
}

// Rows and titles grow or shrink by one point per event, limited separately to 10 to 18. Rows at
// 17 and titles at 15 become 18 and 16, then 18 and 17. True tells the event filter to swallow the
// wheel, even when both sizes are already at their limit.
bool TConsultaPrecoF::ListWheel(int delta, bool ctrl)
{
    if (!ctrl || delta == 0) return false;
    int list = ListFontSize();
    int title = TitleFontSize();
    if (delta > 0) {
        if (list < 18) ++list;
        if (title < 18) ++title;
    } else {
        if (list > 10) --list;
        if (title > 10) --title;
    }
    SetFonts(list, title);
    return true;
}

// The mode flags are tested in a fixed order and the first one set wins; with none set the product
// opens for editing. A row without COD_PRODUTO counts as no product: the modes still close the
// form, but hand nothing over. Code, barcode and key are copied first, because a later search
// replaces the row.
void TConsultaPrecoF::ChooseRow()
{
    const bool hasProduct = qryConsulta->Active() && !qryConsulta->IsEmpty() &&
                            !qryConsulta->FieldByName(QStringLiteral("COD_PRODUTO"))->IsNull();
    if (hasProduct) ProductChosen = true;
    const QString code = hasProduct ? RowText(qryConsulta, "CODIGO") : QString();
    const QString barcode = hasProduct ? RowText(qryConsulta, "COD_BARRAS") : QString();
    const int key = hasProduct ? qryConsulta->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger() : -1;
    if (LabelMode) {
        // Labels take the barcode when it has 13 characters or at most 6; one of 7 or 8 characters
        // is replaced by the product's CODIGO.
        if (hasProduct && OnLabelChosen)
            OnLabelChosen(barcode.size() == 13 || barcode.size() <= 6 ? barcode : code, key);
        Close();
    } else if (PickOnlyMode) {
        // Passes no values on; ProductChosen, set above, tells the caller whether a product was
        // picked.
        Close();
    } else if (PriceCheckMode) {
        if (hasProduct) {
            if (principalF) principalF->ChosenProductCode = key;
            ChosenCode = code;
            ChosenBarcode = barcode;
        }
        Close();
    } else if (ImportMode) {
        if (hasProduct && principalF) {
            principalF->ChosenProductCode = key;
            principalF->ChosenIsForOwnUse =
                RowText(qryConsulta, "PROD_TIPOITEM") == QLatin1String("MATERIAL PARA USO E CONSUMO");
        }
        Close();
    } else if (PosMode) {
        if (hasProduct) {
            // The barcode is preferred, and CODIGO stands in when the product has none.
            const QString handed = barcode.isEmpty() ? code : barcode;
            // A callback set on this form takes precedence over the process-wide hook, so the code
            // is delivered once.
            if (OnPosCode) OnPosCode(handed);
            else if (ConsultaPrecoHooks::PosCodeField()) ConsultaPrecoHooks::PosCodeField()(handed);
        }
        Close();
    } else if (hasProduct && settings_.ProductsRight == QLatin1String("S")) {
        if (dadosF) dadosF->KeepEnterKey = false;
        {
            // The inner block destroys the product form before the search is repeated.
            TCadProdutosBasicoF form(this, db_);
            form.OpenProductCode = key;
            form.OpenProductMode = true;
            form.ShowModal();
        }
        Atualiza();
        // The new search puts the cursor on the first row, so the edited product is looked up
        // again by key. It may be gone from the result if the edit changed what the filters test.
        qryConsulta->Locate(QStringLiteral("COD_PRODUTO"), key);
        suiDBGrid1->SetFocus();
    }
}

void TConsultaPrecoF::ReordenarColunas1Click(TObject*)
{
    // Must be set before Close, because FormClose calls WriteLayout, which checks it to erase the
    // stored columns.
    ResetLayout = true;
    Close();
}

// Writes the titles to row 1 and the result from row 2 on, in the grid's current column order.
// Hidden columns are included. With the query closed, the workbook holds just the titles.
void TConsultaPrecoF::FlatButton39Click(TObject*)
{
    win::TWorkbook book;
    for (int c = 0; c < suiDBGrid1->ColumnCount(); ++c) {
        TColumn* col = suiDBGrid1->Columns(c);
        book.SetCell(1, c + 1, col->TitleCaption());
    }
    if (qryConsulta->Active()) {
        const bool scale = suiCheckBox4->Checked();
        int row = 2;
        // Walks the same query the grid displays, so the user's position is lost and the list
        // returns to the top afterwards.
        for (qryConsulta->First(); !qryConsulta->Eof(); qryConsulta->Next(), ++row) {
            for (int c = 0; c < suiDBGrid1->ColumnCount(); ++c) {
                TField* f = qryConsulta->FindField(suiDBGrid1->Columns(c)->FieldName());
                QString text = f ? f->DisplayText() : QString();
                // Scale barcodes lose their first character and then the leading zeros: 2001230
                // becomes 001230 and then 1230.
                if (scale && f && f->FieldName() == QLatin1String("COD_BARRAS")) {
                    text = text.mid(1);
                    while (text.startsWith(QLatin1Char('0'))) text.remove(0, 1);
                }
                book.SetCell(row, c + 1, text);
            }
        }
        qryConsulta->First();
    }
    book.AutoFit();
    const QString file = win::MapFileForWriting(QStringLiteral("c:\\rivurudi\\planilhas\\Pesquisa produtos.xlsx"));
    QString error;
    // A failed save ends here with the exception, so ExportedFile keeps its earlier value and
    // nothing is opened.
    if (!book.SaveToFile(file, &error)) throw rtl::Exception(error);
    ExportedFile = file;
    if (ConsultaPrecoHooks::OpenExport()) ConsultaPrecoHooks::OpenExport()(file);
}

// A hint that is not a number, as on an unused button, gives -1 and lists all groups again. The
// subgroup is cleared because it belonged to the previous group.
void TConsultaPrecoF::GroupButtonClick(TSpeedButton* button)
{
    bool ok = false;
    const int group = button->Hint().toInt(&ok);
    GroupFilter = ok ? group : -1;
    SubgroupFilter = -1;
    Atualiza();
}

// Moves the query's cursor, and the grid follows; negative counts go up.
void TConsultaPrecoF::ScrollList(int lines)
{
    if (qryConsulta->Active()) qryConsulta->MoveBy(lines);
}

void TConsultaPrecoF::Panel5Click(int y) { dragAnchor_ = y; }

// Turns dragging on the strip into scrolling, one line for a move of more than 30 pixels. From an
// anchor at 100, y = 130 does nothing, while y = 131 scrolls one line and becomes the new anchor.
// A fast jump to 200 is also one line. A negative anchor means no drag yet, so the first move just
// sets it.
void TConsultaPrecoF::Panel5MouseMove(int y)
{
    if (dragAnchor_ < 0) {
        dragAnchor_ = y;
    } else if (y > dragAnchor_ + 30) {
        ScrollList(1);
        dragAnchor_ = y;
    } else if (y < dragAnchor_ - 30) {
        ScrollList(-1);
        dragAnchor_ = y;
    }
}

// Forgetting the anchor keeps a pointer that comes back at another height from scrolling at once.
void TConsultaPrecoF::PointerLeftStrip() { dragAnchor_ = -1; }

void TConsultaPrecoF::Image1Click(TObject*) { Close(); }
