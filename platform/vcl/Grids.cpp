/*
 * Paints and runs a string grid on top of QTableWidget, with fixed rows and columns kept as
 * ordinary cells that are painted and flagged differently. For each cell the delegate prepares a
 * canvas with colours and font, then calls the grid's paint function, which does the default
 * drawing and fires OnDrawCell. Changes of the current cell by the user go through OnSelectCell
 * and may be undone, while changes made by the code run under programmatic_ and skip that check.
 * Cell items are created when text is first set, so reading and painting must cope with cells that
 * have none.
 */
#include "platform/vcl/Grids.h"

#include <QHeaderView>
#include <QPainter>

#include <array>

// ---- TCellDelegate ---------------------------------------------------------------------

TCellDelegate::TCellDelegate(QObject* parent, TPaintFn paint) : QStyledItemDelegate(parent), paint_(std::move(paint)) {}

// Sets up the canvas and leaves all drawing to paint_; the base class's painting is not used. The
// painter is saved and restored around the call so that a handler's changes do not reach the next
// cell.
void TCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    TGridDrawState state = 0;
    if (option.state & QStyle::State_Selected) state |= gdSelected;
    if (option.state & QStyle::State_HasFocus) state |= gdFocused;
    painter->save();
    canvas_.Begin(painter);
    // Replaces the font Begin took from the painter with the one the view chose for this cell.
    canvas_.SetFont(option.font);
    const QVariant bg = index.data(Qt::BackgroundRole);
    const QVariant fg = index.data(Qt::ForegroundRole);
    // Selection colours win over the item's own; without a brush in the item the window colours
    // apply.
    if (state & gdSelected) {
        canvas_.Brush().SetColor(clHighlight);
        canvas_.Font().SetColor(clHighlightText);
    } else {
        canvas_.Brush().SetColor(bg.isValid() ? QColorToColor(bg.value<QBrush>().color()) : clWindow);
        canvas_.Font().SetColor(fg.isValid() ? QColorToColor(fg.value<QBrush>().color()) : clWindowText);
    }
    paint_(canvas_, option.rect, index, state);
    canvas_.End();
    painter->restore();
}

namespace {

// The cell font of a canvas, built once for each face, size and style: a grid paints hundreds of
// cells with two or three fonts.
struct TCellFont {
    QString name;
    int size = 0;
    TFontStyles style = 0;
    QFont font;
};

// Cells are painted on the main thread only.
const TCellFont& CellFont(TCanvas& canvas)
{
    static std::array<TCellFont, 4> fonts;
    static size_t next = 0;
    const QString name = canvas.Font().Name();
    // A font sized in pixels has no positive point size, so 9 stands in. Empty slots have size 0
    // and therefore never match.
    const int size = canvas.Font().Size() > 0 ? canvas.Font().Size() : 9;
    const TFontStyles style = canvas.Font().Style() & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
    for (const TCellFont& f : fonts)
        if (f.size == size && f.style == style && f.name == name) return f;
    TCellFont& f = fonts[next];
    next = (next + 1) % fonts.size();
    f.name = name;
    f.size = size;
    f.style = style;
    f.font = QFont(name, size);
    f.font.setBold(style & fsBold);
    f.font.setItalic(style & fsItalic);
    f.font.setUnderline(style & fsUnderline);
    f.font.setStrikeOut(style & fsStrikeOut);
    return f;
}

} // namespace

void TCellDelegate::DrawDefault(TCanvas& canvas, const QRect& rect, const QString& text, TAlignment alignment)
{
    QPainter* p = canvas.Painter();
    if (!p) return;
    // The background is filled before the empty text test, so that blank cells are painted too.
    canvas.FillRect(rect);
    if (text.isEmpty()) return;
    const TCellFont& font = CellFont(canvas);
    p->save();
    p->setFont(font.font);
    p->setPen(ColorToQColor(canvas.Font().Color()));
    const Qt::Alignment h = alignment == taRightJustify ? Qt::AlignRight
                            : alignment == taCenter     ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
    // Leaves two pixels free at the left and right: a cell 64 wide gives the text 60.
    p->drawText(rect.adjusted(2, 0, -2, 0), int(h | Qt::AlignVCenter), text);
    p->restore();
}

// ---- TStringGrid -----------------------------------------------------------------------

TStringGrid::TStringGrid(QWidget* parent) : TControlOf<QTableWidget>(parent)
{
    // The fixed rows and columns take the place of Qt's headers.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setColumnCount(5);
    setRowCount(5);
    SetDefaultRowHeight(24);
    SetDefaultColWidth(64);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false); // no goTabs
    setItemDelegate(new TCellDelegate(
        this, [this](TCanvas& canvas, const QRect& rect, const QModelIndex& index, TGridDrawState state) {
            // Fixed cells override the colours the delegate chose, even for a selected cell.
            if (index.row() < fixedRows_ || index.column() < fixedCols_) {
                state |= gdFixed;
                canvas.Brush().SetColor(clBtnFace);
                canvas.Font().SetColor(clBtnText);
            }
            // DefaultDrawCell draws on this canvas, so an OnDrawCell handler can call it too; it
            // is cleared afterwards because the canvas is valid just for this paint.
            currentCanvas_ = &canvas;
            // The default drawing comes first so that the handler paints over it. With
            // defaultDrawing_ off it still runs when no handler is set, or the cell would stay
            // unpainted.
            if (defaultDrawing_ || !OnDrawCell) DefaultDrawCell(index.column(), index.row(), rect);
            Fire(this, OnDrawCell, index.column(), index.row(), rect, state);
            currentCanvas_ = nullptr;
        }));
    // Qt reports the move after it has happened, so a refusal means going back to the old cell.
    // Fixed cells are refused without asking OnSelectCell. When there was no old cell the new one
    // stays current.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col, int oldRow, int oldCol) {
        if (programmatic_ || row < 0) return;
        bool can = row >= fixedRows_ && col >= fixedCols_;
        if (can) Fire(this, OnSelectCell, col, row, can);
        if (!can && oldRow >= 0) {
            // Keeps the step back from raising OnSelectCell for the old cell.
            programmatic_ = true;
            setCurrentCell(oldRow, oldCol);
            programmatic_ = false;
        }
    });
    connect(this, &QTableWidget::cellClicked, this, [this] { Fire(this, OnClick); });
}

void TStringGrid::SetColCount(int n)
{
    setColumnCount(n);
    ApplyFixed();
}

void TStringGrid::SetRowCount(int n)
{
    setRowCount(n);
    // Gives all rows the default height, including rows that had been resized one by one.
    for (int r = 0; r < n; ++r) setRowHeight(r, rowHeight_);
    ApplyFixed();
}

void TStringGrid::SetFixedCols(int n)
{
    fixedCols_ = n;
    ApplyFixed();
}

void TStringGrid::SetFixedRows(int n)
{
    fixedRows_ = n;
    ApplyFixed();
}

// Run after any change to the counts, the fixed part or the options, as the item flags depend on
// them. Cells without an item are passed over; SetCells sets their flags when it creates one.
void TStringGrid::ApplyFixed()
{
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (auto* it = item(r, c)) {
                const bool fixed = r < fixedRows_ || c < fixedCols_;
                it->setFlags(fixed ? Qt::ItemIsEnabled
                                   : Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                                         ((options_ & goEditing) ? Qt::ItemIsEditable : Qt::NoItemFlags));
            }
    // Cells without items are also painted by the fixed counts, so the whole view is redrawn.
    viewport()->update();
}

QString TStringGrid::Cells(int col, int row) const
{
    // Arguments here are column first, Qt's are row first. A cell that was never set, or lies
    // outside the grid, reads as an empty string.
    auto* it = item(row, col);
    return it ? it->text() : QString();
}

void TStringGrid::SetCells(int col, int row, const QString& text)
{
    // Writing outside the grid enlarges it: column 7 in a grid of five columns makes eight.
    if (row >= rowCount()) SetRowCount(row + 1);
    if (col >= columnCount()) SetColCount(col + 1);
    auto* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    it->setText(text);
    const bool fixed = row < fixedRows_ || col < fixedCols_;
    // A new item starts with Qt's own flags, which include editing, so they are set here by the
    // same rule as in ApplyFixed.
    it->setFlags(fixed ? Qt::ItemIsEnabled
                       : Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                             ((options_ & goEditing) ? Qt::ItemIsEditable : Qt::NoItemFlags));
}

QStringList TStringGrid::Rows(int row) const
{
    QStringList l;
    for (int c = 0; c < columnCount(); ++c) l << Cells(c, row);
    return l;
}

void TStringGrid::SetCol(int c)
{
    programmatic_ = true;
    // With no current cell currentRow() is -1, and the maximum picks the first row below the fixed
    // ones: with one fixed row, max(-1, 1) is 1. SetRow does the same for the column.
    setCurrentCell(std::max(currentRow(), fixedRows_), c);
    programmatic_ = false;
}

void TStringGrid::SetRow(int r)
{
    programmatic_ = true;
    setCurrentCell(r, std::max(currentColumn(), fixedCols_));
    programmatic_ = false;
}

void TStringGrid::SetDefaultRowHeight(int h)
{
    rowHeight_ = h;
    // The header's default serves rows added later; the loop changes those already there.
    verticalHeader()->setDefaultSectionSize(h);
    for (int r = 0; r < rowCount(); ++r) setRowHeight(r, h);
}

void TStringGrid::SetDefaultColWidth(int w)
{
    horizontalHeader()->setDefaultSectionSize(w);
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, w);
}

void TStringGrid::SetOptions(TGridOptions options)
{
    options_ = options;
    setSelectionBehavior(options & goRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(options & goRangeSelect ? QAbstractItemView::ContiguousSelection
                                             : QAbstractItemView::SingleSelection);
    // Qt has one switch for both directions, so either line option shows all grid lines.
    setShowGrid(options & (goVertLine | goHorzLine));
    setEditTriggers(options & goEditing ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(options & goColSizing ? QHeaderView::Interactive : QHeaderView::Fixed);
    // Tab goes from cell to cell only with goTabs, never in a grid of whole rows; else to the next control.
    setTabKeyNavigation((options & goTabs) && !(options & goRowSelect));
    // goEditing is part of each item's flags, so existing items need them set again.
    ApplyFixed();
}

void TStringGrid::DefaultDrawCell(int col, int row, const TRect& rect)
{
    // Does nothing outside a cell paint. It uses the canvas's present colours and font, so a
    // handler can change them before calling.
    if (currentCanvas_) TCellDelegate::DrawDefault(*currentCanvas_, rect, Cells(col, row), taLeftJustify);
}
