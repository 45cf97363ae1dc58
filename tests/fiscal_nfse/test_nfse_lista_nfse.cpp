// The answers that carry issued NFS-e: the root, the level of the groups, every group read by the
// layout reader, the common messages and the provider steps, each row with the whole record read.
#include "NFSeListaSupport.h"
#include "fiscal/core/xml/dfeLeitor.h"

#include <algorithm>

namespace {

using namespace nfse_lista_apoio;
using enum nfse::TnfseProvedor;

// The root is level 1, "ListaNfse" level 2 and the "CompNfse" groups level 3, so the reader must
// go down two levels from the root to find both notes. One call of LerXml has to collect them in
// document order.
TEST(ListaNFSe, LoteAbrasf2DuasNotasNoNivel3)
{
    const QString um = CompNfse(QStringLiteral("101"), QStringLiteral("42"));
    const QString dois = CompNfse(QStringLiteral("102"), QStringLiteral("43"));
    nfse::TRetornoNFSe r;
    r.Leitor.Arquivo = QStringLiteral("<ConsultarLoteRpsResposta><NumeroLote>9</NumeroLote><Protocolo>P77</Protocolo>"
                                      "<ListaNfse>") +
                       um + dois + QStringLiteral("</ListaNfse></ConsultarLoteRpsResposta>");
    // The provider has to be set before LerXml runs, since it selects the root handling, the
    // layout reader and the extra steps. The rows further down show the same text giving different
    // records under another provider.
    r.Provedor = proABRASFv2;
    ASSERT_TRUE(r.LerXml());
    // A "nota" line holds, between slashes, the note number, the RPS number with its series, the
    // batch, the protocol, the situation, a date and a cancellation mark. Batch 9 and protocol P77
    // stand once at the root, yet both notes must carry them. The answer has no "Situacao", so the
    // 4 is what the reader gives when that element is absent.
    EXPECT_EQ(Registro(r).toStdString(), "protocolo=P77\nsituacao=4\nnota=101/42A/9/P77/4//\nnota=102/43A/9/P77/4//");
    // A wrong count stops the test here, because the lines below index the list.
    ASSERT_EQ(r.ListaNFSe.CompNfse.Count(), 2);
    // Copy counts from 1. The start tag "<CompNfse>" has 10 characters and the end tag 11, so
    // starting at 11 and taking the size less 21 leaves just the content. The stored XML is thus
    // the group without its own tags.
    EXPECT_EQ(r.ListaNFSe.CompNfse.ItemAt(0).NFSe.XML, rtl::Copy(um, 11, um.size() - 21));
    EXPECT_EQ(r.ListaNFSe.CompNfse.ItemAt(1).NFSe.XML, rtl::Copy(dois, 11, dois.size() - 21));
    EXPECT_EQ(r.ListaNFSe.CompNfse.ItemAt(1).NFSe.InfID.ID, QStringLiteral("n102"));
}

// EL's reader takes a note only with its "Nfse" group.
const QString kRejeitadaEL = QStringLiteral("<CompNfse><Documento><Numero>9</Numero></Documento></CompNfse>");
// "Numero" appears twice: 77 directly under "Nfse" is the note and 123 inside "IdentificacaoNfse"
// is the RPS. The expected "nota=77/123A" fails if the reader takes one for the other.
const QString kNotaEL =
    QStringLiteral("<CompNfse><Nfse><Id>K1</Id><Numero>77</Numero><IdentificacaoNfse><Numero>123</Numero>"
                   "<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoNfse></Nfse></CompNfse>");
// Betha's layout gives instalments.
const QString kComParcelas = QStringLiteral(
    "<CompNfse><Nfse><InfNfse><Numero>8</Numero><DataEmissao>2024-05-15T14:30:05</"
    "DataEmissao><IdentificacaoRps><Numero>4</Numero>"
    "<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><CondicaoPagamento><Condicao>A_PRAZO</Condicao><QtdParcela>2</"
    "QtdParcela>"
    "<Parcelas><Parcela>1</Parcela><DataVencimento>2024-06-15</DataVencimento><Valor>5.00</Valor></Parcelas><Parcelas>"
    "<Parcela>2</Parcela><DataVencimento>2024-07-15</DataVencimento><Valor>6.00</Valor></Parcelas></CondicaoPagamento>"
    "</InfNfse></Nfse></CompNfse>");

// One row of a table: the provider and the answer go in, while the result of the read and its
// whole record in text form are expected back. Both tables of this file use it, so a new field has
// to suit the general rows as well as the provider rows. The field nome also becomes part of the
// test name.
struct TCasoLista {
    const char* nome;
    TnfseProvedor provedor;
    QString xml;
    bool ok;
    const char* registro;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of TCasoLista. Without it a failing row would be printed as raw bytes.
void PrintTo(const TCasoLista& c, std::ostream* os) { *os << c.nome; }

// The second message has no "Correcao", which must give an empty last field and not the c1 of the
// message before it. The "Fault" follows the list, and its code and text become one more message
// after E1 and E2.
const QString kMensagensEFault = QStringLiteral(
    "<s:Envelope><s:Body><GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>um</"
    "Mensagem>"
    "<Correcao>c1</Correcao></MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo><Mensagem>dois</Mensagem>"
    "</MensagemRetorno></ListaMensagemRetorno></GerarNfseResposta><Fault><faultcode>soap:Server</faultcode>"
    "<faultstring>falhou</faultstring></Fault></s:Body></s:Envelope>");

// Two errors and three alerts: the unequal counts show that each list is walked to its own end.
// Errors come first in the record, then alerts, giving 1 to 5 in order. This answer yields neither
// a protocol nor a situation line.
const QString kEquiplano = QStringLiteral(
    "<mensagemRetorno><listaErros><erro><cdMensagem>1</cdMensagem><dsMensagem>e1</dsMensagem><dsCorrecao>c</"
    "dsCorrecao></erro>"
    "<erro><cdMensagem>2</cdMensagem><dsMensagem>e2</dsMensagem></erro></"
    "listaErros><listaAlertas><alerta><cdMensagem>3</cdMensagem>"
    "<dsMensagem>a1</dsMensagem></alerta><alerta><cdMensagem>4</cdMensagem><dsMensagem>a2</dsMensagem></alerta><alerta>"
    "<cdMensagem>5</cdMensagem><dsMensagem>a3</dsMensagem></alerta></listaAlertas></mensagemRetorno>");

// The protocol element holds a sentence in place of a number. Under proNFSeBrasil the record must
// show protocol 0, while under proABRASFv2 the same sentence is kept word for word as the
// protocol.
const QString kSemProtocoloBrasil = QStringLiteral("<RespostaLoteRps><Protocolo>Nao foi gerado numero de protocolo "
                                                   "para essa transacao.</Protocolo></RespostaLoteRps>");

// Just the cancellation flag varies between the two Joinville rows, so whatever differed in their
// records would come from it. Both rows expect the same record.
QString Joinville(const char* cancelada)
{
    return QStringLiteral("<lote><nota><numero>55</numero><codigo_verificacao>J1</codigo_verificacao>"
                          "<data_emissao>2024-03-04</data_emissao><cancelada>%1</cancelada></nota></lote>")
        .arg(QLatin1String(cancelada));
}

// The texts defined above must stay above this table, since objects at namespace scope in one file
// are initialized in order and the rows copy them. Among the edge cases, an empty answer is a
// success with an empty record, a protocol that is absent reads as 0, and a missing root batch
// number leaves the note's batch empty. A DOCTYPE is refused with a message, and its entity is
// never expanded into the protocol.
const TCasoLista kCasosLista[] = {
    {"LoteDaRaiz", proABRASFv2,
     QStringLiteral("<GerarNfseResposta><NumeroLote>12</NumeroLote>") +
         CompNfse(QStringLiteral("7"), QStringLiteral("3")) + QStringLiteral("</GerarNfseResposta>"),
     true, "protocolo=0\nsituacao=4\nnota=7/3A/12/0/4//"},
    {"SemNumeroLoteNaRaiz", proABRASFv2,
     QStringLiteral("<GerarNfseResposta><Situacao>2</Situacao>") + CompNfse(QStringLiteral("7"), QStringLiteral("3")) +
         QStringLiteral("</GerarNfseResposta>"),
     true, "protocolo=0\nsituacao=2\nnota=7/3A//0/2//"},
    {"PrimeiraDeDuasRecusada", proEL,
     QStringLiteral("<ConsultarNfseResposta><ListaNfse>") + kRejeitadaEL + kNotaEL +
         QStringLiteral("</ListaNfse></ConsultarNfseResposta>"),
     true, "protocolo=0\nsituacao=4\nnota=77/123A//0/4//"},
    {"UltimaRecusada", proEL,
     QStringLiteral("<ConsultarNfseResposta><ListaNfse>") + kNotaEL + kRejeitadaEL +
         QStringLiteral("</ListaNfse></ConsultarNfseResposta>"),
     false, "protocolo=0\nsituacao=4\nnota=77/123A//0/4//"},
    {"MensagensDepoisFault", proABRASFv2, kMensagensEFault, true,
     "protocolo=0\nsituacao=4\nmsg=E1|um|c1\nmsg=E2|dois|\nmsg=soap:Server|falhou|"},
    {"DoisErrosTresAlertas", proEquiplano, kEquiplano, true, "msg=1|e1|c\nmsg=2|e2|\nmsg=3|a1|\nmsg=4|a2|\nmsg=5|a3|"},
    {"ProtocoloNaoGeradoBrasil", proNFSeBrasil, kSemProtocoloBrasil, true, "protocolo=0\nsituacao=4"},
    {"ProtocoloNaoGeradoOutro", proABRASFv2, kSemProtocoloBrasil, true,
     "protocolo=Nao foi gerado numero de protocolo para essa transacao.\nsituacao=4"},
    // The layout reader sets the note's state anew, so "cancelada" stays only where it reads none.
    {"JoinvilleNaoCancelada", proISSJoinville, Joinville("0"), true, "protocolo=0\nsituacao=4\nnota=55///0/4//"},
    {"JoinvilleCancelada", proISSJoinville, Joinville("1"), true, "protocolo=0\nsituacao=4\nnota=55///0/4//"},
    {"Vazia", proABRASFv2, QString(), true, ""},
    {"VaziaGoverna", proGoverna, QString(), true, ""},
    {"DataQueNaoConverte", proABRASFv2,
     QStringLiteral("<GerarNfseResposta><Protocolo>P1</Protocolo><DataRecebimento>2024-02-30T10:00:00</DataRecebimento>"
                    "</GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E</Codigo></MensagemRetorno>"
                    "</ListaMensagemRetorno>"),
     false, ""},
    {"SegundaNotaNaoConverte", proABRASFv2,
     QStringLiteral("<ConsultarNfseResposta><ListaNfse>") + CompNfse(QStringLiteral("8"), QStringLiteral("4")) +
         CompNfse(QStringLiteral("9"), QStringLiteral("5"))
             .replace(QLatin1String("2024-05-02T"), QLatin1String("2024-02-30T")) +
         QStringLiteral("</ListaNfse></ConsultarNfseResposta><Fault><faultstring>x</faultstring></Fault>"),
     false, "protocolo=0\nsituacao=4\nnota=8/4A//0/4//"},
    {"ISSNETRelatorio", proISSNET,
     QStringLiteral(
         "<ConsultarNfseResposta><NFE><NotaFiscalRelatorioDTO><CNPJ>11222333000181</CNPJ><DataEmissao>2024-05-02"
         "</DataEmissao><Tomador><Nome>T</Nome><CNPJ>22333444000155</CNPJ></Tomador><Numero>31</Numero>"
         "<CodigoAutenticidade>XK9</CodigoAutenticidade></NotaFiscalRelatorioDTO></NFE></ConsultarNfseResposta>"),
     true, "protocolo=0\nsituacao=4\nnota=31///0/4//"},
    {"Doctype", proABRASFv2,
     QStringLiteral(
         "<!DOCTYPE r [<!ENTITY a \"x\">]><GerarNfseResposta><Protocolo>&a;</Protocolo></GerarNfseResposta>"),
     false, "msg=|DOCTYPE não é aceito|"},
};

// The fixture adds no state; it exists so that one test body can be instantiated with both tables.
class ListaNFSeCasos : public ::testing::TestWithParam<TCasoLista> {};

TEST_P(ListaNFSeCasos, LeORegistro)
{
    const TCasoLista& c = GetParam();
    // LerLista runs one complete read for the row and returns both the result and the record, so
    // no reader state passes from one row to the next.
    const TLeitura l = LerLista(c.provedor, c.xml);
    // The result is checked apart from the record because the two can disagree. With EL, a refused
    // group and a good note give the same single note in either order, but the read succeeds when
    // the good note comes last and fails when the refused group does.
    EXPECT_EQ(l.ok, c.ok);
    // The record is compared after a failed read too, which pins down what remains in the object.
    // In SegundaNotaNaoConverte the date 30 February stops the read at the second note: note 8
    // stays in the list, and the "Fault" behind it gives no message. In DataQueNaoConverte the bad
    // date is at the root, so nothing at all is recorded.
    EXPECT_EQ(l.registro.toStdString(), c.registro);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within one instantiation, so nome must follow both rules. Without the lambda the rows would be
// named by their index.
INSTANTIATE_TEST_SUITE_P(Leitor, ListaNFSeCasos, ::testing::ValuesIn(kCasosLista),
                         [](const ::testing::TestParamInfo<TCasoLista>& i) { return std::string(i.param.nome); });

// A refused group at k = 1 under one name, then the second "CompNfse" at k = 2 (the first is passed
// over, as the k-th search of each name counts): the instalments go with the one item read.
TEST(ListaNFSe, ParcelasFicamComAUnicaNotaLida)
{
    nfse::TRetornoNFSe r;
    // The list holds one "tcCompNfse", then note 5, then note 8. At k = 1 the "tcCompNfse" is
    // taken and refused; at k = 2 the search for "CompNfse" lands on its second occurrence, which
    // is note 8. Note 5 is the first of its name and is not visited.
    r.Leitor.Arquivo = QStringLiteral("<ConsultarNfseResposta><ListaNfse><tcCompNfse><x>1</x></tcCompNfse>") +
                       CompNfse(QStringLiteral("5"), QStringLiteral("1")) + kComParcelas +
                       QStringLiteral("</ListaNfse></ConsultarNfseResposta>");
    r.Provedor = proBetha;
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.ListaNFSe.CompNfse.Count(), 1);
    EXPECT_EQ(r.ListaNFSe.CompNfse.ItemAt(0).NFSe.Numero, QStringLiteral("8"));
    const nfse::TCondicaoPagamento& p = r.ListaNFSe.CompNfse.ItemAt(0).NFSe.CondicaoPagamento;
    // Count is the number of instalment groups stored, whereas QtdParcela comes from its own
    // element. Both must be 2, and the count is asserted first because Items is indexed next.
    ASSERT_EQ(p.Parcelas.Count(), 2);
    EXPECT_EQ(p.QtdParcela, 2);
    // Items counts from 0, so Items(1) is the second instalment, with the value 6.00 due on 15
    // July. Finding 5.00 here would mean that the first group had been read twice.
    EXPECT_EQ(p.Parcelas.Items(1).Valor, rtl::Currency(6.0));
    EXPECT_EQ(p.Parcelas.Items(1).DataVencimento, rtl::EncodeDate(2024, 7, 15));
}

// ISSNET's report: the provider, the taker after its "<CNPJ>", the number after the taker and the
// code after "CodigoAutenticidade", taken from the group before the layout reader runs.
TEST(ListaNFSe, PresetsISSNET)
{
    // The answer is borrowed from the table so that the record check and this field check read the
    // same text. The iterator is dereferenced at once, so the row has to stay in the table under
    // this exact name. The name is wrapped in std::string because comparing two char pointers
    // would compare addresses.
    const TCasoLista& caso = *std::find_if(std::begin(kCasosLista), std::end(kCasosLista), [](const TCasoLista& c) {
        return std::string(c.nome) == "ISSNETRelatorio";
    });
    nfse::TRetornoNFSe r;
    r.Leitor.Arquivo = caso.xml;
    r.Provedor = proISSNET;
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.ListaNFSe.CompNfse.Count(), 1);
    const nfse::TNFSe& n = r.ListaNFSe.CompNfse.ItemAt(0).NFSe;
    EXPECT_EQ(n.Prestador.Cnpj, QStringLiteral("11222333000181"));
    // Provider and taker both use the tag "<CNPJ>". The two different numbers show that the
    // taker's search begins inside "Tomador" and does not return the provider's number again.
    EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, QStringLiteral("22333444000155"));
    EXPECT_EQ(n.CodigoVerificacao, QStringLiteral("XK9"));
    EXPECT_EQ(n.DataEmissao, rtl::EncodeDate(2024, 5, 2));
    // The stored XML begins with the first child of "NotaFiscalRelatorioDTO", so here too the
    // group is kept without its own tag.
    EXPECT_EQ(n.XML.left(6), QStringLiteral("<CNPJ>"));
}

// Each search of the walk gives what TLeitor's own k-th search gives, names and nesting mixed.
TEST(ListaNFSe, OcorrenciasComoOLeitor)
{
    // The texts mix the two group names, a start tag with an attribute, names that merely begin
    // with the searched one, a group nested in its namesake, an end tag with no start, a start tag
    // with no end, and blanks between and after groups.
    const QString textos[] = {
        QStringLiteral("<a><CompNfse>1</CompNfse><tcCompNfse>2</tcCompNfse><CompNfse>3</CompNfse></a>"),
        QStringLiteral(
            "<CompNfse x=\"1\">1</CompNfse><CompNfse:y>2</CompNfse:y><CompNfseX>n</CompNfseX><CompNfse>4</CompNfse>"),
        QStringLiteral("<CompNfse><CompNfse>dentro</CompNfse></CompNfse><CompNfse>fora</CompNfse>"),
        QStringLiteral("</CompNfse><CompNfse>sem fim"),
        QStringLiteral("<Nota>1</Nota>  <Nota>2</Nota>   "),
    };
    for (const QString& texto : textos) {
        for (const char* nome : {"CompNfse", "tcCompNfse", "Nota"}) {
            SCOPED_TRACE(texto.toStdString() + " / " + nome);
            // One walk object answers k = 1 to 6 in rising order, while the TLeitor below is built
            // anew for each k. Whatever the walk remembers between calls must therefore not change
            // its answers.
            nfse::TOcorrencias busca(texto, QLatin1String(nome));
            // No text has more than four start tags of any kind, so the last values of k go past
            // the end and compare what both sides give when nothing is found.
            for (int k = 1; k <= 6; ++k) {
                dfe::TLeitor leitor;
                leitor.Arquivo = texto;
                // The expected value is TLeitor's own answer and not a literal. The walk has to
                // agree with it even on the malformed texts, where the right answer is simply
                // whatever TLeitor returns.
                EXPECT_EQ(busca.Item(k), leitor.rExtrai(1, QLatin1String(nome), QString(), k)) << k;
            }
        }
    }
}

// Size is the point of this case, though no time limit is asserted. A reader that went back to the
// start of the text for each k would pass 1 + 2 + ... + 5000 groups, about 12.5 million, and would
// show up as a slow run.
TEST(ListaNFSe, CincoMilGruposNumaLeitura)
{
    QString xml = QStringLiteral("<ConsultarLoteRpsResposta><ListaNfse>");
    // Numbering from 1 makes each number equal to its position, so index 4999 must hold 5000. A
    // skipped or repeated group would shift the last number or the count.
    for (int i = 1; i <= 5000; ++i)
        xml += QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>%1</Numero></InfNfse></Nfse></CompNfse>").arg(i);
    xml += QStringLiteral("</ListaNfse></ConsultarLoteRpsResposta>");
    nfse::TRetornoNFSe r;
    r.Leitor.Arquivo = xml;
    r.Provedor = proABRASFv2;
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.ListaNFSe.CompNfse.Count(), 5000);
    EXPECT_EQ(r.ListaNFSe.CompNfse.ItemAt(4999).NFSe.Numero, QStringLiteral("5000"));
}

// ---- The provider answers ---------------------------------------------------------------------

QString GovernaConsulta(const QString& corpo)
{
    // The three Governa rows share this root and vary its content. "SitCan" S gives two messages,
    // the second with the date exactly as received, and N gives one. A "DesOco" of "Processado
    // OK!" leaves no message, while another text does.
    return QStringLiteral("<RecepcionarConsultaNotaCanceladaResult>") + corpo +
           QStringLiteral("</RecepcionarConsultaNotaCanceladaResult>");
}

QString SPChave(const char* numero, const char* rps)
{
    // The two-argument arg replaces both places in one pass, and %1 is used twice. SPChave("901",
    // "33") therefore yields note 901 with code CV901 and RPS 33, read back as
    // "chave=3100/901/CV901/33/A/". In the record each such key hangs on a message with empty code
    // and text, ahead of the alert 203.
    return QStringLiteral(
               "<ChaveNFeRPS><ChaveNFe><InscricaoPrestador>3100</InscricaoPrestador><NumeroNFe>%1</NumeroNFe>"
               "<CodigoVerificacao>CV%1</CodigoVerificacao></ChaveNFe><ChaveRPS><InscricaoPrestador>3100"
               "</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>%2</NumeroRPS></ChaveRPS></ChaveNFeRPS>")
        .arg(QLatin1String(numero), QLatin1String(rps));
}

// The message alone decides whether the rest of the answer counts. With "00001 - Sucesso" note 12
// is read; with the codes 00023 and 00024 the same note data is present but no note or key is
// recorded, just one message per "codigo". The message code is the part before the dash, and the
// text keeps the whole string.
QString IPM(const QString& mensagem)
{
    // Date and time come in separate elements with the day first, so 02/05/2024 and 10:20:30 join
    // to 2024-05-02 10:20:30. The authenticity code AB12 fills the protocol place of the note, and
    // situation code 1 marks it as cancelled.
    return QStringLiteral("<retorno><mensagem>") + mensagem +
           QStringLiteral(
               "</mensagem><numero_nfse>12</numero_nfse><serie_nfse>1</serie_nfse><data_nfse>02/05/2024</data_nfse>"
               "<hora_nfse>10:20:30</hora_nfse><situacao_codigo_nfse>1</situacao_codigo_nfse>"
               "<situacao_descricao_nfse>Cancelada</situacao_descricao_nfse><link_nfse>http://n/12</link_nfse>"
               "<cod_verificador_autenticidade>AB12</cod_verificador_autenticidade><rps>"
               "<nro_recibo_provisorio>7</nro_recibo_provisorio><serie_recibo_provisorio>U</serie_recibo_provisorio>"
               "</rps></retorno>");
}

// Success has its own rule per provider. ProTecnos without a protocol fails although batch and
// date are kept; CTA fails with "True" and succeeds with "true", and its batch number 33 serves as
// the protocol; Giap succeeds on "Sim" and otherwise gives the message with code 0. WebFisco turns
// "OK" into A0000 and other texts into "Erro", decodes the ampersand, and passes over the item
// whose tags carry no type.
const TCasoLista kCasosProvedores[] = {
    {"GovernaCancelada", proGoverna,
     GovernaConsulta(
         QStringLiteral("<InfRetConsultaNotCan><SitCan>S</SitCan><DatCan>10/05/2024</DatCan></InfRetConsultaNotCan>")),
     true,
     "protocolo=0\nsituacao=4\nnota=/////2024-05-06 00:00:00/\nmsg=|Nota cancelada!|\nmsg=|Data de Cancelamento: "
     "10/05/2024|"},
    {"GovernaDuasConsultas", proGoverna,
     GovernaConsulta(
         QStringLiteral("<InfRetConsultaNotCan><SitCan>S</SitCan><DatCan>10/05/2024</DatCan></InfRetConsultaNotCan>"
                        "<InfRetConsultaNotCan><SitCan>N</SitCan></InfRetConsultaNotCan>")),
     true,
     "protocolo=0\nsituacao=4\nnota=/////2024-05-06 00:00:00/\nmsg=|Nota cancelada!|\nmsg=|Data de Cancelamento: "
     "10/05/2024|\n"
     "msg=|Nota não cancelada!|"},
    {"GovernaOcorrencias", proGoverna,
     GovernaConsulta(QStringLiteral("<DesOco>Processado OK!</DesOco><DesOco>CNPJ invalido</DesOco>")), true,
     "protocolo=0\nsituacao=4\nmsg=|CNPJ invalido|"},
    {"ProTecnosSemProtocolo", ProTecnos,
     QStringLiteral("<EnviarLoteRpsSincronoResposta><NumeroLote>5</NumeroLote><DataRecebimento>2024-01-02T10:00:00"
                    "</DataRecebimento></EnviarLoteRpsSincronoResposta>"),
     false, "protocolo=0\nsituacao=4\nnota=//5/0//2024-01-02 10:00:00/"},
    {"CTASucessoMaiusculo", proCTA,
     QStringLiteral(
         "<RetornoConsultaLote><Cabecalho><Sucesso>True</Sucesso><NumeroLote>33</NumeroLote><InscricaoPrestador>9"
         "</InscricaoPrestador><NumeroRPS>4</NumeroRPS><SerieRPS>B</SerieRPS><CodigoVerificacao>C4</CodigoVerificacao>"
         "</Cabecalho></RetornoConsultaLote>"),
     false, "protocolo=33\nsituacao=4\nsucesso=True\nchave=9/4/C4/4/B/"},
    {"CTASucesso", proCTA, QStringLiteral("<RetornoConsultaLote><Sucesso>true</Sucesso></RetornoConsultaLote>"), true,
     "situacao=4\nsucesso=true"},
    {"IPMLida", proIPM, IPM(QStringLiteral("<codigo>00001 - Sucesso</codigo>")), true,
     "protocolo=0\nsituacao=4\nchave=/12/AB12/7/U/\nnota=12/7U//AB12/1/2024-05-02 10:20:30/cancelada"},
    {"IPMRecusada", proIPM, IPM(QStringLiteral("<codigo>00023 - Falha A</codigo><codigo>00024 - Falha B</codigo>")),
     true, "protocolo=0\nsituacao=4\nmsg=00023|00023 - Falha A|\nmsg=00024|00024 - Falha B|"},
    {"GiapExiste", proGiap,
     QStringLiteral("<consultaResposta><notaExiste>Sim</notaExiste><codigoVerificacao>G1</codigoVerificacao>"
                    "<numeroNota>45</numeroNota></consultaResposta>"),
     true, "sucesso=True\nchave=/45/G1///"},
    {"GiapNaoExiste", proGiap, QStringLiteral("<consultaResposta><notaExiste>Nao</notaExiste></consultaResposta>"),
     false, "msg=0|Nota Não Existe|"},
    {"SPDuasChavesUmAlerta", proSP,
     QStringLiteral("<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho>") + SPChave("901", "33") +
         SPChave("902", "34") +
         QStringLiteral("<Alerta><Codigo>203</Codigo><Descricao>Alerta</Descricao></Alerta></RetornoConsulta>"),
     true,
     "protocolo=0\nsituacao=4\nsucesso=true\nmsg=|| chave=3100/901/CV901/33/A/\nmsg=|| chave=3100/902/CV902/34/A/\n"
     "msg=203|Alerta|"},
    {"WebFisco", proWebFisco,
     QStringLiteral(
         "<ns1:EnvNfeResponse><return><item xsi:type=\"tns:EnvNfe\"><okk xsi:type=\"xsd:string\">OK</okk></item>"
         "<item xsi:type=\"tns:EnvNfe\"><okk xsi:type=\"xsd:string\">Falta &amp; CNPJ</okk></item><item>"
         "<okk>sem tipo</okk></item></return></ns1:EnvNfeResponse>"),
     true, "msg=A0000|OK|\nmsg=Erro|Falta & CNPJ|"},
    {"EgoverneISS", proEgoverneISS,
     QStringLiteral(
         "<EmitirResponse><Erro>false</Erro><Autenticador>A1</Autenticador><Numero>3</Numero></EmitirResponse>"),
     true, "nota=3//////"},
    // NFSeBrasil's CDATA markers are dropped before reading, so what they held is read as markup.
    {"NFSeBrasilCdataComoMarcacao", proNFSeBrasil,
     QStringLiteral(
         "<RespostaLoteRps><erros><erro><![CDATA[<erro>interno</erro> R$ 5]]></erro></erros></RespostaLoteRps>"),
     true, "protocolo=0\nsituacao=4\nmsg=|<erro>interno|"},
    {"NFSeBrasilErros", proNFSeBrasil,
     QStringLiteral("<RespostaLoteRps><erros><erro>E um</erro><erro>E dois</erro></erros></RespostaLoteRps>"), true,
     "protocolo=0\nsituacao=4\nmsg=|E um|\nmsg=|E dois|"},
};

// The prefix differs from that of the first instantiation, as GoogleTest needs for two
// instantiations of one suite. A row name therefore has to be unique just within its own table.
INSTANTIATE_TEST_SUITE_P(Provedores, ListaNFSeCasos, ::testing::ValuesIn(kCasosProvedores),
                         [](const ::testing::TestParamInfo<TCasoLista>& i) { return std::string(i.param.nome); });

} // namespace
