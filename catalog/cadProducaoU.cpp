#include "catalog/cadProducaoU.h"

#include "catalog/ConsultaPrecoU.h"
#include "catalog/cadBuscaProdutoU.h"
#include "catalog/cadProducaoRules.h"
#include "catalog/relProducaoU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

using namespace cadProducaoRules;

namespace {

// "DD/MM/YY" of a period field; a longer year keeps its last two digits.
rtl::TDateTime ProducaoPeriodDate(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3) return 0;
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].trimmed().toInt(&okD), m = parts[1].trimmed().toInt(&okM);
    int y = parts[2].trimmed().right(2).toInt(&okY);
    if (!okD || !okM || !okY) return 0;
    y += y < 50 ? 2000 : 1900;
    rtl::TDateTime out = 0;
    return rtl::TryEncodeDate(y, m, d, out) ? out : 0;
}

} // namespace

TcadProducaoF::TcadProducaoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadProducaoF"));
    SetCaption(QStringLiteral("Controle de Produção"));
    SetClientSize(1000, 620);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryProducao = new TQuery(db_);
    dsProducao = new TDataSource();
    dsProducao->SetDataSet(qryProducao);
    qryProducao->AfterOpen = [](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("PRODUCAO_QTDE"))->DisplayFormat = QStringLiteral("###,###,##0.00");
        ds->FieldByName(QStringLiteral("PRODUCAO_DATA"))->DisplayFormat = QStringLiteral("dd/mm/yy");
    };

    const vcl::TLabels label(this, 18);
    auto edit = [this](const QString& name, int x, int y, int w) {
        return vcl::Make<TFlatEdit>(this, name, {x, y, w, 26});
    };
    auto button = [this](const QString& name, const QString& caption, int x, int y, int w) {
        return vcl::Make<TButton>(this, name, caption, {x, y, w, 32});
    };
    auto check = [this](const QString& name, const QString& caption, int x, int y, int w) {
        return vcl::Make<TCheckBox>(this, name, caption, {x, y, w, 22});
    };

    // Entry
    label(QStringLiteral("Data:"), 10, 8, 90);
    FlatEdit10 = edit(QStringLiteral("FlatEdit10"), 10, 28, 100);
    FlatEdit10->SetMirav_Tipo(Tmiravtipo::Data);
    label(QStringLiteral("Produto:"), 120, 8, 300);
    FlatEdit29 = edit(QStringLiteral("FlatEdit29"), 120, 28, 380);
    label(QStringLiteral("Qtde"), 510, 8, 90);
    FlatEdit5 = edit(QStringLiteral("FlatEdit5"), 510, 28, 110);
    FlatEdit5->SetMirav_Tipo(Tmiravtipo::Moeda);
    suiCheckBox1 = check(QStringLiteral("suiCheckBox1"), QStringLiteral("Sem Mov. Estoque"), 630, 30, 160);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 64, 610, 470);
    suiDBGrid1->SetDataSource(dsProducao);
    suiDBGrid1->AddColumn(QStringLiteral("PRODUCAO_DATA"), QStringLiteral("Data"), 90);
    suiDBGrid1->AddColumn(QStringLiteral("NOME_PRODUTO"), QStringLiteral("Produto"), 380);
    suiDBGrid1->AddColumn(QStringLiteral("PRODUCAO_QTDE"), QStringLiteral("Qtde"), 100);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    label(QStringLiteral("Total:"), 420, 544, 60);
    FlatEdit7 = edit(QStringLiteral("FlatEdit7"), 480, 540, 140);
    FlatEdit7->SetMirav_Tipo(Tmiravtipo::Moeda);
    FlatEdit7->SetReadOnly(true);

    FlatButton9 = button(QStringLiteral("FlatButton9"), QStringLiteral("F2 - NOVO"), 10, 580, 110);
    FlatButton10 = button(QStringLiteral("FlatButton10"), QStringLiteral("F4 - SALVAR"), 126, 580, 110);
    FlatButton4 = button(QStringLiteral("FlatButton4"), QStringLiteral("F5 - EXCLUIR"), 242, 580, 110);
    FlatButton3 = button(QStringLiteral("FlatButton3"), QStringLiteral("F7 - CONSULTA PRODUTO"), 358, 580, 190);
    FlatButton1 = button(QStringLiteral("FlatButton1"), QStringLiteral("F8 - IMPRIMIR"), 870, 580, 120);

    // Filter
    auto* frame = new TGroupBox(this);
    frame->SetCaption(QStringLiteral(" Filtrar "));
    frame->SetBounds(630, 64, 360, 500);
    MonthCalendar1 = new TMonthCalendar(this);
    MonthCalendar1->SetName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->SetBounds(640, 84, 340, 170);
    label(QStringLiteral("Mês"), 640, 262, 80);
    suiComboBox1 = new TComboBox(this);
    suiComboBox1->SetName(QStringLiteral("suiComboBox1"));
    suiComboBox1->SetStyle(csDropDownList);
    for (const QString& m : Meses()) suiComboBox1->Items().Add(m);
    suiComboBox1->SetBounds(640, 280, 160, 26);
    label(QStringLiteral("Ano"), 810, 262, 80);
    suiComboBox2 = new TComboBox(this);
    suiComboBox2->SetName(QStringLiteral("suiComboBox2"));
    suiComboBox2->SetStyle(csDropDownList);
    suiComboBox2->SetBounds(810, 280, 170, 26);
    label(QStringLiteral("Período"), 640, 314, 80);
    suiMaskEdit1 = new TMaskEdit(this);
    suiMaskEdit1->SetName(QStringLiteral("suiMaskEdit1"));
    suiMaskEdit1->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    suiMaskEdit1->SetBounds(640, 332, 100, 26);
    suiMaskEdit2 = new TMaskEdit(this);
    suiMaskEdit2->SetName(QStringLiteral("suiMaskEdit2"));
    suiMaskEdit2->SetEditMask(QStringLiteral("!99/99/99;1;_"));
    suiMaskEdit2->SetBounds(750, 332, 100, 26);
    label(QStringLiteral("Produto:"), 640, 366, 80);
    FlatEdit1 = edit(QStringLiteral("FlatEdit1"), 640, 384, 260);
    suiCheckBox3 = check(QStringLiteral("suiCheckBox3"), QStringLiteral("Todos"), 910, 386, 70);
    suiCheckBox2 = check(QStringLiteral("suiCheckBox2"), QStringLiteral("Agrupar dia / produto"), 640, 418, 200);
    suiRadioGroup1 = new TRadioGroup(this);
    suiRadioGroup1->SetName(QStringLiteral("suiRadioGroup1"));
    suiRadioGroup1->SetCaption(QStringLiteral(" Agrupar por "));
    suiRadioGroup1->Items().Add(QStringLiteral("Por Produto"));
    suiRadioGroup1->Items().Add(QStringLiteral("Por Data"));
    suiRadioGroup1->SetItemIndex(0);
    suiRadioGroup1->SetBounds(640, 446, 200, 76);

    // Creation: year list, month, calendar, period.
    const int year = rtl::FormatDateTime(QStringLiteral("yyyy"), rtl::Date()).toInt();
    for (int y = year - 2; y <= year + 2; ++y) suiComboBox2->Items().Add(QString::number(y));
    suiComboBox2->SetItemIndex(2);
    suiComboBox1->SetItemIndex(rtl::FormatDateTime(QStringLiteral("m"), rtl::Date()).toInt());
    MonthCalendar1->SetDate(rtl::Date());

    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    suiComboBox1->OnChange = [this](TObject* s) { suiComboBox1Change(s); };
    suiComboBox2->OnChange = [this](TObject* s) { suiComboBox1Change(s); };
    MonthCalendar1->OnChange = [this](TObject* s) { MonthCalendar1Click(s); };
    suiMaskEdit1->OnExit = [this](TObject*) { OpenList(); };
    suiMaskEdit2->OnExit = [this](TObject*) { OpenList(); };
    FlatEdit29->OnChange = [this](TObject* s) { FlatEdit29Change(s); };
    FlatEdit1->OnChange = [this](TObject* s) { FlatEdit1Change(s); };
    FlatEdit1->OnExit = [this](TObject*) { OpenList(); };
    suiCheckBox3->OnClick = [this](TObject* s) { suiCheckBox3Click(s); };
    suiCheckBox2->OnClick = [this](TObject*) { OpenList(); };
    suiRadioGroup1->OnClick = [this](TObject*) { OpenList(); };
    qryProducao->AfterScroll = [this](TDataSet*) { qryProducaoAfterScroll(); };
    qryProducao->BeforeScroll = [this](TDataSet* ds) {
        if (!ds->IsEmpty()) lastLeftKey_ = ds->FieldByName(QStringLiteral("PRODUCAO_CODIGO"))->AsInteger();
    };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            k = 0;
            FlatButton4->Click();
        } else if (k == VK_RETURN) {
            k = 0;
            FlatEdit10->SetFocus();
        } else if (k == VK_ESCAPE) {
            k = 0;
            FlatButton10->SetFocus();
        }
    };
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        if (!canvas || !qryProducao->Active() || qryProducao->IsEmpty()) return;
        if (qryProducao->FieldByName(QStringLiteral("PRODUCAO_SEMMOV"))->AsString() == QLatin1String("S"))
            canvas->Brush().SetColor(TColor(13027071));
        if (state & gdSelected) {
            canvas->Brush().SetColor(clBlack);
            canvas->Font().SetColor(clWhite);
        }
        suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
    };
    FlatButton9->OnClick = [this](TObject* s) { FlatButton9Click(s); };
    FlatButton10->OnClick = [this](TObject* s) { FlatButton10Click(s); };
    FlatButton4->OnClick = [this](TObject* s) { FlatButton4Click(s); };
    FlatButton3->OnClick = [this](TObject* s) { FlatButton3Click(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    suiComboBox1Change(nullptr);
    DoCreate();
}

TcadProducaoF::~TcadProducaoF()
{
    suiDBGrid1->SetDataSource(nullptr);
    delete dsProducao;
    delete qryProducao;
}

int TcadProducaoF::UserCode() const { return dadosF ? dadosF->UserCode : 0; }

void TcadProducaoF::FormShow(TObject*)
{
    FlatEdit10->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date()));
    OpenList();
    FlatButton9Click(nullptr);
}

void TcadProducaoF::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    TButton* b = nullptr;
    if (Key == VK_F2) b = FlatButton9;
    else if (Key == VK_F4 && !Shift.Contains(ssAlt)) b = FlatButton10;
    else if (Key == VK_F5) b = FlatButton4;
    else if (Key == VK_F8) b = FlatButton1;
    if (!b) return;
    Key = 0;
    if (b->Enabled()) b->Click();
}

void TcadProducaoF::suiComboBox1Change(TObject*)
{
    const int year = suiComboBox2->Text().toInt();
    if (year <= 0) return;
    const auto period = Periodo(suiComboBox1->ItemIndex(), year);
    suiMaskEdit1->SetText(PeriodoTexto(period.first));
    suiMaskEdit2->SetText(PeriodoTexto(period.second));
    OpenList();
}

void TcadProducaoF::MonthCalendar1Click(TObject*)
{
    suiMaskEdit1->SetText(PeriodoTexto(MonthCalendar1->Date()));
    suiMaskEdit2->SetText(PeriodoTexto(MonthCalendar1->Date()));
    OpenList();
}

void TcadProducaoF::OpenList()
{
    if (!db_) return;
    TListOptions o;
    o.Inicio = ProducaoPeriodDate(suiMaskEdit1->Text());
    o.Fim = ProducaoPeriodDate(suiMaskEdit2->Text());
    o.Produto = filterCode_;
    o.Agrupar = suiCheckBox2->Checked();
    o.PorData = suiRadioGroup1->ItemIndex() == 1;
    loading_ = true;
    MontarLista(*qryProducao, o);
    qryProducao->Open();
    loading_ = false;
    FlatEdit7->SetMirav_Value(Total(db_, o));
    if (o.Agrupar) FlatButton10->SetEnabled(false);
}

bool TcadProducaoF::ChooseProduct(TFlatEdit* field, int& code)
{
    if (choosing_) return false;
    choosing_ = true;
    TcadBuscaProdutoF lookup(nullptr, db_);
    lookup.SetSearchText(field->Text());
    lookup.ShowModal();
    const bool chosen = lookup.ProductCode > 0;
    code = chosen ? lookup.ProductCode : -1;
    field->SetText(chosen ? lookup.ProductName : QString());
    choosing_ = false;
    return chosen;
}

void TcadProducaoF::FlatEdit29Change(TObject*)
{
    if (choosing_ || loading_) return;
    if (!ChooseProduct(FlatEdit29, productCode_)) FlatEdit5->SetMirav_Value(0);
    FlatEdit29->SetHint(FlatEdit29->Text());
    FlatEdit5->SetFocus();
}

void TcadProducaoF::FlatEdit1Change(TObject*)
{
    if (choosing_ || loading_) return;
    ChooseProduct(FlatEdit1, filterCode_);
    suiCheckBox3->SetFocus();
}

void TcadProducaoF::suiCheckBox3Click(TObject*)
{
    if (suiCheckBox3->Checked()) {
        loading_ = true;
        FlatEdit1->SetText(QString());
        loading_ = false;
        filterCode_ = -1;
    }
    OpenList();
}

void TcadProducaoF::qryProducaoAfterScroll()
{
    if (loading_ || qryProducao->IsEmpty()) return;
    LoadEntry();
}

void TcadProducaoF::LoadEntry()
{
    loading_ = true;
    FlatEdit10->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"),
                                            qryProducao->FieldByName(QStringLiteral("PRODUCAO_DATA"))->AsDateTime()));
    suiCheckBox1->SetChecked(qryProducao->FieldByName(QStringLiteral("PRODUCAO_SEMMOV"))->AsString() ==
                             QLatin1String("S"));
    FlatEdit29->SetText(qryProducao->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString());
    productCode_ = qryProducao->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    FlatEdit5->SetMirav_Value(qryProducao->FieldByName(QStringLiteral("PRODUCAO_QTDE"))->AsFloat());
    loading_ = false;
    newEntry_ = false;
    FlatButton10->SetEnabled(!suiCheckBox2->Checked());
}

void TcadProducaoF::FlatButton9Click(TObject*)
{
    loading_ = true;
    FlatEdit29->SetText(QString());
    loading_ = false;
    FlatEdit5->SetMirav_Value(0);
    productCode_ = -1;
    newEntry_ = true;
    FlatButton10->SetEnabled(true);
    FlatEdit10->SetFocus();
}

void TcadProducaoF::FlatButton10Click(TObject*)
{
    if (!FuncoesU::IsDateTimeText(FlatEdit10->Text())) {
        ShowMessage(QStringLiteral("Data inválida!"));
        FlatEdit10->SetFocus();
        return;
    }
    if (FlatEdit29->Text().trimmed().isEmpty() || productCode_ <= 0) {
        ShowMessage(QStringLiteral("Favor informar um produto!"));
        FlatEdit29->SetFocus();
        return;
    }
    if (!(FlatEdit5->Mirav_Value() > 0)) {
        ShowMessage(QStringLiteral("Favor informar a quantidade!"));
        FlatEdit5->SetFocus();
        return;
    }
    const TEntry e{ProducaoPeriodDate(FlatEdit10->Text()), FlatEdit5->Mirav_Value(), productCode_,
                   suiCheckBox1->Checked()};
    int key;
    if (newEntry_) {
        key = Inserir(db_, e, UserCode());
    } else {
        if (suiCheckBox2->Checked()) return; // summed rows are not entries
        key = qryProducao->FieldByName(QStringLiteral("PRODUCAO_CODIGO"))->AsInteger();
        Alterar(db_, key, e, UserCode());
    }
    OpenList();
    loading_ = true;
    qryProducao->Locate(QStringLiteral("PRODUCAO_CODIGO"), key);
    loading_ = false;
    FlatButton9Click(nullptr);
}

void TcadProducaoF::FlatButton4Click(TObject*)
{
    if (newEntry_ || suiCheckBox2->Checked() || qryProducao->IsEmpty()) {
        FlatButton9Click(nullptr);
        return;
    }
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    const int back = lastLeftKey_;
    Excluir(db_, qryProducao->FieldByName(QStringLiteral("PRODUCAO_CODIGO"))->AsInteger(), UserCode());
    OpenList();
    if (qryProducao->IsEmpty()) {
        FlatButton9Click(nullptr);
        return;
    }
    if (back > 0 && qryProducao->Locate(QStringLiteral("PRODUCAO_CODIGO"), back)) qryProducao->Next();
    LoadEntry();
    suiDBGrid1->SetFocus();
}

void TcadProducaoF::FlatButton3Click(TObject*)
{
    TConsultaPrecoF form(nullptr);
    form.BrowseMode = true;
    form.SetCellSelection();
    form.ShowModal();
}

bool TcadProducaoF::PrintToPdf(const QString& path)
{
    const bool byDate = suiRadioGroup1->ItemIndex() == 1;
    if (byDate) OpenList();
    TrelProducaoF report(qryProducao, suiMaskEdit1->Text(), suiMaskEdit2->Text());
    if (byDate) report.GroupByDate();
    bool ok = report.PreparePages();
    if (ok) ok = report.ExportPdf(path);
    if (byDate) {
        suiRadioGroup1->SetItemIndex(0);
        OpenList();
    }
    return ok;
}

void TcadProducaoF::FlatButton1Click(TObject*)
{
    const bool byDate = suiRadioGroup1->ItemIndex() == 1;
    if (byDate) OpenList();
    {
        TrelProducaoF report(qryProducao, suiMaskEdit1->Text(), suiMaskEdit2->Text());
        if (dadosF) {
            dadosF->PositionEmpresa();
            report.LoadLogo(dadosF->qryEmpresa->FieldByName(QStringLiteral("IMAGEM"))->AsString());
        }
        if (byDate) report.GroupByDate();
        if (report.PreparePages()) report.ShowPreview();
    }
    if (byDate) {
        suiRadioGroup1->SetItemIndex(0);
        OpenList();
    }
}
