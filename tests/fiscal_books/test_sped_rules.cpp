// The fiscal book's rules without a form: the line and its formats, the bytes of the file, the
// period arithmetic and folder of the month, block 9's counts, the staging's value rules and the
// texts of the e-mails.

#include "fiscal/books/sped/cadSpedRules.h"
#include "platform/rtl/SysUtils.h"
#include "tests/fiscal_books/SpedFileCheck.h"

#include <gtest/gtest.h>

namespace R = cadSpedRules;

namespace {

// Gives UTF-8 text, so results compare directly with the literals here and a failed check prints
// them readably.
std::string S(const QString& s) { return s.toStdString(); }

// Every field is followed by a separator, so a line ends in "|" and an empty field shows as "||".
// Each separator or line-break character inside a text becomes one blank: "A\r\nF" gives two
// blanks, and " | " gives three.
TEST(SpedLine, FieldsFormatsAndTextsThatWouldShiftTheLine)
{
    EXPECT_EQ(S(R::Line("0001", {"0"})), "|0001|0|");
    EXPECT_EQ(S(R::Line("9900", {"0000", "1"})), "|9900|0000|1|");
    EXPECT_EQ(S(R::Line("0150", {"a", "", "b"})), "|0150|a||b|");
    // A stored text with the separator or a line break keeps its line's fields in place.
    EXPECT_EQ(S(R::Line("0150", {"LOJA | FILIAL", "RUA A\r\nFUNDOS", "x"})), "|0150|LOJA   FILIAL|RUA A  FUNDOS|x|");

    // Money has exactly two decimals, and Number up to four without trailing zeros: 1.23456 gives
    // "1,23" and "1,2346". Halves round away from zero, as 0.005 gives "0,01", and a million gets
    // no thousands separator.
    struct Case {
        double value;
        const char* money;
        const char* number;
    } cases[] = {
        {0, "0,00", "0"},
        {1234.5, "1234,50", "1234,5"},
        {2.6, "2,60", "2,6"},
        {1.23456, "1,23", "1,2346"},
        {0.005, "0,01", "0,005"},
        {-3.456, "-3,46", "-3,456"},
        {1000000, "1000000,00", "1000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S(R::Money(rtl::Currency(c.value))), c.money) << c.value;
        EXPECT_EQ(S(R::Number(c.value)), c.number) << c.value;
    }
    // A "0" in the mask forces a digit while a "#" prints nothing when there is none. The mask is
    // written with a point, but the result has a comma.
    EXPECT_EQ(S(R::Masked("0000", 7)), "0007");
    EXPECT_EQ(S(R::Masked("########0.000000", 1.5)), "1,500000");
    EXPECT_EQ(S(R::Date(rtl::EncodeDate(2024, 1, 31))), "31012024");
}

// Positions count from 1, so "UN" in first place gives 1, and a missing text gives -1, never 0.
// The search minds upper and lower case and stops at the first match: "KG" gives 2 although it
// stands again in fourth place.
TEST(SpedLine, LocalizaArrayAndTemAtributo)
{
    const QStringList units = {"UN", "KG", "un", "KG"};
    EXPECT_EQ(R::LocalizaArray(units, "UN"), 1);
    EXPECT_EQ(R::LocalizaArray(units, "un"), 3);
    EXPECT_EQ(R::LocalizaArray(units, "KG"), 2);
    EXPECT_EQ(R::LocalizaArray(units, "CX"), -1);
    EXPECT_EQ(R::LocalizaArray({}, "UN"), -1);
    // Every bit of the second value must be set in the first. That is why 0x10 fails against 0x11
    // although they share a bit, and why 0 against 0 holds, where a plain test for a nonzero
    // result would say no.
    EXPECT_TRUE(R::TemAtributo(0x11, 0x10));
    EXPECT_TRUE(R::TemAtributo(0x11, 0x11));
    EXPECT_FALSE(R::TemAtributo(0x10, 0x11));
    EXPECT_TRUE(R::TemAtributo(0, 0));
}

// ISO 8859-1 text ended by CR LF on every line; what the encoding cannot hold becomes its base
// letter, else "?".
TEST(SpedFile, BytesAreLatin1WithCrLfOnEveryLine)
{
    const QByteArray bytes = R::FileBytes({"|0000|SÃO JOÃO|", "|0150|Ő€|"});
    // A \x escape takes in all hex digits that follow it. The "O" after \xC3 ends it, but a letter
    // from A to F there would be swallowed into the byte.
    EXPECT_EQ(bytes, QByteArray("|0000|S\xC3O JO\xC3O|\r\n|0150|O?|\r\n"));
    // An empty list gives no bytes at all, not a lone line end.
    EXPECT_EQ(R::FileBytes({}), QByteArray());
}

TEST(SpedFile, Block9CountsItselfAndTheClosingLines)
{
    R::TSpedFrame f;
    f.Start();
    f.Add("0001", {"0"});
    f.Count("0001", 1);
    f.CloseBlock0();
    f.EmptyBlock("G");
    // Read before Block9 runs, because the totals below are worked out from the entries collected
    // so far: two from Start, one for 0001, one for 0990 and two for block G.
    const int n = int(f.Counts.size());
    ASSERT_EQ(n, 6);
    f.Block9({});
    // Of the six entries one is the 9001 line and five are 9900 lines. Block 9 adds three more
    // 9900 lines for 9900, 9990 and 9999, making 8, or n + 2. With 9001, 9990 and 9999 the block
    // has 11 lines, or n + 5.
    EXPECT_TRUE(f.Lines.contains(QString("|9900|9900|%1|").arg(n + 2)));
    EXPECT_TRUE(f.Lines.contains(QString("|9990|%1|").arg(n + 5)));
    EXPECT_EQ(S(f.Lines.first()), "|0001|0|");
    EXPECT_EQ(S(f.Lines.at(1)), "|0990|2|");
    EXPECT_EQ(S(f.Lines.last()), QString("|9999|%1|").arg(f.Lines.size()).toStdString());
    // The checker returns its complaints as a list, so an empty text means that it found none.
    EXPECT_EQ(S(spedcheck::Check(R::FileBytes(f.Lines)).join("\n")), "");

    // A stop while block 9 moves leaves the lines moved so far.
    R::TSpedFrame g;
    g.Start();
    g.EmptyBlock("G");
    int moved = 0;
    // The callback runs before each line is moved. Throwing on the third call leaves two moved
    // lines after the two of block G, and the exception reaches the caller.
    EXPECT_THROW(g.Block9([&moved] {
        if (++moved == 3) throw rtl::EAbort();
    }),
                 rtl::EAbort);
    EXPECT_EQ(g.Lines.size(), 2 + 2);
}

// First and Last are both inside the period, unlike StockLimit further down, which gives the first
// day after the month.
TEST(SpedPeriod, MonthsYearsShortDatesAndTheStockLimit)
{
    struct Case {
        int year, month;
        rtl::TDateTime first, last;
    } cases[] = {
        {2024, 1, rtl::EncodeDate(2024, 1, 1), rtl::EncodeDate(2024, 1, 31)},
        {2024, 2, rtl::EncodeDate(2024, 2, 1), rtl::EncodeDate(2024, 2, 29)},
        {2023, 2, rtl::EncodeDate(2023, 2, 1), rtl::EncodeDate(2023, 2, 28)},
        {2023, 12, rtl::EncodeDate(2023, 12, 1), rtl::EncodeDate(2023, 12, 31)},
        {2024, 0, rtl::EncodeDate(2024, 1, 1), rtl::EncodeDate(2024, 12, 31)}, // no month: the whole year
    };
    for (const Case& c : cases) {
        const R::TPeriod p = R::MonthPeriod(c.year, c.month);
        EXPECT_EQ(p.First, c.first) << c.year << "/" << c.month;
        EXPECT_EQ(p.Last, c.last) << c.year << "/" << c.month;
    }
    EXPECT_EQ(S(R::ShortDate(rtl::EncodeDate(2015, 12, 31))), "31/12/15");
    rtl::TDateTime d = 0;
    // The year may have two or four digits. ASSERT is used because the value of d is checked next
    // and means something only after a successful parse.
    ASSERT_TRUE(R::ParseShortDate("31/12/15", d));
    EXPECT_EQ(d, rtl::EncodeDate(2015, 12, 31));
    ASSERT_TRUE(R::ParseShortDate("29/02/2024", d));
    EXPECT_EQ(d, rtl::EncodeDate(2024, 2, 29));
    // Refused are a day the month does not have, an edit mask left unfilled, an empty text, and a
    // day or month of one digit.
    for (const char* bad : {"31/02/24", "__/__/__", "", "1/1/24", "32/01/24"})
        EXPECT_FALSE(R::ParseShortDate(bad, d)) << bad;

    // December has to roll over into January of the next year.
    EXPECT_EQ(R::StockLimit(2023, 12), rtl::EncodeDate(2024, 1, 1));
    EXPECT_EQ(R::StockLimit(2024, 1), rtl::EncodeDate(2024, 2, 1));
    // The boundary is the last day of 2015, not the first of 2016, and it is the period's start
    // that counts.
    EXPECT_FALSE(R::HasBlockK(rtl::EncodeDate(2015, 12, 30)));
    EXPECT_TRUE(R::HasBlockK(rtl::EncodeDate(2015, 12, 31)));
}

TEST(SpedPeriod, XmlFolderOfTheMonthByTheServerHost)
{
    // A day in mid-month shows that only the year and month reach the folder name, 202401.
    const rtl::TDateTime jan = rtl::EncodeDate(2024, 1, 15);
    // A host name or address gives a network path. "localhost" in any case, a database path with a
    // drive letter and an empty host all give the local drive.
    struct Case {
        const char* host;
        const char* folder;
    } cases[] = {
        {"servidor", "\\\\servidor\\rivurudi\\mirav\\nfe\\202401"},
        {"192.168.0.10", "\\\\192.168.0.10\\rivurudi\\mirav\\nfe\\202401"},
        {"LOCALHOST", "c:\\rivurudi\\mirav\\nfe\\202401"},
        {"localhost", "c:\\rivurudi\\mirav\\nfe\\202401"},
        {"C:\\dados\\banco.fdb", "c:\\rivurudi\\mirav\\nfe\\202401"},
        {"", "c:\\rivurudi\\mirav\\nfe\\202401"},
    };
    for (const Case& c : cases) EXPECT_EQ(S(R::XmlFolder(c.host, jan)), c.folder) << c.host;
}

TEST(SpedPeriod, FileNamesOfTheSaveAndOfTheArchive)
{
    EXPECT_EQ(S(R::ProposedFileName("MARÇO", "2024")), "SPED MARCO - 2024.txt");
    EXPECT_EQ(S(R::ProposedFileName("JANEIRO", "2024")), "SPED JANEIRO - 2024.txt");
    // Only the last part of the path decides whether there is an extension: the dot in the folder
    // "livro.v1" does not count, and an extension already typed, such as ".dat", is kept.
    EXPECT_EQ(S(R::WithTxtExtension("/tmp/SPED JANEIRO")), "/tmp/SPED JANEIRO.txt");
    EXPECT_EQ(S(R::WithTxtExtension("/tmp/livro.v1/SPED")), "/tmp/livro.v1/SPED.txt");
    EXPECT_EQ(S(R::WithTxtExtension("/tmp/sped.dat")), "/tmp/sped.dat");
    // The folder is cut off at either kind of slash, whatever platform the test runs on, and
    // ".zip" replaces ".txt".
    EXPECT_EQ(S(R::SpedArchiveName("/tmp/x/SPED JANEIRO - 2024.txt")), "SPED JANEIRO - 2024.zip");
    EXPECT_EQ(S(R::SpedArchiveName("c:\\rivurudi\\SPED JANEIRO - 2024.txt")), "SPED JANEIRO - 2024.zip");
}

// The item takes the CSOSN when there is one, else the origin followed by the CST: "2" and "60"
// give "260". The analytic line repeats this for the sales here but gives "090" for the return,
// and also for "venda" in small letters, so case matters.
TEST(SpedStagingRules, IcmsSituationOfTheItemAndOfTheAnalyticLine)
{
    struct Case {
        const char *origin, *cst, *csosn, *natOp, *item, *analytic;
    } cases[] = {
        {"0", "00", "", "VENDA DE MERCADORIA", "000", "000"},
        {"2", "60", "", "VENDA", "260", "260"},
        {"0", "00", "102", "VENDA A CONSUMIDOR", "102", "102"},
        {"0", "00", "102", "DEVOLUCAO DE COMPRA", "102", "090"},
        {"1", "20", "", "venda", "120", "090"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(S(R::ItemIcmsSituation(c.origin, c.cst, c.csosn)), c.item) << c.natOp;
        EXPECT_EQ(S(R::AnalyticIcmsSituation(c.origin, c.cst, c.csosn, c.natOp)), c.analytic) << c.natOp;
    }
}

TEST(SpedStagingRules, CancelledKeyOfAnEventFile)
{
    const QString key = "51240112345678000195650010000000071100000075";
    // Fills one event text with the description and with whatever should stand before the key.
    // Passing all three values in one arg call keeps a "%" sequence inside one of them from being
    // replaced by another.
    auto event = [&key](const QString& description, const QString& layout) {
        return (QString("<?xml version=\"1.0\"?><procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                        "<evento><infEvento>%1<chNFe>%2</chNFe><detEvento><descEvento>%3</descEvento>"
                        "</detEvento></infEvento></evento></procEventoNFe>")
                    .arg(layout, key, description))
            .toUtf8();
    };
    EXPECT_EQ(S(R::CancelledKey(event("Cancelamento", ""))), S(key));
    // Laid out in another order, with blanks between the tags.
    EXPECT_EQ(S(R::CancelledKey(event("Cancelamento", "\n  <cOrgao>51</cOrgao>\n  "))), S(key));
    // Another kind of event gives an empty key even though it names a document, so a correction
    // does not count as a cancellation. A file cut off in the middle also gives an empty key
    // instead of an exception.
    EXPECT_EQ(S(R::CancelledKey(event("Carta de Correcao", ""))), "");
    EXPECT_EQ(S(R::CancelledKey("<procEventoNFe><descEvento>Cancelamento</desc")), "");
    // An entity of the file is never fetched.
    EXPECT_EQ(S(R::CancelledKey("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"http://127.0.0.1:1/x\">]>"
                                "<x><descEvento>Cancelamento</descEvento><chNFe>&e;</chNFe></x>")),
              "");
}

// Model 65 goes to the Nfce sums and 55 to the Nfe sums. Cancelled amounts stay out of the Saidas
// sums but count in TotalListados: 110.50 + 42.25 = 152.75. The four amounts differ, so a mix-up
// between sums would show.
TEST(SpedStagingRules, TotalsOfAuthorisedAndCancelledDocuments)
{
    R::TStagingTotals t;
    t.Add(65, rtl::Currency(10.5), false);
    t.Add(55, rtl::Currency(100), false);
    t.Add(55, rtl::Currency(40), true);
    t.Add(65, rtl::Currency(2.25), true);
    EXPECT_EQ(S(R::Money(t.SaidasNfce)), "10,50");
    EXPECT_EQ(S(R::Money(t.SaidasNfe)), "100,00");
    EXPECT_EQ(S(R::Money(t.TotalSaidas)), "110,50");
    EXPECT_EQ(S(R::Money(t.CancNfce)), "2,25");
    EXPECT_EQ(S(R::Money(t.CancNfe)), "40,00");
    EXPECT_EQ(S(R::Money(t.TotalCanc)), "42,25");
    EXPECT_EQ(S(R::Money(t.TotalListados)), "152,75");
}

TEST(SpedMailTexts, BodySubjectsAndProgress)
{
    R::TCompanyMail c;
    c.RazaoSocial = "MERCEARIA SÃO JOÃO LTDA";
    c.Email = "loja@x.test";
    c.Celular = "";
    const QStringList body = R::MailBody(c, "JANEIRO", "2024");
    // Checked with ASSERT because the lines below index up to 15, which would be out of range in a
    // shorter list.
    ASSERT_EQ(body.size(), 16);
    EXPECT_EQ(S(body[0]), "REPONDER NO EMAIL: loja@x.test");
    // The spacer line holds one blank and is not empty.
    EXPECT_EQ(S(body[1]), " ");
    EXPECT_EQ(S(body[2]), "XML: JANEIRO/2024");
    EXPECT_EQ(S(body[3]), "RAZÃO SOCIAL: MERCEARIA SÃO JOÃO LTDA");
    // An empty value keeps its label, so the body has the same lines whatever the company has
    // filled in.
    EXPECT_EQ(S(body[15]), "CELULAR: ");
    EXPECT_EQ(S(R::XmlMailSubject("JANEIRO", "2024", c.RazaoSocial)),
              "XML SAIDAS JANEIRO/2024 - MERCEARIA SÃO JOÃO LTDA");
    EXPECT_EQ(S(R::SpedMailSubject("JANEIRO", "2024", c.RazaoSocial)),
              "SPED FISCAL JANEIRO/2024 - MERCEARIA SÃO JOÃO LTDA");
    EXPECT_EQ(S(R::MailProgressText(0)), "Iniciando processo de envio.");
    // A step without a text of its own gives an empty string.
    EXPECT_EQ(S(R::MailProgressText(2)), "");
    EXPECT_EQ(S(R::MailProgressText(8)), "Processando lista Cópias de Email.");
    EXPECT_EQ(S(R::MailProgressText(11)), "Email enviado com sucesso!");
}

} // namespace
