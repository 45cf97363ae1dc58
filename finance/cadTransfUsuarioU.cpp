/*
 * Builds the transfer dialog in code and collects what a transfer between users needs. Prepare
 * loads the choices and defaults; the button and F4 run the same checks, which either send the
 * focus to a faulty field or set Confirmed and close the form. Data, Valor and Para then turn the
 * raw control contents into typed values, with 0 or no value standing for input that can't be
 * used. No database is touched here.
 */
#include "finance/cadTransfUsuarioU.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/CaixaRules.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

TcadTransfUsuarioF::TcadTransfUsuarioF(QWidget* owner) : TForm(owner) { Build(); }

void TcadTransfUsuarioF::Build()
{
    setObjectName(QStringLiteral("cadTransfUsuarioF"));
    SetCaption(QStringLiteral("Transferência entre Caixas"));
    SetClientSize(430, 170);
    SetPosition(poScreenCenter);
    // With the preview on, the form's OnKeyDown sees F4 before the focused control does, so the
    // shortcut works from any field.
    SetKeyPreview(true);
    const vcl::TLabels label(this, 18, 140);
    label(QStringLiteral("Data*"), 10, 8);
    edtData = new TMaskEdit(this);
    edtData->SetName(QStringLiteral("edtData"));
    edtData->SetEditMask(QStringLiteral("!99/99/00 90:00;1;_"));
    edtData->SetBounds(10, 26, 130, 24);
    label(QStringLiteral("Descrição"), 150, 8);
    edtDescricao = new TEdit(this);
    edtDescricao->SetName(QStringLiteral("edtDescricao"));
    edtDescricao->SetBounds(150, 26, 270, 24);
    edtDescricao->SetEnabled(false);
    label(QStringLiteral("Transf. para*"), 10, 54);
    cbPara = new TComboBox(this);
    cbPara->SetName(QStringLiteral("cbPara"));
    cbPara->SetStyle(csDropDownList);
    cbPara->SetBounds(10, 72, 200, 24);
    label(QStringLiteral("Valor*"), 220, 54, 90);
    edtValor = new TEdit(this);
    edtValor->SetName(QStringLiteral("edtValor"));
    edtValor->SetBounds(220, 72, 90, 24);
    label(QStringLiteral("Tipo Moeda"), 320, 54, 100);
    cbMoeda = new TComboBox(this);
    cbMoeda->SetName(QStringLiteral("cbMoeda"));
    cbMoeda->SetStyle(csDropDownList);
    cbMoeda->SetBounds(320, 72, 100, 24);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("F4 - SALVAR"));
    btnSalvar->SetBounds(300, 130, 120, 26);
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnShow = [this](TObject*) {
        if (cbPara->CanFocus()) cbPara->SetFocus(); // the user to transfer to first
    };
}

void TcadTransfUsuarioF::Prepare(rtl::TDateTime when, const QString& givingLogin, const QStringList& logins,
                                 const QList<int>& codes, bool bankTab)
{
    // The text has to fit the mask set in Build: two-digit day, month and year, then hour and
    // minute ("nn" is minutes in this format).
    edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), when));
    edtDescricao->SetText(QStringLiteral("TRANSFERÊNCIA DE ") + givingLogin);
    cbPara->Items().Clear();
    for (const QString& l : logins) cbPara->Items().Add(l);
    // Runs parallel to the logins just added: entry i of the list belongs to ParaCodes[i]. Both
    // lists must come in the same order, or the transfer goes to another user.
    ParaCodes = codes;
    cbMoeda->Items().Clear();
    for (const char* m : bankTab ? QList<const char*>{"BANCO", "CHEQUE"} : QList<const char*>{"DINHEIRO", "CHEQUE"})
        cbMoeda->Items().Add(QString::fromLatin1(m));
    cbMoeda->SetItemIndex(0);
    edtValor->SetText(QStringLiteral("0,00"));
}

rtl::TDateTime TcadTransfUsuarioF::Data() const
{
    rtl::TDateTime d = 0;
    // Text that does not parse gives 0, which CaixaAcoesRules refuses as a missing date.
    return rtl::TryStrToDateTime(edtData->Text(), d) ? d : 0;
}

rtl::Currency TcadTransfUsuarioF::Valor() const { return CaixaRules::TypedAmount(edtValor->Text()); }

std::optional<int> TcadTransfUsuarioF::Para() const
{
    const int i = cbPara->ItemIndex();
    // Index -1 (nothing chosen) and an index beyond the codes both give no value, so the list is
    // never read out of range.
    return i >= 0 && i < ParaCodes.size() ? std::optional<int>(ParaCodes[i]) : std::nullopt;
}

void TcadTransfUsuarioF::btnSalvarClick(TObject*)
{
    // The checks in order; the field at fault takes the focus.
    const auto fail = [](TControl* at) {
        if (at && at->CanFocus()) at->SetFocus();
    };
    if (cbPara->Text().isEmpty()) return fail(cbPara);
    if (Valor() <= rtl::Currency(0)) return fail(edtValor);
    // No focus move here: the description is disabled and can't take it.
    if (edtDescricao->Text().isEmpty()) return;
    if (!FuncoesU::IsDateTimeText(edtData->Text())) return fail(edtData);
    Confirmed = true;
    Close();
}

void TcadTransfUsuarioF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    // Alt+F4 is let through, since it is the system's key for closing the window. A plain F4 is
    // zeroed so that no control handles it again, for example to drop down a combo box.
    if (Key == VK_F4 && !Shift.Contains(ssAlt)) {
        Key = 0;
        btnSalvarClick(nullptr);
    }
}
