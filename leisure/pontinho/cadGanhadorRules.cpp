/*
 * Works out what a winner owes and is still due, and settles it on the customer's records and the
 * board slot. Standing, Premio and Buttons only read; the four settlement steps pass a lambda
 * through Stored to the history's Save, so that money and slot totals change together. Those
 * totals lower the next Premio.
 */
#include "leisure/pontinho/cadGanhadorRules.h"

#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

namespace cadGanhadorRules {

using cadPontinhoRules::TBoard;
using cadPontinhoRules::THistory;
using rtl::Currency;

namespace {

// Shared by the sum and the list, so that both cover the same receivables. The LEFT JOIN leaves
// V.EXCLUIDO null for a receivable with no sale, which therefore passes the test.
const QString kOpen = QStringLiteral("FROM RECEBER R LEFT JOIN VENDA V ON V.NOTA_FISCAL = R.NOTA_FISCAL WHERE "
                                     "R.COD_CLIENTE = ? AND R.BO_RECEBIDA = 'N' AND V.EXCLUIDO IS NULL");

Currency Money(const QVariant& v) { return v.isNull() ? Currency() : Currency(v.toDouble()); }

// The step's money and the board's new state in one transaction; the board back as it was when
// anything fails.
template <class Step> void Stored(THistory& history, TBoard& board, Step step)
{
    // A database rollback does not reach the board in memory, so this copy puts it back; the
    // rethrow lets the caller report the failure.
    const TBoard before = board;
    try {
        history.Save(board, step);
    } catch (...) {
        board = before;
        throw;
    }
}

} // namespace

TStanding Standing(TDatabase& db, int cliente)
{
    TStanding p;
    p.Receber = Money(data::CachedValue(db, QStringLiteral("SELECT SUM(R.VL_PARCELA) ") + kOpen, {cliente}));
    p.Credito = Money(data::CachedValue(
        db, QStringLiteral("SELECT FIRST 1 CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = ?"), {cliente}));
    return p;
}

Currency Premio(const TBoard& board, int slot)
{
    const cadPontinhoRules::TSlot& s = board.Slot(slot);
    // PremioPago also counts what was paid out of credit: a prize of 20 with 50 paid gives -30,
    // hence the floor at 0.
    const Currency left = cadPontinhoRules::PrizeOf(board) - s.CreditoDeixado - s.PremioPago;
    return left < Currency() ? Currency() : left;
}

TButtons Buttons(Currency receber, Currency debito, Currency premio, Currency credito)
{
    // Paying stays possible with no prize left while there is credit, since a payment may draw on
    // both.
    const Currency zero;
    return {rtl::RoundCents(receber) != zero, rtl::RoundCents(debito) != zero, premio != zero,
            premio + credito != zero};
}

void AbaterDebito(TDatabase& db, THistory& history, TBoard& board, int slot, int cliente, Currency credito)
{
    const Currency zero;
    cadPontinhoRules::TSlot& s = board.Slot(slot);
    // A copy, because the step overwrites the slot's debit before it takes the difference.
    const Currency debito = s.Debito;
    if (debito == zero || !(credito > zero)) return;
    // Debit 50 and credit 30 leave 20 and 0; debit 30 and credit 50 leave 0 and 20. Either way
    // AbatidoDebito grows by 30.
    const Currency newDebit = debito - credito < zero ? zero : debito - credito;
    const Currency newCredit = credito - debito < zero ? zero : credito - debito;
    Stored(history, board, [&] {
        board.Slot(slot).Debito = newDebit;
        board.Slot(slot).AbatidoDebito += debito - newDebit;
        MoneyRows::SetCredit(db, cliente, newCredit);
    });
}

Currency AbaterReceber(TDatabase& db, THistory& history, TBoard& board, int slot,
                       const MoneyRows::TTablePosting& posting, Currency credito)
{
    const Currency zero;
    if (!(credito > zero)) return zero;
    Currency left = credito;
    Stored(history, board, [&] {
        left = credito;
        const QList<QVariantList> open = data::CachedRows(db,
                                                          QStringLiteral("SELECT R.REC_CODIGO ") + kOpen +
                                                              QStringLiteral(" ORDER BY R.DT_VENCIMENTO, R.REC_CODIGO"),
                                                          {posting.Cliente});
        for (const QVariantList& r : open) {
            if (!(left > zero)) break;
            // The amount each settlement reports as used comes off the balance, so the next
            // receivable can draw only on the rest.
            left -= MoneyRows::SettleFromCredit(db, posting, r.value(0).toInt(), left);
        }
        MoneyRows::SetCredit(db, posting.Cliente, left);
        board.Slot(slot).AbatidoFinanceiro += credito - left;
    });
    return credito - left;
}

void DeixarCredito(TDatabase& db, THistory& history, TBoard& board, int slot, int cliente, Currency valor)
{
    Stored(history, board, [&] {
        MoneyRows::GiveCredit(db, cliente, valor);
        board.Slot(slot).CreditoDeixado += valor;
    });
}

void PagarPremio(TDatabase& db, THistory& history, TBoard& board, int slot, const MoneyRows::TTablePosting& posting,
                 Currency valor, Currency premio)
{
    Stored(history, board, [&] {
        MoneyRows::PayTablePrize(db, posting, valor);
        // With 50 paid and a prize of 20, the 30 beyond it is posted as negative credit, while
        // PremioPago grows by the full 50.
        if (premio < valor) MoneyRows::GiveCredit(db, posting.Cliente, -(valor - premio));
        board.Slot(slot).PremioPago += valor;
    });
}

} // namespace cadGanhadorRules
