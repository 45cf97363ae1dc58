#pragma once
// Data grid over the dataset model: columns with titles, widths and read-only flags, title
// clicks, owner-drawn cells, whole-row selection and multi-select.

#include "platform/data/DB.h"
#include "platform/vcl/Grids.h"

#include <QTableView>

#include <memory>
#include <vector>

class TDataSetModel;
class TDBGrid;

class TColumn {
public:
    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    QString TitleCaption() const; // empty: the field's display label
    void SetTitleCaption(const QString& caption);
    int Width() const;
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool on);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    // The title's background; clNone keeps the style's.
    TColor TitleColor() const { return titleColor_; }
    void SetTitleColor(TColor c);
    int Alignment() const { return alignment_; } // -1: the field's own
    void SetAlignment(int a) { alignment_ = a; }
    TField* Field() const;
    int Index() const { return index_; }

private:
    friend class TDBGrid;
    TColumn(TDBGrid* grid, int index) : grid_(grid), index_(index) {}
    TDBGrid* grid_;
    int index_;
    QString fieldName_;
    QString title_;
    int width_ = -1;
    bool visible_ = true;
    bool readOnly_ = false;
    TColor color_ = clWindow;
    TColor titleColor_ = clNone;
    int alignment_ = -1;
};

enum TDBGridOption {
    dgEditing = 1 << 0,
    dgAlwaysShowEditor = 1 << 1,
    dgTitles = 1 << 2,
    dgIndicator = 1 << 3,
    dgColumnResize = 1 << 4,
    dgColLines = 1 << 5,
    dgRowLines = 1 << 6,
    dgTabs = 1 << 7,
    dgRowSelect = 1 << 8,
    dgAlwaysShowSelection = 1 << 9,
    dgConfirmDelete = 1 << 10,
    dgCancelOnExit = 1 << 11,
    dgMultiSelect = 1 << 12
};
using TDBGridOptions = int;

using TDrawColumnCellEvent =
    std::function<void(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State)>;
using TDBGridClickEvent = std::function<void(TColumn* Column)>;

class TDBGrid : public TControlOf<QTableView> {
public:
    explicit TDBGrid(QWidget* parent);
    ~TDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);

    // Columns: when none were added the grid shows every visible field.
    int ColumnCount() const { return int(columns_.size()); }
    TColumn* Columns(int index) const { return columns_.at(size_t(index)).get(); }
    TColumn* AddColumn(const QString& fieldName, const QString& title = QString(), int width = -1);
    void ClearColumns();
    TColumn* ColumnByField(const QString& fieldName) const;

    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool on);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int h);
    bool DefaultDrawing() const { return defaultDrawing_; }
    void SetDefaultDrawing(bool on) { defaultDrawing_ = on; }
    TColumn* SelectedColumn() const;
    TField* SelectedField() const;
    int SelectedIndex() const;
    void SetSelectedIndex(int column);
    // Rows chosen in multi-select mode (0-based record indexes).
    std::vector<int> SelectedRows() const;
    void SelectRow(int recIndex, bool on);

    // Valid while OnDrawColumnCell runs.
    TCanvas* Canvas() { return currentCanvas_; }
    void DefaultDrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);

    TDrawColumnCellEvent OnDrawColumnCell;
    // Fires at the start of every paint of the cells, before its first OnDrawColumnCell: what is
    // the same for every cell of one paint is read there once.
    TNotifyEvent OnBeginPaint;
    TDBGridClickEvent OnTitleClick;
    TDBGridClickEvent OnCellClick;
    TNotifyEvent OnColEnter;

    TDataSetModel* Model() const { return model_; }
    // Internal: re-applies the columns to the model and the view.
    void ApplyColumns();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void ApplyColumns(bool afterReset);
    void PaintGridLines(const QRegion& region);
    void FollowCurrent();
    TDataSetModel* model_;
    TDataSource* source_ = nullptr;
    std::vector<std::unique_ptr<TColumn>> columns_;
    std::vector<std::unique_ptr<TColumn>> autoColumns_;
    TDBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs |
                              dgConfirmDelete | dgCancelOnExit;
    bool readOnly_ = false;
    int rowHeight_ = 22;
    bool defaultDrawing_ = true;
    bool following_ = false;
    TCanvas* currentCanvas_ = nullptr;
    QModelIndex painting_; // the cell being painted
};
