/*
 * Flashes a warning over the whole screen and closes without any action by the user. FormShow
 * resets the count and starts the timer; Timer1Timer swaps the colours and ends the run, about 650
 * ms after the start with five ticks of 130 ms.
 */
#include "pos/cadTelaVermelhaU.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

TcadTelaVermelhaF::TcadTelaVermelhaF(QWidget* owner, const QString& text) : TForm(owner)
{
    setObjectName(QStringLiteral("cadTelaVermelhaF"));
    SetCaption(QString());
    SetBorderStyle(bsNone);
    SetWindowState(wsMaximized);
    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetAlign(alClient);
    Panel1->SetCaption(text.isEmpty() ? QStringLiteral("PRODUTO NÃO CASTRADO") : text);
    Panel1->Font().SetSize(48);
    Panel1->Font().SetBold(true);
    Panel1->SetColor(clRed);
    Panel1->Font().SetColor(clBlack);
    Timer1 = new TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    Timer1->SetInterval(130);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](TObject* s) { Timer1Timer(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

TcadTelaVermelhaF::~TcadTelaVermelhaF() { Timer1->SetEnabled(false); }

void TcadTelaVermelhaF::FormShow(TObject*)
{
    Ticks = 0;
    Timer1->SetEnabled(true);
}

void TcadTelaVermelhaF::Timer1Timer(TObject*)
{
    // The panel's own colour is the state: red with black text becomes black with white text, and
    // back.
    const bool red = Panel1->Color() == clRed;
    Panel1->SetColor(red ? clBlack : clRed);
    Panel1->Font().SetColor(red ? clWhite : clBlack);
    if (++Ticks < kTicks) return;
    Timer1->SetEnabled(false);
    Close();
}
