// The answers that carry issued NFS-e: the root, the level of the groups, every group read by the
// layout reader, the common messages and the provider steps, each row with the whole record read.
#include "NFSeListaSupport.h"

#include "fiscal/core/xml/dfeLeitor.h"

namespace {

using namespace nfse_lista_apoio;
using enum nfse::TnfseProvedor;

TEST(ListaNFSe, LoteAbrasf2DuasNotasNoNivel3)
{
    const QString um = CompNfse(QStringLiteral("101"), QStringLiteral("42"));
    const QString dois = CompNfse(QStringLiteral("102"), QStringLiteral("43"));
    nfse::TRetornoNFSe r;
    r.Leitor.Arquivo = QStringLiteral("<ConsultarLoteRpsResposta><NumeroLote>9</NumeroLote><Protocolo>P77</Protocolo>"
                                      "<ListaNfse>") +
                       um + dois + QStringLiteral("</ListaNfse></ConsultarLoteRpsResposta>");
    r.Provedor = proABRASFv2;
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(Registro(r).toStdString(), "protocolo=P77\nsituacao=4\nnota=101/42A/9/P77/4//\nnota=102/43A/9/P77/4//");
    ASSERT_EQ(r.ListaNFSe.CompNfse.Count(), 2);
    EXPECT_EQ(r.ListaNFSe.CompNfse.ItemAt(0).NFSe.XML, rtl::Copy(um, 11, um.size() - 21));
    EXPECT_EQ(r.ListaNFSe.CompNfse.ItemAt(1).NFSe.XML, rtl::Copy(dois, 11, dois.size() - 21));
    EXPECT_EQ(r.ListaNFSe.CompNfse.ItemAt(1).NFSe.InfID.ID, QStringLiteral("n102"));
}

// EL's reader takes a note only with its "Nfse" group.
const QString kRejeitadaEL = QStringLiteral("<CompNfse><Documento><Numero>9</Numero></Documento></CompNfse>");
const QString kNotaEL = QStringLiteral("<CompNfse><Nfse><Id>K1</Id><Numero>77</Numero><IdentificacaoNfse><Numero>123</Numero>"
                                       "<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoNfse></Nfse></CompNfse>");
// Betha's layout gives instalments.
const QString kComParcelas = QStringLiteral(
    "<CompNfse><Nfse><InfNfse><Numero>8</Numero><DataEmissao>2024-05-15T14:30:05</DataEmissao><IdentificacaoRps><Numero>4</Numero>"
    "<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><CondicaoPagamento><Condicao>A_PRAZO</Condicao><QtdParcela>2</QtdParcela>"
    "<Parcelas><Parcela>1</Parcela><DataVencimento>2024-06-15</DataVencimento><Valor>5.00</Valor></Parcelas><Parcelas>"
    "<Parcela>2</Parcela><DataVencimento>2024-07-15</DataVencimento><Valor>6.00</Valor></Parcelas></CondicaoPagamento>"
    "</InfNfse></Nfse></CompNfse>");

struct TCasoLista {
    const char* nome;
    TnfseProvedor provedor;
    QString xml;
    bool ok;
    const char* registro;
};
void PrintTo(const TCasoLista& c, std::ostream* os) { *os << c.nome; }

const QString kMensagensEFault = QStringLiteral(
    "<s:Envelope><s:Body><GerarNfseResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E1</Codigo><Mensagem>um</Mensagem>"
    "<Correcao>c1</Correcao></MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo><Mensagem>dois</Mensagem>"
    "</MensagemRetorno></ListaMensagemRetorno></GerarNfseResposta><Fault><faultcode>soap:Server</faultcode>"
    "<faultstring>falhou</faultstring></Fault></s:Body></s:Envelope>");

const QString kEquiplano = QStringLiteral(
    "<mensagemRetorno><listaErros><erro><cdMensagem>1</cdMensagem><dsMensagem>e1</dsMensagem><dsCorrecao>c</dsCorrecao></erro>"
    "<erro><cdMensagem>2</cdMensagem><dsMensagem>e2</dsMensagem></erro></listaErros><listaAlertas><alerta><cdMensagem>3</cdMensagem>"
    "<dsMensagem>a1</dsMensagem></alerta><alerta><cdMensagem>4</cdMensagem><dsMensagem>a2</dsMensagem></alerta><alerta>"
    "<cdMensagem>5</cdMensagem><dsMensagem>a3</dsMensagem></alerta></listaAlertas></mensagemRetorno>");

const QString kSemProtocoloBrasil = QStringLiteral(
    "<RespostaLoteRps><Protocolo>Nao foi gerado numero de protocolo para essa transacao.</Protocolo></RespostaLoteRps>");

QString Joinville(const char* cancelada)
{
    return QStringLiteral("<lote><nota><numero>55</numero><codigo_verificacao>J1</codigo_verificacao>"
                          "<data_emissao>2024-03-04</data_emissao><cancelada>%1</cancelada></nota></lote>")
        .arg(QLatin1String(cancelada));
}

const TCasoLista kCasosLista[] = {
    {"LoteDaRaiz", proABRASFv2,
     QStringLiteral("<GerarNfseResposta><NumeroLote>12</NumeroLote>") + CompNfse(QStringLiteral("7"), QStringLiteral("3")) +
         QStringLiteral("</GerarNfseResposta>"),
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
    {"Doctype", proABRASFv2,
     QStringLiteral("<!DOCTYPE r [<!ENTITY a \"x\">]><GerarNfseResposta><Protocolo>&a;</Protocolo></GerarNfseResposta>"), false,
     "msg=|DOCTYPE não é aceito|"},
};

class ListaNFSeCasos : public ::testing::TestWithParam<TCasoLista> {};

TEST_P(ListaNFSeCasos, LeORegistro)
{
    const TCasoLista& c = GetParam();
    const TLeitura l = LerLista(c.provedor, c.xml);
    EXPECT_EQ(l.ok, c.ok);
    EXPECT_EQ(l.registro.toStdString(), c.registro);
}

INSTANTIATE_TEST_SUITE_P(Leitor, ListaNFSeCasos, ::testing::ValuesIn(kCasosLista),
                         [](const ::testing::TestParamInfo<TCasoLista>& i) { return std::string(i.param.nome); });

// A refused group at k = 1 under one name, then the second "CompNfse" at k = 2 (the first is passed
// over, as the k-th search of each name counts): the instalments go with the one item read.
TEST(ListaNFSe, ParcelasFicamComAUnicaNotaLida)
{
    nfse::TRetornoNFSe r;
    r.Leitor.Arquivo = QStringLiteral("<ConsultarNfseResposta><ListaNfse><tcCompNfse><x>1</x></tcCompNfse>") +
                       CompNfse(QStringLiteral("5"), QStringLiteral("1")) + kComParcelas +
                       QStringLiteral("</ListaNfse></ConsultarNfseResposta>");
    r.Provedor = proBetha;
    ASSERT_TRUE(r.LerXml());
    ASSERT_EQ(r.ListaNFSe.CompNfse.Count(), 1);
    EXPECT_EQ(r.ListaNFSe.CompNfse.ItemAt(0).NFSe.Numero, QStringLiteral("8"));
    const nfse::TCondicaoPagamento& p = r.ListaNFSe.CompNfse.ItemAt(0).NFSe.CondicaoPagamento;
    ASSERT_EQ(p.Parcelas.Count(), 2);
    EXPECT_EQ(p.QtdParcela, 2);
    EXPECT_EQ(p.Parcelas.Items(1).Valor, rtl::Currency(6.0));
    EXPECT_EQ(p.Parcelas.Items(1).DataVencimento, rtl::EncodeDate(2024, 7, 15));
}

// Each search of the walk gives what TLeitor's own k-th search gives, names and nesting mixed.
TEST(ListaNFSe, OcorrenciasComoOLeitor)
{
    const QString textos[] = {
        QStringLiteral("<a><CompNfse>1</CompNfse><tcCompNfse>2</tcCompNfse><CompNfse>3</CompNfse></a>"),
        QStringLiteral("<CompNfse x=\"1\">1</CompNfse><CompNfse:y>2</CompNfse:y><CompNfseX>n</CompNfseX><CompNfse>4</CompNfse>"),
        QStringLiteral("<CompNfse><CompNfse>dentro</CompNfse></CompNfse><CompNfse>fora</CompNfse>"),
        QStringLiteral("</CompNfse><CompNfse>sem fim"),
        QStringLiteral("<Nota>1</Nota>  <Nota>2</Nota>   "),
    };
    for (const QString& texto : textos) {
        for (const char* nome : {"CompNfse", "tcCompNfse", "Nota"}) {
            SCOPED_TRACE(texto.toStdString() + " / " + nome);
            nfse::TOcorrencias busca(texto, QLatin1String(nome));
            for (int k = 1; k <= 6; ++k) {
                dfe::TLeitor leitor;
                leitor.Arquivo = texto;
                EXPECT_EQ(busca.Item(k), leitor.rExtrai(1, QLatin1String(nome), QString(), k)) << k;
            }
        }
    }
}

TEST(ListaNFSe, CincoMilGruposNumaLeitura)
{
    QString xml = QStringLiteral("<ConsultarLoteRpsResposta><ListaNfse>");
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

} // namespace
