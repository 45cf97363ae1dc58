// The point of sale's pizza line: the builder composes the pizza before the line is stored.

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosPricePreview.h"
#include "pos/cadMontaPizzaU.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoU.h"

// The chosen pizza is written into d only after the builder confirms, so a cancelled builder
// leaves the line's columns untouched.
void TcadVendaMercadoF::MontaPizza(TDataSet* d, const QString& description)
{
    std::optional<cadMontaPizzaRules::TPizzaLine> line;
    {
        // This block closes the builder and its mark before the result is judged.
        TDialogMark mark(*this);
        TcadMontaPizzaF builder(this, BancoDefault);
        builder.DeliveryPrices = description == QLatin1String("PIZZA ENTREGA");
        builder.ShowModal();
        if (builder.Confirmed) line = builder.Line();
    }
    // No line means the cashier left without confirming; EAbort then stops the caller's post
    // without an error message.
    if (!line) {
        Preview->Clear();
        suiEdit1->SetColor(clYellow);
        throw rtl::EAbort();
    }
    cadVendaMercadoDadosTela::SetColumns(*d, cadVendaMercadoPlanos::PizzaLineColumns(*line));
}
