#include "platform/devices/Camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QImageReader>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QVideoFrame>
#include <QVideoSink>

namespace devices {

namespace {

class TSystemCamera : public ICamera {
public:
    TSystemCamera()
    {
        session_.setVideoSink(&sink_);
        // Frames may come from the backend's own thread; the context object brings them to the main one.
        QObject::connect(&sink_, &QVideoSink::videoFrameChanged, &context_, [this](const QVideoFrame& frame) {
            if (!camera_ || !frame.isValid()) return;
            frame_ = frame.toImage();
            if (OnFrame && !frame_.isNull()) OnFrame(frame_);
        });
    }
    ~TSystemCamera() override { Stop(); }

    QStringList DeviceNames() override
    {
        devices_ = QMediaDevices::videoInputs();
        QStringList names;
        for (const QCameraDevice& d : devices_) names << d.description();
        return names;
    }

    bool Start(int index) override
    {
        Stop();
        if (devices_.isEmpty()) devices_ = QMediaDevices::videoInputs();
        if (index < 0 || index >= devices_.size()) return false;
        camera_ = std::make_unique<QCamera>(devices_.at(index));
        QObject::connect(camera_.get(), &QCamera::errorOccurred, &context_,
                         [this](QCamera::Error, const QString& text) {
                             if (OnError) OnError(text);
                         });
        session_.setCamera(camera_.get());
        camera_->start();
        if (camera_->error() != QCamera::NoError) {
            Stop();
            return false;
        }
        running_ = index;
        return true;
    }

    void Stop() override
    {
        if (camera_) {
            camera_->stop();
            session_.setCamera(nullptr);
            camera_.reset();
        }
        running_ = -1;
        frame_ = QImage();
    }

    int Running() const override { return running_; }
    QImage CurrentFrame() const override { return frame_; }

private:
    QObject context_;
    QVideoSink sink_;
    QMediaCaptureSession session_;
    std::unique_ptr<QCamera> camera_;
    QList<QCameraDevice> devices_;
    int running_ = -1;
    QImage frame_;
};

std::unique_ptr<ICamera>& CameraSlot()
{
    static std::unique_ptr<ICamera> camera;
    return camera;
}

// The multimedia backend goes with the application: the camera must not outlive it.
void ReleaseCamera() { CameraSlot().reset(); }

} // namespace

std::unique_ptr<ICamera> CreateSystemCamera() { return std::make_unique<TSystemCamera>(); }

QStringList TFileCamera::DeviceNames()
{
    QStringList names;
    for (const TDevice& d : devices_) names << d.Name;
    return names;
}

bool TFileCamera::Start(int index)
{
    Stop();
    if (index < 0 || index >= devices_.size()) return false;
    QImageReader reader(devices_.at(index).PictureFile);
    const QImage picture = reader.read();
    if (picture.isNull()) return false;
    Started << index;
    running_ = index;
    frame_ = picture;
    if (OnFrame) OnFrame(frame_);
    return true;
}

void TFileCamera::Fail(const QString& text)
{
    Stop();
    if (OnError) OnError(text);
}

void TFileCamera::Stop()
{
    if (running_ >= 0) ++Stops;
    running_ = -1;
    frame_ = QImage();
}

ICamera& Camera()
{
    std::unique_ptr<ICamera>& camera = CameraSlot();
    if (!camera) {
        camera = CreateSystemCamera();
        if (QCoreApplication::instance()) qAddPostRoutine(ReleaseCamera);
    }
    return *camera;
}

void SetCamera(std::unique_ptr<ICamera> camera) { CameraSlot() = std::move(camera); }

} // namespace devices
