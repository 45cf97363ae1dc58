// Blocks B and C of the fiscal book: the staged NF-e and NFC-e as C100, C170 and C190 beside the
// database's documents and the bills, C001 by what the block holds, C990 and the count lines, the
// extemporaneous document, and a document staged as cancelled from its status through the run.

#include "fiscal/books/sped/cadSpedDocuments.h"
#include "fiscal/books/sped/cadSpedU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/fiscal_books/SpedFixture.h"

using namespace spedtest;
namespace D = cadSpedDocuments;
namespace R = cadSpedRules;

namespace {

// These keys are expected in C100 exactly as staged, so the expected lines are built from the same
// constants.
const char* const kKey55 = "51240112345678000195550010000000011000000011";
const char* const kKey65 = "51240112345678000195650020000000021000000022";

// The helpers, Bill among them, are public because the lambdas of the case table call them on a
// SpedBlockC reference, which C++ does not allow for protected members.
class SpedBlockC : public SpedTest {
public:
    using SpedTest::Bill;
    // The defaults describe a complete, uncancelled model 55 document of 10/1, so a case names
    // only what differs. Designated initializers must follow the order of these fields; moving one
    // breaks the callers.
    struct TStaged {
        int code = 1;
        // The same number as client 30 of the case test, which is how that client's code gets into
        // C100.
        QString cpfCnpj = "11222333000181";
        int model = 55;
        QString cancelled = "";
        QString serie = "1";
        int nf = 1;
        QString key = kKey55;
        QDateTime issued = QDateTime(QDate(2024, 1, 10), QTime(10, 0));
        double total = 110;
    };
    void Staged(const TStaged& s)
    {
        // The total is written both as the document's and as the products' total, with discount,
        // freight, insurance and other costs at 0. A test of those amounts needs more parameters
        // here.
        st.Exec(
            "INSERT INTO CAD_SPEDSAIDA (SPEDSAIDA_CODIGO, SPEDSAIDA_CPFCNPJ, SPEDSAIDA_MODELO, SPEDSAIDA_CANCELADA, "
            "SPEDSAIDA_SERIE, SPEDSAIDA_NF, SPEDSAIDA_CHAVE, SPEDSAIDA_DATA, SPEDSAIDA_FORMAPGTO, "
            "SPEDSAIDA_TOTALNF, SPEDSAIDA_TOTALDESC, SPEDSAIDA_TOTALPROD, SPEDSAIDA_TOTALFRETE, "
            "SPEDSAIDA_TOTALSEG, SPEDSAIDA_TOTALOUTRO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, 0, 0, 0)",
            {s.code, s.cpfCnpj, s.model, s.cancelled, s.serie, s.nf, s.key, s.issued, s.total, s.total});
    }
    // Hangs on the staged document through its code, unlike Group. The item code is 100 plus the
    // number, so item 1 is reported as 101.
    void Item(int code, int document, int number, const QString& cst, const QString& cfop, double value)
    {
        // Only CST 000 gets a base and tax: 100 gives 17. The rate column holds 17 in any case, so
        // a 060 item prints base 0, rate 17 and tax 0.
        st.Exec("INSERT INTO CAD_SPEDSAIDA170 (SPEDSAIDA170_CODIGO, SPEDSAIDA_CODIGO, SPEDSAIDA170_NUM_ITEM, "
                "SPEDSAIDA170_COD_ITEM, SPEDSAIDA170_DESCR_COMPL, SPEDSAIDA170_QTD, SPEDSAIDA170_UNID, "
                "SPEDSAIDA170_VL_ITEM, SPEDSAIDA170_VL_DESC, SPEDSAIDA170_IND_MOV, SPEDSAIDA170_CST_ICMS, "
                "SPEDSAIDA170_CFOP, SPEDSAIDA170_VL_BC_ICMS, SPEDSAIDA170_ALIQ_ICMS, SPEDSAIDA170_VL_ICMS, "
                "SPEDSAIDA170_VL_BC_ICMS_ST, SPEDSAIDA170_ALIQ_ST, SPEDSAIDA170_VL_ICMS_ST, SPEDSAIDA170_CST_IPI, "
                "SPEDSAIDA170_CST_PIS, SPEDSAIDA170_VL_BC_PIS, SPEDSAIDA170_ALIQ_PIS_PC, SPEDSAIDA170_ALIQ_PIS_VL, "
                "SPEDSAIDA170_VL_PIS, SPEDSAIDA170_CST_COFINS, SPEDSAIDA170_VL_BC_COFINS, "
                "SPEDSAIDA170_ALIQ_COFINS_PC, SPEDSAIDA170_ALIQ_COFINS_VL, SPEDSAIDA170_VL_COFINS) VALUES (?, ?, ?, "
                "?, '', 2.5, 'UN', ?, 0, '0', ?, ?, ?, 17, ?, 0, 0, 0, '', '99', 0, 0, 0, 0, '99', 0, 0, 0, 0)",
                {code, document, number, QString::number(100 + number), value, cst, cfop, cst == "000" ? value : 0.0,
                 cst == "000" ? value * 0.17 : 0.0});
    }
    // Tied to its document by number, model and series, not by the staged code, so the three must
    // match the staged row or the group is not found.
    void Group(int code, int nf, int model, int serie, const QString& cst, const QString& cfop, double value,
               double icms, double icmsSt = 0)
    {
        // Rate and base follow from the tax passed in: without ICMS both are 0, and the ST base
        // equals the value only when there is ST. 7.5 with ST of 1.25 gives an ST base of 7,50 and
        // no ordinary base.
        st.Exec("INSERT INTO CAD_SPEDSAIDA190 (SPEDSAIDA190_CODIGO, SPEDSAIDA190_NF, SPEDSAIDA190_MODELO, "
                "SPEDSAIDA190_SERIE, SPEDSAIDA190_CSTICMS, SPEDSAIDA190_CFOP, SPEDSAIDA190_ALIQICMS, "
                "SPEDSAIDA190_VLOPR, SPEDSAIDA190_VLBCICMS, SPEDSAIDA190_VLICMS, SPEDSAIDA190_VLBCICMSST, "
                "SPEDSAIDA190_VLICMSST, SPEDSAIDA190_VLREDBC, SPEDSAIDA190_VLIPI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, 0, 0)",
                {code, nf, model, serie, cst, cfop, icms > 0 ? 17.0 : 0.0, value, icms > 0 ? value : 0.0, icms,
                 icmsSt > 0 ? value : 0.0, icmsSt});
    }
    // Runs blocks B and C for January on a fresh frame. The block's own result is kept in the
    // fixture, the text is returned.
    QStringList Blocks(bool items, bool nfceTotal = false)
    {
        D::TRunOptions o;
        o.First = rtl::EncodeDate(2024, 1, 1);
        o.Limit = rtl::EncodeDate(2024, 2, 1);
        o.Items.ItensSaida = items;
        R::TSpedFrame frame;
        frame.Start();
        result = D::BlocoBC(*dadosF->Dados, o, {}, nfceTotal, frame, {});
        // Skips the two counts that belong to neither block, so the expected lines go on with
        // B001.
        return frame.Lines + frame.Counts.mid(2);
    }
    // Overwritten by each call of Blocks, so it must be read before the next one.
    D::TBlockCFrame result;
};

// A cancelled document's C100 stops at the key: the twenty fields after it are written but left
// empty.
const QString kEmpty20 = QString(20, '|');

TEST_F(SpedBlockC, StagedDocumentsAsTheLinesOfEachCase)
{
    // Inserted once, outside the tables cleared between cases, so the client is there for all of
    // them.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ) VALUES (30, 'CLIENTE NFE', '11222333000181')");
    struct Case {
        const char* name;
        std::function<void(SpedBlockC&)> given;
        bool items, nfceTotal;
        QStringList expected;
        // The lines between C001 and C990. C990 counts those two as well and is therefore 2
        // higher, as in 6 against 8.
        int lines;
    };
    const QStringList empty = {"|B001|1|", "|B990|2|"};
    // The second case opens block C with C001 at 0 although no line follows: an NFC-e total alone
    // is enough to mark it as holding data.
    const Case cases[] = {
        {"nothing to report",
         [](SpedBlockC&) {},
         true,
         false,
         {"|B001|1|", "|B990|2|", "|C001|1|", "|C990|2|", "|9900|B001|1|", "|9900|B990|1|", "|9900|C001|1|",
          "|9900|C990|1|"},
         0},
        {"only an NFC-e total",
         [](SpedBlockC&) {},
         false,
         true,
         {"|B001|1|", "|B990|2|", "|C001|0|", "|C990|2|", "|9900|B001|1|", "|9900|B990|1|", "|9900|C001|1|",
          "|9900|C990|1|"},
         0},
        {"a cancelled NFC-e with its items ticked",
         [](SpedBlockC& t) {
             // Item and group are staged and the items are ticked, yet only the C100 comes out,
             // with situation 02.
             t.Staged({.model = 65, .cancelled = "S", .serie = "2", .nf = 2, .key = kKey65});
             t.Item(1, 1, 1, "000", "5102", 10);
             t.Group(1, 2, 65, 2, "000", "5102", 10, 1.7);
         },
         true,
         false,
         {"|B001|1|", "|B990|2|", "|C001|0|", QString("|C100|1|0||65|02|2|2|") + kKey65 + "|" + kEmpty20, "|C990|3|",
          "|9900|B001|1|", "|9900|B990|1|", "|9900|C001|1|", "|9900|C990|1|", "|9900|C100|1|"},
         1},
        {"an NF-e with groups 000/5102 and 060/5405, its items, a model 65 with a tax number, one of the day "
         "before the period",
         [](SpedBlockC& t) {
             // The items are staged but not ticked, so no C170 is expected. The 100,00 and 17,00
             // in C100 are the sums over the two groups.
             t.Staged({.code = 1, .total = 110});
             t.Item(1, 1, 1, "000", "5102", 100);
             t.Item(2, 1, 2, "060", "5405", 10);
             t.Group(1, 1, 55, 1, "000", "5102", 100, 17);
             t.Group(2, 1, 55, 1, "060", "5405", 10, 0);
             // Carries client 30's tax number, but as model 65 its participant field stays empty.
             t.Staged({.code = 2,
                       .cpfCnpj = "11222333000181",
                       .model = 65,
                       .serie = "2",
                       .nf = 2,
                       .key = kKey65,
                       .total = 7.5});
             // This document has no items, so the ST figures 7,50 and 1,25 in its C100 can only
             // come from the group.
             t.Group(3, 2, 65, 2, "102", "5102", 7.5, 0, 1.25);
             // Issued an hour before the period begins: it is reported, not dropped, with
             // situation 01. Having no group, it gets no C190 and zero tax amounts.
             t.Staged(
                 {.code = 3, .nf = 3, .key = "k3", .issued = QDateTime(QDate(2023, 12, 31), QTime(23, 0)), .total = 5});
         },
         false,
         false,
         {"|B001|1|", "|B990|2|", "|C001|0|",
          QString("|C100|1|0|30|55|00|1|1|") + kKey55 +
              "|10012024|10012024|110,00|0|0,00|0|110,00|9|0,00|0,00|0,00|100,00|17,00||||||||",
          "|C190|000|5102|17,00|100,00|100,00|17,00|0,00|0,00|0,00|0,00||",
          "|C190|060|5405|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00||",
          QString("|C100|1|0||65|00|2|2|") + kKey65 +
              "|10012024|10012024|7,50|0|0,00|0|7,50|9|0,00|0,00|0,00|0,00|0,00|7,50|1,25||||||",
          "|C190|102|5102|0,00|7,50|0,00|0,00|7,50|1,25|0,00|0,00||",
          "|C100|1|0|30|55|01|1|3|k3|31122023|31122023|5,00|0|0,00|0|5,00|9|0,00|0,00|0,00|0,00|0,00||||||||",
          "|C990|8|", "|9900|B001|1|", "|9900|B990|1|", "|9900|C001|1|", "|9900|C990|1|", "|9900|C100|3|",
          "|9900|C190|3|"},
         6},
        {"the same NF-e with its items, and a bill",
         [](SpedBlockC& t) {
             t.Staged({.code = 1, .total = 110});
             t.Item(1, 1, 1, "000", "5102", 100);
             t.Item(2, 1, 2, "060", "5405", 10);
             // Only the 000 group is staged here, so two C170 lines stand beside a single C190:
             // the groups are read as staged, not added up from the items.
             t.Group(1, 1, 55, 1, "000", "5102", 100, 17);
             // The bill adds C500 and C590 after the documents. Among the count lines its records
             // come before C990, while those of C100, C170 and C190 come after it.
             t.Bill({.code = 1, .type = 0});
         },
         true,
         false,
         {"|B001|1|", "|B990|2|", "|C001|0|",
          QString("|C100|1|0|30|55|00|1|1|") + kKey55 +
              "|10012024|10012024|110,00|0|0,00|0|110,00|9|0,00|0,00|0,00|100,00|17,00||||||||",
          "|C170|1|101||2,5|UN|100,00|0,00|0|000|5102|5102|100|17|17|0|0|0|0|||0|0|0|99|0|0|0|0|0|99|0|0|0|0|0|||",
          "|C170|2|102||2,5|UN|10,00|0,00|0|060|5405|5405|0|17|0|0|0|0|0|||0|0|0|99|0|0|0|0|0|99|0|0|0|0|0|||",
          "|C190|000|5102|17,00|100,00|100,00|17,00|0,00|0,00|0,00|0,00||",
          "|C500|0|1|10|06|00|||01|4521|15012024|15012024|100,00|0,00|100,00|0,00|0,00|0,00|100,00|17,50|0,00|"
          "0,00||0,65|3,00|2|07|",
          "|C590|090|1253|18|100,00|100,00|17,50|0,00|0,00|0,00||", "|C990|8|", "|9900|B001|1|", "|9900|B990|1|",
          "|9900|C001|1|", "|9900|C500|1|", "|9900|C590|1|", "|9900|C990|1|", "|9900|C100|1|", "|9900|C170|2|",
          "|9900|C190|1|"},
         6},
    };
    for (const Case& c : cases) {
        // All cases share one database, so what an earlier case staged must go first, or its
        // documents would show up in the next one. Items and groups are deleted before the
        // documents.
        for (const char* table : {"CAD_SPEDSAIDA170", "CAD_SPEDSAIDA190", "CAD_SPEDSAIDA", "CAD_ENERGIA"})
            st.Exec(QString("DELETE FROM ") + table);
        c.given(*this);
        EXPECT_EQ(S(Blocks(c.items, c.nfceTotal).join("\n")), S(c.expected.join("\n"))) << c.name;
        // Valid only after the Blocks call above, which fills result.
        EXPECT_EQ(result.Lines, c.lines) << c.name;
    }
}

TEST_F(SpedBlockC, AGroupsCfopThatIsNotAWholeNumberEndsTheRun)
{
    Staged({});
    // The group matches the default document by number 1, model 55 and series 1, so its CFOP is
    // really read. The dot makes the conversion raise an error that leaves the block, rather than
    // the group being skipped.
    Group(1, 1, 55, 1, "000", "5.102", 100, 17);
    EXPECT_THROW(Blocks(false), rtl::EConvertError);
}

// Through the run: the folder's NF-e of status 101 is staged as cancelled and reported so; the
// authorised NFC-e beside it as a document of its own.
TEST_F(SpedBlockC, ADocumentOfStatus101IsReportedAsCancelled)
{
    TDoc cancelled;
    cancelled.number = 3;
    // The only mark of cancellation in this test. It has to travel from the document's status
    // through staging to situation 02 in C100.
    cancelled.status = 101;
    cancelled.items = {TItem{"301", 4, 10, "5102"}};
    TDoc nfce;
    nfce.model = 65;
    nfce.number = 4;
    nfce.serie = 2;
    // A recipient is given, but the C100 of this model 65 document still has an empty participant
    // field.
    nfce.recipient = "11144477735";
    Document("01-c-nfe.xml", cancelled);
    Document("02-d-nfe.xml", nfce);
    TcadSpedF& f = Screen();
    f.suiCheckBox7->SetChecked(true);
    vcltest::Press(f.suiButton1);
    QStringList c100;
    // C001 is kept along with C100 to show that the block is opened as holding data. Other records
    // are left to the case test.
    for (const QString& l : f.suiMemo1->Lines().ToStringList())
        if (l.startsWith("|C100|") || l.startsWith("|C001|")) c100 << l;
    EXPECT_EQ(S(c100.join("\n")), S(QStringList{"|C001|0|", "|C100|1|0||55|02|1|3|" + Key(cancelled) + "|" + kEmpty20,
                                                "|C100|1|0||65|00|2|4|" + Key(nfce) +
                                                    "|10012024|10012024|10,00|2|0,00|0|10,00|9|0,00|0,00|0,00|10,00|"
                                                    "1,70||||||||"}
                                        .join("\n")));
    // Equals the total of the authorised NFC-e in the C100 above.
    EXPECT_EQ(S(f.Label13->Caption()), "10,00");
}

} // namespace
