#pragma once
// The names the main window's screen registry holds, apart from the main window's header: only the
// registry tests walk them.

#include <QStringList>

namespace PrincipalScreens {
// Every name registered, in order of name.
QStringList Registered();
} // namespace PrincipalScreens
