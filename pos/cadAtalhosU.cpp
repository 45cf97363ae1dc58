/*
 * Shows a fixed list of shortcut keys in a read-only memo; the texts are only displayed, and the
 * one key handled here is Escape, which closes the window.
 */
#include "pos/cadAtalhosU.h"

#include "platform/vcl/StdCtrls.h"

const QStringList& TcadAtalhosF::HelpLines()
{
    // Built on the first call and then shared, so the returned reference stays valid after the
    // form is gone.
    static const QStringList lines = {
        QStringLiteral("A - Abre Gaveta"),
        QStringLiteral("C - Cancela Venda"),
        QStringLiteral("F - Fechamento"),
        QStringLiteral("I - Cancela Item Vendido"),
        QStringLiteral("M - Messas Abertas"),
        QStringLiteral("T - Troca de Impressora"),
        QStringLiteral("(CTRL+P) - Configura Balança"),
        QStringLiteral("F4 - Contas a Receber"),
        QStringLiteral("F5 - Calculadora"),
        QStringLiteral("F6 - Recebimento Parcial"),
        QStringLiteral("F7 - Imprime Conta da Mesa"),
        QStringLiteral("F3 - Memória Fiscal"),
        QStringLiteral("F10 - Imprime"),
        QStringLiteral("F11 - Cancela Último Cupom"),
        QStringLiteral("F12 - Troca de Usuário"),
        QStringLiteral("S - Salo do Caixa"),
        QStringLiteral("/ - Nova Venda"),
    };
    return lines;
}

TcadAtalhosF::TcadAtalhosF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadAtalhosF"));
    SetCaption(QStringLiteral("Teclas de Atalho"));
    SetClientSize(340, 440);
    SetPosition(poScreenCenter);
    // The memo takes the focus, so the form must see keys first for Escape to reach FormKeyDown.
    SetKeyPreview(true);
    Memo1 = new TMemo(this);
    Memo1->SetName(QStringLiteral("Memo1"));
    Memo1->SetReadOnly(true);
    Memo1->Font().SetSize(12);
    Memo1->SetBounds(8, 8, 324, 424);
    Memo1->Lines().SetText(HelpLines().join(QLatin1Char('\n')));
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
}

TcadAtalhosF::~TcadAtalhosF() = default;

void TcadAtalhosF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    // Other keys pass on untouched, which leaves scrolling to the memo.
    if (Key != VK_ESCAPE) return;
    Key = 0;
    Close();
}
