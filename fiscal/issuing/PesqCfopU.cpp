#include "fiscal/issuing/PesqCfopU.h"

#include "core/DadosU.h"
#include "fiscal/issuing/cadNFeRules.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QPainter>

namespace {

constexpr int kCodeWidth = 70, kFlagWidth = 80;

void KeepEnter(bool on)
{
    if (dadosF) dadosF->KeepEnterKey = on;
}

bool WriteCode(TDataSet* row, const QString& column, const QString& code)
{
    if (!row || !row->Active()) return false;
    TField* field = row->FieldByName(column);
    // A row that only shows its owner's document takes the code as a control's write: its owner's.
    if (row->TakesViewEdits()) {
        bool reached = false;
        row->HandOverEdit(
            *field, [&] { field->SetAsString(code); }, &reached);
        return reached;
    }
    if (row->State() != dsEdit && row->State() != dsInsert) return false;
    field->SetAsString(code);
    return true;
}

} // namespace

TPesqCfopF::TPesqCfopF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("PesqCfopF"));
    SetCaption(QStringLiteral("CFOP"));
    SetClientSize(860, 460);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    qryCFOP = new TQuery(db_);
    dsCFOP = new TDataSource(qryCFOP);

    const vcl::TLabels label(this, 18);
    label(QStringLiteral("CFOP"), 8, 6, 40);
    label(QStringLiteral("F2"), 52, 6, 30)->Font().SetColor(clBlue);
    suiMaskEdit1 = new TMaskEdit(this);
    suiMaskEdit1->SetName(QStringLiteral("suiMaskEdit1"));
    suiMaskEdit1->SetEditMask(QStringLiteral("!9.999;1; "));
    suiMaskEdit1->SetBounds(8, 24, 90, 26);
    label(QStringLiteral("Natureza CFOP"), 108, 6, 200);
    FlatEdit2 = new TEdit(this);
    FlatEdit2->SetName(QStringLiteral("FlatEdit2"));
    FlatEdit2->SetCharCase(ecUpperCase);
    FlatEdit2->SetMaxLength(200);
    FlatEdit2->SetBounds(108, 24, 744, 26);

    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetDataSource(dsCFOP);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);
    // Two lines of a wrapped nature fit a row.
    suiDBGrid1->SetDefaultRowHeight(36);
    suiDBGrid1->AddColumn(QStringLiteral("COD_CFOP"), QStringLiteral("CFOP"), kCodeWidth);
    suiDBGrid1->AddColumn(QStringLiteral("CFOP_NATUREZA"), QStringLiteral("Natureza"), 500);
    suiDBGrid1->AddColumn(QStringLiteral("CFOP_ESTOQUE_SN"), QStringLiteral("Mov.Est."), kFlagWidth);
    suiDBGrid1->AddColumn(QStringLiteral("CFOP_ESTOQUE_FISCAL_SN"), QStringLiteral("Mov.Est.Fisc"), kFlagWidth);
    suiDBGrid1->AddColumn(QStringLiteral("CFOP_FINANCEIRO_SN"), QStringLiteral("Mov.Financ."), kFlagWidth);
    lblObs = new TLabel(this);
    lblObs->SetName(QStringLiteral("lblObs"));
    lblObs->SetCaption(
        QStringLiteral("OBS: Duplo clique em cima do CFOP da grid para saber mais informações sobre ele."));

    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnResize = [this](TObject* s) { FormResize(s); };
    suiMaskEdit1->OnChange = [this](TObject*) { RunSearch(); };
    FlatEdit2->OnChange = [this](TObject*) { RunSearch(); };
    suiMaskEdit1->OnEnter = [](TObject*) { KeepEnter(true); };
    suiMaskEdit1->OnExit = [](TObject*) { KeepEnter(false); };
    suiMaskEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiMaskEdit1KeyDown(s, k, sh); };
    FlatEdit2->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FlatEdit2KeyDown(s, k, sh); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    suiDBGrid1->OnDblClick = [this](TObject*) { Choose(); };
    // The nature wrapped over the whole cell, less two pixels at the bottom.
    suiDBGrid1->OnDrawColumnCell = [this](TObject*, const TRect& rect, int dataCol, TColumn* column,
                                          TGridDrawState state) {
        TCanvas* canvas = suiDBGrid1->Canvas();
        if (!canvas || !canvas->Painter() || !column || column->FieldName() != QLatin1String("CFOP_NATUREZA") ||
            !qryCFOP->Active() || qryCFOP->IsEmpty()) {
            suiDBGrid1->DefaultDrawColumnCell(rect, dataCol, column, state);
            return;
        }
        const bool selected = state & gdSelected;
        canvas->Brush().SetColor(selected ? clHighlight : clWindow);
        canvas->FillRect(rect);
        QPainter& p = *canvas->Painter();
        p.save();
        p.setPen(ColorToQColor(selected ? clHighlightText : clWindowText));
        const QRect box = rect.adjusted(2, 0, -2, -2);
        p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter,
                   qryCFOP->FieldByName(QStringLiteral("CFOP_NATUREZA"))->AsString());
        p.restore();
    };
    FormResize(this);
    DoCreate();
}

TPesqCfopF::~TPesqCfopF()
{
    KeepEnter(false);
    delete dsCFOP;
    delete qryCFOP;
}

void TPesqCfopF::layoutControls()
{
    const int w = std::max(Width(), 500);
    const int h = std::max(Height(), 300);
    FlatEdit2->SetBounds(108, 24, w - 116, 26);
    suiDBGrid1->SetBounds(8, 58, w - 16, h - 58 - 30);
    lblObs->SetBounds(8, h - 26, w - 16, 20);
}

cadCFOP::SearchFocus TPesqCfopF::FocusedField() const
{
    const TControl* active = ActiveControl();
    if (active == suiMaskEdit1) return cadCFOP::SearchFocus::Code;
    if (active == FlatEdit2) return cadCFOP::SearchFocus::Nature;
    return cadCFOP::SearchFocus::None;
}

bool TPesqCfopF::CodeFieldEmpty() const
{
    QString typed = suiMaskEdit1->Text();
    typed.remove(QLatin1Char(' '));
    return typed.isEmpty() || typed == QLatin1String(".");
}

void TPesqCfopF::RunSearch()
{
    const cadCFOP::TSearchStatement st =
        cadCFOP::SearchStatement(FocusedField(), suiMaskEdit1->Text(), FlatEdit2->Text());
    qryCFOP->Close();
    cadCFOP::PrepareSearch(*qryCFOP, st);
    // The statement as it runs, with its parameter names only.
    cadNFeRules::WriteStatementFile(st.Sql);
    qryCFOP->Open();
}

QString TPesqCfopF::CurrentCode() const
{
    if (!qryCFOP->Active() || qryCFOP->IsEmpty()) return QString();
    return qryCFOP->FieldByName(QStringLiteral("COD_CFOP"))->AsString();
}

bool TPesqCfopF::Choose()
{
    const cadCFOP::TChoice choice = cadCFOP::ChoiceFor(*this);
    if (choice.Target == cadCFOP::Destination::None) return false;
    const QString code = CurrentCode();
    if (code.isEmpty()) return false;
    bool written = false;
    switch (choice.Target) {
    case cadCFOP::Destination::Sale: written = WriteCode(SaleRow, choice.Column, code); break;
    case cadCFOP::Destination::SaleItem: written = WriteCode(SaleItemRow, choice.Column, code); break;
    case cadCFOP::Destination::Company: written = WriteCode(CompanyRow, choice.Column, code); break;
    case cadCFOP::Destination::Register:
        if (ShowInRegister) {
            ShowInRegister(code);
            written = true;
        }
        break;
    case cadCFOP::Destination::None: break;
    }
    if (written) ChosenCode = code;
    if (IsModal()) SetModalResult(mrOk);
    else Close();
    return true;
}

void TPesqCfopF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_F2) return;
    Key = 0;
    suiMaskEdit1->SetFocus();
}

void TPesqCfopF::FormClose(TObject*, TCloseAction&) { KeepEnter(false); }

void TPesqCfopF::FormResize(TObject*)
{
    layoutControls();
    // The nature takes what the code and the three flags leave.
    if (suiDBGrid1->ColumnCount() > 1) suiDBGrid1->Columns(1)->SetWidth(std::max(120, Width() - 350));
}

void TPesqCfopF::suiMaskEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        if (CodeFieldEmpty()) RunSearch();
        FlatEdit2->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Close();
    }
}

void TPesqCfopF::FlatEdit2KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    if (CodeFieldEmpty()) RunSearch();
    suiDBGrid1->SetFocus();
}

void TPesqCfopF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        FlatEdit2->SetFocus();
    } else if (Key == VK_RETURN) {
        Key = 0;
        Choose();
    }
}
