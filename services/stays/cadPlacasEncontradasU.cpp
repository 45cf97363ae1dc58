/*
 * Lists a customer's plates in a string grid and keeps their sale numbers in sales_, which runs
 * parallel to the data rows. Each showing fills the grid again, so Customer must be set before the
 * form is shown. Enter, a double click and the button meet in Choose, which turns the current row
 * into a sale.
 */
#include "services/stays/cadPlacasEncontradasU.h"

#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/EntradaVeiculosRules.h"

TcadPlacasEncontradasF::TcadPlacasEncontradasF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db)
{
    SetName(QStringLiteral("cadPlacasEncontradasF"));
    SetCaption(QStringLiteral("Placas Encontradas"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    grdPlacas = new TStringGrid(this);
    grdPlacas->SetName(QStringLiteral("grdPlacas"));
    grdPlacas->SetColCount(2);
    grdPlacas->SetFixedCols(0);
    grdPlacas->SetFixedRows(1);
    grdPlacas->SetRowCount(2);
    grdPlacas->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    grdPlacas->SetBounds(8, 8, 424, 220);
    grdPlacas->SetCells(0, 0, QStringLiteral("Placa"));
    grdPlacas->SetCells(1, 0, QStringLiteral("Veículo"));
    grdPlacas->SetColWidths(0, 120);
    grdPlacas->SetColWidths(1, 280);
    grdPlacas->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        k = 0;
        Choose();
    };
    grdPlacas->OnDblClick = [this](TObject*) { Choose(); };
    btnSelecionar = new TButton(this);
    btnSelecionar->SetName(QStringLiteral("btnSelecionar"));
    btnSelecionar->SetCaption(QStringLiteral("Selecionar"));
    btnSelecionar->SetBounds(312, 236, 120, 30);
    btnSelecionar->OnClick = [this](TObject*) { Choose(); };
    OnShow = [this](TObject*) {
        // Cleared at each showing, so a form shown again and then cancelled doesn't hand back the
        // earlier choice.
        ChosenSale = 0;
        Fill();
        grdPlacas->SetFocus();
    };
    SetClientSize(440, 274);
    DoCreate();
}

void TcadPlacasEncontradasF::Fill()
{
    const QList<EntradaVeiculosRules::TPlate> plates = EntradaVeiculosRules::Plates(*db_, Customer);
    sales_.clear();
    // One heading row plus one per plate, but at least two, so a row remains below the fixed one:
    // three plates give 4 rows, none gives 2 with row 1 blank.
    grdPlacas->SetRowCount(std::max<int>(2, int(plates.size()) + 1));
    for (int r = 1; r < grdPlacas->RowCount(); ++r) {
        const bool has = r <= plates.size();
        grdPlacas->SetCells(0, r, has ? plates[r - 1].Placa : QString());
        grdPlacas->SetCells(1, r, has ? plates[r - 1].Modelo : QString());
        if (has) sales_ << plates[r - 1].Sale;
    }
    grdPlacas->SetRow(1);
}

void TcadPlacasEncontradasF::Choose()
{
    const int r = grdPlacas->Row();
    // Row 1 belongs to sales_[0]. The heading and the blank row of an empty list have no sale, so
    // the dialog stays open on them.
    if (r < 1 || r > sales_.size()) return;
    ChosenSale = sales_[r - 1];
    SetModalResult(mrOk);
}
