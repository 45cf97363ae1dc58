/*
 * Connects the sale's header controls to handlers that turn keys, clicks and exits into changes of
 * the sale row, of the shared state and of the screen through its callbacks. The heaviest path is
 * leaving the table field, which checks the typed number and then loads the sale open under it.
 * The state object carries the last and the looked-up table from one handler to the next. That
 * exit is not hooked by the constructor: it works only after ArmTableExit(true). Changing the kind
 * of sale runs as one row change, with the group's own event muted.
 */
#include "pos/PosHeaderFields.h"

#include "core/DadosU.h"
#include "core/controls/ControlsLink.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlHelpers.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/MutedEvent.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadVendaMercadoCabecalho.h"
#include "pos/cadVendaMercadoDados.h"
#include "pos/cadVendaMercadoEntrada.h"
#include "pos/cadVendaMercadoEstado.h"
#include "pos/cadVendaMercadoMesas.h"
#include "pos/cadVendaMercadoMesasDados.h"
#include "pos/cadVendaMercadoPlanos.h"
#include "pos/cadVendaMercadoRulesCampos.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "pos/cadVendaMercadoRulesSenha.h"

#include <stdexcept>

using namespace cadVendaMercadoRules;
namespace D = cadVendaMercadoDados;
namespace H = cadVendaMercadoCabecalho;
namespace P = cadVendaMercadoPlanos;
namespace TMD = cadVendaMercadoMesasDados;

namespace {

// Throws with the control's name when nothing of that name and type exists, so it never hands back
// null.
template <class T> T* HeaderPart(const QObject& screen, const char* name)
{
    T* found = screen.findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::logic_error(std::string("header fields: no ") + name);
    return found;
}

// The keypad's number for a column of the sale row; a text that is no whole number clears it.
TPosHeaderFields::TColumns HeaderKeypadNumber(const char* column, const QString& typed)
{
    const std::optional<qint64> n = ComandaCardNumber(typed);
    return {{QString::fromLatin1(column), n ? QVariant(int(*n)) : QVariant()}};
}

bool HeaderHasRow(TDataSet& sale) { return sale.Active() && !sale.IsEmpty(); }

} // namespace

// All controls are resolved at once, so a form that lacks one fails here and not at some later
// key. It has to run before handlers are attached, as they are set through these pointers.
void TPosHeaderUi::Setup(const QObject& screen)
{
    Panel2 = HeaderPart<TPanel>(screen, "Panel2");
    suiDBEdit1 = HeaderPart<TDBEdit>(screen, "suiDBEdit1");
    suiDBEdit9 = HeaderPart<TDBEdit>(screen, "suiDBEdit9");
    suiEdit2 = HeaderPart<TEdit>(screen, "suiEdit2");
    Label42 = HeaderPart<TLabel>(screen, "Label42");
    suiCheckBox5 = HeaderPart<TCheckBox>(screen, "suiCheckBox5");
    suiCheckBox4 = HeaderPart<TCheckBox>(screen, "suiCheckBox4");
    suiCheckBox2 = HeaderPart<TCheckBox>(screen, "suiCheckBox2");
    suiDBEdit3 = HeaderPart<TDBEdit>(screen, "suiDBEdit3");
    FlatEdit1 = HeaderPart<TEdit>(screen, "FlatEdit1");
    suiCheckBox1 = HeaderPart<TCheckBox>(screen, "suiCheckBox1");
    DBRadioGroup1 = HeaderPart<TDBRadioGroup>(screen, "DBRadioGroup1");
    Panel27 = HeaderPart<TPanel>(screen, "Panel27");
    suiDBEdit6 = HeaderPart<TEdit>(screen, "suiDBEdit6");
    suiEdit1 = HeaderPart<TEdit>(screen, "suiEdit1");
    suiDBEdit2 = HeaderPart<TEdit>(screen, "suiDBEdit2");
}

TPosHeaderFields::TPosHeaderFields(const QObject& screen, TDatabase& db, TDataSet& sale, TDataSet& lines,
                                   TcadVendaMercadoState& state, TCalls calls)
    : db_(db), sale_(sale), lines_(lines), state_(state), calls_(std::move(calls))
{
    Ui.Setup(screen);
    Ui.suiDBEdit1->OnEnter = [this](TObject*) { TableEntered(); };
    Ui.suiDBEdit1->OnKeyDown = [this](TObject*, Word& k, TShiftState) { TableKeyDown(k); };
    Ui.suiDBEdit1->OnKeyPress = [this](TObject*, QChar& k) { TableKey(k); };
    Ui.suiDBEdit1->OnClick = [this](TObject*) { TableClicked(); };
    Ui.suiDBEdit9->OnEnter = [this](TObject*) {
        KeepEnterKey(true);
        Ui.suiDBEdit9->SetColor(clYellow);
    };
    Ui.suiDBEdit9->OnKeyDown = [this](TObject*, Word& k, TShiftState) { ComandaKeyDown(k); };
    Ui.suiDBEdit9->OnKeyPress = [](TObject*, QChar& k) {
        if (!ComandaKeyPasses(k)) k = QChar(0);
    };
    // Shared by the exit and the keypad. A number taken from the keypad puts the field in its left
    // state at once, while a cancelled keypad leaves it yellow.
    auto comandaLeft = [this] {
        KeepEnterKey(false);
        Ui.suiDBEdit9->SetColor(clWhite);
    };
    Ui.suiDBEdit9->OnExit = [comandaLeft](TObject*) { comandaLeft(); };
    Ui.suiDBEdit9->OnClick = [this, comandaLeft](TObject*) {
        if (KeypadIntoColumn("NOTA_MESACOMANDA")) comandaLeft();
    };
    Ui.suiEdit2->OnKeyDown = [this](TObject*, Word& k, TShiftState) { SellerKeyDown(k); };
    Ui.suiEdit2->OnClick = [this](TObject*) {
        if (calls_.KeypadInto(Ui.suiEdit2)) calls_.ReturnFocus();
    };
    Ui.suiDBEdit3->OnEnter = [](TObject*) { KeepEnterKey(true); };
    Ui.suiDBEdit3->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Enter goes to the delivery phone while that panel is visible and otherwise to suiEdit1;
        // Esc goes to suiEdit1 in both cases.
        vcl::FocusByKey(k, Ui.Panel27->Visible() ? static_cast<TControl*>(Ui.suiDBEdit6) : Ui.suiEdit1, Ui.suiEdit1);
    };
    Ui.suiDBEdit3->OnExit = [](TObject*) { KeepEnterKey(false); };
    Ui.suiCheckBox2->OnClick = [this](TObject*) { ReturnClicked(); };
    Ui.suiCheckBox4->OnClick = [this](TObject*) { KeepSellerClicked(); };
    Ui.suiCheckBox5->OnClick = [this](TObject*) { KeepSellerClicked(); };
    Ui.DBRadioGroup1->OnChange = [this](TObject*) { KindChanged(); };
    Ui.DBRadioGroup1->OnEnter = [this](TObject*) {
        // Off while the operator is in the group. KindChanged switches it on again after a choice.
        Ui.suiDBEdit1->SetEnabled(false);
        // The service-number timer gives the table field back and moves the focus.
        calls_.Settle();
    };
    Ui.FlatEdit1->OnEnter = [](TObject*) { KeepEnterKey(false); };
    // Each change unticks the box and leaving the field ticks it, so a date still being typed goes
    // with an unticked box.
    Ui.FlatEdit1->OnChange = [this](TObject*) { Ui.suiCheckBox1->SetChecked(false); };
    Ui.FlatEdit1->OnExit = [this](TObject*) {
        Ui.suiCheckBox1->SetChecked(true);
        calls_.ReturnFocus();
    };
}

bool TPosHeaderFields::Numbered() const { return calls_.Company(QStringLiteral("PDVNUMERADO")) == QLatin1String("S"); }

// While disarmed, the field can lose the focus without TableLeft running its checks, questions and
// reloads.
void TPosHeaderFields::ArmTableExit(bool armed)
{
    if (armed) Ui.suiDBEdit1->OnExit = [this](TObject*) { TableLeft(); };
    else Ui.suiDBEdit1->OnExit = nullptr;
}

// Binds the same edit to NF in place of NOTA_MESA. TableLeft asks Numbered() for itself, so this
// must agree with PDVNUMERADO, or the field would show one column and be judged as the other.
void TPosHeaderFields::NumberedBills()
{
    Ui.suiDBEdit1->SetDataField(QStringLiteral("NF"));
    Ui.suiDBEdit1->SetMaxLength(11);
}

// ---- Table field --------------------------------------------------------------------------------

void TPosHeaderFields::TableEntered()
{
    KeepEnterKey(true);
    // Runs before the number can be edited. TableLeft works from the same state: it compares the
    // typed table with LastTable and takes back a saved date.
    cadVendaMercadoEntrada::TableFieldEntered(state_, Ui.FlatEdit1->Text(), calls_.ShownTable());
    Ui.suiDBEdit1->SetColor(clYellow);
}

void TPosHeaderFields::TableKey(QChar& key) const
{
    if (!TableKeyPasses(key, Ui.suiEdit1->Text())) key = QChar(0);
}

void TPosHeaderFields::TableKeyDown(Word& key)
{
    KeepEnterKey(true);
    if ((key == VK_ESCAPE || key == VK_RETURN) && TableTextIsBarcode(Ui.suiDBEdit1->Text())) {
        // Copied first, because giving up the row's edit resets the bound field and the scanned
        // text with it.
        const QString code = Ui.suiDBEdit1->Text().trimmed();
        // The number never becomes a table: the sale row forgets it before the next sale.
        if (PosHeaderWriter::Altering(sale_)) PosHeaderWriter::GiveUp(sale_);
        calls_.NextSale();
        // Code and quantity are filled after NextSale, so they belong to the new sale, and before
        // Ring, which is handed no arguments.
        Ui.suiEdit1->SetText(code);
        Ui.suiDBEdit2->SetText(QStringLiteral("1"));
        calls_.Ring();
        key = 0;
        return;
    }
    HeaderKey(H::THeaderField::Table, key);
}

void TPosHeaderFields::TableClicked()
{
    // A number from the keypad gets the same checks as one typed and left; a cancelled keypad
    // changes nothing.
    if (KeypadIntoColumn("NOTA_MESA")) TableLeft();
}

// True means the keypad was confirmed, not that a number came out. "12" stores 12, a confirmed
// text that is no whole number clears the column and still gives true, and a cancelled keypad
// leaves the column alone and gives false.
bool TPosHeaderFields::KeypadIntoColumn(const char* column)
{
    const std::optional<QString> typed = calls_.Keypad();
    if (typed) calls_.SetColumns(HeaderKeypadNumber(column, *typed));
    return typed.has_value();
}

// The steps run from refusal to loading: unprinted lines, limit or registered card, the station's
// own sale, a closed numbered sale, then the table's open sale. Each early return leaves out the
// seller and the saved date at the end.
void TPosHeaderFields::TableLeft()
{
    if (!HeaderHasRow(sale_)) return;
    TField* mesa = sale_.FieldByName(QStringLiteral("NOTA_MESA"));
    const bool numbered = Numbered();
    try {
        // Unprinted lines keep the operator on the sale.
        if (mesa->AsInteger() != state_.LastTable && calls_.StaysUnprinted()) {
            // Puts the former table back. With LastTable 5 and 8 typed, the row returns to 5 and
            // the focus to the field.
            calls_.SetColumns(P::TableColumns(state_.LastTable, false, 0));
            calls_.FocusTable();
            return;
        }
        // The comanda limit of the station, and a registered comanda card is no table.
        const QString text = Ui.suiDBEdit1->Text().trimmed();
        const P::TTableRefusal refusal = P::TableRefusal(db_, state_.MaxComanda, Ui.DBRadioGroup1->ItemIndex() == 3,
                                                         state_.TableKind == QLatin1String("P"), text, numbered);
        if (refusal.Kind == P::TTableRefusal::Limit) {
            calls_.Warn(refusal.Text, mtError);
            calls_.SetColumns(P::TableColumns(0, false, 0));
            calls_.FocusTable();
            return;
        }
        // A cut number replaces the typed one and does not by itself end the method.
        if (refusal.Cut) calls_.SetColumns({{QStringLiteral("NOTA_MESA"), *refusal.Cut}});
        state_.LookupTable = refusal.Lookup;
        if (refusal.Kind == P::TTableRefusal::Registered) {
            calls_.FocusTable();
            calls_.Warn(refusal.Text, mtWarning);
            calls_.SetColumns(P::TableColumns(0, false, 0));
            return;
        }
        // Numbered bills: an empty field reloads the station's own open sale.
        Ui.suiDBEdit1->SetColor(clWhite);
        if (cadVendaMercadoEntrada::AskTableReload(state_, numbered, text)) {
            calls_.LoadLines();
            return;
        }
        state_.LookupTable = cadVendaMercadoEntrada::TypedTable(sale_, lines_, numbered);
        // Typing the same table again loads nothing: with LastTable 5, a 5 goes straight to the
        // seller step, while an 8 drops the line in entry and reloads.
        const bool changed = state_.LookupTable != state_.LastTable;
        // A numbered sale closed meanwhile.
        if (numbered && changed && D::NumberedSaleClosed(db_, sale_.FieldByName(QStringLiteral("NF"))->AsInteger())) {
            calls_.Warn(QStringLiteral("Venda já encerrada!"), mtWarning);
            state_.LookupTable = 0;
            // The edit is dropped before the reload, so the closed sale's number is not posted.
            if (PosHeaderWriter::Altering(sale_)) PosHeaderWriter::GiveUp(sale_);
            calls_.Reload(0);
            return;
        }
        // The typed table's open sale.
        if (changed) {
            // Read before DropLine and Reload, which can change the lines. It decides here whether
            // the edit is discarded, and below how a failure is handled.
            const bool noLines = lines_.IsEmpty();
            calls_.DropLine();
            if (noLines && PosHeaderWriter::Altering(sale_)) PosHeaderWriter::GiveUp(sale_);
            try {
                calls_.Reload(0);
                if (PosHeaderWriter::Altering(sale_)) PosHeaderWriter::Post(sale_);
                calls_.Settle();
            } catch (const rtl::EAbort&) {
                // Caught ahead of the general handler, so a deliberate abort is passed on and does
                // not start the next sale.
                throw;
            } catch (const std::exception&) {
                // Without lines the error goes to the outer handler, which reloads. With lines the
                // screen moves on to the next sale.
                if (noLines) throw;
                calls_.NextSale();
            }
            if (noLines) return;
        }
        // The line's seller follows the bill.
        if (calls_.Company(QStringLiteral("EMPRESA_COMISSAO_PDV")) == QLatin1String("S") &&
            PosHeaderWriter::Changing(sale_))
            calls_.SetColumns(H::LineSellerColumns(lines_));
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // Recovery from any other error: quantity back to 1, the edit discarded, and only then the
        // reload, so the screen shows what is stored.
        Ui.suiDBEdit2->SetText(QStringLiteral("1"));
        PosHeaderWriter::GiveUp(sale_);
        calls_.Reload(0);
    }
    // A sale date typed for this sale stays when the table's sale is loaded.
    if (const auto date = cadVendaMercadoEntrada::TakeSavedSaleDate(
            state_, rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date())))
        Ui.FlatEdit1->SetText(*date);
}

// ---- Comanda and seller fields ------------------------------------------------------------------

void TPosHeaderFields::ComandaKeyDown(Word& key) { HeaderKey(H::THeaderField::Comanda, key); }

void TPosHeaderFields::SellerKeyDown(Word& key) { HeaderKey(H::THeaderField::Seller, key); }

// A key that moves the focus is spent, so the field does not type it as well.
void TPosHeaderFields::HeaderKey(H::THeaderField field, Word& key)
{
    // The step is chosen from the key and a snapshot of the screen taken here; the effects follow
    // below.
    const H::THeaderStep step =
        H::HeaderKeyStep(field, key,
                         {calls_.Entry(), Ui.suiDBEdit9->Text().isEmpty(), Ui.suiEdit2->isEnabled(),
                          Ui.suiCheckBox5->Checked(), !Ui.suiEdit1->Text().trimmed().isEmpty()});
    // No step means the key is not spent, and the field handles it as usual.
    if (step.Focus == TLoadFocus::None) return;
    key = 0;
    // The line is rung first, so the step's own target has the last word on the focus.
    if (step.AddLine) calls_.Ring();
    calls_.Focus(step.Focus);
}

void TPosHeaderFields::KeepSellerClicked()
{
    const bool keep = Ui.suiCheckBox5->Checked();
    D::KeepSeller(dadosF ? dadosF->WorkingFolder() : QString(), keep, Ui.suiEdit2->Text(), Ui.Label42->Caption());
    // A kept seller cannot be edited; unticking suiCheckBox5 opens the field again.
    Ui.suiEdit2->SetEnabled(!keep);
    calls_.ReturnFocus();
}

void TPosHeaderFields::ReturnClicked()
{
    if (!HeaderHasRow(sale_)) return;
    // Runs for ticking and unticking alike. Both company codes are passed, so either state can be
    // written.
    calls_.SetColumns(P::ReturnColumns(Ui.suiCheckBox2->Checked(),
                                       calls_.Company(QStringLiteral("COD_CFOP_DEV_VENDA_DENTRO")),
                                       calls_.Company(QStringLiteral("COD_CFOP"))));
    PosHeaderWriter::Post(sale_);
    calls_.ReturnFocus();
}

// ---- A new sale -------------------------------------------------------------------------------

void TPosHeaderFields::NewRecord()
{
    // The seller stays when marked to be kept or when no table came before: LastTable 0 keeps
    // number and name, 7 clears both.
    if (Ui.suiCheckBox5->Checked() || state_.LastTable <= 0) return;
    Ui.suiEdit2->Clear();
    Ui.Label42->SetCaption(QString());
}

rtl::TDateTime TPosHeaderFields::NewSale()
{
    Ui.Panel27->SetVisible(cadVendaMercadoMesas::DeliveryPanelFor(Ui.DBRadioGroup1->ItemIndex()));
    {
        // Muted because unticking could raise ReturnClicked, which writes and posts the sale row
        // and moves the focus. The inner block ends the muting before the rest runs.
        const vcl::TMutedEvent returnClick(Ui.suiCheckBox2->OnClick);
        Ui.suiCheckBox2->SetVisible(true);
        Ui.suiCheckBox2->SetEnabled(true);
        Ui.suiCheckBox2->SetChecked(false);
    }
    Ui.suiCheckBox1->SetChecked(false);
    Ui.FlatEdit1->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy"), rtl::Date()));
    // The date is only returned; this method does not write it to the row.
    return P::SaleDate(Ui.suiCheckBox1->Checked(), Ui.FlatEdit1->Text(), rtl::Now());
}

// ---- Kind of sale -------------------------------------------------------------------------------

void TPosHeaderFields::KindChanged()
{
    // Only the operator's choice counts: the group also changes when a sale is loaded.
    if (!FocusWithin(Ui.DBRadioGroup1)) return;
    // Undoes the disabling done on entering the group. It comes before the returns below, so a
    // blocked screen or a missing row does not leave the field off.
    Ui.suiDBEdit1->SetEnabled(true);
    if (calls_.Blocked()) return;
    if (!HeaderHasRow(sale_)) return;
    const int position = Ui.DBRadioGroup1->ItemIndex();
    QString failure;
    {
        // The group shows the row, so changing or reloading the row can change the group. Muted,
        // that does not start a second change inside this one.
        const vcl::TMutedEvent detached(Ui.DBRadioGroup1->OnChange);
        failure = TMD::StoreRowChange(sale_, lines_, [&] {
            const bool tableField = Ui.suiDBEdit1->Visible() && Ui.Panel2->Visible();
            // The last argument is true only when the table field is visible, no table is shown
            // and nothing is typed in it.
            const TMD::TKindStep step =
                TMD::ChangeKind(db_, sale_, lines_, calls_.Sale(), position, state_.StartingUp, rtl::Now(),
                                tableField && calls_.ShownTable() == 0 && Ui.suiDBEdit1->Text().trimmed().isEmpty());
            // A discarded sale leads to the next sale, or to a reload if the change failed.
            // Otherwise a delivery number is fetched when the step asks for one.
            if (step.Discarded && step.Failure.isEmpty()) calls_.NextSale();
            else if (step.Discarded) calls_.Reload(0);
            else if (step.Number) calls_.DeliveryNumber();
            // The text travels out through StoreRowChange; empty means success, and anything else
            // is shown after the event is live again.
            return step.Failure;
        });
    }
    if (!failure.isEmpty()) calls_.Warn(QStringLiteral("Não foi possível mudar o tipo da venda: ") + failure, mtError);
    // The group is read again and `position` is not reused, because a failure or a reload may have
    // left another kind selected.
    Ui.Panel27->SetVisible(cadVendaMercadoMesas::DeliveryPanelFor(Ui.DBRadioGroup1->ItemIndex()));
}
