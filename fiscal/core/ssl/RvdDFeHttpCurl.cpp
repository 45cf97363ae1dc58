#include "fiscal/core/ssl/RvdDFeHttpCurl.h"

#include "fiscal/core/ssl/RvdDFeOpenSSL.h"

#include <QCryptographicHash>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <map>
#include <memory>
#include <mutex>

namespace dfe {

namespace {

struct TCorpoRecebido {
    QByteArray* Corpo;
    qint64 Limite; // 0: no cap
    bool Excedeu = false;
};

size_t GuardarCorpo(char* dados, size_t tamanho, size_t n, void* destino)
{
    auto* r = static_cast<TCorpoRecebido*>(destino);
    if (r->Limite > 0 && r->Corpo->size() + qint64(tamanho * n) > r->Limite) {
        r->Excedeu = true;
        return 0; // ends the exchange
    }
    r->Corpo->append(dados, qsizetype(tamanho * n));
    return tamanho * n;
}

int Progresso(void* abortado, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(abortado)->load() ? 1 : 0;
}

// The client certificate goes to the TLS context as the loaded objects, never through a file.
CURLcode PrepararContextoTLS(CURL*, void* contexto, void* dados)
{
    const auto* c = static_cast<const TChaveCertificado*>(dados);
    SSL_CTX* ctx = static_cast<SSL_CTX*>(contexto);
    if (SSL_CTX_use_certificate(ctx, c->Certificado.get()) != 1 || SSL_CTX_use_PrivateKey(ctx, c->Chave.get()) != 1)
        return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

void IniciarCurl()
{
    static std::once_flag pronto;
    std::call_once(pronto, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The connections and TLS sessions that the sends of one way of calling share in this process:
// the next send reuses the connection still open, or at least resumes the session, instead of a
// new handshake each time. Sends run on any thread, hence a lock for each kind of data.
class TPartilha {
public:
    TPartilha() : h_(curl_share_init())
    {
        curl_share_setopt(h_, CURLSHOPT_LOCKFUNC, Travar);
        curl_share_setopt(h_, CURLSHOPT_UNLOCKFUNC, Destravar);
        curl_share_setopt(h_, CURLSHOPT_USERDATA, this);
        curl_share_setopt(h_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        curl_share_setopt(h_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(h_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
    }
    ~TPartilha() { curl_share_cleanup(h_); }
    TPartilha(const TPartilha&) = delete;
    TPartilha& operator=(const TPartilha&) = delete;
    CURLSH* Handle() const { return h_; }

private:
    static void Travar(CURL*, curl_lock_data d, curl_lock_access, void* p) { static_cast<TPartilha*>(p)->m_[d].lock(); }
    static void Destravar(CURL*, curl_lock_data d, void* p) { static_cast<TPartilha*>(p)->m_[d].unlock(); }
    CURLSH* h_;
    std::mutex m_[CURL_LOCK_DATA_LAST];
};

// One share for each client certificate, CA bundle, protocol and proxy: libcurl cannot tell a
// certificate handed to TLS from memory, so a send never rides on a connection or a session made
// with another certificate, or without one. Kept for the life of the process, so each authority's
// service keeps one open connection between jobs; a failed send puts a fresh share in its place,
// and the old one, with its connections, goes once no send holds it: the next send connects anew.
class TPartilhas {
public:
    std::shared_ptr<TPartilha> De(const QByteArray& chave)
    {
        const std::lock_guard<std::mutex> g(m_);
        std::shared_ptr<TPartilha>& p = partilhas_[chave];
        if (!p) p = std::make_shared<TPartilha>();
        return p;
    }
    void Renovar(const QByteArray& chave, const std::shared_ptr<TPartilha>& falhou)
    {
        const std::lock_guard<std::mutex> g(m_);
        std::shared_ptr<TPartilha>& p = partilhas_[chave];
        if (p == falhou) p = std::make_shared<TPartilha>();
    }

private:
    std::mutex m_;
    std::map<QByteArray, std::shared_ptr<TPartilha>> partilhas_;
};

TPartilhas& Partilhas()
{
    static TPartilhas p;
    return p;
}

QByteArray ChaveDaPartilha(const TConfiguracaoHttp& c)
{
    QCryptographicHash chave(QCryptographicHash::Sha256);
    if (c.Certificado) {
        unsigned char* der = nullptr;
        const int n = i2d_X509(c.Certificado.Certificado.get(), &der);
        if (n > 0) chave.addData(QByteArrayView(reinterpret_cast<const char*>(der), n));
        OPENSSL_free(der);
    }
    for (const QString& parte :
         {c.ArquivoCA, QString::number(int(c.SSLType)), c.ProxyHost, c.ProxyPort, c.ProxyUser, c.ProxyPass})
        chave.addData((QLatin1Char('|') + parte).toUtf8());
    return chave.result();
}

} // namespace

QString ProtocoloNaoSuportado(TSSLType t)
{
    if (t == LT_all || t == LT_TLSv1_2) return QString();
    return QStringLiteral("%1, não suporta %2").arg(VersaoOpenSSL(), SSLTypeName(t));
}

bool FalhaAntesDoEnvio(int codigo)
{
    switch (CURLcode(codigo)) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE: return true;
    default: return false;
    }
}

QString MensagemLimiteResposta(qint64 limite)
{
    return QStringLiteral("Resposta do provedor excede o limite de %1 MB.").arg(limite / (1024 * 1024));
}

QString DescricaoErroHttp(int codigo)
{
    return QStringLiteral("Erro: %1 - %2").arg(codigo).arg(QString::fromUtf8(curl_easy_strerror(CURLcode(codigo))));
}

TRespostaHttp TRvdHttpCurl::Executar(const TRequisicaoHttp& r)
{
    IniciarCurl();
    IniciarOpenSSL();
    TRespostaHttp resposta;
    struct TReinicia {
        std::atomic<bool>& flag;
        ~TReinicia() { flag = false; }
    } reinicia{FAbortado};
    if (FAbortado) {
        resposta.CodigoErro = CURLE_ABORTED_BY_CALLBACK;
        resposta.Erro = QStringLiteral("Conexão foi abortada");
        return resposta;
    }
    CURL* h = curl_easy_init();
    if (!h) {
        resposta.CodigoErro = CURLE_FAILED_INIT;
        resposta.Erro = DescricaoErroHttp(CURLE_FAILED_INIT);
        return resposta;
    }
    char erro[CURL_ERROR_SIZE] = {};
    const QByteArray url = r.URL.toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(h, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.Corpo.constData());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.Corpo.size()));
    curl_easy_setopt(h, CURLOPT_USERAGENT, r.UserAgent.constData());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, GuardarCorpo);
    TCorpoRecebido recebido{&resposta.Corpo, r.Config.LimiteResposta};
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &recebido);
    // An answer that declares a larger size is refused before its body comes.
    if (r.Config.LimiteResposta > 0)
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.Config.LimiteResposta));
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, Progresso);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &FAbortado);

    curl_slist* cabecalhos = nullptr;
    for (const QByteArray& c : r.Cabecalhos) cabecalhos = curl_slist_append(cabecalhos, c.constData());
    cabecalhos = curl_slist_append(cabecalhos, "Expect:");
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos);

    const TConfiguracaoHttp& c = r.Config;
    const QByteArray chavePartilha = ChaveDaPartilha(c);
    const std::shared_ptr<TPartilha> partilha = Partilhas().De(chavePartilha);
    curl_easy_setopt(h, CURLOPT_SHARE, partilha->Handle());
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const QByteArray ca = c.ArquivoCA.toLocal8Bit();
    if (!ca.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(h, CURLOPT_SSLVERSION,
                     c.SSLType == LT_TLSv1_2 ? (long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2))
                                             : long(CURL_SSLVERSION_TLSv1_2));
    if (c.Certificado) {
        curl_easy_setopt(h, CURLOPT_SSL_CTX_FUNCTION, PrepararContextoTLS);
        curl_easy_setopt(h, CURLOPT_SSL_CTX_DATA, &c.Certificado);
    }
    QByteArray proxy, proxyUser, proxyPass;
    if (!c.ProxyHost.isEmpty()) {
        proxy = c.ProxyHost.toUtf8();
        if (!c.ProxyPort.isEmpty() && c.ProxyPort != QLatin1String("0")) proxy += ':' + c.ProxyPort.toUtf8();
        curl_easy_setopt(h, CURLOPT_PROXY, proxy.constData());
        if (!c.ProxyUser.trimmed().isEmpty()) {
            proxyUser = c.ProxyUser.toUtf8();
            curl_easy_setopt(h, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        }
        if (!c.ProxyPass.trimmed().isEmpty()) {
            proxyPass = c.ProxyPass.toUtf8();
            curl_easy_setopt(h, CURLOPT_PROXYPASSWORD, proxyPass.constData());
        }
    }
    if (c.TimeOut > 0) {
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(c.TimeOut));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(c.TimeOut));
    }

    const CURLcode codigo = curl_easy_perform(h);
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(h);
    curl_slist_free_all(cabecalhos);
    // A connection that failed, or whose server answered an error, is not trusted with the next
    // send.
    if (codigo != CURLE_OK || status < 200 || status > 299) Partilhas().Renovar(chavePartilha, partilha);

    resposta.HTTPResultCode = int(status);
    resposta.Trocou = codigo == CURLE_OK;
    resposta.CodigoErro = codigo == CURLE_OK ? 0 : int(codigo);
    if (codigo == CURLE_ABORTED_BY_CALLBACK) resposta.Erro = QStringLiteral("Conexão foi abortada");
    else if (codigo == CURLE_FILESIZE_EXCEEDED || (codigo == CURLE_WRITE_ERROR && recebido.Excedeu))
        resposta.Erro = MensagemLimiteResposta(r.Config.LimiteResposta);
    else if (codigo != CURLE_OK)
        resposta.Erro = erro[0] ? QString::fromUtf8(erro).trimmed() : QString::fromUtf8(curl_easy_strerror(codigo));
    if (!resposta.Trocou) resposta.Corpo.clear();
    return resposta;
}

} // namespace dfe
