#pragma once
// Panels, radio groups, images, shapes and the timer.

#include "platform/vcl/StdCtrls.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QObject>

#include <vector>

class QTimer;
class QRadioButton;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TControlOf<QFrame> {
public:
    explicit TPanel(QWidget* parent);
    QString Caption() const
    {
        vcl::NoteRead(this);
        return caption_;
    }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut cut);
    void SetColor(TColor color) override;
    TColor Color() const override { return color_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    TAlignment alignment_ = taCenter;
    TBevelCut bevelOuter_ = bvRaised;
    TColor color_ = clBtnFace;
};

class TRadioGroup : public TControlOf<QGroupBox> {
public:
    explicit TRadioGroup(QWidget* parent);
    ~TRadioGroup() override;
    QString Caption() const
    {
        vcl::NoteRead(this);
        return title();
    }
    void SetCaption(const QString& caption) { setTitle(caption); }
    TStrings& Items() { return *items_; }
    int ItemIndex() const
    {
        vcl::NoteRead(this);
        return itemIndex_;
    }
    // Fires OnClick when the choice changes (also when set in code, as VCL).
    void SetItemIndex(int index);
    int Columns() const { return columns_; }
    void SetColumns(int n);
    QRadioButton* Button(int index) const;
    int ButtonCount() const { return int(buttons_.size()); }

    // Internal: rebuilds the option buttons from the items.
    void RebuildButtons();

protected:
    virtual void Changed() {}
    void resizeEvent(QResizeEvent* e) override;

private:
    class Items_;
    TStrings* items_;
    QStringList texts_;
    std::vector<QRadioButton*> buttons_;
    int itemIndex_ = -1;
    int columns_ = 1;
    bool updating_ = false;
    friend class Items_;
    void ArrangeButtons();
};

// A picture held by an image: a file, or an image built in code.
class TPicture {
public:
    void LoadFromFile(const QString& path); // rtl::Exception-free: an unreadable file leaves it empty
    void Assign(const QImage& image);
    void Clear() { Assign(QImage()); }
    bool Empty() const { return image_.isNull(); }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Image() const { return image_; }
    std::function<void()> OnChange;

private:
    QImage image_;
};

class TImage : public TControlOf<QLabel> {
public:
    explicit TImage(QWidget* parent);
    TPicture& Picture() { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool on);
    bool Proportional() const { return proportional_; }
    void SetProportional(bool on);
    bool Center() const { return center_; }
    void SetCenter(bool on);
    void SetTransparent(bool) {}

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdatePixmap();
    TPicture picture_;
    bool stretch_ = false;
    bool proportional_ = false;
    bool center_ = false;
};

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TControlOf<QWidget> {
public:
    explicit TShape(QWidget* parent);
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType s)
    {
        shape_ = s;
        update();
    }
    TColor BrushColor() const { return brush_; }
    void SetBrushColor(TColor c)
    {
        brush_ = c;
        update();
    }
    TColor PenColor() const { return pen_; }
    void SetPenColor(TColor c)
    {
        pen_ = c;
        update();
    }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    TShapeType shape_ = stRectangle;
    TColor brush_ = clWhite;
    TColor pen_ = clBlack;
};

class TBevel : public TControlOf<QFrame> {
public:
    explicit TBevel(QWidget* parent);
};

// A bar that resizes, by dragging it, the aligned control it sits against (alLeft or alRight:
// its width; alTop or alBottom: its height), never below MinSize.
class TSplitter : public TControlOf<QFrame> {
public:
    explicit TSplitter(QWidget* parent);
    int MinSize() const { return minSize_; }
    void SetMinSize(int v) { minSize_ = v; }
    // The control the splitter resizes now (nullptr when none sits against it).
    TControl* ResizedControl() const;
    TNotifyEvent OnMoved;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TControl* dragged_ = nullptr;
    int startPos_ = 0;
    int startSize_ = 0;
    int minSize_ = 30;
};

// Fires OnTimer every Interval milliseconds while enabled; enabling starts it.
class TTimer : public QObject {
public:
    explicit TTimer(QObject* owner = nullptr);
    ~TTimer() override;
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    QString Name() const { return objectName(); }
    void SetName(const QString& n) { setObjectName(n); }
    int Tag() const { return tag_; }
    void SetTag(int t) { tag_ = t; }
    // Runs OnTimer now, inside the exception guard (tests fire timers this way).
    void Fire();
    bool Running() const;

    TNotifyEvent OnTimer;

    // With manual timers no Qt timer runs: timers fire only through Fire(). Tests use it.
    static void SetManualTimers(bool on);
    static bool ManualTimers();

private:
    void Restart();
    QTimer* timer_;
    int interval_ = 1000;
    bool enabled_ = true;
    int tag_ = 0;
};
