// The golden documents built from sales written into the test database and read back by the
// builder's own statements: the TXT file it saves, byte for byte against the committed reference,
// and the XML file it saves beside it.

#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/SaleFiscalBuilder.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "tests/fiscal_issuing/SaleDbFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TGoldenCase {
    bool Nfce;
    const char* Golden;
    const char* Nature;
};

class SaleGoldenDb : public ::testing::TestWithParam<TGoldenCase> {};

TEST_P(SaleGoldenDb, TxtAndXmlFromTheStoredSale)
{
    const TGoldenCase c = GetParam();
    QTemporaryDir dir;
    auto db = TestDatabase::Create();
    TDatabase& d = *db->Database();
    saledb::WriteRegisters(d, dir.filePath("txt"), QString::fromUtf8(c.Nature));
    c.Nfce ? saledb::WriteNFCeSale(d) : saledb::WriteNFeSale(d);
    nfe::TNFe model;
    const issuing::TBuildResult r =
        issuing::BuildSaleFiscalDocument(d, c.Nfce ? 1 : 0, c.Nfce ? saledb::kNFCeSale : saledb::kNFeSale,
                                         saledb::Answers(c.Nfce), saledb::Environment(dir.filePath("xml")), model);
    ASSERT_EQ(r.Outcome, issuing::TBuildOutcome::Built) << r.Message.toStdString();

    const QString golden = QStringLiteral(MIRAV_SALE_GOLDEN_DIR "/") + c.Golden;
    const QByteArray txt = Bytes(r.TxtPath);
    ASSERT_FALSE(txt.isEmpty()) << r.TxtPath.toStdString();
    if (!QFile::exists(golden)) {
        QFile out(QCoreApplication::applicationDirPath() + "/" + c.Golden);
        if (out.open(QIODevice::WriteOnly)) out.write(txt);
        FAIL() << "no golden file " << c.Golden;
    }
    EXPECT_EQ(QString::fromUtf8(txt).toStdString(), QString::fromUtf8(Bytes(golden)).toStdString());

    // The stored key was kept: the same numeric code in the key, "B|" and the document.
    EXPECT_EQ(r.Key, saledb::StoredKey(c.Nfce));
    const QString xml = QString::fromUtf8(Bytes(r.XmlPath));
    EXPECT_TRUE(xml.contains("<cNF>" + r.Key.mid(35, 8) + "</cNF>"));
    EXPECT_TRUE(xml.contains("<tpAmb>2</tpAmb>"));
    EXPECT_FALSE(xml.contains("<Signature"));
    if (c.Nfce) {
        EXPECT_FALSE(xml.contains("<dest>"));
        EXPECT_FALSE(xml.contains("<dup>"));
    } else {
        EXPECT_TRUE(xml.contains("<nDup>002</nDup>"));
        EXPECT_TRUE(xml.contains("<xNome>Transportes Rapidos &amp; Filhos</xNome>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<qVol>3</qVol>"));
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaleGoldenDb,
                         ::testing::Values(TGoldenCase{false, "nfe-three-lines.txt",
                                                       "Venda de mercadoria adquirida ou recebida de terceiros"},
                                           TGoldenCase{true, "nfce-anonymous.txt", "Venda"}),
                         [](const auto& p) { return std::string(p.param.Nfce ? "NFCe" : "NFe"); });

// The sale whose note reads the most of its registers, against its reference: the recipient, the
// carrier and each product's fiscal data as the registers hold them.
TEST(SaleGoldenRegisters, ThePartnerTheCarrierAndEachProductAsTheRegistersHoldThem)
{
    QTemporaryDir dir;
    auto db = TestDatabase::Create();
    TDatabase& d = *db->Database();
    saledb::WriteRegisters(d, dir.filePath("txt"), QStringLiteral("Venda de mercadoria"));
    saledb::WriteRegistersSale(d);
    nfe::TNFe model;
    const issuing::TBuildResult r = issuing::BuildSaleFiscalDocument(
        d, 0, saledb::kRegistersSale, saledb::Answers(false), saledb::Environment(dir.filePath("xml")), model);
    ASSERT_EQ(r.Outcome, issuing::TBuildOutcome::Built) << r.Message.toStdString();
    const char* name = "nfe-register-reads.txt";
    const QString golden = QStringLiteral(MIRAV_SALE_GOLDEN_DIR "/") + name;
    const QByteArray txt = Bytes(r.TxtPath);
    ASSERT_FALSE(txt.isEmpty()) << r.TxtPath.toStdString();
    if (!QFile::exists(golden)) {
        QFile out(QCoreApplication::applicationDirPath() + "/" + name);
        if (out.open(QIODevice::WriteOnly)) out.write(txt);
        FAIL() << "no golden file " << name;
    }
    EXPECT_EQ(QString::fromUtf8(txt).toStdString(), QString::fromUtf8(Bytes(golden)).toStdString());
    // What the text does not carry: the carrier and the fuel.
    const QString xml = QString::fromUtf8(Bytes(r.XmlPath));
    EXPECT_TRUE(xml.contains("<transp><modFrete>1</modFrete><transporta><CNPJ>11222333000181</CNPJ><xNome>FRETES DO "
                             "NORTE LTDA</xNome><xEnder>Estrada Velha, S/N - Zona Rural</xEnder><UF>MS</UF>"
                             "</transporta></transp>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains("<comb><cProdANP>210203001</cProdANP><descANP>GLP</descANP>")) << xml.toStdString();
}

} // namespace
