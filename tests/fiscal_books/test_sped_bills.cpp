// The utility bills and freight documents in the fiscal book: the rate and code rules of the bills
// screen, C500 and C590 of energy, water and gas, block D with the freight documents and the
// telephone bills, and the bills' suppliers among the participants.

#include "fiscal/books/sped/cadSpedDocuments.h"
#include "tests/fiscal_books/SpedFixture.h"

using namespace spedtest;
namespace D = cadSpedDocuments;
namespace R = cadSpedRules;

namespace {

// Checks how the utility bills and freight documents become text lines of the fiscal book, first
// through the bare rate and code rules and then through the block writers. The later tests store
// rows with the fixture's helpers, start a new frame, run one writer over January 2024 and compare
// the whole text. The frame collects both the lines and the counts per record, so a line too many
// shows up in the text and again in its 9900 total. The rule test needs no database.
TEST(SpedBillRules, RateTypedCodesAndFreightCodes)
{
    // Halves round to the even neighbour: 17.5 on 100 gives 18, while 16.5 on 100 gives 16. The
    // pair 1.33 on 10 is 13.3 and gives 13, and a base of 0 gives the rate 0, not a division by
    // zero.
    struct Rate {
        double icms, base;
        int rate;
    } rates[] = {{17.5, 100, 18}, {16.5, 100, 16}, {25, 0, 0}, {12, 100, 12}, {1.33, 10, 13}};
    for (const Rate& r : rates)
        EXPECT_EQ(R::BillRate(rtl::Currency(r.icms), rtl::Currency(r.base)), r.rate) << r.icms << " / " << r.base;

    // The index is the zero-based position in the code list, so voltage "12" is 11, and -1 means
    // that no code matches, as for an empty text. "6" finds the same situation as "06", and a full
    // item text such as "14 - B4B" is found by its leading code.
    struct Typed {
        const R::TCodeList& list;
        const char* typed;
        bool twoDigits;
        int index;
    } typed[] = {
        {R::BillSituations(), "6", false, 4},   {R::BillSituations(), "06", false, 4},
        {R::BillSituations(), "9", false, -1},  {R::BillConnections(), "3", false, 2},
        {R::BillConnections(), "9", false, -1}, {R::VoltageGroups(), "12", true, 11},
        {R::VoltageGroups(), "3", true, 2},     {R::VoltageGroups(), "14 - B4B", true, 13},
        {R::BillClasses(), "", false, -1},
    };
    for (const Typed& t : typed) EXPECT_EQ(R::TypedCode(t.list.Codes, t.typed, t.twoDigits), t.index) << t.typed;

    // A two-digit CST gets the origin digit in front, 0 for BRASIL and 1 for ESTRANGEIRA, while a
    // three-digit one is only trimmed. The supplier's outgoing CFOP turns into the buyer's
    // incoming one by its first digit: 6352 becomes 2352 and 5352 becomes 1352, and codes that
    // start with 1 or 2 stay.
    struct Freight {
        const char *cst, *origin, *cfop, *writtenCst, *writtenCfop;
    } freight[] = {{"40", "BRASIL", "6352", "040", "2352"},
                   {"040", "BRASIL", "5352", "040", "1352"},
                   {"40", "ESTRANGEIRA", "1352", "140", "1352"},
                   {" 040 ", "BRASIL", "2352", "040", "2352"}};
    for (const Freight& f : freight) {
        EXPECT_EQ(S(R::FreightCst(f.cst, f.origin)), f.writtenCst) << f.cst;
        EXPECT_EQ(S(R::FreightCfop(f.cfop)), f.writtenCfop) << f.cfop;
    }
}

class SpedBillLines : public SpedTest {
public:
    using SpedTest::Bill;
    using SpedTest::Freight;
    // The period is half open: a row dated on first belongs to it and one dated on limit does not,
    // so no last day of the month has to be worked out.
    const rtl::TDateTime first = rtl::EncodeDate(2024, 1, 1), limit = rtl::EncodeDate(2024, 2, 1);
    // Returns the written lines followed by the counts. The first two entries of Counts are
    // dropped, which lets a run without bills compare equal to an empty text. The writer's own
    // result is kept in lines for the test to check.
    QStringList Energia()
    {
        R::TSpedFrame frame;
        frame.Start();
        lines = D::Energia(*dadosF->Dados, first, limit, frame, {});
        return frame.Lines + frame.Counts.mid(2);
    }
    // Works as Energia does, but the writer's result here is the freight ICMS, kept in credits.
    QStringList BlockD()
    {
        R::TSpedFrame frame;
        frame.Start();
        credits = D::BlocoD(*dadosF->Dados, first, limit, frame, {});
        return frame.Lines + frame.Counts.mid(2);
    }
    int lines = 0;
    rtl::Currency credits;
};

// The bills of block C: the first day of the next month out, the last day in; water writes its
// model and no connection or voltage although the row holds them; the rate 17,5 stored as the
// screen computes it is "18"; VL_RED_BC is "0,00".
TEST_F(SpedBillLines, EnergyWaterAndGasBillsAsC500AndC590)
{
    EXPECT_EQ(S(Energia().join("\n")), "");
    EXPECT_EQ(lines, 0);
    // Of the four bills two are written. Bill 3 is dated on the limit, and bill 4 is a telephone
    // bill, which belongs to block D. The water bill was stored second but is dated the 10th, so
    // it comes before the energy bill of the 31st.
    Bill({.code = 1, .type = 0, .day = QDate(2024, 1, 31), .icms = 17.5, .rate = 18, .voltage = "12"});
    Bill({.code = 2,
          .type = 1,
          .day = QDate(2024, 1, 10),
          .supplier = 11,
          .total = 80.456,
          .base = 0,
          .icms = 0,
          .rate = 0,
          .connection = "3",
          .voltage = "05",
          .number = "77"});
    Bill({.code = 3, .type = 0, .day = QDate(2024, 2, 1)});
    Bill({.code = 4, .type = 3, .day = QDate(2024, 1, 20)});
    EXPECT_EQ(S(Energia().join("\n")),
              "|C500|0|1|11|29|00|||01|77|10012024|10012024|80,46|0,00|80,46|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"
              "0,65|3,00|||\n"
              "|C590|090|1949|0|80,46|0,00|0,00|0,00|0,00|0,00||\n"
              "|C500|0|1|10|06|00|||01|4521|31012024|31012024|100,00|0,00|100,00|0,00|0,00|0,00|100,00|17,50|0,00|"
              "0,00||0,65|3,00|2|12|\n"
              "|C590|090|1253|18|100,00|100,00|17,50|0,00|0,00|0,00||\n"
              "|9900|C500|2|\n|9900|C590|2|");
    // Two bills with one C500 and one C590 each make 4; the 9900 lines are not part of this
    // number.
    EXPECT_EQ(lines, 4);
}

TEST_F(SpedBillLines, BlockDAsTheLinesOfEachCase)
{
    struct Case {
        const char* name;
        std::function<void(SpedBillLines&)> given;
        QStringList expected;
        double credits;
    };
    // D001 carries 1 when the block is empty and 0 when it has documents. D990 counts each D line
    // including itself: the telephone case has D001, two D500, two D590 and D990, which makes 6.
    // The credits add up freight ICMS alone, so 30 + 12.3456 gives 42.3456, unrounded although the
    // line prints 12,35, and the 17,50 of the communication bill stays out.
    const Case cases[] = {
        {"neither freight nor communication (a bill of energy and one of the next month)",
         [](SpedBillLines& t) {
             t.Bill({.code = 1, .type = 0});
             t.Bill({.code = 2, .type = 4, .day = QDate(2024, 2, 1)});
             t.Freight({.code = 1, .day = QDate(2024, 2, 1)});
         },
         {"|D001|1|", "|D990|2|", "|9900|D001|1|", "|9900|D990|1|"},
         0},
        {"only telephone bills",
         [](SpedBillLines& t) {
             t.Bill({.code = 1, .type = 3, .day = QDate(2024, 1, 5), .supplier = 12, .icms = 0, .rate = 0});
             t.Bill({.code = 2,
                     .type = 3,
                     .day = QDate(2024, 1, 31),
                     .supplier = 12,
                     .total = 59.9,
                     .base = 59.9,
                     .icms = 10.18,
                     .rate = 17,
                     .number = "9"});
         },
         {"|D001|0|",
          "|D500|0|1|12|22|00|||4521|05012024|05012024|100,00|0,00|100,00|0,00|0,00|0,00|100,00|0,00||0,65|3,00||1|",
          "|D590|090|1303|0|100,00|100,00|0,00|0,00|0,00|0,00||",
          "|D500|0|1|12|22|00|||9|31012024|31012024|59,90|0,00|59,90|0,00|0,00|0,00|59,90|10,18||0,65|3,00||1|",
          "|D590|090|1303|17|59,90|59,90|10,18|0,00|0,00|0,00||", "|D990|6|", "|9900|D001|1|", "|9900|D500|2|",
          "|9900|D590|2|", "|9900|D990|1|"},
         0},
        {"a freight document of 6352 with CST 40 from BRASIL, one with 040, and a communication bill",
         [](SpedBillLines& t) {
             t.Freight({.code = 1, .cfop = 6352, .cst = "40"});
             t.Freight({.code = 2,
                        .day = QDate(2024, 1, 31),
                        .cfop = 5352,
                        .cst = "040",
                        .value = 100,
                        .base = 100,
                        .icms = 12.3456});
             t.Bill({.code = 1, .type = 4, .supplier = 12});
         },
         {"|D001|0|",
          "|D100|0|1|14|57|00|1||801|51240199888777000166570010000008000000000001|12012024|12012024|0||250,00|0,00|0|"
          "250,00|250,00|30,00||||",
          "|D190|040|2352||250,00|250,00|30,00|0||",
          "|D100|0|1|14|57|00|1||802|51240199888777000166570010000008000000000002|31012024|31012024|0||100,00|0,00|0|"
          "100,00|100,00|12,35||||",
          "|D190|040|1352||100,00|100,00|12,35|0||",
          "|D500|0|1|12|21|00|||4521|15012024|15012024|100,00|0,00|100,00|0,00|0,00|0,00|100,00|17,50||0,65|3,00||1|",
          "|D590|090|1303|18|100,00|100,00|17,50|0,00|0,00|0,00||", "|D990|8|", "|9900|D001|1|", "|9900|D100|2|",
          "|9900|D190|2|", "|9900|D500|1|", "|9900|D590|1|", "|9900|D990|1|"},
         42.3456},
    };
    for (const Case& c : cases) {
        // The cases share one database and reuse the codes 1 and 2, so both tables are emptied
        // first; otherwise a case would also print the rows of the one before.
        st.Exec("DELETE FROM CAD_ENERGIA");
        st.Exec("DELETE FROM CAD_FRETE");
        c.given(*this);
        EXPECT_EQ(S(BlockD().join("\n")), S(c.expected.join("\n"))) << c.name;
        EXPECT_EQ(credits, rtl::Currency(c.credits)) << c.name;
    }
}

// The suppliers of the period's bills are participants; the supplier of a bill of the next month
// alone is not.
TEST_F(SpedBillLines, BillSuppliersOfThePeriodAreParticipants)
{
    // Both suppliers are registered, so number 13 can only be missing from the result because of
    // its bill's date.
    for (const auto& [code, name] : {std::pair{10, "ENERGIA SA"}, {13, "AGUAS DEPOIS"}})
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, COD_PAIS, CPF_CNPJ) VALUES (?, ?, "
                "'JURÍDICA', 1058, '03.467.321/0001-99')",
                {code, QString(name)});
    Bill({.code = 1, .type = 0, .supplier = 10});
    Bill({.code = 2, .type = 1, .day = QDate(2024, 2, 1), .supplier = 13});
    D::TRunOptions o;
    o.First = first;
    o.Limit = limit;
    R::TSpedFrame frame;
    frame.Start();
    D::Participantes(*dadosF->Dados, o, frame, {});
    // The CNPJ is stored with its punctuation and written as 14 bare digits.
    EXPECT_EQ(S((frame.Lines + frame.Counts.mid(2)).join("\n")),
              "|0150|10|ENERGIA SA|1058|03467321000199|||||||||\n|9900|0150|1|");
}

} // namespace
