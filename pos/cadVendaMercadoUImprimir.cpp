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
#include "pos/cadVendaMercadoCupom.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoU.h"

using namespace cadVendaMercadoCupom;
namespace D = cadVendaMercadoDados;

void TcadVendaMercadoF::MandaImprimir()
{
    TRoutingState s;
    s.PrintsOn = Station(QStringLiteral("ECF_IMPRIMIR_EM"));
    s.FiscalRequested = principalF && principalF->FiscalCouponRequested;
    s.ReceiptRequested = principalF && principalF->ReceiptRequested;
    s.TicketMode = TicketMode;
    s.NfceRequested = NfceRequested;
    s.PrintOnly = PrintOnly;
    s.ManualNfce = Station(QStringLiteral("ECF_NFCE_IMPMANUAL")) == QLatin1String("S");
    s.OwnCash = CashNumber();
    s.PrintCash = Station(QStringLiteral("ECF_IMP_NRCAIXA"));
    const TRouting r = Route(s);
    const QString user = dadosF ? dadosF->UserLogin : QString();
    auto insert = [&](const TJobRow& row) { D::QueueJob(*BancoDefault, user, LookupSaleNumber, row); };
    if (r.ReceiptJob) {
        insert(r.Receipt);
        if (PrintOnly) PrintOnly = false;
        NfceRequested = false;
        return;
    }
    if (r.PrintTickets) {
        CupomNaoFiscal();
        // The indicator follows every ticket print.
        VerificaNaoImpresso();
    }
    if (r.FiscalJob && !D::FiscalJobQueued(*BancoDefault, LookupSaleNumber, r.Fiscal.Caixa)) insert(r.Fiscal);
    if (r.ClearRequests && principalF) {
        principalF->FiscalCouponRequested = false;
        principalF->ReceiptRequested = false;
    }
}

void TcadVendaMercadoF::VerificaNaoImpresso()
{
    const bool byGroup = Empresa(QStringLiteral("EMPRESA_IMPRIME_GRUPO")) == QLatin1String("S");
    const TUnprintedMark mark =
        UnprintedMark(byGroup, suiDBEdit1->Text().trimmed().toInt() != 0,
                      byGroup ? cadVendaMercadoMesas::UnprintedLines(*BancoDefault, CurrentSale()) : 0);
    if (mark.Shown) Label35->SetCaption(mark.Text);
    Panel22->SetVisible(mark.Shown);
    Label35->SetVisible(mark.Shown);
    RichEdit1->SetHeight(mark.ListHeight);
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
