#pragma once
// "RELATÓRIO DE HORÁRIOS": the appointments of a period, of one professional or of all of them
// grouped by professional or in one list, with each row's status.

#include "platform/rtl/DateUtils.h"
#include "services/agenda/AgendaPrintsRules.h"

#include <QString>

class TDatabase;
class TQRGroup;
class TQRImage;
class TQRLabel;
class TQuery;
class TQuickRep;

class TrelHorariosF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelHorariosF(TDatabase* db = nullptr);
    ~TrelHorariosF();
    TrelHorariosF(const TrelHorariosF&) = delete;
    TrelHorariosF& operator=(const TrelHorariosF&) = delete;

    // Read while it prints: the filter's "&Agrupar", its ends, the login and the moment.
    bool Grouped = true;
    rtl::TDateTime From = 0, To = 0;
    QString UserLogin;
    rtl::TDateTime PrintedAt = 0;

    TQuickRep* QuickRep1;
    TQuery* qryRelatorio;
    TQRImage* QRImage1;
    TQRGroup* QRGroup1;
    TQRLabel *lblTitulo, *lblData, *lblInicio, *lblFim, *lblCliente, *lblAgendadoPor;
    TQRLabel *txtData, *txtInicio, *txtFim, *txtCliente;

    // The logo from that file; one missing or unreadable leaves it empty.
    void LoadLogo(const QString& fileName);
    // Builds the statement of the scope, opens it and lays the columns out for the period.
    void Open(AgendaPrintsRules::TScope scope, int professional);

private:
    TDatabase* db_;
    AgendaPrintsRules::TScope scope_ = AgendaPrintsRules::TScope::Professional;
};
