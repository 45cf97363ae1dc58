#pragma once
// The login form: start-up options, credential check, station binding, rights user, queue
// program start and the fingerprint login.

#include "platform/vcl/Forms.h"

#include <QString>

#include <functional>
#include <memory>

// What the login reads and writes on the main window. The main window derives from it (or
// keeps one) and overrides the steps it shows; the defaults do nothing.
class TLoginMainWindow {
public:
    virtual ~TLoginMainWindow() = default;

    bool LoggedIn = false;       // the login was completed
    bool LoggedOff = false;      // set by the inactivity logoff
    bool LoginAbandoned = false; // the login form was closed without a login
    bool LoggedWithSupervisorPassword = false;
    int EmployeeCode = 0;
    bool HasLoggedIn = false; // set at the first successful login
    bool SpedOnlyRun = false;
    bool ReopenPos = false;
    bool PurchaseMode = false;
    int NfeSaleToIssue = 0;
    int NfceSaleToIssue = 0;

    virtual void SetMainCaption(const QString& /*caption*/) {}
    virtual void HideSplash() {}
    // Shows the splash in front with this text.
    virtual void ShowSplash(const QString& /*text*/) {}
    virtual void ConsultaValidade() {}
    virtual void SetUserLabel(const QString& /*login*/) {}
    virtual void SetMainKeyPreview(bool /*on*/) {}
    // The rights table of the main window's entries, from the logged user's own USUARIOS row.
    virtual void ApplyRights(TDataSet& /*userRow*/) {}
    virtual void ReopenJuros() {}
    // Company label, and the start picture when imageFile names an existing file.
    virtual void ShowCompany(const QString& /*fantasia*/, const QString& /*imageFile*/) {}
    virtual void SetSaleButtonCaption(const QString& /*caption*/) {}
    virtual void ShowMainWindow() {}
    virtual void ShowPos() {}
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}
    // Marker runs: opens the sale screen modally (purchase mode already set).
    virtual void RunMarkerSale() {}
    // SPED-only run: opens the SPED screen modally.
    virtual void RunSped() {}
    // A price-check station's only screen, shown modally; false when it is not available.
    virtual bool ShowPriceCheck() { return false; }
    virtual void Terminate(); // ends the program (Application->Terminate)
};

class TLoginF : public TForm {
public:
    TLoginF(QWidget* owner, TLoginMainWindow& mainWindow);
    ~TLoginF() override;

    TEdit* EditUsuario;
    TEdit* EditSenha;
    TEdit* suiEdit3;                                  // register number
    TCheckBox* suiCheckBox1;                          // "&Lembrar senha"
    TButton* suiButton1;                              // "&Entrar"
    TButton* suiButton2;                              // "&Sair"
    TButton* FlatButton3;                             // "Planos/Como se proteger"
    TButton *FlatButton7, *FlatButton8, *FlatButton9; // "Consultar Planos" of the backup panels
    TPanel* Panel2;                                   // "Conectando..." / "Conectado!" / "Erro conexão!"
    TLabel* Label7;
    TLabel* Label20; // "Acesso Digital"
    TLabel* Label17; // support contacts (FONE1, FONE2)
    TLabel* Label10;
    TShape* Shape2;
    TShape* Shape9;
    TQuery* qryUsuarios;
    TQuery* qrySenha; // the active supervisors, whose hashes are verified
    TMessageDialog* suiMessageDialog2;
    TTimer* Timer1;
    TTimer* Timer3;
    TTimer* Timer4;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void EditUsuarioExit(TObject* Sender);
    void EditUsuarioEnter(TObject* Sender);
    void EditSenhaEnter(TObject* Sender);
    void EditSenhaExit(TObject* Sender);
    void EditSenhaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiEdit3KeyPress(TObject* Sender, QChar& Key);
    void suiEdit3Exit(TObject* Sender);
    void suiCheckBox1Exit(TObject* Sender);
    void EditUsuarioClick(TObject* Sender);
    void EditSenhaClick(TObject* Sender);
    void Label20Click(TObject* Sender);
    void FlatButton3Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void Timer3Timer(TObject* Sender);
    void Timer4Timer(TObject* Sender);
    void ApplicationEvents1Activate(TObject* Sender);
    void ApplicationEvents1Deactivate(TObject* Sender);

    // The start-up routine: option lines, marker files, local fiscal folders, share check and
    // the ready state.
    void inicializa();

    bool Ready() const;                           // the start-up reached the ready state
    bool Completed() const { return completed_; } // a user logged in
    bool Failed() const;                          // the start-up ended in the error state
    bool RunFinished = false;                     // a marker run has finished

    // Colours of the start-up panel.
    static constexpr int StartingColor = 16744448;
    static constexpr int ReadyColor = 16757606;

private:
    void Wire();
    void ErrorState();
    bool CheckCredentials(const QString& login, const QString& typed, int& userCode);
    void RememberPassword(int userCode, bool remember);
    void StartFila();
    void ReadMarkerFiles();

    TLoginMainWindow& main_;
    bool firstShow_ = true;
    bool completed_ = false;
    bool failed_ = false;
    int fingerprintUser_ = 0; // user matched by the fingerprint reader
    QString rememberedMask_;  // what the password field shows for a remembered login
    QString rememberedLogin_;
    int rememberedUser_ = 0;
};

extern TLoginF* LoginF;

// Shows the login modally; true when a user logged in. The main window calls it at start and
// after its inactivity logoff.
bool ExecuteLogin(TLoginMainWindow& mainWindow, QWidget* owner = nullptr);

namespace LoginHooks {
// Queue-program start, replaceable by tests: whether the binary exists, whether its window
// exists, and the start itself.
struct TFilaLauncher {
    std::function<bool(const QString& program)> ProgramExists;
    std::function<bool(const QString& title)> WindowExists;
    std::function<bool(const QString& program)> Run;
};
TFilaLauncher& FilaLauncher();
void ResetFilaLauncher();
} // namespace LoginHooks
