#pragma once
// The full-screen warning for a code that matches no product: a flashing red panel that closes
// by itself after five swaps.

#include "platform/vcl/Forms.h"

class TcadTelaVermelhaF : public TForm {
public:
    // text: the warning; the product warning when empty.
    explicit TcadTelaVermelhaF(QWidget* owner, const QString& text = QString());
    ~TcadTelaVermelhaF() override;

    static constexpr int kTicks = 5;
    int Ticks = 0;

    TPanel* Panel1; // "PRODUTO NÃO CASTRADO"
    TTimer* Timer1; // 130 ms

    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
};
