/*
 * Shows one picture filling a window and lets the user copy it to the clipboard. The constructor
 * builds two pictures that fill the form, and PictureShown picks between them for both the sizing
 * in FormShow and the copy. The caller sets AutoClose and the picture before showing the form,
 * because FormShow reads them once to size the window and start Timer1, whose tick closes it.
 */
#include "core/cadTelaCheiaU.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"

TcadTelaCheiaF* cadTelaCheiaF = nullptr;

TcadTelaCheiaF::TcadTelaCheiaF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadTelaCheiaF"));
    SetCaption(QStringLiteral("Visualizar foto"));
    SetClientSize(741, 500);
    setMinimumSize(200, 50);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    DBImage1 = new TDBImage(this);
    DBImage1->SetName(QStringLiteral("DBImage1"));
    DBImage1->SetAlign(alClient);
    DBImage1->SetProportional(false);
    DBImage1->SetCenter(false);
    DBImage1->SetStretch(true);
    DBImage1->SetEnabled(false);
    DBImage1->SetDataField(QStringLiteral("FOTO"));
    Image1 = new TImage(this);
    Image1->SetName(QStringLiteral("Image1"));
    Image1->SetAlign(alClient);
    Image1->SetStretch(true);
    Image1->SetVisible(false);

    PopupMenu1 = new TPopupMenu(this);
    Copiar1 = PopupMenu1->Add(QStringLiteral("Copiar"));
    SetPopupMenu(PopupMenu1);
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetEnabled(false);
    Timer1->SetInterval(3000);

    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    Copiar1->OnClick = [this](TObject* s) { Copiar1Click(s); };
    cadTelaCheiaF = this;
    DoCreate();
}

TcadTelaCheiaF::~TcadTelaCheiaF()
{
    if (cadTelaCheiaF == this) cadTelaCheiaF = nullptr;
}

// The picture on view: the data-bound one, or Image1 when the caller put DBImage1 away.
TImage* TcadTelaCheiaF::PictureShown() const { return DBImage1->Visible() ? static_cast<TImage*>(DBImage1) : Image1; }

void TcadTelaCheiaF::FormShow(TObject*)
{
    // The height is tested before the division by the width, so an empty picture skips the resize.
    // With a form 800 wide, a picture of 1600 by 1200 gives a height of 800 * 1200 / 1600 = 600.
    TPicture& picture = PictureShown()->Picture();
    if (picture.Height() < 1) {
        Timer1->SetInterval(1); // nothing to see: an AutoClose viewer goes at once
    } else {
        // The stretched photo keeps its proportions; Image1 keeps the designed size.
        if (DBImage1->Visible()) SetHeight(int(rtl::Round(double(Width()) * picture.Height() / picture.Width())));
        Timer1->SetInterval(3000);
    }
    if (AutoClose) Timer1->SetEnabled(true);
}

void TcadTelaCheiaF::FormClose(TObject*, TCloseAction& Action)
{
    // caFree has the form destroyed after closing, so the global is cleared here at once and does
    // not lead to a form on its way out.
    if (AutoClose) {
        Action = caFree;
        cadTelaCheiaF = nullptr;
    }
}

void TcadTelaCheiaF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE || Key == VK_RETURN) {
        Key = 0;
        Close();
    }
}

void TcadTelaCheiaF::Timer1Timer(TObject*)
{
    // Stopped first so that one showing gives one tick.
    Timer1->SetEnabled(false);
    Close();
}

void TcadTelaCheiaF::Copiar1Click(TObject*) { Clipboard()->Assign(PictureShown()->Picture().Image()); }
