#pragma once
// The cash tab's row menu of the money console: entries and exits, alteration, deposit, the
// transfer between users and the exclusion run, with their keypad, question and dialogs. The
// writes are the dialogs' own and CaixaAcoesRules'.

#include "finance/cash/CaixaMenuRules.h"
#include "finance/cash/MovBancoRules.h"

class TDatabase;
class TMenuItem;
class TPopupMenu;
class TcadCaixaF;

namespace cadCaixaMenuU {

struct TCashMenu {
    TPopupMenu* Menu = nullptr;
    TMenuItem* Items[CaixaMenuRules::cCashCount] = {};
};
// Builds the menu on the console's cash listing (right button, F2 and the shortcuts).
TCashMenu Install(TcadCaixaF& console, TDatabase& db);
// The menu's enabling for the console as it stands.
void Update(TcadCaixaF& console, const TCashMenu& m);
// The logged-in user's rights and the company's two-administrator option.
CaixaMenuRules::TRights Rights();
// The keypad when one is needed; false when it refused. The authoriser is cleared before and
// falls back to the logged-in user.
bool Authorise(const std::optional<CaixaMenuRules::TKeypad>& k);
// This station's registers.
MovBancoRules::TEstacao Station();
// Runs one entry.
void Run(TcadCaixaF& console, TDatabase& db, CaixaMenuRules::TCashEntry e);

} // namespace cadCaixaMenuU
