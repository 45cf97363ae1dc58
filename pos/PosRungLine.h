#pragma once
// The line being rung up at the point of sale, until its routine stores it: a typed value the
// screen holds, not a row of the line dataset. The entry, the price dialog, the builders and the
// line's questions put their answers on it; the line routine takes its amounts and the columns it
// does not fill itself (the pizza's composition, the cup's or dish's keys, the nozzle).

#include "platform/rtl/Currency.h"
#include "sales/SaleLines.h"

#include <QString>
#include <QVariant>

class TPosRungLine {
public:
    // A line of the sale `sale` on the company's CFOP; `printed`: stored as already sent to the
    // order printers.
    TPosRungLine(int sale, const QString& cfop, bool printed);

    bool Printed() const { return printed_; }

    double Qtde = 0, VlUnit = 0;
    rtl::Currency VlBruto, VlVendido;
    // The description; longer than its column (200) is refused as the line's row refused it.
    const QString& Servico() const { return servico_; }
    void SetServico(const QString& servico);

    // A column by its name, as a row of the line takes it (null: none).
    QVariant Value(const QString& column) const;
    void Set(const QString& column, const QVariant& value);
    void Set(const SaleLines::TColumns& columns);

    // The columns set on the line that the line routine does not fill, in the order first set.
    SaleLines::TColumns ScreenColumns() const;

private:
    bool printed_ = false;
    QString servico_;
    SaleLines::TColumns others_;
};
