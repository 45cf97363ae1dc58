#pragma once
// The club entrance without its widgets: the access decision over the database, the release
// rule, the passage log, the card lookup of the turnstiles, the texts the 8X controller is sent,
// the release that waits for its passage, and the station's CATRACA settings.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Graphics.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDatabase;

namespace cadEntradaClubeRules {

// ---- Indicators ------------------------------------------------------------------------------

constexpr TColor kNeutral = 0xF7D0BB; // #BBD0F7, the screen's own background
constexpr TColor kLime = clLime;
constexpr TColor kRed = clRed;
constexpr TColor kOrange = 0x0080FF; // #FF8000
constexpr TColor kYellow = clYellow;

struct TIndicator {
    TColor Color = kNeutral;
    QString Caption;
    bool operator==(const TIndicator&) const = default;
};

struct TIndicators {
    TIndicator Contract; // Shape1, Label1
    TIndicator Invoices; // Shape2, Label2
    TIndicator Card;     // Shape8, Label4
    TIndicator Exam;     // Shape3, Label3
    TIndicator Kind;     // Shape5, Label9
    bool operator==(const TIndicators&) const = default;
};
// All five neutral with their waiting captions.
TIndicators WaitingIndicators();

// ---- Decision --------------------------------------------------------------------------------

// The six check switches of the station.
struct TSwitches {
    bool Contrato = false;   // "Contrato": a pending contract shows red
    bool Fatura = true;      // "Fatura Contr."
    bool Carteirinha = true; // "Carteirinha"
    bool Triagem = true;     // "Exame Pele"
    bool Titular = true;     // "Titular/Conv."
    bool Foto = true;        // "Ampliar Foto"
};

struct TDecisionInput {
    int Code = 0;          // the person's CLIENTES code
    bool ProfileB = false; // ClubProfileB
    TSwitches Switches;
    rtl::TDateTime Now = 0;
    TIndicators Previous; // what the squares show now (some steps leave a square as it was)
};

struct TDecision {
    QString Text;         // the display text, up to two lines of 16 characters
    bool Release = false; // the turnstile opens
    bool Member = false;  // false: not a member ("Pendente - Não é associado")
    TIndicators Indicators;
    QStringList Remarks; // the remarks box's lines
    bool RemarksShown = false;
    bool ShowPhoto = false; // the full-screen photo after a decision that did not refuse
    QString MemberName;
    bool Guest = false, Relative = false, Denied = false, FeeExempt = false;
    int HolderCode = 0;
    std::optional<int> SelectedMember; // ClubProfileB: the holder whose invoices count and who is logged
};

// Runs the decision for one person.
TDecision Conferencia(TDatabase& db, const TDecisionInput& in);

// True when characters 8 to 15 are "Liberado", or the text starts with "Você" or "Liberado".
bool IsReleaseText(const QString& text);
// Characters 1-16 and 17-32 of a display text.
QString DisplayLine(const QString& text, int line);

// ---- Passages ----------------------------------------------------------------------------------

// "ASSOCIADO" with ClubProfileB or for a member who is no guest; else "PARENTE" or "CONVIDADO".
QString PassageForm(bool profileB, bool guest, bool relative);
// One "ENTRADA" row of CAD_ACESSOCLUB; its key.
int LogPassage(TDatabase& db, int member, const QString& form, int user, rtl::TDateTime at);
void DeletePassage(TDatabase& db, int key);
// One person's passages with the user's login, newest first (:pCliente).
QString AccessListSql();
// The person's last listed passage (0 when none).
rtl::TDateTime LastPassage(TDatabase& db, int member);
// The minutes since the last passage and whether the grant asks again (30 or fewer).
struct TReentry {
    bool Ask = false;
    QString Question;
};
TReentry ReentryQuestion(rtl::TDateTime last, rtl::TDateTime now);
// "Último Acesso: " + name + " (" + date + " " + time + ")".
QString LastAccessText(const QString& name, rtl::TDateTime at);

// ---- Automatic grant -------------------------------------------------------------------------

// Contract, card, exam and member kind lime, invoices lime or orange.
bool GrantsAtOnce(const TIndicators& i);

// ---- 8X turnstile ----------------------------------------------------------------------------

enum class TFrameKind { None, Card, Passage, Timeout };
// What a received text reports (characters 3 to 14).
TFrameKind FrameKind(const QString& text);
// The card number of a card read: after the first "]", at most 20 characters, no leading zeros.
QString CardNumber(const QString& text);

struct TCardOwner {
    int Code = 0;
    QString Name;
};
// ClubProfileB: the number is a CLIENTES code; otherwise a card's passport.
std::optional<TCardOwner> FindCard(TDatabase& db, const QString& number, bool profileB);

// side "5" left, "6" right.
QString ReleaseText(const QString& side, const QString& decisionText);
QString OperatorReleaseText(const QString& side);
QString RefusalText(const QString& decisionText);
inline const QString kNotFoundText = QStringLiteral("01+REON+00+30]5]TITULAR/VISITANTE}NAO ENCONTRADO]");
inline const QString kTimeoutText = QStringLiteral("01+REON+00+30]5]BLOQUEADO!}TEMPO ESGOTADO]");

// A release sent to the controller waits this long for its passage or time-out report; other
// reports are ignored.
constexpr double kPassageWaitSeconds = 30;
class TPendingPassage {
public:
    void Start(int member, const QString& form, rtl::TDateTime at);
    // The member whose release the report answers, and forgets it; nothing when none waits.
    struct TWaiting {
        int Member = 0;
        QString Form;
    };
    std::optional<TWaiting> Take(rtl::TDateTime at);
    void Clear() { member_ = 0; }
    bool Waiting(rtl::TDateTime at) const;
    int Ignored() const { return ignored_; }
    void CountIgnored() { ++ignored_; }

private:
    int member_ = 0;
    QString form_;
    rtl::TDateTime since_ = 0;
    int ignored_ = 0;
};

// ---- 7X turnstile ----------------------------------------------------------------------------

// The text of a device event code ("Girou", "Catraca Online", ...; empty for an unknown code).
QString DeviceEventText(int code);
// This station takes the device: CATRACA_STATUS 2 and CATRACA one up, in one statement.
void TakeTurnstile(TDatabase& db);
// CATRACA_STATUS of the settings row (1 when empty).
int TurnstileStatus(TDatabase& db);

// ---- Settings --------------------------------------------------------------------------------

struct TCatraca {
    bool Model7x = true;
    TSwitches Switches;
    bool Right = false; // "Direita"
    QString Ip;         // no address is built in
    QString Port = QStringLiteral("1001");
};
// Section CATRACA of the station's file over `current`: a missing or empty key leaves its value.
TCatraca ReadCatraca(const QString& iniPath, TCatraca current = {});
void WriteCatraca(const QString& iniPath, const TCatraca& c);

} // namespace cadEntradaClubeRules
