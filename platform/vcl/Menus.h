#pragma once
// Main and popup menus with shortcuts.

#include "platform/vcl/Controls.h"

#include <QObject>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QMenuBar;
class TForm;

// VCL shortcut value: virtual key plus scShift / scCtrl / scAlt.
using TShortCut = int;
constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
TShortCut ShortCut(Word key, TShiftState shift = {});
TShortCut TextToShortCut(const QString& text); // "Ctrl+F9", "F2", "Alt+X"
QString ShortCutToText(TShortCut shortCut);

class TMenuItem {
public:
    explicit TMenuItem(TMenuItem* parent = nullptr, const QString& caption = QString());
    ~TMenuItem();
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    QString Caption() const;
    void SetCaption(const QString& caption); // "-" makes a separator
    bool Enabled() const;
    void SetEnabled(bool on);
    bool Visible() const;
    void SetVisible(bool on);
    bool Checked() const;
    void SetChecked(bool on);
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    QString Name() const { return name_; }
    void SetName(const QString& n) { name_ = n; }
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }
    int Count() const { return int(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(size_t(index)).get(); }
    TMenuItem* Add(const QString& caption);
    TMenuItem* Parent() const { return parent_; }
    // Runs OnClick inside the exception guard.
    void Click();

    TNotifyEvent OnClick;

    QAction* Action() const { return action_; }
    QMenu* SubMenu(); // created with the first child

private:
    friend class TMainMenu;
    TMenuItem* parent_;
    bool barRoot_ = false; // the bar's root: its items go on the bar, not in a submenu
    QAction* action_;
    QMenu* subMenu_ = nullptr;
    std::vector<std::unique_ptr<TMenuItem>> items_;
    TShortCut shortCut_ = 0;
    QString name_;
    int tag_ = 0;
};

class TMainMenu {
public:
    // The menu bar is placed at the top of the form.
    explicit TMainMenu(TForm* form);
    ~TMainMenu();
    TMenuItem* Items() { return &root_; }
    TMenuItem* Add(const QString& caption);
    QMenuBar* MenuBar() const { return bar_; }

private:
    TMenuItem root_;
    QMenuBar* bar_;
    TForm* form_;
};

class TPopupMenu {
public:
    explicit TPopupMenu(QWidget* owner = nullptr);
    ~TPopupMenu();
    TMenuItem* Items() { return &root_; }
    TMenuItem* Add(const QString& caption);
    // Shows the menu at a screen position; under the test support it returns at once.
    void Popup(int x, int y);
    TNotifyEvent OnPopup;

private:
    TMenuItem root_;
    QWidget* owner_;
};
