#pragma once
// The visit report without its widgets: the entries a report can be asked for, the report's query
// over the chosen entries, the user and the period, its title and its count.

#include "services/office/cadVisitasRules.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class TDatabase;

namespace FiltraVisitaRules {

// "Relatório por": the index of "CIDADE", "FUNCIONÁRIO", "MÁQUINA".
enum class TChoice { City = 0, Employee = 1, Machine = 2 };

QString ListCaption(TChoice choice);       // "Lista de Cidades", ...
QString SelectedCaption(TChoice choice);   // "Cidades Selecionados", ...
QString NoneChosenMessage(TChoice choice); // "Favor escolher pelo menos 1 cidade!", ...

// The texts of the choice over every recorded visit, in order, each once.
QStringList AvailableEntries(TDatabase& db, TChoice choice);

// The report's query: the visits matching any chosen entry, a restricted user's own only, in the
// period when both fields hold dates (both days included), ordered by the choice's group and then
// by date and hour; every value a parameter.
QString ReportSql(TChoice choice, const QStringList& chosen, const cadVisitasRules::TUserScope& user, QString from,
                  QString to, QVariantList& params);

// "RELATÓRIO DE VISITA - PERÍODO: " + from + " À " + to, or "... - TODOS OS PERÍODOS" when blank.
QString Title(const QString& from, const QString& to);
// The printed count with at least three digits.
QString QuantityText(int count);

} // namespace FiltraVisitaRules
