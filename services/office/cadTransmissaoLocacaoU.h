#pragma once
// "Transmissão de locações para o site": the web site's rental history rebuilt from the local
// rental items of its customers.

#include "platform/vcl/Forms.h"

#include <functional>

class TButton;
class TProgressBar;
class TZConnection;

class TcadTransmissaoLocacaoF : public TForm {
public:
    // db: the local database; remote: the site's (the data module's, set from [LocacoesSite] of
    // the installation's settings, when null).
    explicit TcadTransmissaoLocacaoF(QWidget* owner, TDatabase* db = nullptr, TZConnection* remote = nullptr);

    TProgressBar* ProgressBar1;
    TButton* btnTransmitir;
    // After each row sent (a test forces a failure there).
    std::function<void(int)> AfterRow;

    void btnTransmitirClick(TObject* Sender);

private:
    TDatabase* db_;
    TZConnection* remote_;
};

namespace cadTransmissaoLocacaoU {
// In the main window's registry while [LocacoesSite] of the installation's settings names a host.
void RegisterScreens();
} // namespace cadTransmissaoLocacaoU
