// The NCM and ANP pickers on a real database: what each search text finds, the results of Enter
// and Escape, the substitution caption and typed signs matched literally.

#include "catalog/cadBuscaANPU.h"
#include "catalog/cadBuscaNCMU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace {

// Fixture for both pickers. Google Test builds a new object for each test, so each starts from its
// own database holding the same six NCM rows, and what one test inserts never reaches the next.
// The tests open a form on db(), set the search text, fire the timer or press keys, and then read
// the form's query through Codes() or its result fields.
class CodePickers : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        // Each row is code, ex, description and flag. The telephone row is the only one with an ex
        // and with a null flag; the caption test relies on both, expecting "01" and the text for
        // no substitution.
        const char* ncm[][4] = {{"22021000", "", "Águas, incluindo as águas minerais, com adição de açúcar", "1"},
                                {"84713012", "", "Máquinas portáteis de peso inferior a 3,5 kg", "0"},
                                {"85171231", "01", "Telefones portáteis", nullptr},
                                {"04012010", "", "Leite UHT com 1% a 8% de gordura", "0"},
                                {"19059090", "", "Outros produtos de padaria", "1"},
                                {"39222000", "", "Assentos e tampas de sanitários", "0"}};
        // A nullptr flag is bound as a null of type int, so the column is NULL and not 0.
        for (const auto& r : ncm)
            db().ExecSQL(
                "INSERT INTO CAD_NCM (NCM_CODIGO, NCM_EXTIPI, NCM_DESCRICAO, NCM_SBST) VALUES (?, ?, ?, ?)",
                {r[0], r[1], r[2], r[3] ? QVariant(QString(r[3]).toInt()) : QVariant(QMetaType(QMetaType::Int))});
    }
    TDatabase& db() { return *t_->Database(); }
    // Reads the codes in the query's own order, so the expected strings check the sorting too. No
    // rows give an empty list, which joins to "". The cursor goes back to the first row because
    // later field reads depend on it.
    static QStringList Codes(TQuery* q, const char* field)
    {
        QStringList out;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName(field)->AsString();
        q->First();
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(CodePickers, NcmSearchByDescriptionAndCode)
{
    TcadBuscaNCMF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(Codes(f.qryNCM, "NCM_CODIGO").size(), 6); // opened at once, every code
    // "8" shows both rules at once: 84713012 and 85171231 match by code, while 04012010 has no 8
    // in its code and comes in through "8%" in its description. It stands first because "Leite"
    // sorts before "Máquinas" and "Telefones".
    const struct {
        const char* text;
        const char* codes; // in description order
    } cases[] = {
        {"8", "04012010 84713012 85171231"}, // codes beginning with 8 and descriptions with an 8
        {"2202", "22021000"},                // codes containing it
        {"9090", "19059090"},
        {"aguas minerais", "22021000"}, // folded description
        {"1%", "04012010"},             // the sign is literal: only "1%" itself
        {"_", ""},
        {"ASSENTOS' OR 1=1", ""},
    };
    for (const auto& c : cases) {
        // Changing the text only starts the 300 ms timer; the search runs when it fires. FireTimer
        // does that at once, so the test doesn't wait.
        f.edtPesquisa->SetText(c.text);
        EXPECT_TRUE(f.tmBusca->Enabled()) << c.text;
        EXPECT_EQ(f.tmBusca->Interval(), 300);
        vcltest::FireTimer(f.tmBusca);
        EXPECT_EQ(Codes(f.qryNCM, "NCM_CODIGO").join(" "), c.codes) << c.text;
    }
    f.edtPesquisa->SetText("telefones");
    vcltest::FireTimer(f.tmBusca);
    EXPECT_EQ(f.lblDescricao->Caption(), "Telefones portáteis");
    // The list column holds the upper-case form, accents kept, while the label above shows the
    // description as stored.
    EXPECT_EQ(f.qryNCM->FieldByName("NCM_DESCRICAO_LISTA")->AsString(), "TELEFONES PORTÁTEIS");
    vcltest::SavePng(&f, "busca-ncm");
}

TEST_F(CodePickers, NcmPatternsCutLongTexts)
{
    // 11 digits and 59 letters. The description pattern keeps the first 60 characters, the code
    // pattern only the first 8, the length of the codes seeded above.
    const QString text = QString("12345678901") + QString(59, 'A'); // 70 characters
    EXPECT_EQ(cadBuscaNCMRules::DescriptionPattern(text), "%" + text.left(60) + "%");
    EXPECT_EQ(cadBuscaNCMRules::CodePattern(text), "%12345678%");
    // One character is matched at the start of the code; the longer texts here get a "%" on both
    // sides.
    EXPECT_EQ(cadBuscaNCMRules::CodePattern("8"), "8%");
    // The typed signs are escaped with a backslash, doubled here only by C++, so LIKE takes them
    // as plain characters.
    EXPECT_EQ(cadBuscaNCMRules::CodePattern("50%_"), "%50\\%\\_%");
    // A 70-character text finds a description through its first 60 characters.
    db().ExecSQL("INSERT INTO CAD_NCM (NCM_CODIGO, NCM_DESCRICAO) VALUES ('99999999', ?)", {text.left(60) + " MAIS"});
    TcadBuscaNCMF f(nullptr, &db());
    // Set before the form is shown, the text already filters the first list; no timer is fired
    // here. The code part, 12345678, can't match 99999999, so the row is found by its description.
    f.SetSearchText(text);
    vcltest::ShowForm(&f);
    EXPECT_EQ(Codes(f.qryNCM, "NCM_CODIGO").join(" "), "99999999");
}

TEST_F(CodePickers, NcmEnterEscapeAndSubstitutionCaption)
{
    // One label serves all the blocks below, so each block starts with the caption the previous
    // one left.
    TLabel caption(nullptr);
    { // Enter on a row without the flag: the caption says there is no substitution.
        TcadBuscaNCMF f(nullptr, &db());
        f.SubstitutionCaption = &caption;
        f.SetSearchText("telefones");
        vcltest::ShowForm(&f);
        vcltest::PressKey(f.edtPesquisa, VK_RETURN);
        vcltest::PressKey(f.grdNCM, VK_RETURN);
        EXPECT_TRUE(f.Chosen);
        EXPECT_TRUE(f.HasCode);
        EXPECT_EQ(f.NcmCode, "85171231");
        EXPECT_EQ(f.ExTipi, "01");
        EXPECT_EQ(caption.Caption(), "NCM sem subst.");
        EXPECT_TRUE(caption.Font().Style() & fsStrikeOut);
    }
    {
        TcadBuscaNCMF f(nullptr, &db());
        f.SubstitutionCaption = &caption;
        f.SetSearchText("AGUAS");
        vcltest::ShowForm(&f);
        vcltest::PressKey(f.grdNCM, VK_RETURN);
        EXPECT_EQ(caption.Caption(), "NCM com subst.");
        EXPECT_TRUE(caption.Font().Style() & fsBold);
    }
    { // Enter on an empty list.
        TcadBuscaNCMF f(nullptr, &db());
        f.SubstitutionCaption = &caption;
        f.SetSearchText("NADA DISSO");
        vcltest::ShowForm(&f);
        vcltest::PressKey(f.grdNCM, VK_RETURN);
        // On an empty list Enter still counts as a choice, with "-1" as the code. HasCode is what
        // tells it from a real pick.
        EXPECT_TRUE(f.Chosen);
        EXPECT_FALSE(f.HasCode);
        EXPECT_EQ(f.NcmCode, "-1");
        EXPECT_EQ(f.ExTipi, "");
        EXPECT_EQ(f.Description, "");
        EXPECT_EQ(caption.Caption(), "NCM com subst."); // untouched
    }
    { // Escape from the grid goes back to the search; from the search it closes.
        TcadBuscaNCMF f(nullptr, &db());
        f.SetSearchText("AGUAS");
        f.CaretPos = 2;
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.edtPesquisa->SelStart(), 2);
        f.grdNCM->SetFocus();
        vcltest::PressKey(f.grdNCM, VK_ESCAPE);
        EXPECT_TRUE(f.edtPesquisa->Focused());
        // 5 is the end of "AGUAS": CaretPos = 2 applied only when the form was shown.
        EXPECT_EQ(f.edtPesquisa->SelStart(), 5); // the caret position was used once
        vcltest::PressKey(f.edtPesquisa, VK_ESCAPE);
        EXPECT_FALSE(f.Chosen);
        EXPECT_EQ(f.ModalResult(), mrCancel);
    }
}

TEST_F(CodePickers, AnpSearchByPhoneticKeyAndCode)
{
    db().ExecSQL("INSERT INTO CAD_ANP (ANP_CODIGO, ANP_PRODUTO) VALUES (320102001, 'GASOLINA C COMUM')");
    db().ExecSQL("INSERT INTO CAD_ANP (ANP_CODIGO, ANP_PRODUTO) VALUES (820101001, 'ÓLEO DIESEL B S10 - COMUM')");
    db().ExecSQL(
        "INSERT INTO CAD_ANP (ANP_CODIGO, ANP_PRODUTO) VALUES (810102001, 'ÁLCOOL ETÍLICO HIDRATADO COMBUSTÍVEL')");
    db().ExecSQL("INSERT INTO CAD_ANP (ANP_CODIGO, ANP_PRODUTO) VALUES (999, 'ADITIVO 100% PURO')");
    TcadBuscaANPF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(Codes(f.qryANP, "ANP_CODIGO").size(), 4);
    // The code 820101001 contains "100", yet "100%" finds only 999, so the sign takes part in the
    // match.
    const struct {
        const char* text;
        const char* codes;
    } cases[] = {
        {"alcool etilico", "810102001"}, // typed without accents
        {"OLEO DIESEL", "820101001"},
        {"3201", "320102001"},
        {"100%", "999"},
        {"%", "999"}, // the sign itself, not every name
        {"'", ""},
    };
    for (const auto& c : cases) {
        f.edtPesquisa->SetText(c.text);
        vcltest::FireTimer(f.tmBusca);
        EXPECT_EQ(Codes(f.qryANP, "ANP_CODIGO").join(" "), c.codes) << c.text;
    }
    f.edtPesquisa->SetText("gasolina");
    vcltest::FireTimer(f.tmBusca);
    // Down leaves the search box for the list, where Enter takes the current row.
    vcltest::PressKey(f.edtPesquisa, VK_DOWN);
    vcltest::PressKey(f.grdANP, VK_RETURN);
    EXPECT_TRUE(f.Chosen);
    EXPECT_EQ(f.AnpCode, 320102001);
    EXPECT_EQ(f.AnpProduct, "GASOLINA C COMUM");
}

TEST_F(CodePickers, AnpEnterOnEmptyListTakesNothing)
{
    TcadBuscaANPF f(nullptr, &db());
    f.SetSearchText("QUEROSENE");
    vcltest::ShowForm(&f);
    vcltest::PressKey(f.grdANP, VK_RETURN);
    // Unlike the NCM picker, Enter on an empty list is no choice here: Chosen stays false and the
    // code stays -1.
    EXPECT_FALSE(f.Chosen);
    EXPECT_EQ(f.AnpCode, -1);
    EXPECT_EQ(f.AnpProduct, "");
}

} // namespace
