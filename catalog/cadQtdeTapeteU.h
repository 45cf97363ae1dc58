#pragma once
// How many times a laundry sale item is to be repeated.

#include "platform/vcl/Forms.h"

class TFlatEdit;

class TcadQtdeTapeteF : public TForm {
public:
    explicit TcadQtdeTapeteF(QWidget* owner = nullptr);

    int RepeatCount = 0; // 0 when closed by the window's button

    TFlatEdit* FlatEdit1; // whole number, 1 at first
    TButton* FlatButton2; // "OK"

    void FlatButton2Click(TObject* Sender);
};
