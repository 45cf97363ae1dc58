// The cancellation answer: one row per provider family and answer shape, with the whole record read.
#include "NFSeRespostaSupport.h"

namespace {

using namespace nfse_resposta_apoio;
using enum nfse::TnfseProvedor;

const char* const kPedidoAbrasf =
    "<CancelarNfseReposta><RetCancelamento><NfseCancelamento><Confirmacao Id=\"C1\"><Pedido>"
    "<InfPedidoCancelamento Id=\"P1\"><IdentificacaoNfse><Numero>55</Numero><Cnpj>11222333000181</Cnpj>"
    "<InscricaoMunicipal>22</InscricaoMunicipal><CodigoMunicipio>3550308</CodigoMunicipio></IdentificacaoNfse>"
    "<CodigoCancelamento>2</CodigoCancelamento></InfPedidoCancelamento></Pedido>"
    "<DataHora>2024-04-05T06:07:08</DataHora></Confirmacao></NfseCancelamento></RetCancelamento></CancelarNfseReposta>";

const char* const kDataMesPrimeiro =
    "<CancelarNfseResposta><Confirmacao><DataHoraCancelamento>04/05/2024 06:07:08</DataHoraCancelamento></Confirmacao>"
    "</CancelarNfseResposta>";

const char* const kSPCancelamento =
    "<RetornoCancelamentoNFe><Cabecalho><Sucesso>false</Sucesso><InformacoesLote><NumeroLote>3</NumeroLote>"
    "<CPFCNPJRemetente><CPF>12345678909</CPF></CPFCNPJRemetente><QtdeNotasProcessadas>1</QtdeNotasProcessadas>"
    "</InformacoesLote></Cabecalho><Alerta><Codigo>201</Codigo><Descricao>primeiro</Descricao></Alerta><Erro>"
    "<Codigo>1305</Codigo><Descricao>NFS-e "
    "inexistente</Descricao><ChaveNFe><InscricaoPrestador>31000000</InscricaoPrestador>"
    "<Numero>9</Numero><CodigoVerificacao>V9</CodigoVerificacao></ChaveNFe></Erro><Alerta><Codigo>202</Codigo>"
    "<Descricao>segundo</Descricao></Alerta></RetornoCancelamentoNFe>";

const TCaso kCasosCancelamento[] = {
    // The ABRASF branches.
    {"GinfesTrue", proGINFES,
     "<ns2:CancelarNfseResposta><ns2:Sucesso>TRUE</ns2:Sucesso><ns2:DataHora>2024-04-05T06:07:08</ns2:DataHora>"
     "<ns2:Mensagem>ok</ns2:Mensagem><ns2:CodigoCancelamento>1</ns2:CodigoCancelamento><MensagemRetorno><Codigo>L000</"
     "Codigo>"
     "<Mensagem>NFS-e CANCELADA COM SUCESSO</Mensagem></MensagemRetorno></ns2:CancelarNfseResposta>",
     true, "data=2024-04-05 06:07:08\nsucesso=TRUE\nmsgcanc=ok"},
    {"GinfesFalse", proGINFES,
     "<CancelarNfseResposta><Sucesso>false</Sucesso><DataHora>2024-04-05T06:07:08</DataHora><MensagemRetorno>"
     "<Codigo>E79</Codigo><Mensagem>Nota j&#225; cancelada</Mensagem><Correcao>-</Correcao></MensagemRetorno>"
     "</CancelarNfseResposta>",
     true, "msg=E79|Nota já cancelada|-"},
    {"GinfesSemResposta", proGINFES,
     "<soap:Fault><faultcode>soap:Client</faultcode><faultstring>Pedido inv&#225;lido</faultstring></soap:Fault>", true,
     "msg=soap:Client|Pedido inválido|"},
    {"RaizComErro", proABRASFv2, kPedidoAbrasf, true,
     "data=2024-04-05 06:07:08\nconfirmacao=C1\npedido=P1/55/11222333000181/22/3550308/2"},
    {"SimplISSCopiaOCodigo", proSimplISS, kPedidoAbrasf, true,
     "data=2024-04-05 06:07:08\nconfirmacao=C1\nsucesso=2\npedido=P1/55/11222333000181/22/3550308/2"},
    {"AgiliProtocolo", proAgili,
     "<CancelarNfseResposta><ProtocoloRequerimentoCancelamento>R-1</ProtocoloRequerimentoCancelamento>"
     "<InfPedidoCancelamento id=\"p2\"></InfPedidoCancelamento></CancelarNfseResposta>",
     true, "protocolo=R-1\npedido=p2/////"},
    {"ListaDentroDaResposta", proBetha,
     "<CancelarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>um</Mensagem>"
     "</MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo><Mensagem>dois</Mensagem><Correcao>c2</Correcao>"
     "</MensagemRetorno></ListaMensagemRetorno></CancelarNfseResposta>",
     true, "msg=E1|um|\nmsg=E2|dois|c2"},
    // The date-time and the messages both stay: the cancel service judges them.
    {"DataHoraComMensagem", proBetha,
     "<CancelarNfseResposta><RetCancelamento><DataHora>2024-04-05T06:07:08</DataHora></RetCancelamento>"
     "<ListaMensagemRetorno><MensagemRetorno><Codigo>A1</Codigo><Mensagem>aviso</Mensagem></MensagemRetorno>"
     "</ListaMensagemRetorno></CancelarNfseResposta>",
     true, "data=2024-04-05 06:07:08\nmsg=A1|aviso|"},
    {"ListaForaDaResposta", proBetha,
     "<Retorno><CancelarNfseResult></CancelarNfseResult><ListaMensagemRetorno><MensagemRetorno><Codigo>E9</Codigo>"
     "<Mensagem>fora</Mensagem></MensagemRetorno></ListaMensagemRetorno></Retorno>",
     true, "msg=E9|fora|"},
    {"SigCorpMesPrimeiro", proSigCorp, kDataMesPrimeiro, true, "data=2024-04-05 06:07:08"},
    {"OutrosDiaPrimeiro", proABRASFv2, kDataMesPrimeiro, true, "data=2024-05-04 06:07:08"},
    {"SigCorpDataImpossivel", proSigCorp,
     "<CancelarNfseResposta><DataHoraCancelamento>02/30/2021 10:00:00</DataHoraCancelamento></CancelarNfseResposta>",
     false, ""},
    {"ISSNET", proISSNET,
     "<CancelarNfseResposta><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>8</Numero>"
     "<CpfCnpj>111</CpfCnpj><InscricaoMunicipal>9</InscricaoMunicipal></IdentificacaoNfse></InfPedidoCancelamento></"
     "Pedido>"
     "<InfConfirmacaoCancelamento><Sucesso>true</Sucesso><DataHora>2024-04-05T06:07:08</DataHora>"
     "</InfConfirmacaoCancelamento></Confirmacao></CancelarNfseResposta>",
     true, "data=2024-04-05 06:07:08\nsucesso=true\npedido=/8/111/9//"},
    {"DSFSJC", proDSFSJC,
     "<CancelarNfseResposta><RetCancelamento><NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento>"
     "<IdentificacaoNfse><Numero>8</Numero><Cnpj>111</Cnpj><CodigoMunicipio>3549904</CodigoMunicipio></"
     "IdentificacaoNfse>"
     "</InfPedidoCancelamento></Pedido><DataHoraCancelamento>2024-04-05T06:07:08</DataHoraCancelamento></Confirmacao>"
     "</NfseCancelamento></RetCancelamento></CancelarNfseResposta>",
     true, "data=2024-04-05 06:07:08\nsucesso=S\npedido=/8/111//3549904/"},

    // The provider readers.
    {"IssDSF", proIssDSF,
     "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>true</Sucesso></Cabecalho><NotasCanceladas><Nota>"
     "<InscricaoMunicipalPrestador>31</InscricaoMunicipalPrestador><NumeroNota>70</NumeroNota>"
     "<CodigoVerificacao>V70</CodigoVerificacao></Nota></NotasCanceladas><Alertas><Alerta><Codigo>A1</Codigo>"
     "<Descricao>aviso</Descricao></Alerta></Alertas></RetornoCancelamentoNFSe>",
     true, "data=2024-05-06 00:00:00\nsucesso=true\nmsg=A1|aviso|\nnota=70/V70/31"},
    {"Equiplano", proEquiplano,
     "<esCancelarNfseResposta><Sucesso>true</Sucesso><dtCancelamento>2024-04-05T06:07:08</dtCancelamento>"
     "</esCancelarNfseResposta>",
     true, "data=2024-04-05 06:07:08\nsucesso=true"},
    {"Infisc100", proInfisc,
     "<resCancelaNFSe><sit>100</sit><CNPJ>111</CNPJ><chvAcessoNFS-e>K9</chvAcessoNFS-e><dhRecbto>2024-04-05T06:07:08"
     "</dhRecbto><nProt>PR1</nProt></resCancelaNFSe>",
     true, "data=2024-04-05 06:07:08\nsucesso=100\nprotocolo=PR1\npedido=/K9/111///"},
    {"Infisc200ComCodigo", proInfiscv11,
     "<resCancelaNFSe><sit>200</sit><nProt>PR2</nProt><mot>A12b Error "
     "nota</mot><CNPJ>111</CNPJ><dhRecbto>hoje</dhRecbto>"
     "</resCancelaNFSe>",
     true, "sucesso=200\nprotocolo=PR2\nmsg=12|A12b Error nota CNPJ 111 DATA hoje|"},
    {"Infisc200SemDigito", proInfisc, "<resCancelaNFSe><sit>200</sit><mot>Erro Error nota</mot></resCancelaNFSe>", true,
     "sucesso=200\nmsg=|Erro Error nota CNPJ  DATA |"},
    {"Infisc200SemError", proInfisc, "<resCancelaNFSe><sit>200</sit><mot>E12 nota</mot></resCancelaNFSe>", true,
     "sucesso=200\nmsg=|E12 nota CNPJ  DATA |"},
    {"EL", proEL, "<retorno><situacao>C</situacao><mensagens>cancelada</mensagens></retorno>", true,
     "data=2024-05-06 07:08:09\nsucesso=C\nmsg=|cancelada|"},
    {"NFSeBrasilNadaLe", proNFSeBrasil,
     "<CancelarNfseResposta><Sucesso>true</Sucesso><DataHora>2024-04-05T06:07:08</DataHora></CancelarNfseResposta>",
     true, ""},
    {"CONAMSemMensagem", proCONAM, "<Sdt_retornocancelanfe><Retorno>true</Retorno></Sdt_retornocancelanfe>", true,
     "data=2024-05-06 07:08:09\nsucesso=true"},
    {"CONAMComMensagem", proCONAM,
     "<Sdt_retornocancelanfe><Retorno>false</Retorno><Messages><Message><Id>E3</Id><Description>Nota inexistente"
     "</Description></Message></Messages></Sdt_retornocancelanfe>",
     true, "sucesso=false\nmsg=E3|Nota inexistente|"},
    {"GovernaDoisGrupos", proGoverna,
     "<RetornoLoteCancelamento><InfRetNotCan><FlgRet>F</FlgRet><DesOco>Nota 1 inexistente</DesOco></InfRetNotCan>"
     "<InfRetNotCan><FlgRet>V</FlgRet><DesOco>Nota 2 ja cancelada</DesOco><DesOco>OK!</DesOco></InfRetNotCan>"
     "</RetornoLoteCancelamento>",
     true, "data=2024-05-06 07:08:09\nsucesso=V\nmsg=|Nota 1 inexistente|\nmsg=|Nota 2 ja cancelada|"},
    {"SP", proSP, kSPCancelamento, true,
     "sucesso=false\nmsg=201|primeiro|\nmsg=202|segundo|\nmsg=1305|NFS-e inexistente| chave=31000000/9/V9///\n"
     "info=3//12345678909//1/0/0"},
    {"SPAceito", proNotaBlu,
     "<RetornoCancelamentoNFe><Cabecalho><Sucesso>true</Sucesso></Cabecalho></RetornoCancelamentoNFe>", true,
     "data=2024-05-06 07:08:09\nsucesso=true"},
    {"IPMTextoDepoisDoTraco", proIPM,
     "<retorno><mensagem><codigo>00001 - Nota cancelada </codigo></mensagem></retorno>", true,
     "data=2024-05-06 07:08:09\nsucesso=True\nmsgcanc=Nota cancelada"},
    {"IPMSemTraco", proIPM, "<retorno><mensagem><codigo>Nota inexistente</codigo></mensagem></retorno>", true,
     "sucesso=False\nmsg=|Nota inexistente|"},
    {"IPMOutroCodigo", proIPM, "<retorno><mensagem><codigo>00104 - Nota inexistente</codigo></mensagem></retorno>",
     true, "sucesso=False\nmsg=00104|Nota inexistente|"},
    {"Giap", proGiap,
     "<nfeResposta><notaFiscal><numeroNota>501</numeroNota><statusEmissao>200</statusEmissao></notaFiscal><notaFiscal>"
     "<statusEmissao>404</statusEmissao>\n<messages code=\"E2\" message=\"Nota inexistente: confira o "
     "numero\"/></notaFiscal>"
     "</nfeResposta>",
     true,
     "data=2024-05-06 07:08:09\nsucesso=True\nprotocolo=200\nmsgcanc=Nota Fiscal Cancelada com Sucesso!\n"
     "msg=E2 |Nota inexistente| confira o numero\nnota=501//"},
    {"EgoverneISSAceito", proEgoverneISS, "<CancelarResponse><Erro>false</Erro></CancelarResponse>", true,
     "sucesso=true"},
    {"EgoverneISSErro", proEgoverneISS,
     "<CancelarResponse><Erro>true</Erro><MensagemErro>Nota paga</MensagemErro></CancelarResponse>", true,
     "msg=Erro|Nota paga|"},
    {"SMARAPDSucesso", proSMARAPD, "Nota cancelada com sucesso", true,
     "sucesso=S\nmsgcanc=Nota cancelada com sucesso\nmsg=|Nota cancelada com sucesso|"},
    {"SMARAPDNaoCancelada", proSMARAPD, "A nota N\xC3\x83O foi cancelada com sucesso", true,
     "msg=|A nota NÃO foi cancelada com sucesso|"},
    {"SMARAPDNao", proSMARAPD, "Nota nao cancelada com sucesso", true, "msg=|Nota nao cancelada com sucesso|"},
    {"AssessorPublicoSucesso", proAssessorPublico, "Sucesso no cancelamento", true,
     "sucesso=S\nmsgcanc=Sucesso no cancelamento\nmsg=|Sucesso no cancelamento|"},
    {"AssessorPublicoNao", proAssessorPublico, "N\xC3\xA3o houve Sucesso", true, "msg=|Não houve Sucesso|"},
    {"AssessorPublicoMinusculo", proAssessorPublico, "cancelada com sucesso", true, "msg=|cancelada com sucesso|"},
};

class RespostaCancelamento : public ::testing::TestWithParam<TCaso> {};

TEST_P(RespostaCancelamento, LeOCancelamento)
{
    const TCaso& c = GetParam();
    const TLeitura lido = LerCancelamento(c.provedor, QString::fromUtf8(c.xml));
    EXPECT_EQ(lido.ok, c.ok);
    EXPECT_EQ(lido.registro.toStdString(), std::string(c.registro));
}

INSTANTIATE_TEST_SUITE_P(Provedores, RespostaCancelamento, ::testing::ValuesIn(kCasosCancelamento), NomeCaso);

} // namespace
