// The finance screens reach the main window through one registration call of the folder, which
// calls each sub-folder's own: after it every screen the other folders open by name is there,
// and before it none is.

#include "core/principalU.h"
#include "finance/FinanceRegistration.h"
#include "sales/SalesScreens.h"

#include <gtest/gtest.h>

namespace {

const char* const kScreens[] = {
    // the cash desk, banks, currencies and plan of accounts
    "TcadCaixaNovoF",
    "TcadFechamentoF",
    "TcadAbrirManualF",
    "TcadCaixaF",
    "TcadMovCaixaF.ENTRADA",
    "TcadMovCaixaF.SAIDA",
    "TcadMovCaixaF.RETIRADA",
    "TcadMovCaixaF.FUNDOS",
    "TcadMovCaixaF.PAGAMENTO",
    "TcadAlteraDataBancoF",
    "TcadReciboF",
    "TcadBancoF",
    "TcadMoedasF",
    "TcadPlanodeContasF",
    "TcadBuscaEmpresaF",
    // cash/
    "TcadChequesF",
    "TcadLancaChequesF",
    // payables/
    "TcadBaixaPagarF",
    "TcadConsultaPagarF",
    "TcadContasReceberF",
    // receivables/
    "TcadConsultaReceberF",
    "TcadBaixaReceberF",
    "TcadBoletoF",
    "TrelCarneF",
    "TcadDebitoAutomaticoF",
};

TEST(FinanceRegistry, OneCallRegistersEveryScreenOfTheFolderAndItsSubFolders)
{
    PrincipalScreens::Reset();
    for (const char* s : kScreens) EXPECT_FALSE(PrincipalScreens::Available(QLatin1String(s))) << s;
    FinanceScreens::RegisterScreens();
    for (const char* s : kScreens) EXPECT_TRUE(PrincipalScreens::Available(QLatin1String(s))) << s;
    // the document screen's payables panel reaches the group and department lookups
    EXPECT_TRUE(SalesScreens::GroupLookup());
    EXPECT_TRUE(SalesScreens::DepartmentLookup());
    PrincipalScreens::Reset();
    SalesScreens::GroupLookup() = nullptr;
    SalesScreens::DepartmentLookup() = nullptr;
}

} // namespace
