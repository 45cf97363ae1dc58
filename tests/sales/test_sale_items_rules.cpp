// The document screen's line commands without the screen: the decisions on plain values (a line
// posted with the line form open, a new line refused, the regime notice, the import key, the
// commands allowed, the number's keys, the typed discount), then the routines over the document's
// rows against a real database (a quantity on approval moved both ways, the header's CFOP from its
// only line, a line exchanged with its neighbour, the staged NF-e items taken or refused, the
// supervisor found by password, a list kept closed, the calendar's day).

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaItensRules.h"

#include <QDateTime>

#include <memory>
#include <tuple>

namespace {

namespace ID = CadVendaItensDados;
namespace IR = CadVendaItensRules;

// Outside the form a line is dropped only for having no product. Inside it, focus on the grid also
// drops the line, and a form that is not saving has its save pressed unless the caption is already
// the save one. A cancelled line escapes both reasons for dropping and is posted.
TEST(SaleItemsRules, ALinePostedWithTheLineFormOpenGoesBackToItsSaveOrIsDropped)
{
    using A = IR::TAntesDeGravar;
    // The line's values go by position: form open, form saving, button caption, focus on the grid,
    // line not cancelled, product missing. Swapping two of the flags would still compile, so keep
    // the order when adding a case.
    const struct {
        const char* name;
        IR::TLinhaAoGravar line;
        A expected;
    } cases[] = {
        {"outside the form", {false, false, "F2 - Incluir", true, true, false}, A::Grava},
        {"outside the form, no product", {false, false, "", false, true, true}, A::Descarta},
        {"cancelled line without product", {false, false, "", false, false, true}, A::Grava},
        {"form not saving, other caption", {true, false, "F2 - Incluir", false, true, false}, A::PressionaSalvar},
        {"form not saving, save caption", {true, false, "F4 - Salvar", false, true, false}, A::Grava},
        {"form saving", {true, true, "F2 - Incluir", false, true, false}, A::Grava},
        {"grid has the focus", {true, true, "F4 - Salvar", true, true, false}, A::Descarta},
        {"grid has the focus, cancelled line", {true, true, "F4 - Salvar", true, false, false}, A::Grava},
        {"form saving, no product", {true, true, "F4 - Salvar", false, true, true}, A::Descarta},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IR::AntesDeGravar(c.line), c.expected);
    }
}

// The employee is checked before the pick-up date, so a line missing both is refused for the
// employee. The date matters only for a laundry's outgoing document that is not a quote. An
// employee edit that is disabled asks for nothing, since the user could not fill it in.
TEST(SaleItemsRules, ANewLineIsRefusedForTheMissingEmployeeOrPickUpDate)
{
    // Blank means blank after trimming: two spaces are no employee, and a date mask holding only
    // its slashes is no date.
    const struct {
        const char* name;
        IR::TInclusao in;
        QString text;
        bool pickUp;
    } cases[] = {
        {"employee required, blank",
         {true, true, "  ", "COMÉRCIO", "SAÍDA", "N", ""},
         "Favor escolher um funcionário!",
         false},
        {"employee required, edit disabled", {true, false, "", "COMÉRCIO", "SAÍDA", "N", ""}, "", false},
        {"employee not required", {false, true, "", "COMÉRCIO", "SAÍDA", "N", ""}, "", false},
        {"employee chosen", {true, true, "ANA", "COMÉRCIO", "SAÍDA", "N", ""}, "", false},
        {"laundry without pick-up date",
         {false, true, "", "LAVANDERIA", "SAÍDA", "N", "  /  /  "},
         "Favor informar a data da retirada!",
         true},
        {"laundry with pick-up date", {false, true, "", "LAVANDERIA", "SAÍDA", "N", "05/03/24"}, "", false},
        {"laundry quote", {false, true, "", "LAVANDERIA", "SAÍDA", "S", ""}, "", false},
        {"laundry purchase", {false, true, "", "LAVANDERIA", "ENTRADA", "N", ""}, "", false},
        {"employee first", {true, true, "", "LAVANDERIA", "SAÍDA", "N", ""}, "Favor escolher um funcionário!", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const IR::TRecusa r = IR::RecusaInclusao(c.in);
        EXPECT_EQ(r.Texto, c.text);
        // NaRetirada is true only when the date caused the refusal, which lets the caller tell the
        // two refusals apart without comparing texts.
        EXPECT_EQ(r.NaRetirada, c.pickUp);
    }
    // The commissioned employee, before the line form opens.
    const struct {
        // A blank employee counts as missing only when the panel is there and the employee is
        // asked for; the hotel case is let through even then.
        const char* ramo;
        bool panel, asks;
        const char* employee;
        bool missing;
    } commissioned[] = {{"COMÉRCIO", true, true, " ", true},
                        {"HOTEL", true, true, "", false},
                        {"COMÉRCIO", false, true, "", false},
                        {"COMÉRCIO", true, false, "", false},
                        {"COMÉRCIO", true, true, "ANA", false}};
    for (const auto& c : commissioned)
        EXPECT_EQ(IR::FaltaComissionado(c.ramo, c.panel, c.asks, c.employee), c.missing) << c.ramo << c.panel << c.asks;
}

TEST(SaleItemsRules, TheMissingRegimeIsToldOnceADocumentAndAlwaysWithoutOne)
{
    // Holds the last document told about and is updated by each call, so it must outlive the
    // loop's steps. Only one document is remembered: 7, 8, 7 tells three times. Document 0 always
    // tells, and it also clears the memory, which is why the last 7 tells again although 7 was the
    // last real document.
    int told = 0;
    const struct {
        int document;
        bool tells;
    } steps[] = {{7, true}, {7, false}, {8, true}, {7, true}, {0, true}, {0, true}, {7, true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.document);
        EXPECT_EQ(IR::AvisaRegime(told, s.document), s.tells);
    }
}

// A key counts only with all 44 digits and a last digit that agrees with the others. Spaces
// between the groups are dropped before the check, so a key typed as printed is accepted and comes
// back as bare digits.
TEST(SaleItemsRules, TheImportKeyIsTheDigitsOfAValidAccessKey)
{
    const QString valid = "35240311222333000181550010000012341000012346";
    // A blank entry and a wrong key both give no value, so the result alone does not say which of
    // the two happened.
    const struct {
        QString typed;
        std::optional<QString> digits;
    } cases[] = {
        {"", std::nullopt},
        {"   ", std::nullopt},
        {valid, valid},
        {"3524 0311 2223 3300 0181 5500 1000 0012 3410 0001 2346", valid},
        {"35240311222333000181550010000012341000012345", std::nullopt}, // wrong check digit
        {"3524031122233300018155001000001234100001234", std::nullopt},  // 43 digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(IR::ChaveImportacao(c.typed), c.digits);
    }
}

// Nothing is allowed unless the document is open for editing. Including then needs the line form,
// excluding needs a line, and altering needs both; so with lines but no form, excluding is the one
// command left.
TEST(SaleItemsRules, TheLineCommandsFollowTheEditTheLinesAndTheLineForm)
{
    const struct {
        bool open, lines, form;
        bool incluir, alterar, excluir;
    } cases[] = {
        {false, true, true, false, false, false},  {true, false, true, true, false, false},
        {true, true, true, true, true, true},      {true, true, false, false, false, true},
        {true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.open << c.lines << c.form);
        const IR::TComandos r = IR::Comandos(c.open, c.lines, c.form);
        EXPECT_EQ(r.Aberto, c.open);
        EXPECT_EQ(r.Incluir, c.incluir);
        EXPECT_EQ(r.Alterar, c.alterar);
        EXPECT_EQ(r.Excluir, c.excluir);
    }
}

TEST(SaleItemsRules, TheNumberEditTakesDigitsAndTheDiscountReadsEitherComma)
{
    // Codes 8 and 22 are backspace and Ctrl+V. Unlike the commission edit, this one refuses the
    // comma and Ctrl+C, which is code 3.
    for (const QChar key : {QChar('0'), QChar('7'), QChar(8), QChar(22)})
        EXPECT_TRUE(IR::TeclaDoNumero(key)) << int(key.unicode());
    for (const QChar key : {QChar('a'), QChar(','), QChar('-'), QChar(' '), QChar(3)})
        EXPECT_FALSE(IR::TeclaDoNumero(key)) << int(key.unicode());
    // True means a number above zero. Spaces around it are ignored, comma and point both separate
    // decimals, and text that is no number counts as no discount.
    const struct {
        const char* typed;
        bool above;
    } cases[] = {{"", false},   {"0", false},  {"0,00", false}, {" 0,5 ", true},
                 {"1.5", true}, {"-2", false}, {"abc", false}};
    for (const auto& c : cases) EXPECT_EQ(IR::PercentualDigitado(c.typed), c.above) << c.typed;
}

// The document's rows as plain tables of the database: its live lines, its removed lines, its header.
class SaleItemsRows : public SalesScreenTest {
protected:
    // The base set-up, the login and document 10 come first: the tables below need the open
    // database, and the item row belongs to that document.
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Document(10);
        // Five units at 10 with a freight of 5 make every unit worth 10 and 1, so a split is easy
        // to check: two units must carry 20 and 2. The null QTDECANCELADA is what makes the row a
        // live one.
        st.Exec(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_VENDIDO, "
            "VL_FRETE, INICIO, VENDAITEM_FORACONDICIONAL, QTDECANCELADA) VALUES (10, 500, 2, 'CAMISA', 5, 10, 50, 5, "
            "?, ?, ?)",
            {QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QVariant(), QVariant()});
        liveRows = std::make_unique<TTable>(dadosF->Dados);
        removedRows = std::make_unique<TTable>(dadosF->Dados);
        headerRows = std::make_unique<TTable>(dadosF->Dados);
        auto [live, removed, header] = Tables();
        live.TableName = "VENDAITEM";
        live.IndexFieldNames = "NOTA_FISCAL;COD_VENDAITEM";
        // The live and the removed lines are two filtered views of the same table. A row written
        // through one, or by SQL, is expected in the other only after a Refresh, which is why the
        // tests call it before reading.
        live.SetFilter("QTDECANCELADA IS NULL");
        live.SetFiltered(true);
        removed.TableName = "VENDAITEM";
        removed.SetFilter("VENDAITEM_FORACONDICIONAL=1");
        removed.SetFiltered(true);
        header.TableName = "VENDA";
        live.Open();
        removed.Open();
        header.Open();
    }
    // Reads the rows by SQL instead of through the open tables, so the tests compare what was
    // really posted. Each row reads quantity/sold/freight/cancelled/removed flag, with nulls left
    // empty: a live row of three is 3/30/3//. Ordering by quantity keeps the text stable whatever
    // keys the new rows get.
    QString Rows(const char* where)
    {
        QStringList out;
        TQuery q(dadosF->Dados);
        q.SQL.SetText(QStringLiteral("SELECT QTDE, VL_VENDIDO, VL_FRETE, QTDECANCELADA, VENDAITEM_FORACONDICIONAL FROM "
                                     "VENDAITEM WHERE %1 ORDER BY QTDE")
                          .arg(QLatin1String(where)));
        for (q.Open(); !q.Eof(); q.Next())
            out << QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(q.Fields(0)->AsFloat())
                       .arg(q.Fields(1)->AsFloat())
                       .arg(q.Fields(2)->AsFloat())
                       .arg(q.Fields(3)->AsString(), q.Fields(4)->AsString());
        return out.join(' ');
    }
    // The live lines, the removed lines and the headers, made once the station's database is open.
    std::tuple<TTable&, TTable&, TTable&> Tables() { return {*liveRows, *removedRows, *headerRows}; }
    // Owned by the fixture and filled in SetUp; Tables dereferences them, so it may be called only
    // after that, and its references last as long as the fixture.
    std::unique_ptr<TTable> liveRows, removedRows, headerRows;
};

// Three moves on one line of five: two removed, one of them returned, then the remaining three
// removed. After each move the live and removed rows together must still come to 5 units, 50 sold
// and 5 of freight.
TEST_F(SaleItemsRows, AQuantityOnApprovalMovesBothWaysAsNewRowsThatAddUpToTheLine)
{
    auto [live, removed, header] = Tables();
    // New keys start above the fixture's 500, so a created row cannot collide with the original or
    // be taken for it.
    int nextKey = 600;
    QStringList added;
    // The screen posts a live line through its own handlers; here it is only appended.
    auto addLine = [&](const CadVendaEntregasRules::TCondLinha& line) {
        live.Append();
        live.FieldByName("COD_VENDAITEM")->SetAsInteger(nextKey++);
        CampoGravaLinha(&live, line);
        live.Post();
        added << live.FieldByName("QTDE")->AsString();
    };
    const QVariant now = QDateTime(QDate(2024, 3, 5), QTime(10, 0));
    QStringList journal;

    // Two of five removed: the removed row takes their share, a new live row the rest.
    ASSERT_TRUE(live.Locate("COD_VENDAITEM", 500));
    ID::MoveCondicional(*dadosF->Dados, live, nullptr, removed, nullptr, true, rtl::Currency(2), now, journal, addLine);
    // The entry is the product code and the quantity leaving the live line. It shows the whole 5,
    // not the 2 removed, because the old row goes away and the remaining 3 come back as a new one.
    EXPECT_EQ(journal, QStringList{"2=-5"});
    EXPECT_EQ(added, QStringList{"3"});
    EXPECT_EQ(Rows("VENDAITEM_FORACONDICIONAL = 1"), "2/20/2/2/1");
    EXPECT_EQ(Rows("QTDECANCELADA IS NULL"), "3/30/3//");
    // The original row is replaced, not reduced: its key no longer exists once the two new rows
    // are there.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE COD_VENDAITEM = 500").toInt(), 0);
    removed.Refresh();
    ASSERT_EQ(removed.RecordCount(), 1);
    // The removed row takes the time handed to the move, not the 9:00 start of the line it came
    // from.
    EXPECT_EQ(removed.FieldByName("INICIO")->AsDateTime(), rtl::QDateTimeToDateTime(now.toDateTime()));

    // One of the two returned: a live row of one, the removed row split with its first date kept.
    journal.clear();
    added.clear();
    removed.First();
    // Source and destination change places and the flag turns false for a return. The time passed
    // here differs from the first one, so the check on INICIO further down proves that the split
    // row did not take it.
    ID::MoveCondicional(*dadosF->Dados, removed, nullptr, live, nullptr, false, rtl::Currency(1),
                        QDateTime::currentDateTime(), journal, addLine);
    // A return writes no journal entry; only removals do.
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(added, QStringList{"1"});
    EXPECT_EQ(Rows("VENDAITEM_FORACONDICIONAL = 1"), "1/10/1/1/1");
    // The returned unit stays a row of its own and is not merged into the live row of three.
    EXPECT_EQ(Rows("QTDECANCELADA IS NULL"), "1/10/1// 3/30/3//");
    removed.Refresh();
    ASSERT_EQ(removed.RecordCount(), 1);
    EXPECT_EQ(removed.FieldByName("INICIO")->AsDateTime(), rtl::QDateTimeToDateTime(now.toDateTime()));

    // A whole line removed leaves no live row behind.
    journal.clear();
    added.clear();
    // The row of three and the returned one were posted since this view was last read; they are
    // told apart by quantity, as their keys were generated.
    live.Refresh();
    ASSERT_TRUE(live.Locate("QTDE", 3));
    ID::MoveCondicional(*dadosF->Dados, live, nullptr, removed, nullptr, true, rtl::Currency(3), now, journal, addLine);
    EXPECT_EQ(journal, QStringList{"2=-3"});
    // Nothing remains of the line, so no live row may be added, not even one of quantity 0.
    EXPECT_TRUE(added.isEmpty());
    EXPECT_EQ(Rows("VENDAITEM_FORACONDICIONAL = 1"), "1/10/1/1/1 3/30/3/3/1");
    EXPECT_EQ(Rows("QTDECANCELADA IS NULL"), "1/10/1//");
}

// The line's CFOP reaches the header only when the document has exactly one item and the code
// contains digits. A second item, an empty code or a bare X leaves the header at 5.102.
TEST_F(SaleItemsRows, TheHeaderTakesTheCfopOfItsOnlyLineWithDigits)
{
    auto [live, removed, header] = Tables();
    const struct {
        int items;
        const char* cfop;
        const char* expected;
    } cases[] = {{1, "6.102", "6.102"}, {2, "6.102", "5.102"}, {1, "", "5.102"}, {1, "X", "5.102"}};
    ASSERT_TRUE(header.Locate("NOTA_FISCAL", 10));
    ASSERT_TRUE(live.Locate("COD_VENDAITEM", 500));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << c.cfop);
        // Both tables must be in edit state before a field is set. The two Cancel calls at the end
        // of the pass undo the changes, so each case starts from the same rows.
        header.Edit();
        header.FieldByName("TOT_ITENS")->SetAsInteger(c.items);
        live.Edit();
        live.FieldByName("COD_CFOP")->SetAsString(c.cfop);
        // Passed by reference as a guard; whether or not the CFOP was taken, it must be down again
        // when the call returns.
        bool busy = false;
        ID::CfopDaUnicaLinha(header, live, busy);
        EXPECT_EQ(header.FieldByName("COD_CFOP")->AsString(), c.expected);
        EXPECT_FALSE(busy);
        live.Cancel();
        header.Cancel();
    }
}

TEST_F(SaleItemsRows, ALineExchangesWithItsNeighbourInsideTheDocument)
{
    auto [live, removed, header] = Tables();
    Line(10, 2);
    Line(10, 3);
    live.Refresh();
    ASSERT_TRUE(header.Locate("NOTA_FISCAL", 10));
    live.First();
    EXPECT_FALSE(ID::TrocaLinha(*dadosF->Dados, live, header, -1));
    const std::optional<QVariant> next = ID::TrocaLinha(*dadosF->Dados, live, header, 1);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->toInt(), 3);
    EXPECT_EQ(st.Value("SELECT SERVICO FROM VENDAITEM WHERE COD_VENDAITEM = 2").toString(), "ITEM 3");
    EXPECT_EQ(st.Value("SELECT SERVICO FROM VENDAITEM WHERE COD_VENDAITEM = 3").toString(), "ITEM 2");
    // The exchange leaves the open table as it was, so it is read again before going to the last
    // line.
    live.Refresh();
    live.Last();
    EXPECT_FALSE(ID::TrocaLinha(*dadosF->Dados, live, header, 1));
}

// The moved line is read again where it went, its complements with it when they are open.
TEST_F(SaleItemsRows, AMovedLineIsShownWhereItWent)
{
    auto [live, removed, header] = Tables();
    Line(10, 2);
    Line(10, 3);
    live.Refresh();
    ASSERT_TRUE(header.Locate("NOTA_FISCAL", 10));
    // A second view of the same item table plays the complements here, so the row it shows can be
    // compared with the moved line.
    TTable complements(dadosF->Dados);
    complements.TableName = "VENDAITEM";
    complements.SetFilter("NOTA_FISCAL=10");
    complements.SetFiltered(true);
    live.First();
    EXPECT_FALSE(ID::MoveLinha(*dadosF->Dados, live, complements, header, -1)) << "nothing above the first line";
    // A refused move must not open the complements as a side effect.
    EXPECT_FALSE(complements.Active());
    ASSERT_TRUE(live.Locate("COD_VENDAITEM", 2));
    ASSERT_TRUE(ID::MoveLinha(*dadosF->Dados, live, complements, header, 1));
    // The cursor has followed the line to its new key, and the contents are already the exchanged
    // ones without a Refresh by the test.
    EXPECT_EQ(live.FieldByName("COD_VENDAITEM")->AsInteger(), 3);
    EXPECT_EQ(live.FieldByName("SERVICO")->AsString(), "ITEM 2") << "the lines read again";
    complements.Open();
    ASSERT_TRUE(live.Locate("COD_VENDAITEM", 3));
    // The way back is made with the complements open, the case in which they too have to be read
    // again by the move itself.
    ASSERT_TRUE(ID::MoveLinha(*dadosF->Dados, live, complements, header, -1));
    EXPECT_EQ(live.FieldByName("COD_VENDAITEM")->AsInteger(), 2);
    EXPECT_EQ(live.FieldByName("SERVICO")->AsString(), "ITEM 2");
    ASSERT_TRUE(complements.Locate("COD_VENDAITEM", 2));
    EXPECT_EQ(complements.FieldByName("SERVICO")->AsString(), "ITEM 2") << "the open complements read again";
}

TEST_F(SaleItemsRows, StagedItemsBecomeLinesOrTheImportIsRefusedWithTheFractioningNotice)
{
    auto [live, removed, header] = Tables();
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, NCM) VALUES (1, 'PARAFUSO', 'ATIVO', "
            "'73181500')");
    const QString key = "35240311222333000181550010000012341000012346";
    // Two staged rows under the same access key, both for product 1, which was registered just
    // above: the import is expected to turn each into a line of its own.
    for (int code : {1, 2})
        st.Exec("INSERT INTO CAD_PRECOMPRA (PRECOMPRA_CODIGO, PRECOMPRA_CHAVE, COD_PRODUTO, PRECOMPRA_PRODUTO, "
                "PRECOMPRA_QTDEVENDA, PRECOMPRA_UNITARIOCOMPRA_BRUTO, PRECOMPRA_TOTALCOMPRA, PRECOMPRA_DESCONTO) "
                "VALUES (?, ?, 1, 'PARAFUSO XML', 2, 10, 20, 0)",
                {code, key});
    ASSERT_TRUE(header.Locate("NOTA_FISCAL", 10));
    QList<int> positions;
    // Notes only the positions reported while the progress is visible, so the call that hides it
    // does not enter the list.
    auto progress = [&positions](bool visible, int, int position) {
        if (visible) positions << position;
    };
    // A line without its document and key cannot be posted: nothing stays.
    header.Edit();
    bool busy = false;
    // The key is passed with its NFe prefix although the staged rows hold the digits alone; the
    // prefix has to be ignored when they are looked up.
    ID::TCarga load = ID::CarregaImportados(*dadosF->Dados, header, live, nullptr, "NFe" + key, busy, progress);
    EXPECT_EQ(load.Refusal, "Favor fracionar todos os produtos!");
    EXPECT_FALSE(load.HideProgress);
    // The line that failed to post must have been cancelled, or the table would stay in insert
    // state and hold up the next run.
    EXPECT_EQ(live.State(), dsBrowse);
    EXPECT_FALSE(busy);
    header.Cancel();

    // With them each staged item is a line, told as it goes, over a header reset.
    int nextKey = 600;
    // Runs on each Append and supplies the document and a fresh key, the two values whose lack
    // made the first run fail.
    live.OnNewRecord = [&nextKey](TDataSet* row) {
        row->FieldByName("NOTA_FISCAL")->SetAsInteger(10);
        row->FieldByName("COD_VENDAITEM")->SetAsInteger(nextKey++);
    };
    // The refused run may already have reported positions, so the list is emptied before the
    // second one is measured.
    positions.clear();
    header.Edit();
    // A discount other than 0 is put in first, so the 0 checked afterwards shows that the import
    // reset it.
    header.FieldByName("TOTAL_DESCONTO")->SetAsFloat(5);
    load = ID::CarregaImportados(*dadosF->Dados, header, live, nullptr, "NFe" + key, busy, progress);
    EXPECT_TRUE(load.Refusal.isEmpty());
    EXPECT_EQ(load.Count, 2);
    // Two items give three reports: the position runs one past the count.
    EXPECT_EQ(positions, (QList<int>{1, 2, 3}));
    EXPECT_EQ(header.FieldByName("TOTAL_DESCONTO")->AsFloat(), 0);
    // Counting from key 600 leaves out the line the fixture created.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 10 AND COD_VENDAITEM >= 600").toInt(), 2);
    header.Cancel();
}

// The typed text is tried in capitals and also as it stands: certa finds the stored CERTA, while
// Minuscula matches only as typed, since its capitals are stored nowhere.
TEST_F(SaleItemsRows, TheSupervisorIsFoundByPasswordInCapitalsOrAsTyped)
{
    st.AddUser(60, "CHEFE", "CERTA", "ATIVO", "S");
    st.AddUser(61, "OUTRO", "Minuscula", "ATIVO", "S");
    const struct {
        const char* typed;
        bool found;
        int code;
    } cases[] = {{"certa", true, 60}, {"CERTA", true, 60}, {"Minuscula", true, 61}, {"errada", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ID::TSupervisor s = ID::Supervisor(*dadosF, c.typed);
        EXPECT_EQ(s.Found, c.found);
        EXPECT_EQ(s.Code.value_or(0), c.code);
        // The query is shared by the data module, so it must be closed again after every search,
        // successful or not.
        EXPECT_FALSE(dadosF->qrySenhaMaster->Active());
    }
}

// The guard closes the list on construction, and its destructor opens it again if it was open
// before or if the second argument asks for it in any case.
TEST_F(SaleItemsRows, AClosedListOpensAgainOnlyAsAsked)
{
    TTable list(dadosF->Dados);
    list.TableName = "DEPARTAMENTOS";
    const struct {
        bool openBefore, always, openAfter;
    } cases[] = {{true, false, true}, {false, false, false}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.openBefore << c.always);
        if (c.openBefore) list.Open();
        else list.Close();
        {
            // The guard needs a name: an unnamed temporary would be destroyed at the end of this
            // statement and the list would reopen before the check.
            const ID::TListaFechada closed(list, c.always);
            EXPECT_FALSE(list.Active());
        }
        EXPECT_EQ(list.Active(), c.openAfter);
    }
}

// The column's day comes back without its time, so 15:30 turns into midnight of the same date. An
// empty column and a missing one both fall back to the day passed in.
TEST_F(SaleItemsRows, TheCalendarShowsTheColumnsDayOrToday)
{
    auto [live, removed, header] = Tables();
    ASSERT_TRUE(header.Locate("NOTA_FISCAL", 10));
    header.Edit();
    TField* date = header.FieldByName("DT_VENDA");
    date->SetAsDateTime(rtl::QDateTimeToDateTime(QDateTime(QDate(2024, 3, 5), QTime(15, 30))));
    // Today is an argument, which keeps the test independent of the clock, and it differs from the
    // column's date so that the two answers cannot be confused.
    const double today = rtl::QDateToDateTime(QDate(2026, 1, 2));
    EXPECT_EQ(ID::DiaDoCalendario(date, today), rtl::QDateToDateTime(QDate(2024, 3, 5)));
    date->Clear();
    EXPECT_EQ(ID::DiaDoCalendario(date, today), today);
    EXPECT_EQ(ID::DiaDoCalendario(nullptr, today), today);
    header.Cancel();
}

// Only an edited document whose rental box was ticked takes its number back; a new one, or an
// unticked box, is left to draw a number.
TEST_F(SaleItemsRows, ATickedRentalBoxGivesTheEditedDocumentItsNumberBack)
{
    auto [live, removed, header] = Tables();
    ASSERT_TRUE(header.Locate("NOTA_FISCAL", 10));
    // The number taken back is the one noted when editing began, even if it was empty: the second
    // case clears the field and still counts as taken. Unticked, the edited document keeps its 10.
    const struct {
        const char* name;
        bool insert, ticked;
        const char* numberOnEdit;
        bool taken;
        const char* nf;
    } cases[] = {
        {"edited, ticked", false, true, "77", true, "77"},
        {"edited, ticked, it had none", false, true, "", true, ""},
        {"edited, unticked", false, false, "77", false, "10"},
        {"new, ticked", true, true, "77", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The routine gets no flag for a new document, so the table's own state, insert or edit,
        // has to make the difference.
        if (c.insert) header.Append();
        else header.Edit();
        EXPECT_EQ(ID::NumeroDaLocacao(header, c.ticked, c.numberOnEdit), c.taken);
        EXPECT_EQ(header.FieldByName("NF")->AsString(), c.nf);
        header.Cancel();
    }
}

} // namespace
