#pragma once
// The faces the program draws with. Every family a form, report or receipt names is drawn in a
// font that scripts/setup installs, metric-compatible with the Windows font it stands for, never
// in whatever the machine's font configuration happens to pick: a print lays out the same on every
// machine. Needs only Qt Gui, so the report engine and the printers use it too.

#include <QString>
#include <QStringList>

namespace fonts {

struct TFace {
    QString family; // the family drawn
    QString file;   // its regular style
};

// The face for a family as the code names it ("Tahoma", "Arial", "Courier New", ...); a family
// the table does not know, or whose file is missing, gets the fallback face.
TFace Face(const QString& named);
QString Family(const QString& named);
TFace Fallback();

// The families the table knows, as named.
QStringList NamedFamilies();

// Registers the table's files by path and the substitutions for texts that name a family
// themselves (rich text). Once per process, after the QGuiApplication is created; Face and
// Family call it.
void Load();

} // namespace fonts
