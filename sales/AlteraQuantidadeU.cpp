#include "sales/AlteraQuantidadeU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaAcesso.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItemRules.h"
#include "sales/CadVendaRules.h"

namespace {

namespace IR = CadVendaItemRules;

} // namespace

TAlteraQuantidadeF::TAlteraQuantidadeF(QWidget* owner, TcadVendaF* sale) : TForm(owner), sale_(sale)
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
    Confirmed = false;
    factor_ = 0;
    if (!PromptOnly && sale_) {
        const TDataSet* line = CadVendaAcesso::tbVendaItem(*sale_);
        factor_ = IR::BaixarRatio(CampoNumero(line, "QTDE_BAIXAR"), CampoNumero(line, "QTDE"));
    }
    if (suiNumberEdit2->CanFocus()) suiNumberEdit2->SetFocus();
}

void TAlteraQuantidadeF::suiNumberEdit2Exit(TObject*)
{
    if (Atual() <= 0 && suiNumberEdit2->CanFocus()) suiNumberEdit2->SetFocus();
}

void TAlteraQuantidadeF::suiButton1Click(TObject*)
{
    if (PromptOnly || !sale_) {
        Confirmed = true;
        SetModalResult(mrOk);
        return;
    }
    if (Atual() <= 0) {
        if (suiNumberEdit2->CanFocus()) suiNumberEdit2->SetFocus();
        return;
    }
    TDataSet* line = CadVendaAcesso::tbVendaItem(*sale_);
    TDataSet* header = CadVendaAcesso::tbClientes(*sale_);
    if (line->State() == dsBrowse) line->Edit();
    // The stock check comes first, so a refused change leaves the line as it was.
    const bool check = IR::StockCheckApplies(
        CampoTexto(header, "ENTRADA_SAIDA") == CadVendaRules::Valor::Saida,
        CampoTexto(header, "BO_ORCAMENTO") != QLatin1String("N"), CadVendaAcesso::RamoAtividade(*sale_),
        CampoTexto(dadosF ? dadosF->qryEmpresa : nullptr, "EMPRESA_SEMESTOQUE") == QLatin1String("S"),
        !CampoTexto(line, "COD_PRODUTO").isEmpty());
    if (check) {
        const rtl::Currency pending =
            IR::PendingQuantity(CadVendaAcesso::QuantidadesPendentes(*sale_), CampoTexto(line, "COD_PRODUTO"));
        if (IR::StockShort(CampoNumero(line, "QT_ESTOQUE"), pending, Atual() - Anterior())) {
            MessageDlg(IR::StockMessage(CampoTexto(line, "SERVICO")), mtInformation, {mbOK},
                       QStringLiteral("Informação"));
            return;
        }
    }
    const double qtde = Atual();
    line->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(qtde);
    if (factor_ > 0) line->FieldByName(QStringLiteral("QTDE_BAIXAR"))->SetAsFloat(qtde * factor_);
    const double unit = CampoNumero(line, "VL_UNIT");
    line->FieldByName(QStringLiteral("VL_BRUTO"))->SetAsFloat(qtde * unit);
    const double sold = qtde * unit - CampoNumero(line, "DESCONTO");
    line->FieldByName(QStringLiteral("VL_VENDIDO"))->SetAsFloat(sold);
    // The labour percentage of the document's salesperson.
    double labour = 0;
    const QString employee = CampoTexto(header, "COD_FUNCIONARIO");
    if (!employee.isEmpty() && dadosF) {
        TQuery q(dadosF->Dados);
        q.SQL.SetText(QStringLiteral("select pc_maodeobra from funcionario where cod_funcionario=:pFuncionario"));
        q.ParamByName(QStringLiteral("pFuncionario")).SetAsInteger(employee.toInt());
        q.Open();
        if (!q.Eof()) labour = q.Fields(0)->AsFloat();
    }
    line->FieldByName(QStringLiteral("PC_COMISSAO"))->SetAsFloat(labour);
    line->FieldByName(QStringLiteral("COMISSAO"))->SetAsFloat(rtl::RoundCents(sold * labour / 100.0));
    line->Post();
    Confirmed = true;
    SetModalResult(mrOk);
}
