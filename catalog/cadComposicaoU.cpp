/*
 * Edits the component lines of one product in a read-only grid, with three floating edit boxes
 * standing in for cell editing. Typing in the product box opens the picker, and the chosen row
 * becomes a new line; typing a number or pressing Enter in the grid opens the editor of the
 * current column. Each change is written to the database at once through the rules functions, then
 * ReadLines reopens the query, recomputes the footer and, for a kit, puts the total into the
 * product's edit buffer. The caller sets ProductCode, Product and KindOf before showing the form,
 * because the first show already revalues a recipe.
 */
#include "catalog/cadComposicaoU.h"

#include "catalog/cadBuscaProdutoU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QPainter>

#include <cmath>

namespace CR = cadComposicaoRules;

TcadComposicaoF* cadComposicaoF = nullptr;

namespace {

const TColor kCompositionAlternate = 15066597;
const TColor kCompositionSelected = 15640443;
// Recipe figures need the extra decimals: 0.00012500 would show as 0.00 in the two-decimal kit
// format.
const char* const kCompositionEight = "########0.00000000";

// The flag lives in the shared dadosF, so it outlasts an editor and has to be switched back on
// every way out; the editors' OnExit and the form's destructor both do so.
void CompositionKeepEnter(bool on)
{
    if (dadosF) dadosF->KeepEnterKey = on;
}

} // namespace

TcadComposicaoF::TcadComposicaoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadComposicaoF"));
    SetCaption(QStringLiteral("Composição do Produto"));
    SetClientSize(760, 460);
    SetPosition(poScreenCenter);
    cadComposicaoF = this;

    qryKit = new TQuery(db_);
    for (const QString& line : CR::LinesStatement()) qryKit->SQL.Add(line);
    dsKit = new TDataSource(qryKit);

    lblProduto = new TLabel(this);
    lblProduto->SetCaption(QStringLiteral("Produto:"));
    lblProduto->SetBounds(8, 10, 70, 18);
    edProduto = new TEdit(this);
    edProduto->SetName(QStringLiteral("edProduto"));
    edProduto->SetCharCase(ecUpperCase);
    edProduto->SetBounds(80, 8, 500, 24);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 40, 744, 360);
    DBGrid1->SetDataSource(dsKit);
    // The grid never edits its cells, so a value can reach KIT only through the editors and
    // UpdateLine, which keeps the line value in step.
    DBGrid1->SetOptions(DBGrid1->Options() & ~dgEditing);
    DBGrid1->SetReadOnly(true);
    // Column order matters: FormShow and the two calls below address columns by position, 2 being
    // KIT_VL_UNIT and 5 KIT_VL_VENDA.
    DBGrid1->AddColumn(QStringLiteral("CODIGO"), QStringLiteral("Código"), 70);
    DBGrid1->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 300);
    // Lime is more than decoration: the draw handler tests for this colour to leave the row
    // banding out of the cell, so resetting it to clWindow in FormShow also brings the banding
    // back.
    DBGrid1->AddColumn(QStringLiteral("KIT_VL_UNIT"), QStringLiteral("Vlr.Unit"), 100)->SetColor(clLime);
    DBGrid1->AddColumn(QStringLiteral("UNIDADE"), QStringLiteral("UND"), 50);
    DBGrid1->AddColumn(QStringLiteral("KIT_QTDE"), QStringLiteral("Qtde"), 90)->SetColor(clLime);
    DBGrid1->AddColumn(QStringLiteral("KIT_VL_VENDA"), QStringLiteral("Vlr Venda"), 110)->SetColor(clLime);
    DBGrid1->Columns(1)->SetReadOnly(true);
    DBGrid1->Columns(3)->SetReadOnly(true);

    lblRodape = new TLabel(this);
    lblRodape->setObjectName(QStringLiteral("lblRodape"));
    lblRodape->SetBounds(8, 410, 400, 20);
    btnConcluir = new TButton(this);
    btnConcluir->SetName(QStringLiteral("btnConcluir"));
    btnConcluir->SetCaption(QStringLiteral("Concluir"));
    btnConcluir->SetBounds(652, 408, 100, 30);

    auto editor = [this](const char* name) {
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(name));
        e->SetVisible(false);
        e->OnEnter = [](TObject*) { CompositionKeepEnter(true); };
        // Leaving the box by any route hides it without saving; only the keys handled in
        // EditorKeyDown write the value.
        e->OnExit = [e](TObject*) {
            CompositionKeepEnter(false);
            e->SetVisible(false);
        };
        e->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { EditorKeyDown(s, k, sh); };
        return e;
    };
    edVlUnit = editor("edVlUnit");
    edQtde = editor("edQtde");
    edVlVenda = editor("edVlVenda");

    OnShow = [this](TObject* s) { FormShow(s); };
    edProduto->OnChange = [this](TObject* s) { edProdutoChange(s); };
    edProduto->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edProdutoKeyDown(s, k, sh); };
    edProduto->OnClick = [this](TObject*) { edProduto->SelectAll(); };
    DBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { DBGrid1KeyPress(s, k); };
    DBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                       TGridDrawState state) {
        TCanvas* canvas = DBGrid1->Canvas();
        if (!canvas || !qryKit->Active() || qryKit->IsEmpty()) return;
        // Rows alternate by the parity of their top edge.
        const long band = std::lround(double(rect.top() + 2) / double(rect.height() + 1));
        TColor back = band % 2 ? clWhite : kCompositionAlternate;
        if (column && column->Color() == clLime) back = clLime;
        canvas->Brush().SetColor(back);
        canvas->Font().SetColor(clBlack);
        // Tested last so that the selection colour wins over both banding and lime, and only while
        // the grid has the focus.
        if ((state & gdSelected) && DBGrid1->Focused()) {
            canvas->Brush().SetColor(kCompositionSelected);
            canvas->Font().SetStyle(canvas->Font().Style() | fsBold);
        }
        DBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    btnConcluir->OnClick = [this](TObject*) { Close(); };
    DoCreate();
}

TcadComposicaoF::~TcadComposicaoF()
{
    CompositionKeepEnter(false);
    // The grid lets go of the source before it is deleted, and the source goes before the query it
    // reads.
    DBGrid1->SetDataSource(nullptr);
    delete dsKit;
    delete qryKit;
    if (cadComposicaoF == this) cadComposicaoF = nullptr;
}

// KindOf takes precedence over the PROD_TIPOITEM field, so a kind changed on the calling screen
// counts at once. With neither available the kind stays empty.
bool TcadComposicaoF::RecipeMode() const
{
    QString kind;
    if (KindOf) kind = KindOf();
    else if (Product && Product->FindField(QStringLiteral("PROD_TIPOITEM")))
        kind = Product->FieldByName(QStringLiteral("PROD_TIPOITEM"))->AsString();
    return CR::RecipeMode(kind);
}

void TcadComposicaoF::FormShow(TObject*)
{
    // Revaluation and column setup run once per form, however often it is shown. They come before
    // ReadLines so that the first listing already carries the current costs.
    if (!painted_) {
        painted_ = true;
        if (RecipeMode()) {
            CR::Revalue(*db_, ProductCode);
            DBGrid1->Columns(2)->SetTitleCaption(QStringLiteral("Custo"));
            DBGrid1->Columns(5)->SetTitleCaption(QStringLiteral("Custo Frac."));
            DBGrid1->Columns(5)->SetReadOnly(true);
            DBGrid1->Columns(2)->SetColor(clWindow);
            DBGrid1->Columns(5)->SetColor(clWindow);
        }
    }
    ReadLines();
    edProduto->SetFocus();
}

void TcadComposicaoF::ReadLines()
{
    // Reopening is what makes written changes visible, and it loses the current row; a caller that
    // needs its place must locate it again.
    qryKit->Close();
    qryKit->ParamByName(QStringLiteral("pProduto")).SetAsInteger(ProductCode);
    qryKit->Open();
    const bool recipe = RecipeMode();
    for (const char* f : {"KIT_VL_UNIT", "KIT_QTDE", "KIT_VL_VENDA"})
        if (TField* field = qryKit->FindField(QLatin1String(f)))
            field->DisplayFormat = recipe ? QLatin1String(kCompositionEight) : QStringLiteral("###,###,##0.00");
    const CR::TTotals totals = CR::ReadTotals(*db_, ProductCode);
    // A recipe stops here, so its product keeps its own stock, cost and sale price.
    if (recipe) {
        lblRodape->SetCaption(QStringLiteral("Qtde Total: ") +
                              rtl::FormatFloat(QLatin1String(kCompositionEight), totals.Quantity));
        return;
    }
    lblRodape->SetCaption(QStringLiteral("Valor Total: ") +
                          rtl::FormatFloat(QStringLiteral("########0.00"), totals.Value));
    // Fields are set only while the product is being edited or inserted, and nothing is posted
    // here; the figures stay in the edit buffer. Lines of 10.00 and 5.50 leave VL_VENDA at 15.50
    // with cost and both stocks at 0.
    if (Product && Product->Active() && (Product->State() == dsEdit || Product->State() == dsInsert)) {
        Product->FieldByName(QStringLiteral("QT_ESTOQUE"))->SetAsFloat(0);
        Product->FieldByName(QStringLiteral("QT_ESTOQUE_FISCAL"))->SetAsFloat(0);
        Product->FieldByName(QStringLiteral("CUSTO"))->SetAsFloat(0);
        Product->FieldByName(QStringLiteral("VL_VENDA"))->SetAsFloat(totals.Value);
    }
}

void TcadComposicaoF::edProdutoChange(TObject*)
{
    // Setting the text from code fires this handler again. The flag stops the chosen name from
    // opening a second picker, and the empty test does the same for a cleared box.
    if (settingText_ || edProduto->Text().isEmpty()) return;
    const bool recipe = RecipeMode();
    const QString kind = KindOf ? KindOf() : QString();
    // The picker lives on the stack, so its result fields must be read before this method returns.
    // Kind boxes and cost mode are set ahead of SetSearchText, which starts the search.
    TcadBuscaProdutoF picker(this, db_);
    picker.CostMode = recipe;
    picker.chkDemais->SetChecked(true);
    picker.chkAcabado->SetChecked(false);
    picker.chkUsoConsumo->SetChecked(false);
    // An in-process recipe takes no in-process products.
    if (kind.trimmed().toUpper() == QLatin1String("PRODUTO EM PROCESSO")) picker.chkEmProcesso->SetChecked(false);
    picker.SetSearchText(edProduto->Text());
    picker.ShowModal();
    settingText_ = true;
    if (picker.ProductCode < 0) {
        edProduto->SetText(QString());
        settingText_ = false;
        return;
    }
    // The price is copied into the line: a recipe takes the component's cost, a kit its sale
    // price.
    const double value = recipe ? picker.Cost.ToDouble() : picker.SalePrice.ToDouble();
    edProduto->SetText(picker.ProductName);
    CR::AddLine(*db_, ProductCode, picker.ProductCode, value);
    ReadLines();
    edProduto->SetText(QString());
    settingText_ = false;
    edProduto->SetFocus();
}

void TcadComposicaoF::edProdutoKeyDown(TObject*, Word& Key, TShiftState)
{
    // Enter with text in the box is left alone; only an empty box, or the Down key, hands the
    // focus to the grid.
    if ((Key == VK_RETURN && edProduto->Text().isEmpty()) || Key == VK_DOWN) {
        Key = 0;
        DBGrid1->SetFocus();
    }
}

TEdit* TcadComposicaoF::EditorOf(const QString& field) const
{
    if (field == QLatin1String("KIT_VL_UNIT")) return edVlUnit;
    if (field == QLatin1String("KIT_QTDE")) return edQtde;
    // In a recipe the line value follows from cost and quantity, so it gets no editor.
    if (field == QLatin1String("KIT_VL_VENDA") && !RecipeMode()) return edVlVenda;
    return nullptr;
}

TEdit* TcadComposicaoF::OpenEditor(const QString& typed)
{
    if (!qryKit->Active() || qryKit->IsEmpty()) return nullptr;
    TColumn* column = DBGrid1->SelectedColumn();
    TEdit* editor = column ? EditorOf(column->FieldName()) : nullptr;
    if (!editor) return nullptr;
    // The left edge adds up the visible columns before the current one. For KIT_QTDE at the
    // initial widths that is 8 + 12 + 70 + 300 + 100 + 50 = 540.
    int left = DBGrid1->Left() + 12;
    for (int i = 0; i < column->Index(); ++i)
        if (DBGrid1->Columns(i)->Visible()) left += DBGrid1->Columns(i)->Width();
    editor->SetBounds(left, DBGrid1->Top() + 24 * qryKit->RecNo(), column->Width(), 24);
    editor->SetVisible(true);
    editor->raise();
    editor->SetText(typed);
    editor->SetFocus();
    // The caret goes behind the typed character, so the next digit continues the number: 1 then 2
    // reads 12.
    editor->SetSelStart(typed.size());
    return editor;
}

void TcadComposicaoF::DBGrid1KeyPress(TObject*, QChar& Key)
{
    // The key that opens the editor is also its first character, and it is swallowed only if an
    // editor did open. Enter opens the editor blank.
    if (Key.isDigit() || Key == QLatin1Char(',')) {
        if (OpenEditor(QString(Key))) Key = QChar();
    } else if (Key == QLatin1Char('\r')) {
        if (OpenEditor(QString())) Key = QChar();
    }
}

void TcadComposicaoF::DBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_DELETE || !qryKit->Active() || qryKit->IsEmpty()) return;
    Key = 0;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    CR::DeleteLine(*db_, ProductCode, qryKit->FieldByName(QStringLiteral("KIT_ITEM"))->AsInteger());
    ReadLines();
}

void TcadComposicaoF::EditorKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    auto* editor = dynamic_cast<TEdit*>(Sender);
    if (!editor) return;
    const bool quantity = editor == edQtde;
    // Up and Down save only in the quantity box, for filling in quantities row after row; other
    // keys go on to the edit box.
    if (!(Key == VK_RETURN || (quantity && (Key == VK_UP || Key == VK_DOWN)))) return;
    const Word pressed = Key;
    Key = 0;
    // Blank or unreadable text writes nothing and leaves the editor open.
    if (editor->Text().trimmed().isEmpty()) return;
    double value = 0;
    if (!rtl::TryStrToFloat(editor->Text(), value)) return;
    // Taken before ReadLines reopens the query, while the cursor still stands on the edited line.
    const int item = qryKit->FieldByName(QStringLiteral("KIT_ITEM"))->AsInteger();
    const CR::TColumn column = editor == edVlUnit ? CR::TColumn::UnitValue
                               : quantity         ? CR::TColumn::Quantity
                                                  : CR::TColumn::LineValue;
    try {
        CR::UpdateLine(*db_, ProductCode, item, column, value);
    } catch (...) {
        // The editor is closed and the grid focused before the error is reported, and the line is
        // not read again.
        editor->SetText(QString());
        editor->SetVisible(false);
        DBGrid1->SetFocus();
        Application->HandleException(this, std::current_exception());
        return;
    }
    editor->SetText(QString());
    ReadLines();
    // Back to the edited line first, so that Prior and Next below step from it and not from the
    // top of the list.
    qryKit->Locate(QStringLiteral("KIT_ITEM"), item);
    editor->SetVisible(false);
    DBGrid1->SetFocus();
    if (quantity && pressed == VK_UP) qryKit->Prior();
    if (quantity && pressed == VK_DOWN) qryKit->Next();
}
