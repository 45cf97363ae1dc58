// The header and delivery fields of the point of sale, the customer identification and bill
// merge, the caller history and the service-number panel.

#include "PosFixture.h"
#include "db/Security.h"
#include "people/CadClientesU.h"
#include "people/ClientesDigitais.h"
#include "people/cadBuscaClienteU.h"
#include "platform/devices/Fingerprint.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/DBGrids.h"
#include "platform/win/Paths.h"
#include "pos/PosDeliveryPanel.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/cadSenhaPainelU.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendasTelefoneU.h"
#include "tests/support/LayoutCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace cadVendaMercadoRules;

namespace {

TEST(PosFieldRules, PhonesAddressesAndTableNumbers)
{
    // The two forms differ by the 9 after the area code: (11)99999-9999 without it is
    // (11)9999-9999, and the second check goes the other way.
    const TPhoneForms nine = PhoneForms("(11)99999-9999");
    EXPECT_EQ(nine.WithoutDigit, "(11)9999-9999");
    EXPECT_EQ(PhoneForms("(11)9999-9999").WithNine, "(11)99999-9999");
    // The area code is counted with the rest: 2 digits and 6 make 8.
    EXPECT_EQ(PhoneDigits("(11)123-456"), 8);
    EXPECT_EQ(PhonePrefix("(11)"), "(11)");
    // A blank phone falls back to a default area code, while a text that has one keeps it.
    EXPECT_EQ(PhonePrefix("  "), "(66)");

    const struct {
        const char* in;
        const char* out;
    } idents[] = {{"MARIA 19:45", "MARIA"}, {"JOSE", "JOSE"}, {"1:00", ""}};
    // A time at the end is cut off with the space before it, and a text that is just a time leaves
    // nothing.
    for (const auto& c : idents) EXPECT_EQ(FoundIdentification(c.in), c.out) << c.in;

    // Without a number the register's address gets S/N, and the last argument supplies the
    // neighbourhood when the one before it is empty. With both given, JARDIM wins over CENTRO. The
    // search's address below adds no S/N.
    EXPECT_EQ(RegisterAddress(" RUA A ", "", "", "", "CENTRO"), "RUA A, S/N - CENTRO");
    EXPECT_EQ(RegisterAddress("RUA A", "10", "FUNDOS", "JARDIM", "CENTRO"), "RUA A, 10 - FUNDOS - JARDIM");
    EXPECT_EQ(SearchAddress("RUA B", "", "", "VILA"), "RUA B - VILA");

    QList<TLastSale> four;
    // Four sales of 10,00 to 40,00. The text takes the first three in the order given and ends
    // with a separator; the fourth is dropped.
    for (int i = 0; i < 4; ++i) four << TLastSale{QString("0%1/01/2026").arg(i + 1), rtl::Currency(10 * (i + 1))};
    EXPECT_EQ(LastSalesText(four),
              "Últimas Vendas: 01/01/2026 R$ 10,00 |  02/01/2026 R$ 20,00 |  03/01/2026 R$ 30,00 | ");
    EXPECT_TRUE(LastSalesText({}).isEmpty());

    // The limit is inclusive, so 300 passes and 301 does not. It applies to the table kind alone,
    // and an empty limit refuses nothing.
    const struct {
        const char* max;
        bool tableKind;
        const char* typed;
        bool refused;
    } limits[] = {{"300", true, "301", true},
                  {"300", true, "300", false},
                  {"300", false, "301", false},
                  {"", true, "9999", false}};
    for (const auto& c : limits)
        EXPECT_EQ(!ComandaLimitRefusal(c.max, c.tableKind, c.typed).isEmpty(), c.refused) << c.typed;
    EXPECT_EQ(ComandaLimitRefusal("300", true, "301"), "Liberado somente até comanda 300");

    // Eight digits lose the last one, while nine are left as they are, so the cut depends on the
    // exact length.
    EXPECT_EQ(CutComanda("12345678"), "1234567");
    EXPECT_EQ(CutComanda("123456789"), "123456789");
    for (const char* none : {"12-3", "1,5", "*2", ""}) EXPECT_FALSE(ComandaCardNumber(none).has_value()) << none;
    // Leading zeros do not count. The -1 makes a missing number fail the comparison.
    EXPECT_EQ(ComandaCardNumber("0077").value_or(-1), 77);
    // Length decides here: 13 digits are read as a barcode, while ten digits are still a table
    // number.
    EXPECT_TRUE(TableTextIsBarcode("7891000000010"));
    EXPECT_FALSE(TableTextIsBarcode("9999999999"));
    EXPECT_FALSE(TableTextIsBarcode("0"));
}

// A table for NeighbourhoodKey. Enter goes into the list when the text is not empty, differs from
// the one the field was entered with and a list is shown. Down needs just the list, and Esc goes
// back regardless.
TEST(PosFieldRules, TheNeighbourhoodFieldMovesIntoTheListOnlyForANewText)
{
    using M = TFieldMove;
    const struct {
        bool enter, down, escape;
        const char *text, *entered;
        bool list;
        M move;
    } cases[] = {
        {true, false, false, "CEN", "", true, M::List},    // a new text with matches
        {true, false, false, "CEN", "", false, M::Next},   // no list shown
        {true, false, false, "CEN", "CEN", true, M::Next}, // the text the field was entered with
        {true, false, false, "", "", true, M::Next},       // Enter without a text
        {false, true, false, "", "", true, M::List},       // Down into the list
        {false, true, false, "", "", false, M::Next},      // Down without one
        {false, false, true, "CEN", "", true, M::Back},    // Esc
        {false, false, false, "CEN", "", true, M::Stay},   // any other key
    };
    for (const auto& c : cases)
        EXPECT_EQ(NeighbourhoodKey(c.enter, c.down, c.escape, c.text, c.entered, c.list), c.move)
            << c.enter << c.down << c.escape << ' ' << c.text << '/' << c.entered << ' ' << c.list;
}

// The change field is for cash: the form chosen on the screen or the one the sale row holds.
TEST(PosFieldRules, ADeliveryInCashTakesTheChange)
{
    EXPECT_TRUE(DeliveryInCash("DINHEIRO", ""));
    EXPECT_TRUE(DeliveryInCash("", "DINHEIRO"));
    // Either value is enough, so a sale row still holding cash opens the change field although a
    // card is chosen on the screen.
    EXPECT_TRUE(DeliveryInCash("CARTAO", "DINHEIRO"));
    EXPECT_FALSE(DeliveryInCash("CARTAO", "CHEQUE"));
    // The comparison is case-sensitive.
    EXPECT_FALSE(DeliveryInCash("dinheiro", ""));
}

// The seller kept at the station is written to its config.ini; one let go leaves none kept.
TEST(PosFieldRules, TheSellerKeptAtTheStation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The second argument says whether to keep the seller. The later call passes the same code and
    // name with false, and both must still be written as empty.
    cadVendaMercadoDados::KeepSeller(dir.path(), true, "5", "CARLOS");
    std::optional<cadVendaMercadoDados::TStationIni> ini = cadVendaMercadoDados::ReadStationIni(dir.path());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->SellerCode, "5");
    EXPECT_EQ(ini->SellerName, "CARLOS");
    cadVendaMercadoDados::KeepSeller(dir.path(), false, "5", "CARLOS");
    ini = cadVendaMercadoDados::ReadStationIni(dir.path());
    ASSERT_TRUE(ini);
    EXPECT_EQ(ini->SellerCode, "");
    EXPECT_EQ(ini->SellerName, "");
}

// Covers three rules of the identification: the number a named bill gets, whether a line fits the
// credit limit, and the key by which a merged bill is found again.
TEST(PosFieldRules, BillNumbersCreditAndMergeTotals)
{
    // current, threshold, header, only tables, lowest, highest -> number
    const struct {
        int current, threshold;
        bool header, onlyTables;
        // A current number below the threshold is replaced. In header mode the new one lies one
        // under the lowest: -5 gives -6, while 0 or 7 gives -1, so it is negative. Otherwise it is
        // the highest plus one, 12 to 13. With tables only, the current 4 is replaced too, and 600
        // gives 601. At threshold -1 a current 0 stays.
        int lowest, highest, expected;
    } cases[] = {{0, 1, true, false, -5, 0, -6},  {0, 1, true, false, 0, 0, -1},   {0, 1, true, false, 7, 7, -1},
                 {0, 1, false, false, 0, 12, 13}, {4, 1, true, false, -5, 0, 4},   {4, 1, true, true, 0, 600, 601},
                 {0, -1, true, false, -5, 0, 0},  {-3, -1, true, false, -5, 0, -6}};
    for (const auto& c : cases)
        EXPECT_EQ(IdentifiedBillNumber(c.current, c.threshold, c.header, c.onlyTables, c.lowest, c.highest), c.expected)
            << c.current << " " << c.lowest << " " << c.highest;

    TCreditCheck c;
    c.Limit = rtl::Currency(70.0);
    c.Total = rtl::Currency(0.0);
    // The total and the pending line may use up the limit exactly: 0 + 70 against 70 fits. The
    // next check adds 0,0001, and that is already too much.
    c.PendingLine = rtl::Currency(70.0);
    EXPECT_TRUE(CreditFits(c));
    c.PendingLine = rtl::Currency(70.0001);
    EXPECT_FALSE(CreditFits(c));
    c.Overridden = true;
    EXPECT_TRUE(CreditFits(c));
    c.Overridden = false;
    c.NoLimit = true;
    EXPECT_TRUE(CreditFits(c));
    c.NoLimit = false;
    // With a negative limit the line is refused although -2 is less than -1, so the rule is more
    // than a comparison of two numbers.
    c.Limit = rtl::Currency(-1.0);
    c.PendingLine = rtl::Currency(-2.0);
    EXPECT_FALSE(CreditFits(c));

    // The merged bill found again (walk-in customer 1, bill 40): by the comanda's table, by its
    // customer, else by its number.
    const struct {
        bool byComanda;
        // The key in use is filled and the others hold their unused values: 0 for the table and
        // the bill, -1 for the customer. Table 0 with the comanda mode, the walk-in customer and
        // customer 0 all fall back to bill 40.
        int table, customer, byTable, byCustomer, bySale;
    } reloads[] = {{true, 12, 7, 12, -1, 0},
                   {true, 0, 7, 0, -1, 40},
                   {false, 12, 7, 0, 7, 0},
                   {false, 12, 1, 0, -1, 40},
                   {false, 0, 0, 0, -1, 40}};
    for (const auto& reload : reloads) {
        // The arguments after the customer are the walk-in customer's code, 1, and the bill's
        // number, 40.
        const TMergeReload r = MergeReload(reload.byComanda, reload.table, reload.customer, 1, 40);
        EXPECT_EQ(QList<int>({r.Table, r.Customer, r.Sale}),
                  QList<int>({reload.byTable, reload.byCustomer, reload.bySale}))
            << reload.byComanda << " " << reload.table << " " << reload.customer;
    }
    // The company's name is trimmed, and with no number the message ends after the word and its
    // space.
    EXPECT_EQ(PanelMessage(" LANCHES BOM ", ""), "LANCHES BOM.  SENHA ");
}

// Adds a registered customer, number 7, and helpers that write sales straight to the database or
// work the header fields as an operator would.
class PosFieldsTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, TIPO_CLIENTE) VALUES (7, 'MARIA "
                "SILVA', 'MARIA', 'ATIVO', 'FÍSICA')");
    }
    // A sale of another moment, as the phone lookup and the merge find them.
    void AddSale(int key, const QVariantMap& columns)
    {
        // These four columns are written for every sale, so a caller must not pass them again: an
        // INSERT that names a column twice is refused. A test that needs another BO_ORCAMENTO
        // changes it with an UPDATE afterwards.
        QStringList names{"NOTA_FISCAL", "NF", "ENTRADA_SAIDA", "BO_ORCAMENTO"};
        QVariantList values{key, key, "SAÍDA", ""};
        // Names and values grow together, which keeps each value under its own column whatever
        // order the map gives them.
        for (auto it = columns.begin(); it != columns.end(); ++it) {
            names << it.key();
            values << it.value();
        }
        // The statement gets as many question marks as there are names.
        st.Exec("INSERT INTO VENDA (" + names.join(",") + ") VALUES (" + QStringList(names.size(), "?").join(",") + ")",
                values);
    }
    // A line of one unit without a discount, so the unit price, the gross value and the value sold
    // are the same. It does not touch the sale's totals; a caller has to give them to AddSale.
    void Line(int sale, double value, int product = 1)
    {
        st.Exec(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_PRODUTO, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO, DESCONTO, SERVICO) "
            "VALUES (?, ?, 1, ?, ?, ?, 0, 'ITEM')",
            {sale, product, value, value, value});
    }
    // Leaves the table field as the operator does: typed, then the focus elsewhere.
    void TypeTable(const QString& text)
    {
        // What the field writes on leaving it, then its exit step.
        screen->suiDBEdit1Enter(screen->suiDBEdit1);
        TField* table = screen->suiDBEdit1->Field();
        screen->tbVendaMercado->HandOverEdit(*table, [&] { table->SetAsString(text); });
        screen->suiDBEdit1Exit(screen->suiDBEdit1);
    }
    void TableKey(const QString& text, Word key)
    {
        // The text goes into the control and not into the sale's field, as it does while the
        // operator is still typing. The key then decides what becomes of it.
        screen->suiDBEdit1Enter(screen->suiDBEdit1);
        screen->suiDBEdit1->SetText(text);
        screen->suiDBEdit1KeyDown(screen->suiDBEdit1, key, {});
    }
    void Phone(const QString& text)
    {
        // The delivery panel is shown first, and then the exit step of the phone field runs
        // directly, so the test does not depend on where the focus goes.
        screen->Panel27->SetVisible(true);
        screen->Delivery->suiDBEdit6->SetText(text);
        screen->Delivery->PhoneExit();
    }
};

// ---- Table field ------------------------------------------------------------------------------

TEST_F(PosFieldsTest, TableFieldExitsAsATable)
{
    Company("EMPRESA_RAMOATIVIDADE = 'RESTAURANTE POPULAR'"); // sales start at a table ("Mesa")
    Open();
    screen->MaxComanda = "300";
    // Dialogs are announced before the action that brings them up, because the action does not
    // return until the dialog has its answer.
    vcltest::ExpectDialog("Liberado somente até comanda 300");
    TypeTable("301");
    // A refused number is not kept in the sale, so the field is NULL and not 301.
    EXPECT_TRUE(Sale("NOTA_MESA").isNull());
    TypeTable("300");
    EXPECT_EQ(Sale("NOTA_MESA").toInt(), 300);
    EXPECT_EQ(screen->LookupTable, 300);

    // A registered card under kind 'P'.
    screen->MaxComanda.clear();
    screen->TableKind = "P";
    st.Exec("INSERT INTO CAD_COMANDA (COMANDA_CODIGO, COMANDA_NUMERO, COMANDA_TIPO) VALUES (1, '77', 'CLIENTE')");
    vcltest::ExpectDialog("COMANDA JÁ CADASTRADA COMO CLIENTE!");
    TypeTable("77");
    EXPECT_NE(Sale("NOTA_MESA").toInt(), 77);

    // 8 digits are cut to 7; numbered sales keep what was typed and are still looked up by the cut number.
    screen->TableKind = "M";
    TypeTable("12345678");
    EXPECT_EQ(Sale("NOTA_MESA").toInt(), 1234567);
    // The arguments say that the sale is numbered. Then there is nothing to put back into the
    // field, so Cut is empty, but Lookup still holds the seven digits 1234567.
    const cadVendaMercadoPlanos::TTableRefusal numbered =
        cadVendaMercadoPlanos::TableRefusal(*st.db->Database(), "", false, true, "12345678", true);
    EXPECT_EQ(numbered.Kind, cadVendaMercadoPlanos::TTableRefusal::None);
    EXPECT_FALSE(numbered.Cut.has_value());
    EXPECT_EQ(numbered.Lookup, 1234567);
}

TEST_F(PosFieldsTest, LeavingTheTableFieldOfAStartedScreenRunsItsExit)
{
    // The creation takes the table field's exit handler off; the first paint gives it back.
    Company("EMPRESA_RAMOATIVIDADE = 'RESTAURANTE POPULAR'");
    Open();
    screen->MaxComanda = "300";
    // Moves the real focus instead of calling the handlers, unlike TypeTable. A handler that was
    // not connected again would go unnoticed if the test called it itself.
    screen->suiDBEdit1->SetFocus();
    TField* table = screen->suiDBEdit1->Field();
    screen->tbVendaMercado->HandOverEdit(*table, [&] { table->SetAsString("301"); });
    // Has to be announced before the focus moves, since leaving the field is what asks.
    vcltest::ExpectDialog("Liberado somente até comanda 300");
    screen->suiEdit1->SetFocus();
    EXPECT_TRUE(Sale("NOTA_MESA").isNull());
}

// A 13-digit code typed into the table field is taken as a product. It starts another sale with
// that product in it, and the first sale keeps its table and its single line.
TEST_F(PosFieldsTest, BarcodeReadIntoTheTableFieldGoesToTheNextSale)
{
    Open();
    TypeTable("5");
    Ring("45");
    const int first = screen->CurrentSale();
    ASSERT_EQ(Sale("NOTA_MESA").toInt(), 5);
    Product(4, 10002, "7891000100019", "MILHO", 4.0, 10);
    TableKey("7891000100019", VK_RETURN);
    // Asserted, because the queries below would otherwise look at the first sale and report
    // misleading results.
    ASSERT_NE(screen->CurrentSale(), first);
    EXPECT_EQ(st.Value("SELECT COD_PRODUTO FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toInt(), 4);
    EXPECT_TRUE(Sale("NOTA_MESA").isNull());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {first}).toInt(), 1);
}

TEST_F(PosFieldsTest, NumberedSaleClosedMeanwhileAndUnprintedLines)
{
    Company("PDVNUMERADO = 'S'");
    AddSale(900, {{"NOTA_MESA", 900}, {"FORMA_PAGAMENTO", "DINHEIRO"}});
    // Done separately because AddSale writes this column itself.
    st.Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = 900");
    Open();
    const int own = screen->CurrentSale();
    vcltest::ExpectDialog("Venda já encerrada!");
    TypeTable("900");
    // The screen refuses to load the closed sale, its own sale keeps its number, and sale 900 is
    // left as it was.
    EXPECT_NE(screen->CurrentSale(), 900);
    EXPECT_EQ(st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = ?", {own}).toInt(), own);
    EXPECT_EQ(st.Value("SELECT BO_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = 900").toString(), "N");

    // A snack bar's counter sale with an unprinted line keeps the operator.
    Company("PDVNUMERADO = 'N', EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Station("ECF_IMPRESSORA_NFCE = 'TERMICA'");
    // (without the price confirmation a snack bar asks for whole quantities)
    dadosF->NoItemConfirm = true;
    Ring("45");
    // Turns the sale into the kind that is checked for unprinted lines. It goes through the
    // screen's own table, so the row the screen holds and the stored one stay the same.
    PosHeaderWriter::PostColumns(*screen->tbVendaMercado, {{"VENDA_ENTREGAR", "B"}});
    vcltest::ExpectDialog("NÃO IMPRESSO! Deseja sair sem imprimir?", mrNo);
    // True means that the operator stays: the answer No keeps the sale on the screen, and Yes lets
    // it go.
    EXPECT_TRUE(screen->VerificaSeFoiImpresso());
    vcltest::ExpectDialog("NÃO IMPRESSO! Deseja sair sem imprimir?", mrYes);
    EXPECT_FALSE(screen->VerificaSeFoiImpresso());
}

// ---- Seller, return ---------------------------------------------------------------------------

TEST_F(PosFieldsTest, FixingTheSellerAndTheReturnMark)
{
    Company("EMPRESA_VENDEDOR_PDV = 'S', COD_CFOP_DEV_VENDA_DENTRO = '1.202'");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (5, 'CARLOS', 'ATIVO')");
    Open();
    ASSERT_TRUE(screen->suiEdit2->isEnabled());
    screen->suiEdit2->SetText("5");
    EXPECT_EQ(screen->Label42->Caption(), "CARLOS");
    // An unknown code shows a message in place of the name, and a blank one clears it.
    screen->suiEdit2->SetText("6");
    EXPECT_EQ(screen->Label42->Caption(), "NÃO ENCONTRADO");
    // A cleared code leaves no name behind.
    screen->suiEdit2->SetText(" ");
    EXPECT_EQ(screen->Label42->Caption(), "");
    screen->suiEdit2->SetText("5");
    screen->suiCheckBox5->SetChecked(true);
    EXPECT_FALSE(screen->suiEdit2->isEnabled());
    // The program folder's config.ini, found as Windows finds it (CONFIG.INI is the same file).
    const QString ini = win::ResolveCase(QDir(dadosF->WorkingFolder()).filePath("config.ini"));
    {
        // The file is opened anew in each block, so the values come from the disk after the check
        // box has acted and not from an earlier reading.
        rtl::TIniFile f(ini);
        EXPECT_EQ(f.ReadString("GARCOM", "CODIGO", "?"), "5");
        EXPECT_EQ(f.ReadString("GARCOM", "NOME", "?"), "CARLOS");
    }
    screen->suiCheckBox5->SetChecked(false);
    EXPECT_TRUE(screen->suiEdit2->isEnabled());
    {
        rtl::TIniFile f(ini);
        EXPECT_EQ(f.ReadString("GARCOM", "CODIGO", "?"), "");
        EXPECT_EQ(f.ReadString("GARCOM", "NOME", "?"), "");
    }

    // The return mark changes two columns together. The operation code comes from the company's
    // setting, 1.202, and unmarking brings back the 5.102 of a normal sale along with the status.
    screen->suiCheckBox2->SetChecked(true);
    EXPECT_EQ(Sale("STATUS").toString(), "DEVOLUÇÃO");
    EXPECT_EQ(Sale("COD_CFOP").toString(), "1.202");
    screen->suiCheckBox2->SetChecked(false);
    EXPECT_EQ(Sale("STATUS").toString(), "NORMAL");
    EXPECT_EQ(Sale("COD_CFOP").toString(), "5.102");
}

// ---- Phone lookup -----------------------------------------------------------------------------

TEST_F(PosFieldsTest, PhoneLookupFindsEarlierDeliveriesAndTheRegister)
{
    st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_VLTAXA, BAIRRO_STATUS) VALUES (3, 'JARDIM', "
            "7.5, 'ATIVO')");
    // Names the product the delivery fee is entered as. The fee itself comes from the
    // neighbourhood, 7,50.
    Company("COD_PRODUTO_TAXA = 3");
    // The oldest sale and the only one of these with an address, so it is found past the newer
    // ones. Its phone is stored in the short form, its identification ends in a time, and it was
    // to be paid in cash.
    AddSale(801, {{"VENDA_ENTREGAR_TELEFONE", "(11)9999-9999"},
                  {"VENDA_ENTREGAR_LOCAL", "RUA DAS FLORES, 12 - JARDIM"},
                  {"NOTA_IDENTIFICACAO", "MARIA 19:45"},
                  {"TOTAL_BRUTO", 30.0},
                  {"TOTAL_LIQUIDO", 30.0},
                  {"BAIRRO_CODIGO", 3},
                  {"BAIRRO_NOME", "JARDIM"},
                  {"NOTA_FORMAPGTO_ENTREGA", "DINHEIRO"},
                  {"NOTA_TROCOPARA", 50.0},
                  {"DT_VENDA", QDateTime(QDate(2026, 3, 1), QTime(19, 45))}});
    // This sale and the next two have no address and mix both phone forms. They are newer than the
    // first, so they push it out of the list of three.
    AddSale(802, {{"VENDA_ENTREGAR_TELEFONE", "(11)99999-9999"},
                  {"TOTAL_BRUTO", 12.0},
                  {"TOTAL_LIQUIDO", 12.0},
                  {"DT_VENDA", QDateTime(QDate(2026, 3, 2), QTime(12, 0))}});
    AddSale(803, {{"VENDA_ENTREGAR_TELEFONE", "(11)99999-9999"},
                  {"TOTAL_BRUTO", 14.0},
                  {"TOTAL_LIQUIDO", 14.0},
                  {"DT_VENDA", QDateTime(QDate(2026, 3, 3), QTime(12, 0))}});
    AddSale(804, {{"VENDA_ENTREGAR_TELEFONE", "(11)9999-9999"},
                  {"TOTAL_BRUTO", 16.0},
                  {"TOTAL_LIQUIDO", 16.0},
                  {"DT_VENDA", QDateTime(QDate(2026, 3, 4), QTime(12, 0))}});
    AddSale(805, {{"VENDA_ENTREGAR_TELEFONE", "(11)9999-9999"}, {"TOTAL_BRUTO", 0.0}, {"TOTAL_LIQUIDO", 0.0}});
    Open();

    // The typed form with the extra 9 finds the delivery stored without it.
    vcltest::ExpectDialog("Endereço encontrado:\nRUA DAS FLORES, 12 - JARDIM\nDeseja utilizar", mrYes);
    vcltest::ExpectDialog("Deseja lançar a taxa de entrega?", mrYes);
    Phone("(11)99999-9999");
    // The time stored with the name is cut off: MARIA 19:45 becomes MARIA.
    EXPECT_EQ(Sale("NOTA_IDENTIFICACAO").toString(), "MARIA");
    EXPECT_EQ(Sale("VENDA_ENTREGAR_LOCAL").toString(), "RUA DAS FLORES, 12 - JARDIM");
    // The sale keeps the phone as it was typed, not the form under which the earlier delivery was
    // found.
    EXPECT_EQ(Sale("VENDA_ENTREGAR_TELEFONE").toString(), "(11)99999-9999");
    EXPECT_EQ(Sale("BAIRRO_CODIGO").toInt(), 3);
    EXPECT_DOUBLE_EQ(Sale("NOTA_TROCOPARA").toDouble(), 50.0);
    EXPECT_EQ(screen->Neighbourhoods->Text(), "JARDIM");
    // The change field is open because the delivery found was to be paid in cash.
    EXPECT_TRUE(screen->Delivery->suiDBEdit10->isEnabled());
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT VL_UNIT FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 3", {screen->CurrentSale()})
            .toDouble(),
        7.5);
    // The three newest sales with a gross total, the zero one left out.
    EXPECT_TRUE(screen->Delivery->Label17->Caption().startsWith("Últimas Vendas: 04/03/2026"))
        << screen->Delivery->Label17->Caption().toStdString();
    // Each sale listed has one amount, so the number of amounts is the number of sales.
    EXPECT_EQ(screen->Delivery->Label17->Caption().count(" R$ "), 3);
    EXPECT_FALSE(screen->Delivery->Label17->Caption().contains("01/03/2026"));
    EXPECT_TRUE(screen->Delivery->FlatButton26->Visible());
    EXPECT_FALSE(vcltest::SavePng(screen.get(), "pdv_entrega_telefone").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(screen.get()));

    // Six digits only post the phone and clear the last sales.
    Phone("123456");
    EXPECT_EQ(Sale("VENDA_ENTREGAR_TELEFONE").toString(), "123456");
    EXPECT_TRUE(screen->Delivery->Label17->Caption().isEmpty());
    // ... even where an earlier delivery went to those digits.
    AddSale(806, {{"VENDA_ENTREGAR_TELEFONE", "123456"},
                  {"VENDA_ENTREGAR_LOCAL", "RUA B, 1"},
                  {"TOTAL_BRUTO", 5.0},
                  {"TOTAL_LIQUIDO", 5.0}});
    // Asked below the screen, with a sale that matches these digits exactly. The empty answer
    // shows that the length of the number ends the lookup, not the lack of a match.
    const cadVendaMercadoPlanos::TPhoneFill shortPhone =
        cadVendaMercadoPlanos::PhoneFill(*st.db->Database(), PhoneForms("123456"), 0, false);
    EXPECT_TRUE(shortPhone.Question.isEmpty());
    EXPECT_TRUE(shortPhone.LastSales.isEmpty());
}

TEST_F(PosFieldsTest, PhoneLookupInTheCustomerRegister)
{
    // The register holds the phone without the extra 9 and the test types it with it. The missing
    // number shows up as S/N in the address.
    st.Exec("UPDATE CLIENTES SET CELULAR = '(21)8888-7777', ENDERECO_RESIDENCIAL = 'RUA B', NR_RESIDENCIAL = NULL, "
            "BAIRRO_RESIDENCIAL = 'CENTRO' WHERE COD_CLIENTE = 7");
    Open();
    vcltest::ExpectDialog("Endereço encontrado:\nRUA B, S/N - CENTRO\nDeseja utilizar", mrYes);
    Phone("(21)98888-7777");
    EXPECT_EQ(Sale("NOTA_IDENTIFICACAO").toString(), "MARIA SILVA");
    EXPECT_EQ(Sale("VENDA_ENTREGAR_LOCAL").toString(), "RUA B, S/N - CENTRO");
    // No sale went to this phone, so an address from the register comes without a list of last
    // sales.
    EXPECT_TRUE(screen->Delivery->Label17->Caption().isEmpty());
    // An identified sale is not asked again.
    Phone("(21)98888-7777");
    // The texts shown are collected over the whole test, so one match after two calls means that
    // the second call did not ask.
    EXPECT_EQ(vcltest::ShownTexts().filter("Endereço encontrado").size(), 1);
}

TEST_F(PosFieldsTest, DeliveryCustomerSearch)
{
    st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_VLTAXA, BAIRRO_STATUS) VALUES (4, 'VILA NOVA', "
            "5, 'ATIVO')");
    // The neighbourhood is given by its code, and the address must show the name that belongs to
    // it.
    st.Exec("UPDATE CLIENTES SET TELEFONE_RESIDENCIAL = '(11)3333-4444', ENDERECO_RESIDENCIAL = 'RUA C', "
            "NR_RESIDENCIAL = '9', "
            "BAIRRO_CODIGO = 4 WHERE COD_CLIENTE = 7");
    Open();
    // The function runs on the search form when it is shown and stands for the operator's choice
    // by setting the customer's code.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& f) { f.CustomerCode = 7; });
    screen->Delivery->FlatButton22->Click();
    EXPECT_EQ(Sale("NOTA_IDENTIFICACAO").toString(), "MARIA SILVA");
    EXPECT_EQ(Sale("VENDA_ENTREGAR_LOCAL").toString(), "RUA C, 9 - VILA NOVA");
    EXPECT_EQ(Sale("VENDA_ENTREGAR_TELEFONE").toString(), "(11)3333-4444");
    EXPECT_EQ(Sale("COD_CLIENTE").toInt(), 7);
    EXPECT_TRUE(screen->Panel27->Visible());
    // The code -1 means that nobody was chosen; the delivery panel then closes.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& f) { f.CustomerCode = -1; });
    screen->Delivery->FlatButton22->Click();
    EXPECT_FALSE(screen->Panel27->Visible());
}

// ---- Identification and merge -----------------------------------------------------------------

class PosIdentifyTest : public PosFieldsTest {
protected:
    void SetUp() override
    {
        PosFieldsTest::SetUp();
        Company("PDVNUMERADO = 'S'");
        // The user is no supervisor, so the permission in the last column is what lets this
        // password count. The tests type it in lower case although the hash was made from upper
        // case.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR, USUARIOS_MERC_CANCELAR) VALUES (60, "
                "'GERENTE', ?, 'ATIVO', 'N', 'S')",
                {dbsecurity::HashPassword("SEGREDO")});
        Product(4, 500, "", "TV", 80.0, 10);
    }
    // The screen's sale as a fresh bill without a number.
    void Unnumbered() { PosHeaderWriter::PostColumns(*screen->tbVendaMercado, {{"NOTA_MESA", QVariant()}}); }
    // Announces the search form and what it will return. The values are captured by copy because
    // the function runs later, after this helper has returned.
    void Choose(int code, const QString& name)
    {
        vcltest::ExpectModal<TcadBuscaClienteF>([=](TcadBuscaClienteF& f) {
            f.CustomerCode = code;
            f.CustomerName = name;
        });
    }
    // The customer chosen in the search, taken by the identify button.
    void Identify(int code, const QString& name)
    {
        Choose(code, name);
        screen->FlatButton3->Click();
    }
};

// Checks the number given to a named bill and the customer's remaining credit, then goes through
// the override with a wrong password, a refusal and the right password.
TEST_F(PosIdentifyTest, NamedCustomerGetsABillBelowTheLowestAndIsHeldToTheLimit)
{
    AddSale(700, {{"NOTA_MESA", -3}, {"NOTA_IDENTIFICACAO", "JOAO"}, {"COD_CLIENTE", 1}, {"TOTAL_LIQUIDO", 5.0}});
    // The lowest number of the three, but on a deleted sale, so it does not count. The lowest live
    // one is -4 and the new bill becomes -5, a number the deleted sale still carries.
    AddSale(701, {{"NOTA_MESA", -5},
                  {"NOTA_IDENTIFICACAO", "ANA"},
                  {"COD_CLIENTE", 1},
                  {"TOTAL_LIQUIDO", 5.0},
                  {"EXCLUIDO", "S"}});
    AddSale(702, {{"NOTA_MESA", -4}, {"NOTA_IDENTIFICACAO", "RITA"}, {"COD_CLIENTE", 1}, {"TOTAL_LIQUIDO", 5.0}});
    st.Exec("UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 100 WHERE COD_CLIENTE = 7");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA) VALUES (1, 7, 30, 'N')");
    // This instalment was already received and must not reduce the credit. The limit of 100 less
    // the open 30 leaves the 70,00 shown below.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA) VALUES (2, 7, 500, 'S')");
    Open();
    Unnumbered();
    Identify(7, "MARIA SILVA");
    EXPECT_EQ(Sale("NOTA_MESA").toInt(), -5);
    EXPECT_EQ(Sale("NOTA_IDENTIFICACAO").toString(), "MARIA SILVA");
    EXPECT_EQ(Sale("COD_CLIENTE").toInt(), 7);
    EXPECT_EQ(screen->Label19->Caption(), "LIMITE: 70,00");

    // 80,00 goes over: a wrong password refuses the line, the right one releases the sale.
    vcltest::ExpectDialog("Limite Excedido! Deseja digitar a senha de um administrador?", mrYes);
    vcltest::ExpectInput("Senha master", "ERRADA");
    vcltest::ExpectDialog("SENHA INVÁLIDA!");
    Ring("500");
    EXPECT_EQ(Lines(), 0);
    // Asked again because the failed attempt released nothing. Declining leaves the line out
    // without asking for a password.
    vcltest::ExpectDialog("Limite Excedido! Deseja digitar a senha de um administrador?", mrNo);
    Ring("500");
    EXPECT_EQ(Lines(), 0);
    vcltest::ExpectDialog("Limite Excedido! Deseja digitar a senha de um administrador?", mrYes);
    vcltest::ExpectInput("Senha master", "segredo");
    Ring("500");
    EXPECT_EQ(Lines(), 1);
    Ring("500"); // not asked again for this sale
    EXPECT_EQ(Lines(), 2);
}

// The override box is the sale's own: its caption, a masked text, and the supervisor found is the
// one who authorised the sale.
TEST_F(PosIdentifyTest, TheCreditOverrideAsksInItsOwnBoxAndKeepsTheSupervisor)
{
    st.Exec("UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 50 WHERE COD_CLIENTE = 7");
    Open();
    Unnumbered();
    // The customer has to be identified before the product is entered, since the limit checked is
    // that customer's: 80,00 against 50,00.
    Identify(7, "MARIA SILVA");
    vcltest::ExpectDialog("Limite Excedido! Deseja digitar a senha de um administrador?", mrYes);
    vcltest::ExpectInput("Senha master", "segredo");
    Ring("500");
    EXPECT_EQ(Lines(), 1);
    const auto& shown = vcltest::ShownDialogs();
    // The question and the password box are in the same list of dialogs, so the box is found by
    // its kind and not by its position.
    const auto box = std::find_if(shown.begin(), shown.end(),
                                  [](const TDialogRequest& d) { return d.Kind == TDialogRequest::Input; });
    // Asserted, because the iterator is read right after it.
    ASSERT_NE(box, shown.end());
    EXPECT_EQ(box->Caption, "Senha master");
    EXPECT_EQ(box->PasswordChar, QLatin1Char('*'));
    // The code of the user whose password was accepted, as created in SetUp.
    EXPECT_EQ(dadosF->AuthorisingUserCode, 60);
}

// A kit is held to the limit as a whole: asked once, before its transaction (the dialog guard
// fails the test otherwise), and refused whole.
TEST_F(PosIdentifyTest, AKitOverTheLimitIsAskedOnceBeforeItsTransaction)
{
    st.Exec("UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 100 WHERE COD_CLIENTE = 7");
    Product(20, 600, "", "CESTA", 0, 0, "KIT");
    // This product's own price is 7, but the kit sells it at 6, so the kit's total shows which
    // price was used: 80 + 4 x 6 = 104, and not 108.
    Product(21, 601, "", "OLEO", 7, 10);
    st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (20, 1, 4, 1, 80)");
    st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (20, 2, 21, 4, 6)");
    Open();
    Unnumbered();
    Identify(7, "MARIA SILVA");
    // 80,00 + 24,00 goes over 100,00 though its first component alone would not.
    vcltest::ExpectDialog("Limite Excedido! Deseja digitar a senha de um administrador?", mrNo);
    Ring("600");
    EXPECT_EQ(Lines(), 0);
    // Two components go into one question, so the count is one.
    EXPECT_EQ(vcltest::ShownTexts().filter("Limite Excedido").size(), 1);
    // The stock of a component is unchanged after the refusal, which shows that no part of the kit
    // was entered.
    EXPECT_DOUBLE_EQ(Stock(21), 10);
    vcltest::ExpectDialog("Limite Excedido! Deseja digitar a senha de um administrador?", mrYes);
    vcltest::ExpectInput("Senha master", "segredo");
    Ring("600");
    EXPECT_EQ(Lines(), 2);
    // The kit takes 4 units, so 10 becomes 6.
    EXPECT_DOUBLE_EQ(Stock(21), 6);
    EXPECT_DOUBLE_EQ(Sale("TOTAL_LIQUIDO").toDouble(), 104);
}

// The no-limit mark follows the customer identified: one without a limit sets it, a limit that is
// checked clears it, and the walk-in customer's own limit leaves it as it was.
TEST_F(PosIdentifyTest, TheNoLimitMarkFollowsTheCustomerIdentified)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (8, 'JOSE', 'ATIVO')");
    st.Exec("UPDATE CLIENTES SET CLI_VL_LIMITE_MENSAL = 100 WHERE COD_CLIENTE IN (1, 7)");
    Open();
    Unnumbered();
    // The rows run one after another on the same open sale. The mark is set by hand before each
    // one, so the result depends on the customer and on that starting value, not on the row
    // before.
    const struct {
        int code;
        const char* name;
        bool before, after;
    } steps[] = {
        {8, "JOSE", false, true},
        {7, "MARIA SILVA", true, false},
        {1, "CONSUMIDOR", true, true},
        {1, "CONSUMIDOR", false, false},
    };
    for (const auto& s : steps) {
        screen->NoCreditLimit = s.before;
        Identify(s.code, s.name);
        EXPECT_EQ(screen->NoCreditLimit, s.after) << s.name << ' ' << s.before;
    }
}

// Replaces the fingerprint reader with one that takes its finger from a file. The reader is shared
// by the whole program, so TearDown removes it for the tests that follow.
class PosFingerprintTest : public PosIdentifyTest {
protected:
    void SetUp() override
    {
        PosIdentifyTest::SetUp();
        auto scanner = std::make_unique<devices::TFileFingerprintScanner>();
        // The device layer takes ownership of the reader in the next step, and this pointer stays
        // valid just until another reader is set. Present must not be called after that.
        scanner_ = scanner.get();
        devices::SetFingerprintScanner(std::move(scanner));
        folder_ = st.home + "/dados";
        QDir().mkpath(folder_);
    }
    void TearDown() override
    {
        devices::SetFingerprintScanner(nullptr);
        PosIdentifyTest::TearDown();
    }
    // Writes the given bytes to one file, replacing the previous finger, and lays it on the
    // reader. Equal bytes stand for the same finger in these tests.
    void Present(const QByteArray& ridges)
    {
        const QString path = folder_ + "/dedo.fir";
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ridges);
        f.close();
        scanner_->PresentFinger(path);
    }
    // Presents the finger and stores it for the customer; an empty text from Enrol means success.
    // The customer need not exist in the database, which one test uses. The finger stays on the
    // reader afterwards.
    void Enrol(int customer, const QByteArray& ridges)
    {
        Present(ridges);
        EXPECT_TRUE(ClientesDigitais::TFingerprintFiles(folder_).Enrol(customer).isEmpty());
    }
    // The data folder is set after opening, so that the screen looks for the fingerprints where
    // Enrol stored them.
    TcadVendaMercadoF& OpenHere()
    {
        Open();
        screen->DataFolder = folder_ + "/";
        return *screen;
    }
    devices::TFileFingerprintScanner* scanner_ = nullptr;
    QString folder_;
};

// Recognising the finger leads to the customer, and the customer to the open bill. The failures
// after it must leave that bill on the screen.
TEST_F(PosFingerprintTest, FingerprintOpensTheCustomersBillAndTheGateRefusesOthers)
{
    AddSale(710, {{"NOTA_MESA", -2}, {"NOTA_IDENTIFICACAO", "MARIA"}, {"COD_CLIENTE", 7}, {"TOTAL_LIQUIDO", 15.0}});
    Line(710, 15);
    Enrol(7, "maria-indicador");
    OpenHere();
    Present("maria-indicador");
    screen->FlatButton2Digital->Click();
    EXPECT_EQ(screen->CurrentSale(), 710);
    EXPECT_TRUE(screen->FlatButton2Digital->isEnabled());

    // An unknown finger, the finger of a customer no longer registered, then no reader at all.
    Present("outro-dedo");
    vcltest::ExpectDialog("Falha no reconhecimento!");
    screen->FlatButton2Digital->Click();
    // Customer 99 has a stored finger but no row in the register. The message is the same as for
    // an unknown finger.
    Enrol(99, "removido-polegar");
    Present("removido-polegar");
    vcltest::ExpectDialog("Falha no reconhecimento!");
    screen->FlatButton2Digital->Click();
    // From here on there is no reader, and the button has a message of its own for that.
    devices::SetFingerprintScanner(nullptr);
    vcltest::ExpectDialog("Aparelho biométrico não conectado!");
    screen->FlatButton2Digital->Click();
    EXPECT_EQ(screen->CurrentSale(), 710);
}

TEST_F(PosFingerprintTest, ACustomerEnrolledAtTheCustomerScreenIsIdentifiedAtThePointOfSale)
{
    AddSale(710, {{"NOTA_MESA", -2}, {"NOTA_IDENTIFICACAO", "MARIA"}, {"COD_CLIENTE", 7}, {"TOTAL_LIQUIDO", 15.0}});
    Line(710, 15);
    // Both screens take the folder from the station's database name: its shared data folder.
    dadosF->ServerName = "LOCALHOST:C:\\RIVURUDI\\MIRAV\\DADOS\\MIRAV.FDB";
    // The path in the form the station's file system uses, so that both screens can be compared
    // with it.
    const QString shared = win::MapPath("C:\\RIVURUDI\\MIRAV\\");
    {
        // The block ends the customer screen before the point of sale opens. What the second
        // screen recognises therefore comes from the stored index and not from the first screen's
        // memory.
        TCadClientesF customers(nullptr, dadosF->Dados);
        EXPECT_EQ(customers.FingerprintFolder, shared);
        customers.CustomerToEdit = 7;
        vcltest::ShowForm(&customers);
        Present("maria-indicador");
        customers.btnDigitais->Click();
        EXPECT_EQ(customers.gridDigitais->RowCount(), 2);
    }
    EXPECT_TRUE(QFile::exists(shared + "/clientes.ISDB"));
    Open();
    // The point of sale works out the folder itself here; unlike OpenHere, the test does not set
    // it.
    EXPECT_EQ(screen->FingerprintIndexFolder(), shared);
    Present("maria-indicador");
    screen->FlatButton2Digital->Click();
    EXPECT_EQ(screen->CurrentSale(), 710);
    // Closed before the database name changes, so that no open screen is left with the old folder.
    screen.reset();

    // A database named outside the data root gives neither side a folder: the customer screen
    // writes nothing (not into the working folder either) and says so.
    dadosF->ServerName = QDir::tempPath() + "/fora/dados/MIRAV.FDB";
    TCadClientesF customers(nullptr, dadosF->Dados);
    EXPECT_TRUE(customers.FingerprintFolder.isEmpty());
    EXPECT_TRUE(ClientesDigitais::StationIndexFolder(dadosF->ServerName).isEmpty());
    customers.CustomerToEdit = 7;
    vcltest::ShowForm(&customers);
    Present("maria-indicador");
    vcltest::ExpectDialog("Tente Novamente!");
    customers.btnDigitais->Click();
    // An empty folder name in front of a file name would mean the working folder, so both the
    // index and its lock file are looked for there.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("clientes.ISDB")));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("clientes.ISDB.lock")));
    vcltest::Verify();
}

// The finger is known and the customer is registered, but no bill is open for customer 7. On a
// station that takes entries at the gate the sale must not be given to that customer on the spot.
TEST_F(PosFingerprintTest, GateEntryStationRefusesABillNotOpenedAtTheGate)
{
    st.WriteConfig({"NR_CAIXA=1", "SOMESA"});
    dadosF->GateEntry = true;
    Enrol(7, "maria-polegar");
    OpenHere();
    const int own = screen->CurrentSale();
    Present("maria-polegar");
    vcltest::ExpectDialog("FAVOR EFETUAR A ENTRADA NA PORTARIA!");
    screen->FlatButton2Digital->Click();
    EXPECT_NE(Sale("COD_CLIENTE").toInt(), 7);
    EXPECT_GE(own, 1);
}

// Prepares two open bills with lines and a partial payment, so that a merge has something to move
// in each table concerned.
class PosMergeTest : public PosIdentifyTest {
protected:
    // The screen's bill of 20,00 and customer 7's bill of 50,00 with 10,00 paid in part.
    void Bills()
    {
        Open();
        Ring("45"); // 20,00
        current = screen->CurrentSale();
        // The amounts agree with one another: lines of 30 and 20 make 50, and 50 less the 10
        // already paid leaves 40.
        AddSale(720, {{"NOTA_MESA", -7},
                      {"NOTA_IDENTIFICACAO", "MARIA"},
                      {"COD_CLIENTE", 7},
                      {"TOTAL_BRUTO", 50.0},
                      {"TOTAL_LIQUIDO", 50.0},
                      {"NOTA_TOT_REC_PARCIAL", 10.0},
                      {"NOTA_TOT_RESTANTE", 40.0}});
        Line(720, 30);
        Line(720, 20, 3);
        // One row in each of the three payment tables, tied to bill 720. They have to follow the
        // lines when the bills are merged.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NOTA_FISCAL, VL_PARCELA, BO_RECEBIDA) VALUES (9, 7, "
                "720, 10, 'S')");
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, NOTA_FISCAL) VALUES (9, 720)");
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, NOTA_FISCAL) VALUES (9, 720)");
    }
    // Reads one column of a stored sale past the screen. The column name becomes part of the
    // statement, so pass plain column names.
    QVariant Of(int sale, const QString& column)
    {
        return st.Value("SELECT " + column + " FROM VENDA WHERE NOTA_FISCAL = ?", {sale});
    }
    int current = 0;
};

TEST_F(PosMergeTest, MergingMovesLinesAndPaymentsAndSignalsBothBills)
{
    Bills();
    QList<int> signalled;
    // The hook runs between the signals and the move, so the test can look at the database in the
    // middle of the merge.
    screen->UnifyPause = [&] {
        // Another register sees both signals before anything moves.
        TDatabase other;
        // A second connection sees committed work only, so finding the signals there proves that
        // they were committed before the lines moved.
        other.Params = st.db->Params();
        other.Open();
        TQuery q(&other);
        q.SQL.Add("SELECT FECHOUVENDA_CODIGO FROM CAD_FECHOUVENDA ORDER BY FECHOUVENDA_ID");
        q.Open();
        for (; !q.Eof(); q.Next()) signalled << q.Fields(0)->AsInteger();
        q.Close();
        // Both lines still belong to the old bill at this moment.
        EXPECT_EQ(other.QueryValue("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 720").toInt(), 2);
        other.Close();
    };
    // With this mark the identify button merges the chosen customer's bill into the current one
    // instead of just naming it. The merge clears the mark, as the last check shows.
    screen->UnifyByName = true;
    Choose(7, "MARIA SILVA");
    vcltest::ExpectDialog("UNIFICADO COM SUCESSO!");
    screen->FlatButton3->Click();
    EXPECT_EQ(signalled, (QList<int>{current, 720}));
    // 20 + 50 = 70 in total; the 10 already paid comes along, and 60 remains to be paid.
    EXPECT_DOUBLE_EQ(Of(current, "TOTAL_LIQUIDO").toDouble(), 70.0);
    EXPECT_DOUBLE_EQ(Of(current, "NOTA_TOT_REC_PARCIAL").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(Of(current, "NOTA_TOT_RESTANTE").toDouble(), 60.0);
    // The emptied bill is marked as deleted and its row stays in the table.
    EXPECT_EQ(Of(720, "EXCLUIDO").toString(), "S");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {current}).toInt(), 3);
    for (const char* table : {"RECEBER", "CAIXA", "CAIXA_BANCO"})
        EXPECT_EQ(st.Value(QString("SELECT COUNT(*) FROM %1 WHERE NOTA_FISCAL = ?").arg(table), {current}).toInt(), 1)
            << table;
    EXPECT_EQ(screen->CurrentSale(), current);
    EXPECT_FALSE(screen->UnifyByName);
}

TEST_F(PosMergeTest, FailedMergeLeavesBothBillsAndNothingToMergeIsSaid)
{
    Bills();
    screen->UnifyPause = nullptr;
    st.Exec("CREATE EXCEPTION E_TESTE_UNIFICA 'falha forçada'");
    // Makes the database refuse the moment the old bill is marked as deleted. Lines, payments and
    // totals must then be as they were before, which requires the whole move to be one
    // transaction.
    st.Exec("CREATE TRIGGER TESTE_UNIFICA FOR VENDA BEFORE UPDATE AS BEGIN IF (NEW.EXCLUIDO = 'S') THEN EXCEPTION "
            "E_TESTE_UNIFICA; END");
    EXPECT_ANY_THROW(screen->Unifica(7));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 720").toInt(), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = 720").toInt(), 1);
    EXPECT_DOUBLE_EQ(Of(current, "TOTAL_LIQUIDO").toDouble(), 20.0);
    EXPECT_DOUBLE_EQ(Of(720, "TOTAL_LIQUIDO").toDouble(), 50.0);
    EXPECT_TRUE(Of(720, "EXCLUIDO").isNull());

    // Nothing but the current bill: said, no signal, nothing changed.
    st.Exec("DELETE FROM CAD_FECHOUVENDA");
    vcltest::ExpectDialog("Nenhuma conta em aberto para unificar!");
    screen->Unifica(99);
    // Now the number is read as a comanda. Passing the current bill's own table finds that bill
    // alone, and a bill is not merged with itself.
    screen->UnifyByComanda = true;
    vcltest::ExpectDialog("Nenhuma conta em aberto para unificar!");
    screen->Unifica(Sale("NOTA_MESA").toInt());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FECHOUVENDA").toInt(), 0);
    EXPECT_DOUBLE_EQ(Of(current, "TOTAL_LIQUIDO").toDouble(), 20.0);
}

// ---- Dialogs ----------------------------------------------------------------------------------

TEST_F(PosFieldsTest, TheDeliveryFieldsMoveOnWithEnterAndBackWithEsc)
{
    Open();
    TcadVendaMercadoF& f = *screen;
    TPosDeliveryPanel& d = *f.Delivery;
    f.Panel27->SetVisible(true);
    // With the change field closed, Esc in the address goes to the payment form. The end of the
    // test opens it and expects the other way.
    d.suiDBEdit10->SetEnabled(false);
    // The key as the field's own handler takes it.
    auto press = [](TControl* from, Word key) {
        from->SetFocus();
        from->OnKeyDown(nullptr, key, TShiftState{});
        return key;
    };
    // The controls are Qt widgets underneath, and the cast reaches the widget that knows about the
    // focus.
    auto focused = [](TControl* c) { return dynamic_cast<QWidget*>(c)->hasFocus(); };
    // A row holds the starting field, where Enter leads and where Esc leads.
    const struct {
        TControl *from, *on, *back;
    } moves[] = {
        {f.suiDBEdit3, d.suiDBEdit6, f.suiEdit1},
        {d.suiDBEdit6, d.suiDBEdit4, d.suiDBEdit8},
        {d.suiDBEdit5, d.suiDBEdit7, d.suiDBComboBox10},
        {d.suiDBEdit7, f.suiEdit1, d.suiDBEdit5},
    };
    for (const auto& m : moves) {
        // Adds the starting field's name to a failure, since the checks in the loop are the same
        // for all rows.
        SCOPED_TRACE(dynamic_cast<QWidget*>(m.from)->objectName().toStdString());
        EXPECT_EQ(press(m.from, VK_RETURN), 0);
        EXPECT_TRUE(focused(m.on));
        EXPECT_EQ(press(m.from, VK_ESCAPE), 0);
        EXPECT_TRUE(focused(m.back));
        // Any other key is the field's own.
        EXPECT_EQ(press(m.from, VK_DOWN), VK_DOWN);
        EXPECT_TRUE(focused(m.from));
    }
    // With the change field open the address goes back to it; without the delivery panel the
    // identification goes on to the code.
    d.suiDBEdit10->SetEnabled(true);
    press(d.suiDBEdit5, VK_ESCAPE);
    EXPECT_TRUE(focused(d.suiDBEdit10));
    f.Panel27->SetVisible(false);
    press(f.suiDBEdit3, VK_RETURN);
    EXPECT_TRUE(focused(f.suiEdit1));
}

TEST_F(PosFieldsTest, CallerHistoryFindsBothPhoneFormsAndOpensTheSale)
{
    // Two sales under the two forms of one number are to be found. The next two must not appear:
    // one is deleted, the other has a total of zero.
    AddSale(811, {{"VENDA_ENTREGAR_TELEFONE", "(11)8765-4321"}, {"TOTAL_BRUTO", 10.0}, {"TOTAL_LIQUIDO", 10.0}});
    AddSale(812, {{"VENDA_ENTREGAR_TELEFONE", "(11)98765-4321"}, {"TOTAL_BRUTO", 20.0}, {"TOTAL_LIQUIDO", 20.0}});
    AddSale(813, {{"VENDA_ENTREGAR_TELEFONE", "(11)98765-4321"},
                  {"TOTAL_BRUTO", 30.0},
                  {"TOTAL_LIQUIDO", 30.0},
                  {"EXCLUIDO", "S"}});
    AddSale(814, {{"VENDA_ENTREGAR_TELEFONE", "(11)98765-4321"}, {"TOTAL_BRUTO", 0.0}, {"TOTAL_LIQUIDO", 0.0}});
    int opened = 0;
    bool purchase = true;
    // Takes the place of the sale screen and records which document was asked for. It refers to
    // local variables, so it has to be unregistered before the test returns.
    PrincipalScreens::Register("TcadVendaF", [&](TprincipalF& m) {
        opened = m.OpenDocumentRequest ? m.OpenDocumentNumber : -1;
        purchase = m.PurchaseMode;
    });
    // Starts in purchase mode on purpose: opening a sale from the history has to switch it off.
    principalF->PurchaseMode = true;
    for (const char* typed : {"(11)98765-4321", "(11)8765-4321"}) {
        TcadVendasTelefoneF h(nullptr, st.db->Database());
        h.PhoneText = typed;
        vcltest::ShowForm(&h);
        h.FormPaint(&h);
        QList<int> rows;
        for (h.Qry->First(); !h.Qry->Eof(); h.Qry->Next()) rows << h.Qry->FieldByName("NOTA_FISCAL")->AsInteger();
        EXPECT_EQ(rows, (QList<int>{812, 811})) << typed;
        // True for the longer form, which has 14 characters, so the picture and the opening are
        // checked once and not for both forms.
        if (QString(typed).size() == 14) {
            EXPECT_FALSE(vcltest::SavePng(&h, "historico_vendas").isEmpty());
            EXPECT_TRUE(testsupport::NoLayoutFaults(&h));
            // The loop above left the query at its end, and the double click opens the row it
            // stands on.
            h.Qry->First();
            h.DBGrid1DblClick(h.DBGrid1);
            EXPECT_EQ(opened, 812);
            EXPECT_FALSE(purchase);
        }
    }
    PrincipalScreens::Unregister("TcadVendaF");
}

TEST_F(PosFieldsTest, PanelDialogCallsRepeatsAndClosing)
{
    // Passed to each dialog, which writes the number it called back into it. The four dialogs
    // below share it, and their order matters.
    int last = 0;
    {
        // With no number called yet there is nothing to repeat, so the button is disabled and the
        // label hidden.
        TcadSenhaPainelF p(nullptr, last, "LANCHES BOM ");
        EXPECT_FALSE(p.FlatButton2->isEnabled());
        EXPECT_FALSE(p.Label3->Visible());
        vcltest::ShowForm(&p);
        p.FlatEdit1->SetText("");
        p.FlatButton1Click(p.FlatButton1);
        EXPECT_TRUE(p.Confirmed);
        EXPECT_EQ(p.FlatEdit4->Text(), "LANCHES BOM.  SENHA ");
        // An empty number can be confirmed, but it does not become the last one called.
        EXPECT_EQ(last, 0);
    }
    {
        TcadSenhaPainelF p(nullptr, last, "LANCHES BOM");
        p.FlatEdit1->SetText("42");
        EXPECT_EQ(p.FlatEdit4->Text(), "LANCHES BOM.  SENHA 42");
        p.FlatButton1Click(p.FlatButton1);
        EXPECT_EQ(last, 42);
    }
    {
        TcadSenhaPainelF p(nullptr, last, "LANCHES BOM");
        EXPECT_TRUE(p.FlatButton2->isEnabled());
        EXPECT_EQ(p.Label3->Caption(), "Última senha: 42");
        vcltest::ShowForm(&p);
        EXPECT_FALSE(vcltest::SavePng(&p, "senha_painel").isEmpty());
        EXPECT_TRUE(testsupport::NoLayoutFaults(&p));
        // F5 calls the last number again although nothing was typed in this dialog. The key is a
        // variable because the handler takes it by reference.
        Word f5 = VK_F5;
        p.FormKeyDown(&p, f5, {});
        EXPECT_TRUE(p.Confirmed);
        EXPECT_EQ(p.FlatEdit4->Text(), "LANCHES BOM.  SENHA 42");
    }
    {
        TcadSenhaPainelF p(nullptr, last, "LANCHES BOM");
        vcltest::ShowForm(&p);
        p.FlatEdit1->SetText("43");
        // Closing without confirming drops the 43, and the last number called stays 42.
        p.Close();
        EXPECT_FALSE(p.Confirmed);
        EXPECT_EQ(last, 42);
    }
}

} // namespace

namespace {

// The play-area branch of the fingerprint button: disabled until the timer's screen is there,
// then its charge rings up the company's play-area product.
TEST_F(PosFieldsTest, FingerprintButtonOnAPlayAreaOpensTheTimer)
{
    Company("EMPRESA_KIDS = 'S', EMPRESA_KIDS_PRODUTO = '45'");
    // Makes sure that no timer screen is left from elsewhere, so the first opening sees the button
    // without one.
    PrincipalScreens::Unregister("TcadTemporizadorF");
    Open();
    EXPECT_FALSE(screen->FlatButton2Digital->isEnabled());
    screen.reset();
    PrincipalScreens::Register("TcadTemporizadorF", [](TprincipalF&) {
        // Acts as the timer would: it leaves the text and the price on the sale screen, then
        // enters the company's product, which picks both up.
        cadVendaMercadoF->PlayTimerText = "JOAO 00:30";
        cadVendaMercadoF->PlayTimerPrice = rtl::Currency(12.5);
        cadVendaMercadoF->suiEdit1->SetText(cadVendaMercadoF->Empresa("EMPRESA_KIDS_PRODUTO"));
        cadVendaMercadoF->AdicionaProduto();
    });
    // Again, with the cash session the first start opened.
    screen = std::make_unique<TcadVendaMercadoF>(nullptr);
    screen->FormPaint(screen.get());
    vcltest::ShowForm(screen.get());
    // The same company setting as before, and now the button is enabled, so the registered screen
    // made the difference.
    ASSERT_TRUE(screen->FlatButton2Digital->isEnabled());
    screen->FlatButton2Digital->Click();
    PrincipalScreens::Unregister("TcadTemporizadorF");
    EXPECT_EQ(st.Value("SELECT SERVICO FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toString(),
              "JOAO 00:30 - ARROZ 5KG");
    // The timer's price takes the place of the product's own 20,00.
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT VL_UNIT FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toDouble(), 12.5);
    // The text is used up by its line; left in place, it would be put in front of the next product
    // entered.
    EXPECT_TRUE(screen->PlayTimerText.isEmpty());
}

} // namespace
