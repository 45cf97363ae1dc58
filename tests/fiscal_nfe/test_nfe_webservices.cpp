// The NF-e web-service calls against the fake tax server: what the authority receives (schemas,
// signatures, envelopes), what the answers do to the documents and files, and the component's
// Enviar, Consultar and EnviarEvento.

#include "NFeDocs.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/component/RvdDFeDANFeReport.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/messages/dfeEventoNFe.h"
#include "fiscal/nfe/messages/dfeInutNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/webservices/RvdNFeWebServices.h"
#include "platform/devices/RvdIntegrador.h"
#include "platform/rvd/RvdUtil.h"
#include "tests/fiscal_ssl/SslFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace dfe;
using ::testing::HasSubstr;

namespace {

// Access keys of one issuer in São Paulo: K1 and K2 are model 55 with numbers 1 and 2, and KC is
// model 65 with number 1. The last digit is a check digit, so changing any other digit means
// working it out again. The helpers below build documents with these same keys.
const QString K1 = "35190311222333000181550010000000011246813579";
const QString K2 = "35190311222333000181550010000000021246813576";
const QString KC = "35190311222333000181650010000000011246813571";
// Namespace and name of the element that carries the Id a signature refers to. The signature check
// needs it to resolve a reference such as #ID110111 followed by the key.
const QString kIdEvento = QStringLiteral("http://www.portalfiscal.inf.br/nfe:infEvento");

std::string S(const QString& s) { return s.toStdString(); }

// One component per test with its own services file: each service on its own path of the fake
// server, answered by the scenario its action names.
struct WsTeste {
    // Declared before the component, so it is destroyed after it: the folder still exists while
    // the component shuts down.
    QTemporaryDir tmp;
    TRvdNFe nfe;
    // A path of this test's own on the shared server. Requests are looked up by path, so those of
    // other tests do not mix in.
    QString caminho = ssltest::NovoCaminho();
    // The waits asked for between receipt queries, in milliseconds and in order. They are
    // recorded, not slept.
    QList<unsigned> pausas;

    // The map goes from a service name without version to the action that picks the server's
    // scenario. A service left out gets an action that has no answer, so a test names just the
    // services it expects to succeed.
    explicit WsTeste(const QMap<QString, QString>& acoes)
    {
        // Names as the services file spells them, with the version after the underscore. Address
        // and scenario use the part before it, so NfeStatusServico_4.00 and NfeStatusServico_3.10
        // share one path and one entry in the map.
        const QStringList servicos{"NfeStatusServico_4.00",  "NfeStatusServico_3.10",     "NfeAutorizacao_4.00",
                                   "NfeRetAutorizacao_4.00", "NfeConsultaProtocolo_4.00", "RecepcaoEvento_1.00",
                                   "NfeInutilizacao_4.00",   "NfeInutilizacao_3.10",      "NfeConsultaCadastro_2.00",
                                   "AdministrarCSCNFCe_1.00"};
        // The file is put together as text. Bahia and Mato Grosso borrow the section of São Paulo,
        // so their requests arrive at the same addresses. The national section, AN, has an event
        // address of its own, which lets a test tell where an event was sent.
        QString ini;
        for (const QString& modelo : {QStringLiteral("NFe"), QStringLiteral("NFCe")}) {
            ini += "[" + modelo +
                   "_SP_H]\nSoapAction=ACOES\nURL-QRCode=https://sp.teste/qrcode\n"
                   "URL-ConsultaNFCe=https://sp.teste/consulta\n";
            for (const QString& s : servicos) ini += s + "=" + Url(s.section('_', 0, 0)) + "\n";
        }
        // The distribution's action is fixed: the last piece of its address picks the scenario.
        ini +=
            "[NFe_BA_H]\nUsar=NFe_SP_H\n[NFe_MT_H]\nUsar=NFe_SP_H\n[NFe_AN_H]\nSoapAction=ACOES\nRecepcaoEvento_1.00=" +
            Url("AN") + "\nNFeDistribuicaoDFe_1.01=" + Url(acoes.value("NFeDistribuicaoDFe", "NFeDistribuicaoDFe")) +
            "\n[ACOES]\n";
        for (const QString& s : servicos) ini += s + "=" + acoes.value(s.section('_', 0, 0), "urn:nfe:nenhuma") + "\n";
        QFile f(tmp.filePath("RvdNFeServicos.ini"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini.toUtf8());
        // Closed before the path is handed to the configuration, so that the whole file is on disk
        // when it is read.
        f.close();
        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetIniServicos(tmp.filePath("RvdNFeServicos.ini"));
        c.Arquivos().SetPathSchemas(ssltest::Schemas());
        c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
        c.Arquivos().PathNFe = tmp.filePath("nfe");
        c.Arquivos().PathEvento = tmp.filePath("eventos");
        // Saving starts switched off in both places. Tests turn on the switch whose files they
        // examine, which makes an empty folder meaningful in the others.
        c.Arquivos().Salvar = false;
        c.Geral().Salvar = false;
        c.Geral().SetCSC("CSCTESTE0123");
        c.Geral().SetIdCSC("1");
        ssltest::ConfigurarOpenSSL(nfe.SSL());
        // Replaces the real wait between receipt queries, so the tests finish at once and can
        // check the intervals. The lambda keeps a pointer to this object, so a WsTeste must stay
        // where it was built and not be copied or moved.
        nfe.WebServices().Retorno().Pausa = [this](unsigned ms) { pausas << ms; };
    }
    QString Url(const QString& servico) const { return ssltest::Url(caminho + "/" + servico); }
    QList<QJsonObject> Pedidos(const QString& servico) const { return ssltest::Requisicoes(caminho + "/" + servico); }
    // The model is switched before the document is added. The supplementary group that the builder
    // filled is emptied, so it brings no ready-made content into the call under test. The
    // reference belongs to the component's list.
    NotaFiscal& NFCe()
    {
        nfe.Configuracoes().Geral().SetModeloDF(moNFCe);
        NotaFiscal& n = nfe.NotasFiscais().Add();
        nfetest::NFCe400(n.NFe());
        n.NFe().infNFeSupl = {};
        return n;
    }
    // The number goes into both the document and the key in its Id, and the two must agree: number
    // 1 gives K1 and number 2 gives K2. References from earlier calls stay usable after later
    // ones, as the two-document tests rely on.
    NotaFiscal& NFe(int numero = 1)
    {
        NotaFiscal& n = nfe.NotasFiscais().Add();
        nfetest::NFe400(n.NFe());
        n.NFe().Ide.tpAmb = taHomologacao;
        n.NFe().Ide.nNF = numero;
        n.NFe().infNFe.ID = "NFe" + nfetest::Chave(55, numero);
        return n;
    }
    // Lists the files below a folder of the temporary directory, at any depth. The order is that
    // of the file system, so a test that compares several names sorts them first with NomesDe. A
    // folder that was not created gives an empty list.
    QStringList Arquivos(const QString& pasta) const
    {
        QStringList r;
        QDirIterator it(tmp.filePath(pasta), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) r << it.next();
        return r;
    }
};

// The message inside the SOAP body of a kept request.
QString Corpo(const QJsonObject& pedido) { return NFeConteudoElemento(pedido.value("body").toString(), "nfeDadosMsg"); }

// Adds an event to the component's batch and returns its data for the test to complete. The detail
// fields, such as protocol and justification, stay empty because they depend on the type.
nfe::TInfEvento& Evento(TRvdNFe& nfe, TdfeTpEvento tipo, const QString& chave, int seq = 1)
{
    nfe::TInfEvento& e = nfe.EventoNFe().AddEvento().InfEvento;
    e.tpEvento = tipo;
    e.chNFe = chave;
    e.nSeqEvento = seq;
    e.CNPJ = "11222333000181";
    // A TDateTime counts days, so the event is dated exactly one day after the document's issue.
    e.dhEvento = nfetest::kEmissao + 1;
    e.tpAmb = taHomologacao;
    return e;
}

// A print layout of the tests: records the documents it was asked to print.
class TDANFeWsTeste : public TRvdDFeDANFeReport {
public:
    using TRvdDFeDANFeReport::TRvdDFeDANFeReport;
    // Keeps the Id of each document in printing order. A call without a document leaves an empty
    // entry, so it would show up in the comparison and not pass unnoticed.
    QStringList Impressas;
    void ImprimirDANFE(nfe::TNFe* n) override { Impressas << (n ? n->infNFe.ID : QString()); }
};

} // namespace

// ---- Messages shared with the other engines ---------------------------------------------------

TEST(NFeMensagens, GroupTagsOfStatusAndReceipt)
{
    // The suffix Cte is added to the root element's name, and the last argument switches the state
    // off: cUF is set to 35 below, yet the expected text has no cUF.
    nfe::TConsStatServ cte("3.00", "xmlns=\"http://www.portalfiscal.inf.br/cte\"", "Cte", false);
    cte.tpAmb = taHomologacao;
    cte.cUF = 35;
    cte.GerarXML();
    EXPECT_EQ(cte.Gerador.ArquivoFormatoXML, "<consStatServCte xmlns=\"http://www.portalfiscal.inf.br/cte\" "
                                             "versao=\"3.00\"><tpAmb>2</tpAmb><xServ>STATUS</xServ></consStatServCte>");
    nfe::TRetConsStatServ ret("Cte");
    ret.Leitor.Arquivo = "<retConsStatServCte versao=\"3.00\"><tpAmb>2</tpAmb><cStat>107</cStat><tMed>2</tMed>"
                         "</retConsStatServCte>";
    EXPECT_TRUE(ret.LerXml());
    EXPECT_EQ(ret.versao, "3.00");
    EXPECT_EQ(ret.cStat, 107);
    EXPECT_EQ(ret.tMed, 2);
    // The reader without a suffix gets the text that was just read successfully, and must refuse
    // it. The element's name only begins like the plain one, so this shows that the whole name is
    // compared. The braces keep the line from being read as a function declaration.
    nfe::TRetConsStatServ nfeSemGrupo{QString()};
    nfeSemGrupo.Leitor.Arquivo = ret.Leitor.Arquivo;
    EXPECT_FALSE(nfeSemGrupo.LerXml());

    // The suffix CTe also decides the names inside the answer, protCTe and chCTe, while the
    // results land in the neutral ProtDFe and chDFe. The second protocol has no number, as happens
    // for a rejected document, and still counts as an entry.
    nfe::TRetConsReciDFe reci("CTe");
    reci.Leitor.Arquivo =
        "<retConsReciCTe versao=\"3.00\"><tpAmb>2</tpAmb><nRec>351000000000009</nRec><cStat>104</cStat>"
        "<xMotivo>Lote processado</xMotivo><cUF>35</cUF><protCTe versao=\"3.00\"><infProt Id=\"CTe1\">"
        "<chCTe>" +
        K1 +
        "</chCTe><nProt>135190000000010</nProt><cStat>100</cStat></infProt></protCTe>"
        "<protCTe versao=\"3.00\"><infProt><chCTe>" +
        K2 +
        "</chCTe><cStat>204</cStat></infProt></protCTe>"
        "</retConsReciCTe>";
    EXPECT_TRUE(reci.LerXML());
    EXPECT_EQ(reci.nRec, "351000000000009");
    ASSERT_EQ(reci.ProtDFe.size(), 2u);
    EXPECT_EQ(reci.ProtDFe[0]->chDFe, K1);
    EXPECT_EQ(reci.ProtDFe[0]->nProt, "135190000000010");
    EXPECT_EQ(reci.ProtDFe[1]->cStat, 204);
    EXPECT_TRUE(reci.ProtDFe[1]->XMLprotDFe.startsWith("<protCTe"));
}

// ---- Event writer -----------------------------------------------------------------------------

TEST(NFeEventoXML, IdsAuthorAndDetailsOfEachType)
{
    // A key of series 920, whose issuer is a person: the eleven digits of the CPF fill the
    // fourteen places of the CNPJ with three zeros in front. The cases below use it to check which
    // of the two tags the author of the event gets.
    const QString chave920 = BuildAccessKey(35, nfetest::kEmissao, "00011144477735", 920, 5, 1, 24681357, 55);
    struct Caso {
        const char* nome;
        TdfeTpEvento tipo;
        QString chave, cnpj;
        int seq;
        QStringList contem, naoContem;
        // Null means that the event's detail is not checked against a schema in that row.
        const char* schemaDetalhe;
    } casos[] = {
        {"cancelamento",
         teCancelamento,
         K1,
         "11222333000181",
         1,
         {"Id=\"ID110111" + K1 + "01\"", "<CNPJ>11222333000181</CNPJ>", "<nProt>135190000000001</nProt>"},
         {},
         "e110111_v1.00.xsd"},
        {"sequência 12",
         teCCe,
         K1,
         "",
         12,
         {"Id=\"ID110110" + K1 + "12\"", "<xCondUso>" + nfe::kXCondUsoCCe + "</xCondUso>"},
         {},
         "e110110_v1.00.xsd"},
        {"série 920 sem CNPJ", teCancelamento, chave920, "", 1, {"<CPF>11144477735</CPF>"}, {"<CNPJ>"}, nullptr},
        {"série 920, manifestação",
         teManifDestConfirmacao,
         chave920,
         "",
         1,
         {"<CNPJ>00011144477735</CNPJ>"},
         {"<CPF>"},
         "e210200_v1.00.xsd"},
        {"série 920 com CNPJ",
         teCancelamento,
         chave920,
         "99911144477735",
         1,
         {"<CPF>11144477735</CPF>"},
         {"<CNPJ>"},
         nullptr},
        {"EPEC NF-e",
         teEPECNFe,
         K1,
         "11222333000181",
         1,
         {"<dest><UF>SP</UF><CPF>11144477735</CPF><IE>123456789</IE><vNF>10.00</vNF><vICMS>1.80</vICMS><vST>0.00</"
          "vST></dest>"},
         {},
         "e110140NFe_v1.00.xsd"},
        {"EPEC NFC-e sem destinatário",
         teEPECNFe,
         KC,
         "11222333000181",
         1,
         {"<IE>111222333444</IE><vNF>10.00</vNF><vICMS>1.80</vICMS></detEvento>"},
         {"<dest>", "<vST>"},
         nullptr},
        {"pedido de prorrogação",
         tePedProrrog1,
         K1,
         "11222333000181",
         1,
         {"<itemPedido numItem=\"2\"><qtdeItem>3.50</qtdeItem></itemPedido>"},
         {},
         nullptr},
    };
    // All rows get the same details, more than any one type needs, and the writer has to pick
    // those of its type. For series 920 the author is written as a CPF from the last eleven
    // digits, 99911144477735 giving 11144477735. The recipient's confirmation is the exception and
    // keeps the CNPJ tag with fourteen digits.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe::TEventoNFe lote;
        lote.idLote = 7;
        lote.Versao = "1.00";
        nfe::TInfEvento& e = lote.AddEvento().InfEvento;
        e.tpEvento = c.tipo;
        e.chNFe = c.chave;
        e.CNPJ = c.cnpj;
        e.nSeqEvento = c.seq;
        e.dhEvento = nfetest::kEmissao;
        nfe::TDetEvento& d = e.detEvento;
        d.nProt = "135190000000001";
        d.xJust = "Desistencia do comprador";
        d.xCorrecao = "Correcao do endereco de entrega";
        // An empty text asks for the standard conditions of use; the correction row expects
        // kXCondUsoCCe in their place.
        d.SetxCondUso("");
        d.cOrgaoAutor = 35;
        d.verAplic = "Mirav";
        d.dhEmi = nfetest::kEmissao;
        d.IE = "111222333444";
        // The NFC-e row goes without a recipient. The writer must then leave out the dest group
        // and also vST, which is written inside it, so the amounts end with vICMS.
        if (c.chave != KC) {
            d.dest.UF = "SP";
            d.dest.CNPJCPF = "11144477735";
            d.dest.IE = "123456789";
        }
        d.vNF = 10;
        d.vICMS = 1.8;
        d.itemPedido.push_back({2, 3.5});
        lote.GerarXML();
        const QString xml = lote.Gerador.ArquivoFormatoXML;
        for (const QString& t : c.contem) EXPECT_THAT(S(xml), HasSubstr(S(t)));
        for (const QString& t : c.naoContem) EXPECT_THAT(S(xml), ::testing::Not(HasSubstr(S(t))));
        // The Id has a fixed length: 2 for the letters ID, 6 for the event type, 44 for the key
        // and 2 for the sequence, 54 in all. Sequence 1 is therefore written as 01.
        EXPECT_EQ(e.id.size(), 54);
        if (c.schemaDetalhe) {
            // The content is cut out of the batch and loses the namespace it inherited there. The
            // element is rebuilt with its own declaration, as the schema would not recognise it
            // otherwise.
            const QString det = "<detEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">" +
                                NFeConteudoElemento(xml, "detEvento") + "</detEvento>";
            EXPECT_EQ(nfetest::SchemaErrors(det, c.schemaDetalhe), "");
        }
    }
}

TEST(NFeEventoXML, WritingASignedBatchAgainLeavesNothingBehind)
{
    // A certificate over 999 characters raises one size alert in the signature; writing the same
    // batch again must neither pile up those alerts nor change the text.
    nfe::TEventoNFe lote;
    lote.idLote = 7;
    lote.Versao = "1.00";
    nfe::TInfEventoCollectionItem& item = lote.AddEvento();
    item.InfEvento.tpEvento = teCancelamento;
    item.InfEvento.chNFe = K1;
    item.InfEvento.CNPJ = "11222333000181";
    item.InfEvento.nSeqEvento = 1;
    item.InfEvento.dhEvento = nfetest::kEmissao;
    item.InfEvento.detEvento.nProt = "135190000000001";
    item.InfEvento.detEvento.xJust = "Desistencia do comprador";
    // Points at the Id that the first GerarXML will give the event, worked out by hand from type,
    // key and sequence.
    item.signature.URI = "#ID110111" + K1 + "01";
    item.signature.X509Certificate = QString(1500, QLatin1Char('A'));
    lote.GerarXML();
    const QString primeiro = lote.Gerador.ArquivoFormatoXML;
    ASSERT_EQ(item.signature.Gerador.ListaDeAlertas.size(), 1);
    // Three more runs on the same objects. Text or alerts left over from an earlier run would show
    // as a changed document or as a count above 1.
    for (int i = 0; i < 3; ++i) lote.GerarXML();
    EXPECT_EQ(lote.Gerador.ArquivoFormatoXML, primeiro);
    EXPECT_EQ(item.signature.Gerador.ListaDeAlertas.size(), 1);
}

// ---- Status -------------------------------------------------------------------------------------

TEST(NFeWebServices, StatusEnvelopesWaitAndRestoredSettings)
{
    {
        WsTeste t({{"NfeStatusServico", "urn:nfe:status107"}});
        TWebServicesConf& ws = t.nfe.Configuracoes().WebServices();
        // Lets the status answer set the wait before later receipt queries. The answer of this
        // scenario leads to 3000 milliseconds, and the change stays in the configuration after the
        // call.
        ws.AjustaAguardaConsultaRet = true;
        t.nfe.SSL().SSLType = LT_TLSv1_2;
        TNFeStatusServico& s = t.nfe.WebServices().StatusServico();
        // Noted before the call and compared after it. A call may alter the header and the SSL
        // type for its own use, but it has to put them back, since the component is used again for
        // other services.
        const QString header = s.HeaderElement;
        EXPECT_TRUE(s.Executar());
        EXPECT_EQ(ws.AguardarConsultaRet, 3000u);
        EXPECT_EQ(s.Msg, "Servico em Operacao\r\nObservacao");
        const QList<QJsonObject> p = t.Pedidos("NfeStatusServico");
        ASSERT_EQ(p.size(), 1);
        EXPECT_FALSE(p[0].value("body").toString().contains("Header"));
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(p[0]), "consStatServ_v4.00.xsd"), "");
        EXPECT_EQ(s.HeaderElement, header);
        EXPECT_EQ(t.nfe.SSL().SSLType, LT_TLSv1_2);
        EXPECT_EQ(t.nfe.Status(), stIdle);
    }
    {
        // A stopped service is an answer and not an error: Executar returns false without raising,
        // and the status code stays readable.
        WsTeste t({{"NfeStatusServico", "urn:nfe:status108"}});
        EXPECT_FALSE(t.nfe.WebServices().StatusServico().Executar());
        EXPECT_EQ(t.nfe.WebServices().StatusServico().cStat, 108);
    }
    {
        // 3.10: the header carries the state and the version from the services file.
        WsTeste t({});
        // The map is empty, yet this call succeeds: a 3.10 request does not take the action that
        // the map controls.
        t.nfe.Configuracoes().Geral().VersaoDF = ve310;
        TNFeStatusServico& s = t.nfe.WebServices().StatusServico();
        EXPECT_TRUE(s.Executar());
        const QList<QJsonObject> p = t.Pedidos("NfeStatusServico");
        ASSERT_EQ(p.size(), 1);
        const QString body = p[0].value("body").toString();
        EXPECT_THAT(S(body), HasSubstr("<soap12:Header><nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                                       "NfeStatusServico2\"><cUF>35</cUF><versaoDados>3.10</versaoDados>"));
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(p[0]), "consStatServ_v3.10.xsd"), "");
    }
    {
        // The shared authority of Rio Grande do Sul: a clock far from ours outside daylight saving
        // is taken one hour back; any other host keeps the received time.
        for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("svrs.teste")}) {
            WsTeste t({{"NfeStatusServico", "urn:nfe:status107"}});
            t.nfe.Configuracoes().Geral().HostSVRS = host;
            TNFeStatusServico& s = t.nfe.WebServices().StatusServico();
            EXPECT_TRUE(s.Executar());
            const rtl::TDateTime recebido = rtl::EncodeDate(2019, 3, 5) + rtl::EncodeTime(10, 21, 0, 0);
            // One hour is 1/24 of a day: 10:21 becomes 09:21 for the shared authority. The
            // tolerance of a millionth of a day is under a tenth of a second and only absorbs
            // rounding.
            EXPECT_NEAR(s.dhRecbto, host == "127.0.0.1" ? recebido - 1.0 / 24 : recebido, 1e-6) << S(host);
        }
    }
    {
        // Bahia, NF-e 3.10, normal emission: the older service name with its own action.
        WsTeste t({});
        t.nfe.Configuracoes().Geral().VersaoDF = ve310;
        t.nfe.Configuracoes().WebServices().SetUF("BA");
        // The server has no answer for this action, so the call must raise; the text compared with
        // is what Mensagem returns when nothing was raised. The request was kept all the same, and
        // its action is the point of the test.
        EXPECT_NE(ssltest::Mensagem([&] { t.nfe.WebServices().StatusServico().Executar(); }), "(nada foi levantado)");
        const QList<QJsonObject> p = t.Pedidos("NfeStatusServico");
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0].value("action").toString(),
                  "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico/NfeStatusServicoNF");
    }
    {
        // With an integrator linked, NF-e goes through the transport and the link stays; NFC-e
        // goes through the integrator.
        WsTeste t({{"NfeStatusServico", "urn:nfe:status107"}});
        rvd::TRvdIntegradorSimulado integ;
        const QString resposta = "<nfeResultMsg><retConsStatServ versao=\"4.00\"><cStat>107</cStat>"
                                 "<xMotivo>Servico em Operacao</xMotivo></retConsStatServ></nfeResultMsg>";
        // The integrator's answer is one line of fields parted by bars, with the service's XML in
        // Base64 as the last one. The six values before it are placeholders.
        integ.RespostasRoteiro = {"1|2|3|4|5|6|" + rvd::EncodeBase64(resposta.toUtf8())};
        t.nfe.SetIntegrador(&integ);
        EXPECT_TRUE(t.nfe.WebServices().StatusServico().Executar());
        EXPECT_EQ(t.Pedidos("NfeStatusServico").size(), 1);
        EXPECT_TRUE(integ.Pedidos.isEmpty());
        EXPECT_EQ(t.nfe.Integrador(), &integ);
        t.nfe.Configuracoes().Geral().SetModeloDF(moNFCe);
        EXPECT_TRUE(t.nfe.WebServices().StatusServico().Executar());
        // The count is still 1 from the first call, which shows that the NFC-e request did not
        // also reach the server.
        EXPECT_EQ(t.Pedidos("NfeStatusServico").size(), 1);
        EXPECT_EQ(integ.Pedidos.size(), 1);
        EXPECT_EQ(integ.NomeComponente, "NFCE");
        EXPECT_EQ(integ.NomeMetodo(), "NfeStatusServico2Soap12");
        // The simulated integrator is declared after the component and so is destroyed first.
        // Unlinking it here keeps the component from holding a pointer to an object that is gone.
        t.nfe.SetIntegrador(nullptr);
    }
    {
        // The free-form call: no action, and an empty body.
        WsTeste t({});
        TNFeEnvioWebService& e = t.nfe.WebServices().EnvioWebService();
        // This call takes its address and action from the caller and not from the services file.
        // Without an action it is refused, with the class name in the message. With one that
        // returns an empty body, it reports that no answer was obtained.
        e.URLEnvio = t.Url("livre");
        e.XMLEnvio = "<consStatServ versao=\"4.00\"><tpAmb>2</tpAmb></consStatServ>";
        EXPECT_EQ(ssltest::Mensagem([&] { e.Executar(); }), "Servico não definido para: TNFeEnvioWebService");
        e.SoapActionEnvio = "urn:mirav:teste:statusvazio";
        EXPECT_THAT(S(ssltest::Mensagem([&] { e.Executar(); })), HasSubstr("Erro ao obter resposta do webservice."));
        EXPECT_EQ(e.Versao(), "4.00");
        EXPECT_EQ(t.nfe.Status(), stIdle);
    }
    {
        // A failed call (no answer for its action) leaves the settings as they were.
        WsTeste t({});
        // Set to a value of the test's own, so that the comparison after the failed call can tell
        // a restored setting from one that was reset to a default.
        t.nfe.SSL().SSLType = LT_TLSv1_2;
        TNFeStatusServico& s = t.nfe.WebServices().StatusServico();
        const QString header = s.HeaderElement;
        const QString msg = ssltest::Mensagem([&] { s.Executar(); });
        EXPECT_THAT(S(msg),
                    HasSubstr("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente."));
        EXPECT_EQ(s.HeaderElement, header);
        EXPECT_EQ(t.nfe.SSL().SSLType, LT_TLSv1_2);
        EXPECT_EQ(t.nfe.Status(), stIdle);
    }
}

// ---- Authorisation ------------------------------------------------------------------------------

TEST(NFeWebServices, AuthorisationScenarios)
{
    {
        SCOPED_TRACE("síncrono 104/100");
        WsTeste t({{"NfeAutorizacao", "urn:nfe:autsinc"}, {"NfeRetAutorizacao", "urn:nfe:retasync"}});
        // This switch keeps the exchanged messages, from which the test expects the lot's answer
        // under the name 42-pro-lot.xml.
        t.nfe.Configuracoes().Geral().Salvar = true;
        NotaFiscal& n = t.NFCe();
        // The first argument is the lot number and the second asks for a synchronous answer. The
        // protocol then comes with the first reply, so the receipt service is not called.
        EXPECT_TRUE(t.nfe.WebServices().Envia("42", true));
        nfetest::GuardarSaida("nfeProc.xml", n.XMLOriginal());
        EXPECT_TRUE(n.XMLOriginal().contains("<nfeProc versao=\"4.00\""));
        EXPECT_EQ(n.cStat(), 100);
        // Checked after the protocol was added around the document. Joining the two must leave the
        // signed part unchanged, or the signature would stop matching.
        EXPECT_EQ(ssltest::XmlsecErros(n.XMLOriginal(), {ssltest::kIdNFe}), "");
        EXPECT_EQ(nfetest::SchemaErrors(n.XMLOriginal(), "procNFe_v4.00.xsd"), "");
        EXPECT_TRUE(QFile::exists(t.tmp.filePath("salvar/42-pro-lot.xml")));
        EXPECT_TRUE(t.Pedidos("NfeRetAutorizacao").isEmpty());
        const QList<QJsonObject> p = t.Pedidos("NfeAutorizacao");
        ASSERT_EQ(p.size(), 1);
        EXPECT_FALSE(p[0].value("body").toString().contains("Header"));
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(p[0]), "enviNFe_v4.00.xsd"), "");
        // Synchronous sending is visible as indSinc 1. The NFe follows directly with its own
        // namespace declaration, in the form in which it was signed.
        EXPECT_THAT(S(Corpo(p[0])), HasSubstr("<idLote>42</idLote><indSinc>1</indSinc><NFe xmlns"));
        EXPECT_EQ(ssltest::XmlsecErros(Corpo(p[0]), {ssltest::kIdNFe}), "");
    }
    {
        SCOPED_TRACE("síncrono rejeitado");
        WsTeste t({{"NfeAutorizacao", "urn:nfe:autsincrej"}});
        NotaFiscal& n = t.NFCe();
        // A synchronous rejection raises an error with the authority's reason. The code 539 stays
        // on the sending service, while the document keeps status 0 and gets no protocol.
        const QString msg = ssltest::Mensagem([&] { t.nfe.WebServices().Envia("43", true); });
        EXPECT_THAT(S(msg), HasSubstr("Rejeicao: Duplicidade de NF-e"));
        EXPECT_EQ(t.nfe.WebServices().Enviar().cStat, 539);
        EXPECT_EQ(n.cStat(), 0);
        EXPECT_FALSE(n.XMLOriginal().contains("nfeProc"));
    }
    {
        SCOPED_TRACE("assíncrono 103/105/105/104, duas notas, uma rejeitada");
        WsTeste t({{"NfeAutorizacao", "urn:nfe:autasync"}, {"NfeRetAutorizacao", "urn:nfe:retasync"}});
        TWebServicesConf& ws = t.nfe.Configuracoes().WebServices();
        ws.SetTentativas(5);
        // Less than the interval used in practice: the recorded pauses are 1000 each, so a setting
        // of 200 milliseconds is raised to one second.
        ws.SetIntervaloTentativas(200);
        NotaFiscal& a = t.NFe(1);
        NotaFiscal& b = t.NFe(2);
        EXPECT_TRUE(t.nfe.WebServices().Envia("44"));
        // The server says twice that the lot is still being processed and answers on the third
        // query. Three queries leave two pauses between them.
        EXPECT_EQ(t.pausas, (QList<unsigned>{1000, 1000}));
        EXPECT_EQ(t.Pedidos("NfeRetAutorizacao").size(), 3);
        const TNFeRetRecepcao& r = t.nfe.WebServices().Retorno();
        // The call as a whole succeeds although one document was rejected. The message lists those
        // not confirmed, one per line, as number, status and reason, so a caller has to look at it
        // or at each document.
        EXPECT_EQ(r.Msg, "Nota(s) não confirmadas:\r\n2->539-Rejeicao: Duplicidade de NF-e\r\n");
        EXPECT_TRUE(a.XMLOriginal().contains("<nfeProc"));
        EXPECT_FALSE(b.XMLOriginal().contains("<nfeProc"));
        EXPECT_EQ(b.cStat(), 539);
        const QList<QJsonObject> env = t.Pedidos("NfeAutorizacao");
        ASSERT_EQ(env.size(), 1);
        EXPECT_THAT(S(Corpo(env[0])), HasSubstr("<indSinc>0</indSinc>"));
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(env[0]), "enviNFe_v4.00.xsd"), "");
        const QList<QJsonObject> rec = t.Pedidos("NfeRetAutorizacao");
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(rec[0]), "consReciNFe_v4.00.xsd"), "");
        EXPECT_THAT(S(Corpo(rec[0])), HasSubstr("<nRec>351000000000001</nRec>"));
    }
    {
        SCOPED_TRACE("consulta de recibo avulsa");
        // A receipt query on its own reads the answer into NFeRetorno and stops there. The loaded
        // document is not updated, unlike in the query that follows a sending, and there are no
        // waits.
        WsTeste t({{"NfeRetAutorizacao", "urn:nfe:retuma"}});
        NotaFiscal& n = t.NFe(1);
        TNFeRecibo& r = t.nfe.WebServices().Recibo();
        r.SetRecibo("351000000000001");
        EXPECT_TRUE(r.Executar());
        ASSERT_EQ(r.NFeRetorno().ProtDFe.size(), 1u);
        EXPECT_EQ(n.cStat(), 0);
        EXPECT_TRUE(t.pausas.isEmpty());
    }
    {
        SCOPED_TRACE("compactado");
        WsTeste t({{"NfeAutorizacao", "urn:nfe:autasync"}, {"NfeRetAutorizacao", "urn:nfe:retuma"}});
        t.NFe(1);
        // The third argument asks for compression. The action gets the ending ZIP and the message
        // travels in nfeDadosMsgZip. The server keeps the unpacked text beside the request, so the
        // schema check works on that.
        EXPECT_TRUE(t.nfe.WebServices().Envia("45", false, true));
        const QList<QJsonObject> p = t.Pedidos("NfeAutorizacao");
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0].value("action").toString(), "urn:nfe:autasyncZIP");
        EXPECT_TRUE(p[0].value("body").toString().contains("<nfeDadosMsgZip"));
        const QString msg = p[0].value("unzipped").toString();
        EXPECT_TRUE(msg.startsWith("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"));
        EXPECT_EQ(nfetest::SchemaErrors(msg, "enviNFe_v4.00.xsd"), "");
    }
}

TEST(NFeWebServices, AuthorisationFailuresKeepSettings)
{
    {
        // The authority's digest differs from that of the document sent. The protocol must not be
        // joined to it, and the call fails naming the key, with the component back to idle.
        WsTeste t({{"NfeAutorizacao", "urn:nfe:autsincdig"}});
        t.NFCe();
        const QString msg = ssltest::Mensagem([&] { t.nfe.WebServices().Envia("46", true); });
        EXPECT_THAT(S(msg), HasSubstr(S("DigestValue do documento " + KC + " não confere.")));
        EXPECT_EQ(t.nfe.Status(), stIdle);
    }
    {
        WsTeste t({{"NfeAutorizacao", "urn:nfe:autsinc"}});
        // The component is set to production while the document is for testing. The mismatch is
        // found before anything is sent, so the server has no request, and the header and SSL type
        // are unchanged.
        t.nfe.Configuracoes().WebServices().SetAmbiente(taProducao);
        t.NFCe();
        t.nfe.SSL().SSLType = LT_TLSv1_2;
        const QString header = t.nfe.WebServices().Enviar().HeaderElement;
        EXPECT_EQ(
            ssltest::Mensagem([&] { t.nfe.WebServices().Envia("47", true); }),
            "Ambiente do XML (tpAmb) é diferente do configurado no Componente (Configuracoes.WebServices.Ambiente)");
        EXPECT_EQ(t.nfe.WebServices().Enviar().HeaderElement, header);
        EXPECT_EQ(t.nfe.SSL().SSLType, LT_TLSv1_2);
        EXPECT_EQ(t.nfe.Status(), stIdle);
        EXPECT_TRUE(t.Pedidos("NfeAutorizacao").isEmpty());
    }
    {
        WsTeste t({{"NfeAutorizacao", "urn:nfe:autsinc"}});
        NotaFiscal& n = t.NFe(1);
        // 1500 small items, each with a value of 1, bring the XML over the limit of 500 Kbytes.
        for (int i = 0; i < 1500; ++i) nfetest::Item(n.NFe(), "099", "5102", 1).Imposto.ICMS.CST = cst00;
        // Totals that still agree with the items, so that the size is what refuses it.
        nfe::TICMSTot& tot = n.NFe().Total.ICMSTot;
        tot.vProd = tot.vProd + rtl::Currency(1500);
        tot.vNF = tot.vNF + rtl::Currency(1500);
        for (int p = 0; p < n.NFe().pag.Count(); ++p)
            n.NFe().pag.Items(p).vPag = n.NFe().pag.Items(p).vPag + rtl::Currency(1500);
        const QString msg = ssltest::Mensagem([&] { t.nfe.WebServices().Envia("48"); });
        // The message ends with the current size, which varies with the content, so any number is
        // accepted. The refusal happens on this side: no request is found on the server.
        EXPECT_THAT(S(msg), ::testing::MatchesRegex(".*Tamanho do XML de Dados superior a 500 Kbytes\\. Tamanho atual: "
                                                    "[0-9]+ Kbytes.*"));
        EXPECT_TRUE(t.Pedidos("NfeAutorizacao").isEmpty());
        EXPECT_EQ(t.nfe.Status(), stIdle);
    }
}

// ---- Consultation -------------------------------------------------------------------------------

TEST(NFeWebServices, ConsultationUpdatesLoadedDocumentsOnly)
{
    {
        WsTeste t({{"NfeConsultaProtocolo", "urn:nfe:sit100"}});
        // Number 2 is loaded while number 1 is queried. The answer matches no loaded document, so
        // the protocol is available on the service, but nothing is updated and no file is written,
        // even with saving on.
        NotaFiscal& outra = t.NFe(2);
        TNFeConsulta& c = t.nfe.WebServices().Consulta();
        // K1 ends in 9, so a 0 in its place makes the check digit wrong. The setter refuses the
        // key at once, before any call.
        const QString errada = K1.left(43) + "0";
        EXPECT_EQ(ssltest::Mensagem([&] { c.SetNFeChave(errada); }), "Chave \"" + errada + "\" inválida.");
        t.nfe.Configuracoes().Arquivos().Salvar = true;
        c.SetNFeChave(K1);
        EXPECT_TRUE(c.Executar());
        EXPECT_EQ(c.Protocolo, "135190000000001");
        EXPECT_TRUE(t.Arquivos("nfe").isEmpty());
        EXPECT_EQ(outra.cStat(), 0);
        EXPECT_TRUE(outra.XMLOriginal().isEmpty());
        const QList<QJsonObject> p = t.Pedidos("NfeConsultaProtocolo");
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(p[0]), "consSitNFe_v4.00.xsd"), "");
    }
    // Both passes give the cancellation's protocol, 777, on the service and status 101 on the
    // document. They differ in the document itself: by default it keeps the authorisation's
    // protocol, 001, and with the option on it is written again with 777.
    for (bool atualizar : {false, true}) {
        SCOPED_TRACE(atualizar);
        WsTeste t({{"NfeConsultaProtocolo", "urn:nfe:sit101canc"}});
        t.nfe.Configuracoes().Geral().AtualizarXMLCancelado = atualizar;
        NotaFiscal& n = t.NFe(1);
        // Signing gives the document its XML, which the query needs in order to join the protocol
        // to it.
        n.Assinar();
        TNFeConsulta& c = t.nfe.WebServices().Consulta();
        c.SetNFeChave(K1);
        EXPECT_TRUE(c.Executar());
        EXPECT_EQ(c.Protocolo, "135190000000777");
        EXPECT_EQ(n.cStat(), 101);
        if (!atualizar) {
            EXPECT_EQ(n.NFe().procNFe.nProt, "135190000000001");
            nfetest::GuardarSaida("nfeProc.xml", n.XMLOriginal());
            EXPECT_TRUE(n.XMLOriginal().contains("<nfeProc"));
            EXPECT_TRUE(n.XMLOriginal().contains("<nProt>135190000000001</nProt>"));
        } else {
            // Written again from the model, which now holds the cancellation's protocol.
            EXPECT_EQ(n.NFe().procNFe.nProt, "135190000000777");
            EXPECT_TRUE(n.XMLOriginal().contains("<nProt>135190000000777</nProt>"));
            EXPECT_FALSE(n.XMLOriginal().contains("<nProt>135190000000001</nProt>"));
        }
    }
    {
        // Here the cancellation comes as an event within the answer. Its protocol, 888, is the one
        // reported, and the document and its events are gathered into one NFeDFe text.
        WsTeste t({{"NfeConsultaProtocolo", "urn:nfe:sit101evento"}});
        t.nfe.Configuracoes().Arquivos().Salvar = true;
        NotaFiscal& n = t.NFe(1);
        n.Assinar();
        TNFeConsulta& c = t.nfe.WebServices().Consulta();
        c.SetNFeChave(K1);
        EXPECT_TRUE(c.Executar());
        EXPECT_EQ(c.Protocolo, "135190000000888");
        ASSERT_EQ(c.procEventoNFe().size(), 1u);
        EXPECT_TRUE(
            c.RetNFeDFe.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"4.00\">"));
        bool salvo = false;
        // The file must hold exactly the text kept in RetNFeDFe. The flag stays false when no file
        // has the expected name, so a missing file fails as well.
        for (const QString& f : t.Arquivos("nfe"))
            if (f.endsWith(K1 + "-NFeDFe.xml")) salvo = nfetest::LerArquivo(f) == c.RetNFeDFe;
        EXPECT_TRUE(salvo);
    }
}

// ---- Events -------------------------------------------------------------------------------------

TEST(NFeWebServices, EventsSignedMatchedAndSaved)
{
    WsTeste t({{"RecepcaoEvento", "urn:nfe:eve128"}});
    t.nfe.Configuracoes().Arquivos().Salvar = true;
    TNFeEnvEvento& envio = t.nfe.WebServices().EnvEvento();
    // The batch mixes a cancellation with two corrections of the same document. The corrections
    // share key and type and differ in their sequence alone, so matching answers by key would not
    // be enough.
    nfe::TInfEvento& canc = Evento(t.nfe, teCancelamento, K1);
    canc.detEvento.nProt = "135190000000001";
    canc.detEvento.xJust = "Desistencia do comprador";
    Evento(t.nfe, teCCe, K1, 1).detEvento.xCorrecao = "Correcao do endereco de entrega";
    Evento(t.nfe, teCCe, K1, 2).detEvento.xCorrecao = "Outra correcao do endereco";
    envio.idLote = 7;
    EXPECT_TRUE(envio.Executar());

    // The events keep the order in which they were added. The third was refused with 573: it has
    // its status, but no processed XML and no file name.
    const auto& ev = t.nfe.EventoNFe().Evento;
    EXPECT_EQ(ev[0]->InfEvento.id, "ID110111" + K1 + "01");
    // Each event takes the answer with its own key, type and sequence.
    EXPECT_EQ(ev[0]->RetInfEvento.nProt, "135190000000901");
    EXPECT_EQ(ev[1]->RetInfEvento.nProt, "135190000000902");
    EXPECT_EQ(ev[2]->RetInfEvento.cStat, 573);
    EXPECT_TRUE(ev[2]->RetInfEvento.XML.isEmpty());
    EXPECT_TRUE(ev[2]->RetInfEvento.NomeArquivo.isEmpty());

    const QString nome = ev[0]->RetInfEvento.NomeArquivo;
    EXPECT_TRUE(nome.endsWith("/110111" + K1 + "01-procEventoNFe.xml")) << S(nome);
    const QString proc = nfetest::LerArquivo(nome);
    nfetest::GuardarSaida("procEventoNFe-cancelamento.xml", proc);
    // The saved file holds the event and its answer together. The event's signature must still
    // verify there, after the text was put into the new root element.
    EXPECT_EQ(ssltest::XmlsecErros(proc, {kIdEvento}), "");
    EXPECT_EQ(nfetest::SchemaErrors(proc, "procEventoCancNFe_v1.00.xsd"), "");

    const QList<QJsonObject> p = t.Pedidos("RecepcaoEvento");
    ASSERT_EQ(p.size(), 1);
    const QString corpo = Corpo(p[0]);
    EXPECT_EQ(nfetest::SchemaErrors(corpo, "envEvento_v1.00.xsd"), "");
    // Each event is placed alone in a batch with the same header, so its signature is checked by
    // itself and under the namespaces it was sent with. The index of NFeElementoN starts at 1.
    for (int i = 1; i <= 3; ++i) {
        const QString evento =
            "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><idLote>7</idLote>" +
            NFeElementoN(corpo, "evento", i) + "</envEvento>";
        EXPECT_EQ(ssltest::XmlsecErros(evento, {kIdEvento}), "") << i;
    }
    EXPECT_TRUE(t.Pedidos("AN").isEmpty());
}

TEST(NFeWebServices, EventSectionsAndSchemaFailures)
{
    {
        WsTeste t({{"RecepcaoEvento", "urn:nfe:eve128"}});
        // The recipient's acknowledgement goes to the national authority and not to the state's.
        // It is found at the address of the AN section, which is separate in the services file for
        // this purpose.
        Evento(t.nfe, teManifDestCiencia, K1);
        t.nfe.WebServices().EnvEvento().idLote = 8;
        EXPECT_TRUE(t.nfe.WebServices().EnvEvento().Executar());
        EXPECT_EQ(t.Pedidos("AN").size(), 1);
        EXPECT_EQ(t.nfe.WebServices().EnvEvento().Layout(), nfe::LayNFeEventoAN);
    }
    {
        // An NFC-e EPEC in São Paulo looks for its own service.
        WsTeste t({});
        // São Paulo handles this event under a service name of its own, which the test's file does
        // not contain. The message with that name proves that the right one was looked up.
        t.nfe.Configuracoes().Geral().SetModeloDF(moNFCe);
        Evento(t.nfe, teEPECNFe, KC);
        EXPECT_THAT(S(ssltest::Mensagem([&] { t.nfe.WebServices().EnvEvento().Executar(); })),
                    HasSubstr(S("serviço EventoEPEC não configurado para SP")));
        EXPECT_EQ(t.nfe.WebServices().EnvEvento().Layout(), nfe::LayNFCeEPEC);
    }
    {
        WsTeste t({{"RecepcaoEvento", "urn:nfe:eve128"}});
        // The first event is complete and would pass. The second has a type without a schema, and
        // that stops the whole batch before anything is sent.
        Evento(t.nfe, teCancelamento, K1).detEvento.nProt = "135190000000001";
        t.nfe.EventoNFe().Evento[0]->InfEvento.detEvento.xJust = "Desistencia do comprador";
        Evento(t.nfe, teRegistroPassagemNFe, K1);
        t.nfe.WebServices().EnvEvento().idLote = 9;
        EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.WebServices().EnvEvento().Executar(); }),
                  "Falha na validação da Mensagem do Evento: Schema do Evento não foi definido");
        EXPECT_TRUE(t.Pedidos("RecepcaoEvento").isEmpty());
        EXPECT_EQ(t.nfe.Status(), stIdle);
    }
}

// ---- The component ------------------------------------------------------------------------------

TEST(NFeComponenteWs, EnviarConsultarEnviarEvento)
{
    {
        WsTeste t({});
        EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.Enviar(1); }), "ERRO: Nenhuma NF-e adicionada ao Lote");
        // One more than the limit of 50. The number is checked before the documents are signed or
        // saved, so the first one still has no XML and the folder is empty.
        for (int i = 0; i < 51; ++i) t.NFe(i + 1);
        EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.Enviar(1); }),
                  "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51");
        EXPECT_TRUE(t.nfe.NotasFiscais().Items(0).XMLOriginal().isEmpty());
        EXPECT_TRUE(t.Arquivos("salvar").isEmpty());
    }
    {
        // Two documents, one rejected: the authorised one is saved as nfeProc and printed alone.
        WsTeste t({{"NfeAutorizacao", "urn:nfe:autasync"}, {"NfeRetAutorizacao", "urn:nfe:retasync"}});
        t.nfe.Configuracoes().Arquivos().Salvar = true;
        TDANFeWsTeste danfe;
        t.nfe.SetDANFE(&danfe);
        t.NFe(1);
        t.NFe(2);
        // The second argument asks for printing. Only the document with number 1 is authorised,
        // and so it is the only one printed.
        EXPECT_TRUE(t.nfe.Enviar(3, true));
        EXPECT_EQ(danfe.Impressas, QStringList{"NFe" + K1});
        // The layout is destroyed before the component, being declared after it, so the link is
        // removed while both exist.
        t.nfe.SetDANFE(nullptr);
        QString salvo;
        // The file is found by the key in its name. If none matches, the text stays empty and the
        // checks below fail.
        for (const QString& f : t.Arquivos("nfe"))
            if (f.endsWith(K1 + "-nfe.xml")) salvo = nfetest::LerArquivo(f);
        EXPECT_TRUE(salvo.contains("<nfeProc versao=\"4.00\"")) << S(salvo.left(200));
        EXPECT_EQ(nfetest::SchemaErrors(salvo, "procNFe_v4.00.xsd"), "");
    }
    {
        WsTeste t({{"NfeConsultaProtocolo", "urn:nfe:sit100"}});
        EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.Consultar(); }),
                  "ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!");
        // A key given to Consultar takes the place of the loaded documents: number 2 is removed
        // from the list and the query is made for K1.
        t.NFe(2);
        EXPECT_TRUE(t.nfe.Consultar(K1));
        EXPECT_EQ(t.nfe.NotasFiscais().Count(), 0);
        EXPECT_EQ(t.nfe.WebServices().Consulta().Protocolo, "135190000000001");
    }
    {
        WsTeste t({{"RecepcaoEvento", "urn:nfe:eve128"}});
        // The sequence runs from 1 to 21, so the events are all different and only their number,
        // one above 20, is at fault.
        for (int i = 0; i < 21; ++i) Evento(t.nfe, teCCe, K1, i + 1);
        EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.EnviarEvento(1); }),
                  "ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. Quantidade atual: 21");
        t.nfe.EventoNFe().Evento.clear();
        EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.EnviarEvento(1); }), "ERRO: Nenhum Evento adicionado ao Lote");
        // Once documents are loaded, an event must belong to one of them. The event is for number
        // 1 and the loaded document is number 2, so it is refused.
        t.NFe(2);
        Evento(t.nfe, teCCe, K1);
        EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.EnviarEvento(1); }),
                  "Não existe NFe com a chave [" + K1 + "] carregada");
    }
    {
        // A loaded authorised document gives the cancellation its protocol: no consultation.
        WsTeste t({{"RecepcaoEvento", "urn:nfe:eve128"}});
        NotaFiscal& n = t.NFe(1);
        n.NFe().procNFe.nProt = "135190000000001";
        // The key is empty, the CNPJ is cleared and the sequence is 0. The component has to
        // complete the event from the loaded document. The answer for K1 is then matched, which
        // would fail with an incomplete event.
        nfe::TInfEvento& e = Evento(t.nfe, teCancelamento, "");
        e.CNPJ.clear();
        e.nSeqEvento = 0;
        e.detEvento.xJust = "Desistencia do comprador";
        EXPECT_TRUE(t.nfe.EnviarEvento(7));
        EXPECT_EQ(e.chNFe, K1);
        EXPECT_EQ(e.detEvento.nProt, "135190000000001");
        EXPECT_EQ(t.nfe.EventoNFe().Evento[0]->RetInfEvento.nProt, "135190000000901");
        EXPECT_TRUE(t.Pedidos("NfeConsultaProtocolo").isEmpty());
    }
}

TEST(NFeComponenteWs, ReadingBackDecodesEntities)
{
    WsTeste t({});
    NotaFiscal& n = t.NFe(1);
    // The name holds the characters that XML escapes. It is compared escaped in the text and plain
    // after reading, so one full round trip must return the original.
    n.NFe().Emit.xNome = "Irmaos Silva & Cia <Filial>";
    const QString xml = n.GerarXML();
    EXPECT_TRUE(xml.contains("Irmaos Silva &amp; Cia &lt;Filial&gt;"));
    NotaFiscal& lida = t.nfe.NotasFiscais().Add();
    lida.LerXML(xml);
    EXPECT_EQ(lida.NFe().Emit.xNome, "Irmaos Silva & Cia <Filial>");
}

// ---- Voiding, registry, distribution and CSC --------------------------------------------------

namespace {

// The strings below are built from this one and from the keys above. Within one source file such
// constants are initialised in the order they stand, so moving one above a string it uses would
// join an empty text.
const QString kNS = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
const QString kIdInut = QStringLiteral("http://www.portalfiscal.inf.br/nfe:infInut");
// Made up of the state 35, the year 20, the CNPJ, the model 55, the series as 001 and the two
// numbers with nine digits each: 000000010 and 000000012. With the letters ID that makes 43
// characters.
const QString kIdVoiding = "ID35201122233300018155001000000010000000012";
const QString kJust = "Numeracao pulada por falha do sistema";

// gzip (the system's own tool) and Base64: a distributed item as the authority sends it.
QString Gzip64(const QByteArray& dados)
{
    // With -c the result goes to the standard output, and -n leaves the name and time out of the
    // gzip header.
    return QString::fromLatin1(ssltest::Rodar("gzip", {"-c", "-n"}, dados).saida.toBase64());
}

QString DocZip(const QString& nsu, const QString& schema, const QString& xml)
{
    return "<docZip NSU=\"" + nsu + "\" schema=\"" + schema + "\">" + Gzip64(xml.toUtf8()) + "</docZip>";
}

// The answer around the given items. Its last NSU is 5 and the highest is 9, whatever the items
// say, so a test cannot take these two from its own items.
QString RetDist(const QString& itens)
{
    return "<retDistDFeInt versao=\"1.01\" " + kNS +
           "><tpAmb>2</tpAmb><verAplic>1.4.0</verAplic><cStat>138</cStat>"
           "<xMotivo>Documento localizado</xMotivo><dhResp>2020-03-05T10:21:00-03:00</dhResp>"
           "<ultNSU>000000000000005</ultNSU><maxNSU>000000000000009</maxNSU><loteDistDFeInt>" +
           itens + "</loteDistDFeInt></retDistDFeInt>";
}

// The summary of a document. The type 0 is read as an incoming one and the situation 3 as
// cancelled. The key goes in unchecked, which lets a test pass one that is not a key.
QString ResNFe(const QString& chave)
{
    return "<resNFe versao=\"1.01\" " + kNS + "><chNFe>" + chave +
           "</chNFe><CNPJ>11222333000181</CNPJ>"
           "<xNome>Irmaos Silva &amp; Cia</xNome><IE>111222333444</IE><dhEmi>2019-03-05T10:20:30-03:00</dhEmi>"
           "<tpNF>0</tpNF><vNF>10.00</vNF><digVal>ZGlnZXN0</digVal><dhRecbto>2019-03-05T10:21:00-03:00</dhRecbto>"
           "<nProt>135190000000001</nProt><cSitNFe>3</cSitNFe></resNFe>";
}

// The summary of an event, with a person as its author: the CPF must end up in the field that CNPJ
// and CPF share.
const QString kResEvento = "<resEvento versao=\"1.01\" " + kNS + "><cOrgao>35</cOrgao><CPF>11144477735</CPF><chNFe>" +
                           K1 +
                           "</chNFe><dhEvento>2019-03-06T08:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                           "<nSeqEvento>1</nSeqEvento><xEvento>Cancelamento</xEvento>"
                           "<dhRecbto>2019-03-06T08:00:05-03:00</dhRecbto><nProt>135190000000002</nProt></resEvento>";

// A processed document with only the elements the reader needs. The key appears just in the Id,
// and the protocol's status 101 marks the document as cancelled.
const QString kNFeProc =
    "<nfeProc versao=\"4.00\" " + kNS + "><NFe><infNFe Id=\"NFe" + K2 +
    "\" versao=\"4.00\"><ide>"
    "<tpNF>1</tpNF><dhEmi>2019-03-05T10:20:30-03:00</dhEmi></ide><emit><CNPJ>11222333000181</CNPJ>"
    "<xNome>Loja &amp; Filhos</xNome><IE>111222333444</IE></emit><total><ICMSTot><vNF>25.50</vNF>"
    "</ICMSTot></total></infNFe></NFe><protNFe versao=\"4.00\"><infProt><digVal>ZGln</digVal>"
    "<dhRecbto>2019-03-05T10:21:00-03:00</dhRecbto><nProt>135190000000003</nProt><cStat>101</cStat>"
    "</infProt></protNFe></nfeProc>";

// Holds two infEvento elements, the event's and the answer's, with different Ids and protocols:
// 001 and 901. The reader must keep them apart, since a search for the first nProt would give the
// same value for both.
const QString kProcEvento =
    "<procEventoNFe versao=\"1.00\" " + kNS + "><evento versao=\"1.00\"><infEvento Id=\"ID110111" + K1 +
    "01\"><cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + K1 +
    "</chNFe><dhEvento>2019-03-06T08:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
    "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
    "<descEvento>Cancelamento</descEvento><nProt>135190000000001</nProt>"
    "<xJust>Desistencia &amp; troca</xJust></detEvento></infEvento></evento><retEvento versao=\"1.00\">"
    "<infEvento Id=\"ID135190000000901\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
    "<cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>" +
    K1 +
    "</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento</xEvento><nSeqEvento>1</nSeqEvento>"
    "<dhRegEvento>2019-03-06T08:00:05-03:00</dhRegEvento><nProt>135190000000901</nProt>"
    "</infEvento></retEvento></procEventoNFe>";

// The answer of a "from_test" scenario, written where the fake server looks for this test's path.
void RespostaDoTeste(const WsTeste& t, const QString& segmento, const QString& retDist)
{
    // The server looks for a file named after the path, so the first slash is dropped and the
    // others become underscores: a path /a/dist138 gives a_dist138. The file must exist before the
    // call is made.
    QString nome = (t.caminho + "/" + segmento).mid(1);
    nome.replace('/', '_');
    const QString pasta = ssltest::Fixture() + "/server/answers";
    QDir().mkpath(pasta);
    ssltest::GravarBytes(
        pasta + "/" + nome,
        ("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/"
         "05/soap-envelope\"><soap:Body><nfeDistDFeInteresseResponse xmlns=\"http://www.portalfiscal.inf."
         "br/nfe/wsdl/NFeDistribuicaoDFe\"><nfeDistDFeInteresseResult>" +
         retDist + "</nfeDistDFeInteresseResult></nfeDistDFeInteresseResponse></soap:Body></soap:Envelope>")
            .toUtf8());
}

QStringList NomesDe(const QStringList& caminhos)
{
    QStringList r;
    for (const QString& c : caminhos) r << QFileInfo(c).fileName();
    // Sorted because the files are listed in no fixed order. The expected lists must be in the
    // same sorted order.
    r.sort();
    return r;
}

} // namespace

TEST(NFeMensagens, VoidingIdFieldsAndAlerts)
{
    // An empty alert means that the voiding is valid. It then decides the result expected from
    // GerarXML, and the search for it in the alerts passes for any text.
    struct Caso {
        const char* nome;
        QString cnpj;
        int ano, ini, fin;
        QString id, alerta;
    } casos[] = {
        {"ano 20", "11.222.333/0001-81", 20, 10, 12, kIdVoiding, ""},
        {"ano 2020", "11222333000181", 2020, 10, 12, kIdVoiding, ""},
        {"emitente com CPF", "11144477735", 20, 10, 12, "ID35201114447773555001000000010000000012",
         "ID de inutilização inválido"},
        {"final menor que o inicial", "11222333000181", 20, 12, 10, "ID35201122233300018155001000000012000000010",
         "O numero final não pode ser menor que o inicial"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nfe::TinutNFe i;
        i.tpAmb = taHomologacao;
        i.cUF = 35;
        i.ano = c.ano;
        i.CNPJ = c.cnpj;
        i.modelo = 55;
        i.serie = 1;
        i.nNFIni = c.ini;
        i.nNFFin = c.fin;
        i.xJust = kJust;
        i.Versao = "4.00";
        // A false result does not mean an empty document: the XML is written with the faulty Id
        // and checked in every row. The CPF row shows why its Id is refused: eleven digits instead
        // of fourteen make it three characters too short.
        EXPECT_EQ(i.GerarXML(), c.alerta.isEmpty());
        EXPECT_EQ(i.ID, c.id);
        const QString xml = i.Gerador.ArquivoFormatoXML;
        EXPECT_THAT(S(xml), HasSubstr("<infInut Id=\"" + S(c.id) +
                                      "\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
                                      "<cUF>35</cUF><ano>20</ano>"));
        EXPECT_THAT(S(i.Gerador.ListaDeAlertas.join("|")), HasSubstr(S(c.alerta)));
    }
}

TEST(NFeMensagens, RegistryAndCscMessages)
{
    struct Caso {
        QString ie, cnpj, cpf, espera;
    } casos[] = {
        {"111222333444", "11222333000181", "", "<IE>111222333444</IE></infCons>"},
        {"", "11222333000181", "11144477735", "<CNPJ>11222333000181</CNPJ></infCons>"},
        {"", "", "11144477735", "<CPF>11144477735</CPF></infCons>"},
    };
    // Only one identifier may be sent, and the state registration goes before the CNPJ and the
    // CNPJ before the CPF. The expected text ends with the closing tag right after the identifier,
    // so a second one would fail the row.
    for (const Caso& c : casos) {
        nfe::TConsCad cad;
        cad.UF = "SP";
        cad.IE = c.ie;
        cad.CNPJ = c.cnpj;
        cad.CPF = c.cpf;
        cad.Versao = "2.00";
        cad.GerarXML();
        EXPECT_THAT(S(cad.Gerador.ArquivoFormatoXML), HasSubstr("<UF>SP</UF>" + S(c.espera)));
        EXPECT_EQ(nfetest::SchemaErrors(cad.Gerador.ArquivoFormatoXML, "consCad_v2.00.xsd"), "");
    }

    // The answer gives a CPF of ten digits, which the reader fills up to eleven with a zero in
    // front. Without any taxpayer data the list still has one entry, an empty one, so code that
    // reads the first entry finds it.
    nfe::TRetConsCad ret;
    ret.Leitor.Arquivo =
        "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>259</cStat>"
        "<xMotivo>Rejeicao: CNPJ da consulta nao cadastrado como contribuinte na UF</xMotivo><UF>SP</UF>"
        "<CPF>1144477735</CPF><dhCons>2020-03-05T10:21:00-03:00</dhCons><cUF>35</cUF></infCons></retConsCad>";
    EXPECT_TRUE(ret.LerXML());
    EXPECT_EQ(ret.cStat, 259);
    EXPECT_EQ(ret.CPF, "01144477735");
    ASSERT_EQ(ret.InfCad.size(), 1u);
    EXPECT_TRUE(ret.InfCad[0]->IE.isEmpty());
    ret.Leitor.Arquivo = "<retConsCad versao=\"2.00\"></retConsCad>";
    EXPECT_FALSE(ret.LerXML());

    nfe::TRetAdmCSCNFCe csc;
    // A revocation is confirmed without returning any code. As with the registry, one empty entry
    // is created in the list.
    csc.Leitor.Arquivo = "<retAdmCscNFCe versao=\"1.00\"><tpAmb>2</tpAmb><indOp>3</indOp><cStat>152</cStat>"
                         "<xMotivo>Revogado</xMotivo></retAdmCscNFCe>";
    EXPECT_TRUE(csc.LerXml());
    EXPECT_EQ(csc.indOP, ioRevogaCSC);
    ASSERT_EQ(csc.dadosCsc.size(), 1u);
    EXPECT_EQ(csc.dadosCsc[0]->idCsc, 0);
    EXPECT_TRUE(csc.dadosCsc[0]->codigoCsc.isEmpty());
    // One text with the tag in plain and in escaped form, since an answer may carry XML as text.
    // The empty tag has nothing to hide and stays as it is.
    EXPECT_EQ(nfe::MascararCodigosCsc("<a><codigoCsc>SEGREDO1</codigoCsc>&lt;codigoCsc&gt;SEGREDO2&lt;/codigoCsc&gt;"
                                      "<codigoCsc/><b>x</b></a>"),
              "<a><codigoCsc>********</codigoCsc>&lt;codigoCsc&gt;********&lt;/codigoCsc&gt;<codigoCsc/><b>x</b></a>");
    // On its own lines, in CDATA, with a prefix, in either form: nothing of the code is left.
    const struct {
        const char* texto;
        const char* mascarado;
    } formas[] = {
        {"<codigoCsc>\r\n  SEGREDO3\r\n</codigoCsc>", "<codigoCsc>********</codigoCsc>"},
        {"<codigoCsc><![CDATA[SEGREDO4]]></codigoCsc>", "<codigoCsc>********</codigoCsc>"},
        {"<ns2:codigoCsc>\nSEGREDO5</ns2:codigoCsc >", "<ns2:codigoCsc>********</ns2:codigoCsc >"},
        {"&lt;codigoCsc&gt;&lt;![CDATA[SEGREDO6]]&gt;&lt;/codigoCsc&gt;",
         "&lt;codigoCsc&gt;********&lt;/codigoCsc&gt;"},
        // A damaged or cut answer: a closing tag without its opening one, or the other way round.
        {"SEGREDO7</codigoCsc>", "********</codigoCsc>"},
        {"<retAdmCscNFCe><cStat>150</cStat>SEGREDO8</codigoCsc></retAdmCscNFCe>",
         "<retAdmCscNFCe><cStat>150</cStat>********</codigoCsc></retAdmCscNFCe>"},
        {"<idCsc>1</idCsc><![CDATA[SEGREDO9]]></codigoCsc>", "<idCsc>1</idCsc>********</codigoCsc>"},
        {"&lt;x&gt;SEGREDO10&lt;/codigoCsc&gt;<b/>", "&lt;x&gt;********&lt;/codigoCsc&gt;<b/>"},
        {"<cStat>150</cStat><codigoCsc>SEGREDO11", "<cStat>150</cStat><codigoCsc>********"},
    };
    // The replacement has the same length for any code, so not even that is given away. With the
    // opening tag missing, everything back to the tag before is masked; with the closing one
    // missing, everything up to the end of the text.
    for (const auto& f : formas) EXPECT_EQ(nfe::MascararCodigosCsc(f.texto), f.mascarado) << f.texto;
}

TEST(NFeMensagens, DistributionQueriesAndItemsOfEachKind)
{
    struct Consulta {
        const char* nome;
        QString ultNSU, NSU, chave, espera, ausente;
        bool valido;
    } consultas[] = {
        {"último NSU", "123", "", "", "<distNSU><ultNSU>000000000000123</ultNSU></distNSU>", "consNSU", true},
        {"último NSU que não é número", "abc", "", "", "<ultNSU>000000000000000</ultNSU>", "consNSU", true},
        {"NSU e chave", "", "77", K1, "<consNSU><NSU>000000000000077</NSU></consNSU>", "chNFe", true},
        {"chave", "", "", K1, "<consChNFe><chNFe>" + K1 + "</chNFe></consChNFe>", "NSU", true},
        {"chave inválida", "", "", K1.left(43) + "0", "<consChNFe>", "NSU", false},
    };
    for (const Consulta& c : consultas) {
        SCOPED_TRACE(c.nome);
        nfe::TDistDFeInt d("1.01", kNS, "nfeDadosMsg", "consChNFe", "chNFe", true);
        d.tpAmb = taHomologacao;
        d.cUFAutor = 35;
        d.CNPJCPF = "11222333000181";
        d.ultNSU = c.ultNSU;
        d.NSU = c.NSU;
        d.Chave = c.chave;
        // An invalid key makes the result false and raises an alert, but the query is still
        // written. The schema check is therefore kept for the valid rows.
        EXPECT_EQ(d.GerarXML(), c.valido);
        const QString xml = d.Gerador.ArquivoFormatoXML;
        EXPECT_TRUE(xml.startsWith("<nfeDadosMsg><distDFeInt")) << S(xml);
        EXPECT_THAT(S(xml), HasSubstr(S(c.espera)));
        EXPECT_THAT(S(xml), ::testing::Not(HasSubstr(S(c.ausente))));
        if (!c.valido) {
            EXPECT_THAT(S(d.Gerador.ListaDeAlertas.join("|")), HasSubstr("Chave do DFe inválida"));
        } else {
            // The query was built inside nfeDadosMsg, which the schema does not know, so the
            // content is taken out of it first.
            EXPECT_EQ(nfetest::SchemaErrors(NFeConteudoElemento(xml, "nfeDadosMsg"), "distDFeInt_v1.01.xsd"), "");
        }
    }

    {
        // The four items are a document summary, an event summary, a full document and a full
        // event, in this order. The schema name decides which part of the entry is filled: resDFe
        // for both kinds of document, resEvento or procEvento for the others.
        nfe::TRetDistDFeInt r("NFe");
        r.Leitor.Arquivo =
            RetDist(DocZip("1", "resNFe_v1.01.xsd", ResNFe(K1)) + DocZip("2", "resEvento_v1.01.xsd", kResEvento) +
                    DocZip("3", "procNFe_v4.00.xsd", kNFeProc) + DocZip("4", "procEventoNFe_v1.00.xsd", kProcEvento));
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(r.ultNSU, "000000000000005");
        ASSERT_EQ(r.docZip.size(), 4u);
        const nfe::TresDFe& res = r.docZip[0]->resDFe;
        EXPECT_EQ(r.docZip[0]->schema, schresNFe);
        EXPECT_EQ(res.chDFe, K1);
        EXPECT_EQ(res.xNome, "Irmaos Silva & Cia");
        EXPECT_EQ(res.tpNF, tnEntrada);
        EXPECT_DOUBLE_EQ(res.vNF, 10);
        EXPECT_EQ(res.cSitDFe, snCancelado);
        EXPECT_TRUE(r.docZip[0]->XML.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resNFe"));
        const nfe::TresEvento& ev = r.docZip[1]->resEvento;
        EXPECT_EQ(ev.CNPJCPF, "11144477735");
        EXPECT_EQ(ev.tpEvento, teCancelamento);
        EXPECT_EQ(ev.nSeqEvento, 1);
        const nfe::TresDFe& proc = r.docZip[2]->resDFe;
        // This document has no chNFe element, so the key can only come from its Id, without the
        // letters NFe.
        EXPECT_EQ(proc.chDFe, K2);
        EXPECT_EQ(proc.xNome, "Loja & Filhos");
        EXPECT_DOUBLE_EQ(proc.vNF, 25.5);
        EXPECT_EQ(proc.nProt, "135190000000003");
        EXPECT_EQ(proc.cSitDFe, snCancelado);
        const nfe::TprocEvento& pe = r.docZip[3]->procEvento;
        EXPECT_EQ(pe.Id, "ID110111" + K1 + "01");
        EXPECT_EQ(pe.detEvento.xJust, "Desistencia & troca");
        EXPECT_EQ(pe.RetinfEvento.cStat, 135);
        EXPECT_EQ(pe.RetinfEvento.nProt, "135190000000901");
        EXPECT_EQ(pe.RetinfEvento.Id, "ID135190000000901");
    }
    {
        // The CT-e kind: its own key tag, information element and service value.
        const QString cte =
            "<cteProc versao=\"3.00\"><CTe><infCte Id=\"CTe" + K1 +
            "\" versao=\"3.00\"><ide>"
            "<dhEmi>2019-03-05T10:20:30-03:00</dhEmi></ide><emit><CNPJ>11222333000181</CNPJ>"
            "<xNome>Transportes</xNome></emit><vPrest><vTPrest>80.00</vTPrest></vPrest></infCte></CTe>"
            "<protCTe><infProt><nProt>135190000000004</nProt><cStat>100</cStat></infProt></protCTe></cteProc>";
        // The same reader with another suffix. The value comes from vTPrest instead of vNF, and
        // the key from the Id of infCte or from chCTe.
        nfe::TRetDistDFeInt r("CTe");
        r.Leitor.Arquivo = RetDist(DocZip("1", "procCTe_v3.00.xsd", cte) +
                                   DocZip("2", "resCTe_v1.00.xsd", "<resCTe><chCTe>" + K2 + "</chCTe></resCTe>"));
        ASSERT_TRUE(r.LerXml());
        ASSERT_EQ(r.docZip.size(), 2u);
        EXPECT_EQ(r.docZip[0]->schema, schprocCTe);
        EXPECT_EQ(r.docZip[0]->resDFe.chDFe, K1);
        EXPECT_DOUBLE_EQ(r.docZip[0]->resDFe.vNF, 80);
        EXPECT_EQ(r.docZip[0]->resDFe.xNome, "Transportes");
        EXPECT_EQ(r.docZip[1]->resDFe.chDFe, K2);
    }
    {
        // Each document within its own cap, all of them together past the answer's: refused.
        nfe::TRetDistDFeInt r("NFe");
        // The blanks bring each document to about 3400 bytes, under its own limit of 4000. Two
        // make about 6800 and still fit in 7000, so the third is the one that passes the total and
        // is named in the error.
        const QString doc = ResNFe(K1) + QString(3000, ' ');
        r.Leitor.Arquivo = RetDist(DocZip("1", "resNFe_v1.01.xsd", doc) + DocZip("2", "resNFe_v1.01.xsd", doc) +
                                   DocZip("3", "resNFe_v1.01.xsd", doc));
        r.TamanhoMaximo = 4000;
        r.TamanhoMaximoTotal = 3 * 1024 * 1024;
        EXPECT_TRUE(r.LerXml());
        r.TamanhoMaximoTotal = 7000;
        EXPECT_THAT(S(ssltest::Mensagem([&] { r.LerXml(); })),
                    HasSubstr("A resposta da distribuição passa de 7000 bytes descompactada no documento NSU 3"));
    }
    // Two ways to be unreadable: the first is not Base64 at all, while the second decodes well, to
    // abc, but is not gzip data. Both must give an error that names the document.
    for (const QString& ruim : {QStringLiteral("não é base64!"), QString::fromLatin1(QByteArray("abc").toBase64())}) {
        nfe::TRetDistDFeInt r("NFe");
        r.Leitor.Arquivo = RetDist("<docZip NSU=\"000000000000007\" schema=\"resNFe_v1.01.xsd\">" + ruim + "</docZip>");
        EXPECT_THAT(S(ssltest::Mensagem([&] { r.LerXml(); })),
                    HasSubstr("Documento NSU 000000000000007 da distribuição não pôde ser lido: "));
    }
}

TEST(NFeWebServices, VoidingSavedVerifiedReadBackOrRefused)
{
    {
        WsTeste t({{"NfeInutilizacao", "urn:nfe:inu102"}});
        t.nfe.Configuracoes().Arquivos().Salvar = true;
        t.nfe.Configuracoes().Geral().Salvar = true;
        t.nfe.Configuracoes().Arquivos().PathInu = t.tmp.filePath("inu");
        // The CNPJ has its punctuation, the reason has blanks around it and the year has four
        // digits. All three must be reduced to the plain form, or the Id would differ from
        // kIdVoiding.
        t.nfe.WebServices().Inutiliza("11.222.333/0001-81", "  " + kJust + " ", 2020, 55, 1, 10, 12);
        TNFeInutilizacao& i = t.nfe.WebServices().Inutilizacao();
        EXPECT_EQ(i.Justificativa(), kJust);
        EXPECT_EQ(i.ID, kIdVoiding);
        EXPECT_EQ(i.cStat, 102);
        EXPECT_EQ(i.Protocolo, "135200000000123");
        EXPECT_EQ(t.nfe.Status(), stIdle);
        // File names use the Id without the letters ID in front.
        const QString prefixo = kIdVoiding.mid(2);
        EXPECT_EQ(i.NomeArquivo, t.tmp.filePath("inu") + "/" + prefixo + "-procInutNFe.xml");
        const QString proc = nfetest::LerArquivo(i.NomeArquivo);
        EXPECT_EQ(proc, i.XML_ProcInutNFe);
        EXPECT_EQ(ssltest::XmlsecErros(proc, {kIdInut}), "");
        EXPECT_EQ(nfetest::SchemaErrors(proc, "procInutNFe_v4.00.xsd"), "");
        // The request and the answer are there because of Geral().Salvar. The block below leaves
        // that switch off and finds only the processed voiding.
        EXPECT_EQ(NomesDe(t.Arquivos("inu")),
                  (QStringList{prefixo + "-inu.xml", prefixo + "-ped-inu.xml", prefixo + "-procInutNFe.xml"}));

        const QList<QJsonObject> p = t.Pedidos("NfeInutilizacao");
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(p[0]), "inutNFe_v4.00.xsd"), "");
        EXPECT_THAT(S(Corpo(p[0])), HasSubstr("<ano>20</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie>"
                                              "<nNFIni>10</nNFIni><nNFFin>12</nNFFin>"));

        // The saved voiding loaded back, as the fiscal screens do to print it.
        nfe::TinutNFe lido;
        EXPECT_TRUE(lido.LerXML(i.NomeArquivo));
        EXPECT_EQ(lido.ID, kIdVoiding);
        EXPECT_EQ(lido.Versao, "4.00");
        EXPECT_EQ(lido.ano, 20);
        EXPECT_EQ(lido.CNPJ, "11222333000181");
        EXPECT_EQ(lido.modelo, 55);
        EXPECT_EQ(lido.serie, 1);
        EXPECT_EQ(lido.nNFIni, 10);
        EXPECT_EQ(lido.nNFFin, 12);
        EXPECT_EQ(lido.xJust, kJust);
        EXPECT_EQ(lido.signature.URI, "#" + kIdVoiding);
        EXPECT_EQ(lido.signature.DigestValue, NFeConteudoElemento(proc, "DigestValue"));
        EXPECT_EQ(lido.signature.SignatureValue, NFeConteudoElemento(proc, "SignatureValue"));
        EXPECT_FALSE(lido.signature.X509Certificate.isEmpty());
        EXPECT_EQ(lido.RetInutNFe().cStat, 102);
        EXPECT_EQ(lido.RetInutNFe().nProt, "135200000000123");
        // The answer's part holds the Id of the voiding itself, although the authority gave it a
        // protocol of its own.
        EXPECT_EQ(lido.RetInutNFe().Id, kIdVoiding);
    }
    {
        // Voided before: the processed voiding is kept, and the call fails with the reason.
        WsTeste t({{"NfeInutilizacao", "urn:nfe:inu563"}});
        t.nfe.Configuracoes().Arquivos().Salvar = true;
        t.nfe.Configuracoes().Arquivos().PathInu = t.tmp.filePath("inu");
        EXPECT_EQ(ssltest::Mensagem([&] { t.nfe.WebServices().Inutiliza("11222333000181", kJust, 20, 55, 1, 10, 12); }),
                  "Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao");
        EXPECT_EQ(NomesDe(t.Arquivos("inu")), QStringList{kIdVoiding.mid(2) + "-procInutNFe.xml"});
        EXPECT_EQ(t.nfe.Status(), stIdle);
    }
    {
        WsTeste t({{"NfeInutilizacao", "urn:nfe:inu102"}});
        TWebServices& ws = t.nfe.WebServices();
        // The expected text for a reason that is too short. The two rows that use it have fourteen
        // characters, one of them with blanks around, which must not help it reach fifteen. Blanks
        // alone count as no reason and have another message.
        const QString curta = "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no "
                              "minimo 15 caracteres";
        struct Caso {
            QString cnpj, just;
            int modelo;
            QString msg;
        } casos[] = {
            {"11222333000181", "12345678901234", 55, curta},
            {"11222333000181", "  12345678901234  ", 55, curta},
            {"11222333000181", "   ", 55,
             "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"},
            {"11222333000181", kJust, 57, "Modelo Inválido: 57"},
            {"11.222.333/0001-80", kJust, 55, "CNPJ: 11222333000180, inválido."},
        };
        // The checks run in Inutiliza before anything is sent, so one component serves all the
        // rows and the server must have no request at the end. The CNPJ is cleaned of its
        // punctuation before its check digits are tested, as the message shows.
        for (const Caso& c : casos)
            EXPECT_EQ(ssltest::Mensagem([&] { ws.Inutiliza(c.cnpj, c.just, 20, c.modelo, 1, 10, 12); }), c.msg);
        EXPECT_TRUE(t.Pedidos("NfeInutilizacao").isEmpty());
        // Fifteen characters pass, the blanks around them do not count.
        ws.Inutilizacao().SetJustificativa(" 123456789012345 ");
        EXPECT_EQ(ws.Inutilizacao().Justificativa(), "123456789012345");
    }
    // Before 4.00 the older service; Bahia's NF-e in normal emission has an action of its own.
    for (const auto& [uf, acao] :
         {std::pair{"SP", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeInutilizacao2"},
          std::pair{"BA", "http://www.portalfiscal.inf.br/nfe/wsdl/NfeInutilizacao/NfeInutilizacao"}}) {
        SCOPED_TRACE(uf);
        WsTeste t({});
        t.nfe.Configuracoes().Geral().VersaoDF = ve310;
        t.nfe.Configuracoes().WebServices().SetUF(uf);
        // Neither action has an answer on the server, so the call must raise. What counts is the
        // request that was kept: its action, the version in its header and its content.
        EXPECT_NE(ssltest::Mensagem([&] { t.nfe.WebServices().Inutiliza("11222333000181", kJust, 20, 55, 1, 10, 12); }),
                  "(nada foi levantado)");
        const QList<QJsonObject> p = t.Pedidos("NfeInutilizacao");
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0].value("action").toString(), acao);
        EXPECT_THAT(S(p[0].value("body").toString()), HasSubstr("<versaoDados>3.10</versaoDados>"));
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(p[0]), "inutNFe_v3.10.xsd"), "");
    }
}

TEST(NFeWebServices, RegistryOneIdentifierAndTheMatoGrossoForm)
{
    {
        WsTeste t({{"NfeConsultaCadastro", "urn:nfe:cad111"}});
        TNFeConsultaCadastro& c = t.nfe.WebServices().ConsultaCadastro();
        c.UF = "SP";
        // Registration and CNPJ exclude each other here: setting the CNPJ empties the registration
        // set just before, so the query goes out with the later one. TConsCad by itself would have
        // preferred the registration.
        c.SetIE("111222333444");
        c.SetCNPJ("11222333000181");
        EXPECT_TRUE(c.IE().isEmpty());
        EXPECT_TRUE(c.Executar());
        EXPECT_EQ(c.cStat, 111);
        EXPECT_EQ(c.Msg, "Consulta cadastro com uma ocorrencia");
        const nfe::TRetConsCad& r = c.RetConsCad();
        EXPECT_EQ(r.CNPJ, "01222333000181");
        ASSERT_EQ(r.InfCad.size(), 1u);
        EXPECT_EQ(r.InfCad[0]->CNPJ, "01222333000181");
        EXPECT_EQ(r.InfCad[0]->xNome, "Irmaos Silva & Cia");
        // Activity code and postal code are held as numbers, so a text comparison would need any
        // leading zeros added back.
        EXPECT_EQ(r.InfCad[0]->CNAE, 4711302);
        EXPECT_EQ(r.InfCad[0]->CEP, 1001000);
        EXPECT_EQ(r.InfCad[0]->dIniAtiv, rtl::EncodeDate(2001, 5, 10));
        const QList<QJsonObject> p = t.Pedidos("NfeConsultaCadastro");
        ASSERT_EQ(p.size(), 1);
        const QString corpo = Corpo(p[0]);
        EXPECT_EQ(nfetest::SchemaErrors(corpo, "consCad_v2.00.xsd"), "");
        EXPECT_THAT(S(corpo), HasSubstr("<UF>SP</UF><CNPJ>11222333000181</CNPJ></infCons>"));
        EXPECT_FALSE(p[0].value("body").toString().contains("Header"));
    }
    {
        WsTeste t({{"NfeConsultaCadastro", "urn:nfe:cad111"}});
        TNFeConsultaCadastro& c = t.nfe.WebServices().ConsultaCadastro();
        // Mato Grosso gets another form of the same query: an extra element around the message and
        // ConsCad with a capital letter. The content still has to satisfy the same schema.
        c.UF = "MT";
        c.SetIE("131234567");
        EXPECT_TRUE(c.Executar());
        const QList<QJsonObject> p = t.Pedidos("NfeConsultaCadastro");
        ASSERT_EQ(p.size(), 1);
        const QString body = p[0].value("body").toString();
        EXPECT_THAT(S(body),
                    HasSubstr("<soap12:Body><consultaCadastro xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                              "CadConsultaCadastro4\"><nfeDadosMsg><ConsCad xmlns=\"http://www.portalfiscal.inf."
                              "br/nfe\" versao=\"2.00\">"));
        EXPECT_THAT(S(body), HasSubstr("</ConsCad></nfeDadosMsg></consultaCadastro></soap12:Body>"));
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(p[0]), "consCad_v2.00.xsd"), "");
        // The form for this state is set up for the call alone; the element's usual name must be
        // back afterwards.
        EXPECT_EQ(c.BodyElement, "nfeDadosMsg");
    }
}

TEST(NFeWebServices, DistributionNamesFilesAndHostileItems)
{
    const QString acao = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe/nfeDistDFeInteresse";
    {
        // In this service the value is not an action but the last piece of the address, so the
        // requests are also looked up under it.
        WsTeste t({{"NFeDistribuicaoDFe", "dist137"}});
        TDistribuicaoDFe& d = t.nfe.WebServices().DistribuicaoDFe();
        d.cUFAutor = 35;
        d.CNPJCPF = "11222333000181";
        // The blanks are removed and the number is filled up to fifteen digits. An answer without
        // documents is still a success, with empty lists.
        d.ultNSU = " 123 ";
        EXPECT_TRUE(d.Executar());
        EXPECT_EQ(d.retDistDFeInt().cStat, 137);
        EXPECT_TRUE(d.retDistDFeInt().docZip.empty());
        EXPECT_TRUE(d.ListaArqs().isEmpty());
        EXPECT_EQ(d.Msg, "Nenhum documento localizado");
        const QList<QJsonObject> p = t.Pedidos("dist137");
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0].value("action").toString(), acao);
        const QString body = p[0].value("body").toString();
        EXPECT_FALSE(body.contains("Header"));
        EXPECT_THAT(S(body), HasSubstr("<soap12:Body><nfeDistDFeInteresse xmlns=\"http://www.portalfiscal.inf.br/nfe/"
                                       "wsdl/NFeDistribuicaoDFe\"><nfeDadosMsg><distDFeInt"));
        EXPECT_THAT(S(Corpo(p[0])), HasSubstr("<cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ><distNSU>"
                                              "<ultNSU>000000000000123</ultNSU></distNSU>"));
        EXPECT_EQ(nfetest::SchemaErrors(Corpo(p[0]), "distDFeInt_v1.01.xsd"), "");
    }
    {
        WsTeste t({{"NFeDistribuicaoDFe", "dist138"}});
        QStringList log;
        // Collects the log lines, so that the test can check that the skipped item is reported.
        t.nfe.OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
        TArquivosConfNFe& a = t.nfe.Configuracoes().Arquivos();
        a.Salvar = true;
        a.DownloadDFe.PathDownload = t.tmp.filePath("baixados/dfe");
        // One item of each kind and a fifth whose key is a path. Used in a file name unchecked, it
        // would lead out of the download folder.
        RespostaDoTeste(t, "dist138",
                        RetDist(DocZip("000000000000001", "resNFe_v1.01.xsd", ResNFe(K1)) +
                                DocZip("000000000000002", "resEvento_v1.01.xsd", kResEvento) +
                                DocZip("000000000000003", "procNFe_v4.00.xsd", kNFeProc) +
                                DocZip("000000000000004", "procEventoNFe_v1.00.xsd", kProcEvento) +
                                DocZip("000000000000005", "resNFe_v1.01.xsd", ResNFe("../../x"))));
        TDistribuicaoDFe& d = t.nfe.WebServices().DistribuicaoDFe();
        d.CNPJCPF = "11222333000181";
        EXPECT_TRUE(d.Executar());
        const QString ev = "110111" + K1 + "01";
        // The list names both events although they are not saved in this run, so a name in it does
        // not prove that a file exists. The fifth item is missing here, but stays among the items
        // read.
        EXPECT_EQ(d.ListaArqs(), (QStringList{K1 + "-resNFe.xml", ev + "-resEventoNFe.xml", K2 + "-nfe.xml",
                                              ev + "-procEventoNFe.xml"}));
        EXPECT_EQ(d.retDistDFeInt().docZip.size(), 5u);
        EXPECT_EQ(d.retDistDFeInt().docZip[0]->resDFe.xNome, "Irmaos Silva & Cia");
        // Events stay out unless asked for; the item with a hostile key writes nothing anywhere.
        EXPECT_EQ(NomesDe(t.Arquivos("baixados")), (QStringList{K1 + "-resNFe.xml", K2 + "-nfe.xml"}));
        // Looks through the whole temporary directory and not just the download folder: the XML
        // files found must be the same two. The filter leaves out the services file.
        EXPECT_EQ(NomesDe(t.Arquivos(".")).filter(".xml"), NomesDe(t.Arquivos("baixados")));
        for (const char* fora : {"x-resNFe.xml", "../x-resNFe.xml", "../../x-resNFe.xml"})
            EXPECT_FALSE(QFile::exists(t.tmp.filePath(fora))) << S(fora);
        EXPECT_THAT(S(log.join("\n")), HasSubstr("Documento NSU 000000000000005 da distribuição sem chave válida"));
        for (const QString& f : t.Arquivos("baixados"))
            if (f.endsWith("-nfe.xml")) {
                // The document is saved as it was unpacked, with an XML declaration put in front.
                EXPECT_EQ(nfetest::LerArquivo(f), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + kNFeProc);
            }

        // The same answer is fetched once more with event saving on. The documents are written
        // again under the same names, so only the two events are new.
        a.SalvarEvento = true;
        EXPECT_TRUE(d.Executar());
        EXPECT_EQ(NomesDe(t.Arquivos("baixados")), (QStringList{ev + "-procEventoNFe.xml", ev + "-resEventoNFe.xml",
                                                                K1 + "-resNFe.xml", K2 + "-nfe.xml"}));
        const QList<QJsonObject> p = t.Pedidos("dist138");
        ASSERT_EQ(p.size(), 2);
        EXPECT_THAT(S(Corpo(p[0])), HasSubstr("<distNSU><ultNSU>000000000000000</ultNSU></distNSU>"));
    }
    {
        // A small item that unpacks past the cap fails the whole answer before anything is written.
        WsTeste t({{"NFeDistribuicaoDFe", "dist138"}});
        TArquivosConfNFe& a = t.nfe.Configuracoes().Arquivos();
        a.Salvar = true;
        a.SalvarEvento = true;
        t.nfe.Configuracoes().Geral().Salvar = true;
        a.DownloadDFe.PathDownload = t.tmp.filePath("baixados");
        // The name is 21 MiB of blanks, just over the limit of 20971520 bytes, which is 20 MiB.
        // Blanks compress so well that the item stays below 100000 characters, and a check of the
        // size received would not notice it.
        const QByteArray enorme = "<resNFe><chNFe>" + K2.toUtf8() + "</chNFe><xNome>" +
                                  QByteArray(21 * 1024 * 1024, ' ') + "</xNome></resNFe>";
        const QString item =
            "<docZip NSU=\"000000000000009\" schema=\"resNFe_v1.01.xsd\">" + Gzip64(enorme) + "</docZip>";
        ASSERT_LT(item.size(), 100000);
        // The first item is a normal one. It must not be saved either, which shows that all the
        // items are unpacked before the first file is written.
        RespostaDoTeste(t, "dist138", RetDist(DocZip("000000000000001", "resNFe_v1.01.xsd", ResNFe(K1)) + item));
        TDistribuicaoDFe& d = t.nfe.WebServices().DistribuicaoDFe();
        d.CNPJCPF = "11222333000181";
        d.NSU = "9";
        const QString msg = ssltest::Mensagem([&] { d.Executar(); });
        EXPECT_THAT(S(msg), HasSubstr("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente."));
        EXPECT_THAT(S(msg), HasSubstr("Documento NSU 000000000000009 da distribuição não pôde ser lido: Conteúdo "
                                      "descompactado passa do limite de 20971520 bytes"));
        EXPECT_TRUE(t.Arquivos("baixados").isEmpty());
        // The kept request is the only XML file allowed, since it was written before the answer
        // was read.
        for (const QString& f : t.Arquivos(".").filter(".xml")) EXPECT_TRUE(f.endsWith("-con-dist-dfe.xml")) << S(f);
        EXPECT_TRUE(d.ListaArqs().isEmpty());
        EXPECT_EQ(t.nfe.Status(), stIdle);
    }
}

TEST(NFeWebServices, CscCodesNeverLoggedAndMaskedOnDisk)
{
    const QString codigos[] = {"A1B2C3D4E5F6G7H8", "Z9Y8X7W6V5U4T3S2"};
    WsTeste t({});
    t.nfe.Configuracoes().Geral().SetModeloDF(moNFCe);
    // Both switches are on, so that as many files as possible are written and searched for the
    // codes at the end.
    t.nfe.Configuracoes().Geral().Salvar = true;
    t.nfe.Configuracoes().WebServices().Salvar = true;
    QStringList log;
    t.nfe.OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
    TAdministrarCSCNFCe& c = t.nfe.WebServices().AdministrarCSCNFCe();
    c.RaizCNPJ = "11222333";
    c.indOP = ioRevogaCSC;
    c.idCsc = 1;
    c.codigoCsc = codigos[0];
    EXPECT_TRUE(c.Executar());
    ASSERT_EQ(c.retAdmCSCNFCe().dadosCsc.size(), 2u);
    EXPECT_EQ(c.retAdmCSCNFCe().dadosCsc[1]->idCsc, 2);
    EXPECT_EQ(c.retAdmCSCNFCe().dadosCsc[1]->codigoCsc, codigos[1]);
    EXPECT_EQ(c.Msg, "Consulta realizada com sucesso");

    // The second request asks for the codes and must send none: it has no dadosCsc, although the
    // code set for the revocation is still in the object.
    c.indOP = ioConsultaCSC;
    EXPECT_TRUE(c.Executar());
    const QList<QJsonObject> p = t.Pedidos("AdministrarCSCNFCe");
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].value("action").toString(), "http://www.portalfiscal.inf.br/nfe/wsdl/CscNFCe/admCscNFCe");
    // The authority gets the code in the clear; there is no published schema for this message.
    EXPECT_EQ(Corpo(p[0]), ssltest::Golden("admCscNFCe-revogacao.xml").trimmed());
    EXPECT_THAT(S(Corpo(p[0])), HasSubstr("<idCsc>000001</idCsc>"));
    EXPECT_FALSE(Corpo(p[1]).contains("dadosCsc"));

    // An answer without its result element: the error carries the whole answer, masked.
    t.nfe.OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& ret, int& http,
                           int&) {
        http = 200;
        ret = "<soap:Envelope><soap:Body><outro><codigoCsc>" + codigos[1] +
              "</codigoCsc></outro></soap:Body></soap:Envelope>";
    };
    const QString msg = ssltest::Mensagem([&] { c.Executar(); });
    EXPECT_THAT(S(msg), HasSubstr("WebService Administrar CSC da NFC-e:"));
    EXPECT_THAT(S(msg), HasSubstr("<codigoCsc>********</codigoCsc>"));
    // Removed at once, as the function refers to local variables of this test.
    t.nfe.OnTransmit = nullptr;

    ASSERT_FALSE(log.isEmpty());
    // Calls within one second share their time-stamp names, so only what every file holds counts.
    const QStringList salvos = t.Arquivos("salvar");
    ASSERT_FALSE(salvos.isEmpty());
    // Counts the masks in the saved files. Without this, the checks below would also pass if no
    // file had ever held a code.
    int mascarados = 0;
    for (const QString& f : salvos) mascarados += nfetest::LerArquivo(f).count("<codigoCsc>********</codigoCsc>");
    EXPECT_GT(mascarados, 0);
    // Both codes are searched for in all the places they could reach: the error message, every log
    // line and every saved file. The first was sent by the test and the second came from the
    // server, so both directions are covered.
    for (const QString& codigo : codigos) {
        EXPECT_FALSE(msg.contains(codigo));
        for (const QString& linha : log) EXPECT_FALSE(linha.contains(codigo)) << S(linha);
        for (const QString& f : salvos) EXPECT_FALSE(nfetest::LerArquivo(f).contains(codigo)) << S(f);
    }
}
