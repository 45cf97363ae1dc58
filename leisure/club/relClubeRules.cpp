/*
 * Builds the lines, titles and totals of the club's reports on cards, screenings, members and
 * blocked customers. A line builder turns the filter's options into SQL conditions, runs the query
 * and converts its columns, read by position, into display texts. A card's status is worked out
 * after the query and so filtered there, and screenings are sorted again in memory by group.
 * TCardCounts then tallies the texts that CardLines produced, so the wording of the two must stay
 * in step. The current day comes in as a parameter where a report needs it.
 */
#include "leisure/club/relClubeRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace relClubeRules {

namespace {

const QString kMoney = QStringLiteral("###,###,##0.00");

// Accepts a date, a timestamp or a plain day number and cuts off the time, so values compare as
// whole days: 45000.75 becomes 45000. Null gives no date, which callers must tell apart from day
// 0.
std::optional<rtl::TDateTime> Day(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return std::nullopt;
    if (v.metaType().id() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime) return rtl::DateOf(rtl::QDateTimeToDateTime(v.toDateTime()));
    return rtl::DateOf(v.toDouble());
}

QString DayText(const std::optional<rtl::TDateTime>& d) { return d ? rtl::DateToStr(*d) : QString(); }

// Null stays blank, so a missing amount looks different from a fee of zero.
QString Money(const QVariant& v) { return v.isNull() ? QString() : rtl::FormatFloat(kMoney, v.toDouble()); }

// Pads numeric text by the mask: "12" with nine zeros gives "000000012". Text that is not a
// number, blank included, comes back trimmed but otherwise as stored.
QString Numbered(const QVariant& v, const QString& mask)
{
    const QString t = v.toString().trimmed();
    bool ok = false;
    const double n = t.toDouble(&ok);
    return ok ? rtl::FormatFloat(mask, n) : t;
}

// Shows both names as "fantasia / name", but a single one when the other is blank or the two are
// equal after trimming.
QString Client(const QVariant& fantasia, const QVariant& name)
{
    const QString f = fantasia.toString().trimmed(), n = name.toString().trimmed();
    if (f.isEmpty()) return n;
    return f == n || n.isEmpty() ? f : f + QStringLiteral(" / ") + n;
}

QVariantList PeriodParams(const TPeriod& p)
{
    // Start must be set, so callers test it first. Without an end the period is the single start
    // day, and both bounds belong to the BETWEEN.
    return {MoneyRows::When(rtl::DateOf(*p.Start)), MoneyRows::When(rtl::DateOf(p.End.value_or(*p.Start)))};
}

} // namespace

QString FooterText(const QString& login)
{
    // Only the letters after the first are lowered: "ADMIN" prints as "Admin", while "admin" stays
    // as it is.
    return QStringLiteral("Relatório Impresso por: ") + login.left(1) + login.mid(1).toLower();
}

// The last day of a one-month period counted from start: 01/03 gives 31/03 and 15/03 gives 14/04.
rtl::TDateTime PeriodEnd(rtl::TDateTime start) { return rtl::IncMonth(rtl::DateOf(start), 1) - 1; }

// ---- Cards ---------------------------------------------------------------------------------

QList<TCardLine> CardLines(TDatabase& db, const TCardFilter& f, rtl::TDateTime today)
{
    // The columns are read below as r[0] to r[8], so a change in their order must be carried into
    // the loop. The last one is the paid flag of the card's oldest receivable, null when there is
    // none.
    QString sql = QStringLiteral(
        "SELECT k.CARTEIRINHA_INICIO, k.CARTEIRINHA_VALOR, k.CARTEIRINHA_VALIDADE, k.CARTEIRINHA_PASSAPORTE, "
        "CASE WHEN k.CARTEIRINHA_RETIRADA IS NULL THEN 'NÃO' ELSE 'SIM' END, k.CARTEIRINHA_NB, c.FANTASIA, "
        "c.NOME_RAZAO, (SELECT FIRST 1 r.BO_RECEBIDA FROM RECEBER r WHERE r.CARTEIRINHA_CODIGO = "
        "k.CARTEIRINHA_CODIGO ORDER BY r.REC_CODIGO) "
        "FROM CAD_CARTEIRINHA k LEFT JOIN CLIENTES c ON c.COD_CLIENTE = k.COD_CLIENTE WHERE 1 = 1 ");
    QVariantList params;
    // The same column serves the period filter and the sort order, so a report by validity is also
    // sorted by validity.
    const QString dateColumn =
        f.ByValidity ? QStringLiteral("k.CARTEIRINHA_VALIDADE") : QStringLiteral("k.CARTEIRINHA_INICIO");
    if (f.Period.Start) {
        sql += QStringLiteral("AND ") + dateColumn + QStringLiteral(" BETWEEN ? AND ? ");
        params << PeriodParams(f.Period);
    }
    if (!f.Entregues) sql += QStringLiteral("AND (k.CARTEIRINHA_RETIRADA IS NULL OR k.CARTEIRINHA_RETIRADA <> 'SIM') ");
    if (!f.NaoEntregues) sql += QStringLiteral("AND k.CARTEIRINHA_RETIRADA IS NOT NULL ");
    if (f.NB) sql += QStringLiteral("AND k.CARTEIRINHA_NB = 'S' ");
    sql += QStringLiteral("ORDER BY ") + dateColumn;
    QList<TCardLine> lines;
    const rtl::TDateTime day = rtl::DateOf(today);
    for (const QVariantList& r : data::CachedRows(db, sql, params)) {
        const auto start = Day(r[0]), validity = Day(r[2]);
        TCardLine l;
        // Expiry is tested first, so a paid card past its date is VENCIDA. Validity equal to today
        // is not yet expired. A card counts as PENDENTE when its receivable is unpaid and also
        // when it has no receivable.
        if (validity && *validity < day) l.Status = QStringLiteral("VENCIDA");
        else if (r[8].toString() != QLatin1String("S")) l.Status = QStringLiteral("PENDENTE");
        else l.Status = QStringLiteral("ATIVA");
        // The status does not exist as a column, so these three options can only be applied here,
        // after the rows are read.
        if ((l.Status == QLatin1String("VENCIDA") && !f.Vencidas) ||
            (l.Status == QLatin1String("ATIVA") && !f.Ativas) ||
            (l.Status == QLatin1String("PENDENTE") && !f.Pendentes))
            continue;
        l.Inicio = DayText(start);
        l.Valor = Money(r[1]);
        l.Validade = DayText(validity);
        if (start && validity) {
            // Rounded years are shown unless they come to "00"; then days are shown with both ends
            // counted. 600 days is 1.64 and prints "02 Ano(s)", while 30 days is 0.08 and prints
            // "31 Dia(s)".
            const double days = *validity - *start;
            const QString years = rtl::FormatFloat(QStringLiteral("00"), days / 365.0);
            l.Tempo = years == QLatin1String("00")
                          ? rtl::FormatFloat(QStringLiteral("00"), days + 1) + QStringLiteral(" Dia(s)")
                          : years + QStringLiteral(" Ano(s)");
        }
        // The last valid day is counted: a card that ends today still shows "01 Dia(s)", and an
        // expired one stops at "00".
        if (validity)
            l.Restante =
                rtl::FormatFloat(QStringLiteral("00"), std::max(0.0, *validity + 1 - day)) + QStringLiteral(" Dia(s)");
        l.Numero = Numbered(r[3], QStringLiteral("000000000"));
        // This is the card's own N.B. mark and has nothing to do with the status PENDENTE, which
        // comes from payment. Either may occur without the other.
        l.Pending = r[5].toString() == QLatin1String("S");
        const bool delivered = r[4].toString() == QLatin1String("SIM");
        l.Entregue = l.Pending ? (delivered ? QStringLiteral("N.B-ENT.") : QStringLiteral("N.B-NÃO")) : r[4].toString();
        l.Cliente = Client(r[6], r[7]);
        lines << l;
    }
    return lines;
}

QString CardTitle(const TCardFilter& f)
{
    // Without a start there is no period to print. With one, a missing end repeats the start,
    // matching the single day that PeriodParams queries.
    if (!f.Period.Start)
        return f.ByValidity ? QStringLiteral("RELATÓRIO GERAL DE CARTEIRINHAS ORDENADO POR VALIDADE")
                            : QStringLiteral("RELATÓRIO GERAL DE CARTEIRINHAS");
    return (f.ByValidity ? QStringLiteral("RELATÓRIO DE CARTEIRINHAS C/ VALIDADE DE ")
                         : QStringLiteral("RELATÓRIO DE CARTEIRINHAS DE ")) +
           rtl::DateToStr(*f.Period.Start) + QStringLiteral(" À ") +
           rtl::DateToStr(f.Period.End.value_or(*f.Period.Start));
}

void TCardCounts::Count(const TCardLine& l)
{
    ++Total;
    // Each line falls into exactly one of the three states, so they add up to Total. The last
    // branch takes whatever is neither ATIVA nor VENCIDA.
    if (l.Status == QLatin1String("ATIVA")) ++Ativas;
    else if (l.Status == QLatin1String("VENCIDA")) ++Vencidas;
    else ++Pendentes;
    // Both spellings of a delivered card count, the plain one and the one with the N.B. mark. NB
    // is tallied separately and overlaps these two.
    if (l.Entregue == QLatin1String("SIM") || l.Entregue == QLatin1String("N.B-ENT.")) ++Entregues;
    else ++NaoEntregues;
    if (l.Pending) ++NB;
}

QString TCardCounts::Text() const
{
    // Pads to at least four digits: 7 becomes "0007". The total comes first without a label of its
    // own.
    auto n = [](int v) { return QStringLiteral("%1").arg(v, 4, 10, QLatin1Char('0')); };
    return n(Total) + QStringLiteral(" Ativas: ") + n(Ativas) + QStringLiteral(" Venc.: ") + n(Vencidas) +
           QStringLiteral(" Pendentes: ") + n(Pendentes) + QStringLiteral(" Entregues: ") + n(Entregues) +
           QStringLiteral(" Ñ.Entregues: ") + n(NaoEntregues) + QStringLiteral(" N.B.: ") + n(NB);
}

// ---- Screenings ----------------------------------------------------------------------------

QList<TScreeningLine> ScreeningLines(TDatabase& db, const TScreeningFilter& f, rtl::TDateTime today)
{
    // Starts from the membership rows and joins the exams to the left, so people without an exam
    // are listed too, with null exam columns. As in CardLines, the loop reads the columns by
    // position.
    QString sql = QStringLiteral(
        "SELECT (SELECT MAX(k.CARTEIRINHA_PASSAPORTE) FROM CAD_CARTEIRINHA k WHERE k.COD_CLIENTE = d.COD_CLIENTE_DEP), "
        "d.DEPENDENTESCLUB_CODIGO, c.NOME_RAZAO, c.FANTASIA, d.DEPENDENTESCLUB_PARENTESTO, "
        "CASE WHEN d.DEPENDENTESCLUB_CONVIDADO = 0 THEN CASE WHEN d.DEPENDENTESCLUB_PARENTESTO = 'TITULAR' THEN "
        "'TITULAR' ELSE 'DEPENDENTE' END WHEN d.DEPENDENTESCLUB_PARENTE = 'SIM' THEN 'PARENTE' ELSE 'CONVIDADO' END "
        "AS ASSOCIACAO, t.TRIAGEM_MEDICO, t.TRIAGEM_DTEXAME, t.TRIAGEM_VALIDADE, t.TRIAGEM_VALOR, "
        "t.TRIAGEM_RESULTADO, t.TRIAGEM_APROVADO, r.REC_CODIGO, r.BO_RECEBIDA "
        "FROM CAD_DEPENDENTESCLUB d LEFT JOIN CLIENTES c ON c.COD_CLIENTE = d.COD_CLIENTE_DEP "
        "LEFT JOIN CAD_TRIAGEM t ON t.COD_CLIENTE = d.COD_CLIENTE_DEP ");
    // This text continues the ON clause of the CAD_TRIAGEM join, so it must be appended before the
    // next join. It keeps just the exam with the highest code per person; placed in the WHERE
    // clause it would also drop people who have no exam.
    if (f.NaoListar)
        sql += QStringLiteral("AND t.TRIAGEM_CODIGO = (SELECT MAX(x.TRIAGEM_CODIGO) FROM CAD_TRIAGEM x WHERE "
                              "x.COD_CLIENTE = d.COD_CLIENTE_DEP) ");
    // Joining only the receivable with the lowest code keeps an exam with several receivables from
    // appearing more than once.
    sql += QStringLiteral("LEFT JOIN RECEBER r ON r.REC_CODIGO = (SELECT MIN(y.REC_CODIGO) FROM RECEBER y WHERE "
                          "y.TRIAGEM_CODIGO = t.TRIAGEM_CODIGO) WHERE 1 = 1 ");
    // The placeholders are positional: values must be appended in the order in which their
    // conditions join the SQL.
    QVariantList params;
    const QString dateColumn =
        f.ByValidity ? QStringLiteral("t.TRIAGEM_VALIDADE") : QStringLiteral("t.TRIAGEM_DTEXAME");
    if (f.Period.Start) {
        sql += QStringLiteral("AND ") + dateColumn + QStringLiteral(" BETWEEN ? AND ? ");
        params << PeriodParams(f.Period);
    }
    // Both payment conditions let a null flag through, so rows without a receivable are governed
    // by SemCobranca alone.
    if (!f.Recebidas) sql += QStringLiteral("AND (r.BO_RECEBIDA IS NULL OR r.BO_RECEBIDA <> 'S') ");
    if (!f.AReceber) sql += QStringLiteral("AND (r.BO_RECEBIDA IS NULL OR r.BO_RECEBIDA <> 'N') ");
    if (!f.SemCobranca) sql += QStringLiteral("AND r.REC_CODIGO IS NOT NULL ");
    // COALESCE turns a null kinship into blank text; a bare comparison with null would be unknown
    // and drop the row.
    if (!f.Titular) sql += QStringLiteral("AND COALESCE(d.DEPENDENTESCLUB_PARENTESTO, '') <> 'TITULAR' ");
    if (!f.Dependente)
        sql += QStringLiteral("AND NOT (COALESCE(d.DEPENDENTESCLUB_PARENTESTO, '') <> 'TITULAR' AND "
                              "d.DEPENDENTESCLUB_CONVIDADO = 0) ");
    if (!f.Parente)
        sql += QStringLiteral(
            "AND NOT (COALESCE(d.DEPENDENTESCLUB_PARENTE, '') = 'SIM' AND d.DEPENDENTESCLUB_CONVIDADO = 1) ");
    if (!f.Convidado)
        sql += QStringLiteral(
            "AND NOT (COALESCE(d.DEPENDENTESCLUB_PARENTE, '') = 'NÃO' AND d.DEPENDENTESCLUB_CONVIDADO = 1) ");
    if (!f.Aprovadas) sql += QStringLiteral("AND COALESCE(t.TRIAGEM_APROVADO, '') <> 'SIM' ");
    if (!f.Reprovadas) sql += QStringLiteral("AND COALESCE(t.TRIAGEM_APROVADO, '') <> 'NÃO' ");
    if (!f.Aguardando) sql += QStringLiteral("AND COALESCE(t.TRIAGEM_APROVADO, '') <> '' ");
    // Expired means before today, so an exam valid until today belongs to AVencer. Rows without a
    // validity pass both tests, and with both options off they are the only ones left.
    if (!f.Vencidas) {
        sql += QStringLiteral("AND (t.TRIAGEM_VALIDADE >= ? OR t.TRIAGEM_VALIDADE IS NULL) ");
        params << MoneyRows::When(rtl::DateOf(today));
    }
    if (!f.AVencer) {
        sql += QStringLiteral("AND (t.TRIAGEM_VALIDADE < ? OR t.TRIAGEM_VALIDADE IS NULL) ");
        params << MoneyRows::When(rtl::DateOf(today));
    }
    sql += QStringLiteral("ORDER BY c.NOME_RAZAO, d.DEPENDENTESCLUB_CODIGO, t.TRIAGEM_CODIGO");

    // Holds the raw dates and group texts beside the display line, because the sort below needs
    // real dates and not formatted ones.
    struct TRow {
        TScreeningLine line;
        QString status, association, billing;
        std::optional<rtl::TDateTime> exam, validity;
    };
    QList<TRow> rows;
    const rtl::TDateTime day = rtl::DateOf(today);
    for (const QVariantList& r : data::CachedRows(db, sql, params)) {
        TRow row;
        row.exam = Day(r[7]);
        row.validity = Day(r[8]);
        const QString approved = r[11].toString();
        // Expiry outranks the exam's outcome. "NÃO" is compared as a QStringLiteral because
        // QLatin1String would misread the UTF-8 bytes of its accented letter. A person without an
        // exam ends up as AGUARDANDO.
        if (row.validity && *row.validity < day) row.status = QStringLiteral("VENCIDA");
        else if (approved == QLatin1String("SIM")) row.status = QStringLiteral("APROVADO");
        else if (approved == QStringLiteral("NÃO")) row.status = QStringLiteral("REPROVADO");
        else row.status = QStringLiteral("AGUARDANDO");
        // The receivable's key is tested before its flag: a null key means nothing was billed,
        // while a receivable with any flag other than 'S' is still to be received.
        row.billing = r[12].isNull()                           ? QStringLiteral("SEM COBRANÇA")
                      : r[13].toString() == QLatin1String("S") ? QStringLiteral("RECEBIDA")
                                                               : QStringLiteral("À RECEBER");
        row.association = r[5].toString();
        TScreeningLine& l = row.line;
        l.DtExame = DayText(row.exam);
        l.Valor = Money(r[9]);
        l.Validade = DayText(row.validity);
        if (row.exam && row.validity)
            l.Tempo = rtl::FormatFloat(QStringLiteral("00"), *row.validity - *row.exam) + QStringLiteral(" Dia(s)");
        // Unlike the cards, the last day is not counted here: an exam valid until today shows "00
        // Dia(s)".
        if (row.validity)
            l.Restante =
                rtl::FormatFloat(QStringLiteral("00"), std::max(0.0, *row.validity - day)) + QStringLiteral(" Dia(s)");
        l.Cliente = Client(r[3], r[2]);
        l.Carteirinha = r[0].isNull() ? QString() : Numbered(r[0], QStringLiteral("000000000"));
        const QString statusShown =
            row.status == QLatin1String("VENCIDA")
                ? (approved == QLatin1String("SIM") ? QStringLiteral("VENC/APROV.") : QStringLiteral("VENC/REPROV."))
                : row.status;
        // The value used for grouping moves to the group heading, and its column shows the billing
        // instead. When grouping by billing, both columns keep their own content.
        l.StatusColumn = f.GroupBy == TGroupBy::Status ? row.billing : statusShown;
        l.AssociacaoColumn = f.GroupBy == TGroupBy::Associacao ? row.billing : row.association;
        l.Group = f.GroupBy == TGroupBy::Status       ? row.status
                  : f.GroupBy == TGroupBy::Associacao ? row.association
                                                      : row.billing;
        rows << row;
    }
    // By the group, then by the date chosen (rows without one first).
    std::stable_sort(rows.begin(), rows.end(), [&](const TRow& a, const TRow& b) {
        // QString compares by character code, so the billing groups come out as RECEBIDA, SEM
        // COBRANÇA, À RECEBER, since "À" lies after the plain letters. The sort is stable: rows
        // equal in group and date keep the query's order by name.
        if (a.line.Group != b.line.Group) return a.line.Group < b.line.Group;
        const auto& da = f.ByValidity ? a.validity : a.exam;
        const auto& db_ = f.ByValidity ? b.validity : b.exam;
        return da.value_or(0) < db_.value_or(0);
    });
    QList<TScreeningLine> lines;
    for (const TRow& r : rows) lines << r.line;
    return lines;
}

QString ScreeningTitle(const TScreeningFilter& f)
{
    if (!f.Period.Start) return QStringLiteral("RELATÓRIO DE TRIAGEM DE PELE");
    return (f.ByValidity ? QStringLiteral("RELATÓRIO DE EXAMES C/ VALIDADE DE ")
                         : QStringLiteral("RELATÓRIO DE EXAMES REALIZADOS DE ")) +
           rtl::DateToStr(*f.Period.Start) + QStringLiteral(" À ") +
           rtl::DateToStr(f.Period.End.value_or(*f.Period.Start));
}

// ---- Members -------------------------------------------------------------------------------

QList<TMemberLine> MemberLines(TDatabase& db, const TMembersFilter& f)
{
    // Both inner joins require ATIVO, so a person is left out when either he or his holder is not
    // active. The guest tests come first in TIPO and win over the holder test.
    QString sql = QStringLiteral(
        "SELECT CASE WHEN d.DEPENDENTESCLUB_CONVIDADO = 1 AND d.DEPENDENTESCLUB_PARENTE = 'SIM' THEN "
        "'CONVIDADO PARENTE' WHEN d.DEPENDENTESCLUB_CONVIDADO = 1 THEN 'CONVIDADO AMIGO' WHEN d.COD_CLIENTE_DEP = "
        "d.COD_CLIENTE THEN 'ASSOCIADO  TITULAR' ELSE 'ASSOCIADO DEPENDENTE' END AS TIPO, m.NOME_RAZAO, "
        "m.CLI_BLOQUEADO, h.NOME_RAZAO, d.DEPENDENTESCLUB_PARENTESTO, d.DEPENDENTESCLUB_NOVAENTRADA, "
        "(SELECT FIRST 1 a.ACESSOCLUB_DATA FROM CAD_ACESSOCLUB a WHERE a.COD_CLIENTE = d.COD_CLIENTE_DEP ORDER BY "
        "a.ACESSOCLUB_CODIGO DESC), (SELECT FIRST 1 k.CARTEIRINHA_PASSAPORTE FROM CAD_CARTEIRINHA k WHERE "
        "k.COD_CLIENTE = d.COD_CLIENTE_DEP ORDER BY k.CARTEIRINHA_VALIDADE DESC), "
        "CASE WHEN d.COD_CLIENTE_DEP = d.COD_CLIENTE THEN 1 ELSE 0 END "
        "FROM CAD_DEPENDENTESCLUB d JOIN CLIENTES m ON m.COD_CLIENTE = d.COD_CLIENTE_DEP AND m.CLI_STATUS = 'ATIVO' "
        "JOIN CLIENTES h ON h.COD_CLIENTE = d.COD_CLIENTE AND h.CLI_STATUS = 'ATIVO' WHERE 1 = 1 ");
    const QString holder = QStringLiteral("d.COD_CLIENTE_DEP = d.COD_CLIENTE");
    const QString dependant =
        QStringLiteral("(d.DEPENDENTESCLUB_CONVIDADO = 0 AND d.COD_CLIENTE_DEP <> d.COD_CLIENTE)");
    // A null, blank or 'N' flag counts as not blocked.
    const QString active = QStringLiteral("COALESCE(m.CLI_BLOQUEADO, 'N') IN ('', 'N')");
    const QString blocked = QStringLiteral("m.CLI_BLOQUEADO = 'S'");
    // An unticked option adds one NOT condition to the WHERE clause; with all options ticked the
    // query runs without extra conditions.
    auto without = [&](const QString& c) { sql += QStringLiteral("AND NOT (") + c + QStringLiteral(") "); };
    if (!f.TitularesAtivos) without(holder + QStringLiteral(" AND ") + active);
    if (!f.DependentesAtivos) without(dependant + QStringLiteral(" AND ") + active);
    if (!f.TitularesInativos) without(holder + QStringLiteral(" AND ") + blocked);
    if (!f.DependentesInativos) without(dependant + QStringLiteral(" AND ") + blocked);
    if (!f.ConvidadosAmigo)
        without(QStringLiteral("d.DEPENDENTESCLUB_CONVIDADO = 1 AND d.DEPENDENTESCLUB_PARENTE = 'NÃO'"));
    if (!f.ConvidadoParente)
        without(QStringLiteral("d.DEPENDENTESCLUB_CONVIDADO = 1 AND d.DEPENDENTESCLUB_PARENTE = 'SIM'"));
    // Sorts by position, by TIPO and then by the member's name, so these must stay the first two
    // columns. The double space in 'ASSOCIADO  TITULAR' puts holders ahead of dependants by
    // character code.
    sql += QStringLiteral("ORDER BY 1, 2");
    QList<TMemberLine> lines;
    for (const QVariantList& r : data::CachedRows(db, sql)) {
        TMemberLine l;
        l.Tipo = r[0].toString();
        l.Nome = r[1].toString();
        l.Status = r[2].toString() == QLatin1String("S") ? QStringLiteral("INATIVO") : QStringLiteral("ATIVO");
        // On the holder's own row the column stays blank instead of repeating his name.
        l.Titular = r[8].toInt() == 1 ? QString() : r[3].toString();
        l.Parentesco = r[4].toString().trimmed().isEmpty() ? QStringLiteral("NÃO INFORMADO") : r[4].toString();
        // The later of the last entry and the day of free entry.
        const auto access = Day(r[6]), free = Day(r[5]);
        // Either date may be missing: an entry on 10/03 with free entry on 12/03 shows 12/03, a
        // single date is shown as it is, and none gives blank text.
        l.UltimoAcesso = DayText(free && (!access || *free > *access) ? free : access);
        l.Carteirinha = r[7].isNull() ? QString() : Numbered(r[7], QStringLiteral("000000000"));
        lines << l;
    }
    return lines;
}

// ---- Blocked customers ---------------------------------------------------------------------

QList<TBlockedLine> BlockedLines(TDatabase& db, const TBlockedFilter& f)
{
    QString sql = QStringLiteral("SELECT NOME_RAZAO, COALESCE(CELULAR, TELEFONE_RESIDENCIAL), OBSERVACAO, "
                                 "CLI_MOTIVOBLOQ FROM CLIENTES WHERE CLI_STATUS = 'ATIVO' AND CLI_BLOQUEADO = 'S' ");
    // The last entry pairs Outros with blank text, which the COALESCE below also makes of a null
    // reason.
    const std::pair<bool, const char*> reasons[] = {{f.Portaria, "PORTARIA"},     {f.Vencido, "TIT.VENCIDO"},
                                                    {f.Cancelado, "CANCELADO"},   {f.Transferido, "TRANSFERIDO"},
                                                    {f.Financeiro, "FINANCEIRO"}, {f.Outros, ""}};
    // Each unticked reason excludes its own rows. The reasons are fixed literals from the table
    // above, so they go straight into the SQL text and the query needs no parameters.
    for (const auto& [ticked, reason] : reasons)
        if (!ticked) sql += QStringLiteral("AND COALESCE(CLI_MOTIVOBLOQ, '') <> '%1' ").arg(QLatin1String(reason));
    sql +=
        f.ByReason ? QStringLiteral("ORDER BY CLI_MOTIVOBLOQ DESC, NOME_RAZAO") : QStringLiteral("ORDER BY NOME_RAZAO");
    QList<TBlockedLine> lines;
    for (const QVariantList& r : data::CachedRows(db, sql))
        lines << TBlockedLine{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()};
    return lines;
}

} // namespace relClubeRules
