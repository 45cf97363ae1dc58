#pragma once
// "Sabores Pizza": composes one pizza of the point of sale's line "PIZZA" or "PIZZA ENTREGA" on
// large touch buttons (up to five flavours drawn as slices of a pie, a size or the metre, sweet,
// special and promotional, a border with its flavour, the quantity and the observations) and
// prices it from the one row of CAD_PRECOPIZZA. The caller sets DeliveryPrices, shows it
// modally and reads the composition when Confirmed.

#include "platform/vcl/Forms.h"
#include "pos/cadMontaPizzaRules.h"

#include <QString>
#include <QStringList>

#include <vector>

class TPizzaChart;

class TcadMontaPizzaF : public TForm {
public:
    explicit TcadMontaPizzaF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadMontaPizzaF() override;

    // ---- Set by the caller; read after the modal show ----
    bool DeliveryPrices = false;
    bool Confirmed = false;

    // ---- State (the selected button of each pair) ----
    QStringList Flavours;     // in slice order, at most five
    bool Metro = false;       // "PIZZA POR METRO"
    bool Doce = false;        // "PIZZA DOCE"
    bool Borda = false;       // "COM BORDA"
    bool Especial = false;    // "ESPECIAL"
    bool Promocional = false; // "PROMOCINAL"
    int SizeIndex = -1;       // the selected size button, -1 none
    int Quantity = 1;
    rtl::Currency Total{}; // "Valor Total"

    // The selected size button's caption; empty when none.
    QString SizeText() const;
    cadMontaPizzaRules::TPizzaChoice Choice() const;
    // The sale line of the composition.
    cadMontaPizzaRules::TPizzaLine Line() const;

    // ---- Components ----
    TQuery* qryPrecoPizza;
    TLabel* Label1;              // "SABORES"
    TSpeedButton* btnMaisSabor;  // "+1"
    TSpeedButton* btnMenosSabor; // "-1"
    TLabel* lblTotalSabores;     // the flavour count
    TPizzaChart* Chart1;         // "Pizza"
    TSpeedButton* btnMetroSim;
    TSpeedButton* btnMetroNao;
    TSpeedButton* btnDoceSim;
    TSpeedButton* btnDoceNao;
    TSpeedButton* btnBordaSim;
    TSpeedButton* btnBordaNao;
    TSpeedButton* btnEspecialSim;           // "S"
    TSpeedButton* btnEspecialNao;           // "Ñ"
    TSpeedButton* btnPromoSim;              // "S"
    TSpeedButton* btnPromoNao;              // "Ñ"
    TLabel* lblTamanho;                     // "TAMANHO" / "TAM:"
    std::vector<TSpeedButton*> SizeButtons; // five
    TLabel* lblQuantidade;
    TSpeedButton* btnQtdeMais;  // "+1"
    TSpeedButton* btnQtdeMenos; // "-1"
    TMemo* memoObs;             // "Observações Pizza"
    TSpeedButton* btnTecladoObs;
    TEdit* editSaborBorda; // "Sabor Borda"
    TSpeedButton* btnTecladoBorda;
    TLabel* lblValorTotal; // "Valor Total"
    TButton* btnOK;        // "OK" (F4)

    // ---- Handlers ----
    void btnMaisSaborClick(TObject* Sender);
    void btnMenosSaborClick(TObject* Sender);
    void btnMetroSimClick(TObject* Sender);
    void btnMetroNaoClick(TObject* Sender);
    void SizeButtonClick(int index);
    void btnQtdeMaisClick(TObject* Sender);
    void btnQtdeMenosClick(TObject* Sender);
    void btnBordaNaoClick(TObject* Sender);
    void editSaborBordaChange(TObject* Sender);
    void btnTecladoObsClick(TObject* Sender);
    void btnTecladoBordaClick(TObject* Sender);
    void btnOKClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, QChar& Key);
    // Prices the composition and shows the total.
    void Calcula();

private:
    void Wire();
    void Paint();
    bool TouchStation() const;
    // The on-screen keyboard over text; true with the confirmed, non-empty text in text.
    bool Keyboard(QString& text);
    TDatabase* db_;
};

extern TcadMontaPizzaF* cadMontaPizzaF;
