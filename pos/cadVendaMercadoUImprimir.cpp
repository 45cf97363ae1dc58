// The point-of-sale screen: the print routing and the unprinted-lines indicator (the receipt
// panel's), and what an order ticket prints of the screen.

#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/PosReceiptPanel.h"
#include "pos/cadImprimeFichaRules.h"
#include "pos/cadVendaMercadoU.h"

void TcadVendaMercadoF::MandaImprimir() { Receipts->Route(); }

void TcadVendaMercadoF::VerificaNaoImpresso() { Receipts->ShowUnprinted(); }

// Copies what the controls show at this moment, so text typed but not yet posted is included. Only
// the drinks flag comes from the dataset.
cadImprimeFichaRules::TScreenTexts TcadVendaMercadoF::TicketTexts() const
{
    cadImprimeFichaRules::TScreenTexts s;
    s.Mesa = suiDBEdit1->Text().trimmed();
    // The table text is taken even from a hidden field; this flag lets the ticket tell the
    // difference.
    s.MesaVisible = suiDBEdit1->Visible();
    s.MesaComanda = suiDBEdit9->Text().trimmed();
    s.Identificacao = suiDBEdit3->Text();
    s.Entregar = DBRadioGroup1->Value();
    s.Local = Delivery->suiDBEdit4->Text();
    s.Para = Delivery->suiDBEdit5->Text();
    s.Obs = Delivery->suiDBEdit7->Text();
    s.Telefone = Delivery->suiDBEdit6->Text();
    s.Bairro = Neighbourhoods->Text();
    // This is the formatted caption, such as 0,00, not a number to calculate with.
    s.Total = label22->Caption();
    // FindField returns null for a missing column where FieldByName would raise. Bebida then keeps
    // its default, as it does with a closed or empty sale.
    if (tbVendaMercado->Active() && !tbVendaMercado->IsEmpty())
        if (TField* f = tbVendaMercado->FindField(QStringLiteral("VENDA_BEBIDA")))
            s.Bebida = f->AsString() == QLatin1String("S");
    return s;
}
