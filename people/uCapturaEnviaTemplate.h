#pragma once
// "Captura Imagem": reads a finger on the station's reader and sends it to the club's access
// device for the customer being edited on the customer screen.

#include "platform/vcl/Forms.h"

#include <memory>

namespace devices {
class TKernel;
class THamster;
}

class TfrmCapturaImagem : public TForm {
public:
    explicit TfrmCapturaImagem(QWidget* owner = nullptr);
    ~TfrmCapturaImagem() override;

    // The customer row being edited, whose CLI_BIOMETRIA a send sets.
    TDataSet* CustomerRow = nullptr;
    // The device's network address (a setting) and port.
    QString DeviceAddress;
    int DevicePort = 3000;
    // Whether the user may register access without a fingerprint (the keypad asked otherwise).
    bool UserIsSupervisor = false;

    TEdit* edtMatricula; // "Código Cliente:"
    TStatusBar* stbrHint;
    TButton *btnCapturar, *btnEnviar, *btnSemDigital; // "Capturar", "Enviar", "Cadastrar sem verificar digital"
    TPanel* pnlImagem;                                // the reader's image window
    TTimer* Timer1;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void Timer1Timer(TObject* Sender);
    void btnCapturarClick(TObject* Sender);
    void btnEnviarClick(TObject* Sender);
    void btnSemDigitalClick(TObject* Sender);

    int Handle() const { return handle_; }
    QString Status() const;

private:
    void SetStatus(const QString& text);
    void SetBiometry();

    std::unique_ptr<devices::TKernel> kernel_;
    std::unique_ptr<devices::THamster> hamster_;
    int handle_ = 0;
    bool connected_ = false;
    QString template_;
};
