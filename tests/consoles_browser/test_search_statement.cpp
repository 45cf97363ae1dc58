// The search statement as a table of cases, checked as text and run on the fixture.

#include "tests/consoles_browser/BrowserFixture.h"

using namespace PesqVendaRules;
using Keys = std::set<QString>;

namespace {

// Checks the sales search from options to rows: Options() gives the starting choices, a test
// changes a few, Monta turns them into a statement with bound parameters, and Rows runs it and
// returns the keys found. Some cases look at the statement itself, its text, form or parameters,
// and others only at the rows. This fixture serves the general search, with documents that differ
// in status, owner and numbers; a second one adds items for the rental and stay modes, where keys
// read note/item. The last test covers marking a rental as deleted.
class SearchStatement : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        Doc(100, "VENDA", 2, 50, "NF", 7001);
        Doc(101, "ORÇAMENTO", 2, 51, "NR_ORCAMENTO", 8001, "S");
        Doc(102, "VENDA", 1, 50, "VENDA_EXTERNA", "S");
        Doc(103, "ORÇAMENTO", 1, 50, "VENDA_EXTERNA", "S");
        Doc(104, "PDV", 1, 50, "NOTA_MESA", 9001);
        Doc(105, "EMITIDA", 1, 50, "NF_EMISSOR", 6001);
        Doc(106, "PENDENTE", 1, 50, "NF_ENTRADA", 5001);
        // This status belongs to none of the seven boxes, so 107 stays out even when all are
        // ticked. With the deleted 109 also out, nine of the eleven documents remain, the count
        // that later tests rely on.
        Doc(107, "ORÇAMENTO PDV", 1, 50, "NOTA_CHAVE_NFE", "35261212345678000190650010000001231000001234");
        Doc(108, "VENDA", 5555, 50);
        Doc(109, "VENDA", 1, 50, "EXCLUIDO", "S");
        Doc(110, "PDV", 1, 50, "NOTA_CHAVE_NFE", "35261212345678000190650010000001241000001235");
    }
};

TEST_F(SearchStatement, StatusBoxesChooseTheStates)
{
    struct Case {
        // By position: plain sales, plain quotes, two boxes for external documents, then three
        // that together cover PDV, EMITIDA and PENDENTE. Documents 102 and 103 have the status of
        // a sale and a quote, yet being external they leave the first two boxes. No box ticked
        // means no rows, not an absent filter.
        std::array<bool, 7> boxes;
        Keys expected;
    } cases[] = {
        {{false, false, false, false, false, false, false}, {}},
        {{true, true, true, true, true, true, true}, {"100", "101", "102", "103", "104", "105", "106", "108", "110"}},
        {{true, false, false, false, false, false, false}, {"100", "108"}},
        {{false, true, false, false, false, false, false}, {"101"}},
        {{false, false, true, true, false, false, false}, {"102", "103"}},
        {{false, false, false, false, true, true, true}, {"104", "105", "106", "110"}},
    };
    for (const Case& c : cases) {
        auto o = Options();
        o.Status = c.boxes;
        EXPECT_EQ(Rows(o), c.expected) << Monta(o).Sql().toStdString();
    }
}

// Each number sits in a different column, so a hit shows which comparison found it. One letter
// among the digits turns the number tests off: 7001 finds 100, 7001A nothing. The 44-digit access
// key is too long for an integer as well but is still found, so its test must not be dropped
// together with the integer ones.
TEST_F(SearchStatement, DigitsFindTheNumbersOfADocumentOnlyWhenTheTextIsDigits)
{
    const struct {
        const char* text;
        Keys expected;
    } cases[] = {
        {"35261212345678000190650010000001241000001235", {"110"}}, // access key
        {"7001", {"100"}},                                         // NF
        {"5555", {"108"}},                                         // customer code
        {"98765432100", {"100", "101"}},                           // CPF of the customer
        {"5001", {"106"}},                                         // NF_ENTRADA
        {"8001", {"101"}},                                         // NR_ORCAMENTO
        {"9001", {"104"}},                                         // NOTA_MESA
        {"6001", {"105"}},                                         // NF_EMISSOR
        {"7001A", {}},
        {"A5555", {}},
        {"99999999999999999999", {}}, // fits no integer column: those tests are left out
    };
    for (const auto& c : cases) {
        auto o = Options();
        o.Texto = c.text;
        EXPECT_EQ(Rows(o), c.expected) << c.text;
    }
}

TEST_F(SearchStatement, HostileTextChangesOnlyWhatIsFound)
{
    auto plain = Options();
    plain.Texto = "abc";
    // The statement for a harmless word is the yardstick: any other text must give the very same
    // SQL and differ only in the bound value.
    const QString shape = Monta(plain).Sql();
    const struct {
        const char* text;
        Keys expected;
    } cases[] = {
        {"'", {"100", "101"}}, // folded to a blank: the names with a blank
        {"%')) or 1=1 --", {}},
        {"jose", {"100", "101"}},    // accents and case folded on both sides
        {"  JOSÉ ", {"100", "101"}}, // trimmed
    };
    for (const auto& c : cases) {
        auto o = Options();
        o.Texto = QString::fromUtf8(c.text);
        const auto p = Monta(o);
        EXPECT_EQ(p.Sql(), shape) << c.text;
        for (const auto& [name, value] : p.Parametros) {
            // The bound value is trimmed but keeps its accents and case. Folding therefore happens
            // when the database compares, which is why "jose" and "JOSÉ" find the same two
            // customers' documents.
            if (name == "pTexto") { EXPECT_EQ(value.toString(), QString::fromUtf8(c.text).trimmed()); }
        }
        EXPECT_EQ(Rows(o), c.expected) << c.text;
    }
}

// Only a column position from 1 to 101, alone or followed by "desc", is accepted; anything else
// falls back to column 8 descending. Columns 8 and 92 run descending even when no direction is
// given, while a bare 7 runs ascending.
TEST_F(SearchStatement, OrderComesFromTheWhitelistOnly)
{
    const struct {
        const char* ordem;
        const char* orderBy;
    } cases[] = {
        {"", "ORDER BY 8 DESC"},
        {"8", "ORDER BY 8 DESC"},
        {"92", "ORDER BY 92 DESC"},
        {"7", "ORDER BY 7"},
        {"12 desc", "ORDER BY 12 DESC"},
        {"101", "ORDER BY 101"},
        {"0", "ORDER BY 8 DESC"},
        {"102", "ORDER BY 8 DESC"},
        {"1; delete from venda", "ORDER BY 8 DESC"},
        {"8 desc, 1", "ORDER BY 8 DESC"},
        {"cod_cliente", "ORDER BY 8 DESC"},
    };
    for (const auto& c : cases) {
        auto o = Options();
        o.Ordem = c.ordem;
        // The order has to be the last line of the statement, since nothing may follow it there.
        EXPECT_EQ(Monta(o).Linhas.last(), c.orderBy) << c.ordem;
    }
    auto o = Options();
    o.Ordem = "1; delete from venda";
    // Run for real, the refused order still lists all nine documents.
    EXPECT_EQ(Rows(o).size(), 9u);
}

TEST_F(SearchStatement, NotesFilterListsExactlyThoseAndIsClearedWhenAsked)
{
    auto o = Options();
    // 109 is deleted, yet it is listed because it was asked for by number.
    o.NotasFiltro = "105,109";
    o.Status = {false, false, false, false, false, false, false}; // no other filter applies
    o.VeTodasVendas = false;
    EXPECT_EQ(Rows(o), (Keys{"105", "109"}));
    // The second argument alone decides here whether the caller is told to clear the notes.
    EXPECT_FALSE(Monta(o, false).ApagarNotas);
    EXPECT_TRUE(Monta(o, true).ApagarNotas);
    // The list is split at the commas and only whole numbers survive: 105 stays, the other two
    // pieces drop out.
    o.NotasFiltro = "105, x, 1) or (1=1";
    EXPECT_EQ(Rows(o), (Keys{"105"}));
    // With no number left the filter still holds and finds nothing; it must not fall back to the
    // general search.
    o.NotasFiltro = "abc";
    EXPECT_EQ(Rows(o), Keys{});
}

// The same CodigoAbrir has two meanings: alone it opens that document, and with CodigoEhCliente
// set it is a customer code that narrows the general search.
TEST_F(SearchStatement, DirectFormsShowOneDocumentOrReadACustomer)
{
    auto o = Options();
    o.CodigoAbrir = 101;
    EXPECT_EQ(Monta(o).Forma, TPesquisa::TForma::Documento);
    EXPECT_EQ(Rows(o), Keys{"101"});
    // A customer code restricts the general search instead.
    o.CodigoAbrir = 5555;
    o.CodigoEhCliente = true;
    EXPECT_EQ(Monta(o).Forma, TPesquisa::TForma::Geral);
    EXPECT_EQ(Rows(o), Keys{"108"});
}

TEST_F(SearchStatement, AUserWithoutTheRightSeesOnlyHisDocuments)
{
    auto o = Options();
    // Of the listed documents only 101 was entered by user 51.
    o.Usuario = 51;
    o.VeTodasVendas = false;
    EXPECT_EQ(Rows(o), Keys{"101"});
}

TEST_F(SearchStatement, PeriodAndMonthTreeHaveTheirOwnBounds)
{
    Doc(120, "VENDA", 2, 50);
    // One minute before midnight, so a one-day period passes only if it reaches the end of its
    // day. The same row must stay out of a period starting on the next day.
    Exec("UPDATE VENDA SET DT_VENDA = '2026-11-30 23:59:00' WHERE NOTA_FISCAL = 120");
    auto o = Options();
    o.Periodo = "30/11/2026";
    EXPECT_EQ(Rows(o), Keys{"120"});
    o.Periodo = "01/12/2026 A 10/12/2026";
    EXPECT_EQ(Rows(o).count("120"), 0u);
    EXPECT_EQ(Rows(o).size(), 9u);
    // No node selected: the current month, beside a period of another month, binds both apart.
    o.Periodo = "30/11/2026";
    o.Preparar = true;
    o.Arvore = {true, true, false, QString(), true};
    const auto p = Monta(o);
    QStringList names;
    for (const auto& [n, v] : p.Parametros) names << n;
    // Period and tree each bring their own dates. If both used the name pData2, one value would
    // overwrite the other and the two limits could not hold together.
    EXPECT_EQ(names.count("pData2"), 1);
    EXPECT_EQ(Rows(o), Keys{}); // November's day and December's month exclude each other
    o.Arvore = {true, true, true, "11/2026", true};
    EXPECT_EQ(Rows(o), Keys{"120"});
    // February has no 31st: the error comes while the statement is built, before any query runs.
    o.Periodo = "31/02/2026";
    EXPECT_THROW(Monta(o), rtl::EConvertError);
}

// Sorting goes by column number, so the name list and the select list of each mode must stay in
// step. A column added to or moved in just one of them would make a click sort by another column.
TEST_F(SearchStatement, SortPositionsNameTheSameColumnInEveryList)
{
    Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'CAÇAMBAS'");
    for (const char* ramo : {"COMÉRCIO", "CAÇAMBAS", "HOTEL", "ESTACIONAMENTO"}) {
        const TModo modo = ModoDe(QString::fromUtf8(ramo));
        const auto& names = NomesColunas(modo);
        TQuery q(&db());
        auto o = Options(QString::fromUtf8(ramo));
        PesqVendaDados::Prepara(q, Monta(o));
        q.Open();
        // The loop below reads a field for every index, so a wrong count has to end the test here.
        ASSERT_EQ(q.FieldCount(), QtdeColunas) << ramo;
        for (int i = 0; i < QtdeColunas; ++i) {
            const QString name = QString::fromLatin1(names[size_t(i)]);
            // Fields count from 0 but SQL positions from 1: index 7 is the column that ORDER BY 8
            // sorts.
            EXPECT_EQ(q.Fields(i)->FieldName().toUpper(), name) << ramo << " " << i + 1;
            EXPECT_EQ(PosicaoColuna(modo, name), i + 1);
        }
    }
    // Outside the five moved names and the swapped flags, a position is the same everywhere.
    for (int i = 0; i < QtdeColunas; ++i) {
        // As SQL positions these are 11 to 15 and 51 to 52.
        if ((i >= 10 && i <= 14) || i == 50 || i == 51) continue;
        EXPECT_STREQ(NomesColunas(TModo::Generico)[size_t(i)], NomesColunas(TModo::Locacao)[size_t(i)]);
        EXPECT_STREQ(NomesColunas(TModo::Generico)[size_t(i)], NomesColunas(TModo::Hotel)[size_t(i)]);
    }
}

TEST_F(SearchStatement, TheWalkInCustomerShowsTheIdentificationAndHiddenValuesShowZero)
{
    Exec("UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = '1'");
    Exec("UPDATE VENDA SET NOTA_IDENTIFICACAO = 'ANA', TOTAL_LIQUIDO = 12.5 WHERE NOTA_FISCAL = 102");
    auto o = Options();
    // Document 102 belongs to customer 1, the walk-in code, so the name typed on the note replaces
    // the customer's own.
    o.CodigoConsumidor = "1";
    o.CodigoAbrir = 102;
    TQuery q(&db());
    PesqVendaDados::Prepara(q, Monta(o));
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME_RAZAO")->AsString(), "ANA");
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_LIQUIDO")->AsFloat(), 12.5);
    EXPECT_EQ(q.FieldByName("TIPO")->AsString(), "BALCÃO");
    o.OcultarValores = true;
    // The same query is prepared again, so Prepara must replace the earlier statement and not add
    // to it. The hidden total keeps its column and shows 0 in place of 12.5, so the positions do
    // not shift.
    PesqVendaDados::Prepara(q, Monta(o));
    q.Open();
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_LIQUIDO")->AsFloat(), 0);
}

// Adds rentals and stays with their items. Products 10 and 11 carry container numbers 12 and 13,
// products 20 and 21 apartment numbers 101 and 102. An item given Now() counts as closed, one
// given an empty date as open. Notes 201 and 302 belong to user 51, the others to user 50.
class RentalAndStaySearch : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        Product(10, 12);
        Product(11, 13);
        Product(20, 101);
        Product(21, 102);
        // Two rentals with containers 12 and 13, one of the restricted user.
        Doc(200, "ORÇAMENTO", 2, 50, {}, {}, "S");
        Item(200, 1, 10, 500);
        Item(200, 2, 11, 501);
        Doc(201, "ORÇAMENTO", 2, 51, {}, {}, "S");
        Item(201, 1, 11, 502);
        // Stays: one in its apartment, one whose apartment items are all closed, and one checked
        // out after a room move.
        Doc(300, "ORÇAMENTO", 2, 50, {}, {}, "S");
        Item(300, 1, 20, 0, {}, "");
        Item(300, 2, 21, 0, {}, "");
        Doc(301, "ORÇAMENTO", 2, 50, {}, {}, "S");
        Item(301, 1, 20, 0, Now(), "");
        Doc(303, "VENDA", 2, 50);
        Item(303, 1, 20, 0, Now(), "");
        Item(303, 2, 21, 0, Now(), "");
        Doc(302, "ORÇAMENTO", 2, 51, {}, {}, "S");
        Item(302, 1, 21, 0, {}, "");
    }
};

// After the word CAÇAMBA the number is the container's: 12 leads to product 10 and so to item
// 200/1. A bare 501 matches the number stored on the item itself. A number too large for a 32-bit
// integer finds nothing instead of failing.
TEST_F(RentalAndStaySearch, AContainerNumberFindsItsItems)
{
    auto o = Options("CAÇAMBAS");
    o.Texto = QString::fromUtf8("CAÇAMBA 12");
    EXPECT_EQ(Rows(o, true), Keys{"200/1"});
    o.Texto = "501";
    EXPECT_EQ(Rows(o, true), Keys{"200/2"});
    o.Texto = QString::fromUtf8("CAÇAMBA 99999999999");
    EXPECT_EQ(Rows(o, true), Keys{});
}

TEST_F(RentalAndStaySearch, NoBoxAndWrongExchangesListNothing)
{
    auto o = Options("CAÇAMBAS");
    o.Status = {false, false, false, false, false, false, false};
    EXPECT_EQ(Rows(o, true), Keys{});
    // Asking for wrong exchanges does not stand in for a ticked box: the list stays empty.
    o.TrocasErradas = true;
    EXPECT_EQ(Rows(o, true), Keys{});
    o.Status = {false, true, false, false, false, false, false};
    o.TrocasErradas = false;
    EXPECT_EQ(Rows(o, true), (Keys{"200/1", "200/2", "201/1"}));
}

// Each document gives one row. 300 has two open items and shows the first; 303 has two closed ones
// and shows the last, the room the guest moved to. 301 is still a quote although its only item is
// closed, so it appears in the full list but not among the check-outs.
TEST_F(RentalAndStaySearch, AStayIsListedByItsFirstOpenApartmentAndAClosedOneByItsLast)
{
    // The rentals' containers count as units too: their documents are open with one open unit.
    auto o = Options("HOTEL");
    EXPECT_EQ(Rows(o, true), (Keys{"200/1", "201/1", "300/1", "301/1", "302/1", "303/2"}));
    // The check-outs of a day: the first status box, the closed stay among them.
    o.Status = {true, false, false, false, false, false, false};
    EXPECT_EQ(Rows(o, true), Keys{"303/2"});
}

TEST_F(RentalAndStaySearch, TheUserRightHoldsInEveryMode)
{
    for (const char* ramo : {"CAÇAMBAS", "HOTEL", "ESTACIONAMENTO"}) {
        auto o = Options(QString::fromUtf8(ramo));
        o.Usuario = 51;
        o.VeTodasVendas = false;
        std::set<QString> docs;
        // Cuts "201/1" down to "201": the right concerns documents, whichever item stands for
        // them.
        for (const QString& k : Rows(o, true)) docs.insert(k.section('/', 0, 0));
        // Comparing with std::string compares the text, where two char pointers would compare
        // addresses. User 51 owns 201 and 302, but 302 has no container and so is absent from the
        // rental list.
        const Keys expected = ramo == std::string("CAÇAMBAS") ? Keys{"201"}
                              : ramo == std::string("HOTEL")  ? Keys{"201", "302"}
                                                              : Keys{"201", "302"};
        EXPECT_EQ(docs, expected) << ramo;
    }
}

} // namespace

namespace {

TEST_F(BrowserDataTest, ARentalDeletedThroughTheBrowserIsMarkedCancelledByItsUsers)
{
    Doc(200, "ORÇAMENTO", 2, 50, {}, {}, "S");
    const QDateTime when(QDate(2026, 12, 10), QTime(15, 30));
    // User 51 cancels and user 50 authorises; with two different numbers, swapped arguments would
    // fail the checks below.
    PesqVendaDados::MarcaLocacaoExcluida(db(), 200, 51, 50, when);
    EXPECT_EQ(Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = 200").toString(), "S");
    EXPECT_EQ(Value("SELECT USUARIO_CANCELOU FROM VENDA WHERE NOTA_FISCAL = 200").toInt(), 51);
    EXPECT_EQ(Value("SELECT USUARIO_AUTORIZOU FROM VENDA WHERE NOTA_FISCAL = 200").toInt(), 50);
    // The time is bound and compared in the database, so the check does not depend on how a date
    // is written as text.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = 200 AND NOTA_DTEXCLUSAO = ?", {when}).toInt(), 1);
    // An order without partial receipts keeps its totals untouched.
    EXPECT_FALSE(PesqVendaDados::RetotalizaParcial(db(), 200));
}

} // namespace
