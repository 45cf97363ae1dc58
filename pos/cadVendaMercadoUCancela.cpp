// The point-of-sale screen's cancellations (keys C, I and D): the cancellation view made over the
// screen's controls and sale rows, and the sale's cancel written in one transaction.

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosCancellation.h"
#include "pos/PosCommandBar.h"
#include "pos/cadVendaMercadoConta.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRules.h"
#include "pos/cadVendaMercadoRulesEstado.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleLines.h"

// Hands the cancellation view the screen's controls, its two tables and a set of calls, then does
// the work the view asks for. The view collects the sale, the reason and the return flag, and
// Write passes them to GravaCancelamento, which returns whether the sale was cancelled. Cancelled
// then resets the entry state, and Next brings up what follows through ShowAfterCancel. The calls
// read the screen when they run, so the view works on the current sale and not on the one shown
// when it was made.
void TcadVendaMercadoF::CreateCancellation()
{
    Cancellation = std::make_shared<TPosCancellation>(
        TPosCancelWidgets::Of(*this), *tbVendaMercado, *tbItens,
        TPosCancelCalls{.Screen = ScreenCalls(),
                        .Right = [this](const QString& right, const QString& title) { return Direito(right, title); },
                        .Master = [this](const QString& right) { return SenhaMaster(right); },
                        .Shown = [this] { return ScreenSale(); },
                        .Closing =
                            [this] {
                                // Closing stays true until the last copy of the returned pointer
                                // is released. The deleter only resets the flag; the form itself
                                // is not deleted.
                                Closing = true;
                                return std::shared_ptr<void>(static_cast<void*>(this),
                                                             [this](void*) { Closing = false; });
                            },
                        .DropPendingLine = [this] { CancelPendingLine(); },
                        .Write = [this](int sale, const QString& reason,
                                        bool returning) { return GravaCancelamento(sale, reason, returning); },
                        .Cancelled =
                            [this] {
                                cadVendaMercadoEstado::SaleCancelled(*this);
                                suiEdit1->Clear();
                                SetActiveControl(nullptr);
                            },
                        .Next = [this] { ShowAfterCancel(); },
                        .LinesChanged =
                            [this] {
                                // The flag is read at each change of lines, so the tables are
                                // reopened only while it is set.
                                if (ReopenTables) Commands->Run(cadVendaMercadoRules::TCommand::ReopenTables);
                            }});
}

// The sale is reloaded before the focus is chosen, because the choice depends on which panel and
// fields are visible, enabled or empty after the load. The quantity goes back to 1 for the next
// product.
void TcadVendaMercadoF::ShowAfterCancel()
{
    Panel27->SetVisible(false);
    suiDBEdit2->SetText(QStringLiteral("1"));
    ReloadSale();
    qryConsultaProduto->Close();
    RichEdit1->Repaint();
    FocusAfterLoad(cadVendaMercadoConta::CancelledSaleFocus(
        Panel2->Visible(), suiEdit1->TabOrder() == 0, suiDBEdit1->Enabled(), suiEdit2->Enabled(),
        Empresa(QStringLiteral("SOMENTEMESA")) == QLatin1String("S"), suiDBEdit1->Text().isEmpty()));
    // Comes last, as it may close the screen: everything above still needs its controls.
    if (cadVendaMercadoEstado::EndStockCount(*this)) Close();
}

// Without the data module both user codes are passed as 0. The company's settings are handed over
// as a function, so the plan reads just the columns it needs.
bool TcadVendaMercadoF::GravaCancelamento(int sale, const QString& reason, bool returnSale)
{
    return SaleLines::CancelSale(
        *BancoDefault, cadVendaMercadoPlanos::Cancellation(sale, reason, returnSale, dadosF ? dadosF->UserCode : 0,
                                                           dadosF ? dadosF->AuthorisingUserCode : 0,
                                                           [this](const QString& c) { return Empresa(c); }));
}
