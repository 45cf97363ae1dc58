#pragma once
// The certificate selection dialog: the certificates of the store, one per line.

#include "platform/vcl/Forms.h"

namespace dfe {

class TListaCertificados;

class TDFeSelecionarCertificadoF : public TForm {
public:
    TDFeSelecionarCertificadoF(QWidget* owner, const QString& titulo, const QString& texto,
                               const TListaCertificados& lista);

    TLabel* lblTexto;
    TListBox* lbCertificados;
    TButton* btnOK;
    TButton* btnCancelar;

    void FormShow(TObject* Sender);
    void btnOKClick(TObject* Sender);
};

// The index of the certificate chosen, or -1.
int EscolherCertificado(const QString& titulo, const QString& texto, const TListaCertificados& lista);

} // namespace dfe
