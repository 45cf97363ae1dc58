#pragma once
// String grid and the owner-draw plumbing that the data grid shares.

#include "platform/rtl/Alignment.h"
#include "platform/vcl/Controls.h"

#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>

enum TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = int;

enum TGridOption {
    goFixedVertLine = 1 << 0,
    goFixedHorzLine = 1 << 1,
    goVertLine = 1 << 2,
    goHorzLine = 1 << 3,
    goRangeSelect = 1 << 4,
    goDrawFocusSelected = 1 << 5,
    goRowSizing = 1 << 6,
    goColSizing = 1 << 7,
    goRowMoving = 1 << 8,
    goColMoving = 1 << 9,
    goEditing = 1 << 10,
    goTabs = 1 << 11,
    goRowSelect = 1 << 12,
    goAlwaysShowEditor = 1 << 13,
    goThumbTracking = 1 << 14
};
using TGridOptions = int;

// Paints the cells of a view, calling back for owner drawing with a canvas prepared the way
// VCL prepares it (selection colours, the cell's font).
class TCellDelegate : public QStyledItemDelegate {
public:
    // Paints one cell; the callback gets the canvas, the cell rectangle and the state.
    using TPaintFn =
        std::function<void(TCanvas& canvas, const QRect& rect, const QModelIndex& index, TGridDrawState state)>;
    TCellDelegate(QObject* parent, TPaintFn paint);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Draws the text of index with the canvas' brush and font (VCL's default cell drawing).
    static void DrawDefault(TCanvas& canvas, const QRect& rect, const QString& text, TAlignment alignment);

private:
    TPaintFn paint_;
    mutable TCanvas canvas_;
};

using TDrawCellEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const TRect& Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TStringGrid : public TControlOf<QTableWidget> {
public:
    explicit TStringGrid(QWidget* parent);
    int ColCount() const { return columnCount(); }
    void SetColCount(int n);
    int RowCount() const { return rowCount(); }
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    QStringList Rows(int row) const;
    int Col() const { return currentColumn(); }
    void SetCol(int c);
    int Row() const { return currentRow(); }
    void SetRow(int r);
    int ColWidths(int col) const { return columnWidth(col); }
    void SetColWidths(int col, int width) { setColumnWidth(col, width); }
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int h);
    void SetDefaultColWidth(int w);
    TGridOptions Options() const { return options_; }
    void SetOptions(TGridOptions options);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool on) { defaultDrawing_ = on; }
    TCanvas* Canvas() { return currentCanvas_; }
    void DefaultDrawCell(int col, int row, const TRect& rect);

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;

private:
    void ApplyFixed();
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int rowHeight_ = 24;
    TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    bool defaultDrawing_ = true;
    TCanvas* currentCanvas_ = nullptr;
    bool programmatic_ = false;
};
