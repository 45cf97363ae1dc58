/*
 * Lets the user add and remove the access keys a sale refers to. The button leads to Acrescenta,
 * the menu and the Delete key to Exclui, and both change the rows through the document's drafts.
 */
#include "sales/CadVendaReferenciadasVista.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaFiscalDados.h"
#include "sales/CadVendaTela.h"
#include "sales/ControlKeys.h"

// The control pointers are copied into the base, so they must be set beforehand. The rows and
// drafts are held by reference and must outlive this object.
TCadVendaReferenciadasVista::TCadVendaReferenciadasVista(QObject* owner, const TCadVendaReferenciadasUi& ui,
                                                         TDBDataSet& keys, CadVendaColeta::TRascunhos& drafts,
                                                         std::function<bool()> editing, std::function<QVariant()> sale)
    : QObject(owner), TCadVendaReferenciadasUi(ui), keys_(keys), drafts_(drafts), editing_(std::move(editing)),
      sale_(std::move(sale))
{
    btnAdicionarChave->OnClick = [this](TObject*) { Acrescenta(); };
    mnuExcluirChave->OnClick = [this](TObject*) { Exclui(); };
    pmReferenciados->OnPopup = [this](TObject*) {
        // Removal is offered only while the key's edit is enabled and there is a row to remove.
        mnuExcluirChave->SetEnabled(edtChaveReferenciada->Enabled() && keys_.Active() && !keys_.IsEmpty());
    };
    gridReferenciados->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (ControlKeys::TakeKey(k, VK_DELETE, editing_())) Exclui();
    };
}

void TCadVendaReferenciadasVista::Acrescenta()
{
    if (edtChaveReferenciada->Text().isEmpty()) return;
    // Only the digits are checked and stored, so a key typed with spaces or dots between its
    // groups is accepted.
    const QString key = FuncoesU::OnlyDigits(edtChaveReferenciada->Text());
    if (!FuncoesU::IsValidAccessKey(key)) {
        CadVendaTela::AvisoEFoco(QStringLiteral("CHAVE INVÁLIDA"), edtChaveReferenciada);
        return;
    }
    // The sale's number is asked for at each addition, not kept from construction.
    CadVendaFiscalDados::AcrescentaReferenciada(drafts_, keys_, sale_(), key);
    edtChaveReferenciada->SetText(QString());
}

void TCadVendaReferenciadasVista::Exclui()
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    // Tested here as well because the Delete key does not pass through the menu's enabling.
    if (keys_.Active() && !keys_.IsEmpty()) CadVendaDetalhes::Remove(drafts_, keys_);
}
