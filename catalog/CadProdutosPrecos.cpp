// The dealer product screen's retail and wholesale price blocks: what the displays show, what
// leaving the cost, margin and price edits writes, and the fixed-price boxes.

#include "catalog/CadProdutosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace R = CadProdutosRules;

// Visibility goes through here so that a control put in hidden_ by FormShow stays hidden whatever
// the price state asks for. Calling SetVisible(true) directly on such a control would bring back a
// field the user has no right to.
void TCadProdutosF::ShowIf(TControl* control, bool on) { control->SetVisible(on && !hidden_.count(control)); }

// Asks the database at each call, so a range table filled or emptied while the screen is open
// takes effect at the next display or exit.
bool TCadProdutosF::RetailRanges() { return R::HasCostRanges(*db_); }

// Cost and margin share one exit handler per block, because a change of either calls for the same
// recalculation. The handlers are assigned outright, so an OnExit set earlier on these edits would
// be lost.
void TCadProdutosF::WirePrices()
{
    edtCusto->OnExit = [this](TObject* s) { edtCustoExit(s); };
    edtLucro->OnExit = [this](TObject* s) { edtCustoExit(s); };
    edtVenda->OnExit = [this](TObject* s) { edtVendaExit(s); };
    chkFixo->OnClick = [this](TObject* s) { chkFixoClick(s); };
    edtCustoAt->OnExit = [this](TObject* s) { edtCustoAtExit(s); };
    edtLucroAt->OnExit = [this](TObject* s) { edtCustoAtExit(s); };
    edtVendaAt->OnExit = [this](TObject* s) { edtVendaAtExit(s); };
    chkFixoAt->OnClick = [this](TObject* s) { chkFixoAtClick(s); };
}

namespace {

void DealerPriceLabel(TLabel* label, bool fixed)
{
    label->SetCaption(fixed ? QStringLiteral("Vlr. Venda*") : QStringLiteral("Vlr. Venda"));
    label->Font().SetColor(fixed ? clBlack : clBlue);
}

} // namespace

// Shows the retail block from the stored row without writing to it. A fixed price is shown in its
// edit and the margin is worked back from it: price 100 on cost 80 shows 25. Otherwise the price
// is worked out from the cost and either the range's margin or the row's own. A cost of 0 shows a
// zero margin, since the division needs a cost.
void TCadProdutosF::RetailDisplay()
{
    const double cost = Num("CUSTO");
    if (Str("VALOR_FIXO") == QLatin1String("S")) {
        txtLucro->SetText(cost > 0 ? R::DisplayText(R::MarginFromPrice(Num("VL_VENDA"), cost))
                                   : QStringLiteral("0,00"));
        txtVenda->SetVisible(false);
        ShowIf(edtVenda, true);
        // An apartment keeps the daily rate caption that ApartmentLook gives this label.
        if (!IsApartment()) DealerPriceLabel(lblVenda, true);
        return;
    }
    if (!IsApartment()) DealerPriceLabel(lblVenda, false);
    txtVenda->SetVisible(true);
    edtVenda->SetVisible(false);
    if (RetailRanges()) {
        const double margin = R::RangeMargin(*db_, cost);
        ShowIf(txtLucro, true);
        edtLucro->SetVisible(false);
        txtLucro->SetText(R::DisplayText(margin));
        txtVenda->SetText(R::DisplayText(R::PriceFromMargin(cost, margin)));
    } else {
        // Hidden, but it holds the margin that entering edit mode stores.
        txtLucro->SetVisible(false);
        ShowIf(edtLucro, true);
        txtLucro->SetText(R::DisplayText(Num("PC_LUCRO")));
        txtVenda->SetText(R::DisplayText(R::PriceFromMargin(cost, Num("PC_LUCRO"))));
    }
}

// The wholesale twin of RetailDisplay. Cost ranges play no part here: the margin comes from
// PROD_PCLUCRO_ATACADO or, with a fixed price, from the price itself.
void TCadProdutosF::WholesaleDisplay()
{
    const double cost = Num("PROD_CUSTO_ATACADO");
    if (Str("PROD_VLFIXO_ATACADO") == QLatin1String("S")) {
        txtLucroAt->SetText(cost > 0 ? R::DisplayText(R::MarginFromPrice(Num("PROD_VLVENDA_ATACADO"), cost))
                                     : QStringLiteral("0,00"));
        txtVendaAt->SetVisible(false);
        ShowIf(edtVendaAt, true);
        DealerPriceLabel(lblVendaAt, true);
    } else {
        DealerPriceLabel(lblVendaAt, false);
        edtVendaAt->SetReadOnly(true);
        edtVendaAt->SetVisible(false);
        ShowIf(txtVendaAt, true);
        txtVendaAt->SetText(R::DisplayText(R::PriceFromMargin(cost, Num("PROD_PCLUCRO_ATACADO"))));
    }
    if (settings_.WholesaleRight == QLatin1String("N")) lblVendaAt->SetEnabled(false);
}

void TCadProdutosF::DollarLabels()
{
    const bool dollar = Str("DOLAR") == QLatin1String("S");
    const QString text =
        QStringLiteral("U$") + rtl::FormatFloat(QStringLiteral("###,###,####0.0000"), Num("VALOR_DOLAR"));
    lblDolar->SetCaption(text);
    ShowIf(lblDolar, dollar && settings_.CostRight != QLatin1String("N"));
    // The wholesale label follows the retail flag: a product has one dollar value.
    lblDolarAt->SetCaption(text);
    ShowIf(lblDolarAt, dollar && settings_.WholesaleRight != QLatin1String("N"));
}

// Picks the read-only margin when ranges decide it, else the typed one. The edit is enabled here
// just for an insert; for an existing product ApplyEditing enables it afterwards.
void TCadProdutosF::ChooseMarginControl()
{
    if (RetailRanges()) {
        ShowIf(txtLucro, true);
        edtLucro->SetVisible(false);
        lblLucro->Font().SetColor(clBlue);
    } else {
        txtLucro->SetVisible(false);
        ShowIf(edtLucro, true);
        lblLucro->Font().SetColor(clBlack);
        lblPercent->Font().SetColor(clBlack);
        edtLucro->SetEnabled(Inserting());
    }
}

// Runs once the row is in edit, because it writes. A margin worked out as 33.3333 is shown, and so
// stored, as 33.33. It relies on RetailDisplay having filled txtLucro, even while that box is
// hidden.
void TCadProdutosF::MarginAtEdit()
{
    // The margin the user saw is the one stored, with its two decimals.
    SetNum("PC_LUCRO", R::DisplayNumber(txtLucro->Text()));
    if (RetailRanges()) {
        ShowIf(txtLucro, true);
        edtLucro->SetVisible(false);
    } else {
        txtLucro->SetVisible(false);
        ShowIf(edtLucro, true);
    }
}

// Serves both the cost and the margin edit. With a fixed price the new cost changes the margin and
// the price is kept: price 100 and cost 80 give margin 25, and 80 plus 25 percent is 100 again. At
// cost 0 the stored margin and price are left alone and just the display goes to zero.
void TCadProdutosF::edtCustoExit(TObject*)
{
    if (!Editing() || reactionsOff_) return;
    if (tbClientes->FieldByName(QStringLiteral("CUSTO"))->IsNull()) SetNum("CUSTO", 0);
    const double cost = Num("CUSTO");
    if (chkFixo->Checked()) {
        if (cost > 0) {
            const double margin = R::MarginFromPrice(Num("VL_VENDA"), cost);
            txtLucro->SetText(R::DisplayText(margin));
            SetNum("PC_LUCRO", margin);
            // Worked out from the margin as the row now holds it, so that the stored price and
            // margin agree.
            SetNum("VL_VENDA", R::PriceFromMargin(cost, Num("PC_LUCRO")));
        } else {
            txtLucro->SetText(QStringLiteral("0,00"));
        }
        txtVenda->SetVisible(false);
        ShowIf(edtVenda, true);
        return;
    }
    // Without a fixed price this exit refreshes the displays and leaves VL_VENDA in the row as it
    // was.
    txtVenda->SetVisible(true);
    edtVenda->SetVisible(false);
    if (RetailRanges()) {
        const double margin = R::RangeMargin(*db_, cost);
        txtLucro->SetText(R::DisplayText(margin));
        txtVenda->SetText(R::DisplayText(R::PriceFromMargin(cost, margin)));
    } else {
        txtVenda->SetText(R::DisplayText(R::PriceFromMargin(cost, Num("PC_LUCRO"))));
    }
}

// A visible txtVenda means the price is calculated, so nothing was typed and the margin must not
// be overwritten. Price 90 on cost 100 stores -10; a cost of 0 stores 0.
void TCadProdutosF::edtVendaExit(TObject*)
{
    if (!Editing() || reactionsOff_ || txtVenda->Visible()) return;
    SetNum("PC_LUCRO", R::MarginFromTypedPrice(Num("VL_VENDA"), Num("CUSTO")));
}

void TCadProdutosF::chkFixoClick(TObject*)
{
    if (!Editing() || reactionsOff_) return;
    if (tbClientes->FieldByName(QStringLiteral("CUSTO"))->IsNull()) SetNum("CUSTO", 0);
    const double cost = Num("CUSTO");
    if (chkFixo->Checked()) {
        // The calculated price on the display becomes the starting fixed price, rounded as shown:
        // 106.6667 is stored as 106.67. A price already in the row is kept.
        if (Num("VL_VENDA") == 0) SetNum("VL_VENDA", R::DisplayNumber(txtVenda->Text()));
        txtLucro->SetText(cost > 0 ? R::DisplayText(R::MarginFromPrice(Num("VL_VENDA"), cost))
                                   : QStringLiteral("0,00"));
        txtVenda->SetVisible(false);
        ShowIf(edtVenda, true);
        if (!IsApartment()) DealerPriceLabel(lblVenda, true);
        // The edit has to be visible, enabled and writable before it can take the focus.
        edtVenda->SetEnabled(true);
        edtVenda->SetReadOnly(false);
        edtVenda->SetFocus();
        return;
    }
    if (!IsApartment()) DealerPriceLabel(lblVenda, false);
    edtVenda->SetEnabled(false);
    edtVenda->SetReadOnly(true);
    txtVenda->SetVisible(true);
    edtVenda->SetVisible(false);
    if (RetailRanges()) {
        const double margin = R::RangeMargin(*db_, cost);
        txtLucro->SetText(R::DisplayText(margin));
        txtVenda->SetText(R::DisplayText(R::PriceFromMargin(cost, margin)));
    } else {
        // Going back to a calculated price without ranges replaces the fixed price in the row:
        // cost 80 and margin 25 store 100. With ranges just the displays change.
        SetNum("VL_VENDA", R::PriceFromMargin(cost, Num("PC_LUCRO")));
        txtVenda->SetText(R::DisplayText(Num("VL_VENDA")));
    }
}

// Same steps as edtCustoExit on the wholesale fields, without the range lookup.
void TCadProdutosF::edtCustoAtExit(TObject*)
{
    if (!Editing() || reactionsOff_) return;
    if (tbClientes->FieldByName(QStringLiteral("PROD_CUSTO_ATACADO"))->IsNull()) SetNum("PROD_CUSTO_ATACADO", 0);
    const double cost = Num("PROD_CUSTO_ATACADO");
    if (chkFixoAt->Checked()) {
        if (cost > 0) {
            const double margin = R::MarginFromPrice(Num("PROD_VLVENDA_ATACADO"), cost);
            txtLucroAt->SetText(R::DisplayText(margin));
            SetNum("PROD_PCLUCRO_ATACADO", margin);
            SetNum("PROD_VLVENDA_ATACADO", R::PriceFromMargin(cost, margin));
        } else {
            txtLucroAt->SetText(QStringLiteral("0,00"));
        }
        txtVendaAt->SetVisible(false);
        ShowIf(edtVendaAt, true);
        return;
    }
    // ShowIf is needed here, since txtVendaAt is among the controls hidden from a user without the
    // wholesale right.
    ShowIf(txtVendaAt, true);
    edtVendaAt->SetVisible(false);
    txtVendaAt->SetText(R::DisplayText(R::PriceFromMargin(cost, Num("PROD_PCLUCRO_ATACADO"))));
}

// As for retail, a visible calculated price means there is no typed one to take a margin from.
void TCadProdutosF::edtVendaAtExit(TObject*)
{
    if (!Editing() || reactionsOff_ || txtVendaAt->Visible()) return;
    SetNum("PROD_PCLUCRO_ATACADO", R::MarginFromTypedPrice(Num("PROD_VLVENDA_ATACADO"), Num("PROD_CUSTO_ATACADO")));
}

void TCadProdutosF::chkFixoAtClick(TObject*)
{
    if (!Editing() || reactionsOff_) return;
    if (tbClientes->FieldByName(QStringLiteral("PROD_CUSTO_ATACADO"))->IsNull()) SetNum("PROD_CUSTO_ATACADO", 0);
    const double cost = Num("PROD_CUSTO_ATACADO");
    const bool wholesale = settings_.WholesaleRight != QLatin1String("N");
    if (chkFixoAt->Checked()) {
        // An empty wholesale price starts from the calculated one on the display, read back with
        // its two decimals.
        if (Num("PROD_VLVENDA_ATACADO") == 0) SetNum("PROD_VLVENDA_ATACADO", R::DisplayNumber(txtVendaAt->Text()));
        txtLucroAt->SetText(cost > 0 ? R::DisplayText(R::MarginFromPrice(Num("PROD_VLVENDA_ATACADO"), cost))
                                     : QStringLiteral("0,00"));
        txtVendaAt->SetVisible(false);
        ShowIf(edtVendaAt, true);
        DealerPriceLabel(lblVendaAt, true);
        // Without the wholesale right the price is never typed.
        edtVendaAt->SetEnabled(wholesale);
        edtVendaAt->SetReadOnly(!wholesale);
        if (wholesale) edtVendaAt->SetFocus();
    } else {
        edtVendaAt->SetEnabled(false);
        edtVendaAt->SetReadOnly(true);
        DealerPriceLabel(lblVendaAt, false);
        ShowIf(txtVendaAt, true);
        edtVendaAt->SetVisible(false);
        SetNum("PROD_VLVENDA_ATACADO", R::PriceFromMargin(cost, Num("PROD_PCLUCRO_ATACADO")));
        txtVendaAt->SetText(R::DisplayText(Num("PROD_VLVENDA_ATACADO")));
    }
    if (!wholesale) lblVendaAt->SetEnabled(false);
}
