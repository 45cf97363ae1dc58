#pragma once
// The birthday list's statement: the active natural persons with their contact data, born in a
// month or on a day of the year, by trade name.

#include <QString>

namespace cadAniversariantesRules {

enum class TFilter {
    All,   // the month box on "TODOS"
    Month, // the month of the box (parameter pMes)
    Day    // the calendar's month and day (parameters pMes and pDia)
};
QString ListSql(TFilter filter, bool onlyWithEmail);

} // namespace cadAniversariantesRules
