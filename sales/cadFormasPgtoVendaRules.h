#pragma once
// Payment plans as routines: the due days of a plan's instalments, saving and deleting a plan
// with its instalment rows, and the statement of the plan lookup.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <vector>

class TDatabase;

namespace cadFormasPgtoVendaRules {

// Due days of instalments 1 to n: 30, 60, 90 ...; with an entry the first falls due on the sale
// day: 0, 30, 60 ...
std::vector<int> InstalmentDays(int count, bool withEntry);

struct TPlan {
    int Code = 0; // 0: a new plan, which takes its code from the generator
    QString Description;
    int Instalments = 1;
    double Interest = 0;  // FORMAPGTO_JUROS, percent
    double Surcharge = 0; // FORMAPGTO_ADICIONAL, R$
    double MinEntry = 0;  // FORMAPGTO_PCENTRADA, percent
    bool WithEntry = false;
};

// Writes the plan and, when its number of instalment rows differs from its count, deletes them
// and makes them again with the generated days (days typed into rows of an unchanged count are
// kept). One transaction: on failure nothing has changed. Returns the plan's code.
int SavePlan(TDatabase& db, const TPlan& plan);
// Deletes the plan with its instalment rows, in one transaction.
void DeletePlan(TDatabase& db, int code);

// The lookup's statement: every plan whose phonetic description contains the key of the text, or
// whose code is the text's digits; only the plans of a customer group unless group is -1.
struct TLookupSql {
    QStringList Lines;
    QVariantMap Params; // by parameter name
};
TLookupSql LookupSql(const QString& searchText, int group);

} // namespace cadFormasPgtoVendaRules
