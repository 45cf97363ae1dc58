/*
 * Builds and runs the main window: its menu buttons, sub-menu panels, icons, dashboard counters,
 * dialogs and timers, and the way from a click to a screen. Menu entries come from the tables in
 * PrincipalRules, and screens are opened by class name through a registry of openers, so a name
 * with no opener does nothing. The constructor makes the controls, wires their handlers and fires
 * the create event; the first show then runs the login. ApplyRights turns the user's row into
 * enabled, restricted and hidden controls, and the line of business and trade name steer which
 * screens some entries open.
 */
#include "core/principalU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/ScreenRegistryNames.h"
#include "core/SenhaTecladoU.h"
#include "core/SplashU.h"
#include "core/principalRules.h"
#include "core/principalServicesU.h"
#include "platform/data/DBEvents.h"
#include "platform/data/DBTables.h"
#include "platform/devices/CashDrawer.h"
#include "platform/print/Printers.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

using namespace PrincipalRules;

// The current main window. The constructor sets it before any control exists, and the destructor
// clears it if it still points to the window being destroyed.
TprincipalF* principalF = nullptr;

namespace {

// Picture file names are appended to this Windows path, and the result goes through win::MapPath
// before the file is looked for.
const QString kSystemImages = QStringLiteral("c:\\rivurudi\\mirav\\imagens\\sistema\\");

// The registry lives in a function-local static, so it exists from the first call on. A Register
// call made while another unit's statics are being set up therefore finds a ready map, whatever
// the order of initialisation.
std::map<QString, PrincipalScreens::TOpener>& Screens()
{
    static std::map<QString, PrincipalScreens::TOpener> screens;
    return screens;
}

bool DefaultLogin(TLoginMainWindow& main, QWidget* owner) { return ExecuteLogin(main, owner); }

// True means the password was refused or given up and the caller must stop: ChecaRestrito negates
// the answer, and Image10Click returns on it. A replacement hook has to keep this sense.
bool DefaultKeypad(const QString& permission, const QString& requestText)
{
    return ExecutaSenhaTeclado(permission, requestText);
}

// Gives the "#rrggbb" form that a style sheet accepts, from a colour number that holds blue in its
// high byte.
QString CssColor(int32_t bgr) { return ColorToQColor(bgr).name(); }

// The remote-support program this station starts, from the data root's settings.
QString RemoteSupportProgram()
{
    // The settings are read at each call, so a changed program name counts at the next click
    // without a restart. A missing file or key gives an empty name, which Image15Click reports as
    // not configured.
    rtl::TIniFile ini(win::DataRoot() + QStringLiteral("/mirav.ini"));
    return ini.ReadString(QStringLiteral("SUPORTE"), QStringLiteral("PROGRAMA_REMOTO"), QString()).trimmed();
}

} // namespace

// ---- Screens and hooks ---------------------------------------------------------------------

namespace PrincipalScreens {
// A second registration under the same name replaces the first opener.
void Register(const QString& screenClass, TOpener opener) { Screens()[screenClass] = std::move(opener); }
void Unregister(const QString& screenClass) { Screens().erase(screenClass); }
// Lets callers test before they show a splash or change state for a screen that may not be there.
// An empty name is refused at once.
bool Available(const QString& screenClass) { return !screenClass.isEmpty() && Screens().count(screenClass) > 0; }
// The names come out sorted, because the map is ordered by key, not in order of registration.
QStringList Registered()
{
    QStringList names;
    for (const auto& [name, opener] : Screens()) names << name;
    return names;
}
// True says that an opener was found and ran, not what the user did in the screen. Callers use it
// to decide whether to reload what the screen may have changed. An exception from the opener
// passes through to them.
bool Open(const QString& screenClass, TprincipalF& main)
{
    auto it = Screens().find(screenClass);
    if (it == Screens().end()) return false;
    // The opener runs from a copy: it may register, unregister or reset screens while it runs,
    // which would destroy the function held in the map under its feet.
    const TOpener opener = it->second;
    opener(main);
    return true;
}
void Reset() { Screens().clear(); }
} // namespace PrincipalScreens

namespace PrincipalHooks {
// Returns a reference so that the login step can be exchanged by assignment; RunLogin asks for it
// anew at each login, so an exchange counts from the next one. Reset puts the default back.
TLogin& Login()
{
    static TLogin login = DefaultLogin;
    return login;
}
TKeypad& Keypad()
{
    static TKeypad keypad = DefaultKeypad;
    return keypad;
}
void Reset()
{
    Login() = DefaultLogin;
    Keypad() = DefaultKeypad;
}
} // namespace PrincipalHooks

// ---- Construction --------------------------------------------------------------------------

TprincipalF::TprincipalF(QWidget* owner) : TForm(owner)
{
    // The order matters: Wire uses the control pointers that CreateComponents fills, and DoCreate
    // comes last because it needs the OnCreate handler that Wire assigns.
    setObjectName(QStringLiteral("principalF"));
    principalF = this;
    CreateComponents();
    Wire();
    DoCreate();
}

TprincipalF::~TprincipalF()
{
    // The message hook, the exception handler and the event alerts all call back into this window,
    // so they are detached before anything they could touch is deleted.
    if (hookId_) Application->RemoveMessageHook(hookId_);
    Application->OnException = nullptr;
    if (IBEventAlerter1 && IBEventAlerter1->Registered()) IBEventAlerter1->UnRegisterEvents();
    // The splash, the dialogs and the log query were made without this window as parent, so they
    // have to be deleted by hand. Controls and timers made with the window as owner are left to
    // it.
    delete SplashF;
    delete suiMessageDialog2;
    delete suiMessageDialog4;
    delete suiQuestiona;
    delete suiInvalido;
    delete suiInputDialog1;
    delete qryLog;
    delete PopupMenu1;
    // A newer main window may have taken over the global pointer; then it must stay as it is.
    if (principalF == this) principalF = nullptr;
}

// Makes the controls in code, in an order that later steps rely on: the button table and the
// panels first, then the entries placed in them, then layout, and last the enabled and visible
// states for a window without a user.
void TprincipalF::CreateComponents()
{
    SetCaption(QStringLiteral("Mirav Rivurudi"));
    SetClientSize(1180, 720);
    SetColor(clWhite);

// Builds the name and the address of the member from one token, so the two cannot drift apart. A
// menu entry needs a line in this table: the loop over MenuEntries looks it up with at(), which
// throws for an unknown name.
#define MIRAV_BUTTON(n) {QStringLiteral(#n), &n}
    // The map holds addresses of the member pointers, not buttons. It can be filled before any
    // button exists, and Button() later sees whatever the member points to at that moment.
    buttons_ = {
        MIRAV_BUTTON(suiButton3),   MIRAV_BUTTON(suiButton1),   MIRAV_BUTTON(suiButton25),  MIRAV_BUTTON(suiButton11),
        MIRAV_BUTTON(suiButton9),   MIRAV_BUTTON(suiButton6),   MIRAV_BUTTON(suiButton29),  MIRAV_BUTTON(suiButton8),
        MIRAV_BUTTON(suiButton24),  MIRAV_BUTTON(suiButton4),   MIRAV_BUTTON(suiButton5),   MIRAV_BUTTON(suiButton14),
        MIRAV_BUTTON(suiButton13),  MIRAV_BUTTON(suiButton26),  MIRAV_BUTTON(suiButton17),  MIRAV_BUTTON(suiButton18),
        MIRAV_BUTTON(FlatButton4),  MIRAV_BUTTON(FlatButton10), MIRAV_BUTTON(FlatButton16), MIRAV_BUTTON(suiButton27),
        MIRAV_BUTTON(suiButton28),  MIRAV_BUTTON(FlatButton6),  MIRAV_BUTTON(FlatButton24), MIRAV_BUTTON(suiButton34),
        MIRAV_BUTTON(suiButton35),  MIRAV_BUTTON(suiButton36),  MIRAV_BUTTON(suiButton39),  MIRAV_BUTTON(suiButton42),
        MIRAV_BUTTON(suiButton46),  MIRAV_BUTTON(suiButton48),  MIRAV_BUTTON(suiButton50),  MIRAV_BUTTON(suiButton51),
        MIRAV_BUTTON(FlatButton9),  MIRAV_BUTTON(FlatButton14), MIRAV_BUTTON(FlatButton21), MIRAV_BUTTON(FlatButton22),
        MIRAV_BUTTON(suiButton49),  MIRAV_BUTTON(suiButton52),  MIRAV_BUTTON(FlatButton3),  MIRAV_BUTTON(suiButton31),
        MIRAV_BUTTON(FlatButton11), MIRAV_BUTTON(MenuItem2),    MIRAV_BUTTON(FlatButton12), MIRAV_BUTTON(FlatButton18),
        MIRAV_BUTTON(FlatButton27), MIRAV_BUTTON(suiButton47),  MIRAV_BUTTON(suiButton12),  MIRAV_BUTTON(FlatButton20),
        MIRAV_BUTTON(suiButton37),  MIRAV_BUTTON(suiButton38),  MIRAV_BUTTON(suiButton40),  MIRAV_BUTTON(suiButton2),
        MIRAV_BUTTON(suiButton15),  MIRAV_BUTTON(suiButton53),  MIRAV_BUTTON(suiButton10),  MIRAV_BUTTON(FlatButton1),
        MIRAV_BUTTON(FlatButton7),  MIRAV_BUTTON(FlatButton8),  MIRAV_BUTTON(FlatButton13), MIRAV_BUTTON(FlatButton15),
        MIRAV_BUTTON(FlatButton17), MIRAV_BUTTON(FlatButton5),  MIRAV_BUTTON(FlatButton19), MIRAV_BUTTON(FlatButton29),
        MIRAV_BUTTON(FlatButton30), MIRAV_BUTTON(suiButton20),  MIRAV_BUTTON(suiButton21),  MIRAV_BUTTON(suiButton22),
        MIRAV_BUTTON(suiButton19),  MIRAV_BUTTON(suiButton23),  MIRAV_BUTTON(suiButton32),  MIRAV_BUTTON(suiButton33),
        MIRAV_BUTTON(suiButton41),  MIRAV_BUTTON(suiButton16),  MIRAV_BUTTON(suiButton55),  MIRAV_BUTTON(suiButton56),
        MIRAV_BUTTON(FlatButton25), MIRAV_BUTTON(FlatButton26), MIRAV_BUTTON(FlatButton31), MIRAV_BUTTON(suiButton44),
        MIRAV_BUTTON(suiButton45),  MIRAV_BUTTON(suiButton54),  MIRAV_BUTTON(FlatButton28), MIRAV_BUTTON(suiButton57),
    };
#undef MIRAV_BUTTON

    // Also enters the panel in panels_, where the entries below and MenuButtonClick look it up by
    // name. The panel's own caption is blanked and the text goes to a bold label at the top, above
    // the rows that LayoutPanels starts at 32 or lower.
    auto panel = [this](const QString& name, const QString& caption) {
        auto* p = new TPanel(this);
        p->SetName(name);
        p->SetCaption(QString());
        p->SetColor(RGB(235, 243, 252));
        auto* title = new TLabel(p);
        title->SetName(name + QStringLiteral("Caption"));
        title->SetCaption(caption);
        title->Font().SetBold(true);
        title->SetBounds(10, 6, 220, 20);
        panels_[name] = p;
        return p;
    };
    suiPanel1 = panel(QStringLiteral("suiPanel1"), QStringLiteral("             CADASTROS"));
    suiPanel3 = panel(QStringLiteral("suiPanel3"), QStringLiteral("Receber"));
    suiPanel8 = panel(QStringLiteral("suiPanel8"), QStringLiteral("O.S."));
    suiPanel9 = panel(QStringLiteral("suiPanel9"), QStringLiteral("Venda"));
    suiPanel12 = panel(QStringLiteral("suiPanel12"), QStringLiteral("Caixa"));
    suiPanel10 = panel(QStringLiteral("suiPanel10"), QStringLiteral("Transportes"));
    suiPanel4 = panel(QStringLiteral("suiPanel4"), QStringLiteral("Produtos"));
    suiPanel5 = panel(QStringLiteral("suiPanel5"), QStringLiteral("Relatórios"));
    suiPanel11 = panel(QStringLiteral("suiPanel11"), QStringLiteral("Clientes"));

    auto section = [this](const QString& name, const QString& caption) {
        auto* l = new TLabel(suiPanel1);
        l->SetName(name);
        l->SetCaption(caption);
        l->Font().SetBold(true);
        return l;
    };
    Label20 = section(QStringLiteral("Label20"), QStringLiteral("FINANCEIRO"));
    Label21 = section(QStringLiteral("Label21"), QStringLiteral("RELATÓRIOS"));
    Label22 = section(QStringLiteral("Label22"), QStringLiteral("USUÁRIO"));
    // The logged user, on the line of the user section.
    lblUsuario = new TLabel(suiPanel1);
    // Auto-size is off so that the label keeps the width LayoutPanels gives it; right alignment
    // has an effect only within a fixed width.
    lblUsuario->SetName(QStringLiteral("lblUsuario"));
    lblUsuario->SetAutoSize(false);
    lblUsuario->SetAlignment(taRightJustify);
    lblUsuario->Font().SetBold(true);
    lblUsuario->Font().SetColor(RGB(0, 70, 140));

    // One button per menu entry, made inside the panel the entry names. Storing it through the
    // address in buttons_ sets the member too, so the entry "suiButton3" and the member suiButton3
    // are the same button. An entry naming a panel not made above throws here.
    for (const TMenuEntry& e : MenuEntries()) {
        QWidget* parent = panels_.at(e.Panel);
        auto* b = new TButton(parent);
        b->SetName(e.Name);
        b->SetCaption(e.Caption);
        *buttons_.at(e.Name) = b;
        // Starts with the look of an allowed entry, which also marks it as unrestricted;
        // ApplyRights repaints it for the user who logs in.
        PaintButtonState(b, true);
    }

    // These buttons stand on the form itself and are not in buttons_, so Button() returns null for
    // their names.
    auto freeButton = [this](const QString& name, const QString& caption) {
        auto* b = new TButton(this);
        b->SetName(name);
        b->SetCaption(caption);
        return b;
    };
    suiButton43 = freeButton(QStringLiteral("suiButton43"), QStringLiteral("F12"));
    FlatButton2 = freeButton(QStringLiteral("FlatButton2"), QStringLiteral("Imprimir Senha"));
    FlatButton23 = freeButton(QStringLiteral("FlatButton23"), QStringLiteral("Clique aqui para atualizar"));
    FlatButton32 = freeButton(QStringLiteral("FlatButton32"), QStringLiteral("Novo"));
    FlatButton32->SetEnabled(false); // it has no action

    // The text stands in for the picture: the icon code loads a file only when it exists, and
    // otherwise the words remain.
    auto image = [this](const QString& name, const QString& text) {
        auto* i = new TImage(this);
        i->SetName(name);
        i->setText(text);
        i->setAlignment(Qt::AlignCenter);
        i->setFrameShape(QFrame::StyledPanel);
        i->SetCursor(crHandPoint);
        return i;
    };
    Image1 = image(QStringLiteral("Image1"), QString());
    Image2 = image(QStringLiteral("Image2"), QString());
    // No frame here: these two are plain picture areas, and Image1 takes the company's picture in
    // ShowCompany.
    Image1->setFrameShape(QFrame::NoFrame);
    Image2->setFrameShape(QFrame::NoFrame);
    Image3 = image(QStringLiteral("Image3"), QStringLiteral("NF-e"));
    Image4 = image(QStringLiteral("Image4"), QStringLiteral("Aniversários"));
    Image5 = image(QStringLiteral("Image5"), QStringLiteral("Check-in"));
    Image6 = image(QStringLiteral("Image6"), QStringLiteral("Reservas"));
    Image7 = image(QStringLiteral("Image7"), QStringLiteral("Agenda"));
    Image8 = image(QStringLiteral("Image8"), QStringLiteral("Receber"));
    Image9 = image(QStringLiteral("Image9"), QStringLiteral("Pagar"));
    Image10 = image(QStringLiteral("Image10"), QStringLiteral("Vendas"));
    Image11 = image(QStringLiteral("Image11"), QStringLiteral("Validade"));
    Image15 = image(QStringLiteral("Image15"), QStringLiteral("Suporte"));
    Image16 = image(QStringLiteral("Image16"), QStringLiteral("Menu"));
    Image18 = image(QStringLiteral("Image18"), QStringLiteral("Catraca"));
    Image19 = image(QStringLiteral("Image19"), QStringLiteral("PDV"));
    Image20 = image(QStringLiteral("Image20"), QStringLiteral("Venda"));
    Image23 = image(QStringLiteral("Image23"), QStringLiteral("Torneios"));
    Image24 = image(QStringLiteral("Image24"), QStringLiteral("Chamados"));
    // Stays hidden until RunLogin has read from the login whether this station shows it.
    Image23->SetVisible(false);

    auto label = [this](const QString& name, const QString& caption, const QString& hint = QString()) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetCaption(caption);
        if (!hint.isEmpty()) {
            l->SetHint(hint);
            l->SetShowHint(true);
        }
        return l;
    };
    Label3 = label(QStringLiteral("Label3"), QString());
    Label3->Font().SetSize(14);
    Label3->Font().SetBold(true);
    // The counters start at "0" and are told apart by their hints only, as they have no caption of
    // their own on the form. ApplyRights shows them in groups together with their icon.
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("0"), QStringLiteral("Aniversariantes do mês"));
    Label8 = label(QStringLiteral("Label8"), QStringLiteral("0"), QStringLiteral("Aniversariantes do dia"));
    Label9 = label(QStringLiteral("Label9"), QStringLiteral("0"), QStringLiteral("Contas a receber do mês"));
    Label13 = label(QStringLiteral("Label13"), QStringLiteral("0"), QStringLiteral("Contas a receber hoje"));
    Label10 = label(QStringLiteral("Label10"), QStringLiteral("0"), QStringLiteral("Contas a receber vencidas"));
    Label11 = label(QStringLiteral("Label11"), QStringLiteral("0"), QStringLiteral("Contas a pagar do mês"));
    Label14 = label(QStringLiteral("Label14"), QStringLiteral("0"), QStringLiteral("Contas a pagar hoje"));
    Label12 = label(QStringLiteral("Label12"), QStringLiteral("0"), QStringLiteral("Contas a pagar vencidas"));
    Label15 = label(QStringLiteral("Label15"), QStringLiteral("0"), QStringLiteral("Produtos a vencer"));
    Label16 = label(QStringLiteral("Label16"), QStringLiteral("0"), QStringLiteral("Produtos vencidos"));
    // Image15Click puts its own text here while a program starts, so this wording lasts only until
    // then.
    Label17 = label(QStringLiteral("Label17"), QStringLiteral("Aguarde... Isso pode levar alguns minutos."));
    Label17->SetVisible(false);
    Label18 = label(QStringLiteral("Label18"), QString());
    Label19 = label(QStringLiteral("Label19"), QStringLiteral("Atualizar"));
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetVisible(false);

    PopupMenu1 = new TPopupMenu(this);
    AgendaTelefonica1 = PopupMenu1->Add(QStringLiteral("Agenda Telefônica"));
    AgendaTelefonica1->SetName(QStringLiteral("AgendaTelefonica1"));
    AgendadeCompromissos1 = PopupMenu1->Add(QStringLiteral("Agenda de Compromissos"));
    AgendadeCompromissos1->SetName(QStringLiteral("AgendadeCompromissos1"));
    abelaIGPM1 = PopupMenu1->Add(QStringLiteral("Tabela IGP-M"));
    abelaIGPM1->SetName(QStringLiteral("abelaIGPM1"));

    // This dialog has OK and Cancel buttons renamed "Sim" and "Não", so its "Sim" answers mrOk, as
    // FormClose tests. suiQuestiona below uses real Yes and No buttons and answers mrYes. Changing
    // one set of buttons means changing the test that goes with it.
    suiMessageDialog2 = new TMessageDialog;
    suiMessageDialog2->Caption = QStringLiteral("Informação");
    suiMessageDialog2->Type = mtConfirmation;
    suiMessageDialog2->Buttons = mbOKCancel;
    suiMessageDialog2->ButtonCaptions = {{mbOK, QStringLiteral("Sim")}, {mbCancel, QStringLiteral("Não")}};
    suiMessageDialog4 = new TMessageDialog;
    suiMessageDialog4->Caption = QStringLiteral("Informação");
    suiQuestiona = new TMessageDialog;
    suiQuestiona->Caption = QStringLiteral("Atenção");
    suiQuestiona->Type = mtConfirmation;
    suiQuestiona->Buttons = mbYesNo;
    suiQuestiona->ButtonCaptions = {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}};
    suiInvalido = new TMessageDialog;
    suiInvalido->Caption = QStringLiteral("Atenção");
    suiInvalido->Type = mtError;
    suiInvalido->Text = QStringLiteral("SENHA INVÁLIDA!");
    suiInputDialog1 = new TInputDialog;
    suiInputDialog1->Caption = QStringLiteral("Atenção");
    suiInputDialog1->Prompt = QStringLiteral("Senha master");
    suiInputDialog1->PasswordChar = QLatin1Char('*');
    suiInputDialog1->ButtonCaptions = {{mbOK, QStringLiteral("&Confirmar")}, {mbCancel, QStringLiteral("&Cancelar")}};

    // The data module may not exist yet, so the query can start without a database;
    // suiButton43Click assigns it again before running the insert.
    qryLog = new TQuery(dadosF ? dadosF->Dados : nullptr);
    qryLog->Name = QStringLiteral("qryLog");
    qryLog->SQL.Add(QStringLiteral("insert into CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO)"));
    qryLog->SQL.Add(QStringLiteral("values (:pUsuario, :pTipo, :pData, :pDescricao)"));

    // Timers start switched off, whatever their interval, and wait for the step that needs them,
    // such as FormShow or a click on an icon.
    auto timer = [this](const QString& name, int interval) {
        auto* t = new TTimer(this);
        t->SetName(name);
        t->SetEnabled(false);
        t->SetInterval(interval);
        return t;
    };
    Timer1 = timer(QStringLiteral("Timer1"), 1);
    Timer2 = timer(QStringLiteral("Timer2"), 10);
    Timer3 = timer(QStringLiteral("Timer3"), 0);
    timerReceber = timer(QStringLiteral("timerReceber"), 500);
    timerPagar = timer(QStringLiteral("timerPagar"), 100);
    timerOcultaSplash = timer(QStringLiteral("timerOcultaSplash"), 300);
    timerNFCE = timer(QStringLiteral("timerNFCE"), 1);

    // The event names are only listed here; nothing is registered with the database at this point.
    // The destructor unregisters them if that has happened since.
    IBEventAlerter1 = new TDatabaseEvents(dadosF ? dadosF->Dados : nullptr, this);
    IBEventAlerter1->setObjectName(QStringLiteral("IBEventAlerter1"));
    IBEventAlerter1->Events = {QStringLiteral("NFCE"), QStringLiteral("FECHOU"), QStringLiteral("CATRACA")};

    // LayoutPanels must come before EscondeMenus: it fills connectors_, the list EscondeMenus
    // walks. The other way round the sub-menus would stay on screen from the start.
    LayoutPanels();
    EscondeMenus();
    // Both come back in FormShow once a user has logged in.
    FlatButton7->SetVisible(false);
    FlatButton8->SetVisible(false);
    // Entries whose screen has no opener are switched off first. DesabilitaTodos then switches off
    // those that need a user, and ApplyRights later decides again with the user's rights.
    for (const TMenuEntry& e : MenuEntries()) Button(e.Name)->SetEnabled(ScreenBuilt(e.Name));
    RefreshIconStates();
    DesabilitaTodos();
    // Before any rights are known the company entry is painted as not allowed, the state in which
    // ChecaRestrito asks for a password.
    PaintButtonState(suiButton3, false);
}

// Places the controls from fixed sizes and the order of the menu table. It also creates the
// connector shapes, so it is meant to run once, at construction; FormResize moves the controls
// that follow the window's edges.
void TprincipalF::LayoutPanels()
{
    constexpr int menuLeft = 10, menuTop = 10, menuWidth = 250, rowHeight = 32;
    int y = 34;
    for (const TMenuEntry& e : MenuEntries()) {
        if (e.Panel != QLatin1String("suiPanel1")) continue;
        // A section heading goes above the entry that opens its section and pushes the following
        // rows down by 22. With rows 32 high starting at 34, the second button sits at 66, or at
        // 88 if a heading comes before it. The headings hang on these entry names: without the
        // entry in the panel, the heading gets no place.
        if (e.Name == QLatin1String("suiButton6")) {
            Label20->SetBounds(14, y + 2, 200, 18);
            y += 22;
        } else if (e.Name == QLatin1String("suiButton13")) {
            Label21->SetBounds(14, y + 2, 200, 18);
            y += 22;
        } else if (e.Name == QLatin1String("suiButton26")) {
            Label22->SetBounds(14, y + 2, 100, 18);
            lblUsuario->SetBounds(110, y + 2, menuWidth - 124, 18);
            y += 22;
        }
        Button(e.Name)->SetBounds(8, y, menuWidth - 16, rowHeight - 4);
        y += rowHeight;
    }
    suiPanel1->SetBounds(menuLeft, menuTop, menuWidth, y + 8);

    // 10 + 250 + 30 = 290: the gap of 30 between the main column and a sub-menu is what the
    // connector shapes below fill.
    const int subLeft = menuLeft + menuWidth + 30;
    for (const TSubMenu& s : SubMenus()) {
        TPanel* p = panels_.at(s.Panel);
        // Rows go down in steps of 29 from 32. A sub-menu of three entries has them at 32, 61 and
        // 90, ends with py at 119 and gets a height of 127.
        int py = 32;
        for (const TMenuEntry& e : MenuEntries()) {
            if (e.Panel != s.Panel) continue;
            Button(e.Name)->SetBounds(8, py, 224, 26);
            py += 29;
        }
        p->SetBounds(subLeft, menuTop, 240, py + 8);
        std::vector<TShape*> shapes;
        // Three thin bars from the main column to the sub-menu, at heights 50, 110 and 170. Each
        // sub-menu has its own set, kept under its panel, so that panel and bars are shown and
        // hidden together.
        for (int k = 0; k < 3; ++k) {
            auto* sh = new TShape(this);
            sh->SetName(s.Panel + QStringLiteral("Shape") + QString::number(k + 1));
            sh->SetBrushColor(RGB(102, 179, 255));
            sh->SetPenColor(RGB(102, 179, 255));
            sh->SetBounds(menuLeft + menuWidth, menuTop + 40 + k * 60, 30, 3);
            shapes.push_back(sh);
        }
        connectors_[p] = shapes;
    }

    // 290 + 260 = 550, which leaves 20 to the right of the sub-menus' 240.
    const int iconsLeft = subLeft + 260;
    const std::vector<TImage*> icons = {Image3,  Image4,  Image5,  Image6,  Image7,  Image8,  Image9,  Image10,
                                        Image11, Image15, Image16, Image18, Image19, Image20, Image23, Image24};
    int col = 0, row = 0;
    for (TImage* i : icons) {
        i->SetBounds(iconsLeft + col * 78, menuTop + row * 70, 72, 62);
        // Eight icons to a row. Image3 to Image10 fill the first; Image11, the ninth, starts the
        // second at x 550, y 80.
        if (++col == 8) {
            col = 0;
            ++row;
        }
    }
    // Falls at 170, clear of the second icon row, which ends at 10 + 70 + 62 = 142.
    const int dashTop = menuTop + 160;
    struct Row {
        TLabel* a;
        TLabel* b;
        TLabel* c;
    };
    const std::vector<Row> dash = {{Label4, Label8, nullptr},
                                   {Label9, Label13, Label10},
                                   {Label11, Label14, Label12},
                                   {Label15, Label16, nullptr}};
    for (size_t r = 0; r < dash.size(); ++r) {
        const int ty = dashTop + int(r) * 26;
        dash[r].a->SetBounds(iconsLeft, ty, 60, 22);
        dash[r].b->SetBounds(iconsLeft + 70, ty, 60, 22);
        // Birthdays and expiry have two counters, so the third column is null for them and must be
        // tested.
        if (dash[r].c) dash[r].c->SetBounds(iconsLeft + 140, ty, 60, 22);
    }
    FlatButton23->SetBounds(iconsLeft, dashTop + 110, 220, 28);
    Label17->SetBounds(iconsLeft, dashTop + 150, 380, 20);
    ProgressBar1->SetBounds(iconsLeft, dashTop + 172, 380, 16);
    Label18->SetBounds(iconsLeft, dashTop + 196, 200, 20);
    Label19->SetBounds(iconsLeft + 210, dashTop + 196, 100, 20);
    Label19->SetCursor(crHandPoint);
    FlatButton2->SetBounds(iconsLeft, dashTop + 224, 160, 28);
    FlatButton32->SetBounds(iconsLeft + 170, dashTop + 224, 80, 28);
    // These depend on the window's size, so the same places are worked out again in FormResize; a
    // changed margin has to be changed in both.
    suiButton43->SetBounds(menuLeft, Height() - 50, 80, 36);
    Image1->SetBounds(Width() - 250, Height() - 250, 200, 150);
    Image2->SetBounds(Width() - 250, 10, 200, 80);
}

// Gives the member pointer itself, so an assignment through it changes the member. An unknown name
// throws.
TButton*& TprincipalF::ButtonRef(const QString& name) { return *buttons_.at(name); }

// Returns null for a name outside the menu table. The callers that loop over menu entries use the
// result without a test, since CreateComponents has already failed for an entry missing from the
// table.
TButton* TprincipalF::Button(const QString& name) const
{
    auto it = buttons_.find(name);
    if (it != buttons_.end()) return *it->second;
    return nullptr;
}

// Menu buttons are found through the table, other controls by object name among the window's
// children. The result is null if neither knows the name, so names taken from the rule tables must
// match those given in CreateComponents.
QWidget* TprincipalF::ControlByName(const QString& name) const
{
    if (TButton* b = Button(name)) return b;
    return findChild<QWidget*>(name);
}

// Connects the handlers. The lambdas keep raw pointers to this window and its controls, which
// works because those controls live as long as the window; what is hooked into Application is
// taken off in the destructor.
void TprincipalF::Wire()
{
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject*) {
        // The start-up sequence belongs to the first show alone: ShowMainWindow can show the
        // window again, and that must not bring up a second login.
        if (shown_) return;
        shown_ = true;
        // The zero timer lets Show return and the window appear before FormShow opens its modal
        // dialogs. Giving this as context drops the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { Guarded(this, [this] { FormShow(this); }); });
    };
    OnActivate = [this](TObject* s) { FormActivate(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnClick = [this](TObject* s) { FormClick(s); };

    // Entries with steps beyond opening a screen. An entry not listed falls to MenuButtonClick,
    // which works from the menu table alone, so a new plain entry needs no line here.
    const std::map<QString, void (TprincipalF::*)(TObject*)> special = {
        {QStringLiteral("suiButton3"), &TprincipalF::suiButton3Click},
        {QStringLiteral("suiButton5"), &TprincipalF::suiButton5Click},
        {QStringLiteral("suiButton19"), &TprincipalF::suiButton19Click},
        {QStringLiteral("suiButton26"), &TprincipalF::suiButton26Click},
        {QStringLiteral("suiButton34"), &TprincipalF::suiButton34Click},
        {QStringLiteral("suiButton35"), &TprincipalF::suiButton35Click},
        {QStringLiteral("suiButton40"), &TprincipalF::suiButton40Click},
        {QStringLiteral("suiButton46"), &TprincipalF::suiButton46Click},
        {QStringLiteral("suiButton47"), &TprincipalF::suiButton47Click},
        {QStringLiteral("suiButton50"), &TprincipalF::suiButton50Click},
        {QStringLiteral("FlatButton17"), &TprincipalF::FlatButton17Click},
    };
    // A disabled entry never runs, whatever path clicks it.
    auto guardedClick = [this](TButton* b, void (TprincipalF::*handler)(TObject*)) {
        b->OnClick = [this, b, handler](TObject* s) {
            if (b->isEnabled()) (this->*handler)(s);
        };
    };
    for (const TMenuEntry& e : MenuEntries()) {
        auto it = special.find(e.Name);
        guardedClick(Button(e.Name), it == special.end() ? &TprincipalF::MenuButtonClick : it->second);
    }
    guardedClick(suiButton43, &TprincipalF::suiButton43Click);
    guardedClick(FlatButton23, &TprincipalF::FlatButton23Click);

    // The same guard for icons, as RefreshIconStates disables those without a screen.
    auto imageClick = [](TImage* i, std::function<void(TObject*)> handler) {
        i->OnClick = [i, handler](TObject* s) {
            if (i->isEnabled()) handler(s);
        };
    };
    imageClick(Image1, [this](TObject* s) { Image1Click(s); });
    imageClick(Image2, [this](TObject* s) { Image1Click(s); });
    imageClick(Image3, [this](TObject* s) { Image3Click(s); });
    imageClick(Image4, [this](TObject* s) { Image4Click(s); });
    imageClick(Image8, [this](TObject* s) { Image8Click(s); });
    imageClick(Image9, [this](TObject* s) { Image9Click(s); });
    imageClick(Image10, [this](TObject* s) { Image10Click(s); });
    imageClick(Image11, [this](TObject* s) { Image11Click(s); });
    imageClick(Image15, [this](TObject* s) { Image15Click(s); });
    imageClick(Image16, [this](TObject* s) { Image16Click(s); });
    // These two icons act through the menu button, so they follow the user's rights on it: if the
    // sale entry is disabled, its icon does nothing either.
    imageClick(Image19, [this](TObject*) { ClickIfEnabled(suiButton50); });
    imageClick(Image20, [this](TObject*) { ClickIfEnabled(suiButton34); });
    imageClick(Image5, [this](TObject*) {
        PrincipalScreens::Open(QStringLiteral("TpesqVendaF.CheckIn"), *this);
        BrowserOnDocument = false;
    });
    imageClick(Image6, [this](TObject*) {
        // The company screen may have changed the line of business since the login.
        if (dadosF) {
            try {
                dadosF->qryEmpresa->Close();
                dadosF->PositionEmpresa();
                // Kept in the member, so the choice of screen below and later uses go by the fresh
                // value.
                lineOfBusiness_ = dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString();
            } catch (...) {
                // The line of the login stays.
            }
        }
        const QString screen = IconScreen(QStringLiteral("Image6"), lineOfBusiness_, tradeName_);
        // For screens other than the reservations the flag has to be up while the opener runs and
        // down again afterwards, also when it throws; otherwise a later opening would still find
        // it set.
        const bool browser = screen != QLatin1String("TcadReservasF");
        if (browser) BrowserOnDocument = true;
        bool opened = false;
        try {
            opened = PrincipalScreens::Open(screen, *this);
        } catch (...) {
            if (browser) BrowserOnDocument = false;
            throw;
        }
        if (browser) BrowserOnDocument = false;
        if (opened && dadosF) dadosF->KeepEnterKey = false;
    });
    // The icon stays enabled on a station without a turnstile so that a click can say where
    // activation is done; RefreshIconStates makes that exception.
    imageClick(Image18, [this](TObject*) {
        if (dadosF && dadosF->NoTurnstile) {
            suiMessageDialog4->ShowModal(QStringLiteral("Ativação somente no servidor!"));
            return;
        }
        PrincipalScreens::Open(IconScreen(QStringLiteral("Image18"), lineOfBusiness_, tradeName_), *this);
    });
    Label19->OnClick = [this](TObject*) {
        if (Label19->isEnabled()) PrincipalScreens::Open(QStringLiteral("TcadChamadoF.Count"), *this);
    };
    imageClick(Image23, [this](TObject*) { PrincipalScreens::Open(QStringLiteral("TcadPontinhoF"), *this); });
    imageClick(Image24, [this](TObject*) {
        // Tested before the splash, so a station without this screen does not get a waiting
        // message with nothing behind it.
        if (!PrincipalScreens::Available(QStringLiteral("TcadChamadoF"))) return;
        ShowSplash(QStringLiteral("AGUARDE..."));
        // Closings stay out of reach while the tickets are open, then return as the rights left them.
        const bool closings = FlatButton3->isEnabled();
        FlatButton3->SetEnabled(false);
        try {
            PrincipalScreens::Open(QStringLiteral("TcadChamadoF"), *this);
        } catch (...) {
            // The earlier state is put back, not simply true: a user without the right to closings
            // must not gain it by opening the tickets.
            FlatButton3->SetEnabled(closings);
            throw;
        }
        FlatButton3->SetEnabled(closings);
    });
    imageClick(Image7, [this](TObject*) {
        const QPoint at = QCursor::pos();
        PopupMenu1->Popup(at.x(), at.y());
    });
    AgendaTelefonica1->OnClick = [this](TObject*) {
        // The picture says the phone book is open while it is.
        auto picture = [this](const QString& file) {
            const QString path = win::MapPath(kSystemImages + file);
            // With no such file the present picture stays.
            if (QFileInfo::exists(path)) Image7->Picture().LoadFromFile(path);
        };
        picture(QStringLiteral("agenda-true.bmp"));
        try {
            PrincipalScreens::Open(QStringLiteral("TcadAgendaF"), *this);
        } catch (...) {
            picture(QStringLiteral("agenda.bmp"));
            throw;
        }
        picture(QStringLiteral("agenda.bmp"));
    };
    AgendadeCompromissos1->OnClick = [this](TObject*) {
        if (PrincipalScreens::Open(QStringLiteral("TAgendaF"), *this) && dadosF) dadosF->KeepEnterKey = false;
    };
    abelaIGPM1->OnClick = [this](TObject*) { PrincipalScreens::Open(QStringLiteral("TcadIGPMF"), *this); };
    // The three menu items get their state here and nowhere else in this code, so their screens
    // must be registered before the window is built. Menu buttons and icons are looked at again
    // later.
    AgendaTelefonica1->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadAgendaF")));
    AgendadeCompromissos1->SetEnabled(PrincipalScreens::Available(QStringLiteral("TAgendaF")));
    abelaIGPM1->SetEnabled(PrincipalScreens::Available(QStringLiteral("TcadIGPMF")));

    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
    Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };
    timerReceber->OnTimer = [this](TObject* s) { timerReceberTimer(s); };
    timerPagar->OnTimer = [this](TObject* s) { timerPagarTimer(s); };
    timerOcultaSplash->OnTimer = [this](TObject* s) { timerOcultaSplashTimer(s); };
    timerNFCE->OnTimer = [this](TObject* s) { timerNFCETimer(s); };
    IBEventAlerter1->OnEventAlert = [this](const QString& name, int count) { IBEventAlerter1EventAlert(name, count); };

    Application->OnException = [this](TObject* s, const std::exception& e) { ApplicationEvents1Exception(s, e); };
    // The hook sees application messages before their normal handling, which lets keys be caught
    // while another form is active. The id is kept because the destructor needs it to take the
    // hook off.
    hookId_ = Application->AddMessageHook([this](TAppMessage& msg) {
        bool handled = false;
        ApplicationEvents1Message(msg, handled);
        return handled;
    });
}

// ---- Form events ---------------------------------------------------------------------------

void TprincipalF::FormCreate(TObject*)
{
    // Made without an owner, so the destructor deletes it. It covers the time from construction
    // until the window is activated or the login is through.
    SplashF = new TSplashF(nullptr);
    SplashF->Show();
}

// Runs at each activation, so a splash put up by ShowSplash for another screen goes away when the
// user comes back here.
void TprincipalF::FormActivate(TObject*) { HideSplash(); }

// The start-up in order: printer, company data, pictures, login, then what needs a user (idle
// timer, online customers, drawer, checkout). A missing printer or a failed login ends it early,
// and nothing below that point runs.
void TprincipalF::FormShow(TObject*)
{
    FlatButton32->SetTabStop(false);

    bool printerOk = false;
    try {
        const int index = Printer().PrinterIndex();
        if (index >= 0) {
            // Selecting the same index again puts the printer to the test: an exception here
            // counts as no printer, just like a negative index.
            Printer().SetPrinterIndex(index);
            printerOk = true;
        }
    } catch (...) {
        // No usable printer: printerOk stays false and the warning below says so.
    }
    if (!printerOk) {
        suiMessageDialog4->ShowModal(QStringLiteral("Favor selecionar uma impressora padrão no windows!"));
        Application->Terminate();
        return;
    }

    // One try covers the whole block, so a failure at any step skips the rest. If the company row
    // cannot be read, the line of business stays as it was and the later comparisons take their
    // default branches.
    try {
        dadosF->qryDepartamentos->Close();
        dadosF->qryDepartamentos->Open();
        dadosF->qryDepartamentos->First();
        dadosF->qryEmpresa->Close();
        dadosF->qryEmpresa->Open();
        dadosF->qryEmpresa->First();
        lineOfBusiness_ = dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString();
        ConfiguraPathXML();
    } catch (...) {
        // The screens reopen these lists when they need them.
    }

    // Repeated now that the line of business is known, since IconScreen picks some screens by it.
    RefreshIconStates();
    if (lineOfBusiness_ != QLatin1String("MERCADO")) FlatButton2->SetVisible(false);
    if (lineOfBusiness_ == QLatin1String("SINDICATO"))
        suiButton1->SetCaption(QStringLiteral("&B - Associados             "));

    auto icon = [](TImage* image, const QString& file) {
        const QString path = win::MapPath(kSystemImages + file);
        if (QFileInfo::exists(path)) image->Picture().LoadFromFile(path);
    };
    // Image5 and Image6 change their picture with the line of business. Accented names such as
    // "CAÇAMBAS" are compared through QStringLiteral because QLatin1String would read the two
    // UTF-8 bytes of the Ç as two characters and not match.
    if (lineOfBusiness_ == QLatin1String("HOTEL") || lineOfBusiness_ == QLatin1String("ESTACIONAMENTO")) {
        icon(Image6, QStringLiteral("reservas.bmp"));
        icon(Image5, QStringLiteral("check-in.bmp"));
    } else if (lineOfBusiness_ == QStringLiteral("CAÇAMBAS")) {
        icon(Image5, QStringLiteral("reservas-false.bmp"));
        icon(Image6, QStringLiteral("caçamba-true.bmp"));
    } else {
        icon(Image5, QStringLiteral("reservas-false.bmp"));
        icon(Image6, QStringLiteral("caçamba-false.bmp"));
    }
    icon(Image7, QStringLiteral("agenda.bmp"));
    icon(Image3, QStringLiteral("nfe.bmp"));

    // Cleared first, so that the test after RunLogin reflects this login alone.
    LoggedIn = false;
    RunLogin();
    // RunLogin may have asked the application to end, but Terminate does not leave this method;
    // the return does.
    if (LoginAbandoned || !LoggedIn || Application->Terminated()) return;

    try {
        // The idle limit comes from the company row. If it cannot be read, the interval goes back
        // to 0, the value the timer was created with.
        Timer3->SetInterval(IdleIntervalMs(dadosF->qryEmpresa->FieldByName(QStringLiteral("TEMPO"))->AsFloat()));
    } catch (...) {
        Timer3->SetInterval(0);
    }
    // The sale document, its line form and the sales browser are built when first opened.
    OpenDocumentRequest = false;
    HideSplash();
    // The online customers, when the installation has the link: now that a user is known.
    PrincipalScreens::Open(QStringLiteral("TcadClientesOnlineF"), *this);
    FlatButton7->SetVisible(true);
    FlatButton8->SetVisible(true);
    // Asking the drawer whether it is open activates it on its port; a drawer that does not
    // answer leaves the start-up alone, as every drawer step does.
    try {
        if (!dadosF->qryECF->Active()) dadosF->ReopenECF();
        TField* port = dadosF->qryECF->FindField(QStringLiteral("ECF_PORTAGAVETA"));
        // A blank port means no drawer is set up here, and then the driver is not even created.
        // PrincipalServices makes it on first use.
        if (port && !port->AsString().trimmed().isEmpty()) PrincipalServices(*this).RvdGAV1().IsOpen();
    } catch (const std::exception&) {
        // A drawer that does not answer leaves the start-up alone (above).
    }
    if (dadosF->OpenPosAtStart || dadosF->PerRegisterCash) OpenPos();
    else timerOcultaSplash->SetEnabled(true);
}

// The logged user's cash register is open.
static bool UserRegisterOpen()
{
    // Without a user code there is no register to ask about. Closing and opening the query fetches
    // the present state instead of what an earlier run left.
    if (!dadosF || dadosF->UserCode <= 0) return false;
    try {
        dadosF->qryCaixaAberto->Close();
        dadosF->qryCaixaAberto->Open();
        return !dadosF->qryCaixaAberto->IsEmpty();
    } catch (const std::exception&) {
        return false; // the question is asked all the same
    }
}

void TprincipalF::FormClose(TObject*, TCloseAction& Action)
{
    ProgressBar1->SetVisible(false);
    Label17->SetVisible(false);
    // A register left open is a shift nobody closed: say so before the program ends.
    const QString warning = UserRegisterOpen() ? QStringLiteral("Seu caixa está aberto! ") : QString();
    // The answer is mrOk because "Sim" is this dialog's OK button. For anything else caNone keeps
    // the window open and no shutdown step has run yet.
    if (suiMessageDialog2->ShowModal(warning + QStringLiteral("Tem certeza que deseja fechar o sistema?")) != mrOk) {
        Action = caNone;
        return;
    }
    try {
        // Names ending in ".Close" are registrations of their own, apart from the screens they are
        // named after. Where they are not registered, Open returns false and the shutdown goes on.
        PrincipalScreens::Open(QStringLiteral("TcadCatracaRestauranteF.Close"), *this);
        PrincipalScreens::Open(QStringLiteral("TcadEntradaClubeF.Close"), *this);
        if (dadosF) {
            dadosF->qryUpdate->Close();
            dadosF->qryUpdate2->Close();
            dadosF->qryUpdate3->Close();
            dadosF->qryUpdate4->Close();
        }
        ShowSplash(QStringLiteral("ENCERRANDO SISTEMA COM SEGURANÇA"));
        // Gives the splash a chance to be painted before the shutdown keeps the event loop busy.
        Application->ProcessMessages();
    } catch (const std::exception& e) {
        // An error while shutting down is shown but must not hold the program open, so it ends all
        // the same.
        Application->ShowException(e);
        Application->Terminate();
    }
}

// Keeps the corner controls at fixed margins. At a width of 1180, Image2 with its 200 gets a left
// of 930, the place LayoutPanels gave it.
void TprincipalF::FormResize(TObject*)
{
    Image2->SetLeft(Width() - Image2->Width() - 50);
    Image1->SetLeft(Width() - Image1->Width() - 50);
    Image1->SetTop(Height() - Image1->Height() - 50);
    // The label is fitted to its text first, because its place is worked out from its width and
    // height.
    Label3->adjustSize();
    Label3->SetLeft(Width() - Label3->Width() - 57);
    Label3->SetTop(Height() - Label3->Height() - 49);
    suiButton43->SetTop(Height() - 50);
}

// A click on the empty area closes an open sub-menu, as Image1 and Image2 do.
void TprincipalF::FormClick(TObject*) { EscondeMenus(); }

// ---- Menus ---------------------------------------------------------------------------------

void TprincipalF::EscondeMenus()
{
    // connectors_ holds the sub-menu panels only, so the main column is never hidden by this.
    for (auto& [panel, shapes] : connectors_) {
        panel->SetVisible(false);
        for (TShape* s : shapes) s->SetVisible(false);
    }
}

// Closing the others first means at most one sub-menu is open at a time. Panel and bars are raised
// because they can lie over other controls of the form.
void TprincipalF::MostraMenu(TPanel* panel)
{
    EscondeMenus();
    panel->SetVisible(true);
    panel->BringToFront();
    for (TShape* s : connectors_[panel]) {
        s->SetVisible(true);
        s->BringToFront();
    }
    for (const TSubMenu& s : SubMenus()) {
        if (s.Panel != panel->Name()) continue;
        TButton* first = Button(s.FirstButton);
        // A disabled button cannot take the focus, so in this panel it goes to suiButton12 when
        // the first entry is not available to the user.
        if (s.Panel == QLatin1String("suiPanel4") && !first->isEnabled()) first = suiButton12;
        first->SetFocus();
    }
}

// The restriction is not kept in a field: it is read back from the focus colour that
// PaintButtonState stored. A button that was never painted has no such property, reads as 0 and
// counts as unrestricted.
bool TprincipalF::IsRestricted(const TButton* button) const
{
    return button->property("ColorFocused").toInt() == clRed;
}

// Does more than paint: the stored colour is what IsRestricted goes by, so allowed false makes the
// entry ask for a password. Changing the focus colours in FuncoesU can therefore change who is
// asked.
void TprincipalF::PaintButtonState(TButton* button, bool allowed)
{
    const FuncoesU::TFlatButtonColors c = FuncoesU::FlatButtonStateColors(false, allowed);
    // Stored before the style sheet comparison, so the state is right even when the sheet does not
    // need setting.
    button->setProperty("ColorFocused", int(c.ColorFocused));
    const QString sheet =
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2; text-align: left;"
                       " padding-left: 6px; }"
                       "QPushButton:pressed { background-color: %3; }"
                       "QPushButton:focus { border: 2px solid %4; }"
                       "QPushButton:disabled { background-color: #e3e3e3; color: #5f5f5f;"
                       " border: 1px solid #c4c4c4; }")
            .arg(CssColor(c.Color), CssColor(c.ColorBorder), CssColor(c.ColorDown), CssColor(c.ColorFocused));
    // Setting a sheet parses and polishes it again; every login repaints each entry's state, most
    // of them as they already are.
    if (button->styleSheet() != sheet) button->setStyleSheet(sheet);
}

// Decides which icons can be clicked; whether they are seen is for ApplyRights and
// DesabilitaTodos. It runs at construction, in FormShow and in ShowCompany, as the line of
// business and then the trade name become known.
void TprincipalF::RefreshIconStates()
{
    for (const TIconEntry& i : IconEntries()) {
        const QString screen = IconScreen(i.Name, lineOfBusiness_, tradeName_);
        // An icon with no screen of its own stays usable, because its click handler does something
        // else.
        bool usable = screen.isEmpty() || PrincipalScreens::Available(screen);
        // Without a turnstile here the icon still says where it works.
        if (i.Name == QLatin1String("Image18") && dadosF && dadosF->NoTurnstile) usable = true;
        // The agenda's picture opens its menu: usable while any entry of it is.
        if (i.Name == QLatin1String("Image7"))
            usable = PrincipalScreens::Available(QStringLiteral("TcadAgendaF")) ||
                     PrincipalScreens::Available(QStringLiteral("TAgendaF")) ||
                     PrincipalScreens::Available(QStringLiteral("TcadIGPMF"));
        ControlByName(i.Name)->setEnabled(usable);
    }
    // The unread-ticket count shows only where the support tickets are registered.
    const bool tickets = PrincipalScreens::Available(QStringLiteral("TcadChamadoF.Count"));
    Label18->SetVisible(tickets);
    Label19->SetVisible(tickets);
}

// Tells whether a click on the entry could lead anywhere. Entries marked as without action fail at
// once; those without a screen, such as the ones that open a sub-menu, pass; the rest need a
// registered opener.
bool TprincipalF::ScreenBuilt(const QString& entryName) const
{
    if (WithoutAction(entryName)) return false;
    const TMenuEntry* e = FindEntry(entryName);
    if (!e || e->Screen.isEmpty()) return true;
    // Must make the same choice as suiButton47Click, or the entry would be enabled for one screen
    // and open another.
    if (entryName == QLatin1String("suiButton47") && lineOfBusiness_ == QStringLiteral("CONCESSIONÁRIA"))
        return PrincipalScreens::Available(QStringLiteral("TCadProdutosF"));
    return PrincipalScreens::Available(e->Screen);
}

// Lists captions for people to read: the accelerator mark goes, and simplified() trims and joins
// the padding blanks. The text comes from the menu table, so a caption changed on the button at
// run time does not show here.
QStringList TprincipalF::UnavailableEntries() const
{
    QStringList out;
    for (const TMenuEntry& e : MenuEntries())
        if (!ScreenBuilt(e.Name)) out << StripAccelerator(e.Caption).simplified();
    return out;
}

// True means go on. An unrestricted entry passes without a question. For a restricted one the
// keypad is asked, and its answer is turned round because it returns true on refusal.
bool TprincipalF::ChecaRestrito(TButton* button, const QString& permission, const QString& requestText)
{
    if (!IsRestricted(button)) return true;
    return !PrincipalHooks::Keypad()(permission, requestText);
}

void TprincipalF::ClickIfEnabled(TButton* button)
{
    // A sub-menu entry runs even while its panel is closed (F2, the PDV and sale icons), as a
    // click from code does; a disabled one never does.
    if (button->isEnabled()) button->Click();
}

// The common path of an entry: find it in the table by the button's name, check the password if it
// has a permission, then show its sub-menu or open its screen.
void TprincipalF::MenuButtonClick(TObject* Sender)
{
    auto* button = dynamic_cast<TButton*>(Sender);
    if (!button) return;
    const TMenuEntry* e = FindEntry(button->Name());
    if (!e) return;
    // Done before the password question, so an open sub-menu closes even if the question is then
    // refused.
    if (!e->Opens.isEmpty()) EscondeMenus();
    if (!e->Permission.isEmpty() && !ChecaRestrito(button, e->Permission, e->RequestText)) return;
    if (!e->Opens.isEmpty()) {
        // Outside this line of business the entry is switched off each time the customers'
        // sub-menu opens, which overrules what ApplyRights set.
        if (e->Opens == QLatin1String("suiPanel11") && lineOfBusiness_ != QStringLiteral("CONCESSIONÁRIA"))
            suiButton45->SetEnabled(false);
        MostraMenu(panels_.at(e->Opens));
        return;
    }
    PrincipalScreens::Open(e->Screen, *this);
}

// ---- Entries with steps of their own -------------------------------------------------------

void TprincipalF::suiButton3Click(TObject*)
{
    // When the company screen returns, its data may have changed, so the row is read again before
    // the steps that use it: the reload command for the queue programs and the XML folders. If the
    // password is refused or the screen has no opener, none of this runs.
    if (!ChecaRestrito(suiButton3, QStringLiteral("SUPERVISOR"), QStringLiteral("DADOS DA EMPRESA"))) return;
    if (!PrincipalScreens::Open(QStringLiteral("TCadEmpresaF"), *this)) return;
    dadosF->qryEmpresa->Close();
    dadosF->qryEmpresa->Open();
    dadosF->qryEmpresa->First();
    GravaComandoAtualizarFila();
    ConfiguraPathXML();
    dadosF->PositionEmpresa();
}

void TprincipalF::GravaComandoAtualizarFila()
{
    // Deleting the old commands and writing the new one go together: a failed insert must not
    // leave the queue programs without their reload.
    TTable* t = dadosF->tbComandos;
    // Converted before the transaction starts, so a register number that is not numeric throws
    // with nothing begun. The conversion also drops leading zeros: "003" is stored as "3".
    const int registerNumber = rtl::StrToInt(dadosF->RegisterNumber);
    // An exception before Commit leaves through the guard, so the deletions do not stand without
    // the new command.
    TTransactionGuard guard(dadosF->Dados, QStringLiteral("comando ATUALIZAR_FILA"));
    t->Close();
    // The table is shared, so a filter left by an earlier use is replaced before opening. The loop
    // then deletes until the table is empty, whichever register the rows were for.
    t->SetFilter(QString());
    t->SetFiltered(true);
    t->Open();
    while (!t->IsEmpty()) t->Delete();
    t->Append();
    t->FieldByName(QStringLiteral("COMANDOS_NRCAIXA"))->SetAsString(QString::number(registerNumber));
    t->FieldByName(QStringLiteral("COMANDOS_CODIGO"))->SetAsInteger(1);
    t->FieldByName(QStringLiteral("COMANDOS_DESCRICAO"))->SetAsString(QStringLiteral("ATUALIZAR_FILA"));
    t->Post();
    guard.Commit();
}

void TprincipalF::suiButton5Click(TObject*) { PrincipalScreens::Open(QStringLiteral("TcadConsultaPagarF"), *this); }

void TprincipalF::suiButton19Click(TObject*)
{
    if (!ChecaRestrito(suiButton19, QStringLiteral("USUARIOS_REL_ESTOQUE"), QStringLiteral("REL.ESTOQUE"))) return;
    // The report screen works on the stock, so the expiry counters are taken again, but only if it
    // was opened.
    if (PrincipalScreens::Open(QStringLiteral("TfilProdutosF"), *this)) ConsultaValidade();
}

void TprincipalF::suiButton26Click(TObject*)
{
    if (!PrincipalScreens::Open(QStringLiteral("TCadUsuariosF"), *this)) return;
    // The user's own row may have been edited in there, so it is read again under the current
    // login.
    dadosF->OpenUsuarios(dadosF->UserLogin);
}

void TprincipalF::suiButton34Click(TObject*)
{
    // The splash below must not appear when there is no sale screen to follow it.
    if (!PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) return;
    ShowSplash(QStringLiteral("Iniciando tela de venda!"));
    // Sales and purchases share one screen and this flag tells them apart, so it has to be set
    // before the screen opens.
    PurchaseMode = false;
    ItemTimerDone = false;
    PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *this);
    BringToFront();
}

void TprincipalF::suiButton35Click(TObject*)
{
    ItemTimerDone = false;
    PrincipalScreens::Open(QStringLiteral("TVendaRapidaF"), *this);
}

void TprincipalF::suiButton40Click(TObject*)
{
    if (!PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) return;
    PurchaseMode = true;
    ShowSplash(QStringLiteral("Iniciando tela de compra!"));
    PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *this);
    // Put back to sale mode because RunMarkerSale opens the same screen without setting the flag
    // itself.
    PurchaseMode = false;
    BringToFront();
}

void TprincipalF::suiButton46Click(TObject*)
{
    // The station settings are read again so that the drawer port and the other values changed in
    // the screen count at once.
    if (PrincipalScreens::Open(QStringLiteral("TcadECFF"), *this)) dadosF->ReopenECF();
}

void TprincipalF::suiButton47Click(TObject*)
{
    if (lineOfBusiness_ == QStringLiteral("CONCESSIONÁRIA"))
        PrincipalScreens::Open(QStringLiteral("TCadProdutosF"), *this);
    else PrincipalScreens::Open(QStringLiteral("TCadProdutosBasicoF"), *this);
}

void TprincipalF::suiButton50Click(TObject*) { OpenPos(); }

// The single way to the checkout for the menu entry, the hot keys, the start-up and the login. It
// checks no rights itself: the hot keys test suiButton50 before calling it.
void TprincipalF::OpenPos() { PrincipalScreens::Open(QStringLiteral("TcadVendaMercadoF"), *this); }

void TprincipalF::FlatButton17Click(TObject*) { ExportaBuscaPreco(); }

// Runs the price-check query once and builds both files from it, one line per product in each, so
// the two lists always hold the same products in the same order.
void TprincipalF::ExportaBuscaPreco()
{
    // A query shared with other parts of the program: what an earlier user left is closed and
    // cleared first, and it is closed again once the rows are read.
    TQuery* q = dadosF->qryUpdate;
    q->Close();
    q->SQL.Clear();
    for (const QString& line : PriceCheckSql()) q->SQL.Add(line);
    q->Open();
    QStringList checker, tanca;
    for (q->First(); !q->Eof(); q->Next()) {
        TPriceCheckProduct p;
        p.Barcode = q->FieldByName(QStringLiteral("COD_BARRAS"))->AsString();
        p.Name = q->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString();
        p.Price = q->FieldByName(QStringLiteral("VL_VENDA"))->AsFloat();
        checker << BuscaPrecoLine(p);
        tanca << ProdutosTancaLine(p);
    }
    q->Close();
    // The folder name is joined without a separator, so WorkingFolder() has to end in one. mkpath
    // makes missing parents too and does nothing if the folder is there.
    const QString folder = dadosF->WorkingFolder() + QStringLiteral("buscapreco/");
    QDir().mkpath(folder);
    dadosF->ScratchList = checker;
    // Written as Windows-1252, so an accented letter in a product name takes one byte, not the two
    // of UTF-8.
    rtl::SaveToFile(dadosF->ScratchList, folder + QStringLiteral("buscapreco.txt"), rtl::TEncoding::Windows1252);
    dadosF->ScratchList = tanca;
    rtl::SaveToFile(dadosF->ScratchList, folder + QStringLiteral("produtostanca.txt"), rtl::TEncoding::Windows1252);
    dadosF->ScratchList.clear();
    suiMessageDialog4->ShowModal(QStringLiteral("Produtos exportados com sucesso!"));
}

// Logs the user off and goes straight to a new login. The log entry comes first, while the user
// code is still known; if it fails, the exception leaves the user logged in with the rights
// unchanged.
void TprincipalF::suiButton43Click(TObject*)
{
    if (!LoggedIn) return;
    qryLog->SetDatabase(dadosF->Dados);
    qryLog->ParamByName(QStringLiteral("pUsuario")).SetAsInteger(dadosF->UserCode);
    qryLog->ParamByName(QStringLiteral("pTipo")).SetAsString(QStringLiteral("LOGIN"));
    qryLog->ParamByName(QStringLiteral("pData")).SetAsDateTime(rtl::Now());
    qryLog->ParamByName(QStringLiteral("pDescricao")).SetAsString(QStringLiteral("EFETUOU LOGOFF"));
    qryLog->ExecSQL();

    LoggedOff = true;
    // The entries are taken away before the login shows, so the menu behind it offers nothing of
    // the former user's.
    DesabilitaTodos();
    dadosF->qryUsuarios->Close();
    dadosF->UserLogin.clear();
    lblUsuario->SetCaption(QString());
    LoggedIn = false;
    RunLogin();
}

// Ends the program when the login is refused and nobody is logged in. Both are tested: a hook that
// returns false after setting LoggedIn does not end it. Terminate only asks for the end, so the
// caller must check before going on.
void TprincipalF::RunLogin()
{
    bool ok = false;
    try {
        ok = PrincipalHooks::Login()(*this, this);
    } catch (...) {
        // A login that failed is a login refused: ok stays false.
    }
    // The card table's picture, on stations whose CONFIG.INI says "PONTINHO=SIM" (read by the login).
    Image23->SetVisible(dadosF && dadosF->ShowMarkerImage);
    if (!ok && !LoggedIn) Terminate();
}

// Starts the three counters by their timers, so they are worked out after this click has been
// handled; the expiry counters are taken at once.
void TprincipalF::FlatButton23Click(TObject*)
{
    Timer2->SetEnabled(true);
    timerReceber->SetEnabled(true);
    timerPagar->SetEnabled(true);
    ConsultaValidade();
}

void TprincipalF::Image1Click(TObject*) { EscondeMenus(); }

void TprincipalF::Image3Click(TObject*) { PrincipalScreens::Open(QStringLiteral("TcadNFeF"), *this); }

void TprincipalF::Image4Click(TObject*)
{
    // Whatever was changed in the screen may alter the counts, so the timer takes them again. The
    // receivable and payable icons below do the same with their own timers.
    if (PrincipalScreens::Open(QStringLiteral("TcadAniversariantesF"), *this)) Timer2->SetEnabled(true);
}

void TprincipalF::Image8Click(TObject*)
{
    if (PrincipalScreens::Open(QStringLiteral("TcadConsultaReceberF"), *this)) timerReceber->SetEnabled(true);
}

void TprincipalF::Image9Click(TObject*)
{
    if (PrincipalScreens::Open(QStringLiteral("TcadConsultaPagarF"), *this)) timerPagar->SetEnabled(true);
}

void TprincipalF::Image10Click(TObject*)
{
    // Asks for a supervisor's password whether or not the user is restricted, unlike the menu
    // entries. A true answer is a refusal.
    if (PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("VALOR DE VENDAS"))) return;
    PrincipalScreens::Open(QStringLiteral("TrelVendaPDVF"), *this);
}

void TprincipalF::Image11Click(TObject*)
{
    if (PrincipalScreens::Open(QStringLiteral("TconsultaValidadeF"), *this)) ConsultaValidade();
}

void TprincipalF::Image15Click(TObject*)
{
    // A click while the message is showing just clears it and starts nothing.
    if (Label17->Visible()) {
        Label17->SetVisible(false);
        ProgressBar1->SetVisible(false);
        return;
    }
    // Remote-support tools are never fetched: only the program installed on this station runs.
    const QString program = RemoteSupportProgram();
    if (program.isEmpty()) {
        suiMessageDialog4->ShowModal(QStringLiteral("Nenhum programa de suporte remoto configurado nesta estação."));
        return;
    }
    if (!win::ProgramExists(program)) {
        suiMessageDialog4->ShowModal(QStringLiteral("Programa de suporte remoto não encontrado: ") + program);
        return;
    }
    // completeBaseName drops the folder and the last extension only: "suporte.v2.exe" is shown as
    // "suporte.v2".
    Label17->SetCaption(QStringLiteral("Iniciando ") + QFileInfo(program).completeBaseName());
    Label17->SetVisible(true);
    // Lets the label be painted now; the start below blocks the event loop, and the label is
    // hidden right after it.
    Application->ProcessMessages();
    const bool started = win::ShellExecute(QStringLiteral("open"), program, QString(), QString(), win::SW_SHOWNORMAL);
    Label17->SetVisible(false);
    if (!started) suiMessageDialog4->ShowModal(QStringLiteral("Não foi possível iniciar o suporte remoto: ") + program);
}

void TprincipalF::Image16Click(TObject*)
{
    const QString folder = QCoreApplication::applicationDirPath();
    // Looked for beside the running program, not in the current directory. A missing file and a
    // failed start give the same message, and the start is not tried when the file is missing.
    const QString program = folder + QStringLiteral("/MENU/Menu.exe");
    if (!win::ProgramExists(program) ||
        !win::ShellExecute(QStringLiteral("open"), program, QString(), folder, win::SW_HIDE))
        suiMessageDialog4->ShowModal(QStringLiteral("Programa de menu não encontrado!"));
}

// ---- Rights --------------------------------------------------------------------------------

void TprincipalF::DesabilitaTodos()
{
    // The state without a user: indicators hidden, and the entries on the logged-off list
    // disabled; entries not on that list keep their state. Names in both lists must exist as
    // controls, since the results are used without a test.
    for (const QString& name : IndicatorControls()) ControlByName(name)->setVisible(false);
    for (const QString& name : LoggedOffEntries()) Button(name)->SetEnabled(false);
}

// Applies one user's row to the window. RightsTable works out the rights without touching any
// control; this method puts them on the buttons, icons and counters. It sets both states for what
// the table covers, so nothing there is carried over from the former user.
void TprincipalF::ApplyRights(TDataSet& userRow)
{
    // Taken again here because the rights depend on it and the company row may have been read
    // since the start-up. With no open row the last known value is used.
    if (dadosF && dadosF->qryEmpresa->Active() && !dadosF->qryEmpresa->IsEmpty())
        lineOfBusiness_ = dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString();
    const TRights rights = RightsTable(
        [&userRow](const QString& column) {
            TField* f = userRow.FindField(column);
            // A column missing from the table, or null, reaches the rules as an empty text, so an
            // older database does not raise an error here.
            return f && !f->IsNull() ? f->AsString() : QString();
        },
        lineOfBusiness_);
    for (const auto& [name, right] : rights.Entries) {
        TButton* b = Button(name);
        // A right cannot enable an entry whose screen is missing. Restricted is separate from
        // disabled: such an entry can still be clicked, but its colour makes ChecaRestrito ask for
        // a password.
        b->SetEnabled(right.Enabled && ScreenBuilt(name));
        PaintButtonState(b, !right.Restricted);
    }
    const TIndicators& ind = rights.Indicators;
    auto show = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names) ControlByName(QString::fromLatin1(n))->setVisible(on);
    };
    // An icon and its counters share one right, so the figures are never left showing without
    // their icon.
    show({"Image4", "Label4", "Label8"}, ind.Birthdays);
    show({"Image8", "Label9", "Label13", "Label10"}, ind.Receivables);
    show({"Image9", "Label11", "Label14", "Label12"}, ind.Payables);
    show({"Image11", "Label15", "Label16"}, ind.Expiry);
    show({"Image10"}, ind.SalesValue);
    Image10->setText(ind.SupervisorPicture ? QStringLiteral("Vendas (S)") : QStringLiteral("Vendas"));
}

// True when the user's own column grants the access, or when a supervisor's password is typed on
// the spot. The ways out by refusal, cancelling, a database error or a wrong password all return
// false.
bool TprincipalF::AutorizaAcesso(const QString& column)
{
    // Null when the user query is closed or has no such column. That counts as not granted and
    // leads to the supervisor question, not to an error.
    TField* own = dadosF->qryUsuarios->Active() ? dadosF->qryUsuarios->FindField(column) : nullptr;
    if (own && Granted(own->AsString())) return true;
    if (suiQuestiona->ShowModal(QStringLiteral("Acesso Bloqueado!\rAutorizar com senha administradora?")) != mrYes) {
        dadosF->qryUpdate->Close();
        dadosF->qrySenhaMaster->Close();
        return false;
    }
    // The dialog object is reused, so the value typed last time is wiped before it shows again.
    suiInputDialog1->Value.clear();
    if (!suiInputDialog1->Execute()) {
        dadosF->qryUpdate->Close();
        return false;
    }
    const QString typed = suiInputDialog1->Value;
    bool found = false;
    try {
        // Tried in capitals first and then as typed: "abc1" is looked up as "ABC1", and as "abc1"
        // only if that was not found.
        found = dadosF->LocateSupervisorPassword(typed.toUpper()) || dadosF->LocateSupervisorPassword(typed);
    } catch (const EDatabaseError& e) {
        // A database error refuses the access and leaves its message in a file named after the day
        // and the time to the second. The inner try keeps a failed write from replacing the
        // refusal with an exception.
        try {
            const QDateTime now = QDateTime::currentDateTime();
            const QString name = QStringLiteral("c:\\rivurudi\\erros\\") + now.toString(QStringLiteral("ddMMyyyy")) +
                                 QLatin1Char('-') + now.toString(QStringLiteral("hhmmss")) + QStringLiteral(".txt");
            dadosF->ScratchList = {e.Message().toUpper()};
            rtl::SaveToFile(dadosF->ScratchList, win::MapFileForWriting(name));
        } catch (...) {
            // The error file itself cannot be written: nowhere is left to tell.
        }
        return false;
    }
    if (!found) {
        suiInvalido->ShowModal();
        dadosF->qryUpdate->Close();
        dadosF->qrySenhaMaster->Close();
        return false;
    }
    dadosF->qrySenhaMaster->Close();
    return true;
}

// ---- Hot keys ------------------------------------------------------------------------------

bool TprincipalF::TeclasAtalho(TAppMessage& Msg)
{
    if (Msg.Kind != TAppMessage::KeyDown) return false;
    const bool ctrl = Msg.Shift.Contains(ssCtrl);
    const bool loggedIn = LoggedIn && dadosF && !dadosF->UserLogin.isEmpty();
    // Clears the key as well as returning true, so code that still looks at the message finds no
    // key in it.
    auto swallow = [&Msg] {
        Msg.Key = 0;
        return true;
    };
    if (ctrl && Msg.Key == VK_F9) {
        // Stands before the test for the active form, so it also works from other screens. The
        // button is disabled while the checkout opener runs, so a repeated Ctrl+F9 handled in that
        // time finds it disabled and does not open a second one.
        if (loggedIn && suiButton50->isEnabled()) {
            suiButton50->SetEnabled(false);
            OpenPos();
            suiButton50->SetEnabled(true);
        }
        return swallow();
    }
    if (ctrl && Msg.Key == VK_F5) {
        // The calculator needs no login, and the key is passed on afterwards.
        PrincipalScreens::Open(QStringLiteral("TcadCalculadoraF"), *this);
        return false;
    }
    // From here on the keys count only with this window active and no Shift, Ctrl or Alt held, so
    // other screens keep their own F2, F9, F12 and Esc.
    if (Application->ActiveForm() != this || !Msg.Shift.Empty()) return false;
    switch (Msg.Key) {
    case VK_ESCAPE: EscondeMenus(); return swallow();
    case VK_F2:
        // The key is swallowed even when nobody is logged in or the entry is disabled, so it does
        // not reach the focused control instead.
        if (loggedIn) ClickIfEnabled(suiButton35);
        return swallow();
    case VK_F12:
        if (loggedIn) ClickIfEnabled(suiButton43);
        return swallow();
    case VK_F9:
        if (loggedIn && suiButton50->isEnabled()) OpenPos();
        return swallow();
    default: return false;
    }
}

// ---- What the login sets -------------------------------------------------------------------

void TprincipalF::SetMainCaption(const QString& caption) { SetCaption(caption); }

void TprincipalF::HideSplash()
{
    if (SplashF) SplashF->Hide();
}

void TprincipalF::ShowSplash(const QString& text)
{
    // Made again if there is none, so callers need not know whether the start-up splash still
    // exists.
    if (!SplashF) SplashF = new TSplashF(nullptr);
    SplashF->ShowStatus(text);
}

void TprincipalF::SetUserLabel(const QString& login)
{
    userLogin_ = login;
    lblUsuario->SetCaption(login);
}

void TprincipalF::SetMainKeyPreview(bool on) { SetKeyPreview(on); }

// Called once the company is known. The trade name is stored before RefreshIconStates, which picks
// screens by it, and FormResize comes last because the new caption changes the label's width and
// so its place by the right edge.
void TprincipalF::ShowCompany(const QString& fantasia, const QString& imageFile)
{
    tradeName_ = fantasia;
    Label3->SetCaption(LiteralCaption(fantasia));
    RefreshIconStates();
    // Without a file the area keeps what it showed before.
    if (!imageFile.isEmpty() && QFileInfo::exists(imageFile)) Image1->Picture().LoadFromFile(imageFile);
    FormResize(this);
}

void TprincipalF::SetSaleButtonCaption(const QString& caption) { suiButton34->SetCaption(caption); }

void TprincipalF::ShowMainWindow()
{
    Show();
    BringToFront();
}

void TprincipalF::ShowPos() { OpenPos(); }

void TprincipalF::RunMarkerSale() { PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *this); }

void TprincipalF::RunSped() { PrincipalScreens::Open(QStringLiteral("TcadSpedF"), *this); }

// Passes on whether the screen was there to open, so the caller can do something else on a station
// without it.
bool TprincipalF::ShowPriceCheck() { return PrincipalScreens::Open(QStringLiteral("TcadBuscaPrecoF"), *this); }
