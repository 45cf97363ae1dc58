#include "platform/vcl/DBGrids.h"

#include "platform/vcl/DataModel.h"

#include <QEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The grid's title row and row indicator. Their size follows the largest section's contents,
// which the view asks again after every change of rows; a section's size depends only on its
// text (with the header's font, style and sort indicator), so it is measured once per text.
class TGridHeader : public QHeaderView {
public:
    TGridHeader(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent)
    {
        // As the view's own headers.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QAbstractItemModel* m = model();
        if (!m || m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid() ||
            m->headerData(logicalIndex, orientation(), Qt::FontRole).isValid() ||
            m->headerData(logicalIndex, orientation(), Qt::DecorationRole).isValid())
            return QHeaderView::sectionSizeFromContents(logicalIndex);
        const QString text = m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        auto& sizes = isSortIndicatorShown() ? sorted_ : plain_;
        if (const auto it = sizes.constFind(text); it != sizes.cend()) return *it;
        const QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        if (sizes.size() >= kMaxTexts) sizes.clear();
        sizes.insert(text, size);
        return size;
    }
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
            plain_.clear();
            sorted_.clear();
        }
        QHeaderView::changeEvent(e);
    }

private:
    static constexpr qsizetype kMaxTexts = 1000;
    mutable QHash<QString, QSize> plain_, sorted_;
};

} // namespace

void TColumn::SetFieldName(const QString& name)
{
    fieldName_ = name;
    grid_->ApplyColumns();
}

QString TColumn::TitleCaption() const
{
    if (!title_.isEmpty()) return title_;
    TField* f = Field();
    return f ? f->GetDisplayLabel() : fieldName_;
}

void TColumn::SetTitleCaption(const QString& caption)
{
    title_ = caption;
    grid_->ApplyColumns();
}

int TColumn::Width() const
{
    if (width_ >= 0) return width_;
    TField* f = Field();
    const int chars = f ? std::clamp(std::max(f->GetDisplayWidth(), int(TitleCaption().size())), 4, 40) : 10;
    return chars * 8 + 8;
}

void TColumn::SetTitleColor(TColor c)
{
    titleColor_ = c;
    grid_->ApplyColumns();
}

void TColumn::SetWidth(int width)
{
    width_ = width;
    grid_->setColumnWidth(index_, width);
}

void TColumn::SetVisible(bool on)
{
    visible_ = on;
    grid_->setColumnHidden(index_, !on);
}

void TColumn::SetReadOnly(bool on)
{
    readOnly_ = on;
    grid_->Model()->SetColumnReadOnly(index_, on);
}

void TColumn::SetColor(TColor c)
{
    color_ = c;
    grid_->viewport()->update();
}

TField* TColumn::Field() const { return grid_->Model()->ColumnField(index_); }

TDBGrid::TDBGrid(QWidget* parent) : TControlOf<QTableView>(parent), model_(new TDataSetModel(this))
{
    setHorizontalHeader(new TGridHeader(Qt::Horizontal, this));
    setVerticalHeader(new TGridHeader(Qt::Vertical, this));
    // The grid lines are drawn by paintEvent; the view keeps the one pixel it leaves for them.
    setGridStyle(Qt::NoPen);
    setModel(model_);
    verticalHeader()->setDefaultSectionSize(rowHeight_);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setItemDelegate(new TCellDelegate(
        this, [this](TCanvas& canvas, const QRect& rect, const QModelIndex& index, TGridDrawState state) {
            TColumn* column = index.column() < ColumnCount()              ? Columns(index.column())
                              : index.column() < int(autoColumns_.size()) ? autoColumns_[size_t(index.column())].get()
                                                                          : nullptr;
            if (!(state & gdSelected) && column && column->Color() != clWindow)
                canvas.Brush().SetColor(column->Color());
            currentCanvas_ = &canvas;
            painting_ = index;
            if (defaultDrawing_ || !OnDrawColumnCell) DefaultDrawColumnCell(rect, index.column(), column, state);
            if (OnDrawColumnCell) {
                // The handler sees the row it draws as the dataset's current record, as in VCL.
                // Reading the row does not scroll, so no scroll event fires while painting.
                TDataSet* ds = model_->DataSet();
                const bool move = ds && ds->State() == dsBrowse;
                const int saved = move ? ds->BeginReadRecord(index.row()) : 0;
                following_ = true;
                Fire(this, OnDrawColumnCell, rect, index.column(), column, state);
                following_ = false;
                if (move) ds->EndReadRecord(saved);
            }
            currentCanvas_ = nullptr;
            painting_ = QModelIndex();
        }));
    model_->OnReset = [this] { ApplyColumns(true); };
    model_->OnCurrentChanged = [this] { FollowCurrent(); };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        TColumn* c = section < ColumnCount()              ? Columns(section)
                     : section < int(autoColumns_.size()) ? autoColumns_[size_t(section)].get()
                                                          : nullptr;
        if (c && OnTitleClick) Guarded(this, [&] { OnTitleClick(c); });
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        TColumn* c = index.column() < ColumnCount() ? Columns(index.column()) : nullptr;
        if (OnCellClick) Guarded(this, [&] { OnCellClick(c); });
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (following_ || !current.isValid()) return;
                TDataSet* ds = model_->DataSet();
                if (ds && ds->Active() && current.row() != ds->RecNo() - 1) {
                    following_ = true;
                    const bool ok = Guarded(this, [&] { ds->SetRecNo(current.row() + 1); });
                    following_ = false;
                    if (!ok) FollowCurrent();
                }
                if (current.column() != previous.column()) Fire(this, OnColEnter);
            });
    SetOptions(options_);
}

TDBGrid::~TDBGrid() { model_->SetSource(nullptr); }

void TDBGrid::paintEvent(QPaintEvent* e)
{
    Fire(this, OnBeginPaint);
    TControlOf<QTableView>::paintEvent(e);
    if (showGrid()) PaintGridLines(e->region());
}

// The lines the view would draw after the cells (its own pen is off), at the same places: one
// span fill per line instead of the line pen's pixel by pixel blending.
void TDBGrid::PaintGridLines(const QRegion& region)
{
    QHeaderView* hh = horizontalHeader();
    QHeaderView* vh = verticalHeader();
    if (hh->count() == 0 || vh->count() == 0) return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QColor color =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const bool rightToLeft = isRightToLeft();
    const bool leftTop = style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
    QPainter painter(viewport());
    // A scaled device draws the pen's own way.
    const bool spans = viewport()->devicePixelRatio() == 1.0;
    const QPen pen(color, 1, Qt::SolidLine);
    painter.setPen(pen);
    auto line = [&](int x1, int y1, int x2, int y2) {
        if (spans) painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), color);
        else painter.drawLine(QLineF(x1, y1, x2, y2));
    };
    const int x = hh->length() - hh->offset() - (rightToLeft ? 0 : 1);
    const int y = vh->length() - vh->offset() - 1;
    for (QRect area : region) {
        area.setBottom(std::min(area.bottom(), y));
        if (rightToLeft) area.setLeft(std::max(area.left(), viewport()->width() - x));
        else area.setRight(std::min(area.right(), x));
        if (!area.isValid()) continue;
        int left = hh->visualIndexAt(area.left());
        int right = hh->visualIndexAt(area.right());
        if (rightToLeft) std::swap(left, right);
        if (left == -1) left = 0;
        if (right == -1) right = hh->count() - 1;
        int bottom = vh->visualIndexAt(area.bottom());
        if (bottom == -1) bottom = vh->count() - 1;
        const int top = vh->visualIndexAt(area.top());
        if (top == -1 || top > bottom) continue;
        while (bottom > 0 && vh->isSectionHidden(vh->logicalIndex(bottom))) --bottom;
        for (int v = top; v <= bottom; ++v) {
            const int row = vh->logicalIndex(v);
            if (vh->isSectionHidden(row)) continue;
            const int rowY = rowViewportPosition(row) + rowHeight(row) - 1;
            line(area.left(), rowY, area.right(), rowY);
        }
        for (int h = left; h <= right; ++h) {
            const int col = hh->logicalIndex(h);
            if (hh->isSectionHidden(col)) continue;
            const int colX = columnViewportPosition(col) + (rightToLeft ? 0 : columnWidth(col) - 1);
            line(colX, area.top(), colX, area.bottom());
        }
        if (leftTop && hh->isHidden()) {
            const int rowY = rowViewportPosition(vh->logicalIndex(top));
            line(area.left(), rowY, area.right(), rowY);
        }
        if (leftTop && vh->isHidden()) {
            const int colX = columnViewportPosition(hh->logicalIndex(left));
            line(colX, area.top(), colX, area.bottom());
        }
    }
}

TDataSource* TDBGrid::DataSource() const { return model_->Source(); }

void TDBGrid::SetDataSource(TDataSource* source) { model_->SetSource(source); }

TColumn* TDBGrid::AddColumn(const QString& fieldName, const QString& title, int width)
{
    columns_.push_back(std::unique_ptr<TColumn>(new TColumn(this, int(columns_.size()))));
    TColumn* c = columns_.back().get();
    c->fieldName_ = fieldName;
    c->title_ = title;
    c->width_ = width;
    ApplyColumns();
    return c;
}

void TDBGrid::ClearColumns()
{
    columns_.clear();
    ApplyColumns();
}

TColumn* TDBGrid::ColumnByField(const QString& fieldName) const
{
    for (const auto& c : columns_)
        if (c->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

void TDBGrid::ApplyColumns() { ApplyColumns(false); }

void TDBGrid::ApplyColumns(bool afterReset)
{
    QStringList names;
    for (const auto& c : columns_) names << c->FieldName();
    // A model just rebuilt on the same names has its fields already: a second rebuild would only
    // lay the view out again.
    if (!following_ && !(afterReset && names == model_->FieldNames())) {
        following_ = true;
        if (names != QStringList() || model_->columnCount() == 0 || !columns_.empty()) {
            model_->OnReset = nullptr;
            model_->SetFieldNames(names);
            model_->OnReset = [this] { ApplyColumns(true); };
        }
        following_ = false;
    }
    autoColumns_.clear();
    if (columns_.empty()) {
        for (int i = 0; i < model_->columnCount(); ++i) {
            autoColumns_.push_back(std::unique_ptr<TColumn>(new TColumn(this, i)));
            if (TField* f = model_->ColumnField(i)) autoColumns_.back()->fieldName_ = f->FieldName();
        }
    }
    auto apply = [this](TColumn* c) {
        setColumnWidth(c->Index(), c->Width());
        setColumnHidden(c->Index(), !c->Visible());
        model_->SetColumnReadOnly(c->Index(), c->ReadOnly());
        model_->SetColumnTitle(c->Index(), c->title_);
        model_->SetColumnTitleColor(c->Index(), c->titleColor_ == clNone ? QColor() : ColorToQColor(c->titleColor_));
    };
    for (const auto& c : columns_) apply(c.get());
    for (const auto& c : autoColumns_) apply(c.get());
    FollowCurrent();
}

void TDBGrid::FollowCurrent()
{
    if (following_) return;
    TDataSet* ds = model_->DataSet();
    if (!ds || !ds->Active() || ds->RecNo() <= 0) return;
    following_ = true;
    const int col = std::max(0, currentIndex().column());
    const QModelIndex idx = model_->index(ds->RecNo() - 1, col);
    if (options_ & dgMultiSelect) selectionModel()->setCurrentIndex(idx, QItemSelectionModel::NoUpdate);
    else setCurrentIndex(idx);
    scrollTo(idx);
    following_ = false;
    viewport()->update();
}

void TDBGrid::SetOptions(TDBGridOptions options)
{
    options_ = options;
    horizontalHeader()->setVisible(options & dgTitles);
    verticalHeader()->setVisible(options & dgIndicator);
    horizontalHeader()->setSectionResizeMode(options & dgColumnResize ? QHeaderView::Interactive : QHeaderView::Fixed);
    setShowGrid(options & (dgColLines | dgRowLines));
    setSelectionBehavior(options & dgRowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setSelectionMode(options & dgMultiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    SetReadOnly(readOnly_);
    // As in VCL, a grid that selects whole rows leaves Tab to the form: it moves to the next control.
    setTabKeyNavigation((options & dgTabs) && !(options & dgRowSelect));
}

void TDBGrid::SetReadOnly(bool on)
{
    readOnly_ = on;
    model_->SetEditable(!on && (options_ & dgEditing) && !(options_ & dgRowSelect));
}

void TDBGrid::SetDefaultRowHeight(int h)
{
    rowHeight_ = h;
    verticalHeader()->setDefaultSectionSize(h);
}

TColumn* TDBGrid::SelectedColumn() const
{
    const int c = currentIndex().column();
    if (c < 0) return nullptr;
    if (c < ColumnCount()) return Columns(c);
    return c < int(autoColumns_.size()) ? autoColumns_[size_t(c)].get() : nullptr;
}

TField* TDBGrid::SelectedField() const { return model_->ColumnField(currentIndex().column()); }
int TDBGrid::SelectedIndex() const { return currentIndex().column(); }

void TDBGrid::SetSelectedIndex(int column)
{
    const int row = std::max(0, currentIndex().row());
    setCurrentIndex(model_->index(row, column));
}

std::vector<int> TDBGrid::SelectedRows() const
{
    std::vector<int> rows;
    for (const auto& idx : selectionModel()->selectedRows()) rows.push_back(idx.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TDBGrid::SelectRow(int recIndex, bool on)
{
    selectionModel()->select(model_->index(recIndex, 0),
                             (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

void TDBGrid::DefaultDrawColumnCell(const TRect& rect, int dataCol, TColumn* column, TGridDrawState)
{
    if (!currentCanvas_) return;
    TDataSet* ds = model_->DataSet();
    TField* f = model_->ColumnField(dataCol);
    QString text;
    int align = 0;
    if (f && ds) {
        // The row being painted; a call from elsewhere draws the row under the rectangle.
        const int row = painting_.isValid() ? painting_.row() : indexAt(rect.center()).row();
        const QModelIndex index = model_->index(std::max(row, 0), dataCol);
        Guarded(this, [&] { text = row >= 0 ? model_->data(index).toString() : f->DisplayText(); });
        const int a = model_->data(index, Qt::TextAlignmentRole).toInt();
        align = (a & Qt::AlignRight) ? 1 : (a & Qt::AlignHCenter) ? 2 : 0;
    }
    if (column && column->Alignment() >= 0) align = column->Alignment();
    TCellDelegate::DrawDefault(*currentCanvas_, rect, text, static_cast<TAlignment>(align));
}
