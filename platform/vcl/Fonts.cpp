/*
 * Maps a font family name to one of a fixed table of font files, registers those files with Qt and
 * gives the fallback face for a name or file that is not there. Load fills the list of usable
 * families once; Face calls it first and then asks that list. The mutex guards the list and the
 * loaded flag, and Face takes it twice in a row, in Load and in IsAvailable, never nested, since
 * std::mutex is not recursive.
 */
#include "platform/vcl/Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <mutex>
#include <vector>

Q_LOGGING_CATEGORY(lcFonts, "mirav.fonts")

namespace fonts {

namespace {

struct TFaceFiles {
    const char* family;
    const char* folder;
    std::vector<const char*> files; // the regular style first
};

// fonts-wine keeps its fonts out of the font configuration's folders: they are loaded by path.
const std::vector<TFaceFiles>& Faces()
{
    static const std::vector<TFaceFiles> faces = {
        {"Tahoma", "/usr/share/wine/fonts/", {"tahoma.ttf", "tahomabd.ttf"}},
        {"MS Sans Serif", "/usr/share/wine/fonts/", {"ms_sans_serif.ttf"}},
        {"Liberation Sans",
         "/usr/share/fonts/truetype/liberation2/",
         {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
          "LiberationSans-BoldItalic.ttf"}},
        {"Liberation Serif",
         "/usr/share/fonts/truetype/liberation2/",
         {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
          "LiberationSerif-BoldItalic.ttf"}},
        {"Liberation Mono",
         "/usr/share/fonts/truetype/liberation2/",
         {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
          "LiberationMono-BoldItalic.ttf"}},
        {"DejaVu Sans",
         "/usr/share/fonts/truetype/dejavu/",
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"}},
        {"DejaVu Sans Mono",
         "/usr/share/fonts/truetype/dejavu/",
         {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-Oblique.ttf",
          "DejaVuSansMono-BoldOblique.ttf"}},
    };
    return faces;
}

// Must stay the family of an entry in Faces(), because Fallback() dereferences what FindFace
// returns for it.
const char* const kFallback = "DejaVu Sans";

// The Windows families the forms and layouts name, and the metric-compatible face of each; every
// face of the table also stands for itself.
const std::vector<std::pair<const char*, const char*>>& Names()
{
    // The right-hand names must match Faces() letter for letter: IsAvailable compares exactly, so
    // a misspelt one would end in the fallback face.
    static const std::vector<std::pair<const char*, const char*>> names = {
        {"Tahoma", "Tahoma"},
        {"MS Sans Serif", "MS Sans Serif"},
        {"Arial", "Liberation Sans"},
        {"Arial Black", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Lucida Console", "DejaVu Sans Mono"},
        {"Verdana", "DejaVu Sans"},
    };
    return names;
}

std::mutex mutex;
bool loaded = false;
std::vector<QString> available; // families whose regular file was registered

const TFaceFiles* FindFace(const QString& family)
{
    for (const auto& f : Faces())
        if (family.compare(QLatin1String(f.family), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// Tries the Windows names first, then the faces themselves: " arial " gives "Liberation Sans",
// "dejavu sans mono" gives itself in the table's spelling, an unknown name gives kFallback.
QString FaceFamilyFor(const QString& named)
{
    const QString n = named.trimmed();
    for (const auto& [windows, face] : Names())
        if (n.compare(QLatin1String(windows), Qt::CaseInsensitive) == 0) return QLatin1String(face);
    if (const TFaceFiles* f = FindFace(n)) return QLatin1String(f->family);
    return QLatin1String(kFallback);
}

TFace FaceOf(const TFaceFiles& f)
{
    return {QLatin1String(f.family), QLatin1String(f.folder) + QLatin1String(f.files.front())};
}

bool IsAvailable(const QString& family)
{
    std::lock_guard lock(mutex);
    for (const auto& a : available)
        if (a == family) return true;
    return false;
}

} // namespace

void Load()
{
    std::lock_guard lock(mutex);
    // Without a QGuiApplication the flag stays false, so a later call tries again.
    if (loaded || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    loaded = true;
    for (const auto& f : Faces()) {
        bool regular = true;
        for (const char* file : f.files) {
            const QString path = QLatin1String(f.folder) + QLatin1String(file);
            const int id = QFile::exists(path) ? QFontDatabase::addApplicationFont(path) : -1;
            // A file that loads but holds another family counts as missing, since drawing asks for
            // the font by the table's name.
            const bool ok = id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(f.family));
            if (!ok) qCWarning(lcFonts) << "font file missing or unreadable:" << path;
            // Compares pointers, not text: both come from the same vector. A missing bold or
            // italic is logged but leaves the family available.
            if (file == f.files.front()) regular = ok;
        }
        if (regular) available.push_back(QLatin1String(f.family));
    }
    // Rich texts name their families in their own markup.
    for (const auto& [windows, face] : Names())
        if (qstrcmp(windows, face) != 0) QFont::insertSubstitution(QLatin1String(windows), QLatin1String(face));
}

// Not checked against the available list, so the name and path come back even when the file did
// not register.
TFace Fallback() { return FaceOf(*FindFace(QLatin1String(kFallback))); }

TFace Face(const QString& named)
{
    Load();
    const QString family = FaceFamilyFor(named);
    if (!IsAvailable(family)) return Fallback();
    return FaceOf(*FindFace(family));
}

QString Family(const QString& named) { return Face(named).family; }

QStringList NamedFamilies()
{
    QStringList out;
    for (const auto& [windows, face] : Names()) out << QLatin1String(windows);
    // Faces already listed under a Windows name, such as Tahoma, are not repeated.
    for (const auto& f : Faces())
        if (!out.contains(QLatin1String(f.family))) out << QLatin1String(f.family);
    return out;
}

} // namespace fonts
