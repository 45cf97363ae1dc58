#pragma once
// The terminal program's window "Servidor Microterminal (MIRAV)": the switch's port and time-out,
// start and stop of the terminals, hiding to the notification area, closing; its timers run the
// dialogue pass, the refresh tick and the start-up step.

#include "platform/vcl/Forms.h"
#include "programs/ventrax/uTerminaisParalelaRules.h"

#include <functional>
#include <memory>

class QSystemTrayIcon;
class TButton;
class TDatabase;
class TEdit;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TTimer;

namespace ventrax {

class TfmVentrax : public TForm {
public:
    TfmVentrax(devices::TTerminalSwitch& terminalSwitch, const QStringList& databaseParams, QWidget* owner = nullptr);
    ~TfmVentrax() override;

    TLabel* Label1;
    TEdit* edPorta;
    TLabel* Label2;
    TEdit* edTimeOut;
    TButton* btInicia;
    TButton* btFechar;
    TButton* Button1;
    TTimer* tmParalela;
    TTimer* tmAtualiza_Display;
    TTimer* Timer1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Abror1;
    TMenuItem* Ocultar1;
    TMenuItem* Fechar1;
    QSystemTrayIcon* RxTrayIcon1 = nullptr; // only where the desktop has a tray
    std::unique_ptr<TDatabase> IBDatabase1;
    TTerminals Terminals;

    // The end of the program (the message loop left).
    std::function<void()> Quit;
    // A line for the program's log "c:\rivurudi\logs\ventrax.log".
    std::function<void(const QString& line)> Log;

    void FormCreate();
    void FormShow();
    void FormDestroy();
    void Timer1Timer();
    void btIniciaClick();
    void btFecharClick();
    void Fechar1Click();
    void Abror1Click();
    void RxTrayIcon1DblClick();
    void Ocultar1Click();
    void Button1Click();
    void tmParalelaTimer();
    void tmAtualiza_DisplayTimer();

    static QString LogFileName(); // "c:\rivurudi\logs\ventrax.log"

private:
    bool shown_ = false;
    bool destroyed_ = false;
};

} // namespace ventrax
