#pragma once
// "Lista de Recibos": the instalments by their receipt numbers within the typed bounds, the
// export of the listed rows and the scan for the numbers missing from a series. No widget.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/win/Workbook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace ListaRecibosRules {

struct TFiltro {
    std::optional<int> NormalDe, NormalAte, FiscalDe, FiscalAte;
};

struct TLinha {
    std::optional<int> Recibo, Fiscal;
    QString Cliente; // code " - " name, up to 74 characters
    QString Doc;     // the sale line's order number, else the instalment's NF
    rtl::TDateTime Vencimento = 0;
    rtl::Currency Valor;
};

// The grid's column titles.
QStringList Titulos();
// The texts of a listed row, in grid order.
QStringList Celulas(const TLinha& l);

// Rows without a sale or whose sale is not excluded, each typed bound a parameter; ordered by
// fiscal then normal number when the fiscal lower bound is typed, else normal then fiscal.
QList<TLinha> List(TDatabase& db, const TFiltro& f);

// The titles in row 1 and one row per listed row, the columns fitted.
win::TWorkbook Export(const QList<TLinha>& linhas);
// "Recibos Inexistentes" in A1 and the numbers missing from the series below it.
win::TWorkbook Missing(const QList<TLinha>& linhas, bool fiscal);

} // namespace ListaRecibosRules
