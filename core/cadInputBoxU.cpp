#include "core/cadInputBoxU.h"

#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/StdCtrls.h"

TcadInputBoxF* cadInputBoxF = nullptr;

TcadInputBoxF::TcadInputBoxF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadInputBoxF"));
    SetCaption(QStringLiteral("Atenção!"));
    SetClientSize(400, 150);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);

    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Motivo Cancelamento"));
    Label1->SetBounds(16, 12, 368, 20);
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Texto);
    FlatEdit1->SetCharCase(ecUpperCase);
    FlatEdit1->SetBounds(16, 36, 368, 26);
    Label2 = new TLabel(this);
    Label2->SetName(QStringLiteral("Label2"));
    Label2->SetCaption(QStringLiteral("Mínimo 10 caracteres"));
    Label2->SetBounds(16, 68, 368, 18);
    FlatButton15 = new TButton(this);
    FlatButton15->SetName(QStringLiteral("FlatButton15"));
    FlatButton15->SetCaption(QStringLiteral("  OK"));
    FlatButton15->SetBounds(284, 104, 100, 32);

    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    FlatEdit1->OnExit = [this](TObject* s) { FlatEdit1Exit(s); };
    FlatButton15->OnClick = [this](TObject* s) { FlatButton15Click(s); };
    cadInputBoxF = this;
    DoCreate();
}

TcadInputBoxF::~TcadInputBoxF()
{
    if (cadInputBoxF == this) cadInputBoxF = nullptr;
}

// Escape on the entry closes the dialog unconfirmed. The form sees the key first, so the kind a
// caller gives the entry (with its own key handlers) keeps this.
void TcadInputBoxF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE && ActiveControl() == FlatEdit1) {
        Key = 0;
        Close();
    }
}

void TcadInputBoxF::FlatEdit1Exit(TObject*)
{
    if (FlatEdit1->Mirav_Tipo() == Tmiravtipo::Moeda && MaxValue > rtl::Currency(0) &&
        rtl::Currency(FlatEdit1->Mirav_Value()) > MaxValue)
        FlatEdit1->SetMirav_Value(MaxValue.ToDouble());
}

void TcadInputBoxF::FlatButton15Click(TObject*)
{
    Confirmed = true;
    Close();
}
