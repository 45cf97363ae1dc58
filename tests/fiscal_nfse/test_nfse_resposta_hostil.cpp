// Answers from outside, for every provider value and the three readers: a DOCTYPE is refused
// before reading, and a truncated answer, a foreign namespace prefix or an impossible date never
// raise and never yield a protocol or a date.
#include "NFSeRespostaSupport.h"

namespace {

using namespace nfse_resposta_apoio;

// Each entity repeats the one before it eight times: a is 8 characters, b is 64 and c is 512, so
// expanding them would give a protocol of 512 characters. The rest is well formed, with a protocol
// and a possible date, so only the DOCTYPE can explain a refusal.
const char* const kDoctype =
    "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><EnviarLoteRpsResposta><Protocolo>&c;</Protocolo>"
    "<DataRecebimento>2024-01-02</DataRecebimento></EnviarLoteRpsResposta>";

// Every date the readers take from an answer, in every main group they look for, all impossible.
QString DatasImpossiveis()
{
    // February 30 comes in three layouts: year first with a time, day first (30/02/2021) and month
    // first (02/30/2021 10:00:00). A parser that rolled over into March instead of rejecting the
    // day would give a nonzero date and fail the checks.
    const QString datas = QStringLiteral(
        "<DataRecebimento>2021-02-30T10:00:00</DataRecebimento><DataEnvioLote>2021-02-30T10:00:00</DataEnvioLote>"
        "<dtRecebimento>2021-02-30T10:00:00</dtRecebimento><dhRecbto>2021-02-30T10:00:00</dhRecbto>"
        "<dataRecebimento>2021-02-30T10:00:00</dataRecebimento><datahora>30/02/2021</datahora>"
        "<DataHora>2021-02-30T10:00:00</DataHora><DataHoraCancelamento>02/30/2021 10:00:00</DataHoraCancelamento>"
        "<dtCancelamento>2021-02-30T10:00:00</dtCancelamento><sit>100</sit><Sucesso>x</Sucesso>");
    QString xml;
    // The groups are nested one inside the other, so a single block of dates lies under each of
    // them.
    for (const char* grupo :
         {"EnviarLoteRpsResposta", "RetornoEnvioLoteRPS", "Cabecalho", "InformacoesLote", "confirmaLote", "recibo",
          "RetornoInformacoesLote", "CancelarNfseResposta", "InfConfirmacaoCancelamento", "RetCancelamento",
          "NfseCancelamento", "Confirmacao", "resCancelaNFSe"})
        xml += QLatin1Char('<') + QLatin1String(grupo) + QLatin1Char('>');
    xml += datas;
    // The same names in reverse order. A group added to one list needs the mirrored place in the
    // other; otherwise the XML is malformed, and a zero date no longer shows that the date itself
    // was rejected.
    for (const char* grupo :
         {"resCancelaNFSe", "Confirmacao", "NfseCancelamento", "RetCancelamento", "InfConfirmacaoCancelamento",
          "CancelarNfseResposta", "RetornoInformacoesLote", "recibo", "confirmaLote", "InformacoesLote", "Cabecalho",
          "RetornoEnvioLoteRPS", "EnviarLoteRpsResposta"})
        xml += QStringLiteral("</") + QLatin1String(grupo) + QLatin1Char('>');
    return xml;
}

TEST(RespostaHostil, NenhumProvedorLeOQueNaoDeve)
{
    // The first answer stops inside Protocolo, after 98, so an empty protocol shows that partial
    // text is dropped. The second holds plausible values under the zz prefix, so anything read by
    // local name alone would show up.
    const QString hostis[] = {
        QStringLiteral("<?xml version=\"1.0\"?><EnviarLoteRpsResposta><NumeroLote>1</NumeroLote><Protocolo>98"),
        QStringLiteral(
            "<zz:EnviarLoteRpsResposta xmlns:zz=\"urn:x\"><zz:Protocolo>123</zz:Protocolo><zz:Situacao>4</zz:Situacao>"
            "<zz:DataRecebimento>2024-01-02</zz:DataRecebimento></zz:EnviarLoteRpsResposta>"),
        DatasImpossiveis(),
    };
    // The cast visits the values from 0 to proMegaSoft; one added after it is covered only if this
    // bound moves too.
    for (int p = 0; p <= int(nfse::TnfseProvedor::proMegaSoft); ++p) {
        const auto provedor = nfse::TnfseProvedor(p);
        SCOPED_TRACE(p);
        for (const QString& xml : hostis) {
            SCOPED_TRACE(xml.left(40).toStdString());
            nfse::TretEnvLote envio;
            envio.Leitor.Arquivo = xml;
            envio.Provedor = provedor;
            envio.Relogio = [] { return kAgora; };
            envio.LerXml();
            EXPECT_TRUE(envio.InfRec.Protocolo.isEmpty());
            EXPECT_EQ(envio.InfRec.DataRecebimento, 0);
            EXPECT_EQ(envio.InfRec.ListaChaveNFeRPS.Count(), 0);

            nfse::TretSitLote situacao;
            situacao.Leitor.Arquivo = xml;
            situacao.Provedor = provedor;
            situacao.LerXml();
            // The impossible dates come with a sit of 100, and sit is an element the Infisc reader
            // takes a situation from, so an empty situation is required only of the other two
            // answers.
            if (!xml.contains(QLatin1String("<sit>"))) { EXPECT_TRUE(situacao.InfSit.Situacao.isEmpty()); }

            nfse::TretCancNFSe cancelamento;
            cancelamento.Leitor.Arquivo = xml;
            cancelamento.Provedor = provedor;
            cancelamento.Relogio = [] { return kAgora; };
            cancelamento.LerXml();
            EXPECT_EQ(cancelamento.InfCanc.DataHora, 0);
            EXPECT_EQ(cancelamento.InfCanc.NotasCanceladas.Count(), 0);
        }
    }
}

TEST(RespostaHostil, DoctypeRecusadoAntesDeLer)
{
    for (int p = 0; p <= int(nfse::TnfseProvedor::proMegaSoft); ++p) {
        const auto provedor = nfse::TnfseProvedor(p);
        SCOPED_TRACE(p);
        const QString xml = QString::fromUtf8(kDoctype);
        const TLeitura envio = LerEnvio(provedor, xml);
        const TLeitura situacao = LerSituacao(provedor, xml);
        const TLeitura cancelamento = LerCancelamento(provedor, xml);
        for (const TLeitura& lido : {envio, situacao, cancelamento}) {
            EXPECT_FALSE(lido.ok);
            // Comparing the whole record also proves that neither the protocol nor the date got
            // through beside the message, whose code and correction stay empty.
            EXPECT_EQ(lido.registro, QStringLiteral("msg=|DOCTYPE não é aceito|"));
        }
    }
}

} // namespace
