/*
 * Puts VCL-style members over Qt widgets: Qt signals become OnChange handlers, and dates, colours
 * and text formats are converted on the way in and out. The page control, date picker and tree
 * hold a programmatic_ flag that silences their handlers during certain changes made by code; the
 * track bar and rich edit have none, so theirs run for such changes too. Sheets register
 * themselves with their page control, and the tree keeps a TTreeNode beside each item it adds.
 */
#include "platform/vcl/ComCtrls.h"

#include "platform/vcl/Fonts.h"
#include "platform/vcl/Graphics.h"

#include <QIcon>
#include <QLocale>
#include <QPixmap>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

// ---- Pages -----------------------------------------------------------------------------

TTabSheet::TTabSheet(TPageControl* pageControl) : TControlOf<QWidget>(pageControl), pageControl_(pageControl)
{
    setFocusPolicy(Qt::NoFocus);
    pageControl->AddPage(this);
}

void TTabSheet::SetCaption(const QString& caption)
{
    caption_ = caption;
    pageControl_->UpdateTab(this);
}

void TTabSheet::SetTabVisible(bool on)
{
    tabVisible_ = on;
    pageControl_->UpdateTab(this);
}

int TTabSheet::PageIndex() const
{
    for (int i = 0; i < pageControl_->PageCount(); ++i)
        if (pageControl_->Pages(i) == this) return i;
    return -1;
}

TPageControl::TPageControl(QWidget* parent) : TControlOf<QTabWidget>(parent)
{
    resize(289, 193);
    // Qt reports the switch after making it, so a refusal has to switch back. Going from page 0 to
    // 2, index is 2 and lastIndex_ still 0; if OnChanging clears allow, setCurrentIndex(0) raises
    // the signal again and programmatic_ makes that nested call return at once. ActivePage already
    // answers the new page while OnChanging runs.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (programmatic_ || index == lastIndex_) return;
        bool allow = true;
        if (lastIndex_ >= 0) Fire(this, OnChanging, allow);
        if (!allow) {
            programmatic_ = true;
            setCurrentIndex(lastIndex_);
            programmatic_ = false;
            return;
        }
        lastIndex_ = index;
        Fire(this, OnChange);
    });
}

void TPageControl::AddPage(TTabSheet* page)
{
    const vcl::TQuietReads quiet;
    pages_.push_back(page);
    // Qt makes the first page added current and signals it; the flag keeps that from reaching the
    // handlers, and lastIndex_ is then taken from Qt.
    programmatic_ = true;
    addTab(page, StripAccelerator(page->Caption()));
    if (lastIndex_ < 0) lastIndex_ = currentIndex();
    programmatic_ = false;
}

void TPageControl::UpdateTab(TTabSheet* page)
{
    const vcl::TQuietReads quiet;
    const int i = indexOf(page);
    if (i < 0) return;
    setTabText(i, page->Caption());
    setTabVisible(i, page->TabVisible());
}

TTabSheet* TPageControl::ActivePage() const { return dynamic_cast<TTabSheet*>(currentWidget()); }

void TPageControl::SetActivePage(TTabSheet* page)
{
    programmatic_ = true;
    setCurrentWidget(page);
    // The handler returned early because of the flag, so lastIndex_ is brought up to date here;
    // otherwise the next switch by the user would be compared with an old page.
    lastIndex_ = currentIndex();
    programmatic_ = false;
}

int TPageControl::ActivePageIndex() const
{
    TTabSheet* p = ActivePage();
    return p ? p->PageIndex() : -1;
}

void TPageControl::SetActivePageIndex(int index)
{
    if (index >= 0 && index < PageCount()) SetActivePage(pages_[size_t(index)]);
}

// ---- Bars ------------------------------------------------------------------------------

TProgressBar::TProgressBar(QWidget* parent) : TControlOf<QProgressBar>(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

TTrackBar::TTrackBar(QWidget* parent) : TControlOf<QSlider>(parent)
{
    setOrientation(Qt::Horizontal);
    setRange(0, 10);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    connect(this, &QSlider::valueChanged, this, [this] { Fire(this, OnChange); });
}

TStatusBar::TStatusBar(QWidget* parent) : TControlOf<QStatusBar>(parent)
{
    setSizeGripEnabled(false);
    AddPanel(200);
}

void TStatusBar::AddPanel(int width)
{
    auto* l = new QLabel(this);
    l->setMinimumWidth(width);
    addWidget(l);
    panels_.push_back(l);
}

QString TStatusBar::PanelText(int index) const
{
    return index >= 0 && index < PanelCount() ? panels_[size_t(index)]->text() : QString();
}

// Missing panels are added up to index: setting panel 3 on a new bar, which has only panel 0,
// creates 1, 2 and 3 at the default width.
void TStatusBar::SetPanelText(int index, const QString& text)
{
    while (index >= PanelCount()) AddPanel();
    panels_[size_t(index)]->setText(text);
}

void TStatusBar::SetSimpleText(const QString& text)
{
    simpleText_ = text;
    // Qt hides the panels while a message is shown; an empty text brings them back.
    showMessage(text);
}

// ---- TRichEdit -------------------------------------------------------------------------

int TTextAttributes::Size() const { return int(owner_->CurrentFormat().fontPointSize()); }

void TTextAttributes::SetSize(int points) { owner_->CurrentFormat().setFontPointSize(points); }

TColor TTextAttributes::Color() const { return QColorToColor(owner_->CurrentFormat().foreground().color()); }

void TTextAttributes::SetColor(TColor color) { owner_->CurrentFormat().setForeground(ColorToQColor(color)); }

// Empty until SetName is called, since the constructor of TRichEdit gives its format no family.
QString TTextAttributes::Name() const { return owner_->CurrentFormat().fontFamilies().toStringList().value(0); }

void TTextAttributes::SetName(const QString& family)
{
    owner_->CurrentFormat().setFontFamilies({fonts::Family(family)});
}

TFontStyles TTextAttributes::Style() const
{
    const auto& f = owner_->CurrentFormat();
    TFontStyles s = 0;
    if (f.fontWeight() >= QFont::Bold) s |= fsBold;
    if (f.fontItalic()) s |= fsItalic;
    if (f.fontUnderline()) s |= fsUnderline;
    if (f.fontStrikeOut()) s |= fsStrikeOut;
    return s;
}

// All four attributes are written, so a style left out of s is switched off: fsBold after fsItalic
// gives bold upright text.
void TTextAttributes::SetStyle(TFontStyles s)
{
    auto& f = owner_->CurrentFormat();
    f.setFontWeight(s & fsBold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s & fsItalic);
    f.setFontUnderline(s & fsUnderline);
    f.setFontStrikeOut(s & fsStrikeOut);
}

class TRichEdit::Lines_ : public TStrings {
public:
    explicit Lines_(TRichEdit* e) : e_(e) {}
    int Count() const override
    {
        // A Qt document has one block even when empty; without this test an empty edit would count
        // one line.
        if (e_->document()->isEmpty()) return 0;
        return e_->document()->blockCount();
    }
    QString Get(int i) const override { return e_->document()->findBlockByNumber(i).text(); }
    void Put(int i, const QString& s) override
    {
        QTextBlock b = e_->document()->findBlockByNumber(i);
        if (!b.isValid()) return;
        QTextCursor c(b);
        // The selection stops before the paragraph break, so only the text of line i is replaced
        // and the lines after it stay separate.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(s, e_->CurrentFormat());
    }
    void Insert(int i, const QString& s) override
    {
        QTextCursor c(e_->document());
        if (i >= Count()) {
            c.movePosition(QTextCursor::End);
            // The first line goes into the block an empty document already has; a new block there
            // would leave a blank line on top.
            if (Count() > 0) c.insertBlock(QTextBlockFormat(), e_->CurrentFormat());
        } else {
            c = QTextCursor(e_->document()->findBlockByNumber(std::max(0, i)));
            // Splitting at the start of line i pushes its text into the new block and leaves an
            // empty one before it, so the cursor steps back to fill that one.
            c.insertBlock(QTextBlockFormat(), e_->CurrentFormat());
            c.movePosition(QTextCursor::PreviousBlock);
        }
        c.setCharFormat(e_->CurrentFormat());
        c.insertText(s, e_->CurrentFormat());
    }
    void Delete(int i) override
    {
        QTextBlock b = e_->document()->findBlockByNumber(i);
        if (!b.isValid()) return;
        QTextCursor c(b);
        c.select(QTextCursor::BlockUnderCursor);
        if (i == 0) {
            c = QTextCursor(b);
            c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
            if (c.position() == b.position()) c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        }
        c.removeSelectedText();
    }
    void Clear() override { e_->clear(); }

private:
    TRichEdit* e_;
};

// lines_ and selAttributes_ are built before format_, so their constructors may only store the
// pointer, not use the format.
TRichEdit::TRichEdit(QWidget* parent) : TControlOf<QTextEdit>(parent), lines_(new Lines_(this)), selAttributes_(this)
{
    setTabChangesFocus(true);
    setAcceptRichText(false);
    // pointSizeF is -1 for a font sized in pixels; 9 points are used then.
    format_.setFontPointSize(font().pointSizeF() > 0 ? font().pointSizeF() : 9);
    format_.setForeground(Qt::black);
    connect(this, &QTextEdit::textChanged, this, [this] { Fire(this, OnChange); });
}

TRichEdit::~TRichEdit() { delete lines_; }

void TRichEdit::SetText(const QString& text)
{
    clear();
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QTextCursor c(document());
    // Inserted with format_, so the whole text takes the attributes last set through
    // SelAttributes.
    c.insertText(t, format_);
}

void TRichEdit::Clear() { clear(); }
bool TRichEdit::WordWrap() const { return lineWrapMode() != QTextEdit::NoWrap; }
void TRichEdit::SetWordWrap(bool on) { setLineWrapMode(on ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }
int TRichEdit::SelStart() const { return textCursor().selectionStart(); }

void TRichEdit::SetSelStart(int pos)
{
    QTextCursor c = textCursor();
    // characterCount includes the closing paragraph break: "abc" counts 4, so positions 0 to 3 are
    // allowed, and an empty document allows only 0.
    c.setPosition(std::clamp(pos, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

QTextCharFormat TRichEdit::LineFormat(int index) const
{
    QTextBlock b = document()->findBlockByNumber(index);
    if (!b.isValid()) return {};
    QTextCursor c(b);
    // charFormat describes the character before the cursor, so the cursor must pass the first
    // character to read its format.
    c.movePosition(QTextCursor::NextCharacter);
    return c.charFormat();
}

// ---- Dates -----------------------------------------------------------------------------

// Month and day names in Portuguese whatever the machine's language (a station set to English
// showed "March" and "Mon" in the calendars).
static const QLocale kBrazil(QLocale::Portuguese, QLocale::Brazil);

TMonthCalendar::TMonthCalendar(QWidget* parent) : TControlOf<QCalendarWidget>(parent)
{
    setLocale(kBrazil);
    setFirstDayOfWeek(Qt::Sunday);
    setGridVisible(true);
    // clicked comes from the mouse only, so SetDate runs no handler; clicking the day already
    // selected does run it.
    connect(this, &QCalendarWidget::clicked, this, [this] { Fire(this, OnChange); });
}

rtl::TDateTime TMonthCalendar::Date() const { return rtl::QDateToDateTime(selectedDate()); }
void TMonthCalendar::SetDate(rtl::TDateTime d) { setSelectedDate(rtl::DateTimeToQDate(d)); }

TDateTimePicker::TDateTimePicker(QWidget* parent) : TControlOf<QDateTimeEdit>(parent)
{
    setLocale(kBrazil);
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setDateTime(QDateTime::currentDateTime());
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!programmatic_) Fire(this, OnChange);
    });
}

rtl::TDateTime TDateTimePicker::Date() const { return rtl::QDateToDateTime(date()); }

void TDateTimePicker::SetDate(rtl::TDateTime d)
{
    // dateTimeChanged is raised inside setDate, so the flag has to be up around the call to keep
    // OnChange for the user's changes.
    programmatic_ = true;
    setDate(rtl::DateTimeToQDate(d));
    programmatic_ = false;
}

rtl::TDateTime TDateTimePicker::Time() const { return rtl::TimeOf(DateTime()); }

void TDateTimePicker::SetTime(rtl::TDateTime t)
{
    programmatic_ = true;
    setTime(rtl::DateTimeToQDateTime(t).time());
    programmatic_ = false;
}

rtl::TDateTime TDateTimePicker::DateTime() const { return rtl::QDateTimeToDateTime(dateTime()); }

void TDateTimePicker::SetDateTime(rtl::TDateTime dt)
{
    programmatic_ = true;
    setDateTime(rtl::DateTimeToQDateTime(dt));
    programmatic_ = false;
}

void TDateTimePicker::SetKind(TDateTimeKind kind)
{
    kind_ = kind;
    setCalendarPopup(kind == dtkDate);
    setDisplayFormat(kind == dtkDate ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("HH:mm:ss"));
}

// ---- TTreeView -------------------------------------------------------------------------

TTreeView::TTreeView(QWidget* parent) : TControlOf<QTreeWidget>(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        if (!programmatic_) Fire(this, OnChange);
    });
}

TTreeView::~TTreeView()
{
    // Clearing the items can move the current item; the flag, never lowered again, keeps OnChange
    // from running while the tree is being destroyed.
    programmatic_ = true;
    clear();
}

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const QString& text, void* nodeData)
{
    auto* item = parent ? new QTreeWidgetItem(parent->Item()) : new QTreeWidgetItem(this);
    item->setText(0, text);
    // The Qt tree owns the item, nodes_ owns the wrapper. Each wrapper is allocated on its own, so
    // pointers handed out stay valid as the vector grows, until Clear or the tree's end. nodeData
    // is only stored, never freed.
    nodes_.push_back(std::unique_ptr<TTreeNode>(new TTreeNode(this, item, nodeData)));
    return nodes_.back().get();
}

TTreeNode* TTreeView::NodeOf(QTreeWidgetItem* item) const
{
    // A linear search in the order of creation. Each node has an item, so a null item finds
    // nothing: that is how Selected answers null without a current item and Parent for a top-level
    // node.
    for (const auto& n : nodes_)
        if (n->Item() == item) return n.get();
    return nullptr;
}

TTreeNode* TTreeView::Selected() const { return NodeOf(currentItem()); }

// programmatic_ is not raised here, so OnChange runs when this moves the selection.
void TTreeView::SetSelected(TTreeNode* node) { setCurrentItem(node ? node->Item() : nullptr); }

void TTreeView::Clear()
{
    programmatic_ = true;
    clear();
    nodes_.clear();
    programmatic_ = false;
}

int TTreeNode::Level() const
{
    // Counts the ancestors: 0 for a top-level node, 1 for its child.
    int l = 0;
    for (auto* p = item_->parent(); p; p = p->parent()) ++l;
    return l;
}

TTreeNode* TTreeNode::Parent() const { return tree_->NodeOf(item_->parent()); }

void TTreeNode::SetImageIndex(int index)
{
    imageIndex_ = index;
    // The icon is made from the list set at this moment; SetImages does not redraw nodes, so the
    // list has to be set first. An index outside it is still remembered.
    const TImageList* images = tree_->Images();
    item_->setIcon(0, images && index >= 0 && index < images->Count() ? QIcon(QPixmap::fromImage(images->Image(index)))
                                                                      : QIcon());
}
