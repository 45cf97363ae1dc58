/*
 * Builds and runs the row menu of the console's cash tab. Install creates the entries, Update sets
 * their state each time the menu pops up, and a click goes through Run to the matching dialog,
 * exclusion or transfer. Where an action may need a right, Authorise asks for it before anything
 * is changed and leaves the authorising user in dadosF, from where the exclusion reads it. The
 * current user, company and register also come from dadosF, and the movement mode is passed on
 * through principalF.
 */
#include "finance/cadCaixaMenuU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/FinanceScreens.h"
#include "finance/cadDepositoDinheiroU.h"
#include "finance/cadMovCaixaBancoU.h"
#include "finance/cadTransfUsuarioU.h"
#include "finance/cash/CaixaAcoesRules.h"
#include "finance/payables/PayablesScreens.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Look.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QAction>
#include <QIcon>

namespace cadCaixaMenuU {

using namespace CaixaMenuRules;
using CaixaConsoleRules::TLinha;

namespace {

// A missing, closed or empty query and an unknown column all give an empty string, so callers need
// no checks of their own.
QString Column(TQuery* q, const char* column)
{
    if (!q || !q->Active() || q->IsEmpty()) return QString();
    TField* f = q->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}
// Only "S" counts as yes. Whatever cannot be read is therefore a no.
bool Flag(TQuery* q, const char* column) { return Column(q, column) == QLatin1String("S"); }


// Excludes the current row and the other marked ones. The order matters: the current row is
// checked first, then come the keypad and the question, so nobody is asked to authorise a run that
// is already refused.
void Exclude(TCaixaConsoleParts& console, TDatabase& db)
{
    const TLinha* current = console.CurrentCashRow();
    if (!current) return;
    auto alvo = [](const TLinha& l) {
        CaixaAcoesRules::TAlvo a;
        a.Codigo = l.CodCaixa;
        // The listing's type text selects the kind of target; any text other than "BANCO" and "A
        // PRAZO" is treated as a cash movement.
        a.Tipo = l.Tipo == QLatin1String("BANCO")     ? CaixaAcoesRules::TTipo::Banco
                 : l.Tipo == QLatin1String("A PRAZO") ? CaixaAcoesRules::TTipo::APrazo
                                                      : CaixaAcoesRules::TTipo::Caixa;
        return a;
    };
    if (const QString m = CaixaAcoesRules::PrecheckCash(db, alvo(*current)); !m.isEmpty()) {
        Inform(m);
        console.CashGrid()->SetFocus();
        return;
    }
    if (!Authorise(ExclusionKeypad(Rights()))) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir/extornar?"), mtConfirmation, {mbYes, mbNo},
                   QStringLiteral("Confirmação")) != mrYes)
        return;
    // The current row first, then the rest of the selection.
    QList<CaixaAcoesRules::TAlvo> run{alvo(*current)};
    // A row is identified by code and type together: code 15 as "BANCO" and code 15 as "A PRAZO"
    // are two targets, and comparing codes alone would drop one of them.
    for (const TLinha& l : console.SelectedCashRows())
        if (l.CodCaixa != current->CodCaixa || l.Tipo != current->Tipo) run << alvo(l);
    CaixaAcoesRules::TExclusionContext c;
    c.Usuario = dadosF ? dadosF->UserCode : 0;
    // Set by the Authorise call above, so the context must be filled after it.
    c.Autorizou = dadosF ? dadosF->AuthorisingUserCode : 0;
    c.DoisAdm = Rights().DoisAdm;
    c.CaixaPorUsuario = dadosF && Flag(dadosF->qryEmpresa, "CAIXAPORUSUARIO");
    // The console may supply its own clock; without one the system time is used.
    c.Now = console.CashClock() ? console.CashClock()() : rtl::Now();
    const CaixaAcoesRules::TExclusionResult r = CaixaAcoesRules::ExcludeCashTab(db, run, c);
    if (!r.Ok()) {
        Inform(r.Refusal);
        return;
    }
    console.RefreshCash();
}

// The form only collects the data; the transfer is carried out after it closes and only if it was
// confirmed. The form object is still alive then, so its fields can be read.
void Transfer(TCaixaConsoleParts& console, TDatabase& db)
{
    TcadTransfUsuarioF f(&console.Form());
    QStringList logins;
    QList<int> codes;
    PanelUsers(console, logins, codes);
    const QString giving = console.ChosenUser() ? console.ChosenUserLogin() : QStringLiteral("TODOS");
    f.Prepare(rtl::DateOf(console.CashDay()), giving, logins, codes, false);
    f.ShowModal();
    if (f.Confirmed) {
        CaixaAcoesRules::TUserTransfer t;
        t.Data = f.Data();
        t.Valor = f.Valor();
        t.Forma = f.cbMoeda->Text();
        t.De = console.ChosenUser();
        t.DeLogin = giving;
        t.Para = f.Para();
        t.ParaLogin = f.cbPara->Text();
        t.Ecf = Station().Ecf;
        if (dadosF && dadosF->DepartmentCode > 0) t.Departamento = dadosF->DepartmentCode;
        const CaixaAcoesRules::TTransferResult r = CaixaAcoesRules::CashUserTransfer(db, t);
        if (!r.Ok()) Inform(r.Refusal);
    }
    console.RefreshCash(); // also after a cancel
}

} // namespace

// Without dadosF the defaults of TRights are returned. The first two flags belong to the logged-in
// user, DoisAdm to the company.
TRights Rights()
{
    TRights r;
    if (!dadosF) return r;
    r.CaixaManual = Flag(dadosF->qryUsuarios, "USUARIOS_CAIXAMANUAL");
    r.MovCaixa = Flag(dadosF->qryUsuarios, "MOV_CAIXA");
    r.DoisAdm = Flag(dadosF->qryEmpresa, "EMPRESA_CAIXA2ADM");
    return r;
}

// The keypad when one is needed; false when it refused. The authoriser is cleared before and
// falls back to the logged-in user.
bool Authorise(const std::optional<TKeypad>& k)
{
    // Clearing first keeps the authoriser of an earlier action from being credited with this one.
    // When no keypad is needed and user 7 is logged in, the code goes from -1 to 7; a positive
    // code left by the keypad is kept.
    if (dadosF) dadosF->AuthorisingUserCode = -1;
    if (k && PrincipalHooks::Keypad()(k->Right, k->Purpose)) return false;
    if (dadosF && dadosF->AuthorisingUserCode <= 0) dadosF->AuthorisingUserCode = dadosF->UserCode;
    return true;
}

void SetMode(const QString& mode)
{
    if (principalF) principalF->MovementMode = mode;
}

MovBancoRules::TEstacao Station()
{
    MovBancoRules::TEstacao s;
    if (!dadosF) return s;
    const QString ecf = Column(dadosF->qryECF, "ECF_CODIGO");
    if (!ecf.isEmpty()) s.Ecf = ecf.toInt();
    // A negative register number is turned into 0, so the value handed on is zero or more.
    s.Fechamento = dadosF->ClosingRegister > 0 ? dadosF->ClosingRegister : 0;
    s.CaixaDepartamento = Flag(dadosF->qryEmpresa, "CAIXA_DEPARTAMENTO");
    return s;
}

void Inform(const QString& text) { MessageDlg(text, mtInformation, {mbOK}, QStringLiteral("Informação")); }

// Appends to both lists in step, so that position i in one belongs to position i in the other; the
// caller passes them in empty. The box's first entry is skipped, and the loop stops at the shorter
// of the two sources.
void PanelUsers(const TCaixaConsoleParts& console, QStringList& logins, QList<int>& codes)
{
    for (int i = 1; i < console.UsersBox()->Items().Count() && i < console.UserCodes().size(); ++i) {
        logins << console.UsersBox()->Items()[i];
        codes << console.UserCodes()[i];
    }
}

// No number, zero or a negative one answers false without asking the database.
bool HasServiceOrder(TDatabase& db, std::optional<int> notaFiscal)
{
    if (notaFiscal.value_or(0) <= 0) return false;
    return db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ? AND STATUS = 'OS'"),
                         {*notaFiscal})
               .toInt() > 0;
}

// Opens the screen behind a movement. Missing document numbers are passed as 0, and a route not
// handled below does nothing.
void OpenRoute(TRoute route, std::optional<int> notaFiscal, std::optional<int> recto, std::optional<int> pgto)
{
    if (route == TRoute::OrdemServico) {
        FinanceScreens::OpenServiceOrderView(notaFiscal.value_or(0));
    } else if (route == TRoute::Venda) {
        if (principalF && PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) {
            // The number and the request are stored on the main form before the screen is opened,
            // as they are not passed to Open itself.
            principalF->OpenDocumentNumber = notaFiscal.value_or(0);
            principalF->OpenDocumentRequest = true;
            PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
        }
    } else if (route == TRoute::Pagar) {
        // The console lists the instalments of the movement's payment.
        if (principalF && PrincipalScreens::Available(QStringLiteral("TcadConsultaPagarF"))) {
            // The request is shared between openings, so it is reset first; otherwise an old
            // payment filter would remain when this movement has no payment code.
            PayablesScreens::ConsoleRequest() = {};
            if (pgto.value_or(0) > 0) PayablesScreens::ConsoleRequest().PaymentCodeFilter = QString::number(*pgto);
            PrincipalScreens::Open(QStringLiteral("TcadConsultaPagarF"), *principalF);
        }
    } else if (route == TRoute::Receber) {
        TcadConsultaReceberF f(nullptr);
        f.CodigoRecto = QString::number(recto.value_or(0));
        f.ShowModal();
    }
}

// Every menu click ends up here. A refused keypad returns before the mode is set or a form is
// opened.
void Run(TCaixaConsoleParts& console, TDatabase& db, TCashEntry e)
{
    switch (e) {
    case cEntrada:
    case cSaida: {
        if (!Authorise(EntryKeypad(Rights(), e == cSaida))) return;
        const QString mode = e == cSaida ? QStringLiteral("SAIDA") : QStringLiteral("ENTRADA");
        SetMode(mode);
        console.OpenMovement(mode);
        break;
    }
    case cAlterar: {
        const TLinha* l = console.CurrentCashRow();
        if (!l) return;
        if (!Authorise(AlterKeypad(Rights()))) return;
        SetMode(QStringLiteral("ALTERA"));
        // The cash listing can also hold bank movements. Those are altered in the bank form, which
        // gets the code, station and clock directly; the others go through the console's own
        // movement screen.
        if (l->Tipo == QLatin1String("BANCO")) {
            TcadMovCaixaBancoF f(&console.Form(), &db);
            f.Mode = QStringLiteral("ALTERA");
            f.CodCaixaBanco = l->CodCaixa;
            f.Station = Station();
            f.Clock = console.CashClock();
            f.ShowModal();
            console.RefreshCash();
        } else {
            console.OpenMovement(QStringLiteral("ALTERA"));
        }
        break;
    }
    case cDepositar: {
        TcadDepositoDinheiroF f(&console.Form(), &db);
        f.ConsoleDay = console.CashDay();
        f.PanelUser = console.ChosenUser();
        f.PanelRegister = console.ChosenRegister();
        f.Station = Station();
        f.Clock = console.CashClock();
        f.ShowModal();
        // Runs whether the deposit was made or cancelled, since the form's result is not looked
        // at.
        console.RefreshCash();
        break;
    }
    case cTransfUsuarios: Transfer(console, db); break;
    case cExcluir: Exclude(console, db); break;
    default: break;
    }
}

// Enabled and locked are separate: a locked entry gets tag 1 and a padlock, and its Enabled value
// is applied on its own. Setting an empty icon removes a padlock from an earlier popup.
void Update(TCaixaConsoleParts& console, const TCashMenu& m)
{
    const CaixaMenuRules::TCashMenu s =
        CashMenu(console.ListingOpen(), int(console.CashRows().size()), console.CurrentCashRow(), Rights());
    for (int e = 0; e < cCashCount; ++e) {
        m.Items[e]->SetEnabled(s.Enabled[e]);
        m.Items[e]->SetTag(s.Locked[e] ? 1 : 0);
        m.Items[e]->Action()->setIcon(s.Locked[e] ? look::PadlockIcon() : QIcon());
    }
}

// The console and the database are captured by reference and must outlive the menu, which belongs
// to the console's form.
TCashMenu Install(TCaixaConsoleParts& console, TDatabase& db)
{
    TCashMenu m;
    m.Menu = new TPopupMenu(&console.Form());
    for (int e = 0; e < cCashCount; ++e) {
        const TCashEntryInfo& info = CashEntry(TCashEntry(e));
        m.Items[e] = m.Menu->Add(QString::fromUtf8(info.Caption));
        m.Items[e]->SetShortCut(TextToShortCut(QString::fromLatin1(info.Shortcut)));
        m.Items[e]->OnClick = [&console, &db, e](TObject*) { Run(console, db, TCashEntry(e)); };
    }
    // The struct is copied into the handler because the local one ends with this function. The
    // copy holds the item pointers, so it must be made after the loop has filled them.
    m.Menu->OnPopup = [&console, m](TObject*) { Update(console, m); };
    console.CashGrid()->SetPopupMenu(m.Menu);
    return m;
}

} // namespace cadCaixaMenuU
