#pragma once
// The employees' fingerprints: the index "funcionarios.ISDB" of the reader's component and the
// list "funcionarios.FID" of every stored sample (user TAB finger TAB sample, CR LF), both in the
// folder of the users' templates that the login reads. Every enrolment and removal takes the lock
// file beside them, reloads both under it, applies its change and writes both whole, so that two
// stations enrolling at once keep each other's samples.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace FuncionariosDigitais {

struct TSample {
    int User = 0; // COD_FUNCIONARIO
    int Finger = 0;
    int Sample = 0;
    bool operator==(const TSample&) const = default;
};

// The list file's name: the index's name less ".ISDB", then ".FID".
QString ListFileName(const QString& indexName);
// The lines of a list file: each one split at its TABs into whole numbers; empty lines skipped.
QList<TSample> ParseList(const QByteArray& content);
// The list file as it is written, from the full list.
QByteArray ListBytes(const QList<TSample>& all);

// What the registry shows: every sample, and those whose user is the employee (compared as text).
struct TLists {
    QList<TSample> All, Employee;
};
TLists Split(const QList<TSample>& all, int employee);

extern const char* const kSaveFirst;     // "Favor salvar o funcionário primeiro!"
extern const char* const kNoReader;      // "Erro ao conectar ao leitor !"
extern const char* const kReadFailed;    // "Falha na Leitura!"
extern const char* const kCommunication; // "Falha na comunicação!"
extern const char* const kRemoveFailed;  // "Falha ao remover!"
extern const char* const kRemoved;       // "Removido com sucesso!"
extern const char* const kNotSaved;      // a file could not be written (the list file stays when the index failed)

// The folder of the users' templates (digital.ISDB) for the station's SERVER NAME value.
QString StationFolder(const QString& serverNameValue);

class TEmployeeFingerprints {
public:
    explicit TEmployeeFingerprints(const QString& folder);

    QString Index() const; // funcionarios.ISDB
    QString List() const;  // funcionarios.FID
    QString LockFile() const;

    // The listing: false, silently, when the index cannot be loaded (both lists empty) or the
    // list file cannot be read (what was read stays).
    bool Load(int employee, TLists& out) const;
    // Reads a finger for a saved employee and adds its samples. Empty on success, else the
    // message to show; an unsaved employee, a failed connection or a failed reading write no file.
    QString Enrol(int employee, bool saved, TLists& lists);
    // Removes one sample of the employee. The message to show ("Removido com sucesso!" on success).
    QString Remove(int employee, const TSample& sample, TLists& lists);

    int LockTimeoutMs = 15000;
    // Runs between the reload under the lock and the save (tests widen the race with it).
    std::function<void()> BeforeSave;

private:
    bool Save(const QList<TSample>& all) const;
    QString folder_;
};

} // namespace FuncionariosDigitais
