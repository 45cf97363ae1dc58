#include "finance/FinanceScreens.h"

#include "core/cadEmpresaU.h"
#include "core/principalU.h"
#include "finance/cadAbrirManualU.h"
#include "finance/cadAlteraDataBancoU.h"
#include "finance/cadBancoU.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cadCaixaNovoU.h"
#include "finance/cadCaixaU.h"
#include "finance/cadFechamentoU.h"
#include "finance/cadMoedasU.h"
#include "finance/cadMovCaixaU.h"
#include "finance/cadPlanodeContasU.h"
#include "finance/cadReciboU.h"
#include "finance/cash/ChequeStatusDialogs.h"
#include "finance/cash/cadChequesU.h"
#include "finance/cash/cadLancaChequesU.h"
#include "finance/payables/cadBaixaPagarU.h"
#include "finance/payables/cadConsultaPagarU.h"
#include "finance/payables/cadContasReceberU.h"
#include "finance/receivables/ReceberNfseEnvio.h"
#include "finance/receivables/ReceberNfseImpressao.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "finance/receivables/cadBoletoU.h"
#include "finance/receivables/cadCobrancaU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadDescNFSeU.h"
#include "finance/receivables/cadRemessaBoletoU.h"
#include "finance/receivables/relCarneU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

namespace FinanceScreens {

TServiceOrderViewRequest& ServiceOrderViewRequest()
{
    static TServiceOrderViewRequest request;
    return request;
}

bool OpenServiceOrderView(int notaFiscal)
{
    const QString screen = QLatin1String(kServiceOrderView);
    if (!principalF || !PrincipalScreens::Available(screen)) {
        MessageDlg(QStringLiteral("A tela \"Visualizando O.S.\" ainda não está disponível."), mtInformation, {mbOK});
        return false;
    }
    ServiceOrderViewRequest() = {notaFiscal};
    PrincipalScreens::Open(screen, *principalF);
    ServiceOrderViewRequest() = {};
    return true;
}

void OpenCompanyAccounts(QWidget* owner)
{
    TCadEmpresaF f(owner);
    // Its own show starts on the company page; the accounts are the second one.
    auto shown = f.OnShow;
    f.OnShow = [&f, shown](TObject* s) {
        if (shown) shown(s);
        f.PageControl1->SetActivePageIndex(1);
    };
    f.ShowModal();
}

void RegisterScreens()
{
    cadCaixaNovoU::RegisterScreen();
    cadFechamentoU::RegisterScreen();
    cadAbrirManualU::RegisterScreen();
    cadCaixaU::RegisterScreen();
    cadMovCaixaU::RegisterScreen();
    cadChequesU::RegisterScreen();
    cadLancaChequesU::RegisterScreen();
    ChequeStatusDialogs::RegisterScreens();
    cadConsultaReceberU::RegisterScreen();
    cadAlteraDataBancoU::RegisterScreen();
    cadBaixaReceberU::RegisterScreen();
    cadBaixaPagarU::RegisterScreen();
    cadReciboU::RegisterScreen();
    cadBoletoU::RegisterScreen();
    cadDescNFSeU::RegisterScreen();
    ReceberNfseImpressao::Register();
    ReceberNfseEnvio::Register();
    relCarneU::RegisterScreens();
    cadRemessaBoletoU::RegisterScreen();
    cadCobrancaU::RegisterScreen();
    cadConsultaPagarU::RegisterScreen();
    cadBancoU::RegisterScreen();
    cadMoedasU::RegisterScreen();
    cadPlanodeContasU::RegisterScreen();
    cadContasReceberU::RegisterScreen();
    PrincipalScreens::Register(QStringLiteral("TcadBuscaEmpresaF"), [](TprincipalF&) {
        TcadBuscaEmpresaF lookup(nullptr);
        lookup.ShowModal();
    });
    SalesScreens::GroupLookup() = [](TDatabase* db, const QString& typed) {
        TcadBuscaGrupoF lookup(nullptr, db);
        lookup.FlatEdit8->SetText(typed);
        lookup.ShowModal();
        return SalesScreens::TFinanceChoice{lookup.GroupCode, lookup.GroupName};
    };
    SalesScreens::DepartmentLookup() = [](TDatabase* db, const QString& typed) {
        TcadBuscaDepartamentoF lookup(nullptr, db);
        lookup.FlatEdit8->SetText(typed);
        lookup.ShowModal();
        return SalesScreens::TFinanceChoice{lookup.DepartmentCode, lookup.DepartmentName};
    };
}

} // namespace FinanceScreens
