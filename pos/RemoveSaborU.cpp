/*
 * Builds five stacked buttons, reachable by name or through Slots, and reports the clicked one by
 * its number. The caller sets the captions before showing the form.
 */
#include "pos/RemoveSaborU.h"

#include "platform/vcl/StdCtrls.h"

TRemoveSaborF::TRemoveSaborF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RemoveSaborF"));
    SetCaption(QStringLiteral("Remover Sabores"));
    SetClientSize(420, 330);
    TSpeedButton** named[] = {&sabor1, &sabor2, &sabor3, &sabor4, &sabor5};
    for (int i = 0; i < 5; ++i) {
        auto* b = new TSpeedButton(this);
        b->SetName(QStringLiteral("sabor%1").arg(i + 1));
        b->SetBounds(10, 10 + i * 64, 400, 58);
        b->Font().SetSize(14);
        b->Font().SetBold(true);
        b->OnClick = [this, i](TObject*) { saborClick(i + 1); };
        *named[i] = b;
        Slots[size_t(i)] = b;
    }
    DoCreate();
}

void TRemoveSaborF::saborClick(int slot)
{
    // Slots count from 1 and the array from 0, so slot 3 reads Slots[2]. An empty caption leaves
    // RemovedSlot at 0, and the result is then mrCancel.
    if (!Slots[size_t(slot - 1)]->Caption().isEmpty()) RemovedSlot = slot;
    SetModalResult(RemovedSlot > 0 ? mrOk : mrCancel);
    if (!IsModal()) Close();
}
