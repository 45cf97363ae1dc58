// The journey driver's click: a left press and release in the middle of the named control of the
// active window, through the window system's input, so that focus on click and the control's own
// mouse handlers see what a real mouse gives them.

#include "platform/vcl/Forms.h"
#include "platform/vcl/InputScript.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

using namespace vcltest;

namespace {

// A picture that only the mouse reaches, as the main window's icons: it keeps where it was pressed.
class TPicture : public QWidget {
public:
    using QWidget::QWidget;
    QList<QPoint> presses;
    Qt::MouseButton button = Qt::NoButton;
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        presses << e->position().toPoint();
        button = e->button();
    }
    void mouseReleaseEvent(QMouseEvent*) override
    {
        if (clicked) clicked();
    }
};

// A form that takes the keys it is given.
class TKeyForm : public TForm {
public:
    using TForm::TForm;
    std::function<void(int)> pressed;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (pressed) pressed(e->key());
    }
};

class InputScriptTest : public TScreenTest {};

void RunScript(const QByteArray& text)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("roteiro.txt"));
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(text);
    script.close();
    qputenv("MIRAV_INPUT_SCRIPT", path.toUtf8());
    vcl::StartInputScriptFromEnvironment();
    qunsetenv("MIRAV_INPUT_SCRIPT");
}

// A modal form that does its work in its show, pumping events meanwhile as a wait splash does,
// before its window appears (the sale opened from a reservation adds its line and saves there):
// the window under it is not the active one until that form has closed, so a wait for it does
// not end early and the next key does not reach it while the work goes on.
TEST_F(InputScriptTest, AModalFormStillOpeningKeepsTheWindowUnderItFromBeingActive)
{
    // Real modal loops, as the program runs them.
    struct TRealModals {
        TRealModals() { Uninstall(); }
        ~TRealModals() { Install(); }
    } real;
    TKeyForm under;
    under.SetCaption(QStringLiteral("Reservas"));
    under.SetBounds(0, 0, 400, 300);
    under.setFocusPolicy(Qt::StrongFocus);
    TForm above;
    above.SetCaption(QStringLiteral("Venda"));
    above.SetBounds(0, 0, 300, 200);
    bool opening = false;
    above.OnShow = [&](TObject*) {
        opening = true;
        // Longer than the driver's polls and pauses between steps.
        for (QDeadlineTimer until(1000); !until.hasExpired();) QApplication::processEvents(QEventLoop::AllEvents, 20);
        opening = false;
        above.SetModalResult(mrOk);
    };
    std::vector<std::pair<int, bool>> keys; // each key the form under got, and whether the other was opening
    under.pressed = [&](int key) {
        keys.emplace_back(key, opening);
        if (key == Qt::Key_F5) above.ShowModal();
    };

    RunScript("within 10\nwait-window Reservas\nkey F5\nwithin 10\nwait-window Reservas\nkey F6\nclose-window\n");
    under.ShowModal();

    const std::vector<std::pair<int, bool>> expected{{Qt::Key_F5, false}, {Qt::Key_F6, false}};
    EXPECT_EQ(keys, expected);
}

// One script of two clicks: the picture, then a button that is enabled only by that click, so the
// second step waits for it; a hidden control of the same name takes no click.
TEST_F(InputScriptTest, ClickPressesTheMiddleOfTheShownControlAndWaitsUntilItIsEnabled)
{
    TForm form;
    form.setObjectName(QStringLiteral("cadTeste"));
    form.SetBounds(0, 0, 500, 300);
    auto* hidden = new TPicture(&form);
    hidden->setObjectName(QStringLiteral("Image23"));
    hidden->setGeometry(0, 0, 100, 100);
    hidden->hide();
    auto* picture = new TPicture(&form);
    picture->setObjectName(QStringLiteral("Image23"));
    picture->setGeometry(200, 40, 80, 60);
    auto* button = new QPushButton(QStringLiteral("OK"), &form);
    button->setObjectName(QStringLiteral("FlatButton3"));
    button->setGeometry(20, 200, 120, 40);
    button->setEnabled(false);
    int buttonClicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++buttonClicks; });
    picture->clicked = [button] { button->setEnabled(true); };
    ShowForm(&form);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("roteiro.txt"));
    QFile script(path);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("# the picture\nwithin 10\nclick Image23\n# the button it enables\nwithin 10\nclick FlatButton3\n");
    script.close();
    qputenv("MIRAV_INPUT_SCRIPT", path.toUtf8());
    vcl::StartInputScriptFromEnvironment();
    qunsetenv("MIRAV_INPUT_SCRIPT");

    for (QDeadlineTimer until(20000); buttonClicks == 0 && !until.hasExpired();)
        QApplication::processEvents(QEventLoop::AllEvents, 50);

    EXPECT_EQ(picture->presses, QList<QPoint>{QPoint(39, 29)}); // QRect::center of 80 x 60
    EXPECT_EQ(picture->button, Qt::LeftButton);
    EXPECT_TRUE(hidden->presses.isEmpty());
    EXPECT_EQ(buttonClicks, 1);
    // The click gave the button the focus, as a real click does.
    EXPECT_EQ(QApplication::focusWidget(), button);
}

} // namespace
