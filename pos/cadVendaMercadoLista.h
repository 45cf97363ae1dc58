#pragma once
// The item list of the point-of-sale screen: one entry per text line with its font size and
// colour. Appending lines inserts rows at the end of the model, so a stored line never makes the
// view rebuild what it already shows.

#include "pos/cadVendaMercadoRules.h"
#include "platform/vcl/Controls.h"

#include <QAbstractListModel>
#include <QListView>

class TPosItemModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void Append(const QList<cadVendaMercadoRules::TListLine>& lines);
    void Clear();
    const QList<cadVendaMercadoRules::TListLine>& Lines() const { return lines_; }

private:
    QList<cadVendaMercadoRules::TListLine> lines_;
};

class TPosItemList : public TControlOf<QListView> {
public:
    explicit TPosItemList(QWidget* parent);
    void Append(const QList<cadVendaMercadoRules::TListLine>& lines);
    void Clear();
    const QList<cadVendaMercadoRules::TListLine>& Lines() const { return model_->Lines(); }
    int LineCount() const { return int(model_->Lines().size()); }
    // The caret to the end, the view scrolled to it.
    void ScrollToEnd();
    // One text line per entry: size, colour (RGB hex) and text, for the golden files.
    QString Dump() const;

private:
    TPosItemModel* model_;
};
