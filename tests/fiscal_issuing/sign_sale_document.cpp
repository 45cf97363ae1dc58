// The documents built from the fixture sales of the test database, signed through the NF-e
// component's document collection with the test certificate: the signed XML validates against the
// published schema and its signature verifies with xmlsec1; the unsigned XML file the builder saved
// differs from it only by the signature; tpAmb is the company settings file's.

#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/dmNFEU.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "tests/fiscal_issuing/SaleDbFixture.h"
#include "tests/fiscal_issuing/SaleFixtures.h"
#include "tests/fiscal_ssl/SslFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using namespace salefixture;

struct TSigned {
    QString OnDisk, Signed;
    QString Key;
};

// ambiente: the "Ambiente" of the company's settings file (0 production, 1 homologation).
TSigned BuildAndSign(bool nfce, int ambiente)
{
    QTemporaryDir tmp;
    ssltest::GravarBytes(tmp.filePath("nfe.ini"),
                         "[WebService]\r\nUF=MT\r\nAmbiente=" + QByteArray::number(ambiente) + "\r\n");
    issuing::TdmNFEF module(tmp.path());
    module.ApplyCompanySettings(1, false);
    dfe::TRvdNFe& component = *module.RvdNFe1;
    // The NFC-e's QR-code addresses of the test state.
    ssltest::GravarBytes(
        tmp.filePath("servicos.ini"),
        "[NFCe_MT_H]\nURL-QRCode=https://mt.teste/qrcode\nURL-ConsultaNFCe=https://mt.teste/consulta\n"
        "[NFCe_MT_P]\nURL-QRCode=https://mt.teste/qrcode\nURL-ConsultaNFCe=https://mt.teste/consulta\n");
    component.Configuracoes().Arquivos().SetIniServicos(tmp.filePath("servicos.ini"));
    component.Configuracoes().Arquivos().SetPathSchemas(ssltest::Schemas());
    component.Configuracoes().Arquivos().PathNFe = tmp.filePath("nfe");
    component.Configuracoes().Geral().Salvar = false;
    component.Configuracoes().Geral().SetCSC("CSCTESTE0123");
    component.Configuracoes().Geral().SetIdCSC("1");
    component.Configuracoes().Geral().SetModeloDF(nfce ? nfe::moNFCe : nfe::moNFe);
    ssltest::ConfigurarOpenSSL(component.SSL());

    auto db = TestDatabase::Create();
    TDatabase& d = *db->Database();
    saledb::WriteRegisters(d, tmp.filePath("txt"),
                           nfce ? "Venda" : "Venda de mercadoria adquirida ou recebida de terceiros");
    nfce ? saledb::WriteNFCeSale(d) : saledb::WriteNFeSale(d);
    const TdmNFEF& settings = module;
    const issuing::TBuildEnvironment env =
        saledb::Environment(tmp.filePath("xml"), settings.NFeSettings().Configuracoes.tpAmb);
    component.NotasFiscais().Clear();
    dfe::NotaFiscal& n = component.NotasFiscais().Add();
    const issuing::TBuildResult r = issuing::BuildSaleFiscalDocument(
        d, nfce ? 1 : 0, nfce ? saledb::kNFCeSale : saledb::kNFeSale, saledb::Answers(nfce), env, n.NFe());
    EXPECT_EQ(r.Outcome, issuing::TBuildOutcome::Built) << r.Message.toStdString();
    TSigned out;
    out.Key = r.Key;
    out.OnDisk = QString::fromUtf8(ssltest::LerBytes(r.XmlPath));
    n.Assinar();
    out.Signed = n.XMLAssinado();
    return out;
}

QString Verify(const QString& xml)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.xml");
    ssltest::GravarBytes(path, xml.toUtf8());
    const ssltest::TSaida r =
        ssltest::Rodar("xmlsec1", {"--verify", "--insecure", "--enabled-key-data", "x509", "--id-attr:Id",
                                   "http://www.portalfiscal.inf.br/nfe:infNFe", path});
    return r.codigo == 0 ? QString() : QStringLiteral("xmlsec1 (%1): ").arg(r.codigo) + QString::fromUtf8(r.erro);
}

TEST(SaleDocumentSigned, ValidatesAndVerifies)
{
    const struct {
        bool nfce;
        int ambiente;
        const char* tpAmb;
    } cases[] = {{false, 0, "<tpAmb>1</tpAmb>"}, {true, 1, "<tpAmb>2</tpAmb>"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nfce ? "NFC-e" : "NF-e");
        const TSigned d = BuildAndSign(c.nfce, c.ambiente);
        ASSERT_FALSE(d.OnDisk.isEmpty());
        ASSERT_TRUE(d.Signed.contains("<Signature")) << d.Signed.toStdString();
        EXPECT_EQ(SaleSchemaErrors(d.Signed), "") << d.Signed.toStdString();
        EXPECT_EQ(Verify(d.Signed), "");
        EXPECT_EQ(d.Key, saledb::StoredKey(c.nfce));
        EXPECT_TRUE(d.Signed.contains("<cNF>" + d.Key.mid(35, 8) + "</cNF>"));
        EXPECT_TRUE(d.Signed.contains(c.tpAmb));
        // Without its signature (and the NFC-e's QR-code group, added when signing) the signed
        // document is the file the builder saved.
        EXPECT_FALSE(d.OnDisk.contains("<Signature"));
        QString stripped = d.Signed;
        stripped.remove(QRegularExpression("<Signature.*</Signature>"));
        stripped.remove(QRegularExpression("<infNFeSupl>.*</infNFeSupl>"));
        QString plain = d.OnDisk;
        EXPECT_EQ(stripped.remove(QRegularExpression("^<\\?xml[^>]*>")).toStdString(),
                  plain.remove(QRegularExpression("^<\\?xml[^>]*>")).toStdString());
    }
}

} // namespace
