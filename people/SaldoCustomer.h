#pragma once
// The customer of the monthly balance screen and of its print, apart so that the print needs no
// screen.

#include <QString>

// What the print shows of the customer, as the registration screen has it.
struct TSaldoCustomer {
    int Code = 0;
    double MonthlyLimit = 0; // CLI_VL_LIMITE_MENSAL
    QString Name, Carrier, Document, Registration, Street, Number, NeighbourhoodName, Neighbourhood, Mobile, Email,
        Workplace, Profession;
    QString Municipality, State; // the screen's municipality name and state abbreviation
};
