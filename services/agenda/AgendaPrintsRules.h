#pragma once
// The agenda's prints without their layouts: the appointments report's statement and the texts
// its bands print, the reservation terms' statement, and the fixed wording of the two terms.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

#include <vector>

class TDatabase;

namespace AgendaPrintsRules {

// The company's logo file (EMPRESA.IMAGEM) under the data root; empty when none is named.
QString LogoFile(TDatabase& db);

// ---- The appointments report ------------------------------------------------------------------
enum class TScope {
    Professional, // one professional, by start
    AllGrouped,   // "TODOS", grouped by professional
    AllUngrouped  // "TODOS", one group for the whole report
};
TScope ScopeOf(int professional, bool grouped);
// Every column of the appointment, the professional's NM_FUNCIONARIO and the booking user's login
// as USUARIO; parameters pInicio, pFim and, for one professional, pProfissional.
QString ReportSql(TScope scope);

// The status of a row, the last matching rule winning.
QString Status(bool confirmed, bool unavailable, bool calledOff, rtl::TDateTime end, rtl::TDateTime now);
// The login with its first character as stored and the rest in lower case.
QString FooterLogin(const QString& login);
// "RELATÓRIO DE HORÁRIOS", with " - " + the date when both ends fall on it.
bool SameDate(rtl::TDateTime from, rtl::TDateTime to);
QString ReportTitle(rtl::TDateTime from, rtl::TDateTime to);
// "Profissional: " + name when grouped, else "Período: " + from " à " + to.
QString GroupText(bool grouped, const QString& professional, rtl::TDateTime from, rtl::TDateTime to);
// "Data: " + the date + " Hora: " + the time.
QString PrintedAtText(rtl::TDateTime at);

// ---- The reservation terms ---------------------------------------------------------------------
// The day's first booking of the professional (parameters pDia, pDiaSeguinte, pFunc), with the
// hall's address columns when hall is set.
QString TermSql(bool hall);

// The kiosk's declaration, one entry per printed line.
const QStringList& KioskDeclaration();

// The hall contract's pieces.
QString MonthName(int month); // 1 "Janeiro" .. 12 "Dezembro"
// day (no leading zero) + " de " + month + " de " + year + " a fim de utilizar o"
QString HallDateText(rtl::TDateTime day);
QString HallAddress(const QString& street, const QString& number);
QString HallNeighbourhood(const QString& registered, const QString& typed);
// "R$ " + the value's text, and "(" + its amount in words + ")"; words empty when the text is
// not an amount.
QString HallValue(const QString& valueText);
QString HallValueInWords(const QString& valueText);
// The opening line naming the contracted party, and the seven clauses: title and text.
QString HallOpening();
struct TClause {
    QString Title;
    QString Text;
};
// The third clause's text stops where the value follows.
const std::vector<TClause>& HallClauses();

} // namespace AgendaPrintsRules
