#pragma once
// What an opener hands to the payables console (TcadConsultaPagarF) before the main window's
// registry opens it: the cash console's payment code, the employee expenses' employee and salary
// entry. The console reads the request when it is created and clears it.

#include "finance/payables/cadBaixaPagarRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace PayablesScreens {

struct TConsoleRequest {
    QString PaymentCodeFilter;  // PGTO_CODIGO of a cash or bank movement
    QString EmployeeNameFilter; // NM_FUNCIONARIO
    bool SalaryEntryMode = false;
    rtl::Currency SalaryAmount;
    rtl::Currency SalaryDate; // a day number, scaled as money
    int SalaryEmployeeCode = 0;
};
TConsoleRequest& ConsoleRequest();

// What an opener hands to the payable settlement ("TcadBaixaPagarF"). The entry form, when the
// first saved instalment is already due: the instalment (key and number), its amount, the days
// late, the payment moment, and whether it settles as soon as it is shown ("Lançar como pago").
// The payables console: the selected instalments with their values in reais (in selection order,
// `Key` the edited one), the earliest due date and the department; a re-settlement also the old
// payment code and the sums of its payment columns.
struct TSettlementRequest {
    int Key = -1;
    int Parcela = 0;
    bool OpenedFromEntryForm = false;
    bool AutoConfirm = false;
    rtl::Currency BaseAmount;
    int DiasAtraso = 0;
    double DtPagamento = 0;
    bool OpenedFromConsole = false, AlterationMode = false;
    QList<std::pair<int, rtl::Currency>> Instalments;
    double Vencimento = 0;
    int Department = -1;
    int PreviousPaymentCode = 0;
    cadBaixaPagarRules::TValores Presets;
    std::function<rtl::TDateTime()> Clock; // the opener's now; the system clock when unset
};
TSettlementRequest& SettlementRequest();

// What a salary settlement's entry hands back to the employee expenses: that a payment was entered,
// its date and amount (both scaled as money), department and description.
struct TSalaryHandOver {
    bool PaymentEntered = false;
    rtl::Currency Date, Amount;
    int Department = 0;
    QString Description;
};
TSalaryHandOver& SalaryHandOver();

} // namespace PayablesScreens
