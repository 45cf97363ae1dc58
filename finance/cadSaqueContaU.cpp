/*
 * Takes a withdrawal from a bank account through one form and passes it to
 * MovBancoRules::Withdraw. The opener sets the account, day, user and register before showing;
 * FormShow turns them into starting values, and the save handler checks the typed date and amount,
 * builds the record and submits it. A refusal keeps the form open with its text in LastRefusal,
 * and success closes it.
 */
#include "finance/cadSaqueContaU.h"

#include "core/DadosU.h"
#include "finance/cash/CaixaRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

#include <QDateTime>

TcadSaqueContaF::TcadSaqueContaF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    Build();
}

void TcadSaqueContaF::Build()
{
    setObjectName(QStringLiteral("cadSaqueContaF"));
    SetCaption(QStringLiteral("Saque de Conta"));
    SetClientSize(560, 210);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    const vcl::TLabels label(this, 18, 140);
    label(QStringLiteral("Data*"), 10, 8);
    edtData = new TMaskEdit(this);
    edtData->SetName(QStringLiteral("edtData"));
    // The 1 keeps the slashes and colons in Text, so the save handler can parse it as a date and
    // time; 9 marks an optional digit and 0 a required one.
    edtData->SetEditMask(QStringLiteral("!99/99/0000 90:00:00;1;_"));
    edtData->SetBounds(10, 26, 150, 24);
    label(QStringLiteral("Conta Bancária*"), 170, 8);
    edtConta = new TEdit(this);
    edtConta->SetName(QStringLiteral("edtConta"));
    edtConta->SetBounds(170, 26, 380, 24);
    edtConta->SetReadOnly(true);
    label(QStringLiteral("Valor*"), 10, 54);
    edtValor = new TEdit(this);
    edtValor->SetName(QStringLiteral("edtValor"));
    edtValor->SetBounds(10, 72, 150, 24);
    label(QStringLiteral("Forma de Retirada*"), 170, 54);
    cbForma = new TComboBox(this);
    cbForma->SetName(QStringLiteral("cbForma"));
    // Limits the choice to the listed entries, so the text handed on as Forma is one of the two
    // added below or empty.
    cbForma->SetStyle(csDropDownList);
    cbForma->SetBounds(170, 72, 160, 24);
    cbForma->Items().Add(QStringLiteral("CHEQUE"));
    cbForma->Items().Add(QStringLiteral("DINHEIRO"));
    label(QStringLiteral("Caixa*"), 340, 54);
    cbCaixa = new TComboBox(this);
    cbCaixa->SetName(QStringLiteral("cbCaixa"));
    cbCaixa->SetStyle(csDropDownList);
    cbCaixa->SetBounds(340, 72, 210, 24);
    label(QStringLiteral("Descrição no Caixa"), 10, 100);
    edtDescricao = new TEdit(this);
    edtDescricao->SetName(QStringLiteral("edtDescricao"));
    edtDescricao->SetBounds(10, 118, 540, 24);
    edtDescricao->SetMaxLength(122);
    edtDescricao->SetCharCase(ecUpperCase);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetBounds(450, 170, 100, 24);
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
}

// A Clock set by the opener replaces the system time.
rtl::TDateTime TcadSaqueContaF::Now() const
{
    return Clock ? Clock() : rtl::QDateTimeToDateTime(QDateTime::currentDateTime());
}

void TcadSaqueContaF::FormShow(TObject*)
{
    const QString label = db_ && Conta ? MovBancoRules::AccountLabel(*db_, *Conta) : QString();
    edtConta->SetText(label);
    edtDescricao->SetText(QStringLiteral("SAQUE ") + label);
    cbCaixa->Items().Clear();
    // registerCodes_ runs parallel to the entries of cbCaixa: the code at index i belongs to the
    // entry at i. Both are cleared and filled together, so a second showing does not double or
    // shift them.
    registerCodes_.clear();
    if (db_) {
        TQuery q(db_);
        q.SQL.SetText(QStringLiteral("select ecf_codigo,ecf_nrcaixa from cad_ecf order by 2"));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            registerCodes_ << q.Fields(0)->AsInteger();
            cbCaixa->Items().Add(q.Fields(1)->AsString());
        }
    }
    const std::optional<int> ecf = MovBancoRules::PanelRegister(Station, PanelRegister);
    // With codes 7 and 3 loaded, register 3 selects index 1. No register, or one missing from the
    // list, gives -1 and leaves the box unselected.
    cbCaixa->SetItemIndex(ecf ? int(registerCodes_.indexOf(*ecf)) : -1);
    cbForma->SetItemIndex(cbForma->Items().IndexOf(QStringLiteral("DINHEIRO")));
    // Joins the console's day with the present time of day: a day of 45000 and a clock at 45010.5
    // give 45000.5, noon of the console's day. A ConsoleDay of 0 means unset and takes today.
    const rtl::TDateTime day = rtl::DateOf(ConsoleDay != 0 ? ConsoleDay : Now()) + rtl::TimeOf(Now());
    // In this format nn stands for minutes, as mm is the month.
    edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), day));
    edtValor->SetText(QStringLiteral("0,00"));
    if (edtValor->CanFocus()) edtValor->SetFocus();
}

// Checks stop at the first failure, the date before the amount, and nothing reaches Withdraw until
// both read.
void TcadSaqueContaF::btnSalvarClick(TObject*)
{
    MovBancoRules::TWithdrawal w;
    w.Conta = Conta;
    rtl::TDateTime when = 0;
    // A typed value that does not read is refused in its box, never taken as nothing.
    const auto refuse = [this](const QString& text, TControl* box) {
        LastRefusal = text;
        Application->MessageBox(text, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        if (box->CanFocus()) box->SetFocus();
    };
    if (!rtl::TryStrToDateTime(edtData->Text(), when))
        return refuse(CaixaRules::InvalidDate(QStringLiteral("DD/MM/AAAA HH:MM:SS")), edtData);
    // Tested ahead of TypedAmount, so unreadable text is reported and not converted.
    if (!CaixaRules::AmountReads(edtValor->Text())) return refuse(CaixaRules::kInvalidAmount, edtValor);
    w.Data = when;
    w.Valor = CaixaRules::TypedAmount(edtValor->Text());
    w.Forma = cbForma->Text();
    w.Descricao = edtDescricao->Text().trimmed();
    // The user picked in the panel comes first, then the data module's user, then 0.
    w.Usuario = PanelUser ? *PanelUser : (dadosF ? dadosF->UserCode : 0);
    const int i = cbCaixa->ItemIndex();
    // With no register selected the index is -1 and Ecf keeps its default, leaving that case to
    // Withdraw.
    if (i >= 0 && i < registerCodes_.size()) w.Ecf = registerCodes_[i];
    const MovBancoRules::TPairResult r = MovBancoRules::Withdraw(*db_, w);
    // Stored for both outcomes, so the text of an earlier attempt does not linger.
    LastRefusal = r.Refusal;
    if (!r.Ok()) {
        Application->MessageBox(r.Refusal, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    Close();
}
