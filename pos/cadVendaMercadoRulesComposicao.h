#pragma once
// The compositions the item list shows under a pasta dish or a custom açaí cup line: built from
// the dish's CAD_MACARRAO row or the cup's CAD_ACAI row as read, with no widget and no statement.

#include "pos/cadVendaMercadoRules.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cadVendaMercadoRules {

// "MACARRÃO" as the first 8 characters, in a snack bar or a "COMÉRCIO".
bool IsPastaLine(const QString& servico, const QString& lineOfBusiness);
// Exactly "AÇAÍ PERSONALIZADO" as the first 18 characters (letter case counts), same businesses.
// (IsSnackBarBusiness, with the keyboard's rules, tells those businesses.)
bool IsCupLine(const QString& servico, const QString& lineOfBusiness);

// The columns of a dish row, in display order.
QStringList PastaColumns();
QStringList SauceColumns();
QStringList IngredientColumns();

struct TDishRow {
    bool Found = false;
    QStringList Pastas, Sauces, Ingredients; // the column values in column order, empty ones included
    QString Size, Observation;
};
// The dish's lines: "O CLIENTE VAI MONTAR" without a row or without pastas.
QList<TListLine> PastaLines(const TDishRow& dish, const QString& receiptMargin);

// The cup's blocks in display order: heading and its columns (the extras in their families'
// order 100, 1, 200, 2, 300, 350, 3, 450, 500 after the free ingredients).
struct TCupBlock {
    QString Heading;
    QStringList Columns;
};
const QList<TCupBlock>& CupBlocks();

struct TCupRow {
    bool Found = false;
    QString Type, Size;
    QList<QStringList> Blocks; // per CupBlocks() entry, the column values in column order
    QString Observation;       // at most its first 500 characters
};
QList<TListLine> CupLines(const TCupRow& cup);

// Lines of up to four names: "- " a " - " b " - " c " - " d, each name padded to `width` + 1
// (a longer name whole). Empty names are skipped.
QStringList NameLines(const QStringList& names, int width);

} // namespace cadVendaMercadoRules
