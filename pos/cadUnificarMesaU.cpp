/*
 * Clears the three merge flags when the dialog is shown, then lets the button pressed set one of
 * them and close it. After a showing at most one flag is therefore true, and none when the window
 * was closed without a button. The flags belong to the caller and are held by reference, so they
 * must outlive the form.
 */
#include "pos/cadUnificarMesaU.h"

#include "core/DadosU.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadVendaMercadoEstado.h"

TcadUnificarMesaF::TcadUnificarMesaF(TcadVendaMercadoState& flags, QWidget* owner) : TForm(owner), flags_(flags)
{
    setObjectName(QStringLiteral("cadUnificarMesaF"));
    SetCaption(QStringLiteral("Unificar (cadUnificarMesaF)"));
    SetClientSize(420, 130);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Unifica por:"));
    Label1->SetBounds(12, 10, 300, 20);
    Label1->Font().SetSize(12);
    // Each button is 124 wide and starts 136 after the one before, leaving gaps of 12; the third
    // runs from 284 to 408 inside the client width of 420.
    auto button = [this](const char* name, const char* caption, int left) {
        auto* b = vcl::Make<TButton>(this, QString::fromLatin1(name), QString::fromUtf8(caption), {left, 44, 124, 70});
        b->Font().SetSize(14);
        return b;
    };
    suiButton1 = button("suiButton1", "&Comanda", 12);
    suiButton2 = button("suiButton2", "&Nome", 148);
    suiButton3 = button("suiButton3", "&Digital", 284);
    OnShow = [this](TObject* s) { FormShow(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    DoCreate();
}

TcadUnificarMesaF::~TcadUnificarMesaF() = default;

void TcadUnificarMesaF::FormShow(TObject*)
{
    // Every showing starts from no choice, so an earlier merge by comanda is not taken again.
    flags_.UnifyByComanda = false;
    flags_.UnifyByName = false;
    flags_.UnifyByFingerprint = false;
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TcadUnificarMesaF::suiButton1Click(TObject*)
{
    // FormShow has cleared the other two flags, so setting this one is enough.
    flags_.UnifyByComanda = true;
    Close();
}

void TcadUnificarMesaF::suiButton2Click(TObject*)
{
    flags_.UnifyByName = true;
    Close();
}

void TcadUnificarMesaF::suiButton3Click(TObject*)
{
    flags_.UnifyByFingerprint = true;
    Close();
}
