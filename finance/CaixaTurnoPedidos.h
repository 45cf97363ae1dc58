#pragma once
// What the cash screen hands to the shift's closing and manual opening, which it opens by name
// through the main window's registry, and what they hand back. Apart from the cash screen so that
// the two forms need none of it.

#include "finance/cadCaixaNovoRules.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <optional>

namespace cadCaixaNovoU {
// What the closing form "TcadFechamentoF" is handed through the screen registry, and hands back.
struct TClosingForm {
    int Fechamento = 0;                      // its shift row (pFechamento)
    QString FechamentoData;                  // its closing-date edit, "dd/mm/yy"
    QString AberturaData;                    // its opening-date edit, "dd/mm/yy"
    QString AberturaHora;                    // its opening-time edit, "hh:nn:ss"
    rtl::TDateTime Provisorio = 0;           // the provisional closing moment of a row without one; 0: kept
    cadCaixaNovoRules::TValores Sistema;     // the shift's totals as the totals step read them
    bool CorrectingClosedShift = false;      // a closed shift corrected by an administrator
    cadCaixaNovoRules::TDeclarado Declarado; // its stored amounts, when corrected
    bool Closed = false;                     // set by "FECHAR CAIXA" (its ClosedOk)
};
inline TClosingForm& ClosingForm()
{
    static TClosingForm form;
    return form;
}
// What the manual opening "TcadAbrirManualF" is handed, and hands back.
struct TManualOpening {
    std::optional<int> Usuario; // the user chosen on the cash screen; none: "TODOS"
    int Fechamento = 0;         // the shift it opened, 0 when none
};
inline TManualOpening& ManualOpening()
{
    static TManualOpening opening;
    return opening;
}
} // namespace cadCaixaNovoU
