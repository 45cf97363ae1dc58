// The lookup base on its own: when the data module keeps the Enter key, and the keys, the wait
// and the show every picker over it shares.
#include "CoreFixture.h"
#include "core/DadosU.h"
#include "core/LookupForm.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"


namespace {

class TStubLookup : public lookup::TPesquisaLookupForm {
public:
    explicit TStubLookup(const lookup::TWiring& wiring) : TPesquisaLookupForm(nullptr)
    {
        SetKeyPreview(true);
        MakePesquisa(QStringLiteral("Pesquisa:"), {8, 12, 70, 18}, 10, {80, 8, 200, 24});
        list = lookup::MakeList(*this, QStringLiteral("grdLista"), {8, 40, 300, 200}, nullptr);
        wait = lookup::MakeWait(*this);
        WireLookup(*edtPesquisa, *list, *wait, wiring);
    }
    TDBGrid* list;
    TTimer* wait;
    int openings = 0, searches = 0, takes = 0, cancels = 0;

private:
    void Opening() override { ++openings; }
    void Search() override { ++searches; }
    void TakeCurrentRow() override
    {
        ++takes;
        CloseWith(mrOk);
    }
    void Cancelled() override { ++cancels; }
};

class LookupForm : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
    }
    TStation st;
};

TEST_F(LookupForm, EnterKeyKeptAsEachDialogAsks)
{
    using lookup::TKeepEnter;
    const struct {
        TKeepEnter keep;
        bool before, inBox, inList, closed;
    } cases[] = {
        {TKeepEnter::No, true, true, true, true},         // never touched
        {TKeepEnter::InBox, false, true, false, false},   // only while the box has the focus
        {TKeepEnter::FromBox, false, true, true, false},  // from the box on, until the close
        {TKeepEnter::WhileOpen, true, true, true, false}, // the dialog's own, given back on the close
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.keep));
        dadosF->KeepEnterKey = c.before;
        {
            TStubLookup f({.Keep = c.keep});
            vcltest::ShowForm(&f);
            EXPECT_TRUE(f.edtPesquisa->Focused());
            EXPECT_EQ(dadosF->KeepEnterKey, c.inBox);
            f.list->SetFocus();
            EXPECT_EQ(dadosF->KeepEnterKey, c.inList);
            f.Close();
            EXPECT_EQ(dadosF->KeepEnterKey, c.closed);
            dadosF->KeepEnterKey = c.before; // the free gives it back as the close does
        }
        EXPECT_EQ(dadosF->KeepEnterKey, c.closed);
    }
}

TEST_F(LookupForm, ShowWaitAndKeys)
{
    TStubLookup f({.ToList = lookup::TToList::Down, .F2ToBox = true});
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.openings, 1);
    EXPECT_EQ(f.searches, 1); // at once on the show
    EXPECT_EQ(f.edtPesquisa->CharCase(), ecUpperCase);
    EXPECT_EQ(f.edtPesquisa->MaxLength(), 10);

    f.edtPesquisa->SetText("AB");
    EXPECT_TRUE(f.wait->Enabled());
    EXPECT_EQ(f.wait->Interval(), 300);
    vcltest::FireTimer(f.wait);
    EXPECT_FALSE(f.wait->Enabled());
    EXPECT_EQ(f.searches, 2);
    f.edtPesquisa->SetText(" "); // a lone blank is cleared
    EXPECT_EQ(f.edtPesquisa->Text(), "");

    vcltest::PressKey(f.edtPesquisa, VK_RETURN); // Down alone moves to the list
    EXPECT_TRUE(f.edtPesquisa->Focused());
    vcltest::PressKey(f.edtPesquisa, VK_DOWN);
    EXPECT_TRUE(f.list->Focused());
    vcltest::PressKey(f.list, VK_F2);
    EXPECT_TRUE(f.edtPesquisa->Focused());
    f.list->SetFocus();
    vcltest::PressKey(f.list, VK_ESCAPE);
    EXPECT_TRUE(f.edtPesquisa->Focused());
    EXPECT_EQ(f.takes, 0);
    vcltest::PressKey(f.list, VK_RETURN);
    EXPECT_EQ(f.takes, 1);
    EXPECT_EQ(f.ModalResult(), mrOk);

    TStubLookup g({.ToList = lookup::TToList::DownNextEnter});
    vcltest::ShowForm(&g);
    vcltest::PressKey(g.edtPesquisa, VK_RETURN);
    EXPECT_TRUE(g.list->Focused());
    g.edtPesquisa->SetFocus();
    g.edtPesquisa->SetText("X");
    vcltest::PressKey(g.edtPesquisa, VK_ESCAPE);
    EXPECT_EQ(g.cancels, 1);
    EXPECT_EQ(g.takes, 0);
    EXPECT_EQ(g.ModalResult(), mrCancel);
    EXPECT_FALSE(g.wait->Enabled()); // the close stops the wait
}

} // namespace
