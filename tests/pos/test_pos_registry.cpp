// The point of sale's screens reach the main window through one registration call of the folder,
// made from a unit none of them includes: after it every screen the other folders open by name
// is there, and before it none is.

#include "core/principalU.h"
#include "pos/PointOfSaleScreens.h"

#include <gtest/gtest.h>

namespace {

const char* const kScreens[] = {
    "TcadVendaMercadoF",
    "TcadTemporizadorF",
    "TcadBuscaPrecoF",
    "TrelNFCeF",
    "TcadAdicionaCreditoF",
    "TcadBairroF",
    "TcadDepositoF",
    "TcadVendasTelefoneF",
    "TcadSenhaPainelF",
    "TcadECFF",
    "TcadQtdeF",
    "TcadFecharVendaF",
    "TcadFecharVendaF.FormaPgto",
    "TcadFinalVendaF",
    "TcadCancelaItemMercadoF",
    "TcadAcaiF",
    "TcadMontaMacarraoF",
    "TcadImprimeFichaF",
    "TcadRecebParcialF",
    "TcadMesasF",
    "TcadAtalhosF",
    "TcadMultiplicaF",
    "TcadTelaVermelhaF",
    "TcadPrecoVendaF",
    "TcadSelecionaTabelaPrecoF",
    "TcadBalancaF",
};

TEST(PointOfSaleRegistry, OneCallRegistersEveryScreenOfTheFolder)
{
    PrincipalScreens::Reset();
    for (const char* s : kScreens) EXPECT_FALSE(PrincipalScreens::Available(QLatin1String(s))) << s;
    PointOfSaleScreens::RegisterScreens();
    for (const char* s : kScreens) EXPECT_TRUE(PrincipalScreens::Available(QLatin1String(s))) << s;
    PrincipalScreens::Reset();
}

} // namespace
