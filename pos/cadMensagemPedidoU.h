#pragma once
// "Pedido": the kitchen note typed while the point of sale prints an order. "F10 - Imprimir
// Pedido" appends it, margin-prefixed, to the caller's observation text; "F3 - Ñ Imprimir" adds
// nothing. Created, shown modally and freed by the caller.

#include "platform/vcl/Forms.h"

class TcadMensagemPedidoF : public TForm {
public:
    explicit TcadMensagemPedidoF(QWidget* owner = nullptr);
    ~TcadMensagemPedidoF() override;

    TLabel* Label1;       // the heading: the printer group
    TLabel* Label2;       // "Observações"
    TRichEdit* RichEdit1; // the note
    TButton* suiButton3;  // "F10 - Imprimir Pedido"
    TButton* suiButton1;  // "F3 - Ñ Imprimir"

    // Set by the caller: where the note goes and the margin of each line.
    TRichEdit* Observation = nullptr;
    QString Margin;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void RichEdit1KeyPress(TObject* Sender, QChar& Key);
    void suiButton3Click(TObject* Sender);
    void suiButton1Click(TObject* Sender);
};
