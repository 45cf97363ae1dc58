// The price-check kiosk over the database: the search steps, promotions, captions and the table
// of prices, the scale labels, the refused search, and the unattended price-check station.

#include "PosFixture.h"
#include "core/LoginU.h"
#include "core/principalU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/CheckoutScreens.h"
#include "pos/cadBuscaPrecoRules.h"
#include "pos/cadBuscaPrecoU.h"
#include "pos/cadTelaDescancoBuscaPrecoU.h"
#include "pos/cadTelaVermelhaU.h"

#include <gtest/gtest.h>

// Drives the price-check kiosk form against a test database and checks the captions, price table,
// scale labels, warnings and timer it produces. Tests add their rows, open the form with Open()
// and enter a code through Read(), which goes through the form's own Enter handling. Screens the
// kiosk would open are replaced by callbacks in PrincipalScreens or answered by expectations
// queued before the key or timer that opens them. The registry, the hand-over, dadosF and
// Application outlive a test, so each fixture's TearDown puts back what its tests change. A second
// fixture covers the login of a price-check station, where the kiosk replaces the main window.
class KioskTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // Product 10: 10,00, box barcode 17891000000019 with 12 at 96,00.
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, COD_BARRAS_CAIXA, NOME_PRODUTO, VL_VENDA, "
                "STATUS, VALOR_FIXO, "
                "UNIDADE, QT_UND, PROD_QT_ATACADO, PROD_VLVENDA_ATACADO, QT_ESTOQUE) VALUES "
                "(10, 777, '7891000000010', '17891000000019', 'BISCOITO', 10, 'ATIVO', 'S', 'UN', 0, 12, 96, 5)");
        // The barcode is the first seven characters of the scale label 2012345012340. Its own
        // price, 30,00, differs from the 12,34 in that label, so the caption shows which of the
        // two was used.
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, STATUS, VALOR_FIXO, "
                "UNIDADE, QT_UND) VALUES "
                "(11, 778, '2012345', 'FRIOS A GRANEL', 30, 'ATIVO', 'S', 'BL', 1)");
        // Also seven digits starting with 2, but this one is read without a label's amount behind
        // it, so the product's own 15,00 applies.
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, STATUS, VALOR_FIXO, "
                "UNIDADE, QT_UND) VALUES "
                "(12, 779, '2099999', 'PAO', 15, 'ATIVO', 'S', 'UN', 1)");
    }
    void TearDown() override
    {
        // The callbacks a test registers capture its locals by reference, and those are gone once
        // the test body has returned. They are removed before the form is destroyed.
        for (const char* s : {"TcadSelecionaTabelaPrecoF", "TcadTelaVermelhaF"}) PrincipalScreens::Unregister(s);
        // A hand-over left behind would open the next test's chooser as the kiosk's.
        cadBuscaPrecoHooks::HandOver() = {};
        // The form goes while the base fixture is still up; left to the member's destructor, it
        // would outlive PosTest::TearDown().
        kiosk.reset();
        dadosF->PriceCheckExport = false;
        dadosF->StationDepartment = 0;
        PosTest::TearDown();
    }

public:
    // Public because the case lambdas call it through a KioskTest&, and C++ denies a derived test
    // class protected access through its base. The promotion runs from yesterday to tomorrow, so
    // it is current whenever the test runs. An empty box is stored as NULL, and department 0
    // writes no restriction row.
    void Promotion(int key, int product, double value, const QString& box, int department = 0)
    {
        st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, COD_PRODUTO, PROMOCAO_VALOR, PROMOCAO_INICIO, "
                "PROMOCAO_FIM, PROMOCAO_CAIXA) "
                "VALUES (?, ?, ?, CURRENT_DATE - 1, CURRENT_DATE + 1, ?)",
                {key, product, value, box.isEmpty() ? QVariant() : QVariant(box)});
        if (department)
            st.Exec(
                "INSERT INTO CAD_DEPPROMOCAO (DEPPROMOCAO_CODIGO, PROMOCAO_CODIGO, COD_DEPARTAMENTO) VALUES (?, ?, ?)",
                {key, key, department});
    }

protected:
    // The new form is built before the previous one is destroyed, and a reference returned by an
    // earlier call dangles from then on.
    TcadBuscaPrecoF& Open()
    {
        kiosk = std::make_unique<TcadBuscaPrecoF>(nullptr);
        vcltest::ShowForm(kiosk.get());
        return *kiosk;
    }
    void Read(const QString& code)
    {
        kiosk->suiEdit1->SetFocus();
        kiosk->suiEdit1->SetText(code);
        vcltest::PressKey(kiosk->suiEdit1, VK_RETURN);
    }
    std::unique_ptr<TcadBuscaPrecoF> kiosk;
};

TEST_F(KioskTest, PricesPromotionsAndTheTableOfQuantities)
{
    // The station's department: a box promotion restricted to 3 applies, one restricted to 4 does
    // not.
    dadosF->StationDepartment = 3;
    struct TCase {
        const char* name;
        // Runs after the promotions are cleared and before the kiosk opens, so each case starts
        // with only its own rows.
        std::function<void(KioskTest&)> setup;
        const char* code;
        QString label1, label2, firstTableLine, lastTableLine;
    } cases[] = {
        {"no promotion", [](KioskTest&) {}, "7891000000010", "PREÇO R$: 10,00", "", "01 = 10,00", "50 = 500,00"},
        {"by its code", [](KioskTest&) {}, "777", "PREÇO R$: 10,00", "", "01 = 10,00", "50 = 500,00"},
        {"promotion below", [](KioskTest& t) { t.Promotion(1, 10, 8, ""); }, "7891000000010", "VLR. NORMAL R$: 10,00",
         "VLR. PROMOÇÃO R$: 8,00", "01 = 8,00", "50 = 400,00"},
        {"promotion above", [](KioskTest& t) { t.Promotion(1, 10, 12, ""); }, "7891000000010", "VLR. NORMAL R$: 10,00",
         "VLR. PROMOÇÃO R$: 12,00", "01 = 12,00", "50 = 600,00"},
        {"box", [](KioskTest&) {}, "17891000000019", "PREÇO R$: 96,00", "", "01 = 96,00", "50 = 4800,00"},
        {"box promotion of the station's department", [](KioskTest& t) { t.Promotion(1, 10, 90, "S", 3); },
         "17891000000019", "VLR. NORMAL R$: 96,00", "VLR. PROMOÇÃO R$: 90,00", "01 = 90,00", "50 = 4500,00"},
        {"box promotion of no department", [](KioskTest& t) { t.Promotion(1, 10, 91, "S"); }, "17891000000019",
         "VLR. NORMAL R$: 96,00", "VLR. PROMOÇÃO R$: 91,00", "01 = 91,00", "50 = 4550,00"},
        {"box promotion of another department", [](KioskTest& t) { t.Promotion(1, 10, 90, "S", 4); }, "17891000000019",
         "PREÇO R$: 96,00", "", "01 = 96,00", "50 = 4800,00"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The department rows point at promotions, so they are deleted first. Clearing both also
        // lets every case use key 1 again.
        st.Exec("DELETE FROM CAD_DEPPROMOCAO");
        st.Exec("DELETE FROM CAD_PROMOCAO");
        c.setup(*this);
        TcadBuscaPrecoF& k = Open();
        Read(c.code);
        EXPECT_EQ(k.Label1->Caption(), c.label1);
        EXPECT_EQ(k.Label2->Caption(), c.label2);
        // The table runs from 1 to 50 times the price in force: a promotion at 8,00 gives 01 =
        // 8,00 and 50 = 400,00. A box counts as one, so 96,00 ends at 4800,00, not at a price per
        // unit.
        EXPECT_EQ(k.Memos[0]->Text().split('\n').first(), c.firstTableLine);
        EXPECT_EQ(k.Memos[9]->Text().split('\n').last(), c.lastTableLine);
        EXPECT_EQ(k.Label4->Text(), "BISCOITO");
        // Only the box barcode starts with 1789; the unit barcode and the internal code 777 must
        // leave the flag off.
        EXPECT_EQ(k.BoxBarcode, QString(c.code).startsWith("1789"));
    }
    // The last case left a promotion under key 1, which is used again for the picture.
    st.Exec("DELETE FROM CAD_DEPPROMOCAO");
    st.Exec("DELETE FROM CAD_PROMOCAO");
    Promotion(1, 10, 8, "");
    TcadBuscaPrecoF& k = Open();
    k.resize(1290, 690);
    Read("7891000000010");
    EXPECT_FALSE(vcltest::SavePng(&k, "busca_preco_promocao").isEmpty());
}

TEST_F(KioskTest, ScaleLabelsOfAMarketAndTheNextBarcode)
{
    TcadBuscaPrecoF& k = Open();
    Read("2012345012340"); // characters 8 to 12: 01234
    EXPECT_EQ(k.Label4->Text(), "FRIOS A GRANEL");
    // The label's 01234 is read as 12,34 and shown in place of the product's 30,00 price.
    EXPECT_EQ(k.Label1->Caption(), "PREÇO R$: 12,34");
    // What stays in the field is characters 2 to 7 of the label, without the leading 2.
    EXPECT_EQ(k.suiEdit1->Text(), "012345");
    Read("2099999"); // an ordinary barcode: products of any unit
    EXPECT_EQ(k.Label4->Text(), "PAO");
    EXPECT_EQ(k.Label1->Caption(), "PREÇO R$: 15,00");
}

TEST_F(KioskTest, UnknownCodesRefusedSearchAndTheMissingScreens)
{
    std::vector<QString> opened;
    TcadBuscaPrecoF& k = Open();
    Read("999999999999");
    // With no warning screen registered, the kiosk falls back on its own label and a zero price.
    EXPECT_TRUE(k.lblNaoCadastrado->isVisible());
    EXPECT_EQ(k.Label1->Caption(), "PREÇO R$: 0,00");
    // With the warning and the chooser registered, they are opened with the kiosk's hand-over.
    PrincipalScreens::Register("TcadTelaVermelhaF",
                               [&](TprincipalF&) { opened.push_back(cadBuscaPrecoHooks::HandOver().WarningText); });
    PrincipalScreens::Register("TcadSelecionaTabelaPrecoF", [&](TprincipalF&) {
        auto& h = cadBuscaPrecoHooks::HandOver();
        opened.push_back(QString::number(h.ProductCode));
        h.ProductCode = 0; // read once, as the chooser does
        h.ChosenTable = -1;
    });
    Read("999999999999");
    // The chooser is wanted from here on, as product 10 now has a price table.
    st.Exec(
        "INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (1, 10, 'ATACADO', 9)");
    Read("7891000000010");
    // The first unknown code added nothing, as no warning was registered yet. The chooser receives
    // COD_PRODUTO 10, not the barcode or the internal code 777.
    EXPECT_EQ(opened, (std::vector<QString>{"PRODUTO NÃO CASTRADO", "10"}));
    // The chooser came back with table -1, and the kiosk ends with an empty code field.
    EXPECT_TRUE(k.suiEdit1->Text().isEmpty());
    PrincipalScreens::Unregister("TcadSelecionaTabelaPrecoF");
    Read("7891000000010"); // without the chooser: its own price
    EXPECT_EQ(k.Label1->Caption(), "PREÇO R$: 10,00");

    st.Exec("UPDATE USUARIOS SET USUARIOS_BUSCAPDV = 'N' WHERE CODIGO = 50");
    // The permission was changed by SQL, so the user's row is opened again before the key is
    // pressed.
    dadosF->OpenUsuarios("CAIXA");
    vcltest::ExpectDialog("Bloqueado!");
    vcltest::PressKey(k.suiEdit1, VK_SPACE);
    vcltest::Verify();
    EXPECT_TRUE(k.suiEdit1->Text().isEmpty());
}

TEST_F(KioskTest, PriceCheckStationCyclesThroughTheIdleScreen)
{
    // Set before the form opens, as the hidden buttons and the running timer are checked straight
    // after.
    dadosF->PriceCheckExport = true;
    TcadBuscaPrecoF& k = Open();
    EXPECT_FALSE(k.btnEtiqueta->isVisible());
    EXPECT_FALSE(k.btnOferta->isVisible());
    EXPECT_FALSE(k.btnMeiaFolha->isVisible());
    EXPECT_TRUE(k.lblPasse->isVisible());
    ASSERT_TRUE(k.Timer1->Enabled());
    // Queued first, because the idle screen opens and closes inside FireTimer. The code typed
    // there is priced by the kiosk once the screen has closed.
    vcltest::ExpectModal<TcadTelaDescancoBuscaPrecoF>([](TcadTelaDescancoBuscaPrecoF& idle) {
        idle.Edit1->SetText("7891000000010");
        vcltest::PressKey(idle.Edit1, VK_RETURN);
    });
    vcltest::FireTimer(k.Timer1);
    EXPECT_EQ(k.Label1->Caption(), "PREÇO R$: 10,00");
    // Milliseconds: a found price stays for five seconds before the idle screen returns.
    EXPECT_EQ(k.Timer1->Interval(), 5000);
    // Space, E, I and M do nothing on the kiosk.
    for (Word key : {Word(VK_SPACE), Word('E'), Word('I'), Word('M')}) vcltest::PressKey(k.suiEdit1, key);
    // The one form counted is the idle screen already answered above, so none of the four keys
    // opened another.
    EXPECT_TRUE(vcltest::ShownModalForms().count() == 1);
    vcltest::ExpectModal<TcadTelaDescancoBuscaPrecoF>([](TcadTelaDescancoBuscaPrecoF& idle) {
        idle.Edit1->SetText("000");
        vcltest::PressKey(idle.Edit1, VK_RETURN);
    });
    vcltest::FireTimer(k.Timer1);
    EXPECT_EQ(k.Timer1->Interval(), 1); // an unknown code: back to the idle screen at once
    EXPECT_TRUE(k.Timer1->Enabled());
    vcltest::Verify();
}

// The start-up of a price-check station: after the login the kiosk is its only screen.
class PriceCheckStartup : public PosTest {
protected:
    // The main window, but for its showing (which starts the station's desktop).
    class TRecordingMain : public TprincipalF {
    public:
        void ShowMainWindow() override { ++shown; }
        int shown = 0;
    };
    void SetUp() override
    {
        PosTest::SetUp();
        // Releases the base fixture's main window first; assigning alone would build the second
        // while the first still exists.
        main.reset();
        main = std::make_unique<TRecordingMain>();
    }
    void TearDown() override
    {
        // The login form was given *main, so it is destroyed while that window still exists.
        login.reset();
        // Puts the real kiosk back in the registry, where the test left its own callback or
        // nothing at all.
        cadBuscaPreco::RegisterScreens();
        dadosF->PriceCheckExport = false;
        Application->ResetTerminated();
        PosTest::TearDown();
    }
    void LogIn()
    {
        login = std::make_unique<TLoginF>(nullptr, *main);
        vcltest::ShowForm(login.get());
        vcltest::FireTimer(login->Timer3);
        vcltest::Type(login->EditUsuario, "BALCAO");
        vcltest::Type(login->EditSenha, "senha-balcao");
        vcltest::Press(login->suiButton1);
    }
    std::unique_ptr<TLoginF> login;
};

TEST_F(PriceCheckStartup, TheKioskOpensAfterTheLoginAndClosingItEndsTheProgram)
{
    st.AddUser(70, "BALCAO", "senha-balcao");
    const struct {
        const char* name;
        bool priceCheck, registered;
        int kiosks;
        bool ends;
    } cases[] = {
        {"price-check station", true, true, 1, true},
        {"ordinary station", false, true, 0, false},
        {"price-check station without the kiosk", true, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dadosF->PriceCheckExport = c.priceCheck;
        int kiosks = 0;
        // Records the state at the moment the kiosk opens: login completed and program not yet
        // terminated. It says nothing about whether the login form is visible.
        bool loginShownBehind = false;
        if (c.registered) {
            // The callback returns at once, which stands for the kiosk being closed; termination
            // is therefore expected only after it.
            PrincipalScreens::Register("TcadBuscaPrecoF", [&](TprincipalF& m) {
                ++kiosks;
                EXPECT_EQ(&m, main.get());
                loginShownBehind = login->Completed() && !Application->Terminated();
            });
        } else PrincipalScreens::Unregister("TcadBuscaPrecoF");
        // The cast holds because SetUp() put a TRecordingMain there. The same window serves all
        // the cases, so its counter and the terminated flag are reset for each.
        auto& recording = static_cast<TRecordingMain&>(*main);
        recording.shown = 0;
        Application->ResetTerminated();
        LogIn();
        ASSERT_TRUE(login->Completed());
        EXPECT_EQ(kiosks, c.kiosks);
        EXPECT_EQ(loginShownBehind, c.kiosks > 0);
        EXPECT_FALSE(login->isVisible());
        // With no kiosk registered, a price-check station carries on like an ordinary one: not
        // terminated, main window shown once.
        EXPECT_EQ(Application->Terminated(), c.ends);
        // Only a station that goes on shows its main window.
        EXPECT_EQ(recording.shown, c.ends ? 0 : 1);
    }
}

namespace {

// The registered warning: full screen over the kiosk, closing by itself.
TEST_F(KioskTest, AnUnknownCodeShowsTheFlashingWarning)
{
    CheckoutScreens::RegisterScreens();
    TcadBuscaPrecoF& k = Open();
    vcltest::ExpectModal<TcadTelaVermelhaF>([](TcadTelaVermelhaF& w) {
        EXPECT_EQ(w.Panel1->Caption().toStdString(), "PRODUTO NÃO CASTRADO");
        EXPECT_EQ(w.WindowState(), wsMaximized);
        // The warning closes on its own timer; firing it kTicks times by hand avoids waiting and
        // must end in mrCancel.
        for (int i = 0; i < TcadTelaVermelhaF::kTicks; ++i) vcltest::FireTimer(w.Timer1);
        EXPECT_EQ(w.ModalResult(), mrCancel);
    });
    Read("999999999999");
    vcltest::Verify();
    // Once the warning screen has been shown, the kiosk's own label stays hidden, unlike when none
    // is registered.
    EXPECT_FALSE(k.lblNaoCadastrado->isVisible());
    // RegisterScreens() added these as well; TearDown() removes only the warning and the chooser.
    for (const char* s : {"TcadECFF", "TcadQtdeF", "TcadAtalhosF", "TcadMultiplicaF"}) PrincipalScreens::Unregister(s);
}

} // namespace
