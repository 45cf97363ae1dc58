// The point of sale's service number, rights marks, focus after loading, table free mark, and the
// compositions of pasta dishes and custom açaí cups in the item list.

#include "PosFixture.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadVendaMercadoRulesComposicao.h"
#include "pos/cadVendaMercadoRulesSenha.h"

#include <QFile>

using namespace cadVendaMercadoRules;

namespace {

// Turns each list line into "size, b when bold, |, text", so a bold title of size 9 reads
// "9b|MOLHO(S):". Trailing blanks stay in, which makes the expected texts check the column padding
// as well.
QString CompositionDump(const QList<TListLine>& lines)
{
    QString out;
    for (const TListLine& l : lines) out += QString::number(l.Size) + (l.Bold ? "b" : "") + "|" + l.Text + "\n";
    return out;
}

// Pads a short list with empty names up to five, one for each pasta or sauce column of the row. A
// list already holding five or more comes back unchanged.
QStringList FivePastas(const QStringList& given)
{
    QStringList out = given;
    while (out.size() < 5) out << QString();
    return out;
}

// ---- Compositions from a read row ----------------------------------------------------------------

TEST(PosComposition, PastaDishLines)
{
    struct TCase {
        const char* name;
        TDishRow dish;
        QString expected;
    };
    // The dishes are built on one another: six and noPasta start as copies of this one and keep
    // its Found mark, so they differ from it only in the fields set after the copy.
    TDishRow one;
    one.Found = true;
    one.Pastas = FivePastas({"", "", "PENNE"}); // any of the five columns
    one.Sauces = FivePastas({"SUGO"});
    TDishRow six = one;
    six.Pastas = FivePastas({"PENNE", "", "TALHARIM"});
    six.Sauces = {};
    // The blank second name has to vanish without leaving a gap: six names remain and fill one row
    // of four and one of two. The last name has 19 characters, more than the 16 a column is padded
    // to, and must come out uncut.
    six.Ingredients = {"BACON", "", "MILHO", "ERVILHA", "AZEITONA", "PRESUNTO", "QUEIJO RALADO EXTRA"};
    six.Size = "GRANDE";
    six.Observation = "SEM CEBOLA";
    // The row is found and still names a sauce, yet without a pasta it has to read just like a
    // missing row.
    TDishRow noPasta = one;
    noPasta.Pastas = FivePastas({});
    // A single pasta stands on the title's own line, while two move below a bold title. The titles
    // for sauces and ingredients are expected even when nothing follows them.
    const TCase cases[] = {
        {"one pasta", one, "9|MASSA: PENNE\n9b|MOLHO(S):\n9|- SUGO            \n9b|INGREDIENTE(S):\n"},
        {"two pastas, six ingredients, no sauces, size, observation", six,
         "9b|MASSA:\n9|- PENNE            - TALHARIM        \n9b|MOLHO(S):\n9b|INGREDIENTE(S):\n"
         "9|- BACON            - MILHO            - ERVILHA          - AZEITONA        \n"
         "9|- PRESUNTO         - QUEIJO RALADO EXTRA\n9|TAMANHO: GRANDE\n9|  OBSERVAÇÃO !!!! ATENÇÃO !!!!\n"
         "9|!!!!!!!!!!!!!!!!!!!!!\n9|-> SEM CEBOLA\n"},
        {"no row", TDishRow{}, "11|O CLIENTE VAI MONTAR\n"},
        {"a row without pastas", noPasta, "11|O CLIENTE VAI MONTAR\n"},
    };
    for (const TCase& c : cases) EXPECT_EQ(CompositionDump(PastaLines(c.dish, "  ")), c.expected) << c.name;
}

// Fills a cup by column name and compares the whole printed text, then pins the positions in the
// ingredient block on which that order rests.
TEST(PosComposition, CupLinesFollowTheBlocksAndFamiliesOrder)
{
    TCupRow cup;
    cup.Found = true;
    cup.Type = "TIGELA";
    cup.Size = "500ML";
    // Blocks runs parallel to CupBlocks(): value i of a block belongs to column i. Every block
    // therefore gets as many empty values as it has columns before any is set.
    for (const TCupBlock& b : CupBlocks()) cup.Blocks << QStringList(b.Columns.size(), QString());
    // Finds the block that holds the column and sets the value at the same position. A name found
    // in no block sets nothing and reports nothing, so a mistyped column shows only in the
    // comparison below.
    auto put = [&cup](const QString& column, const QString& value) {
        for (int i = 0; i < CupBlocks().size(); ++i) {
            const int at = CupBlocks()[i].Columns.indexOf(column);
            if (at >= 0) cup.Blocks[i][at] = value;
        }
    };
    // Five fruits are one more than a row holds, so the fifth has to open a second row.
    for (int i = 1; i <= 5; ++i) put("ACAI_FRUTA" + QString::number(i), "FRUTA " + QString::number(i));
    put("ACAI_EXTRA3_1", "GRANOLA");                   // the family after 350
    put("ACAI_EXTRA350_2", "LEITE CONDENSADO");        // before 3 in the order, whatever the table's
    put("ACAI_LIVRE7", "PACOCA");                      // the free ones first
    put("ACAI_SORVETE1", "CREME DE AVELA CROCANTE X"); // 25 characters, kept whole
    cup.Observation = "SEM ACUCAR";
    // Names are padded to 21 characters here, against 16 for a pasta dish. The ingredients were
    // set as GRANOLA, LEITE CONDENSADO, PACOCA and must print in the order of the columns, not in
    // that of the calls.
    EXPECT_EQ(CompositionDump(CupLines(cup)),
              "11b|TIPO:TIGELA  |  TAMANHO:500ML\n"
              "9b|<FRUTA>\n"
              "9|- FRUTA 1               - FRUTA 2               - FRUTA 3               - FRUTA 4              \n"
              "9|- FRUTA 5              \n"
              "9b|<INGREDIENTES>\n"
              "9|- PACOCA                - LEITE CONDENSADO      - GRANOLA              \n"
              "9b|<SORVETE>\n"
              "9|- CREME DE AVELA CROCANTE X\n"
              "11|OBSERVAÇÕES: SEM ACUCAR\n"); // no <CREME>, no <COBERTURA>
    // A cup without a row still prints its heading with both values blank, unlike a pasta dish,
    // which falls back to a sentence.
    EXPECT_EQ(CompositionDump(CupLines(TCupRow{})), "11b|TIPO:  |  TAMANHO:\n");
    // The ingredient block's families in their order: 24 free, then 100, 1, 200, 2, 300, 350, 3, 450, 500.
    const QStringList& ingredients = CupBlocks()[1].Columns;
    // Ten groups of 24 make 240. A group's first column is at 24 times its place: 350 is the sixth
    // family after the free ones, so it starts at 144, and 3 follows at 168. The assertion stops
    // the test before a shorter list could be indexed past its end.
    ASSERT_EQ(ingredients.size(), 240);
    EXPECT_EQ(ingredients[24], "ACAI_EXTRA100_1");
    EXPECT_EQ(ingredients[48], "ACAI_EXTRA1_1");
    EXPECT_EQ(ingredients[144], "ACAI_EXTRA350_1");
    EXPECT_EQ(ingredients[168], "ACAI_EXTRA3_1");
    EXPECT_EQ(ingredients[239], "ACAI_EXTRA500_24");
}

// The name must begin with the dish's word in capitals, and a market shows no composition whatever
// the name. Mixed case, as in "Macarrão penne", does not count.
TEST(PosComposition, WhichLinesHaveOne)
{
    struct TCase {
        QString servico, business;
        bool pasta, cup;
    } const cases[] = {
        {"MACARRÃO PENNE", "LANCHONETE", true, false},         {"MACARRÃO", "COMÉRCIO", true, false},
        {"MACARRÃO PENNE", "MERCADO", false, false},           {"Macarrão penne", "LANCHONETE", false, false},
        {"AÇAÍ PERSONALIZADO 500", "LANCHONETE", false, true}, {"Açaí Personalizado", "LANCHONETE", false, false},
        {"AÇAÍ PERSONALIZADO", "MERCADO", false, false},       {"ARROZ", "LANCHONETE", false, false},
    };
    for (const TCase& c : cases) {
        // Both questions are asked of every row, so a pasta name is also shown not to pass for a
        // cup, and the other way round.
        EXPECT_EQ(IsPastaLine(c.servico, c.business), c.pasta)
            << c.servico.toStdString() << " " << c.business.toStdString();
        EXPECT_EQ(IsCupLine(c.servico, c.business), c.cup)
            << c.servico.toStdString() << " " << c.business.toStdString();
    }
}

TEST(PosServiceRules, MarksFocusAndNumbers)
{
    // A mark stands for a right the user lacks: "S" hides it, and anything else shows it, the
    // empty value included. The two rights do not influence each other.
    struct TMarks {
        const char *caixa, *receber;
        bool cash, receivables;
    } const marks[] = {{"S", "S", false, false},
                       {"S", "N", false, true},
                       {"N", "S", true, false},
                       {"N", "N", true, true},
                       {"", "", true, true}};
    for (const TMarks& m : marks) {
        const TRightsMarks r = RightsMarks(m.caixa, m.receber);
        EXPECT_EQ(r.Cash, m.cash) << m.caixa << m.receber;
        EXPECT_EQ(r.Receivables, m.receivables) << m.caixa << m.receber;
    }
    // Numbers start at 20: a highest number of 0 or 19 still gives 20, and only from 20 on is one
    // added.
    EXPECT_EQ(NextServiceNumber(0), 20);
    EXPECT_EQ(NextServiceNumber(19), 20);
    EXPECT_EQ(NextServiceNumber(20), 21);
    // A number is due when either option is on, the sale has none yet and its total is above zero.
    // Each of the three refusals breaks just one of these conditions, and the last line shows that
    // one cent is enough.
    EXPECT_FALSE(ServiceNumberDue(true, true, 20, 10));
    EXPECT_FALSE(ServiceNumberDue(false, false, 0, 10));
    EXPECT_FALSE(ServiceNumberDue(true, false, 0, 0));
    EXPECT_TRUE(ServiceNumberDue(false, true, 0, 0.01));
}

// Where the focus goes once the next sale is shown, and once a sale closed elsewhere is left.
TEST(PosServiceRules, FocusAfterTheNextSaleAndAfterALeftSale)
{
    using F = TLoadFocus;
    // The flags are listed in the order in which NextSaleFocus takes them, and only is the
    // company's tables-only setting. The failure text prints them in the same order, so a failing
    // row can be found by its flags.
    struct Case {
        bool table, comanda, empty, parked, delivery;
        const char* only;
        F focus;
    } const next[] = {
        {true, true, false, false, true, "S", F::TableField}, // both fields: the table field first
        {true, false, true, true, true, "S", F::Table},       // a parked table at a tables-only company
        {true, false, true, true, true, "N", F::MarkedCode},  // ... elsewhere the code
        {true, false, false, true, true, "S", F::Delivery},   // a filled table field: the delivery panel
        {false, false, true, true, false, "S", F::Table},     // no parked table: an empty field, tables only
        {true, false, true, false, false, "N", F::MarkedCode}, {true, false, false, false, false, "S", F::MarkedCode},
    };
    for (const Case& c : next) {
        EXPECT_EQ(NextSaleFocus({c.table, c.comanda, c.empty, c.parked, c.delivery, c.only}), c.focus)
            << c.table << c.comanda << c.empty << c.parked << c.delivery << c.only;
    }
    // Without the first flag the code field wins whatever the rest say. With it, the table field
    // needs both "S" and the last flag, and the seller field takes every other case.
    EXPECT_EQ(LeftSaleFocus(false, "S", true), F::MarkedCode);
    EXPECT_EQ(LeftSaleFocus(true, "S", true), F::Table);
    EXPECT_EQ(LeftSaleFocus(true, "S", false), F::Seller);
    EXPECT_EQ(LeftSaleFocus(true, "N", true), F::Seller);
}

// ---- On the screen --------------------------------------------------------------------------------

class PosServiceTest : public PosTest {
protected:
    // Sets the options on the shared data module, where the screen reads them. Group 0 means the
    // station belongs to no group and counts its own sales.
    void Options(bool panel, bool ticket, int group = 0)
    {
        dadosF->ServiceNumberPanel = panel;
        dadosF->ServiceNumberTicket = ticket;
        dadosF->TablesPerRegister = group;
    }
    // Stores the screen's sale with this total; answers its stored number (0: none).
    int Store(double total)
    {
        // The answer is read back through Sale() and not from the screen's row, so it tells what
        // was stored. A null number turns into 0.
        PosHeaderWriter::PostColumns(*screen->tbVendaMercado, {{"TOTAL_LIQUIDO", total}});
        return Sale("SENHA_PAINEL").toInt();
    }
    // Takes the number and the total off the current sale, so that the next paying store has to
    // give a number again.
    void ForgetNumber()
    {
        st.Exec("UPDATE VENDA SET SENHA_PAINEL = NULL, TOTAL_LIQUIDO = 0 WHERE NOTA_FISCAL = ?",
                {screen->CurrentSale()});
        // The update went past the screen's dataset. Without a refresh its row would still carry
        // the old number, and a sale that has a number keeps it.
        screen->tbVendaMercado->Refresh();
    }
    // Adds a finished sale for the numbering to find, with ecf as its station and group as the
    // station's group. An empty QVariant is stored as NULL, meaning no group or not excluded. The
    // key also serves as NF, so each call in a test needs a key of its own.
    void PastSale(int key, int ecf, QVariant group, int number, const QDateTime& when, QVariant excluded = {},
                  const QString& kind = "SAÍDA")
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, ECF_CODIGO2, TOTAL_LIQUIDO, SENHA_PAINEL, DT_VENDA, "
                "EXCLUIDO, ENTRADA_SAIDA) "
                "VALUES (?, ?, ?, ?, 10, ?, ?, ?, ?)",
                {key, key, ecf, group, number, when, excluded, kind});
    }
    // Counts the sale row's stores from here on; the screen's own work before a store still runs.
    void CountPosts()
    {
        // Hooks() is taken by reference, so the new handler replaces the screen's. The old one is
        // captured first and called after counting, which keeps its work running. A second call
        // would wrap the wrapper and count each store twice.
        PosHeaderWriter::THooks& hooks = screen->SaleRowView->Hooks();
        hooks.Storing = [this, storing = hooks.Storing](TDataSet& d) {
            ++posts;
            storing(d);
        };
    }
    // Starts at zero for every test, since the framework builds a new fixture object for each.
    int posts = 0;
    void TableSale(int table) { PosHeaderWriter::PostColumns(*screen->tbVendaMercado, {{"NOTA_MESA", table}}); }
};

// Each case seeds other sales, stores the screen's sale with a total and expects the highest
// number that counts plus one, or 20 when none does.
TEST_F(PosServiceTest, ServiceNumberCountsTodaysPayingSalesOfTheStationOrGroup)
{
    Options(true, true);
    Open();
    const QDateTime now = QDateTime::currentDateTime();
    struct TCase {
        const char* name;
        int group;
        std::function<void()> seed;
        int expected;
    } const cases[] = {
        {"the first of the day", 0, [] {}, 20},
        {"the next", 0, [&] { PastSale(9001, 1, {}, 20, now); }, 21},
        {"yesterday's not counted", 0, [&] { PastSale(9001, 1, {}, 35, now.addDays(-1)); }, 20},
        {"an excluded sale not counted", 0, [&] { PastSale(9001, 1, {}, 40, now, "S"); }, 20},
        {"an incoming sale not counted", 0, [&] { PastSale(9001, 1, {}, 45, now, {}, "ENTRADA"); }, 20},
        {"another station not counted", 0, [&] { PastSale(9001, 2, {}, 50, now); }, 20},
        {"the group's sales of another station count, this station's others not", 2,
         [&] {
             // Only the first sale belongs to group 2, so its 25 leads to 26. The 30 is this
             // station's but carries no group, and the 60 belongs to group 3; counting either
             // would give 31 or 61.
             PastSale(9001, 2, 2, 25, now);
             PastSale(9002, 1, {}, 30, now);
             PastSale(9003, 3, 3, 60, now);
         },
         26},
    };
    for (const TCase& c : cases) {
        // The seeded sales use keys from 9001 up, so this removes what the previous case left and
        // nothing it should keep.
        st.Exec("DELETE FROM VENDA WHERE NOTA_FISCAL >= 9000");
        Options(true, true, c.group);
        // Must come before the store: the sale still holds the number of the previous case and
        // would keep it.
        ForgetNumber();
        c.seed();
        EXPECT_EQ(Store(10), c.expected) << c.name;
    }
}

TEST_F(PosServiceTest, NumberIsGivenAtTheFirstPayingStoreAndKept)
{
    Options(true, true);
    Open();
    // A store without a total gives no number and uses none up, so the paying store after it still
    // gets 20.
    EXPECT_EQ(Store(0), 0);
    EXPECT_EQ(Store(12.5), 20);
    EXPECT_EQ(screen->Label9->Caption(), "Senha Painel: 20");
    EXPECT_TRUE(screen->Label9->Visible());
    // Another sale of the same day now holds 40, so numbering this one afresh would give 41 and
    // could not pass for the kept 20.
    PastSale(9001, 1, {}, 40, QDateTime::currentDateTime());
    EXPECT_EQ(Store(30), 20); // a later store keeps it
    // Nothing holds the number's row once stored.
    EXPECT_FALSE(screen->BancoDefault->InTransaction());
}

// A store that fails after the number's row was locked keeps nothing and holds no lock.
TEST_F(PosServiceTest, FailedStoreGivesTheLockBack)
{
    Options(true, true);
    Open();
    TTable* v = screen->tbVendaMercado;
    // Write only leaves the values pending on the row. The missing customer breaks the foreign
    // key, so the failure comes at the post, after the number was drawn.
    PosHeaderWriter::Write(*v, {{"TOTAL_LIQUIDO", 10}, {"COD_CLIENTE", 987654}}); // no such customer
    EXPECT_ANY_THROW(PosHeaderWriter::Post(*v));
    // The lock is given back in a queued call and not inside the failing post, so the event loop
    // has to run once before the transaction is looked at.
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->BancoDefault->InTransaction());
    EXPECT_TRUE(Sale("SENHA_PAINEL").isNull());
    // The refused customer is still pending on the row. Unless it is dropped, the next store would
    // send it again and fail in the same way.
    PosHeaderWriter::GiveUp(*v);
    // The failed attempt used up no number: the sale gets 20, not 21.
    EXPECT_EQ(Store(10), 20);
}

// A screen closed before that turn gives the lock back on its way out, the sale row untouched.
TEST_F(PosServiceTest, ClosingTheScreenGivesAHeldLockBack)
{
    Options(true, true);
    Open();
    const int sale = screen->CurrentSale();
    // Taken before the screen is destroyed, because the check afterwards can no longer go through
    // it. The database object outlives the screen.
    TDatabase* db = screen->BancoDefault;
    TTable* v = screen->tbVendaMercado;
    PosHeaderWriter::Write(*v, {{"TOTAL_LIQUIDO", 10}, {"COD_CLIENTE", 987654}}); // no such customer
    EXPECT_ANY_THROW(PosHeaderWriter::Post(*v));
    // Proves that the lock is still held here, with no event processed yet. Otherwise the check
    // after the reset would pass without showing anything.
    ASSERT_TRUE(db->InTransaction());
    screen.reset();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_TRUE(st.Value("SELECT SENHA_PAINEL FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).isNull());
    // Lets whatever the failed store had queued run now that the screen is gone, so that a call
    // still reaching for it would show up inside this test.
    QCoreApplication::processEvents();
}

// The first paying line takes its number with the line: the header's own post is not run after
// it. With the commission marks on, the open header's columns (the user, the commission
// employees) go with the line too, and the header is left as stored.
TEST_F(PosServiceTest, TheLineWritesWhatTheHeadersPostWouldHaveWritten)
{
    Options(true, true);
    Open();
    TTable* v = screen->tbVendaMercado;
    // Placed after Open so that stores made while the sale is opened are not counted.
    CountPosts();
    // Clears the user in the database alone. Finding 50 there after the ring shows that the line's
    // own write put it back, since no post of the header took place.
    st.Exec("UPDATE VENDA SET USUARIO_CODIGO = NULL WHERE NOTA_FISCAL = ?", {screen->CurrentSale()});
    Ring("45");
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(Sale("SENHA_PAINEL").toInt(), 20);
    EXPECT_EQ(Sale("USUARIO_CODIGO").toInt(), 50);
    // The screen's row has to carry the number too, although it was never posted. The state checks
    // that follow show that it was left neither in edit nor with pending changes.
    EXPECT_EQ(v->FieldByName("SENHA_PAINEL")->AsInteger(), 20);
    EXPECT_EQ(screen->Label9->Caption(), "Senha Painel: 20");
    EXPECT_EQ(v->State(), dsBrowse);
    EXPECT_FALSE(PosHeaderWriter::Changing(*v));
    EXPECT_FALSE(screen->BancoDefault->InTransaction());
    Ring("45");
    EXPECT_EQ(Sale("SENHA_PAINEL").toInt(), 20);

    Company("EMPRESA_COMISSAO_PDV = 'S'");
    // The employee is set on the screen only, so the 7 found in the sale row below can have come
    // there only with the line.
    screen->LineCommissionEmployee = 7;
    st.Exec("UPDATE VENDA SET USUARIO_CODIGO = NULL WHERE NOTA_FISCAL = ?", {screen->CurrentSale()});
    Ring("45");
    // The count covers all the lines so far: three rings and still not one store of the header.
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(Sale("ULTIMOFUC_COMMISSAO1").toInt(), 7);
    EXPECT_EQ(Sale("USUARIO_CODIGO").toInt(), 50);
    EXPECT_EQ(v->State(), dsBrowse);
    EXPECT_FALSE(PosHeaderWriter::Changing(*v));
    EXPECT_EQ(v->FieldByName("ULTIMOFUC_COMMISSAO1")->AsInteger(), 7);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toInt(), 3);
}

// What the cashier left unposted on the sale goes with the next line, in its transaction: a line
// that fails stores neither and keeps the change on the screen; the next one stores both, with
// the line's totals and the first paying line's number, and no post of the sale row follows.
TEST_F(PosServiceTest, TheHeadersUnpostedChangesGoWithTheLine)
{
    Options(true, true);
    Open();
    TTable* v = screen->tbVendaMercado;
    CountPosts();
    // (no such customer: the sale row is refused)
    PosHeaderWriter::Write(*v, {{"NOTA_IDENTIFICACAO", "MESA DO CANTO"}, {"COD_CLIENTE", 987654}});
    // The dialog has to be announced before the ring that raises it. It is recognised by the name
    // of the violated constraint.
    vcltest::ExpectDialog("FK_VENDA_CLIENTE");
    Ring("45");
    EXPECT_EQ(Lines(), 0);
    EXPECT_TRUE(Sale("NOTA_IDENTIFICACAO").isNull());
    EXPECT_TRUE(Sale("SENHA_PAINEL").isNull());
    EXPECT_FALSE(screen->BancoDefault->InTransaction());
    // The change is still pending although the dataset is in browse state: unposted header values
    // are tracked apart from the dataset's edit state, so State() alone does not tell whether
    // something is waiting.
    ASSERT_TRUE(PosHeaderWriter::Changing(*v));
    EXPECT_EQ(v->State(), dsBrowse);
    EXPECT_EQ(v->FieldByName("NOTA_IDENTIFICACAO")->AsString(), "MESA DO CANTO");

    // Only the refused customer is replaced. The identification is not written again, so finding
    // it stored below proves that it survived the failed line.
    PosHeaderWriter::Write(*v, {{"COD_CLIENTE", 1}, {"TOTAL_LIQUIDO", 999}}); // the total is the line's to write
    Ring("45");
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(Sale("NOTA_IDENTIFICACAO").toString(), "MESA DO CANTO");
    // 20 is the price of the one line rung, so the pending 999 lost to the line's total, in the
    // database here and on the screen's row below.
    EXPECT_DOUBLE_EQ(Sale("TOTAL_LIQUIDO").toDouble(), 20);
    EXPECT_EQ(Sale("SENHA_PAINEL").toInt(), 20);
    EXPECT_EQ(Sale("USUARIO_CODIGO").toInt(), 50);
    EXPECT_EQ(v->State(), dsBrowse);
    EXPECT_FALSE(PosHeaderWriter::Changing(*v));
    EXPECT_EQ(v->FieldByName("NOTA_IDENTIFICACAO")->AsString(), "MESA DO CANTO");
    EXPECT_DOUBLE_EQ(v->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 20);
    EXPECT_EQ(screen->Label9->Caption(), "Senha Painel: 20");
}

// The panel option decides the wording even with the ticket option on; the ticket option alone
// gives the other caption.
TEST_F(PosServiceTest, LabelFollowsTheOptions)
{
    struct TCase {
        bool panel, ticket;
        QString caption;
        int number;
    } const cases[] = {
        {true, true, "Senha Painel: 20", 20},        // "SENHAPAINEL=SIM" and its sister lines
        {false, true, "Senha Atendimento: 20", 20},  // switched on in the station settings
        {false, false, "Senha Atendimento: 000", 0}, // neither: no number, the label stays hidden
    };
    Open();
    EXPECT_FALSE(screen->Label9->Visible());
    for (const auto& c : cases) {
        Options(c.panel, c.ticket);
        ForgetNumber();
        // Puts the label back by hand, as the previous case left it visible with a number. The
        // last case expects that the store does not touch it.
        screen->Label9->SetCaption("Senha Atendimento: 000");
        screen->Label9->SetVisible(false);
        EXPECT_EQ(Store(10), c.number) << c.caption.toStdString();
        EXPECT_EQ(screen->Label9->Caption(), c.caption);
        EXPECT_EQ(screen->Label9->Visible(), c.number > 0);
    }
}

// A sale row without its number takes the one the database holds for it.
TEST_F(PosServiceTest, SaleNumberIsReadWhenTheRowHasNone)
{
    Open();
    EXPECT_EQ(screen->Label9->Caption(), "Senha Atendimento: 000");
    st.Exec("UPDATE VENDA SET NF = 4321 WHERE NOTA_FISCAL = ?", {screen->CurrentSale()});
    TTable* v = screen->tbVendaMercado;
    // Empties NF in the screen's row only, while the database keeps 4321. The handler is then
    // called directly, so its lookup is tested without a reload.
    v->SetStoredValue(v->FieldByName("NF"), QVariant());
    screen->tbVendaMercadoCalcFields(v);
    EXPECT_EQ(v->FieldByName("NF")->AsInteger(), 4321);
    // The database now differs from the row, so reading it again would turn 4321 into 99.
    st.Exec("UPDATE VENDA SET NF = 99 WHERE NOTA_FISCAL = ?", {screen->CurrentSale()});
    screen->tbVendaMercadoCalcFields(v);
    EXPECT_EQ(v->FieldByName("NF")->AsInteger(), 4321); // a row with its number keeps it
}

// Panel43 stands for the cash right and Panel44 for the receivables right, each visible while the
// user lacks it.
TEST_F(PosServiceTest, RightsMarksFollowTheLoggedUser)
{
    Open();
    struct TCase {
        const char *caixa, *receber;
        bool p43, p44;
    } const cases[] = {
        {"S", "S", false, false}, {"S", "N", false, true}, {"N", "S", true, false}, {"N", "N", true, true}};
    for (const TCase& c : cases) {
        st.Exec("UPDATE USUARIOS SET CAIXA = ?, RECEBER = ? WHERE CODIGO = 50", {c.caixa, c.receber});
        // The user's row was changed by SQL, so it is opened again before ColocaChave looks at the
        // rights.
        dadosF->OpenUsuarios("CAIXA");
        screen->ColocaChave();
        EXPECT_EQ(screen->Panel43->Visible(), c.p43) << c.caixa << c.receber;
        EXPECT_EQ(screen->Panel44->Visible(), c.p44) << c.caixa << c.receber;
        // The picture is loaded only together with the receivables mark and must be empty again
        // once the right is back.
        EXPECT_EQ(screen->Image5->Picture().Empty(), !c.p44);
    }
    EXPECT_EQ(screen->Panel43->Width(), 15);
    EXPECT_EQ(screen->Panel44->Height(), 15);
}

// Each case starts from a state that the timer must change and then checks four things: where the
// focus went, which fields turned white, that the timer stopped, and that the table field's exit
// handler did not run.
TEST_F(PosServiceTest, FocusAfterLoadingASale)
{
    Open();
    struct TCase {
        const char* name;
        bool delivery;
        const char* onlyTables;
        int table;
        bool (*focused)(TcadVendaMercadoF&);
        bool codeWhite, quantityWhite;
    } const cases[] = {
        {"delivery panel", true, "S", 5, [](TcadVendaMercadoF& s) { return s.Delivery->suiDBEdit6->Focused(); }, true,
         false},
        {"not only tables", false, "N", 0, [](TcadVendaMercadoF& s) { return s.suiEdit1->Focused(); }, false, false},
        {"only tables, with a table", false, "S", 5, [](TcadVendaMercadoF& s) { return s.suiEdit1->Focused(); }, false,
         false},
        {"only tables, none typed", false, "S", 0, [](TcadVendaMercadoF& s) { return s.suiDBEdit1->Focused(); }, true,
         true},
    };
    for (const TCase& c : cases) {
        Company(QString("SOMENTEMESA = '%1'").arg(c.onlyTables));
        // Written to the row without a post, which leaves it with a pending change. Table 0 is
        // written as null, the state of a field where nothing was typed.
        PosHeaderWriter::WriteColumn(*screen->tbVendaMercado, "NOTA_MESA",
                                     c.table > 0 ? QVariant(c.table) : QVariant());
        screen->Panel27->SetVisible(c.delivery);
        // Disabled field, yellow colours and focus on a button are all values that no case expects
        // by accident, so a timer that did nothing would fail every one of them.
        screen->suiDBEdit1->SetEnabled(false);
        screen->suiEdit1->SetColor(clYellow);
        screen->suiDBEdit2->SetColor(clYellow);
        screen->FlatButton1->SetFocus();
        int exits = 0;
        screen->suiDBEdit1->OnExit = [&exits](TObject*) { ++exits; };
        screen->Timer2->SetEnabled(true);
        vcltest::FireTimer(screen->Timer2);
        EXPECT_FALSE(screen->Timer2->Enabled()) << c.name;
        EXPECT_TRUE(screen->suiDBEdit1->Enabled()) << c.name;
        EXPECT_TRUE(c.focused(*screen)) << c.name;
        EXPECT_EQ(screen->suiEdit1->Color() == clWhite, c.codeWhite) << c.name;
        EXPECT_EQ(screen->suiDBEdit2->Color() == clWhite, c.quantityWhite) << c.name;
        EXPECT_EQ(exits, 0) << c.name; // detached while the focus moved
        ASSERT_TRUE(screen->suiDBEdit1->OnExit) << c.name;
        // Called by hand to show that the same handler is in place again, and not merely some
        // handler.
        screen->suiDBEdit1->OnExit(screen->suiDBEdit1);
        EXPECT_EQ(exits, 1) << c.name; // and attached again
        // The handler refers to exits, which ends with this turn of the loop. Left attached, it
        // would write to a dead variable at the next focus change.
        screen->suiDBEdit1->OnExit = nullptr;
    }
    // A browsed row: only the table field comes back.
    PosHeaderWriter::GiveUp(*screen->tbVendaMercado);
    screen->suiDBEdit1->SetEnabled(false);
    // The focus is put on the quantity field beforehand, and with no pending change the timer has
    // to leave it there.
    screen->suiDBEdit2->SetFocus();
    screen->Timer2->SetEnabled(true);
    vcltest::FireTimer(screen->Timer2);
    EXPECT_TRUE(screen->suiDBEdit1->Enabled());
    EXPECT_TRUE(screen->suiDBEdit2->Focused());
}

// Presses the button on an open table sale, on a closed and an excluded one, and in stock count
// mode, reading the mark from the database each time.
TEST_F(PosServiceTest, TableFreeMarkFlipsOnlyAnOpenTableSale)
{
    Open();
    TableSale(7);
    const int sale = screen->CurrentSale();
    // Reads by the remembered key, because after a press the screen no longer shows this sale.
    auto mark = [&] { return st.Value("SELECT MESA_DESOCUPADA FROM VENDA WHERE NOTA_FISCAL = ?", {sale}); };
    auto press = [&] {
        // Every press needs its own announcement, also where the mark must stay as it is, since
        // the message comes in those cases too.
        vcltest::ExpectDialog("Marcação efetuada com sucesso!");
        screen->FlatButton19Click(screen->FlatButton19);
    };
    press();
    EXPECT_EQ(mark().toInt(), 1);
    // barra took the station to a sale of its own: the table's sale comes back on the screen.
    auto back = [&] {
        // A filter on the key brings the sale back. The assertions end only this lambda and not
        // the test, so a failure here is reported while the steps after it still run.
        TTable* v = screen->tbVendaMercado;
        v->Close();
        v->SetFilter("NOTA_FISCAL=" + QString::number(sale));
        v->SetFiltered(true);
        v->Open();
        ASSERT_EQ(screen->CurrentSale(), sale);
        ASSERT_EQ(screen->suiDBEdit1->Text().trimmed(), "7");
    };
    back();
    press();
    EXPECT_TRUE(mark().isNull()); // twice: as it was

    // A closed sale and an excluded one stay as they are, with the message all the same.
    for (const char* set : {"FORMA_PAGAMENTO = 'DINHEIRO'", "EXCLUIDO = 'S'"}) {
        // Loaded while still open and closed or excluded only afterwards in the database, so the
        // row the screen loaded still shows an open sale when the button is pressed.
        back();
        st.Exec(QString("UPDATE VENDA SET %1 WHERE NOTA_FISCAL = ?").arg(set), {sale});
        press();
        EXPECT_TRUE(mark().isNull()) << set;
        // Reopens the sale for the next turn and for the stock count check, which would otherwise
        // prove nothing, as a closed sale is left alone anyway.
        st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = NULL, EXCLUIDO = NULL WHERE NOTA_FISCAL = ?", {sale});
    }
    // The checking mode changes nothing.
    back();
    screen->StockCountMode = true;
    vcltest::ExpectDialog("Bloqueado para conferência!");
    screen->FlatButton19Click(screen->FlatButton19);
    screen->StockCountMode = false;
    EXPECT_TRUE(mark().isNull());
}

class PosCompositionTest : public PosServiceTest {
protected:
    // Every line is product 1 with code 45; only the name in SERVICO differs, and the composition
    // goes by that name. The cup is the key of its CAD_ACAI row and stays null for other lines.
    void Line(int sale, int item, const QString& name, QVariant cup = {})
    {
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, CODIGO, SERVICO, QTDE, VL_UNIT, "
                "VL_BRUTO, VL_VENDIDO, "
                "ACAI_CODIGO) VALUES (?, ?, 1, '45', ?, 1, 10, 10, 10, ?)",
                {sale, item, name, cup});
    }
    // Lines inserted by SQL are unknown to the open screen, so the query is opened again before
    // the item list is rebuilt from it.
    void Reload(int sale)
    {
        st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 30 WHERE NOTA_FISCAL = ?", {sale});
        screen->qryConsultaVendaAberta->Close();
        screen->qryConsultaVendaAberta->Open();
        screen->CarregaItens();
    }
    // When the golden file does not exist, it is written from the actual text and read back, so
    // that run agrees with itself. Deleting a file therefore records it anew. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    static QString Golden(const QString& name, const QString& actual)
    {
        const QString file = QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/" + name;
        if (!QFile::exists(file)) {
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(actual.toUtf8());
        }
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return QString::fromUtf8(in.readAll());
    }
};

TEST_F(PosCompositionTest, PastaCompositionFollowsItsLineInAReloadedSale)
{
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Open();
    const int sale = screen->CurrentSale();
    Line(sale, 1, "ARROZ 5KG");
    Line(sale, 2, "MACARRÃO MÉDIO");
    Line(sale, 3, "FEIJAO");
    Line(sale, 4, "MACARRÃO SEM MONTAGEM");
    st.Exec("INSERT INTO CAD_MACARRAO (NOTA_FISCAL, COD_VENDAITEM, MACARRAO_MASSA2, MACARRAO_MOLHO1, "
            "MACARRAO_INGREDIENTE1, "
            "MACARRAO_INGREDIENTE2, MACARRAO_TAMANHO, MACARRAO_QTDE, MACARRAO_OBS) VALUES (?, 2, 'PENNE', 'BRANCO', "
            "'BACON', 'MILHO', "
            "'MÉDIO', 1, 'BEM PASSADO')",
            {sale});
    Reload(sale);
    const QString dump = screen->RichEdit1->Dump();
    EXPECT_EQ(dump, Golden("composicao_macarrao.txt", dump));
    // The list's own dump has a colour between size and text, unlike CompositionDump, so the two
    // formats cannot be compared with each other.
    EXPECT_TRUE(dump.contains("9|#000000|MASSA: PENNE\n"));
    EXPECT_TRUE(dump.contains("11|#000000|O CLIENTE VAI MONTAR\n"));
    // Snapshot: the composition in the list, the service number and a rights mark.
    Options(true, true);
    Store(30);
    st.Exec("UPDATE USUARIOS SET CAIXA = 'N', RECEBER = 'S' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    screen->ColocaChave();
    EXPECT_FALSE(vcltest::SavePng(screen.get(), "pdv_composicao_macarrao").isEmpty());

    // In a market the same lines show no composition.
    Company("EMPRESA_RAMOATIVIDADE = 'MERCADO'");
    // The dish row and the lines are still in the database, so only the changed business can make
    // the composition disappear.
    Reload(sale);
    EXPECT_FALSE(screen->RichEdit1->Dump().contains("MASSA"));
    EXPECT_FALSE(screen->RichEdit1->Dump().contains("MONTAR"));
}

// A line rung up shows its composition right after it, in the same append.
TEST_F(PosCompositionTest, RungPastaLineShowsItsCompositionAtOnce)
{
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Product(4, 46, "", "MACARRÃO MÉDIO", 15.0, 10);
    dadosF->NoItemConfirm = true; // a snack bar's price confirmation is not what this shows
    // The dish builder stands in, leaving the dish for the customer to compose.
    PrincipalScreens::Register("TcadMontaMacarraoF", [](TprincipalF&) {});
    Open();
    // An ordinary product comes first, so the pasta line is added to a list that already has
    // content.
    Ring("45");
    const int before = screen->RichEdit1->LineCount();
    Ring("46");
    // The registration is not tied to the fixture and would otherwise stay in force for later
    // tests.
    PrincipalScreens::Unregister("TcadMontaMacarraoF");
    const QString dump = screen->RichEdit1->Dump();
    EXPECT_TRUE(dump.endsWith("11|#000000|O CLIENTE VAI MONTAR\n")) << dump.toStdString();
    EXPECT_EQ(dump.count("O CLIENTE VAI MONTAR"), 1);
    // More than one line was added: the item itself and its composition.
    EXPECT_GT(screen->RichEdit1->LineCount(), before + 1);
}

TEST_F(PosCompositionTest, CupCompositionReadsItsRowByCode)
{
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Open();
    const int sale = screen->CurrentSale();
    // The B is character 500 and the C is character 501, so the text shows exactly where the cut
    // falls.
    const QString observation = QString(499, 'A') + "BC" + QString(99, 'D'); // 600 characters
    st.Exec("INSERT INTO CAD_ACAI (ACAI_CODIGO, ACAI_TIPO, ACAI_TAMANHO, ACAI_FRUTA1, ACAI_EXTRA350_1, ACAI_LIVRE2, "
            "ACAI_OBS) "
            "VALUES (77, 'COPO', '300ML', 'MORANGO', 'NUTELLA', 'GRANOLA', ?)",
            {observation});
    Line(sale, 1, "AÇAÍ PERSONALIZADO", 77);
    // It points to the same existing cup row as the line above, but its mixed-case name rules it
    // out, so no composition may appear.
    Line(sale, 2, "Açaí Personalizado", 77);
    Line(sale, 3, "AÇAÍ PERSONALIZADO GRANDE", 78); // no row
    Reload(sale);
    const QString dump = screen->RichEdit1->Dump();
    EXPECT_EQ(dump, Golden("composicao_acai.txt", dump));
    // Two headings for three lines: the first line's, and the blank one of the line whose code 78
    // has no row.
    EXPECT_EQ(dump.count("TIPO:"), 2);
    EXPECT_TRUE(dump.contains("11b|#000000|TIPO:  |  TAMANHO:\n"));
    EXPECT_TRUE(dump.contains("11|#000000|OBSERVAÇÕES: " + QString(499, 'A') + "B\n"));
    // The free ingredient comes before the 350 family although the insert names them the other way
    // round.
    EXPECT_LT(dump.indexOf("GRANOLA"), dump.indexOf("NUTELLA"));
}

} // namespace
