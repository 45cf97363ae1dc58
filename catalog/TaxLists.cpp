/*
 * Parses a text resource once into lists keyed by column name and hands out copies of them. A line
 * in square brackets opens a column, and the lines below it become its items. The named functions
 * each pass one fixed column name to TaxList.
 */
#include "catalog/TaxLists.h"

#include <QFile>
#include <QHash>

namespace catalog {
namespace {

// Column name -> items, as the list file gives them.
QHash<QString, QStringList> ReadTaxListFile()
{
    QHash<QString, QStringList> lists;
    QFile file(QStringLiteral(":/catalog/ListasImpostos.txt"));
    if (!file.open(QIODevice::ReadOnly)) return lists;
    QString column;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString item = line.trimmed();
        // Both tests use the trimmed text, so indentation and a trailing carriage return do not
        // matter.
        if (item.isEmpty() || item.startsWith(QLatin1Char('#'))) continue;
        if (item.startsWith(QLatin1Char('[')) && item.endsWith(QLatin1Char(']'))) {
            column = item.mid(1, item.size() - 2);
            continue;
        }
        // Items ahead of the first bracketed line belong to no column and are dropped; a repeated
        // column name adds to its earlier list.
        if (!column.isEmpty()) lists[column] << item;
    }
    return lists;
}

const QHash<QString, QStringList>& TaxListFile()
{
    // Read on the first call and kept for the run. If the resource cannot be opened, the empty map
    // is kept too and each list comes back empty.
    static const QHash<QString, QStringList> lists = ReadTaxListFile();
    return lists;
}

} // namespace

QStringList TaxList(const QString& column)
{
    const auto it = TaxListFile().constFind(column);
    if (it == TaxListFile().constEnd()) return {};
    if (column == QLatin1String("ALIQ_CUPOM")) return *it;
    return QStringList{QString()} + *it;
}

QStringList OriginList() { return TaxList(QStringLiteral("ORIGEM")); }
QStringList CsosnList() { return TaxList(QStringLiteral("CSOSN")); }
QStringList IcmsOutgoingList() { return TaxList(QStringLiteral("CST")); }
QStringList IcmsIncomingList() { return TaxList(QStringLiteral("CST_ENTRADA")); }
QStringList IpiOutgoingList() { return TaxList(QStringLiteral("CST_IPI")); }
QStringList IpiIncomingList() { return TaxList(QStringLiteral("CST_IPI_ENTRADA")); }
QStringList BaseModeList() { return TaxList(QStringLiteral("IMPOSTOS_MODBC")); }
QStringList StBaseModeList() { return TaxList(QStringLiteral("IMPOSTOS_MODBCST")); }
QStringList ReceiptRateList() { return TaxList(QStringLiteral("ALIQ_CUPOM")); }

} // namespace catalog
