/*
 * Cancels a whole sale or opens the item form for its lines. Both paths ask for the right first,
 * then drop the line being typed, and share Reason for the cancellation text. That text is also
 * left in dadosF->CancelReason, which outlives this object and so is cleared before a new reason
 * is asked. CancelSale writes first and prints afterwards; CancelLines writes nothing itself and
 * leaves the work to the form. What belongs to the screen is reached through calls_.
 */
#include "pos/PosCancellation.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadVendaMercadoConta.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoRules.h"

#include <stdexcept>

namespace C = cadVendaMercadoConta;
namespace P = cadVendaMercadoPlanos;

namespace {

// Throws when the form has no child of that name and type, so a renamed control shows up when the
// view is built and not as a null pointer later.
template <class T> T* CancelPart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("cancellation: no ") + name);
    return found;
}

void CancelKeepsEnter(bool keep)
{
    if (dadosF) dadosF->KeepEnterKey = keep;
}

void SetCancelReason(const QString& reason)
{
    if (dadosF) dadosF->CancelReason = reason;
}

} // namespace

TPosCancelWidgets TPosCancelWidgets::Of(QWidget& screen)
{
    return {CancelPart<TLabel>(screen, "lblStatus"), CancelPart<TEdit>(screen, "suiEdit1"),
            CancelPart<TCheckBox>(screen, "suiCheckBox2")};
}

TPosCancellation::TPosCancellation(const TPosCancelWidgets& widgets, TDataSet& sale, TDataSet& lines,
                                   TPosCancelCalls calls)
    : w_(widgets), sale_(sale), lines_(lines), calls_(std::move(calls))
{
}

std::optional<QString> TPosCancellation::Reason()
{
    // An empty string means no reason is needed and the cancel goes on; nullopt means it was
    // refused and the caller stops.
    if (calls_.Screen.Company(QStringLiteral("EMP_IMPCANCELAMENTO")) != QLatin1String("S")) return QString();
    // Held until the method returns, so it covers the warning below as well as the input box.
    const std::shared_ptr<void> mark = calls_.Screen.Dialog();
    TcadInputBoxF box(w_.Code->window());
    const bool confirmed = box.ShowModal() == mrOk || box.Confirmed;
    // An unconfirmed box passes on an empty text and so ends in the same warning as a short one:
    // "engano", with 6 characters, is refused.
    const QString reason = cadVendaMercadoRules::AcceptedReason(confirmed ? box.FlatEdit1->Text() : QString());
    if (!reason.isEmpty()) return reason;
    MessageDlg(QStringLiteral("Motivo cancelamento não informado corretamente!"), mtWarning, {mbOK});
    return std::nullopt;
}

void TPosCancellation::CancelSale()
{
    // Cleared before the right is checked, so a refusal leaves no reason from an earlier cancel
    // behind.
    SetCancelReason(QString());
    if (!calls_.Right(QStringLiteral("USUARIOS_MERC_CANCELAR"), QStringLiteral("CANCELAR VENDA"))) {
        calls_.Screen.ReturnFocus();
        return;
    }
    w_.Status->SetVisible(false);
    const int sale = calls_.Screen.Sale();
    if (sale <= 0) return;
    if (!calls_.Screen.Confirm(QStringLiteral("Tem certeza que deseja cancelar esta venda?"))) return;
    const std::optional<QString> asked = Reason();
    if (!asked) return;
    const QString reason = *asked;
    SetCancelReason(reason);

    // Lives until the method returns, and so spans the write, the printing and the move to the
    // next sale.
    const std::shared_ptr<void> closing = calls_.Closing();
    if (w_.Code->Color() == clYellow) w_.Code->SetColor(clWindow);
    calls_.DropPendingLine();
    PosHeaderWriter::GiveUp(sale_);
    // Built before the write, while the screen still holds this sale: Receipt reads the number and
    // total from Shown(), and Next() replaces the sale there.
    const print::TReceipt receipt = Receipt(reason);
    bool cancelled = false;
    try {
        cancelled = calls_.Write(sale, reason, w_.Returning->Checked());
    } catch (const std::exception& e) {
        // Rolled back whole: the sale and the stock stay as they were.
        sale_.Refresh();
        calls_.Screen.Tell(QString::fromUtf8(e.what()), mtError);
        return;
    }
    calls_.Cancelled();

    // Another station cancelled it first: nothing was written, so nothing prints and the drawer stays.
    if (!cancelled)
        calls_.Screen.Tell(QStringLiteral("Esta venda já estava cancelada: nada foi gravado nem impresso."), mtWarning);
    // The receipt follows the commit: a printer that fails is told, and nothing is undone.
    if (const std::optional<C::TCancelSlip> slip = C::CancelSlip(cancelled, reason, calls_.Screen.Station)) {
        // The margin is set before Print. CancelSlip decides from the outcome, the reason and the
        // station whether there is a slip at all; without one, neither the printing nor the drawer
        // check below runs.
        calls_.Screen.Margin(slip->Margin);
        const QString failure = calls_.Screen.Print(receipt, QStringLiteral("CANCELAMENTO"), slip->Printer);
        if (!failure.isEmpty())
            calls_.Screen.Tell(QStringLiteral("Venda cancelada, mas o comprovante não foi impresso: ") + failure,
                               mtWarning);
        // Depends on the station and not on the print result, so a printer failure does not keep
        // the drawer shut.
        if (C::OpensDrawer(calls_.Screen.Station) && principalF) principalF->Timer1->SetEnabled(true);
    }
    SetCancelReason(QString());
    calls_.Next();
}

print::TReceipt TPosCancellation::Receipt(const QString& reason) const
{
    // Without dadosF the receipt carries an empty user name.
    const P::TScreenSale s = calls_.Shown();
    return P::CancelReceiptPrint(P::CancelReceipt(reason, s.Nf, s.Total, dadosF ? dadosF->UserLogin : QString(),
                                                  FuncoesU::ReceiptWebAddress(), calls_.Screen.Company,
                                                  calls_.Screen.Station, rtl::Now()));
}

void TPosCancellation::CancelLines(bool changeMode)
{
    // One right, two gates: changing lines goes through the master password, cancelling them
    // through the user's right or the supervisor keypad.
    const QString right = QStringLiteral("USUARIOS_MERC_CANCELARITEM");
    if (!(changeMode ? calls_.Master(right) : calls_.Right(right, QStringLiteral("CANCELAR ITENS")))) return;
    w_.Status->SetVisible(false);
    if (!sale_.Active()) sale_.Open();
    if (!lines_.Active() && calls_.Screen.Sale() > 0) lines_.Open();
    CancelKeepsEnter(false);
    calls_.DropPendingLine();
    if (lines_.Active() && !lines_.IsEmpty()) {
        // A reason is asked just for cancelling; changing lines goes straight to the form.
        if (!changeMode && dadosF) {
            SetCancelReason(QString());
            const std::optional<QString> reason = Reason();
            if (!reason) return;
            SetCancelReason(*reason);
        }
        // Filled before the form opens, since the request travels through this shared record and
        // not through OpenScreen. The third flag carries the mode.
        cadCancelaItemMercado::Request() = {false, false, changeMode};
        calls_.Screen.OpenScreen(QStringLiteral("TcadCancelaItemMercadoF"), QStringLiteral("Cancelar Itens"));
    }
    // The lines may be closed by the time the form returns; they are opened again when a sale is
    // shown.
    if (!lines_.Active() && calls_.Screen.Sale() > 0) lines_.Open();
    CancelKeepsEnter(true);
    calls_.Screen.ReturnFocus();
    if (changeMode) calls_.LinesChanged();
    else w_.Code->SetColor(clYellow);
}
