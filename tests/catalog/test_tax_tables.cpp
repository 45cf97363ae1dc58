// Tax-table rules: the pick lists, the PIS/COFINS rows with their defaults and period check, on a
// real database made from the schema.

#include "catalog/TaxLists.h"
#include "catalog/TaxTables.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace catalog;

QString U(const char* s) { return QString::fromUtf8(s); }

// Counts the real choices, leaving out a leading blank entry: a blank plus 35 codes has size 36
// and gives 35. A list that starts with a code is counted whole. An empty list gives -1, because
// value(0) then yields an empty string and 1 is still taken off.
int ItemsOf(const QStringList& l) { return int(l.size()) - (l.value(0).isEmpty() ? 1 : 0); }

TEST(TaxLists, IcmsListsHoldNationalThenForeignCodes)
{
    const QStringList out = IcmsOutgoingList(), in = IcmsIncomingList();
    EXPECT_EQ(ItemsOf(out), 35);
    EXPECT_EQ(ItemsOf(in), 34);
    EXPECT_TRUE(out.contains("49 NACIONAL OUTRAS OPERACOES DE SAIDA"));
    EXPECT_FALSE(in.contains("49 NACIONAL OUTRAS OPERACOES DE SAIDA"));
    EXPECT_TRUE(in.contains("98 NACIONAL OUTRAS"));
    // Pins the place of the first foreign code: an entry added or dropped among those ahead of it
    // moves it off index 14.
    EXPECT_EQ(out.value(14), U("100 ESTRANGEIRA - IMPORTAÇÃO DIRETA - TRIBUTADA INTEGRALMENTE"));
    EXPECT_EQ(out.last(), "290 ESTRANGEIRA - ADQUIRIDA MERC. INTERNO - OUTRAS");
    // The receipt rates open with a real choice and have no blank in front, unlike the origins on
    // the next line.
    EXPECT_TRUE(ReceiptRateList().value(0) == "II = ISENTO");
    EXPECT_TRUE(OriginList().value(0).isEmpty());
}

TEST(TaxLists, CfopListsHoldTheirCodesInOrderWithThePublishedTitles)
{
    // One row per CFOP column: the name given to TaxList, the number of codes without the blank
    // entry, and the codes that must come first and last.
    const struct {
        const char* column;
        int count;
        const char* first;
        const char* last;
    } cases[] = {
        {"CFOP_SAIDA_DENTRO", 129, "5.101", "5.949"}, {"CFOP_SAIDA_FORA", 121, "6.101", "6.949"},
        {"CFOP_SAIDA_PAIS", 23, "7.101", "7.949"},    {"CFOP_ENTRADA_DENTRO", 112, "1.101", "1.949"},
        {"CFOP_ENTRADA_FORA", 105, "2.101", "2.949"}, {"CFOP_ENTRADA_PAIS", 27, "3.101", "3.949"},
    };
    // Captures the digit before the dot, which must be the same for a whole list. The \S after the
    // dash refuses a code whose title is empty or starts with a second space.
    const QRegularExpression item(QStringLiteral("^(\\d)\\.\\d{3} - \\S"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QStringList list = TaxList(c.column);
        // An assertion and not an expectation, since list[0] and last() below need at least one
        // entry.
        ASSERT_FALSE(list.isEmpty());
        EXPECT_TRUE(list[0].isEmpty()); // Delete picks it and clears the column
        EXPECT_EQ(ItemsOf(list), c.count);
        EXPECT_TRUE(list.value(1).startsWith(c.first));
        EXPECT_TRUE(list.last().startsWith(c.last));
        // x.949 is the catch-all of its direction: an exit list never offers an "entrada" title
        EXPECT_EQ(list.last().contains(QStringLiteral("SAÍDA")), c.first[0] >= '5') << list.last().toStdString();
        // Starts at 1 because entry 0 is the blank one, which the pattern would not match.
        for (int i = 1; i < list.size(); ++i) {
            const auto m = item.match(list[i]);
            ASSERT_TRUE(m.hasMatch()) << list[i].toStdString();
            EXPECT_EQ(m.captured(1), QString(QLatin1Char(c.first[0])));
            EXPECT_EQ(list[i], list[i].toUpper());
            // The first five characters are the code, such as "5.101". All codes have the same
            // width, so comparing text orders them as numbers. The strict comparison also refuses
            // a code listed twice, and i > 1 keeps the blank entry out of it.
            if (i > 1) { EXPECT_LT(list[i - 1].left(5), list[i].left(5)) << list[i].toStdString(); }
        }
    }
    const QStringList sales = TaxList("CFOP_SAIDA_DENTRO");
    EXPECT_TRUE(sales.contains("5.102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"));
    EXPECT_TRUE(
        sales.contains(U("5.405 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS EM OPERAÇÃO COM MERCADORIA "
                         "SUJEITA AO REGIME DE SUBSTITUIÇÃO TRIBUTÁRIA, NA CONDIÇÃO DE CONTRIBUINTE SUBSTITUÍDO")));
    EXPECT_TRUE(TaxList("CFOP_SAIDA_FORA").contains("6.102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS"));
    const QStringList purchases = TaxList("CFOP_ENTRADA_DENTRO");
    EXPECT_TRUE(purchases.contains(U("1.102 - COMPRA PARA COMERCIALIZAÇÃO")));
    // Titles only: neither a neighbour's title nor an explanatory note runs into them.
    EXPECT_TRUE(
        purchases.contains(U("1.411 - DEVOLUÇÃO DE VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS EM OPERAÇÃO "
                             "COM MERCADORIA SUJEITA AO REGIME DE SUBSTITUIÇÃO TRIBUTÁRIA")));
    EXPECT_TRUE(
        TaxList("CFOP_SAIDA_PAIS").contains(U("7.210 - DEVOLUÇÃO DE COMPRA PARA UTILIZAÇÃO NA PRESTAÇÃO DE SERVIÇO")));
    // A column that has no pick list gives a list without even the blank entry.
    EXPECT_TRUE(TaxList("COD_CFOP").isEmpty());
}

TEST(TaxRules, RatesCodesAndPeriods)
{
    // A rate outside 0 to 100 becomes 0 and is not moved to the nearest limit: 150 gives 0, not
    // 100. The upper limit itself is accepted, as the 100 below shows.
    EXPECT_EQ(ClampTaxRate(150), 0);
    EXPECT_EQ(ClampTaxRate(-1), 0);
    EXPECT_EQ(ClampTaxRate(17.5), 17.5);
    EXPECT_EQ(ClampTaxRate(100), 100);
    EXPECT_EQ(CutCfopText(QString(300, 'A')).size(), 255);

    EXPECT_EQ(SituationCode("99 - OUTRAS OPERAÇÕES"), 99);
    // The code is read as a decimal number, so the leading zero is lost: "01" gives 1.
    EXPECT_EQ(SituationCode("01 - X"), 1);
    // Without the dash between code and title there is no code at all, even though the text starts
    // with digits.
    EXPECT_EQ(SituationCode("99 OUTRAS"), std::nullopt);
    EXPECT_EQ(SituationCode(""), std::nullopt);

    // A null date as the end of a period means that it has no end.
    const QDate none;
    // Two periods, a and b, each with its start and end. The third case starts on the very day the
    // other period ends and must count as an overlap, so both ends belong to their period. The
    // second starts one day later and is free.
    struct Case {
        QDate as, ae, bs, be;
        bool overlap;
    } cases[] = {
        {QDate(2015, 1, 1), none, QDate(2009, 1, 1), none, true},
        {QDate(2015, 1, 1), none, QDate(2009, 1, 1), QDate(2014, 12, 31), false},
        {QDate(2014, 12, 31), none, QDate(2009, 1, 1), QDate(2014, 12, 31), true},
        {QDate(2009, 1, 1), QDate(2009, 6, 30), QDate(2010, 1, 1), none, false},
    };
    for (auto& c : cases) EXPECT_EQ(PeriodsOverlap(c.as, c.ae, c.bs, c.be), c.overlap) << c.as.toString().toStdString();
}

// Gives each test its own database holding one tax table, whose key is in table_. Rows get that
// key in taxTable before they are saved, and Count sees only the rows that carry it.
class PisCofinsRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = TestDatabase::Create();
        table_ = NextTaxTableKey(*db());
        db()->ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (?, 'TRIBUTADO')", {table_});
    }
    TDatabase* db() { return db_->Database(); }
    int Count() { return db()->QueryValue("SELECT COUNT(*) FROM PISCOFINS WHERE COD_IMPOSTOS = ?", {table_}).toInt(); }
    std::unique_ptr<TestDatabase> db_;
    int table_ = 0;
};

TEST_F(PisCofinsRows, FirstRowsTakeTheirDefaultsAndStore)
{
    EXPECT_EQ(table_, 1);
    const struct {
        const char* tax;
        const char* direction;
        double rate;
    } expected[] = {
        {"PIS", "SAÍDA", 0.65}, {"COFINS", "SAÍDA", 3.00}, {"PIS", "ENTRADA", 0.65}, {"COFINS", "ENTRADA", 3.00}};
    // Count() is the number of rows already stored, so each save moves the defaults one step on:
    // with 2 rows stored they propose PIS, ENTRADA, 0.65. All four share an open period from the
    // same day and are still accepted, as they differ in tax or direction.
    for (int n = 0; n < 4; ++n) {
        PisCofinsRow r = PisCofinsDefaults(Count());
        EXPECT_EQ(r.tax, expected[n].tax);
        EXPECT_EQ(r.direction, QString::fromUtf8(expected[n].direction));
        EXPECT_EQ(r.rate, expected[n].rate);
        EXPECT_EQ(r.situation, U("99 - OUTRAS OPERAÇÕES"));
        EXPECT_EQ(r.start, QDate(2009, 1, 1));
        r.taxTable = table_;
        SavePisCofinsRow(*db(), r);
        // Saving writes the new key back into the row; a row not yet stored has key 0.
        EXPECT_GT(r.key, 0);
    }
    // The situation text is stored as its number, here 99, in COD_CST.
    EXPECT_EQ(db()->QueryValue("SELECT COUNT(*) FROM PISCOFINS WHERE COD_CST = 99").toInt(), 4);
    // With four rows stored only the start date is still proposed; the rest is left for the user
    // to fill.
    const PisCofinsRow fifth = PisCofinsDefaults(Count());
    EXPECT_TRUE(fifth.tax.isEmpty() && fifth.direction.isEmpty() && fifth.situation.isEmpty());
    EXPECT_EQ(fifth.rate, 0);
    EXPECT_EQ(fifth.start, QDate(2009, 1, 1));
}

TEST_F(PisCofinsRows, OverlappingPeriodRefusedUntilTheFirstEnds)
{
    PisCofinsRow first = PisCofinsDefaults(0);
    first.taxTable = table_;
    SavePisCofinsRow(*db(), first);

    // Same tax and direction as the first row, whose period has no end, so any later start falls
    // inside it.
    PisCofinsRow second = PisCofinsDefaults(0);
    second.taxTable = table_;
    second.start = QDate(2015, 1, 1);
    try {
        SavePisCofinsRow(*db(), second);
        ADD_FAILURE() << "overlap accepted";
    } catch (const PisCofinsRefused& e) {
        EXPECT_EQ(e.Message(), kPeriodInUseMessage);
    }
    // A refused row keeps key 0, which lets the same object be saved as a new row further down.
    EXPECT_EQ(second.key, 0);
    EXPECT_EQ(Count(), 1);

    // Ends the first period on the day before the second starts, so the two share no day.
    first.end = QDate(2014, 12, 31);
    SavePisCofinsRow(*db(), first); // edited with its own dates: never collides with itself
    SavePisCofinsRow(*db(), second);
    EXPECT_EQ(Count(), 2);
    first.rate = 0.7;
    // The row has its key by now, so saving changes the stored record, which the query below finds
    // under that key.
    SavePisCofinsRow(*db(), first);
    EXPECT_EQ(db()->QueryValue("SELECT INCIDENCIA FROM PISCOFINS WHERE COD_PISCOFINS = ?", {first.key}).toDouble(),
              0.7);
}

TEST_F(PisCofinsRows, IncompleteRowsAreRefusedAndNothingIsWritten)
{
    // The complete row is only the pattern: each copy spoils a single field, so a refusal can be
    // put down to that field.
    PisCofinsRow ok = PisCofinsDefaults(0);
    ok.taxTable = table_;
    PisCofinsRow noTax = ok, noDash = ok, noStart = ok, noDirection = ok;
    noTax.tax.clear();
    // The situation is filled in, but without the dash no code can be read from it, so it counts
    // as not given.
    noDash.situation = U("99 OUTRAS OPERAÇÕES");
    noStart.start = QDate();
    noDirection.direction.clear();
    for (auto* r : {&noTax, &noDash, &noStart, &noDirection}) {
        try {
            SavePisCofinsRow(*db(), *r);
            ADD_FAILURE() << "incomplete row stored";
        } catch (const PisCofinsRefused& e) {
            EXPECT_EQ(e.Message(), kRequiredFieldsMessage);
        }
    }
    EXPECT_EQ(Count(), 0);
}

TEST_F(PisCofinsRows, SituationListsFollowTheDirectionAndDeletingTheTableTakesItsRows)
{
    const QStringList out = SituationList(*db(), "SAÍDA"), in = SituationList(*db(), "ENTRADA");
    EXPECT_TRUE(out.value(0).isEmpty());
    EXPECT_EQ(out.value(1), U("01 - OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA"));
    EXPECT_TRUE(out.contains(U("99 - OUTRAS OPERAÇÕES")));
    EXPECT_TRUE(in.contains(U("99 - OUTRAS OPERAÇÕES")));
    EXPECT_FALSE(in.contains(U("01 - OPERAÇÃO TRIBUTÁVEL COM ALÍQUOTA BÁSICA")));
    EXPECT_TRUE(in.contains(U("98 - OUTRAS OPERAÇÕES DE ENTRADA")));

    PisCofinsRow r = PisCofinsDefaults(0);
    r.taxTable = table_;
    SavePisCofinsRow(*db(), r);
    // Plain SQL with no catalogue function involved: the database itself must remove the rows of
    // the deleted table.
    db()->ExecSQL("DELETE FROM IMPOSTOS WHERE COD_IMPOSTOS = ?", {table_});
    EXPECT_EQ(Count(), 0);
}

} // namespace
