#pragma once
// What the group, subgroup and product chooser builds without a screen: the search condition of
// a typed text and the joined results.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace filGrupoSubgrupoRules {

inline const QString kNenhum = QStringLiteral("NENHUM");   // nothing chosen
inline const QString kParcial = QStringLiteral("PARCIAL"); // the listed codes are chosen
inline const QString kTodos = QStringLiteral("TODOS");     // everything is chosen

// A condition of a statement with its named parameters (all texts).
struct TCondition {
    QString Sql; // empty: no condition
    std::vector<std::pair<QString, QString>> Params;
};

// The typed text split at blanks: a row matches when its name contains every word (the name
// must begin with a text of a single character); the first word ignores accents and case on
// both sides, the others on the column's side. When the last word is digits only, a row whose
// code contains it matches too. nameColumn and codeColumns come from the screen's own lists;
// integer code columns are compared as text.
TCondition SearchCondition(const QString& typed, const QString& nameColumn, const QStringList& codeColumns);

// The codes joined by "," (empty for none).
QString JoinCodes(const QStringList& codes);

} // namespace filGrupoSubgrupoRules
