// The component base: services lookups, schema files, saving files, e-mail, links.

#include "ServiceFixture.h"
#include "platform/devices/RvdIntegrador.h"
#include "platform/rvd/RERuZuze.h"
#include "tests/support/SmtpSink.h"

#include <QBuffer>
#include <QFile>

using namespace dfe;
using svctest::TDFeTeste;

namespace {

// Each section serves one case: RS redirects in one step, SP has its own addresses with one key in
// capitals and an action kept in another section, and AC has an address of its own besides a
// redirection. AP points to itself, PA and PB point to each other, and TO points to a section that
// does not exist. MT is left out on purpose of the failure table below, so do not add it.
const char* const kServicosTeste = R"(; services of the tests
[NFe_RS_P]
Usar=NFe_SVRS_P
[NFe_SVRS_P]
NfeStatusServico_3.10=https://svrs.teste/status310
NfeStatusServico_4.00=https://svrs.teste/status400
[NFe_SP_P]
NfeStatusServico_3.10=https://sp.teste/status310
NFESTATUSSERVICO_4.00=https://sp.teste/status400
SoapAction=SOAP_V4_SP
[SOAP_V4_SP]
NfeStatusServico_4.00=http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico4/nfeStatusServicoNF
[NFCe_AC_P]
Usar=NFCe_SVRS_P
URL-QRCode=https://ac.teste/qrcode
[NFCe_SVRS_P]
URL-QRCode=https://svrs.teste/qrcode
[NFe_AP_P]
Usar=NFe_AP_P
[NFe_PA_P]
Usar=NFe_PB_P
[NFe_PB_P]
Usar=NFe_PA_P
[NFe_TO_P]
Usar=NFe_ZZ_P
)";

// The folder is declared before the component, so it is created first and removed last; the
// services file exists for as long as the component may read it.
struct ServicosTeste {
    QTemporaryDir tmp;
    TDFeTeste dfe;
    ServicosTeste()
    {
        // Found whatever the case of its name.
        QFile f(tmp.filePath("rvdnfeservicos.INI"));
        // A fatal ASSERT cannot be used in a constructor, since it returns a value from the
        // function, so this check is an EXPECT.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kServicosTeste);
        f.close();
        dfe.Conf().Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
    }
};

} // namespace

TEST(Servicos, LookupsAndRedirections)
{
    ServicosTeste t;
    TRvdDFe& d = t.dfe;

    double v = 4.00;
    QString url, servico, acao;
    // The version goes in as the one wanted and comes back as the one found. NFe_RS_P holds only
    // Usar, so the address comes from NFe_SVRS_P, where 4.00 exists as asked.
    d.LerServicoDeParams("NFe", "RS", taProducao, "NfeStatusServico", v, url);
    EXPECT_EQ(url, "https://svrs.teste/status400");
    EXPECT_DOUBLE_EQ(v, 4.00);

    v = 4.10;
    // There is no 4.10, so the highest version not above it is taken and v drops to 4.00. The key
    // is found although the file writes it in capitals. The action comes from the section that
    // SoapAction names, SOAP_V4_SP, under the same service and version.
    d.LerServicoDeParams("NFe", "SP", taProducao, "NfeStatusServico", v, url, servico, acao);
    EXPECT_EQ(url, "https://sp.teste/status400");
    EXPECT_DOUBLE_EQ(v, 4.00);
    EXPECT_EQ(acao, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico4/nfeStatusServicoNF");
    // Between 3.10 and 4.00 the lookup goes down, never up: 3.50 gives 3.10.
    EXPECT_DOUBLE_EQ(d.LerVersaoDeParams("NFe", "RS", taProducao, "NfeStatusServico", 3.50), 3.10);

    // The section's own address wins over its redirection; following Usar first would give the
    // svrs.teste address. With version 0 the key is found without a version suffix.
    EXPECT_EQ(d.LerURLDeParams("NFCe", "AC", taProducao, "URL-QRCode", 0), "https://ac.teste/qrcode");

    // AP closes its loop at once, while PA goes to PB and back, and the message names the section
    // where the loop closed. TO fails on the target of its redirection, MT on its own section. SP
    // has nothing at or below 3.00, its lowest being 3.10, so the address is reported as not
    // configured.
    const struct {
        const char* uf;
        double versao;
        const char* texto;
    } falhas[] = {
        {"AP", 4.00, "Redirecionamento circular detectado: Sessão \"NFe_AP_P\" no arquivo \"RvdNFeServicos\""},
        {"PA", 4.00, "Redirecionamento circular detectado: Sessão \"NFe_PA_P\" no arquivo \"RvdNFeServicos\""},
        {"TO", 4.00, "Sessão \"NFe_ZZ_P\", não encontrada no arquivo \"RvdNFeServicos\""},
        {"MT", 4.00, "Sessão \"NFe_MT_P\", não encontrada no arquivo \"RvdNFeServicos\""},
        {"SP", 3.00,
         "Endereço do serviço NfeStatusServico não configurado para SP (produção). Informe-o na sessão "
         "\"NFe_SP_P\" do arquivo de serviços "},
    };
    // Only the start of each message is compared, because the last one goes on after the text
    // given here.
    for (const auto& f : falhas)
        EXPECT_TRUE(ssltest::Mensagem([&] {
                        d.LerURLDeParams("NFe", f.uf, taProducao, "NfeStatusServico", f.versao);
                    }).startsWith(QString::fromUtf8(f.texto)))
            << f.uf;
    EXPECT_EQ(ssltest::Mensagem([&] { d.LerURLDeParams("", "SP", taProducao, "NfeStatusServico", 4); }),
              "ModeloDFe não pode ser vazio");
    EXPECT_EQ(ssltest::Mensagem([&] { d.LerURLDeParams("NFe", "", taProducao, "NfeStatusServico", 4); }),
              "UF não pode ser vazia");
}

TEST(Servicos, BuiltInFile)
{
    QTemporaryDir tmp;
    TDFeTeste d;
    // The file named here does not exist, so what is read below comes from the built-in list.
    d.Conf().Arquivos().SetIniServicos(tmp.filePath("nao-existe.ini"));
    d.LoadServiceParams();
    const rtl::TMemIniFile& ini = d.ServicosIni();
    // The NF-e and NFC-e sections, then those of the CT-e (27 states, SVRS and SVSP) and the MDF-e.
    EXPECT_EQ(ini.ReadSections().size(), 127 + 58 + 56);
    EXPECT_EQ(ini.ReadString("NFe_AC_H", "Usar", ""), "NFe_SVRS_H");
    EXPECT_EQ(ini.ReadString("CTe_PE_P", "Usar", ""), "CTe_SVSP_P");
    EXPECT_EQ(ini.ReadString("MDFe_SP_H", "Usar", ""), "MDFe_SVRS_H");
    EXPECT_EQ(ini.ReadString("NFe_MA_P", "Usar", ""), "NFe_SVAN_P");
    EXPECT_EQ(ini.ReadString("NFCe_BA_P", "Usar", ""), "NFCe_SVRS_P");
    EXPECT_EQ(ini.ReadString("NFe_BA_P", "SoapAction", ""), "SOAP_V4_BA");

    const QString ns = "http://www.portalfiscal.inf.br/nfe/wsdl/";
    // The order of these names is the order of the values in each row of the table: valores[s]
    // belongs to secoes[s]. The first two sections hold service namespaces, the other three hold
    // actions, with the method after the slash.
    const QStringList secoes{"WSDL_V4", "WSDL_V4_SP", "SOAP_V4", "SOAP_V4_SP", "SOAP_V4_BA"};
    // The comparison is exact, so NFe and Nfe are different values here. For example, s = 3 with
    // NFeConsultaProtocolo_4.00 expects the namespace followed by NfeConsulta4/nfeConsultaNF,
    // while s = 4 expects NFeConsulta4/nfeConsultaNF.
    const QList<QPair<QString, QStringList>> tabela = {
        {"NFeAutorizacao_4.00",
         {"NFeAutorizacao4", "NfeAutorizacao4", "NFeAutorizacao4/nfeAutorizacaoLote",
          "NfeAutorizacao4/nfeAutorizacaoLote", "NFeAutorizacao4/nfeAutorizacaoLote"}},
        {"NFeRetAutorizacao_4.00",
         {"NFeRetAutorizacao4", "NfeRetAutorizacao4", "NFeRetAutorizacao4/nfeRetAutorizacaoLote",
          "NfeRetAutorizacao4/nfeRetAutorizacaoLote", "NFeRetAutorizacao4/nfeRetAutorizacaoLote"}},
        {"NfeInutilizacao_4.00",
         {"NFeInutilizacao4", "NfeInutilizacao4", "NFeInutilizacao4/nfeInutilizacaoNF",
          "NfeInutilizacao4/nfeInutilizacaoNF", "NFeInutilizacao4/nfeInutilizacaoNF"}},
        {"NFeConsultaProtocolo_4.00",
         {"NFeConsultaProtocolo4", "NfeConsulta4", "NFeConsultaProtocolo4/nfeConsultaNF", "NfeConsulta4/nfeConsultaNF",
          "NFeConsulta4/nfeConsultaNF"}},
        {"NFeStatusServico_4.00",
         {"NFeStatusServico4", "NfeStatusServico4", "NFeStatusServico4/nfeStatusServicoNF",
          "NfeStatusServico4/nfeStatusServicoNF", "NFeStatusServico4/nfeStatusServicoNF"}},
        {"RecepcaoEvento_4.00",
         {"NFeRecepcaoEvento4", "RecepcaoEvento4", "NFeRecepcaoEvento4/nfeRecepcaoEvento",
          "RecepcaoEvento4/nfeRecepcaoEventoNF", "NFeRecepcaoEvento4/nfeRecepcaoEventoNF"}},
        {"CadConsultaCadastro_4.00",
         {"CadConsultaCadastro4", "CadConsultaCadastro4", "CadConsultaCadastro4/consultaCadastro",
          "CadConsultaCadastro4/consultaCadastro", "CadConsultaCadastro4/consultaCadastro"}},
    };
    for (int s = 0; s < secoes.size(); ++s) {
        // Seven is the number of rows in the table. The count catches a key added to a section,
        // which the loop below would not notice.
        EXPECT_EQ(ini.ReadSection(secoes[s]).size(), 7) << secoes[s].toStdString();
        for (const auto& [chave, valores] : tabela)
            EXPECT_EQ(ini.ReadString(secoes[s], chave, ""), ns + valores[s])
                << secoes[s].toStdString() << " " << chave.toStdString();
    }

    // The states whose own pages published their addresses resolve them.
    EXPECT_EQ(d.LerURLDeParams("NFCe", "SP", taHomologacao, "NFeAutorizacao", 4),
              "https://homologacao.nfce.fazenda.sp.gov.br/ws/NFeAutorizacao4.asmx");
    EXPECT_EQ(d.LerURLDeParams("NFe", "MG", taProducao, "NfeStatusServico", 4),
              "https://nfe.fazenda.mg.gov.br/nfe2/services/NFeStatusServico4");
    EXPECT_EQ(d.LerURLDeParams("NFCe", "PR", taProducao, "RecepcaoEvento", 4),
              "https://nfce.sefa.pr.gov.br/nfce/NFeRecepcaoEvento4");
    EXPECT_EQ(d.LerURLDeParams("NFCe", "SP", taHomologacao, "URL-QRCode", 2),
              "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx");
    // One not known says so, naming the state, the environment and the file to fill.
    EXPECT_EQ(ssltest::Mensagem([&] { d.LerURLDeParams("NFe", "AC", taHomologacao, "NfeStatusServico", 4); }),
              QString::fromUtf8("Endereço do serviço NfeStatusServico não configurado para AC (homologação). Informe-o "
                                "na sessão \"NFe_SVRS_H\" do arquivo de serviços ") +
                  tmp.filePath("nao-existe.ini") + ".");
    EXPECT_TRUE(
        ssltest::Mensagem([&] {
            d.LerURLDeParams("MDFe", "MS", taProducao, "MDFeRecepcao", 3);
        }).contains(QString::fromUtf8("não configurado para MS (produção). Informe-o na sessão \"MDFe_SVRS_P\"")));
}

TEST(Schemas, FoundWhateverTheirCaseUpToTheVersionAsked)
{
    QTemporaryDir tmp;
    // The files stay empty, since the search goes by their names alone. The mixed case checks that
    // the path returned carries the name as it is on disk.
    for (const char* nome : {"nfe_v3.10.xsd", "NFE_v4.00.xsd", "inutNFe_v4.00.xsd"}) {
        QFile f(tmp.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TDFeTeste d;
    d.Conf().Arquivos().SetPathSchemas(tmp.path());
    const QString pasta = tmp.path() + "/";
    // The version found is the highest not above the one asked: 4.10 gives 4.00 and 3.50 gives
    // 3.10. For 3.00 there is nothing low enough, and the search answers with version 0 instead of
    // failing. The inutNFe file must not be taken for an nfe schema, nor the other way round.
    const struct {
        const char* schema;
        double pedida, achada;
        const char* arquivo;
    } casos[] = {
        {"Nfe", 4.10, 4.00, "NFE_v4.00.xsd"},         {"nfe", 4.00, 4.00, "NFE_v4.00.xsd"},
        {"Nfe", 3.50, 3.10, "nfe_v3.10.xsd"},         {"Nfe", 3.00, 0, ""},
        {"InutNFe", 4.00, 4.00, "inutNFe_v4.00.xsd"},
    };
    for (const auto& c : casos) {
        double v = c.pedida;
        QString path;
        d.FindSchemaFile(c.schema, v, path);
        EXPECT_DOUBLE_EQ(v, c.achada) << c.schema << " " << c.pedida;
        EXPECT_EQ(path, *c.arquivo ? pasta + c.arquivo : QString()) << c.schema << " " << c.pedida;
    }
    EXPECT_EQ(d.SchemaVersionFromFileName("nfe_v4.00.xsd"), "4.00");
    EXPECT_EQ(d.VersionToText(0), "");
    // Blanks around the text are ignored and a decimal comma is read like a point.
    EXPECT_DOUBLE_EQ(d.TextToVersion(" 3,10 "), 3.10);

    QTemporaryDir vazia;
    d.Conf().Arquivos().SetPathSchemas(vazia.path());
    double v = 4;
    QString path;
    // A folder with no schema file at all is an error, unlike a folder that merely lacks a
    // suitable version, which gives 0 as in the table above.
    EXPECT_EQ(ssltest::Mensagem([&] { d.FindSchemaFile("nfe", v, path); }),
              "Nenhum arquivo de Schema encontrado na pasta: \r\n" + vazia.path() + "/");
}

TEST(Gravar, SavesIntoPathSalvarAndReportsAMissingName)
{
    QTemporaryDir tmp;
    TDFeTeste d;
    d.Conf().Arquivos().SetPathSalvar(tmp.path());
    // The <-> marks are dropped from the content and an XML declaration is put in front before the
    // file is written.
    ASSERT_TRUE(d.Gravar("nota.xml", "<a><-><->b</a>", "", true));
    EXPECT_EQ(ssltest::LerBytes(tmp.filePath("nota.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>b</a>");
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files), QStringList{"nota.xml"}); // no temporary left behind

    QStringList log;
    // This handler leaves its second argument alone, so the failure is logged with the ERRO prefix
    // and still reaches the caller as an exception.
    d.OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
    EXPECT_EQ(ssltest::Mensagem([&] { d.Gravar("", "<a/>"); }), "Erro ao salvar.\r\nNome de arquivo não informado");
    EXPECT_EQ(log, QStringList{"ERRO: Erro ao salvar.\r\nNome de arquivo não informado"});

    // A handler that takes the failure turns it into a silent false.
    d.OnGerarLog = [&](const QString&, bool& tratado) { tratado = true; };
    EXPECT_FALSE(d.Gravar("", "<a/>"));
}

TEST(EnviarEmail, NeedsTheMailLinkAndSendsTheDocument)
{
    TDFeTeste d;
    // Without a linked mail component the call fails before anything is sent.
    EXPECT_EQ(ssltest::Mensagem([&] { d.EnviarEmail("cliente@exemplo.test", "NF-e"); }),
              "Componente RERuZuze não associado");

    smtpsink::SmtpSink sink("loja@mirav.test", "senha-smtp");
    // The component only keeps a link to the mail object and does not own it. The test holds it in
    // a unique_ptr so that it can destroy it further down while the link is still set.
    auto mail = std::make_unique<TRvdMail>();
    rvd::TRERuZuze& m = mail->Mail();
    m.Host = "127.0.0.1";
    // The port is taken from the running sink, so the sink has to be created before the mail
    // settings are filled.
    m.Port = QString::number(sink.Port());
    m.Username = "loja@mirav.test";
    m.Password = "senha-smtp";
    m.AllowPlainTextLogin = true;
    m.TimeOutSeconds = 20;
    m.From = "loja@mirav.test";
    d.SetMAIL(mail.get());

    // QBuffer works on this array without copying it, so the array must outlive the stream.
    QByteArray xml = "<nfeProc><NFe>documento-da-loja</NFe></nfeProc>";
    QBuffer stream(&xml);
    stream.open(QIODevice::ReadOnly);
    const QStringList corpo{"<p>Segue a <b>nota</b>.</p>"};
    d.EnviarEmail("cliente@exemplo.test", "Nota fiscal", &corpo, nullptr, nullptr, &stream, "nota.xml");
    EXPECT_EQ(sink.Recipients(), QStringList{"<cliente@exemplo.test>"});
    const QByteArray recebido = sink.Data();
    EXPECT_TRUE(recebido.contains("nota.xml"));
    // The attachment travels in Base64. Forty characters stand for the first 30 bytes of the
    // document, enough to recognise its content without depending on line breaks further along.
    EXPECT_TRUE(recebido.contains(xml.toBase64().left(40))) << recebido.toStdString();

    // The links clear when the linked components go away.
    rvd::TRvdIntegrador integ;
    {
        // The integrator is destroyed at the end of this block while d still links to it.
        // Integrador() must then give null and not the address of a dead object; mail.reset()
        // below checks the same for the mail link.
        auto outro = std::make_unique<rvd::TRvdIntegrador>();
        d.SetIntegrador(outro.get());
    }
    EXPECT_EQ(d.Integrador(), nullptr);
    mail.reset();
    EXPECT_EQ(d.MAIL(), nullptr);
}
