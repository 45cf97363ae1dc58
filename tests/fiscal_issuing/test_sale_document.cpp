// The document of a sale built in memory: golden TXT files of an NF-e of three lines to a company
// customer and of an NFC-e to an anonymous consumer, the model after the corrections, and the XML
// written from it against the published schema.

#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/issuing/SaleDocumentBuild.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "tests/fiscal_issuing/SaleFixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace s = issuing::sale;
using rtl::Currency;

using namespace salefixture;

// Builds NF-e and NFC-e documents from hand-made sales, with no database. BuildDocument takes
// company, recipient, sale, lines and options, fills the TNFe passed last and returns the TXT
// records beside it. The two full-document tests compare that TXT with a reference, read the
// model, then hand the model to WriteXml and check the XML against the schema. The last test
// builds small variants and reads only TXT and model. Values are small enough to be worked out by
// hand.
QString Golden(const QString& name) { return QStringLiteral(MIRAV_SALE_GOLDEN_DIR) + "/" + name; }

// The TXT as the builder saves it, against its golden file; a missing golden file is written
// beside the test program to be looked at.
void ExpectGoldenTxt(const QStringList& txt, const QString& name)
{
    // join puts CRLF only between records, so one more is added to end the last record as the
    // reference does.
    const QByteArray bytes = (txt.join("\r\n") + "\r\n").toUtf8();
    QFile f(Golden(name));
    if (!f.open(QIODevice::ReadOnly)) {
        QFile out(QCoreApplication::applicationDirPath() + "/" + name);
        if (out.open(QIODevice::WriteOnly)) out.write(bytes);
        // FAIL marks the test as failed and returns from this helper only, so the caller goes on
        // to its own checks. Failing here keeps a freshly written file from passing unseen; it has
        // to be put in the golden directory by hand.
        FAIL() << "no golden file " << name.toStdString();
    }
    // Both sides go through the same UTF-8 decoding and are compared as std::string, so a failure
    // prints readable text rather than byte arrays.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), QString::fromUtf8(bytes).toStdString());
}

QString WriteXml(nfe::TNFe& n)
{
    // A placeholder signature: the schema checks its form, the signing is the manager's later step.
    n.signature.DigestValue = "ZGln";
    n.signature.SignatureValue = "c2ln";
    n.signature.X509Certificate = "Y2VydA==";
    nfe::TNFeW w(n);
    // With taSempre the writer emits the signature block from the three values set above, although
    // nothing has been signed. It must be set before GerarXml, which reads the options while
    // writing.
    w.Opcoes().GerarTagAssinatura = dfe::taSempre;
    w.GerarXml();
    return w.Gerador().ArquivoFormatoXML;
}

TEST(SaleDocument, NFeOfThreeLinesToACompany)
{
    const s::TBuildCompany company = Company();
    // The first description holds a "|", the separator of the TXT records, so the golden file also
    // pins what becomes of a separator inside a field.
    std::vector<s::TBuildLine> lines = {Goods(101, "Biscoito | Água e Sal", 2, 10, 0, "102"),
                                        Goods(102, "Café torrado 500 g", 3, 10, -2, "102"),
                                        Goods(103, "Azeite extra virgem", 1, 50, 0, "101")};
    s::TBuildOptions opt = Options(false, 123);
    // Needed for the discount checks below: when it is off, a discount is folded into the unit
    // price and vDesc stays empty.
    opt.DiscountOnNote = true;
    nfe::TNFe n;
    const s::TBuiltDocument doc = s::BuildDocument(company, CompanyCustomer(), NFeSale(), lines, opt, n);
    ASSERT_TRUE(doc.Loaded);
    ASSERT_EQ(doc.Items, 3);
    ExpectGoldenTxt(doc.Txt, "nfe-three-lines.txt");

    // The surcharge declared back as a discount.
    ASSERT_EQ(doc.Lines.size(), 3u);
    // Line two is 3 x 10 with a discount of -2, sold for 32. The surcharge goes into the unit
    // price, 10 + 2 = 12, so the product is 3 x 12 = 36, and 36 - 32 = 4 comes back as the
    // discount.
    EXPECT_EQ(doc.Lines[1].Declared.Desc, Currency(4));

    const QString key = s::KeyDigits(opt.Key);
    EXPECT_EQ(n.infNFe.ID, key);
    // cNF is a number in the model and loses its leading zeros, so it is padded to eight digits
    // before being compared with the key. In the 44-digit key it starts at index 35, after 34
    // digits up to the note number and one for the emission type.
    EXPECT_EQ(QString("%1").arg(n.Ide.cNF, 8, 10, QChar('0')), key.mid(35, 8));
    EXPECT_EQ(n.Ide.tpAmb, dfe::taHomologacao);
    EXPECT_EQ(n.Dest.indIEDest, dfe::inContribuinte);
    // The products are 20 + 36 + 50 = 106; less the discount of 4, the note is worth 102.
    EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(102));
    EXPECT_EQ(n.Total.ICMSTot.vProd, Currency(106));
    EXPECT_EQ(n.Total.ICMSTot.vDesc, Currency(4));
    ASSERT_EQ(n.Det.Count(), 3);
    EXPECT_EQ(n.Det.Items(1).Prod.vProd, Currency(36));
    // Items counts from zero, so this is the third line, the one with CSOSN 101. Its credit is
    // 2.5% of 50, which is 1.25.
    EXPECT_EQ(n.Det.Items(2).Imposto.ICMS.CSOSN, dfe::csosn101);
    EXPECT_EQ(n.Det.Items(2).Imposto.ICMS.pCredSN, Currency(2.5));
    EXPECT_EQ(n.Det.Items(2).Imposto.ICMS.vCredICMSSN, Currency(1.25));
    ASSERT_EQ(n.Cobr.Dup.Count(), 2);
    EXPECT_EQ(n.Cobr.Dup.Items(1).nDup, "002");
    EXPECT_EQ(n.Cobr.Fat.nFat, key.mid(35, 8));
    EXPECT_EQ(n.Cobr.Fat.vLiq, Currency(102));
    ASSERT_EQ(n.pag.Count(), 1);
    // The sale is left to its two instalments, so one payment of the "other" kind carries the full
    // 102.
    EXPECT_EQ(n.pag.Items(0).tPag, dfe::fpOutro);
    EXPECT_EQ(n.pag.Items(0).vPag, Currency(102));
    // The model keeps the accent and the bare ampersand; escaping is left to the XML writer.
    EXPECT_EQ(n.Transp.Transporta.xNome, "Transportes Rápidos & Filhos");
    // The remark states the credit over the whole note, 2.5% of 102 = 2.55, not the 1.25 of the
    // single line with CSOSN 101. Amounts in the text take a decimal comma.
    EXPECT_TRUE(n.InfAdic.infCpl.contains("R$2,55")) << n.InfAdic.infCpl.toStdString();
    EXPECT_TRUE(n.InfAdic.infCpl.contains("2,50%"));

    const QString xml = WriteXml(n);
    // An empty string means the schema found nothing to report; the XML is printed when it did.
    EXPECT_EQ(SaleSchemaErrors(xml), "") << xml.toStdString();
    EXPECT_TRUE(xml.contains("<cNF>" + key.mid(35, 8) + "</cNF>"));
    EXPECT_TRUE(xml.contains("<tpAmb>2</tpAmb>"));
}

TEST(SaleDocument, NFCeToAnAnonymousConsumer)
{
    s::TBuildCompany company = Company();
    s::TRecipient consumer;
    consumer.NomeRazao = "CONSUMIDOR FINAL";
    consumer.TipoCliente = "FÍSICA";
    s::TBuildSale sale;
    sale.NotaFiscal = 502;
    sale.Nf = 78;
    sale.CfopNature = "Venda";
    sale.CustomerUF = "MT";
    sale.Frete = "9";
    s::TReceivable cash;
    cash.Parcela = 15;
    // The customer hands over 20 and gets 5 back, so the payment to declare is 15, the value of
    // the instalment and of the note.
    cash.Dinheiro = 20;
    cash.Troco = 5;
    cash.Vencimento = rtl::DateOf(kSaleNow);
    sale.Receivables = {cash};
    const std::vector<s::TBuildLine> lines = {Goods(201, "Refrigerante 2 L", 1, 15, 0, "102")};
    nfe::TNFe n;
    const s::TBuiltDocument doc = s::BuildDocument(company, consumer, sale, lines, Options(true, 9), n);
    ASSERT_TRUE(doc.Loaded);
    ExpectGoldenTxt(doc.Txt, "nfce-anonymous.txt");
    // A consumer without a document must leave no recipient document or address record, and this
    // sale no transport record. The golden file covers this too, but the loop still holds if that
    // file is regenerated.
    for (const QString& line : doc.Txt)
        EXPECT_FALSE(line.startsWith("E02|") || line.startsWith("E03|") || line.startsWith("E05|") ||
                     line.startsWith("X|"))
            << line.toStdString();
    EXPECT_EQ(n.Ide.modelo, 65);
    EXPECT_EQ(n.Ide.indFinal, dfe::cfConsumidorFinal);
    EXPECT_EQ(n.Ide.indPres, dfe::pcPresencial);
    EXPECT_EQ(n.Transp.modFrete, nfe::mfSemFrete);
    // The sale does have a receivable, yet an NFC-e carries no duplicates.
    EXPECT_EQ(n.Cobr.Dup.Count(), 0);
    ASSERT_EQ(n.pag.Count(), 1);
    EXPECT_EQ(n.pag.Items(0).tPag, dfe::fpDinheiro);
    EXPECT_EQ(n.pag.Items(0).vPag, Currency(15));
    const QString xml = WriteXml(n);
    EXPECT_EQ(SaleSchemaErrors(xml), "") << xml.toStdString();
}

TEST(SaleDocument, NoFiscalProductAndTwoLinesOfOneProduct)
{
    const s::TBuildCompany company = Company();
    s::TBuildLine service = Goods(301, "Instalação", 1, 80, 0, "102");
    // The item type alone takes the line out of the document: the build still returns its TXT,
    // with zero items and no H record.
    service.ProdTipoItem = "SERVIÇO";
    nfe::TNFe n;
    s::TBuiltDocument doc = s::BuildDocument(company, CompanyCustomer(), NFeSale(), {service}, Options(false, 5), n);
    EXPECT_EQ(doc.Items, 0);
    EXPECT_FALSE(doc.Txt.join("\n").contains("H|"));

    // Two lines of one product keep their own taxes.
    s::TBuildLine a = Goods(401, "Produto", 1, 10, 0, "102");
    s::TBuildLine b = Goods(401, "Produto", 1, 10, 0, "101");
    // Both lines have product code 401, so only CodVendaItem tells them apart. Taxes looked up by
    // product would give both lines the same CSOSN.
    b.CodVendaItem = 402;
    b.InfAdicional = "segunda linha";
    nfe::TNFe m;
    doc = s::BuildDocument(company, CompanyCustomer(), NFeSale(), {a, b}, Options(false, 6), m);
    ASSERT_EQ(m.Det.Count(), 2);
    EXPECT_EQ(m.Det.Items(0).Imposto.ICMS.CSOSN, dfe::csosn102);
    EXPECT_EQ(m.Det.Items(1).Imposto.ICMS.CSOSN, dfe::csosn101);
    EXPECT_EQ(m.Det.Items(1).infAdProd, "segunda linha");

    // PIS and COFINS from the company's classification of the NCM, and CST 60 of a presumed-profit
    // company going to 04 whatever the classification holds.
    s::TBuildCompany presumed = company;
    presumed.CrtEsp = "8 - LUCRO PRESUMIDO";
    s::TBuildLine c = Goods(501, "Produto", 1, 10, 0, "102");
    c.Classification = s::TBuildLine::TPisCofins{1, 1, 1.65, 7.6};
    s::TBuildLine st = c;
    st.CodVendaItem = 502;
    // The first digit is the origin of the goods and the last two are the CST, here 60.
    st.LineCst = "060";
    nfe::TNFe k;
    s::BuildDocument(presumed, CompanyCustomer(), NFeSale(), {c, st}, Options(false, 7), k);
    ASSERT_EQ(k.Det.Count(), 2);
    // 1.65% of 10 is 0.165, rounded up to 0.17; 7.6% of 10 is 0.76.
    EXPECT_EQ(k.Det.Items(0).Imposto.PIS.vPIS, Currency(0.17));
    EXPECT_EQ(k.Det.Items(0).Imposto.COFINS.vCOFINS, Currency(0.76));
    EXPECT_EQ(dfe::PisCstToCode(k.Det.Items(0).Imposto.PIS.CST), "01");
    EXPECT_EQ(dfe::PisCstToCode(k.Det.Items(1).Imposto.PIS.CST), "04");
    EXPECT_EQ(dfe::CofinsCstToCode(k.Det.Items(1).Imposto.COFINS.CST), "04");
    EXPECT_EQ(k.Det.Items(1).Imposto.COFINS.vCOFINS, Currency());
    EXPECT_EQ(k.Total.ICMSTot.vPIS, Currency(0.17)); // the monophase line adds nothing

    // The company's approximate-tax rate; the LPG percentages only on the LPG code.
    s::TBuildCompany rated = company;
    rated.ApproxRate = 10;
    s::TBuildLine lpg = Goods(601, "Gas", 1, 100, 0, "102");
    lpg.AnpCodigo = "210203001";
    s::TBuildLine diesel = Goods(602, "Diesel", 1, 50, 0, "102");
    diesel.AnpCodigo = "820101001";
    nfe::TNFe f;
    doc = s::BuildDocument(rated, CompanyCustomer(), NFeSale(), {lpg, diesel}, Options(false, 8), f);
    // contains on a string list matches a whole record, so this is exactly the LPG line's 10% of
    // 100. The diesel line adds 5, hence the total of 15.
    EXPECT_TRUE(doc.Txt.contains("M|10.00|"));
    EXPECT_EQ(f.Total.ICMSTot.vTotTrib, Currency(15));
    ASSERT_EQ(f.Det.Count(), 2);
    EXPECT_EQ(f.Det.Items(0).Prod.comb.pGLP, Currency(60));
    EXPECT_EQ(f.Det.Items(0).Prod.comb.vPart, Currency(20));
    EXPECT_EQ(f.Det.Items(1).Prod.comb.cProdANP, 820101001);
    EXPECT_EQ(f.Det.Items(1).Prod.comb.pGLP, Currency());
    EXPECT_EQ(f.Det.Items(1).Prod.comb.UFcons, "MT");

    // A first line with its own substitution: the later line declares none unless the company
    // names the presumed rate.
    s::TBuildLine own = Goods(701, "Com ST", 1, 100, 0, "102");
    own.Values.VlIcmsSubst = 12;
    own.BcIcmsSt = 100;
    s::TBuildLine plain = Goods(702, "Sem ST", 1, 200, 0, "102");
    // The same two lines are built twice with a new company copy and a new model, so the presumed
    // rate is the only difference between the passes.
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named);
        s::TBuildCompany c2 = company;
        if (named) c2.PresumedStRate = 10.15;
        nfe::TNFe g;
        s::BuildDocument(c2, CompanyCustomer(), NFeSale(), {own, plain}, Options(false, 9), g);
        ASSERT_EQ(g.Det.Count(), 2);
        EXPECT_EQ(g.Det.Items(0).Imposto.ICMS.vICMSST, Currency(12));
        // With the rate named, 10.15% of 200 is 20.30 and the CSOSN moves from 102 to 201. The
        // total then becomes 12 + 20.30 = 32.30.
        EXPECT_EQ(g.Det.Items(1).Imposto.ICMS.vICMSST, named ? Currency(20.3) : Currency());
        EXPECT_EQ(g.Det.Items(1).Imposto.ICMS.CSOSN, named ? dfe::csosn201 : dfe::csosn102);
        EXPECT_EQ(g.Total.ICMSTot.vST, named ? Currency(32.3) : Currency(12));
    }
}

} // namespace
