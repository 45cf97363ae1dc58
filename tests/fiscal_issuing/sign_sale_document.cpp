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

#include <functional>
#include <vector>

namespace {

using namespace salefixture;

struct TSigned {
    QString OnDisk, Signed;
    QString Key;
};

using TEdit = std::function<void(nfe::TNFe&)>;

// ambiente: the "Ambiente" of the company's settings file (0 production, 1 homologation). The
// document is built once and signed once per edit, each edit applied to the built model.
std::vector<TSigned> BuildAndSignEach(bool nfce, int ambiente, const std::vector<TEdit>& edits)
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
    std::vector<TSigned> out;
    for (const TEdit& edit : edits) {
        if (edit) edit(n.NFe());
        TSigned s;
        s.Key = r.Key;
        s.OnDisk = QString::fromUtf8(ssltest::LerBytes(r.XmlPath));
        n.Assinar();
        s.Signed = n.XMLAssinado();
        out.push_back(s);
    }
    return out;
}

TSigned BuildAndSign(bool nfce, int ambiente) { return BuildAndSignEach(nfce, ambiente, {TEdit()}).front(); }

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

// The sale's NF-e paid by each means a company registers: signed, valid, and the means "99" always
// with its description, as the authority requires since its payment rules of 2020.
TEST(SaleDocumentSigned, EachMeansOfPaymentIsSignedValidAndDescribed)
{
    const struct {
        dfe::TdfeFormaPagamento tPag;
        const char* xPag;
        const char* grupo;
    } cases[] = {
        {dfe::fpDinheiro, "", "<tPag>01</tPag><vPag>"},
        {dfe::fpCheque, "", "<tPag>02</tPag><vPag>"},
        {dfe::fpCartaoCredito, "", "<tPag>03</tPag><vPag>"},
        {dfe::fpCartaoDebito, "", "<tPag>04</tPag><vPag>"},
        {dfe::fpCreditoLoja, "", "<tPag>05</tPag><vPag>"},
        {dfe::fpBoletoBancario, "", "<tPag>15</tPag><vPag>"},
        {dfe::fpDepositoBancario, "", "<tPag>16</tPag><vPag>"},
        {dfe::fpPagamentoInstantaneo, "", "<tPag>17</tPag><vPag>"},
        {dfe::fpOutro, "A PRAZO", "<tPag>99</tPag><xPag>A PRAZO</xPag><vPag>"},
        {dfe::fpOutro, "", "<tPag>99</tPag><xPag>Outros</xPag><vPag>"},
    };
    std::vector<TEdit> edits;
    for (const auto& c : cases)
        edits.push_back([&c](nfe::TNFe& n) {
            const rtl::Currency total = n.Total.ICMSTot.vNF;
            n.pag.Clear();
            n.pag.vTroco = 0;
            nfe::TpagCollectionItem& p = n.pag.New();
            p.tPag = c.tPag;
            p.xPag = QString::fromUtf8(c.xPag);
            p.vPag = total;
        });
    const std::vector<TSigned> signed_ = BuildAndSignEach(false, 1, edits);
    ASSERT_EQ(signed_.size(), std::size(cases));
    for (size_t i = 0; i < signed_.size(); ++i) {
        const QString& xml = signed_[i].Signed;
        SCOPED_TRACE(cases[i].grupo);
        EXPECT_TRUE(xml.contains(QStringLiteral("<detPag>") + cases[i].grupo)) << xml.toStdString();
        EXPECT_EQ(SaleSchemaErrors(xml), "");
        EXPECT_EQ(Verify(xml), "");
        if (xml.contains("<tPag>99</tPag>")) { EXPECT_TRUE(xml.contains("<xPag>")); }
    }
}

} // namespace
