/*
 * Builds a small dialog with two money boxes and a button that just closes it. The amounts stay in
 * the boxes, since nothing here stores or checks them.
 */
#include "fiscal/books/sped/cadValorCartaoU.h"

#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadValorCartaoF::TcadValorCartaoF(QWidget* owner) : TForm(owner)
{
    SetName(QStringLiteral("cadValorCartaoF"));
    SetCaption(QStringLiteral("Valores Adm.Cartão"));
    SetClientSize(300, 170);
    SetPosition(poScreenCenter);
    Label1 = vcl::Make<TLabel>(this, QStringLiteral("Label1"), QStringLiteral("..."), {12, 10, 276, 20});
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label6 = vcl::Make<TLabel>(this, QStringLiteral("Label6"), QStringLiteral("Valor Débito"), {12, 42, 130, 16});
    vDebito = vcl::Make<TFlatEdit>(this, QStringLiteral("vDebito"), {12, 60, 130, 24});
    vDebito->SetMirav_Tipo(Tmiravtipo::Moeda);
    vDebito->SetText(QStringLiteral("0,00"));
    Label2 = vcl::Make<TLabel>(this, QStringLiteral("Label2"), QStringLiteral("Valor Crédito"), {158, 42, 130, 16});
    vCredito = vcl::Make<TFlatEdit>(this, QStringLiteral("vCredito"), {158, 60, 130, 24});
    vCredito->SetMirav_Tipo(Tmiravtipo::Moeda);
    vCredito->SetText(QStringLiteral("0,00"));
    FlatButton10 =
        vcl::Make<TButton>(this, QStringLiteral("FlatButton10"), QStringLiteral("SALVAR"), {94, 110, 112, 34});
    OnShow = [this](TObject* s) { FormShow(s); };
    FlatButton10->OnClick = [this](TObject* s) { FlatButton10Click(s); };
    // Runs last, so that whatever it triggers finds the controls and both handlers in place.
    DoCreate();
}

// The focus is set at show time, because a control of a window that is not yet visible cannot take
// it.
void TcadValorCartaoF::FormShow(TObject*) { vDebito->SetFocus(); }

// Closing leaves both amounts as typed, and nothing here records whether the window was left by
// this button.
void TcadValorCartaoF::FlatButton10Click(TObject*) { Close(); }
