// The service container's flows through the peer (the batch send with its queries and polling,
// the cancellation with its follow-up query), the cancellation's success rule and request Ids, the
// substitution, and EL's session.

#include "NFSeWsSupport.h"
#include "fiscal/nfse/component/RvdNFSeWebServices.h"
#include "fiscal/nfse/webservices/nfsAbrirSessaoResposta.h"

#include <map>

namespace nfse_ws_fluxos_test {
namespace {

using namespace nfse;
using namespace nfse_ws_support;
using enum TnfseProvedor;

// Wraps the given body as the single Resposta element of a SOAP 1.1 envelope and returns it as
// UTF-8, matching the declared encoding. An empty body still gives a well-formed envelope, which
// suits paths that a row expects never to be called.
QByteArray Soap(const QString& corpo)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
                           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><Resposta>") +
            corpo + QStringLiteral("</Resposta></s:Body></s:Envelope>"))
        .toUtf8();
}

// One NFS-e of RPS 1 "A" in the ABRASF version 1 shape, under the answer's group.
QString ComNotaV1(const char* grupo, const QString& antes = QString())
{
    // %1 occurs twice and takes the same group name for the opening and the closing tag. Both
    // arguments go into one arg call, so a percent sign inside the second text is not taken for
    // another placeholder. The default for that second text is null, which leaves nothing before
    // the list.
    return QStringLiteral("<%1>%2<ListaNfse><CompNfse><Nfse><InfNfse Id=\"n101\"><Numero>101</Numero>"
                          "<CodigoVerificacao>CV101</CodigoVerificacao><DataEmissao>2026-03-02T10:16:00</DataEmissao>"
                          "<IdentificacaoRps><Numero>1</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                          "<PrestadorServico><IdentificacaoPrestador><Cnpj>11222333000181</Cnpj>"
                          "</IdentificacaoPrestador></PrestadorServico></InfNfse></Nfse></CompNfse></ListaNfse></%1>")
        .arg(QLatin1String(grupo), antes);
}
// The same in the version 2 shape, with the answer-level texts before the list.
QString ComNotaV2(const char* grupo, const QString& antes)
{
    QString t = ComNotas(grupo);
    // The texts are inserted by matching the group tag directly followed by ListaNfse in what
    // ComNotas returns. If that helper ever puts something between the two tags, the replace finds
    // nothing and the texts are silently left out, so the rows that depend on Situacao or
    // Protocolo would stop testing them.
    t.replace(QStringLiteral("<%1><ListaNfse>").arg(QLatin1String(grupo)),
              QStringLiteral("<%1>").arg(QLatin1String(grupo)) + antes + QStringLiteral("<ListaNfse>"));
    return t;
}
// A receipt with a batch number and a protocol but no NFS-e. After this answer the document can
// get its number 101 only from a later query, which is what makes the number a proof that the
// batch query was read.
const QString kReciboV2 = QStringLiteral("<EnviarLoteRpsSincronoResposta><NumeroLote>7</NumeroLote><DataRecebimento>"
                                         "2026-03-02T10:15:00</DataRecebimento><Protocolo>PROT-7</Protocolo>"
                                         "</EnviarLoteRpsSincronoResposta>");

// The answers of each path, the n-th call getting the n-th (the last repeats); written again at
// every pause, so the peer has the next one ready.
struct TRoteiro {
    TAmbiente& a;
    // Keyed by request path. Each list needs at least one answer, because the index is computed
    // from size() - 1, which would wrap round for an empty list.
    std::map<QString, std::vector<QByteArray>> respostas;
    // The milliseconds asked for at each pause, in order, so a row can check how long the flow
    // meant to wait as well as how often.
    std::vector<unsigned> pausas;

    // Picks the answer from the number of requests the peer has already received on that path.
    // With three answers, no request yet gives index 0, one request gives index 1, and five
    // requests give min(5, 2) = 2, the last one again.
    void Atualizar()
    {
        for (const auto& [caminho, lista] : respostas) {
            const size_t feitas = size_t(a.peer->Requisicoes(caminho).size());
            a.peer->Responder(caminho, lista[std::min(feitas, lista.size() - 1)]);
        }
    }
    // Loads the first answers, then takes over the pause hook. The hook records the time and
    // returns at once, so the polling runs without real waiting. The answer of a path changes only
    // at a pause: two calls with no pause between them would get the same one. The lambda holds
    // this object's address, so it must stay in place while the flow runs.
    void Ligar(TWebServices& ws)
    {
        Atualizar();
        ws.Pausa = [this](unsigned ms) {
            pausas.push_back(ms);
            Atualizar();
        };
    }
    int Chamadas(const char* caminho) const { return int(a.peer->Requisicoes(QLatin1String(caminho)).size()); }
};

// Each row drives SendAndQueryBatch for one municipality and checks four things: which services
// were called and how often, the pauses, the message raised, and the protocol left on the queries.
// The call counts matter as much as the result, since a flow could reach the right number after
// skipping or repeating a step.
TEST(NFSeFluxos, SendAndQueryBatchThroughThePeer)
{
    const QByteArray reciboFiorilli = RespostaFiorilli("recepcionarLoteRpsSincrono", kReciboV2);
    // Builds the Fiorilli batch answer for a given Situacao. The NFS-e is present for every value,
    // so a row with situation 2 shows that the flow goes by the situation and does not stop merely
    // because a document came back.
    const auto loteFiorilli = [](const char* situacao) {
        return RespostaFiorilli("consultarLoteRps",
                                ComNotaV2("ConsultarLoteRpsResposta",
                                          QStringLiteral("<Situacao>%1</Situacao>").arg(QLatin1String(situacao))));
    };
    const char* const kSincronoF = "/fiorilli/IssWebWS/sincrono";
    const char* const kLoteF = "/fiorilli/IssWebWS/lote";
    const struct {
        const char* caso;
        int municipio;
        bool producao;
        bool consultar; // ConsultaLoteAposEnvio
        // Counts the repeats after the first batch query, not the total. With 2 attempts and an
        // answer that stays at 2, the path is called 1 + 2 = 3 times with two pauses between the
        // calls, and then the flow gives up.
        int tentativas;
        // The wait before a query, in milliseconds. In the first row 500 is waited twice, once
        // before the situation query and once before the batch query; a value of 0 records no
        // pause at all.
        unsigned aguardar;
        std::map<QString, std::vector<QByteArray>> respostas;
        // Expected number of requests per path. A count of 0 is listed on purpose: it proves that
        // the query was left out, even though the peer had an answer ready for it.
        std::vector<std::pair<const char*, int>> chamadas;
        std::vector<unsigned> pausas;
        // Otherwise the whole text of the exception, compared exactly and including its line ends.
        const char* erro; // empty: true
        const char* protocolo;
    } rows[] = {
        {"ABRASF 1: envio, situação, espera e lote",
         2933307,
         false,
         true,
         5,
         500,
         {{QStringLiteral("/metropolis/sincrono"), {Soap(kReciboV2)}},
          {QStringLiteral("/metropolis/situacao"),
           {Soap(QStringLiteral("<ConsultarSituacaoLoteRpsResposta><NumeroLote>7</NumeroLote><Situacao>4</Situacao>"
                                "</ConsultarSituacaoLoteRpsResposta>"))}},
          {QStringLiteral("/metropolis/lote"), {Soap(ComNotaV1("ConsultarLoteRpsResposta"))}}},
         {{"/metropolis/sincrono", 1}, {"/metropolis/situacao", 1}, {"/metropolis/lote", 1}},
         {500, 500},
         "",
         "PROT-7"},
        // A batch the provider says it has not received: the batch query that follows fails with the
        // provider's own reason.
        {"ABRASF 1: situação 1, a consulta do lote diz por quê",
         2933307,
         false,
         true,
         5,
         0,
         {{QStringLiteral("/metropolis/sincrono"), {Soap(kReciboV2)}},
          {QStringLiteral("/metropolis/situacao"),
           {Soap(QStringLiteral("<ConsultarSituacaoLoteRpsResposta><NumeroLote>7</NumeroLote><Situacao>1</Situacao>"
                                "</ConsultarSituacaoLoteRpsResposta>"))}},
          {QStringLiteral("/metropolis/lote"),
           {Soap(QStringLiteral("<ConsultarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E4"
                                "</Codigo><Mensagem>Lote inexistente</Mensagem><Correcao>Envie o lote</Correcao>"
                                "</MensagemRetorno></ListaMensagemRetorno></ConsultarLoteRpsResposta>"))}}},
         {{"/metropolis/sincrono", 1}, {"/metropolis/situacao", 1}, {"/metropolis/lote", 1}},
         {},
         "Lote inexistente\r\nEnvie o lote\r\n",
         "PROT-7"},
        {"ABRASF 2: o lote repetido enquanto está em 2",
         3543402,
         false,
         true,
         5,
         0,
         {{QLatin1String(kSincronoF), {reciboFiorilli}},
          {QLatin1String(kLoteF), {loteFiorilli("2"), loteFiorilli("2"), loteFiorilli("4")}}},
         {{kSincronoF, 1}, {kLoteF, 3}},
         {1000, 1000},
         "",
         "PROT-7"},
        // The mend: the polling gives up with a message, not with a success.
        {"ABRASF 2: tentativas esgotadas",
         3543402,
         false,
         true,
         2,
         0,
         {{QLatin1String(kSincronoF), {reciboFiorilli}}, {QLatin1String(kLoteF), {loteFiorilli("2")}}},
         {{kSincronoF, 1}, {kLoteF, 3}},
         {1000, 1000},
         "O lote ainda está em processamento no provedor.",
         "PROT-7"},
        // The mend: the protocol of this send, also when the answer held the NFS-e.
        {"CompNfse na resposta síncrona",
         3543402,
         false,
         true,
         5,
         0,
         {{QLatin1String(kSincronoF),
           {RespostaFiorilli(
               "recepcionarLoteRpsSincrono",
               ComNotaV2("EnviarLoteRpsSincronoResposta", QStringLiteral("<Protocolo>PROT-S</Protocolo>")))}},
          {QLatin1String(kLoteF), {loteFiorilli("4")}}},
         {{kSincronoF, 1}, {kLoteF, 0}},
         {},
         "",
         "PROT-S"},
        {"ConsultaLoteAposEnvio desligado",
         3543402,
         false,
         false,
         5,
         0,
         {{QLatin1String(kSincronoF), {reciboFiorilli}}, {QLatin1String(kLoteF), {loteFiorilli("4")}}},
         {{kSincronoF, 1}, {kLoteF, 0}},
         {},
         "",
         "PROT-7"},
        {"Infisc: envio e situação, sem a consulta do lote",
         4305108,
         false,
         true,
         5,
         0,
         {{QStringLiteral("/infisc/sincrono"),
           {Soap(QStringLiteral("<confirmaLote><cLote>PROT-7</cLote><sit>100</sit><dhRecbto>2026-03-02T10:15:00"
                                "</dhRecbto></confirmaLote>"))}},
          {QStringLiteral("/infisc/situacao"),
           {Soap(QStringLiteral("<resPedidoLoteNFSe><cLote>PROT-7</cLote><sit>100</sit></resPedidoLoteNFSe>"))}},
          {QStringLiteral("/infisc/lote"), {Soap(QString())}}},
         {{"/infisc/sincrono", 1}, {"/infisc/situacao", 1}, {"/infisc/lote", 0}},
         {},
         "",
         "PROT-7"},
        {"4R em homologação: sem a consulta do lote",
         3170206,
         false,
         true,
         5,
         300,
         {{QStringLiteral("/4r/sincrono"), {Soap(kReciboV2)}}, {QStringLiteral("/4r/lote"), {Soap(QString())}}},
         {{"/4r/sincrono", 1}, {"/4r/lote", 0}},
         {},
         "",
         "PROT-7"},
        {"4R em produção: a espera e o lote",
         3170206,
         true,
         true,
         5,
         300,
         {{QStringLiteral("/producao/4r/sincrono"), {Soap(kReciboV2)}},
          {QStringLiteral("/producao/4r/lote"),
           {Soap(ComNotaV2("ConsultarLoteRpsResposta", QStringLiteral("<Situacao>4</Situacao>")))}}},
         {{"/producao/4r/sincrono", 1}, {"/producao/4r/lote", 1}},
         {300},
         "",
         "PROT-7"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(row.municipio);
        // Keeps schema validation out of these flows, so that a row can fail only by what the peer
        // answers.
        a.geral.Schemas_Validar = false;
        a.geral.ConsultaLoteAposEnvio = row.consultar;
        // The production row scripts its answers under /producao, so its call counts also show
        // that the production addresses were the ones used.
        if (row.producao) a.nfse.Configuracoes().WebServices().SetAmbiente(dfe::taProducao);
        a.nfse.Configuracoes().WebServices().SetTentativas(row.tentativas);
        // The rows that repeat the batch query expect pauses of 1000 although 300 is set here: an
        // interval this short is raised to 1000 before it is used. AguardarConsultaRet is not
        // raised, as the 300 in the 4R production row shows.
        a.nfse.Configuracoes().WebServices().SetIntervaloTentativas(300);
        a.nfse.Configuracoes().WebServices().AguardarConsultaRet = row.aguardar;
        // The RPS text has to match the layout the provider reads: 2933307 takes the version 1
        // text, the other municipalities the version 2 text.
        Documentos(a, 1, QString::fromLatin1(row.municipio == 2933307 ? kRpsV1 : kRpsV2));
        TWebServices& ws = a.nfse.WebServices();
        // A protocol left over from an earlier send. The checks below expect this send's protocol
        // in its place, also in the rows where no batch query is made and nothing else would
        // overwrite it.
        ws.BatchQuery->Protocolo = QStringLiteral("VELHO");
        TRoteiro roteiro{a, row.respostas, {}};
        roteiro.Ligar(ws);

        // The inner check is reached only when nothing is raised; in the error rows the exception
        // leaves the lambda first and its message is compared on the next line.
        const std::string m = Levanta([&] { EXPECT_TRUE(ws.SendAndQueryBatch(QStringLiteral("7"))); });
        EXPECT_EQ(m, *row.erro ? std::string(row.erro) : std::string("(nada foi levantado)"));
        for (const auto& [caminho, n] : row.chamadas) EXPECT_EQ(roteiro.Chamadas(caminho), n) << caminho;
        EXPECT_EQ(roteiro.pausas, row.pausas);
        EXPECT_EQ(S(ws.BatchQuery->Protocolo), row.protocolo);
        EXPECT_EQ(S(ws.BatchSituationQuery->Protocolo), row.protocolo);
        // The captions decide whether the number is checked: rows containing "sem a consulta" or
        // "desligado" end without reading an NFS-e, so there is no number to expect. Renaming a
        // row can therefore change what it tests. The synchronous CompNfse row stays in, because
        // its number comes from the send's own answer.
        if (!*row.erro && std::string(row.caso).find("sem a consulta") == std::string::npos &&
            std::string(row.caso).find("desligado") == std::string::npos) {
            EXPECT_EQ(S(a.nfse.NotasFiscais().ItemAt(0).NFSe().Numero), "101");
        }
        ASSERT_FALSE(a.status.empty());
        // The first status belongs to the send and the last is idle, in the failing rows too. An
        // exception must not leave the component looking busy.
        EXPECT_EQ(a.status.front(), TNFSeStatus::stSending);
        EXPECT_EQ(a.status.back(), TNFSeStatus::stIdle);
    }

    // A transport failure: the send's message, the status back at idle.
    TAmbiente a(3543402);
    a.geral.Schemas_Validar = false;
    // Points the send at a peer path that fails at the HTTP level, so the error arises before
    // there is any answer to interpret.
    a.geral.URL_H_RecepcaoSincrono = QStringLiteral("https://127.0.0.1:%1/fiorilli/erro500").arg(a.peer->Porta());
    Documentos(a, 1, QString::fromLatin1(kRpsV2));
    a.nfse.WebServices().Pausa = [](unsigned) {};
    EXPECT_NE(Levanta([&] { a.nfse.WebServices().SendAndQueryBatch(QStringLiteral("7")); }).find("500"),
              std::string::npos);
    EXPECT_EQ(a.status.back(), TNFSeStatus::stIdle);
}

// Whether a query follows the cancellation, and by which key, depends on the provider. Each row
// checks this from two sides: the total number of requests the peer saw, and the fields the flow
// filled in on the query objects.
TEST(NFSeFluxos, CancelAndItsFollowUpQuery)
{
    const QString confirmacao =
        QStringLiteral("<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><DataHora>"
                       "2026-03-03T09:00:00</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"
                       "</CancelarNfseResposta>");
    const struct {
        const char* caso;
        int municipio;
        std::map<QString, std::vector<QByteArray>> respostas;
        int requisicoes;                                    // all of them, the cancellation's included
        // For rows without a follow-up this joins the RPS number and the NFS-e number, so an empty
        // string means that neither query was given anything.
        std::function<std::string(TWebServices&)> consulta; // what the follow-up query was given
    } rows[] = {
        {"ISSNET: sem consulta",
         5002704,
         {{QStringLiteral("/issnet/cancelar"),
           {Soap(QStringLiteral("<CancelarNfseResposta><Confirmacao><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
                                "<DataHora>2026-03-03T09:00:00</DataHora></InfConfirmacaoCancelamento></Confirmacao>"
                                "</CancelarNfseResposta>"))}}},
         1,
         [](TWebServices& ws) { return S(ws.RpsQuery->NumeroRps + ws.NFSeQuery->NumeroNFSe); }},
        {"SystemPro: a NFS-e pelo número, página 1",
         4314902,
         {{QStringLiteral("/systempro/cancelar"), {Soap(confirmacao)}},
          {QStringLiteral("/systempro/nfse"), {Soap(ComNotaV2("ConsultarNfseFaixaResposta", QString()))}}},
         2,
         [](TWebServices& ws) { return S(ws.NFSeQuery->NumeroNFSe) + "/" + std::to_string(ws.NFSeQuery->Pagina); }},
        {"GINFES: pelo RPS",
         3509502,
         {{QStringLiteral("/ginfes/rps"), {Soap(ComNotaV1("ConsultarNfseRpsResposta"))}}},
         2,
         [](TWebServices& ws) {
             // Number, series and type together, since all three are needed to identify an RPS.
             // The values come from the loaded document and give 1/A/1.
             return S(ws.RpsQuery->NumeroRps + u'/' + ws.RpsQuery->SerieRps + u'/' + ws.RpsQuery->TipoRps);
         }},
        {"WebISSv2: o cancelamento basta",
         3304557,
         {{QStringLiteral("/webissv2/cancelar"), {Soap(confirmacao)}}},
         1,
         [](TWebServices& ws) { return S(ws.RpsQuery->NumeroRps + ws.NFSeQuery->NumeroNFSe); }},
    };
    // Runs parallel to the rows and is read by the counter below, so a row added, removed or moved
    // needs the same change here.
    const std::string esperado[] = {"", "55/1", "1/A/1", ""};
    int i = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(row.municipio);
        a.geral.Schemas_Validar = false;
        // Saving has to be on for the 55-can.xml file checked below to be written.
        a.nfse.Configuracoes().Arquivos().Salvar = true;
        Documentos(a, 1, QString::fromLatin1(kRpsV2));
        // The document is loaded as an RPS, so it is given the number of the NFS-e to cancel.
        // Cancel receives only the cancellation code; the 55 later found on Canceller and in the
        // file name comes from here.
        a.nfse.NotasFiscais().ItemAt(0).NFSe().Numero = QStringLiteral("55");
        TWebServices& ws = a.nfse.WebServices();
        TRoteiro roteiro{a, row.respostas, {}};
        roteiro.Ligar(ws);
        bool ok = false;
        EXPECT_EQ(Levanta([&] { ok = ws.Cancel(QStringLiteral("1"), QString(), QString(), QString()); }),
                  "(nada foi levantado)");
        EXPECT_TRUE(ok);
        // Counts every path, so an unexpected call to a service the row does not script is caught
        // as well.
        EXPECT_EQ(a.peer->TotalRequisicoes(), row.requisicoes);
        EXPECT_EQ(row.consulta(ws), esperado[i++]);
        EXPECT_EQ(S(ws.Canceller->NumeroNFSe), "55");
        // The answer also in the NFS-e folder.
        EXPECT_TRUE(
            QFileInfo::exists(rtl::IncludeTrailingPathDelimiter(a.nfse.Configuracoes().Arquivos().GetPathNFSe()) +
                              QStringLiteral("55-can.xml")));
        EXPECT_EQ(a.status.back(), TNFSeStatus::stIdle);
    }

    // IPM cancels by generating the document again marked cancelled: its cancel service is never called.
    TAmbiente ipm(4202404);
    ipm.geral.Identificador = QStringLiteral("Id"); // the IPM writer names its RPS Id
    ipm.peer->Responder(QStringLiteral("/ipm/ipm-gerar"),
                        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><retorno><mensagem><codigo>00001 - Sucesso"
                        "</codigo></mensagem><numero_nfse>17</numero_nfse><data_nfse>03/03/2026</data_nfse>"
                        "<situacao_descricao_nfse>Cancelada</situacao_descricao_nfse></retorno>");
    // The reference is read again after the cancellation, so the item has to remain in the list
    // until then.
    NotaFiscal& n = ipm.nfse.NotasFiscais().AddItem();
    n.NFSe().IdentificacaoRps.Numero = QStringLiteral("1");
    n.NFSe().Numero = QStringLiteral("17");
    // A constant in place of the random value keeps the generated request the same on every run.
    ipm.nfse.WebServices().NFSeGenerator->Random31 = [] { return 0x1234ABCDu; };
    EXPECT_EQ(Levanta([&] { ipm.nfse.CancelNFSe(QStringLiteral("1")); }), "(nada foi levantado)");
    EXPECT_EQ(ipm.peer->Requisicoes(QStringLiteral("/ipm/ipm-gerar")).size(), 1);
    // Together with the count above, this shows that the one request made was the generation; a
    // call to any other service would raise the total to 2.
    EXPECT_EQ(ipm.peer->TotalRequisicoes(), 1);
    // The cancellation has to reach the loaded document itself, not just end without an error.
    EXPECT_EQ(n.NFSe().Status, TnfseStatusRPS::srCancelado);
}

// ISSNET in homologation: the municipality 999, and its namespaces on the opening tag once.
TEST(NFSeCancelar, IssnetHomologationRequest)
{
    TAmbiente a(5002704);
    a.peer->Responder(QStringLiteral("/issnet/cancelar"),
                      Soap(QStringLiteral("<CancelarNfseResposta><Confirmacao><InfConfirmacaoCancelamento><Sucesso>"
                                          "true</Sucesso></InfConfirmacaoCancelamento></Confirmacao>"
                                          "</CancelarNfseResposta>")));
    Documentos(a, 1, QString::fromLatin1(kRpsV1));
    TNFSeCancelarNFSe& ws = *a.nfse.WebServices().Canceller;
    ws.NumeroNFSe = QStringLiteral("55");
    ws.CodigoCancelamento = QStringLiteral("1");
    EXPECT_TRUE(ws.Executar()) << S(ws.Msg);
    const QString d = ws.DadosMsg;
    // The environment is set up for 5002704, yet the message must carry 999 as an element's text.
    EXPECT_TRUE(d.contains(QStringLiteral(">999<"))) << S(d);
    // One declaration in the whole message: the inner elements rely on the one on the opening tag,
    // and a repeated declaration would make this count 2.
    EXPECT_EQ(d.count(QStringLiteral("xmlns:p1=")), 1) << S(d);
    EXPECT_TRUE(d.contains(QStringLiteral("<p1:CancelarNfseEnvio xmlns:p1="))) << S(d);
}

// The reading of one cancellation answer, as the call reads it.
class TCancela : public TNFSeCancelarNFSe {
public:
    using TNFSeCancelarNFSe::TNFSeCancelarNFSe;
    // Puts the object in the state it would have after a call, with provider, service and raw
    // answer set, and then runs just the reading. Provider and service must be set first because
    // the reading depends on them. Nothing is sent, so the result and Msg come from the text
    // alone.
    bool Ler(TnfseProvedor provedor, const QString& resposta)
    {
        Provedor = provedor;
        ServicoNFSe = TnfseServico::nsCancelaNfse;
        RetornoWS = QString::fromUtf8(Soap(resposta));
        return TratarResposta();
    }
};

// The first table covers when an answer counts as a cancellation: a date and time is enough by
// itself, and so is an affirmative Sucesso, whatever its letter case. Without either, the result
// is false and Msg must still explain it. The checks after the table cover the request Ids, which
// have a different form for each provider.
TEST(NFSeCancelar, SuccessRuleAndRequestIds)
{
    const QString ginfes = QStringLiteral("<CancelarNfseResposta><Sucesso>%1</Sucesso></CancelarNfseResposta>");
    const QString data = QStringLiteral(
        "<CancelarNfseResposta><RetCancelamento><DataHora>2024-04-05T06:07:08</DataHora></RetCancelamento>%1"
        "</CancelarNfseResposta>");
    const QString duas = QStringLiteral(
        "<ListaMensagemRetorno><MensagemRetorno><Codigo>A1</Codigo><Mensagem>um</Mensagem><Correcao>c1</Correcao>"
        "</MensagemRetorno><MensagemRetorno><Codigo>A2</Codigo><Mensagem>dois</Mensagem></MensagemRetorno>"
        "</ListaMensagemRetorno>");
    const struct {
        const char* caso;
        TnfseProvedor provedor;
        QString resposta;
        bool resultado;
        // Each message contributes its text and its correction, each followed by a line end. In
        // the row with two messages, "dois" has no correction, so its empty correction still adds
        // a line end and the text closes with two in a row. That row also shows that messages do
        // not undo the success given by the date.
        QString msg;
    } rows[] = {
        {"só a data e hora", proBetha, data.arg(QString()), true, QString()},
        {"S", proBetha, ginfes.arg(QLatin1String("S")), true, QString()},
        {"TRUE", proGINFES, ginfes.arg(QLatin1String("TRUE")), true, QString()},
        {"true", proGINFES, ginfes.arg(QLatin1String("true")), true, QString()},
        // The mend: a refusal without any message says so.
        {"N", proBetha, ginfes.arg(QLatin1String("N")), false, kCancelamentoSemConfirmacao},
        {"duas mensagens e a data", proBetha, data.arg(duas), true, QStringLiteral("um\r\nc1\r\ndois\r\n\r\n")},
        {"nada", proBetha, QStringLiteral("<CancelarNfseResposta></CancelarNfseResposta>"), false,
         kCancelamentoSemConfirmacao},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        // The municipality is the same for all rows; the provider being tested is the one passed
        // to Ler, which replaces the configured one.
        TAmbiente a(3543402, false);
        TCancela ws(&a.nfse);
        ws.NumeroNFSe = QStringLiteral("55");
        EXPECT_EQ(ws.Ler(row.provedor, row.resposta), row.resultado);
        EXPECT_EQ(S(ws.Msg), S(row.msg));
    }

    const QString cnpj = QStringLiteral("11222333000181");
    // This form uses just the NFS-e number; the CNPJ and the last argument leave no trace in it.
    EXPECT_EQ(S(TNFSeCancelarNFSe::IdCancelamento(proRecife, QStringLiteral("123"), cnpj, QStringLiteral("9"))),
              "Cancelamento_NF123");
    EXPECT_EQ(S(TNFSeCancelarNFSe::IdCancelamento(proCONAM, QStringLiteral("123"), cnpj, QStringLiteral("9"))),
              "Sdt_cancelanfe");
    // A leading 2, the CNPJ 11222333000181, then the number 45 padded with zeros on the left.
    EXPECT_EQ(S(TNFSeCancelarNFSe::IdCancelamento(ProTecnos, QStringLiteral("45"), cnpj, QStringLiteral("9"))),
              "2112223330001810000000000000045");
    // The CNPJ is followed by the last argument and then the number, with no separator:
    // 11222333000181, 9 and 45 give 11222333000181945.
    EXPECT_EQ(S(TNFSeCancelarNFSe::IdCancelamento(proGINFES, QStringLiteral("45"), cnpj, QStringLiteral("9"))),
              "pedidoCancelamento_11222333000181945");

    // An empty list is refused before anything is sent.
    TAmbiente a(3509502);
    EXPECT_EQ(Levanta([&] { a.nfse.WebServices().Cancel(QStringLiteral("1"), {}, {}, {}); }),
              "ERRO: Nenhuma NFS-e carregada ao componente");
    EXPECT_EQ(a.peer->TotalRequisicoes(), 0);
}

// The first part checks the message for both settings of the Id attribute, the second that a
// message failing its schema never leaves the component.
TEST(NFSeSubstituir, IdAttributeAndValidationBeforeSending)
{
    for (const bool comId : {true, false}) {
        TAmbiente a(3543402);
        a.geral.Schemas_Validar = false;
        // The attribute's name comes from this setting. With it, the tag carries Id="sub77",
        // formed from the NFS-e number; without it, the tag must close with no attribute at all.
        if (comId) a.geral.Identificador = QStringLiteral("Id");
        a.peer->Responder(QStringLiteral("/fiorilli/IssWebWS/substituir"),
                          RespostaFiorilli("substituirNfse", ComNotas("SubstituirNfseResposta")));
        Documentos(a, 1, QString::fromLatin1(kRpsV2));
        TNFSeSubstituirNFSe& ws = *a.nfse.WebServices().Substituter;
        ws.NumeroNFSe = QStringLiteral("77");
        ws.CodigoCancelamento = QStringLiteral("1");
        // The outcome is deliberately not checked here; what matters is the message that was built
        // and that it was posted exactly once.
        Levanta([&] { ws.Executar(); });
        EXPECT_TRUE(ws.DadosMsg.contains(comId ? QStringLiteral("<SubstituicaoNfse Id=\"sub77\">")
                                               : QStringLiteral("<SubstituicaoNfse><")))
            << S(ws.DadosMsg);
        EXPECT_TRUE(ws.DadosMsg.contains(QStringLiteral("</SubstituicaoNfse></SubstituirNfseEnvio>")))
            << S(ws.DadosMsg);
        EXPECT_EQ(a.peer->Requisicoes(QStringLiteral("/fiorilli/IssWebWS/substituir")).size(), 1);
    }

    // A schema the message does not meet: the list's validation error, nothing posted.
    TAmbiente a(3543402);
    QTemporaryDir esquemas;
    // A valid schema that declares just the element Outro, so the root SubstituirNfseEnvio cannot
    // match it. The failure is then one of validation, not of a missing or unreadable schema.
    ssltest::GravarBytes(esquemas.filePath(QStringLiteral("substituir.xsd")),
                         "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"Outro\"/>"
                         "</xs:schema>");
    a.nfse.Configuracoes().Arquivos().SetPathSchemas(esquemas.path());
    a.geral.ServicoSubstituir = QStringLiteral("substituir.xsd");
    a.geral.Schemas_Validar = true;
    Documentos(a, 1, QString::fromLatin1(kRpsV2));
    TNFSeSubstituirNFSe& ws = *a.nfse.WebServices().Substituter;
    ws.NumeroNFSe = QStringLiteral("77");
    // rfind with position 0 tests that the text starts with this prefix; the details after it
    // depend on the XML validator and are left open.
    EXPECT_EQ(Levanta([&] { ws.Executar(); }).rfind("Falha na validação dos dados do lote", 0), 0u);
    EXPECT_EQ(a.peer->TotalRequisicoes(), 0);
    // The refusal happens before sending, and the status must still end at idle.
    EXPECT_EQ(a.nfse.Status(), TNFSeStatus::stIdle);
}

// Opening reads a hash from the answer and closing has to send it back. The steps share one
// environment, so the second opening also shows that state from the first is dropped.
TEST(NFSeSessao, OpenGivesTheHashAndCloseCarriesIt)
{
    TAmbiente a(3205309);
    // Makes the component write its messages to the output folder, which gives the search for the
    // hash below something to look through.
    a.geral.Salvar = true;
    a.peer->Responder(QStringLiteral("/el/abrir"), Soap(QStringLiteral("<return>HASH-SESSAO-1</return>")));
    // The closing answer has no meaningful content, and closing is still expected to succeed.
    a.peer->Responder(QStringLiteral("/el/fechar"), Soap(QStringLiteral("<qualquer>coisa</qualquer>")));
    TWebServices& ws = a.nfse.WebServices();
    ws.SessionOpener->NumeroLote = QStringLiteral("3");
    // An ASSERT, since the closing steps below make no sense without a hash from this call.
    ASSERT_TRUE(ws.SessionOpener->Executar()) << S(ws.SessionOpener->Msg);
    EXPECT_EQ(S(ws.SessionOpener->HashIdent), "HASH-SESSAO-1");
    const QString abrir = a.peer->Requisicoes(QStringLiteral("/el/abrir"))[0][QStringLiteral("body")].toString();
    EXPECT_TRUE(abrir.contains(QStringLiteral("<identificacaoPrestador>11222333000181</identificacaoPrestador>")))
        << S(abrir);

    // The caller passes the hash on; the closing request is built from this field.
    ws.SessionCloser->HashIdent = ws.SessionOpener->HashIdent;
    ws.SessionCloser->NumeroLote = QStringLiteral("3");
    EXPECT_TRUE(ws.SessionCloser->Executar());
    const QString fechar = a.peer->Requisicoes(QStringLiteral("/el/fechar"))[0][QStringLiteral("body")].toString();
    EXPECT_TRUE(fechar.contains(QStringLiteral("<hashIdentificador>HASH-SESSAO-1</hashIdentificador>"))) << S(fechar);
    // The hash is a secret: neither the saved copies nor the log show it.
    for (const QString& nome : QDir(a.saida.path()).entryList(QDir::Files)) {
        EXPECT_FALSE(
            QString::fromUtf8(ssltest::LerBytes(a.saida.filePath(nome))).contains(QStringLiteral("HASH-SESSAO")))
            << S(nome);
    }
    EXPECT_FALSE(a.log.join(u'\n').contains(QStringLiteral("HASH-SESSAO")));
    EXPECT_EQ(a.status.back(), TNFSeStatus::stIdle);

    // A second opening starts with no hash; the messages make it fail.
    a.peer->Responder(QStringLiteral("/el/abrir"),
                      Soap(QStringLiteral("<mensagens>E001 - Senha invalida</mensagens>")));
    EXPECT_FALSE(ws.SessionOpener->Executar());
    // The hash of the first session must be gone, or a caller could go on with it after a failed
    // opening.
    EXPECT_TRUE(ws.SessionOpener->HashIdent.isEmpty());
    // The code E001 is left out of the text. The message has no correction, so the empty one adds
    // the second line end.
    EXPECT_EQ(S(ws.SessionOpener->Msg), "Senha invalida\r\n\r\n");

    // Any other provider is refused before anything is sent, even with a template and an address.
    TAmbiente f(3543402);
    f.geral.ConfigEnvelope.AbrirSessao.Texto = QStringLiteral("<e>%DadosMsg%</e>");
    f.geral.ConfigEnvelope.FecharSessao.Texto = QStringLiteral("<e>%DadosMsg%</e>");
    // With template, address and action all filled in, nothing is lacking in the configuration, so
    // the refusal can come only from the provider check. The address leads to the peer, where a
    // request sent by mistake would be counted.
    f.geral.URL_H_AbrirSessao = f.geral.URL_H_FecharSessao =
        QStringLiteral("https://127.0.0.1:%1/x").arg(f.peer->Porta());
    f.geral.SoapAction_AbrirSessao = f.geral.SoapAction_FecharSessao = QStringLiteral("urn:x");
    EXPECT_EQ(Levanta([&] { f.nfse.WebServices().SessionOpener->Executar(); }),
              "A funcionalidade [Abrir Sessão] não foi disponibilizada pelo provedor: Fiorilli");
    EXPECT_EQ(Levanta([&] { f.nfse.WebServices().SessionCloser->Executar(); }),
              "A funcionalidade [Fechar Sessão] não foi disponibilizada pelo provedor: Fiorilli");
    EXPECT_EQ(f.peer->TotalRequisicoes(), 0);
}

// Each message is cut by position: characters 1 to 4 are the code, 5 to 7 are dropped, and the
// text starts at 8. "L001 - Aberta" gives L001 and "Aberta"; "E0051 - Texto" gives E005, loses "1
// -" and keeps the space before "Texto". An entry too short to have a text ends the reading, so
// neither it nor those after it are stored.
TEST(NFSeSessao, MessagesOfTheOpeningAnswer)
{
    const struct {
        const char* caso;
        const char* resposta;
        // The hash, a bar, then code=text; for each stored message. A lone bar means that neither
        // a hash nor a message was read.
        const char* lido;
    } rows[] = {
        {"só o hash", "<r><return>H1</return></r>", "H1|"},
        {"a segunda só com o código",
         "<r><return>H2</return><mensagens>L001 - Aberta</mensagens>"
         "<mensagens>E002</mensagens><mensagens>E003 - nunca</mensagens></r>",
         "H2|L001=Aberta;"},
        {"texto curto encerra", "<r><mensagens>E1</mensagens><mensagens>E004 - nunca</mensagens></r>", "|"},
        {"código longo: os caracteres 5 a 7 caem", "<r><mensagens>E0051 - Texto</mensagens></r>", "|E005= Texto;"},
    };
    for (const auto& row : rows) {
        TretAbrirSessao r;
        r.Leitor.Arquivo = QString::fromUtf8(row.resposta);
        // The provider has to be set before reading, because LerXml reads this answer for EL; the
        // last case shows that for Fiorilli it returns false and leaves the hash empty.
        r.Provedor = proEL;
        r.LerXml();
        std::string lido = S(r.InfAbrirSessao.HashIdentificador) + "|";
        for (int i = 0; i < r.InfAbrirSessao.MsgRetorno.Count(); ++i)
            lido += S(r.InfAbrirSessao.MsgRetorno.ItemAt(i).Codigo) + "=" +
                    S(r.InfAbrirSessao.MsgRetorno.ItemAt(i).Mensagem) + ";";
        EXPECT_EQ(lido, row.lido) << row.caso;
    }
    TretAbrirSessao outro;
    outro.Leitor.Arquivo = QStringLiteral("<r><return>H1</return></r>");
    outro.Provedor = proFiorilli;
    EXPECT_FALSE(outro.LerXml());
    EXPECT_TRUE(outro.InfAbrirSessao.HashIdentificador.isEmpty());
}

} // namespace
} // namespace nfse_ws_fluxos_test
