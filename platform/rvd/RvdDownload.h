#pragma once
// Download of an address to a file over libcurl (namespace rvd). Only http and https; https
// verifies the peer (TLS 1.2 or later) and redirects only to https. A body larger than maxBytes
// fails the download. The file is written under a temporary name and appears complete or not
// at all.

#include <QByteArray>
#include <QString>

#include <functional>

namespace rvd {

constexpr qint64 kDefaultDownloadLimit = 512LL * 1024 * 1024;

// true when the body was saved; error gets a Portuguese text otherwise.
bool DownloadUrlToFile(const QString& url, const QString& fileName, int timeoutSeconds = 60, QString* error = nullptr,
                       const QString& caBundle = QString(), qint64 maxBytes = kDefaultDownloadLimit);

// A GET over https only, the body kept in memory whatever the status. Transport fails (false,
// error set) on a refused peer certificate, a time-out, a body above maxBytes or an address that
// is not https; an answer with any status is true, with the status and the body.
struct THttpsAnswer {
    int Status = 0;
    QByteArray Body;
};
bool HttpsGet(const QString& url, THttpsAnswer& answer, int timeoutSeconds = 30, QString* error = nullptr,
              const QString& caBundle = QString(), qint64 maxBytes = 4LL * 1024 * 1024);

enum class TRvdDownloadStatus { hsConnect, hsRead, hsDone, hsError };

// The download component: writes FileName and, with RenameOnComplete, drops the last five
// characters of the name once the transfer completes ("pacote.zip99999" -> "pacote.zip").
class TRvdDownload {
public:
    QString URL;
    QString FileName;
    bool RenameOnComplete = true;
    int TimeOutSeconds = 60;
    QString CABundle;
    qint64 MaxBytes = kDefaultDownloadLimit;
    // (status, bytes downloaded, bytes to download)
    std::function<void(TRvdDownloadStatus, qint64, qint64)> OnHookStatus;
    // (bytes to download, bytes downloaded, average KB/s, seconds left)
    std::function<void(qint64, qint64, double, qint64)> OnHookMonitor;

    bool DoDownload();             // false on failure; see LastError
    QString FinalFileName() const; // the name after the rename
    QString LastError() const { return lastError_; }

private:
    QString lastError_;
};

} // namespace rvd
