#pragma once
// "Venda Rápida": one item sold with as few keys as possible. The dialog only collects the item,
// its value and how the customer pays; the document screen, its item entry and its closing read
// them through VendaRapidaF while the main window's quick-sale flags are set.

#include "platform/vcl/Forms.h"

class TVendaRapidaF : public TForm {
public:
    explicit TVendaRapidaF(QWidget* owner = nullptr);

    TLabel* Label1;                // "Passe o leitor de código de barras ou digite o código e pressione enter."
    TEdit* suiEdit1;               // the product's barcode or code, or the service's description
    TLabel* Label2;                // "Valor"
    TEdit* suiEdit2;               // the service's value
    TRadioButton* suiRadioButton1; // "P&roduto"
    TRadioButton* suiRadioButton2; // "&Serviço"
    TRadioButton* suiRadioButton4; // "&Deslocamento"
    TRadioButton* suiRadioButton3; // "&Mão de Obra"
    TRadioGroup* suiRadioGroup1;   // "Forma de Pagamento"
    TButton* suiButton1;           // "&OK"
    TButton* suiButton2;           // "F6 - CONSULTA PREÇO"

    // True when the item is a product ("P&roduto"); any other kind is entered as a service.
    bool Produto() const;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void TipoClick(TObject* Sender);
    void suiEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiRadioGroup1Click(TObject* Sender);
    void suiButton1Click(TObject* Sender); // "&OK"
    void suiButton2Click(TObject* Sender); // "F6 - CONSULTA PREÇO"
};

extern TVendaRapidaF* VendaRapidaF;
