#pragma once
// FTP upload and delete over libcurl (namespace rvd). The login goes only over TLS 1.2 or later
// with the peer verified, unless AllowPlainTextLogin (a local server without TLS) is set.

#include <QString>

class QIODevice;

namespace rvd {

struct TFtpLogin {
    QString Host;
    QString User;
    QString Password;
    int Port = 21; // 0 or less: 21
    bool AllowPlainTextLogin = false;
    QString CABundle; // empty: the system's authorities
};

// ftp://host:port/folder/ with each folder component percent-encoded; an absolute folder starts
// at the server's root rather than at the login folder.
QByteArray FtpFolderUrl(const QString& host, int port, const QString& remoteFolder);

// Sends everything `source` still has to read as remoteFolder/name; true when the server took it.
bool FtpUpload(const TFtpLogin& login, const QString& remoteFolder, const QString& name, QIODevice& source);

// Deletes remoteFolder/name; a name holding a line break is refused before anything is sent.
bool FtpDelete(const TFtpLogin& login, const QString& remoteFolder, const QString& name);

} // namespace rvd
