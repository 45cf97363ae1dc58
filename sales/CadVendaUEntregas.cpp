// The document screen's controls of goods on approval, partial deliveries and the supplier NF-e
// import, and the delivery commands of the line menu ("&Controle Entrega") with the document's
// delivery state. A delivery, an undo and the list's deletions write at once, each in one
// transaction: their delivery rows, the stock of finished products and the delivered total of
// the lines they touch; every other cached change of the document waits for its save.

#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormFile.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaU.h"
#include "sales/ImportaItensU.h"
#include "sales/SaleLines.h"
#include "sales/cadEntregaVendaitemU.h"
#include "sales/cadEntregasParciaisU.h"
#include "sales/relEntregaVendaitemU.h"

#include <algorithm>

namespace {

// Callers compare the result with mrYes, so every other way of leaving the box counts as a
// refusal.
TModalResult EntregasAsk(const QString& text)
{
    return MessageDlg(text, mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                      {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
}

} // namespace

// Builds the controls in a fixed order: a form file is loaded, its controls are bound to the
// members, and only then are handlers and columns attached through those members. btnImportarXml,
// tsRemovidos, PopupMenu1, gridItens and the line tables must exist before the call.
void TcadVendaF::CreateEntregasControls()
{
    // Header: the key import beside the XML import.
    vcl::LoadFormFile(this, btnImportarXml->Widget()->parentWidget(),
                      QStringLiteral(":/forms/sales/CadVendaUImportacao.dfm"));
    vcl::BindFields<TcadVendaF>(*this, {VCL_FIELD(TcadVendaF, btnImportarChave)});
    btnImportarXml->OnClick = [this](TObject* s) { suiButton35Click(s); };
    btnImportarChave->OnClick = [this](TObject* s) { suiButton36Click(s); };
    // The import buttons start disabled; BotoesImportacao(true), as called when a purchase is
    // returned, offers them.
    BotoesImportacao(false);

    // Tab "Itens Removidos".
    vcl::LoadFormFile(this, tsRemovidos->Widget(), QStringLiteral(":/forms/sales/CadVendaURemovidos.dfm"));
    vcl::BindFields<TcadVendaF>(*this,
                                {VCL_FIELD(TcadVendaF, gridRemovidos), VCL_FIELD(TcadVendaF, lblTotalItensRemovidos),
                                 VCL_FIELD(TcadVendaF, lblValorTotalRemovidos)});
    const char* columns[][2] = {{"INICIO", "Data Removida"},
                                {"COD_BARRAS_PRODUTO", "Código"},
                                {"SERVICO", "Produto / Serviço"},
                                {"QTDE", "Qtde"},
                                {"UNIDADE", "Und."},
                                {"VL_UNIT", "Vlr. Unit"},
                                {"VL_BRUTO", "Vlr. Bruto"},
                                {"DESCONTO", "Vlr. Desc."},
                                {"JUROS", "Juros"},
                                {"VL_VENDIDO", "Vlr. Total"}};
    // Widths come from the field name: SERVICO gets 380, INICIO gets 110 + 20 * 1 = 130, and the
    // others get 110 + 20 * 0 = 110. Captions hold accented letters and go through fromUtf8; field
    // names are plain ASCII.
    for (const auto& c : columns)
        gridRemovidos->AddColumn(QLatin1String(c[0]), QString::fromUtf8(c[1]),
                                 QLatin1String(c[0]) == QLatin1String("SERVICO")
                                     ? 380
                                     : 110 + 20 * (QLatin1String(c[0]) == QLatin1String("INICIO")));
    PopupRemovidos = new TPopupMenu(this);
    mnuRetornarCondicional = PopupRemovidos->Add(QStringLiteral("Retornar p/ Condicional"));
    mnuExcluirRemovidos = PopupRemovidos->Add(QStringLiteral("Excluir"));
    gridRemovidos->SetPopupMenu(PopupRemovidos);
    // The one condition for acting on a removed line: the header is in edit and the removed list
    // is open with rows. The menu, the double click and the Delete key share it, so a change here
    // reaches them all.
    auto removedOpen = [this] {
        return tbClientes->Active() && HeaderEditing() && tbRemovidoCondicional->Active() &&
               !tbRemovidoCondicional->IsEmpty();
    };
    // Evaluated at each opening of the menu, because the header can enter or leave edit between
    // two openings.
    PopupRemovidos->OnPopup = [this, removedOpen](TObject*) {
        for (TMenuItem* m : {mnuRetornarCondicional, mnuExcluirRemovidos}) m->SetEnabled(removedOpen());
    };
    mnuRetornarCondicional->OnClick = [this](TObject*) { RetornarCondicional(); };
    mnuExcluirRemovidos->OnClick = [this](TObject*) { ExcluirRemovidos(); };
    gridRemovidos->OnDblClick = [this, removedOpen](TObject*) {
        if (removedOpen()) RetornarCondicional();
    };
    // Delete restores the line; it does not delete it.
    gridRemovidos->OnKeyDown = [this, removedOpen](TObject*, Word& k, TShiftState) {
        if (k != VK_DELETE) return;
        // The key is consumed before the condition is tested, so Delete does not go on to the
        // grid's own handling even when nothing can be restored.
        k = 0;
        if (removedOpen()) RetornarCondicional();
    };
    // The removed line's barcode, read from its product.
    tbRemovidoCondicional->AddCalcField(QStringLiteral("COD_BARRAS_PRODUTO"), ftString, 32);
    // The barcode is not stored with the removed line, so it is queried whenever the calculated
    // fields of a row are worked out. A line without a product skips the query, and a product that
    // yields no value leaves the field null.
    tbRemovidoCondicional->OnCalcFields = [this](TDataSet* d) {
        const QVariant product = d->FieldByName(QStringLiteral("COD_PRODUTO"))->Value();
        QVariant code;
        if (!product.isNull())
            code = db_->QueryValue(
                QStringLiteral("SELECT PRODUTOS.COD_BARRAS FROM PRODUTOS WHERE PRODUTOS.COD_PRODUTO=?"), {product});
        d->FieldByName(QStringLiteral("COD_BARRAS_PRODUTO"))->SetValue(code.isValid() ? code : QVariant());
    };

    // The line commands of goods on approval.
    mnuRemoverCodigo = PopupMenu1->Add(QStringLiteral("Remover por Código"));
    mnuRemoverCodigo->SetShortCut(ShortCut('R', TShiftState{ssCtrl}));
    mnuRemoverSelecionado->OnClick = [this](TObject*) { RemoverSelecionados(); };
    mnuRemoverCodigo->OnClick = [this](TObject*) { RemoverPorCodigo(); };
    btnDevolvSelecion->OnClick = [this](TObject*) { RemoverSelecionados(); };
    btnDevolvCodigo->OnClick = [this](TObject*) { RemoverPorCodigo(); };
    // Keeps a copy of the handler already set on the grid, so the new one can pass other keys on
    // to it. The earlier handler must be in place before this runs; one assigned later would
    // replace this wrapper.
    const std::function<void(TObject*, Word&, TShiftState)> gridKeys = gridItens->OnKeyDown;
    gridItens->OnKeyDown = [this, gridKeys](TObject* s, Word& k, TShiftState sh) {
        // Ctrl+R is consumed here even when removal is not possible at the moment, so the earlier
        // handler does not see it. Ctrl+Alt+R is left out of the test and is passed on.
        if (k == 'R' && sh.Contains(ssCtrl) && !sh.Contains(ssAlt)) {
            k = 0;
            // Repeats the conditions of the menu command, since the key reaches the grid without
            // the menu having been opened: the removal command is visible, the header is in edit
            // and there are lines.
            if (mnuRemoverSelecionado->Visible() && tbClientes->Active() && HeaderEditing() && tbVendaItem->Active() &&
                !tbVendaItem->IsEmpty())
                RemoverPorCodigo();
            return;
        }
        if (gridKeys) gridKeys(s, k, sh);
    };

    // "&Controle Entrega".
    mnuControleEntrega = PopupMenu1->Add(QStringLiteral("&Controle Entrega"));
    // The position in this list is the index in mnuEntregas. The handlers below and
    // MenusCondicionalEntrega rely on it: 0 and 1 record and undo, 2 lists, 3 to 5 print. A new or
    // moved entry means changing those indexes and the loop's count of six.
    const char* deliveries[] = {"Entregar Selecionados",      "Desfazer Entrega",
                                "Visualizar Entregas",        "Imprimir Entregas do Item",
                                "Imprimir Entregas da Venda", "Imprimir última entrega dos itens"};
    for (int i = 0; i < 6; ++i) mnuEntregas[i] = mnuControleEntrega->Add(QString::fromUtf8(deliveries[i]));
    mnuEntregas[0]->OnClick = [this](TObject*) { EntregarSelecionados(); };
    mnuEntregas[1]->OnClick = [this](TObject*) { DesfazerEntrega(); };
    mnuEntregas[2]->OnClick = [this](TObject*) { VisualizarEntregas(); };
    mnuEntregas[3]->OnClick = [this](TObject*) { ImprimirEntregas(TReciboEntrega::Item); };
    mnuEntregas[4]->OnClick = [this](TObject*) { ImprimirEntregas(TReciboEntrega::Venda); };
    mnuEntregas[5]->OnClick = [this](TObject*) { ImprimirEntregas(TReciboEntrega::Ultima); };
}

// Asking for the buttons is not enough: they are enabled only if the import screen is available
// too, so a call with true can still leave them disabled.
void TcadVendaF::BotoesImportacao(bool on)
{
    const bool available = on && PrincipalScreens::Available(ImportaItens::kScreen);
    btnImportarXml->SetEnabled(available);
    btnImportarChave->SetEnabled(available);
}

void TcadVendaF::MenusCondicionalEntrega(bool open, bool lines)
{
    // Visibility is copied from mnuRemoverSelecionado, so that item must be set before this method
    // is called.
    mnuRemoverCodigo->SetVisible(mnuRemoverSelecionado->Visible());
    mnuRemoverCodigo->SetEnabled(open && lines);
    const bool itemsPage = suiPageControl1->ActivePageIndex() == 0;
    // The delivery commands act on the item lines and are therefore shown only while the first
    // page is active.
    mnuControleEntrega->SetVisible(itemsPage);
    const bool deliver = open && lines;
    mnuEntregas[0]->SetEnabled(deliver);
    mnuEntregas[1]->SetEnabled(deliver);
    // The list shows the deliveries of one line. With no row or one row selected the current line
    // is used; with two or more the command is disabled.
    mnuEntregas[2]->SetEnabled(deliver && gridItens->SelectedRows().size() <= 1);
    // Printing changes nothing in the document, so it asks only for lines and not for an open
    // document.
    for (int i = 3; i < 6; ++i) mnuEntregas[i]->SetEnabled(lines);
}

// Returns line keys and not row numbers, because the callers move the cursor with Locate while
// they work through the list. The result is empty when the table is closed or has no lines.
QList<QVariant> TcadVendaF::LinhasSelecionadas() const
{
    QList<QVariant> keys;
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return keys;
    TField* code = tbVendaItem->FieldByName(QStringLiteral("COD_VENDAITEM"));
    std::vector<int> rows = gridItens->SelectedRows();
    // A selection counts only from two rows up; with none or one, the current line is taken.
    if (rows.size() >= 2) {
        // Puts the lines in table order whatever order the grid reports: rows 7, 2, 5 are read as
        // 2, 5, 7.
        std::sort(rows.begin(), rows.end());
        for (int r : rows) keys << tbVendaItem->RecordValue(r, code);
    } else {
        keys << code->Value();
    }
    return keys;
}

// ---- Recording, undoing and listing deliveries ---------------------------------------------------

void TcadVendaF::EntregarSelecionados()
{
    // Opens one dialog per selected line and writes each accepted delivery before going on to the
    // next. An exception from AddDelivery leaves the loop, and the lines already handled stay
    // delivered.
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    // A line still being typed is posted first, so its current quantity is the one used and Locate
    // can move away from it.
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
    const QList<QVariant> keys = LinhasSelecionadas();
    const QVariant document = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    QList<QVariant> delivered;
    for (const QVariant& key : keys) {
        if (!tbVendaItem->Locate(QStringLiteral("COD_VENDAITEM"), key)) continue;
        const double qtde = CampoNumero(tbVendaItem, "QTDE");
        const double before = CampoNumero(tbVendaItem, "QTDE_ENTREGUE");
        TcadEntregaVendaitemF dialog(this, db_);
        // The dialog proposes what is still open: with QTDE 10 and QTDE_ENTREGUE 4 it starts at 6.
        // If the user then saves 5, the total below becomes 4 + 5 = 9.
        dialog.SetAEntregar(qtde - before);
        dialog.ShowModal();
        // Leaving the dialog without saving skips this line only; the remaining lines are still
        // asked.
        if (!dialog.Salvo) continue;
        const double total = before + dialog.Quantidade;
        SaleLines::TDelivery delivery;
        delivery.Quantity = dialog.Quantidade;
        delivery.Employee = dialog.CodigoFuncionario;
        delivery.When = rtl::DateTimeToQDateTime(dialog.DataEntrega);
        delivery.Place = dialog.LocalEntrega;
        // Receives both the delivered quantity, inside the delivery, and the line's new
        // accumulated total.
        SaleLines::AddDelivery(*db_, document, key,
                               tbVendaItem->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(), delivery, total);
        // The row on screen takes the total only after the database has accepted the delivery.
        tbVendaItem->SetStoredValue(tbVendaItem->FieldByName(QStringLiteral("QTDE_ENTREGUE")), total);
        delivered << key;
    }
    // The receipt is offered once, after the last line, and only if at least one delivery was
    // saved.
    if (delivered.isEmpty()) return;
    if (EntregasAsk(QStringLiteral("Deseja imprimir um comprovante de entregue?")) == mrYes)
        ImprimirEntregas(TReciboEntrega::Ultima);
}

// Zeroes the deliveries of the selected lines, each line written by its own call. The question
// comes before the post, so answering no leaves a line in edit as it was.
void TcadVendaF::DesfazerEntrega()
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    if (EntregasAsk(QStringLiteral("Tem certeza que deseja zerar?")) != mrYes) return;
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
    const QList<QVariant> keys = LinhasSelecionadas();
    const QVariant document = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    for (const QVariant& key : keys) {
        if (!tbVendaItem->Locate(QStringLiteral("COD_VENDAITEM"), key)) continue;
        // The delivered quantity is read from the row and handed over here, so this call must come
        // before the field is cleared below.
        SaleLines::UndoDeliveries(*db_, document, key,
                                  tbVendaItem->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger(),
                                  CampoNumero(tbVendaItem, "QTDE_ENTREGUE"));
        // The field goes back to null and not to zero.
        tbVendaItem->SetStoredValue(tbVendaItem->FieldByName(QStringLiteral("QTDE_ENTREGUE")), QVariant());
    }
    if (keys.size() == 1) tbVendaItem->Locate(QStringLiteral("COD_VENDAITEM"), keys.first());
}

// Shows the deliveries of the current line, then works out its delivered total again, since
// deliveries can be deleted from the list. The total is stored again after each showing, whether
// or not something was deleted.
void TcadVendaF::VisualizarEntregas()
{
    if (!tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    if (tbVendaItem->State() != dsBrowse) tbVendaItem->Post();
    const QVariant document = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    // Document and line keys are taken before the dialog, so the same line can be found again
    // afterwards.
    const QVariant key = tbVendaItem->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value();
    {
        TcadEntregasParciaisF list(this, db_);
        list.NotaFiscal = document.toInt();
        list.CodVendaItem = key.toInt();
        // These two columns are hidden when the list is opened for a single sale line.
        list.colOS->SetVisible(false);
        list.colEntreguePara->SetVisible(false);
        list.ShowModal();
    }
    // If the line is no longer in the table there is no row to update, and the total is not
    // stored.
    if (!tbVendaItem->Locate(QStringLiteral("COD_VENDAITEM"), key)) return;
    // Returns the value it stored, and the row receives that same value, so screen and database
    // agree.
    const QVariant stored = SaleLines::StoreDelivered(*db_, document, key);
    tbVendaItem->SetStoredValue(tbVendaItem->FieldByName(QStringLiteral("QTDE_ENTREGUE")), stored);
}

// The kind decides which lines go on the receipt: Item takes the current line, Ultima the selected
// lines, and Venda passes an empty key list with the document number.
void TcadVendaF::ImprimirEntregas(TReciboEntrega kind)
{
    if (!tbClientes->Active() || !tbVendaItem->Active() || tbVendaItem->IsEmpty()) return;
    TrelEntregaVendaitemF receipt(db_);
    QList<QVariant> keys;
    if (kind == TReciboEntrega::Item) keys << tbVendaItem->FieldByName(QStringLiteral("COD_VENDAITEM"))->Value();
    else if (kind == TReciboEntrega::Ultima) keys = LinhasSelecionadas();
    const int document = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->AsInteger();
    // The two flags follow from the kind: Item gives false and false, Venda gives false and true,
    // Ultima gives true and true.
    receipt.Prepara(document, keys, kind == TReciboEntrega::Ultima, kind != TReciboEntrega::Item);
    receipt.ShowPreview();
}

// ---- The document's delivery state -------------------------------------------------------------

void TcadVendaF::TotalEntregue()
{
    // Without an open header row there is no document number to work from, and nothing is stored.
    if (!tbClientes->Active() || tbClientes->IsEmpty()) return;
    const QVariant document = tbClientes->FieldByName(QStringLiteral("NOTA_FISCAL"))->Value();
    const QVariant stored = SaleLines::StoreDeliveryState(*db_, document);
    // The header row keeps what was written, so its next post still finds the row.
    if (tbClientes->State() == dsBrowse || tbClientes->State() == dsEdit)
        tbClientes->SetStoredValue(tbClientes->FieldByName(QStringLiteral("ENTREGUE")), stored);
}
