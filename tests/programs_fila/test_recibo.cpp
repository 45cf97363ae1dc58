// The sale receipt of the queue program: header, customer and document lines, item blocks, counts,
// totals and payments, the derived amounts, and the receipt read from the test database.

#include "FilaFixture.h"
#include "platform/print/Printers.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/win/Registry.h"
#include "programs/fila/DadosU.h"
#include "programs/fila/FilaNfceRecibo.h"
#include "programs/fila/PrincipalFilaU.h"
#include "programs/fila/ReciboRules.h"
#include "programs/fila/cadImpressoraU.h"
#include "programs/fila/dmNFEU.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentReceiptNames.h"
#include "tests/support/Golden.h"

#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <tuple>
#include <vector>

using namespace fila::recibo;
using rtl::Currency;

namespace {

// The baseline shop, returned as a fresh copy, so a test changes just the field it is about. The
// job is a plain "N" receipt and the station has a printer.
TContext Shop()
{
    TContext c;
    c.Company.Fantasia = "MERCADINHO BOA VISTA";
    c.Company.Cnpj = "11222333000181";
    c.Company.Telefone = "(11) 3333-4444";
    c.Company.Endereco = "RUA DAS FLORES";
    c.Company.Nr = "120";
    c.Company.Bairro = "CENTRO";
    c.Company.Cidade = "SAO PAULO";
    c.Company.Estado = "SP";
    c.Company.Mesa = "M";
    // The same code as CodCliente in Line(), so a default sale belongs to the unnamed consumer and
    // prints no customer block until a test gives it a document or another code.
    c.Company.CodConsumidor = "1";
    c.Station.ImpressoraNfce = "TERMICA";
    c.Job.Tipo = "N";
    return c;
}

// One row as the sale query gives it: item fields beside the fields of the sale. Sale-wide values
// are read from the first row, which is why the tests set them on Rows[0].
TRow Line(const QString& code, const QString& name, double qty, Currency total, const QString& unit = "UN")
{
    TRow r;
    r.CodCliente = "1";
    r.VendaMercadoCodigo = "45";
    r.Codigo = code;
    r.NomeProduto = name;
    r.Qtde = qty;
    // The line total is given, not the unit price; the receipt derives that, for example 7,00 / 2
    // = 3,5000.
    r.VlTotalLiquido = total;
    r.Unidade = unit;
    r.Medida = 1;
    // A quote by default. For a quote Derive leaves the amount to be accepted on credit at zero,
    // so tests about the acknowledgement set "N".
    r.BoOrcamento = "S";
    return r;
}

// Keeps the texts and drops size and bold, so tests can search and join plain strings. Tests on
// the attributes read r.Lines() instead.
QStringList Lines(const TReceipt& r)
{
    QStringList out;
    for (const QString& t : r.Texts()) out << t;
    return out;
}

// contains() compares whole lines, leading blanks included, so an expected line also fixes its
// margin and column positions. A missing line prints the full receipt for comparison.
void ExpectLines(const char* name, const QStringList& lines, const QStringList& present, const QStringList& absent)
{
    for (const QString& l : present)
        EXPECT_TRUE(lines.contains(l)) << name << ": " << l.toStdString() << "\n" << lines.join('\n').toStdString();
    for (const QString& l : absent) EXPECT_FALSE(lines.contains(l)) << name << ": " << l.toStdString();
}

// The steps that a print takes without the printer: the amounts are derived from the rows first,
// then composed into lines. The closing data stays at its default.
QStringList Composed(const TContext& c, const TData& d)
{
    TReceipt r;
    Compose(r, c, d, Derive(d, c.Company));
    return Lines(r);
}

} // namespace

// Exact halves of a blank go to the even number: (26 - 21) / 2 = 2.5 gives 2 and (26 - 19) / 2 =
// 3.5 gives 4. Rounding halves up would shift some names by one column.
TEST(FilaRecibo, FormattingRules)
{
    EXPECT_EQ(Centred(QString(21, 'x'), 26), "  " + QString(21, 'x'));   // 2,5 -> 2
    EXPECT_EQ(Centred(QString(19, 'x'), 26), "    " + QString(19, 'x')); // 3,5 -> 4
    // Text wider than the column comes back uncut and without blanks.
    EXPECT_EQ(Centred(QString(30, 'x'), 26), QString(30, 'x'));
    // Decimals appear as far as they are needed: 10 has none, 12.5 one, 3.33 two.
    EXPECT_EQ(PercentText(12.5), "12,5");
    EXPECT_EQ(PercentText(10), "10");
    EXPECT_EQ(PercentText(3.33), "3,33");
    // Padded to four digits; a longer number is kept whole.
    EXPECT_EQ(DocumentNumber("45"), "0045");
    EXPECT_EQ(DocumentNumber("123456"), "123456");
    EXPECT_EQ(Money(Currency(1234.5)), "1.234,50");
    EXPECT_EQ(TableWord("C"), "COMANDA");
    // A letter without a word of its own is printed as it stands.
    EXPECT_EQ(TableWord("X"), "X");
    // A value at midnight prints the date alone; with a time of day the seconds are printed too.
    EXPECT_EQ(DateTimeText(rtl::EncodeDate(2026, 12, 14)), "14/12/2026");
    EXPECT_EQ(DateTimeText(rtl::EncodeDate(2026, 12, 14) + rtl::EncodeTime(9, 5, 7, 0)), "14/12/2026 09:05:07");
    // Punctuated documents print from their digits.
    EXPECT_EQ(FormattedDocument("123.456.789-09"), "123.456.789-09");
    EXPECT_EQ(FormattedDocument("12345678909"), "123.456.789-09");
    EXPECT_EQ(FormattedDocument("11.222.333/0001-81"), "11.222.333/0001-81");
}

TEST(FilaRecibo, HeaderLines)
{
    // setup changes the baseline shop and sale; present and absent are whole lines that must or
    // must not come out.
    struct TCase {
        const char* name;
        std::function<void(TContext&, TData&)> setup;
        QStringList present, absent;
    };
    const std::vector<TCase> cases = {
        {"table word and document",
         [](TContext& c, TData& d) {
             // With a table number the word for "C", the table and the document share one line,
             // which replaces the separate "Documen" line.
             c.Company.Mesa = "C";
             d.Rows[0].NotaMesa = "12";
         },
         {"COMANDA: 12 DOCUMENTO: 0045", "       NÃO É DOCUMENTO FISCAL"},
         {"Documen : 0045"}},
        {"name of 21 after two blanks",
         [](TContext& c, TData&) { c.Company.Fantasia = QString(21, 'A'); },
         {"  " + QString(21, 'A')},
         {}},
        {"name of 19 after four blanks",
         [](TContext& c, TData&) { c.Company.Fantasia = QString(19, 'B'); },
         {"    " + QString(19, 'B')},
         {}},
        {"phone of 14 after 12 blanks", [](TContext&, TData&) {}, {QString(12, ' ') + "(11) 3333-4444"}, {}},
        {"address and cnpj",
         [](TContext&, TData&) {},
         {"        CNPJ: 11.222.333/0001-81", Centred("RUA DAS FLORES, 120", 40), Centred("CENTRO - SAO PAULO/SP", 40)},
         {}},
        {"all-zero cnpj left out",
         [](TContext& c, TData&) { c.Company.Cnpj = "00000000000000"; },
         {},
         {"        CNPJ: 00.000.000/0000-00"}},
        {"consumer with zero cpf: no block",
         [](TContext&, TData& d) { d.Rows[0].CpfCnpj = "000.000.000-00"; },
         {},
         {"Cliente : 1-"}},
        {"consumer with a stored punctuated cpf",
         [](TContext&, TData& d) {
             // The consumer gets a customer block once the document has digits other than zero.
             // The city line is printed without a city too and is then just the slash.
             d.Rows[0].CpfCnpj = "123.456.789-09";
             d.Rows[0].NomeRazao = "MARIA";
         },
         {"Cliente : 1-MARIA", "CPF     : 123.456.789-09", "Cidade  : /"},
         {}},
        {"customer with cnpj and address",
         [](TContext&, TData& d) {
             TRow& s = d.Rows[0];
             // A code other than the consumer's brings the full customer block. The agreement
             // loses its accents, the 14 digits are formatted as a CNPJ, and a missing house
             // number prints as "S/N".
             s.CodCliente = "7";
             s.NomeRazao = "PADARIA PAO";
             s.CpfCnpj = "11222333000181";
             s.RgIe = "123";
             s.Convenio = "CONVÊNIO SAÚDE";
             s.NomeMunicipio = "CAMPINAS";
             s.Uf = "SP";
             s.EnderecoResidencial = "RUA A";
         },
         {"Cliente : 7-PADARIA PAO", "Convênio: CONVENIO SAUDE", "CNPJ    : 11.222.333/0001-81", "Rg/Ie   : 123",
          "Cidade  : CAMPINAS/SP", "Endereco: RUA A, S/N"},
         {}},
        {"nfc-e job with the printer: fiscal heading, no notice",
         [](TContext& c, TData&) { c.Job.Tipo = "E"; },
         {"DOC.AUX.DA NOTA FISC.ELETRONICA DE CONS. FINAL"},
         {"       NÃO É DOCUMENTO FISCAL"}},
        {"nfc-e job without the printer: the notice",
         [](TContext& c, TData&) {
             // The fiscal heading needs both an "E" job and a station printer. With "NENHUMA" the
             // same job prints the notice that it is not a fiscal document.
             c.Job.Tipo = "E";
             c.Station.ImpressoraNfce = "NENHUMA";
         },
         {"       NÃO É DOCUMENTO FISCAL"},
         {"DOC.AUX.DA NOTA FISC.ELETRONICA DE CONS. FINAL"}},
    };
    for (const TCase& tc : cases) {
        TContext c = Shop();
        TData d;
        d.Rows << Line("101", "ARROZ", 1, Currency(10));
        // Context and data are made anew above, so a case cannot leak into the next one.
        tc.setup(c, d);
        const QStringList lines = Composed(c, d);
        ExpectLines(tc.name, lines, tc.present, tc.absent);
    }
}

TEST(FilaRecibo, StationMessageMarginAndBoldPrefix)
{
    TContext c = Shop();
    c.Station.MargemEsq = 2;
    // The blank line between the two texts must survive as a line of its own.
    c.Station.MsgCupom = "BEM-VINDO\r\n\r\nVOLTE SEMPRE";
    TData d;
    d.Rows << Line("101", "ARROZ", 1, Currency(10));
    TReceipt r;
    Compose(r, c, d, Derive(d, c.Company));
    const QStringList lines = Lines(r);
    const QString stars(40, '*');
    ASSERT_GE(lines.size(), 5);
    // The message stands between two rows of 40 stars above the rest of the receipt. The margin
    // goes before its blank line too, which is why that line is two blanks.
    EXPECT_EQ(lines.mid(0, 5), (QStringList{"  " + stars, "  BEM-VINDO", "  ", "  VOLTE SEMPRE", "  " + stars}));
    EXPECT_EQ(r.Indent, 6);
    // The document line's prefix counts the margin; the attributes are regular after it.
    const int doc = int(lines.indexOf("  Dt.Venda: "));
    ASSERT_GE(doc, 0);
    // Two blanks of margin and the eight characters of "Dt.Venda" make 10. Without the margin in
    // the count the bold part would end two characters early.
    EXPECT_EQ(r.Lines()[doc].BoldPrefix, 10);
    EXPECT_FALSE(r.Lines()[doc].Bold);
    EXPECT_TRUE(r.Html().contains("<b>  Dt.Venda</b>: "));
}

TEST(FilaRecibo, AllLinesCancelledPrintsHeaderOnly)
{
    TContext c = Shop();
    // With no row the sale's fields are empty: the customer code differs from the consumer's "1",
    // so the block prints as "-" and "/", and the empty document number is padded to "0000".
    TData d; // the query gives no row
    const QStringList lines = Composed(c, d);
    EXPECT_TRUE(lines.contains("Cliente : -"));
    EXPECT_TRUE(lines.contains("Cidade  : /"));
    EXPECT_TRUE(lines.contains("Documen : 0000"));
    // Joined so that the search finds the words inside a line, wherever they stand.
    EXPECT_FALSE(lines.join('\n').contains("Qtd:"));
    EXPECT_FALSE(lines.join('\n').contains("TOTAL"));
    EXPECT_FALSE(lines.join('\n').contains("FORMA DE PAGAMENTO"));
}

TEST(FilaRecibo, ItemLinesAndCounts)
{
    TContext c = Shop();
    TData d;
    // Unit prices are worked out from the totals: 7 / 2 = 3,5000 for the piece and 14 / 0,35 =
    // 40,00 for the weighed item, which prints with two decimals instead of four.
    d.Rows << Line("101", "ARROZ TIPO 1", 2, Currency(7)) << Line("205", "QUEIJO", 0.35, Currency(14), "KG");
    d.Rows[1].Medida = 1;
    // A free item with quantity zero: the unit price must come out as 0,0000 and not from a
    // division by zero.
    d.Rows << Line("300", "BRINDE", 0, Currency(0));
    // One character series longer than the space: 9 blanks and 31 characters fill 40 columns, and
    // the other 4 go to the next line without the indent.
    d.Rows[0].InfAdicional = QString(35, 'i');
    const QStringList lines = Composed(c, d);
    // The two counts differ in kind. The first counts lines; the second adds quantities and takes
    // a fractional one as a single piece, so 2 + 1 + 0 = 3.
    const QStringList expected{"------------------------------------",
                               "Código/Produto     Vlr.Unit  Total",
                               "101    ARROZ TIPO 1",
                               "         " + QString(31, 'i'),
                               QString(4, 'i'),
                               "Qtd:  2,000 UN/1     3,5000     7,00",
                               "------------------------------------",
                               "205    QUEIJO",
                               "Qtd:  0,350 KG/1      40,00    14,00",
                               "------------------------------------",
                               "300    BRINDE",
                               "Qtd:  0,000 UN/1     0,0000     0,00",
                               "------------------------------------",
                               " ",
                               "TOTAL DE ITENS:      3",
                               "QUANTIDADE DE ITENS: 3"};
    // One line back, to include the rule above the heading. If the heading is missing indexOf
    // gives -1, start becomes -2, and the assertion below stops the test.
    const int start = int(lines.indexOf("Código/Produto     Vlr.Unit  Total")) - 1;
    ASSERT_GE(start, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.mid(start, expected.size()), expected);
}

TEST(FilaRecibo, LaundryQuantitiesSewingAndGarments)
{
    TContext c = Shop();
    // The line of business switches the item block to the laundry layout: quantities without fixed
    // decimals, materials, measures, garments and separate piece counts.
    c.Company.Ramo = "LAVANDERIA";
    TData d;
    d.Rows << Line("1", "LAVAR CAMISA", 2.5, Currency(25)) << Line("2", "PASSAR", 3, Currency(9))
           << Line("3", "TAPETE", 1, Currency(30), "M") << Line("4", "BAINHA", 2, Currency(20));
    // The garment quantities are added for the line of pieces: 2 + 1 = 3, printed as "003".
    d.Rows[1].Garments = {{2, "CAMISA"}, {1, "CALCA"}}; // of both merged sale lines
    d.Rows[1].MaterialDescricao = "ALGODÃO";
    d.Rows[1].CorDescricao = "AZUL";
    d.Rows[2].Altura = 2;
    d.Rows[2].Largura = 1.5;
    // A measured line needs a width that is not null, so the flag is cleared together with setting
    // the value. The receipt prints width before height: 1,5 X 2.
    d.Rows[2].LarguraNull = false;
    // The group, not the product name, makes this a sewing line, which is counted under TOTAL
    // COSTURA.
    d.Rows[3].Grupo = "COSTURA";
    const QStringList lines = Composed(c, d);
    const QString all = lines.join('\n');
    EXPECT_TRUE(lines.contains("Qtd:2,5     UN        10,00    25,00")) << all.toStdString();
    EXPECT_TRUE(lines.contains("Qtd:3       UN         3,00     9,00"));
    EXPECT_TRUE(lines.contains(QString("       /ALGODÃO/AZUL"))) << all.toStdString();
    EXPECT_TRUE(lines.contains("TAM.1,5 X 2|M      |   30,00|    30,00"));
    // Two garments, two lines; filter() matches the text anywhere in a line.
    EXPECT_EQ(lines.filter("Qtde:  ").size(), 2);
    EXPECT_TRUE(lines.contains("Qtde:  002 - CAMISA"));
    EXPECT_TRUE(lines.contains("Pecas: 003"));
    // 2,5 rounds to 2; 3; the measured line counts one; sewing only in its own count.
    EXPECT_TRUE(lines.contains("TOTAL DE PEÇAS:   " + RightTo("6", 17)));
    EXPECT_TRUE(lines.contains("TOTAL COSTURA :   " + RightTo("2", 17)));
    EXPECT_TRUE(lines.contains("QUANTIDADE DE ITENS: 7")); // 2,5 is one piece
}

TEST(FilaRecibo, TotalsAndPayments)
{
    // Each case starts from one item with gross and net of 40,00 and changes what its name says.
    struct TCase {
        const char* name;
        std::function<void(TContext&, TData&)> setup;
        QStringList present, absent;
    };
    // The expected amounts can be followed from the setups: a discount of 5 on a gross of 40 is
    // 12,5%; a fee of 10% on 50 gives 5 and a final 55; a stored fee of 1234 on 40 gives 1274; 35
    // less 15 already paid leaves 20.
    const std::vector<TCase> cases = {
        {"plain net total", [](TContext&, TData&) {}, {"VALOR TOTAL LÍQ.:    40,00"}, {"VALOR TOTAL BRUTO:   40,00"}},
        {"discount with its percentage",
         [](TContext&, TData& d) { d.Rows[0].DescontoProdutos = Currency(5); },
         {"VALOR TOTAL BRUTO:   40,00", "VALOR DESCONTO:      5,00 (12,5%)", "TOTAL LÍQUIDO.:      40,00"},
         {}},
        {"free sale prints the discount alone",
         [](TContext&, TData& d) {
             // With a gross total of zero there is nothing to take a percentage of, so the
             // discount is printed without one.
             d.Rows[0].TotalBruto = Currency();
             d.Rows[0].TotalLiquido = Currency();
             d.Rows[0].DescontoProdutos = Currency(5);
         },
         {"VALOR DESCONTO:      5,00", "TOTAL LÍQUIDO.:      0,00"},
         {}},
        {"table fee",
         [](TContext& c, TData& d) {
             c.Station.Comissao = "S";
             c.Station.Taxa = 10;
             // The rate applies because the sale has a table and the station charges commission;
             // the next case has the same rate but table 500, and no fee is added.
             d.Rows[0].NotaMesa = "10";
             d.Rows[0].TotalLiquido = Currency(50);
         },
         {"TAXA DE SERVICOS:    5,00", "TOTAL LÍQUIDO.:      55,00"},
         {}},
        {"no fee at table 500",
         [](TContext& c, TData& d) {
             c.Station.Comissao = "S";
             c.Station.Taxa = 10;
             d.Rows[0].NotaMesa = "500";
             d.Rows[0].TotalLiquido = Currency(50);
         },
         {"VALOR TOTAL LÍQ.:    50,00"},
         {"TAXA DE SERVICOS:    5,00"}},
        {"stored fee added as a number",
         [](TContext&, TData& d) { d.Rows[0].TotalJuros = Currency(1234); },
         {"TAXA DE SERVICOS:    1.234,00", "TOTAL LÍQUIDO.:      1.274,00"},
         {}},
        {"card in instalments and change",
         [](TContext&, TData& d) {
             // Bank and credit card amounts print as one card line, 40 + 60 = 100, followed by the
             // number of instalments.
             d.Paid.Banco = Currency(40);
             d.Paid.CartaoCredito = Currency(60);
             d.Paid.TotParcelas = 3;
             d.Paid.Dinheiro = Currency(1290);
             d.Paid.TrocoDinheiro = Currency(1250);
         },
         {"-- FORMA DE PAGAMENTO --", "VLR PAGO CARTÃO:     100,00 3X", "VLR PAGO DINHEIRO:   1.290,00",
          "VLR DO TROCO:        1.250,00"},
         {}},
        {"change kept as credit",
         [](TContext&, TData& d) {
             // The flag on the sale turns the change into customer credit; the amount is taken
             // from the instalment rows.
             d.Rows[0].TrocoCredito = "S";
             d.Paid.Dinheiro = Currency(50);
             TParcela p;
             p.TrocoCredito = Currency(10);
             d.Parcelas << p;
         },
         {"CRÉDITO CLIENTE:     10,00"},
         {"VLR DO TROCO:"}},
        {"partial payment",
         [](TContext&, TData& d) {
             d.Rows[0].DescontoProdutos = Currency(5);
             d.Rows[0].TotalLiquido = Currency(35);
             // What is left is the net total less the part already received.
             d.Rows[0].TotRecParcial = Currency(15);
             d.Paid.Dinheiro = Currency(15);
         },
         {"TOTAL JÁ PAGO:       15,00", "TOTAL RESTANTE:      20,00"},
         {}},
        {"not to be charged",
         [](TContext&, TData& d) { d.Rows[0].FormaPagamento = "NÃO GERAR COBRANÇA"; },
         {"FORMA DE PGTO: NAO GERAR COBRANCA"},
         {"-- FORMA DE PAGAMENTO --"}},
        {"pick-up",
         [](TContext&, TData& d) { d.Rows[0].FormaPagamento = "RETIRADA"; },
         {"FORMA DE PGTO:          NA RETIRADA"},
         {"-- FORMA DE PAGAMENTO --"}},
    };
    for (const TCase& tc : cases) {
        TContext c = Shop();
        TData d;
        d.Rows << Line("101", "ARROZ", 1, Currency(40));
        // Gross and net are equal, so without a discount or fee the receipt shows just the net
        // total.
        d.Rows[0].TotalBruto = d.Rows[0].TotalLiquido = Currency(40);
        tc.setup(c, d);
        const QStringList lines = Composed(c, d);
        ExpectLines(tc.name, lines, tc.present, tc.absent);
    }
}

// Checks the amounts without composing a receipt. P1 is what counts as paid, Aprazo what remains
// on credit, and AprazoAceite the part of it that the customer has to accept in writing.
TEST(FilaRecibo, DerivedAmounts)
{
    struct TCase {
        const char* name;
        QString orcamento;
        Currency net;
        TPaid paid;
        Currency p1, aprazo, aceite;
    };
    TPaid partial;
    partial.Dinheiro = Currency(30);
    TPaid changeCredit;
    changeCredit.Dinheiro = Currency(120);
    // Change kept as credit is taken off the cash: 120 - 20 = 100 pays the net of 100 exactly and
    // leaves nothing on credit.
    changeCredit.TrocoCredito = Currency(20);
    TPaid others; // boleto, barter and device do not pay the first amount but reduce what is on credit
    others.Dinheiro = Currency(10);
    others.Boleto = Currency(50);
    others.Permuta = Currency(15);
    others.Aparelho = Currency(20);
    // The other forms cover the rest of the sale: 100 - 10 - 50 - 15 - 20 - 5 = 0, although P1
    // stays at the 10 paid in cash.
    others.Desconto = Currency(5);
    // The first and last cases have the same money, 180 - 30 = 150 on credit. For the quote the
    // acceptance amount is zero.
    const std::vector<TCase> cases = {
        {"partial payment", "N", Currency(180), partial, Currency(30), Currency(150), Currency(150)},
        {"change as credit", "N", Currency(100), changeCredit, Currency(100), Currency(), Currency()},
        {"boleto, barter and device", "N", Currency(100), others, Currency(10), Currency(0), Currency(0)},
        {"quote", "S", Currency(180), partial, Currency(30), Currency(150), Currency()},
    };
    for (const TCase& tc : cases) {
        TData d;
        d.Rows << Line("1", "X", 1, tc.net);
        d.Rows[0].TotalLiquido = tc.net;
        d.Rows[0].BoOrcamento = tc.orcamento;
        d.Paid = tc.paid;
        const TAmounts a = Derive(d, Shop().Company);
        EXPECT_EQ(a.P1, tc.p1) << tc.name;
        EXPECT_EQ(a.Aprazo, tc.aprazo) << tc.name;
        EXPECT_EQ(a.AprazoAceite, tc.aceite) << tc.name;
    }
    // P2 adds the forms together, 10 + 50 + 15 + 20 + 5 = 100, and is not limited by the net
    // total, here 70.
    TData d;
    d.Rows << Line("1", "X", 1, Currency(70));
    d.Rows[0].TotalLiquido = Currency(70);
    d.Paid = others;
    EXPECT_EQ(Derive(d, Shop().Company).P2, Currency(100));
}

// The rows of a loaded sale without the database: a sale with no line at all keeps its own row
// where a line needs no product; the table is a table at 0 and none when null; the name is the
// consumer's identification, a person's name or a company's trade name.
TEST(FilaRecibo, TheRowsOfALoadedSale)
{
    // The table is handed over as a variant because toInt() turns a null into 0. NotaMesa is thus
    // 0 in both cases, and NotaMesaStored alone tells "no table" from "table 0".
    auto sale = [](QVariant table) {
        SaleDocument::TSaleDocument d;
        d.Header.NotaFiscal = 5;
        d.Header.Nf = 9;
        d.Header.CodCliente = 1;
        d.Header.NotaMesaStored = table;
        d.Header.NotaMesa = table.toInt();
        d.Header.NotaIdentificacao = "MARIA";
        return d;
    };
    // The customer record is the same in the three cases. It is used for customer 3, a company,
    // whose trade name is printed; customer 1 is the consumer and takes the name identified on the
    // sale.
    SaleDocument::TQueueReceiptNames names;
    names.Customer.Found = true;
    names.Customer.TipoCliente = "JURÍDICA";
    names.Customer.NomeRazao = "LOJA LTDA";
    names.Customer.Fantasia = "LOJA";
    // The line of business decides whether a sale without lines gives a row: at "MERCADO" a line
    // must have a product, so nothing is left.
    const struct {
        const char* Name;
        QVariant Table;
        const char* Ramo;
        int Customer;
        qsizetype Rows;
        const char* Mesa;
        const char* Nome;
    } cases[] = {
        {"no line, no product needed", QVariant(QMetaType(QMetaType::Int)), "", 1, 1, "", "MARIA"},
        {"no line at a supermarket", QVariant(QMetaType(QMetaType::Int)), "MERCADO", 1, 0, "", ""},
        {"table 0 of a company", QVariant(0), "", 3, 1, "0", "LOJA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SaleDocument::TSaleDocument d = sale(c.Table);
        d.Header.CodCliente = c.Customer;
        TCompany company = Shop().Company;
        company.Ramo = c.Ramo;
        const QList<TRow> rows = Rows(d, names, company);
        ASSERT_EQ(rows.size(), c.Rows);
        // Nothing more to compare for the supermarket, and rows[0] would not exist.
        if (rows.isEmpty()) continue;
        EXPECT_EQ(rows[0].NotaMesa, c.Mesa);
        EXPECT_EQ(rows[0].NomeRazao, c.Nome);
        // The printed document number comes from Nf, which is 9, and not from NotaFiscal, which is
        // 5.
        EXPECT_EQ(rows[0].VendaMercadoCodigo, "9");
        // A row without a product name is what stands for the sale that has no line.
        EXPECT_TRUE(rows[0].NomeProduto.isEmpty());
    }
}

// ---- Read from the database -------------------------------------------------------------------

class FilaReciboDb : public FilaTest {
protected:
    // The base records that the sales below refer to. Group 2, "COSTURA", is the one that makes a
    // product count as sewing.
    void SetUp() override
    {
        FilaTest::SetUp();
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'MERCEARIA')");
        Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (2, 'COSTURA')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, MEDIDA, CODIGO_GRUPO) VALUES (101, 'ARROZ', "
             "'UN', 1, 1)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, MEDIDA, CODIGO_GRUPO) VALUES (205, 'QUEIJO', "
             "'KG', 1, 1)");
        // This product is left without a group on purpose: reads that join the group strictly drop
        // its lines, the others keep them.
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, MEDIDA) VALUES (300, 'AVULSO', 'UN', 1)");
        Exec("INSERT INTO CAD_MATERIAL (MATERIAL_CODIGO, MATERIAL_DESCRICAO) VALUES (1, 'ALGODÃO')");
        Exec("INSERT INTO CAD_COR (COR_CODIGO, COR_DESCRICAO) VALUES (1, 'AZUL')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ) VALUES (1, 'CONSUMIDOR', "
             "'FÍSICA', '')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, RG_IE, ENDERECO_RESIDENCIAL, "
             "BAIRRO_RESIDENCIAL) VALUES (7, 'JOSÉ DA SILVA', 'FÍSICA', '529.982.247-25', '12345', 'AV. PAULISTA', "
             "'BELA VISTA')");
        // The district that Sale() writes by code; the read has to turn 3 into "JARDIM".
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (3, 'JARDIM')");
    }

    // Writes the head of a sale. Its NF is the key plus 40, so a test can tell which of the two
    // numbers is printed: sale 45 prints as document 0085.
    void Sale(int sale, int customer, double gross, double net, double discount, const QString& orcamento = "S")
    {
        Exec(
            "INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, TOTAL_BRUTO, TOTAL_LIQUIDO, DESCONTO_PRODUTOS, "
            "BO_ORCAMENTO, FORMA_PAGAMENTO, BAIRRO_CODIGO) VALUES (?, ?, ?, '2026-12-14 10:30:00', ?, ?, ?, ?, 'À "
            "VISTA', 3)",
            {sale, sale + 40, customer, gross, net, discount, orcamento});
    }
    // Writes one line. sold is the line's total and is given separately from unit, so a test can
    // differ from qty * unit, as with a discount. A cancelled line is stored with its full
    // quantity in QTDECANCELADA.
    void Item(int sale, int key, int product, const QString& code, double qty, double unit, double sold,
              const QString& text, bool cancelled = false, int material = 0)
    {
        // An uncancelled line and one without a material store typed nulls, not zeros. The one
        // material argument fills both the material and the colour code.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, CODIGO, QTDE, VL_UNIT, VL_BRUTO, "
             "DESCONTO, "
             "VL_VENDIDO, SERVICO, VL_CUSTO, QTDECANCELADA, MATERIAL_CODIGO, COR_CODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, "
             "0, ?, ?, 1, ?, ?, ?)",
             {sale, key, product, code, qty, unit, qty * unit, sold, text,
              cancelled ? QVariant(qty) : QVariant(QMetaType(QMetaType::Double)),
              material ? QVariant(material) : QVariant(QMetaType(QMetaType::Int)),
              material ? QVariant(material) : QVariant(QMetaType(QMetaType::Int))});
    }
    // Adds a received RECEBER row with one amount. column goes into the statement as text because
    // a column name cannot be a bound parameter; the values are bound.
    void Paid(int sale, int parcela, const QString& column, double value, int cardInstalments = 0)
    {
        Exec(QStringLiteral("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, BO_RECEBIDA, PARCELAS_CARTAO, %1) "
                            "VALUES (?, ?, ?, 'S', ?, ?)")
                 .arg(column),
             {int(db->Database()->GenId("GEN_RECEBER_ID")), sale, parcela, cardInstalments, value});
    }
};

TEST_F(FilaReciboDb, CounterSaleMergesLinesAndMatchesGolden)
{
    Sale(45, 7, 50, 45, 5);
    Item(45, 1, 101, "101", 1, 3.40, 3.40, "ARROZ");
    // Two prices but one product, name and seller, so this joins the line above. With the
    // cancelled line left out, five stored lines become three rows.
    Item(45, 2, 101, "101", 1, 3.60, 3.60, "ARROZ"); // another price, the same printed line
    Item(45, 3, 205, "205", 0.35, 40, 14, "QUEIJO");
    Item(45, 4, 300, "300", 2, 14, 28, "AVULSO");
    Item(45, 5, 300, "300", 1, 9, 9, "CANCELADO", true);
    Paid(45, 1, "VL_REC_DINHEIRO", 20);
    Paid(45, 2, "VL_CARTAO_CREDITO", 30, 3);
    Paid(45, 3, "VL_TROCO_DINHEIRO", 5);

    TContext c = Shop();
    QList<int> tray;
    const TData d = Load(db->Database(), 45, c.Company, [&](int i) { tray << i; });
    // Load reports states while it reads, and their order is part of the check: 4, 0 and 4 again.
    EXPECT_EQ(tray, (QList<int>{4, 0, 4}));
    ASSERT_EQ(d.Rows.size(), 3);
    // Taken from the card row, the one payment here that has instalments.
    EXPECT_EQ(d.Paid.TotParcelas, 3);
    EXPECT_EQ(d.Sale().BairroNome, "JARDIM");
    const TAmounts a = Derive(d, c.Company);
    // 45 + 40 = 85, padded to four digits.
    EXPECT_EQ(a.Documento, "0085");
    EXPECT_EQ(a.DocumentoCliente, "529.982.247-25");

    TReceipt r;
    // Set after Derive, which takes no station data; Compose reads it from the context.
    c.Station.MsgCupom = "OBRIGADO PELA PREFERENCIA";
    Compose(r, c, d, a);
    // Dump() holds more than the texts, so a change of size or bold fails here as well.
    EXPECT_TRUE(golden::Matches(QString(FILA_TEST_DATA) + "/recibo_balcao.txt", r.Dump().toUtf8()));
}

// The payments are every RECEBER row of the sale, a hidden one too; its instalments the open rows
// by their number, whatever the key, each with its due date, rest and on-credit mark.
TEST_F(FilaReciboDb, EveryRowOfTheSalePaysAndItsOpenRowsAreItsInstalments)
{
    // Not a quote, and the payment rows are written by hand, since Paid() fills a single amount
    // and marks its row as received.
    Sale(80, 7, 100, 100, 0, "N");
    Item(80, 1, 101, "101", 1, 100, 100, "ARROZ");
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, BO_RECEBIDA, VL_REC_DINHEIRO, VL_CARTAO_CREDITO, "
         "PARCELAS_CARTAO, VL_REC_CONTRAVALE, VL_TROCO_CONTRAVALE, VL_REC_APARELHO, VL_REC_PERMUTA, VL_REC_OUTROS) "
         "VALUES (901, 80, 0, 'S', 10, 20, 2, 5, 1, 7, 3, 2)");
    // The keys run against the instalment numbers: 902 is the second and 903 the first. A list
    // sorted by key would come out in the wrong order.
    for (const auto& [key, parcela, due, status, value, permuta, cards, change] :
         std::vector<std::tuple<int, int, const char*, QVariant, double, double, int, double>>{
             {902, 2, "2027-02-14", QVariant(), 30, 0, 0, 0},
             {903, 1, "2027-01-14", QVariant(), 30, 0, 0, 4},
             {904, 3, "2027-03-14", QVariant("OCULTA"), 99, 1, 6, 0}})
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, BO_RECEBIDA, STATUS, VL_PARCELA, DT_VENCIMENTO, "
             "RECEBER_APRAZO, RECEBER_NRPARCELAS, VL_RESTANTE, VL_REC_PERMUTA, PARCELAS_CARTAO, VL_TROCO_CREDITO) "
             "VALUES (?, 80, ?, 'N', ?, ?, ?, 'S', 2, 60, ?, ?, ?)",
             {key, parcela, status, value, QString::fromLatin1(due), permuta, cards, change});

    TContext c = Shop();
    const TData d = Load(db->Database(), 80, c.Company);
    const TPaid& p = d.Paid;
    // The sums run over the four rows, whatever their state: barter is 3 from the received row and
    // 1 from the hidden one, and the credit change of 4 comes from an open row. VL_REC_BANCO is
    // null in each of them and must give zero.
    const struct {
        const char* Name;
        Currency Got, Want;
    } sums[] = {{"VL_REC_DINHEIRO", p.Dinheiro, Currency(10)},
                {"VL_CARTAO_CREDITO", p.CartaoCredito, Currency(20)},
                {"VL_REC_CONTRAVALE", p.ContraVale, Currency(5)},
                {"VL_TROCO_CONTRAVALE", p.TrocoContraVale, Currency(1)},
                {"VL_REC_APARELHO", p.Aparelho, Currency(7)},
                {"VL_REC_PERMUTA", p.Permuta, Currency(4)},
                {"VL_REC_OUTROS", p.Online, Currency(2)},
                {"VL_TROCO_CREDITO", p.TrocoCredito, Currency(4)},
                {"VL_REC_BANCO", p.Banco, Currency()}};
    for (const auto& s : sums) EXPECT_EQ(s.Got, s.Want) << s.Name;
    // The rows hold 2, 0, 0 and 6 card instalments; the result is 6, not their sum.
    EXPECT_EQ(p.TotParcelas, 6);

    // Row 901 is received and therefore no instalment, which leaves three.
    ASSERT_EQ(d.Parcelas.size(), 3);
    const struct {
        int Parcela;
        Currency Value, Change;
        rtl::TDateTime Due;
    } open[] = {{1, Currency(30), Currency(4), rtl::EncodeDate(2027, 1, 14)},
                {2, Currency(30), Currency(), rtl::EncodeDate(2027, 2, 14)},
                {3, Currency(99), Currency(), rtl::EncodeDate(2027, 3, 14)}};
    for (qsizetype i = 0; i < d.Parcelas.size(); ++i) {
        const TParcela& x = d.Parcelas[i];
        EXPECT_EQ(x.Parcela, open[i].Parcela) << i;
        EXPECT_EQ(x.VlParcela, open[i].Value) << i;
        EXPECT_EQ(x.TrocoCredito, open[i].Change) << i;
        EXPECT_DOUBLE_EQ(x.Vencimento, open[i].Due) << i;
        EXPECT_EQ(x.Aprazo, "S") << i;
        EXPECT_EQ(x.NrParcelas, 2) << i;
        EXPECT_EQ(x.Restante, Currency(60)) << i;
    }
    // NR.PARCELAS counts the open rows, 3, although each row stores 2 as its number of
    // instalments. Due dates print with a two-digit year.
    const QStringList lines = Composed(c, d);
    for (const char* line : {"NR.PARCELAS: 03", "PARC.:01 VENC.: 14/01/27 VLR: 30,00",
                             "PARC.:02 VENC.: 14/02/27 VLR: 30,00", "PARC.:03 VENC.: 14/03/27 VLR: 99,00"})
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line;
}

TEST_F(FilaReciboDb, LaundryGarmentsOfEveryMergedLine)
{
    Sale(50, 1, 30, 30, 0);
    // Material 1 sets colour 1 as well, which gives the printed pair of cotton and blue.
    Item(50, 1, 300, "300", 1, 15, 15, "LAVAR", false, 1);
    Item(50, 2, 300, "300", 1, 15, 15, "LAVAR", false, 1);
    // Both garment rows have ROUPAS_CODIGO 1 and differ in their sale line. They have to be looked
    // up for both merged lines; with the first line alone the two shirts would be missing.
    Exec("INSERT INTO CAD_ROUPAS (ROUPAS_CODIGO, NOTA_FISCAL, COD_VENDAITEM, ROUPAS_QTDE, ROUPAS_DESCRICAO) VALUES (1, "
         "50, 1, 2, 'CAMISA')");
    Exec("INSERT INTO CAD_ROUPAS (ROUPAS_CODIGO, NOTA_FISCAL, COD_VENDAITEM, ROUPAS_QTDE, ROUPAS_DESCRICAO) VALUES (1, "
         "50, 2, 1, 'CALCA')");
    TContext c = Shop();
    c.Company.Ramo = "LAVANDERIA";
    const TData d = Load(db->Database(), 50, c.Company);
    // The two lines agree in product, name and seller and become one row; the index below relies
    // on that.
    ASSERT_EQ(d.Rows.size(), 1);
    ASSERT_EQ(d.Rows[0].Garments.size(), 2);
    const QStringList lines = Composed(c, d);
    EXPECT_TRUE(lines.contains("Qtde:  002 - CAMISA"));
    EXPECT_TRUE(lines.contains("Qtde:  001 - CALCA"));
    EXPECT_TRUE(lines.contains("Pecas: 003"));
    EXPECT_TRUE(lines.contains(QString("       /ALGODÃO/AZUL")));
}

TEST_F(FilaReciboDb, SupermarketJoinsAndCancelledSale)
{
    Sale(60, 1, 10, 10, 0);
    Item(60, 1, 300, "300", 1, 10, 10, "SEM GRUPO"); // no group: left out by the inner join
    Item(60, 2, 101, "101", 1, 10, 10, "ARROZ");
    TContext c = Shop();
    // At a supermarket the product must have a group, so the line of product 300 drops out. With
    // the field cleared the same sale gives both lines.
    c.Company.Ramo = "MERCADO";
    EXPECT_EQ(Load(db->Database(), 60, c.Company).Rows.size(), 1);
    c.Company.Ramo.clear();
    EXPECT_EQ(Load(db->Database(), 60, c.Company).Rows.size(), 2);

    // The only line is cancelled, so no row comes back and the receipt is composed from empty
    // fields.
    Sale(61, 1, 10, 10, 0);
    Item(61, 1, 101, "101", 1, 10, 10, "ARROZ", true);
    const TData none = Load(db->Database(), 61, c.Company);
    EXPECT_TRUE(none.Rows.isEmpty());
    EXPECT_TRUE(Composed(c, none).contains("Documen : 0000"));
}

// Three fixed sales, each read from the database and composed whole: a counter sale whose lines
// merge by product, name and seller (one without a product on the register, one of another seller,
// codes that sort as text), for a customer of an agreement with their town and state; a laundry's
// with garments, materials, colours and measures; a supermarket's for an identified consumer, its
// line without a group left out. The receipt's text, sizes and bold as the printer gets them.
TEST_F(FilaReciboDb, EachReadOfAFixedSaleKeepsItsText)
{
    // The town and the customer point at two different states, so the stored text shows which of
    // them the receipt takes.
    Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('ZZ', 'DO MUNICIPIO', 'ZZ')");
    Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('ZY', 'DO CLIENTE', 'ZY')");
    Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('9900001', 'ZZ', 'VILA TESTE')");
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, CPF_CNPJ) VALUES (9, 'CONVENIO "
         "ALFA LTDA', 'ALFA', 'JURÍDICA', '11222333000181')");
    // Customer 8 belongs to the agreement of customer 9, entered above, and has the fields that
    // the receipt may print filled in.
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE, CPF_CNPJ, RG_IE, CELULAR, "
         "TELEFONE_RESIDENCIAL, ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, COD_IBGE, COD_ESTADO, "
         "CLI_CODIGO_CONVENIO, CLI_CREDITO) VALUES (8, 'ANA SOUZA', 'ANINHA', 'FÍSICA', '52998224725', '998877', "
         "'(11) 98888-7777', '(11) 3222-1111', 'RUA B', '15', 'CENTRO', '9900001', 'ZY', 9, 150)");
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, TIPO_CLIENTE) VALUES (10, 'LOJA XYZ LTDA', "
         "'XYZ', 'JURÍDICA')");
    Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (5, 'CARLOS', 'ATIVO')");
    Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (6, 'BEATRIZ', 'ATIVO')");
    Exec("UPDATE PRODUTOS SET QT_UND = 1 WHERE COD_PRODUTO = 101");
    // The measure 900 and the unit quantity 0.9 differ, unlike those of product 101, so a mix-up
    // of the two columns changes the text.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, MEDIDA, QT_UND, CODIGO_GRUPO) VALUES (310, "
         "'OLEO', 'L', 900, 0.9, 1)");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, MEDIDA, CODIGO_GRUPO) VALUES (320, 'BARRA', "
         "'UN', 1, 2)");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, MEDIDA, CODIGO_GRUPO) VALUES (330, 'TAPETE', "
         "'M', 1, 1)");
    Exec("INSERT INTO CAD_COR (COR_CODIGO, COR_DESCRICAO) VALUES (2, 'VERDE')");

    // A counter sale at table 0, for a customer of an agreement.
    Sale(70, 8, 80, 76, 4, "N");
    // Table 0 is a stored table here and not a missing one; the fee and the part already received
    // feed the totals.
    Exec("UPDATE VENDA SET NOTA_MESA = 0, OBSERVACAO = 'SEM CEBOLA', VENDA_ENTREGAR_OBS = 'PORTAO AZUL', "
         "TOTAL_JUROS = 1.5, NOTA_TOT_REC_PARCIAL = 10 WHERE NOTA_FISCAL = 70");
    Item(70, 1, 101, "101", 1, 3.40, 3.40, "ARROZ");
    Item(70, 2, 310, "9", 2, 7.25, 14.50, "OLEO");
    Item(70, 3, 101, "101", 2, 3.40, 6.80, "ARROZ");
    Item(70, 4, 101, "101", 1, 3.40, 3.40, "ARROZ");
    Item(70, 5, 999, "55", 3, 5, 15, "DIVERSOS");
    Item(70, 6, 205, "205", 0.35, 40, 14, "QUEIJO");
    Item(70, 7, 300, "10", 1, 19.9, 17.9, "AVULSO");
    Item(70, 8, 310, "9", 1, 7.25, 7.25, "OLEO", true);
    Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 5 WHERE NOTA_FISCAL = 70 AND COD_VENDAITEM IN (1, 3, 6)");
    Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 6 WHERE NOTA_FISCAL = 70 AND COD_VENDAITEM = 4");
    Exec("UPDATE VENDAITEM SET INFADICIONAL = 'SEM GLUTEN', DESCONTO = 2 WHERE NOTA_FISCAL = 70 AND COD_VENDAITEM = "
         "7");
    // A line without a cost must still be read.
    Exec("UPDATE VENDAITEM SET VL_CUSTO = NULL WHERE NOTA_FISCAL = 70 AND COD_VENDAITEM = 5");
    Paid(70, 1, "VL_REC_DINHEIRO", 40);
    Paid(70, 2, "VL_REC_BANCO", 26);

    // A laundry's: two shirts of one name and seller merge, a third of another seller does not, a
    // carpet by the metre, a sewing.
    Sale(71, 10, 95, 95, 0, "N");
    Exec("UPDATE VENDA SET VALIDADE_ORC = '2026-12-18 00:00:00', SENHA_PAINEL = '12', COM_ESSENCIA = 'S' "
         "WHERE NOTA_FISCAL = 71");
    Item(71, 1, 300, "300", 1, 15, 15, "CAMISA", false, 1);
    Item(71, 2, 300, "300", 2, 15, 30, "CAMISA", false, 1);
    Item(71, 3, 300, "300", 1, 15, 15, "CAMISA", false, 1);
    Item(71, 4, 330, "330", 1, 20, 20, "TAPETE");
    Item(71, 5, 320, "320", 3, 5, 15, "BARRA CALCA");
    Exec("UPDATE VENDAITEM SET COD_FUNCIONARIO = 6 WHERE NOTA_FISCAL = 71 AND COD_VENDAITEM = 3");
    Exec("UPDATE VENDAITEM SET LARGURA = 2.5, ALTURA = 1.5, COR_CODIGO = 2 WHERE NOTA_FISCAL = 71 AND "
         "COD_VENDAITEM = 4");
    // The garment number is 1 in each tuple: it counts within a sale line and does not identify a
    // garment alone.
    for (const auto& [item, row, qty, text] : std::vector<std::tuple<int, int, int, const char*>>{
             {1, 1, 1, "CAMISA SOCIAL"}, {2, 1, 2, "CAMISA POLO"}, {3, 1, 1, "CAMISA LINHO"}, {4, 1, 1, "TAPETE"}})
        Exec("INSERT INTO CAD_ROUPAS (ROUPAS_CODIGO, NOTA_FISCAL, COD_VENDAITEM, ROUPAS_QTDE, ROUPAS_DESCRICAO) "
             "VALUES (?, 71, ?, ?, ?)",
             {row, item, qty, text});
    Paid(71, 1, "VL_REC_DINHEIRO", 95);

    // A supermarket's, for the consumer identified by name and document, in the sale's own district.
    Sale(72, 1, 23.4, 23.4, 0, "N");
    // Name, document and district are written on the sale itself while the customer stays the
    // consumer, so these values have to come from the sale and not from the customer record.
    Exec("UPDATE VENDA SET NOTA_IDENTIFICACAO = 'JOAO', NOTA_CPFCNPJ = '52998224725', BAIRRO_NOME = 'VILA NOVA', "
         "VENDA_ENTREGAR_PARA = 'JOAO', VENDA_ENTREGAR_TELEFONE = '(11) 97777-6666', VENDA_ENTREGAR_LOCAL = 'RUA C, "
         "9', CELULAR_MODELO = 'MOTO G', CELULAR_IMEI = '3520', CELULAR_DEFEITO = 'TELA', "
         "NOTA_TROCO_CREDITO = 'S' WHERE NOTA_FISCAL = 72");
    // Product 300 has no group, so the supermarket's receipt leaves this line out, although it is
    // part of the stored total.
    Item(72, 1, 300, "300", 1, 10, 10, "SEM GRUPO");
    Item(72, 2, 101, "101", 2, 3.40, 6.80, "ARROZ");
    Item(72, 3, 310, "310", 1, 6.60, 6.60, "OLEO");
    Paid(72, 1, "VL_REC_DINHEIRO", 23.4);

    const struct {
        int Sale;
        const char* Ramo;
    } cases[] = {{70, ""}, {71, "LAVANDERIA"}, {72, "MERCADO"}};
    // The three receipts go into one text, each under a line with its sale, so one golden file
    // covers the reads and a difference points to the sale.
    QString out;
    for (const auto& c : cases) {
        TContext ctx = Shop();
        ctx.Company.Ramo = c.Ramo;
        // The company is passed to the read as well as to Compose, since the line of business
        // changes the query and not just the layout.
        const TData d = Load(db->Database(), c.Sale, ctx.Company);
        TReceipt r;
        Compose(r, ctx, d, Derive(d, ctx.Company));
        out += QString("== venda %1 %2\n").arg(c.Sale).arg(c.Ramo) + r.Dump();
    }
    EXPECT_TRUE(golden::Matches(QString(FILA_TEST_DATA) + "/recibo_leituras.txt", out.toUtf8()));
}

// ---- Printed by the window, with the printer chooser -------------------------------------------

class FilaReciboPrint : public FilaReciboDb {
protected:
    void SetUp() override
    {
        FilaReciboDb::SetUp();
        // Registers "TERMICA" as a virtual printer, so that name is found while "REMOVIDA" or
        // "OUTRA" counts as missing.
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("ImpressorasVirtuais", "TERMICA");
        // Spooled() lists whatever lies in the folder, so files of an earlier test would be
        // counted as this one's.
        QDir(TPrinter::SpoolFolder()).removeRecursively();
        vcltest::Install();
        // This program's main() has no listener that forgets between tests what the forms of
        // the earlier ones recorded.
        vcltest::Reset();
        // Written as an update or insert because the company row may be there already; the sale
        // below is the one of the counter test without its cancelled line.
        Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, FANTASIA, CNPJ, TELEFONE, ENDERECO, NR, BAIRRO, CIDADE, "
             "ESTADO, "
             "EMPRESA_COD_CONSUMIDOR, EMPRESA_MESA) VALUES (1, 'MERCADINHO BOA VISTA', '11222333000181', '(11) "
             "3333-4444', "
             "'RUA DAS FLORES', '120', 'CENTRO', 'SAO PAULO', 'SP', 1, 'M') MATCHING (COD_EMPRESA)");
        Sale(45, 7, 50, 45, 5);
        Item(45, 1, 101, "101", 1, 3.40, 3.40, "ARROZ");
        Item(45, 2, 101, "101", 1, 3.60, 3.60, "ARROZ");
        Item(45, 3, 205, "205", 0.35, 40, 14, "QUEIJO");
        Item(45, 4, 300, "300", 2, 14, 28, "AVULSO");
        Paid(45, 1, "VL_REC_DINHEIRO", 20);
        Paid(45, 2, "VL_CARTAO_CREDITO", 30, 3);
        Paid(45, 3, "VL_TROCO_DINHEIRO", 5);
    }
    void TearDown() override
    {
        // The window goes first, while the modal test support and the database connection it uses
        // are still there.
        form.reset();
        vcltest::Uninstall();
        FilaReciboDb::TearDown();
    }
    // The window connected, its station row read, its queue on register 3; the test hands it
    // the alerts of its listener.
    void Start(const QString& stored, const QStringList& config = {"NR_CAIXA=3"})
    {
        // The station row and the configuration have to be in place before the modules open,
        // because OpenStation() reads the printer name from this row.
        Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = ? WHERE ECF_CODIGO = 3", {stored});
        WriteConfig(config);
        form = std::make_unique<fila::Tform1>();
        dados = std::make_unique<fila::TDadosF>(work);
        nfe = std::make_unique<fila::TdmNFEF>(work);
        // The window gets plain pointers; the fixture keeps the ownership of both modules.
        form->SetModules(dados.get(), nfe.get());
        // Records the exit code instead of ending the test program.
        form->Quit = [this](int code) { quits << code; };
        dados->Connect();
        dados->CodigoEmpresa = 1;
        dados->OpenCompany();
        dados->OpenStation();
        form->Queue.Register = dados->RegisterNumber();
    }
    void Run(const QString& stored, const QStringList& config = {"NR_CAIXA=3"}, int sale = 45,
             const QString& kind = "N", const std::function<void(fila::Tform1&)>& prepare = {})
    {
        // Prints one sale directly, without the queue: the two fields set here are the sale and
        // job kind that NaoFiscal() works on. prepare runs last, so it can replace what Start()
        // set up.
        Start(stored, config);
        form->FILA_NOTAFISCAL = sale;
        form->FILA_TIPO = kind;
        if (prepare) prepare(*form);
        form->NaoFiscal();
    }
    // Reads the table again, which shows whether the chooser saved a name.
    QString Stored() { return Value("SELECT ECF_IMPRESSORA_NFCE FROM CAD_ECF WHERE ECF_CODIGO = 3").toString(); }
    static QStringList Spooled()
    {
        // Paths are relative to the spool folder, so they begin with the printer's name. Sorting
        // makes the order independent of how the folder is listed.
        QStringList files;
        QDirIterator it(TPrinter::SpoolFolder(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << QDir(TPrinter::SpoolFolder()).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    static QString PdfText(const QString& file) { return PdfTextOf(TPrinter::SpoolFolder() + "/" + file); }
    static void Ticks(fila::TcadImpressoraF& f, QStringList& captions, int n)
    {
        // Fires the timer by hand, so no test waits for real seconds. It ends early once the
        // chooser has switched its timer off; n is the upper limit.
        for (int i = 0; i < n && f.Timer1->Enabled(); ++i) {
            vcltest::FireTimer(f.Timer1);
            captions << f.Button1->Caption();
        }
    }

    // Members are destroyed in reverse order, which would take the modules away before the window
    // that points at them. TearDown() resets the window beforehand for that reason.
    std::unique_ptr<fila::Tform1> form;
    std::unique_ptr<fila::TDadosF> dados;
    std::unique_ptr<fila::TdmNFEF> nfe;
    QList<int> quits;
};

TEST_F(FilaReciboPrint, FoundPrinterPrintsTheReceiptOnceOrTwice)
{
    Run("termica"); // compared upper-cased
    ASSERT_EQ(Spooled().size(), 1) << Spooled().join(' ').toStdString();
    EXPECT_TRUE(Spooled()[0].startsWith("TERMICA/")) << Spooled()[0].toStdString();
    // The stored name was found, so the chooser did not come up.
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty()) << vcltest::ShownModalForms().join(' ').toStdString();
    EXPECT_TRUE(
        golden::Matches(QString(FILA_TEST_DATA) + "/recibo_balcao_termica.txt", PdfText(Spooled()[0]).toUtf8()));

    // Both the window and the files of the first run are removed, so the two files counted below
    // are the two copies of the second run.
    form.reset();
    QDir(TPrinter::SpoolFolder()).removeRecursively();
    Run("TERMICA", {"NR_CAIXA=3", "DUASVIAS=SIM"});
    EXPECT_EQ(Spooled().size(), 2);
}

TEST_F(FilaReciboPrint, ChooserCountsDownAndStoresNothing)
{
    QStringList captions;
    bool red = false;
    // The handler runs while the chooser is open inside Run(), so it has to be registered before
    // that call.
    vcltest::ExpectModal<fila::TcadImpressoraF>([&](fila::TcadImpressoraF& f) {
        captions << f.Button1->Caption();
        red = f.StoredMissing();
        EXPECT_EQ(f.ComboBox1->Items().Strings(0), "NENHUMA");
        // The field shows the stored name although no such printer is in the list.
        EXPECT_EQ(f.ComboBox1->Text(), "REMOVIDA");
        EXPECT_FALSE(vcltest::SavePng(&f, "fila_impressora_nao_encontrada").isEmpty());
        Ticks(f, captions, 6);
        EXPECT_EQ(f.ModalResult(), mrCancel); // closed by the sixth tick
    });
    Run("REMOVIDA");
    EXPECT_TRUE(red);
    // The first caption is read before a tick. The tick that closes the form leaves the text as it
    // is, hence the repeated last entry.
    EXPECT_EQ(captions,
              (QStringList{"OK (5 seg.)", "OK (4 seg.)", "OK (3 seg.)", "OK (2 seg.)", "OK (1 seg.)", "OK (1 seg.)"}));
    // Running out of time is a cancel: the stored name stays, nothing prints, and the next run of
    // the program can ask again.
    EXPECT_EQ(Stored(), "REMOVIDA");
    EXPECT_TRUE(Spooled().isEmpty());
}

TEST_F(FilaReciboPrint, ChooserConfirmsNenhumaOrAnotherPrinter)
{
    vcltest::ExpectModal<fila::TcadImpressoraF>([&](fila::TcadImpressoraF& f) {
        EXPECT_EQ(f.ComboBox1->ItemIndex(), 0); // nothing stored: "NENHUMA" selected
        // Entering the list stops the countdown, so the cashier is not cut off while choosing.
        f.ComboBox1Enter();
        EXPECT_EQ(f.Button1->Caption(), "OK");
        EXPECT_FALSE(f.Timer1->Enabled());
        f.Button1->Click();
    });
    Run("");
    EXPECT_EQ(Stored(), "NENHUMA");
    EXPECT_TRUE(Spooled().isEmpty());

    // "NENHUMA" once chosen: the next job prints nothing and asks no more.
    form.reset();
    // The list of shown forms grows over the test, so the run is compared with a copy taken before
    // it and not with an empty list.
    const QStringList shown = vcltest::ShownModalForms();
    Run("NENHUMA");
    EXPECT_EQ(vcltest::ShownModalForms(), shown);
    EXPECT_TRUE(Spooled().isEmpty());
    // This is how the window says that the receipt routine printed nothing.
    EXPECT_FALSE(form->Printed);

    form.reset();
    vcltest::ExpectModal<fila::TcadImpressoraF>([&](fila::TcadImpressoraF& f) {
        f.ComboBox1Enter();
        const int at = int(f.ComboBox1->Items().IndexOf("TERMICA"));
        // Index 0 is "NENHUMA" and -1 means not found, so a real printer has to be above 0.
        ASSERT_GT(at, 0);
        f.ComboBox1->SetItemIndex(at);
        // Return in the list confirms like the button: the name is stored and this same receipt
        // goes to the new printer.
        vcltest::PressKey(f.ComboBox1, VK_RETURN);
    });
    Run("REMOVIDA");
    EXPECT_EQ(Stored(), "TERMICA");
    EXPECT_TRUE(form->Printed);
    ASSERT_EQ(Spooled().size(), 1);
    EXPECT_TRUE(Spooled()[0].startsWith("TERMICA/"));
}

// The chooser comes up over the point of sale of the same station and leaves the keyboard where
// it was (a barcode scanned during the count was lost): it is shown without activating, and
// brought to the front it takes no focus. (The offscreen screen of the tests activates every window
// it shows, so the point of sale takes the keyboard back first.)
TEST_F(FilaReciboPrint, ChooserLeavesTheKeyboardWhereItWas)
{
    // Stands for the point of sale that has the keyboard.
    QLineEdit pos;
    pos.show();
    bool kept = false, withoutActivating = false;
    vcltest::ExpectModal<fila::TcadImpressoraF>([&](fila::TcadImpressoraF& f) {
        withoutActivating = f.testAttribute(Qt::WA_ShowWithoutActivating);
        pos.activateWindow();
        pos.setFocus();
        // Activation comes through the event loop, so the test waits for it; otherwise the focus
        // check could pass or fail by chance.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pos));
        f.BringToFront();
        // Lets a late activation caused by BringToFront() arrive before the focus is read.
        QCoreApplication::processEvents();
        kept = QApplication::activeWindow() == &pos && QApplication::focusWidget() == &pos;
        // Ends the modal loop so that Run() can return; the results were copied to the variables
        // outside because the form is gone afterwards.
        f.Close();
    });
    Run("REMOVIDA");
    EXPECT_TRUE(withoutActivating);
    EXPECT_TRUE(kept);
}

// The chooser asks once in a run for a missing printer: after its countdown the next jobs print
// nothing without asking (it took the keyboard at every job); a name changed in the station row
// is asked for again.
TEST_F(FilaReciboPrint, ChooserAsksOnceForTheSamePrinter)
{
    Start("REMOVIDA");
    AddJob("N", 3, 45);
    AddJob("N", 3, 45);
    // One expectation for two jobs; a second chooser would raise the count of shown forms checked
    // below.
    vcltest::ExpectModal<fila::TcadImpressoraF>([&](fila::TcadImpressoraF& f) {
        QStringList captions;
        Ticks(f, captions, 6);
    });
    form->IBEventAlerter1Alert("NOVO");
    EXPECT_EQ(vcltest::ShownModalForms().size(), 1) << vcltest::ShownModalForms().join(' ').toStdString();
    EXPECT_EQ(JobsLeft(), QStringList{});
    // The second job did run and was logged, it just did not ask.
    EXPECT_EQ(FileLines(fila::Tform1::CallLogFile()).filter("NaoFiscal venda 45").size(), 2);

    Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = 'OUTRA' WHERE ECF_CODIGO = 3");
    // The window works with the station row as the module read it, so the change in the table
    // counts after this call.
    dados->OpenStation();
    vcltest::ExpectModal<fila::TcadImpressoraF>([&](fila::TcadImpressoraF& f) { f.Close(); });
    AddJob("N", 3, 45);
    form->IBEventAlerter1Alert("NOVO");
    EXPECT_EQ(vcltest::ShownModalForms().size(), 2);
    // The expectation was used up, which proves that the new name was asked for.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_TRUE(Spooled().isEmpty());
    EXPECT_EQ(Stored(), "OUTRA");
}

// A stop job queued while the chooser waits for the cashier: the chooser lets go at once, the job
// queued before the stop job runs without asking again, and the program ends (it waited on the
// chooser at every job).
TEST_F(FilaReciboPrint, StopJobEndsTheProgramWhileTheChooserWaits)
{
    Start("REMOVIDA");
    AddJob("N", 3, 45);
    AddJob("N", 3, 45);
    bool released = false;
    vcltest::ExpectModal<fila::TcadImpressoraF>([&](fila::TcadImpressoraF& f) {
        AddJob("#", 3, 0);
        // This call comes from inside the outer alert: the queue is busy with the first sale 45,
        // whose receipt waits on this form.
        form->IBEventAlerter1Alert("NOVO"); // the stop job's alert, within the running cycle
        // Read straight after the alert, with no events processed between, so the form has its
        // result before the alert returns.
        released = f.ModalResult() != mrNone;
    });
    form->IBEventAlerter1Alert("NOVO");
    EXPECT_TRUE(released);
    EXPECT_EQ(vcltest::ShownModalForms().size(), 1) << vcltest::ShownModalForms().join(' ').toStdString();
    // The end of the program may come later through the event loop, so it is waited for, ten
    // seconds at most.
    ASSERT_TRUE(WaitFor([&] { return !quits.isEmpty(); }, 10000));
    EXPECT_EQ(quits, QList<int>{0});
    EXPECT_EQ(JobsLeft(), QStringList{});
    // Both receipts were attempted before the stop job took effect, and the second raised no
    // chooser.
    EXPECT_EQ(FileLines(fila::Tform1::CallLogFile()).filter("NaoFiscal venda 45").size(), 2);
    EXPECT_EQ(Stored(), "REMOVIDA");
    EXPECT_TRUE(Spooled().isEmpty());
}

// SIGTERM while the chooser waits: the chooser lets go, the program ends when the running job is
// done, and the job still queued stays for the next run.
TEST_F(FilaReciboPrint, TermSignalEndsTheProgramWhileTheChooserWaits)
{
    Start("REMOVIDA");
    AddJob("N", 3, 45);
    AddJob("N", 3, 45);
    // endedInsideTheJob starts as true, so the test also fails if the handler is not called at
    // all.
    bool released = false, endedInsideTheJob = true;
    vcltest::ExpectModal<fila::TcadImpressoraF>([&](fila::TcadImpressoraF& f) {
        form->Terminate();
        released = f.ModalResult() != mrNone;
        // Gives an exit that is already waiting in the event loop the chance to run; it must hold
        // back while the job is unfinished.
        vcltest::ProcessEvents();
        endedInsideTheJob = !quits.isEmpty();
    });
    form->IBEventAlerter1Alert("NOVO");
    EXPECT_TRUE(released);
    EXPECT_FALSE(endedInsideTheJob);
    ASSERT_TRUE(WaitFor([&] { return !quits.isEmpty(); }, 10000));
    EXPECT_EQ(quits, QList<int>{0});
    // The second job is still unmarked, so the next run of the program finds it as a normal
    // pending job.
    EXPECT_EQ(JobsLeft(), QStringList{"N/3/-"});
    EXPECT_EQ(Stored(), "REMOVIDA");

    // Idle, it ends at once.
    quits.clear();
    // A new window with no job running; the pending row from above is still there and must not be
    // taken on the way out.
    Start("TERMICA");
    form->Terminate();
    ASSERT_TRUE(WaitFor([&] { return !quits.isEmpty(); }, 10000));
    EXPECT_EQ(JobsLeft(), QStringList{"N/3/-"});
}

// ---- Closing sections and the credit-sale acknowledgement --------------------------------------

TEST(FilaRecibo, ClosingSections)
{
    // setup may also fill the closing data, which holds what does not come from the sale: debts,
    // limit, today's date and the web address.
    struct TCase {
        const char* name;
        std::function<void(TContext&, TData&, TClosing&)> setup;
        QStringList expected; // consecutive lines
    };
    const QString stars(30, '*');
    const std::vector<TCase> cases = {
        {"panel number",
         [](TContext&, TData& d, TClosing&) { d.Rows[0].SenhaPainel = "37"; },
         {stars, "SENHA PAINEL: 37", stars}},
        {"service number",
         [](TContext&, TData& d, TClosing& k) {
             d.Rows[0].SenhaPainel = "37";
             // The same number on the sale; this flag alone changes the word in front of it.
             k.SenhaAtendimento = true;
         },
         {stars, "SENHA ATENDIMENTO: 37", stars}},
        {"delivery with an empty phone",
         [](TContext&, TData& d, TClosing&) {
             // Identification lines are cut at 36 characters even inside a word, 15 of label and
             // 21 of name, while the remarks break between words. The phone line is printed
             // although there is no number.
             TRow& s = d.Rows[0];
             s.EntregarObs = "TOCAR A CAMPAINHA DUAS VEZES E AGUARDAR NO PORTAO";
             s.EntregarLocal = "RUA B, 10";
             s.BairroNome = "JARDIM";
             s.NotaIdentificacao = "MARIA DAS GRACAS SILVA SOUZA";
         },
         {"*** !!!    DADOS DE ENTREGA   !!! **", "------------------------------------",
          "IDENTIFICAÇÃO: MARIA DAS GRACAS SILV", "A SOUZA", "TELEFONE: ", "LOCAL DE ENTREGA: RUA B, 10 - JARDIM",
          "OBSERVAÇÕES: TOCAR A CAMPAINHA DUAS", "VEZES E AGUARDAR NO PORTAO"}},
        {"repair sale",
         [](TContext&, TData& d, TClosing&) {
             TRow& s = d.Rows[0];
             // The blanks around the model are removed in the printed line.
             s.CelModelo = " GALAXY A10 ";
             s.CelImei = "356938035643809";
             s.CelDefeito = "NAO LIGA";
         },
         {"--- D A D O S   DO   A P A R E L H O ---", QString(40, '-'), "MODELO->GALAXY A10", "IMEI->356938035643809",
          QString(40, '-'), "--- D E F E I T O  I N F O R M A D O ---", QString(40, '-'), "NAO LIGA",
          QString(37, '-')}},
        {"limit exceeded",
         [](TContext&, TData&, TClosing& k) {
             // 620 - 500 = 120 over the limit; in the next case 500 - 450 = 50 is left, and the
             // wording changes with the sign.
             k.Debts = Currency(620);
             k.Limit = Currency(500);
         },
         {"TOT.DEBITOS(S/JUROS): 620,00", "LIMITE EXCEDIDO: 120,00"}},
        {"limit left",
         [](TContext&, TData&, TClosing& k) {
             k.Debts = Currency(450);
             k.Limit = Currency(500);
         },
         {"TOT.DEBITOS(S/JUROS): 450,00", "LIMITE RESTANTE: 50,00"}},
        {"laundry essence, signature and date",
         [](TContext& c, TData& d, TClosing& k) {
             c.Company.Ramo = "LAVANDERIA";
             d.Rows[0].ComEssencia = "S";
             // The date is passed in and not read from the clock, so the weekday and the text stay
             // the same on whatever day the test runs.
             k.Today = rtl::EncodeDate(2026, 12, 14);
         },
         {QString(35, '-'), "COM ESSENCIA", "", "SEGUNDA-FEIRA, 14 DE DEZEMBRO DE 2026.", "", "", "", "", "", "", "",
          "", "  ________________________", "         ASSINATURA       ", ""}},
        {"instalments and the acceptance in the receipt",
         [](TContext& c, TData& d, TClosing& k) {
             // Puts the acceptance text and the signature into the receipt itself. Nothing is paid
             // here, so the full 150 is on credit.
             c.Station.Aprazo1Via = "S";
             d.Rows[0].TotalLiquido = Currency(150);
             TParcela p;
             p.Parcela = 1;
             p.VlParcela = Currency(150);
             p.Vencimento = rtl::EncodeDate(2027, 1, 14);
             d.Parcelas << p;
             k.Today = rtl::EncodeDate(2026, 12, 14);
         },
         {"VLR A PRAZO:         150,00",
          "NR.PARCELAS: 01",
          "",
          "PARC.:01 VENC.: 14/01/27 VLR: 150,00",
          "",
          "------------------------------------",
          "",
          "RECONHECO E ACEITO O VALOR DO DEBITO",
          "ACIMA, FICANDO AUTORIZADO LANCAR O",
          "MESMO EM MINHA FICHA DO CREDIARIO,",
          "O QUAL SERA PAGO COMFORME CLAUSULAS",
          "CONTRATUAIS DO CREDIARIO DA LOJA.",
          "",
          "SEGUNDA-FEIRA, 14 DE DEZEMBRO DE 2026.",
          "",
          "",
          "",
          "",
          "",
          "",
          "",
          "",
          "        ________________________",
          "              ASSINATURA",
          "",
          "------------- PROCON --------------"}},
        {"observation and the notice",
         [](TContext& c, TData& d, TClosing& k) {
             // The remarks wrap at a narrower width than the notice, whose first line below has 46
             // characters.
             d.Rows[0].Observacao = "ENTREGAR SOMENTE APOS AS DEZOITO HORAS";
             c.Company.ObsProcon = "CODIGO DE DEFESA DO CONSUMIDOR DISPONIVEL PARA CONSULTA NESTE ESTABELECIMENTO";
             k.WebAddress = "www.mirav.com.br";
         },
         {QString(37, '-'), "OBS:", "ENTREGAR SOMENTE APOS AS DEZOITO", "HORAS", QString(32, '-'),
          "------------- PROCON --------------", "CODIGO DE DEFESA DO CONSUMIDOR DISPONIVEL PARA",
          "CONSULTA NESTE ESTABELECIMENTO", "www.mirav.com.br"}},
    };
    for (const TCase& tc : cases) {
        TContext c = Shop();
        TData d;
        d.Rows << Line("101", "ARROZ", 1, Currency(40));
        d.Rows[0].TotalBruto = d.Rows[0].TotalLiquido = Currency(40);
        TClosing k;
        tc.setup(c, d, k);
        TReceipt r;
        Compose(r, c, d, Derive(d, c.Company), k);
        const QStringList lines = Lines(r);
        // Looks for the first place where the expected lines stand one after another; -1 means
        // none. The loop bound keeps mid() from returning a shorter piece near the end.
        int at = -1;
        for (int i = 0; i + tc.expected.size() <= lines.size() && at < 0; ++i)
            if (lines.mid(i, tc.expected.size()) == tc.expected) at = i;
        EXPECT_GE(at, 0) << tc.name << "\n" << lines.join('\n').toStdString();
    }
}

TEST(FilaRecibo, AcknowledgementConditionsAndFeedLines)
{
    TContext c = Shop();
    c.Station.LinhasSaltar = 3;
    TData d;
    d.Rows << Line("101", "ARROZ", 1, Currency(150));
    d.Rows[0].TotalLiquido = Currency(150);
    // A sale and not a quote, with nothing paid: the amount to accept is the full 150, which makes
    // the acknowledgement due.
    d.Rows[0].BoOrcamento = "N";
    d.Rows[0].CodCliente = "7";
    d.Rows[0].NomeRazao = "JOSÉ DA SILVA";
    d.Rows[0].CpfCnpj = "52998224725";
    // The amounts are a snapshot. Later changes to the rows do not reach them until Derive() runs
    // again.
    TAmounts a = Derive(d, c.Company);
    EXPECT_TRUE(AcknowledgementDue(c, a));
    TClosing k;
    k.Today = rtl::EncodeDate(2026, 12, 14) + rtl::EncodeTime(10, 0, 0, 0);
    k.WebAddress = "www.mirav.com.br";
    TReceipt r;
    Acknowledgement(r, c, d, a, k);
    const QStringList lines = Lines(r);
    const QString m = " "; // the margin + 1
    // This slip has its own heading and is not an extract of the receipt; its lines begin one
    // blank to the right of the margin.
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{m + QString(34, '-'), m + "    COMPROVANTE DE  ", m + "VENDA A PRAZO (ACEITE) "}));
    // No instalment row was added, so the count prints as "00". The name loses its accent, and the
    // date has a time because Today has one.
    for (const QString& l : {m + "CLIENTE : JOSE DA SILVA", m + "CPF/CNPJ: 529.982.247-25",
                             m + "DT.VENDA: 14/12/2026 10:00:00", m + "DOCUMENT: 0045", m + "VLR A PRAZO: 150,00",
                             m + "NR.PARCELAS: 00", m + "O QUAL SERA PAGO COMFORME CLAUSULAS"})
        EXPECT_TRUE(lines.contains(l)) << l.toStdString() << "\n" << lines.join('\n').toStdString();
    // With LinhasSaltar at 3 the slip ends in four blank lines and one with a dot, after the web
    // address.
    EXPECT_EQ(lines.mid(lines.size() - 6),
              (QStringList{m + "www.mirav.com.br", m + " ", m + " ", m + " ", m + " ", m + "."}));
    // Sixth from the end is the web address, the line printed bold at size 12.
    EXPECT_EQ(r.Lines()[lines.size() - 6].Size, 12);
    EXPECT_TRUE(r.Lines()[lines.size() - 6].Bold);

    // The acceptance in the receipt, a laundry, or a quote: no separate acknowledgement.
    c.Station.Aprazo1Via = "S";
    EXPECT_FALSE(AcknowledgementDue(c, a));
    // Each condition is taken back before the next is set, so one reason at a time holds the slip
    // back.
    c.Station.Aprazo1Via.clear();
    c.Company.Ramo = "LAVANDERIA";
    EXPECT_FALSE(AcknowledgementDue(c, a));
    c.Company.Ramo.clear();
    d.Rows[0].BoOrcamento = "S";
    // Derived again because the quote mark acts through the amounts; the station and company
    // conditions above are read from the context.
    EXPECT_FALSE(AcknowledgementDue(c, Derive(d, c.Company)));
    // A laundry sale on credit prints no instalment section either.
    c.Company.Ramo = "LAVANDERIA";
    TReceipt laundry;
    Compose(laundry, c, d, Derive(d, c.Company), k);
    EXPECT_FALSE(Lines(laundry).join('\n').contains("VLR A PRAZO"));
}

TEST(FilaRecibo, WrapKeepsLineBreaksAndCutsAtWords)
{
    // "UM DOIS" is exactly seven characters, so the width itself still fits.
    EXPECT_EQ(Wrap("UM DOIS TRES", 7), (QStringList{"UM DOIS", "TRES"}));
    // A line break in the text is kept, and an empty line stays an empty entry.
    EXPECT_EQ(Wrap("A\r\n\r\nB", 10), (QStringList{"A", "", "B"}));
    // A word longer than the width is cut hard into pieces of four.
    EXPECT_EQ(Wrap("ABCDEFGHIJ", 4), (QStringList{"ABCD", "EFGH", "IJ"}));
    // The day is printed without a leading zero.
    EXPECT_EQ(DateText(rtl::EncodeDate(2026, 3, 1)), "DOMINGO, 1 DE MARÇO DE 2026.");
}

TEST_F(FilaReciboPrint, AcknowledgementPrintsBeforeTheReceipt)
{
    // Marked "N" and left unpaid, so 150 is on credit and the acknowledgement is due.
    Sale(46, 7, 150, 150, 0, "N");
    Item(46, 1, 101, "101", 1, 150, 150, "ARROZ");
    Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, BO_RECEBIDA, VL_PARCELA, DT_VENCIMENTO) "
         "VALUES (900, 46, 1, 'N', 150, '2027-01-14')");
    Run("TERMICA", {"NR_CAIXA=3", "DUASVIAS=SIM"}, 46);
    QString order;
    // One letter per file, A for the slip and R for the receipt. Spooled() is sorted by name, so
    // this relies on names that sort in the order of printing.
    for (const QString& f : Spooled()) order += PdfText(f).contains("COMPROVANTE DE") ? 'A' : 'R';
    // Both documents are printed twice because of DUASVIAS, and both slips come before the first
    // receipt.
    EXPECT_EQ(order, "AARR");
    const QString ack = PdfText(Spooled()[0]);
    EXPECT_TRUE(ack.contains("VLR A PRAZO: 150,00")) << ack.toStdString();
    EXPECT_TRUE(ack.contains("PARC.:01 VENC.: 14/01/27 VLR: 150,00"));
    EXPECT_TRUE(ErrorFiles().isEmpty());

    // With the acceptance in the receipt: one receipt, the acceptance and signature before the notice.
    form.reset();
    QDir(TPrinter::SpoolFolder()).removeRecursively();
    // Start() writes just the printer's name to this row, so the setting holds for the next run.
    Exec("UPDATE CAD_ECF SET ECF_APRAZO1VIA = 'S' WHERE ECF_CODIGO = 3");
    Run("TERMICA", {"NR_CAIXA=3"}, 46);
    ASSERT_EQ(Spooled().size(), 1);
    const QString receipt = PdfText(Spooled()[0]);
    // Gives the position in the extracted text and -1 when the text is missing; that is why the
    // first check asks for more than 0 before the order is compared.
    const auto at = [&](const char* text) { return receipt.indexOf(QString::fromUtf8(text)); };
    EXPECT_FALSE(receipt.contains("COMPROVANTE DE"));
    EXPECT_GT(at("RECONHECO E ACEITO O VALOR DO DEBITO"), 0);
    EXPECT_GT(at("ASSINATURA"), at("RECONHECO E ACEITO"));
    EXPECT_GT(at("PROCON"), at("ASSINATURA"));
}

TEST_F(FilaReciboPrint, FailedAcknowledgementIsRecordedAndTheReceiptFollows)
{
    Sale(46, 7, 150, 150, 0, "N");
    Item(46, 1, 101, "101", 1, 150, 150, "ARROZ");
    int calls = 0;
    Run("TERMICA", {"NR_CAIXA=3"}, 46, "N", [&](fila::Tform1& f) {
        // The real print function is copied first and captured by value. Calling f.PrintDocument
        // from inside its own replacement would call itself again.
        const auto print = f.PrintDocument;
        f.PrintDocument = [&calls, print](const QString& html) {
            if (++calls == 1) throw rtl::Exception("impressora sem papel");
            print(html);
        };
    });
    // The first call was the slip that failed, the second the receipt; the failure did not cancel
    // the job.
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(Spooled().size(), 1);
    EXPECT_FALSE(PdfText(Spooled()[0]).contains("COMPROVANTE DE"));
    ASSERT_EQ(ErrorTexts().size(), 1);
    EXPECT_TRUE(ErrorTexts()[0].contains("46")) << ErrorTexts()[0].toStdString();
    // The text was thrown in lower case and is found in capitals, so the record is written in
    // upper case.
    EXPECT_TRUE(ErrorTexts()[0].contains("SEM PAPEL")) << ErrorTexts()[0].toStdString();
}

TEST_F(FilaReciboPrint, NfceJobWithoutItsDocumentPrintsThePlainReceipt)
{
    // No document file: the plain receipt, with the notice.
    Run("TERMICA", {"NR_CAIXA=3"}, 45, "E");
    // The "E" job falls back to the plain layout: fiscal heading and consumer notice, but not the
    // line that denies being a fiscal document.
    ASSERT_EQ(Spooled().size(), 1);
    QString text = PdfText(Spooled()[0]);
    EXPECT_TRUE(text.contains("DOC.AUX.DA NOTA FISC.ELETRONICA DE CONS. FINAL"));
    EXPECT_TRUE(text.contains("PROCON"));
    EXPECT_FALSE(text.contains(QString::fromUtf8("NÃO É DOCUMENTO FISCAL")));

    // The document file exists but has no QR code: the plain receipt without the notice.
    form.reset();
    QDir(TPrinter::SpoolFolder()).removeRecursively();
    // The table stores the Windows form of the path; MapPath gives the place on this machine where
    // the file has to be created.
    const QString xml = win::MapPath("c:\\rivurudi\\mirav\\nfe\\45-nfe.xml");
    QDir().mkpath(QFileInfo(xml).path());
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe/>");
    f.close();
    // The row names the file by its Windows path, as the program looks it up.
    Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_CAMINHO, NFE_QRCODE) VALUES (1, 45, ?, '')",
         {"c:\\rivurudi\\mirav\\nfe\\45-nfe.xml"});
    Run("TERMICA", {"NR_CAIXA=3"}, 45, "E");
    // One receipt still comes out. Compared with the run without a file, the consumer notice is
    // what disappears.
    ASSERT_EQ(Spooled().size(), 1);
    text = PdfText(Spooled()[0]);
    EXPECT_FALSE(text.contains("PROCON"));
}

// ---- The NFC-e consumer receipt ---------------------------------------------------------------

TEST(FilaRecibo, NfceFiscalLines)
{
    // The number is printed with nine digits, so 1234 becomes 000001234; the tax amount gets a
    // decimal comma.
    TNfceDocument doc;
    doc.nNF = 1234;
    doc.serie = "1";
    doc.Id = "NFe35261211222333000181650010000012341000012345";
    doc.vTotTrib = Currency(18.45);
    const QStringList lines = NfceFiscalLines(doc, rtl::EncodeDate(2026, 12, 14) + rtl::EncodeTime(10, 30, 0, 0),
                                              "135260000012345", "14/12/2026 10:31:02");
    // The blanks keep the left side free for the QR code, beside which these lines are printed.
    const QString b(17, ' ');
    // The year of the authorisation is shortened to two digits, from 14/12/2026 to 14/12/26, like
    // that of the issue date.
    EXPECT_EQ(lines, (QStringList{b + "NFC-E:000001234 Série:1", b + "DATA EMI:14/12/26 10:30:00",
                                  b + "PROTOCOLO AUTORIZAÇÃO", b + "135260000012345", b + "DATA AUTORIZAÇÃO",
                                  b + "14/12/26 10:31:02", b + "VL.APROX.TRIBUTOS R$18,45"}));
    // The key is the Id without its "NFe" prefix.
    EXPECT_EQ(NfceKey(doc.Id), "35261211222333000181650010000012341000012345");
    EXPECT_FALSE(NfceConsultLine("SP").startsWith("http://", Qt::CaseInsensitive));
}

// Adds issued documents to the printing fixture. Issued() writes the XML file and its CAD_NFE row
// together, since the receipt takes the key, number and taxes from the file and the QR code and
// authorisation from the row.
class FilaReciboNfce : public FilaReciboPrint {
protected:
    // The sale's issued document as the issue stored it.
    void Issued(int sale, int number, const QString& qr, double vTotTrib)
    {
        // The number is part of the key and so of the file name, which keeps the documents of two
        // sales apart.
        const QString key = QString("3526121122233300018165001%1100001234").arg(number, 9, 10, QChar('0')).left(44);
        const QString windowsName = QString("c:\\rivurudi\\mirav\\nfe\\%1-nfe.xml").arg(key);
        const QString file = win::MapPath(windowsName);
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A cut-down document with the fields that the tests need. The amount is written with a
        // decimal point, as the format requires, and printed with a comma.
        f.write(QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc><NFe><infNFe Id=\"NFe%1\" versao=\"4.00\">"
                        "<ide><cUF>35</cUF><mod>65</mod><serie>1</serie><nNF>%2</nNF></ide><total><ICMSTot>"
                        "<vProd>100.00</vProd><vNF>100.00</vNF><vTotTrib>%3</vTotTrib></ICMSTot></total></infNFe></NFe>"
                        "</nfeProc>")
                    .arg(key)
                    .arg(number)
                    .arg(vTotTrib, 0, 'f', 2)
                    .toUtf8());
        f.close();
        // Removes an earlier row, so the sale has one document even when it is issued twice in a
        // test.
        Exec("DELETE FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ?", {sale});
        Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_CAMINHO, NFE_QRCODE, NFE_DATA_EMI, NFE_PROTOCOLO, "
             "NFE_RECIBO) VALUES (?, ?, ?, ?, '2026-12-14 10:30:00', '135260000012345', '14/12/2026 10:31:02')",
             {sale, sale, windowsName, qr});
        // Kept so that a test can look for the key in the printed text.
        keys[sale] = key;
    }
    // Decodes the codes from the PDF itself, so the check covers the picture as printed and not
    // the text it was made from.
    static QStringList QrCodes(const QString& file) { return QrCodesOf(TPrinter::SpoolFolder() + "/" + file); }
    std::map<int, QString> keys;
};

TEST_F(FilaReciboNfce, PrintsTheSalesOwnDocumentWithItsQrCode)
{
    const QString qr = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=35261211|2|1|1|ABCDEF";
    Issued(45, 1234, qr, 18.45);
    Sale(47, 1, 10, 10, 0);
    Item(47, 1, 101, "101", 1, 10, 10, "ARROZ");
    // A second document, issued after that of sale 45. Taking the latest one instead of the sale's
    // own would print key, taxes and QR code of sale 47.
    Issued(47, 1300, "https://nfce.exemplo/qrcode?p=outro", 1.84);
    Run("TERMICA", {"NR_CAIXA=3"}, 45, "E"); // an older sale, after a newer issue
    ASSERT_EQ(Spooled().size(), 1) << Spooled().join(' ').toStdString();
    EXPECT_TRUE(Spooled()[0].startsWith("TERMICA/MIRAV FICHA")) << Spooled()[0].toStdString();
    const QString text = PdfText(Spooled()[0]);
    EXPECT_TRUE(text.contains(QString::fromUtf8("NFC-E:000001234 Série:1"))) << text.toStdString();
    EXPECT_TRUE(text.contains(keys[45])) << text.toStdString();
    // The key is printed as plain digits, without the prefix it has in the file.
    EXPECT_FALSE(text.contains("NFe" + keys[45]));
    EXPECT_TRUE(text.contains("VL.APROX.TRIBUTOS R$18,45"));
    EXPECT_TRUE(text.contains("CONSULTE PELA CHAVE EM"));
    EXPECT_TRUE(text.contains("VIA CONSUMIDOR"));
    EXPECT_FALSE(text.contains("http://"));
    EXPECT_TRUE(text.contains("ARROZ"));
    // Exactly one code, and it reads back as the stored address.
    EXPECT_EQ(QrCodes(Spooled()[0]), QStringList{qr});

    form.reset();
    QDir(TPrinter::SpoolFolder()).removeRecursively();
    Run("TERMICA", {"NR_CAIXA=3", "DUASVIAS=SIM"}, 45, "E");
    EXPECT_EQ(Spooled().size(), 2);

    // No receipt printer for the station: nothing at all.
    form.reset();
    QDir(TPrinter::SpoolFolder()).removeRecursively();
    // This is another printer setting than the one Run() writes, so "NENHUMA" is still there when
    // the station is read.
    Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFISCAL = 'NENHUMA' WHERE ECF_CODIGO = 3");
    Run("TERMICA", {"NR_CAIXA=3"}, 45, "E");
    EXPECT_TRUE(Spooled().isEmpty());
    // A station without this printer is a setting and not a failure, so nothing is recorded.
    EXPECT_TRUE(ErrorFiles().isEmpty());
}

TEST_F(FilaReciboNfce, UnreadableDocumentIsRecordedNamingTheSale)
{
    Issued(45, 1234, "https://nfce.exemplo/qrcode?p=1", 18.45);
    // The path is read from the row, so the file that is overwritten is the one the receipt will
    // open.
    QFile f(win::MapPath(Value("SELECT NFE_CAMINHO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 45").toString()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a document");
    f.close();
    Run("TERMICA", {"NR_CAIXA=3"}, 45, "E");
    // Unlike a missing file, which leads to the plain receipt, a file that cannot be read prints
    // nothing and leaves an error with the sale's number.
    EXPECT_TRUE(Spooled().isEmpty());
    ASSERT_EQ(ErrorTexts().size(), 1);
    EXPECT_TRUE(ErrorTexts()[0].contains("45")) << ErrorTexts()[0].toStdString();
}

TEST_F(FilaReciboNfce, NoQrPictureNothingPrintedAndTheSaleNamed)
{
    Issued(45, 1234, "https://nfce.exemplo/qrcode?p=1", 18.45);
    // The picture cannot be written where it goes.
    QDir().mkpath(win::MapPath("c:\\rivurudi\\mirav\\qrcode.png"));
    // A folder now has the picture's name, so saving the file there fails. The receipt must not go
    // out without its code.
    Run("TERMICA", {"NR_CAIXA=3"}, 45, "E");
    EXPECT_TRUE(Spooled().isEmpty());
    ASSERT_EQ(ErrorTexts().size(), 1);
    EXPECT_TRUE(ErrorTexts()[0].contains("45")) << ErrorTexts()[0].toStdString();
}

TEST_F(FilaReciboNfce, LongReceiptContinuesOnTheNextPage)
{
    // The keys start at 10 to stay clear of the four existing lines, and each name is different,
    // as equal ones would merge into a single printed line.
    for (int i = 0; i < 70; ++i) Item(45, 10 + i, 101, "101", 1, 1, 1, QString("PRODUTO %1").arg(i, 2, 10, QChar('0')));
    Issued(45, 1234, "https://nfce.exemplo/qrcode?p=1", 18.45);
    Run("TERMICA", {"NR_CAIXA=3"}, 45, "E");
    ASSERT_EQ(Spooled().size(), 1);
    // A form feed separates the pages in the extracted text; the empty part after the last one is
    // skipped.
    const QStringList pages = PdfText(Spooled()[0]).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("PRODUTO 00"));
    EXPECT_TRUE(pages[1].contains("PRODUTO 69") || pages.last().contains("PRODUTO 69"));
    // The fiscal block follows the lines, on the last page.
    EXPECT_TRUE(pages.last().contains("VIA CONSUMIDOR"));
    // The change is the last payment line, so the fiscal block has to stand after it on the same
    // page.
    EXPECT_GT(pages.last().indexOf("VIA CONSUMIDOR"), pages.last().indexOf("VLR DO TROCO"));
}

namespace {

// A blank picture of the QR code's size in the folder; empty when it cannot be written.
QString BlankQrPicture(const QString& folder)
{
    // Made here so that the layout tests need no real code; the drawing uses just the picture
    // file.
    QImage qr(110, 110, QImage::Format_RGB32);
    qr.fill(Qt::white);
    const QString picture = folder + "/qr.png";
    return qr.save(picture) ? picture : QString();
}

} // namespace

TEST_F(FilaTest, NfceFiscalBlockStartsANewPageWhenItsGapDoesNotFit)
{
    // Ten lines of about 44 mm on an 80 mm roll: the block needs 665 dots (83 mm) below them.
    const QString picture = BlankQrPicture(dir.path());
    ASSERT_FALSE(picture.isEmpty());
    TReceipt receipt;
    // Fills the upper part of the page with a known height, on which the two page lengths below
    // depend.
    for (int i = 0; i < 10; ++i) receipt.Add(QString("LINHA %1").arg(i, 2, 10, QChar('0')));
    fila::TNfcePrint x;
    x.QrPicture = picture;
    x.ConsultLine = "www.sefaz.mt.gov.br/nfce/consultanfce";
    x.Key = "51261211222333000181650010000000011000043217";
    x.FiscalLines = {"NFC-E:000000001 Série:1", "DATA EMI:18/12/26 10:20:30", "PROTOCOLO AUTORIZAÇÃO",
                     "151260000000001",         "DATA AUTORIZAÇÃO",           "18/12/26 10:21:05",
                     "VL.APROX.TRIBUTOS R$3,69"};
    x.Notice = {"AVISO"};
    x.WebAddress = "www.mirav.com.br";
    struct Case {
        double heightMM;
        bool newPage;
    };
    // About 44 mm of lines and 83 mm of block make 127 mm. That fits on 150 mm, while on 85 mm the
    // block has to move to a page of its own.
    for (const Case c : {Case{150, false}, Case{85, true}}) {
        SCOPED_TRACE(c.heightMM);
        TPrinter printer;
        ASSERT_TRUE(printer.SetPrinterByName(TPrinter::VirtualPrinterName));
        printer.Title = "gap";
        // The size has to be set before the print, which divides the receipt into pages by it.
        printer.PageSizeMM = {80, c.heightMM};
        QString error;
        ASSERT_TRUE(fila::PrintNfceReceipt(printer, receipt, x, error)) << error.toStdString();
        const QStringList pages = PdfTextOf(printer.LastJobFile()).split('\f', Qt::SkipEmptyParts);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_TRUE(pages[0].contains("LINHA 09"));
        // The consultation line opens the fiscal block, so its page tells where the block went.
        EXPECT_EQ(pages[0].contains("CONSULTE PELA CHAVE EM"), !c.newPage) << pages.join("\n----\n").toStdString();
        if (c.newPage) {
            ASSERT_GE(pages.size(), 2);
            // The block moves whole: its first line is also the first text of the new page.
            EXPECT_TRUE(pages[1].trimmed().startsWith("CONSULTE PELA CHAVE EM")) << pages[1].toStdString();
        }
    }
}

TEST_F(FilaTest, NfceQrCodeCoversNoTextOfTheFiscalBlock)
{
    const QString picture = BlankQrPicture(dir.path());
    ASSERT_FALSE(picture.isEmpty());
    TReceipt receipt;
    receipt.Add("VALOR TOTAL LIQ.:    25,90");
    receipt.Add("-- FORMA DE PAGAMENTO --");
    receipt.Add("VLR PAGO DINHEIRO:   25,90");
    const QString b(17, ' ');
    fila::TNfcePrint x;
    x.QrPicture = picture;
    x.ConsultLine = "www.nfce.fazenda.sp.gov.br/consulta";
    x.Key = "35261211222333000181650010000000021000000042";
    x.WebAddress = "www.mirav.com.br";
    // The layouts that could bring text and code together: a margin, a long notice, and fiscal
    // lines that begin at the left edge.
    struct Case {
        int margin;
        int notice;  // lines of the consumer-protection notice
        bool blanks; // the fiscal lines leave the code its room
    };
    for (const Case c : {Case{0, 0, true}, Case{0, 6, true}, Case{10, 1, true}, Case{0, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.margin << " " << c.notice << " " << c.blanks);
        // Without the lead the lines start where the code would stand, so the two can no longer
        // share a height.
        const QString lead = c.blanks ? b : QString();
        x.FiscalLines = {lead + "NFC-E:000000002 Série:1", lead + "DATA EMI:28/12/26 20:19:32",
                         lead + "PROTOCOLO AUTORIZAÇÃO",   lead + "135260000000002",
                         lead + "DATA AUTORIZAÇÃO",        lead + "28/12/26 20:19:32",
                         lead + "VL.APROX.TRIBUTOS R$4,78"};
        x.Notice.clear();
        for (int i = 0; i < c.notice; ++i) x.Notice << QString("AVISO AO CONSUMIDOR LINHA %1").arg(i);
        x.MargemEsq = c.margin;
        TPrinter printer;
        ASSERT_TRUE(printer.SetPrinterByName(TPrinter::VirtualPrinterName));
        printer.Title = "qr";
        printer.PageSizeMM = {80, 297};
        QString error;
        // Collects the rectangle and page of each text and of the code as they are drawn, which
        // allows an exact check of overlaps.
        fila::TNfceInk ink;
        ASSERT_TRUE(fila::PrintNfceReceipt(printer, receipt, x, error, &ink)) << error.toStdString();
        // An empty rectangle intersects nothing, so without this the loop below would pass with no
        // code printed.
        ASSERT_FALSE(ink.Qr.Rect.isEmpty());
        EXPECT_GE(ink.Qr.Rect.left(), 0);
        int fiscal = 0;
        for (const fila::TNfceInk::TBox& t : ink.Texts) {
            // Positions start again on each page, so rectangles of different pages cannot be
            // compared.
            if (t.Page != ink.Qr.Page) continue;
            EXPECT_FALSE(t.Rect.intersects(ink.Qr.Rect))
                << t.Rect.x() << "," << t.Rect.y() << " " << t.Rect.width() << "x" << t.Rect.height();
            // Counts the texts that lie fully within the height of the code; as none may touch it,
            // they stand beside it.
            if (c.blanks && t.Rect.top() >= ink.Qr.Rect.top() && t.Rect.bottom() <= ink.Qr.Rect.bottom()) ++fiscal;
        }
        // Beside the code, not below it, when the lines leave it room.
        if (c.blanks) { EXPECT_EQ(fiscal, 7); }
        // The block was really printed, and not just measured.
        EXPECT_TRUE(PdfTextOf(printer.LastJobFile()).contains("CONSULTE PELA CHAVE EM"));
    }
}
