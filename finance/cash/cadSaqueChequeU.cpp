/*
 * Clears a cheque in one of three ways: at the bank, cashed, or placed in custody with a fee. The
 * checked radio button drives the form: ChoiceChanged shows the account list and the fee fields as
 * that way needs them and resets the amounts. Fee and withdrawal add up to Valor, each rewritten
 * when the other is left. Save gathers date, choice, account and fee for Clear; the withdrawal is
 * not sent, as it follows from the fee.
 */
#include "finance/cash/cadSaqueChequeU.h"

#include "finance/FinanceScreens.h"
#include "finance/cash/CaixaBancoRules.h"
#include "finance/cash/CaixaRules.h"
#include "finance/cash/cadChequesAcoesU.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

using ChequeStatusRules::TChoice;

namespace {
QString Shown(rtl::Currency c) { return rtl::FormatFloat(QStringLiteral("#,##0.00"), c.ToDouble()); }
} // namespace

TcadSaqueChequeF::TcadSaqueChequeF(QWidget* owner, TDatabase* db)
    : TChequeStatusForm(owner, db, QStringLiteral("cadSaqueChequeF"), QStringLiteral("Cheque Compensado"),
                        QStringLiteral("Data Compensado*"))
{
    SetClientSize(520, 200);
    rbBanco = new TRadioButton(this);
    rbBanco->SetName(QStringLiteral("rbBanco"));
    rbBanco->SetCaption(QStringLiteral("Compensar no banco"));
    Place(rbBanco, 200, 8, 150, 20);
    rbDinheiro = new TRadioButton(this);
    rbDinheiro->SetName(QStringLiteral("rbDinheiro"));
    rbDinheiro->SetCaption(QStringLiteral("Sacar em dinheiro"));
    Place(rbDinheiro, 200, 30, 150, 20);
    rbCustodia = new TRadioButton(this);
    rbCustodia->SetName(QStringLiteral("rbCustodia"));
    rbCustodia->SetCaption(QStringLiteral("Custodiar no banco"));
    Place(rbCustodia, 200, 52, 150, 20);
    lblBanco = new TLabel(this);
    lblBanco->SetCaption(QStringLiteral("Banco:"));
    Place(lblBanco, 10, 80, 60, 18);
    cbBanco = new TComboBox(this);
    cbBanco->SetName(QStringLiteral("cbBanco"));
    cbBanco->SetStyle(csDropDownList);
    Place(cbBanco, 10, 98, 430);
    btnNova = new TButton(this);
    btnNova->SetName(QStringLiteral("btnNova"));
    btnNova->SetCaption(QStringLiteral("&Nova"));
    Place(btnNova, 450, 98, 60);
    lblTaxa = new TLabel(this);
    lblTaxa->SetCaption(QStringLiteral("Vlr.Taxa:"));
    Place(lblTaxa, 10, 128, 100, 18);
    edtTaxa = new TEdit(this);
    edtTaxa->SetName(QStringLiteral("edtTaxa"));
    Place(edtTaxa, 10, 146, 110);
    lblSaque = new TLabel(this);
    lblSaque->SetCaption(QStringLiteral("Vlr.Saque:"));
    Place(lblSaque, 130, 128, 100, 18);
    edtSaque = new TEdit(this);
    edtSaque->SetName(QStringLiteral("edtSaque"));
    Place(edtSaque, 130, 146, 110);
    Place(btnOK, 300, 166, 100);
    Place(btnCancelar, 410, 166, 100);

    const ChequeAcoesRules::THandOver& h = cadChequesAcoesU::CurrentHandOver();
    (h.SacarEmDinheiro ? rbDinheiro : rbBanco)->SetChecked(true);
    rbCustodia->SetEnabled(h.CustodiarEnabled);
    // Attached after the initial choice is set, so ChoiceChanged can't run before the accounts are
    // loaded; the constructor calls it once at its end.
    for (TRadioButton* r : {rbBanco, rbDinheiro, rbCustodia}) r->OnClick = [this](TObject*) { ChoiceChanged(); };
    // For a Valor of 500,00 a fee of 12,50 leaves a withdrawal of 487,50. Each field rewrites the
    // other on exit, so the one left last decides.
    edtTaxa->OnExit = [this](TObject*) {
        const rtl::Currency taxa = CaixaRules::TypedAmount(edtTaxa->Text());
        edtTaxa->SetText(Shown(taxa));
        edtSaque->SetText(Shown(Valor - taxa));
    };
    edtSaque->OnExit = [this](TObject*) {
        const rtl::Currency saque = CaixaRules::TypedAmount(edtSaque->Text());
        edtSaque->SetText(Shown(saque));
        edtTaxa->SetText(Shown(Valor - saque));
    };
    OpenCompanyAccounts = [this] { FinanceScreens::OpenCompanyAccounts(this); };
    btnNova->OnClick = [this](TObject*) {
        // The member is read at the click, so a function set after construction is the one used.
        // Loading the list again also drops the account chosen before, unless it is the only one.
        if (OpenCompanyAccounts) OpenCompanyAccounts();
        LoadAccounts();
    };
    cbBanco->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        // Enter goes on to the fee when custody shows it, else to the OK button; Escape goes back
        // to the date. The key is swallowed only when the focus can move.
        TControl* next = k == VK_RETURN   ? (edtTaxa->Visible() ? static_cast<TControl*>(edtTaxa) : btnOK)
                         : k == VK_ESCAPE ? static_cast<TControl*>(edtData)
                                          : nullptr;
        if (next && next->CanFocus()) {
            k = 0;
            next->SetFocus();
        }
    };
    LoadAccounts();
    ChoiceChanged();
}

TChoice TcadSaqueChequeF::Choice() const
{
    // Banco is also the answer when no button is checked.
    if (rbCustodia->Checked()) return TChoice::Custodia;
    return rbDinheiro->Checked() ? TChoice::Dinheiro : TChoice::Banco;
}

// Every account, in bank order; the only one chosen when there is exactly one.
void TcadSaqueChequeF::LoadAccounts()
{
    cbBanco->Items().Clear();
    accountCodes_.clear();
    if (db_)
        for (const CaixaBancoRules::TConta& c : CaixaBancoRules::Accounts(*db_)) {
            // Codes and items grow together, so a list index is also the index of its code; Save
            // relies on this.
            accountCodes_ << c.Codigo;
            cbBanco->Items().Add(CaixaBancoRules::LockLabel(c));
        }
    cbBanco->SetItemIndex(accountCodes_.size() == 1 ? 0 : -1);
}

void TcadSaqueChequeF::ChoiceChanged()
{
    const TChoice c = Choice();
    const bool conta = ChequeStatusRules::NeedsAccount(c, Empresa, ListedStatus, HasAccount);
    const bool custodia = c == TChoice::Custodia;
    for (TControl* w : std::initializer_list<TControl*>{lblBanco, cbBanco, btnNova}) w->SetVisible(conta);
    for (TControl* w : std::initializer_list<TControl*>{lblTaxa, edtTaxa, lblSaque, edtSaque}) w->SetVisible(custodia);
    // A change of choice discards typed amounts: custody starts with fee 0,00 and the full Valor
    // as withdrawal, the other ways with zero in both.
    edtTaxa->SetText(Shown(rtl::Currency()));
    edtSaque->SetText(Shown(custodia ? Valor : rtl::Currency()));
}

void TcadSaqueChequeF::Save()
{
    const std::optional<rtl::TDateTime> d = TypedDate();
    if (!d) return;
    ChequeStatusRules::TClearing k;
    k.Choice = Choice();
    k.Data = *d;
    const int i = cbBanco->ItemIndex();
    // A hidden list can still hold the account LoadAccounts chose by itself, so Conta is filled
    // only while the list is shown.
    if (cbBanco->Visible() && i >= 0 && i < accountCodes_.size()) k.Conta = accountCodes_[i];
    if (k.Choice == TChoice::Custodia) k.Taxa = CaixaRules::TypedAmount(edtTaxa->Text());
    Finish(ChequeStatusRules::Clear(*db_, {NrSeq, ListedStatus}, k, Context()), cbBanco);
}
