/*
 * Collects the check-in and planned departure of a stay and returns them through the shared
 * StaysScreens::EntryDates. Showing the form fills the fields in layers: the opener's dates, then
 * the current moment if there is no entry, then the check-out of a reservation. OK converts the
 * fields, checks their order and asks the opener's own Refusal, and writes the shared record only
 * when nothing objects. Closing any other way leaves Confirmed false.
 */
#include "services/stays/cadTrocaDataEntradaU.h"

#include "core/principalU.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Layout.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/StayDates.h"
#include "services/stays/StaysHandover.h"

namespace {

const QString kTrocaDataFmt = QStringLiteral("dd/MM/yy");
const QString kTrocaHoraFmt = QStringLiteral("HH:mm");

// The mask's slashes are part of the text, so an untouched field such as "  /  /  " counts as
// empty only once they are removed.
bool TrocaDataVazia(const TMaskEdit* e) { return e->Text().trimmed().remove(QLatin1Char('/')).trimmed().isEmpty(); }

} // namespace

namespace cadTrocaDataEntradaRules {

QDateTime Moment(const QString& date, const QString& time)
{
    const QString text = date.trimmed() + QLatin1Char(' ') + time.trimmed() + QStringLiteral(":00");
    // Qt reads a two-digit year as 19yy: "05/03/25" with "14:30" first becomes 1925 and is moved
    // to 05/03/2025 14:30:00 below. An impossible date such as 31/02/25 is invalid and throws.
    QDateTime m = QDateTime::fromString(text, QStringLiteral("dd/MM/yy HH:mm:ss"));
    if (!m.isValid()) throw rtl::EConvertError(QStringLiteral("'%1' não é uma data e hora válida").arg(text));
    // Two-digit years are this century's.
    if (m.date().year() < 2000) m = m.addYears(100);
    return m;
}

} // namespace cadTrocaDataEntradaRules

TcadTrocaDataEntradaF::TcadTrocaDataEntradaF(QWidget* owner) : TForm(owner)
{
    SetName(QStringLiteral("cadTrocaDataEntradaF"));
    SetCaption(QStringLiteral("Data da Entrada"));
    SetPosition(poScreenCenter);
    SetKeyPreview(true);
    auto campo = [this](const char* nome, const QString& mascara, int x, int y, int w) {
        auto* e = new TMaskEdit(this);
        e->SetName(QLatin1String(nome));
        e->SetEditMask(mascara);
        e->SetBounds(x, y, w, 26);
        return e;
    };
    vcl::MakeLabel(this, QStringLiteral("Data Entrada*:"), {16, 16, 110, 20});
    edtDataEntrada = campo("edtDataEntrada", QStringLiteral("!99/99/99;1;_"), 130, 12, 90);
    edtHoraEntrada = campo("edtHoraEntrada", QStringLiteral("!99:99;1;_"), 226, 12, 60);
    vcl::MakeLabel(this, QStringLiteral("Previsão Saída:"), {16, 50, 110, 20});
    edtDataSaida = campo("edtDataSaida", QStringLiteral("!99/99/99;1;_"), 130, 46, 90);
    edtHoraSaida = campo("edtHoraSaida", QStringLiteral("!99:99;1;_"), 226, 46, 60);
    // Noon is the default for both times; showing the form overwrites it where a better value is
    // known.
    edtHoraEntrada->SetText(QStringLiteral("12:00"));
    edtHoraSaida->SetText(QStringLiteral("12:00"));
    btnOK = new TButton(this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->SetCaption(QStringLiteral("F4 - OK"));
    btnOK->SetBounds(186, 86, 100, 30);
    btnOK->OnClick = [this](TObject* s) { btnOKClick(s); };
    edtDataEntrada->OnExit = [this](TObject*) {
        // Proposes one night, but never replaces a departure already entered. An entry of 31/12/25
        // gives 01/01/26; the century plays no part because only two year digits are written back.
        if (!TrocaDataVazia(edtDataSaida)) return;
        const QDate entrada = QDate::fromString(edtDataEntrada->Text().trimmed(), kTrocaDataFmt);
        if (entrada.isValid()) edtDataSaida->SetText(entrada.addDays(1).toString(kTrocaDataFmt));
    };
    OnKeyDown = [this](TObject*, Word& k, TShiftState shift) {
        // Alt+F4 is let through, so it keeps its usual meaning of closing the window.
        if (k != VK_F4 || shift.Contains(ssAlt)) return;
        k = 0;
        btnOK->Click();
    };
    OnShow = [this](TObject* s) { FormShow(s); };
    SetClientSize(304, 130);
    DoCreate();
}

void TcadTrocaDataEntradaF::FormShow(TObject*)
{
    StaysScreens::TEntryDates& d = StaysScreens::EntryDates();
    // Reset on each showing, or an earlier confirmation would still stand if the user now closes
    // without OK.
    d.Confirmed = false;
    if (d.Entry.isValid()) {
        edtDataEntrada->SetText(d.Entry.toString(kTrocaDataFmt));
        edtHoraEntrada->SetText(d.Entry.toString(kTrocaHoraFmt));
    }
    if (d.Departure.isValid()) {
        edtDataSaida->SetText(d.Departure.toString(kTrocaDataFmt));
        edtHoraSaida->SetText(d.Departure.toString(kTrocaHoraFmt));
    }
    // Read once, so date, time and the comparison below share the same moment.
    const QDateTime agora = Now();
    // The entry becomes now and the departure date tomorrow; the departure time is left as it
    // stands.
    if (TrocaDataVazia(edtDataEntrada)) {
        edtDataEntrada->SetText(agora.toString(kTrocaDataFmt));
        edtHoraEntrada->SetText(agora.toString(kTrocaHoraFmt));
        edtDataSaida->SetText(agora.date().addDays(1).toString(kTrocaDataFmt));
    }
    const QDateTime reserva = StaysScreens::ReservationCheckOut();
    // Comes last so that a reservation's check-out wins over the values above. One already past is
    // ignored.
    if (reserva.isValid() && reserva > agora) {
        edtDataSaida->SetText(reserva.toString(kTrocaDataFmt));
        edtHoraSaida->SetText(reserva.toString(kTrocaHoraFmt));
    }
    edtDataEntrada->SetFocus();
}

void TcadTrocaDataEntradaF::btnOKClick(TObject*)
{
    QDateTime entrada, saida;
    try {
        entrada = cadTrocaDataEntradaRules::Moment(edtDataEntrada->Text(), edtHoraEntrada->Text());
        saida = cadTrocaDataEntradaRules::Moment(edtDataSaida->Text(), edtHoraSaida->Text());
    } catch (const std::exception& e) {
        // Nothing has been handed over yet, so the user can correct the field and press OK again.
        Application->ShowException(e);
        return;
    }
    StaysScreens::TEntryDates& d = StaysScreens::EntryDates();
    QString refusal = StayDates::InOrder(entrada, saida)
                          ? QString()
                          : StayDates::OrderMessage(QStringLiteral("Previsão Saída"), QStringLiteral("Data Entrada"));
    // The opener's check is optional and runs only on dates already known to be in order.
    if (refusal.isEmpty() && d.Refusal) refusal = d.Refusal(entrada, saida);
    if (!refusal.isEmpty()) {
        MessageDlg(refusal, mtWarning, {mbOK}, QStringLiteral("Atenção"));
        edtDataSaida->SetFocus();
        return;
    }
    d.Confirmed = true;
    d.Entry = entrada;
    d.Departure = saida;
    // A reservation being used: the sale screen takes the stay's dates from the main window.
    if (principalF && principalF->ModoReserva) {
        // The names mislead: DataVendaEntregue takes the check-in and DataEntradaEntregue the
        // planned departure, just as NOTA_DT_ENTRADA holds the departure in the sale.
        principalF->DataVendaEntregue = rtl::QDateTimeToDateTime(entrada);
        principalF->DataEntradaEntregue = rtl::QDateTimeToDateTime(saida);
    }
    SetModalResult(mrOk);
}
