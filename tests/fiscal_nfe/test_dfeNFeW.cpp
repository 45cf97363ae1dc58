/*
 * Checks the text TNFeW writes for a whole fiscal document by comparing literal XML fragments,
 * alert texts and exceptions. A test fills a TNFe with Preencher, changes a few fields, builds a
 * TNFeW on it, calls GerarXml and reads the XML and the alert list from the writer's Gerador. The
 * writer keeps working on that same TNFe, so some tests look for values it wrote back and others
 * change the model between two writes. Content alerts leave the XML written and make GerarXml
 * return false, while text that cannot be converted to a number throws. The fixture fixes the
 * process-wide time zone mode, on which the expected offsets depend.
 */
#include "XmlCheck.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/rtl/DateUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace nfe;

namespace {

const QString kNs = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
// A local time with no offset; the -03:00 in the expected dhEmi and dhRecbto texts is added by the
// writer according to the time zone mode.
const rtl::TDateTime kEmissao = rtl::EncodeDate(2019, 3, 5) + rtl::EncodeTime(10, 20, 30, 0);

// Builds the 44-digit access key from the same state, date, CNPJ, series and number that Preencher
// puts in the document. The digits run 35, 1903, 11222333000181, 55, 001, 000000001, 1, 24681357
// and a check digit, so the numeric code starts at offset 35 (2+4+14+2+3+9+1). Changing a value
// here means changing it in Preencher too.
QString Chave(int modelo = 55)
{
    return dfe::BuildAccessKey(35, kEmissao, "11222333000181", 1, 1, 1, 24681357, modelo);
}

// A document that writes without any alert.
void Preencher(TNFe& n, double versao = 4.00, int modelo = 55)
{
    // Neither cNF nor cDV is filled below; the expected XML still has 24681357 and the check
    // digit, because the writer takes both from the key in infNFe.ID.
    n.infNFe.SetVersao(versao);
    n.infNFe.ID = "NFe" + Chave(modelo);
    TIde& ide = n.Ide;
    ide.cUF = 35;
    ide.natOp = "VENDA";
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = 1;
    ide.dEmi = kEmissao;
    ide.tpNF = tnSaida;
    ide.cMunFG = 3550308;
    ide.tpImp = tiRetrato;
    ide.verProc = "Mirav 1.0";
    TEmit& e = n.Emit;
    // Punctuation is left in here, in the IE and in the buyer's CPF; the expected XML carries
    // digits alone. The digit count decides the tag: 14 digits give CNPJ, 11 give CPF.
    e.CNPJCPF = "11.222.333/0001-81";
    e.xNome = "Loja Teste";
    e.EnderEmit.xLgr = "Rua A";
    e.EnderEmit.nro = "5";
    e.EnderEmit.xBairro = "Centro";
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = "Sao Paulo";
    e.EnderEmit.UF = "SP";
    e.EnderEmit.CEP = 1001000;
    e.IE = "123.456.789.110";
    TDest& d = n.Dest;
    d.CNPJCPF = "111.444.777-35";
    d.xNome = "Cliente";
    d.EnderDest.xLgr = "Rua B";
    d.EnderDest.nro = "S/N";
    d.EnderDest.xBairro = "Vila";
    d.EnderDest.cMun = 3550308;
    d.EnderDest.xMun = "Sao Paulo";
    d.EnderDest.UF = "SP";
    d.indIEDest = inNaoContribuinte;
    // New appends an entry and returns a reference to it, so the document has one payment. No item
    // is added to Det, which is why the header tests find total directly after emit or dest.
    n.pag.New().tPag = fpSemPagamento;
}

// Joins the alerts into one line for failure messages, so a failed write shows its reason.
QString Alertas(const dfe::TGerador& g) { return g.ListaDeAlertas.join(" | "); }

// Saves the time zone mode, sets tzPCN for the test and puts the old mode back afterwards. The
// setting belongs to a shared instance, so a test that left it changed would affect later tests in
// the same process.
class TNFeWTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modo = dfe::TimeZoneConfInstance().ModoDeteccao();
        dfe::TimeZoneConfInstance().SetModoDeteccao(dfe::tzPCN);
    }
    void TearDown() override { dfe::TimeZoneConfInstance().SetModoDeteccao(modo); }
    dfe::TTimeZoneModoDeteccao modo = dfe::tzSistema;
};

// Fills the three signature fields that together make a document count as signed; with DigestValue
// alone, SignatureOptions expects no signature block. URI is left out on purpose of the check in
// HeaderFragments, where the writer derives it from infNFe.ID.
void Assinar(TNFe& n)
{
    n.signature.DigestValue = "ZGln";
    n.signature.SignatureValue = "c2ln";
    n.signature.X509Certificate = "Y2VydA==";
}

} // namespace

// Fixes the exact text of a plain 4.00 document, including the order of elements inside ide, emit
// and dest. Fields Preencher leaves alone, such as idDest, finNFe and CRT, must come out with the
// values shown.
TEST_F(TNFeWTest, CleanDocumentFrame)
{
    TNFe n;
    Preencher(n);
    TNFeW w(n);
    ASSERT_TRUE(w.GerarXml()) << Alertas(w.Gerador()).toStdString();
    const QString xml = w.Gerador().ArquivoFormatoXML;
    const QString chave = Chave();
    EXPECT_TRUE(xml.startsWith("<NFe xmlns=\"" + kNs + "\"><infNFe versao=\"4.00\" Id=\"NFe" + chave + "\"><ide>"))
        << xml.toStdString();
    EXPECT_TRUE(xml.endsWith("</infNFe></NFe>"));
    EXPECT_TRUE(xml.contains("<ide><cUF>35</cUF><cNF>24681357</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie>"
                             "<nNF>1</nNF><dhEmi>2019-03-05T10:20:30-03:00</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
                             "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>" +
                             chave.right(1) +
                             "</cDV><tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>0</indPres>"
                             "<procEmi>0</procEmi><verProc>Mirav 1.0</verProc></ide>"));
    // Shows the number formatting: nro "5" is padded to 005, and CEP 1001000 regains its leading
    // zero as 01001000. cPais and xPais appear although Preencher sets neither.
    EXPECT_TRUE(xml.contains("<emit><CNPJ>11222333000181</CNPJ><xNome>Loja Teste</xNome><enderEmit><xLgr>Rua A</xLgr>"
                             "<nro>005</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Sao Paulo</xMun>"
                             "<UF>SP</UF><CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit>"
                             "<IE>123456789110</IE><CRT>3</CRT></emit>"));
    // Padding applies to a numeric nro; "S/N" must pass through unchanged.
    EXPECT_TRUE(xml.contains("<dest><CPF>11144477735</CPF><xNome>Cliente</xNome><enderDest><xLgr>Rua B</xLgr>"
                             "<nro>S/N</nro><xBairro>Vila</xBairro>"));
    EXPECT_TRUE(xml.contains("<xPais>BRASIL</xPais></enderDest><indIEDest>9</indIEDest></dest>"));
    EXPECT_EQ(XmllintErrors(xml), "");
    // A second write gives the same text.
    EXPECT_TRUE(w.GerarXml());
    // Fails if GerarXml appended to the text of the first write instead of starting over.
    EXPECT_EQ(w.Gerador().ArquivoFormatoXML, xml);
}

TEST_F(TNFeWTest, HeaderFragments)
{
    const QString chave = Chave();
    const QString chave65 = Chave(65);
    // One row: preparar alters a document already filled by Preencher, all texts in presentes must
    // occur in the XML and none of those in ausentes may. depois is optional and inspects the
    // model after the write, for values the writer stores back; an empty std::function tests false
    // and is skipped.
    struct Caso {
        const char* nome;
        std::function<void(TNFe&)> preparar;
        QStringList presentes;
        QStringList ausentes;
        std::function<void(const TNFe&)> depois;
    };
    const QString sigInicio = "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">";
    // Contains a raw ampersand, which ordinary element text would need to escape. The QR code row
    // expects it unchanged inside CDATA.
    const QString qr = "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
                       "ConsultaQRCode.aspx?p=" +
                       chave65 + "|2|2|1|ABC&x=1";
    // Rows that differ by layout version belong together: indPag is written for 3.10 and dropped
    // for 4.00, and the referenced documents change place between 2.00 and 4.00. In the
    // homologation row a fixed text replaces the buyer's name but leaves the address in place.
    const std::vector<Caso> casos = {
        {"NFC-e without buyer has no dest",
         [](TNFe& n) {
             // With model 65 and no buyer document the whole dest group goes, even though name and
             // address are still filled. The ID keeps its model 55 key, and the row expects no
             // alert about that.
             n.Ide.modelo = 65;
             n.Dest.CNPJCPF.clear();
         },
         {"</emit><total>"},
         {"<dest>"},
         {}},
        {"NFC-e with a foreign state has dest",
         [](TNFe& n) {
             // The state "EX" is enough to keep dest without a buyer document. Clearing xLgr drops
             // enderDest, so the group shrinks to name and indIEDest.
             n.Ide.modelo = 65;
             n.Dest.CNPJCPF.clear();
             n.Dest.EnderDest.xLgr.clear();
             n.Dest.EnderDest.UF = "EX";
         },
         {"</emit><dest><xNome>Cliente</xNome><indIEDest>9</indIEDest></dest>"},
         {"<enderDest>"},
         {}},
        {"homologation name",
         [](TNFe& n) { n.Ide.tpAmb = taHomologacao; },
         {"<tpAmb>2</tpAmb>", "<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome><enderDest>"},
         {"<xNome>Cliente</xNome>"},
         {}},
        {"3.10 writes indPag",
         [](TNFe& n) { n.infNFe.SetVersao(3.10); },
         {"<natOp>VENDA</natOp><indPag>0</indPag><mod>55</mod>", "<indIEDest>9</indIEDest>"},
         {},
         {}},
        {"4.00 has no indPag", [](TNFe&) {}, {"<natOp>VENDA</natOp><mod>55</mod>"}, {"<indPag>"}, {}},
        {"layout 2.00",
         [chave](TNFe& n) {
             // Layout 2.00 writes plain dates and a separate exit time instead of dhEmi, and
             // places NFref between cMunFG and tpImp. It has no indIEDest; the writer writes an
             // empty IE and changes the model's indIEDest from inNaoContribuinte to
             // inContribuinte, which the last function of the row checks.
             n.infNFe.SetVersao(2.00);
             n.Ide.dSaiEnt = rtl::EncodeDate(2019, 3, 6);
             n.Ide.hSaiEnt = rtl::EncodeTime(8, 30, 0, 0);
             n.Ide.NFref.New().refNFe = chave;
         },
         {"<dEmi>2019-03-05</dEmi><dSaiEnt>2019-03-06</dSaiEnt><hSaiEnt>08:30:00</hSaiEnt><tpNF>1</tpNF>"
          "<cMunFG>3550308</cMunFG><NFref><refNFe>" +
              chave + "</refNFe></NFref><tpImp>1</tpImp>",
          "<xPais>BRASIL</xPais></enderDest><IE/></dest>"},
         {"<dhEmi>", "<idDest>", "<indFinal>", "<indPres>", "<indIEDest>"},
         [](const TNFe& n) { EXPECT_EQ(n.Dest.indIEDest, inContribuinte); }},
        {"4.00 referenced documents close ide",
         [chave](TNFe& n) {
             // A single entry holding both a key and an ECF reference must give one NFref with
             // both children. The ECF numbers are padded: "1" to 001 and "42" to 000042.
             TNFrefCollectionItem& r = n.Ide.NFref.New();
             r.refNFe = chave;
             r.RefECF.modelo = ECFModRef2D;
             r.RefECF.nECF = "1";
             r.RefECF.nCOO = "42";
             // The 11-digit document gives a CPF tag here as well, and the text "ISENTO" survives
             // the clean-up that strips punctuation from a numeric IE.
             TRefNFP& p = n.Ide.NFref.New().RefNFP;
             p.cUF = 35;
             p.AAMM = "1903";
             p.CNPJCPF = "11144477735";
             p.IE = "ISENTO";
             p.modelo = "04";
             p.serie = 1;
             p.nNF = 9;
         },
         {"<verProc>Mirav 1.0</verProc><NFref><refNFe>" + chave +
          "</refNFe><refECF><mod>2D</mod><nECF>001</nECF><nCOO>000042</nCOO></refECF></NFref>"
          "<NFref><refNFP><cUF>35</cUF><AAMM>1903</AAMM><CPF>11144477735</CPF><IE>ISENTO</IE><mod>04</mod>"
          "<serie>1</serie><nNF>9</nNF></refNFP></NFref></ide>"},
         {},
         {}},
        {"key with blanks and dots",
         [chave](TNFe& n) {
             // The ID arrives with a blank after the prefix and dots between the digit groups. The
             // writer has to reduce it to the bare key before it can write Id or take cNF and cDV
             // from it.
             n.infNFe.ID = "NFe " + dfe::FormatAccessKey(chave).replace(' ', '.');
             n.Ide.cDV = 0;
             n.Ide.cNF = 0;
         },
         {"Id=\"NFe" + chave + "\">", "<cNF>" + chave.mid(35, 8) + "</cNF>", "<cDV>" + chave.right(1) + "</cDV>"},
         {},
         [chave](const TNFe& n) {
             // The cleaned key is stored back in the model, not just written. mid(35, 8) gives
             // 24681357, the numeric code, and the last digit is cDV.
             EXPECT_EQ(n.infNFe.ID, "NFe" + chave);
             EXPECT_EQ(n.Ide.cNF, chave.mid(35, 8).toInt());
             EXPECT_EQ(n.Ide.cDV, chave.right(1).toInt());
         }},
        {"foreign buyer and delivery as stored",
         [](TNFe& n) {
             // idEstrangeiro wins over the CPF that Preencher left in CNPJCPF. A country other
             // than 1058 makes the buyer's address come out as 9999999, EXTERIOR and EX, whatever
             // municipality is stored.
             n.Dest.idEstrangeiro = "AB123";
             n.Dest.EnderDest.cPais = 1600;
             n.Dest.EnderDest.xPais = "CHINA";
             // The delivery address does not follow that rule: it keeps its stored municipality
             // and state even with cPais 1600. Its nro is padded like the others, "12" to 012.
             n.Entrega.CNPJCPF = "11222333000181";
             n.Entrega.xLgr = "Rua C";
             n.Entrega.nro = "12";
             n.Entrega.xBairro = "Centro";
             n.Entrega.cMun = 3550308;
             n.Entrega.xMun = "Sao Paulo";
             n.Entrega.UF = "SP";
             n.Entrega.cPais = 1600;
         },
         {"<dest><idEstrangeiro>AB123</idEstrangeiro><xNome>Cliente</xNome>",
          "<cMun>9999999</cMun><xMun>EXTERIOR</xMun><UF>EX</UF><cPais>1600</cPais><xPais>CHINA</xPais>",
          "<entrega><CNPJ>11222333000181</CNPJ><xLgr>Rua C</xLgr><nro>012</nro><xBairro>Centro</xBairro>"
          "<cMun>3550308</cMun><xMun>Sao Paulo</xMun><UF>SP</UF><cPais>1600</cPais></entrega>"},
         {"<CPF>11144477735</CPF>"},
         {}},
        {"empty issuer IE", [](TNFe& n) { n.Emit.IE.clear(); }, {"</enderEmit><IE/><CRT>3</CRT>"}, {}, {}},
        {"protocol without message",
         [chave](TNFe& n) {
             // A filled protocol makes the writer wrap NFe in nfeProc and add protNFe after it.
             // verAplic and digVal are unset yet still written as empty elements, while cMsg is
             // left out because there is no xMsg.
             n.procNFe.nProt = "135190000000001";
             n.procNFe.chNFe = chave;
             n.procNFe.dhRecbto = kEmissao;
             n.procNFe.cStat = 100;
             n.procNFe.xMotivo = "Autorizado o uso da NF-e";
         },
         {"<nfeProc versao=\"4.00\" xmlns=\"" + kNs + "\"><NFe xmlns=",
          "</NFe><protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic></verAplic><chNFe>" + chave +
              "</chNFe><dhRecbto>2019-03-05T10:20:30-03:00</dhRecbto><nProt>135190000000001</nProt><digVal>"
              "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
              "</nfeProc>"},
         {"<cMsg>"},
         {}},
        {"protocol with message",
         [](TNFe& n) {
             // Layout 2.00 writes dhRecbto without an offset. The filled xMsg brings cMsg along,
             // even at 0.
             n.infNFe.SetVersao(2.00);
             n.procNFe.nProt = "1";
             n.procNFe.dhRecbto = kEmissao;
             n.procNFe.xMsg = "Aviso";
         },
         {"<nfeProc versao=\"2.00\"", "<dhRecbto>2019-03-05T10:20:30</dhRecbto>",
          "</xMotivo><cMsg>0</cMsg><xMsg>Aviso</xMsg></infProt>"},
         {},
         {}},
        {"NFC-e QR code in CDATA, signature after it",
         [qr](TNFe& n) {
             // The supplement must stand between infNFe and Signature. The ID is rebuilt with the
             // model 65 key because the signature's Reference URI is "#" followed by that ID; the
             // writer also stores it in signature.URI.
             Assinar(n);
             n.Ide.modelo = 65;
             n.infNFe.ID = "NFe" + Chave(65);
             n.infNFeSupl.qrCode = qr;
             n.infNFeSupl.urlChave = "www.fazenda.sp.gov.br/nfce/consulta";
         },
         {"</infNFe><infNFeSupl><qrCode><![CDATA[" + qr +
              "]]></qrCode><urlChave>www.fazenda.sp.gov.br/nfce/consulta</urlChave></infNFeSupl>" + sigInicio,
          "<Reference URI=\"#NFe" + chave65 + "\">",
          "<X509Certificate>Y2VydA==</X509Certificate></X509Data>"
          "</KeyInfo></Signature></NFe>"},
         {},
         [chave65](const TNFe& n) { EXPECT_EQ(n.signature.URI, "#NFe" + chave65); }},
        {"3.10 QR code without urlChave",
         [qr](TNFe& n) {
             n.infNFe.SetVersao(3.10);
             n.Ide.modelo = 65;
             n.infNFeSupl.qrCode = qr;
             // Filled although layout 3.10 has no place for it; the writer must drop it and close
             // infNFeSupl right after the QR code.
             n.infNFeSupl.urlChave = "www.fazenda.sp.gov.br/nfce/consulta";
         },
         {"]]></qrCode></infNFeSupl></NFe>"},
         {"<urlChave>"},
         {}},
        {"unsigned document gets no signature", [](TNFe&) {}, {}, {"<Signature"}, {}},
    };
    // Every row gets a new document and writer, so values written back by one row cannot reach the
    // next. depois has to run after GerarXml, since that call is what changes the model.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        Preencher(n);
        c.preparar(n);
        TNFeW w(n);
        const bool ok = w.GerarXml();
        EXPECT_TRUE(ok) << Alertas(w.Gerador()).toStdString();
        const QString xml = w.Gerador().ArquivoFormatoXML;
        for (const QString& p : c.presentes)
            EXPECT_TRUE(xml.contains(p)) << p.toStdString() << "\n in \n" << xml.toStdString();
        for (const QString& a : c.ausentes) EXPECT_FALSE(xml.contains(a)) << a.toStdString();
        EXPECT_EQ(XmllintErrors(xml), "");
        if (c.depois) c.depois(n);
    }
}

TEST_F(TNFeWTest, SignatureOptions)
{
    // assinada tells whether all three signature fields are filled, escrita whether the block is
    // expected. taSempre writes it even for empty fields, and taNunca drops it even from a signed
    // document.
    const struct {
        const char* nome;
        dfe::TdfeTagAssinatura opcao;
        bool assinada;
        bool escrita;
    } casos[] = {
        {"only if signed, signed", dfe::taSomenteSeAssinada, true, true},
        {"only if signed, partly signed", dfe::taSomenteSeAssinada, false, false},
        {"never", dfe::taNunca, true, false},
        {"always, unsigned", dfe::taSempre, false, true},
        {"only unsigned, unsigned", dfe::taSomenteParaNaoAssinada, false, true},
        {"only unsigned, signed", dfe::taSomenteParaNaoAssinada, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        Preencher(n);
        // In the unsigned row for taSomenteSeAssinada one field is still filled, so that row
        // covers a partly filled signature rather than an empty one. The other unsigned rows keep
        // DigestValue empty.
        if (c.assinada) Assinar(n);
        else n.signature.DigestValue = c.opcao == dfe::taSomenteSeAssinada ? "ZGln" : "";
        TNFeW w(n);
        w.Opcoes().GerarTagAssinatura = c.opcao;
        // The result is ignored, so an alert does not fail a row; these rows judge just the
        // presence and place of the block.
        w.GerarXml();
        const QString xml = w.Gerador().ArquivoFormatoXML;
        EXPECT_EQ(xml.contains("</infNFe><Signature xmlns="), c.escrita);
        EXPECT_TRUE(xml.endsWith(c.escrita ? "</Signature></NFe>" : "</infNFe></NFe>"));
    }
}

// A certificate is longer than the signature field's 999 characters, so each write of the
// signature raises its size alert; writing the document again must not pile them up.
TEST_F(TNFeWTest, WritingASignedDocumentAgainLeavesNothingBehind)
{
    TNFe n;
    Preencher(n);
    Assinar(n);
    // 1500 characters exceed the 999 limit, which gives one alert for each write.
    n.signature.X509Certificate = QString(1500, QLatin1Char('A'));
    TNFeW w(n);
    w.GerarXml();
    const QString primeira = w.Gerador().ArquivoFormatoXML;
    // These are copies taken after the first write. The signature's own Gerador lives in the model
    // and outlasts any writer, so its state is what could grow from one write to the next.
    const QStringList alertas = n.signature.Gerador.ListaDeAlertas;
    const QString nivel = n.signature.Gerador.TagNivel();
    ASSERT_EQ(alertas.size(), 1);
    // Covers new writers on the same model, then the first writer again. With the first write that
    // makes five, so a list that was never cleared would hold five alerts instead of one.
    for (int i = 0; i < 3; ++i) {
        TNFeW outro(n);
        outro.GerarXml();
        EXPECT_EQ(outro.Gerador().ArquivoFormatoXML, primeira);
    }
    w.GerarXml();
    EXPECT_EQ(w.Gerador().ArquivoFormatoXML, primeira);
    EXPECT_EQ(n.signature.Gerador.ListaDeAlertas, alertas);
    EXPECT_EQ(n.signature.Gerador.TagNivel(), nivel);
}

TEST_F(TNFeWTest, ProtocolTextIsEscaped)
{
    TNFe n;
    Preencher(n);
    Assinar(n);
    n.procNFe.nProt = "135190000000001";
    // An unescaped "<4>" cannot be a tag, as names may not start with a digit, and would break the
    // XML. This field and xMsg have no fragment of their own and rely on the xmllint check.
    n.procNFe.verAplic = "SP_NFE<4>";
    n.procNFe.xMotivo = "Rejeição: A & B <c>";
    n.procNFe.xMsg = "Veja \"isto\"";
    TNFeW w(n);
    ASSERT_TRUE(w.GerarXml());
    const QString xml = w.Gerador().ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains("<xMotivo>Rejeição: A &amp; B &lt;c&gt;</xMotivo>"));
    EXPECT_EQ(XmllintErrors(xml), "");
}

// Going over a limit must not cut the output: all entries are written and a single alert is
// raised, not one per extra entry. Comparing the whole list is what proves the single alert.
TEST_F(TNFeWTest, OccurrenceLimitsWriteAllAndAlertOnce)
{
    const QString chave = Chave();
    {
        TNFe n;
        Preencher(n);
        // One more than the maximum of 500. Repeating the same key is fine; duplicates are neither
        // merged nor reported.
        for (int i = 0; i < 501; ++i) n.Ide.NFref.New().refNFe = chave;
        TNFeW w(n);
        EXPECT_FALSE(w.GerarXml());
        EXPECT_EQ(w.Gerador().ArquivoFormatoXML.count("<NFref><refNFe>"), 501);
        EXPECT_EQ(w.Gerador().ListaDeAlertas,
                  QStringList{QString::fromUtf8("TAG:<ide> ID:B12a/NFref(Quantidade de Documento Fiscal) - Número de "
                                                "ocorrências maior que o máximo permitido - Máximo 500.")});
    }
    {
        TNFe n;
        Preencher(n);
        // One more than the maximum of 10. This alert has nothing after "TAG:" and empty
        // parentheses, because autXML is reported outside any open group and without a
        // description.
        for (int i = 0; i < 11; ++i) n.autXML.New().CNPJCPF = "11222333000181";
        TNFeW w(n);
        EXPECT_FALSE(w.GerarXml());
        EXPECT_EQ(w.Gerador().ArquivoFormatoXML.count("<autXML><CNPJ>11222333000181</CNPJ></autXML>"), 11);
        EXPECT_EQ(w.Gerador().ListaDeAlertas,
                  QStringList{QString::fromUtf8("TAG: ID:G50/autXML() - Número de ocorrências maior que o máximo "
                                                "permitido - Máximo 10.")});
    }
}

// Each row breaks one field and expects that alert alone, with the path of open groups, the
// field's ID and its description. The neighbouring fields must therefore stay valid.
TEST_F(TNFeWTest, ContentAlerts)
{
    const struct {
        const char* nome;
        std::function<void(TNFe&)> preparar;
        const char* alerta;
    } casos[] = {
        {"bad state code", [](TNFe& n) { n.Ide.cUF = 10; },
         "TAG:<ide> ID:B02/cUF(Código do UF (Unidade da Federação)) - "
         "Conteúdo inválido."},
        {"bad period",
         [](TNFe& n) {
             TRefNF& r = n.Ide.NFref.New().RefNF;
             r.cUF = 35;
             // Year 19 and month 13; the month is out of range, so the period is refused.
             r.AAMM = "1913";
             r.CNPJ = "11222333000181";
             r.modelo = 1;
             r.serie = 1;
             r.nNF = 5;
         },
         "TAG:<ide><NFref><refNF> ID:B16/AAMM(Ano e Mês) - Periodo inválido."},
        {"bad delivery state",
         [](TNFe& n) {
             // The rest of the address is complete, so the unknown state "XX" is the sole cause of
             // an alert.
             n.Retirada.CNPJCPF = "11222333000181";
             n.Retirada.xLgr = "Rua R";
             n.Retirada.nro = "1";
             n.Retirada.xBairro = "B";
             n.Retirada.cMun = 3550308;
             n.Retirada.xMun = "Sao Paulo";
             n.Retirada.UF = "XX";
         },
         "TAG:<retirada> ID:F09/UF(Sigla da UF) - Conteúdo inválido."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        Preencher(n);
        c.preparar(n);
        TNFeW w(n);
        EXPECT_FALSE(w.GerarXml());
        EXPECT_EQ(w.Gerador().ListaDeAlertas, QStringList{QString::fromUtf8(c.alerta)});
    }
}

TEST_F(TNFeWTest, MunicipalityAdjustmentFromFiles)
{
    // The directory is deleted when this object goes out of scope, so it has to outlive the write
    // that reads the file.
    QTemporaryDir dir;
    // The number in the file name is the state code, 35 as in ide.cUF. Each line holds a
    // municipality code, a blank and the name.
    QFile f(dir.filePath("MunIBGE-UF35.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QString("3550308 São Paulo\r\n").toUtf8());
    // Closing flushes the buffered text; without it the writer might read an empty file.
    f.close();
    TNFe n;
    Preencher(n);
    // The two addresses test opposite lookups: the issuer has a name and no code, the buyer a code
    // and no name. Both must come out complete, and with the accent removed from the name.
    n.Emit.EnderEmit.cMun = 0;
    n.Emit.EnderEmit.xMun = "São Paulo";
    n.Dest.EnderDest.xMun.clear();
    TNFeW w(n);
    w.Opcoes().NormatizarMunicipios = true;
    w.Opcoes().PathArquivoMunicipios = dir.path();
    ASSERT_TRUE(w.GerarXml()) << Alertas(w.Gerador()).toStdString();
    const QString xml = w.Gerador().ArquivoFormatoXML;
    EXPECT_TRUE(xml.contains("<xBairro>Centro</xBairro><cMun>3550308</cMun><xMun>Sao Paulo</xMun>"));
    EXPECT_TRUE(xml.contains("<xBairro>Vila</xBairro><cMun>3550308</cMun><xMun>Sao Paulo</xMun>"));
    EXPECT_EQ(n.Emit.EnderEmit.cMun, 0); // the model keeps what the filler gave
}

TEST_F(TNFeWTest, NonNumericTextAbortsTheWrite)
{
    TNFe n;
    Preencher(n);
    TRefNFP& p = n.Ide.NFref.New().RefNFP;
    p.cUF = 35;
    p.AAMM = "1903";
    p.CNPJCPF = "11144477735";
    p.IE = "ISENTO";
    // The model is turned into a number for writing, so letters raise EConvertError, which leaves
    // GerarXml instead of becoming an alert.
    p.modelo = "AB";
    p.nNF = 1;
    TNFeW w(n);
    EXPECT_THROW(w.GerarXml(), rtl::EConvertError);

    // The next write starts clean: same text as a fresh writer.
    p.modelo = "04";
    // p refers into n and the writer reads n again, so the correction takes effect without a new
    // writer. Groups left open and text left over from the aborted write must be gone.
    ASSERT_TRUE(w.GerarXml()) << Alertas(w.Gerador()).toStdString();
    TNFeW novo(n);
    ASSERT_TRUE(novo.GerarXml());
    EXPECT_EQ(w.Gerador().ArquivoFormatoXML, novo.Gerador().ArquivoFormatoXML);

    n.Ide.NFref.Items(0).RefNFP.nNF = 0;
    // nCOO is padded as a number, as "42" to 000042 above, so a trailing letter throws as well.
    n.Ide.NFref.Items(0).RefECF.nCOO = "12x";
    EXPECT_THROW(w.GerarXml(), rtl::EConvertError);
}
