#pragma once
// The actions of the cheque console: the rights, the questions and the dialogs in front of the
// writes of ChequeAcoesRules and of the cheque deposit dialog, each followed by a new filtering.
// The status dialogs of clearing, return unpaid, payment in money and passing on
// (ChequeStatusDialogs) and the cheque entry form are opened under their class names; an entry
// stays disabled while its screen is not registered.

#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/cadChequesRules.h"
#include "platform/rtl/DateUtils.h"

#include <functional>
#include <optional>

class TDatabase;
class TcadChequesF;
class TrelChequesF;

namespace cadChequesAcoesU {

struct THooks {
    // The rights check of a column (the supervisor's password offered); true: go on.
    std::function<bool(const QString& column)> Authorize;
    // A "&Sim"/"&Não" question; true: yes.
    std::function<bool(const QString& text)> Confirm;
    // The confirm-only date dialog with today's date; nullopt when not confirmed.
    std::function<std::optional<rtl::TDateTime>(rtl::TDateTime today)> AskDate;
    // An information or a refusal.
    std::function<void(const QString& text)> Inform;
    // The cheque deposit dialog on the listed cheque; true when it saved.
    std::function<bool(const ChequeAcoesRules::TListed& cheque)> Deposit;
    // The registration dialog in "MANUAL".
    std::function<void()> RegisterReceived;
    // The report of the list; by default previewed.
    std::function<void(TrelChequesF& report)> ShowReport;
};
// "&Visualizar": filters again and prints what the list shows.
void Visualizar(TcadChequesF& console, TDatabase& db, const THooks& hooks);
// The hooks of the running program: the main window's rights check, message boxes, the date
// dialog, the deposit dialog and the registration dialog.
THooks DefaultHooks(TDatabase& db, std::function<rtl::TDateTime()> clock);

// The hand-over of the status entry being run, for the dialog registered under its class name
// (empty outside that show).
ChequeAcoesRules::THandOver& CurrentHandOver();
// What the console prepared for the cheque entry form registered under
// ChequeAcoesRules::kEntryForm (empty outside that show).
ChequeAcoesRules::TEntryForm& CurrentEntryForm();
// "Lançar Chq.&Empresa": a new own cheque in the entry form, then a new filtering.
void LancarEmpresa(TcadChequesF& console, TDatabase& db);
// Whether the console has a working action for an entry: the status entries once their dialogs
// are registered.
bool Available(cadChequesRules::TEntry e);
// The rights column an entry asks ("MOVIMENTA_CHEQUES", "EXCLUIR_CHEQUES"; empty: none).
QString RightOf(cadChequesRules::TEntry e);
// Runs one entry on the console's current cheque.
void Run(TcadChequesF& console, TDatabase& db, const THooks& hooks, cadChequesRules::TEntry e);
// Sets the console's RunAction, ActionAvailable, ActionLocked (the logged user's rights),
// "&Lançar Chq.Terceiro" and, once the entry form is registered, "Lançar Chq.&Empresa".
void Install(TcadChequesF& console, TDatabase& db, THooks hooks);

} // namespace cadChequesAcoesU
