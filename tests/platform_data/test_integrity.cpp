// Nothing reaches the database changed: values a column cannot hold are refused, and cached
// changes and nested blocks follow the transaction that holds them.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/rtl/Currency.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

// Runs writes against a test database through statement parameters, dataset fields and cached
// updates, then queries the tables again to see what was really stored. The fixture makes the
// database before a test body runs, and the derived fixture adds a one-row table with a column for
// each kind of limit under test. Refusal tests try a write, compare the exception's text where it
// is fixed, and check that the row kept its old content. Transaction tests rely on guard scope: a
// guard left without Commit undoes its work, so a statement failing inside it sends control to the
// catch with the rows already gone.
class Integrity : public ::testing::Test {
protected:
    void SetUp() override
    {
        tdb = TestDatabase::Create();
        db = tdb->Database();
    }
    // The condition is pasted into the SQL as it stands, so callers pass complete SQL text; with
    // no argument the whole table is counted.
    int Count(const QString& where = QString())
    {
        return db->QueryValue("SELECT COUNT(*) FROM CLIENTES" + (where.isEmpty() ? QString() : " WHERE " + where))
            .toInt();
    }
    // On a dataset with cached updates the Post leaves the row in the cache, and CLIENTES gets it
    // at ApplyUpdates.
    void AppendCliente(TDataSet& ds, int code, const QString& name)
    {
        ds.Append();
        ds.FieldByName("COD_CLIENTE")->SetAsInteger(code);
        ds.FieldByName("NOME_RAZAO")->SetAsString(name);
        ds.Post();
    }
    // Breaks the NOT NULL rule of the key to raise EFirebirdError on demand. Callers put it
    // between their writes and Commit, so the Commit after it is not reached.
    static void Fail(TDatabase* db) { db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE) VALUES (NULL)"); }

    // Owns the database that db points into; db must not be used after this is reset.
    std::unique_ptr<TestDatabase> tdb;
    TDatabase* db = nullptr;
};

class ValueLimits : public Integrity {
protected:
    void SetUp() override
    {
        // Must come first: it sets db, which the statements below use.
        Integrity::SetUp();
        db->ExecDirect("CREATE TABLE LIMITES (ID INTEGER NOT NULL PRIMARY KEY, PEQUENO SMALLINT, INTEIRO INTEGER, "
                       "GRANDE BIGINT, PRECO NUMERIC(15,2), TAXA NUMERIC(4,2), REAL_ DOUBLE PRECISION, "
                       "FRACAO FLOAT, NOME VARCHAR(10), OBS BLOB SUB_TYPE TEXT)");
        // Values go by position, in the column order of the CREATE TABLE. None is null, so a
        // column wrongly cleared or overwritten shows up in Row().
        db->ExecSQL("INSERT INTO LIMITES VALUES (1, 1, 1, 1, 1.5, 1.5, 1.5, 1.5, 'Original', 'obs')");
    }
    // Reads the row through a new query, so the result is what the table holds and not what an
    // open dataset has in its edit buffer.
    QStringList Row()
    {
        TQuery q(db);
        q.SQL.Add("SELECT * FROM LIMITES WHERE ID = 1");
        q.Open();
        QStringList out;
        for (int i = 0; i < q.FieldCount(); ++i) out << q.Fields(i)->AsString();
        return out;
    }
};

// Decimal columns take the value a person reads, exactly: a double by its decimal digits (2.675
// is stored as 2.67499999... and still goes to 2,68), Currency and text digit for digit; the
// value read back finds its row when a write-back names it in the WHERE.
TEST_F(ValueLimits, DecimalColumnsAreWrittenAndMatchedExactly)
{
    // FromRaw counts ten-thousandths: 26750 is 2.6750, which rounds to 2.68 in a column with two
    // decimals. 9999999999999.99 has 13 digits before the point and two after, the most that
    // NUMERIC(15,2) declares.
    struct Case {
        QVariant value;
        const char* stored;
    } cases[] = {
        {2.675, "2.68"},
        {-2.675, "-2.68"},
        {0.1 + 0.2, "0.30"},
        {QVariant::fromValue(rtl::Currency::FromRaw(26750)), "2.68"},
        {QVariant::fromValue(rtl::Currency::FromRaw(12345678901234500)), "1234567890123.45"},
        {QStringLiteral("1234567890123,45"), "1234567890123.45"},
        {1234567890123.45, "1234567890123.45"},
        {9999999999999.99, "9999999999999.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        db->ExecSQL("UPDATE LIMITES SET PRECO = :P WHERE ID = 1", {c.value});
        // The engine itself turns the number into text, so the comparison is digit for digit and
        // no double on the client side can hide a difference.
        EXPECT_EQ(db->QueryValue("SELECT CAST(PRECO AS VARCHAR(30)) FROM LIMITES WHERE ID = 1").toString(),
                  QString::fromLatin1(c.stored));
        TQuery q(db);
        q.SQL.Add("SELECT PRECO FROM LIMITES WHERE ID = 1");
        q.Open();
        const QVariant read = q.FieldByName("PRECO")->Value();
        // Zero here would mean that a write-back naming the old price in its WHERE misses the row.
        // The same must hold when the value is taken as Currency, checked next.
        EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM LIMITES WHERE PRECO = :P", {read}).toInt(), 1);
        EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM LIMITES WHERE PRECO = :P",
                                 {QVariant::fromValue(q.FieldByName("PRECO")->AsCurrency())})
                      .toInt(),
                  1);
    }
}

// Sends each bad value down two paths, a statement parameter and a dataset field, and expects the
// same message from both. After each case the row is compared with the copy taken before the first
// one.
TEST_F(ValueLimits, BadValuesAreRefusedNamingTheFieldAndTheRowStays)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Most cases sit just past a limit: -32769 is one below SMALLINT, -2147483649 one below
    // INTEGER, and 12345678901 is one character more than VARCHAR(10). TAXA has two digits before
    // the point, so 400 is too large. The text with a lone surrogate after "ab" reports position
    // 3, so positions count from one. The byte E9 ending "caf" starts a UTF-8 sequence that is not
    // completed.
    struct Case {
        const char* column;
        QVariant value;
        QString message; // the whole message, or its start when it ends with "..."
    } cases[] = {
        {"PRECO", 1e30, "Valor fora do limite do campo PRECO: 1e+30"},
        {"PRECO", 1e17, "Valor fora do limite do campo PRECO: 1e+17"},
        {"PRECO", nan, "Valor fora do limite do campo PRECO: NaN"},
        {"TAXA", 400.0, "Valor fora do limite do campo TAXA: 400"},
        {"GRANDE", 1e19, "Valor fora do limite do campo GRANDE: 1e+19"},
        {"GRANDE", "99999999999999999999", "Valor fora do limite do campo GRANDE: 99999999999999999999"},
        {"INTEIRO", qlonglong(3000000000LL), "Valor fora do limite do campo INTEIRO: 3000000000"},
        {"INTEIRO", "-2147483649", "Valor fora do limite do campo INTEIRO: -2147483649"},
        {"PEQUENO", 40000, "Valor fora do limite do campo PEQUENO: 40000"},
        {"PEQUENO", -32769.0, "Valor fora do limite do campo PEQUENO: -32769"},
        {"REAL_", inf, "Valor fora do limite do campo REAL_: infinito"},
        {"FRACAO", 1e39, "Valor fora do limite do campo FRACAO: 1e+39"},
        {"NOME", "12345678901", "Texto longo demais para o campo NOME: 11 caracteres, o máximo é 10"},
        {"NOME", QString::fromUtf8("ÁÉÍÓÚáéíóúç"),
         "Texto longo demais para o campo NOME: 11 caracteres, o máximo é 10"},
        {"NOME", QByteArray("caf\xe9"), "Texto com codificação inválida para o campo NOME (não é UTF-8)"},
        {"NOME", QString("ab") + QChar(0xD800), "Texto com caractere inválido no campo NOME (posição 3)"},
        {"OBS", QByteArray("\xff\xfe texto"), "Texto com codificação inválida para o campo OBS (não é UTF-8)"},
    };
    const QStringList original = Row();
    // One table stays open through all the cases, so each case has to leave it out of edit state
    // for the next.
    TTable t(db);
    t.TableName = "LIMITES";
    t.Open();
    for (const Case& c : cases) {
        const QString column = c.column;
        SCOPED_TRACE(column.toStdString() + " = " + c.value.toString().toStdString());
        // As a statement parameter.
        TQuery upd(db);
        // The column name fills both places, giving for example SET PRECO = :PRECO. The parameter
        // thus bears the column's name, and one expected message serves both paths.
        upd.SQL.Add(QString("UPDATE LIMITES SET %1 = :%1 WHERE ID = 1").arg(column));
        // Set outside the try: the parameter has to take the bad value quietly, and the refusal is
        // expected from ExecSQL.
        upd.ParamByName(column).SetValue(c.value);
        try {
            upd.ExecSQL();
            ADD_FAILURE() << "parameter accepted";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // As a dataset field, refused when typed or at the latest when posted.
        t.Edit();
        try {
            t.FieldByName(column)->SetValue(c.value);
            t.Post();
            ADD_FAILURE() << "field accepted";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        // The exception may come from SetValue or from Post; either way the edit is dropped here,
        // so the bad value does not reach the next case.
        t.Cancel();
        EXPECT_EQ(Row(), original);
    }
    // A refused write must not leave a transaction open behind it.
    EXPECT_FALSE(db->InTransaction());

    // The limits themselves go in, exactly; blanks past a text's width are dropped, as the engine does.
    t.Edit();
    t.FieldByName("PEQUENO")->SetAsInteger(-32768);
    t.FieldByName("INTEIRO")->SetAsInteger(std::numeric_limits<int>::max());
    t.FieldByName("GRANDE")->SetAsLargeInt(std::numeric_limits<int64_t>::max());
    t.FieldByName("PRECO")->SetAsFloat(1234567890123.45);
    t.FieldByName("TAXA")->SetAsFloat(-99.99);
    // Ten accented letters and three blanks make 13 characters for a width of 10. The letters
    // alone take 20 bytes in UTF-8, so the width has to be counted in characters.
    t.FieldByName("NOME")->SetAsString(QString::fromUtf8("ÁÉÍÓÚáéíóú   "));
    t.Post();
    TQuery q(db);
    q.SQL.Add("SELECT * FROM LIMITES WHERE ID = 1");
    q.Open();
    EXPECT_EQ(q.FieldByName("PEQUENO")->AsInteger(), -32768);
    EXPECT_EQ(q.FieldByName("INTEIRO")->AsInteger(), std::numeric_limits<int>::max());
    EXPECT_EQ(q.FieldByName("GRANDE")->AsLargeInt(), std::numeric_limits<int64_t>::max());
    // AsString gives the decimal comma, unlike the engine's own CAST, which gives a point.
    EXPECT_EQ(q.FieldByName("PRECO")->AsString(), "1234567890123,45");
    EXPECT_DOUBLE_EQ(q.FieldByName("TAXA")->AsFloat(), -99.99);
    EXPECT_EQ(q.FieldByName("NOME")->AsString(), QString::fromUtf8("ÁÉÍÓÚáéíóú"));
}

// The engine keeps a NUMERIC(5,2) in an INTEGER and would take 21474836,47: a value past the
// column's declared digits is refused on every path that writes the column, and nothing is written.
TEST_F(ValueLimits, DecimalsPastTheColumnsDigitsAreRefused)
{
    // VALOR holds up to 999.99 and SALDO up to 999999.999.
    db->ExecDirect("CREATE TABLE DIGITOS (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(5,2), SALDO DECIMAL(9,3))");
    db->ExecSQL("INSERT INTO DIGITOS (ID, VALOR, SALDO) VALUES (1, 1, 1)");
    // The check applies to the rounded value: 999.994 becomes 999.99 and goes in, while 999.995
    // becomes 1000.00, needs a sixth digit and is refused. The message still shows the value as it
    // was given, 999.995.
    struct Case {
        const char* column;
        QVariant value;
        const char* refused; // the shown value, or null when it goes in
        const char* stored;
    } cases[] = {
        {"VALOR", 999.99, nullptr, "999.99"},
        {"VALOR", QVariant::fromValue(rtl::Currency::FromRaw(-9999900)), nullptr, "-999.99"},
        {"VALOR", 999.994, nullptr, "999.99"},
        {"VALOR", 1000.00, "1000", nullptr},
        {"VALOR", 999.995, "999.995", nullptr}, // rounds to 1000,00
        {"VALOR", QVariant::fromValue(rtl::Currency(-1000)), "-1000", nullptr},
        {"SALDO", 999999.999, nullptr, "999999.999"},
        {"SALDO", 1000000.0, "1e+06", nullptr},
    };
    TTable t(db);
    t.TableName = "DIGITOS";
    t.Open();
    for (const Case& c : cases) {
        const QString column = c.column;
        SCOPED_TRACE(column.toStdString() + " = " + c.value.toString().toStdString());
        // For accepted values refused is null, which fromLatin1 turns into an empty text; the
        // message is then not used.
        const QString message =
            QStringLiteral("Valor fora do limite do campo %1: %2").arg(column, QString::fromLatin1(c.refused));
        // Queries row 1 again at each call, so one lambda serves for the value before and after a
        // write.
        auto stored = [&] {
            return db
                ->QueryValue(QStringLiteral("SELECT CAST(%1 AS VARCHAR(20)) FROM DIGITOS WHERE ID = 1").arg(column))
                .toString();
        };
        // Taken per case because accepted cases change the row: when 1000.00 is tried, VALOR holds
        // 999.99 from the case before and not the initial 1.
        const QString before = stored();
        // An update's assignment, an insert's value and a dataset's post.
        const std::function<void()> writes[] = {
            [&] { db->ExecSQL(QStringLiteral("UPDATE DIGITOS SET %1 = :V WHERE ID = 1").arg(column), {c.value}); },
            [&] { db->ExecSQL(QStringLiteral("INSERT INTO DIGITOS (ID, %1) VALUES (2, :V)").arg(column), {c.value}); },
            [&] {
                // The UPDATE run earlier in this list changed row 1 without going through t, so
                // the table reads it again before editing.
                t.Refresh();
                t.Edit();
                t.FieldByName(column)->SetValue(c.value);
                t.Post();
            },
        };
        for (const auto& write : writes) {
            if (!c.refused) {
                write();
                EXPECT_EQ(stored(), QString::fromLatin1(c.stored));
                // Removes the row the insert path adds, so key 2 is free for the next case.
                db->ExecSQL("DELETE FROM DIGITOS WHERE ID = 2");
                continue;
            }
            try {
                write();
                ADD_FAILURE() << "accepted";
            } catch (const EDatabaseError& e) {
                EXPECT_EQ(e.Message(), message);
            }
            // The statement writes leave t browsing; a refused dataset write leaves it in edit,
            // and the next case's Refresh should start from browse.
            if (t.State() != dsBrowse) t.Cancel();
            EXPECT_EQ(stored(), before);
            // Still one row, so the refused insert added nothing.
            EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM DIGITOS").toInt(), 1);
        }
    }
    EXPECT_FALSE(db->InTransaction());
}

// The column a marker is written to is found through aliases, qualified names, other values and
// returned columns; a marker that is only compared (a condition) is not a column's value.
TEST_F(ValueLimits, DigitsFollowTheColumnAMarkerIsWrittenTo)
{
    db->ExecDirect("CREATE TABLE DIGITOS (ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(5,2), SALDO NUMERIC(9,2))");
    db->ExecSQL("INSERT INTO DIGITOS (ID, VALOR, SALDO) VALUES (1, 1, 1)");
    // Both markers are given 5000, which SALDO can hold and VALOR, with its limit of 999.99,
    // cannot. Refusal therefore tells which column a marker was matched to. The SQL is chosen to
    // upset a simple split: a comma inside COALESCE, question marks inside a quoted text, and a
    // WHERE inside a subquery that does not end the SET list.
    const struct {
        const char* sql;
        bool refused;
    } cases[] = {
        {"INSERT INTO DIGITOS (ID, SALDO, VALOR) VALUES (2, COALESCE(:S, 0), :V) RETURNING ID", true},
        {"INSERT INTO DIGITOS (ID, VALOR, SALDO) VALUES (2, CHAR_LENGTH('?,?'), :V)",
         false}, // SALDO takes it: 9 digits
        {"UPDATE OR INSERT INTO DIGITOS (ID, VALOR) VALUES (1, :V) MATCHING (ID)", true},
        {"update or insert into DIGITOS (ID, SALDO) values (2, :V) matching (ID)", false},
        {"UPDATE DIGITOS d SET d.SALDO = 2, d.VALOR = :V WHERE d.ID = 1", true},
        {"UPDATE DIGITOS SET SALDO = (SELECT MAX(SALDO) FROM DIGITOS WHERE ID > 0), VALOR = :V WHERE ID = 1", true},
        {"UPDATE DIGITOS SET SALDO = :S WHERE ID = 1 AND VALOR < :V", false},
        {"DELETE FROM DIGITOS WHERE VALOR < :V AND ID = 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        TQuery q(db);
        q.SQL.Add(c.sql);
        // Not every statement has both markers, so each is looked up before it is set.
        for (const QString& name : {QStringLiteral("S"), QStringLiteral("V")})
            if (q.Params().FindParam(name)) q.ParamByName(name).SetAsCurrency(rtl::Currency(5000));
        if (c.refused) {
            EXPECT_THROW(q.ExecSQL(), EDatabaseError);
            // Both columns are read as one text, which also shows that the valid SALDO = 2 in the
            // aliased update was not applied on its own.
            EXPECT_EQ(db->QueryValue("SELECT CAST(VALOR AS VARCHAR(20)) || '/' || CAST(SALDO AS VARCHAR(20)) FROM "
                                     "DIGITOS WHERE ID = 1")
                          .toString(),
                      "1.00/1.00");
        } else {
            EXPECT_NO_THROW(q.ExecSQL());
        }
        db->ExecSQL("DELETE FROM DIGITOS WHERE ID = 2");
        // Accepted statements may have changed row 1, and the check for refused ones expects
        // 1.00/1.00 again.
        db->ExecSQL("UPDATE DIGITOS SET VALOR = 1, SALDO = 1 WHERE ID = 1");
    }
}

// Tests both outcomes for oversized text: a blob column stores it complete, and a parameter that
// can be sent just as text is refused with its length and the maximum.
TEST_F(ValueLimits, LongTextGoesWholeOrIsRefused)
{
    // Past what one text parameter carries: a blob column takes it whole, multi-byte characters included.
    QString big;
    // One-byte and two-byte characters alternate, so 20000 characters make 30000 bytes. That is
    // under the limit of 32765 bytes used below but over 8191 characters, so the TEXTO case is
    // refused for its character count.
    for (int i = 0; i < 20000; ++i) big += QString::fromUtf8(i % 2 ? "ã" : "a");
    TQuery upd(db);
    upd.SQL.Add("UPDATE LIMITES SET OBS = :OBS WHERE ID = 1");
    upd.ParamByName("OBS").SetAsMemo(big);
    upd.ExecSQL();
    EXPECT_EQ(db->QueryValue("SELECT OBS FROM LIMITES WHERE ID = 1").toString(), big);

    // Where only text goes, a value longer than the engine takes is refused, never cut.
    struct Case {
        const char* sql;
        const char* param;
        QString value;
        const char* message;
    } cases[] = {
        {"SELECT CHAR_LENGTH(CAST(:TEXTO AS VARCHAR(8191))) FROM RDB$DATABASE", "TEXTO", big,
         "Texto longo demais para o campo TEXTO: 20000 caracteres, o máximo é 8191"},
        {"SELECT COUNT(*) FROM LIMITES WHERE ID = :ID", "ID", QString(40000, QLatin1Char('1')) + "x",
         "Texto longo demais para o campo ID: 40001 bytes, o máximo é 32765"},
    };
    for (const Case& c : cases) {
        TQuery q(db);
        q.SQL.Add(c.sql);
        q.ParamByName(c.param).SetAsString(c.value);
        try {
            q.Open();
            ADD_FAILURE() << c.sql << " gave " << q.Fields(0)->AsString().toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

// Columns in a single-byte character set (as databases made by older installations have them)
// take and give back accented text, a character per byte; text the set cannot hold is refused.
TEST_F(ValueLimits, SingleByteCharacterSetColumnsKeepAccentedText)
{
    db->ExecDirect("CREATE TABLE LATIN (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(100) CHARACTER SET ISO8859_1)");
    // Fills the column to its full width: 17 characters of text and 83 of padding. In UTF-8 this
    // would be 185 bytes, so a check that counted UTF-8 bytes against the width would refuse a
    // value that fits.
    const QString name = QString::fromUtf8("AÇAÍ COM GRANOLA ").leftJustified(100, QChar(u'ã'));
    db->ExecSQL("INSERT INTO LATIN VALUES (1, ?)", {name});
    TQuery q(db);
    q.SQL.Add("SELECT NOME, OCTET_LENGTH(NOME) FROM LATIN WHERE ID = 1");
    q.Open();
    EXPECT_EQ(q.Fields(0)->AsString(), name);
    // One hundred bytes for one hundred characters shows that the text was stored in the column's
    // own set and not as UTF-8.
    EXPECT_EQ(q.Fields(1)->AsInteger(), 100);
    // ISO8859_1 has no euro sign. The insert must fail as a whole, and the query after it finds no
    // row 2.
    EXPECT_THROW(db->ExecSQL("INSERT INTO LATIN VALUES (2, ?)", {QString::fromUtf8("preço €")}), EDatabaseError);
    EXPECT_FALSE(db->QueryValue("SELECT NOME FROM LATIN WHERE ID = 2").isValid());
}

// A binding never changes what the next execution of the same statement takes.
TEST_F(ValueLimits, ReusedStatementKeepsItsParameterTypes)
{
    // The same query object runs twice, first with text in a numeric column and a short name, then
    // with a number and a name that fills the column. If the first binding's type or its length of
    // two stayed with the statement, the second run would fail or cut the name.
    TQuery upd(db);
    upd.SQL.Add("UPDATE LIMITES SET PRECO = :PRECO, NOME = :NOME WHERE ID = 1");
    upd.ParamByName("PRECO").SetAsString("abc");
    upd.ParamByName("NOME").SetAsString("AB");
    EXPECT_THROW(upd.ExecSQL(), EFirebirdError);
    upd.ParamByName("PRECO").SetAsFloat(2.5);
    upd.ParamByName("NOME").SetAsString("ABCDEFGHIJ");
    upd.ExecSQL();
    EXPECT_DOUBLE_EQ(db->QueryValue("SELECT PRECO FROM LIMITES WHERE ID = 1").toDouble(), 2.5);
    EXPECT_EQ(db->QueryValue("SELECT NOME FROM LIMITES WHERE ID = 1").toString(), "ABCDEFGHIJ");
}

// Follows two cached inserts through a full rollback, a savepoint rollback and a commit. The cache
// must keep them pending until the outermost commit, because before that a rollback can still take
// them out of the table.
TEST_F(Integrity, CachedUpdatesStayPendingUntilTheGuardCommits)
{
    TQuery q(db);
    q.SQL.Add("SELECT * FROM CLIENTES ORDER BY COD_CLIENTE");
    q.RequestLive = true;
    q.SetCachedUpdates(true);
    q.Open();
    AppendCliente(q, 1, "Ana");
    AppendCliente(q, 2, "Bruno");

    // A statement after ApplyUpdates fails: the rollback takes the rows, the cache keeps them.
    try {
        // Declared inside the try, so leaving by exception destroys the guard, and rolls back,
        // before the catch body runs.
        TTransactionGuard guard(db, "venda");
        q.ApplyUpdates();
        Fail(db);
        guard.Commit();
        ADD_FAILURE() << "null key accepted";
    } catch (const EFirebirdError& e) {
        EXPECT_TRUE(e.IsNotNullViolation());
    }
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(q.UpdatesPending());
    // Stops the test when the rows are gone; the loop below would pass without checking anything
    // on an empty dataset.
    ASSERT_EQ(q.RecordCount(), 2);
    for (q.First(); !q.Eof(); q.Next()) EXPECT_EQ(q.UpdateStatus(), usInserted);

    // The same inside an inner guard: its savepoint takes the rows back, the outer commit keeps nothing of them.
    {
        TTransactionGuard outer(db, "externa");
        try {
            // Its failure is caught within the outer guard's scope, so the outer transaction stays
            // usable and commits.
            TTransactionGuard inner(db, "interna");
            q.ApplyUpdates();
            Fail(db);
            inner.Commit();
        } catch (const EFirebirdError&) {
        }
        EXPECT_TRUE(q.UpdatesPending());
        outer.Commit();
    }
    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(q.UpdatesPending());

    // Mended: each row is written once, and settled only by the commit.
    {
        TTransactionGuard guard(db, "venda");
        q.ApplyUpdates();
        q.ApplyUpdates(); // already written in this transaction: not again
        EXPECT_TRUE(q.UpdatesPending());
        // A row written but not yet committed refuses edits.
        EXPECT_THROW(q.Edit(), EDatabaseError);
        db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (3, 'Carla')");
        guard.Commit();
    }
    EXPECT_FALSE(q.UpdatesPending());
    // The two cached rows and Carla, with no duplicate from the second ApplyUpdates.
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Count("COD_CLIENTE IN (1, 2)"), 2);
    // Nothing is pending now; writing the rows again would break the unique key.
    q.ApplyUpdates();
    EXPECT_EQ(Count(), 3);
    q.First();
    q.Edit(); // settled rows edit again
    q.Cancel();
}

// Makes the second of two cached inserts fail, corrects it and applies again under the same guard.
// The cache has to know that the first insert was undone too, or row 1 would be missing after the
// commit.
TEST_F(Integrity, ApplyUpdatesAfterAPartialFailureWritesEachRowOnce)
{
    db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (9, 'Existente')");
    TTable t(db);
    t.TableName = "CLIENTES";
    t.IndexFieldNames = "COD_CLIENTE";
    t.SetCachedUpdates(true);
    t.Open();
    AppendCliente(t, 1, "Ana");
    AppendCliente(t, 9, "Duplicado");
    {
        TTransactionGuard guard(db, "cadastro");
        // The try is inside the guard, so the error is handled with the transaction still open and
        // the work can go on in it.
        try {
            t.ApplyUpdates();
            ADD_FAILURE() << "duplicate key accepted";
        } catch (const EFirebirdError& e) {
            EXPECT_TRUE(e.IsUniqueViolation());
        }
        // The first row's insert went back with the failed batch.
        EXPECT_EQ(Count("COD_CLIENTE = 1"), 0);
        // Searched by name because two rows in the dataset have key 9, the stored one and the
        // cached one.
        ASSERT_TRUE(t.Locate("NOME_RAZAO", "Duplicado"));
        // Allowed within the transaction, since the failed batch left this row unwritten.
        t.Edit();
        t.FieldByName("COD_CLIENTE")->SetAsInteger(2);
        t.Post();
        t.ApplyUpdates();
        guard.Commit();
    }
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Count("COD_CLIENTE IN (1, 2)"), 2);
    EXPECT_FALSE(t.UpdatesPending());
}

// Covers an inner guard that fails, one that commits, and one that commits under an outer guard
// that does not.
TEST_F(Integrity, NestedGuardsUseSavepoints)
{
    {
        TTransactionGuard outer(db, "externa");
        db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'Fora')");
        try {
            TTransactionGuard inner(db, "interna");
            db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (2, 'Metade')");
            Fail(db);
            inner.Commit();
        } catch (const EFirebirdError&) {
        }
        {
            TTransactionGuard kept(db, "confirmada");
            db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (3, 'Dentro')");
            kept.Commit();
        }
        // The inner Commit must leave the outer transaction running.
        EXPECT_TRUE(db->InTransaction());
        outer.Commit();
    }
    EXPECT_FALSE(db->InTransaction());
    // Rows 1 and 3; row 2 went back with its savepoint although the outer guard committed.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Count("COD_CLIENTE = 2"), 0);

    // An inner guard's commit does not outlive the outer rollback.
    {
        TTransactionGuard outer(db, "desfeita");
        // Locals are destroyed in reverse order, so this guard ends before the outer one. The
        // outer one has no Commit, and its rollback takes row 4 along.
        TTransactionGuard inner(db, "interna");
        db->ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE) VALUES (4)");
        inner.Commit();
    }
    EXPECT_EQ(Count(), 2);
}

// Each case starts from parameters copied from the test database and makes one value too long, so
// the refusal can be put down to that value. 255 bytes is the limit, which makes 256 the first
// length refused.
TEST(ConnectionParameters, TooLongForTheParameterBlockAreRefused)
{
    auto tdb = TestDatabase::Create();
    struct Case {
        const char* name;
        QString value;
    } cases[] = {
        {"PASSWORD", QString(256, QLatin1Char('s'))},
        {"USER NAME", QString(300, QLatin1Char('u'))},
        {"ROLE NAME", QString(256, QLatin1Char('r'))},
    };
    for (const Case& c : cases) {
        TDatabase other;
        other.Params = tdb->Params();
        other.SetParamValue(c.name, c.value);
        try {
            other.Open();
            ADD_FAILURE() << c.name << " accepted";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString("Parâmetro de conexão longo demais: %1 (máximo de 255 bytes)").arg(c.name));
            // The message names the parameter but must not repeat its value, which may be a
            // password.
            EXPECT_FALSE(e.Message().contains(c.value));
        }
        EXPECT_FALSE(other.Connected());
    }
    // At the limit the connection runs as the user named, whatever the password holds.
    TDatabase other;
    other.Params = tdb->Params();
    QString password(255, QLatin1Char('p'));
    password[10] = QChar(28); // the byte that starts a user name item
    other.SetParamValue("PASSWORD", password);
    other.Open();
    // The user is the one in the copied parameters, so byte 28 within the password was taken as
    // part of its value and did not start a new item.
    EXPECT_EQ(other.QueryValue("SELECT CURRENT_USER FROM RDB$DATABASE").toString(), tdb->Database()->UserName());
}

} // namespace
