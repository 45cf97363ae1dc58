/*
 * Answers FTP clients from a folder on disk, so a test can check both the files that arrived and
 * the commands that were sent. LoopbackServer hands each connection to Serve(), which keeps login,
 * current folder and data listener in local variables, so every session starts afresh. The command
 * log and the count of sessions are shared with the test's thread, under a mutex and as an atomic.
 * The number of connections is fixed at construction, and the destructor uses up those that are
 * left.
 */
#pragma once
// A minimal FTP server on loopback for the tests: login, CWD, EPSV/PASV, STOR and DELE in one
// folder tree, and the commands it received. It offers no TLS, so only a client allowed to log in
// without TLS (FtpAllowPlainTextLogin) goes on in plain text.

#include "tests/core_Funcoes/LoopbackServer.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class MiniFtp {
public:
    explicit MiniFtp(QString root, QString password = QStringLiteral("segredo"), int connections = 5)
        : root_(std::move(root)), password_(std::move(password)), connections_(connections),
          server_([this](int fd) { Serve(fd); }, connections)
    {
    }
    // The connections not used yet are made and closed at once, so the server stops without
    // waiting for them.
    ~MiniFtp()
    {
        // With 5 connections and 2 served, three more are made. Each gets the greeting, finds its
        // line closed and ends.
        for (int i = served_; i < connections_ && server_.Ok(); ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(uint16_t(server_.Port()));
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
            ::close(fd);
        }
    }
    int Port() const { return server_.Port(); }
    bool Ok() const { return server_.Ok(); }
    std::vector<std::string> Commands()
    {
        // Returns a copy made under the lock, as a session may be adding to the log meanwhile.
        std::lock_guard<std::mutex> lock(mutex_);
        return commands_;
    }

private:
    void Serve(int fd)
    {
        ++served_;
        SendAll(fd, "220 pronto\r\n");
        QString cwd = root_;
        bool logged = false;
        int dataListen = -1;
        std::string line;
        while (ReadLine(fd, line)) {
            {
                // The lock covers only the append, so Commands() need not wait for a transfer.
                // Refused commands are logged too.
                std::lock_guard<std::mutex> lock(mutex_);
                commands_.push_back(line);
            }
            const std::string verb = line.substr(0, line.find(' '));
            const QString arg = line.find(' ') == std::string::npos
                                    ? QString()
                                    : QString::fromStdString(line.substr(line.find(' ') + 1));
            if (verb == "USER") {
                SendAll(fd, "331 senha\r\n");
            } else if (verb == "PASS") {
                // Only the password counts; any user name is accepted.
                logged = arg == password_;
                SendAll(fd, logged ? "230 ok\r\n" : "530 negado\r\n");
            } else if (!logged && verb != "QUIT") {
                // Stands before the other commands, so nothing but QUIT passes without a login. A
                // request for TLS made before login ends here too.
                SendAll(fd, "530 entre primeiro\r\n");
            } else if (verb == "PWD") {
                SendAll(fd, "257 \"/\"\r\n");
            } else if (verb == "CWD") {
                // A leading slash starts from the root, anything else from the current folder: in
                // /a, "b" gives /a/b and "/b" gives /b.
                const QString target = arg.startsWith(QLatin1Char('/')) ? root_ + arg : cwd + QLatin1Char('/') + arg;
                if (QDir(target).exists()) {
                    cwd = target;
                    SendAll(fd, "250 ok\r\n");
                } else {
                    SendAll(fd, "550 sem pasta\r\n");
                }
            } else if (verb == "TYPE") {
                SendAll(fd, "200 ok\r\n");
            } else if (verb == "EPSV" || verb == "PASV") {
                int port = 0;
                dataListen = ListenLoopback(port);
                // EPSV gives the port whole, PASV as two bytes: 50000 becomes 195,80, since 195 *
                // 256 + 80 = 50000.
                if (verb == "EPSV") SendAll(fd, "229 modo (|||" + std::to_string(port) + "|)\r\n");
                else
                    SendAll(fd, "227 modo (127,0,0,1," + std::to_string(port / 256) + "," + std::to_string(port % 256) +
                                    ")\r\n");
            } else if (verb == "STOR" && dataListen >= 0) {
                SendAll(fd, "150 envie\r\n");
                const int data = AcceptWithin(dataListen, 10000);
                QByteArray content;
                char buf[65536];
                for (;;) {
                    pollfd p{data, POLLIN, 0};
                    if (data < 0 || ::poll(&p, 1, 10000) <= 0) break;
                    const ssize_t n = ::recv(data, buf, sizeof buf, 0);
                    // The client marks the end of the file by closing the data connection, which
                    // recv reports as 0.
                    if (n <= 0) break;
                    content.append(buf, n);
                }
                if (data >= 0) ::close(data);
                ::close(dataListen);
                // A listener serves one transfer; another STOR without a new EPSV or PASV gets
                // 502.
                dataListen = -1;
                QFile f(cwd + QLatin1Char('/') + arg);
                const bool ok = f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
                SendAll(fd, ok ? "226 recebido\r\n" : "451 erro\r\n");
            } else if (verb == "DELE") {
                SendAll(fd, QFile::remove(cwd + QLatin1Char('/') + arg) ? "250 removido\r\n" : "550 nao existe\r\n");
            } else if (verb == "QUIT") {
                SendAll(fd, "221 tchau\r\n");
                break;
            } else {
                SendAll(fd, "502 nao implementado\r\n");
            }
        }
        // For a client that asked for a data port and left without using it.
        if (dataListen >= 0) ::close(dataListen);
    }

    QString root_;
    QString password_;
    int connections_;
    std::atomic<int> served_{0};
    std::mutex mutex_;
    std::vector<std::string> commands_;
    // Declared last, so it is built after the members Serve() uses and destroyed before them.
    LoopbackServer server_;
};
