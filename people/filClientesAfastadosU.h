#pragma once
// The filter of the customers who stopped buying: a number of days and "Gerar Relatório".

#include "platform/vcl/Forms.h"

class TFlatEdit;

class TfilClientesAfastadosF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TfilClientesAfastadosF(QWidget* owner, TDatabase* db = nullptr);

    TFlatEdit* FlatEdit1; // the number of days, 90 at first
    TButton* suiButton1;  // "Gerar Relatório"

    void suiButton1Click(TObject* Sender);

private:
    TDatabase* db_;
};
