#pragma once
// The on-screen alphanumeric keyboard of touch stations: the keys type into the text area as a
// physical keyboard would; in password mode a masked field shows one "*" per character.

#include "platform/vcl/Forms.h"

#include <QString>

#include <vector>

class TFlatEdit;

class TTecladoAlphaF : public TForm {
public:
    explicit TTecladoAlphaF(QWidget* owner = nullptr);
    ~TTecladoAlphaF() override;

    // Set by the caller before showing.
    bool PasswordMode = false;
    // Set by "OK".
    bool Confirmed = false;

    TMemo* FlatEdit1;     // the text area; holds the result in both modes
    TFlatEdit* FlatEdit2; // the password field
    // The character keys in the order of their rows, then the digit block.
    std::vector<TSpeedButton*> CharKeys;
    TSpeedButton* KeySpace;     // "ESPAÇO"
    TSpeedButton* KeyBackspace; // "BACKSPACE"
    TSpeedButton* KeyEnter;     // "ENTER"
    TSpeedButton* KeyUp;
    TSpeedButton* KeyLeft;
    TSpeedButton* KeyDown;
    TSpeedButton* KeyRight;
    TSpeedButton* KeyLimpar; // "LIMPAR"
    TSpeedButton* KeyOK;     // "OK"
    TSpeedButton* KeyX;      // "X"

    // The key of a character ("Q", "Ç", "7"); nullptr when there is none.
    TSpeedButton* CharKey(const QString& caption) const;

    void FormShow(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FlatEdit1KeyPress(TObject* Sender, QChar& Key);
    void FlatEdit1Change(TObject* Sender);
    void CharKeyClick(TObject* Sender);
    void KeySpaceClick(TObject* Sender);
    void KeyBackspaceClick(TObject* Sender);
    void KeyEnterClick(TObject* Sender);
    void ArrowKeyClick(TObject* Sender);
    void KeyLimparClick(TObject* Sender);
    void KeyOKClick(TObject* Sender);
    void KeyXClick(TObject* Sender);

private:
    void Wire();
    // Delivers a key to the text area as though it had been typed there, then gives the focus
    // back to the field on view.
    void Type(int qtKey, const QString& text);
    void Finish(TModalResult result);
};
