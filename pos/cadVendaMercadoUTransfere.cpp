// The point-of-sale screen's table transfer: the form opened by "&Transf".

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadTransfereMesaU.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoU.h"

// Returns true only when the form reports a change. With no current sale it returns false before
// anything is posted or shown.
bool TcadVendaMercadoF::TransfereMesa()
{
    const int sale = CurrentSale();
    if (sale <= 0) return false;
    // A pending edit of the sale row is posted before ScreenSale reads it below, so the totals
    // given to the form include that edit.
    if (PosHeaderWriter::Altering(*tbVendaMercado)) PosHeaderWriter::Post(*tbVendaMercado);
    TDialogMark mark(*this);
    TcadTransfereMesaF form(this, BancoDefault);
    const cadVendaMercadoPlanos::TScreenSale origin = ScreenSale();
    // Table 7 is shown as "07"; a sale without a table leaves the field empty.
    form.FlatEdit1->SetText(origin.HasTable ? rtl::FormatFloat(QStringLiteral("00"), origin.Shown.Table) : QString());
    form.OriginSale = sale;
    form.OriginTotal = origin.Total.ToDouble();
    form.OriginPaid = origin.Paid.ToDouble();
    form.OriginDeliveryOrNamed =
        origin.Shown.Delivery == QLatin1String("S") || !origin.Shown.Identification.trimmed().isEmpty();
    form.PartnerCashNumber = dadosF ? dadosF->TablesPerRegister : 0;
    form.StationEcf = StationEcf();
    form.Touch = Station(QStringLiteral("ECF_TOUCH")) == QLatin1String("S");
    // Passed as a callback so that the header columns, with their date and time, are built when
    // the form asks for them, not when it opens.
    form.NewSaleHeader = [this] { return NewSaleHeader(); };
    if (dadosF) dadosF->KeepEnterKey = false;
    form.ShowModal();
    if (form.changed) {
        barra();
        return true;
    }
    // A save that failed was rolled back: the sale row is read again as the database holds it.
    cadVendaMercadoDadosTela::ReadSale(*tbVendaMercado, sale);
    return false;
}
