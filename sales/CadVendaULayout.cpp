// The document screen's layout by line of business, applied every time the screen is shown:
// tabs, line grid columns, masks and panels, and the values hidden under "OCULTARVALORES=SIM".

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"

// Gathers the line of business, modes and company switches, lets R::ShowLayout decide, then
// applies the result to tabs, grid, edits and panels. It runs repeatedly on the same controls, so
// a value set under a condition with no else stays from an earlier pass when the condition fails.
void TcadVendaF::LayoutRamoAtividade()
{
    namespace R = CadVendaRules;
    R::TLayoutInput in;
    in.LineOfBusiness = RamoAtividade();
    // Either this screen's own stay flag or the data module's is enough.
    in.StayMode = ModoEstadia || (dadosF && dadosF->ModoEstadia);
    in.PurchaseMode = principalF && principalF->PurchaseMode;
    TField* direction = tbClientes->Active() ? tbClientes->FindField(QStringLiteral("ENTRADA_SAIDA")) : nullptr;
    // The direction is read unless the dataset is empty and browsing. While a first row is being
    // inserted, IsEmpty may still be true but the state is not dsBrowse, so the value of the new
    // row counts.
    in.Entry = direction && !(tbClientes->IsEmpty() && tbClientes->State() == dsBrowse) &&
               direction->AsString().trimmed() == R::Valor::Entrada;
    in.SellsServices = CompanyText("EMPRESA_SERVICO") == QLatin1String("S");
    in.FiscalStock = CompanyText("EMPRESA_BO_ESTOQUE_FISCAL") == QLatin1String("S");
    in.HideValues = dadosF && dadosF->HideValues;
    in.OpenedAsSale = AbertoComoVenda;
    const R::TShowLayout l = R::ShowLayout(in);

    tsRemovidos->SetTabVisible(l.RemovedItems);
    mnuRemoverSelecionado->SetVisible(l.RemovedItems);
    btnDevolvCodigo->SetVisible(l.RemovedItems);
    btnDevolvSelecion->SetVisible(l.RemovedItems);
    try {
        // The dataset follows the tab, and is opened or closed only when its state differs, so
        // showing the screen again does not reopen it.
        if (l.RemovedItems && !tbRemovidoCondicional->Active()) tbRemovidoCondicional->Open();
        if (!l.RemovedItems && tbRemovidoCondicional->Active()) tbRemovidoCondicional->Close();
    } catch (const std::exception&) {
        // The tab stays empty; the layout goes on.
    }
    if (!l.EmployeeLabel.isEmpty()) lblFuncionario->SetCaption(l.EmployeeLabel);
    tsFormaPagamento->SetTabVisible(l.PaymentTab);
    tsReceber->SetTabVisible(l.InstalmentTab);
    // No else puts the former field back here; TrocaLabel also binds DBEdit1, so the later of the
    // two calls decides.
    if (l.RentalStay) DBEdit1->SetDataField(QStringLiteral("NR_ORCAMENTO"));
    suiDBCheckBox1->SetVisible(true);
    if (suiDBCheckBox1->DataField() != l.QuoteBoxField) suiDBCheckBox1->SetDataField(l.QuoteBoxField);
    // TrocaLabel also sets the visibility of Label47 and suiDBEdit15, so for those two the order
    // of the calls matters.
    for (TControl* c : std::initializer_list<TControl*>{Label47, suiDBEdit15, Label16, suiDBEdit8, lblFuncionario,
                                                        edtFuncionario, btnNovoFuncionario, edtDepartamento})
        c->SetVisible(l.HeaderLookups);
    // The check-in modes are only ever cleared here, on this form and on the main form together.
    if (l.ClearCheckIn) {
        CheckInCombinado = false;
        if (principalF) principalF->ModoCheckIn = false;
    }
    gridItens->SetReadOnly(!l.GridEditing);
    // design and l.Columns run in parallel: index i must mean the same column in both, and
    // l.Columns must be at least as long.
    const auto design = R::LineGridColumns();
    for (size_t i = 0; i < design.size(); ++i) {
        TColumn* c = gridItens->ColumnByField(design[i].Field);
        // A column that an earlier pass bound to another field is no longer found by its design
        // name, so it is taken by position: if design column 3 was rebound, Columns(3) is used.
        // This relies on the grid keeping the design order.
        if (!c) c = gridItens->Columns(int(i));
        const R::TLineColumn& want = l.Columns[i];
        if (c->FieldName() != want.Field) c->SetFieldName(want.Field);
        c->SetTitleCaption(want.Title);
        // A negative width means that the column keeps the width it has.
        if (want.Width >= 0) c->SetWidth(want.Width);
        c->SetVisible(want.Visible);
        // The format belongs to the dataset's field, not to the grid column, so it can be set only
        // while the lines are open.
        if (!want.DisplayFormat.isEmpty() && tbVendaItem->Active())
            if (TField* f = tbVendaItem->FindField(want.Field)) f->DisplayFormat = want.DisplayFormat;
    }
    for (TControl* c : std::initializer_list<TControl*>{edtRestante, lblRestante, edtTotalBruto, edtTotalLiquido})
        c->SetVisible(l.ValueEdits);
    // The mask for typing and the format for display change together; an empty format leaves both
    // as they are.
    if (!l.ValidityFormat.isEmpty()) {
        suiDBEdit8->SetEditMask(l.ValidityMask);
        if (TField* f = tbClientes->Active() ? tbClientes->FindField(QStringLiteral("VALIDADE_ORC")) : nullptr)
            f->DisplayFormat = l.ValidityFormat;
    }
    tsCelular->SetTabVisible(l.CelularTab);
    tsVeiculo->SetTabVisible(l.VeiculoTab);
    // The two panels exclude each other, and only the one being shown gets its height.
    pnlResumoEstadia->SetVisible(l.StaySummary);
    pnlTotais->SetVisible(!l.StaySummary);
    if (l.StaySummary) pnlResumoEstadia->SetHeight(95);
    else pnlTotais->SetHeight(132);
    if (!l.SaleDateFormat.isEmpty() && tbClientes->Active())
        for (const char* name : {"DT_VENDA", "NOTA_DT_ENTRADA"})
            if (TField* f = tbClientes->FindField(QLatin1String(name))) f->DisplayFormat = l.SaleDateFormat;
    // Unlike the validity mask, this one is applied even when the rules give no date format.
    edtDtVenda->SetEditMask(l.SaleDateMask);
    tsColunas->SetTabVisible(l.ColunasTab);
    mnuImprimirColunas->SetVisible(l.ColunasTab);
    try {
        // The dataset is opened when the tab needs it and is not closed here when the tab is
        // hidden.
        if (l.ColunasTab && !tbColunas->Active()) tbColunas->Open();
    } catch (const std::exception&) {
        // The tab stays empty; the layout goes on.
    }
}
