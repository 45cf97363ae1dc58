/*
 * Fetches http and https addresses with libcurl, either to a file or into memory.
 * DownloadUrlToFile and DoDownload share Run, which streams the body through WriteBody into a
 * QSaveFile and commits it only after the transfer succeeds. DoDownload passes itself as owner,
 * which lets Progress call its hooks, and then renames the file. HttpsGet sets up a handle of its
 * own and gathers the body with WriteMemory. Both write callbacks count the bytes as they arrive
 * and stop the transfer by returning 0.
 */
#include "platform/rvd/RvdDownload.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <curl/curl.h>

#include <mutex>

namespace rvd {

namespace {

// State that the callbacks of one transfer share with Run. It lives on Run's stack, which is
// enough because curl_easy_perform blocks until the last callback is done. owner stays null for
// DownloadUrlToFile, and then no hook is called.
struct Transfer {
    QSaveFile* file = nullptr;
    bool writeFailed = false;
    qint64 maxBytes = 0;
    qint64 received = 0;
    bool tooLarge = false;
    const TRvdDownload* owner = nullptr;
    QElapsedTimer clock;
    bool connected = false;
};

size_t WriteBody(char* ptr, size_t size, size_t nmemb, void* userp)
{
    auto* t = static_cast<Transfer*>(userp);
    const qint64 n = qint64(size * nmemb);
    t->received += n;
    // A server need not announce a length, so the limit is also kept on the bytes received. The
    // piece that would pass it is refused whole: with a limit of 100, a piece taking the count
    // from 90 to 106 is not written.
    if (t->received > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    if (t->file->write(ptr, n) != n) {
        // libcurl sees just a short write in both cases; the two flags let Run tell a full quota
        // from a failed disk write.
        t->writeFailed = true;
        return 0;
    }
    return size_t(n);
}

// libcurl calls this again and again during the transfer. The first call reports hsConnect, and
// later ones report hsRead once some of the body has come in. dltotal is 0 while the size is
// unknown, and returning 0 lets the transfer go on.
int Progress(void* userp, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t)
{
    auto* t = static_cast<Transfer*>(userp);
    if (!t->owner) return 0;
    if (!t->connected) {
        t->connected = true;
        if (t->owner->OnHookStatus) t->owner->OnHookStatus(TRvdDownloadStatus::hsConnect, 0, dltotal);
    }
    if (dlnow > 0 && t->owner->OnHookStatus) t->owner->OnHookStatus(TRvdDownloadStatus::hsRead, dlnow, dltotal);
    if (dlnow > 0 && t->owner->OnHookMonitor) {
        const double secs = t->clock.elapsed() / 1000.0;
        const double kbps = secs > 0 ? (dlnow / 1024.0) / secs : 0.0;
        // Example: 2 MB of 10 MB after 4 s is 2048 / 4 = 512 KB/s, and the 8192 KB still to come
        // give 16 s. An unknown total gives 0.
        const qint64 left = (kbps > 0 && dltotal > dlnow) ? qint64((dltotal - dlnow) / 1024.0 / kbps) : 0;
        t->owner->OnHookMonitor(dltotal, dlnow, kbps, left);
    }
    return 0;
}

bool Run(const QString& url, const QString& fileName, int timeoutSeconds, const QString& caBundle, qint64 maxBytes,
         const TRvdDownload* owner, QString* error)
{
    static std::once_flag once;
    // The flag makes one caller run the global set-up while others arriving at the same time wait
    // for it.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto setError = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    // The lower-case copy serves the scheme tests only; the request keeps the original case, since
    // paths can depend on it.
    const QString lower = url.trimmed().toLower();
    if (!lower.startsWith(QLatin1String("http://")) && !lower.startsWith(QLatin1String("https://")))
        return setError(QStringLiteral("Endereço inválido para download: %1").arg(url));
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Without a commit the QSaveFile drops its temporary file when destroyed, so each early return
    // below leaves an existing fileName as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return setError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName));

    Transfer t;
    t.file = &file;
    t.owner = owner;
    t.maxBytes = maxBytes > 0 ? maxBytes : kDefaultDownloadLimit;
    t.clock.start();
    CURL* curl = curl_easy_init();
    if (!curl) return setError(QStringLiteral("Falha ao iniciar o download."));
    // libcurl writes here during the transfer, so the buffer must outlive curl_easy_perform. It
    // can stay empty on failure, which is why the message falls back to curl_easy_strerror.
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray u = url.trimmed().toUtf8();
    const QByteArray ca = caBundle.toLocal8Bit();
    curl_easy_setopt(curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure address never falls back to plain http through a redirect.
    const bool secure = lower.startsWith(QLatin1String("https://"));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxBytes));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    // Keeps libcurl from using signals for its time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Turns a status of 400 or more into a failure, so that a server's error page is not saved as
    // the file.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    // Connecting gets at most 30 s: timeoutSeconds 10 gives 10, while 120 or 0 gives 30.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT,
                     long(timeoutSeconds > 0 && timeoutSeconds < 30 ? timeoutSeconds : 30));
    // This covers the whole transfer, body included, so a large file on a slow line needs a larger
    // value.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSeconds > 0 ? timeoutSeconds : 60));
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // The progress callback is off by default in libcurl and would not be called without this.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // Comes before the general check because a body stopped by WriteBody shows up in rc as a mere
    // write error. CURLE_FILESIZE_EXCEEDED is libcurl's own refusal under the same limit.
    if (t.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        file.cancelWriting();
        return setError(QStringLiteral("Falha no download: o arquivo passa do limite de %1 bytes").arg(t.maxBytes));
    }
    if (rc != CURLE_OK || t.writeFailed) {
        file.cancelWriting();
        return setError(
            QStringLiteral("Falha no download: %1").arg(QString::fromUtf8(*errbuf ? errbuf : curl_easy_strerror(rc))));
    }
    if (!file.commit()) return setError(QStringLiteral("Não foi possível gravar o arquivo %1").arg(fileName));
    return true;
}

struct MemoryBody {
    QByteArray* body = nullptr;
    qint64 maxBytes = 0;
    bool tooLarge = false;
};

size_t WriteMemory(char* ptr, size_t size, size_t nmemb, void* userp)
{
    auto* m = static_cast<MemoryBody*>(userp);
    const qint64 n = qint64(size * nmemb);
    // Tested before the append, so memory use stays within maxBytes.
    if (m->body->size() + n > m->maxBytes) {
        m->tooLarge = true;
        return 0;
    }
    m->body->append(ptr, n);
    return size_t(n);
}

} // namespace

bool HttpsGet(const QString& url, THttpsAnswer& answer, int timeoutSeconds, QString* error, const QString& caBundle,
              qint64 maxBytes)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto setError = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    // Clears what an earlier call left in the caller's object, since the body is appended straight
    // into answer.Body.
    answer = THttpsAnswer();
    if (!url.trimmed().toLower().startsWith(QLatin1String("https://")))
        return setError(QStringLiteral("Endereço inválido (só https): %1").arg(url));
    CURL* curl = curl_easy_init();
    if (!curl) return setError(QStringLiteral("Falha ao iniciar a consulta."));
    MemoryBody m;
    m.body = &answer.Body;
    m.maxBytes = maxBytes > 0 ? maxBytes : 4LL * 1024 * 1024;
    char errbuf[CURL_ERROR_SIZE] = {0};
    const QByteArray u = url.trimmed().toUtf8();
    const QByteArray ca = caBundle.toLocal8Bit();
    const long timeout = long(timeoutSeconds > 0 ? timeoutSeconds : 30);
    curl_easy_setopt(curl, CURLOPT_URL, u.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout < 15 ? timeout : 15L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteMemory);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &m);
    const CURLcode rc = curl_easy_perform(curl);
    // The status has to be read before the cleanup frees the handle. CURLOPT_FAILONERROR is not
    // set here, so a 404 still reaches the caller as a status with its body.
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    if (m.tooLarge) {
        // Part of the body may already be stored; a failed call hands back an empty answer
        // instead.
        answer = THttpsAnswer();
        return setError(QStringLiteral("A resposta passa do limite de %1 bytes").arg(m.maxBytes));
    }
    if (rc != CURLE_OK) {
        answer = THttpsAnswer();
        return setError(
            QStringLiteral("Falha na conexão: %1").arg(QString::fromUtf8(*errbuf ? errbuf : curl_easy_strerror(rc))));
    }
    answer.Status = int(status);
    return true;
}

bool DownloadUrlToFile(const QString& url, const QString& fileName, int timeoutSeconds, QString* error,
                       const QString& caBundle, qint64 maxBytes)
{
    return Run(url, fileName, timeoutSeconds, caBundle, maxBytes, nullptr, error);
}

QString TRvdDownload::FinalFileName() const
{
    // A name of five characters or fewer is kept whole, as the cut would leave nothing.
    if (RenameOnComplete && FileName.size() > 5) return FileName.left(FileName.size() - 5);
    return FileName;
}

bool TRvdDownload::DoDownload()
{
    lastError_.clear();
    if (!Run(URL, FileName, TimeOutSeconds, CABundle, MaxBytes, this, &lastError_)) {
        if (OnHookStatus) OnHookStatus(TRvdDownloadStatus::hsError, 0, 0);
        return false;
    }
    const QString final = FinalFileName();
    if (final != FileName) {
        // QFile::rename does not overwrite, so an older file under the final name has to go first.
        QFile::remove(final);
        if (!QFile::rename(FileName, final)) {
            lastError_ = QStringLiteral("Não foi possível renomear o arquivo para %1").arg(final);
            return false;
        }
    }
    // The size is taken from the disk, because the server may never have announced one.
    const qint64 size = QFileInfo(final).size();
    if (OnHookStatus) OnHookStatus(TRvdDownloadStatus::hsDone, size, size);
    return true;
}

} // namespace rvd
