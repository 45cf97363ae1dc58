#pragma once
// The pieces of the report preview window: the control that shows one prepared page at a zoom,
// the text search dialog and the printer setup of a printer object.

#include "platform/vcl/Forms.h"

#include <QScrollArea>

class QScrollBar;
class TQRPages;
class TQRPrinter;

// One page of prepared pages at a zoom in percent (100: the paper's own size at 96 dpi).
class TQRPreview : public TControlOf<QScrollArea> {
public:
    explicit TQRPreview(QWidget* parent);

    // The pages shown (nullptr: none); the caller keeps them alive.
    void SetPages(const TQRPages* pages);
    // The pages changed (prepared again, or more of them): the page is clamped and drawn again.
    void PagesChanged();
    int PageCount() const;
    int PageNumber() const { return page_; }
    // Shows a page, clamped to 1..PageCount.
    void SetPageNumber(int page);
    int Zoom() const { return zoom_; }
    // A zoom in percent, kept when the visible area changes.
    void SetZoom(int percent);
    // The whole page, or the page's width, fits the visible area, also after it changes.
    void ZoomToFit();
    void ZoomToWidth();
    enum TZoomState { zsPercent, zsFitPage, zsFitWidth };
    TZoomState ZoomState() const { return state_; }
    // Lays the page out again (the visible area or the pages changed); a fitting zoom fits again.
    void UpdateZoom();
    // Scrolls by lines as the scroll bar's arrows do; positive is down.
    void ScrollLines(int lines);
    QWidget* PageView() const { return widget(); }
    // The zoom changed by itself (a fitting zoom after a resize).
    TNotifyEvent OnZoomChange;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    class TPageView;
    QSizeF PageSize100() const; // pixels at zoom 100
    int FittingZoom(TZoomState state) const;
    void LayOut();
    const TQRPages* pages_ = nullptr;
    TZoomState state_ = zsPercent;
    TPageView* view_;
    int page_ = 1;
    int zoom_ = 100;
};

// Asks the text to search and whether case matters.
class TQRFindTextF : public TForm {
public:
    explicit TQRFindTextF(QWidget* owner = nullptr);
    TEdit* TextEdit;
    TCheckBox* MatchCaseCheck;
    TButton* OKButton;
    TButton* CancelButton;
    QString SearchText() const;
    bool MatchCase() const;
};

// The printer, the copies and the pages a printer object prints.
class TQRPrinterSetupF : public TForm {
public:
    TQRPrinterSetupF(QWidget* owner, TQRPrinter& printer);
    TComboBox* PrinterBox;
    TSpinEdit* CopiesEdit;
    TSpinEdit* FirstPageEdit;
    TSpinEdit* LastPageEdit;
    TButton* OKButton;
    TButton* CancelButton;
    void OKButtonClick(TObject* Sender);

private:
    TQRPrinter& printer_;
};
