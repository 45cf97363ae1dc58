/*
 * Asks how often to repeat an entry and hands the answer back in RepeatCount, which the caller
 * reads once the dialog has closed. Only the OK handler writes it.
 */
#include "catalog/cadQtdeTapeteU.h"

#include "core/controls/TFlatEditUnit.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

TcadQtdeTapeteF::TcadQtdeTapeteF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadQtdeTapeteF"));
    SetCaption(QStringLiteral("Quantidade"));
    SetClientSize(340, 120);
    SetPosition(poScreenCenter);

    auto* question = new TLabel(this);
    question->SetCaption(QStringLiteral("Repetir este lançamento quantas vezes?"));
    question->SetBounds(10, 12, 320, 20);
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatEdit1->SetText(QStringLiteral("1"));
    FlatEdit1->SetBounds(10, 40, 120, 26);
    FlatButton2 = new TButton(this);
    FlatButton2->SetName(QStringLiteral("FlatButton2"));
    FlatButton2->SetCaption(QStringLiteral("OK"));
    FlatButton2->SetBounds(140, 38, 90, 30);
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    DoCreate();
}

void TcadQtdeTapeteF::FlatButton2Click(TObject*)
{
    // Conversion comes before the modal result, so text that is no whole number leaves RepeatCount
    // as it was. " 3 " is trimmed and gives 3.
    RepeatCount = rtl::StrToInt(FlatEdit1->Text().trimmed()); // the conversion error keeps the dialog open
    SetModalResult(mrOk);
    Close();
}
