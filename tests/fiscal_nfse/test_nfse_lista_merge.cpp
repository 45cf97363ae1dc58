// The base's reading of an answer: the result group out of the raw answer, and the NFS-e of a list
// answer merged into the component's documents with their files.

#include "NFSeListaSupport.h"
#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/webservices/RvdNFSeWebServiceBase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace nfse_lista_merge_test {
namespace {

using namespace nfse;
using namespace nfse_lista_apoio;
using enum TnfseProvedor;

// Turns both sides of a comparison into std::string, which gtest prints as text.
std::string S(const QString& s) { return s.toStdString(); }

// A component with the settings of 2304400, a temporary folder for its files and a base web
// service on top. Members are destroyed in reverse order: ws goes before the component it points
// to, and the folder is removed last.
struct Componente {
    QTemporaryDir pasta;
    TRvdNFSe nfse;
    TGeralConfNFSe& geral = nfse.Configuracoes().Geral();
    TArquivosConfNFSe& arquivos = nfse.Configuracoes().Arquivos();
    TNFSeWebService ws{&nfse};
    Componente()
    {
        geral.PathIniCidades = QStringLiteral(MIRAV_NFSE_PARAMS_DIR);
        geral.PathIniProvedor = QStringLiteral(MIRAV_NFSE_PARAMS_DIR);
        geral.SetCodigoMunicipio(2304400);
        // Has to follow SetCodigoMunicipio, which loads this switch as on for 2304400. Set before
        // the call, it would be overwritten and the texts compared below could change.
        geral.Remover_EComercial = false;
        geral.RetirarAcentos = false;
        // Reading a list writes files, so the save folder is set before any test can call Ler.
        arquivos.SetPathSalvar(pasta.path());
        arquivos.Salvar = true;
        // The provider that chooses how an answer is read is set on the service, apart from the
        // one loaded in the settings. Tests replace it here and keep the folders and addresses of
        // 2304400.
        ws.Provedor = proABRASFv2;
        ws.ServicoNFSe = TnfseServico::nsConsultaLote;
    }
    // A document loaded as the screens load it: its RPS number, series and type.
    NotaFiscal& Rps(const char* numero, const char* serie)
    {
        // Tests keep the returned reference while further documents are added, by them or by the
        // merge, so the list must not move its items in memory.
        NotaFiscal& n = nfse.NotasFiscais().AddItem();
        n.NFSe().IdentificacaoRps.Numero = QLatin1String(numero);
        n.NFSe().IdentificacaoRps.Serie = QLatin1String(serie);
        return n;
    }
    QString PastaNotas()
    {
        // The folder is asked for one issuer, so an answer whose files are compared with it has to
        // lead to the same one. The trailing separator lets a test append the file name directly.
        return rtl::IncludeTrailingPathDelimiter(arquivos.GetPathNFSe(QStringLiteral("11222333000181")));
    }
    bool Ler(const QString& retWS)
    {
        // Puts the already extracted text in place and skips ExtractResponse, so these tests cover
        // only the reading and the merge.
        ws.RetWS = retWS;
        return ws.ReadNFSeList();
    }
};

QString Lote(const QString& notas, const QString& situacao = QString())
{
    // situacao goes in beside Protocolo, before the list, and concerns the batch as a whole. Left
    // out, it adds nothing to the text.
    return QStringLiteral("<ConsultarLoteRpsResposta><Protocolo>P77</Protocolo>") + situacao +
           QStringLiteral("<ListaNfse>") + notas + QStringLiteral("</ListaNfse></ConsultarLoteRpsResposta>");
}

QString LerArquivo(const QString& nome)
{
    QFile f(nome);
    // A missing file gives a text of its own, so it is not mistaken for an empty one.
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<sem arquivo>");
    return QString::fromUtf8(f.readAll());
}

// This declaration is put in front of the saved file only. NFSeXml in memory does not have it,
// hence the separate expectations for the two.
const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// No document is loaded beforehand, so both notes of the answer have to be added as new ones, in
// the order of the answer.
TEST(ListaNFSeMerge, LoteAbrasf2DuasNotasMescladasESalvas)
{
    Componente c;
    // Set after the load, so it replaces whatever template the provider file brought. %NomeURL_P%
    // becomes "fortaleza" and %DadosNFSe% becomes the XML of the note.
    c.geral.RetornoNFSe = QStringLiteral("<NFSe url=\"%NomeURL_P%\">%DadosNFSe%</NFSe>");
    const QString um = CompNfse(QStringLiteral("101"), QStringLiteral("42"));
    const QString dois = CompNfse(QStringLiteral("102"), QStringLiteral("43"));
    ASSERT_TRUE(c.Ler(Lote(um + dois)));

    // ASSERT rather than EXPECT for both counts, since the loop below indexes the two lists.
    ASSERT_EQ(c.ws.RetornoLista->ListaNFSe.CompNfse.Count(), 2);
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 2);
    const QString pasta = c.PastaNotas();
    EXPECT_TRUE(pasta.startsWith(c.pasta.path()));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const NotaFiscal& n = c.nfse.NotasFiscais().ItemAt(i);
        const TNFSe& r = c.ws.RetornoLista->ListaNFSe.CompNfse.ItemAt(i).NFSe;
        const QString numero = QString::number(101 + i);
        // The protocol stands once in the batch, outside the notes, and has to be copied to each
        // of them.
        EXPECT_EQ(S(r.Protocolo), "P77");
        EXPECT_EQ(S(n.NFSe().Situacao), "4");
        EXPECT_EQ(n.NFSe().XML, r.XML);
        EXPECT_TRUE(n.NFSe().XML.startsWith(QLatin1String("<Nfse versao=")));
        EXPECT_TRUE(n.Confirmed);
        // The name is the note's number, the RPS series and a fixed ending. For i = 0 that is 101,
        // A and "-nfse.xml", giving "101A-nfse.xml".
        EXPECT_EQ(S(n.NFSeFileName), S(pasta + numero + QStringLiteral("A-nfse.xml")));
        const QString doc = QStringLiteral("<NFSe url=\"fortaleza\">") + r.XML + QStringLiteral("</NFSe>");
        EXPECT_EQ(S(n.NFSeXml), S(doc));
        EXPECT_EQ(S(LerArquivo(n.NFSeFileName)), S(kDeclaracao + doc));
    }
    EXPECT_FALSE(c.ws.EmProcessamento);
    EXPECT_NE(c.ws.DataRecebimento, 0);
}

// ---- Extraction ----------------------------------------------------------------------------------

struct TCasoExtracao {
    const char* nome;
    QString resposta;
    const char* grupoMsg;
    const char* grupoServico;
    bool tabulacao;
    const char* esperado;
    // Last and with a default, so that only the row about accents has to give it.
    bool semAcentos = false;
};
// gtest finds this by argument lookup, so it has to stay in the namespace of the type. Without it
// a failing case would be printed as raw bytes.
void PrintTo(const TCasoExtracao& c, std::ostream* os) { *os << c.nome; }

// Some rows guard a single replacement. In EscapadoDuasVezes "&amp;lt;" becomes "&lt;" and then
// "<", so one pass is not enough. In PalavrasComLtGt "result;" and "default;" end in "lt;" with no
// ampersand and must stay as they are. In GrupoMsgDoProvedor "saida" finds <Saida> whatever its
// case, wins over the earlier outputXML, and loses the blanks around its content.
// EntidadesConhecidas decodes named accents but leaves "&foo;" and "&#233;" alone.
const TCasoExtracao kExtracoes[] = {
    {"CorpoEscapado",
     QStringLiteral(
         "<?xml version=\"1.0\"?><soap:Envelope><soap:Body><R><return>&lt;GerarNfseResposta&gt;&lt;Protocolo&gt;1"
         "&lt;/Protocolo&gt;&lt;/GerarNfseResposta&gt;</return></R></soap:Body></soap:Envelope>"),
     "", "", false, "<GerarNfseResposta><Protocolo>1</Protocolo></GerarNfseResposta>"},
    {"EscapadoDuasVezes", QStringLiteral("<return>&amp;lt;A&amp;gt;1&amp;lt;/A&amp;gt;</return>"), "", "", false,
     "<A>1</A>"},
    {"GrupoDoServico",
     QStringLiteral(
         "<s:Envelope><s:Body><GerarNfseResponse><GerarNfseResult><x>1</x></GerarNfseResult></GerarNfseResponse>"
         "</s:Body></s:Envelope>"),
     "", "GerarNfseResult", false, "<x>1</x>"},
    {"GrupoMsgDoProvedor", QStringLiteral("<a><outputXML>x</outputXML><Saida> <b>2</b> </Saida></a>"), "saida", "",
     false, "<b>2</b>"},
    {"SoEnvelopeSoapenv",
     QStringLiteral("<soapenv:Envelope><soapenv:Body><Resp>ok</Resp></soapenv:Body></soapenv:Envelope>"), "", "", false,
     "<Resp>ok</Resp>"},
    {"SemEnvoltorio", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Resp>ok</Resp>"), "", "", false,
     "<Resp>ok</Resp>"},
    {"PalavrasComLtGt", QStringLiteral("<return><Msg>Erro no result; e no default; do campo</Msg></return>"), "", "",
     false, "<Msg>Erro no result; e no default; do campo</Msg>"},
    {"EntidadesConhecidas", QStringLiteral("<return><Msg>Situa&ccedil;&atilde;o &amp;c &foo; &#233;</Msg></return>"),
     "", "", false, "<Msg>Situação &c &foo; &#233;</Msg>"},
    {"TabulacaoComChave", QStringLiteral("<return><M>a#9b\tc</M></return>"), "", "", true, "<M>ab\tc</M>"},
    {"TabulacaoSemChave", QStringLiteral("<return><M>a#9b\tc</M></return>"), "", "", false, "<M>a#9b\tc</M>"},
    {"SemAcentos", QStringLiteral("<return><M>Situa&ccedil;&atilde;o\tÉ</M></return>"), "", "", false,
     "<M>Situacao E</M>", true},
    {"CdataSempreRemovido", QStringLiteral("<return><![CDATA[<A>1</A>]]></return>"), "", "", false, "<A>1</A>"},
};

class ListaNFSeExtracao : public ::testing::TestWithParam<TCasoExtracao> {};

TEST_P(ListaNFSeExtracao, GrupoDoResultado)
{
    const TCasoExtracao& e = GetParam();
    Componente c;
    // Acts on the two characters "#9", not on a real tab: "a#9b\tc" becomes "ab\tc" with the
    // switch on and is unchanged with it off.
    c.geral.Remover_Tabulacao = e.tabulacao;
    // Besides dropping accents this turns a real tab into a blank, which is why "Situação\tÉ" is
    // expected as "Situacao E".
    c.geral.RetirarAcentos = e.semAcentos;
    c.ws.RetornoWS = e.resposta;
    // The provider's group comes first and the service's second. The result is the content inside
    // the group, without the group's own tags: GerarNfseResult yields "<x>1</x>".
    EXPECT_EQ(S(c.ws.ExtractResponse(QLatin1String(e.grupoMsg), QLatin1String(e.grupoServico))), e.esperado);
}

// nome becomes part of the test name, so it has to be unique in the table and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Respostas, ListaNFSeExtracao, ::testing::ValuesIn(kExtracoes),
                         [](const ::testing::TestParamInfo<TCasoExtracao>& i) { return std::string(i.param.nome); });

// ---- Merge --------------------------------------------------------------------------------------

QString SPConsulta(bool comChave)
{
    QString xml = QStringLiteral("<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho>");
    // The key ties RPS 34 of series B to note 901, matching the document the tests load. The alert
    // is added with or without it.
    if (comChave)
        xml += QStringLiteral(
            "<ChaveNFeRPS><ChaveNFe><NumeroNFe>901</NumeroNFe><CodigoVerificacao>CV9</CodigoVerificacao>"
            "</ChaveNFe><ChaveRPS><SerieRPS>B</SerieRPS><NumeroRPS>34</NumeroRPS></ChaveRPS></ChaveNFeRPS>");
    return xml + QStringLiteral("<Alerta><Codigo>204</Codigo><Descricao>Aviso</Descricao></Alerta></RetornoConsulta>");
}

QString DSFAlertas(std::initializer_list<const char*> codigos)
{
    QString xml = QStringLiteral("<RetornoConsulta>");
    // arg replaces both occurrences of %1, so "203" gives the code 203 and the description "d203".
    for (const char* c : codigos)
        xml += QStringLiteral("<Alerta><Codigo>%1</Codigo><Descricao>d%1</Descricao></Alerta>").arg(QLatin1String(c));
    return xml + QStringLiteral("</RetornoConsulta>");
}

// A note is matched by RPS number and series together. The document with the same number and
// another series has to stay untouched.
TEST(ListaNFSeMerge, NumeroComOutraSerieViraDocumentoNovo)
{
    Componente c;
    NotaFiscal& outra = c.Rps("42", "B");
    // "042" has to match the "42" of the answer, so leading zeros do not count in the comparison.
    NotaFiscal& mesma = c.Rps("042", "A");
    ASSERT_TRUE(c.Ler(Lote(CompNfse(QStringLiteral("101"), QStringLiteral("42"), QStringLiteral("A")) +
                           CompNfse(QStringLiteral("102"), QStringLiteral("43"), QStringLiteral("C")))));
    ASSERT_EQ(c.nfse.NotasFiscais().Count(), 3);
    EXPECT_FALSE(outra.Confirmed);
    EXPECT_TRUE(outra.NFSe().Numero.isEmpty());
    EXPECT_TRUE(mesma.Confirmed);
    EXPECT_EQ(S(mesma.NFSe().Numero), "101");
    // RPS 43 of series C matches neither loaded document, so its note is appended behind them, at
    // index 2.
    EXPECT_EQ(S(c.nfse.NotasFiscais().ItemAt(2).NFSe().Numero), "102");
    EXPECT_EQ(S(c.nfse.NotasFiscais().ItemAt(2).NFSe().IdentificacaoRps.Serie), "C");
}

TEST(ListaNFSeMerge, SPCopiaSoAChaveQueVeio)
{
    {
        Componente c;
        c.ws.Provedor = proSP;
        NotaFiscal& n = c.Rps("34", "B");
        // Set beforehand because the answer has no batch number: the merge must keep what the
        // answer does not bring.
        n.NFSe().NumeroLote = QStringLiteral("L5");
        EXPECT_TRUE(c.Ler(SPConsulta(true)));
        EXPECT_TRUE(n.Confirmed);
        EXPECT_EQ(S(n.NFSe().Numero), "901");
        EXPECT_EQ(S(n.NFSe().CodigoVerificacao), "CV9");
        EXPECT_EQ(S(n.NFSe().SeriePrestacao), "B");
        EXPECT_EQ(S(n.NFSe().NumeroLote), "L5");
        // This answer has no protocol of its own, and the note's verification code takes its
        // place.
        EXPECT_EQ(S(c.ws.Protocolo), "CV9");
        // The key's message has no text, yet it counts as a message.
        EXPECT_EQ(S(c.ws.Msg), "\r\n\r\nAviso\r\n\r\n");
    }
    {
        Componente c;
        c.ws.Provedor = proSP;
        NotaFiscal& n = c.Rps("34", "B");
        // Still true without a key, so a true result does not mean that a document was confirmed.
        EXPECT_TRUE(c.Ler(SPConsulta(false)));
        EXPECT_FALSE(n.Confirmed);
        EXPECT_TRUE(n.NFSe().Numero.isEmpty());
    }
    {
        Componente c;
        c.ws.Provedor = proSP;
        EXPECT_TRUE(c.Ler(SPConsulta(true)));
        // Unlike the ABRASF batch above, a key that matches no loaded document does not create
        // one.
        EXPECT_EQ(c.nfse.NotasFiscais().Count(), 0);
    }
}

// IPM and EgoverneISS answer for the one document sent: without one nothing is completed.
TEST(ListaNFSeMerge, IPMEEgoverneSoComDocumento)
{
    const struct {
        TnfseProvedor provedor;
        const char* xml;
    } casos[] = {
        {proIPM,
         "<retorno><mensagem><codigo>00001 - Sucesso</codigo></mensagem><numero_nfse>12</numero_nfse></retorno>"},
        {proEgoverneISS, "<EmitirResponse><Erro>false</Erro><Numero>12</Numero></EmitirResponse>"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.xml);
        for (bool comDocumento : {false, true}) {
            // A new component for each round, so the number 12 cannot be left over from the round
            // before.
            Componente c;
            c.ws.Provedor = caso.provedor;
            if (comDocumento) c.Rps("1", "A");
            EXPECT_NO_THROW(c.Ler(QLatin1String(caso.xml)));
            ASSERT_EQ(c.nfse.NotasFiscais().Count(), comDocumento ? 1 : 0);
            if (comDocumento) { EXPECT_EQ(S(c.nfse.NotasFiscais().ItemAt(0).NFSe().Numero), "12"); }
        }
    }
}

// In these rows the last code decides: 203 after 999 succeeds, and 999 after 203 fails. L000 is
// the exception, since it may follow 203 without undoing the success.
TEST(ListaNFSeMerge, IssDSFCodigo203)
{
    const struct {
        std::initializer_list<const char*> codigos;
        bool ok;
    } casos[] = {
        {{"203"}, true}, {{"203", "L000"}, true}, {{"203", "999"}, false}, {{"999", "203"}, true}, {{"999"}, false}};
    for (const auto& caso : casos) {
        Componente c;
        c.ws.Provedor = proIssDSF;
        const QString xml = DSFAlertas(caso.codigos);
        SCOPED_TRACE(S(xml));
        EXPECT_EQ(c.Ler(xml), caso.ok);
    }
}

TEST(ListaNFSeMerge, SituacaoEmProcessamentoAteOClear)
{
    Componente c;
    c.Ler(Lote(CompNfse(QStringLiteral("101"), QStringLiteral("42")), QStringLiteral("<Situacao>2</Situacao>")));
    EXPECT_TRUE(c.ws.EmProcessamento);
    ASSERT_TRUE(c.ws.RetornoLista);
    // Clear also drops the parsed list, so RetornoLista has to be tested before it is used again.
    c.ws.Clear();
    EXPECT_FALSE(c.ws.EmProcessamento);
    EXPECT_FALSE(c.ws.RetornoLista);
    // The same situation 2 with no note in the list leaves the flag off. Clear has to run first,
    // or the flag from the first answer could hide the result.
    c.Ler(Lote(QString(), QStringLiteral("<Situacao>2</Situacao>")));
    EXPECT_FALSE(c.ws.EmProcessamento);
}

TEST(ListaNFSeMerge, NomeCurtoEModeloVazio)
{
    Componente c;
    c.arquivos.NomeLongoNFSe = false;
    c.geral.RetornoNFSe.clear();
    ASSERT_TRUE(c.Ler(Lote(CompNfse(QStringLiteral("7"), QStringLiteral("3"), QStringLiteral("S1")))));
    const NotaFiscal& n = c.nfse.NotasFiscais().ItemAt(0);
    EXPECT_EQ(S(QFileInfo(n.NFSeFileName).fileName()), "7S1-nfse.xml");
    // Makes sure the two comparisons below are not between empty texts. With no template the
    // note's XML is used without a wrapper, and the file still gets the declaration.
    ASSERT_FALSE(n.NFSe().XML.isEmpty());
    EXPECT_EQ(S(n.NFSeXml), S(n.NFSe().XML));
    EXPECT_EQ(S(LerArquivo(n.NFSeFileName)), S(kDeclaracao + n.NFSe().XML));
}

TEST(ListaNFSeMerge, GovernaSoComConsulta)
{
    {
        Componente c;
        c.ws.Provedor = proGoverna;
        // An empty answer with no document loaded is a failure, and no document is made up for it.
        EXPECT_FALSE(c.Ler(QString()));
        EXPECT_EQ(c.nfse.NotasFiscais().Count(), 0);
    }
    {
        Componente c;
        c.ws.Provedor = proGoverna;
        c.Rps("1", "");
        // The cancelled state gives a message and a true result, but the loaded document is not
        // marked as confirmed.
        EXPECT_TRUE(c.Ler(QStringLiteral("<InfRetConsultaNotCan><SitCan>S</SitCan></InfRetConsultaNotCan>")));
        EXPECT_EQ(c.nfse.NotasFiscais().Count(), 1);
        EXPECT_FALSE(c.nfse.NotasFiscais().ItemAt(0).Confirmed);
        EXPECT_EQ(S(c.ws.Msg), "Nota cancelada!\r\n\r\n");
        EXPECT_TRUE(QDir(c.pasta.path()).entryList(QDir::Files).isEmpty());
    }
}

// ProTecnos answers the synchronous send with the batch alone: its date and protocol are the call's,
// and its empty date "0001-01-01" is none.
TEST(ListaNFSeMerge, ProTecnosSoComOLote)
{
    // A TDateTime counts days, so the date and the time of day are simply added: 10:00 is 10/24 of
    // a day on top of 2024-01-02. The empty date has to end as 0.
    const struct {
        const char* data;
        bool ok;
        rtl::TDateTime recebimento;
    } casos[] = {{"2024-01-02T10:00:00", true, rtl::EncodeDate(2024, 1, 2) + rtl::EncodeTime(10, 0, 0, 0)},
                 {"0001-01-01T00:00:00", false, 0}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.data);
        Componente c;
        c.ws.Provedor = ProTecnos;
        // Replaces the batch query set by the constructor and has to be in place before Ler, since
        // this case is about the synchronous send.
        c.ws.ServicoNFSe = TnfseServico::nsRecepcaoLoteSincrono;
        c.Rps("1", "A");
        EXPECT_EQ(
            c.Ler(QStringLiteral("<EnviarLoteRpsSincronoResposta><NumeroLote>5</NumeroLote><Protocolo>P5</Protocolo>"
                                 "<DataRecebimento>%1</DataRecebimento></EnviarLoteRpsSincronoResposta>")
                      .arg(QLatin1String(caso.data))),
            caso.ok);
        EXPECT_EQ(c.ws.DataRecebimento, caso.recebimento);
        // The protocol is taken over even when the empty date makes the call return false.
        EXPECT_EQ(S(c.ws.Protocolo), "P5");
        EXPECT_FALSE(c.nfse.NotasFiscais().ItemAt(0).Confirmed);
    }
}

// Answers from outside: read without raising, and every file written stays in the NFS-e folder.
TEST(ListaNFSeMerge, RespostasHostis)
{
    // Four shapes of answer: a batch cut after 300 characters, one with a namespace prefix on each
    // tag, one that declares nested entities, and one with path parts in the number and the
    // series, which both go into the file name. In the third, b is four times "aaaa" and c four
    // times b, so "&c;" would stand for 64 letters.
    const QString hostis[] = {
        Lote(CompNfse(QStringLiteral("101"), QStringLiteral("42"))).left(300),
        QStringLiteral(
            "<zz:ConsultarLoteRpsResposta xmlns:zz=\"urn:x\"><zz:ListaNfse><zz:CompNfse><zz:Nfse><zz:InfNfse>"
            "<zz:Numero>5</zz:Numero></zz:InfNfse></zz:Nfse></zz:CompNfse></zz:ListaNfse></"
            "zz:ConsultarLoteRpsResposta>"),
        QStringLiteral("<!DOCTYPE r [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;\">]>") +
            Lote(CompNfse(QStringLiteral("&c;"), QStringLiteral("1"))),
        Lote(CompNfse(QStringLiteral("../../x"), QStringLiteral("1"), QStringLiteral("/..\\y"))),
    };
    for (const QString& xml : hostis) {
        SCOPED_TRACE(S(xml.left(60)));
        Componente c;
        c.ws.RetornoWS = xml;
        // Goes through the extraction as well, unlike Ler, so neither step may raise on these
        // texts. The result of the reading is left open.
        c.ws.RetWS = c.ws.ExtractResponse(QString(), QString());
        EXPECT_NO_THROW(c.ws.ReadNFSeList());
        const QString pasta = c.PastaNotas();
        // QFileInfo::path has no trailing separator, so one is added to match PastaNotas.
        for (const auto& n : c.nfse.NotasFiscais())
            EXPECT_EQ(S(QFileInfo(n->NFSeFileName).path() + QLatin1Char('/')), S(pasta));
        // Searches the disk too, since a file could have been written that no document in the list
        // points to.
        QDirIterator it(c.pasta.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) EXPECT_EQ(S(QFileInfo(it.next()).path() + QLatin1Char('/')), S(pasta));
        // Only the answer with entities contains this word. It has to be refused as a whole, with
        // the reason in Msg and no document added.
        if (xml.contains(QLatin1String("DOCTYPE"))) {
            EXPECT_EQ(c.nfse.NotasFiscais().Count(), 0);
            EXPECT_TRUE(c.ws.Msg.contains(nfse::kDoctypeNaoAceito));
        }
    }
}

} // namespace
} // namespace nfse_lista_merge_test
