/*
 * Moves goods on approval between a document's live lines and its removed lines, and keeps the
 * removed lines' totals on screen. The public commands choose rows and ask the user, then Move
 * hands the current row to CadVendaItensDados::MoveCondicional and has the discount recalculated.
 * Move works on the dataset's current record, so callers position it first. Rows chosen in a grid
 * are turned into keys before anything changes, since row numbers hold only while the rows stay as
 * they are.
 */
#include "sales/CadVendaCondicionalView.h"

#include "catalog/ProductByCode.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaBusy.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaItensDados.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaLinhasRules.h"
#include "sales/CadVendaTela.h"
#include "sales/removeCondicionalCodigoU.h"
#include "sales/removeCondicionalU.h"

#include <QDateTime>

#include <algorithm>

namespace CadVendaCondicional {

namespace {

namespace ID = CadVendaItensDados;
namespace LR = CadVendaLinhasRules;

// T comes from the field, so one call serves grids and labels alike. The name must match the
// widget's name on the form.
template <class T> void Find(const QObject& owner, T*& field, const char* name)
{
    vcl::AssignField(field, vcl::detail::FindFormObject(owner, name), name, name);
}

} // namespace

void TUi::Setup(const QObject& owner)
{
    Find(owner, gridItens, "gridItens");
    Find(owner, gridRemovidos, "gridRemovidos");
    Find(owner, lblTotalItensRemovidos, "lblTotalItensRemovidos");
    Find(owner, lblValorTotalRemovidos, "lblValorTotalRemovidos");
}

// The widgets are looked up once, here, so the owner's form must already be built. The database
// and the journal are kept by reference and must outlive the view.
TView::TView(const QObject& owner, TDatabase& db, TDataSet* header, TTable* lines, TTable* removed,
             QStringList& pendentes, THost host)
    : db_(db), header_(header), lines_(lines), removed_(removed), pendentes_(pendentes), host_(std::move(host))
{
    Ui.Setup(owner);
}

void TView::Soma()
{
    // A closed removed set is left closed and the labels keep their text.
    if (!host_.LojaDeRoupa() || !removed_->Active()) return;
    // Zeros first: a failing sum leaves them, not the previous totals.
    Ui.lblTotalItensRemovidos->SetCaption(QStringLiteral("0"));
    Ui.lblValorTotalRemovidos->SetCaption(QStringLiteral("0,00"));
    const LR::TRemovidos t = LR::Removidos(LinhasColuna(removed_, "QTDE"), LinhasColuna(removed_, "VL_VENDIDO"));
    Ui.lblTotalItensRemovidos->SetCaption(t.Itens);
    Ui.lblValorTotalRemovidos->SetCaption(t.Valor);
}

void TView::RemoveSelecionados()
{
    if (!lines_->Active() || lines_->IsEmpty()) return;
    // The selection with the current line, walked by key.
    std::vector<int> rows = LR::Selecionadas(Ui.gridItens->SelectedRows(), lines_->RecNo() - 1, false);
    // Sorted so that the quantities are asked in the order of the lines, not of the clicks.
    std::sort(rows.begin(), rows.end());
    const QList<QVariant> keys = LinhasColuna(lines_, rows);
    if (keys.isEmpty()) return;
    if (CadVendaTela::Pergunta(QStringLiteral("Tem certeza que deseja devolver?")) != mrYes) return;
    // Reached only after a yes, so a refusal leaves the header and the removed lines as they were.
    CadVendaCabecalhoEscrita::Comeca(*header_);
    if (!removed_->Active()) removed_->Open();
    for (const QVariant& key : keys) {
        // Locate makes the line current, which Quantidade and Move rely on. A key no longer found
        // is skipped.
        if (!lines_->Locate(QStringLiteral("COD_VENDAITEM"), key)) continue;
        const rtl::Currency whole = rtl::Currency(CampoNumero(lines_, "QTDE"));
        // A line of exactly 1 moves whole without a dialog; 3 or 0,5 opens it. An answer of 0 or
        // less skips that line and goes on to the next.
        const rtl::Currency removing = whole == rtl::Currency(1) ? rtl::Currency(1) : Quantidade(lines_);
        if (removing > 0) Move(lines_, removing);
    }
    // The selection is by row number, so it is cleared once the rows have changed; otherwise the
    // next removal would take whatever lines now stand there.
    for (int r : Ui.gridItens->SelectedRows()) Ui.gridItens->SelectRow(r, false);
    Soma();
    CadVendaTela::Aviso(QStringLiteral("Item(s) removido(s) com sucesso!"));
    CadVendaTela::Foco(Ui.gridItens);
    lines_->Next();
}

bool TView::RemoveCodigo(const QString& code)
{
    if (!lines_->Active() || lines_->IsEmpty()) return false;
    // The products whose barcode or own code is the text.
    const int row = LR::LinhaDoCodigo(code, ProductByCode::FindEvery(db_, code), LinhasColuna(lines_, "COD_BARRAS"),
                                      LinhasColuna(lines_, "COD_PRODUTO"));
    if (row < 0) return false;
    // The row found counts from 0 and RecNo from 1, so row 0 is record 1. RemoveSelecionados then
    // takes this current line together with rows already selected in the grid.
    lines_->SetRecNo(row + 1);
    RemoveSelecionados();
    // True means that a line with the code was found, whatever the user answered to the questions.
    return true;
}

void TView::RemovePorCodigo()
{
    TremoveCondicionalCodigoF dialog(host_.Janela());
    // Capturing the view is sound because the dialog is local and modal: it is gone before this
    // method returns.
    dialog.Remove = [this](const QString& code) { return RemoveCodigo(code); };
    dialog.ShowModal();
}

void TView::Retorna()
{
    if (!removed_->Active() || removed_->IsEmpty()) return;
    // Asked before the header is put in edit, so giving up here changes nothing.
    const rtl::Currency back = Quantidade(removed_);
    if (back <= 0) return;
    CadVendaCabecalhoEscrita::Comeca(*header_);
    if (!lines_->Active()) lines_->Open();
    Move(removed_, back);
    Soma();
    CadVendaTela::Aviso(QStringLiteral("Item(s) retornado(s) para condicional com sucesso!"));
}

// The direction comes from comparing pointers: `from` must be lines_ or removed_ itself, not
// another dataset over the same rows. The draft passed along is that of the side the quantity
// leaves.
void TView::Move(TDataSet* from, rtl::Currency moving)
{
    // A live line is posted (and journalled) as any line.
    auto addLine = [this](const CadVendaEntregasRules::TCondLinha& line) {
        LinhasInclui(*lines_, host_.Linhas, {ID::Colunas(line)}, &host_.ItemEmEdicao());
    };
    const bool removing = from == lines_;
    ID::MoveCondicional(db_, *from, removing ? host_.Linhas : host_.Removidas, *removed_, host_.Removidas, removing,
                        moving, QDateTime::currentDateTime(), pendentes_, addLine);
    host_.RecalculaDesconto();
}

rtl::Currency TView::Quantidade(const TDataSet* row)
{
    TremoveCondicionalF dialog(host_.Janela());
    dialog.SetItem(CampoTexto(row, "SERVICO"), CampoNumero(row, "QTDE"));
    dialog.ShowModal();
    return dialog.Resultado;
}

void TView::ExcluiRemovidos()
{
    if (!removed_->Active() || removed_->IsEmpty()) return;
    if (CadVendaTela::Pergunta(QStringLiteral("Tem certeza que deseja os item selecionados?")) != mrYes) return;
    const std::vector<int> rows = LR::Selecionadas(Ui.gridRemovidos->SelectedRows(), removed_->RecNo() - 1, true);
    // Keys are read while the selection and row numbers still match; then the selection is cleared
    // and the rows are deleted. Nothing goes back to the live lines.
    const QList<QVariant> keys = LinhasColuna(removed_, rows);
    for (int r : Ui.gridRemovidos->SelectedRows()) Ui.gridRemovidos->SelectRow(r, false);
    LinhasRemove(*removed_, host_.Removidas, keys);
    Soma();
}

} // namespace CadVendaCondicional
