#pragma once
// The main window: the menu of buttons and its sub-menu panels, the icons of frequent screens,
// the dashboard counters, the login at show and after every logoff, the rights of its entries,
// and the application-wide services it hosts (message hook, exception handler, timers and
// database events).

#include "core/LoginU.h"
#include "platform/vcl/Forms.h"

#include <QString>

#include <functional>
#include <map>
#include <vector>

class TDatabaseEvents;
struct TAppMessage;

class TprincipalF : public TForm, public TLoginMainWindow {
public:
    explicit TprincipalF(QWidget* owner = nullptr);
    ~TprincipalF() override;

    // ---- Menus -----------------------------------------------------------------------------
    TPanel* suiPanel1;  // main menu
    TPanel* suiPanel3;  // Receber
    TPanel* suiPanel8;  // O.S.
    TPanel* suiPanel9;  // Venda
    TPanel* suiPanel12; // Caixa
    TPanel* suiPanel10; // Transportes
    TPanel* suiPanel4;  // Produtos
    TPanel* suiPanel5;  // Relatórios
    TPanel* suiPanel11; // Clientes
    TLabel* Label20;    // "FINANCEIRO"
    TLabel* Label21;    // "RELATÓRIOS"
    TLabel* Label22;    // "USUÁRIO"
    TLabel* lblUsuario; // the logged user

    TButton *suiButton3, *suiButton1, *suiButton25, *suiButton11, *suiButton9, *suiButton6, *suiButton29, *suiButton8,
        *suiButton24, *suiButton4, *suiButton5, *suiButton14, *suiButton13, *suiButton26;
    TButton *suiButton17, *suiButton18, *FlatButton4, *FlatButton10, *FlatButton16;
    TButton *suiButton27, *suiButton28, *FlatButton6, *FlatButton24;
    TButton *suiButton34, *suiButton35, *suiButton36, *suiButton39, *suiButton42, *suiButton46, *suiButton48,
        *suiButton50, *suiButton51, *FlatButton9, *FlatButton14, *FlatButton21, *FlatButton22;
    TButton *suiButton49, *suiButton52, *FlatButton3;
    TButton *suiButton31, *FlatButton11, *MenuItem2, *FlatButton12, *FlatButton18, *FlatButton27;
    TButton *suiButton47, *suiButton12, *FlatButton20, *suiButton37, *suiButton38, *suiButton40, *suiButton2,
        *suiButton15, *suiButton53, *suiButton10, *FlatButton1, *FlatButton7, *FlatButton8, *FlatButton13,
        *FlatButton15, *FlatButton17, *FlatButton5, *FlatButton19, *FlatButton29, *FlatButton30;
    TButton *suiButton20, *suiButton21, *suiButton22, *suiButton19, *suiButton23, *suiButton32, *suiButton33,
        *suiButton41, *suiButton16, *suiButton55, *suiButton56, *FlatButton25, *FlatButton26, *FlatButton31;
    TButton *suiButton44, *suiButton45, *suiButton54, *FlatButton28, *suiButton57;

    TButton* suiButton43;  // "F12" logoff
    TButton* FlatButton2;  // "Imprimir Senha"
    TButton* FlatButton23; // "Clique aqui para atualizar"
    TButton* FlatButton32; // "Novo"

    // ---- Icons, company and dashboard -------------------------------------------------------
    TImage *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9, *Image10, *Image11,
        *Image15, *Image16, *Image18, *Image19, *Image20, *Image23, *Image24;
    TLabel* Label3;                      // trade name
    TLabel *Label4, *Label8;             // birthdays: month, day
    TLabel *Label9, *Label13, *Label10;  // receivables: month, today, overdue
    TLabel *Label11, *Label14, *Label12; // payables: month, today, overdue
    TLabel *Label15, *Label16;           // expiry: within 20 days, expired
    TLabel* Label17;                     // remote-support status
    TLabel *Label18, *Label19;           // unread support-ticket messages, "Atualizar"
    TProgressBar* ProgressBar1;
    TPopupMenu* PopupMenu1;
    TMenuItem* AgendaTelefonica1;
    TMenuItem* AgendadeCompromissos1;
    TMenuItem* abelaIGPM1; // "Tabela IGP-M"

    // ---- Non-visual ------------------------------------------------------------------------
    TMessageDialog* suiMessageDialog2; // "Informação", "Sim" = OK, "Não" = Cancel
    TMessageDialog* suiMessageDialog4; // "Informação", one "OK"
    TMessageDialog* suiQuestiona;
    TMessageDialog* suiInvalido;   // "SENHA INVÁLIDA!"
    TInputDialog* suiInputDialog1; // "Senha master"
    TQuery* qryLog;                // SELECT * FROM CAD_LOG
    TTimer* Timer1;                // cash drawer
    // The kind of cash movement the movement screen opens on ("FUNDOS", "SANGRIA", "ENTRADA",
    // "SAIDA", "ALTERA"): its opener sets it before showing the screen and clears it afterwards.
    QString MovementKind;
    TTimer* Timer2; // birthday counters
    TTimer* Timer3; // inactivity logoff
    TTimer* timerReceber;
    TTimer* timerPagar;
    TTimer* timerOcultaSplash;
    TTimer* timerNFCE;
    TDatabaseEvents* IBEventAlerter1; // "NFCE", "FECHOU", "CATRACA"

    // ---- State read and written by other screens -------------------------------------------
    bool ItemTimerDone = false;
    bool BrowserOnDocument = false;
    // This station holds the club entrance's 7X turnstile (the entrance writes it).
    bool TurnstileOwner = false;
    bool OpenDocumentRequest = false;
    int OpenDocumentNumber = 0;
    // Hand-over to the sale document screen (read and consumed when it is shown; purchase mode
    // is PurchaseMode): reservation and check-in starts, rental mode, the print requests of the
    // point of sale, the stay's two dates, the sales browser's order commands and the quick sale.
    bool ModoReserva = false;
    bool ModoCheckIn = false;
    bool ModoLocacao = false;
    bool ImprimirVenda = false;
    bool ImprimirDuasVias = false;
    // The end-of-sale screen's print requests (fiscal coupon; receipt or NFC-e), consumed by the
    // point of sale's print routing.
    bool FiscalCouponRequested = false;
    bool ReceiptRequested = false;
    double DataVendaEntregue = 0; // date and time as a day number; 0: none
    double DataEntradaEntregue = 0;
    bool IncluirVendaPedido = false;
    bool AlterarVendaPedido = false;
    bool EncerrarVendaPedido = false;
    bool VendaRapidaDocumento = false;
    // The origin of the next settlement dialog: the sale screen's closing, a service order.
    bool BaixaDaVenda = false;
    bool BaixaDaOS = false;
    // Modes of the cash, cheque and settlement dialogs, set before one is created: the movement
    // kind ("ENTRADA", "SAIDA", "ALTERA", "FUNDOS", "SANGRIA"), the cheque registration's caller
    // ("RECEBER", "MANUAL", "VALE"), a new own cheque, a company cheque given as change, the
    // receivables console's running task, and a quick sale being closed.
    QString MovementMode;
    QString ChequeEntryMode;
    bool OwnChequeEntry = false;
    bool SettlementChangeCheque = false;
    bool ReceivablesConsoleTask = false;
    bool QuickSaleMode = false;
    // The quick sale's item, handed by the dialog "Venda Rápida" to the sale item form: the next
    // line takes it (the form clears VendaRapidaItem), and the first line's mark.
    bool VendaRapidaItem = false;
    bool VendaRapidaPrimeiraLinha = false;
    bool VendaRapidaProduto = true; // "P&roduto" chosen, else a service
    QString VendaRapidaTexto;       // the code or description typed
    QString VendaRapidaValor;       // the price typed (services)
    bool OpenAsPurchase = false;
    bool EnterSkipsButtons = false;
    int ChosenProductCode = -1;
    bool ChosenIsForOwnUse = false;
    QString PendingProductSearch;
    // Texts the activity log compares.
    QString CurrentFormName, LastFormName, CurrentControlName, LastControlName, LastMessageText;

    // ---- Handlers --------------------------------------------------------------------------
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormActivate(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);
    void FormClick(TObject* Sender);

    // Buttons that only open their screen (or sub-menu) after the restricted check.
    void MenuButtonClick(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton5Click(TObject* Sender);
    void suiButton19Click(TObject* Sender);
    void suiButton26Click(TObject* Sender);
    void suiButton34Click(TObject* Sender);
    void suiButton35Click(TObject* Sender);
    void suiButton40Click(TObject* Sender);
    void suiButton46Click(TObject* Sender);
    void suiButton47Click(TObject* Sender);
    void suiButton50Click(TObject* Sender);
    void suiButton43Click(TObject* Sender);
    void FlatButton17Click(TObject* Sender);
    void FlatButton23Click(TObject* Sender);
    void Image1Click(TObject* Sender);
    void Image3Click(TObject* Sender);
    void Image4Click(TObject* Sender);
    void Image8Click(TObject* Sender);
    void Image9Click(TObject* Sender);
    void Image10Click(TObject* Sender);
    void Image11Click(TObject* Sender);
    void Image15Click(TObject* Sender);
    void Image16Click(TObject* Sender);

    // Services of the whole program.
    void ApplicationEvents1Message(TAppMessage& Msg, bool& Handled);
    void ApplicationEvents1Exception(TObject* Sender, const std::exception& E);
    void Timer1Timer(TObject* Sender);
    void Timer2Timer(TObject* Sender);
    void Timer3Timer(TObject* Sender);
    void timerReceberTimer(TObject* Sender);
    void timerPagarTimer(TObject* Sender);
    void timerOcultaSplashTimer(TObject* Sender);
    void timerNFCETimer(TObject* Sender);
    void IBEventAlerter1EventAlert(const QString& EventName, int EventCount);
    void ConfiguraPathXML();

    // ---- Routines --------------------------------------------------------------------------
    // Hides every sub-menu panel.
    void EscondeMenus();
    // Shows one sub-menu panel beside the main menu and focuses its first button.
    void MostraMenu(TPanel* panel);
    // The logoff reset: rights-dependent entries disabled, indicators hidden.
    void DesabilitaTodos();
    // Rights column of the rights user with a supervisor-password fallback.
    bool AutorizaAcesso(const QString& column);
    // Restricted protocol: true when the action may go on.
    bool ChecaRestrito(TButton* button, const QString& permission, const QString& requestText);
    bool IsRestricted(const TButton* button) const;
    // Deletes every CAD_COMANDOS row and writes the queue reload for this register.
    void GravaComandoAtualizarFila();
    // Writes the two price-checker files below the working folder.
    void ExportaBuscaPreco();
    // Ctrl+F9, Ctrl+F5, Esc, F2, F12 and F9; true when the key was taken.
    bool TeclasAtalho(TAppMessage& Msg);
    // Clicks a button only when it is enabled (its panel may be closed).
    void ClickIfEnabled(TButton* button);
    // Entries whose screen is not built yet, by caption.
    QStringList UnavailableEntries() const;

    // ---- TLoginMainWindow ------------------------------------------------------------------
    void SetMainCaption(const QString& caption) override;
    void HideSplash() override;
    void ShowSplash(const QString& text) override;
    void ConsultaValidade() override;
    void SetUserLabel(const QString& login) override;
    void SetMainKeyPreview(bool on) override;
    void ApplyRights(TDataSet& userRow) override;
    void ShowCompany(const QString& fantasia, const QString& imageFile) override;
    void SetSaleButtonCaption(const QString& caption) override;
    void ShowMainWindow() override;
    void ShowPos() override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    void RunMarkerSale() override;
    void RunSped() override;
    bool ShowPriceCheck() override;

private:
    // The company's setting ClubProfileB.
    bool ClubProfileB() const;
    void CreateComponents();
    void Wire();
    void LayoutPanels();
    TButton*& ButtonRef(const QString& name);
    TButton* Button(const QString& name) const;
    QWidget* ControlByName(const QString& name) const;
    void PaintButtonState(TButton* button, bool allowed);
    bool ScreenBuilt(const QString& entryName) const;
    void RunLogin();
    void OpenPos();
    // Icons whose screen is not built stay disabled (the screen may depend on the company).
    void RefreshIconStates();

    std::map<QString, TButton**> buttons_;
    std::map<QString, TPanel*> panels_;
    std::map<TPanel*, std::vector<TShape*>> connectors_;
    QString lineOfBusiness_;
    QString tradeName_;
    QString userLogin_;
    int hookId_ = 0;
    bool shown_ = false;
};

extern TprincipalF* principalF;

// Screens of other folders, opened by the main window. A folder that builds one of them
// registers how to open it (create, set its inputs, show it, read its results, free it); an
// entry whose screen is not registered stays disabled.
namespace PrincipalScreens {
using TOpener = std::function<void(TprincipalF& main)>;
void Register(const QString& screenClass, TOpener opener);
void Unregister(const QString& screenClass);
bool Available(const QString& screenClass);
// Runs the opener; false when the screen is not registered.
bool Open(const QString& screenClass, TprincipalF& main);
// Forgets every registration (tests that share a process start each from none).
void Reset();
} // namespace PrincipalScreens

namespace PrincipalHooks {
// The login shown at start and after each logoff (ExecuteLogin unless a test replaces it).
using TLogin = std::function<bool(TLoginMainWindow& main, QWidget* owner)>;
TLogin& Login();
// The supervisor keypad: true when the operation was refused.
using TKeypad = std::function<bool(const QString& permission, const QString& requestText)>;
TKeypad& Keypad();
void Reset();
} // namespace PrincipalHooks
