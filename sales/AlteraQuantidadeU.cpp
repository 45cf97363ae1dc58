/*
 * Shows an old and a new quantity side by side and lets OK either confirm them or apply them to a
 * sale. Which of the two happens is decided at the click: with PromptOnly set or no sale screen,
 * the dialog just sets Confirmed and leaves the value to be read through Atual(). Otherwise the
 * sale screen is asked to change its line, and the dialog closes only if it does not refuse. The
 * two edits are the only store for the numbers, so the setters belong before the dialog is shown.
 */
#include "sales/AlteraQuantidadeU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaItemRules.h"
#include "sales/SaleScreen.h"

namespace {

namespace IR = CadVendaItemRules;

} // namespace

TAlteraQuantidadeF::TAlteraQuantidadeF(QWidget* owner, TcadVendaF* sale) : TForm(owner), sale_(SaleScreen::Of(sale))
{
    setObjectName(QStringLiteral("AlteraQuantidadeF"));
    SetCaption(QStringLiteral("Altera Quantidade"));
    SetClientSize(300, 130);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    Label1 = new TLabel(this);
    Label1->SetCaption(QStringLiteral("Qtde Anterior"));
    Label1->SetBounds(12, 10, 130, 18);
    suiNumberEdit1 = new TEdit(this);
    suiNumberEdit1->SetName(QStringLiteral("suiNumberEdit1"));
    suiNumberEdit1->SetReadOnly(true);
    suiNumberEdit1->SetAlignment(taRightJustify);
    suiNumberEdit1->SetBounds(12, 30, 130, 26);
    Label2 = new TLabel(this);
    Label2->SetCaption(QStringLiteral("Qtde Atual"));
    Label2->SetBounds(156, 10, 130, 18);
    suiNumberEdit2 = new TEdit(this);
    suiNumberEdit2->SetName(QStringLiteral("suiNumberEdit2"));
    suiNumberEdit2->SetAlignment(taRightJustify);
    suiNumberEdit2->SetBounds(156, 30, 130, 26);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&OK"));
    suiButton1->SetBounds(196, 80, 90, 34);
    OnShow = [this](TObject* s) { FormShow(s); };
    suiNumberEdit2->OnExit = [this](TObject* s) { suiNumberEdit2Exit(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    DoCreate();
}

double TAlteraQuantidadeF::Anterior() const { return IR::TypedNumber(suiNumberEdit1->Text()); }
double TAlteraQuantidadeF::Atual() const { return IR::TypedNumber(suiNumberEdit2->Text()); }
void TAlteraQuantidadeF::SetAnterior(double v) { suiNumberEdit1->SetText(rtl::FloatToStr(v)); }
void TAlteraQuantidadeF::SetAtual(double v) { suiNumberEdit2->SetText(rtl::FloatToStr(v)); }

void TAlteraQuantidadeF::FormShow(TObject*)
{
    // Cleared on every show, so a form shown a second time does not report the OK of the first.
    Confirmed = false;
    if (suiNumberEdit2->CanFocus()) suiNumberEdit2->SetFocus();
}

void TAlteraQuantidadeF::suiNumberEdit2Exit(TObject*)
{
    // Sends the user back to the field while it holds zero or less, in prompt mode as well.
    if (Atual() <= 0 && suiNumberEdit2->CanFocus()) suiNumberEdit2->SetFocus();
}

void TAlteraQuantidadeF::suiButton1Click(TObject*)
{
    // Comes before the check for a positive quantity, so a prompt can also confirm zero.
    if (PromptOnly || !sale_) {
        Confirmed = true;
        SetModalResult(mrOk);
        return;
    }
    if (Atual() <= 0) {
        if (suiNumberEdit2->CanFocus()) suiNumberEdit2->SetFocus();
        return;
    }
    // A returned text is the refusal: it is shown and the dialog stays open with Confirmed still
    // false, ready for another number.
    if (const std::optional<QString> refused = sale_->ChangeLineQuantity(Atual(), Anterior())) {
        MessageDlg(*refused, mtInformation, {mbOK}, QStringLiteral("Informação"));
        return;
    }
    Confirmed = true;
    SetModalResult(mrOk);
}
