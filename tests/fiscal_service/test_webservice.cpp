// The call template against the fake tax-authority server, through the component's hooks and
// through the integrator simulator.

#include "ServiceFixture.h"
#include "platform/devices/RvdIntegrador.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/vcl/Dialogs.h"

#include <QDir>
#include <QRegularExpression>

using namespace dfe;
using svctest::TDFeTeste;
using svctest::TStatusTeste;

namespace {

// The envelope is kept in pieces so that a test can put it together with or without a header:
// declaration, opening, optional header, body.
const QString kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
const QString kAbre = "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                      "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                      "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">";
const QString kNs = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4";
const QString kMsg = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                     "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
// Built from kNs and kMsg when the program starts. Globals of one source file are initialised from
// top to bottom, so this must stay below both.
const QString kCorpo =
    "<soap12:Body><nfeDadosMsg xmlns=\"" + kNs + "\">" + kMsg + "</nfeDadosMsg></soap12:Body></soap12:Envelope>";

// One configured call with its own folder, log and server path. The members depend on their order:
// ws is built with a pointer to dfe, so it must come after it and is destroyed before it.
struct Chamada {
    QTemporaryDir tmp;
    TDFeTeste dfe;
    TStatusTeste ws{&dfe};
    QStringList log;
    QString caminho = ssltest::NovoCaminho();

    explicit Chamada(const QString& acao, const QString& pfx = "empresa.pfx")
    {
        TConfiguracoesNFe& c = dfe.Conf();
        c.Geral().SetSSLLib(libOpenSSL);
        c.Certificados().SetArquivoPFX(ssltest::Cert(pfx));
        c.Certificados().SetSenha(ssltest::kSenha);
        c.Arquivos().SetPathSalvar(tmp.path());
        dfe.SSL().ArquivoCA = ssltest::Cert("ca.pem");
        // The hook only records the line and leaves the handled flag alone, so errors still reach
        // the caller as exceptions.
        dfe.OnGerarLog = [this](const QString& linha, bool&) { log << linha; };
        ws.UrlTeste = ssltest::Url(caminho);
        ws.AcaoTeste = acao;
    }
    // Sorting by name puts the request before the answer: the names begin with a 14-digit time,
    // and within the same second "-ped-sta" sorts before "-sta".
    QStringList Arquivos() const { return QDir(tmp.path()).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST(WebService, StatusCallAgainstTheServerWithEnvelopeAndSavedFiles)
{
    Chamada c("urn:mirav:teste:status");
    ASSERT_TRUE(c.ws.Executar());
    const QString envelope = kAbre + "<soap12:Header><nfeCabecMsg xmlns=\"" + kNs +
                             "\"><cUF>35</cUF><versaoDados>4.00</versaoDados></nfeCabecMsg></soap12:Header>" + kCorpo;
    EXPECT_EQ(c.ws.EnvelopeSoap, kDecl + envelope);
    EXPECT_TRUE(c.ws.RetWS.contains("<cStat>107</cStat>"));
    const auto reqs = ssltest::Requisicoes(c.caminho);
    ASSERT_EQ(reqs.size(), 1);
    // The body the server received is compared with the whole text, so a change in spacing,
    // namespace order or declaration shows up here.
    EXPECT_EQ(reqs[0].value("body").toString(), kDecl + envelope);
    EXPECT_EQ(c.log.value(0), "Inicio TStatusTeste");

    // Geral.Salvar only (the default): the messages; WebServices.Salvar only: the envelopes.
    const QRegularExpression pedido("^\\d{14}-ped-sta\\.xml$"), resposta("^\\d{14}-sta\\.xml$");
    QStringList arquivos = c.Arquivos();
    ASSERT_EQ(arquivos.size(), 2) << arquivos.join(' ').toStdString();
    EXPECT_TRUE(pedido.match(arquivos[0]).hasMatch()) << arquivos[0].toStdString();
    EXPECT_TRUE(resposta.match(arquivos[1]).hasMatch()) << arquivos[1].toStdString();
    // The message file holds the declaration and the inner message without the SOAP envelope
    // around it.
    EXPECT_EQ(ssltest::LerBytes(c.tmp.filePath(arquivos[0])), (kDecl + kMsg).toUtf8());
    EXPECT_TRUE(arquivos[0].startsWith(QDate::currentDate().toString("yyyyMMdd")));

    // Removing the first run's files lets the count below cover the second run only. The same
    // object is executed again, so a call must leave nothing behind that blocks the next one.
    for (const QString& a : arquivos) QFile::remove(c.tmp.filePath(a));
    c.dfe.Conf().Geral().Salvar = false;
    c.dfe.Conf().WebServices().Salvar = true;
    ASSERT_TRUE(c.ws.Executar());
    arquivos = c.Arquivos();
    ASSERT_EQ(arquivos.size(), 2);
    EXPECT_TRUE(QRegularExpression("^\\d{14}-ped-sta-soap\\.xml$").match(arquivos[0]).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d{14}-sta-soap\\.xml$").match(arquivos[1]).hasMatch());
}

TEST(WebService, EnvelopeWithoutHeaderAndTheStarAction)
{
    Chamada c("*");
    // With no header element name, the Header block is left out altogether and not written empty.
    c.ws.HeaderElement.clear();
    // Starts with a wrong value, so the empty action below must have come through the hook.
    QString enviado, acao = "nada";
    // The hook takes the place of the transmission: it receives the envelope and the action and
    // supplies the answer and the HTTP code.
    c.dfe.OnTransmit = [&](const QString& dados, const QString&, const QString& soapAction, const QString&,
                           QString& resposta, int& http, int&) {
        enviado = dados;
        acao = soapAction;
        resposta = "<retConsStatServ><cStat>107</cStat></retConsStatServ>";
        http = 200;
    };
    EXPECT_TRUE(c.ws.Executar());
    EXPECT_EQ(enviado, kDecl + kAbre + kCorpo);
    EXPECT_EQ(acao, "");

    // A hook that reports an internal error fails the call.
    c.dfe.OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString&, int&,
                           int& interno) { interno = 12; };
    EXPECT_TRUE(ssltest::Mensagem([&] { c.ws.Executar(); }).endsWith("Erro ao Transmitir"));
}

TEST(WebService, TransmitErrorHookRetriesOrHandles)
{
    Chamada c("urn:mirav:teste:status500");
    int chamadas = 0;
    c.dfe.OnTransmitError = [&](int, int, const QString&, const QString&, const QString&, bool& retentar, bool&) {
        ++chamadas;
        // Asks for another try on the first three errors and not on the fourth: one send plus
        // three retries makes four requests at the server, and the fourth error is raised.
        retentar = chamadas <= 3;
    };
    EXPECT_THROW(c.ws.Executar(), ERvdDFeException);
    EXPECT_EQ(chamadas, 4);
    EXPECT_EQ(ssltest::Requisicoes(c.caminho).size(), 4);

    // Handled only: the call goes on with an empty answer, which the reading refuses.
    c.dfe.OnTransmitError = [&](int, int, const QString&, const QString&, const QString&, bool&, bool& tratado) {
        tratado = true;
    };
    EXPECT_EQ(ssltest::Mensagem([&] { c.ws.Executar(); }), "\r\nErro ao obter resposta do webservice.");
    EXPECT_TRUE(c.log.contains("ERRO: \r\nErro ao obter resposta do webservice."));
}

TEST(WebService, ExpiredCertificateUnlessTheCheckIsOff)
{
    Chamada c("urn:mirav:teste:status", "vencido.pfx");
    // The date is read from the certificate, so the expected message still fits if the test
    // certificate is made anew.
    const QString venc = rtl::DateTimeToQDate(c.dfe.SSL().CertDataVenc()).toString("dd/MM/yyyy");
    EXPECT_EQ(ssltest::Mensagem([&] { c.ws.Executar(); }), "\r\nData de Validade do Certificado já expirou: " + venc);

    c.dfe.Conf().Certificados().VerificarValidade = false;
    // The answer comes from the hook, so this run depends on the date check alone and not on a
    // server accepting an expired certificate.
    c.dfe.OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int&,
                           int&) { resposta = "<retConsStatServ><cStat>107</cStat></retConsStatServ>"; };
    // Emptied so that the count below belongs to this run: switching the check off must leave
    // exactly one line in the log.
    c.log.clear();
    EXPECT_TRUE(c.ws.Executar());
    EXPECT_EQ(c.log.filter("validade do certificado desligada").size(), 1);
}

TEST(WebService, IntegratorReplies)
{
    Chamada c("urn:mirav:teste:status");
    rvd::TRvdIntegradorSimulado integ;
    c.dfe.SetIntegrador(&integ);
    const QString resposta = "<retConsStatServ><cStat>107</cStat></retConsStatServ>";
    // The reply is a line of fields divided by "|", with the web service's answer in base64 as the
    // seventh.
    integ.RespostasRoteiro = {"1|2|3|4|5|6|" + rvd::EncodeBase64(resposta.toUtf8())};
    EXPECT_TRUE(c.ws.Executar());
    EXPECT_EQ(c.ws.RetornoWS, resposta);
    EXPECT_EQ(integ.Parametro("versaoDados"), "4.00");
    EXPECT_EQ(integ.Parametro("cUF"), "35");
    // The integrator receives the complete envelope in base64, with the version and the state as
    // parameters of their own. The server sees no request.
    EXPECT_EQ(QString::fromUtf8(rvd::DecodeBase64(integ.Parametro("dados"))), c.ws.EnvelopeSoap);
    EXPECT_TRUE(ssltest::Requisicoes(c.caminho).isEmpty());

    const struct {
        QString linhas;
        QString texto;
    } falhas[] = {
        {"1|2|Integrador sem comunicação", "\r\nIntegrador sem comunicação"},
        {"erro", "\r\nResposta do Integrador inválida"},
    };
    for (const auto& f : falhas) {
        integ.Pedidos.clear();
        integ.RespostasRoteiro = {f.linhas};
        EXPECT_EQ(ssltest::Mensagem([&] { c.ws.Executar(); }), f.texto) << f.linhas.toStdString();
    }

    // The device itself is not on this system.
    rvd::TRvdIntegrador real;
    EXPECT_EQ(ssltest::Mensagem([&] { real.Enviar(1); }), "Integrador fiscal não conectado");
}

TEST(WebService, HandledLogTurnsAFailureIntoFalse)
{
    Chamada c("urn:mirav:teste:statusvazio");
    c.dfe.OnGerarLog = [&](const QString& linha, bool& tratado) {
        c.log << linha;
        // Only error lines are marked as handled, so the False result comes from the failure and
        // not from the ordinary log lines.
        tratado = linha.startsWith("ERRO: ");
    };
    EXPECT_FALSE(c.ws.Executar());
    EXPECT_TRUE(c.log.last().startsWith("ERRO: "));
}

TEST(WebService, MissingOverridesAndDefinitionsNameTheClass)
{
    TDFeTeste dfe;
    // The base class has no address of its own, so running it directly fails at the first step
    // that a descendant must supply.
    TDFeWebService base(&dfe);
    EXPECT_EQ(ssltest::Mensagem([&] { base.Executar(); }), "DefinirURL não implementado para: TDFeWebService");

    Chamada c("");
    EXPECT_EQ(ssltest::Mensagem([&] { c.ws.Executar(); }), "SoapAction não definido para: TStatusTeste");
    // Both the address and the action are empty now, and the message speaks of the address, so the
    // address is checked first.
    c.ws.UrlTeste.clear();
    EXPECT_EQ(ssltest::Mensagem([&] { c.ws.Executar(); }), "URL não definida para: TStatusTeste");
}

TEST(WebService, WriterOptionsFromTheConfiguration)
{
    TDFeTeste dfe;
    TConfiguracoesNFe& c = dfe.Conf();
    // This text is not a usable alert format, and the writer ends up with the default one. The
    // other three settings arrive as they were set.
    c.Geral().SetFormatoAlerta("sem marcas");
    c.Geral().RetirarAcentos = false;
    c.Geral().IdentarXML = true;
    c.WebServices().QuebradeLinha = ";";
    TGeradorOpcoes op;
    TDFeWebService::ApplyWriterOptions(c, op);
    EXPECT_EQ(op.FormatoAlerta, kFormatoAlertaPadrao);
    EXPECT_FALSE(op.RetirarAcentos);
    EXPECT_TRUE(op.IdentarXML);
    EXPECT_EQ(op.QuebraLinha, ";");
}

namespace {

// Records the text and answers OK at once, so no window opens and no test waits for a user.
class DialogosGravados : public IDialogService {
public:
    QStringList Textos;
    TDialogAnswer Execute(const TDialogRequest& r) override
    {
        Textos << r.Text;
        return {mrOk, {}};
    }
};

} // namespace

TEST(WebService, LogTextShownOnlyWhenAskedAndNotHandled)
{
    DialogosGravados dialogos;
    SetDialogService(&dialogos);
    Chamada c("*");
    c.dfe.OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int&,
                           int&) { resposta = "<retConsStatServ><cStat>107</cStat></retConsStatServ>"; };
    EXPECT_TRUE(c.ws.Executar());
    EXPECT_TRUE(dialogos.Textos.isEmpty());
    c.dfe.Conf().WebServices().Visualizar = true;
    EXPECT_TRUE(c.ws.Executar());
    // Showing the text needs Visualizar to be on; the call before, with it off, recorded nothing.
    EXPECT_EQ(dialogos.Textos, QStringList{"Status recebido"});
    // A log hook that marks the line as handled suppresses the dialog even with Visualizar on, so
    // the count stays at one.
    c.dfe.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_TRUE(c.ws.Executar());
    EXPECT_EQ(dialogos.Textos.size(), 1);
    // The service is a global pointer to a local object, so it must be reset before the test ends;
    // a later dialog would otherwise use a destroyed object.
    SetDialogService(nullptr);
}
