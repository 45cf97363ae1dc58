// The NFS-e call base on the core's template: address, action and content type from the
// provider's file, the status while the call runs, the envelope, and the saved copies.

#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nfse_ws_base_test {
namespace {

using namespace nfse;

std::string S(const QString& s) { return s.toStdString(); }

// The steps of one batch send, without the post, open to the test.
class TServicoTeste : public TNFSeWebService {
public:
    using TNFSeWebService::TNFSeWebService;
    void Clear() override
    {
        TNFSeWebService::Clear();
        Status = TNFSeStatus::stSending;
        ServicoNFSe = TnfseServico::nsRecepcaoLote;
        ArqEnv = QStringLiteral("env-lot");
        TextoEnvelope = QStringLiteral("<e>%SenhaMsg%|%DadosMsg%</e>");
        TagGrupo = QStringLiteral("EnviarLoteRpsEnvio");
    }
    void DefinirServicoEAction() override
    {
        Servico = SoapAction = ConfiguracoesNFSe.Geral().SoapAction_Recepcionar;
        TNFSeWebService::DefinirServicoEAction();
    }
    void DefinirDadosMsg() override
    {
        PrepareNamespaces(false);
        AppendRps(
            QStringLiteral("<Rps><InfDeclaracaoPrestacaoServico Id=\"r1\">1</InfDeclaracaoPrestacaoServico></Rps>"));
        BuildGroupTags();
        DadosMsg = Corpo.TagI + Corpo.Notas + Corpo.TagF;
        ApplyDataEncoding(true);
    }
    QString FilePrefix() override { return QStringLiteral("1"); }
    void Init() { InitService(); }
    void Dados() { DefinirDadosMsg(); }
    void Envelope() { BuildSoapEnvelope(); }
    void Save() { SaveRequestFiles(); }
    void Finish() { FinishService(); }
    QString Log() { return BuildLogText(); }
    void Lote(int n) { CheckBatchSize(n, false); }
};

struct Componente {
    QTemporaryDir pasta;
    TRvdNFSe nfse;
    TGeralConfNFSe& geral = nfse.Configuracoes().Geral();
    Componente()
    {
        geral.PathIniCidades = QStringLiteral(MIRAV_NFSE_PARAMS_DIR);
        geral.PathIniProvedor = QStringLiteral(MIRAV_NFSE_PARAMS_DIR);
        geral.SetCodigoMunicipio(3509502);
        // The fixture's block ends at its empty line; this one carries the password.
        geral.DadosSenha = QStringLiteral("<usuario>%Usuario%</usuario><senha>%Senha%</senha>");
        geral.Emitente.CNPJ = QStringLiteral("11222333000181");
        geral.Emitente.InscMun = QStringLiteral("12345");
        geral.Emitente.RazSocial = QStringLiteral("Oficina Teste");
        geral.Emitente.WebUser = QStringLiteral("usuario");
        geral.Emitente.WebSenha = QStringLiteral("senha-real-9");
        nfse.Configuracoes().Arquivos().SetPathSalvar(pasta.path());
        nfse.Configuracoes().WebServices().Salvar = true;
    }
};

TEST(NFSeWebServiceBase, StepsOfACall)
{
    Componente c;
    TServicoTeste ws(&c.nfse);
    std::vector<TNFSeStatus> vistos;
    c.nfse.OnStatusChange = [&] { vistos.push_back(c.nfse.Status()); };

    ws.Init();
    EXPECT_EQ(S(ws.URL), "https://campinas.example/lote");
    EXPECT_EQ(S(ws.VersaoServico), "0.00");
    EXPECT_EQ(S(ws.SoapAction), "http://campinas.example/Recepcionar");
    EXPECT_EQ(S(ws.MimeType), "application/xml");
    EXPECT_EQ(c.nfse.Status(), TNFSeStatus::stSending);
    EXPECT_FALSE(c.nfse.SSL().UseCertificateHTTP);

    ws.Dados();
    EXPECT_EQ(S(ws.DadosMsg), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><EnviarLoteRpsEnvio>"
                              "<Rps><InfDeclaracaoPrestacaoServico Id=\"r1\">1</InfDeclaracaoPrestacaoServico></Rps>"
                              "</EnviarLoteRpsEnvio>");
    ws.Envelope();
    EXPECT_TRUE(ws.EnvelopeSoap.contains(QStringLiteral("<senha>senha-real-9</senha>"))); // the wire is unchanged

    ws.Save();
    QFile soap(c.pasta.path() + QStringLiteral("/1-env-lot-soap.xml"));
    ASSERT_TRUE(soap.open(QIODevice::ReadOnly));
    const QString salvo = QString::fromUtf8(soap.readAll());
    EXPECT_TRUE(salvo.contains(QStringLiteral("<senha>***</senha>")));
    EXPECT_FALSE(salvo.contains(QStringLiteral("senha-real-9")));
    EXPECT_EQ(soap.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // A provider that echoes the login does not put it in the log.
    ws.TextoLog = QStringLiteral("Mensagem: senha-real-9 inválida");
    EXPECT_EQ(S(ws.Log()), "Mensagem: *** inválida");

    ws.Finish();
    EXPECT_EQ(c.nfse.Status(), TNFSeStatus::stIdle);
    EXPECT_EQ(vistos, (std::vector<TNFSeStatus>{TNFSeStatus::stSending, TNFSeStatus::stIdle}));
}

TEST(NFSeWebServiceBase, ClientCertificateAndSoapVersion)
{
    Componente c;
    c.geral.UseCertificado = true;
    c.geral.VersaoSoap = QStringLiteral("1.2");
    TServicoTeste ws(&c.nfse);
    c.nfse.SSL().UseCertificateHTTP = false;
    ws.Init();
    EXPECT_TRUE(c.nfse.SSL().UseCertificateHTTP);
    EXPECT_EQ(S(ws.MimeType), "application/soap+xml");
}

} // namespace
} // namespace nfse_ws_base_test

namespace nfse_ws_base_test {
namespace {

TEST(NFSeWebServiceBase, BatchSizeOfASingleRpsProvider)
{
    Componente c;
    TServicoTeste ws(&c.nfse);
    ws.Init();
    ws.Dados();
    EXPECT_NO_THROW(ws.Lote(50)); // GINFES takes the whole batch
    ws.Textos.xProvedor = QStringLiteral("IPM");
    ws.Textos.VersaoNFSe = TVersaoNFSe::ve100;
    ws.Provedor = TnfseProvedor::proIPM;
    try {
        ws.Lote(2);
        ADD_FAILURE() << "two RPS accepted";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()), "O provedor IPM aceita apenas um RPS por lote.");
    }
}

} // namespace
} // namespace nfse_ws_base_test
