// Block 1 of the fiscal book: the card administrators' totals (one without a dialog, several each
// confirmed in "Valores Adm.Cartão"), 1010 by cards and fuel, the fuel book's days, tanks and
// nozzles, the pumps with their seals and nozzles, the period's first day of the full block.

#include "core/controls/TFlatEditUnit.h"
#include "fiscal/books/sped/cadSpedDocuments.h"
#include "fiscal/books/sped/cadSpedU.h"
#include "fiscal/books/sped/cadValorCartaoU.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/fiscal_books/SpedFixture.h"

using namespace spedtest;
namespace D = cadSpedDocuments;
namespace R = cadSpedRules;

namespace {

// Keeps the lines whose record code starts with the prefix, in their own order. The bar in front
// ties the match to the start of the line: "1" gives the records 1001 to 1990 but not their count
// lines, which begin with |9900| and are fetched with "9900|1".
QStringList Of(const QStringList& lines, const QString& prefix)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith("|" + prefix)) out << l;
    return out;
}

// The helpers write their rows straight into the tables, under keys the test chooses. CardSale and
// Purchase both use their key as NOTA_FISCAL in VENDA, so a test that needs both must keep the
// numbers apart.
class SpedBlock1 : public SpedTest {
public:
    void Administrator(int code, const QString& name)
    {
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_ADMCARTAO, CLI_STATUS) VALUES (?, ?, ?, "
                "'S', 'ATIVO')",
                {code, name, name});
    }
    // A sale of the day with its card receivable.
    void CardSale(int key, int administrator, double debit, double credit, QDate day = QDate(2024, 1, 12),
                  const QString& status = "NORMAL")
    {
        // One key serves as NOTA_FISCAL, NF and REC_CODIGO, which ties the receivable below to
        // this sale. Day and status sit on the sale alone, so a receivable falls in or out of the
        // period through its sale.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, DT_VENDA, STATUS, ENTRADA_SAIDA) VALUES (?, ?, ?, ?, 'SAÍDA')",
                {key, key, QDateTime(day, QTime(11, 0)), status});
        // Debit goes to VL_REC_BANCO and credit to VL_CARTAO_CREDITO. Record 1600 prints them the
        // other way round, credit first.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, SUBPARCELA, COD_ADMCARTAO, VL_REC_BANCO, "
                "VL_CARTAO_CREDITO) VALUES (?, ?, 1, 1, ?, ?, ?)",
                {key, key, administrator, debit, credit});
    }
    // The balance is what the tank holds from the opening date on. The book carries it forward:
    // tank 2 with 1000, plus 2000 bought on 9/1, opens 10/1 with 3000.
    void Tank(int n, QDate opened, int balance)
    {
        st.Exec("INSERT INTO CAD_TANQUES (TANQUES_CODIGO, TANQUES_DATAINICIAL, TANQUES_SALDOINICIAL) VALUES (?, ?, ?)",
                {n, opened, balance});
    }
    void Pump(int n, const QVariant& measurement)
    {
        st.Exec(
            "INSERT INTO CAD_BOMBAS (BOMBAS_CODIGO, BOMBAS_SERIE, BOMBAS_FABRICANTE, BOMBAS_MODELO, BOMBAS_MEDICAO) "
            "VALUES (?, ?, 'GILBARCO', 'ENCORE', ?)",
            {n, QString("S-%1").arg(n), measurement});
    }
    // The nozzle is what joins pump, tank and product. Pump 0 stands for a nozzle without a pump.
    void Nozzle(int n, int pump, int tank, int product = 201)
    {
        st.Exec("INSERT INTO CAD_BICOS (BICOS_CODIGO, BOMBAS_CODIGO, TANQUES_CODIGO, COD_PRODUTO) VALUES (?, ?, ?, ?)",
                {n, pump, tank, product});
    }
    // One row is one nozzle on one day. What it sold is closing less opening, and a closing below
    // the opening is let through on purpose, as a case to be tested.
    void Book(int key, int nozzle, int tank, QDate day, int opening, int closing, double calibrations = 0,
              int product = 201)
    {
        st.Exec("INSERT INTO CAD_LMC (LMC_CODIGO, LMC_DIA, BICOS_CODIGO, TANQUES_CODIGO, COD_PRODUTO, LMC_ABERTURA, "
                "LMC_FECHAMENTO, LMC_AFERICOES) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {key, day, nozzle, tank, product, opening, closing, calibrations});
    }
    void Purchase(int key, QDate day, int tank, double litres, int product = 201)
    {
        st.Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, NF, NOTA_DT_ENTRADA, DT_VENDA, ENTRADA_SAIDA, STATUS) VALUES (?, ?, ?, "
            "?, 'ENTRADA', 'NORMAL')",
            {key, key, QDateTime(day, QTime(8, 0)), QDateTime(day, QTime(8, 0))});
        st.Exec(
            "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, TANQUES_CODIGO) VALUES (1, ?, ?, "
            "?, ?)",
            {key, product, litres, tank});
    }
    // Runs block 1 alone on a fresh frame and returns its records followed by its count lines.
    QStringList Block1(QDate first = QDate(2024, 1, 1), QDate last = QDate(2024, 1, 31))
    {
        const rtl::TDateTime f = rtl::EncodeDate(first.year(), first.month(), first.day());
        const rtl::TDateTime l = rtl::EncodeDate(last.year(), last.month(), last.day());
        R::TSpedFrame frame;
        frame.Start();
        // The administrators take an end that is not included, hence l + 1, while the block itself
        // takes the last day. With l alone, the card sales made during the last day would be lost.
        D::Bloco1(*dadosF->Dados, f, l, D::CardAdministrators(*dadosF->Dados, f, l + 1), frame, {});
        // The first two entries of Counts do not belong to block 1, so they are dropped and the
        // expected text can start at the count of 1001.
        return frame.Lines + frame.Counts.mid(2);
    }
};

TEST(SpedBlock1Rules, IndicatorsFiguresAndMeters)
{
    // Of the thirteen indicators, fuel sets the third and cards the seventh; the others stay N in
    // the four combinations.
    struct Case {
        bool cards, fuel;
        const char* line;
    } cases[] = {{false, false, "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|"},
                 {true, false, "|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|"},
                 {false, true, "|1010|N|N|S|N|N|N|N|N|N|N|N|N|N|"},
                 {true, true, "|1010|N|N|S|N|N|N|S|N|N|N|N|N|N|"}};
    for (const Case& c : cases) EXPECT_EQ(S(R::Line("1010", R::Indicators1010(c.cards, c.fuel))), c.line);
    // Opening 5000 and 200 bought make 5200 available; less 150 sold leaves 5050, and less 10 of
    // calibrations 5040.
    EXPECT_EQ(S(R::FuelDayFields({5000, 200, 150, 10}).join(" ")), "5000 200 5200 150 5050 10 0 5040");
    // Negative figures become 0 only when printed, not before the arithmetic. Sales of -20 print
    // as 0 yet raise the closing from 100 to 120.
    EXPECT_EQ(S(R::FuelDayFields({100, 0, -20, 0}).join(" ")), "100 0 100 0 120 0 0 120");
    // Here -30 + 10 gives -20 available, printed as 0. Clamping the opening first would have given
    // 10.
    EXPECT_EQ(S(R::FuelDayFields({-30, 10, 0, 0}).join(" ")), "0 10 0 0 0 0 0 0");
    // Five empty fields stand between the nozzle and its closing, and the closing comes before the
    // opening. 480 - 500 is negative, so the sale prints as 0.
    EXPECT_EQ(S(R::NozzleDayFields("2", 480, 500, 0).join(" ")), "2      480 500 0 0");
    EXPECT_EQ(S(R::MeterType("ANALÓGICO") + R::MeterType("DIGITAL") + "|" + R::MeterType("")), "01|");
    EXPECT_FALSE(R::HasFullBlock1(rtl::EncodeDate(2012, 6, 30)));
    EXPECT_TRUE(R::HasFullBlock1(rtl::EncodeDate(2012, 7, 1)));
}

TEST_F(SpedBlock1, CardTotalsAsTheLinesOfEachCase)
{
    // With no data the block still has 1001, an all-N 1010 and 1990. The 3 counts those lines,
    // 1990 included, but not the 9900 lines.
    EXPECT_EQ(S(Block1().join("\n")), "|1001|0|\n|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|\n|1990|3|\n|9900|1001|1|\n"
                                      "|9900|1010|1|\n|9900|1990|1|");
    // One administrator: every card receivable of the period's normal sales, whoever's.
    Administrator(40, "REDE");
    CardSale(1, 40, 50, 100);
    // This receivable names no administrator but still counts while only one is registered: 50 +
    // 25,50 gives the debit of 75,50. The next two stay out, one for its date and one for its
    // status.
    CardSale(2, 0, 25.5, 0);
    CardSale(3, 40, 1000, 1000, QDate(2024, 2, 1));
    CardSale(4, 40, 1000, 1000, QDate(2024, 1, 20), "CANCELADO");
    EXPECT_EQ(S(Block1().join("\n")), "|1001|0|\n|1010|N|N|N|N|N|N|S|N|N|N|N|N|N|\n|1600|40|100,00|75,50|\n|1990|4|\n"
                                      "|9900|1001|1|\n|9900|1010|1|\n|9900|1600|1|\n|9900|1990|1|");
    // Several: each its own.
    Administrator(41, "CIELO");
    const std::vector<D::TCardAdministrator> cards =
        D::CardAdministrators(*dadosF->Dados, rtl::EncodeDate(2024, 1, 1), rtl::EncodeDate(2024, 2, 1));
    // Stops the test here if the size is wrong, since the lines below index both entries.
    ASSERT_EQ(cards.size(), 2u);
    // With a second administrator the unassigned 25,50 belongs to neither, so REDE falls back to
    // 50,00. CIELO is listed even with nothing to its name.
    EXPECT_EQ(S(cards[0].Name + " " + R::Money(cards[0].Credit) + " " + R::Money(cards[0].Debit)), "REDE 100,00 50,00");
    EXPECT_EQ(S(cards[1].Name + " " + R::Money(cards[1].Credit) + " " + R::Money(cards[1].Debit)), "CIELO 0,00 0,00");
}

// The fuel fixture: tank 1 with two nozzles of the product counted once, tank 2 with one, a
// purchase into tank 2 before the day and one on it, a closing below the opening, a calibration,
// pumps digital and unset, a seal of the day after the period.
TEST_F(SpedBlock1, FuelBookTanksNozzlesAndPumps)
{
    Tank(1, QDate(2023, 12, 1), 5000);
    Tank(2, QDate(2024, 1, 1), 1000);
    Pump(1, QString("DIGITAL"));
    // A null of string type, so the measurement is stored as NULL and the last field of that
    // pump's 1350 comes out empty.
    Pump(2, QVariant(QMetaType(QMetaType::QString)));
    Nozzle(1, 1, 1);
    Nozzle(2, 1, 1);
    Nozzle(3, 2, 2);
    for (const auto& [key, number, day] : {std::tuple{1, "L-10", QDate(2024, 1, 10)}, {2, "L-11", QDate(2024, 2, 1)}})
        st.Exec("INSERT INTO CAD_LACRES (LACRES_CODIGO, BOMBAS_CODIGO, LACRES_NUMERO, LACRES_DATA) VALUES (?, 1, ?, ?)",
                {key, QString(number), day});
    // Falls on 9/1, when tank 2 has no nozzle row. The product's 1300 of that day counts the 2000
    // all the same, though no 1310 is written for the tank.
    Purchase(1, QDate(2024, 1, 9), 2, 2000);
    // Litres are printed whole: 500.4 appears as 500.
    Purchase(2, QDate(2024, 1, 10), 2, 500.4);
    Book(1, 1, 1, QDate(2024, 1, 9), 0, 100);
    Book(2, 1, 1, QDate(2024, 1, 10), 100, 300, 10);
    // The -20 of this nozzle prints as 0 in its 1320 but still counts in the sums: tank 1 sells
    // 200 - 20 = 180, and the product 180 + 251 = 431.
    Book(3, 2, 1, QDate(2024, 1, 10), 500, 480);
    Book(4, 3, 2, QDate(2024, 1, 10), 1000, 1251);
    const QStringList lines = Block1();
    EXPECT_EQ(S(Of(lines, "1").join("\n")),
              "|1001|0|\n|1010|N|N|S|N|N|N|N|N|N|N|N|N|N|\n"
              // The opening of 9/1: the balances of both tanks, tank 1 once for its two nozzles.
              "|1300|201|09012024|6000|2000|8000|100|7900|0|0|7900|\n"
              "|1310|1|5000|0|5000|100|4900|0|0|4900|\n"
              "|1320|1||||||100|0|0|100|\n"
              "|1300|201|10012024|7900|500|8400|431|7969|10|0|7959|\n"
              "|1310|1|4900|0|4900|180|4720|10|0|4710|\n"
              "|1320|1||||||300|100|10|190|\n"
              "|1320|2||||||480|500|0|0|\n"
              "|1310|2|3000|500|3500|251|3249|0|0|3249|\n"
              "|1320|3||||||1251|1000|0|251|\n"
              "|1350|S-1|GILBARCO|ENCORE|1|\n|1360|L-10|10012024|\n|1370|1|B1|1|\n|1370|2|B2|1|\n"
              "|1350|S-2|GILBARCO|ENCORE||\n|1370|3|B3|2|\n|1990|18|");
    EXPECT_EQ(S(Of(lines, "9900|1").join("\n")),
              "|9900|1001|1|\n|9900|1010|1|\n|9900|1300|2|\n|9900|1310|3|\n|9900|1320|4|\n|9900|1350|2|\n"
              "|9900|1360|1|\n|9900|1370|3|\n|9900|1990|1|");
}

TEST_F(SpedBlock1, FuelWithoutPumpsAndThePeriodsOfTheFullBlock)
{
    Tank(1, QDate(2012, 1, 1), 100);
    Nozzle(1, 0, 1);
    Book(1, 1, 1, QDate(2012, 7, 1), 0, 30);
    // A fuel row on the last day before the full block. The first run below covers just this day
    // and still reports the block as empty, without a 1010.
    Book(2, 1, 1, QDate(2012, 6, 30), 0, 0);
    EXPECT_EQ(S(Block1(QDate(2012, 6, 30), QDate(2012, 6, 30)).join("\n")),
              "|1001|1|\n|1990|2|\n|9900|1001|1|\n|9900|1990|1|");
    // Once there is fuel, 1350, 1360 and 1370 get count lines of 0 even with no pump. Such lines
    // add nothing to 1990, which stays at 6.
    EXPECT_EQ(S(Block1(QDate(2012, 7, 1), QDate(2012, 7, 31)).join("\n")),
              "|1001|0|\n|1010|N|N|S|N|N|N|N|N|N|N|N|N|N|\n|1300|201|01072012|100|0|100|30|70|0|0|70|\n"
              "|1310|1|100|0|100|30|70|0|0|70|\n|1320|1||||||30|0|0|30|\n|1990|6|\n|9900|1001|1|\n|9900|1010|1|\n"
              "|9900|1300|1|\n|9900|1310|1|\n|9900|1320|1|\n|9900|1350|0|\n|9900|1360|0|\n|9900|1370|0|\n"
              "|9900|1990|1|");
}

// Through the run: three administrators, three dialogs of one "Valores Adm.Cartão" with their own
// proposals, a value typed in one of them in its 1600, one closed with the close box.
TEST_F(SpedBlock1, SeveralAdministratorsAreEachConfirmedInTheDialog)
{
    Administrator(40, "REDE");
    Administrator(41, "CIELO");
    Administrator(42, "STONE");
    CardSale(1, 40, 10, 20);
    CardSale(2, 41, 30, 40);
    CardSale(3, 42, 50, 60);
    QStringList shown;
    TcadValorCartaoF* dialog = nullptr;
    // The three handlers are queued before the button is pressed, because the dialogs open during
    // that press. The index is captured by value, as the loop has ended by the time they run.
    for (int i = 0; i < 3; ++i)
        vcltest::ExpectModal<TcadValorCartaoF>([&shown, &dialog, i](TcadValorCartaoF& f) {
            if (!dialog) dialog = &f;
            EXPECT_EQ(dialog, &f); // one dialog for the run
            EXPECT_EQ(f.ActiveControl(), f.vDebito);
            // Noted before anything is typed, so the list holds the proposals: CIELO shows 40,00
            // here although 99,90 goes into its 1600.
            shown << f.Label1->Caption() + " " + f.vDebito->Text() + " " + f.vCredito->Text();
            if (i == 0) {
                EXPECT_EQ(S(f.Caption()), "Valores Adm.Cartão");
                EXPECT_EQ(S(vcltest::LayoutFaults(&f).join("\n")), "");
                EXPECT_FALSE(vcltest::SavePng(&f, "sped_card_totals").isEmpty());
            }
            if (i == 1) f.vCredito->SetText("99,90");
            // The close box does not drop the administrator: STONE still gets its 1600 with the
            // proposed values.
            if (i == 2) f.Close();
            else vcltest::Press(f.FlatButton10);
        });
    TcadSpedF& f = Screen();
    vcltest::Press(f.suiButton1);
    vcltest::Verify();
    EXPECT_EQ(S(shown.join("|")), "REDE 10,00 20,00|CIELO 30,00 40,00|STONE 50,00 60,00");
    const QStringList lines = f.suiMemo1->Lines().ToStringList();
    EXPECT_EQ(S(Of(lines, "1600").join("\n")), "|1600|40|20,00|10,00|\n|1600|41|99,90|30,00|\n|1600|42|60,00|50,00|");
    EXPECT_TRUE(lines.contains("|9900|1600|3|"));
    EXPECT_TRUE(lines.contains("|1990|6|"));
}

} // namespace
