#pragma once
// The bank tab's row menu of the money console: entries and exits, the date change, the
// alteration, the withdrawal, the transfers between users and between accounts and the
// exclusion run, with their keypad and questions; and "&Novo" beside the account list.

#include "finance/cash/CaixaMenuRules.h"

class TDatabase;
class TMenuItem;
class TPopupMenu;
class TcadCaixaF;

namespace cadCaixaBancoMenuU {

struct TBankMenu {
    TPopupMenu* Menu = nullptr;
    TMenuItem* Items[CaixaMenuRules::bBankCount] = {};
};
// Builds the menu on the bank listing and wires "&Novo".
TBankMenu Install(TcadCaixaF& console, TDatabase& db);
void Update(TcadCaixaF& console, const TBankMenu& m);
void Run(TcadCaixaF& console, TDatabase& db, CaixaMenuRules::TBankEntry e);

} // namespace cadCaixaBancoMenuU
