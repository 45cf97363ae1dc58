#pragma once
// What the employee screens decide without a widget: the CPF check, the vehicle text, the new
// codes, the delete check, the re-rating of past sale items and the employee list's statement.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class TDatabase;

namespace FuncionariosRules {

// The 27 state names of the state box, in the box's order.
const QStringList& StateNames();

// "0058": the code as the screen shows it.
QString CodeText(int code);

// True when the CPF field's text must give "C.P.F. Inválido": wrong check digits, all zeros or
// one repeated digit. The empty mask (no digit typed) is no CPF and gives nothing.
bool CpfInvalid(const QString& shown);

// The vehicle as the registry shows it: description and maker joined by " - " (either alone),
// then the model, the plate, and the chassis only without a plate.
QString VehicleText(const QString& description, const QString& maker, const QString& model, const QString& plate,
                    const QString& chassis);
// The vehicle text of a CAD_VEIC row by code; empty when the code names none.
QString VehicleTextOf(TDatabase& db, int vehicle);

// A number as typed with thousands points ("1.500,00") without them; other texts as they are.
QString WithoutThousands(const QString& typed);

// A letter of the notes as typed without the lower-case permission.
QChar UpperNoteChar(QChar c);

// The new employee's code: the generator's next value (moved past the largest code when rows
// were written without it), so that two stations never share one.
int NewEmployeeCode(TDatabase& db);
// The new event's number, from its own generator.
int NewEventCode(TDatabase& db);

// ---- Delete ------------------------------------------------------------------------------

extern const char* const kHasMovementMessage;
// True while sale items, documents, advances, expense entries, receivables (as collector),
// cheques or users still name the employee.
bool HasMovement(TDatabase& db, int employee);

// ---- Re-rating past sale items ---------------------------------------------------------

// The items of the radio group " Tipo Comissão ", in its order.
const QStringList& CommissionTypeItems();
// VENDAITEM.TIPOVENDAITEM and the FUNCIONARIO column of the percentage, by radio item.
QString ItemTypeOf(int typeIndex);
QString PercentColumnOf(int typeIndex);

// The checks of "Atualizar" in their order. Which: the control the message focuses.
enum class TRerateControl { None, Type, From, To };
struct TRerateCheck {
    QString Message; // empty: the period is good
    TRerateControl Control = TRerateControl::None;
    rtl::TDateTime From = 0, To = 0;
};
TRerateCheck CheckRerate(int typeIndex, const QString& fromText, const QString& toText);

struct TRerate {
    int Employee = 0;
    QString EmployeeName;
    int TypeIndex = -1;
    double Percent = 0;
    rtl::TDateTime From = 0, To = 0; // "De" and "Até", days
    int UserCode = 0;
};
// The statement's lines, with the parameters pComissao, pFuncionario, pTipoVendaitem, pData1
// (the first day) and pData2 (the day after the last).
QStringList RerateSql();
// The items the statement would change.
int RerateCount(TDatabase& db, const TRerate& r);
// Re-rates the items and logs it in CAD_LOG, in one transaction; the items changed.
int Rerate(TDatabase& db, const TRerate& r);
// The statement's text (parameter names, no values) into c:\rivurudi\busca.txt, readable by
// its owner alone; a file that cannot be written is skipped.
void WriteStatementFile(const QString& sql);

// ---- Employee list -----------------------------------------------------------------------

struct TListStatement {
    QStringList Lines;
    QStringList ParamNames;
    QVariantList Params;
};
// Active employees with their department's name; the selected names of each list (or every one
// when a list is empty) plus the employees without one, ordered by department and name.
TListStatement EmployeeListSql(const QStringList& departments, const QStringList& locations);

} // namespace FuncionariosRules
