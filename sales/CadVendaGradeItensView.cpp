/*
 * Connects the item grid, its buttons and its popup menu to the sale's commands. TView finds the
 * controls by name, reads the state of the header and line datasets, and leaves the actual work to
 * the callbacks in THost. Botoes and Menu take their enabled states from the same
 * CadVendaItensRules::Comandos, which keeps buttons and menu in agreement. Tecla in turn relies on
 * the button states that Botoes has set.
 */
#include "sales/CadVendaGradeItensView.h"

#include "platform/data/DBTables.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaItensRules.h"
#include "sales/CadVendaMoneyRows.h"
#include "sales/CadVendaMoneyRules.h"

namespace CadVendaGradeItens {

namespace {

// The control type is deduced from the field, so a call needs only the member and its name in the
// form.
template <class T> void Find(const QObject& owner, T*& field, const char* name)
{
    vcl::AssignField(field, vcl::detail::FindFormObject(owner, name), name, name);
}

} // namespace

void TUi::Setup(const QObject& owner)
{
    Find(owner, gridItens, "gridItens");
    Find(owner, pnlBotoesItens, "pnlBotoesItens");
    Find(owner, btnIncluirItem, "btnIncluirItem");
    Find(owner, btnAlterarItem, "btnAlterarItem");
    Find(owner, btnExcluirItem, "btnExcluirItem");
    Find(owner, btnDevolvCodigo, "btnDevolvCodigo");
    Find(owner, btnDevolvSelecion, "btnDevolvSelecion");
    Find(owner, btnFaturar, "btnFaturar");
    vcl::AssignMenu(mnuIncluirItem, owner, "mnuIncluirItem", "mnuIncluirItem");
    // The order matters: Menu addresses these entries by index, 1 for changing and 2 for deleting.
    // Entry 0 is the same menu item as mnuIncluirItem.
    const char* const lines[] = {"mnuIncluirItem", "mnuAlterarItem", "mnuExcluirItem", "mnuCancelarItem"};
    for (int i = 0; i < 4; ++i) vcl::AssignMenu(mnuLinhas[i], owner, lines[i], lines[i]);
    vcl::AssignMenu(mnuAlterarQuantidade, owner, "mnuAlterarQuantidade", "mnuAlterarQuantidade");
    vcl::AssignMenu(mnuRemoverSelecionado, owner, "mnuRemoverSelecionado", "mnuRemoverSelecionado");
}

TView::TView(const QObject& owner, TDataSet* header, TDataSet* lines, THost host)
    : header_(header), lines_(lines), host_(std::move(host))
{
    Ui.Setup(owner);
}

void TView::Desenha(bool selected)
{
    TCanvas* canvas = Ui.gridItens->Canvas();
    if (!canvas || !lines_->Active() || lines_->IsEmpty()) return;
    const CadVendaMoneyRules::TLineCellStyle style = CadVendaMoneyRows::CellStyle(lines_, selected);
    // A negative colour means no override and leaves the canvas colour as it is. Bold is set in
    // both directions.
    if (style.Background >= 0) canvas->Brush().SetColor(TColor(style.Background));
    if (style.Font >= 0) canvas->Font().SetColor(TColor(style.Font));
    canvas->Font().SetBold(style.Bold);
}

void TView::DuploClique()
{
    if (!header_->Active() || !host_.Editando()) return;
    // A line whose SERVICO is blank counts as not yet described, so a double click on it starts an
    // inclusion, as it does on an empty grid.
    const bool described = lines_->Active() && !lines_->IsEmpty() &&
                           !lines_->FieldByName(QStringLiteral("SERVICO"))->AsString().trimmed().isEmpty();
    if (described) host_.Alterar();
    else host_.Incluir();
}

void TView::Tecla(uint16_t& key, bool ctrl)
{
    if (key == VK_DELETE) {
        if (!header_->Active() || !host_.Editando()) return;
        key = 0;
        // Delete acts as a click on the return button when that button could really be clicked,
        // which includes its panel being enabled; otherwise it asks the host to delete the item.
        if (Ui.btnDevolvSelecion->Enabled() && Ui.btnDevolvSelecion->Visible() && Ui.pnlBotoesItens->Enabled() &&
            host_.Aberto())
            Ui.btnDevolvSelecion->Click();
        else host_.Excluir();
        return;
    }
    if (key == 'A' && ctrl) {
        key = 0;
        if (!lines_->Active() || lines_->IsEmpty()) return;
        // Rows are selected by position, 0 to count - 1, without moving through the dataset.
        const int count = lines_->RecordCount();
        for (int row = 0; row < count; ++row) Ui.gridItens->SelectRow(row, true);
    }
}

void TView::Botoes()
{
    const CadVendaItensRules::TComandos c =
        CadVendaItensRules::Comandos(host_.Editando(), lines_->Active() && !lines_->IsEmpty(), host_.ComFormulario());
    Ui.btnIncluirItem->SetEnabled(c.Incluir);
    Ui.btnFaturar->SetEnabled(c.Aberto);
    Ui.btnAlterarItem->SetEnabled(c.Alterar);
    // The return buttons act on existing lines, so they share the condition for deleting.
    for (TButton* b : {Ui.btnExcluirItem, Ui.btnDevolvCodigo, Ui.btnDevolvSelecion}) b->SetEnabled(c.Excluir);
    Ui.mnuIncluirItem->SetEnabled(c.Incluir);
}

// Takes the open state from the caller, where Botoes asks the host. Of the cancel entry only the
// visibility is set here, and of mnuRemoverSelecionado only the enabled state.
void TView::Menu(bool itemsPage, bool open)
{
    for (TMenuItem* m : Ui.mnuLinhas) m->SetVisible(itemsPage);
    Ui.mnuAlterarQuantidade->SetVisible(itemsPage);
    const bool lines = lines_->Active() && !lines_->IsEmpty();
    const CadVendaItensRules::TComandos c = CadVendaItensRules::Comandos(open, lines, host_.ComFormulario());
    Ui.mnuIncluirItem->SetEnabled(c.Incluir);
    Ui.mnuLinhas[1]->SetEnabled(c.Alterar);
    for (TMenuItem* m : {Ui.mnuLinhas[2], Ui.mnuAlterarQuantidade, Ui.mnuRemoverSelecionado}) m->SetEnabled(c.Excluir);
}

} // namespace CadVendaGradeItens
