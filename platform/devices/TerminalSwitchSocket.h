#pragma once
// The simulated switch driven from another process: a local socket on which each line is one
// command and each answer one line of JSON, {"ok":true,...} or {"ok":false,"erro":"..."}.
//   TECLAS n b1 b2 ...   bytes (1 to 255, decimal) queued as keys of terminal n
//   TEXTO n texto        the text's ISO-8859-1 bytes queued as keys
//   ESCAPADO n b         the byte queued in its escaped form
//   BALANCA n digitos k  the terminal's scale answers with those digits after k polls (-1 never)
//   VISOR n              {"ok":true,"linhas":[...]}: the display's lines
// A command that is not understood changes nothing.

#include <QJsonObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace devices {

class TSimulatedSwitch;

class TSwitchSocketServer {
public:
    // Listens on `path` (a stale socket file left there is replaced), for this user only;
    // raises rtl::Exception when it cannot.
    TSwitchSocketServer(TSimulatedSwitch& simulator, const QString& path);
    ~TSwitchSocketServer();
    TSwitchSocketServer(const TSwitchSocketServer&) = delete;
    TSwitchSocketServer& operator=(const TSwitchSocketServer&) = delete;
    QString Path() const { return path_; }
    // The answer to one command line (without its line break).
    QJsonObject Answer(const QString& line);

    static constexpr int kLongestLine = 4096;

private:
    void Read(QLocalSocket* socket);
    TSimulatedSwitch& simulator_;
    QString path_;
    std::unique_ptr<QLocalServer> server_;
};

// One command sent to a switch socket and its answer; {"ok":false,"erro":...} when the socket
// cannot be reached or does not answer within `ms`.
QJsonObject SwitchSocketCommand(const QString& path, const QString& command, int ms = 5000);

} // namespace devices
