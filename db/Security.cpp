/*
 * Protects stored credentials in two ways: passwords become one-way Argon2id hashes, while secrets
 * that must be read back are encrypted through the rvd functions with this station's key file.
 * Login and keypad passwords share one encoder and one verifier and differ only in cost.
 * HashClearPasswords and EncryptClearSecrets convert values still stored as typed and skip those
 * already converted, so they can run again. A check row in MIRAV_SCHEMA, written once by
 * StoreSecretKeyCheck, lets CheckSecretKey tell whether a station holds the same key as the
 * database; ExportSecretKey and ImportSecretKey carry that key between stations.
 */
#include "db/Security.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdSecret.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <argon2.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace dbsecurity {

namespace {
// Interactive-login cost (19 MiB, 2 passes): a fraction of a second per check.
constexpr uint32_t kTimeCost = 2;
constexpr uint32_t kMemoryKiB = 19456;
constexpr uint32_t kLanes = 1;
constexpr size_t kSaltLen = 16;
constexpr size_t kHashLen = 32;
// Keypad cost: the worst keypad check (8 presses, 256 digit strings, against 10 users: 2,560
// verifications) must stay under a second on one core of a shared two-core machine. Measured:
// 128 KiB and one pass take 0.17 ms a verification (0.43 s for the worst check); 256 KiB came
// too close to the second under load. Hashes kept with the older cost still verify.
constexpr uint32_t kKeypadTimeCost = 1;
constexpr uint32_t kKeypadMemoryKiB = 128;

// The result is Argon2's text form, which carries the costs and the salt along with the hash.
// Verification needs nothing else, so the cost constants can change without making stored hashes
// unusable.
QString Encode(const QByteArray& pwd, uint32_t timeCost, uint32_t memoryKiB)
{
    // fillRange works on 32-bit words, so the 16 salt bytes are drawn as 4 words; kSaltLen has to
    // stay a multiple of 4. A fresh salt makes equal passwords give different hashes.
    quint32 saltWords[kSaltLen / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(saltWords);
    const auto* salt = reinterpret_cast<const unsigned char*>(saltWords);
    // The length includes the terminating zero, at which fromLatin1 stops below.
    size_t encLen = argon2_encodedlen(timeCost, memoryKiB, kLanes, kSaltLen, kHashLen, Argon2_id);
    std::vector<char> encoded(encLen);
    int rc = argon2id_hash_encoded(timeCost, memoryKiB, kLanes, pwd.constData(), size_t(pwd.size()), salt, kSaltLen,
                                   kHashLen, encoded.data(), encLen);
    if (rc != ARGON2_OK)
        throw rtl::Exception(
            QStringLiteral("Falha ao gerar o hash da senha: %1").arg(QString::fromLatin1(argon2_error_message(rc))));
    return QString::fromLatin1(encoded.data());
}
} // namespace

QString HashPassword(const QString& password) { return Encode(password.toUtf8(), kTimeCost, kMemoryKiB); }

// Serves both costs, since they are read from the hash itself. Text that is not an Argon2id hash
// gives false, so a password still stored as typed never matches here. The UTF-8 conversion must
// stay the same as in HashPassword, or passwords with accents would stop matching.
bool VerifyPassword(const QString& password, const QString& encodedHash)
{
    if (!IsPasswordHash(encodedHash)) return false;
    QByteArray pwd = password.toUtf8();
    QByteArray enc = encodedHash.trimmed().toLatin1();
    return argon2id_verify(enc.constData(), pwd.constData(), size_t(pwd.size())) == ARGON2_OK;
}

// Looks at the prefix only and does not parse the rest; surrounding spaces are ignored.
bool IsPasswordHash(const QString& text) { return text.trimmed().startsWith(QLatin1String("$argon2id$")); }

const char* const kSecretKeyMismatch = "Chave de segredos desta estação não confere com a do banco.";

namespace {

// Both texts are tied to rows already stored: with another object name the existing row would not
// be found, and with another plain text every station would be reported as a mismatch.
const char kCheckObject[] = "CHAVE DE SEGREDOS";
const char kCheckPlain[] = "mirav";
constexpr qint64 kKeyBytes = 32;

// Asked before MIRAV_SCHEMA is read, because a SELECT on a missing table fails instead of
// returning no row.
bool HasMetaTable(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'MIRAV_SCHEMA'"))
        .isValid();
}

QVariant StoredCheck(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("SELECT HASH FROM MIRAV_SCHEMA WHERE OBJETO = ?"),
                         {QString::fromLatin1(kCheckObject)});
}

QByteArray ReadKeyFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("Não foi possível ler a chave de segredos em %1.").arg(path));
    // One byte more than a key is requested so that a longer file shows: a 40-byte file yields 33
    // bytes and is refused, as is a 31-byte one.
    QByteArray key = f.read(kKeyBytes + 1);
    if (key.size() != kKeyBytes)
        throw rtl::Exception(QStringLiteral("O arquivo %1 não é uma chave de segredos.").arg(path));
    return key;
}

// Writes a new file readable by its owner only; false when it exists or cannot be written.
bool WriteNewPrivateFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL makes the call fail if the name is taken, so an existing file is never overwritten.
    // The mode is given at creation, so the file is at no moment readable by others.
    int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as failure, and so does an error reported only by close; the partial
    // file is then removed.
    bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(name.constData());
    return ok;
}

} // namespace

// An existing row is left alone, so a station with a different key cannot replace the check that
// CheckSecretKey compares against.
void StoreSecretKeyCheck(TDatabase& db)
{
    if (!HasMetaTable(db) || StoredCheck(db).isValid()) return;
    db.ExecSQL(QStringLiteral("INSERT INTO MIRAV_SCHEMA (OBJETO, TIPO, HASH) VALUES (?, 'CHAVE', ?)"),
               {QString::fromLatin1(kCheckObject), rvd::EncryptSecret(QString::fromLatin1(kCheckPlain))});
}

// Each column is converted in its own transaction.
QStringList HashClearPasswords(TDatabase& db)
{
    // Password columns that older versions kept as typed; SENHA also gets its keypad hash.
    static const char* const columns[] = {"SENHA", "SENHATRANSFERENCIA"};
    QStringList changes;
    auto hasColumn = [&](const QString& column) {
        return db
            .QueryValue(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'USUARIOS' AND "
                                       "RDB$FIELD_NAME = ?"),
                        {column})
            .isValid();
    };
    const bool keypadColumn = hasColumn(QStringLiteral("SENHA_TECLADO"));
    for (const char* c : columns) {
        const QString column = QString::fromLatin1(c);
        if (!hasColumn(column)) continue;
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("SELECT CODIGO, %1 AS SENHA_ATUAL FROM USUARIOS WHERE %1 IS NOT NULL AND %1 <> ''")
                      .arg(column));
        q.Open();
        int hashed = 0;
        TTransactionGuard guard(&db, QStringLiteral("hash clear passwords"));
        for (q.First(); !q.Eof(); q.Next()) {
            const QString stored = q.FieldByName(QStringLiteral("SENHA_ATUAL"))->AsString();
            if (IsPasswordHash(stored)) continue;
            const int code = q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
            db.ExecSQL(QStringLiteral("UPDATE USUARIOS SET %1 = ? WHERE CODIGO = ?").arg(column),
                       {HashPassword(stored), code});
            // The keypad hash has to be made here, while the typed password is still at hand; it
            // cannot be derived from the new hash. "1234" gets one, while "abc1" or a nine-digit
            // password stores NULL.
            if (column == QLatin1String("SENHA") && keypadColumn)
                db.ExecSQL(QStringLiteral("UPDATE USUARIOS SET SENHA_TECLADO = ? WHERE CODIGO = ?"),
                           {KeypadEligible(stored) ? QVariant(HashKeypadPassword(stored))
                                                   : QVariant(QMetaType(QMetaType::QString)),
                            code});
            ++hashed;
        }
        guard.Commit();
        if (hashed > 0)
            changes << QStringLiteral("senhas guardadas como hash: USUARIOS.%1 (%2)").arg(column).arg(hashed);
    }
    return changes;
}

// These names are also put into SQL text, where an identifier cannot be a bound parameter, so the
// list must hold plain column names only.
const QStringList& CompanySecretColumns()
{
    static const QStringList l = {QStringLiteral("NFSE_USUARIO"), QStringLiteral("NFSE_SENHA"),
                                  QStringLiteral("NFSE_CERTIFICADO_SENHA"), QStringLiteral("EMPRESA_WEB_FTP_PASSWORD"),
                                  QStringLiteral("EMPRESA_WEB_BCO_PASSWORD")};
    return l;
}

QStringList EncryptClearSecrets(TDatabase& db)
{
    // Secret columns that older versions kept as typed: identifiers from this fixed list only.
    struct TSecretColumn {
        QString table, key, column;
    };
    QList<TSecretColumn> columns = {
        {QStringLiteral("EMPRESA"), QStringLiteral("COD_EMPRESA"), QStringLiteral("BAIRRO_PASSWORD")}};
    for (const QString& column : CompanySecretColumns())
        columns << TSecretColumn{QStringLiteral("EMPRESA"), QStringLiteral("COD_EMPRESA"), column};
    QStringList changes;
    for (const auto& [table, key, column] : columns) {
        // Columns that this database does not have are passed over, since selecting them would
        // fail.
        const bool exists =
            db.QueryValue(QStringLiteral(
                              "SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?"),
                          {table, column})
                .isValid();
        if (!exists) continue;
        TQuery q(&db);
        q.SQL.Add(QStringLiteral("SELECT %3 AS CHAVE, %1 AS SEGREDO FROM %2 WHERE %1 IS NOT NULL AND %1 <> ''")
                      .arg(column, table, key));
        q.Open();
        int encrypted = 0;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString stored = q.FieldByName(QStringLiteral("SEGREDO"))->AsString();
            // Keeps a second run from encrypting a value twice, after which one decryption would
            // no longer give the secret back.
            if (rvd::IsEncryptedSecret(stored)) continue;
            db.ExecSQL(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, column, key),
                       {rvd::EncryptSecret(stored), q.FieldByName(QStringLiteral("CHAVE"))->Value()});
            ++encrypted;
        }
        if (encrypted > 0)
            changes << QStringLiteral("segredo cifrado: %1.%2 (%3 linha(s))").arg(table, column).arg(encrypted);
    }
    return changes;
}

// Throws only when a check row exists and does not decrypt to the expected text. A database
// without the table or the row passes, as there is nothing to compare with.
void CheckSecretKey(TDatabase& db)
{
    if (!HasMetaTable(db)) return;
    QVariant stored = StoredCheck(db);
    if (!stored.isValid()) return;
    bool ok = false;
    QString plain = rvd::DecryptSecret(stored.toString(), &ok);
    if (!ok || plain != QLatin1String(kCheckPlain)) throw rtl::Exception(QString::fromUtf8(kSecretKeyMismatch));
}

// Reading through ReadKeyFile means a file of the wrong length is not exported as a key. The
// target must not exist yet.
void ExportSecretKey(const QString& path)
{
    const QString keyFile = rvd::SecretKeyFileName();
    if (!QFileInfo::exists(keyFile))
        throw rtl::Exception(QStringLiteral("Esta estação ainda não tem chave de segredos (%1).").arg(keyFile));
    if (QFileInfo::exists(path)) throw rtl::Exception(QStringLiteral("O arquivo já existe: %1").arg(path));
    if (!WriteNewPrivateFile(path, ReadKeyFile(keyFile)))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar a chave em %1.").arg(path));
}

void ImportSecretKey(const QString& path)
{
    // The incoming file is read and its length checked before anything on this station is touched.
    const QByteArray key = ReadKeyFile(path);
    const QString keyFile = rvd::SecretKeyFileName();
    QDir().mkpath(QFileInfo(keyFile).absolutePath());
    if (QFileInfo::exists(keyFile)) {
        // Importing the key already in use changes nothing, so the copy kept from an earlier
        // import is not lost.
        if (ReadKeyFile(keyFile) == key) return;
        const QString previous = keyFile + QStringLiteral(".anterior");
        // QFile::rename does not overwrite, so an older copy has to go first. Only the most recent
        // previous key is kept.
        QFile::remove(previous);
        if (!QFile::rename(keyFile, previous))
            throw rtl::Exception(QStringLiteral("Não foi possível guardar a chave anterior em %1.").arg(previous));
    }
    // The key is written in full beside its final place and then renamed, so the real name never
    // holds a half-written key.
    const QString temp = keyFile + QStringLiteral(".nova");
    QFile::remove(temp);
    if (!WriteNewPrivateFile(temp, key) || !QFile::rename(temp, keyFile)) {
        QFile::remove(temp);
        throw rtl::Exception(QStringLiteral("Não foi possível gravar a chave em %1.").arg(keyFile));
    }
}

// Accepts 1 to 8 ASCII digits; comparing with '0' and '9' leaves out the digits of other scripts.
// The limit of 8 belongs with the keypad cost above, since each further press multiplies the
// strings to verify.
bool KeypadEligible(const QString& password)
{
    if (password.isEmpty() || password.size() > 8) return false;
    for (QChar c : password)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// An ineligible password gives a null string, which VerifyPassword rejects as not being a hash.
// For digits Latin-1 and UTF-8 bytes are the same, so the shared verifier fits.
QString HashKeypadPassword(const QString& password)
{
    if (!KeypadEligible(password)) return QString();
    return Encode(password.toLatin1(), kKeypadTimeCost, kKeypadMemoryKiB);
}

// The cheap digit test comes first, so ineligible input costs no Argon2 run.
bool VerifyKeypadPassword(const QString& digits, const QString& encodedHash)
{
    return KeypadEligible(digits) && VerifyPassword(digits, encodedHash);
}

QString NewBadgeCode()
{
    // The alphabet has exactly 32 characters and must match bounded(32), which yields 0 to 31.
    // Twelve characters of 5 bits each give 60 random bits.
    static const char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"; // no look-alikes
    QString code;
    for (int i = 0; i < 12; ++i) code += QLatin1Char(kAlphabet[QRandomGenerator::system()->bounded(32)]);
    return code;
}

} // namespace dbsecurity
