// "F4 - Concluir" of a hotel: the stay handed to the sale screen, which starts a new document
// with the customer, the dates and the guests' names, enters the room line through the sale item
// form's check-in preset and stores both through the sale document; then the browser searches
// again and the check-in closes. When the sale screen stored nothing the check-in stays as it
// was, its button enabled again.
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaU.h"
#include "sales/SaleCheckinStay.h"
#include "services/stays/cadCheckinSave.h"
#include "services/stays/cadCheckinU.h"

void TcadCheckinF::HandStayOver(const QDateTime& entry, const QDateTime& plannedExit)
{
    if (!principalF || !PrincipalScreens::Available(QStringLiteral("TcadVendaF"))) {
        MessageDlg(QStringLiteral("A tela de vendas não está disponível."), mtInformation, {mbOK},
                   QStringLiteral("Informação"));
        return;
    }
    if (dadosF) dadosF->KeepEnterKey = true;
    btnConcluir->SetEnabled(false);
    btnConcluir->Repaint();
    const int room = edtApartamento->Text().trimmed().toInt();
    SalesScreens::TCheckinStay& stay = SalesScreens::CheckinStay();
    stay = {};
    stay.Active = true;
    stay.Customer = CustomerCode;
    stay.Guests = edtHospedes->Text().trimmed();
    stay.RoomProduct = cadCheckinRules::FreeRoomProduct(*db_, room);
    stay.Room = room;
    stay.GuestCount = Guests();
    stay.DailyValue = edtValor->Text();
    stay.Start = entry;
    principalF->ModoCheckIn = true;
    principalF->DataVendaEntregue = rtl::QDateTimeToDateTime(entry);
    principalF->DataEntradaEntregue = rtl::QDateTimeToDateTime(plannedExit);
    if (!cadVendaF) PrincipalScreens::Open(QStringLiteral("TcadVendaF.Create"), *principalF);
    PrincipalScreens::Open(QStringLiteral("TcadVendaF"), *principalF);
    const int stored = stay.Stored;
    stay = {};
    principalF->ModoCheckIn = false;
    principalF->DataVendaEntregue = 0;
    principalF->DataEntradaEntregue = 0;
    if (dadosF) dadosF->KeepEnterKey = false;
    grdProdutos->SetVisible(false);
    qryProdutos->Close();
    btnConcluir->SetEnabled(true);
    if (stored <= 0) return;
    SavedSales = {stored};
    if (AfterStay) AfterStay();
    SetModalResult(mrOk);
    Close();
}
