#pragma once
// The printed list of the club's passages: for a period or for all time, one customer group or
// all, one member or all, by date or grouped and counted by customer group.

#include "platform/rtl/DateUtils.h"

#include <QString>

class TDatabase;
class TQRBand;
class TQRGroup;
class TQRImage;
class TQRLabel;
class TQRDBText;
class TQuery;
class TQuickRep;

// What the filter hands the report.
struct TAccessReportFilter {
    bool AnyPeriod = false;
    rtl::TDateTime First = 0, Last = 0; // dates; the last day is included
    int Group = -1;                     // GRUPOCLI_CODIGO; -1 for "TODOS"
    int Member = -1;                    // COD_CLIENTE; -1 for none
    QString MemberName;
    bool ByGroup = true; // "Relatório Totalizado por Grupo"
};

class TrelAcessosF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelAcessosF(TDatabase* db = nullptr);
    ~TrelAcessosF();
    TrelAcessosF(const TrelAcessosF&) = delete;
    TrelAcessosF& operator=(const TrelAcessosF&) = delete;

    TAccessReportFilter Filter;
    rtl::TDateTime PrintedAt;
    QString UserName; // the footer's login

    TQuickRep* QuickRep1;
    TQuery* qryRelatorio;
    TQRImage* QRImage1;
    TQRLabel* QRLabel6;  // the title
    TQRLabel* QRLabel24; // "Página:" n "/" count
    TQRBand* QRBand1;    // page header
    TQRLabel *lblGrupo, *lblAssociado, *lblData;
    TQRGroup* QRGroup1;
    TQRLabel *lblGrupoGrupo, *lblGrupoAssociado, *lblGrupoData;
    TQRDBText* txtGrupo; // the detail's group column
    TQRBand* QRBand3;    // group footer

    // The statement of the filter; every value a parameter.
    static QString Statement(const TAccessReportFilter& f);
    static QString Title(const TAccessReportFilter& f);

    // Builds the statement, adapts the layout and opens the rows.
    void qryRelatorioBeforeOpen();
    void LoadLogo(const QString& fileName);
    // Prepares once to count the pages, then again; false with the engine's message.
    bool PrepareWithPageCount();
    bool ShowPreview();
    QString ErrorText() const;

private:
    int pageCount_ = 0;
    int groupLines_ = 0;
    int allLines_ = 0;
};
