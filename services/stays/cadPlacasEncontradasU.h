#pragma once
// "Placas Encontradas": the vehicles of a customer's earlier parking entries, one row per plate
// and model. Enter or "Selecionar" hands back the row's sale; any other close hands back 0.

#include "platform/vcl/Forms.h"

#include <QList>

class TcadPlacasEncontradasF : public TForm {
public:
    TcadPlacasEncontradasF(QWidget* owner, TDatabase* db);

    int Customer = -1;  // in
    int ChosenSale = 0; // out

    TStringGrid* grdPlacas; // "Placa", "Veículo"
    TButton* btnSelecionar; // "Selecionar"

    void Fill();
    void Choose();

private:
    TDatabase* db_;
    QList<int> sales_;
};
