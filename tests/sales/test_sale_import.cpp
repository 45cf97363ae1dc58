// The supplier NF-e import into a purchase on a real database, from staged CAD_PRECOMPRA rows:
// the lines, the header, the payables and the refusals, and the key check of "Importar &Chave".

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaImportaRules.h"
#include "sales/ImportaItensU.h"
#include "sales/SaleLinesImport.h"

#include <QDateTime>

namespace {

namespace ER = CadVendaEntregasRules;

// A 44-digit access key with its check digit.
QString AccessKey(const QString& body43)
{
    // The weights run from 2 to 9 and start over, going leftwards from the last digit. The body
    // must be exactly 43 digits long, since index 42 is read first. For the body of kKey below the
    // weighted sum comes to 543.
    int sum = 0, weight = 2;
    for (int p = 42; p >= 0; --p) {
        sum += body43[p].digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // 543 % 11 leaves 4, so kKey ends in 11 - 4 = 7. Remainders 0 and 1 would give 11 and 10, two
    // digits that would make the key 45 long, so both become the digit 0.
    const int r = sum % 11;
    return body43 + QString::number(r <= 1 ? 0 : 11 - r);
}

// Stage writes its rows under this bare key and NFe gives the note the same key behind an "NFe"
// prefix. The two must stay the same for the import to find the staged rows.
const QString kKey = AccessKey("3526031234567800019955001000000123100000123");
// The day the purchase takes the notes in: the screen's clock is fixed to it.
const QDate kToday(2026, 3, 20);

// Checks the plain figures of the import with no database: the split of a total into unit values,
// the entry date, and the NCM a product takes from the note. An empty result from NcmRepair means
// the product's code is left alone.
TEST(ImportFigures, LineValuesEntryDateAndNcm)
{
    // The arguments are quantity, total, gross and discount. The cost comes from the total, 100 /
    // 3 cut to 33.333, while the unit price comes from the gross, 90 / 3 = 30. The net is 90 - 5 =
    // 85. Raw Currency counts ten-thousandths, so 33.333 is 333330.
    const ER::TImportLine l = ER::ImportLine(3, 100, 90, 5);
    EXPECT_EQ(l.VlCusto, rtl::Currency::FromRaw(333330));
    EXPECT_EQ(l.VlUnit, 30);
    EXPECT_EQ(l.VlBruto, 90);
    EXPECT_EQ(l.VlVendido, 85);
    // A quantity of 0 must not divide: cost and unit price become 0 and the gross survives,
    // rounded to three decimals, so 90.1234 is kept as 90.123.
    const ER::TImportLine zero = ER::ImportLine(0, 100, 90.1234, 0);
    EXPECT_EQ(zero.VlCusto, 0);
    EXPECT_EQ(zero.VlUnit, 0);
    EXPECT_EQ(zero.VlBruto, rtl::Currency::FromRaw(901230));
    const double today = rtl::EncodeDate(2026, 12, 17);
    EXPECT_EQ(ER::EntradaDate(rtl::EncodeDate(2026, 12, 2) + 0.5, today), today);
    EXPECT_EQ(ER::EntradaDate(rtl::EncodeDate(2026, 11, 30), today), rtl::EncodeDate(2026, 11, 30));
    // A repair needs a product code made of zeros, with or without dots, and a note code of
    // exactly eight digits. Seven digits fail, and so do eight characters when one is a quote
    // mark. An empty product code is not taken for zeros.
    const struct {
        const char* product;
        const char* xml;
        const char* repaired;
    } ncm[] = {{"00000000", "61091000", "61091000"}, {"0000.00.00", "61091000", "61091000"},
               {"61091000", "62000000", ""},         {"00000000", "6109100", ""},
               {"00000000", "6109100'", ""},         {"", "61091000", ""}};
    for (const auto& n : ncm) {
        SCOPED_TRACE(n.xml);
        EXPECT_EQ(ER::NcmRepair(n.product, n.xml), QString::fromUtf8(n.repaired));
    }
}

// A note is taken in today only when it was issued in today's month of today's year: the same
// month of another year is another month.
TEST(ImportFigures, TheEntryDateIsTodayOnlyForANoteOfTheCurrentMonth)
{
    // A date is a day count with the time as its fraction. A note of the current month gives today
    // as it stands, without the note's time, while a note of another month keeps its own time: 28
    // February plus 0.5 comes back with the 0.5.
    const double today = rtl::EncodeDate(2026, 3, 20);
    const struct {
        const char* name;
        double emission;
        double entry;
    } cases[] = {{"this month", rtl::EncodeDate(2026, 3, 2) + 0.75, today},
                 {"this month, later in the day", rtl::EncodeDate(2026, 3, 20) + 0.9, today},
                 {"the same month last year", rtl::EncodeDate(2025, 3, 20), rtl::EncodeDate(2025, 3, 20)},
                 {"the same month next year", rtl::EncodeDate(2027, 3, 1), rtl::EncodeDate(2027, 3, 1)},
                 {"last month", rtl::EncodeDate(2026, 2, 28) + 0.5, rtl::EncodeDate(2026, 2, 28) + 0.5},
                 {"another month last year", rtl::EncodeDate(2025, 12, 31), rtl::EncodeDate(2025, 12, 31)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ER::EntradaDate(c.emission, today), c.entry);
    }
}

// Builds payables from two duplicates without a database and checks both the struct and the
// columns it would be written as. The numbering starts at 1 and the total is the count of
// duplicates.
TEST(ImportFigures, EachDuplicateIsAPayableOfThePurchasesDay)
{
    ImportaItens::TNFe nfe;
    // The first due date carries a time, which must be dropped, and the second value has four
    // decimals, which must not be rounded to cents.
    nfe.Duplicatas = {{rtl::EncodeDate(2026, 4, 19) + 0.25, rtl::Currency(100.5)},
                      {rtl::EncodeDate(2026, 5, 19), rtl::Currency(99.4999)}};
    CadVendaImporta::TPayableHeader header{2, 5, 30, 1231, QStringLiteral("ANA"), rtl::EncodeDate(2026, 3, 2) + 0.4};
    // The first row copies header.Date while the table is being built, so overwriting header.Date
    // inside the loop does not change what that row tests. A day of 0 stands for no date and must
    // give a null QDateTime, not the first day of the calendar.
    const struct {
        const char* name;
        rtl::TDateTime day;
        QDateTime dated;
    } cases[] = {{"dated the purchase's day, at its start", header.Date, QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                 {"a purchase without a date gives none", 0, QDateTime()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        header.Date = c.day;
        const std::vector<CadVendaImporta::TPayable> payables = CadVendaImporta::Payables(nfe, header);
        ASSERT_EQ(payables.size(), 2u);
        for (size_t i = 0; i < payables.size(); ++i) {
            const CadVendaImporta::TPayable& p = payables[i];
            EXPECT_EQ(p.Total, 2);
            EXPECT_EQ(p.Number, int(i) + 1);
            EXPECT_EQ(p.Day, c.dated);
            EXPECT_EQ(p.Value, nfe.Duplicatas[i].Valor);
            EXPECT_EQ(p.Header.Document.toInt(), 30);
        }
        EXPECT_EQ(payables[0].Due, QDate(2026, 4, 19)) << "the due day, without its time";
        const TCampos row = payables[1].Columns();
        // Looks a column up by its text, since the names are plain character strings. A column
        // that is absent gives "missing", which reads as 0 when turned into a number and so fails
        // the numeric checks below.
        auto value = [&row](const char* column) {
            for (const auto& [name, v] : row)
                if (QLatin1String(name) == QLatin1String(column)) return v;
            return QVariant(QStringLiteral("missing"));
        };
        EXPECT_EQ(value("VLR_PARCELA").toDouble(), 99.4999);
        EXPECT_EQ(value("NR_PARCELA").toInt(), 2);
        EXPECT_EQ(value("TOT_PARCELAS").toInt(), 2);
        // The document number is written under two column names, and both must carry the same
        // value.
        EXPECT_EQ(value("NOTAFISCAL"), value("NOTA_FISCAL"));
        EXPECT_EQ(value("NF").toInt(), 1231);
        EXPECT_EQ(value("DS_USUARIO_C").toString(), "ANA");
        EXPECT_EQ(value("DT_VENCIMENTO").toDate(), QDate(2026, 5, 19));
    }
}

// A note's items as the purchase's lines: the note's own figures kept, each through the one
// preparation of a line; an item that cannot be taken stops the rest.
class NoteLines : public ::testing::Test {
protected:
    // The sale price 99 and the cost 77 match no figure of the notes below. A line that took its
    // money from the product and not from the note would therefore show up at once.
    void SetUp() override
    {
        const char* products[][5] = {{"1", "PARAFUSO", "PRODUTO", "00000000", "N"},
                                     {"2", "GASOLINA", "PRODUTO", "27101259", "S"},
                                     {"3", "KIT FERRAMENTAS", "KIT", "82060000", "N"}};
        for (const auto& p : products)
            st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, STATUS, NCM, GERA_LMC, VL_VENDA, "
                    "CUSTO) VALUES (?, ?, ?, 'ATIVO', ?, ?, 99, 77)",
                    {p[0], p[1], p[2], p[3], p[4]});
        // Tank 9 is the one tank the tests may name with success; tank 8 is used as the one that
        // does not exist.
        st.Exec("INSERT INTO CAD_TANQUES (TANQUES_CODIGO) VALUES (9)");
    }
    // The station owns the connection; this only passes it on to the routines under test, which
    // take the database directly and need no screen.
    TDatabase& db() { return *st.db->Database(); }
    // An item of product 1 bought as 1 box of 3 units, 90 in gross and 100 in all, 5 off.
    static SaleLines::TNoteItem Item()
    {
        // The fields are consistent with one another so that a test changes only what it is about.
        // The unit price works out at 90 / 3 = 30, the cost at 100 / 3 = 33.333 and the net at 90
        // - 5 = 85.
        SaleLines::TNoteItem i;
        i.Product = 1;
        i.Description = "PARAF SEXT 1/4";
        i.ProductName = "PARAFUSO";
        // This code is not made of zeros, so no NCM repair takes place unless a test replaces it.
        i.ProductNcm = "82060000";
        i.Ncm = "73181500";
        i.Cst = "000";
        i.Cfop = "1.102";
        i.UnidadeCompra = "CX";
        i.Unidade = "UN";
        i.Qtde = 3;
        i.QtdeCompra = 1;
        i.TotalCompra = 100;
        i.BrutoCompra = 90;
        i.Desconto = 5;
        return i;
    }
    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // station.
    TStation st;
};

TEST_F(NoteLines, EachItemKeepsTheNotesFiguresAndAnItemNotTakenStopsTheRest)
{
    using SaleLines::TNoteItem;
    // A refused row leaves the figures at their default 0, because the loop stops before comparing
    // them. The last flag of a refusal tells whether the progress display is to be hidden: a
    // missing product hides it, an unknown tank does not.
    const struct {
        const char* name;
        std::function<void(TNoteItem&)> item;
        const char* refusal; // empty: the item is a line
        bool hidesProgress;
        double qtde = 0, unit = 0, cost = 0;
        double gross = 0, discount = 0, net = 0;
    } cases[] = {
        {"the note's figures", [](TNoteItem&) {}, "", false, 3, 30, 33.333, 90, 5, 85},
        {"units and cost to three decimals",
         [](TNoteItem& i) {
             // 10 / 7 and 10.0004 / 7 both round to 1.429 at three decimals. The gross itself is
             // rounded to 10, and the net is taken from that: 10 - 0.25 = 9.75.
             i.Qtde = 7;
             i.TotalCompra = 10;
             i.BrutoCompra = 10.0004;
             i.Desconto = 0.25;
         },
         "", false, 7, 1.429, 1.429, 10, 0.25, 9.75},
        {"no quantity: no unit price or cost, the gross kept",
         [](TNoteItem& i) {
             i.Qtde = 0;
             i.BrutoCompra = 50.1234;
             i.Desconto = 0;
         },
         "", false, 0, 0, 0, 50.123, 0, 50.123},
        {"a kit stays one line of its own product",
         [](TNoteItem& i) {
             // Unlike the sale item form, which swaps a kit for its components, the import keeps
             // the kit as bought.
             i.Product = 3;
             i.ProductName = "KIT FERRAMENTAS";
             i.ProductKind = "KIT";
         },
         "", false, 3, 30, 33.333, 90, 5, 85},
        {"fuel into its tank",
         [](TNoteItem& i) {
             i.Product = 2;
             i.ProductName = "GASOLINA";
             i.Fuel = true;
             i.Tank = 9;
         },
         "", false, 3, 30, 33.333, 90, 5, 85},
        {"fuel with no tank named", [](TNoteItem& i) { i.Fuel = true; }, "", false, 3, 30, 33.333, 90, 5, 85},
        {"fuel into a tank that does not exist",
         [](TNoteItem& i) {
             // The tank is looked up only when the item names one: the row above, fuel with none,
             // is accepted as a line.
             i.Fuel = true;
             i.Tank = 8;
         },
         "Favor informar um tanque existente", false},
        {"no product referenced", [](TNoteItem& i) { i.Product = QVariant(); }, "Favor referenciar: PARAF SEXT 1/4",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TNoteItem first = Item(), item = Item();
        c.item(item);
        // The item under test stands between two good ones, so that a refusal can be seen to keep
        // what came before it and to drop what follows. Count still reports all 3 items handed in,
        // not the lines made.
        const SaleLines::TNoteLines out = SaleLines::NoteLines(db(), {first, item, first});
        EXPECT_EQ(out.Count, 3);
        EXPECT_EQ(out.Refusal, QString::fromUtf8(c.refusal));
        EXPECT_EQ(out.HideProgress, c.hidesProgress);
        if (*c.refusal) {
            ASSERT_EQ(out.Lines.size(), 1u) << "the line before the refused item stays, none after it";
            continue;
        }
        ASSERT_EQ(out.Lines.size(), 3u);
        const SaleLines::TStoredLine& l = out.Lines[1].Line;
        EXPECT_EQ(l.Product, item.Product.toInt());
        EXPECT_EQ(l.Servico, item.ProductName.toString()) << "the product's name, not the note's";
        EXPECT_DOUBLE_EQ(l.Qtde, c.qtde);
        EXPECT_DOUBLE_EQ(l.VlUnit, c.unit);
        EXPECT_DOUBLE_EQ(l.VlCusto, c.cost) << "the note's cost, not the product's";
        EXPECT_EQ(l.VlBruto, rtl::Currency(c.gross));
        EXPECT_EQ(l.Desconto, rtl::Currency(c.discount));
        EXPECT_EQ(l.VlVendido, rtl::Currency(c.net));
        EXPECT_EQ(l.Unidade, "UN");
        EXPECT_EQ(l.Cfop.toString(), "1.102") << "the note's CFOP, not the company's";
        // The whole list is compared, so a further column added to a plain line would fail here as
        // well.
        EXPECT_EQ(l.Columns, (SaleLines::TColumns{{"CST", "000"}}));
    }
}

// Each tax and expense gets a different value so that two swapped fields cannot pass unnoticed.
// The second item is there for the NCM repair alone.
TEST_F(NoteLines, TheNotesTaxesAndExpensesAreCarriedAndAZeroNcmRepaired)
{
    SaleLines::TNoteItem item = Item();
    item.Product = 2;
    item.ProductNcm = "27101259";
    item.Cst = "010";
    item.Cfop = "1.403";
    item.Seguro = rtl::Currency(1.5);
    item.Outros = rtl::Currency(0.75);
    item.Frete = rtl::Currency(12.34);
    item.PcIcmsSt = 18;
    item.BcIcmsSt = rtl::Currency(120);
    item.VlIcmsSt = rtl::Currency(5.4);
    item.PcIcms = 12;
    item.BcIcms = rtl::Currency(90);
    item.VlIcms = rtl::Currency(10.8);
    item.VlIpi = rtl::Currency(4.5);
    SaleLines::TNoteItem zeroNcm = Item();
    // The repair is decided by the code the item carries for its product, here zeros with dots. It
    // then writes the note's 73181500 to the product's row in the database.
    zeroNcm.ProductNcm = "0000.00.00";
    const SaleLines::TNoteLines out = SaleLines::NoteLines(db(), {item, zeroNcm});
    ASSERT_EQ(out.Lines.size(), 2u);
    const SaleLines::TNoteLine& l = out.Lines[0];
    EXPECT_EQ(l.Line.Cfop.toString(), "1.403");
    EXPECT_EQ(l.Line.Columns, (SaleLines::TColumns{{"CST", "010"}}));
    EXPECT_EQ(l.QtdeCompra.toDouble(), 1);
    EXPECT_EQ(l.UnidadeCompra.toString(), "CX");
    const struct {
        const char* name;
        rtl::Currency got, want;
    } money[] = {{"seguro", l.Seguro, rtl::Currency(1.5)},    {"outras", l.Outros, rtl::Currency(0.75)},
                 {"frete", l.Frete, rtl::Currency(12.34)},    {"bc st", l.BcIcmsSt, rtl::Currency(120)},
                 {"icms st", l.VlIcmsSt, rtl::Currency(5.4)}, {"bc icms", l.BcIcms, rtl::Currency(90)},
                 {"icms", l.VlIcms, rtl::Currency(10.8)},     {"ipi", l.VlIpi, rtl::Currency(4.5)}};
    for (const auto& m : money) EXPECT_EQ(m.got, m.want) << m.name;
    EXPECT_DOUBLE_EQ(l.PcIcmsSt, 18);
    EXPECT_DOUBLE_EQ(l.PcIcms, 12);
    // A product's NCM of zeros takes the note's; another is kept.
    EXPECT_EQ(st.Value("SELECT NCM FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "73181500");
    // The note's code 73181500 differs from this product's too, but a code that is not all zeros
    // is never overwritten.
    EXPECT_EQ(st.Value("SELECT NCM FROM PRODUTOS WHERE COD_PRODUTO = 2").toString(), "27101259");
}

// Runs the import through the document screen. A stored purchase, number 30, is opened and put
// into edit, the staged rows are imported over it, and the tests read the screen's datasets beside
// the database to tell what is only held from what is already written.
class SaleImport : public SalesScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture must come first, as the login and the statements below use the station
        // it prepares.
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        st.Exec("UPDATE EMPRESA SET CRT = '3 - REGIME NORMAL'");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_FOR_SN) VALUES (2, 'FORNECEDOR X', "
                "'ATIVO', 'S')");
        // Product 1 has an NCM of zeros so that the repair can be seen; product 2 is marked as
        // fuel with GERA_LMC and is the one whose tank is checked.
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, NCM, GERA_LMC) VALUES (1, 'PARAFUSO', "
                "'ATIVO', '00000000', 'N')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, NCM, GERA_LMC) VALUES (2, 'GASOLINA', "
                "'ATIVO', '27101259', 'S')");
        // The stored header has party 1 and payment "À VISTA", so a supplier of 2 or a payment of
        // "OUTRO" read later can only come from the import.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, "
                "USUARIO_CODIGO, ENTRADA_SAIDA, "
                "BO_ORCAMENTO, STATUS_NOTA, FORMA_PAGAMENTO) VALUES (30, 30, 1, '2026-03-02 09:00:00', 1, '1.102', 50, "
                "'ENTRADA', 'N', "
                "'VENDA', 'À VISTA')");
        // This old line leaves the screen's list as soon as the import begins but stays in the
        // database, which shows whether anything was written.
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_VENDIDO) VALUES (30, 1, "
                "'ANTIGA', 1, 5, 5)");
    }
    void Stage(int code, const QVariant& product, double qtde, double bruto, const QVariant& tank = QVariant(),
               const char* name = "ITEM XML")
    {
        // The figures hang on the gross: the total is 10 more, the discount is 2 and the ICMS is
        // 12%. A gross of 90 with quantity 3 gives a cost of 100 / 3 = 33.333, a net of 88 and an
        // ICMS of 10.8.
        st.Exec(
            "INSERT INTO CAD_PRECOMPRA (PRECOMPRA_CODIGO, PRECOMPRA_CHAVE, COD_PRODUTO, PRECOMPRA_PRODUTO, "
            "PRECOMPRA_NCM, "
            "PRECOMPRA_CFOP, PRECOMPRA_CST, PRECOMPRA_UNIDADE_COMPRA, PRECOMPRA_UNIDADE_VENDA, PRECOMPRA_QTDECOMPRADA, "
            "PRECOMPRA_QTDEVENDA, PRECOMPRA_UNITARIOCOMPRA_BRUTO, PRECOMPRA_TOTALCOMPRA, PRECOMPRA_DESCONTO, "
            "PRECOMPRA_FRETE, "
            "PRECOMPRA_PCICMS, PRECOMPRA_BCICMS, PRECOMPRA_VLICMS, PRECOMPRA_VLIPI, TANQUES_CODIGO) "
            "VALUES (?, ?, ?, ?, '73181500', '1.102', '000', 'CX', 'UN', 1, ?, ?, ?, 2, 0, 12, ?, ?, 0, ?)",
            {code, kKey, product, name, qtde, bruto, bruto + 10, bruto, bruto * 0.12, tank});
    }
    TcadVendaF& Editing()
    {
        // The request must be set before the form is shown, because showing it is what opens
        // document 30. The header is put into edit only after that.
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 30;
        vcltest::ShowForm(&f);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        return f;
    }
    ImportaItens::TNFe NFe(int duplicates, QDate emission)
    {
        // The empty series is deliberate: the header is expected to show "0" for it. The
        // duplicates fall due 30 days apart and are worth 100, 101 and so on, which lets a payable
        // be told by its value.
        ImportaItens::TNFe n;
        n.Chave = "NFe" + kKey;
        n.Serie = "";
        n.Numero = 1231;
        n.Emissao = rtl::QDateTimeToDateTime(QDateTime(emission, QTime(10, 0)));
        for (int i = 0; i < duplicates; ++i) n.Duplicatas.push_back({n.Emissao + 30 * (i + 1), 100.0 + i});
        n.Fornecedor = 2;
        n.Pasta = "c:\\rivurudi\\xml\\";
        n.Arquivo = "nota.xml";
        // Keeps the last state the import asked for, so progressShown ends false only if the
        // progress display was hidden again. The lambda holds the fixture's this and must not
        // outlive it.
        n.Progresso = [this](bool visible, int, int) { progressShown = visible; };
        n.Hoje = kToday;
        return n;
    }
    bool progressShown = false;
    QVariant Db(const QString& sql) { return st.Value(sql); }
};

TEST_F(SaleImport, StagedItemsBecomeTheLinesHeaderAndPayables)
{
    Stage(1, 1, 3, 90);
    Stage(2, 1, 0, 50); // quantity 0: no unit price or cost, the gross kept
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'DEPOSITO')");
    TcadVendaF& f = Editing();
    // The header is moved to department 2 to differ from the stored 1; the payables further down
    // must still come out with 1.
    WriteHeader(*f.tbClientes, "COD_DEPARTAMENTO", 2);
    ImportaItens::TNFe nfe = NFe(3, kToday);
    f.ImportaItens(nfe);
    EXPECT_FALSE(nfe.Recusada);
    EXPECT_FALSE(f.ImportandoItens);
    EXPECT_FALSE(progressShown);
    EXPECT_EQ(f.XmlImportado, "c:\\rivurudi\\xml\\nota.xml");

    TDataSet* l = f.tbVendaItem;
    ASSERT_EQ(l->RecordCount(), 2);
    l->First();
    EXPECT_EQ(l->FieldByName("SERVICO")->AsString(), "PARAFUSO");
    EXPECT_DOUBLE_EQ(l->FieldByName("VL_UNIT")->AsFloat(), 30);
    EXPECT_DOUBLE_EQ(l->FieldByName("VL_CUSTO")->AsFloat(), 33.333);
    EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), 88);
    EXPECT_DOUBLE_EQ(l->FieldByName("VL_ICMS")->AsFloat(), 10.8);
    EXPECT_EQ(l->FieldByName("CST")->AsString(), "000");
    EXPECT_EQ(l->FieldByName("COD_CFOP")->AsString(), "1.102");
    EXPECT_EQ(l->FieldByName("UNIDADE_COMPRA")->AsString(), "CX");
    l->Next();
    EXPECT_EQ(l->FieldByName("VL_UNIT")->AsFloat(), 0);
    EXPECT_EQ(l->FieldByName("VL_CUSTO")->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(l->FieldByName("VL_BRUTO")->AsFloat(), 50);

    TDataSet* h = f.tbClientes;
    EXPECT_EQ(h->FieldByName("NOTA_CHAVE_NFE")->AsString(), kKey);
    EXPECT_EQ(h->FieldByName("NOTA_SERIE")->AsString(), "0");
    EXPECT_EQ(h->FieldByName("NF_ENTRADA")->AsInteger(), 1231);
    EXPECT_EQ(h->FieldByName("COD_CLIENTE")->AsInteger(), 2);
    EXPECT_EQ(f.edtCliente->Text(), "FORNECEDOR X");
    EXPECT_EQ(rtl::DateTimeToQDateTime(h->FieldByName("NOTA_DT_ENTRADA")->AsDateTime()).date(), kToday);
    // The sum of the two gross values, 90 + 50. The line with quantity 0 counts too.
    EXPECT_DOUBLE_EQ(h->FieldByName("TOTAL_BRUTO")->AsFloat(), 140);
    EXPECT_EQ(h->FieldByName("FORMA_PAGAMENTO")->AsString(), "OUTRO");

    TDataSet* p = f.tbPagar;
    ASSERT_EQ(p->RecordCount(), 3);
    int n = 0;
    for (p->First(); !p->Eof(); p->Next(), ++n) {
        EXPECT_EQ(p->FieldByName("COD_SETOR")->AsInteger(), -2);
        EXPECT_EQ(p->FieldByName("DESCRICAO")->AsString(), "COMPRA DE MERCADORIA");
        EXPECT_EQ(p->FieldByName("TOT_PARCELAS")->AsInteger(), 3);
        EXPECT_EQ(p->FieldByName("NF")->AsInteger(), 1231);
        EXPECT_EQ(p->FieldByName("BO_RECEBIDA")->AsString(), "N");
        EXPECT_DOUBLE_EQ(p->FieldByName("VLR_PARCELA")->AsFloat(), 100.0 + n);
        EXPECT_EQ(p->FieldByName("NR_PARCELA")->AsInteger(), n + 1);
        EXPECT_EQ(p->FieldByName("COD_DEPARTAMENTO")->AsInteger(), 1) << "the panel's department, for every payable";
    }
    EXPECT_EQ(f.FlatEdit7->Text(), "COMPRAS");
    EXPECT_EQ(f.FlatEdit8->Text(), "LOJA");
    // The NCM of the product is repaired at once.
    EXPECT_EQ(Db("SELECT NCM FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "73181500");
    // The header, the lines and the payables are still only held by the screen, so the test gives
    // them up and does not save them.
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
    f.tbPagar->CancelUpdates();
}

TEST_F(SaleImport, WithoutDuplicatesAndFromAnotherMonth)
{
    Stage(1, 1, 3, 90);
    TcadVendaF& f = Editing();
    // Two months back from 20 March is 20 January, so the entry date must be the note's own day
    // and not kToday. With no duplicates the payment also stays as the document had it.
    const QDate emission = kToday.addMonths(-2);
    ImportaItens::TNFe nfe = NFe(0, emission);
    nfe.Serie = "1";
    f.ImportaItens(nfe);
    EXPECT_TRUE(f.tbPagar->IsEmpty());
    EXPECT_EQ(f.tbClientes->FieldByName("FORMA_PAGAMENTO")->AsString(), "À VISTA");
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_SERIE")->AsString(), "1");
    EXPECT_EQ(rtl::DateTimeToQDateTime(f.tbClientes->FieldByName("NOTA_DT_ENTRADA")->AsDateTime()).date(), emission);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleImport, RefusalsStopTheImportAndWriteOnlyTheNcmRepair)
{
    const struct {
        const char* name;
        QVariant product, tank;
        const char* message;
    } cases[] = {{"sem produto", QVariant(), QVariant(), "Favor referenciar: GASOLINA COMUM"},
                 {"sem tanque", 2, 9, "Favor informar um tanque existente"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds stage under the same key, so the rows of the first must go before the
        // second. The NCM is put back to zeros so that each round proves its own repair.
        st.Exec("DELETE FROM CAD_PRECOMPRA");
        st.Exec("UPDATE PRODUTOS SET NCM = '00000000' WHERE COD_PRODUTO = 1");
        Stage(1, 1, 3, 90);
        Stage(2, c.product, 1, 10, c.tank, "GASOLINA COMUM");
        TcadVendaF& f = Editing();
        ImportaItens::TNFe nfe = NFe(2, kToday);
        // The dialog is expected before the call, since the message is answered while ImportaItens
        // is still running.
        vcltest::ExpectDialog(c.message);
        f.ImportaItens(nfe);
        EXPECT_TRUE(nfe.Recusada);
        EXPECT_FALSE(f.ImportandoItens);
        EXPECT_TRUE(f.tbFuncionarios->Active());
        EXPECT_EQ(f.tbVendaItem->RecordCount(), 1); // the line built before the refusal stays
        EXPECT_TRUE(f.tbPagar->IsEmpty());
        // The refusal comes after the first item has been prepared. The stored line is still the
        // old one and no payable exists, while the NCM repair is already in the database because
        // it is written at once.
        EXPECT_EQ(Db("SELECT COUNT(*) FROM VENDAITEM").toInt(), 1);
        EXPECT_EQ(Db("SELECT SERVICO FROM VENDAITEM").toString(), "ANTIGA");
        EXPECT_EQ(Db("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 0);
        EXPECT_EQ(Db("SELECT NCM FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(), "73181500");
        GiveUpHeader(*f.tbClientes);
        f.tbVendaItem->CancelUpdates();
        screen.reset();
    }
    // With its tank the fuel item goes in.
    st.Exec("INSERT INTO CAD_TANQUES (TANQUES_CODIGO) VALUES (9)");
    // The rows staged by the last round are still there, fuel with tank 9 included, so the same
    // two items now pass.
    TcadVendaF& f = Editing();
    ImportaItens::TNFe nfe = NFe(0, kToday);
    f.ImportaItens(nfe);
    EXPECT_FALSE(nfe.Recusada);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 2);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleImport, TheImportButtonsWaitForTheImportScreenAndTheKeyIsChecked)
{
    TcadVendaF& f = Editing();
    EXPECT_FALSE(f.btnImportarXml->Enabled());
    EXPECT_FALSE(f.btnImportarChave->Enabled());
    QStringList opened;
    PrincipalScreens::Register(ImportaItens::kScreen, [&opened](TprincipalF&) {
        opened << ImportaItens::Request().Chave;
        EXPECT_TRUE(ImportaItens::Request().Screen->ItemEmEdicao);
    });
    f.BotoesImportacao(true);
    EXPECT_TRUE(f.btnImportarChave->Enabled());
    // The key edit's own check runs first: a full key with a wrong digit is named there.
    const struct {
        // Blank, short and wrong-digit keys open nothing. The wrong one raises the last digit by
        // 1, from 7 to 8; the % 10 keeps it a single digit if the key ever ends in 9.
        QString typed;
        bool opens, wrongDigit;
    } keys[] = {{"", false, false},
                {"   ", false, false},
                {kKey.left(43) + QString::number((kKey.right(1).toInt() + 1) % 10), false, true},
                {kKey.left(20), false, false},
                {kKey, true, false}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.typed.toStdString());
        opened.clear();
        if (k.wrongDigit) vcltest::ExpectDialog("Chave inválida, confira o número digitado!");
        f.edtChave->SetText(k.typed);
        f.suiButton36Click(nullptr);
        EXPECT_EQ(opened.size(), k.opens ? 1 : 0);
        if (k.opens) { EXPECT_EQ(opened.first(), kKey); }
    }
    opened.clear();
    // The key edit still holds the full key from the last round, yet this button must open the
    // screen with an empty one.
    f.suiButton35Click(nullptr);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().isEmpty());
    EXPECT_FALSE(f.ItemEmEdicao);
    PrincipalScreens::Unregister(ImportaItens::kScreen);
    GiveUpHeader(*f.tbClientes);
}

} // namespace
