/*
 * Adds two rules to the loading inherited from TDFeWinCrypt: certificate bytes handed over
 * directly are refused, and a certificate picked by the user is loaded at once through its serial
 * number.
 */
#include "fiscal/core/ssl/RvdDFeCapicom.h"

#include "fiscal/core/util/RvdDFeException.h"

namespace dfe {

TDFeCapicom::TDFeCapicom(TDFeSSL* ADFeSSL) : TDFeWinCrypt(ADFeSSL) {}

TDFeCapicom::~TDFeCapicom() { DescarregarCertificado(); }

void TDFeCapicom::CarregarCertificado()
{
    TDFeSSL& ssl = *FpDFeSSL;
    const bool porArquivo = !ssl.ArquivoPFX().isEmpty();
    // Bytes equal to FDadosDoArquivo pass even with the file path now empty, since an earlier load
    // from a file left them.
    if (ssl.NumeroSerie().isEmpty() && !porArquivo && !ssl.DadosPFX().isEmpty() && ssl.DadosPFX() != FDadosDoArquivo) {
        DescarregarCertificado();
        throw ERvdDFeException(QStringLiteral("TDFeCapicom não suporta carga de Certificado por DadosPFX.\r\n"
                                              "Utilize \"NumeroSerie\" ou \"ArquivoPFX\""));
    }
    TDFeWinCrypt::CarregarCertificado();
    // Reached only when the base load did not throw, so a failed load leaves the remembered bytes
    // as they were.
    if (porArquivo) FDadosDoArquivo = ssl.DadosPFX();
}

QString TDFeCapicom::SelecionarCertificado()
{
    const QString numero = EscolherDoStore(QStringLiteral("Certificado(s) Digital(is) disponível(is)"),
                                           QStringLiteral("Selecione o Certificado Digital para uso no aplicativo"));
    if (numero.isEmpty()) return QString();
    FpDFeSSL->SetNumeroSerie(numero);
    CarregarCertificado();
    return FpDadosCertificado.NumeroSerie;
}

void TDFeCapicom::Registrar() { RegistrarSSLCrypt(cryCapicom, CriarBackEnd<TDFeCapicom, TDFeSSLCryptClass>); }

} // namespace dfe
