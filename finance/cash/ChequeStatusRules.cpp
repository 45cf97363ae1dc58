/*
 * Translates the dialogs' cheques, choices and values into MoneyRows calls and turns the outcome
 * into a TDone. The writing operations go through InTransaction, which commits only when the body
 * ends normally and turns three known exceptions into refusal texts. The bodies fill in the row
 * counts and choose the closing message from what MoneyRows reports about the cheque.
 */
#include "finance/cash/ChequeStatusRules.h"

#include "finance/cash/ChequesRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

namespace ChequeStatusRules {

using rtl::Currency;
namespace Status = ChequesRules::Status;

namespace {

MoneyRows::TListedCheque Listed(const TListed& l) { return {l.NrSeq, l.Status}; }

MoneyRows::TClearedBy By(TChoice c)
{
    switch (c) {
    case TChoice::Dinheiro: return MoneyRows::TClearedBy::Dinheiro;
    case TChoice::Custodia: return MoneyRows::TClearedBy::Custodia;
    default: return MoneyRows::TClearedBy::Banco;
    }
}

// Runs the writer's operation inside one transaction; a refusal of the writer (a lock, the cheque
// changed elsewhere, no account) becomes the refusal and nothing stays written.
template <class F> TDone InTransaction(TDatabase& db, const char* name, F body)
{
    // Filled by the body, but dropped on a refusal: each handler returns a fresh TDone, so no row
    // count or message of a failed attempt gets out. Other exceptions pass through to the caller;
    // the dialogs' "&OK" handler shows them.
    TDone d;
    TTransactionGuard guard(&db, QString::fromUtf8(name));
    try {
        body(d);
    } catch (const MoneyRows::ELocked& e) {
        return TDone{e.Message(), QString()};
    } catch (const MoneyRows::EChanged&) {
        return TDone{ChequeAcoesRules::kChanged, QString()};
    } catch (const MoneyRows::EAccountNeeded&) {
        return TDone{kInformarBanco, QString()};
    }
    // Reached only when the body did not throw; the handlers above return before it.
    guard.Commit();
    return d;
}

void Moved(TDone& d, const MoneyRows::TChequeMoved& m)
{
    d.Caixa = m.Caixa;
    d.Banco = m.Banco;
}

} // namespace

QString ClearedStatus(TChoice c) { return MoneyRows::ClearedStatus(By(c)); }

bool NeedsAccount(TChoice c, bool empresa, const QString& previous, bool chequeHasAccount)
{
    return MoneyRows::ClearingNeedsAccount(By(c), empresa, previous, chequeHasAccount);
}

TDone Clear(TDatabase& db, const TListed& l, const TClearing& k, const TContext& c)
{
    return InTransaction(db, "compensação de cheque", [&](TDone& d) {
        const MoneyRows::TChequeMoved m =
            MoneyRows::ClearCheque(db, {Listed(l), By(k.Choice), k.Data, k.Conta, k.Taxa, c.Usuario, c.Ecf});
        Moved(d, m);
        // The message follows the state MoneyRows found, not the listed one. A customers' cheque
        // cleared by the bank gives kCompensado if it was passed on, otherwise kCompensadoBanco.
        // Exchanged for cash it gives kTrocadoCaixa. Own and deposited cheques take the last
        // branch, and custody has its own text for both kinds.
        const bool repassado = m.Previous == Status::Repassado;
        if (k.Choice == TChoice::Custodia) d.Message = kCustodiado;
        else if (!m.Empresa && m.Previous != Status::Depositado)
            d.Message = repassado ? kCompensado : (k.Choice == TChoice::Banco ? kCompensadoBanco : kTrocadoCaixa);
        else d.Message = k.Choice == TChoice::Dinheiro ? kCompensadoDinheiro : kCompensadoBanco;
    });
}

TDone SaveState(TDatabase& db, const TListed& l, const TPlainState& s)
{
    // The body leaves the TDone untouched, so Message is empty and Finish closes the dialog
    // without a message.
    return InTransaction(db, "situação de cheque", [&](TDone&) {
        MoneyRows::SetChequeState(db, {Listed(l), s.Data, s.Status, s.Voltou, s.Compensado});
    });
}

TDone PaidInCash(TDatabase& db, const TListed& l, rtl::TDateTime data, const TContext& c)
{
    return InTransaction(db, "cheque em dinheiro", [&](TDone& d) {
        const MoneyRows::TChequeMoved m = MoneyRows::ChequePaidInCash(db, Listed(l), data, c.Usuario, c.Ecf);
        Moved(d, m);
        // An own cheque is paid out and a customers' cheque is received, hence the two texts.
        d.Message = m.Empresa ? kPagoDinheiro : kRecebidoDinheiro;
    });
}

int DaysTo(rtl::TDateTime predatado, rtl::TDateTime movimento)
{
    return MoneyRows::DaysToPredated(predatado, movimento);
}

Currency ExchangeReceived(Currency valor, double taxa, int dias)
{
    return MoneyRows::ExchangeReceived(valor, taxa, dias);
}

TDone PassOn(TDatabase& db, const QList<TListed>& cheques, const TPassOn& p, const TContext& c)
{
    // Both checks run before a transaction is opened. Recipient 0 is accepted, since only a
    // negative code means none. The rate is checked only for an exchange, so a plain passing on
    // ignores whatever Taxa holds.
    if (p.Recebedor < 0) return TDone{kSemRecebedor, QString()};
    if (p.Trocado && p.Taxa >= 100) return TDone{kTaxaInvalida, QString()};
    return InTransaction(db, "repasse de cheques", [&](TDone& d) {
        MoneyRows::TChequePassOn o;
        // All cheques go into one call and one transaction, so a refusal for one of them leaves
        // none passed on.
        for (const TListed& l : cheques) o.Cheques << Listed(l);
        o.Recebedor = p.Recebedor, o.Nome = p.Nome, o.Data = p.Data, o.Trocado = p.Trocado, o.Taxa = p.Taxa;
        o.Usuario = c.Usuario, o.Ecf = c.Ecf;
        Moved(d, MoneyRows::PassOnCheques(db, o));
        d.Message = kRepassado;
    });
}

} // namespace ChequeStatusRules
