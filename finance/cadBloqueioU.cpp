/*
 * Shows and saves two lock dates, one for the cash and one for the chosen bank account. For each,
 * a blank date and a ticked box both mean "no lock", and the field and box handlers keep the pair
 * in step. The loading_ flag silences those handlers while code fills the fields. CarregaPeriodo
 * reads the accounts into parallel lists, cbContaChange shows the entry chosen from them, and a
 * save checks both dates, stores them in one call and loads everything again.
 */
#include "finance/cadBloqueioU.h"

#include "core/DadosU.h"
#include "core/principalU.h"
#include "finance/cash/BloqueioRules.h"
#include "finance/cash/CaixaBancoRules.h"
#include "finance/cash/CaixaRules.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// The 1 in the mask keeps the slashes in the field's text, so an untouched field is not an empty
// string.
const QString kLockMask = QStringLiteral("!99/99/0000;1;_");
const QString kBadDate = QStringLiteral("Informe a data corretamente!");

// Looks for digits instead of testing for an empty string, because the mask's separators are there
// even when nothing was typed.
bool LockBlank(const QString& text)
{
    for (QChar c : text)
        if (c.isDigit()) return false;
    return true;
}

// A stored date of 0 means no lock and becomes an empty text, which cbContaChange in turn reads as
// "Tudo Liberado".
QString LockDayText(rtl::TDateTime d)
{
    return d == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d);
}

} // namespace

TcadBloqueioF::TcadBloqueioF(QWidget* owner, TDatabase* db) : TForm(owner), db_(db ? db : dadosF->Dados)
{
    setObjectName(QStringLiteral("cadBloqueioF"));
    SetCaption(QStringLiteral("Bloqueio de período"));
    SetClientSize(560, 210);
    SetPosition(poScreenCenter);
    const vcl::TLabels label(this, 18);
    auto date = [this](const QString& name, int left, int top) {
        auto* e = new TMaskEdit(this);
        e->SetName(name);
        e->SetEditMask(kLockMask);
        e->SetBounds(left, top, 100, 24);
        return e;
    };
    auto box = [this](const QString& name, int left, int top) {
        auto* c = new TCheckBox(this);
        c->SetName(name);
        c->SetCaption(QStringLiteral("Tudo Liberado"));
        c->SetBounds(left, top, 120, 22);
        return c;
    };
    label(QStringLiteral("Conta Bancária:"), 12, 10, 120);
    cbConta = new TComboBox(this);
    cbConta->SetName(QStringLiteral("cbConta"));
    cbConta->SetStyle(csDropDownList);
    cbConta->SetBounds(12, 28, 536, 24);
    lblConta = label(QStringLiteral("Conta Bloqueada até:"), 12, 66, 150);
    edtConta = date(QStringLiteral("edtConta"), 166, 62);
    chkContaLiberada = box(QStringLiteral("chkContaLiberada"), 276, 63);
    label(QStringLiteral("Caixa Bloqueado até:"), 12, 102, 150);
    edtCaixa = date(QStringLiteral("edtCaixa"), 166, 98);
    chkCaixaLiberado = box(QStringLiteral("chkCaixaLiberado"), 276, 99);
    btnSalvar = new TButton(this);
    btnSalvar->SetName(QStringLiteral("btnSalvar"));
    btnSalvar->SetCaption(QStringLiteral("&Salvar"));
    btnSalvar->SetBounds(448, 136, 100, 30);
    auto* obs = label(QStringLiteral("Obs: Clicar em salvar toda vez que trocar de conta bancária."), 12, 180, 536);
    obs->Font().SetColor(clRed);

    OnShow = [this](TObject* s) { FormShow(s); };
    cbConta->OnChange = [this](TObject* s) { cbContaChange(s); };
    // Delete returns to the empty entry. The change handler is called directly, so the date and
    // box follow without relying on the index change to raise it.
    cbConta->OnKeyDown = [this](TObject*, Word& k, TShiftState) {
        if (k != VK_DELETE) return;
        k = 0;
        cbConta->SetItemIndex(0);
        cbContaChange(cbConta);
    };
    // The pointers are copied into each handler, since the loop's own variables are gone by the
    // time the events fire.
    for (auto [e, b] : {std::pair{edtConta, chkContaLiberada}, std::pair{edtCaixa, chkCaixaLiberado}}) {
        e->OnChange = [this, e = e, b = b](TObject*) { DateTyped(e, b); };
        e->OnExit = [this, e = e, b = b](TObject*) { DateExit(e, b); };
        b->OnClick = [this, e = e, b = b](TObject*) { BoxClicked(e, b); };
    }
    btnSalvar->OnClick = [this](TObject* s) { btnSalvarClick(s); };
    DoCreate();
}

// The keypad's answer is inverted: false lets the screen open. Without a data module the user
// counts as a non-supervisor and is asked.
bool TcadBloqueioF::MayOpen()
{
    if (dadosF && dadosF->IsSupervisor) return true;
    return !PrincipalHooks::Keypad()(QStringLiteral("SUPERVISOR"), QStringLiteral("BLOQUEIO DE PERÍODO"));
}

void TcadBloqueioF::FormShow(TObject*)
{
    firstLoad_ = true;
    CarregaPeriodo();
}

void TcadBloqueioF::CarregaPeriodo()
{
    loading_ = true;
    const QList<CaixaBancoRules::TConta> accounts = CaixaBancoRules::Accounts(*db_);
    cbConta->Items().Clear();
    // Position 0 of both lists belongs to the empty entry, so a combo index can be used on them
    // without an offset.
    ContaCodigos = {QString()};
    ContaBloqueios = {QString()};
    cbConta->Items().Add(QString());
    for (const auto& a : accounts) {
        cbConta->Items().Add(CaixaBancoRules::LockLabel(a));
        ContaCodigos << QString::number(a.Codigo);
        ContaBloqueios << LockDayText(a.Bloqueio);
    }
    int index = 0;
    // A single account is selected whatever the console had chosen. Otherwise the first load
    // follows the console and later loads return to the account that was saved. With five accounts
    // the combo has six entries, so a console index of 5 is accepted and 6 falls back to the empty
    // entry.
    if (accounts.size() == 1) index = 1;
    else if (firstLoad_ && ConsoleAccountIndex >= 0 && ConsoleAccountIndex < cbConta->Items().Count())
        index = ConsoleAccountIndex;
    else if (!firstLoad_ && keep_ >= 0 && keep_ < cbConta->Items().Count()) index = keep_;
    firstLoad_ = false;
    cbConta->SetItemIndex(index);
    loading_ = false;
    cbContaChange(cbConta);
    // cbContaChange lowers the flag before it returns. It is raised again here, or the next two
    // writes would run the handlers as if the user had made them.
    loading_ = true;
    const rtl::TDateTime cash = CaixaRules::CashLockDate(*db_);
    edtCaixa->SetText(LockDayText(cash));
    chkCaixaLiberado->SetChecked(cash == 0);
    loading_ = false;
}

// Takes the date from the lists and not from the database, and overwrites whatever was typed for
// the previous account. That is why an account has to be saved before another one is chosen.
void TcadBloqueioF::cbContaChange(TObject*)
{
    const int i = cbConta->ItemIndex();
    const bool account = i > 0;
    loading_ = true;
    const QString lock = account ? ContaBloqueios.value(i) : QString();
    edtConta->SetText(lock);
    chkContaLiberada->SetChecked(lock.isEmpty());
    loading_ = false;
    edtConta->SetEnabled(account);
    chkContaLiberada->SetEnabled(account);
    lblConta->SetEnabled(account);
}

// Only ticking has an effect: it empties the date. Unticking leaves the field blank for the user
// to fill.
void TcadBloqueioF::BoxClicked(TMaskEdit* e, TCheckBox* box)
{
    if (loading_ || !box->Checked()) return;
    loading_ = true;
    e->SetText(QString());
    loading_ = false;
}

// One digit is enough to untick the box. Erasing the date does not tick it here; DateExit does
// that when the field is left.
void TcadBloqueioF::DateTyped(TMaskEdit* e, TCheckBox* box)
{
    if (loading_ || LockBlank(e->Text())) return;
    loading_ = true;
    box->SetChecked(false);
    loading_ = false;
}

void TcadBloqueioF::DateExit(TMaskEdit* e, TCheckBox* box)
{
    bool bad = false;
    const auto d = FieldDate(e, bad);
    if (bad) {
        // Not turned into "Tudo Liberado": that would clear the stored lock on the next save.
        ShowMessage(kBadDate);
        e->SetFocus();
        return;
    }
    if (!d) {
        loading_ = true;
        box->SetChecked(true);
        loading_ = false;
    }
}

std::optional<rtl::TDateTime> TcadBloqueioF::FieldDate(TMaskEdit* e, bool& bad) const
{
    bad = false;
    const QString text = e->Text().trimmed();
    if (LockBlank(text)) return std::nullopt;
    rtl::TDateTime d = 0;
    // The length test refuses a year that is not fully typed: "01/02/20" has 8 characters and is
    // bad, whatever the date parser would make of it. "31/02/2024" has the full length but fails
    // in the parser.
    if (text.size() < 10 || !rtl::TryStrToDate(text, d)) {
        bad = true;
        return std::nullopt;
    }
    return d;
}

void TcadBloqueioF::btnSalvarClick(TObject*)
{
    const int i = cbConta->ItemIndex();
    // Kept before the checks, so the reload after a successful save comes back to this entry.
    keep_ = i;
    std::optional<int> conta;
    if (i > 0) conta = ContaCodigos.value(i).toInt();
    bool bad = false;
    std::optional<rtl::TDateTime> contaAte, caixaAte;
    // The account's date is read only with an account chosen and its box unticked. In the other
    // cases contaAte stays empty, which for a chosen account means that its lock is lifted.
    if (conta && !chkContaLiberada->Checked()) {
        contaAte = FieldDate(edtConta, bad);
        if (bad) {
            ShowMessage(kBadDate);
            edtConta->SetFocus();
            return;
        }
    }
    if (!chkCaixaLiberado->Checked()) {
        caixaAte = FieldDate(edtCaixa, bad);
        if (bad) {
            ShowMessage(kBadDate);
            edtCaixa->SetFocus();
            return;
        }
    }
    // Reached only when both dates have passed, so a wrong cash date also keeps the account's date
    // from being saved. After an exception the fields keep what was typed.
    try {
        BloqueioRules::SaveLocks(*db_, conta, contaAte, caixaAte);
    } catch (const rtl::Exception& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    }
    ShowMessage(QStringLiteral("Salvo com sucesso!"));
    // Reads the stored dates back, since ContaBloqueios still holds those from before the save.
    CarregaPeriodo();
}
