#pragma once
// What the cheque status dialogs write: the clearing, cashing and custody of a cheque, its return
// unpaid and the problem solved, its redemption (or payment) in cash, and its passing on with the
// exchange for money. No widget: the dialogs collect the date and the values, then call these.
//
// Each call is one transaction: the cheque's new state and every cash and bank row it moves are
// committed together or not at all. Inside it every cheque is read again under a lock and must be
// as the list showed it, else ChequeAcoesRules::kChanged and nothing is written. The cash lock
// and the account's lock refuse the rows of a locked period with their own messages.

#include "finance/cash/ChequeAcoesRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;

namespace ChequeStatusRules {

using ChequeAcoesRules::TContext;
using ChequeAcoesRules::TListed;

inline const QString kInformarBanco = QStringLiteral("Informar o banco!");
inline const QString kCustodiado = QStringLiteral("Cheque custodiado com sucesso!");
inline const QString kTrocadoCaixa = QStringLiteral("Cheque trocado por dinheiro com sucesso em seu caixa!");
inline const QString kCompensado = QStringLiteral("Cheque compensado com sucesso!");
inline const QString kCompensadoDinheiro = QStringLiteral("Cheque compensado em dinheiro com sucesso!");
inline const QString kCompensadoBanco = QStringLiteral("Cheque compensado com sucesso no banco!");
inline const QString kRecebidoDinheiro = QStringLiteral("Cheque recebido em dinheiro com sucesso em seu caixa!");
inline const QString kPagoDinheiro = QStringLiteral("Cheque pago em dinheiro com sucesso!");
inline const QString kRepassado = QStringLiteral("Cheque repassado com sucesso!");
inline const QString kSemRecebedor = QStringLiteral("Favor informar para quem foi repassado!");
inline const QString kTaxaInvalida = QStringLiteral("A taxa de juros deve ser menor que 100%!");

struct TDone {
    QString Refusal; // empty when written
    QString Message; // the dialog's closing message
    bool Ok() const { return Refusal.isEmpty(); }
    int Caixa = 0, Banco = 0; // rows written
};

// ---- "Cheque Compensado" -------------------------------------------------------------------
enum class TChoice { Banco, Dinheiro, Custodia };
struct TClearing {
    TChoice Choice = TChoice::Banco;
    rtl::TDateTime Data = 0;  // "Data Compensado*"
    std::optional<int> Conta; // the account chosen in "Banco:"
    rtl::Currency Taxa;       // custody: "Vlr.Taxa:"
};
// The STATUS a choice saves.
QString ClearedStatus(TChoice c);
// Whether the choice needs an account from the list for this cheque: custody always; the bank
// clearing of a customers' cheque held in the cash that names no account of its own (its money
// goes to the bank).
bool NeedsAccount(TChoice c, bool empresa, const QString& previous, bool chequeHasAccount);
TDone Clear(TDatabase& db, const TListed& l, const TClearing& k, const TContext& c);

// ---- "Cheque sem saldo", "Problema Resolvido" ------------------------------------------------
// Only the cheque's new state; no money moves.
struct TPlainState {
    rtl::TDateTime Data = 0;
    QString Status;
    std::optional<int> Voltou;
    bool Compensado = false;
};
TDone SaveState(TDatabase& db, const TListed& l, const TPlainState& s);

// ---- "Recebido em Dinheiro" / "Pago em Dinheiro" --------------------------------------------
TDone PaidInCash(TDatabase& db, const TListed& l, rtl::TDateTime data, const TContext& c);

// ---- "Cheque Repassado" ----------------------------------------------------------------------
// Whole days from `movimento` to the predated day; 0 when it is already due.
int DaysTo(rtl::TDateTime predatado, rtl::TDateTime movimento);
// The amount received for a cheque exchanged `dias` before it is due at the monthly `taxa` (%):
// valor × (1 − taxa/100, to 4 decimals) ^ (dias/30), to cents.
rtl::Currency ExchangeReceived(rtl::Currency valor, double taxa, int dias);
struct TPassOn {
    int Recebedor = -1; // COD_CLIENTE_REPASSADO; -1: none chosen
    QString Nome;       // DS_REPASSADO
    rtl::TDateTime Data = 0;
    bool Trocado = false; // exchanged for money
    double Taxa = 0;      // CHEQ_TX_JUROS_TROCA
};
// Passes on every cheque of `cheques` in their order with the same recipient, date and rate.
TDone PassOn(TDatabase& db, const QList<TListed>& cheques, const TPassOn& p, const TContext& c);

} // namespace ChequeStatusRules
