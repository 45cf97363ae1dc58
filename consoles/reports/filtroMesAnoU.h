#pragma once
// "Filtro" of the monthly sales figures: the period; "&OK" checks it and previews the figures.

#include "consoles/reports/FiltroPeriodo.h"
#include "platform/vcl/Forms.h"

#include <functional>

class TrelInformacoesF;

class TfiltroMesAnoF : public TForm {
public:
    TfiltroMesAnoF(QWidget* owner = nullptr, TDatabase* db = nullptr, QDate hoje = QDate::currentDate());

    TFiltroPeriodo Periodo;
    TButton* btOK;
    void OKClick();

    using TPreview = std::function<void(TrelInformacoesF& report)>;
    static TPreview& Preview();

private:
    TDatabase* db_;
};
