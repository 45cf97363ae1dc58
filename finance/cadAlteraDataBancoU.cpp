/*
 * One date dialog serves several callers, which choose its effect through its public fields before
 * showing it. btnOKClick checks the text, then either just confirms it or sends the date to one of
 * four BloqueioRules changes. The modes are tested in a fixed order and the first one set wins;
 * with none set, the rows selected in the console's bank list are changed. A refusal or an
 * exception keeps the dialog open for another try.
 */
#include "finance/cadAlteraDataBancoU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/cash/BloqueioRules.h"
#include "finance/cash/CaixaConsoleContext.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

TcadAlteraDataBancoF::TcadAlteraDataBancoF(QWidget* owner, TCaixaConsoleContext* console, TdadosF* dados)
    : TForm(owner), console_(console), dados_(dados ? dados : dadosF)
{
    setObjectName(QStringLiteral("cadAlteraDataBancoF"));
    SetCaption(QStringLiteral("Alteração de data"));
    SetClientSize(260, 96);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("Data"));
    label->SetBounds(16, 12, 60, 18);
    edtData = new TFlatEdit(this);
    edtData->SetName(QStringLiteral("edtData"));
    edtData->SetBounds(16, 30, 140, 24);
    edtData->SetMaxLength(10);
    edtData->SetMirav_Tipo(Tmiravtipo::Data);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("F4 - OK"));
    btnOK->SetBounds(164, 28, 80, 28);
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    DoCreate();
}

// To be called before the show by a caller that needs the time: "05/03/2024" fills the default 10
// characters, "05/03/2024 08:30" needs 16.
void TcadAlteraDataBancoF::UseDateTime()
{
    edtData->SetMaxLength(16);
    edtData->SetMirav_Tipo(Tmiravtipo::DataHora);
    edtData->SetBounds(16, 30, 140, 24);
}

void TcadAlteraDataBancoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Alt+F4 is let through, so it keeps its usual meaning of closing the window.
    if (Key == VK_F4 && !Shift.Contains(ssAlt)) {
        Key = 0;
        btnOKClick(btnOK);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TcadAlteraDataBancoF::btnOKClick(TObject*)
{
    const QString text = edtData->Text().trimmed();
    rtl::TDateTime when = 0;
    // The text must pass both the format check and the conversion; a failure only returns the
    // focus, with no message.
    if (!FuncoesU::IsDateTimeText(text) || !rtl::TryStrToDateTime(text, when)) {
        edtData->SetFocus();
        return;
    }
    // Nothing is written in this mode. Confirmed is what tells OK from Esc, which closes without
    // setting it.
    if (ReturnDateOnly) {
        Confirmed = true;
        Close();
        return;
    }
    // Empty means success. ChangeSaleDate returns no refusal, so it can fail only by an exception.
    QString refusal;
    try {
        if (SaleDateMode) {
            BloqueioRules::ChangeSaleDate(*dados_, SaleNumber, RentalCode, InstalmentCode, when);
        } else if (SettlementMode) {
            refusal = BloqueioRules::ChangeSettlementDate(*dados_, SettlementCode, when);
        } else if (PayablesMode) {
            refusal = BloqueioRules::ChangePaymentDate(*dados_->Dados, SettlementCode, when);
        } else {
            // Without a console the list is empty and still goes to the rule; the bank list is
            // refreshed only when there were rows and no refusal.
            const QList<int> rows = console_ ? console_->SelectedBankCodes() : QList<int>();
            refusal = BloqueioRules::ChangeBankRowsDate(*dados_->Dados, rows, when);
            if (refusal.isEmpty() && console_ && !rows.isEmpty()) console_->RefreshBank();
        }
    } catch (const rtl::Exception& e) {
        // The change ran in one transaction: nothing was written.
        MessageDlg(e.Message(), mtError, {mbOK});
        edtData->SetFocus();
        return;
    }
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        edtData->SetFocus();
        return;
    }
    // A change of bank rows gets no message.
    if (SaleDateMode || SettlementMode || PayablesMode) ShowMessage(QStringLiteral("Data alterada com sucesso!"));
    Close();
}

namespace cadAlteraDataBancoU {

void RegisterScreen()
{
    // The callers create the dialog with their own fields; the registration tells them it exists.
    PrincipalScreens::Register(QStringLiteral("TcadAlteraDataBancoF"), [](TprincipalF&) {});
}

} // namespace cadAlteraDataBancoU
