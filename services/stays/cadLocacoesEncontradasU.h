#pragma once
// "Locações Encontradas": the rentals that carry the form number just typed, as the opener read
// them into its query; "OK" or Enter takes the current one.

#include "platform/vcl/Forms.h"

class TcadLocacoesEncontradasF : public TForm {
public:
    // rows: the opener's open query (LOCACAO_CODIGO, LOCACAO_OSNUMERO, LOCACAO_OSLETRA, FANTASIA,
    // LOCACAO_TOTAL); the dialog only reads it.
    TcadLocacoesEncontradasF(QWidget* owner, TQuery* rows);
    ~TcadLocacoesEncontradasF() override;

    bool Confirmed = false;
    int ChosenRental = 0;

    TDBGrid* grdLista;
    TDataSource* dsLista;
    TButton* btnOK;

    void Confirma();

private:
    TQuery* rows_;
};
