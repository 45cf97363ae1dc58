#include "db/Security.h"

#include "platform/rtl/SysUtils.h"

#include <argon2.h>

#include <QRandomGenerator>
#include <vector>

namespace dbsecurity {

namespace {
// Interactive-login cost (19 MiB, 2 passes): a fraction of a second per check.
constexpr uint32_t kTimeCost = 2;
constexpr uint32_t kMemoryKiB = 19456;
constexpr uint32_t kLanes = 1;
constexpr size_t kSaltLen = 16;
constexpr size_t kHashLen = 32;
}  // namespace

QString HashPassword(const QString& password)
{
    QByteArray pwd = password.toUtf8();
    unsigned char salt[kSaltLen];
    for (auto& b : salt) b = static_cast<unsigned char>(QRandomGenerator::system()->bounded(256));
    size_t encLen = argon2_encodedlen(kTimeCost, kMemoryKiB, kLanes, kSaltLen, kHashLen, Argon2_id);
    std::vector<char> encoded(encLen);
    int rc = argon2id_hash_encoded(kTimeCost, kMemoryKiB, kLanes, pwd.constData(), size_t(pwd.size()), salt,
                                   kSaltLen, kHashLen, encoded.data(), encLen);
    if (rc != ARGON2_OK)
        throw rtl::Exception(QStringLiteral("Falha ao gerar o hash da senha: %1").arg(QString::fromLatin1(argon2_error_message(rc))));
    return QString::fromLatin1(encoded.data());
}

bool VerifyPassword(const QString& password, const QString& encodedHash)
{
    if (!IsPasswordHash(encodedHash)) return false;
    QByteArray pwd = password.toUtf8();
    QByteArray enc = encodedHash.trimmed().toLatin1();
    return argon2id_verify(enc.constData(), pwd.constData(), size_t(pwd.size())) == ARGON2_OK;
}

bool IsPasswordHash(const QString& text) { return text.trimmed().startsWith(QLatin1String("$argon2id$")); }

}  // namespace dbsecurity
