#include "core/principalServicesU.h"

#include "core/ConfigFiscalU.h"
#include "core/DadosU.h"
#include "core/SplashU.h"
#include "core/dmNFEU.h"
#include "core/principalRules.h"
#include "core/principalU.h"
#include "platform/data/DBEvents.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/devices/CashDrawer.h"
#include "platform/print/Printers.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>

#include <iterator>

namespace R = PrincipalServicesRules;

namespace {

// ---- Control classes the navigation tells apart ----------------------------------------------
// The skinned and flat packs share the platform's classes; their members keep the pack's name.

bool NameStarts(const TControl* c, const char* prefix)
{
    return c && c->Name().startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

bool IsButton(const TControl* c) { return c && dynamic_cast<const TButton*>(c); }
bool IsSkinnedButton(const TControl* c) { return IsButton(c) && NameStarts(c, "suiButton"); }
bool IsTypedEntry(const TControl* c) { return c && ClassNameOf(typeid(*c)) == QLatin1String("TFlatEdit"); }
bool IsFlatCombo(const TControl* c) { return c && dynamic_cast<const TComboBox*>(c) && NameStarts(c, "FlatCombo"); }
bool IsSkinnedMaskEdit(const TControl* c)
{
    return c && dynamic_cast<const TMaskEdit*>(c) && NameStarts(c, "suiMaskEdit");
}
bool IsFlatButton(const TControl* c) { return IsButton(c) && NameStarts(c, "FlatButton"); }

bool IsMemo(const QWidget* w) { return qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w); }
bool IsGrid(const QWidget* w) { return qobject_cast<const QAbstractItemView*>(w); }

bool IsWheelList(const TControl* c)
{
    return c && (dynamic_cast<const TDBGrid*>(c) || dynamic_cast<const TDBLookupComboBox*>(c) ||
                 dynamic_cast<const TComboBox*>(c));
}

// The control a widget belongs to: itself or its nearest control ancestor inside its window.
TControl* ControlOf(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (TControl* c = TControl::FromWidget(w)) return w->isWindow() ? nullptr : c;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

TControl* FocusedControl()
{
    QWidget* w = QApplication::focusWidget();
    if (!w)
        if (TForm* f = Application->ActiveForm()) w = f->focusWidget();
    return ControlOf(w);
}

// Masked entries and entries named for a password never reach the log.
bool IsPasswordField(QWidget* target, TControl* control)
{
    if (auto* le = qobject_cast<QLineEdit*>(target); le && le->echoMode() != QLineEdit::Normal) return true;
    if (auto* e = dynamic_cast<TEdit*>(control); e && !e->PasswordChar().isNull()) return true;
    for (QWidget* w = target; w && !w->isWindow(); w = w->parentWidget())
        if (w->property(R::kPasswordEntryProperty).toBool()) return true;
    return control && R::NamesPasswordField(control->Name());
}

QString ExceptionText(const std::exception& e)
{
    if (auto* re = dynamic_cast<const rtl::Exception*>(&e)) return re->Message();
    return QString::fromUtf8(e.what());
}

R::TExceptionFacts FactsOf(const std::exception& e)
{
    R::TExceptionFacts f;
    f.Message = ExceptionText(e);
    f.ConversionError = dynamic_cast<const rtl::EConvertError*>(&e) != nullptr;
    f.DatabaseError = dynamic_cast<const EDatabaseError*>(&e) != nullptr;
    const auto* fb = dynamic_cast<const EFirebirdError*>(&e);
    const bool layerConflict = dynamic_cast<const EUpdateConflict*>(&e) != nullptr;
    f.EngineError = fb && !layerConflict;
    f.NotNullViolation = fb && fb->IsNotNullViolation();
    f.UpdateConflict = layerConflict || (fb && fb->IsUpdateConflict());
    f.CorruptDatabase = fb && fb->IsCorruptDatabase();
    return f;
}

QString StationText(const QString& field)
{
    if (!dadosF || !dadosF->qryECF->Active()) return QString();
    TField* f = dadosF->qryECF->FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

void EnsureStationRow()
{
    if (dadosF && !dadosF->qryECF->Active()) dadosF->ReopenECF();
}

int RunCount(const R::TCounterStatement& st)
{
    TQuery* q = dadosF->qryPrincipal;
    q->Close();
    q->SQL.Clear();
    for (const QString& line : st.Sql) q->SQL.Add(line);
    for (const auto& [name, value] : st.Params) {
        if (value.typeId() == QMetaType::QDateTime)
            q->ParamByName(name).SetAsDateTime(rtl::QDateTimeToDateTime(value.toDateTime()));
        else q->ParamByName(name).SetAsInteger(value.toInt());
    }
    q->Open();
    const int count = q->Fields(0)->AsInteger();
    q->Close();
    return count;
}

void ShowCount(TLabel* label, const R::TCounterStatement& st) { label->SetCaption(QString::number(RunCount(st))); }

// ---- Activity log ------------------------------------------------------------------------

void LogActivity(TprincipalF& main, TPrincipalServices& services, const TAppMessage& Msg)
{
    TForm* form = Application->ActiveForm();
    if (!form) form = Msg.Form;
    const QString formName = form ? form->FormName() : QString();
    const bool messageBox = formName.startsWith(QLatin1String("frmMsg"));
    if (form && formName != QLatin1String("SplashF") && !messageBox) {
        main.CurrentFormName = formName;
        main.LastMessageText.clear();
    }
    if (main.CurrentFormName != main.LastFormName) {
        services.AppendLog(R::FormRecord(main.CurrentFormName, rtl::Now(), dadosF->UserLogin), true);
        main.LastFormName = main.CurrentFormName;
    }
    if (TControl* focused = FocusedControl()) {
        const QString name = focused->Name();
        if (!name.isEmpty() && name != formName) {
            main.CurrentControlName = name;
            if (main.CurrentControlName != main.LastControlName) {
                services.AppendLog(R::ControlRecord(name), false);
                main.LastControlName = name;
            }
        }
    }
    if (Msg.Kind != TAppMessage::KeyDown || !Msg.Key) return;
    const bool systemKey = Msg.Shift.Contains(ssAlt) || Msg.Key == VK_MENU || Msg.Key == VK_F10;
    if (systemKey || IsPasswordField(Msg.Target, Msg.Control)) return;
    QString keyName;
    if (const int qtKey = QtKeyFromVirtualKey(Msg.Key))
        keyName = QKeySequence(qtKey).toString(QKeySequence::NativeText);
    const bool shift = Msg.Shift.Contains(ssShift);
    // The lock state is not known here; a letter's typed case tells it (upper exactly when
    // one of Shift and Caps Lock holds).
    bool capsLock = IsKeyDown(VK_CAPITAL);
    if (Msg.Key >= 'A' && Msg.Key <= 'Z' && Msg.Char.isLetter()) capsLock = Msg.Char.isUpper() != shift;
    const QString token = R::KeyToken(Msg.Key, shift, capsLock, keyName);
    if (!token.isEmpty()) services.AppendLog(token, R::KeyEndsLine(Msg.Key));
}

// ---- Inactivity ----------------------------------------------------------------------------

void ArmIdleTimer(TprincipalF& main)
{
    int ms = main.Timer3->Interval();
    if (dadosF->qryECF->Active())
        if (TField* f = dadosF->qryECF->FindField(QStringLiteral("ECF_TEMPO")))
            ms = PrincipalRules::IdleIntervalMs(f->AsFloat());
    main.Timer3->SetEnabled(false);
    main.Timer3->SetInterval(ms);
    // No time set: the station never logs off by itself.
    if (ms > 0) main.Timer3->SetEnabled(true);
}

// ---- Enter and Escape ----------------------------------------------------------------------

void Swallow(TAppMessage& Msg)
{
    Msg.Key = 0;
    Msg.Char = QChar();
}

// Returns true when the message is consumed.
bool Navigate(TprincipalF& main, TAppMessage& Msg)
{
    const bool keyDown = Msg.Kind == TAppMessage::KeyDown;
    const bool enter = keyDown && Msg.Key == VK_RETURN && !Msg.Shift.Contains(ssCtrl) && !Msg.Shift.Contains(ssAlt);
    const bool escape = keyDown && Msg.Key == VK_ESCAPE && Msg.Shift.Empty();
    QWidget* target = Msg.Target;

    if (qobject_cast<QRadioButton*>(target)) {
        if (enter || escape) {
            SelectNext(ControlOf(target) ? ControlOf(target)->Widget() : target, enter);
            Swallow(Msg);
        }
        return false;
    }

    bool dropKey = false;
    if ((enter || escape) && qobject_cast<QCheckBox*>(target)) dropKey = true;

    if (Msg.Kind == TAppMessage::MouseWheel) {
        TControl* focused = FocusedControl();
        if (IsWheelList(focused)) {
            SendKey(Msg.WheelDelta > 0 ? VK_UP : VK_DOWN);
            return true;
        }
        return false;
    }

    TControl* c = Msg.Control;
    if (keyDown && c && Msg.Form && !IsMemo(target) && !IsGrid(target) && !IsSkinnedButton(c)) {
        if (enter) {
            if (IsButton(c)) {
                // The focused button takes the Enter itself, so the form's default button does not.
                Swallow(Msg);
                c->Click();
                return true;
            }
            if (!IsFlatCombo(c) && !c->Name().isEmpty()) {
                PostKey(VK_TAB);
                if (IsTypedEntry(c)) dropKey = true;
            }
        } else if (escape) {
            PostKey(VK_TAB, {ssShift});
            Swallow(Msg);
            return false;
        }
    }
    if (escape && c && (IsSkinnedButton(c) || dynamic_cast<TDBRadioGroup*>(ControlOf(target)))) {
        SelectNext(ControlOf(target)->Widget(), false);
        Swallow(Msg);
        return false;
    }
    if (enter && (IsTypedEntry(c) || IsSkinnedMaskEdit(c))) dropKey = true;
    if (enter && IsSkinnedButton(c)) {
        Swallow(Msg);
        if (main.EnterSkipsButtons) SelectNext(c->Widget(), true);
        else c->Click(); // the skinned button clicks on Enter
        return true;
    }
    if (dropKey) Swallow(Msg);
    return false;
}

// F1 to F12 on a focused flat button of another screen also reach that screen's key handler.
void HandFunctionKey(TprincipalF& main, const TAppMessage& Msg)
{
    if (Msg.Kind != TAppMessage::KeyDown || Msg.Key < VK_F1 || Msg.Key > VK_F12) return;
    TForm* form = Application->ActiveForm();
    if (!form || form == &main || !form->OnKeyDown || form->KeyPreview()) return;
    if (!IsFlatButton(Msg.Control)) return;
    Word key = Msg.Key;
    try {
        form->OnKeyDown(form, key, TShiftState());
    } catch (...) {
        // The form shows its own errors; a failing key must not break the main window's filter.
    }
}

} // namespace

QStringList ShownErrorTexts(const std::exception& e) { return R::ShownMessages(FactsOf(e)); }

QString DatabaseCause(const std::exception& e)
{
    if (!dynamic_cast<const EFirebirdError*>(&e)) return QString();
    return R::DatabaseCause(ExceptionText(e));
}

// ---- TPrincipalServices --------------------------------------------------------------------

TPrincipalServices::TPrincipalServices(TprincipalF& main) : QObject(&main), main_(main)
{
    setObjectName(QStringLiteral("PrincipalServices"));
    SetDialogObserver([this](const TDialogRequest& r) { DialogShown(r); });
    data::SetEventExceptionHandler([](std::exception_ptr e) { HandleEventException(nullptr, e); });
}

TPrincipalServices::~TPrincipalServices()
{
    SetDialogObserver(nullptr);
    data::SetEventExceptionHandler(nullptr);
}

devices::TCashDrawer& TPrincipalServices::RvdGAV1()
{
    if (!drawer_) {
        drawer_ = std::make_unique<devices::TCashDrawer>();
        drawer_->Model = devices::gavSerialGerbo;
        drawer_->SetPort(QStringLiteral("COM4"));
        drawer_->Command = QStringLiteral("#027,v,#140 | Bematech");
        drawer_->OpenInterval = 5000;
    }
    return *drawer_;
}

void TPrincipalServices::AppendLog(const QString& text, bool endLine)
{
    const QString path = win::MapFileForWriting(R::ActivityLogFileName(rtl::Now()));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o log de atividades em %1.").arg(path));
    QByteArray bytes = text.toUtf8();
    if (endLine) bytes += "\r\n";
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (!ok) throw rtl::Exception(QStringLiteral("Não foi possível gravar o log de atividades em %1.").arg(path));
    LogFailureReported = false;
}

void TPrincipalServices::DialogShown(const TDialogRequest& request)
{
    if (!dadosF || !dadosF->ActivityLogOn || request.Kind != TDialogRequest::Message) return;
    if (request.Text == main_.LastMessageText) return;
    main_.LastMessageText = request.Text;
    // A failing log must not keep the message from being shown.
    try {
        AppendLog(R::MessageRecord(request.Text), true);
    } catch (...) {
        // The message is still shown (above).
    }
}

TPrincipalServices& PrincipalServices(TprincipalF& main)
{
    if (auto* s = main.findChild<TPrincipalServices*>(QStringLiteral("PrincipalServices"), Qt::FindDirectChildrenOnly))
        return *s;
    return *new TPrincipalServices(main);
}

// ---- Message hook and exception handler ----------------------------------------------------

void TprincipalF::ApplicationEvents1Message(TAppMessage& Msg, bool& Handled)
{
    TPrincipalServices& services = PrincipalServices(*this);
    if (dadosF && dadosF->ActivityLogOn) {
        try {
            LogActivity(*this, services, Msg);
        } catch (...) {
            // Reported once until the log is writable again: the report itself makes messages,
            // each of which would fail and report again.
            if (!services.LogFailureReported) {
                services.LogFailureReported = true;
                HandleEventException(nullptr, std::current_exception());
            }
        }
    }

    if ((Msg.Kind == TAppMessage::KeyDown || Msg.Kind == TAppMessage::MouseMove) && dadosF &&
        !dadosF->UserLogin.isEmpty() && !LoggedOff)
        ArmIdleTimer(*this);

    // The platform's own dialogs (message and input boxes, popup menus) keep their keys: Escape
    // answers the box, Enter its focused button, and no hot key of the window runs behind it.
    if (Msg.Target && !dynamic_cast<TForm*>(Msg.Target->window())) return;

    const bool keepKeys = dadosF && dadosF->KeepEnterKey;
    if (!keepKeys && Navigate(*this, Msg)) {
        Handled = true;
        return;
    }
    if (Msg.Kind == TAppMessage::KeyDown && Msg.Key == 0) return;

    if (TeclasAtalho(Msg)) {
        Handled = true;
        return;
    }
    if (!keepKeys) HandFunctionKey(*this, Msg);
}

void TprincipalF::ApplicationEvents1Exception(TObject*, const std::exception& E)
{
    PrincipalServices(*this);
    TForm* active = Application->ActiveForm();
    CurrentFormName = active ? active->FormName() : FormName();
    const QString message = ExceptionText(E);
    if (R::IsIgnoredFocusError(message)) return;
    try {
        const QStringList lines = R::ErrorFileLines(CurrentFormName, message);
        // Two errors in the same second each keep their file.
        const rtl::TDateTime now = rtl::Now();
        QString path = win::MapFileForWriting(R::ErrorFileName(CurrentFormName, now));
        for (int n = 2; QFile::exists(path) && n < 100; ++n)
            path = win::MapFileForWriting(R::ErrorFileName(CurrentFormName, now, n));
        if (dadosF) {
            dadosF->ScratchList = lines;
            rtl::SaveToFile(dadosF->ScratchList, path);
        } else {
            rtl::SaveToFile(lines, path);
        }
    } catch (...) {
        // The error file itself cannot be written: nowhere is left to tell.
    }
    for (const QString& text : R::ShownMessages(FactsOf(E))) suiMessageDialog4->ShowModal(text);
}

// ---- Timers --------------------------------------------------------------------------------

void TprincipalF::Timer1Timer(TObject*)
{
    Timer1->SetEnabled(false);
    // Opening the drawer never bothers the operator: a missing port or model is ignored.
    try {
        if (!dadosF) return;
        EnsureStationRow();
        R::TDrawerStation station;
        station.DrawerPort = StationText(QStringLiteral("ECF_PORTAGAVETA"));
        station.CutPort = StationText(QStringLiteral("ECF_PORTACORTE"));
        station.FiscalPrinter = StationText(QStringLiteral("ECF_IMPRESSORA_FISCAL"));
        station.Model = StationText(QStringLiteral("ECF_IMPRESSORA"));
        station.NonFiscalPrinter = StationText(QStringLiteral("ECF_IMPRESSORA_NFISCAL"));
        station.NfcePrinter = StationText(QStringLiteral("ECF_IMPRESSORA_NFCE"));
        const R::TDrawerAction action = R::DrawerAction(station);
        TPrincipalServices& services = PrincipalServices(*this);
        switch (action.Kind) {
        case R::TDrawerAction::Nothing: break;
        case R::TDrawerAction::DrawerDriver: {
            devices::TCashDrawer& drawer = services.RvdGAV1();
            drawer.SetPort(action.Port);
            if (!drawer.IsOpen()) drawer.Open();
            drawer.IsOpen();
            break;
        }
        case R::TDrawerAction::Pulse: devices::PulseDrawer(action.Model, action.Port); break;
        case R::TDrawerAction::PrinterCut:
            FuncoesU::SelectNfcePrinter();
            Printer().PrintRichText(QStringLiteral("CORTAR"), QStringLiteral("."));
            break;
        case R::TDrawerAction::QueueJob: {
            TTable* fila = dadosF->tbFila;
            if (!fila->Active()) fila->Open();
            dadosF->qrySeqFila->Close();
            dadosF->qrySeqFila->Open();
            const int key = dadosF->qrySeqFila->FieldByName(QStringLiteral("NOVOID"))->AsInteger();
            dadosF->qrySeqFila->Close();
            fila->Append();
            fila->FieldByName(QStringLiteral("FILA_CODIGO"))->SetAsInteger(key);
            fila->FieldByName(QStringLiteral("ECF_NRCAIXA"))->SetAsInteger(rtl::StrToInt(dadosF->RegisterNumber));
            fila->FieldByName(QStringLiteral("FILA_USUARIO"))->SetAsString(dadosF->UserLogin);
            fila->FieldByName(QStringLiteral("FILA_TIPO"))->SetAsString(QStringLiteral("G"));
            fila->Post();
            break;
        }
        }
    } catch (...) {
        // A drawer that does not answer leaves the register alone, as every drawer step does.
    }
}

void TprincipalF::Timer2Timer(TObject*)
{
    Timer2->SetEnabled(false);
    if (!dadosF) return;
    const rtl::TDateTime today = rtl::Date();
    ShowCount(Label4, R::BirthdaysOfMonth(today));
    ShowCount(Label8, R::BirthdaysOfDay(today));
}

void TprincipalF::Timer3Timer(TObject*)
{
    Timer3->SetEnabled(false);
    if (Timer3->Interval() <= 0) return;
    if (dadosF) dadosF->ReloginPending = true;
    ClickIfEnabled(suiButton43);
}

void TprincipalF::timerReceberTimer(TObject*)
{
    timerReceber->SetEnabled(false);
    if (!dadosF) return;
    const rtl::TDateTime now = rtl::Now();
    ShowCount(Label9, R::ReceivablesOfMonth(now));
    ShowCount(Label13, R::ReceivablesOfDay(now));
    ShowCount(Label10, R::ReceivablesOverdue(now));
}

void TprincipalF::timerPagarTimer(TObject*)
{
    timerPagar->SetEnabled(false);
    if (!dadosF) return;
    const rtl::TDateTime now = rtl::Now();
    ShowCount(Label11, R::PayablesOfMonth(now));
    ShowCount(Label14, R::PayablesOfDay(now));
    ShowCount(Label12, R::PayablesOverdue(now));
}

void TprincipalF::timerOcultaSplashTimer(TObject*)
{
    timerOcultaSplash->SetEnabled(false);
    HideSplash();
    BringToFront();
    QTimer::singleShot(0, this, [this] { timerOcultaSplash->OnTimer = nullptr; });
}

void TprincipalF::timerNFCETimer(TObject*)
{
    timerNFCE->SetEnabled(false);
    if (!dadosF) return;
    TPrincipalServices& services = PrincipalServices(*this);
    EnsureStationRow();
    switch (R::NfceReceiptStep(services.ManagerPrintRequest, services.BrowserPrintRequest,
                               StationText(QStringLiteral("ECF_IMPRESSORA_NFISCAL")))) {
    case R::TNfceReceipt::ManagerPrint:
        PrincipalScreens::Open(QStringLiteral("TcadNFeF.QRCODE"), *this);
        services.ManagerPrintRequest = false;
        break;
    case R::TNfceReceipt::LeftToQueue: break;
    case R::TNfceReceipt::ManagerForBrowser:
        PrincipalScreens::Open(QStringLiteral("TcadNFeF"), *this);
        services.BrowserPrintRequest = false;
        break;
    case R::TNfceReceipt::ReceiptReport: PrincipalScreens::Open(QStringLiteral("TrelNFCeF"), *this); break;
    }
    // The requests seen at the event are served now; they must not print again at the next one.
    for (int code : services.PendingNfceRows)
        dadosF->Dados->ExecSQL(QStringLiteral("DELETE FROM CAD_FILANFCE WHERE FILANFCE_CODIGO=?"), {code});
    services.PendingNfceRows.clear();
    dadosF->qryNFCECaixa->Close();
}

// ---- Database events -----------------------------------------------------------------------

bool TprincipalF::ClubProfileB() const
{
    if (!dadosF || !dadosF->qryEmpresa || !dadosF->qryEmpresa->Active()) return false;
    TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_CLUBPROFILEB"));
    return f && f->AsString().trimmed() == QLatin1String("S");
}

void TprincipalF::IBEventAlerter1EventAlert(const QString& EventName, int EventCount)
{
    if (!dadosF) return;
    TPrincipalServices& services = PrincipalServices(*this);
    if (EventName == QLatin1String("NFCE")) {
        // An alert starts the looks over; a count of 0 is one of the later looks below.
        if (EventCount > 0) services.NfceRelooks = 0;
        EnsureStationRow();
        if (!R::PrinterSet(StationText(QStringLiteral("ECF_IMPRESSORA_NFCE")))) return;
        if (services.ManagerPrintRequest || services.BrowserPrintRequest) {
            timerNFCE->SetEnabled(true);
            return;
        }
        const int caixa = rtl::StrToInt(dadosF->RegisterNumber);
        TQuery q(dadosF->Dados);
        q.SQL.Add(QStringLiteral("select cad_filanfce.* from cad_filanfce"));
        q.SQL.Add(QStringLiteral("where cad_filanfce.filanfce_nrcaixa =:pCaixa"));
        q.ParamByName(QStringLiteral("pCaixa")).SetAsInteger(caixa);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            services.PendingNfceRows.insert(q.FieldByName(QStringLiteral("FILANFCE_CODIGO"))->AsInteger());
        const bool any = !q.IsEmpty();
        q.Close();
        if (any) {
            services.NfceRelooks = 0;
            timerNFCE->SetEnabled(true);
            return;
        }
        dadosF->qryNFCECaixa->Close();
        dadosF->qryNFCEAntiga->Close();
        dadosF->Dados->ExecSQL(QStringLiteral("DELETE FROM CAD_FILANFCE WHERE CAD_FILANFCE.FILANFCE_NRCAIXA=?"),
                               {caixa});
        // With one engine shared by several processes an alert can arrive before this connection
        // sees the row the queue program committed with it: look again 0.25 s, 1 s and 4 s later.
        static constexpr int kRelookMs[] = {250, 1000, 4000};
        if (services.NfceRelooks < int(std::size(kRelookMs)))
            QTimer::singleShot(kRelookMs[services.NfceRelooks++], this,
                               [this] { IBEventAlerter1EventAlert(QStringLiteral("NFCE"), 0); });
    } else if (EventName == QLatin1String("FECHOU")) {
        // The point-of-sale screen starts its table reload unless it is reloading already.
        PrincipalScreens::Open(QStringLiteral("TcadVendaMercadoF.Timer7"), *this);
    } else if (EventName == QLatin1String("CATRACA")) {
        // Another station took the 7X turnstile or lent it to the fingerprint enrolment: the
        // holder looks at the hand-over state (a club of profile B only).
        if (TurnstileOwner && ClubProfileB())
            PrincipalScreens::Open(QStringLiteral("TcadEntradaClubeF.timerAtiva"), *this);
    }
}

// ---- Expiry counters and fiscal folders ----------------------------------------------------

void TprincipalF::ConsultaValidade()
{
    if (!dadosF) return;
    const rtl::TDateTime today = rtl::Date();
    const int expiring = RunCount(R::ExpiringWithin20Days(today));
    Label15->SetCaption(QString::number(expiring));
    Label15->SetHint(R::ExpiringHint(expiring));
    const int expired = RunCount(R::Expired(today));
    Label16->SetCaption(QString::number(expired));
    Label16->SetHint(R::ExpiredHint(expired));
}

void TprincipalF::ConfiguraPathXML()
{
    TPrincipalServices& services = PrincipalServices(*this);
    int separar = 0;
    if (dadosF && dadosF->qryEmpresa->Active())
        if (TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_SEPARARCNPJ"))) separar = f->AsInteger();
    const std::optional<bool> cteSeparar = services.XmlPaths.CteSepararPorCNPJ;
    services.XmlPaths = R::XmlPaths(separar);
    if (!services.XmlPaths.CteSepararPorCNPJ) services.XmlPaths.CteSepararPorCNPJ = cteSeparar;
    if (dmNFEF) { dmNFEF->SetPaths(services.XmlPaths.NfePathNFe, services.XmlPaths.NfePathInu); }
}

void TprincipalF::RegisterEvents()
{
    PrincipalServices(*this);
    if (dadosF && !IBEventAlerter1->Database()) IBEventAlerter1->SetDatabase(dadosF->Dados);
    if (!IBEventAlerter1->Registered()) IBEventAlerter1->RegisterEvents();
}

void TprincipalF::UnregisterEvents()
{
    if (IBEventAlerter1->Registered()) IBEventAlerter1->UnRegisterEvents();
}
