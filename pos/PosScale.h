#pragma once
// The station's scale at the point of sale: its row (model and port, by the register), switched on
// and off from the quantity field, its reading shown beside it ("Lendo peso...", the weight), and
// the weight of a product sold by the kilogram.

#include "pos/cadVendaMercadoDados.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;
class TDatabase;
class TEdit;
class TLabel;
class TQuery;

class TPosScale {
public:
    struct TCalls {
        std::function<QString(const QString& column)> Station;
        std::function<QString()> CashNumber; // the register, "1" when empty
    };
    // The status label, the quantity field and its caption are the controls of those names under
    // `screen`.
    TPosScale(QWidget& screen, TDatabase* db, TCalls calls);
    ~TPosScale();
    TPosScale(const TPosScale&) = delete;
    TPosScale& operator=(const TPosScale&) = delete;

    TQuery* qryBalanca = nullptr; // the station's scale row

    cadVendaMercadoDados::TScaleRow Row();
    // On: the scale asked for a weight; off (while a reading shows): one unit again.
    void Toggle();
    // The scale's reading, from the data module's weight handler.
    void Reading(double weight);
    // The reading is not stable yet (its status shows in red).
    bool Weighing() const;
    // The quantity's caption: "Kg" while a reading shows, else "Qtde".
    void ShowUnit();
    // The weight of a product sold by the kilogram (none: not stable), or the quantity kept.
    std::optional<double> Weigh(double quantity, const QString& quantityText);

private:
    TCalls calls_;
    TLabel* status_;
    TEdit* quantity_;
    TLabel* unit_;
};
