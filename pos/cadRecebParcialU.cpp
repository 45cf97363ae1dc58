// The partial payment screen: the two grids and their moves, the bill's division, the
// confirmation and the undoing of a receipt.

#include "pos/cadRecebParcialU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoNumericoU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadQtdeU.h"
#include "pos/cadVendaMercadoU.h"

namespace ParcialRules = cadRecebParcialRules;
using rtl::Currency;

namespace {

// One column for each cell that ParcialRules::Cells returns, in that order; kParcialMark is the
// place of Mark in it.
constexpr int kParcialColumns = 9;
constexpr int kParcialMark = 7;
// The last five columns are hidden when the form is shown, yet their cells must stay filled: they
// hold the unit of measure, sale, item, mark and remainder that turn a grid row back into a TRow.
const int kParcialWidths[kParcialColumns] = {230, 50, 60, 70, 3, 3, 3, 3, 3};
const char* const kParcialHeaders[4] = {"Produto", "Qtde", "Unit.", "Total"};
constexpr TColor kParcialPaidSelected = 3394560;
constexpr TColor kParcialPaid = 9174884;

template <class C> C* MakeParcial(QWidget* parent, const char* name)
{
    C* c = new C(parent);
    c->SetName(QString::fromLatin1(name));
    return c;
}

TStringGrid* MakeParcialGrid(QWidget* parent, const char* name, int left, int top, int columns)
{
    auto* g = MakeParcial<TStringGrid>(parent, name);
    g->SetBounds(left, top, 430, 300);
    g->SetColCount(columns);
    // The header and one row below it are the smallest grid used here. An empty grid is therefore
    // a blank first row, which Append fills and RemoveRow restores.
    g->SetRowCount(2);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    // StringGridDrawCell paints the cells of the two line grids, so that paid rows can have their
    // own colours.
    g->SetDefaultDrawing(false);
    return g;
}

QString ParcialMoney(Currency v) { return rtl::FormatFloat(QStringLiteral("########0.00"), v.ToDouble()); }

const QString kParcialInvalidQuantity = QStringLiteral("Quantidade inválida!");

} // namespace

// Builds the controls without reading the database. Sale has to be set between construction and
// showing, because FormShow loads the lines and totals for it.
TcadRecebParcialF::TcadRecebParcialF(QWidget* owner, TDatabase* db) : TForm(owner), Banco(db)
{
    setObjectName(QStringLiteral("cadRecebParcialF"));
    SetCaption(QStringLiteral(" Parcial"));
    SetClientSize(900, 560);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    Label1 = MakeParcial<TLabel>(this, "Label1");
    Label1->SetCaption(QStringLiteral("Não Pagos"));
    Label1->SetBounds(8, 8, 200, 18);
    Label2 = MakeParcial<TLabel>(this, "Label2");
    Label2->SetCaption(QStringLiteral("Pago"));
    Label2->SetBounds(462, 8, 200, 18);
    StringGrid1 = MakeParcialGrid(this, "StringGrid1", 8, 28, kParcialColumns);
    StringGrid2 = MakeParcialGrid(this, "StringGrid2", 462, 28, kParcialColumns);
    for (TStringGrid* g : {StringGrid1, StringGrid2})
        for (int c = 0; c < kParcialColumns; ++c) g->SetColWidths(c, kParcialWidths[c]);
    DBGrid1 = MakeParcialGrid(this, "DBGrid1", 8, 340, 4);
    DBGrid1->SetBounds(8, 340, 430, 150);
    DBGrid1->SetColWidths(0, 90);
    DBGrid1->SetColWidths(1, 120);
    DBGrid1->SetColWidths(2, 200);
    DBGrid1->SetCells(0, 0, QStringLiteral("Valor"));
    DBGrid1->SetCells(1, 0, QStringLiteral("Forma de Pgto"));
    DBGrid1->SetCells(2, 0, QStringLiteral("Nome"));
    // Holds the receipt number; the user sees the value, the kind and the payer.
    DBGrid1->setColumnHidden(3, true);

    auto label = [this](const char* name, int left, int top, int width = 300) {
        TLabel* l = MakeParcial<TLabel>(this, name);
        l->SetBounds(left, top, width, 20);
        return l;
    };
    lblRestante = label("lblRestante", 462, 340);
    lblConta = label("lblConta", 462, 362);
    lblPago = label("lblPago", 462, 384);
    Label24 = label("Label24", 462, 410, 260);
    Label24->SetCaption(QStringLiteral("Conta dividida para quantas pessoas?"));
    FlatEdit24 = MakeParcial<TFlatEdit>(this, "FlatEdit24");
    FlatEdit24->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatEdit24->SetBounds(726, 406, 50, 26);
    btnMenos = MakeParcial<TButton>(this, "btnMenos");
    btnMenos->SetCaption(QStringLiteral("-"));
    btnMenos->SetBounds(780, 406, 30, 26);
    btnMais = MakeParcial<TButton>(this, "btnMais");
    btnMais->SetCaption(QStringLiteral("+"));
    btnMais->SetBounds(814, 406, 30, 26);
    rbTotalMesa = MakeParcial<TRadioButton>(this, "rbTotalMesa");
    rbTotalMesa->SetCaption(QStringLiteral("Total Mesa"));
    rbTotalMesa->SetBounds(462, 436, 120, 22);
    rbTotalMesa->SetChecked(true);
    rbRestante = MakeParcial<TRadioButton>(this, "rbRestante");
    rbRestante->SetCaption(QStringLiteral("Restante"));
    rbRestante->SetBounds(590, 436, 120, 22);
    Label3 = label("Label3", 462, 466, 110);
    Label3->SetCaption(QStringLiteral("Vlr.Recebido:"));
    FlatEdit2 = MakeParcial<TFlatEdit>(this, "FlatEdit2");
    FlatEdit2->SetBounds(576, 462, 140, 28);
    Label4 = label("Label4", 8, 500, 100);
    Label4->SetCaption(QStringLiteral("Quem pagou:"));
    FlatEdit1 = MakeParcial<TFlatEdit>(this, "FlatEdit1");
    FlatEdit1->SetBounds(110, 496, 328, 28);
    FlatButton1 = MakeParcial<TButton>(this, "FlatButton1");
    FlatButton1->SetCaption(QStringLiteral("F4 - Confirmar"));
    FlatButton1->SetBounds(726, 500, 166, 44);

    PopupMenu1 = new TPopupMenu(this);
    Dividir1 = PopupMenu1->Add(QStringLiteral("Dividir"));
    StringGrid1->SetPopupMenu(PopupMenu1);
    PopupMenu2 = new TPopupMenu(this);
    DesfazerRecebimento1 = PopupMenu2->Add(QStringLiteral("Desfazer Recebimento"));
    DBGrid1->SetPopupMenu(PopupMenu2);
    // Handlers are attached once all controls exist and have their start values, so none of the
    // settings above can run a handler that reads a control not yet created.
    Wire();
    DoCreate();
}

TcadRecebParcialF::~TcadRecebParcialF() = default;

void TcadRecebParcialF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    OnKeyDown = [this](TObject*, Word& key, TShiftState shift) {
        // Alt+F4 is left alone because it closes the window. Clearing the key stops F4 from being
        // handled again by the focused control.
        if (key == VK_F4 && !shift.Contains(ssAlt)) {
            key = 0;
            FlatButton1Click(this);
        }
    };
    OnKeyPress = [this](TObject*, QChar& key) {
        // + and - anywhere but in the typed fields step the number of people.
        if (FlatEdit2->hasFocus() || FlatEdit1->hasFocus()) return;
        if (key == QLatin1Char('+')) btnMais->Click();
        else if (key == QLatin1Char('-')) btnMenos->Click();
        else return;
        // The sign is consumed, otherwise it would also be typed into FlatEdit24 when that field
        // has the focus.
        key = QChar();
    };
    for (TStringGrid* g : {StringGrid1, StringGrid2}) {
        g->OnDrawCell = [this, g](TObject*, int c, int r, const TRect& rect, TGridDrawState st) {
            StringGridDrawCell(g, c, r, rect, st);
        };
        g->OnSelectCell = [this, g](TObject*, int, int r, bool&) {
            (g == StringGrid1 ? SelectedRow1 : SelectedRow2) = r;
        };
        // The selection is drawn in full only in the active grid, so the grid that was left has to
        // be repainted to lose its highlight.
        g->OnEnter = [this, g](TObject*) {
            activeGrid_ = g;
            (g == StringGrid1 ? StringGrid2 : StringGrid1)->Repaint();
        };
        g->OnDblClick = [this, g](TObject*) { MoveRow(g, g->Row()); };
    }
    // Rows are kept without gaps, so a blank first row means there is nothing to divide.
    PopupMenu1->OnPopup = [this](TObject*) { Dividir1->SetEnabled(!StringGrid1->Cells(0, 1).isEmpty()); };
    PopupMenu2->OnPopup = [this](TObject*) { DesfazerRecebimento1->SetEnabled(!receipts_.isEmpty()); };
    Dividir1->OnClick = [this](TObject* s) { Dividir1Click(s); };
    DesfazerRecebimento1->OnClick = [this](TObject* s) { DesfazerRecebimento1Click(s); };
    // An empty or unreadable count is taken as 0, so the first press gives 1.
    btnMais->OnClick = [this](TObject*) {
        FlatEdit24->SetText(QString::number(FlatEdit24->Text().toInt() + 1));
        DivideConta();
    };
    btnMenos->OnClick = [this](TObject*) {
        FlatEdit24->SetText(QString::number(std::max(0, FlatEdit24->Text().toInt() - 1)));
        DivideConta();
    };
    FlatEdit24->OnExit = [this](TObject*) { DivideConta(); };
    rbTotalMesa->OnClick = [this](TObject*) { DivideConta(); };
    rbRestante->OnClick = [this](TObject*) { DivideConta(); };
    // Lets through digits, backspace and a single comma. Escape closes the window and Enter moves
    // to the confirm button without pressing it; these and the remaining keys are then swallowed,
    // the dot included.
    FlatEdit2->OnKeyPress = [this](TObject*, QChar& key) {
        if (key.isDigit() || key == QChar(8)) return;
        if (key == QLatin1Char(',') && !FlatEdit2->Text().contains(QLatin1Char(','))) return;
        if (key == QChar(27)) Close();
        if (key == QChar(13)) FlatButton1->SetFocus();
        key = QChar();
    };
    FlatEdit2->OnClick = [this](TObject*) {
        if (!Touch()) return;
        TTecladoNumericoF keypad(this);
        keypad.NoQuickAmounts = true;
        keypad.ShowModal();
        FlatEdit2->SetText(keypad.FlatEdit1->Text());
    };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
}

// Returns empty text when there is no data module, the station's record is not loaded or the
// column does not exist. Callers compare with "S", so a missing setting counts as switched off.
QString TcadRecebParcialF::Station(const QString& column) const
{
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
    TField* f = dadosF->qryECF->FindField(column);
    return f ? f->AsString() : QString();
}

bool TcadRecebParcialF::Touch() const { return Station(QStringLiteral("ECF_TOUCH")) == QLatin1String("S"); }

// The waiter fee is worked out on the whole net total, not on what is left of it: 100.00 with
// ECF_TAXA 10 gives 110.00, whatever has been paid.
Currency TcadRecebParcialF::Bill() const
{
    Currency bill = totalLiquido_;
    if (Station(QStringLiteral("ECF_COMISSAO")) == QLatin1String("S"))
        bill += ParcialRules::WaiterFee(totalLiquido_, rtl::StrToFloatDef(Station(QStringLiteral("ECF_TAXA")), 0));
    return bill;
}

// With a bill of 110.00 including the fee and 40.00 received, this is 70.00, while
// RemainingAmount, which leaves the fee out, is 60.00.
Currency TcadRecebParcialF::ShownTotal() const { return Bill() - recParcial_; }

// ---- Opening ----------------------------------------------------------------------------------

void TcadRecebParcialF::FormShow(TObject*)
{
    for (TStringGrid* g : {StringGrid1, StringGrid2}) {
        for (int c = 0; c < 4; ++c) g->SetCells(c, 0, QString::fromLatin1(kParcialHeaders[c]));
        for (int c = 4; c < kParcialColumns; ++c) g->setColumnHidden(c, true);
        if (Touch()) g->SetDefaultRowHeight(45);
    }
    SelectedRow1 = SelectedRow2 = 1;
    // The lines are loaded before Abertura resets the selected amount, the same pair of calls that
    // follows an undone receipt.
    CarregaMesa(Sale);
    if (dadosF) dadosF->KeepEnterKey = false;
    Abertura();
}

// Brings the receipts, the totals and the labels in line with the database and forgets the amount
// selected so far. The line grids are not touched, so CarregaMesa has to run with it when the
// selection is to be dropped.
void TcadRecebParcialF::Abertura()
{
    // Entry i is shown in grid row i + 1, and DesfazerRecebimento1Click finds the receipt by that
    // offset.
    receipts_ = ParcialRules::Receipts(*Banco, Sale);
    DBGrid1->SetRowCount(std::max(2, int(receipts_.size()) + 1));
    // With no receipts the loop below writes nothing, and the first row would keep the text of one
    // that was undone.
    for (int c = 0; c < 4; ++c) DBGrid1->SetCells(c, 1, QString());
    for (int i = 0; i < receipts_.size(); ++i) {
        const ParcialRules::TReceipt& r = receipts_[i];
        DBGrid1->SetCells(0, i + 1, rtl::FormatFloat(QStringLiteral("###,###,##0.00"), r.Value.ToDouble()));
        DBGrid1->SetCells(1, i + 1, r.Kind);
        DBGrid1->SetCells(2, i + 1, r.Payer);
        DBGrid1->SetCells(3, i + 1, QString::number(r.RectoCodigo));
    }
    TQuery q(Banco);
    q.SQL.Add(QStringLiteral("select coalesce(TOTAL_LIQUIDO,0), coalesce(NOTA_TOT_REC_PARCIAL,0), "
                             "coalesce(NOTA_TOT_RESTANTE,0) from VENDA"));
    q.SQL.Add(QStringLiteral("where NOTA_FISCAL=:pVenda"));
    q.ParamByName(QStringLiteral("pVenda")).SetAsInteger(Sale);
    q.Open();
    totalLiquido_ = Currency(q.Fields(0)->AsFloat());
    recParcial_ = Currency(q.Fields(1)->AsFloat());
    notaTotRestante_ = Currency(q.Fields(2)->AsFloat());
    // What the selected lines may fill in is limited by the net total without the fee; the label
    // below shows the remainder with it.
    RemainingAmount = totalLiquido_ - recParcial_;
    lblRestante->SetCaption(QStringLiteral("Total Restante: R$ ") +
                            rtl::FormatFloat(QStringLiteral("###,###,##0.00"), ShownTotal().ToDouble()));
    lblConta->SetCaption(QStringLiteral("Total Conta: R$ ") + ParcialMoney(Bill()));
    lblPago->SetCaption(QStringLiteral("Total Pago: R$ ") + ParcialMoney(recParcial_));
    SelectedAmount = Currency();
    FlatEdit2->SetText(QString());
    // The focus can be set only once the window is visible.
    if (Visible()) FlatEdit2->SetFocus();
}

// Rebuilds both sides from the stored lines, so moves and splits that were not confirmed are lost.
// The first row is blanked by hand because shrinking the grid to two rows keeps it.
void TcadRecebParcialF::CarregaMesa(int sale)
{
    for (TStringGrid* g : {StringGrid1, StringGrid2}) {
        g->SetRowCount(2);
        for (int c = 0; c < kParcialColumns; ++c) g->SetCells(c, 1, QString());
    }
    for (const ParcialRules::TRow& r : ParcialRules::UnpaidRows(*Banco, sale)) Append(StringGrid1, r);
    for (const ParcialRules::TRow& r : ParcialRules::PaidRows(*Banco, sale)) Append(StringGrid2, r);
}

// Stops at the first row without a product, which relies on Append and RemoveRow leaving no gap
// between filled rows.
QList<ParcialRules::TRow> TcadRecebParcialF::Rows(TStringGrid* grid) const
{
    QList<ParcialRules::TRow> rows;
    for (int r = 1; r < grid->RowCount() && !grid->Cells(0, r).isEmpty(); ++r)
        rows << ParcialRules::FromCells(grid->Rows(r));
    return rows;
}

void TcadRecebParcialF::SetRow(TStringGrid* grid, int row, const ParcialRules::TRow& r)
{
    const QStringList cells = ParcialRules::Cells(r);
    for (int c = 0; c < kParcialColumns; ++c) grid->SetCells(c, row, cells[c]);
}

// Takes the first row without a product and grows the grid only when there is none, so the blank
// row of an empty grid is used first. Rows of the same sale item are not merged.
void TcadRecebParcialF::Append(TStringGrid* grid, const ParcialRules::TRow& r)
{
    int row = 1;
    while (row < grid->RowCount() && !grid->Cells(0, row).isEmpty()) ++row;
    if (row >= grid->RowCount()) grid->SetRowCount(row + 1);
    SetRow(grid, row, r);
}

// Moves the rows below up by one and drops the last. A grid with a single data row is blanked
// instead, since the row under the header has to stay.
void TcadRecebParcialF::RemoveRow(TStringGrid* grid, int row)
{
    for (int r = row; r + 1 < grid->RowCount(); ++r)
        for (int c = 0; c < kParcialColumns; ++c) grid->SetCells(c, r, grid->Cells(c, r + 1));
    if (grid->RowCount() > 2) grid->SetRowCount(grid->RowCount() - 1);
    else
        for (int c = 0; c < kParcialColumns; ++c) grid->SetCells(c, 1, QString());
}

// ---- Moves ------------------------------------------------------------------------------------

int TcadRecebParcialF::AskNumber(const QString& caption, int start, int max, bool& confirmed)
{
    TcadQtdeF keypad(this);
    keypad.Label9->SetCaption(caption);
    keypad.MaxQuantity = max;
    keypad.FlatEdit3->SetText(QString::number(start));
    keypad.ShowModal();
    confirmed = keypad.Confirmed;
    // The 0 returned on cancelling looks like a typed 0, so callers test confirmed first.
    return confirmed ? keypad.Quantity() : 0;
}

// Moves a row to the other grid, asking how many units when AsksQuantity says so, and leaves the
// cells and amounts to MoveQuantity. False means nothing moved: no such row, a line paid earlier,
// or a question cancelled or answered with 0.
bool TcadRecebParcialF::MoveRow(TStringGrid* source, int row)
{
    if (row < 1 || row >= source->RowCount() || source->Cells(0, row).isEmpty()) return false;
    const ParcialRules::TRow r = ParcialRules::FromCells(source->Rows(row));
    // Paid in an earlier payment: it stays paid.
    if (source == StringGrid2 && r.Mark == QLatin1String("X")) return false;
    double quantity = r.Qtde;
    if (ParcialRules::AsksQuantity(r)) {
        bool confirmed = false;
        const int n = AskNumber(QStringLiteral("Qtde. Transferida"), 1, int(r.Qtde), confirmed);
        if (!confirmed) return false;
        // The keypad checks the upper bound only, so a typed 0 arrives here as confirmed.
        if (n <= 0) {
            MessageDlg(kParcialInvalidQuantity, mtWarning, {mbOK});
            return false;
        }
        quantity = std::min<double>(n, r.Qtde);
    }
    return MoveQuantity(source, row, quantity);
}

bool TcadRecebParcialF::MoveQuantity(TStringGrid* source, int row, double quantity)
{
    TStringGrid* target = source == StringGrid1 ? StringGrid2 : StringGrid1;
    const int sign = source == StringGrid1 ? 1 : -1;
    // A copy of the row is needed because its cells are overwritten or removed below.
    const ParcialRules::TRow r = ParcialRules::FromCells(source->Rows(row));
    if (quantity >= r.Qtde) {
        Append(target, r);
        RemoveRow(source, row);
        SelectedAmount += ParcialRules::WholeAmount(r) * Currency(sign);
    } else {
        const ParcialRules::TSplit s = ParcialRules::Split(r, quantity);
        SetRow(source, row, s.Rest);
        Append(target, s.Moved);
        SelectedAmount += s.Amount * Currency(sign);
    }
    ShowReceived();
    return true;
}

// Only the text is capped: 45.00 selected with 40.00 remaining shows 40.00. SelectedAmount keeps
// the 45.00, so moving a line of 10.00 back gives 35.00.
void TcadRecebParcialF::ShowReceived() { FlatEdit2->SetText(ParcialMoney(std::min(SelectedAmount, RemainingAmount))); }

// Moves one person's share to the paid side and leaves the rest unpaid. One unit divided among 3
// moves 0.33 and keeps 0.67.
void TcadRecebParcialF::Dividir1Click(TObject*)
{
    const int row = StringGrid1->Row();
    if (row < 1 || StringGrid1->Cells(0, row).isEmpty()) return;
    bool confirmed = false;
    const int people = AskNumber(QStringLiteral("Quantidade"), 2, 99, confirmed);
    if (!confirmed) return;
    const ParcialRules::TRow r = ParcialRules::FromCells(StringGrid1->Rows(row));
    const double share = ParcialRules::Share(r.Qtde, people);
    // A share can round to nothing, as 0.01 among 3 people does, and a row of quantity 0 must not
    // be created.
    if (people <= 0 || share <= 0) {
        MessageDlg(kParcialInvalidQuantity, mtWarning, {mbOK});
        return;
    }
    // For one person the stored quantity is used, since the share has two decimals and would turn
    // 0.125 into 0.13.
    MoveQuantity(StringGrid1, row, people == 1 ? r.Qtde : share);
}

// Replaces the amount to receive with one person's part, also when moved lines had filled it in;
// the selection itself stays. For a bill of 110.00 with 40.00 paid and 3 people, "Total Mesa"
// gives 36.67 and "Restante" 23.33. A count of 0 or 1 gives 0.00.
void TcadRecebParcialF::DivideConta()
{
    if (FlatEdit24->Text().trimmed().isEmpty()) FlatEdit24->SetText(QStringLiteral("0"));
    const int people = FlatEdit24->Text().toInt();
    const Currency base = rbRestante->Checked() ? Bill() - recParcial_ : Bill();
    FlatEdit2->SetText(ParcialMoney(ParcialRules::Division(base, people)));
    FlatEdit2->SetFocus();
    FlatEdit2->selectAll();
}

// ---- Confirming and undoing -------------------------------------------------------------------

void TcadRecebParcialF::FlatButton1Click(TObject*)
{
    // The typed text decides the payment, not the selected lines, because the user may change the
    // amount after moving them. An empty field is refused here as not being a number.
    const std::optional<Currency> value = ParcialRules::ParseAmount(FlatEdit2->Text());
    if (!value) {
        MessageDlg(QStringLiteral("Valor inválido!"), mtError, {mbOK});
        FlatEdit2->SetFocus();
        return;
    }
    // Compared with the remainder including the waiter fee, the figure the user sees. "Não" is the
    // default answer, so a hasty Enter does not accept too high an amount.
    if (*value > ShownTotal() &&
        MessageDlg(QStringLiteral("Tem certeza que o valor é maior que o valor da comanda?"), mtConfirmation,
                   {mbYes, mbNo}, QString(), {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}},
                   mbNo) != mrYes) {
        FlatEdit2->SetFocus();
        return;
    }
    // Here the remainder stored with the sale counts, not the one on the label, so the two
    // comparisons can use different figures.
    switch (ParcialRules::Decide(*value, notaTotRestante_)) {
    case ParcialRules::TConfirm::Full:
        FullPayment = true;
        // A full payment covers the whole sale, so no single lines are handed over.
        PaidLines.clear();
        break;
    case ParcialRules::TConfirm::Zero:
        MessageDlg(QStringLiteral("O valor deve ser maior que zero!"), mtWarning, {mbOK});
        // Leaves the window open, as the results and the closing come after the switch.
        return;
    case ParcialRules::TConfirm::Partial:
        // Lines on the paid side from earlier payments are left out by their "X"; what goes along
        // is what was moved during this visit.
        PaidLines = ParcialRules::PaidLines(Rows(StringGrid2));
        PartialAmount = *value;
        break;
    }
    SetModalResult(mrOk);
    Close();
}

void TcadRecebParcialF::DesfazerRecebimento1Click(TObject*)
{
    const int row = DBGrid1->Row();
    // The grid has a blank row even without receipts, so both the list and the row are checked
    // before indexing.
    if (receipts_.isEmpty() || row < 1 || row > receipts_.size()) return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja desfazer?"), mtConfirmation, {mbYes, mbNo}, QString(),
                   {{mbYes, QStringLiteral("&Sim")}, {mbNo, QStringLiteral("&Não")}}, mbNo) != mrYes)
        return;
    // Money rows go only with the right or a supervisor's consent.
    bool allowed = false;
    // Without a loaded user record the right counts as missing, and consent has to be asked for.
    if (dadosF && dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty()) {
        TField* f = dadosF->qryUsuarios->FindField(QStringLiteral("EXCLUIR_RECEBER"));
        allowed = f && f->AsString() == QLatin1String("S");
    }
    // Cleared before the keypad asks, so that a code from an earlier consent is not taken for this
    // one.
    if (dadosF && !allowed) dadosF->AuthorisingUserCode = 0;
    // Where no keypad hook is installed nobody can consent, and the undo is refused.
    if (!allowed)
        allowed = PrincipalHooks::Keypad() && !PrincipalHooks::Keypad()(QStringLiteral("EXCLUIR_RECEBER"),
                                                                        QStringLiteral("DESFAZER RECEBIMENTO PARCIAL"));
    if (!allowed) return;
    // On a failure the grids and totals stay as shown, because they are reloaded only after
    // success.
    try {
        ParcialRules::UndoReceipt(*Banco, Sale, receipts_[row - 1].RectoCodigo, dadosF ? dadosF->UserCode : 0,
                                  dadosF ? dadosF->AuthorisingUserCode : 0);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    // Lets RegisterScreens know the stored sale has changed even if the window is then closed
    // without a payment.
    Undone = true;
    CarregaMesa(Sale);
    Abertura();
    MessageDlg(QStringLiteral("Removido com Sucesso!"), mtInformation, {mbOK});
}

void TcadRecebParcialF::StringGridDrawCell(TStringGrid* grid, int ACol, int ARow, const QRect& Rect, int State)
{
    TCanvas* canvas = grid->Canvas();
    if (!canvas) return;
    if (ARow >= 1) {
        const bool selected = State & gdSelected;
        // The grid without the focus shows its selected row like any other, so just one row looks
        // selected.
        if (selected && grid != activeGrid_) {
            canvas->Brush().SetColor(clWhite);
            canvas->Font().SetColor(clBlack);
        }
        // Comes after the white of the inactive grid so that its colours win: a line paid earlier
        // stays recognisable whether selected or not.
        if (grid == StringGrid2 && grid->Cells(kParcialMark, ARow) == QLatin1String("X")) {
            canvas->Brush().SetColor(selected ? kParcialPaidSelected : kParcialPaid);
            canvas->Font().SetColor(clBlack);
        }
    }
    canvas->FillRect(Rect);
    // The text starts lower in touch mode to suit the taller rows that FormShow sets there.
    canvas->TextOut(Rect.left() + 2, Rect.top() + (Touch() ? 15 : 2), grid->Cells(ACol, ARow));
}

// ---- Registration -----------------------------------------------------------------------------

namespace cadRecebParcial {

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TcadRecebParcialF"), [](TprincipalF& main) {
        TcadVendaMercadoF* pos = cadVendaMercadoF;
        auto& out = cadVendaMercadoHandOver::Partial();
        // Emptied before the early returns, so a visit without a point of sale or a current sale
        // cannot leave the previous payment's answer behind.
        out = {};
        if (!pos) return;
        TcadRecebParcialF screen(&main, pos->BancoDefault);
        screen.Sale = pos->CurrentSale();
        if (screen.Sale <= 0) return;
        screen.ShowModal();
        // The modal result is not consulted. FlatButton1Click sets these on confirming, so a
        // window just closed hands over neither an amount nor a full payment.
        out.Amount = screen.PartialAmount;
        out.FullPayment = screen.FullPayment;
        out.PaidLines = screen.PaidLines;
        out.Payer = screen.FlatEdit1->Text().trimmed();
        // After an undo without a new payment the point of sale would still show the old totals,
        // so the stored sale is shown again. When a payment was confirmed, this step is left out.
        if (screen.Undone && !(out.Amount > Currency() || out.FullPayment)) { pos->ShowStoredSale(screen.Sale, true); }
    });
}

} // namespace cadRecebParcial
