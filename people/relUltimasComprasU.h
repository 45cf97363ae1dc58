#pragma once
// The printed list of active customers whose last purchase on credit is a given number of days
// old or older, with their phones, to call them back.

#include "platform/rtl/DateUtils.h"

#include <QString>

#include <memory>

class TDatabase;
class TQRImage;
class TQRLabel;
class TQRBand;
class TQuery;
class TQuickRep;

class TrelUltimasComprasF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelUltimasComprasF(TDatabase* db = nullptr);
    ~TrelUltimasComprasF();
    TrelUltimasComprasF(const TrelUltimasComprasF&) = delete;
    TrelUltimasComprasF& operator=(const TrelUltimasComprasF&) = delete;

    // Inputs: the filter's number of days, today's date (sales after it are ignored) and the
    // moment printed in the header.
    int Days = 90;
    rtl::TDateTime Today;
    rtl::TDateTime PrintedAt;

    TQuickRep* QuickRep1;
    TQuery* qryClientes;
    TQRImage* QRImage1; // the company's logo
    TQRLabel* lblTitulo;
    TQRLabel* lblPagina; // "Página:" n "/" count
    TQRBand* DetailBand1;

    // Loads the logo when the file exists.
    void LoadLogo(const QString& fileName);
    // Opens the rows; the young ones are skipped as the report moves through them.
    void OpenRows();
    // Prepares once to count the pages, then shows the preview.
    bool ShowPreview();
    // Prepares twice (the second pass prints the page count); false with the engine's message.
    bool PrepareWithPageCount();
    QString ErrorText() const;

private:
    struct TRows;
    std::unique_ptr<TRows> rows_;
    int pageCount_ = 0;
    bool grey_ = false;
};
