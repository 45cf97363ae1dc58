// The NF-e component and its document collection: status-code sets, the contingency key, the
// NFC-e QR code, signing, validation, loading and saving.

#include "ServiceFixture.h"
#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "tests/fiscal_nfe/NFeDocs.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace dfe;

namespace {

// Section names join the model, the state or contingency service, and the environment: P is read
// for taProducao and H for taHomologacao. The NFCe_SP_H address already holds a "?", so the tests
// can check how more parameters are joined to it. Only NFe_SP_H has a status address.
const char* const kServicosNFCe = R"(; NFC-e addresses of the tests
[NFCe_SP_P]
URL-QRCode=https://sp.teste/qrcode
URL-ConsultaNFCe=https://sp.teste/consulta
[NFCe_SP_H]
URL-QRCode=https://sp.teste/qrcode?x=1
URL-ConsultaNFCe=https://sp.teste/consulta-h
[NFe_SP_H]
NfeAutorizacao_4.00=https://sp.teste/autorizacao
NfeStatusServico_4.00=https://sp.teste/status
[NFe_SVC-AN_H]
NfeAutorizacao_4.00=https://svcan.teste/autorizacao
[NFe_SVC-RS_H]
NfeAutorizacao_4.00=https://svcrs.teste/autorizacao
[NFCe_RJ_P]
URL-QRCode=https://rj.teste/qrcode
URL-ConsultaNFCe=https://rj.teste/consulta
)";

// The folder is declared before the component, so it is destroyed after it and the paths given to
// the component stay valid for its whole life.
struct NFeTeste {
    QTemporaryDir tmp;
    TRvdNFe nfe;
    NFeTeste()
    {
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kServicosNFCe);
        // Closing flushes the buffered text, so whoever opens the path from here on finds the
        // whole file.
        f.close();
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
        c.Arquivos().SetPathSchemas(ssltest::Schemas());
        c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
        c.Arquivos().PathNFe = tmp.filePath("nfe");
        // Signing writes no file by default; SaveRulesOfSigning turns this on for itself.
        c.Arquivos().Salvar = false;
        c.Geral().SetCSC("CSCTESTE0123");
        c.Geral().SetIdCSC("1");
        ssltest::ConfigurarOpenSSL(nfe.SSL());
    }
    // The model is set before Add, and it stays set for the rest of the test. Clearing infNFeSupl
    // makes sure that a QR code found after Assinar was put there by the signing and not by the
    // sample note. The collection owns the note, and the caller only borrows the reference.
    NotaFiscal& NFCe()
    {
        nfe.Configuracoes().Geral().SetModeloDF(moNFCe);
        NotaFiscal& n = nfe.NotasFiscais().Add();
        nfetest::NFCe400(n.NFe());
        n.NFe().infNFeSupl = {};
        return n;
    }
    // Leaves the model setting as it stands and adds one more note on each call, so calling it
    // twice gives two notes with the same sample data.
    NotaFiscal& NFe()
    {
        NotaFiscal& n = nfe.NotasFiscais().Add();
        nfetest::NFe400(n.NFe());
        return n;
    }
};

// A print layout of the tests: records what it was asked to print.
class TDANFeTeste : public TRvdDFeDANFeReport {
public:
    using TRvdDFeDANFeReport::TRvdDFeDANFeReport;
    QStringList Pedidos;
    // A null note is recorded as the bare word. That tells a request for one note, "DANFE " plus
    // its ID, from one made without naming a note.
    void ImprimirDANFE(nfe::TNFe* n) override { Pedidos << (n ? "DANFE " + n->infNFe.ID : QString("DANFE")); }
    void ImprimirDANFEPDF(nfe::TNFe* n) override { Pedidos << (n ? "PDF " + n->infNFe.ID : QString("PDF")); }
};

// Computes the hash outside the component, so the expected value does not come from the code under
// test. The text travels as an argument of its own and needs no quoting. If python3 cannot run,
// the result is empty and the comparison with the link fails.
QString Sha1Python(const QString& texto)
{
    QProcess p;
    p.start("python3",
            {"-c", "import hashlib,sys; print(hashlib.sha1(sys.argv[1].encode()).hexdigest().upper())", texto});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(NFeComponente, StatusSetsAndAuthorisation)
{
    const struct {
        int cStat;
        bool confirmada, cancelada;
    } codigos[] = {{100, true, false}, {110, true, false}, {150, true, false},  {301, true, false},
                   {302, true, false}, {303, true, false}, {101, false, true},  {135, false, true},
                   {151, false, true}, {155, false, true}, {104, false, false}, {0, false, false}};
    for (const auto& c : codigos) {
        EXPECT_EQ(TRvdNFe::CstatConfirmada(c.cStat), c.confirmada) << c.cStat;
        // In this table the processed set equals the confirmed set; a cancelled status such as 101
        // is not in it.
        EXPECT_EQ(TRvdNFe::CstatProcessado(c.cStat), c.confirmada) << c.cStat;
        EXPECT_EQ(TRvdNFe::CstatCancelada(c.cStat), c.cancelada) << c.cStat;
    }
    const struct {
        TdfeVersaoDF versao;
        TdfeModeloDF modelo;
        int uf;
        bool autorizacao;
    } casos[] = {{ve310, moNFCe, 13, false}, {ve310, moNFCe, 35, true}, {ve310, moNFe, 13, true},
                 {ve400, moNFCe, 13, true},  {ve200, moNFe, 35, false}, {ve300, moNFe, 35, false}};
    for (const auto& c : casos) EXPECT_EQ(TRvdNFe::EhAutorizacao(c.versao, c.modelo, c.uf), c.autorizacao) << c.uf;
}

TEST(NFeComponente, NamesLookupsAndStatus)
{
    NFeTeste t;
    TRvdNFe& c = t.nfe;
    EXPECT_EQ(c.GetNomeModeloDFe(), "NFe");
    EXPECT_EQ(c.SchemaNameForEvent("NfeRetAutorizacao"), "retEnviNFe");
    EXPECT_EQ(c.SchemaNameForEvent("NaoExiste"), "");
    // The event version is written with two decimals, so 1.0 becomes v1.00, and the model's name
    // stands between the event code and the version. Version 0 gives an empty name instead of a
    // file ending in v0.00.
    EXPECT_EQ(c.GerarNomeArqSchemaEvento(nfe::schEnvEPEC, 1.0), ssltest::Schemas() + "e110140NFe_v1.00.xsd");
    EXPECT_EQ(c.GerarNomeArqSchemaEvento(nfe::schEnvEPEC, 0), "");
    EXPECT_TRUE(c.GerarNomeArqSchema(nfe::LayNfeAutorizacao, 4.00).endsWith("nfe_v4.00.xsd"));

    const struct {
        TdfeTipoEmissao forma;
        const char* url;
    } formas[] = {{teNormal, "https://sp.teste/autorizacao"},
                  {teSVCAN, "https://svcan.teste/autorizacao"},
                  {teSVCRS, "https://svcrs.teste/autorizacao"}};
    for (const auto& f : formas) {
        // The emission form picks the section: teNormal reads NFe_SP_H, teSVCAN reads NFe_SVC-AN_H
        // and teSVCRS reads NFe_SVC-RS_H.
        c.Configuracoes().Geral().SetFormaEmissao(f.forma);
        double versao = 0;
        // The outputs start with values that cannot be right, so a call that leaves the address or
        // the version untouched fails the checks.
        QString url = "x", servico = "x", acao = "x";
        c.LerServicoDeParams(nfe::LayNfeAutorizacao, versao, url, servico, acao);
        EXPECT_EQ(url, f.url);
        EXPECT_DOUBLE_EQ(versao, 4.00);
    }
    // The contingency sections hold no status address, so the form goes back to normal before the
    // status service is looked up.
    c.Configuracoes().Geral().SetFormaEmissao(teNormal);
    EXPECT_EQ(c.LerVersaoDeParams(nfe::LayNfeStatusServico), "4.00");

    // Changing the model on a live component changes both its name and the schema file names it
    // builds.
    c.Configuracoes().Geral().SetModeloDF(moNFCe);
    EXPECT_EQ(c.GetNomeModeloDFe(), "NFCe");
    EXPECT_EQ(c.GerarNomeArqSchemaEvento(nfe::schEnvEPEC, 1.0), ssltest::Schemas() + "e110140NFCe_v1.00.xsd");

    // E-mail sets its status around the call, also when it fails.
    QList<TStatusRvdNFe> vistos;
    // The hook reads the status at the moment of the call, so the list keeps the order of the
    // changes: stNFeEmail on entry, and stIdle even though the sending raised an error.
    c.OnStatusChange = [&] { vistos << c.Status(); };
    EXPECT_EQ(ssltest::Mensagem([&] { c.EnviarEmail("a@b.c", "x"); }), "Componente RERuZuze não associado");
    EXPECT_EQ(vistos, (QList<TStatusRvdNFe>{stNFeEmail, stIdle}));
    // Setting the status it already has does not call the hook, so the list stays at two.
    c.SetStatus(stIdle);
    EXPECT_EQ(vistos.size(), 2);

    // NF-e failures go through the log with the doubled prefix and come as the NF-e exception.
    QStringList log;
    c.OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
    EXPECT_THROW(c.GerarException("ERRO: Nenhuma NF-e adicionada ao Lote"), ERvdNFeException);
    EXPECT_EQ(log, QStringList{"ERRO: ERRO: Nenhuma NF-e adicionada ao Lote"});
}

TEST(NFeComponente, ContingencyKey)
{
    nfe::TNFe n;
    n.Ide.tpNF = tnSaida;
    n.Ide.tpEmis = teFSDA;
    n.Ide.dEmi = rtl::EncodeDate(2019, 3, 3);
    n.Dest.EnderDest.cMun = 3550308;
    n.Dest.EnderDest.UF = "SP";
    n.Dest.CNPJCPF = "11222333000181";
    n.Total.ICMSTot.vNF = rtl::Currency(150);
    n.Total.ICMSTot.vICMS = rtl::Currency(18);
    const QString k = TRvdNFe::GerarChaveContingencia(n);
    // Reads as 35 (start of the city code), 5 (teFSDA), the 14-digit CNPJ, 00000000015000 (150.00
    // in cents), 1 (ICMS present), 2 (no ICMS ST), 03 (day) and the check digit. With weights 2 to
    // 9 repeated from the right the digits sum to 233; 233 mod 11 is 2, and 11 - 2 gives 9.
    EXPECT_EQ(k, "355112223330001810000000001500012039");

    // A recipient abroad gets 99 in place of a state code, and teNormal gives the digit 0.
    // Fourteen zeros follow although Dest.CNPJCPF still holds a number.
    n.Dest.EnderDest.UF = "EX";
    n.Ide.tpEmis = teNormal;
    EXPECT_TRUE(TRvdNFe::GerarChaveContingencia(n).startsWith("990" + QString(14, '0')));
}

TEST(NFeComponente, QRCode)
{
    NFeTeste t;
    TRvdNFe& c = t.nfe;
    const QString chave = nfetest::Chave(65);
    const rtl::TDateTime dh = rtl::EncodeDate(2019, 3, 5) + rtl::EncodeTime(10, 20, 30, 0);

    // Version 2, online, production.
    c.Configuracoes().Geral().VersaoQRCode = veqr200;
    const QString v2 = c.GetURLQRCode(35, taProducao, chave, "", dh, 10, 0, "abc=", 4.00);
    // Fields of version 2: key, QR version 2, environment 1 for production, and the CSC's id
    // without leading zeros. The hash covers these fields with the CSC added directly after them,
    // with no separator. The date, the values and the digest are passed in but do not show in this
    // link.
    const QString params = chave + "|2|1|1";
    EXPECT_EQ(v2, "https://sp.teste/qrcode?p=" + params + "|" + Sha1Python(params + "CSCTESTE0123"));

    // No setting on 4.00 gives version 2, as the setting veqr200 does.
    c.Configuracoes().Geral().VersaoQRCode = veqr000;
    EXPECT_EQ(c.GetURLQRCode(35, taProducao, chave, "", dh, 10, 0, "abc=", 4.00), v2);

    // Version 1 only when asked for; lower case for 35, upper for 33; "?" joins with "&".
    c.Configuracoes().Geral().VersaoQRCode = veqr100;
    const QString sp = c.GetURLQRCode(35, taHomologacao, chave, "11222333000181", dh, 10, 1.5, "abc=", 4.00);
    EXPECT_TRUE(sp.startsWith("https://sp.teste/qrcode?x=1&chNFe=" + chave +
                              "&nVersao=100&tpAmb=2&cDest=11222333000181&dhEmi="))
        << qPrintable(sp);
    // The digest goes in as the hex codes of its characters and is not decoded from base64 first:
    // "abc=" becomes 61 62 63 3d. Amounts carry two decimals, and the id is padded to six digits,
    // unlike in version 2.
    EXPECT_TRUE(sp.contains("&vNF=10.00&vICMS=1.50&digVal=6162633d&cIdToken=000001&cHashQRCode=")) << qPrintable(sp);
    // The final 3D against 3d above is what shows the letter case changing with the state.
    const QString rj = c.GetURLQRCode(33, taProducao, chave, "", dh, 10, 0, "abc=", 4.00);
    EXPECT_TRUE(rj.contains("&digVal=6162633D&")) << qPrintable(rj);
    EXPECT_TRUE(rj.startsWith("https://rj.teste/qrcode?chNFe=")) << qPrintable(rj);

    EXPECT_EQ(c.GetURLConsultaNFCe(35, taHomologacao, 4.00), "https://sp.teste/consulta-h");

    // An empty CSC raises an error; no link with a worthless hash is returned.
    c.Configuracoes().Geral().SetCSC("");
    EXPECT_EQ(ssltest::Mensagem([&] { c.GetURLQRCode(35, taProducao, chave, "", dh, 10, 0, "abc=", 4.00); }),
              "CSC não informado para o QR-Code da NFC-e");
}

TEST(NFeNotasFiscais, SignNFCeAndNFe)
{
    // Indenting changes the white space inside the signed element, so both forms must verify
    // against the signature and pass the schema.
    for (bool identar : {false, true}) {
        SCOPED_TRACE(identar);
        NFeTeste t;
        t.nfe.Configuracoes().Geral().IdentarXML = identar;
        t.nfe.Configuracoes().Geral().VersaoQRCode = veqr200;
        NotaFiscal& n = t.NFCe();
        n.Assinar();
        const QString xml = n.XMLAssinado();
        nfetest::GuardarSaida(identar ? "nfce-identada.xml" : "nfce.xml", xml);
        // The \s* parts accept the line breaks of the indented form. The pattern also fixes the
        // place of the block, directly before Signature, where the schema expects it.
        const QRegularExpression supl(
            R"(<infNFeSupl>\s*<qrCode><!\[CDATA\[https://sp\.teste/qrcode\?x=1\?p=[^\]]+\]\]></qrCode>\s*)"
            R"(<urlChave>https://sp\.teste/consulta-h</urlChave>\s*</infNFeSupl>\s*<Signature)");
        EXPECT_TRUE(supl.match(xml).hasMatch()) << qPrintable(xml.mid(xml.indexOf("</infNFe>"), 700));
        EXPECT_TRUE(ssltest::XmlsecErros(xml, {"infNFe"}).isEmpty())
            << qPrintable(ssltest::XmlsecErros(xml, {"infNFe"}));
        EXPECT_TRUE(nfetest::SchemaErrors(xml, "nfe_v4.00.xsd").isEmpty())
            << qPrintable(nfetest::SchemaErrors(xml, "nfe_v4.00.xsd"));
        // The component's own validation must agree with the separate schema check above.
        EXPECT_NO_THROW(n.Validar());
    }
    NFeTeste t;
    NotaFiscal& n = t.NFe();
    n.Assinar();
    nfetest::GuardarSaida("nfe.xml", n.XMLAssinado());
    EXPECT_FALSE(n.XMLAssinado().contains("infNFeSupl"));
    EXPECT_EQ(ssltest::XmlsecErros(n.XMLAssinado(), {"infNFe"}), "");

    // An issuer of another root fails before anything is signed.
    NotaFiscal& outra = t.NFe();
    outra.NFe().Emit.CNPJCPF = "11444777000161";
    // Mensagem gives this text when nothing was raised, so the check asks for some error without
    // fixing its wording.
    EXPECT_NE(ssltest::Mensagem([&] { outra.Assinar(); }), "(nada foi levantado)");
    // No XML was generated either, so the issuer is checked before the note is turned into text.
    EXPECT_TRUE(outra.XMLOriginal().isEmpty());
}

// The signature's values are read back from its own element, whatever the note's text holds.
TEST(NFeNotasFiscais, SignatureValuesReadFromTheSignature)
{
    NFeTeste t;
    NotaFiscal& n = t.NFe();
    // The note's text imitates parts of a signature. A search over the whole document for the
    // first "Reference URI" or "DigestValue" could stop here, ahead of the real Signature element.
    n.NFe().InfAdic.infCpl = "Reference URI=\"#outra\" DigestValue";
    n.Assinar();
    const QString xml = n.XMLAssinado();
    const TSignature& s = n.NFe().signature;
    EXPECT_EQ(s.URI, "#NFe" + n.NumID());
    // Takes the text between the first opening tag and its closing tag; the 2 skips the angle
    // brackets. The words planted in infCpl have no brackets around the tag name, so they do not
    // match.
    const auto valor = [&](const QString& tag) {
        const qsizetype de = xml.indexOf("<" + tag + ">") + tag.size() + 2;
        return xml.mid(de, xml.indexOf("</" + tag + ">") - de);
    };
    EXPECT_EQ(s.DigestValue, valor("DigestValue"));
    EXPECT_EQ(s.SignatureValue, valor("SignatureValue"));
    EXPECT_EQ(s.X509Certificate, valor("X509Certificate"));
    // Without this check, two empty values would also count as equal.
    EXPECT_FALSE(s.X509Certificate.isEmpty());
}

TEST(NFeNotasFiscais, SaveRulesOfSigning)
{
    for (bool apenasProcessadas : {false, true}) {
        NFeTeste t;
        t.nfe.Configuracoes().Arquivos().Salvar = true;
        // With this set, signing alone writes nothing even though Salvar is on. Without it,
        // Assinar writes the signed text to the NomeArq given beforehand.
        t.nfe.Configuracoes().Arquivos().SalvarApenasNFeProcessadas = apenasProcessadas;
        NotaFiscal& n = t.NFe();
        n.NomeArq = t.tmp.filePath("assinada.xml");
        n.Assinar();
        EXPECT_EQ(QFile::exists(n.NomeArq), !apenasProcessadas);
        if (!apenasProcessadas) { EXPECT_EQ(nfetest::LerArquivo(n.NomeArq), n.XMLAssinado()); }
    }
}

TEST(NFeNotasFiscais, ValidationFailure)
{
    for (bool exibir : {true, false}) {
        NFeTeste t;
        t.nfe.Configuracoes().Geral().ExibirErroSchema = exibir;
        NotaFiscal& n = t.NFe();
        // An empty issuer name breaks the schema. The XML is generated again afterwards so that
        // Validar sees the change.
        n.NFe().Emit.xNome.clear();
        n.GerarXML();
        const QString msg = ssltest::Mensagem([&] { n.Validar(); });
        const QString curta =
            "Falha na validação dos dados da nota: " + QString::number(n.NFe().Ide.nNF) + "\r\n" + n.Alertas();
        // Both texts are stored on the note whatever the setting; ExibirErroSchema only chooses
        // which of them the exception carries.
        EXPECT_EQ(n.ErroValidacao(), curta);
        EXPECT_TRUE(n.ErroValidacaoCompleto().startsWith(curta + "\r\n"));
        // The 2 stands for the CR LF after the short text, so some detail must really follow it.
        EXPECT_GT(n.ErroValidacaoCompleto().size(), curta.size() + 2);
        EXPECT_EQ(msg, exibir ? n.ErroValidacaoCompleto() : curta);
    }
}

TEST(NFeNotasFiscais, Loading)
{
    NFeTeste origem;
    NotaFiscal& a = origem.NFe();
    a.Assinar();
    const QString nfeA = a.XMLAssinado();
    // Cuts off whatever stands before the root element, so the note can be placed inside an
    // nfeProc.
    const QString corpoA = nfeA.mid(nfeA.indexOf("<NFe"));
    // Wraps the same signed note with a protocol of the given number. The digVal of "x" does not
    // match the note, and loading accepts it all the same.
    const auto proc = [&](const QString& nProt) {
        return "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + corpoA +
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>T</verAplic><chNFe>" + a.NumID() +
               "</chNFe><dhRecbto>2019-03-05T10:20:30-03:00</dhRecbto><nProt>" + nProt +
               "</nProt><digVal>x</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe></"
               "nfeProc>";
    };
    const struct {
        const char* nome;
        QString texto;
        int antes;
        bool resultado;
        // Holds one entry for each note expected in the collection, those held before included, so
        // its size is also the expected count. Two nfeProc must give two notes, not four, although
        // each has an NFe inside. A bare NFe has no protocol, hence the empty text.
        QStringList protocolos;
    } casos[] = {
        {"two nfeProc",
         proc("135000000000001") + "\r\n" + proc("135000000000002"),
         0,
         true,
         {"135000000000001", "135000000000002"}},
        {"NFe then nfeProc", corpoA + "\n" + proc("135000000000003"), 0, true, {"", "135000000000003"}},
        {"nothing readable, one held", "<nada/>", 1, false, {""}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        NFeTeste t;
        for (int i = 0; i < c.antes; ++i) t.NFe();
        EXPECT_EQ(t.nfe.NotasFiscais().LoadFromString(c.texto), c.resultado);
        ASSERT_EQ(t.nfe.NotasFiscais().Count(), c.protocolos.size());
        // Starts after the notes that were already there; the load is answerable only for what it
        // added.
        for (int i = c.antes; i < c.protocolos.size(); ++i)
            EXPECT_EQ(t.nfe.NotasFiscais().Items(i).NFe().procNFe.nProt, c.protocolos[i]) << i;
    }

    // LoadFromFile names only the entries it added; a signed text with characters outside
    // Latin-1 keeps its bytes through a load and a save and still verifies.
    NFeTeste t;
    NotaFiscal& b = t.NFe();
    b.NFe().InfAdic.infCpl = "Preço em € e ő";
    // Accents must stay in the text, or the characters this case is about would not reach the
    // signed XML. The assertion on the bytes below makes sure that they did.
    t.nfe.Configuracoes().Geral().RetirarAcentos = false;
    b.Assinar();
    const QByteArray bytes = b.XMLAssinado().toUtf8();
    ASSERT_TRUE(bytes.contains("€ e ő"));
    ASSERT_EQ(ssltest::XmlsecErros(b.XMLAssinado(), {"infNFe"}), "");
    const QString arquivo = t.tmp.filePath("carregar.xml");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ASSERT_TRUE(t.nfe.NotasFiscais().LoadFromFile(arquivo));
    ASSERT_EQ(t.nfe.NotasFiscais().Count(), 2);
    // The note already held keeps its empty name; only the loaded one at index 1 receives the
    // path.
    EXPECT_TRUE(t.nfe.NotasFiscais().Items(0).NomeArq.isEmpty());
    NotaFiscal& lida = t.nfe.NotasFiscais().Items(1);
    EXPECT_EQ(lida.NomeArq, arquivo);
    // The loaded text is used as it came. Writing it again from the fields could change a byte and
    // break the signature.
    EXPECT_EQ(lida.XMLAssinado(), lida.XMLOriginal());
    const QString copia = t.tmp.filePath("copia.xml");
    ASSERT_TRUE(lida.GravarXML(copia));
    QFile g(copia);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray gravado = g.readAll();
    EXPECT_EQ(gravado, bytes);
    EXPECT_EQ(ssltest::XmlsecErros(QString::fromUtf8(gravado), {"infNFe"}), "");
}

// A file of many documents loads in one pass: 40,000 small ones (2 MB) split one by one took most
// of a minute when each split copied the rest of the text; the bound is generous for a loaded machine.
TEST(NFeNotasFiscais, ManyDocumentsLoadInOnePass)
{
    NFeTeste t;
    constexpr int kDocumentos = 40000;
    QString texto;
    for (int i = 0; i < kDocumentos; ++i)
        texto += QStringLiteral("<NFe><infNFe versao=\"4.00\" Id=\"NFe%1\"/></NFe>\n").arg(i, 8, 10, QLatin1Char('0'));
    // Each document takes 52 characters with its line break, so 40,000 of them make 2,080,000. The
    // check keeps the test from shrinking unnoticed.
    ASSERT_GT(texto.size(), 2000000);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(t.nfe.NotasFiscais().LoadFromString(texto));
    // Read before the checks, so that only the loading is timed.
    const qint64 ms = relogio.elapsed();
    ASSERT_EQ(t.nfe.NotasFiscais().Count(), kDocumentos);
    // The last note holds the last number, 39999 padded to eight digits, so the order of the text
    // is kept.
    EXPECT_TRUE(t.nfe.NotasFiscais().Items(kDocumentos - 1).XMLOriginal().contains("NFe00039999"));
    EXPECT_LT(ms, 15000) << ms << " ms";
}

TEST(NFeNotasFiscais, SavingAndPrinting)
{
    NFeTeste t;
    t.nfe.Configuracoes().Arquivos().EmissaoPathNFe = true;
    NotaFiscal& n = t.NFe();
    n.GerarXML();
    // With EmissaoPathNFe on, the folder is worked out from the emission date and the issuer, here
    // for model 55. GravarXML without arguments must reach the same folder and leave the full name
    // in NomeArq.
    const QString esperado =
        t.nfe.Configuracoes().Arquivos().GetPathNFe(n.NFe().Ide.dEmi, n.NFe().Emit.CNPJCPF, n.NFe().Emit.IE, 55);
    ASSERT_TRUE(n.GravarXML());
    EXPECT_EQ(QFileInfo(n.NomeArq).fileName(), n.NumID() + "-nfe.xml");
    EXPECT_EQ(QDir::cleanPath(QFileInfo(n.NomeArq).path()), QDir::cleanPath(esperado));
    EXPECT_TRUE(QFile::exists(n.NomeArq));

    const QString comPasta = t.tmp.filePath("outra/nota.xml");
    // A name that brings its own folder wins over the path argument. The folder "outra" does not
    // exist yet, so the saving has to create it.
    ASSERT_TRUE(n.GravarXML(comPasta, t.tmp.filePath("ignorada")));
    EXPECT_EQ(n.NomeArq, comPasta);
    EXPECT_TRUE(QFile::exists(comPasta));

    QBuffer buf;
    EXPECT_TRUE(n.GravarStream(buf));
    EXPECT_EQ(buf.data(), n.XMLOriginal().toUtf8());

    // A note without an ID has nothing to build a file name from, so this raises an error. The
    // reference n is used again further down, so adding a note must not move the ones already
    // held.
    NotaFiscal& semChave = t.nfe.NotasFiscais().Add();
    EXPECT_EQ(ssltest::Mensagem([&] { semChave.CalcularNomeArquivoCompleto(); }), "ID Inválido. Impossível Salvar XML");

    EXPECT_EQ(ssltest::Mensagem([&] { n.Imprimir(); }), "Componente DANFe não associado.");
    // The note's message follows the model, DANFe or DANFCe, while the collection's message says
    // DANFE even with the model on NFC-e.
    t.nfe.Configuracoes().Geral().SetModeloDF(moNFCe);
    EXPECT_EQ(ssltest::Mensagem([&] { n.Imprimir(); }), "Componente DANFCe não associado.");
    EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.NotasFiscais().ImprimirPDF(); }), "Componente DANFE não associado.");

    EXPECT_EQ(ssltest::Mensagem([&] { n.EnviarEmail("a@b.c", "x"); }), "Componente RERuZuze não associado");
    EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.ImprimirEventoPDF(); }), "Componente DANFE não associado.");

    rvd::TRvdComponent outro;
    // The constructor itself refuses an owner of another type, so no collection comes into being.
    EXPECT_EQ(ssltest::Mensagem([&] { TNotasFiscais x(&outro); }), "AOwner deve ser do tipo TRvdNFe");
}

// Component and layout point at each other, and the link must stay the same on both sides whoever
// sets it, replaces it or is destroyed first.
TEST(NFeComponente, DANFeLink)
{
    NFeTeste t;
    {
        TDANFeTeste danfe;
        t.nfe.SetDANFE(&danfe);
        EXPECT_EQ(danfe.RvdNFe(), &t.nfe);
        NotaFiscal& n = t.NFe();
        n.GerarXML();
        n.Imprimir();
        t.nfe.NotasFiscais().ImprimirPDF();
        // Printing through the note hands over that note; the collection makes one request with a
        // null note.
        EXPECT_EQ(danfe.Pedidos, (QStringList{"DANFE " + n.NFe().infNFe.ID, "PDF"}));
        // The test layout does not override this method, so the base raises an error naming the
        // class of the actual object.
        EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.ImprimirInutilizacao(); }),
                  "ImprimirINUTILIZACAO não implementado em: TDANFeTeste");

        TDANFeTeste outra;
        // Linking from the layout's side replaces the former layout and clears its pointer, so two
        // layouts never claim the same component.
        outra.SetRvdNFe(&t.nfe);
        EXPECT_EQ(t.nfe.DANFE(), &outra);
        EXPECT_EQ(danfe.RvdNFe(), nullptr);
        t.nfe.SetDANFE(&danfe);
        EXPECT_EQ(outra.RvdNFe(), nullptr);
    }
    // The linked layout was destroyed at the end of the block, and the component must not keep a
    // pointer to it.
    EXPECT_EQ(t.nfe.DANFE(), nullptr);

    // The opposite order: this layout outlives its component, whose destruction has to clear the
    // pointer.
    TDANFeTeste fica;
    {
        TRvdNFe efemero;
        efemero.SetDANFE(&fica);
    }
    EXPECT_EQ(fica.RvdNFe(), nullptr);
}
