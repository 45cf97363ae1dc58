// The journey driver's click: a left press and release in the middle of the named control of the
// active window, through the window system's input, so that focus on click and the control's own
// mouse handlers see what a real mouse gives them.

#include "platform/vcl/Forms.h"
#include "platform/vcl/InputScript.h"
#include "platform/vcl/TestingMain.h"

#include <QApplication>
#include <QDeadlineTimer>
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

class InputScriptTest : public TScreenTest {};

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
