/*
 * Lets the user pick or type a commission percentage for one employee. The constructor loads the
 * employee's rates once into kinds_ and fills the grid from it; moving to a row copies its rate
 * into the edit, where it can still be changed. Confirming turns that text into ChosenPct and
 * closes the form, so the caller reads ChosenPct afterwards.
 */
#include "finance/cash/cadComissaoChequeU.h"

#include "platform/rtl/Currency.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

TcadComissaoChequeF::TcadComissaoChequeF(QWidget* owner, TDatabase* db, int codFuncionario) : TForm(owner)
{
    setObjectName(QStringLiteral("cadComissaoChequeF"));
    SetCaption(QStringLiteral("Selecione a comissão"));
    SetClientSize(300, 240);
    SetPosition(poScreenCenter);
    kinds_ = cadLancaChequesRules::Kinds(cadLancaChequesRules::EmployeeRates(*db, codFuncionario));

    auto* titulo = new TLabel(this);
    titulo->SetCaption(QStringLiteral("Lista de Comissão"));
    titulo->SetBounds(10, 8, 200, 18);
    suiDBGrid1 = new TStringGrid(this);
    suiDBGrid1->SetName(QStringLiteral("suiDBGrid1"));
    suiDBGrid1->SetBounds(10, 28, 280, 130);
    suiDBGrid1->SetColCount(2);
    suiDBGrid1->SetFixedRows(1);
    // Row 0 holds the titles, so kinds_[i] stands in grid row i + 1; qryComissaoAfterScroll()
    // takes the 1 off again.
    suiDBGrid1->SetRowCount(int(kinds_.size()) + 1);
    suiDBGrid1->SetCells(0, 0, QStringLiteral("Tipo"));
    suiDBGrid1->SetCells(1, 0, QStringLiteral("Comissão"));
    suiDBGrid1->SetColWidths(0, 130);
    suiDBGrid1->SetColWidths(1, 120);
    for (int i = 0; i < kinds_.size(); ++i) {
        suiDBGrid1->SetCells(0, i + 1, kinds_[i].Tipo);
        suiDBGrid1->SetCells(1, i + 1, rtl::FormatCurr(QStringLiteral("###,###,##0.00"), kinds_[i].Pct));
    }
    suiDBGrid1->OnSelectCell = [this](TObject*, int, int row, bool&) { qryComissaoAfterScroll(row); };
    auto* rotulo = new TLabel(this);
    rotulo->SetCaption(QStringLiteral("Comissão:"));
    rotulo->SetBounds(10, 170, 80, 18);
    FlatEdit1 = new TEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetBounds(10, 188, 120, 24);
    FlatEdit1->SetText(QStringLiteral("0,00"));
    suiButton44 = new TButton(this);
    suiButton44->SetName(QStringLiteral("suiButton44"));
    suiButton44->SetCaption(QStringLiteral("&CONFIRMAR"));
    suiButton44->SetBounds(160, 188, 130, 26);
    suiButton44->OnClick = [this](TObject* s) { suiButton44Click(s); };
    suiDBGrid1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN) return;
        FlatEdit1->SetFocus();
        key = 0;
    };
    FlatEdit1->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        if (key != VK_RETURN) return;
        suiButton44->Click();
        key = 0;
    };
    if (!kinds_.isEmpty()) {
        suiDBGrid1->SetRow(1);
        // Called directly as well, so that the edit shows the first rate even if setting the row
        // raises no event.
        qryComissaoAfterScroll(1);
    }
}

TcadComissaoChequeF::~TcadComissaoChequeF() = default;

void TcadComissaoChequeF::qryComissaoAfterScroll(int row)
{
    // Leaves the edit as it is for the title row or a row past the list.
    if (row < 1 || row > kinds_.size()) return;
    FlatEdit1->SetText(rtl::FormatCurr(QStringLiteral("###,###,##0.00"), kinds_[row - 1].Pct));
}

void TcadComissaoChequeF::suiButton44Click(TObject*)
{
    // Dots count as thousands separators and are removed before parsing: 1.234,50 becomes 1234,50.
    // Text that is no number gives 0.
    ChosenPct = cadLancaChequesRules::ConfirmedPct(QString(FlatEdit1->Text()).remove(QLatin1Char('.')));
    Close();
}
