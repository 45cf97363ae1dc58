/*
 * Gives Qt's edit, label, button, check, list and group widgets the properties and events of VCL
 * controls. Each control class derives from TControlOf over its Qt widget, so many accessors
 * simply forward to that widget, and what the widget does not keep in VCL's terms is held in
 * fields with a trailing underscore. The inline getters for text, caption, checked state and item
 * index call vcl::NoteRead before they return, so a read of a control can be observed. Memo, combo
 * box and list box hand out their lines as a TStrings reference, which must not be used after the
 * control is gone.
 */
#pragma once
// Standard controls: edits, memo, label, buttons, check and radio boxes, combo and list boxes.

#include "platform/rtl/Alignment.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>

#include <optional>

// A list of lines owned by a control (Lines of a memo, Items of a list).
class TStrings {
public:
    // The controls hold their nested list classes through a TStrings pointer, and deleting such an
    // object through that pointer needs a virtual destructor.
    virtual ~TStrings() = default;
    // Count, Get, Put, Insert, Delete and Clear are the storage a subclass has to supply. The
    // remaining methods are not virtual, so they behave alike for every kind of list.
    virtual int Count() const = 0;
    virtual QString Get(int index) const = 0;
    virtual void Put(int index, const QString& s) = 0;
    virtual void Insert(int index, const QString& s) = 0;
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    int Add(const QString& s);
    // Returns a copy, so list[0] = s compiles but changes only the temporary. Put() is the way to
    // replace a line.
    QString operator[](int index) const { return Get(index); }
    QString Strings(int index) const { return Get(index); }
    int IndexOf(const QString& s) const; // case-insensitive, as VCL lists
    QString Text() const;                // lines joined by line breaks, one after the last
    void SetText(const QString& text);
    QStringList ToStringList() const;
    void Assign(const QStringList& lines);
    void AddStrings(const QStringList& lines);
    // Both calls do nothing: changes made between them are neither held back nor batched, and an
    // unbalanced pair has no effect.
    void BeginUpdate() {}
    void EndUpdate() {}
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// ReadOnly and Modified are asked of the QLineEdit itself, while the length limit, password
// character, letter case and AutoSelect come back from fields. Set those through the methods here,
// since a direct call such as setMaxLength() would leave the field behind.
class TEdit : public TControlOf<QLineEdit> {
public:
    explicit TEdit(QWidget* parent);
    QString Text() const
    {
        // Reports the read before the value is handed out. SelText() and Modified() return without
        // this notice.
        vcl::NoteRead(this);
        return text();
    }
    void SetText(const QString& text);
    // Goes through SetText, so clearing follows the same path as any other change of text by the
    // program.
    void Clear() { SetText(QString()); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length); // 0: no limit
    QChar PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(QChar c);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);
    TAlignment Alignment() const;
    void SetAlignment(TAlignment a);
    // 0-based caret and selection, as VCL.
    int SelStart() const;
    void SetSelStart(int pos);
    int SelLength() const;
    void SetSelLength(int length);
    QString SelText() const { return selectedText(); }
    void SetSelText(const QString& text);
    void SelectAll() { selectAll(); }
    bool Modified() const { return isModified(); }
    void SetModified(bool on) { setModified(on); }
    bool AutoSelect() const { return autoSelect_; }
    // Stores the flag only; the current selection stays as it is.
    void SetAutoSelect(bool on) { autoSelect_ = on; }

    TNotifyEvent OnChange;

protected:
    void DoEnter() override;
    // Applies CharCase to a typed character.
    QChar TranslateTyped(QChar c) const;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // 0 means no limit here, but a QLineEdit with a maximum of 0 would accept no text at all, so
    // the value cannot be handed to setMaxLength() unchanged.
    int maxLength_ = 0;
    // Starts as the null character, which in VCL means that the text is shown as typed.
    QChar passwordChar_;
    TEditCharCase charCase_ = ecNormal;
    bool autoSelect_ = true;
};

// Edit with a VCL edit mask ("!99/99/0000;1;_": mask, keep literals, blank character).
class TMaskEdit : public TEdit {
public:
    // Text() is not virtual in TEdit, so the version declared here is used only when the static
    // type is TMaskEdit. A call through a TEdit reference returns the plain QLineEdit text
    // instead.
    explicit TMaskEdit(QWidget* parent);
    QString EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask);
    // The text with literals (unless the mask drops them) and blanks as spaces.
    QString Text() const;
    // What the edit shows on screen, blanks and literals included, whatever the mask says about
    // keeping literals.
    QString EditText() const { return displayText(); }
    bool IsMasked() const { return !editMask_.isEmpty(); }

private:
    QString editMask_;
    // Belongs to the second field of the mask, as blank_ does to the third. Without a mask,
    // literals count as kept and the blank is an underscore.
    bool saveLiterals_ = true;
    QChar blank_ = '_';
    // For 99/99/0000 the map is EELEELEEEE: ten positions, with the two slashes at index 2 and 5.
    QString literalMap_; // one char per position: 'L' literal, 'E' editable
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TControlOf<QPlainTextEdit> {
public:
    explicit TMemo(QWidget* parent);
    ~TMemo() override;
    // The reference stays the memo's own; callers must not delete it or keep it longer than the
    // memo.
    TStrings& Lines() { return *lines_; }
    QString Text() const
    {
        // toPlainText() builds the whole text anew on each call, so keep the result rather than
        // calling Text() inside a loop.
        vcl::NoteRead(this);
        return toPlainText();
    }
    void SetText(const QString& text);
    void Clear() { SetText(QString()); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool on) { setReadOnly(on); }
    bool WordWrap() const;
    void SetWordWrap(bool on);
    void SetScrollBars(TScrollStyle style);
    int MaxLength() const { return maxLength_; }
    // QPlainTextEdit has no length limit of its own, so this only records the number. Text already
    // in the memo is not cut.
    void SetMaxLength(int n) { maxLength_ = n; }
    bool WantReturns() const { return wantReturns_; }
    // In VCL, false leaves Enter to the form's default button instead of starting a new line.
    void SetWantReturns(bool on) { wantReturns_ = on; }
    int SelStart() const;
    void SetSelStart(int pos);
    void SelectAll() { selectAll(); }

    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Only declared here; since lines_ has the base type, users of this header do not need the
    // definition.
    class Lines_;
    TStrings* lines_;
    int maxLength_ = 0;
    bool wantReturns_ = true;
};

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TControlOf<QLabel> {
public:
    explicit TLabel(QWidget* parent);
    QString Caption() const
    {
        vcl::NoteRead(this);
        // Returns the stored caption rather than QLabel's text(), so what is drawn may differ from
        // what the program assigned.
        return caption_;
    }
    void SetCaption(const QString& caption);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool WordWrap() const { return wordWrap(); }
    void SetWordWrap(bool on) { setWordWrap(on); }
    void SetAlignment(TAlignment a);
    void SetLayout(TTextLayout l);
    bool ShowAccelChar() const { return showAccel_; }
    void SetShowAccelChar(bool on);
    void SetFocusControl(TControl* control);
    void SetColor(TColor color) override;

private:
    void Refresh_();
    QString caption_;
    bool transparent_ = true;
    bool autoSize_ = true;
    bool showAccel_ = true;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
};

// The display form of a caption: "&&" is an ampersand, a single "&" marks the accelerator.
QString StripAccelerator(const QString& caption);

class TButton : public TControlOf<QPushButton> {
public:
    explicit TButton(QWidget* parent);
    QString Caption() const
    {
        vcl::NoteRead(this);
        return text();
    }
    void SetCaption(const QString& caption)
    {
        setText(caption);
        // Has to follow setText, so that it works with the new caption and not the previous one.
        look::FitText(this);
    }
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    bool Default() const { return default_; }
    // Kept in a field and not passed to QPushButton::setDefault(), so ask Default() and not
    // isDefault().
    void SetDefault(bool on) { default_ = on; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    void Click() override;
    bool ClickOnMouseRelease() const override { return false; }

private:
    // In VCL a button with mrNone does not end a modal form when clicked.
    TModalResult modalResult_ = mrNone;
    bool default_ = false;
    bool cancel_ = false;
    bool inClick_ = false;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(QWidget* parent) : TButton(parent) {}
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind kind);
    void LoadGlyph(const QString& path);

private:
    TBitBtnKind kind_ = bkCustom;
};

// Never takes the focus, as VCL speed buttons.
class TSpeedButton : public TControlOf<QToolButton> {
public:
    explicit TSpeedButton(QWidget* parent);
    QString Caption() const
    {
        vcl::NoteRead(this);
        return text();
    }
    // Unlike TButton, a speed button is not refitted to its caption, so its size stays as set.
    void SetCaption(const QString& caption) { setText(caption); }
    bool Flat() const { return autoRaise(); }
    // With autoRaise on, QToolButton draws its raised frame only while the mouse is over it.
    void SetFlat(bool on) { setAutoRaise(on); }
    // A QToolButton can be checked only while it is checkable, so this stays false for a plain
    // push button.
    bool Down() const { return isChecked(); }
    void SetDown(bool on);
    void LoadGlyph(const QString& path);
    void Click() override;
    bool ClickOnMouseRelease() const override { return false; }
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCheckBox : public TControlOf<QCheckBox> {
public:
    explicit TCheckBox(QWidget* parent);
    QString Caption() const
    {
        vcl::NoteRead(this);
        return text();
    }
    void SetCaption(const QString& caption)
    {
        setText(caption);
        look::FitText(this);
    }
    bool Checked() const
    {
        vcl::NoteRead(this);
        return isChecked();
    }
    // Fires OnClick when the state changes, as VCL does.
    void SetChecked(bool on);
    TCheckBoxState State() const;
    void SetState(TCheckBoxState s);
    bool AllowGrayed() const { return isTristate(); }
    void SetAllowGrayed(bool on) { setTristate(on); }
    void Click() override;
    bool ClickOnMouseRelease() const override { return false; }
};

class TRadioButton : public TControlOf<QRadioButton> {
public:
    explicit TRadioButton(QWidget* parent);
    QString Caption() const
    {
        vcl::NoteRead(this);
        return text();
    }
    void SetCaption(const QString& caption)
    {
        setText(caption);
        look::FitText(this);
    }
    bool Checked() const
    {
        vcl::NoteRead(this);
        return isChecked();
    }
    // Fires OnClick when the button becomes checked.
    void SetChecked(bool on);
    void Click() override;
    bool ClickOnMouseRelease() const override { return false; }
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList };

class TComboBox : public TControlOf<QComboBox> {
public:
    explicit TComboBox(QWidget* parent);
    ~TComboBox() override;
    TStrings& Items() { return *items_; }
    int ItemIndex() const
    {
        vcl::NoteRead(this);
        // -1 when no entry is current.
        return currentIndex();
    }
    // Does not fire OnChange (VCL fires it only for the user's changes).
    void SetItemIndex(int index);
    QString Text() const
    {
        vcl::NoteRead(this);
        return currentText();
    }
    void SetText(const QString& text);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle style);
    void SetDropDownCount(int n) { setMaxVisibleItems(n); }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on);
    TEditCharCase CharCase() const { return charCase_; }
    // Stores the case without converting the text already shown.
    void SetCharCase(TEditCharCase c) { charCase_ = c; }
    void SelectAll();
    bool DroppedDown() const;
    void SetDroppedDown(bool on);

    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;

protected:
    // QComboBox opens and closes its list through these virtuals. They are public in Qt but
    // protected here, so code holding a TComboBox uses SetDroppedDown().
    void showPopup() override;
    void hidePopup() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    class Items_;
    TStrings* items_;
    TComboBoxStyle style_ = csDropDown;
    TEditCharCase charCase_ = ecNormal;
    bool sorted_ = false;
    bool programmatic_ = false;
    // A key's edits (the letter and the entry it completes) are one change, reported once the
    // key is done; the activation of a text already reported (Enter, the list's choice) is not
    // a change of its own.
    int typing_ = 0;
    // Optional, so that an empty text already reported can be told from no report at all.
    std::optional<QString> reported_;
};

class TListBox : public TControlOf<QListWidget> {
public:
    explicit TListBox(QWidget* parent);
    ~TListBox() override;
    TStrings& Items() { return *items_; }
    int ItemIndex() const
    {
        vcl::NoteRead(this);
        // -1 when there is no current row. With multiple selection this is the current row, which
        // need not be selected; Selected() tells that for each row.
        return currentRow();
    }
    void SetItemIndex(int index);
    bool MultiSelect() const;
    void SetMultiSelect(bool on);
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const;
    // QListWidget keeps this flag itself, whereas TComboBox needs sorted_ because QComboBox has no
    // such property.
    bool Sorted() const { return isSortingEnabled(); }
    void SetSorted(bool on);
    void Clear() { items_->Clear(); }

private:
    class Items_;
    TStrings* items_;
    bool programmatic_ = false;
};

class TGroupBox : public TControlOf<QGroupBox> {
public:
    explicit TGroupBox(QWidget* parent);
    QString Caption() const
    {
        vcl::NoteRead(this);
        return title();
    }
    // QGroupBox reads "&" as the mnemonic mark and "&&" as one ampersand, as VCL captions do, so
    // the caption needs no conversion.
    void SetCaption(const QString& caption) { setTitle(caption); }
};
