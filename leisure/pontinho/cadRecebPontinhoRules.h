#pragma once
// The payment of a player's table debit ("Recebimento") without widgets: discount and interest
// as percentage or amount, the forms of payment, the rest left open and the change, the checks of
// "Finalizar", the company accounts the card forms go to, and the posting itself with the board's
// new state in one transaction.

#include "leisure/pontinho/cadPontinhoRules.h"
#include "money/MoneyRows.h"

#include <QList>
#include <QString>

#include <optional>

class TDatabase;

namespace cadRecebPontinhoRules {

struct TAmounts {
    rtl::Currency Bruto;   // the debit
    rtl::Currency Liquido; // gross - discount + interest
    double DescontoPct = 0, JurosPct = 0;
    rtl::Currency Desconto, Juros;
    rtl::Currency Dinheiro, Cheque, CartaoDebito, CartaoCredito;
    rtl::Currency Aprazo, Troco;

    // A discount above the gross and the interest would post a negative rest.
    bool DescontoValido() const { return !(Bruto + Juros < Desconto); }
};

// On showing: gross, net and rest are the debit; the cash the caller filled in then counts.
TAmounts Inicial(rtl::Currency debito, rtl::Currency dinheiro);
// Leaving a percentage: the amounts from the percentages, then as FromAmounts.
void FromPercents(TAmounts& a);
// Leaving an amount: the percentages from the amounts, the net, and the rest.
void FromAmounts(TAmounts& a);
// The rest left open and the change: what the forms pay beyond the net is change, never a
// negative rest.
void CalculaRestante(TAmounts& a);

enum class TRefusal { None, SemCliente, SemValor, DescontoInvalido, SemConta };
// The checks of "Finalizar" in their order; an invalid discount is refused before the amounts.
TRefusal Check(const TAmounts& a, int cliente, bool temConta);
QString Message(TRefusal r);

// The company accounts in bank-name order, with the text the account list shows.
struct TAccount {
    int Code = 0;
    QString Text;
};
QString AccountText(const QString& banco, const QString& titular, const QString& agencia, const QString& digito,
                    const QString& conta, const QString& digito2);
QList<TAccount> CompanyAccounts(TDatabase& db);

// "Finalizar": the receivables and the movements of the payment, the slot's debit cleared and the
// board stored, all in one transaction; on a failure nothing is written and the board is as it
// was. The payment must have passed Check.
MoneyRows::TTableDebitRows Finalizar(TDatabase& db, cadPontinhoRules::THistory& history,
                                     cadPontinhoRules::TBoard& board, int slot, const TAmounts& a,
                                     const MoneyRows::TTablePosting& posting, std::optional<int> conta);

} // namespace cadRecebPontinhoRules
