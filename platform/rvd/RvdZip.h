#pragma once
// Zip archives over libzip (namespace rvd). Extraction keeps every entry inside the target
// folder: an entry whose name is absolute or climbs out with ".." is refused. Reading stops at
// maxBytes of unpacked data (per entry, and for a whole extraction), whatever sizes the archive
// claims, with an error naming the entry.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace rvd {

constexpr qint64 kDefaultZipUnpackLimit = 1024LL * 1024 * 1024;

struct TZipEntryInfo {
    QString Name;    // name inside the archive, "/" separated
    qint64 Size = 0; // uncompressed
    qint64 CompressedSize = 0;
    bool IsFolder = false;
};

class TRvdZip {
public:
    QString ZipFileName;
    int CompressionLevel = 6; // 0 (store) to 9

    // Queue items for Save. name is the entry name; default: the file's own name.
    void AddFile(const QString& fileName, const QString& name = QString());
    void AddData(const QByteArray& data, const QString& name);
    // Adds the files of folder matching mask ("*.xml"), with their relative paths as names.
    void AddFolder(const QString& folder, const QString& mask = QStringLiteral("*"), bool recursive = true);
    void ClearList();
    int Count() const { return items_.size(); }

    // Writes the queued items into ZipFileName (an existing archive is updated: entries of the
    // same name are replaced). Clears the queue. false on failure, see LastError.
    bool Save();
    QString LastError() const { return lastError_; }

private:
    struct Item {
        QString fileName;
        QString name;
        QByteArray data;
    };
    QList<Item> items_;
    QString lastError_;
};

QList<TZipEntryInfo> ZipList(const QString& zipFileName, QString* error = nullptr);
QByteArray ZipReadEntry(const QString& zipFileName, const QString& name, bool* ok = nullptr,
                        qint64 maxBytes = kDefaultZipUnpackLimit);
// Extracts the entries whose file name matches mask ("*.*" or "*" = all) into folder
// (created when missing), overwriting files. false when any entry failed or was refused.
bool ZipExtract(const QString& zipFileName, const QString& folder, const QString& mask = QStringLiteral("*"),
                QString* error = nullptr, qint64 maxBytes = kDefaultZipUnpackLimit);

} // namespace rvd
