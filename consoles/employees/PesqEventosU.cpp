/*
 * Runs a modal lookup on a table that the caller owns and keeps open. The table's cursor is the
 * result: the dialog moves it and closes with mrOk or mrCancel, so the caller needs the modal
 * result to tell a choice from a cancel. Typed characters gather in SearchText, and Search looks
 * for them in SortColumn, which a title click changes together with the table's order. Timer1
 * drops the gathered text after a pause, so the next character starts a new search.
 */
#include "consoles/employees/PesqEventosU.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TPesqEventosF::TPesqEventosF(QWidget* owner, TTable* events) : TForm(owner), events_(events)
{
    setObjectName(QStringLiteral("PesqEventosF"));
    SetCaption(QStringLiteral("Pesquisa Eventos"));
    SetClientSize(520, 420);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    dsEventos = new TDataSource(events_);

    auto* top = new TLabel(this);
    top->SetCaption(QStringLiteral("Obs:Clique no título desejado para colocar em ordem alfabética"));
    top->SetBounds(8, 6, 500, 18);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 28, 504, 320);
    DBGrid1->SetDataSource(dsEventos);
    DBGrid1->SetReadOnly(true);
    // Whole rows are selected and cell editors stay off, so typed letters go to the search and not
    // into a cell.
    DBGrid1->SetOptions((DBGrid1->Options() | dgRowSelect) & ~dgEditing);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380);
    DBGrid1->AddColumn(QStringLiteral("DEBITO_CREDITO"), QStringLiteral("D/C"), 100);
    auto* bottom = new TLabel(this);
    bottom->SetCaption(QStringLiteral("Obs: Dois cliques ou enter para ver o cadastro"));
    bottom->SetBounds(8, 354, 360, 18);
    lblPesquisando = new TLabel(this);
    lblPesquisando->SetName(QStringLiteral("lblPesquisando"));
    lblPesquisando->SetCaption(QStringLiteral("PESQUISANDO:"));
    lblPesquisando->SetBounds(8, 380, 360, 18);
    lblPesquisando->SetVisible(false);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetBounds(412, 376, 100, 32);
    Timer1 = new TTimer(this);
    Timer1->SetInterval(1200);
    Timer1->SetEnabled(false);

    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    DBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { DBGrid1KeyDown(s, k, sh); };
    DBGrid1->OnKeyPress = [this](TObject* s, QChar& k) { DBGrid1KeyPress(s, k); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };
    // A click picks another row, so the text typed so far no longer fits and is dropped, as with
    // the arrow keys.
    DBGrid1->OnCellClick = [this](TColumn*) { ClearSearch(); };
    DBGrid1->OnDblClick = [this](TObject* s) { btnOKClick(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    OnShow = [this](TObject*) {
        PaintTitles();
        DBGrid1->SetFocus();
    };
    DoCreate();
}

TPesqEventosF::~TPesqEventosF()
{
    // The timer is stopped first so that no tick reaches a form being torn down. The data source
    // is freed by hand; the table stays with the caller.
    Timer1->SetEnabled(false);
    delete dsEventos;
}

void TPesqEventosF::PaintTitles()
{
    for (int i = 0; i < DBGrid1->ColumnCount(); ++i)
        DBGrid1->Columns(i)->SetTitleColor(DBGrid1->Columns(i)->FieldName() == SortColumn ? kSortTitleColor
                                                                                          : kTitleColor);
}

void TPesqEventosF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_ESCAPE) return;
    Key = 0;
    SetModalResult(mrCancel);
    Close();
}

void TPesqEventosF::btnOKClick(TObject*)
{
    SetModalResult(mrOk);
    Close();
}

void TPesqEventosF::ClearSearch()
{
    SearchText.clear();
    lblPesquisando->SetVisible(false);
}

void TPesqEventosF::Search()
{
    lblPesquisando->SetCaption(QStringLiteral("PESQUISANDO: ") + SearchText.toUpper());
    lblPesquisando->SetVisible(!SearchText.isEmpty());
    // The result of Locate is not looked at: when nothing matches, the text stays shown and can be
    // shortened with Backspace.
    if (SearchText.isEmpty() || !events_->Active()) return;
    events_->Locate(SortColumn, SearchText, {loCaseInsensitive, loPartialKey});
}

void TPesqEventosF::DBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        btnOKClick(nullptr);
    } else if (Key == VK_UP || Key == VK_DOWN || Key == VK_LEFT || Key == VK_RIGHT) {
        ClearSearch();
    } else if (Key == VK_BACK) {
        Key = 0;
        Timer1->SetEnabled(false);
        Timer1->SetEnabled(true);
        // Chopping an empty text does nothing, and Search then hides the label.
        SearchText.chop(1);
        Search();
    }
}

void TPesqEventosF::DBGrid1KeyPress(TObject*, QChar& Key)
{
    // Enter, Backspace and other control characters are not printable and pass through;
    // DBGrid1KeyDown deals with the ones that matter.
    if (!Key.isPrint()) return;
    // Each character starts the wait again: a pause longer than it begins a new search.
    Timer1->SetEnabled(false);
    Timer1->SetEnabled(true);
    SearchText += Key;
    Key = QChar();
    Search();
}

void TPesqEventosF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    ClearSearch();
}

void TPesqEventosF::DBGrid1TitleClick(TColumn* Column)
{
    if (!Column) return;
    SortColumn = Column->FieldName();
    PaintTitles();
    // The sort column comes from the grid's own columns; the row chosen stays chosen.
    const QVariant current = events_->Active() && !events_->IsEmpty()
                                 ? events_->FieldByName(QStringLiteral("COD_EVENTO"))->Value()
                                 : QVariant();
    events_->Close();
    // The new order is set while the table is closed. Closing loses the cursor, which is why the
    // event's code was read before and is located again after opening.
    events_->IndexFieldNames = SortColumn;
    events_->Open();
    if (current.isValid()) events_->Locate(QStringLiteral("COD_EVENTO"), current);
}
