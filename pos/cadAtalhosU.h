#pragma once
// "Teclas de Atalho": the point of sale's keys, for the operator to look up.

#include "platform/vcl/Forms.h"

class TcadAtalhosF : public TForm {
public:
    explicit TcadAtalhosF(QWidget* owner);
    ~TcadAtalhosF() override;

    static const QStringList& HelpLines();

    TMemo* Memo1;

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
};
