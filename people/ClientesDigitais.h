#pragma once
// The customers' fingerprint templates: the template database "clientes.ISDB" (read by the point
// of sale), its copy "clientes2.ISDB" and the list "clientes.FID" of who owns which template, all
// in one folder shared by the stations (IndexFolder). Every change takes the lock file beside them,
// reloads the database under it, applies the change and writes the three files whole.

#include <QList>
#include <QString>

#include <functional>

namespace ClientesDigitais {

// The shared data folder from the SERVER NAME value: the last two path components dropped, then
// "LOCALHOST:" removed, or ":C:" removed and "\\" put in front.
QString DataFolder(const QString& databasePath);
// The folder of the three files, one for the customer screen and the point of sale alike: the
// data folder, mapped; empty unless it lies inside the data root.
QString IndexFolder(const QString& dataFolder);
// IndexFolder of the station's database name (TdadosF::ServerName).
QString StationIndexFolder(const QString& serverName);

struct TTemplate {
    int User = 0; // COD_CLIENTE
    int Finger = 0;
    int Sample = 0;
};

// Over an empty folder (no usable shared folder) every file name is empty: nothing is read or
// written, and an enrolment answers "Tente Novamente!".
class TFingerprintFiles {
public:
    explicit TFingerprintFiles(const QString& folder);

    QString Isdb() const;  // clientes.ISDB
    QString Isdb2() const; // clientes2.ISDB
    QString Fid() const;   // clientes.FID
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
    QString File(const QString& name) const;
    QString folder_;
};

} // namespace ClientesDigitais
