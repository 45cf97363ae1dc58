/*
 * Drives a simulated switch through text commands that arrive on a local socket. The server hands
 * incoming lines from Read to Answer, which checks a command's whole argument list before touching
 * the simulator, and the resulting JSON object goes back as one line. Refusals are ordinary
 * answers with a message, so a bad command leaves the connection open, while an overlong
 * unfinished line ends it. SwitchSocketCommand is the blocking client end: it sends one command
 * and waits for one line under a single deadline. The simulator is held by reference and must
 * outlive the server.
 */
#include "platform/devices/TerminalSwitchSocket.h"

#include "platform/devices/TerminalSwitch.h"
#include "platform/rtl/SysUtils.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>

#include <functional>

namespace devices {

namespace {

QJsonObject Refused(const QString& message) { return {{"ok", false}, {"erro", message}}; }
QJsonObject Done() { return {{"ok", true}}; }

bool ReadNumber(const QString& text, int low, int high, int& out)
{
    // toInt refuses empty text, trailing letters and values that overflow an int, so the range
    // test sees real numbers. out keeps its old value on failure.
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < low || v > high) return false;
    out = v;
    return true;
}

} // namespace

TSwitchSocketServer::TSwitchSocketServer(TSimulatedSwitch& simulator, const QString& path)
    : simulator_(simulator), path_(path), server_(std::make_unique<QLocalServer>())
{
    // A socket file left by a process that ended abruptly would make listen fail, so it goes
    // first. The access option has to be set before listen, which creates the socket with it.
    QLocalServer::removeServer(path);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path))
        throw rtl::Exception(QStringLiteral("Não foi possível abrir o soquete do simulador em %1: %2")
                                 .arg(path, server_->errorString()));
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        // One newConnection signal may stand for several waiting clients, so the queue is emptied.
        // Accepted sockets are children of the server and serve as context of their own
        // connections, which end with them.
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Read(socket); });
        }
    });
}

TSwitchSocketServer::~TSwitchSocketServer()
{
    server_->close();
    QLocalServer::removeServer(path_);
}

void TSwitchSocketServer::Read(QLocalSocket* socket)
{
    // One readyRead may bring several commands or half of one. Complete lines are answered in
    // order; an unfinished one stays in the socket's buffer for the next signal. The two extra
    // bytes in the read limit leave room for "\r\n" after 4096 bytes of command.
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine(kLongestLine + 2);
        if (!line.endsWith('\n')) break;
        line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        const QJsonObject answer = Answer(QString::fromUtf8(line));
        socket->write(QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n');
    }
    // Without this limit a peer that sends no line break would make the buffer grow without end.
    if (socket->bytesAvailable() > kLongestLine) {
        socket->write(QJsonDocument(Refused(QStringLiteral("Linha longa demais."))).toJson(QJsonDocument::Compact) +
                      '\n');
        socket->disconnectFromServer();
    }
}

QJsonObject TSwitchSocketServer::Answer(const QString& line)
{
    // The command ends at the first blank, and rest keeps the blanks that follow. words drops
    // empty pieces, so repeated blanks between numbers do no harm.
    const QString command = line.section(QLatin1Char(' '), 0, 0);
    const QString rest = line.section(QLatin1Char(' '), 1);
    const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto terminal = [&](int& t) { return !words.isEmpty() && ReadNumber(words.at(0), 0, 31, t); };
    static const QStringList known = {QStringLiteral("TECLAS"), QStringLiteral("TEXTO"), QStringLiteral("ESCAPADO"),
                                      QStringLiteral("BALANCA"), QStringLiteral("VISOR")};
    if (!known.contains(command)) return Refused(QStringLiteral("Comando desconhecido: \"%1\".").arg(command));
    int t = 0;
    if (!terminal(t)) return Refused(QStringLiteral("Terminal inválido: \"%1\" (de 0 a 31).").arg(words.value(0)));

    if (command == QLatin1String("VISOR")) {
        if (words.size() != 1) return Refused(QStringLiteral("Uso: VISOR terminal"));
        return {{"ok", true}, {"linhas", QJsonArray::fromStringList(simulator_.DisplayLines(t))}};
    }
    if (command == QLatin1String("TECLAS")) {
        if (words.size() < 2) return Refused(QStringLiteral("Uso: TECLAS terminal código..."));
        // The codes are collected first and pushed in one go, so in "TECLAS 3 65 300" the 300
        // refuses the command before the 65 reaches terminal 3.
        QByteArray keys;
        for (int i = 1; i < words.size(); ++i) {
            int b = 0;
            if (!ReadNumber(words.at(i), 1, 255, b))
                return Refused(QStringLiteral("Código de tecla inválido: \"%1\" (de 1 a 255).").arg(words.at(i)));
            keys.append(char(b));
        }
        simulator_.PushKeys(t, keys);
        return Done();
    }
    if (command == QLatin1String("TEXTO")) {
        // Taken from rest and not from words, so blanks inside the text count: "TEXTO 3 a  b"
        // sends four characters, both blanks included.
        const QString text = rest.section(QLatin1Char(' '), 1);
        if (text.isEmpty()) return Refused(QStringLiteral("Uso: TEXTO terminal texto"));
        // toLatin1 cannot represent units above 255, so they are refused beforehand instead of
        // being altered on the way. Zero is refused as it is in TECLAS.
        for (const QChar c : text)
            if (c.unicode() == 0 || c.unicode() > 255)
                return Refused(QStringLiteral("Caractere fora do ISO-8859-1 no texto: \"%1\".").arg(c));
        simulator_.PushKeys(t, text.toLatin1());
        return Done();
    }
    if (command == QLatin1String("ESCAPADO")) {
        int b = 0;
        // Unlike TECLAS, zero is accepted here, since PushEscaped takes a byte of any value.
        if (words.size() != 2 || !ReadNumber(words.at(1), 0, 255, b))
            return Refused(QStringLiteral("Uso: ESCAPADO terminal código (de 0 a 255)"));
        simulator_.PushEscaped(t, uint8_t(b));
        return Done();
    }
    // BALANCA
    int polls = 0;
    if (words.size() != 3 || !ReadNumber(words.at(2), -1, 1000000, polls))
        return Refused(QStringLiteral("Uso: BALANCA terminal dígitos consultas"));
    // Only printable ASCII without the backslash passes. The weight is a single word, so it cannot
    // hold a blank either.
    for (const QChar c : words.at(1))
        if (c.unicode() < 32 || c.unicode() > 126 || c == QLatin1Char('\\'))
            return Refused(QStringLiteral("Dígitos de peso inválidos: \"%1\".").arg(words.at(1)));
    simulator_.SetScale(t, words.at(1).toLatin1(), polls);
    return Done();
}

QJsonObject SwitchSocketCommand(const QString& path, const QString& command, int ms)
{
    QLocalSocket socket;
    // One deadline covers connecting and answering together: if connecting takes 2000 of 5000 ms,
    // 3000 remain for the answer. The waits block without running the caller's event loop, so a
    // server living in the same thread could not reply.
    const QDeadlineTimer deadline(ms);
    socket.connectToServer(path);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return Refused(QStringLiteral("Sem conexão com o simulador em %1: %2").arg(path, socket.errorString()));
    // The command must not contain a line break: the server would take it as two commands, and
    // just the first answer is read here.
    socket.write(command.toUtf8() + '\n');
    socket.flush();
    while (!socket.canReadLine()) {
        // At least 1 ms is passed, because the time may run out between the two tests. A false
        // result also covers a server that closes the connection.
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return Refused(QStringLiteral("O simulador não respondeu."));
    }
    const QJsonDocument doc = QJsonDocument::fromJson(socket.readLine());
    return doc.isObject() ? doc.object() : Refused(QStringLiteral("Resposta ilegível do simulador."));
}

} // namespace devices
