#pragma once
// The booklet cover: one page with a title band naming the customer, the due day and the first
// and last due dates of the selection, between the two pictures of the fiscal ini file.

#include "finance/receivables/CarneRules.h"
#include "platform/report/QuickRpt.h"

class TrelCapaCarneF : public TQuickRep {
public:
    explicit TrelCapaCarneF(const CarneRules::TCapa& capa);
    TQRImage* imgLogo7; // "LogoMarca7", upper picture
    TQRImage* imgLogo8; // "LogoMarca8", lower half page

private:
    CarneRules::TCapa capa_;
};
