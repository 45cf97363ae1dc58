/*
 * Imitates the Windows registry on an ini file, with full key paths as section names and values as
 * entries. OpenKey or OpenKeyReadOnly stores the section in current_, and the value methods then
 * work on it until CloseKey or another successful open. SectionOf builds the names and Ini
 * supplies the file, opening it on first use. Keys without values are held in place by a marker
 * entry that the value methods hide.
 */
#include "platform/win/Registry.h"

#include "platform/rtl/IniFiles.h"
#include "platform/win/Paths.h"

#include <QDir>

namespace win {

namespace {

const char* RootName(HKEY root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS: return "HKEY_USERS";
    }
    // Reached for a value outside the enumerators, which a cast can produce.
    return "HKEY_CURRENT_USER";
}

// Marks a key that exists without values of its own.
const QString kKeyMarker = QStringLiteral("@");

QString CleanKey(QString key)
{
    // Brings the spellings of a key to one form, so "/Software/Mirav/" and "Software\Mirav" name
    // the same section.
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (key.startsWith(QLatin1Char('\\'))) key.remove(0, 1);
    while (key.endsWith(QLatin1Char('\\'))) key.chop(1);
    return key;
}

} // namespace

QString RegistryFileName() { return DataRoot() + QStringLiteral("/registry.ini"); }

TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

rtl::TIniFile& TRegistry::Ini() const
{
    // The file name is compared on each use because the data root follows the environment: when it
    // moves, the next access opens the file at the new place. A reference from an earlier call
    // does not survive that.
    if (!ini_ || ini_->FileName() != RegistryFileName()) {
        QDir().mkpath(DataRoot());
        // Lets const readers open the file on first use; the change is confined to the cached file
        // object.
        auto* self = const_cast<TRegistry*>(this);
        self->ini_ = std::make_unique<rtl::TIniFile>(RegistryFileName());
    }
    return *ini_;
}

QString TRegistry::SectionOf(const QString& key) const
{
    const QString k = CleanKey(key);
    const QString root = QString::fromLatin1(RootName(RootKey));
    // An empty key means the root itself. RootKey is read here, so changing it later does not move
    // a key already open, whose full section name is stored.
    return k.isEmpty() ? root : root + QLatin1Char('\\') + k;
}

bool TRegistry::KeyExists(const QString& key) const
{
    const QString section = SectionOf(key);
    if (Ini().SectionExists(section)) return true;
    // A key exists as well when it only holds sub-keys.
    const QString prefix = section + QLatin1Char('\\');
    for (const QString& s : Ini().ReadSections())
        if (s.startsWith(prefix, Qt::CaseInsensitive)) return true;
    return false;
}

bool TRegistry::CreateKey(const QString& key)
{
    if (CleanKey(key).isEmpty()) return false;
    if (KeyExists(key)) return true;
    // The marker entry gives the section something to hold, so the key is found before it has
    // values.
    Ini().WriteString(SectionOf(key), kKeyMarker, QString());
    return true;
}

bool TRegistry::DeleteKey(const QString& key)
{
    if (!KeyExists(key)) return false;
    const QString section = SectionOf(key);
    const QString prefix = section + QLatin1Char('\\');
    // Sub-keys are sections of their own and must be erased along with the key, or KeyExists would
    // still find it through them.
    for (const QString& s : Ini().ReadSections())
        if (s.compare(section, Qt::CaseInsensitive) == 0 || s.startsWith(prefix, Qt::CaseInsensitive))
            Ini().EraseSection(s);
    // With the deleted key no longer current, later writes return false instead of bringing its
    // section back.
    if (current_.compare(section, Qt::CaseInsensitive) == 0) current_.clear();
    return true;
}

bool TRegistry::OpenKey(const QString& key, bool canCreate)
{
    if (!KeyExists(key)) {
        // On failure the key opened before stays open, so callers must check the result before
        // reading or writing.
        if (!canCreate || !CreateKey(key)) return false;
    }
    current_ = SectionOf(key);
    readOnly_ = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& key)
{
    if (!KeyExists(key)) return false;
    current_ = SectionOf(key);
    // Makes WriteString and DeleteValue refuse; the next OpenKey or CloseKey lifts it.
    readOnly_ = true;
    return true;
}

void TRegistry::CloseKey()
{
    current_.clear();
    readOnly_ = false;
}

bool TRegistry::ValueExists(const QString& name) const
{
    // The readers pass through this test, so a closed key, an empty name or the marker yields
    // their default.
    return !current_.isEmpty() && !name.isEmpty() && name != kKeyMarker && Ini().ValueExists(current_, name);
}

QString TRegistry::ReadString(const QString& name) const
{
    if (!ValueExists(name)) return QString();
    return Ini().ReadString(current_, name, QString());
}

int TRegistry::ReadInteger(const QString& name, int def) const
{
    if (!ValueExists(name)) return def;
    return Ini().ReadInteger(current_, name, def);
}

bool TRegistry::ReadBool(const QString& name, bool def) const
{
    if (!ValueExists(name)) return def;
    // Any number other than zero reads as true, not just the 1 that WriteBool stores.
    return Ini().ReadInteger(current_, name, def ? 1 : 0) != 0;
}

bool TRegistry::WriteString(const QString& name, const QString& value)
{
    // WriteInteger and WriteBool end here too, so this one test guards the value writes.
    if (current_.isEmpty() || readOnly_ || name.isEmpty() || name == kKeyMarker) return false;
    Ini().WriteString(current_, name, value);
    return true;
}

bool TRegistry::WriteInteger(const QString& name, int value) { return WriteString(name, QString::number(value)); }

bool TRegistry::WriteBool(const QString& name, bool value) { return WriteInteger(name, value ? 1 : 0); }

bool TRegistry::DeleteValue(const QString& name)
{
    if (!ValueExists(name) || readOnly_) return false;
    Ini().DeleteKey(current_, name);
    // Removing the last entry can take the section with it; the marker keeps the key existing, now
    // empty.
    if (!Ini().SectionExists(current_)) Ini().WriteString(current_, kKeyMarker, QString());
    return true;
}

QStringList TRegistry::GetValueNames() const
{
    if (current_.isEmpty()) return {};
    QStringList names = Ini().ReadSection(current_);
    names.removeAll(kKeyMarker);
    return names;
}

} // namespace win
