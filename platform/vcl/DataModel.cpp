/*
 * Feeds Qt views from the dataset behind a data source link. The dataset's notifications rebuild
 * the columns and rows, append newly fetched rows or repaint existing ones; views read texts back
 * through data and headerData, and typed cells go in through setData. rows_ is the row count last
 * announced to the views, so it changes only between Qt's begin and end calls, and comparing it
 * with FetchedCount decides which path is taken. Titles, title colours and read-only flags are
 * kept by column position, apart from the fields, so they outlast a rebuild.
 */
#include "platform/vcl/DataModel.h"

#include "platform/vcl/Controls.h"

#include <QBrush>

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

TDataSetModel::~TDataSetModel()
{
    if (Source()) Source()->RemoveLink(this);
}

void TDataSetModel::SetSource(TDataSource* source)
{
    if (source == Source()) return;
    if (Source()) Source()->RemoveLink(this);
    if (source) source->AddLink(this);
    Rebuild();
}

void TDataSetModel::SetFieldNames(const QStringList& names)
{
    names_ = names;
    Rebuild();
}

TField* TDataSetModel::ColumnField(int column) const
{
    // Null also comes back for a valid column: a named one has no field while the dataset is
    // closed.
    return column >= 0 && column < int(fields_.size()) ? fields_[size_t(column)] : nullptr;
}

int TDataSetModel::ColumnOf(const QString& fieldName) const
{
    // Placeholder columns are skipped, so with a closed dataset every name gives -1. The first of
    // two equal names wins.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i] && fields_[i]->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

void TDataSetModel::SetColumnReadOnly(int column, bool on)
{
    if (column < 0) return;
    // Flags may be set before the columns exist: column 3 on an empty list makes four entries, the
    // first three writable.
    if (column >= int(readOnly_.size())) readOnly_.resize(size_t(column) + 1, false);
    readOnly_[size_t(column)] = on;
}

void TDataSetModel::SetColumnTitle(int column, const QString& title)
{
    if (column < 0) return;
    while (titles_.size() <= column) titles_ << QString();
    if (titles_[column] == title) return;
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// Collects the new fields and row count in locals first, then swaps them in under one of two
// announcements, so the views never see a half-changed model.
void TDataSetModel::Rebuild()
{
    std::vector<TField*> fields;
    int rows = 0;
    TDataSet* ds = DataSet();
    if (ds && ds->Active()) {
        if (names_.isEmpty()) {
            for (int i = 0; i < ds->FieldCount(); ++i)
                if (ds->Fields(i)->Visible) fields.push_back(ds->Fields(i));
        } else {
            // Each name takes one entry, which keeps column positions in step with names_ and with
            // the titles and flags stored by position.
            for (const auto& n : names_) fields.push_back(ds->FindField(n));
        }
        rows = ds->FetchedCount();
    } else {
        // A closed dataset keeps its named columns as empty placeholders. Three names give three
        // nulls, so reopening finds equal sizes and avoids the reset below.
        for (int i = 0; i < names_.size(); ++i) fields.push_back(nullptr);
    }
    if (!names_.isEmpty() && fields.size() == fields_.size()) {
        // The same named columns (a dataset closed or opened again): the rows are replaced and the
        // views keep their sections, so nothing is laid out again but the rows.
        if (rows_ > 0) {
            // The old rows go before fields_ is replaced, so no view reads an old row through new
            // fields. Both ranges are inclusive, hence the checks for zero rows.
            beginRemoveRows(QModelIndex(), 0, rows_ - 1);
            rows_ = 0;
            endRemoveRows();
        }
        fields_ = std::move(fields);
        if (rows > 0) {
            beginInsertRows(QModelIndex(), 0, rows - 1);
            rows_ = rows;
            endInsertRows();
        }
        if (!fields_.empty()) emit headerDataChanged(Qt::Horizontal, 0, int(fields_.size()) - 1);
    } else {
        beginResetModel();
        fields_ = std::move(fields);
        rows_ = rows;
        endResetModel();
    }
    // OnReset comes first, so whatever a listener sets up for the new columns is in place before
    // the view follows the current record.
    if (OnReset) OnReset();
    if (OnCurrentChanged) OnCurrentChanged();
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int TDataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(fields_.size()); }

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    TField* f = ColumnField(index.column());
    TDataSet* ds = DataSet();
    if (!f || !ds || !ds->Active() || index.row() >= rows_) return {};
    // RecNo counts from 1 and rows from 0: RecNo 5 is row 4.
    const bool current = index.row() == ds->RecNo() - 1;
    const bool editing = current && (ds->State() == dsEdit || ds->State() == dsInsert);
    switch (role) {
    case Qt::DisplayRole: {
        QString text;
        // During an edit the current row shows the field's pending value; the other rows are read
        // by record index.
        Guarded(nullptr, [&] { text = editing ? f->DisplayText() : ds->RecordDisplayText(index.row(), f); });
        return text;
    }
    case Qt::EditRole: {
        QString text;
        Guarded(nullptr, [&] { text = current ? f->Text() : ds->RecordDisplayText(index.row(), f); });
        return text;
    }
    case Qt::TextAlignmentRole: {
        int a = f->Alignment;
        // Alignment 0 counts as unset for numbers: an ftInteger field with 0 becomes 1 and goes
        // right, while 2 stays centred.
        if (a == 0 && (f->DataType() == ftInteger || f->DataType() == ftSmallint || f->DataType() == ftLargeint ||
                       f->DataType() == ftFloat || f->DataType() == ftCurrency || f->DataType() == ftBCD))
            a = 1;
        return int((a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    default: return {};
    }
}

void TDataSetModel::SetColumnTitleColor(int column, const QColor& color)
{
    if (column < 0) return;
    // The added entries are invalid colours, which headerData passes over.
    if (titleColors_.size() <= size_t(column)) titleColors_.resize(size_t(column) + 1);
    if (titleColors_[size_t(column)] == color) return;
    titleColors_[size_t(column)] = color;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::BackgroundRole && orientation == Qt::Horizontal && section >= 0 &&
        size_t(section) < titleColors_.size() && titleColors_[size_t(section)].isValid())
        return QBrush(titleColors_[size_t(section)]);
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    // The column's own title wins, then the field's label, then the bare field name, which keeps
    // headers readable while the dataset is closed.
    if (section < titles_.size() && !titles_[section].isEmpty()) return titles_[section];
    TField* f = ColumnField(section);
    if (f) return f->GetDisplayLabel();
    return section < names_.size() ? names_[section] : QVariant();
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    TField* f = ColumnField(index.column());
    const bool ro = index.column() < int(readOnly_.size()) && readOnly_[size_t(index.column())];
    const TDataSet* ds = DataSet();
    // A view-only dataset takes typing only when something will receive it, either OnViewEdit or
    // the dataset's own writer.
    const bool takes =
        ds && (ds->CanModify() || (ds->Active() && ds->ViewOnly() && (OnViewEdit || ds->TakesViewEdits())));
    if (editable_ && f && !f->ReadOnly && !ro && f->FieldKind() == fkData && takes) fl |= Qt::ItemIsEditable;
    return fl;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole) return false;
    TField* f = ColumnField(index.column());
    TDataSet* ds = DataSet();
    if (!f || !ds) return false;
    return Guarded(nullptr, [&] {
        // Fields work on the current record, so the dataset moves to the edited row first: row 4
        // needs SetRecNo(5).
        if (ds->RecNo() - 1 != index.row()) ds->SetRecNo(index.row() + 1);
        if (ds->ViewOnly()) {
            const QString text = value.toString();
            if (OnViewEdit) OnViewEdit(f, text);
            else if (ds->TakesViewEdits()) ds->HandOverEdit(*f, [&] { f->SetText(text); });
            return;
        }
        // An edit or insert already under way is continued, not started again.
        if (ds->State() == dsBrowse) ds->Edit();
        f->SetText(value.toString());
    });
}

bool TDataSetModel::canFetchMore(const QModelIndex& parent) const
{
    TDataSet* ds = DataSet();
    return !parent.isValid() && ds && ds->Active() && !ds->AllFetched();
}

void TDataSetModel::fetchMore(const QModelIndex& parent)
{
    TDataSet* ds = DataSet();
    if (parent.isValid() || !ds || !ds->Active()) return;
    Guarded(nullptr, [&] { ds->FetchMore(); });
    // If a notification during the fetch has already added the rows, the counts match and nothing
    // is inserted twice.
    SyncRows();
}

bool TDataSetModel::SyncRows()
{
    TDataSet* ds = DataSet();
    const int rows = ds && ds->Active() ? ds->FetchedCount() : 0;
    // With 50 rows shown and 80 fetched, rows 50 to 79 are appended. With 40 fetched the result is
    // false, and a scroll then rebuilds.
    if (rows <= rows_ || int(fields_.size()) == 0) return rows == rows_;
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
    return true;
}

void TDataSetModel::ActiveChanged() { Rebuild(); }
void TDataSetModel::DataSetChanged()
{
    TDataSet* ds = DataSet();
    const int rows = ds && ds->Active() ? ds->FetchedCount() : 0;
    // Here growth rebuilds too, unlike a scroll, where new rows are appended.
    if (rows != rows_ || !ds || int(fields_.size()) == 0) {
        Rebuild();
        return;
    }
    if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    if (OnCurrentChanged) OnCurrentChanged();
}

void TDataSetModel::DataSetScrolled(int)
{
    // Next past the last row read brings a packet: the rows show before the view follows.
    if (!SyncRows()) {
        Rebuild();
        return;
    }
    if (OnCurrentChanged) OnCurrentChanged();
}

void TDataSetModel::RecordChanged(TField*)
{
    TDataSet* ds = DataSet();
    if (!ds || !ds->Active()) return;
    const int row = ds->RecNo() - 1;
    if (row >= 0 && row < rows_) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TDataSetModel::StateChanged()
{
    TDataSet* ds = DataSet();
    const int rows = ds && ds->Active() ? ds->FetchedCount() : 0;
    // With the count unchanged the current row is still repainted, because data() switches its
    // text source when editing starts or ends.
    if (rows != rows_) Rebuild();
    else RecordChanged(nullptr);
}
