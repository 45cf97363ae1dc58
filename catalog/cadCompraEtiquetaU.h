#pragma once
// The purchase picker "Etiqueta por nota": the purchase documents that carry a supplier's note
// number, one of which is taken for its items' labels.

#include "platform/vcl/Forms.h"

#include <memory>

class TcadCompraEtiquetaF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadCompraEtiquetaF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadCompraEtiquetaF() override;

    // NOTA_FISCAL of the row taken with Enter; 0 until one is taken.
    int ChosenDocument = 0;

    TQuery* qryNotas; // :pNF, the supplier's note number as text
    TDataSource* dsNotas;
    TDBGrid* DBGrid1;

    void DBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    struct Owned;
    std::unique_ptr<Owned> owned_;
};

extern TcadCompraEtiquetaF* cadCompraEtiquetaF;
