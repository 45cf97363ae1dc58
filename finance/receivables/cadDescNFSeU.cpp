/*
 * Asks for the service description and value of a service invoice in a modal dialog and hands the
 * answers back through a structure. RegisterScreen installs a callback in the NFS-e service, so it
 * must run before a caller can ask for a description this way. Each call builds a fresh form,
 * fills it from the structure, shows it and copies the boxes and flags back. The confirm button is
 * what sets the flag that tells a confirmed answer from a closed window.
 */
#include "finance/receivables/cadDescNFSeU.h"

#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

TcadDescNFSeF::TcadDescNFSeF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("cadDescNFSeF"));
    SetCaption(QStringLiteral("Descrição"));
    SetClientSize(520, 300);
    SetPosition(poScreenCenter);
    auto* lblServico = new TLabel(this);
    lblServico->SetCaption(QStringLiteral("Serviço prestado"));
    lblServico->SetBounds(10, 8, 200, 18);
    suiMemo1 = new TMemo(this);
    suiMemo1->SetName(QStringLiteral("suiMemo1"));
    // Works on keystrokes only, so text loaded by the hand-over keeps its own case.
    suiMemo1->SetBounds(10, 28, 500, 190);
    // Capitals as typed; "ç" becomes "Ç" with them.
    suiMemo1->OnKeyPress = [](TObject*, QChar& key) { key = key.toUpper(); };
    auto* lblValor = new TLabel(this);
    lblValor->SetCaption(QStringLiteral("Valor do Serviço:"));
    lblValor->SetBounds(10, 232, 120, 18);
    edtValor = new TEdit(this);
    edtValor->SetName(QStringLiteral("edtValor"));
    edtValor->SetBounds(130, 228, 120, 24);
    edtValor->SetText(QStringLiteral("0,00"));
    edtEmail = new TEdit(this);
    edtEmail->SetName(QStringLiteral("edtEmail"));
    edtEmail->SetCharCase(ecLowerCase);
    edtEmail->SetBounds(10, 264, 240, 24);
    edtEmail->SetVisible(false);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&Confirmar"));
    suiButton1->SetBounds(400, 258, 110, 32);
    suiButton1->OnClick = [this](TObject*) { suiButton1Click(); };
    DoCreate();
}

void TcadDescNFSeF::suiButton1Click()
{
    // Only this customer type gets the question; for others IssRetido keeps its initial false. Any
    // answer but Yes also gives false.
    if (TipoCliente == QStringLiteral("JURÍDICA")) {
        // The box being typed in hands over its text first.
        if (QWidget* f = focusWidget()) ::SelectNext(f);
        IssRetido = MessageDlg(QStringLiteral("Empresa tem ISS Retido?"), mtConfirmation, {mbYes, mbNo},
                               QStringLiteral("Atenção"),
                               {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}) == mrYes;
    }
    Confirmado = true;
    SetModalResult(mrOk);
}

namespace cadDescNFSeU {

void RegisterScreen()
{
    SalesScreens::NfseService().Descricao = [](SalesScreens::TNfseDescricao& d) {
        TcadDescNFSeF f(nullptr);
        f.TipoCliente = d.TipoCliente;
        f.CpfCnpj = d.CpfCnpj;
        f.suiMemo1->Lines().Add(d.Servico);
        f.edtValor->SetText(d.Valor);
        f.edtEmail->SetText(d.Email.toLower());
        f.ShowModal();
        // The boxes are copied back however the dialog was closed, so the caller must check
        // Confirmado before using them.
        d.Servico = f.suiMemo1->Text();
        d.Valor = f.edtValor->Text();
        d.Email = f.edtEmail->Text().toLower();
        d.Confirmado = f.Confirmado;
        d.IssRetido = f.IssRetido;
    };
}

} // namespace cadDescNFSeU
