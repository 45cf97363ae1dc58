// Rows kept packed: every column type reads back as the engine sent it, nulls and empty values
// included, whether the record is a row as read or one the user changed, and the values read
// are exact enough to find the row again when a change is written.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class Rows : public ::testing::Test {
protected:
    void SetUp() override
    {
        tdb = TestDatabase::Create();
        db = tdb->Database();
    }
    std::unique_ptr<TestDatabase> tdb;
    TDatabase* db = nullptr;
};

QByteArray Bytes(const char* s, int n) { return QByteArray(s, n); }

// A value as the engine's column gives it: the type matters as much as the value.
void ExpectValue(const TField* f, const QVariant& want, const char* row)
{
    const QVariant got = f->Value();
    SCOPED_TRACE(testing::Message() << f->FieldName().toStdString() << " of " << row);
    if (!want.isValid()) {
        EXPECT_TRUE(f->IsNull());
        EXPECT_FALSE(got.isValid());
        return;
    }
    EXPECT_FALSE(f->IsNull());
    ASSERT_EQ(got.typeId(), want.typeId()) << got.typeName() << " for " << want.typeName();
    if (want.typeId() == QMetaType::Double) EXPECT_EQ(got.toDouble(), want.toDouble());
    else EXPECT_TRUE(got == want) << got.toString().left(60).toStdString();
}

TEST_F(Rows, EveryTypeReadsBackWithNullsAndEmptyValuesAsRowAndAsChangedRecord)
{
    db->ExecDirect("CREATE TABLE T_TIPOS (ID INTEGER NOT NULL PRIMARY KEY, SI SMALLINT, II INTEGER, BI BIGINT, "
                   "N41 NUMERIC(4,1), N92 NUMERIC(9,2), N184 NUMERIC(18,4), FL FLOAT, DP DOUBLE PRECISION, "
                   "DT DATE, TM TIME, TS TIMESTAMP, BO BOOLEAN, CH CHAR(5), VC VARCHAR(20), "
                   "OC CHAR(4) CHARACTER SET OCTETS, OV VARCHAR(6) CHARACTER SET OCTETS, "
                   "MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE 0)");
    db->EndReadTransaction();
    const qlonglong minBig = std::numeric_limits<qlonglong>::min();
    QString memo;
    for (int i = 0; i < 40000; ++i) memo += QString::fromUtf8("ção");
    QByteArray big(3 << 20, 0); // larger than any chunk of the store
    for (int i = 0; i < big.size(); ++i) big[i] = char(i * 7);
    db->ExecSQL("INSERT INTO T_TIPOS (ID) VALUES (1)");
    db->ExecSQL("INSERT INTO T_TIPOS VALUES (2, -32768, 2147483647, ?, -999.9, 12345.67, -12345678901.2345, "
                "1.5, 1e300, DATE '2024-02-29', TIME '23:59:59.9999', TIMESTAMP '2024-05-17 13:45:10.1234', TRUE, "
                "'ab', '', x'00FF1020', x'', ?, ?)",
                {minBig, memo, big});
    // Nulls between the text and byte columns, and values that are empty but not null.
    db->ExecSQL("INSERT INTO T_TIPOS (ID, SI, N92, CH, VC, OV, BIN, BO) "
                "VALUES (3, 0, -0.01, '   ', ?, x'01', x'', FALSE)",
                {QString::fromUtf8("só")});

    const QVariant null;
    const double tm = 863999999 / 864000000.0;
    const double ts = rtl::EncodeDate(2024, 5, 17) + 495101234 / 864000000.0;
    struct Case {
        const char* field;
        QVariant row2, row3;
    } cases[] = {
        {"SI", -32768, 0},
        {"II", 2147483647, null},
        {"BI", minBig, null},
        {"N41", -9999 / 10.0, null},
        {"N92", 1234567 / 100.0, -1 / 100.0},
        {"N184", -123456789012345 / 10000.0, null},
        {"FL", 1.5, null},
        {"DP", 1e300, null},
        {"DT", rtl::EncodeDate(2024, 2, 29), null},
        {"TM", tm, null},
        {"TS", ts, null},
        {"BO", true, false},
        {"CH", "ab", ""}, // the blanks that pad CHAR are dropped
        {"VC", "", QString::fromUtf8("só")},
        {"OC", Bytes("\x00\xff\x10 ", 4), null}, // OCTETS keep their last blank
        {"OV", QByteArray(""), Bytes("\x01", 1)},
        {"MEMO", memo, null},
        {"BIN", big, QByteArray("")},
    };
    TQuery q(db);
    q.SQL.Add("SELECT * FROM T_TIPOS ORDER BY ID");
    q.RequestLive = true;
    q.SetCachedUpdates(true);
    q.Open();
    auto check = [&](const char* what) {
        q.First();
        for (auto& c : cases) ExpectValue(q.FieldByName(c.field), null, what);
        q.Next();
        for (auto& c : cases) ExpectValue(q.FieldByName(c.field), c.row2, what);
        q.Next();
        for (auto& c : cases) ExpectValue(q.FieldByName(c.field), c.row3, what);
    };
    check("the rows as read");

    // The typed accessors give what the values give, nulls as zero and empty text.
    q.First();
    EXPECT_EQ(q.FieldByName("II")->AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("DT")->AsDateTime(), 0);
    EXPECT_EQ(q.FieldByName("VC")->AsString(), "");
    q.Next();
    EXPECT_EQ(q.FieldByName("II")->AsInteger(), 2147483647);
    EXPECT_EQ(q.FieldByName("BI")->AsLargeInt(), minBig);
    EXPECT_EQ(q.FieldByName("N92")->AsLargeInt(), 12346);
    EXPECT_EQ(q.FieldByName("N184")->AsFloat(), -123456789012345 / 10000.0);
    EXPECT_EQ(q.FieldByName("TS")->AsDateTime(), ts);
    EXPECT_EQ(q.FieldByName("CH")->AsString(), "ab");
    EXPECT_EQ(q.FieldByName("MEMO")->AsString(), memo);
    EXPECT_EQ(q.FieldByName("BIN")->AsBytes(), big);

    // Each record edited (values of its own), then the edits cancelled (back to the rows as read).
    for (int row = 1; row <= 3; ++row) {
        q.SetRecNo(row);
        q.Edit();
        q.FieldByName("ID")->SetAsInteger(row);
        q.Post();
    }
    EXPECT_TRUE(q.UpdatesPending());
    check("the records edited");
    q.CancelUpdates();
    check("the edits cancelled");

    // A change written finds its row by the values read, floats, dates and scaled numbers included.
    q.SetRecNo(2);
    q.Edit();
    q.FieldByName("VC")->SetAsString("novo");
    q.Post();
    q.ApplyUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    q.Close();
    q.Open();
    cases[13].row2 = "novo";
    check("the rows read again after the write");

    // The ends of the ranges.
    TQuery ends(db);
    ends.SQL.Add("SELECT CAST(922337203685477.5807 AS NUMERIC(18,4)) AS N, CAST(-3276.8 AS NUMERIC(4,1)) AS S, "
                 "CAST(-21474836.48 AS NUMERIC(9,2)) AS I, TIMESTAMP '9999-12-31 23:59:59.9999' AS T, "
                 "DATE '0001-01-01' AS D, CAST(-9223372036854775807 AS BIGINT) - 1 AS B FROM RDB$DATABASE");
    ends.Open();
    ExpectValue(ends.FieldByName("N"), 9223372036854775807.0 / 10000.0, "the ends");
    ExpectValue(ends.FieldByName("S"), -32768 / 10.0, "the ends");
    ExpectValue(ends.FieldByName("I"), -2147483648.0 / 100.0, "the ends");
    ExpectValue(ends.FieldByName("T"), rtl::EncodeDate(9999, 12, 31) + tm, "the ends");
    ExpectValue(ends.FieldByName("D"), rtl::EncodeDate(1, 1, 1), "the ends");
    ExpectValue(ends.FieldByName("B"), minBig, "the ends");
    // As money the scaled integers are read whole: a double has no room for all 19 digits.
    EXPECT_EQ(ends.FieldByName("N")->AsCurrency().Raw(), INT64_MAX);
    EXPECT_EQ(ends.FieldByName("S")->AsCurrency().Raw(), -32768000);
    EXPECT_EQ(ends.FieldByName("I")->AsCurrency().Raw(), -214748364800);

    // More than four decimals round half away from zero to money's four.
    TQuery fine(db);
    fine.SQL.Add("SELECT CAST(1.23455 AS NUMERIC(18,6)) AS A, CAST(-1.23455 AS NUMERIC(18,6)) AS B, "
                 "CAST(1.234549 AS NUMERIC(18,6)) AS C, CAST(NULL AS NUMERIC(18,6)) AS D FROM RDB$DATABASE");
    fine.Open();
    EXPECT_EQ(fine.FieldByName("A")->AsCurrency().Raw(), 12346);
    EXPECT_EQ(fine.FieldByName("B")->AsCurrency().Raw(), -12346);
    EXPECT_EQ(fine.FieldByName("C")->AsCurrency().Raw(), 12345);
    EXPECT_EQ(fine.FieldByName("D")->AsCurrency().Raw(), 0);
}

// Rows of every size, from empty to larger than a chunk, one after the other.
TEST_F(Rows, ValuesOfGrowingSizeAcrossChunks)
{
    db->ExecDirect("CREATE TABLE T_TAMANHOS (ID INTEGER NOT NULL PRIMARY KEY, A VARCHAR(8000), B INTEGER, "
                   "C VARCHAR(10))");
    db->EndReadTransaction();
    constexpr int kCount = 2500;
    db->ExecDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                  "INSERT INTO T_TAMANHOS VALUES (:I, IIF(MOD(:I, 7) = 3, NULL, "
                                  "RPAD('', MOD(:I * 37, 8001), 'é')), :I, IIF(MOD(:I, 2) = 0, NULL, 'c' || :I)); "
                                  "I = I + 1; END END")
                       .arg(kCount));
    for (bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "unidirectional" : "kept");
        TQuery q(db);
        q.UniDirectional = forward;
        q.SQL.Add("SELECT * FROM T_TAMANHOS ORDER BY ID");
        q.Open();
        int n = 0;
        for (; !q.Eof(); q.Next(), ++n) {
            ASSERT_EQ(q.FieldByName("ID")->AsInteger(), n);
            ASSERT_EQ(q.FieldByName("B")->AsInteger(), n);
            if (n % 7 == 3) {
                ASSERT_TRUE(q.FieldByName("A")->IsNull());
            } else {
                const QString a = q.FieldByName("A")->AsString();
                ASSERT_EQ(a.size(), n * 37 % 8001);
                ASSERT_TRUE(a.isEmpty() || (a.front() == QChar(0xe9) && a.back() == QChar(0xe9)));
            }
            ASSERT_EQ(q.FieldByName("C")->AsString(), n % 2 ? QStringLiteral("c%1").arg(n) : QString());
        }
        EXPECT_EQ(n, kCount);
        if (!forward) {
            // Read again from the store after all of them arrived.
            q.SetRecNo(kCount / 2 + 1);
            EXPECT_EQ(q.FieldByName("A")->AsString().size(), (kCount / 2) * 37 % 8001);
        }
    }
}

} // namespace
