#pragma once
// Pure rules of the users screen: the rights columns with their labels and defaults, the
// administrator rule of the save, "Administrador:" and the two "Marcar / Desmarcar Todos", and
// the checks that keep an editor from granting more than the editor holds.

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace cadUsuariosRules {

enum class TRightsTab { Detalhamento, Clube };

struct TRight {
    const char* Column;
    const char* Label; // UTF-8
    TRightsTab Tab;
    bool New;    // 'S' for a user created on the screen
    bool Hidden; // kept on the tab but not shown
};

// Every right of the two tabs, in screen order.
const std::vector<TRight>& Rights();
// True for a USUARIOS rights column of the list (exact upper-case name).
bool IsRightColumn(const QString& column);
QStringList RightColumns();

// A user's row as column -> value ('S' grants).
using TRow = QMap<QString, QString>;
inline bool Has(const TRow& row, const QString& column) { return row.value(column) == QLatin1String("S"); }

// Rights that an administrator must hold: SUPERVISOR falls to 'N' when any is not 'S'.
QStringList AdministratorRights();
void ApplyAdministratorRule(TRow& row);
// "Administrador:" switched on.
void SwitchAdministratorOn(TRow& row);
// The two "Marcar / Desmarcar Todos".
void ToggleDetalhamento(TRow& row);
void ToggleClube(TRow& row);
// Defaults of "&Cadastrar".
void ApplyNewDefaults(TRow& row);

// What the editor may set. A non-supervisor grants only rights the editor holds, never
// SUPERVISOR or USUARIOS_ALTERAUSUARIO; only a supervisor edits, deactivates or deletes a
// supervisor, or changes a supervisor's password.
bool MayGrant(const TRow& editor, const QString& column);
// Every right the editor may not grant keeps its value of `before` (the stored row; empty for a
// new user, whose such rights become 'N'), whatever the boxes, the toggles or the defaults did.
void KeepToEditorRights(const TRow& editor, const TRow& before, TRow& edited);
bool MayEditUser(const TRow& editor, const TRow& target);
// CODIGO_PERMISSOES may name only a user whose every right the editor holds.
bool MayBorrowFrom(const TRow& editor, const TRow& lender);

} // namespace cadUsuariosRules
