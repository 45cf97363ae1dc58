#pragma once
// Bank-account movements without a widget: a movement entered or changed on the bank movement
// form (with its employee advance and its cash copy), cash deposited into an account, a
// withdrawal into the cash and a transfer between two accounts. Each save checks before it
// writes and writes in one transaction; a refusal writes nothing, a database fault rolls the
// whole operation back and is raised.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <optional>

class TDatabase;

namespace MovBancoRules {

inline const QString kNoAccount = QStringLiteral("Favor informar a conta bancária!");
inline const QString kSameAccount = QStringLiteral("A conta de destino deve ser diferente da conta de origem!");
inline const QString kRequired = QStringLiteral("Favor Preencher os Campos Obrigatórios!");
// A value that is no amount above zero (typed letters read as 0) writes no row.
inline const QString kNoAmount = QStringLiteral("Favor informar um valor maior que zero!");
inline const QString kNoPlan = QStringLiteral("Favor informar o plano de contas!");

// ---- The register a row is posted on ------------------------------------------------------
struct TEstacao {
    std::optional<int> Ecf;         // the station's CAD_ECF.ECF_CODIGO, when it has a register row
    int Fechamento = 0;             // the main window's closing register (0: none or not read)
    bool CaixaDepartamento = false; // EMPRESA.CAIXA_DEPARTAMENTO = 'S'
};
// The bank movement form's rule: the closing register when above 0, else the station's, else
// with CAIXA_DEPARTAMENTO department 0 (or none) gives 1 and department 1 gives 2, else `current`.
std::optional<int> FormRegister(const TEstacao& s, std::optional<int> departamento, std::optional<int> current);
// The deposit's and withdrawal's rule: the register chosen in the console's "Caixa:" when there
// is one (not negative), else the station's replaced by the closing register when above 0.
std::optional<int> PanelRegister(const TEstacao& s, std::optional<int> painel);

// ---- The bank movement form ---------------------------------------------------------------
enum class TKind { Entrada, Saida, Altera };
struct TMovement {
    TKind Kind = TKind::Entrada;
    std::optional<int> CodCaixaBanco; // the row changed in "ALTERA"
    std::optional<int> Conta;         // the console's account; none: "TODOS"
    rtl::TDateTime Data = 0;
    QString Nf, Descricao, Forma;
    rtl::Currency Credito, Debito;
    std::optional<int> Setor = 0;
    std::optional<int> Departamento;
    std::optional<int> Usuario; // none: the blank entry (the row keeps its user)
    std::optional<int> Funcionario, Cliente, PlanoContas;
    bool ReplicarCaixa = false; // new rows only
};
struct TMovementContext {
    TEstacao Station;
    rtl::TDateTime Now = 0;   // the cash copy takes its time
    bool RequirePlan = false; // the installation's company-specific rule for exits
};
struct TMovementResult {
    QString Refusal;
    bool Ok() const { return Refusal.isEmpty(); }
    int CodCaixaBanco = 0, CodCaixa = 0, SeqVales = 0; // 0 when not written
};
// The "E/S" switch: the sum of both sides goes to DEBITO on "S", to CREDITO otherwise.
void MoveAmount(TMovement& m, const QString& entradaSaida);
TMovementResult SaveMovement(TDatabase& db, TMovement m, const TMovementContext& c);

// ---- Cash deposited into an account (-13) -------------------------------------------------
struct TDeposit {
    std::optional<int> Conta;
    rtl::TDateTime Data = 0;
    rtl::Currency Valor;
    QString Forma = QStringLiteral("DINHEIRO");
    int Departamento = 0;
    int Usuario = 0;
    std::optional<int> Ecf{};
};
struct TPairResult {
    QString Refusal;
    bool Ok() const { return Refusal.isEmpty(); }
    int First = 0, Second = 0; // deposit/withdrawal: COD_CAIXA, COD_CAIXA_BANCO; transfer: exit, entry
};
TPairResult Deposit(TDatabase& db, const TDeposit& d);

// ---- Withdrawal into the cash (-20) -------------------------------------------------------
struct TWithdrawal {
    std::optional<int> Conta;
    rtl::TDateTime Data = 0;
    rtl::Currency Valor;
    QString Forma = QStringLiteral("DINHEIRO");
    QString Descricao{}; // the cash row's; "SAQUE " + the account label by default
    int Departamento = 0;
    int Usuario = 0;
    std::optional<int> Ecf{};
};
TPairResult Withdraw(TDatabase& db, const TWithdrawal& w);

// ---- Transfer between accounts (13) -------------------------------------------------------
struct TTransfer {
    std::optional<int> Origem, Destino;
    rtl::TDateTime Data = 0;
    rtl::Currency Valor;
    int Usuario = 0; // the logged-in user
};
inline const QString kTransferDone = QStringLiteral("Transferido com sucesso!");
TPairResult Transfer(TDatabase& db, const TTransfer& t);

// ---- Cheque deposited into an account (-8) -----------------------------------------------
struct TChequeDeposit {
    int NrSeq = 0; // CHEQUES.NR_SEQ
    std::optional<int> Conta;
    rtl::TDateTime Data = 0; // "Data Deposito": the cheque's DT_MOVIMENTO
    rtl::TDateTime Now = 0;  // the rows take its time on the deposit's day
    int Usuario = 0;         // the logged-in user
    // The cheque's STATUS as the calling list showed it: inside the transaction the cheque is
    // locked and must still be so, else nothing is written (two stations never deposit it twice).
    std::optional<QString> ListedStatus;
};
inline const QString kChequeDone = QStringLiteral("Cheque depositado com sucesso!");
// "CHQ. TERCEIRO Nº" + the number with at least two digits + " DEPOSITADO".
QString ChequeDescription(int nrCheque);
// The cheque marked "DEPOSITADO EM CONTA" on the account, then the CAIXA exit and the CAIXA_BANCO
// entry; one transaction.
TPairResult DepositCheque(TDatabase& db, const TChequeDeposit& d);

// The console's format of an account's label ("" for no such account).
QString AccountLabel(TDatabase& db, int conta);

} // namespace MovBancoRules
