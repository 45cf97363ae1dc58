// The line rules of the receipt-printer tickets and the two tickets composed from them.

#include "platform/rtl/Currency.h"
#include "services/orders/OSTicketRules.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace T = OSTicketRules;

// Half of what the text leaves of 40 columns is the indent, and an exact half goes to the even
// number: 37 characters leave 3, and 1,5 becomes 2; 35 leave 5, and 2,5 becomes 2 as well. Plain
// rounding up would give 3 there.
TEST(TicketRules, CentringCutsAndRoundsHalvesToEven)
{
    // The odd lengths carry the halves. 50 is the cut to 40 characters, and 0 is the empty text,
    // which still yields 20 spaces.
    const struct {
        int length;
        int indent, printed;
    } cases[] = {{50, 0, 40}, {40, 0, 40}, {39, 0, 39}, {38, 1, 38}, {37, 2, 37}, {35, 2, 35}, {33, 4, 33}, {0, 20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const QString line = T::Centred(QString(c.length, QLatin1Char('A')));
        // The difference of the two sizes equals the indent because Centred puts no padding on the
        // right; such padding would be counted here and fail the row.
        EXPECT_EQ(line.size() - line.trimmed().size(), c.indent);
        EXPECT_EQ(line.trimmed().size(), c.printed);
    }
    // The outer spaces go before the text is measured: 7 letters leave 33 columns, 16,5 goes to
    // 16, and nothing follows the word.
    EXPECT_EQ(T::Centred("  OFICINA  "), QString(16, ' ') + "OFICINA");
}

TEST(TicketRules, MarginNumberDashesAndAddress)
{
    // The margin is one space more than the setting, so 0 still prints one space and -1 is the
    // value for no margin.
    EXPECT_EQ(T::Margin(-1), "");
    EXPECT_EQ(T::Margin(0), " ");
    EXPECT_EQ(T::Margin(2), "   ");
    // Four digits are a minimum width: 7 is padded with zeros, 12345 keeps its five digits.
    EXPECT_EQ(T::OrderNumber(7), "0007");
    EXPECT_EQ(T::OrderNumber(12345), "12345");
    EXPECT_EQ(T::DashLine(), QString(40, '-'));
    const QString street = "RUA DOUTOR JOAO PESSOA DA SILVA"; // 31 characters
    ASSERT_EQ(street.size(), 31);
    // The text after character 30 gets a second line from four characters on: 31 and 33 characters
    // leave 1 and 3, which are not printed, while 34 leave "AXYZ", which goes under ten spaces, as
    // wide as the label.
    const struct {
        QString address;
        QStringList lines;
    } cases[] = {
        {street.left(30), {"ENDEREÇO: " + street.left(30)}},
        {street, {"ENDEREÇO: " + street.left(30)}},
        {street + "XY", {"ENDEREÇO: " + street.left(30)}},
        {street + "XYZ", {"ENDEREÇO: " + street.left(30), QString(10, ' ') + "AXYZ"}},
    };
    for (const auto& c : cases) EXPECT_EQ(T::AddressLines(c.address), c.lines) << c.address.toStdString();
}

// Both tickets start from this data, and each test changes its own copy. The name has 39
// characters, more than the customer lines hold, and its accent shows which ticket keeps accents.
T::TTicket Sample()
{
    T::TTicket t;
    t.Station.MargemEsq = 0;
    t.Station.LinhasSaltar = 1;
    t.Company = {"ASSISTENCIA TECNICA", "(41) 3333-4444", "RUA XV", "100", "CENTRO", "OFICINA MECÂNICA"};
    T::TOrder& o = t.Order;
    o.NrOs = 7;
    o.Total = rtl::Currency(150.5);
    o.Nome = "JOSÉ DA SILVA SAURO DE ALBUQUERQUE NETO";
    o.TipoCliente = "FÍSICA";
    o.CpfCnpj = "11144477735";
    o.Celular = "41999990000";
    o.TelefoneResidencial = "4133330000";
    o.EnderecoResidencial = "RUA DAS FLORES";
    o.NrResidencial = "12";
    o.BairroNome = "BATEL";
    // BairroNome wins while it is filled. The opening test clears it later to see this second
    // district printed instead.
    o.BairroResidencial = "IGNORADO";
    o.Aparelho = "TV";
    o.Modelo = "LED 42";
    o.AnoChassis = "PRETA";
    o.Marca = "MARCA";
    o.NrSerie = "SN1";
    // Acessorios and Observacoes stay unset here, so their headings and texts must be missing from
    // the first opening ticket.
    o.Defeito = QString("NAO LIGA");
    t.Now = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9));
    t.User = "OPERADOR DA TARDE";
    t.WebAddress = "www.mirav.com.br";
    return t;
}

// The opening ticket line by line: the margin, the centred company, the padded number in bold,
// the customer's lines, only the texts that are there, the signatures and the feed.
TEST(Tickets, OpeningTicketLineByLine)
{
    T::TTicket t = Sample();
    print::TReceipt r;
    ASSERT_TRUE(T::OpeningTicket(t, r));
    // The ruled lines of this ticket are 47 wide, not the 40 of DashLine, which appears once,
    // above the web address.
    const QString u = QString(47, '_');
    const QString sig = QString(26, '_');
    // The centred lines follow the rule tested above: 19 characters leave 21 columns, and 10,5
    // goes to 10. The customer line is a label of ten plus 30 characters of the name; the
    // signature carries the name in full.
    const QStringList expected{"          ASSISTENCIA TECNICA",
                               "             (41) 3333-4444",
                               "          RUA XV, 100, CENTRO",
                               u,
                               "O.S. NÚMERO:0007",
                               "DATA: 05/03/2026 14:07:09",
                               "CLIENTE : JOSÉ DA SILVA SAURO DE ALBUQUE",
                               "CPF/CNPJ: 111.444.777-35",
                               "TELEFONE: 41999990000 4133330000",
                               "ENDEREÇO: RUA DAS FLORES, 12, BATEL",
                               u,
                               "DADOS DO EQUIPAMENTO",
                               "EQUIPAMENTO: TV",
                               "MODELO: LED 42",
                               "COR: PRETA",
                               "FABRICANTE: MARCA",
                               "NR.SERIE: SN1",
                               u,
                               "DEFEITO INFORMADO",
                               "NAO LIGA",
                               " ",
                               " ",
                               " ",
                               sig,
                               "ASSISTENCIA TECNICA",
                               "OPERADOR DA TARDE",
                               " ",
                               " ",
                               " ",
                               sig,
                               "JOSÉ DA SILVA SAURO DE ALBUQUERQUE NETO",
                               QString(40, '-'),
                               "www.mirav.com.br",
                               " ",
                               " ",
                               "."};
    QStringList printed;
    for (const QString& line : r.Text().split('\n')) {
        EXPECT_TRUE(line.startsWith(' ')) << line.toStdString(); // the margin of ECF_MARGEM_ESQ 0
        // Exactly one character is taken off, so a margin that came out too wide would still show
        // in the comparison.
        printed << line.mid(1);
    }
    EXPECT_EQ(printed.join('\n').toStdString(), expected.join('\n').toStdString());
    // The check runs both ways: the order number and the two headings must be bold, and every
    // other line must not be.
    for (const print::TReceiptLine& l : r.Lines())
        EXPECT_EQ(l.Bold, l.Text.contains("NÚMERO") || l.Text.contains("DADOS DO") || l.Text.contains("DEFEITO"))
            << l.Text.toStdString();

    // Order 12345, an RG, a long address, the three texts (the last in size 7), no feed setting.
    t.Order.NrOs = 12345;
    t.Order.RgIe = "12.345.678-9";
    t.Order.BairroNome.clear();
    t.Order.EnderecoResidencial = "AVENIDA MARECHAL FLORIANO PEIXOTO";
    t.Order.Acessorios = QString("CONTROLE REMOTO E CABO DE FORCA ORIGINAL DO FABRICANTE NA CAIXA");
    t.Order.Observacoes = QString("A LOJA NAO SE RESPONSABILIZA POR APARELHOS NAO RETIRADOS EM 90 DIAS");
    // With no margin the lines can be searched for by their exact text, without cutting anything
    // off first.
    t.Station.MargemEsq = -1;
    t.Station.LinhasSaltar = 0;
    ASSERT_TRUE(T::OpeningTicket(t, r));
    const QStringList lines = r.Text().split('\n');
    EXPECT_TRUE(lines.contains("O.S. NÚMERO:12345"));
    EXPECT_TRUE(lines.contains("RG/IE   : 12.345.678-9"));
    // The address is cut at 30 characters even inside a word, so PEIXOTO splits into PEIX and OTO.
    EXPECT_TRUE(lines.contains("ENDEREÇO: AVENIDA MARECHAL FLORIANO PEIX"));
    EXPECT_TRUE(lines.contains("          OTO, 12, IGNORADO"));
    const int acc = int(lines.indexOf("ACESSÓRIOS ACOMPANHAM APARELHO"));
    const int def = int(lines.indexOf("DEFEITO INFORMADO"));
    const int obs = int(lines.indexOf("INFORMAÇÕES IMPORTANTES"));
    // The positions are used as indexes below. An absent heading gives -1, so the test stops here
    // instead of reading wrong lines.
    ASSERT_TRUE(acc > 0 && def > acc && obs > def);
    EXPECT_GT(def - acc, 3); // the accessories wrap at 260 pixels in size 10: more than one line
    // One line stands between the accessories and the next heading, hence the 2 taken off. Joining
    // the wrapped lines with a space must give back the original text, so wrapping may neither
    // lose nor split a word.
    EXPECT_EQ(lines.mid(acc + 1, def - acc - 2).join(' '), *t.Order.Acessorios);
    const int end = int(lines.indexOf(" ", obs));
    ASSERT_GT(end, obs + 1);
    // The heading at obs keeps size 10; just the lines after it, up to the first blank one, are in
    // size 7.
    for (int i = 0; i < lines.size(); ++i) EXPECT_EQ(r.Lines()[i].Size, i > obs && i < end ? 7 : 10) << i;
    EXPECT_EQ(lines.last(), " "); // no "." without feed lines
}

TEST(Tickets, TheLogoGoesFirstAndAMissingOneStopsTheTicket)
{
    QTemporaryDir dir;
    const QString logo = dir.filePath("cupom.bmp");
    QImage img(8, 4, QImage::Format_RGB32);
    img.fill(Qt::black);
    // The file has to exist before the ticket is composed, since a missing logo makes
    // OpeningTicket return false.
    ASSERT_TRUE(img.save(logo));
    T::TTicket t = Sample();
    t.Logo = logo;
    print::TReceipt r;
    ASSERT_TRUE(T::OpeningTicket(t, r));
    EXPECT_FALSE(r.Lines().first().Image.isEmpty());
    // This name lies in the same folder but is never written, so the refusal comes from the
    // missing file and not from a bad path.
    t.Logo = dir.filePath("corvel.bmp");
    EXPECT_FALSE(T::OpeningTicket(t, r));
}

// The payment receipt of an order without receivables: its total as debt and total, zeros paid,
// no accented letter, the warranty block only for a phone shop, the feed before and after.
TEST(Tickets, PaymentReceiptWithoutReceivables)
{
    // A setting of 1 gives a margin of two spaces, which the loop below checks and removes. The
    // empty line expected before the web address is thus a line holding nothing but the margin.
    T::TTicket t = Sample();
    t.Station.MargemEsq = 1;
    t.Station.LinhasSaltar = 0;
    QStringList lines = T::PaymentReceipt(t, {}).Text().split('\n');
    for (QString& l : lines) {
        EXPECT_TRUE(l.startsWith("  ")) << l.toStdString();
        l = l.mid(2);
    }
    const QString d = QString(40, '-');
    const QStringList expected{d,
                               "          ASSISTENCIA TECNICA",
                               "             (41) 3333-4444",
                               d,
                               "                  RECIBO                ",
                               d,
                               "DATA: 05/03/2026 14:07:09",
                               "PAGO NESTA DATA, REF. COMPRA(S) ABAIXO",
                               d,
                               "DATA:    05/03/2026 DOC 7",
                               "CLIENTE: JOSE DA SILVA SAURO DE ALBUQUER",
                               "VALOR:   150,50",
                               d,
                               "VLR. DIVIDA       : R$ 150,50",
                               "VLR. TOTAL        : R$ 150,50",
                               "VLR. PAGO JUROS: R$ 0,00",
                               "VLR. PAGO DESCONTO: R$ 0,00",
                               "VLR. PAGO DINHEIRO: R$ 0,00",
                               "VLR. PAGO CARTAO  : R$ 0,00",
                               "VLR. PAGO CHEQUE  : R$ 0,00",
                               "VLR. TOTAL PAGO   : R$ 0,00",
                               d,
                               " ",
                               " ",
                               " ",
                               " ",
                               "ASS: -----------------------",
                               "OPERADOR: OPERADOR DA TARDE",
                               "",
                               "www.mirav.com.br",
                               " ",
                               ".",
                               " "};
    EXPECT_EQ(lines.join('\n').toStdString(), expected.join('\n').toStdString());

    // The line of business switches the warranty block on; the mechanic's shop of Sample prints
    // none.
    t.Company.Ramo = "CELULAR";
    T::TPaymentSums s;
    s.Dinheiro = rtl::Currency(100.0);
    s.Cartao = rtl::Currency(40.5);
    s.Boleto = rtl::Currency(20.0);
    s.Juros = rtl::Currency(10.0);
    s.Desconto = rtl::Currency(0.25);
    const QString text = T::PaymentReceipt(t, s).Text();
    EXPECT_TRUE(text.contains("VLR. TOTAL        : R$ 160,50"));
    EXPECT_TRUE(text.contains("VLR. PAGO DESCONTO: R$ 0,25"));
    // Paid in all is 100,00 + 40,50 + 20,00 = 160,50 from Dinheiro, Cartao and Boleto. The
    // interest of 10,00 and the discount of 0,25 have their own lines and do not enter this sum.
    EXPECT_TRUE(text.contains("VLR. TOTAL PAGO   : R$ 160,50"));
    EXPECT_TRUE(text.contains("      !!!ATENCAO !!! GARANTIA !!!       "));
    EXPECT_TRUE(text.contains("GARANTIA DE 3 MESES DO SERVICO.         "));
    // The data holds accented letters, as in the customer's name, so this proves they were
    // replaced over the whole receipt and not just in its fixed labels.
    for (QChar c : text) EXPECT_LT(c.unicode(), 128) << QString(c).toStdString();
}

} // namespace
