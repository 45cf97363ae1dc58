/*
 * Looks a typed code up once the operator pauses and writes the result into three labels. Restart
 * begins the wait again on each change and Show switches the timer off first, so a pause gives a
 * single lookup. Read is called for every lookup made, Shown only when there are texts to display.
 */
#include "pos/PosPricePreview.h"

#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {

template <class T> T* PreviewPart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("price preview: no ") + name);
    return found;
}

bool PreviewHasDigits(const QString& t)
{
    for (QChar c : t)
        if (c.isDigit()) return true;
    return false;
}

// Every line clears the labels: one whose text stays is not laid out again.
void Caption(TLabel* l, const QString& caption)
{
    if (l->Caption() != caption) l->SetCaption(caption);
}

} // namespace

TPosPricePreview::TPosPricePreview(QWidget& screen, TDatabase& db, TCalls calls) : db_(db), calls_(std::move(calls))
{
    Timer1 = PreviewPart<TTimer>(screen, "Timer1");
    Label45 = PreviewPart<TLabel>(screen, "Label45");
    Label44 = PreviewPart<TLabel>(screen, "Label44");
    Label5 = PreviewPart<TLabel>(screen, "Label5");
    Timer1->OnTimer = [this](TObject*) { Show(); };
}

void TPosPricePreview::Restart() { vcl::RestartTimer(Timer1); }

void TPosPricePreview::Stop() { Timer1->SetEnabled(false); }

void TPosPricePreview::Show()
{
    Timer1->SetEnabled(false);
    const QString typed = calls_.Code().trimmed();
    // A code without a digit never reaches the database and leaves the labels as they are: "ABC"
    // ends here, "A1" goes on.
    if (typed.isEmpty() || !PreviewHasDigits(typed)) return;
    const cadVendaMercadoDados::TPreview shown = cadVendaMercadoDados::Preview(db_, typed, calls_.Quantity());
    // Told before the texts are checked, so the listener also hears of a code that gave nothing to
    // show.
    calls_.Read(shown);
    if (!shown.Texts) {
        Clear();
        return;
    }
    calls_.Shown();
    Label44->SetCaption(shown.Texts->Stock);
    if (shown.Texts->Value) Label5->SetCaption(*shown.Texts->Value);
    Label45->SetCaption(shown.Texts->Name);
}

void TPosPricePreview::Clear()
{
    Caption(Label45, QString());
    Caption(Label44, QString());
    Caption(Label5, QString());
}
