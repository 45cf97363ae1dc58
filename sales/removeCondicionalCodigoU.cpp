/*
 * Runs a small dialog that passes each typed code to the opener's Remove callback and stays open
 * for the next one. The button and the Enter key both end in btnRemoverClick, and each showing
 * starts with an empty, focused entry.
 */
#include "sales/removeCondicionalCodigoU.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

TremoveCondicionalCodigoF::TremoveCondicionalCodigoF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("removeCondicionalCodigoF"));
    SetCaption(QStringLiteral("Código do Produto"));
    SetClientSize(360, 110);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    auto* l = new TLabel(this);
    l->SetCaption(QStringLiteral("Cód. de Barras ou Interno"));
    l->SetBounds(12, 10, 300, 18);
    edtCodigo = new TEdit(this);
    edtCodigo->SetName(QStringLiteral("edtCodigo"));
    edtCodigo->SetBounds(12, 30, 336, 26);
    btnRemover = new TButton(this);
    btnRemover->SetName(QStringLiteral("btnRemover"));
    btnRemover->SetCaption(QStringLiteral("Remover"));
    btnRemover->SetBounds(248, 66, 100, 34);
    OnShow = [this](TObject* s) { FormShow(s); };
    btnRemover->OnClick = [this](TObject* s) { btnRemoverClick(s); };
    // Enter in the entry removes.
    edtCodigo->OnKeyDown = [this](TObject* s, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        // Zeroing the key marks Enter as handled, so nothing else acts on the same key press.
        k = 0;
        btnRemoverClick(s);
    };
    DoCreate();
}

void TremoveCondicionalCodigoF::FormShow(TObject*)
{
    edtCodigo->SetText(QString());
    if (edtCodigo->CanFocus()) edtCodigo->SetFocus();
}

void TremoveCondicionalCodigoF::btnRemoverClick(TObject*)
{
    const QString code = edtCodigo->Text().trimmed();
    if (code.isEmpty()) return;
    // An unset callback is treated like a code that was not found. After a failure the typed text
    // stays for correction; only a removal that succeeded clears it.
    if (!Remove || !Remove(code)) {
        MessageDlg(QStringLiteral("Produto não encontrado!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        return;
    }
    edtCodigo->SetText(QString());
    if (edtCodigo->CanFocus()) edtCodigo->SetFocus();
}
