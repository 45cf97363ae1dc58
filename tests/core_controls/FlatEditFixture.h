#pragma once
// A shown form with two typed entry fields and a button, a fixed clock, and helpers that drive
// the fields through real key events.

#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/TestingMain.h"

#include <memory>

class TFlatEditsF : public TForm {
public:
    explicit TFlatEditsF(QWidget* owner = nullptr) : TForm(owner)
    {
        resize(320, 200);
        FlatEdit1 = new TFlatEdit(this);
        FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
        FlatEdit1->SetBounds(40, 60, 160, 25);
        FlatEdit2 = new TFlatEdit(this);
        FlatEdit2->SetName(QStringLiteral("FlatEdit2"));
        FlatEdit2->SetBounds(40, 110, 160, 25);
        Button1 = new TButton(this);
        Button1->SetName(QStringLiteral("Button1"));
        Button1->SetCaption(QStringLiteral("OK"));
        Button1->SetBounds(220, 150, 80, 28);
    }
    TFlatEdit* FlatEdit1;
    TFlatEdit* FlatEdit2;
    TButton* Button1;
};

class FlatEditTest : public vcltest::TScreenTest {
protected:
    // Thursday 23/05/2024 14:35.
    static rtl::TDateTime FixedNow() { return rtl::EncodeDate(2024, 5, 23) + rtl::EncodeTime(14, 35, 0, 0); }

    void SetUp() override
    {
        TCustomFlatEdit::SetClock(&FixedNow);
        form = std::make_unique<TFlatEditsF>();
        vcltest::ShowForm(form.get());
        edit = form->FlatEdit1;
    }
    void TearDown() override
    {
        form.reset();
        TCustomFlatEdit::SetClock({});
        vcltest::TScreenTest::TearDown();
    }

    // Sets up the field the way a form does: kind first, then the places.
    TFlatEdit* Field(Tmiravtipo kind, int places = 2)
    {
        edit->SetMirav_Tipo(kind);
        edit->SetMirav_Casasdecimais(places);
        return edit;
    }
    // Enters the field afresh (its whole text selected), leaving it first when it has the focus.
    void Enter()
    {
        if (edit->Focused()) form->Button1->SetFocus();
        edit->SetFocus();
    }
    // Sets the text as a screen does with the change handler switched off.
    void PutText(const QString& text)
    {
        const TNotifyEvent handler = edit->OnChange;
        edit->OnChange = nullptr;
        edit->SetText(text);
        edit->OnChange = handler;
    }
    void Type(const QString& keys) { vcltest::Type(edit, keys); }
    void Press(Word vk, TShiftState shift = {}) { vcltest::PressKey(edit, vk, shift); }
    // Leaves the field with Tab, as a user does.
    void Leave()
    {
        vcltest::PressKey(edit, VK_TAB);
        vcltest::ProcessEvents();
    }
    // The one-character selection as (start, length); (caret, 0) when nothing is selected.
    std::pair<int, int> Selection() const { return {edit->SelStart(), edit->SelLength()}; }

    std::unique_ptr<TFlatEditsF> form;
    TFlatEdit* edit = nullptr;
};
