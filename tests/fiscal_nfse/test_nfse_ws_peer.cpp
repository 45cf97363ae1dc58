// NFS-e calls posted to the fake provider peer: the envelope of each fixture provider against its
// reviewed copy and against what the peer received, the call base's edge cases, the refusals
// before anything is sent, the secrets of the saved copies and the log, and the transport limits.

#include "NFSeFixtures.h"
#include "NFSeWsSupport.h"
#include "fiscal/nfse/requests/nfsNFSeG.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceEnvio.h"
#include "tests/support/Golden.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <functional>

namespace nfse_ws_peer_test {
namespace {

using namespace nfse;
using namespace nfse_ws_support;
using enum TnfseServico;

// One batch send or cancellation with the provider's envelope and the generator's request; the
// answer is kept as it came (reading it belongs to the answer readers).
class TChamada : public TNFSeWebService {
public:
    // servico steers every later choice in this class: nsCancelaNfse gives the cancellation and
    // any other value is handled as a batch send.
    TChamada(TRvdNFSe* owner, TnfseServico servico) : TNFSeWebService(owner), FServico(servico) {}
    QString ClassName() const override { return QStringLiteral("TChamada"); }

    // The RPS of a batch, in sending order, as finished XML text. It stays empty for a
    // cancellation, which never reads it.
    QList<QString> Rps;

    // Init and Dados open two protected steps to the tests, which call Init first and then Dados
    // to inspect headers and namespaces without posting anything. Executar is not involved in
    // those cases.
    void Init() { InitService(); }
    void Dados() { DefinirDadosMsg(); }

protected:
    // Loads the values that tell a batch from a cancellation: status, file name parts, envelope
    // texts, group tag and schema. The base Clear has to run first, because run last it could wipe
    // what is set here.
    void Clear() override
    {
        TNFSeWebService::Clear();
        const bool cancela = FServico == nsCancelaNfse;
        const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
        const TParamEnvelope& p = Envelope();
        Status = cancela ? TNFSeStatus::stCancelling : TNFSeStatus::stSending;
        ServicoNFSe = FServico;
        ArqEnv = cancela ? QStringLiteral("ped-can") : QStringLiteral("env-lot");
        ArqResp = cancela ? QStringLiteral("can") : QStringLiteral("rec");
        TextoEnvelope = p.Texto;
        // The batch's group tag takes Prefixo3 in front, while the cancellation uses the tag
        // exactly as the provider's entry gives it. With Prefixo3 "ns3:" a batch tag X becomes
        // "ns3:X".
        TagGrupo = cancela ? p.TagGrupo : g.Prefixo3 + p.TagGrupo;
        CabecalhoStr = p.CabecalhoStr;
        DadosStr = p.DadosStr;
        SchemaServico = cancela ? g.ServicoCancelar : g.ServicoEnviar;
        TextoLog.clear();
    }
    // One configured action serves as both Servico and SoapAction. Both are set before the base
    // step runs, so the base works with this call's values and not with those of an earlier one.
    void DefinirServicoEAction() override
    {
        const TGeralConfNFSe& g = ConfiguracoesNFSe.Geral();
        Servico = SoapAction = FServico == nsCancelaNfse ? g.SoapAction_Cancelar : g.SoapAction_Recepcionar;
        TNFSeWebService::DefinirServicoEAction();
    }
    // Builds the request in a fixed order: namespaces, then the group tags and generator, then the
    // body between Corpo.TagI and Corpo.TagF, and the encoding declaration last, once DadosMsg is
    // complete.
    void DefinirDadosMsg() override
    {
        PrepareNamespaces(Envelope().IncluiEncodingCab);
        TNFSeG g;
        // A fixed clock, 2 March 2026 at 10:15:00, keeps any time the generator writes equal from
        // run to run. Without it a golden copy holding such a time would match only once.
        g.Relogio = [] { return rtl::EncodeDate(2026, 3, 2) + rtl::EncodeTime(10, 15, 0, 0); };
        if (FServico == nsCancelaNfse) {
            // The cancellation has no RPS, so there is no size check and nothing to append. The
            // number "17" and the code "1" are fixed because the golden file has to repeat them.
            BuildGroupTags();
            FillGenerator(g);
            g.NumeroNFSe = QStringLiteral("17");
            g.CodigoCanc = QStringLiteral("1");
            DadosMsg = Corpo.TagI + g.BuildCancelarNFSe() + Corpo.TagF;
        } else {
            // The count is checked before the first RPS is appended, so a batch the provider would
            // not take is refused before any body text has been gathered.
            CheckBatchSize(int(Rps.size()), false);
            for (const QString& rps : Rps) AppendRps(rps);
            BuildGroupTags();
            FillGenerator(g);
            // The batch values are set after FillGenerator, so its general filling cannot replace
            // them. Notas has to wait for the AppendRps loop above, which gathers the RPS text it
            // takes.
            g.NumeroLote = QStringLiteral("1");
            g.QtdeNotas = int(Rps.size());
            g.Notas = Corpo.Notas;
            DadosMsg = Corpo.TagI + g.BuildEnviarLoteRPS() + Corpo.TagF;
        }
        ApplyDataEncoding(Envelope().IncluiEncodingDados);
    }
    // Keeps the answer untouched and returns true whatever it says, so a test on this class judges
    // the transport and the envelope, not the provider's verdict. Only the first 300 characters go
    // to the log text, while RetWS holds the whole answer.
    bool TratarResposta() override
    {
        RetWS = RetornoWS;
        TextoLog = QStringLiteral("Resposta do provedor: ") + RetWS.left(300);
        return true;
    }
    // The constant prefix makes the saved names predictable: "1" with the ArqEnv value "env-lot"
    // gives "1-env-lot.xml" and "1-env-lot-soap.xml", which the password test opens.
    QString FilePrefix() override { return QStringLiteral("1"); }

private:
    // Picks the provider's envelope entry for this service. It returns a reference into the
    // configuration, not a copy, so a template changed by a test before the call is the one used.
    const TParamEnvelope& Envelope() const
    {
        const TConfigEnvelope& e = ConfiguracoesNFSe.Geral().ConfigEnvelope;
        return FServico == nsCancelaNfse ? e.Cancelar : e.Recepcionar;
    }
    // Set once by the constructor and never changed afterwards, so Clear, DefinirServicoEAction,
    // DefinirDadosMsg and Envelope agree on the kind of call.
    TnfseServico FServico;
};

// Checks each envelope twice: against the golden file, which fixes its text, and against what the
// peer recorded, which shows that the same text went over the wire with the right headers.
TEST(NFSeEnvelopes, GoldenAndPosted)
{
    // Empty strings work as switches in this table: an empty rps leaves the list empty, an empty
    // contentType selects the multipart comparison, and an empty soapAction demands that the
    // header be absent.
    const struct {
        int municipio;
        TnfseServico servico;
        const char* golden;
        const char* rps;         // as the provider's writer gives it
        const char* contentType; // empty: the multipart form's own
        const char* soapAction;  // empty: none sent
        bool certificado;
    } rows[] = {
        // ABRASF version 1 with prefixes.
        {3106200, nsRecepcaoLote, "webiss-lote.xml", kRpsV1, "text/xml",
         "http://tempuri.org/INfseServices/RecepcionarLoteRps", true},
        // ABRASF version 2, a namespace ending in "/", the login block.
        {3543402, nsRecepcaoLote, "fiorilli-lote.xml", kRpsV2, "text/xml",
         "http://ws.issweb.fiorilli.com.br/recepcionarLoteRps", false},
        // SOAP 1.2.
        {2611606, nsRecepcaoLote, "pronimv2-lote.xml", kRpsV2, "application/soap+xml",
         "http://tempuri.org/INFSEGeracao/RecepcionarLoteRps", true},
        // The header and the data as escaped text.
        {4205407, nsRecepcaoLote, "isse-lote.xml", kRpsV2, "text/xml", "http://nfse.abrasf.org.br/RecepcionarLoteRps",
         false},
        // GINFES escapes its cancellation request.
        {3509502, nsCancelaNfse, "ginfes-cancelamento.xml", "", "text/xml",
         "http://homologacao.ginfes.com.br/CancelarNfseV3", true},
        // IPM's multipart form, with a fixed boundary.
        {4202404, nsRecepcaoLote, "ipm-lote.txt", kRpsIpm, "", "", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.golden);
        // A new environment for each row gives it its own status history and configuration, so the
        // exact counts and lists below concern one call only.
        TAmbiente a(row.municipio);
        TChamada ws(&a.nfse, row.servico);
        // The multipart boundary is made from this number, so it has to be fixed for the golden
        // form: 0x1234ABCD appears as the eight hex digits of "1234ABCD_Synapse_boundary".
        ws.Random31 = [] { return 0x1234ABCDu; };
        if (*row.rps) ws.Rps = {QString::fromUtf8(row.rps)};
        // A failed ASSERT leaves the whole test function, so the remaining rows do not run. The
        // log is printed because it tells why the call failed.
        ASSERT_TRUE(ws.Executar()) << a.log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(golden::Matches(Golden(row.golden), ws.EnvelopeSoap));

        const QList<QJsonObject> r = a.peer->Requisicoes(a.Caminho(ws.URL));
        // Exactly one request also means no repeated post, and it protects the r[0] accesses that
        // follow.
        ASSERT_EQ(r.size(), 1);
        const QJsonObject h = r[0][QStringLiteral("headers")].toObject();
        // A SOAP envelope is compared as text. The multipart form is compared byte for byte
        // through the Base64 copy of the body, so that no text conversion by the peer can hide a
        // difference.
        if (*row.contentType) {
            EXPECT_EQ(S(ws.MimeType), row.contentType);
            EXPECT_EQ(S(r[0][QStringLiteral("body")].toString()), S(ws.EnvelopeSoap));
        } else {
            EXPECT_EQ(S(ws.MimeType), "multipart/form-data; boundary=\"1234ABCD_Synapse_boundary\"");
            EXPECT_EQ(QByteArray::fromBase64(r[0][QStringLiteral("body_base64")].toString().toLatin1()),
                      ws.EnvelopeSoap.toUtf8());
        }
        EXPECT_EQ(S(h[QStringLiteral("Content-Type")].toString()), S(ws.MimeType));
        // The action travels between double quotes, so the expected text adds them around the
        // table's value. This also holds for the SOAP 1.2 row.
        if (*row.soapAction)
            EXPECT_EQ(S(h[QStringLiteral("SOAPAction")].toString()), "\"" + std::string(row.soapAction) + "\"");
        else EXPECT_FALSE(h.contains(QStringLiteral("SOAPAction")));
        // The peer reports whether the client presented a certificate in the TLS handshake. The
        // rows with false must not present one, even though the environment may have one
        // configured.
        EXPECT_EQ(r[0][QStringLiteral("client_certificate")].toBool(), row.certificado);
        EXPECT_TRUE(ws.RetWS.contains(QStringLiteral("<")));
        // The whole history is compared, not just the last value: the working status once, then
        // idle. A missing return to idle or an extra change fails here.
        EXPECT_EQ(a.status, (std::vector<TNFSeStatus>{row.servico == nsCancelaNfse ? TNFSeStatus::stCancelling
                                                                                   : TNFSeStatus::stSending,
                                                      TNFSeStatus::stIdle}));
    }
}

// The edge cases of the call base, through the component and its provider files where they
// come from the configuration, and against the peer where something could be sent.
TEST(NFSeCallBase, EdgeCases)
{
    // The declaration is 38 characters long. The cases below use it both to count occurrences and
    // to cut the beginning of a header of the same length.
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    // The namespace of the data group and the signer's, after PrepareNamespaces.
    const auto namespaces = [](int municipio) {
        // No peer is needed, because Init and Dados stop short of sending. The RPS is only there
        // so that a batch can be built.
        TAmbiente a(municipio, false);
        TChamada ws(&a.nfse, nsRecepcaoLote);
        ws.Rps = {QString::fromLatin1(kRpsV2)};
        ws.Init();
        ws.Dados();
        // The signer's namespace lives in the component and not in the call, so it is read while
        // the environment is still alive. The separator lets one string compare both values,
        // including an empty second one.
        return S(ws.Textos.NameSpaceDad) + " | " + S(a.nfse.SSL().NameSpaceURI);
    };
    const auto conteudo = [](const char* versaoSoap) {
        TAmbiente a(3543402, false);
        // The version is replaced before the call object exists and before Init, which settles the
        // MIME type. Only Init is run because the type does not depend on the body.
        a.geral.VersaoSoap = QString::fromLatin1(versaoSoap);
        TChamada ws(&a.nfse, nsRecepcaoLote);
        ws.Init();
        return S(ws.MimeType);
    };
    // Fills the service text by hand, without component or configuration, so a case can pick any
    // provider. It is returned by value, and each case may empty one field without touching
    // another case.
    const auto texto = [](TnfseProvedor provedor, const char* nome) {
        TNFSeServiceText t;
        t.Provedor = provedor;
        t.xProvedor = QString::fromLatin1(nome);
        t.CodigoMunicipio = 3550308;
        t.EmitCNPJ = QStringLiteral("11222333000181");
        t.EmitInscMun = QStringLiteral("12345");
        t.EmitRazSocial = QStringLiteral("Oficina Teste Ltda");
        t.EmitWebUser = QStringLiteral("usuario");
        t.EmitWebSenha = kSenha;
        return t;
    };
    // Each case is a function that runs only when the loop reaches it, and its result is a plain
    // string. The lambdas capture decl and the helpers by reference, which works because the table
    // does not outlive this test.
    const struct {
        const char* caso;
        std::function<std::string()> obtido;
        std::string esperado;
    } rows[] = {
        {"VersaoSoap vazia", [&] { return conteudo(""); }, "application/xml"},
        {"VersaoSoap 1.2", [&] { return conteudo("1.2"); }, "application/soap+xml"},
        {"VersaoSoap 1.1", [&] { return conteudo("1.1"); }, "text/xml"},
        {"NameSpace com / final: o schema do serviço entra no namespace e no do assinador",
         [&] { return namespaces(3543402); },
         " xmlns=\"http://www.abrasf.org.br/nfse.xsd\" | http://www.abrasf.org.br/nfse.xsd"},
        {"NameSpace sem / final: o namespace sozinho", [&] { return namespaces(4205407); },
         " xmlns=\"http://www.abrasf.org.br/nfse.xsd\" | http://www.abrasf.org.br/nfse.xsd"},
        {"município 1302603: assinatura sem namespace", [&] { return namespaces(1302603); },
         " xmlns=\"http://www.abrasf.org.br/nfse.xsd\" | "},
        {"Prefixo3 ns3: e Prefixo4 ns4:", [&] { return namespaces(3106200); },
         " xmlns:ns3=\"http://www.abrasf.org.br/ABRASF/arquivos\""
         " xmlns:ns4=\"http://www.abrasf.org.br/ABRASF/arquivos/tipos_complexos.xsd\" | "
         "http://www.abrasf.org.br/ABRASF/arquivos"},
        {"IncluiEncodingCab: uma declaração antes do cabeçalho",
         [&] {
             // The result joins the number of declarations and the first characters of the header.
             // "1 " followed by the declaration therefore proves two things: there is only one,
             // and it stands at the very front.
             TAmbiente a(4205407, false);
             TChamada ws(&a.nfse, nsRecepcaoLote);
             ws.Rps = {QString::fromLatin1(kRpsV2)};
             ws.Init();
             ws.Dados();
             return std::to_string(ws.CabMsg.count(QString::fromStdString(decl))) + " " +
                    S(ws.CabMsg.left(int(decl.size())));
         },
         "1 " + decl},
        {"ApplyDataEncoding sobre duas declarações deixa uma, na frente",
         [&] {
             // The input has one declaration in front and one inside the element. The inner one is
             // removed and the front one is not doubled, which leaves the declaration followed by
             // an empty element.
             return S(TNFSeServiceText::ApplyDataEncoding(QString::fromStdString(decl + "<a>" + decl + "</a>"), true));
         },
         decl + "<a></a>"},
        {"SMARAPD: o resumo SHA-1 em Base64, nunca a senha",
         [&] {
             // A SHA-1 digest has 20 bytes. Base64 turns 18 of them into 24 characters and the
             // last 2 into 4 more ending in one "=", hence the expected "28 =".
             const QString bloco = texto(TnfseProvedor::proSMARAPD, "SMARAPD").BuildSenhaMsg(QStringLiteral("%Senha%"));
             return std::to_string(bloco.size()) + (bloco.endsWith(u'=') ? " =" : " ?") +
                    (bloco.contains(kSenha) ? " com a senha" : "");
         },
         "28 ="},
        {"IPM: o usuário de Geral.UserWeb quando o do emitente está vazio",
         [&] {
             // This case needs the peer, since the proof is the posted form itself. The issuer's
             // user is emptied and the general one filled before the call is created.
             TAmbiente a(4202404);
             a.geral.Emitente.WebUser.clear();
             a.geral.UserWeb = QStringLiteral("usuario-geral");
             TChamada ws(&a.nfse, nsRecepcaoLote);
             ws.Rps = {QString::fromLatin1(kRpsIpm)};
             ws.Executar();
             const QList<QJsonObject> r = a.peer->Requisicoes(a.Caminho(ws.URL));
             // The size test comes first, so r[0] is read only if a request exists. The searched
             // text is a complete form field: its name, the blank line, the value and the closing
             // line break.
             return r.size() == 1 && r[0][QStringLiteral("body")].toString().contains(
                                         QStringLiteral("name=\"login\"\r\n\r\nusuario-geral\r\n"))
                        ? std::string("usuario-geral no formulário")
                        : std::string("ausente");
         },
         "usuario-geral no formulário"},
        {"IPM sem usuário: a mensagem antes de qualquer envio",
         [&] {
             // The peer runs although nothing should arrive, because the count after the slash has
             // to be a real zero: "message / 0".
             TAmbiente a(4202404);
             a.geral.Emitente.WebUser.clear();
             TChamada ws(&a.nfse, nsRecepcaoLote);
             ws.Rps = {QString::fromLatin1(kRpsIpm)};
             const std::string m = Levanta([&] { ws.Executar(); });
             return m + " / " + std::to_string(a.peer->TotalRequisicoes());
         },
         "O provedor IPM necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada. / 0"},
        {"Betha sem inscrição municipal passa",
         [&] {
             // Levanta gives back the exception's text, or the fixed phrase "(nada foi levantado)"
             // when nothing was raised. That phrase is how this case states success.
             TNFSeServiceText t = texto(TnfseProvedor::proBetha, "Betha");
             t.EmitInscMun.clear();
             TNFSeG g;
             return Levanta([&] { t.FillGenerator(g); });
         },
         "(nada foi levantado)"},
        {"CONAM sem usuário levanta",
         [&] {
             // The counterpart of the Betha case: here an empty field is refused by FillGenerator
             // itself, before any request text exists.
             TNFSeServiceText t = texto(TnfseProvedor::proCONAM, "CONAM");
             t.EmitWebUser.clear();
             TNFSeG g;
             return Levanta([&] { t.FillGenerator(g); });
         },
         "O provedor CONAM necessita que a propriedade: Configuracoes.Geral.Emitente.WebUser seja informada."},
        {"DadosSenhaParams: um item Senha não vê %Senha%",
         [&] {
             // A parameter called "Senha" could be expected to fill %Senha%, but the issuer's
             // password fills it, and the value "outra" appears nowhere in the result.
             TNFSeServiceText t = texto(TnfseProvedor::proGINFES, "GINFES");
             t.DadosSenhaParams = {{QStringLiteral("Senha"), QStringLiteral("outra")}};
             return S(t.BuildSenhaMsg(QStringLiteral("<s>%Senha%</s>")));
         },
         "<s>senha-real-9</s>"},
        {"DefinirURL: versão 0.00 sem versão no arquivo do provedor",
         [&] {
             // Only Init is run, as the version is settled there. A provider file that states none
             // gives the text "0.00" and not an empty string.
             TAmbiente a(3543402, false);
             TChamada ws(&a.nfse, nsRecepcaoLote);
             ws.Init();
             return S(ws.VersaoServico);
         },
         "0.00"},
    };
    // EXPECT goes on after a failure, so one broken case does not hide the others. The case name
    // identifies the row.
    for (const auto& row : rows) EXPECT_EQ(row.obtido(), row.esperado) << row.caso;
}

// The refusal has to leave three traces: the raised message, an idle component and a log line. The
// peer is running, so its count of zero shows that the refusal came before the connection.
TEST(NFSeCallBase, TwoRpsForASingleRpsProviderAreRefusedBeforeSending)
{
    TAmbiente a(4202404);
    TChamada ws(&a.nfse, nsRecepcaoLote);
    ws.Rps = {QString::fromLatin1(kRpsIpm), QString::fromLatin1(kRpsIpm)};
    EXPECT_EQ(Levanta([&] { ws.Executar(); }), "O provedor IPM aceita apenas um RPS por lote.");
    EXPECT_EQ(a.peer->TotalRequisicoes(), 0);
    EXPECT_EQ(a.nfse.Status(), TNFSeStatus::stIdle);
    // The list is searched for a complete entry, not a part of one. The log line carries the
    // prefix "ERRO: ", which the raised text does not have.
    EXPECT_TRUE(a.log.contains(QStringLiteral("ERRO: O provedor IPM aceita apenas um RPS por lote.")));
}

// The password must reach the provider and yet appear in no saved copy and no log line. The posted
// body is checked first, otherwise its absence elsewhere would prove nothing.
TEST(NFSeCallBase, SavedCopiesAndTheLogHideThePassword)
{
    TAmbiente a(3543402);
    TChamada ws(&a.nfse, nsRecepcaoLote);
    ws.Rps = {QString::fromLatin1(kRpsV2)};
    ASSERT_TRUE(ws.Executar());

    const QList<QJsonObject> r = a.peer->Requisicoes(a.Caminho(ws.URL));
    ASSERT_EQ(r.size(), 1);
    // The masking belongs to the copies alone; a masked password in the posted body would make the
    // provider refuse the login.
    EXPECT_TRUE(r[0][QStringLiteral("body")].toString().contains(QStringLiteral("<password>senha-real-9</password>")));

    // The name is made of FilePrefix, the ArqEnv value set by Clear and the ending for the full
    // envelope.
    const QString soap = a.saida.filePath(QStringLiteral("1-env-lot-soap.xml"));
    const QString salvo = QString::fromUtf8(ssltest::LerBytes(soap));
    // Only the content of the password element is replaced. The element and the user name remain,
    // so the copy still shows who logged in and where the login stands.
    EXPECT_TRUE(salvo.contains(QStringLiteral("<username>usuario</username><password>***</password>")));
    EXPECT_FALSE(salvo.contains(kSenha));
    // Both copies of the request are their owner's only.
    for (const char* nome : {"1-env-lot.xml", "1-env-lot-soap.xml"}) {
        const QFileInfo f(a.saida.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.exists()) << nome;
        // The mask keeps only the group and other bits. A file with mode 0600 leaves nothing and
        // passes, while 0644 leaves the two read bits and fails.
        EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions())
            << nome;
        EXPECT_FALSE(QString::fromUtf8(ssltest::LerBytes(f.filePath())).contains(kSenha)) << nome;
    }
    // An empty log would pass the next check without saying anything, so it must have content
    // first.
    EXPECT_FALSE(a.log.isEmpty());
    EXPECT_FALSE(a.log.join(QLatin1Char('\n')).contains(kSenha));
}

// Plain HTTP is accepted, but each call logs the address once and no client certificate takes
// part, although this municipality's HTTPS calls present one.
TEST(NFSeCallBase, PlainHttpAddressIsPostedWithAWarning)
{
    TAmbiente a(3106200);
    const QString url = QStringLiteral("http://127.0.0.1:%1/webiss/nfse").arg(a.peer->PortaHttp());
    // The address is replaced before the call object is created, so the whole call, from its first
    // step, works with the plain one.
    a.geral.URL_H_RecepcaoLoteRPS = url;
    TChamada ws(&a.nfse, nsRecepcaoLote);
    ws.Rps = {QString::fromLatin1(kRpsV1)};
    ASSERT_TRUE(ws.Executar()) << a.log.join(QLatin1Char('\n')).toStdString();
    // The complete line is counted, address included. One exactly means that the warning is
    // neither lost nor repeated within the call.
    EXPECT_EQ(a.log.count(QStringLiteral("Endereço sem HTTPS: ") + url), 1);
    const QList<QJsonObject> r = a.peer->Requisicoes(QStringLiteral("/webiss/nfse"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_FALSE(r[0][QStringLiteral("client_certificate")].toBool());
    // An HTTPS address gives no such line.
    TAmbiente b(3106200);
    // A second environment has its own log, so the warning of the first call cannot be mistaken
    // for one of this call.
    TChamada segura(&b.nfse, nsRecepcaoLote);
    segura.Rps = {QString::fromLatin1(kRpsV1)};
    ASSERT_TRUE(segura.Executar());
    // The log is joined before the search because a list lookup matches whole entries, and here
    // any line containing the phrase must be found.
    EXPECT_FALSE(b.log.join(QLatin1Char('\n')).contains(QStringLiteral("Endereço sem HTTPS")));
}

// The refusal happens while the answer is read, so the peer must have seen one request. The
// message comes to the caller as an exception and the component still goes back to idle.
TEST(NFSeCallBase, AnAnswerAbove16MBIsRefused)
{
    TAmbiente a(3106200);
    a.geral.URL_H_RecepcaoLoteRPS = QStringLiteral("https://127.0.0.1:%1/webiss/grande").arg(a.peer->Porta());
    TChamada ws(&a.nfse, nsRecepcaoLote);
    ws.Rps = {QString::fromLatin1(kRpsV1)};
    const std::string m = Levanta([&] { ws.Executar(); });
    // Only a part of the text is demanded, since the raised message may carry more around it.
    EXPECT_NE(m.find("Resposta do provedor excede o limite de 16 MB."), std::string::npos) << m;
    EXPECT_EQ(a.peer->Requisicoes(QStringLiteral("/webiss/grande")).size(), 1);
    EXPECT_EQ(a.nfse.Status(), TNFSeStatus::stIdle);
    // Status shows the present state and this list the last change announced. Both must be idle,
    // so whoever listens is told about the end of a failed call too.
    EXPECT_EQ(a.status.back(), TNFSeStatus::stIdle);
}

// ---- The synchronous send and the generate services ---------------------------------------------

TEST(NFSeEnvioSincrono, PostedThroughThePeerAndAnswered)
{
    // The two rows differ in what the answer brings. A receipt gives a protocol and a date to look
    // up later, while the other answer already carries the issued NFS-e and confirms the RPS.
    const struct {
        const char* caso;
        int municipio;
        const char* golden;
        const char* rps;
        QByteArray resposta;
        const char* soapAction;
        const char* contentType;
        bool certificado;
        bool notas; // the answer carries the NFS-e, not a receipt
    } rows[] = {
        {"ABRASF 2 em SOAP 1.2, recibo", 2611606, "pronimv2-sincrono.xml", kRpsV2, RespostaPronim(kRecibo),
         "http://tempuri.org/INFSEGeracao/RecepcionarLoteRpsSincrono", "application/soap+xml", true, false},
        {"ABRASF 2, as NFS-e", 3543402, "fiorilli-sincrono.xml", kRpsV2,
         RespostaFiorilli("recepcionarLoteRpsSincrono", ComNotas("EnviarLoteRpsSincronoResposta")),
         "http://ws.issweb.fiorilli.com.br/recepcionarLoteRpsSincrono", "text/xml", false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(row.municipio);
        // Schema validation is switched off, so the result depends on the envelope, the transport
        // and the reading of the answer alone.
        a.geral.Schemas_Validar = false;
        a.geral.Salvar = true;
        // This is a switch apart from geral.Salvar. The test sets both because it looks for the
        // NFS-e's own file besides the copies of request and answer.
        a.nfse.Configuracoes().Arquivos().Salvar = true;
        // The prepared answer is tied to the path of the address and has to be in place before
        // Executar, which posts at once.
        a.peer->Responder(a.Caminho(a.geral.URL_H_RecepcaoSincrono), row.resposta);
        Documentos(a, 1, QString::fromLatin1(row.rps));
        TNFSeEnviarSincrono ws(&a.nfse);
        // The batch number also starts the names of the saved files, so "7" leads to
        // "7-env-lotS.xml" and "7-recS.xml" further down.
        ws.NumeroLote = QStringLiteral("7");
        ASSERT_TRUE(ws.Executar()) << a.log.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(golden::Matches(Golden(row.golden), ws.EnvelopeSoap.toUtf8()));

        const QList<QJsonObject> r = a.peer->Requisicoes(a.Caminho(ws.URL));
        ASSERT_EQ(r.size(), 1);
        const QJsonObject h = r[0][QStringLiteral("headers")].toObject();
        EXPECT_EQ(S(r[0][QStringLiteral("body")].toString()), S(ws.EnvelopeSoap));
        EXPECT_EQ(S(ws.MimeType), row.contentType);
        EXPECT_EQ(S(h[QStringLiteral("Content-Type")].toString()), S(ws.MimeType));
        EXPECT_EQ(S(h[QStringLiteral("SOAPAction")].toString()), "\"" + std::string(row.soapAction) + "\"");
        EXPECT_EQ(r[0][QStringLiteral("client_certificate")].toBool(), row.certificado);

        // This flag tells the caller which kind of answer came, and the two branches below rely on
        // the same distinction.
        EXPECT_EQ(ws.TemCompNfse, row.notas);
        ASSERT_EQ(a.nfse.NotasFiscais().Count(), 1);
        const NotaFiscal& n = a.nfse.NotasFiscais().ItemAt(0);
        // With the NFS-e in the answer, number and code go into the existing RPS, which becomes
        // confirmed, and its XML is written to the file that NFSeFileName names.
        if (row.notas) {
            EXPECT_EQ(S(n.NFSe().Numero), "101");
            EXPECT_EQ(S(n.NFSe().CodigoVerificacao), "CV101");
            EXPECT_TRUE(n.Confirmed);
            EXPECT_TRUE(n.NFSeFileName.endsWith(QStringLiteral("-nfse.xml"))) << S(n.NFSeFileName);
            EXPECT_TRUE(QFileInfo::exists(n.NFSeFileName)) << S(n.NFSeFileName);
        } else {
            // The protocol is kept in two places: in the service for the caller and in the RPS for
            // the later query. A receipt alone never confirms the RPS.
            EXPECT_EQ(S(ws.Protocolo), "PROT-7");
            EXPECT_EQ(S(n.NFSe().Protocolo), "PROT-7");
            EXPECT_EQ(n.NFSe().dhRecebimento, rtl::EncodeDate(2026, 3, 2) + rtl::EncodeTime(10, 15, 0, 0));
            EXPECT_FALSE(n.Confirmed);
            // The text is compared whole, so labels, dots, order and the CRLF line ends are all
            // fixed. A changed label has to be changed here as well.
            EXPECT_EQ(S(ws.TextoLog), "Método........ : Enviar Lote - Síncrono\r\nNumero do Lote : 7\r\n"
                                      "Recebimento... : 02/03/2026 10:15:00\r\nProtocolo..... : PROT-7\r\n"
                                      "Provedor...... : Pronimv2\r\n");
        }
        // Request and answer are each saved twice, once as bare data and once with the SOAP
        // envelope. The password must be missing from all four, and the check for content keeps an
        // empty file from passing.
        for (const char* nome : {"7-env-lotS.xml", "7-env-lotS-soap.xml", "7-recS.xml", "7-recS-soap.xml"}) {
            const QString texto = QString::fromUtf8(ssltest::LerBytes(a.saida.filePath(QString::fromLatin1(nome))));
            EXPECT_FALSE(texto.isEmpty()) << nome;
            EXPECT_FALSE(texto.contains(kSenha)) << nome;
        }
        // In this table the row without a certificate is the one that logs in by user and
        // password, so only there is a masked password expected in the envelope.
        if (!row.certificado) {
            EXPECT_TRUE(QString::fromUtf8(ssltest::LerBytes(a.saida.filePath(QStringLiteral("7-env-lotS-soap.xml"))))
                            .contains(QStringLiteral("<password>***</password>")));
        }
        EXPECT_EQ(a.status, (std::vector<TNFSeStatus>{TNFSeStatus::stSending, TNFSeStatus::stIdle}));
    }
}

// The single-RPS service writes its result straight into the RPS: the number from the answer and,
// for the first provider, the confirmation. The second half shows that a provider without a
// template is not refused for that reason.
TEST(NFSeGerar, PostedThroughThePeerAndAnswered)
{
    // ABRASF 2 with its template; IPM without one goes on and posts its form.
    TAmbiente a(3543402);
    a.geral.Schemas_Validar = false;
    // The generate service has its own address, so the answer is registered there and not at the
    // batch address.
    a.peer->Responder(a.Caminho(a.geral.URL_H_GerarNFSe), RespostaFiorilli("gerarNfse", ComNotas("GerarNfseResposta")));
    Documentos(a, 1, QString::fromLatin1(kRpsV2));
    TNFSeGerarNFSe ws(&a.nfse);
    ws.NumeroRps = QStringLiteral("1");
    ws.NumeroLote = QStringLiteral("1");
    ASSERT_TRUE(ws.Executar()) << a.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(golden::Matches(Golden("fiorilli-gerar.xml"), ws.EnvelopeSoap.toUtf8()));
    const QList<QJsonObject> r = a.peer->Requisicoes(a.Caminho(ws.URL));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(S(r[0][QStringLiteral("headers")].toObject()[QStringLiteral("SOAPAction")].toString()),
              "\"http://ws.issweb.fiorilli.com.br/gerarNfse\"");
    EXPECT_EQ(S(a.nfse.NotasFiscais().ItemAt(0).NFSe().Numero), "101");
    EXPECT_TRUE(a.nfse.NotasFiscais().ItemAt(0).Confirmed);
    EXPECT_TRUE(QFileInfo::exists(a.saida.filePath(QStringLiteral("1-ger-nfse-soap.xml"))));

    TAmbiente ipm(4202404);
    ipm.peer->Responder(QStringLiteral("/ipm/ipm-gerar"),
                        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><retorno><mensagem><codigo>00001 - Sucesso"
                        "</codigo></mensagem><numero_nfse>17</numero_nfse></retorno>");
    Documentos(ipm, 1, QString::fromLatin1(kRpsIpm));
    TNFSeGerarNFSe gerar(&ipm.nfse);
    // The form's boundary depends on this number, as in the envelope test.
    gerar.Random31 = [] { return 0x1234ABCDu; };
    gerar.NumeroRps = QStringLiteral("1");
    // The return value is not examined here. What counts is that no exception is raised, that one
    // form is posted and that the number of the answer, 17, reaches the RPS.
    EXPECT_EQ(Levanta([&] { gerar.Executar(); }), "(nada foi levantado)");
    EXPECT_EQ(ipm.peer->Requisicoes(QStringLiteral("/ipm/ipm-gerar")).size(), 1);
    EXPECT_EQ(S(ipm.nfse.NotasFiscais().ItemAt(0).NFSe().Numero), "17");
}

// São Paulo's answers, escaped inside their result element as the provider sends them.
QByteArray RespostaSP(const char* operacao, const QString& retorno)
{
    // Only the angle brackets are escaped, and the answers given here contain no ampersand. One
    // that did would need it escaped first, before the entities below are introduced.
    QString t = retorno;
    t.replace(u'<', QLatin1String("&lt;")).replace(u'>', QLatin1String("&gt;"));
    // The operation name is put into the opening and the closing text separately, never into the
    // joined string, so a percent sign inside the answer cannot be taken for a placeholder.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
                           "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><%1Response "
                           "xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><RetornoXML>")
                .arg(QLatin1String(operacao)) +
            t + QStringLiteral("</RetornoXML></%1Response></soap:Body></soap:Envelope>").arg(QLatin1String(operacao)))
        .toUtf8();
}
QString ChaveSP(const char* numero, const char* codigo)
{
    // The RPS part of the key is fixed at series A1 and number 123, and the registration 12345 is
    // the one DocumentoSP sets. The test's NumeroRps is "123" as well, so answer, request and file
    // names speak of the same RPS.
    return QStringLiteral(
               "<ChaveNFeRPS xmlns=\"\"><ChaveNFe><InscricaoPrestador>12345</InscricaoPrestador><NumeroNFe>%1"
               "</NumeroNFe><CodigoVerificacao>%2</CodigoVerificacao></ChaveNFe><ChaveRPS>"
               "<InscricaoPrestador>12345</InscricaoPrestador><SerieRPS>A1</SerieRPS><NumeroRPS>123"
               "</NumeroRPS></ChaveRPS></ChaveNFeRPS>")
        .arg(QLatin1String(numero), QLatin1String(codigo));
}

// The São Paulo RPS as the component leaves it: written by its layout's writer, with the signature
// string of the company's certificate.
void DocumentoSP(TAmbiente& a)
{
    // The company's CNPJ and registration are set after the general filling, which would otherwise
    // overwrite them, and before SignAll, because the signature string must be made from the final
    // data.
    NotaFiscal& n = a.nfse.NotasFiscais().AddItem();
    nfse_fixtures::PreencherCompleto(n.NFSe());
    n.NFSe().Prestador.Cnpj = QStringLiteral("11222333000181");
    n.NFSe().Prestador.InscricaoMunicipal = QStringLiteral("12345");
    a.nfse.NotasFiscais().SignAll(false);
}

// What the certificate of each run changes: the signature strings, digests and the certificate.
QByteArray SemAssinaturas(const QString& texto)
{
    // The pattern accepts the opening tag both raw and escaped, and the value ends at the next "<"
    // or "&". So "<DigestValue>abc=</DigestValue>" becomes "<DigestValue>...</DigestValue>". Tags
    // with attributes are not touched. Being static, the expression is compiled once.
    static const QRegularExpression variaveis(
        QStringLiteral("((?:<|&lt;)(Assinatura|DigestValue|SignatureValue|X509Certificate)(?:>|&gt;))[^<&]*"));
    QString t = texto;
    // The first group puts the opening tag back, so a signature element that goes missing still
    // shows up as a difference from the golden file.
    t.replace(variaveis, QStringLiteral("\\1..."));
    return t.toUtf8();
}

// São Paulo's own layout and IPM's form, each posted through the peer and its answer read into
// the RPS.
TEST(NFSeEnvio, SaoPauloAndIpmPostedThroughThePeerAndAnswered)
{
    // The batch number 4455 in this answer is what the test expects as the protocol, and
    // DataEnvioLote is what it expects as the time of receipt.
    const QString loteSP =
        QStringLiteral("<RetornoEnvioLoteRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho Versao=\"1\" "
                       "xmlns=\"\"><Sucesso>true</Sucesso><InformacoesLote><NumeroLote>4455</NumeroLote>"
                       "<InscricaoPrestador>12345</InscricaoPrestador><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ>"
                       "</CPFCNPJRemetente><DataEnvioLote>2026-03-02T10:15:00</DataEnvioLote><QtdNotasProcessadas>1"
                       "</QtdNotasProcessadas><TempoProcessamento>1</TempoProcessamento><ValorTotalServicos>1500"
                       "</ValorTotalServicos></InformacoesLote></Cabecalho>") +
        ChaveSP("901", "SPCV9012") + QStringLiteral("</RetornoEnvioLoteRPS>");
    // This answer has no batch information, hence neither number nor date. The verification code
    // of the key is expected as the protocol instead.
    const QString rpsSP = QStringLiteral("<RetornoEnvioRPS xmlns=\"http://www.prefeitura.sp.gov.br/nfe\"><Cabecalho "
                                         "Versao=\"1\" xmlns=\"\"><Sucesso>true</Sucesso></Cabecalho>") +
                          ChaveSP("902", "SPCV9022") + QStringLiteral("</RetornoEnvioRPS>");
    const rtl::TDateTime recebido = rtl::EncodeDate(2026, 3, 2) + rtl::EncodeTime(10, 15, 0, 0);
    // For the single-RPS row the receipt date is a filler: the date and the RPS's own protocol are
    // compared only for batches.
    const struct {
        const char* caso;
        int municipio;
        bool gerar; // the single-RPS service, else the batch
        const char* golden;
        const char* contentType; // empty: the multipart form's own
        const char* soapAction;  // empty: none sent
        bool certificado;
        QByteArray resposta; // empty: the scenario's own
        const char* numero;
        const char* codigo;
        const char* protocolo;
        rtl::TDateTime dhRecebimento;
        bool confirmado;
        std::vector<const char*> arquivos;
    } rows[] = {
        {"SP, lote",
         3550308,
         false,
         "sp-lote.xml",
         "text/xml",
         "http://www.prefeitura.sp.gov.br/nfe/ws/envioLoteRPS",
         true,
         RespostaSP("EnvioLoteRPS", loteSP),
         "901",
         "SPCV9012",
         "4455",
         recebido,
         false,
         {"4455-env-lot.xml", "4455-env-lot-soap.xml", "4455-rec.xml", "4455-rec-soap.xml"}},
        {"SP, um RPS",
         3550308,
         true,
         "sp-gerar.xml",
         "text/xml",
         "http://www.prefeitura.sp.gov.br/nfe/ws/envioRPS",
         true,
         RespostaSP("EnvioRPS", rpsSP),
         "902",
         "SPCV9022",
         "SPCV9022",
         0,
         true,
         {"123-ger-nfse.xml", "123-ger-nfse-soap.xml", "123-lista-nfse.xml", "123-lista-nfse-soap.xml"}},
        // The receipt's batch number is the NFS-e's, and it names the answer files.
        {"IPM, lote",
         4202404,
         false,
         "ipm-lote.txt",
         "",
         "",
         false,
         {},
         "17",
         "IPM-CV-17",
         "IPM-CV-17",
         recebido,
         false,
         {"1-env-lot.xml", "1-env-lot-soap.xml", "17-rec.xml", "17-rec-soap.xml"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(row.municipio);
        a.geral.Schemas_Validar = false;
        a.geral.Salvar = true;
        // The municipality code decides between the two kinds of document: ready IPM text, or a
        // São Paulo RPS written and signed by the component.
        if (row.municipio == 4202404) Documentos(a, 1, QString::fromLatin1(kRpsIpm));
        else DocumentoSP(a);
        std::unique_ptr<TNFSeWebService> ws;
        if (row.gerar) {
            // The numbers are set while the pointer still has its concrete type, since the common
            // pointer that takes ownership afterwards is of the base class.
            auto g = std::make_unique<TNFSeGerarNFSe>(&a.nfse);
            g->NumeroRps = QStringLiteral("123");
            g->NumeroLote = QStringLiteral("4455");
            ws = std::move(g);
        } else {
            auto l = std::make_unique<TNFSeEnviarLoteRPS>(&a.nfse);
            // IPM uses batch 1 because its golden form is the one the envelope test also uses. The
            // request files then start with "1-", while the answer files start with "17-", the
            // number read from the receipt.
            l->NumeroLote = row.municipio == 4202404 ? QStringLiteral("1") : QStringLiteral("4455");
            ws = std::move(l);
        }
        ws->Random31 = [] { return 0x1234ABCDu; };
        const QString url = row.gerar ? a.geral.URL_H_GerarNFSe : a.geral.URL_H_RecepcaoLoteRPS;
        // An empty answer in the row leaves the peer's own reply in place, which is where the IPM
        // row gets number 17 and its code.
        if (!row.resposta.isEmpty()) a.peer->Responder(a.Caminho(url), row.resposta);
        ASSERT_TRUE(ws->Executar()) << S(ws->Msg) << a.log.join(QLatin1Char('\n')).toStdString();

        const QList<QJsonObject> r = a.peer->Requisicoes(a.Caminho(url));
        ASSERT_EQ(r.size(), 1);
        const QJsonObject h = r[0][QStringLiteral("headers")].toObject();
        // The signed envelopes are compared with their changing values blanked, since each run has
        // another certificate. The form is unsigned and is compared as it is. The comparison with
        // the received body uses the full text in both cases.
        if (*row.contentType) {
            EXPECT_TRUE(golden::Matches(Golden(row.golden), SemAssinaturas(ws->EnvelopeSoap)));
            EXPECT_EQ(S(ws->MimeType), row.contentType);
            EXPECT_EQ(S(r[0][QStringLiteral("body")].toString()), S(ws->EnvelopeSoap));
        } else {
            EXPECT_TRUE(golden::Matches(Golden(row.golden), ws->EnvelopeSoap.toUtf8()));
            EXPECT_EQ(QByteArray::fromBase64(r[0][QStringLiteral("body_base64")].toString().toLatin1()),
                      ws->EnvelopeSoap.toUtf8());
        }
        EXPECT_EQ(S(h[QStringLiteral("Content-Type")].toString()), S(ws->MimeType));
        if (*row.soapAction)
            EXPECT_EQ(S(h[QStringLiteral("SOAPAction")].toString()), "\"" + std::string(row.soapAction) + "\"");
        else EXPECT_FALSE(h.contains(QStringLiteral("SOAPAction")));
        EXPECT_EQ(r[0][QStringLiteral("client_certificate")].toBool(), row.certificado);

        const NotaFiscal& n = a.nfse.NotasFiscais().ItemAt(0);
        if (row.municipio != 4202404) {
            // The whole request signed by the company, each RPS with the signature string the list
            // computed.
            EXPECT_EQ(S(ssltest::XmlsecErros(ws->DadosMsg, {})), "");
            // An empty signature string must be ruled out first, because the search below would
            // then accept an empty Assinatura element.
            EXPECT_FALSE(n.NFSe().Assinatura.isEmpty());
            EXPECT_TRUE(ws->DadosMsg.contains(QStringLiteral("<RPS xmlns=\"\"><Assinatura>") + n.NFSe().Assinatura +
                                              QStringLiteral("</Assinatura>")))
                << S(ws->DadosMsg);
        } else {
            EXPECT_EQ(S(n.NFSe().Link), "https://nfse.exemplo/17");
        }
        EXPECT_EQ(S(n.NFSe().Numero), row.numero);
        EXPECT_EQ(S(n.NFSe().CodigoVerificacao), row.codigo);
        // The protocol has different sources: the batch number 4455 for a São Paulo batch, and the
        // verification code for the single RPS and for IPM.
        EXPECT_EQ(S(ws->Protocolo), row.protocolo);
        // Only the single-RPS service confirms. Both batch rows receive a number and a code, yet
        // their RPS stay unconfirmed.
        EXPECT_EQ(n.Confirmed, row.confirmado);
        if (!row.gerar) {
            EXPECT_EQ(S(n.NFSe().Protocolo), row.protocolo);
            EXPECT_EQ(n.NFSe().dhRecebimento, row.dhRecebimento);
        }
        for (const char* nome : row.arquivos) {
            const QString texto = QString::fromUtf8(ssltest::LerBytes(a.saida.filePath(QString::fromLatin1(nome))));
            EXPECT_FALSE(texto.isEmpty()) << nome;
            EXPECT_FALSE(texto.contains(kSenha)) << nome;
        }
        EXPECT_EQ(a.status, (std::vector<TNFSeStatus>{TNFSeStatus::stSending, TNFSeStatus::stIdle}));
    }
}

// What the two services refuse before anything is posted.
TEST(NFSeEnvioSincrono, RefusalsBeforeSending)
{
    // Every closing Numero tag gains 513,000 characters of text. The limit of 500 Kbytes is
    // 512,000 characters, so this RPS alone is above it before the envelope is added.
    QString grande = QString::fromLatin1(kRpsV2);
    grande.replace(QStringLiteral("</Numero>"), QStringLiteral("</Numero><Discriminacao>") + QString(513000, u'x') +
                                                    QStringLiteral("</Discriminacao>"));
    // Returns the refusal text of one synchronous send. The adjustment runs before the documents
    // and the service exist, and an empty function is skipped. The optional pointer receives the
    // size of the request as it stood when the call gave up.
    const auto sincrono = [](int municipio, int quantidade, const QString& rps,
                             const std::function<void(TAmbiente&)>& ajuste, qsizetype* tamanho = nullptr) {
        TAmbiente a(municipio, false);
        a.geral.Schemas_Validar = false;
        if (ajuste) ajuste(a);
        Documentos(a, quantidade, rps);
        TNFSeEnviarSincrono ws(&a.nfse);
        ws.NumeroLote = QStringLiteral("7");
        const std::string m = Levanta([&] { ws.Executar(); });
        // The service is declared outside Levanta, so its DadosMsg can still be read after the
        // exception.
        if (tamanho) *tamanho = ws.DadosMsg.size();
        // The suffix appears only when the component did not return to idle. Every expected
        // message in the table therefore checks the status too, without a column of its own.
        return m + (a.nfse.Status() == TNFSeStatus::stIdle ? "" : " (status não voltou)");
    };
    const auto gerar = [](int municipio, int quantidade, const std::function<void(TAmbiente&)>& ajuste) {
        TAmbiente a(municipio, false);
        a.geral.Schemas_Validar = false;
        // The address is filled in so that a missing one cannot be the reason for the refusal. If
        // a check failed to refuse, the text would be a connection error and the comparison would
        // fail.
        a.geral.URL_H_GerarNFSe = QStringLiteral("https://127.0.0.1:9/gerar");
        if (ajuste) ajuste(a);
        Documentos(a, quantidade, QString::fromLatin1(kRpsV2));
        TNFSeGerarNFSe ws(&a.nfse);
        ws.NumeroRps = QStringLiteral("1");
        return Levanta([&] { ws.Executar(); });
    };
    const QString v2 = QString::fromLatin1(kRpsV2);
    const struct {
        const char* caso;
        std::function<std::string()> obtido;
        std::string esperado;
    } rows[] = {
        {"lista vazia", [&] { return sincrono(3543402, 0, v2, {}); }, "ERRO: Nenhum RPS adicionado ao Lote"},
        // The provider file has the template, but the provider has no such service: nothing is posted.
        {"ABRASF 1 sem o serviço síncrono", [&] { return sincrono(3106200, 1, QString::fromLatin1(kRpsV1), {}); },
         "A funcionalidade [Enviar Sincrono] não foi disponibilizada pelo provedor: WebISS"},
        {"51 RPS", [&] { return sincrono(3543402, 51, v2, {}); },
         "ERRO: Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51"},
        {"sem o modelo síncrono",
         [&] {
             // The provider does offer the service, but with its template emptied the call gives
             // the same refusal as for a provider that lacks it.
             return sincrono(3543402, 1, v2, [](TAmbiente& a) { a.geral.ConfigEnvelope.RecSincrono.Texto.clear(); });
         },
         "A funcionalidade [Enviar Sincrono] não foi disponibilizada pelo provedor: Fiorilli"},
        {"mensagem acima de 512.000 caracteres",
         [&] {
             // The exact size depends on the envelope, so the expected number is computed from the
             // request itself by whole division: 514,000 characters would be reported as 501
             // Kbytes.
             qsizetype tamanho = 0;
             const std::string m = sincrono(3543402, 1, grande, {}, &tamanho);
             const std::string k = std::to_string(tamanho / 1024);
             // When size and message agree, a fixed phrase is returned. Otherwise the real message
             // is, so that the failure shows what was raised.
             return tamanho > 513000 &&
                            m == "Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: " + k + " Kbytes"
                        ? std::string("recusada com os Kbytes da mensagem")
                        : m;
         },
         "recusada com os Kbytes da mensagem"},
        {"gerar sem RPS", [&] { return gerar(3543402, 0, {}); }, "ERRO: Nenhum RPS adicionado ao componente"},
        {"gerar 2 RPS num provedor de 1", [&] { return gerar(3543402, 2, {}); },
         "ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2"},
        {"gerar sem o modelo",
         [&] { return gerar(3543402, 1, [](TAmbiente& a) { a.geral.ConfigEnvelope.Gerar.Texto.clear(); }); },
         "A funcionalidade [Gerar NFSe] não foi disponibilizada pelo provedor: Fiorilli"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.obtido(), row.esperado) << row.caso;

    // Three RPS for the providers that take them, one for every other.
    using enum TnfseProvedor;
    // MaxRps takes only the provider, so no component or environment is needed. The last two pairs
    // stand for the default of one.
    for (const auto& [provedor, maximo] :
         {std::pair{proWebISS, 3}, {proBHISS, 3}, {proTiplanv2, 3}, {proWebISSv2, 1}, {proABRASFv2, 1}})
        EXPECT_EQ(TNFSeGerarNFSe::MaxRps(provedor), maximo) << int(provedor);
}

// ---- The batch send ---------------------------------------------------------------------------

class TLote : public TNFSeEnviarLoteRPS {
public:
    using TNFSeEnviarLoteRPS::TNFSeEnviarLoteRPS;
    // The reading of one answer as the call would read it.
    bool Ler(TnfseProvedor provedor, const QString& resposta)
    {
        // The provider is replaced directly, so one environment can judge the answers of many
        // providers. All three fields must be set before TratarResposta, which would otherwise
        // read the state of a call that never took place.
        Provedor = provedor;
        ServicoNFSe = nsRecepcaoLote;
        RetornoWS = resposta;
        return TratarResposta();
    }
};

// One service object is used for a successful send and then for two refusals, which also shows
// that a finished call leaves it fit for another.
TEST(NFSeEnviarLote, PostedThroughThePeerAndRefusals)
{
    TAmbiente a(3106200);
    a.geral.Schemas_Validar = false;
    Documentos(a, 1, QString::fromLatin1(kRpsV1));
    TNFSeEnviarLoteRPS ws(&a.nfse);
    ws.NumeroLote = QStringLiteral("1");
    ASSERT_TRUE(ws.Executar()) << a.log.join(QLatin1Char('\n')).toStdString();
    // The same envelope as the call base's own batch.
    EXPECT_TRUE(golden::Matches(Golden("webiss-lote.xml"), ws.EnvelopeSoap.toUtf8()));
    // The answer is the peer's own, as none was registered. The protocol must be in the service
    // and in the RPS.
    EXPECT_EQ(S(ws.Protocolo), "PROT-0001");
    EXPECT_EQ(S(a.nfse.NotasFiscais().ItemAt(0).NFSe().Protocolo), "PROT-0001");

    // MaxRps 0 refuses any batch, before anything is posted.
    ws.MaxRps = 0;
    EXPECT_EQ(Levanta([&] { ws.Executar(); }),
              "ERRO: Conjunto de RPS transmitidos (máximo de 0 RPS) excedido. Quantidade atual: 1");
    // The list is emptied and the limit put back to 50, so the missing RPS is the only reason left
    // for the refusal.
    a.nfse.NotasFiscais().Clear();
    ws.MaxRps = 50;
    EXPECT_EQ(Levanta([&] { ws.Executar(); }), "ERRO: Nenhum RPS adicionado ao Lote");
    // The one request is the successful send at the start. The two refusals added none.
    EXPECT_EQ(a.peer->TotalRequisicoes(), 1);
    EXPECT_EQ(a.nfse.Status(), TNFSeStatus::stIdle);
}

// EL: the batch escaped inside "<arquivo>", after the CNPJ and the session hash, which the saved
// copies hide.
TEST(NFSeEnviarLote, ELBatchInsideItsFileElement)
{
    // Both an empty and a filled hash are tried: the element is written in either case, with
    // nothing between its tags when there is no hash.
    for (const QString& hash : {QString(), QStringLiteral("hash-de-sessao-1")}) {
        TAmbiente a(3205309, false);
        a.geral.Schemas_Validar = false;
        a.geral.Salvar = true;
        Documentos(a, 1, QString::fromLatin1(kRpsV2));
        TNFSeEnviarLoteRPS ws(&a.nfse);
        ws.NumeroLote = QStringLiteral("1");
        ws.HashIdent = hash;
        Levanta([&] { ws.Executar(); }); // nothing listens
        // The text runs from the end of the provider's identification to the first escaped
        // character of the batch, which fixes the order of the elements and allows nothing between
        // them. It can be read after the failed connection because the request is built earlier.
        EXPECT_TRUE(ws.DadosMsg.contains(QStringLiteral("</identificacaoPrestador><hashIdentificador>") + hash +
                                         QStringLiteral("</hashIdentificador><arquivo>&lt;")))
            << S(ws.DadosMsg);
        // The batch has to be escaped exactly once: a second pass would give "&amp;lt;Rps", and no
        // pass at all would leave the raw tag that the next check forbids.
        EXPECT_TRUE(ws.DadosMsg.contains(QStringLiteral("&lt;Rps&gt;"))) << S(ws.DadosMsg);
        EXPECT_FALSE(ws.DadosMsg.contains(QStringLiteral("<Rps>")));
        const QString salvo = QString::fromUtf8(ssltest::LerBytes(a.saida.filePath(QStringLiteral("1-env-lot.xml"))));
        EXPECT_FALSE(salvo.isEmpty());
        // An empty string is contained in every text, so the check makes sense only with a hash.
        if (!hash.isEmpty()) { EXPECT_FALSE(salvo.contains(hash)) << S(salvo); }
    }
}

// The answers are read directly, without posting. Each row compares three results: the verdict,
// what was copied into the RPS and the message left for the user.
TEST(NFSeEnviarLote, ReceiptsCopiedAndJudgedByProvider)
{
    using enum TnfseProvedor;
    const QString governa = QStringLiteral("<Retorno><RetornoLoteRps><InfRetRps><FlgRet>V</FlgRet><NumNot>77</"
                                           "NumNot><CodVer>CV77</CodVer><NumRPS>1</NumRPS>"
                                           "</InfRetRps></RetornoLoteRps></Retorno>");
    const QString sp =
        QStringLiteral("<RetornoEnvioLoteRPS><Cabecalho><Sucesso>%1</Sucesso><InformacoesLote><NumeroLote>4455"
                       "</NumeroLote></InformacoesLote></Cabecalho></RetornoEnvioLoteRPS>");
    // The message code is the placeholder, since it alone decides the outcome: for DBSeller, E12
    // makes the send fail despite the protocol, while L000 counts as no message at all.
    const QString abrasf =
        QStringLiteral("<EnviarLoteRpsResposta><NumeroLote>9</NumeroLote><Protocolo>P9</Protocolo>"
                       "<ListaMensagemRetorno><MensagemRetorno><Codigo>%1</Codigo><Mensagem>Aviso do lote"
                       "</Mensagem><Correcao>Nada</Correcao></MensagemRetorno></ListaMensagemRetorno>"
                       "</EnviarLoteRpsResposta>");
    const QString giap = QStringLiteral(
        "<nfeResposta><notaFiscal><numeroNota>501</numeroNota><codigoVerificacao>GV1"
        "</codigoVerificacao><numeroRps>1</numeroRps><statusEmissao>%1</statusEmissao></notaFiscal></nfeResposta>");
    const struct {
        const char* caso;
        TnfseProvedor provedor;
        QString resposta;
        int rps;
        bool resultado;
        const char* notas; // number and code of each RPS after the answer
        const char* msg;
    } rows[] = {
        // The mend: the RPS beyond the receipt's keys keep their number.
        {"Governa com menos chaves que RPS", proGoverna, governa, 3, true, "77/|N2/|N3/", ""},
        {"SP true", proSP, sp.arg(QLatin1String("true")), 1, true, "N1/", ""},
        {"SP TRUE", proSP, sp.arg(QLatin1String("TRUE")), 1, true, "N1/", ""},
        {"SP false", proSP, sp.arg(QLatin1String("false")), 1, false, "N1/", ""},
        {"DBSeller: uma mensagem derruba o envio com protocolo", proDBSeller, abrasf.arg(QLatin1String("E12")), 1,
         false, "N1/", "Aviso do lote\r\nNada\r\n"},
        {"ABRASF: a mesma mensagem não derruba", proABRASFv2, abrasf.arg(QLatin1String("E12")), 1, true, "N1/",
         "Aviso do lote\r\nNada\r\n"},
        {"DBSeller: L000 e A0000 não contam", proDBSeller, abrasf.arg(QLatin1String("L000")), 1, true, "N1/", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(3543402, false);
        Documentos(a, row.rps, QString::fromLatin1(kRpsV2));
        // The RPS get the numbers N1, N2 and so on beforehand, which makes an overwritten one
        // visible. Governa's single key with three RPS gives "77/|N2/|N3/": the first is replaced
        // and the others keep theirs.
        for (int i = 0; i < row.rps; ++i)
            a.nfse.NotasFiscais().ItemAt(i).NFSe().Numero = QStringLiteral("N%1").arg(i + 1);
        TLote ws(&a.nfse);
        EXPECT_EQ(ws.Ler(row.provedor, row.resposta), row.resultado);
        QStringList notas;
        // Number and code are joined by a slash and the RPS by a bar, so "N1/" means an untouched
        // number with an empty code.
        for (const auto& n : a.nfse.NotasFiscais()) notas << n->NFSe().Numero + u'/' + n->NFSe().CodigoVerificacao;
        EXPECT_EQ(S(notas.join(u'|')), row.notas);
        EXPECT_EQ(S(ws.Msg), row.msg);
    }

    // Giap: success is the key of the issued NFS-e, copied into the RPS.
    for (const auto& [status, sucesso] : {std::pair{"200", true}, {"400", false}}) {
        TAmbiente a(3543402, false);
        Documentos(a, 1, QString::fromLatin1(kRpsV2));
        TLote ws(&a.nfse);
        EXPECT_EQ(ws.Ler(proGiap, giap.arg(QLatin1String(status))), sucesso) << status;
        EXPECT_EQ(S(a.nfse.NotasFiscais().ItemAt(0).NFSe().Numero), sucesso ? "501" : "") << status;
    }
    // A receipt without date shows an empty receipt line.
    TAmbiente b(3543402, false);
    Documentos(b, 1, QString::fromLatin1(kRpsV2));
    TLote semData(&b.nfse);
    // The answer has a batch number and a protocol but no date. The read still succeeds, and the
    // log line keeps its label with nothing after it where a zero date could have been printed.
    EXPECT_TRUE(semData.Ler(proABRASFv2, QStringLiteral("<EnviarLoteRpsResposta><NumeroLote>9/../x</NumeroLote>"
                                                        "<Protocolo>P9</Protocolo></EnviarLoteRpsResposta>")));
    EXPECT_TRUE(semData.TextoLog.contains(QStringLiteral("Recebimento... : \r\n"))) << S(semData.TextoLog);
}

TEST(NFSeGerarLote, BuiltAndSavedButNeverSent)
{
    // The peer is running although the service never sends, because only then does its count of
    // zero mean something.
    TAmbiente a(3106200);
    a.geral.Schemas_Validar = false;
    a.geral.Salvar = true;
    Documentos(a, 1, QString::fromLatin1(kRpsV1));
    TNFSeGerarLoteRPS ws(&a.nfse);
    ws.NumeroLoteGerar = QStringLiteral("12");
    // This flag chooses the root element of the request. The asynchronous name is not contained in
    // the synchronous one, so the two checks below really tell them apart.
    ws.Sincrono = true;
    ASSERT_TRUE(ws.Executar());
    EXPECT_TRUE(ws.DadosMsg.contains(QStringLiteral("EnviarLoteRpsSincronoEnvio"))) << S(ws.DadosMsg);
    EXPECT_FALSE(ws.DadosMsg.contains(QStringLiteral("EnviarLoteRpsEnvio")));
    // The mend: the folder and the name joined with the separator, the file being the saved request.
    const QString nome = a.nfse.NotasFiscais().ItemAt(0).NFSeFileName;
    // The expected path is built with QDir, which puts exactly one separator between folder and
    // name. The number 12 comes from NumeroLoteGerar.
    EXPECT_EQ(S(nome), S(QDir(a.saida.path()).filePath(QStringLiteral("12-lot-rps.xml"))));
    EXPECT_TRUE(QFileInfo::exists(nome));
    EXPECT_EQ(a.peer->TotalRequisicoes(), 0);
    EXPECT_EQ(a.nfse.Status(), TNFSeStatus::stIdle);
}

// What the peer may answer wrongly: the call ends with a message, the status back at idle and the
// RPS untouched.
TEST(NFSeEnvioSincrono, BadAnswersFromThePeer)
{
    // A good answer, of which one row uses the first half. The cut falls inside the document, so
    // the XML never closes.
    const QByteArray completa =
        RespostaFiorilli("recepcionarLoteRpsSincrono", ComNotas("EnviarLoteRpsSincronoResposta"));
    const struct {
        const char* caso;
        const char* segmento; // empty: the provider's address, answered by the test
        QByteArray resposta;
        const char* mensagem; // part of the raised text or of Msg
    } rows[] = {
        {"HTTP 500", "erro500", {}, "Erro HTTP: 500"},
        {"corpo vazio", "", QByteArray(), "Erro ao obter resposta do webservice."},
        // The mend: a failure without any message of the provider says so.
        {"resposta truncada", "", completa.left(completa.size() / 2), "A resposta do provedor não pôde ser lida."},
        {"SOAP fault", "",
         "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
         "<faultcode>s:Server</faultcode><faultstring>Lote recusado pelo provedor</faultstring>"
         "</s:Fault></s:Body></s:Envelope>",
         "Lote recusado pelo provedor"},
        {"DOCTYPE", "",
         "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"y\">]><EnviarLoteRpsSincronoResposta>"
         "<Protocolo>P1</Protocolo></EnviarLoteRpsSincronoResposta>",
         "DOCTYPE não é aceito"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(3543402);
        a.geral.Schemas_Validar = false;
        // A row with a segment sends the call to a path where the peer answers by itself. The
        // others keep the provider's address and register their own answer for it, even an empty
        // one.
        if (*row.segmento)
            a.geral.URL_H_RecepcaoSincrono = QStringLiteral("https://127.0.0.1:%1/fiorilli/%2")
                                                 .arg(a.peer->Porta())
                                                 .arg(QLatin1String(row.segmento));
        else a.peer->Responder(a.Caminho(a.geral.URL_H_RecepcaoSincrono), row.resposta);
        Documentos(a, 1, QString::fromLatin1(kRpsV2));
        TNFSeEnviarSincrono ws(&a.nfse);
        ws.NumeroLote = QStringLiteral("7");
        // It starts as false because a raised exception leaves the assignment undone, and both
        // kinds of failure must end with false.
        bool ok = false;
        const std::string m = Levanta([&] { ok = ws.Executar(); });
        // A failure can reach the caller in two ways: as an exception, or as a false result with
        // the reason in Msg. The fixed phrase of Levanta tells which one to read.
        const std::string texto = m == "(nada foi levantado)" ? S(ws.Msg) : m;
        EXPECT_FALSE(ok);
        EXPECT_FALSE(texto.empty());
        EXPECT_NE(texto.find(row.mensagem), std::string::npos) << texto;
        EXPECT_EQ(a.nfse.Status(), TNFSeStatus::stIdle);
        // A bad answer may neither add nor remove an RPS nor leave a part of its data in one, so
        // the same RPS can be sent again.
        ASSERT_EQ(a.nfse.NotasFiscais().Count(), 1);
        EXPECT_TRUE(a.nfse.NotasFiscais().ItemAt(0).NFSe().Numero.isEmpty());
        EXPECT_TRUE(a.nfse.NotasFiscais().ItemAt(0).NFSe().Protocolo.isEmpty());
        EXPECT_FALSE(a.nfse.NotasFiscais().ItemAt(0).Confirmed);
    }
}

TEST(NFSeEnviarLote, ThemaSmallBatchesGoToTheLimitedReception)
{
    // The pair lies on both sides of the boundary: three RPS still go to the limited reception and
    // four go to the normal one.
    for (const auto& [quantidade, limitado] : {std::pair{3, true}, {4, false}}) {
        TAmbiente a(4316907);
        a.geral.Schemas_Validar = false;
        Documentos(a, quantidade, QString::fromLatin1(kRpsV1));
        TLote ws(&a.nfse);
        ws.NumeroLote = QStringLiteral("1");
        // The outcome of the call is ignored, because the peer records the request before its
        // answer matters.
        Levanta([&] { ws.Executar(); }); // the peer knows no Thema answer
        const QList<QJsonObject> r = a.peer->Requisicoes(QStringLiteral("/thema/nfse"));
        ASSERT_EQ(r.size(), 1) << quantidade;
        const QString acao = r[0][QStringLiteral("headers")].toObject()[QStringLiteral("SOAPAction")].toString();
        const QString corpo = r[0][QStringLiteral("body")].toString();
        // The header and the body element must change together. The normal name is the beginning
        // of the limited one, so the action is compared whole, quotes included, and the body is
        // searched for the longer name.
        EXPECT_EQ(S(acao), limitado ? "\"urn:recepcionarLoteRpsLimitado\"" : "\"urn:recepcionarLoteRps\"")
            << quantidade;
        EXPECT_EQ(corpo.contains(QStringLiteral("<recepcionarLoteRpsLimitado>")), limitado) << quantidade;
    }
}

} // namespace
} // namespace nfse_ws_peer_test
