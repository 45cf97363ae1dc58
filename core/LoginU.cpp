#include "core/LoginU.h"

#include "core/DadosU.h"
#include "core/LoginRules.h"
#include "core/SenhasUsuarioU.h"
#include "core/cadPlanosBackupU.h"
#include "core/controls/TecladoAlphaU.h"
#include "core/dmNFEU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Fingerprint.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "platform/win/SystemInfo.h"
#include "platform/win/WindowTitle.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace rtl;

TLoginF* LoginF = nullptr;

namespace {

constexpr TColor FrameReadyColor = 15773576;
const char* const kInvalid = "Usuário ou Senha Inválida!";

// The web address shown after the version in the main window's caption.
QString SiteAddress()
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_CURRENT_USER;
    QString site;
    if (reg.OpenKeyReadOnly(QStringLiteral("Software\\Mirav"))) site = reg.ReadString(QStringLiteral("Site"));
    return site.isEmpty() ? QStringLiteral("www.rivurudi.com.br") : site;
}

// One-shot marker file: its lines, and the file deleted; false when absent.
bool TakeMarker(const QString& name, QStringList& lines)
{
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\") + name);
    if (!QFileInfo::exists(path)) return false;
    try {
        lines = rtl::LoadFromFile(path, TEncoding::Auto);
    } catch (const rtl::Exception&) {
        lines.clear();
    }
    QFile::remove(path);
    return true;
}

// The application's activation colours the edits of the open login form; handlers already set
// keep running after it.
void InstallActivationHandlers()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    TNotifyEvent previousActivate = Application->OnActivate;
    TNotifyEvent previousDeactivate = Application->OnDeactivate;
    Application->OnActivate = [previousActivate](TObject* s) {
        if (LoginF) LoginF->ApplicationEvents1Activate(s);
        if (previousActivate) previousActivate(s);
    };
    Application->OnDeactivate = [previousDeactivate](TObject* s) {
        if (LoginF) LoginF->ApplicationEvents1Deactivate(s);
        if (previousDeactivate) previousDeactivate(s);
    };
}

} // namespace

void TLoginMainWindow::Terminate() { Application->Terminate(); }

namespace LoginHooks {

TFilaLauncher DefaultFilaLauncher()
{
    TFilaLauncher l;
    l.ProgramExists = [](const QString& p) { return win::ProgramExists(p); };
    l.WindowExists = [](const QString& t) { return win::FindWindow(t); };
    l.Run = [](const QString& p) { return win::RunHidden(p); };
    return l;
}

TFilaLauncher& FilaLauncher()
{
    static TFilaLauncher launcher = DefaultFilaLauncher();
    return launcher;
}

void ResetFilaLauncher() { FilaLauncher() = DefaultFilaLauncher(); }

} // namespace LoginHooks

TLoginF::TLoginF(QWidget* owner, TLoginMainWindow& mainWindow) : TForm(owner), main_(mainWindow)
{
    setObjectName(QStringLiteral("LoginF"));
    SetCaption(QStringLiteral("Mirav %1").arg(QStringLiteral(MIRAV_VERSION_TEXT)));
    SetClientSize(620, 300);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);

    Shape2 = new TShape(this);
    Shape2->SetBounds(0, 0, 620, 6);
    Shape9 = new TShape(this);
    Shape9->SetBounds(0, 294, 620, 6);

    Panel2 = new TPanel(this);
    Panel2->SetName(QStringLiteral("Panel2"));
    Panel2->SetBounds(10, 14, 400, 30);
    Panel2->SetCaption(QStringLiteral("Conectando..."));
    Panel2->SetColor(StartingColor);

    auto label = [this](const QString& name, const QString& caption, int left, int top, int width) {
        return vcl::Make<TLabel>(this, name, caption, {left, top, width, 18});
    };
    label(QStringLiteral("Label1"), QStringLiteral("Usuário"), 20, 60, 80);
    EditUsuario = new TEdit(this);
    EditUsuario->SetName(QStringLiteral("EditUsuario"));
    EditUsuario->SetBounds(20, 78, 250, 26);
    EditUsuario->SetMaxLength(60); // the width of USUARIOS.LOGIN: typing stops there
    label(QStringLiteral("Label2"), QStringLiteral("Senha"), 20, 110, 80);
    EditSenha = new TEdit(this);
    EditSenha->SetName(QStringLiteral("EditSenha"));
    EditSenha->SetPasswordChar(QLatin1Char('*'));
    EditSenha->SetBounds(20, 128, 250, 26);
    label(QStringLiteral("Label3"), QStringLiteral("Cx.nº"), 290, 60, 60);
    suiEdit3 = new TEdit(this);
    suiEdit3->SetName(QStringLiteral("suiEdit3"));
    suiEdit3->SetCharCase(ecUpperCase);
    suiEdit3->SetEnabled(false);
    suiEdit3->SetBounds(290, 78, 60, 26);
    suiCheckBox1 = new TCheckBox(this);
    suiCheckBox1->SetName(QStringLiteral("suiCheckBox1"));
    suiCheckBox1->SetCaption(QStringLiteral("&Lembrar senha"));
    suiCheckBox1->SetBounds(20, 162, 200, 22);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&Entrar"));
    suiButton1->SetBounds(210, 195, 95, 32);
    suiButton2 = new TButton(this);
    suiButton2->SetName(QStringLiteral("suiButton2"));
    suiButton2->SetCaption(QStringLiteral("&Sair"));
    suiButton2->SetBounds(315, 195, 95, 32);
    Label20 = label(QStringLiteral("Label20"), QStringLiteral("Acesso Digital"), 20, 200, 150);
    Label20->SetCursor(crHandPoint);
    Label7 =
        label(QStringLiteral("Label7"), QStringLiteral("Problema de configuração, contate o suporte."), 20, 240, 390);
    Label7->Font().SetColor(clRed);
    Label17 = label(QStringLiteral("Label17"), QString(), 20, 262, 190);
    Label10 = label(QStringLiteral("Label10"), QString(), 220, 262, 190);

    // The backup reminder: the plans and three panels that lead to them.
    FlatButton3 = new TButton(this);
    FlatButton3->SetName(QStringLiteral("FlatButton3"));
    FlatButton3->SetCaption(QStringLiteral("Planos/Como se proteger"));
    FlatButton3->SetBounds(430, 14, 180, 30);
    const QString backupPanels[3] = {QStringLiteral("Backup por conta"), QStringLiteral("Backup interno"),
                                     QStringLiteral("Backup nas nuvens")};
    TButton** consult[3] = {&FlatButton7, &FlatButton8, &FlatButton9};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new TPanel(this);
        panel->SetBounds(430, 56 + i * 78, 180, 70);
        panel->SetCaption(QString());
        auto* title = new TLabel(panel);
        title->SetCaption(backupPanels[i]);
        title->SetBounds(8, 6, 164, 18);
        auto* b = new TButton(panel);
        b->SetName(QStringLiteral("FlatButton%1").arg(7 + i));
        b->SetCaption(QStringLiteral("Consultar Planos"));
        b->SetBounds(8, 32, 164, 30);
        *consult[i] = b;
    }

    qryUsuarios = new TQuery(dadosF->Dados);
    qryUsuarios->Name = QStringLiteral("qryUsuarios");
    qryUsuarios->SQL.Add(QStringLiteral("SELECT * FROM USUARIOS"));
    qryUsuarios->SQL.Add(QStringLiteral("WHERE USUARIOS.LOGIN=:PlOGIN"));
    qryUsuarios->SQL.Add(QStringLiteral("AND ((USUARIOS.STATUS IS NULL) OR (USUARIOS.STATUS='ATIVO'))"));
    qrySenha = new TQuery(dadosF->Dados);
    qrySenha->Name = QStringLiteral("qrySenha");
    for (const QString& l : LoginRules::ActiveSupervisorsSql()) qrySenha->SQL.Add(l);

    suiMessageDialog2 = new TMessageDialog;
    suiMessageDialog2->Caption = QStringLiteral("Informação");
    suiMessageDialog2->Type = mtInformation;

    Timer1 = new TTimer(this);
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    Timer3 = new TTimer(this);
    // Connects on the first pass of the event loop, once the form has painted: nothing else
    // needs a wait before it.
    Timer3->SetInterval(1);
    Timer3->SetEnabled(false);
    Timer4 = new TTimer(this);
    Timer4->SetInterval(1);
    Timer4->SetEnabled(false);

    Wire();
    LoginF = this;
    DoCreate();
}

TLoginF::~TLoginF()
{
    delete qryUsuarios;
    delete qrySenha;
    delete suiMessageDialog2;
    if (LoginF == this) LoginF = nullptr;
}

void TLoginF::Wire()
{
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnCloseQuery = [this](TObject* s, bool& canClose) { FormCloseQuery(s, canClose); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    for (TButton* b : {FlatButton3, FlatButton7, FlatButton8, FlatButton9})
        b->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    EditUsuario->OnEnter = [this](TObject* s) { EditUsuarioEnter(s); };
    EditUsuario->OnExit = [this](TObject* s) { EditUsuarioExit(s); };
    EditUsuario->OnClick = [this](TObject* s) { EditUsuarioClick(s); };
    EditSenha->OnEnter = [this](TObject* s) { EditSenhaEnter(s); };
    EditSenha->OnExit = [this](TObject* s) { EditSenhaExit(s); };
    EditSenha->OnClick = [this](TObject* s) { EditSenhaClick(s); };
    EditSenha->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { EditSenhaKeyDown(s, k, sh); };
    suiEdit3->OnKeyPress = [this](TObject* s, QChar& k) { suiEdit3KeyPress(s, k); };
    suiEdit3->OnExit = [this](TObject* s) { suiEdit3Exit(s); };
    suiCheckBox1->OnExit = [this](TObject* s) { suiCheckBox1Exit(s); };
    Label20->OnClick = [this](TObject* s) { Label20Click(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Timer3->OnTimer = [this](TObject* s) { Timer3Timer(s); };
    Timer4->OnTimer = [this](TObject* s) { Timer4Timer(s); };
    InstallActivationHandlers();
}

bool TLoginF::Ready() const { return Panel2->Color() == ReadyColor; }
bool TLoginF::Failed() const { return failed_; }

void TLoginF::FormCreate(TObject*)
{
    SetTwoDigitYearWindow(80);
    Timer3->SetEnabled(true);
}

void TLoginF::FormShow(TObject*)
{
    try {
        dadosF->qryEmpresa->Close();
        dadosF->qryEmpresa->Open();
        dadosF->qryEmpresa->First();
        dadosF->CompanyCode = dadosF->qryEmpresa->FieldByName(QStringLiteral("COD_EMPRESA"))->AsInteger();
        Application->SetTitle(QStringLiteral("MIRAV - ") +
                              dadosF->qryEmpresa->FieldByName(QStringLiteral("FANTASIA"))->AsString());
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    if (firstShow_) {
        firstShow_ = false;
        dadosF->KeepEnterKey = false;
        suiButton1->SetEnabled(true);
        Label20->SetEnabled(true);
        Label7->SetVisible(false);
        EditUsuario->SetEnabled(false);
        EditSenha->SetEnabled(false);
        suiCheckBox1->SetEnabled(false);
    }
}

void TLoginF::EditUsuarioEnter(TObject*) { EditUsuario->SetColor(clYellow); }

void TLoginF::EditSenhaEnter(TObject*)
{
    EditSenha->SetColor(clYellow);
    dadosF->KeepEnterKey = true;
}

void TLoginF::EditSenhaExit(TObject*)
{
    EditSenha->SetColor(clWhite);
    dadosF->KeepEnterKey = false;
}

void TLoginF::ApplicationEvents1Activate(TObject*)
{
    EditUsuario->SetColor(clWindow);
    EditSenha->SetColor(clWindow);
    if (EditUsuario->Focused()) EditUsuario->SetColor(clYellow);
    if (EditSenha->Focused()) EditSenha->SetColor(clYellow);
}

void TLoginF::ApplicationEvents1Deactivate(TObject*)
{
    EditUsuario->SetColor(clRed);
    EditSenha->SetColor(clRed);
}

void TLoginF::EditSenhaKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        EditUsuario->SetFocus();
    } else if (Key == VK_RETURN) {
        Key = 0;
        if (suiButton1->Enabled()) suiButton1->Click();
    }
}

void TLoginF::suiEdit3KeyPress(TObject*, QChar& Key)
{
    if (!Key.isDigit() && Key != QChar(8)) Key = QChar(0);
}

void TLoginF::suiEdit3Exit(TObject*)
{
    const QString t = Trim(suiEdit3->Text());
    int n = 0;
    if (!t.isEmpty() && TryStrToInt(t, n)) suiEdit3->SetText(FormatFloat(QStringLiteral("00"), n));
}

void TLoginF::suiCheckBox1Exit(TObject*)
{
    if (suiButton1->Enabled()) suiButton1->Click();
}

namespace {

// This station's row marks it as a touch station.
bool TouchStation()
{
    TQuery* ecf = dadosF ? dadosF->qryECF : nullptr;
    if (!ecf || !ecf->Active() || ecf->IsEmpty()) return false;
    TField* touch = ecf->FindField(QStringLiteral("ECF_TOUCH"));
    return touch && touch->AsString() == QStringLiteral("S");
}

// The on-screen keyboard's text, empty when nothing was typed or it was closed with "X".
QString TouchKeyboard(QWidget* owner, bool password)
{
    TTecladoAlphaF keyboard(owner);
    keyboard.PasswordMode = password;
    keyboard.ShowModal();
    return keyboard.FlatEdit1->Text();
}

} // namespace

void TLoginF::EditUsuarioClick(TObject*)
{
    if (!TouchStation()) return;
    const QString text = TouchKeyboard(this, false);
    if (!text.isEmpty()) EditUsuario->SetText(text);
}

void TLoginF::EditSenhaClick(TObject*)
{
    if (!TouchStation()) return;
    const QString text = TouchKeyboard(this, true);
    if (!text.isEmpty()) EditSenha->SetText(text);
}

void TLoginF::EditUsuarioExit(TObject*)
{
    EditUsuario->SetColor(clWhite);
    if (!Ready()) return;
    try {
        qryUsuarios->Close();
        qryUsuarios->ParamByName(QStringLiteral("PlOGIN")).SetAsString(EditUsuario->Text());
        qryUsuarios->Open();
        dadosF->qryMunicipios->Close();
        dadosF->qryMunicipios->Open();
        dadosF->PositionEmpresa();
        rememberedUser_ = 0;
        rememberedLogin_.clear();
        const int code = qryUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        if (!qryUsuarios->IsEmpty() &&
            qryUsuarios->FieldByName(QStringLiteral("LOGIN_LEMBRARSENHA"))->AsString() == QLatin1String("S") &&
            LoginRules::RememberTokenValid(code, qryUsuarios->FieldByName(QStringLiteral("LOGIN_TOKEN"))->AsString())) {
            suiCheckBox1->SetChecked(true);
            // The field shows a random stand-in: the password itself is never kept.
            QByteArray bytes(12, 0);
            for (auto& b : bytes) b = char(QRandomGenerator::global()->bounded(33, 127));
            rememberedMask_ = QString::fromLatin1(bytes);
            rememberedLogin_ = EditUsuario->Text();
            rememberedUser_ = code;
            EditSenha->SetText(rememberedMask_);
        } else {
            suiCheckBox1->SetChecked(false);
            if (!rememberedMask_.isEmpty() && EditSenha->Text() == rememberedMask_) EditSenha->Clear();
        }
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
}

bool TLoginF::CheckCredentials(const QString& login, const QString& typed, int& userCode)
{
    qryUsuarios->Close();
    qryUsuarios->ParamByName(QStringLiteral("PlOGIN")).SetAsString(login);
    qryUsuarios->Open();
    if (qryUsuarios->IsEmpty()) return false;
    userCode = qryUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
    if (fingerprintUser_ > 0) return fingerprintUser_ == userCode;
    if (rememberedUser_ == userCode && login == rememberedLogin_ && !rememberedMask_.isEmpty() &&
        typed == rememberedMask_)
        return LoginRules::RememberTokenValid(userCode,
                                              qryUsuarios->FieldByName(QStringLiteral("LOGIN_TOKEN"))->AsString());
    if (LoginRules::PasswordMatches(typed, qryUsuarios->FieldByName(QStringLiteral("SENHA"))->AsString())) {
        SenhasUsuario::CompleteKeypadHash(*dadosF->Dados, userCode, typed,
                                          qryUsuarios->FieldByName(QStringLiteral("SENHA_TECLADO"))->AsString());
        return true;
    }
    if (SenhasUsuario::BadgeMatches(typed, qryUsuarios->FieldByName(QStringLiteral("SENHA_ETIQUETA"))->AsString()))
        return true;
    // The rule Server's clients sign in by too.
    if (LoginRules::SupervisorPasswordMatches(*dadosF->Dados, typed)) {
        main_.LoggedWithSupervisorPassword = true;
        return true;
    }
    return false;
}

void TLoginF::suiButton1Click(TObject*)
{
    if (completed_) return;
    const int fingerprintUser = fingerprintUser_;
    fingerprintUser_ = 0;
    try {
        dadosF->KeepEnterKey = false;
        dadosF->ProgramVersion = Caption();
        main_.SetMainCaption(dadosF->ProgramVersion + QStringLiteral(" - ") + SiteAddress());
        main_.LoggedWithSupervisorPassword = false;
        if (Panel2->Color() == StartingColor) {
            EditSenha->SetFocus();
            return;
        }
        EditUsuario->SetFocus();
        dadosF->RegisterNumber = suiEdit3->Text();
        if (!Trim(dadosF->RegisterNumber).isEmpty() && StrToIntDef(Trim(dadosF->RegisterNumber), 0) > 0)
            dadosF->ReopenECF();
        if (main_.SpedOnlyRun || dadosF->SaleOnlyRun || dadosF->PurchaseOnlyRun) return;

        const QString login = EditUsuario->Text();
        int userCode = 0;
        fingerprintUser_ = fingerprintUser;
        const bool ok = CheckCredentials(login, EditSenha->Text(), userCode);
        fingerprintUser_ = 0;
        if (!ok) {
            // A refused login is an error, not a notice.
            MessageDlg(QString::fromUtf8(kInvalid), mtError, {mbOK});
            EditUsuario->SetFocus();
            return;
        }
        // A register number that could not be read leaves the station query closed: refuse before
        // anything is written. A station without a row logs in and binds nothing.
        if (!dadosF->qryECF->Active()) {
            MessageDlg(
                QStringLiteral("Caixa não encontrado! Verifique a linha NR_CAIXA do CONFIG.INI e o cadastro do caixa."),
                mtError, {mbOK});
            return;
        }
        const int employee = qryUsuarios->FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger();
        const bool remember = suiCheckBox1->Checked();
        const QString token = remember ? LoginRules::NewRememberToken() : QString();
        {
            TTransactionGuard guard(dadosF->Dados, QStringLiteral("login"));
            TQuery upd(dadosF->Dados);
            upd.SQL.Add(QStringLiteral("update usuarios set usuarios.login_lembrarsenha=:pLembrar,"));
            upd.SQL.Add(QStringLiteral("usuarios.login_token=:pToken where usuarios.codigo=:pUsuario"));
            upd.ParamByName(QStringLiteral("pLembrar"))
                .SetAsString(remember ? QStringLiteral("S") : QStringLiteral("N"));
            if (remember) upd.ParamByName(QStringLiteral("pToken")).SetAsString(LoginRules::TokenDigest(token));
            else {
                upd.ParamByName(QStringLiteral("pToken")).SetDataType(ftString);
                upd.ParamByName(QStringLiteral("pToken")).Clear();
            }
            upd.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(userCode);
            upd.ExecSQL();
            TQuery ecf(dadosF->Dados);
            ecf.SQL.Add(
                QStringLiteral("update cad_ecf set cad_ecf.usuario_codigo=:pUsuario where cad_ecf.ecf_codigo=:pEcf"));
            ecf.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(userCode);
            ecf.ParamByName(QStringLiteral("pEcf"))
                .SetAsInteger(dadosF->qryECF->FieldByName(QStringLiteral("ECF_CODIGO"))->AsInteger());
            ecf.ExecSQL();
            guard.Commit();
        }
        if (remember) LoginRules::WriteRememberToken(userCode, token);
        else LoginRules::RemoveRememberToken(userCode);
        rememberedMask_.clear();
        rememberedUser_ = 0;

        Hide();
        if (!dadosF->ReloginPending && !main_.HasLoggedIn)
            main_.ShowSplash(QStringLiteral("INICIALIZANDO O SISTEMA..."));
        main_.ConsultaValidade();
        dadosF->UserLogin = Trim(login);
        main_.SetUserLabel(login);
        dadosF->UserCode = userCode;
        main_.EmployeeCode = employee;
        main_.SetMainKeyPreview(true);
        main_.HasLoggedIn = true;
        main_.ApplyRights(*qryUsuarios);

        dadosF->OpenUsuarios(login);
        const int borrowed = dadosF->qryUsuarios->FieldByName(QStringLiteral("CODIGO_PERMISSOES"))->AsInteger();
        if (borrowed > 0) {
            TQuery other(dadosF->Dados);
            other.SQL.Add(QStringLiteral(
                "select usuarios.login from usuarios where usuarios.status='ATIVO' and usuarios.codigo=:pID"));
            other.ParamByName(QStringLiteral("pID")).SetAsInteger(borrowed);
            other.Open();
            dadosF->OpenUsuarios(other.FieldByName(QStringLiteral("LOGIN"))->AsString());
        }

        EditUsuario->Clear();
        EditSenha->Clear();
        dadosF->PositionEmpresa();
        dadosF->tbconfiguracoes->Close();
        dadosF->tbconfiguracoes->Open();
        dadosF->tbconfiguracoes->First();
        main_.ReopenJuros();
        dadosF->HasServiceOrderControl =
            dadosF->Dados->QueryValue(QStringLiteral("select first 1 1 from cad_controleos")).isValid();

        TQuery* empresa = dadosF->qryEmpresa;
        const QString image = empresa->FieldByName(QStringLiteral("IMAGEM_INICIAL"))->AsString();
        main_.ShowCompany(empresa->FieldByName(QStringLiteral("FANTASIA"))->AsString(),
                          image.isEmpty() ? QString() : win::MapPath(image));
        if (empresa->FieldByName(QStringLiteral("EMPRESA_USAFILA"))->AsString() == QLatin1String("S")) StartFila();

        SetCaption(QStringLiteral("Efetue o login"));
        main_.LoggedIn = true;
        completed_ = true;
        if (dadosF->ReloginPending) dadosF->ReloginPending = false;
        else if (dadosF->PriceCheckExport && main_.ShowPriceCheck()) {
            // Closing the kiosk ends the station's program.
            Close();
            main_.Terminate();
            return;
        } else main_.ShowMainWindow();
        Close();
        main_.LoggedOff = false;
        if (main_.ReopenPos) {
            main_.ReopenPos = false;
            main_.ShowPos();
        }
    } catch (const std::exception& e) {
        // A failure after the form was hidden would leave no window on screen: the login comes back.
        if (!completed_ && !isVisible()) {
            main_.HideSplash();
            Show();
        }
        Application->ShowException(e);
    }
}

void TLoginF::StartFila()
{
    LoginHooks::TFilaLauncher& fila = LoginHooks::FilaLauncher();
    const QString program = QStringLiteral("Fila.exe");
    if (!fila.ProgramExists(program) || fila.WindowExists(QStringLiteral("Fila Mirav"))) return;
    fila.Run(program);
    if (!main_.LoggedOff) BringToFront();
}

void TLoginF::suiButton2Click(TObject*) { Close(); }

void TLoginF::FormCloseQuery(TObject*, bool& CanClose)
{
    // Closing here ends the program, so it asks first, as closing the main window does.
    if (completed_ || main_.LoggedIn) return;
    CanClose = MessageDlg(QStringLiteral("Tem certeza que deseja fechar o sistema?"), mtConfirmation, mbYesNo,
                          QString(), {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) == mrYes;
}

void TLoginF::FormClose(TObject*, TCloseAction&)
{
    if (completed_) return;
    main_.LoginAbandoned = true;
    main_.ShowSplash(QStringLiteral("ENCERRANDO SISTEMA COM SEGURANÇA"));
    if (!main_.LoggedIn) {
        main_.UnregisterEvents();
        main_.Terminate();
    }
}

void TLoginF::Label20Click(TObject*)
{
    Label20->SetEnabled(false);
    try {
        devices::TNBioBSP bio;
        const DadosRules::TServerName server = DadosRules::ParseServerName(dadosF->ReadConfigLines());
        const QString folder = DadosRules::FingerprintFolder(server.RawValue);
        if (!folder.isEmpty()) bio.IndexSearch.LoadDBFromFile(win::MapPath(folder + QStringLiteral("digital.ISDB")));
        bio.Device.Open(255);
        if (bio.Device.ErrorCode != devices::bioNone) {
            suiMessageDialog2->ShowModal(QStringLiteral("Aparelho biométrico não conectado!"));
            Label20->SetEnabled(true);
            return;
        }
        bio.Extraction.Capture(1);
        if (bio.Extraction.ErrorCode != devices::bioNone) {
            suiMessageDialog2->ShowModal(QStringLiteral("Aparelho biométrico não conectado!"));
            bio.Device.Close(255);
            Label20->SetEnabled(true);
            return;
        }
        bio.Device.Close(255);
        bio.IndexSearch.IdentifyUser(bio.Extraction.TextEncodeFIR, 5);
        if (bio.IndexSearch.ErrorCode != devices::bioNone) {
            suiMessageDialog2->ShowModal(QStringLiteral("Falha no reconhecimento!"));
            Label20->SetEnabled(true);
            return;
        }
        TQuery user(dadosF->Dados);
        user.SQL.Add(QStringLiteral("select usuarios.login from usuarios where usuarios.status='ATIVO' and "));
        user.SQL.Add(QStringLiteral("usuarios.codigo=:pCodigo"));
        user.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(bio.IndexSearch.UserID);
        user.Open();
        if (user.IsEmpty()) {
            suiMessageDialog2->ShowModal(QStringLiteral("Falha no reconhecimento!"));
        } else {
            EditUsuario->SetText(user.FieldByName(QStringLiteral("LOGIN"))->AsString());
            EditSenha->Clear();
            if (suiButton1->Enabled()) {
                fingerprintUser_ = bio.IndexSearch.UserID;
                suiButton1Click(suiButton1);
            }
        }
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }
    fingerprintUser_ = 0;
    Label20->SetEnabled(true);
}

void TLoginF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    Hide();
    main_.RunSped();
    dadosF->KeepEnterKey = true;
    main_.Terminate();
}

void TLoginF::Timer3Timer(TObject*)
{
    Timer3->SetEnabled(false);
    inicializa();
}

void TLoginF::Timer4Timer(TObject*)
{
    Timer4->SetEnabled(false);
    Hide();
}

void TLoginF::ErrorState()
{
    failed_ = true;
    Label7->SetVisible(true);
    suiButton1->SetEnabled(false);
    Label20->SetEnabled(false);
    Panel2->SetCaption(QStringLiteral("Erro conexão!"));
    Panel2->SetColor(clRed);
    Panel2->Font().SetColor(clWhite);
}

void TLoginF::ReadMarkerFiles()
{
    QStringList lines;
    auto openRows = [](const QString& registerNumber) {
        dadosF->RegisterNumber = registerNumber;
        dadosF->ReopenECF();
        dadosF->PositionEmpresa();
    };
    if (TakeMarker(QStringLiteral("somenteSPED.txt"), lines)) main_.SpedOnlyRun = true;
    if (TakeMarker(QStringLiteral("somenteVENDA.txt"), lines)) {
        openRows(QStringLiteral("01"));
        dadosF->OpenUsuarios(QStringLiteral("ADM"));
        dadosF->SaleOnlyRun = true;
    }
    if (TakeMarker(QStringLiteral("somenteCOMPRA.txt"), lines)) {
        openRows(QStringLiteral("01"));
        dadosF->OpenUsuarios(QStringLiteral("ADM"));
        dadosF->PurchaseOnlyRun = true;
    }
    if (TakeMarker(QStringLiteral("nfe.txt"), lines)) {
        openRows(QStringLiteral("1"));
        main_.NfeSaleToIssue = StrToInt(Trim(lines.value(0)));
    }
    if (TakeMarker(QStringLiteral("nfce.txt"), lines)) {
        openRows(QStringLiteral("01"));
        main_.NfceSaleToIssue = StrToInt(Trim(lines.value(0)));
    }
}

void TLoginF::inicializa()
{
    try {
        main_.HideSplash();
        dadosF->tbconfiguracoes->Close();
        dadosF->tbconfiguracoes->Open();
        dadosF->tbconfiguracoes->First();

        DadosRules::TOptionLineTexts texts;
        DadosRules::ReadOptionLines(dadosF->ReadConfigLines(), *dadosF, texts);
        if (texts.HasRegisterLine) suiEdit3->SetText(texts.RegisterField);
        if (dadosF->ServerHost.isEmpty() && dmNFEF) {
            dmNFEF->SetPaths(win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\nfe\\")),
                             win::MapFolder(QStringLiteral("c:\\rivurudi\\mirav\\nfe\\inutilizacao\\")));
        }
        if (!texts.Fone1.isEmpty()) Label17->SetCaption(texts.Fone1);
        if (!texts.Fone2.isEmpty()) Label10->SetCaption(texts.Fone2);

        dadosF->RegisterNumber = suiEdit3->Text();
        if (!Trim(dadosF->RegisterNumber).isEmpty() && StrToInt(Trim(dadosF->RegisterNumber)) >= 1) dadosF->ReopenECF();

        ReadMarkerFiles();
        if (main_.NfeSaleToIssue >= 1 || main_.NfceSaleToIssue >= 1 || dadosF->SaleOnlyRun || dadosF->PurchaseOnlyRun) {
            Timer4->SetEnabled(true);
            if (main_.SpedOnlyRun) Timer1->SetEnabled(true);
            main_.SetMainKeyPreview(true);
            dadosF->OpenUsuarios(QStringLiteral("ADM"));
            dadosF->UserCode = dadosF->qryUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
            if (main_.NfeSaleToIssue >= 1 || main_.NfceSaleToIssue >= 1) {
                main_.PurchaseMode = false;
                main_.RunMarkerSale();
                dadosF->KeepEnterKey = true;
                RunFinished = true;
                return;
            }
            main_.PurchaseMode = dadosF->PurchaseOnlyRun;
            main_.RunMarkerSale();
            main_.Terminate();
            return;
        }

        Panel2->SetCaption(QStringLiteral("Conectado!"));
        Panel2->SetColor(ReadyColor);
        if (Shape2->BrushColor() == clWhite) Shape2->SetBrushColor(FrameReadyColor);
        Shape9->SetBrushColor(FrameReadyColor);
        EditUsuario->SetEnabled(true);
        EditUsuario->SetColor(clWindow);
        EditSenha->SetEnabled(true);
        EditSenha->SetColor(clWindow);
        suiCheckBox1->SetEnabled(true);
        suiCheckBox1->SetVisible(true);
        EditUsuario->SetFocus();
        main_.RegisterEvents();
    } catch (const std::exception&) {
        ErrorState();
        return;
    }

    SetTwoDigitYearWindow(90);
    try {
        const QString ramo = dadosF->qryEmpresa->Active()
                                 ? dadosF->qryEmpresa->FieldByName(QStringLiteral("EMPRESA_RAMOATIVIDADE"))->AsString()
                                 : QString();
        main_.SetSaleButtonCaption(ramo == QLatin1String("HOTEL") ? QStringLiteral("Check-In/Out")
                                                                  : QStringLiteral("Venda / Orçamento"));
        dadosF->PositionEmpresa();
    } catch (const std::exception& e) {
        Application->ShowException(e);
    }

    // Share check, only with a valid certificate of this company loaded.
    bool certificateOk = false;
    try {
        if (dmNFEF && !dmNFEF->CertificateCnpj().isEmpty()) {
            QString cnpj = dadosF->qryEmpresa->FieldByName(QStringLiteral("CNPJ"))->AsString();
            auto digits = [](const QString& s) {
                QString d;
                for (QChar c : s)
                    if (c.isDigit()) d += c;
                return d;
            };
            certificateOk = digits(dmNFEF->CertificateCnpj()) == digits(cnpj) && dmNFEF->CertificateExpiry() >= Date();
        }
    } catch (const std::exception&) {
        certificateOk = false;
    }
    if (!certificateOk) return;
    const bool local = LoginRules::ServerIsLocal(dadosF->ServerHost, win::ComputerName());
    if (local) {
        dadosF->ServerShareOk = false;
        return;
    }
    try {
        const QString host = DadosRules::ShareHost(dadosF->ServerHost);
        const QString share = QStringLiteral("\\\\") + host;
        if (!host.isEmpty() && win::DirectoryExists(share + QStringLiteral("\\rivurudi\\mirav\\nfe\\"))) {
            rtl::SaveToFile(dadosF->ScratchList, win::MapPath(share + QStringLiteral("\\rivurudi\\busca.txt")));
            dadosF->ServerShareOk = true;
        } else {
            dadosF->ServerShareOk = false;
        }
    } catch (const std::exception&) {
        dadosF->ServerShareOk = false;
    }
    if (!dadosF->ServerShareOk)
        suiMessageDialog2->ShowModal(
            QStringLiteral("Servidor não compartilhado a pasta rivurudi!\nFavor avisar o suporte!"));
}

bool ExecuteLogin(TLoginMainWindow& mainWindow, QWidget* owner)
{
    auto* form = new TLoginF(owner, mainWindow);
    form->ShowModal();
    const bool ok = form->Completed();
    delete form;
    return ok;
}

void TLoginF::FlatButton3Click(TObject*)
{
    TcadPlanosBackupF plans(this);
    plans.ShowModal();
}
