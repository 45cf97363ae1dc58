/*
 * Shows a modal list of certificates and returns the position of the row the user picks.
 * EscolherCertificado runs the form, whose constructor fills the rows and wires the handlers. OK
 * and a double click share one handler, which closes the dialog only while a row is selected. The
 * result is an index into the caller's list, so it holds only while that list stays unchanged.
 */
#include "fiscal/core/ssl/DFeSelecionarCertificadoU.h"

#include "fiscal/core/ssl/RvdDFeSSL.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/StdCtrls.h"

namespace dfe {

TDFeSelecionarCertificadoF::TDFeSelecionarCertificadoF(QWidget* owner, const QString& titulo, const QString& texto,
                                                       const TListaCertificados& lista)
    : TForm(owner)
{
    setObjectName(QStringLiteral("DFeSelecionarCertificadoF"));
    SetCaption(titulo);
    SetClientSize(620, 300);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    lblTexto = new TLabel(this);
    lblTexto->SetCaption(texto);
    lblTexto->SetBounds(10, 10, 600, 20);
    lbCertificados = new TListBox(this);
    lbCertificados->SetName(QStringLiteral("lbCertificados"));
    lbCertificados->SetBounds(10, 36, 600, 210);
    // Row i must stand for lista[i]: skipping or reordering an entry here would make the returned
    // index point to another certificate.
    for (int i = 0; i < lista.Count(); ++i) {
        const TDadosCertificado& c = lista[i];
        lbCertificados->Items().Add(c.RazaoSocial + QStringLiteral(" - ") + c.CNPJ + QStringLiteral(" - Validade: ") +
                                    rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), c.DataVenc) +
                                    QStringLiteral(" - Série: ") + c.NumeroSerie + QStringLiteral(" - ") +
                                    c.Certificadora());
    }
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("OK"));
    btnOK->SetDefault(true);
    btnOK->SetBounds(420, 258, 90, 30);
    btnCancelar = new TButton(this);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("Cancelar"));
    btnCancelar->SetCancel(true);
    // The modal result closes the dialog without a click handler; btnOK gets none because its
    // closing depends on a selection.
    btnCancelar->SetModalResult(mrCancel);
    btnCancelar->SetBounds(520, 258, 90, 30);

    OnShow = [this](TObject* s) { FormShow(s); };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    lbCertificados->OnDblClick = [this](TObject* s) { btnOKClick(s); };
    DoCreate();
}

void TDFeSelecionarCertificadoF::FormShow(TObject*)
{
    // Preselecting the first row lets Enter accept it at once; an empty list keeps index -1, and
    // OK then does nothing.
    if (lbCertificados->Items().Count() > 0 && lbCertificados->ItemIndex() < 0) lbCertificados->SetItemIndex(0);
    lbCertificados->SetFocus();
}

void TDFeSelecionarCertificadoF::btnOKClick(TObject*)
{
    if (lbCertificados->ItemIndex() >= 0) SetModalResult(mrOk);
}

int EscolherCertificado(const QString& titulo, const QString& texto, const TListaCertificados& lista)
{
    TDFeSelecionarCertificadoF f(nullptr, titulo, texto, lista);
    if (f.ShowModal() != mrOk) return -1;
    return f.lbCertificados->ItemIndex();
}

} // namespace dfe
