/*
 * Builds the texts and sums of a cheque report from the values it is given. The builders for
 * account, holder and address leave out blank parts together with their separators. Totals walks
 * the rows once, in the order given, and gets each row's interest from RowInterest, which asks
 * ShowsInterest first.
 */
#include "finance/cash/relChequesRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "finance/cash/ChequeAcoesRules.h"
#include "finance/cash/ChequesRules.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace relChequesRules {

using rtl::Currency;

namespace {

// Neither flag set reads like both set: with only Vencidos ticked the title is CHEQUES - VENCIDOS
// / COMPENSADOS E A COMPENSAR.
QString Pair(bool first, bool second, const QString& a, const QString& b, const QString& both)
{
    if (first && !second) return a;
    if (second && !first) return b;
    return both;
}
QString Day(rtl::TDateTime d) { return rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }

} // namespace

QString Title(const TTitleBoxes& b, bool fromPayables)
{
    QString t = QStringLiteral("CHEQUES - ") + Pair(b.Vencidos, b.AVencer, QStringLiteral("VENCIDOS"),
                                                    QStringLiteral("A VENCER"), QStringLiteral("VENCIDOS E A VENCER"));
    t += Pair(b.Compensados, b.ACompensar, QStringLiteral(" / COMPENSADOS"), QStringLiteral(" / A COMPENSAR"),
              QStringLiteral(" / COMPENSADOS E A COMPENSAR"));
    if (b.Repassado && !fromPayables) t += QStringLiteral(" / REPASSADOS");
    return t;
}

QString PeriodLine(rtl::TDateTime preDe, rtl::TDateTime preAte, rtl::TDateTime emiDe, rtl::TDateTime emiAte)
{
    // A range counts only with both ends set, 0 meaning not set. The first range wins; with only
    // preDe given, a complete emiDe to emiAte range is shown instead.
    if (preDe != 0 && preAte != 0)
        return QStringLiteral("Período: ") + Day(preDe) + QStringLiteral(" à ") + Day(preAte);
    if (emiDe != 0 && emiAte != 0)
        return QStringLiteral("Período: ") + Day(emiDe) + QStringLiteral(" à ") + Day(emiAte);
    return QStringLiteral("Período: Todos os Períodos");
}

QString AccountLine(const TConta& c)
{
    QString s;
    // Trimming the whole text after each part drops the blank of a part that comes first, while
    // inner blanks stay: agency 1234-5, current account 6789-0 and bank X give AG.1234-5
    // C/C.6789-0 - X.
    auto add = [&s](const QString& part) { s = (s + part).trimmed(); };
    if (!c.Agencia.trimmed().isEmpty()) add(QStringLiteral("AG.") + c.Agencia.trimmed());
    if (!c.DigitoA.trimmed().isEmpty()) add(QStringLiteral("-") + c.DigitoA.trimmed());
    if (!c.Conta.trimmed().isEmpty()) {
        const QString tipo = c.TipoConta.trimmed();
        // The blank before the kind is kept by adding it with the number.
        QString kind;
        if (tipo == QLatin1String("CONTA CORRENTE")) kind = QStringLiteral(" C/C.");
        else if (tipo == QStringLiteral("CONTA POUPANÇA")) kind = QStringLiteral(" C/P.");
        add(kind + c.Conta.trimmed());
    }
    if (!c.DigitoC.trimmed().isEmpty()) add(QStringLiteral("-") + c.DigitoC.trimmed());
    if (!c.Banco.trimmed().isEmpty()) add(QStringLiteral(" - ") + c.Banco.trimmed());
    if (!c.Desde.trimmed().isEmpty() && c.Desde != QLatin1String("  /    ") && c.Desde.trimmed() != QLatin1String("/"))
        add(QStringLiteral(" - DESDE: ") + c.Desde.trimmed());
    return s;
}

QString HolderLine(const QString& titular, const QString& cpfCnpj)
{
    QString s;
    if (!titular.trimmed().isEmpty()) s += titular.trimmed() + QStringLiteral(" - ");
    if (!cpfCnpj.trimmed().isEmpty()) s += cpfCnpj.trimmed() + QStringLiteral(" - ");
    if (s.endsWith(QLatin1String(" - "))) s.chop(3);
    return s;
}

QString GroupName(const QString& nomeRazao, const QString& fantasia, const QString& dsRepassado)
{
    QString s = nomeRazao.trimmed();
    // A name of one character counts as missing, so a lone dot gives way to the fantasia, and
    // that, when blank, to dsRepassado.
    if (s.size() < 2) s = fantasia.trimmed();
    if (s.isEmpty()) s = dsRepassado.trimmed();
    return s;
}

QString AddressLine(const TEndereco& e)
{
    QString s = e.Rua.trimmed();
    auto add = [&s](const char* sep, const QString& v) {
        if (!v.trimmed().isEmpty()) s += QLatin1String(sep) + v.trimmed();
    };
    add(", ", e.Numero);
    add(", ", e.Referencia);
    add(" - ", e.Bairro);
    add(" - ", e.Municipio);
    add(" - ", e.Uf);
    add(" - ", e.Cep);
    // Without a street the text begins with a separator: number 12 and state SP give ", 12 - SP",
    // cut here to "12 - SP".
    if (s.startsWith(QLatin1String(", "))) s.remove(0, 2);
    if (s.startsWith(QLatin1String(" - "))) s.remove(0, 3);
    return s;
}

bool ShowsInterest(const TRow& r, const TOptions& o)
{
    return !o.FromPayables && o.Juros && !o.MostrarConta && ChequesRules::IsVoltouFamily(r.Status);
}

Currency RowInterest(const TRow& r, const TOptions& o)
{
    if (!ShowsInterest(r, o)) return Currency();
    // Today loses its time of day, so it counts as a whole date; a result that is no number
    // becomes 0 days.
    const int dias = FuncoesU::WholeDaysBetweenText(r.Movimento, std::floor(o.Today)).toInt();
    return ChequeAcoesRules::ReturnedInterest(r.Valor, o.TaxaCheque, dias);
}

TTotals Totals(const QList<TRow>& rows, const TOptions& o)
{
    TTotals t;
    for (const TRow& r : rows) {
        // A new group starts whenever Empresa changes, so rows must come sorted by it: own,
        // third-party, own would give three groups, two with the same caption.
        if (t.Groups.isEmpty() || t.Groups.last().Empresa != r.Empresa) {
            TGroup g;
            g.Empresa = r.Empresa;
            g.Caption = r.Empresa ? QStringLiteral("CHEQUES DA EMPRESA") : QStringLiteral("CHEQUES DE TERCEIROS");
            t.Groups << g;
        }
        // Taken only after the append, which can move the groups in memory and leave an earlier
        // reference dangling.
        TGroup& g = t.Groups.last();
        const Currency juros = RowInterest(r, o);
        ++g.Count;
        g.Valor += r.Valor;
        g.Juros += juros;
        g.Desconto += r.Desconto;
        g.Comissao += r.Comissao;
        ++t.Count;
        t.Valor += r.Valor;
        t.Juros += juros;
    }
    return t;
}

// Pads to three digits without cutting: 7 gives 007 and 1234 stays 1234.
QString CountText(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

} // namespace relChequesRules
