#include "pos/PosRungLine.h"

#include "platform/data/DB.h"

#include <QStringList>

#include <algorithm>

namespace {

// What the line routine fills itself: a value put there by the screen is not the line's.
bool RoutineColumn(const QString& column)
{
    static const QStringList routineColumns{QStringLiteral("NOTA_FISCAL"),
                                            QStringLiteral("COD_PRODUTO"),
                                            QStringLiteral("CODIGO"),
                                            QStringLiteral("SERVICO"),
                                            QStringLiteral("UNIDADE"),
                                            QStringLiteral("PROD_TIPOITEM"),
                                            QStringLiteral("RESTRITO"),
                                            QStringLiteral("INFADICIONAL"),
                                            QStringLiteral("QTDE"),
                                            QStringLiteral("QTDE_BAIXAR"),
                                            QStringLiteral("VL_UNIT"),
                                            QStringLiteral("VL_BRUTO"),
                                            QStringLiteral("DESCONTO"),
                                            QStringLiteral("VL_VENDIDO"),
                                            QStringLiteral("VL_CUSTO"),
                                            QStringLiteral("INICIO"),
                                            QStringLiteral("DEPESTOQUE_CODIGO"),
                                            QStringLiteral("COD_CFOP"),
                                            QStringLiteral("VENDAITEM_IMPRIMIU")};
    return routineColumns.contains(column);
}

bool Empty(const QVariant& v) { return !v.isValid() || v.isNull(); }

} // namespace

TPosRungLine::TPosRungLine(int sale, const QString& cfop, bool printed) : printed_(printed)
{
    Set(QStringLiteral("NOTA_FISCAL"), sale);
    Set(QStringLiteral("COD_CFOP"), cfop);
}

void TPosRungLine::SetServico(const QString& servico)
{
    servico_ = data::CheckedText(QStringLiteral("SERVICO"), servico, 200);
}

QVariant TPosRungLine::Value(const QString& column) const
{
    const QString c = column.toUpper();
    if (c == QLatin1String("QTDE")) return Qtde;
    if (c == QLatin1String("VL_UNIT")) return VlUnit;
    if (c == QLatin1String("VL_BRUTO")) return VlBruto.ToDouble();
    if (c == QLatin1String("VL_VENDIDO")) return VlVendido.ToDouble();
    if (c == QLatin1String("SERVICO")) return servico_.isNull() ? QVariant() : QVariant(servico_);
    if (c == QLatin1String("VENDAITEM_IMPRIMIU")) return printed_ ? QVariant(QStringLiteral("S")) : QVariant();
    for (const auto& [name, value] : others_)
        if (name == c) return value;
    return {};
}

void TPosRungLine::Set(const QString& column, const QVariant& value)
{
    const QString c = column.toUpper();
    if (c == QLatin1String("QTDE")) Qtde = value.toDouble();
    else if (c == QLatin1String("VL_UNIT")) VlUnit = value.toDouble();
    else if (c == QLatin1String("VL_BRUTO")) VlBruto = rtl::Currency(value.toDouble());
    else if (c == QLatin1String("VL_VENDIDO")) VlVendido = rtl::Currency(value.toDouble());
    else if (c == QLatin1String("SERVICO")) SetServico(value.toString());
    else if (c == QLatin1String("VENDAITEM_IMPRIMIU")) printed_ = value.toString() == QLatin1String("S");
    else {
        auto same = [&c](const auto& p) { return p.first == c; };
        const auto it = std::find_if(others_.begin(), others_.end(), same);
        if (Empty(value)) {
            if (it != others_.end()) others_.erase(it);
        } else if (it != others_.end()) {
            it->second = value;
        } else {
            others_.push_back({c, value});
        }
    }
}

void TPosRungLine::Set(const SaleLines::TColumns& columns)
{
    for (const auto& [column, value] : columns) Set(column, value);
}

SaleLines::TColumns TPosRungLine::ScreenColumns() const
{
    SaleLines::TColumns out;
    for (const auto& [column, value] : others_)
        if (!RoutineColumn(column)) out.push_back({column, value});
    return out;
}
