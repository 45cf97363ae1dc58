#include "sales/cadEntregaVendaitemU.h"

#include "core/Funcoes/FuncoesU.h"
#include "people/cadBuscaMotoristaU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaItemRules.h"

TcadEntregaVendaitemF::TcadEntregaVendaitemF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db)
{
    setObjectName(QStringLiteral("cadEntregaVendaitemF"));
    SetCaption(QStringLiteral("Quantidade Entregue"));
    SetClientSize(420, 250);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    auto field = [this](const char* caption, const char* name, int x, int y, int w) {
        vcl::MakeLabel(this, QString::fromUtf8(caption), {x, y, w, 18});
        return vcl::Make<TEdit>(this, QLatin1String(name), {x, y + 20, w, 26});
    };
    edtAEntregar = field("À Entreguar", "edtAEntregar", 12, 8, 120);
    edtAEntregar->SetReadOnly(true);
    edtAEntregar->SetAlignment(taRightJustify);
    edtQtdeEntregue = field("Qtde.Entregue", "edtQtdeEntregue", 144, 8, 120);
    edtQtdeEntregue->SetAlignment(taRightJustify);
    edtDtEntrega = field("Dt.Entrega", "edtDtEntrega", 276, 8, 132);
    edtDtEntrega->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), rtl::Date()));
    edtFuncionario = field("Funcionário", "edtFuncionario", 12, 64, 396);
    edtFuncionario->SetCharCase(ecUpperCase);
    edtLocal = field("Local de Entrega", "edtLocal", 12, 120, 396);
    edtLocal->SetCharCase(ecUpperCase);
    edtLocal->SetMaxLength(150);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("F4 - SALVAR"));
    btnSalvar->SetBounds(288, 196, 120, 40);
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    edtFuncionario->OnChange = [this](TObject* s) { edtFuncionarioChange(s); };
    edtFuncionario->OnClick = [this](TObject*) { edtFuncionario->SelectAll(); };
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    DoCreate();
}

void TcadEntregaVendaitemF::SetAEntregar(double left)
{
    left_ = left;
    const QString text = rtl::FormatFloat(QStringLiteral("0.0"), left);
    edtAEntregar->SetText(text);
    edtQtdeEntregue->SetText(text);
}

void TcadEntregaVendaitemF::FormKeyDown(TObject* Sender, Word& Key, TShiftState)
{
    if (Key != VK_F4) return;
    Key = 0;
    btnSalvarClick(Sender);
}

void TcadEntregaVendaitemF::edtFuncionarioChange(TObject*)
{
    edtFuncionario->SetHint(edtFuncionario->Text());
    if (choosing_) return;
    CodigoFuncionario = -1;
    TcadBuscaMotoristaF lookup(nullptr, db_);
    lookup.SellersMode = true;
    lookup.suiEdit1->SetText(edtFuncionario->Text());
    lookup.ShowModal();
    CodigoFuncionario = lookup.EmployeeCode;
    choosing_ = true;
    edtFuncionario->SetText(lookup.EmployeeCode > 0 ? lookup.EmployeeName : QString());
    choosing_ = false;
}

void TcadEntregaVendaitemF::btnSalvarClick(TObject*)
{
    rtl::TDateTime when = 0;
    const QString date = edtDtEntrega->Text().trimmed();
    if (FuncoesU::OnlyDigits(date).size() <= 5 || !rtl::TryStrToDateTime(date, when)) {
        if (edtDtEntrega->CanFocus()) edtDtEntrega->SetFocus();
        return;
    }
    const double typed = CadVendaItemRules::TypedNumber(edtQtdeEntregue->Text());
    if (!CadVendaEntregasRules::DeliveredQuantityValid(typed, left_)) {
        MessageDlg(QStringLiteral("Quantidade entregue inválida!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        return;
    }
    Salvo = true;
    Quantidade = typed;
    DataEntrega = when;
    LocalEntrega = edtLocal->Text();
    SetModalResult(mrOk);
}
