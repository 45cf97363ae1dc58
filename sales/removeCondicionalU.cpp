/*
 * Asks how much of one line is to be taken back and leaves the answer in Resultado. The opener
 * names the line through SetItem; the button then checks the typed quantity against the line's and
 * closes the dialog with mrOk only when it passes.
 */
#include "sales/removeCondicionalU.h"

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaItemRules.h"
#include "sales/CadVendaRules.h"

TremoveCondicionalF::TremoveCondicionalF(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("removeCondicionalF"));
    SetCaption(QStringLiteral("Quantidade à Remover"));
    SetClientSize(380, 170);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    // Places a label and its edit on one row and returns the edit. The label sits 4 pixels lower
    // to line up with the text: y = 44 puts it at 48.
    auto row = [this](const char* caption, const char* name, int y, bool readOnly) {
        auto* l = new TLabel(this);
        l->SetCaption(QString::fromUtf8(caption));
        l->SetBounds(12, y + 4, 130, 18);
        auto* e = new TEdit(this);
        e->SetName(QLatin1String(name));
        e->SetReadOnly(readOnly);
        e->SetBounds(146, y, 220, 26);
        return e;
    };
    edtProduto = row("Produto:", "edtProduto", 10, true);
    edtProduto->SetCharCase(ecUpperCase);
    edtQuantidadeItem = row("Quantidade Item:", "edtQuantidadeItem", 44, true);
    edtQuantidadeItem->SetAlignment(taRightJustify);
    edtQuantidade = row("Quantidade Remover:", "edtQuantidade", 78, false);
    edtQuantidade->SetAlignment(taRightJustify);
    edtQuantidade->SetText(QStringLiteral("1"));
    btnRemover = new TButton(this);
    btnRemover->SetName(QStringLiteral("btnRemover"));
    btnRemover->SetCaption(QStringLiteral("Remover"));
    btnRemover->SetBounds(266, 122, 100, 34);
    btnRemover->OnClick = [this](TObject* s) { btnRemoverClick(s); };
    DoCreate();
}

void TremoveCondicionalF::SetItem(const QString& product, double quantity)
{
    // Kept apart from the edit, which shows one decimal: a quantity of 2.25 is checked as 2.25,
    // not as the shortened text.
    quantidadeItem_ = quantity;
    edtProduto->SetText(product);
    edtQuantidadeItem->SetText(rtl::FormatFloat(QStringLiteral("0.0"), quantity));
}

void TremoveCondicionalF::btnRemoverClick(TObject*)
{
    const double typed = CadVendaItemRules::TypedNumber(edtQuantidade->Text());
    // Both sides become four-decimal Currency first, so binary noise in the doubles does not
    // decide the outcome. A refusal leaves Resultado untouched and the dialog open.
    if (!CadVendaEntregasRules::RemovalQuantityValid(rtl::Currency(typed), rtl::Currency(quantidadeItem_))) {
        MessageDlg(QStringLiteral("Quantidade removida inválida!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        if (edtQuantidade->CanFocus()) edtQuantidade->SetFocus();
        return;
    }
    Resultado = rtl::Currency(typed);
    SetModalResult(mrOk);
}
