#include "core/LookupForm.h"

#include "core/DadosU.h"
#include "platform/data/DB.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace lookup {

TSearchBox MakeSearchBox(TForm& form, const TBoxPlace& place)
{
    auto* caption = new TLabel(&form);
    caption->SetCaption(place.Caption);
    caption->SetBounds(place.CaptionAt.x(), place.CaptionAt.y(), place.CaptionAt.width(), place.CaptionAt.height());
    auto* box = new TEdit(&form);
    box->SetName(place.Name);
    box->SetCharCase(ecUpperCase);
    if (place.MaxLength > 0) box->SetMaxLength(place.MaxLength);
    if (!place.AutoSelect) box->SetAutoSelect(false);
    box->SetBounds(place.At.x(), place.At.y(), place.At.width(), place.At.height());
    return {caption, box};
}

TDBGrid* MakeList(TForm& form, const QString& name, const QRect& at, TDataSource* source)
{
    auto* list = new TDBGrid(&form);
    list->SetName(name);
    list->SetBounds(at.x(), at.y(), at.width(), at.height());
    list->SetDataSource(source);
    list->SetReadOnly(true);
    list->SetOptions((list->Options() | dgRowSelect) & ~dgEditing);
    return list;
}

TTimer* MakeWait(TForm& form, int ms)
{
    auto* wait = new TTimer(&form);
    wait->SetEnabled(false);
    wait->SetInterval(ms);
    return wait;
}

QString CurrentText(TDataSet& rows, const QString& field)
{
    return rows.Active() && !rows.IsEmpty() ? rows.FieldByName(field)->AsString() : QString();
}

void KeepEnter(bool on)
{
    if (dadosF) dadosF->KeepEnterKey = on;
}

TLookupForm::TLookupForm(QWidget* owner) : TForm(owner) {}

TLookupForm::~TLookupForm()
{
    if (wiring_.Keep != TKeepEnter::No) KeepEnter(false);
}

void TLookupForm::WireLookup(TEdit& box, TDBGrid& list, TTimer& wait, const TWiring& wiring)
{
    box_ = &box;
    list_ = &list;
    wait_ = &wait;
    wiring_ = wiring;
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    if (wiring.F2ToBox) OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    box.OnChange = [this](TObject*) { BoxChange(); };
    box.OnEnter = [this](TObject*) { BoxEnter(); };
    if (wiring.Keep == TKeepEnter::InBox) box.OnExit = [this](TObject*) { BoxExit(); };
    box.OnKeyDown = [this](TObject*, Word& k, TShiftState) { BoxKeyDown(k); };
    list.OnKeyDown = [this](TObject*, Word& k, TShiftState) { ListKeyDown(k); };
    if (wiring.DoubleClickTakes) list.OnDblClick = [this](TObject*) { TakeCurrentRow(); };
    wait.OnTimer = [this](TObject*) { WaitOver(); };
}

void TLookupForm::FormShow(TObject*)
{
    Opening();
    Search();
    box_->SetFocus();
}

void TLookupForm::FormClose(TObject*, TCloseAction&)
{
    wait_->SetEnabled(false);
    if (wiring_.Keep != TKeepEnter::No) KeepEnter(false);
}

void TLookupForm::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    box_->SetFocus();
}

void TLookupForm::BoxChange() { SearchTextChanged(*box_, *wait_); }

void TLookupForm::BoxEnter()
{
    if (wiring_.Keep == TKeepEnter::InBox || wiring_.Keep == TKeepEnter::FromBox) KeepEnter(true);
    CaretToEnd(*box_);
}

void TLookupForm::BoxExit()
{
    if (wiring_.Keep == TKeepEnter::InBox) KeepEnter(false);
}

void TLookupForm::BoxKeyDown(Word& Key)
{
    SearchBoxKey(Key, *this, *list_, wiring_.ToList, [this] { Cancelled(); });
}

void TLookupForm::ListKeyDown(Word& Key)
{
    ListKey(Key, *box_, [this] { TakeCurrentRow(); });
}

void TLookupForm::WaitOver()
{
    wait_->SetEnabled(false);
    Search();
}

void TLookupForm::CloseWith(TModalResult result)
{
    SetModalResult(result);
    Close();
}

void TPesquisaLookupForm::MakePesquisa(const QString& caption, const QRect& captionAt, int maxLength, const QRect& at)
{
    const TSearchBox made = MakeSearchBox(*this, {caption, captionAt, QStringLiteral("edtPesquisa"), maxLength, at});
    lblPesquisa = made.Caption;
    edtPesquisa = made.Box;
}

void TSuiLookupForm::MakeSuiBox(const QRect& at)
{
    suiEdit1 =
        MakeSearchBox(*this, {QStringLiteral("Pesquisa:"), {8, 12, 70, 18}, QStringLiteral("suiEdit1"), 60, at, false})
            .Box;
}

} // namespace lookup
