#include "services/stays/HotelScreens.h"

#include "core/principalU.h"
#include "services/stays/cadBaixaParcialU.h"
#include "services/stays/cadProdutosHotelU.h"
#include "services/stays/cadTrocaAptoU.h"
#include "services/stays/cadTrocaDataEntradaU.h"
#include "services/stays/cadTrocaProdutosU.h"
#include "services/stays/cadTrocaValorAptoU.h"

namespace HotelScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadBaixaParcialF"), [](TprincipalF&) {
        TcadBaixaParcialF f(nullptr);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadTrocaAptoF"), [](TprincipalF&) {
        TcadTrocaAptoF f(nullptr);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadTrocaValorAptoF"), [](TprincipalF&) {
        TcadTrocaValorAptoF f(nullptr);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadTrocaProdutosF"), [](TprincipalF&) {
        TcadTrocaProdutosF f(nullptr);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadProdutosHotelF"), [](TprincipalF&) {
        TcadProdutosHotelF f(nullptr);
        f.ShowModal();
    });
    PrincipalScreens::Register(QStringLiteral("TcadTrocaDataEntradaF"), [](TprincipalF&) {
        TcadTrocaDataEntradaF f(nullptr);
        f.ShowModal();
    });
}

} // namespace HotelScreens
