#include "pos/cadVendaMercadoLista.h"

#include "platform/vcl/Graphics.h"

#include <QFont>

int TPosItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

QVariant TPosItemModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= lines_.size()) return {};
    const auto& l = lines_[index.row()];
    switch (role) {
    case Qt::DisplayRole: return l.Text;
    case Qt::ForegroundRole: return ColorToQColor(l.Color);
    case Qt::FontRole: {
        QFont f;
        f.setPointSize(l.Size);
        f.setBold(l.Size >= 18);
        return f;
    }
    default: return {};
    }
}

void TPosItemModel::Append(const QList<cadVendaMercadoRules::TListLine>& lines)
{
    if (lines.isEmpty()) return;
    beginInsertRows(QModelIndex(), int(lines_.size()), int(lines_.size() + lines.size() - 1));
    lines_ << lines;
    endInsertRows();
}

void TPosItemModel::Clear()
{
    if (lines_.isEmpty()) return;
    beginResetModel();
    lines_.clear();
    endResetModel();
}

TPosItemList::TPosItemList(QWidget* parent) : TControlOf<QListView>(parent), model_(new TPosItemModel(this))
{
    setModel(model_);
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setWordWrap(true);
}

void TPosItemList::Append(const QList<cadVendaMercadoRules::TListLine>& lines) { model_->Append(lines); }
void TPosItemList::Clear() { model_->Clear(); }

void TPosItemList::ScrollToEnd()
{
    if (model_->rowCount() > 0) scrollTo(model_->index(model_->rowCount() - 1), QAbstractItemView::PositionAtBottom);
}

QString TPosItemList::Dump() const
{
    QString out;
    for (const auto& l : model_->Lines())
        out += QStringLiteral("%1|%2|%3\n").arg(l.Size).arg(ColorToQColor(l.Color).name(), l.Text);
    return out;
}
