// The NFS-e component, its list of documents and the base of its print component: the checks of
// the entry points, the status, signing with the company's certificate by provider, the São Paulo
// RPS signature, loading, saving, validation, e-mail and print.

#include "fiscal/core/service/RvdDFe.h"
#include "fiscal/nfse/RvdNFSe.h"
#include "fiscal/nfse/component/RvdNFSeNotasFiscais.h"
#include "fiscal/nfse/component/RvdNFSeWebServices.h"
#include "platform/rvd/RERuZuze.h"
#include "tests/fiscal_nfse/NFSeFixtures.h"
#include "tests/fiscal_ssl/SslFixture.h"
#include "tests/support/SmtpSink.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

using namespace nfse;

namespace {

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// content check in the caller.
QString Ler(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// It returns void because ASSERT_TRUE leaves the function with a bare return. A failure therefore
// ends only this helper, and the calling test goes on.
void Gravar(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    // The file is flushed and closed when f goes out of scope, so the content is on disk by the
    // time the caller uses the path.
    f.write(dados);
}

// Subfolders are searched too, since the component may sort documents into folders of their own. A
// missing folder gives an empty list. The iterator promises no order, so tests compare sizes or
// lists of one file.
QStringList Arquivos(const QString& pasta)
{
    QStringList r;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) r << it.next();
    return r;
}

// The container of the tests: records which flow the component reached.
class TFluxos : public TWebServices {
public:
    using TWebServices::TWebServices;
    // One line for each call, in order, with the arguments joined by single spaces. An empty list
    // proves that the component stopped before reaching a flow.
    QStringList Chamadas;
    bool SendAndQueryBatch(const QString& lote) override
    {
        Chamadas << QStringLiteral("lote ") + lote;
        return true;
    }
    bool Generate(int rps, int lote) override
    {
        Chamadas << QStringLiteral("gerar %1 %2").arg(rps).arg(lote);
        return true;
    }
    bool Cancel(const QString& codigo, const QString& numero, const QString& motivo, const QString& lote) override
    {
        // Empty arguments keep their separators: code 1, no number, no reason and batch 3 are
        // recorded as "cancelar 1   3", with three spaces.
        Chamadas << QStringLiteral("cancelar ") + codigo + u' ' + numero + u' ' + motivo + u' ' + lote;
        return true;
    }
};

// A print layout of the tests: writes a small PDF and records what it printed.
class TDANFSeTeste : public TRvdNFSeDANFSeClass {
public:
    using TRvdNFSeDANFSeClass::TRvdNFSeDANFSeClass;
    // Must be set, and the folder must exist, before a PDF is asked for: opening a QFile does not
    // create folders.
    QString Pasta;
    QStringList Impressos;
    void ImprimirDANFSe(TNFSe* n) override { Impressos << (n ? n->IdentificacaoRps.Numero : QStringLiteral("todos")); }
    void ImprimirDANFSePDF(TNFSe* n) override
    {
        // The path goes into the base class's FArquivoPDF, which is how code outside this class
        // can learn where the PDF was written. Document 61 gives 61-nfse.pdf in Pasta.
        FArquivoPDF = Pasta + QStringLiteral("/") + (n ? n->IdentificacaoRps.Numero : QStringLiteral("todos")) +
                      QStringLiteral("-nfse.pdf");
        QFile f(FArquivoPDF);
        if (f.open(QIODevice::WriteOnly)) f.write("%PDF-1.4\n%%EOF\n");
    }
};

// A component on a provider of the tests: Cidades.ini and the provider's file in a temporary
// folder, the company's certificate, saving off.
struct Componente {
    // Declared first, so it is destroyed last: the folder outlives the component that has its
    // paths.
    QTemporaryDir tmp;
    TRvdNFSe nfse;
    // A view only. The component owns the container after SetWebServices, so this pointer is good
    // for as long as that container stays installed.
    TFluxos* fluxos = nullptr;

    explicit Componente(const QString& provedor = QStringLiteral("WebISSv2"),
                        const QString& versao = QStringLiteral("2.00"), const QString& extra = QString())
    {
        // The section name is the city code and Provedor names the provider. The same name is used
        // for the provider's own file below, so the two must agree.
        Gravar(tmp.filePath("Cidades.ini"),
               QStringLiteral("[3550308]\nProvedor=%1\nNome=Sao Paulo\nUF=SP\n").arg(provedor).toUtf8());
        // The extra text is appended after the [Assinar] section, so a case that wants to add keys
        // elsewhere has to open its own section, as the signature placement test does with
        // [Geral].
        Gravar(tmp.filePath(provedor + QStringLiteral(".ini")),
               (QStringLiteral("[Geral]\nIdentificador=Id\n[XML]\nVersaoXML=%1\n"
                               "NameSpace=http://www.abrasf.org.br/nfse.xsd\n[Assinar]\nRPS=1\nRpsGerar=1\nURI=1\n")
                    .arg(versao) +
                extra)
                   .toUtf8());
        TConfiguracoesNFSe& c = nfse.Configuracoes();
        // Both folders are set before the city code, so that the two ini files written above can
        // be found when the code selects the provider.
        c.Geral().PathIniCidades = tmp.path();
        c.Geral().PathIniProvedor = tmp.path();
        c.Geral().SetCodigoMunicipio(3550308);
        c.Arquivos().PathRPS = tmp.filePath("rps");
        c.Arquivos().SetPathSalvar(tmp.filePath("salvar"));
        // Signing must leave no files behind by default; the tests that look at saved copies
        // switch this on.
        c.Arquivos().Salvar = false;
        // In homologation the check of the document's CNPJ against the certificate does not get in
        // the way; the test of that refusal switches to production itself.
        c.WebServices().SetAmbiente(dfe::taHomologacao);
        ssltest::ConfigurarOpenSSL(nfse.SSL());
        auto f = std::make_unique<TFluxos>(nfse);
        // The raw pointer has to be taken before the move, which leaves f empty.
        fluxos = f.get();
        nfse.SetWebServices(std::move(f));
    }
    // Adds a complete document to the list and returns the list's own item, so a test can go on
    // changing it. Without a number, each call would add another RPS 123.
    NotaFiscal& Nota(const QString& numero = QStringLiteral("123"))
    {
        NotaFiscal& n = nfse.NotasFiscais().AddItem();
        nfse_fixtures::PreencherCompleto(n.NFSe());
        n.NFSe().IdentificacaoRps.Numero = numero;
        n.NFSe().InfID.ID = QStringLiteral("rps") + numero;
        // This is the CNPJ of the test certificate: in production a document with another one is
        // refused.
        n.NFSe().Prestador.Cnpj = QStringLiteral("11222333000181");
        n.NFSe().Prestador.InscricaoMunicipal = QStringLiteral("12345");
        return n;
    }
};

std::string S(const QString& s) { return s.toStdString(); }

} // namespace

// ---- Entry points --------------------------------------------------------------------------

TEST(NFSeComponent, ListLimitsOfTheEntryPoints)
{
    // The limit is checked on both sides. A batch takes 50 documents and refuses 51. Direct
    // generation takes 3 with WebISS and BHISS and refuses 4, while WebISSv2, Tiplanv2 and GINFES
    // refuse 2. An empty list has its own message in each entry point.
    const QString lote50 =
        QStringLiteral("ERRO: Conjunto de RPS transmitidos (máximo de 50 RPS) excedido. Quantidade atual: 51");
    const QString gerar3 =
        QStringLiteral("ERRO: Conjunto de RPS transmitidos (máximo de 3 RPS) excedido. Quantidade atual: 4");
    const QString gerar1 =
        QStringLiteral("ERRO: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
    struct Caso {
        const char* provedor;
        bool lote; // SendBatch, else GenerateNFSe
        int itens;
        QString erro; // empty: the flow is reached
    };
    const Caso casos[] = {
        {"WebISSv2", true, 0, QStringLiteral("ERRO: Nenhum RPS adicionado ao Lote")},
        {"WebISSv2", true, 50, {}},
        {"WebISSv2", true, 51, lote50},
        {"WebISS", false, 0, QStringLiteral("ERRO: Nenhum RPS adicionado ao componente")},
        {"WebISS", false, 1, {}},
        {"WebISS", false, 3, {}},
        {"WebISS", false, 4, gerar3},
        {"BHISS", false, 3, {}},
        {"BHISS", false, 4, gerar3},
        {"WebISSv2", false, 2, gerar1},
        {"Tiplanv2", false, 2, gerar1},
        {"GINFES", false, 2, gerar1},
        {"GINFES", false, 1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.provedor) + (c.lote ? " lote " : " gerar ") + std::to_string(c.itens));
        Componente t(QString::fromLatin1(c.provedor));
        // With signing off, the outcome depends on the provider and the number of items alone, and
        // the case of 51 documents needs no signatures.
        t.nfse.Configuracoes().Geral().Assinar_RPS = false;
        t.nfse.Configuracoes().Geral().Assinar_RpsGerar = false;
        for (int i = 0; i < c.itens; ++i) t.Nota(QString::number(i + 1));
        QStringList log;
        // The handler leaves its bool untouched, so the error counts as unhandled and still
        // reaches the caller as an exception.
        t.nfse.OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
        // Mensagem returns the text of the exception, or "(nada foi levantado)" when the call ends
        // normally, so both outcomes can be compared as text.
        const QString m = ssltest::Mensagem([&] {
            if (c.lote) t.nfse.SendBatch(QStringLiteral("7"), false);
            else t.nfse.GenerateNFSe(5, 2, false);
        });
        if (c.erro.isEmpty()) {
            EXPECT_EQ(S(m), "(nada foi levantado)");
            // The arguments must arrive unchanged: GenerateNFSe(5, 2) is recorded as "gerar 5 2".
            EXPECT_EQ(t.fluxos->Chamadas, QStringList{c.lote ? QStringLiteral("lote 7") : QStringLiteral("gerar 5 2")});
            // Every item wrote its RPS.
            for (const auto& n : t.nfse.NotasFiscais()) EXPECT_FALSE(n->DocumentXml().isEmpty());
        } else {
            EXPECT_EQ(S(m), S(c.erro));
            // The refusal has to come before the flow, so nothing would be transmitted from a list
            // of the wrong size.
            EXPECT_TRUE(t.fluxos->Chamadas.isEmpty());
            ASSERT_FALSE(log.isEmpty());
            // Logged through the core, which puts its own "ERRO: " before the text.
            EXPECT_EQ(S(log.first()), S(QStringLiteral("ERRO: ") + c.erro));
        }
    }

    // A log handler that takes the error lets the operation go on with what the list holds.
    Componente t;
    // The list is empty, which raises in the table above. Setting tratado to true suppresses the
    // exception, and SendBatch carries on to the flow with no items at all.
    t.nfse.OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    EXPECT_TRUE(t.nfse.SendBatch(QStringLiteral("9"), false));
    EXPECT_EQ(t.fluxos->Chamadas, QStringList{QStringLiteral("lote 9")});
}

TEST(NFSeComponent, ConfirmedItemsPrintedAfterTheSend)
{
    Componente t;
    t.nfse.Configuracoes().Geral().Assinar_RPS = false;
    t.Nota(QStringLiteral("1"));
    // Only this item counts as accepted by the service, so only number 2 may be printed later.
    t.Nota(QStringLiteral("2")).Confirmed = true;
    // Without a print component nothing is printed and the status stays as the flow left it.
    t.nfse.SetStatus(TNFSeStatus::stSending);
    // The status was set to stSending by hand because the recording flow does not touch it; any
    // change seen afterwards comes from SendBatch itself.
    t.nfse.SendBatch(QStringLiteral("1"), true);
    EXPECT_EQ(t.nfse.Status(), TNFSeStatus::stSending);

    TDANFSeTeste danfse;
    t.nfse.SetDANFSE(&danfse);
    // With a print component attached the status returns to stIdle even when printing was not
    // asked for.
    t.nfse.SendBatch(QStringLiteral("1"), false);
    EXPECT_TRUE(danfse.Impressos.isEmpty());
    EXPECT_EQ(t.nfse.Status(), TNFSeStatus::stIdle);
    t.nfse.SetStatus(TNFSeStatus::stSending);
    t.nfse.SendBatch(QStringLiteral("1"), true);
    // Printing goes item by item and skips document 1, which was never confirmed.
    EXPECT_EQ(danfse.Impressos, QStringList{QStringLiteral("2")});
    EXPECT_EQ(t.nfse.Status(), TNFSeStatus::stIdle);
    EXPECT_FALSE(t.nfse.NotasFiscais().ItemAt(0).IsConfirmed());
    // danfse was declared after t and is destroyed first, so the link is dropped while both are
    // alive.
    t.nfse.SetDANFSE(nullptr);
}

TEST(NFSeComponent, CancelOfIPMIsANewGenerationOfTheCancelledDocument)
{
    Componente ipm(QStringLiteral("IPM"), QStringLiteral("1.00"));
    // An empty list is refused before anything else happens, since this cancellation works on a
    // loaded document.
    EXPECT_EQ(S(ssltest::Mensagem([&] { ipm.nfse.CancelNFSe(QStringLiteral("1")); })),
              "ERRO: Nenhuma NFS-e carregada ao componente");
    NotaFiscal& n = ipm.Nota(QStringLiteral("44"));
    // Cleared so that the test can tell whether CancelNFSe writes a number into the document.
    n.NFSe().Numero.clear();
    const QString outras = n.NFSe().OutrasInformacoes;
    ipm.nfse.Configuracoes().Geral().Assinar_RpsGerar = false;
    EXPECT_TRUE(ipm.nfse.CancelNFSe(QStringLiteral("1")));
    // No "cancelar" line appears: for IPM the item is marked srCancelado and sent through
    // Generate, with its RPS number 44 as the first argument.
    EXPECT_EQ(ipm.fluxos->Chamadas, QStringList{QStringLiteral("gerar 44 1")});
    EXPECT_EQ(n.NFSe().Status, TnfseStatusRPS::srCancelado);
    EXPECT_TRUE(n.NFSe().Numero.isEmpty());
    // An empty number or reason must not overwrite what the document already has.
    EXPECT_EQ(n.NFSe().OutrasInformacoes, outras);

    // The record is emptied so that the next comparison sees the second cancellation alone.
    ipm.fluxos->Chamadas.clear();
    ipm.nfse.CancelNFSe(QStringLiteral("1"), QStringLiteral("900"), QStringLiteral("Erro de digitação"));
    EXPECT_EQ(ipm.fluxos->Chamadas, QStringList{QStringLiteral("gerar 44 1")});
    // A number and a reason that are given replace the document's Numero and OutrasInformacoes,
    // which is how they get into the newly generated document.
    EXPECT_EQ(n.NFSe().Numero, "900");
    EXPECT_EQ(n.NFSe().OutrasInformacoes, "Erro de digitação");

    Componente outro(QStringLiteral("GINFES"));
    outro.Nota();
    // Other providers go to the cancel flow, and the arguments are passed on as they came, empty
    // ones included.
    outro.nfse.CancelNFSe(QStringLiteral("1"), {}, {}, QStringLiteral("3"));
    EXPECT_EQ(outro.fluxos->Chamadas, QStringList{QStringLiteral("cancelar 1   3")});

    // The built-in container runs the cancel service: without a provider it has no address.
    TRvdNFSe semServicos;
    // No TFluxos is installed here, so the call runs the component's own container. The item keeps
    // the list from being empty.
    semServicos.NotasFiscais().AddItem();
    const QString semProvedor = ssltest::Mensagem([&] { semServicos.CancelNFSe(QStringLiteral("1")); });
    EXPECT_FALSE(semProvedor.contains(QStringLiteral("ainda não está disponível"))) << S(semProvedor);
    // The message names TNFSeCancelarNFSe, which proves that the cancel service itself was reached
    // and stopped only for want of an address.
    EXPECT_TRUE(semProvedor.startsWith(QStringLiteral("URL não definida para: TNFSeCancelarNFSe"))) << S(semProvedor);
}

TEST(NFSeComponent, StatusModelNamesAndLookups)
{
    TRvdNFSe c;
    int avisos = 0;
    QList<TNFSeStatus> vistos;
    // The handler reads the status back from the component, so the new value has to be stored
    // before the event fires.
    c.OnStatusChange = [&] {
        ++avisos;
        vistos << c.Status();
    };
    // A new component is already idle, and setting the status it has raises no event. For the same
    // reason the two calls with stQuerying below count as one.
    c.SetStatus(TNFSeStatus::stIdle);
    EXPECT_EQ(avisos, 0);
    c.SetStatus(TNFSeStatus::stQuerying);
    c.SetStatus(TNFSeStatus::stQuerying);
    EXPECT_EQ(avisos, 1);
    c.SetStatus(TNFSeStatus::stIdle);

    // The core raises without a mail component: the status still ends at stIdle.
    vistos.clear();
    EXPECT_EQ(S(ssltest::Mensagem([&] { c.EnviarEmail(QStringLiteral("a@b.test"), QStringLiteral("x")); })),
              "Componente RERuZuze não associado");
    // Two events in this order: stEmailing on entry and stIdle on the way out, even though the
    // call ended in an exception. Without that reset the component would look busy for good.
    EXPECT_EQ(vistos, (QList<TNFSeStatus>{TNFSeStatus::stEmailing, TNFSeStatus::stIdle}));

    EXPECT_EQ(c.GetNomeModeloDFe(), "NFSe");
    EXPECT_TRUE(c.GetNameSpaceURI().isEmpty());
    // The cancel event has its own schema name, the batch event gets the general one, and an event
    // of another document type gives an empty name instead of an error.
    EXPECT_EQ(c.SchemaNameForEvent(QStringLiteral("NfseCancelaNfse")), "CancNFSe");
    EXPECT_EQ(c.SchemaNameForEvent(QStringLiteral("NfseRecepcaoLote")), "NFSe");
    EXPECT_TRUE(c.SchemaNameForEvent(QStringLiteral("NfeAutorizacao")).isEmpty());

    TGeralConfNFSe& g = c.Configuracoes().Geral();
    c.Configuracoes().WebServices().SetAmbiente(dfe::taProducao);
    // Only the production address is filled in, so the same lookup finds it in production and
    // gives an empty text in homologation; it does not fall back from one environment to the
    // other.
    g.URL_P_GerarNFSe = QStringLiteral("https://p.example/gerar");
    double versao = 3.5;
    EXPECT_EQ(c.ServiceURL(TnfseServico::nsGerar, versao), "https://p.example/gerar");
    c.Configuracoes().WebServices().SetAmbiente(dfe::taHomologacao);
    EXPECT_TRUE(c.ServiceURL(TnfseServico::nsGerar, versao).isEmpty());
    // Neither lookup changes the caller's version, whether or not an address was found.
    EXPECT_EQ(versao, 3.5);

    // The services file has no address for the NFS-e services: the core's lookup says so.
    const QString versaoServico = ssltest::Mensagem([&] { c.ServiceVersionText(TnfseServico::nsGerar); });
    EXPECT_TRUE(versaoServico.startsWith(QStringLiteral(
        "Endereço do serviço NfseGerar não configurado para SP (homologação). Informe-o na sessão \"NFSe_SVAN_H\"")))
        << S(versaoServico);

    // Characters 33 to 126 and the access key, SHA-512 in lower-case hex.
    ssltest::ConfigurarOpenSSL(c.SSL());
    g.Emitente.WebChaveAcesso = QStringLiteral("CHAVE");
    // The space, the tab and the ç fall outside the range and are dropped, while ~, which is 126,
    // stays. With the access key appended, the text that gets hashed is "ab~}CHAVE".
    const QString h = c.HashWithAccessKey(QStringLiteral("a b\tç~}"));
    // The expected value comes from the openssl program, so the component is not checked against
    // its own hash code. With -r the digest is the first word of the output, which section() cuts
    // out.
    const ssltest::TSaida s = ssltest::Rodar(QStringLiteral("openssl"), {"dgst", "-sha512", "-r"}, "ab~}CHAVE");
    EXPECT_EQ(S(h), S(QString::fromLatin1(s.saida).section(u' ', 0, 0)));
    EXPECT_EQ(h, h.toLower());

    TNFSe n;
    n.IdentificacaoRps.Numero = QStringLiteral("15");
    n.IdentificacaoRps.Serie = QStringLiteral("1");
    // The key is the number followed directly by the series: 15 and 1 give 151, with no separator.
    EXPECT_EQ(c.NFSeFileKey(&n), "151");
}

// ---- Signing -------------------------------------------------------------------------------

TEST(NFSeNotasFiscais, AbrasfV2RpsSignedVerifies)
{
    Componente t;
    NotaFiscal& n = t.Nota();
    n.Sign(true);
    const QString xml = n.SignedXml();
    ASSERT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))) << S(xml.left(80));
    // xmlsec resolves "#123A1" only if it is told which element carries the Id attribute, so the
    // name is passed both plain and with its namespace. An empty result means that the signature
    // verified.
    EXPECT_EQ(S(ssltest::XmlsecErros(
                  xml, {QStringLiteral("InfDeclaracaoPrestacaoServico"),
                        QStringLiteral("http://www.abrasf.org.br/nfse.xsd:InfDeclaracaoPrestacaoServico")})),
              "");
    // In the outer Rps, after the declaration, referring to its Id.
    EXPECT_TRUE(xml.contains(QStringLiteral("</InfDeclaracaoPrestacaoServico><Signature"))) << S(xml);
    // The Id in the XML is 123A1, not the "rps123" that Nota puts into InfID.ID. The Reference
    // checked next must name the same value, or the signature would point at nothing.
    EXPECT_TRUE(xml.contains(QStringLiteral("<InfDeclaracaoPrestacaoServico Id=\"123A1\">"))) << S(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<Reference URI=\"#123A1\">"))) << S(xml);
    EXPECT_TRUE(xml.endsWith(QStringLiteral("</Signature></Rps>"))) << S(xml.right(60));
    // Normalised: the empty elements close themselves.
    EXPECT_TRUE(xml.contains(QStringLiteral("<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("</DigestMethod>")));

    // A batch around the signed RPS, signed on its own element.
    t.nfse.NotasFiscais().BatchNumber = QStringLiteral("1");
    // An XML declaration may stand only at the very start of a document, so it is cut off before
    // the RPS is placed inside the batch. The 2 skips the "?>" itself.
    const QString corpo = xml.mid(xml.indexOf(QStringLiteral("?>")) + 2);
    const QString lote = QStringLiteral("<EnviarLoteRpsSincronoEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
                                        "<LoteRps Id=\"lote1\" versao=\"2.00\"><NumeroLote>1</NumeroLote>"
                                        "<QuantidadeRps>1</QuantidadeRps><ListaRps>") +
                         corpo + QStringLiteral("</ListaRps></LoteRps></EnviarLoteRpsSincronoEnvio>");
    // The signature covers LoteRps and is placed after it, as the last child of the outer element.
    const QString assinado =
        t.nfse.NotasFiscais().SignBatch(lote, QStringLiteral("EnviarLoteRpsSincronoEnvio"), QStringLiteral("LoteRps"),
                                        true, QStringLiteral("Signature"));
    EXPECT_TRUE(assinado.endsWith(QStringLiteral("</Signature></EnviarLoteRpsSincronoEnvio>")))
        << S(assinado.right(80));
    // Two signatures: the one inside the RPS and the new one of the batch. The space in the
    // pattern keeps SignatureMethod and SignatureValue out of the count.
    EXPECT_EQ(assinado.count(QStringLiteral("<Signature ")), 2);
    EXPECT_EQ(assinado, t.nfse.NotasFiscais().SignedBatchXml);
    // The batch was passed without an XML declaration; the copy kept in BatchXml has one.
    EXPECT_TRUE(t.nfse.NotasFiscais().BatchXml.startsWith(QStringLiteral("<?xml")));
    // Both have to verify. The inner one would fail if signing the batch had altered the RPS
    // already signed within it, by a change of text or of namespace.
    EXPECT_EQ(S(ssltest::XmlsecErros(
                  assinado, {QStringLiteral("http://www.abrasf.org.br/nfse.xsd:LoteRps"),
                             QStringLiteral("http://www.abrasf.org.br/nfse.xsd:InfDeclaracaoPrestacaoServico")})),
              "");
    // Empty text comes back empty and does not raise.
    EXPECT_TRUE(t.nfse.NotasFiscais().SignXml(QString(), QStringLiteral("a"), QStringLiteral("b"), true).isEmpty());
}

TEST(NFSeNotasFiscais, SignaturePlacementByProviderAndVersion)
{
    // prefixo4 is the provider's namespace prefix, inf the element expected to be signed and doc
    // the element expected to hold the signature. The prefix belongs to inf alone: with "tc:"
    // GINFES signs tc:InfRps, but the holder is still Rps.
    struct Caso {
        const char* provedor;
        const char* versao;
        const char* prefixo4;
        const char* inf;
        const char* doc;
    };
    // Upper and lower case matter, since XML names are case sensitive: 4R signs Rps, while CTA and
    // NotaBlu sign RPS, and only NotaBlu also has RPS as the holder.
    const Caso casos[] = {
        {"GINFES", "1.00", "", "InfRps", "Rps"},
        {"GINFES", "1.00", "tc:", "tc:InfRps", "Rps"},
        {"WebISSv2", "1.10", "tc:", "tc:InfDeclaracaoPrestacaoServico", "Rps"},
        {"WebISSv2", "2.00", "", "InfDeclaracaoPrestacaoServico", "Rps"},
        {"4R", "2.00", "", "Rps", "Rps"},
        {"CTA", "2.00", "", "RPS", "Rps"},
        {"NotaBlu", "2.00", "", "RPS", "RPS"},
        {"IPM", "1.00", "", "nfse", "nfse"},
        {"Infisc-v11", "1.10", "", "InfDeclaracaoPrestacaoServico", "infNFSe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.provedor) + " " + c.versao + " " + c.prefixo4);
        Componente t(QString::fromLatin1(c.provedor), QString::fromLatin1(c.versao),
                     QStringLiteral("[Geral]\nPrefixo4=%1\n").arg(QLatin1String(c.prefixo4)));
        // The prefix is set on the configuration as well, so the case has the prefix it names
        // whatever was taken from the second [Geral] section of the file.
        t.nfse.Configuracoes().Geral().Prefixo4 = QString::fromLatin1(c.prefixo4);
        QString doc, inf;
        // The hook runs after the component has chosen the element names and before the signature
        // is made. It copies the two names and then throws, so the test sees the choice without
        // signing anything.
        t.nfse.SSL().AntesDeAssinar = [&](QString&, QString& d, QString& i, QString&, QString&, QString&) {
            doc = d;
            inf = i;
            throw ERvdNFSeException(QStringLiteral("visto"));
        };
        NotaFiscal& n = t.Nota();
        // Getting "visto" back proves that the hook was reached; any earlier error would show its
        // own text here.
        EXPECT_EQ(S(ssltest::Mensagem([&] { n.Sign(true); })), "visto");
        EXPECT_EQ(S(inf), c.inf);
        EXPECT_EQ(S(doc), c.doc);
    }
}

TEST(NFSeNotasFiscais, ProductionRefusesAnotherCompanysDocument)
{
    Componente t;
    t.nfse.Configuracoes().WebServices().SetAmbiente(dfe::taProducao);
    // Saving is on, so that an empty folder after the refusal means something.
    t.nfse.Configuracoes().Arquivos().Salvar = true;
    NotaFiscal& n = t.Nota();
    n.NFSe().Prestador.Cnpj = QStringLiteral("11444777000161");
    EXPECT_EQ(S(ssltest::Mensagem([&] { n.Sign(true); })),
              "O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
    // The refusal leaves no trace, neither a signed text in the item nor a file in the RPS folder.
    EXPECT_TRUE(n.SignedXml().isEmpty());
    EXPECT_TRUE(Arquivos(t.tmp.filePath("rps")).isEmpty());

    // The company's own document signs and is saved.
    n.NFSe().Prestador.Cnpj = QStringLiteral("11222333000181");
    // The same item is used again, so a refused attempt must not keep a corrected document from
    // being signed.
    n.Sign(true);
    EXPECT_FALSE(n.SignedXml().isEmpty());
    EXPECT_EQ(Arquivos(t.tmp.filePath("rps")).size(), 1);
}

TEST(NFSeNotasFiscais, SaoPauloRpsSignature)
{
    Componente t(QStringLiteral("NotaBlu"));
    NotaFiscal& n = t.Nota(QStringLiteral("77"));
    TNFSe& d = n.NFSe();
    // The surrounding spaces test the clean-up: the value is trimmed and filled with zeros on the
    // left to eight digits, giving 03456789.
    d.Prestador.InscricaoMunicipal = QStringLiteral(" 3456789 ");
    d.IdentificacaoRps.Serie = QStringLiteral("A");
    d.DataEmissao = rtl::EncodeDate(2026, 3, 15);
    d.TipoTributacaoRPS = TnfseTTributacaoRPS::ttTribnoMun;
    d.Servico.Valores.IssRetido = TnfseIssRetido::irNaoRetido;
    // Amounts enter the text in cents, with no separator and 15 digits wide: 1234.5 becomes
    // 000000000123450.
    d.Servico.Valores.ValorServicos = Currency(1234.5);
    d.Servico.Valores.ValorDeducoes = Currency(0);
    d.Servico.ItemListaServico = QStringLiteral("01.07");
    d.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09");
    d.IntermediarioServico.CpfCnpj.clear();
    const QString letra = TributacaoRPSToLetter(d.TipoTributacaoRPS);
    // Fixed widths: 8 for the registration, 5 for the series, filled with spaces, 12 for the
    // number, 8 for the date, three single letters, 15 for each of the two amounts, 5 for the
    // service code, then 1 for the kind of the taker's document and 14 for its digits. That makes
    // 86. The pieces "1000" and the CPF are kind 1 followed by the CPF filled to 14 digits.
    const QString esperado = QStringLiteral("03456789") + QStringLiteral("A    ") + QStringLiteral("000000000077") +
                             QStringLiteral("20260315") + letra + QStringLiteral("N") + QStringLiteral("N") +
                             QStringLiteral("000000000123450") + QStringLiteral("000000000000000") +
                             QStringLiteral("00107") + QStringLiteral("1000") + QStringLiteral("12345678909");
    const QString texto = n.RpsSignatureText();
    EXPECT_EQ(texto.size(), 86);
    EXPECT_EQ(S(texto), S(esperado));
    d.Servico.Valores.IssRetido = TnfseIssRetido::irSubstituicao;
    EXPECT_EQ(n.RpsSignatureText().size(), 85);
    d.Servico.Valores.IssRetido = TnfseIssRetido::irNaoRetido;
    d.IntermediarioServico.CpfCnpj = QStringLiteral("11222333000181");
    d.IntermediarioServico.IssRetido = TnfseIssRetido::irRetido;
    // With an intermediary the text gains a tail: kind 2 for a CNPJ, its 14 digits, and S because
    // the tax is withheld. The split between the two literals does not follow the fields.
    EXPECT_TRUE(n.RpsSignatureText().endsWith(QStringLiteral("21122233300018") + QStringLiteral("1S")));
    // Cleared again before signing, so that the text being signed is the one in esperado.
    d.IntermediarioServico.CpfCnpj.clear();

    n.ComputeRpsSignature();
    QTemporaryDir dir;
    const QString pem = dir.filePath("empresa.pem"), pub = dir.filePath("pub.pem");
    // The certificate is taken out of the PFX without its key, and the next command takes the
    // public key out of that. The check then needs nothing from the component but the signature.
    ssltest::Rodar(QStringLiteral("openssl"), {"pkcs12", "-in", ssltest::Cert("empresa.pfx"), "-nokeys", "-clcerts",
                                               "-passin", "pass:1234", "-out", pem});
    ssltest::Rodar(QStringLiteral("openssl"), {"x509", "-in", pem, "-pubkey", "-noout", "-out", pub});
    // Assinatura holds Base64, while openssl expects the raw bytes of the signature.
    Gravar(dir.filePath("assinatura.bin"), QByteArray::fromBase64(d.Assinatura.toLatin1()));
    Gravar(dir.filePath("texto.txt"), esperado.toLatin1());
    // openssl ends with code 0 only if the SHA-1 signature matches the text, so this proves both
    // the signature and the exact text that was signed.
    const ssltest::TSaida v =
        ssltest::Rodar(QStringLiteral("openssl"), {"dgst", "-sha1", "-verify", pub, "-signature",
                                                   dir.filePath("assinatura.bin"), dir.filePath("texto.txt")});
    EXPECT_EQ(v.codigo, 0) << v.saida.toStdString() << v.erro.toStdString();
}

// ---- Loading -------------------------------------------------------------------------------

TEST(NFSeNotasFiscais, LoadingCutsAtTheClosingTags)
{
    const QString comp1 = QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>1</Numero></InfNfse></Nfse></CompNfse>");
    const QString comp2 = QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>2</Numero></InfNfse></Nfse></CompNfse>");
    // An RPS inside an Rps: the first closing tag belongs to the inner element, so cutting there
    // would give a broken piece. In version 2.00 the document ends at the second one.
    const QString rps2 = QStringLiteral("<Rps><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>5</Numero>"
                                        "<Serie>1</Serie><Tipo>1</Tipo></IdentificacaoRps></Rps>"
                                        "</InfDeclaracaoPrestacaoServico></Rps>");
    struct Caso {
        const char* nome;
        const char* provedor;
        const char* versao;
        QString texto;
        QStringList pecas; // what each new item holds
    };
    const QString cancel = QStringLiteral("<NfseCancelamento><Confirmacao>1</Confirmacao></NfseCancelamento>");
    // The expected pieces are exact text, so the line break between the two CompNfse must belong
    // to neither. In version 2.00 an Rps with a single closing tag yields nothing, while in 1.00
    // each closing tag ends a document. For SimplISS the cancellation that follows the document
    // stays in the same piece.
    const Caso casos[] = {
        {"duas CompNfse", "GINFES", "2.00", comp1 + u'\n' + comp2, {comp1, comp2}},
        {"CompNfse antes de Nfse", "GINFES", "2.00", comp1, {comp1}},
        {"RPS 2.00 aninhado", "GINFES", "2.00", rps2, {rps2}},
        {"RPS 2.00 com um so </Rps>",
         "GINFES",
         "2.00",
         QStringLiteral("<Rps><IdentificacaoRps><Numero>5</Numero></IdentificacaoRps></Rps>"),
         {}},
        {"RPS 1.00",
         "GINFES",
         "1.00",
         QStringLiteral("<Rps><InfRps><Numero>5</Numero></InfRps></Rps><Rps><InfRps><Numero>6</Numero></InfRps></Rps>"),
         {QStringLiteral("<Rps><InfRps><Numero>5</Numero></InfRps></Rps>"),
          QStringLiteral("<Rps><InfRps><Numero>6</Numero></InfRps></Rps>")}},
        {"cancelamento do SimplISS", "SimplISS", "1.00", comp1 + cancel, {comp1 + cancel}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Componente t(QString::fromLatin1(c.provedor), QString::fromLatin1(c.versao));
        TNotasFiscais& l = t.nfse.NotasFiscais();
        // The result tells whether this call added anything, so it is false just for the case
        // without pieces.
        EXPECT_EQ(l.LoadFromString(c.texto, false), !c.pecas.isEmpty());
        ASSERT_EQ(l.Count(), c.pecas.size());
        for (int i = 0; i < l.Count(); ++i) EXPECT_EQ(S(l.ItemAt(i).DocumentXml()), S(c.pecas[i]));
    }

    // Nothing recognised adds nothing and says so, even with items already there.
    Componente t(QStringLiteral("GINFES"));
    TNotasFiscais& l = t.nfse.NotasFiscais();
    ASSERT_TRUE(l.LoadFromString(comp1, false));
    // One document is already in the list, yet the result is false: it speaks of this text, not of
    // the list.
    EXPECT_FALSE(l.LoadFromString(QStringLiteral("<Outro/>"), false));
    EXPECT_EQ(l.Count(), 1);

    // File names: "-rps.xml" is an RPS, any other an NFS-e; a file without a document raises.
    Gravar(t.tmp.filePath("1-nfse.xml"), comp2.toUtf8());
    Gravar(t.tmp.filePath("5-rps.xml"), rps2.toUtf8());
    Gravar(t.tmp.filePath("vazio.xml"), "<nada/>");
    EXPECT_TRUE(l.LoadFromFile(t.tmp.filePath("1-nfse.xml"), false));
    // Loading appends, so the new document is at index 1, after the one loaded from text. Only one
    // of the two file names is filled, depending on the ending of the file's name.
    EXPECT_EQ(l.ItemAt(1).NFSeFileName, t.tmp.filePath("1-nfse.xml"));
    EXPECT_TRUE(l.ItemAt(1).RpsFileName.isEmpty());
    EXPECT_TRUE(l.LoadFromFile(t.tmp.filePath("5-rps.xml"), false));
    EXPECT_EQ(l.ItemAt(2).RpsFileName, t.tmp.filePath("5-rps.xml"));
    EXPECT_TRUE(l.ItemAt(2).NFSeFileName.isEmpty());
    EXPECT_EQ(S(ssltest::Mensagem([&] { l.LoadFromFile(t.tmp.filePath("vazio.xml"), false); })),
              S(QStringLiteral("Nenhuma NFS-e ou RPS reconhecida no arquivo: ") + t.tmp.filePath("vazio.xml")));
    // One document from text and two from files; the file that raised has added nothing.
    EXPECT_EQ(l.Count(), 3);

    // A file above 16 MB is refused before it is read.
    {
        QFile grande(t.tmp.filePath("grande.xml"));
        ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
        // One byte above the limit, 16777217 in all. resize() sets the length without any content
        // being written, and the inner block closes the file before it is loaded.
        ASSERT_TRUE(grande.resize(16 * 1024 * 1024 + 1));
    }
    EXPECT_EQ(S(ssltest::Mensagem([&] { l.LoadFromFile(t.tmp.filePath("grande.xml"), false); })),
              S(QStringLiteral("Arquivo maior que o limite de 16 MB: ") + t.tmp.filePath("grande.xml")));
    // Bytes that are not UTF-8 are read as they are.
    Gravar(t.tmp.filePath("latin1.xml"), QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>9</Numero>"
                                                        "<OutrasInformacoes>Servi\u00e7o</OutrasInformacoes>"
                                                        "</InfNfse></Nfse></CompNfse>")
                                             .toLatin1());
    // In Latin-1 the ç is the single byte E7, and followed by a plain "o" it is not valid UTF-8.
    // The loader has to notice this and take each byte as one character, or the word would be
    // damaged.
    EXPECT_TRUE(l.LoadFromFile(t.tmp.filePath("latin1.xml"), false));
    EXPECT_TRUE(l.ItemAt(3).DocumentXml().contains(QStringLiteral("Servi\u00e7o")));
}

// ---- Files ---------------------------------------------------------------------------------

TEST(NFSeNotasFiscais, SavedCopiesHoldNoSecretAndStayInTheirFolder)
{
    Componente t(QStringLiteral("ISSDigital"));
    t.nfse.Configuracoes().Arquivos().Salvar = true;
    NotaFiscal& n = t.Nota(QStringLiteral("31"));
    n.NFSe().Prestador.Senha = QStringLiteral("senha-da-prefeitura");
    n.Sign(false);
    // The text in memory keeps the real password; the masking applies to what is written out. This
    // check also makes sure that the provider puts the password in the XML, without which the next
    // ones would prove nothing.
    ASSERT_TRUE(n.DocumentXml().contains(QStringLiteral(">senha-da-prefeitura<"))) << S(n.DocumentXml());
    ASSERT_FALSE(n.RpsFileName.isEmpty());
    const QString salvo = Ler(n.RpsFileName);
    EXPECT_TRUE(salvo.contains(QStringLiteral(">***<"))) << S(salvo);
    EXPECT_FALSE(salvo.contains(QStringLiteral("senha-da-prefeitura")));
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The file may carry no right at all for the group or for others, so the masked bits must come
    // out as zero.
    EXPECT_EQ(QFile::permissions(n.RpsFileName) & outros, QFileDevice::Permissions());
    EXPECT_TRUE(QFile::permissions(n.RpsFileName) & QFileDevice::ReadOwner);

    // A document number from outside never leaves the RPS folder.
    NotaFiscal& m = t.Nota(QStringLiteral("../../x"));
    // SaveXml accepts this number and replaces the characters that would form a path, where
    // FullFileName below raises on a name like it.
    ASSERT_TRUE(m.SaveXml());
    // cleanPath resolves any ".." before the comparison, so a path that climbed out of the folder
    // could not pass by merely starting with its name.
    const QString pasta = QDir::cleanPath(QFileInfo(m.RpsFileName).absolutePath());
    EXPECT_TRUE(pasta.startsWith(QDir::cleanPath(t.tmp.filePath("rps")))) << S(m.RpsFileName);
    // The six characters before the x, four dots and two slashes, each become an underscore.
    EXPECT_TRUE(QFileInfo(m.RpsFileName).fileName().startsWith(QStringLiteral("______x"))) << S(m.RpsFileName);
    EXPECT_EQ(S(ssltest::Mensagem([&] { m.FullFileName(QStringLiteral("../fora.xml")); })),
              "ID Inválido. Impossível Salvar XML");
    // A name that is blank leaves nothing to build a file name from, so it raises too.
    EXPECT_EQ(S(ssltest::Mensagem([] { SafeFileNamePart(QStringLiteral(" ")); })),
              "ID Inválido. Impossível Salvar XML");

    // SaveXml keeps the signed text when there is one.
    NotaFiscal& a = t.Nota(QStringLiteral("32"));
    // With saving off, Sign writes no file, so the one read below comes from the explicit SaveXml,
    // which does not depend on this setting.
    t.nfse.Configuracoes().Arquivos().Salvar = false;
    a.Sign(true);
    ASSERT_TRUE(a.SaveXml());
    EXPECT_TRUE(Ler(a.RpsFileName).contains(QStringLiteral("<SignatureValue>")));

    QBuffer b;
    b.open(QIODevice::ReadWrite);
    // After this write the position is behind the old text. The stream must start with the XML
    // afterwards, so SaveToStream has to go back to the beginning and not append.
    b.write("resto antigo que sobra");
    EXPECT_TRUE(n.SaveToStream(b));
    EXPECT_TRUE(b.data().startsWith("<?xml"));
    // The stream gets the masked text, just as the file does.
    EXPECT_FALSE(b.data().contains("senha-da-prefeitura"));
}

TEST(NFSeNotasFiscais, BatchValidationTexts)
{
    Componente t;
    const QString xsd = t.tmp.filePath("lote.xsd");
    // NumeroLote has to be a positive integer, so 12 passes and x fails, and the messages can be
    // compared for one known error.
    Gravar(xsd, R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:element name="Lote"><xs:complexType><xs:sequence>
    <xs:element name="NumeroLote" type="xs:positiveInteger"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)");
    TNotasFiscais& l = t.nfse.NotasFiscais();
    l.BatchNumber = QStringLiteral("12");
    EXPECT_NO_THROW(l.ValidateBatch(QStringLiteral("<Lote><NumeroLote>12</NumeroLote></Lote>"), xsd));
    const QString curta = QStringLiteral("Falha na validação dos dados do lote: 12\r\n");
    t.nfse.Configuracoes().Geral().ExibirErroSchema = false;
    // With ExibirErroSchema off the exception carries only the short text with the batch number;
    // the validator's details are left out.
    EXPECT_EQ(
        S(ssltest::Mensagem([&] { l.ValidateBatch(QStringLiteral("<Lote><NumeroLote>x</NumeroLote></Lote>"), xsd); })),
        S(curta));
    EXPECT_EQ(l.ValidationError, curta);
    t.nfse.Configuracoes().Geral().ExibirErroSchema = true;
    const QString completa =
        ssltest::Mensagem([&] { l.ValidateBatch(QStringLiteral("<Lote><NumeroLote>x</NumeroLote></Lote>"), xsd); });
    EXPECT_TRUE(completa.startsWith(curta + QStringLiteral("\r\n"))) << S(completa);
    // The 2 is the extra line break after the short text, so something of the validator's own
    // message must follow it.
    EXPECT_GT(completa.size(), curta.size() + 2);
    // Both texts stay in the list after the exception: ValidationError holds the short one and
    // FullValidationError the one with details.
    EXPECT_EQ(completa, l.FullValidationError);
    // The entity stands for 1, a valid positive integer. If it were expanded the batch would pass,
    // so the failure shows that it was not.
    const QString doctype = ssltest::Mensagem([&] {
        l.ValidateBatch(QStringLiteral("<!DOCTYPE Lote [<!ENTITY e \"1\">]><Lote><NumeroLote>&e;</NumeroLote></Lote>"),
                        xsd);
    });
    // A document type is never read: the batch does not validate and nothing is expanded.
    EXPECT_EQ(S(doctype), S(curta + QStringLiteral("\r\nDOCTYPE não é aceito")));
    // Signing refuses a document type as well, here with the bare message, since no batch is being
    // validated.
    const QString assinar = ssltest::Mensagem([&] {
        l.SignXml(
            QStringLiteral("<!DOCTYPE Lote [<!ENTITY e \"1\">]><Lote Id=\"L1\"><NumeroLote>&e;</NumeroLote></Lote>"),
            QStringLiteral("Lote"), QStringLiteral("Lote"), true);
    });
    EXPECT_EQ(S(assinar), "DOCTYPE não é aceito");
}

// ---- E-mail and print ----------------------------------------------------------------------

TEST(NFSeNotasFiscais, EmailAndPrint)
{
    Componente t;
    NotaFiscal& n = t.Nota(QStringLiteral("61"));
    EXPECT_EQ(S(ssltest::Mensagem([&] { n.Print(); })), "Componente DANFSE não associado.");
    EXPECT_EQ(S(ssltest::Mensagem([&] { t.nfse.NotasFiscais().PrintPdf(); })), "Componente DANFSE não associado.");

    TDANFSeTeste danfse;
    danfse.Pasta = t.tmp.filePath("pdf");
    // The folder is created here because the test layout only opens its file and would silently
    // write nothing without it.
    QDir().mkpath(danfse.Pasta);
    t.nfse.SetDANFSE(&danfse);
    EXPECT_EQ(
        S(ssltest::Mensagem([&] { n.SendEmail(QStringLiteral("cliente@exemplo.test"), QStringLiteral("NFS-e")); })),
        "Componente RERuZuze não associado");
    // A message that cannot be sent for want of a mail component must leave no PDF behind.
    EXPECT_TRUE(Arquivos(danfse.Pasta).isEmpty());

    n.Print();
    t.nfse.NotasFiscais().PrintPdf();
    EXPECT_EQ(danfse.Impressos, QStringList{QStringLiteral("61")});
    EXPECT_EQ(Arquivos(danfse.Pasta), QStringList{danfse.Pasta + QStringLiteral("/todos-nfse.pdf")});
    // Removed so that the checks below start from an empty folder and any PDF found comes from the
    // e-mails.
    QFile::remove(danfse.Pasta + QStringLiteral("/todos-nfse.pdf"));

    smtpsink::SinkOptions o;
    o.user = QStringLiteral("loja@mirav.test");
    o.password = QStringLiteral("senha-smtp");
    // The server turns the recipient down, so the failure comes late, after connecting and logging
    // in.
    o.refuseRecipient = true;
    smtpsink::SmtpSink sink(o);
    dfe::TRvdMail mail;
    rvd::TRERuZuze& m = mail.Mail();
    m.Host = QStringLiteral("127.0.0.1");
    m.Port = QString::number(sink.Port());
    m.Username = o.user;
    m.Password = o.password;
    m.AllowPlainTextLogin = true;
    m.TimeOutSeconds = 20;
    m.From = QStringLiteral("loja@mirav.test");
    t.nfse.SetMAIL(&mail);
    const QString erro =
        ssltest::Mensagem([&] { n.SendEmail(QStringLiteral("ninguem@exemplo.test"), QStringLiteral("NFS-e")); });
    // The server's reply code, 550, has to reach the caller in the exception's text.
    EXPECT_NE(erro.indexOf(QLatin1String("550")), -1) << S(erro);
    // The failed message must not leave its PDF in the folder, and the status must be idle again,
    // as it is after a success.
    EXPECT_TRUE(Arquivos(danfse.Pasta).isEmpty());
    EXPECT_EQ(t.nfse.Status(), TNFSeStatus::stIdle);

    // Accepted: the XML under the document's key and the PDF, kept when asked.
    o.refuseRecipient = false;
    smtpsink::SmtpSink aceita(o);
    // The second server listens on a port of its own, so the mail component has to be pointed at
    // it.
    m.Port = QString::number(aceita.Port());
    n.SendEmail(QStringLiteral("cliente@exemplo.test"), QStringLiteral("NFS-e"), nullptr, true, nullptr, nullptr,
                nullptr, true);
    const QByteArray recebido = aceita.Data();
    // The two attachments are named differently: the XML after the document's key, which includes
    // the series, and the PDF after the file that the layout wrote.
    EXPECT_TRUE(recebido.contains("61A1-nfse.xml")) << recebido.left(400).toStdString();
    EXPECT_TRUE(recebido.contains("61-nfse.pdf"));
    EXPECT_EQ(Arquivos(danfse.Pasta), QStringList{danfse.Pasta + QStringLiteral("/61-nfse.pdf")});
    // mail is declared after t and goes away first, so the component lets go of it here.
    t.nfse.SetMAIL(nullptr);
}

TEST(NFSeDANFSeClass, LinkDefaultsAndBase)
{
    TRvdNFSeDANFSeClass d;
    EXPECT_EQ(d.TamanhoFonte, 6);
    EXPECT_TRUE(d.FormatarNumeroDocumentoNFSe);
    EXPECT_FALSE(d.Cancelada);
    EXPECT_EQ(d.Provedor, TnfseProvedor::proNenhum);
    // The base class prints nothing: each of its three methods raises with its own name as the
    // text, so a layout that does not override one fails visibly.
    EXPECT_EQ(S(ssltest::Mensagem([&] { d.ImprimirDANFSe(); })), "ImprimirDANFSe");
    EXPECT_EQ(S(ssltest::Mensagem([&] { d.ImprimirDANFSePDF(); })), "ImprimirDANFSePDF");
    EXPECT_EQ(S(ssltest::Mensagem([&] { d.VisualizarDANFSe(); })), "VisualizarDANFSe");

    TRvdNFSe c1, c2;
    // The link works both ways: setting the component on the layout also makes the layout the
    // component's DANFSE.
    d.SetRvdNFSe(&c1);
    EXPECT_EQ(c1.DANFSE(), &d);
    dfe::TRvdMail outro;
    // An owner of another type is refused before the link changes, so c1 is still linked on the
    // next check. The list of documents makes the same demand of its owner.
    EXPECT_EQ(S(ssltest::Mensagem([&] { d.SetRvdNFSe(&outro); })), "RvdDANFSe.NFSe deve ser do tipo TRvdNFSe");
    EXPECT_EQ(d.RvdNFSe(), &c1);
    EXPECT_EQ(S(ssltest::Mensagem([&] { TNotasFiscais lista(&outro); })), "AOwner deve ser do tipo TRvdNFSe");
    // A layout belongs to one component at a time. Linking it from c2 moves it there, and c1 must
    // forget it, or it would go on using a layout that now reads another list.
    c2.SetDANFSE(&d);
    EXPECT_EQ(d.RvdNFSe(), &c2);
    EXPECT_EQ(c1.DANFSE(), nullptr);
    {
        auto c3 = std::make_unique<TRvdNFSe>();
        // c3 is destroyed at the end of this block while still linked. Its destruction has to
        // clear the layout's pointer, which would otherwise point at a dead object.
        d.SetRvdNFSe(c3.get());
    }
    EXPECT_EQ(d.RvdNFSe(), nullptr);

    // The PDF folder: unchanged with an empty list, the document's folders otherwise.
    d.SetRvdNFSe(&c1);
    d.UsaSeparadorPathPDF = true;
    // The list of c1 is still empty, so there is no document to take a CNPJ or a date from, and
    // the path comes back exactly as given, final slash included.
    EXPECT_EQ(d.SeparatePath(QStringLiteral("/tmp/pdf/")), "/tmp/pdf/");
    NotaFiscal& n = c1.NotasFiscais().AddItem();
    // Written with its punctuation on purpose: the folder name must hold the digits alone,
    // 11222333000181.
    n.NFSe().PrestadorServico.IdentificacaoPrestador.Cnpj = QStringLiteral("11.222.333/0001-81");
    n.NFSe().DataEmissao = rtl::EncodeDate(2026, 3, 15);
    QTemporaryDir tmp;
    TArquivosConfNFSe& a = c1.Configuracoes().Arquivos();
    // With this on, the month folder follows the issue date of the document, 15 March 2026, which
    // gives 202603 whatever day the test runs.
    a.EmissaoPathNFSe = true;
    a.SepararPorCNPJ = true;
    a.SetSepararPorMes(true);
    const QString pasta = d.SeparatePath(tmp.path());
    EXPECT_TRUE(pasta.contains(QStringLiteral("11222333000181"))) << S(pasta);
    EXPECT_TRUE(pasta.contains(QStringLiteral("202603"))) << S(pasta);
}
