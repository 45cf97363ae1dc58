#include "services/stays/cadValorFinalU.h"

#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/EntradaVeiculosRules.h"

TcadValorFinalF::TcadValorFinalF(QWidget* owner) : TForm(owner)
{
    SetName(QStringLiteral("cadValorFinalF"));
    SetCaption(QStringLiteral("Valor Final"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    auto money = [this](const char* name, const QString& caption, int top, bool readOnly) {
        vcl::MakeLabel(this, caption, {16, top + 4, 110, 20});
        auto* e = new TFlatEdit(this);
        e->SetName(QLatin1String(name));
        e->SetMirav_Tipo(Tmiravtipo::Moeda);
        e->SetMirav_Value(0);
        e->SetBounds(130, top, 140, 26);
        e->SetReadOnly(readOnly);
        e->SetTabStop(!readOnly);
        return e;
    };
    edtTotalBruto = money("edtTotalBruto", QStringLiteral("Total Bruto"), 16, true);
    edtDesconto = money("edtDesconto", QStringLiteral("Desconto"), 50, false);
    edtTotalLiquido = money("edtTotalLiquido", QStringLiteral("Total Liquido"), 84, true);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("SALVAR"));
    btnSalvar->SetBounds(130, 124, 140, 30);
    btnSalvar->OnClick = [this](TObject*) {
        edtDescontoExit(edtDesconto);
        Accepted = true;
        SetModalResult(mrOk);
    };
    auto previousExit = edtDesconto->OnExit;
    edtDesconto->OnExit = [this, previousExit](TObject* s) {
        if (previousExit) previousExit(s);
        edtDescontoExit(s);
    };
    edtDesconto->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        btnSalvar->SetFocus();
    };
    OnShow = [this](TObject*) {
        Accepted = false;
        edtDesconto->SetFocus();
    };
    SetClientSize(290, 170);
    DoCreate();
}

void TcadValorFinalF::SetValues(rtl::Currency bruto, rtl::Currency desconto, rtl::Currency liquido)
{
    edtTotalBruto->SetMirav_Value(bruto.ToDouble());
    edtDesconto->SetMirav_Value(desconto.ToDouble());
    edtTotalLiquido->SetMirav_Value(liquido.ToDouble());
}

rtl::Currency TcadValorFinalF::Desconto() const
{
    edtDesconto->UpdateValue();
    return rtl::RoundCents(rtl::Currency(edtDesconto->Mirav_Value()));
}

rtl::Currency TcadValorFinalF::TotalLiquido() const { return rtl::Currency(edtTotalLiquido->Mirav_Value()); }

void TcadValorFinalF::edtDescontoExit(TObject*)
{
    edtTotalLiquido->SetMirav_Value(
        EntradaVeiculosRules::NetOf(rtl::Currency(edtTotalBruto->Mirav_Value()), Desconto()).ToDouble());
}
