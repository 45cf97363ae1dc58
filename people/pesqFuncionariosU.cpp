/*
 * Searches employees in a grid and moves the caller's employee table to the one chosen. Each
 * change of the text or of the inactive box goes through RunEmployeeSearch, which reopens one
 * fixed statement with new parameters. Enter, a double click or the button ends in ChooseEmployee,
 * which locates the row's code in that table and closes the form. Two pieces of state link the
 * grid handlers: SortColumn, set by a title click, names the field that TypeAhead is compared
 * with, and TypeAhead collects the typed characters until a handler or the timer empties it.
 */
#include "people/pesqFuncionariosU.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {
// TColor keeps blue in the high byte and red in the low one: 0x87, 0x53, 0x23 are blue 135, green
// 83, red 35.
constexpr TColor kSortTitleColor = 0x875323;   // RGB(35, 83, 135)
constexpr TColor kNormalTitleColor = 0xD28E51; // RGB(81, 142, 210)
}

TpesqFuncionariosF::TpesqFuncionariosF(QWidget* owner, TTable* employees, TDatabase* db)
    : TForm(owner), employees_(employees)
{
    setObjectName(QStringLiteral("pesqFuncionariosF"));
    SetCaption(QStringLiteral("Pesquisa Funcionários"));
    SetClientSize(640, 440);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    // The employee table supplies the database when db is null, so it must be given in that case.
    qryFuncionarios = new TQuery(db ? db : employees->Database());
    qryFuncionarios->SQL.Add(
        QStringLiteral("SELECT F.COD_FUNCIONARIO, F.NM_FUNCIONARIO, F.APELIDO, D.DEPARTAMENTO, F.FUNC_STATUS"));
    // The left join keeps employees without a department. Their DEPARTAMENTO is null and cannot
    // match, but the name or the nickname still can.
    qryFuncionarios->SQL.Add(
        QStringLiteral("FROM FUNCIONARIO F LEFT JOIN DEPARTAMENTOS D ON D.COD_DEPARTAMENTO = F.COD_DEPARTAMENTO"));
    qryFuncionarios->SQL.Add(QStringLiteral("WHERE F.FUNC_STATUS = :pStatus"));
    // The parenthesis opened here closes after the third LIKE. Without it the OR terms would
    // escape the status condition and bring in employees of the other status.
    qryFuncionarios->SQL.Add(QStringLiteral("AND (udf_CollateBr(F.NM_FUNCIONARIO) LIKE udf_CollateBr(:pBusca)"));
    qryFuncionarios->SQL.Add(QStringLiteral("  OR udf_CollateBr(F.APELIDO) LIKE udf_CollateBr(:pBusca)"));
    qryFuncionarios->SQL.Add(QStringLiteral("  OR udf_CollateBr(D.DEPARTAMENTO) LIKE udf_CollateBr(:pBusca))"));
    qryFuncionarios->SQL.Add(QStringLiteral("ORDER BY F.NM_FUNCIONARIO"));
    dsFuncionarios = new TDataSource(qryFuncionarios);

    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("PESQUISAR:"));
    label->SetBounds(8, 12, 90, 18);
    suiEdit1 = new TEdit(this);
    suiEdit1->SetName(QStringLiteral("suiEdit1"));
    suiEdit1->SetCharCase(ecUpperCase);
    suiEdit1->SetBounds(100, 8, 340, 26);
    suiCheckBox1 = new TCheckBox(this);
    suiCheckBox1->SetName(QStringLiteral("suiCheckBox1"));
    suiCheckBox1->SetCaption(QStringLiteral(" Funcionários Inativos"));
    suiCheckBox1->SetBounds(450, 10, 182, 22);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 42, 624, 340);
    suiDBGrid1->SetDataSource(dsFuncionarios);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    suiDBGrid1->AddColumn(QStringLiteral("NM_FUNCIONARIO"), QStringLiteral("Nome do Funcionário"), 270);
    suiDBGrid1->AddColumn(QStringLiteral("APELIDO"), QStringLiteral("Apelido"), 150);
    suiDBGrid1->AddColumn(QStringLiteral("DEPARTAMENTO"), QStringLiteral("Departamento"), 170);
    auto* hint = new TLabel(this);
    hint->SetCaption(QStringLiteral("Obs: Dois cliques ou enter para ver o cadastro"));
    hint->SetBounds(8, 396, 400, 18);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("OK"));
    suiButton1->SetBounds(532, 390, 100, 32);
    Timer1 = new TTimer(this);
    Timer1->SetInterval(1200);
    // The timer runs for as long as the form exists and is not restarted by keys, so the
    // type-ahead is emptied at each 1200 ms tick.
    Timer1->SetEnabled(true);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiEdit1->OnChange = [this](TObject* s) { suiEdit1Change(s); };
    suiEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiEdit1KeyDown(s, k, sh); };
    suiCheckBox1->OnClick = [this](TObject* s) { suiCheckBox1Click(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { suiDBGrid1KeyPress(s, k); };
    suiDBGrid1->OnDblClick = [this](TObject*) { ChooseEmployee(); };
    // A click moves the user to another row, so the characters typed before it no longer count.
    suiDBGrid1->OnCellClick = [this](TColumn*) { TypeAhead.clear(); };
    suiDBGrid1->OnTitleClick = [this](TColumn* c) { suiDBGrid1TitleClick(c); };
    // The brush is set before the default drawing, which then paints the cell with it; the
    // selected row keeps its highlight. The status is trimmed so that padding blanks do not spoil
    // the comparison. As a search returns a single status, the colour appears when the inactive
    // box is ticked.
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        if (canvas && !(state & gdSelected) &&
            qryFuncionarios->FieldByName(QStringLiteral("FUNC_STATUS"))->AsString().trimmed() ==
                QLatin1String("INATIVO"))
            canvas->Brush().SetColor(kInactiveColor);
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    DoCreate();
}

TpesqFuncionariosF::~TpesqFuncionariosF()
{
    delete dsFuncionarios;
    delete qryFuncionarios;
}

void TpesqFuncionariosF::FormShow(TObject*)
{
    // The titles are coloured here as well as in the click handler, so that the initial SortColumn
    // is marked before any click.
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i)
        suiDBGrid1->Columns(i)->SetTitleColor(suiDBGrid1->Columns(i)->FieldName() == SortColumn ? kSortTitleColor
                                                                                                : kNormalTitleColor);
    RunEmployeeSearch();
    suiEdit1->SetFocus();
}

// The pattern goes in as a parameter; the status is one of two fixed values.
void TpesqFuncionariosF::RunEmployeeSearch()
{
    // New parameter values take effect only when the query is opened again, hence the close first.
    qryFuncionarios->Close();
    qryFuncionarios->ParamByName(QStringLiteral("pStatus"))
        .SetAsString(suiCheckBox1->Checked() ? QStringLiteral("INATIVO") : QStringLiteral("ATIVO"));
    // Empty text gives "%%", which matches every name that is not null, so the first showing lists
    // all named employees with the chosen status.
    qryFuncionarios->ParamByName(QStringLiteral("pBusca"))
        .SetAsString(QLatin1Char('%') + suiEdit1->Text() + QLatin1Char('%'));
    qryFuncionarios->Open();
}

void TpesqFuncionariosF::ChooseEmployee()
{
    // An empty list, a null code or a closed table skips the move; the form still closes with mrOk
    // and the table stays on its row.
    if (qryFuncionarios->Active() && !qryFuncionarios->IsEmpty()) {
        const TField* code = qryFuncionarios->FieldByName(QStringLiteral("COD_FUNCIONARIO"));
        if (!code->IsNull() && employees_->Active())
            employees_->Locate(QStringLiteral("COD_FUNCIONARIO"), code->AsInteger());
    }
    SetModalResult(mrOk);
    Close();
}

void TpesqFuncionariosF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    suiEdit1->SetFocus();
}

void TpesqFuncionariosF::suiEdit1Change(TObject*) { RunEmployeeSearch(); }

void TpesqFuncionariosF::suiEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    // Enter, Down and Page Down all pass from the text to the list, refreshing it on the way.
    if (Key != VK_RETURN && Key != VK_DOWN && Key != VK_NEXT) return;
    Key = 0;
    RunEmployeeSearch();
    suiDBGrid1->SetFocus();
}

void TpesqFuncionariosF::suiCheckBox1Click(TObject*)
{
    RunEmployeeSearch();
    suiEdit1->SetFocus();
}

void TpesqFuncionariosF::suiButton1Click(TObject*) { ChooseEmployee(); }

void TpesqFuncionariosF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        ChooseEmployee();
    } else if (Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT) {
        // Moving with the arrows starts a new type-ahead, so the next letter is taken as a first
        // letter.
        TypeAhead.clear();
    }
}

void TpesqFuncionariosF::suiDBGrid1KeyPress(TObject*, QChar& Key)
{
    // Control characters are left to the grid, and a closed query has no rows to scan.
    if (!Key.isPrint() || !qryFuncionarios->Active()) return;
    TypeAhead += Key;
    Key = QChar();
    const TBookmark here = qryFuncionarios->GetBookmark();
    // The scan starts at the first row because the list stays ordered by name whatever SortColumn
    // is. Typing M and then A looks for "M" and then "MA", ignoring case, and the return leaves
    // the cursor on the first match.
    for (qryFuncionarios->First(); !qryFuncionarios->Eof(); qryFuncionarios->Next())
        if (qryFuncionarios->FieldByName(SortColumn)->AsString().startsWith(TypeAhead, Qt::CaseInsensitive)) return;
    // With no match the cursor goes back to where it was, while the typed characters stay in the
    // buffer.
    qryFuncionarios->GotoBookmark(here);
}

void TpesqFuncionariosF::suiDBGrid1TitleClick(TColumn* Column)
{
    if (!Column) return;
    // From here on the type-ahead compares with this field, even for the department, which leaves
    // the table's order alone.
    SortColumn = Column->FieldName();
    for (int i = 0; i < suiDBGrid1->ColumnCount(); ++i)
        suiDBGrid1->Columns(i)->SetTitleColor(suiDBGrid1->Columns(i) == Column ? kSortTitleColor : kNormalTitleColor);
    // The department is a name looked up elsewhere, not a column of the table: its order stays.
    if (SortColumn == QLatin1String("DEPARTAMENTO") || !employees_) return;
    // The index is changed while the table is closed; the search list itself is not reordered.
    employees_->Close();
    employees_->IndexFieldNames = SortColumn;
    employees_->Open();
}

void TpesqFuncionariosF::Timer1Timer(TObject*) { TypeAhead.clear(); }
