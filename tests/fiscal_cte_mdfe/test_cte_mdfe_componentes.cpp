// The CT-e and MDF-e components against the fake tax server: signing checked by xmlsec1 and the
// published schemas, loading the saved files back, the sends with their limits and answers, the
// events with what the component fills in, the manifests not closed, and e-mail to an SMTP sink.

#include "CteDocs.h"
#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/cte_mdfe/RvdCTeWebServices.h"
#include "fiscal/cte_mdfe/RvdMDFe.h"
#include "fiscal/cte_mdfe/RvdMDFeWebServices.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/rvd/RvdCompress.h"
#include "tests/fiscal_ssl/SslFixture.h"
#include "tests/support/SmtpSink.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include <gmock/gmock.h>

using namespace dfe;
using ::testing::HasSubstr;

namespace {

// Namespace and element name joined by a colon, naming the element that carries the signed Id.
// XmlsecErros needs the constant that fits the document: a CT-e and a CT-e OS share infCte, while
// events are signed on infEvento.
const QString kIdCte = QStringLiteral("http://www.portalfiscal.inf.br/cte:infCte");
const QString kIdMdfe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe:infMDFe");
const QString kIdEventoCte = QStringLiteral("http://www.portalfiscal.inf.br/cte:infEvento");
const QString kIdEventoMdfe = QStringLiteral("http://www.portalfiscal.inf.br/mdfe:infEvento");

// The gmock matchers and failure messages work on std::string; the text is converted as UTF-8, so
// accented messages compare correctly.
std::string S(const QString& s) { return s.toStdString(); }

// Ends with a slash, so callers append the schema's file name directly. The schemas are looked up
// beside the test program.
QString Pasta(const QString& tipo) { return QCoreApplication::applicationDirPath() + "/Schemas/" + tipo + "/"; }

// A print component of the tests: writes a small PDF where the layouts would.
class TDacteTeste : public TRvdCTeDACTEClass {
public:
    using TRvdCTeDACTEClass::TRvdCTeDACTEClass;
    // The name is appended straight to PathPDF(), which therefore has to end in a separator. The
    // e-mail test looks for this same name, key plus "-cte.pdf", in the message.
    void ImprimirDACTEPDF(CteMdfe::TCTe* cte) override
    {
        QFile f(PathPDF() + CteMdfe::ChaveDoId(cte->Id) + "-cte.pdf");
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4 teste");
    }
};

// Both components with one services file: every service on its own path of the fake server,
// answered by the scenario its action names.
struct Teste {
    // Declared before the components, so it is destroyed after them and the folder with their
    // settings and saved files outlives both.
    QTemporaryDir tmp;
    TRvdCTe cte;
    TRvdMDFe mdfe;
    // The base path of this fixture on the fake server. Requests and prepared answers are found by
    // it, which keeps one test's traffic apart from another's.
    QString caminho = ssltest::NovoCaminho();

    // The map replaces the default action of single services. Its keys carry the document prefix
    // and no version, for example "CTeRecepcaoOS" or "MDFeConsNaoEnc".
    explicit Teste(const QMap<QString, QString>& acoes = {})
    {
        const QStringList servicosCte{"CTeStatusServico_4.00", "CTeRecepcaoSinc_4.00", "CTeRecepcaoOS_4.00",
                                      "CTeConsulta_4.00", "RecepcaoEvento_4.00"};
        const QStringList servicosMdfe{"MDFeStatusServico_3.00", "MDFeRecepcao_3.00",   "MDFeRetRecepcao_3.00",
                                       "MDFeConsulta_3.00",      "RecepcaoEvento_3.00", "MDFeConsNaoEnc_3.00"};
        // The ordinary scenarios, used for the services the test does not override.
        const QMap<QString, QString> padrao{
            {"CTeStatusServico", "urn:mirav:cte:status"},      {"CTeRecepcaoSinc", "urn:mirav:cte:recepcao"},
            {"CTeRecepcaoOS", "urn:mirav:cte:recepcaoos"},     {"CTeConsulta", "urn:mirav:cte:consulta"},
            {"CTeRecepcaoEvento", "urn:mirav:cte:evento"},     {"MDFeRecepcao", "urn:mirav:mdfe:recepcao"},
            {"MDFeRetRecepcao", "urn:mirav:mdfe:retrecepcao"}, {"MDFeRecepcaoEvento", "urn:mirav:mdfe:evento"},
            {"MDFeConsNaoEnc", "urn:mirav:mdfe:naoenc"},       {"MDFeStatusServico", "urn:mirav:mdfe:status"},
            {"MDFeConsulta", "urn:mirav:mdfe:consulta"}};
        auto acao = [&](const QString& modelo, const QString& s) {
            // Drops the version and adds the document prefix where it is lacking:
            // "CTeConsulta_4.00" gives "CTeConsulta", and "RecepcaoEvento_4.00" gives
            // "CTeRecepcaoEvento". The prefix is needed because both lists have a service called
            // RecepcaoEvento.
            const QString nome = s.section('_', 0, 0);
            const QString chave = nome.startsWith(modelo) ? nome : modelo + nome;
            return acoes.value(chave, padrao.value(chave));
        };
        // The section is the one for MS in the test environment, the state and environment set in
        // the loop below. SoapAction names the section that holds the actions.
        QString ini = "[CTe_MS_H]\nSoapAction=ACOES_CTE\n";
        // Unlike the action keys, the path gets the prefix without a look at the name, so
        // "CTeRecepcaoSinc_4.00" is served at "CTeCTeRecepcaoSinc" while "RecepcaoEvento_4.00" is
        // at "CTeRecepcaoEvento". Pedidos and Resposta have to be given these path names.
        for (const QString& s : servicosCte) ini += s + "=" + Url("CTe" + s.section('_', 0, 0)) + "\n";
        ini += "[MDFe_MS_H]\nSoapAction=ACOES_MDFE\n";
        for (const QString& s : servicosMdfe) ini += s + "=" + Url("MDFe" + s.section('_', 0, 0)) + "\n";
        ini += "[ACOES_CTE]\n";
        for (const QString& s : servicosCte) ini += s + "=" + acao("CTe", s) + "\n";
        ini += "[ACOES_MDFE]\n";
        for (const QString& s : servicosMdfe) ini += s + "=" + acao("MDFe", s) + "\n";
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        // An ASSERT macro cannot be used in a constructor because it returns from the function, so
        // a failure here is recorded and the setup goes on.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        // Closed before the components are given the path, so that they read the complete file.
        f.close();
        // The two classes differ, so both pointers are cast to the shared base to form one list
        // and receive the same settings.
        for (TRvdDocTransporte* d : {static_cast<TRvdDocTransporte*>(&cte), static_cast<TRvdDocTransporte*>(&mdfe)}) {
            TConfiguracoes& c = d->Configuracoes();
            c.Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
            c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
            c.Geral().Salvar = false;
            c.WebServices().SetUF("MS");
            c.WebServices().SetAmbiente(taHomologacao);
            d->PathEvento = tmp.filePath("eventos");
            ssltest::ConfigurarOpenSSL(d->SSL());
        }
        // The schema folders differ by document type, so they are set outside the shared loop.
        cte.Configuracoes().Arquivos().SetPathSchemas(Pasta("CTe"));
        mdfe.Configuracoes().Arquivos().SetPathSchemas(Pasta("MDFe"));
        cte.PathCTe = tmp.filePath("cte");
        mdfe.PathMDFe = tmp.filePath("mdfe");
    }
    QString Url(const QString& servico) const { return ssltest::Url(caminho + "/" + servico); }
    // Gives back the requests the fake server has kept for one service of this fixture, in the
    // path naming used by the constructor.
    QList<QJsonObject> Pedidos(const QString& servico) const { return ssltest::Requisicoes(caminho + "/" + servico); }
    Conhecimento& NovoCte(int numero = 7)
    {
        Conhecimento& c = cte.Conhecimentos().Add();
        // Replaces the whole model, including whatever Add() had put into it. A test that looks at
        // the defaults of a new item has to call Add() itself.
        c.CTe() = ctetest::Cte(numero);
        return c;
    }
    Manifesto& NovoMdfe(int numero = 3)
    {
        // Works as NovoCte does. The reference is to the item inside the list, so later changes
        // through it reach the document that is sent.
        Manifesto& m = mdfe.Manifestos().Add();
        m.MDFe() = ctetest::Mdfe(numero);
        return m;
    }
    // The answer the fake server gives on a path for the scenarios that take it from the test.
    void Resposta(const QString& servico, const QString& corpo) const
    {
        // The file name is the path without its first character, with everything but letters,
        // digits, dash and dot turned into an underscore: "/a/MDFeMDFeRetRecepcao" becomes
        // "a_MDFeMDFeRetRecepcao". The server has to form the same name, and the file has to be
        // there before the send.
        QString nome;
        for (QChar ch : QString(caminho + "/" + servico).mid(1))
            nome += ch.isLetterOrNumber() || ch == '-' || ch == '.' ? ch : QChar('_');
        const QString pasta = ssltest::Fixture() + "/server/answers";
        QDir().mkpath(pasta);
        ssltest::GravarBytes(pasta + "/" + nome, corpo.toUtf8());
    }
};

QString Envelope(const QString& corpo)
{
    // The body is inserted as it is, so it has to be well-formed XML already.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
           "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
           "<soap:Body><resultado>" +
           corpo + "</resultado></soap:Body></soap:Envelope>";
}

QString Protocolo(const QString& tag, const QString& chaveTag, const QString& chave, const QString& nProt, int cStat)
{
    // The two tag names choose between the CT-e and MDF-e forms. The version is written as 4.00,
    // so a caller that needs the MDF-e layout replaces it in the result.
    return "<" + tag + " versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SVRS202612</verAplic><" + chaveTag + ">" +
           chave + "</" + chaveTag + "><dhRecbto>2026-12-17T10:31:00-03:00</dhRecbto><nProt>" + nProt +
           "</nProt><digVal>AAAAAAAAAAAAAAAAAAAAAAAAAAA=</digVal><cStat>" + QString::number(cStat) +
           "</cStat><xMotivo>Autorizado o uso</xMotivo></infProt></" + tag + ">";
}

// Every request the fake server kept for the test's paths presented the company's certificate.
void TodosComCertificado(const Teste& t)
{
    // The folder holds requests of other tests too, so they are filtered by path. The slash after
    // the base path keeps out a path that merely begins with the same text.
    QDir dir(ssltest::Fixture() + "/server/requests");
    int n = 0;
    for (const QString& nome : dir.entryList({"*.json"}, QDir::Files)) {
        const QJsonObject o = QJsonDocument::fromJson(ssltest::LerBytes(dir.filePath(nome))).object();
        if (!o.value("path").toString().startsWith(t.caminho + "/")) continue;
        ++n;
        // These digits are the CNPJ of the fixture company without its mask, so the client
        // certificate and the issuer in the XML belong to the same company.
        EXPECT_THAT(S(o.value("client_subject").toString()), HasSubstr("11222333000181")) << S(nome);
    }
    // Without this the check would also pass when no request had been kept at all.
    EXPECT_GT(n, 0);
}

// The message of a kept request: the element inside the SOAP body's message element.
QString Corpo(const QJsonObject& pedido, const QString& elemento)
{
    const QString body = pedido.value("body").toString();
    const QString g = CteMdfe::GrupoXml(body, elemento);
    // Takes what lies between the first '>' and the last '<'. In "<m>AB</m>" these are at 2 and 5,
    // so two characters are taken from position 3, giving "AB". Attributes on the opening tag and
    // nested elements do no harm.
    return g.mid(g.indexOf('>') + 1, g.lastIndexOf('<') - g.indexOf('>') - 1);
}

} // namespace

// ---- Signing, schemas and loading back ---------------------------------------------------------

TEST(CteComponente, SignedDocumentsVerifyPassTheSchemasAndLoadBack)
{
    Teste t;
    Conhecimento& c = t.NovoCte();
    // Taken before signing, to be compared with the XML that the reloaded model generates further
    // down.
    const QString semAssinatura = CteMdfe::GerarXml(c.CTe());
    c.Assinar();
    EXPECT_NO_THROW(c.Validar());
    const QString assinado = c.XMLAssinado();
    ctetest::Guardar("cte-assinado.xml", assinado);
    // The component's own validation is followed by xmlsec1 and xmllint, which share no code with
    // it, so a mistake made alike in signing and in validating would still show.
    EXPECT_EQ(ssltest::XmlsecErros(assinado, {kIdCte}), "");
    EXPECT_EQ(ctetest::SchemaErrors(assinado, Pasta("CTe") + "cte_v4.00.xsd"), "");

    Conhecimento& os = t.cte.Conhecimentos().Add();
    os.CTe() = ctetest::CteOS();
    os.Assinar();
    EXPECT_NO_THROW(os.Validar());
    ctetest::Guardar("cteos-assinado.xml", os.XMLAssinado());
    // The other-services document has a schema of its own, but its signed element is infCte as
    // well, so the same constant serves.
    EXPECT_EQ(ssltest::XmlsecErros(os.XMLAssinado(), {kIdCte}), "");
    EXPECT_EQ(ctetest::SchemaErrors(os.XMLAssinado(), Pasta("CTe") + "cteOS_v4.00.xsd"), "");

    Manifesto& m = t.NovoMdfe();
    m.Assinar();
    EXPECT_NO_THROW(m.Validar());
    ctetest::Guardar("mdfe-assinado.xml", m.XMLAssinado());
    EXPECT_EQ(ssltest::XmlsecErros(m.XMLAssinado(), {kIdMdfe}), "");
    EXPECT_EQ(ctetest::SchemaErrors(m.XMLAssinado(), Pasta("MDFe") + "mdfe_v3.00.xsd"), "");

    // Saved, then loaded into a fresh list: the same model, the signed bytes kept.
    const QString arquivo = c.GravarXML();
    EXPECT_TRUE(arquivo.endsWith(c.NumID() + "-cte.xml")) << S(arquivo);
    // A new component without any configuration: loading has to work from the file alone.
    TRvdCTe outro;
    outro.Conhecimentos().LoadFromFile(arquivo);
    Conhecimento& lido = outro.Conhecimentos().ItemAt(0);
    // Generating the XML again from the loaded model has to give the text from before signing, so
    // a field lost or altered in reading would show here.
    EXPECT_EQ(CteMdfe::GerarXml(lido.CTe()), semAssinatura);
    // The signed text has to come back unchanged, because a difference in the signed part would
    // break the signature.
    EXPECT_EQ(lido.XMLAssinado(), assinado);
    EXPECT_EQ(lido.NomeArq, arquivo);
    TRvdMDFe outroM;
    outroM.Manifestos().LoadFromFile(m.GravarXML());
    EXPECT_EQ(CteMdfe::GerarXml(outroM.Manifestos().ItemAt(0).MDFe()), CteMdfe::GerarXml(m.MDFe()));

    // A missing file has to raise an error that names it.
    EXPECT_THAT(S(ssltest::Mensagem([&] { outro.Conhecimentos().LoadFromFile(t.tmp.filePath("nada.xml")); })),
                HasSubstr("nada.xml"));
}

TEST(CteComponente, AFolderWithoutTheSchemaNamesTheMissingFile)
{
    Teste t;
    // This folder is not created, so the schema file cannot be found in it.
    t.cte.Configuracoes().Arquivos().SetPathSchemas(t.tmp.filePath("vazia"));
    Conhecimento& c = t.NovoCte();
    c.Assinar();
    const QString msg = ssltest::Mensagem([&] { c.Validar(); });
    // The 7 is the default number of the fixture, so the message tells which document of a list
    // failed.
    EXPECT_THAT(S(msg), HasSubstr("Falha na validação dos dados do CT-e: 7"));
    EXPECT_THAT(S(msg), HasSubstr("cte_v4.00.xsd"));
    // A document the schema refuses says why.
    t.cte.Configuracoes().Arquivos().SetPathSchemas(Pasta("CTe"));
    // XX is not a Brazilian state. The model is signed again after the change, so that validation
    // sees the new value and not the earlier signed text.
    c.CTe().ide.UFIni = "XX";
    c.Assinar();
    EXPECT_THAT(S(ssltest::Mensagem([&] { c.Validar(); })), HasSubstr("UFIni"));
    // The modal group, which the document's schema skips, is checked against its own.
    c.CTe().ide.UFIni = "MS";
    c.CTe().ide.modal = CteMdfe::TModal::Aquaviario;
    // Filled by position and stopping before direc, which stays empty. The expected complaint is
    // about that field, and giving it a value further down is enough to make the document valid.
    c.CTe().infCTeNorm.aquav = {100, 8, "NAVIO", "X", "PP1234"};
    c.Assinar();
    EXPECT_THAT(S(ssltest::Mensagem([&] { c.Validar(); })), HasSubstr("direc"));
    c.CTe().infCTeNorm.aquav.direc = "S";
    c.Assinar();
    EXPECT_NO_THROW(c.Validar());
    // A waterway manifest's modal is checked against its own schema.
    Manifesto& m = t.mdfe.Manifestos().Add();
    m.MDFe() = ctetest::MdfeAquaviario();
    m.Assinar();
    EXPECT_NO_THROW(m.Validar());
    // The same manifest has just passed, so the refusal is due to this one value.
    m.MDFe().aquav.tpEmb = "X";
    m.Assinar();
    EXPECT_THAT(S(ssltest::Mensagem([&] { m.Validar(); })), HasSubstr("tpEmb"));
}

// ---- Sending ------------------------------------------------------------------------------------

TEST(CteEnvio, AuthorisesACteAndSavesTheProcessedDocument)
{
    Teste t;
    Conhecimento& c = t.NovoCte();
    // The prepared answer has to name the key of this very document, so it is read from the model
    // before the send.
    const QString chave = CteMdfe::ChaveDoId(c.CTe().Id);
    QList<int> estados;
    // Records each change of state; the send has to enter reception once and end idle, with
    // nothing in between.
    t.cte.OnStatusChange = [&] { estados << t.cte.Status(); };
    t.Resposta(
        "CTeCTeRecepcaoSinc",
        Envelope("<retCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb><cUF>50</cUF>"
                 "<verAplic>SVRS202612</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>" +
                 Protocolo("protCTe", "chCTe", chave, "150260000000123", 100) + "</retCTe>"));
    ASSERT_TRUE(t.cte.SendWithBatchNumber(1, false, false));
    EXPECT_EQ(estados, (QList<int>{stCTeRecepcao, stCTeIdle}));
    const TCTeRetRecepcao& ret = t.cte.WebServices().RetRecepcao();
    EXPECT_EQ(ret.Protocolo, "150260000000123");
    EXPECT_EQ(ret.cStat, 100);
    EXPECT_EQ(ret.GetReciboTrimmed(), ""); // layout 4.00 gives no receipt
    // The protocol is also copied into the document in the list, not just kept in the service
    // object.
    EXPECT_EQ(t.cte.Conhecimentos().ItemAt(0).CTe().protCTe.nProt, "150260000000123");
    const QString salvo = t.cte.Conhecimentos().ItemAt(0).NomeArq;
    EXPECT_TRUE(salvo.endsWith(chave + "-cte.xml")) << S(salvo);
    // The saved file has to be the processed document, with the protocol beside the signed CT-e.
    // The signature is checked again because wrapping must leave the signed part as it was.
    const QString proc = QString::fromUtf8(ssltest::LerBytes(salvo));
    ctetest::Guardar("procCTe.xml", proc);
    EXPECT_EQ(ctetest::SchemaErrors(proc, Pasta("CTe") + "procCTe_v4.00.xsd"), "");
    EXPECT_EQ(ssltest::XmlsecErros(proc, {kIdCte}), "");

    // What the authority received: the signed CT-e, gzip and Base64, over the client certificate.
    const QList<QJsonObject> pedidos = t.Pedidos("CTeCTeRecepcaoSinc");
    // An ASSERT, because the first element is read right after it.
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_THAT(S(pedidos[0].value("client_subject").toString()), HasSubstr("11222333000181"));
    bool ok = false;
    // Undoes the packing in reverse order, first Base64 and then gzip. The flag tells a failed
    // decompression apart from an empty text.
    const QByteArray enviado =
        rvd::GZipDecompress(QByteArray::fromBase64(Corpo(pedidos[0], "cteDadosMsg").toLatin1()), &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ssltest::XmlsecErros(QString::fromUtf8(enviado), {kIdCte}), "");
    TodosComCertificado(t);
}

TEST(CteEnvio, LimitsAreCheckedBeforeAnythingIsSigned)
{
    Teste t;
    EXPECT_EQ(ssltest::Mensagem([&] { t.cte.SendWithBatchNumber(1, false, false); }),
              "ERRO: Nenhum CT-e adicionado ao Lote");
    // One more than the limit of 50, with different numbers so that the keys differ.
    for (int i = 1; i <= 51; ++i) t.NovoCte(i);
    EXPECT_EQ(ssltest::Mensagem([&] { t.cte.SendWithBatchNumber(1, false, false); }),
              "ERRO: Conjunto de CT-e transmitidos (máximo de 50 CT-e) excedido. Quantidade atual: 51");
    t.cte.Conhecimentos().Clear();
    t.NovoCte(1);
    t.NovoCte(2);
    // With the last argument true the limit falls from 50 to one, so two documents are already too
    // many.
    EXPECT_THAT(S(ssltest::Mensagem([&] { t.cte.SendWithBatchNumber(1, false, true); })),
                HasSubstr("máximo de 1 CT-e"));
    // Still empty after the refusal, which shows that the count is checked before signing starts.
    EXPECT_TRUE(t.cte.Conhecimentos().ItemAt(0).XMLAssinado().isEmpty());
    EXPECT_EQ(ssltest::Mensagem([&] { t.mdfe.SendWithBatchNumber(1); }), "ERRO: Nenhum MDF-e adicionado ao Lote");
    t.NovoMdfe(1);
    t.NovoMdfe(2);
    EXPECT_THAT(S(ssltest::Mensagem([&] { t.mdfe.SendWithBatchNumber(1); })), HasSubstr("máximo de 1 MDF-e"));
    // No reception of either document type may have been called by the refused sends.
    EXPECT_TRUE(t.Pedidos("CTeCTeRecepcaoSinc").isEmpty());
    EXPECT_TRUE(t.Pedidos("CTeCTeRecepcaoOS").isEmpty());
    EXPECT_TRUE(t.Pedidos("MDFeMDFeRecepcao").isEmpty());
    // Emptied first, since with a CT-e in the list the query would have something to ask about.
    t.cte.Conhecimentos().Clear();
    EXPECT_EQ(ssltest::Mensagem([&] { t.cte.QueryProtocol(); }), "ERRO: Nenhum CT-e ou Chave Informada!");
    // A new component is used because the one in the fixture still holds two manifests.
    TRvdMDFe vazio;
    EXPECT_EQ(ssltest::Mensagem([&] { vazio.QueryProtocol(); }), "ERRO: Nenhum MDF-e ou Chave Informada!");
}

TEST(CteEnvio, ARejectionRaisesTheServiceMessage)
{
    // Just the reception's scenario is changed; the other services keep their defaults.
    Teste t({{"CTeRecepcaoSinc", "urn:mirav:cte:rejeicao"}});
    t.NovoCte();
    EXPECT_THAT(S(ssltest::Mensagem([&] { t.cte.SendWithBatchNumber(1, false, true); })),
                HasSubstr("213 - Rejeicao: CNPJ-Base do Emitente"));
    // Still zero: a rejected send must leave no protocol result on the document.
    EXPECT_EQ(t.cte.Conhecimentos().ItemAt(0).CTe().protCTe.cStat, 0);
}

// A CT-e OS beside a CT-e: each goes signed to the reception of its model, the OS answered by
// retCTeOS and saved as cteOSProc.
TEST(CteEnvio, TheCteOsGoesToItsOwnReception)
{
    Teste t;
    Conhecimento& c = t.NovoCte();
    Conhecimento& os = t.cte.Conhecimentos().Add();
    os.CTe() = ctetest::CteOS(9);
    // The first reference is read after a second Add(), so the list has to keep its items in place
    // when it grows.
    const QString chave = CteMdfe::ChaveDoId(c.CTe().Id);
    const QString chaveOS = CteMdfe::ChaveDoId(os.CTe().Id);
    // Two answers, one for each reception, with a different key and protocol, so a mix-up between
    // the documents would show in the checks below.
    t.Resposta(
        "CTeCTeRecepcaoSinc",
        Envelope("<retCTe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb><cUF>50</cUF>"
                 "<verAplic>SVRS202612</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>" +
                 Protocolo("protCTe", "chCTe", chave, "150260000000123", 100) + "</retCTe>"));
    t.Resposta(
        "CTeCTeRecepcaoOS",
        Envelope("<retCTeOS versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><tpAmb>2</tpAmb><cUF>50</cUF>"
                 "<verAplic>SVRS202612</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso do CT-e</xMotivo>" +
                 Protocolo("protCTe", "chCTe", chaveOS, "150260000000456", 100) + "</retCTeOS>"));
    ASSERT_TRUE(t.cte.SendWithBatchNumber(1, false, false));
    // The service object holds the last answer, here that of the second document, while each
    // document keeps its own protocol.
    EXPECT_EQ(t.cte.WebServices().RetRecepcao().Protocolo, "150260000000456");
    EXPECT_EQ(t.cte.Conhecimentos().ItemAt(0).CTe().protCTe.nProt, "150260000000123");
    const Conhecimento& enviado = t.cte.Conhecimentos().ItemAt(1);
    EXPECT_EQ(enviado.CTe().protCTe.nProt, "150260000000456");
    EXPECT_EQ(enviado.CTe().protCTe.cStat, 100);
    EXPECT_EQ(enviado.CTe().ide.mod, 67);
    // The file ending is "-cte.xml" for model 67 as well; the difference is in the root element
    // checked below.
    EXPECT_TRUE(enviado.NomeArq.endsWith(chaveOS + "-cte.xml")) << S(enviado.NomeArq);
    const QString proc = QString::fromUtf8(ssltest::LerBytes(enviado.NomeArq));
    // The space after the name makes sure that the element is exactly this one and not one with a
    // longer name.
    EXPECT_TRUE(proc.contains("<cteOSProc ")) << S(proc.left(200));
    ctetest::Guardar("procCTeOS.xml", proc);
    EXPECT_EQ(ctetest::SchemaErrors(proc, Pasta("CTe") + "procCTeOS_v4.00.xsd"), "");
    EXPECT_EQ(ssltest::XmlsecErros(proc, {kIdCte}), "");

    // One request on each reception; the OS one carries the signed CTeOS, valid against its schema.
    ASSERT_EQ(t.Pedidos("CTeCTeRecepcaoSinc").size(), 1);
    const QList<QJsonObject> pedidos = t.Pedidos("CTeCTeRecepcaoOS");
    ASSERT_EQ(pedidos.size(), 1);
    bool ok = false;
    const QString cteOS = QString::fromUtf8(
        rvd::GZipDecompress(QByteArray::fromBase64(Corpo(pedidos[0], "cteDadosMsg").toLatin1()), &ok));
    ASSERT_TRUE(ok);
    // Shows that the content was generated in the form of model 67, not merely sent to another
    // address.
    EXPECT_TRUE(cteOS.contains("<CTeOS ")) << S(cteOS.left(200));
    ctetest::Guardar("cteos-enviado.xml", cteOS);
    EXPECT_EQ(ctetest::SchemaErrors(cteOS, Pasta("CTe") + "cteOS_v4.00.xsd"), "");
    EXPECT_EQ(ssltest::XmlsecErros(cteOS, {kIdCte}), "");
    TodosComCertificado(t);
}

TEST(CteEnvio, ACteOsRejectionRaisesTheServiceMessage)
{
    Teste t({{"CTeRecepcaoOS", "urn:mirav:cte:rejeicaoos"}});
    t.cte.Conhecimentos().Add().CTe() = ctetest::CteOS(9);
    // The whole message is compared: the component's prefix, then the status code and the reason
    // given by the service.
    EXPECT_EQ(ssltest::Mensagem([&] { t.cte.SendWithBatchNumber(1, false, true); }),
              "Rejeição: 401 - Rejeicao: CPF do remetente invalido");
    EXPECT_EQ(t.cte.Conhecimentos().ItemAt(0).CTe().protCTe.cStat, 0);
    // An empty name means that no file was recorded for the rejected document.
    EXPECT_TRUE(t.cte.Conhecimentos().ItemAt(0).NomeArq.isEmpty());
    // Exactly one request, so the rejection is neither tried again nor passed on to the reception
    // of ordinary CT-e.
    EXPECT_EQ(t.Pedidos("CTeCTeRecepcaoOS").size(), 1);
    EXPECT_TRUE(t.Pedidos("CTeCTeRecepcaoSinc").isEmpty());
}

TEST(MdfeEnvio, TheBatchReceiptThenItsResult)
{
    Teste t;
    Manifesto& m = t.NovoMdfe();
    const QString chave = m.NumID();
    // Only the result query is prepared here, because its answer has to contain the key. The
    // receipt comes from the default scenario of the first service. The helper's 4.00 is replaced
    // by 3.00, the version of the MDF-e layout.
    t.Resposta(
        "MDFeMDFeRetRecepcao",
        Envelope("<retConsReciMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><tpAmb>2</tpAmb>"
                 "<verAplic>SVRS202612</verAplic><nRec>501000000012345</nRec><cStat>104</cStat><xMotivo>Lote processado"
                 "</xMotivo><cUF>50</cUF>" +
                 Protocolo("protMDFe", "chMDFe", chave, "950260000000123", 100).replace("4.00", "3.00") +
                 "</retConsReciMDFe>"));
    // The 5 is the batch number and has to come out as idLote in the request checked below.
    ASSERT_TRUE(t.mdfe.SendWithBatchNumber(5));
    // Reception gives the receipt, which then has to go out in the second request, checked further
    // down as nRec.
    EXPECT_EQ(t.mdfe.WebServices().RetRecepcao().GetReciboTrimmed(), "501000000012345");
    EXPECT_EQ(t.mdfe.WebServices().RetRecepcao().Protocolo, "950260000000123");
    const QString proc = QString::fromUtf8(ssltest::LerBytes(t.mdfe.Manifestos().ItemAt(0).NomeArq));
    ctetest::Guardar("procMDFe.xml", proc);
    EXPECT_EQ(ctetest::SchemaErrors(proc, Pasta("MDFe") + "procMDFe_v3.00.xsd"), "");
    // The batch the authority received passes its schema, and the receipt went to the result query.
    const QList<QJsonObject> lote = t.Pedidos("MDFeMDFeRecepcao");
    ASSERT_EQ(lote.size(), 1);
    // The manifest batch stands in the SOAP body as plain XML, so it is cut out directly and not
    // unpacked as for the CT-e.
    const QString enviMDFe = CteMdfe::GrupoXml(lote[0].value("body").toString(), "enviMDFe");
    EXPECT_EQ(ctetest::SchemaErrors(enviMDFe, Pasta("MDFe") + "enviMDFe_v3.00.xsd"), "");
    EXPECT_THAT(S(enviMDFe), HasSubstr("<idLote>5</idLote>"));
    const QList<QJsonObject> resultado = t.Pedidos("MDFeMDFeRetRecepcao");
    ASSERT_EQ(resultado.size(), 1);
    EXPECT_THAT(S(resultado[0].value("body").toString()), HasSubstr("<nRec>501000000012345</nRec>"));
    TodosComCertificado(t);
}

// ---- Events -------------------------------------------------------------------------------------

TEST(CteEventos, LimitsAndKeysAreCheckedFirst)
{
    Teste t;
    EXPECT_EQ(ssltest::Mensagem([&] { t.cte.SendEvent(1); }), "ERRO: Nenhum Evento adicionado ao Lote");
    // One more than the limit of 20. The events are otherwise left empty, as the count has to be
    // refused before their contents matter.
    for (int i = 0; i < 21; ++i) t.cte.EventoCTe().Evento.AddItem().infEvento.tpEvento = teCancelamento;
    EXPECT_EQ(ssltest::Mensagem([&] { t.cte.SendEvent(1); }),
              "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21");
    // Emptied so that the next call gets past the count and reaches the check of the key.
    t.cte.EventoCTe().Evento.Clear();
    t.NovoCte();
    CteMdfe::TInfEventoCTe& e = t.cte.EventoCTe().Evento.AddItem().infEvento;
    e.tpEvento = teCancelamento;
    // The spaces have to be removed before the search, as the expected message shows. The key is
    // for number 8 while the loaded CT-e has number 7, so it is well written but not found.
    e.chCTe = "5026 1211 2223 3300 0181 5700 1000 0000 0811 2345 6789";
    EXPECT_EQ(ssltest::Mensagem([&] { t.cte.SendEvent(1); }),
              "Não existe CTe com a chave [50261211222333000181570010000000081123456789] carregado");

    // For the MDF-e a single event is the limit, so two are enough.
    for (int i = 0; i < 2; ++i) t.mdfe.EventoMDFe().Evento.AddItem().infEvento.tpEvento = teEncerramento;
    EXPECT_EQ(ssltest::Mensagem([&] { t.mdfe.SendEvent(1); }),
              "ERRO: Conjunto de Eventos transmitidos (máximo de 1) excedido. Quantidade atual: 2");
    EXPECT_TRUE(t.Pedidos("CTeRecepcaoEvento").isEmpty());
}

TEST(CteEventos, ACancellationTakesItsProtocolAndIssuerFromTheLoadedCte)
{
    Teste t;
    Conhecimento& c = t.NovoCte();
    // Stands for an authorised document. The event below leaves protocol, issuer, key and sequence
    // open, and the component has to supply them.
    c.CTe().protCTe.nProt = "150260000000123";
    // A reference to the item in the list, so the values filled in by SendEvent can be read
    // through it afterwards.
    CteMdfe::TInfEventoCTe& e = t.cte.EventoCTe().Evento.AddItem().infEvento;
    e.tpEvento = teCancelamento;
    e.dhEvento = ctetest::Emissao().addDays(1);
    e.detEvento.xJust = "CANCELADO A PEDIDO DO CLIENTE";
    ASSERT_TRUE(t.cte.SendEvent(1));
    EXPECT_EQ(e.detEvento.nProt, "150260000000123");
    EXPECT_EQ(e.CNPJ, "11222333000181");
    EXPECT_EQ(e.chCTe, c.NumID());
    // The sequence was not given, so the send has to have set it to 1.
    EXPECT_EQ(e.nSeqEvento, 1);
    // The service's answer is stored on the same item, so each event can be matched with its own
    // result.
    EXPECT_EQ(t.cte.EventoCTe().Evento.ItemAt(0).retEvento.cStat, 135);
    EXPECT_EQ(t.cte.EventoCTe().Evento.ItemAt(0).retEvento.nProt, "150260000001000");
    // The signed request the authority received verifies and passes the envelope's schema.
    const QList<QJsonObject> pedidos = t.Pedidos("CTeRecepcaoEvento");
    ASSERT_EQ(pedidos.size(), 1);
    // Cut out of the envelope as it was sent, so that the signature is checked on what arrived and
    // not on what the component holds.
    const QString evento = CteMdfe::GrupoXml(pedidos[0].value("body").toString(), "eventoCTe");
    EXPECT_EQ(ssltest::XmlsecErros(evento, {kIdEventoCte}), "");
    EXPECT_EQ(ctetest::SchemaErrors(evento, Pasta("CTe") + "eventoCTe_v4.00.xsd"), "");
    const QString proc = QString::fromUtf8(ssltest::LerBytes(t.cte.WebServices().EnvEvento().ArquivoProcessado));
    ctetest::Guardar("procEventoCTe.xml", proc);
    EXPECT_EQ(ctetest::SchemaErrors(proc, Pasta("CTe") + "procEventoCTe_v4.00.xsd"), "");
    TodosComCertificado(t);
}

TEST(CteEventos, WithoutAProtocolTheCancellationAsksTheStatusFirst)
{
    // The loaded CT-e has no protocol here, which is the one thing that differs from the
    // cancellation above.
    Teste t;
    t.NovoCte();
    CteMdfe::TInfEventoCTe& e = t.cte.EventoCTe().Evento.AddItem().infEvento;
    e.tpEvento = teCancelamento;
    e.dhEvento = ctetest::Emissao().addDays(1);
    e.detEvento.xJust = "CANCELADO A PEDIDO DO CLIENTE";
    ASSERT_TRUE(t.cte.SendEvent(1));
    // This number comes from the status query, so it shows that the answer was carried over into
    // the event.
    EXPECT_EQ(e.detEvento.nProt, "150260000000999");
    // One query has to be enough. The count is taken before the next call, which adds another.
    ASSERT_EQ(t.Pedidos("CTeCTeConsulta").size(), 1);
    // A key alone: the list is emptied and the key's status asked.
    ASSERT_TRUE(t.cte.QueryProtocol("50261211222333000181570010000000071123456780"));
    EXPECT_EQ(t.cte.Conhecimentos().Count(), 0);
    EXPECT_EQ(t.cte.WebServices().Consulta().Protocolo, "150260000000999");
    // The last request is the one made with the key alone; the earlier one belongs to the
    // cancellation.
    const QString consulta =
        CteMdfe::GrupoXml(t.Pedidos("CTeCTeConsulta").last().value("body").toString(), "consSitCTe");
    EXPECT_EQ(ctetest::SchemaErrors(consulta, Pasta("CTe") + "consSitCTe_v4.00.xsd"), "");
}

TEST(CteEventos, ARefusalRaisesTheServiceMessage)
{
    Teste t({{"CTeRecepcaoEvento", "urn:mirav:cte:eventorecusa"}});
    // The protocol is given so that no status query is needed and the refusal comes from the event
    // service.
    t.NovoCte().CTe().protCTe.nProt = "150260000000123";
    CteMdfe::TInfEventoCTe& e = t.cte.EventoCTe().Evento.AddItem().infEvento;
    e.tpEvento = teCancelamento;
    e.dhEvento = ctetest::Emissao().addDays(1);
    e.detEvento.xJust = "CANCELADO A PEDIDO DO CLIENTE";
    // For an event the message is the service's reason alone, without the prefix and code that a
    // refused document gets.
    EXPECT_EQ(ssltest::Mensagem([&] { t.cte.SendEvent(1); }), "Rejeicao: Duplicidade de evento");
}

TEST(MdfeEventos, AClosingIsSignedAndRegistered)
{
    Teste t;
    Manifesto& m = t.NovoMdfe();
    // The closing needs the authorisation protocol of the manifest; it is set here and expected in
    // the event after the send.
    m.MDFe().protMDFe.nProt = "950260000000123";
    CteMdfe::TInfEventoMDFe& e = t.mdfe.EventoMDFe().Evento.AddItem().infEvento;
    e.tpEvento = teEncerramento;
    e.dhEvento = ctetest::Emissao().addDays(1);
    // The same day as the event, one day after the issue date.
    e.detEvento.dtEnc = QDate(2026, 12, 18);
    // The state agrees with the municipality, whose IBGE code begins with 35; it is the place
    // where the fixture manifest unloads.
    e.detEvento.cUF = 35;
    e.detEvento.cMun = "3550308";
    ASSERT_TRUE(t.mdfe.SendEvent(1));
    EXPECT_EQ(e.detEvento.nProt, "950260000000123");
    const QList<QJsonObject> pedidos = t.Pedidos("MDFeRecepcaoEvento");
    ASSERT_EQ(pedidos.size(), 1);
    const QString evento = CteMdfe::GrupoXml(pedidos[0].value("body").toString(), "eventoMDFe");
    EXPECT_EQ(ssltest::XmlsecErros(evento, {kIdEventoMdfe}), "");
    EXPECT_EQ(ctetest::SchemaErrors(evento, Pasta("MDFe") + "eventoMDFe_v3.00.xsd"), "");
    TodosComCertificado(t);
}

TEST(MdfeNaoEncerrados, TwoOpenManifestsAndARefusalStillReadable)
{
    {
        // A fixture in its own block, so the refusal below starts with another path and scenario
        // and finds none of these requests.
        Teste t;
        // Given with its mask, while the request has to pass a schema that accepts digits only.
        ASSERT_TRUE(t.mdfe.WebServices().QueryNotClosed("11.222.333/0001-81"));
        const auto& lista = t.mdfe.WebServices().ConsNaoEnc().InfMDFe;
        ASSERT_EQ(lista.size(), 2u);
        EXPECT_EQ(lista[1].chMDFe, "50261211222333000181580010000000021876543215");
        EXPECT_EQ(lista[1].nProt, "950260000000002");
        const QList<QJsonObject> pedidos = t.Pedidos("MDFeMDFeConsNaoEnc");
        ASSERT_EQ(pedidos.size(), 1);
        const QString consulta = CteMdfe::GrupoXml(pedidos[0].value("body").toString(), "consMDFeNaoEnc");
        EXPECT_EQ(ctetest::SchemaErrors(consulta, Pasta("MDFe") + "consMDFeNaoEnc_v3.00.xsd"), "");
        TodosComCertificado(t);
    }
    Teste t({{"MDFeConsNaoEnc", "urn:mirav:mdfe:naoencrecusa"}});
    EXPECT_EQ(ssltest::Mensagem([&] { t.mdfe.WebServices().QueryNotClosed("11222333000181"); }),
              "215 - Rejeicao: Falha no schema XML");
    // The raw answer has to stay available although the call raised an error, so that the caller
    // can still show or store it.
    EXPECT_THAT(S(t.mdfe.WebServices().ConsNaoEnc().RetWS), HasSubstr("<cStat>215</cStat>"));
}

// ---- E-mail -------------------------------------------------------------------------------------

TEST(CteEmail, TheXmlFromMemoryAndThePdfOnRequest)
{
    Teste t;
    Conhecimento& c = t.NovoCte();
    // No mail component has been linked yet, so the call has to stop with this message.
    EXPECT_EQ(ssltest::Mensagem([&] { c.SendEmail("cliente@exemplo.test", "CT-e"); }),
              "Componente RERuZuze não associado");
    TDacteTeste dacte;
    dacte.SetPathPDF(t.tmp.filePath("pdf"));
    // The print class above does not create folders, so the PDF folder has to exist beforehand.
    QDir().mkpath(t.tmp.filePath("pdf"));
    dacte.SetRvdCTE(&t.cte);
    for (bool pdf : {false, true}) {
        SCOPED_TRACE(pdf);
        // A new sink for each pass, so the data it holds comes from one message and the check for
        // a missing PDF means something.
        smtpsink::SmtpSink sink("loja@mirav.test", "senha-smtp");
        TRvdMail mail;
        rvd::TRERuZuze& m = mail.Mail();
        m.Host = "127.0.0.1";
        m.Port = QString::number(sink.Port());
        m.Username = "loja@mirav.test";
        m.Password = "senha-smtp";
        m.AllowPlainTextLogin = true;
        m.TimeOutSeconds = 20;
        m.From = "loja@mirav.test";
        t.cte.SetMAIL(&mail);
        // Passed by address, so the list has to live until SendEmail returns.
        const QStringList linhas{"Segue o CT-e."};
        c.SendEmail("cliente@exemplo.test", "CT-e 7", &linhas, pdf);
        EXPECT_EQ(sink.Recipients(), QStringList{"<cliente@exemplo.test>"});
        const QByteArray dados = sink.Data();
        EXPECT_TRUE(dados.contains((c.NumID() + "-cte.xml").toLatin1()));
        // Compared with the flag itself, which covers both cases: the PDF is there when asked for
        // and absent when not.
        EXPECT_EQ(dados.contains((c.NumID() + "-cte.pdf").toLatin1()), pdf);
        // The mail component ends with this pass of the loop, so the link is removed first and the
        // CT-e component keeps no pointer to it.
        t.cte.SetMAIL(nullptr);
    }
    // The manifest goes the same way, as key + "-mdfe.xml".
    {
        smtpsink::SmtpSink sink("", "");
        TRvdMail mail;
        mail.Mail().Host = "127.0.0.1";
        mail.Mail().Port = QString::number(sink.Port());
        mail.Mail().TimeOutSeconds = 20;
        mail.Mail().From = "loja@mirav.test";
        t.mdfe.SetMAIL(&mail);
        Manifesto& m = t.NovoMdfe();
        // Here the text lines are a null pointer, which has to be accepted as a message without
        // them.
        m.SendEmail("cliente@exemplo.test", "MDF-e 3", nullptr, false);
        EXPECT_TRUE(sink.Data().contains((m.NumID() + "-mdfe.xml").toLatin1()));
        t.mdfe.SetMAIL(nullptr);
    }

    // The print component: its print type goes into every new CT-e; its link goes both ways,
    // takes only a CT-e component and clears when the component goes away.
    dacte.TipoDACTE = tiPaisagem;
    // Add() is called directly because NovoCte would overwrite the new model with the fixture and
    // hide the print type.
    EXPECT_EQ(t.cte.Conhecimentos().Add().CTe().ide.tpImp, 2);
    EXPECT_EQ(t.cte.DACTE(), &dacte);
    // The parameter accepts both kinds of component, so a wrong one is found at run time and has
    // to be refused with a message.
    EXPECT_EQ(ssltest::Mensagem([&] { dacte.SetRvdCTE(&t.mdfe); }), "DACTE deve ser do tipo TRvdCTE");
    TRvdMDFeDAMDFeClass damdfe;
    EXPECT_EQ(ssltest::Mensagem([&] { damdfe.SetRvdMDFe(&t.cte); }), "DAMDFe deve ser do tipo TRvdMDFe");
    // The base class has no layout to print; calling it raises an error whose text is the method's
    // own name.
    EXPECT_EQ(ssltest::Mensagem([&] { damdfe.ImprimirDAMDFe(); }), "ImprimirDAMDFe");
    {
        auto outro = std::make_unique<TRvdCTe>();
        TDacteTeste d2;
        d2.SetRvdCTE(outro.get());
        EXPECT_EQ(outro->DACTE(), &d2);
        // Ends the component while the print object is still alive. Left to the end of the block,
        // d2 would go first, being declared later, and the cleared link could not be seen.
        outro.reset();
        EXPECT_EQ(d2.RvdCTE(), nullptr);
    }
    // A new component has no print component linked, so asking it to print has to raise an error
    // and not use a null pointer.
    EXPECT_EQ(ssltest::Mensagem([&] {
                  TRvdCTe sem;
                  sem.PrintEvent();
              }),
              "Componente DACTE não associado.");
    EXPECT_EQ(ssltest::Mensagem([&] {
                  TRvdMDFe sem;
                  sem.PrintEvent();
              }),
              "Componente DAMDFE não associado.");
}
