/*
 * Encrypts and decrypts texts with OpenSSL's AES-256-GCM under a key kept in a file of the
 * installation. Both directions fetch the key through LoadOrCreateKey, which reads the file again
 * on each call, so no key is cached between calls. EncryptSecret joins nonce, ciphertext and tag
 * into one Base64 text, and DecryptSecret cuts it at the same fixed lengths and returns text once
 * the tag has matched. Encryption reports failure by exception, decryption through its ok flag.
 */
#include "platform/rvd/RvdSecret.h"

#include "platform/rtl/SysUtils.h"
#include "platform/win/Paths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rvd {

namespace {

// The array's size counts the closing zero, hence the minus 1 where DecryptSecret skips the
// prefix.
const char kPrefix[] = "mrv1:";
// The nonce and tag lengths are also the cutting points of stored texts; changing them makes
// existing ones unreadable.
constexpr int kKeyLen = 32, kNonceLen = 12, kTagLen = 16;

QByteArray LoadOrCreateKey()
{
    const QString name = SecretKeyFileName();
    const QByteArray path = QFile::encodeName(name);
    QDir().mkpath(QFileInfo(name).absolutePath());
    // O_EXCL lets one caller alone create the file, so an existing key is not overwritten. Failure
    // here is not an error yet: the file usually exists, and other causes surface when it is
    // opened for reading.
    int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        unsigned char key[kKeyLen];
        bool ok = RAND_bytes(key, kKeyLen) == 1;
        ok = ok && ::write(fd, key, kKeyLen) == kKeyLen;
        // close stands on the left so that it runs even after a failed write.
        ok = (::close(fd) == 0) && ok;
        // An incomplete file must go, or later calls would find it and take it for the key.
        if (!ok) {
            ::unlink(path.constData());
            throw rtl::Exception(QStringLiteral("Não foi possível criar a chave da instalação."));
        }
    }
    // A key just created is read back too, so new and old files pass the same tests.
    fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw rtl::Exception(QStringLiteral("Não foi possível ler a chave da instalação."));
    struct stat st {};
    QByteArray key(kKeyLen, '\0');
    // Mode bits for group or others refuse the file: 0600 passes, 0640 does not. A file shorter
    // than 32 bytes fails as well.
    const bool ok = ::fstat(fd, &st) == 0 && (st.st_mode & 077) == 0 && ::read(fd, key.data(), kKeyLen) == kKeyLen;
    ::close(fd);
    if (!ok)
        throw rtl::Exception(QStringLiteral("A chave da instalação está ilegível ou acessível a outros usuários."));
    return key;
}

} // namespace

QString SecretKeyFileName() { return win::DataRoot() + QStringLiteral("/mirav.key"); }

// Looks at the prefix alone; the text may still fail to decrypt.
bool IsEncryptedSecret(const QString& stored) { return stored.startsWith(QLatin1String(kPrefix)); }

QString EncryptSecret(const QString& plain)
{
    if (plain.isEmpty()) return QString();
    const QByteArray key = LoadOrCreateKey();
    const QByteArray in = plain.toUtf8();
    QByteArray nonce(kNonceLen, '\0');
    // GCM must not repeat a nonce under the same key, so each text draws a new one.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceLen) != 1)
        throw rtl::Exception(QStringLiteral("Falha ao cifrar o segredo."));
    QByteArray out(in.size() + 16, '\0');
    QByteArray tag(kTagLen, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    // The cipher is set first without key or nonce, because the nonce length has to be known
    // before the nonce is given.
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceLen, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                reinterpret_cast<const unsigned char*>(in.constData()), int(in.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    total += len;
    // The tag exists only after the final step.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagLen, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) throw rtl::Exception(QStringLiteral("Falha ao cifrar o segredo."));
    out.resize(total);
    // Three bytes of text make 12 + 3 + 16 = 31 bytes, 44 Base64 characters and 49 with the
    // prefix.
    return QLatin1String(kPrefix) + QString::fromLatin1((nonce + out + tag).toBase64());
}

QString DecryptSecret(const QString& stored, bool* ok)
{
    // Set first, so the early returns below report failure without further code.
    if (ok) *ok = false;
    if (stored.isEmpty()) {
        if (ok) *ok = true;
        return QString();
    }
    if (!IsEncryptedSecret(stored)) return QString();
    // Bad Base64 yields an empty array, which the length test below refuses.
    const QByteArray raw =
        QByteArray::fromBase64(stored.mid(int(sizeof kPrefix) - 1).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Exactly 28 bytes would be an empty ciphertext.
    if (raw.size() < kNonceLen + kTagLen) return QString();
    QByteArray key;
    try {
        // A missing key file is created here too; a text made with another key then fails the tag
        // check.
        key = LoadOrCreateKey();
    } catch (const rtl::Exception&) {
        return QString();
    }
    const QByteArray nonce = raw.left(kNonceLen);
    const QByteArray tag = raw.right(kTagLen);
    const QByteArray cipher = raw.mid(kNonceLen, raw.size() - kNonceLen - kTagLen);
    QByteArray out(cipher.size() + 16, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool good = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
                EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceLen, nullptr) == 1 &&
                EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                   reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
                EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                  reinterpret_cast<const unsigned char*>(cipher.constData()), int(cipher.size())) == 1;
    total = len;
    // The expected tag must be set before the final step, which does the comparison.
    good = good && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagLen, const_cast<char*>(tag.constData())) == 1;
    good = good && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    // Bytes already decrypted into out are dropped unless the tag matched.
    if (!good) return QString();
    out.resize(total);
    if (ok) *ok = true;
    return QString::fromUtf8(out);
}

} // namespace rvd
