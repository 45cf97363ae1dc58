/*
 * Lists the batches of receivables by posting date and undoes the one selected in the grid.
 * Showing the form loads the grid together with a parallel list of dates, and the delete button
 * uses the grid row to find its date in that list. The undo goes through a confirmation, a check
 * of the user's right with the keypad as fallback, and then the rules' batch undo. A successful
 * undo loads the list again.
 */
#include "finance/receivables/cadDesfazerLctoU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/receivables/ReceberDialogosRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

TcadDesfazerLctoF::TcadDesfazerLctoF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadDesfazerLctoF"));
    SetCaption(QStringLiteral("Desfazer Lançamentos (cadDesfazerLctoF)"));
    SetClientSize(420, 400);
    SetPosition(poScreenCenter);
    grdLotes = new TStringGrid(this);
    grdLotes->SetName(QStringLiteral("grdLotes"));
    grdLotes->SetBounds(10, 10, 400, 330);
    grdLotes->SetColCount(2);
    grdLotes->SetFixedRows(1);
    btnExcluir = new TButton(this);
    btnExcluir->SetName(QStringLiteral("btnExcluir"));
    btnExcluir->SetCaption(QStringLiteral("Excluir Lançamentos"));
    btnExcluir->SetBounds(10, 352, 200, 34);
    btnExcluir->OnClick = [this](TObject*) { btnExcluirClick(); };
    OnShow = [this](TObject*) { Reload(); };
    DoCreate();
}

void TcadDesfazerLctoF::Reload()
{
    const QList<ReceberDialogosRules::TLote> lotes = ReceberDialogosRules::ListBatches(*db_);
    dates_.clear();
    // One row more than the batches, for the titles: batch i sits in grid row i + 1. With three
    // batches the grid has four rows, and row 2 is dates_[1].
    grdLotes->SetRowCount(int(lotes.size()) + 1);
    grdLotes->SetCells(0, 0, QStringLiteral("Data Lançamentos"));
    grdLotes->SetCells(1, 0, QStringLiteral("Qtd.Lançamentos"));
    for (int i = 0; i < lotes.size(); ++i) {
        // Keeps the exact value for the undo, so the date never has to be read back from the
        // cell's text.
        dates_ << lotes[i].DtVenda;
        grdLotes->SetCells(0, i + 1, rtl::DateTimeToStr(lotes[i].DtVenda));
        grdLotes->SetCells(1, i + 1, QString::number(lotes[i].Quantidade));
    }
    if (!lotes.isEmpty() && grdLotes->Row() < 1) grdLotes->SetRow(1);
}

void TcadDesfazerLctoF::btnExcluirClick()
{
    if (MessageDlg(QStringLiteral("Tem certeza que deseja desfazer estes lançamentos?"), mtConfirmation,
                   {mbOK, mbCancel}) != mrOk)
        return;
    const int row = grdLotes->Row();
    // Rejects the title row and, with no batches, every row, so dates_.at(row - 1) stays in range.
    if (row < 1 || row > dates_.size()) return;
    // Cleared first, so a code left from an earlier authorisation is not credited with this undo.
    dadosF->AuthorisingUserCode = 0;
    const bool allowed =
        dadosF->qryUsuarios->Active() && !dadosF->qryUsuarios->IsEmpty() &&
        dadosF->qryUsuarios->FieldByName(QStringLiteral("EXCLUIR_RECEBER"))->AsString() == QLatin1String("S");
    // The keypad opens only when the user lacks the right; a true result means no authorisation
    // and ends here.
    if (!allowed &&
        PrincipalHooks::Keypad()(QStringLiteral("EXCLUIR_RECEBER"), QStringLiteral("EXCLUIR CONTAS RECEBER")))
        return;
    // With user 7 logged in and 3 as the authorising code, the undo receives 7 and 3; with the
    // code still 0 it receives 7 twice.
    const int autorizou = dadosF->AuthorisingUserCode > 0 ? dadosF->AuthorisingUserCode : dadosF->UserCode;
    try {
        ReceberDialogosRules::UndoBatch(*dadosF, dates_.at(row - 1), dadosF->UserCode, autorizou, rtl::Now());
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtInformation, {mbOK});
        return;
    }
    Reload();
    MessageDlg(QStringLiteral("Excluído com sucesso!"), mtInformation, {mbOK});
}
