/*
 * Runs the dialog that moves, confirms, picks up or swaps a rented container, leaving prices,
 * checks and database writes to cadAdiarEntregaRules. The constructor builds the controls and
 * handlers, and FormShow loads the row and sets what is shown from the mode, so the caller has to
 * set the mode, sale and item before showing it. While the user types, handlers keep the extra
 * days, single prices and form lookup in step through members such as row_, other_ and block_. The
 * save button gathers the fields into one TEntry, validates it, then either saves directly or runs
 * the check-in dialog first and ends the old container afterwards. Free helper functions build and
 * fill the swap controls from arguments alone, without touching the form.
 */
#include "services/stays/cadAdiarEntregaU.h"

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/StaysCommissionBox.h"
#include "services/stays/StaysKeys.h"
#include "services/stays/cadCheckinU.h"

#include <QScopedValueRollback>

namespace AdiarR = cadAdiarEntregaRules;

namespace {

// Shared by Typed and SetTyped, so what one writes the other can read back. It has to agree with
// the edit mask below; seconds are dropped on the way through the field.
const char* const kAdiarDateFormat = "dd/MM/yyyy HH:mm";

TMaskEdit* AdiarDateEdit(QWidget* parent, const char* name, int x, int y)
{
    auto* e = new TMaskEdit(parent);
    e->SetName(QLatin1String(name));
    // The 1 in the second part keeps the slashes and the colon in the text, which Typed needs
    // because its format includes them.
    e->SetEditMask(QStringLiteral("!99/99/0000 99:99;1;_"));
    e->SetBounds(x, y, 130, 24);
    return e;
}

} // namespace

// A null db falls back to the shared connection of dadosF. Nothing here depends on the chosen
// item: the queries read only the installation's settings and the company's name.
TcadAdiarEntregaF::TcadAdiarEntregaF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    SetName(QStringLiteral("cadAdiarEntregaF"));
    SetCaption(QStringLiteral("Alterar data"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    if (dadosF) {
        UserCode = dadosF->UserCode;
        ControlInForce = ControleOSRules::ControlInForce(*db_);
    }
    // Used by LayoutOf, together with the setting word read in FormShow, to decide whether the
    // pickup number can be typed or only its letter.
    LegalName = db_->QueryValue(QStringLiteral("select first 1 razao_social from empresa")).toString();
    const vcl::TLabels label(this, 16);
    lblInfo = label(QString(), 10, 4, 540);
    lblInfo->SetName(QStringLiteral("lblInfo"));

    lblData = label(QStringLiteral("Data Entrega"), 10, 24, 130);
    lblData->SetName(QStringLiteral("lblData"));
    edtData = AdiarDateEdit(this, "edtData", 10, 42);
    lblDataRetirada = label(QStringLiteral("Data Retirada"), 150, 24, 130);
    edtDataRetirada = AdiarDateEdit(this, "edtDataRetirada", 150, 42);
    lblExtra = label(QStringLiteral("Diárias Extra"), 290, 24, 90);
    edtExtra = vcl::Make<TEdit>(this, QStringLiteral("edtExtra"), {290, 42, 60, 24});
    StaysKeys::DigitsOnly(edtExtra);
    lblValorCombinado = label(QStringLiteral("Valor Combinado"), 360, 24, 110);
    edtValorCombinado = vcl::Make<TEdit>(this, QStringLiteral("edtValorCombinado"), {360, 42, 90, 24});
    cbVazia =
        vcl::Make<TCheckBox>(this, QStringLiteral("cbVazia"), QStringLiteral("Retirou Vazia"), {458, 44, 100, 20});

    lblComissao = label(QStringLiteral("Comissão diferenciada"), 10, 72, 200);
    cbComissao = vcl::Make<TComboBox>(this, QStringLiteral("cbComissao"), {10, 90, 200, 24});
    cbComissao->SetStyle(csDropDownList);
    lblComissaoValor = label(QStringLiteral("0,00"), 215, 94, 60);
    lblComissaoValor->SetName(QStringLiteral("lblComissaoValor"));
    lblOsRet = label(QStringLiteral("OS Ret."), 280, 72, 70);
    edtOsRet = vcl::Make<TEdit>(this, QStringLiteral("edtOsRet"), {280, 90, 70, 24});
    edtOsRet->SetMaxLength(9);
    StaysKeys::DigitsOnly(edtOsRet);
    lblLetra = label(QStringLiteral("Letra"), 355, 72, 40);
    edtLetra = vcl::Make<TEdit>(this, QStringLiteral("edtLetra"), {355, 90, 40, 24});
    edtLetra->SetMaxLength(1);
    edtLetra->SetCharCase(ecUpperCase);
    suiButton2 = vcl::Make<TButton>(this, QStringLiteral("suiButton2"), QStringLiteral("&Salvar"), {450, 88, 100, 28});

    lblQtTrocada = label(QStringLiteral("Qt.Trocada"), 10, 128, 75);
    suiComboBox3 = MakePairSelector(this, "suiComboBox3", 90, 124);
    MakeSizeWarning(this, 150, 122, lblAviso1, lblAviso2);
    gbTroca = vcl::Make<TGroupBox>(this, QStringLiteral("gbTroca"), {10, 160, 540, 92});
    MakeSinglePriceRow(gbTroca, 18, 200, 400, lblOutraNumero, lblOutraValor, edtOutraValor, "edtOutraValor");
    MakeSinglePriceRow(gbTroca, 54, 200, 400, lblEstaNumero, lblEstaValor, edtEstaValor, "edtEstaValor");

    // Covers much of the same area as the swap selector and gbTroca above. Which of them is seen
    // depends on the Selector and FormNumber flags of the layout.
    pcControle = vcl::Make<TPageControl>(this, QStringLiteral("pcControle"), {10, 124, 540, 112});
    tsControle = new TTabSheet(pcControle);
    tsControle->SetName(QStringLiteral("tsControle"));
    tsControle->SetCaption(QStringLiteral("Controle de OS"));
    lblPainel1 = vcl::MakeLabel(tsControle, QString(), {8, 10, 500, 18});
    lblPainel1->SetName(QStringLiteral("lblPainel1"));
    lblPainel2 = vcl::MakeLabel(tsControle, QString(), {8, 34, 500, 18});
    lblPainel2->SetName(QStringLiteral("lblPainel2"));

    // Remembers the day before editing, the starting point from which DataExit counts the days
    // moved.
    edtData->OnEnter = [this](TObject*) { enteredDay_ = Typed(edtData).date(); };
    edtData->OnExit = [this](TObject*) { DataExit(); };
    cbVazia->OnClick = [this](TObject*) { VaziaClick(); };
    StaysCommissionBox::ShowValueOnChange(*db_, cbComissao, lblComissaoValor, types_);
    // Esc moves on; Delete clears the type.
    cbComissao->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k == VK_DELETE) {
            StaysCommissionBox::Clear(cbComissao, lblComissaoValor);
        } else if (k == VK_ESCAPE) {
            SelectNext(cbComissao, true, true);
        } else {
            return;
        }
        // Zero marks the key as handled, so the combo box does not act on it as well. Other keys
        // return earlier and keep their normal effect.
        k = 0;
    };
    suiComboBox3->OnChange = [this](TObject*) { suiComboBox3Change(); };
    PairSelectorKeys(suiComboBox3, edtEstaValor, suiButton2, edtData);
    // Rewrites the typed price in the standard money form when the field is left; an unreadable
    // text turns into zero. The lambda copies the pointer because the loop variable is gone by the
    // time it runs.
    for (TEdit* e : {edtOutraValor, edtEstaValor})
        e->OnExit = [e](TObject*) { e->SetText(AdiarR::MoneyText(AdiarR::ReadMoney(e->Text()))); };
    edtOsRet->OnChange = [this](TObject*) { ControleOS(); };
    edtLetra->OnChange = [this](TObject*) { ControleOS(); };
    suiButton2->OnClick = [this](TObject*) { suiButton2Click(); };
    OnShow = [this](TObject*) { FormShow(); };
    OnClose = [this](TObject*, TCloseAction&) { FormClose(); };
    SetClientSize(560, AdiarR::kFullHeight);
    DoCreate();
}

// Clock, when set, replaces the system time everywhere in this form: default dates, the limit on
// confirmed pickups and the time passed to the writes.
QDateTime TcadAdiarEntregaF::Now() const { return Clock ? Clock() : QDateTime::currentDateTime(); }

QDateTime TcadAdiarEntregaF::Typed(const TMaskEdit* e) const
{
    // An incomplete or impossible date gives an invalid QDateTime, not an error, so callers have
    // to test isValid before using it.
    return QDateTime::fromString(e->Text(), QLatin1String(kAdiarDateFormat));
}

void TcadAdiarEntregaF::SetTyped(TMaskEdit* e, const QDateTime& d)
{
    e->SetText(d.isValid() ? d.toString(QLatin1String(kAdiarDateFormat)) : QString());
}

void TcadAdiarEntregaF::Inform(const QString& message)
{
    MessageDlg(message, mtInformation, {mbOK}, QStringLiteral("Informação"));
}

void TcadAdiarEntregaF::FormShow()
{
    // Results of an earlier showing are cleared first, because FormClose and the caller decide by
    // these flags.
    Saved = CheckinSaved = swapDone_ = false;
    if (!Titulo.isEmpty()) SetCaption(Titulo);
    row_ = AdiarR::LoadRow(*db_, Sale, Item);
    // An item that is not found leaves row_ empty and the form works on a default row. VaziaClick
    // and suiComboBox3Change test row_ for this reason.
    const AdiarR::TRow r = row_.value_or(AdiarR::TRow{});
    lblInfo->SetCaption(r.Servico);
    // 1: the commission types.
    StaysCommissionBox::Fill(*db_, cbComissao, lblComissaoValor, types_, r.Comissao);

    // The choice between one and two containers is offered only for a swap whose item has a pair
    // code and is also listed as combined.
    const bool pairSelector = Mode == AdiarR::kTrocar && r.PairCode != 0 && r.Combined();
    const QString word = FuncoesU::MiravSetting(QString::fromLatin1(AdiarR::kNoPickupNumberSetting),
                                                QString::fromLatin1(AdiarR::kNoPickupNumberDefault));
    layout_ = AdiarR::LayoutOf(Mode, MonthlyMode, r, pairSelector, ControlInForce, LegalName, word);
    lblData->SetCaption(layout_.DateCaption);

    // The date field's column by mode; the pickup date of "ADIAR" is FIM once the item has one.
    if (Mode == AdiarR::kAdiar) {
        SetTyped(edtData, r.Inicio);
        SetTyped(edtDataRetirada, r.Fim.isValid() ? r.Fim : r.DtRetirar);
    } else {
        const QDateTime stored = Mode == AdiarR::kTrocar || Mode == AdiarR::kRetirar ? r.Fim : r.DtRetirada;
        // First match wins: the caller's FirstDate, then the stored date, then the current time.
        // For example, a pickup without FirstDate and without FIM opens with the current time.
        SetTyped(edtData, FirstDate.isValid() ? FirstDate : (stored.isValid() ? stored : Now()));
    }
    lblDataRetirada->SetVisible(layout_.SecondDate);
    edtDataRetirada->SetVisible(layout_.SecondDate);
    edtDataRetirada->SetEnabled(layout_.SecondDate);

    // 5: the extra days and the empty pickup of "RETIRAR".
    lblExtra->SetVisible(layout_.ExtraDays);
    edtExtra->SetVisible(layout_.ExtraDays);
    edtExtra->SetEnabled(layout_.ExtraDays);
    if (layout_.ExtraDays) edtExtra->SetText(QString::number(r.Extra));
    for (TControl* c : std::initializer_list<TControl*>{cbVazia, lblValorCombinado, edtValorCombinado})
        c->SetVisible(layout_.Empty);
    cbVazia->SetChecked(layout_.Empty);
    if (layout_.Empty) edtValorCombinado->SetText(AdiarR::EmptyValue(*db_, r, true));

    // 3, 6: the swap of a pair.
    other_.reset();
    // With sameSale false the partner is also looked for in other sales. It may still not be
    // found, and then its swap value shows as zero and no single prices are proposed.
    if (pairSelector) other_ = AdiarR::Other(*db_, r, false);
    for (TControl* c : std::initializer_list<TControl*>{lblQtTrocada, suiComboBox3, gbTroca})
        c->SetVisible(layout_.Selector);
    suiComboBox3->SetEnabled(layout_.Selector);
    if (layout_.Selector) {
        lblOutraValor->SetCaption(AdiarR::SwapValueText(other_ ? other_->VlVendido : rtl::Currency()));
        lblEstaValor->SetCaption(AdiarR::SwapValueText(r.VlVendido));
    }
    // Index 1 is the text "2", both containers. The handler is called directly so that the price
    // rows return to their neutral state whatever an earlier showing left there.
    suiComboBox3->SetItemIndex(1);
    suiComboBox3Change();

    // 7: the pickup form of "CONFIRMAR RETIRADA".
    edtOsRet->SetText(OsRetirada);
    edtLetra->SetText(Letra);
    edtLetra->SetEnabled(layout_.FormNumber);
    edtOsRet->SetEnabled(layout_.PickupDigits);
    pcControle->SetVisible(layout_.FormNumber);
    // Reset before the lookup because ControleOS returns early when the control is not in force or
    // the panel is hidden, and would otherwise leave the block of an earlier showing.
    block_ = -1;
    notRegistered_ = false;
    // The number and letter were filled in before the panel's visibility was set, so a lookup made
    // at that moment could have been skipped; this one runs with the final layout.
    if (layout_.FormNumber) ControleOS();

    // The monthly plan: the delivery date and the save button only.
    if (MonthlyMode) {
        // Has to follow the general layout steps, which set the visibility of other controls but
        // not of these.
        for (TControl* c : std::initializer_list<TControl*>{lblInfo, lblComissao, cbComissao, lblComissaoValor,
                                                            lblOsRet, edtOsRet, lblLetra, edtLetra})
            c->SetVisible(false);
        // Brings the button inside the narrow window: it is 100 wide, so it ends at 283 of the 330
        // available.
        suiButton2->SetLeft(183);
    }
    SetClientSize(MonthlyMode ? 330 : 560, layout_.Height);
    edtData->SetFocus();
    edtData->SetSelStart(0);
    // Sets the starting day for this row even if the field already had the focus and its OnEnter
    // did not run.
    enteredDay_ = Typed(edtData).date();
}

// Runs when the date field is left, in two independent steps: the extra days follow the move, then
// a confirmed date in the future is pulled back to now.
void TcadAdiarEntregaF::DataExit()
{
    if (edtExtra->Visible() && edtExtra->Enabled()) {
        const QDate left = Typed(edtData).date();
        if (edtExtra->Text().trimmed().isEmpty()) edtExtra->SetText(QStringLiteral("0"));
        // With "2" extra days, moving the date three days later gives "5"; moving it five days
        // earlier gives "0", as the count does not go negative.
        edtExtra->SetText(AdiarR::ExtraDaysAfterMove(edtExtra->Text(), enteredDay_, left));
        // Moves the starting point along, so leaving the field again does not count the same days
        // twice. An unreadable date keeps the previous one.
        if (left.isValid()) enteredDay_ = left;
    }
    // A confirmed pickup is never later than now.
    if ((Mode == AdiarR::kConfirmarRetirada || Mode == AdiarR::kConfirmarTroca) && Typed(edtData) > Now())
        SetTyped(edtData, Now());
}

void TcadAdiarEntregaF::VaziaClick()
{
    // Ignores clicks raised while no row is loaded or the box is hidden, when there is no price to
    // look up.
    if (!row_ || !cbVazia->Visible()) return;
    // Replaces whatever was typed: ticked gives the price of an empty container, unticked the
    // 5-day price for the item's plan and size.
    edtValorCombinado->SetText(AdiarR::EmptyValue(*db_, *row_, cbVazia->Checked()));
}

// A null prices means that no container is taken alone: grey "000" numbers, blank and disabled
// values, no warning. Otherwise the proposals overwrite both values and open them for editing.
void ShowSinglePrices(const TSinglePriceRows& rows, const AdiarR::TSinglePrices* prices)
{
    const std::pair<TLabel*, bool> numbers[] = {{rows.OtherNumber, prices && prices->OtherRed},
                                                {rows.ThisNumber, prices && prices->ThisRed}};
    for (const auto& [label, red] : numbers) label->Font().SetColor(!prices ? clGray : red ? clRed : clWindowText);
    rows.OtherNumber->SetCaption(prices ? prices->OtherNumber : QStringLiteral("000"));
    rows.ThisNumber->SetCaption(prices ? prices->ThisNumber : QStringLiteral("000"));
    rows.OtherValue->SetText(prices ? AdiarR::MoneyText(prices->OtherValue) : QString());
    rows.ThisValue->SetText(prices ? AdiarR::MoneyText(prices->ThisValue) : QString());
    for (TEdit* e : {rows.OtherValue, rows.ThisValue}) e->SetEnabled(prices != nullptr);
    // One red number is enough to show both lines, since together they form a single sentence.
    for (TLabel* l : {rows.Warning1, rows.Warning2}) l->SetVisible(prices && prices->Warning());
}

// The label and edit pointers are handed back through the reference parameters; box owns the
// layout position, and y is the top of the edit, with the labels 4 lower to line up with its text.
void MakeSinglePriceRow(QWidget* box, int y, int valueWidth, int editLeft, TLabel*& number, TLabel*& value,
                        TEdit*& typed, const char* name)
{
    vcl::MakeLabel(box, QStringLiteral("Caçamba nº:"), {10, y + 4, 80, 16});
    number = vcl::MakeLabel(box, QStringLiteral("000"), {95, y + 4, 90, 16});
    value = vcl::MakeLabel(box, QStringLiteral("Valor na troca: "), {190, y + 4, valueWidth, 16});
    typed = vcl::Make<TEdit>(box, QLatin1String(name), {editLeft, y, 110, 24});
}

TComboBox* MakePairSelector(QWidget* parent, const char* name, int left, int top)
{
    auto* c = vcl::Make<TComboBox>(parent, QLatin1String(name), {left, top, 50, 24});
    c->SetStyle(csDropDownList);
    c->Items().Add(QStringLiteral("1"));
    c->Items().Add(QStringLiteral("2"));
    c->SetItemIndex(1);
    return c;
}

// Enter goes to this container's price only while it is enabled, that is when "1" is chosen, and
// otherwise straight to the save button. The handler keeps the raw pointers, so the controls have
// to live as long as the selector.
void PairSelectorKeys(TComboBox* selector, TEdit* thisValue, TControl* save, TControl* back)
{
    selector->OnKeyDown = [thisValue, save, back](TObject*, Word& k, TShiftState) {
        if (k == VK_RETURN) (thisValue->Enabled() ? static_cast<TControl*>(thisValue) : save)->SetFocus();
        else if (k == VK_ESCAPE) back->SetFocus();
        else return;
        k = 0;
    };
}

// Turns an exception from the save into an error message and false, so the caller can keep the
// dialog open with its input. Exceptions not derived from std::exception still pass through.
bool SaveOrShowWhy(const std::function<void()>& save)
{
    try {
        save();
    } catch (const std::exception& x) {
        // rtl::Exception carries its text as a QString; for other exceptions what() is read as
        // UTF-8.
        const auto* rx = dynamic_cast<const rtl::Exception*>(&x);
        MessageDlg(QStringLiteral("Não foi possível gravar:\n") + (rx ? rx->Message() : QString::fromUtf8(x.what())),
                   mtError, {mbOK});
        return false;
    }
    return true;
}

void MakeSizeWarning(QWidget* parent, int x, int y, TLabel*& first, TLabel*& second)
{
    first = vcl::MakeLabel(parent, QStringLiteral("Caçamba entregue diferente"), {x, y, 250, 16});
    second = vcl::MakeLabel(parent, QStringLiteral("do tamanho solicitada"), {x, y + 16, 250, 16});
    for (TLabel* l : {first, second}) l->Font().SetColor(clRed);
}

// Each run computes the proposals afresh, so switching to "2" and back to "1" discards prices
// typed in between.
void TcadAdiarEntregaF::suiComboBox3Change()
{
    const TSinglePriceRows rows{lblOutraNumero, lblEstaNumero, edtOutraValor, edtEstaValor, lblAviso1, lblAviso2};
    if (!suiComboBox3->Visible() || suiComboBox3->Text() != QStringLiteral("1") || !row_ || !other_) {
        ShowSinglePrices(rows, nullptr);
        return;
    }
    const AdiarR::TSinglePrices s = AdiarR::SinglePrices(*db_, *row_, *other_);
    ShowSinglePrices(rows, &s);
}

void TcadAdiarEntregaF::ControleOS()
{
    if (!ControlInForce || !pcControle->Visible()) return;
    const cadEntregaRules::TPanel p = AdiarR::PickupLookup(*db_, edtOsRet->Text(), edtLetra->Text(), Sale);
    lblPainel1->SetCaption(p.Line1);
    lblPainel2->SetCaption(p.Line2);
    for (TLabel* l : {lblPainel1, lblPainel2}) l->Font().SetColor(p.Red ? clRed : clBlack);
    // Kept for Entry, so the save uses the block found for the number and letter now in the
    // fields.
    block_ = p.Block;
    notRegistered_ = p.NotRegistered;
    if (p.MachineRental) {
        Inform(cadEntregaRules::kMachineUse);
        edtOsRet->SetFocus();
    }
}

// Records visibility and enabled state beside the texts, because the rules have no access to the
// controls and need to know which fields count in this mode.
AdiarR::TEntry TcadAdiarEntregaF::Entry() const
{
    AdiarR::TEntry e;
    e.Mode = Mode;
    e.Date = Typed(edtData);
    e.SecondShown = edtDataRetirada->Visible();
    e.SecondDate = Typed(edtDataRetirada);
    e.ExtraShown = edtExtra->Visible();
    e.ExtraDays = edtExtra->Text();
    e.EmptyShown = cbVazia->Visible();
    e.EmptyChecked = cbVazia->Checked();
    e.AgreedValue = edtValorCombinado->Text();
    e.SelectorShown = suiComboBox3->Visible();
    e.Selector = suiComboBox3->Text();
    e.OtherValue = edtOutraValor->Text();
    e.ThisValue = edtEstaValor->Text();
    e.Os = edtOsRet->Text();
    e.Letra = edtLetra->Text();
    e.PanelShown = pcControle->Visible();
    e.PickupDigits = edtOsRet->Enabled();
    e.NotRegistered = notRegistered_;
    e.Block = block_;
    e.Comissao = StaysCommissionBox::Chosen(cbComissao, types_);
    return e;
}

void TcadAdiarEntregaF::FocusOn(AdiarR::TFocus f)
{
    TControl* c = f == AdiarR::TFocus::Date    ? static_cast<TControl*>(edtData)
                  : f == AdiarR::TFocus::Extra ? edtExtra
                  : f == AdiarR::TFocus::Os    ? edtOsRet
                                               : nullptr;
    // A hidden or disabled field is skipped, such as the pickup number when only its letter may be
    // typed.
    if (c && c->CanFocus()) c->SetFocus();
}

void TcadAdiarEntregaF::suiButton2Click()
{
    const AdiarR::TEntry e = Entry();
    const AdiarR::TRow r = row_.value_or(AdiarR::TRow{});
    const AdiarR::TCheck c = AdiarR::Validate(r, e);
    if (!c.Ok) {
        // A check can fail with an empty message; the save then stops silently and only the focus
        // moves.
        if (!c.Message.isEmpty()) Inform(c.Message);
        FocusOn(c.Focus);
        return;
    }
    // Both dates are tested after Validate, and the second only where it is shown. Either failure
    // puts the focus on the first date field.
    if (!e.Date.isValid() || (e.SecondShown && !e.SecondDate.isValid())) {
        Inform(QStringLiteral("Data inválida!"));
        FocusOn(AdiarR::TFocus::Date);
        return;
    }
    // FormShow fills the fields from these members, so a later showing starts with the same form
    // number and letter.
    OsRetirada = e.Os;
    Letra = e.Letra;
    if (Mode == AdiarR::kTrocar) {
        // The block of a pickup form carried into the swap, marked once the swap is saved.
        AdiarR::TEntry swap = e;
        // ControleOS sets the block only while its panel is shown. A form number carried into a
        // swap without the panel still has block -1, so it is looked up here.
        if (ControlInForce && swap.Block <= 0 && !FuncoesU::OnlyDigits(swap.Os).isEmpty())
            swap.Block = AdiarR::PickupLookup(*db_, swap.Os, swap.Letra, Sale).Block;
        Swap(swap);
        return;
    }
    // On failure the dialog stays open with Saved still false.
    if (!SaveOrShowWhy([&] { AdiarR::Save(*db_, r, e, {UserCode, Now(), AdiarR::ExtraDayPrice(*db_)}); })) return;
    Saved = true;
    // Called only after the save succeeded and before the dialog closes, so the receipt step works
    // on stored data.
    if (Mode == AdiarR::kRetirar && Receber) Receber();
    SetModalResult(mrOk);
}

// Two saves in order: the check-in stores the new container, then SaveSwap ends the old one. They
// are separate, so the first can stand when the second fails.
void TcadAdiarEntregaF::Swap(const AdiarR::TEntry& e)
{
    const AdiarR::TRow& r = *row_;
    {
        // The inner block destroys the check-in form before the old container is ended; its result
        // is copied out first.
        TcadCheckinF checkin(this, db_);
        checkin.SwapMode = true;
        checkin.SwapDateTime = AdiarR::SwapTime(e.Date);
        checkin.SwapSale = r.Sale;
        checkin.SwapPair = r.PairCode;
        checkin.SwapItem = r.Item;
        // True only when the selector was offered and "1" chosen, so a swap without the selector
        // does not count as taking one of a pair.
        checkin.SwapSingle = e.SelectorShown && e.Selector == QStringLiteral("1");
        checkin.CustomerCode = r.Customer;
        checkin.PresetNeighbourhood = r.Bairro;
        checkin.PresetAddress = r.Endereco;
        checkin.PresetCep = r.Cep;
        checkin.PresetPhone = r.Telefone;
        checkin.PresetPhone2 = r.Telefone2;
        checkin.PresetRemarks = r.Observacao;
        checkin.BrowserRow = {r.Customer, r.CustomerName, r.Combinada, r.ProdTamanho, r.Endereco,  r.Bairro,
                              r.Cep,      r.FalarCom,     r.Telefone,  r.Telefone2,   r.Observacao};
        checkin.AfterSave = CheckinAfterSave;
        checkin.ShowModal();
        CheckinSaved = checkin.CheckinSaved;
    }
    // A cancelled check-in keeps the dialog open.
    if (!CheckinSaved) return;
    if (ListSale) ListSale(r.Sale);
    if (!SaveOrShowWhy([&] { AdiarR::SaveSwap(*db_, r, e, {UserCode, Now(), rtl::Currency()}); })) {
        // ListSale may have changed the caller's list, so it is restored on failure as well as on
        // success.
        if (RestoreList) RestoreList();
        return;
    }
    swapDone_ = Saved = true;
    if (RestoreList) RestoreList();
    SetModalResult(mrOk);
}

void TcadAdiarEntregaF::FormClose()
{
    // A swap given up takes back the code and the mark its opening stored.
    if (Mode != AdiarR::kTrocar || swapDone_ || CheckinSaved || NewCombinationCode <= 0) return;
    // Reached only for a swap with neither a saved check-in nor a finished swap. Once the check-in
    // is saved the new container exists, so its code and mark stay even if SaveSwap failed.
    AdiarR::UndoSwapOrder(*db_, Sale, Item, NewCombinationCode);
    // Cleared so that closing again does not undo the same code twice.
    NewCombinationCode = 0;
}
