#pragma once
// "Aguarde": a small modal box that shows a text and a bar for a fixed short time while the
// caller waits for something outside the program. Showing it modally is the wait.

#include "platform/vcl/Forms.h"

class TcadSleepF : public TForm {
public:
    explicit TcadSleepF(QWidget* owner = nullptr);

    TLabel* Label1;             // the caller's text
    TProgressBar* ProgressBar1; // one step per tick up to its maximum (the caller's count)
    TTimer* Timer1;             // 250 ms, from the show

    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);

    // Text and count in one call, as every caller sets them.
    void Setup(const QString& text, int maximum);

protected:
    void reject() override;

private:
    bool done_ = false;
};

namespace cadSleepU {
// Creates the box, shows it modally with the text and count, frees it.
void Wait(QWidget* owner, const QString& text, int maximum);
} // namespace cadSleepU
