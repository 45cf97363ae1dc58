#pragma once
// "Web Cam": a still picture from the computer's camera for the screen that opened it (a product,
// customer or animal photo).

#include "platform/vcl/Forms.h"

#include <QByteArray>

class QImage;

// A screen that takes the webcam's picture.
class TWebCamTarget {
public:
    // The picture taken, at the camera's size.
    virtual void WebCamPicture(const QImage& picture) = 0;

protected:
    ~TWebCamTarget() = default;
};

class TWebCamF : public TForm {
public:
    explicit TWebCamF(QWidget* owner);
    ~TWebCamF() override;

    // Set before showing; without one a capture is dropped.
    TWebCamTarget* TargetForm = nullptr;

    TMainMenu* MainMenu1;
    TMenuItem* mnuDispositivos; // one entry per device: its name, its index as the tag
    TImage* imgVideo;           // the live picture; a click captures
    TLabel* lblAviso;           // why nothing is previewed
    TButton* btnCapturar;       // "&Capturar Agora"

    void OnSelectDevice(TObject* Sender);
    void btnCapturarClick(TObject* Sender);
    void FormKeyPress(TObject* Sender, QChar& Key);

    // The device previewed, -1 when none.
    int DeviceIndex() const { return device_; }

private:
    void SelectDevice(int index);
    void ShowWarning(const QString& text);
    int device_ = -1;
};

extern TWebCamF* WebCamF;
