/*
 * Shows the supervisor keypad and tells the caller whether another user authorised an action. An
 * entry in the box goes through suiButton7Click to VerificaSenha; a remote request goes from
 * suiButton8Click into CAD_AUTORIZACAO, and its answer arrives as a database event in
 * IBEventAlerter1EventAlert. Both paths end in Grant, which records and logs the authoriser and
 * clears Refused, after which the form closes. Queries, failure count, lock time and the
 * authoriser's code live in dadosF, which must exist by the time the form is shown.
 */
#include "core/SenhaTecladoU.h"

#include "core/DadosU.h"
#include "core/SenhaTecladoRules.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBEvents.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

using namespace SenhaTecladoRules;

TSenhaTecladoF* SenhaTecladoF = nullptr;

namespace {
const QString kRemoteCaption = QStringLiteral("&Solicitar Cancelamento Remoto");
const QString kRefusedCaption = QStringLiteral("RECU&SADO - Clique p/ Repetir");
const QString kDiscount = QStringLiteral("PC_DESCONTO");
} // namespace

TSenhaTecladoF::TSenhaTecladoF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("SenhaTecladoF"));
    SetCaption(QStringLiteral("Senha"));
    SetClientSize(330, 250);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);

    // These captions last until FormShow calls trocasenha, which deals the digits.
    const char* designCaptions[] = {"0 - 1", "2 - 3", "4 - 5", "6 - 7", "8 - 9"};
    TButton** keys[] = {&suiButton1, &suiButton2, &suiButton3, &suiButton4, &suiButton5};
    for (int i = 0; i < 5; ++i) {
        auto* b = new TButton(this);
        b->SetName(QStringLiteral("suiButton%1").arg(i + 1));
        b->SetCaption(QString::fromLatin1(designCaptions[i]));
        // Three keys to a row: i = 3 falls in column 0 of row 1, at x = 10, y = 60.
        b->SetBounds(10 + (i % 3) * 105, 10 + (i / 3) * 50, 100, 44);
        b->SetTabStop(false);
        *keys[i] = b;
    }
    suiButton6 = new TButton(this);
    suiButton6->SetName(QStringLiteral("suiButton6"));
    suiButton6->SetCaption(QStringLiteral("Limpar"));
    suiButton6->SetBounds(220, 60, 100, 44);
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Texto);
    // Passwords keep their case: the typed text is verified against the stored hash as typed.
    FlatEdit1->SetPasswordChar(QLatin1Char('*'));
    FlatEdit1->SetBounds(10, 118, 205, 30);
    suiButton7 = new TButton(this);
    suiButton7->SetName(QStringLiteral("suiButton7"));
    suiButton7->SetCaption(QStringLiteral("OK"));
    suiButton7->SetBounds(220, 112, 100, 40);
    suiButton8 = new TButton(this);
    suiButton8->SetName(QStringLiteral("suiButton8"));
    suiButton8->SetCaption(kRemoteCaption);
    suiButton8->SetBounds(10, 165, 310, 40);
    Memo1 = new TMemo(this);
    Memo1->SetName(QStringLiteral("Memo1"));
    Memo1->SetVisible(false);
    Timer2 = new TTimer(this);
    Timer2->SetName(QStringLiteral("Timer2"));
    Timer2->SetEnabled(false);
    Timer2->SetInterval(1);
    // The constructor and destructor cope with a null dadosF; FormShow and FormClose do not.
    IBEventAlerter1 = new TDatabaseEvents(dadosF ? dadosF->Dados : nullptr, this);
    IBEventAlerter1->setObjectName(QStringLiteral("IBEventAlerter1"));
    IBEventAlerter1->Events = {QStringLiteral("ALTEROU"), QStringLiteral("REMOVEU")};
    Wire();
    SenhaTecladoF = this;
}

TSenhaTecladoF::~TSenhaTecladoF()
{
    if (IBEventAlerter1->Registered()) IBEventAlerter1->UnRegisterEvents();
    // If a newer keypad has taken over the global pointer, it is left alone.
    if (SenhaTecladoF == this) SenhaTecladoF = nullptr;
}

void TSenhaTecladoF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    // `k` is captured by value, so each button keeps its own number after the loop ends.
    for (int k = 1; k <= 5; ++k) Key(k)->OnClick = [this, k](TObject*) { DigitClick(k); };
    suiButton6->OnClick = [this](TObject* s) { suiButton6Click(s); };
    suiButton7->OnClick = [this](TObject* s) { suiButton7Click(s); };
    suiButton8->OnClick = [this](TObject* s) { suiButton8Click(s); };
    FlatEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit1KeyDown(s, k, sh); };
    FlatEdit1->OnEnter = [this](TObject* s) { FlatEdit1Enter(s); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    Timer2->OnTimer = [this](TObject* s) { Timer2Timer(s); };
    IBEventAlerter1->OnEventAlert = [this](const QString& name, int count) { IBEventAlerter1EventAlert(name, count); };
}

// `key` must be 1 to 5; it indexes the array unchecked.
TButton* TSenhaTecladoF::Key(int key) const
{
    TButton* const keys[] = {suiButton1, suiButton2, suiButton3, suiButton4, suiButton5};
    return keys[key - 1];
}

// The buttons themselves hold the current deal. VerificaSenha reads it back from here, so the
// captions must stay in the "d - d" form that ExpandKeys expects.
QStringList TSenhaTecladoF::Captions() const
{
    QStringList out;
    for (int k = 1; k <= 5; ++k) out << Key(k)->Caption();
    return out;
}

void TSenhaTecladoF::FormShow(TObject*)
{
    // Starts as the current user's own code. Closing the keypad without an attempt leaves it so,
    // which is why callers must go by Refused and not by this code.
    dadosF->AuthorisingUserCode = dadosF->UserCode;
    if (!IBEventAlerter1->Registered()) IBEventAlerter1->RegisterEvents();
    // Refused until Grant says otherwise, so closing by Escape or the window's button counts as a
    // refusal.
    Refused = true;
    trocasenha();
    FlatEdit1->SetFocus();
}

void TSenhaTecladoF::FormClose(TObject*, TCloseAction&)
{
    dadosF->KeepEnterKey = false;
    Timer2->SetEnabled(false);
    // Cleared before apaga deletes the request, so an event that still arrives is ignored.
    waiting_ = false;
    if (IBEventAlerter1->Registered()) IBEventAlerter1->UnRegisterEvents();
    apaga();
}

// No physical key sends the code 0; a caller may post it to close the keypad. Escape closes it
// too (the entry keeps the application's Escape handling off), answering "cancelled".
void TSenhaTecladoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    if (Key == 0 || (Key == VK_ESCAPE && Shift.Empty())) {
        Key = 0;
        Close();
    }
}

// The box collects key numbers, not digits: pressing "3 - 4" on key 2 adds "2". Which digit was
// meant is left open until ExpandKeys tries both.
void TSenhaTecladoF::DigitClick(int key) { FlatEdit1->SetText(FlatEdit1->Text() + QString::number(key)); }

void TSenhaTecladoF::trocasenha()
{
    QString deal = Dealer() ? Dealer()() : Deal();
    // A replaced dealer must return ten characters; with fewer, KeyCaption would leave keys blank,
    // so a fresh deal is used instead.
    if (deal.size() != 10) deal = Deal();
    for (int k = 1; k <= 5; ++k) Key(k)->SetCaption(KeyCaption(deal, k));
}

// The deal and the text change together, because key numbers entered under the old captions would
// stand for other digits under the new ones.
void TSenhaTecladoF::suiButton6Click(TObject*)
{
    trocasenha();
    FlatEdit1->Clear();
}

// Blank text and entries made during the lock get the same message as a wrong password, but
// neither is counted. A failed attempt also clears the box and deals the digits anew.
void TSenhaTecladoF::suiButton7Click(TObject*)
{
    const QString typed = FlatEdit1->Text();
    bool granted = false;
    if (!rtl::Trim(typed).isEmpty()) {
        const qint64 now = NowMs();
        if (now >= dadosF->KeypadLockedUntil) {
            granted = VerificaSenha(Permission, typed);
            if (granted) {
                dadosF->KeypadFailures = 0;
            } else if (++dadosF->KeypadFailures >= MaxFailures) {
                // The fifth failure in a row starts the 30-second lock and resets the count for
                // the tries after it.
                dadosF->KeypadFailures = 0;
                dadosF->KeypadLockedUntil = now + LockMs;
            }
        }
    }
    if (granted) {
        Refused = false;
        Close();
        return;
    }
    ShowMessage(QStringLiteral("Senha Inválida!"));
    suiButton6Click(suiButton6);
}

bool TSenhaTecladoF::VerificaSenha(const QString& permission, const QString& typed)
{
    // The outcome is reset first, so each return without a Grant leaves a refusal behind.
    dadosF->AuthorisingUserCode = -1;
    Refused = true;
    if (!IsPermission(permission)) return false;
    TQuery* q = dadosF->qryUpdate4;
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(
        QStringLiteral("select usuarios.senha,usuarios.senha_teclado,usuarios.codigo,usuarios.login from usuarios"));
    const bool discount = permission == kDiscount;
    if (discount) {
        // For a 10 percent discount, a limit of 10 passes and 9 does not. Being a supervisor does
        // not help here, unlike for the other permissions.
        q->SQL.Add(QStringLiteral("where usuarios.status='ATIVO' and usuarios.DESCONTO_MAXIMO>=:pDesconto"));
        q->ParamByName(QStringLiteral("pDesconto")).SetAsCurrency(DiscountPercent);
    } else {
        // The column comes from the fixed list of rights, never from the caller's text.
        q->SQL.Add(QStringLiteral("where usuarios.status='ATIVO' and ((USUARIOS.%1='S')or(usuarios.supervisor='S'))")
                       .arg(permission));
    }
    ++permissionQueries_;
    q->Open();
    // Worked out once for all rows. Text with anything but key numbers gives an empty list, and
    // then just the password hash is tried.
    const QStringList expansions = ExpandKeys(typed, Captions());
    for (q->First(); !q->Eof(); q->Next()) {
        TCandidate row;
        row.Code = q->FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        row.Senha = q->FieldByName(QStringLiteral("SENHA"))->AsString();
        row.SenhaTeclado = q->FieldByName(QStringLiteral("SENHA_TECLADO"))->AsString();
        if (!Matches(row, typed, expansions)) continue;
        // LOGIN is read before the query closes, since Grant needs it for the log.
        const QString login = q->FieldByName(QStringLiteral("LOGIN"))->AsString();
        q->Close();
        Grant(row.Code, login);
        return true;
    }
    q->Close();
    return false;
}

void TSenhaTecladoF::Grant(int userCode, const QString& login)
{
    dadosF->AuthorisingUserCode = userCode;
    Refused = false;
    TQuery log(dadosF->Dados);
    log.SQL.Add(QStringLiteral(
        "INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_ANTERIOR, LOG_ATUAL)"));
    // USUARIO_CODIGO gets the user who asked; the permission goes into LOG_ANTERIOR and the
    // authoriser's login into LOG_ATUAL.
    log.SQL.Add(QStringLiteral("VALUES (:pUsuario, 'AUTORIZACAO', :pData, :pDescricao, :pPermissao, :pAutorizou)"));
    log.ParamByName(QStringLiteral("pUsuario")).SetAsInteger(dadosF->UserCode);
    log.ParamByName(QStringLiteral("pData")).SetAsDateTime(rtl::Now());
    // Without a request text, the permission's name serves as the description.
    const QString what = RequestText.isEmpty() ? Permission : RequestText;
    log.ParamByName(QStringLiteral("pDescricao")).SetAsString(what.left(150));
    log.ParamByName(QStringLiteral("pPermissao")).SetAsString(Permission.left(100));
    log.ParamByName(QStringLiteral("pAutorizou")).SetAsString(login.left(100));
    log.ExecSQL();
}

// Deletes by user, not by requestId_, so requests left by an earlier keypad of the same user go
// too.
void TSenhaTecladoF::apaga()
{
    TQuery* q = dadosF->qryUpdate;
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(QStringLiteral("DELETE FROM CAD_AUTORIZACAO WHERE USUARIO_CODIGO=:pUsuario"));
    q->ParamByName(QStringLiteral("pUsuario")).SetAsInteger(dadosF->UserCode);
    q->ExecSQL();
}

void TSenhaTecladoF::suiButton8Click(TObject*)
{
    suiButton8->SetCaption(QStringLiteral("&Aguardando... 30"));
    // Painted at once, because the queries below hold up the event loop.
    suiButton8->repaint();
    apaga();
    TQuery* q = dadosF->qryUpdate;
    q->Close();
    q->SQL.Clear();
    // The number is drawn before the insert, so requestId_ is known for finding the row when an
    // event arrives. RDB$DATABASE serves as a one-row table here.
    q->SQL.Add(QStringLiteral("select CAST(gen_id(GEN_AUTORIZACAO_ID,1) AS INTEGER) AS SEQUENCIA from RDB$DATABASE"));
    q->Open();
    requestId_ = q->FieldByName(QStringLiteral("SEQUENCIA"))->AsInteger();
    q->Close();
    q->SQL.Clear();
    q->SQL.Add(QStringLiteral(
        "INSERT INTO CAD_AUTORIZACAO (AUTORIZACAO_CODIGO, USUARIO_CODIGO, AUTORIZACAO_DATA, AUTORIZACAO_DESCRICAO)"));
    q->SQL.Add(QStringLiteral("VALUES (:pID, :pUsuario, :pData, :pDescricao)"));
    q->ParamByName(QStringLiteral("pID")).SetAsInteger(requestId_);
    q->ParamByName(QStringLiteral("pUsuario")).SetAsInteger(dadosF->UserCode);
    q->ParamByName(QStringLiteral("pData")).SetAsDateTime(rtl::Now());
    q->ParamByName(QStringLiteral("pDescricao")).SetAsString(RequestText.left(150));
    q->ExecSQL();
    countdown_ = 30;
    waiting_ = true;
    // One millisecond makes the first tick come almost at once; Timer2Timer then slows the timer
    // to a second.
    Timer2->SetInterval(1);
    Timer2->SetEnabled(true);
}

// Each caption stays a second, 30 down to 0; the tick after 0 gives up the request.
void TSenhaTecladoF::Timer2Timer(TObject*)
{
    // The captions 30 to 0 are 31 ticks, so an unanswered request is withdrawn after about 31
    // seconds.
    Timer2->SetInterval(1000);
    if (countdown_ < 0) {
        Timer2->SetEnabled(false);
        waiting_ = false;
        apaga();
        suiButton8->SetCaption(kRemoteCaption);
        return;
    }
    suiButton8->SetCaption(QStringLiteral("Aguardando... ") + QString::number(countdown_));
    --countdown_;
}

// Applies VerificaSenha's rule to a single user, without a password. `login` is set only when the
// answer is true, so a change to the rule must be made in both methods.
bool TSenhaTecladoF::Qualifies(int userCode, QString& login)
{
    if (!IsPermission(Permission)) return false;
    TQuery q(dadosF->Dados);
    q.SQL.Add(QStringLiteral("select usuarios.login from usuarios where usuarios.codigo=:pCodigo"));
    if (Permission == kDiscount) {
        q.SQL.Add(QStringLiteral("and usuarios.status='ATIVO' and usuarios.DESCONTO_MAXIMO>=:pDesconto"));
        q.ParamByName(QStringLiteral("pDesconto")).SetAsCurrency(DiscountPercent);
    } else {
        q.SQL.Add(QStringLiteral("and usuarios.status='ATIVO' and ((USUARIOS.%1='S')or(usuarios.supervisor='S'))")
                      .arg(Permission));
    }
    q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(userCode);
    ++permissionQueries_;
    q.Open();
    if (q.IsEmpty()) return false;
    login = q.FieldByName(QStringLiteral("LOGIN"))->AsString();
    return true;
}

// The form stays open after a remote refusal: the user can click the button to send a new request,
// or type a password.
void TSenhaTecladoF::RemoteRefused()
{
    dadosF->AuthorisingUserCode = -1;
    Refused = true;
    waiting_ = false;
    Timer2->SetEnabled(false);
    suiButton8->SetCaption(kRefusedCaption);
}

void TSenhaTecladoF::IBEventAlerter1EventAlert(const QString& eventName, int)
{
    // Other stations' requests post the same events: only a pending request of ours counts.
    if (!waiting_ || requestId_ <= 0) return;
    if (eventName == QLatin1String("ALTEROU")) {
        TQuery* q = dadosF->qryUpdate4;
        q->Close();
        q->SQL.Clear();
        // The event does not say which request changed, so our own row is read again. No row with
        // an authoriser means that we are still unanswered, and the wait goes on.
        q->SQL.Add(QStringLiteral(
            "SELECT USUARIO_AUTORIZOU FROM CAD_AUTORIZACAO WHERE USUARIO_AUTORIZOU>0 AND AUTORIZACAO_CODIGO=:pID"));
        q->ParamByName(QStringLiteral("pID")).SetAsInteger(requestId_);
        q->Open();
        const bool answered = !q->IsEmpty();
        const int authoriser = answered ? q->FieldByName(QStringLiteral("USUARIO_AUTORIZOU"))->AsInteger() : 0;
        q->Close();
        if (!answered) return;
        QString login;
        // The row holds just a user code, so that user's right is checked here before anything is
        // granted.
        if (!Qualifies(authoriser, login)) {
            // An answer from someone who may not grant this is a refusal; the request goes.
            RemoteRefused();
            apaga();
            return;
        }
        Grant(authoriser, login);
        waiting_ = false;
        Timer2->SetEnabled(false);
        Close();
    } else if (eventName == QLatin1String("REMOVEU")) {
        TQuery* q = dadosF->qryUpdate2;
        q->Close();
        q->SQL.Clear();
        q->SQL.Add(QStringLiteral("SELECT USUARIO_AUTORIZOU FROM CAD_AUTORIZACAO WHERE AUTORIZACAO_CODIGO=:pID"));
        q->ParamByName(QStringLiteral("pID")).SetAsInteger(requestId_);
        q->Open();
        // If our row is still there, the removal concerned another request and the wait goes on.
        const bool removed = q->IsEmpty();
        q->Close();
        if (removed) RemoteRefused();
    }
}

void TSenhaTecladoF::FlatEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    // Messages still waiting are handled before suiButton7Click reads the box.
    Application->ProcessMessages();
    suiButton7Click(suiButton7);
}

// Holds while the box has the focus. FormClose clears the flag as well, for a close with the focus
// still here.
void TSenhaTecladoF::FlatEdit1Enter(TObject*) { dadosF->KeepEnterKey = true; }

void TSenhaTecladoF::FlatEdit1Exit(TObject*) { dadosF->KeepEnterKey = false; }

// The form is gone on return; after a grant, the authoriser's code remains in
// dadosF->AuthorisingUserCode.
bool ExecutaSenhaTeclado(const QString& permission, const QString& requestText, rtl::Currency discountPercent)
{
    TSenhaTecladoF form;
    form.Permission = permission;
    form.RequestText = requestText;
    form.DiscountPercent = discountPercent;
    form.ShowModal();
    return form.Refused;
}
