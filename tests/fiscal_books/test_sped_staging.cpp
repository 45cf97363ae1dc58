// The staging of the fixture month's folder by the generation run: the rows of the three tables
// and the nine totals, the documents it leaves out, the cancellation marking whichever file comes
// first, a nested "*.xml" folder continuing the numbering, and a broken document.

#include "fiscal/books/sped/cadSpedStaging.h"
#include "fiscal/books/sped/cadSpedU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/fiscal_books/SpedFixture.h"

using namespace spedtest;

namespace {

// Drives the generation run over folders of XML documents the tests write themselves, then
// compares the staged table rows, the labels and the memo with literals worked out by hand. A test
// builds its documents, writes them to the folder and presses the button, so the folder must be
// filled before the press. File names carry numeric prefixes because the order of reading is part
// of what is tested. The last test goes round the screen and runs the listing object directly, to
// stop it at a chosen file. What the tests share is the folder and the database of the base
// fixture.
class SpedStaging : public SpedTest {
protected:
    // The month's folder: own NF-e and NFC-e, a cancelled one, one cancelled by an event listed
    // before it, a supplier's, a denied one, both ends of the last day, a return, a nested
    // "lote.xml" folder and an ordinary sub-folder.
    void FixtureMonth()
    {
        TDoc a;
        a.number = 1;
        a.serie = 12;
        a.items = {TItem{"101", 2.6, 10, "5102"}, TItem{"102", 1, 5, "5405"}};
        // The recipient is filled in, yet the staged row of this model 65 document has an empty
        // SPEDSAIDA_CPFCNPJ, the same as j, which has no recipient at all.
        TDoc b;
        b.model = 65;
        b.number = 2;
        b.recipient = "11144477735";
        b.simples = true;
        b.items = {TItem{"201", 1, 7.5, "5102"}};
        // Cancelled by its own status: it gets a header row marked S but no item and no analytic
        // line, so code 3 is absent from the item rows.
        TDoc c;
        c.number = 3;
        c.status = 101;
        c.items = {TItem{"301", 4, 10, "5102"}};
        // Its own status is normal; the mark comes from the event alone, and unlike c it keeps its
        // item and analytic lines.
        TDoc d;
        d.number = 4;
        d.items = {TItem{"401", 2, 10, "5102"}};
        TDoc e;
        e.number = 5;
        e.issuer = kSupplier;
        e.items = {TItem{"501", 1, 99, "5102"}};
        TDoc f;
        f.number = 6;
        f.status = 110;
        f.items = {TItem{"601", 1, 50, "5102"}};
        // g and h are one minute apart across the end of the month: g is staged and h is not, so
        // the last day counts up to its end.
        TDoc g;
        g.number = 7;
        g.issued = At(2024, 1, 31, 23, 59);
        g.items = {TItem{"701", 1, 11, "5102"}};
        TDoc h;
        h.number = 8;
        h.issued = At(2024, 2, 1, 0, 0);
        h.items = {TItem{"801", 1, 13, "5102"}};
        // A return with simples set carries 102 on its item line but 090 on its analytic line,
        // while the sale b carries 102 on both.
        TDoc i;
        i.number = 9;
        i.natOp = "DEVOLUCAO DE COMPRA";
        i.simples = true;
        i.items = {TItem{"901", 1, 3, "5202"}};
        TDoc j;
        j.model = 65;
        j.number = 10;
        j.recipient.clear();
        j.items = {TItem{"1001", 1, 4, "5102"}};
        // A copy of j under another number. It lies in a folder whose name does not end in ".xml",
        // and its absence from the rows shows that such a folder is not entered.
        TDoc k = j;
        k.number = 11;
        // The 00 prefix puts the event ahead of document 04, so the key has to be remembered until
        // the row to mark exists.
        WriteFile(folder + "/00-ev-procEventoNFe.xml", CancellationXml(Key(d)));
        Document("01-a-nfe.xml", a);
        Document("02-b-nfe.xml", b);
        Document("03-c-nfe.xml", c);
        Document("04-d-nfe.xml", d);
        Document("05-e-nfe.xml", e);
        Document("06-f-nfe.xml", f);
        Document("07-g-nfe.xml", g);
        Document("08-h-nfe.xml", h);
        Document("09-i-nfe.xml", i);
        WriteFile(folder + "/leiame.xml", "<leiame/>");
        Document("lote.xml/10-j-nfe.xml", j);
        Document("outros/11-k-nfe.xml", k);
        keyA = Key(a);
    }

    // Flattens a query to one text per row. NULL prints as "null" and an empty string as nothing,
    // so "||" in an expected row means a stored empty text, not a missing value.
    QStringList Rows(const QString& sql)
    {
        QStringList out;
        for (const QVariantList& r : data::CachedRows(*st.db->Database(), sql)) {
            QStringList cells;
            for (const QVariant& v : r) cells << (v.isNull() ? "null" : v.toString());
            out << cells.join("|");
        }
        return out;
    }

    QString keyA;
};

TEST_F(SpedStaging, FixtureMonthRowsAndTotals)
{
    FixtureMonth();
    TcadSpedF& f = Screen();
    f.suiCheckBox7->SetChecked(true);
    vcltest::Press(f.suiButton1);

    EXPECT_EQ(S(Rows("SELECT SPEDSAIDA_CODIGO, SPEDSAIDA_MODELO, SPEDSAIDA_NF, SPEDSAIDA_SERIE, SPEDSAIDA_CPFCNPJ, "
                     "SPEDSAIDA_CANCELADA, SPEDSAIDA_FORMAPGTO, SPEDSAIDA_TOTALNF, SPEDSAIDA_TOTALPROD "
                     "FROM CAD_SPEDSAIDA ORDER BY 1")
                    .join("\n")),
              "1|55|1|12|11222333000181||2|31|31\n"
              "2|65|2|1|||2|7.5|7.5\n"
              "3|55|3|1|11222333000181|S|2|40|40\n"
              "4|55|4|1|11222333000181|S|2|20|20\n"
              "5|55|7|1|11222333000181||2|11|11\n"
              "6|55|9|1|11222333000181||2|3|3\n"
              "7|65|10|1|||2|4|4");
    EXPECT_EQ(S(Rows("SELECT SPEDSAIDA_CHAVE FROM CAD_SPEDSAIDA WHERE SPEDSAIDA_CODIGO = 1").join("")), S(keyA));
    // The date is compared as a number of days, where a tolerance of 1e-6 is less than a tenth of
    // a second.
    EXPECT_NEAR(st.Value("SELECT SPEDSAIDA_DATA FROM CAD_SPEDSAIDA WHERE SPEDSAIDA_NF = 7").toDouble(),
                At(2024, 1, 31, 23, 59), 1e-6);

    // The tax is the item value at its rate: 2.6 x 10 = 26, and 17% of 26 is 4.42. Items 1 and 2
    // share document 1, and the numbering of the items runs on across documents.
    EXPECT_EQ(S(Rows("SELECT SPEDSAIDA170_CODIGO, SPEDSAIDA_CODIGO, SPEDSAIDA170_REG, SPEDSAIDA170_NUM_ITEM, "
                     "SPEDSAIDA170_COD_ITEM, SPEDSAIDA170_QTD, SPEDSAIDA170_UNID, SPEDSAIDA170_VL_ITEM, "
                     "SPEDSAIDA170_IND_MOV, SPEDSAIDA170_CST_ICMS, SPEDSAIDA170_CFOP, SPEDSAIDA170_COD_NAT, "
                     "SPEDSAIDA170_ALIQ_ICMS, SPEDSAIDA170_VL_ICMS, SPEDSAIDA170_CST_PIS, SPEDSAIDA170_QUANT_BC_PIS "
                     "FROM CAD_SPEDSAIDA170 ORDER BY 1")
                    .join("\n")),
              "1|1|C170|1|101|2.6|UN|26|0|000|5102|5102|17|4.42|99|null\n"
              "2|1|C170|2|102|1|UN|5|0|000|5405|5405|17|0.85|99|null\n"
              "3|2|C170|1|201|1|UN|7.5|0|102|5102|5102|0|0|99|null\n"
              "4|4|C170|1|401|2|UN|20|0|000|5102|5102|17|3.4|99|null\n"
              "5|5|C170|1|701|1|UN|11|0|000|5102|5102|17|1.87|99|null\n"
              "6|6|C170|1|901|1|UN|3|0|102|5202|5202|0|0|99|null\n"
              "7|7|C170|1|1001|1|UN|4|0|000|5102|5102|17|0.68|99|null");
    // One line per combination of code, CFOP and rate: the two CFOPs of document 1 give 26 and 5,
    // which add up to its 31.
    EXPECT_EQ(
        S(Rows("SELECT SPEDSAIDA190_CODIGO, SPEDSAIDA190_NF, SPEDSAIDA190_MODELO, SPEDSAIDA190_SERIE, "
               "SPEDSAIDA190_CSTICMS, SPEDSAIDA190_CFOP, SPEDSAIDA190_ALIQICMS, SPEDSAIDA190_VLOPR, "
               "SPEDSAIDA190_VLBCICMS, SPEDSAIDA190_VLICMS, SPEDSAIDA190_VLREDBC FROM CAD_SPEDSAIDA190 ORDER BY 1")
              .join("\n")),
        "1|1|55|12|000|5102|17|26|26|4.42|0\n"
        "2|1|55|12|000|5405|17|5|5|0.85|0\n"
        "3|2|65|1|102|5102|0|7.5|0|0|0\n"
        "4|4|55|1|000|5102|17|20|20|3.4|0\n"
        "5|7|55|1|000|5102|17|11|11|1.87|0\n"
        "6|9|55|1|090|5202|0|3|0|0|0\n"
        "7|10|65|1|000|5102|17|4|4|0.68|0");

    // 11,50 is the model 65 pair, 7,50 + 4. 65,00 is 31 + 20 + 11 + 3, so d still counts there
    // although an event cancelled it. 40,00 is c, and 76,50 + 40,00 gives 116,50.
    struct Total {
        TLabel* label;
        const char* value;
    } totals[] = {{f.Label13, "11,50"},  {f.Label20, "65,00"}, {f.Label25, "76,50"},
                  {f.Label27, "0,00"},   {f.Label28, "40,00"}, {f.Label32, "40,00"},
                  {f.Label35, "116,50"}, {f.Label22, "0,00"},  {f.Label15, "0,00"}};
    for (const Total& t : totals) EXPECT_EQ(S(t.label->Caption()), t.value) << S(t.label->Name());
    // 9999 is the closing record of a SPED file, so the generation went on to its end after the
    // staging.
    EXPECT_TRUE(f.suiMemo1->Lines().ToStringList().last().startsWith("|9999|"));
    // The picture at a desktop's size rather than the offscreen screen's.
    f.SetWindowState(wsNormal);
    f.resize(1280, 740);
    vcltest::ProcessEvents();
    vcltest::SavePng(&f, "sped-fiscal-janeiro-2024");
}

TEST_F(SpedStaging, WithoutItemsOfTheOutputOnlyTheAnalyticLines)
{
    FixtureMonth();
    TcadSpedF& f = Screen();
    vcltest::Press(f.suiButton1);
    EXPECT_EQ(Count("CAD_SPEDSAIDA"), 7);
    EXPECT_EQ(Count("CAD_SPEDSAIDA170"), 0);
    EXPECT_EQ(Count("CAD_SPEDSAIDA190"), 7);
    // A second run stages the same rows again, nothing left over from the first.
    vcltest::Press(f.suiButton1);
    EXPECT_EQ(Count("CAD_SPEDSAIDA"), 7);
    EXPECT_EQ(Count("CAD_SPEDSAIDA190"), 7);
}

TEST_F(SpedStaging, ABrokenDocumentStopsTheListingAndKeepsTheRowsBeforeIt)
{
    TDoc a;
    TDoc c;
    c.number = 3;
    WriteFile(folder + "/00-ev-procEventoNFe.xml", CancellationXml(Key(a)));
    Document("01-a-nfe.xml", a);
    // Cutting the text at 400 characters leaves its elements unclosed, so it cannot be parsed.
    WriteFile(folder + "/02-quebrado-nfe.xml", DocumentXml(TDoc{}).left(400));
    Document("03-c-nfe.xml", c);
    TcadSpedF& f = Screen();
    // Text from an earlier run, put there to show that an aborted run does not touch the memo.
    f.suiMemo1->Lines().Assign({"|anterior|"});
    vcltest::ExpectDialog("Arquivo XML 02-quebrado-nfe.xml corrompido.\nContate o suporte!");
    vcltest::ExpectDialog("Operação abortada!");
    vcltest::Press(f.suiButton1);
    // Document 1 is marked although the run broke off after it, and document 3, listed after the
    // broken file, has no row.
    EXPECT_EQ(S(Rows("SELECT SPEDSAIDA_NF, SPEDSAIDA_CANCELADA FROM CAD_SPEDSAIDA").join("\n")), "1|S");
    EXPECT_EQ(S(f.Label20->Caption()), "10,00");
    EXPECT_EQ(S(f.suiMemo1->Lines().ToStringList().join("")), "|anterior|");
    EXPECT_TRUE(f.suiButton1->Enabled());
}

// A stop during the walk (Escape) leaves the documents staged so far and still marks them by the
// events already read.
TEST_F(SpedStaging, AStoppedListingStillMarksTheCancelledDocuments)
{
    TDoc a;
    TDoc b;
    b.number = 2;
    Document("01-a-nfe.xml", a);
    WriteFile(folder + "/02-ev-procEventoNFe.xml", CancellationXml(Key(a)));
    Document("03-b-nfe.xml", b);
    dfe::TRvdNFe component;
    cadSpedStaging::TListing listing(*st.db->Database(), component.NotasFiscais());
    listing.CompanyCnpj = kCnpj;
    listing.First = rtl::EncodeDate(2024, 1, 1);
    listing.Last = rtl::EncodeDate(2024, 1, 31);
    QStringList seen;
    // The handler is called before the entry is staged: throwing at 03 leaves document 2 without a
    // row.
    listing.OnEntry = [&seen](const QString& name) {
        seen << name;
        if (name.startsWith("03-")) throw rtl::EAbort();
    };
    EXPECT_THROW(listing.Run(folder), rtl::EAbort);
    EXPECT_EQ(S(seen.join(",")), "01-a-nfe.xml,02-ev-procEventoNFe.xml,03-b-nfe.xml");
    EXPECT_EQ(S(Rows("SELECT SPEDSAIDA_NF, SPEDSAIDA_CANCELADA FROM CAD_SPEDSAIDA").join("\n")), "1|S");
}

} // namespace
