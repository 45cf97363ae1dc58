// The printed opening sheets of an order over a fixture database, compared as text (pdftotext)
// with their reviewed references (MIRAV_UPDATE_GOLDEN=1 writes them again): a jeweller's order
// and a workshop order with a fleet vehicle, on the full page and on the half page.

#include "OrdersFixture.h"
#include "platform/report/QuickRpt.h"
#include "services/orders/relAbrirOS2ViasU.h"
#include "services/orders/relAbrirOSU.h"
#include "services/orders/relOSRules.h"
#include "tests/support/Golden.h"

#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Prints the opening sheets of two stored orders to PDF, turns them into text and checks that text
// for expected fragments and against reference files. SetUp stores a jeweller's order 7 with its
// own equipment data and a vehicle order 8 that points to a fleet row. Company and FifthOfMarch
// supply the rest of what a sheet's Load takes, with fixed values so that the text stays the same
// from run to run. PdfText accepts an export function, which lets the full page, the half page and
// the two-copy job share one path. The last test calls the label, address and date rules directly,
// without printing.
class OpeningSheets : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'CARLOS TECNICO')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
             "TELEFONE_RESIDENCIAL, CELULAR, "
             "ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL, CEP_RESIDENCIAL, CIDADE_RESIDENCIAL, UF_RESIDENCIAL, EMAIL) "
             "VALUES "
             "(1, 'ANA SOUZA', 'ATIVO', 'FÍSICA', '123.456.789-09', '12.345.678-9', '(19)3232-1111', '(19)99999-1111', "
             "'RUA DAS PEDRAS, 10', 'CENTRO', '13010-000', 'CAMPINAS', 'SP', 'ana@exemplo.com.br')");
        // A company customer without telephone, district, postal code or e-mail, so order 8 also
        // prints with those columns empty. Its sheet must carry the C.N.P.J. label where the
        // person's sheet has C.P.F.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, RG_IE, "
             "ENDERECO_RESIDENCIAL, "
             "CIDADE_RESIDENCIAL, UF_RESIDENCIAL) VALUES (2, 'TRANSPORTES LIMA LTDA', 'ATIVO', 'JURÍDICA', "
             "'12.345.678/0001-95', "
             "'ISENTO', 'AV. BRASIL, 500', 'CAMPINAS', 'SP')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, FABRICANTE, STATUS) VALUES (60, "
             "'CAMINHAO', 'ATEGO 1719', "
             "'MERCEDES', 'ATIVO')");
        Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_PLACA, "
             "FROTA_CHASSIS) VALUES "
             "(9, 2, 60, 'ABC1D23', '9BM123')");
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_FUNCIONARIO, APARELHO, MARCA, MODELO, "
             "OS_ANO_CHASSIS, NR_SERIE, "
             "NR_PATRIMONIO, ACESSORIOS, DEFEITO_INFORMADO, OBSERVACOES) VALUES (7, '2026-03-02', 1, 3, 'ANEL', '4,5', "
             "'18', "
             "'RUBI', 'A-77', 'P-1', 'ESTOJO', 'PEDRA SOLTA', 'RETIRAR EM 10 DIAS')");
        // X and Y are fillers in the order's own equipment columns. The sheet is expected to show
        // CAMINHAO and ABC1D23, which come from product 60 and fleet row 9. This order also has no
        // technician.
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, APARELHO, NR_SERIE, KILOMETRAGEM, FROTA_CODIGO, "
             "ACESSORIOS, "
             "DEFEITO_INFORMADO) VALUES (8, '2026-03-04', 2, 'X', 'Y', 152300, 9, 'ESTEPE E MACACO', 'FREIO FAZENDO "
             "BARULHO')");
    }
    // The line of business travels in the company row, and the sheet's labels depend on it.
    static QVariantMap Company(const QString& line)
    {
        return {{"RAZAO_SOCIAL", "OFICINA MODELO LTDA"}, {"CIDADE", "CAMPINAS"}, {"EMPRESA_RAMOATIVIDADE", line}};
    }
    static rtl::TDateTime FifthOfMarch()
    {
        // Differs from the entry dates of both orders, 2 and 4 March, so the date line checked
        // below can come from nothing but this argument.
        return rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 3, 5), QTime(9, 30)));
    }
    static QString PdfText(const std::function<bool(const QString&)>& exportTo)
    {
        // The directory and the PDF in it are removed when this object goes out of scope, after
        // pdftotext has read the file.
        QTemporaryDir dir;
        const QString pdf = dir.filePath("os.pdf");
        // EXPECT and not ASSERT: ASSERT leaves the function with a plain return, which a function
        // returning QString does not allow.
        EXPECT_TRUE(exportTo(pdf));
        QProcess p;
        // With -layout the text keeps its place on the page, so the references also notice a
        // column that moved; the final "-" sends the text to standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        // Waits up to 30 seconds. If pdftotext cannot be started the text stays empty, and the
        // callers' checks for fragments fail.
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static void CompareGolden(const QString& text, const QString& name)
    {
        EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_ORDERS_GOLDEN_DIR) + "/" + name, text));
    }
};

TEST_F(OpeningSheets, FullAndHalfPageByLineOfBusiness)
{
    // The golden name is a stem: "abertura-joalheria" becomes abertura-joalheria-folha.txt for the
    // full page and abertura-joalheria-meia-folha.txt for the half page. The expected fragments
    // apply to both sizes.
    const struct {
        int order;
        const char* line;
        const char* golden;
        QStringList expected;
    } cases[] = {
        {7,
         "JOALHERIA",
         "abertura-joalheria",
         {"DADOS DO OBJETO", "Pedra...:", "RUBI", "Kilates....:", "C.P.F.:", "R.G.:"}},
        {8,
         "OFICINA MECÂNICA",
         "abertura-oficina",
         {"DADOS DO VEÍCULO", "Kilometratem:", "152300", "CAMINHAO", "ABC1D23", "C.N.P.J.:"}},
    };
    for (const auto& c : cases) {
        // Adds the line of business to a failure message, since both cases run through the same
        // checks.
        SCOPED_TRACE(c.line);
        TrelAbrirOSF full(&db());
        // ASSERT ends the test here, as a sheet that did not load has nothing worth comparing.
        ASSERT_TRUE(full.Load(c.order, Company(c.line), FifthOfMarch()));
        const QString page = PdfText([&](const QString& pdf) { return full.QuickRep1->ExportToPDF(pdf); });
        // These fragments are checked apart from the reference, so they still hold the sheet to
        // account while the references are being written again.
        for (const QString& e : c.expected) EXPECT_TRUE(page.contains(e)) << e.toStdString();
        // The company's city is stored as CAMPINAS and printed with just its first letter capital;
        // the day has no leading zero.
        EXPECT_TRUE(page.contains("Campinas, 5 de Março de 2026."));
        CompareGolden(page, QString::fromLatin1(c.golden) + "-folha.txt");

        TrelAbrirOS2ViasF half(&db());
        ASSERT_TRUE(half.Load(c.order, Company(c.line), FifthOfMarch()));
        const QString once = PdfText([&](const QString& pdf) { return half.QuickRep1->ExportToPDF(pdf); });
        for (const QString& e : c.expected) EXPECT_TRUE(once.contains(e)) << e.toStdString();
        CompareGolden(once, QString::fromLatin1(c.golden) + "-meia-folha.txt");
        // Two copies in one job: the same sheet twice.
        const QString twice = PdfText([&](const QString& pdf) { return half.ExportTwoCopiesToPDF(pdf); });
        // The heading with the order number is printed once a sheet, so two hits mean two copies.
        EXPECT_EQ(twice.count("ORDEM DE SERVIÇO Nº:" + QString::number(c.order)), 2);
    }
}

TEST_F(OpeningSheets, LabelsAddressAndPlaceAndDate)
{
    namespace R = relOSRules;
    // The vehicle labels of the progress sheet keep "Ano" and a dealer's heading.
    EXPECT_EQ(R::Labels("CONCESSIONÁRIA", R::TSheet::Progress).Heading, "DADOS DO EQUIPAMENTO");
    EXPECT_EQ(R::Labels("CONCESSIONÁRIA", R::TSheet::Progress).Ano, "Ano.....:");
    // The heading for accessories depends on the sheet as well as the line of business: a dealer's
    // opening sheet speaks of equipment.
    EXPECT_EQ(R::Labels("CONCESSIONÁRIA", R::TSheet::Opening).Acessorios, "ACESSÓRIOS QUE ACOMPANHAM O EQUIPAMENTO");
    // An empty line of business gets the equipment labels, and the half page shortens the word to
    // EQUIP.
    EXPECT_EQ(R::Labels("", R::TSheet::HalfPage).Acessorios, "ACESSÓRIOS QUE ACOMPANHAM O EQUIP.");
    // The district has an order of preference: BAIRRO_NOME wins over BAIRRO_RESIDENCIAL, which is
    // used when the first is absent. With neither, the comma before the district goes too, giving
    // "RUA A - ITU - SP".
    const struct {
        QVariantMap row;
        const char* address;
    } addresses[] = {
        {{{"ENDERECO_RESIDENCIAL", "RUA A"},
          {"BAIRRO_NOME", "VILA NOVA"},
          {"BAIRRO_RESIDENCIAL", "CENTRO"},
          {"CIDADE_RESIDENCIAL", "ITU"},
          {"UF_RESIDENCIAL", "SP"}},
         "RUA A,VILA NOVA - ITU - SP"},
        {{{"ENDERECO_RESIDENCIAL", "RUA A"},
          {"BAIRRO_RESIDENCIAL", "CENTRO"},
          {"CIDADE_RESIDENCIAL", "ITU"},
          {"UF_RESIDENCIAL", "SP"}},
         "RUA A,CENTRO - ITU - SP"},
        {{{"ENDERECO_RESIDENCIAL", "RUA A"}, {"CIDADE_RESIDENCIAL", "ITU"}, {"UF_RESIDENCIAL", "SP"}},
         "RUA A - ITU - SP"},
    };
    for (const auto& a : addresses) EXPECT_EQ(R::HalfPageAddress(a.row), a.address);
    // Words are recased from capitals, but the joining "dos" stays in small letters.
    EXPECT_EQ(
        R::PlaceAndDate("SÃO JOSÉ DOS CAMPOS", rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 12, 25), QTime(0, 0)))),
        "São José dos Campos, 25 de Dezembro de 2026.");
}

} // namespace
