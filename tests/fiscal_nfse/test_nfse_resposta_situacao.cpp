// The batch situation: one row per provider family and answer shape, with the whole record read.
#include "NFSeRespostaSupport.h"

namespace {

using namespace nfse_resposta_apoio;
using enum nfse::TnfseProvedor;

// The arguments are joined by literal concatenation, so they must be string literals, not
// variables. Two MENSAGEM side by side put two messages in the list, in that order. The batch
// number is fixed, which is why the rows using this macro expect lote=12.
#define ABRASF_SITUACAO(situacao, mensagens)                                                                           \
    "<ConsultarSituacaoLoteRpsResposta><NumeroLote>12</NumeroLote><Situacao>" situacao "</Situacao>"                   \
    "<ListaMensagemRetorno>" mensagens "</ListaMensagemRetorno></ConsultarSituacaoLoteRpsResposta>"
// The text is the code with an m in front, so E92 gives mE92 and a record shows which message each
// text came from. A blank code gives "m ", which is expected back trimmed, as m.
#define MENSAGEM(codigo)                                                                                               \
    "<MensagemRetorno><Codigo>" codigo "</Codigo><Mensagem>m" codigo "</Mensagem></MensagemRetorno>"

// The %1 is the success flag filled in by SP(). The two similar counters differ on purpose, 9 in
// QtdNotasProcessadas and 3 in QtdeNotasProcessadas, so the record tells which one was read.
const char* const kSPSituacao =
    "<RetornoInformacoesLote><Cabecalho><Sucesso>%1</Sucesso><InformacoesLote><NumeroLote>77</NumeroLote>"
    "<InscricaoPrestador>31000000</InscricaoPrestador><CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente>"
    "<DataEnvioLote>2024-02-03T04:05:06</DataEnvioLote><QtdNotasProcessadas>9</QtdNotasProcessadas>"
    "<QtdeNotasProcessadas>3</QtdeNotasProcessadas><TempoProcessamento>2</TempoProcessamento>"
    "<ValorTotalServicos>10.25</ValorTotalServicos></InformacoesLote></Cabecalho><Erro><Codigo>1</Codigo>"
    "<Descricao>Erro do RPS</Descricao><ChaveRPS><SerieRPS>A</SerieRPS><NumeroRPS>4</NumeroRPS></ChaveRPS></Erro>"
    "<Alerta><Codigo>2</Codigo><Descricao>Alerta</Descricao></Alerta></RetornoInformacoesLote>";
// The part of the record that does not depend on the flag. The alert comes before the error
// although the answer has them the other way round, and the 3 in the info line comes from
// QtdeNotasProcessadas. The key shows RPS number 4 and series A, with its other positions empty.
const char* const kSPInformacoes = "msg=2|Alerta|\nmsg=1|Erro do RPS| chave=///4/A/\n"
                                   "info=77/31000000/11222333000181/2024-02-03 04:05:06/3/2/10.25";

QString SP(const char* sucesso) { return QString::fromUtf8(kSPSituacao).arg(QLatin1String(sucesso)); }

// Each row holds a test name, the provider, the answer, the expected return and the expected
// record. A record lists only what was read, so a missing batch number leaves out the lote line.
// In the general reader a situation of 4 stays 4 with no message or with a blank code, becomes 2
// with E92 and Erro with E10. With both codes the order matters: E92 then E10 gives Erro, E10 then
// E92 gives 2. A message outside ListaMensagemRetorno is not read, and a SOAP fault is added as a
// further message and gives Erro.
const TCaso kCasosSituacao[] = {
    // An empty answer.
    {"VazioGeral", proGINFES, "", true, ""},
    {"VazioSP", proSP, "", false, ""},
    {"VazioCONAM", proCONAM, "", true, ""},
    {"VazioEquiplano", proEquiplano, "", true, ""},
    {"VazioEL", proEL, "", true, ""},
    {"VazioInfisc", proInfisc, "", true, ""},
    // The three providers without a situation answer.
    {"VazioIssDSF", proIssDSF,
     "<ConsultarSituacaoLoteRpsResposta><Situacao>4</Situacao></ConsultarSituacaoLoteRpsResposta>", false, ""},
    {"VazioNFSeBrasil", proNFSeBrasil, "<Situacao>4</Situacao>", false, ""},
    {"VazioAssessorPublico", proAssessorPublico, "<Situacao>4</Situacao>", false, ""},

    // The general reader: the last message with a code decides.
    {"AbrasfQuatroFica", proABRASFv2,
     "<ConsultarSituacaoLoteRpsResposta><NumeroLote>12</NumeroLote><Situacao>4</Situacao></"
     "ConsultarSituacaoLoteRpsResposta>",
     true, "lote=12\nsituacao=4"},
    {"AbrasfE92", proABRASFv2, ABRASF_SITUACAO("4", MENSAGEM("E92")), true, "lote=12\nsituacao=2\nmsg=E92|mE92|"},
    {"AbrasfOutroCodigo", proABRASFv2, ABRASF_SITUACAO("4", MENSAGEM("E10")), true,
     "lote=12\nsituacao=Erro\nmsg=E10|mE10|"},
    {"AbrasfE92DepoisE10", proABRASFv2, ABRASF_SITUACAO("1", MENSAGEM("E92") MENSAGEM("E10")), true,
     "lote=12\nsituacao=Erro\nmsg=E92|mE92|\nmsg=E10|mE10|"},
    {"AbrasfE10DepoisE92", proABRASFv2, ABRASF_SITUACAO("1", MENSAGEM("E10") MENSAGEM("E92")), true,
     "lote=12\nsituacao=2\nmsg=E10|mE10|\nmsg=E92|mE92|"},
    {"AbrasfCodigoVazio", proABRASFv2, ABRASF_SITUACAO("4", MENSAGEM(" ")), true, "lote=12\nsituacao=4\nmsg=|m|"},
    {"AbrasfMensagemForaDaLista", proBetha,
     "<ConsultarSituacaoLoteRpsResposta><Situacao>3</Situacao>" MENSAGEM("E10") "</ConsultarSituacaoLoteRpsResposta>",
     true, "situacao=3"},
    {"AbrasfRaizMinuscula", proISSNET,
     "<Consultarsituacaoloterpsresposta><NumeroLote>8</NumeroLote><Situacao>3</Situacao></"
     "Consultarsituacaoloterpsresposta>",
     true, "lote=8\nsituacao=3"},
    {"AbrasfConsultarLote", proWebISS, "<ConsultarLoteRpsResposta><Situacao>2</Situacao></ConsultarLoteRpsResposta>",
     true, "situacao=2"},
    {"AbrasfResult", proWebISS,
     "<ConsultarSituacaoLoteRpsResult><Situacao>1</Situacao></ConsultarSituacaoLoteRpsResult>", true, "situacao=1"},
    {"AbrasfFault", proGINFES,
     "<soap:Envelope><soap:Body><ConsultarSituacaoLoteRpsResposta><Situacao>4</"
     "Situacao><ListaMensagemRetorno>" MENSAGEM(
         "E92") "</ListaMensagemRetorno></ConsultarSituacaoLoteRpsResposta><soap:Fault><faultcode>soap:Server</"
                "faultcode>"
                "<faultstring>Indispon&#237;vel</faultstring></soap:Fault></soap:Body></soap:Envelope>",
     true, "situacao=Erro\nmsg=E92|mE92|\nmsg=soap:Server|Indisponível|"},

    // Infisc's own codes mapped to the ABRASF scale.
    {"Infisc217", proInfisc, "<resPedidoLoteNFSe><cLote>5</cLote><sit>217</sit></resPedidoLoteNFSe>", true,
     "lote=5\nsituacao=1"},
    {"Infisc100DuasNotas", proInfiscv11,
     "<resPedidoLoteNFSe><cLote>5</cLote><sit>100</sit><NFSe><chvAcessoNFSe>K1</chvAcessoNFSe><motivos><mot>Aviso "
     "um</mot>"
     "<mot>E7-Error dois</mot></motivos></NFSe><NFSe><chvAcessoNFSe>K2</chvAcessoNFSe><sit>100</sit></NFSe>"
     "</resPedidoLoteNFSe>",
     true,
     "lote=5\nsituacao=4\nmsg=|Aviso um| nfse=K1 sit=100\nmsg=7|E7-Error dois| nfse=K1 sit=100\n"
     "msg=|Aviso um| nfse=K2 sit=100\nmsg=7|E7-Error dois| nfse=K2 sit=100"},
    {"Infisc200", proInfisc,
     "<resPedidoLoteNFSe><cLote>5</cLote><sit>200</sit><mot>X42 Error lote</mot></resPedidoLoteNFSe>", true,
     "lote=5\nsituacao=3\nmsg=42|X42 Error lote| sit=200"},

    // CONAM, Equiplano, EL.
    {"CONAMProcessado", proCONAM,
     "<Sdt_consultaprotocoloout><PrtXSts>5</PrtXSts><Id>Arquivo Aceito</Id><Protocolo>P7</Protocolo><Messages><Message>"
     "<Id>1</Id><Description>nunca lida</Description></Message></Messages></Sdt_consultaprotocoloout>",
     true, "lote=P7\nsituacao=5\nsucesso=Arquivo Aceito"},
    {"CONAMComErro", proCONAM,
     "<Sdt_consultanotasprotocoloout><PrtXSts>3</PrtXSts><Messages><Message><Id>E1</Id><Description>RPS "
     "ruim</Description>"
     "</Message></Messages></Sdt_consultanotasprotocoloout>",
     true, "situacao=3\nsucesso=E1\nmsg=E1|RPS ruim|"},
    {"EquiplanoCincoMensagens", proEquiplano,
     "<esConsultarSituacaoLoteRpsResposta><nrLoteRps>15</nrLoteRps><stLote>3</stLote><mensagemRetorno><listaErros>"
     "<erro><cdMensagem>1</cdMensagem><dsMensagem>e1</dsMensagem></erro><erro><cdMensagem>2</cdMensagem><dsMensagem>e2"
     "</dsMensagem></erro></listaErros><listaAlertas><alerta><cdMensagem>10</cdMensagem><dsMensagem>a1</dsMensagem>"
     "<dsCorrecao>c10</dsCorrecao></alerta><alerta><cdMensagem>11</cdMensagem><dsMensagem>a2</dsMensagem></"
     "alerta><alerta>"
     "<cdMensagem>12</cdMensagem><dsMensagem>a3</dsMensagem></alerta></listaAlertas></mensagemRetorno>"
     "</esConsultarSituacaoLoteRpsResposta>",
     true, "lote=15\nsituacao=3\nmsg=1|e1|\nmsg=2|e2|\nmsg=10|a1|c10\nmsg=11|a2|\nmsg=12|a3|"},
    {"EL", proEL,
     "<retorno><numeroLote>3</numeroLote><situacaoLoteRps>4</situacaoLoteRps><mensagens>L001 - Processado</mensagens>"
     "</retorno>",
     true, "lote=3\nsituacao=4\nmsg=L001|Processado|"},
};

#undef ABRASF_SITUACAO
#undef MENSAGEM

// The fixture adds nothing; TEST_P needs it to receive a row. Plain TEST cases need another suite
// name, as RespostaSituacaoSP has, because gtest does not allow both kinds in one suite.
class RespostaSituacao : public ::testing::TestWithParam<TCaso> {};

TEST_P(RespostaSituacao, LeASituacao)
{
    const TCaso& c = GetParam();
    // The table is UTF-8 and some rows hold accented text, such as the fault text Indisponível, so
    // the conversion must not be Latin-1.
    const TLeitura lido = LerSituacao(c.provedor, QString::fromUtf8(c.xml));
    EXPECT_EQ(lido.ok, c.ok);
    // Compared as std::string so that gtest prints readable text, line by line, when a record of
    // several lines differs.
    EXPECT_EQ(lido.registro.toStdString(), std::string(c.registro));
}

// NomeCaso gives each row its test name. gtest requires these names to be unique and free of
// spaces and punctuation, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Provedores, RespostaSituacao, ::testing::ValuesIn(kCasosSituacao), NomeCaso);

// SP's flag without regard to case; no flag, no situation.
TEST(RespostaSituacaoSP, FlagDeSucesso)
{
    // Each pair is the flag as sent and the start of the expected record. The situation ignores
    // case but the flag is kept as received: False gives situation 2 and is still recorded as
    // False. An empty flag leaves out both lines.
    const std::pair<const char*, const char*> casos[] = {
        {"false", "situacao=2\nsucesso=false\n"},
        {"False", "situacao=2\nsucesso=False\n"},
        {"true", "situacao=4\nsucesso=true\n"},
        {"TRUE", "situacao=4\nsucesso=TRUE\n"},
        {"", ""},
    };
    for (const auto& [sucesso, inicio] : casos) {
        SCOPED_TRACE(sucesso);
        const TLeitura lido = LerSituacao(proSP, SP(sucesso));
        EXPECT_TRUE(lido.ok);
        // The starts end in a line break, so the fixed part follows directly. With the empty flag
        // the record is exactly kSPInformacoes, which shows that messages and batch data are read
        // without a situation.
        EXPECT_EQ(lido.registro, QString::fromUtf8(inicio) + QString::fromUtf8(kSPInformacoes));
    }
    // Without a Cabecalho there is no batch data and no situation, but the alert is still read and
    // the call still returns true. Its missing description leaves the text empty, hence msg=2||.
    const TLeitura semCabecalho = LerSituacao(
        proNotaBlu,
        QStringLiteral("<RetornoInformacoesLote><Alerta><Codigo>2</Codigo></Alerta></RetornoInformacoesLote>"));
    EXPECT_TRUE(semCabecalho.ok);
    EXPECT_EQ(semCabecalho.registro, QStringLiteral("msg=2||"));
}

} // namespace
