#pragma once
// "Montar Macarrão": composes one pasta dish of the point of sale's line being posted: pastas,
// sauces, ingredients (captions from the pasta ingredients), "Cliente Montar", a size in grams
// with its product and price, a quantity and a note. "F4 Salvar" writes the CAD_MACARRAO row and
// gives the line its key, quantity, prices and size product (cadMontaMacarraoRules::Save); "F2
// Repetir Últ. Macarrão" loads the newest dish of this sale or of earlier deliveries to the same
// telephone. The boxes are painted from the flags of State.

#include "platform/vcl/Forms.h"
#include "pos/cadMontaMacarraoRules.h"

#include <array>

class TAcaiItems;
class TFlatEdit;

class TcadMontaMacarraoF : public TForm {
public:
    explicit TcadMontaMacarraoF(QWidget* owner = nullptr, TDatabase* db = nullptr, TAcaiItems* items = nullptr);
    ~TcadMontaMacarraoF() override;

    // ---- Shared with the point of sale ----
    int NotaFiscal = 0;
    QString Telefone;       // the delivery telephone as typed on the sale
    bool Salvo = false;     // the dish was saved
    int CodigoMacarrao = 0; // a stored dish to change (the item screen's "&Alterar Item"); 0: new
    int CodigoItem = 0;     // the COD_VENDAITEM of its line

    // ---- State ----
    cadMontaMacarraoRules::TDish Dish;
    int UltimoMacarrao = 0; // the dish "F2" repeats; 0: none

    // ---- Components ----
    TGroupBox *gbMassas, *gbMolhos, *gbIngredientes;
    std::array<TCheckBox*, cadMontaMacarraoRules::kBoxes> Boxes; // ma1..ma5, mo1..mo5, in1..in15
    std::array<TCheckBox*, cadMontaMacarraoRules::kToggles> Toggles;
    TCheckBox* cbClienteMontar;
    TRadioGroup* rgTamanho;
    TEdit* qt1;
    TButton *btnMenos, *btnMais;
    TFlatEdit* FlatEdit1;
    TMemo* FlatMemo1;
    TButton *btnSalvar, *btnRepetir;

    // Selects a size as the point of sale or a repeated dish does, looking up its product.
    void SelecionaTamanho(int size);

    void FormShow(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnRepetirClick(TObject* Sender);

private:
    void Paint();
    void tam1Click();
    void Focus(cadMontaMacarraoRules::TFocus focus);
    TDatabase* db_;
    TAcaiItems* items_;
    bool painting_ = false;
};

namespace cadMontaMacarrao {
// "TcadMontaMacarraoF" in the main window's registry: the point of sale's line being posted.
void RegisterScreens();
} // namespace cadMontaMacarrao
