// The built documents signed through the NF-e component's document collection with the test
// certificate: the signed XML validates against the published schema and its signature verifies
// with xmlsec1; the unsigned XML differs from it only by the signature.

#include "tests/fiscal_issuing/SaleFixtures.h"
#include "tests/fiscal_ssl/SslFixture.h"

#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace salefixture;

struct TSigned {
    QString Unsigned, Signed;
    QString Key;
};

TSigned BuildAndSign(bool nfce)
{
    dfe::TRvdNFe component;
    QTemporaryDir tmp;
    // The NFC-e's QR-code addresses of the test state.
    ssltest::GravarBytes(tmp.filePath("servicos.ini"),
                         "[NFCe_MT_H]\nURL-QRCode=https://mt.teste/qrcode\nURL-ConsultaNFCe=https://mt.teste/consulta\n");
    component.Configuracoes().Arquivos().SetIniServicos(tmp.filePath("servicos.ini"));
    component.Configuracoes().Arquivos().SetPathSchemas(ssltest::Schemas());
    component.Configuracoes().Arquivos().PathNFe = tmp.filePath("nfe");
    component.Configuracoes().Geral().Salvar = false;
    component.Configuracoes().Geral().SetCSC("CSCTESTE0123");
    component.Configuracoes().Geral().SetIdCSC("1");
    if (nfce)
        component.Configuracoes().Geral().SetModeloDF(nfe::moNFCe);
    ssltest::ConfigurarOpenSSL(component.SSL());
    dfe::NotaFiscal& n = component.NotasFiscais().Add();
    s::TBuildOptions opt = Options(nfce, nfce ? 9 : 123);
    opt.DiscountOnNote = true;
    std::vector<s::TBuildLine> lines = {Goods(101, "Biscoito", 2, 10, 0, "102"), Goods(102, "Cafe", 3, 10, -2, "102"),
                                        Goods(103, "Azeite", 1, 50, 0, "101")};
    s::TBuildSale sale = NFeSale();
    s::TRecipient recipient = CompanyCustomer();
    if (nfce) {
        recipient = {};
        recipient.NomeRazao = "CONSUMIDOR FINAL";
        recipient.TipoCliente = "FÍSICA";
        sale.Receivables.clear();
    }
    s::BuildDocument(Company(), recipient, sale, lines, opt, n.NFe());
    TSigned out;
    out.Key = s::KeyDigits(opt.Key);
    out.Unsigned = n.GerarXML();
    n.Assinar();
    out.Signed = n.XMLAssinado();
    return out;
}

QString Verify(const QString& xml)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("doc.xml");
    ssltest::GravarBytes(path, xml.toUtf8());
    const ssltest::TSaida r = ssltest::Rodar("xmlsec1", {"--verify", "--insecure", "--enabled-key-data", "x509",
                                                         "--id-attr:Id", "http://www.portalfiscal.inf.br/nfe:infNFe", path});
    return r.codigo == 0 ? QString() : QStringLiteral("xmlsec1 (%1): ").arg(r.codigo) + QString::fromUtf8(r.erro);
}

TEST(SaleDocumentSigned, ValidatesAndVerifies)
{
    for (bool nfce : {false, true}) {
        SCOPED_TRACE(nfce ? "NFC-e" : "NF-e");
        const TSigned d = BuildAndSign(nfce);
        ASSERT_TRUE(d.Signed.contains("<Signature")) << d.Signed.toStdString();
        EXPECT_EQ(SaleSchemaErrors(d.Signed), "") << d.Signed.toStdString();
        EXPECT_EQ(Verify(d.Signed), "");
        EXPECT_TRUE(d.Signed.contains("<cNF>" + d.Key.mid(35, 8) + "</cNF>"));
        EXPECT_TRUE(d.Signed.contains("<tpAmb>2</tpAmb>"));
        // Without its signature the signed document is the unsigned one.
        QString stripped = d.Signed;
        stripped.remove(QRegularExpression("<Signature.*</Signature>"));
        stripped.remove(QRegularExpression("<infNFeSupl>.*</infNFeSupl>"));
        QString plain = d.Unsigned;
        plain.remove(QRegularExpression("<infNFeSupl>.*</infNFeSupl>"));
        EXPECT_FALSE(d.Unsigned.contains("<Signature"));
        EXPECT_EQ(stripped.remove(QRegularExpression("^<\\?xml[^>]*>")).toStdString(),
                  plain.remove(QRegularExpression("^<\\?xml[^>]*>")).toStdString());
    }
}

} // namespace
