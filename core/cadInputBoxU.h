#pragma once
// The one-field input dialog "Atenção!": callers set the captions and the entry's kind (and the
// upper bound of a money entry), show it modally and read Confirmed and the entry.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

class TFlatEdit;

class TcadInputBoxF : public TForm {
public:
    explicit TcadInputBoxF(QWidget* owner = nullptr);
    ~TcadInputBoxF() override;

    TLabel* Label1; // "Motivo Cancelamento"
    TFlatEdit* FlatEdit1;
    TLabel* Label2;        // "Mínimo 10 caracteres"; the rule is the caller's to enforce
    TButton* FlatButton15; // "  OK"

    bool Confirmed = false; // set by OK only
    rtl::Currency MaxValue; // upper bound of a Moeda entry; 0: none

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatEdit1Exit(TObject* Sender);
    void FlatButton15Click(TObject* Sender);
};

extern TcadInputBoxF* cadInputBoxF;
