// "Cálculo de Valor de Colunas" opened from the real document screen over a test database: the
// start-up, the product lookup of each row, the save into the cached column table, the reload.

#include "QuoteLetterCapture.h"
#include "SalesFixture.h"
#include "catalog/cadBuscaProdutoU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaImpressaoMenu.h"
#include "sales/SalesScreens.h"
#include "sales/cadTrelicasU.h"

#include <QProgressBar>

namespace {

// Opens the column calculator from the document screen over a small product catalogue and checks
// what it shows and what reaches the cached table tbColunas. A test first queues a script for the
// modal calculator, then clicks the include or alter command of the document; that click opens the
// form and runs the script. Closing the calculator without FlatButton1Click must leave tbColunas
// as it was, while a successful click makes the values readable through Stored.
class TrelicaForm : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("FERRAGENS");
        // kgPerMetre goes into QT_UND and cost into CUSTO, the two figures behind the expected
        // weights and prices. The bar length is fixed at 12 for each product.
        auto product = [this](int code, const char* name, double kgPerMetre, double cost) {
            st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_UND, CUSTO, TAM_BARRA) "
                    "VALUES (?, ?, 'ATIVO', ?, ?, 12)",
                    {code, QString::fromUtf8(name), kgPerMetre, cost});
        };
        product(1, "VERGALHÃO 8MM", 0.617, 5);
        product(4, "ESTRIBO 4.2", 0.154, 5);
        product(5, "ESTRIBO 6.3", 0.245, 6);
        Document(10, "ORÇAMENTO");
        SalesScreens::RegisterSatelliteScreens();
    }
    // Brings document 10 up in edit mode. The request fields on main are set before the form is
    // shown, and the alter click comes last. The final check does not stop the test, so a failure
    // here is followed by failures in the caller.
    TcadVendaF& Altered()
    {
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 10;
        vcltest::ShowForm(&f);
        f.btnAlterarClick(nullptr);
        EXPECT_TRUE(f.HeaderEditing());
        return f;
    }
    // Typing a letter in a name field; the lookup chooses code (or is cancelled with code < 0).
    static void Choose(TFlatEdit* name, int code, const char* chosenName = "")
    {
        // The answer is queued before the text is set, because setting the text is what opens the
        // lookup. The typed letter must arrive in the lookup's search box. A negative code returns
        // before a product is set and ends with mrCancel.
        vcltest::ExpectModal<TcadBuscaProdutoF>(
            [code, chosenName](TcadBuscaProdutoF& l) {
                EXPECT_EQ(l.edtPesquisa->Text(), "V");
                if (code < 0) return;
                l.ProductCode = code;
                l.ProductName = QString::fromUtf8(chosenName);
            },
            code < 0 ? mrCancel : mrOk);
        name->SetText("V");
    }
    // SetText alone does not stand for leaving the field, so the exit handler is called by hand,
    // if there is one. Use this for values whose exit step recalculates the column.
    static void Type(TFlatEdit* e, const QString& text)
    {
        e->SetText(text);
        if (e->OnExit) e->OnExit(e);
    }
    // Gives the four sides the same length, so a row's perimeter is four times side: 15 means 60
    // cm.
    static void Stirrup(TcadTrelicasF& c, int i, const char* cm, const char* dist, const char* side)
    {
        auto& r = c.Est[i];
        Type(r.Cm, cm);
        Type(r.Dist, dist);
        for (auto* l : r.Lado) Type(l, side);
    }
    // Runs the calculator on the column the document screen opens it for.
    void Calculator(std::function<void(TcadTrelicasF&)> drive)
    {
        // Only queues the script; the caller must then click include or alter. Timer1 is fired by
        // hand so that the start-up work is done before drive touches the fields. The expected
        // result is mrCancel even when the script saves, so saving is judged by FlatButton1Click
        // and the table, not by the modal result.
        vcltest::ExpectModal<TcadTrelicasF>(
            [drive](TcadTrelicasF& c) {
                vcltest::FireTimer(c.Timer1);
                drive(c);
            },
            mrCancel);
    }
    // Reads the current record of the cached table, not the database.
    QVariant Stored(TcadVendaF& f, const char* column) { return f.tbColunas->FieldByName(column)->Value(); }
};

TEST_F(TrelicaForm, AColumnClosedWithoutSavingLeavesNoRowAndItsNumberIsSpent)
{
    TcadVendaF& f = Altered();
    Calculator([](TcadTrelicasF& c) {
        EXPECT_EQ(c.Caption(), QString::fromUtf8("Cálculo de Valor de Colunas"));
        EXPECT_EQ(c.FlatEdit30->Text(), "0,00");
        c.Close();
    });
    f.IncluirColunas1Click(nullptr);
    // dsBrowse shows that the insertion begun for the calculator was ended and no half-filled
    // record is left open.
    EXPECT_EQ(f.tbColunas->State(), dsBrowse);
    EXPECT_TRUE(f.tbColunas->IsEmpty());
    Calculator([](TcadTrelicasF& c) {
        c.FlatEdit3->SetText("P1");
        EXPECT_TRUE(c.FlatButton1Click(nullptr));
    });
    f.IncluirColunas1Click(nullptr);
    ASSERT_EQ(f.tbColunas->RecordCount(), 1);
    // The abandoned column took number 1, so the first saved one gets 2. Numbers may have gaps;
    // don't derive them from the row count.
    EXPECT_EQ(Stored(f, "COLUNAS_CODIGO").toInt(), 2);
    EXPECT_EQ(Stored(f, "COLUNAS_DESCRICAO").toString(), "P1");
    EXPECT_EQ(Stored(f, "NOTA_FISCAL").toInt(), 10);
    // A row without a product is stored as null, not as code 0.
    EXPECT_TRUE(Stored(f, "VERGALHAO01").isNull());
}

TEST_F(TrelicaForm, TwentyFilledRowsComeBackAsTheyWereSaved)
{
    TcadVendaF& f = Altered();
    QStringList shown;
    Calculator([&](TcadTrelicasF& c) {
        Type(c.FlatEdit11, "10,00");
        c.FlatEdit3->SetText("PILAR");
        // Each row gets its own numbers, so a value saved to a neighbouring row's column would
        // show. Row 10 (i = 9) has 10 legs of 109 cm, stirrup product 5, length 59 and sides of
        // 19.
        for (int i = 0; i < 10; ++i) {
            Choose(c.Verg[i].Nome, 1, "VERGALHÃO 8MM");
            Type(c.Verg[i].Pernas, QString::number(i + 1));
            Type(c.Verg[i].Cm, QString::number(100 + i));
            Choose(c.Est[i].Nome, i % 2 ? 5 : 4, i % 2 ? "ESTRIBO 6.3" : "ESTRIBO 4.2");
            // The temporary byte arrays live until the end of this statement, so their constData
            // pointers stay valid throughout the call.
            Stirrup(c, i, QByteArray::number(50 + i).constData(), "15", QByteArray::number(10 + i).constData());
        }
        // The formatted totals are kept as text before saving, to be compared after the reload.
        for (auto* e : {c.FlatEdit23, c.FlatEdit24, c.FlatEdit25, c.FlatEdit26, c.FlatEdit27, c.FlatEdit28,
                        c.FlatEdit37, c.FlatEdit30, c.FlatEdit2, c.FlatEdit159})
            shown << e->Text();
        EXPECT_EQ(c.FlatEdit2->Text(), "10");
        EXPECT_TRUE(c.FlatButton1Click(nullptr));
    });
    f.IncluirColunas1Click(nullptr);
    ASSERT_EQ(f.tbColunas->RecordCount(), 1);
    EXPECT_EQ(Stored(f, "VERGALHAO10").toInt(), 1);
    EXPECT_EQ(Stored(f, "ESTRIBO10").toInt(), 5);
    EXPECT_EQ(Stored(f, "COLUNAS_PERNAS10V").toInt(), 10);
    EXPECT_EQ(Stored(f, "COLUNAS_CM10V").toInt(), 109);
    EXPECT_EQ(Stored(f, "COLUNAS_CM10E").toInt(), 59);
    // Table columns count rows and sides from 1, the form's arrays from 0: LADO10_4 is
    // Est[9].Lado[3].
    EXPECT_EQ(Stored(f, "COLUNAS_LADO10_4").toInt(), 19);
    EXPECT_EQ(Stored(f, "COLUNAS_DIST10E").toInt(), 15);
    EXPECT_EQ(Stored(f, "COLUNAS_TPESTRIBO").toInt(), 10);
    EXPECT_DOUBLE_EQ(Stored(f, "COLUNAS_MARKUP").toDouble(), 10);
    Calculator([&](TcadTrelicasF& c) {
        QStringList again;
        for (auto* e : {c.FlatEdit23, c.FlatEdit24, c.FlatEdit25, c.FlatEdit26, c.FlatEdit27, c.FlatEdit28,
                        c.FlatEdit37, c.FlatEdit30, c.FlatEdit2, c.FlatEdit159})
            again << e->Text();
        // Comparing texts also catches a change of rounding or number of decimals, not just of
        // value.
        EXPECT_EQ(again, shown);
        EXPECT_EQ(c.FlatEdit3->Text(), "PILAR");
        EXPECT_EQ(c.FlatEdit11->Text(), "10,00");
        EXPECT_EQ(c.Est[9].Nome->Text(), "ESTRIBO 6.3");
        EXPECT_EQ(c.Verg[9].Cm->Text(), "109");
        EXPECT_EQ(c.Est[9].Lado[3]->Text(), "19");
        EXPECT_FALSE(c.suiProgressBar1->Visible());
        vcltest::SavePng(&c, "trelicas_vergalhoes");
        c.suiPageControl1->SetActivePage(c.suiTabSheet2);
        vcltest::SavePng(&c, "trelicas_estribos");
        c.Close();
    });
    f.AlterarColunas1Click(nullptr);
    // Closing an existing column without saving must end its edit as well.
    EXPECT_EQ(f.tbColunas->State(), dsBrowse);
}

TEST_F(TrelicaForm, AChangedCostShowsTheStoredPriceUntilTheRecomputation)
{
    TcadVendaF& f = Altered();
    Calculator([](TcadTrelicasF& c) {
        Choose(c.Verg[0].Nome, 1, "VERGALHÃO 8MM");
        Type(c.Verg[0].Cm, "300");
        // The legs are not typed, and the result fits 4 of them: 4 x 3 m x 0,617 kg/m = 7,404 kg,
        // at 5,00 gives 37,02.
        EXPECT_EQ(c.FlatEdit30->Text(), "37,02");
        EXPECT_TRUE(c.FlatButton1Click(nullptr));
    });
    f.IncluirColunas1Click(nullptr);
    // The cost changes after the column was saved, so the stored price and a fresh computation now
    // differ.
    st.Exec("UPDATE PRODUTOS SET CUSTO = 6 WHERE COD_PRODUTO = 1");
    QStringList seen;
    // Calculator() can't be used here: it fires the timer before its script runs, and the progress
    // bar must be connected before that.
    vcltest::ExpectModal<TcadTrelicasF>(
        [&](TcadTrelicasF& c) {
            QObject::connect(static_cast<QProgressBar*>(c.suiProgressBar1), &QProgressBar::valueChanged, [&](int v) {
                // Samples the price at two points of the start-up. At 22 it is still the stored
                // 37,02; at 26 it has been recomputed as 7,404 kg x 6,00 = 44,42. Changing the
                // progress steps of the start-up breaks this test.
                if (v == 22 || v == 26) seen << c.FlatEdit30->Text();
            });
            vcltest::FireTimer(c.Timer1);
            c.Close();
        },
        mrCancel);
    f.AlterarColunas1Click(nullptr);
    EXPECT_EQ(seen, (QStringList{"37,02", "44,42"}));
}

TEST_F(TrelicaForm, LookupsOfTheRows)
{
    TcadVendaF& f = Altered();
    Calculator([](TcadTrelicasF& c) {
        Choose(c.Est[0].Nome, 4, "ESTRIBO 4.2");
        Stirrup(c, 0, "300", "15", "15");
        // 300 cm at a spacing of 15 gives 20 stirrups of 0,66 m, so 13,2 m x 0,154 kg/m x 5,00 =
        // 10,164.
        EXPECT_EQ(c.FlatEdit28->Text(), "10,16");
        // Escape: the row loses its product and its dimensions, and the lookup opens once.
        const int before = vcltest::ShownModalForms().count("TcadBuscaProdutoF");
        Choose(c.Est[0].Nome, -1);
        // Clearing the name also changes its text, which must not open a second lookup.
        EXPECT_EQ(vcltest::ShownModalForms().count("TcadBuscaProdutoF"), before + 1);
        EXPECT_EQ(c.Est[0].Nome->Text(), "");
        EXPECT_EQ(c.Est[0].Cm->Text(), "0");
        EXPECT_EQ(c.Est[0].Lado[0]->Text(), "0");
        EXPECT_EQ(c.Est[0].Qtde->Text(), "00");
        EXPECT_EQ(c.FlatEdit28->Text(), "0,00");
        // Row 10's choice leaves the focus on its spacing.
        c.suiPageControl1->SetActivePage(c.suiTabSheet2);
        // The stirrup page has to be the active one, since a control on a hidden page can't take
        // the focus.
        Choose(c.Est[9].Nome, 5, "ESTRIBO 6.3");
        EXPECT_EQ(c.Est[9].Nome->Text(), "ESTRIBO 6.3");
        EXPECT_EQ(c.ActiveControl(), c.Est[9].Dist);
        c.suiPageControl1->SetActivePage(c.suiTabSheet1);
        Choose(c.Verg[4].Nome, 1, "VERGALHÃO 8MM");
        // A bar row continues at its legs, where a stirrup row continues at its spacing.
        EXPECT_EQ(c.ActiveControl(), c.Verg[4].Pernas);
        EXPECT_EQ(c.Verg[4].Custo->Text(), "5,0000000");
        c.Close();
    });
    f.IncluirColunas1Click(nullptr);
}

TEST_F(TrelicaForm, ARemovedProductIsStoredAsNoneAndAStirrupNeedsASpacing)
{
    TcadVendaF& f = Altered();
    Calculator([](TcadTrelicasF& c) {
        Choose(c.Verg[1].Nome, 1, "VERGALHÃO 8MM");
        Type(c.Verg[1].Cm, "300");
        Choose(c.Est[2].Nome, 4, "ESTRIBO 4.2");
        Type(c.Est[2].Cm, "100");
        // A stirrup with its product and no spacing is refused, nothing posted.
        vcltest::ExpectDialog(QString::fromUtf8("Favor informar a distância do estribo 03!"));
        EXPECT_FALSE(c.FlatButton1Click(nullptr));
        // The lambda captures nothing, so the document screen is reached through its global. The
        // column must still be in edit after the refusal, or the second save below would have
        // nothing to post.
        EXPECT_TRUE(cadVendaF->ColunaEmEdicao.has_value());
        EXPECT_TRUE(cadVendaF->tbColunas->IsEmpty());
        // Filling the spacing is enough for the same open form to save. The message counts rows
        // from 1, so Est[2] is stirrup 03.
        Type(c.Est[2].Dist, "20");
        EXPECT_TRUE(c.FlatButton1Click(nullptr));
    });
    f.IncluirColunas1Click(nullptr);
    ASSERT_EQ(f.tbColunas->RecordCount(), 1);
    EXPECT_EQ(Stored(f, "VERGALHAO02").toInt(), 1);
    Calculator([](TcadTrelicasF& c) {
        EXPECT_EQ(c.Verg[1].Nome->Text(), QString::fromUtf8("VERGALHÃO 8MM"));
        // Cancelling the lookup on a loaded row is how a product is taken off a saved column.
        Choose(c.Verg[1].Nome, -1);
        EXPECT_TRUE(c.FlatButton1Click(nullptr));
    });
    f.AlterarColunas1Click(nullptr);
    EXPECT_TRUE(Stored(f, "VERGALHAO02").isNull());
    // A bar row keeps its length when its product goes, so a null product can stand beside a
    // length of 300.
    EXPECT_EQ(Stored(f, "COLUNAS_CM02V").toInt(), 300);
    EXPECT_EQ(Stored(f, "ESTRIBO03").toInt(), 4);
}

} // namespace

namespace {

TEST_F(TrelicaForm, ImprimirColunasPreviewsTheDocumentsColumns)
{
    // Inserted before the document is opened, so the row is there when its columns are loaded. The
    // stored value 40.72 is printed as it stands.
    st.Exec("INSERT INTO CAD_COLUNAS (NOTA_FISCAL, COLUNAS_CODIGO, COLUNAS_DESCRICAO, COLUNAS_VALOR, VERGALHAO01, "
            "COLUNAS_PERNAS01V, COLUNAS_CM01V) VALUES (10, 1, 'PILAR P1', 40.72, 1, 4, 300)");
    // Altered() is not used: printing must be possible without putting the document in edit mode.
    TcadVendaF& f = Screen();
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    // The menu state is refreshed explicitly before Enabled is read.
    f.Impressao->AtualizaMenu();
    ASSERT_TRUE(f.mnuImprimirColunas->Enabled());
    QStringList previews;
    CaptureQuoteLetters(&previews);
    PrincipalScreens::Open("TrelColunasF", *main);
    // Capturing is switched off before the first ASSERT, which could leave the test early and let
    // previews go out of scope while still registered.
    CaptureQuoteLetters(nullptr);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains("Produto / Serviço - PILAR P1 - Valor: 40,72")) << previews[0].toStdString();
    EXPECT_TRUE(previews[0].contains("12,00")) << previews[0].toStdString();
    EXPECT_EQ(dadosF->ReportEmailSubject, "Venda nr.10");
    EXPECT_TRUE(dadosF->ReportEmailTo.isEmpty());
}

} // namespace
