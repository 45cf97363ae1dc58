/*
 * Shows live frames from the shared camera object and passes one still to TargetForm. The
 * constructor hooks the camera's callbacks, fills the device menu and starts the first device; the
 * destructor stops the camera and removes the hooks. The rest depends on device_: SelectDevice
 * sets it, a camera error resets it to -1, and btnCapturarClick does nothing while it is negative.
 * The button, a click on the picture and the key 1 all lead to btnCapturarClick.
 */
#include "catalog/WebCamU.h"

#include "platform/devices/Camera.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QAction>
#include <QImage>

TWebCamF* WebCamF = nullptr;

TWebCamF::TWebCamF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("WebCamF"));
    SetCaption(QStringLiteral("Web Cam"));
    SetClientSize(660, 580);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    WebCamF = this;

    MainMenu1 = new TMainMenu(this);
    mnuDispositivos = MainMenu1->Add(QStringLiteral("&Dispositivos"));

    imgVideo = new TImage(this);
    imgVideo->SetName(QStringLiteral("imgVideo"));
    imgVideo->SetBounds(10, 34, 640, 480);
    imgVideo->SetStretch(true);
    imgVideo->SetProportional(true);
    imgVideo->SetCenter(true);
    imgVideo->SetColor(clBlack);

    lblAviso = new TLabel(this);
    lblAviso->SetName(QStringLiteral("lblAviso"));
    lblAviso->SetBounds(30, 250, 600, 48);
    lblAviso->SetAlignment(taCenter);
    lblAviso->SetWordWrap(true);
    lblAviso->Font().SetColor(clWhite);
    lblAviso->Font().SetStyle(TFontStyles(fsBold));
    lblAviso->SetVisible(false);

    btnCapturar = new TButton(this);
    btnCapturar->SetName(QStringLiteral("btnCapturar"));
    btnCapturar->SetCaption(QStringLiteral("&Capturar Agora"));
    btnCapturar->SetHint(QStringLiteral("Cadastrar (Tecla de Atalho=1)"));
    btnCapturar->SetShowHint(true);
    btnCapturar->SetBounds(250, 530, 160, 36);

    OnKeyPress = [this](TObject* s, QChar& k) { FormKeyPress(s, k); };
    btnCapturar->OnClick = [this](TObject* s) { btnCapturarClick(s); };
    imgVideo->OnClick = [this](TObject* s) { btnCapturarClick(s); };

    devices::ICamera& camera = devices::Camera();
    // The camera object does not belong to this form, yet these lambdas hold the form's pointer,
    // so the destructor has to clear them.
    camera.OnFrame = [this](const QImage& frame) { imgVideo->Picture().Assign(frame); };
    camera.OnError = [this](const QString& text) {
        device_ = -1;
        btnCapturar->SetEnabled(false);
        ShowWarning(QStringLiteral("A câmera parou de responder: ") + text);
    };
    const QStringList names = camera.DeviceNames();
    for (int i = 0; i < names.size(); ++i) {
        TMenuItem* item = mnuDispositivos->Add(names.at(i));
        // The position in DeviceNames doubles as the index given to Start, so the order of the
        // names must be kept.
        item->SetTag(i);
        item->OnClick = [this](TObject* s) { OnSelectDevice(s); };
    }
    if (names.isEmpty()) {
        btnCapturar->SetEnabled(false);
        ShowWarning(QStringLiteral("Nenhuma câmera foi encontrada neste computador."));
    } else {
        SelectDevice(0);
    }
    DoCreate();
}

TWebCamF::~TWebCamF()
{
    devices::ICamera& camera = devices::Camera();
    camera.Stop();
    // Both callbacks are emptied so that no later frame or error reaches a destroyed form.
    camera.OnFrame = nullptr;
    camera.OnError = nullptr;
    // A newer instance may have taken over the global; then it is left alone.
    if (WebCamF == this) WebCamF = nullptr;
}

void TWebCamF::OnSelectDevice(TObject* Sender)
{
    // The menu entries carry their device's index as the tag; a menu click comes from the entry's action.
    for (int i = 0; i < mnuDispositivos->Count(); ++i)
        if (static_cast<TObject*>(mnuDispositivos->Items(i)->Action()) == Sender)
            SelectDevice(mnuDispositivos->Items(i)->Tag());
}

void TWebCamF::SelectDevice(int index)
{
    devices::ICamera& camera = devices::Camera();
    // The last frame of the previous device and any old warning go first, so neither is taken for
    // the new device's.
    imgVideo->Picture().Clear();
    lblAviso->SetVisible(false);
    const bool started = camera.Start(index);
    device_ = started ? index : -1;
    // Ticks the chosen device only if it opened; after a failure no entry is ticked.
    for (int i = 0; i < mnuDispositivos->Count(); ++i) mnuDispositivos->Items(i)->SetChecked(started && i == index);
    btnCapturar->SetEnabled(started);
    if (!started) {
        const QString name = index < mnuDispositivos->Count() ? mnuDispositivos->Items(index)->Caption() : QString();
        ShowWarning(QStringLiteral("Não foi possível abrir a câmera \"%1\". Verifique se ela está conectada e se "
                                   "outro programa não a está usando.")
                        .arg(name));
    }
}

void TWebCamF::ShowWarning(const QString& text)
{
    lblAviso->SetCaption(text);
    lblAviso->SetVisible(true);
    lblAviso->BringToFront();
}

void TWebCamF::btnCapturarClick(TObject*)
{
    // The click handler of the picture leads here without looking at the button's enabled state,
    // so the device is checked again.
    if (device_ < 0) return;
    const QImage frame = devices::Camera().CurrentFrame();
    // No frame has arrived yet: nothing to take.
    if (frame.isNull()) return;
    const QImage bitmap = frame.convertToFormat(QImage::Format_RGB888);
    if (TargetForm) TargetForm->WebCamPicture(bitmap);
    // Closing comes after the target has received the picture; a capture without a frame returned
    // earlier and leaves the form open.
    if (IsModal()) SetModalResult(mrOk);
    else Close();
}

void TWebCamF::FormKeyPress(TObject*, QChar& Key)
{
    if (Key != QLatin1Char('1')) return;
    Key = QChar();
    if (btnCapturar->Enabled()) btnCapturar->Click();
}
