#pragma once
// TIniFile: case-insensitive sections and keys; reads UTF-8 or Windows-1252 (decided per line,
// see TEncoding::Auto); writes keep the file's other lines (comments, order, unknown sections) as
// they were, and keep a Windows-1252 file so unless a character it lacks is written, when the
// whole file becomes UTF-8. Every value reads back as written (quoted when needed); a key that
// starts with "[" or ";" or holds "=", and a section name with "]", raise Exception.

#include "platform/rtl/Classes.h"

#include <QString>
#include <QStringList>

namespace rtl {

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    QString FileName() const { return fileName_; }
    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    double ReadFloat(const QString& section, const QString& key, double def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteFloat(const QString& section, const QString& key, double value);
    void WriteBool(const QString& section, const QString& key, bool value);
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const; // key names
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);
    void UpdateFile(); // writes now (writes are also flushed on every Write*)

private:
    QString fileName_;
    // The file as read; reloaded when it changed on disk, so separate instances see each other's writes.
    mutable QStringList lines_;
    mutable TEncoding encoding_ = TEncoding::UTF8;
    mutable bool bom_ = false;
    mutable QString eol_;
    mutable qint64 stampSize_ = -1;
    mutable qint64 stampTime_ = -1;
    void Load() const;
    void Refresh() const;
    void Save();
};

} // namespace rtl

namespace rtl {

// An ini held in memory: loaded from text (or a file), sections and keys compared without
// letter case, ";" comment lines skipped, keys kept in file order. Nothing is written to disk
// unless SaveToFile is called.
class TMemIniFile {
public:
    TMemIniFile() = default;
    explicit TMemIniFile(const QString& text) { SetText(text); }

    void SetText(const QString& text);
    QString Text() const; // "[section]" and "key=value" lines, CRLF
    void Clear() { sections_.clear(); }
    bool LoadFromFile(const QString& fileName);     // false when the file cannot be read (left empty)
    void SaveToFile(const QString& fileName) const; // raises Exception when it cannot be written

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value); // "1" / "0"
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const; // key names, in file order
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> values;
    };
    QList<Section> sections_;
    const Section* Find(const QString& section) const;
    Section& FindOrAdd(const QString& section);
};

} // namespace rtl
