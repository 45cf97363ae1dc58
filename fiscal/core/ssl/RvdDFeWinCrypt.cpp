/*
 * Loads a PKCS#12 key and certificate from bytes, from a named file or from a folder searched by
 * serial number, and hands them to the OpenSSL helpers for hashing, signing and checking.
 * CarregarCertificado picks the source from what the facade holds and fills FpCertContext and
 * FpDadosCertificado, which the hash methods then use, loading on demand. The list of folder files
 * is shared state guarded by FStoreAberto: AbrirStore fills it once and FecharStore drops it.
 * Passwords live in the registry, apart from the files. A load begins by unloading, so that
 * nothing of the previous certificate stays behind.
 */
#include "fiscal/core/ssl/RvdDFeWinCrypt.h"

#include "fiscal/core/ssl/DFeSelecionarCertificadoU.h"
#include "fiscal/core/ssl/RvdDFeOpenSSL.h"
#include "fiscal/core/util/RvdDFeException.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/err.h>

namespace dfe {

namespace {

const QString kChaveMirav = QStringLiteral("Software\\Mirav");
// Holds one value per certificate file, named by the bare file name: two files of the same name in
// different folders share one entry.
const QString kChaveSenhas = QStringLiteral("Software\\Mirav\\Certificados");

[[noreturn]] void FalharWin(const QString& msg) { throw ERvdDFeException(msg); }

// An empty result means either an empty file or one that did not open; ok tells the two apart.
QByteArray LerArquivoInteiro(const QString& caminho, bool* ok = nullptr)
{
    QFile f(caminho);
    const bool aberto = f.open(QIODevice::ReadOnly);
    if (ok) *ok = aberto;
    return aberto ? f.readAll() : QByteArray();
}

// The messages of a PKCS#12 import that did not give a key and its certificate.
[[noreturn]] void FalharLeituraPFX(TLeituraPFX r, unsigned long erro)
{
    switch (r) {
    case TLeituraPFX::DadosInvalidos:
        FalharWin(QStringLiteral("PFXDataToCertContextWinApi: DadosPFX informado não são válidos"));
    case TLeituraPFX::SenhaErrada: FalharWin(QStringLiteral("PFXDataToCertContextWinApi: Senha informada está errada"));
    case TLeituraPFX::FalhaImportacao:
        // The code is cut to 32 bits and padded to eight hexadecimal digits, so 0x23 reads
        // 00000023.
        FalharWin(QStringLiteral("PFXDataToCertContextWinApi: Falha em \"PFXImportCertStore\" Erro: ") +
                  QStringLiteral("%1").arg(qulonglong(erro & 0xFFFFFFFFu), 8, 16, QLatin1Char('0')).toUpper());
    // Ok stands here to complete the switch; the callers come with a failed result.
    case TLeituraPFX::SemChavePrivada:
    case TLeituraPFX::Ok: break;
    }
    FalharWin(QStringLiteral("PFXDataToCertContextWinApi: Falha ao localizar o Certificado com a Chave Privada."));
}

// The text an unsupported digest gives: the provider's own refusal of the algorithm.
QString AlgoritmoNaoSuportado(TSSLDgst d)
{
    return QStringLiteral("O Provedor de Criptografia não suporta o algoritmo: ") + SSLDgstName(d) +
           QStringLiteral(" , erro: $80090008");
}

} // namespace

TDFeWinCrypt::TDFeWinCrypt(TDFeSSL* ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) { Clear(); }

// A virtual call in a destructor resolves to this class's own version, so the context and the file
// list are released before the base part goes.
TDFeWinCrypt::~TDFeWinCrypt() { DescarregarCertificado(); }

QString TDFeWinCrypt::PastaCertificados()
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    QString pasta;
    // A missing key and an empty value both end in the default folder. A configured folder goes
    // through MapPath, the default one does not.
    if (reg.OpenKeyReadOnly(kChaveMirav)) pasta = reg.ReadString(QStringLiteral("PastaCertificados"));
    return pasta.isEmpty() ? win::DataRoot() + QStringLiteral("/certificados") : win::MapPath(pasta);
}

void TDFeWinCrypt::GravarSenhaCertificado(const QString& NomeArquivo, const QByteArray& Senha)
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    if (!reg.OpenKey(kChaveSenhas, true))
        FalharWin(QStringLiteral("Não foi possível gravar a senha do certificado ") + NomeArquivo);
    // Stored under the name alone, so the password is found again whatever path a caller gives for
    // the file.
    reg.WriteString(QFileInfo(NomeArquivo).fileName(), rvd::EncryptSecret(QString::fromUtf8(Senha)));
}

QByteArray TDFeWinCrypt::LerSenhaCertificado(const QString& NomeArquivo)
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    // No key means no password was ever stored. LerDoStore then tries the empty password and, if
    // that is refused, the configured one.
    if (!reg.OpenKeyReadOnly(kChaveSenhas)) return {};
    return rvd::DecryptSecret(reg.ReadString(QFileInfo(NomeArquivo).fileName())).toUtf8();
}

QString TDFeWinCrypt::InstalarCertificado(const QString& Arquivo, const QByteArray& Senha)
{
    const QString origem = win::MapPath(Arquivo.trimmed());
    // Stays false both for a path that is no file and for a file that does not open, so both give
    // the same message.
    bool lido = false;
    const QByteArray bytes = QFileInfo(origem).isFile() ? LerArquivoInteiro(origem, &lido) : QByteArray();
    if (!lido) FalharWin(QStringLiteral("Arquivo: ") + Arquivo + QStringLiteral(" não encontrado"));
    TChaveCertificado c;
    unsigned long erro = 0;
    // The file is opened with its password before the folder is touched: a wrong password leaves
    // neither a copy nor a stored entry.
    const TLeituraPFX r = LerPFX(bytes, Senha, c, &erro);
    if (r != TLeituraPFX::Ok) FalharLeituraPFX(r, erro);
    const QString pasta = PastaCertificados();
    if (!QDir().mkpath(pasta)) FalharWin(QStringLiteral("Não foi possível criar a pasta dos certificados: ") + pasta);
    const QString destino = QDir(pasta).filePath(QFileInfo(origem).fileName());
    // Canonical paths see through links and relative parts. Without this test, installing a file
    // that already lies in the folder would truncate it and write it again. A destination that
    // does not exist yet has an empty canonical path and so counts as different.
    if (QFileInfo(destino).canonicalFilePath() != QFileInfo(origem).canonicalFilePath()) {
        QFile saida(destino);
        // The owner's alone before the key's bytes are written, not after.
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            !saida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            saida.write(bytes) != bytes.size() || !saida.flush())
            FalharWin(QStringLiteral("Não foi possível copiar o certificado para ") + destino);
        saida.close();
    }
    // Last, so that a failed copy stores no password.
    GravarSenhaCertificado(destino, Senha);
    return NumeroSerieX509(c.Certificado.get());
}

TLeituraPFX TDFeWinCrypt::LerDoStore(const QString& arquivo, const QByteArray& bytes, TChaveCertificado& c,
                                     unsigned long* erro)
{
    const TLeituraPFX r = LerPFX(bytes, LerSenhaCertificado(arquivo), c, erro);
    // Only a wrong password earns a second try. Damaged data or a missing key would fail the same
    // way again, so that result is returned as it is.
    if (r != TLeituraPFX::SenhaErrada || FpDFeSSL->Senha().isEmpty()) return r;
    // Emptied so that c holds the outcome of one read alone.
    c = {};
    return LerPFX(bytes, FpDFeSSL->Senha(), c, erro);
}

void TDFeWinCrypt::AbrirStore()
{
    // Callers may ask again freely, but files placed in the folder while the store is open are not
    // seen until FecharStore has run.
    if (FStoreAberto) return;
    const QString pasta = PastaCertificados();
    // The result is not looked at, because the test of the folder below decides.
    QDir().mkpath(pasta);
    QDir dir(pasta);
    if (!dir.exists())
        FalharWin(QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: ") + FpDFeSSL->StoreName +
                  QStringLiteral(" Location: ") + QString::number(int(FpDFeSSL->StoreLocation)));
    FArquivosStore.clear();
    // The order matters when two files hold the same serial: CarregarCertificado takes the first
    // that opens.
    const QStringList nomes = dir.entryList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")},
                                            QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : nomes) FArquivosStore << dir.filePath(nome);
    FStoreAberto = true;
}

void TDFeWinCrypt::FecharStore()
{
    FStoreAberto = false;
    FArquivosStore.clear();
}

TChaveCertificado TDFeWinCrypt::PFXDataToCertContextWinApi(const QByteArray& dados, const QByteArray& senha)
{
    TChaveCertificado c;
    unsigned long erro = 0;
    const TLeituraPFX r = LerPFX(dados, senha, c, &erro);
    if (r != TLeituraPFX::Ok) FalharLeituraPFX(r, erro);
    return c;
}

void TDFeWinCrypt::LerDadosCertificado(TDadosCertificado& dados, X509* cert, bool lerTipo)
{
    // Clearing comes before Tipo is set, or it would wipe it again.
    dados.Clear();
    // A PKCS#12 file holds its key in software.
    if (lerTipo) dados.Tipo = tpcA1;
    LerDadosCertificadoOpenSSL(dados, cert, true);
}

// Sources go in a fixed order: PKCS#12 data, then the file, then the serial number. With a file
// and a serial both set and no data, the file is loaded and the serial is not compared.
void TDFeWinCrypt::CarregarCertificado()
{
    DescarregarCertificado();
    Clear();
    TDFeSSL& ssl = *FpDFeSSL;
    if (!ssl.DadosPFX().isEmpty()) {
        FpCertContext = PFXDataToCertContextWinApi(ssl.DadosPFX(), ssl.Senha());
    } else if (ssl.ArquivoPFX().isEmpty()) {
        if (ssl.NumeroSerie().isEmpty())
            FalharWin(QStringLiteral("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"));
        AbrirStore();
        bool senhaErrada = false;
        for (const QString& arquivo : std::as_const(FArquivosStore)) {
            bool lido = false;
            const QByteArray bytes = LerArquivoInteiro(arquivo, &lido);
            // One unreadable file does not end the search.
            if (!lido) continue;
            TChaveCertificado c;
            unsigned long erro = 0;
            const TLeituraPFX r = LerDoStore(arquivo, bytes, c, &erro);
            if (r == TLeituraPFX::SenhaErrada) senhaErrada = true;
            // The certificate is tested before r, because a file can yield its certificate and
            // still fail, for instance for want of a key. When its serial is the one asked for,
            // that reason is raised instead of searching on.
            if (!c.Certificado || NumeroSerieX509(c.Certificado.get()) != ssl.NumeroSerie()) continue;
            if (r != TLeituraPFX::Ok) FalharLeituraPFX(r, erro);
            FpCertContext = c;
            FBytesArquivo = bytes;
            break;
        }
        // Without a match this either raises or returns quietly with no context, which is why
        // CalcHash tests FpCertContext after loading.
        if (!FpCertContext) {
            // A file whose password does not open it may hold the certificate asked for.
            if (senhaErrada) FalharLeituraPFX(TLeituraPFX::SenhaErrada, 0);
            return;
        }
    } else {
        const QString caminho = win::MapPath(ssl.ArquivoPFX());
        if (!QFileInfo(caminho).isFile())
            FalharWin(QStringLiteral("Arquivo: ") + ssl.ArquivoPFX() + QStringLiteral(" não encontrado"));
        const QByteArray bytes = LerArquivoInteiro(caminho);
        ssl.SetDadosPFX(bytes);
        FpCertContext = PFXDataToCertContextWinApi(bytes, ssl.Senha());
    }
    LerDadosCertificado(FpDadosCertificado, FpCertContext.Certificado.get(), true);
    FpCertificadoLido = true;
}

void TDFeWinCrypt::DescarregarCertificado()
{
    FpCertContext = {};
    FecharStore();
    // Both byte buffers go with the context; otherwise CertPFXData would hand out the previous
    // certificate's file.
    FpPFXData.clear();
    FBytesArquivo.clear();
    TDFeSSLCryptClass::DescarregarCertificado();
}

QByteArray TDFeWinCrypt::CertPFXData()
{
    if (FpPFXData.isEmpty()) {
        CarregarCertificadoSeNecessario();
        // The facade's own data comes first. Its absence means the certificate came from the
        // folder, whose bytes CarregarCertificado kept.
        FpPFXData = FpDFeSSL->DadosPFX().isEmpty() ? FBytesArquivo : FpDFeSSL->DadosPFX();
        if (FpPFXData.isEmpty()) FalharWin(QStringLiteral("Certificado não permite Exportar Chave Privada."));
    }
    return FpPFXData;
}

// A context that tests false is replaced by an empty one, so whatever it partly holds is not
// passed on.
TChaveCertificado TDFeWinCrypt::ChaveCertificado() const { return FpCertContext ? FpCertContext : TChaveCertificado{}; }

QString TDFeWinCrypt::NomeDigest(TSSLDgst Digest)
{
    switch (Digest) {
    case dgstRMD160:
        FalharWin(QStringLiteral("Digest ") + SSLDgstName(Digest) + QStringLiteral(" não suportado em ") + ClassName());
    // Both names of SHA-1 lead to the same OpenSSL digest.
    case dgstSHA: return NomeDigestOpenSSL(dgstSHA1);
    default: return NomeDigestOpenSSL(Digest);
    }
}

QByteArray TDFeWinCrypt::CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina)
{
    // Resolved first, so that a refused digest fails before a certificate is loaded or the stream
    // is read.
    const QString nome = NomeDigest(Digest);
    EVP_PKEY* chave = nullptr;
    if (Assina) {
        CarregarCertificadoSeNecessario();
        if (!FpCertContext) FalharWin(QStringLiteral("Certificado não pode ser carregado po MS CryptoAPI"));
        chave = FpCertContext.Chave.get();
    }
    const std::optional<QByteArray> r = CalcHashOpenSSL(AStream, nome, chave);
    if (!r) FalharWin(AlgoritmoNaoSuportado(Digest));
    return *r;
}

bool TDFeWinCrypt::ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado)
{
    const QString nome = NomeDigest(Digest);
    // Checking needs the public half alone. A certificate set by CarregarCertificadoPublico has no
    // key and is used as it is, not replaced by a load.
    if (Assinado && !FpCertContext.Certificado) CarregarCertificado();
    X509* cert = Assinado ? FpCertContext.Certificado.get() : nullptr;
    if (Assinado && !cert) FalharWin(QStringLiteral("Certificado não pode ser carregado po MS CryptoAPI"));
    const std::optional<bool> r = ValidarHashOpenSSL(AStream, nome, Hash, cert);
    // No value means that the check could not run, which raises; a mismatch is an ordinary false.
    if (!r) FalharWin(AlgoritmoNaoSuportado(Digest));
    return *r;
}

void TDFeWinCrypt::LerCertificadosStore()
{
    FpListaCertificados.Clear();
    // Closed at the end only if opened here, so a caller that had the store open keeps its file
    // list.
    const bool abertoAqui = !FStoreAberto;
    AbrirStore();
    for (const QString& arquivo : std::as_const(FArquivosStore)) {
        bool lido = false;
        const QByteArray bytes = LerArquivoInteiro(arquivo, &lido);
        TChaveCertificado c;
        // The result is ignored on purpose of the list: a file that gives a certificate but no key
        // is still shown.
        if (lido) LerDoStore(arquivo, bytes, c);
        if (!c.Certificado) continue; // a file that no password known here opens
        LerDadosCertificado(FpListaCertificados.New(), c.Certificado.get(), false);
    }
    if (abertoAqui) FecharStore();
}

QString TDFeWinCrypt::EscolherDoStore(const QString& titulo, const QString& texto)
{
    LerCertificadosStore();
    const int i = EscolherCertificado(titulo, texto, FpListaCertificados);
    return i >= 0 ? FpListaCertificados[i].NumeroSerie : QString();
}

QString TDFeWinCrypt::SelecionarCertificado()
{
    // The current certificate goes before the dialog appears, so cancelling leaves none loaded.
    DescarregarCertificado();
    AbrirStore();
    const QString numero = EscolherDoStore(QStringLiteral("Selecione um Certificado"),
                                           QStringLiteral("Selecione o Certificado que deseja utilizar:"));
    DescarregarCertificado();
    if (!numero.isEmpty()) {
        FpDFeSSL->SetNumeroSerie(numero);
        CarregarCertificado();
    }
    return numero;
}

// Leaves a certificate without a key in FpCertContext: enough for ValidarHash, not for signing.
bool TDFeWinCrypt::CarregarCertificadoPublico(const QString& DadosX509Base64)
{
    DescarregarCertificado();
    const QByteArray der = rvd::DecodeBase64(DadosX509Base64);
    AbrirStore();
    FpCertContext.Certificado = LerX509DER(der);
    if (!FpCertContext.Certificado) return false;
    LerDadosCertificado(FpDadosCertificado, FpCertContext.Certificado.get(), false);
    return !FpDadosCertificado.SubjectName().isEmpty();
}

void TDFeWinCrypt::Registrar() { RegistrarSSLCrypt(cryWinCrypt, CriarBackEnd<TDFeWinCrypt, TDFeSSLCryptClass>); }

} // namespace dfe
