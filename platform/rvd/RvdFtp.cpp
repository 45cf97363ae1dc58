/*
 * Uploads and deletes single files on an FTP server, with a new libcurl handle for each call.
 * FtpHandle applies the login, TLS rules and time limits, and FtpFolderUrl builds the folder's
 * address. FtpUpload adds the file name to that address and streams the device, while FtpDelete
 * goes to the folder and sends a DELE command. Both return just true or false, with no error text.
 */
#include "platform/rvd/RvdFtp.h"

#include <QFile>
#include <QIODevice>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace rvd {

namespace {

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

std::unique_ptr<CURL, CurlDeleter> FtpHandle(const TFtpLogin& login)
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) return {};
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return curl;
    CURL* c = curl.get();
    // The UTF-8 buffer dies with the statement, which is fine because libcurl copies string
    // options.
    curl_easy_setopt(c, CURLOPT_USERNAME, login.User.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, login.Password.toUtf8().constData());
    // CURLUSESSL_ALL fails the transfer when the server refuses TLS; CURLUSESSL_TRY goes on in
    // clear.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(login.AllowPlainTextLogin ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!login.CABundle.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, QFile::encodeName(login.CABundle).constData());
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // There is no limit on the total time, so long uploads can finish; a transfer is dropped after
    // 60 s below 1 byte per second.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    return curl;
}

size_t ReadFromDevice(char* buffer, size_t size, size_t count, void* device)
{
    const qint64 n = static_cast<QIODevice*>(device)->read(buffer, qint64(size * count));
    // A read error must abort: -1 turned into size_t would be a huge count, and 0 would pass for
    // the end of the file.
    return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
}

} // namespace

QByteArray FtpFolderUrl(const QString& host, int port, const QString& remoteFolder)
{
    QString folder = remoteFolder;
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QByteArray url =
        "ftp://" + QUrl::toPercentEncoding(host, ":[]") + ':' + QByteArray::number(port > 0 ? port : 21) + '/';
    if (folder.startsWith(QLatin1Char('/'))) url += "%2F";
    for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        url += QUrl::toPercentEncoding(part) + '/';
    return url;
}

bool FtpUpload(const TFtpLogin& login, const QString& remoteFolder, const QString& name, QIODevice& source)
{
    if (name.isEmpty()) return false;
    auto curl = FtpHandle(login);
    if (!curl) return false;
    CURL* c = curl.get();
    const QByteArray url = FtpFolderUrl(login.Host, login.Port, remoteFolder) + QUrl::toPercentEncoding(name);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &ReadFromDevice);
    curl_easy_setopt(c, CURLOPT_READDATA, &source);
    // Only what is left to read is announced: size 1000 at position 200 gives 800. A sequential
    // device has no known size and is read until it ends.
    if (!source.isSequential()) curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size() - source.pos()));
    return curl_easy_perform(c) == CURLE_OK;
}

bool FtpDelete(const TFtpLogin& login, const QString& remoteFolder, const QString& name)
{
    // The name goes unencoded into a command line, where a line break would start a second
    // command.
    if (name.isEmpty() || name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n'))) return false;
    auto curl = FtpHandle(login);
    if (!curl) return false;
    CURL* c = curl.get();
    const QByteArray url = FtpFolderUrl(login.Host, login.Port, remoteFolder);
    // libcurl keeps this pointer without copying the list, so it must live until curl_easy_perform
    // returns.
    std::unique_ptr<curl_slist, SlistDeleter> commands(
        curl_slist_append(nullptr, ("DELE " + name.toUtf8()).constData()));
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    // Runs after libcurl has changed to the folder in the URL, so DELE needs the bare name;
    // CURLOPT_NOBODY skips the folder listing.
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, commands.get());
    return curl_easy_perform(c) == CURLE_OK;
}

} // namespace rvd
