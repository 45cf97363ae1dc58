// Sends to the fake tax-authority server on loopback: every HTTP back-end, the client
// certificate, failures, the verified peer, the protocol refusals and the send thread.

#include "SslFixture.h"
#include "fiscal/core/ssl/RvdDFeOpenSSL.h"

#include <QElapsedTimer>

#include <thread>

using namespace dfe;
using namespace ssltest;

namespace {

const QString kEco = "urn:mirav:teste:eco";
const QString kFalha500 = "urn:mirav:teste:falha500";
const QString kTrava = "urn:mirav:teste:trava";
const QString kCorpo = "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                       "<nfeDadosMsg>ação</nfeDadosMsg></soap:Body></soap:Envelope>";

const TSSLHttpLib kTransportes[] = {httpOpenSSL, httpWinINet, httpWinHttp, httpIndy};

void Configurar(TDFeSSL& ssl, TSSLHttpLib http)
{
    ConfigurarOpenSSL(ssl);
    ssl.SetSSLHttpLib(http);
}

bool EsperarEnviosTerminarem(int ms)
{
    QElapsedTimer t;
    t.start();
    while (TDFeSendThread::EmAndamento() > 0 && t.elapsed() < ms)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return TDFeSendThread::EmAndamento() == 0;
}

} // namespace

TEST(Transporte, EachBackEndPostsWithTheClientCertificate)
{
    for (TSSLHttpLib http : kTransportes) {
        SCOPED_TRACE(int(http));
        TDFeSSL ssl;
        Configurar(ssl, http);
        const QString caminho = NovoCaminho();
        EXPECT_EQ(ssl.Enviar(kCorpo, Url(caminho), kEco), kCorpo);
        EXPECT_EQ(ssl.HTTPResultCode(), 200);
        const QList<QJsonObject> r = Requisicoes(caminho);
        ASSERT_EQ(r.size(), 1);
        const QJsonObject h = r[0]["headers"].toObject();
        EXPECT_EQ(h["SOAPAction"].toString(), "\"" + kEco + "\"");
        EXPECT_TRUE(h["Content-Type"].toString().startsWith("application/soap+xml; charset=utf-8"));
        EXPECT_TRUE(r[0]["client_subject"].toString().contains("commonName=EMPRESA TESTE LTDA:11222333000181"));
        EXPECT_EQ(r[0]["client_serial"].toString(), ssl.DadosCertificado().NumeroSerie);
    }
}

TEST(Transporte, WithoutTheClientCertificateTheServerRefuses)
{
    for (TSSLHttpLib http : kTransportes) {
        SCOPED_TRACE(int(http));
        TDFeSSL ssl;
        Configurar(ssl, http);
        ssl.UseCertificateHTTP = false;
        const QString caminho = NovoCaminho();
        const QString erro = Mensagem([&] { ssl.Enviar(kCorpo, Url(caminho), kEco); });
        EXPECT_TRUE(erro.startsWith("Erro Interno: " + QString::number(ssl.InternalErrorCode()) +
                                    "\r\nErro HTTP: 0\r\nURL: " + Url(caminho) + "\r\n"))
            << erro.toStdString();
        // The platform's SOAP client of httpIndy gives no internal code.
        if (http != httpIndy) { EXPECT_NE(ssl.InternalErrorCode(), 0); }
        EXPECT_TRUE(Requisicoes(caminho).isEmpty());
    }
}

TEST(Transporte, AnHttp500FaultIsAFailureWithoutItsBody)
{
    for (TSSLHttpLib http : kTransportes) {
        SCOPED_TRACE(int(http));
        TDFeSSL ssl;
        Configurar(ssl, http);
        const QString caminho = NovoCaminho();
        const QString erro = Mensagem([&] { ssl.Enviar(kCorpo, Url(caminho), kFalha500); });
        EXPECT_TRUE(erro.startsWith("Erro Interno: 0\r\nErro HTTP: 500\r\nURL: " + Url(caminho))) << erro.toStdString();
        EXPECT_FALSE(erro.contains("Falha simulada"));
        EXPECT_EQ(ssl.HTTPResultCode(), 500);
    }
}

TEST(Transporte, AServerOutsideTheCABundleIsRefused)
{
    for (const QString& bundle : {Cert("outra_ac.pem"), QString()}) {
        SCOPED_TRACE(bundle.toStdString());
        TDFeSSL ssl;
        Configurar(ssl, httpOpenSSL);
        ssl.ArquivoCA = bundle; // empty: the system's store, which does not hold the test CA
        const QString caminho = NovoCaminho();
        const QString erro = Mensagem([&] { ssl.Enviar(kCorpo, Url(caminho), kEco); });
        // 60: the peer's certificate did not verify (77 where the system has no store at all).
        EXPECT_TRUE(erro.startsWith("Erro Interno: 60\r\nErro HTTP: 0\r\n") ||
                    (bundle.isEmpty() && erro.startsWith("Erro Interno: 77\r\nErro HTTP: 0\r\n")))
            << erro.toStdString();
        EXPECT_TRUE(Requisicoes(caminho).isEmpty());
    }
}

TEST(Transporte, OldProtocolsAreRefused)
{
    for (TSSLType t : {LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_SSHv2}) {
        SCOPED_TRACE(SSLTypeName(t).toStdString());
        TDFeSSL ssl;
        Configurar(ssl, httpOpenSSL);
        ssl.SSLType = t;
        EXPECT_EQ(Mensagem([&] { ssl.Enviar(kCorpo, Url(NovoCaminho()), kEco); }),
                  VersaoOpenSSL() + ", não suporta " + SSLTypeName(t));
    }
    TDFeSSL ssl;
    Configurar(ssl, httpOpenSSL);
    ssl.SSLType = LT_TLSv1_2;
    EXPECT_EQ(ssl.Enviar(kCorpo, Url(NovoCaminho()), kEco), kCorpo);
}

TEST(Transporte, AnEmptyAnswerIsAFailureOfWinINetOnly)
{
    for (TSSLHttpLib http : kTransportes) {
        SCOPED_TRACE(int(http));
        TDFeSSL ssl;
        Configurar(ssl, http);
        const QString caminho = NovoCaminho();
        if (http == httpWinINet) {
            const QString erro = Mensagem([&] { ssl.Enviar(kCorpo, Url(caminho), "urn:mirav:teste:vazio"); });
            EXPECT_TRUE(erro.startsWith("Erro Interno: 0\r\nErro HTTP: 200\r\nURL: " + Url(caminho) +
                                        "\r\nErro: Requisição não enviada."))
                << erro.toStdString();
        } else {
            EXPECT_EQ(ssl.Enviar(kCorpo, Url(caminho), "urn:mirav:teste:vazio"), "");
        }
    }
}

TEST(Transporte, RepeatedCallsFollowTheScenarioSequence)
{
    TDFeSSL ssl;
    Configurar(ssl, httpOpenSSL);
    const QString caminho = NovoCaminho();
    EXPECT_TRUE(
        Mensagem([&] { ssl.Enviar(kCorpo, Url(caminho), "urn:mirav:teste:sequencia"); }).contains("Erro HTTP: 503"));
    EXPECT_EQ(ssl.Enviar(kCorpo, Url(caminho), "urn:mirav:teste:sequencia"), "<resposta>segunda</resposta>");
}

// The next send resumes the TLS session of the one before, but only a session made with its own
// certificate: another certificate on the same server, CA bundle and protocol starts afresh, and
// the server always sees the certificate of the facade that sends.
TEST(Transporte, TheNextSendResumesTheSessionOfItsOwnCertificateOnly)
{
    // A CA bundle of this test's own: no session of another test can be resumed.
    QTemporaryDir dir;
    const QString ca = dir.path() + QStringLiteral("/ca.pem");
    ASSERT_TRUE(QFile::copy(Cert(QStringLiteral("ca.pem")), ca));
    TDFeSSL empresa, pessoa;
    ConfigurarOpenSSL(empresa);
    ConfigurarOpenSSL(pessoa, QStringLiteral("pessoa.pfx"));
    empresa.ArquivoCA = pessoa.ArquivoCA = ca;
    const struct {
        TDFeSSL* ssl;
        bool resumed;
    } sends[] = {{&empresa, false}, {&empresa, true}, {&pessoa, false}, {&pessoa, true}, {&empresa, true}};
    int i = 0;
    for (const auto& e : sends) {
        SCOPED_TRACE(i++);
        const QString caminho = NovoCaminho();
        EXPECT_EQ(e.ssl->Enviar(kCorpo, Url(caminho), kEco), kCorpo);
        const QList<QJsonObject> r = Requisicoes(caminho);
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0]["session_reused"].toBool(), e.resumed);
        EXPECT_EQ(r[0]["client_serial"].toString(), e.ssl->DadosCertificado().NumeroSerie);
    }
}

TEST(Transporte, SendThreadAnswersAndGivesUpAfterTheTimeOut)
{
    {
        TDFeSSL ssl;
        Configurar(ssl, httpOpenSSL);
        ssl.TimeOutPorThread = true;
        EXPECT_EQ(ssl.Enviar(kCorpo, Url(NovoCaminho()), kEco), kCorpo);
        // The codes are the facade's own back-end's, which did not send.
        EXPECT_EQ(ssl.HTTPResultCode(), 0);
    }
    for (int timeout : {300, 1500}) {
        SCOPED_TRACE(timeout);
        QElapsedTimer relogio;
        {
            auto ssl = std::make_unique<TDFeSSL>();
            Configurar(*ssl, httpWinHttp);
            ssl->TimeOutPorThread = true;
            ssl->TimeOut = timeout;
            relogio.start();
            EXPECT_EQ(Mensagem([&] { ssl->Enviar(kCorpo, Url(NovoCaminho()), kTrava); }),
                      "Timeout - Não foi possível obter a resposta do servidor");
            // Well short of the server's 20 s stall, with room for a loaded machine.
            EXPECT_GE(relogio.elapsed(), timeout);
            EXPECT_LT(relogio.elapsed(), timeout + 5000);
            // Destroyed while the abandoned send may still be running.
        }
        // The abandoned send is aborted, not left to the server's 20 s stall.
        EXPECT_TRUE(EsperarEnviosTerminarem(8000));
    }
}

// A peer that answers in the single-byte code page: its text is read as such when asked, on every
// back-end; read as UTF-8 its accented letters would be lost.
TEST(Transporte, ASingleByteAnswerIsReadAsSuchWhenAsked)
{
    for (TSSLHttpLib http : kTransportes) {
        SCOPED_TRACE(int(http));
        TDFeSSL ssl;
        Configurar(ssl, http);
        ssl.RespostaUmByte = true;
        EXPECT_EQ(ssl.Enviar(kCorpo, Url(NovoCaminho()), "urn:mirav:teste:latin1"), "<resposta>Não há ação</resposta>");
        ssl.RespostaUmByte = false;
        EXPECT_EQ(ssl.Enviar(kCorpo, Url(NovoCaminho()), "urn:mirav:teste:latin1"),
                  QString::fromUtf8("<resposta>N\xe3o h\xe1 a\xe7\xe3o</resposta>"));
    }
}

TEST(Transporte, AnAnswerAboveTheCapIsRefused)
{
    const qint64 limite = 16 * 1024 * 1024;
    // Declared by its length, and sent in pieces without one.
    for (const char* action : {"urn:mirav:teste:grande", "urn:mirav:teste:grande-em-partes"}) {
        for (TSSLHttpLib http : kTransportes) {
            SCOPED_TRACE(std::string(action) + " " + std::to_string(int(http)));
            TDFeSSL ssl;
            Configurar(ssl, http);
            ssl.LimiteResposta = limite;
            const QString erro = Mensagem([&] { ssl.Enviar(kCorpo, Url(NovoCaminho()), QString::fromLatin1(action)); });
            EXPECT_TRUE(erro.contains("Resposta do provedor excede o limite de 16 MB.")) << erro.toStdString();
        }
        // Without the cap (the default of every other caller) the same answer comes whole.
        TDFeSSL ssl;
        Configurar(ssl, httpOpenSSL);
        EXPECT_EQ(ssl.Enviar(kCorpo, Url(NovoCaminho()), QString::fromLatin1(action)).size(), 17825792);
    }
    // An answer under the cap passes.
    TDFeSSL ssl;
    Configurar(ssl, httpOpenSSL);
    ssl.LimiteResposta = limite;
    EXPECT_EQ(ssl.Enviar(kCorpo, Url(NovoCaminho()), kEco), kCorpo);
}
