// The checkout's payment fields: entering, keys, exits, the card and discount checks, the
// deferred box, the interest toggle and the touch keypad.

#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/SenhaTecladoU.h"
#include "core/cadEmpresaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/controls/TecladoNumericoU.h"
#include "core/principalServicesRules.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "pos/cadFecharVendaClienteRules.h"
#include "pos/cadFecharVendaGrava.h"
#include "pos/cadFecharVendaU.h"
#include "pos/cadVendaMercadoU.h"
#include "sales/SaleDocumentTotalsEdits.h"

#include <QFile>

namespace FV = cadFecharVendaRules;
using FuncoesU::AmountFromText;
using FuncoesU::OnlyDigits;
using rtl::Currency;
using rtl::RoundCents;

namespace {
const QString kFieldsShown = QStringLiteral("###,###,##0.00");
// Format without thousands separators, used for the instalment value under Label1. The format
// above is the one CardExit compares typed card amounts in.
const QString kFieldsEdit = QStringLiteral("########0.00");
constexpr TColor kFieldsDisabled = 16756318;
} // namespace

std::function<int()>& ChooseCardAdministrator()
{
    // Built on the first call, so a registration that runs while other files' statics are still
    // being initialised finds it ready. The reference lets the registration assign it.
    static std::function<int()> chooser;
    return chooser;
}

// ---- Which field is which ------------------------------------------------------------------

FV::TField TcadFecharVendaF::FieldKind(TDBEdit* f) const
{
    if (f == suiDBEdit6) return FV::TField::Cash;
    if (f == suiDBEdit1) return FV::TField::Debit;
    if (f == suiDBEdit9) return FV::TField::Credit;
    // suiDBEdit11 shares the cheque kind, so CheckoutColumn gives VL_REC_CHEQUE for it too.
    if (f == suiDBEdit2 || f == suiDBEdit11) return FV::TField::Cheque;
    if (f == suiDBEdit13) return FV::TField::Voucher;
    if (f == suiDBEdit14) return FV::TField::Others;
    if (f == suiDBEdit12) return FV::TField::CustomerCredit;
    if (f == suiDBEdit4) return FV::TField::DiscountValue;
    if (f == suiDBEdit3) return FV::TField::DiscountPercent;
    if (f == suiDBEdit10) return FV::TField::Instalments;
    // Every field not listed above ends here, the deferred boxes suiDBEdit5, suiDBEdit7 and
    // suiDBEdit8 included. A caller that may receive one of those must test for it before relying
    // on the kind, as PaymentEnter does.
    return FV::TField::AuthCode;
}

namespace {
const char* CheckoutColumn(FV::TField k)
{
    // The names are columns of the payment row and go straight into Col and SetMoney. PC_DESCONTO,
    // PARCELAS_CARTAO and REC_AUTORIZACAO_CARTAO are not money, and PaymentClick writes them as a
    // float, an integer and a string.
    switch (k) {
    case FV::TField::Cash: return "VL_REC_DINHEIRO";
    case FV::TField::Debit: return "VL_REC_BANCO";
    case FV::TField::Credit: return "VL_CARTAO_CREDITO";
    case FV::TField::Cheque: return "VL_REC_CHEQUE";
    case FV::TField::Voucher: return "VL_REC_CONTRAVALE";
    case FV::TField::Others: return "VL_REC_OUTROS";
    case FV::TField::CustomerCredit: return "VL_REC_CREDCLI";
    case FV::TField::DiscountValue: return "VL_DESCONTO";
    case FV::TField::DiscountPercent: return "PC_DESCONTO";
    case FV::TField::Instalments: return "PARCELAS_CARTAO";
    case FV::TField::AuthCode: return "REC_AUTORIZACAO_CARTAO";
    }
    return "";
}
} // namespace

bool TcadFecharVendaF::HasFinishKey(TDBEdit* f) const
{
    // The discount, instalment and authorisation fields are left out: there F and V do not close
    // the sale. PaymentKeyPress drops those letters in the discount and instalment fields and lets
    // them into the authorisation code.
    return f == suiDBEdit6 || f == suiDBEdit1 || f == suiDBEdit9 || f == suiDBEdit2 || f == suiDBEdit13 ||
           f == suiDBEdit14 || f == suiDBEdit12;
}

// ---- Enter ---------------------------------------------------------------------------------

void TcadFecharVendaF::PaymentEnter(TDBEdit* f)
{
    // Kinds missing from the map (customer credit, both discounts, card instalments) give an empty
    // PaymentKind through value(). The authorisation code counts as debit.
    static const QMap<FV::TField, QString> kinds = {
        {FV::TField::Cash, QStringLiteral("DINHEIRO")},      {FV::TField::Debit, QStringLiteral("DEBITO")},
        {FV::TField::Credit, QStringLiteral("CREDITO")},     {FV::TField::Cheque, QStringLiteral("CHEQUE")},
        {FV::TField::Voucher, QStringLiteral("CONTRAVALE")}, {FV::TField::Others, QStringLiteral("OUTROS")},
        {FV::TField::AuthCode, QStringLiteral("DEBITO")}};
    const FV::TField k = FieldKind(f);
    // The deferred boxes are tested by pointer because FieldKind would return AuthCode for them
    // and PaymentKind would become DEBITO.
    PaymentKind = f == suiDBEdit5 || f == suiDBEdit7 || f == suiDBEdit8 ? QString() : kinds.value(k);
    // For these fields the flag is set on entry and cleared by their exit handling, so a field
    // added here needs the matching reset on its way out.
    if (f == suiDBEdit6 || f == suiDBEdit4 || f == suiDBEdit12 || f == suiDBEdit8) {
        if (dadosF) dadosF->KeepEnterKey = true;
    }
    if (f == suiDBEdit3 && dadosF) dadosF->KeepEnterKey = false;
    // The text on entry is what suiDBEdit3Exit and suiDBEdit4Exit compare with, so that merely
    // passing through a discount field does not recompute the other one.
    if (f == suiDBEdit3 || f == suiDBEdit4) EntryText = f->Text();
}

// ---- Exit ----------------------------------------------------------------------------------

void TcadFecharVendaF::PaymentExit(TDBEdit* f)
{
    // Closing is set before encerra runs, so exits fired by focus moves during the closing neither
    // rewrite amounts nor open questions.
    if (!Editing() || Closing) return;
    if (f == suiDBEdit1) return suiDBEdit1Exit(f);
    if (f == suiDBEdit9) return suiDBEdit9Exit(f);
    if (f == suiDBEdit3) return suiDBEdit3Exit(f);
    if (f == suiDBEdit4) return suiDBEdit4Exit(f);
    if (f == suiDBEdit5) return suiDBEdit5Exit(f);
    if (f == suiDBEdit12) return suiDBEdit12Exit(f);
    if (f == suiDBEdit8) {
        if (dadosF) dadosF->KeepEnterKey = false;
        return;
    }
    if (f == suiDBEdit10) {
        const Currency n = FV::GuardedAmount(f->Text());
        // The fraction is cut, not rounded: an amount of 2.5 stores 2 instalments. Zero or less
        // stores 0.
        Col("PARCELAS_CARTAO")->SetAsInteger(n > Currency() ? int(n.ToDouble()) : 0);
        return;
    }
    if (f == suiDBEdit6 || f == suiDBEdit2 || f == suiDBEdit13 || f == suiDBEdit14) {
        // These amounts need no check of their own: the text is stored first and calcula then
        // works from the row. The cards, the discounts and the customer credit have their own
        // exits above.
        SetMoney(CheckoutColumn(FieldKind(f)), FV::GuardedAmount(f->Text()));
        if (dadosF) dadosF->KeepEnterKey = false;
        calcula();
    }
}

bool TcadFecharVendaF::CardExit(TDBEdit* f, const char* column)
{
    // Returns false only when the cashier chooses to correct the amount. The callers then stop at
    // once, without the bank account check and without calcula.
    Currency amount = FV::GuardedAmount(f->Text());
    SetMoney(column, amount);
    // The rest besides this card: leaving the field again (after the bank account's question, or
    // for "FECHAR") must not find its own amount over what is left.
    const Currency remaining = RestBesides(column);
    // The overpayment check runs while something is left besides this card, or when exactly
    // nothing is left and the balance label reads TROCO. With a negative rest the amount is taken
    // as typed.
    if (remaining > Currency() || (remaining == Currency() && Label18->Caption() == QLatin1String("TROCO"))) {
        // When the figure is recognised as the rest typed as cents, the rest itself replaces it,
        // so the question below is built from two equal amounts.
        if (FV::TypedAsCents(rtl::FormatCurr(kFieldsShown, amount), remaining)) {
            amount = remaining;
            SetMoney(column, amount);
        }
        const QString question = FV::OverPaymentQuestion(amount, remaining, Money("VL_RECEBER"));
        // An empty question means that there is nothing to ask and the amount stands.
        if (!question.isEmpty()) {
            const TModalResult answer =
                MessageDlg(question, mtConfirmation, {mbYes, mbNo}, QStringLiteral("Atenção"),
                           {{mbYes, QStringLiteral("&Corrigir")}, {mbNo, QStringLiteral("C&ontinuar")}});
            // The Yes button is labelled "Corrigir", so Yes takes the amount back and "Continuar"
            // keeps it.
            if (answer == mrYes) {
                SetMoney(column, Currency());
                // Read by FinishKey: the next finishing key on this card only clears the flag
                // instead of closing the sale with the amount just taken back.
                CorrectionPending = true;
                FocusSafe(f);
                return false;
            }
        }
    }
    if (f->Text().trimmed().isEmpty()) SetMoney(column, Currency());
    return true;
}

bool TcadFecharVendaF::BankAccountCheck(const char* column, TDBEdit* field)
{
    // A lambda because the count is needed again after the company screen, which may have added an
    // account. The inner join leaves out accounts whose cod_banco has no row in bancos.
    auto accounts = [this] {
        return Banco
            ->QueryValue(
                QStringLiteral("select count(*) from contas_empresas c join bancos b on (b.cod_banco=c.cod_banco)"))
            .toInt();
    };
    if (accounts() > 0) return true;
    // Asked once per checkout: after "Não" the card goes on without an account, as chosen.
    if (AccountDeclined) return false;
    const TModalResult answer =
        MessageDlg(QStringLiteral("Conta não cadastrada!\nDeseja cadastrar agora?"), mtInformation, {mbYes, mbNo},
                   QStringLiteral("Informação"), {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}});
    if (answer == mrYes) {
        // The company screen on its bank accounts, straight on a new one: saved, it closes by itself.
        TCadEmpresaF company(this);
        company.AccountOnlyMode = true;
        company.SetHeight(600);
        company.ShowModal();
        // Coming back from the company screen without an account drops the card amount and moves
        // on to the cheque. Answering "Não" below keeps the amount.
        if (accounts() == 0) {
            SetMoney(column, Currency());
            FocusSafe(suiDBEdit2);
        }
    } else {
        AccountDeclined = true;
        // A disabled field cannot take the focus, so the discount percentage gets it instead.
        FocusSafe(field->Enabled() ? static_cast<TControl*>(field) : suiDBEdit3);
    }
    return accounts() > 0;
}

// The result can be ignored here: the check itself has already zeroed the amount where it has to,
// and suiDBEdit1Exit recalculates afterwards.
void TcadFecharVendaF::CadastraConta() { BankAccountCheck("VL_REC_BANCO", suiDBEdit1); }

void TcadFecharVendaF::suiDBEdit1Exit(TObject*)
{
    if (!CardExit(suiDBEdit1, "VL_REC_BANCO")) return;
    // Must come before calcula, since the account check may put the debit amount back to zero.
    if (Money("VL_REC_BANCO") > Currency()) CadastraConta();
    calcula();
}

void TcadFecharVendaF::suiDBEdit9Exit(TObject*)
{
    if (!CardExit(suiDBEdit9, "VL_CARTAO_CREDITO")) return;
    // Keeps the instalments in step with the credit amount: 0 without one, at least 1 with one. A
    // typed count of 3 stays 3, while 0 or less becomes 1.
    if (!(Money("VL_CARTAO_CREDITO") > Currency())) {
        Col("PARCELAS_CARTAO")->SetAsInteger(0);
    } else {
        if (Col("PARCELAS_CARTAO")->AsInteger() <= 0) Col("PARCELAS_CARTAO")->SetAsInteger(1);
        BankAccountCheck("VL_CARTAO_CREDITO", suiDBEdit9);
    }
    calcula();
}

// ---- Discounts -----------------------------------------------------------------------------

void TcadFecharVendaF::MaxDiscountCheck(bool& refused)
{
    refused = false;
    // Reads the percentage from the row, not from the screen, so both discount exits store
    // PC_DESCONTO before calling this.
    const double pc = Col("PC_DESCONTO")->AsFloat();
    // Without dadosF the limit is zero, so any positive percentage goes to the password question.
    const Currency max = dadosF ? dadosF->MaxDiscount : Currency();
    // Strictly above the limit: with a maximum of 10.00, a discount of 10.00 passes and 10.01
    // asks.
    if (!(Currency(pc) > max)) return;
    if (ExecutaSenhaTeclado(QStringLiteral("PC_DESCONTO"), QStringLiteral("DESCONTO EXCEDIDO PDV"), Currency(pc))) {
        SetMoney("VL_DESCONTO", Currency());
        Col("PC_DESCONTO")->SetAsFloat(0);
        // Runs the interest toggle again on the sale without discount. On its normal path it calls
        // calcula and moves the focus itself, which is why callers return straight away when
        // refused is set. The argument is not used.
        suiCheckBox2Click(suiCheckBox3);
        refused = true;
    }
}

void TcadFecharVendaF::suiDBEdit3Exit(TObject*)
{
    // This field works the flag the opposite way from the others: PaymentEnter clears it and the
    // exit sets it.
    if (dadosF) dadosF->KeepEnterKey = true;
    const QString text = suiDBEdit3->Text();
    const Currency pc = RoundCents(FV::GuardedAmount(text));
    Col("PC_DESCONTO")->SetAsFloat(pc.ToDouble());
    const bool changed = text != EntryText;
    // Recomputing only after a change protects a value typed in the other field. A discount of
    // 100.00 on 3000.00 is stored as 3.33 percent, and turning that back into money would give
    // 99.90.
    if (changed) {
        // The value is taken on VL_PARCELA: 10 percent of 250.00 gives 25.00.
        SetMoney("VL_DESCONTO", pc == Currency() ? Currency() : RoundCents(Money("VL_PARCELA") * pc / Currency(100)));
        bool refused = false;
        MaxDiscountCheck(refused);
        if (refused) return;
    }
    if (changed && Owed()) FocusSafe(suiDBEdit6);
    calcula();
}

void TcadFecharVendaF::suiDBEdit4Exit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    const QString text = suiDBEdit4->Text();
    // Unchanged text leaves value and percentage as they are, and also skips the loyalty undo, the
    // limit check and calcula.
    if (text == EntryText) return;
    const Currency value = RoundCents(FV::GuardedAmount(text));
    const Currency base = Money("VL_PARCELA");
    // Nothing to discount: the value is refused.
    if (value > Currency() && !(base > Currency())) {
        SetMoney("VL_DESCONTO", Currency());
        Col("PC_DESCONTO")->SetAsFloat(0);
        calcula();
        return;
    }
    SetMoney("VL_DESCONTO", value);
    // The reverse of the percentage exit: 25.00 on a base of 250.00 gives 10.00 percent. Zero is
    // handled apart, so it needs no division.
    Col("PC_DESCONTO")->SetAsFloat(value == Currency() ? 0.0 : RoundCents(value * Currency(100) / base).ToDouble());
    // Emptying the discount also undoes the loyalty prices on the sale's lines. The flag is
    // cleared afterwards so that the undo runs once for each time loyalty was applied.
    if (LoyaltyApplied && value == Currency()) {
        // The header follows its lines back to their prices.
        ChangeSale(FV::StoredFigures(
            SaleDocument::StoredColumns(cadFecharVendaClienteRules::UndoLoyalty(*Banco, SaleNumber()))));
        LoyaltyApplied = false;
    }
    bool refused = false;
    MaxDiscountCheck(refused);
    if (refused) return;
    FocusSafe(Owed() ? static_cast<TControl*>(suiDBEdit6) : static_cast<TControl*>(suiDBEdit3));
    calcula();
}

void TcadFecharVendaF::suiDBEdit4Click(TObject*) { PaymentClick(suiDBEdit4); }

void TcadFecharVendaF::suiDBEdit5Exit(TObject*)
{
    // The value per instalment is shown only for a sale on account whose instalment box is open.
    if (Col("RECEBER_APRAZO")->AsString() != QLatin1String("S") || !suiDBEdit5->Enabled()) return;
    int count = Col("RECEBER_NRPARCELAS")->AsInteger();
    // At least one instalment, which also keeps the division below from dividing by zero.
    if (count < 1) {
        count = 1;
        Col("RECEBER_NRPARCELAS")->SetAsInteger(1);
    }
    // Only a caption, nothing is stored: a rest of 300.00 in 3 instalments shows 100.00 each.
    Label1->SetCaption(rtl::FormatCurr(kFieldsEdit, Money("VL_RESTANTE") / Currency(count)));
}

void TcadFecharVendaF::suiDBEdit12Exit(TObject*)
{
    if (dadosF) dadosF->KeepEnterKey = false;
    SetMoney("VL_REC_CREDCLI", FV::GuardedAmount(suiDBEdit12->Text()));
    // The balance is read from the database at each exit, not from what the dialog shows. The
    // coalesce turns a null balance into zero.
    const Currency credit(
        Banco
            ->QueryValue(QStringLiteral("select coalesce(cli_credito,0) from clientes where cod_cliente=?"),
                         {CustomerCode})
            .toDouble());
    // Using the whole balance is allowed. With 50.00 available, 50.00 passes, while 50.01 warns
    // and goes back to zero rather than down to 50.00.
    if (credit < Money("VL_REC_CREDCLI")) {
        MessageDlg(QStringLiteral("Crédito insuficiente!"), mtWarning, {mbOK}, QStringLiteral("ATENÇÃO"));
        SetMoney("VL_REC_CREDCLI", Currency());
    }
    calcula();
}

// ---- Keys ----------------------------------------------------------------------------------

void TcadFecharVendaF::FinishKey(TDBEdit* f)
{
    const FV::TField k = FieldKind(f);
    // Taken before the key fills in any amount, so it tells whether the sale was already paid when
    // the key was pressed.
    const bool covered = !Owed();
    if (k == FV::TField::CustomerCredit) {
        // Only an empty credit field is filled with the rest; an amount already typed is left
        // alone.
        if (Money("VL_REC_CREDCLI") == Currency() && Money("VL_RESTANTE") > Currency()) {
            SetMoney("VL_REC_CREDCLI", Money("VL_RESTANTE"));
            // A field without focus will get no exit event, so its exit is run by hand to check
            // the customer's balance and recalculate.
            if (!f->Focused()) suiDBEdit12Exit(f);
        }
        // A pending correction uses up this key press: the flag is cleared and the sale stays open
        // for the cashier to look at.
        if (CorrectionPending) CorrectionPending = false;
        else if (Owed()) FocusSafe(suiDBEdit6);
        else {
            Closing = true;
            encerra();
        }
        return;
    }
    // While something is owed and IdentifiedCardCustomer holds, the key does nothing. Once the
    // sale is covered it works for everyone.
    if (!(covered || !IdentifiedCardCustomer())) return;
    const bool anyState = k == FV::TField::Voucher || k == FV::TField::Others;
    // Voucher and others may go on to close without the payment row in edit; filling in the rest
    // below still needs the edit.
    if (!anyState && !Editing()) return;
    if ((k == FV::TField::Debit || k == FV::TField::Credit) && CorrectionPending) {
        CorrectionPending = false;
        return;
    }
    if (Editing() && Money("VL_RESTANTE") > Currency()) {
        SetMoney(CheckoutColumn(k), Money("VL_RESTANTE"));
        if (!f->Focused()) PaymentExit(f);
    }
    // Set before encerra, because PaymentExit, PaymentKeyDown and PaymentKeyPress all return early
    // on it.
    Closing = true;
    encerra();
}

void TcadFecharVendaF::PaymentKeyDown(TDBEdit* f, Word& Key, TShiftState)
{
    if (KeysBlocked || Closing) return;
    const FV::TField k = FieldKind(f);
    const bool ctrl = IsKeyDown(VK_CONTROL);
    // Puts the whole VL_RECEBER in the field's column, whatever was typed, and closes. Ctrl+Enter
    // uses it in the cash and debit fields.
    auto closeWith = [this, k] {
        SetMoney(CheckoutColumn(k), Money("VL_RECEBER"));
        Closing = true;
        encerra();
    };
    // While the row is in edit, the cash field is dealt with completely in this block. Its Space
    // key therefore never reaches the full-amount code below and is taken by PaymentKeyPress.
    if (f == suiDBEdit6 && Editing()) {
        if (ReturnMode && !ChangePaymentMode && Key == VK_RETURN) {
            // Zeroing Key marks the key as handled, so it has no further effect in the field.
            Key = 0;
            Closing = true;
            encerra();
            return;
        }
        if (Key == VK_ESCAPE) {
            Key = 0;
            Close();
        } else if (Key == VK_RETURN && ctrl) {
            Key = 0;
            closeWith();
        } else if (Key == VK_RETURN) {
            Key = 0;
            // Stores and recalculates the cash before the next field is chosen. The order is
            // debit, then discount value if debit is disabled, then the remaining amount.
            PaymentExit(f);
            if (suiDBEdit1->Enabled()) FocusSafe(suiDBEdit1);
            else if (suiDBEdit4->Enabled()) FocusSafe(suiDBEdit4);
            else FocusSafe(suiDBEdit16);
        }
        return;
    }
    if (f == suiDBEdit1 && Key == VK_RETURN && ctrl && Editing()) {
        Key = 0;
        closeWith();
        return;
    }
    // Must stay ahead of the plain Enter case of suiDBEdit4 below, which does not look at Ctrl and
    // would take this key.
    if ((f == suiDBEdit3 || f == suiDBEdit4) && Key == VK_RETURN && ctrl) {
        Key = 0;
        Closing = true;
        encerra();
        return;
    }
    if (f == suiDBEdit4 && Key == VK_ESCAPE) {
        Key = 0;
        FocusSafe(suiDBEdit14);
        return;
    }
    if (f == suiDBEdit4 && Key == VK_RETURN) {
        Key = 0;
        const QString text = f->Text().trimmed();
        // With the cheque field disabled, Enter on an empty or "0" discount closes the sale. The
        // formatted "0,00" does so only when nothing is owed; otherwise the focus goes on to the
        // percentage.
        if (!suiDBEdit2->Enabled() &&
            (text.isEmpty() || text == QLatin1String("0") || (text == QLatin1String("0,00") && !Owed()))) {
            Closing = true;
            encerra();
            return;
        }
        FocusSafe(suiDBEdit3);
        return;
    }
    if (f == suiDBEdit8 && Key == VK_RETURN) {
        Key = 0;
        // The focus is taken away before Closing is set, since PaymentExit ignores exits after
        // that.
        SetActiveControl(nullptr);
        Closing = true;
        // The dialog takes no input while encerra runs, and is enabled again afterwards.
        SetEnabled(false);
        encerra();
        SetEnabled(true);
        return;
    }
    // On two booleans, <= reads as "implies": the test fails only when the action needs the row in
    // edit and it is not. If no edit is needed, it passes in either state.
    if (Key == VK_SPACE && FV::FullAmountNeedsEdit(k, FV::TFullKey::KeyDown) <= Editing()) {
        if (k == FV::TField::CustomerCredit) {
            const Currency credit(
                Banco
                    ->QueryValue(QStringLiteral("select coalesce(cli_credito,0) from clientes where cod_cliente=?"),
                                 {CustomerCode})
                    .toDouble());
            if (!(credit > Money("VL_RECEBER"))) return;
        }
        // FullAmount works on this copy of the row's amounts. If it returns false, nothing is
        // written and the key keeps its meaning; otherwise all the amounts go back together.
        FV::TPayment p;
        p.Receber = Money("VL_RECEBER");
        p.Dinheiro = Money("VL_REC_DINHEIRO");
        p.Banco = Money("VL_REC_BANCO");
        p.CartaoCredito = Money("VL_CARTAO_CREDITO");
        p.Cheque = Money("VL_REC_CHEQUE");
        p.ContraVale = Money("VL_REC_CONTRAVALE");
        p.Outros = Money("VL_REC_OUTROS");
        p.CredCli = Money("VL_REC_CREDCLI");
        if (!FV::FullAmount(p, k, FV::TFullKey::KeyDown)) return;
        Key = 0;
        SetMoney("VL_REC_DINHEIRO", p.Dinheiro);
        SetMoney("VL_REC_BANCO", p.Banco);
        SetMoney("VL_CARTAO_CREDITO", p.CartaoCredito);
        SetMoney("VL_REC_CHEQUE", p.Cheque);
        SetMoney("VL_REC_CONTRAVALE", p.ContraVale);
        SetMoney("VL_REC_OUTROS", p.Outros);
        SetMoney("VL_REC_CREDCLI", p.CredCli);
        Col("PARCELAS_CARTAO")->SetAsInteger(p.ParcelasCartao);
        // The customer credit keeps the focus; the other fields move on to the next one.
        if (k != FV::TField::CustomerCredit) SelectNext(f);
    }
}

void TcadFecharVendaF::PaymentKeyPress(TDBEdit* f, QChar& Key)
{
    if (KeysBlocked || Closing) return;
    const FV::TField k = FieldKind(f);
    // Upper case only for the comparisons, so commands work in either case while Key keeps the
    // character as typed.
    const QChar c = Key.toUpper();
    if ((f == suiDBEdit3 || f == suiDBEdit4) && c == QLatin1Char('-')) {
        Key = QChar();
        return;
    }
    if (f == suiDBEdit4 && c == QLatin1Char('+')) {
        Key = QChar();
        Closing = true;
        encerra();
        return;
    }
    if ((f == suiDBEdit6 || f == suiDBEdit1) && c == QLatin1Char('+') && Editing()) {
        Key = QChar();
        SetMoney(CheckoutColumn(k), Money("VL_RECEBER"));
        Closing = true;
        encerra();
        return;
    }
    if (f == suiDBEdit6 && c == QLatin1Char('T') && Editing()) {
        Key = QChar();
        // T switches the discount between the waiter's fee and nothing. With a fee of 12.00 the
        // first press sets 12.00 and the second 0; any other positive discount is cleared first.
        SetMoney("VL_DESCONTO", Money("VL_DESCONTO") > Currency() ? Currency() : WaiterFee);
        calcula();
        return;
    }
    // The asterisk has two meanings: in the card fields it acts as Space, in the cash field it is
    // a finishing key further down.
    const bool spaceLike = c == QLatin1Char(' ') || (c == QLatin1Char('*') && (f == suiDBEdit1 || f == suiDBEdit9));
    if (spaceLike && Editing() && (f == suiDBEdit6 || f == suiDBEdit1 || f == suiDBEdit9)) {
        Key = QChar();
        // Only the amount due, the voucher and the others are passed in, so cash, cards, cheque
        // and customer credit typed before are replaced by what FullAmount returns. Voucher and
        // others are not written back.
        FV::TPayment p;
        p.Receber = Money("VL_RECEBER");
        p.ContraVale = Money("VL_REC_CONTRAVALE");
        p.Outros = Money("VL_REC_OUTROS");
        FV::FullAmount(p, k, FV::TFullKey::KeyPress);
        SetMoney("VL_REC_DINHEIRO", p.Dinheiro);
        SetMoney("VL_REC_BANCO", p.Banco);
        SetMoney("VL_CARTAO_CREDITO", p.CartaoCredito);
        SetMoney("VL_REC_CHEQUE", p.Cheque);
        SetMoney("VL_REC_CREDCLI", p.CredCli);
        Col("PARCELAS_CARTAO")->SetAsInteger(p.ParcelasCartao);
        SelectNext(f);
        return;
    }
    const bool finish = c == QLatin1Char('F') || c == QLatin1Char('V') || (c == QLatin1Char('*') && f == suiDBEdit6);
    if (finish && HasFinishKey(f)) {
        Key = QChar();
        FinishKey(f);
        return;
    }
    // Any other letter in an amount is no command and no figure: it does not enter (it stayed
    // there and was read as nothing).
    const bool amount = f == suiDBEdit6 || f == suiDBEdit1 || f == suiDBEdit9 || f == suiDBEdit2 || f == suiDBEdit13 ||
                        f == suiDBEdit14 || f == suiDBEdit10 || f == suiDBEdit3 || f == suiDBEdit4;
    // Digits, separators and control characters such as Backspace are not letters and still reach
    // the field.
    if (amount && Key.isLetter()) Key = QChar();
}

// ---- Boxes ---------------------------------------------------------------------------------

void TcadFecharVendaF::suiCheckBox2Click(TObject*)
{
    InterestToggleCall = false;
    TDataSet* venda = SaleRow();
    auto V = [venda](const char* c) { return venda->FieldByName(QString::fromLatin1(c)); };
    // Interest is charged when "SEM JUROS" is unticked and the customer is not the general
    // consumer.
    const bool case1 = !suiCheckBox3->Checked() && CustomerCode != Consumer();
    if (case1) {
        ChangeSale(FV::InterestCharged(false));
        // Up during the customer check, so that it can tell this call from a real exit of the
        // customer field. It is taken down at the next toggle.
        InterestToggleCall = true;
        // The customer check charges the deferred interest on the lines.
        suiDBLookupComboBox1Exit(this);
        ChangeSale(FV::InterestCharged(false));
    } else {
        // Header and lines lose the interest together, or nothing changes.
        try {
            // Comes before any change to the header. If it throws, the handler returns with the
            // header, VL_PARCELA and InterestAmount as they were.
            RemoveSaleInterest(*Banco, SaleNumber(), InterestAmount);
        } catch (const std::exception& e) {
            const QString message = QString::fromUtf8(e.what());
            const QStringList lines =
                PrincipalServicesRules::ErrorFileLines(QStringLiteral("FECHAR VENDA 14"), message);
            try {
                rtl::SaveToFile(lines, win::MapFileForWriting(PrincipalServicesRules::ErrorFileName(
                                           QStringLiteral("cadFecharVendaF"), rtl::Now())));
            } catch (...) {
                // The error file itself cannot be written: nowhere is left to tell.
            }
            MessageDlg(QStringLiteral("FECHAR VENDA 14 - ") + cadFecharVendaGrava::ShownCause(message), mtError,
                       {mbOK});
            return;
        }
        if (InterestAmount > Currency()) {
            // Header and lines are stored without the interest; the rows show the totals as stored.
            const SaleDocument::TInterestTakenOff off =
                SaleDocument::InterestTakenOff({V("TOTAL_LIQUIDO")->AsCurrency(), V("TOTAL_BRUTO")->AsCurrency(),
                                                V("NOTA_TOT_RESTANTE")->AsCurrency(), Money("VL_PARCELA")},
                                               InterestAmount);
            ChangeSale(FV::StoredFigures(SaleDocument::StoredColumns(off.Totals)));
            // VL_PARCELA is the base of both discount calculations, so it has to lose the interest
            // along with the totals.
            SetMoney("VL_PARCELA", off.Instalment);
        }
        // Zeroed once taken off, so that a second toggle does not take the same interest from the
        // header again.
        InterestAmount = Currency();
    }
    calcula();
    // The mark is set last: it stays off while the customer check and calcula run, and only then
    // says whether interest is charged.
    ChangeSale(FV::InterestCharged(case1));
    FocusSafe(suiDBEdit16);
}

void TcadFecharVendaF::suiDBCheckBox1Click(TObject*)
{
    // A disabled box counts as unticked, so the address stays closed even if the tick is still
    // there.
    const bool on = suiDBCheckBox1->Enabled() && suiDBCheckBox1->Checked();
    suiDBMemo1->SetEnabled(on);
    suiDBMemo1->SetColor(on ? clWindow : kFieldsDisabled);
}

void TcadFecharVendaF::suiDBCheckBox2Click(TObject*)
{
    PaymentKind.clear();
    if (ChangePaymentMode || !Editing()) return;
    const bool ticked = suiDBCheckBox2->Checked();
    // A sale on account needs a named customer, so the column goes back to N and the focus to the
    // customer's name.
    if (ticked && CustomerCode == Consumer()) {
        Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
        MessageDlg(QStringLiteral("Venda a prazo não pode ser feita à consumidor!"), mtWarning, {mbOK},
                   QStringLiteral("ATENÇÃO"));
        FocusSafe(FlatEdit8);
        return;
    }
    if (ticked) {
        Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("S"));
        for (TDBEdit* e : {suiDBEdit5, suiDBEdit7, suiDBEdit8}) e->SetEnabled(true);
        calcula();
        Col("RECEBER_NRPARCELAS")->SetAsInteger(1);
        Col("RECEBER_DIASVENC")->SetAsInteger(30);
        // The due day comes from the date 30 days ahead, matching the 30 days above: on 10 March
        // it is 9 April, so 9.
        Col("RECEBER_DIAD")->SetAsInteger(rtl::DayOf(rtl::Date() + 30));
        // With one instalment its value is the whole rest, read after calcula.
        Label1->SetCaption(rtl::FormatCurr(kFieldsEdit, Money("VL_RESTANTE")));
        if (suiDBEdit12->Enabled()) FocusSafe(suiDBEdit12);
        else FocusSafe(suiDBEdit16);
    } else {
        Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
        for (TDBEdit* e : {suiDBEdit5, suiDBEdit7, suiDBEdit8}) e->SetEnabled(false);
        Label1->SetCaption(QString());
        // Cleared to null rather than zero, so the row holds no instalment terms when the sale is
        // not on account.
        for (const char* c : {"RECEBER_NRPARCELAS", "RECEBER_DIASVENC", "RECEBER_DIAD"}) Col(c)->Clear();
        calcula();
    }
}

// ---- Card administrator --------------------------------------------------------------------

void TcadFecharVendaF::dsReceberDataChange(TDataSource*, TField* field)
{
    // A null field reports a change of the record as a whole, not of one column, and needs nothing
    // here.
    if (!field || !Editing()) return;
    const QString name = field->FieldName();
    if (name == QLatin1String("COD_CLIENTE")) {
        CreditoCliente();
        const bool named = CustomerCode != Consumer();
        if (named && Owed()) {
            const double credit =
                Banco
                    ->QueryValue(QStringLiteral("select coalesce(cli_credito,0) from clientes where cod_cliente=?"),
                                 {CustomerCode})
                    .toDouble();
            // A named customer who still owes is put on account by default, unless there is a
            // credit balance to spend first.
            Col("RECEBER_APRAZO")->SetAsString(credit > 0 ? QStringLiteral("N") : QStringLiteral("S"));
        } else {
            Col("RECEBER_APRAZO")->SetAsString(QStringLiteral("N"));
        }
        return;
    }
    if (name != QLatin1String("VL_REC_BANCO") && name != QLatin1String("VL_CARTAO_CREDITO")) return;
    const auto change = dsReceber->OnDataChange;
    // The code below writes to the row it is listening to, which would call this handler again. It
    // is put back on the last line, so a return added in between must restore it too.
    dsReceber->OnDataChange = nullptr;
    auto clearAdministrator = [this] {
        Col("COD_ADMCARTAO")->Clear();
        Label4->SetCaption(QStringLiteral("Cartão"));
    };
    const bool debit = Money("VL_REC_BANCO") > Currency(), credit = Money("VL_CARTAO_CREDITO") > Currency();
    if (!debit && !credit) {
        clearAdministrator();
    } else if (Col("COD_ADMCARTAO")->AsInteger() <= 0) {
        const QString where = QStringLiteral(" from clientes where cli_admcartao='S' and cli_status='ATIVO'");
        const int count = Banco->QueryValue(QStringLiteral("select count(*)") + where).toInt();
        QList<int> codes;
        if (count == 1) codes << Banco->QueryValue(QStringLiteral("select first 1 cod_cliente") + where).toInt();
        else
            for (int i = 0; i < count; ++i) codes << 0;
        if (codes.size() == 1) {
            Col("COD_ADMCARTAO")->SetAsInteger(codes.first());
        } else if (codes.size() > 1) {
            // The first call checks that a chooser has been set, the second pair of brackets runs
            // it. Calling an empty std::function would throw.
            const int chosen = ChooseCardAdministrator() ? ChooseCardAdministrator()() : 0;
            if (chosen > 0) {
                Col("COD_ADMCARTAO")->SetAsInteger(chosen);
            } else {
                // Cancelling the choice takes back the amount that raised it, and the flag keeps
                // the next finishing key on a card from closing the sale.
                CorrectionPending = true;
                field->SetAsCurrency(Currency());
                clearAdministrator();
            }
        }
    }
    dsReceber->OnDataChange = change;
}

// ---- Touch keypad --------------------------------------------------------------------------

void TcadFecharVendaF::PaymentClick(TDBEdit* f)
{
    if (Station(QStringLiteral("ECF_TOUCH")) != QLatin1String("S") || !Editing()) return;
    const FV::TField k = FieldKind(f);
    const char* column = CheckoutColumn(k);
    const bool code = k == FV::TField::AuthCode;
    // The authorisation code, the instalments and the percentage are not money, so the keypad gets
    // zero as their current amount.
    const FV::TKeypad pad = FV::TouchKeypad(
        k, Money("VL_RESTANTE"),
        code || k == FV::TField::Instalments || k == FV::TField::DiscountPercent ? Currency() : Money(column));
    TTecladoNumericoF keypad;
    if (pad.HasPreset) keypad.InitialAmount = pad.Preset;
    keypad.NoQuickAmounts = pad.NoBanknoteKeys;
    // A cancelled keypad still shows its preset: only a confirmed amount is taken.
    if (keypad.ShowModal() != mrOk) return;
    const QString typed = keypad.FlatEdit1->Text().trimmed();
    if (typed.isEmpty()) return;
    if (code) {
        Col(column)->SetAsString(typed);
        return;
    }
    if (k == FV::TField::Instalments) Col(column)->SetAsInteger(OnlyDigits(typed).toInt());
    else if (k == FV::TField::DiscountPercent) Col(column)->SetAsFloat(AmountFromText(typed).ToDouble());
    else SetMoney(column, AmountFromText(typed));
    // The exit reads the field's text: show the keypad's amount there first.
    f->SetText(Col(column)->Text());
    PaymentExit(f);
    // Once the confirmed figure covers the sale, the keypad goes straight on to "FECHAR" without
    // another touch.
    if (!Owed()) FlatButton13Click(FlatButton13);
}
