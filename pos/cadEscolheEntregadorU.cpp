/*
 * Shows the delivery staff in a one-column grid and hands the pick back through Chosen and Code().
 * The list is read once, by whichever of the show and paint events comes first, and grid row n
 * stands for Rows[n - 1]. The caller tests Chosen before Code(), since Code() follows the current
 * row even after Esc.
 */
#include "pos/cadEscolheEntregadorU.h"

#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <QTimer>

TcadEscolheEntregadorF::TcadEscolheEntregadorF(QWidget* owner, TDatabase* db) : TForm(owner), Banco(db)
{
    setObjectName(QStringLiteral("cadEscolheEntregadorF"));
    SetCaption(QStringLiteral("Entregadores"));
    SetClientSize(380, 400);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);
    DBGrid1 = new TStringGrid(this);
    DBGrid1->SetName(QStringLiteral("DBGrid1"));
    DBGrid1->SetBounds(8, 8, 364, 330);
    DBGrid1->SetColCount(1);
    DBGrid1->SetFixedCols(0);
    DBGrid1->SetFixedRows(1);
    DBGrid1->SetRowCount(2);
    DBGrid1->SetColWidths(0, 340);
    DBGrid1->SetCells(0, 0, QStringLiteral("Entregador"));
    DBGrid1->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    DBGrid1->Font().SetName(QStringLiteral("Tahoma"));
    DBGrid1->Font().SetSize(12);
    FlatButton26 = new TButton(this);
    FlatButton26->SetName(QStringLiteral("FlatButton26"));
    FlatButton26->SetCaption(QStringLiteral("OK"));
    FlatButton26->SetBounds(272, 348, 100, 40);
    OnPaint = [this](TObject* s) { FormPaint(s); };
    OnShow = [this](TObject* s) { FormPaint(s); };
    OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { FormKeyDown(s, k, sh); };
    DBGrid1->OnDblClick = [this](TObject* s) { FlatButton26Click(s); };
    FlatButton26->OnClick = [this](TObject* s) { FlatButton26Click(s); };
}

TcadEscolheEntregadorF::~TcadEscolheEntregadorF() = default;

int TcadEscolheEntregadorF::Code() const
{
    // Row 0 is the heading, so grid row 3 means Rows[2]. With an empty list the blank row 1 gives
    // i = 0, which fails the size test and yields 0.
    const int i = DBGrid1->Row() - 1;
    return i >= 0 && i < Rows.size() ? Rows[i].Code : 0;
}

void TcadEscolheEntregadorF::FormPaint(TObject*)
{
    // Later paints stop here; without this each repaint would query again and throw the selection
    // back to row 1.
    if (opened_) return;
    opened_ = true;
    if (Banco) Rows = cadVendaMercadoMesas::DeliveryPeople(*Banco);
    // Three people need 4 rows; an empty list still keeps 2, the heading and one blank row.
    DBGrid1->SetRowCount(std::max<int>(2, int(Rows.size()) + 1));
    for (int i = 0; i < Rows.size(); ++i) DBGrid1->SetCells(0, i + 1, Rows[i].Name);
    // The close is queued so that it runs after this show or paint handler has returned.
    if (Rows.isEmpty()) {
        // Nothing to choose: the caller finds the flag and no row.
        QTimer::singleShot(0, this, [this] { FlatButton26Click(FlatButton26); });
        return;
    }
    DBGrid1->SetRow(1);
    DBGrid1->SetFocus();
}

void TcadEscolheEntregadorF::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    if (Key == VK_RETURN) {
        Key = 0;
        FlatButton26Click(FlatButton26);
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        Chosen = false;
        Close();
    }
}

void TcadEscolheEntregadorF::FlatButton26Click(TObject*)
{
    Chosen = true;
    Close();
}
