/*
 * Shows one prepared page at a zoom inside a scroll area and supplies two dialogs, one for search
 * text and one for printer choice. The scroll area holds the page number, the zoom and the zoom
 * state. Changes of pages, page number or window size go through UpdateZoom, which recomputes a
 * fitting zoom and ends in LayOut. LayOut sizes the inner page widget, whose paint handler reads
 * the same fields back. The search dialog only hands back its input, while the printer dialog
 * writes to the global printer and the printer object when OK is clicked.
 */
#include "core/controls/QRPrevCtrl.h"

#include "platform/print/Printers.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/Spin.h"
#include "platform/vcl/StdCtrls.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 500;
constexpr int kMargin = 10; // grey border around the page
} // namespace

// ---- The page --------------------------------------------------------------------------------

class TQRPreview::TPageView : public QWidget {
public:
    // Qt does not erase the background of an opaque widget, so paintEvent has to fill the exposed
    // area itself.
    explicit TPageView(TQRPreview* owner) : QWidget(nullptr), owner_(owner) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        p.fillRect(e->rect(), Qt::white);
        const TQRPages* pages = owner_->pages_;
        const int index = owner_->page_ - 1;
        // With no pages page_ stays 1, so index 0 fails against a count of 0 and the sheet stays
        // plain white, without a border.
        if (!pages || index < 0 || index >= pages->Count()) return;
        p.setClipRect(e->rect());
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The resolution follows the zoom: 150 gives 96 * 150 / 100 = 144 dpi. The lower limit
        // must match the one in LayOut, or the drawing would not fill the widget.
        pages->RenderPage(index, p, 96.0 * std::max(owner_->zoom_, kMinZoom) / 100.0);
        p.setClipping(false);
        p.setPen(Qt::darkGray);
        // A one pixel outline reaches one pixel past the rectangle's width and height, so both
        // shrink by one to keep the right and bottom edges visible.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    TQRPreview* owner_;
};

TQRPreview::TQRPreview(QWidget* parent) : TControlOf<QScrollArea>(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The page widget keeps the size LayOut gives it, and the scroll bars appear when it exceeds
    // the visible area.
    setWidgetResizable(false);
    view_ = new TPageView(this);
    setWidget(view_);
    LayOut();
}

void TQRPreview::SetPages(const TQRPages* pages)
{
    pages_ = pages;
    page_ = 1;
    PagesChanged();
}

int TQRPreview::PageCount() const { return pages_ ? pages_->Count() : 0; }

void TQRPreview::PagesChanged()
{
    // The inner max keeps the upper bound at 1 or more when there are no pages, as std::clamp
    // needs. If 5 pages become 3, page 5 turns into page 3.
    page_ = std::clamp(page_, 1, std::max(1, PageCount()));
    UpdateZoom();
}

void TQRPreview::SetPageNumber(int page)
{
    const int clamped = std::clamp(page, 1, std::max(1, PageCount()));
    // Asking for the current page returns early, which keeps the scroll position.
    if (clamped == page_) return;
    page_ = clamped;
    // Pages may differ in size, so a fitting zoom is worked out again for the new page before
    // scrolling to its top.
    UpdateZoom();
    verticalScrollBar()->setValue(0);
}

QSizeF TQRPreview::PageSize100() const
{
    const int index = page_ - 1;
    // Without a valid page an A4 sheet is assumed: 210 mm / 25.4 * 96 is about 794 pixels wide.
    const QSizeF mm =
        pages_ && index >= 0 && index < pages_->Count() ? pages_->pages[size_t(index)].sizeMM : QSizeF(210, 297);
    return QSizeF(mm.width() / 25.4 * 96.0, mm.height() / 25.4 * 96.0);
}

void TQRPreview::SetZoom(int percent)
{
    state_ = zsPercent;
    // Zero is stored and reported by Zoom(), but painting and layout treat it as 1.
    zoom_ = std::clamp(percent, 0, kMaxZoom);
    LayOut();
}

int TQRPreview::FittingZoom(TZoomState state) const
{
    const QSizeF page = PageSize100();
    // This is the viewport size as if the scroll bars were hidden, so the result does not depend
    // on whether they are showing.
    const QSize area = maximumViewportSize();
    double z = 100;
    if (state == zsFitWidth) {
        // Room for the vertical scroll bar is always reserved. With an area 1000 wide, a bar of 16
        // and an A4 page, 964 * 100 / 793.7 gives 121.
        z = (area.width() - verticalScrollBar()->sizeHint().width() - 2 * kMargin) * 100.0 / page.width();
    } else {
        z = std::min((area.width() - 2 * kMargin) * 100.0 / page.width(),
                     (area.height() - 2 * kMargin) * 100.0 / page.height());
    }
    // Rounding down keeps the page within the area, and a tiny area that yields a negative value
    // ends at 1.
    return std::clamp(int(std::floor(z)), kMinZoom, kMaxZoom);
}

void TQRPreview::ZoomToWidth()
{
    state_ = zsFitWidth;
    UpdateZoom();
}

void TQRPreview::ZoomToFit()
{
    state_ = zsFitPage;
    UpdateZoom();
}

void TQRPreview::UpdateZoom()
{
    if (state_ != zsPercent) {
        const int fitted = FittingZoom(state_);
        if (fitted != zoom_) {
            zoom_ = fitted;
            LayOut();
            // Fired after the layout, so the handler reads the new zoom. A handler that calls
            // SetZoom switches the state to zsPercent and ends the fitting.
            Fire(this, OnZoomChange);
            return;
        }
    }
    LayOut();
}

void TQRPreview::LayOut()
{
    const QSizeF size = PageSize100() * (std::max(zoom_, kMinZoom) / 100.0);
    view_->setFixedSize(std::max(1, int(std::lround(size.width()))), std::max(1, int(std::lround(size.height()))));
    // An unchanged size causes no repaint by itself, so turning to another page of equal size
    // depends on this call.
    view_->update();
}

void TQRPreview::ScrollLines(int lines)
{
    const auto action = lines > 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub;
    for (int i = 0; i < std::abs(lines); ++i) verticalScrollBar()->triggerAction(action);
}

void TQRPreview::resizeEvent(QResizeEvent* e)
{
    TControlOf<QScrollArea>::resizeEvent(e);
    UpdateZoom();
}

// ---- Text search ---------------------------------------------------------------------------

TQRFindTextF::TQRFindTextF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("QRFindTextF"));
    SetCaption(QStringLiteral("Localizar"));
    SetBorderStyle(bsDialog);
    SetPosition(poOwnerFormCenter);
    SetClientSize(360, 130);
    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("&Texto:"));
    label->SetBounds(12, 14, 60, 20);
    TextEdit = new TEdit(this);
    TextEdit->SetName(QStringLiteral("TextEdit"));
    TextEdit->SetBounds(72, 10, 276, 26);
    label->SetFocusControl(TextEdit);
    MatchCaseCheck = new TCheckBox(this);
    MatchCaseCheck->SetName(QStringLiteral("MatchCaseCheck"));
    MatchCaseCheck->SetCaption(QStringLiteral("&Diferenciar maiúsculas e minúsculas"));
    MatchCaseCheck->SetBounds(72, 44, 276, 22);
    OKButton = new TButton(this);
    OKButton->SetName(QStringLiteral("OKButton"));
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetBounds(172, 88, 85, 30);
    OKButton->SetDefault(true);
    OKButton->SetModalResult(mrOk);
    CancelButton = new TButton(this);
    CancelButton->SetName(QStringLiteral("CancelButton"));
    CancelButton->SetCaption(QStringLiteral("Cancelar"));
    CancelButton->SetBounds(263, 88, 85, 30);
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
    OnShow = [this](TObject*) { TextEdit->SetFocus(); };
    DoCreate();
}

// The text is returned as typed, without trimming, and may be empty.
QString TQRFindTextF::SearchText() const { return TextEdit->Text(); }
bool TQRFindTextF::MatchCase() const { return MatchCaseCheck->Checked(); }

// ---- Printer setup -------------------------------------------------------------------------

TQRPrinterSetupF::TQRPrinterSetupF(QWidget* owner, TQRPrinter& printer) : TForm(owner), printer_(printer)
{
    setObjectName(QStringLiteral("QRPrinterSetupF"));
    SetCaption(QStringLiteral("Escolher impressora"));
    SetBorderStyle(bsDialog);
    SetPosition(poOwnerFormCenter);
    SetClientSize(400, 190);
    auto label = [this](const QString& caption, int top) {
        return vcl::MakeLabel(this, caption, {12, top + 4, 110, 20});
    };
    PrinterBox = new TComboBox(this);
    label(QStringLiteral("&Impressora:"), 10)->SetFocusControl(PrinterBox);
    PrinterBox->SetName(QStringLiteral("PrinterBox"));
    PrinterBox->SetStyle(csDropDownList);
    PrinterBox->SetBounds(124, 10, 264, 26);
    TPrinter& p = Printer();
    // Items keep the order of the printer list, because OKButtonClick uses the item index as the
    // printer index.
    for (const QString& name : p.Printers()) PrinterBox->Items().Add(name);
    PrinterBox->SetItemIndex(p.PrinterIndex());

    auto spin = [this, &label](const QString& caption, const QString& name, int top, int min, int max, int value) {
        auto* s = vcl::Make<TSpinEdit>(this, name, {124, top, 80, 26});
        s->SetMinValue(min);
        s->SetMaxValue(max);
        s->SetValue(value);
        label(caption, top)->SetFocusControl(s);
        return s;
    };
    // A report without pages still gets the valid range 1 to 1.
    const int pages = std::max(1, printer.PageCount());
    CopiesEdit = spin(QStringLiteral("&Cópias:"), QStringLiteral("CopiesEdit"), 44, 1, 99, std::max(1, p.Copies));
    FirstPageEdit = spin(QStringLiteral("&Da página:"), QStringLiteral("FirstPageEdit"), 78, 1, pages,
                         std::clamp(printer.FirstPage, 1, pages));
    // A LastPage of zero or less selects the final page. With 10 pages, both 0 and 12 show as 10.
    LastPageEdit = spin(QStringLiteral("&Até a página:"), QStringLiteral("LastPageEdit"), 112, 1, pages,
                        printer.LastPage > 0 ? std::min(printer.LastPage, pages) : pages);

    OKButton = new TButton(this);
    OKButton->SetName(QStringLiteral("OKButton"));
    OKButton->SetCaption(QStringLiteral("OK"));
    OKButton->SetBounds(212, 150, 85, 30);
    OKButton->SetDefault(true);
    CancelButton = new TButton(this);
    CancelButton->SetName(QStringLiteral("CancelButton"));
    CancelButton->SetCaption(QStringLiteral("Cancelar"));
    CancelButton->SetBounds(303, 150, 85, 30);
    CancelButton->SetCancel(true);
    CancelButton->SetModalResult(mrCancel);
    // OK carries no modal result of its own; the handler sets it once the values are stored.
    OKButton->OnClick = [this](TObject* s) { OKButtonClick(s); };
    DoCreate();
}

void TQRPrinterSetupF::OKButtonClick(TObject*)
{
    TPrinter& p = Printer();
    // With no printer selected the index is negative and the current printer stays.
    if (PrinterBox->ItemIndex() >= 0) p.SetPrinterIndex(PrinterBox->ItemIndex());
    p.Copies = CopiesEdit->Value();
    printer_.FirstPage = FirstPageEdit->Value();
    // A reversed range collapses to its first page: from 5 to 3 is stored as 5 to 5.
    printer_.LastPage = std::max(FirstPageEdit->Value(), LastPageEdit->Value());
    if (IsModal()) SetModalResult(mrOk);
    else Close();
}
