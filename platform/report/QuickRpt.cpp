// Bands, the report and its layout passes, and the prepared pages' output.

#include "platform/report/QuickRpt.h"

#include "platform/report/QRContext.h"
#include "platform/report/QRExprEval.h"
#include "platform/report/QRPrinter.h"
#include "platform/rtl/FileLock.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>

// ---- Bands --------------------------------------------------------------------------------------

TQRBand::TQRBand(TQuickRep* report, TQRBandType type, const QString& name) : Name(name), BandType(type), report_(report)
{
}

TQRBand::~TQRBand() = default;

TQRPrintable* TQRBand::FindControl(const QString& name) const
{
    for (const auto& c : controls_)
        if (c->Name.compare(name, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

// A band has at most one child: a second call returns the first child and ignores the new name.
// The report owns the child through bands_, and child_ just points to it. Its type is rbChild,
// which the layout does not look up by type; it prints through its parent in PrintBand.
TQRBand* TQRBand::AddChild(const QString& name)
{
    if (child_) return child_;
    auto band = std::make_unique<TQRBand>(report_, rbChild, name);
    band->parentBand_ = this;
    child_ = band.get();
    report_->bands_.push_back(std::move(band));
    return child_;
}

TQRGroup::TQRGroup(TQuickRep* report, const QString& name)
    : TQRBand(report, rbGroupHeader, name), eval_(std::make_unique<TQRExprEval>())
{
}

TQRGroup::~TQRGroup() = default;

TQRSubDetail::TQRSubDetail(TQuickRep* report, const QString& name) : TQRBand(report, rbSubDetail, name) {}

// ---- Report ---------------------------------------------------------------------------------------

TQuickRep::TQuickRep(const QString& name) : Name(name) {}

TQuickRep::~TQuickRep() = default;

// A name already present, whatever its case, gets the new source in the same place, so names stay
// unique. The replaced source is not deleted here.
void TQuickRep::AddSource(const QString& name, TQRRowSource* source)
{
    for (auto& s : sources_)
        if (s.first.compare(name, Qt::CaseInsensitive) == 0) {
            s.second = source;
            return;
        }
    sources_.emplace_back(name, source);
}

TQRRowSource* TQuickRep::SourceByName(const QString& name) const
{
    for (const auto& s : sources_)
        if (s.first.compare(name, Qt::CaseInsensitive) == 0) return s.second;
    return nullptr;
}

// Groups and subdetails need their own classes, because the layout finds them by dynamic_cast; a
// plain band of type rbGroupHeader would not take part in the grouping.
TQRBand* TQuickRep::AddBand(TQRBandType type, const QString& name)
{
    if (type == rbGroupHeader) return AddGroup(name);
    if (type == rbSubDetail) return AddSubDetail(name);
    bands_.push_back(std::make_unique<TQRBand>(this, type, name));
    return bands_.back().get();
}

TQRGroup* TQuickRep::AddGroup(const QString& name, const QString& expression)
{
    auto g = std::make_unique<TQRGroup>(this, name);
    g->Expression = expression;
    TQRGroup* p = g.get();
    bands_.push_back(std::move(g));
    return p;
}

TQRSubDetail* TQuickRep::AddSubDetail(const QString& name)
{
    auto d = std::make_unique<TQRSubDetail>(this, name);
    TQRSubDetail* p = d.get();
    bands_.push_back(std::move(d));
    return p;
}

TQRBand* TQuickRep::Band(TQRBandType type) const
{
    for (const auto& b : bands_)
        if (b->BandType == type) return b.get();
    return nullptr;
}

TQRBand* TQuickRep::FindBand(const QString& name) const
{
    for (const auto& b : bands_)
        if (b->Name.compare(name, Qt::CaseInsensitive) == 0) return b.get();
    return nullptr;
}

// Width and height of the paper as the report uses it: landscape swaps the sides, so A4 gives 297
// x 210. A custom size is swapped as well.
QSizeF TQuickRep::PaperSizeMM() const
{
    QSizeF s;
    switch (PaperSize) {
    case A4: s = QSizeF(210, 297); break;
    case A5: s = QSizeF(148, 210); break;
    case Letter: s = QSizeF(215.9, 279.4); break;
    case Legal: s = QSizeF(215.9, 355.6); break;
    case Custom: s = CustomPaperMM; break;
    }
    if (Orientation == poLandscape) s.transpose();
    return s;
}

double TQuickRep::PageWidthUnits() const { return MMToUnits(PaperSizeMM().width()); }

double TQuickRep::PageHeightUnits() const { return MMToUnits(PaperSizeMM().height()); }

// The width between the side margins: A4 portrait with margins of 10 mm leaves 190 mm, given in
// report units.
double TQuickRep::PrintableWidth() const { return MMToUnits(PaperSizeMM().width() - LeftMargin - RightMargin); }

// The context exists just while a pass lays out the bands, so this and the two below give 0 at
// other times, the report's BeforePrint included. TotalPages is also 0 during the count pass.
int TQuickRep::PageNumber() const { return ctx_ ? ctx_->pageNumber : 0; }

int TQuickRep::RecordNumber() const { return ctx_ ? ctx_->recordNumber : 0; }

int TQuickRep::TotalPages() const { return ctx_ ? ctx_->pageCount : 0; }

// Decides whether the layout runs twice. In automatic mode it looks for an enabled page count
// control or the word PAGECOUNT in an enabled expression. A handler that reads TotalPages itself
// is not seen here, so such a report needs tpAlways.
bool TQuickRep::NeedsPageCount() const
{
    if (TwoPass != tpAuto) return TwoPass == tpAlways;
    for (const auto& b : bands_)
        for (const auto& c : b->Controls()) {
            if (!c->Enabled) continue;
            if (auto* s = dynamic_cast<TQRSysData*>(c.get()); s && s->Data == qrsPageCount) return true;
            if (auto* e = dynamic_cast<TQRExpr*>(c.get());
                e && e->Expression.contains(QStringLiteral("PAGECOUNT"), Qt::CaseInsensitive))
                return true;
        }
    return false;
}

// Run before any pass, so a bad expression stops the report before its old pages are cleared. It
// stops at the first error. Groups are checked even when disabled, since the layout evaluates them
// all; disabled expression controls are skipped.
bool TQuickRep::CheckExpressions()
{
    for (const auto& b : bands_) {
        if (auto* g = dynamic_cast<TQRGroup*>(b.get())) {
            QString err;
            // The parsed form stays in eval_, which the layout then evaluates for each row.
            if (!g->eval_->Parse(g->Expression, err)) {
                g->error_ = err;
                error_ = QStringLiteral("Grupo \"%1\": %2").arg(g->Name, err);
                return false;
            }
            g->parsed_ = g->Expression;
        }
        for (const auto& c : b->Controls())
            if (auto* e = dynamic_cast<TQRExpr*>(c.get()); e && c->Enabled) {
                e->Reset();
                if (!e->ErrorText().isEmpty()) {
                    error_ = QStringLiteral("%1: %2").arg(e->Name, e->ErrorText());
                    return false;
                }
            }
    }
    return true;
}

// Walks one pass: the page breaks, the bands of each page and the groups.
class TQRLayout {
public:
    TQRLayout(TQuickRep& report, TQRContext& ctx) : r_(report), ctx_(ctx) {}

    bool Run();

private:
    std::vector<TQRBand*> BandsOf(TQRBandType type) const
    {
        std::vector<TQRBand*> out;
        for (const auto& b : r_.Bands())
            if (b->BandType == type) out.push_back(b.get());
        return out;
    }
    void NewPage();
    void GrowRollPage(double paperBottom);
    void EndPage(bool last);
    void AddPageFrame(double bottom);
    bool PrintBand(TQRBand* band, bool canBreak = true);
    double BandHeight(TQRBand* band);
    void PrintGroupHeaders(size_t from);
    void PrintGroupFooters(size_t downTo);
    void PrintColumnFooters(bool canBreak);
    void PrintDetails();
    void PrintSubDetail(TQRBand* band);
    void AccumulateAll();
    void ResetAfterFooter(TQRBand* band);

    TQuickRep& r_;
    TQRContext& ctx_;
    std::vector<TQRGroup*> groups_;
    // While set, a new page prints again the headers of groups with ReprintOnNewPage.
    bool inGroup_ = false;
    // Stops NewPage from reprinting group headers while PrintGroupHeaders is itself printing them.
    bool printingHeaders_ = false;
    bool pageOpen_ = false;
    // Set by any band other than a page footer, page header or column header. PrintBand uses it to
    // tell a page worth ending from one that holds just its headers.
    bool pageHasContent_ = false;
    bool inData_ = false; // the rows are being printed: their column footers close each page
    bool printingColumnFooters_ = false;
    // Kept apart from ctx_.footerReserve because rows and group bands must leave this room free,
    // while the column footers themselves may use it.
    double columnFooterReserve_ = 0;
    double footerY_ = 0; // where the next page footer of the closing page goes
    int footerCount_ = 0;
};

// The declared height is a minimum: a control that reaches lower stretches the band. With Height
// 20 and a control at Top 5 measuring 40, the result is 45. Child bands are not counted, as they
// are placed separately.
double TQRLayout::BandHeight(TQRBand* band)
{
    double h = band->Height;
    for (const auto& c : band->Controls())
        if (c->Enabled) h = std::max(h, c->Top + c->MeasureHeight(ctx_));
    return h;
}

// Places one band at ctx_.y, or at the foot for page footers, breaking the page first when
// canBreak allows it, and then prints its child. Returns false when the band is disabled or
// BeforePrint refuses it; its child is then skipped too. Callers inside NewPage and EndPage pass
// canBreak false, because a break there would start a page within a page.
bool TQRLayout::PrintBand(TQRBand* band, bool canBreak)
{
    if (!band || !band->Enabled) return false;
    ++ctx_.bandSerial;
    bool print = true;
    if (band->BeforePrint) band->BeforePrint(print);
    if (!print) {
        if (band->AfterPrint) band->AfterPrint(false);
        return false;
    }
    // Measured after BeforePrint, so changes made by the handler count.
    const double height = BandHeight(band);
    const bool isFooter = band->BandType == rbPageFooter;
    if (!isFooter) {
        const bool keepRoom = inData_ && !printingColumnFooters_;
        const double bottom = ctx_.printableBottom - ctx_.footerReserve - (keepRoom ? columnFooterReserve_ : 0);
        // The 0.001 absorbs rounding, so a band ending exactly at the bottom still fits. With a
        // printable bottom of 1084 and reserves of 40 and 30, bottom is 1014: a row of 50 at y 970
        // would end at 1020 and goes to the next page.
        const bool full = !r_.UnlimitedHeight && ctx_.y + height > bottom + 0.001;
        // A page its headers fill passes a band on when the band fits a page at all; a page
        // with no more than its headers is never ended for ForceNewPage.
        const double room = bottom - ctx_.printableTop;
        const bool moveOn = pageHasContent_ ? band->ForceNewPage || full : full && height <= room + 0.001;
        if (canBreak && moveOn) {
            // The column footers close the page before the page footers do. They may not break,
            // since this page is already being ended.
            if (keepRoom && pageHasContent_) PrintColumnFooters(false);
            EndPage(false);
            NewPage();
        }
    }
    // Page footers stack upwards from the bottom in their order: the first is the highest.
    // A single footer keeps to the bottom whatever its handler made of its height.
    double top = isFooter ? (footerCount_ > 1 ? footerY_ : ctx_.printableBottom - height) : ctx_.y;
    // Only the bands that close something stand at the page's foot; a header or a row keeps its
    // place above what follows it.
    const bool closing =
        band->BandType == rbSummary || band->BandType == rbGroupFooter || band->BandType == rbColumnFooter;
    // The max moves a band down but never up, so it cannot cover what is already printed. With
    // bottom 1084, reserve 40 and height 44, a band at y 600 moves to 1000; one at y 1010 stays
    // there.
    if (closing && band->AlignToBottom && !r_.UnlimitedHeight)
        top = std::max(top, ctx_.printableBottom - ctx_.footerReserve - height);
    if (isFooter) footerY_ += height;
    // Added before the controls, because items are drawn in stored order and the background must
    // lie behind them.
    if (!ctx_.countOnly && (band->Color.alpha() > 0 || band->Frame.Any())) {
        TQRPageItem item;
        item.kind = TQRPageItem::FrameOnly;
        item.rect = QRectF(ctx_.printableLeft, top, ctx_.printableWidth, height);
        item.frame = band->Frame;
        item.transparent = band->Color.alpha() == 0;
        item.background = band->Color;
        ctx_.AddItem(std::move(item));
    }
    for (const auto& c : band->Controls())
        if (c->Enabled) c->Print(ctx_, top, height);
    if (!isFooter) {
        ctx_.y = top + height;
        // A row that does not fit below the title goes to the next page; only a page of its
        // headers alone takes a band too tall for it.
        if (band->BandType != rbPageHeader && band->BandType != rbColumnHeader) pageHasContent_ = true;
    }
    if (band->AfterPrint) band->AfterPrint(true);
    // The child is a band of its own, with its own handlers and break test, so it may land on the
    // page after its parent. The recursion follows the whole chain of children.
    if (band->ChildBand()) PrintBand(band->ChildBand(), canBreak);
    return true;
}

// Opens a page and prints what stands at its head: page headers, the title on page 1, column
// headers and repeated group headers. The footer reserves are measured first, because the room
// test for the column headers and each later PrintBand depend on them.
void TQRLayout::NewPage()
{
    ++ctx_.pageNumber;
    TQRPage page;
    page.sizeMM = r_.PaperSizeMM();
    ctx_.pages->pages.push_back(std::move(page));
    // Taken again for each page, after the push, so that it points at the page now being filled.
    ctx_.page = &ctx_.pages->pages.back();
    // Skipped in the count pass, so a report laid out twice announces each page once.
    if (!ctx_.countOnly && r_.OnNewPage) r_.OnNewPage(ctx_.pageNumber);
    ctx_.y = ctx_.printableTop;
    pageOpen_ = true;
    pageHasContent_ = false;
    ctx_.footerReserve = 0;
    for (TQRBand* f : BandsOf(rbPageFooter))
        if (f->Enabled) ctx_.footerReserve += BandHeight(f);
    columnFooterReserve_ = 0;
    for (TQRBand* f : BandsOf(rbColumnFooter))
        if (f->Enabled) columnFooterReserve_ += BandHeight(f);
    if (ctx_.pageNumber > 1 || r_.FirstPageHeader)
        for (TQRBand* b : BandsOf(rbPageHeader)) PrintBand(b, false);
    if (ctx_.pageNumber == 1)
        for (TQRBand* b : BandsOf(rbTitle)) PrintBand(b, false);
    for (TQRBand* b : BandsOf(rbColumnHeader)) {
        // Below a title that leaves them no room, the column headers and the rows start the
        // next page rather than run into the page footer.
        if (pageHasContent_ && b->Enabled && !r_.UnlimitedHeight &&
            ctx_.y + BandHeight(b) > ctx_.printableBottom - ctx_.footerReserve + 0.001) {
            EndPage(false);
            // The nested call prints the column headers and the repeated group headers itself;
            // going on after it would print them twice.
            NewPage();
            return;
        }
        PrintBand(b, false);
    }
    if (inGroup_ && !printingHeaders_ && ctx_.pageNumber > 1)
        for (TQRGroup* g : groups_)
            if (g->ReprintOnNewPage) PrintBand(g, false);
}

// Closes the open page with its page footers and the report frame; does nothing when no page is
// open. The last page goes without page footers unless LastPageFooter is set.
void TQRLayout::EndPage(bool last)
{
    if (!pageOpen_) return;
    if (!last || r_.LastPageFooter) {
        double total = 0;
        footerCount_ = 0;
        for (TQRBand* b : BandsOf(rbPageFooter))
            if (b->Enabled) {
                total += BandHeight(b);
                ++footerCount_;
            }
        const double paperBottom = ctx_.printableBottom;
        // On a roll the footers go right below the content once it passes the paper. With y 1500,
        // footers of 40 and a paper bottom of 1084, the bottom becomes 1540 and the footers start
        // at 1500.
        if (r_.UnlimitedHeight && ctx_.y + total > paperBottom) ctx_.printableBottom = ctx_.y + total;
        footerY_ = ctx_.printableBottom - total;
        for (TQRBand* b : BandsOf(rbPageFooter)) PrintBand(b, false);
        AddPageFrame(std::max(ctx_.printableBottom, r_.UnlimitedHeight ? ctx_.y : 0.0));
        // Comes after the frame, which still needs the extended bottom that this call sets back.
        GrowRollPage(paperBottom);
    } else {
        AddPageFrame(std::max(ctx_.printableBottom, r_.UnlimitedHeight ? ctx_.y : 0.0));
        GrowRollPage(ctx_.printableBottom);
    }
    pageOpen_ = false;
}

void TQRLayout::AddPageFrame(double bottom)
{
    if (ctx_.countOnly || !r_.Frame.Any()) return;
    TQRPageItem item;
    item.kind = TQRPageItem::FrameOnly;
    item.rect = QRectF(ctx_.printableLeft, ctx_.printableTop, ctx_.printableWidth, bottom - ctx_.printableTop);
    item.frame = r_.Frame;
    ctx_.AddItem(std::move(item));
}

void TQRLayout::GrowRollPage(double paperBottom)
{
    // A roll page as tall as what it holds; the next page starts from the paper again.
    if (!r_.UnlimitedHeight) return;
    const double bottom = std::max(ctx_.printableBottom, ctx_.y);
    if (bottom > paperBottom + 0.001) {
        // Units to millimetres: growing from 1084 to 1540 at 96 units per inch adds 456 units,
        // which is 120.65 mm.
        const double extraMM = (bottom - paperBottom) * 25.4 / ctx_.unitsPerInch;
        ctx_.page->sizeMM.rheight() += extraMM;
    }
    ctx_.printableBottom = paperBottom;
}

// Restarts the expressions marked ResetAfterPrint on the band and on its chain of children, which
// print along with it.
void TQRLayout::ResetAfterFooter(TQRBand* band)
{
    for (TQRBand* b = band; b; b = b->ChildBand())
        for (const auto& c : b->Controls())
            if (auto* e = dynamic_cast<TQRExpr*>(c.get()); e && e->ResetAfterPrint) e->Reset();
}

// Prints from the outermost changed group inwards, so each header stands above those of the groups
// it contains.
void TQRLayout::PrintGroupHeaders(size_t from)
{
    printingHeaders_ = true;
    for (size_t i = from; i < groups_.size(); ++i) PrintBand(groups_[i]);
    printingHeaders_ = false;
}

// Closes the groups from the innermost out, down to and including downTo: with 3 groups and downTo
// 1, the footers of groups 2 and 1 print. Decrementing inside the test keeps the unsigned index
// from wrapping when downTo is 0.
void TQRLayout::PrintGroupFooters(size_t downTo)
{
    for (size_t i = groups_.size(); i-- > downTo;) {
        if (groups_[i]->FooterBand) {
            PrintBand(groups_[i]->FooterBand);
            // Sums of a footer restart with the next group even when the footer did not print.
            ResetAfterFooter(groups_[i]->FooterBand);
        }
    }
}

// The flag lets the footers into the room that PrintBand otherwise keeps free for them. canBreak
// is false when they close a full page and true after the last row.
void TQRLayout::PrintColumnFooters(bool canBreak)
{
    printingColumnFooters_ = true;
    for (TQRBand* b : BandsOf(rbColumnFooter)) PrintBand(b, canBreak);
    printingColumnFooters_ = false;
}

// Prints a subdetail once for each of its own rows, taken from its source or, without one, from
// OnNeedData. A band with neither prints once, like a detail. record_ counts from 1 while rows
// print and is 0 afterwards.
void TQRLayout::PrintSubDetail(TQRBand* band)
{
    auto* sub = dynamic_cast<TQRSubDetail*>(band);
    if (!sub || (!sub->source_ && !sub->OnNeedData)) {
        PrintBand(band);
        return;
    }
    // Tested here as well, so that a disabled subdetail does not open its source.
    if (!sub->Enabled) return;
    sub->record_ = 0;
    if (sub->source_) {
        QString err;
        // A subdetail that fails to open leaves a warning and is skipped; the main source failing
        // in Run ends the whole report.
        if (!sub->source_->First(err)) {
            ctx_.Warn(QStringLiteral("%1: %2").arg(sub->Name, err));
            return;
        }
        for (; !sub->source_->Eof(); sub->source_->Next()) {
            ++sub->record_;
            PrintBand(sub);
        }
    } else {
        for (;;) {
            // Raised before the handler is asked, so the handler sees the number of the row it
            // must supply. Answering false ends the loop without printing that row.
            ++sub->record_;
            bool more = false;
            sub->OnNeedData(more);
            if (!more) break;
            PrintBand(sub);
        }
    }
    sub->record_ = 0;
}

void TQRLayout::PrintDetails()
{
    for (TQRBand* d : BandsOf(rbDetail)) PrintBand(d);
    for (TQRBand* d : BandsOf(rbSubDetail)) PrintSubDetail(d);
}

// Runs once for each main row, after the group headers and before the details, so a running total
// in a detail band already includes its own row. All bands are visited, which is how totals in
// footers and in the summary see every row.
void TQRLayout::AccumulateAll()
{
    for (const auto& b : r_.Bands())
        for (const auto& c : b->Controls())
            if (auto* e = dynamic_cast<TQRExpr*>(c.get()); e && c->Enabled) e->Accumulate(ctx_);
}

// Lays out the whole report once. False, with ctx_.error set, when the main source cannot open or
// a group expression fails. True can also mean no pages at all, when the source is empty and
// PrintIfEmpty is off.
bool TQRLayout::Run()
{
    for (const auto& b : r_.Bands())
        if (auto* g = dynamic_cast<TQRGroup*>(b.get())) groups_.push_back(g);

    TQRRowSource* source = ctx_.source;
    std::unique_ptr<TQRCallbackRows> needData;
    if (!source && r_.OnNeedData) {
        // Wraps the handler as a row source, so one loop serves both kinds. It is held until Run
        // returns because ctx_.source points to it.
        needData = std::make_unique<TQRCallbackRows>();
        needData->MoreData = [this] {
            bool more = false;
            r_.OnNeedData(more);
            return more;
        };
        source = needData.get();
    }
    bool hasRows = false;
    if (source) {
        QString err;
        if (!source->First(err)) {
            ctx_.error = err;
            return false;
        }
        ctx_.source = source;
        ctx_.fieldNames = source->FieldNames();
        ctx_.fieldIndex.clear();
        // Keys are stored in upper case, so a lookup must use an upper-case name.
        for (int i = 0; i < ctx_.fieldNames.size(); ++i) ctx_.fieldIndex.insert(ctx_.fieldNames[i].toUpper(), i);
        hasRows = !source->Eof();
        // Returns before the first page is opened, so the report ends up with no pages.
        if (!hasRows && !r_.PrintIfEmpty) return true;
    }

    NewPage();
    // The row being printed and the one before it, which the footers of a closed group still need.
    TQRRecord current, previous;
    if (!source) {
        // No rows at all: the detail band prints once, as for a single-record layout.
        ctx_.recordNumber = 1;
        AccumulateAll();
        inGroup_ = !groups_.empty();
        inData_ = true;
        PrintGroupHeaders(0);
        PrintDetails();
        PrintGroupFooters(0);
        inGroup_ = false;
    } else {
        inData_ = true;
        bool first = true;
        const int rowCount = source->RecordCount();
        while (!source->Eof()) {
            // Kept in a record of its own, because the source will have moved on when a group
            // footer needs this row.
            ctx_.Capture(current);
            ctx_.record = &current;
            size_t level = groups_.size();
            std::vector<QVariant> values(groups_.size());
            for (size_t i = 0; i < groups_.size(); ++i) {
                QString err;
                values[i] = groups_[i]->eval_->Evaluate(ctx_, err);
                if (!err.isEmpty()) {
                    ctx_.error = QStringLiteral("Grupo \"%1\": %2").arg(groups_[i]->Name, err);
                    return false;
                }
                // The outermost group that changed decides: all groups inside it restart too, even
                // with equal values. From (1, 7) to (2, 7) the level is 0 and both groups restart;
                // from (1, 7) to (1, 8) it is 1. The first row opens every group. The loop goes on
                // after a change, since last_ needs each value.
                if (level == groups_.size() && (first || values[i] != groups_[i]->last_)) level = i;
            }
            if (level < groups_.size()) {
                if (!first) {
                    // The source already stands on the first row of the new group, but the footers
                    // belong to the old one, so they print with its last row.
                    ctx_.record = &previous;
                    PrintGroupFooters(level);
                    ctx_.record = &current;
                }
                for (size_t i = level; i < groups_.size(); ++i) groups_[i]->last_ = values[i];
                inGroup_ = true;
                PrintGroupHeaders(level);
            }
            // Raised after the group footers, so these still see the number of the last row of
            // their group.
            ++ctx_.recordNumber;
            AccumulateAll();
            PrintDetails();
            // Keeps this row for the footers without copying it. ctx_.record now points at the
            // older row, but it is set again before another band prints.
            std::swap(previous, current);
            first = false;
            // Widened to 64 bits because the product would overflow an int above some 21 million
            // rows. Row 30 of 40 reports 75. A source that gives no positive count reports no
            // progress.
            if (!ctx_.countOnly && r_.OnProgress && rowCount > 0)
                r_.OnProgress(int(qint64(ctx_.recordNumber) * 100 / rowCount));
            source->Next();
        }
        if (!first) {
            // Stays in force after the loop, so the closing column footers and the summary also
            // see the last row.
            ctx_.record = &previous;
            PrintGroupFooters(0);
        }
        inGroup_ = false;
    }
    // From here on no band keeps room for the column footers, which now print themselves and may
    // move to a new page. The summary follows, also when the source had no rows.
    inData_ = false;
    PrintColumnFooters(true);
    for (TQRBand* s : BandsOf(rbSummary)) {
        PrintBand(s);
        ResetAfterFooter(s);
    }
    EndPage(true);
    return true;
}

// Runs one layout pass with a fresh context, replacing pages_. The count pass leaves its pages
// there too, and Prepare reads their number. A failed pass leaves no pages, so half a report is
// never printed.
bool TQuickRep::RunPass(bool countOnly, int knownPageCount)
{
    TQRContext ctx;
    ctx.report = this;
    ctx.source = source_;
    ctx.pages = &pages_;
    ctx.countOnly = countOnly;
    ctx.pageCount = knownPageCount;
    // One unit is a millimetre or 1/96 inch.
    ctx.unitsPerInch = Units == upMM ? 25.4 : 96.0;
    ctx.printableLeft = MMToUnits(LeftMargin);
    ctx.printableTop = MMToUnits(TopMargin);
    ctx.printableWidth = PrintableWidth();
    // A position measured from the top of the paper, not a height: A4 portrait with a bottom
    // margin of 10 mm gives 287 mm.
    ctx.printableBottom = PageHeightUnits() - MMToUnits(BottomMargin);
    ctx.warnings = &warnings_;
    pages_.pages.clear();
    pages_.units = Units;
    pages_.title = ReportTitle;

    for (const auto& b : bands_) {
        // Each pass must start from the same state; otherwise the second pass would carry on the
        // sums and group values of the first.
        if (auto* g = dynamic_cast<TQRGroup*>(b.get())) g->last_ = QVariant();
        for (const auto& c : b->Controls())
            if (auto* e = dynamic_cast<TQRExpr*>(c.get())) e->Reset();
    }
    bool printReport = true;
    // Called in each pass, so twice when pages are counted. Refusing is not an error: the result
    // is true with no pages.
    if (BeforePrint) BeforePrint(printReport);
    if (!printReport) return true;

    // Points at a local, so it must be cleared on every way out, a raised exception included. Left
    // set, it would dangle and also make Prepare refuse each later run.
    ctx_ = &ctx;
    TQRLayout layout(*this, ctx);
    bool ok = false;
    try {
        ok = layout.Run();
    } catch (...) {
        ctx_ = nullptr;
        pages_.pages.clear();
        throw;
    }
    ctx_ = nullptr;
    if (!ok) {
        error_ = ctx.error;
        pages_.pages.clear();
    }
    return ok;
}

bool TQuickRep::Prepare()
{
    error_.clear();
    warnings_.clear();
    // A context in place means that a handler of the running layout called back into the report.
    if (ctx_) {
        error_ = QStringLiteral("O relatório já está sendo gerado.");
        return false;
    }
    if (!CheckExpressions()) return false;
    if (NeedsPageCount()) {
        if (!RunPass(true, 0)) return false;
        // The first pass leaves one page per page laid out, and their number becomes TotalPages
        // here. Both passes read the rows from the start and call the band handlers, so a handler
        // that changes outside data does it twice.
        if (!RunPass(false, pages_.Count())) return false;
    } else if (!RunPass(false, 0)) {
        return false;
    }
    // Called once, after the final pass, unlike BeforePrint.
    if (AfterPrint) AfterPrint();
    return true;
}

// Runs the count pass alone and leaves the result in pages_. Neither AfterPrint nor OnNewPage is
// called.
bool TQuickRep::CountPages()
{
    error_.clear();
    warnings_.clear();
    if (ctx_) {
        error_ = QStringLiteral("O relatório já está sendo gerado.");
        return false;
    }
    if (!CheckExpressions()) return false;
    return RunPass(true, 0);
}

bool TQuickRep::ExportToPDF(const QString& path)
{
    if (!Prepare()) return false;
    QString err;
    if (!pages_.ExportToPDF(path, &err, ReportTitle)) {
        error_ = err;
        return false;
    }
    return true;
}

bool TQuickRep::Print()
{
    cancelled_ = false;
    if (ShowPrintDialog && HasPrintSetupHook()) {
        TQRPrinter printer(this);
        // Here the printer object prepares the report, once before the dialog and again when it
        // prints. A refusal returns true with cancelled_ set.
        return PrintThroughSetup(printer, error_, cancelled_);
    }
    if (!Prepare()) return false;
    QString err;
    if (!PrintPages(pages_, &err)) {
        error_ = err;
        return false;
    }
    return true;
}

// Pages are numbered from 1 here and from 0 in TQRPages.
QImage TQuickRep::PageImage(int page, double dpi) { return pages_.PageImage(page - 1, dpi); }

// ---- Composite ----------------------------------------------------------------------------------------

bool TQRCompositeReport::Prepare()
{
    error_.clear();
    pages_ = TQRPages();
    pages_.title = ReportTitle;
    bool unitsSet = false;
    for (TQuickRep* r : Reports) {
        if (!r) continue;
        // Each report is prepared on its own, so its page numbers and totals start afresh. The
        // first failure drops the pages gathered so far.
        if (!r->Prepare()) {
            error_ = r->ErrorText();
            pages_.pages.clear();
            return false;
        }
        const TQRPages& p = r->Pages();
        if (!unitsSet) {
            pages_.units = p.units;
            unitsSet = true;
        }
        // Pages are stored in the units of the first report: convert the others.
        const double k = p.units == pages_.units ? 1.0 : (pages_.units == upMM ? 25.4 / 96.0 : 96.0 / 25.4);
        // A copy, so the report's own pages keep their units. Going from millimetres to 96 per
        // inch, 10 becomes about 37.8.
        for (TQRPage page : p.pages) {
            if (k != 1.0)
                for (auto& item : page.items) {
                    item.rect = QRectF(item.rect.left() * k, item.rect.top() * k, item.rect.width() * k,
                                       item.rect.height() * k);
                    item.lineHeight *= k;
                    item.penWidth *= k;
                    // Font sizes are in points, whatever the report units, so they are not scaled.
                    item.frame.Width *= k;
                }
            pages_.pages.push_back(std::move(page));
        }
    }
    return true;
}

bool TQRCompositeReport::ExportToPDF(const QString& path)
{
    if (!Prepare()) return false;
    return pages_.ExportToPDF(path, &error_, ReportTitle);
}

bool TQRCompositeReport::Print()
{
    cancelled_ = false;
    if (ShowPrintDialog && HasPrintSetupHook()) {
        TQRPrinter printer(this);
        return PrintThroughSetup(printer, error_, cancelled_);
    }
    if (!Prepare()) return false;
    return PrintPages(pages_, &error_);
}

// ---- Pages ----------------------------------------------------------------------------------------------

QString TQRPage::Text() const
{
    QStringList out;
    for (const auto& item : items)
        if ((item.kind == TQRPageItem::Text || item.kind == TQRPageItem::Lines ||
             item.kind == TQRPageItem::JustifiedLines) &&
            !item.text.isEmpty())
            out << item.text;
        else if (item.kind == TQRPageItem::RichText) {
            // Searched as plain text, so that tags do not match and entities read as their
            // characters.
            QTextDocument doc;
            doc.setHtml(item.text);
            out << doc.toPlainText();
        }
    return out.join(u'\n');
}

// Gives page numbers from 1, each page once however often the text occurs on it. An empty text
// finds nothing, although every page would contain it.
QList<int> TQRPages::FindText(const QString& text, bool caseSensitive) const
{
    QList<int> out;
    if (text.isEmpty()) return out;
    for (int i = 0; i < Count(); ++i)
        if (pages[size_t(i)].Text().contains(text, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive))
            out << i + 1;
    return out;
}

namespace {

// Horizontal part only; callers add the vertical flag. Justified text falls to the left, as its
// stretching is done word by word in RenderPage.
int QtAlign(TQRAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

void DrawFrame(QPainter& p, const QRectF& r, const TQRFrame& f, double s)
{
    if (!f.Any()) return;
    // The square caps run past the line ends by half the width, which closes the corners where two
    // sides meet. A width of 0 still gives a line one pixel wide.
    QPen pen(f.Color, std::max(0.0, f.Width * s), f.Style, Qt::SquareCap);
    p.setPen(pen);
    if (f.DrawTop) p.drawLine(r.topLeft(), r.topRight());
    if (f.DrawBottom) p.drawLine(r.bottomLeft(), r.bottomRight());
    if (f.DrawLeft) p.drawLine(r.topLeft(), r.bottomLeft());
    if (f.DrawRight) p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

// Draws the items in stored order, later ones on top, with the origin at the corner of the paper.
// Positions are scaled from report units to dpi: at 600 dpi and 96 units per inch the factor is
// 6.25, so a left of 96 lands at 600. An index out of range draws nothing.
void TQRPages::RenderPage(int index, QPainter& p, double dpi) const
{
    if (index < 0 || index >= Count()) return;
    const double s = dpi / UnitsPerInch();
    // Fonts are given in points: correct for a device whose logical dpi differs from dpi (a zoomed preview).
    const double deviceDpi = p.device() ? p.device()->logicalDpiY() : dpi;
    // Drawing at 192 dpi on a device that reports 96 gives 2, so a 10 point font is set at 20.
    const double fontScale = deviceDpi > 0 ? dpi / deviceDpi : 1.0;
    auto map = [s](const QRectF& r) { return QRectF(r.left() * s, r.top() * s, r.width() * s, r.height() * s); };
    // A page's texts share a few fonts: each made once, not once a text (the colour is the pen's).
    std::vector<std::pair<TQRFont, QFont>> made;
    // The reference holds until the next call, which may grow the list and move its fonts; setFont
    // copies it at once.
    auto font = [fontScale, &made](const TQRFont& f) -> const QFont& {
        for (const auto& [key, q] : made)
            if (key.Name == f.Name && key.Size == f.Size && key.Bold == f.Bold && key.Italic == f.Italic &&
                key.Underline == f.Underline && key.StrikeOut == f.StrikeOut)
                return q;
        QFont q = f.ToQFont();
        q.setPointSizeF(q.pointSizeF() * fontScale);
        made.emplace_back(f, q);
        return made.back().second;
    };

    for (const TQRPageItem& item : pages[size_t(index)].items) {
        const QRectF r = map(item.rect);
        // Keeps the pen, brush, font and any rotation or scaling of one item from reaching the
        // next.
        p.save();
        switch (item.kind) {
        case TQRPageItem::FrameOnly:
            if (!item.transparent) p.fillRect(r, item.background);
            break;
        case TQRPageItem::Text: {
            if (!item.transparent) p.fillRect(r, item.background);
            p.setFont(font(item.font));
            p.setPen(item.font.Color);
            const int flags = QtAlign(item.alignment) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
            if (item.angle != 0) {
                p.translate(r.center());
                // Positive angles turn the text counterclockwise, while QPainter turns clockwise,
                // hence the sign. The origin was moved to the centre first, so the text turns in
                // place.
                p.rotate(-item.angle);
                // True within a degree of 90 or 270. The text then runs along the height of the
                // box, so the sides are swapped: a box 20 wide and 100 high gives a text area of
                // 100 x 20.
                const bool sideways = std::abs(std::fmod(std::abs(item.angle), 180.0) - 90) < 1;
                const QSizeF size = sideways ? QSizeF(r.height(), r.width()) : r.size();
                p.drawText(QRectF(QPointF(-size.width() / 2, -size.height() / 2), size),
                           QtAlign(item.alignment) | Qt::AlignVCenter | Qt::TextDontClip, item.text);
            } else {
                p.drawText(r, flags, item.text);
            }
            break;
        }
        case TQRPageItem::Lines: {
            if (!item.transparent) p.fillRect(r, item.background);
            p.setFont(font(item.font));
            p.setPen(item.font.Color);
            double y = r.top();
            const double lh = item.lineHeight * s;
            // The lines were broken during layout and are not wrapped again, so the text keeps its
            // measured height at any resolution.
            for (const QString& line : item.lines) {
                p.drawText(QRectF(r.left(), y, r.width(), lh),
                           QtAlign(item.alignment) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, line);
                y += lh;
            }
            break;
        }
        case TQRPageItem::JustifiedLines: {
            if (!item.transparent) p.fillRect(r, item.background);
            p.setFont(font(item.font));
            p.setPen(item.font.Color);
            // Measured for the painter's own device, so the word widths match what is drawn there.
            const QFontMetricsF fm(p.font(), p.device());
            double y = r.top();
            const double lh = item.lineHeight * s;
            for (const QString& stored : item.lines) {
                // The line break stored at the end marks the last line of a paragraph, which stays
                // left-aligned instead of being stretched.
                const bool last = stored.endsWith(u'\n');
                const QString line = last ? stored.chopped(1) : stored;
                // Leading blanks are an indent and keep their width; the gaps between words share
                // what the line lacks of the full width.
                qsizetype lead = 0;
                while (lead < line.size() && line.at(lead) == u' ') ++lead;
                const QStringList words = line.mid(lead).split(u' ', Qt::SkipEmptyParts);
                if (last || words.size() < 2) {
                    p.drawText(QRectF(r.left(), y, r.width(), lh),
                               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, line);
                } else {
                    const double indent = fm.horizontalAdvance(line.left(lead));
                    double used = indent;
                    for (const QString& w : words) used += fm.horizontalAdvance(w);
                    // Three words taking 240 of a width of 300 leave gaps of 30. The gap is never
                    // less than a blank, so an overfull line runs past the right edge rather than
                    // joining its words.
                    const double gap =
                        std::max(fm.horizontalAdvance(u' '), (r.width() - used) / double(words.size() - 1));
                    double x = r.left() + indent;
                    for (const QString& w : words) {
                        // Drawing at a point takes the baseline, not the top as with a rectangle,
                        // so the ascent is added.
                        p.drawText(QPointF(x, y + fm.ascent()), w);
                        x += fm.horizontalAdvance(w) + gap;
                    }
                }
                y += lh;
            }
            break;
        }
        case TQRPageItem::RichText: {
            QTextDocument doc;
            // The document's default margin would shift the text and narrow its lines.
            doc.setDocumentMargin(0);
            QFont f = item.font.ToQFont();
            doc.setDefaultFont(f);
            doc.setHtml(item.text);
            // Laid out at the measuring resolution, then scaled, so wrapping matches the measured height.
            constexpr double kDpi = 1200;
            QImage ref(1, 1, QImage::Format_ARGB32);
            ref.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
            ref.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
            doc.documentLayout()->setPaintDevice(&ref);
            doc.setTextWidth(item.rect.width() * kDpi / UnitsPerInch());
            p.translate(r.topLeft());
            // Brings the layout back to the target: at 600 dpi the scale is 0.5.
            p.scale(dpi / kDpi, dpi / kDpi);
            doc.drawContents(&p);
            break;
        }
        case TQRPageItem::Shape: {
            QPen pen(item.penColor, std::max(0.0, item.penWidth * s));
            // A shape of width 0 has no outline, whereas a frame of width 0 still draws a thin
            // line.
            p.setPen(item.penWidth > 0 ? pen : QPen(Qt::NoPen));
            p.setBrush(item.brushStyle == Qt::NoBrush ? QBrush(Qt::NoBrush) : QBrush(item.brush, item.brushStyle));
            switch (item.shape) {
            case qrsRectangle: p.drawRect(r); break;
            case qrsCircle: p.drawEllipse(r); break;
            case qrsHorLine: p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y())); break;
            case qrsVertLine: p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom())); break;
            case qrsTopAndBottom:
                p.drawLine(r.topLeft(), r.topRight());
                p.drawLine(r.bottomLeft(), r.bottomRight());
                break;
            case qrsRightAndLeft:
                p.drawLine(r.topLeft(), r.bottomLeft());
                p.drawLine(r.topRight(), r.bottomRight());
                break;
            }
            break;
        }
        case TQRPageItem::Image: {
            QRectF target = r;
            if (!item.stretch) {
                // Pictures keep their size at 96 dpi, shrunk (proportions kept) when larger than the box.
                QSizeF natural(item.image.width() * dpi / 96.0, item.image.height() * dpi / 96.0);
                // A picture of 1250 x 625 in a box of 1000 x 1000 shrinks to 1000 x 500. A smaller
                // one is not enlarged.
                if (natural.width() > r.width() || natural.height() > r.height())
                    natural.scale(r.size(), Qt::KeepAspectRatio);
                target = QRectF(r.topLeft(), natural);
                if (item.center) target.moveCenter(r.center());
            }
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(target, item.image);
            break;
        }
        case TQRPageItem::Barcode:
            if (item.barcode) {
                // The painter itself is scaled here, so the barcode gets the rectangle in report
                // units; passing r would scale it twice.
                p.scale(s, s);
                item.barcode->Paint(p, item.rect);
            }
            break;
        }
        // Undone before the frame is drawn, because r is in page coordinates and must not be
        // turned or scaled with the contents. The frame then lies on top of them.
        p.restore();
        p.save();
        DrawFrame(p, r, item.frame, s);
        p.restore();
    }
}

QImage TQRPages::PageImage(int index, double dpi) const
{
    if (index < 0 || index >= Count()) return QImage();
    const QSizeF mm = pages[size_t(index)].sizeMM;
    // Rounded to whole pixels: A4 at 96 dpi gives 794 x 1123.
    QImage image(QSize(int(mm.width() / 25.4 * dpi + 0.5), int(mm.height() / 25.4 * dpi + 0.5)), QImage::Format_RGB32);
    // Set before the painter starts, so the image reports the same dpi as RenderPage is given and
    // the fonts keep their size.
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    RenderPage(index, painter, dpi);
    painter.end();
    return image;
}

bool TQRPages::ExportToPDF(const QString& path, QString* error, const QString& pdfTitle, const QString& creator) const
{
    auto fail = [&](const QString& e) {
        if (error) *error = e;
        return false;
    };
    if (path.trimmed().isEmpty()) return fail(QStringLiteral("Erro ao gerar PDF. Arquivo não informado"));
    // These checks come before the writer is made, so a refused export leaves an existing file as
    // it was.
    if (pages.empty()) return fail(QStringLiteral("O relatório não tem páginas para gerar o PDF."));
    // A PDF open in a viewer is not overwritten: the caller decides what to offer instead.
    if (rtl::FileInUse(path)) return fail(rtl::FileInUseText());
    QPdfWriter writer(path);
    constexpr int kDpi = 600;
    writer.setResolution(kDpi);
    writer.setTitle(pdfTitle.isEmpty() ? title : pdfTitle);
    writer.setCreator(creator.isEmpty() ? QStringLiteral("Mirav") : creator);
    // The item positions already include the report's margins, so the writer must add none.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // The size must be set before the painter begins, which opens the first page. In the loop it
    // likewise precedes newPage, as it applies to the page opened next.
    writer.setPageSize(QPageSize(pages.front().sizeMM, QPageSize::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) return fail(QStringLiteral("Não foi possível criar o arquivo PDF \"%1\".").arg(path));
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) {
            writer.setPageSize(QPageSize(pages[size_t(i)].sizeMM, QPageSize::Millimeter));
            writer.newPage();
        }
        // The same dpi as the writer's resolution, so positions and fonts need no further
        // correction.
        RenderPage(i, painter, kDpi);
    }
    painter.end();
    return true;
}
