// The VFP-e payment-validator messages: the exact request texts of the four methods, the writers'
// alerts, and the answers read back.

#include "programs/fila/FilaVfpe.h"

#include <gtest/gtest.h>

using namespace fila::vfpe;

namespace {

// Builds the whole expected request around a method's parameters. The access key goes into the
// Construtor block, apart from the method's own Parametros, and the defaults 7 and CHAVE-1 are the
// values the tests below put in their records. Nothing is added between the elements, so a request
// with line breaks or indents would not match.
QString Frame(const QString& method, const QString& params, int id = 7, const QString& key = "CHAVE-1")
{
    return "<Integrador><Identificador><Valor>" + QString::number(id) +
           "</Valor></Identificador><Componente Nome=\"VFP-e\"><Metodo Nome=\"" + method +
           "\"><Construtor><Parametros><Parametro><Nome>chaveAcessoValidador</Nome><Valor>" + key +
           "</Valor></Parametro></Parametros></Construtor><Parametros>" + params +
           "</Parametros></Metodo></Componente></Integrador>";
}

// One named parameter. The value is pasted in as it stands, with no escaping, so it must hold no
// markup characters such as & or <.
QString P(const QString& name, const QString& value)
{
    return "<Parametro><Nome>" + name + "</Nome><Valor>" + value + "</Valor></Parametro>";
}

} // namespace

// The texts are compared whole, so a parameter that is renamed, moved, added or dropped fails the
// test just as a wrong value does.
TEST(FilaVfpe, RequestTexts)
{
    TEnviarPagamento pay;
    pay.Identificador = 7;
    pay.ChaveAcessoValidador = "CHAVE-1";
    pay.ChaveRequisicao = "REQ-9";
    pay.Estabelecimento = "10";
    pay.SerialPOS = "POS-1";
    pay.CNPJ = "11222333000181";
    // Amounts are set as numbers and expected with two decimals and a point: 1 becomes "1.00" and
    // 12.5 becomes "12.50".
    pay.IcmsBase = 1;
    pay.ValorTotalVenda = 12.5;
    // The one flag set. HabilitarControleAntiFraude and EmitirCupomNFCE stay untouched and are
    // expected as "false", so the text also pins their defaults.
    pay.HabilitarMultiplosPagamentos = true;
    pay.CodigoMoeda = "BRL";
    pay.OrigemPagamento = "Mesa 1";

    TStatusPagamento status;
    status.Identificador = 7;
    status.ChaveAcessoValidador = "CHAVE-1";
    status.CodigoAutorizacao = "A1";
    status.Bin = "123456";
    status.DonoCartao = "JOSE";
    status.DataExpiracao = "12/30";
    status.InstituicaoFinanceira = "BANCO";
    // Zero is a value like the others here: the parameter is expected as "0", neither empty nor
    // left out.
    status.Parcelas = 0;
    status.CodigoPagamento = "P1";
    status.ValorPagamento = 12.5;
    status.IDFila = 33;
    status.Tipo = "1";
    status.UltimosQuatroDigitos = 4321;

    TRespostaFiscal fiscal;
    fiscal.Identificador = 7;
    fiscal.ChaveAcessoValidador = "CHAVE-1";
    fiscal.IDFila = 33;
    // The loop runs over pointers so that the assignment reaches the record's own fields. With one
    // value for all eight, the expected text pins the names and the order of the parameters.
    for (QString* f : {&fiscal.ChaveAcesso, &fiscal.Nsu, &fiscal.NumerodeAprovacao, &fiscal.Bandeira,
                       &fiscal.Adquirente, &fiscal.CNPJ, &fiscal.ImpressaoFiscal, &fiscal.NumeroDocumento})
        *f = "X";

    TVerificarStatusValidador check;
    check.Identificador = 7;
    check.ChaveAcessoValidador = "CHAVE-1";
    check.IDFila = 33;
    check.CNPJ = "11222333000181";

    // Each row pairs the bytes a record gives with the text built by Frame and P. The requests are
    // produced while the array is filled, so every field must be set above this point.
    const struct {
        QByteArray actual;
        QString expected;
    } cases[] = {
        {pay.AsXMLString(),
         Frame("EnviarPagamento", P("ChaveRequisicao", "REQ-9") + P("Estabelecimento", "10") + P("SerialPos", "POS-1") +
                                      P("Cnpj", "11222333000181") + P("IcmsBase", "1.00") +
                                      P("ValorTotalVenda", "12.50") + P("HabilitarMultiplosPagamentos", "true") +
                                      P("HabilitarControleAntiFraude", "false") + P("CodigoMoeda", "BRL") +
                                      P("EmitirCupomNFCE", "false") + P("OrigemPagamento", "Mesa 1"))},
        {status.AsXMLString(),
         Frame("EnviarStatusPagamento", P("CodigoAutorizacao", "A1") + P("Bin", "123456") + P("DonoCartao", "JOSE") +
                                            P("DataExpiracao", "12/30") + P("InstituicaoFinanceira", "BANCO") +
                                            P("Parcelas", "0") + P("CodigoPagamento", "P1") +
                                            P("ValorPagamento", "12.50") + P("idFila", "33") + P("Tipo", "1") +
                                            P("UltimosQuatroDigitos", "4321"))},
        {fiscal.AsXMLString(),
         Frame("RespostaFiscal", P("idFila", "33") + P("ChaveAcesso", "X") + P("Nsu", "X") +
                                     P("NumerodeAprovacao", "X") + P("Bandeira", "X") + P("Adquirente", "X") +
                                     P("CNPJ", "X") + P("ImpressaoFiscal", "X") + P("NumeroDocumento", "X"))},
        {check.AsXMLString(), Frame("VerificarStatusValidador", P("idFila", "33") + P("cnpj", "11222333000181"))},
    };
    // The expected texts are plain ASCII, so reading the bytes as Latin-1 changes nothing in them.
    for (const auto& c : cases) EXPECT_EQ(QString::fromLatin1(c.actual), c.expected);

    // The configured validator key takes the total as text with a decimal comma.
    TEnviarPagamentoW keyed(pay, "CHAVE-1");
    // GerarXml comes before the look at ArquivoFormatoXML, which holds the text it produced. It
    // returns true here because no value raises an alert; WriterAlerts below shows the false
    // cases.
    EXPECT_TRUE(keyed.GerarXml());
    EXPECT_TRUE(keyed.Gerador.ArquivoFormatoXML.contains(P("ValorTotalVenda", "12,5")));
    // The same payment with another key given to the writer: 12.5 is now "12.50" instead of
    // "12,5". The record's own key is still CHAVE-1, so the format depends on the writer's second
    // argument too.
    TEnviarPagamentoW other(pay, "OUTRA");
    other.GerarXml();
    EXPECT_TRUE(other.Gerador.ArquivoFormatoXML.contains(P("ValorTotalVenda", "12.50")));
    // No key is built in.
    EXPECT_TRUE(TEnviarPagamentoW::TotalAsTextKey().isEmpty());
}

TEST(FilaVfpe, WriterAlerts)
{
    TVerificarStatusValidador check;
    check.Identificador = 1;
    check.ChaveAcessoValidador = "K";
    // IDFila is left unset as well, yet the test expects one alert in all, so the missing queue
    // number raises none.
    TVerificarStatusValidadorW w(check); // no CNPJ
    EXPECT_FALSE(w.GerarXml());
    // The parameter is still written when its value is missing. Both spellings are the same empty
    // element in XML, so either is accepted.
    EXPECT_TRUE(w.Gerador.ArquivoFormatoXML.contains("<Nome>cnpj</Nome><Valor/>") ||
                w.Gerador.ArquivoFormatoXML.contains("<Nome>cnpj</Nome><Valor></Valor>"))
        << w.Gerador.ArquivoFormatoXML.toStdString();
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(w.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(w.Gerador.ListaDeAlertas[0].contains("Nenhum valor informado"));

    // A hundred digits go past the longest CNPJ the writer takes. The alerts are joined before the
    // search, so neither their number nor their order matters.
    check.CNPJ = QString(100, '1');
    TVerificarStatusValidadorW longer(check);
    EXPECT_FALSE(longer.GerarXml());
    EXPECT_TRUE(longer.Gerador.ListaDeAlertas.join(' ').contains("Tamanho maior que o máximo permitido"));

    // Clearing a payment keeps its options, currency and origin.
    TEnviarPagamento pay;
    pay.Identificador = 3;
    pay.CNPJ = "1";
    pay.ValorTotalVenda = 5;
    pay.EmitirCupomNFCE = true;
    pay.CodigoMoeda = "BRL";
    pay.Clear();
    EXPECT_EQ(pay.Identificador, 0);
    EXPECT_TRUE(pay.CNPJ.isEmpty());
    EXPECT_EQ(pay.ValorTotalVenda, 0);
    // True is not the default, as the request text above shows, so it can only have outlived
    // Clear.
    EXPECT_TRUE(pay.EmitirCupomNFCE);
    EXPECT_EQ(pay.CodigoMoeda, "BRL");
}

TEST(FilaVfpe, Answers)
{
    // Two elements are named Valor, one under Identificador and one under IntegradorResposta. The
    // reader has to tell them apart by their parent: 7 is the identifier and "Arquivo processado"
    // the answer's text.
    const QByteArray answer =
        "<Integrador><Identificador><Valor>7</Valor></Identificador><IntegradorResposta><Codigo>AP</Codigo>"
        "<Valor>Arquivo processado</Valor></IntegradorResposta><Resposta><IDPagamento>55</IDPagamento>"
        "<Mensagem>OK</Mensagem><StatusPagamento>APROVADO</StatusPagamento><retorno>0</retorno></Resposta></"
        "Integrador>";
    TRespostaPagamento pay;
    pay.SetXML(answer);
    EXPECT_EQ(pay.IDPagamento, 55);
    EXPECT_EQ(pay.Mensagem, "OK");
    EXPECT_EQ(pay.StatusPagamento, "APROVADO");
    EXPECT_EQ(pay.Retorno, "0");
    EXPECT_EQ(pay.IntegradorResposta.Identificador, 7);
    EXPECT_EQ(pay.IntegradorResposta.Codigo, "AP");
    EXPECT_EQ(pay.IntegradorResposta.Valor, "Arquivo processado");
    // The answer is kept byte for byte, not rebuilt from the fields read.
    EXPECT_EQ(pay.XML(), answer);

    // A plain-text answer is the return value whole.
    TRespostaStatusPagamento status;
    status.SetXML("Pagamento nao localizado");
    EXPECT_EQ(status.Retorno, "Pagamento nao localizado");
    TRetornoRespostaFiscal fiscal;
    fiscal.SetXML("12345");
    EXPECT_EQ(fiscal.IdRespostaFiscal, "12345");
    // The same object is read a second time: 987 must replace the 12345 of the plain text, now
    // taken from the retorno element.
    fiscal.SetXML("<Integrador><retorno>987</retorno></Integrador>");
    EXPECT_EQ(fiscal.IdRespostaFiscal, "987");

    TRespostaVerificarStatusValidador check;
    // This answer has neither Identificador nor IntegradorResposta, and the fields are still read.
    // The amount's decimal separator is a point, so "12.50" gives 12.5.
    check.SetXML("<Integrador><Resposta><Bin>123456</Bin><Parcelas>3</Parcelas><ValorPagamento>12.50</ValorPagamento>"
                 "<idFila>33</idFila><retorno>ok</retorno></Resposta></Integrador>");
    EXPECT_EQ(check.Bin, "123456");
    EXPECT_EQ(check.Parcelas, 3);
    EXPECT_DOUBLE_EQ(check.ValorPagamento, 12.5);
    EXPECT_EQ(check.IDFila, 33);
    EXPECT_EQ(check.Retorno, "ok");

    // A request read back.
    TEnviarPagamento sent;
    sent.Identificador = 9;
    sent.ChaveAcessoValidador = "K";
    sent.ChaveRequisicao = "R";
    sent.Estabelecimento = "E";
    sent.SerialPOS = "S";
    sent.CNPJ = "C";
    sent.ValorTotalVenda = 20;
    TEnviarPagamento back;
    // Here each value sits in an element named after it, not in the Nome and Valor pairs that
    // AsXMLString writes.
    back.SetAsXMLString("<Integrador><identificador>9</identificador><chaveAcessoValidador>K</chaveAcessoValidador>"
                        "<chaveRequisicao>R</chaveRequisicao><ValorTotalVenda>20.00</ValorTotalVenda></Integrador>");
    EXPECT_EQ(back.Identificador, 9);
    EXPECT_EQ(back.ChaveAcessoValidador, "K");
    EXPECT_EQ(back.ChaveRequisicao, "R");
    EXPECT_DOUBLE_EQ(back.ValorTotalVenda, 20);
}
