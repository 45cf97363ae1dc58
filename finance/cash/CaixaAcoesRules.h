#pragma once
// What the money console writes itself: the transfers between users (of the cash and of an
// account) and the exclusion runs of its two tabs, with the two-administrator step, the per-user
// cash, the locks and the linked rows of both sides. No widget: the console asks for the rights,
// the keypad and the confirmation, then calls these. Each call is one transaction: a refusal
// part-way leaves every row of the run as it was.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;

namespace CaixaAcoesRules {

// ---- Transfers between users (-19) --------------------------------------------------------
struct TUserTransfer {
    rtl::TDateTime Data = 0;
    rtl::Currency Valor;
    QString Forma = QStringLiteral("DINHEIRO");
    std::optional<int> De; // the giving user (the console's chosen user); none: "TODOS"
    QString DeLogin;
    std::optional<int> Para; // the receiving user
    QString ParaLogin;
    std::optional<int> Ecf;          // this station's register
    std::optional<int> Departamento; // the login's department
    std::optional<int> Conta;        // the account (bank tab only)
};
struct TTransferResult {
    QString Refusal;
    bool Ok() const { return Refusal.isEmpty(); }
    int Saida = 0, Entrada = 0;
};
inline const QString kNoGivingUser = QStringLiteral("Favor informar um usuário!");
// Two CAIXA rows; the entry's ID_REFCAIXA names the exit.
TTransferResult CashUserTransfer(TDatabase& db, const TUserTransfer& t);
// Two CAIXA_BANCO rows of the account, each naming the other in ID_REFCAIXABANCO; the account's
// lock applies.
TTransferResult BankUserTransfer(TDatabase& db, const TUserTransfer& t);

// ---- Exclusions ---------------------------------------------------------------------------
enum class TTipo {
    Caixa,
    Banco, // a bank line of the cash listing: its code is COD_CAIXA_BANCO
    APrazo
}; // never changed
struct TAlvo {
    TTipo Tipo = TTipo::Caixa;
    int Codigo = 0;
};
struct TExclusionContext {
    int Usuario = 0;              // the logged-in user
    int Autorizou = 0;            // the keypad's authoriser, else the logged-in user
    bool DoisAdm = false;         // EMPRESA_CAIXA2ADM = 'S'
    bool CaixaPorUsuario = false; // CAIXAPORUSUARIO = 'S'
    rtl::TDateTime Now = 0;
};
struct TExclusionResult {
    QString Refusal; // empty when the whole run was written
    bool Ok() const { return Refusal.isEmpty(); }
    int Excluidos = 0, Aguardando = 0; // rows excluded, rows left waiting for their second user
};
inline const QString kAlreadyExcluded = QStringLiteral("Já está excluído!");
inline const QString kUndoReceivable =
    QStringLiteral("Para excluir deve desfazer ou excluir no contas a receber/cheque!");
inline const QString kUndoPayableCash =
    QStringLiteral("Para excluir deve desfazer ou excluir no contas a pagar/cheque!");
inline const QString kUndoPayableBank = QStringLiteral("Para excluir deve desfazer ou excluir no contas a pagar!");
QString OnlyUserMayExclude(const QString& login);

// The checks of the current row before the rights and the confirmation are asked for: "Já está
// excluído!", and on the cash tab the cash lock of a cash row.
QString PrecheckCash(TDatabase& db, const TAlvo& current);
QString PrecheckBank(TDatabase& db, int codCaixaBanco);
// The run, the current row first. Every cash row is checked against the cash lock, every bank
// row marked against its account's lock.
TExclusionResult ExcludeCashTab(TDatabase& db, const QList<TAlvo>& rows, const TExclusionContext& c);
TExclusionResult ExcludeBankTab(TDatabase& db, const QList<int>& codCaixaBanco, const TExclusionContext& c);

} // namespace CaixaAcoesRules
