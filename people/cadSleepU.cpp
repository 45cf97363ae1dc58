/*
 * Shows a modal box whose progress bar is driven by a timer, and closes it when the bar is full.
 * Wait holds the caller for that time.
 */
#include "people/cadSleepU.h"

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

TcadSleepF::TcadSleepF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadSleepF"));
    SetCaption(QStringLiteral("Aguarde"));
    SetClientSize(320, 90);
    SetPosition(poScreenCenter);
    // A minimise button and no close button: the box closes itself.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Desconectando catraca...."));
    Label1->SetBounds(16, 14, 288, 20);
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(100);
    ProgressBar1->SetPosition(0);
    ProgressBar1->SetBounds(16, 44, 288, 22);
    Timer1 = new TTimer(this);
    Timer1->SetInterval(250);
    Timer1->SetEnabled(false);
    OnShow = [this](TObject* s) { FormShow(s); };
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    DoCreate();
}

void TcadSleepF::Setup(const QString& text, int maximum)
{
    Label1->SetCaption(text);
    ProgressBar1->SetMax(maximum);
}

// Resets the bar and the flag, so that each show starts a full wait.
void TcadSleepF::FormShow(TObject*)
{
    done_ = false;
    ProgressBar1->SetPosition(0);
    Timer1->SetEnabled(true);
}

void TcadSleepF::Timer1Timer(TObject*)
{
    // One step per 250 ms tick: a maximum of 20 keeps the box open for about 5 seconds, the
    // initial 100 for about 25.
    ProgressBar1->SetPosition(ProgressBar1->Position() + 1);
    if (ProgressBar1->Position() < ProgressBar1->Max()) return;
    Timer1->SetEnabled(false);
    // Set before Close, because reject() refuses to end the box while the flag is false.
    done_ = true;
    Close();
}

// Escape does not end the wait early.
void TcadSleepF::reject()
{
    if (done_) TForm::reject();
}

namespace cadSleepU {
void Wait(QWidget* owner, const QString& text, int maximum)
{
    // The box lives on the stack and is gone when ShowModal returns.
    TcadSleepF box(owner);
    box.Setup(text, maximum);
    box.ShowModal();
}
} // namespace cadSleepU
