// The point-of-sale screen's cancel of the whole sale (key C): the right, the question, the
// reason, the stock and the sale row in one transaction, then the receipt and the drawer.

#include "core/DadosEstoque.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoConta.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoLista.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoRulesSenha.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

#include <QScopeGuard>

using namespace cadVendaMercadoRules;
namespace C = cadVendaMercadoConta;

std::optional<QString> TcadVendaMercadoF::PedeMotivo()
{
    if (Empresa(QStringLiteral("EMP_IMPCANCELAMENTO")) != QLatin1String("S")) return QString();
    TDialogMark mark(*this);
    TcadInputBoxF box(this);
    const bool confirmed = box.ShowModal() == mrOk || box.Confirmed;
    const QString reason = AcceptedReason(confirmed ? box.FlatEdit1->Text() : QString());
    if (!reason.isEmpty()) return reason;
    MessageDlg(QStringLiteral("Motivo cancelamento não informado corretamente!"), mtWarning, {mbOK});
    return std::nullopt;
}

void TcadVendaMercadoF::CancelaVenda()
{
    if (dadosF) dadosF->CancelReason.clear();
    if (!Direito(QStringLiteral("USUARIOS_MERC_CANCELAR"), QStringLiteral("CANCELAR VENDA"))) {
        ReturnFocus();
        return;
    }
    lblStatus->SetVisible(false);
    const int sale = CurrentSale();
    if (sale <= 0) return;
    // "Não" is the answer a stray Enter gives.
    if (ShowDialog(QStringLiteral("Tem certeza que deseja cancelar esta venda?"), mtConfirmation, {mbYes, mbNo},
                   QString(), {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}, mbNo) != mrYes)
        return;
    const std::optional<QString> asked = PedeMotivo();
    if (!asked) return;
    const QString reason = *asked;
    if (dadosF) dadosF->CancelReason = reason;

    Closing = true;
    const auto closing = qScopeGuard([this] { Closing = false; });
    if (suiEdit1->Color() == clYellow) suiEdit1->SetColor(clWindow);
    CancelPendingLine();
    cadVendaMercadoDadosTela::CancelChange(*tbVendaMercado);
    const print::TReceipt receipt = CupomCancelamento(reason);
    bool cancelled = false;
    try {
        cancelled = GravaCancelamento(sale, reason, suiCheckBox2->Checked());
    } catch (const std::exception& e) {
        // Rolled back whole: the sale and the stock stay as they were.
        tbVendaMercado->Refresh();
        ShowDialog(QString::fromUtf8(e.what()), mtError);
        return;
    }
    cadVendaMercadoEstado::SaleCancelled(*this);
    suiEdit1->Clear();
    SetActiveControl(nullptr);

    // Another station cancelled it first: nothing was written, so nothing prints and the drawer stays.
    if (!cancelled)
        ShowDialog(QStringLiteral("Esta venda já estava cancelada: nada foi gravado nem impresso."), mtWarning);
    // The receipt follows the commit: a printer that fails is told, and nothing is undone.
    const cadVendaMercadoDados::TSetting station = [this](const QString& c) { return Station(c); };
    if (const std::optional<C::TCancelSlip> slip = C::CancelSlip(cancelled, reason, station)) {
        ReceiptMargin = slip->Margin;
        const QString failure = PrintReceipt(receipt, QStringLiteral("CANCELAMENTO"), slip->Printer);
        if (!failure.isEmpty())
            ShowDialog(QStringLiteral("Venda cancelada, mas o comprovante não foi impresso: ") + failure, mtWarning);
        if (C::OpensDrawer(station) && principalF) principalF->Timer1->SetEnabled(true);
    }

    if (dadosF) dadosF->CancelReason.clear();
    Panel27->SetVisible(false);
    suiDBEdit2->SetText(QStringLiteral("1"));
    ReloadSale();
    qryConsultaProduto->Close();
    RichEdit1->Repaint();
    FocusAfterLoad(C::CancelledSaleFocus(
        Panel2->Visible(), suiEdit1->TabOrder() == 0, suiDBEdit1->Enabled(), suiEdit2->Enabled(),
        Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S"), suiDBEdit1->Text().isEmpty()));
    if (cadVendaMercadoEstado::EndStockCount(*this)) Close();
}

bool TcadVendaMercadoF::GravaCancelamento(int sale, const QString& reason, bool returnSale)
{
    return SaleLines::CancelSale(
        *BancoDefault, cadVendaMercadoPlanos::Cancellation(sale, reason, returnSale, dadosF ? dadosF->UserCode : 0,
                                                           dadosF ? dadosF->AuthorisingUserCode : 0,
                                                           [this](const QString& c) { return Empresa(c); }));
}

print::TReceipt TcadVendaMercadoF::CupomCancelamento(const QString& reason) const
{
    const cadVendaMercadoPlanos::TScreenSale s = ScreenSale();
    return cadVendaMercadoPlanos::CancelReceiptPrint(cadVendaMercadoPlanos::CancelReceipt(
        reason, s.Nf, s.Total, dadosF ? dadosF->UserLogin : QString(), FuncoesU::ReceiptWebAddress(),
        [this](const QString& c) { return Empresa(c); }, [this](const QString& c) { return Station(c); }, rtl::Now()));
}
