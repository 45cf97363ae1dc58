/*
 * Turns the points typed for each seat into one round on the caller's board. The constructor lays
 * out every seat with its label and field disabled; Prepare then names the seats in use and
 * enables those still in. OK reads those captions and enabled states back to sort the seats into
 * playing, out and vacant, and hands the entries to RecordRound. So Prepare has to run before the
 * dialog is used, and the board has to outlive it.
 */
#include "leisure/pontinho/cadPontosU.h"

#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoNumericoU.h"
#include "leisure/pontinho/cadPontinhoLook.h"
#include "platform/vcl/StdCtrls.h"

using namespace cadPontinhoRules;

namespace {
// The "Marcar" button of each seat, as the form numbers them.
constexpr int kMarcarNumber[kSlots] = {2, 3, 4, 5, 6, 11, 10, 9, 8, 7};
constexpr int kRowHeight = 52;

} // namespace

TcadPontosF::TcadPontosF(QWidget* owner, TBoard* board) : TForm(owner), board_(board)
{
    setObjectName(QStringLiteral("cadPontosF"));
    SetCaption(QStringLiteral("Pontuação"));
    SetPosition(poScreenCenter);
    SetClientSize(1000, 5 * kRowHeight + 90);
    SetColor(cadPontinhoLook::kScreen);

    for (int i = 1; i <= kSlots; ++i) {
        // Seats 1 to 5 fill the left column and the rest the right one. Seat 7 gives (7 - 1) % 5 =
        // 1, so it sits at left 506, top 12 + 52 = 64.
        const int left = i <= 5 ? 12 : 506;
        const int top = 12 + ((i - 1) % 5) * kRowHeight;
        const size_t k = size_t(i - 1);
        jg[k] = new TLabel(this);
        jg[k]->SetName(QStringLiteral("jg%1").arg(i));
        jg[k]->SetCaption(DesignCaption(i));
        jg[k]->SetBounds(left, top + 8, 220, 28);
        jg[k]->SetEnabled(false);
        cadPontinhoLook::Bold(jg[k], 16);

        Edits[k] = new TFlatEdit(this);
        Edits[k]->SetName(QStringLiteral("FlatEdit%1").arg(i));
        Edits[k]->SetMirav_Tipo(Tmiravtipo::Numero);
        Edits[k]->SetBounds(left + 224, top, 90, 42);
        Edits[k]->SetEnabled(false);
        cadPontinhoLook::Bold(Edits[k], 24);

        Marcar[k] = new TButton(this);
        Marcar[k]->SetName(QStringLiteral("FlatButton%1").arg(kMarcarNumber[k]));
        Marcar[k]->SetCaption(QStringLiteral("Marcar"));
        Marcar[k]->SetBounds(left + 318, top, 80, 42);

        B[k] = new TLabel(this);
        B[k]->SetName(QStringLiteral("B%1").arg(i));
        B[k]->SetCaption(QStringLiteral("..."));
        B[k]->SetBounds(left + 404, top + 8, 76, 28);
        B[k]->SetEnabled(false);
        cadPontinhoLook::Bold(B[k], 16);

        // The seat number is captured by value, so each button keeps its own after the loop ends.
        Marcar[k]->OnClick = [this, i](TObject*) { MarcarClick(i); };
    }
    FlatButton1 = new TButton(this);
    FlatButton1->SetName(QStringLiteral("FlatButton1"));
    FlatButton1->SetCaption(QStringLiteral("OK"));
    FlatButton1->SetBounds(12, 12 + 5 * kRowHeight + 8, 976, 56);
    cadPontinhoLook::Bold(FlatButton1, 24);
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    DoCreate();
}

TcadPontosF::~TcadPontosF() = default;

void TcadPontosF::Prepare(const std::array<QString, kSlots>& names)
{
    for (int i = 1; i <= board_->Players && i <= kSlots; ++i) {
        const size_t k = size_t(i - 1);
        jg[k]->SetCaption(names[k]);
        // A seat that is out gets its name but stays disabled, the pair that OK later reads as
        // Out.
        if (!board_->Slot(i).PlayerIn()) continue;
        jg[k]->SetEnabled(true);
        B[k]->SetEnabled(true);
        B[k]->SetCaption(board_->Slot(i).Margem);
        Edits[k]->SetEnabled(true);
        Edits[k]->SetText(QStringLiteral("00"));
    }
}

void TcadPontosF::MarcarClick(int slot)
{
    TTecladoNumericoF keypad(this);
    keypad.ShowModal();
    Edits[size_t(slot - 1)]->SetText(keypad.FlatEdit1->Text());
}

void TcadPontosF::FlatButton1Click(TObject*)
{
    bool anyPoints = false;
    for (TFlatEdit* e : Edits) anyPoints = anyPoints || e->Mirav_Value() != 0;
    // A round whose values are all zero is not recorded, and the dialog stays open because no
    // modal result is set.
    if (!anyPoints) {
        // Nothing to record; the first field that can take the focus gets it.
        for (TFlatEdit* e : Edits)
            if (e->Enabled()) {
                e->SetFocus();
                break;
            }
        return;
    }
    Pontuou = true;
    std::array<TPointsEntry, kSlots> entries;
    for (int i = 1; i <= kSlots; ++i) {
        const size_t k = size_t(i - 1);
        TPointsEntry& e = entries[k];
        if (jg[k]->Enabled()) {
            // A blank field of a playing seat counts as "00".
            if (Edits[k]->Text().isEmpty()) Edits[k]->SetText(QStringLiteral("00"));
            e.kind = TPointsEntry::Playing;
            e.text = Edits[k]->Text();
        } else {
            // The design caption doubles as the vacant mark: a disabled seat still showing
            // "JOGADOR 8" was never named by Prepare.
            e.kind = jg[k]->Caption() == DesignCaption(i) ? TPointsEntry::Vacant : TPointsEntry::Out;
        }
    }
    RecordRound(*board_, entries);
    SetModalResult(mrOk);
}
