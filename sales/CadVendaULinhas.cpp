// The line commands of the document screen: include and alter through the line form, cancel the
// selected lines, move a line up or down, the line buttons' enabling, the product lookup and the
// kit search, and the supervisor check of restricted users.

#include "catalog/ConsultaPrecoU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/AlteraQuantidadeU.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItemDados.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaLinhasRules.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaU.h"
#include "sales/SaleLinesExchange.h"
#include "sales/SalesScreens.h"

#include <algorithm>

namespace {

namespace R = CadVendaRules;

TModalResult LinhasWarning(const QString& text)
{
    return MessageDlg(text, mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
}

} // namespace

// Returns true when the command may go on. A user not marked "S" passes at once; a restricted one
// needs a supervisor's password, and a refusal, a cancelled prompt or an absent form or data
// module all count as no. Callers ask before they change any data.
bool TcadVendaF::ConfirmaSupervisor()
{
    if (UserText("USARIOS_RESTRITO") != QLatin1String("S")) return true;
    if (!principalF || !dadosF) return false;
    if (principalF->suiQuestiona->ShowModal(QStringLiteral("Acesso Bloqueado!\rAutorizar com senha administradora?")) !=
        mrYes)
        return false;
    // Cleared before the prompt so that no earlier entry shows, and again after reading so that
    // the dialog does not keep the password.
    principalF->suiInputDialog1->Value.clear();
    if (!principalF->suiInputDialog1->Execute()) return false;
    const QString typed = principalF->suiInputDialog1->Value;
    principalF->suiInputDialog1->Value.clear();
    // The upper-case form is tried first and the text as typed only if that fails, so typing "abc"
    // matches a stored "ABC" as well as a stored "abc".
    const bool found = dadosF->LocateSupervisorPassword(typed.toUpper()) || dadosF->LocateSupervisorPassword(typed);
    if (!found) {
        principalF->suiInvalido->ShowModal();
        dadosF->qrySenhaMaster->Close();
        return false;
    }
    // The supervisor who authorised the command.
    if (TField* code = dadosF->qrySenhaMaster->FindField(QStringLiteral("CODIGO")))
        dadosF->AuthorisingUserCode = code->AsInteger();
    dadosF->qrySenhaMaster->Close();
    return true;
}

// Everything here needs the header in edit. Alter, exclude and return also need a line, and
// include and alter need the line form. The line commands call this at their end, because they
// change both the header's state and the number of lines.
void TcadVendaF::BotoesVendaitem()
{
    const bool editing = HeaderEditing();
    const bool lines = tbVendaItem->Active() && !tbVendaItem->IsEmpty();
    btnIncluirItem->SetEnabled(editing && LinhaForm);
    btnFaturar->SetEnabled(editing);
    btnAlterarItem->SetEnabled(editing && lines && LinhaForm);
    for (TButton* b : {btnExcluirItem, btnDevolvCodigo, btnDevolvSelecion}) b->SetEnabled(editing && lines);
    mnuIncluirItem->SetEnabled(editing && LinhaForm);
}

// Appends a line with quantity 1 and hands it to the line form. The line stays only if the form
// posts it; whatever is still unposted afterwards is cancelled.
void TcadVendaF::CadastraItem()
{
    if (!LinhaForm) return;
    const QString business = RamoAtividade();
    // Hotels are exempt. Elsewhere the employee is demanded only when the commission panel is
    // visible and the company asks for it, and the check comes before any dataset is touched.
    if (business != QLatin1String("HOTEL") && pnlComissao->Visible() &&
        CompanyText("EMPRESA_PERGUNTARQUEMPAGOU") == QLatin1String("S") && edtFuncionario->Text().trimmed().isEmpty()) {
        LinhasWarning(QStringLiteral("Favor informar o funcionário comissionado!"));
        if (edtFuncionario->CanFocus()) edtFuncionario->SetFocus();
        return;
    }
    if (!tbVendaItem->Active()) tbVendaItem->Open();
    if (!tbVendaitemCompl->Active()) tbVendaitemCompl->Open();
    // A line still pending is posted first, so that it counts in the emptiness test below.
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
    tbVendaItem->FetchAll();
    // This has to be worked out before Append, while the dataset holds just the existing lines.
    PrimeiroItemHotel = tbVendaItem->IsEmpty() && business == QLatin1String("HOTEL");
    tbVendaItem->Last();
    {
        // The guard lives until the end of the block, so it covers the append and the form but not
        // the Cancel that follows.
        TcadVendaBusy editing(ItemEmEdicao);
        tbVendaItem->Append();
        tbVendaItem->FieldByName(QStringLiteral("QTDE"))->SetAsFloat(1);
        LinhaForm->Mostra(dsVendaItem);
        // The header takes the change.
        if (tbClientes->State() == dsBrowse) tbClientes->Edit();
        TField* nf = tbClientes->FieldByName(QStringLiteral("NF"));
        // Writing NF back to itself makes the header register a change without altering any value.
        nf->SetValue(nf->Value());
    }
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Cancel();
    if (tbClientes->State() == dsBrowse) tbClientes->Edit();
}

// Runs the checks that belong to the command, then CadastraItem, then whatever depends on the new
// line. A failed check shows its message, moves the focus to the field and appends nothing.
void TcadVendaF::CadastrarConta1Click(TObject*)
{
    if (!LinhaForm) return;
    if (CompanyText("EMPRESA_VENDEDOR_OBRIGATORIO") == QLatin1String("S") && edtFuncionario->Enabled() &&
        edtFuncionario->Text().trimmed().isEmpty()) {
        LinhasWarning(QStringLiteral("Favor escolher um funcionário!"));
        if (edtFuncionario->CanFocus()) edtFuncionario->SetFocus();
        return;
    }
    // Applies to laundry documents that go out and are not quotes. CfopHasDigits is used here on
    // the date's text, so that an edit holding nothing but separators counts as empty.
    if (RamoAtividade() == QLatin1String("LAVANDERIA") && CampoTexto(tbClientes, "ENTRADA_SAIDA") == R::Valor::Saida &&
        CampoTexto(tbClientes, "BO_ORCAMENTO") == QLatin1String("N") && !R::CfopHasDigits(suiDBEdit8->Text())) {
        LinhasWarning(QStringLiteral("Favor informar a data da retirada!"));
        if (suiDBEdit8->CanFocus()) suiDBEdit8->SetFocus();
        return;
    }
    CadastraItem();
    if (edtPcDesconto->Text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > 0) RecalculaDesconto();
    BotoesVendaitem();
}

// With no line to alter, the command becomes an include, which asks for no supervisor here.
void TcadVendaF::AlterarItem1Click(TObject* Sender)
{
    if (!LinhaForm) return;
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) {
        CadastrarConta1Click(Sender);
        return;
    }
    if (!ConfirmaSupervisor()) return;
    {
        // Both flags hold while the form is open, so code that reacts to the line can tell
        // altering from including.
        TcadVendaBusy editing(ItemEmEdicao);
        TcadVendaBusy altering(AlterandoItem);
        if (tbVendaItem->State() == dsBrowse) tbVendaItem->Edit();
        LinhaForm->Mostra(dsVendaItem);
    }
    // The form is expected to post the line itself; a line still in edit was abandoned, so its
    // changes are dropped.
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Cancel();
    if (tbClientes->State() == dsBrowse) tbClientes->Edit();
    if (edtPcDesconto->Text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > 0) RecalculaDesconto();
    BotoesVendaitem();
}

// Changes the quantity through a small dialog. The dialog's result is not read; the line's state
// afterwards tells what happened: still in edit means given up, browsing means posted.
void TcadVendaF::AlterarCadastro1Click(TObject*)
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    if (!ConfirmaSupervisor()) return;
    Ocupado = false;
    TAlteraQuantidadeF dialog(this, this);
    const double qtde = tbVendaItem->FieldByName(QStringLiteral("QTDE"))->AsFloat();
    // Previous and current start equal: for a line of 3, the dialog opens with 3 and 3.
    dialog.SetAnterior(qtde);
    dialog.SetAtual(qtde);
    if (tbVendaItem->State() == dsBrowse) tbVendaItem->Edit();
    dialog.ShowModal();
    if (tbVendaItem->State() != dsBrowse) {
        tbVendaItem->Cancel();
    } else if (tbClientes->State() != dsBrowse &&
               edtPcDesconto->Text().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > 0) {
        RecalculaDesconto();
    }
    BotoesVendaitem();
}

// Excluding does not delete lines: it sets the cancelled quantity to the full quantity, takes the
// line out of the header's totals and lets the dataset's filter hide it. The questions and checks
// all come before the first write.
void TcadVendaF::ExcluirCont1Click(TObject*)
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    if (MessageDlg(QStringLiteral("Deseja excluir o(s) item(ns) selecionado(s)?"), mtConfirmation, {mbOK, mbCancel},
                   QStringLiteral("ATENÇÃO")) != mrOk) {
        BotoesVendaitem();
        return;
    }
    // The rows: the grid's selection with the current row.
    const std::vector<int> rows =
        CadVendaLinhasRules::Selecionadas(gridItens->SelectedRows(), tbVendaItem->RecNo() - 1, true);
    // Keys are collected up front because the loop moves the cursor. The row numbers count from 0
    // while RecNo counts from 1, so record 4 is row 3.
    const QList<QVariant> keys = LinhasColuna(tbVendaItem, rows);
    // One line that is not a room refuses the whole selection, so nothing is cancelled in part.
    if (RamoAtividade() == QLatin1String("HOTEL") &&
        !CadVendaLinhasRules::SoQuartos(LinhasColuna(tbVendaItem, rows, "SERVICO"))) {
        LinhasWarning(QStringLiteral("Favor exluir pela tela de consumos!"));
        return;
    }
    if (!ConfirmaSupervisor()) return;
    if (tbClientes->State() == dsBrowse) tbClientes->Edit();
    {
        TcadVendaBusy cancelling(ExcluindoItens);
        if (tbVendaItem->State() != dsBrowse) tbVendaItem->Cancel();
        for (const QVariant& key : keys) {
            // A key no longer in the dataset is passed over and the remaining ones go on.
            if (!tbVendaItem->Locate(QStringLiteral("COD_VENDAITEM"), key)) continue;
            // The values are taken before the edit, because the totals must lose what the line was
            // worth until now.
            const R::TLineValues before = R::TLineValues::FromRow(*tbVendaItem);
            const bool service = !R::IsGoodsLine(CampoTexto(tbVendaItem, "TIPOVENDAITEM"));
            tbVendaItem->Edit();
            tbVendaItem->FieldByName(QStringLiteral("QTDECANCELADA"))
                ->SetValue(tbVendaItem->FieldByName(QStringLiteral("QTDE"))->Value());
            if (tbOdontoGrama->Active())
                while (tbOdontoGrama->Locate(QStringLiteral("COD_VENDAITEM"), key)) tbOdontoGrama->Delete();
            tbVendaItem->Post();
            // The totals are read from the header again for each line, so the second cancelled
            // line starts from what the first one left.
            R::THeaderTotals t = R::THeaderTotals::FromRow(*tbClientes);
            R::LineCancelled(t, before, service);
            TcadVendaBusy busy(Ocupado);
            t.ToRow(*tbClientes);
        }
    }
    // The cancelled lines leave the list and stay in the table.
    tbVendaItem->SetFiltered(false);
    // Switching the filter off and on makes the dataset test its rows again.
    tbVendaItem->SetFiltered(true);
    for (int r : gridItens->SelectedRows()) gridItens->SelectRow(r, false);
    BotoesVendaitem();
}

// Swaps the current line with its neighbour; step is -1 for up and 1 for down. From record 3, step
// -1 gives row 1, the second line, as rows count from 0. From record 1 it gives -1, and nothing
// happens.
void TcadVendaF::MoveLinha(int step)
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    const int row = tbVendaItem->RecNo() - 1 + step;
    if (row < 0 || row >= tbVendaItem->RecordCount()) return;
    TField* code = tbVendaItem->FieldByName(QStringLiteral("COD_VENDAITEM"));
    const QVariant a = code->Value();
    // Reads the neighbour's code without moving the cursor.
    const QVariant b = tbVendaItem->RecordValue(row, code);
    const QVariant document = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    SaleLines::ExchangeLines(*db_, document, a, b);
    // The exchange goes through the database and not through these datasets, so both must be read
    // again.
    tbVendaItem->Refresh();
    if (tbVendaitemCompl->Active()) tbVendaitemCompl->Refresh();
    // The cursor goes to the neighbour's code, the place the line moved to, so pressing the button
    // again carries the same line further.
    tbVendaItem->Locate(QStringLiteral("COD_VENDAITEM"), b);
}

void TcadVendaF::FlatButton15Click(TObject*) { MoveLinha(-1); }
void TcadVendaF::FlatButton16Click(TObject*) { MoveLinha(1); }

void TcadVendaF::suiButton20Click(TObject*)
{
    TConsultaPrecoF lookup(nullptr, db_);
    lookup.BrowseMode = true;
    // A shown document lists only the products of its active lines.
    if (tbClientes->Active() && tbClientes->State() == dsBrowse && !tbClientes->IsEmpty())
        lookup.SaleNumber = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsString();
    lookup.ShowModal();
    if (tbVendaItem->Active()) tbVendaItem->Refresh();
}

// Shows how many sales contain a kit and opens the first of them by filtering the header on its
// number. With no result the current document stays as it is.
void TcadVendaF::FlatButton17Click(TObject*)
{
    const QList<int> sales = CadVendaItemDados::VendasComKit(*db_);
    lblTotalKit->SetCaption(QStringLiteral("Total: ") + QString::number(sales.size()));
    if (sales.isEmpty()) {
        ShowMessage(QStringLiteral("Nenhuma venda encontrada!"));
        return;
    }
    {
        TcadVendaBusy busy(Ocupado);
        tbClientes->SetFilter(QStringLiteral("NOTA_FISCAL=") + QString::number(sales.first()));
        tbClientes->SetFiltered(true);
        if (!tbClientes->Active()) tbClientes->Open();
    }
    // Called by hand once the guard is gone, so the screen is filled for the sale found with
    // Ocupado released.
    tbClientesAfterScroll(tbClientes);
}

// Sets the menu just before it appears: visibility follows the items page, enabling follows the
// document. Hotels get the line commands disabled even while the header is in edit.
void TcadVendaF::suiPopupMenu1Popup(TObject*)
{
    const bool itemsPage = suiPageControl1->ActivePageIndex() == 0;
    for (TMenuItem* m : mnuLinhas) m->SetVisible(itemsPage);
    mnuAlterarQuantidade->SetVisible(itemsPage);
    const bool lines = tbVendaItem->Active() && !tbVendaItem->IsEmpty();
    const bool open = tbClientes->Active() && HeaderEditing() && RamoAtividade() != QLatin1String("HOTEL");
    mnuIncluirItem->SetEnabled(open && LinhaForm);
    // The entries are addressed by position, so the order of mnuLinhas matters: entry 1 needs the
    // line form, entry 2 does not.
    mnuLinhas[1]->SetEnabled(open && lines && LinhaForm);
    mnuLinhas[2]->SetEnabled(open && lines);
    mnuAlterarQuantidade->SetEnabled(open && lines);
    mnuRemoverSelecionado->SetEnabled(open && lines);
    MenusCondicionalEntrega(open, lines);
}
