#pragma once
// The fingerprint reader as the login and the users screen drive it: a device that captures a
// sample, the sample as text (FIR), and an index of enrolled templates kept in a file
// (digital.ISDB) keyed by user code. Without a reader, opening the device fails and the caller
// shows its own "not connected" message.

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace devices {

class IFingerprintScanner {
public:
    virtual ~IFingerprintScanner() = default;
    virtual bool Connected() const = 0;
    // False when no finger could be read.
    virtual bool Capture(QByteArray& sample) = 0;
};

// No reader on this machine.
class TNoFingerprintScanner : public IFingerprintScanner {
public:
    bool Connected() const override { return false; }
    bool Capture(QByteArray&) override { return false; }
};

// Simulator: the finger presented is a template file; the next capture reads it.
class TFileFingerprintScanner : public IFingerprintScanner {
public:
    bool Connected() const override { return true; }
    bool Capture(QByteArray& sample) override;
    void PresentFinger(const QString& templateFile) { finger_ = templateFile; }

private:
    QString finger_;
};

// The reader every screen uses; no reader until one is set. Passing nullptr removes it.
IFingerprintScanner& FingerprintScanner();
void SetFingerprintScanner(std::unique_ptr<IFingerprintScanner> scanner);

// Writes a file of templates or template lists: through a temporary renamed into place, readable
// and writable by its owner only. False when it could not be written.
bool WriteOwnerOnlyFile(const QString& fileName, const QByteArray& content);

enum TBioError {
    bioNone = 0,
    bioDeviceNotConnected = 1,
    bioDeviceNotOpen = 2,
    bioCaptureFailed = 3,
    bioNoMatch = 4,
    bioFileError = 5,
    bioInvalidFIR = 6,
    bioNotFound = 7,
};

struct TFingerprintEntry {
    int UserID = 0;
    int FingerID = 0;
    int SampleNumber = 0;
    QByteArray Template;
};

class TNBioBSP {
public:
    class TDevice {
    public:
        int ErrorCode = bioNone;
        void Open(int deviceId);
        void Close(int deviceId);
        bool IsOpen() const { return open_; }

    private:
        bool open_ = false;
    };

    class TExtraction {
    public:
        explicit TExtraction(TDevice& device) : device_(device) {}
        int ErrorCode = bioNone;
        QString TextEncodeFIR; // the last sample captured
        void Capture(int purpose);
        void Enroll();

    private:
        TDevice& device_;
    };

    class TIndexSearch {
    public:
        int ErrorCode = bioNone;
        int UserID = 0;
        int FingerID = 0;
        int SampleNumber = 0;
        void LoadDBFromFile(const QString& fileName);
        void SaveDBToFile(const QString& fileName);
        void AddFIR(const QString& fir, int userId, int fingerId = 1);
        void IdentifyUser(const QString& fir, int securityLevel);
        void RemoveData(int userId, int fingerId, int sampleNumber);
        void ClearDB() { entries_.clear(); }
        const QList<TFingerprintEntry>& Entries() const { return entries_; }
        // The samples the last AddFIR added: Item(1) to Item(Count()).
        int Count() const { return int(added_.size()); }
        const TFingerprintEntry& Item(int index) const { return added_.at(index - 1); }

    private:
        QList<TFingerprintEntry> entries_;
        QList<TFingerprintEntry> added_;
    };

    TNBioBSP() : Extraction(Device) {}
    TNBioBSP(const TNBioBSP&) = delete;
    TNBioBSP& operator=(const TNBioBSP&) = delete;

    TDevice Device;
    TExtraction Extraction;
    TIndexSearch IndexSearch;
};

} // namespace devices
