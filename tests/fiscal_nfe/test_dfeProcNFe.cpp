/*
 * Checks how an NF-e and its protocol are joined into one nfeProc document, with the protocol
 * given as text, taken from a receipt answer, taken from a situation answer or built from separate
 * fields. A test fills the inputs of a TProcNFe, calls GerarXML and then compares the document,
 * XML_prot and the alerts. Which inputs are filled decides the way taken, so they must be set
 * before the call. The fixture gives the tests a temporary directory for input files and pins the
 * shared time zone mode, on which the written offsets depend, restoring it afterwards.
 */
#include "XmlCheck.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfe/model/dfeProcNFe.h"
#include "platform/rtl/DateUtils.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace nfe;

namespace {

const QString kNsProc = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
// The two keys differ only in their first two digits, the state code: 35 is São Paulo and 13 is
// Amazonas. The tests use this to tell which protocol was matched and which state's offset was
// written.
const QString kKeySP = QStringLiteral("35190312345678000195550010000000011000000010");
const QString kKeyAM = QStringLiteral("13190312345678000195550010000000011000000010");

// The smallest document from which a key can be read: it stands in the Id, after the letters NFe.
// The cUF inside stays 35 for any key, so a result for Amazonas can only come from the key.
QString NFeXml(const QString& chave)
{
    return "<NFe xmlns=\"" + kNsProc + "\"><infNFe versao=\"4.00\" Id=\"NFe" + chave +
           "\"><ide><cUF>35</cUF></ide></infNFe></NFe>";
}

class TProcNFeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The mode is read before it is replaced, as TearDown needs the earlier value. With tzPCN
        // pinned, the expected offsets of -03:00 and -04:00 do not depend on the machine's own
        // zone.
        modo = dfe::TimeZoneConfInstance().ModoDeteccao();
        dfe::TimeZoneConfInstance().SetModoDeteccao(dfe::tzPCN);
    }
    // Runs even when a test stops at a failed ASSERT, so the pinned mode does not leak into tests
    // of other fixtures.
    void TearDown() override { dfe::TimeZoneConfInstance().SetModoDeteccao(modo); }

    // Writes the text as UTF-8 and returns its full path. The file closes when f goes out of
    // scope, so the content is on disk before the caller passes the path on. A name used twice in
    // one test is overwritten, which the loops below rely on.
    QString Arquivo(const QString& nome, const QString& texto)
    {
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        return caminho;
    }

    // The directory and all files in it are removed with the fixture, after each test.
    QTemporaryDir dir;
    dfe::TTimeZoneModoDeteccao modo = dfe::tzSistema;
};

} // namespace

TEST_F(TProcNFeTest, TextModeReExtractsTheFirstNFe)
{
    const QString prot = "<protNFe versao=\"4.00\"><infProt><nProt>2</nProt></infProt></protNFe>";
    TProcNFe p;
    // The input is already a processed document holding protocol 1. The result must hold the NFe
    // taken out of it and protocol 2 from XML_prot, so the earlier wrapper and protocol may not
    // survive.
    p.XML_NFe = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"" + kNsProc + "\">" +
                NFeXml(kKeySP) + "<protNFe versao=\"4.00\"><infProt><nProt>1</nProt></infProt></protNFe></nfeProc>";
    p.XML_prot = prot;
    p.Versao = "4.00";
    ASSERT_TRUE(p.GerarXML());
    EXPECT_EQ(p.Gerador().ArquivoFormatoXML,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"" + kNsProc + "\">" +
                  NFeXml(kKeySP) + prot + "</nfeProc>");
    EXPECT_EQ(XmllintErrors(p.Gerador().ArquivoFormatoXML), "");

    TProcNFe so;
    so.XML_NFe = NFeXml(kKeySP);
    EXPECT_TRUE(so.GerarXML()); // one text only: nothing gathered, nothing written
    EXPECT_EQ(so.Gerador().ArquivoFormatoXML, "");
}

TEST_F(TProcNFeTest, ReceiptModeTakesTheMatchingProtocol)
{
    // The reason text holds an escaped ampersand. XML_prot is later compared with this same text,
    // so the protocol must be copied as it stands, not decoded and written again.
    auto protNFe = [](const QString& chave, const QString& nProt) {
        return "<protNFe versao=\"4.00\"><infProt><chNFe>" + chave + "</chNFe><nProt>" + nProt +
               "</nProt><xMotivo>A &amp; B</xMotivo></infProt></protNFe>";
    };
    TProcNFe p;
    p.PathNFe = Arquivo("nfe.xml", NFeXml(kKeySP));
    // Three protocols in an order that matters: one for another key, then two for the right key.
    // The expected number ends in 2, so the other key is skipped and the first match wins over the
    // later one.
    p.PathRetConsReciNFe =
        Arquivo("rec.xml", "<retConsReciNFe>" + protNFe(kKeyAM, "") + protNFe(kKeySP, "135190000000002") +
                               protNFe(kKeySP, "135190000000003") + "</retConsReciNFe>");
    p.Versao = "4.00";
    ASSERT_TRUE(p.GerarXML()) << p.Gerador().ListaDeAlertas.join("|").toStdString();
    EXPECT_EQ(p.nProt, "135190000000002");
    EXPECT_EQ(p.XML_prot, protNFe(kKeySP, "135190000000002"));
    EXPECT_EQ(p.chNFe, kKeySP);
    EXPECT_EQ(XmllintErrors(p.Gerador().ArquivoFormatoXML), "");
}

TEST_F(TProcNFeTest, SituationModeTakesProtocolOrCancellation)
{
    // One answer holds both the authorisation, 111, and the cancellation, 222, and only its outer
    // cStat varies. That status decides which number and time are used: 135 takes the
    // authorisation, while 101 and 155 take the cancellation.
    const QString r = "<retConsSitNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_1</verAplic><cStat>%1</cStat>"
                      "<xMotivo>Situacao</xMotivo><chNFe>" +
                      kKeySP +
                      "</chNFe><protNFe versao=\"4.00\"><infProt><dhRecbto>2019-03-05T10:20:30-03:00</dhRecbto>"
                      "<nProt>111</nProt><digVal>d=</digVal><cStat>100</cStat></infProt></protNFe>"
                      "<retCancNFe><infCanc><dhRecbto>2019-03-06T08:00:00-03:00</dhRecbto><nProt>222</nProt>"
                      "</infCanc></retCancNFe></retConsSitNFe>";
    const struct {
        const char* cStat;
        const char* nProt;
        const char* dhRecbto;
    } casos[] = {
        {"135", "111", "2019-03-05T10:20:30-03:00"},
        {"101", "222", "2019-03-06T08:00:00-03:00"},
        {"155", "222", "2019-03-06T08:00:00-03:00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cStat);
        TProcNFe p;
        p.PathNFe = Arquivo("nfe.xml", NFeXml(kKeySP));
        p.PathRetConsSitNFe = Arquivo("sit.xml", r.arg(c.cStat));
        p.Versao = "4.00";
        ASSERT_TRUE(p.GerarXML());
        // The protocol is written from the parts of the answer. Its cStat is the outer one, for
        // example 135, and not the 100 inside infProt, and cMsg comes out empty. The number is
        // used twice, in the Id and in nProt.
        EXPECT_EQ(p.XML_prot, QString("<protNFe versao=\"4.00\"><infProt Id=\"ID%1\"><tpAmb>2</tpAmb>"
                                      "<verAplic>SP_1</verAplic><chNFe>%2</chNFe><dhRecbto>%3</dhRecbto>"
                                      "<nProt>%1</nProt><digVal>d=</digVal><cStat>%4</cStat>"
                                      "<xMotivo>Situacao</xMotivo><cMsg></cMsg><xMsg></xMsg></infProt></protNFe>")
                                  .arg(c.nProt, kKeySP, c.dhRecbto, c.cStat));
        // In this mode the number shows up in XML_prot alone; the receipt mode, by contrast, also
        // fills nProt.
        EXPECT_TRUE(p.nProt.isEmpty());
    }
}

TEST_F(TProcNFeTest, FieldModeStateOffsetAndEscaping)
{
    // A TDateTime counts days, with the time as a fraction, so date and time are simply added. The
    // value has no zone: the offset in the expected text is added by the writer.
    const rtl::TDateTime recebido = rtl::EncodeDate(2019, 3, 5) + rtl::EncodeTime(10, 20, 30, 0);
    const struct {
        const char* nome;
        QString chave;
        const char* verAplic;
        const char* versao;
        const char* nProt;
        const char* dhRecbto;
        const char* id;
    } casos[] = {
        {"contingency authority: state of the key", kKeyAM, "SVRS201903", "4.00", "135", "2019-03-05T10:20:30-04:00",
         "ID135"},
        {"state of the application", kKeyAM, "SP_NFE_PL", "4.00", "135", "2019-03-05T10:20:30-03:00", "ID135"},
        {"2.00 without offset", kKeyAM, "SVRS201903", "2.00", "IDX9", "2019-03-05T10:20:30", "IDX9"},
    };
    // The offset comes from the application's state when verAplic names one, SP giving -03:00, and
    // otherwise from the key, 13 giving -04:00. Version 2.00 writes none. The Id gets the prefix
    // ID unless the number already begins with it: 135 becomes ID135 and IDX9 stays.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcNFe p;
        p.PathNFe = Arquivo("nfe.xml", NFeXml(c.chave));
        p.tpAmb = dfe::taHomologacao;
        p.verAplic = c.verAplic;
        p.dhRecbto = recebido;
        p.nProt = c.nProt;
        p.digVal = "dv=";
        p.cStat = 100;
        p.xMotivo = "Autorizado";
        p.Versao = c.versao;
        ASSERT_TRUE(p.GerarXML()) << p.Gerador().ListaDeAlertas.join("|").toStdString();
        EXPECT_EQ(p.XML_prot, QString("<protNFe versao=\"%1\"><infProt Id=\"%2\"><tpAmb>2</tpAmb><verAplic>%3"
                                      "</verAplic><chNFe>%4</chNFe><dhRecbto>%5</dhRecbto><nProt>%6</nProt>"
                                      "<digVal>dv=</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo>"
                                      "<cMsg>0</cMsg><xMsg></xMsg></infProt></protNFe>")
                                  .arg(c.versao, c.id, c.verAplic, c.chave, c.dhRecbto, c.nProt));
    }

    // The authority's text holds markup characters: the document stays well formed.
    TProcNFe p;
    p.PathNFe = Arquivo("nfe.xml", NFeXml(kKeySP));
    p.verAplic = "SP<1>";
    p.nProt = "135";
    p.xMotivo = "Rejeição: A & B <c>";
    p.xMsg = "\"aspas\" & 'apóstrofo'";
    p.Versao = "4.00";
    ASSERT_TRUE(p.GerarXML());
    EXPECT_TRUE(p.XML_prot.contains("<xMotivo>Rejeição: A &amp; B &lt;c&gt;</xMotivo>"));
    EXPECT_EQ(XmllintErrors(p.Gerador().ArquivoFormatoXML), "");
}

TEST_F(TProcNFeTest, MissingInputsBecomeAlerts)
{
    // Builds the expected alert. The tag goes in twice, as the name and as its description,
    // because these alerts use the same word for both.
    const auto alerta = [](const char* id, const char* tag, const char* msg) {
        return QString::fromUtf8("TAG: ID:%1/%2(%3) - %4.").arg(id, tag, tag, msg);
    };
    {
        // With nothing filled in, all three problems are reported in one call and in this order:
        // the document, its key, then the receipt or situation. No text is generated.
        TProcNFe p;
        EXPECT_FALSE(p.GerarXML());
        EXPECT_EQ(
            p.Gerador().ListaDeAlertas,
            (QStringList{alerta("XR04", "NFE", "Arquivo não encontrado"),
                         QString::fromUtf8("TAG: ID:XR01/ID/NFE(Numero da chave da NFe) - Nenhum valor informado."),
                         alerta("XR06", "RECIBO/SITUAÇÃO", "Arquivo não encontrado")}));
        EXPECT_EQ(p.Gerador().ArquivoFormatoXML, "");
    }
    // The conditional below picks the member that receives the path, so a single loop covers both
    // sources. The NF-e file exists in both rows, which leaves the one alert about the answer.
    const struct {
        const char* nome;
        bool recibo;
        QString esperado;
    } casos[] = {
        {"receipt file missing", true, alerta("XR06", "PROTOCOLO", "Arquivo não encontrado")},
        {"situation file missing", false, alerta("XR06", "SITUAÇÃO", "Arquivo não encontrado")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProcNFe p;
        p.PathNFe = Arquivo("nfe.xml", NFeXml(kKeySP));
        (c.recibo ? p.PathRetConsReciNFe : p.PathRetConsSitNFe) = dir.filePath("nao-existe.xml");
        EXPECT_FALSE(p.GerarXML());
        EXPECT_EQ(p.Gerador().ListaDeAlertas, QStringList{c.esperado});
        EXPECT_EQ(p.Gerador().ArquivoFormatoXML, "");
    }
    TProcNFe semNumero;
    semNumero.PathNFe = Arquivo("nfe.xml", NFeXml(kKeySP));
    // The file exists, but its one protocol belongs to another key and has no number. The document
    // and its key are found, so the only alert is about the protocol number.
    semNumero.PathRetConsReciNFe = Arquivo("rec.xml", "<r><protNFe><chNFe>1</chNFe></protNFe></r>");
    EXPECT_FALSE(semNumero.GerarXML());
    EXPECT_EQ(
        semNumero.Gerador().ListaDeAlertas,
        QStringList{QString::fromUtf8("TAG: ID:XR01/PROTOCOLO/NFe(Numero do protocolo) - Nenhum valor informado.")});
}
