// "SPED Fiscal" on the fixture company: the defaults on show, the month rule and the company box,
// the frame of a file with no documents against its reviewed golden and the independent checker,
// block K's first day, saving, the cancel paths and the stock marking of the inventory date.

#include "fiscal/books/sped/cadSpedU.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/fiscal_books/SpedFileCheck.h"
#include "tests/fiscal_books/SpedFixture.h"
#include "tests/support/Golden.h"

#include <QDir>
#include <QTemporaryDir>

#include <set>

using namespace spedtest;

namespace {

class SpedRun : public SpedTest {
protected:
    void Generate() { vcltest::Press(form->suiButton1); }
    QStringList Lines() { return form->suiMemo1->Lines().ToStringList(); }
    QString Saved(const QString& typed)
    {
        vcltest::ExpectSaveFile("Salvar SPED", typed);
        vcltest::ExpectDialog("SPED salvo com sucesso!");
        vcltest::Press(form->suiButton2);
        return form->ArquivoSPED;
    }
    QTemporaryDir out;
};

TEST_F(SpedRun, DefaultsOnShowAndTheMonthRule)
{
    st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, CNPJ, RAZAO_SOCIAL) VALUES (2, '98.765.432/0001-10', 'FILIAL')");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    TcadSpedF& f = Screen();
    EXPECT_EQ(f.WindowState(), wsMaximized);
    EXPECT_EQ(S(f.Caption()), "SPED Fiscal");
    EXPECT_EQ(S(f.suiComboBox1->Text()), "JANEIRO");
    EXPECT_EQ(S(f.suiComboBox2->Text()), "2024");
    EXPECT_EQ(S(f.suiComboBox2->Items().ToStringList().join(",")), "2022,2023,2024,2025,2026");
    EXPECT_EQ(S(f.suiComboBox4->Items().ToStringList().join(",")), "2022,2023,2024,2025,2026");
    EXPECT_EQ(S(f.suiComboBox3->Text()), "DEZEMBRO");
    EXPECT_EQ(S(f.suiComboBox4->Text()), "2023");
    EXPECT_EQ(S(f.suiMaskEdit1->Text()), "01/01/24");
    EXPECT_EQ(S(f.suiMaskEdit2->Text()), "31/01/24");
    EXPECT_EQ(S(f.FilenameEdit2->Text()), kFolder);
    EXPECT_EQ(S(f.suiComboBox6->Items().ToStringList().join(",")), "12.345.678/0001-95,98.765.432/0001-10");
    EXPECT_EQ(f.ActiveControl(), f.suiComboBox1);
    EXPECT_TRUE(f.suiButton3->Enabled());
    EXPECT_FALSE(f.suiButton8->Enabled());
    EXPECT_TRUE(f.suiCheckBox4->Enabled());
    struct Caption {
        QString shown;
        const char* expected;
    } captions[] = {
        {f.suiButton1->Caption(), "&Gerar SPED"},
        {f.suiButton2->Caption(), "    &Salvar"},
        {f.suiButton8->Caption(), "&Enviar SPED"},
        {f.suiButton7->Caption(), "Enviar &XML"},
        {f.suiButton3->Caption(), "Energia/Água/Telefone"},
        {f.suiCheckBox1->Caption(), "Gerar Bloco &H - Inventário"},
        {f.suiCheckBox4->Caption(), "Inventário Excel"},
        {f.suiCheckBox2->Caption(), "Arquivo S&ubstituto"},
        {f.suiCheckBox7->Caption(), "Itens da saída"},
        {f.CheckBox6->Caption(), "Compras dias anterior:"},
        {f.CheckBox7->Caption(), "Vendas dias anterior:"},
        {f.suiCheckBox8->Caption(), "Parar Sped ao totalizar saída"},
        {f.Label9->Caption(), "..."},
    };
    for (const Caption& c : captions) EXPECT_EQ(S(c.shown), c.expected);
    for (TLabel* l :
         {f.Label13, f.Label20, f.Label25, f.Label27, f.Label28, f.Label32, f.Label35, f.Label22, f.Label15})
        EXPECT_EQ(S(l->Caption()), "0,00");

    // No month: the whole year; a calendar day: that day twice; a month again: its folder.
    f.suiComboBox1->SetItemIndex(-1);
    f.suiComboBox1Change(f.suiComboBox1);
    EXPECT_EQ(S(f.suiMaskEdit1->Text() + " " + f.suiMaskEdit2->Text()), "01/01/24 31/12/24");
    vcltest::Press(f.suiButton1);
    EXPECT_EQ(S(f.DataInicial + " " + f.DataLimite), "01/01/24 01/01/25");
    f.MonthCalendar1->SetDate(rtl::EncodeDate(2024, 3, 7));
    f.MonthCalendar1Click(f.MonthCalendar1);
    EXPECT_EQ(S(f.suiMaskEdit1->Text() + " " + f.suiMaskEdit2->Text()), "07/03/24 07/03/24");
    EXPECT_EQ(S(f.FilenameEdit2->Text()), "c:\\rivurudi\\mirav\\nfe\\202403");
    dadosF->ServerHost = "servidor";
    f.suiComboBox1->SetItemIndex(1);
    f.suiComboBox1Change(f.suiComboBox1);
    EXPECT_EQ(S(f.suiMaskEdit1->Text() + " " + f.suiMaskEdit2->Text()), "01/02/24 29/02/24");
    EXPECT_EQ(S(f.FilenameEdit2->Text()), "\\\\servidor\\rivurudi\\mirav\\nfe\\202402");

    // Escape in a box moves back and asks no stop; the CNPJ box picks the company until the screen closes.
    f.suiComboBox2->SetFocus();
    vcltest::PressKey(f.suiComboBox2, VK_ESCAPE);
    EXPECT_EQ(f.ActiveControl(), f.suiComboBox1);
    EXPECT_FALSE(f.Cancelar);
    f.suiComboBox6->SetItemIndex(1);
    f.suiComboBox6Change(f.suiComboBox6);
    EXPECT_EQ(dadosF->qryEmpresa->FieldByName("COD_EMPRESA")->AsInteger(), 2);
    f.Close();
    EXPECT_EQ(dadosF->qryEmpresa->FieldByName("COD_EMPRESA")->AsInteger(), 1);
}

TEST_F(SpedRun, InJanuaryThePeriodIsDecemberOfThePreviousYear)
{
    form = std::make_unique<TcadSpedF>();
    form->Today = [] { return rtl::EncodeDate(2025, 1, 3); };
    vcltest::ShowForm(form.get());
    EXPECT_EQ(S(form->suiComboBox1->Text() + " " + form->suiComboBox2->Text()), "DEZEMBRO 2024");
    EXPECT_EQ(S(form->suiComboBox3->Text() + " " + form->suiComboBox4->Text()), "DEZEMBRO 2024");
    EXPECT_EQ(S(form->suiMaskEdit1->Text() + " " + form->suiMaskEdit2->Text()), "01/12/24 31/12/24");
}

// The frame alone on the fixture company with no documents: the reviewed golden, the checker's
// verdict and block 9's counts; a name typed without extension is saved with ".txt".
TEST_F(SpedRun, FrameOfAMonthWithoutDocumentsMatchesItsGolden)
{
    TcadSpedF& f = Screen();
    Generate();
    const QStringList lines = Lines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(S(lines.last()), QString("|9999|%1|").arg(lines.size()).toStdString());
    // Memo3 before block 9: 9001, 9900 of 9001, 0000, 0001, 0005, 0100, 0150 and 0190 (none), 0990, B001,
    // B990, C001, C990, D001, D990, E001, E100, E110, E990, G001, G990, H001, H990, K001, K990, 1001, 1010,
    // 1990.
    const int n = 28;
    EXPECT_TRUE(lines.contains(QString("|9900|9900|%1|").arg(n + 2)));
    EXPECT_TRUE(lines.contains(QString("|9990|%1|").arg(n + 5)));
    EXPECT_TRUE(lines.contains("|K001|1|"));
    EXPECT_TRUE(lines.contains("|D001|1|") && lines.contains("|D990|2|"));
    EXPECT_TRUE(lines.contains("|C001|1|") && lines.contains("|C990|2|"));
    EXPECT_TRUE(lines.contains("|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|") && lines.contains("|1990|3|"));
    EXPECT_TRUE(lines.contains("|H001|1|") && lines.contains("|H990|2|"));
    EXPECT_EQ(S(f.DataInicial + " " + f.DataLimite), "01/01/24 01/02/24");
    EXPECT_TRUE(f.suiButton1->Enabled());

    const QString saved = Saved(out.filePath("SPED JANEIRO"));
    EXPECT_EQ(S(saved), S(out.filePath("SPED JANEIRO.txt")));
    EXPECT_TRUE(f.suiButton8->Enabled());
    EXPECT_EQ(S(vcltest::ShownDialogs().front().Value), "SPED JANEIRO - 2024.txt");
    const QByteArray bytes = ReadFile(saved);
    EXPECT_EQ(S(spedcheck::Check(bytes).join("\n")), "");
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_BOOKS_GOLDEN_DIR "/sped_frame_202401.txt"), bytes));
}

TEST_F(SpedRun, BlockKFromThePeriodStartOf31December2015)
{
    TcadSpedF& f = Screen();
    struct Case {
        const char *first, *last;
        bool blockK;
    } cases[] = {{"30/12/15", "30/12/15", false}, {"31/12/15", "31/12/15", true}, {"01/01/24", "31/01/24", true}};
    for (const Case& c : cases) {
        f.suiMaskEdit1->SetText(c.first);
        f.suiMaskEdit2->SetText(c.last);
        Generate();
        const QStringList lines = Lines();
        EXPECT_EQ(lines.contains("|K001|1|") && lines.contains("|K990|2|"), c.blockK) << c.first;
        EXPECT_EQ(lines.contains("|9900|K001|1|"), c.blockK) << c.first;
        EXPECT_EQ(S(spedcheck::Check(cadSpedRules::FileBytes(lines)).join("\n")), "") << c.first;
    }
}

// A writer plugged into the frame: its line is counted in block 0 and block 9, the company's
// accented name is one byte in the file, and a "|" inside a text keeps the fields in place.
TEST_F(SpedRun, AWriterPluggedIntoTheFrameIsCountedAndWrittenInLatin1)
{
    TcadSpedF& f = Screen();
    f.AddWriter(TcadSpedF::TSpedSlot::Block0Natures, [&f] {
        const QString name = dadosF->qryEmpresa->FieldByName("RAZAO_SOCIAL")->AsString();
        f.Frame.Add("0400", {"1102", name + " | MATRIZ"});
        f.Frame.Count("0400", 1);
    });
    Generate();
    const QByteArray bytes = ReadFile(Saved(out.filePath("com-0400.txt")));
    EXPECT_EQ(S(spedcheck::Check(bytes).join("\n")), "");
    EXPECT_TRUE(bytes.startsWith("|0000|018|0|01012024|31012024|MERCEARIA S\xC3O JO\xC3O LTDA|12345678000195||MT|"))
        << bytes.left(80).data();
    EXPECT_TRUE(bytes.contains("\r\n|0400|1102|MERCEARIA S\xC3O JO\xC3O LTDA   MATRIZ|\r\n"));
    // 0000, 0001, 0005, 0100, 0400 and 0990 itself.
    EXPECT_TRUE(bytes.contains("|0990|6|\r\n"));
    EXPECT_TRUE(bytes.contains("|9900|0400|1|\r\n"));
}

TEST_F(SpedRun, BadDaysStopTheRunBeforeAnythingIsWritten)
{
    TcadSpedF& f = Screen();
    st.Exec("INSERT INTO CAD_SPEDSAIDA (SPEDSAIDA_CODIGO, SPEDSAIDA_NF) VALUES (1, 77)");
    f.suiMemo1->Lines().Assign({"|anterior|"});
    struct Case {
        const char *first, *last, *message;
    } cases[] = {{"31/02/24", "31/01/24", "Data inicial inválida!"}, {"01/01/24", "  /  /  ", "Data final inválida!"}};
    for (const Case& c : cases) {
        f.suiMaskEdit1->SetText(c.first);
        f.suiMaskEdit2->SetText(c.last);
        vcltest::ExpectDialog(c.message);
        Generate();
        EXPECT_EQ(Count("CAD_SPEDSAIDA"), 1) << c.message;
        EXPECT_EQ(S(Lines().join("")), "|anterior|");
        EXPECT_TRUE(f.suiButton1->Enabled());
    }
}

TEST_F(SpedRun, EscapeStopsARunButNotTheNextOne)
{
    TcadSpedF& f = Screen();
    // Pressed with no run: nothing to stop.
    vcltest::PressKey(f.suiMaskEdit1, VK_ESCAPE);
    EXPECT_FALSE(f.Cancelar);
    Generate();
    EXPECT_TRUE(Lines().last().startsWith("|9999|"));

    // Pressed while the run writes: the next check stops it, with the lines so far.
    f.AddWriter(TcadSpedF::TSpedSlot::Block0, [] { vcltest::PressKey(nullptr, VK_ESCAPE); });
    vcltest::ExpectDialog("Operação abortada!");
    Generate();
    EXPECT_FALSE(Lines().join("").contains("|9999|"));
    EXPECT_TRUE(Lines().contains("|G990|2|"));
    EXPECT_FALSE(f.Cancelar);
    EXPECT_TRUE(f.suiButton1->Enabled());
}

TEST_F(SpedRun, StopAfterTheTotalsAndAFolderThatDoesNotExist)
{
    Document("01-nfe-nfe.xml", TDoc{});
    TcadSpedF& f = Screen();
    f.suiMemo1->Lines().Assign({"|anterior|"});
    f.suiCheckBox8->SetChecked(true);
    vcltest::ExpectDialog("Operação abortada!");
    Generate();
    EXPECT_EQ(S(f.Label20->Caption()), "10,00");
    EXPECT_EQ(S(Lines().join("")), "|anterior|");
    EXPECT_EQ(S(f.FilenameEdit2->Text()), std::string(kFolder) + "\\");

    f.suiCheckBox8->SetChecked(false);
    f.FilenameEdit2->SetText("c:\\rivurudi\\mirav\\nfe\\209912");
    Generate();
    EXPECT_EQ(S(f.Label20->Caption()), "10,00"); // no listing: the last totals stay
    EXPECT_EQ(Count("CAD_SPEDSAIDA"), 0);
    EXPECT_TRUE(Lines().last().startsWith("|9999|"));
}

// The run gives the entered documents without an entry date their date; nothing else changes.
TEST_F(SpedRun, EnteredDocumentsWithoutAnEntryDateTakeTheirDate)
{
    struct Row {
        int sale;
        const char* kind;
        rtl::TDateTime sold;
        rtl::TDateTime entered; // 0: none
        rtl::TDateTime expected;
    } rows[] = {
        {1, "ENTRADA", At(2024, 1, 5), 0, At(2024, 1, 5)},
        {2, "ENTRADA", At(2024, 1, 6), At(2024, 1, 9), At(2024, 1, 9)},
        {3, "SAÍDA", At(2024, 1, 7), 0, 0},
    };
    for (const Row& r : rows)
        st.Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, DT_VENDA, NOTA_DT_ENTRADA) VALUES (?, ?, ?, ?)",
            {r.sale, r.kind, rtl::DateTimeToQDateTime(r.sold),
             r.entered ? QVariant(rtl::DateTimeToQDateTime(r.entered)) : QVariant(QMetaType(QMetaType::QDateTime))});
    Screen();
    Generate();
    for (const Row& r : rows) {
        const QVariant v = st.Value("SELECT NOTA_DT_ENTRADA FROM VENDA WHERE NOTA_FISCAL = ?", {r.sale});
        if (r.expected == 0) {
            EXPECT_TRUE(v.isNull()) << r.sale;
        } else {
            EXPECT_NEAR(v.toDouble(), r.expected, 1e-6) << r.sale;
        }
    }
}

// Each product's last row up to the first day after the stock month, of the kind the company's
// fiscal-stock setting names; earlier marks cleared; no marking with "Compras dias anterior:".
TEST_F(SpedRun, StockMarkingOfTheInventoryDate)
{
    struct Row {
        int code, product;
        rtl::TDateTime at;
        const char* kind;
    } rows[] = {
        {1, 10, At(2023, 12, 10), "NORMAL"},     {2, 10, At(2023, 12, 20), "FISCAL"},
        {3, 10, At(2024, 1, 1, 0, 0), "NORMAL"}, {4, 10, At(2024, 1, 5), "NORMAL"},
        {5, 20, At(2023, 11, 15), "NORMAL"},     {6, 20, At(2023, 12, 31, 23, 0), "FISCAL"},
        {7, 20, At(2024, 1, 2), "FISCAL"},
    };
    struct Case {
        const char* fiscalStock;
        bool purchasesBefore;
        std::set<int> marked;
    } cases[] = {{"N", false, {3, 5}}, {"S", false, {2, 6}}, {"N", true, {4}}};
    for (const Case& c : cases) {
        st.Exec("DELETE FROM LOG_PRODUTOS");
        for (const Row& r : rows)
            st.Exec("INSERT INTO LOG_PRODUTOS (LOG_CODIGO, COD_PRODUTO, LOG_DATA, LOG_TIPO) VALUES (?, ?, ?, ?)",
                    {r.code, r.product, rtl::DateTimeToQDateTime(r.at), r.kind});
        st.Exec("UPDATE LOG_PRODUTOS SET LOG_ESTOQUE = 1 WHERE LOG_CODIGO = 4");
        st.Exec("UPDATE EMPRESA SET EMPRESA_BO_ESTOQUE_FISCAL = ?", {c.fiscalStock});
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        TcadSpedF& f = Screen();
        f.suiCheckBox1->SetChecked(true);
        f.CheckBox6->SetChecked(c.purchasesBefore);
        Generate();
        std::set<int> marked;
        for (const QVariantList& r :
             data::CachedRows(*st.db->Database(), "SELECT LOG_CODIGO FROM LOG_PRODUTOS WHERE LOG_ESTOQUE = 1"))
            marked.insert(r.value(0).toInt());
        EXPECT_EQ(marked, c.marked) << c.fiscalStock << c.purchasesBefore;
        // The marking shows "Inventário"; block H's listing from the stock log shows its rows.
        if (!c.purchasesBefore) {
            EXPECT_TRUE(f.Label16->Caption().startsWith("Inventário (")) << S(f.Label16->Caption());
        }
        form.reset();
    }
}

} // namespace
