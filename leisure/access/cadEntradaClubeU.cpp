/*
 * Runs the club entrance screen, where a person is picked by hand or read from a card, checked
 * against the database, shown as five coloured squares and let through a turnstile. Both ways in
 * meet in Conferencia, which leaves its result in LastDecision, the guest and relative flags and
 * SelectedMember for the grant that follows. The 7X device reports numbered events to
 * Kernel1Registro and its passages are logged by FlatButton2Click. The 8X controller exchanges
 * texts through HandleTurnstileFrame, and its passages are logged when the report for a waiting
 * release arrives. Button caption, lamp colour and status text are read back as state, so changing
 * one of them also changes behaviour.
 */
#include "leisure/access/cadEntradaClubeU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadTelaCheiaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "leisure/club/cadContratoClubeRules.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadSleepU.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Kernel7x.h"
#include "platform/devices/Turnstile8x.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QImage>
#include <QPainter>

// The instance the main window opens and reuses. TurnstileOwner and SetTurnstileOwner compare
// against it to decide whether the main window's flag applies.
TcadEntradaClubeF* cadEntradaClubeF = nullptr;

namespace {

namespace R = cadEntradaClubeRules;

// Top positions of Panel1. The panel is moved rather than hidden: at -300 with a height of 60 it
// lies wholly above the client area.
constexpr int kPanelShown = 262;
constexpr int kPanelAway = -300;
const QString kWaitingTurn = QStringLiteral(">> Aguardando Girar a Catraca <<");

// A field the result set does not have is passed over, so a changed column list does not raise
// here.
void SetFormat(TDataSet* ds, const char* field, const QString& format)
{
    if (TField* f = ds->FindField(QLatin1String(field))) f->DisplayFormat = format;
}

} // namespace

// Builds the widgets with their defaults first, then connects the handlers, and loads the
// station's settings last, because loading writes into the finished controls. Without a db
// argument the shared database of dadosF is used; db_ stays null when that is missing too.
TcadEntradaClubeF::TcadEntradaClubeF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("cadEntradaClubeF"));
    SetCaption(QStringLiteral("Acessos"));
    SetClientSize(860, 572);
    SetBorderStyle(bsSingle); // fixed at the size above
    SetPosition(poScreenCenter);
    SetColor(R::kNeutral);

    qryCliente = new TQuery(db_);
    qryCliente->Name = QStringLiteral("qryCliente");
    qryCliente->SQL.SetText(QStringLiteral("SELECT COD_CLIENTE, CLI_FOTO, NOME_RAZAO, PRECOPRODUTO, CLI_BLOQUEADO, "
                                           "CLI_STATUS, OBSERVACAO FROM CLIENTES WHERE COD_CLIENTE = :pCliente"));
    dsCliente = new TDataSource(qryCliente);
    qryAcessos = new TQuery(db_);
    qryAcessos->Name = QStringLiteral("qryAcessos");
    qryAcessos->SQL.SetText(R::AccessListSql());
    // The list is closed and reopened for every person, so the formats are applied after each open
    // instead of once here.
    qryAcessos->AfterOpen = [](TDataSet* d) {
        SetFormat(d, "DATA", QStringLiteral("dd/mm/yy"));
        SetFormat(d, "HORA", QStringLiteral("hh:nn:ss"));
    };
    dsAcessos = new TDataSource(qryAcessos);

    // Top: the member.
    vcl::Make<TLabel>(this, QStringLiteral("Label6"), QStringLiteral("Titular / Dependentes / Convidados"),
                      {12, 10, 300, 18});
    FlatEdit9 = vcl::Make<TFlatEdit>(this, QStringLiteral("FlatEdit9"), {12, 30, 480, 26});
    FlatEdit9->SetMirav_Tipo(Tmiravtipo::Texto);
    FlatEdit9->SetCharCase(ecUpperCase);
    suiCheckBox5 = vcl::Make<TCheckBox>(this, QStringLiteral("suiCheckBox5"), QStringLiteral("Buscar por &Titular"),
                                        {504, 34, 150, 20});
    Image3 = vcl::Make<TImage>(this, QStringLiteral("Image3"), {664, 28, 28, 28});
    Image3->SetHint(QStringLiteral("Ampliar"));
    Image3->SetShowHint(true);
    {
        QImage zoom(28, 28, QImage::Format_ARGB32);
        zoom.fill(Qt::transparent);
        QPainter p(&zoom);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 3));
        p.drawEllipse(3, 3, 15, 15);
        p.drawLine(16, 16, 25, 25);
        p.end();
        Image3->Picture().Assign(zoom);
    }

    // Left: the five squares; right of them the photo.
    auto indicator = [this](const char* shape, const char* label, int top, TShape*& s, TLabel*& l) {
        // s and l are references to the form's own members, so each call below fills one shape and
        // label pair.
        s = vcl::Make<TShape>(this, QLatin1String(shape), {12, top, 25, 25});
        l = vcl::Make<TLabel>(this, QLatin1String(label), {44, top + 3, 380, 20});
    };
    // The numbering does not follow the rows: Shape8 with Label4 is the third square and Shape5
    // with Label9 the fifth. Indicators and Paint rely on the same pairs.
    indicator("Shape1", "Label1", 72, Shape1, Label1);
    indicator("Shape2", "Label2", 104, Shape2, Label2);
    indicator("Shape8", "Label4", 136, Shape8, Label4);
    indicator("Shape3", "Label3", 168, Shape3, Label3);
    indicator("Shape5", "Label9", 200, Shape5, Label9);
    Shape2->SetCursor(crHandPoint);
    DBImage1 = vcl::Make<TDBImage>(this, QStringLiteral("DBImage1"), {504, 68, 188, 190});
    DBImage1->SetStretch(true);
    DBImage1->SetDataSource(dsCliente);
    DBImage1->SetDataField(QStringLiteral("CLI_FOTO"));

    FlatButton2 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton2"), QStringLiteral("Conceder Acesso"), {12, 236, 160, 32});
    FlatButton2->SetEnabled(false);
    Shape4 = vcl::Make<TShape>(this, QStringLiteral("Shape4"), {184, 236, 180, 32});
    Shape4->SetBrushColor(R::kLime);
    Shape4->SetVisible(false);
    Label10 =
        vcl::Make<TLabel>(this, QStringLiteral("Label10"), QStringLiteral("Acesso concedido"), {200, 243, 150, 20});
    Label10->SetTransparent(true);
    Label10->SetVisible(false);
    Label5 = vcl::Make<TLabel>(this, QStringLiteral("Label5"), QStringLiteral("Último Acesso:"), {12, 276, 680, 20});

    // The access list, and the remarks box over it.
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->setObjectName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(12, 300, 680, 190);
    suiDBGrid1->SetDataSource(dsAcessos);
    suiDBGrid1->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect |
                           dgAlwaysShowSelection);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 90);
    suiDBGrid1->AddColumn(QStringLiteral("HORA"), QStringLiteral("Hora"), 90);
    suiDBGrid1->AddColumn(QStringLiteral("ACESSOCLUB_TIPO"), QStringLiteral("Tipo"), 120);
    suiDBGrid1->AddColumn(QStringLiteral("ACESSOCLUB_FORMA"), QStringLiteral("Categoria"), 160);
    suiDBGrid1->AddColumn(QStringLiteral("LOGIN"), QStringLiteral("Usuário"), 160);
    PopupMenu1 = new TPopupMenu(suiDBGrid1);
    ExcluirRegistro1 = PopupMenu1->Items()->Add(QStringLiteral("Excluir Registro"));
    ExcluirRegistro1->SetName(QStringLiteral("ExcluirRegistro1"));
    suiDBGrid1->SetPopupMenu(PopupMenu1);
    // Has the same bounds as the grid, so the remarks cover the access list while they are
    // visible.
    Memo1 = vcl::Make<TMemo>(this, QStringLiteral("Memo1"), {12, 300, 680, 190});
    Memo1->SetReadOnly(true);
    {
        TFont f = Memo1->Font();
        f.SetSize(14); // 19 pixels
    }
    Memo1->SetVisible(false);

    Panel1 = vcl::Make<TPanel>(this, QStringLiteral("Panel1"), {12, kPanelAway, 680, 60});
    Panel1->SetCaption(kWaitingTurn);
    Panel1->SetColor(clWhite);
    {
        TFont f = Panel1->Font();
        f.SetSize(21); // 28 pixels
    }

    // Bottom row: the device.
    vcl::Make<TLabel>(this, QStringLiteral("Label11"), QStringLiteral("Posição"), {12, 502, 60, 18});
    ComboBox1 = vcl::Make<TComboBox>(this, QStringLiteral("ComboBox1"), {12, 520, 100, 24});
    ComboBox1->SetStyle(csDropDownList);
    ComboBox1->Items().Add(QStringLiteral("Esquerda"));
    ComboBox1->Items().Add(QStringLiteral("Direita"));
    ComboBox1->SetItemIndex(0);
    vcl::Make<TLabel>(this, QStringLiteral("Label12"), QStringLiteral("IP"), {120, 502, 60, 18});
    Edit2 = vcl::Make<TEdit>(this, QStringLiteral("Edit2"), {120, 520, 130, 24});
    vcl::Make<TLabel>(this, QStringLiteral("Label13"), QStringLiteral("Porta"), {258, 502, 60, 18});
    Edit1 = vcl::Make<TEdit>(this, QStringLiteral("Edit1"), {258, 520, 60, 24});
    Edit1->SetText(QStringLiteral("1001"));
    // The caption doubles as the connect or disconnect state: Conecta7x and Conecta8x compare it
    // with "Ativar Catraca". A new wording must be changed in all those places together.
    FlatButton1 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton1"), QStringLiteral("Ativar Catraca"), {326, 516, 130, 30});
    Shape10 = vcl::Make<TShape>(this, QStringLiteral("Shape10"), {464, 522, 18, 18});
    Shape10->SetShape(stCircle);
    // Red means disconnected to the code as well: Timer4Timer reads this colour to decide whether
    // to connect again.
    Shape10->SetBrushColor(clRed);
    vcl::Make<TLabel>(this, QStringLiteral("Label14"), QStringLiteral("Monitorar"), {492, 502, 80, 18});
    Label8 = vcl::Make<TLabel>(this, QStringLiteral("Label8"), QStringLiteral("Desativado"), {492, 524, 90, 18});
    RxSwitch1 = vcl::Make<TCheckBox>(this, QStringLiteral("RxSwitch1"), QString(), {590, 522, 30, 20});
    stbrHint = new TStatusBar(this);
    stbrHint->setObjectName(QStringLiteral("stbrHint"));
    stbrHint->SetBounds(0, 552, 860, 20);

    // Right column: the version and the six switches.
    RadioGroup1 = vcl::Make<TRadioGroup>(this, QStringLiteral("RadioGroup1"), {704, 10, 144, 70});
    RadioGroup1->SetCaption(QStringLiteral(" V. Catraca"));
    RadioGroup1->Items().Add(QStringLiteral("Versão 7x"));
    RadioGroup1->Items().Add(QStringLiteral("Versão 8x"));
    RadioGroup1->SetItemIndex(0);
    // The starting states equal the defaults of TSwitches. They also stand in for keys the
    // settings file lacks, since loading starts from what the controls show.
    auto check = [this](const char* name, const QString& caption, int top, bool on) {
        auto* c = vcl::Make<TCheckBox>(this, QLatin1String(name), caption, {708, top, 140, 22});
        c->SetChecked(on);
        return c;
    };
    CheckBox1 = check("CheckBox1", QStringLiteral("Contrato"), 92, false);
    CheckBox2 = check("CheckBox2", QStringLiteral("Fatura Contr."), 118, true);
    CheckBox3 = check("CheckBox3", QStringLiteral("Carteirinha"), 144, true);
    CheckBox4 = check("CheckBox4", QStringLiteral("Exame Pele"), 170, true);
    CheckBox5 = check("CheckBox5", QStringLiteral("Titular/Conv."), 196, true);
    CheckBox6 = check("CheckBox6", QStringLiteral("Ampliar Foto"), 222, true);

    // All four timers start switched off. Timer1 clears the granted mark after 1.5 seconds,
    // TimerPainel puts an alarm panel away after 2, timerAtiva runs once 100 ms after the main
    // window asks for it, and Timer4 is the connection monitor, first after 5 seconds and later
    // every 15.
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetEnabled(false);
    Timer1->SetInterval(1500);
    TimerPainel = new TTimer(this);
    TimerPainel->SetName(QStringLiteral("TimerPainel"));
    TimerPainel->SetEnabled(false);
    TimerPainel->SetInterval(2000);
    timerAtiva = new TTimer(this);
    timerAtiva->SetName(QStringLiteral("timerAtiva"));
    timerAtiva->SetEnabled(false);
    timerAtiva->SetInterval(100);
    Timer4 = new TTimer(this);
    Timer4->SetName(QStringLiteral("Timer4"));
    Timer4->SetEnabled(false);
    Timer4->SetInterval(5000);

    Paint(R::WaitingIndicators());

    // The 8X client, and the section.
    ClienteGPRS = new devices::TClienteGPRS(this);
    ClienteGPRS->OnConnect = [this] { TurnstileConnected(); };
    ClienteGPRS->OnFrame = [this](const QString& text) {
        try {
            // An exception from a frame, for example a failed query, ends as a status text and
            // does not escape into the client's callback.
            HandleTurnstileFrame(text);
        } catch (const std::exception&) {
            proAtualizaStatus(QStringLiteral("Falha ao receber dados do equipamento."));
        }
    };

    // Created without an owner, so the destructor deletes it.
    Kernel1 = new devices::kernel7x::TKernel();
    Kernel1->OnRegistro = [this](devices::kernel7x::TKernel*, int threadIndex) { Kernel1Registro(this, threadIndex); };

    // Each change of this text opens the person lookup. Code that fills the field itself therefore
    // goes through SetMemberField, which mutes the handler.
    FlatEdit9->OnChange = [this](TObject* s) { FlatEdit9Change(s); };
    FlatEdit9->OnClick = [this](TObject* s) { FlatEdit9Click(s); };
    suiCheckBox5->OnClick = [this](TObject* s) { suiCheckBox5Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    ExcluirRegistro1->OnClick = [this](TObject* s) { ExcluirRegistro1Click(s); };
    Image3->OnClick = [this](TObject* s) { Image3Click(s); };
    Shape2->OnMouseUp = [this](TObject* s, TMouseButton, TShiftState, int, int) { Shape2MouseUp(s); };
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Change(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    TimerPainel->OnTimer = [this](TObject* s) { TimerPainelTimer(s); };
    timerAtiva->OnTimer = [this](TObject* s) { timerAtivaTimer(s); };
    Timer4->OnTimer = [this](TObject* s) { Timer4Timer(s); };
    RxSwitch1->OnClick = [this](TObject* s) { RxSwitch1Click(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    GravarLerRegistro(0);
    DoCreate();
}

// The callbacks capture this form, so they are cleared before anything they use goes away. The
// data sources are deleted before the queries they point to.
TcadEntradaClubeF::~TcadEntradaClubeF()
{
    // Another instance may exist beside the main window's one, so the global is cleared only by
    // the instance it names.
    if (cadEntradaClubeF == this) cadEntradaClubeF = nullptr;
    ClienteGPRS->OnConnect = nullptr;
    ClienteGPRS->OnFrame = nullptr;
    Kernel1->OnRegistro = nullptr;
    delete Kernel1;
    delete PopupMenu1;
    delete dsAcessos;
    delete dsCliente;
    qryAcessos->AfterOpen = nullptr;
    delete qryAcessos;
    delete qryCliente;
}

// Clock, when set, replaces the system time for decisions, passages and the waiting release alike,
// which keeps their times comparable.
rtl::TDateTime TcadEntradaClubeF::Now() const { return Clock ? Clock() : rtl::Now(); }

// An explicit ConfigFile wins, then the path dadosF gives, then CONFIG.INI in the current
// directory.
QString TcadEntradaClubeF::IniPath() const
{
    if (!ConfigFile.isEmpty()) return ConfigFile;
    return dadosF ? dadosF->ConfigPath() : QDir::current().filePath(QStringLiteral("CONFIG.INI"));
}

// Nothing is kept here: each call reads the profiles anew, so callers that need the answer twice
// hold it in a local. Without a database or dadosF the answer is false.
bool TcadEntradaClubeF::ProfileB() const
{
    return db_ && dadosF && cadContratoClubeRules::ReadClubProfiles(*db_, dadosF->CompanyCode).B;
}

bool TcadEntradaClubeF::ProfileA() const
{
    return db_ && dadosF && cadContratoClubeRules::ReadClubProfiles(*db_, dadosF->CompanyCode).A;
}

bool TcadEntradaClubeF::Version8x() const { return RadioGroup1->ItemIndex() == 1; }

R::TSwitches TcadEntradaClubeF::Switches() const
{
    R::TSwitches s;
    s.Contrato = CheckBox1->Checked();
    s.Fatura = CheckBox2->Checked();
    s.Carteirinha = CheckBox3->Checked();
    s.Triagem = CheckBox4->Checked();
    s.Titular = CheckBox5->Checked();
    s.Foto = CheckBox6->Checked();
    return s;
}

// The squares on the screen are the stored state. Conferencia passes them on as Previous, because
// some steps leave a square as it was, and the automatic grant reads them after painting.
R::TIndicators TcadEntradaClubeF::Indicators() const
{
    R::TIndicators i;
    i.Contract = {Shape1->BrushColor(), Label1->Caption()};
    i.Invoices = {Shape2->BrushColor(), Label2->Caption()};
    i.Card = {Shape8->BrushColor(), Label4->Caption()};
    i.Exam = {Shape3->BrushColor(), Label3->Caption()};
    i.Kind = {Shape5->BrushColor(), Label9->Caption()};
    return i;
}

// The two arrays run in parallel, so a new indicator must be added at the same position in both,
// in the loop's count and in Indicators.
void TcadEntradaClubeF::Paint(const R::TIndicators& i)
{
    const std::pair<TShape*, TLabel*> controls[] = {
        {Shape1, Label1}, {Shape2, Label2}, {Shape8, Label4}, {Shape3, Label3}, {Shape5, Label9}};
    const R::TIndicator* values[] = {&i.Contract, &i.Invoices, &i.Card, &i.Exam, &i.Kind};
    for (int n = 0; n < 5; ++n) {
        controls[n].first->SetBrushColor(values[n]->Color);
        controls[n].second->SetCaption(values[n]->Caption);
    }
}

// ---- Showing and closing ---------------------------------------------------------------------

void TcadEntradaClubeF::FormShow(TObject*)
{
    // The stored side decides the 8X release until the operator changes the combo.
    ReleaseSideCode = ComboBox1->ItemIndex() == 1 ? QStringLiteral("6") : QStringLiteral("5");
    Memo1->SetVisible(false);
    Panel1->SetTop(kPanelAway);
    const bool profileB = ProfileB();
    // The port from the settings stays only with profile A on and profile B off. In the other
    // three combinations each showing sets 3000, and FormClose then stores that value.
    if (!(ProfileA() && !profileB)) Edit1->SetText(QStringLiteral("3000"));
    if (profileB) {
        // Profile B works on the right side whatever the settings say. The code is set here
        // directly, so it is right even if setting the index does not raise OnChange.
        ComboBox1->SetItemIndex(1);
        ReleaseSideCode = QStringLiteral("6");
    }
}

// The form is hidden, not destroyed, so the device connection and its callbacks go on working.
// ScreenHidden tells those handlers to leave the focus alone and Conecta7x not to claim the
// turnstile.
void TcadEntradaClubeF::FormClose(TObject*, TCloseAction& Action)
{
    Action = caHide;
    ScreenHidden = true;
    GravarLerRegistro(1);
}

void TcadEntradaClubeF::ComboBox1Change(TObject*)
{
    // The 8X release texts use this code. The 7X path reads the combo itself and sends 2 for right
    // and 1 for left.
    ReleaseSideCode = ComboBox1->ItemIndex() == 1 ? QStringLiteral("6") : QStringLiteral("5");
}

// Mode 1 writes the settings, any other value reads them. The record is filled from the controls
// in both cases: for writing it is the content, for reading the fallback. With no stored port, for
// example, the constructor's call keeps "1001" in the field.
void TcadEntradaClubeF::GravarLerRegistro(int mode)
{
    R::TCatraca c;
    c.Model7x = !Version8x();
    c.Switches = Switches();
    c.Right = ComboBox1->ItemIndex() == 1;
    c.Ip = Edit2->Text().trimmed();
    c.Port = Edit1->Text().trimmed();
    if (mode == 1) {
        R::WriteCatraca(IniPath(), c);
        return;
    }
    c = R::ReadCatraca(IniPath(), c);
    RadioGroup1->SetItemIndex(c.Model7x ? 0 : 1);
    CheckBox1->SetChecked(c.Switches.Contrato);
    CheckBox2->SetChecked(c.Switches.Fatura);
    CheckBox3->SetChecked(c.Switches.Carteirinha);
    CheckBox4->SetChecked(c.Switches.Triagem);
    CheckBox5->SetChecked(c.Switches.Titular);
    CheckBox6->SetChecked(c.Switches.Foto);
    ComboBox1->SetItemIndex(c.Right ? 1 : 0);
    Edit2->SetText(c.Ip);
    Edit1->SetText(c.Port);
}

// Timer4Timer reads this text back to show the outcome of a connection attempt beside the monitor
// switch.
void TcadEntradaClubeF::proAtualizaStatus(const QString& text) { stbrHint->SetSimpleText(text); }

// ---- The member ------------------------------------------------------------------------------

void TcadEntradaClubeF::SetMemberField(const QString& text)
{
    // Without the mute, filling in the found name would count as typing and open the lookup again.
    vcl::TMutedEvent<TNotifyEvent> mute(FlatEdit9->OnChange);
    FlatEdit9->SetText(text);
}

// The query has to be closed before its parameter changes, as an open result would go on showing
// the previous person.
void TcadEntradaClubeF::OpenAccessList(int code)
{
    qryAcessos->Close();
    qryAcessos->ParamByName(QStringLiteral("pCliente")).SetAsInteger(code);
    qryAcessos->Open();
}

void TcadEntradaClubeF::CloseMember()
{
    qryAcessos->Close();
    qryCliente->Close();
}

// Checks one person and returns the display text; the rest of the result stays in LastDecision and
// the member fields. Callers set SelectedMember before the call, never after it, because the
// decision may replace it.
QString TcadEntradaClubeF::Conferencia(int code)
{
    // Reset.
    Memo1->SetVisible(false);
    Memo1->Clear();
    // Cleared before the decision, since the early return for a non-member would otherwise leave
    // the previous person's category in place for PassageForm.
    GuestFlag = RelativeFlag = DeniedFlag = false;
    OpenAccessList(code);
    FlatButton2->SetEnabled(true);
    if (!ScreenHidden && FlatButton2->CanFocus()) FlatButton2->SetFocus();

    R::TDecisionInput in;
    in.Code = code;
    in.ProfileB = ProfileB();
    in.Switches = Switches();
    in.Now = Now();
    in.Previous = Indicators();
    LastDecision = R::Conferencia(*db_, in);
    const R::TDecision& d = LastDecision;
    Paint(d.Indicators);
    // Reopened even for someone who is not a member, so the photo on the screen belongs to the
    // person just checked. It also has to be open before the full-screen viewer below binds to
    // dsCliente.
    qryCliente->Close();
    qryCliente->ParamByName(QStringLiteral("pCliente")).SetAsInteger(code);
    qryCliente->Open();
    if (!d.Member) return d.Text;

    MemberName = d.MemberName;
    GuestFlag = d.Guest;
    RelativeFlag = d.Relative;
    DeniedFlag = d.Denied;
    FeeExemptFlag = d.FeeExempt;
    // With profile B the holder takes the place of the person. If code 120 is checked and the
    // holder is 45, SelectedMember goes from 120 to 45, and the grant logs 45.
    if (d.SelectedMember) SelectedMember = *d.SelectedMember;
    if (d.RemarksShown) {
        Memo1->Lines().Assign(d.Remarks);
        Memo1->SetVisible(true);
        Memo1->BringToFront();
    }
    if (d.ShowPhoto) {
        auto* viewer = new TcadTelaCheiaF(nullptr);
        viewer->AutoClose = true;
        viewer->DBImage1->SetDataSource(dsCliente);
        viewer->DBImage1->SetDataField(QStringLiteral("CLI_FOTO"));
        // Shown without waiting, so a reply to the turnstile is not held up until the photo
        // closes.
        viewer->Show();
    }
    return d.Text;
}

// Takes the typed text into a modal lookup, runs the decision for the chosen person and grants at
// once when the squares allow it. An emptied field just drops the selection and the list.
void TcadEntradaClubeF::FlatEdit9Change(TObject*)
{
    const QString typed = FlatEdit9->Text();
    if (typed.isEmpty()) {
        SelectedMember = -1;
        qryAcessos->Close();
        return;
    }
    SelectedMember = -1;
    QString chosenName;
    {
        TcadBuscaClienteF lookup(nullptr, db_);
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        SelectedMember = lookup.CustomerCode;
        chosenName = lookup.CustomerName;
        // With the holder option ticked the same dialog runs twice: the first choice is handed
        // over as HolderCode, and the second replaces it. Cancelling the second leaves the holder
        // as the chosen person.
        if (SelectedMember >= 0 && suiCheckBox5->Checked()) {
            lookup.HolderCode = QString::number(SelectedMember);
            lookup.suiEdit1->SetText(QString());
            lookup.ShowModal();
            if (lookup.CustomerCode >= 0) {
                SelectedMember = lookup.CustomerCode;
                chosenName = lookup.CustomerName;
            }
            // The option lasts for one search. Its click handler would move the focus, so it is
            // muted while the tick is taken away.
            vcl::TMutedEvent<TNotifyEvent> mute(suiCheckBox5->OnClick);
            suiCheckBox5->SetChecked(false);
        }
    }
    SetMemberField(chosenName);
    MemberName = chosenName;
    if (SelectedMember >= 0) {
        DecisionText = Conferencia(SelectedMember);
        // The name from the decision replaces the one from the lookup, as Conferencia sets
        // MemberName for a member.
        if (!MemberName.isEmpty()) SetMemberField(MemberName);
    } else {
        qryAcessos->Close();
    }
    // An earlier passage event may have left this on. Left so, the grant for a person chosen by
    // hand would log the passage without releasing the arm.
    DeviceEventGrant = false;
    if (SelectedMember >= 0 && R::GrantsAtOnce(Indicators())) FlatButton2Click(FlatButton2);
}

void TcadEntradaClubeF::FlatEdit9Click(TObject*) { FlatEdit9->SelectAll(); }

void TcadEntradaClubeF::suiCheckBox5Click(TObject*)
{
    if (ScreenHidden) return;
    if (FlatEdit9->CanFocus()) FlatEdit9->SetFocus();
    FlatEdit9->SelectAll();
}

// ---- Grant -----------------------------------------------------------------------------------

void TcadEntradaClubeF::LogGrant(int member, const QString& form)
{
    // One reading of the clock serves both the stored row and the label, so the two show the same
    // time.
    const rtl::TDateTime at = Now();
    R::LogPassage(*db_, member, form, dadosF ? dadosF->UserCode : 0, at);
    Label5->SetCaption(R::LastAccessText(FlatEdit9->Text(), at));
    // Reopened so that the row just written appears in the grid.
    OpenAccessList(member);
}

// Reached from the button, from the automatic grant and from the 7X passage event. On 7X it logs
// the passage itself; on 8X it sends the release and leaves the logging to the passage report.
void TcadEntradaClubeF::FlatButton2Click(TObject*)
{
    if (SelectedMember <= 0) return;
    const bool profileB = ProfileB();
    const QString form = R::PassageForm(profileB, GuestFlag, RelativeFlag);
    // Member and form are held in locals because the question box below lets events run, and a
    // card read meanwhile changes SelectedMember and the flags.
    const int member = SelectedMember;
    if (!Version8x()) {
        // A repeated entry is questioned on 7X only. With the last passage at 10:00, a grant at
        // 10:20 asks first, while one at 10:45 goes straight on.
        const R::TReentry again = R::ReentryQuestion(R::LastPassage(*db_, member), Now());
        if (again.Ask && MessageDlg(again.Question, mtInformation, {mbYes, mbNo}, QStringLiteral("Informação"),
                                    {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
            return;
        FlatButton2->SetEnabled(false);
        FlatButton2->Repaint();
        // When the device itself reported the passage the arm has already turned, so no second
        // release is sent. With no device connected the passage is logged without a release.
        if (DeviceConnected && !DeviceEventGrant) {
            // Only a person the arm was released for is logged.
            try {
                Kernel1->ReleaseTurnstile(DeviceNumber, {ComboBox1->ItemIndex() == 1 ? 2 : 1, 10});
            } catch (const std::exception&) {
                proAtualizaStatus(QStringLiteral("Erro ao enviar dados."));
                // Nothing has been logged at this point, so the operator can press the button
                // again.
                FlatButton2->SetEnabled(true);
                return;
            }
            ShowPanel(kWaitingTurn, false);
            Panel1->SetTop(kPanelAway);
        }
        LogGrant(member, form);
    } else if (DeviceConnected) {
        try {
            SendTurnstileMessage(R::OperatorReleaseText(ReleaseSideCode));
        } catch (const std::exception&) {
            // A release that did not leave is no access granted.
            proAtualizaStatus(QStringLiteral("Erro ao enviar dados."));
            return;
        }
        // Started after the send, so a release that failed to leave does not begin a wait. The
        // passage report later brings back this member and form.
        pending_.Start(member, form, Now());
        ShowPanel(kWaitingTurn, false);
    }
    Shape4->SetVisible(true);
    Label10->SetVisible(true);
    Label10->BringToFront();
    // Switching off and on restarts the 1.5 seconds, so a second grant shows its mark for the full
    // time.
    Timer1->SetEnabled(false);
    Timer1->SetEnabled(true);
    if (!ScreenHidden && FlatEdit9->CanFocus()) FlatEdit9->SetFocus();
}

void TcadEntradaClubeF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    Shape4->SetVisible(false);
    Label10->SetVisible(false);
}

// ---- The access list, the photo and the receivables ------------------------------------------

bool AutorizaAcesso()
{
    // A supervisor who is already logged in is not asked for the password.
    if (dadosF && dadosF->IsSupervisor) return true;
    if (MessageDlg(QStringLiteral("Acesso Bloqueado!\nAutorizar com senha administradora?"), mtConfirmation,
                   {mbYes, mbNo}, QStringLiteral("Atenção"),
                   {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
        return false;
    TInputDialog input;
    input.Caption = QStringLiteral("Atenção");
    input.Prompt = QStringLiteral("Senha master");
    input.PasswordChar = QLatin1Char('*');
    input.UpperCase = true;
    input.ButtonCaptions = {{mbOK, QStringLiteral("&Confirmar")}, {mbCancel, QStringLiteral("&Cancelar")}};
    if (!input.Execute()) return false;
    QString typed = input.Value;
    // The value is copied before this, or the check would get blanks. Both variables are
    // overwritten once they have been used, so the password does not stay readable in them.
    input.Value.fill(QLatin1Char(' '));
    const auto check = cadContratoClubeRules::CheckSupervisorPassword(typed);
    typed.fill(QLatin1Char(' '));
    // Closed whatever the check said, so the password query is not left open behind the dialog.
    if (dadosF) dadosF->qrySenhaMaster->Close();
    if (check != cadContratoClubeRules::TPasswordCheck::Granted) {
        MessageDlg(QStringLiteral("SENHA INVÁLIDA!"), mtError, {mbOK}, QString(), {{mbOK, QStringLiteral("&OK")}});
        return false;
    }
    return true;
}

void TcadEntradaClubeF::ExcluirRegistro1Click(TObject*)
{
    if (!qryAcessos->Active() || qryAcessos->IsEmpty()) return;
    // Key and person are read before the dialogs, because a card read while they are open reloads
    // the list for somebody else. The row deleted is then still the one that was chosen.
    const int key = qryAcessos->FieldByName(QStringLiteral("ACESSOCLUB_CODIGO"))->AsInteger();
    const int person = qryAcessos->FieldByName(QStringLiteral("COD_CLIENTE"))->AsInteger();
    // A passage is the club's record of who came in: removing one is a supervisor's decision.
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Confirmação"),
                   {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) != mrYes)
        return;
    if (!AutorizaAcesso()) return;
    R::DeletePassage(*db_, key);
    if (SelectedMember > 0) {
        OpenAccessList(SelectedMember);
    } else {
        // With nobody selected, for instance after an unknown card, the list stays on the person
        // whose row was removed.
        OpenAccessList(person);
        SelectedMember = -1;
    }
}

void TcadEntradaClubeF::Image3Click(TObject*)
{
    // The viewer keeps Enter and Escape for itself while it is open.
    struct TKeepEnter {
        // Remembers the earlier setting and gives it back in the destructor, also when the viewer
        // throws. Because keep is declared before viewer, the viewer is destroyed first and the
        // setting returns after that.
        bool before = dadosF ? dadosF->KeepEnterKey : false;
        TKeepEnter()
        {
            if (dadosF) dadosF->KeepEnterKey = true;
        }
        ~TKeepEnter()
        {
            if (dadosF) dadosF->KeepEnterKey = before;
        }
    } keep;
    TcadTelaCheiaF viewer(nullptr);
    viewer.DBImage1->SetDataSource(dsCliente);
    viewer.DBImage1->SetDataField(QStringLiteral("CLI_FOTO"));
    viewer.ShowModal();
}

void TcadEntradaClubeF::Shape2MouseUp(TObject*)
{
    TcadConsultaReceberF console(nullptr, db_);
    // The receivables screen gets code and name joined by a hyphen, such as 45-NAME for code 45.
    // The code is SelectedMember, so after a profile B decision it is the holder's.
    console.edtCliente->SetText(QString::number(SelectedMember) + QLatin1Char('-') + MemberName);
    console.cbTodosClientes->SetChecked(false);
    console.PorCliente = true;
    console.ShowModal();
}

// ---- The turnstile ---------------------------------------------------------------------------

void TcadEntradaClubeF::FlatButton1Click(TObject*)
{
    if (Version8x()) {
        Conecta8x();
        return;
    }
    Conecta7x();
}

// ---- The 7X device -----------------------------------------------------------------------------

bool TcadEntradaClubeF::TurnstileOwner() const
{
    // The instance known to the main window shares that window's flag, which decides whether a
    // CATRACA notice concerns this station. Any other instance keeps its own.
    if (principalF && cadEntradaClubeF == this) return principalF->TurnstileOwner;
    return ownTurnstile_;
}

void TcadEntradaClubeF::SetTurnstileOwner(bool on)
{
    ownTurnstile_ = on;
    if (principalF && cadEntradaClubeF == this) principalF->TurnstileOwner = on;
}

// Sets lamp, caption and DeviceConnected together. The connect button, the monitor and the grant
// each read a different one of the three, so they must not drift apart.
void TcadEntradaClubeF::ShowDeviceState(bool connected)
{
    Shape10->SetBrushColor(connected ? R::kLime : clRed);
    FlatButton1->SetCaption(connected ? QStringLiteral("Desativar Catraca") : QStringLiteral("Ativar Catraca"));
    DeviceConnected = connected;
}

void TcadEntradaClubeF::Disconnect7x()
{
    try {
        Kernel1->Disconnect();
    } catch (const std::exception&) {
        // Letting go of a device that is gone already changes nothing.
    }
}

// Works as a toggle on the button's caption. Switching on claims the turnstile in the database
// first, so that the station holding it lets go, and then connects.
void TcadEntradaClubeF::Conecta7x()
{
    if (FlatButton1->Caption() != QLatin1String("Ativar Catraca")) {
        SetTurnstileOwner(false);
        Disconnect7x();
        proAtualizaStatus(QStringLiteral("Desconectado"));
        ShowDeviceState(false);
        return;
    }
    if (!ScreenHidden) {
        R::TakeTurnstile(*db_);
        // The station that held the device lets it go meanwhile.
        cadSleepU::Wait(this, QStringLiteral("Conectando catraca...."), 10);
        // Set after the wait on purpose: a station marked as owner answers the CATRACA notice,
        // finds status 2 and disconnects. Claiming ownership earlier could make this station react
        // to its own claim.
        SetTurnstileOwner(true);
    }
    // Any connection left from before is dropped, so the new one starts from a closed device.
    Disconnect7x();
    ConnectKernel();
}

void TcadEntradaClubeF::ConnectKernel()
{
    devices::kernel7x::SComConfig config;
    config.Address = Edit2->Text().trimmed();
    config.Port = rtl::StrToInt(Edit1->Text().trimmed());
    int device = 0;
    if (Kernel1->OpenDevice(config, device)) {
        Kernel1->SetDeviceOption(device, 2);
        Kernel1->SetDeviceParameter(device, 0);
    }
    // Success is judged by whether the device's configuration can be read, not by whether opening
    // it worked.
    const bool connected = Kernel1->ReadDeviceConfiguration(device);
    if (RxSwitch1->Checked()) {
        // The monitor's 15 seconds are counted afresh from this attempt, so its next check does
        // not follow right behind.
        Timer4->SetEnabled(false);
        Timer4->SetInterval(15000);
        Timer4->SetEnabled(true);
        Label8->SetCaption(QStringLiteral("Verificando..."));
    }
    if (connected) {
        ShowDeviceState(true);
        proAtualizaStatus(QStringLiteral("Conectado"));
        SetTurnstileOwner(true);
        DeviceNumber = 0;
        return;
    }
    proAtualizaStatus(QStringLiteral("Falha ao conectar ao equipamento."));
    Kernel1->CloseDevice(device);
    ShowDeviceState(false);
    // A failed attempt gives up ownership too, so later notices do not involve this station. With
    // the monitor switched on, Timer4 is still running and tries again.
    SetTurnstileOwner(false);
    Disconnect7x();
}

// Event 0 is a card read and needs an answer through the same threadIndex; event 4 is the passage
// and runs the grant; other codes just show their text. The squares are reset for each of them,
// but SelectedMember and the flags survive until the next card, which is how event 4 knows whom to
// log.
void TcadEntradaClubeF::Kernel1Registro(TObject*, int threadIndex)
{
    try {
        Memo1->SetVisible(false);
        const devices::kernel7x::SRegistro event = Kernel1->ReadEvent(threadIndex);
        CloseMember();
        Paint(R::WaitingIndicators());
        if (event.Event == 0) {
            DecisionText.clear();
            SelectedMember = -1;
            const std::optional<R::TCardOwner> owner =
                R::FindCard(*db_, FuncoesU::StripLeadingZeros(event.Card.trimmed()), ProfileB());
            devices::kernel7x::SResposta reply;
            reply.Time = 10;
            if (owner) {
                SelectedMember = owner->Code;
                DecisionText = Conferencia(owner->Code);
                SetMemberField(owner->Name);
                MemberName = owner->Name;
                reply.Text = DecisionText;
                // 0 keeps the arm closed, 1 releases to the left and 2 to the right, matching the
                // sides used for a release by hand.
                reply.Action = LastDecision.Release ? (ComboBox1->ItemIndex() == 1 ? 2 : 1) : 0;
                if (LastDecision.Release) ShowPanel(kWaitingTurn, false);
            } else {
                reply.Action = 0;
                // Padded so that the first word fills the display's 16 characters: 11 letters and
                // 5 blanks. The rest then begins on the second line.
                reply.Text = QStringLiteral("Carteirinha     Não Cadastrada");
            }
            Kernel1->SendReply(threadIndex, reply);
            return;
        }
        if (event.Event == 4) {
            Panel1->SetTop(kPanelAway);
            // Tells the grant that the arm has turned. It then logs the passage without sending
            // another release.
            DeviceEventGrant = true;
            FlatButton2Click(FlatButton2);
            return;
        }
        ShowPanel(QStringLiteral(">> ") + R::DeviceEventText(event.Event) + QStringLiteral(" <<"), true);
        // ShowPanel has just started the timer that puts an alarm away. The panel is moved off
        // here directly, so the timer has nothing left to do.
        TimerPainel->SetEnabled(false);
        Panel1->SetTop(kPanelAway);
    } catch (const std::exception&) {
        Panel1->SetTop(kPanelAway);
    }
}

// Runs after the main window heard that the turnstile changed hands, and settles by CATRACA_STATUS
// whether to let go of the device or connect again.
void TcadEntradaClubeF::timerAtivaTimer(TObject*)
{
    timerAtiva->SetEnabled(false);
    if (RxSwitch1->Checked()) {
        MonitorHold = true;
        Timer4->SetEnabled(false);
        // The monitor would find the red lamp and reconnect within 15 seconds. A full minute gives
        // the station that claimed the device time to take it.
        Timer4->SetInterval(60000);
        Timer4->SetEnabled(true);
        Label8->SetCaption(QStringLiteral("Aguarde 60seg."));
        MonitorHold = false;
    }
    const int status = R::TurnstileStatus(*db_);
    if (status == 0 || status == 2) {
        Disconnect7x();
        proAtualizaStatus(QStringLiteral("Desconectado"));
        ShowDeviceState(false);
        // Status 2 means another station claimed the device, so ownership ends. With status 0 the
        // device is just disconnected, and this station stays the owner and goes on hearing later
        // notices.
        if (status == 2) SetTurnstileOwner(false);
        return;
    }
    FlatButton1->SetCaption(QStringLiteral("Desativar Catraca"));
    ConnectKernel();
}

void TcadEntradaClubeF::RxSwitch1Click(TObject*)
{
    if (RxSwitch1->Checked()) {
        Label8->SetCaption(QStringLiteral("Verificando..."));
        Label8->Repaint();
        Timer4->SetEnabled(true);
        return;
    }
    Timer4->SetEnabled(false);
    Label8->SetCaption(QStringLiteral("Desativado"));
    // Switching the monitor off does more than stop the timer: it also gives up the turnstile and
    // disconnects it.
    SetTurnstileOwner(false);
    Disconnect7x();
    proAtualizaStatus(QStringLiteral("Desconectado"));
    ShowDeviceState(false);
}

void TcadEntradaClubeF::Timer4Timer(TObject*)
{
    if (MonitorHold) return;
    // Stopped while the check runs and started again at the end, because connecting can take
    // longer than the interval and checks must not overlap.
    Timer4->SetEnabled(false);
    Timer4->SetInterval(15000);
    Label8->SetCaption(QStringLiteral("Verificando..."));
    Label8->Repaint();
    if (Shape10->BrushColor() == clRed) {
        Disconnect7x();
        proAtualizaStatus(QStringLiteral("Desconectado"));
        ConnectKernel();
        // ConnectKernel returns nothing, so its outcome is taken from the status text it has just
        // set.
        Label8->SetCaption(stbrHint->SimpleText());
    } else {
        Label8->SetCaption(QStringLiteral("Conectado"));
        proAtualizaStatus(QStringLiteral("Conectado"));
    }
    // The switch is read again here, so the monitor stays off if it was turned off in the
    // meantime.
    if (RxSwitch1->Checked()) Timer4->SetEnabled(true);
}

// Like its 7X counterpart a toggle on the button's caption, but it does not claim the turnstile in
// the database. When connecting, caption and lamp change later, in TurnstileConnected.
void TcadEntradaClubeF::Conecta8x()
{
    if (FlatButton1->Caption() != QLatin1String("Ativar Catraca")) {
        proAtualizaStatus(QStringLiteral("Desconectado de ") + ClienteGPRS->Host);
        ClienteGPRS->SetActive(false);
        FlatButton1->SetCaption(QStringLiteral("Ativar Catraca"));
        Shape10->SetBrushColor(clRed);
        DeviceConnected = false;
        // A release still waiting is forgotten, so a passage reported after the next connection is
        // not logged for it.
        pending_.Clear();
        return;
    }
    ClienteGPRS->Host = Edit2->Text().trimmed();
    ClienteGPRS->Port = rtl::StrToInt(Edit1->Text().trimmed());
    ClienteGPRS->SetActive(true);
    cadSleepU::Wait(this, QStringLiteral("Conectando catraca...."), 10);
}

void TcadEntradaClubeF::TurnstileConnected()
{
    proAtualizaStatus(QStringLiteral("Conectado à ") + ClienteGPRS->Host);
    FlatButton1->SetCaption(QStringLiteral("Desativar Catraca"));
    Shape10->SetBrushColor(R::kLime);
    DeviceConnected = true;
}

// A failed send reaches the caller as an exception. Every caller catches it and decides what is
// left undone, such as starting the wait for a passage.
void TcadEntradaClubeF::SendTurnstileMessage(const QString& text) { ClienteGPRS->Send(text); }

void TcadEntradaClubeF::ShowPanel(const QString& caption, bool alarm)
{
    Panel1->SetCaption(caption);
    Panel1->SetColor(alarm ? clRed : clWhite);
    TFont f = Panel1->Font();
    f.SetColor(alarm ? clWhite : clBlack);
    Panel1->SetTop(kPanelShown);
    Panel1->BringToFront();
    Panel1->Repaint();
    // The panel goes away later while frames and painting go on.
    TimerPainel->SetEnabled(false);
    // An alarm disappears after 2 seconds. The waiting message has no time limit here and stays
    // until a later step moves or replaces it.
    if (alarm) TimerPainel->SetEnabled(true);
}

void TcadEntradaClubeF::TimerPainelTimer(TObject*)
{
    TimerPainel->SetEnabled(false);
    Panel1->SetTop(kPanelAway);
}

// Handles one text from the 8X controller. A card read is decided and answered with a release or a
// refusal; a passage or time-out report counts only when it answers a release still waiting. Other
// texts fall through without effect.
void TcadEntradaClubeF::HandleTurnstileFrame(const QString& text)
{
    const R::TFrameKind kind = R::FrameKind(text);
    if (kind == R::TFrameKind::Card) {
        DecisionText.clear();
        SelectedMember = -1;
        // A new card ends the wait for the previous person, whose release must not be matched with
        // the passage that follows.
        pending_.Clear();
        Label5->SetCaption(QString());
        SetMemberField(QString());
        Paint(R::WaitingIndicators());
        const bool profileB = ProfileB();
        const std::optional<R::TCardOwner> owner = R::FindCard(*db_, R::CardNumber(text), profileB);
        bool release = false;
        if (owner) {
            // Set before the decision, which may put the holder in its place.
            SelectedMember = owner->Code;
            DecisionText = Conferencia(owner->Code);
            Application->ProcessMessages();
            release = LastDecision.Release;
            SetMemberField(owner->Name);
            MemberName = owner->Name;
        }
        if (release) {
            try {
                SendTurnstileMessage(R::ReleaseText(ReleaseSideCode, DecisionText));
            } catch (const std::exception&) {
                proAtualizaStatus(QStringLiteral("Erro ao enviar dados."));
                // Without a release sent there is no wait to start and no passage to announce.
                return;
            }
            // Uses SelectedMember and not owner->Code, so with profile B the passage goes to the
            // holder the decision chose.
            pending_.Start(SelectedMember, R::PassageForm(profileB, GuestFlag, RelativeFlag), Now());
            ShowPanel(kWaitingTurn, false);
            return;
        }
        QString caption;
        QString answer;
        // Still -1 only if no owner was found. A refused person has a code and gets the decision's
        // own text instead of the not-found message.
        if (SelectedMember == -1) {
            Paint(R::WaitingIndicators());
            CloseMember();
            SetMemberField(QString());
            Application->ProcessMessages();
            answer = R::kNotFoundText;
            caption = QStringLiteral(">> CLIENTE NÃO ENCONTRADO <<");
        } else {
            answer = R::RefusalText(DecisionText);
            caption = QStringLiteral(">> CLIENTE BLOQUEADO <<");
        }
        try {
            SendTurnstileMessage(answer);
        } catch (const std::exception&) {
            proAtualizaStatus(QStringLiteral("Erro ao enviar dados."));
        }
        // Shown even if the answer could not be sent, so the operator sees the refusal in any
        // case.
        ShowPanel(caption, true);
        return;
    }
    if (kind == R::TFrameKind::Passage) {
        Panel1->SetTop(kPanelAway);
        const auto waiting = pending_.Take(Now());
        // An arm that turns with no release waiting is not logged. For a release at 10:00:00, a
        // report at 10:00:12 is within the 30 seconds and counts, while one at 10:00:45 does not.
        if (!waiting) return;
        FlatButton2->SetEnabled(false);
        FlatButton2->Repaint();
        // Member and form come from the waiting release, since the operator may have picked
        // someone else on the screen before the arm turned.
        LogGrant(waiting->Member, waiting->Form);
        return;
    }
    if (kind == R::TFrameKind::Timeout) {
        // Take also forgets the release, so a passage reported after the time-out is not logged.
        if (!pending_.Take(Now())) return;
        try {
            SendTurnstileMessage(R::kTimeoutText);
        } catch (const std::exception&) {
            proAtualizaStatus(QStringLiteral("Erro ao enviar dados."));
        }
        ShowPanel(QStringLiteral(">> Tempo Esgotado <<"), true);
    }
}

// ---- The main window -------------------------------------------------------------------------

namespace cadEntradaClubeScreens {

// Registers the names under which the main window opens the screen, shuts the devices down and
// passes on a turnstile notice. The last two do nothing until the screen has been opened once.
void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadEntradaClubeF"), [](TprincipalF& main) {
        // Created at the first opening and reused afterwards, so reopening finds the device
        // connection and the selected person as they were left.
        if (!cadEntradaClubeF) cadEntradaClubeF = new TcadEntradaClubeF(&main);
        cadEntradaClubeF->ScreenHidden = false;
        cadEntradaClubeF->Show();
        cadEntradaClubeF->raise();
        cadEntradaClubeF->activateWindow();
    });
    PrincipalScreens::Register(QStringLiteral("TcadEntradaClubeF.Close"), [](TprincipalF&) {
        if (!cadEntradaClubeF) return;
        // Stays on from here, which keeps Timer4Timer from connecting again while the program
        // closes.
        cadEntradaClubeF->MonitorHold = true;
        // Conecta8x is a toggle, so it is called only while connected; otherwise it would open a
        // connection.
        if (cadEntradaClubeF->DeviceConnected && cadEntradaClubeF->Version8x()) cadEntradaClubeF->Conecta8x();
        cadEntradaClubeF->Kernel1->Disconnect();
    });
    // The main window heard "CATRACA" while this station holds the 7X device.
    PrincipalScreens::Register(QStringLiteral("TcadEntradaClubeF.timerAtiva"), [](TprincipalF&) {
        // Only the timer is started here. The status query and a possible reconnect run 100 ms
        // later, outside the main window's own handling of the notice.
        if (cadEntradaClubeF) cadEntradaClubeF->timerAtiva->SetEnabled(true);
    });
}

} // namespace cadEntradaClubeScreens
