#pragma once
// Server's window "Sevidor 1.1": the database host and the service's port, the start, the ticket
// type size, "Transmitir Produtos", the list of the pending order lines; hidden to the
// notification area after the start. The importer and the tickets run through PrincipalRules.

#include "platform/vcl/Forms.h"
#include "programs/server/PrincipalRules.h"
#include "programs/server/ServerSettings.h"
#include "programs/server/ServiceRules.h"

#include <functional>
#include <memory>

class QSystemTrayIcon;
class QTimer;
class TButton;
class TDatabase;
class TDatabaseEvents;
class TEdit;
class TLabel;
class TMenuItem;
class TPopupMenu;
class TStringGrid;
class TTimer;

namespace server {

class TfrmPrincipal : public TForm {
public:
    // `folder`: where config.ini is looked for (the working folder).
    explicit TfrmPrincipal(const QString& folder, QWidget* owner = nullptr);
    ~TfrmPrincipal() override;

    TLabel* Label1;
    TEdit* Edit1; // "IP Servidor"
    TLabel* Label2;
    TEdit* edtPort;
    TButton* btnIniciar;
    TLabel* Label3;
    TEdit* Edit2;     // "Tamanho Fonte"
    TButton* Button2; // "Transmitir Produtos"
    TButton* Button1; // "X"
    TStringGrid* e;
    TTimer* Timer1;
    TPopupMenu* PopupActionBar1;
    TMenuItem* Fechar1;
    QSystemTrayIcon* TrayIcon1 = nullptr; // only where the desktop has a tray
    std::unique_ptr<TDatabase> IBDatabase1;
    std::unique_ptr<TDatabaseEvents> IBEvents1;
    std::unique_ptr<ServiceRules::TServiceThread> Service; // the service for mobile clients, while it runs

    PrincipalRules::TState State;
    PrincipalRules::THooks Hooks; // the tests put their printer and clock here
    ServerSettings::TSettings Settings;
    // Shows an error (a box on a desktop; the tests collect it).
    std::function<void(const QString&)> ShowError;
    std::function<void()> Quit;

    void FormShow();
    void Timer1Timer();
    void btnIniciarClick();
    void Button2Click();
    void Button1Click();
    void Fechar1Click();
    void TrayIcon1DblClick();
    void EventAlert(const QString& name);
    // The list of the pending lines read again.
    void Refresh();
    bool Started() const { return started_; }

private:
    void ReadSettings();
    // The service on the port of the box; its failure is shown and filed, the import goes on.
    void StartService();
    QString folder_;
    std::unique_ptr<PrincipalRules::TWaker> waker_;
    QTimer* lookAgain_ = nullptr;
    bool shown_ = false;
    bool started_ = false;
};

} // namespace server
