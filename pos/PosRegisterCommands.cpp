#include "pos/PosRegisterCommands.h"

#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoHooks.h"
#include "sales/SalesScreens.h"

#include <stdexcept>

namespace {

template <class T> T* RegisterPart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("register commands: no ") + name);
    return found;
}

void RegisterKeepsEnter(bool keep)
{
    if (dadosF) dadosF->KeepEnterKey = keep;
}

} // namespace

TPosRegisterWidgets TPosRegisterWidgets::Of(QWidget& screen)
{
    return {RegisterPart<TLabel>(screen, "lblStatus"), RegisterPart<TPanel>(screen, "Panel37"),
            RegisterPart<TPanel>(screen, "Panel36"), RegisterPart<TDBEdit>(screen, "suiDBEdit1")};
}

TPosRegisterCommands::TPosRegisterCommands(const TPosRegisterWidgets& widgets, TDatabase& db, TPosRegisterCalls calls)
    : w_(widgets), db_(db), calls_(std::move(calls))
{
}

void TPosRegisterCommands::CashMovement()
{
    if (!calls_.Right(QStringLiteral("CAIXA"), QStringLiteral("CAIXA PDV"))) return;
    w_.Progress->SetCaption(QStringLiteral("Movimento de caixa"));
    auto& marks = cadVendaMercadoHandOver::Register();
    marks.FromPos = true;
    const bool opened = calls_.Screen.OpenScreen(QStringLiteral("TcadCaixaNovoF"), QStringLiteral("Caixa"));
    marks.FromPos = false;
    if (!opened) return;
    w_.Progress->SetCaption(QStringLiteral("Verificando se precisa ser feita retirada"));
    // A register the screen saw closed stays closed here, whatever the open-shift look finds.
    if (calls_.RegisterLeft(marks)) w_.Withdrawal->SetVisible(true);
    calls_.RegisterMoved();
    w_.Progress->SetVisible(false);
    RegisterKeepsEnter(true);
    if (w_.Table->Text().isEmpty()) calls_.Screen.ReturnFocus();
}

void TPosRegisterCommands::PrinterSettings()
{
    if (!(dadosF && dadosF->IsSupervisor)) {
        const std::shared_ptr<void> mark = calls_.Screen.Dialog();
        if (SenhaMaster::Ask(db_) != SenhaMaster::TResult::Granted) return;
    }
    w_.Status->SetVisible(false);
    if (!calls_.Screen.OpenScreen(QStringLiteral("TcadECFF"), QStringLiteral("Impressoras"))) return;
    if (dadosF) dadosF->ReopenECF();
    calls_.PrintersChanged();
    RegisterKeepsEnter(true);
}

void TPosRegisterCommands::ChangeOperator()
{
    if (!principalF) return;
    if (dadosF) dadosF->ReloginPending = true;
    RegisterKeepsEnter(false);
    {
        const std::shared_ptr<void> mark = calls_.Screen.Dialog();
        principalF->ClickIfEnabled(principalF->suiButton43);
    }
    // The start-up again, for the new operator (his name, rights and cash session).
    calls_.Relogged();
    RegisterKeepsEnter(true);
    calls_.RightsChanged();
}

void TPosRegisterCommands::Receivables()
{
    namespace O = cadVendaMercadoHandOver;
    if (!calls_.Right(QStringLiteral("RECEBER"), QStringLiteral("CONTAS A RECEBER"))) return;
    RegisterKeepsEnter(false);
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadConsultaReceberF"))) {
        calls_.Screen.OpenScreen(QStringLiteral("TcadConsultaReceberF"), QStringLiteral("Contas a Receber"));
    } else {
        O::Receivables() = {};
        if (calls_.Screen.OpenScreen(QStringLiteral("TcadBuscaClienteF"), QStringLiteral("Busca Clientes")) &&
            O::Receivables().Customer != -1) {
            const int customer = O::Receivables().Customer;
            calls_.NextCustomer(customer);
            SalesScreens::ConsoleRequest() = cadVendaMercadoCabecalho::CustomerConsole(db_, customer);
            O::Receivables().CustomerText = SalesScreens::ConsoleRequest().CustomerText;
            calls_.Screen.OpenScreen(QStringLiteral("TcadConsultaReceberF"), QStringLiteral("Contas a Receber"));
        }
    }
    calls_.NextCustomer(-1);
    RegisterKeepsEnter(true);
    calls_.Screen.ReturnFocus();
}
