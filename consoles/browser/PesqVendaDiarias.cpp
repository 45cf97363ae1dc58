#include "consoles/browser/PesqVendaDiarias.h"

#include "services/stays/EntradaVeiculosRules.h"

#include <QtGlobal>

#include <algorithm>

namespace PesqVendaRules {

namespace {

constexpr qint64 kMsDia = 24LL * 60 * 60 * 1000;

TDias DiasFixos(qint64 n) { return TDias(int(n)); }

// Step 3: the start date, and the arrival hour the hotel rule reads.
QDate InicioDiaria(const TLinhaDiaria& l) { return l.Inicio ? l.Inicio->date() : l.Entrada.date(); }
int HoraChegadaDiaria(const TLinhaDiaria& l) { return l.Inicio ? l.Inicio->time().hour() : l.Entrada.time().hour(); }

// Step 4: whole days since the start, none for a start in the future.
qint64 DiasDesdeInicio(const QDate& s, const QDate& hoje) { return s > hoje ? 0 : s.daysTo(hoje); }

} // namespace

std::optional<QTime> HoraDiaria(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QTime h = QTime::fromString(t + QStringLiteral(":00"), QStringLiteral("HH:mm:ss"));
    if (!h.isValid()) return std::nullopt;
    return h;
}

QString MsgVencimentoDiaria()
{
    return QStringLiteral("Favor informar o vencimento da diária no cadastro de empresa!");
}

TDias DiasHotel(const TLinhaDiaria& l, const QDateTime& agora, QTime vencimento, QTime limite)
{
    const QDate hoje = agora.date();
    const QDate s = InicioDiaria(l);
    const int h = HoraChegadaDiaria(l);
    qint64 d = DiasDesdeInicio(s, hoje);
    // The due moment is today at the due hour plus the grace, taken as a time of day.
    const qint64 ms = (qint64(vencimento.msecsSinceStartOfDay()) + limite.msecsSinceStartOfDay()) % kMsDia;
    const QDateTime vence(hoje, QTime::fromMSecsSinceStartOfDay(int(ms)));
    const bool venceu = agora > vence;

    bool passo3 = h > 4 && (s.day() == hoje.day() || !venceu);
    if (!passo3 && d == 1) {
        d = (h <= 4 && venceu) ? 3 : 2;
    } else {
        if (d == 0) d = 1;
        else if ((d > 1 || h <= 4) && venceu) d += 1;
    }
    if (d == 0) d = 1;
    if (l.DiariasCobradas) d = *l.DiariasCobradas;
    return DiasFixos(d);
}

TDias DiasCacamba(const TLinhaDiaria& l, const QDate& hoje)
{
    const QDate s = InicioDiaria(l);
    qint64 d = DiasDesdeInicio(s, hoje);
    if (l.Trocou == QLatin1String("S")) d = std::max<qint64>(0, s.daysTo(l.Entrada.date())) + 1;
    if (!l.Tamanho.isEmpty()) {
        const std::optional<QDateTime> fim = l.Fim ? l.Fim : l.DtRetirada;
        if (fim) {
            d = std::max<qint64>(0, s.daysTo(fim->date())) + 1;
            if (s > fim->date()) d = 0;
        } else if (s > hoje) {
            d = 0;
        } else if (d == 0) {
            d = 1;
        }
        if (l.DtRetirada && l.DiariasCobradas && *l.DiariasCobradas > 0) d = qint64(l.Qtde);
    }
    if (l.DiariasCobradas) d = *l.DiariasCobradas;
    return DiasFixos(d);
}

int QtdeDiarias(TDias d)
{
    const qint64 inteiro = rtl::RoundDecimals(d, 0).Raw() / 10000;
    return inteiro == 0 ? 1 : int(inteiro);
}

std::optional<TEstacionamento> QtdeEstacionamento(const QDateTime& entrada, const QDateTime& agora,
                                                  rtl::Currency vlUnit)
{
    // The parking entries' own charge rule.
    const std::optional<EntradaVeiculosRules::TCharge> c = EntradaVeiculosRules::Charge(entrada, agora, vlUnit);
    if (!c) return std::nullopt;
    return TEstacionamento{c->Quantity, c->Value};
}

int DiasExtras(double qtdeLinha, std::optional<int> diasLocacao, bool clienteIsento, std::optional<int> diariasCobradas)
{
    // An empty rental term charges no extra day: counting every day as extra bills a fortune.
    int y = diasLocacao ? qRound(qtdeLinha) - *diasLocacao : 0;
    if (clienteIsento) y = 0;
    // Days the user typed on the rental win over the customer's exemption.
    if (diariasCobradas && *diariasCobradas > 0) y = *diariasCobradas;
    return std::max(0, y);
}

rtl::Currency VlBrutoCacamba(rtl::Currency vlUnit, rtl::Currency diariaExtra, int diasExtras)
{
    return rtl::RoundCents(vlUnit + diariaExtra * rtl::Currency(diasExtras));
}

QDateTime SaidaTrocaEntrada(const QDateTime& chegada, const QDateTime& saida)
{
    if (saida.isValid() && (!chegada.isValid() || chegada < saida)) return saida;
    if (!chegada.isValid()) return QDateTime();
    return QDateTime(chegada.date().addDays(1), QTime(12, 0));
}

bool PassouMeioDia(const QDateTime& agora, QTime limite)
{
    return qint64(agora.time().msecsSinceStartOfDay()) > 12LL * 60 * 60 * 1000 + limite.msecsSinceStartOfDay();
}

} // namespace PesqVendaRules
