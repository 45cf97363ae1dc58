// The point of sale's pizza line: the builder composes the pizza before the line is stored.

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadMontaPizzaU.h"
#include "pos/cadVendaMercadoU.h"

void TcadVendaMercadoF::MontaPizza(TDataSet* d, const QString& description)
{
    cadMontaPizzaRules::TPizzaLine line;
    bool confirmed = false;
    {
        TDialogMark mark(*this);
        TcadMontaPizzaF builder(this, BancoDefault);
        builder.DeliveryPrices = description == QLatin1String("PIZZA ENTREGA");
        builder.ShowModal();
        confirmed = builder.Confirmed;
        if (confirmed) line = builder.Line();
    }
    if (!confirmed) {
        ResetEntryLabels();
        suiEdit1->SetColor(clYellow);
        throw rtl::EAbort();
    }
    auto set = [d](const char* c, const QVariant& v) { d->FieldByName(QString::fromLatin1(c))->SetValue(v); };
    set("QTDE", line.Quantity);
    set("VL_UNIT", line.UnitPrice);
    d->FieldByName(QStringLiteral("VL_VENDIDO"))->SetAsCurrency(line.Sold);
    d->FieldByName(QStringLiteral("VL_BRUTO"))->SetAsCurrency(line.Sold);
    set("PIZZA_METRO", line.Metro);
    set("PIZZA_BORDA", line.Borda);
    set("PIZZA_TOTALSABORES", line.FlavourCount);
    static const char* const columns[] = {"PIZZA_SABOR1", "PIZZA_SABOR2", "PIZZA_SABOR3", "PIZZA_SABOR4",
                                          "PIZZA_SABOR5"};
    for (int i = 0; i < line.Flavours.size(); ++i) set(columns[i], line.Flavours[i]);
    set("PIZZA_TAMANHO", line.Size);
    if (!line.Promotional.isEmpty()) set("PIZZA_PROMOCIONAL", line.Promotional);
    if (!line.BorderFlavour.isEmpty()) set("PIZZA_SABORBORDA", line.BorderFlavour);
    set("PIZZA_OBS", line.Observations.left(150));
}
