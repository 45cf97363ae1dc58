#pragma once
// "Acessos": the club gate operator's screen. The operator picks a member, sees the access
// decision's five squares and the photo, grants the passage and sees the member's passages; the
// same screen drives the turnstile ("Versão 8x" over the network) and keeps the station's
// CATRACA settings. Created once by the main window and only hidden when closed, so the turnstile
// stays served while the operator works elsewhere.

#include "leisure/access/cadEntradaClubeRules.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <memory>

class TCheckBox;
class TComboBox;
class TDataSource;
class TDBGrid;
class TDBImage;
class TFlatEdit;
class TImage;
class TMemo;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TRadioGroup;
class TShape;
class TStatusBar;
class TTimer;
namespace devices {
class TClienteGPRS;
namespace kernel7x {
class TKernel;
}
} // namespace devices

class TcadEntradaClubeF : public TForm {
public:
    explicit TcadEntradaClubeF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadEntradaClubeF() override;

    // The clock of the decision and the log (the system's when empty), and the station's file
    // (the configuration file of the working folder when empty).
    std::function<rtl::TDateTime()> Clock;
    QString ConfigFile;

    // Working state.
    int SelectedMember = -1;
    QString MemberName;
    bool GuestFlag = false, RelativeFlag = false, DeniedFlag = false, FeeExemptFlag = false;
    QString ReleaseSideCode = QStringLiteral("5");
    bool DeviceConnected = false;
    bool DeviceEventGrant = false;
    bool ScreenHidden = false;
    bool MonitorHold = false;
    QString DecisionText;
    // The last decision (what the squares, the remarks and the turnstile were given).
    cadEntradaClubeRules::TDecision LastDecision;

    TFlatEdit* FlatEdit9;    // the member
    TCheckBox* suiCheckBox5; // "Buscar por &Titular"
    TImage* Image3;          // "Ampliar"
    TShape *Shape1, *Shape2, *Shape8, *Shape3, *Shape5;
    TLabel *Label1, *Label2, *Label4, *Label3, *Label9;
    TDBImage* DBImage1;
    TButton* FlatButton2; // "Conceder Acesso"
    TShape* Shape4;       // "Acesso concedido"
    TLabel* Label10;
    TLabel* Label5; // "Último Acesso:"
    TDBGrid* suiDBGrid1;
    TPopupMenu* PopupMenu1;
    TMenuItem* ExcluirRegistro1; // "Excluir Registro"
    TMemo* Memo1;
    TPanel* Panel1;
    TComboBox* ComboBox1; // "Esquerda", "Direita"
    TEdit* Edit2;         // IP
    TEdit* Edit1;         // Porta
    TButton* FlatButton1; // "Ativar Catraca"
    TShape* Shape10;      // the device's mark
    TLabel* Label8;       // the monitor's state
    TCheckBox* RxSwitch1; // "Monitorar"
    TStatusBar* stbrHint;
    TRadioGroup* RadioGroup1; // " V. Catraca"
    TCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
    TTimer* Timer1;      // 1500 ms: hides "Acesso concedido"
    TTimer* TimerPainel; // 2000 ms: moves the turnstile panel away
    TTimer* timerAtiva;  // 100 ms, once: the 7X hand-over check
    TTimer* Timer4;      // the 7X monitor: 5000 ms, then 15000 ms
    TQuery* qryCliente;
    TDataSource* dsCliente;
    TQuery* qryAcessos;
    TDataSource* dsAcessos;
    devices::TClienteGPRS* ClienteGPRS;
    devices::kernel7x::TKernel* Kernel1;
    int DeviceNumber = 0;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FlatEdit9Change(TObject* Sender);
    void FlatEdit9Click(TObject* Sender);
    void suiCheckBox5Click(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void ExcluirRegistro1Click(TObject* Sender);
    void Image3Click(TObject* Sender);
    void Shape2MouseUp(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void TimerPainelTimer(TObject* Sender);

    // 0 reads the CATRACA section, 1 writes it.
    void GravarLerRegistro(int mode);
    void proAtualizaStatus(const QString& text);
    // The decision for a person, painted on the screen; the display text.
    QString Conferencia(int code);
    void Conecta8x();
    void TurnstileConnected();
    void HandleTurnstileFrame(const QString& text);
    void SendTurnstileMessage(const QString& text);
    void Conecta7x();
    void ConnectKernel();
    void Kernel1Registro(TObject* Sender, int threadIndex);
    void timerAtivaTimer(TObject* Sender);
    void Timer4Timer(TObject* Sender);
    void RxSwitch1Click(TObject* Sender);

    // This station holds the 7X device: the main window's flag, or the screen's own without one.
    bool TurnstileOwner() const;
    void SetTurnstileOwner(bool on);

    bool Version8x() const;
    // Reports the release waits no longer answer (ignored passages and time-outs).
    int IgnoredReports() const { return pending_.Ignored(); }
    cadEntradaClubeRules::TIndicators Indicators() const;

private:
    rtl::TDateTime Now() const;
    QString IniPath() const;
    cadEntradaClubeRules::TSwitches Switches() const;
    void Paint(const cadEntradaClubeRules::TIndicators& i);
    void OpenAccessList(int code);
    void CloseMember();
    void SetMemberField(const QString& text);
    void ShowPanel(const QString& caption, bool alarm);
    void LogGrant(int member, const QString& form);
    void Disconnect7x();
    void ShowDeviceState(bool connected);
    bool ownTurnstile_ = false;
    bool ProfileB() const;
    bool ProfileA() const;
    TDatabase* db_;
    cadEntradaClubeRules::TPendingPassage pending_;
};

extern TcadEntradaClubeF* cadEntradaClubeF;

// A supervisor allows what the user may not do alone: at once for a supervisor, otherwise after
// "Acesso Bloqueado!" and the supervisor's password.
bool AutorizaAcesso();

namespace cadEntradaClubeScreens {
// "TcadEntradaClubeF" (created once, shown without waiting) and "TcadEntradaClubeF.Close".
void RegisterScreens();
} // namespace cadEntradaClubeScreens
