#pragma once
// "Alterar": the price and the description of a point-of-sale line the product does not price;
// fuel sold through pump nozzles is typed as the amount paid and stored as litres with its nozzle.

#include "platform/vcl/Forms.h"
#include "pos/cadPrecoVendaRules.h"

#include <functional>
#include <optional>

class TFlatEdit;

class TcadPrecoVendaF : public TForm {
public:
    // db: where the nozzles are read (the data module's when null).
    explicit TcadPrecoVendaF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadPrecoVendaF() override;

    // ---- Inputs, set by the caller before showing -------------------------------------------
    TDataSet* Line = nullptr;             // a row that takes the answer as well: VL_UNIT, QTDE, SERVICO, BICOS_CODIGO
    cadPrecoVendaRules::TProduct Product; // the line's product
    TEdit* QuantityField = nullptr;       // the point of sale's quantity field
    bool ZeroPriceMode = false;           // the line had no price
    // ---- Result -------------------------------------------------------------------------------
    bool Confirmed = false;
    cadPrecoVendaRules::TSaved Saved; // what "Salvar" confirmed
    std::optional<int> Nozzle;        // the nozzle chosen (fuel only)

    TLabel* Label1;       // "Valor"
    TFlatEdit* FlatEdit1; // the price (money); disabled when only the description is asked
    TLabel* lblBicos;     // "Bicos"
    TComboBox* cbBicos;   // the product's nozzles
    TLabel* Label2;       // "Descrição"
    TEdit* FlatEdit2;     // the description
    TButton* btnTeclado;  // the keyboard picture: the alphabetic keyboard on the description
    TCheckBox* CheckBox1; // "&Avisar que tem bebida"
    TLabel* Label4;       // the caller's note
    TButton* btnSalvar;   // "&Salvar"

    // The price field's value.
    double Price() const;
    void SetPrice(double value);

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FlatEdit1Enter(TObject* Sender);
    void FlatEdit1Exit(TObject* Sender);
    void FlatEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void cbBicosKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnTecladoClick(TObject* Sender);
    void CheckBox1Click(TObject* Sender);
    void btnSalvarClick(TObject* Sender);

private:
    QString Company(const char* column) const;
    bool MayChangePrice() const;
    TDatabase* db_;
    double kept_ = 0;           // the price on entering the field
    bool keepEnterKey_ = false; // the Enter-as-Tab state before the dialog
    std::function<void(TObject*, Word&, TShiftState)> moneyKeys_;
};

namespace cadPrecoVenda {
// What the point of sale's line posting hands the dialog and what it answers.
struct TRequest {
    TDataSet* Line = nullptr; // none at the point of sale: the answer says what was confirmed
    cadPrecoVendaRules::TProduct Product;
    TEdit* QuantityField = nullptr;
    double Price = 0;
    bool PriceEnabled = true; // false: the description only (Shift held)
    QString Description;
    bool HasDrink = false;
    QString Note; // "FAVOR INFORMAR O VALOR DO QUILO!"
    bool ZeroPriceMode = false;
};
struct TAnswer {
    TAnswer() = default;
    TAnswer(bool confirmed, bool hasDrink) : Confirmed(confirmed), HasDrink(hasDrink) {}
    bool Confirmed = false;
    bool HasDrink = false;
    // What was confirmed, when the dialog says (none: the proposal stands): the unit price, the
    // quantity when the amount sets it (fuel by amount: the litres), the description, the nozzle.
    std::optional<double> VlUnit, Qtde;
    std::optional<QString> Servico;
    std::optional<int> Nozzle;
};
// The dialog as the line posting calls it; a test puts a double in its place.
using TDialog = std::function<TAnswer(const TRequest&)>;
TDialog& Dialog();
// The real dialog: created, filled, shown modally, read and freed.
TAnswer Run(const TRequest& request);
// What the registered "TcadPrecoVendaF" opens and what it answered.
TRequest& Pending();
TAnswer& LastAnswer();
void RegisterScreens();
} // namespace cadPrecoVenda
