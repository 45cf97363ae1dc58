/*
 * Shows what a sale yields under each card payment plan of a chosen administrator. The opener
 * supplies GrossTotal and TotalCost before showing the form; FormShow then loads the
 * administrators, and each change of administrator or cash entry ends in Calcula, which reads the
 * rates, has cadAntecipacaoRules compute the table and fills the grid. The combo box and the
 * Administrators list run in parallel, so an item's index is also the index of its customer code.
 */
#include "sales/cadAntecipacaoU.h"

#include "core/DadosU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/cadAntecipacaoRules.h"

namespace {
QString AntecipacaoMoney(rtl::Currency c) { return rtl::FormatFloat(QStringLiteral("###,###,##0.00"), c.ToDouble()); }
} // namespace

// Without an explicit database the form uses the one of the data module, which must exist then.
TcadAntecipacaoF::TcadAntecipacaoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("cadAntecipacaoF"));
    SetCaption(QStringLiteral("Cálculo de Antecipação"));
    SetPosition(poScreenCenter);
    const vcl::TLabels label(this, 20);
    label(QStringLiteral("Administrador de cartão:"), 10, 12, 170);
    FlatComboBox1 = new TComboBox(this);
    FlatComboBox1->SetName(QStringLiteral("FlatComboBox1"));
    FlatComboBox1->SetStyle(csDropDownList);
    FlatComboBox1->SetBounds(180, 8, 260, 26);
    lblTotalBruto = label(QString(), 460, 12, 200);
    lblTotalCusto = label(QString(), 460, 36, 200);
    label(QStringLiteral("Vlr. Entrada em dinheiro:"), 10, 44, 170);
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->SetName(QStringLiteral("FlatEdit1"));
    FlatEdit1->SetMirav_Tipo(Tmiravtipo::Moeda);
    FlatEdit1->SetMirav_Value(0);
    FlatEdit1->SetBounds(180, 40, 120, 24);

    StringGrid1 = new TStringGrid(this);
    StringGrid1->SetName(QStringLiteral("StringGrid1"));
    StringGrid1->SetColCount(7);
    // One heading row plus the 13 rows of the computed table; the grid's height and the form's
    // height are both derived from these 14 rows.
    StringGrid1->SetRowCount(14);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetBounds(10, 74, 760, 14 * 26 + 4);
    const QStringList heads = {QStringLiteral("Parcelas"), QStringLiteral("Juros Parc."),  QStringLiteral("À Receber"),
                               QStringLiteral("Lucro"),    QStringLiteral("Juros Antec."), QStringLiteral("À Receber"),
                               QStringLiteral("Lucro")};
    for (int c = 0; c < 7; ++c) {
        StringGrid1->SetCells(c, 0, heads[c]);
        StringGrid1->SetColWidths(c, c == 0 ? 130 : 102);
    }
    // The captions are fixed, so they are written once here and Calcula fills only the columns to
    // their right.
    for (int r = 0; r < 13; ++r) StringGrid1->SetCells(0, r + 1, cadAntecipacaoRules::RowCaption(r));

    OnShow = [this](TObject* s) { FormShow(s); };
    FlatComboBox1->OnChange = [this](TObject* s) { FlatComboBox1Change(s); };
    FlatComboBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_RETURN) return;
        // Clears the key so that Enter is used up by the move to the entry field.
        k = 0;
        FlatEdit1->SetFocus();
    };
    // The edit may already have an exit handler of its own; it is kept and run first, since
    // assigning OnExit would otherwise replace it.
    auto previousExit = FlatEdit1->OnExit;
    FlatEdit1->OnExit = [this, previousExit](TObject* s) {
        if (previousExit) previousExit(s);
        FlatEdit1Exit(s);
    };
    SetClientSize(780, 74 + 14 * 26 + 14);
    DoCreate();
    // The combo box is still empty at this point, so this call fills the grid with zeros.
    Calcula();
}

// Runs on each showing, so the totals and the administrators are read anew.
void TcadAntecipacaoF::FormShow(TObject*)
{
    lblTotalBruto->SetCaption(QStringLiteral("Total Bruto: ") + AntecipacaoMoney(GrossTotal));
    lblTotalCusto->SetCaption(QStringLiteral("Total Custo: ") + AntecipacaoMoney(TotalCost));
    // Both lists are emptied together; clearing only one would pair names with the wrong codes.
    FlatComboBox1->Items().Clear();
    Administrators.clear();
    TQuery admins(db_);
    admins.SQL.Add(QStringLiteral("select clientes.cod_cliente,clientes.fantasia from clientes"));
    admins.SQL.Add(QStringLiteral("where clientes.cli_admcartao='S' and clientes.cli_status='ATIVO'"));
    // Column 2 is the name, so the list is alphabetical.
    admins.SQL.Add(QStringLiteral("order by 2"));
    admins.Open();
    for (; !admins.Eof(); admins.Next()) {
        FlatComboBox1->Items().Add(admins.FieldByName(QStringLiteral("FANTASIA"))->AsString());
        Administrators << admins.FieldByName(QStringLiteral("COD_CLIENTE"))->AsString();
    }
    // Selects the first administrator so that the table has figures at once; with none, the index
    // stays out of range and Calcula shows zeros.
    if (!Administrators.isEmpty()) FlatComboBox1->SetItemIndex(0);
    Calcula();
}

void TcadAntecipacaoF::FlatComboBox1Change(TObject*) { Calcula(); }

void TcadAntecipacaoF::FlatEdit1Exit(TObject*)
{
    // The typed text has to become the edit's value before Mirav_Value is read below.
    FlatEdit1->UpdateValue();
    const rtl::Currency entry(FlatEdit1->Mirav_Value());
    // The rule returns a different amount only when it rejects the entry. With a gross of 500, an
    // entry of 600 is reset to 0 and one of 500 stays.
    if (cadAntecipacaoRules::AcceptedEntry(entry, GrossTotal) != entry) FlatEdit1->SetMirav_Value(0);
    Calcula();
}

void TcadAntecipacaoF::Calcula()
{
    const int index = FlatComboBox1->ItemIndex();
    // No administrator selected: the amounts are set to zero so that figures from an earlier
    // choice don't remain.
    if (index < 0 || index >= Administrators.size()) {
        for (int r = 1; r <= 13; ++r)
            for (int c = 1; c < 7; ++c) StringGrid1->SetCells(c, r, QStringLiteral("0,00"));
        return;
    }
    cadAntecipacaoRules::TFees fees;
    TQuery taxa(db_);
    taxa.SQL.Add(QStringLiteral("select * from cad_taxa where cad_taxa.cod_cliente=:pCliente"));
    taxa.ParamByName(QStringLiteral("pCliente")).SetAsInteger(Administrators[index].toInt());
    taxa.Open();
    // An administrator without a rate row keeps the zero fees, so the net equals the gross in each
    // row.
    if (!taxa.IsEmpty()) {
        auto f = [&taxa](const char* name) { return taxa.FieldByName(QLatin1String(name))->AsFloat(); };
        fees = {f("TAXA_DEBITO"), f("TAXA_CREDITO"), f("TAXA_ATE6X"), f("TAXA_ATE12X"), f("TAXA_ANTECIPACAO")};
    }
    const auto table =
        cadAntecipacaoRules::Compute(GrossTotal, TotalCost, rtl::Currency(FlatEdit1->Mirav_Value()), fees);
    for (int r = 0; r < 13; ++r) {
        const auto& row = table[size_t(r)];
        const rtl::Currency values[] = {row.Fee, row.Net, row.Profit, row.PrepaymentFee, row.NetAfter, row.ProfitAfter};
        // Both indexes shift by one, past the caption column and the heading row: table row 0, the
        // debit plan, lands in grid row 1. The order of values must match the headings set in the
        // constructor.
        for (int c = 0; c < 6; ++c) StringGrid1->SetCells(c + 1, r + 1, AntecipacaoMoney(values[c]));
    }
}
