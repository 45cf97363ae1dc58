/*
 * Builds a small dialog that shows an amount in a locked field and asks for one confirmation. The
 * constructor makes the widgets and ties the button to its handler; the amount is "0,00" until
 * other code writes it into FlatEdit1. Clicking the button sets Confirmado and closes with mrOk,
 * while closing the window another way leaves Confirmado false.
 */
#include "leisure/pontinho/cadRebuyU.h"

#include "core/controls/TFlatEditUnit.h"
#include "leisure/pontinho/cadPontinhoLook.h"
#include "platform/vcl/StdCtrls.h"

TcadRebuyF::TcadRebuyF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadRebuyF"));
    SetCaption(QStringLiteral("Rebuy"));
    SetPosition(poScreenCenter);
    SetClientSize(300, 150);
    SetBorderStyle(bsSingle); // the system menu and the minimise box
    SetColor(cadPontinhoLook::kScreen);

    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Valor Rebuy-in"));
    Label1->SetBounds(16, 12, 268, 24);
    cadPontinhoLook::Bold(Label1, 19);

    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Banco);
    FlatEdit1->SetText(QStringLiteral("0,00"));
    FlatEdit1->SetBounds(16, 40, 268, 40);
    FlatEdit1->SetReadOnly(true);
    FlatEdit1->SetEnabled(false);
    cadPontinhoLook::Bold(FlatEdit1, 27);

    FlatButton3 = new TButton(this);
    FlatButton3->SetName(QStringLiteral("FlatButton3"));
    FlatButton3->SetCaption(QStringLiteral("Fazer Rebuy"));
    FlatButton3->SetBounds(16, 92, 268, 44);
    cadPontinhoLook::Bold(FlatButton3, 19);
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    DoCreate();
}

TcadRebuyF::~TcadRebuyF() = default;

void TcadRebuyF::FlatButton3Click(TObject*)
{
    // Set before the modal result, so code that runs once the dialog has closed finds the answer
    // in place.
    Confirmado = true;
    SetModalResult(mrOk);
}
