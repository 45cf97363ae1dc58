// The check-in's terms: the room rate by guests, the container price of the price table, the
// empty-container pickup, the customer's agreements, the swap presets, the planned exit, the
// value checks and the totals.
#include "core/SenhaMasterU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/StayModel.h"
#include "services/stays/cadCheckinRules.h"
#include "services/stays/cadCheckinU.h"

namespace R = cadCheckinRules;

namespace {
const rtl::Currency kNoValue(0);
}

// Prices a stay from the room's rates and the number of guests; for containers it does nothing. A
// room that is not a positive number, or one without rates, gives 0,00.
void TcadCheckinF::RoomRate()
{
    if (silent_ || Containers()) return;
    silent_ = true;
    // An empty guest count becomes 1, except while the field has the focus, where filling it would
    // get in the way of someone retyping the number.
    if (edtPessoas->Text().trimmed().isEmpty() && !edtPessoas->Focused()) edtPessoas->SetText(QStringLiteral("1"));
    bool ok = false;
    const int room = edtApartamento->Text().trimmed().toInt(&ok);
    rtl::Currency rate = kNoValue;
    if (ok && room > 0) {
        if (const auto rates = R::LoadRoomRates(*db_, room)) rate = R::RoomRate(*rates, Guests());
    }
    edtValor->SetText(R::MoneyText(rate));
    // ValueExit measures a discount against this rate, so it is kept apart from the field the user
    // may change.
    RoomReference = rate;
    silent_ = false;
    Totals();
}

// Refills the list but keeps the choice when it is still offered: with "7" chosen, the list 3, 5,
// 7 selects the third item, while 3, 5 falls back to the first. The old text has to be read before
// Clear.
void TcadCheckinF::SetDays(const QList<int>& days)
{
    const QString earlier = cbDias->Text();
    cbDias->Items().Clear();
    for (int d : days) cbDias->Items().Add(QString::number(d));
    int i = cbDias->Items().IndexOf(earlier);
    if (i < 0) i = 0;
    cbDias->SetItemIndex(i);
}

// Recomputes the container terms from size, form of payment, days and the combined option. The
// days list is settled before the price is looked up, because refilling it can change the chosen
// days and with them the price row.
void TcadCheckinF::RentalPrice()
{
    if (silent_ || !Containers()) return;
    silent_ = true;
    const QString size = cbTamanho->Text();
    cbLocacao->SetChecked(!size.isEmpty());
    const bool combined = cbCombinada->Checked();
    for (TControl* c : std::initializer_list<TControl*>{lblTamanho2, cbTamanho2, lblValor2, edtValor2})
        c->SetVisible(combined);
    if (!combined) cbTamanho2->SetItemIndex(-1);
    const QString form = cbFormaPgto->Text();
    // The list is left alone while daysOpen_ is set or the second size is dropped down, so that it
    // is not replaced during a choice. An empty container has 7 days as its one option.
    if (!daysOpen_ && !cbTamanho2->DroppedDown() && !form.isEmpty())
        SetDays(cbVazia->Checked() ? QList<int>{7} : R::DaysFor(*db_, form, combined, size));
    const QString daysText = cbDias->Text();
    if (!form.isEmpty() && !daysText.isEmpty() && !size.isEmpty()) {
        const auto row = R::PriceRow(*db_, size, daysText.toInt(), form, combined);
        // A code of 0 means that no price row applies, because none matched or the terms are
        // incomplete; the value then becomes 0,00.
        PriceCode = row ? row->Code : 0;
        RentalReference = row ? row->Value : kNoValue;
        edtValor->SetText(R::MoneyText(RentalReference));
    } else {
        PriceCode = 0;
        RentalReference = kNoValue;
        edtValor->SetText(R::MoneyText(kNoValue));
    }
    // Both containers of a pair are the same size at the same price.
    if (combined) cbTamanho2->SetItemIndex(cbTamanho2->Items().IndexOf(size));
    // The second value and its reference are taken before the next step puts the empty-container
    // price in the first field, so they hold the table price.
    edtValor2->SetText(edtValor->Text());
    SecondReference = R::ReadMoney(edtValor->Text());
    if (cbVazia->Checked()) edtValor->SetText(R::MoneyText(EmptyContainerPrice));
    // PlannedExit and Totals both return while silent_ is set, so it is lowered before they are
    // called.
    silent_ = false;
    PlannedExit();
    Totals();
}

// Ticking sets the pickup price and 7 days directly; unticking has to go through RentalPrice to
// bring back the days and price of the table.
void TcadCheckinF::EmptyContainer()
{
    if (silent_) return;
    if (cbVazia->Checked()) {
        silent_ = true;
        edtValor->SetText(R::MoneyText(EmptyContainerPrice));
        SetDays({7});
        silent_ = false;
    } else {
        RentalPrice();
    }
    PlannedExit();
    Totals();
}

// Acts when the rental is unticked: size and values are emptied under silent_, so that clearing
// the size does not start a price lookup, and the totals follow once.
void TcadCheckinF::KindChanged()
{
    if (silent_ || cbLocacao->Checked()) return;
    silent_ = true;
    cbTamanho->SetItemIndex(-1);
    edtValor->SetText(QStringLiteral("0,00"));
    edtValor2->SetText(QStringLiteral("0,00"));
    silent_ = false;
    Totals();
}

// Counts from the delivery when its date can be read, otherwise from the entry. Without a readable
// date or a chosen number of days, the exit already in the field stays.
void TcadCheckinF::PlannedExit()
{
    if (silent_) return;
    QString dateText = edtDtEntrada->Text(), timeText = edtHrEntrada->Text();
    if (R::ParseDate(edtDtEntrega->Text())) {
        dateText = edtDtEntrega->Text();
        timeText = edtHrEntrega->Text();
    }
    if (!R::ParseTime(timeText) && SwapDateTime.isValid()) {
        edtHrEntrada->SetText(R::TimeText(SwapDateTime.time()));
        timeText = edtHrEntrada->Text();
    }
    const auto date = R::ParseDate(dateText);
    const auto time = R::ParseTime(timeText);
    if (!date || cbDias->ItemIndex() < 0) return;
    // A time that cannot be read counts as midnight, so a missing hour does not prevent the date
    // from being worked out.
    const QDate planned = R::PlannedDate(QDateTime(*date, time.value_or(QTime(0, 0))), cbDias->Text().toInt());
    silent_ = true;
    edtDtSaida->SetText(R::DateText(planned));
    silent_ = false;
}

// Applies the customer's agreements in order: first the fixed one, then the quota, whose terms
// replace it, and at last the fixed one again when the rental does not count against the quota.
// The quota state is cleared before loading, so that it does not carry over from the previous
// customer.
void TcadCheckinF::ApplyAgreements()
{
    QuotaUnit = kNoValue;
    FixedValue = kNoValue;
    btnMensalista->SetVisible(false);
    QuotaRental = false;
    const auto a = StayModel::LoadAgreements(*db_, CustomerCode);
    if (!a || !Containers()) return;
    agreementMonthly_ = a->MonthlyValue;
    // RentalPrice runs after each choice because the days offered depend on size and form: the
    // days can be looked for only once the list has been rebuilt for both. Days that are not
    // offered leave the list's own choice.
    auto terms = [this](const QString& size, const QString& form, int days) {
        cbTamanho->SetItemIndex(cbTamanho->Items().IndexOf(size));
        RentalPrice();
        cbFormaPgto->SetItemIndex(cbFormaPgto->Items().IndexOf(form));
        RentalPrice();
        const int i = cbDias->Items().IndexOf(QString::number(days));
        if (i >= 0) {
            cbDias->SetItemIndex(i);
            RentalPrice();
        }
    };
    // The agreed value is written after terms, since RentalPrice inside it puts the table price in
    // the same field.
    auto fixed = [&] {
        terms(a->MonthlySize, a->MonthlyForm, a->MonthlyDays);
        silent_ = true;
        edtValor->SetText(R::MoneyText(a->MonthlyValue));
        if (SwapMode && cbCombinada->Checked()) edtValor2->SetText(edtValor->Text());
        silent_ = false;
        FixedValue = a->MonthlyValue;
        FixedAgreementHeld = true;
        Totals();
    };
    if (a->HasMonthly()) {
        btnMensalista->SetCaption(QStringLiteral("Combinado Fixo"));
        btnMensalista->SetVisible(true);
        fixed();
        if (edtQtde->CanFocus()) edtQtde->SetFocus();
    }
    if (a->HasQuota()) {
        terms(a->QuotaSize, a->QuotaForm, a->QuotaDays);
        quota_ = a->QuotaRentals;
        // Without a positive number of rentals there is nothing to divide the quota value by, and
        // the table price stays.
        if (quota_ > 0) {
            QuotaUnit = R::QuotaUnitPrice(a->QuotaValue, quota_);
            silent_ = true;
            edtValor->SetText(R::MoneyText(QuotaUnit));
            silent_ = false;
            Totals();
        }
        if (edtQtde->CanFocus()) edtQtde->SetFocus();
        // Today is used when it has been set, else the system date; it decides the month whose
        // rentals are counted.
        const int count = R::QuotaRentalsInMonth(*db_, CustomerCode, Today.isValid() ? Today : QDate::currentDate());
        btnMensalista->SetCaption(R::QuotaCaption(count));
        btnMensalista->SetVisible(true);
        // While the quota still has room the rental is marked as part of it, and btnConcluirClick
        // passes the mark to the order. Past the limit the user is told and the rental is charged
        // in the ordinary way.
        if (R::QuotaCounts(count, quota_)) {
            QuotaRental = true;
        } else {
            SuppressSearch = true;
            MessageDlg(QStringLiteral("Atingido o limite de locação do mês! Será cobrada locação normalmente."),
                       mtInformation, {mbOK});
        }
    }
    // A rental that does not count against a quota: the fixed agreement, with its labels.
    const bool red = !QuotaRental && a->HasMonthly();
    if (red) {
        fixed();
        if (edtValor->CanFocus()) edtValor->SetFocus();
    }
    lblFormaVermelha->SetVisible(red);
    lblCombinadoVermelho->SetVisible(red);
}

// Fills in the terms of the rental being replaced. RentalPrice runs in the middle and writes table
// values, so the preset's days and prices are set after it. The agreement labels use
// agreementMonthly_, which ApplyAgreements loads.
void TcadCheckinF::ApplySwapPreset()
{
    const R::TReplacedTerms replaced = R::ReplacedTerms(*db_, SwapSale, SwapItem);
    const R::TSwapPreset p =
        R::SwapPreset(replaced, BrowserRow.Size, BrowserRow.Combined == QLatin1String("COMB"), SwapSingle);
    silent_ = true;
    cbCombinada->SetChecked(p.Combined);
    cbTamanho->SetItemIndex(cbTamanho->Items().IndexOf(p.Size));
    // A form that is no longer in the list is added, as otherwise the replaced rental's terms
    // could not be selected; the days below are treated the same way.
    if (cbFormaPgto->Items().IndexOf(p.Form) < 0) cbFormaPgto->Items().Add(p.Form);
    cbFormaPgto->SetItemIndex(cbFormaPgto->Items().IndexOf(p.Form));
    silent_ = false;
    RentalPrice(); // the price row code of the preset terms, and the days list
    silent_ = true;
    int i = cbDias->Items().IndexOf(QString::number(p.Days));
    if (i < 0) {
        cbDias->Items().Add(QString::number(p.Days));
        i = cbDias->Items().IndexOf(QString::number(p.Days));
    }
    cbDias->SetItemIndex(i);
    silent_ = false;
    // RentalPrice may have looked up a row for other days, so the code is fetched again for the
    // preset ones. When no row matches, the code found before is kept.
    if (const auto row = R::PriceRow(*db_, p.Size, p.Days, p.Form, p.Combined)) PriceCode = row->Code;
    silent_ = true;
    edtValor->SetText(R::MoneyText(p.Value));
    // The preset value also becomes the reference, so ValueExit compares a later change with the
    // replaced rental's price and not with the table's.
    RentalReference = p.Value;
    if (p.HasSecond) {
        cbTamanho2->SetItemIndex(cbTamanho2->Items().IndexOf(p.SecondSize));
        edtValor2->SetText(R::MoneyText(p.SecondValue));
        SecondReference = p.SecondValue;
    } else {
        edtValor2->SetText(edtValor->Text());
        SecondReference = p.Value;
    }
    silent_ = false;
    PlannedExit();
    Totals();
    const bool red = !QuotaRental && agreementMonthly_ > kNoValue;
    lblFormaVermelha->SetVisible(red);
    lblCombinadoVermelho->SetVisible(red);
}

// Kept for the checks on leaving, which need the value from before the edit. Value2Enter uses the
// same member, as one of the two fields is edited at a time.
void TcadCheckinF::ValueEnter() { EnteringValue = R::ReadMoney(edtValor->Text()); }

// Formats the value, copies it to the second field when that is shown, and checks the discount: a
// stay against the room rate, a rental against its quota, table and agreement values.
void TcadCheckinF::ValueExit()
{
    silent_ = true;
    edtValor->SetText(R::FormatMoneyText(edtValor->Text()));
    if (edtValor2->Visible()) edtValor2->SetText(edtValor->Text());
    silent_ = false;
    const rtl::Currency value = R::ReadMoney(edtValor->Text());
    R::TCheckResult r;
    if (!Containers()) {
        r = R::HotelValueCheck(RoomReference, value, MaxDiscount);
    } else {
        R::TRentalCheck c;
        c.Value = value;
        c.Entering = EnteringValue;
        c.QuotaUnit = QuotaUnit;
        c.PriceRowValue = RentalReference;
        c.FixedValue = agreementMonthly_;
        c.FixedHeld = FixedAgreementHeld;
        c.ProductPrice = ProductPrice;
        c.Rental = cbLocacao->Checked();
        c.Others = cbOutros->Checked();
        c.MaxPercent = MaxDiscount;
        r = R::RentalValueCheck(c);
        // The value to be restored is itself put through the check once more, and if that is
        // refused too, the second result's value is used.
        if (r.Refused && r.RecheckWithProduct) {
            c.Value = R::ReadMoney(r.Restored);
            const R::TCheckResult again = R::RentalValueCheck(c);
            if (again.Refused) r.Restored = again.Restored;
        }
    }
    if (r.Refused) {
        MessageDlg(R::DiscountMessage(MaxDiscount), mtWarning, {mbOK});
        edtValor->SetText(r.Restored);
        if (edtValor2->Visible()) edtValor2->SetText(r.Restored);
        // The focus returns to the field so that the user sees the restored value and can enter
        // another.
        edtValor->SetFocus();
    }
    Totals();
}

void TcadCheckinF::Value2Enter() { EnteringValue = R::ReadMoney(edtValor2->Text()); }

// The two values of a pair stay equal, so the second is copied into the first before the check. A
// change that needs a password is kept only when it is granted; otherwise both fields return to
// the reference.
void TcadCheckinF::Value2Exit()
{
    silent_ = true;
    edtValor2->SetText(R::FormatMoneyText(edtValor2->Text()));
    edtValor->SetText(edtValor2->Text());
    silent_ = false;
    const rtl::Currency value = R::ReadMoney(edtValor2->Text());
    if (!R::SecondValueNeedsPassword(EnteringValue, value, SecondReference, Supervisor)) {
        Totals();
        return;
    }
    // Starts as a refusal, so not asking for the administrator, a wrong password and a cancelled
    // prompt all restore the value.
    bool keep = false;
    if (SenhaMaster::WantsAdministrator()) {
        SenhaMaster::TCheck check;
        check.Right = QStringLiteral("MOV_CAIXA");
        check.AlsoRight = QStringLiteral("EXCLUIR_RECEBER");
        keep = SenhaMaster::Ask(*db_, QStringLiteral("Senha master"), QStringLiteral("SENHA INVÁLIDA!"), check) ==
               SenhaMaster::TResult::Granted;
    }
    if (!keep) {
        // Without a reference above zero, both fields fall back to 0,00.
        const QString restored = R::MoneyText(SecondReference > kNoValue ? SecondReference : kNoValue);
        silent_ = true;
        edtValor2->SetText(restored);
        edtValor->SetText(restored);
        silent_ = false;
    }
    Totals();
}

// Counterpart of ServiceTotals: this one recomputes the container part and reads the services as
// shown, so containers of 500,00 with services of 80,00 give 580,00. The second value's visibility
// is passed along because a hidden field still holds a text.
void TcadCheckinF::Totals()
{
    if (silent_) return;
    const rtl::Currency containers = R::ContainersTotal(edtQtde->Text(), R::ReadMoney(edtValor->Text()),
                                                        R::ReadMoney(edtValor2->Text()), edtValor2->Visible());
    edtTotalCacambas->SetText(R::MoneyText(containers));
    edtTotalGeral->SetText(R::MoneyText(containers + R::ReadMoney(edtTotalServicos->Text())));
}
