/*
 * Builds the popup menu of the money console's bank grid and carries out its entries. Install
 * creates one item per entry and sends their clicks to Run, as it does a double click that leads
 * to an alteration; Update enables the items each time the menu opens. Run shows a modal dialog
 * filled from the bank tab's choices, or hands a deletion or user transfer to CaixaAcoesRules and
 * reports a refusal. The handlers keep references to the console and the database, so both must
 * outlive the menu.
 */
#include "finance/cadCaixaBancoMenuU.h"

#include "core/DadosU.h"
#include "finance/FinanceScreens.h"
#include "finance/cadAlteraDataBancoU.h"
#include "finance/cadCaixaBancoU.h"
#include "finance/cadCaixaMenuU.h"
#include "finance/cadDepositadoU.h"
#include "finance/cadMovCaixaBancoU.h"
#include "finance/cadSaqueContaU.h"
#include "finance/cadTransfUsuarioU.h"
#include "finance/cash/CaixaAcoesRules.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QTableWidget>

namespace cadCaixaBancoMenuU {

using namespace CaixaMenuRules;

namespace {

using cadCaixaMenuU::Inform;

// Prefers the console's clock when one is set, so deletions and transfers are dated by the same
// clock that the dialogs receive.
rtl::TDateTime Now(const TCaixaConsoleParts& console)
{
    return console.CashClock() ? console.CashClock()() : rtl::Now();
}

// The code stays 0 for a new entry or withdrawal and names the row only for "ALTERA". The dialog
// gets a callback to refresh the list itself, so nothing is refreshed after the show. The
// callback's reference to the tab holds because the dialog is modal.
void Movement(TCaixaConsoleParts& console, TDatabase& db, const QString& mode, int codCaixaBanco = 0)
{
    TcadCaixaBancoTab& tab = console.BankTab();
    TcadMovCaixaBancoF f(&console.Form(), &db);
    f.Mode = mode;
    f.Conta = tab.ChosenAccount();
    f.ConsoleDay = tab.Day();
    f.CodCaixaBanco = codCaixaBanco;
    f.Station = cadCaixaMenuU::Station();
    f.Clock = console.CashClock();
    f.RefreshListing = [&tab] { tab.Refresh(); };
    f.ShowModal();
}

// The cheap refusals come first: no row, then the precheck, then authorisation, then the question.
// Nothing is written until all four are passed.
void Exclude(TCaixaConsoleParts& console, TDatabase& db)
{
    TcadCaixaBancoTab& tab = console.BankTab();
    const CaixaBancoRules::TLinha* current = tab.CurrentRow();
    if (!current) return;
    if (const QString m = CaixaAcoesRules::PrecheckBank(db, current->CodCaixaBanco); !m.isEmpty()) {
        Inform(m);
        return;
    }
    if (!cadCaixaMenuU::Authorise(ExclusionKeypad(cadCaixaMenuU::Rights()))) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Confirmação")) != mrYes)
        return;
    // The current row leads the run and is not repeated if it is also selected: current 7 with 5,
    // 7 and 9 selected gives 7, 5, 9. Only the current row went through the precheck above.
    QList<int> run{current->CodCaixaBanco};
    for (int c : tab.SelectedCodes())
        if (!run.contains(c)) run << c;
    CaixaAcoesRules::TExclusionContext c;
    c.Usuario = dadosF ? dadosF->UserCode : 0;
    c.Autorizou = dadosF ? dadosF->AuthorisingUserCode : 0;
    c.DoisAdm = cadCaixaMenuU::Rights().DoisAdm;
    c.Now = Now(console);
    const CaixaAcoesRules::TExclusionResult r = CaixaAcoesRules::ExcludeBankTab(db, run, c);
    // A refused deletion leaves the list and its selection as they are.
    if (!r.Ok()) Inform(r.Refusal);
    else tab.Refresh();
}

void UserTransfer(TCaixaConsoleParts& console, TDatabase& db)
{
    TcadCaixaBancoTab& tab = console.BankTab();
    TcadTransfUsuarioF f(&console.Form());
    QStringList logins;
    QList<int> codes;
    cadCaixaMenuU::PanelUsers(console, logins, codes);
    // The dialog must be given the date, the source login and the possible users before it is
    // shown.
    f.Prepare(Now(console), tab.ChosenUserLogin(), logins, codes, true);
    f.ShowModal();
    if (!f.Confirmed) return;
    CaixaAcoesRules::TUserTransfer t;
    t.Data = f.Data();
    t.Valor = f.Valor();
    t.Forma = f.cbMoeda->Text();
    // The source user and the account come from the tab; the dialog supplies only the date,
    // amount, kind and receiving user.
    t.De = tab.ChosenUser();
    t.DeLogin = tab.ChosenUserLogin();
    t.Para = f.Para();
    t.ParaLogin = f.cbPara->Text();
    t.Ecf = cadCaixaMenuU::Station().Ecf;
    t.Conta = tab.ChosenAccount();
    const CaixaAcoesRules::TTransferResult r = CaixaAcoesRules::BankUserTransfer(db, t);
    if (!r.Ok()) Inform(r.Refusal);
    // Refreshed after a refusal too, but only if the tab is showing rows.
    if (tab.Showing()) tab.Refresh();
}

} // namespace

void Run(TCaixaConsoleParts& console, TDatabase& db, TBankEntry e)
{
    TcadCaixaBancoTab& tab = console.BankTab();
    switch (e) {
    case bEntrada: Movement(console, db, QStringLiteral("ENTRADA")); break;
    case bSaida: Movement(console, db, QStringLiteral("SAIDA")); break;
    case bAlterar:
        // Without a current row the entry does nothing.
        if (const CaixaBancoRules::TLinha* l = tab.CurrentRow())
            Movement(console, db, QStringLiteral("ALTERA"), l->CodCaixaBanco);
        break;
    case bAlterarData: {
        // No mode is set, so the dialog moves the selected bank rows of the console it is given.
        TcadAlteraDataBancoF f(&console.Form(), &console);
        f.ShowModal();
        tab.Refresh();
        break;
    }
    case bSacar: {
        TcadSaqueContaF f(&console.Form(), &db);
        f.Conta = tab.ChosenAccount();
        f.ConsoleDay = tab.Day();
        // The user and register come from the console's panel, while the account and day come from
        // the bank tab.
        f.PanelUser = console.ChosenUser();
        f.PanelRegister = console.ChosenRegister();
        f.Station = cadCaixaMenuU::Station();
        f.Clock = console.CashClock();
        f.ShowModal();
        tab.Refresh();
        break;
    }
    case bTransfUsuarios: UserTransfer(console, db); break;
    case bTransfContas: {
        TcadDepositadoF f(&console.Form(), &db);
        // The deposit form doubles as the transfer between accounts; this flag must be set before
        // the show.
        f.TransferMode = true;
        f.Conta = tab.ChosenAccount();
        f.Clock = console.CashClock();
        f.ShowModal();
        tab.Refresh();
        break;
    }
    case bExcluir: Exclude(console, db); break;
    default: break;
    }
}

void Update(TCaixaConsoleParts& console, const TBankMenu& m)
{
    TcadCaixaBancoTab& tab = console.BankTab();
    // The qualified name is needed: the rules' TBankMenu holds the enabled flags, while this
    // namespace's own TBankMenu holds the menu and its items. Both are indexed by TBankEntry.
    const CaixaMenuRules::TBankMenu s =
        BankMenu(tab.cbConta->ItemIndex(), bool(tab.ChosenUser()), int(tab.Rows().size()));
    for (int e = 0; e < bBankCount; ++e) m.Items[e]->SetEnabled(s.Enabled[e]);
}

TBankMenu Install(TCaixaConsoleParts& console, TDatabase& db)
{
    TBankMenu m;
    m.Menu = new TPopupMenu(&console.Form());
    for (int e = 0; e < bBankCount; ++e) {
        const TCashEntryInfo& info = BankEntry(TBankEntry(e));
        m.Items[e] = m.Menu->Add(QString::fromUtf8(info.Caption));
        m.Items[e]->SetShortCut(TextToShortCut(QString::fromLatin1(info.Shortcut)));
        // The entry number is captured by value, because the loop variable changes and then
        // disappears before a click.
        m.Items[e]->OnClick = [&console, &db, e](TObject*) { Run(console, db, TBankEntry(e)); };
    }
    // Captures a copy of the structure, not the local one, which ends when Install returns. The
    // copy holds the same item pointers.
    m.Menu->OnPopup = [&console, m](TObject*) { Update(console, m); };
    console.BankTab().grdBanco->SetPopupMenu(m.Menu);
    // The double click: the row's payment, settlement or sale, else its alteration.
    QObject::connect(console.BankTab().grdBanco, &QTableWidget::cellDoubleClicked, console.BankTab().grdBanco,
                     [&console, &db](int row, int) {
                         // Row 0 is ignored, so a double click there does not act on whatever row
                         // is current.
                         if (row < 1) return;
                         const CaixaBancoRules::TLinha* l = console.BankTab().CurrentRow();
                         if (!l) return;
                         const TRoute route = BankDoubleClick(l->PgtoCodigo, l->RectoCodigo, l->NotaFiscal,
                                                              cadCaixaMenuU::HasServiceOrder(db, l->NotaFiscal),
                                                              int(console.BankTab().Rows().size()));
                         // An alteration needs the console and database and stays in this menu;
                         // the other routes open by the row's codes alone.
                         if (route == TRoute::Alterar) Run(console, db, bAlterar);
                         else cadCaixaMenuU::OpenRoute(route, l->NotaFiscal, l->RectoCodigo, l->PgtoCodigo);
                     });
    // "&Novo": the company settings on the bank accounts, then the accounts again.
    console.BankTab().btnNovo->OnClick = [&console](TObject*) {
        FinanceScreens::OpenCompanyAccounts(&console.Form());
        // Runs after the settings are closed, so that accounts added or changed there appear in
        // the tab's list.
        console.BankTab().LoadAccounts();
    };
    return m;
}

} // namespace cadCaixaBancoMenuU
