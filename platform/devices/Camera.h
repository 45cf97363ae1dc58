#pragma once
// The computer's video capture devices as the webcam form uses them: the devices' names, a live
// preview of one of them and its current frame. The system's cameras come through Qt Multimedia;
// the tests' camera serves picture files.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace devices {

class ICamera {
public:
    virtual ~ICamera() = default;
    // The video input devices in the system's order; empty on a machine without one. The indexes
    // of Start are positions in the last list read.
    virtual QStringList DeviceNames() = 0;
    // Stops the device running and starts previewing device index; false when it cannot be opened.
    virtual bool Start(int index) = 0;
    virtual void Stop() = 0;
    // The device previewing, -1 when none.
    virtual int Running() const = 0;
    // The last frame of the running device; null before its first frame.
    virtual QImage CurrentFrame() const = 0;

    // Each new frame, on the main thread.
    std::function<void(const QImage& frame)> OnFrame;
    // The running device failed (unplugged, taken by another program), with the system's text.
    std::function<void(const QString& message)> OnError;
};

// The system's cameras.
std::unique_ptr<ICamera> CreateSystemCamera();

// Simulator: each device shows its picture file, delivered as one frame when it starts.
class TFileCamera : public ICamera {
public:
    struct TDevice {
        QString Name;
        QString PictureFile;
    };
    explicit TFileCamera(QList<TDevice> devices) : devices_(std::move(devices)) {}

    QStringList DeviceNames() override;
    // False for an index out of range or a picture that cannot be read.
    bool Start(int index) override;
    void Stop() override;
    int Running() const override { return running_; }
    QImage CurrentFrame() const override { return frame_; }
    // The running device fails, as one unplugged does: it stops and OnError reports text.
    void Fail(const QString& text);

    QList<int> Started; // the devices started, in order
    int Stops = 0;

private:
    QList<TDevice> devices_;
    int running_ = -1;
    QImage frame_;
};

// The camera every screen uses: the system's until one is set; nullptr puts the system's back.
ICamera& Camera();
void SetCamera(std::unique_ptr<ICamera> camera);

} // namespace devices
