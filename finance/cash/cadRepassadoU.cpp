/*
 * Passes one or several cheques on to a recipient and, when the box is ticked, works out what a
 * cheque exchanged for money yields. The date and the days before Predatado are two views of one
 * value: leaving either field rewrites the days, and leaving the days also rewrites the date.
 * Recalculate fills the discounted and received amounts for display only. Save reads the fields
 * again and hands date, recipient and rate to PassOn, without those amounts.
 */
#include "finance/cash/cadRepassadoU.h"

#include "finance/cash/cadChequesAcoesU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

using rtl::Currency;

namespace {
QString Shown(Currency c) { return rtl::FormatFloat(QStringLiteral("#,##0.00"), c.ToDouble()); }
// Reads a rate typed with a decimal comma: dots go first as thousands separators, then the comma
// becomes the decimal point, so 1.234,5 gives 1234.5. In the reverse order the new point would be
// removed too. Empty or unreadable text gives 0.
double TypedRate(const QString& text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}
} // namespace

TcadRepassadoF::TcadRepassadoF(QWidget* owner, TDatabase* db)
    : TChequeStatusForm(owner, db, QStringLiteral("cadRepassadoF"), QStringLiteral("Cheque Repassado"),
                        QStringLiteral("Dt. Repasse/Troca"))
{
    SetClientSize(560, 190);
    auto label = [this](const QString& text, int x, int y, int w) {
        auto* l = new TLabel(this);
        l->SetCaption(text);
        Place(l, x, y, w, 18);
        return l;
    };
    lblDias = label(QStringLiteral("Dias"), 190, 8, 60);
    edtDias = new TEdit(this);
    edtDias->SetName(QStringLiteral("edtDias"));
    edtDias->SetText(QStringLiteral("0"));
    Place(edtDias, 190, 26, 60);
    label(QStringLiteral("Repassado para*"), 260, 8, 200);
    edtRepassado = new TEdit(this);
    edtRepassado->SetName(QStringLiteral("edtRepassado"));
    Place(edtRepassado, 260, 26, 290);
    chkTrocado = new TCheckBox(this);
    chkTrocado->SetName(QStringLiteral("chkTrocado"));
    chkTrocado->SetCaption(QStringLiteral("C&heque trocado por dinheiro"));
    Place(chkTrocado, 10, 60, 260, 20);
    label(QStringLiteral("Valor Cheque"), 10, 88, 120);
    label(QStringLiteral("Taxa Juros"), 140, 88, 100);
    label(QStringLiteral("Valor Descontado"), 270, 88, 130);
    label(QStringLiteral("Valor Recebido"), 410, 88, 130);
    auto edit = [this](const char* name, int x, bool readOnly) {
        auto* e = new TEdit(this);
        e->SetName(QString::fromLatin1(name));
        e->SetReadOnly(readOnly);
        Place(e, x, 106, 120);
        return e;
    };
    edtValor = edit("edtValor", 10, true);
    edtTaxa = edit("edtTaxa", 140, false);
    edtTaxa->SetBounds(140, 106, 100, 24);
    label(QStringLiteral("%"), 244, 110, 16);
    edtDescontado = edit("edtDescontado", 270, true);
    edtRecebido = edit("edtRecebido", 410, true);
    Place(btnOK, 340, 152, 100);
    Place(btnCancelar, 450, 152, 100);
    btnOK->SetCaption(QStringLiteral("&Salvar"));

    edtValor->SetText(Shown(Valor));
    edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Now()));
    FromPayablesConsole = false;
    LookupCustomer = [this](const QString& typed) {
        TcadBuscaClienteF lookup(nullptr, db_);
        lookup.suiEdit1->SetText(typed);
        lookup.ShowModal();
        return qMakePair(lookup.CustomerCode, lookup.CustomerName);
    };
    edtData->OnExit = [this](TObject*) { DateExit(); };
    edtDias->OnExit = [this](TObject*) { DaysExit(); };
    edtTaxa->OnExit = [this](TObject*) { Recalculate(); };
    edtRepassado->OnChange = [this](TObject*) { RecipientChanged(); };
    chkTrocado->OnClick = [this](TObject*) { Exchanged(); };
    // The box starts unticked, so Exchanged empties and disables the exchange fields; DateExit
    // then fills the days for the current date without recalculating.
    Exchanged();
    DateExit();
}

void TcadRepassadoF::DateExit()
{
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDateTime(edtData->Text().trimmed(), d)) return;
    // The days can be typed only while the date lies before Predatado.
    const bool due = d >= Predatado;
    lblDias->SetEnabled(!due);
    edtDias->SetEnabled(!due);
    edtDias->SetText(QString::number(ChequeStatusRules::DaysTo(Predatado, d)));
    if (chkTrocado->Checked()) Recalculate();
}

void TcadRepassadoF::DaysExit()
{
    if (edtDias->Text().trimmed().isEmpty()) edtDias->SetText(QStringLiteral("0"));
    const int dias = edtDias->Text().trimmed().toInt();
    // Counts back from Predatado: 10 days before 30/06 give 20/06. DateExit then derives the days
    // again from that date, so both fields agree. Text that is no whole number counts as 0, and a
    // negative number gives a date after Predatado, which locks the days field.
    edtData->SetText(rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), Predatado - dias));
    DateExit();
}

void TcadRepassadoF::Recalculate()
{
    if (edtTaxa->Text().trimmed().isEmpty()) edtTaxa->SetText(QStringLiteral("0"));
    const double taxa = TypedRate(edtTaxa->Text());
    if (taxa >= 100) return; // refused when saving
    rtl::TDateTime d = 0;
    if (!rtl::TryStrToDateTime(edtData->Text().trimmed(), d)) return;
    const Currency recebido = ChequeStatusRules::ExchangeReceived(Valor, taxa, ChequeStatusRules::DaysTo(Predatado, d));
    edtRecebido->SetText(Shown(recebido));
    // The discount is the remainder, so both amounts add up to Valor: 1.000,00 with 950,00
    // received shows 50,00.
    edtDescontado->SetText(Shown(Valor - recebido));
}

void TcadRepassadoF::Exchanged()
{
    const bool on = chkTrocado->Checked();
    for (TEdit* e : {edtValor, edtTaxa, edtDescontado, edtRecebido}) e->SetEnabled(on);
    if (!on) {
        edtTaxa->SetText(QString());
        edtDescontado->SetText(QString());
        edtRecebido->SetText(QString());
        return;
    }
    // Each ticking loads the rate from JUROS again, replacing a typed one; without a database it
    // is 0. The text must be set before Recalculate, which reads the rate from the field.
    const double pc = db_ ? db_->QueryValue(QStringLiteral("SELECT FIRST 1 PC_CHEQUE FROM JUROS")).toDouble() : 0.0;
    edtTaxa->SetText(rtl::FormatFloat(QStringLiteral("0.00"), pc));
    Recalculate();
    if (edtTaxa->CanFocus()) edtTaxa->SetFocus();
}

void TcadRepassadoF::RecipientChanged()
{
    if (settingText_) return;
    // Typing drops the earlier choice first, so an old code can't stay beside a new name.
    RecipientCustomer = -1;
    if (!LookupCustomer) return;
    const QPair<int, QString> chosen = LookupCustomer(edtRepassado->Text());
    RecipientCustomer = chosen.first;
    // SetText can fire OnChange again; the flag keeps that call from opening a second lookup and
    // resetting the code just chosen.
    settingText_ = true;
    if (chosen.first >= 0) edtRepassado->SetText(chosen.second);
    settingText_ = false;
    if (chkTrocado->CanFocus()) chkTrocado->SetFocus();
}

void TcadRepassadoF::Save()
{
    const std::optional<rtl::TDateTime> d = TypedDate();
    if (!d) return;
    ChequeStatusRules::TPassOn p;
    p.Recebedor = RecipientCustomer;
    p.Nome = edtRepassado->Text().trimmed();
    p.Data = *d;
    p.Trocado = chkTrocado->Checked();
    p.Taxa = p.Trocado ? TypedRate(edtTaxa->Text()) : 0.0;
    QList<ChequeStatusRules::TListed> cheques = cadChequesAcoesU::CurrentHandOver().Selected;
    // With nothing selected in the console, only the cheque this form was opened for is passed on.
    if (cheques.isEmpty()) cheques << ChequeStatusRules::TListed{NrSeq, ListedStatus};
    const ChequeStatusRules::TDone r = ChequeStatusRules::PassOn(*db_, cheques, p, Context());
    // A refused rate names the rate field, any other result the recipient field.
    Finish(r, r.Refusal == ChequeStatusRules::kTaxaInvalida ? static_cast<TControl*>(edtTaxa) : edtRepassado);
}
