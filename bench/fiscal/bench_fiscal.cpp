// An NF-e of 50 items written, signed and validated against nfe_v4.00.xsd on one thread, beside
// OpenSSL's own RSA-2048 signing rate on one core (openssl speed): prints documents and RSA
// signatures per second and their ratio (the target: building and signing at a third of the RSA
// rate), for the writer and facade called directly and for the document collection
// (NotaFiscal.Assinar, which writes, then NotaFiscal.Validar). Validation is timed apart beside
// libxml2's own of the same bytes with the schema compiled once (target: within 1.2 times). The
// certificate is made by the tests' script. Beside them, the situation answer read with 1,000 and
// 10,000 events, whose time must grow with the count.

#include "bench/LibXml2Floor.h"
#include "fiscal/core/ssl/RvdDFeSSL.h"
#include "fiscal/core/ssl/RvdLibXml2.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/messages/dfeConsSitNFe.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/model/dfeNFeRegras.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/rtl/DateUtils.h"
#include "tests/fiscal_issuing/SaleFixtures.h"
#include "tests/fiscal_nfe/Nota50Itens.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace nfe;

namespace {

QString gCertificados;

QString Esquema() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/nfe_v4.00.xsd"); }

void Configurar(dfe::TDFeSSL& ssl)
{
    ssl.SetSSLCryptLib(dfe::cryOpenSSL);
    ssl.SetSSLXmlSignLib(dfe::xsLibXml2);
    ssl.SetArquivoPFX(gCertificados + QStringLiteral("/empresa.pfx"));
    ssl.SetSenha("1234");
    ssl.CarregarCertificadoSeNecessario();
}

// The writer's UTF-8 bytes, which the signer reads as they are.
QByteArray Escrever(TNFe& n, bool identar = false)
{
    TNFeW w(n);
    w.SetTextoUTF16(false);
    w.Gerador().Opcoes.IdentarXML = identar;
    w.GerarXml();
    return w.XmlUTF8();
}

// The sale the builder reads: its rows as the database would give them.
struct TVendaPreCarregada {
    std::vector<issuing::sale::TBuildLine> Linhas;
    issuing::sale::TBuildCompany Empresa = salefixture::Company();
    issuing::sale::TRecipient Destinatario = salefixture::CompanyCustomer();
    issuing::sale::TBuildSale Venda = salefixture::NFeSale();
    issuing::sale::TBuildOptions Opcoes = salefixture::Options(false, 123);
    TVendaPreCarregada()
    {
        for (int i = 0; i < 50; ++i)
            Linhas.push_back(salefixture::Goods(101 + i, "Produto de teste", 2, Currency(10) + Currency(i), 0, "102"));
    }
};

// No file is saved: the signed document's safe save (a synced write and a rename per document) is
// disk time, not building or signing.
void ConfigurarComponente(dfe::TRvdNFe& componente)
{
    componente.Configuracoes().Geral().Salvar = false;
    componente.Configuracoes().Arquivos().Salvar = false;
    componente.SSL().SetSSLCryptLib(dfe::cryOpenSSL);
    componente.SSL().SetSSLXmlSignLib(dfe::xsLibXml2);
    componente.SSL().SetArquivoPFX(gCertificados + QStringLiteral("/empresa.pfx"));
    componente.SSL().SetSenha("1234");
}

// MIRAV_BENCH_SAIDA=<folder>: the documents the benchmark measures are written there instead, so a
// change to the hot path can be compared byte for byte (with MIRAV_BENCH_CERTIFICADOS naming a
// fixed certificate folder, the signatures compare too).
int GravarDocumentos(const QString& pasta)
{
    dfe::TDFeSSL ssl;
    Configurar(ssl);
    TNFe n;
    PreencherNota50Itens(n);
    QString erro;
    for (const bool identar : {false, true}) {
        const QByteArray escrito = Escrever(n, identar);
        const QString sufixo = identar ? QStringLiteral("-identado") : QString();
        auto gravar = [&](const QString& nome, const QByteArray& dados) {
            QFile f(pasta + QLatin1Char('/') + nome + sufixo + QStringLiteral(".xml"));
            return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
        };
        if (!gravar(QStringLiteral("escrito"), escrito)) return 1;
        for (const dfe::TSSLDgst d : {dfe::dgstSHA1, dfe::dgstSHA256}) {
            ssl.SSLDgst = d;
            const QByteArray assinado = ssl.AssinarUTF8(escrito, "NFe", "infNFe");
            // The layout's schema admits SHA-1 only.
            if (d == dfe::dgstSHA1 && !ssl.ValidarUTF8(assinado, Esquema(), erro)) {
                std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
                return 1;
            }
            if (!gravar(QStringLiteral("assinado-") + dfe::SSLDgstName(d), assinado)) return 1;
        }
        ssl.SSLDgst = dfe::dgstSHA1;
    }
    // The sale's document, as the builder benchmark signs it.
    const TVendaPreCarregada v;
    dfe::TRvdNFe componente;
    ConfigurarComponente(componente);
    dfe::NotaFiscal& nota = componente.NotasFiscais().Add();
    const issuing::sale::TBuiltDocument construido =
        issuing::sale::BuildDocument(v.Empresa, v.Destinatario, v.Venda, v.Linhas, v.Opcoes, nota.NFe());
    auto gravarVenda = [&](const QString& nome, const QByteArray& dados) {
        QFile f(pasta + QLatin1Char('/') + nome);
        return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
    };
    if (!gravarVenda(QStringLiteral("venda.txt"), construido.Txt.join(QLatin1Char('\n')).toUtf8())) return 1;
    if (!gravarVenda(QStringLiteral("venda-escrito.xml"), nota.GerarXML().toUtf8())) return 1;
    nota.Assinar();
    if (!gravarVenda(QStringLiteral("venda-assinado.xml"), nota.XMLAssinado().toUtf8())) return 1;
    return 0;
}

// The target: the document built and signed. One writer for every document, as the document
// collection keeps one per note.
void BM_EscreverAssinar(benchmark::State& state)
{
    dfe::TDFeSSL ssl;
    Configurar(ssl);
    TNFe n;
    PreencherNota50Itens(n);
    TNFeW w(n);
    w.SetTextoUTF16(false);
    for (auto _ : state) {
        w.GerarXml();
        benchmark::DoNotOptimize(ssl.AssinarUTF8(w.XmlUTF8(), "NFe", "infNFe"));
    }
    state.counters["documentos_por_segundo"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscreverAssinar)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The sale's document built by the sale-to-document builder from rows read before the loop (no
// database in the timed part: the TXT records, their reading into the model, the corrections),
// then written and signed through the document collection.
void BM_ConstruirVendaAssinar(benchmark::State& state)
{
    dfe::TRvdNFe componente;
    ConfigurarComponente(componente);
    const TVendaPreCarregada v;
    for (auto _ : state) {
        componente.NotasFiscais().Clear();
        dfe::NotaFiscal& n = componente.NotasFiscais().Add();
        issuing::sale::BuildDocument(v.Empresa, v.Destinatario, v.Venda, v.Linhas, v.Opcoes, n.NFe());
        n.Assinar();
        benchmark::DoNotOptimize(n.XMLAssinado());
    }
    state.counters["documentos_por_segundo"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ConstruirVendaAssinar)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_EscreverAssinarValidar(benchmark::State& state)
{
    dfe::TDFeSSL ssl;
    Configurar(ssl);
    TNFe n;
    PreencherNota50Itens(n);
    const QString esquema = Esquema();
    QString erro;
    for (auto _ : state) {
        const QByteArray assinado = ssl.AssinarUTF8(Escrever(n), "NFe", "infNFe");
        if (!ssl.ValidarUTF8(assinado, esquema, erro)) {
            state.SkipWithError(erro.toStdString().c_str());
            break;
        }
    }
    state.counters["documentos_por_segundo"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EscreverAssinarValidar)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The same through the document collection: Assinar writes, signs and reads the signature
// back; Validar picks the schema and validates the NFe element.
void BM_NotaFiscalAssinarValidar(benchmark::State& state)
{
    dfe::TRvdNFe componente;
    componente.Configuracoes().Arquivos().SetPathSchemas(QCoreApplication::applicationDirPath() +
                                                         QStringLiteral("/Schemas/"));
    componente.Configuracoes().Arquivos().Salvar = false;
    Configurar(componente.SSL());
    dfe::NotaFiscal& nota = componente.NotasFiscais().Add();
    PreencherNota50Itens(nota.NFe());
    for (auto _ : state) {
        try {
            nota.Assinar();
            nota.Validar();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["documentos_por_segundo"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NotaFiscalAssinarValidar)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// The three steps alone, to see where the time goes.
void BM_Escrever(benchmark::State& state)
{
    TNFe n;
    PreencherNota50Itens(n);
    for (auto _ : state) benchmark::DoNotOptimize(Escrever(n));
}
BENCHMARK(BM_Escrever)->Unit(benchmark::kMicrosecond);

void BM_Assinar(benchmark::State& state)
{
    dfe::TDFeSSL ssl;
    Configurar(ssl);
    TNFe n;
    PreencherNota50Itens(n);
    const QByteArray xml = Escrever(n);
    for (auto _ : state) benchmark::DoNotOptimize(ssl.AssinarUTF8(xml, "NFe", "infNFe"));
}
BENCHMARK(BM_Assinar)->Unit(benchmark::kMicrosecond);

void BM_Validar(benchmark::State& state)
{
    dfe::TDFeSSL ssl;
    Configurar(ssl);
    TNFe n;
    PreencherNota50Itens(n);
    const QByteArray assinado = ssl.AssinarUTF8(Escrever(n), "NFe", "infNFe");
    const QString esquema = Esquema();
    QString erro;
    for (auto _ : state) benchmark::DoNotOptimize(ssl.ValidarUTF8(assinado, esquema, erro));
    state.counters["validacoes_por_segundo"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Validar)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The baseline of validation: libxml2 alone reading the same signed bytes and validating them
// against the same schema, compiled once before the loop.
void BM_ValidarLibXml2(benchmark::State& state)
{
    dfe::TDFeSSL ssl;
    Configurar(ssl);
    TNFe n;
    PreencherNota50Itens(n);
    const QByteArray assinado = ssl.AssinarUTF8(Escrever(n), "NFe", "infNFe");
    bench::ValidateWithLibXml2(state, assinado, Esquema());
    state.counters["validacoes_por_segundo"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ValidarLibXml2)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The authority's rules checked before signing, alone.
void BM_Regras(benchmark::State& state)
{
    TNFe n;
    PreencherNota50Itens(n);
    Escrever(n);
    if (!ValidarRegrasNFe(n).isEmpty()) {
        state.SkipWithError(ValidarRegrasNFe(n).first().Texto().toStdString().c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(ValidarRegrasNFe(n));
}
BENCHMARK(BM_Regras)->Unit(benchmark::kMicrosecond);

// Keeps the rate of the complete run for the summary.
class TRelatorio : public benchmark::ConsoleReporter {
public:
    std::vector<std::pair<std::string, double>> Documentos; // by benchmark
    double Validacoes = 0, ValidacoesLibXml2 = 0;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // The single run, or the median of repetitions: the other aggregates are no rates.
            if (r.repetitions > 1 ? r.aggregate_name != "median" : r.run_type != Run::RT_Iteration) continue;
            const std::string nome = r.run_name.function_name;
            const auto it = r.counters.find("documentos_por_segundo");
            if (it != r.counters.end()) {
                auto d =
                    std::find_if(Documentos.begin(), Documentos.end(), [&](const auto& e) { return e.first == nome; });
                if (d == Documentos.end()) Documentos.emplace_back(nome, it->second.value);
                else d->second = it->second.value;
            }
            const auto v = r.counters.find("validacoes_por_segundo");
            if (v != r.counters.end())
                (nome.find("LibXml2") != std::string::npos ? ValidacoesLibXml2 : Validacoes) = v->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// Microseconds per validation of xmllint --timing --repeat (100 runs) on the same signed document
// against the same schema, compiled once; 0 when xmllint is not there.
double XmllintMicrossegundos()
{
    dfe::TDFeSSL ssl;
    Configurar(ssl);
    TNFe n;
    PreencherNota50Itens(n);
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("nfe.xml")));
    if (!f.open(QIODevice::WriteOnly)) return 0;
    f.write(ssl.AssinarUTF8(Escrever(n), "NFe", "infNFe"));
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--timing"), QStringLiteral("--repeat"), QStringLiteral("--noout"),
             QStringLiteral("--schema"), Esquema(), f.fileName()});
    if (!p.waitForFinished(120000)) return 0;
    const QString saida = QString::fromUtf8(p.readAllStandardError());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("([0-9]+) iterations took ([0-9]+) ms")).match(saida);
    return m.hasMatch() && m.captured(1).toDouble() > 0 ? 1000.0 * m.captured(2).toDouble() / m.captured(1).toDouble()
                                                        : 0;
}

// RSA-2048 signatures per second of one core, as openssl speed measures them.
double AssinaturasRSAPorSegundo()
{
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("speed"), QStringLiteral("-seconds"), QStringLiteral("3"), QStringLiteral("rsa2048")});
    if (!p.waitForFinished(120000)) return 0;
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression linha(QStringLiteral("^rsa\\s+2048 bits\\s+\\S+s\\s+\\S+s\\s+([0-9.]+)"),
                                   QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = linha.match(saida);
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// A situation answer with n events read whole: the reader goes once through the list, so the time
// grows with n (1,000 against 10,000 events: about ten times, not a hundred or a thousand).
QString SituacaoComEventos(int n)
{
    const QString chave = QStringLiteral("51261211222333000181650010000001201000043217");
    QString xml =
        QStringLiteral("<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                       "<verAplic>MT_A2RL-4.00</verAplic><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                       "<cUF>51</cUF><dhRecbto>2026-12-18T10:21:05-04:00</dhRecbto><chNFe>") +
        chave + QStringLiteral("</chNFe>");
    for (int i = 1; i <= n; ++i)
        xml +=
            QStringLiteral(
                "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110110%1%2\">"
                "<cOrgao>51</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%1</chNFe>"
                "<dhEvento>2026-12-18T10:30:00-04:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>%3</nSeqEvento>"
                "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento>"
                "<xCorrecao>Correcao numero %3 do endereco do destinatario</xCorrecao></detEvento></infEvento>"
                "</evento><retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>MT_A2RL-4.00</verAplic>"
                "<cOrgao>51</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
                "<chNFe>%1</chNFe><tpEvento>110110</tpEvento><nSeqEvento>%3</nSeqEvento>"
                "<dhRegEvento>2026-12-18T10:30:05-04:00</dhRegEvento><nProt>15126000000%4</nProt></infEvento>"
                "</retEvento></procEventoNFe>")
                .arg(chave)
                .arg(i, 2, 10, QLatin1Char('0'))
                .arg(i)
                .arg(i, 4, 10, QLatin1Char('0'));
    return xml + QStringLiteral("</retConsSitNFe>");
}

void BM_SituacaoComEventos(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QString xml = SituacaoComEventos(n);
    for (auto _ : state) {
        TRetConsSitNFe r;
        r.Leitor.Arquivo = xml;
        if (!r.LerXml() || int(r.procEventoNFe.size()) != n) state.SkipWithError("resposta lida pela metade");
        benchmark::DoNotOptimize(r.procEventoNFe.size());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SituacaoComEventos)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gCertificados = qEnvironmentVariable("MIRAV_BENCH_CERTIFICADOS", dir.path());
    if (gCertificados == dir.path() &&
        QProcess::execute(QStringLiteral("bash"),
                          {QStringLiteral(MIRAV_SSL_SUPPORT_DIR "/make_test_certs.sh"), gCertificados}) != 0) {
        std::fprintf(stderr, "não foi possível gerar o certificado de teste\n");
        return 1;
    }
    if (qEnvironmentVariableIsSet("MIRAV_BENCH_SAIDA"))
        return GravarDocumentos(qEnvironmentVariable("MIRAV_BENCH_SAIDA"));
    benchmark::Initialize(&argc, argv);
    TRelatorio relatorio;
    // The RSA rate before and after the documents: on a shared machine the load moves during the
    // run, and their mean is what the documents met on average.
    const double rsaAntes = AssinaturasRSAPorSegundo();
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    if (!relatorio.Documentos.empty()) {
        const double rsaDepois = AssinaturasRSAPorSegundo();
        const double rsa = rsaAntes > 0 && rsaDepois > 0 ? (rsaAntes + rsaDepois) / 2 : std::max(rsaAntes, rsaDepois);
        std::printf("\nRSA-2048 (openssl speed, um núcleo): %.0f assinaturas/s (antes %.0f, depois %.0f)\n", rsa,
                    rsaAntes, rsaDepois);
        for (const auto& [nome, documentos] : relatorio.Documentos) {
            const bool venda = nome.find("BM_ConstruirVenda") == 0;
            const bool meta =
                venda || (nome.find("BM_EscreverAssinar") == 0 && nome.find("Validar") == std::string::npos);
            const char* caminho = venda ? "construir da venda e assinar"
                                  : nome.find("NotaFiscal") != std::string::npos
                                      ? "NotaFiscal.Assinar + NotaFiscal.Validar"
                                  : meta ? "escrever e assinar"
                                         : "escrever, assinar, validar";
            std::printf("NF-e de 50 itens (%s): %.0f documentos/s", caminho, documentos);
            if (rsa > 0) {
                std::printf(", %.1f%% da taxa RSA-2048", 100.0 * documentos / rsa);
                if (meta) std::printf(" (meta: 33,3%%, um terço)");
            }
            std::printf("\n");
        }
    }
    if (relatorio.Validacoes > 0 && relatorio.ValidacoesLibXml2 > 0)
        std::printf("Validação: %.0f µs, libxml2 com o schema compilado uma vez: %.0f µs, %.2f vezes (meta: até 1,2)\n",
                    1e6 / relatorio.Validacoes, 1e6 / relatorio.ValidacoesLibXml2,
                    relatorio.ValidacoesLibXml2 / relatorio.Validacoes);
    if (relatorio.Validacoes > 0) {
        const double xmllint = XmllintMicrossegundos();
        if (xmllint > 0)
            std::printf("Validação: %.0f µs, xmllint --timing --repeat: %.0f µs, %.2f vezes (meta: até 1,2)\n",
                        1e6 / relatorio.Validacoes, xmllint, 1e6 / relatorio.Validacoes / xmllint);
    }
    return 0;
}
