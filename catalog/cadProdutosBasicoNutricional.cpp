// The registration screen's nutrition table: its name beside the code and the table screen.

#include "catalog/cadNutricionalU.h"
#include "catalog/cadProdutosBasicoU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace {
const QString kNoNutritionTable = QStringLiteral("Tabela Nutricional não selecionada.");
}

void TCadProdutosBasicoF::ShowNutritionName()
{
    // An insert counts as a row even when the table is still empty, since its fields can already
    // be read.
    const bool row = tbProdutos->Active() && (tbProdutos->State() == dsInsert || !tbProdutos->IsEmpty());
    TField* code = row ? tbProdutos->FieldByName(QStringLiteral("NUTRICIONAL_CODIGO")) : nullptr;
    ShowNutritionNameOf(code && !code->IsNull() ? QVariant(code->AsInteger()) : QVariant());
}

// An invalid code skips the query. A code that is not found and a table with an empty description
// both end in the no-table caption.
void TCadProdutosBasicoF::ShowNutritionNameOf(const QVariant& code)
{
    QString name;
    if (code.isValid()) {
        TQuery q(db_);
        q.SQL.Add(QStringLiteral("select cad_nutricional.nutricional_descricao"));
        q.SQL.Add(QStringLiteral("from cad_nutricional where cad_nutricional.nutricional_codigo=:pCodigo"));
        q.ParamByName(QStringLiteral("pCodigo")).SetAsInteger(code.toInt());
        q.Open();
        if (!q.IsEmpty()) name = q.Fields(0)->AsString();
    }
    lblNutricionalNome->SetCaption(name.isEmpty() ? kNoNutritionTable : name);
}

void TCadProdutosBasicoF::edtNutricionalExit(TObject*)
{
    if (!Editing()) return;
    edtNutricional->UpdateRecord();
    // The caption doubles as the result of the last lookup: if it says that no table is selected,
    // the code just committed matches none and is cleared. Both methods must therefore use the
    // same constant, and the caption must be up to date before the edit is left.
    if (lblNutricionalNome->Caption() == kNoNutritionTable)
        tbProdutos->FieldByName(QStringLiteral("NUTRICIONAL_CODIGO"))->Clear();
}

void TCadProdutosBasicoF::btnTabelaNutricionalClick(TObject*)
{
    // The field being typed is committed before the table screen writes into the row.
    if (QWidget* w = focusWidget(); w && w != btnTabelaNutricional) btnTabelaNutricional->SetFocus();
    TcadNutricionalF form(this, db_);
    // The table screen gets this screen's own dataset, not a copy, so what it writes lands in the
    // row being shown.
    form.ProductRow = tbProdutos;
    form.ShowModal();
}
