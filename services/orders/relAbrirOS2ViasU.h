#pragma once
// The opening sheet of an order in the upper half of an A4 page (no page header), printed once
// ("Imprimir Meia Folha") or twice in one job ("Imprimir em 2 vias").

#include "services/orders/relOSBands.h"

class TDatabase;
class TQRImage;
class TQuickRep;

class TrelAbrirOS2ViasF {
public:
    explicit TrelAbrirOS2ViasF(TDatabase* db = nullptr);
    ~TrelAbrirOS2ViasF();
    TrelAbrirOS2ViasF(const TrelAbrirOS2ViasF&) = delete;
    TrelAbrirOS2ViasF& operator=(const TrelAbrirOS2ViasF&) = delete;

    TQuickRep* QuickRep1;
    TQRImage* QRImage1;
    relOSBands::TSheetData Data;

    bool Load(int nrOs, const QVariantMap& company = {}, rtl::TDateTime now = 0);
    // The sheet twice in one job.
    bool PreviewTwoCopies();
    bool ExportTwoCopiesToPDF(const QString& path);

private:
    TDatabase* db_;
};
