// The table transfer form: its grids, the moves between them and the save.

#include "pos/cadTransfereMesaU.h"

#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadTransfereMesaGrava.h"

namespace TR = cadTransfereMesaRules;

namespace TransfereMesaQtde {
// One request object for the whole program: the form fills it before opening the quantity screen
// and reads the answer from it afterwards, so only one question can be pending at a time.
TRequest& Request()
{
    static TRequest request;
    return request;
}
} // namespace TransfereMesaQtde

namespace {

// Shown both when a single move is refused and when the save is refused.
const QString kRefused = QStringLiteral("Impossível Transferir. Clique em Transfeir Todos!");
constexpr TColor kRed = 255;
constexpr TColor kPaidSelected = 3394560;
constexpr TColor kPaid = 9174884;
// One width per column of TColumn, in the same order; a column added there without a width here
// would get 0.
const int kWidths[TR::kColumns] = {245, 45, 51, 61, 3, 3, 64, 64, 64, 64};
const char* const kHeaders[4] = {"Produto", "Qtde", "Unit.", "Total"};

template <class C> C* MakeTransfer(QWidget* parent, const char* name)
{
    C* c = new C(parent);
    c->SetName(QString::fromLatin1(name));
    return c;
}

TStringGrid* MakeGrid(QWidget* parent, const char* name, int left)
{
    auto* g = MakeTransfer<TStringGrid>(parent, name);
    g->SetBounds(left, 96, 404, 330);
    g->SetColCount(TR::kColumns);
    g->SetRowCount(2);
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRowSelect);
    // The cells are painted by StringGridDrawCell, which needs the grid's own drawing out of the
    // way to colour the paid lines.
    g->SetDefaultDrawing(false);
    for (int c = 0; c < TR::kColumns; ++c) g->SetColWidths(c, kWidths[c]);
    return g;
}

} // namespace

// Builds the form in its waiting state: until a destination is accepted, the origin grid and the
// buttons are disabled and the destination side is covered.
TcadTransfereMesaF::TcadTransfereMesaF(QWidget* owner, TDatabase* db) : TForm(owner), Banco(db)
{
    setObjectName(QStringLiteral("cadTransfereMesaF"));
    SetCaption(QStringLiteral("Transferêcia de Mesa"));
    SetClientSize(936, 520);
    SetPosition(poScreenCenter);
    SetBorderStyle(bsDialog);
    SetKeyPreview(true);

    Label1 = MakeTransfer<TLabel>(this, "Label1");
    Label1->SetCaption(QStringLiteral("Mesa/Comanda de Origem"));
    Label1->SetBounds(8, 8, 200, 18);
    FlatEdit1 = MakeTransfer<TFlatEdit>(this, "FlatEdit1");
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatEdit1->SetBounds(8, 28, 120, 40);
    FlatEdit1->Font().SetSize(18);
    // The origin is fixed for the life of the dialog; the edit only displays it, and FlatEdit2Exit
    // compares the typed destination with it.
    FlatEdit1->SetEnabled(false);
    FlatEdit1->SetReadOnly(true);
    Label2 = MakeTransfer<TLabel>(this, "Label2");
    Label2->SetCaption(QStringLiteral("Mesa/Comanda de Destino"));
    Label2->SetBounds(524, 8, 200, 18);
    FlatEdit2 = MakeTransfer<TFlatEdit>(this, "FlatEdit2");
    FlatEdit2->SetMirav_Tipo(Tmiravtipo::Numero);
    FlatEdit2->SetBounds(524, 28, 120, 40);
    FlatEdit2->Font().SetSize(18);
    // Yellow marks the field still to be filled; AcceptDestination gives it the colours of
    // FlatEdit1.
    FlatEdit2->SetColorFlat(clYellow);
    FlatButton1 = MakeTransfer<TButton>(this, "FlatButton1");
    FlatButton1->SetCaption(QStringLiteral("OK"));
    FlatButton1->SetBounds(652, 28, 60, 40);

    StringGrid1 = MakeGrid(this, "StringGrid1", 8);
    StringGrid1->SetEnabled(false);
    StringGrid2 = MakeGrid(this, "StringGrid2", 524);
    Panel1 = MakeTransfer<TPanel>(this, "Panel1");
    // Same bounds as StringGrid2, so the panel hides that grid behind its prompt until
    // AcceptDestination removes it.
    Panel1->SetBounds(524, 96, 404, 330);
    Panel1->SetCaption(QStringLiteral("Favor informar a mesa/comanda de destino!"));
    Panel1->SetHint(QStringLiteral("Favor informar a mesa/comanda de destino!"));
    Panel1->SetShowHint(true);

    auto label = [this](const char* name, int left, int top) {
        TLabel* l = MakeTransfer<TLabel>(this, name);
        l->SetBounds(left, top, 200, 18);
        return l;
    };
    Label3 = label("Label3", 8, 432);
    Label4 = label("Label4", 8, 452);
    Label5 = label("Label5", 8, 472);
    Label6 = label("Label6", 524, 432);
    Label7 = label("Label7", 524, 452);
    Label8 = label("Label8", 524, 472);
    // The destination's amounts mean nothing before a table is chosen; AcceptDestination shows
    // them.
    for (TLabel* l : {Label6, Label7, Label8}) l->SetVisible(false);

    auto button = [this](const char* name, const char* caption, int top) {
        TButton* b = MakeTransfer<TButton>(this, name);
        b->SetCaption(QString::fromUtf8(caption));
        b->SetBounds(418, top, 100, 34);
        // Every button made here starts disabled. Accepting a destination enables the two that
        // include and the save; the two that return lines wait until the destination grid has
        // some.
        b->SetEnabled(false);
        return b;
    };
    // The moves sit between the two grids, the save below them.
    suiButton1 = button("suiButton1", "Incluir", 110);
    suiButton3 = button("suiButton3", "Retirar", 150);
    suiButton4 = button("suiButton4", "Inc.Todos", 200);
    suiButton5 = button("suiButton5", "Ret.Todos", 240);
    suiButton2 = button("suiButton2", "Salvar", 440);
    Panel2 = MakeTransfer<TPanel>(this, "Panel2");
    Panel2->SetCaption(QStringLiteral("Produtos"));
    Panel2->SetColor(clWhite);
    Panel2->SetBounds(730, 494, 96, 22);
    Panel3 = MakeTransfer<TPanel>(this, "Panel3");
    Panel3->SetCaption(QStringLiteral("Pagos"));
    // The same colour as the paid rows in the grids, so this panel serves as their legend.
    Panel3->SetColor(kPaid);
    Panel3->SetBounds(830, 494, 96, 22);

    TimerClose = new TTimer(this);
    TimerClose->SetName(QStringLiteral("TimerClose"));
    TimerClose->SetInterval(100);
    // Stays off unless FormShow finds no lines to transfer.
    TimerClose->SetEnabled(false);
    // Must follow the creation of the controls, since it assigns handlers through their pointers.
    Wire();
    DoCreate();
}

TcadTransfereMesaF::~TcadTransfereMesaF() = default;

void TcadTransfereMesaF::Wire()
{
    OnShow = [this](TObject* s) { FormShow(s); };
    TimerClose->OnTimer = [this](TObject* s) { TimerCloseTimer(s); };
    FlatEdit2->OnEnter = [this](TObject* s) { FlatEdit2Enter(s); };
    FlatEdit2->OnExit = [this](TObject* s) { FlatEdit2Exit(s); };
    FlatButton1->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    suiButton1->OnClick = [this](TObject* s) { suiButton1Click(s); };
    suiButton3->OnClick = [this](TObject* s) { suiButton3Click(s); };
    suiButton4->OnClick = [this](TObject* s) { suiButton4Click(s); };
    suiButton5->OnClick = [this](TObject* s) { suiButton5Click(s); };
    suiButton2->OnClick = [this](TObject* s) { suiButton2Click(s); };
    // Both grids get the same handlers, each bound to its own grid, to the opposite one and to the
    // button that moves lines out of it.
    for (TStringGrid* g : {StringGrid1, StringGrid2}) {
        TStringGrid* other = g == StringGrid1 ? StringGrid2 : StringGrid1;
        TButton* move = g == StringGrid1 ? suiButton1 : suiButton3;
        g->OnDrawCell = [this, g](TObject*, int c, int r, const TRect& rect, TGridDrawState st) {
            StringGridDrawCell(g, c, r, rect, st);
        };
        // Remembers the chosen row per grid, because the move buttons work on OriginRow and
        // DestinationRow and not on the grid's current row.
        g->OnSelectCell = [this, g](TObject*, int, int r, bool&) {
            if (g == StringGrid1) {
                OriginRow = r;
            } else {
                DestinationRow = r;
                if (!Empty(StringGrid2)) {
                    suiButton3->SetEnabled(true);
                    suiButton5->SetEnabled(true);
                }
            }
        };
        g->OnEnter = [this, g, other](TObject*) {
            ActiveGrid = g;
            // The selected row is drawn differently in the grid without focus, so the grid being
            // left has to be painted again.
            other->Repaint();
        };
        // Double click and Enter act as the grid's move button. The row is taken from the grid
        // again, as the remembered one can lag behind after a move, during which the selection
        // handlers are off. The header row is never taken, and a disabled button blocks the
        // shortcut too.
        auto take = [this, g, move] {
            const int r = g->Row();
            if (r >= 1) (g == StringGrid1 ? OriginRow : DestinationRow) = r;
            if (move->Enabled()) move->Click();
        };
        g->OnDblClick = [take](TObject*) { take(); };
        g->OnKeyDown = [take](TObject*, Word& key, TShiftState) {
            if (key == VK_RETURN) {
                // Clearing the key marks Enter as handled, so nothing else reacts to it.
                key = 0;
                take();
            }
        };
    }
}

// ---- Show -------------------------------------------------------------------------------------

void TcadTransfereMesaF::FormShow(TObject*)
{
    // Starts from a clean state on each show. OriginSale, OriginTotal and OriginPaid are used
    // below, so they must be set before the form is shown.
    DestinationSale = -1;
    OriginRow = 1;
    DestinationRow = 1;
    for (TStringGrid* g : {StringGrid1, StringGrid2}) {
        for (int c = 0; c < 4; ++c) g->SetCells(c, 0, QString::fromUtf8(kHeaders[c]));
        // The hidden columns still hold data the save depends on: sale, item, mark and residue
        // travel with each row.
        for (int c = 4; c < TR::kColumns; ++c) g->setColumnHidden(c, true);
        if (Touch) g->SetDefaultRowHeight(45);
    }
    CarregaMesa(OriginSale, StringGrid1);
    // A row count of 1 is the header alone, so there is nothing to transfer. The timer closes the
    // form shortly after, letting the show event finish first.
    if (StringGrid1->RowCount() == 1) TimerClose->SetEnabled(true);
    Origin.Total = OriginTotal;
    Origin.Paid = OriginPaid;
    Origin.Rest = Origin.Total - Origin.Paid;
    ShowAmounts(false);
}

void TcadTransfereMesaF::TimerCloseTimer(TObject*)
{
    // Stopped before closing so that it fires only once.
    TimerClose->SetEnabled(false);
    Close();
}

// Fills a grid with the sale's lines that have no cancelled quantity, in item order. A sale
// without such lines leaves the grid with only its header row, a state Empty does not recognise,
// so callers test the row count or bring it back to 2.
void TcadTransfereMesaF::CarregaMesa(int sale, TStringGrid* grid)
{
    grid->SetRowCount(2);
    for (int c = 0; c < TR::kColumns; ++c) grid->SetCells(c, 1, QString());
    TQuery q(Banco);
    q.SQL.Add(QStringLiteral("SELECT VENDAITEM.COD_VENDAITEM,VENDAITEM.NOTA_FISCAL,"));
    q.SQL.Add(
        QStringLiteral("VENDAITEM.SERVICO,VENDAITEM.QTDE,VENDAITEM.VL_VENDIDO,VENDAITEM.UNIDADE,VENDAITEM.QTDE_PAGA"));
    q.SQL.Add(QStringLiteral("FROM VENDAITEM WHERE COALESCE(VENDAITEM.QTDECANCELADA,0)=0"));
    q.SQL.Add(QStringLiteral("AND VENDAITEM.NOTA_FISCAL=:pNota"));
    q.SQL.Add(QStringLiteral("ORDER BY VENDAITEM.COD_VENDAITEM"));
    q.ParamByName(QStringLiteral("pNota")).SetAsInteger(sale);
    q.Open();
    QList<QStringList> rows;
    // A line counts as paid as soon as QTDE_PAGA is not null, whatever its value.
    for (; !q.Eof(); q.Next())
        rows << TR::LineRow(q.FieldByName(QStringLiteral("SERVICO"))->AsString(),
                            q.FieldByName(QStringLiteral("QTDE"))->AsFloat(),
                            q.FieldByName(QStringLiteral("VL_VENDIDO"))->AsFloat(),
                            q.FieldByName(QStringLiteral("UNIDADE"))->AsString(),
                            q.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger(),
                            q.FieldByName(QStringLiteral("COD_VENDAITEM"))->AsInteger(),
                            !q.FieldByName(QStringLiteral("QTDE_PAGA"))->IsNull());
    grid->SetRowCount(rows.size() + 1);
    for (int i = 0; i < rows.size(); ++i) SetRow(grid, i + 1, rows[i]);
}

void TcadTransfereMesaF::SetRow(TStringGrid* grid, int row, const QStringList& cells)
{
    // Cells missing from a short list are blanked, so nothing of the row's earlier content
    // remains.
    for (int c = 0; c < TR::kColumns; ++c) grid->SetCells(c, row, c < cells.size() ? cells[c] : QString());
}

// An empty grid keeps one blank row under the header. The product cell decides, as it does in
// GridRows and in the planning of the writes.
bool TcadTransfereMesaF::Empty(TStringGrid* grid)
{
    return grid->RowCount() == 2 && grid->Cells(TR::cProduto, 1).isEmpty();
}

QList<QStringList> TcadTransfereMesaF::GridRows(TStringGrid* grid)
{
    QList<QStringList> rows;
    // Stops at the first blank product, so the placeholder row of an empty grid gives no rows.
    for (int r = 1; r < grid->RowCount() && !grid->Cells(TR::cProduto, r).isEmpty(); ++r) rows << grid->Rows(r);
    return rows;
}

void TcadTransfereMesaF::ShowAmounts(bool afterMove)
{
    // Reads only Origin and Destination, so a change to either shows after the next call. The flag
    // merely switches the caption of the paid amount.
    Label3->SetCaption(TR::TotalText(Origin));
    Label4->SetCaption(TR::PaidText(Origin, afterMove));
    Label5->SetCaption(TR::RestText(Origin));
    Label6->SetCaption(TR::TotalText(Destination));
    Label7->SetCaption(TR::PaidText(Destination, afterMove));
    Label8->SetCaption(TR::RestText(Destination));
}

// ---- Destination ------------------------------------------------------------------------------

void TcadTransfereMesaF::FlatEdit2Enter(TObject*) { DestinationTextAtEntry = FlatEdit2->Text(); }

// Opens the form for moves. It can run twice for one destination, from the exit handler and again
// from the OK button, with the same result.
void TcadTransfereMesaF::AcceptDestination()
{
    Panel1->SetVisible(false);
    for (TLabel* l : {Label6, Label7, Label8}) l->SetVisible(true);
    FlatEdit2->SetColorFlat(FlatEdit1->ColorFlat());
    FlatEdit2->SetColorFocused(FlatEdit1->ColorFocused());
    // The list type is spelled out because a braced list of different pointer types has no common
    // type to deduce.
    for (TControl* c : std::initializer_list<TControl*>{StringGrid1, suiButton1, suiButton4, suiButton2})
        c->SetEnabled(true);
}

// Validates the typed table, then loads its open bill or prepares for a new one. A blank entry or
// the origin's own table is refused: the edit turns red, gets back the text it had on entry and
// keeps the focus.
void TcadTransfereMesaF::FlatEdit2Exit(TObject*)
{
    const QString typed = FlatEdit2->Text().trimmed();
    // Compared as numbers, so 07 is the same table as 7. A blank origin never matches, though it
    // would convert to 0.
    const bool same = !typed.isEmpty() && typed.toLongLong() == FlatEdit1->Text().trimmed().toLongLong() &&
                      !FlatEdit1->Text().trimmed().isEmpty();
    if (typed.isEmpty() || same) {
        FlatEdit2->SetColorFlat(kRed);
        FlatEdit2->SetColorFocused(kRed);
        FlatEdit2->SetText(DestinationTextAtEntry);
        FlatEdit2->SetFocus();
        if (same) FlatEdit2->SelectAll();
        return;
    }
    AcceptDestination();
    TQuery q(Banco);
    q.SQL.Add(
        QStringLiteral("SELECT VENDA.NOTA_FISCAL,TOTAL_LIQUIDO,NOTA_TOT_REC_PARCIAL,coalesce(VENDA_ENTREGAR,'N') as "
                       "VENDA_ENTREGAR,NOTA_IDENTIFICACAO FROM VENDA"));
    q.SQL.Add(QStringLiteral("left join clientes on (venda.cod_cliente=clientes.cod_cliente)"));
    q.SQL.Add(
        QStringLiteral("where ((((venda.nota_mesa > 0)or(venda.nota_mesa < 0))and(venda.nota_mesa is not null)) or "
                       "((venda.nota_identificacao is not null)and(venda.nota_identificacao<>'')))"));
    q.SQL.Add(QStringLiteral("and VENDA.FORMA_PAGAMENTO is null"));
    q.SQL.Add(QStringLiteral("and coalesce(VENDA.excluido,'')=''"));
    // The not applies to the whole comparison: bills whose total and partial payment add up to
    // zero are left out.
    q.SQL.Add(QStringLiteral("and (not venda.total_liquido+coalesce(venda.NOTA_TOT_REC_PARCIAL,0)=0)"));
    q.SQL.Add(QStringLiteral("and venda.nota_mesa=:pMesa"));
    if (PartnerCashNumber >= 1)
        q.SQL.Add(QStringLiteral("AND "
                                 "((VENDA.ECF_CODIGO=:pECF)or(VENDA.ECF_CODIGO=:pECF2)or(VENDA.ECF_CODIGO2=:pECF)or("
                                 "VENDA.ECF_CODIGO2=:pECF2))"));
    q.ParamByName(QStringLiteral("pMesa")).SetAsInteger(typed.toInt());
    // Bound only under the same condition that added the clause, since the statement has no such
    // parameters otherwise.
    if (PartnerCashNumber >= 1) {
        q.ParamByName(QStringLiteral("pECF")).SetAsInteger(PartnerCashNumber);
        q.ParamByName(QStringLiteral("pECF2")).SetAsInteger(StationEcf);
    }
    q.Open();
    // No open bill at that table: -1 makes the save create a sale, and the amounts, rows and
    // delivery flag of an earlier choice are cleared so they cannot mix with it.
    if (q.IsEmpty()) {
        DestinationDeliveryOrNamed = false;
        DestinationSale = -1;
        Destination = TR::TSide();
        suiButton3->SetEnabled(false);
        suiButton5->SetEnabled(false);
        StringGrid2->SetRowCount(2);
        for (int c = 0; c < TR::kColumns; ++c) StringGrid2->SetCells(c, 1, QString());
    } else {
        // A bill counts as delivery or named by either sign; together with the rests at save time
        // this settles whose delivery data is kept.
        DestinationDeliveryOrNamed =
            q.FieldByName(QStringLiteral("VENDA_ENTREGAR"))->AsString() == QLatin1String("S") ||
            !q.FieldByName(QStringLiteral("NOTA_IDENTIFICACAO"))->AsString().isEmpty();
        DestinationSale = q.FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
        // The amounts come from the sale itself and not from adding up the loaded lines. Only the
        // first bill found is used.
        Destination.Total = q.FieldByName(QStringLiteral("TOTAL_LIQUIDO"))->AsFloat();
        Destination.Paid = q.FieldByName(QStringLiteral("NOTA_TOT_REC_PARCIAL"))->AsFloat();
        Destination.Rest = Destination.Total - Destination.Paid;
        DestinationRow = 1;
        CarregaMesa(DestinationSale, StringGrid2);
        // A sale that loads only its header row counts as empty.
        if (StringGrid2->RowCount() < 2) StringGrid2->SetRowCount(2);
        const bool lines = !Empty(StringGrid2);
        suiButton3->SetEnabled(lines);
        suiButton5->SetEnabled(lines);
    }
    ShowAmounts(false);
    StringGrid1->SetFocus();
}

// Leaves checking and loading to the exit handler, then looks at the text again, because that
// handler may have put back an earlier value. If that is blank or the origin's, the focus returns
// to the edit.
void TcadTransfereMesaF::FlatButton1Click(TObject*)
{
    FlatEdit2Exit(FlatEdit2);
    if (!FlatEdit2->Text().trimmed().isEmpty() && FlatEdit2->Text().trimmed() != FlatEdit1->Text().trimmed()) {
        AcceptDestination();
        StringGrid1->SetFocus();
    } else {
        FlatEdit2->SetFocus();
    }
}

// ---- Moves ------------------------------------------------------------------------------------

bool TcadTransfereMesaF::MoveTransferRow(TStringGrid* source, TStringGrid* target, int row, bool all)
{
    // From the first move on the destination is locked: choosing another table would reload the
    // second grid and lose the rows moved into it.
    FlatEdit2->SetEnabled(false);
    FlatButton1->SetVisible(false);
    const QStringList cells = source->Rows(row);
    const double q0 = TR::CellNumber(cells[TR::cQtde]);
    double q = q0;
    // Without the main form or the quantity screen no question is asked and the whole row moves.
    if (TR::AsksQuantity(cells, all) && principalF && PrincipalScreens::Available(QStringLiteral("TcadQtdeF"))) {
        TransfereMesaQtde::TRequest& ask = TransfereMesaQtde::Request();
        // Filled anew for each question, because the object is shared and still holds the previous
        // answer.
        ask = {QStringLiteral("Qtde. Transferida"), q0, q0, false};
        PrincipalScreens::Open(QStringLiteral("TcadQtdeF"), *principalF);
        // Nothing moves for a cancelled keypad, nor for a quantity outside 1 to the line's.
        if (!ask.Confirmed || ask.Value <= 0 || ask.Value > q0) return false;
        q = ask.Value;
    }
    TR::TSide& from = source == StringGrid1 ? Origin : Destination;
    TR::TSide& to = source == StringGrid1 ? Destination : Origin;
    const TR::TSide fromBefore = from, toBefore = to;
    const rtl::Currency v(TR::MovedValue(cells, q));
    // Only the rests change; payments stay where they are. With a total of 50 and 20 paid, moving
    // 10 takes the rest from 30 to 20, and Recompute then makes the total 40.
    from.Rest -= v;
    to.Rest += v;
    // With two or more lines in the source, a move that would leave less than was already paid is
    // undone. The last line may go, as the payment follows it when the side empties. If only part
    // of it went, SaveAllowed still stops a negative rest. Moving everything skips the test, since
    // the rest can dip below zero before the last row leaves.
    if (from.Rest < rtl::Currency(0) && source->RowCount() >= 3 && !all) {
        from = fromBefore;
        to = toBefore;
        MessageDlg(kRefused, mtWarning, {mbOK});
        return false;
    }
    from.Recompute();
    to.Recompute();
    ShowAmounts(true);
    // An empty target has a blank row to fill; otherwise a row is appended.
    if (!Empty(target)) target->SetRowCount(target->RowCount() + 1);
    const int last = target->RowCount() - 1;
    if (q != q0) {
        const TR::TSplit split = TR::Split(cells, q);
        SetRow(target, last, split.Target);
        // The reduced remainder replaces the source row in place, so the row must not be deleted
        // afterwards.
        SetRow(source, row, split.Source);
        return false;
    }
    SetRow(target, last, cells);
    return true;
}

// Closes the gap by shifting the rows below up by one; the last remaining row is blanked instead
// of removed, which is the form Empty expects. Call it after the row has been copied to the
// target.
void TcadTransfereMesaF::DeleteTransferRow(TStringGrid* grid, int row)
{
    for (int r = row; r < grid->RowCount() - 1; ++r) SetRow(grid, r, grid->Rows(r + 1));
    if (grid->RowCount() > 2) grid->SetRowCount(grid->RowCount() - 1);
    else
        for (int c = 0; c < TR::kColumns; ++c) grid->SetCells(c, 1, QString());
    // A side that has just lost its last row passes on its payments. They stay with the other side
    // even if lines are returned later, unless that side is emptied in turn.
    if (Empty(StringGrid1)) TR::HandOverPaid(Origin, Destination);
    if (Empty(StringGrid2)) TR::HandOverPaid(Destination, Origin);
    if (Empty(StringGrid1) || Empty(StringGrid2)) ShowAmounts(true);
}

void TcadTransfereMesaF::suiButton1Click(TObject*)
{
    // The selection handlers are taken off while rows are added and removed, so that a selection
    // event cannot change the row being moved. Both are put back at the end.
    const auto s1 = StringGrid1->OnSelectCell, s2 = StringGrid2->OnSelectCell;
    StringGrid1->OnSelectCell = nullptr;
    StringGrid2->OnSelectCell = nullptr;
    // The conditions run in order: the move happens only for a row inside the grid, and the
    // deletion only when the move reports a whole row.
    if (!Empty(StringGrid1) && OriginRow >= 1 && OriginRow < StringGrid1->RowCount() &&
        MoveTransferRow(StringGrid1, StringGrid2, OriginRow, false))
        DeleteTransferRow(StringGrid1, OriginRow);
    suiButton3->SetEnabled(true);
    suiButton5->SetEnabled(true);
    if (Empty(StringGrid1)) {
        suiButton1->SetEnabled(false);
        suiButton4->SetEnabled(false);
    }
    // Deleting the bottom row leaves the index one past the end: with 3 lines and row 3 gone the
    // row count is 3, so the index steps back to 2.
    if (OriginRow == StringGrid1->RowCount()) OriginRow = StringGrid1->RowCount() - 1;
    StringGrid1->OnSelectCell = s1;
    StringGrid2->OnSelectCell = s2;
}

// The mirror of suiButton1Click, with DestinationRow as the row and the origin grid as the target.
void TcadTransfereMesaF::suiButton3Click(TObject*)
{
    const auto s1 = StringGrid1->OnSelectCell, s2 = StringGrid2->OnSelectCell;
    StringGrid1->OnSelectCell = nullptr;
    StringGrid2->OnSelectCell = nullptr;
    if (!Empty(StringGrid2) && DestinationRow >= 1 && DestinationRow < StringGrid2->RowCount() &&
        MoveTransferRow(StringGrid2, StringGrid1, DestinationRow, false))
        DeleteTransferRow(StringGrid2, DestinationRow);
    suiButton1->SetEnabled(true);
    suiButton4->SetEnabled(true);
    if (Empty(StringGrid2)) {
        suiButton3->SetEnabled(false);
        suiButton5->SetEnabled(false);
    }
    if (DestinationRow == StringGrid2->RowCount()) DestinationRow = StringGrid2->RowCount() - 1;
    StringGrid1->OnSelectCell = s1;
    StringGrid2->OnSelectCell = s2;
}

void TcadTransfereMesaF::suiButton4Click(TObject*)
{
    OriginRow = 1;
    while (!Empty(StringGrid1) && StringGrid1->RowCount() > 1) {
        // The result can be ignored: with the flag set no quantity is asked and no refusal
        // applies, so the row always moves whole. Deleting row 1 each time is what ends the loop.
        MoveTransferRow(StringGrid1, StringGrid2, 1, true);
        DeleteTransferRow(StringGrid1, 1);
    }
    suiButton1->SetEnabled(false);
    suiButton4->SetEnabled(false);
    suiButton3->SetEnabled(true);
    suiButton5->SetEnabled(true);
}

void TcadTransfereMesaF::suiButton5Click(TObject*)
{
    DestinationRow = 1;
    // Returns every row in the destination grid, including those that were the destination's own.
    // When it empties, its payments go to the origin as well.
    while (!Empty(StringGrid2) && StringGrid2->RowCount() > 1) {
        MoveTransferRow(StringGrid2, StringGrid1, 1, true);
        DeleteTransferRow(StringGrid2, 1);
    }
    suiButton1->SetEnabled(true);
    suiButton4->SetEnabled(true);
    suiButton3->SetEnabled(false);
    suiButton5->SetEnabled(false);
}

// ---- Drawing ----------------------------------------------------------------------------------

void TcadTransfereMesaF::StringGridDrawCell(TStringGrid* grid, int ACol, int ARow, const QRect& Rect, int State)
{
    TCanvas* canvas = grid->Canvas();
    if (!canvas) return;
    if (ARow >= 1) {
        const bool selected = State & gdSelected;
        // A selected row in the grid without focus is drawn as a plain one, so only one grid
        // appears to have a selection.
        if (selected && grid != ActiveGrid) {
            canvas->Brush().SetColor(clWhite);
            canvas->Font().SetColor(clBlack);
        }
        // Comes after the plain colours so that a paid line keeps its own colour in either grid,
        // with a second shade when selected.
        if (grid->Cells(TR::cPago, ARow) == QLatin1String("X")) {
            canvas->Brush().SetColor(selected ? kPaidSelected : kPaid);
            canvas->Font().SetColor(clBlack);
        }
    }
    // Fills before writing, as the fill would otherwise cover the text. The larger offset for
    // touch goes with the taller rows set in FormShow.
    canvas->FillRect(Rect);
    canvas->TextOut(Rect.left() + 2, Rect.top() + (Touch ? 15 : 2), grid->Cells(ACol, ARow));
}

// ---- Save -------------------------------------------------------------------------------------

void TcadTransfereMesaF::suiButton2Click(TObject*)
{
    // Uses the rests as the moves left them; an emptied origin stands at zero here, after its
    // payments were handed over.
    const TR::TDeliveryMode mode =
        TR::DeliveryMode(DestinationDeliveryOrNamed, OriginDeliveryOrNamed, Origin.Rest, Destination.Rest);
    // The checks come first: a refused save writes nothing, not even the destination's sale.
    if (!TR::SaveAllowed(Origin, Empty(StringGrid1), Destination, Empty(StringGrid2))) {
        MessageDlg(kRefused, mtWarning, {mbOK});
        return;
    }
    // Put back after a failure, so that a new attempt still sees -1 when the sale has yet to be
    // created.
    const int destinationBefore = DestinationSale;
    try {
        SaveTransfer(mode);
    } catch (const std::exception& e) {
        DestinationSale = destinationBefore;
        MessageDlg(QString::fromUtf8(e.what()), mtError, {mbOK});
        return;
    }
    MessageDlg(QStringLiteral("Mesa alterada com sucesso!"), mtInformation, {mbOK}, QStringLiteral("Informação"));
    // Set only after a successful save; a refused or failed one leaves the form open with its rows
    // as they were.
    changed = true;
    Close();
}

void TcadTransfereMesaF::SaveTransfer(TR::TDeliveryMode mode)
{
    // Everything the write needs is read from the screen first; the routine reads none of it.
    cadTransfereMesaGrava::TTransfer t;
    t.OriginSale = OriginSale;
    t.DestinationSale = DestinationSale;
    t.Table = FlatEdit2->Text().trimmed().toInt();
    // The header is asked for only when a sale has to be created and the callback is set;
    // otherwise the optional stays empty.
    if (DestinationSale == -1 && NewSaleHeader) t.NewSaleHeader = NewSaleHeader();
    t.OriginRows = GridRows(StringGrid1);
    t.DestinationRows = GridRows(StringGrid2);
    t.OriginEmpty = Empty(StringGrid1);
    t.DestinationEmpty = Empty(StringGrid2);
    // These are the amounts after any handover, so an emptied side comes with 0 paid and the other
    // with both payments.
    t.OriginPaid = Origin.Paid;
    t.DestinationPaid = Destination.Paid;
    t.Mode = mode;
    // The key returned replaces -1 when a new sale was created. An exception leaves the field
    // untouched and is reported by suiButton2Click.
    DestinationSale = cadTransfereMesaGrava::Save(*Banco, t);
}
