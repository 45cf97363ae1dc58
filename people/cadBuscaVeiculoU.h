#pragma once
// The vehicle lookup: active vehicles by description, internal code, manufacturer, model or
// plate; the caller reads the chosen vehicle's code, text and plate.

#include "platform/vcl/Forms.h"

class TButton;
class TDBGrid;
class TDataSource;
class TDatabase;
class TEdit;
class TLabel;
class TQuery;
class TTimer;

class TcadBuscaVeiculoF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadBuscaVeiculoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadBuscaVeiculoF() override;

    // Results: -1 and empty texts without a choice.
    int VehicleCode = -1;
    QString VehicleText;
    QString Plate;

    TEdit* suiEdit1;     // the search field; the caller writes its own text here
    TButton* suiButton1; // "NOVO"
    TDBGrid* suiDBGrid1;
    TLabel* lblVeiculo; // the current row's vehicle
    TTimer* Timer1;     // 300 ms after the last change
    TQuery* qryVeiculos;
    TDataSource* dsVeiculos;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void suiEdit1Change(TObject* Sender);
    void suiEdit1Enter(TObject* Sender);
    void suiEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);

private:
    void SearchVehicles(const QString& pattern);
    void ChooseVehicle();
    TDatabase* db_;
};
