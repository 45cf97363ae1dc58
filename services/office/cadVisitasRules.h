#pragma once
// Visit control without its widgets: who may see and record which visits, the list's conditions,
// the employee filter and the machine list, and the visit stored in CAD_VISITA with the number it
// takes among its employee's visits.

#include <QDate>
#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

class TDatabase;

namespace cadVisitasRules {

// The logged-in user as the visits see him: a user who is not supervisor and is linked to an
// employee sees and records only that employee's visits.
struct TUserScope {
    bool Supervisor = false;
    int Employee = 0; // USUARIOS.COD_FUNCIONARIO, 0 when none
    bool Restricted() const { return !Supervisor && Employee > 0; }
};

// "dd/mm/yy" of one month after `first` less one day; empty when `first` is not a date.
QString PeriodEnd(const QString& first);

// The list's conditions: the period as typed (both emptied when either is not a date) and the
// employee chosen in the filter (-1 for "TODOS"). A restricted user always gets his own employee.
struct TListFilter {
    QString From, To;
    int Employee = -1;
};
// Empties both period fields when either does not hold a date, as the list and the report do.
void NormalisePeriod(QString& from, QString& to);
// The visit list with its looked-up names, ordered by day and hour; every value a parameter.
QString ListSql(const TUserScope& user, TListFilter filter, QVariantList& params);

// An entry of a list whose texts stand for codes.
struct TEntry {
    QString Text;
    int Code = -1;
};
// The employee filter: a restricted user's own employee alone; otherwise "TODOS" (-1) and every
// employee with a visit, by name. Two employees of one name get an entry each, the later ones
// followed by " - " and their code, so that each one's visits can be chosen.
std::vector<TEntry> EmployeeEntries(TDatabase& db, const TUserScope& user, const QString& ownName = {});

// NOME_PRODUTO + " - " + NOME_VULGAR, the name alone when the trimmed model is empty.
QString MachineText(const QString& name, const QString& model);
// The machine list: the empty entry (code 0), then the active products by model; `own` (> 0), the
// product of the visit being edited, is offered in its place even when it is no longer active.
std::vector<TEntry> MachineEntries(TDatabase& db, int own = 0);

struct TVisit {
    int Id = -1;        // VISITA_ID of the visit being changed; -1 for a new one
    int Employee = 0;   // 0: none chosen
    int Country = 1058; // every visit recorded here
    QString State, Municipality;
    int Product = 0; // 0: no machine
    QString Company, CompanyPhone, Responsible, ResponsiblePhone, Negotiation;
    QDate Date; // null: none
    QString Hour;
};

// "Favor informar um funcionário!" when no employee is chosen, empty otherwise.
QString Refusal(const TVisit& v);

// Stores the visit (an insert while Id is -1, else the update of that row) with the next number of
// its employee, taken in the save's own transaction (or under a savepoint of the caller's) under
// the unique key: when another station stored that number first, the save takes the next one.
// Empty texts are stored as NULL, so a missing state, municipality or company fails as a required
// field; any database error raises and writes nothing. Gives the number stored.
// `numbered` runs once the number is chosen and before it is written (tests).
int Save(TDatabase& db, TVisit v, const std::function<void(int number)>& numbered = {});
void Delete(TDatabase& db, int id);

} // namespace cadVisitasRules
