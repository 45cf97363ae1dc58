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
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoU.h"

using namespace cadVendaMercadoCupom;

void TcadVendaMercadoF::MandaImprimir() { EnqueuePrintJob(); }

void TcadVendaMercadoF::EnqueuePrintJob()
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
    auto insert = [&](const TJobRow& row) {
        BancoDefault->ExecSQL(
            QStringLiteral("INSERT INTO CAD_FILA (FILA_USUARIO,FILA_NOTAFISCAL,FILA_TIPO,ECF_NRCAIXA,FILA_SOIMPRIME) "
                           "VALUES (?,?,?,?,?)"),
            {user, LookupSaleNumber, row.Tipo, row.Caixa,
             row.SoImprime.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(row.SoImprime)});
    };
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
    if (r.FiscalJob) {
        const QVariant queued = BancoDefault->QueryValue(
            QStringLiteral("select cad_fila.fila_notafiscal from cad_fila where cad_fila.fila_notafiscal=? "
                           "and cad_fila.ecf_nrcaixa=? and cad_fila.fila_tipo='F'"),
            {LookupSaleNumber, r.Fiscal.Caixa});
        if (!queued.isValid()) insert(r.Fiscal);
    }
    if (r.ClearRequests && principalF) {
        principalF->FiscalCouponRequested = false;
        principalF->ReceiptRequested = false;
    }
}

void TcadVendaMercadoF::VerificaNaoImpresso()
{
    const bool table = suiDBEdit1->Text().trimmed().toInt() != 0;
    RichEdit1->SetHeight(table ? 326 : 358);
    if (Empresa(QStringLiteral("EMPRESA_IMPRIME_GRUPO")) != QLatin1String("S")) {
        Panel22->SetVisible(false);
        Label35->SetVisible(false);
        return;
    }
    const int count =
        BancoDefault
            ->QueryValue(QStringLiteral("select count(*) from vendaitem where vendaitem_imprimiu is null "
                                        "and vendaitem.nota_fiscal=? and vendaitem.qtdecancelada is null"),
                         {CurrentSale()})
            .toInt();
    if (count == 0) {
        RichEdit1->SetHeight(347);
        Panel22->SetVisible(false);
        Label35->SetVisible(false);
        return;
    }
    Label35->SetCaption(UnprintedText(count));
    Panel22->SetVisible(true);
    Label35->SetVisible(true);
    RichEdit1->SetHeight(315);
}

void TcadVendaMercadoF::FlatButton9Click(TObject*)
{
    if (StockCountMode) {
        MessageDlg(QStringLiteral("Bloqueado para conferência!"), mtError, {mbOK});
        return;
    }
    QString right;
    if (dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty())
        if (TField* f = dadosF->qryUsuarios->FindField(QStringLiteral("VENDA"))) right = f->AsString();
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
