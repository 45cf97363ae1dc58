/*
 * Exercises the dataset layer against a freshly created database for each fixture test: queries,
 * tables, filters, master and detail links, cached updates, view-only datasets, lookups,
 * transactions and control notices. Tests seed rows through the fixture, drive a dataset through
 * its public calls, then compare what the dataset shows with what a separate query reads from the
 * database. Much of it turns on that difference, since cached or shown values must appear in the
 * dataset while the table stays as it was. Recurring helpers turn events, pending changes or
 * visible rows into text, so that order and content are checked in one comparison.
 */
#include "db/testing/TestDatabase.h"
#include "platform/data/ControlsStill.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/FilterExpr.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <tuple>

namespace {

class Datasets : public ::testing::Test {
protected:
    void SetUp() override
    {
        tdb = TestDatabase::Create();
        db = tdb->Database();
    }
    void Exec(const QString& sql, const QVariantList& params = {}) { db->ExecSQL(sql, params); }
    void SeedClientes()
    {
        // Codes run from 1 to 5. Codes 1, 3 and 5 get the status ATIVO, while 2 and 4 get null.
        // The names mix upper case, lower case and an accent because the Locate test depends on
        // those differences.
        const char* names[] = {"Ana Souza", "anabela lima", "Bruno Dias", "Carla Melo", "Álvaro Reis"};
        for (int i = 0; i < 5; ++i)
            Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (?, ?, ?)",
                 {i + 1, QString::fromUtf8(names[i]), i % 2 ? QVariant() : QVariant("ATIVO")});
    }
    std::unique_ptr<TestDatabase> tdb;
    // Borrowed from tdb, which owns the connection, so it is valid for as long as that object
    // lives.
    TDatabase* db = nullptr;
};

TEST_F(Datasets, TypedParametersNullsRepeatedNamesAndLiterals)
{
    TQuery ins(db);
    ins.SQL.Add("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, DT_VENDA, TOTAL_LIQUIDO, STATUS, NOTA_DT_ENTRADA)");
    ins.SQL.Add("VALUES (:pNota, :pCliente, :pData, :pTotal, :pStatus, :pEntrada)");
    ins.ParamByName("pNota").SetAsInteger(10);
    ins.ParamByName("pCliente").SetAsInteger(5);
    ins.ParamByName("pCliente").Clear(); // typed null
    // A leap day with a time down to the second, so that a slip in the date conversion or a lost
    // time part would show in the text read back.
    ins.ParamByName("pData").SetAsDateTime(rtl::EncodeDate(2024, 2, 29) + rtl::EncodeTime(13, 45, 10, 0));
    ins.ParamByName("pTotal").SetAsCurrency(rtl::Currency(1234.5678));
    ins.ParamByName("pStatus").SetAsString(QString::fromUtf8("SAÍDA"));
    // The added 0.75 of a day is 18:00. A parameter set as a date drops it, so the field later
    // equals plain 1 March.
    ins.ParamByName("pEntrada").SetAsDate(rtl::EncodeDate(2024, 3, 1) + 0.75);
    // Clearing removed the value 5 but kept the type that SetAsInteger had given, so the null goes
    // to the server as an integer.
    EXPECT_EQ(ins.ParamByName("pCliente").DataType(), ftInteger);
    ins.ExecSQL();
    EXPECT_EQ(ins.RowsAffected(), 1);

    TQuery q(db);
    // :pNota twice binds one value; ':x' inside the literal stays text; a comment's :y is ignored.
    q.SQL.SetText("SELECT V.*, ':x' AS LIT FROM VENDA V -- :y\n"
                  "WHERE V.NOTA_FISCAL = :pNota AND (:pNota > 0) AND V.COD_CLIENTE IS NULL");
    ASSERT_EQ(q.ParamCount(), 1);
    // The name is given in upper case while the SQL has :pNota, so parameters are found without
    // regard to case.
    q.ParamByName("PNOTA").SetAsInteger(10);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_TRUE(q.FieldByName("COD_CLIENTE")->IsNull());
    EXPECT_EQ(q.FieldByName("LIT")->AsString(), ":x");
    EXPECT_EQ(q.FieldByName("DT_VENDA")->AsString(), "29/02/2024 13:45:10");
    EXPECT_EQ(q.FieldByName("NOTA_DT_ENTRADA")->AsDateTime(), rtl::EncodeDate(2024, 3, 1));
    // Four decimals are what a currency value carries, and they must survive the round trip
    // unrounded. Rounding belongs to the display format below, which turns 1234.5678 into
    // "1.234,57".
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_LIQUIDO")->AsFloat(), 1234.5678);
    EXPECT_EQ(q.FieldByName("STATUS")->AsString(), QString::fromUtf8("SAÍDA"));
    q.FieldByName("TOTAL_LIQUIDO")->DisplayFormat = "###,###,##0.00";
    EXPECT_EQ(q.FieldByName("TOTAL_LIQUIDO")->DisplayText(), "1.234,57");

    EXPECT_THROW(q.FieldByName("NAO_EXISTE"), EDatabaseError);
    try {
        q.FieldByName("NAO_EXISTE");
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("NAO_EXISTE"));
    }
    // FindField reports an unknown name with a null pointer where FieldByName throws, so it is the
    // one to use for a column that may be absent.
    EXPECT_EQ(q.FindField("NAO_EXISTE"), nullptr);
}

TEST_F(Datasets, BofEofRules)
{
    SeedClientes();
    TQuery q(db);
    q.SQL.Add("SELECT * FROM CLIENTES ORDER BY COD_CLIENTE");
    q.Open();
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    // Bof and Eof tell of an attempt to pass an end, not of the position. Next goes to record 2,
    // the first Prior returns to record 1 with Bof still false, and the second Prior has nowhere
    // to go and sets it.
    q.Next();
    EXPECT_FALSE(q.Bof());
    q.Prior(); // back on the first record, but not past it
    EXPECT_FALSE(q.Bof());
    EXPECT_EQ(q.RecNo(), 1);
    q.Prior();
    EXPECT_TRUE(q.Bof());
    int seen = 0;
    // The fifth Next finds no further record, sets Eof and stays on record 5. That is what ends
    // the loop after five rounds and keeps the fields readable afterwards.
    for (q.First(); !q.Eof(); q.Next()) ++seen;
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(q.FieldByName("COD_CLIENTE")->AsInteger(), 5); // Eof stays on the last record
    // Last sets Eof straight away, and First sets Bof, without a further move past the end.
    q.Last();
    EXPECT_TRUE(q.Eof());
    q.First();
    EXPECT_TRUE(q.Bof());

    TQuery empty(db);
    empty.SQL.Add("SELECT * FROM CLIENTES WHERE COD_CLIENTE < 0");
    empty.Open();
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.IsEmpty());
    // Record numbers start at 1, so 0 stands for having no record. An empty result is at both ends
    // at once.
    EXPECT_EQ(empty.RecNo(), 0);
}

// A handler may switch its own event off while it runs ("AfterScroll := nil").
TEST_F(Datasets, HandlerMayClearItsOwnEventWhileItRuns)
{
    SeedClientes();
    // These are static so that the handler can reach them without capturing them. After it clears
    // the event, its body then depends on nothing stored in the closure that might have been
    // destroyed.
    static TQuery* q;
    static std::weak_ptr<int> watch;
    static int alive;
    TQuery query(db);
    q = &query;
    alive = 0;
    query.SQL.Add("SELECT * FROM CLIENTES ORDER BY COD_CLIENTE");
    query.Open();
    auto token = std::make_shared<int>(0);
    watch = token;
    // The closure holds a copy of the token, so the weak pointer expires exactly when the last
    // copy of the handler is destroyed.
    query.AfterScroll = [token](TDataSet*) {
        q->AfterScroll = nullptr;
        q->Next();
        alive += watch.expired() ? 0 : 1;
    };
    // Drops the test's own share, leaving copies of the handler as the token's owners. Without
    // this the weak pointer could never expire and the check would prove nothing.
    token.reset();
    // Moves from record 1 to 2 and runs the handler, which clears itself and moves on to 3. That
    // inner move finds no handler, so the count is 1 and not 2.
    query.Next();
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(query.FieldByName("COD_CLIENTE")->AsInteger(), 3);
}

TEST_F(Datasets, LocateAndLookup)
{
    SeedClientes();
    TQuery q(db);
    q.SQL.Add("SELECT * FROM CLIENTES ORDER BY COD_CLIENTE");
    q.Open();
    // Without options the whole value must match, case included. "ana" with the partial option
    // passes over "Ana Souza" and stops at "anabela lima", whereas "Ana" stops at record 1. The
    // bytes \xc3\xa1 are a lower-case á in UTF-8, so the last case shows that ignoring case also
    // covers accented letters.
    struct Case {
        const char* value;
        TLocateOptions options;
        int expected; // 0: not found
    } cases[] = {
        {"ana souza", {}, 0},
        {"ana souza", loCaseInsensitive, 1},
        {"ANAB", loCaseInsensitive | loPartialKey, 2},
        {"Ana", loPartialKey, 1},
        {"ana", loPartialKey, 2},
        {"Bru", {}, 0},
        {"\xc3\xa1lvaro", {loCaseInsensitive, loPartialKey}, 5},
    };
    for (auto& c : cases) {
        // Each case starts from the first record, so the position an earlier search left behind
        // cannot decide the result.
        q.First();
        bool found = q.Locate("NOME_RAZAO", QString::fromUtf8(c.value), c.options);
        EXPECT_EQ(found, c.expected != 0) << c.value;
        if (found) { EXPECT_EQ(q.FieldByName("COD_CLIENTE")->AsInteger(), c.expected) << c.value; }
    }
    // Several key fields are joined by semicolons, and the list gives their values in the same
    // order. Both must match the same record.
    EXPECT_TRUE(q.Locate("COD_CLIENTE;CLI_STATUS", QVariantList{3, "ATIVO"}));
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_TRUE(q.Locate("COD_CLIENTE", "4")); // text compared as a number
    EXPECT_EQ(q.Lookup("COD_CLIENTE", 4, "NOME_RAZAO").toString(), "Carla Melo");
    EXPECT_EQ(q.RecNo(), 4);
    // A lookup that finds nothing returns an invalid variant, which can be told apart from a
    // record whose column is null.
    EXPECT_FALSE(q.Lookup("COD_CLIENTE", 99, "NOME_RAZAO").isValid());

    // Taken while record 4 is current. Moving away and then going to the bookmark must land on the
    // same customer.
    TBookmark b = q.GetBookmark();
    q.First();
    q.GotoBookmark(b);
    EXPECT_EQ(q.FieldByName("COD_CLIENTE")->AsInteger(), 4);
}

TEST_F(Datasets, BeforePostAbortAndNewRecordDefaults)
{
    TTable t(db);
    t.TableName = "CLIENTES";
    // Runs as part of Append, before the caller sets anything. The hook receives the base type,
    // and the cast down to reach the connection holds because the dataset it is set on is a
    // TTable.
    t.OnNewRecord = [](TDataSet* ds) {
        ds->FieldByName("COD_CLIENTE")
            ->SetAsLargeInt(static_cast<TDBDataSet*>(ds)->Database()->GenId("GEN_CLIENTES_ID"));
        ds->FieldByName("CLI_CLI_SN")->SetAsString("S");
    };
    bool refuse = true;
    t.BeforePost = [&](TDataSet* ds) {
        // Abort raises EAbort, which leaves Post before anything is written. The table stays in
        // insert with its values, so the caller can fill in the name and post the same record
        // again.
        if (refuse && ds->FieldByName("NOME_RAZAO")->AsString().isEmpty()) rtl::Abort();
    };
    t.Open();
    t.Append();
    EXPECT_EQ(t.State(), dsInsert);
    EXPECT_EQ(t.FieldByName("CLI_CLI_SN")->AsString(), "S");
    EXPECT_FALSE(t.FieldByName("COD_CLIENTE")->IsNull());
    EXPECT_THROW(t.Post(), rtl::EAbort);
    EXPECT_EQ(t.State(), dsInsert);
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 0);
    t.FieldByName("NOME_RAZAO")->SetAsString("Novo");
    t.Post();
    EXPECT_EQ(t.State(), dsBrowse);
    EXPECT_EQ(db->QueryValue("SELECT CLI_CLI_SN FROM CLIENTES WHERE NOME_RAZAO = 'Novo'").toString(), "S");
    // With nothing being edited, Cancel has no effect and the record just posted stays.
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 1);

    // Cancel of an insert removes the pending row.
    t.Append();
    t.Cancel();
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(Datasets, TableFilters)
{
    // The two customers go in before the sales that name them.
    for (int customer : {5, 7}) Exec("INSERT INTO CLIENTES (COD_CLIENTE) VALUES (?)", {customer});
    // Sales 1 to 3 belong to customer 5 and the rest to 7. The sixth gets number -1, sale 2 alone
    // is CANCELADO while the others have a null status, and odd rounds are ENTRADA while even ones
    // are SAIDA.
    for (int i = 1; i <= 6; ++i)
        Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, STATUS, ENTRADA_SAIDA) VALUES (?, ?, ?, ?)",
             {i == 6 ? -1 : i, i <= 3 ? 5 : 7, i == 2 ? QVariant("CANCELADO") : QVariant(),
              i % 2 ? "ENTRADA" : "SAIDA"});
    TTable t(db);
    t.TableName = "VENDA";
    // This order makes sale -1 come first, as the expected lists below assume.
    t.IndexFieldNames = "NOTA_FISCAL";
    t.Open();
    // A worked case: (COD_CLIENTE = 7 OR NOTA_FISCAL < 2) AND NOTA_FISCAL <= 4 keeps -1 and 4
    // through the customer and 1 through its number, while 5 passes the first part and fails the
    // second. A trailing asterisk in a text matches any ending, so 'ENT*' finds ENTRADA.
    struct Case {
        const char* filter;
        QList<int> notas;
    } cases[] = {
        {"NOTA_FISCAL=-1", {-1}},
        {"COD_CLIENTE=5 AND STATUS IS NULL", {1, 3}},
        {"COD_CLIENTE=5 AND NOT (STATUS IS NULL)", {2}},
        {"STATUS<>'CANCELADO' or STATUS IS NULL", {-1, 1, 3, 4, 5}},
        {"ENTRADA_SAIDA='ENT*' AND NOTA_FISCAL >= 3", {3, 5}},
        {"(COD_CLIENTE = 7 OR NOTA_FISCAL < 2) AND NOTA_FISCAL <= 4", {-1, 1, 4}},
        {"ENTRADA_SAIDA=\"SAIDA\"", {-1, 2, 4}},
    };
    for (auto& c : cases) {
        t.SetFilter(c.filter);
        t.SetFiltered(true);
        QList<int> got;
        for (t.First(); !t.Eof(); t.Next()) got << t.FieldByName("NOTA_FISCAL")->AsInteger();
        EXPECT_EQ(got, c.notas) << c.filter;
        // Switched off after each case, so the next text is set on an inactive filter and the
        // final count sees all six rows.
        t.SetFiltered(false);
    }
    EXPECT_EQ(t.RecordCount(), 6);
    // Bad syntax is refused as soon as the text is set. An unknown field is noticed later, when
    // the filter is switched on, because only then is the text tied to the table's columns.
    EXPECT_THROW(t.SetFilter("NOTA_FISCAL = "), EDatabaseError);
    t.SetFilter("CAMPO_X = 1");
    EXPECT_THROW(t.SetFiltered(true), EDatabaseError);
}

// A TTable hands the server the part of its filter it can evaluate; with cached updates the same
// filter runs on the client only. Both must show the same rows, and the server must have read
// fewer rows exactly where the filter translates.
struct ProbeTable : TTable {
    using TTable::RowsRead;
    using TTable::TTable;
};

// Runs every filter twice over the same nine rows, once where the server may help and once on the
// client alone. Equal rows show that the translation keeps the meaning, and the number of rows
// read shows whether a translation took place.
TEST_F(Datasets, TableFilterOnServerMatchesClient)
{
    Exec("CREATE TABLE T_FILTRO (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(20), SIGLA CHAR(4), "
         "PRECO NUMERIC(15,2), PESO DOUBLE PRECISION, CODIGO BIGINT, QTD SMALLINT, DT DATE, "
         "NOME_CI VARCHAR(20) CHARACTER SET UTF8 COLLATE UNICODE_CI, FLAG BOOLEAN)");
    // Ending the read transaction makes the statements that follow start in a new one, after the
    // table was created.
    db->EndReadTransaction();
    const QVariant null;
    // The rows gather values on which a server and a client could disagree: names that differ in
    // case or in trailing blanks, padded CHAR values, an asterisk within the data, nulls in nearly
    // every column, a number beyond 32 bits, and doubles right beside 0.3.
    const QList<QVariantList> rows = {
        {1, "Ana", "AB", 1.10, 0.1, 5, 2, "2024-01-10", "Ana", true},
        {2, "Ana ", "AB  ", 1.11, 0.2, null, 3, null, "ANA", false},
        {3, "ana", "ABC", 2.00, 0.30000000000000004, 7, 2, "2023-12-31", "ana", null},
        {4, "Anabela", null, -1.10, -0.5, 9000000000LL, -2, "2024-02-29", null, true},
        {5, "An*x", "XY", null, null, 5, null, null, "An*x", false},
        {6, "Bruno", "AB", 0.00, 1e10, -5, 2, "2024-01-10", "bruno", true},
        {7, null, "A", 1.10, 0.3, 0, 0, null, null, null},
        {8, QString::fromUtf8("Álvaro"), "ab", 100.50, 2.5, 5, 1, "2024-03-01", QString::fromUtf8("álvaro"), true},
        {9, "O'Brien", "AB*", 2.50, 0.1, 6, 2, null, "o'brien", false},
    };
    for (auto& r : rows) Exec("INSERT INTO T_FILTRO VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", r);
    struct Case {
        const char* filter;
        // True when at least part of the filter reaches the server. An AND can be split: in "ID >
        // 3 AND NOT (QTD = 2)" the server applies ID > 3 and the client the rest, since leaving
        // out one side merely lets more rows through. An OR cannot, so "QTD = 2 OR NOT (ID > 3)"
        // reads all nine rows.
        bool onServer;
    } cases[] = {
        {"ID > 3", true},
        {"ID >= 2.5", true},
        {"3 < ID", true},
        {"ID <> 4", true},
        {"CODIGO <> 5", true}, // a null differs from every value
        {"CODIGO = NULL", true},
        {"CODIGO <> NULL", true},
        {"CODIGO > 8000000000", true},
        {"NOME = 'Ana'", true}, // not 'Ana ' nor 'ana'
        {"NOME = 'An*'", true},
        {"NOME = 'An*x*'", true},
        {"NOME = '*'", true},
        {"NOME = 'O''Brien'", true},
        {"NOME = \"Álvaro\"", true},
        {"SIGLA = 'AB'", true},
        {"SIGLA = 'AB*'", true},
        {"SIGLA = 'AB '", true},
        {"PRECO = 1.1", true},
        {"PRECO <= 2", true},
        {"PRECO < -1.1", true},
        {"PESO < 0.3", true},
        {"PESO > 1", true},
        {"QTD = 2 OR NOME = 'Bruno'", true},
        {"ID > 3 AND NOT (QTD = 2)", true},
        {"(ID > 3 OR ID < 2) AND (NOME = 'Ana' OR SIGLA IS NULL)", true},
        {"DT IS NULL", true},
        {"FLAG IS NOT NULL AND ID < 9", true},
        {"NOME = 'um nome maior que a coluna'", false},
        {"NOME <> 'Ana'", false},
        {"NOME > 'B'", false},
        {"NOME_CI = 'ana'", false},
        {"PRECO > 1.105", false},
        {"QTD = 2 OR NOT (ID > 3)", false},
        {"DT >= '01/01/2024'", false},
        {"NOME = 5", false},
        {"ID = '3'", false},
        {"ID = QTD", false},
        {"NOT (ID > 3)", false},
    };
    for (auto& c : cases) {
        // Opens the table with the filter already set and returns the IDs it shows. The number of
        // rows fetched goes out through the last argument. The cached flag is what keeps the
        // filter on the client.
        auto ids = [&](ProbeTable& t, bool cached, int& read) {
            t.TableName = "T_FILTRO";
            t.IndexFieldNames = "ID";
            t.SetCachedUpdates(cached);
            t.SetFilter(QString::fromUtf8(c.filter));
            t.SetFiltered(true);
            t.Open();
            QList<int> out;
            for (; !t.Eof(); t.Next()) out << t.FieldByName("ID")->AsInteger();
            read = t.RowsRead();
            return out;
        };
        ProbeTable server(db), client(db);
        int serverRead = 0, clientRead = 0;
        const QList<int> got = ids(server, false, serverRead), want = ids(client, true, clientRead);
        EXPECT_EQ(got, want) << c.filter;
        // The client run must fetch all nine rows. If it did not, the two runs would no longer be
        // independent and their agreement would mean little.
        EXPECT_EQ(clientRead, rows.size()) << c.filter;
        if (c.onServer) EXPECT_LT(serverRead, rows.size()) << c.filter;
        else EXPECT_EQ(serverRead, rows.size()) << c.filter;
    }

    // Changing the server's part reads again; with cached changes pending it is refused and
    // nothing is lost.
    ProbeTable t(db);
    t.TableName = "T_FILTRO";
    t.IndexFieldNames = "ID";
    t.SetFilter("QTD = 2");
    t.SetFiltered(true);
    t.Open();
    // Rows 1, 3, 6 and 9 have QTD 2. Adding ID > 3 leaves 6 and 9, and two rows read shows that
    // the open table was read again with the narrower condition.
    EXPECT_EQ(t.RecordCount(), 4);
    t.SetFilter("QTD = 2 AND ID > 3");
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.RowsRead(), 2);
    t.SetFiltered(false);
    // Without the filter the table must hold all nine rows, though the last reading fetched two,
    // so switching it off reads again too.
    EXPECT_EQ(t.RecordCount(), rows.size());
    t.SetFiltered(true);
    // Caching is switched on with the table open, so the post below stays in memory and gives the
    // next filter change something it could lose.
    t.SetCachedUpdates(true);
    t.Edit();
    t.FieldByName("NOME")->SetAsString("Mudado");
    t.Post();
    EXPECT_THROW(t.SetFilter("QTD = 3"), EDatabaseError);
    EXPECT_TRUE(t.UpdatesPending());
    // Once the pending change is gone the same filter text is accepted, and it finds row 2, the
    // only one with QTD 3.
    t.CancelUpdates();
    t.SetFilter("QTD = 3");
    EXPECT_EQ(t.RecordCount(), 1);
}

TEST(FilterText, NestingIsLimited)
{
    const auto repeat = [](const char* s, int n) { return QString(s).repeated(n); };
    // One hundred levels are accepted and 101 are refused. Chains count too although they have no
    // brackets: 1000 comparisons joined by AND pass and 300001 do not. The unclosed run of
    // brackets must fail for its depth before the parser can miss the rest.
    const struct {
        QString text;
        bool parses;
    } cases[] = {
        {repeat("(", 100) + "A=1" + repeat(")", 100), true},
        {repeat("(", 101) + "A=1" + repeat(")", 101), false},
        {repeat("(", 300000) + "A=1" + repeat(")", 300000), false},
        {repeat("(", 300000), false},
        {repeat("NOT ", 100) + "A=1", true},
        {repeat("NOT ", 300000) + "A=1", false},
        {"A=1" + repeat(" AND A=1", 999), true},
        {"A=1" + repeat(" OR A=1", 300000), false},
        {"A=1" + repeat(" AND A=1", 300000), false},
    };
    for (const auto& c : cases) {
        if (c.parses) {
            const auto e = data::FilterExpr::Parse(c.text);
            // The name A resolves to 1, so A=1 holds. In the case with 100 NOTs the even number of
            // negations cancels out and the result is true again.
            EXPECT_TRUE(e->Evaluate([](const QString&) { return QVariant(1); })) << c.text.left(40).toStdString();
            continue;
        }
        try {
            data::FilterExpr::Parse(c.text);
            ADD_FAILURE() << "accepted " << c.text.left(40).toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains("aninhamento passa de")) << e.Message().left(300).toStdString();
            // The refused texts reach about 600,000 characters, so this bound shows that the
            // message does not carry the whole filter.
            EXPECT_LT(e.Message().size(), 400);
        }
    }
}

TEST_F(Datasets, MasterDetailFollowsScroll)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (1)");
    Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (2)");
    Exec("INSERT INTO VENDA (NOTA_FISCAL) VALUES (3)");
    // Sale 1 gets three items, sale 2 gets one and sale 3 none, so each step of the master must
    // give a different count.
    for (int i = 1; i <= 3; ++i)
        Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO) VALUES (?, 1, ?)", {i, 100 + i});
    Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO) VALUES (9, 2, 900)");
    TQuery master(db);
    master.SQL.Add("SELECT * FROM VENDA ORDER BY NOTA_FISCAL");
    TDataSource ds(&master);
    TTable items(db);
    items.TableName = "VENDAITEM";
    // The index begins with the linking column, which MasterFields pairs with the master's own
    // NOTA_FISCAL. The second column then orders the items within one sale.
    items.IndexFieldNames = "NOTA_FISCAL;COD_VENDAITEM";
    items.MasterFields = "NOTA_FISCAL";
    items.SetMasterSource(&ds);
    master.Open();
    items.Open();
    EXPECT_EQ(items.RecordCount(), 3);
    master.Next();
    EXPECT_EQ(items.RecordCount(), 1);
    EXPECT_EQ(items.FieldByName("COD_PRODUTO")->AsInteger(), 900);
    master.Next();
    // A sale without items leaves the detail open but empty, and going back to the first sale
    // fills it again.
    EXPECT_TRUE(items.IsEmpty());
    master.First();
    EXPECT_EQ(items.RecordCount(), 3);

    // A detail query with a parameter named after the master field follows too.
    TQuery detail(db);
    detail.SQL.Add("SELECT COUNT(*) AS N FROM VENDAITEM WHERE NOTA_FISCAL = :NOTA_FISCAL");
    detail.SetDataSource(&ds);
    detail.Open();
    // COUNT(*) returns one row whatever the sale, so the value has to be checked here, since the
    // record count would not show whether the query had run again.
    EXPECT_EQ(detail.FieldByName("N")->AsInteger(), 3);
    master.Next();
    EXPECT_EQ(detail.FieldByName("N")->AsInteger(), 1);
}

TEST_F(Datasets, CachedUpdatesAppliedAndCancelled)
{
    SeedClientes();
    TQuery q(db);
    q.SQL.Add("SELECT * FROM CLIENTES ORDER BY COD_CLIENTE");
    // Lets the result of a query be edited. Together with cached updates, the posts below go to
    // memory and not to the table.
    q.RequestLive = true;
    q.SetCachedUpdates(true);
    q.Open();
    q.Edit();
    q.FieldByName("NOME_RAZAO")->SetAsString("Alterado");
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("COD_CLIENTE")->SetAsInteger(50);
    q.FieldByName("NOME_RAZAO")->SetAsString("Inserido");
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    // Asked of the database while the cache holds a change, a deletion and an insertion, to show
    // that none of them has been written.
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Ana Souza");

    ASSERT_TRUE(q.Locate("COD_CLIENTE", 3, {}));
    q.Edit();
    q.FieldByName("NOME_RAZAO")->SetAsString("Editado e excluído");
    q.Post();
    q.Delete(); // an edited row deleted in the cache

    // Undoes everything at once: the edits, both deletions and the insertion. The row that was
    // edited and then deleted must return with the name first read, not with its edited one.
    q.CancelUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(q.RecordCount(), 5);
    q.First();
    EXPECT_EQ(q.FieldByName("NOME_RAZAO")->AsString(), "Ana Souza");
    ASSERT_TRUE(q.Locate("COD_CLIENTE", 3, {}));
    EXPECT_EQ(q.FieldByName("NOME_RAZAO")->AsString(), "Bruno Dias");
    q.First();

    // The same three changes are made again from the restored rows, this time to be written.
    q.Edit();
    q.FieldByName("NOME_RAZAO")->SetAsString("Alterado");
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName("COD_CLIENTE")->SetAsInteger(50);
    q.FieldByName("NOME_RAZAO")->SetAsString("Inserido");
    q.Post();
    // The two calls have separate duties: ApplyUpdates writes the changes, and CommitUpdates then
    // makes the dataset forget them.
    q.ApplyUpdates();
    q.CommitUpdates();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Alterado");
    EXPECT_FALSE(db->QueryValue("SELECT 1 FROM CLIENTES WHERE COD_CLIENTE = 2").isValid());
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 50").toString(), "Inserido");
    q.ApplyUpdates(); // nothing is written twice
    // Five rows less one deleted plus one inserted gives five. A second insertion of customer 50
    // would have failed on its key.
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 5);

    // A failing batch writes nothing and keeps the cache.
    q.Append();
    // Customer 60 is valid by itself and comes ahead of the duplicate 50. Finding no 60 afterwards
    // shows that the whole batch was undone, not just the row that failed.
    q.FieldByName("COD_CLIENTE")->SetAsInteger(60);
    q.Post();
    q.Append();
    q.FieldByName("COD_CLIENTE")->SetAsInteger(50); // duplicate key
    q.Post();
    try {
        q.ApplyUpdates();
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const EFirebirdError& e) {
        EXPECT_TRUE(e.IsUniqueViolation()) << e.Message().toStdString();
    }
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_FALSE(db->QueryValue("SELECT 1 FROM CLIENTES WHERE COD_CLIENTE = 60").isValid());
}

// Changes handed over to a routine of the caller: listed by base column in the order an apply
// would write them, never written by the data layer, forgotten once the routine wrote them.
TEST_F(Datasets, HandedOverChangesAreListedAndNeverWritten)
{
    SeedClientes();
    TTable t(db);
    t.TableName = "CLIENTES";
    t.IndexFieldNames = "COD_CLIENTE";
    // Marks the changes as the caller's to write. From here the cache can be listed and forgotten,
    // but the dataset refuses to write it.
    t.SetUpdatesHandedOver(true);
    t.SetCachedUpdates(true);
    t.Open();
    t.Edit();
    t.FieldByName("NOME_RAZAO")->SetAsString("Alterado");
    t.Post();
    t.Next();
    t.Edit(); // posted unchanged: nothing to write
    t.Post();
    t.Next();
    t.Delete();
    t.Append();
    t.FieldByName("COD_CLIENTE")->SetAsInteger(50);
    t.FieldByName("NOME_RAZAO")->SetAsString("Inserido");
    t.Post();

    const std::vector<TPendingChange> pending = t.PendingChanges();
    // Four records were touched but three changes are listed, because record 2 was posted without
    // a difference. The order is deletions, then changes, then insertions, not the order in which
    // they were made.
    ASSERT_EQ(pending.size(), 3u);
    // Finds a column by name in a list of pairs. A missing column gives an invalid variant, which
    // reads as 0 or as empty text and so fails the comparison.
    auto value = [](const QList<QPair<QString, QVariant>>& cols, const char* name) {
        for (const auto& [column, v] : cols)
            if (column == QLatin1String(name)) return v;
        return QVariant();
    };
    EXPECT_EQ(pending[0].Kind, usDeleted);
    EXPECT_EQ(value(pending[0].Read, "COD_CLIENTE").toInt(), 3);
    EXPECT_EQ(value(pending[0].Read, "NOME_RAZAO").toString(), "Bruno Dias");
    EXPECT_TRUE(pending[0].Values.isEmpty());
    EXPECT_EQ(pending[1].Kind, usModified);
    EXPECT_EQ(value(pending[1].Read, "NOME_RAZAO").toString(), "Ana Souza");
    // Values holds just the column that differs, while Read holds the record as it was read, so a
    // caller can both locate the row and know what to write.
    ASSERT_EQ(pending[1].Values.size(), 1);
    EXPECT_EQ(pending[1].Values[0].first, "NOME_RAZAO");
    EXPECT_EQ(pending[1].Values[0].second.toString(), "Alterado");
    EXPECT_EQ(pending[2].Kind, usInserted);
    EXPECT_TRUE(pending[2].Read.isEmpty());
    // Only the columns that hold a value.
    ASSERT_EQ(pending[2].Values.size(), 2);
    EXPECT_EQ(value(pending[2].Values, "COD_CLIENTE").toInt(), 50);

    EXPECT_THROW(t.ApplyUpdates(), EDatabaseError);
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Ana Souza");
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 5);
    // Tells the dataset that its owner has dealt with the changes. The cache is emptied without a
    // write, and the five records of the view, with 3 gone and 50 added, stay as they are.
    t.CommitUpdates();
    EXPECT_FALSE(t.UpdatesPending());
    EXPECT_TRUE(t.PendingChanges().empty());
    EXPECT_EQ(t.RecordCount(), 5);

    // Without cached updates neither a post nor a delete writes: both are refused, the row stays
    // as typed to be cancelled.
    t.SetCachedUpdates(false);
    t.First();
    t.Edit();
    t.FieldByName("NOME_RAZAO")->SetAsString("Direto");
    EXPECT_THROW(t.Post(), EDatabaseError);
    // The refusal leaves the edit open with what was typed, so a Cancel is needed before anything
    // else is tried.
    EXPECT_EQ(t.State(), dsEdit);
    t.Cancel();
    EXPECT_THROW(t.Delete(), EDatabaseError);
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Ana Souza");
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 5);
}

// A record of the cached changes kept by the caller: told of each post and deletion as it is
// made (that post's own change, a blob's value before it among Was but never among Read), of a
// value taken as stored, and of the cache's end; a new reading carries the cache and ends nothing.
TEST_F(Datasets, ACacheWatcherIsToldOfEachChangeAsItIsMadeAndOfTheCachesEnd)
{
    SeedClientes();
    TTable t(db);
    t.TableName = "CLIENTES";
    t.IndexFieldNames = "COD_CLIENTE";
    t.SetUpdatesHandedOver(true);
    t.SetCachedUpdates(true);
    t.Open();
    QStringList told;
    // Renders just the named columns, with null written out, so the expected lines stay short
    // although a record has many columns.
    auto text = [](const QList<QPair<QString, QVariant>>& cols, std::initializer_list<const char*> names) {
        QStringList out;
        for (const auto& [column, v] : cols)
            for (const char* n : names)
                if (column == QLatin1String(n)) out << column + "=" + (v.isNull() ? QString("null") : v.toString());
        return out.join(",");
    };
    auto all = [](const QList<QPair<QString, QVariant>>& cols) {
        QStringList out;
        for (const auto& [column, v] : cols) out << column + "=" + (v.isNull() ? QString("null") : v.toString());
        return out.join(",");
    };
    TDataSet::TCacheWatcher w;
    w.Changed = [&](const TDataSet::TCachedChange& c) {
        // A blob column found in Read adds words to the line that the expected text does not have,
        // so it would fail the comparison.
        const bool blobRead = !text(c.Read, {"OBSERVACAO"}).isEmpty();
        told << QString("%1 read[%2]%3 values[%4] was[%5]")
                    .arg(c.Kind == usInserted   ? "insert"
                         : c.Kind == usModified ? "change"
                                                : "delete")
                    .arg(text(c.Read, {"COD_CLIENTE", "NOME_RAZAO"}))
                    .arg(blobRead ? " blob read" : "")
                    .arg(all(c.Values))
                    .arg(all(c.Was));
    };
    w.Stored = [&](const QList<QPair<QString, QVariant>>& record, const QString& column, const QVariant& v) {
        told << QString("stored %1 %2=%3").arg(text(record, {"COD_CLIENTE"}), column, v.toString());
    };
    // Cancelling, committing and closing each report an end, even when no change is left, hence
    // three "ended" lines. The refresh before them must add none.
    w.Ended = [&] { told << "ended"; };
    t.SetCacheWatcher(w);

    t.Edit();
    t.FieldByName("NOME_RAZAO")->SetAsString("Ana");
    t.Post();
    // A second edit of the same record. The watcher must get this post's own step, from "Ana" to
    // "Ana S.", and not the whole distance from "Ana Souza" that an apply would write.
    t.Edit();
    t.FieldByName("NOME_RAZAO")->SetAsString("Ana S.");
    t.FieldByName("OBSERVACAO")->SetAsString("nota");
    t.Post();
    t.Edit(); // posted unchanged: nothing told
    t.Post();
    // Not an edit: the value is taken as already stored, so it is reported through Stored and does
    // not come up as a change.
    t.SetStoredValue(t.FieldByName("CLI_STATUS"), "GRAVADO");
    t.Next();
    t.Delete();
    t.Append();
    t.FieldByName("COD_CLIENTE")->SetAsInteger(50);
    t.FieldByName("NOME_RAZAO")->SetAsString("Nova");
    t.Post();
    t.Append(); // given up before its post: nothing told
    t.Cancel();
    t.Refresh();
    EXPECT_TRUE(t.UpdatesPending());
    t.CancelUpdates();
    t.CommitUpdates();
    t.Close();
    const QStringList expected{
        "change read[COD_CLIENTE=1,NOME_RAZAO=Ana Souza] values[NOME_RAZAO=Ana] was[NOME_RAZAO=Ana Souza]",
        "change read[COD_CLIENTE=1,NOME_RAZAO=Ana] values[NOME_RAZAO=Ana S.,OBSERVACAO=nota] "
        "was[NOME_RAZAO=Ana,OBSERVACAO=null]",
        "stored COD_CLIENTE=1 CLI_STATUS=GRAVADO",
        "delete read[COD_CLIENTE=2,NOME_RAZAO=anabela lima] values[] was[]",
        "insert read[] values[COD_CLIENTE=50,NOME_RAZAO=Nova] was[]",
        "ended",
        "ended",
        "ended"};
    EXPECT_EQ(told, expected);
    // Nothing of the database was written.
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Ana Souza");
}

// A view of rows another owner holds: values shown in a record, a record added and one dropped,
// each without a cached change, a post event or the watcher told, the controls told; the view
// ends with the cache (a cancel shows the rows as read again, a commit keeps what it shows, a
// new reading carries it), and the cache's own changes keep being made over what it shows.
TEST_F(Datasets, AViewShowsValuesAddsAndDropsRecordsWithoutACachedChange)
{
    SeedClientes();
    TTable t(db);
    t.TableName = "CLIENTES";
    t.IndexFieldNames = "COD_CLIENTE";
    t.SetUpdatesHandedOver(true);
    t.SetCachedUpdates(true);
    QStringList told;
    TDataSet::TCacheWatcher w;
    w.Changed = [&](const TDataSet::TCachedChange& c) {
        told << QString("watcher %1").arg(c.Kind == usInserted ? "insert" : c.Kind == usModified ? "change" : "delete");
    };
    t.SetCacheWatcher(w);
    // The same recorder is put on all five events, so the expected lists show how many fired and
    // where the watcher came between them.
    for (auto* e : {&t.BeforeInsert, &t.BeforePost, &t.AfterPost, &t.BeforeDelete, &t.AfterDelete})
        *e = [&](TDataSet*) { told << "event"; };
    int scrolled = 0;
    t.AfterScroll = [&](TDataSet*) { ++scrolled; };
    TDataSource source(&t);
    bool controlsTold = false;
    source.OnDataChange = [&](TDataSource*, TField*) { controlsTold = true; };
    auto name = [&](const char* v) { return QList<QPair<QString, QVariant>>{{"NOME_RAZAO", v}}; };
    auto at = [&](int key) { ASSERT_TRUE(t.Locate("COD_CLIENTE", key, {})) << key; };
    // Every record of the view, in order, and the cache's changes as a write would take them.
    auto view = [&] {
        // Reads by index with RecordValue, which leaves the current record alone, so looking at
        // the view fires no scroll and does not disturb what is being checked.
        QStringList out;
        for (int i = 0; i < t.RecordCount(); ++i)
            out << QString("%1 %2")
                       .arg(t.RecordValue(i, t.FieldByName("COD_CLIENTE")).toInt())
                       .arg(t.RecordValue(i, t.FieldByName("NOME_RAZAO")).toString());
        return out.join(" | ");
    };
    // Shows two columns of the row as read, enough to tell a shown value from a read one, and all
    // the columns that would be written.
    auto pending = [&] {
        QStringList out;
        for (const TPendingChange& c : t.PendingChanges()) {
            QStringList read, values;
            for (const auto& [column, v] : c.Read)
                if (column == "NOME_RAZAO" || column == "CLI_STATUS") read << column + "=" + v.toString();
            for (const auto& [column, v] : c.Values) values << column + "=" + v.toString();
            out << QString("%1 read[%2] [%3]")
                       .arg(c.Kind == usInserted   ? "insert"
                            : c.Kind == usModified ? "change"
                                                   : "delete",
                            read.join(","), values.join(","));
        }
        return out.join(" | ");
    };
    const QString asRead = "1 Ana Souza | 2 anabela lima | 3 Bruno Dias | 4 Carla Melo | 5 Álvaro Reis";
    struct {
        const char* name;
        std::function<void()> steps;
        QString shown, cache = {};
        QStringList told = {};
        QString afterCancel = {}; // empty: as read
    } cases[] = {
        {"values shown in a record",
         [&] {
             // The simplest case: two values appear in record 2, with no pending change and no
             // event.
             at(2);
             t.ShowValues({{"NOME_RAZAO", "Mostrada"}, {"CLI_STATUS", "X"}});
         },
         "1 Ana Souza | 2 Mostrada | 3 Bruno Dias | 4 Carla Melo | 5 Álvaro Reis"},
        {"a record added is appended and current",
         [&] {
             at(2);
             t.AddShown({{"COD_CLIENTE", 60}, {"NOME_RAZAO", "Nova"}});
             EXPECT_EQ(t.FieldByName("COD_CLIENTE")->AsInteger(), 60);
         },
         asRead + " | 60 Nova"},
        {"a record dropped leaves the next current, and a cancel puts it back in its place",
         [&] {
             // Dropping record 2 makes 3 current. The record is only hidden from the view, so the
             // cancel brings it back between 1 and 3 and not at the end.
             at(2);
             t.DropShown();
             EXPECT_EQ(t.FieldByName("COD_CLIENTE")->AsInteger(), 3);
         },
         "1 Ana Souza | 3 Bruno Dias | 4 Carla Melo | 5 Álvaro Reis"},
        {"a cached change over a shown value is read as shown and changes only its own column",
         [&] {
             // The shown status counts as part of the record being edited, so it is listed under
             // what was read. The name alone was typed, so the name alone would be written.
             at(1);
             t.ShowValues({{"CLI_STATUS", "X"}});
             t.Edit();
             t.FieldByName("NOME_RAZAO")->SetAsString("Editada");
             t.Post();
         },
         "1 Editada | 2 anabela lima | 3 Bruno Dias | 4 Carla Melo | 5 Álvaro Reis",
         "change read[NOME_RAZAO=Ana Souza,CLI_STATUS=X] [NOME_RAZAO=Editada]",
         {"event", "watcher change", "event"}},
        {"a value shown over a cached change is not made part of it",
         [&] {
             at(1);
             t.Edit();
             t.FieldByName("NOME_RAZAO")->SetAsString("Editada");
             t.Post();
             // Shown after the post, the status joins what was read but not the values to write,
             // giving the same pending change as the opposite order above.
             t.ShowValues({{"CLI_STATUS", "X"}});
         },
         "1 Editada | 2 anabela lima | 3 Bruno Dias | 4 Carla Melo | 5 Álvaro Reis",
         "change read[NOME_RAZAO=Ana Souza,CLI_STATUS=X] [NOME_RAZAO=Editada]",
         {"event", "watcher change", "event"}},
        {"a shown record deleted is deleted over the row as read",
         [&] {
             // The deletion lists "anabela lima", the name that was read, and not "Mostrada", so
             // whoever writes it can match the row in the table.
             at(2);
             t.ShowValues(name("Mostrada"));
             t.Delete();
         },
         "1 Ana Souza | 3 Bruno Dias | 4 Carla Melo | 5 Álvaro Reis",
         "delete read[NOME_RAZAO=anabela lima,CLI_STATUS=] []",
         {"event", "watcher delete", "event"}},
        {"an added record posted or deleted leaves no cached change",
         [&] {
             // An added record has no stored row behind it. Its post and its deletion still fire
             // the events and the watcher, yet they leave nothing to write, so the list of pending
             // changes stays empty.
             t.AddShown({{"COD_CLIENTE", 60}, {"NOME_RAZAO", "Nova"}});
             t.Edit();
             t.FieldByName("NOME_RAZAO")->SetAsString("Nova editada");
             t.Post();
             t.AddShown({{"COD_CLIENTE", 61}, {"NOME_RAZAO", "Outra"}});
             t.Delete();
         },
         asRead + " | 60 Nova editada",
         "",
         {"event", "watcher change", "event", "event", "watcher delete", "event"}},
        {"a record dropped takes its cached change with it",
         [&] {
             at(3);
             t.Edit();
             t.FieldByName("NOME_RAZAO")->SetAsString("Editada");
             t.Post();
             // Dropping says that the owner no longer has this record. The edit waiting on it goes
             // too, or a later apply would write to a record the view has given up.
             t.DropShown();
         },
         "1 Ana Souza | 2 anabela lima | 4 Carla Melo | 5 Álvaro Reis",
         "",
         {"event", "watcher change", "event"}},
        {"a new reading carries what the view shows",
         [&] {
             at(2);
             t.ShowValues(name("Mostrada"));
             at(4);
             t.DropShown();
             t.AddShown({{"COD_CLIENTE", 60}, {"NOME_RAZAO", "Nova"}});
             // The refresh reads five rows from the table again and lays the view over them: 2
             // keeps its shown name, 4 stays away and 60 stays at the end.
             t.Refresh();
         },
         "1 Ana Souza | 2 Mostrada | 3 Bruno Dias | 5 Álvaro Reis | 60 Nova"},
        {"a commit keeps what the view shows",
         [&] {
             at(2);
             t.ShowValues(name("Mostrada"));
             at(4);
             t.DropShown();
             t.AddShown({{"COD_CLIENTE", 60}, {"NOME_RAZAO", "Nova"}});
             // A commit makes what is shown the state that a later cancel returns to. That is why
             // this case names its own text for after the cancel.
             t.CommitUpdates();
             told.clear();
         },
         "1 Ana Souza | 2 Mostrada | 3 Bruno Dias | 5 Álvaro Reis | 60 Nova",
         "",
         {},
         "1 Ana Souza | 2 Mostrada | 3 Bruno Dias | 5 Álvaro Reis | 60 Nova"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Closing ends what the view held, including what the commit case made lasting, so each
        // case starts from the seeded rows.
        t.Close();
        t.Open();
        told.clear();
        c.steps();
        // Cleared after the steps, so that the check below sees whether the cancel itself told the
        // controls.
        controlsTold = false;
        scrolled = 0;
        EXPECT_EQ(view(), c.shown);
        EXPECT_EQ(pending(), c.cache);
        EXPECT_EQ(t.UpdatesPending(), !c.cache.isEmpty());
        EXPECT_EQ(told, c.told);
        t.CancelUpdates();
        EXPECT_EQ(view(), c.afterCancel.isEmpty() ? asRead : c.afterCancel);
        EXPECT_TRUE(controlsTold);
        EXPECT_EQ(pending(), "");
    }
    // The controls are told of each, the scroll events only when the current record moves.
    t.Close();
    t.Open();
    at(2);
    // The three steps build on each other: values are shown in record 2, then 60 is added and
    // becomes current, then that same 60 is dropped and the position moves again.
    for (const auto& [what, step, moves] : std::initializer_list<std::tuple<const char*, std::function<void()>, bool>>{
             {"shown", [&] { t.ShowValues(name("Mostrada")); }, false},
             {"added",
              [&] {
                  t.AddShown({{"COD_CLIENTE", 60}});
              },
              true},
             {"dropped", [&] { t.DropShown(); }, true}}) {
        SCOPED_TRACE(what);
        controlsTold = false;
        scrolled = 0;
        step();
        EXPECT_TRUE(controlsTold);
        EXPECT_EQ(scrolled > 0, moves);
    }
    // Only a view at rest shows values, and only in its data fields.
    t.Edit();
    // All three calls are refused while an edit is open, when the values on screen belong to the
    // person typing.
    EXPECT_THROW(t.ShowValues(name("Editando")), EDatabaseError);
    EXPECT_THROW(t.AddShown({{"COD_CLIENTE", 62}}), EDatabaseError);
    EXPECT_THROW(t.DropShown(), EDatabaseError);
    t.Cancel();
    EXPECT_THROW(t.ShowValues({{"NAO_EXISTE", 1}}), EDatabaseError);
    // Nothing of the database was written.
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 2").toString(), "anabela lima");
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 5);
}

// A dataset marked a view refuses every change of its own with a message naming it, while all
// that shows, moves or ends what it holds goes on; a lift gives the old behaviour back for a scope.
TEST_F(Datasets, AViewRefusesItsOwnChangesAndAllowsWhatOnlyShowsThem)
{
    SeedClientes();
    TTable t(db);
    // The messages for a refusal begin with this name, so that the reader can tell which dataset
    // is meant.
    t.Name = "tbVista";
    t.TableName = "CLIENTES";
    t.IndexFieldNames = "COD_CLIENTE";
    t.SetUpdatesHandedOver(true);
    t.SetCachedUpdates(true);
    QStringList told;
    // These events come before a change. None of them may fire, because a refusal has to come
    // before any handler has acted.
    for (auto* e : {&t.BeforeInsert, &t.BeforeEdit, &t.BeforePost, &t.BeforeDelete})
        *e = [&](TDataSet*) { told << "event"; };
    TDataSet::TCacheWatcher w;
    w.Changed = [&](const TDataSet::TCachedChange&) { told << "watcher"; };
    t.SetCacheWatcher(w);
    auto at = [&](int key) { ASSERT_TRUE(t.Locate("COD_CLIENTE", key, {})) << key; };
    auto names = [&] {
        QStringList out;
        for (int i = 0; i < t.RecordCount(); ++i) out << t.RecordValue(i, t.FieldByName("NOME_RAZAO")).toString();
        return out.join(" | ");
    };
    const QString asRead = "Ana Souza | anabela lima | Bruno Dias | Carla Melo | Álvaro Reis";
    t.Open();
    t.SetViewOnly(true);
    EXPECT_FALSE(t.CanModify());

    const struct {
        const char* name;
        std::function<void()> step;
        // The state expected once the step was refused. It is browse unless the edit had been open
        // before.
        TDataSetState after = dsBrowse;
    } refused[] = {
        {"edit", [&] { t.Edit(); }},
        {"append", [&] { t.Append(); }},
        {"insert", [&] { t.Insert(); }},
        {"delete", [&] { t.Delete(); }},
        // An edit under way when the mark came: its post stays refused until it is cancelled.
        {"post of an edit under way",
         [&] {
             // Lifts the mark to get into an edit and sets it again halfway. The record of events
             // is then cleared, since starting the edit fired one legitimately.
             t.SetViewOnly(false);
             t.Edit();
             t.FieldByName("NOME_RAZAO")->SetAsString("Editada");
             t.SetViewOnly(true);
             told.clear();
             t.Post();
         },
         dsEdit},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        at(2);
        told.clear();
        try {
            c.step();
            ADD_FAILURE() << "not refused";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().startsWith("tbVista: ")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains("apenas mostra os registros")) << e.Message().toStdString();
        }
        EXPECT_EQ(t.State(), c.after);
        // Leaves the edit that the last case kept open. For the others, already in browse, it
        // changes nothing.
        t.Cancel();
        EXPECT_EQ(told, QStringList());
        EXPECT_EQ(names(), asRead);
        EXPECT_FALSE(t.UpdatesPending());
        EXPECT_FALSE(t.HoldsShown());
    }
    // An empty view refuses the insert an edit would start.
    t.SetFilter("COD_CLIENTE = -1");
    // The filter matches no customer. Editing an empty dataset would turn into an insert, so the
    // refusal has to cover that route too.
    t.SetFiltered(true);
    EXPECT_THROW(t.Edit(), EDatabaseError);
    EXPECT_EQ(t.RecordCount(), 0);
    t.SetFiltered(false);

    const struct {
        const char* name;
        std::function<void()> step;
        QString shown;
    } allowed[] = {
        {"values shown, a record added and one dropped",
         [&] {
             at(2);
             t.ShowValues({{"NOME_RAZAO", "Mostrada"}});
             t.AddShown({{"COD_CLIENTE", 60}, {"NOME_RAZAO", "Nova"}});
             at(4);
             t.DropShown();
         },
         "Ana Souza | Mostrada | Bruno Dias | Álvaro Reis | Nova"},
        {"a value stored by a statement of the caller's own",
         [&] {
             Exec("UPDATE CLIENTES SET NOME_RAZAO = 'Gravada' WHERE COD_CLIENTE = 3");
             at(3);
             t.SetStoredValue(t.FieldByName("NOME_RAZAO"), "Gravada");
             // Puts the table back as seeded while the dataset keeps showing "Gravada". The cases
             // after this one read the table again and expect the old name.
             Exec("UPDATE CLIENTES SET NOME_RAZAO = 'Bruno Dias' WHERE COD_CLIENTE = 3");
         },
         "Ana Souza | anabela lima | Gravada | Carla Melo | Álvaro Reis"},
        {"scrolling, a new reading and a commit of what is shown",
         [&] {
             t.Last();
             t.First();
             t.Next();
             t.ShowValues({{"NOME_RAZAO", "Mostrada"}});
             // The shown name has to survive both the new reading and the commit, and neither is
             // treated as a change of the view's own.
             t.Refresh();
             t.CommitUpdates();
         },
         "Ana Souza | Mostrada | Bruno Dias | Carla Melo | Álvaro Reis"},
        {"closed and opened again, still a view",
         [&] {
             // The mark belongs to the dataset and not to one opening, so it outlasts the close
             // while the shown values do not.
             t.Close();
             t.Open();
             EXPECT_TRUE(t.ViewOnly());
             EXPECT_THROW(t.Edit(), EDatabaseError);
         },
         asRead},
    };
    for (const auto& c : allowed) {
        SCOPED_TRACE(c.name);
        t.Close();
        t.Open();
        told.clear();
        c.step();
        EXPECT_EQ(names(), c.shown);
        EXPECT_EQ(t.State(), dsBrowse);
        EXPECT_FALSE(t.UpdatesPending());
        EXPECT_EQ(told, QStringList());
        t.CancelUpdates();
    }

    // The lift: the dataset posts as before inside the scope, and is a view again after it,
    // however the scope ends; a lift over a dataset not marked leaves it unmarked.
    t.Close();
    t.Open();
    at(2);
    {
        // The lift takes the mark away at once and restores it in its destructor, so its lifetime
        // is the block it stands in.
        TViewOnlyLift lift(t);
        EXPECT_FALSE(t.ViewOnly());
        t.Edit();
        t.FieldByName("NOME_RAZAO")->SetAsString("Editada");
        t.Post();
    }
    EXPECT_TRUE(t.ViewOnly());
    // The change posted under the lift stays pending afterwards. The mark hinders new changes and
    // does not discard earlier ones.
    EXPECT_EQ(t.PendingChanges().size(), 1u);
    EXPECT_THROW(t.Delete(), EDatabaseError);
    try {
        TViewOnlyLift lift(t);
        at(3);
        t.Delete();
        // Leaves the block by an exception, so the mark can return only through the destructor.
        // The deletion made before the throw stays as the second pending change.
        throw std::runtime_error("out of the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(t.ViewOnly());
    EXPECT_EQ(t.PendingChanges().size(), 2u);
    t.CancelUpdates();
    t.SetViewOnly(false);
    {
        // The lift restores the state it found and does not simply switch the mark on, so an
        // unmarked dataset comes out unmarked.
        TViewOnlyLift lift(t);
    }
    EXPECT_FALSE(t.ViewOnly());
    // An unnamed view is named by the fallback name.
    TTable unnamed(db);
    unnamed.TableName = "CLIENTES";
    unnamed.SetCachedUpdates(true);
    unnamed.Open();
    unnamed.SetViewOnly(true);
    try {
        unnamed.Edit();
        ADD_FAILURE() << "not refused";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().startsWith("Conjunto de dados: ")) << e.Message().toStdString();
    }
    // Nothing of the database was written.
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 2").toString(), "anabela lima");
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 5);
}

// A view's owner takes what its controls write: each value converted and checked as an edit's
// write would be, handed to the writer, never held by the dataset; a value the field refuses
// reaches no writer, and the writer's refusal leaves the record as it was.
TEST_F(Datasets, AViewsWriterTakesTheValuesWrittenToItsFieldsConvertedAndChecked)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NOTA_SERIE, TOTAL_LIQUIDO, DT_VENDA, EXCLUIDO) VALUES (10, '1', 25.5, "
         "'2026-03-05 00:00', 'N')");
    TTable t(db);
    t.Name = "tbVista";
    t.TableName = "VENDA";
    t.IndexFieldNames = "NOTA_FISCAL";
    t.SetCachedUpdates(true);
    t.Open();
    t.SetViewOnly(true);
    QStringList handed;
    bool refuse = false;
    // The name is recorded on entry and the value after showing it. A bare "TOTAL_LIQUIDO"
    // therefore means that the writer was reached but refused, while "TOTAL_LIQUIDO=12,5" means
    // that it accepted and the field now reads so.
    t.SetViewWriter([&](TField& field, const QVariant& value) {
        handed << field.FieldName();
        if (refuse) throw rtl::Exception("recusado pelo documento");
        t.ShowValues({{field.FieldName(), value}});
        handed.last() += "=" + field.AsString();
    });
    EXPECT_TRUE(t.TakesViewEdits());
    TField* serie = t.FieldByName("NOTA_SERIE");
    TField* total = t.FieldByName("TOTAL_LIQUIDO");
    TField* date = t.FieldByName("DT_VENDA");
    TField* excluded = t.FieldByName("EXCLUIDO");
    TField* model = t.FieldByName("MODELO");
    // A text handler of the field's own still converts what a control writes.
    excluded->OnSetText = [](TField* f, const QString& text) { f->SetValue(text == "sim" ? "S" : "N"); };
    const struct {
        const char* name;
        TField* field;
        std::function<void()> write;
        QString handed, error = {};
        // The first flag says whether the value got as far as the writer, the second whether the
        // writer is told to throw. A value refused by the field itself must leave the first one
        // false.
        bool reached = true, refuses = false;
    } cases[] = {
        {"a text to a text field", serie, [&] { serie->SetText("2"); }, "NOTA_SERIE=2"},
        {"a text to a number", total, [&] { total->SetText("12,5"); }, "TOTAL_LIQUIDO=12,5"},
        {"a text to a date", date, [&] { date->SetText("06/03/2026"); }, "DT_VENDA=06/03/2026"},
        {"an empty text clears a number", total, [&] { total->SetText(""); }, "TOTAL_LIQUIDO="},
        {"a text through the field's own handler", excluded, [&] { excluded->SetText("sim"); }, "EXCLUIDO=S"},
        {"a text that is no number", total, [&] { total->SetText("12x"); }, "", "'12x' não é um valor numérico válido",
         false},
        {"a text that is no date", date, [&] { date->SetText("31/02/2026"); }, "", "não é uma data", false},
        {"a text longer than its column", serie, [&] { serie->SetText("123456789012"); }, "",
         "Texto longo demais para o campo NOTA_SERIE", false},
        {"a read-only field", model, [&] { model->SetText("55"); }, "", "Campo 'MODELO' não pode ser modificado",
         false},
        {"the writer refuses", total, [&] { total->SetText("30"); }, "TOTAL_LIQUIDO", "recusado pelo documento", true,
         true},
    };
    // Set ahead of the loop, so the write to this field fails on the field's own rule before any
    // conversion is handed on.
    model->ReadOnly = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        handed.clear();
        refuse = c.refuses;
        const QString before = c.field->AsString();
        QString error;
        // Starts as the opposite of what is expected, so the check passes only if HandOverEdit
        // really sets it, including when it ends in an exception.
        bool reached = !c.reached;
        try {
            // The write runs inside this call, which is what lets a field of a browsing dataset
            // accept it. The value then goes to the writer and no edit is opened.
            t.HandOverEdit(*c.field, c.write, &reached);
        } catch (const rtl::Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(handed.join(" | "), c.handed);
        EXPECT_EQ(reached, c.reached);
        if (c.error.isEmpty()) {
            EXPECT_EQ(error, "");
        } else {
            EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
            // After a refusal the field must read as before, whether the field or the writer was
            // the one to refuse.
            EXPECT_EQ(c.field->AsString(), before);
        }
        EXPECT_EQ(t.State(), dsBrowse);
        EXPECT_FALSE(t.Modified());
        EXPECT_FALSE(t.UpdatesPending());
        // Drops the value the writer showed, so each case begins again with the stored 25,5.
        t.CancelUpdates();
    }
    refuse = false;

    // Outside a hand-over a field's write is refused as in any browse; without a writer, or on a
    // dataset that is no view, nothing is handed over.
    handed.clear();
    EXPECT_THROW(total->SetText("40"), EDatabaseError);
    // Being a view is not enough to take edits: a writer is needed as well. The lines after this
    // one try the opposite, a writer on a dataset that is no view.
    t.SetViewWriter(nullptr);
    EXPECT_FALSE(t.TakesViewEdits());
    EXPECT_THROW(t.HandOverEdit(*total, [&] { total->SetText("40"); }), EDatabaseError);
    t.SetViewWriter([&](TField& field, const QVariant&) { handed << field.FieldName(); });
    t.SetViewOnly(false);
    EXPECT_FALSE(t.TakesViewEdits());
    EXPECT_THROW(t.HandOverEdit(*total, [&] { total->SetText("40"); }), EDatabaseError);
    EXPECT_EQ(handed, QStringList());
    EXPECT_EQ(total->AsString(), "25,5");
    EXPECT_EQ(db->QueryValue("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 10").toDouble(), 25.5);
}

// Values shown tell the sources of each field they changed, as a field's write does, when asked;
// a value shown as it stood (by the field's type) tells nothing of its own.
TEST_F(Datasets, ShownValuesTellTheSourcesOfEachFieldThatChanged)
{
    SeedClientes();
    TTable t(db);
    t.TableName = "CLIENTES";
    t.IndexFieldNames = "COD_CLIENTE";
    t.SetCachedUpdates(true);
    t.Open();
    t.SetViewOnly(true);
    QStringList told;
    // A link of its own beside the source's event, so that the text shows both kinds of listener
    // and their order: the link comes first, then the event, for each notice.
    struct Probe : TDataLink {
        QStringList* told;
        void RecordChanged(TField* f) override { *told << "link " + (f ? f->FieldName() : QString("*")); }
        void DataSetChanged() override { *told << "link *"; }
    } link;
    link.told = &told;
    TDataSource source(&t);
    link.SetDataSource(&source);
    // When set, it runs from within a notice, which lets one case show a further value while the
    // first is still being told.
    std::function<void(TField*)> reaction;
    source.OnDataChange = [&](TDataSource*, TField* f) {
        told << (f ? f->FieldName() : QString("*"));
        if (reaction) reaction(f);
    };
    using Each = TDataSet::TShowNotice;
    // Client 1: Ana Souza, ATIVO, FANTASIA and CLI_FOR_SN null.
    const QList<QPair<QString, QVariant>> mixed = {{"NOME_RAZAO", "Mostrada"},
                                                   {"CLI_STATUS", "ATIVO"},
                                                   {"FANTASIA", "ANA"},
                                                   {"CLI_FOR_SN", QVariant()},
                                                   {"COD_CLIENTE", "1"}};
    const struct {
        const char* name;
        std::function<void()> step;
        QString told;
    } cases[] = {
        {"the whole record, as before", [&] { t.ShowValues(mixed); }, "link * | *"},
        {"each field that changed, then the whole record", [&] { t.ShowValues(mixed, Each::EachField); },
         "link NOME_RAZAO | NOME_RAZAO | link FANTASIA | FANTASIA | link * | *"},
        {"no field changed",
         [&] {
             t.ShowValues({{"NOME_RAZAO", "Ana Souza"}, {"CLI_STATUS", "ATIVO"}}, Each::EachField);
         },
         "link * | *"},
        {"a field named twice is told once",
         [&] {
             t.ShowValues({{"NOME_RAZAO", "Primeira"}, {"NOME_RAZAO", "Segunda"}}, Each::EachField);
         },
         "link NOME_RAZAO | NOME_RAZAO | link * | *"},
        {"a reaction shows a further value",
         [&] {
             // The inner call finishes its own notices, the whole record included, before the
             // outer one goes on to its closing notice. That is why "link * | *" stands twice at
             // the end.
             reaction = [&](TField* f) {
                 if (f && f->FieldName() == "NOME_RAZAO") t.ShowValues({{"FANTASIA", "REAGIU"}}, Each::EachField);
             };
             t.ShowValues({{"NOME_RAZAO", "Mostrada"}}, Each::EachField);
             reaction = nullptr;
         },
         "link NOME_RAZAO | NOME_RAZAO | link FANTASIA | FANTASIA | link * | * | link * | *"},
        {"controls disabled: the whole record once they are back",
         [&] {
             // While the controls are disabled no notice is sent, and the separate fields are not
             // remembered. Enabling them gives one notice for the whole record.
             t.DisableControls();
             t.ShowValues(mixed, Each::EachField);
             told << "enabled";
             t.EnableControls();
         },
         "enabled | link * | *"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the seeded values and the first record. The list is cleared after that, because
        // both steps send notices themselves.
        t.CancelUpdates();
        t.First();
        told.clear();
        c.step();
        EXPECT_EQ(told.join(" | "), c.told);
        EXPECT_EQ(t.State(), dsBrowse);
        EXPECT_FALSE(t.UpdatesPending());
    }
    EXPECT_EQ(t.FieldByName("NOME_RAZAO")->AsString(), "Mostrada");
    EXPECT_EQ(t.FieldByName("FANTASIA")->AsString(), "ANA");
}

// Values shown with the notice of the fields alone tell the sources of each field written, as a
// write in an edit does, and of each calculated or lookup field that changed with them, and never
// of the whole record.
TEST_F(Datasets, ShownValuesTellTheFieldsAloneWhenAsked)
{
    SeedClientes();
    // Sale 1 starts with customer 3 and a total of 10, so the lookup reads "Bruno Dias" and the
    // calculated double is 20.
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO, STATUS) VALUES (1, 3, 10, 'NORMAL')");
    TQuery clientes(db);
    clientes.SQL.Add("SELECT * FROM CLIENTES");
    clientes.Open();
    TTable t(db);
    t.TableName = "VENDA";
    // The lookup and the calculated field are defined before the table opens. One depends on
    // COD_CLIENTE and the other on TOTAL_LIQUIDO, so each case can move them separately.
    t.AddLookupField("NOME", &clientes, "COD_CLIENTE", "COD_CLIENTE", "NOME_RAZAO", ftString, 60);
    t.AddCalcField("DOBRO", ftFloat);
    t.OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName("DOBRO")->SetAsFloat(ds->FieldByName("TOTAL_LIQUIDO")->AsFloat() * 2);
    };
    t.SetCachedUpdates(true);
    t.Open();
    t.SetViewOnly(true);
    QStringList told;
    struct Probe : TDataLink {
        QStringList* told;
        void RecordChanged(TField* f) override { *told << "link " + (f ? f->FieldName() : QString("*")); }
        void DataSetChanged() override { *told << "link *"; }
    } link;
    link.told = &told;
    TDataSource source(&t);
    link.SetDataSource(&source);
    source.OnDataChange = [&](TDataSource*, TField* f) { told << (f ? f->FieldName() : QString("*")); };
    // A detail on the shown key follows it, as after a refresh of the whole record.
    TQuery detail(db);
    // The parameter bears the name of the master's field, which is how the detail knows what to
    // follow. It must run again even though no notice of the whole record is sent.
    detail.SQL.Add("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = :COD_CLIENTE");
    detail.SetDataSource(&source);
    detail.Open();
    using Notice = TDataSet::TShowNotice;
    const struct {
        const char* name;
        std::function<void()> step;
        QString told, nome;
        double dobro;
    } cases[] = {
        {"the fields written, then the calculated ones that changed with them",
         [&] {
             // The status is told although it is written with the value it held, because a written
             // field is reported as such. The calculated ones follow when they differ: the name
             // becomes "Ana Souza" and the double goes from 20 to 30.
             t.ShowValues({{"TOTAL_LIQUIDO", 15}, {"COD_CLIENTE", 1}, {"STATUS", "NORMAL"}}, Notice::FieldsOnly);
         },
         "link TOTAL_LIQUIDO | TOTAL_LIQUIDO | link COD_CLIENTE | COD_CLIENTE | link STATUS | STATUS | link NOME | "
         "NOME | link DOBRO | DOBRO",
         "Ana Souza", 30},
        {"a field no calculated one reads",
         [&] {
             t.ShowValues({{"STATUS", "CANCELADA"}}, Notice::FieldsOnly);
         },
         "link STATUS | STATUS", "Bruno Dias", 20},
        {"fields written with the values they held, as a write in an edit",
         [&] {
             // Both written fields are told again, but the name and the double come out as before
             // and so stay silent.
             t.ShowValues({{"TOTAL_LIQUIDO", 10}, {"COD_CLIENTE", 3}}, Notice::FieldsOnly);
         },
         "link TOTAL_LIQUIDO | TOTAL_LIQUIDO | link COD_CLIENTE | COD_CLIENTE", "Bruno Dias", 20},
        {"controls disabled: the whole record once they are back",
         [&] {
             t.DisableControls();
             t.ShowValues({{"TOTAL_LIQUIDO", 15}}, Notice::FieldsOnly);
             told << "enabled";
             t.EnableControls();
         },
         "enabled | link * | *", "Bruno Dias", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        t.CancelUpdates();
        told.clear();
        c.step();
        EXPECT_EQ(told.join(" | "), c.told);
        EXPECT_EQ(t.FieldByName("NOME")->AsString(), c.nome);
        EXPECT_EQ(detail.FieldByName("NOME_RAZAO")->AsString(), c.nome);
        EXPECT_DOUBLE_EQ(t.FieldByName("DOBRO")->AsFloat(), c.dobro);
        EXPECT_EQ(t.State(), dsBrowse);
        EXPECT_FALSE(t.UpdatesPending());
    }
    t.CancelUpdates();
    // After the cancel the calculated field must be worked out again from the stored 10, not left
    // at the 30 of the last case.
    EXPECT_DOUBLE_EQ(t.FieldByName("DOBRO")->AsFloat(), 20);
    EXPECT_EQ(db->QueryValue("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 1").toDouble(), 10);
}

// A column written by a statement of the caller's own while the record holds cached changes (or
// none yet): the later apply finds the row and keeps both writes.
TEST_F(Datasets, StoredValueKeepsThePendingChangeApplicable)
{
    SeedClientes();
    TTable t(db);
    t.TableName = "CLIENTES";
    t.IndexFieldNames = "COD_CLIENTE";
    t.SetCachedUpdates(true);
    t.Open();
    // The two orders that matter: customer 1 already has a pending change when the statement runs,
    // and customer 2 is edited only afterwards.
    const struct {
        int key;
        bool editFirst;
    } cases[] = {{1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(t.Locate("COD_CLIENTE", c.key, {}));
        if (c.editFirst) {
            t.Edit();
            t.FieldByName("NOME_RAZAO")->SetAsString("Pendente");
            t.Post();
        }
        Exec("UPDATE CLIENTES SET CLI_STATUS = 'GRAVADO' WHERE COD_CLIENTE = ?", {c.key});
        // Brings the dataset's picture of the stored row in line with the statement above. Without
        // it, the apply would look for the old status and find a row that someone seems to have
        // changed.
        t.SetStoredValue(t.FieldByName("CLI_STATUS"), "GRAVADO");
        EXPECT_EQ(t.FieldByName("CLI_STATUS")->AsString(), "GRAVADO");
        EXPECT_EQ(t.State(), dsBrowse);
        if (!c.editFirst) {
            t.Edit();
            t.FieldByName("NOME_RAZAO")->SetAsString("Depois");
            t.Post();
        }
    }
    t.ApplyUpdates();
    t.CommitUpdates();
    for (const auto& c : cases) {
        EXPECT_EQ(db->QueryValue("SELECT CLI_STATUS FROM CLIENTES WHERE COD_CLIENTE = ?", {c.key}).toString(),
                  "GRAVADO");
        // The name comes from the apply and the status from the statement. Finding both shows that
        // neither write covered the other.
        EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = ?", {c.key}).toString(),
                  c.editFirst ? "Pendente" : "Depois");
    }
    // While the record is being edited.
    ASSERT_TRUE(t.Locate("COD_CLIENTE", 3, {}));
    t.Edit();
    t.FieldByName("NOME_RAZAO")->SetAsString("Em edição");
    Exec("UPDATE CLIENTES SET CLI_STATUS = 'GRAVADO' WHERE COD_CLIENTE = 3");
    // Here the record is open for edit, so both the value on screen and the picture of the stored
    // row have to take the new status, while the typed name remains.
    t.SetStoredValue(t.FieldByName("CLI_STATUS"), "GRAVADO");
    EXPECT_EQ(t.FieldByName("CLI_STATUS")->AsString(), "GRAVADO");
    t.Post();
    t.ApplyUpdates();
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 3").toString(), "Em edição");
    // Inside a transaction that rolls back, the applied change and the statement go back
    // together, and the change applies again.
    ASSERT_TRUE(t.Locate("COD_CLIENTE", 4, {}));
    t.Edit();
    t.FieldByName("NOME_RAZAO")->SetAsString("Desfeito");
    t.Post();
    // An outer transaction puts the apply and the statement in one unit. Its rollback undoes both
    // in the table, so the dataset must again count the change as pending and forget the status it
    // was told of.
    db->StartTransaction();
    t.ApplyUpdates();
    Exec("UPDATE CLIENTES SET CLI_STATUS = 'GRAVADO' WHERE COD_CLIENTE = 4");
    t.SetStoredValue(t.FieldByName("CLI_STATUS"), "GRAVADO");
    db->Rollback();
    EXPECT_TRUE(t.UpdatesPending());
    t.ApplyUpdates();
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 4").toString(), "Desfeito");
    t.Append();
    // A record being inserted has no stored row yet, so there is nothing the value could have been
    // written to.
    EXPECT_THROW(t.SetStoredValue(t.FieldByName("CLI_STATUS"), "X"), EDatabaseError);
    t.Cancel();
}

TEST_F(Datasets, LookupAndCalculatedFields)
{
    SeedClientes();
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO) VALUES (1, 3, 10)");
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO) VALUES (2, 5, 20)");
    TQuery clientes(db);
    clientes.SQL.Add("SELECT * FROM CLIENTES WHERE COD_CLIENTE <> 5"); // the second sale's customer is not in the list
    clientes.Open();
    TQuery vendas(db);
    vendas.SQL.Add("SELECT NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO FROM VENDA ORDER BY NOTA_FISCAL");
    vendas.RequestLive = true;
    // Fields are listed by hand here, in order, so that the lookup and the calculated field can
    // stand beside them before the query has ever been opened.
    vendas.AddField("NOTA_FISCAL");
    vendas.AddField("COD_CLIENTE");
    vendas.AddField("TOTAL_LIQUIDO");
    // The arguments give the new field's name, the dataset to search, this dataset's key, the key
    // over there, the column to show, its type and its size. The key happens to have the same name
    // on both sides.
    TField* nome = vendas.AddLookupField("NOME", &clientes, "COD_CLIENTE", "COD_CLIENTE", "NOME_RAZAO", ftString, 60);
    TField* dobro = vendas.AddCalcField("DOBRO", ftFloat);
    vendas.OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName("DOBRO")->SetAsFloat(ds->FieldByName("TOTAL_LIQUIDO")->AsFloat() * 2);
    };
    vendas.Open();
    EXPECT_EQ(nome->AsString(), "Bruno Dias");
    EXPECT_DOUBLE_EQ(dobro->AsFloat(), 20);
    // Takes a record index counted from 0, so this reads the second sale, 20 doubled, while the
    // first is still current. Calculated fields therefore work for records other than the current
    // one.
    EXPECT_EQ(vendas.RecordDisplayText(1, dobro), "40");
    vendas.Next();
    // A key that the lookup dataset does not hold gives null, not an error.
    EXPECT_TRUE(nome->IsNull());
    vendas.Edit();
    vendas.FieldByName("COD_CLIENTE")->SetAsInteger(1);
    // The lookup follows the key as soon as it is written, before the post.
    EXPECT_EQ(nome->AsString(), "Ana Souza");
    vendas.Post();
    vendas.Close();
    vendas.Open(); // persistent fields survive a reopen
    vendas.Last();
    EXPECT_EQ(vendas.FieldByName("NOME")->AsString(), "Ana Souza");
}

// What an edit changed: the data fields whose value differs from the record's, nulls included;
// a value typed back, one written as stored, and the calculated and lookup fields are not.
TEST_F(Datasets, ChangedFieldsAreTheEditsOwn)
{
    SeedClientes();
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO, STATUS) VALUES (1, 3, 10, 'NORMAL')");
    TQuery clientes(db);
    clientes.SQL.Add("SELECT * FROM CLIENTES");
    clientes.Open();
    TTable vendas(db);
    vendas.TableName = "VENDA";
    vendas.AddLookupField("NOME", &clientes, "COD_CLIENTE", "COD_CLIENTE", "NOME_RAZAO", ftString, 60);
    vendas.AddCalcField("DOBRO", ftFloat);
    vendas.OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName("DOBRO")->SetAsFloat(ds->FieldByName("TOTAL_LIQUIDO")->AsFloat() * 2);
    };
    vendas.Open();
    EXPECT_TRUE(vendas.ChangedFields().isEmpty()); // browse
    vendas.Edit();
    // Opening an edit changes nothing by itself, so the list starts empty here as it was in
    // browse.
    EXPECT_TRUE(vendas.ChangedFields().isEmpty());
    vendas.FieldByName("COD_CLIENTE")->SetAsInteger(1);         // changed
    vendas.FieldByName("TOTAL_LIQUIDO")->SetAsFloat(10);        // the same value
    vendas.FieldByName("STATUS")->Clear();                      // to null
    vendas.FieldByName("NOTA_IDENTIFICACAO")->SetAsString("X"); // from null
    vendas.FieldByName("NOTA_MESA")->Clear();                   // null stays null
    vendas.FieldByName("DESCONTO_PRODUTOS")->SetAsFloat(5);
    vendas.FieldByName("DESCONTO_PRODUTOS")->Clear(); // typed back
    vendas.FieldByName("NF")->SetAsInteger(77);
    // The record now counts 77 as its stored value, so the 77 typed before no longer differs and
    // drops out of the list.
    vendas.SetStoredValue(vendas.FieldByName("NF"), 77); // written by its caller meanwhile
    EXPECT_EQ(vendas.FieldByName("NOME")->AsString(), "Ana Souza");
    const QList<QPair<QString, QVariant>> changed = vendas.ChangedFields();
    // Three remain: the customer, the status set to null and the identification that had been
    // null. The lookup field has changed on screen as well but is left out, as it has no column of
    // its own.
    ASSERT_EQ(changed.size(), 3) << changed.size();
    QMap<QString, QVariant> byName;
    for (const auto& [name, value] : changed) byName.insert(name, value);
    EXPECT_EQ(byName.value("COD_CLIENTE").toInt(), 1);
    // Both tests are needed, because asking the map for a missing name would give a null value
    // too.
    EXPECT_TRUE(byName.contains("STATUS") && byName["STATUS"].isNull());
    EXPECT_EQ(byName.value("NOTA_IDENTIFICACAO").toString(), "X");
    vendas.Cancel();
    EXPECT_TRUE(vendas.ChangedFields().isEmpty());
    vendas.Append();
    vendas.FieldByName("NOTA_FISCAL")->SetAsInteger(2);
    EXPECT_TRUE(vendas.ChangedFields().isEmpty()); // an insert is no edit of a record
    vendas.Cancel();
}

TEST_F(Datasets, UpdateConflictBetweenConnections)
{
    SeedClientes();
    TDatabase other;
    // The same settings open a second connection to the same database, so its statements count as
    // another user's.
    other.Params = tdb->Params();
    other.Open();
    TQuery mine(db);
    mine.SQL.Add("SELECT * FROM CLIENTES WHERE COD_CLIENTE IN (1, 2) ORDER BY COD_CLIENTE");
    mine.RequestLive = true;
    mine.Open();
    other.ExecSQL("UPDATE CLIENTES SET NOME_RAZAO = 'Outro' WHERE COD_CLIENTE = 1");
    other.ExecSQL("DELETE FROM CLIENTES WHERE COD_CLIENTE = 2");
    // The first row was changed elsewhere in a column this edit does not touch, the second was
    // deleted. Both must be reported as the same kind of conflict.
    for (int row = 0; row < 2; ++row) {
        mine.SetRecNo(row + 1);
        mine.Edit();
        mine.FieldByName("FANTASIA")->SetAsString("Minha");
        try {
            mine.Post();
            ADD_FAILURE() << "conflict not detected on row " << row;
        } catch (const EFirebirdError& e) {
            EXPECT_TRUE(e.IsUpdateConflict());
        }
        // A refused post leaves the edit open, so it has to be given up before moving to the next
        // row.
        mine.Cancel();
    }
    EXPECT_EQ(db->QueryValue("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Outro");
    // The other side's name stands and the refused FANTASIA is absent, so nothing was half
    // written.
    EXPECT_TRUE(db->QueryValue("SELECT FANTASIA FROM CLIENTES WHERE COD_CLIENTE = 1").isNull());

    // After a refresh the same edit goes through.
    mine.Refresh();
    mine.First();
    mine.Edit();
    mine.FieldByName("FANTASIA")->SetAsString("Minha");
    mine.Post();
    // Read through the other connection, which sees the value because a post outside an explicit
    // transaction is committed by itself.
    EXPECT_EQ(other.QueryValue("SELECT FANTASIA FROM CLIENTES WHERE COD_CLIENTE = 1").toString(), "Minha");
}

TEST_F(Datasets, FailedStatementRollsBackTheWholeTransaction)
{
    try {
        // The guard lives inside the try block, so it is destroyed while the exception leaves,
        // before the handler runs. Since Commit was not reached, that takes the two good rows back
        // as well.
        TTransactionGuard guard(db, "teste");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'A')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (2, 'B')");
        // The key is null, so this statement fails after two that succeeded. That makes the
        // rollback visible in the count.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (NULL, 'C')");
        guard.Commit();
        ADD_FAILURE() << "null key accepted";
    } catch (const EFirebirdError& e) {
        EXPECT_TRUE(e.IsNotNullViolation()) << e.Message().toStdString();
        EXPECT_FALSE(e.IsUniqueViolation());
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 0);

    // A dataset Post inside an explicit transaction is undone by its rollback too.
    TTable t(db);
    t.TableName = "CLIENTES";
    t.Open();
    // With a transaction already open, the post joins it and does not commit by itself.
    db->StartTransaction();
    t.Append();
    t.FieldByName("COD_CLIENTE")->SetAsInteger(7);
    t.Post();
    db->Rollback();
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 0);
    {
        TTransactionGuard guard(db, "confirmada");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE) VALUES (8)");
        guard.Commit();
    }
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 1);

    // The engine builds a new index at commit: duplicates make the commit itself fail.
    try {
        TTransactionGuard guard(db, "commit recusado");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (10, 'Igual')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (11, 'Igual')");
        Exec("CREATE UNIQUE INDEX IX_TESTE_NOME ON CLIENTES (NOME_RAZAO)");
        // All the statements before this have succeeded, so the error comes out of Commit itself.
        // Even then no transaction may stay open, and the count stays at the single customer 8.
        guard.Commit();
        ADD_FAILURE() << "duplicate index values accepted";
    } catch (const EFirebirdError& e) {
        EXPECT_TRUE(e.IsUniqueViolation()) << e.Message().toStdString();
    }
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM CLIENTES").toInt(), 1);
}

TEST_F(Datasets, DataSourceNotifiesLinksAndFollowsRepointing)
{
    SeedClientes();
    // Counts the three kinds of notice separately, so that each step below can be tied to the kind
    // it should cause.
    struct Link : TDataLink {
        int changed = 0, records = 0, states = 0;
        void DataSetChanged() override { ++changed; }
        void RecordChanged(TField*) override { ++records; }
        void StateChanged() override { ++states; }
    } link;
    TQuery a(db), b(db);
    a.SQL.Add("SELECT * FROM CLIENTES");
    b.SQL.Add("SELECT * FROM CLIENTES WHERE COD_CLIENTE = 1");
    a.RequestLive = true;
    a.Open();
    b.Open();
    TDataSource ds(&a);
    link.SetDataSource(&ds);
    int before = link.changed;
    a.Next();
    EXPECT_GT(link.changed, before);
    // Two moves are made in silence and give one notice when the controls are enabled again, not
    // two.
    a.DisableControls();
    before = link.changed;
    a.Next();
    a.Next();
    EXPECT_EQ(link.changed, before);
    a.EnableControls();
    EXPECT_EQ(link.changed, before + 1);
    a.Edit();
    EXPECT_GT(link.states, 0);
    a.FieldByName("FANTASIA")->SetAsString("x");
    // Writing one field sends one notice for the record, while the edit itself was announced as a
    // change of state.
    EXPECT_EQ(link.records, 1);
    a.Cancel();
    // The link was attached to the source and not to the query, so it follows when the source is
    // pointed at another dataset.
    ds.SetDataSet(&b);
    EXPECT_EQ(link.DataSet(), &b);
    before = link.changed;
    b.Close();
    EXPECT_GT(link.changed, before);
    // Closing the dataset reaches the link both as a notice and as its own inactive state.
    EXPECT_FALSE(link.Active());
}

// The scope guard nests with itself and lets the controls follow again on every way out,
// a throw included, with one refresh for what moved meanwhile.
TEST_F(Datasets, ControlsStillForAScopeAndFollowAfterIt)
{
    SeedClientes();
    struct Link : TDataLink {
        int changed = 0;
        void DataSetChanged() override { ++changed; }
    } link;
    TQuery a(db);
    a.SQL.Add("SELECT * FROM CLIENTES ORDER BY COD_CLIENTE");
    a.Open();
    TDataSource ds(&a);
    link.SetDataSource(&ds);
    const int before = link.changed;
    {
        const TControlsStill outer(a);
        {
            // The inner guard ends first. The controls must stay disabled after it, because the
            // outer one still holds them.
            const TControlsStill inner(a);
            a.Next();
        }
        EXPECT_TRUE(a.ControlsDisabled());
        a.Next();
        EXPECT_EQ(link.changed, before);
    }
    EXPECT_FALSE(a.ControlsDisabled());
    // Two moves under two guards end in a single notice, sent when the outer guard goes.
    EXPECT_EQ(link.changed, before + 1);
    EXPECT_EQ(a.FieldByName("COD_CLIENTE")->AsInteger(), 3);

    EXPECT_THROW(
        {
            const TControlsStill still(a);
            a.First();
            EXPECT_EQ(link.changed, before + 1);
            throw std::runtime_error("stop");
        },
        std::runtime_error);
    EXPECT_FALSE(a.ControlsDisabled());
    // The guard's destructor ran while the exception was leaving the block, and it still sent the
    // one notice due for the move.
    EXPECT_EQ(link.changed, before + 2);

    // A refresh that fails reaches the caller; while the scope's own failure leaves, that one does.
    struct FailingLink : TDataLink {
        bool armed = false;
        void DataSetChanged() override
        {
            if (armed) throw std::logic_error("refresh");
        }
    } failing;
    // A second source on the same dataset, whose link throws when told. The first link goes on
    // counting beside it.
    TDataSource other(&a);
    failing.SetDataSource(&other);
    failing.armed = true;
    EXPECT_THROW(
        {
            const TControlsStill still(a);
            a.Next();
        },
        std::logic_error);
    // Here the guard is destroyed while another exception is already under way. Letting a second
    // one escape from a destructor at that moment would end the program, so the refresh's failure
    // must be held back.
    EXPECT_THROW(
        {
            const TControlsStill still(a);
            a.Next();
            throw std::runtime_error("stop");
        },
        std::runtime_error);
    EXPECT_FALSE(a.ControlsDisabled());
    // Disarmed before the objects are destroyed, since a closing dataset notifies its links once
    // more.
    failing.armed = false;
}

} // namespace

// The rows of one apply share a prepared statement: each still gets its own returned key, rows of
// another shape get theirs, and a later apply sees what changed in the schema meanwhile.
TEST_F(Datasets, CachedInsertsOfOneApplyKeepTheirOwnValues)
{
    TTable t(db);
    t.TableName = "PARCELAS_PAGAR";
    t.IndexFieldNames = "CD_CONTASPAGAR";
    t.SetCachedUpdates(true);
    t.Open();
    // Four rows without a key, which the database supplies. The third also sets STATUS, so its
    // insert has a different column list and cannot use the statement of the others.
    for (int i = 1; i <= 4; ++i) {
        t.Append();
        t.FieldByName("NR_PARCELA")->SetAsInteger(i);
        if (i == 3) t.FieldByName("STATUS")->SetAsString("OCULTA"); // another column list
        t.FieldByName("VLR_PARCELA")->SetAsFloat(10.0 * i);
        t.Post();
    }
    t.ApplyUpdates();
    t.CommitUpdates();
    QSet<int> keys;
    for (t.First(); !t.Eof(); t.Next()) {
        EXPECT_FALSE(t.FieldByName("CD_CONTASPAGAR")->IsNull());
        keys.insert(t.FieldByName("CD_CONTASPAGAR")->AsInteger());
        // Reads each row back by the key the dataset received. The amounts 10, 20, 30 and 40 all
        // differ, so a key handed to the wrong row would show.
        EXPECT_EQ(db->QueryValue("SELECT VLR_PARCELA FROM PARCELAS_PAGAR WHERE CD_CONTASPAGAR = ?",
                                 {t.FieldByName("CD_CONTASPAGAR")->AsInteger()})
                      .toDouble(),
                  t.FieldByName("VLR_PARCELA")->AsFloat());
    }
    // The set drops repeats, so four entries mean four distinct keys.
    EXPECT_EQ(keys.size(), 4);
    EXPECT_EQ(db->QueryValue("SELECT STATUS FROM PARCELAS_PAGAR WHERE NR_PARCELA = 3").toString(), "OCULTA");

    db->ExecDirect("CREATE EXCEPTION E_PAGAR_TESTE 'recusado'");
    // Added after the first apply has already inserted into this table. The trigger refuses parcel
    // 9, so the next apply can fail only if it works with the table as it is now.
    db->ExecDirect("CREATE TRIGGER T_PAGAR_TESTE FOR PARCELAS_PAGAR ACTIVE BEFORE INSERT POSITION 5 AS BEGIN "
                   "IF (NEW.NR_PARCELA = 9) THEN EXCEPTION E_PAGAR_TESTE; END");
    // Parcel 5 would be accepted and 9 is refused. The count staying at 4 shows that 5 was undone
    // with it.
    for (int n : {5, 9}) {
        t.Append();
        t.FieldByName("NR_PARCELA")->SetAsInteger(n);
        t.FieldByName("VLR_PARCELA")->SetAsFloat(1);
        t.Post();
    }
    EXPECT_ANY_THROW(t.ApplyUpdates());
    EXPECT_EQ(db->QueryValue("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 4);
    EXPECT_TRUE(t.UpdatesPending());
}

namespace {

// A query rebuilt with the same text keeps its compiled statement and reads with its new values;
// another text, or another connection, compiles afresh.
TEST_F(Datasets, ARebuiltQueryReadsItsNewTextAndValues)
{
    SeedClientes();
    TQuery q(db);
    // Closes the query before touching its text, and sets the parameter after the new text is in
    // place, because the parameters come from the text.
    auto run = [&](const QString& sql, const QVariant& code) {
        q.Close();
        q.SQL.Clear();
        q.SQL.Add(sql);
        if (code.isValid()) q.ParamByName("pCodigo").SetAsInteger(code.toInt());
        q.Open();
    };
    const QString byCode = "SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = :pCodigo";
    run(byCode, 1);
    EXPECT_EQ(q.Fields(0)->AsString(), "Ana Souza");
    // The same text with another value. The result must be that of 3, so keeping the compiled
    // statement does not keep the old value or the old rows.
    run(byCode, 3);
    EXPECT_EQ(q.Fields(0)->AsString(), "Bruno Dias");
    run("SELECT COD_CLIENTE, CLI_STATUS FROM CLIENTES WHERE COD_CLIENTE = :pCodigo", 5);
    ASSERT_NE(q.FindField("CLI_STATUS"), nullptr);
    EXPECT_EQ(q.FieldByName("CLI_STATUS")->AsString(), "ATIVO");
    // The fields must be those of the new text. A leftover from the earlier one would still be
    // found by its name.
    EXPECT_EQ(q.FindField("NOME_RAZAO"), nullptr);

    TDatabase other;
    other.Params = tdb->Params();
    other.Open();
    q.Close();
    // The query is closed first, since the statement it compiled belongs to the connection it is
    // about to leave.
    q.SetDatabase(&other);
    run(byCode, 2);
    EXPECT_EQ(q.Fields(0)->AsString(), "anabela lima");
    // The second connection was declared after the query and is therefore destroyed before it, so
    // the query lets go of it here.
    q.Close();
}

} // namespace
