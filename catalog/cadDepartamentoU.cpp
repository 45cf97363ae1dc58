/*
 * Keeps the departments in one table that feeds the name edit, the grid and the colour box. F2
 * starts a new row, while F3 and F4 change meaning with the table's state: alter and delete when
 * browsing, save and cancel when editing. dsDepartamentosDataChange follows that state and sets
 * captions and enabled controls, and the click handlers read the captions back to know which
 * action is meant. The colour box is not bound to the table, so its value is copied in and out by
 * hand.
 */
#include "catalog/cadDepartamentoU.h"

#include "core/DadosU.h"
#include "core/SimpleRegister.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ColorBox.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"

// When db is null the data module must already exist, as its database is taken at once.
TcadDepartamentosF::TcadDepartamentosF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadDepartamentosF"));
    SetCaption(QStringLiteral("Departamentos"));
    SetClientSize(520, 420);
    SetPosition(poScreenCenter);
    // The form has to see keys before the focused control does, or F2 to F4 would not work while
    // the edit or the grid has the focus.
    SetKeyPreview(true);

    tbDepartamentos = new TTable(db_);
    tbDepartamentos->TableName = QStringLiteral("DEPARTAMENTOS");
    // Ordering by name makes the grid alphabetical, and decides which row the letter search
    // reaches first.
    tbDepartamentos->IndexFieldNames = QStringLiteral("DEPARTAMENTO");
    dsDepartamentos = new TDataSource(tbDepartamentos);

    auto* l1 = new TLabel(this);
    l1->SetCaption(QStringLiteral("Nome do Departamento*"));
    l1->SetBounds(10, 10, 300, 18);
    suiDBEdit3 = new TDBEdit(this);
    suiDBEdit3->SetName(QStringLiteral("suiDBEdit3"));
    suiDBEdit3->SetCharCase(ecUpperCase);
    suiDBEdit3->SetDataSource(dsDepartamentos);
    suiDBEdit3->SetDataField(QStringLiteral("DEPARTAMENTO"));
    suiDBEdit3->SetBounds(10, 28, 330, 24);
    auto* l2 = new TLabel(this);
    l2->SetCaption(QStringLiteral("Cor"));
    l2->SetBounds(350, 10, 160, 18);
    suiColorBox1 = new TColorBox(this);
    suiColorBox1->SetName(QStringLiteral("suiColorBox1"));
    suiColorBox1->SetBounds(350, 28, 160, 24);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 60, 500, 300);
    suiDBGrid1->SetDataSource(dsDepartamentos);
    suiDBGrid1->AddColumn(QStringLiteral("COD_DEPARTAMENTO"), QStringLiteral("Código"), 70);
    suiDBGrid1->AddColumn(QStringLiteral("DEPARTAMENTO"), QStringLiteral("Departamentos"), 400);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        suiDBGrid1DrawColumnCell(s, rect, dataCol, column, state);
    };

    auto button = [this](const QString& name, const QString& caption, int left) {
        return vcl::Make<TButton>(this, name, caption, {left, 370, 130, 32});
    };
    suiButton3 = button(QStringLiteral("suiButton3"), QStringLiteral("F2 - Cadastrar"), 10);
    suiButton2 = button(QStringLiteral("suiButton2"), QStringLiteral("F3 - Alterar"), 146);
    suiButton4 = button(QStringLiteral("suiButton4"), QStringLiteral("F4 - Excluir"), 282);
    auto* status = new TLabel(this);
    status->SetCaption(QStringLiteral("::.Mirav Rivurudi.::"));
    status->SetBounds(10, 404, 300, 16);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    // Moving to another row and entering or leaving an edit both run the same refresh, so buttons
    // and colour box keep up with either.
    dsDepartamentos->OnDataChange = [this](TDataSource*, TField*) { dsDepartamentosDataChange(); };
    dsDepartamentos->OnStateChange = [this](TDataSource*) { dsDepartamentosDataChange(); };
    DoCreate();
}

TcadDepartamentosF::~TcadDepartamentosF()
{
    // A row still being typed is dropped rather than left pending when the table is deleted.
    if (tbDepartamentos->Active() && tbDepartamentos->State() != dsBrowse) tbDepartamentos->Cancel();
    delete dsDepartamentos;
    delete tbDepartamentos;
}

void TcadDepartamentosF::FormShow(TObject*)
{
    tbDepartamentos->Open();
    // Called directly as well, so that the controls are right even if opening the table raised no
    // event, as when the form is shown again.
    dsDepartamentosDataChange();
}

void TcadDepartamentosF::dsDepartamentosDataChange()
{
    const bool editing = tbDepartamentos->State() == dsInsert || tbDepartamentos->State() == dsEdit;
    // The box follows the current row only while browsing. During an edit, a change of the name
    // field also arrives here and would otherwise throw away a colour picked but not yet saved.
    if (!editing) {
        TColor color = clWhite;
        if (tbDepartamentos->Active() && !tbDepartamentos->IsEmpty())
            IdentToColor(tbDepartamentos->FieldByName(QStringLiteral("COR"))->AsString(), color);
        suiColorBox1->SetSelected(color);
    }
    // suiButton2Click and suiButton4Click compare these captions to choose their action, so a
    // changed text must be changed there too.
    suiButton2->SetCaption(editing ? QStringLiteral("F3 - Salvar") : QStringLiteral("F3 - Alterar"));
    suiButton4->SetCaption(editing ? QStringLiteral("F4 - Cancelar") : QStringLiteral("F4 - Excluir"));
    suiDBEdit3->SetEnabled(editing);
    suiColorBox1->SetEnabled(editing);
    suiDBGrid1->SetEnabled(!editing);
    suiButton3->SetEnabled(!editing);
    // An insert into an empty table counts as having a row, or the first department could be
    // neither saved nor cancelled.
    const bool rows = editing || (tbDepartamentos->Active() && !tbDepartamentos->IsEmpty());
    suiButton2->SetEnabled(rows);
    suiButton4->SetEnabled(rows);
}

void TcadDepartamentosF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    registro::PressBarKey(Key, Shift, {{VK_F2, suiButton3}, {VK_F3, suiButton2}, {VK_F4, suiButton4}});
}

void TcadDepartamentosF::suiButton3Click(TObject*)
{
    // Append puts the table in insert state, and the resulting refresh enables the name edit,
    // which must happen before the edit can take the focus below.
    tbDepartamentos->Append();
    // From the generator: two stations inserting at once never take the same code.
    tbDepartamentos->FieldByName(QStringLiteral("COD_DEPARTAMENTO"))
        ->SetAsInteger(int(db_->GenId(QStringLiteral("GEN_DEPARTAMENTOS_ID"))));
    // The refresh leaves the box alone during an insert, so the colour of the row left behind has
    // to be cleared here.
    suiColorBox1->SetSelected(clWhite);
    suiDBEdit3->SetFocus();
}

void TcadDepartamentosF::suiButton2Click(TObject*)
{
    if (suiButton2->Caption() == QLatin1String("F3 - Alterar")) {
        tbDepartamentos->Edit();
        suiDBEdit3->SetFocus();
        return;
    }
    // Pressing F3 does not move the focus out of the edit, so the typed text is pushed into the
    // field before it is checked and posted.
    suiDBEdit3->UpdateRecord();
    // A name of blanks counts as empty. The table stays in its edit state, so the user can go on
    // typing.
    if (tbDepartamentos->FieldByName(QStringLiteral("DEPARTAMENTO"))->AsString().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Favor Preencher os Campos Obrigatórios!"), mtWarning, {mbOK});
        suiDBEdit3->SetFocus();
        return;
    }
    // The colour is stored as text, the form that IdentToColor turns back into a colour for the
    // box and the grid. It must be set before Post, while the row is still editable.
    tbDepartamentos->FieldByName(QStringLiteral("COR"))->SetAsString(ColorToIdent(suiColorBox1->Selected()));
    tbDepartamentos->Post();
    MessageDlg(QStringLiteral("Salvo com sucesso!"), mtInformation, {mbOK});
    // Post has ended the edit and the refresh has enabled the grid again, so it can take the
    // focus.
    suiDBGrid1->SetFocus();
}

void TcadDepartamentosF::suiButton4Click(TObject*)
{
    if (suiButton4->Caption() == QLatin1String("F4 - Cancelar")) {
        tbDepartamentos->Cancel();
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja Excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    try {
        tbDepartamentos->Delete();
    } catch (const EDatabaseError&) {
        // The database refuses: rows elsewhere still point at the department.
        tbDepartamentos->Refresh();
        MessageDlg(QStringLiteral("Impossível excluir. Departamento relacionado em outras telas!"), mtWarning, {mbOK});
        return;
    }
    MessageDlg(QStringLiteral("Departamento excluído com sucesso!"), mtInformation, {mbOK});
}

// Goes to the first department that starts with the typed character, ignoring case. The scan
// starts at the top each time: with ALFA, BAZAR and BEBIDAS, b stops at BAZAR, and a second b
// stops there again. Without a match the first row becomes current. Keys such as Enter or Esc are
// not printable and change nothing.
void TcadDepartamentosF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    if (!Key.isPrint() || !tbDepartamentos->Active()) return;
    const QString letter = QString(Key);
    for (tbDepartamentos->First(); !tbDepartamentos->Eof(); tbDepartamentos->Next())
        if (tbDepartamentos->FieldByName(QStringLiteral("DEPARTAMENTO"))
                ->AsString()
                .startsWith(letter, Qt::CaseInsensitive))
            return;
    tbDepartamentos->First();
}

// Each row in its department's colour, with its text kept readable on dark colours; the current
// row keeps the selection's colours so that it can be seen.
void TcadDepartamentosF::suiDBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column, int State)
{
    TCanvas* canvas = suiDBGrid1->Canvas();
    TColor color = clWhite;
    // The colour comes from the table's current record, which relies on the grid standing the
    // table on the row it is painting. A selected cell, or a COR text that names no colour, is
    // left as the grid draws it.
    if (!canvas || (State & gdSelected) ||
        !IdentToColor(tbDepartamentos->FieldByName(QStringLiteral("COR"))->AsString(), color))
        return;
    canvas->Brush().SetColor(color);
    const QColor c = ColorToQColor(color);
    // Weighted brightness from 0 to 255 picks the text colour. Pure red gives 0.299 * 255, about
    // 76, which is below 140 and gets white text; yellow gives about 226 and gets black.
    canvas->Font().SetColor(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue() < 140 ? clWhite : clBlack);
    suiDBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}
