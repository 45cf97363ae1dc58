#pragma once
// The one table model behind every data grid and lookup list: rows are the records of the
// data source's dataset, columns are its fields, texts are the fields' display texts.

#include "platform/data/DB.h"

#include <QAbstractTableModel>
#include <QColor>

#include <functional>
#include <vector>

class TDataSetModel : public QAbstractTableModel, private TDataLink {
public:
    explicit TDataSetModel(QObject* parent = nullptr);
    ~TDataSetModel() override;

    TDataSource* Source() const { return TDataLink::DataSource(); }
    void SetSource(TDataSource* source);
    TDataSet* DataSet() const { return TDataLink::DataSet(); }

    // Columns by field name; empty: every visible field of the dataset.
    void SetFieldNames(const QStringList& names);
    const QStringList& FieldNames() const { return names_; }
    TField* ColumnField(int column) const;
    int ColumnOf(const QString& fieldName) const;
    void SetColumnReadOnly(int column, bool on);
    // A title in place of the field's display label; empty restores the label.
    void SetColumnTitle(int column, const QString& title);
    // The background of a column's title; an invalid colour keeps the style's.
    void SetColumnTitleColor(int column, const QColor& color);
    void SetEditable(bool on) { editable_ = on; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // Rows come as the dataset reads them: the view asks for more as it scrolls to the end.
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // A cell typed over a dataset marked a view (TDataSet::SetViewOnly), which takes no edit of
    // its own: the owner of its rows takes the field and the text, on the cell's record. Unset,
    // the dataset's own writer takes the cell's value (TDataSet::HandOverEdit), and without one
    // such cells take no typing.
    std::function<void(TField* field, const QString& text)> OnViewEdit;
    // Called when the dataset's current record moved (the view follows it) or it was rebuilt.
    std::function<void()> OnCurrentChanged;
    std::function<void()> OnReset;

private:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void RecordChanged(TField* field) override;
    void StateChanged() override;
    void Rebuild();
    bool SyncRows(); // rows the dataset read since: inserted at the end; true when handled

    QStringList names_;
    std::vector<TField*> fields_;
    std::vector<bool> readOnly_;
    QStringList titles_;
    std::vector<QColor> titleColors_;
    int rows_ = 0;
    bool editable_ = false;
};
