/*
 * Asks for one amount and, depending on the mode flags, writes it into the board or leaves it in
 * the field. The flags, Posicao and Limite must be set before showing, since FormShow picks the
 * label from them and FlatEdit1Exit applies the ceiling. The keypad button replaces the field's
 * text; OK stores the value where the mode has a place on the board, sets Confirmado and closes.
 */
#include "leisure/pontinho/cadValorBuyinU.h"

#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoNumericoU.h"
#include "leisure/pontinho/cadPontinhoLook.h"
#include "platform/vcl/StdCtrls.h"

TcadValorBuyinF::TcadValorBuyinF(QWidget* owner, cadPontinhoRules::TBoard* board) : TForm(owner), board_(board)
{
    setObjectName(QStringLiteral("cadValorBuyinF"));
    SetCaption(QStringLiteral("Informe o valor"));
    SetPosition(poScreenCenter);
    SetClientSize(330, 150);
    SetBorderStyle(bsSingle); // the system menu and the minimise box
    SetColor(cadPontinhoLook::kScreen);

    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Buy-in"));
    Label1->SetBounds(16, 12, 200, 24);
    cadPontinhoLook::Bold(Label1, 19);

    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Moeda);
    FlatEdit1->SetText(QStringLiteral("0,00"));
    FlatEdit1->SetBounds(16, 40, 200, 40);
    cadPontinhoLook::Bold(FlatEdit1, 27);

    FlatButton2 = new TButton(this);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("Marcar"));
    FlatButton2->SetBounds(224, 40, 90, 40);

    FlatButton3 = new TButton(this);
    FlatButton3->SetName(QStringLiteral("FlatButton3"));
    FlatButton3->SetCaption(QStringLiteral("OK"));
    FlatButton3->SetBounds(16, 92, 298, 44);
    cadPontinhoLook::Bold(FlatButton3, 19);

    OnShow = [this](TObject* s) { FormShow(s); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    DoCreate();
}

TcadValorBuyinF::~TcadValorBuyinF() = default;

void TcadValorBuyinF::FormShow(TObject*)
{
    // The first flag that is set wins, in the order debit, paid, left; with none set the amount is
    // the buy-in.
    if (ModoDebito) Label1->SetCaption(QStringLiteral("Débito Atual"));
    else if (ModoPago) Label1->SetCaption(QStringLiteral("Vlr.Pago"));
    else if (ModoDeixado) Label1->SetCaption(QStringLiteral("Vlr.Deixado"));
    else Label1->SetCaption(QStringLiteral("Buy-in"));
    FlatEdit1->SetFocus();
    FlatEdit1->SelectAll();
}

void TcadValorBuyinF::FlatEdit1Exit(TObject*)
{
    if (!ModoPago && !ModoDeixado) return;
    // Raw holds the amount in ten-thousandths, so the field is scaled alike: with a ceiling of
    // 50,00, an entry of 60,00 compares 600000 with 500000 and is cut to 50,00.
    if (FlatEdit1->Mirav_Value() * 10000 > double(Limite.Raw())) {
        FlatEdit1->SetMirav_Value(Limite.ToDouble());
        // Brings the operator back to see the amount that was cut.
        FlatEdit1->SetFocus();
    }
}

void TcadValorBuyinF::FlatButton2Click(TObject*)
{
    TTecladoNumericoF keypad(this);
    keypad.ShowModal();
    // Taken over as text however the keypad was closed.
    FlatEdit1->SetText(keypad.FlatEdit1->Text());
}

void TcadValorBuyinF::FlatButton3Click(TObject*)
{
    const double value = FlatEdit1->Mirav_Value();
    // In the paid and left modes the board is not touched, and the amount stays in FlatEdit1.
    if (!ModoDebito && !ModoPago && !ModoDeixado) {
        if (board_) board_->BuyIn = value;
    } else if (ModoDebito && board_ && Posicao >= 1 && Posicao <= cadPontinhoRules::kSlots) {
        // Reached with a seat number inside the board; another number stores nothing, yet the
        // dialog still closes as confirmed.
        board_->Slot(Posicao).Debito = cadPontinhoRules::MoneyFromDouble(value);
    }
    Confirmado = true;
    SetModalResult(mrOk);
}
