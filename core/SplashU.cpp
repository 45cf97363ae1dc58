/*
 * Shows a frameless, always-on-top busy window whose status line callers change through
 * ShowStatus. The constructor builds the controls and hooks FormPaint, which draws the border.
 */
#include "core/SplashU.h"

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QPainter>

TSplashF* SplashF = nullptr;

TSplashF::TSplashF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("SplashF"));
    // Without a system border the window has no edge of its own; FormPaint supplies one.
    SetBorderStyle(bsNone);
    SetPosition(poScreenCenter);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    SetClientSize(577, 234);
    SetColor(clWhite);

    Label1 = new TLabel(this);
    Label1->SetName(QStringLiteral("Label1"));
    Label1->SetCaption(QStringLiteral("Aguarde..."));
    Label1->Font().SetSize(20);
    Label1->Font().SetBold(true);
    Label1->SetBounds(24, 24, 529, 40);

    Label2 = new TLabel(this);
    Label2->SetName(QStringLiteral("Label2"));
    Label2->SetAutoSize(false);
    Label2->SetBounds(24, 90, 529, 30);
    Label2->Font().SetSize(12);
    Label2->SetCaption(QStringLiteral("PREPARANDO PARA INICIALIZAÇÃO"));

    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(100);
    ProgressBar1->SetBounds(24, 135, 529, 18);
    ProgressBar1->SetVisible(false);

    Label3 = new TLabel(this);
    Label3->SetName(QStringLiteral("Label3"));
    Label3->SetAutoSize(false);
    Label3->SetBounds(24, 190, 529, 24);
    Label3->SetCaption(QStringLiteral("* Lembre-se de verificar se seus backups estão sendo realizados"));

    OnPaint = [this](TObject* s) { FormPaint(s); };
    DoCreate();
}

TSplashF::~TSplashF()
{
    // The global is cleared only if it points to this window, so destroying another instance
    // leaves it intact.
    if (SplashF == this) SplashF = nullptr;
}

void TSplashF::FormPaint(TObject*)
{
    TCanvas* c = Canvas();
    c->Pen().SetColor(clNavy);
    c->Pen().SetWidth(3);
    // A pen 3 wide reaches one pixel either side of its line, so the inset of 1 keeps the frame
    // inside the window.
    c->Rectangle(1, 1, width() - 1, height() - 1);
}

void TSplashF::ShowStatus(const QString& text)
{
    Label2->SetCaption(text);
    Show();
    BringToFront();
    // Pending events are handled now, so the text appears even if the caller then blocks in long
    // work.
    Application->ProcessMessages();
}
