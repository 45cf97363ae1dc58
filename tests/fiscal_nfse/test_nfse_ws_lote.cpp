// The send batch as the provider receives it: every provider of the web-service tests with its RPS
// signed (two complete RPS signed with the company's certificate and placed in the batch, the
// batch signed where it can be), every signature verified by xmlsec1; proCONAM's Simples rate.

#include "NFSeWsSupport.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceEnvio.h"
#include "tests/fiscal_nfse/NFSeFixtures.h"

#include <QRegularExpression>

namespace nfse_ws_lote_test {
namespace {

using namespace nfse;
using namespace nfse_ws_support;

// xmlsec1's complaint about the k-th signature (from 1) of xml, "" when it verifies; the ids of
// the signed elements are the attributes "Id" of every element of the document.
QString Verifica(const QString& xml, int k)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("lote.xml"));
    ssltest::GravarBytes(arquivo, xml.toUtf8());
    QStringList ids;
    const QRegularExpression elemento(QStringLiteral("<([A-Za-z0-9_]+:)?([A-Za-z0-9_]+)[^>]*\\sId=\""));
    for (auto it = elemento.globalMatch(xml); it.hasNext();) {
        const QString nome = it.next().captured(2);
        if (!ids.contains(nome)) ids << nome;
    }
    QStringList args{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                     ssltest::Cert(QStringLiteral("ca.pem")), QStringLiteral("--node-xpath"),
                     QStringLiteral("(//*[local-name()='Signature'])[%1]").arg(k)};
    // Every element with an Id, in whatever namespace the provider puts it.
    const QRegularExpression ns(QStringLiteral("xmlns(:[A-Za-z0-9_]+)?=\"([^\"]*)\""));
    QStringList uris{QString()};
    for (auto it = ns.globalMatch(xml); it.hasNext();) {
        const QString u = it.next().captured(2);
        if (!uris.contains(u)) uris << u;
    }
    for (const QString& nome : ids)
        for (const QString& u : uris) args << QStringLiteral("--id-attr:Id") << (u.isEmpty() ? nome : u + u':' + nome);
    args << arquivo;
    const ssltest::TSaida s = ssltest::Rodar(QStringLiteral("xmlsec1"), args);
    return s.codigo == 0 ? QString() : QString::fromUtf8(s.erro);
}

TEST(NFSeLote, EverySignatureOfTheSentBatchVerifies)
{
    // Synchronous or not, the batch and both RPS inside it are signed, and every signature holds.
    const struct {
        const char* provedor;
        int municipio;
        bool sincrono;
        int assinaturas;
        bool id = true; // the provider names the RPS by an Id
    } casos[] = {
        {"WebISS", 3106200, false, 3},
        {"ISSe", 4205407, false, 3},
        {"GINFES", 3509502, false, 3},
        {"Fiorilli", 3543402, true, 3},
        {"Pronimv2", 2611606, true, 3},
        {"4R", 3170206, true, 3},
        {"WebISSv2", 3304557, true, 3},
        // Without an Id the RPS signature named the whole document, the batch once it is in it.
        {"Pronimv2 sem Id", 2611606, true, 3, false},
        {"WebISS sem Id", 3106200, false, 3, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.provedor);
        TAmbiente a(c.municipio, false);
        a.geral.Schemas_Validar = false;
        a.geral.Assinar_RPS = true;
        a.geral.Assinar_Lote = true;
        a.geral.Assinar_URI = c.id;
        a.geral.Identificador = c.id ? QStringLiteral("Id") : QString();
        for (const char* numero : {"1", "2"}) {
            NotaFiscal& n = a.nfse.NotasFiscais().AddItem();
            nfse_fixtures::PreencherCompleto(n.NFSe());
            n.NFSe().IdentificacaoRps.Numero = QString::fromLatin1(numero);
            n.NFSe().InfID.ID = QStringLiteral("rps") + QString::fromLatin1(numero);
            n.NFSe().Prestador.Cnpj = QStringLiteral("11222333000181");
            n.NFSe().Prestador.InscricaoMunicipal = QStringLiteral("12345");
        }
        a.nfse.NotasFiscais().SignAll(true);
        std::unique_ptr<TNFSeWebService> ws;
        if (c.sincrono) {
            auto s = std::make_unique<TNFSeEnviarSincrono>(&a.nfse);
            s->NumeroLote = QStringLiteral("7");
            ws = std::move(s);
        } else {
            auto l = std::make_unique<TNFSeEnviarLoteRPS>(&a.nfse);
            l->NumeroLote = QStringLiteral("7");
            ws = std::move(l);
        }
        // Nothing listens: the request is built, signed and only then refused at the connection.
        EXPECT_NE(Levanta([&] { ws->Executar(); }).find("Couldn't connect"), std::string::npos);
        const QString lote = ws->DadosMsg;
        const int assinaturas = int(lote.count(QRegularExpression(QStringLiteral("<([A-Za-z0-9_]+:)?Signature[ >]"))));
        EXPECT_FALSE(lote.contains(QStringLiteral("<Reference URI=\"\""))) << S(lote);
        EXPECT_EQ(assinaturas, c.assinaturas) << S(lote);
        for (int k = 1; k <= assinaturas; ++k) EXPECT_EQ(S(Verifica(lote, k)), "") << k << "\n" << S(lote);
    }
}

// proCONAM: a Simples Nacional provider's batch states its Simples rate, the ISS rate it registers
// for its NFS-e; another provider's batch states none.
TEST(NFSeLote, ConamBatchCarriesTheSimplesNacionalRate)
{
    for (const TnfseSimNao simples : {TnfseSimNao::snSim, TnfseSimNao::snNao}) {
        SCOPED_TRACE(int(simples));
        TAmbiente a(3524402, false);
        a.geral.Schemas_Validar = false;
        NotaFiscal& n = a.nfse.NotasFiscais().AddItem();
        nfse_fixtures::PreencherCompleto(n.NFSe());
        n.NFSe().OptanteSimplesNacional = simples;
        n.NFSe().DataOptanteSimplesNacional = rtl::EncodeDate(2019, 1, 1);
        n.NFSe().Servico.Valores.Aliquota = 2.01;
        n.GenerateXml();
        TNFSeEnviarLoteRPS ws(&a.nfse);
        ws.NumeroLote = QStringLiteral("7");
        Levanta([&] { ws.Executar(); }); // nothing listens
        EXPECT_FALSE(ws.DadosMsg.isEmpty());
        EXPECT_EQ(ws.DadosMsg.contains(QStringLiteral("<DtAdeSN>01/01/2019</DtAdeSN><AlqIssSN_IP>2,01</AlqIssSN_IP>")),
                  simples == TnfseSimNao::snSim)
            << S(ws.DadosMsg);
    }
}

} // namespace
} // namespace nfse_ws_lote_test
