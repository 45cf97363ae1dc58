#include "catalog/SelecionaTabelaImpostosU.h"

#include "catalog/CadGrupospU.h"
#include "catalog/cadBuscaProdutoU.h"
#include "catalog/cadSubGrupoU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QRegularExpression>

namespace PP = pesqProdutosRules;

TSelecionaTabelaImpostosF* SelecionaTabelaImpostosF = nullptr;

namespace {

// Fills a list from "code, text" rows.
void FillBulkList(TDatabase& db, const QString& sql, const QVariantList& params, TComboBox* box, QList<int>& codes)
{
    box->Items().Clear();
    codes.clear();
    TQuery q(&db);
    q.SQL.Add(sql);
    if (!params.isEmpty()) q.ParamByName(QStringLiteral("pGrupo")).SetAsInteger(params[0].toInt());
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        codes << q.Fields(0)->AsInteger();
        box->Items().Add(q.Fields(1)->AsString());
    }
    box->SetItemIndex(-1);
}

void BulkSetUsable(TControl* c, bool on)
{
    c->SetEnabled(on);
    c->SetColor(on ? clWindow : clBtnFace);
}

} // namespace

TSelecionaTabelaImpostosF::TSelecionaTabelaImpostosF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    setObjectName(QStringLiteral("SelecionaTabelaImpostosF"));
    SetCaption(QStringLiteral("Alteração Múltipla"));
    SetClientSize(700, 470);
    SetPosition(poScreenCenter);
    SelecionaTabelaImpostosF = this;

    auto label = [](QWidget* parent, const QString& text, int l, int t, int w) {
        return vcl::MakeLabel(parent, text, {l, t, w, 18});
    };
    auto alterar = [](QWidget* parent, const char* name, int l, int t) {
        return vcl::Make<TCheckBox>(parent, QLatin1String(name), QStringLiteral("Alterar"), {l, t, 70, 22});
    };
    auto edit = [](QWidget* parent, const char* name, int l, int t, int w) {
        return vcl::Make<TEdit>(parent, QLatin1String(name), {l, t, w, 24});
    };
    auto combo = [](QWidget* parent, const char* name, int l, int t, int w) {
        auto* c = new TComboBox(parent);
        c->SetName(QLatin1String(name));
        c->SetStyle(csDropDownList);
        c->SetBounds(l, t, w, 24);
        return c;
    };
    auto button = [](QWidget* parent, const char* name, const QString& caption, int l, int t, int w) {
        return vcl::Make<TButton>(parent, QLatin1String(name), caption, {l, t, w, 26});
    };

    label(this, QStringLiteral("NCM"), 8, 8, 60);
    edNcm = new TMaskEdit(this);
    edNcm->SetName(QStringLiteral("edNcm"));
    edNcm->SetEditMask(QStringLiteral("9999.99.99;0; "));
    edNcm->SetBounds(8, 26, 110, 24);
    chkNcm = alterar(this, "chkNcm", 124, 26);

    grpImpostos = new TGroupBox(this);
    grpImpostos->SetCaption(QStringLiteral(" Impostos "));
    grpImpostos->SetBounds(8, 58, 684, 112);
    chkImpostos = alterar(grpImpostos, "chkImpostos", 8, 18);
    btnLimpar = button(grpImpostos, "btnLimpar", QStringLiteral("Limpar"), 84, 16, 80);
    const char* places[4] = {"Saída - Dentro UF", "Saída - Fora UF", "Entrada - Dentro UF", "Entrada - Fora UF"};
    for (int g = 0; g < 4; ++g) {
        const int left = 8 + g * 168;
        label(grpImpostos, QString::fromUtf8(places[g]), left, 44, 160);
        label(grpImpostos, QStringLiteral("CFOP"), left, 62, 60);
        label(grpImpostos, QStringLiteral("CST/CSOSN"), left + 68, 62, 80);
        edImpostos[2 * g] = edit(grpImpostos, "", left, 80, 60);
        edImpostos[2 * g]->SetName(QStringLiteral("edCfop%1").arg(g));
        edImpostos[2 * g]->SetMaxLength(4);
        edImpostos[2 * g + 1] = edit(grpImpostos, "", left + 68, 80, 60);
        edImpostos[2 * g + 1]->SetName(QStringLiteral("edCst%1").arg(g));
        edImpostos[2 * g + 1]->SetMaxLength(3);
    }

    label(this, QStringLiteral("Grupo"), 8, 178, 100);
    cbGrupo = combo(this, "cbGrupo", 8, 196, 220);
    btnNovoGrupo = button(this, "btnNovoGrupo", QStringLiteral("Novo"), 232, 196, 50);
    chkGrupo = alterar(this, "chkGrupo", 286, 196);
    label(this, QStringLiteral("SubGrupo"), 360, 178, 100);
    cbSubGrupo = combo(this, "cbSubGrupo", 360, 196, 200);
    btnNovoSubGrupo = button(this, "btnNovoSubGrupo", QStringLiteral("Novo"), 564, 196, 50);
    chkSubGrupo = alterar(this, "chkSubGrupo", 618, 196);
    label(this, QStringLiteral("Departamento"), 8, 226, 100);
    cbDepartamento = combo(this, "cbDepartamento", 8, 244, 220);
    btnNovoDepartamento = button(this, "btnNovoDepartamento", QStringLiteral("Novo"), 232, 244, 50);
    chkDepartamento = alterar(this, "chkDepartamento", 286, 244);
    label(this, QStringLiteral("Status"), 360, 226, 100);
    cbStatus = combo(this, "cbStatus", 360, 244, 120);
    cbStatus->Items().Add(QStringLiteral("ATIVO"));
    cbStatus->Items().Add(QStringLiteral("INATIVO"));
    cbStatus->SetItemIndex(1);
    chkStatus = alterar(this, "chkStatus", 486, 244);

    label(this, QStringLiteral("Qtde."), 8, 276, 100);
    edQtde = edit(this, "edQtde", 8, 294, 100);
    chkQtde = alterar(this, "chkQtde", 112, 294);
    label(this, QStringLiteral("Qtde.Fiscal"), 190, 276, 100);
    edQtdeFiscal = edit(this, "edQtdeFiscal", 190, 294, 100);
    chkQtdeFiscal = alterar(this, "chkQtdeFiscal", 294, 294);
    label(this, QStringLiteral("Vlr. Venda"), 372, 276, 100);
    edVlVenda = edit(this, "edVlVenda", 372, 294, 100);
    chkVlVenda = alterar(this, "chkVlVenda", 476, 294);

    rgFicha = new TRadioGroup(this);
    rgFicha->SetName(QStringLiteral("rgFicha"));
    rgFicha->SetCaption(QStringLiteral(" Imprime Ficha "));
    rgFicha->SetBounds(8, 326, 160, 44);
    rgFicha->SetColumns(2);
    rgFicha->Items().Add(QStringLiteral("Sim"));
    rgFicha->Items().Add(QStringLiteral("Não"));
    chkFicha = alterar(this, "chkFicha", 172, 340);
    label(this, QStringLiteral("Produto Vinculado"), 260, 326, 200);
    edVinculado = edit(this, "edVinculado", 260, 344, 300);
    edVinculado->SetCharCase(ecUpperCase);
    chkVinculado = alterar(this, "chkVinculado", 566, 344);

    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetBounds(8, 388, 684, 20);
    ProgressBar1->SetVisible(false);
    btnAlterar = button(this, "btnAlterar", QStringLiteral("&Alterar Produtos"), 540, 424, 152);

    // ---- Couplings of the "Alterar" boxes ---------------------------------------------------
    auto couple = [](TCheckBox* box, TControl* control, std::function<void(bool)> extra) {
        BulkSetUsable(control, false);
        box->OnClick = [box, control, extra](TObject*) {
            const bool on = box->Checked();
            BulkSetUsable(control, on);
            if (extra) extra(on);
            if (on && control->CanFocus()) control->SetFocus();
        };
    };
    couple(chkNcm, edNcm, [this](bool on) {
        if (!on) edNcm->SetText(QString());
    });
    for (auto [box, field] :
         {std::pair{chkQtde, edQtde}, std::pair{chkQtdeFiscal, edQtdeFiscal}, std::pair{chkVlVenda, edVlVenda}}) {
        TEdit* e = field;
        couple(box, e, [e](bool) { e->SetText(QString()); });
    }
    for (TEdit* e : edImpostos) BulkSetUsable(e, false);
    btnLimpar->SetEnabled(false);
    chkImpostos->OnClick = [this](TObject*) {
        const bool on = chkImpostos->Checked();
        for (TEdit* e : edImpostos) {
            BulkSetUsable(e, on);
            e->SetText(QString());
        }
        btnLimpar->SetEnabled(on);
        if (on && edImpostos[0]->CanFocus()) edImpostos[0]->SetFocus();
    };
    for (auto [box, list] : {std::pair{chkGrupo, cbGrupo}, std::pair{chkSubGrupo, cbSubGrupo},
                             std::pair{chkDepartamento, cbDepartamento}}) {
        TComboBox* c = list;
        couple(box, c, [c](bool on) {
            if (!on) c->SetItemIndex(-1);
        });
    }
    couple(chkStatus, cbStatus, {});
    chkFicha->OnClick = [this](TObject*) {
        if (!chkFicha->Checked() && rgFicha->ItemIndex() >= 0) { rgFicha->SetItemIndex(-1); }
    };
    rgFicha->OnClick = [this](TObject*) {
        if (rgFicha->ItemIndex() >= 0 && !chkFicha->Checked()) chkFicha->SetChecked(true);
    };
    couple(chkVinculado, edVinculado, [this](bool) {
        settingLinked_ = true;
        edVinculado->SetText(QString());
        settingLinked_ = false;
        linkedCode_ = -1;
    });

    edNcm->OnExit = [this](TObject* s) { edNcmExit(s); };
    edVinculado->OnChange = [this](TObject* s) { edVinculadoChange(s); };
    edVinculado->OnClick = [this](TObject*) { edVinculado->SelectAll(); };
    btnLimpar->OnClick = [this](TObject* s) { btnLimparClick(s); };
    cbGrupo->OnChange = [this](TObject* s) { cbGrupoChange(s); };
    btnNovoGrupo->OnClick = [this](TObject* s) { btnNovoGrupoClick(s); };
    // As written the department's "Novo" opens the group register too.
    btnNovoDepartamento->OnClick = [this](TObject* s) { btnNovoGrupoClick(s); };
    btnNovoSubGrupo->OnClick = [this](TObject* s) { btnNovoSubGrupoClick(s); };
    for (TButton* b : {btnNovoGrupo, btnNovoSubGrupo, btnNovoDepartamento}) {
        b->OnEnter = [](TObject*) {
            if (principalF) principalF->EnterSkipsButtons = true;
        };
        b->OnExit = [](TObject*) {
            if (principalF) principalF->EnterSkipsButtons = false;
        };
    }
    btnAlterar->OnClick = [this](TObject* s) { btnAlterarClick(s); };

    LoadGroups();
    LoadDepartments();
    LoadSubGroups();
    DoCreate();
}

TSelecionaTabelaImpostosF::~TSelecionaTabelaImpostosF()
{
    if (principalF) principalF->EnterSkipsButtons = false;
    if (SelecionaTabelaImpostosF == this) SelecionaTabelaImpostosF = nullptr;
}

void TSelecionaTabelaImpostosF::LoadGroups()
{
    FillBulkList(*db_, QStringLiteral("select codigo_grupo, grupo from grupo order by grupo"), {}, cbGrupo,
                 groupCodes_);
}

void TSelecionaTabelaImpostosF::LoadSubGroups()
{
    const QVariant group = Chosen(cbGrupo, groupCodes_);
    FillBulkList(
        *db_,
        QStringLiteral("select subgrupo_codigo, subgrupo_descricao from cad_subgrupo where codigo_grupo=:pGrupo "
                       "order by codigo_grupo, subgrupo_descricao"),
        {group.isNull() ? -1 : group.toInt()}, cbSubGrupo, subGroupCodes_);
}

void TSelecionaTabelaImpostosF::LoadDepartments()
{
    FillBulkList(*db_, QStringLiteral("select cod_departamento, departamento from departamentos order by departamento"),
                 {}, cbDepartamento, departmentCodes_);
}

QVariant TSelecionaTabelaImpostosF::Chosen(const TComboBox* box, const QList<int>& codes)
{
    const int i = box->ItemIndex();
    return i >= 0 && i < codes.size() ? QVariant(codes[i]) : QVariant();
}

void TSelecionaTabelaImpostosF::cbGrupoChange(TObject*) { LoadSubGroups(); }

void TSelecionaTabelaImpostosF::edNcmExit(TObject*)
{
    if (Screen->ActiveControl() == chkNcm) return;
    const QString digits = edNcm->Text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (digits.isEmpty()) return;
    if (PP::NcmExists(*db_, digits)) return;
    MessageDlg(QStringLiteral("NCM INVÁLIDO!!"), mtWarning, {mbOK});
    edNcm->SetText(QString());
    edNcm->SetFocus();
}

void TSelecionaTabelaImpostosF::edVinculadoChange(TObject*)
{
    if (settingLinked_) return;
    TcadBuscaProdutoF picker(this, db_);
    picker.SetSearchText(edVinculado->Text());
    picker.ShowModal();
    settingLinked_ = true;
    if (picker.ProductCode >= 0) {
        linkedCode_ = picker.ProductCode;
        edVinculado->SetText(picker.ProductName);
    } else {
        linkedCode_ = -1;
        edVinculado->SetText(QString());
    }
    settingLinked_ = false;
    edVinculado->SetHint(edVinculado->Text());
    SelectNext(edVinculado, true, true);
}

void TSelecionaTabelaImpostosF::btnLimparClick(TObject*)
{
    for (TEdit* e : edImpostos) e->SetText(QString());
}

void TSelecionaTabelaImpostosF::btnNovoGrupoClick(TObject*)
{
    TCadGrupospF form(this, db_);
    form.ShowModal();
    LoadGroups();
    LoadSubGroups();
}

void TSelecionaTabelaImpostosF::btnNovoSubGrupoClick(TObject*)
{
    TcadSubGrupoF form(this, db_);
    form.CurrentGroupCode = -1;
    form.StayOpenAfterSave = true;
    form.ShowModal();
}

PP::TBulkChange TSelecionaTabelaImpostosF::CurrentChange() const
{
    PP::TBulkChange c;
    c.Ncm = chkNcm->Checked();
    c.NcmDigits = edNcm->Text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    c.Ficha = chkFicha->Checked();
    c.FichaYes = rgFicha->ItemIndex() == 0;
    c.Stock = chkQtde->Checked();
    c.StockValue = rtl::StrToFloatDef(edQtde->Text(), 0);
    c.FiscalStock = chkQtdeFiscal->Checked();
    c.FiscalStockValue = rtl::StrToFloatDef(edQtdeFiscal->Text(), 0);
    c.Price = chkVlVenda->Checked();
    c.PriceValue = rtl::StrToFloatDef(edVlVenda->Text(), 0);
    c.Group = chkGrupo->Checked();
    c.GroupValue = Chosen(cbGrupo, groupCodes_);
    c.SubGroup = chkSubGrupo->Checked();
    c.SubGroupValue = Chosen(cbSubGrupo, subGroupCodes_);
    c.Department = chkDepartamento->Checked();
    c.DepartmentValue = Chosen(cbDepartamento, departmentCodes_);
    c.Linked = chkVinculado->Checked();
    c.LinkedValue = edVinculado->Text().isEmpty() || linkedCode_ < 0 ? QVariant() : QVariant(linkedCode_);
    c.Status = chkStatus->Checked();
    c.StatusValue = cbStatus->Text();
    c.Taxes = chkImpostos->Checked();
    for (int i = 0; i < 8; ++i) c.TaxValues[i] = edImpostos[i]->Text();
    return c;
}

void TSelecionaTabelaImpostosF::btnAlterarClick(TObject*)
{
    const int n = int(Products.size());
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(n > 1 ? n : 1);
    ProgressBar1->SetPosition(0);
    ProgressBar1->SetVisible(true);
    try {
        PP::ApplyBulkChange(*db_, Products, CurrentChange(), UserCode, Today, [this] { ProgressBar1->StepBy(1); });
    } catch (const std::exception& e) {
        // Nothing was written: the error is shown and the screen stays for another try.
        ProgressBar1->SetVisible(false);
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    MessageDlg(QStringLiteral("Alterado(s) com Sucesso!"), mtInformation, {mbOK});
    if (RerunSearch) RerunSearch();
    Close();
}
