/*
 * Implements the TDFeSSL facade, which passes signing, hashing, validating and sending to three
 * exchangeable back-ends, and the plain base classes those back-ends extend. Back-ends register
 * creator functions by choice, and a choice without one gets the base class, whose unsupported
 * operations raise. The facade owns the certificate source and password, and a change to either
 * unloads the certificate so that the next use loads it again. Sends of one facade are serialized
 * by a shared mutex and run on the caller's thread or, with TimeOutPorThread, in a TDFeSendThread.
 * That thread works on its own transport with a frozen configuration, so it can outlive the
 * facade.
 */
#include "fiscal/core/ssl/RvdDFeSSL.h"

#include "fiscal/core/util/RvdDFeException.h"
#include "fiscal/core/xml/dfeConsts.h"
#include "platform/rvd/RvdUtil.h"
#include "platform/rvd/RvdValidador.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Registry.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTime>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace dfe {

namespace {

// Read by ordinal in SSLTypeName, so the order must follow TSSLType; the next table does the same
// for TSSLDgst.
const char* const kSSLTypeNames[] = {"LT_all",     "LT_SSLv2",   "LT_SSLv3", "LT_TLSv1",
                                     "LT_TLSv1_1", "LT_TLSv1_2", "LT_SSHv2"};
const char* const kSSLDgstNames[] = {"dgstMD2", "dgstMD4",  "dgstMD5",    "dgstRMD160",
                                     "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};

// One preset: the library choice and the crypto, HTTP and XML signing choices it stands for.
struct TLinhaSSLLib {
    TSSLLib lib;
    TSSLCryptLib cry;
    TSSLHttpLib http;
    TSSLXmlSignLib xs;
};
// Read in both directions, so no two rows may share the same three choices; the reverse lookup
// would only ever find the first.
const TLinhaSSLLib kSSLLibs[] = {
    {libNone, cryNone, httpNone, xsNone},
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
    {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
    {libCapicomWinSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
};

// Being noreturn, it lets functions with a result, such as the base CalcHash, end in it without a
// return.
[[noreturn]] void Falhar(const QString& msg) { throw ERvdDFeException(msg); }

// The registered back-ends, by the ordinal of their choice; filled once, before the first facade.
struct TBibliotecas {
    // Each array is sized by the last value of its enumeration, so a new value added after that
    // one needs a new size here. The empty braces make each unregistered entry null.
    std::array<TCriaSSLCrypt, cryWinCrypt + 1> crypt{};
    std::array<TCriaSSLHttp, httpIndy + 1> http{};
    std::array<TCriaSSLXmlSign, xsLibXml2 + 1> xmlSign{};
};

TBibliotecas& Bibliotecas()
{
    // Built on first use, so a registration works whatever order static objects are created in.
    static TBibliotecas b;
    return b;
}

void GarantirBibliotecas()
{
    static std::once_flag feito;
    // Several facades may be created at once from different threads; the flag makes the rest wait
    // until the registration is complete.
    std::call_once(feito, [] { RegistrarBibliotecas(); });
}

// The back-end registered for a choice, or the plain class.
template <class T, class Cria, size_t N>
std::unique_ptr<T> CriarOuPadrao(const std::array<Cria, N>& registrados, int escolha, TDFeSSL* ssl)
{
    // An ordinal outside the array is treated like an unregistered one and leads to the plain
    // class.
    const Cria cria = escolha >= 0 && size_t(escolha) < N ? registrados[size_t(escolha)] : nullptr;
    return cria ? cria(ssl) : std::make_unique<T>(ssl);
}

// The XML declaration at the start of a text ("<?" through the next "?>"), or "".
QString DeclaracaoDe(const QString& xml)
{
    const int inicio = int(xml.indexOf(QLatin1String("<?")));
    if (inicio < 0) return QString();
    const int fim = int(xml.indexOf(QLatin1String("?>"), inicio));
    if (fim < 0) return QString();
    // The 2 takes in the closing "?>": for a 21-character declaration at the start, fim is 19 and
    // 21 characters are returned.
    return xml.mid(inicio, fim + 2 - inicio);
}

// The declaration the result of a signer starts with (blanks allowed before it), or "".
QString DeclaracaoInicial(const QString& xml)
{
    int i = 0;
    while (i < xml.size() && xml.at(i).isSpace()) ++i;
    // Unlike DeclaracaoDe, accepts a declaration only as the first thing after blanks, so that a
    // later processing instruction is not mistaken for it.
    if (!xml.mid(i, 5).startsWith(QLatin1String("<?xml"))) return QString();
    const int fim = int(xml.indexOf(QLatin1String("?>"), i));
    return fim < 0 ? QString() : xml.mid(i, fim + 2 - i);
}

// Puts the declaration set aside back on a signer's result.
QString RestaurarDeclaracao(QString resultado, const QString& declaracao)
{
    // Nothing was set aside, so the signer's own declaration, if any, stays. Otherwise the saved
    // one is put in front when the result has none, or takes the place of a different one.
    if (declaracao.isEmpty()) return resultado;
    const QString atual = DeclaracaoInicial(resultado);
    if (atual.isEmpty()) return declaracao + resultado;
    if (atual != declaracao) {
        const int p = int(resultado.indexOf(atual));
        resultado.replace(p, atual.size(), declaracao);
    }
    return resultado;
}

QByteArray Hexa(const QByteArray& bytes) { return bytes.toHex().toUpper(); }

} // namespace

QString SSLTypeName(TSSLType t) { return QString::fromLatin1(kSSLTypeNames[int(t)]); }

QString SSLDgstName(TSSLDgst d) { return QString::fromLatin1(kSSLDgstNames[int(d)]); }

// A library without a row, such as libCustom, leaves the three outputs as they were, so the caller
// must set them beforehand.
void SSLLibParaBibliotecas(TSSLLib lib, TSSLCryptLib& cry, TSSLHttpLib& http, TSSLXmlSignLib& xs)
{
    for (const TLinhaSSLLib& l : kSSLLibs)
        if (l.lib == lib) {
            cry = l.cry;
            http = l.http;
            xs = l.xs;
            return;
        }
}

// The inverse of the table: cryOpenSSL with httpWinHttp and xsLibXml2 matches no row and gives
// libCustom.
TSSLLib SSLLibDasBibliotecas(TSSLCryptLib cry, TSSLHttpLib http, TSSLXmlSignLib xs)
{
    for (const TLinhaSSLLib& l : kSSLLibs)
        if (l.cry == cry && l.http == http && l.xs == xs) return l.lib;
    return libCustom;
}

bool XmlDeclaraUTF8(const QString& xml)
{
    // Only the first 50 characters count, enough for a usual declaration of 38 with "encoding" at
    // position 20. Lower-casing makes UTF-8 and utf-8 equal.
    const QString inicio = xml.left(50).toLower();
    const int p = int(inicio.indexOf(QLatin1String("encoding")));
    return p >= 0 && inicio.indexOf(QLatin1String("utf-8"), p) >= 0;
}

// ---- TDadosCertificado ----------------------------------------------------------------------------

void TDadosCertificado::SetSubjectName(const QString& value)
{
    // An equal name returns before anything is derived, so RazaoSocial and CNPJ keep what they
    // hold, including values set from elsewhere.
    if (value == FSubjectName) return;
    FSubjectName = value;
    RazaoSocial.clear();
    CNPJ.clear();
    const int cn = int(value.indexOf(QLatin1String("CN=")));
    if (cn < 0) return;
    // For "CN=LOJA:11222333000181,C=BR" the name starts at 3 and the colon is at 7, so RazaoSocial
    // is "LOJA" and the number is read from position 8.
    const int inicio = cn + 3;
    int fim = int(value.indexOf(QLatin1Char(':'), inicio));
    const int doisPontos = fim;
    // Without a colon the name ends at the next comma, or at the end of the text, and CNPJ stays
    // empty.
    if (fim < 0) fim = int(value.indexOf(QLatin1Char(','), inicio));
    if (fim < 0) fim = int(value.size());
    RazaoSocial = value.mid(inicio, fim - inicio);
    if (doisPontos >= 0) {
        // Takes 14 characters, the length of a CNPJ. An 11-digit CPF brings along what follows it,
        // such as ",C=", and OnlyNumber drops that before the check.
        const QString numero = rvd::OnlyNumber(value.mid(doisPontos + 1, 14));
        if (rvd::IsValidCNPJ(numero) || rvd::IsValidCPF(numero)) CNPJ = numero;
    }
}

// Derives the authority's short name from the issuer: "CN=AC EXEMPLO RFB v5,C=BR" has RFB at 14,
// so positions 3 to 13 are taken and trimmed to "AC EXEMPLO". Without RFB the name runs to the
// comma or the end.
void TDadosCertificado::SetIssuerName(const QString& value)
{
    if (value == FIssuerName) return;
    FIssuerName = value;
    FCertificadora.clear();
    const int cn = int(value.indexOf(QLatin1String("CN=")));
    if (cn < 0) return;
    const int inicio = cn + 3;
    int fim = int(value.indexOf(QLatin1String("RFB"), inicio));
    if (fim < 0) fim = int(value.indexOf(QLatin1Char(','), inicio));
    if (fim < 0) fim = int(value.size());
    FCertificadora = value.mid(inicio, fim - inicio).trimmed();
}

// Clears the two names directly, not through their setters, so that setting the same name
// afterwards derives its parts again.
void TDadosCertificado::Clear()
{
    ThumbPrint.clear();
    CNPJ.clear();
    DataVenc = 0;
    NumeroSerie.clear();
    RazaoSocial.clear();
    Tipo = tpcDesconhecido;
    DERBase64.clear();
    FSubjectName.clear();
    FIssuerName.clear();
    FCertificadora.clear();
}

// The record lives on the heap, so the returned reference stays valid while further records are
// added.
TDadosCertificado& TListaCertificados::New()
{
    FItens.push_back(std::make_unique<TDadosCertificado>());
    return *FItens.back();
}

void TListaCertificados::Add(std::unique_ptr<TDadosCertificado> item) { FItens.push_back(std::move(item)); }

// ---- TDFeSSLCryptClass ----------------------------------------------------------------------------

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {}

TDFeSSLCryptClass::~TDFeSSLCryptClass() = default;

// Uses the dynamic type, so the error messages of the base methods name the derived back-end that
// lacks the operation.
QString TDFeSSLCryptClass::ClassName() const { return ClassNameOf(typeid(*this)); }

void* TDFeSSLCryptClass::CertContextWinApi() { return nullptr; }

QByteArray TDFeSSLCryptClass::CertPFXData() { return FpDFeSSL->DadosPFX(); }

void TDFeSSLCryptClass::Clear()
{
    FpDadosCertificado.Clear();
    FpListaCertificados.Clear();
}

QByteArray TDFeSSLCryptClass::CalcHash(QIODevice*, TSSLDgst, bool)
{
    Falhar(QStringLiteral("\"CalcHash\" não suportado em: ") + ClassName());
}

bool TDFeSSLCryptClass::ValidarHash(QIODevice*, TSSLDgst, const QByteArray&, bool)
{
    Falhar(QStringLiteral("\"ValidarHash\" não suportado em: ") + ClassName());
}

// The plain class has nothing to load, yet counts as read, so a send through it is not stopped at
// this step.
void TDFeSSLCryptClass::CarregarCertificado() { FpCertificadoLido = true; }

// A back-end that holds handles releases them first and then calls this, as TDFeOpenSSL does, to
// empty the record and reset the flag.
void TDFeSSLCryptClass::DescarregarCertificado()
{
    Clear();
    FpCertificadoLido = false;
}

QString TDFeSSLCryptClass::SelecionarCertificado()
{
    Falhar(QStringLiteral("\"SelecionarCertificado\" não suportado em: ") + ClassName());
}

void TDFeSSLCryptClass::LerCertificadosStore()
{
    Falhar(QStringLiteral("\"LerCertificadosStore\" não suportado em: ") + ClassName());
}

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QString&)
{
    Falhar(QStringLiteral("\"CarregarCertificadoPublico\" não suportado em: ") + ClassName());
}

TChaveCertificado TDFeSSLCryptClass::ChaveCertificado() const { return {}; }

void TDFeSSLCryptClass::CarregarCertificadoSeNecessario()
{
    // The flag is set by a load that succeeded, so a failure raises here again at each use until
    // the source is corrected.
    if (!FpCertificadoLido) CarregarCertificado();
}

rtl::TDateTime TDFeSSLCryptClass::CertDataVenc()
{
    // Looks at the record and not at the flag: a public certificate fills the record without
    // setting the flag, and loading would replace it with the configured one. CertCNPJ does the
    // same.
    if (FpDadosCertificado.NumeroSerie.isEmpty()) CarregarCertificadoSeNecessario();
    return FpDadosCertificado.DataVenc;
}

QString TDFeSSLCryptClass::CertCNPJ()
{
    if (FpDadosCertificado.NumeroSerie.isEmpty()) CarregarCertificadoSeNecessario();
    return FpDadosCertificado.CNPJ;
}

// ---- TDFeSSLHttpClass -----------------------------------------------------------------------------

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {}

TDFeSSLHttpClass::~TDFeSSLHttpClass() = default;

QString TDFeSSLHttpClass::ClassName() const { return ClassNameOf(typeid(*this)); }

// TDFeSendThread creates its own transport through this, so a transport class has to override it
// or the thread would get this plain one.
std::unique_ptr<TDFeSSLHttpClass> TDFeSSLHttpClass::NovaInstancia(TDFeSSL* ADFeSSL) const
{
    return std::make_unique<TDFeSSLHttpClass>(ADFeSSL);
}

int TDFeSSLHttpClass::HTTPResultCode() const { return 0; }

int TDFeSSLHttpClass::InternalErrorCode() const { return 0; }

void TDFeSSLHttpClass::ConfigurarHTTP(const QString&, const QString&, const QString&)
{
    Falhar(QStringLiteral("Método \"ConfigurarHTTP\" não implementado em: ") + ClassName());
}

QString TDFeSSLHttpClass::Enviar(const QString&, const QString&, const QString&, const QString&)
{
    Falhar(QStringLiteral("Método \"Enviar\" não implementado em: ") + ClassName());
}

// Does nothing instead of raising, because TDFeSendThread::Abort calls it without knowing what the
// transport can do.
void TDFeSSLHttpClass::Abortar() {}

// Detaches the transport from the facade for use in a thread. The settings must be read before the
// pointer is cleared, since Configuracao reads them through it. A time-out of 5000 with 1000 of
// slack becomes 6000, while 0 or less is left unchanged.
void TDFeSSLHttpClass::FixarConfiguracao(int folgaTimeOut)
{
    FConfiguracaoFixa = std::make_unique<TConfiguracaoHttp>(Configuracao());
    if (FConfiguracaoFixa->TimeOut > 0) FConfiguracaoFixa->TimeOut += folgaTimeOut;
    FpDFeSSL = nullptr;
}

TConfiguracaoHttp TDFeSSLHttpClass::Configuracao() const
{
    // Once fixed, the copy is the only source; later changes to the facade do not reach this
    // transport.
    if (FConfiguracaoFixa) return *FConfiguracaoFixa;
    TConfiguracaoHttp c;
    // With neither a copy nor a facade, the structure's defaults apply.
    if (!FpDFeSSL) return c;
    c.SSLType = FpDFeSSL->SSLType;
    c.ProxyHost = FpDFeSSL->ProxyHost;
    c.ProxyPort = FpDFeSSL->ProxyPort;
    c.ProxyUser = FpDFeSSL->ProxyUser;
    c.ProxyPass = FpDFeSSL->ProxyPass;
    c.TimeOut = FpDFeSSL->TimeOut;
    c.ArquivoCA = FpDFeSSL->ArquivoCA;
    c.UseCertificateHTTP = FpDFeSSL->UseCertificateHTTP;
    c.LimiteResposta = FpDFeSSL->LimiteResposta;
    c.RespostaUmByte = FpDFeSSL->RespostaUmByte;
    // Only takes what is already loaded; TDFeSSL::Enviar therefore loads the certificate first.
    // The shared pointers keep key and certificate alive for this configuration even if the facade
    // unloads them.
    if (c.UseCertificateHTTP) c.Certificado = FpDFeSSL->SSLCryptClass().ChaveCertificado();
    return c;
}

// The configuration decides how the answer's bytes are read: one byte per character in the system
// code page, or UTF-8.
QString TextoDaResposta(const QByteArray& corpo, const TConfiguracaoHttp& config)
{
    return config.RespostaUmByte ? rvd::AnsiToNativeString(corpo) : QString::fromUtf8(corpo);
}

// ---- TDFeSSLXmlSignClass --------------------------------------------------------------------------

TDFeSSLXmlSignClass::TDFeSSLXmlSignClass(TDFeSSL* ADFeSSL) : FpDFeSSL(ADFeSSL) {}

TDFeSSLXmlSignClass::~TDFeSSLXmlSignClass() = default;

QString TDFeSSLXmlSignClass::ClassName() const { return ClassNameOf(typeid(*this)); }

QString TDFeSSLXmlSignClass::Assinar(const QString&, const QString&, const QString&, const QString&, const QString&,
                                     const QString&, const QString&)
{
    Falhar(ClassName() + QStringLiteral(".Assinar, não implementado"));
}

// Goes through the text form, so a signer that implements only Assinar also serves documents held
// as UTF-8 bytes.
QByteArray TDFeSSLXmlSignClass::AssinarUTF8(const QByteArray& ConteudoXML, const QString& docElement,
                                            const QString& infElement, const QString& SignatureNode,
                                            const QString& SelectionNamespaces, const QString& IdSignature,
                                            const QString& IdAttr)
{
    return Assinar(QString::fromUtf8(ConteudoXML), docElement, infElement, SignatureNode, SelectionNamespaces,
                   IdSignature, IdAttr)
        .toUtf8();
}

bool TDFeSSLXmlSignClass::Validar(const QString&, const QString&, QString& MsgErro)
{
    // Cleared before raising, so a caller that catches the exception does not read an old message.
    MsgErro.clear();
    Falhar(QStringLiteral("\"Validar\" não suportado em: ") + ClassName());
}

bool TDFeSSLXmlSignClass::ValidarUTF8(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    return Validar(QString::fromUtf8(ConteudoXML), ArqSchema, MsgErro);
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const QString&, QString& MsgErro, const QString&, const QString&,
                                              const QString&, const QString&, const QString&)
{
    MsgErro.clear();
    Falhar(QStringLiteral("\"ValidarAssinatura\" não suportado em: ") + ClassName());
}

// Puts an unsigned signature template in as the last child of docElement, referring to the URI
// found in the document and using the facade's current digest.
QString TDFeSSLXmlSignClass::InserirModeloAssinatura(const QString& ConteudoXML, bool AddX509Data,
                                                     const QString& docElement, const QString& IdSignature,
                                                     const QString& IdAttr)
{
    const QString uri = ExtractSignatureURI(ConteudoXML, docElement, IdAttr);
    const QString fechamento = QStringLiteral("</") + docElement + QLatin1Char('>');
    // The last closing tag is the outer one when elements of the same name are nested.
    const int p = int(ConteudoXML.lastIndexOf(fechamento));
    if (p < 0) Falhar(QStringLiteral("Não encontrei final do elemento: ") + fechamento);
    QString xml = ConteudoXML;
    xml.insert(p, SignatureTemplate(uri, AddX509Data, IdSignature, FpDFeSSL->SSLDgst));
    return xml;
}

QString TDFeSSLXmlSignClass::NormalizarXmlAssinado(const QString& XmlAssinado, const QString& CertificadoBase64)
{
    QString xml = XmlAssinado;
    // Looks for a declaration in the first 200 characters only, and takes it out unless it
    // declares UTF-8.
    const QString declaracao = DeclaracaoDe(xml.left(200));
    if (!declaracao.isEmpty() && !XmlDeclaraUTF8(xml)) xml.remove(xml.indexOf(declaracao), declaracao.size());
    xml.remove(QLatin1Char('\n'));
    xml.remove(QLatin1Char('\r'));

    const QString sv = QStringLiteral("<SignatureValue>");
    // Works from the last signature value onwards, so earlier signatures in a document with
    // several are left out of the changes below.
    int s = int(xml.lastIndexOf(sv));
    if (s >= 0) {
        // A given certificate replaces everything inside X509Data; without one, the signer's own
        // certificates are reduced to one.
        if (!CertificadoBase64.isEmpty()) {
            const QString certificado =
                QStringLiteral("<X509Certificate>") + CertificadoBase64 + QStringLiteral("</X509Certificate>");
            const QString abre = QStringLiteral("<X509Data>"), fecha = QStringLiteral("</X509Data>");
            const int a = int(xml.indexOf(abre, s));
            const int f = int(xml.lastIndexOf(fecha));
            if (a >= 0 && f > a) {
                // With the opening tag at 100 and the closing one at 500, the content starts at
                // 110 and 390 characters are replaced.
                xml.replace(a + abre.size(), f - a - abre.size(), certificado);
            } else {
                const QString abreK = QStringLiteral("<KeyInfo>"), fechaK = QStringLiteral("</KeyInfo>");
                const int ak = int(xml.indexOf(abreK, s));
                const int fk = int(xml.lastIndexOf(fechaK));
                // No usable X509Data, so the whole content of KeyInfo gives way to a new one
                // holding the certificate.
                if (ak >= 0 && fk > ak)
                    xml.replace(ak + abreK.size(), fk - ak - abreK.size(),
                                QStringLiteral("<X509Data>") + certificado + QStringLiteral("</X509Data>"));
            }
        } else {
            const QString tag = QStringLiteral("<X509Certificate>");
            const int primeiro = int(xml.indexOf(tag, s));
            const int ultimo = int(xml.lastIndexOf(tag));
            // Keeps only the last certificate: with elements starting at 400, 900 and 1400, the
            // 1000 characters from 400 go. With a single one both positions are equal and nothing
            // is removed.
            if (primeiro >= 0 && ultimo > primeiro) xml.remove(primeiro, ultimo - primeiro);
        }
        s = int(xml.lastIndexOf(sv));
        const int fim = int(xml.indexOf(QLatin1String("</KeyInfo>"), s));
        // Blanks mean nothing in Base64, so they are dropped from the signature value up to the
        // end of KeyInfo. A missing closing tag gives -1 and skips the step.
        if (fim > s) {
            QString trecho = xml.mid(s, fim - s);
            trecho.remove(QLatin1Char(' '));
            xml.replace(s, fim - s, trecho);
        }
    }
    return xml;
}

TSSLDgst TDFeSSLXmlSignClass::LerAlgoritmoAssinatura(const QString& ConteudoXML)
{
    // The value of SignatureMethod's Algorithm after "<namespace>#", lower-cased.
    auto ler = [&ConteudoXML](const QString& prefixo) -> QString {
        // Scans each occurrence, so closing tags are met too; the position test below passes over
        // them.
        int p = int(ConteudoXML.indexOf(QLatin1String("SignatureMethod")));
        while (p >= 0) {
            const int fimTag = int(ConteudoXML.indexOf(QLatin1Char('>'), p));
            const int a = int(ConteudoXML.indexOf(QLatin1String("Algorithm=\""), p));
            // The attribute must start before the tag ends, otherwise the Algorithm of a following
            // element, such as the digest method, would be taken.
            if (a >= 0 && (fimTag < 0 || a < fimTag)) {
                // Skips the 11 characters of the attribute name, the equals sign and the quote.
                const int ini = a + 11;
                const int fim = int(ConteudoXML.indexOf(QLatin1Char('"'), ini));
                const QString valor = fim < 0 ? QString() : ConteudoXML.mid(ini, fim - ini);
                if (valor.startsWith(prefixo)) return valor.mid(prefixo.size()).toLower();
            }
            p = int(ConteudoXML.indexOf(QLatin1String("SignatureMethod"), p + 15));
        }
        return QString();
    };
    // The whole text is scanned for one namespace, then for the other, because rsa-sha1 belongs to
    // the first and rsa-sha256 and rsa-sha512 to the second.
    QString nome = ler(DSIG_NAMESPACE);
    if (nome.isEmpty()) nome = ler(QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#"));
    if (nome.isEmpty()) Falhar(QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML"));
    if (nome == QLatin1String("rsa-sha1")) return dgstSHA1;
    if (nome == QLatin1String("rsa-sha256")) return dgstSHA256;
    if (nome == QLatin1String("rsa-sha512")) return dgstSHA512;
    Falhar(QStringLiteral("Digest Algorithm, \"") + nome + QStringLiteral("\" não suportado"));
}

// ---- TDFeSSL --------------------------------------------------------------------------------------

void RegistrarSSLCrypt(TSSLCryptLib lib, TCriaSSLCrypt cria) { Bibliotecas().crypt.at(size_t(lib)) = cria; }

// Registering a choice again replaces its creator, for back-ends made afterwards. A value beyond
// the array raises std::out_of_range.
void RegistrarSSLHttp(TSSLHttpLib lib, TCriaSSLHttp cria) { Bibliotecas().http.at(size_t(lib)) = cria; }

void RegistrarSSLXmlSign(TSSLXmlSignLib lib, TCriaSSLXmlSign cria) { Bibliotecas().xmlSign.at(size_t(lib)) = cria; }

// The mutex is shared, not owned, because a detached send may still hold it after the facade is
// gone. Registration comes before the first back-end is chosen.
TDFeSSL::TDFeSSL() : FHttpSendCriticalSection(std::make_shared<std::mutex>())
{
    GarantirBibliotecas();
    ArquivoCA = ArquivoCAPadrao();
    CriarBackEnds();
}

// The back-ends point to this object, so they are released here while its other members still
// exist, with the certificate unloaded first.
TDFeSSL::~TDFeSSL()
{
    FSSLCryptClass->DescarregarCertificado();
    FSSLCryptClass.reset();
    FSSLHttpClass.reset();
    FSSLXmlSignClass.reset();
}

// The machine-wide default for the CA file; a missing registry key gives an empty path.
QString TDFeSSL::ArquivoCAPadrao()
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    if (!reg.OpenKeyReadOnly(QStringLiteral("Software\\Mirav"))) return QString();
    return reg.ReadString(QStringLiteral("ArquivoCA"));
}

// Starts with the plain classes, so the pointers are set even before a library is chosen.
void TDFeSSL::CriarBackEnds()
{
    FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(this);
    FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(this);
    FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(this);
}

void TDFeSSL::Clear()
{
    FSSLCryptClass->DescarregarCertificado();
    // The choices go back to none together with the back-ends. If one kept its value, setting it
    // again would return early and leave the plain class in place.
    FSSLCryptLib = cryNone;
    FSSLHttpLib = httpNone;
    FSSLXmlSignLib = xsNone;
    CriarBackEnds();
    SSLType = LT_all;
    SSLDgst = dgstSHA1;
    StoreLocation = slCurrentUser;
    StoreName = QStringLiteral("My");
    FArquivoPFX.clear();
    FDadosPFX.clear();
    FNumeroSerie.clear();
    FSenha.clear();
    FK.clear();
    ProxyHost.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    ProxyPass.clear();
    TimeOut = 5000;
    TimeOutPorThread = false;
    NameSpaceURI.clear();
    UseCertificateHTTP = true;
    ArquivoCA = ArquivoCAPadrao();
    AntesDeAssinar = nullptr;
}

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib value)
{
    if (value == FSSLCryptLib) return;
    // The old back-end, and the certificate it holds, goes before the new one is made; the new one
    // loads again when first needed.
    FSSLCryptClass.reset();
    FSSLCryptClass = CriarOuPadrao<TDFeSSLCryptClass>(Bibliotecas().crypt, int(value), this);
    FSSLCryptLib = value;
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib value)
{
    if (value == FSSLHttpLib) return;
    FSSLHttpClass.reset();
    FSSLHttpLib = value; // the WinHTTP back-end reads it while it is created
    FSSLHttpClass = CriarOuPadrao<TDFeSSLHttpClass>(Bibliotecas().http, int(value), this);
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib value)
{
    if (value == FSSLXmlSignLib) return;
    // Refused before the current signer is released, so a failed choice leaves the facade as it
    // was.
    if (value == xsXmlSec)
        Falhar(QStringLiteral("Suporte a \"xsXmlSec\" foi desativado por compilação {$DEFINE DFE_SEM_OPENSSL} "
                              "ou {$DEFINE DFE_SEM_XMLSEC}"));
    FSSLXmlSignClass.reset();
    FSSLXmlSignClass = CriarOuPadrao<TDFeSSLXmlSignClass>(Bibliotecas().xmlSign, int(value), this);
    FSSLXmlSignLib = value;
}

// The file, the bytes and the serial number exclude each other: setting one empties the other two
// and unloads the certificate.
void TDFeSSL::SetArquivoPFX(const QString& value)
{
    if (value == FArquivoPFX) return;
    FArquivoPFX = value;
    FNumeroSerie.clear();
    FDadosPFX.clear();
    DescarregarCertificado();
}

// Also called by TDFeOpenSSL while it loads a file, so the path is cleared and the back-end
// unloaded in the middle of that load.
void TDFeSSL::SetDadosPFX(const QByteArray& value)
{
    if (value == FDadosPFX) return;
    FDadosPFX = value;
    FArquivoPFX.clear();
    FNumeroSerie.clear();
    DescarregarCertificado();
}

void TDFeSSL::SetNumeroSerie(const QString& value)
{
    QString normalizado = value;
    normalizado.remove(QLatin1Char(' '));
    normalizado = normalizado.toUpper().trimmed();
    // Compared after normalizing, so "1a 2b" and "1A2B" are the same number and do not cause a new
    // load.
    if (normalizado == FNumeroSerie) return;
    FNumeroSerie = normalizado;
    FArquivoPFX.clear();
    FDadosPFX.clear();
    DescarregarCertificado();
}

// Applying StrCrypt with the same key turns the stored form back into the password.
QByteArray TDFeSSL::Senha() const { return rvd::StrCrypt(FSenha, FK); }

void TDFeSSL::SetSenha(const QByteArray& value)
{
    // Equal stored forms under the current key mean the same password, so the loaded certificate
    // is kept. Before the first call there is no key, and even an empty password is stored.
    if (!FK.isEmpty() && rvd::StrCrypt(value, FK) == FSenha) return;
    FK = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
    // Has to follow the new key, since Senha reads the two together.
    FSenha = rvd::StrCrypt(value, FK);
    DescarregarCertificado();
}

// The pointer is empty while SetSSLCryptLib exchanges the back-ends, hence the test here and in
// DescarregarCertificado.
bool TDFeSSL::CertificadoLido() const { return FSSLCryptClass && FSSLCryptClass->CertificadoLido(); }

rtl::TDateTime TDFeSSL::CertDataVenc() { return FSSLCryptClass->CertDataVenc(); }

QString TDFeSSL::CertCNPJ() { return FSSLCryptClass->CertCNPJ(); }

void* TDFeSSL::CertContextWinApi()
{
    CarregarCertificadoSeNecessario();
    return FSSLCryptClass->CertContextWinApi();
}

void TDFeSSL::CarregarCertificadoSeNecessario() { FSSLCryptClass->CarregarCertificadoSeNecessario(); }

void TDFeSSL::DescarregarCertificado()
{
    if (FSSLCryptClass) FSSLCryptClass->DescarregarCertificado();
}

QString TDFeSSL::SelecionarCertificado()
{
    const QString numero = FSSLCryptClass->SelecionarCertificado();
    // An empty number means that nothing was chosen, and the state stays as the back-end left it.
    if (!numero.isEmpty()) FSSLCryptClass->CarregarCertificado();
    return numero;
}

// Unloads first, so even an empty argument, which returns false, leaves no certificate loaded.
bool TDFeSSL::CarregarCertificadoPublico(const QString& DadosX509Base64)
{
    DescarregarCertificado();
    if (DadosX509Base64.isEmpty()) return false;
    return FSSLCryptClass->CarregarCertificadoPublico(DadosX509Base64);
}

// Compares the first 8 digits, shared by the branches of one company: a document of 11222333000181
// passes with any certificate whose CNPJ starts with 11222333. When either number does not have 14
// digits, as with a CPF, nothing is checked.
void TDFeSSL::ValidarCNPJCertificado(const QString& CNPJDocumento)
{
    const QString documento = rvd::OnlyNumber(CNPJDocumento);
    if (documento.size() != 14) return;
    // May load the certificate, and so raise if that fails.
    const QString certificado = rvd::OnlyNumber(CertCNPJ());
    if (certificado.size() != 14) return;
    const QString erro = rvd::ValidarCNPJ(documento);
    if (!erro.isEmpty()) Falhar(QStringLiteral("Erro CNPJ Documento: ") + erro);
    if (documento.left(8) != certificado.left(8))
        Falhar(QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

QString TDFeSSL::Assinar(const QString& ConteudoXML, const QString& docElement, const QString& infElement,
                         const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                         const QString& IdAttr)
{
    // Only a declaration that names UTF-8 is kept for the result; otherwise the signer's output
    // stands as it is.
    const QString declaracao = XmlDeclaraUTF8(ConteudoXML) ? DeclaracaoDe(ConteudoXML) : QString();
    if (AntesDeAssinar) {
        QString copia = ConteudoXML, doc = docElement, inf = infElement, no = SignatureNode, ns = SelectionNamespaces,
                id = IdSignature;
        AntesDeAssinar(copia, doc, inf, no, ns, id);
        // A hook that changed the text has taken over the signing, and its text is the result.
        // Changes it made to the other arguments alone are dropped, since the signer gets the
        // originals.
        if (copia != ConteudoXML) return copia;
    }
    const QString resultado = FSSLXmlSignClass->Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                                        SelectionNamespaces, IdSignature, IdAttr);
    return RestaurarDeclaracao(resultado, declaracao);
}

QByteArray TDFeSSL::AssinarUTF8(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                                const QString& SignatureNode, const QString& SelectionNamespaces,
                                const QString& IdSignature, const QString& IdAttr)
{
    // The first 200 bytes are enough for the declaration. A character cut at the end of them does
    // not matter, as only the declaration is used.
    const QString inicio = QString::fromUtf8(ConteudoXML.left(200));
    const QString declaracao = XmlDeclaraUTF8(inicio) ? DeclaracaoDe(inicio) : QString();
    if (AntesDeAssinar) {
        const QString original = QString::fromUtf8(ConteudoXML);
        QString copia = original, doc = docElement, inf = infElement, no = SignatureNode, ns = SelectionNamespaces,
                id = IdSignature;
        AntesDeAssinar(copia, doc, inf, no, ns, id);
        if (copia != original) return copia.toUtf8();
    }
    QByteArray resultado = FSSLXmlSignClass->AssinarUTF8(ConteudoXML, docElement, infElement, SignatureNode,
                                                         SelectionNamespaces, IdSignature, IdAttr);
    if (declaracao.isEmpty()) return resultado;
    // Only the start of the result is looked at, so the document is not converted again.
    const QString cabeca = QString::fromUtf8(resultado.left(200));
    const QString atual = DeclaracaoInicial(cabeca);
    if (atual == declaracao) return resultado;
    const QByteArray d = declaracao.toUtf8();
    if (atual.isEmpty()) return d + resultado;
    const QByteArray a = atual.toUtf8();
    // Replaces just the declaration's bytes, so blanks in front of it and the rest of the document
    // stay unchanged.
    resultado.replace(resultado.indexOf(a), a.size(), d);
    return resultado;
}

QString TDFeSSL::Enviar(const QString& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                        const QString& AMimeType)
{
    // Must come before the send, because the transport's configuration takes the certificate
    // without loading it.
    if (UseCertificateHTTP) CarregarCertificadoSeNecessario();
    const QString mime = AMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : AMimeType;
    if (!TimeOutPorThread) {
        // One send at a time through this facade; the same mutex also covers its send threads.
        std::lock_guard<std::mutex> trava(*FHttpSendCriticalSection);
        return FSSLHttpClass->Enviar(ConteudoXML, AURL, ASoapAction, mime);
    }
    // A negative TimeOut counts as 0. The steady clock keeps the deadline right when the system
    // time is changed.
    const auto prazo = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, TimeOut));
    TDFeSendThread envio(this, *FSSLHttpClass, ConteudoXML, AURL, ASoapAction, mime);
    // Checks every 50 ms, so an answer or the deadline can be noticed up to about that much late.
    while (!envio.Done() && std::chrono::steady_clock::now() <= prazo)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const QString resposta = envio.Response();
    const QString erro = envio.ExceptMessage();
    // Marks the send as abandoned, so the thread object's destructor detaches the thread and this
    // method returns without waiting for the network.
    if (!envio.Done()) envio.Abort();
    if (!erro.isEmpty()) Falhar(QStringLiteral("Erro na thread de envio: ") + erro);
    if (resposta.isEmpty()) Falhar(QStringLiteral("Timeout - Não foi possível obter a resposta do servidor"));
    return resposta;
}

bool TDFeSSL::Validar(const QString& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    return ValidarUTF8(ConteudoXML.toUtf8(), ArqSchema, MsgErro);
}

// Checks the schema path before the back-end sees it, so a wrong path raises and only the
// validation itself reports through MsgErro.
bool TDFeSSL::ValidarUTF8(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    MsgErro.clear();
    if (ArqSchema.isEmpty()) Falhar(QStringLiteral("Arquivo de Schema não especificado"));
    if (!QFileInfo(ArqSchema).isFile())
        Falhar(QStringLiteral("Arquivo \r\n") + ArqSchema + QStringLiteral("\r\nNão encontrado"));
    return FSSLXmlSignClass->ValidarUTF8(ConteudoXML, ArqSchema, MsgErro);
}

// Gives the back-end's raw bytes in the form asked for: the 20 bytes of a SHA-1 become 40
// hexadecimal digits, 28 Base64 characters, or stay as they are.
QByteArray TDFeSSL::CalcHash(QIODevice* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina)
{
    if (!AStream) Falhar(QStringLiteral("Stream inválido"));
    if (AStream->size() <= 0) Falhar(QStringLiteral("Stream vazio"));
    const QByteArray bytes = FSSLCryptClass->CalcHash(AStream, Digest, Assina);
    switch (ModoSaida) {
    case outHexa: return Hexa(bytes);
    case outBase64: return rvd::EncodeBase64(bytes).trimmed().toLatin1();
    case outBinary: break;
    }
    return bytes;
}

QByteArray TDFeSSL::CalcHash(const QByteArray& AString, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina)
{
    QBuffer buffer;
    // The data goes in before the buffer is opened, because QBuffer does not accept setData while
    // open.
    buffer.setData(AString);
    buffer.open(QIODevice::ReadOnly);
    return CalcHash(&buffer, Digest, ModoSaida, Assina);
}

// Hash goes to the back-end as it is, so it must be the raw bytes; a value in hexadecimal or
// Base64 has to be decoded first.
bool TDFeSSL::ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado)
{
    if (!AStream) Falhar(QStringLiteral("Stream inválido"));
    if (AStream->size() <= 0) Falhar(QStringLiteral("Stream vazio"));
    if (Hash.isEmpty()) Falhar(QStringLiteral("Hash vazio"));
    return FSSLCryptClass->ValidarHash(AStream, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const QByteArray& AString, TSSLDgst Digest, const QByteArray& Hash, bool Assinado)
{
    QBuffer buffer;
    buffer.setData(AString);
    buffer.open(QIODevice::ReadOnly);
    return ValidarHash(&buffer, Digest, Hash, Assinado);
}

// ---- TDFeSendThread -------------------------------------------------------------------------------

namespace {
// Counts send threads that have started and not yet finished, abandoned ones included, for all
// facades.
std::atomic<int> gEnviosEmAndamento{0};
}

// All that one send needs, held jointly by the TDFeSendThread and the running thread. Whichever
// ends last frees it, so an abandoned send never touches freed memory.
struct TDFeSendThread::TEstado {
    std::unique_ptr<TDFeSSLHttpClass> SSLHttp;
    std::shared_ptr<std::mutex> HttpSendCriticalSection;
    QString ConteudoXML, URL, SoapAction, MimeType;
    mutable std::mutex Campos; // Response and ExceptMessage
    QString Response, ExceptMessage;
    // True while there is nothing to interrupt: before the thread starts and after an answer.
    // Abort tests it to decide whether to call the transport.
    std::atomic<bool> HttpDone{true};
    std::atomic<bool> Terminated{false};
    std::atomic<bool> Abandonado{false};
    std::thread Thread;

    void Executar()
    {
        {
            std::lock_guard<std::mutex> g(Campos);
            Response.clear();
            ExceptMessage.clear();
        }
        // Set before waiting for the mutex, so an abort from this point on also reaches the
        // transport.
        HttpDone = false;
        {
            std::lock_guard<std::mutex> envio(*HttpSendCriticalSection);
            // A send given up while waiting for the previous one never starts.
            if (!Abandonado) {
                // An exception leaving a thread function would end the process, so errors are kept
                // as text for the caller to raise.
                try {
                    // Sent without holding Campos; otherwise Done and Response would block for the
                    // whole network call and the caller's deadline could not work.
                    const QString r = SSLHttp->Enviar(ConteudoXML, URL, SoapAction, MimeType);
                    std::lock_guard<std::mutex> g(Campos);
                    Response = r;
                    HttpDone = true;
                } catch (const rtl::Exception& e) {
                    std::lock_guard<std::mutex> g(Campos);
                    ExceptMessage = e.Message();
                } catch (const std::exception& e) {
                    std::lock_guard<std::mutex> g(Campos);
                    ExceptMessage = QString::fromUtf8(e.what());
                }
            }
        }
        // Set after the texts are stored and the mutex is free. It makes Done true even when the
        // send left neither answer nor error.
        Terminated = true;
        --gEnviosEmAndamento;
    }
};

TDFeSendThread::TDFeSendThread(TDFeSSL* ADFeSSL, const TDFeSSLHttpClass& AHttpClass, const QString& ConteudoXML,
                               const QString& AURL, const QString& ASoapAction, const QString& AMimeType)
{
    // Checked before any state or thread exists, so a refusal leaves nothing to undo.
    if (!ADFeSSL || ConteudoXML.isEmpty() || AURL.isEmpty())
        Falhar(QStringLiteral("TDFeSendThread, parâmetros inválidos"));
    FEstado = std::make_shared<TEstado>();
    FEstado->HttpSendCriticalSection = ADFeSSL->FHttpSendCriticalSection;
    // A separate transport of the same kind, so that aborting it does not disturb the facade's
    // own.
    FEstado->SSLHttp = AHttpClass.NovaInstancia(ADFeSSL);
    // The caller's deadline ends the wait and aborts the send; the transport's own time-out
    // comes a second later, so that it never decides first.
    FEstado->SSLHttp->FixarConfiguracao(1000);
    FEstado->ConteudoXML = ConteudoXML;
    FEstado->URL = AURL;
    FEstado->SoapAction = ASoapAction;
    FEstado->MimeType = AMimeType;
    // Counted before the thread exists, so the decrement at its end cannot come first.
    ++gEnviosEmAndamento;
    std::shared_ptr<TEstado> estado = FEstado;
    // The lambda holds its own reference to the state, which keeps it alive after a detach.
    FEstado->Thread = std::thread([estado]() { estado->Executar(); });
}

// An unfinished send is aborted and its thread detached, because the abort may not take effect at
// once. A finished one is joined, which only waits for the last steps after the answer.
TDFeSendThread::~TDFeSendThread()
{
    if (!FEstado->Abandonado && !Done()) Abort();
    if (FEstado->Thread.joinable()) {
        if (FEstado->Abandonado) FEstado->Thread.detach();
        else FEstado->Thread.join();
    }
}

QString TDFeSendThread::Response() const
{
    std::lock_guard<std::mutex> g(FEstado->Campos);
    return FEstado->Response;
}

QString TDFeSendThread::ExceptMessage() const
{
    std::lock_guard<std::mutex> g(FEstado->Campos);
    return FEstado->ExceptMessage;
}

bool TDFeSendThread::Done() const
{
    // The answer or error text also counts as done, so the caller need not wait for the thread to
    // end.
    if (FEstado->Terminated) return true;
    std::lock_guard<std::mutex> g(FEstado->Campos);
    return !FEstado->Response.isEmpty() || !FEstado->ExceptMessage.isEmpty();
}

void TDFeSendThread::Abort()
{
    // Set first, so a send still waiting for the mutex sees it and never starts.
    FEstado->Abandonado = true;
    // The exchange lets only one caller reach Abortar, and none once an answer has arrived.
    if (!FEstado->HttpDone.exchange(true)) FEstado->SSLHttp->Abortar();
}

int TDFeSendThread::EmAndamento() { return gEnviosEmAndamento; }

} // namespace dfe
