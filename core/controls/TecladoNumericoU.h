#pragma once
// The on-screen numeric keypad of touch stations: digits and the decimal comma build an amount
// in the display, a suggested amount is replaced by the first key, and quick amounts above the
// suggestion close the keypad with one touch.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QString>

#include <vector>

class TFlatEdit;

class TTecladoNumericoF : public TForm {
public:
    explicit TTecladoNumericoF(QWidget* owner = nullptr);
    ~TTecladoNumericoF() override;

    // Set by the caller before showing.
    rtl::Currency InitialAmount;
    bool NoQuickAmounts = false;

    TFlatEdit* FlatEdit1;                    // the display; holds the result
    std::vector<TSpeedButton*> DigitKeys;    // "0" to "9", by value
    TSpeedButton* KeyComma;                  // ","
    TSpeedButton* KeyOK;                     // "OK"
    TSpeedButton* KeyLimpar;                 // "LIMPAR"
    TSpeedButton* KeyApagar;                 // "APAGAR"
    TSpeedButton* KeyX;                      // "X"
    std::vector<TSpeedButton*> QuickAmounts; // four, hidden until a suggestion shows them
    TPanel* QuantityPanel;                   // "ESCOLHA A QUANTIDADE DESEJADA", for callers that ask one

    // The captions of the quick amounts for a suggested amount above zero.
    static QStringList QuickAmountCaptions(rtl::Currency amount);

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormPaint(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void CharKeyClick(TObject* Sender);
    void KeyOKClick(TObject* Sender);
    void KeyLimparClick(TObject* Sender);
    void KeyApagarClick(TObject* Sender);
    void KeyXClick(TObject* Sender);
    void QuickAmountClick(TObject* Sender);
    void FlatEdit1Enter(TObject* Sender);
    void FlatEdit1Exit(TObject* Sender);

private:
    void Wire();
    void Finish(TModalResult result);
    QString suggestion_; // the starting amount as shown, empty when none
};
