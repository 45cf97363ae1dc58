/*
 * Collects a free-text note in a modal form and, on F10 or its button, splits it into
 * margin-prefixed lines that go into an editor owned by the opener. The constructor builds the
 * controls and binds the handlers; the keyboard shortcuts call the same click handlers as the
 * mouse. Observation and Margin are read only at that click, so they must be set before the user
 * confirms.
 */
#include "pos/cadMensagemPedidoU.h"

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadMesasRules.h"

TcadMensagemPedidoF::TcadMensagemPedidoF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadMensagemPedidoF"));
    SetCaption(QStringLiteral("Pedido"));
    SetClientSize(520, 330);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetBounds(10, 8, 500, 26);
    Label1->Font().SetName(QStringLiteral("Tahoma"));
    Label1->Font().SetSize(14);
    Label1->Font().SetBold(true);
    Label2 = new TLabel(this);
    Label2->SetName(QStringLiteral("Label2"));
    Label2->SetCaption(QStringLiteral("Observações"));
    Label2->SetBounds(10, 40, 200, 18);
    RichEdit1 = new TRichEdit(this);
    RichEdit1->SetName(QStringLiteral("RichEdit1"));
    RichEdit1->SetPlainText(true);
    RichEdit1->SetBounds(10, 60, 500, 210);
    RichEdit1->Font().SetName(QStringLiteral("Tahoma"));
    RichEdit1->Font().SetSize(12);
    suiButton3 = new TButton(this);
    suiButton3->SetName(QStringLiteral("suiButton3"));
    suiButton3->SetCaption(QStringLiteral("F10 - Imprimir Pedido"));
    suiButton3->SetBounds(10, 282, 240, 38);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("F3 - Ñ Imprimir"));
    suiButton1->SetBounds(270, 282, 240, 38);
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    RichEdit1->OnKeyPress = [this](TObject* s, QChar& k) { RichEdit1KeyPress(s, k); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
}

TcadMensagemPedidoF::~TcadMensagemPedidoF() = default;

void TcadMensagemPedidoF::FormShow(TObject*)
{
    // Puts the caret after text already in the note, so typing continues it.
    RichEdit1->SetFocus();
    RichEdit1->SetSelStart(int(RichEdit1->Text().size()));
}

void TcadMensagemPedidoF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F10) {
        Key = 0;
        // suiButton3Click disables the button, so testing Enabled here gives a repeated F10 the
        // same once-only rule as the mouse.
        if (suiButton3->Enabled()) suiButton3Click(suiButton3);
    } else if (Key == VK_F3) {
        Key = 0;
        suiButton1Click(suiButton1);
    }
}

void TcadMensagemPedidoF::RichEdit1KeyPress(TObject*, QChar& Key)
{
    // UpperAscii keeps the length, so at(0) exists; accented letters stay as typed.
    Key = cadMesasRules::UpperAscii(QString(Key)).at(0);
}

void TcadMensagemPedidoF::suiButton3Click(TObject*)
{
    // Once only, however fast the key repeats.
    suiButton3->SetEnabled(false);
    // Without a target the text is dropped and the form still closes; an empty note adds no line.
    if (Observation)
        for (const QString& line : cadMesasRules::NoteLines(RichEdit1->Text(), Margin)) Observation->Lines().Add(line);
    Close();
}

void TcadMensagemPedidoF::suiButton1Click(TObject*) { Close(); }
