#pragma once
// "Preço PIZZA": the one row of CAD_PRECOPIZZA, a pizza's price by size, kind and channel (the
// delivery half in the ENT_ columns). The row is created by the first save when the table is
// empty; the columns the screen does not show are left as stored.

#include "platform/vcl/Forms.h"

#include <QStringList>

#include <vector>

class TFlatEdit;

class TcadPrecoPizzaF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadPrecoPizzaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadPrecoPizzaF() override;

    // The 26 columns of one half in screen order (row by row: "Normal", "Doce", "Especial");
    // delivery: the ENT_ columns.
    static QStringList PriceColumns(bool delivery);

    TQuery* qryPrecoPizza; // the row, editable
    TButton* suiButton2;   // "F4 - Salvar"

    // The entry of a price column; null for a column the screen does not show.
    TFlatEdit* Entry(const QString& column) const;

    void FormShow(TObject* Sender);
    void suiButton2Click(TObject* Sender);

private:
    TDatabase* db_;
    std::vector<std::pair<QString, TFlatEdit*>> entries_;
};

extern TcadPrecoPizzaF* cadPrecoPizzaF;
