#pragma once
// The production report: the entries of the screen's list grouped by product or by date, with
// group totals, a grand total and "Página: n/total".

#include "platform/rtl/Currency.h"

#include <QString>

class TQRBand;
class TQRGroup;
class TQRImage;
class TQRLabel;
class TQuery;
class TQuickRep;

class TrelProducaoF {
public:
    // The list is the screen's own query; it must stay open while the report is used.
    TrelProducaoF(TQuery* list, const QString& firstDate, const QString& lastDate);
    ~TrelProducaoF();
    TrelProducaoF(const TrelProducaoF&) = delete;
    TrelProducaoF& operator=(const TrelProducaoF&) = delete;

    TQuickRep* QuickRep1;
    TQRGroup* QRGroup1;
    TQRLabel* lblGrupoTitulo;  // "PRODUTO:" or "Data:"
    TQRLabel* lblColunaTitulo; // "Data" or "Produto"
    TQRImage* QRImage1;        // the company logo

    // Groups by PRODUCAO_DATA: the header prints the date, the detail the product name.
    void GroupByDate();
    void LoadLogo(const QString& path);
    // Prepared once for its number of pages, then with the totals restarted.
    bool PreparePages();
    bool ShowPreview();
    bool ExportPdf(const QString& path);

    int PageTotal = 0;

private:
    TQuery* list_;
    bool byDate_ = false;
    rtl::Currency groupTotal_, grandTotal_;
};
