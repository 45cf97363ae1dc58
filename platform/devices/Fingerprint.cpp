#include "platform/devices/Fingerprint.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <limits>

namespace devices {

namespace {

std::unique_ptr<IFingerprintScanner>& ScannerSlot()
{
    static std::unique_ptr<IFingerprintScanner> slot = std::make_unique<TNoFingerprintScanner>();
    return slot;
}

bool DecodeFIR(const QString& fir, QByteArray& sample)
{
    const auto result =
        QByteArray::fromBase64Encoding(fir.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result || result.decoded.isEmpty()) return false;
    sample = result.decoded;
    return true;
}

} // namespace

bool TFileFingerprintScanner::Capture(QByteArray& sample)
{
    QFile file(finger_);
    if (finger_.isEmpty() || !file.open(QIODevice::ReadOnly)) return false;
    sample = file.readAll();
    return !sample.isEmpty();
}

bool WriteOwnerOnlyFile(const QString& fileName, const QByteArray& content)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit() && QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

IFingerprintScanner& FingerprintScanner() { return *ScannerSlot(); }

void SetFingerprintScanner(std::unique_ptr<IFingerprintScanner> scanner)
{
    ScannerSlot() = scanner ? std::move(scanner) : std::make_unique<TNoFingerprintScanner>();
}

void TNBioBSP::TDevice::Open(int /*deviceId*/)
{
    open_ = FingerprintScanner().Connected();
    ErrorCode = open_ ? bioNone : bioDeviceNotConnected;
}

void TNBioBSP::TDevice::Close(int /*deviceId*/)
{
    open_ = false;
    ErrorCode = bioNone;
}

void TNBioBSP::TExtraction::Capture(int /*purpose*/)
{
    TextEncodeFIR.clear();
    if (!device_.IsOpen()) {
        ErrorCode = bioDeviceNotOpen;
        return;
    }
    QByteArray sample;
    if (!FingerprintScanner().Capture(sample)) {
        ErrorCode = bioCaptureFailed;
        return;
    }
    TextEncodeFIR = QString::fromLatin1(sample.toBase64());
    ErrorCode = bioNone;
}

void TNBioBSP::TExtraction::Enroll() { Capture(0); }

// One line per template: user, finger, sample number and the template in Base64, tab-separated.
void TNBioBSP::TIndexSearch::LoadDBFromFile(const QString& fileName)
{
    entries_.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ErrorCode = bioFileError;
        return;
    }
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty()) continue;
        const QList<QByteArray> f = line.split('\t');
        TFingerprintEntry e;
        bool okUser = false, okFinger = false, okSample = false;
        if (f.size() == 4) {
            e.UserID = f[0].toInt(&okUser);
            e.FingerID = f[1].toInt(&okFinger);
            e.SampleNumber = f[2].toInt(&okSample);
        }
        if (!okUser || !okFinger || !okSample || !DecodeFIR(QString::fromLatin1(f[3]), e.Template)) {
            entries_.clear();
            ErrorCode = bioFileError;
            return;
        }
        entries_.append(e);
    }
    ErrorCode = bioNone;
}

// Templates are personal data: the file is readable and writable by its owner only, from the
// temporary it is written to until it replaces the old one.
void TNBioBSP::TIndexSearch::SaveDBToFile(const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        ErrorCode = bioFileError;
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const auto& e : entries_)
        file.write(QByteArray::number(e.UserID) + '\t' + QByteArray::number(e.FingerID) + '\t' +
                   QByteArray::number(e.SampleNumber) + '\t' + e.Template.toBase64() + '\n');
    ErrorCode = file.commit() && QFile::setPermissions(fileName, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
                    ? bioNone
                    : bioFileError;
}

void TNBioBSP::TIndexSearch::AddFIR(const QString& fir, int userId, int fingerId)
{
    added_.clear();
    TFingerprintEntry e;
    if (!DecodeFIR(fir, e.Template)) {
        ErrorCode = bioInvalidFIR;
        return;
    }
    e.UserID = userId;
    e.FingerID = fingerId;
    // The next sample number after the finger's highest; an index whose highest is already the
    // largest number (a file written elsewhere) gets the lowest free one instead of overflowing.
    int highest = 0;
    QSet<int> used;
    for (const auto& other : entries_)
        if (other.UserID == userId && other.FingerID == fingerId) {
            highest = qMax(highest, other.SampleNumber);
            used.insert(other.SampleNumber);
        }
    if (highest < std::numeric_limits<int>::max()) {
        e.SampleNumber = highest + 1;
    } else {
        e.SampleNumber = 1;
        while (used.contains(e.SampleNumber)) ++e.SampleNumber;
    }
    entries_.append(e);
    added_.append(e);
    UserID = e.UserID;
    FingerID = e.FingerID;
    SampleNumber = e.SampleNumber;
    ErrorCode = bioNone;
}

void TNBioBSP::TIndexSearch::IdentifyUser(const QString& fir, int /*securityLevel*/)
{
    UserID = FingerID = SampleNumber = 0;
    QByteArray sample;
    if (!DecodeFIR(fir, sample)) {
        ErrorCode = bioInvalidFIR;
        return;
    }
    for (const auto& e : entries_) {
        if (e.Template == sample) {
            UserID = e.UserID;
            FingerID = e.FingerID;
            SampleNumber = e.SampleNumber;
            ErrorCode = bioNone;
            return;
        }
    }
    ErrorCode = bioNoMatch;
}

void TNBioBSP::TIndexSearch::RemoveData(int userId, int fingerId, int sampleNumber)
{
    const auto removed = entries_.removeIf([&](const TFingerprintEntry& e) {
        return e.UserID == userId && e.FingerID == fingerId && e.SampleNumber == sampleNumber;
    });
    ErrorCode = removed > 0 ? bioNone : bioNotFound;
}

} // namespace devices
