#pragma once
// "RELATÓRIO DE VISITA": the visits of the filter grouped by city, employee or machine, with the
// period in the title and the count of the printed visits.

#include "platform/rtl/DateUtils.h"
#include "services/office/FiltraVisitaRules.h"

#include <QString>
#include <QVariantList>

class TDatabase;
class TQRGroup;
class TQRImage;
class TQuery;
class TQuickRep;

class TrelVisitasF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelVisitasF(TDatabase* db = nullptr);
    ~TrelVisitasF();
    TrelVisitasF(const TrelVisitasF&) = delete;
    TrelVisitasF& operator=(const TrelVisitasF&) = delete;

    // Inputs, read while it prints.
    FiltraVisitaRules::TChoice Choice = FiltraVisitaRules::TChoice::Employee;
    QString From, To; // the filter's period, blank for all periods
    QString UserName; // the login typed
    rtl::TDateTime PrintedAt;

    TQuickRep* QuickRep1;
    TQuery* qryRelatorio;
    TQRImage* QRImage1;
    TQRGroup* QRGroup1;

    // The logo from that file; a file that is missing or unreadable leaves it empty.
    void LoadLogo(const QString& fileName);
    void Open(const QString& sql, const QVariantList& params);
    QString ErrorText() const;

private:
    TDatabase* db_;
    int quantidade_ = 0;
};
