#pragma once
// The customers' fingerprint templates: the template database "clientes.ISDB" (read by the point
// of sale), its copy "clientes2.ISDB" and the list "clientes.FID" of who owns which template, all
// in one folder shared by the stations. Every change takes the lock file beside them, reloads
// the database under it, applies the change and writes the three files whole.

#include <QList>
#include <QString>
#include <functional>

namespace ClientesDigitais {

struct TTemplate {
    int User = 0;      // COD_CLIENTE
    int Finger = 0;
    int Sample = 0;
};

class TFingerprintFiles {
public:
    explicit TFingerprintFiles(const QString& folder);

    QString Isdb() const;      // clientes.ISDB
    QString Isdb2() const;     // clientes2.ISDB
    QString Fid() const;       // clientes.FID
    QString LockFile() const;
    bool HasDatabase() const;
    // Creates the first, empty database when it is missing; false when it cannot be written.
    bool EnsureDatabase();

    // The lines of clientes.FID; a damaged or missing file gives none.
    QList<TTemplate> ReadList() const;

    // Reads a finger on the reader and adds its template for user. Empty on success, else the
    // message to show; a failed connection or reading writes nothing.
    QString Enrol(int user);
    // Removes every template of user. Empty on success (also when it had none).
    QString RemoveAll(int user);

    int LockTimeoutMs = 15000;
    // Runs between the reload under the lock and the save (tests widen the race with it).
    std::function<void()> BeforeSave;

private:
    QString folder_;
};

}  // namespace ClientesDigitais
