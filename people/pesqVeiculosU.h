#pragma once
// The vehicle search console of the vehicle register: active vehicles by description, code,
// manufacturer, model or plate, in the order of the clicked column; the register shows the
// vehicle chosen (ChosenCode, -1 when the list was empty) once the console has closed.

#include "platform/vcl/Forms.h"

class TpesqVeiculosF : public TForm {
public:
    explicit TpesqVeiculosF(QWidget* owner, TDatabase* db = nullptr);
    ~TpesqVeiculosF() override;

    QString SortColumn = QStringLiteral("VEIC_DESCRICAO");
    QString TypeAhead;
    bool Chosen = false; // out: Enter or a double click chose a row
    int ChosenCode = -1; // out: its VEIC_CODIGO

    TEdit* edtBusca;
    TLabel* lblObs; // "Obs.: Digite o(a) Descrição."
    TDBGrid* dbgVeiculos;
    TStatusBar* StatusBar1;
    TTimer* tmBusca;     // the search 100 ms after a key
    TTimer* tmTypeAhead; // empties the type-ahead 1300 ms after the last key
    TQuery* qryVeiculos;
    TDataSource* dsVeiculos;

    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormResize(TObject* Sender);
    void edtBuscaEnter(TObject* Sender);
    void edtBuscaExit(TObject* Sender);
    void edtBuscaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void edtBuscaKeyPress(TObject* Sender, QChar& Key);
    void dbgVeiculosTitleClick(TColumn* Column);
    void dbgVeiculosKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void dbgVeiculosKeyPress(TObject* Sender, QChar& Key);
    void tmBuscaTimer(TObject* Sender);
    void tmTypeAheadTimer(TObject* Sender);

    void RunVehicleSearch();

private:
    void ChooseVehicle();
    QString SortTitle() const;
};
