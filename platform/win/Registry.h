#pragma once
// Registry values kept in $MIRAV_HOME/registry.ini (namespace win). Each key is one section named
// root + "\" + key path ("HKEY_CURRENT_USER\Software\Mirav"); names are case-insensitive, as in
// the Windows registry. Integers are stored as decimal text.

#include <QString>
#include <QStringList>

#include <memory>

namespace rtl {
class TIniFile;
}

namespace win {

enum class HKEY { HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS };
using enum HKEY;

QString RegistryFileName(); // $MIRAV_HOME/registry.ini

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    HKEY RootKey = HKEY_CURRENT_USER;

    // key is relative to RootKey; a leading "\" is ignored; trailing "\" too.
    bool OpenKey(const QString& key, bool canCreate);
    bool OpenKeyReadOnly(const QString& key);
    void CloseKey();
    QString CurrentPath() const { return current_; }
    bool KeyExists(const QString& key) const;
    bool CreateKey(const QString& key);
    bool DeleteKey(const QString& key);

    // On the open key; Write* return false (and write nothing) when no key is open.
    bool ValueExists(const QString& name) const;
    QString ReadString(const QString& name) const; // "" when absent
    int ReadInteger(const QString& name, int def = 0) const;
    bool ReadBool(const QString& name, bool def = false) const;
    bool WriteString(const QString& name, const QString& value);
    bool WriteInteger(const QString& name, int value); // REG_DWORD values too
    bool WriteBool(const QString& name, bool value);
    bool DeleteValue(const QString& name);
    QStringList GetValueNames() const;

private:
    std::unique_ptr<rtl::TIniFile> ini_;
    QString current_; // section of the open key, empty when none
    bool readOnly_ = false;
    QString SectionOf(const QString& key) const;
    rtl::TIniFile& Ini() const;
};

} // namespace win
