#pragma once
// The end-of-game settlement ("Fim de Jogo") without widgets: the winner's money position with the
// club, the prize still to settle, and each settlement step, which writes its money and the
// board's new state in one transaction (a failure writes nothing and leaves the board as it was).

#include "leisure/pontinho/cadPontinhoRules.h"
#include "money/MoneyRows.h"

class TDatabase;

namespace cadGanhadorRules {

// The customer's open receivables (those of a sale not excluded, and those of no sale) and credit
// balance (0 with no customer row).
struct TStanding {
    rtl::Currency Receber, Credito;
};
TStanding Standing(TDatabase& db, int cliente);

// What is left of the prize: the board's prize less what the slot left as credit and was paid,
// never below 0.
rtl::Currency Premio(const cadPontinhoRules::TBoard& board, int slot);

// The buttons of the settlement area as the refresh leaves them.
struct TButtons {
    bool AbaterReceber, AbaterDebito, DeixarCredito, PagarPremio;
};
TButtons Buttons(rtl::Currency receber, rtl::Currency debito, rtl::Currency premio, rtl::Currency credito);

// The debit taken off the credit balance (no cash row): the debit falls by the credit, the credit
// keeps what the debit did not take. Nothing happens without a debit or without credit.
void AbaterDebito(TDatabase& db, cadPontinhoRules::THistory& history, cadPontinhoRules::TBoard& board, int slot,
                  int cliente, rtl::Currency credito);
// The open receivables settled from the credit balance, oldest due date first. Returns the
// credit used.
rtl::Currency AbaterReceber(TDatabase& db, cadPontinhoRules::THistory& history, cadPontinhoRules::TBoard& board,
                            int slot, const MoneyRows::TTablePosting& posting, rtl::Currency credito);
// Part of the prize left as credit on the customer's account.
void DeixarCredito(TDatabase& db, cadPontinhoRules::THistory& history, cadPontinhoRules::TBoard& board, int slot,
                   int cliente, rtl::Currency valor);
// The prize paid in cash; what goes beyond the prize still to settle comes out of the credit
// balance.
void PagarPremio(TDatabase& db, cadPontinhoRules::THistory& history, cadPontinhoRules::TBoard& board, int slot,
                 const MoneyRows::TTablePosting& posting, rtl::Currency valor, rtl::Currency premio);

} // namespace cadGanhadorRules
