#pragma once
// The vehicle lookup: active vehicles by description, internal code, manufacturer, model or
// plate; the caller reads the chosen vehicle's code, text and plate.

#include "core/LookupForm.h"

class TcadBuscaVeiculoF : public lookup::TSuiLookupForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadBuscaVeiculoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaVeiculoF() override;

    // Results: -1 and empty texts without a choice.
    int VehicleCode = -1;
    QString VehicleText;
    QString Plate;

    // suiEdit1 holds the search text; the caller writes its own text there. Timer1 waits 300 ms
    // after the last change.
    TButton* suiButton1; // "NOVO"
    TLabel* lblVeiculo;  // the current row's vehicle
    TQuery* qryVeiculos;
    TDataSource* dsVeiculos;

    // The close and the keys of the box and the list are the lookup's; the show is its own.
    void FormShow(TObject* Sender);
    void suiButton1Click(TObject* Sender);

private:
    void SearchVehicles(const QString& pattern);
    void Search() override;
    void TakeCurrentRow() override;
    void Cancelled() override;
    TDatabase* db_;
};
