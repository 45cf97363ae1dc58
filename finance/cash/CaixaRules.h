#pragma once
// Cash-book (CAIXA) and bank-account (CAIXA_BANCO) movements: debit and credit, the forms of
// payment and how the balances classify them, the system groups, the three exclusion views, who
// excluded a movement, and the cash and account lock dates that every posting checks.
//
// The SQL pieces name the movement by the alias the caller gives and its sale `venda` (outer
// join by NOTA_FISCAL, see JoinSale).

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class TDatabase;

namespace CaixaRules {

enum class TLivro { Caixa, Banco }; // CAIXA or CAIXA_BANCO

// ---- Debit and credit ----------------------------------------------------------------------
// The amount goes into exactly one side; the other holds 0.
struct TLado {
    rtl::Currency Debito, Credito;
};
TLado Entrada(rtl::Currency amount);             // money in: CREDITO
TLado Saida(rtl::Currency amount);               // money out: DEBITO
rtl::Currency ShownAmount(const TLado& l);       // DEBITO + CREDITO, as listed
bool IsEntry(const TLado& l);                    // CREDITO > 0 (blue in the listings)
rtl::Currency Balance(const QList<TLado>& rows); // credits less debits

// ---- Forms of payment ----------------------------------------------------------------------
// The balances a form counts in.
enum TSaldo : unsigned {
    sNenhum = 0,
    sCaixaAbertura = 1u << 0,   // cash: opening balance
    sCaixaEntradas = 1u << 1,   // cash: entries
    sCaixaSaidas = 1u << 2,     // cash: exits
    sCheque = 1u << 3,          // the cheque balance (of the cash or of each account)
    sBoletoDepTransf = 1u << 4, // bank: "Boleto/Dep/Transf"
    sBancoConta = 1u << 5,      // bank: money of the account
    sContraVale = 1u << 6,      // cash: "Contra Vales"
    sValeTroco = 1u << 7,       // cash: "Vale Troco" (subtracted)
    sAparelhos = 1u << 8,       // cash: "Aparelhos" (credits)
    sPermuta = 1u << 9,         // cash: "Permuta" (credits)
    sOutros = 1u << 10,         // cash: "Outros"
    sCartao = 1u << 11,         // bank: card receipts
    sMultVale = 1u << 12,       // bank: multi-voucher card
};
struct TForma {
    const char* Nome;  // as stored, upper case
    bool Caixa, Banco; // tables it is written to
    unsigned SaldosCaixa, SaldosBanco;
};
const QList<TForma>& Formas();
// The form by its stored name (trimmed, case as stored); nullptr when it is not in the table.
const TForma* FindForma(const QString& nome);
// Whether a form counts in a balance of a book; debits of goods and barter leave the cash as exits.
bool CountsIn(const QString& forma, TLivro livro, TSaldo saldo);

// ---- System groups -------------------------------------------------------------------------
namespace Grupo {
constexpr int SaqueConta = -20;           // withdrawal from an account into the cash
constexpr int Fechamento = -19;           // register closing; transfer between users
constexpr int FundoTroco = -18;           // change-fund entry
constexpr int LancamentoAvulso = -14;     // standalone receivable
constexpr int ReceitaVenda = -16;         // receipts of the sale-like screens
constexpr int ChequeCustodiaVoltou = -15; // custodied cheque that comes back
constexpr int DepositoDinheiro = -13;     // cash deposited into an account
constexpr int LocacaoEntrega = -11;       // receivables of rentals, deliveries, commissions
constexpr int Vale = -10;                 // employee advances
constexpr int ChequeVoltou = -9;          // received cheque that comes back
constexpr int ChequeDepositado = -8;      // cheque deposited, and the bank row of its return
constexpr int DesfazCompensacao = -4;     // cash row that undoes a cheque's clearing
} // namespace Grupo
bool IsSystemGroup(int codSetor);    // negative
bool OfferedInPickers(int codSetor); // the entry dialogs offer only codes 0 and above

// ---- Exclusion -----------------------------------------------------------------------------
enum class TVisao { NaoExcluidos, Excluidos, Todos };
// "Não Excl.", "Excluídos", "Todos".
QString ViewCaption(TVisao v);
// "LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = <alias>.NOTA_FISCAL"
QString JoinSale(const QString& alias);
// The condition of a view over the movement `alias` and `venda`, in parentheses; empty for Todos.
QString ViewSql(TVisao v, const QString& alias);
bool InView(TVisao v, std::optional<int> usuarioExcluiu, const QString& vendaExcluido);

// Who excluded a movement, as listed: its own columns, else the sale's cancelling user,
// authorising user and exclusion date.
struct TExclusao {
    std::optional<int> Usuario, Autorizou;
    rtl::TDateTime Data = 0;
};
TExclusao ExcludedBy(const TExclusao& movimento, const TExclusao& venda);
// The three listed columns USUARIO_EXCLUIU, USUARIO_AUTORIZOU, DTEXCLUSAO with that fallback.
QString ExcludedBySql(const QString& alias);

// ---- Period lock ---------------------------------------------------------------------------
// A movement is locked when its day is on or before the lock date; no date locks nothing.
bool IsLocked(rtl::TDateTime movimento, rtl::TDateTime bloqueio);
// CONFIGURACOES.DT_BLOQUEIO (0 when empty).
rtl::TDateTime CashLockDate(TDatabase& db);
// CONTAS_EMPRESAS.DT_BLOQUEIO of the account (0 when empty or no such account).
rtl::TDateTime AccountLockDate(TDatabase& db, int codContasEmpresa);
// The check every cash posting calls: an empty text when the day is free, else
// "Impossível salvar. Bloqueado caixa até dia DD/MM/YYYY!" (or "Impossível excluir. ..." for an
// exclusion).
QString CashLockMessage(TDatabase& db, rtl::TDateTime movimento, bool exclusao = false);
// Whether a bank movement of the account falls on or before the account's lock date.
bool IsAccountLocked(TDatabase& db, int codContasEmpresa, rtl::TDateTime movimento);

// ---- Writing rows ----------------------------------------------------------------------------
// The parameter values the cash and bank writes bind: a moment, money, an optional key, a text
// that is null when empty.
QVariant When(rtl::TDateTime d);
QVariant Money(rtl::Currency c);
QVariant Optional(const std::optional<int>& v);
QVariant TextOrNull(const QString& s);
// The next key of a generator; a generator that answers 0 gives 1.
int NextKey(TDatabase& db, const char* generator);

// An amount as typed in the movement dialogs' value boxes ("1.234,56": thousands dots dropped,
// decimal comma); a text that is no number gives 0.
rtl::Currency TypedAmount(const QString& text);
// Whether such a box reads as an amount; an empty box reads (as nothing typed).
bool AmountReads(const QString& text);

// The refusals of a typed value that does not read; the focus goes to its box.
inline const QString kInvalidAmount = QStringLiteral("Valor inválido! Informe o valor no formato 0,00.");
// shape: the box's picture, such as "DD/MM/AAAA HH:MM:SS".
QString InvalidDate(const QString& shape);

} // namespace CaixaRules
