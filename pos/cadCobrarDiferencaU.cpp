/*
 * Builds a small fixed-size dialog that puts two choices to the operator and leaves the answer in
 * Confirmed. Both button handlers close the dialog, and the card button raises the flag first, so
 * the caller can read it after the dialog closes.
 */
#include "pos/cadCobrarDiferencaU.h"

#include "platform/vcl/StdCtrls.h"

TcadCobrarDiferencaF::TcadCobrarDiferencaF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadCobrarDiferencaF"));
    SetCaption(QStringLiteral("Atenção"));
    SetClientSize(380, 150);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    Label2 = new TLabel(this);
    Label2->SetName(QStringLiteral("Label2"));
    Label2->SetCaption(QStringLiteral("ATENÇÃO"));
    Label2->Font().SetSize(14);
    Label2->SetBounds(12, 8, 356, 26);
    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Valor Excedido: R$ 50,00"));
    Label1->Font().SetSize(12);
    Label1->SetBounds(12, 44, 356, 24);
    btnCartao = new TButton(this);
    btnCartao->SetName(QStringLiteral("btnCartao"));
    btnCartao->SetCaption(QStringLiteral("Lançar no Cartão"));
    btnCartao->SetBounds(12, 90, 170, 44);
    btnDiferenca = new TButton(this);
    btnDiferenca->SetName(QStringLiteral("btnDiferenca"));
    btnDiferenca->SetCaption(QStringLiteral("Receber Diferença"));
    btnDiferenca->SetBounds(198, 90, 170, 44);
    btnCartao->OnClick = [this](TObject* s) { btnCartaoClick(s); };
    btnDiferenca->OnClick = [this](TObject* s) { btnDiferencaClick(s); };
}

TcadCobrarDiferencaF::~TcadCobrarDiferencaF() = default;

void TcadCobrarDiferencaF::btnCartaoClick(TObject*)
{
    // Raised before Close(), so the answer is already in place when control goes back to the
    // caller.
    Confirmed = true;
    Close();
}

// Confirmed keeps its initial false, which is also the answer when the window is closed without
// either button.
void TcadCobrarDiferencaF::btnDiferencaClick(TObject*) { Close(); }
