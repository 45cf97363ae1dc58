#pragma once
// An employee's commission rate set again on the lines of a kind they sold in a period: the lines
// of the employee and the line type on the exit sales of the days from `From` up to (not
// including) `Until`.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

class TDatabase;

namespace SaleLinesCommission {

struct TRerate {
    int Employee = 0;
    QString LineType; // TIPOVENDAITEM
    rtl::TDateTime From = 0, Until = 0;
    double Percent = 0;
};

// The change's statement lines as the activity log shows them, with the parameters pComissao,
// pFuncionario, pTipoVendaitem, pData1 and pData2.
QStringList Statement();
// The lines the change would write.
int Count(TDatabase& db, const TRerate& r);
// Inside the caller's transaction; returns the lines written.
int Rerate(TDatabase& db, const TRerate& r);

} // namespace SaleLinesCommission
