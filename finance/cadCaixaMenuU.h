#pragma once
// The cash tab's row menu of the money console: entries and exits, alteration, deposit, the
// transfer between users and the exclusion run, with their keypad, question and dialogs. The
// writes are the dialogs' own and CaixaAcoesRules'.

#include "finance/CaixaConsoleParts.h"
#include "finance/cash/CaixaMenuRules.h"
#include "finance/cash/MovBancoRules.h"

#include <QList>
#include <QStringList>

class TDatabase;
class TMenuItem;
class TPopupMenu;

namespace cadCaixaMenuU {

struct TCashMenu {
    TPopupMenu* Menu = nullptr;
    TMenuItem* Items[CaixaMenuRules::cCashCount] = {};
};
// Builds the menu on the console's cash listing (right button, F2 and the shortcuts).
TCashMenu Install(TCaixaConsoleParts& console, TDatabase& db);
// The menu's enabling for the console as it stands.
void Update(TCaixaConsoleParts& console, const TCashMenu& m);
// The logged-in user's rights and the company's two-administrator option.
CaixaMenuRules::TRights Rights();
// The keypad when one is needed; false when it refused. The authoriser is cleared before and
// falls back to the logged-in user.
bool Authorise(const std::optional<CaixaMenuRules::TKeypad>& k);
// This station's registers.
MovBancoRules::TEstacao Station();
// A refusal or an information.
void Inform(const QString& text);
// The top panel's users (without "TODOS") with their codes, as the transfer dialog lists them.
void PanelUsers(const TCaixaConsoleParts& console, QStringList& logins, QList<int>& codes);
// Whether the sale's instalments belong to a service order.
bool HasServiceOrder(TDatabase& db, std::optional<int> notaFiscal);
// Opens where a double click leads, but the movement dialogs: the sale, the service order view on
// the sale number, the payables console, the receivables console on the settlement.
void OpenRoute(CaixaMenuRules::TRoute route, std::optional<int> notaFiscal, std::optional<int> recto,
               std::optional<int> pgto = std::nullopt);
// Runs one entry.
void Run(TCaixaConsoleParts& console, TDatabase& db, CaixaMenuRules::TCashEntry e);

} // namespace cadCaixaMenuU
