// The slider, the splitter, the save dialog and the password mask.

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QMouseEvent>

using namespace vcltest;

namespace {

class PreviewControlsTest : public TScreenTest {};

TEST_F(PreviewControlsTest, TrackBarKeepsItsRangeAndReportsEveryChange)
{
    TForm f;
    auto* bar = new TTrackBar(&f);
    bar->SetMin(0);
    bar->SetMax(500);
    QList<int> seen;
    // Set after the range, so only the four calls below are recorded. The second 120 changes
    // nothing and is not reported, 900 is cut to 500 and -5 to 0. The handler reads Position, so
    // the bar must hold the corrected value before it calls.
    bar->OnChange = [&](TObject*) { seen << bar->Position(); };
    bar->SetPosition(120);
    bar->SetPosition(120);
    bar->SetPosition(900);
    bar->SetPosition(-5);
    EXPECT_EQ(seen, QList<int>({120, 500, 0}));
}

TEST_F(PreviewControlsTest, SplitterResizesTheControlItSitsAgainst)
{
    TForm f;
    f.resize(400, 300);
    auto* left = new TPanel(&f);
    left->SetWidth(100);
    left->SetAlign(alLeft);
    // Made after the left panel and aligned to the same side, so it lies directly to its right:
    // panel 0 to 100, splitter 100 to 104, client panel in the rest.
    auto* splitter = new TSplitter(&f);
    splitter->SetWidth(4);
    splitter->SetAlign(alLeft);
    auto* client = new TPanel(&f);
    client->SetAlign(alClient);
    ShowForm(&f);
    ASSERT_EQ(splitter->ResizedControl(), left);
    int moved = 0;
    splitter->OnMoved = [&](TObject*) { ++moved; };
    // Plays one whole drag. sendEvent delivers at once, so the layout can be checked as soon as
    // this returns. The grip point is the middle of a splitter 4 wide and 300 high.
    auto drag = [&](int dx) {
        QWidget* w = splitter->Widget();
        const QPointF at(2, 150);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w, &press);
        const QPointF to = at + QPointF(dx, 0);
        // The local and the global point shift by the same dx, so the distance is the same
        // whichever one the splitter reads.
        QMouseEvent move(QEvent::MouseMove, to, w->mapToGlobal(at) + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(w, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, w->mapToGlobal(at) + QPointF(dx, 0), Qt::LeftButton,
                            Qt::NoButton, {});
        QCoreApplication::sendEvent(w, &release);
    };
    // 100 + 60 puts the splitter at 160, and its width of 4 puts the client panel at 164.
    drag(60);
    EXPECT_EQ(left->Width(), 160);
    EXPECT_EQ(splitter->Left(), 160);
    EXPECT_EQ(client->Left(), 164);
    // 160 - 500 would be negative, so the width stops at MinSize. OnMoved fires once per drag, not
    // once per mouse event, hence the count of 2.
    drag(-500);
    EXPECT_EQ(left->Width(), splitter->MinSize());
    EXPECT_EQ(moved, 2);
}

TEST_F(PreviewControlsTest, SaveDialogAddsTheDefaultExtensionToABareName)
{
    // A trailing dot counts as no extension, and DefaultExt is added even though FilterIndex
    // points at the PDF filter. A cancelled dialog and a blank name both return false and leave
    // FileName alone.
    const struct {
        const char* chosen;
        TModalResult answer;
        bool executed;
        const char* fileName;
    } cases[] = {
        {"/tmp/relatorio", mrOk, true, "/tmp/relatorio.QRP"},
        {"/tmp/relatorio.", mrOk, true, "/tmp/relatorio.QRP"},
        {"/tmp/relatorio.pdf", mrOk, true, "/tmp/relatorio.pdf"},
        {"/tmp/relatorio.pdf", mrCancel, false, "inicial"},
        {"  ", mrOk, false, "inicial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        TSaveDialog dialog;
        dialog.Title = "Salvar como";
        dialog.Filter = "Relatório (*.QRP)|*.QRP|PDF (*.PDF)|*.PDF";
        dialog.FilterIndex = 2;
        dialog.DefaultExt = "QRP";
        dialog.FileName = "inicial";
        // The answer has to be waiting before Execute, which asks and returns within one call.
        ExpectSaveFile("Salvar", c.chosen, c.answer);
        EXPECT_EQ(dialog.Execute(), c.executed);
        EXPECT_EQ(dialog.FileName, c.fileName);
        // The request is recorded for refused answers too, and its Value is the name offered at
        // the start, not the one chosen.
        const TDialogRequest& asked = ShownDialogs().back();
        EXPECT_EQ(asked.Kind, TDialogRequest::SaveFile);
        EXPECT_EQ(asked.Filter, dialog.Filter);
        EXPECT_EQ(asked.FilterIndex, 2);
        EXPECT_EQ(asked.Value, "inicial");
    }
}

TEST_F(PreviewControlsTest, PasswordFieldsMaskWithTheirOwnCharacter)
{
    TForm f;
    auto* edit = new TEdit(&f);
    edit->SetText("abc");
    edit->SetPasswordChar('*');
    EXPECT_EQ(edit->displayText(), "***");
    edit->SetPasswordChar('#');
    EXPECT_EQ(edit->displayText(), "###");
    // A null character turns masking off; the text itself was never altered.
    edit->SetPasswordChar(QChar());
    EXPECT_EQ(edit->displayText(), "abc");
}

} // namespace
