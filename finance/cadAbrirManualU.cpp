/*
 * Asks for a date and time and opens a shift at that moment. It talks to its caller through the
 * static ManualOpening(): the user is read from it and the new shift's number is written back. A
 * refused input leaves the dialog open, and Esc closes it with Fechamento as it was before.
 */
#include "finance/cadAbrirManualU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/CaixaTurnoPedidos.h"
#include "finance/cadFechamentoRules.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

TcadAbrirManualF::TcadAbrirManualF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadAbrirManualF"));
    SetCaption(QStringLiteral("Abrir manualmente"));
    SetClientSize(300, 110);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    // Lets the form see Esc while one of the edits has the focus.
    SetKeyPreview(true);
    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("Data Abertura*:"));
    label->SetBounds(16, 16, 120, 18);
    suiMaskEdit1 = new TMaskEdit(this);
    suiMaskEdit1->SetName(QStringLiteral("suiMaskEdit1"));
    suiMaskEdit1->SetEditMask(QStringLiteral("99/99/99"));
    suiMaskEdit1->SetBounds(16, 36, 90, 24);
    suiMaskEdit2 = new TMaskEdit(this);
    suiMaskEdit2->SetName(QStringLiteral("suiMaskEdit2"));
    suiMaskEdit2->SetEditMask(QStringLiteral("99:99"));
    suiMaskEdit2->SetBounds(114, 36, 60, 24);
    suiButton1 = new TButton(this);
    suiButton1->SetName(QStringLiteral("suiButton1"));
    suiButton1->SetCaption(QStringLiteral("&OK"));
    suiButton1->SetBounds(190, 34, 90, 28);
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    DoCreate();
}

void TcadAbrirManualF::FormShow(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    // The clock is read at each show, so a replacement must be set before ShowModal.
    const rtl::TDateTime now = Clock ? Clock() : rtl::Now();
    suiMaskEdit1->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), now));
    suiMaskEdit2->SetText(rtl::FormatDateTime(QStringLiteral("hh:nn"), now));
    suiMaskEdit1->SetFocus();
}

void TcadAbrirManualF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TcadAbrirManualF::suiButton1Click(TObject*)
{
    cadCaixaNovoU::TManualOpening& opening = cadCaixaNovoU::ManualOpening();
    if (!opening.Usuario) {
        MessageDlg(QStringLiteral("Selecione o usuário do caixa!"), mtWarning, {mbOK});
        return;
    }
    rtl::TDateTime when = 0;
    // The two edits are joined by a space and parsed as one moment: "05/03/24" and "08:30" become
    // "05/03/24 08:30".
    if (!rtl::TryStrToDateTime(suiMaskEdit1->Text().trimmed() + QLatin1Char(' ') + suiMaskEdit2->Text().trimmed(),
                               when)) {
        MessageDlg(QStringLiteral("Data/hora de abertura inválida!"), mtWarning, {mbOK});
        suiMaskEdit1->SetFocus();
        return;
    }
    cadFechamentoRules::TAbertura a;
    a.Usuario = *opening.Usuario;
    // toInt gives 0 for a blank or non-numeric register number, the same value as without a data
    // module.
    a.NrCaixa = dadosF ? dadosF->RegisterNumber.trimmed().toInt() : 0;
    a.UsuarioLogado = dadosF ? dadosF->UserCode : 0;
    a.Abertura = when;
    // If this throws, neither Fechamento is changed nor the dialog closed by the next line.
    opening.Fechamento = cadFechamentoRules::OpenManually(*db_, a);
    Close();
}

namespace cadAbrirManualU {

void RegisterScreen()
{
    // The form is built at each opening and gets no database, so it takes the data module's
    // connection as it is at that time.
    PrincipalScreens::Register(QStringLiteral("TcadAbrirManualF"), [](TprincipalF&) {
        TcadAbrirManualF form(nullptr);
        form.ShowModal();
    });
}

} // namespace cadAbrirManualU
