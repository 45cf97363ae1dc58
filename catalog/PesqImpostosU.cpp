/*
 * Lists tax tables as the user types and hands back the key of the row picked. Each change of the
 * edit reruns one query, whose rows reach the grid through the data source. Enter moves from the
 * edit to the grid, and Enter or a double-click there stores the key and closes the form.
 * Construction does not open the query, so the grid stays empty until the first change or Enter.
 */
#include "catalog/PesqImpostosU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"

TPesqImpostosF::TPesqImpostosF(QWidget* owner, TDatabase* db) : TForm(owner)
{
    setObjectName(QStringLiteral("PesqImpostosF"));
    SetCaption(QStringLiteral("Impostos"));
    SetClientSize(520, 360);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    // dadosF is dereferenced only when no database is passed.
    qryImpostos = new TQuery(db ? db : dadosF->Dados);
    qryImpostos->SQL.SetText(
        QStringLiteral("SELECT COD_IMPOSTOS, DESCRICAO FROM IMPOSTOS WHERE DESCRICAO LIKE :pDescricao "
                       "ORDER BY DESCRICAO"));
    dsImpostos = new TDataSource(qryImpostos);

    auto* label = new TLabel(this);
    label->SetCaption(QStringLiteral("Descrição (F2)"));
    label->SetBounds(8, 8, 200, 18);
    suiMaskEdit1 = new TMaskEdit(this);
    suiMaskEdit1->SetName(QStringLiteral("suiMaskEdit1"));
    suiMaskEdit1->SetCharCase(ecUpperCase);
    suiMaskEdit1->SetBounds(8, 28, 504, 24);
    suiDBGrid1 = new TDBGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(8, 60, 504, 292);
    suiDBGrid1->SetDataSource(dsImpostos);
    suiDBGrid1->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 470);
    suiDBGrid1->SetReadOnly(true);
    suiDBGrid1->SetOptions((suiDBGrid1->Options() | dgRowSelect) & ~dgEditing);

    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    OnResize = [this](TObject* s) { FormCanResize(s); };
    suiMaskEdit1->OnChange = [this](TObject* s) { suiMaskEdit1Change(s); };
    suiMaskEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiMaskEdit1KeyDown(s, k, sh); };
    suiMaskEdit1->OnEnter = [this](TObject* s) { suiMaskEdit1Enter(s); };
    suiMaskEdit1->OnExit = [this](TObject* s) { suiMaskEdit1Exit(s); };
    suiDBGrid1->OnDblClick = [this](TObject* s) { suiDBGrid1DblClick(s); };
    suiDBGrid1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { suiDBGrid1KeyDown(s, k, sh); };
    DoCreate();
}

TPesqImpostosF::~TPesqImpostosF()
{
    // Dropped here as well, so the flag cannot stay raised when the form goes while the edit still
    // has the focus.
    if (dadosF) dadosF->KeepEnterKey = false;
    // The data source goes before the query it was built on.
    delete dsImpostos;
    delete qryImpostos;
}

// The typed text goes in as a parameter, never as statement text.
void TPesqImpostosF::RunTaxSearch()
{
    // Closed first so that the new parameter takes effect on reopening: "ICM" becomes "%ICM%", and
    // an empty edit gives "%%", which matches every row whose description is not null.
    qryImpostos->Close();
    qryImpostos->ParamByName(QStringLiteral("pDescricao"))
        .SetValue(QLatin1Char('%') + suiMaskEdit1->Text().trimmed() + QLatin1Char('%'));
    qryImpostos->Open();
}

void TPesqImpostosF::ChooseCurrentTaxTable()
{
    // Without a row to take, ChosenTaxTable keeps its value; while that is the initial 0 the form
    // closes with mrCancel.
    if (qryImpostos->Active() && !qryImpostos->IsEmpty())
        ChosenTaxTable = qryImpostos->FieldByName(QStringLiteral("COD_IMPOSTOS"))->AsInteger();
    SetModalResult(ChosenTaxTable > 0 ? mrOk : mrCancel);
    Close();
}

void TPesqImpostosF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_F2) {
        Key = 0;
        suiMaskEdit1->SetFocus();
    }
}

// The list fills the form and its one column the form's width less 50.
void TPesqImpostosF::FormCanResize(TObject*)
{
    // The lower limits keep the sizes positive in a very small window. A client area of 520 by 360
    // gives the constructor's 504 by 292.
    suiDBGrid1->SetBounds(8, 60, std::max(100, ClientWidth() - 16), std::max(60, ClientHeight() - 68));
    suiDBGrid1->Columns(0)->SetWidth(std::max(50, Width() - 50));
}

void TPesqImpostosF::suiMaskEdit1Change(TObject*) { RunTaxSearch(); }

void TPesqImpostosF::suiMaskEdit1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key != VK_RETURN) return;
    Key = 0;
    // An empty edit may never have fired a change, so the full list is fetched here; otherwise the
    // focus could move to a grid without rows.
    if (suiMaskEdit1->Text().trimmed().isEmpty()) RunTaxSearch();
    suiDBGrid1->SetFocus();
}

void TPesqImpostosF::suiMaskEdit1Enter(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = true;
}

void TPesqImpostosF::suiMaskEdit1Exit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
}

void TPesqImpostosF::suiDBGrid1DblClick(TObject*) { ChooseCurrentTaxTable(); }

void TPesqImpostosF::suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_ESCAPE) {
        Key = 0;
        suiMaskEdit1->SetFocus();
    } else if (Key == VK_RETURN) {
        Key = 0;
        ChooseCurrentTaxTable();
    }
}
