// The database's search functions against the program's own folding and phonetic key, and the
// lookup query run on a real database.
#include "core/Funcoes/FuncoesU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

using namespace FuncoesU;

namespace {

// The texts are UTF-8 and cover spelling pairs such as LUIZ and LUIS, doubled letters, silent H,
// quotes, blanks, the empty text and letters outside Latin-1 such as œ and Ÿ. A new rule in the
// folding or the phonetic key needs its example here.
const char* const kNames[] = {"LUIZ",
                              "LUIS",
                              "LOUIS",
                              "CHICO",
                              "XICO",
                              "PHILIPE",
                              "HELENA",
                              "JOSE SOUZA",
                              "JOSE SOUSA",
                              "UALTER",
                              "CAUE",
                              "CELIA",
                              "JOÃO DA SILVA",
                              "GONÇALVES",
                              "MARIA HELENA",
                              "CONCEIÇÃO",
                              "ASSUNÇÃO",
                              "SEBASTIÃO",
                              "ÂNGELA",
                              "MÔNICA",
                              "ÍTALO",
                              "ÚRSULA",
                              "AÇÚCAR",
                              "D'ÁVILA",
                              "DªMARIA",
                              "Nº 10",
                              "QUEIROZ",
                              "KELLY",
                              "WILSON",
                              "YARA",
                              "GEOVANA",
                              "SCHMIDT",
                              "SHIRLEY",
                              "THEREZA",
                              "ANNA",
                              "AAAA",
                              "CAMILLA",
                              "BARRETTO",
                              "MAGALHÃES",
                              "ZULEICA",
                              "HUMBERTO",
                              "  ESPAÇOS  ",
                              "\tTAB",
                              "",
                              " ",
                              "È Ë Ï Ò",
                              "luiz souza",
                              "Ação Ltda",
                              "AÜ ^~´\" x",
                              "RUA 25 DE MARÇO 1500",
                              "HH",
                              "H H",
                              "UUA",
                              "CECÍLIA",
                              "ÇÉU",
                              "ÿ ß µ ñ æ ø œ š ž ý û ð þ",
                              "Ñandú Œuvre ŠŽŸ",
                              "D'AVILA",
                              "SAO \"JOSE\" ^~ 'X'"};

// A function name cannot be a bound parameter, so it is put into the statement, while the text is
// bound. The CAST gives the parameter a type and a limit of 200 characters; RDB$DATABASE has one
// row, so the function runs once. A NULL result would look like an empty text here.
QString Scalar(TDatabase* db, const QString& function, const QString& text)
{
    return db
        ->QueryValue(QStringLiteral("SELECT %1(CAST(? AS VARCHAR(200) CHARACTER SET UTF8)) "
                                    "FROM RDB$DATABASE")
                         .arg(function),
                     {text})
        .toString();
}

} // namespace

// The functions exist twice, in the database and in the program. Were they to differ, a key
// computed on one side would no longer match the other, so a change to one needs the same change
// in its twin.
TEST(FuncoesBanco, SearchFunctionsAgreeWithTheProgram)
{
    auto db = TestDatabase::Create();
    for (const char* raw : kNames) {
        const QString name = QString::fromUtf8(raw);
        EXPECT_EQ(Scalar(db->Database(), QStringLiteral("soundexPTBR"), name), PhoneticKey(name)) << raw;
        EXPECT_EQ(Scalar(db->Database(), QStringLiteral("udf_CollateBr"), name), CollateBr(name)) << raw;
        // As the search screens use them: the key of the column in capitals. Capitals letter
        // by letter, as the database's UPPER gives them (it keeps ß where QString makes SS).
        QString typed = name;
        for (QChar& c : typed) c = c.toUpper();
        EXPECT_EQ(db->Database()
                      ->QueryValue(QStringLiteral("SELECT soundexPTBR(UPPER(CAST(? AS VARCHAR(200) "
                                                  "CHARACTER SET UTF8))) FROM RDB$DATABASE"),
                                   {name})
                      .toString(),
                  PhoneticKey(typed))
            << raw;
    }
    // NULL has to stay NULL and not turn into the key of an empty text. This is checked on the raw
    // value, since toString() would hide the difference.
    EXPECT_TRUE(db->Database()
                    ->QueryValue(QStringLiteral("SELECT soundexPTBR(CAST(NULL AS VARCHAR(10))) FROM RDB$DATABASE"))
                    .isNull());
    // Texts around the length the folding handles in a short variable, accents and signs at both ends.
    for (int length : {253, 254, 255, 300, 8191}) {
        // Head and tail have 7 characters each, so length 253 gets 239 letters between them. Six
        // of the characters take two bytes in UTF-8, making 259 bytes: lengths in characters and
        // in bytes cross the limit at different points. 8191 is the most the CAST accepts.
        const QString head = QStringLiteral("ção D'x"), tail = QStringLiteral("~ºÜ \"ãé");
        const QString text = head + QString(length - head.size() - tail.size(), QLatin1Char('a')) + tail;
        ASSERT_EQ(text.size(), length);
        EXPECT_EQ(db->Database()
                      ->QueryValue(QStringLiteral("SELECT udf_CollateBr(CAST(? AS VARCHAR(8191) CHARACTER SET UTF8)) "
                                                  "FROM RDB$DATABASE"),
                                   {text})
                      .toString(),
                  CollateBr(text))
            << length;
    }
}

// Runs the generated query against a small table, where each row is there for one kind of search
// text: a code, part of a name, accents or apostrophes.
TEST(FuncoesBanco, LookupFindsWhatWasTyped)
{
    auto db = TestDatabase::Create();
    TDatabase* d = db->Database();
    // The state is stored in two columns that receive the same value below, so a lookup that
    // filters on either one sees the same active rows.
    d->ExecSQL(QStringLiteral("CREATE TABLE TESTE_BAIRRO (BAIRRO_CODIGO INTEGER NOT NULL, "
                              "BAIRRO_NOME VARCHAR(60), BAIRRO_STATUS VARCHAR(10), "
                              "BAIRRO_VLTAXA NUMERIC(15,2), STATUS VARCHAR(10))"));
    struct Row {
        int code;
        const char* name;
        const char* status;
        double fee;
    };
    for (const Row& r :
         {Row{1, "CENTRO", "ATIVO", 5}, Row{2, "D'AVILA", "ATIVO", 7.5}, Row{3, "X' OR '1'='1", "ATIVO", 0},
          Row{4, "JOÃO PESSOA", "ATIVO", 1234.5}, Row{5, "CENTRO VELHO", "INATIVO", 3},
          Row{123, "BAIRRO 12A", "ATIVO", 2}, Row{12, "VILA ÁVILA", "ATIVO", 1}}) {
        // The statement names no columns, so the values must follow the order of CREATE TABLE,
        // with the status given twice.
        d->ExecSQL(
            QStringLiteral("INSERT INTO TESTE_BAIRRO VALUES (?, ?, ?, ?, ?)"),
            {r.code, QString::fromUtf8(r.name), QString::fromUtf8(r.status), r.fee, QString::fromUtf8(r.status)});
    }

    // One query serves all the lookups. Each call of codes replaces the previous result, and the
    // field checks further down read what the last call left.
    TQuery q(d);
    // Returns the codes in result order, read through the name CODIGO that the lookup gives the
    // key column. An empty status switches the filter off.
    auto codes = [&](const QString& search, const QString& status = QStringLiteral("BAIRRO_STATUS")) {
        BuildLookupSelect(q, search, QStringLiteral("TESTE_BAIRRO"), QStringLiteral("BAIRRO_CODIGO"),
                          QStringLiteral("BAIRRO_NOME"), QStringLiteral("BAIRRO_VLTAXA"), QStringLiteral("VALOR"),
                          status, QString());
        QList<int> found;
        for (q.First(); !q.Eof(); q.Next()) found << q.FieldByName(QStringLiteral("CODIGO"))->AsInteger();
        return found;
    };
    // An empty search lists all the active rows; code 5 is missing because it is inactive.
    EXPECT_EQ(codes(QString()), (QList<int>{123, 1, 2, 4, 12, 3})); // ordered by name
    EXPECT_EQ(codes(QStringLiteral("D'AVILA")), (QList<int>{2}));
    EXPECT_EQ(codes(QStringLiteral("d'ávila")), (QList<int>{2}));
    // The apostrophes count as part of the name, so row 3 alone is found. If they ended the text
    // inside the statement, the condition would hold for other rows too.
    EXPECT_EQ(codes(QStringLiteral("X' OR '1'='1")), (QList<int>{3}));
    EXPECT_EQ(codes(QStringLiteral("joao")), (QList<int>{4}));
    // Accents are folded on both sides and the text may stand anywhere in the name, so D'AVILA and
    // VILA ÁVILA both match, in name order.
    EXPECT_EQ(codes(QStringLiteral("ávila")), (QList<int>{2, 12}));
    // Digits alone search by code, and the whole code must match: 12 is not returned. With a
    // letter added, "12A" becomes a name search and finds BAIRRO 12A.
    EXPECT_EQ(codes(QStringLiteral("123")), (QList<int>{123}));
    EXPECT_EQ(codes(QStringLiteral("12A")), (QList<int>{123}));
    // The status filter holds for a search by code as well; the next call drops it and finds the
    // row.
    EXPECT_EQ(codes(QStringLiteral("5")), (QList<int>{})); // inactive
    EXPECT_EQ(codes(QStringLiteral("5"), QString()), (QList<int>{5}));
    // Here the argument is the state itself, not a column name, and CENTRO VELHO is inactive.
    EXPECT_EQ(codes(QStringLiteral("VELHO"), QStringLiteral("ATIVO")), (QList<int>{}));

    // Refills the query with a single row, JOÃO PESSOA, whose fee of 1234.5 is still readable
    // after the loop has run to the end.
    codes(QStringLiteral("JOAO"));
    TField* fee = q.FieldByName(QStringLiteral("BAIRRO_VLTAXA"));
    EXPECT_EQ(fee->DisplayFormat, QStringLiteral("###,###,##0.00"));
    EXPECT_EQ(fee->EditFormat, QStringLiteral("########0.00"));
    // The masks are written with comma and point in the English sense, while the displayed text
    // uses the Brazilian signs: 1234.5 becomes 1.234,50.
    EXPECT_EQ(fee->DisplayText(), QStringLiteral("1.234,50"));

    // The query is still open from the previous lookup. A failing one must throw and also leave it
    // closed, so that old rows cannot be taken for the new result.
    EXPECT_ANY_THROW(BuildLookupSelect(q, QString(), QStringLiteral("NAO_EXISTE"), QStringLiteral("A"),
                                       QStringLiteral("B"), QString(), QString(), QString(), QString()));
    EXPECT_FALSE(q.Active());
}
