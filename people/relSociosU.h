#pragma once
// The members report: holders (customers others name as their holder, or of customer group 9)
// with their dependants, grouped by customer group or not, with counts per group and in total.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QStringList>

#include <memory>

class TDatabase;
class TQRBand;
class TQRGroup;
class TQRLabel;
class TQuery;
class TQuickRep;

// What the filter hands the report.
struct TSociosFiltro {
    bool AnyPeriod = true; // "&Qualqer período"
    QString From, To;      // the period dates as typed ("DD/MM/YY")
    bool Active = true, Inactive = false;
    bool Dependants = true;
    bool PaidUp = true;        // "Em dia até"
    QString PaidUpDate;        // empty or invalid: today
    bool Group = false;        // "Agrupar"
    bool ShowPhone = true;     // "Mostrar Telefone"
    bool PaymentColumn = true; // "Forma de Pagamento"
    rtl::TDateTime Today = 0;  // 0: the clock's
};

// Fills query with the members statement for the filter, every value a parameter. Throws when
// the period is used and one of its dates is not a date.
void BuildMembersQuery(TQuery& query, const TSociosFiltro& filter);

class TrelSociosF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelSociosF(const TSociosFiltro& filter, TDatabase* db = nullptr);
    ~TrelSociosF();
    TrelSociosF(const TrelSociosF&) = delete;
    TrelSociosF& operator=(const TrelSociosF&) = delete;

    TQuickRep* QuickRep1;
    TQuery* qrySocios;
    TQuery* qryDependentes;
    rtl::TDateTime PrintedAt;

    // Builds and opens the members query (the counters start again), reads the dependants, and
    // writes the statement to busca.txt.
    void OpenRows();
    bool Prepare();
    bool Preview();
    QString ErrorText() const;

    // The counters after the last preparation.
    int GroupMembers = 0, GroupDependants = 0, TotalMembers = 0, TotalDependants = 0;

private:
    struct TRows;
    std::unique_ptr<TRows> rows_;
    TSociosFiltro filter_;
    TDatabase* db_;
    QStringList company_; // the four company lines
};
