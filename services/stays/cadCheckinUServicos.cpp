// The check-in's extra services and products: the product search, the line, the price tables and
// the user's list.
#include "catalog/ConsultaPrecoU.h"
#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "services/stays/StayModel.h"
#include "services/stays/cadCheckinRules.h"
#include "services/stays/cadCheckinU.h"

namespace R = cadCheckinRules;

namespace {
const rtl::Currency kNoMoney(0);

// Takes both factors as the texts on screen and rounds the product to cents: "1,25" at "3,33" is
// 4,1625 and gives 4,16.
rtl::Currency LineTotal(const QString& quantity, const QString& unit)
{
    return rtl::RoundCents(rtl::Currency(R::ReadQuantity(quantity)) * R::ReadMoney(unit));
}
} // namespace

// Entering the field starts a new search. It is cleared under silent_ so that edtProdutoChange
// does not query for the empty text, and offeredFor_ is reset so that the same product can be
// offered its price tables again.
void TcadCheckinF::edtProdutoEnter()
{
    if (dadosF) dadosF->KeepEnterKey = true;
    silent_ = true;
    edtProduto->Clear();
    silent_ = false;
    ProductCode = 0;
    offeredFor_ = 0;
}

// Searches again at each change of the text. The product chosen before is dropped first, since the
// new text no longer stands for it; ProductRow sets the code again from the row found.
void TcadCheckinF::edtProdutoChange()
{
    if (silent_) return;
    ProductCode = 0;
    offeredFor_ = 0;
    const QString text = edtProduto->Text();
    const bool contains = rbContenha->Checked();
    // The query is closed before its parameters change, so that Open runs it with the new
    // patterns. The same text goes in twice, once as a plain and once as a folded pattern.
    qryProdutos->Close();
    qryProdutos->ParamByName(QStringLiteral("pProduto")).SetAsString(R::SearchPattern(text, contains));
    qryProdutos->ParamByName(QStringLiteral("pBuscaProduto")).SetAsString(R::FoldedPattern(text, contains));
    qryProdutos->Open();
    qryProdutos->FieldByName(QStringLiteral("VL_VENDA"))->DisplayFormat = QStringLiteral("###,###,##0.00");
    if (qryProdutos->IsEmpty() && text.isEmpty()) {
        grdProdutos->SetVisible(false);
        edtDtEntrada->SetFocus();
        return;
    }
    grdProdutos->SetVisible(true);
    grdProdutos->BringToFront();
    // ProductRow ignores a hidden grid, so this call has to follow SetVisible.
    ProductRow();
}

// Copies the current row of the search into the product line. It does nothing while silent_ is set
// or the grid is hidden, so a query left open behind a hidden grid does not overwrite the line.
void TcadCheckinF::ProductRow()
{
    if (silent_ || !grdProdutos->Visible() || !qryProdutos->Active() || qryProdutos->IsEmpty()) return;
    ProductCode = qryProdutos->FieldByName(QStringLiteral("COD_PRODUTO"))->AsInteger();
    ProductPrice = rtl::Currency(qryProdutos->FieldByName(QStringLiteral("VL_VENDA"))->AsFloat());
    edtUnitario->SetText(R::MoneyText(ProductPrice));
    // A zero quantity becomes 1,00, so a product at 12,50 shows a total of 12,50 at once; a
    // quantity already typed is kept.
    if (R::ReadQuantity(edtQtdProduto->Text()) == 0) edtQtdProduto->SetText(QStringLiteral("1,00"));
    edtTotalProduto->SetText(R::MoneyText(LineTotal(edtQtdProduto->Text(), edtUnitario->Text())));
    // The unit list shrinks to the product's own unit. btnAdicionarClick fills it with the general
    // units again.
    cbUnidade->Items().Clear();
    cbUnidade->Items().Add(qryProdutos->FieldByName(QStringLiteral("UNIDADE"))->AsString().trimmed());
    cbUnidade->SetItemIndex(0);
}

// Setting Key to 0 consumes the key, so it is not handled a second time after the focus has moved.
void TcadCheckinF::edtProdutoKeyDown(Word& Key)
{
    if (Key == VK_RETURN || Key == VK_DOWN || Key == VK_NEXT) {
        Key = 0;
        if (grdProdutos->Visible()) grdProdutos->SetFocus();
        else edtDtEntrada->SetFocus();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        if (edtValor2->Visible()) edtValor2->SetFocus();
        else edtQtde->SetFocus();
    }
}

void TcadCheckinF::edtProdutoExit()
{
    // Moving into the result grid is still part of the search; the grid must stay visible, and
    // TakeProduct finishes the choice from there.
    if (grdProdutos->Focused()) return;
    if (dadosF) dadosF->KeepEnterKey = false;
    grdProdutos->SetVisible(false);
    OfferPriceTables();
}

void TcadCheckinF::TakeProduct()
{
    if (qryProdutos->Active() && !qryProdutos->IsEmpty()) {
        // Without the flag, writing the name would count as typing: edtProdutoChange would search
        // again and drop the ProductCode just chosen.
        silent_ = true;
        edtProduto->SetText(qryProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString());
        silent_ = false;
    }
    grdProdutos->SetVisible(false);
    if (edtValor->Focused()) return;
    OfferPriceTables();
    // The next field depends on the mode: the room when it can be used, else the guests, else the
    // quantity.
    TControl* next = edtApartamento->Enabled() && edtApartamento->Visible() ? static_cast<TControl*>(edtApartamento)
                     : edtPessoas->Visible()                                ? static_cast<TControl*>(edtPessoas)
                                                                            : static_cast<TControl*>(edtQtdProduto);
    if (next->CanFocus()) next->SetFocus();
}

// Reached from both edtProdutoExit and TakeProduct, so offeredFor_ remembers the product already
// offered. It is set before the chooser opens, and a second call for the same product returns at
// once.
void TcadCheckinF::OfferPriceTables()
{
    grdProdutos->SetVisible(false);
    if (ProductCode < 1 || edtProduto->Text().trimmed().isEmpty() || offeredFor_ == ProductCode) return;
    offeredFor_ = ProductCode;
    if (R::PriceTableRows(*db_, ProductCode) <= 0) return;
    const QString name = qryProdutos->Active() && !qryProdutos->IsEmpty()
                             ? qryProdutos->FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString()
                             : edtProduto->Text();
    cadSelecionaTabelaPreco::TPickRequest request;
    request.ProductCode = ProductCode;
    request.ProductName = name;
    // The customer field's entry step waits while the chooser is open.
    const TNotifyEvent enter = edtCliente->OnEnter;
    edtCliente->OnEnter = nullptr;
    const cadSelecionaTabelaPreco::TPick pick = cadSelecionaTabelaPreco::Picker()(request);
    edtCliente->OnEnter = enter;
    silent_ = true;
    // A confirmed table sets the unit price and adds its description to the name. Declining
    // empties the product text, and btnAdicionarClick stores no line without it.
    if (pick.Confirmed) {
        edtUnitario->SetText(R::TablePriceText(pick.Price));
        edtProduto->SetText(name + QStringLiteral(" - ") + pick.Description);
        edtTotalProduto->SetText(R::MoneyText(LineTotal(edtQtdProduto->Text(), edtUnitario->Text())));
    } else {
        edtUnitario->SetText(QStringLiteral("0,00"));
        edtProduto->Clear();
    }
    silent_ = false;
}

// Deleting requires the focus on grdLista, so the key does not remove a stored line while the
// search results have the focus.
void TcadCheckinF::ListKeyDown(Word& Key)
{
    if (Key == VK_RETURN || Key == VK_TAB) {
        Key = 0;
        TakeProduct();
    } else if (Key == VK_ESCAPE) {
        Key = 0;
        edtProduto->SetFocus();
    } else if (Key == VK_DELETE && grdLista->Focused() && qryLista->Active() && !qryLista->IsEmpty()) {
        Key = 0;
        if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir?"), mtConfirmation, {mbYes, mbNo},
                       QStringLiteral("Atenção"),
                       {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
            return;
        StayModel::DeleteEntry(*db_, UserCode,
                               qryLista->FieldByName(QStringLiteral("TEMPENTREGA_CODIGO"))->AsInteger());
        // The list is read again after the delete, and the totals are then taken from what is
        // still stored.
        OpenList();
        ServiceTotals();
    }
}

void TcadCheckinF::QtdExit()
{
    edtQtdProduto->SetText(R::FormatMoneyText(edtQtdProduto->Text(), QStringLiteral("1,00")));
    edtTotalProduto->SetText(R::MoneyText(LineTotal(edtQtdProduto->Text(), edtUnitario->Text())));
}

void TcadCheckinF::UnitarioExit()
{
    edtUnitario->SetText(R::FormatMoneyText(edtUnitario->Text()));
    edtTotalProduto->SetText(R::MoneyText(LineTotal(edtQtdProduto->Text(), edtUnitario->Text())));
}

// Works backwards from the total to the unit price: 10,00 for a quantity of 4 gives 2,50. With a
// quantity of 3 the unit becomes 3,33 and the total stays at 10,00 as typed. The test on the
// quantity also keeps a zero divisor out.
void TcadCheckinF::TotalProdutoExit()
{
    edtTotalProduto->SetText(R::FormatMoneyText(edtTotalProduto->Text()));
    const double quantity = R::ReadQuantity(edtQtdProduto->Text());
    if (R::ReadMoney(edtUnitario->Text()) > kNoMoney && quantity > 0)
        edtUnitario->SetText(
            R::MoneyText(rtl::RoundCents(R::ReadMoney(edtTotalProduto->Text()) / rtl::Currency(quantity))));
    else edtUnitario->SetText(QStringLiteral("0,00"));
}

// Stores the product line in the user's list when it has a text and a product code; a text without
// a code is just cleared. The line fields and units are reset in either case.
void TcadCheckinF::btnAdicionarClick()
{
    btnAdicionar->SetEnabled(false);
    silent_ = true;
    cbOutros->SetChecked(true);
    silent_ = false;
    if (!edtProduto->Text().trimmed().isEmpty()) {
        qryLista->Close();
        if (ProductCode >= 1) {
            StayModel::TEntry e;
            e.Product = ProductCode;
            e.Qtde = R::ReadQuantity(edtQtdProduto->Text());
            e.Unit = R::ReadMoney(edtUnitario->Text());
            e.Und = cbUnidade->Text();
            e.Total = R::ReadMoney(edtTotalProduto->Text());
            StayModel::AddEntry(*db_, UserCode, e);
        }
        ServiceTotals();
        // OpenList comes after the insert so that the new line shows, and it sets cbOutros from
        // the list's real content.
        OpenList();
        silent_ = true;
        edtProduto->Clear();
        silent_ = false;
        ProductCode = 0;
        edtProduto->SetFocus();
    }
    for (TEdit* e : {edtQtdProduto, edtUnitario, edtTotalProduto}) e->SetText(QStringLiteral("0,00"));
    cbUnidade->Items().Clear();
    cbUnidade->Items().AddStrings(R::Units());
    cbUnidade->SetItemIndex(-1);
    btnAdicionar->SetEnabled(true);
}

// The sum comes from the stored entries, not from the grid, so it is right even while qryLista is
// closed. The grand total adds the container total as shown on screen: 350,00 and services of
// 45,50 give 395,50.
void TcadCheckinF::ServiceTotals()
{
    const rtl::Currency services = R::ListTotal(*db_, UserCode);
    edtTotalServicos->SetText(R::MoneyText(services));
    edtTotalGeral->SetText(R::MoneyText(R::ReadMoney(edtTotalCacambas->Text()) + services));
}

void TcadCheckinF::OpenList()
{
    qryLista->Close();
    qryLista->ParamByName(QStringLiteral("pECF")).SetAsInteger(UserCode);
    qryLista->Open();
    for (const char* f : {"TEMPENTREGA_QTDE", "TEMPENTREGA_UNIT", "TEMPENTREGA_TOTAL"})
        qryLista->FieldByName(QLatin1String(f))->DisplayFormat = QStringLiteral("###,###,##0.00");
    // The earlier state is put back instead of false, so a caller that already holds silent_ keeps
    // it after this call.
    const bool was = silent_;
    silent_ = true;
    cbOutros->SetChecked(!qryLista->IsEmpty());
    silent_ = was;
}

// Opened for looking only: nothing is read back from the form, and the local object ends with the
// method.
void TcadCheckinF::btnConsultaProdutoClick()
{
    TConsultaPrecoF search(nullptr, db_);
    search.BrowseMode = true;
    search.SetCellSelection();
    search.ShowModal();
}
