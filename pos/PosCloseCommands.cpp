/*
 * Takes a sale to the checkout, in full or in part. The values travel through the shared Checkout
 * and Partial records: each is reset just before its screen opens and read after it returns. A
 * partial payment runs two screens in a row, the choice of lines and then the checkout, and stops
 * at the first one not completed. Afterwards the paid lines are marked and the same sale is shown
 * again.
 */
#include "pos/PosCloseCommands.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadVendaMercadoHooks.h"
#include "sales/SaleLines.h"

#include <stdexcept>

namespace O = cadVendaMercadoHandOver;

namespace {

template <class T> T* ClosePart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("close commands: no ") + name);
    return found;
}

} // namespace

TPosCloseWidgets TPosCloseWidgets::Of(QWidget& screen)
{
    return {ClosePart<TLabel>(screen, "lblStatus"), ClosePart<TEdit>(screen, "suiEdit1")};
}

TPosCloseCommands::TPosCloseCommands(const TPosCloseWidgets& widgets, TDatabase& db, TDataSet& sale, TDataSource& lines,
                                     TPosCloseCalls calls)
    : w_(widgets), db_(db), sale_(sale), lines_(lines), calls_(std::move(calls))
{
}

void TPosCloseCommands::CloseSale()
{
    calls_.DropPendingLine();
    if (sale_.Active() && !sale_.IsEmpty()) PosHeaderWriter::Touch(sale_);
    w_.Status->SetVisible(false);
    const cadVendaMercadoPlanos::TScreenSale sale = calls_.Shown();
    // Stops at exactly zero; a negative total goes on, whereas PartialPayment needs one above
    // zero.
    if (sale.Total == rtl::Currency(0)) return;
    const int customer = sale.Customer.value_or(0);
    // The screen gets the customer as stored, the checkout a translated one: with a consumer code
    // of 5, customer -1 is passed here as -1 and below as 5. A sale without a customer gives 0 to
    // both.
    calls_.NextCustomer(customer);
    O::Checkout() = {.Customer = customer == -1
                                     ? calls_.Screen.Company(QStringLiteral("EMPRESA_COD_CONSUMIDOR")).toInt()
                                     : customer};
    // The withdrawal check reads no line: the handler may stay off until the end.
    const vcl::TMutedEvent detached(lines_.OnDataChange);
    if (calls_.Screen.OpenScreen(QStringLiteral("TcadFecharVendaF"), QStringLiteral("Fechar Venda"))) calls_.Closed();
}

void TPosCloseCommands::PartialPayment()
{
    if (calls_.Shown().Total <= rtl::Currency(0)) return;
    // Zeroed together with the record below, so leaving the dialog keeps no amount from an earlier
    // payment.
    calls_.PartialAmount(rtl::Currency(0));
    O::Partial() = {};
    if (!calls_.Screen.OpenScreen(QStringLiteral("TcadRecebParcialF"), QStringLiteral(" Parcial"))) return;
    const rtl::Currency amount = O::Partial().Amount;
    calls_.PartialAmount(amount);
    // An amount of zero goes on to the checkout if the dialog marked a full payment.
    if (!(amount > rtl::Currency(0) || O::Partial().FullPayment)) return;
    calls_.DropPendingLine();
    O::Checkout() = {.Customer = calls_.Shown().Customer.value_or(0), .HideNoCharge = true};
    if (!calls_.Screen.OpenScreen(QStringLiteral("TcadFecharVendaF"), QStringLiteral("Fechar Venda"))) return;
    // Kept before the row is given up, so that Reload finds this sale again.
    const int sale = calls_.Screen.Sale();
    if (O::Checkout().Paid) {
        try {
            SaleLines::MarkPaid(db_, O::Partial().PaidLines, O::Checkout().ReceiptCode);
        } catch (const std::exception& e) {
            // The failure is told and the method goes on, so the screen is still reloaded.
            calls_.Screen.Tell(QString::fromUtf8(e.what()), mtError);
        }
    }
    PosHeaderWriter::GiveUp(sale_);
    calls_.Reload(sale);
    vcl::SetColors(w_.Code, clYellow, clBlack);
}
