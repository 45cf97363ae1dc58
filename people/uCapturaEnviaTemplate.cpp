#include "people/uCapturaEnviaTemplate.h"

#include "core/principalU.h"
#include "platform/data/DB.h"
#include "platform/devices/AccessDevice.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QThread>

TfrmCapturaImagem::TfrmCapturaImagem(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("frmCapturaImagem"));
    SetCaption(QStringLiteral("Captura Imagem"));
    SetClientSize(420, 200);
    SetPosition(poScreenCenter);
    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("Código Cliente:"));
    label->SetBounds(12, 14, 100, 20);
    edtMatricula = new TEdit(this);
    edtMatricula->SetName(QStringLiteral("edtMatricula"));
    edtMatricula->SetReadOnly(true);
    edtMatricula->SetBounds(116, 10, 120, 24);
    auto button = [this](const QString& name, const QString& caption, int top) {
        return vcl::Make<TButton>(this, name, caption, {12, top, 260, 30});
    };
    btnCapturar = button(QStringLiteral("btnCapturar"), QStringLiteral("Capturar"), 46);
    btnEnviar = button(QStringLiteral("btnEnviar"), QStringLiteral("Enviar"), 82);
    btnEnviar->SetEnabled(false);
    btnSemDigital = button(QStringLiteral("btnSemDigital"), QStringLiteral("Cadastrar sem verificar digital"), 118);
    pnlImagem = new TPanel(this);
    pnlImagem->SetBounds(290, 46, 110, 102);
    pnlImagem->SetVisible(false);
    stbrHint = new TStatusBar(this);
    stbrHint->SetBounds(0, 176, 420, 24);
    Timer1 = new TTimer(this);
    Timer1->SetInterval(100);
    Timer1->SetEnabled(false);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    btnCapturar->OnClick = [this](TObject* s) { btnCapturarClick(s); };
    btnEnviar->OnClick = [this](TObject* s) { btnEnviarClick(s); };
    btnSemDigital->OnClick = [this](TObject* s) { btnSemDigitalClick(s); };
    DoCreate();
}

TfrmCapturaImagem::~TfrmCapturaImagem()
{
    if (kernel_) {
        TCloseAction action = caHide;
        FormClose(this, action);
    }
}

QString TfrmCapturaImagem::Status() const { return stbrHint->SimpleText(); }

void TfrmCapturaImagem::SetStatus(const QString& text) { stbrHint->SetSimpleText(text); }

void TfrmCapturaImagem::FormShow(TObject*)
{
    kernel_ = std::make_unique<devices::TKernel>();
    hamster_ = std::make_unique<devices::THamster>();
    Timer1->SetEnabled(true);
}

void TfrmCapturaImagem::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    devices::SConfiguracao c;
    c.Address = DeviceAddress;
    c.Port = DevicePort;
    c.ConnectionKind = 1;
    handle_ = kernel_->RegisterDevice(c);
    kernel_->SetDeviceOption(handle_, -1);
    connected_ = kernel_->OpenDevice(handle_);
    if (connected_) {
        SetStatus(QStringLiteral("Conectado"));
        return;
    }
    ShowMessage(QStringLiteral("Falha ao conectar ao equipamento."));
    kernel_->CloseDevice(handle_);
}

void TfrmCapturaImagem::btnCapturarClick(TObject*)
{
    SetStatus(QStringLiteral("Posicione o dedo no hamster."));
    hamster_->SetImageWindow(pnlImagem, pnlImagem->Left(), pnlImagem->Top(), pnlImagem->Width(), pnlImagem->Height());
    template_.clear();
    if (!hamster_->Capture(template_)) {
        SetStatus(QStringLiteral("Falha ao capturar digital"));
        return;
    }
    QThread::msleep(200);
    if (hamster_->Verify(template_)) {
        SetStatus(QStringLiteral("Digital capturada."));
        btnEnviar->SetEnabled(true);
    } else {
        SetStatus(QStringLiteral("Falha na verificação da digital."));
    }
}

void TfrmCapturaImagem::SetBiometry()
{
    if (!CustomerRow || (CustomerRow->State() != dsInsert && CustomerRow->State() != dsEdit)) return;
    CustomerRow->FieldByName(QStringLiteral("CLI_BIOMETRIA"))->SetAsInteger(1);
}

void TfrmCapturaImagem::btnEnviarClick(TObject*)
{
    const QString code = edtMatricula->Text().trimmed();
    if (code.isEmpty()) return;
    SetStatus(QStringLiteral("Enviando..."));
    const QString userData = hamster_->MakeUserData(template_, code, false);
    if (kernel_->SendTemplate(handle_, userData)) {
        SetBiometry();
        SetStatus(QStringLiteral("Sucesso para enviar digital"));
        ShowMessage(QStringLiteral("Digital cadastrada com sucesso!"));
    } else {
        const QString text = kernel_->ErrorText(kernel_->LastError(handle_));
        SetStatus(text);
        ShowMessage(text);
        // The library reports some successful sends as errors with this text.
        if (text == QStringLiteral("Operação realizada com sucesso")) SetBiometry();
    }
    btnEnviar->SetEnabled(false);
}

void TfrmCapturaImagem::btnSemDigitalClick(TObject*)
{
    // Access without a fingerprint is a right of its own.
    if (!UserIsSupervisor &&
        PrincipalHooks::Keypad()(QStringLiteral("USUARIOS_ACESSOS"), QStringLiteral("CADASTRAR SEM VERIFICAR DIGITAL")))
        return;
    devices::SItemAcesso item;
    item.Registration = edtMatricula->Text().trimmed();
    kernel_->AddAccessItem(handle_, item);
    if (kernel_->SendAccessItems(handle_)) {
        ShowMessage(QStringLiteral("Cadastrado com sucesso!"));
        Close();
    } else {
        ShowMessage(QStringLiteral("Falha ao enviar cadastro"));
    }
}

void TfrmCapturaImagem::FormClose(TObject*, TCloseAction&)
{
    Timer1->SetEnabled(false);
    if (!kernel_) return;
    kernel_->ReleaseConnection();
    kernel_.reset();
    hamster_.reset();
}
