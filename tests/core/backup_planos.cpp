// The backup plans and the guide: hover colours and the timer that sets them back, the guide
// opened from "COMO USAR", the bottom bar closing the plans, the radio buttons that stay off.

#include "core/cadFazerBackupU.h"
#include "core/cadPlanosBackupU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

void MoveOver(QWidget* w)
{
    const QPointF at(5, 5);
    QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

class BackupPlans : public vcltest::TScreenTest {};

TEST_F(BackupPlans, HoverColoursComeBackAfterTheTimer)
{
    TcadPlanosBackupF f;
    vcltest::ShowForm(&f);
    struct Case {
        int column;
        TColor hover;
        TColor after;
    };
    const Case cases[] = {
        {0, clRed, TColor(0x4848FF)}, {1, TColor(0x308602), TColor(0x46C203)}, {2, TColor(0xA9590A), TColor(0xF28C26)}};
    for (const Case& c : cases) {
        EXPECT_FALSE(f.Timer1->Enabled());
        MoveOver(f.shpAcao[c.column]);
        EXPECT_EQ(f.shpAcao[c.column]->BrushColor(), c.hover);
        EXPECT_TRUE(f.Timer1->Enabled());
        vcltest::FireTimer(f.Timer1);
        EXPECT_EQ(f.shpAcao[c.column]->BrushColor(), c.after);
        EXPECT_FALSE(f.Timer1->Enabled());
    }
    EXPECT_NE(f.shpAcao[2]->BrushColor(), TcadPlanosBackupF::CorNuvens); // not its design colour
    MoveOver(f.shpBarra);
    EXPECT_EQ(f.shpBarra->BrushColor(), clRed);
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(f.shpBarra->BrushColor(), TColor(0x4848FF));
    for (TRadioButton* r : {f.RadioButton1, f.RadioButton2, f.RadioButton3}) EXPECT_FALSE(r->isEnabled());
    EXPECT_TRUE(f.RadioButton1->isChecked());
    vcltest::SavePng(&f, "planos_backup");
}

TEST_F(BackupPlans, GuideFromComoUsarAndTheBarCloses)
{
    TcadPlanosBackupF f;
    vcltest::ShowForm(&f);
    vcltest::ExpectModal<TcadFazerBackupF>([](TcadFazerBackupF& guide) {
        EXPECT_EQ(guide.Caption(), "Como fazer backup");
        vcltest::Press(guide.btnEntendi);
    });
    vcltest::Press(f.lblAcao[0]);
    EXPECT_EQ(vcltest::ShownModalForms().size(), 1);
    vcltest::Press(f.lblAcao[1]); // "TENHO INTERESSE": nothing beyond the colour
    EXPECT_TRUE(f.isVisible());
    vcltest::Press(f.lblBarra);
    EXPECT_FALSE(f.isVisible());
    for (TRadioButton* r : {f.RadioButton1, f.RadioButton2, f.RadioButton3}) EXPECT_FALSE(r->isEnabled());
}

} // namespace
