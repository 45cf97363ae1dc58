#pragma once
// Rules of the contracts console that need no widget: the club price table and its file, the
// club profiles of the company, the statements of the five lists and of the screening search,
// the colours of the grids, the enabling of the pop-up menus, the error files of the club and
// the supervisor password check.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Graphics.h"

#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TDatabase;

namespace cadContratoClubeRules {

// ---- Price table ---------------------------------------------------------------------------

// One money field of the price tabs: its tab, the people it prices (0 for a fee of "Outros"),
// the field's name, its key in section CONTRATO of valorcontrato.ini (empty: none) and its
// initial text.
struct TPriceField {
    QString Tab;
    int People = 0;
    QString Field;
    QString Key;
    QString Initial;
    QString Caption; // fees: "Triagem:", "Carteirinha:", "Parente:"
};
// In the order of the tabs.
const std::vector<TPriceField>& PriceFields();
// "1 Ano - A2", "1 Ano", "2 Anos", "3 Anos", "4 Anos - EA", "4 Anos", "5 Anos", "Outros".
const QStringList& PriceTabs();
// The tab that stays enabled; the others are shown but disabled.
inline const QString kEnabledPriceTab = QStringLiteral("1 Ano - A2");

// The value of each price field by its name.
using TPriceTable = std::map<QString, rtl::Currency>;
TPriceTable InitialPriceTable();
// A money text of the file ("502,00", "1.238,00"); nothing when it is not one.
std::optional<rtl::Currency> ReadMoneyText(const QString& text);
// The text a money field shows for a value ("1238,00").
QString MoneyText(rtl::Currency value);

// Loads the table as the console does when it is shown: the keys of the file over the initial
// values (a missing, empty or unreadable key leaves its field unchanged; keys without regard to
// case), the fixed three-year and "1 Ano - A2" values unless the company's profile A is on or
// VALOR13 has a value, and the three fees written back to the file. A file that cannot be
// written leaves the table loaded.
TPriceTable LoadPriceTable(const QString& iniPath, bool profileA);
TPriceTable LoadPriceTable(const QString& iniPath, bool profileA, TPriceTable table);

// ---- Company settings ----------------------------------------------------------------------

struct TClubProfiles {
    bool A = false; // ClubProfileA
    bool B = false; // ClubProfileB
};
// The two club settings of the company row; off when the row or the column holds anything but 'S'.
TClubProfiles ReadClubProfiles(TDatabase& db, int companyCode);

// ---- Statements ----------------------------------------------------------------------------

enum class TView { Dependentes, Convidados, Parente };
// The page caption of a view: "Dependentes", or "Convidados" for the other two.
QString ViewCaption(TView view);

// The people of a holder (:pTitular) in one view, optionally only those without a printed ticket.
QString MembersSql(TView view, bool notPrinted);
// The newest membership of a customer (:pCliente), with its holder's name, CPF_CNPJ and birth date.
QString MembershipSql();
// A holder's contracts (:pTitular), newest first.
QString ContractsSql();
// The instalments of a contract (:pContrato).
QString InstalmentsSql();
// The cards of a person (:pCliente) with the charge of each, newest validity first.
QString CardsSql();
// The screenings of a person (:pCliente) with the charge of each, newest validity first.
QString ScreeningSql();

// The last confirmed choices of the screening search; Active false when no search is saved.
struct TScreeningSearch {
    bool Active = false;
    bool Aprovadas = false;
    bool Reprovadas = false;
    bool Aguardando = false;
    bool Recebidas = false;
    bool AReceber = false;
    bool Vencidas = false;
    bool AVencer = false;
    rtl::TDateTime ExamDate = 0;
};
// Every customer's screenings of the exam date (:pExame), by customer name, under the search's
// restrictions; :pHoje (today) appears only where the validity is restricted.
QString ScreeningSearchSql(const TScreeningSearch& search);

// ---- Grid colours --------------------------------------------------------------------------

constexpr TColor kLightRed = 0x5B5BFF;     // red 255, green 91, blue 91: "Débito"
constexpr TColor kViolet = 0xFF0080;       // red 128, green 0, blue 255
constexpr TColor kPurple = 0xC61AB0;       // red 176, green 26, blue 198
constexpr TColor kReceivedBlue = 0xFF8000; // red 0, green 128, blue 255

struct TCellLook {
    TColor Background = clWindow;
    TColor Text = clWindowText;
    bool StrikeOut = false;
    bool operator==(const TCellLook&) const = default;
};

struct TMemberLook {
    QString ChargeReceived; // BO_RECEBIDA of the person's open charge (empty: none)
    QString Blocked;        // CLI_BLOQUEADO
    std::optional<rtl::TDateTime> BirthDate;
    bool ContractsHaveRows = false;
    rtl::TDateTime ContractDate = 0; // of the selected contract
};
TCellLook MemberLook(const TMemberLook& row, rtl::TDateTime today);

struct TChargedLook {
    std::optional<rtl::TDateTime> Validity;
    QString ChargeReceived; // BO_RECEBIDA of its charge (empty: none)
    QString Approved;       // screenings: TRIAGEM_APROVADO
};
TCellLook CardLook(const TChargedLook& row, rtl::TDateTime today);
TCellLook ScreeningLook(const TChargedLook& row, rtl::TDateTime today);
TCellLook ContractLook(std::optional<rtl::TDateTime> expiry, bool verified, rtl::TDateTime today);
TCellLook InstalmentLook(std::optional<rtl::TDateTime> due, const QString& received, rtl::TDateTime today);

// ---- Menus ---------------------------------------------------------------------------------

// Every action of the console's menus, double clicks and buttons that later units carry out.
enum class TAction {
    CadastroClientes,
    AlterarCadastro,
    IncluirDependente,
    IncluirConvidado,
    IncluirParente,
    AlterarParentesco,
    AcessoPagoAutorizar,
    AcessoPagoImprimir,
    AcessoGratis,
    TransferirTitulo,
    RegistrarAcesso,
    ReceberMembro,
    ExcluirMembro,
    IncluirContrato,
    EmitirIngresso,
    NaoImpresso,
    DevolverCredito,
    ImprimirTudoTodos,
    ImprimirTudoMeu,
    AlterarContrato,
    ExcluirContrato,
    ConferidoSim,
    ConferidoNao,
    ReceberParcela,
    IncluirTriagem,
    AlterarTriagem,
    ExcluirTriagem,
    ReceberTriagem,
    TriagemAprovado,
    TriagemReprovado,
    TriagemAguardando,
    ImprimirCobrancaTriagem,
    IncluirCarteirinha,
    AlterarCarteirinha,
    ExcluirCarteirinha,
    ReceberCarteirinha,
    CarteirinhaEntregue,
    CarteirinhaNaoEntregue,
    ImprimirCobrancaCarteirinha,
    EmitirIngressoCarteirinha,
    RelCarteirinhas,
    RelTriagem,
    RelBloqueados,
    RelClientes,
    ReceberPorUsuario,
    ReceberPorCliente,
    PesquisarTriagem,
};

// What the enabling of the menus looks at.
struct TMenuState {
    bool HasHolder = false;
    bool MembersOpen = false;
    bool MembersHaveRows = false;
    TView View = TView::Dependentes;
    QString Kinship;      // of the selected person
    QString MemberCharge; // BO_RECEBIDA of the selected person's charge
    bool ContractsOpen = false;
    bool ContractsHaveRows = false;
    bool ContractSelected = false;
    QString ScreeningCharge; // of the selected screening
    QString CardCharge;      // of the selected card
};
// The console's own rule for an item, before asking whether its action is there at all.
bool ItemRuleAllows(TAction action, const TMenuState& state);

// ---- Error files ---------------------------------------------------------------------------

// "CLUBE" + site + " - " + the message in capitals.
QString ErrorLine(int site, const QString& message);
// c:\rivurudi\erros\ + date digits + "-" + time digits (+ "-" + sequence from the second on) + ".txt".
QString ErrorFileName(rtl::TDateTime now, int sequence = 1);
// Writes the line as the only line of a new error file (a second failure of the same second gets
// a file of its own); the path written, empty when no file could be written.
QString WriteErrorFile(int site, const QString& message, rtl::TDateTime now);

// ---- Actions that write --------------------------------------------------------------------

// The writes of one action of the console: every step runs in one transaction of the guard. A
// failing step rolls the whole action back and files its line under the step's site; the steps
// after it do not run, and the result tells the operator what failed and why.
struct TActionResult {
    bool Ok = true;
    int Site = 0;    // the step that failed (the last one when the commit failed)
    QString Message; // the database's message
    QString Cause;   // the same in Portuguese, as the operator reads it
};
class TClubAction {
public:
    TClubAction(TDatabase& db, const QString& name);
    ~TClubAction();
    TClubAction(const TClubAction&) = delete;
    TClubAction& operator=(const TClubAction&) = delete;
    // Runs the step unless an earlier one failed.
    void Step(int site, const std::function<void()>& step);
    // Commits when every step ran; otherwise the result of the rollback.
    TActionResult Finish();

private:
    struct TGuard;
    std::unique_ptr<TGuard> guard_;
    TActionResult result_;
    int lastSite_ = 0;
};

// ---- People of a holder --------------------------------------------------------------------

// A person's membership row with its holder's name.
struct TMembershipRow {
    bool Found = false;
    int Key = -1;
    int Holder = 0;
    int Convidado = 0; // 0 a dependant, 1 a relative or guest
    QString Kinship;
    QString HolderName;
};
// The newest row of the person (the existing-membership question).
TMembershipRow NewestMembership(TDatabase& db, int person);
// The first row of the person (the membership check and the role-change notice).
TMembershipRow FirstMembership(TDatabase& db, int person);
// "CLIENTE JÁ INFORMADO COMO " + line break + kinship + " DE " + name + line break + "DESEJA CONTINUAR?"
QString ExistingMembershipQuestion(const TMembershipRow& row);
// "Convidado já entrou com" + line break + holder + line break + "dia " + date + line break + the question.
QString ReturningGuestQuestion(const QString& holderName, rtl::TDateTime entry);
// The person's latest entry (highest ACESSOCLUB_DATA); none without one.
std::optional<rtl::TDateTime> LatestEntry(TDatabase& db, int person);
// The birth date of the person; 01/01/1900 (an adult) without one.
rtl::TDateTime BirthDateOrAdult(TDatabase& db, int person);
// The distinct names among the holder's guests who came this month or never came, counting only
// those born before the day four years before today or without a birth date.
int MonthlyGuests(TDatabase& db, int holder, rtl::TDateTime today);
// The monthly limit stops a free guest: none never does, 0 from the first one.
bool GuestLimitReached(std::optional<int> limit, int count);
// The message of a person changing between guest and dependant; empty when he does not.
QString RoleChangeMessage(const TMembershipRow& row, bool guestInclusion);
// A kinship as stored: upper case, null (empty) when blank.
QString KinshipStored(const QString& typed);

// Who writes the club's rows: the user, the station's register and the clock.
struct TWriter {
    int User = 0;
    std::optional<int> Ecf;
    rtl::TDateTime Now = 0;
};

// One inclusion of a person under a holder: his row inserted (ExistingRow -1) or moved, and for a
// charged relative or guest his open charge at the relative price, in one transaction.
struct TInclusion {
    int Holder = 0;
    int Person = 0;
    int ExistingRow = -1;
    QString Kinship;   // as stored (empty: null)
    int Convidado = 0; // 0 dependant, 1 relative or guest
    QString Parente;   // 'SIM', 'NÃO' or empty (dependant)
    bool KeyFromGenerator = false;
    QString Charge; // "CONVIDADO PARENTE", "CONVIDADO AMIGO" or empty for none
    rtl::Currency Price;
};
struct TInclusionResult {
    TActionResult Action;
    int Row = -1; // the person's row written
};
TInclusionResult WriteInclusion(TDatabase& db, const TInclusion& inclusion, const TWriter& writer);
// The entry of a guest on the day he says he last came ("ENTRADA", "CONVIDADO").
void AddGuestEntry(TDatabase& db, int person, rtl::TDateTime day, int user);
// "Alterar Parentesco": the kinship of a row, null when blank.
void SetKinship(TDatabase& db, int row, const QString& typed);
// The free day of access: DEPENDENTESCLUB_NOVAENTRADA of the row is today.
void GrantFreeDay(TDatabase& db, int row, rtl::TDateTime today);
// The first cash movement of a person's row: its day and CREDITO + DEBITO.
struct TCashMovementSeen {
    rtl::TDateTime Day = 0;
    rtl::Currency Amount;
};
std::optional<TCashMovementSeen> FirstCashMovement(TDatabase& db, int row);
// "Exite movimento no caixa do dia " + date + " de " + amount.
QString CashMovementQuestion(const TCashMovementSeen& m);

// ---- Title transfer, refund and entries ------------------------------------------------------

// ACESSOCLUB_FORMA of an entry registered by hand in a view: "ASSOCIADO", "CONVIDADO", "PARENTE".
QString AccessForm(TView view);
// "Registrar acesso ao clube": one "ENTRADA" of the person now.
void RegisterAccess(TDatabase& db, int person, TView view, rtl::TDateTime now, int user);

// A title moved from the old row's person to the new person, under the holder.
struct TTransfer {
    int Holder = 0;
    int OldRow = 0, OldPerson = 0;
    int NewPerson = 0;
    int ExistingRow = -1; // the new person's row (VerificaCadastro), -1: a new row
    QString Kinship;      // as typed; upper case, blank for none
    rtl::Currency Fee;    // "TAXA TRANSFERÊNCIA TÍTULO"
};
// The fee (linked to the new or reused row), that row, the old row 'TRANSFERIDO' and the old
// person blocked 'TRANSFERIDO', in one transaction: a failure writes nothing. Row: the new
// person's row.
TInclusionResult TransferTitle(TDatabase& db, const TTransfer& t, const TWriter& w);

// Ticket marks of the members' rows: 'S' printed, 'N' not.
void MarkTickets(TDatabase& db, const QList<int>& rows, bool printed);

// A person's refund of advance credit.
struct TRefundPerson {
    int Person = 0;
    QString Name;
    rtl::Currency CreditBefore;
};
// The people's credits, read before anything is written.
QList<TRefundPerson> RefundCredits(TDatabase& db, const QList<QPair<int, QString>>& people);
// The first person whose credit is short of the amount; none when every one has it.
std::optional<TRefundPerson> ShortOfCredit(const QList<TRefundPerson>& people, rtl::Currency amount);
// Each person's CLI_CREDITO lowered by the amount and his cash movement out ("DEVOLUÇÃO DE
// CRÉDITO ANTECIPADO", DEBITO), all in one transaction.
TActionResult Refund(TDatabase& db, const QList<TRefundPerson>& people, rtl::Currency amount, int department,
                     const TWriter& w);

// ---- Supervisor password -------------------------------------------------------------------

enum class TPasswordCheck { Granted, Wrong, Locked };
// The typed text against the active supervisors' stored hashes, upper-cased as the users screen
// stores passwords, then as typed; wrong entries count towards the station's lockout, as on the
// supervisor keypad. Database failures raise.
TPasswordCheck CheckSupervisorPassword(const QString& typed);

} // namespace cadContratoClubeRules
