#pragma once
// The typed entry control of the screens: a flat edit whose kind gives it an input discipline
// (text, money with an inline calculator, bank-style money, whole numbers, dates and times,
// telephone numbers), a numeric value kept in step with its text, and formatting on exit.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QPointer>

#include <cstdint>
#include <functional>

namespace TFlatEditUnit {
// The screens' "Tahoma", drawn in the face the font table gives it (platform/vcl/Fonts.h).
inline constexpr char FontName[] = "Tahoma";
} // namespace TFlatEditUnit

enum class Tmiravtipo : uint8_t { Texto, Moeda, Banco, Numero, Data, DataHora, Hora, Telefone };

// What the last paint of the control drew: fill, the outer border and the two frames inside it.
struct TFlatPaintState {
    bool Active = false;
    bool Framed = true; // false in the yellow case: the active fill alone, no frame
    TColor Fill = clWhite;
    TColor Outer = clBlack;
    TColor Inner = clWhite;
};

class TCustomFlatEdit : public TEdit {
public:
    explicit TCustomFlatEdit(QWidget* parent);
    ~TCustomFlatEdit() override;

    // ---- Value keeping and formatting --------------------------------------------------
    // Refreshes Mirav_Value from the text (every kind but Texto and Data); a lone blank is emptied.
    void UpdateValue();
    // The digits, commas and minus signs of a text.
    static QString NumberChars(const QString& text);
    // A number text laid out for the kind and its decimal places ("" counts as 0).
    QString FormatNumberText(const QString& numberText) const;
    // Runs after the screen's own OnExit; also once when the kind becomes Moeda.
    void FormatOnExit();

    // ---- The kinds' handlers (installed by SetMirav_Tipo; a screen may replace any) -----
    void ValueChange(TObject* Sender);
    void MoneyKeyPress(TObject* Sender, QChar& Key);
    void BankKeyPress(TObject* Sender, QChar& Key);
    void NumberKeyPress(TObject* Sender, QChar& Key);
    void CalcKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void PhoneChange(TObject* Sender);
    void DateEnter(TObject* Sender);
    void DateClick(TObject* Sender);
    void DateKeyPress(TObject* Sender, QChar& Key);
    void DateKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void DateTimeChange(TObject* Sender);

    // ---- Painting ------------------------------------------------------------------------
    void PaintFrame();
    void CalcAdvColors();
    void AdjustHeightToFont();
    // The form has built the control: the height follows the font.
    void Loaded();
    const TFlatPaintState& PaintedState() const { return painted_; }
    bool MouseOver() const { return mouseOver_; }

    // ---- Inline calculator ---------------------------------------------------------------
    double RunningValue() const { return running_; }
    QString PendingOperator() const { return pendingOp_; }
    TShape* CalculatorBox() const { return box_; }
    TLabel* OperatorLabel() const { return opLabel_; }
    TLabel* RunningValueLabel() const { return runLabel_; }
    bool TypingMark() const { return typingMark_; }

    // "Now" of the date and time kinds; an empty clock is the system clock.
    using TClock = std::function<rtl::TDateTime()>;
    static void SetClock(TClock clock);
    static rtl::TDateTime ClockNow();

protected:
    TColor ColorFocused() const { return colorFocused_; }
    TColor ColorBorder() const { return colorBorder_; }
    TColor ColorFlat() const { return colorFlat_; }
    void SetColorFocused(TColor c) { SetColorByIndex(0, c); }
    void SetColorBorder(TColor c) { SetColorByIndex(1, c); }
    void SetColorFlat(TColor c) { SetColorByIndex(2, c); }
    // 0 focused, 1 border, 2 flat (which also clears ParentColor).
    void SetColorByIndex(int index, TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool on);
    int AdvColorFocused() const { return advColorFocused_; }
    void SetAdvColorFocused(int step);
    int AdvColorBorder() const { return advColorBorder_; }
    void SetAdvColorBorder(int step);
    bool UseAdvColors() const { return useAdvColors_; }
    void SetUseAdvColors(bool on);
    Tmiravtipo Mirav_Tipo() const { return kind_; }
    void SetMirav_Tipo(Tmiravtipo kind);
    int Mirav_Casasdecimais() const { return decimals_; }
    void SetMirav_Casasdecimais(int places) { decimals_ = places; }
    double Mirav_Value() const { return value_; }
    void SetMirav_Value(double x);

    void DoExit() override;
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QString ZeroString() const;
    QString FormatNumber(double n) const;
    TColor ParentsColor() const;
    void ApplyFill(TColor fill);
    void ParentColorChanged();

    // Calculator
    void CalcOperator(QChar op);
    void CalcEquals();
    void CalcFail();
    void RemoveDisplay();
    void BuildDisplay(const QString& op, bool withRunningValue);
    bool CalculationShown() const;
    QString PastedText(bool keepComma) const;

    // Date and time entry
    void SelectOne(int start);
    void LeftStep(Word key);
    void RightStep(Word key);
    void Rewrite(const QString& text);
    void FocusBack();
    void FormatDateOnExit();
    QString YearText(rtl::TDateTime now) const;

    QPointer<TShape> box_;
    QPointer<TLabel> opLabel_;
    QPointer<TLabel> runLabel_;
    Tmiravtipo kind_ = Tmiravtipo::Texto;
    double running_ = 0;
    int decimals_ = 2;
    bool useAdvColors_ = false;
    int advColorFocused_ = 10;
    int advColorBorder_ = 50;
    bool parentColor_ = false;
    TColor colorFocused_ = 0xF5CAAF;
    TColor colorBorder_ = 0xBB8B57;
    TColor colorFlat_ = 0xFFFFFF;
    bool mouseOver_ = false;
    double value_ = 0;
    QString pendingOp_;
    bool typingMark_ = false;

    bool constructed_ = false;
    bool loaded_ = false;
    bool stepAfterKey_ = false;
    bool applyingFill_ = false;
    TFlatPaintState painted_;
};

class TFlatEdit : public TCustomFlatEdit {
public:
    explicit TFlatEdit(QWidget* parent) : TCustomFlatEdit(parent) {}

    using TCustomFlatEdit::AdvColorBorder;
    using TCustomFlatEdit::AdvColorFocused;
    using TCustomFlatEdit::ColorBorder;
    using TCustomFlatEdit::ColorFlat;
    using TCustomFlatEdit::ColorFocused;
    using TCustomFlatEdit::Mirav_Casasdecimais;
    using TCustomFlatEdit::Mirav_Tipo;
    using TCustomFlatEdit::Mirav_Value;
    using TCustomFlatEdit::ParentColor;
    using TCustomFlatEdit::SetAdvColorBorder;
    using TCustomFlatEdit::SetAdvColorFocused;
    using TCustomFlatEdit::SetColorBorder;
    using TCustomFlatEdit::SetColorByIndex;
    using TCustomFlatEdit::SetColorFlat;
    using TCustomFlatEdit::SetColorFocused;
    using TCustomFlatEdit::SetMirav_Casasdecimais;
    using TCustomFlatEdit::SetMirav_Tipo;
    using TCustomFlatEdit::SetMirav_Value;
    using TCustomFlatEdit::SetParentColor;
    using TCustomFlatEdit::SetUseAdvColors;
    using TCustomFlatEdit::UseAdvColors;
};
