/*
 * Ties the delivery controls, found by name under the screen, to handlers that carry what the
 * operator types into the sale's row. The longest path starts on leaving the phone: the number is
 * written, a plan is looked up for it, the operator is asked, and the accepted columns are written
 * and posted. The customer search fills the same row from a chosen code. The payment combo and
 * both amount fields feed one change calculation, and the combo also decides whether the first
 * amount may be typed.
 */
#include "pos/PosDeliveryPanel.h"

#include "core/controls/ControlsLink.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/PosNeighbourhoodField.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoDadosTela.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoRulesFoco.h"
#include "sales/ControlKeys.h"

namespace TM = cadVendaMercadoMesas;
namespace TMD = cadVendaMercadoMesasDados;

namespace {

// Background of suiDBEdit10 while the payment is not cash; ChangeFieldState and PaymentChange both
// paint it.
constexpr TColor kChangeOff = 16751415;

// A control that is missing, or is there with another type, throws with its name. The handlers can
// therefore use the pointers without testing them.
template <class T> T* DeliveryPart(QWidget& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("delivery panel: no ") + name);
    return found;
}

// Active is asked first, so a closed dataset answers false without being asked for its rows.
bool HasRow(TDataSet& sale) { return sale.Active() && !sale.IsEmpty(); }

} // namespace

// The handlers capture `this`, and the database, sale and neighbourhood field are held by
// reference. The panel must live as long as its controls can raise events, and those three at
// least as long as the panel.
TPosDeliveryPanel::TPosDeliveryPanel(TForm& screen, TDatabase& db, TDataSet& sale,
                                     TPosNeighbourhoodField& neighbourhoods, TControl* code, TControl* identification,
                                     TCalls calls)
    : db_(db), sale_(sale), neighbourhoods_(neighbourhoods), code_(code), identification_(identification),
      calls_(std::move(calls))
{
    suiDBEdit8 = DeliveryPart<TEdit>(screen, "suiDBEdit8");
    suiDBEdit6 = DeliveryPart<TEdit>(screen, "suiDBEdit6");
    FlatButton22 = DeliveryPart<TSpeedButton>(screen, "FlatButton22");
    FlatButton26 = DeliveryPart<TSpeedButton>(screen, "FlatButton26");
    suiDBEdit4 = DeliveryPart<TDBEdit>(screen, "suiDBEdit4");
    suiDBComboBox10 = DeliveryPart<TDBComboBox>(screen, "suiDBComboBox10");
    suiDBEdit10 = DeliveryPart<TDBEdit>(screen, "suiDBEdit10");
    suiDBComboBox1 = DeliveryPart<TDBComboBox>(screen, "suiDBComboBox1");
    suiDBEdit11 = DeliveryPart<TDBEdit>(screen, "suiDBEdit11");
    suiDBEdit5 = DeliveryPart<TDBEdit>(screen, "suiDBEdit5");
    suiDBEdit7 = DeliveryPart<TDBEdit>(screen, "suiDBEdit7");
    suiDBComboBox2 = DeliveryPart<TComboBox>(screen, "suiDBComboBox2");
    suiDBComboBox3 = DeliveryPart<TComboBox>(screen, "suiDBComboBox3");
    Label17 = DeliveryPart<TLabel>(screen, "Label17");

    suiDBEdit6->OnEnter = [this](TObject*) { PhoneEnter(); };
    suiDBEdit6->OnExit = [this](TObject*) { PhoneExit(); };
    // FocusByKey takes the Enter target first and the Esc target second: Enter goes on to
    // suiDBEdit4, Esc back to suiDBEdit8.
    suiDBEdit6->OnKeyDown = [this](TObject*, Word& key, TShiftState) { vcl::FocusByKey(key, suiDBEdit4, suiDBEdit8); };
    suiDBEdit8->OnEnter = [](TObject*) { KeepEnterKey(true); };
    suiDBEdit8->OnExit = [this](TObject*) { DateExit(); };
    suiDBEdit4->OnExit = [](TObject*) { KeepEnterKey(false); };
    suiDBEdit5->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        // Esc skips suiDBEdit10 when the payment is not cash, because a disabled field cannot take
        // the focus.
        vcl::FocusByKey(key, suiDBEdit7,
                        suiDBEdit10->isEnabled() ? static_cast<TControl*>(suiDBEdit10) : suiDBComboBox10);
    };
    suiDBEdit7->OnEnter = [](TObject*) { KeepEnterKey(true); };
    suiDBEdit7->OnKeyDown = [this](TObject*, Word& key, TShiftState) {
        // The result tells which key moved the focus. Only Enter leads to the product code, so
        // only Enter paints that field yellow; Esc leaves its colour alone.
        if (vcl::FocusByKey(key, code_, suiDBEdit5) == VK_RETURN) code_->SetColor(clYellow);
    };
    FlatButton22->OnClick = [this](TObject*) { SearchCustomer(); };
    FlatButton26->OnClick = [this](TObject*) { ShowHistory(); };
    suiDBComboBox10->OnChange = [this](TObject*) { PaymentChange(); };
    suiDBEdit10->OnExit = [this](TObject*) { ComputeChange(false); };
    suiDBEdit11->OnExit = [this](TObject*) { ComputeChange(false); };
    suiDBComboBox2->OnEnter = [this](TObject*) { DeliverersEnter(); };
    suiDBComboBox2->OnExit = [this](TObject*) { DeliverersExit(); };
    // Esc back, Enter on; Delete empties the list of choices (not refilled while the screen lives).
    for (TComboBox* combo : std::initializer_list<TComboBox*>{suiDBComboBox1, suiDBComboBox2, suiDBComboBox10})
        combo->OnKeyDown = [combo](TObject*, Word& key, TShiftState) {
            switch (ControlKeys::ListKey(key, true)) {
            case ControlKeys::TListKey::Back: SelectNext(combo, false, true); break;
            case ControlKeys::TListKey::Next: SelectNext(combo, true, true); break;
            case ControlKeys::TListKey::Clear: combo->Items().Clear(); break;
            case ControlKeys::TListKey::None: break;
            }
        };
    // Esc to the field before, Enter to the one after.
    const struct {
        TControl *Field, *Back, *On;
    } moves[] = {{suiDBEdit11, suiDBComboBox1, suiDBEdit5}, {suiDBEdit10, suiDBComboBox10, suiDBComboBox1}};
    // The two targets are copied into the handler, because `moves` and `m` are gone once the
    // constructor returns.
    for (const auto& m : moves)
        m.Field->OnKeyDown = [back = m.Back, on = m.On](TObject*, Word& key, TShiftState) {
            vcl::FocusByKey(key, on, back);
        };
}

void TPosDeliveryPanel::PhoneEnter()
{
    KeepEnterKey(true);
    const auto phone =
        cadVendaMercadoRules::PhoneOnEnter(suiDBEdit6->Text(), calls_.Company(QStringLiteral("EMPRESA_DDD")));
    // The text is set only when the rule changed it, and before the cursor, whose position counts
    // in the new text.
    if (phone.Text != suiDBEdit6->Text()) suiDBEdit6->SetText(phone.Text);
    suiDBEdit6->setCursorPosition(phone.Cursor);
    // Without this, a selection made on entering would let the first digit typed replace the whole
    // number.
    suiDBEdit6->deselect();
}

// Looks at the combo and at the stored column, which PhoneExit has just filled when it calls here.
// PaymentChange goes by the combo's text alone.
void TPosDeliveryPanel::ChangeFieldState()
{
    const bool cash = cadVendaMercadoRules::DeliveryInCash(
        suiDBComboBox10->Text(), sale_.FieldByName(QStringLiteral("NOTA_FORMAPGTO_ENTREGA"))->AsString());
    suiDBEdit10->SetEnabled(cash);
    suiDBEdit10->SetColor(cash ? clWhite : kChangeOff);
}

void TPosDeliveryPanel::PhoneExit()
{
    if (!HasRow(sale_)) return;
    KeepEnterKey(false);
    // Hidden until the lookup ends, so the button does not stand there for the previous phone's
    // sales.
    FlatButton26->SetVisible(false);
    const QString phone = suiDBEdit6->Text();
    // Written before the question, so the typed phone stays in the row whatever the answer.
    PosHeaderWriter::WriteColumn(sale_, QStringLiteral("VENDA_ENTREGAR_TELEFONE"), phone);
    // Read before the plan's columns can overwrite the row. It shapes the plan and, when the offer
    // is not accepted, picks the field that gets the focus.
    const bool identified = !sale_.FieldByName(QStringLiteral("NOTA_IDENTIFICACAO"))->AsString().isEmpty();
    const cadVendaMercadoPlanos::TPhoneFill fill =
        cadVendaMercadoPlanos::PhoneFill(db_, cadVendaMercadoRules::PhoneForms(phone), calls_.Sale(), identified);
    // An empty question means there is nothing to offer: no dialog opens and the answer counts as
    // no.
    const bool yes = !fill.Question.isEmpty() &&
                     calls_.Ask(fill.Question, mtInformation, {mbYes, mbNo}, QStringLiteral("Informação")) == mrYes;
    if (yes) {
        PosHeaderWriter::Write(sale_, fill.Columns);
        if (fill.Neighbourhood > 0) neighbourhoods_.Show(fill.NeighbourhoodName);
        ChangeFieldState();
        // The code is read back from the row after the write, so the list selects what the sale
        // now holds.
        neighbourhoods_.Reselect(sale_.FieldByName(QStringLiteral("BAIRRO_CODIGO"))->AsInteger());
        code_->SetFocus();
    } else if (fill.FromDelivery) {
        (identified ? static_cast<TControl*>(suiDBEdit4) : identification_)->SetFocus();
    }
    // Runs for a yes, a no and no question alike, since the phone was written in all three cases.
    PosHeaderWriter::Post(sale_);
    Label17->SetCaption(cadVendaMercadoRules::LastSalesText(fill.LastSales));
    FlatButton26->SetVisible(!fill.LastSales.isEmpty());
}

void TPosDeliveryPanel::ShowHistory() { calls_.History(suiDBEdit6->Text()); }

void TPosDeliveryPanel::DateExit()
{
    KeepEnterKey(false);
    TMD::StoreOrderDate(sale_, suiDBEdit8->Text(), rtl::Now());
}

void TPosDeliveryPanel::SearchCustomer()
{
    const int code = calls_.Search();
    // A code below 1 is still reported, without a name, and the row is left alone.
    if (code < 1) {
        calls_.CustomerChosen(code, std::nullopt);
    } else if (HasRow(sale_)) {
        // The customer's row as the register keeps it (the lookup hands over its code).
        const std::optional<cadVendaMercadoDados::TDeliveryCustomer> c =
            cadVendaMercadoDados::DeliveryCustomer(db_, code);
        // Called before the row is written. When the register has no row for the code, the name is
        // absent, but the columns are still built from the code.
        calls_.CustomerChosen(code, c ? std::optional<QString>(c->Name) : std::nullopt);
        PosHeaderWriter::Write(sale_, cadVendaMercadoPlanos::DeliveryCustomerColumns(code, c));
        // This is a plain edit, not one bound to the row, so the phone is put in by hand.
        if (c) suiDBEdit6->SetText(c->Phone);
        PosHeaderWriter::Post(sale_);
    }
    calls_.Searched();
}

void TPosDeliveryPanel::PaymentChange()
{
    const bool cash = suiDBComboBox10->Text() == QLatin1String("DINHEIRO");
    // The combo can also change without the operator, as when another sale is shown. Then only the
    // colour below follows; the row and its amounts are not touched.
    if (suiDBComboBox10->Focused() && HasRow(sale_)) {
        PosHeaderWriter::Touch(sale_);
        suiDBComboBox10->UpdateRecord();
        // Leaving cash clears the amount. With 50 in NOTA_TROCOPARA, choosing a form other than
        // DINHEIRO empties the column and disables the field before the change is computed again.
        if (!cash) PosHeaderWriter::WriteColumn(sale_, QStringLiteral("NOTA_TROCOPARA"), QVariant());
        suiDBEdit10->SetEnabled(cash);
        ComputeChange(false);
    }
    suiDBEdit10->SetColor(cash ? clWhite : kChangeOff);
}

void TPosDeliveryPanel::ComputeChange(bool post)
{
    TMD::DeliveryChange(sale_, suiDBComboBox10->Text(), suiDBEdit10->Text(), post);
}

void TPosDeliveryPanel::DeliverersEnter()
{
    // The hint "vazio" marks a list not yet loaded. It is cleared after loading, so later visits
    // do not read the database again.
    if (suiDBComboBox2->Hint() != QLatin1String("vazio")) return;
    const TM::TDeliveryLists people = TM::DeliveryLists(TM::DeliveryPeople(db_));
    suiDBComboBox2->Items().Assign(people.Names);
    // Names and codes are parallel lists: the index chosen among the names finds the code here
    // when DeliverersExit stores the person.
    suiDBComboBox3->Items().Assign(people.Codes);
    suiDBComboBox2->SetHint(QString());
    // The sale's delivery person shows once the list is there.
    if (HasRow(sale_))
        suiDBComboBox2->SetItemIndex(people.IndexOf(sale_.FieldByName(QStringLiteral("COD_FUNCIONARIO"))->AsInteger()));
}

void TPosDeliveryPanel::DeliverersExit()
{
    if (!HasRow(sale_)) return;
    PosHeaderWriter::Write(sale_, {{QStringLiteral("COD_FUNCIONARIO"),
                                    TM::ChosenPersonCode(suiDBComboBox2->Text(), suiDBComboBox2->ItemIndex(),
                                                         suiDBComboBox3->Items().ToStringList())}});
}
