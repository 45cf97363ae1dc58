#pragma once
// The landscape list of the customers marked in the customer search console, in one of three
// layouts, with the console's role, sub-ordering and last ordering.

#include "people/pesqClienteRules.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

class TDatabase;
class TQRBand;
class TQRImage;
class TQRLabel;
class TQuery;
class TQuickRep;

class TrelClientesF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelClientesF(TDatabase* db = nullptr);
    ~TrelClientesF();
    TrelClientesF(const TrelClientesF&) = delete;
    TrelClientesF& operator=(const TrelClientesF&) = delete;

    // Inputs: what the console hands over.
    pesqClienteRules::TRole Role = pesqClienteRules::TRole::Both;
    bool SubOrderTradeName = false;
    QString LastColumn; // the console's last search column
    bool GroupByCity = false;
    pesqClienteRules::TListLayout Layout = pesqClienteRules::TListLayout::TwoLines;
    bool Union = false; // the company's line of business is "SINDICATO"
    QString UserName;   // the footer's user
    rtl::TDateTime PrintedAt;

    TQuickRep* QuickRep1;
    TQuery* qryClientes;
    TQRImage* QRImage1; // the company's logo
    TQRLabel* lblTitulo;
    TQRBand* PageHeaderBand1;
    TQRBand* DetailBand1;

    void LoadLogo(const QString& fileName);
    // Opens the marked customers in the list's order and lays the chosen layout out.
    void OpenRows();
    bool Prepare();
    bool ShowPreview();
    QString ErrorText() const;

private:
    void Arrange();
    TDatabase* db_;
    bool grey_ = false;
    struct TLines;
    TLines* lines_;
};
