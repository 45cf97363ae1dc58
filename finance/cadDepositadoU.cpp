/*
 * Runs one dialog in two modes: depositing a cheque into an account, or moving an amount from one
 * account to another. The constructor builds the controls of both modes, and the opener then sets
 * the public fields, TransferMode above all, before showing the form. FormShow reads that mode,
 * loads the accounts and reveals the matching fields. btnOKClick parses what was typed, hands it
 * to MovBancoRules and leaves the outcome in Saved and LastRefusal for the opener to read.
 */
#include "finance/cadDepositadoU.h"

#include "core/DadosU.h"
#include "finance/FinanceScreens.h"
#include "finance/cash/CaixaBancoRules.h"
#include "finance/cash/CaixaRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QDateTime>

// The database passed in wins, then the data module's. With neither, db_ stays null and
// LoadAccounts leaves the account list empty.
TcadDepositadoF::TcadDepositadoF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    Build();
    // Only a default: the opener may replace this callback after construction, and the button's
    // handler calls whatever is set at the time of the click.
    OpenCompanySettings = [this] { FinanceScreens::OpenCompanyAccounts(this); };
}

void TcadDepositadoF::Build()
{
    setObjectName(QStringLiteral("cadDepositadoF"));
    SetCaption(QStringLiteral("Cheque Depositado em Conta"));
    SetClientSize(560, 150);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    lblData = new TLabel(this);
    lblData->SetCaption(QStringLiteral("Data Deposito"));
    lblData->SetBounds(10, 8, 150, 18);
    edtData = new TMaskEdit(this);
    edtData->SetName(QStringLiteral("edtData"));
    edtData->SetEditMask(QStringLiteral("!99/99/0000 90:00:00;1;_"));
    edtData->SetBounds(10, 26, 150, 24);
    // Takes the same place as edtData, so just one of the two may be visible at a time; FormShow
    // switches them.
    edtDataHora = new TMaskEdit(this);
    edtDataHora->SetName(QStringLiteral("edtDataHora"));
    edtDataHora->SetEditMask(QStringLiteral("!99/99/00 90:00;1;_"));
    edtDataHora->SetBounds(10, 26, 150, 24);
    edtDataHora->SetVisible(false);
    auto* l = new TLabel(this);
    l->SetCaption(QStringLiteral("Conta Bancária*"));
    l->SetBounds(170, 8, 200, 18);
    cbConta = new TComboBox(this);
    cbConta->SetName(QStringLiteral("cbConta"));
    cbConta->SetStyle(csDropDownList);
    cbConta->SetBounds(170, 26, 320, 24);
    btnNova = new TButton(this);
    btnNova->SetName(QStringLiteral("btnNova"));
    btnNova->SetCaption(QStringLiteral("&Nova"));
    btnNova->SetBounds(495, 26, 55, 24);
    lblValor = new TLabel(this);
    lblValor->SetCaption(QStringLiteral("Valor Transferido:"));
    lblValor->SetBounds(10, 58, 150, 18);
    lblValor->SetVisible(false);
    edtValor = new TEdit(this);
    edtValor->SetName(QStringLiteral("edtValor"));
    edtValor->SetBounds(10, 76, 150, 24);
    edtValor->SetVisible(false);
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnOK->SetBounds(340, 116, 100, 24);
    btnCancelar = new TButton(this);
    btnCancelar->SetName(QStringLiteral("btnCancelar"));
    btnCancelar->SetCaption(QStringLiteral("&Cancelar"));
    btnCancelar->SetBounds(450, 116, 100, 24);

    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    btnCancelar->OnClick = [this](TObject*) { Close(); };
    // The list is read again after the settings return, so that an account added there can be
    // picked. The earlier choice is not kept.
    btnNova->OnClick = [this](TObject*) {
        if (OpenCompanySettings) OpenCompanySettings();
        LoadAccounts();
    };
    // Enter moves forward, to the amount in a transfer and otherwise to the OK button; Esc goes
    // back to the date. The key is zeroed only when the focus really moves, so other keys keep
    // their usual effect.
    cbConta->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        TControl* next = nullptr;
        // The cast gives both branches one pointer type; TEdit* and TButton* would not combine by
        // themselves.
        if (k == VK_RETURN) next = edtValor->Visible() ? static_cast<TControl*>(edtValor) : btnOK;
        if (k == VK_ESCAPE) next = TransferMode ? edtDataHora : edtData;
        if (next && next->CanFocus()) {
            k = 0;
            next->SetFocus();
        }
    };
    OnShow = [this](TObject* s) { FormShow(s); };
}

// Clock, when set, replaces the system time, which makes the dates filled in here repeatable.
rtl::TDateTime TcadDepositadoF::Now() const
{
    return Clock ? Clock() : rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

std::optional<int> TcadDepositadoF::ChosenAccount() const
{
    // The index is -1 with nothing selected, which gives an empty result instead of an account
    // code.
    const int i = cbConta->ItemIndex();
    if (i >= 0 && i < accountCodes_.size()) return accountCodes_[i];
    return std::nullopt;
}

// The accounts again; the only one chosen when there is exactly one.
void TcadDepositadoF::LoadAccounts()
{
    cbConta->Items().Clear();
    accountCodes_.clear();
    if (db_)
        for (const CaixaBancoRules::TConta& c : CaixaBancoRules::Accounts(*db_)) {
            // Code and label are added together because ChosenAccount uses the combo's index to
            // look up the code.
            accountCodes_ << c.Codigo;
            cbConta->Items().Add(CaixaBancoRules::ConsoleLabel(c));
        }
    cbConta->SetItemIndex(accountCodes_.size() == 1 ? 0 : -1);
}

// Runs on each showing, so a date or amount typed earlier is overwritten.
void TcadDepositadoF::FormShow(TObject*)
{
    LoadAccounts();
    lblData->SetCaption(TransferMode ? QStringLiteral("Data Transf.") : QStringLiteral("Data Deposito"));
    edtData->SetVisible(!TransferMode);
    edtDataHora->SetVisible(TransferMode);
    lblValor->SetVisible(TransferMode);
    edtValor->SetVisible(TransferMode);
    if (TransferMode) {
        // In this format "nn" is the minutes, "mm" being the month: 5 March 2024 at 14:07 becomes
        // "05/03/24 14:07", which fits the two-digit year of the mask.
        edtDataHora->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), Now()));
        edtValor->SetText(QStringLiteral("0,00"));
    } else {
        // The cheque deposited now, unless the user types the day it went in.
        edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Now()));
    }
    if (cbConta->CanFocus()) cbConta->SetFocus();
}

void TcadDepositadoF::btnOKClick(TObject*)
{
    rtl::TDateTime when = 0;
    MovBancoRules::TPairResult r;
    const int usuario = dadosF ? dadosF->UserCode : 0;
    // A typed value that does not read is refused in its box, never taken as nothing.
    const auto refuse = [this](const QString& text, TControl* box) {
        LastRefusal = text;
        Application->MessageBox(text, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        if (box->CanFocus()) box->SetFocus();
    };
    // The checks run date first, then amount, and the first failure ends the handler before
    // anything is written.
    if (TransferMode && !rtl::TryStrToDateTime(edtDataHora->Text(), when))
        return refuse(CaixaRules::InvalidDate(QStringLiteral("DD/MM/AA HH:MM")), edtDataHora);
    if (TransferMode && !CaixaRules::AmountReads(edtValor->Text())) return refuse(CaixaRules::kInvalidAmount, edtValor);
    if (!TransferMode && !rtl::TryStrToDateTime(edtData->Text(), when))
        return refuse(CaixaRules::InvalidDate(QStringLiteral("DD/MM/AAAA HH:MM:SS")), edtData);
    if (TransferMode) {
        MovBancoRules::TTransfer t;
        t.Origem = Conta;
        // With no account chosen this is empty; the form does not refuse it itself but leaves the
        // answer to the rules.
        t.Destino = ChosenAccount();
        t.Data = when;
        t.Valor = CaixaRules::TypedAmount(edtValor->Text());
        t.Usuario = usuario;
        r = MovBancoRules::Transfer(*db_, t);
    } else {
        MovBancoRules::TChequeDeposit d;
        d.NrSeq = NrSeq;
        d.ListedStatus = ListedStatus;
        d.Conta = ChosenAccount();
        d.Data = when;
        // The present moment goes along separately, since the typed deposit date may be another
        // day.
        d.Now = Now();
        d.Usuario = usuario;
        r = MovBancoRules::DepositCheque(*db_, d);
    }
    LastRefusal = r.Refusal;
    // A refusal keeps the dialog open with its values, so the user can choose another account and
    // try again.
    if (!r.Ok()) {
        Application->MessageBox(r.Refusal, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        if (cbConta->CanFocus()) cbConta->SetFocus();
        return;
    }
    // Set only after the rules accept, so cancelling or a refusal leaves it as it was.
    Saved = true;
    Application->MessageBox(TransferMode ? MovBancoRules::kTransferDone : MovBancoRules::kChequeDone,
                            QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
    Close();
}
