#include "finance/cash/CashRegistration.h"

#include "core/principalU.h"
#include "finance/cash/ChequeStatusDialogs.h"
#include "finance/cash/cadChequeTerceiroU.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "finance/cash/cadChequesU.h"
#include "finance/cash/cadLancaChequesU.h"
#include "finance/cash/cadProblemaU.h"
#include "finance/cash/cadRecebidoDinheiroU.h"
#include "finance/cash/cadRepassadoU.h"
#include "finance/cash/cadSaqueChequeU.h"
#include "finance/cash/cadVoltouU.h"

namespace ChequeStatusDialogs {

namespace {
template <class F> void Register(const char* name)
{
    PrincipalScreens::Register(QString::fromLatin1(name), [](TprincipalF&) {
        F f(nullptr);
        f.ShowModal();
    });
}
} // namespace

void RegisterScreens()
{
    Register<TcadSaqueChequeF>("TcadSaqueChequeF");
    Register<TcadVoltouF>("TcadVoltouF");
    Register<TcadProblemaF>("TcadProblemaF");
    Register<TcadRecebidoDinheiroF>("TcadRecebidoDinheiroF");
    Register<TcadRepassadoF>("TcadRepassadoF");
    // The picker: its openers create it with their own cached cheques; on its own it only lists.
    Register<TcadChequeTerceiroF>("TcadChequeTerceiroF");
}

} // namespace ChequeStatusDialogs

// The console is registered here with its actions, which include the console's header.
namespace cadChequesU {

void RegisterScreen()
{
    PrincipalScreens::Register(QStringLiteral("TcadChequesF"), [](TprincipalF&) {
        TcadChequesF form(nullptr);
        if (form.Database())
            cadChequesAcoesU::Install(form, *form.Database(), cadChequesAcoesU::DefaultHooks(*form.Database(), {}));
        form.ShowModal();
    });
}

} // namespace cadChequesU

// The status dialogs are registered here rather than beside their base, which each of them includes.
namespace CashRegistration {

void RegisterScreens()
{
    cadChequesU::RegisterScreen();
    cadLancaChequesU::RegisterScreen();
    ChequeStatusDialogs::RegisterScreens();
}

} // namespace CashRegistration
