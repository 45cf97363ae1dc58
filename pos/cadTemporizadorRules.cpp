/*
 * Turns a booking and a moment into times, percentages, amounts and texts, without touching the
 * database or the screen. UsedShare is the centre: ProgressText and EndCharge both derive the
 * price from it, so the figure shown and the one charged follow the same share. Times are
 * TDateTime values counted in days, hence the factors 1440 for minutes and 86400 for seconds. The
 * ticket is built as a list of lines, which can go to a receipt or to plain text.
 */
#include "pos/cadTemporizadorRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "platform/rtl/SysUtils.h"
#include "pos/cadVendaMercadoRulesCampos.h"

#include <algorithm>
#include <cmath>

using namespace rtl;

namespace cadTemporizadorRules {

namespace {
constexpr double kMinutesPerDay = 24.0 * 60.0;

// In this format nn stands for the minutes; mm is the month.
QString Stamp(TDateTime d) { return FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), d); }
} // namespace

std::function<TDateTime()>& Clock()
{
    static std::function<TDateTime()> clock;
    return clock;
}

TDateTime Now() { return Clock() ? Clock()() : rtl::Now(); }

// Started at 10:00 with 5 minutes of earlier pauses, a booking has used 25 minutes at 10:30. A
// start in the future gives a negative value, which UsedShare clamps to 0.
double MinutesUsed(const TEntry& e, TDateTime now)
{
    if (e.Inicio == 0) return 0;
    const TDateTime upTo = e.InicioPausa != 0 ? e.InicioPausa : now;
    return rtl::RoundDecimals((upTo - (e.Inicio + e.Pausado)) * kMinutesPerDay, 4);
}

double UsedShare(const TEntry& e, TDateTime now)
{
    if (e.Inicio == 0 || e.Tempo <= 0) return 0;
    double p;
    if (e.Daily()) {
        // Days count when complete, and pauses play no part: 2.5 days into a booking of 5 give 2
        // days, or 40 percent. The 1e-9 keeps a full day from being cut to 0 by floating-point
        // error.
        const double days = now > e.Inicio ? double(Trunc(now - e.Inicio + 1e-9)) : 0.0;
        p = rtl::RoundDecimals(days * 100.0 / e.Tempo, 4);
    } else {
        p = rtl::RoundDecimals(MinutesUsed(e, now) * 100.0 / e.Tempo, 4);
    }
    return std::clamp(p, 0.0, 100.0);
}

QString ProgressText(const TEntry& e, TDateTime now)
{
    const double p = UsedShare(e, now);
    // The percentage is cut, the price is not: a share of 25.75 shows 25% beside the price of the
    // full 25.75 percent.
    return IntToStr(Trunc(p)) + QStringLiteral("% - R$ ") +
           FuncoesU::MoneyDisplay(rtl::Currency(e.Valor.ToDouble() * p / 100.0));
}

TDateTime PausedSpan(const TEntry& e, TDateTime now)
{
    return e.Pausado + (e.InicioPausa != 0 ? now - e.InicioPausa : 0.0);
}

QString SpanText(TDateTime span)
{
    // A span of 1.5 days gives 36:00:00; a negative span is shown as zero.
    const qint64 seconds = qMax<qint64>(0, qint64(std::llround(span * 86400.0)));
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TEnd EndCharge(const TEntry& e, TDateTime now)
{
    TEnd r;
    const double p = UsedShare(e, now);
    r.Due = rtl::Currency(rtl::RoundCents(e.Valor.ToDouble() * p / 100.0));
    if (p >= 100.0) r.Elapsed = e.Daily() ? double(e.Tempo) : e.Tempo / kMinutesPerDay;
    else if (e.Daily()) r.Elapsed = e.Inicio != 0 && now > e.Inicio ? now - e.Inicio : 0.0;
    else r.Elapsed = MinutesUsed(e, now) / kMinutesPerDay;
    r.Text = SpanText(r.Elapsed);
    // A price of 30.00 at 25 percent gives 7.50 due; with 5.00 prepaid 2.50 is charged, and with
    // 10.00 prepaid the result is 0, not a refund.
    r.Charge = std::max(rtl::Currency(), rtl::RoundCents(r.Due - e.Recebido));
    return r;
}

bool ParsePrepayment(const QString& text, const TEntry& e, rtl::Currency& value)
{
    QString t = text.trimmed();
    const int dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0) t[dot] = QLatin1Char(',');
    double v = 0;
    if (!TryStrToFloat(t, v)) return false;
    // Rounded before the checks, so 0.004 counts as 0 and is refused. The caller's value is
    // written on success alone.
    const rtl::Currency cents = rtl::Currency(rtl::RoundCents(v));
    if (cents <= rtl::Currency() || cents > rtl::RoundCents(e.Valor - e.Recebido)) return false;
    value = cents;
    return true;
}

bool ParseExtension(const QString& text, int& added)
{
    int a = 0;
    if (!TryStrToInt(text.trimmed(), a) || a <= 0) return false;
    added = a;
    return true;
}

void Extend(TEntry& e, int added)
{
    // The old Tempo is the base, so it is raised last: 60 minutes at 30.00 plus 30 minutes is 50
    // percent more, giving 45.00 and 90 minutes. Without a booked time the price stays.
    if (e.Tempo > 0) {
        const double p = rtl::RoundDecimals(added * 100.0 / e.Tempo, 4);
        const double v = e.Valor.ToDouble();
        e.Valor = rtl::Currency(rtl::RoundCents(v + v * p / 100.0));
    }
    e.Tempo += added;
}

QStringList PhoneVariants(const QString& typed)
{
    const cadVendaMercadoRules::TPhoneForms f = cadVendaMercadoRules::PhoneForms(typed);
    return {f.Typed, f.WithoutDigit, f.WithNine};
}

QString TempoText(const QString& tipo, int tempo, int dias)
{
    return tipo == kDiaria ? IntToStr(dias) + QStringLiteral("d") : IntToStr(tempo) + QStringLiteral("m");
}

QString InicioText(const TEntry& e)
{
    if (!e.Daily()) return e.Inicio != 0 ? DateTimeToStr(e.Inicio) : QString();
    const TDateTime base = e.Inicio != 0 ? e.Inicio : e.Inicial;
    if (base == 0) return QString();
    const TDateTime start = rtl::RoundDecimals(base, 4);
    // The first day counts: 3 days from the 10th end on the 12th.
    return Stamp(start) + QStringLiteral(" à ") + Stamp(start + e.Tempo - 1);
}

std::vector<TTicketLine> TicketLines(const TTicketData& d)
{
    std::vector<TTicketLine> out;
    auto add = [&out](const QString& text, int size, bool bold = false) { out.push_back({text, size, bold}); };
    add(print::Centred(d.TradeName, 36), 12);
    if (!Trim(d.Phone).isEmpty()) add(print::Centred(d.Phone, 36), 12);
    add(QStringLiteral(" "), 12, true);
    add(QStringLiteral("    IDENTIFICAÇÃO CRIANÇA    "), 12, true);
    add(QStringLiteral("  "), 12, true);
    const TEntry& e = d.Entry;
    add(QStringLiteral("DATA: ") + DateToStr(d.Today), 12);
    add(QStringLiteral("RESPONSÁVEL: ") + d.Responsavel, 12);
    add(QStringLiteral("PARENTESCO: ") + d.Parentesco, 12);
    add(QStringLiteral("TELEFONE: ") + d.Telefone, 12);
    add(QStringLiteral("CRIANÇA: ") + d.Crianca, 12);
    add(QStringLiteral("IDADE: ") + d.Idade, 12);
    add(QStringLiteral("TEMPO: ") + IntToStr(e.Tempo) + (e.Daily() ? QStringLiteral(" DIAS") : QStringLiteral(" MIN")),
        12);
    add(QStringLiteral("VALOR: ") + FuncoesU::MoneyDisplay(e.Valor), 12);
    if (e.Recebido > 0) add(QStringLiteral("VL.PAGO: ") + FuncoesU::MoneyDisplay(e.Recebido), 12);
    add(QStringLiteral(" "), 12);
    // A booking not yet started is printed as if it began now.
    const TDateTime start = e.Inicio != 0 ? e.Inicio : d.Now;
    const TDateTime end = e.Daily() ? start + e.Tempo : start + e.Tempo / kMinutesPerDay;
    add(QStringLiteral("ENTRADA: ") + Stamp(start), 14);
    add(QStringLiteral("SAÍDA     : ") + Stamp(end), 14);
    add(QStringLiteral(" "), 7);
    add(QStringLiteral(" "), 7);
    add(QStringLiteral("O valor será cobrado proporcionalmente ao tempo excedente!"), 7);
    add(QStringLiteral(" "), 7);
    add(QStringLiteral("-"), 4);
    add(QStringLiteral(" USUARIO: ") + d.UserLogin, 8);
    add(d.WebAddress, 8);
    return out;
}

QString TicketText(const std::vector<TTicketLine>& lines)
{
    QStringList out;
    for (const TTicketLine& l : lines) out << l.Text;
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void AddTicketLines(print::TReceipt& receipt, const std::vector<TTicketLine>& lines)
{
    for (const TTicketLine& l : lines) {
        // Set anew for every line, so bold or a size does not carry over to the next.
        receipt.Size = l.Size;
        receipt.Bold = l.Bold;
        receipt.Align = print::TAlign::Left;
        receipt.Add(l.Text);
    }
}

} // namespace cadTemporizadorRules
