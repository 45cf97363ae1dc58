/*
 * Builds a small borderless status window and shows it without taking the keyboard from the screen
 * in use. The constructor sets the window flags and lays out the two labels, while
 * ShowWithoutFocus positions the window, shows it and hands activation back if the window system
 * moved it. SharedStatusPanel keeps one parentless instance for callers that need a common one.
 */
#include "fiscal/issuing/StatusNFEU.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

TfrmStatus::TfrmStatus(QWidget* owner) : TForm(owner)
{
    SetName(QStringLiteral("frmStatus"));
    SetBorderStyle(bsNone);
    SetPosition(poMainFormCenter);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Shown over a screen still in use: it never takes the keyboard from it.
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    setFocusPolicy(Qt::NoFocus);
    SetClientSize(481, 45);

    Panel1 = new TPanel(this);
    Panel1->SetName(QStringLiteral("Panel1"));
    Panel1->SetColor(clBlack);
    Panel1->SetBounds(0, 0, 481, 45);

    // Two pixels of the black panel show around the labels.
    frmStatus = new TLabel(Panel1);
    frmStatus->SetName(QStringLiteral("frmStatusTitle"));
    frmStatus->SetAutoSize(false);
    frmStatus->SetTransparent(false);
    frmStatus->SetBounds(2, 2, 477, 17);
    // TColor holds blue in the high byte and red in the low one, so EF AE 87 reads backwards as
    // the RGB value beside it.
    frmStatus->SetColor(TColor(0xEFAE87)); // #87AEEF
    frmStatus->Font().SetName(QStringLiteral("Tahoma"));
    frmStatus->Font().SetSize(10);
    frmStatus->Font().SetColor(clWhite);
    frmStatus->SetCaption(QStringLiteral(" Status NF-e"));

    lblStatus = new TLabel(Panel1);
    lblStatus->SetName(QStringLiteral("lblStatus"));
    lblStatus->SetAutoSize(false);
    lblStatus->SetTransparent(false);
    // The title ends at 2 + 17 = 19, where this label starts; it ends at 43, leaving the same two
    // pixels of the 45 at the bottom.
    lblStatus->SetBounds(2, 19, 477, 24);
    lblStatus->SetColor(TColor(0xFAE5D8)); // #D8E5FA
    lblStatus->SetLayout(tlCenter);
    lblStatus->Font().SetName(QStringLiteral("Tahoma"));
    lblStatus->Font().SetSize(11);
    lblStatus->Font().SetBold(true);
    lblStatus->Font().SetColor(clBlack);
    DoCreate();
}

void TfrmStatus::ShowWithoutFocus()
{
    // Taken before show(), because afterwards the active window may already be this one.
    QWidget* emUso = QApplication::activeWindow();
    // Centred only when hidden, so a repeated call doesn't move a visible panel. On a free area of
    // 1920 x 1040 at the origin, the centre (959, 519) less (240, 22) puts the corner at (719,
    // 497).
    if (!isVisible())
        if (QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) raise();
    // Some window systems activate every new window, once their events ran: the keyboard goes
    // back to the screen in use.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (emUso && emUso != this && QApplication::activeWindow() != emUso) emUso->activateWindow();
}

TfrmStatus* SharedStatusPanel(bool create)
{
    // QPointer turns null when the panel is destroyed, so a later call with create builds a new
    // one instead of returning a dangling pointer.
    static QPointer<TfrmStatus> panel;
    if (!panel && create) {
        panel = new TfrmStatus(nullptr);
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, panel.data(), &QObject::deleteLater);
    }
    return panel.data();
}
