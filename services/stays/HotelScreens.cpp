/*
 * Binds dialog class names to functions that build the dialog on the stack without a parent, run
 * it modally and destroy it on return, so no dialog state carries over from one opening to the
 * next. The reservations entry also swaps a picture on the main window before and after its
 * dialog.
 */
#include "services/stays/HotelScreens.h"

#include "core/principalU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/win/Paths.h"
#include "services/stays/cadBaixaParcialU.h"
#include "services/stays/cadProdutosHotelU.h"
#include "services/stays/cadReservasU.h"
#include "services/stays/cadTrocaAptoU.h"
#include "services/stays/cadTrocaDataEntradaU.h"
#include "services/stays/cadTrocaProdutosU.h"
#include "services/stays/cadTrocaValorAptoU.h"

#include <QFileInfo>

namespace {

// The main window's reservations picture while the screen is open and after.
void HotelFiguraReservas(TImage* image, const QString& file)
{
    // A missing image or file is passed over: the picture then stays as it was and the dialog
    // still opens.
    if (!image) return;
    const QString path = win::MapPath(QStringLiteral("c:\\rivurudi\\mirav\\imagens\\sistema\\") + file);
    if (QFileInfo::exists(path)) image->Picture().LoadFromFile(path);
}

} // namespace

namespace HotelScreens {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadReservasF"), [](TprincipalF& main) {
        HotelFiguraReservas(main.Image6, QStringLiteral("reservas-false.bmp"));
        {
            // The inner block ends the dialog's life before the picture is switched back, so the
            // form is already destroyed when "reservas.bmp" is loaded.
            TcadReservasF f(nullptr);
            f.ShowModal();
        }
        HotelFiguraReservas(main.Image6, QStringLiteral("reservas.bmp"));
    });
    // From here on the dialogs need nothing from the main window, so its parameter is left
    // unnamed.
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
