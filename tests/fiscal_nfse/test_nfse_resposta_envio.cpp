// The batch receipt: one row per provider family and answer shape, with the whole record read.
#include "NFSeRespostaSupport.h"

namespace {

using namespace nfse_resposta_apoio;
using enum nfse::TnfseProvedor;

const char* const kListaAbrasfEnvio =
    "<ns2:EnviarLoteRpsResposta xmlns:ns2=\"http://www.abrasf.org.br/nfse.xsd\"><ns2:ListaMensagemRetorno>"
    "<ns2:MensagemRetorno><ns2:IdentificacaoRps><ns2:Numero>10</ns2:Numero><ns2:Serie>A</ns2:Serie><ns2:Tipo>2</"
    "ns2:Tipo>"
    "</ns2:IdentificacaoRps><ns2:Codigo>E10</ns2:Codigo><ns2:Mensagem>RPS j&#225; informado.</ns2:Mensagem>"
    "<ns2:Correcao>Informe outro n&#xFA;mero.</ns2:Correcao></ns2:MensagemRetorno>"
    "<ns2:MensagemRetorno><ns2:IdentificacaoRps><ns2:Numero>11</ns2:Numero><ns2:Serie>A</ns2:Serie><ns2:Tipo>9</"
    "ns2:Tipo>"
    "</ns2:IdentificacaoRps><ns2:Codigo>E11</ns2:Codigo><ns2:Mensagem>Data &amp;lt;inv&#225;lida&amp;gt;</ns2:Mensagem>"
    "</ns2:MensagemRetorno></ns2:ListaMensagemRetorno></ns2:EnviarLoteRpsResposta>";

const char* const kMensagensListaAbrasf = "msg=E10|RPS já informado.|Informe outro número. rps=10/A/2\n"
                                          "msg=E11|Data &lt;inválida&gt;| rps=11/A/1";

const char* const kSPEnvio =
    "<RetornoEnvioLoteRPS><Cabecalho Versao=\"1\"><Sucesso>false</Sucesso><InformacoesLote><NumeroLote>0</NumeroLote>"
    "<InscricaoPrestador>31000000</InscricaoPrestador><CPFCNPJRemetente><CPF>12345678909</CPF></CPFCNPJRemetente>"
    "<DataEnvioLote>2024-02-03T04:05:06</DataEnvioLote><QtdNotasProcessadas>0</QtdNotasProcessadas>"
    "<TempoProcessamento>1</TempoProcessamento><ValorTotalServicos>150.5</ValorTotalServicos></InformacoesLote></"
    "Cabecalho>"
    "<ChaveNFeRPS><ChaveNFe><InscricaoPrestador>31000000</InscricaoPrestador><NumeroNFe>901</NumeroNFe>"
    "<CodigoVerificacao>CV901</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>31000000</InscricaoPrestador>"
    "<SerieRPS>B</SerieRPS><NumeroRPS>34</NumeroRPS></ChaveRPS></ChaveNFeRPS>"
    "<Alerta><Codigo>203</Codigo><Descricao>Alerta do "
    "RPS</Descricao><ChaveRPS><InscricaoPrestador>31000000</InscricaoPrestador>"
    "<SerieRPS>A</SerieRPS><NumeroRPS>33</NumeroRPS></ChaveRPS></Alerta>"
    "<Erro><Codigo>1057</Codigo><Descricao>Erro da "
    "nota</Descricao><ChaveNFe><InscricaoPrestador>31000000</InscricaoPrestador>"
    "<Numero>900</Numero><CodigoVerificacao>ABCD1234</CodigoVerificacao></ChaveNFe></Erro></RetornoEnvioLoteRPS>";

const TCaso kCasosEnvio[] = {
    // An empty answer.
    {"VazioGeral", proGINFES, "", true, ""},
    {"VazioIPM", proIPM, "", false, ""},
    {"VazioGiap", proGiap, "", false, ""},
    {"VazioAssessorPublico", proAssessorPublico, "", true, ""},
    {"VazioSMARAPD", proSMARAPD, "", true, ""},

    // The general reader.
    {"AbrasfLista", proABRASFv2, kListaAbrasfEnvio, true, kMensagensListaAbrasf},
    {"AbrasfSemLista", proBetha,
     "<EnviarLoteRpsResposta><NumeroLote>5</NumeroLote><MensagemRetorno><Codigo>E1</Codigo><Mensagem>um</Mensagem>"
     "</MensagemRetorno><Outro><MensagemRetorno><Codigo>E2</Codigo><Mensagem>dois</Mensagem></MensagemRetorno></Outro>"
     "</EnviarLoteRpsResposta>",
     true, "lote=5\nmsg=E1|um|\nmsg=E2|dois|"},
    {"AbrasfErroWebServiceDepois", proWebISS,
     "<EnviarLoteRpsResposta><ErroWebServiceResposta><CodigoErro>99</CodigoErro><MensagemErro>Falha "
     "interna</MensagemErro>"
     "</ErroWebServiceResposta><MensagemRetorno><Codigo>E1</Codigo><Mensagem>um</Mensagem><Correcao>c</Correcao>"
     "</MensagemRetorno></EnviarLoteRpsResposta>",
     true, "msg=E1|um|c\nmsg=99|Falha interna|"},
    {"AbrasfDataDezCaracteres", proABRASFv1,
     "<EnviarLoteRpsResposta><NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05</DataRecebimento>"
     "<Protocolo>ABC123</Protocolo></EnviarLoteRpsResposta>",
     true, "lote=7\ndata=2024-03-05 00:00:00\nprotocolo=ABC123"},
    {"AbrasfDataHora", proABRASFv1,
     "<EnviarLoteRpsResposta><NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T14:15:16-03:00</DataRecebimento>"
     "<Protocolo>ABC123</Protocolo></EnviarLoteRpsResposta>",
     true, "lote=7\ndata=2024-03-05 14:15:16\nprotocolo=ABC123"},
    {"AbrasfDataImpossivel", proABRASFv1,
     "<EnviarLoteRpsResposta><NumeroLote>9</NumeroLote><Protocolo>P9</Protocolo>"
     "<DataRecebimento>2021-02-30T10:00:00</DataRecebimento></EnviarLoteRpsResposta>",
     false, "lote=9\nprotocolo=P9"},
    {"ISSDigitalListaDeNovo", proISSDigital, kListaAbrasfEnvio, true,
     "msg=E10|RPS já informado.|Informe outro número. rps=10/A/2\n"
     "msg=E11|Data &lt;inválida&gt;| rps=11/A/1\n"
     "msg=E10|RPS já informado.|Informe outro número. rps=10/A/2"},
    {"IssCuritibaPrefixosFicam", proIssCuritiba,
     "<ns2:EnviarLoteRpsResposta><ns2:Protocolo>1</ns2:Protocolo></ns2:EnviarLoteRpsResposta>", true, ""},

    // SOAP faults, whatever the provider.
    {"Fault11", proIPM,
     "<soap:Envelope><soap:Body><soap:Fault><faultcode>soap:Server</faultcode><faultstring>Erro no "
     "servidor</faultstring>"
     "<detail>sem conex&#227;o</detail></soap:Fault></soap:Body></soap:Envelope>",
     false, "msg=soap:Server|Erro no servidor|sem conexão"},
    {"Fault12DuasVezes", proGINFES,
     "<soap12:Envelope><soap12:Body><soap12:Fault><soap12:Code><soap12:Value>soap12:Receiver</soap12:Value></"
     "soap12:Code>"
     "<soap12:Reason><soap12:Text xml:lang=\"pt-BR\">Servi&#231;o indispon&#237;vel</soap12:Text></soap12:Reason>"
     "</soap12:Fault><soap12:Fault><soap12:Code>Sender</soap12:Code><soap12:Reason>Pedido inv&#225;lido</soap12:Reason>"
     "</soap12:Fault></soap12:Body></soap12:Envelope>",
     true, "msg=soap12:Receiver|Serviço indisponível|\nmsg=Sender|Pedido inválido|"},

    // SP and NotaBlu.
    {"SP", proSP, kSPEnvio, true,
     "lote=0\ndata=2024-02-03 04:05:06\nsucesso=false\n"
     "msg=203|Alerta do RPS| chave=31000000///33/A/\n"
     "msg=1057|Erro da nota| chave=31000000/900/ABCD1234///\n"
     "chave=31000000/901/CV901/34/B/\n"
     "info=0/31000000/12345678909/2024-02-03 04:05:06/0/1/150.5"},
    {"NotaBluProtocolo", proNotaBlu,
     "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><InformacoesLote><NumeroLote>4455</NumeroLote>"
     "<CPFCNPJRemetente><CNPJ>11222333000181</CNPJ></CPFCNPJRemetente><QtdNotasProcessadas>2</QtdNotasProcessadas>"
     "</InformacoesLote></Cabecalho></RetornoEnvioLoteRPS>",
     true, "lote=4455\nprotocolo=4455\nsucesso=true\ninfo=4455//11222333000181//2/0/0"},

    // The provider readers.
    {"IssDSF", proIssDSF,
     "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><NumeroLote>321</NumeroLote>"
     "<DataEnvioLote>2024-01-02T03:04:05</DataEnvioLote></Cabecalho><Alertas><Alerta><Codigo>A1</Codigo>"
     "<Descricao>primeiro alerta</Descricao></Alerta><Alerta><Codigo>A2</Codigo><Descricao>segundo alerta</Descricao>"
     "</Alerta></Alertas><Erros><Erro><Codigo>E1</Codigo><Descricao>primeiro "
     "erro</Descricao></Erro><Erro><Codigo>E2</Codigo>"
     "<Descricao>segundo erro</Descricao></Erro></Erros></RetornoEnvioLoteRPS>",
     true,
     "lote=321\ndata=2024-01-02 03:04:05\nprotocolo=321\nsucesso=true\n"
     "msg=A1|primeiro alerta|\nmsg=A2|segundo alerta|\nmsg=E1|primeiro erro|\nmsg=E2|segundo erro|"},
    {"IssDSFRecusado", proIssDSF,
     "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>false</Sucesso><NumeroLote>321</NumeroLote></Cabecalho>"
     "<Erros><Erro><Codigo>E1</Codigo><Descricao>erro</Descricao></Erro></Erros></RetornoEnvioLoteRPS>",
     true, "sucesso=false\nmsg=E1|erro|"},
    {"IssDSFFalhaDoServidor", proIssDSF,
     "<enviarResponse><enviarReturn>&lt;Erro&gt;falha&lt;/Erro&gt;</enviarReturn></enviarResponse>", true,
     "msg=|<enviarReturn>&lt;Erro&gt;falha&lt;/Erro&gt;</enviarReturn>|"},
    {"CTA", proCTA,
     "<ReqEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><NumeroLote>8</NumeroLote></Cabecalho><ChaveNFSeRPS>"
     "<NumeroNFe>80</NumeroNFe><CodigoVerificacao>V80</CodigoVerificacao><NumeroRPS>3</NumeroRPS></ChaveNFSeRPS>"
     "<Erros><Erro><Codigo>E7</Codigo><Descricao>RPS repetido</Descricao></Erro><Erro>sem "
     "descri&#231;&#227;o</Erro></Erros>"
     "</ReqEnvioLoteRPS>",
     true, "lote=8\nprotocolo=8\nsucesso=true\nmsg=E7|RPS repetido|\nmsg=|sem descrição|\nchave=/80/V80/3//"},
    {"Equiplano", proEquiplano,
     "<enviarLoteRpsResposta><nrLote>15</nrLote><dtRecebimento>2024-01-02T10:11:12</dtRecebimento>"
     "<nrProtocolo>P15</nrProtocolo><mensagemRetorno><listaErros><erro><cdMensagem>1</cdMensagem><dsMensagem>e1</"
     "dsMensagem>"
     "<dsCorrecao>c1</dsCorrecao></erro><erro><cdMensagem>2</cdMensagem><dsMensagem>e2</dsMensagem></erro></listaErros>"
     "<listaAlertas><alerta><cdMensagem>10</cdMensagem><dsMensagem>a1</dsMensagem></alerta><alerta><cdMensagem>11</"
     "cdMensagem>"
     "<dsMensagem>a2</dsMensagem></alerta><alerta><cdMensagem>12</cdMensagem><dsMensagem>a3</dsMensagem></alerta>"
     "</listaAlertas></mensagemRetorno></enviarLoteRpsResposta>",
     true,
     "lote=15\ndata=2024-01-02 10:11:12\nprotocolo=P15\n"
     "msg=1|e1|c1\nmsg=2|e2|\nmsg=10|a1|\nmsg=11|a2|\nmsg=12|a3|"},
    {"FriburgoErroSemProtocolo", proFriburgo,
     "<Retorno><Protocolo>F1</Protocolo><NumeroLote>4</NumeroLote><Erro><ErroID>12</ErroID>"
     "<ErroMensagem>RPS inv&#225;lido</ErroMensagem><ErroSolucao>Corrija</ErroSolucao></Erro></Retorno>",
     true, "lote=4\nmsg=12|RPS inválido|Corrija"},
    {"InfiscAceito", proInfisc,
     "<confirmaLote><cLote>44</cLote><sit>100</sit><dhRecbto>2024-01-02T03:04:05</dhRecbto></confirmaLote>", true,
     "lote=44\ndata=2024-01-02 03:04:05\nprotocolo=44\nsucesso=100"},
    {"InfiscRecusado", proInfiscv11,
     "<confirmaLote><sit>200</sit><mot>E123-Error CNPJ inv&#225;lido</mot><CNPJ>111</CNPJ>"
     "<dhRecbto>2024-01-02T03:04:05</dhRecbto></confirmaLote>",
     true, "sucesso=200\nmsg=123|E123-Error CNPJ inválido CNPJ 111 DATA 2024-01-02T03:04:05|"},
    {"EL", proEL,
     "<retornoEnvioLoteRps><numeroLote>3</numeroLote><dataRecebimento>2024-01-02T03:04:05</dataRecebimento>"
     "<numeroProtocolo>EL3</numeroProtocolo><mensagens>E001 - Texto um</mensagens><mensagens>E002 - Texto "
     "dois</mensagens>"
     "<mensagens>E003 - </mensagens><mensagens>E004 - nunca lido</mensagens></retornoEnvioLoteRps>",
     true, "lote=3\ndata=2024-01-02 03:04:05\nprotocolo=EL3\nmsg=E001|Texto um|\nmsg=E002|Texto dois|"},
    {"NFSeBrasil", proNFSeBrasil,
     "<RespostaLoteRps><Sucesso>false</Sucesso><Protocolo>Nao foi gerado numero de protocolo para essa "
     "transacao.</Protocolo>"
     "<erros><erro><![CDATA[Erro 1]]></erro><erro>Erro 2</erro><erro>Erro 3</erro></erros></RespostaLoteRps>",
     true, "sucesso=false\nmsg=|Erro 1\\r|\nmsg=|Erro 2\\r|\nmsg=|Erro 3\\r|"},
    {"Governa", proGoverna,
     "<Retorno><RetornoLoteRps><InfRetRps><FlgRet>F</FlgRet><NumNot>1</NumNot></InfRetRps><InfRetRps><FlgRet>V</FlgRet>"
     "<NumNot>77</NumNot><CodVer>CV77</CodVer><NumRPS>5</NumRPS></InfRetRps><DesOco>RPS 4 "
     "recusado</DesOco></RetornoLoteRps>"
     "<RetornoLoteRps><DesOco>RPS 5 OK!</DesOco><DesOco>RPS 6 com erro</DesOco></RetornoLoteRps></Retorno>",
     true,
     "data=2024-05-06 07:08:09\nprotocolo=0\nsucesso=V\nmsg=|RPS 4 recusado|\nmsg=|RPS 6 com "
     "erro|\nchave=/77/CV77/5//"},
    {"CONAMAceito", proCONAM,
     "<Sdt_processarpsout><Id>Arquivo Aceito</Id><Protocolo>P-99</Protocolo></Sdt_processarpsout>", true,
     "lote=P-99\nprotocolo=P-99\nsucesso=Arquivo Aceito"},
    {"CONAMRecusado", proCONAM,
     "<Sdt_processarpsout><Id>Arquivo com erro</Id><Protocolo>P-99</Protocolo><Messages><Message><Id>E5</Id>"
     "<Description>RPS duplicado</Description></Message></Messages></Sdt_processarpsout>",
     true, "sucesso=Arquivo com erro\nmsg=E5|RPS duplicado|"},
    {"SMARAPDAceito", proSMARAPD,
     "<recibo><codrecibo>8888</codrecibo><datahora>05/03/2024 10:11:12</datahora><Erro>false</Erro></recibo>", true,
     "data=2024-03-05 00:00:00\nprotocolo=8888"},
    {"SMARAPDRecusado", proSMARAPD,
     "<recibo><codrecibo>1</codrecibo><Erro>true</Erro><Mensagem>RPS ruim</Mensagem></recibo>", true,
     "msg=|<recibo><codrecibo>1</codrecibo><Erro>true</Erro><Mensagem>RPS ruim</Mensagem></recibo>|"},
    {"IPMNota", proIPM,
     "<retorno><mensagem><codigo>00001 - "
     "Sucesso</codigo></mensagem><numero_nfse>123</numero_nfse><serie_nfse>1</serie_nfse>"
     "<data_nfse>05/03/2024</data_nfse><hora_nfse>14:15:16</hora_nfse>"
     "<cod_verificador_autenticidade>XYZ</cod_verificador_autenticidade><link_nfse>https://ipm/n?a=1&amp;b=2</"
     "link_nfse>"
     "</retorno>",
     true, "lote=123\ndata=2024-03-05 14:15:16\nprotocolo=XYZ\nchave=/123/XYZ/123/1/https://ipm/n?a=1&b=2"},
    {"IPMHoraIlegivel", proIPM,
     "<retorno><mensagem><codigo>00001</codigo></mensagem><numero_nfse>5</numero_nfse><data_nfse>05/03/2024</data_nfse>"
     "<hora_nfse>25h</hora_nfse></retorno>",
     true, "lote=5\ndata=2024-03-05 00:00:00\nchave=/5//5//"},
    {"IPMErros", proIPM,
     "<retorno><mensagem><codigo>00002 - Campo inv&#225;lido</codigo><codigo>00105 - "
     "Outro</codigo></mensagem></retorno>",
     false, "msg=00002|00002 - Campo inválido|\nmsg=00105|00105 - Outro|"},
    {"GiapDuasNotas", proGiap,
     "<nfeResposta><notaFiscal><numeroNota>501</numeroNota><codigoVerificacao>GV1</codigoVerificacao><numeroRps>9</"
     "numeroRps>"
     "<link>http://giap/501</link><statusEmissao>200</statusEmissao></notaFiscal><notaFiscal><numeroRps>10</numeroRps>"
     "<statusEmissao>400</statusEmissao>\n<messages code=\"E101\" message=\"Aliquota invalida: informe a aliquota\"/>"
     "</notaFiscal></nfeResposta>",
     false,
     "data=2024-05-06 07:08:09\nprotocolo=200\nsucesso=False\nmsg=E101 |Aliquota invalida| informe a aliquota\n"
     "chave=/501/GV1/9//http://giap/501"},
    {"AssessorPublicoZero", proAssessorPublico, "<Retorno><Mensagem>0</Mensagem></Retorno>", true, ""},
    {"AssessorPublicoTexto", proAssessorPublico, "<Retorno><Mensagem>Lote recebido</Mensagem></Retorno>", true, ""},
    {"AssessorPublicoProtocolo", proAssessorPublico, "<Retorno><Mensagem> 4567 </Mensagem></Retorno>", true,
     "data=2024-05-06 07:08:09\nprotocolo=4567\nsucesso=Sim"},
    {"AssessorPublicoErro", proAssessorPublico,
     "<Retorno><ERRO>Usu&#225;rio sem permiss&#227;o</ERRO><Mensagem>4567</Mensagem></Retorno>", false,
     "msg=|Usuário sem permissão|"},
};

class RespostaEnvio : public ::testing::TestWithParam<TCaso> {};

TEST_P(RespostaEnvio, LeORecibo)
{
    const TCaso& c = GetParam();
    const TLeitura lido = LerEnvio(c.provedor, QString::fromUtf8(c.xml));
    EXPECT_EQ(lido.ok, c.ok);
    EXPECT_EQ(lido.registro.toStdString(), std::string(c.registro));
}

INSTANTIATE_TEST_SUITE_P(Provedores, RespostaEnvio, ::testing::ValuesIn(kCasosEnvio), NomeCaso);

} // namespace
