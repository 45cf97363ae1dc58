/*
 * Asks for a partial payment and passes it back through the shared StaysScreens::PartialPayment
 * record. The opener must put the sale there before showing the dialog, which then displays the
 * total already received. OK fills in the amount and text and sets Confirmed; closing any other
 * way leaves Confirmed false. While open, the dialog also holds dadosF's KeepEnterKey flag, so
 * that Enter can move between its fields.
 */
#include "services/stays/cadBaixaParcialU.h"

#include "core/DadosU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/StaysHandover.h"

namespace cadBaixaParcialRules {

// The comma is judged against the text already there: "12" accepts one, "12,5" refuses another.
bool AcceptsKey(const QString& text, QChar key)
{
    if (key.isDigit() || key == QChar(8)) return true;
    return key == QLatin1Char(',') && !text.contains(QLatin1Char(','));
}

// Unreadable text gives zero, which btnOKClick then refuses, so a bad entry needs no separate
// error.
rtl::Currency ValueOf(const QString& text)
{
    rtl::Currency v;
    if (!rtl::TryStrToCurr(text.trimmed(), v)) return {};
    return v;
}

} // namespace cadBaixaParcialRules

TcadBaixaParcialF::TcadBaixaParcialF(QWidget* owner, TDatabase* db)
    : TForm(owner), db_(db ? db : (dadosF ? dadosF->Dados : nullptr))
{
    SetName(QStringLiteral("cadBaixaParcialF"));
    SetCaption(QStringLiteral("Baixa Parcial"));
    SetPosition(poScreenCenter);
    vcl::MakeLabel(this, QStringLiteral("Valor Recebido"), {16, 12, 200, 18});
    edtValor = new TEdit(this);
    edtValor->SetName(QStringLiteral("edtValor"));
    edtValor->SetBounds(16, 32, 140, 26);
    edtValor->SetText(QStringLiteral("0,00"));
    vcl::MakeLabel(this, QStringLiteral("Descrição da baixa parcial"), {16, 66, 300, 18});
    edtDescricao = new TEdit(this);
    edtDescricao->SetName(QStringLiteral("edtDescricao"));
    edtDescricao->SetBounds(16, 86, 360, 26);
    edtDescricao->SetText(QStringLiteral("RECEBIMENTO PARCIAL"));
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("&OK"));
    btnOK->SetBounds(296, 124, 80, 30);
    StatusBar1 = new TStatusBar(this);
    StatusBar1->SetName(QStringLiteral("StatusBar1"));

    edtValor->OnKeyPress = [this](TObject*, QChar& k) {
        if (k == QChar(13)) {
            // Clearing the key stops Enter from being processed further once the focus has moved.
            k = QChar();
            edtDescricao->SetFocus();
            return;
        }
        if (!cadBaixaParcialRules::AcceptsKey(edtValor->Text(), k)) k = QChar();
    };
    // Normalises the amount on leaving the field: "12,5" becomes "12,50", and unreadable text
    // becomes "0,00".
    edtValor->OnExit = [this](TObject*) {
        edtValor->SetText(
            rtl::FormatCurr(QStringLiteral("########0.00"), cadBaixaParcialRules::ValueOf(edtValor->Text())));
    };
    edtDescricao->OnKeyPress = [this](TObject*, QChar& k) {
        if (k != QChar(13)) return;
        k = QChar();
        btnOK->Click();
    };
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    OnShow = [this](TObject* s) { FormShow(s); };
    OnClose = [this](TObject*, TCloseAction&) {
        // The flag is dropped only if this dialog raised it; one already set by someone else
        // stays. Resetting enterOff_ keeps the destructor from doing it again.
        if (enterOff_ && dadosF) dadosF->KeepEnterKey = false;
        enterOff_ = false;
    };
    SetClientSize(392, 186);
    DoCreate();
}

TcadBaixaParcialF::~TcadBaixaParcialF()
{
    // Covers a dialog destroyed while still holding the flag, without OnClose having run.
    if (enterOff_ && dadosF) dadosF->KeepEnterKey = false;
}

void TcadBaixaParcialF::FormShow(TObject*)
{
    // Enter is this dialog's own while it is open.
    if (dadosF && !dadosF->KeepEnterKey) {
        dadosF->KeepEnterKey = true;
        enterOff_ = true;
    }
    // Cleared on every show, so an earlier confirmation cannot be taken for this one.
    StaysScreens::PartialPayment().Confirmed = false;
    rtl::Currency pago;
    if (db_) {
        TQuery q(db_);
        q.SQL.SetText(QStringLiteral(
            "select venda.nota_fiscal, venda.NOTA_TOT_REC_PARCIAL from venda where venda.nota_fiscal = :nota"));
        q.ParamByName(QStringLiteral("nota")).SetAsInteger(StaysScreens::PartialPayment().Sale);
        q.Open();
        // A sale that is not found leaves the total at zero.
        if (!q.Eof()) pago = rtl::Currency(q.FieldByName(QStringLiteral("NOTA_TOT_REC_PARCIAL"))->AsFloat());
    }
    StatusBar1->SetSimpleText(QStringLiteral("Total pago parcial: ") +
                              rtl::FormatCurr(QStringLiteral("####0.00"), pago));
    edtValor->SetFocus();
    edtValor->SelectAll();
}

void TcadBaixaParcialF::btnOKClick(TObject*)
{
    // Rounding comes before the test: 0,004 turns into 0,00 and is refused instead of being
    // confirmed as an empty payment.
    const rtl::Currency valor = rtl::RoundCents(cadBaixaParcialRules::ValueOf(edtValor->Text()));
    if (valor <= rtl::Currency()) {
        MessageDlg(QStringLiteral("Favor informar um valor maior do que 0(Zero)!"), mtWarning, {mbOK});
        edtValor->SetFocus();
        return;
    }
    StaysScreens::TPartialPayment& p = StaysScreens::PartialPayment();
    p.Confirmed = true;
    p.Amount = valor;
    p.Text = edtDescricao->Text();
    SetModalResult(mrOk);
}
