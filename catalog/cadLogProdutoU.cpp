/*
 * Shows stock movements in one of two grids laid over each other: StringGrid1 collects new rows as
 * database events arrive, and suiDBGrid4 shows the query result for the chosen day. Both read
 * qryLog, which OpenLog rebuilds from the two radio groups, the calendar and lastSeen_. FormShow
 * must run first, since it sizes the feed grid, sets lastSeen_ and registers for events. Each
 * event calls Refresh, which appends the rows above lastSeen_ and moves that mark forward.
 */
#include "catalog/cadLogProdutoU.h"

#include "catalog/cadLogProdutoRules.h"
#include "core/DadosU.h"
#include "platform/data/DBEvents.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// One log column, used by both grids. Title holds UTF-8 text and is converted with fromUtf8; Field
// is a plain column name that MontarLog must select.
struct TLogColumn {
    const char* Field;
    const char* Title;
    int Width;
};
// Entry i is column i of suiDBGrid4 but column i + 1 of StringGrid1, whose column 0 is a narrow
// margin. The count of eight is repeated in the loops and in SetColCount(9), and FormResize and
// StringGrid1DrawCell use fixed column numbers, so a column added or moved here must be followed
// there.
const TLogColumn kLogColumns[] = {{"LOG_DATA", "Data", 139},
                                  {"LOG_TELA", "Tela", 198},
                                  {"LOG_TIPO", "Tipo", 82},
                                  {"LOGIN", "Usuário", 104},
                                  {"NOME_PRODUTO", "Produto", 200},
                                  {"LOG_QTDE", "Qtde Mov", 80},
                                  {"LOG_QTDE_ATUAL", "Qtde Atual", 97},
                                  {"LOG_MOTIVOCANC", "Motivo Cancelamento", 163}};

} // namespace

TcadLogProdutoF::TcadLogProdutoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadLogProdutoF"));
    SetCaption(QStringLiteral("Log Movimentação"));
    SetClientSize(1100, 640);
    SetWindowState(wsMaximized);

    qryLog = new TQuery(db_);
    dsLog = new TDataSource();
    dsLog->SetDataSet(qryLog);

    StringGrid1 = new TStringGrid(this);
    StringGrid1->SetName(QStringLiteral("StringGrid1"));
    StringGrid1->SetBounds(0, 0, 1100, 500);
    // With default drawing off, the cell texts appear only because StringGrid1DrawCell paints
    // them.
    StringGrid1->SetDefaultDrawing(false);
    suiDBGrid4 = new TDBGrid(this);
    suiDBGrid4->SetName(QStringLiteral("suiDBGrid4"));
    suiDBGrid4->SetBounds(0, 0, 1100, 500);
    suiDBGrid4->SetDataSource(dsLog);
    suiDBGrid4->SetReadOnly(true);
    for (const TLogColumn& c : kLogColumns)
        suiDBGrid4->AddColumn(QString::fromLatin1(c.Field), QString::fromUtf8(c.Title), c.Width);

    MonthCalendar1 = new TMonthCalendar(this);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->SetBounds(10, 506, 260, 130);
    RadioGroup1 = new TRadioGroup(this);
    RadioGroup1->SetName(QStringLiteral("RadioGroup1"));
    RadioGroup1->SetCaption(QStringLiteral(" Filtro "));
    RadioGroup1->Items().Add(QStringLiteral("Monitorar"));
    RadioGroup1->Items().Add(QStringLiteral("Parar Monitoramento"));
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->SetBounds(280, 506, 200, 80);
    RadioGroup2 = new TRadioGroup(this);
    RadioGroup2->SetName(QStringLiteral("RadioGroup2"));
    RadioGroup2->SetCaption(QStringLiteral(" Tipo Estoque "));
    RadioGroup2->Items().Add(QStringLiteral("Normal"));
    RadioGroup2->Items().Add(QStringLiteral("Fiscal"));
    RadioGroup2->Items().Add(QStringLiteral("Todos"));
    RadioGroup2->SetItemIndex(0);
    RadioGroup2->SetBounds(490, 506, 200, 100);
    suiButton13 = new TButton(this);
    suiButton13->SetName(QStringLiteral("suiButton13"));
    suiButton13->SetCaption(QStringLiteral("&Atualiar"));
    suiButton13->SetBounds(700, 506, 110, 32);

    IBEvents = new TDatabaseEvents(db_, this);
    IBEvents->Events << QStringLiteral("LOG_PRODUTOS");
    IBEvents->OnEventAlert = [this](const QString&, int) { Refresh(); };

    // The handlers are attached after the radio groups got their starting choice, so setting that
    // choice does not run them.
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction&) { FormClose(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    suiButton13->OnClick = [this](TObject* s) { suiButton13Click(s); };
    MonthCalendar1->OnChange = [this](TObject* s) { MonthCalendar1Click(s); };
    RadioGroup1->OnClick = [this](TObject* s) { RadioGroupClick(s); };
    RadioGroup2->OnClick = [this](TObject* s) { RadioGroupClick(s); };
    StringGrid1->OnDrawCell = [this](TObject* s, int c, int r, const TRect& rect, TGridDrawState st) {
        StringGrid1DrawCell(s, c, r, rect, st);
    };
    DoCreate();
}

TcadLogProdutoF::~TcadLogProdutoF()
{
    // Covers a form destroyed while still registered, so that no later event calls Refresh on it.
    if (IBEvents->Registered()) IBEvents->UnRegisterEvents();
    // The grid still exists while this body runs, so it is detached before its data source goes;
    // the data source goes before the query it points to.
    suiDBGrid4->SetDataSource(nullptr);
    delete dsLog;
    delete qryLog;
}

void TcadLogProdutoF::FormShow(TObject*)
{
    if (opened_) return;
    // RadioGroupClick also tests this flag, so the radio groups do nothing before the first show.
    opened_ = true;
    StringGrid1->SetColCount(9);
    // A header and one blank row. firstRow_ makes the first movement fill that blank row instead
    // of adding another.
    StringGrid1->SetRowCount(2);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetColWidths(0, 12);
    for (int i = 0; i < 8; ++i) {
        StringGrid1->SetColWidths(i + 1, kLogColumns[i].Width);
        StringGrid1->SetCells(i + 1, 0, QString::fromUtf8(kLogColumns[i].Title));
    }
    StringGrid1->SetVisible(true);
    suiDBGrid4->SetVisible(false);
    MonthCalendar1->SetDate(rtl::Date());
    // The mark is taken before the events are registered: a movement recorded between the two
    // steps has a higher number and is picked up by the next Refresh.
    lastSeen_ = cadLogProdutoRules::LastCode(db_);
    firstRow_ = true;
    IBEvents->RegisterEvents();
}

void TcadLogProdutoF::FormClose(TObject*)
{
    if (IBEvents->Registered()) IBEvents->UnRegisterEvents();
}

void TcadLogProdutoF::FormResize(TObject*)
{
    // The last column takes the width left over: a form 1100 wide gives it 142. At 958 or less
    // nothing remains and the old width stays.
    const int last = Width() - 958;
    if (last <= 0) return;
    suiDBGrid4->Columns(7)->SetWidth(last);
    // Column 8 needs nine columns, which FormShow sets; a resize can come before that.
    if (StringGrid1->ColCount() > 8) StringGrid1->SetColWidths(8, last);
}

void TcadLogProdutoF::OpenLog()
{
    // Monitoring asks only for rows above the last one fed. Otherwise the limit is 0 and the whole
    // chosen day comes back.
    const bool monitoring = RadioGroup1->ItemIndex() == 0;
    cadLogProdutoRules::MontarLog(*qryLog, monitoring ? lastSeen_ : 0, MonthCalendar1->Date(),
                                  RadioGroup2->ItemIndex());
    qryLog->Open();
}

void TcadLogProdutoF::Refresh()
{
    // When monitoring is stopped, an event only keeps the day grid in front and reads nothing.
    // lastSeen_ stays put, so switching back to monitoring feeds today's movements recorded in the
    // meantime.
    if (RadioGroup1->ItemIndex() == 1) {
        StringGrid1->SetVisible(false);
        suiDBGrid4->SetVisible(true);
        return;
    }
    StringGrid1->SetVisible(true);
    suiDBGrid4->SetVisible(false);
    // The query is limited to the calendar's day, so the feed sets it to today before opening the
    // log.
    MonthCalendar1->SetDate(rtl::Date());
    OpenLog();
    bool any = false;
    for (; !qryLog->Eof(); qryLog->Next()) {
        any = true;
        int row;
        if (firstRow_) {
            firstRow_ = false;
            row = 1;
        } else {
            // RowCount is also the index of the row about to be added: with a header and one
            // movement it is 2, so the next movement goes to row 2 and the count becomes 3.
            row = StringGrid1->RowCount();
            StringGrid1->SetRowCount(row + 1);
        }
        for (int i = 0; i < 8; ++i)
            StringGrid1->SetCells(i + 1, row,
                                  qryLog->FieldByName(QString::fromLatin1(kLogColumns[i].Field))->AsString());
        // The query is ordered by LOG_CODIGO, so after the loop this holds the highest number fed
        // and no row is appended twice.
        lastSeen_ = qryLog->FieldByName(QStringLiteral("LOG_CODIGO"))->AsInteger();
    }
    (void)any;
    // Selects the bottom row, where the newest movement is.
    StringGrid1->SetRow(StringGrid1->RowCount() - 1);
}

void TcadLogProdutoF::suiButton13Click(TObject*)
{
    OpenLog();
    qryLog->Last();
}

void TcadLogProdutoF::MonthCalendar1Click(TObject* Sender)
{
    // Refresh first decides which grid shows, then the query is opened again for the day grid.
    // While monitoring, Refresh puts the calendar back to today, so another day can be viewed only
    // with monitoring stopped.
    Refresh();
    suiButton13Click(Sender);
}

void TcadLogProdutoF::RadioGroupClick(TObject* Sender)
{
    // Before the first show lastSeen_ is still 0, and a Refresh would feed the whole day instead
    // of new movements.
    if (!opened_) return;
    Refresh();
    suiButton13Click(Sender);
}

void TcadLogProdutoF::StringGrid1DrawCell(TObject*, int ACol, int ARow, const TRect& Rect, int)
{
    TCanvas* canvas = StringGrid1->Canvas();
    if (!canvas) return;
    const QString text = StringGrid1->Cells(ACol, ARow);
    if (ARow == 0) {
        canvas->Brush().SetColor(clGray); // the fixed colour of the grid
        canvas->FillRect(Rect);
        canvas->Font().SetName(QStringLiteral("Tahoma"));
        canvas->Font().SetSize(11);
        canvas->Font().SetColor(clWhite);
        // Columns 6 and 7 are the two quantities; their titles are shifted right because their
        // values are right-aligned below.
        const int left = ACol == 6 ? 11 : ACol == 7 ? 25 : 3;
        canvas->TextOut(Rect.left() + left, Rect.top() + 2, text);
        return;
    }
    canvas->FillRect(Rect);
    // Right-aligns the quantities with a gap of 3: in a cell whose right edge is 600, a text 40
    // wide starts at 557.
    if (ACol == 6 || ACol == 7) canvas->TextOut(Rect.right() - 3 - canvas->TextWidth(text), Rect.top() + 2, text);
    else canvas->TextOut(Rect.left() + 3, Rect.top() + 2, text);
}
