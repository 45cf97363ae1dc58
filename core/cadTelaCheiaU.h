#pragma once
// "Visualizar foto": a product, customer or member photo in a large window, from the caller's
// data source (DBImage1) or a picture loaded into Image1; with AutoClose it closes itself.

#include "platform/vcl/Forms.h"

class TcadTelaCheiaF : public TForm {
public:
    explicit TcadTelaCheiaF(QWidget* owner = nullptr);
    ~TcadTelaCheiaF() override;

    TDBImage* DBImage1; // data field "FOTO" unless the caller names another
    TImage* Image1;     // hidden unless the caller uses it instead
    TPopupMenu* PopupMenu1;
    TMenuItem* Copiar1; // "Copiar"
    TTimer* Timer1;     // disabled, 3000 ms

    // The viewer closes itself (Timer1) and frees itself when it closes.
    bool AutoClose = false;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);
    void Copiar1Click(TObject* Sender);

private:
    TImage* PictureShown() const;
};

extern TcadTelaCheiaF* cadTelaCheiaF;
