/*
 * Reads PKCS#12 data, describes certificates, and hashes, signs and verifies streams through
 * OpenSSL, as free functions and as the TDFeOpenSSL back-end built on them. Loading takes the
 * bytes and password from the facade, passes them through LerPFX and keeps the key and certificate
 * in shared pointers beside the certificate record. Hashing resolves the digest by name, then
 * LerBlocos feeds the stream to a digest, signing or verifying context. An RSA key's signing
 * context is kept between calls under a mutex and must be dropped before the key changes. A digest
 * that cannot be set up comes back as an empty optional, which the class turns into an exception.
 */
#include "fiscal/core/ssl/RvdDFeOpenSSL.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QTimeZone>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace dfe {

namespace {

// Read size for streams that are not memory buffers: with full reads, 100000 bytes are fed as
// three blocks of 32768 and one of 1696.
constexpr qint64 kBlocoHash = 32768;

// Marked noreturn so that callers may use a value right after testing it, as CalcHash does with
// its optional.
[[noreturn]] void FalharOpenSSL(const QString& msg) { throw ERvdDFeException(msg); }

struct TLiberaMD {
    void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct TLiberaMDCtx {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// The digest by name, fetched once per thread: a fetch searches the providers each time.
const EVP_MD* DigestPorNome(const QString& digest)
{
    // The list owns each digest through a pointer, so an address handed out stays valid when the
    // vector grows, until the thread ends. Being per thread, it needs no lock.
    thread_local std::vector<std::pair<QString, std::unique_ptr<EVP_MD, TLiberaMD>>> tDigests;
    for (const auto& [nome, md] : tDigests)
        if (nome == digest) return md.get();
    std::unique_ptr<EVP_MD, TLiberaMD> md(EVP_MD_fetch(nullptr, digest.toLatin1().constData(), nullptr));
    // A failed fetch is not remembered, so the same name is searched for again on the next call.
    if (!md) return nullptr;
    tDigests.emplace_back(digest, std::move(md));
    return tDigests.back().second.get();
}

// Feeds the stream to update in blocks, from its start to its size.
template <class F> bool LerBlocos(QIODevice* stream, F update)
{
    // A buffer in memory is fed as it lies, without copying it block by block.
    if (const auto* memoria = qobject_cast<const QBuffer*>(stream); memoria && memoria->isReadable()) {
        // Takes the whole buffer whatever its read position. An empty one succeeds without calling
        // update, which leaves the digest that of empty input.
        const QByteArray& dados = memoria->data();
        return dados.isEmpty() ||
               update(reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size()));
    }
    // The digest covers the whole stream, so a position left by an earlier reader must not matter.
    stream->seek(0);
    const qint64 tamanho = stream->size();
    QByteArray bloco(int(kBlocoHash), '\0');
    qint64 lidos = 0;
    while (lidos < tamanho) {
        const qint64 n = stream->read(bloco.data(), kBlocoHash);
        if (n <= 0) break;
        // A refused block ends the reading with false; the callers then treat the digest as
        // failed.
        if (!update(reinterpret_cast<const unsigned char*>(bloco.constData()), size_t(n))) return false;
        lidos += n;
    }
    return true;
}

// Takes the newest error of this thread's OpenSSL queue as text, empty when there is none. It also
// empties the queue, so it must be called once per failure and before anything else clears the
// errors.
QString TextoErroOpenSSL()
{
    const unsigned long e = ERR_peek_last_error();
    char texto[256] = {};
    if (e) ERR_error_string_n(e, texto, sizeof texto);
    ERR_clear_error();
    return QString::fromLatin1(texto);
}

// The content of an otherName value as text: a string's content, anything else its DER form.
QString TextoOtherName(const ASN1_TYPE* valor)
{
    QByteArray bytes;
    // For these three types the value union holds no string pointer, so the type has to be tested
    // before asn1_string is read.
    if (valor->type != V_ASN1_BOOLEAN && valor->type != V_ASN1_OBJECT && valor->type != V_ASN1_NULL &&
        valor->value.asn1_string) {
        const ASN1_STRING* s = valor->value.asn1_string;
        bytes = QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
    } else {
        // With a null pointer given, i2d_ASN1_TYPE allocates the output itself, hence the
        // OPENSSL_free below. A negative length leaves the text empty.
        unsigned char* der = nullptr;
        const int n = i2d_ASN1_TYPE(valor, &der);
        if (n > 0) bytes = QByteArray(reinterpret_cast<const char*>(der), n);
        OPENSSL_free(der);
    }
    return rtl::Trim(QString::fromLatin1(bytes));
}

} // namespace

void IniciarOpenSSL()
{
    // Static storage lets the captureless lambdas below, including the one run at process exit,
    // reach the providers.
    static std::once_flag pronto;
    static OSSL_PROVIDER* legado = nullptr;
    static OSSL_PROVIDER* padrao = nullptr;
    std::call_once(pronto, [] {
        legado = OSSL_PROVIDER_load(nullptr, "legacy");
        // Loading any provider explicitly stops OpenSSL from loading the default one on its own.
        // Without this line the ordinary digests and ciphers would be gone once the legacy
        // provider is in.
        padrao = OSSL_PROVIDER_load(nullptr, "default");
        // A system without the legacy provider is accepted; its load error must not surface later
        // as the reason for some other failure.
        ERR_clear_error();
        // Registered after OpenSSL's own clean-up, so it runs before it.
        std::atexit([] {
            if (legado) OSSL_PROVIDER_unload(legado);
            if (padrao) OSSL_PROVIDER_unload(padrao);
        });
    });
}

QString VersaoOpenSSL() { return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)); }

// Works in stages so that the result tells bad data, a wrong password and a failed import apart.
// saida is emptied first and filled only from a successful parse. SemChavePrivada still leaves the
// certificate in it, so a caller that needs the key has to test for Ok.
TLeituraPFX LerPFX(const QByteArray& dados, const QByteArray& senha, TChaveCertificado& saida,
                   unsigned long* erroOpenSSL)
{
    IniciarOpenSSL();
    saida = {};
    // d2i functions advance the pointer they are given, so a separate one is passed instead of the
    // array's own.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(dados.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(dados.size()));
    if (!p12) {
        ERR_clear_error();
        return TLeituraPFX::DadosInvalidos;
    }
    const QByteArray pass = senha; // a terminated copy
    // An empty password has two encodings in PKCS#12, a zero-length string and no string at all,
    // and files exist with either. The second check with a null password accepts the other form. A
    // file without a MAC skips the test, and a wrong password then shows up as a failed import.
    if (PKCS12_mac_present(p12) && !PKCS12_verify_mac(p12, pass.constData(), int(pass.size())) &&
        !(pass.isEmpty() && PKCS12_verify_mac(p12, nullptr, 0))) {
        PKCS12_free(p12);
        ERR_clear_error();
        return TLeituraPFX::SenhaErrada;
    }
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    const int ok = PKCS12_parse(p12, pass.constData(), &chave, &cert, nullptr);
    PKCS12_free(p12);
    if (ok <= 0 || !cert) {
        // The code is read before the queue is cleared, otherwise the caller would receive 0.
        if (erroOpenSSL) *erroOpenSSL = ERR_peek_last_error();
        ERR_clear_error();
        // A failed parse may leave either pointer null; both free functions accept that.
        EVP_PKEY_free(chave);
        X509_free(cert);
        return TLeituraPFX::FalhaImportacao;
    }
    // From here the shared pointer owns the certificate, so the return without a key below leaks
    // nothing.
    saida.Certificado = std::shared_ptr<X509>(cert, X509_free);
    if (!chave) return TLeituraPFX::SemChavePrivada;
    saida.Chave = std::shared_ptr<EVP_PKEY>(chave, EVP_PKEY_free);
    return TLeituraPFX::Ok;
}

std::shared_ptr<X509> LerX509DER(const QByteArray& der)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* cert = d2i_X509(nullptr, &p, long(der.size()));
    ERR_clear_error();
    if (!cert) return {};
    return std::shared_ptr<X509>(cert, X509_free);
}

// Prints a distinguished name through a memory BIO. With invertido the components come last to
// first, so a name stored as C, O, CN is printed as CN, O, C.
QString NomeX509ParaTexto(const X509_NAME* nome, bool invertido)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // ", " between fields and " + " inside a multi-valued one; characters above 127 come out
    // as single Latin-1 bytes.
    X509_NAME_print_ex(bio, nome, 0, XN_FLAG_SEP_CPLUS_SPC | (invertido ? XN_FLAG_DN_REV : 0));
    char* dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    // The bytes belong to the BIO, so they are copied into the text before it is freed.
    const QString texto = QString::fromLatin1(dados, int(n));
    BIO_free(bio);
    return texto;
}

// ASN1_TIME_to_tm yields UTC with years counted from 1900 and months from 0: tm_year 125 and
// tm_mon 0 mean January 2025. The value is built as UTC and only then moved to local time.
rtl::TDateTime LerValidadeOpenSSL(X509* cert)
{
    struct tm t {};
    const ASN1_TIME* fim = X509_get0_notAfter(cert);
    if (!fim || ASN1_TIME_to_tm(fim, &t) != 1) return 0;
    const QDateTime utc(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday), QTime(t.tm_hour, t.tm_min, t.tm_sec),
                        QTimeZone::utc());
    if (!utc.isValid()) return 0;
    return rtl::QDateTimeToDateTime(utc.toLocalTime());
}

QString LerCNPJDaExtensaoOpenSSL(X509* cert)
{
    // Returns a decoded copy of the extension that this function owns, or null when the
    // certificate lacks it; GENERAL_NAMES_free releases it after both lookups.
    auto* nomes = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    ERR_clear_error();
    if (!nomes) return QString();
    auto valorDe = [nomes](const char* oid) -> QString {
        for (int i = 0; i < sk_GENERAL_NAME_num(nomes); ++i) {
            const GENERAL_NAME* g = sk_GENERAL_NAME_value(nomes, i);
            if (g->type != GEN_OTHERNAME || !g->d.otherName || !g->d.otherName->value) continue;
            char texto[80] = {};
            // The last argument asks for the dotted number even when OpenSSL knows a name for the
            // identifier, since the comparison is with digits.
            OBJ_obj2txt(texto, sizeof texto, g->d.otherName->type_id, 1);
            if (qstrcmp(texto, oid) == 0) return TextoOtherName(g->d.otherName->value);
        }
        return QString();
    };
    // The CNPJ is the first 14 characters. Only when that entry is missing or empty is the other
    // one tried, where 8 characters are skipped and the next 11 taken, positions 8 to 18.
    QString resultado = valorDe("2.16.76.1.3.3").left(14);
    if (resultado.isEmpty()) resultado = valorDe("2.16.76.1.3.1").mid(8, 11); // after the birth date
    GENERAL_NAMES_free(nomes);
    return resultado;
}

// Writes two digits per byte, so leading zeros within a byte stay: the bytes 0A 1F give "0A1F".
QString NumeroSerieX509(X509* cert)
{
    const ASN1_INTEGER* serie = X509_get0_serialNumber(cert);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(ASN1_STRING_get0_data(serie)), ASN1_STRING_length(serie))
            .toHex()
            .toUpper());
}

void LerDadosCertificadoOpenSSL(TDadosCertificado& dados, X509* cert, bool nomesInvertidos)
{
    // Clear also resets Tipo, which the certificate itself does not tell, so it is carried across.
    const TSSLTipoCertificado tipo = dados.Tipo;
    dados.Clear();
    dados.Tipo = tipo;
    dados.NumeroSerie = NumeroSerieX509(cert);
    unsigned char sha1[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // The thumbprint is the SHA-1 of the certificate's DER form: 20 bytes, hence 40 hexadecimal
    // digits.
    if (X509_digest(cert, EVP_sha1(), sha1, &n) == 1)
        dados.ThumbPrint =
            QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(sha1), int(n)).toHex().toUpper());
    dados.SetSubjectName(NomeX509ParaTexto(X509_get_subject_name(cert), nomesInvertidos));
    // SetSubjectName has just taken the CNPJ or CPF from the common name if it found a valid one;
    // the extension is only the fallback. The order matters because SetSubjectName clears CNPJ
    // when the name changes.
    if (dados.CNPJ.isEmpty()) dados.CNPJ = LerCNPJDaExtensaoOpenSSL(cert);
    dados.DataVenc = LerValidadeOpenSSL(cert);
    dados.SetIssuerName(NomeX509ParaTexto(X509_get_issuer_name(cert), nomesInvertidos));
    unsigned char* der = nullptr;
    const int tamanho = i2d_X509(cert, &der);
    if (tamanho > 0) dados.DERBase64 = rvd::EncodeBase64(QByteArray(reinterpret_cast<const char*>(der), tamanho));
    OPENSSL_free(der);
    ERR_clear_error();
}

QString NomeDigestOpenSSL(TSSLDgst d)
{
    // Indexed by the ordinal of TSSLDgst without a range check, so the order must follow that
    // enumeration.
    static const char* const nomes[] = {"md2", "md4", "md5", "rmd160", "sha", "sha1", "sha256", "sha512"};
    return QString::fromLatin1(nomes[int(d)]);
}

// Runs either a plain digest or a digest-and-sign over the same reading loop, depending on whether
// a key is given. Failing to find or start the digest returns nullopt; failing later, while
// reading or finishing, raises with OpenSSL's text.
std::optional<QByteArray> CalcHashOpenSSL(QIODevice* AStream, const QString& digest, EVP_PKEY* chave)
{
    IniciarOpenSSL();
    const EVP_MD* md = DigestPorNome(digest);
    if (!md) {
        ERR_clear_error();
        return std::nullopt;
    }
    std::unique_ptr<EVP_MD_CTX, TLiberaMDCtx> ctx(EVP_MD_CTX_new());
    const bool iniciado = chave ? EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, chave) == 1
                                : EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1;
    if (!iniciado) {
        ERR_clear_error();
        return std::nullopt;
    }
    const bool lido = LerBlocos(AStream, [&](const unsigned char* p, size_t n) {
        return (chave ? EVP_DigestSignUpdate(ctx.get(), p, n) : EVP_DigestUpdate(ctx.get(), p, n)) == 1;
    });
    QByteArray resultado;
    bool ok = lido;
    if (ok && chave) {
        size_t tamanho = 0;
        // The first call only asks for the largest signature size. The second writes it and sets
        // the real length, which can be smaller for some key types, so the array is resized again.
        ok = EVP_DigestSignFinal(ctx.get(), nullptr, &tamanho) == 1;
        resultado.resize(qsizetype(tamanho));
        ok = ok && EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(resultado.data()), &tamanho) == 1;
        resultado.resize(qsizetype(tamanho));
    } else if (ok) {
        unsigned int tamanho = 0;
        // Room for the longest digest, cut afterwards to the real length, such as 32 bytes for
        // SHA-256.
        resultado.resize(EVP_MAX_MD_SIZE);
        ok = EVP_DigestFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(resultado.data()), &tamanho) == 1;
        resultado.resize(qsizetype(tamanho));
    }
    if (!ok) FalharOpenSSL(QStringLiteral("Erro ao calcular Hash: ") + TextoErroOpenSSL());
    return resultado;
}

namespace {

// The RSA signature (PKCS #1 v1.5) of the stream's digest, through a signing context made before:
// the same bytes as the digest-and-sign calls of CalcHashOpenSSL.
std::optional<QByteArray> AssinarRSAOpenSSL(QIODevice* AStream, const EVP_MD* md, EVP_PKEY_CTX* assinatura)
{
    std::unique_ptr<EVP_MD_CTX, TLiberaMDCtx> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    bool ok =
        LerBlocos(AStream, [&](const unsigned char* p, size_t n) { return EVP_DigestUpdate(ctx.get(), p, n) == 1; });
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanhoResumo = 0;
    ok = ok && EVP_DigestFinal_ex(ctx.get(), resumo, &tamanhoResumo) == 1;
    size_t tamanho = 0;
    // Asks for the size only: 256 bytes for a 2048-bit key. The context already knows the digest,
    // so the signature wraps its identifier together with the hash. The caller must hold the lock
    // over this context through both calls.
    ok = ok && EVP_PKEY_sign(assinatura, nullptr, &tamanho, resumo, tamanhoResumo) == 1;
    QByteArray resultado;
    if (ok) {
        resultado.resize(qsizetype(tamanho));
        ok = EVP_PKEY_sign(assinatura, reinterpret_cast<unsigned char*>(resultado.data()), &tamanho, resumo,
                           tamanhoResumo) == 1;
        resultado.resize(qsizetype(tamanho));
    }
    if (!ok) FalharOpenSSL(QStringLiteral("Erro ao calcular Hash: ") + TextoErroOpenSSL());
    return resultado;
}

} // namespace

std::optional<bool> ValidarHashOpenSSL(QIODevice* AStream, const QString& digest, const QByteArray& Hash, X509* cert)
{
    if (!cert) {
        const std::optional<QByteArray> calculado = CalcHashOpenSSL(AStream, digest, nullptr);
        if (!calculado) return std::nullopt;
        // Sizes are compared first because CRYPTO_memcmp reads Hash.size() bytes from both sides.
        return calculado->size() == Hash.size() &&
               CRYPTO_memcmp(calculado->constData(), Hash.constData(), size_t(Hash.size())) == 0;
    }
    IniciarOpenSSL();
    const EVP_MD* md = DigestPorNome(digest);
    std::unique_ptr<EVP_MD_CTX, TLiberaMDCtx> ctx(EVP_MD_CTX_new());
    if (!md || EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, X509_get0_pubkey(cert)) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    const bool lido = LerBlocos(
        AStream, [&](const unsigned char* p, size_t n) { return EVP_DigestVerifyUpdate(ctx.get(), p, n) == 1; });
    // A signature that does not match and one that OpenSSL cannot process both give false; nullopt
    // is kept for a verification that could not be started.
    const bool ok = lido && EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char*>(Hash.constData()),
                                                  size_t(Hash.size())) == 1;
    ERR_clear_error();
    return ok;
}

// ---- TDFeOpenSSL ----------------------------------------------------------------------------------

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL* ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) { Clear(); }

// Inside a destructor the call reaches this class's own version, so the signing context,
// certificate and key go before the base class is destroyed.
TDFeOpenSSL::~TDFeOpenSSL() { DescarregarCertificado(); }

// Loads the certificate like the other back-ends may do, but there is no Windows context to give
// out.
void* TDFeOpenSSL::CertContextWinApi()
{
    CarregarCertificadoSeNecessario();
    return nullptr;
}

// Loads from the PFX file or the bytes held by the facade and raises on any failure.
// FpCertificadoLido is set last, so a failed load is tried again by the next call that needs the
// certificate.
void TDFeOpenSSL::CarregarCertificado()
{
    DescarregarCertificado();
    if (FpDFeSSL->ArquivoPFX().isEmpty() && FpDFeSSL->DadosPFX().isEmpty()) {
        if (FpDFeSSL->NumeroSerie().isEmpty())
            FalharOpenSSL(QStringLiteral("Certificado não informado.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\""));
        FalharOpenSSL(QStringLiteral("TDFeOpenSSL não suporta carga de Certificado pelo número de série.\r\n"
                                     "Utilize \"ArquivoPFX\" ou \"DadosPFX\""));
    }
    // Copied because SetDadosPFX below clears the facade's ArquivoPFX.
    const QString arquivo = FpDFeSSL->ArquivoPFX();
    QFile f(arquivo.isEmpty() ? QString() : win::MapPath(arquivo));
    if (!arquivo.isEmpty() && f.exists() && f.open(QIODevice::ReadOnly)) {
        // Moves the file's content into the facade, so later loads use those bytes and not the
        // file. The setter unloads the certificate too, which is why FCert and FPrivKey are
        // assigned only afterwards.
        FpDFeSSL->SetDadosPFX(f.readAll());
    } else if (FpDFeSSL->DadosPFX().isEmpty()) {
        FalharOpenSSL(QStringLiteral("Arquivo: ") + arquivo +
                      QStringLiteral(" não encontrado, e DadosPFX não informado"));
    }
    if (FpDFeSSL->DadosPFX().isEmpty()) FalharOpenSSL(QStringLiteral("Erro ao Carregar Certificado"));
    TChaveCertificado lido;
    if (LerPFX(FpDFeSSL->DadosPFX(), FpDFeSSL->Senha(), lido) != TLeituraPFX::Ok)
        FalharOpenSSL(QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada"));
    FCert = lido.Certificado;
    FPrivKey = lido.Chave;
    LerDadosCertificadoOpenSSL(FpDadosCertificado, FCert.get());
    FpCertificadoLido = true;
}

void TDFeOpenSSL::DescarregarCertificado()
{
    {
        // Waits for a signature in progress, which still uses the context. The lock is released
        // before the rest, and CalcHash must not hold it when it loads a certificate, since the
        // mutex is not recursive.
        const std::lock_guard<std::mutex> trava(FAssinando);
        FContextoAssinatura.reset();
        FDigestAssinatura.clear();
    }
    FCert.reset();
    FPrivKey.reset();
    TDFeSSLCryptClass::DescarregarCertificado();
}

// Keeps a certificate without a key. FpCertificadoLido stays false, so an operation that needs the
// private key still loads the configured PFX.
bool TDFeOpenSSL::CarregarCertificadoPublico(const QString& DadosX509Base64)
{
    DescarregarCertificado();
    FCert = LerX509DER(rvd::DecodeBase64(DadosX509Base64));
    if (!FCert) return false;
    LerDadosCertificadoOpenSSL(FpDadosCertificado, FCert.get());
    return true;
}

TChaveCertificado TDFeOpenSSL::ChaveCertificado() const
{
    // Both or nothing: a public certificate alone yields an empty pair.
    if (!FCert || !FPrivKey) return {};
    return {FCert, FPrivKey};
}

QByteArray TDFeOpenSSL::CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina)
{
    const QString nome = NomeDigestOpenSSL(Digest);
    // Tests the key rather than the certificate, because CarregarCertificadoPublico leaves a
    // certificate without one. The load either raises or sets FPrivKey.
    if (Assina && !FPrivKey) CarregarCertificado();
    // An RSA key signs through its context, made once for the digest.
    if (Assina && FPrivKey && EVP_PKEY_get_base_id(FPrivKey.get()) == EVP_PKEY_RSA) {
        IniciarOpenSSL();
        if (const EVP_MD* md = DigestPorNome(nome)) {
            const std::lock_guard<std::mutex> trava(FAssinando);
            // Rebuilt only when the digest changes: signing twice with "sha1" uses one context,
            // and "sha256" after that replaces it.
            if (!FContextoAssinatura || FDigestAssinatura != nome) {
                FContextoAssinatura.reset();
                FDigestAssinatura.clear();
                std::shared_ptr<EVP_PKEY_CTX> c(EVP_PKEY_CTX_new(FPrivKey.get(), nullptr), EVP_PKEY_CTX_free);
                if (c && EVP_PKEY_sign_init(c.get()) == 1 &&
                    EVP_PKEY_CTX_set_rsa_padding(c.get(), RSA_PKCS1_PADDING) == 1 &&
                    EVP_PKEY_CTX_set_signature_md(c.get(), md) == 1) {
                    // Stored only when every setup step succeeded, so the members never hold a
                    // half-prepared context.
                    FContextoAssinatura = std::move(c);
                    FDigestAssinatura = nome;
                }
                ERR_clear_error();
            }
            if (FContextoAssinatura) {
                // The lock is still held here, since two threads signing through one context would
                // mix their state.
                const std::optional<QByteArray> r = AssinarRSAOpenSSL(AStream, md, FContextoAssinatura.get());
                if (!r) FalharOpenSSL(QStringLiteral("Erro ao carregar Digest: ") + nome);
                return *r;
            }
        }
    }
    // Reached for plain digests, for keys that are not RSA, and when the kept context could not be
    // prepared.
    const std::optional<QByteArray> r = CalcHashOpenSSL(AStream, nome, Assina ? FPrivKey.get() : nullptr);
    if (!r) FalharOpenSSL(QStringLiteral("Erro ao carregar Digest: ") + nome);
    return *r;
}

bool TDFeOpenSSL::ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado)
{
    const QString nome = NomeDigestOpenSSL(Digest);
    // Any certificate will do here, a public one included, as verifying needs no private key.
    if (Assinado && !FCert) CarregarCertificado();
    const std::optional<bool> r = ValidarHashOpenSSL(AStream, nome, Hash, Assinado ? FCert.get() : nullptr);
    if (!r) FalharOpenSSL(QStringLiteral("Erro ao carregar Digest: ") + nome);
    return *r;
}

void TDFeOpenSSL::Registrar() { RegistrarSSLCrypt(cryOpenSSL, CriarBackEnd<TDFeOpenSSL, TDFeSSLCryptClass>); }

} // namespace dfe
