/*
 * Turns the rows and the console snapshot into the texts and totals of the receivables list. The
 * functions hold no state and read no database: the same input gives the same result however often
 * a page is drawn. Groups adds up the rows per customer and FooterTexts formats one such group,
 * while Summary works from the numbers shown in the console's boxes and not from the rows. The
 * lists returned by ColumnHeaders, FooterTexts and InterestNote are read by position, so their
 * order is part of the contract.
 */
#include "finance/receivables/relReceberRules.h"

#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>

using rtl::Currency;

namespace RelReceberRules {

namespace {
const QString kMoney = QStringLiteral("###,###,##0.00");
bool HasDate(const QString& box)
{
    const QString t = box.trimmed();
    // An untouched mask "  /  /  " trims to "/  /" and counts as empty; any other text needs at
    // least one digit.
    return !t.isEmpty() && t != QLatin1String("/  /") && t.contains(QRegularExpression(QStringLiteral("\\d")));
}
// 0 stands for no date and must not reach DateToStr, which would print the base date of the
// calendar.
QString Date(rtl::TDateTime d) { return d == 0 ? QString() : rtl::DateToStr(d); }
} // namespace

QString PeriodLine(const TConsole& c)
{
    QString s = HasDate(c.Inicio) && HasDate(c.Fim)
                    ? QStringLiteral("Período: ") + c.Inicio.trimmed() + QStringLiteral(" à ") + c.Fim.trimmed()
                    : QStringLiteral("Período: Todos");
    if (c.Cliente.trimmed() != QLatin1String("TODOS") && !c.Cliente.trimmed().isEmpty())
        s += QStringLiteral(" - (CLIENTE: ") + c.Cliente.trimmed() + QLatin1Char(')');
    return s;
}

QStringList ColumnHeaders(const TConsole& c)
{
    QStringList h = {c.Cacambas ? QStringLiteral("OS nº") : QStringLiteral("NF nº"), QStringLiteral("Parc."),
                     c.Recebidas ? QStringLiteral("Dt.Cobr/Ven.") : QStringLiteral("Data Venda"),
                     QStringLiteral("Vlr. Receber")};
    // The interest header is left out, not blanked, so the later headers move up one place and the
    // caller's column list must drop its interest column too.
    if (c.Juros) h << QStringLiteral("Jur./desc");
    h << QStringLiteral("Valor Recebido") << QStringLiteral("Dt.Vcto./Pgto") << QStringLiteral("Recibo")
      << QStringLiteral("Boleto") << (c.Identificacao ? QStringLiteral("Usuário") : QStringLiteral("Descrição"))
      << QStringLiteral("Tp.Cobrança");
    return h;
}

// An open row, "N", shows its sale date here and its due date in PaidColumn. Any other value
// counts as received: this column then shows the collection due date, or the plain due date when
// that is 0.
QString DueColumn(const TLinha& l)
{
    if (l.BoRecebida == QLatin1String("N")) return Date(l.DtVenda);
    return Date(l.DtVencCobranca != 0 ? l.DtVencCobranca : l.DtVencimento);
}

// The counterpart of DueColumn: the due date while the row is open, the moment of payment once it
// is received.
QString PaidColumn(const TLinha& l)
{
    if (l.BoRecebida == QLatin1String("N")) return Date(l.DtVencCobranca != 0 ? l.DtVencCobranca : l.DtVencimento);
    return l.DtPgto == 0 ? QString() : rtl::FormatDateTime(QStringLiteral("dd/mm/yy hh:nn"), l.DtPgto);
}

QString LastColumn(const TLinha& l, bool identificacao)
{
    if (!identificacao) return l.Descricao;
    // For example login "ana" with receipt 57 gives "ana (57)"; without a receipt number the login
    // stands alone.
    return l.RectoCodigo > 0 ? QStringLiteral("%1 (%2)").arg(l.Login).arg(l.RectoCodigo) : l.Login;
}

bool StruckThrough(const TLinha& l) { return l.VlRestante > Currency(); }

QString InterestMinusDiscount(const TLinha& l)
{
    // Negative when the discount is larger: interest 2.00 and discount 5.00 give -3.00.
    return rtl::FormatCurr(QStringLiteral("########0.00"), l.VlJuros - l.VlDesconto);
}

// Compares each row only with the group before it, so the rows must arrive sorted by name; a name
// that returns later opens a second group. Interest is rounded row by row: three rows of 0.004 add
// up to 0.00, not 0.01.
QList<TGrupo> Groups(const QList<TLinha>& rows)
{
    QList<TGrupo> out;
    for (int i = 0; i < rows.size(); ++i) {
        const TLinha& l = rows[i];
        if (out.isEmpty() || out.last().Cliente != l.NomeRazao) {
            out.append(TGrupo{});
            out.last().Cliente = l.NomeRazao;
            // The credit belongs to the customer and is repeated on the rows, so it is taken from
            // the first row and not added up.
            out.last().Credito = l.Credito;
        }
        TGrupo& g = out.last();
        g.Linhas << i;
        g.Total = g.Total + l.VlDivida;
        // The printed value is what adds up, so the footer matches the column.
        g.JurosDesc = g.JurosDesc + rtl::RoundCents(l.VlJuros - l.VlDesconto);
        g.Recebido = g.Recebido + l.VlRecebido;
    }
    return out;
}

bool Shaded(int indexInGroup) { return indexInGroup % 2 == 1; }

// Six texts in fixed places. Without interest the third and the last are empty but still there, so
// the indexes of the others do not move.
QStringList FooterTexts(const TGrupo& g, bool juros)
{
    // The count is padded to three digits: 7 rows print as 007.
    return {rtl::FormatCurr(QStringLiteral("000"), Currency(int(g.Linhas.size()))),
            rtl::FormatCurr(kMoney, g.Total),
            juros ? rtl::FormatCurr(kMoney, g.JurosDesc) : QString(),
            rtl::FormatCurr(kMoney, g.Recebido),
            rtl::FormatCurr(kMoney, g.Credito),
            juros ? rtl::FormatCurr(kMoney, g.DebitoTotal()) : QString()};
}

QString CustomerLine(const TCliente& c, bool fantasia, bool telefones)
{
    QString s = fantasia ? c.Fantasia.trimmed() : c.NomeRazao.trimmed();
    // Skips blank values, so that no doubled slash appears between the parts.
    auto add = [&](const QString& v) {
        if (!v.trimmed().isEmpty()) s += QLatin1Char('/') + v.trimmed();
    };
    if (telefones) {
        add(c.Celular);
        add(c.Telefone);
    }
    add(c.Email);
    if (!c.Endereco.trimmed().isEmpty()) {
        // Number and district are only added behind a street: "Rua A" without a number in Centro
        // gives "/Rua A, S/N - Centro".
        s += QLatin1Char('/') + c.Endereco.trimmed() +
             (c.Numero.trimmed().isEmpty() ? QStringLiteral(", S/N") : QStringLiteral(", ") + c.Numero.trimmed());
        if (!c.BairroNome.trimmed().isEmpty()) s += QStringLiteral(" - ") + c.BairroNome.trimmed();
        else if (!c.Bairro.trimmed().isEmpty()) s += QStringLiteral(" - ") + c.Bairro.trimmed();
    }
    return s;
}

// Groups needs equal names side by side, so each result built here starts with NOME_RAZAO.
// "receber.nf" gives "NOME_RAZAO,NF".
QString PrintSort(const QString& campoOrdem)
{
    QString c = campoOrdem.trimmed().toUpper();
    if (c.startsWith(QLatin1String("RECEBER."))) c = c.mid(8);
    // The caller's text is returned unchanged, with its prefix and whatever follows the name.
    if (c.startsWith(QLatin1String("NOME_RAZAO"))) return campoOrdem;
    return c == QLatin1String("NF") ? QStringLiteral("NOME_RAZAO,NF") : QStringLiteral("NOME_RAZAO,DT_VENDA");
}

// "-1.234,56" is collected as "1234,56", becomes "1234.56" and returns as -1234.56. Other
// characters, such as a currency sign, are dropped.
Currency ReadNumber(const QString& text)
{
    QString digits;
    bool negative = false;
    for (QChar ch : text) {
        // A minus counts only before the first digit or comma.
        if (ch.isDigit() || ch == QLatin1Char(',')) digits += ch;
        else if (ch == QLatin1Char('-') && digits.isEmpty()) negative = true;
    }
    if (digits.isEmpty()) return Currency();
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    const Currency v(digits.toDouble());
    return negative ? -v : v;
}

// With interest, a total of 1.000,00, interest of 20,00 and a discount of 5,00 give 15,00 and a
// net total of 1.015,00. Without it the gross text is repeated for the net and open amounts, and
// the Liqui box is not used.
TResumo Summary(const TConsole& c)
{
    TResumo r;
    const Currency total = ReadNumber(c.TotalContas), juros = ReadNumber(c.JurosTotal), desc = ReadNumber(c.Desc);
    r.TotalBruto = c.TotalContas.trimmed();
    r.Recebido = c.Recebidos.trimmed();
    if (c.Juros) {
        r.JurosDesc = rtl::FormatCurr(kMoney, juros - desc);
        r.TotalLiquido = rtl::FormatCurr(kMoney, total + juros - desc);
        r.AReceber = rtl::FormatCurr(kMoney, ReadNumber(c.Liqui));
    } else {
        r.JurosDesc = QStringLiteral("0,00");
        r.TotalLiquido = r.TotalBruto;
        r.AReceber = r.TotalBruto;
    }
    return r;
}

QStringList InterestNote(double pcMes)
{
    // Written as a negated test so that a NaN rate also gives the three empty texts.
    if (!(pcMes > 0)) return {QString(), QString(), QString()};
    return {QStringLiteral("O juro cobrado, é de"),
            rtl::FormatCurr(QStringLiteral("0.##"), Currency(pcMes)) + QLatin1Char('%'), QStringLiteral("ao mês.")};
}

} // namespace RelReceberRules
