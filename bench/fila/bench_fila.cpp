// The queue program's NFC-e job of a queued 10-line sale, from the queued sale to the stored
// authorised document, against the test authority of tests/support answering at once and keeping its connections
// open as a real one does, and its floor in the same run: what any client must do for the same document — one RSA
// signature of the document's digest, the document canonicalised once, libxml2's validation with the schema compiled
// once, the job's two requests sent again as they went to the same authority through libcurl on one kept connection,
// the authorised document stored once through a temporary file synced and renamed, and the job's own statements
// prepared once on the client interface and run again in one transaction (target: within 3 times). The sale is made
// outside the timed part. The job's statements are replayed on a second database holding what the first held before the
// recorded job, and rolled back, so that its keys stay free.

#include "bench/BenchFloor.h"
#include "bench/BenchReplay.h"
#include "db/testing/TestDatabase.h"
#include "fiscal/core/ssl/RvdLibXml2.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/print/Printers.h"
#include "platform/rtl/Classes.h"
#include "platform/win/Paths.h"
#include "programs/fila/DadosU.h"
#include "programs/fila/FilaNfce.h"
#include "programs/fila/PrincipalFilaU.h"
#include "programs/fila/dmNFEU.h"
#include "tests/programs_fila/FilaAuthority.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

constexpr int kLines = 10;
const rtl::TDateTime kNow = rtl::EncodeDate(2026, 12, 18) + rtl::EncodeTime(10, 20, 30, 0);

std::unique_ptr<TestDatabase> gDb, gTwin;
QString gWork;
std::unique_ptr<fila::TDadosF> gDados;
std::unique_ptr<fila::TdmNFEF> gNfe;
std::unique_ptr<fila::Tform1> gForm;
int gSale = 5000;
fila::TNfceJob gJob;

// A closed sale of ten loaves of bread to the customer 7, paid in cash, as the point of sale
// leaves it: its lines and its received instalment.
void MakeSale(TDatabase& db, int sale)
{
    db.ExecSQL("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, "
               "VL_REC_DINHEIRO, VL_TROCO_DINHEIRO) VALUES (?, ?, 7, 1, ?, 'S', ?, 0)",
               {sale, sale, kLines * 2 * 10.45, kLines * 2 * 10.45});
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, ENTRADA_SAIDA, FORMA_PAGAMENTO, NR_PARCELAS, "
               "DT_VENDA, MODELO, "
               "BO_ORCAMENTO, TOTAL_LIQUIDO) VALUES (?, ?, 7, 'SAÍDA', 'À VISTA', 1, '2026-12-18', 65, 'N', ?)",
               {sale, sale, kLines * 2 * 10.45});
    for (int i = 1; i <= kLines; ++i)
        db.ExecSQL(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
            "VL_VENDIDO, "
            "SERVICO, COD_CFOP, TIPOVENDAITEM) VALUES (?, ?, 101, 2, 10.45, 20.9, 0, 20.9, ?, '5102', 'PRODUTO')",
            {sale, sale * 100 + i, QStringLiteral("Pão de forma %1").arg(i)});
}
int MakeSale()
{
    MakeSale(*gDb->Database(), ++gSale);
    return gSale;
}

// The job: the sale's NFC-e issued, signed, validated, sent and recorded; false unless authorised.
bool Job(int sale)
{
    gDados->NotaFiscal = gDados->TransmitirCupom = sale;
    gJob.Duplicidade = 0;
    gJob.NotaFiscal = sale;
    QString message;
    const fila::TNfceIssued issued = fila::IssueQueuedNfce(*gDados, *gNfe, 1, sale, gJob, message, kNow);
    return issued.Sent && message == QLatin1String("TRANSMITIDA COM SUCESSO");
}

// The requests the authority has received so far, in their order.
int RequestCount() { return int(QDir(filatest::KeptAuthority() + "/server/requests").entryList({"*.json"}).size()); }

// The job's requests sent again as they went, on one kept connection with the company's
// certificate: the authority's part of the job at its least.
class TRequests {
public:
    explicit TRequests(int from)
    {
        const QDir folder(filatest::KeptAuthority() + "/server/requests");
        const QStringList files = folder.entryList({"*.json"}, QDir::Files, QDir::Name);
        for (int i = from; i < files.size(); ++i) {
            QFile f(folder.filePath(files[i]));
            f.open(QIODevice::ReadOnly);
            const QJsonObject r = QJsonDocument::fromJson(f.readAll()).object();
            TRequest q;
            q.Url = QStringLiteral("https://127.0.0.1:%1%2")
                        .arg(filatest::PortOf(filatest::KeptAuthority()))
                        .arg(r.value("path").toString())
                        .toUtf8();
            q.Body = r.value("body").toString().toUtf8();
            const QJsonObject headers = r.value("headers").toObject();
            for (const char* name : {"Content-Type", "SOAPAction"})
                if (headers.contains(name))
                    q.Headers = curl_slist_append(
                        q.Headers, (QByteArray(name) + ": " + headers.value(name).toString().toUtf8()).constData());
            q.Headers = curl_slist_append(q.Headers, "Expect:");
            requests_.push_back(q);
        }
        const QString certs = filatest::KeptAuthority() + "/certs/";
        cert_ = (certs + "empresa.pem").toLocal8Bit();
        key_ = (certs + "empresa.key").toLocal8Bit();
        ca_ = (certs + "ca.pem").toLocal8Bit();
        h_ = curl_easy_init();
        curl_easy_setopt(h_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h_, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(h_, CURLOPT_SSLCERT, cert_.constData());
        curl_easy_setopt(h_, CURLOPT_SSLKEY, key_.constData());
        curl_easy_setopt(h_, CURLOPT_CAINFO, ca_.constData());
        curl_easy_setopt(h_, CURLOPT_WRITEFUNCTION, &TRequests::Keep);
        curl_easy_setopt(h_, CURLOPT_WRITEDATA, &answer_);
    }
    ~TRequests()
    {
        curl_easy_cleanup(h_);
        for (TRequest& q : requests_) curl_slist_free_all(q.Headers);
    }
    TRequests(const TRequests&) = delete;
    TRequests& operator=(const TRequests&) = delete;

    int Size() const { return int(requests_.size()); }
    // Every request answered with 200 and a body.
    bool Send()
    {
        for (const TRequest& q : requests_) {
            answer_.clear();
            curl_easy_setopt(h_, CURLOPT_URL, q.Url.constData());
            curl_easy_setopt(h_, CURLOPT_POSTFIELDS, q.Body.constData());
            curl_easy_setopt(h_, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(q.Body.size()));
            curl_easy_setopt(h_, CURLOPT_HTTPHEADER, q.Headers);
            long status = 0;
            if (curl_easy_perform(h_) != CURLE_OK) return false;
            curl_easy_getinfo(h_, CURLINFO_RESPONSE_CODE, &status);
            if (status != 200 || answer_.isEmpty()) return false;
        }
        return true;
    }

private:
    struct TRequest {
        QByteArray Url, Body;
        curl_slist* Headers = nullptr;
    };
    static size_t Keep(char* data, size_t size, size_t n, void* to)
    {
        static_cast<QByteArray*>(to)->append(data, qsizetype(size * n));
        return size * n;
    }
    std::vector<TRequest> requests_;
    QByteArray cert_, key_, ca_, answer_;
    CURL* h_ = nullptr;
};

// A sale made outside the timed part, then its job timed; 0 (the run marked failed) when the
// document was not authorised.
int TimedJob(benchmark::State& state)
{
    state.PauseTiming();
    const int sale = MakeSale();
    state.ResumeTiming();
    if (Job(sale)) return sale;
    state.SkipWithError("the document was not authorised");
    return 0;
}

void BM_JobToStoredDocument(benchmark::State& state)
{
    for (auto _ : state)
        if (!TimedJob(state)) break;
}

// The job and then its receipt, as the window prints an NFC-e job on the station's printer: the
// virtual printer's PDF. The PDF is removed outside the timed part, so that each receipt takes the
// spool's first name.
void BM_JobToReceiptPdf(benchmark::State& state)
{
    if (!gForm) {
        gForm = std::make_unique<fila::Tform1>();
        gForm->SetModules(gDados.get(), gNfe.get());
    }
    for (auto _ : state) {
        const int sale = TimedJob(state);
        if (!sale) break;
        gForm->FILA_NOTAFISCAL = gForm->NotaqrCode = sale;
        gForm->FILA_TIPO = QStringLiteral("E");
        gForm->QRCODE = true;
        gForm->NaoFiscal();
        state.PauseTiming();
        const QString pdf = Printer().LastJobFile();
        if (!gForm->Printed || !QFileInfo(pdf).exists()) {
            state.SkipWithError("no receipt");
            break;
        }
        QFile::remove(pdf);
        state.ResumeTiming();
    }
}

void BM_Floor(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    // One job recorded; the stored document and the company's key for the rest of the floor.
    const int sale = MakeSale();
    MakeSale(*gTwin->Database(), sale);
    bool authorised = false;
    const int before = RequestCount();
    const std::vector<bench::TRecorded> recorded = bench::Record([&] { authorised = Job(sale); });
    TRequests requests(before);
    const QString path = db.QueryValue("SELECT NFE_CAMINHO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ?", {sale}).toString();
    QFile stored(win::MapPath(path));
    if (!authorised || recorded.empty() || requests.Size() != 2 || !stored.open(QIODevice::ReadOnly)) {
        state.SkipWithError("the job was not recorded");
        return;
    }
    const QByteArray xml = stored.readAll();
    dfe::IniciarLibXml2();
    xmlSchemaParserCtxtPtr reader =
        xmlSchemaNewParserCtxt(QByteArray(FILA_NFE_SCHEMAS "/procNFe_v4.00.xsd").constData());
    xmlSchemaPtr schema = xmlSchemaParse(reader);
    xmlSchemaFreeParserCtxt(reader);
    QFile keyFile(filatest::KeptAuthority() + "/certs/empresa.key");
    keyFile.open(QIODevice::ReadOnly);
    const QByteArray pem = keyFile.readAll();
    BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!schema || !key) {
        state.SkipWithError("schema or key");
        return;
    }
    bench::TReplay replay(static_cast<fb::DbHandle*>(gTwin->Database()->AttachmentHandle()), recorded);
    // Each run stores a document of its own, as each job does: a file written over and over would
    // free an inode each time, which the file system's allocator then walks past.
    const QString copies = gWork + "/floor";
    QDir().mkpath(copies);
    int runs = 0;
    unsigned char signature[512];
    for (auto _ : state) {
        EVP_MD_CTX* md = EVP_MD_CTX_new();
        size_t length = sizeof signature;
        EVP_DigestSignInit(md, nullptr, EVP_sha1(), nullptr, key);
        EVP_DigestSign(md, signature, &length, reinterpret_cast<const unsigned char*>(xml.constData()),
                       size_t(xml.size()));
        EVP_MD_CTX_free(md);
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET);
        xmlChar* canonical = nullptr;
        const int canonicalSize = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 0, &canonical);
        xmlFree(canonical);
        xmlSchemaValidCtxtPtr valid = xmlSchemaNewValidCtxt(schema);
        const int invalid = xmlSchemaValidateDoc(valid, doc);
        xmlSchemaFreeValidCtxt(valid);
        xmlFreeDoc(doc);
        if (invalid != 0 || canonicalSize <= 0) {
            state.SkipWithError("the stored document is not valid");
            break;
        }
        if (!requests.Send()) {
            state.SkipWithError("the authority did not answer");
            break;
        }
        QSaveFile file(copies + QStringLiteral("/%1-nfe.xml").arg(++runs));
        if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size() || !file.commit()) {
            state.SkipWithError("the document was not stored");
            break;
        }
        replay.Run([](QVariant&) {}, {}, false);
    }
    state.counters["instruções"] = double(replay.Size());
    EVP_PKEY_free(key);
    xmlSchemaFree(schema);
}

void WriteLines(const QString& file, const QStringList& lines)
{
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write((lines.join("\r\n") + "\r\n").toUtf8());
}

// The station of register 3, the company of MT and its bread.
void Seed(TDatabase& db)
{
    db.ExecSQL(
        "INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_SERIE, ECF_IMPRESSORA_NFISCAL, ECF_IMPRESSORA_FISCAL, "
        "ECF_IMP_NRCAIXA, ECF_IMPRESSORA_NFCE) VALUES (3, '3', 0, 'Mirav PDF', 'NENHUMA', '3', 'Mirav PDF')");
    filatest::SeedNfceCompany(&db);
    db.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, NCM, COD_BARRAS, UNIDADE, "
               "CODIGO_GRUPO, QT_UND, "
               "QT_ESTOQUE_FISCAL) VALUES (101, 'P101', 'MERCADORIA', '19052090', '7891234567895', 'UN', 1, 1, 0)");
}

// The station on its database and a twin of it, the test authority's services and certificate,
// and the program's data modules open.
void OpenStation(const QString& root)
{
    const QString home = root + "/home";
    gWork = root + "/work";
    QDir().mkpath(home);
    QDir().mkpath(gWork);
    qputenv("MIRAV_HOME", home.toUtf8());
    gDb = TestDatabase::Create();
    gTwin = TestDatabase::Create();
    for (TDatabase* db : {gDb->Database(), gTwin->Database()}) Seed(*db);
    WriteLines(gWork + "/CONFIG.INI",
               {"[BDE]", "SERVER NAME=" + gDb->Path(), "USER NAME=SYSDBA", "NR_CAIXA=3", "SERIE=1"});
    WriteLines(gWork + "/nfe.ini", {"[WebService]", "Ambiente=1", "UF=MT", "[NFC-E]", "Token=CSCTESTE0123", "ID=1"});
    gDados = std::make_unique<fila::TDadosF>(gWork);
    gDados->Connect();
    gDados->CodigoEmpresa = 1;
    gDados->OpenCompany();
    gDados->OpenStation();
    gNfe = std::make_unique<fila::TdmNFEF>(gWork);
    const QString fixture = filatest::KeptAuthority();
    const QString url =
        QStringLiteral("https://127.0.0.1:%1/ws/bench-fila").arg(filatest::PortOf(filatest::KeptAuthority()));
    const QString ini = gWork + "/RvdNFeServicos.ini";
    filatest::WriteServices(ini, url, "urn:fila:imediata");
    dfe::TConfiguracoesNFe& c = gNfe->RvdNFe1->Configuracoes();
    c.Arquivos().SetIniServicos(ini);
    c.Arquivos().SetPathSchemas(QStringLiteral(FILA_NFE_SCHEMAS) + "/");
    dfe::TDFeSSL& ssl = gNfe->RvdNFe1->SSL();
    ssl.SetSSLCryptLib(dfe::cryOpenSSL);
    ssl.SetSSLHttpLib(dfe::httpOpenSSL);
    ssl.SetSSLXmlSignLib(dfe::xsLibXml2);
    ssl.SetArquivoPFX(fixture + "/certs/empresa.pfx");
    ssl.SetSenha("1234");
    ssl.ArquivoCA = fixture + "/certs/ca.pem";
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    OpenStation(root.path());
    // The job, the job to its receipt and the floor turn about, so that the machine's load falls on
    // each alike.
    bench::RegisterTurns({{"BM_JobToStoredDocument", BM_JobToStoredDocument},
                          {"BM_JobToReceiptPdf", BM_JobToReceiptPdf},
                          {"BM_Floor", BM_Floor}},
                         5, 1.0);
    benchmark::Initialize(&argc, argv);
    bench::TRatioReporter reporter(
        {{"BM_JobToStoredDocument", "BM_Floor", 3.0}, {"BM_JobToReceiptPdf", "BM_Floor", 4.0}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gForm.reset();
    gNfe.reset();
    gDados.reset();
    gDb.reset();
    return 0;
}
