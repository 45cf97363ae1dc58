// Digests and RSA signatures of the crypto back-ends, checked with openssl dgst.

#include "SslFixture.h"

#include <QBuffer>

using namespace dfe;
using namespace ssltest;

namespace {

// openssl dgst -verify of a signature over data with the certificate's public key.
bool OpensslVerifica(const QByteArray& dados, const QByteArray& assinatura, const char* digest)
{
    // The openssl tool reads the key, the signature and the data from files. The directory and its
    // contents are deleted when this object goes out of scope, after the exit code has been taken.
    QTemporaryDir dir;
    const QString chave = dir.filePath("pub.pem"), sig = dir.filePath("sig.bin"), arq = dir.filePath("dados");
    // The public key comes from empresa.pem, so only signatures made with the key in empresa.pfx
    // can verify here.
    GravarBytes(chave, Rodar("openssl", {"x509", "-in", Cert("empresa.pem"), "-noout", "-pubkey"}).saida);
    GravarBytes(sig, assinatura);
    GravarBytes(arq, dados);
    // openssl dgst exits with 0 only when the signature verifies. A mismatch and an unreadable
    // file both give another code, so either one makes the result false.
    return Rodar("openssl", {"dgst", QStringLiteral("-") + digest, "-verify", chave, "-signature", sig, arq}).codigo ==
           0;
}

} // namespace

TEST(Hash, DigestsInEachOutputForm)
{
    TDFeSSL ssl;
    // A plain digest needs no certificate, so choosing the crypto library is all the setup there
    // is.
    ssl.SetSSLCryptLib(cryOpenSSL);
    EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), dgstSHA1, outHexa), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), dgstSHA256, outBase64), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    EXPECT_EQ(ssl.CalcHash(QByteArray("abc"), dgstMD5, outBinary),
              QByteArray::fromHex("900150983cd24fb0d6963f7d28e17f72"));
    // A stream of more than one block.
    const QByteArray grande(100000, 'x');
    // With -r the tool prints the digest first and the file name after it. SHA-512 has 64 bytes,
    // so the first 128 characters are the digest, raised to upper case to match the facade's
    // hexadecimal form.
    EXPECT_EQ(ssl.CalcHash(grande, dgstSHA512, outHexa),
              Rodar("openssl", {"dgst", "-sha512", "-r"}, grande).saida.left(128).toUpper());
}

TEST(Hash, SignaturesVerifyWithOpensslAndBackThroughValidarHash)
{
    const QByteArray dados = "<SignedInfo>conteúdo assinado</SignedInfo>";
    // Both back-ends must give signatures that an independent tool accepts, which also fixes the
    // byte order of the result. Each pair of library and digest gets a new facade, so no loaded
    // certificate carries over.
    for (TSSLCryptLib lib : {cryOpenSSL, cryWinCrypt}) {
        for (auto [dgst, nome] : {std::pair{dgstSHA1, "sha1"}, std::pair{dgstSHA256, "sha256"}}) {
            SCOPED_TRACE(nome);
            TDFeSSL ssl;
            ssl.SetSSLCryptLib(lib);
            ssl.SetArquivoPFX(Cert("empresa.pfx"));
            ssl.SetSenha(kSenha);
            const QByteArray assinatura = ssl.CalcHash(dados, dgst, outBinary, true);
            // An RSA signature is as long as the key's modulus: 256 bytes for a 2048-bit key.
            EXPECT_EQ(assinatura.size(), 256);
            EXPECT_TRUE(OpensslVerifica(dados, assinatura, nome));
            EXPECT_TRUE(ssl.ValidarHash(dados, dgst, assinatura, true));
            QByteArray alterada = assinatura;
            // Flipping one bit is certain to change the byte, whereas writing a fixed value could
            // happen to match it.
            alterada[10] = char(alterada[10] ^ 1);
            EXPECT_FALSE(ssl.ValidarHash(dados, dgst, alterada, true));
            EXPECT_FALSE(ssl.ValidarHash(dados + ' ', dgst, assinatura, true));
        }
    }
}

TEST(Hash, UnsignedValidationWantsTheDigestExactly)
{
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    const QByteArray digest = ssl.CalcHash(QByteArray("abc"), dgstSHA1, outBinary);
    EXPECT_TRUE(ssl.ValidarHash(QByteArray("abc"), dgstSHA1, digest));
    // SHA-1 gives 20 bytes. The variants have 21 bytes with the extra one at the end, 21 with it
    // at the start, and 19, so a comparison by prefix, by suffix or by the shorter length would
    // let one of them through.
    EXPECT_FALSE(ssl.ValidarHash(QByteArray("abc"), dgstSHA1, digest + 'x'));
    EXPECT_FALSE(ssl.ValidarHash(QByteArray("abc"), dgstSHA1, 'x' + digest));
    EXPECT_FALSE(ssl.ValidarHash(QByteArray("abc"), dgstSHA1, digest.left(19)));
}

TEST(Hash, RefusalsOfTheFacadeAndTheBackEnds)
{
    TDFeSSL openssl;
    openssl.SetSSLCryptLib(cryOpenSSL);
    TDFeSSL capicom;
    capicom.SetSSLCryptLib(cryCapicom);
    TDFeSSL nenhum;
    // Open but without content, so that an empty stream is told apart from a null one; each has
    // its own message.
    QBuffer vazio;
    vazio.open(QIODevice::ReadOnly);
    struct {
        std::function<void()> f;
        const char* mensagem;
    } casos[] = {
        {[&] { openssl.CalcHash(QByteArray("abc"), dgstMD2); }, "Erro ao carregar Digest: md2"},
        {[&] { openssl.CalcHash(QByteArray("abc"), dgstSHA); }, "Erro ao carregar Digest: sha"},
        {[&] { openssl.CalcHash(nullptr, dgstSHA1); }, "Stream inválido"},
        {[&] { openssl.CalcHash(&vazio, dgstSHA1); }, "Stream vazio"},
        {[&] { openssl.ValidarHash(nullptr, dgstSHA1, "x"); }, "Stream inválido"},
        {[&] { openssl.ValidarHash(&vazio, dgstSHA1, "x"); }, "Stream vazio"},
        {[&] { openssl.ValidarHash(QByteArray("abc"), dgstSHA1, QByteArray()); }, "Hash vazio"},
        {[&] { capicom.CalcHash(QByteArray("abc"), dgstRMD160); }, "Digest dgstRMD160 não suportado em TDFeCapicom"},
        {[&] { capicom.CalcHash(QByteArray("abc"), dgstMD2); },
         "O Provedor de Criptografia não suporta o algoritmo: dgstMD2 , erro: $80090008"},
        {[&] { nenhum.CalcHash(QByteArray("abc"), dgstSHA1); }, "\"CalcHash\" não suportado em: TDFeSSLCryptClass"},
        {[&] { nenhum.ValidarHash(QByteArray("abc"), dgstSHA1, "x"); },
         "\"ValidarHash\" não suportado em: TDFeSSLCryptClass"},
    };
    // The same digest may be refused at different levels. CAPICOM turns down dgstRMD160 itself and
    // names its class, while dgstMD2 gets as far as the provider and returns with its error code.
    for (const auto& c : casos) EXPECT_EQ(Mensagem(c.f), QString::fromUtf8(c.mensagem));
    // The Windows back-ends take dgstSHA for SHA-1.
    EXPECT_EQ(capicom.CalcHash(QByteArray("abc"), dgstSHA), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}
