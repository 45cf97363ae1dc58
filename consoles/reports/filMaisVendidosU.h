#pragma once
// "Produtos Mais Vendidos": the period of sales (the previous month at first, the end following
// the start) and the variant; "Visualizar" previews the list.

#include "platform/vcl/Forms.h"

#include <QDate>

#include <functional>

class TrelMaisVendidosF;

class TfilMaisVendidosF : public TForm {
public:
    TfilMaisVendidosF(QWidget* owner = nullptr, TDatabase* db = nullptr, QDate hoje = QDate::currentDate());

    TGroupBox* gbPeriodo;
    TMaskEdit *edInicio, *edFim;
    TRadioGroup* rgTipo;
    TButton* btVisualizar;

    void FormShow();
    void InicioExit();
    void VisualizarClick();

    using TPreview = std::function<void(TrelMaisVendidosF& report)>;
    static TPreview& Preview();

private:
    TDatabase* db_;
    QDate hoje_;
};
