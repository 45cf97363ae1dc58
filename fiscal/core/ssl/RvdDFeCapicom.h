#pragma once
// The crypto back-end chosen by cryCapicom, the one the program uses: what TDFeWinCrypt loads
// (the certificate folder by serial number, or a PKCS#12 file), for the CAPICOM signer.

#include "fiscal/core/ssl/RvdDFeWinCrypt.h"

namespace dfe {

class TDFeCapicom : public TDFeWinCrypt {
public:
    explicit TDFeCapicom(TDFeSSL* ADFeSSL);
    // Makes this class the back-end of cryCapicom.
    static void Registrar();
    ~TDFeCapicom() override;

    void CarregarCertificado() override;
    QString SelecionarCertificado() override;

private:
    // The bytes its own load read from a file: later loads from them are loads of that file.
    QByteArray FDadosDoArquivo;
};

} // namespace dfe
