#pragma once
// "Transferência de Mercadorias": the goods transfer screen of the dealer product screen. It
// offers the product list (name and model); the transfers are rows of CAD_TRANSF.

#include "platform/vcl/Forms.h"

class TcadTransfAtacadoF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadTransfAtacadoF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadTransfAtacadoF() override;

    TLabel* lblProduto;
    TComboBox* cbProduto;   // "Produto": name - model
    TStringGrid* grdTransf; // empty

    void FormShow(TObject* Sender);
    // Every product as its name, " - " and its model, by name and model.
    void AtualizaLista();

private:
    TDatabase* db_;
};

extern TcadTransfAtacadoF* cadTransfAtacadoF;
