// The webcam: the simulator that serves picture files, and the system's cameras on a machine
// that may have none.

#include "platform/devices/Camera.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CameraTest : public ::testing::Test {
protected:
    QString Picture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CameraTest, TheSimulatorPreviewsTheChosenDevicesPicture)
{
    devices::TFileCamera camera({{"USB Video", Picture("a.png", {320, 240}, Qt::red)},
                                 {"Integrated Camera", Picture("b.png", {640, 480}, Qt::blue)},
                                 {"Sem imagem", dir.filePath("falta.png")}});
    EXPECT_EQ(camera.DeviceNames(), (QStringList{"USB Video", "Integrated Camera", "Sem imagem"}));
    EXPECT_EQ(camera.Running(), -1);
    EXPECT_TRUE(camera.CurrentFrame().isNull());

    QList<QImage> frames;
    camera.OnFrame = [&](const QImage& frame) { frames << frame; };
    ASSERT_TRUE(camera.Start(0));
    EXPECT_EQ(camera.Running(), 0);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.at(0).size(), QSize(320, 240));
    EXPECT_EQ(camera.CurrentFrame().pixelColor(5, 5), QColor(Qt::red));

    // Another device stops the first.
    ASSERT_TRUE(camera.Start(1));
    EXPECT_EQ(camera.Stops, 1);
    EXPECT_EQ(camera.CurrentFrame().size(), QSize(640, 480));
    EXPECT_EQ(camera.CurrentFrame().pixelColor(5, 5), QColor(Qt::blue));

    // Devices that cannot be opened leave nothing running and no frame.
    for (int index : {2, 3, -1}) {
        EXPECT_FALSE(camera.Start(index)) << index;
        EXPECT_EQ(camera.Running(), -1) << index;
        EXPECT_TRUE(camera.CurrentFrame().isNull()) << index;
    }
    EXPECT_EQ(camera.Started, (QList<int>{0, 1}));
    EXPECT_EQ(frames.size(), 2);
}

TEST_F(CameraTest, TheSystemsCamerasRefuseADeviceTheyDoNotHave)
{
    // Whatever this machine has, a device past its list cannot start.
    auto camera = devices::CreateSystemCamera();
    const QStringList names = camera->DeviceNames();
    EXPECT_FALSE(camera->Start(int(names.size())));
    EXPECT_EQ(camera->Running(), -1);
    EXPECT_TRUE(camera->CurrentFrame().isNull());
    camera->Stop();
}

TEST_F(CameraTest, TheCameraSetIsTheOneEveryScreenGets)
{
    auto owned = std::make_unique<devices::TFileCamera>(
        QList<devices::TFileCamera::TDevice>{{"Teste", Picture("t.png", {8, 8}, Qt::green)}});
    devices::ICamera* set = owned.get();
    devices::SetCamera(std::move(owned));
    EXPECT_EQ(&devices::Camera(), set);
    EXPECT_EQ(devices::Camera().DeviceNames(), QStringList{"Teste"});
    devices::SetCamera(nullptr);
}

} // namespace
