#pragma once
// Page controls, progress and status bars, rich text, calendars, date pickers and trees.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QProgressBar>
#include <QSlider>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTreeWidget>

#include <vector>

class TPageControl;

// A page of a page control; controls are created with the sheet as parent.
class TTabSheet : public TControlOf<QWidget> {
public:
    // Adds itself to the page control (VCL sets PageControl).
    explicit TTabSheet(TPageControl* pageControl);
    QString Caption() const
    {
        vcl::NoteRead(this);
        return caption_;
    }
    void SetCaption(const QString& caption);
    bool TabVisible() const
    {
        vcl::NoteRead(this);
        return tabVisible_;
    }
    void SetTabVisible(bool on);
    int PageIndex() const;
    TPageControl* PageControl() const { return pageControl_; }

private:
    TPageControl* pageControl_;
    QString caption_;
    bool tabVisible_ = true;
};

class TPageControl : public TControlOf<QTabWidget> {
public:
    explicit TPageControl(QWidget* parent);
    int PageCount() const { return int(pages_.size()); }
    TTabSheet* Pages(int index) const { return pages_.at(size_t(index)); }
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    TNotifyEvent OnChange;
    std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;

    // Internal: page bookkeeping used by TTabSheet.
    void AddPage(TTabSheet* page);
    void UpdateTab(TTabSheet* page);

private:
    std::vector<TTabSheet*> pages_;
    int lastIndex_ = -1;
    bool programmatic_ = false;
};

class TProgressBar : public TControlOf<QProgressBar> {
public:
    explicit TProgressBar(QWidget* parent);
    int Position() const { return value(); }
    void SetPosition(int v) { setValue(v); }
    int Min() const { return minimum(); }
    void SetMin(int v) { setMinimum(v); }
    int Max() const { return maximum(); }
    void SetMax(int v) { setMaximum(v); }
    void StepIt() { setValue(value() + step_); }
    void StepBy(int n) { setValue(value() + n); }
    void SetStep(int s) { step_ = s; }

private:
    int step_ = 10;
};

enum TTrackBarOrientation { trHorizontal, trVertical };

// A slider. Position stays within Min..Max; OnChange fires on every change of the position,
// also when it is set in code, as in VCL.
class TTrackBar : public TControlOf<QSlider> {
public:
    explicit TTrackBar(QWidget* parent);
    int Position() const { return value(); }
    void SetPosition(int v) { setValue(v); }
    int Min() const { return minimum(); }
    void SetMin(int v) { setMinimum(v); }
    int Max() const { return maximum(); }
    void SetMax(int v) { setMaximum(v); }
    int Frequency() const { return tickInterval(); }
    void SetFrequency(int v) { setTickInterval(v); }
    TTrackBarOrientation Orientation() const { return orientation() == Qt::Horizontal ? trHorizontal : trVertical; }
    void SetOrientation(TTrackBarOrientation o) { setOrientation(o == trHorizontal ? Qt::Horizontal : Qt::Vertical); }
    TNotifyEvent OnChange;
};

class TStatusBar : public TControlOf<QStatusBar> {
public:
    explicit TStatusBar(QWidget* parent);
    // Panels as VCL numbers them; panel 0 exists from the start.
    int PanelCount() const { return int(panels_.size()); }
    void AddPanel(int width = 100);
    QString PanelText(int index) const;
    void SetPanelText(int index, const QString& text);
    QString SimpleText() const { return simpleText_; }
    void SetSimpleText(const QString& text);

private:
    std::vector<QLabel*> panels_;
    QString simpleText_;
};

class TRichEdit;

// The character attributes applied to text added from now on (SelAttributes of VCL).
class TTextAttributes {
public:
    explicit TTextAttributes(TRichEdit* owner) : owner_(owner) {}
    int Size() const;
    void SetSize(int points);
    TColor Color() const;
    void SetColor(TColor color);
    QString Name() const;
    void SetName(const QString& family);
    TFontStyles Style() const;
    void SetStyle(TFontStyles style);

private:
    TRichEdit* owner_;
};

class TRichEdit : public TControlOf<QTextEdit> {
public:
    explicit TRichEdit(QWidget* parent);
    ~TRichEdit() override;
    TStrings& Lines() { return *lines_; }
    TTextAttributes& SelAttributes() { return selAttributes_; }
    QString Text() const
    {
        vcl::NoteRead(this);
        return toPlainText();
    }
    void SetText(const QString& text);
    void Clear();
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool on) { plainText_ = on; }
    bool WordWrap() const;
    void SetWordWrap(bool on);
    int SelStart() const;
    void SetSelStart(int pos);
    // Scrolls so that the caret is visible.
    void ScrollToCaret() { ensureCursorVisible(); }
    // The formatted text of a line (attributes of its first character).
    QTextCharFormat LineFormat(int index) const;

    TNotifyEvent OnChange;

    // Internal: the format applied to new text.
    QTextCharFormat& CurrentFormat() { return format_; }

private:
    class Lines_;
    TStrings* lines_;
    TTextAttributes selAttributes_;
    QTextCharFormat format_;
    bool plainText_ = false;
};

class TMonthCalendar : public TControlOf<QCalendarWidget> {
public:
    explicit TMonthCalendar(QWidget* parent);
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime d);
    TNotifyEvent OnChange; // user changes only, as VCL's OnClick
};

enum TDateTimeKind { dtkDate, dtkTime };

class TDateTimePicker : public TControlOf<QDateTimeEdit> {
public:
    explicit TDateTimePicker(QWidget* parent);
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime d);
    rtl::TDateTime Time() const;
    void SetTime(rtl::TDateTime t);
    rtl::TDateTime DateTime() const;
    void SetDateTime(rtl::TDateTime dt);
    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind kind);
    TNotifyEvent OnChange;

private:
    TDateTimeKind kind_ = dtkDate;
    bool programmatic_ = false;
};

class TImageList;
class TTreeNode;

class TTreeView : public TControlOf<QTreeWidget> {
public:
    explicit TTreeView(QWidget* parent);
    ~TTreeView() override;
    // parent nullptr adds a top-level node.
    TTreeNode* AddChild(TTreeNode* parent, const QString& text, void* nodeData = nullptr);
    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    int Count() const { return int(nodes_.size()); }
    TTreeNode* Item(int index) const { return nodes_.at(size_t(index)).get(); }
    void Clear();
    void FullExpand() { expandAll(); }
    void FullCollapse() { collapseAll(); }
    // The pictures of the nodes' image indexes (not owned; null: no pictures).
    void SetImages(TImageList* images) { images_ = images; }
    TImageList* Images() const { return images_; }
    TNotifyEvent OnChange;

    TTreeNode* NodeOf(QTreeWidgetItem* item) const;

private:
    std::vector<std::unique_ptr<TTreeNode>> nodes_;
    TImageList* images_ = nullptr;
    bool programmatic_ = false;
};

class TTreeNode {
public:
    QString Text() const { return item_->text(0); }
    void SetText(const QString& t) { item_->setText(0, t); }
    void* Data() const { return data_; }
    void SetData(void* d) { data_ = d; }
    int Level() const;
    TTreeNode* Parent() const;
    bool Expanded() const { return item_->isExpanded(); }
    void SetExpanded(bool on) { item_->setExpanded(on); }
    // The picture of the tree's image list the node shows; -1 (or an index out of the list) none.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    QTreeWidgetItem* Item() const { return item_; }

private:
    friend class TTreeView;
    TTreeNode(TTreeView* tree, QTreeWidgetItem* item, void* data) : tree_(tree), item_(item), data_(data) {}
    TTreeView* tree_;
    QTreeWidgetItem* item_;
    void* data_;
    int imageIndex_ = -1;
};
