// The sale item form's purchase panel (the calculator "Ajustar valor de venda", the purchase
// units, the swapped side), the box that sells at cost or narrows a hotel's list to rooms, the
// presets of the quick sale, the reservation and the check-in, the key rules and the side
// buttons.

#include "catalog/cadCoresU.h"
#include "catalog/cadMaterialU.h"
#include "catalog/cadUltimasComprasU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaMasterU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaCampos.h"
#include "sales/CadVendaItemU.h"
#include "sales/SaleBusinessFacts.h"
#include "sales/SaleCheckinStay.h"
#include "sales/SalesScreens.h"

namespace {

namespace IRP = CadVendaItemRules;

// Connects the item form's side controls and fills its line from the purchase panel, the quick
// sale, a reservation or a check-in. CreateSideControls must run before WireKeys, which assigns
// handlers to the buttons it creates. The presets write fields on the current line and then call
// the form's own handlers, such as suiDBEdit2Exit and suiButton2Click, so that preset lines follow
// the same path as typed ones. Prices chosen from a purchase history take the same recompute.
// Calculation rules come from CadVendaItemRules, while dadosF->KeepEnterKey, ValueOnEnter and
// Values are shared state that the handlers set and reset around focus changes and recomputes.
bool PurchaseLineOpen(const TDataSet* s) { return s && (s->State() == dsInsert || s->State() == dsEdit); }

void FocusIfPossible(TControl* c)
{
    if (c && c->CanFocus()) c->SetFocus();
}

// The caption of chkApto selects its mode: chkAptoClick compares it with these two texts, so a
// caption worded differently makes the click do nothing.
const QString kAtCost = QStringLiteral("Venda vlr. Custo");
const QString kRoomsOnly = QStringLiteral("Somente Apto");

} // namespace

// ---- Controls ----------------------------------------------------------------------------------

void TCadVendaItemF::CreateSideControls()
{
    auto button = [](QWidget* parent, const char* name, const QString& caption, int x, int y, int w) {
        return vcl::Make<TButton>(parent, QLatin1String(name), caption, {x, y, w, 26});
    };
    FlatButton4 = button(this, "FlatButton4", QStringLiteral("Compras Forn."), 1160, 4, 112);
    FlatButton1 = button(this, "FlatButton1", QStringLiteral("Compras Cliente"), 1160, 30, 112);
    cbTamanho->SetBounds(1160, 58, 60, 22);
    // These two buttons are children of pnlCompra, so they appear and disappear with the purchase
    // panel, and their coordinates are relative to it.
    FlatButton2 = button(pnlCompra->Widget(), "FlatButton2", QStringLiteral("Últimas Compras"), 1160, 4, 100);
    FlatButton3 = button(pnlCompra->Widget(), "FlatButton3", QStringLiteral("Últimas Vendas"), 1160, 34, 100);
    chkVlVendaFixo->SetWidth(100);
    FlatButton6 = button(this, "FlatButton6", QStringLiteral("Calcular Antecipação"), 840, 606, 150);
    // The card calculator opens once its screen is registered.
    FlatButton6->SetEnabled(static_cast<bool>(SalesScreens::CardFeeCalculator()));
}

// Assigns the event handlers for the form's edits, combos and buttons. The order inside matters:
// later blocks wrap handlers that earlier blocks set, so an OnExit assigned after its wrapper
// would silently remove the Enter key handling.
void TCadVendaItemF::WireKeys()
{
    // Both commission edits share one key handler. The edit is captured by value so that the
    // handler recolours and fills the one that received the key.
    for (TDBEdit* e : {edtComissao, edtPcComissao})
        e->OnKeyPress = [this, e](TObject*, QChar& k) { ComissaoKeyPress(e, k); };
    edtComissao->OnEnter = [this](TObject* s) { edtComissaoEnter(s); };
    edtComissao->OnExit = [this](TObject* s) { edtComissaoExit(s); };
    edtPcComissao->OnExit = [this](TObject* s) { edtPcComissaoExit(s); };
    edtNcm->OnExit = [this](TObject* s) { edtNcmExit(s); };
    edtVlIcms->OnExit = [this](TObject* s) { edtVlIcmsExit(s); };
    edtVlIcmsSt->OnExit = [this](TObject* s) { edtVlIcmsStExit(s); };
    edtVlIpi->OnExit = [this](TObject* s) { edtVlIpiExit(s); };
    edtPcIcms->OnExit = [this](TObject* s) { edtPcIcmsExit(s); };
    edtPcIpi->OnExit = [this](TObject* s) { edtPcIpiExit(s); };
    edtPcLucro->OnEnter = [this](TObject* s) { edtPcLucroEnter(s); };
    edtPcLucro->OnExit = [this](TObject* s) { edtPcLucroExit(s); };
    edtVlVenda->OnExit = [this](TObject* s) { edtVlVendaExit(s); };
    chkVlVendaFixo->OnClick = [this](TObject* s) { chkVlVendaFixoClick(s); };
    cbUndEntrada->OnChange = [this](TObject* s) { cbUndEntradaChange(s); };
    for (TDBComboBox* c : {cbUndComerc, cbLado}) c->OnChange = [this](TObject* s) { cbUndComercChange(s); };
    // The kind, both unit combos and the side look the commission up again when left.
    for (TDBComboBox* c : {suiDBComboBox1, cbUndEntrada, cbUndComerc, cbLado})
        c->OnExit = [this](TObject*) { PegaComissao(); };
    chkApto->OnClick = [this](TObject* s) { chkAptoClick(s); };
    chkApto->OnEnter = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = true;
    };
    chkApto->OnExit = [](TObject*) {
        if (dadosF) dadosF->KeepEnterKey = false;
    };
    chkMostrarComp->OnClick = [this](TObject* s) { chkMostrarCompClick(s); };
    btnNovoMaterial->OnClick = [this](TObject* s) { suiButton6Click(s); };
    btnNovoCor->OnClick = [this](TObject* s) { suiButton7Click(s); };
    // Both buttons open the customer's history, one from the form and the other from the purchase
    // panel.
    for (TButton* b : {FlatButton1, FlatButton3}) b->OnClick = [this](TObject* s) { FlatButton1Click(s); };
    FlatButton2->OnClick = [this](TObject* s) { FlatButton2Click(s); };
    FlatButton4->OnClick = [this](TObject* s) { FlatButton4Click(s); };
    FlatButton6->OnClick = [this](TObject* s) { FlatButton6Click(s); };
    cbTamanho->OnChange = [this](TObject*) { localiza(); };
    cbLegenda->OnChange = [this](TObject*) { localiza(); };

    // Keys. These controls give Enter and Escape a meaning of their own, so the main window's
    // Enter-as-next-field stays off while they have the focus.
    for (TControl* c : std::initializer_list<TControl*>{suiDBComboBox1, cbUndEntrada, cbUndComerc, cbLado, cbMaterial,
                                                        cbCor, cbTamanho}) {
        // The existing handlers are copied before being replaced and are called from the new ones.
        // That keeps the PegaComissao call assigned above for the kind, unit and side combos
        // working alongside the KeepEnterKey switch.
        const TNotifyEvent enter = c->OnEnter, exit = c->OnExit;
        c->OnEnter = [enter](TObject* s) {
            if (dadosF) dadosF->KeepEnterKey = true;
            if (enter) enter(s);
        };
        c->OnExit = [exit](TObject* s) {
            if (dadosF) dadosF->KeepEnterKey = false;
            if (exit) exit(s);
        };
    }
    // Enter moves to the product search for a product and to suiDBEdit6 for other kinds. Setting k
    // to 0 consumes the key, so it does not also trigger its usual action.
    suiDBComboBox1->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            if (suiDBComboBox1->Text() == IRP::Kind::Produto) FocusIfPossible(edtPesquisa);
            else FocusIfPossible(suiDBEdit6);
        } else if (k == VK_ESCAPE) {
            k = 0;
            FocusIfPossible(suiButton2);
        }
    };
    cbUndEntrada->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            // Enter goes to the first of these two edits that is enabled; if both are disabled,
            // the focus stays on the combo.
            if (suiDBEdit17->Enabled()) FocusIfPossible(suiDBEdit17);
            else if (suiDBEdit15->Enabled()) FocusIfPossible(suiDBEdit15);
        } else if (k == VK_ESCAPE) {
            k = 0;
            SelectNext(cbUndEntrada, false);
        }
    };
    cbUndComerc->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            FocusIfPossible(suiDBEdit21);
        } else if (k == VK_ESCAPE) {
            k = 0;
            SelectNext(cbUndComerc, false);
        }
    };
    suiDBComboBox4->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_ESCAPE) {
            k = 0;
            SelectNext(suiDBComboBox4, false);
        }
    };
    cbLado->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        TDataSet* l = Line();
        if (k == VK_RETURN) {
            k = 0;
            SelectNext(cbLado, true);
        } else if (k == VK_DELETE) {
            k = 0;
            // Delete empties the side by writing null, and only on an open line, since a dataset
            // in browse state does not accept field writes. The material and colour combos follow
            // the same rule for their codes.
            if (PurchaseLineOpen(l)) CampoGrava(l, "LADO", QVariant());
        } else if (k == VK_ESCAPE) {
            k = 0;
            SelectNext(cbLado, false);
        }
    };
    cbMaterial->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        TDataSet* l = Line();
        if (k == VK_RETURN) {
            k = 0;
            FocusIfPossible(cbCor);
        } else if (k == VK_DELETE) {
            k = 0;
            if (PurchaseLineOpen(l)) CampoGrava(l, "MATERIAL_CODIGO", QVariant());
        } else if (k == VK_ESCAPE) {
            k = 0;
            SelectNext(cbMaterial, false);
        }
    };
    cbCor->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        TDataSet* l = Line();
        if (k == VK_DELETE) {
            k = 0;
            if (PurchaseLineOpen(l)) CampoGrava(l, "COR_CODIGO", QVariant());
        } else if (k == VK_ESCAPE) {
            k = 0;
            FocusIfPossible(cbMaterial);
        }
    };
    memoInfAdicional->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            FocusIfPossible(suiDBEdit6);
        }
    };
    // Letters are turned to upper case as they are typed; text that reaches the field by other
    // routes does not pass through here.
    memoInfAdicional->OnKeyPress = [](TObject*, QChar& k) { k = k.toUpper(); };
    memoComplemento->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Enter leaves the complement only while it is empty. Once it has text, Enter keeps its
        // normal meaning in the memo and starts a new line.
        if (k == VK_RETURN && memoComplemento->Text().isEmpty()) {
            k = 0;
            FocusIfPossible(suiDBEdit3);
        }
    };
    memoComplemento->OnKeyPress = [](TObject*, QChar& k) { k = IRP::ComplementChar(k); };
    // With Enter saving the line, the key stays with these edits while they have the focus.
    for (TDBEdit* e : {suiDBEdit3, suiDBEdit30}) {
        e->OnEnter = [this](TObject*) {
            if (EnterSavesLine && dadosF) dadosF->KeepEnterKey = true;
        };
        // The previous exit handler is kept and called after the flag is cleared, so the
        // recalculation tied to leaving the edit still takes place. EnterSavesLine is read when
        // the event fires, so changing it later takes effect without rewiring.
        const TNotifyEvent exit = e->OnExit;
        e->OnExit = [this, exit](TObject* s) {
            if (EnterSavesLine && dadosF) dadosF->KeepEnterKey = false;
            if (exit) exit(s);
        };
    }
    for (TDBEdit* e : {suiDBEdit3, suiDBEdit30})
        e->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
            if (k != VK_RETURN || !EnterSavesLine) return;
            // Enter is turned into F4 and sent to FormKeyDown, so saving by Enter and by F4 run
            // the same code. A separate variable is passed because k has already been zeroed to
            // consume the Enter.
            Word f4 = VK_F4;
            k = 0;
            FormKeyDown(this, f4, {});
        };
    cbTamanho->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) {
            k = 0;
            FocusIfPossible(suiDBGrid1);
            // After moving to the grid, Enter tries to select the row whose bar code equals the
            // search text. If there is none, the grid simply has the focus.
            if (qryLocaliza->Active()) qryLocaliza->Locate(QStringLiteral("COD_BARRAS"), edtPesquisa->Text());
        } else if (k == VK_ESCAPE) {
            k = 0;
            FocusIfPossible(edtPesquisa);
        }
    };
}

// ---- The calculator "Ajustar valor de venda" ---------------------------------------------------

void TCadVendaItemF::calculacusto()
{
    // Recomputes the calculator's cost from the company's last-cost setting, the stock and cost of
    // the selected product, and the line's quantity and unit price. Without a selected product,
    // stock and cost go in as 0.
    TDataSet* l = Line();
    if (!l) return;
    const bool product = qryLocaliza->Active() && !qryLocaliza->IsEmpty();
    const double cost = IRP::PurchaseCost(
        CompanyText("ULTIMOCUSTO") == QLatin1String("S"), product ? CampoNumero(qryLocaliza, "QT_ESTOQUE") : 0.0,
        product ? CampoNumero(qryLocaliza, "CUSTO") : 0.0, CampoNumero(l, "QTDE"), CampoNumero(l, "VL_UNIT"));
    edtVlCusto->SetText(IRP::PercentText(cost));
    // Only one of the two remaining values is derived. With the sale price fixed, the markup
    // follows the new cost; otherwise the markup is kept and the price follows.
    if (chkVlVendaFixo->Checked())
        edtPcLucro->SetText(IRP::PercentText(IRP::MarkupFromPrice(IRP::TypedNumber(edtVlVenda->Text()), cost)));
    else edtVlVenda->SetText(IRP::PercentText(IRP::PriceFromMarkup(IRP::TypedNumber(edtPcLucro->Text()), cost)));
}

// Remembers the markup for the comparison in edtPcLucroExit. The commission amount edit uses the
// same ValueOnEnter, which works because each edit overwrites it on entry and reads it on its own
// exit.
void TCadVendaItemF::edtPcLucroEnter(TObject*) { ValueOnEnter = rtl::Currency(IRP::TypedNumber(edtPcLucro->Text())); }

void TCadVendaItemF::edtPcLucroExit(TObject*)
{
    const double markup = IRP::TypedNumber(edtPcLucro->Text());
    // Leaving the markup unchanged must not recompute the price, as the displayed markup is
    // rounded and would move a price that was already right.
    if (rtl::Currency(markup) == ValueOnEnter) return;
    edtVlVenda->SetText(IRP::PercentText(IRP::PriceFromMarkup(markup, IRP::TypedNumber(edtVlCusto->Text()))));
}

void TCadVendaItemF::edtVlVendaExit(TObject*)
{
    // Unless the price is fixed, it is itself a computed, read-only value, so there is nothing to
    // derive from it.
    if (!chkVlVendaFixo->Checked()) return;
    edtPcLucro->SetText(IRP::PercentText(
        IRP::MarkupFromPrice(IRP::TypedNumber(edtVlVenda->Text()), IRP::TypedNumber(edtVlCusto->Text()))));
}

// Switches which calculator edit is computed. The cost stays read-only and the markup stays
// editable in both modes; only the price changes between typed and computed.
void TCadVendaItemF::chkVlVendaFixoClick(TObject*)
{
    const bool fixed = chkVlVendaFixo->Checked();
    // Blue marks the value that is computed.
    lblVlCusto->Font().SetColor(clBlue);
    edtVlCusto->SetReadOnly(true);
    lblPcLucro->Font().SetColor(clWindowText);
    edtPcLucro->SetReadOnly(false);
    lblVlVenda->Font().SetColor(fixed ? clWindowText : clBlue);
    edtVlVenda->SetReadOnly(!fixed);
}

// ---- Units and the swapped side ----------------------------------------------------------------

void TCadVendaItemF::cbUndEntradaChange(TObject*)
{
    TDataSet* l = Line();
    if (!PurchaseLineOpen(l)) return;
    const QString unit = cbUndEntrada->Text();
    CampoGrava(l, "UNIDADE_COMPRA", unit);
    // On an entry document, buying in "L" forces the line's unit to "UN". The early return is
    // needed because the commercial unit combo would otherwise overwrite it just below.
    if (EntryDocument() && unit == QLatin1String("L")) {
        CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
        return;
    }
    // An empty commercial unit combo leaves the stored UNIDADE alone instead of blanking it.
    if (!cbUndComerc->Text().isEmpty()) CampoGrava(l, "UNIDADE", cbUndComerc->Text());
}

// Serves both the commercial unit and the side combo, so each change checks the unit and then
// rebuilds the description for the side.
void TCadVendaItemF::cbUndComercChange(TObject*)
{
    TDataSet* l = Line();
    if (!PurchaseLineOpen(l)) return;
    // The combo follows the field; only the purchase panel's can hold another unit.
    if (pnlCompra->Visible() && !cbUndComerc->Text().isEmpty() && cbUndComerc->Text() != CampoTexto(l, "UNIDADE"))
        CampoGrava(l, "UNIDADE", cbUndComerc->Text());
    TDataSet* items = l;
    if (!PurchaseLineOpen(items)) return;
    const QString servico = CampoTexto(items, "SERVICO");
    // The side is read from the LADO field and passed as its position in the combo's list, which
    // is -1 when the list does not contain it. SERVICO is written only if the resulting
    // description differs.
    const QString side = IRP::SwappedSideDescription(servico, cbLado->Items().IndexOf(CampoTexto(l, "LADO")));
    if (side != servico) CampoGrava(items, "SERVICO", side);
}

// ---- "Venda vlr. Custo" / "Somente Apto" -------------------------------------------------------

void TCadVendaItemF::chkAptoClick(TObject*)
{
    // Unchecking the box from code further down can raise this click again; the busy flag makes
    // the nested call return at once, so the password is not requested twice.
    if (aptoBusy_) return;
    TcadVendaBusy busy(aptoBusy_);
    TColumn* costColumn = suiDBGrid1->ColumnByField(QStringLiteral("CUSTO"));
    if (chkApto->Caption() == kAtCost) {
        if (chkApto->Checked()) {
            // Showing costs needs the master password. A refusal and a cancel end alike: the cost
            // column is hidden and the box goes back to unchecked, so the mark never stays on
            // without permission.
            switch (SenhaMaster::Ask(*db_)) {
            case SenhaMaster::TResult::Granted:
                if (costColumn) costColumn->SetVisible(true);
                break;
            case SenhaMaster::TResult::Refused:
            case SenhaMaster::TResult::Cancelled:
                if (costColumn) costColumn->SetVisible(false);
                chkApto->SetChecked(false);
                break;
            }
        } else if (costColumn) {
            costColumn->SetVisible(false);
        }
        FocusIfPossible(edtPesquisa);
        return;
    }
    if (chkApto->Caption() != kRoomsOnly) return;
    if (!ConsumptionMode) {
        // PrimeiroItemHotel is used up by the first click, which sets HotelFirstLine and skips the
        // search. Later clicks clear HotelFirstLine and, for a product line, run the search again
        // so that the list matches the box.
        if (sale_ && sale_->PrimeiroItemHotel) {
            sale_->PrimeiroItemHotel = false;
            HotelFirstLine = true;
        } else {
            if (suiDBComboBox1->Text() == IRP::Kind::Produto) localiza();
            HotelFirstLine = false;
        }
    }
    // The room wording and the guest field need both the checked box and a line of business that
    // sells rooms. Otherwise the labels return to quantity, unit price and gross total.
    const bool rooms = chkApto->Checked() && SaleBusiness::FatosDoRamo(CompanyText("EMPRESA_RAMOATIVIDADE")).SellsRooms;
    lblPessoas->SetVisible(rooms);
    suiDBEdit10->SetVisible(rooms);
    lblQuantidade->SetCaption(rooms ? QStringLiteral("Diária(s)*") : QStringLiteral("Quantidade*"));
    lblUnitario->SetCaption(rooms ? QStringLiteral("Valor da Diária*") : QStringLiteral("Vlr. Unitário"));
    lblBruto->SetCaption(rooms ? QStringLiteral("Total*") : QStringLiteral("Total Bruto"));
    if (edtPesquisa->Enabled() && edtPesquisa->CanFocus()) edtPesquisa->SetFocus();
    else FocusIfPossible(suiDBEdit6);
}

// ---- Presets -----------------------------------------------------------------------------------

void TCadVendaItemF::QuickSalePreset()
{
    TDataSet* l = Line();
    if (!principalF || !PurchaseLineOpen(l)) return;
    // The list is loaded first because the service branch below decides the focus by whether it
    // has rows.
    localiza();
    if (QuickSaleProduct) {
        CampoGrava(l, "TIPOVENDAITEM", IRP::Kind::Produto);
        // The kind was set through the field, so the combo's change handler is called by hand to
        // bring the form in line with a product sale.
        suiDBComboBox1Change(nullptr);
    } else {
        CampoGrava(l, "TIPOVENDAITEM", IRP::Kind::Servico);
        CampoGrava(l, "SERVICO", principalF->VendaRapidaTexto);
        CampoGrava(l, "UNIDADE", QStringLiteral("UN"));
        if (!qryLocaliza->Active() || qryLocaliza->IsEmpty()) FocusIfPossible(suiDBEdit6);
        else FocusIfPossible(edtPesquisa);
    }
    // The typed text is searched as if the user had typed it.
    if (suiDBComboBox1->Text() == IRP::Kind::Produto) {
        edtPesquisa->SetText(principalF->VendaRapidaTexto);
        ComboActive = false;
        Timer3->SetInterval(300);
        // Turning the timer off and on restarts its countdown, so the search waits a full 300 ms
        // from here even if the timer was already running.
        Timer3->SetEnabled(false);
        Timer3->SetEnabled(true);
    }
    if (!principalF->VendaRapidaValor.trimmed().isEmpty() && !QuickSaleProduct) {
        const double price = IRP::TypedNumber(principalF->VendaRapidaValor);
        // Only a service takes the typed price. The same number goes into all three values with no
        // quantity applied: "25,00" stores 25 as unit, gross and net. The initial values are set
        // to match.
        for (const char* c : {"VL_UNIT", "VL_BRUTO", "VL_VENDIDO"}) CampoGrava(l, c, price);
        Values.InitialUnitPrice = price;
        Values.InitialNetValue = price;
    }
}

// Assigns the logged-in user's employee to a quick sale line and decides where the focus goes
// next. A service without an employee stops at the employee combo so one can be chosen.
void TCadVendaItemF::QuickSaleEmployee()
{
    TDataSet* l = Line();
    if (!PurchaseLineOpen(l)) return;
    CampoGrava(l, "LADO", QStringLiteral("NENHUM"));
    PegaComissao();
    // toInt returns 0 for an empty or non-numeric text, so a user with no employee falls under the
    // tests for less than 1.
    const int employee = UserText("COD_FUNCIONARIO").toInt();
    if (QuickSaleProduct) {
        if (employee >= 1) {
            CampoGrava(l, "COD_FUNCIONARIO", employee);
            // The lookup runs again after COD_FUNCIONARIO is written, since PegaComissao takes its
            // rates from that employee and does nothing on a line without one.
            PegaComissao();
        }
    } else if (employee < 1) {
        if (cbFuncionario->Enabled()) FocusIfPossible(cbFuncionario);
    } else {
        CampoGrava(l, "COD_FUNCIONARIO", employee);
        PegaComissao();
        FocusIfPossible(suiButton2);
    }
}

// Runs on the result of a quick sale product search. If the current row is not the typed code, the
// user is taken to the grid to choose. On a match the line is completed at once in reader mode,
// otherwise the focus moves to the quantity or to the NCM.
void TCadVendaItemF::QuickSaleSearchEnd()
{
    if (!QuickSale || !QuickSaleProduct || !qryLocaliza->Active()) return;
    const QString typed = FuncoesU::StripLeadingZeros(edtPesquisa->Text());
    // Leading zeros are removed from both sides before comparing, so a typed "00789" matches a
    // stored "789".
    if (FuncoesU::StripLeadingZeros(CampoTexto(qryLocaliza, "COD_BARRAS")) != typed) {
        FocusIfPossible(suiDBGrid1);
        qryLocaliza->Locate(QStringLiteral("COD_BARRAS"), typed);
    } else if (chkPassarLeitor->Checked()) {
        suiButton2Click(nullptr);
    } else if (pnlQuantidade->Visible()) {
        FocusIfPossible(suiDBEdit3);
    } else {
        FocusIfPossible(edtNcm);
    }
}

// Turns the reservation held in Reservation into a finished line: one unit without discount, so
// unit, gross and net values are all the reservation's value. Room 7 is described as "APTO 007".
void TCadVendaItemF::ReservationPreset()
{
    TDataSet* l = Line();
    if (!PurchaseLineOpen(l)) return;
    CampoGrava(l, "TIPOVENDAITEM", IRP::Kind::Produto);
    ComboActive = false;
    CampoGrava(l, "COD_PRODUTO", Reservation.RoomProduct);
    CampoGrava(l, "QTDE", 1);
    CampoGrava(l, "DESCONTO", 0);
    CampoGrava(l, "VL_UNIT", Reservation.Value);
    CampoGrava(l, "VL_BRUTO", Reservation.Value);
    CampoGrava(l, "VL_VENDIDO", Reservation.Value);
    CampoGrava(l, "SERVICO", QStringLiteral("APTO ") + rtl::FormatFloat(QStringLiteral("000"), Reservation.Room));
    CampoGrava(l, "QTDE_PESSOAS", Reservation.Guests);
    // The recompute starts from this line, not from the price an earlier line of the form left.
    Values.UnitPriceText = IRP::UnitText(Reservation.Value);
    // The recompute comes before the button, so the line is completed with values that already
    // agree with each other.
    suiDBEdit2Exit(nullptr);
    suiButton2Click(nullptr);
}

void TCadVendaItemF::CheckInPreset()
{
    TDataSet* l = Line();
    if (!PurchaseLineOpen(l)) return;
    const QString business = CompanyText("EMPRESA_RAMOATIVIDADE");
    // A hotel stay handed over by the check-in screen: its room, guests, rate and check-in.
    if (const SalesScreens::TCheckinStay& stay = SalesScreens::CheckinStay(); stay.Active) {
        // The record is emptied before the stay is copied in, so rental details left from an
        // earlier check-in, such as a tariff or references, cannot end up in the hotel line.
        CheckIn = {};
        CheckIn.DailyValue = stay.DailyValue;
        CheckIn.Guests = stay.GuestCount;
        CheckIn.RoomProduct = stay.RoomProduct;
        CheckIn.Room = stay.Room;
        CheckIn.Start = stay.Start;
    }
    const SaleBusiness::TFatosDoRamo fatos = SaleBusiness::FatosDoRamo(business);
    const bool containers = fatos.RentsContainers;
    CampoGrava(l, "TIPOVENDAITEM", IRP::Kind::Produto);
    ComboActive = false;
    CampoGrava(l, "QTDE", 1);
    CampoGrava(l, "DESCONTO", 0);
    const rtl::Currency containerPrice = sale_ ? sale_->ValorCheckIn : rtl::Currency();
    // The sale's own check-in price is used only when it is positive and the business rents
    // containers. In other cases the price comes from the check-in's daily value.
    if (containerPrice > 0 && containers) {
        CampoGrava(l, "VL_UNIT", containerPrice.ToDouble());
        CampoGrava(l, "VENDAITEM_TAMANHO", CheckIn.SecondSize);
    } else {
        const double unit = IRP::TypedNumber(CheckIn.DailyValue);
        CampoGrava(l, "VL_UNIT", unit);
        // Gross is the quantity shown in the edit times the daily value, rounded to cents: 1 ×
        // 149,999 gives 150,00. The discount was set to 0 above, so the net value is the same.
        const double gross = rtl::RoundCents(IRP::TypedNumber(suiDBEdit3->Text()) * unit);
        CampoGrava(l, "VL_BRUTO", gross);
        CampoGrava(l, "VL_VENDIDO", rtl::RoundCents(gross - CampoNumero(l, "DESCONTO")));
        CampoGrava(l, "VENDAITEM_TAMANHO", CheckIn.Size);
    }
    if (fatos.SellsRooms) { CampoGrava(l, "QTDE_PESSOAS", CheckIn.Guests); }
    if (containers) {
        if (sale_ && sale_->CheckInCombinado) CampoGrava(l, "VENDAITEM_COMBINADA", QStringLiteral("COMB"));
        if (CheckIn.Tariff >= 1) CampoGrava(l, "PGTO_CODIGO", CheckIn.Tariff);
        // For container rentals QTDE_PESSOAS holds the number of days, and this write replaces any
        // guest count stored just above.
        CampoGrava(l, "QTDE_PESSOAS", IRP::TypedNumber(CheckIn.Days));
        // Overrides the product kind set at the start of the method: a container rental is sold as
        // a service whose number is still to be filled in.
        CampoGrava(l, "TIPOVENDAITEM", IRP::Kind::Servico);
        CampoGrava(l, "SERVICO", QStringLiteral("INFORMAR Nº"));
        CampoGrava(l, "VENDAITEM_TIPO_RETIRADA", CheckIn.Kind);
        // The cast drops decimals, so "10,5" days is stored as 10 here, while QTDE_PESSOAS keeps
        // 10,5.
        CampoGrava(l, "VENDAITEM_DIASLOCACAO", static_cast<int>(IRP::TypedNumber(CheckIn.Days)));
        CampoGrava(l, "VENDAITEM_LOCALENTREGA", CheckIn.Place);
        CampoGrava(l, "VENDAITEM_CEP", CheckIn.Cep);
        CampoGrava(l, "VENDAITEM_FALARCOM", CheckIn.TalkTo);
        CampoGrava(l, "VENDAITEM_TELEFONE", CheckIn.Phone);
        CampoGrava(l, "VENDAITEM_TELEFONE2", CheckIn.Phone2);
        CampoGrava(l, "VENDAITEM_OBSERVACAO", CheckIn.Remarks);
        // Copies the unit price that either branch above has just written, so it has to stay after
        // them.
        CampoGrava(l, "VENDAITEM_VLANTERIOR", CampoNumero(l, "VL_UNIT"));
        // The rental being exchanged and the combined rental.
        auto exchange = [l] {
            // Replaces the withdrawal kind stored above with "TRC", which is why the exchange can
            // be applied only after that field has been filled.
            CampoGrava(l, "VENDAITEM_TIPO_RETIRADA", QStringLiteral("TRC"));
            CampoGrava(l, "TROCA", QStringLiteral("S"));
        };
        // At most one kind of reference is stored. ReferencedSale 500 with CombinedReference -2
        // stores the sale and its line; ReferencedSale 500 with CombinedReference 7 stores only
        // the combined reference. Values of -1 and 0 count as no combined reference.
        if (CheckIn.ReferencedSale >= 1 && CheckIn.CombinedReference < -1) {
            CampoGrava(l, "VENDAITEM_REF_NOTAFISCAL", CheckIn.ReferencedSale);
            CampoGrava(l, "VENDAITEM_REF_COD_VENDAITEM", CheckIn.ReferencedLine);
            if (CheckIn.Combined) exchange();
        } else if (CheckIn.CombinedReference >= 1) {
            CampoGrava(l, "VENDAITEM_REF_COMBINADA", CheckIn.CombinedReference);
            if (CheckIn.Combined) exchange();
        }
        // A referenced sale, or a combined reference below -1, marks the line as an exchange
        // whether or not Combined is set. A rental with only a positive combined reference becomes
        // one through Combined alone.
        if (CheckIn.ReferencedSale >= 1 || CheckIn.CombinedReference < -1) exchange();
    } else {
        // Other lines of business: the free room.
        CampoGrava(l, "COD_PRODUTO", CheckIn.RoomProduct);
        CampoGrava(l, "SERVICO", QStringLiteral("APTO ") + rtl::FormatFloat(QStringLiteral("000"), CheckIn.Room));
    }
    suiDBEdit2Exit(nullptr);
    suiButton2Click(nullptr);
}

// ---- "Mostrar Comp." ---------------------------------------------------------------------------

void TCadVendaItemF::chkMostrarCompClick(TObject*)
{
    const bool shown = chkMostrarComp->Checked();
    memoComplemento->SetEnabled(shown);
    // The description panel grows to make room for the complement and shrinks when it is hidden.
    // The NCM label and edit are visible only in the small layout.
    pnlDescricao->SetHeight(shown ? 181 : 49);
    for (TControl* c : std::initializer_list<TControl*>{lblNcm, edtNcm}) c->SetVisible(!shown);
    // Only the user's own unchecking throws the complement away; the remembered state applied
    // when the form opens never does.
    // The line's save stores it so.
    if (TDataSet* compl_ = memoComplemento->DataSource() ? memoComplemento->DataSource()->DataSet() : nullptr;
        !shown && !applyingComplement_ && compl_ && compl_->Active() && compl_->State() != dsBrowse)
        CampoGrava(compl_, "VENDAITEMCOMPL_DESCRICAO", QVariant());
    AlinhaItens();
    const QString kind = CampoTexto(Line(), "TIPOVENDAITEM");
    if (!IRP::IsProductKind(kind)) {
        memoComplemento->SetHint(QStringLiteral("Complemento Serviço"));
        lblComplemento->SetCaption(QStringLiteral("Complemento Serviço"));
        FocusIfPossible(suiDBEdit6);
    } else {
        lblComplemento->SetCaption(QStringLiteral("Complemento Produto"));
        // For a product, the focus goes to the description if it already has text, otherwise to
        // the search, where a product still has to be picked.
        if (!suiDBEdit6->Text().trimmed().isEmpty()) FocusIfPossible(suiDBEdit6);
        else FocusIfPossible(edtPesquisa);
    }
}

// ---- New material or colour --------------------------------------------------------------------

void TCadVendaItemF::suiButton6Click(TObject*)
{
    // The code is copied out of the form before the inner block destroys it, so the refresh and
    // the field write run after the dialog is gone.
    int code = 0;
    {
        TcadMaterialF form(this, db_);
        form.ShowModal();
        code = form.LastSavedCode;
    }
    // The lookup table is refreshed before the new code is written to the line, so that the combo
    // can find the material just created. A code of 0 leaves the line as it was. The colour button
    // works the same way.
    if (tbMaterial->Active()) tbMaterial->Refresh();
    if (code > 0 && PurchaseLineOpen(Line())) CampoGrava(Line(), "MATERIAL_CODIGO", code);
}

void TCadVendaItemF::suiButton7Click(TObject*)
{
    int code = 0;
    {
        TcadCoresF form(this, db_);
        form.ShowModal();
        code = form.LastSavedCode;
    }
    if (tbCor->Active()) tbCor->Refresh();
    if (code > 0 && PurchaseLineOpen(Line())) CampoGrava(Line(), "COR_CODIGO", code);
}

// ---- Histories and the card calculator ---------------------------------------------------------

void TCadVendaItemF::FlatButton1Click(TObject*)
{
    // Run needs somewhere to put a chosen price, but this history is for viewing only, so the
    // value is dropped and the line does not change.
    rtl::Currency ignored;
    const int product =
        qryLocaliza->Active() && !qryLocaliza->IsEmpty() ? CampoTexto(qryLocaliza, "COD_PRODUTO").toInt() : 0;
    TcadUltimasComprasF::Run(this, true, CampoTexto(Header(), "COD_CLIENTE").toInt(), product, ignored);
    BringToFront();
}

// Opens the history in its other mode and applies the price picked there. A cancelled choice, a
// price of 0 or a closed line changes nothing, yet the form is still brought forward and the focus
// moves to the given control.
void TCadVendaItemF::PurchaseHistory(bool, TControl* focusAfter)
{
    rtl::Currency price;
    const int product =
        qryLocaliza->Active() && !qryLocaliza->IsEmpty() ? CampoTexto(qryLocaliza, "COD_PRODUTO").toInt() : 0;
    const bool chosen =
        TcadUltimasComprasF::Run(this, false, CampoTexto(Header(), "COD_CLIENTE").toInt(), product, price);
    TDataSet* items = Line();
    if (chosen && price > rtl::Currency() && PurchaseLineOpen(items)) {
        // As if typed into "Vlr. Unitário": the values follow the new unit price.
        Values.UnitPriceEntered = true;
        // The old unit price is noted before the field is overwritten; suiDBEdit2Exit then has the
        // previous text at hand when it recalculates for the new price.
        Values.UnitPriceText = IRP::UnitText(CampoNumero(items, "VL_UNIT"));
        CampoGrava(items, "VL_UNIT", price.ToDouble());
        suiDBEdit2Exit(nullptr);
    }
    BringToFront();
    FocusIfPossible(focusAfter);
}

void TCadVendaItemF::FlatButton2Click(TObject*) { PurchaseHistory(false, suiDBEdit15); }

void TCadVendaItemF::FlatButton4Click(TObject*) { PurchaseHistory(false, suiDBEdit1); }

void TCadVendaItemF::FlatButton6Click(TObject*)
{
    const SalesScreens::TCardFeeCalculator& calculator = SalesScreens::CardFeeCalculator();
    // An unregistered calculator is an empty function object, and calling it would throw, so the
    // click ends here.
    if (!calculator) return;
    // The restricted mark: a user without the cost right asks the keypad.
    if (FlatButton6->Color() == TColor(255)) {
        const PrincipalHooks::TKeypad& keypad = PrincipalHooks::Keypad();
        // As with the commission lock, a missing keypad counts as a refusal.
        const bool refused =
            keypad ? keypad(QStringLiteral("CUSTO_PRODUTO"), QStringLiteral("ANTECIPAÇÃO DE CARTÃO")) : true;
        if (refused) return;
    }
    if (!qryLocaliza->Active()) return;
    rtl::Currency gross, cost;
    TDataSet* l = Line();
    // With an empty product list or no line, the calculator still opens, with gross and cost both
    // at 0.
    if (!qryLocaliza->IsEmpty() && l) {
        gross = rtl::Currency(CampoNumero(l, "VL_VENDIDO"));
        // VL_CUSTO is a cost per unit and is multiplied by the quantity to compare with the line's
        // net total: 12,50 × 4 gives 50,00. VL_VENDIDO already covers the whole line and is passed
        // as it is.
        cost = rtl::Currency(CampoNumero(l, "VL_CUSTO") * CampoNumero(l, "QTDE"));
    }
    calculator(gross, cost);
}
