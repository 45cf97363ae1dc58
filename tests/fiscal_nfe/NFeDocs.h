/*
 * Fills NF-e and NFC-e models with fixed data, turns them into XML, and helps tests to check and
 * keep the result. Cabecalho lays down the common part, Item adds products, and NFe400, NFCe400
 * and NFe310 build whole documents on the two. Escrever then runs the writer over the model, and
 * its text can go to SchemaErrors, be compared with a file read by LerArquivo from GoldenPath, or
 * be stored by GuardarSaida. Dates, numbers and codes are constants, so that the same document
 * comes out on each run. NFeFixture holds the time zone mode steady meanwhile.
 */
#pragma once
// Small complete documents for the writer and reader tests, and the checks they share: schema
// validation through xmllint against the Schemas folder beside the test program, golden files.

#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/core/util/dfeAuxiliar.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/rtl/DateUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace nfetest {

using namespace nfe;

inline const rtl::TDateTime kEmissao = rtl::EncodeDate(2019, 3, 5) + rtl::EncodeTime(10, 20, 30, 0);
inline const QString kCSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");

// Model and number are the parts that vary. The remaining arguments repeat what Cabecalho writes
// into the document: state 35, the issue date, the issuer's CNPJ and series 1.
inline QString Chave(int modelo = 55, int numero = 1)
{
    return dfe::BuildAccessKey(35, kEmissao, "11222333000181", 1, numero, 1, 24681357, modelo);
}

// xmllint's complaints about xml against the named schema of the Schemas folder; "" when valid.
inline QString SchemaErrors(const QString& xml, const QString& schema)
{
    const QString xsd = QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/") + schema;
    // Every failure to run the check gives a text instead of "", so a missing schema cannot pass
    // for a valid document.
    if (!QFile::exists(xsd)) return QStringLiteral("schema not found: ") + xsd;
    QTemporaryDir dir;
    QFile f(dir.filePath("doc.xml"));
    if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write");
    f.write(xml.toUtf8());
    // Closing flushes the text to disk before the other process reads it.
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), xsd, f.fileName()});
    // This is false after a minute without an end, and also when xmllint could not be started at
    // all.
    if (!p.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return QString::fromUtf8(p.readAllStandardError());
    return QString();
}

// Keeps a document the test wrote under $MIRAV_TEST_OUTPUT/fiscal/<suite.test>/, so that tools outside
// the tests (scripts/check-fiscal-output: xmllint --schema, xmlsec1) can check every one of them.
// Documents with a dummy signature are named "*-sem-assinatura-valida.xml". Returns the path.
inline QString GuardarSaida(const QString& nome, const QByteArray& conteudo)
{
    // The folder comes from the environment first, then from the path set at build time if there
    // is one, and finally from test-output under the current directory.
    QString raiz = qEnvironmentVariable("MIRAV_TEST_OUTPUT");
#ifdef MIRAV_TEST_OUTPUT_PADRAO
    // Test programs run with an environment of their own still keep their documents in the build's folder.
    if (raiz.isEmpty()) raiz = QStringLiteral(MIRAV_TEST_OUTPUT_PADRAO);
#endif
    if (raiz.isEmpty()) raiz = QDir::current().filePath(QStringLiteral("test-output"));
    // Null when no test is running, for example in code called from outside a test body, and then
    // the folder is named sem-teste.
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString teste = t ? QString::fromUtf8(t->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(t->name())
                            : QStringLiteral("sem-teste");
    const QString pasta = raiz + QStringLiteral("/fiscal/") + teste;
    // Creates the missing parents too. Parameterised tests need that, as their names contain
    // slashes: Casos/Suite.Teste/0 becomes three nested folders.
    QDir().mkpath(pasta);
    const QString caminho = pasta + QLatin1Char('/') + nome;
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write(conteudo);
    return caminho;
}
inline QString GuardarSaida(const QString& nome, const QString& conteudo)
{
    return GuardarSaida(nome, conteudo.toUtf8());
}

inline QString GoldenPath(const QString& nome)
{
    return QStringLiteral(MIRAV_NFE_GOLDEN_DIR) + QLatin1Char('/') + nome;
}

// A file that cannot be opened reads as an empty string, so comparing a written document with a
// missing golden file fails.
inline QString LerArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// The header, issuer and recipient of every document below.
inline void Cabecalho(TNFe& n, double versao, int modelo)
{
    n.infNFe.SetVersao(versao);
    // The key holds the state, date, CNPJ, model, series and number that are also set one by one
    // below. Change one of them here and Chave must change with it.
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
    ide.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
    ide.verProc = "Mirav 1.0";
    TEmit& e = n.Emit;
    e.CNPJCPF = "11222333000181";
    e.xNome = "Loja Teste";
    e.EnderEmit.xLgr = "Rua A";
    e.EnderEmit.nro = "100";
    e.EnderEmit.xBairro = "Centro";
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = "Sao Paulo";
    e.EnderEmit.UF = "SP";
    e.EnderEmit.CEP = 1001000;
    e.IE = "123456789110";
    // An NFC-e is left without a recipient, since a consumer sale need not name the buyer. The
    // NF-e goes to a person identified by CPF who is not an ICMS taxpayer.
    if (modelo == 55) {
        TDest& d = n.Dest;
        d.CNPJCPF = "11144477735";
        d.xNome = "Cliente";
        d.EnderDest.xLgr = "Rua B";
        d.EnderDest.nro = "S/N";
        d.EnderDest.xBairro = "Vila";
        d.EnderDest.cMun = 3550308;
        d.EnderDest.xMun = "Sao Paulo";
        d.EnderDest.UF = "SP";
        d.indIEDest = inNaoContribuinte;
    }
    // Fixed texts that fill the signature group, which Escrever asks the writer to print. They
    // sign nothing, so a document can satisfy the schema but not a signature check.
    n.signature.DigestValue = "ZGlnZXN0";
    n.signature.SignatureValue = "c2lnbmF0dXJl";
    n.signature.X509Certificate = "Y2VydA==";
}

// Adds a product with no taxes and returns it for the caller to fill them in. The quantity is 1,
// so the unit price and the total are the same value.
inline TDetCollectionItem& Item(TNFe& n, const char* cProd, const char* cfop, double valor)
{
    TDetCollectionItem& d = n.Det.New();
    TProd& p = d.Prod;
    // Counted after New, so the first item gets number 1.
    p.nItem = n.Det.Count();
    p.cProd = cProd;
    p.cEAN = "SEM GTIN";
    p.xProd = QStringLiteral("Produto ") + cProd;
    p.NCM = "22030000";
    p.CFOP = cfop;
    p.uCom = "UN";
    p.qCom = 1;
    p.vUnCom = valor;
    p.vProd = valor;
    p.cEANTrib = "SEM GTIN";
    p.uTrib = "UN";
    p.qTrib = 1;
    p.vUnTrib = valor;
    p.IndTot = itSomaTotalNFe;
    return d;
}

// NF-e 4.00: ICMS00 with FCP and ICMS60 to a final consumer, transport, two instalments, a card
// payment and the technical responsible with its CSRT hash.
inline void NFe400(TNFe& n)
{
    Cabecalho(n, 4.00, 55);
    n.Ide.indFinal = cfConsumidorFinal;
    n.Ide.indPres = pcPresencial;
    TDetCollectionItem& a = Item(n, "001", "5102", 100);
    // Replaces the SEM GTIN text put in by Item. Both fields change together because the product
    // is sold and taxed in the same unit.
    a.Prod.cEAN = "7891000315507";
    a.Prod.cEANTrib = "7891000315507";
    TICMS& i1 = a.Imposto.ICMS;
    i1.CST = cst00;
    i1.modBC = dbiValorOperacao;
    i1.vBC = 100;
    i1.pICMS = 18;
    i1.vICMS = 18;
    i1.pFCP = 2;
    i1.vFCP = 2;
    a.Imposto.PIS.CST = pis01;
    a.Imposto.PIS.vBC = 100;
    a.Imposto.PIS.pPIS = 1.65;
    a.Imposto.PIS.vPIS = 1.65;
    a.Imposto.COFINS.CST = cof01;
    a.Imposto.COFINS.vBC = 100;
    a.Imposto.COFINS.pCOFINS = 7.6;
    a.Imposto.COFINS.vCOFINS = 7.6;
    a.infAdProd = "Lote 12";
    TDetCollectionItem& b = Item(n, "002", "5405", 50);
    b.Imposto.ICMS.orig = oeEstrangeiraAdquiridaBrasil;
    b.Imposto.ICMS.CST = cst60;
    b.Imposto.PIS.CST = pis04;
    b.Imposto.COFINS.CST = cof04;
    // The totals are typed in, not summed, and must follow the items. Item 001 alone has a tax
    // base: 18% of 100 gives 18, 2% gives the FCP, and 1.65 and 7.6 are PIS and COFINS. Products
    // add up to 100 + 50 = 150.
    TICMSTot& t = n.Total.ICMSTot;
    t.vBC = 100;
    t.vICMS = 18;
    t.vFCP = 2;
    t.vProd = 150;
    t.vPIS = 1.65;
    t.vCOFINS = 7.6;
    t.vNF = 150;
    TTransp& tr = n.Transp;
    tr.modFrete = mfContaEmitente;
    tr.Transporta.CNPJCPF = "11444777000161";
    tr.Transporta.xNome = "Transportes Rapidos";
    tr.Transporta.IE = "ISENTO";
    tr.Transporta.xEnder = "Rua C, 10";
    tr.Transporta.xMun = "Sao Paulo";
    tr.Transporta.UF = "SP";
    tr.veicTransp.placa = "ABC1234";
    tr.veicTransp.UF = "SP";
    TVolCollectionItem& vol = tr.Vol.New();
    vol.qVol = 2;
    vol.esp = "CAIXA";
    vol.pesoL = 10.5;
    vol.pesoB = 11;
    n.Cobr.Fat.nFat = "1";
    n.Cobr.Fat.vOrig = 150;
    n.Cobr.Fat.vLiq = 150;
    // Gives 001 due on 5 April and 002 due on 5 May 2019, each of 75, which together make the 150
    // of the invoice and of the card payment.
    for (int k = 1; k <= 2; ++k) {
        TDupCollectionItem& d = n.Cobr.Dup.New();
        d.nDup = QStringLiteral("00%1").arg(k);
        d.dVenc = rtl::EncodeDate(2019, 3 + k, 5);
        d.vDup = 75;
    }
    TpagCollectionItem& p = n.pag.New();
    p.indPag = ipPrazo;
    p.tPag = fpCartaoCredito;
    p.vPag = 150;
    p.tpIntegra = tiPagNaoIntegrado;
    p.CNPJ = "11444777000161";
    p.tBand = bcVisa;
    p.cAut = "123456";
    n.InfAdic.infCpl = "Pedido 42";
    n.infRespTec.CNPJ = "11222333000181";
    n.infRespTec.xContato = "Suporte Mirav";
    n.infRespTec.email = "suporte@mirav.com.br";
    n.infRespTec.fone = "1133334444";
}

inline QString QrCode(const QString& chave)
{
    // What follows the key is fixed text. The closing digits are not computed from the key, so
    // they have the form of a hash and nothing more.
    return "https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx?p=" + chave +
           "|2|2|1|0123456789ABCDEF0123456789ABCDEF01234567";
}

// NFC-e 4.00 of a Simples Nacional issuer in homologation (CSOSN 102), paid in cash with change.
inline void NFCe400(TNFe& n)
{
    Cabecalho(n, 4.00, 65);
    n.Ide.tpAmb = taHomologacao;
    n.Ide.indFinal = cfConsumidorFinal;
    n.Ide.indPres = pcPresencial;
    n.Emit.CRT = crtSimplesNacional;
    TDetCollectionItem& a = Item(n, "010", "5102", 10);
    a.Imposto.ICMS.CSOSN = csosn102;
    a.Imposto.PIS.CST = pis99;
    a.Imposto.COFINS.CST = cof99;
    n.Total.ICMSTot.vProd = 10;
    n.Total.ICMSTot.vNF = 10;
    n.Transp.modFrete = mfSemFrete;
    TpagCollectionItem& p = n.pag.New();
    p.indPag = ipVista;
    p.tPag = fpDinheiro;
    p.vPag = 12;
    // 12 paid less 2 of change equals the total of 10. The three values have to change together.
    n.pag.vTroco = 2;
    // The same call with model 65 that Cabecalho used for the document's ID, so the QR code points
    // to this very document.
    n.infNFeSupl.qrCode = QrCode(Chave(65));
    n.infNFeSupl.urlChave = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
}

// NF-e 3.10: one ICMS00 item, no payment group.
inline void NFe310(TNFe& n)
{
    Cabecalho(n, 3.10, 55);
    TDetCollectionItem& a = Item(n, "001", "5102", 100);
    // Item wrote SEM GTIN into both fields. This older layout is tested with them empty.
    a.Prod.cEAN.clear();
    a.Prod.cEANTrib.clear();
    TICMS& i1 = a.Imposto.ICMS;
    i1.CST = cst00;
    i1.modBC = dbiValorOperacao;
    i1.vBC = 100;
    i1.pICMS = 18;
    i1.vICMS = 18;
    a.Imposto.PIS.CST = pis07;
    a.Imposto.COFINS.CST = cof07;
    n.Total.ICMSTot.vBC = 100;
    n.Total.ICMSTot.vICMS = 18;
    n.Total.ICMSTot.vProd = 100;
    n.Total.ICMSTot.vNF = 100;
    n.Transp.modFrete = mfSemFrete;
}

// Writes with the signature always present and the technical responsible's CSRT set.
inline QString Escrever(TNFe& n, QStringList* alertas = nullptr)
{
    TNFeW w(n);
    // The options and the CSRT have to be set before GerarXml, which reads them while it writes.
    // The alerts and the text are taken from the generator afterwards.
    w.Opcoes().GerarTagAssinatura = dfe::taSempre;
    w.IdCSRT = 1;
    w.CSRT = kCSRT;
    w.GerarXml();
    if (alertas) *alertas = w.Gerador().ListaDeAlertas;
    return w.Gerador().ArquivoFormatoXML;
}

// The time zone setting is shared by the whole process. SetUp remembers the mode it finds and sets
// a fixed one, and TearDown puts the old one back, so other tests in the program are not affected.
class NFeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        modo = dfe::TimeZoneConfInstance().ModoDeteccao();
        dfe::TimeZoneConfInstance().SetModoDeteccao(dfe::tzPCN);
    }
    void TearDown() override { dfe::TimeZoneConfInstance().SetModoDeteccao(modo); }
    dfe::TTimeZoneModoDeteccao modo = dfe::tzSistema;
};

} // namespace nfetest
