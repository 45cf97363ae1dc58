// The four NFS-e queries: the batch situation polled through the peer with a pause that records
// instead of sleeping, the description of each situation, the provider rewrites of the requests,
// and the list answers merged into the component's list.

#include "NFSeWsSupport.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceConsulta.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceEnvio.h"

namespace nfse_ws_consulta_test {
namespace {

using namespace nfse;
using namespace nfse_ws_support;
using enum TnfseProvedor;

// The WebISS situation answer, escaped inside its result element as the provider sends it.
QByteArray SituacaoWebISS(const QString& resposta)
{
    QString t = resposta;
    t.replace(u'<', QLatin1String("&lt;")).replace(u'>', QLatin1String("&gt;"));
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope "
                           "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                           "<ConsultarSituacaoLoteRpsResponse xmlns=\"http://tempuri.org/\">"
                           "<ConsultarSituacaoLoteRpsResult>") +
            t +
            QStringLiteral(
                "</ConsultarSituacaoLoteRpsResult></ConsultarSituacaoLoteRpsResponse></s:Body></s:Envelope>"))
        .toUtf8();
}
QByteArray Situacao(const char* codigo)
{
    return SituacaoWebISS(QStringLiteral("<ConsultarSituacaoLoteRpsResposta><NumeroLote>1</NumeroLote><Situacao>%1"
                                         "</Situacao></ConsultarSituacaoLoteRpsResposta>")
                              .arg(QLatin1String(codigo)));
}

TEST(NFSeConsultaSituacao, PolledThroughThePeer)
{
    const QByteArray duasMensagens = SituacaoWebISS(QStringLiteral(
        "<ConsultarSituacaoLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>"
        "Primeira</Mensagem><Correcao>C1</Correcao></MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo><Mensagem>"
        "Segunda</Mensagem><Correcao>C2</Correcao></MensagemRetorno></ListaMensagemRetorno>"
        "</ConsultarSituacaoLoteRpsResposta>"));
    // The situations 2, 2 and then 4.
    const std::vector<QByteArray> s224 = {Situacao("2"), Situacao("2"), Situacao("4")};
    const struct {
        const char* caso;
        std::vector<QByteArray> respostas; // the n-th call gets the n-th, the last repeats
        int tentativas;
        unsigned intervalo;
        unsigned aguardar;
        bool resultado;
        int chamadas;
        std::vector<unsigned> pausas;
        const char* situacao; // of every item afterwards
        const char* msg;
    } rows[] = {
        {"2, 2, 4 com 5 tentativas e intervalo 200", s224, 5, 200, 0, true, 3, {1000, 1000}, "4", ""},
        {"o mesmo com intervalo 300 e a espera antes da primeira",
         s224,
         5,
         300,
         700,
         true,
         3,
         {700, 1000, 1000},
         "4",
         ""},
        {"intervalo acima de 1000", {Situacao("2"), Situacao("4")}, 5, 1500, 0, true, 2, {1500}, "4", ""},
        // The configuration keeps 0 or less as its default of 5 attempts.
        {"Tentativas 0 lida como 5", s224, 0, 200, 0, true, 3, {1000, 1000}, "4", ""},
        // Not received, and every code of no known meaning, is no failure here: the batch query that
        // follows has the provider's word on it.
        {"ABRASF 1: não recebido", {Situacao("1")}, 5, 1000, 0, true, 1, {}, "1", ""},
        {"ABRASF 7: não recebido", {Situacao("7")}, 5, 1000, 0, true, 1, {}, "7", ""},
        // The mend: a batch processed with errors, or still waiting after the last attempt, is no success.
        {"3: processado com erro", {Situacao("3")}, 5, 1000, 0, false, 1, {}, "3", "Lote Processado com Erro."},
        {"2 esgotado",
         {Situacao("2")},
         2,
         1000,
         0,
         false,
         3,
         {1000, 1000},
         "2",
         "O lote ainda está em processamento no provedor: Lote não Processado."},
        {"duas mensagens", {duasMensagens}, 5, 1000, 0, false, 1, {}, "", "Primeira\r\nC1\r\nSegunda\r\nC2\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(3106200);
        Documentos(a, 2, QString::fromLatin1(kRpsV1));
        a.nfse.Configuracoes().WebServices().SetTentativas(row.tentativas);
        a.nfse.Configuracoes().WebServices().SetIntervaloTentativas(row.intervalo);
        a.nfse.Configuracoes().WebServices().AguardarConsultaRet = row.aguardar;
        const QString caminho = QStringLiteral("/webiss/situacao");
        const auto responder = [&] {
            const size_t feitas = size_t(a.peer->Requisicoes(caminho).size());
            a.peer->Responder(caminho, row.respostas[std::min(feitas, row.respostas.size() - 1)]);
        };
        responder();
        std::vector<unsigned> pausas;
        TNFSeConsultarSituacaoLoteRPS ws(&a.nfse);
        ws.Pausa = [&](unsigned ms) {
            pausas.push_back(ms);
            responder();
        };
        ws.Protocolo = QStringLiteral("PROT-1");
        ws.NumeroLote = QStringLiteral("1");
        EXPECT_EQ(ws.Executar(), row.resultado) << S(ws.Msg);
        EXPECT_EQ(int(a.peer->Requisicoes(caminho).size()), row.chamadas);
        EXPECT_EQ(pausas, row.pausas);
        EXPECT_EQ(S(ws.Msg), row.msg);
        for (const auto& n : a.nfse.NotasFiscais()) EXPECT_EQ(S(n->NFSe().Situacao), row.situacao);
        if (*row.situacao == '4') {
            EXPECT_EQ(S(ws.TextoLog), "Método........ : Consultar Situação do Lote\r\nNumero do Lote : 1\r\n"
                                      "Situação...... : 4-Lote Processado com Sucesso.\r\n");
        }
        if (row.respostas[0] == duasMensagens) {
            EXPECT_EQ(ws.TextoLog.count(QStringLiteral("Método..... : Consultar Situação do Lote\r\n")), 2);
            EXPECT_TRUE(ws.TextoLog.contains(QStringLiteral("Código Erro : E2\r\n")));
        }
        // The status stays on the situation through the polling.
        EXPECT_EQ(a.status, (std::vector<TNFSeStatus>{TNFSeStatus::stBatchSituation, TNFSeStatus::stIdle}));
        EXPECT_TRUE(QFileInfo::exists(a.saida.filePath(QStringLiteral("PROT-1-con-sit-soap.xml"))));
    }

    // A transport failure raises, with the status back at idle and the list untouched.
    TAmbiente a(3106200);
    Documentos(a, 1, QString::fromLatin1(kRpsV1));
    a.geral.URL_H_ConsultaSitLoteRPS = QStringLiteral("https://127.0.0.1:%1/webiss/nada").arg(a.peer->Porta());
    TNFSeConsultarSituacaoLoteRPS ws(&a.nfse);
    ws.Pausa = [](unsigned) {};
    ws.Protocolo = QStringLiteral("P");
    EXPECT_NE(Levanta([&] { ws.Executar(); }), "(nada foi levantado)");
    EXPECT_EQ(a.nfse.Status(), TNFSeStatus::stIdle);
    EXPECT_TRUE(a.nfse.NotasFiscais().ItemAt(0).NFSe().Situacao.isEmpty());
}

TEST(NFSeConsultaSituacao, RepeatsAtMostTentativasTimes)
{
    for (const auto& [tentativas, repetir, chamadas] : {std::tuple{0, 9, 1}, {1, 9, 2}, {5, 2, 3}, {5, 0, 1}}) {
        int feitas = 0;
        std::vector<unsigned> pausas;
        const int n = RepetirConsulta([&] { return ++feitas <= repetir; }, tentativas, 1000,
                                      [&](unsigned ms) { pausas.push_back(ms); });
        EXPECT_EQ(n, chamadas) << tentativas << "/" << repetir;
        EXPECT_EQ(feitas, chamadas);
        EXPECT_EQ(int(pausas.size()), chamadas - 1);
    }
}

TEST(NFSeConsultaSituacao, DescriptionsAndOwnScales)
{
    const struct {
        TnfseProvedor provedor;
        const char* situacao;
        const char* descricao;
        bool erro;
    } rows[] = {
        {proEquiplano, "1", "Aguardando processamento", false},
        {proEquiplano, "2", "Não Processado, lote com erro", true},
        {proEquiplano, "3", "Lote Processado com sucesso", false},
        {proEquiplano, "4", "Lote Processado com avisos", false},
        {proEquiplano, "9", "", false},
        {proEquiplano, "", "", false}, // the mend: no first character to read
        {proEL, "1", "Aguardando processamento", false},
        {proEL, "2", "Não Processado, lote com erro", true},
        {proEL, "3", "Lote Processado com avisos", false},
        {proEL, "4", "Lote Processado com sucesso", false},
        {proEL, "", "", false},
        {proWebISS, "1", "Lote não Recebido.", false},
        {proWebISS, "2", "Lote não Processado.", false},
        {proWebISS, "3", "Lote Processado com Erro.", true},
        {proWebISS, "4", "Lote Processado com Sucesso.", false},
        {proWebISS, "7", "Lote não Recebido.", false},
        {proWebISS, "", "Lote não Recebido.", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(S(DescricaoSituacaoLote(row.provedor, QString::fromUtf8(row.situacao))), row.descricao)
            << int(row.provedor) << " " << row.situacao;
        EXPECT_EQ(SituacaoLoteComErro(row.provedor, QString::fromUtf8(row.situacao)), row.erro)
            << int(row.provedor) << " " << row.situacao;
    }
}

// The reading of one answer of a provider of its own scale, as the polling reads it.
class TSituacao : public TNFSeConsultarSituacaoLoteRPS {
public:
    using TNFSeConsultarSituacaoLoteRPS::TNFSeConsultarSituacaoLoteRPS;
    // Whether the answer asks for another attempt, and the result after the last one.
    std::pair<bool, bool> Ler(TnfseProvedor provedor, const QString& resposta, bool ultima)
    {
        Provedor = provedor;
        ServicoNFSe = TnfseServico::nsConsultaSitLoteRps;
        RetornoWS = resposta;
        const bool repetir = TratarResposta();
        return {repetir, MensagemSituacao(repetir && ultima)};
    }
};

TEST(NFSeConsultaSituacao, EquiplanoAndELCountTheirOwnScale)
{
    const auto equiplano = [](const char* s) {
        return QStringLiteral("<esConsultarSituacaoLoteRpsResposta><nrLoteRps>15</nrLoteRps><stLote>%1</stLote>"
                              "</esConsultarSituacaoLoteRpsResposta>")
            .arg(QLatin1String(s));
    };
    const auto el = [](const char* s) {
        return QStringLiteral("<retorno><numeroLote>3</numeroLote><situacaoLoteRps>%1</situacaoLoteRps></retorno>")
            .arg(QLatin1String(s));
    };
    const struct {
        const char* caso;
        TnfseProvedor provedor;
        QString resposta;
        bool repetir;
        bool resultado;
        const char* msg;
    } rows[] = {
        {"Equiplano 1 repete", proEquiplano, equiplano("1"), true, false,
         "O lote ainda está em processamento no provedor: Aguardando processamento"},
        {"Equiplano 2 para, com erro", proEquiplano, equiplano("2"), false, false, "Não Processado, lote com erro"},
        {"Equiplano 3", proEquiplano, equiplano("3"), false, true, ""},
        {"EL 3", proEL, el("3"), false, true, ""},
        {"EL 1 repete", proEL, el("1"), true, false,
         "O lote ainda está em processamento no provedor: Aguardando processamento"},
        {"EL 2 com erro", proEL, el("2"), false, false, "Não Processado, lote com erro"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(3543402, false);
        Documentos(a, 1, QString::fromLatin1(kRpsV2));
        TSituacao ws(&a.nfse);
        const auto [repetir, resultado] = ws.Ler(row.provedor, row.resposta, true);
        EXPECT_EQ(repetir, row.repetir);
        EXPECT_EQ(resultado, row.resultado);
        EXPECT_EQ(S(ws.Msg), row.msg);
        EXPECT_EQ(a.nfse.NotasFiscais().ItemAt(0).NFSe().Situacao, ws.Situacao);
    }
    TAmbiente a(3543402, false);
    TSituacao ws(&a.nfse);
    EXPECT_TRUE(ws.Ler(proEL, el("3"), true).second);
    EXPECT_TRUE(ws.TextoLog.contains(QStringLiteral("Situação...... : 3-Lote Processado com avisos\r\n")))
        << S(ws.TextoLog);
}

// ---- The requests -------------------------------------------------------------------------------

// The request of one query, built against an address that leads nowhere; the raised text when
// something was refused before sending.
template <class T> std::pair<std::string, std::string>
Pedido(int municipio, const std::function<void(T&, TAmbiente&)>& preparar, bool producao = false)
{
    TAmbiente a(municipio, false);
    a.geral.Schemas_Validar = false;
    if (producao) a.nfse.Configuracoes().WebServices().SetAmbiente(dfe::taProducao);
    T ws(&a.nfse);
    if constexpr (std::is_same_v<T, TNFSeConsultarSituacaoLoteRPS>) ws.Pausa = [](unsigned) {};
    preparar(ws, a);
    const std::string m = Levanta([&] { ws.Executar(); });
    return {m, S(ws.DadosMsg)};
}

TEST(NFSeConsultas, RequestsAndProviderRewrites)
{
    using Sit = TNFSeConsultarSituacaoLoteRPS;
    using Lote = TNFSeConsultarLoteRPS;
    using Rps = TNFSeConsultarNFSeRPS;
    using Per = TNFSeConsultarNFSe;
    const auto protocolo = [](auto& ws, TAmbiente&) { ws.Protocolo = QStringLiteral("P77"); };
    const auto rps = [](Rps& ws, TAmbiente&) { ws.NumeroRps = QStringLiteral("45"); };
    const auto nfse = [](Per& ws, TAmbiente&) { ws.NumeroNFSe = QStringLiteral("901"); };

    // Publica: the protocol once, right after the signature.
    {
        const auto [m, dados] = Pedido<Sit>(4208203, protocolo);
        const QString d = QString::fromStdString(dados);
        EXPECT_EQ(d.count(QStringLiteral("<Protocolo>P77</Protocolo>")), 1) << m << dados;
        EXPECT_TRUE(
            d.endsWith(QStringLiteral("</Signature><Protocolo>P77</Protocolo></ConsultarSituacaoLoteRpsEnvio>")))
            << dados;
    }
    // The mend: without a signature there is no place for it.
    EXPECT_EQ(Pedido<Sit>(4208203,
                          [](Sit& ws, TAmbiente& a) {
                              ws.Protocolo = QStringLiteral("P77");
                              a.geral.Assinar_ConsSit = false;
                          })
                  .first,
              "Falha ao Assinar - Consultar Situação do Lote: mensagem sem assinatura");

    // NFSeBrasil: the bare numbers.
    EXPECT_EQ(Pedido<Lote>(4113700, protocolo).second, "P77");
    EXPECT_EQ(Pedido<Rps>(4113700, rps).second, "45");
    EXPECT_EQ(Pedido<Per>(4113700, nfse).second, "901");

    // Tinus: "Arg" in both environments; its query groups carry no namespace, so the host stays out.
    for (const bool producao : {false, true}) {
        const QString d = QString::fromStdString(Pedido<Lote>(2602902, protocolo, producao).second);
        EXPECT_TRUE(d.startsWith(QStringLiteral("<Arg><Prestador>"))) << S(d);
        EXPECT_TRUE(d.endsWith(QStringLiteral("<Protocolo>P77</Protocolo></Arg>"))) << S(d);
        EXPECT_FALSE(d.contains(QStringLiteral("ConsultarLoteRpsEnvio"))) << S(d);
    }

    // IPM's batch query has no template and goes on.
    EXPECT_EQ(Pedido<Lote>(4202404, protocolo).first.find("A funcionalidade"), std::string::npos);
    // Every other provider without the template is refused by name.
    EXPECT_EQ(Pedido<Lote>(3106200,
                           [](Lote& ws, TAmbiente& a) {
                               ws.Protocolo = QStringLiteral("P");
                               a.geral.ConfigEnvelope.ConsLote.Texto.clear();
                           })
                  .first,
              "A funcionalidade [Consultar Lote] não foi disponibilizada pelo provedor: WebISS");
    EXPECT_EQ(Pedido<Rps>(3106200, rps).first,
              "A funcionalidade [Consultar NFSe por RPS] não foi disponibilizada pelo provedor: WebISS");

    // SP: the period group with both dates, the configured one otherwise.
    for (const bool ambas : {true, false}) {
        const QString d = QString::fromStdString(Pedido<Per>(3550308, [&](Per& ws, TAmbiente&) {
                                                     ws.DataInicial = rtl::EncodeDate(2026, 3, 1);
                                                     ws.DataFinal = ambas ? rtl::EncodeDate(2026, 3, 31) : 0;
                                                 }).second);
        EXPECT_EQ(d.contains(QStringLiteral("PedidoConsultaNFePeriodo")), ambas) << S(d);
        if (!ambas) { EXPECT_TRUE(d.contains(QStringLiteral("PedidoConsultaNFe"))) << S(d); }
    }

    // DSF: the documents with a number; without one, their RPS. CTA writes an empty series as 99.
    const auto dsf = [](bool numero) {
        return [numero](Rps& ws, TAmbiente& a) {
            ws.NumeroRps = QStringLiteral("1");
            Documentos(a, 3, QString::fromLatin1(kRpsV1));
            if (numero) {
                a.nfse.NotasFiscais().ItemAt(0).NFSe().Numero = QStringLiteral("NF-10");
                a.nfse.NotasFiscais().ItemAt(2).NFSe().Numero = QStringLiteral("12");
            }
            a.nfse.NotasFiscais().ItemAt(1).NFSe().SeriePrestacao = QStringLiteral("7");
        };
    };
    {
        const QString d = QString::fromStdString(Pedido<Rps>(3552205, dsf(true)).second);
        EXPECT_TRUE(d.contains(QStringLiteral("<NotaConsulta><Nota Id=\"nota:NF-10\">"))) << S(d);
        EXPECT_TRUE(d.contains(QStringLiteral("<NumeroNota>10</NumeroNota>"))) << S(d);
        EXPECT_EQ(d.count(QStringLiteral("<Nota Id=")), 2) << S(d);
        EXPECT_FALSE(d.contains(QStringLiteral("RPSConsulta")));
    }
    {
        const QString d = QString::fromStdString(Pedido<Rps>(3552205, dsf(false)).second);
        EXPECT_EQ(d.count(QStringLiteral("<RPS Id=\"rps:")), 3) << S(d);
        EXPECT_FALSE(d.contains(QStringLiteral("<SeriePrestacao>99</SeriePrestacao>"))) << S(d);
        const QString c = QString::fromStdString(Pedido<Rps>(3548500, [&](Rps& ws, TAmbiente& a) {
                                                     dsf(false)(ws, a);
                                                     a.geral.Emitente.WebChaveAcesso = QStringLiteral("chave-cta");
                                                 }).second);
        EXPECT_EQ(c.count(QStringLiteral("<SeriePrestacao>99</SeriePrestacao>")), 2) << S(c);
        EXPECT_EQ(c.count(QStringLiteral("<SeriePrestacao>7</SeriePrestacao>")), 1) << S(c);
    }
    // The by-RPS query of these providers needs a document.
    EXPECT_EQ(Pedido<Rps>(3552205, rps).first, "ERRO: Nenhum RPS carregado ao componente");
}

// Tinus as posted: "Arg" for the group in both environments, and in homologation the namespaces and
// the action under the homologation host. The batch carries the namespace on its group, the queries
// in the envelope's operation element; Macaíba's batch goes without the provider's namespace.
TEST(NFSeTinus, RequestsPostedByEnvironment)
{
    const struct {
        const char* caso;
        int municipio;
        bool producao;
        bool lote; // the batch send, else the batch query
        const char* acao;
        const char* corpo;
    } rows[] = {
        {"consulta do lote, homologação", 2602902, false, false,
         "http://www2.tinus.com.br/WSNFSE.ConsultarLoteRps.ConsultarLoteRps",
         "<ConsultarLoteRps xmlns=\"http://www2.tinus.com.br\"><Arg><Prestador>"},
        {"consulta do lote, produção", 2602902, true, false,
         "http://www.tinus.com.br/WSNFSE.ConsultarLoteRps.ConsultarLoteRps",
         "<ConsultarLoteRps xmlns=\"http://www.tinus.com.br\"><Arg><Prestador>"},
        {"lote, homologação", 2602902, false, true,
         "http://www2.tinus.com.br/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps",
         "<RecepcionarLoteRps xmlns=\"http://www2.tinus.com.br\"><Arg xmlns=\"http://www2.tinus.com.br\"><LoteRps"},
        {"lote, produção", 2602902, true, true, "http://www.tinus.com.br/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps",
         "<RecepcionarLoteRps xmlns=\"http://www.tinus.com.br\"><Arg xmlns=\"http://www.tinus.com.br\"><LoteRps"},
        {"lote de Macaíba, homologação", 2407104, false, true,
         "http://www2.tinus.com.br/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps",
         "<RecepcionarLoteRps xmlns=\"http://www2.tinus.com.br\"><Arg><LoteRps"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(row.municipio);
        a.geral.Schemas_Validar = false;
        if (row.producao) a.nfse.Configuracoes().WebServices().SetAmbiente(dfe::taProducao);
        std::unique_ptr<TNFSeWebService> ws;
        if (row.lote) {
            Documentos(a, 1,
                       QStringLiteral("<Rps><InfRps Id=\"rps1\"><IdentificacaoRps><Numero>1</Numero>"
                                      "</IdentificacaoRps></InfRps></Rps>"));
            auto l = std::make_unique<TNFSeEnviarLoteRPS>(&a.nfse);
            l->NumeroLote = QStringLiteral("1");
            ws = std::move(l);
        } else {
            auto c = std::make_unique<TNFSeConsultarLoteRPS>(&a.nfse);
            c->Protocolo = QStringLiteral("P77");
            ws = std::move(c);
        }
        Levanta([&] { ws->Executar(); }); // the peer knows no Tinus answer
        const QList<QJsonObject> r = a.peer->Requisicoes(a.Caminho(ws->URL));
        ASSERT_EQ(r.size(), 1);
        const QString corpo = r[0][QStringLiteral("body")].toString();
        EXPECT_EQ(S(r[0][QStringLiteral("headers")].toObject()[QStringLiteral("SOAPAction")].toString()),
                  "\"" + std::string(row.acao) + "\"");
        EXPECT_TRUE(corpo.contains(QString::fromUtf8(row.corpo))) << S(corpo);
        EXPECT_FALSE(corpo.contains(QStringLiteral("Envio"))) << S(corpo);
        // One host in the whole request.
        EXPECT_FALSE(corpo.contains(QLatin1String(row.producao ? "www2.tinus" : "www.tinus"))) << S(corpo);
    }
}

// The list queries through the peer: the NFS-e merged, the file names from the inputs.
TEST(NFSeConsultas, ListAnswersMergedThroughThePeer)
{
    const struct {
        const char* caso;
        std::function<std::unique_ptr<TNFSeConsulta>(TRvdNFSe&)> criar;
        const char* caminho;
        const char* operacao;
        const char* grupo;
        const char* arquivo; // the saved request
    } rows[] = {
        {"lote, protocolo com ponto e barra",
         [](TRvdNFSe& n) {
             auto ws = std::make_unique<TNFSeConsultarLoteRPS>(&n);
             ws->Protocolo = QStringLiteral("1.2/3");
             return ws;
         },
         "/fiorilli/IssWebWS/lote", "consultarLoteRps", "ConsultarLoteRpsResposta", "123-con-lot.xml"},
        {"por RPS",
         [](TRvdNFSe& n) {
             auto ws = std::make_unique<TNFSeConsultarNFSeRPS>(&n);
             ws->NumeroRps = QStringLiteral("1");
             ws->SerieRps = QStringLiteral("A");
             ws->TipoRps = QStringLiteral("1");
             return ws;
         },
         "/fiorilli/IssWebWS/rps", "consultarNfsePorRps", "ConsultarNfseRpsResposta", "1A-con-nfse-rps.xml"},
        {"por período",
         [](TRvdNFSe& n) {
             auto ws = std::make_unique<TNFSeConsultarNFSe>(&n);
             ws->DataInicial = rtl::EncodeDate(2026, 3, 1);
             ws->DataFinal = rtl::EncodeDate(2026, 3, 31);
             ws->Pagina = 1;
             return ws;
         },
         "/fiorilli/IssWebWS/periodo", "consultarNfseServicoPrestado", "ConsultarNfseServicoPrestadoResposta",
         "2026030120260331-con-nfse.xml"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caso);
        TAmbiente a(3543402);
        a.geral.Schemas_Validar = false;
        a.geral.Salvar = true;
        a.peer->Responder(QLatin1String(row.caminho), RespostaFiorilli(row.operacao, ComNotas(row.grupo)));
        Documentos(a, 1, QString::fromLatin1(kRpsV2));
        auto ws = row.criar(a.nfse);
        EXPECT_EQ(Levanta([&] { ws->Executar(); }), "(nada foi levantado)") << S(ws->Msg);
        EXPECT_EQ(a.peer->Requisicoes(QLatin1String(row.caminho)).size(), 1);
        const NotaFiscal& n = a.nfse.NotasFiscais().ItemAt(0);
        EXPECT_EQ(S(n.NFSe().Numero), "101");
        EXPECT_EQ(S(n.NFSe().CodigoVerificacao), "CV101");
        EXPECT_TRUE(QFileInfo::exists(a.saida.filePath(QLatin1String(row.arquivo)))) << row.arquivo;
        EXPECT_EQ(a.status, (std::vector<TNFSeStatus>{TNFSeStatus::stQuerying, TNFSeStatus::stIdle}));
    }
}

} // namespace
} // namespace nfse_ws_consulta_test
