/*
 * Drives the access key edit through its focus events: entering it proposes a key while the sale
 * is in edit, leaving it checks the typed key and applies it, and leaving the model enables or
 * disables it. The document is reached through the venda_ callbacks.
 */
#include "sales/CadVendaChaveVista.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/vcl/ControlGroups.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaFiscalRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaTela.h"

TCadVendaChaveVista::TCadVendaChaveVista(QObject* owner, TDatabase& db, const TCadVendaChaveUi& ui, TChaveVenda venda)
    : QObject(owner), TCadVendaChaveUi(ui), db_(db), venda_(std::move(venda))
{
    edtChave->OnEnter = [this](TObject*) { Entra(); };
    edtChave->OnExit = [this](TObject*) { Sai(); };
    edtChave->OnClick = [this](TObject*) { edtChave->SelectAll(); };
    edtModelo->OnExit = [this](TObject*) { ModeloSai(); };
}

void TCadVendaChaveVista::Entra()
{
    if (dadosF) dadosF->KeepEnterKey = false;
    if (!venda_.EmEdicao() || FuncoesU::OnlyDigits(edtChave->Text()).size() >= 44) return;
    const QString key = venda_.Proposta();
    if (!key.isEmpty()) venda_.Grava(key);
    edtChave->SetSelStart(0);
}

void TCadVendaChaveVista::Sai()
{
    const QString key = FuncoesU::OnlyDigits(edtChave->Text());
    // A key with too few or too many digits is left without a word; only one of exactly 44 is
    // checked.
    if (key.size() != 44) return;
    if (!FuncoesU::IsValidAccessKey(key)) {
        lblChave->Font().SetColor(clRed);
        CadVendaTela::Aviso(QStringLiteral("Chave inválida, confira o número digitado!"), mtWarning);
        return;
    }
    lblChave->Font().SetColor(clWindowText);
    if (!venda_.EmEdicao()) return;
    edtChave->UpdateRecord();
    // The register is searched for a new sale only; a stored one goes straight on to Aplica.
    if (venda_.Nova() && CadVendaFiscal::ChaveCadastrada(db_, edtChave->Text(), venda_.Nota())) {
        venda_.Grava(QString());
        edtChave->SetText(QString());
        CadVendaTela::AvisoEFoco(QStringLiteral("Chave já cadastrada!"), refused);
        return;
    }
    venda_.Aplica(key);
    next->SetFocus();
    next->SetSelStart(0);
}

void TCadVendaChaveVista::ModeloSai()
{
    const bool key = CadVendaRules::ModelHasAccessKey(edtModelo->Text());
    vcl::SetEnabled(key, lblChave, edtChave);
    // A model without a key empties a stored key only in edit, and writes nothing when the key is
    // already empty.
    if (!key && venda_.EmEdicao() && !venda_.Atual().isEmpty()) venda_.Grava(QString());
}
