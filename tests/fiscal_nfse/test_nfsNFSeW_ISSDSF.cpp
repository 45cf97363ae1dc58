// The ISSDSF RPS: its reviewed golden files, the signature text and digest against sha1sum, and
// the layout's rules (series, substitution, phones, cancellation, municipalities).

#include "NFSeFixturesPlanos.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/nfse/writers/nfsNFSeW_ISSDSF.h"
#include "tests/support/Golden.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace nfse_issdsf_writer_test {
namespace {

using namespace nfse;
using namespace nfse_fixtures;

std::string S(const QString& s) { return s.toStdString(); }

// The golden files of both flat layouts.
TEST(NfseWriterPlanos, GoldenFilesByteForByte)
{
    // Both flat layouts share this list, which is checked for well-formed XML in a single call
    // after the loop.
    QStringList xmls;
    for (const TCasoGoldenPlano& c : kCasosGoldenPlanos) {
        SCOPED_TRACE(c.arquivo);
        // The whole case is passed, so filling and writing happen in one step, with no chance to
        // change the record in between.
        const TEscrita e = EscreverPlano(c);
        const QString xml = CaminhoGolden(c.arquivo);
        EXPECT_TRUE(golden::Matches(xml, e.xml));
        const QString alertas = QString(xml).replace(QStringLiteral(".xml"), QStringLiteral(".alerts"));
        EXPECT_TRUE(golden::Matches(alertas, TextoAlertas(e.alertas)));
        EXPECT_EQ(e.ok, e.alertas.isEmpty());
        // Every case has the same id, the bare RPS number, whichever of the two layouts wrote it.
        EXPECT_EQ(S(e.id), kNumeroRps);
        xmls << e.xml;
    }
    QString saida;
    EXPECT_TRUE(BemFormados(xmls, &saida)) << S(saida);
}

// The independent digest of a text, one byte per character.
QString Sha1sum(const QString& texto)
{
    QProcess p;
    // Started without arguments, sha1sum reads its standard input. The program must be on the PATH
    // of the machine that runs the tests.
    p.start(QStringLiteral("sha1sum"), {});
    p.write(texto.toLatin1());
    // Closing the channel signals the end of the input. Without it sha1sum would keep waiting and
    // the call below would run into its 60 seconds.
    p.closeWriteChannel();
    // Also reached when the program cannot be started. The text can never equal a digest, so the
    // comparison fails and shows the reason.
    if (!p.waitForFinished(60000)) return QStringLiteral("(sha1sum did not finish)");
    // The output is the digest, spaces and a dash for standard input. The part before the first
    // space is the digest alone.
    return QString::fromLatin1(p.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

// Keeps a filled record together with its writer, so a test can change n, run, and then ask the
// writer for its signature text, digest and status.
struct TEscritorDSF {
    TNFSe n;
    // The writer points at the n of this same object. Members are built in the order of
    // declaration, so n has to stay above w, and the object should not be copied or moved, as the
    // pointer would still refer to the old n.
    TNFSeW w{&n};
    TEscritorDSF(TnfseProvedor provedor = TnfseProvedor::proIssDSF)
    {
        PreencherPlano(n, TModelo::Completo);
        w.SetLayOutXML(TLayOutXML::loISSDSF);
        Configurar(w.NFSeWClass(), provedor);
    }
    // The cast to a reference throws std::bad_cast if the layout set in the constructor gave
    // another writer class, so a wrong setup fails at once.
    TNFSeW_ISSDSF& Dsf() { return dynamic_cast<TNFSeW_ISSDSF&>(w.NFSeWClass()); }
    // The record is read when this runs, so changes to n must be made before the call.
    TEscrita Rodar() { return Escrever(n, w); }
};

// Text and digest are checked separately: the text against the table, the digest against sha1sum
// of the expected text, not of the text the writer produced. An error in one therefore cannot
// cover an error in the other.
TEST(NfseWriterISSDSF, SignatureTextAndDigest)
{
    const struct {
        const char* nome;
        std::function<void(TNFSe&)> ajuste;
        // The literals of a row join into one text of fixed widths: 11, 5, 12, 8, 2, 1, 1, 15, 15,
        // 10 and 14 characters. The first amount is services less deductions in cents, so 1500.00
        // less 100.00 gives 000000000140000.
        const char* texto;
    } casos[] = {
        {"every piece filled", [](TNFSe&) {},
         "00000123456"
         "A1   "
         "000000000123"
         "20260315"
         "T "
         "N"
         "N"
         "000000000140000"
         "000000000010000"
         "0006201501"
         "98765432000198"},
        {"empty series and 12.5 without deductions",
         [](TNFSe& n) {
             // An empty series becomes five spaces here, which keeps the later positions in place.
             // The NF that the XML shows for an empty series does not enter the signature.
             n.IdentificacaoRps.Serie.clear();
             // 12.50 is 1250 cents, filled with zeros on the left to 15 digits.
             n.Servico.Valores.ValorServicos = Currency(12.5);
             n.Servico.Valores.ValorDeducoes = Currency(0);
         },
         "00000123456"
         "     "
         "000000000123"
         "20260315"
         "T "
         "N"
         "N"
         "000000000001250"
         "000000000000000"
         "0006201501"
         "98765432000198"},
        {"substitution has no withheld letter",
         [](TNFSe& n) { n.Servico.Valores.IssRetido = TnfseIssRetido::irSubstituicao; },
         "00000123456"
         "A1   "
         "000000000123"
         "20260315"
         "T "
         "N"
         ""
         "000000000140000"
         "000000000010000"
         "0006201501"
         "98765432000198"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscritorDSF e;
        c.ajuste(e.n);
        const TEscrita r = e.Rodar();
        const QString texto = e.Dsf().TextoAssinatura();
        EXPECT_EQ(S(texto), c.texto);
        const QString digest = e.Dsf().Assinatura();
        EXPECT_EQ(digest.length(), 40);
        EXPECT_EQ(S(digest), S(Sha1sum(QString::fromLatin1(c.texto))));
        // The digest asked for after the run must be the one already written into the document.
        EXPECT_TRUE(r.xml.contains(QStringLiteral("<Assinatura>") + digest + QStringLiteral("</Assinatura>")));
    }
    TEscritorDSF todos;
    // The widths add up to 94. No run came before this call, so the text is built from the record
    // itself and follows each later change to it.
    EXPECT_EQ(todos.Dsf().TextoAssinatura().length(), 94);
    todos.n.Servico.Valores.IssRetido = TnfseIssRetido::irSubstituicao;
    // Substitution has no letter for its one-character place and no space is put there, so
    // everything after it moves one position to the left.
    EXPECT_EQ(todos.Dsf().TextoAssinatura().length(), 93);
    // Deductions above the services value: the provider's digits, without the sign.
    todos.n.Servico.Valores.IssRetido = TnfseIssRetido::irNaoRetido;
    // 1500.00 less 1600.00 is -100.00, which must appear as 10000 cents with no minus.
    todos.n.Servico.Valores.ValorDeducoes = Currency(1600);
    // The amount starts at position 40, after 11+5+12+8+2+1+1 characters. That holds only because
    // the withheld letter was restored first; under substitution it would start at 39.
    EXPECT_EQ(S(todos.Dsf().TextoAssinatura().mid(40, 15)), "000000000010000");
}

// Besides its own expectations, every row is checked for the root element, the signature as first
// child and the status letter. The phone rows show the split: the last eight digits are the number
// and what precedes them is the DDD, so "011 3333-4444" gives 011, and eight digits give an empty
// one.
TEST(NfseWriterISSDSF, LayoutRules)
{
    using enum TnfseProvedor;
    const struct {
        const char* nome;
        TnfseProvedor provedor;
        std::function<void(TNFSe&)> ajuste;
        std::vector<std::pair<const char*, const char*>> elementos; // "(none)": left out
        const char* alerta;                                         // in some alert line; "" none expected
    } casos[] = {
        {"root, series default and SeriePrestacao",
         proIssDSF,
         [](TNFSe& n) { n.IdentificacaoRps.Serie.clear(); },
         {{"SerieRPS", "NF"},
          {"SeriePrestacao", "99"},
          {"SerieRPSSubstituido", "(none)"},
          {"NumeroNFSeSubstituida", "(none)"},
          {"NumeroRPSSubstituido", "(none)"},
          {"CodigoServico", "(none)"},
          {"DocTomadorEstrangeiro", ""}},
         ""},
        {"substitution writes all three",
         proIssDSF,
         [](TNFSe& n) {
             n.RpsSubstituido.Numero = QStringLiteral("12");
             // With a number but no series, the series falls back to NF and the number 12 fills
             // both number elements.
             n.RpsSubstituido.Serie.clear();
         },
         {{"SerieRPSSubstituido", "NF"}, {"NumeroNFSeSubstituida", "12"}, {"NumeroRPSSubstituido", "12"}},
         ""},
        {"proCTA: service code, no foreign document",
         proCTA,
         [](TNFSe&) {},
         {{"CodigoServico", "0107"}, {"DocTomadorEstrangeiro", "(none)"}},
         ""},
        {"ten digits",
         proIssDSF,
         [](TNFSe& n) { n.Tomador.Contato.Telefone = QStringLiteral("(11) 3333-4444"); },
         {{"DDDTomador", "11"},
          {"TelefoneTomador", "33334444"},
          {"DDDPrestador", "19"},
          {"TelefonePrestador", "32321010"}},
         ""},
        {"eleven digits",
         proIssDSF,
         [](TNFSe& n) { n.Tomador.Contato.Telefone = QStringLiteral("011 3333-4444"); },
         {{"DDDTomador", "011"}, {"TelefoneTomador", "33334444"}},
         ""},
        {"eight digits",
         proIssDSF,
         [](TNFSe& n) { n.Tomador.Contato.Telefone = QStringLiteral("3333-4444"); },
         {{"DDDTomador", ""}, {"TelefoneTomador", "33334444"}},
         ""},
        {"cancelled without reason",
         proIssDSF,
         [](TNFSe& n) { n.Status = TnfseStatusRPS::srCancelado; },
         {{"SituacaoRPS", "C"}, {"MotCancelamento", ""}},
         "MotCancelamento"},
        {"normal without reason", proIssDSF, [](TNFSe&) {}, {{"SituacaoRPS", "N"}, {"MotCancelamento", "(none)"}}, ""},
        {"no deductions and no items",
         proIssDSF,
         [](TNFSe& n) {
             // With both lists empty the group elements themselves must be absent, not written
             // empty.
             n.Servico.Deducao.Clear();
             n.Servico.ItemServico.Clear();
         },
         {{"Deducoes", "(none)"}, {"Itens", "(none)"}},
         ""},
        {"deduction codes",
         proIssDSF,
         [](TNFSe&) {},
         {{"DeducaoPor", "Valor"},
          {"TipoDeducao", "Despesas com Subempreitada"},
          {"CPFCNPJReferencia", "45723174000110"}},
         ""},
        {"municipalities as TOM codes with names",
         proIssDSF,
         [](TNFSe&) {},
         {{"CidadeTomador", "7107"},
          {"CidadeTomadorDescricao", "Sao Paulo/SP"},
          {"MunicipioPrestacao", "7107"},
          {"MunicipioPrestacaoDescricao", "Sao Paulo/SP"},
          {"TipoRecolhimento", "A"},
          {"Operacao", "A"},
          {"Tributacao", "T"}},
         ""},
        {"empty taker municipality",
         proIssDSF,
         [](TNFSe& n) { n.Tomador.Endereco.CodigoMunicipio.clear(); },
         {{"CidadeTomador", ""}, {"CidadeTomadorDescricao", ""}, {"BairroTomador", "Centro"}, {"Itens", "<Item>"}},
         "CidadeTomador"},
        {"non-numeric service municipality",
         proIssDSF,
         [](TNFSe& n) { n.Servico.CodigoMunicipio = QStringLiteral("SP"); },
         {{"MunicipioPrestacao", ""}, {"Operacao", "A"}},
         "MunicipioPrestacao"},
        {"substitution: no collection code",
         proIssDSF,
         [](TNFSe& n) { n.Servico.Valores.IssRetido = TnfseIssRetido::irSubstituicao; },
         {{"TipoRecolhimento", ""}},
         "TipoRecolhimento"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscritorDSF e(c.provedor);
        c.ajuste(e.n);
        const TEscrita r = e.Rodar();
        EXPECT_TRUE(r.xml.startsWith(QStringLiteral("<RPS Id=\"rps:123\"><Assinatura>"))) << S(r.xml.left(60));
        EXPECT_TRUE(r.xml.endsWith(QStringLiteral("</RPS>")));
        for (const auto& [tag, valor] : c.elementos) {
            const QString v = Elemento(r.xml, QString::fromLatin1(tag));
            // The content of Itens is nested markup, so "<Item>" asks only for how it begins. The
            // QByteArrayView makes this a comparison of content, where == on two char pointers
            // would compare addresses.
            if (QByteArrayView(valor) == "<Item>") EXPECT_TRUE(v.startsWith(QStringLiteral("<Item>"))) << tag;
            else EXPECT_EQ(S(v), valor) << tag;
        }
        const QString alertas = r.alertas.join(QLatin1Char('\n'));
        // Unlike a row that names an alert, a row with an empty text must finish without any.
        if (*c.alerta) EXPECT_TRUE(alertas.contains(QString::fromLatin1(c.alerta))) << S(alertas);
        else EXPECT_TRUE(r.ok) << S(alertas);
        // Situacao is read after the run and must agree with the status of the record in every
        // row, not just in the cancelled one.
        EXPECT_EQ(S(e.Dsf().Situacao), e.n.Status == TnfseStatusRPS::srCancelado ? "C" : "N");
    }
}

TEST(NfseWriterISSDSF, AnEmptyIdentifierIsRefused)
{
    TEscritorDSF e;
    // The constructor has already configured the writer, so the identifier is cleared afterwards.
    // GerarXml is then called directly, to see the exception itself.
    e.w.NFSeWClass().Identificador.clear();
    EXPECT_THROW(e.w.GerarXml(), ERvdDFeException);
    // A text that is not empty can be refused too: quotes and spaces cannot be part of an XML
    // attribute name.
    e.w.NFSeWClass().Identificador = QStringLiteral("Id\" x=\"1");
    EXPECT_THROW(e.w.GerarXml(), ERvdDFeException);
}

} // namespace
} // namespace nfse_issdsf_writer_test
