#pragma once
// What the table's dialogs (the winner, the payment, the removal of players) use of the table: the
// board they store with their money and the screen brought up to what they stored. The table
// implements it, so that the dialogs need no table form.

#include "leisure/pontinho/cadPontinhoRules.h"
#include "money/MoneyRows.h"

class TDatabase;

class TPontinhoMesa {
public:
    virtual ~TPontinhoMesa() = default;
    virtual TDatabase* Database() const = 0;
    virtual cadPontinhoRules::TBoard& Mesa() = 0;
    virtual cadPontinhoRules::THistory& Historico() = 0;
    // The buy-in of the top bar taken into the board.
    virtual void TakeBuyIn() = 0;
    // Who and where a posting for the customer is made.
    virtual MoneyRows::TTablePosting Posting(int cliente) const = 0;
    // The screen brought up to the state a dialog stored for the slot.
    virtual void ShowSaved(int slot) = 0;
    // The slot's debit settled: its caption shows none.
    virtual void ShowDebitSettled(int slot) = 0;
    // Players left the board: "F2 - Novo Jogador" again, the points and the result counted anew.
    virtual void PlayersRemoved() = 0;

protected:
    TPontinhoMesa() = default;
    TPontinhoMesa(const TPontinhoMesa&) = default;
    TPontinhoMesa& operator=(const TPontinhoMesa&) = default;
};
