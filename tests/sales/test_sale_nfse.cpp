// The document's service invoice: the component's settings, the proposal, the invoice's fields,
// the RPS counter and the state kept in VENDA, driven through a recording hand-over.

#include "SalesFixture.h"
#include "core/DadosU.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaNfseEnvio.h"
#include "sales/CadVendaNfseRules.h"
#include "sales/CadVendaNfseVista.h"
#include "sales/SalesScreens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <stdexcept>

namespace {

namespace Nfse = CadVendaNfse;

// These checks use plain TEST, without the database fixture, because each rule gets its whole
// input as arguments. A rule that starts reading a table or the screen no longer fits here and
// belongs with the SaleNfse tests further down.
TEST(SaleNfseRules, RegimeEntitiesSchemasAndMenu)
{
    // The regime is the number at the start of the text: "06 - ME/EPP" gives 6 and " 9" gives 9
    // despite the space. Empty text, text without a number and 15 all fall back to 0, while 14 is
    // still accepted.
    const struct {
        const char* crtEsp;
        int regime;
    } regimes[] = {{"", 0}, {"0", 0}, {"1", 1}, {"06 - ME/EPP", 6}, {"14", 14}, {"15", 0}, {"X", 0}, {" 9", 9}};
    for (const auto& r : regimes) EXPECT_EQ(Nfse::RegimeEspecial(r.crtEsp), r.regime) << r.crtEsp;

    // If the characters are replaced one kind at a time, the ampersand has to go first; otherwise
    // the ampersands brought in by the other entities would be escaped a second time.
    EXPECT_EQ(Nfse::EntidadesXml("A&B <x> \"y\" 'z'"), "A&amp;B &lt;x&gt; &quot;y&quot; &#39;z&#39;");
    // The folder is looked up by provider and need not carry its name: Equiplano shares the Ginfes
    // folder, and IssCuritiba changes its capitals, which matters on a file system that tells case
    // apart.
    EXPECT_EQ(Nfse::PastaSchemas("Equiplano"), "Ginfes");
    EXPECT_EQ(Nfse::PastaSchemas("IssCuritiba"), "ISSCuritiba");
    EXPECT_EQ(Nfse::PastaSchemas("Digifred"), "ISSe");
    EXPECT_TRUE(Nfse::PastaSchemas("ginfes").isEmpty()); // compared exactly

    // Generating and cancelling are opposites in every row: generation is closed only while an
    // invoice is sent and not cancelled. Printing stays open after a cancellation, since the
    // stored file is still there. "NAO" in the sent column behaves like an empty one.
    const struct {
        const char *sent, *cancelled, *file;
        bool gerar, cancelar, imprimir;
    } menus[] = {
        {"", "", "", true, false, false},
        {"SIM", "", "/nfse/1-nfse.xml", false, true, true},
        {"SIM", "SIM", "/nfse/1-nfse.xml", true, false, true},
        {"NAO", "", "", true, false, false},
    };
    for (const auto& m : menus) {
        const Nfse::TMenuNfse got = Nfse::MenuNfse(m.sent, m.cancelled, m.file);
        EXPECT_EQ(got.Gerar, m.gerar) << m.sent << "/" << m.cancelled;
        EXPECT_EQ(got.Cancelar, m.cancelar) << m.sent << "/" << m.cancelled;
        EXPECT_EQ(got.Imprimir, m.imprimir) << m.sent << "/" << m.cancelled;
    }
}

// The print answers its PDF; an area that prints nothing answers none; a failed print stops the
// command unless it is asked quietly (the e-mail is offered after it all the same).
TEST(SaleNfseRules, TheStoredInvoicePrintsQuietlyOrNot)
{
    // A local service is used instead of the shared one from NfseService(), so the handlers set
    // here need no clearing afterwards.
    SalesScreens::TNfseService s;
    Nfse::TConfigNfse config;
    config.PathGer = "/d/nfse";
    // Imprime holds no function yet. The empty answer means PdfDaNfse tests the handler before
    // using it, as calling an empty std::function would throw.
    EXPECT_TRUE(CadVendaNfseEnvio::PdfDaNfse(s, "nota.xml", config, false).isEmpty());
    s.Imprime = [](const QString& arquivo, const Nfse::TConfigNfse& c) { return c.PathGer + "/" + arquivo + ".pdf"; };
    EXPECT_EQ(CadVendaNfseEnvio::PdfDaNfse(s, "nota.xml", config, false), "/d/nfse/nota.xml.pdf");
    s.Imprime = [](const QString&, const Nfse::TConfigNfse&) -> QString { throw std::runtime_error("sem impressora"); };
    // The last argument is the quiet flag. With the same failing handler, true turns the exception
    // into an empty path, and false lets it reach the caller with its own type.
    EXPECT_TRUE(CadVendaNfseEnvio::PdfDaNfse(s, "nota.xml", config, true).isEmpty());
    EXPECT_THROW(CadVendaNfseEnvio::PdfDaNfse(s, "nota.xml", config, false), std::runtime_error);
}

TEST(SaleNfseRules, TheEnvironmentIsHomologationUnlessProductionIsChosen)
{
    Nfse::TEmpresaNfse e;
    e.RazaoSocial = "A&B <x>";
    // The passwords go in encrypted and are compared below in plain form, so ConfigNfse has to
    // decrypt them. The user name takes both forms: a value that is not encrypted must come out
    // unchanged.
    e.Senha = rvd::EncryptSecret("s3nha-web");
    e.Usuario = "usuario"; // a row written before the user was kept encrypted
    e.SenhaCertificado = rvd::EncryptSecret("pfx-1234");
    e.CodIbge = "3550308";
    // Only the exact accented word selects production. A missing accent, a number or an empty
    // setting stays in homologation, so a mistyped setting cannot issue a real invoice.
    for (const char* ambiente : {"", "HOMOLOGAÇÃO", "1", "PRODUCAO"}) {
        e.Ambiente = QString::fromUtf8(ambiente);
        EXPECT_EQ(Nfse::ConfigNfse(e, "/d/nfse", "/d/ini", "/d/schemas", "", QDate(2026, 3, 5)).Ambiente,
                  Nfse::TAmbiente::Homologacao)
            << ambiente;
    }
    e.Ambiente = QString::fromUtf8("PRODUÇÃO");
    const Nfse::TConfigNfse c = Nfse::ConfigNfse(e, "/d/nfse", "/d/ini", "/d/schemas", "GINFES", QDate(2026, 3, 5));
    EXPECT_EQ(c.Ambiente, Nfse::TAmbiente::Producao);
    EXPECT_EQ(c.RazSocial, "A&amp;B &lt;x&gt;");
    EXPECT_EQ(c.WebSenha, "s3nha-web");
    EXPECT_EQ(c.WebUser, "usuario");
    EXPECT_EQ(c.CodigoMunicipio, 3550308);
    EXPECT_EQ(c.PathSchemas, "/d/schemas/Ginfes");
    // The invoices are kept in one folder per month, named by year and month: 5 March 2026 gives
    // 202603 under the invoice folder.
    EXPECT_EQ(c.CaminhoNfse, "/d/nfse/202603");
    // The masking looks for the decrypted passwords held in the configuration, the web one and the
    // certificate's, and leaves the rest of the provider's text readable. It therefore needs the
    // same configuration the send used.
    EXPECT_EQ(Nfse::SemCredenciais("login falhou: senha s3nha-web recusada", c), "login falhou: senha **** recusada");
    EXPECT_EQ(c.SenhaCertificado, "pfx-1234");
    EXPECT_EQ(Nfse::SemCredenciais("certificado pfx-1234 recusado", c), "certificado **** recusado");
}

TEST(SaleNfseRules, TheProposalAndTheValues)
{
    // The last value is the total of the line, not a unit price. The full proposal adds 100 + 30 +
    // 50 + 5 + 25,50 = 210,50; multiplying by the quantities would give 370,50.
    const QList<Nfse::TLinhaNfse> lines = {
        {"INSTALAÇÃO", "", QString::fromUtf8("SERVIÇO"), 2, rtl::Currency(100)},
        {"CABO", "", "PRODUTO", 3, rtl::Currency(30)},
        {"KIT REDE", "", "KIT", 1, rtl::Currency(50)},
        {"AVULSO", "", "PRODUTO SEM CADASTRO", 1, rtl::Currency(5)},
        {"VISITA", "no sábado", "", 1, rtl::Currency(25.5)},
    };
    const Nfse::TPropostaNfse all = Nfse::Proposta(lines, false, "", "COMÉRCIO");
    EXPECT_EQ(all.Valor, "210,50");
    EXPECT_TRUE(all.Texto.contains("CABO"));
    // "Only services" keeps the lines typed SERVIÇO and also those with no type, such as VISITA:
    // 100 + 25,50 = 125,50. Products, kits and unregistered products are left out of both the text
    // and the value.
    const Nfse::TPropostaNfse services = Nfse::Proposta(lines, true, "", "COMÉRCIO");
    EXPECT_EQ(services.Texto,
              QString::fromUtf8("INSTALAÇÃOQtde:2 - Vr.Total:100,00\nVISITA\nno sábado\nQtde:1 - Vr.Total:25,50"));
    EXPECT_EQ(services.Valor, "125,50");
    // A fixed description: the lines are not walked and the user types the value.
    EXPECT_EQ(Nfse::Proposta(lines, false, "MANUTENÇÃO MENSAL", "COMÉRCIO").Valor, "0,00");
    EXPECT_EQ(Nfse::Proposta(lines, false, "MANUTENÇÃO MENSAL", "COMÉRCIO").Texto,
              QString::fromUtf8("MANUTENÇÃO MENSAL"));
    EXPECT_EQ(Nfse::Proposta(lines, false, "LOCAÇÃO", QString::fromUtf8("CAÇAMBAS")).Valor, "15,00");

    // Not withheld: the provider owes the ISS on the base; withheld: the taker keeps it back.
    const Nfse::TValoresNfse own = Nfse::Valores(rtl::Currency(1000), "2,5", false);
    EXPECT_EQ(own.ValorIss, rtl::Currency(25));
    EXPECT_EQ(own.ValorIssRetido, rtl::Currency(0));
    EXPECT_EQ(own.ValorLiquidoNfse, rtl::Currency(1000));
    const Nfse::TValoresNfse withheld = Nfse::Valores(rtl::Currency(1000), "2,5", true);
    EXPECT_EQ(withheld.ValorIss, rtl::Currency(0));
    EXPECT_EQ(withheld.ValorIssRetido, rtl::Currency(25));
    EXPECT_EQ(withheld.ValorLiquidoNfse, rtl::Currency(975));
    EXPECT_DOUBLE_EQ(withheld.Aliquota, 2.5);
}

TEST(SaleNfseRules, TheTakerAndTheProvider)
{
    // The fields not set here stay empty on purpose, to show the fallbacks: no house number
    // becomes "0", and with no BairroNome the district comes from BairroCli.
    Nfse::TEntradaNfse in;
    in.Rps = 42;
    in.Crt = "1 - SIMPLES NACIONAL";
    in.CodIbge = "3550308";
    in.Cep = "01310-100";
    in.Nome = "A&B <x>";
    in.RgIe = "12.345.678-9";
    in.BairroCli = "CENTRO";
    in.CepCli = "01001-000";
    in.Email = "Cliente@Exemplo.com";
    const Nfse::TNfse n = Nfse::MontaNfse(in);
    EXPECT_EQ(n.Numero, "42");
    EXPECT_EQ(n.TomadorEndereco.Numero, "0");
    EXPECT_EQ(n.TomadorRazaoSocial, "A&amp;B &lt;x&gt;");
    // Documents and postal codes lose their punctuation and the e-mail its capitals, whereas the
    // name keeps its case and is only escaped for XML.
    EXPECT_EQ(n.TomadorIe, "123456789");
    EXPECT_EQ(n.TomadorEndereco.Bairro, "CENTRO");
    EXPECT_EQ(n.TomadorEndereco.Cep, "01001000");
    EXPECT_EQ(n.TomadorEmail, "cliente@exemplo.com");
    EXPECT_EQ(n.PrestadorEndereco.Cep, "01310100");
    EXPECT_EQ(n.MunicipioIncidencia, 3550308);
    EXPECT_TRUE(n.OptanteSimplesNacional);
    EXPECT_TRUE(n.OutrasInformacoes.contains("\t- Cofins: 1,430%"));
    EXPECT_FALSE(n.Producao);
    // The same input is reused with three fields changed. BairroCli still holds CENTRO, so the
    // BELA VISTA expected below proves that BairroNome wins when both are filled. The regime
    // change replaces the tax text with "...".
    in.Crt = "3";
    in.NrCli = "120";
    in.BairroNome = "BELA VISTA";
    const Nfse::TNfse other = Nfse::MontaNfse(in);
    EXPECT_EQ(other.OutrasInformacoes, "...");
    EXPECT_EQ(other.TomadorEndereco.Numero, "120");
    EXPECT_EQ(other.TomadorEndereco.Bairro, "BELA VISTA");
}

// The taker's row is checked in a fixed order: document, postal code, address, district.
TEST(SaleNfseRules, TheFirstFieldTheTakerLacks)
{
    using F = Nfse::TFaltaCampo;
    // From the postal code case on, each row fills one more field than the row before, so the
    // field reported is the first one still lacking. 111.111.111-12 has eleven digits but wrong
    // check digits, and 0100-00 has six digits where a postal code has eight. District code 0
    // counts as no district, while code 7 is enough without a name.
    const struct {
        const char* name;
        QMap<QString, QString> row;
        F field;
        const char* text;
    } cases[] = {
        {"person without CPF", {{"TIPO_CLIENTE", "FÍSICA"}}, F::Documento, "Favor preencher o CPF!"},
        {"person, bad CPF",
         {{"TIPO_CLIENTE", "FÍSICA"}, {"CPF_CNPJ", "111.111.111-12"}},
         F::Documento,
         "Cliente com CPF inválido!"},
        {"company without CNPJ", {{"TIPO_CLIENTE", "JURÍDICA"}}, F::Documento, "Favor preencher o CNPJ!"},
        {"short postal code",
         {{"CPF_CNPJ", "529.982.247-25"}, {"CEP_RESIDENCIAL", "0100-00"}},
         F::Cep,
         "Favor preencher o cep!"},
        {"no address",
         {{"CPF_CNPJ", "529.982.247-25"}, {"CEP_RESIDENCIAL", "01001-000"}},
         F::Endereco,
         "Favor preencher o endereço!"},
        {"district code 0",
         {{"CPF_CNPJ", "529.982.247-25"},
          {"CEP_RESIDENCIAL", "01001-000"},
          {"ENDERECO_RESIDENCIAL", "RUA A"},
          {"BAIRRO_CODIGO", "0"}},
         F::Bairro,
         "Favor preencher o bairro!"},
        {"district by code",
         {{"CPF_CNPJ", "529.982.247-25"},
          {"CEP_RESIDENCIAL", "01001-000"},
          {"ENDERECO_RESIDENCIAL", "RUA A"},
          {"BAIRRO_CODIGO", "7"}},
         F::Nenhum,
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A column absent from the map reads as an empty string, which plays the part of a null
        // column. Passing a reader function lets the rule run without a dataset.
        const Nfse::TFaltaTomador missing =
            Nfse::FaltaTomador([&](const char* column) { return c.row.value(QLatin1String(column)); });
        EXPECT_EQ(missing.Campo, c.field);
        EXPECT_EQ(missing.Texto, QString::fromUtf8(c.text));
    }
}

TEST(SaleNfseRules, TheTakerIsCheckedBeforeTheAccountantsMunicipality)
{
    using F = Nfse::TFaltaCampo;
    const QMap<QString, QString> complete = {{"CPF_CNPJ", "529.982.247-25"},
                                             {"CEP_RESIDENCIAL", "01001-000"},
                                             {"ENDERECO_RESIDENCIAL", "RUA A"},
                                             {"BAIRRO_RESIDENCIAL", "CENTRO"}};
    // The accountant's case returns Nenhum together with a message: there is no field of the taker
    // to put the focus on, yet the invoice must stop. A caller therefore has to look at Texto, and
    // not take Nenhum alone as "nothing missing".
    const struct {
        const char* name;
        QMap<QString, QString> taker;
        QString accountant;
        F field;
        const char* text;
    } cases[] = {
        {"both missing", {{"TIPO_CLIENTE", "FÍSICA"}}, "", F::Documento, "Favor preencher o CPF!"},
        {"the accountant's only", complete, "", F::Nenhum,
         "Favor informar o município do contador no cadastro de empresa!"},
        {"nothing missing", complete, "3550308", F::Nenhum, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Nfse::TFaltaTomador missing = Nfse::FaltaParaNfse(
            [&](const char* column) { return c.taker.value(QLatin1String(column)); },
            [&](const char* column) {
                // Any other company column reads "X", so the accountant's municipality is the only
                // company value that can be found missing.
                return QLatin1String(column) == QLatin1String("EMPRESA_CONT_COD_IBGE") ? c.accountant : QString("X");
            });
        EXPECT_EQ(missing.Campo, c.field);
        EXPECT_EQ(missing.Texto, QString::fromUtf8(c.text));
    }
}

// The NFS-e area as the tests see it: the dialog confirms and answers yes to withheld ISS.
struct TNfseRecorder {
    std::vector<SalesScreens::TNfseDescricao> dialogs;
    std::vector<Nfse::TNfse> sent;
    std::vector<Nfse::TConfigNfse> configs;
    QString failure; // Envia raises it when set
    int cancelled = 0;
    void Install()
    {
        // The service is shared by the whole process and these handlers capture this recorder, so
        // the recorder must stay alive and in place for as long as they are installed.
        SalesScreens::TNfseService& s = SalesScreens::NfseService();
        // The answers are set before the copy is stored, so the recorded dialogs show the proposal
        // together with Confirmado and IssRetido already true.
        s.Descricao = [this](SalesScreens::TNfseDescricao& d) {
            d.Confirmado = true;
            d.IssRetido = true;
            dialogs.push_back(d);
        };
        s.Envia = [this](const Nfse::TNfse& n, const Nfse::TConfigNfse& c) {
            // The invoice and its settings are recorded before the failure is raised, so a refused
            // send still counts in sent and its contents can be checked.
            sent.push_back(n);
            configs.push_back(c);
            if (!failure.isEmpty()) throw std::runtime_error(failure.toStdString());
            return SalesScreens::TNfseEnviada{"PROT-1", "/nfse/" + n.Numero + "-nfse.xml", QString()};
        };
        s.Cancela = [this](const QString&, const Nfse::TConfigNfse&) { ++cancelled; };
        s.Imprime = [](const QString&, const Nfse::TConfigNfse&) { return QString(); };
    }
    // Putting an empty service back keeps a later test from calling handlers that point to a
    // destroyed recorder.
    ~TNfseRecorder() { SalesScreens::NfseService() = {}; }
};

// Each test starts from sale 10 with one service line and one product line, and from two companies
// with their own RPS counters, 41 and 7. The recorder stands in for the provider, so a test sees
// what would be sent while the counter and the VENDA columns are real.
class SaleNfse : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        company = st.Value("SELECT MIN(COD_EMPRESA) FROM EMPRESA").toInt();
        // With the counter at 41 the first send must carry number 42. The rate is stored as text
        // with a decimal comma, and the legal name contains characters that XML has to escape.
        st.Exec(
            "UPDATE EMPRESA SET EMPRESA_COD_CONSUMIDOR = 1, EMPRESA_CONT_COD_IBGE = '3550308', NFSE_ALIQUOTA = '2,00', "
            "NFSE_RPS = 41, CRT = '3', NFSE_CODSERVICO1 = '1.07', RAZAO_SOCIAL = 'A&B <x>', NFSE_SENHA = ?",
            {rvd::EncryptSecret("s3nha-web")});
        // The second company exists only to show that its counter stays at 7. Its code is the
        // lowest one plus one, so that code must be free in the template database.
        st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, NFSE_RPS) VALUES (?, 'FILIAL', 'FILIAL', 7)",
                {company + 1});
        dadosF->CompanyCode = company;
        Business("COMÉRCIO");
        // Customer 3 is a natural person without a house number, and customer 4, below, is a
        // company at number 900. The pair covers the "0" fallback and the different treatment of
        // withheld ISS.
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, "
            "ENDERECO_RESIDENCIAL, BAIRRO_RESIDENCIAL, EMAIL) VALUES (3, 'A&B <x>', 'ATIVO', '39053344705', 'FÍSICA', "
            "'01310-100', 'AV PAULISTA', 'BELA VISTA', 'Pessoa@Exemplo.com')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CPF_CNPJ, TIPO_CLIENTE, CEP_RESIDENCIAL, "
                "ENDERECO_RESIDENCIAL, NR_RESIDENCIAL, BAIRRO_RESIDENCIAL) VALUES (4, 'EMPRESA CLIENTE', 'ATIVO', "
                "'12345678000195', 'JURÍDICA', '01310-100', 'AV PAULISTA', '900', 'BELA VISTA')");
        Document(10);
        Line(10, 1);
        Line(10, 2);
        // The providers' city file of the installation.
        QFile cities(QDir(win::MapFolder(QStringLiteral("C:\\rivurudi\\mirav\\ArqINI"))).filePath("Cidades.ini"));
        // Without this file the send is refused before a number is taken, so every test needs it.
        // The section written is the municipality set above as the accountant's.
        cities.open(QIODevice::WriteOnly);
        cities.write("[3550308]\nNome=SAO PAULO\nProvedor=SP\n");
        cities.close();
        st.Exec("UPDATE VENDAITEM SET TIPOVENDAITEM = 'SERVIÇO', SERVICO = 'INSTALAÇÃO' WHERE COD_VENDAITEM = 1");
        st.Exec("UPDATE VENDAITEM SET TIPOVENDAITEM = 'PRODUTO', SERVICO = 'CABO' WHERE COD_VENDAITEM = 2");
        recorder.Install();
    }
    TcadVendaF& Open(int customer)
    {
        // The customer is changed in the table before the form loads the sale, and the request on
        // main has to be in place before ShowForm, during which the screen opens the document.
        st.Exec("UPDATE VENDA SET COD_CLIENTE = ? WHERE NOTA_FISCAL = 10", {customer});
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 10;
        vcltest::ShowForm(&f);
        return f;
    }
    // The counter is read from the table and not from the company dataset held open by the
    // program, so the checks see what was really stored.
    int Rps(int code) { return st.Value("SELECT NFSE_RPS FROM EMPRESA WHERE COD_EMPRESA = ?", {code}).toInt(); }
    // "Gerar NFS-e" with the answer to "Somente Serviços?"; a sent invoice's e-mail is declined.
    void Generate(TcadVendaF& f, TModalResult onlyServices, bool sends, const QString& shown = QString())
    {
        // All answers are queued before Gera runs, because its dialogs open inside that call. The
        // queue follows their order: the question, then the e-mail and the missing file for a sent
        // invoice, then any message the test expects.
        vcltest::ExpectDialog("Somente Serviços?", onlyServices);
        if (sends) {
            vcltest::ExpectInput("Email de destino", "", mrCancel);
            vcltest::ExpectDialog("O arquivo da NFS-e não foi encontrado");
        }
        if (!shown.isEmpty()) vcltest::ExpectDialog(shown);
        f.Nfse->Gera();
    }

    int company = 0;
    TNfseRecorder recorder;
};

TEST_F(SaleNfse, TheWalkInCustomerNeverReachesTheCounter)
{
    // Customer 1 is the one SetUp registers as the walk-in customer. The refusal comes before
    // "Somente Serviços?", which is why no answer to that question is queued.
    TcadVendaF& f = Open(1);
    vcltest::ExpectDialog("Não é possível fazer nf-e para consumidor!");
    f.Nfse->Gera();
    EXPECT_EQ(Rps(company), 41);
    EXPECT_TRUE(recorder.dialogs.empty());
}

TEST_F(SaleNfse, ASentInvoiceCarriesTheSaleAndTheStateFollowsItsCancellation)
{
    TcadVendaF& f = Open(3);
    // "F11 - NFS-e" is there once the NFS-e area registered its hand-over.
    EXPECT_TRUE(f.btnNfse->Enabled());
    Generate(f, mrYes, true);
    ASSERT_EQ(recorder.sent.size(), 1u);
    // F11 pops the menu up on the sent invoice: only its cancellation and its print.
    f.btnNfse->Click();
    EXPECT_FALSE(f.GerarNFSe1->Enabled());
    EXPECT_TRUE(f.CancelarNFSe1->Enabled());
    const Nfse::TNfse& n = recorder.sent[0];
    // Only the services, in the text and in the value.
    ASSERT_EQ(recorder.dialogs.size(), 1u);
    EXPECT_TRUE(recorder.dialogs[0].Servico.startsWith(QString::fromUtf8("INSTALAÇÃO")));
    EXPECT_FALSE(recorder.dialogs[0].Servico.contains("CABO"));
    EXPECT_EQ(recorder.dialogs[0].Valor, "10,00");
    EXPECT_EQ(recorder.dialogs[0].Email, "pessoa@exemplo.com");
    // A natural person withholds no ISS, whatever the dialog said.
    EXPECT_FALSE(n.Valores.IssRetido);
    // The service line is worth 10,00 and the rate is 2%, so the ISS is 0,20. It stays in ValorIss
    // although the recorder answered that it is withheld.
    EXPECT_EQ(n.Valores.ValorIss, rtl::Currency(0.2));
    EXPECT_EQ(n.Numero, "42");
    EXPECT_EQ(n.TomadorEndereco.Numero, "0");
    EXPECT_EQ(n.TomadorRazaoSocial, "A&amp;B &lt;x&gt;");
    EXPECT_FALSE(n.Producao);
    EXPECT_EQ(recorder.configs[0].Ambiente, Nfse::TAmbiente::Homologacao);
    EXPECT_EQ(recorder.configs[0].RazSocial, "A&amp;B &lt;x&gt;");
    EXPECT_EQ(Rps(company), 42);
    EXPECT_EQ(st.Value("SELECT NFSE_TRANSMITIDA FROM VENDA WHERE NOTA_FISCAL = 10").toString(), "SIM");
    EXPECT_EQ(st.Value("SELECT NFSE_PROTOCOLO FROM VENDA WHERE NOTA_FISCAL = 10").toString(), "PROT-1");
    EXPECT_EQ(st.Value("SELECT NFSE_CAMINHO FROM VENDA WHERE NOTA_FISCAL = 10").toString(), "/nfse/42-nfse.xml");

    // The menu state is derived again from the columns just saved in VENDA, so it has to be
    // refreshed after each change before the items are checked.
    f.Nfse->AtualizaMenu();
    EXPECT_FALSE(f.GerarNFSe1->Enabled());
    EXPECT_TRUE(f.CancelarNFSe1->Enabled());
    EXPECT_TRUE(f.ImprimirNFSe1->Enabled());
    vcltest::ExpectDialog("Tem certeza que deseja cancelar a NFS-e?", mrYes);
    f.Nfse->Cancela();
    EXPECT_EQ(recorder.cancelled, 1);
    f.Nfse->AtualizaMenu();
    EXPECT_TRUE(f.GerarNFSe1->Enabled());
    EXPECT_FALSE(f.CancelarNFSe1->Enabled());

    // A new generation of the cancelled sale clears the cancellation.
    Generate(f, mrNo, true);
    // Answering no to "Somente Serviços?" brings in the product line as well: 10,00 + 10,00 =
    // 20,00.
    EXPECT_TRUE(recorder.dialogs.back().Servico.contains("CABO"));
    EXPECT_EQ(recorder.dialogs.back().Valor, "20,00");
    EXPECT_TRUE(st.Value("SELECT NFSE_CANCELADA FROM VENDA WHERE NOTA_FISCAL = 10").isNull());
}

TEST_F(SaleNfse, AFailedSendConsumesTheNumberOfItsOwnCompanyOnly)
{
    TcadVendaF& f = Open(4);
    // The error text carries the company's web password on purpose: the dialog must show it
    // masked, and the loop below checks every text shown, not only the expected one.
    recorder.failure = "E10 - RPS recusado (senha s3nha-web)";
    Generate(f, mrNo, false, "RPS recusado (senha ****)");
    ASSERT_EQ(recorder.sent.size(), 1u);
    // A company taker is asked about withheld ISS and the answer holds.
    EXPECT_TRUE(recorder.sent[0].Valores.IssRetido);
    // Both lines count here: 20,00 at 2% gives 0,40, all of it withheld.
    EXPECT_EQ(recorder.sent[0].Valores.ValorIssRetido, rtl::Currency(0.4));
    EXPECT_EQ(recorder.sent[0].TomadorEndereco.Numero, "900");
    // The number is taken before the send and is not given back when the send fails, so the
    // counter goes from 41 to 42. The second failure below takes 43.
    EXPECT_EQ(Rps(company), 42);
    EXPECT_EQ(Rps(company + 1), 7);
    EXPECT_TRUE(st.Value("SELECT NFSE_TRANSMITIDA FROM VENDA WHERE NOTA_FISCAL = 10").isNull());
    for (const QString& text : vcltest::ShownTexts()) EXPECT_FALSE(text.contains("s3nha-web")) << text.toStdString();

    // The provider's postal-code mismatch opens the customer registration instead of a message.
    recorder.failure = "E160 - O MUNICIPIO NAO CORRESPONDE AO CEP INFORMADO";
    bool registration = false;
    vcltest::ExpectModal(
        "TCadClientesF", [&registration](TForm&) { registration = true; }, mrCancel);
    Generate(f, mrNo, false);
    EXPECT_TRUE(registration);
    EXPECT_EQ(Rps(company), 43);
}

TEST_F(SaleNfse, TheSettingsTakeTheProviderOfTheAccountantsCityWhenItIsFound)
{
    const QDate day(2026, 3, 5);
    // The code is given with a leading space, as a stored column may hold it; the lookup must
    // still receive the number 3550308.
    const Nfse::TLeitor city = [](const char* c) {
        return QLatin1String(c) == QLatin1String("EMPRESA_CONT_COD_IBGE") ? QString(" 3550308") : QString();
    };
    QList<int> asked;
    const Nfse::TConfigNfse found = Nfse::ConfigDaEmpresa(
        city,
        [&](int code, const QString& ini) {
            asked << code;
            EXPECT_TRUE(QDir(ini).exists()) << ini.toStdString();
            return QStringLiteral("Equiplano");
        },
        day);
    // The provider is looked up exactly once, with the municipality as a number.
    EXPECT_EQ(asked, QList<int>{3550308});
    EXPECT_TRUE(found.PathSchemas.endsWith("/Ginfes")) << found.PathSchemas.toStdString();
    EXPECT_TRUE(QDir(found.PathGer).exists()) << found.PathGer.toStdString();
    EXPECT_EQ(found.CaminhoNfse, QDir(found.PathGer).filePath("202603"));
    // A city missing in the providers' file keeps the component's default schemas.
    const auto missing = [](int, const QString&) -> QString { throw rtl::Exception("cidade não encontrada"); };
    // The exception of the lookup does not leave ConfigDaEmpresa; it only leaves the schema path
    // empty, and the caller still gets a configuration.
    EXPECT_TRUE(Nfse::ConfigDaEmpresa(city, missing, day).PathSchemas.isEmpty());
    // Without the accountant's city the file is not read.
    asked.clear();
    Nfse::ConfigDaEmpresa([](const char*) { return QString(); },
                          [&](int code, const QString&) {
                              asked << code;
                              return QString();
                          },
                          day);
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(SaleNfse, CompanyDataMissingStopsBeforeTheCounter)
{
    const struct {
        const char* column;
        const char* message;
    } cases[] = {
        {"EMPRESA_CONT_COD_IBGE", "Favor informar o município do contador no cadastro de empresa!"},
        {"NFSE_ALIQUOTA", "Favor informar a alíquota nas configurações da NFSE!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Both columns are filled again before one is cleared, so each pass lacks a single value
        // and its message cannot come from the case before.
        st.Exec(QStringLiteral("UPDATE EMPRESA SET EMPRESA_CONT_COD_IBGE = '3550308', NFSE_ALIQUOTA = '2,00'"));
        st.Exec(QStringLiteral("UPDATE EMPRESA SET %1 = NULL").arg(c.column));
        // The company row is already loaded, so a direct UPDATE is not seen until the query is
        // closed and positioned again.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        TcadVendaF& f = Open(3);
        vcltest::ExpectDialog("Somente Serviços?", mrNo);
        vcltest::ExpectDialog(QString::fromUtf8(c.message));
        vcltest::ExpectDialog("Nota não enviada! Verifique o log de RPS no site da prefeitura.");
        f.Nfse->Gera();
        EXPECT_EQ(Rps(company), 41);
        EXPECT_TRUE(recorder.sent.empty());
    }
}

// An installation without the providers' files says so before any number is taken, and an
// answer without protocol or number marks nothing.
TEST_F(SaleNfse, AnInstallationThatCannotSendTakesNoNumber)
{
    const QString cities = QDir(win::MapFolder(QStringLiteral("C:\\rivurudi\\mirav\\ArqINI"))).filePath("Cidades.ini");
    ASSERT_TRUE(QFile::remove(cities));
    TcadVendaF& f = Open(3);
    // Two attempts in a row show that the refusal leaves nothing behind: the second gets the same
    // message and the counter is still 41.
    for (int attempt = 0; attempt < 2; ++attempt)
        Generate(f, mrNo, false, "Esta instalação ainda não pode enviar NFS-e: falta o arquivo dos provedores");
    EXPECT_TRUE(vcltest::ShownTexts().join("|").contains("Nenhuma NFS-e foi enviada e nenhum número de RPS foi usado"));
    EXPECT_TRUE(recorder.sent.empty());
    EXPECT_EQ(Rps(company), 41);
    // The provider lookup, when there is one, must know the municipality.
    QFile file(cities);
    // The file is created again but left empty. With no lookup given, its presence alone is enough
    // for RecusaEnvio to accept; with a lookup, an empty provider name is a refusal that names the
    // municipality.
    file.open(QIODevice::WriteOnly);
    file.close();
    Nfse::TConfigNfse config;
    config.PathIni = QFileInfo(cities).path();
    config.CodigoMunicipio = 3509502;
    EXPECT_EQ(Nfse::RecusaEnvio(config, {}), QString());
    EXPECT_TRUE(Nfse::RecusaEnvio(config, [](int, const QString&) {
                    return QString();
                }).contains("o município 3509502 não tem provedor"));
    EXPECT_EQ(Nfse::RecusaEnvio(config, [](int, const QString&) { return QStringLiteral("Ginfes"); }), QString());
}

TEST_F(SaleNfse, AnIncompleteTakerOpensTheRegistrationOnTheField)
{
    st.Exec("UPDATE CLIENTES SET CEP_RESIDENCIAL = '0131' WHERE COD_CLIENTE = 3");
    TcadVendaF& f = Open(3);
    bool onPostalCode = false;
    vcltest::ExpectDialog("Somente Serviços?", mrNo);
    vcltest::ExpectDialog("Favor preencher o cep!");
    // The flag is read while the registration is open, because the form may be gone once Gera
    // returns.
    vcltest::ExpectModal<TCadClientesF>([&onPostalCode](TCadClientesF& r) { onPostalCode = r.FocusPostalCode; },
                                        mrCancel);
    vcltest::ExpectDialog("Nota não enviada! Verifique o log de RPS no site da prefeitura.");
    f.Nfse->Gera();
    EXPECT_TRUE(onPostalCode);
    // The taker is checked before the description dialog, so the user is not asked for a text and
    // value that could not be sent.
    EXPECT_TRUE(recorder.dialogs.empty());
    EXPECT_EQ(Rps(company), 41);
}

// The dialog's first values and the send, without a form.
TEST_F(SaleNfse, TheProposalFillsTheDialogAndASendAlwaysTakesTheNextNumber)
{
    const Nfse::TLeitor taker = [](const char* c) {
        const QMap<QString, QString> row{
            {"TIPO_CLIENTE", "JURÍDICA"}, {"CPF_CNPJ", "12345678000195"}, {"EMAIL", "Compras@Cliente.COM"}};
        return row.value(QString::fromUtf8(c));
    };
    const struct {
        bool onlyServices;
        const char* value;
        bool withProduct;
    } proposals[] = {{true, "10,00", false}, {false, "20,00", true}};
    for (const auto& c : proposals) {
        // The proposal reads the lines of sale 10 from the database but the taker through the
        // reader. Confirmado must come back false, since only the dialog may set it.
        const SalesScreens::TNfseDescricao d =
            CadVendaNfseEnvio::DescricaoProposta(*dadosF->Dados, 10, c.onlyServices, QString(), "COMÉRCIO", taker);
        EXPECT_EQ(d.TipoCliente, QString::fromUtf8("JURÍDICA"));
        EXPECT_EQ(d.CpfCnpj, "12345678000195");
        EXPECT_EQ(d.Email, "compras@cliente.com");
        EXPECT_EQ(d.Valor, c.value);
        EXPECT_TRUE(d.Servico.startsWith(QString::fromUtf8("INSTALAÇÃO"))) << d.Servico.toStdString();
        EXPECT_EQ(d.Servico.contains("CABO"), c.withProduct);
        EXPECT_FALSE(d.Confirmado);
    }
    // A failed send consumes the number and records nothing; the next send takes the one after it.
    const struct {
        // The rows depend on their order, as the counter runs on from 41 to 42, 43 and 44. The
        // successful send has to be last, because its protocol stays in VENDA and would break the
        // null checks of the other two.
        bool fails;
        const char* number;
        int counter;
        const char* protocol; // VENDA.NFSE_PROTOCOLO afterwards; nullptr: none
        bool answered = true; // the provider answers a protocol
    } sends[] = {{true, "42", 42, nullptr}, {false, "43", 43, nullptr, false}, {false, "44", 44, "PROT-44"}};
    for (const auto& c : sends) {
        Nfse::TNfse n;
        QString sentAs;
        const auto send = [&](const Nfse::TNfse& x) {
            // The number is noted before the failure is raised, which proves the invoice already
            // carried it when it reached the hand-over.
            sentAs = x.Numero;
            if (c.fails) throw std::runtime_error("recusado");
            return SalesScreens::TNfseEnviada{c.answered ? "PROT-" + x.Numero : QString(), "/nfse/" + x.Numero + ".xml",
                                              QString()};
        };
        // An exception from the hand-over passes through with its own type, while an answer
        // without a protocol is turned into an rtl::Exception. In both cases the number is used up
        // and VENDA keeps no protocol.
        if (c.fails)
            EXPECT_THROW(CadVendaNfseEnvio::EnviaRps(*dadosF->Dados, company, 10, n, send), std::runtime_error);
        else if (!c.answered)
            EXPECT_THROW(CadVendaNfseEnvio::EnviaRps(*dadosF->Dados, company, 10, n, send), rtl::Exception);
        else EXPECT_EQ(CadVendaNfseEnvio::EnviaRps(*dadosF->Dados, company, 10, n, send).Arquivo, "/nfse/44.xml");
        EXPECT_EQ(sentAs, c.number);
        // EnviaRps writes the number into the caller's invoice, and it stays there even when the
        // send throws.
        EXPECT_EQ(n.Numero, c.number);
        EXPECT_EQ(Rps(company), c.counter);
        EXPECT_EQ(Rps(company + 1), 7);
        const QVariant protocol = st.Value("SELECT NFSE_PROTOCOLO FROM VENDA WHERE NOTA_FISCAL = 10");
        if (c.protocol) EXPECT_EQ(protocol.toString(), c.protocol);
        else EXPECT_TRUE(protocol.isNull());
    }
}

} // namespace
