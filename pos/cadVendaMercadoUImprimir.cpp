// The point-of-sale screen: the print routing (the open sale's tickets, or one job row for the
// queue program of the cash register), the unprinted-lines indicator and the side buttons.

#include "core/DadosU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/cadImprimeFichaRules.h"
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoImpressao.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoU.h"

using namespace cadVendaMercadoCupom;
using namespace cadVendaMercadoImpressao;

void TcadVendaMercadoF::MandaImprimir()
{
    TRoutingState s = StationRouting([this](const QString& c) { return Station(c); }, CashNumber());
    s.FiscalRequested = principalF && principalF->FiscalCouponRequested;
    s.ReceiptRequested = principalF && principalF->ReceiptRequested;
    s.TicketMode = TicketMode;
    s.NfceRequested = NfceRequested;
    s.PrintOnly = PrintOnly;
    const TRouting r = QueueRouted(*BancoDefault, dadosF ? dadosF->UserLogin : QString(), LookupSaleNumber, s, [this] {
        CupomNaoFiscal();
        // The indicator follows every ticket print.
        VerificaNaoImpresso();
    });
    if (r.ReceiptJob) {
        PrintOnly = false;
        NfceRequested = false;
    } else if (r.ClearRequests && principalF) {
        principalF->FiscalCouponRequested = false;
        principalF->ReceiptRequested = false;
    }
}

void TcadVendaMercadoF::VerificaNaoImpresso()
{
    const bool byGroup = Empresa(QStringLiteral("EMPRESA_IMPRIME_GRUPO")) == QLatin1String("S");
    ApplyLook(
        UnprintedLook(UnprintedMark(byGroup, suiDBEdit1->Text().trimmed().toInt() != 0,
                                    byGroup ? cadVendaMercadoMesas::UnprintedLines(*BancoDefault, CurrentSale()) : 0)));
}

void TcadVendaMercadoF::FlatButton9Click(TObject*)
{
    if (Bloqueado()) return;
    const QString right = UserRight(QStringLiteral("VENDA"));
    {
        TDialogMark mark(*this);
        if (right != QLatin1String("S") &&
            (!BancoDefault || SenhaMaster::Ask(*BancoDefault) != SenhaMaster::TResult::Granted))
            return;
        if (OpenSaleScreen) OpenSaleScreen();
    }
    if (dadosF) dadosF->KeepEnterKey = true;
    ReturnFocus();
    suiEdit1->SetColor(clYellow);
}

void TcadVendaMercadoF::Image1Click(TObject*) { label22->SetVisible(!label22->Visible()); }

cadImprimeFichaRules::TScreenTexts TcadVendaMercadoF::TicketTexts() const
{
    cadImprimeFichaRules::TScreenTexts s;
    s.Mesa = suiDBEdit1->Text().trimmed();
    s.MesaVisible = suiDBEdit1->Visible();
    s.MesaComanda = suiDBEdit9->Text().trimmed();
    s.Identificacao = suiDBEdit3->Text();
    s.Entregar = DBRadioGroup1->Value();
    s.Local = Delivery->suiDBEdit4->Text();
    s.Para = Delivery->suiDBEdit5->Text();
    s.Obs = Delivery->suiDBEdit7->Text();
    s.Telefone = Delivery->suiDBEdit6->Text();
    s.Bairro = Neighbourhoods->Text();
    s.Total = label22->Caption();
    if (tbVendaMercado->Active() && !tbVendaMercado->IsEmpty())
        if (TField* f = tbVendaMercado->FindField(QStringLiteral("VENDA_BEBIDA")))
            s.Bebida = f->AsString() == QLatin1String("S");
    return s;
}
