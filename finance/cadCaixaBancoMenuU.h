#pragma once
// The bank tab's row menu of the money console: entries and exits, the date change, the
// alteration, the withdrawal, the transfers between users and between accounts and the
// exclusion run, with their keypad and questions; and "&Novo" beside the account list.

#include "finance/CaixaConsoleParts.h"
#include "finance/cash/CaixaMenuRules.h"

class TDatabase;
class TMenuItem;
class TPopupMenu;

namespace cadCaixaBancoMenuU {

struct TBankMenu {
    TPopupMenu* Menu = nullptr;
    TMenuItem* Items[CaixaMenuRules::bBankCount] = {};
};
// Builds the menu on the bank listing and wires "&Novo".
TBankMenu Install(TCaixaConsoleParts& console, TDatabase& db);
void Update(TCaixaConsoleParts& console, const TBankMenu& m);
void Run(TCaixaConsoleParts& console, TDatabase& db, CaixaMenuRules::TBankEntry e);

} // namespace cadCaixaBancoMenuU
