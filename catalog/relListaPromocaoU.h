#pragma once
// The printed list of the promotions ending today or later: "ATENÇÃO PARA AS OFERTAS DE HOJE",
// one numbered line per promotion with its last day and price; printed even when empty.

#include "platform/rtl/DateUtils.h"

class TDatabase;
class TQRBand;
class TQRLabel;
class TQuery;
class TQuickRep;

class TrelListaPromocaoF {
public:
    TrelListaPromocaoF(TDatabase& db, rtl::TDateTime today);
    ~TrelListaPromocaoF();
    TrelListaPromocaoF(const TrelListaPromocaoF&) = delete;
    TrelListaPromocaoF& operator=(const TrelListaPromocaoF&) = delete;

    TQuickRep* QuickRep1;
    TQuery* qryPromocao;
    TQRLabel* lblTitulo;
    TQRBand* DetailBand1;

    // Reads the promotions (the three kinds, no filter, in the screen's order).
    void OpenRows();
    // Shows the report in the program's preview.
    bool ShowPreview();
};
