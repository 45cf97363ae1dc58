#include "platform/rvd/RvdZip.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <zip.h>

namespace rvd {

namespace {

QString ZipErrorText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    const QString t = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

bool MatchesMask(const QString& name, const QString& mask)
{
    if (mask.isEmpty() || mask == QLatin1String("*") || mask == QLatin1String("*.*")) return true;
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(mask),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(QFileInfo(name).fileName()).hasMatch();
}

// Entry names are relative, "/" separated, and never climb out of the target.
bool SafeEntryName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))) return false;
    if (name.size() > 1 && name[1] == QLatin1Char(':')) return false;
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    for (const QString& part : n.split(QLatin1Char('/')))
        if (part == QLatin1String("..")) return false;
    return true;
}

QString Set(QString* error, const QString& text)
{
    if (error) *error = text;
    return text;
}

} // namespace

void TRvdZip::AddFile(const QString& fileName, const QString& name)
{
    items_.append({fileName, name.isEmpty() ? QFileInfo(fileName).fileName() : name, {}});
}

void TRvdZip::AddData(const QByteArray& data, const QString& name) { items_.append({QString(), name, data}); }

void TRvdZip::AddFolder(const QString& folder, const QString& mask, bool recursive)
{
    const QDir base(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden,
                    recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    QStringList found;
    while (it.hasNext()) {
        const QString path = it.next();
        if (MatchesMask(path, mask)) found << path;
    }
    found.sort();
    for (const QString& path : found) AddFile(path, base.relativeFilePath(path));
}

void TRvdZip::ClearList() { items_.clear(); }

bool TRvdZip::Save()
{
    lastError_.clear();
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(ZipFileName).constData(), ZIP_CREATE, &code);
    if (!za) {
        lastError_ = QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(ZipFileName, ZipErrorText(code));
        return false;
    }
    // libzip reads the sources when the archive is closed, so the data must outlive the loop.
    QList<QByteArray> keep;
    keep.reserve(items_.size());
    const int level = CompressionLevel < 0 ? 0 : (CompressionLevel > 9 ? 9 : CompressionLevel);
    bool ok = true;
    for (const Item& item : items_) {
        QByteArray data = item.data;
        if (!item.fileName.isEmpty()) {
            QFile f(item.fileName);
            if (!f.open(QIODevice::ReadOnly)) {
                lastError_ = QStringLiteral("Arquivo não encontrado: %1").arg(item.fileName);
                ok = false;
                break;
            }
            data = f.readAll();
        }
        keep.append(data);
        zip_source_t* src = zip_source_buffer(za, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        QString name = item.name;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const zip_int64_t idx =
            src ? zip_file_add(za, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            lastError_ = QStringLiteral("Falha ao incluir %1: %2").arg(name, QString::fromUtf8(zip_strerror(za)));
            ok = false;
            break;
        }
        zip_set_file_compression(za, zip_uint64_t(idx), level == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                 zip_uint32_t(level));
    }
    if (!ok) {
        zip_discard(za);
        return false;
    }
    if (zip_close(za) != 0) {
        lastError_ = QStringLiteral("Falha ao gravar %1: %2").arg(ZipFileName, QString::fromUtf8(zip_strerror(za)));
        zip_discard(za);
        return false;
    }
    items_.clear();
    return true;
}

QList<TZipEntryInfo> ZipList(const QString& zipFileName, QString* error)
{
    QList<TZipEntryInfo> out;
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(zipFileName).constData(), ZIP_RDONLY, &code);
    if (!za) {
        Set(error, QStringLiteral("Não foi possível abrir %1: %2").arg(zipFileName, ZipErrorText(code)));
        return out;
    }
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) continue;
        TZipEntryInfo e;
        e.Name = QString::fromUtf8(st.name);
        e.Size = qint64(st.size);
        e.CompressedSize = qint64(st.comp_size);
        e.IsFolder = e.Name.endsWith(QLatin1Char('/'));
        out.append(e);
    }
    zip_close(za);
    return out;
}

namespace {

enum class ReadResult { Ok, Damaged, TooLarge };

// Reads at most maxBytes; the declared size is not trusted to stop it.
ReadResult ReadEntry(zip_t* za, zip_uint64_t index, QByteArray& data, qint64 maxBytes)
{
    zip_stat_t st;
    if (zip_stat_index(za, index, 0, &st) != 0) return ReadResult::Damaged;
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(maxBytes)) return ReadResult::TooLarge;
    zip_file_t* f = zip_fopen_index(za, index, 0);
    if (!f) return ReadResult::Damaged;
    data.clear();
    char buf[65536];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) {
        if (data.size() + n > maxBytes) {
            zip_fclose(f);
            data.clear();
            return ReadResult::TooLarge;
        }
        data.append(buf, qsizetype(n));
    }
    zip_fclose(f);
    const bool whole = n == 0 && (!(st.valid & ZIP_STAT_SIZE) || zip_uint64_t(data.size()) == st.size);
    return whole ? ReadResult::Ok : ReadResult::Damaged;
}

} // namespace

QByteArray ZipReadEntry(const QString& zipFileName, const QString& name, bool* ok, qint64 maxBytes)
{
    if (ok) *ok = false;
    zip_t* za = zip_open(QFile::encodeName(zipFileName).constData(), ZIP_RDONLY, nullptr);
    if (!za) return QByteArray();
    QByteArray data;
    const zip_int64_t idx = zip_name_locate(za, name.toUtf8().constData(), 0);
    const bool good = idx >= 0 && ReadEntry(za, zip_uint64_t(idx), data, maxBytes) == ReadResult::Ok;
    zip_close(za);
    if (ok) *ok = good;
    return good ? data : QByteArray();
}

bool ZipExtract(const QString& zipFileName, const QString& folder, const QString& mask, QString* error, qint64 maxBytes)
{
    int code = 0;
    zip_t* za = zip_open(QFile::encodeName(zipFileName).constData(), ZIP_RDONLY, &code);
    if (!za) {
        Set(error, QStringLiteral("Não foi possível abrir %1: %2").arg(zipFileName, ZipErrorText(code)));
        return false;
    }
    QDir target(folder);
    if (!target.exists() && !QDir().mkpath(folder)) {
        zip_close(za);
        Set(error, QStringLiteral("Não foi possível criar a pasta %1").arg(folder));
        return false;
    }
    const QString root = QDir::cleanPath(target.absolutePath());
    bool allOk = true;
    QStringList problems;
    qint64 left = maxBytes; // for the whole extraction
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0) continue;
        QString name = QString::fromUtf8(st.name);
        if (!SafeEntryName(name)) {
            problems << QStringLiteral("Entrada recusada (fora da pasta): %1").arg(name);
            allOk = false;
            continue;
        }
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString dest = QDir::cleanPath(root + QLatin1Char('/') + name);
        if (!dest.startsWith(root + QLatin1Char('/'))) {
            problems << QStringLiteral("Entrada recusada (fora da pasta): %1").arg(name);
            allOk = false;
            continue;
        }
        if (name.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(dest);
            continue;
        }
        if (!MatchesMask(name, mask)) continue;
        QByteArray data;
        const ReadResult read = ReadEntry(za, zip_uint64_t(i), data, left);
        if (read == ReadResult::TooLarge) {
            problems
                << QStringLiteral("Conteúdo descompactado passa do limite de %1 bytes: %2").arg(maxBytes).arg(name);
            allOk = false;
            break;
        }
        if (read != ReadResult::Ok) {
            problems << QStringLiteral("Entrada danificada: %1").arg(name);
            allOk = false;
            continue;
        }
        left -= data.size();
        QDir().mkpath(QFileInfo(dest).absolutePath());
        QSaveFile out(dest);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
            problems << QStringLiteral("Não foi possível gravar %1").arg(dest);
            allOk = false;
        }
    }
    zip_close(za);
    if (!allOk) Set(error, problems.join(QLatin1Char('\n')));
    return allOk;
}

} // namespace rvd
