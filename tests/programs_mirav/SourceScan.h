#pragma once
// The registry names the units of mirav's folders open or ask about, and the screen classes they
// define, read from their source files.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace sourcescan {

// The folders whose screens mirav links.
inline const QStringList kFolders = {QStringLiteral("catalog"),  QStringLiteral("core"),    QStringLiteral("people"),
                                     QStringLiteral("sales"),    QStringLiteral("finance"), QStringLiteral("pos"),
                                     QStringLiteral("services"), QStringLiteral("fiscal"),  QStringLiteral("leisure"),
                                     QStringLiteral("banking")};

struct TSource {
    QString path;
    QString text;
};

inline QList<TSource> Sources(const QStringList& filters)
{
    QList<TSource> all;
    for (const QString& folder : kFolders) {
        QDirIterator it(QStringLiteral(MIRAV_SOURCE_DIR "/") + folder, filters, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly)) continue;
            all.append({QDir(QStringLiteral(MIRAV_SOURCE_DIR)).relativeFilePath(f.fileName()),
                        QString::fromUtf8(f.readAll())});
        }
    }
    return all;
}

// The registry names a unit opens or asks about, with the file that does: passed as literals to
// the registry or to a unit's own opener, or kept in a constant of screen names.
inline QMap<QString, QString> OpenedScreens()
{
    static const QRegularExpression call(QString::fromUtf8(
        R"re((?:PrincipalScreens::(?:Available|Open)|AbreTela|OpenScreen|OpenLater|OpenRegistered)\(\s*QStringLiteral\("(T\w+F(?:\.\w+)?)"\))re"));
    static const QRegularExpression constant(
        QString::fromUtf8(R"re(const QString k\w+ = QStringLiteral\("(T\w+F(?:\.\w+)?)"\))re"));
    QMap<QString, QString> names;
    for (const TSource& s : Sources({QStringLiteral("*.cpp"), QStringLiteral("*.h")})) {
        for (const QRegularExpression* re : {&call, &constant}) {
            auto it = re->globalMatch(s.text);
            while (it.hasNext()) names.insert(it.next().captured(1), s.path);
        }
    }
    return names;
}

// The screen classes the folders define.
inline QSet<QString> DefinedScreens()
{
    static const QRegularExpression form(QString::fromUtf8(R"(\bclass\s+(T\w+F)\s*(?:final\s*)?:\s*public)"));
    QSet<QString> classes;
    for (const TSource& s : Sources({QStringLiteral("*.h")})) {
        auto it = form.globalMatch(s.text);
        while (it.hasNext()) classes.insert(it.next().captured(1));
    }
    return classes;
}

} // namespace sourcescan
