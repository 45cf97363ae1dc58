// What a user waits for when a batch is made ready: 50 ABRASF version 2 RPS written and signed one
// by one and the batch request signed, as SendBatch does before posting (saving off: a synced file
// write is disk time, not ours), beside one RSA-2048 signature of the same test key (BM_RSA). The
// target: the whole at most 1.5 times the time of 51 of those signatures. The batch's validation
// against a small schema of the batch is timed apart beside libxml2's own validation of the same
// bytes with the schema compiled once (target: within 1.2 times). The certificate is made by the
// tests' script.

#include "bench/LibXml2Floor.h"
#include "fiscal/core/ssl/RvdDFeSSL.h"
#include "fiscal/core/ssl/RvdLibXml2.h"
#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "tests/fiscal_nfse/NFSeFixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

using namespace nfse;

namespace {

QString gPasta;

void Gravar(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    if (f.open(QIODevice::WriteOnly)) f.write(dados);
}

const char* const kEsquema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:n="http://www.abrasf.org.br/nfse.xsd"
           targetNamespace="http://www.abrasf.org.br/nfse.xsd" elementFormDefault="qualified">
  <xs:element name="EnviarLoteRpsSincronoEnvio"><xs:complexType><xs:sequence>
    <xs:element name="LoteRps"><xs:complexType><xs:sequence>
      <xs:element name="NumeroLote" type="xs:positiveInteger"/>
      <xs:element name="QuantidadeRps" type="xs:positiveInteger"/>
      <xs:element name="ListaRps"><xs:complexType><xs:sequence>
        <xs:element name="Rps" maxOccurs="50"><xs:complexType><xs:sequence>
          <xs:any processContents="skip" maxOccurs="unbounded" namespace="##any"/>
        </xs:sequence></xs:complexType></xs:element>
      </xs:sequence></xs:complexType></xs:element>
    </xs:sequence>
    <xs:attribute name="Id" type="xs:ID"/><xs:attribute name="versao" type="xs:string"/>
    </xs:complexType></xs:element>
    <xs:any processContents="skip" minOccurs="0" namespace="http://www.w3.org/2000/09/xmldsig#"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>
)";

QString Esquema() { return gPasta + QStringLiteral("/lote.xsd"); }

// A component on an ABRASF version 2 provider with the company's certificate, saving off.
struct TComponente {
    TRvdNFSe nfse;
    TComponente()
    {
        TConfiguracoesNFSe& c = nfse.Configuracoes();
        c.Geral().PathIniCidades = gPasta;
        c.Geral().PathIniProvedor = gPasta;
        c.Geral().SetCodigoMunicipio(3550308);
        c.Arquivos().Salvar = false;
        c.WebServices().SetAmbiente(dfe::taHomologacao);
        dfe::TDFeSSL& ssl = nfse.SSL();
        ssl.SetSSLCryptLib(dfe::cryOpenSSL);
        ssl.SetSSLXmlSignLib(dfe::xsLibXml2);
        ssl.SetArquivoPFX(gPasta + QStringLiteral("/certs/empresa.pfx"));
        ssl.SetSenha("1234");
        ssl.CarregarCertificadoSeNecessario();
        for (int i = 1; i <= 50; ++i) {
            NotaFiscal& n = nfse.NotasFiscais().AddItem();
            nfse_fixtures::PreencherCompleto(n.NFSe());
            n.NFSe().IdentificacaoRps.Numero = QString::number(i);
            n.NFSe().Prestador.Cnpj = QStringLiteral("11222333000181");
        }
    }
    // The batch around the signed RPS, then signed itself.
    QString Lote()
    {
        TNotasFiscais& l = nfse.NotasFiscais();
        l.SignAll(true);
        QString rps;
        for (const auto& n : l) rps += n->SignedXml().mid(n->SignedXml().indexOf(QLatin1String("?>")) + 2);
        const QString lote = QStringLiteral("<EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                                            "<LoteRps Id=\"lote1\" versao=\"2.00\"><NumeroLote>1</NumeroLote>"
                                            "<QuantidadeRps>50</QuantidadeRps><ListaRps>") +
                             rps + QStringLiteral("</ListaRps></LoteRps></EnviarLoteRpsSincronoEnvio>");
        return l.SignBatch(lote, QStringLiteral("EnviarLoteRpsSincronoEnvio"), QStringLiteral("LoteRps"), true);
    }
};

void BM_RSA(benchmark::State& state)
{
    TComponente c;
    const QByteArray dados = "texto de uma assinatura";
    for (auto _ : state) benchmark::DoNotOptimize(c.nfse.SSL().CalcHash(dados, dfe::dgstSHA1, dfe::outBinary, true));
}
BENCHMARK(BM_RSA)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_LotePronto(benchmark::State& state)
{
    TComponente c;
    for (auto _ : state) benchmark::DoNotOptimize(c.Lote());
}
BENCHMARK(BM_LotePronto)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ValidarLote(benchmark::State& state)
{
    TComponente c;
    const QString lote = c.Lote();
    TNotasFiscais& l = c.nfse.NotasFiscais();
    for (auto _ : state) l.ValidateBatch(lote, Esquema());
}
BENCHMARK(BM_ValidarLote)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

void BM_ValidarLibXml2(benchmark::State& state)
{
    TComponente c;
    const QByteArray lote = c.Lote().toUtf8();
    bench::ValidateWithLibXml2(state, lote, Esquema());
}
BENCHMARK(BM_ValidarLibXml2)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

// Keeps each benchmark's time per iteration for the ratios: of its single run, or the median of
// its repetitions (the repetitions' own runs and the other aggregates are not the figure).
class TRelatorio : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Tempos; // nanoseconds per iteration, by the benchmark's function
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0 &&
                (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                Tempos[r.run_name.function_name] = r.real_accumulated_time * 1e9 / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

double Tempo(const TRelatorio& r, const std::string& nome)
{
    const auto t = r.Tempos.find(nome);
    return t == r.Tempos.end() ? 0 : t->second;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    gPasta = dir.path();
    if (QProcess::execute(QStringLiteral("bash"), {QStringLiteral(MIRAV_SSL_SUPPORT_DIR "/make_test_certs.sh"),
                                                   gPasta + QStringLiteral("/certs")}) != 0) {
        std::fprintf(stderr, "não foi possível gerar o certificado de teste\n");
        return 1;
    }
    Gravar(gPasta + QStringLiteral("/Cidades.ini"), "[3550308]\nProvedor=WebISSv2\nNome=Sao Paulo\nUF=SP\n");
    Gravar(gPasta + QStringLiteral("/WebISSv2.ini"),
           "[Geral]\nIdentificador=Id\n[XML]\nVersaoXML=2.00\nNameSpace=http://www.abrasf.org.br/nfse.xsd\n"
           "[Assinar]\nRPS=1\nLote=1\nURI=1\n");
    Gravar(Esquema(), kEsquema);
    benchmark::Initialize(&argc, argv);
    TRelatorio relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    const double rsa = Tempo(relatorio, "BM_RSA"), lote = Tempo(relatorio, "BM_LotePronto");
    if (rsa > 0 && lote > 0)
        std::printf("\nLote pronto: %.2f ms; 51 assinaturas RSA-2048: %.2f ms; razão %.2f (meta <= 1.5)\n", lote / 1e6,
                    51 * rsa / 1e6, lote / (51 * rsa));
    const double validar = Tempo(relatorio, "BM_ValidarLote"), libxml2 = Tempo(relatorio, "BM_ValidarLibXml2");
    if (validar > 0 && libxml2 > 0)
        std::printf("Validação do lote: %.1f us; libxml2 só: %.1f us; razão %.2f (meta <= 1.2)\n", validar / 1e3,
                    libxml2 / 1e3, validar / libxml2);
    return 0;
}
