// The units, items and database documents of the fiscal book on the fixture company: 0190, 0200
// and 0220 as a table of cases, the nozzle and fuel items, the block C pass over purchases of other
// issuers, model-01 notes and the company's notes, an entry without items, hostile text, and the
// statements built from fixed fragments.

#include "fiscal/books/sped/cadSpedDocuments.h"
#include "fiscal/books/sped/cadSpedU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/fiscal_books/SpedFileCheck.h"
#include "tests/fiscal_books/SpedFixture.h"
#include "tests/support/Golden.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace spedtest;
namespace D = cadSpedDocuments;
namespace R = cadSpedRules;

namespace {

// Seeds products, tax groups, documents and nozzle readings in the fixture database, runs the
// unit, item and block C passes over them and compares the lines with literal text. The unit pass
// comes first in each route, because the item and document passes refer to a unit by its position
// in the list it returns. Most tests call the passes directly with a frame of their own; the last
// two go through the screen, one step by step and one by its buttons, up to the saved file.
QVariant Day(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(9, 0)); }
// A null that still has the string type, bound to CHAVE for a document without an issuer number.
const QVariant kNullText = QVariant(QMetaType(QMetaType::QString));

// The builders fill a plain January 2024 purchase by default, so a case names only the fields that
// matter to it. Rows are tied by the numbers passed in: a line to its document's key, a product to
// its tax group, and each document to customer 7.
class SpedItems : public SpedTest {
public:
    using SpedTest::st;
    D::TRunOptions Options(int y = 2024, int m = 1)
    {
        D::TRunOptions o;
        const R::TPeriod p = R::MonthPeriod(y, m);
        o.First = p.First;
        // The limit is exclusive, the day after the period's last: for January 2024 it is 1
        // February.
        o.Limit = p.Last + 1;
        // The stock year is the one before the period, so the rows of December 2023 serve a book
        // of January 2024.
        o.StockYear = y - 1;
        // The same digits stand in the access key of the company's own exit in the block C cases,
        // while SupplierKey carries those of customer 7.
        o.CompanyCnpj = QStringLiteral("12.345.678/0001-95");
        return o;
    }
    TDatabase& Db() { return *dadosF->Dados; }

    void SetUp() override
    {
        SpedTest::SetUp();
        // Entry gives this customer to each document it writes, so the row must exist before any
        // case runs.
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ) VALUES (7, 'DISTRIBUIDORA', "
                "'99.888.777/0001-66')");
    }
    // The group picks the tax table: Taxes gives the group and its tax row the same code, so a
    // product of group 2 takes what Taxes(2, ...) set up.
    void Product(int code, const QString& name, const QString& unit, const QString& ncm = "22030000",
                 const QString& barcode = "", int group = 1)
    {
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, NCM, COD_BARRAS, CODIGO_GRUPO, "
                "PROD_TIPOITEM, CUSTO) VALUES (?, ?, 'ATIVO', ?, ?, ?, ?, 'MERCADORIA PARA REVENDA', 5)",
                {code, name, unit, ncm, barcode, group});
    }
    // A tax table with its group: the ICMS setup and the PIS and COFINS rows of the directions.
    void Taxes(int code, const QString& cst, std::initializer_list<std::tuple<const char*, const char*, double>> rows)
    {
        // The fixed rate of 17 is what the item lines show in their rate field, as in "||17||".
        st.Exec(
            "INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO, ORIGEM, CST, CSOSN, ALIQ_DENTRO) VALUES (?, 'T', '0', ?, "
            "'', 17)",
            {code, cst});
        st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (?, 'G', ?)", {code, code});
        // Each row takes the next pisKey, which runs on between calls, so the tables of one test
        // never share a key. An empty list leaves the group without PIS and COFINS.
        for (const auto& [tax, direction, rate] : rows)
            st.Exec("INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, "
                    "INCIDENCIA, INICIO_VIGENCIA) VALUES (?, ?, ?, ?, 50, '50 - OPERACAO', ?, '2020-01-01')",
                    {++pisKey, code, QString::fromUtf8(tax), QString::fromUtf8(direction), rate});
    }
    struct TEntry {
        int key = 0;
        // Stored as NF_ENTRADA, the number an entry's C100 shows; NF itself takes the key.
        int nf = 0;
        // Fills both the sale date and the entry date, so moving it moves the document in or out
        // of the period by either one.
        QVariant entered = Day(2024, 1, 10);
        QString chave{}; // NOTA_CHAVE_NFE
        QString modelo = "55";
        QString serie = "7";
        QString status = "NORMAL";
        QString gerar = "S";
        // Zero is stored as null. For a model-01 note this is the number its C100 shows, for
        // instance 77.
        int emissor = 0; // NF_EMISSOR
        // With 1 the document is a model-01 note, whatever the text in modelo says: its C100 shows
        // 01 although modelo stays "55".
        int modelo1 = 0; // MODELO
        QString kind = "ENTRADA";
        QString statusNota = "";
        // The document's total is set by itself and not summed from its lines, so a C100 can show
        // 100,00 over items worth 150,00.
        double liquido = 100;
    };
    void Entry(const TEntry& e)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, NF_ENTRADA, ENTRADA_SAIDA, DT_VENDA, NOTA_DT_ENTRADA, "
                "NOTA_GERAR_SPED, BO_ORCAMENTO, STATUS, COD_CLIENTE, NOTA_CHAVE_NFE, NOTA_MODELO, NOTA_SERIE, "
                "NOTA_SIT_DOCUMENTO, NF_EMISSOR, MODELO, STATUS_NOTA, TOTAL_LIQUIDO, TOTAL_BRUTO, "
                "DESCONTO_PRODUTOS, FORMA_PAGAMENTO, FRETE, CHAVE) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?, 7, ?, ?, ?, "
                "'00', ?, ?, ?, ?, ?, 0, 'À VISTA', '9 - SEM FRETE', ?)",
                {e.key, e.key, e.nf, e.kind, e.entered, e.entered, e.gerar, e.status, e.chave, e.modelo, e.serie,
                 e.emissor ? QVariant(e.emissor) : QVariant(QMetaType(QMetaType::Int)), e.modelo1, e.statusNota,
                 e.liquido, e.liquido, e.emissor ? QVariant(QString()) : kNullText});
    }
    struct TLine {
        int item = 1;
        int product = 101;
        // qty is counted in the stock unit and purchaseQty in the purchase unit. Their quotient is
        // the conversion factor: 12 units in 1 box give 12,000000.
        double qty = 12;
        double purchaseQty = 1;
        QString purchaseUnit = "CX";
        // The value of the whole line and not of one unit; C170 and C190 show it as it stands.
        double value = 100;
        QString cfop = "1.102";
        // An entry's C170 and C190 show this code, while a model-01 note takes the code of the
        // product's tax group instead.
        QString cst = "000";
        double transmitted = 0;
    };
    void Line(int document, const TLine& l)
    {
        // The line's own unit is fixed to UN, so only the purchase unit varies between cases.
        st.Exec(
            "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, QTDE_COMPRA, UNIDADE_COMPRA, "
            "UNIDADE, VL_VENDIDO, COD_CFOP, CST, VENDAITEM_QT_TRANSMITIDA, DESCONTO) VALUES (?, ?, ?, ?, ?, ?, "
            "'UN', ?, ?, ?, ?, 0)",
            {l.item, document, l.product, l.qty, l.purchaseQty, l.purchaseUnit, l.value, l.cfop, l.cst, l.transmitted});
    }
    QStringList Block0(D::TRunOptions o)
    {
        R::TSpedFrame frame;
        frame.Start();
        // The list must be read before R0200 runs, since 0200 and 0220 write a unit as its place
        // in it: with CX first and UN second, a product sold in UN shows 2.
        units = D::Unidades(Db(), o, frame, {});
        D::R0200(Db(), o, units, frame, {});
        // The counters follow the lines without their first two entries, so an expected list ends
        // with the 9900 lines of the registers written here.
        return frame.Lines + frame.Counts.mid(2);
    }
    QStringList BlockC(D::TRunOptions o, D::TBlockC* counts = nullptr)
    {
        R::TSpedFrame frame;
        frame.Start();
        units = D::Unidades(Db(), o, frame, {});
        // The unit pass has written its 0190 lines to the same frame. They are cleared so that
        // only the document lines are compared, while the list itself is kept for the C170 unit
        // field.
        frame.Lines.clear();
        const D::TBlockC c = D::C100170(Db(), o, units, frame, {});
        if (counts) *counts = c;
        return frame.Lines;
    }
    QStringList units;
    // The last PISCOFINS key given out; Taxes raises it before each insert.
    int pisKey = 0;
};

// Keeps the lines of one register in their order. The bars on both sides of the name make the
// match exact, so asking for C10 would not return a C100.
QStringList Of(const QStringList& lines, const QString& reg)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.startsWith("|" + reg + "|")) out << l;
    return out;
}

// Every combination of the options forms a statement the database takes, with no value in its
// text: the dates and kinds are parameters.
TEST_F(SpedItems, EveryVariantOfTheStatementsRunsWithItsParameters)
{
    // Five bits cover the five switches. A mask with both the Compras and the Vendas bit runs as
    // Compras alone, so mask 6 repeats mask 2.
    for (int mask = 0; mask < 32; ++mask) {
        D::TRunOptions o = Options();
        o.Items.BlockH = mask & 1;
        o.Items.Compras = mask & 2;
        // The two estimates are never switched on together; purchases win when both bits are set.
        o.Items.Vendas = (mask & 4) && !o.Items.Compras;
        o.Items.ItensSaida = mask & 8;
        o.Items.FiscalStock = mask & 16;
        R::TSpedFrame frame;
        frame.Start();
        QStringList read;
        QString text;
        // An exception becomes a failure that names the mask, so one bad combination does not hide
        // the others.
        try {
            read = D::Unidades(Db(), o, frame, {});
            D::TItemProgress progress;
            progress.Statement = [&text](const QString& t) { text = t; };
            D::R0200(Db(), o, read, frame, {}, progress);
            D::C100170(Db(), o, read, frame, {});
        } catch (const std::exception& e) {
            ADD_FAILURE() << "options " << mask << ": " << e.what();
        }
        // The pattern finds a year such as 2024 or a quoted kind written into the text, which
        // would mean that a value was pasted in and not bound.
        for (const QString& t : {R::UnitStatement(o.Items), R::ItemStatement(o.Items),
                                 R::DocumentStatement(o.Items.FiscalStock, mask & 1)})
            EXPECT_FALSE(t.contains(QRegularExpression("20[0-9][0-9]|'(FISCAL|NORMAL)'"))) << S(t);
    }
}

TEST_F(SpedItems, UnitsItemsAndConversionsAsTheLinesOfEachCase)
{
    // Set up once, before the loop: the loop leaves the tax tables alone, and a second call with
    // code 1 would insert the same rows again.
    Taxes(1, "00", {});
    struct Case {
        const char* name;
        std::function<void(SpedItems&)> given;
        // A plain function pointer, so the lambdas given here must not capture anything; what they
        // need comes through the fixture argument.
        D::TRunOptions (*options)(SpedItems&);
        QStringList expected; // the 0190, 0200 and 0220 lines and their counts
    };
    const auto january = [](SpedItems& t) { return t.Options(); };
    const Case cases[] = {
        {"bought in boxes of 12",
         [](SpedItems& t) {
             // 24 units in 2 boxes give the factor 12. CX is unit 1 and UN unit 2, so the product
             // shows 2, its own unit, and the conversion shows 1, the one it was bought in.
             t.Product(101, "CERVEJA LATA", "UN", "22030000", "7891234567895");
             t.Entry({.key = 1, .nf = 501});
             t.Line(1, {.qty = 24, .purchaseQty = 2});
         },
         january,
         {"|0190|1|CX|", "|0190|2|UN|", "|0200|101|CERVEJA LATA|7891234567895||2|00|22030000||22||17||",
          "|0220|1|12,000000|", "|9900|0190|2|", "|9900|0200|1|", "|9900|0220|1|"}},
        {"bought in 'un ' gives no conversion; a wrong check digit no bar code",
         [](SpedItems& t) {
             // The first twelve digits weigh 36 + 3 x 33 = 135, which asks for the EAN-13 check
             // digit 5. This code ends in 6, so its field stays empty, while the one ending in 5
             // above is written.
             t.Product(101, "CERVEJA LATA", "UN", "22030000", "7891234567896");
             t.Entry({.key = 1, .nf = 501});
             // The unit list keeps "un " as an entry of its own, but the conversion takes it for
             // the same unit as UN, so no 0220 follows.
             t.Line(1, {.purchaseUnit = "un "});
         },
         january,
         {"|0190|1|UN|", "|0190|2|un |", "|0200|101|CERVEJA LATA|||1|00|22030000||22||17||", "|9900|0190|2|",
          "|9900|0200|1|"}},
        {"a purchase quantity of 0 gives the factor 1",
         [](SpedItems& t) {
             t.Product(101, "CERVEJA LATA", "UN");
             t.Entry({.key = 1, .nf = 501});
             // 5 / 0 has no quotient; the factor falls back to 1 and the 0220 line is still
             // written.
             t.Line(1, {.qty = 5, .purchaseQty = 0});
         },
         january,
         {"|0190|1|CX|", "|0190|2|UN|", "|0200|101|CERVEJA LATA|||2|00|22030000||22||17||", "|0220|1|1,000000|",
          "|9900|0190|2|", "|9900|0200|1|", "|9900|0220|1|"}},
        {"an item not written passes no conversion to the next; NCM 99999999",
         [](SpedItems& t) {
             t.Product(101, "FORA DO MES", "UN");
             // The NCM of nines is written as zeros, and the field holding its first two digits
             // becomes 00 as well.
             t.Product(102, "SEM NCM", "UN", "99999999");
             // Product 101 was bought in boxes in February, outside the period. Neither its item
             // line nor its unit CX may appear, and its factor of 12 must not turn up as a 0220
             // under product 102.
             t.Entry({.key = 1, .nf = 501, .entered = Day(2024, 2, 3)});
             t.Line(1, {.product = 101});
             t.Entry({.key = 2, .nf = 502});
             t.Line(2, {.product = 102, .purchaseUnit = "UN"});
         },
         january,
         {"|0190|1|UN|", "|0200|102|SEM NCM|||1|00|00000000||00||17||", "|9900|0190|1|", "|9900|0200|1|"}},
        {"a period from 31/12/2016 writes no CEST field",
         [](SpedItems& t) {
             t.Product(101, "CERVEJA LATA", "UN");
             t.Entry({.key = 1, .nf = 501, .entered = Day(2016, 12, 31)});
             t.Line(1, {.purchaseUnit = "UN"});
         },
         [](SpedItems& t) {
             D::TRunOptions o = t.Options(2016, 12);
             // The start moves to the month's last day while the limit stays 1 January 2017, so
             // the period is a single day. The 0200 line then ends right after the rate, one empty
             // field shorter than in the 2024 cases.
             o.First = rtl::EncodeDate(2016, 12, 31);
             return o;
         },
         {"|0190|1|UN|", "|0200|101|CERVEJA LATA|||1|00|22030000||22||17|", "|9900|0190|1|", "|9900|0200|1|"}},
        {"block H: the stock row takes the group's rate, as the purchase of the month does",
         [](SpedItems& t) {
             t.Product(101, "CERVEJA LATA", "UN");
             // The product now comes from the stock log and from the purchase. Both rows must
             // agree on the rate, or the item would not come out as the one 0200 line expected.
             t.st.Exec("INSERT INTO LOG_PRODUTOS (LOG_CODIGO, COD_PRODUTO, LOG_DATA, LOG_TIPO, LOG_QTDE_ATUAL, "
                       "LOG_ESTOQUE) VALUES (1, 101, '2023-12-20 10:00:00', 'NORMAL', 10, 1)");
             t.Entry({.key = 1, .nf = 501});
             t.Line(1, {.purchaseUnit = "UN"});
         },
         [](SpedItems& t) {
             D::TRunOptions o = t.Options();
             o.Items.BlockH = true;
             return o;
         },
         {"|0190|1|UN|", "|0200|101|CERVEJA LATA|||1|00|22030000||22||17||", "|9900|0190|1|", "|9900|0200|1|"}},
        {"nozzles 1 and 2 and a fuel only in the LMC, its unit listed",
         [](SpedItems& t) {
             t.Product(201, "GASOLINA COMUM", "L", "27101259");
             // Nozzle 2 goes in before nozzle 1, and the lines still come out as B1 and B2.
             for (int nozzle : {2, 1})
                 t.st.Exec("INSERT INTO CAD_LMC (LMC_CODIGO, LMC_DIA, BICOS_CODIGO, COD_PRODUTO) VALUES (?, ?, ?, 201)",
                           {nozzle, QDate(2024, 1, 5), nozzle});
             // This reading falls in February, so no B3 is written. The three 0200 lines counted
             // are the fuel and the two nozzles.
             t.st.Exec("INSERT INTO CAD_LMC (LMC_CODIGO, LMC_DIA, BICOS_CODIGO, COD_PRODUTO) VALUES (3, ?, 3, 201)",
                       {QDate(2024, 2, 2)});
         },
         january,
         {"|0190|1|L|", "|0200|201|GASOLINA COMUM|||1|00|27101259||27||17||",
          "|0200|B1|BICO NUMERO 1|||1|08|00000000||00||||", "|0200|B2|BICO NUMERO 2|||1|08|00000000||00||||",
          "|9900|0190|1|", "|9900|0200|3|"}},
    };
    for (const Case& c : cases) {
        // Lines go before their documents, and products last, after the rows that name them. The
        // tax group stays for the next case.
        for (const char* table : {"CAD_LMC", "LOG_PRODUTOS", "VENDAITEM", "VENDA", "PRODUTOS"})
            st.Exec(QString("DELETE FROM ") + table);
        c.given(*this);
        EXPECT_EQ(S(Block0(c.options(*this)).join("\n")), S(c.expected.join("\n"))) << c.name;
    }
}

// Builds a 44-digit access key with the CNPJ of customer 7. The model must have two digits and the
// number at most nine to keep that length: 501 becomes 000000501. The last ten digits are the same
// for every number.
QString SupplierKey(const char* model, int number)
{
    return QString("51240199888777000166") + model + "001" + QString("%1").arg(number, 9, 10, QChar('0')) +
           "1000000015";
}

TEST_F(SpedItems, DatabaseDocumentsOfBlockCAsTheLinesOfEachCase)
{
    // Group 1 has rates for both directions, so an entry has to pick its own: 100,00 gives 1,65
    // and 7,60, where the exit rows would give 0,65 and 3,00. Group 2 has no PIS or COFINS at all,
    // and group 3 differs in its code, 60.
    Taxes(1, "00",
          {{"PIS", "ENTRADA", 1.65}, {"COFINS", "ENTRADA", 7.6}, {"PIS", "SAÍDA", 0.65}, {"COFINS", "SAÍDA", 3}});
    Taxes(2, "00", {});
    Taxes(3, "60", {});
    // These products serve all the cases below, as the loop clears only the documents and their
    // lines.
    Product(103, "REFRIGERANTE", "UN", "22021000", "", 3);
    Product(101, "CERVEJA LATA", "UN");
    Product(102, "AGUA MINERAL", "UN", "22011000", "", 2);
    struct Case {
        const char* name;
        std::function<void(SpedItems&)> given;
        QStringList expected;
    };
    const Case cases[] = {
        {"PIS and COFINS of an entry item, the group holding both directions",
         [](SpedItems& t) {
             // With a key, the C100 takes the series 001 found in it and not the 7 stored in the
             // row.
             t.Entry({.key = 1, .nf = 501, .chave = SupplierKey("55", 501)});
             t.Line(1, {});
         },
         {"|C100|0|1|7|55|00|001|501|51240199888777000166550010000005011000000015|10012024|10012024|100,00|0|0,00|0|"
          "100,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1,65|7,6|0|0|",
          "|C170|1|101||1,00000|1|100,00|0,00|1|000|1102|1102|0|0|0|0|0|0|0|49||0|0||50|100|1,65|0|0|1,65|50|100|7,6|0|"
          "0|7,6|||",
          "|C190|000|1102|0|100,00|0,00|0,00|0,00|0,00|0|0,00||"}},
        {"an item without PIS after one with PIS; QTDE_COMPRA 0; a unit not listed",
         [](SpedItems& t) {
             t.Entry({.key = 1, .nf = 501, .chave = SupplierKey("55", 501)});
             t.Line(1, {});
             // A purchase quantity of 0 makes C170 show the line's quantity, 3,00000, and a unit
             // missing from the list gives -1. The PIS and COFINS fields must be empty or 0 and
             // not repeat those of item 1; the totals on C100 stay at 1,65 and 7,6.
             t.Line(1, {.item = 2, .product = 102, .qty = 3, .purchaseQty = 0, .purchaseUnit = "", .value = 50});
         },
         {"|C100|0|1|7|55|00|001|501|51240199888777000166550010000005011000000015|10012024|10012024|100,00|0|0,00|0|"
          "100,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1,65|7,6|0|0|",
          "|C170|1|101||1,00000|1|100,00|0,00|1|000|1102|1102|0|0|0|0|0|0|0|49||0|0||50|100|1,65|0|0|1,65|50|100|7,6|0|"
          "0|7,6|||",
          "|C170|2|102||3,00000|-1|50,00|0,00|1|000|1102|1102|0|0|0|0|0|0|0|49||0|0|||0|0|0|0|0||0|0|0|0|0|||",
          "|C190|000|1102|0|150,00|0,00|0,00|0,00|0,00|0|0,00||"}},
        {"a company NF-e exit, a supplier key of model 65, a cancelled model-01 note",
         [](SpedItems& t) {
             t.Entry({.key = 1, .entered = Day(2024, 1, 10), .emissor = 900, .kind = "SAÍDA"});
             // Entry has no field for the company's own key, so it is set afterwards. None of the
             // three documents of this case may write a line.
             t.st.Exec("UPDATE VENDA SET CHAVE = ? WHERE NOTA_FISCAL = 1",
                       {QString("51240112345678000195") + "55" + "001000000900" + "1000000015"});
             t.Line(1, {.cfop = "5.102", .transmitted = 12});
             // The row still says model 55 while its key says 65; the key decides, and the
             // document is left out.
             t.Entry({.key = 2, .nf = 502, .chave = SupplierKey("65", 502)});
             t.Line(2, {});
             t.Entry({.key = 3,
                      .status = "CANCELADO",
                      .emissor = 77,
                      .modelo1 = 1,
                      .kind = "SAÍDA",
                      .statusNota = "EMITIDA"});
             t.Line(3, {.cfop = "5.102"});
         },
         {}},
        {"a model-45 entry writes its C100 only",
         [](SpedItems& t) {
             // Without a key, the series 7 and the number 501 come from the row. The PIS and
             // COFINS of the item are still summed into the C100, although no C170 or C190 is
             // written.
             t.Entry({.key = 1, .nf = 501, .modelo = "45"});
             t.Line(1, {});
         },
         {"|C100|0|1|7|45|00|7|501||10012024|10012024|100,00|0|0,00|0|100,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
          "0,00|1,65|7,6|0|0|"}},
        {"two codes of one CFOP in an entry",
         [](SpedItems& t) {
             t.Entry({.key = 1, .nf = 501, .chave = SupplierKey("55", 501)});
             // The lines are written by code and numbered anew: the item of 30,00 becomes number 2
             // and the one of 20,00 number 3. Thus each code gets one C190, with 10 + 30 = 40,00
             // under 000.
             t.Line(1, {.item = 1, .product = 102, .purchaseUnit = "UN", .value = 10, .cst = "000"});
             t.Line(1, {.item = 2, .product = 102, .purchaseUnit = "UN", .value = 20, .cst = "060"});
             t.Line(1, {.item = 3, .product = 102, .purchaseUnit = "UN", .value = 30, .cst = "000"});
         },
         {"|C100|0|1|7|55|00|001|501|51240199888777000166550010000005011000000015|10012024|10012024|100,00|0|0,00|0|"
          "100,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0|0|0|0|",
          "|C170|1|102||1,00000|1|10,00|0,00|1|000|1102|1102|0|0|0|0|0|0|0|49||0|0|||0|0|0|0|0||0|0|0|0|0|||",
          "|C170|2|102||1,00000|1|30,00|0,00|1|000|1102|1102|0|0|0|0|0|0|0|49||0|0|||0|0|0|0|0||0|0|0|0|0|||",
          "|C170|3|102||1,00000|1|20,00|0,00|1|060|1102|1102|0|0|0|0|0|0|0|49||0|0|||0|0|0|0|0||0|0|0|0|0|||",
          "|C190|000|1102|0|40,00|0,00|0,00|0,00|0,00|0|0,00||",
          "|C190|060|1102|0|20,00|0,00|0,00|0,00|0,00|0|0,00||"}},
        {"a model-01 note whose group of one code is interrupted by another",
         [](SpedItems& t) {
             // Here the lines keep their order, and a C190 closes whenever the code changes:
             // 10,00, 20,00 and 30,00, with 000 written twice. The middle line shows 060 because
             // product 103 belongs to group 3, though its own cst is 000.
             t.Entry({.key = 1, .emissor = 78, .modelo1 = 1, .kind = "SAÍDA", .statusNota = "EMITIDA"});
             t.Line(1, {.item = 1, .product = 102, .value = 10, .cfop = "5.102"});
             t.Line(1, {.item = 2, .product = 103, .value = 20, .cfop = "5.102"});
             t.Line(1, {.item = 3, .product = 102, .value = 30, .cfop = "5.102"});
         },
         {"|C100|1|0|7|01|00|1|78||10012024|10012024|100,00|0|0,00|0|100,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
          "0,00|0|0|0|0|",
          "|C190|000|5102|0|10,00|0,00|0,00|0,00|0,00|0|0,00||", "|C190|060|5102|0|20,00|0,00|0,00|0,00|0,00|0|0,00||",
          "|C190|000|5102|0|30,00|0,00|0,00|0,00|0,00|0|0,00||"}},
        {"a model-01 note of 5.102, with bills of energy and communication",
         [](SpedItems& t) {
             t.Entry({.key = 1, .emissor = 77, .modelo1 = 1, .kind = "SAÍDA", .statusNota = "EMITIDA"});
             t.Line(1, {.product = 102, .qty = 2, .value = 20, .cfop = "5.102"});
             // Entries of models 06 and 21 write nothing in this pass, so only the note appears.
             t.Entry({.key = 2, .nf = 502, .modelo = "06"});
             t.Line(2, {.product = 102, .cfop = "1.253"});
             t.Entry({.key = 3, .nf = 503, .modelo = "21"});
             t.Line(3, {.product = 102, .cfop = "1.303"});
         },
         {"|C100|1|0|7|01|00|1|77||10012024|10012024|100,00|0|0,00|0|100,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
          "0,00|0|0|0|0|",
          "|C190|000|5102|0|20,00|0,00|0,00|0,00|0,00|0|0,00||"}},
    };
    for (const Case& c : cases) {
        // Lines are deleted before the documents they belong to; products and taxes remain.
        for (const char* table : {"VENDAITEM", "VENDA"}) st.Exec(QString("DELETE FROM ") + table);
        c.given(*this);
        EXPECT_EQ(S(BlockC(Options()).join("\n")), S(c.expected.join("\n"))) << c.name;
    }
}

// An entry without items stops the pass at its row: the documents before it are written, no line
// after it, and the run is cancelled with its message.
TEST_F(SpedItems, AnEntryWithoutItemsStopsTheRunWithItsNumber)
{
    Taxes(1, "00", {});
    Product(101, "CERVEJA LATA", "UN");
    Entry({.key = 1, .nf = 501, .chave = SupplierKey("55", 501)});
    Line(1, {});
    // No Line call follows for this entry, which is what stops the pass. Entry 3 is complete and
    // would be written if the pass went on.
    Entry({.key = 2, .nf = 502});
    Entry({.key = 3, .nf = 503, .chave = SupplierKey("55", 503)});
    Line(3, {});
    // A bill is staged so that a block running on past the stop would have something to write.
    Bill({.code = 1, .type = 0});
    TcadSpedF& f = Screen();
    // The steps of the run are called by hand here, so the frame has to be started and the period
    // set before the units are read.
    f.Frame.Start();
    f.DataInicialPeriodo = "01/01/24";
    f.DataLimitePeriodo = "01/02/24";
    f.Unidades();
    // Drops the lines of the unit pass, so the first three left are the ones C100170 opens with.
    f.Frame.Lines.clear();
    vcltest::ExpectDialog("NF DE ENTRADA 502 ESTÁ LANÇADA SEM PRODUTOS!");
    f.C100170();
    EXPECT_TRUE(f.Cancelar);
    // The block ends at the stop: no bill, no C990.
    EXPECT_EQ(S(f.Frame.Lines.mid(0, 3).join("")), "|B001|1||B990|2||C001|0|");
    EXPECT_EQ(Of(f.Frame.Lines, "C100").size(), 1);
    EXPECT_TRUE(Of(f.Frame.Lines, "C100").join("").contains("|55|00|001|501|")) << S(f.Frame.Lines.join("\n"));
    // The three opening lines, then the C100, C170 and C190 of entry 501.
    EXPECT_EQ(f.Frame.Lines.size(), 6);
    EXPECT_EQ(f.TotalLinhasC, 3);
    // Each of the three entries is worth 100,00, so a second one counted would show at once as
    // 200,00.
    EXPECT_EQ(S(f.Label22->Caption()), "100,00");
}

// A product name with a "|", a line break and a statement in it is one field of its 0200 line and
// changes nothing in the database.
TEST_F(SpedItems, HostileProductNameIsOneFieldAndChangesNothing)
{
    Taxes(1, "00", {});
    // The bar and the line break each become one space. With the spaces already around the bar,
    // three stand between the two words.
    Product(101, "CERVEJA | LATA\n'; delete from vendaitem; --", "UN");
    Entry({.key = 1, .nf = 501});
    Line(1, {.purchaseUnit = "UN"});
    const QStringList lines = Block0(Options());
    EXPECT_EQ(S(Of(lines, "0200").join("")),
              "|0200|101|CERVEJA   LATA '; delete from vendaitem; --|||1|00|22030000||22||17||");
    // The one line inserted above is still there, so the statement inside the name was carried as
    // plain text.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM").toInt(), 1);
}

// The fixture month through the whole run: purchases of other issuers in boxes and units, from MG
// and SP with substitution ICMS, a model-01 note, a model-45 entry, entries with PIS and COFINS,
// two nozzles of the LMC, bills of every type (one of the next month), a freight document of 6352
// with CST 40 and a card administrator who is also a document's customer; the file passes the
// independent checker and matches its reviewed golden.
TEST_F(SpedItems, FixtureMonthFileMatchesItsGoldenAndPassesTheChecker)
{
    // The exit direction has PIS but no COFINS row here, unlike in the case table above.
    Taxes(1, "00", {{"PIS", "ENTRADA", 1.65}, {"COFINS", "ENTRADA", 7.6}, {"PIS", "SAÍDA", 0.65}});
    Taxes(2, "60", {});
    Product(101, "CERVEJA LATA", "UN", "22030000", "7891234567895");
    Product(102, "AGUA MINERAL", "UN", "22011000", "", 2);
    Product(201, "GASOLINA COMUM", "L", "27101259");
    Entry({.key = 1, .nf = 501, .chave = SupplierKey("55", 501)});
    Line(1, {.qty = 24, .purchaseQty = 2});
    // Bought and sold in UN, so this item has a purchase quantity and no conversion, next to the
    // one in boxes.
    Line(1, {.item = 2, .product = 102, .qty = 6, .purchaseQty = 6, .purchaseUnit = "UN", .value = 18, .cst = "060"});
    Entry({.key = 2, .nf = 502, .entered = Day(2024, 1, 20), .modelo = "45"});
    Line(2, {.product = 102, .qty = 10, .purchaseQty = 10, .purchaseUnit = "UN"});
    // The total is lowered to 30 to agree with its single line, and enters the 230,00 checked
    // further down.
    Entry({.key = 3, .emissor = 77, .modelo1 = 1, .kind = "SAÍDA", .statusNota = "EMITIDA", .liquido = 30});
    Line(3, {.product = 102, .qty = 3, .purchaseQty = 0, .purchaseUnit = "", .value = 30, .cfop = "5.102"});
    for (int nozzle : {1, 2})
        st.Exec("INSERT INTO CAD_LMC (LMC_CODIGO, LMC_DIA, BICOS_CODIGO, COD_PRODUTO) VALUES (?, ?, ?, 201)",
                {nozzle, QDate(2024, 1, 15), nozzle});
    // The station's tank, pump and the two nozzles of the book, with the day's counters.
    st.Exec("INSERT INTO CAD_TANQUES (TANQUES_CODIGO, TANQUES_DATAINICIAL, TANQUES_SALDOINICIAL) VALUES (1, "
            "'2024-01-01', 3000)");
    st.Exec("INSERT INTO CAD_BOMBAS (BOMBAS_CODIGO, BOMBAS_SERIE, BOMBAS_FABRICANTE, BOMBAS_MODELO, BOMBAS_MEDICAO) "
            "VALUES (1, 'S-1', 'GILBARCO', 'ENCORE', 'DIGITAL')");
    for (int nozzle : {1, 2})
        st.Exec(
            "INSERT INTO CAD_BICOS (BICOS_CODIGO, BOMBAS_CODIGO, TANQUES_CODIGO, COD_PRODUTO) VALUES (?, 1, 1, 201)",
            {nozzle});
    // Each nozzle gets its own counters from its number: 1000 to 1020 and 2000 to 2020, so 20
    // litres pass through each one.
    st.Exec("UPDATE CAD_LMC SET TANQUES_CODIGO = 1, LMC_ABERTURA = 1000 * BICOS_CODIGO, LMC_FECHAMENTO = 1000 * "
            "BICOS_CODIGO + 20, LMC_AFERICOES = 0");
    // The suppliers of MG and SP with their substitution ICMS, the distributor also a card administrator.
    for (const auto& [code, name, uf] : {std::tuple{"31", "Minas Gerais", "MG"}, {"35", "São Paulo", "SP"}})
        st.Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) SELECT ?, ?, ? FROM RDB$DATABASE WHERE NOT EXISTS "
                "(SELECT 1 FROM ESTADOS WHERE UF = ?)",
                {QString(code), QString::fromUtf8(name), QString(uf), QString(uf)});
    // The state code is read from ESTADOS, so the customers get the right one even if the fixture
    // had the state under another code.
    for (const auto& [code, name, uf] : {std::tuple{8, "LATICINIOS MINAS", "MG"}, {9, "BEBIDAS PAULISTA", "SP"}})
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, COD_ESTADO) SELECT ?, ?, "
                "'JURÍDICA', '11.444.777/0001-61', COD_ESTADO FROM ESTADOS WHERE UF = ?",
                {code, QString(name), QString(uf)});
    // Entry puts customer 7 on each document, so the suppliers with a state are set afterwards.
    // The note of key 3 keeps customer 7, the one made a card administrator below.
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 8, NOTA_VL_ICMS_SUBST = 12.3456 WHERE NOTA_FISCAL = 1");
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 9, NOTA_VL_ICMS_SUBST = 4.5 WHERE NOTA_FISCAL = 2");
    st.Exec("UPDATE CLIENTES SET CLI_ADMCARTAO = 'S', CLI_STATUS = 'ATIVO' WHERE COD_CLIENTE = 7");
    // The bills, their suppliers and the carrier.
    for (const auto& [code, name] : {std::pair{10, "ENERGISA MT"},
                                     {11, "AGUAS CUIABA"},
                                     {12, "TELEFONICA"},
                                     {13, "GAS DEPOIS"},
                                     {14, "TRANSPORTES RAPIDO"}})
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, COD_PAIS, CPF_CNPJ, COD_IBGE) VALUES "
                "(?, ?, 'JURÍDICA', 1058, '03.467.321/0001-99', '5103403')",
                {code, QString(name)});
    // Dated on the last day of the month, so it must still be in the book.
    Bill({.code = 1, .type = 0, .day = QDate(2024, 1, 31), .supplier = 10, .voltage = "12"});
    Bill({.code = 2,
          .type = 1,
          .day = QDate(2024, 1, 8),
          .supplier = 11,
          .total = 80.46,
          .base = 0,
          .icms = 0,
          .rate = 0,
          .connection = "3",
          .voltage = "05",
          .number = "77"});
    Bill({.code = 3,
          .type = 2,
          .day = QDate(2024, 1, 18),
          .supplier = 10,
          .total = 45,
          .base = 45,
          .icms = 7.65,
          .rate = 17,
          .number = "310"});
    Bill({.code = 4,
          .type = 3,
          .day = QDate(2024, 1, 20),
          .supplier = 12,
          .total = 59.9,
          .base = 59.9,
          .icms = 10.18,
          .rate = 17,
          .number = "9"});
    Bill({.code = 5,
          .type = 4,
          .day = QDate(2024, 1, 22),
          .supplier = 12,
          .total = 120,
          .base = 120,
          .icms = 30,
          .rate = 25,
          .number = "10"});
    // Dated on the exclusive limit, the first day of the next month, so it must stay out.
    Bill({.code = 6, .type = 2, .day = QDate(2024, 2, 1), .supplier = 13, .number = "311"});
    Freight({.code = 1, .cfop = 6352, .cst = "40", .icms = 30.4567});
    // The company's own NF-e of the month and a cancelled NFC-e, staged from the folder.
    TDoc sale;
    sale.number = 10;
    // The sale is worth 2 x 10 + 1 x 3 = 23,00, which Label20 shows; the cancelled document of
    // status 101 adds nothing to it.
    sale.items = {TItem{"101", 2, 10, "5102"}, TItem{"102", 1, 3, "5102"}};
    TDoc cancelled;
    cancelled.model = 65;
    cancelled.number = 11;
    cancelled.serie = 2;
    cancelled.status = 101;
    Document("01-a-nfe.xml", sale);
    Document("02-b-nfe.xml", cancelled);

    // The stock of the inventory date for block H.
    st.Exec("INSERT INTO LOG_PRODUTOS (LOG_CODIGO, COD_PRODUTO, LOG_DATA, LOG_TIPO, LOG_QTDE_ATUAL) VALUES (1, 101, "
            "'2023-12-15 10:00:00', 'NORMAL', 24)");

    TcadSpedF& f = Screen();
    f.suiCheckBox1->SetChecked(true);
    vcltest::Press(f.suiButton1);
    // The inventory of block H: 24 units of product 101 at the cost of 5 that Product gives.
    EXPECT_EQ(S(f.Label15->Caption()), "120,00");
    EXPECT_EQ(S(f.Label20->Caption()), "23,00");
    EXPECT_FALSE(vcltest::SavePng(&f, "sped_fixture_month").isEmpty());
    // Every C100 written counts, the model-01 note's included.
    EXPECT_EQ(S(f.Label22->Caption()), "230,00");
    EXPECT_EQ(f.TotalLinhasC, 17);
    // The total keeps four decimals and equals the ICMS of the freight document alone; that of the
    // bills, such as 7,65 and 10,18, is not part of it.
    EXPECT_EQ(f.TotalCreditosICMS, rtl::Currency(30.4567));
    QTemporaryDir out;
    // Both answers are set up before the button is pressed, because the file dialog and the
    // message come up during the press itself.
    vcltest::ExpectSaveFile("Salvar SPED", out.filePath("itens.txt"));
    vcltest::ExpectDialog("SPED salvo com sucesso!");
    vcltest::Press(f.suiButton2);
    const QByteArray bytes = ReadFile(f.ArquivoSPED);
    // The checker returns its complaints as a list, so an empty text means that it found none. The
    // golden then compares the content itself, which a well-formed file could still have wrong.
    EXPECT_EQ(S(spedcheck::Check(bytes).join("\n")), "");
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_BOOKS_GOLDEN_DIR "/sped_items_202401.txt"), bytes));
    // The item statement is kept beside the data, with no value in its text.
    const QByteArray statement = ReadFile(win::MapPath("c:\\rivurudi\\busca.txt"));
    EXPECT_TRUE(statement.contains(":PDATA1")) << statement.left(200).data();
}

} // namespace
