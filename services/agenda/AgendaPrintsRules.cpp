/*
 * Supplies the statements and texts for the prints of the schedule: the report of appointments,
 * the term for a day's booking, the kiosk declaration and the hall contract. The functions share
 * no changing state, and only LogoFile reads the database; the others turn their arguments into
 * strings. For the report, ScopeOf picks the scope and ReportSql builds the matching statement,
 * whose parameters the caller has to bind.
 */
#include "services/agenda/AgendaPrintsRules.h"

#include "core/Funcoes/ExtensoU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/Currency.h"
#include "platform/win/Paths.h"

namespace AgendaPrintsRules {

QString LogoFile(TDatabase& db)
{
    const QString file = db.QueryValue(QStringLiteral("SELECT FIRST 1 IMAGEM FROM EMPRESA")).toString().trimmed();
    // A null or blank name gives an empty result and is not mapped, so the caller can test for "no
    // logo".
    return file.isEmpty() ? QString() : win::MapPath(file);
}

TScope ScopeOf(int professional, bool grouped)
{
    // A chosen professional wins over grouping: (7, true) gives Professional, while (0, true)
    // gives AllGrouped.
    if (professional != 0) return TScope::Professional;
    return grouped ? TScope::AllGrouped : TScope::AllUngrouped;
}

QString ReportSql(TScope scope)
{
    // The left joins keep appointments that have no matching professional or user. The period
    // takes only those lying wholly inside it: when it ends at 18:00, one from 17:30 to 18:30 is
    // left out.
    QString sql =
        QStringLiteral("select cad_horario.*, funcionario.nm_funcionario, usuarios.login as usuario from cad_horario "
                       "left join funcionario on (funcionario.cod_funcionario = cad_horario.cod_funcionario) "
                       "left join usuarios on (usuarios.codigo = cad_horario.usuario_codigo) "
                       "where cad_horario.horario_inicio >= :pInicio and cad_horario.horario_fim <= :pFim ");
    switch (scope) {
    case TScope::Professional:
        // The parameter :pProfissional exists in this scope only, so it is to be bound only here.
        sql += QStringLiteral("and cad_horario.cod_funcionario = :pProfissional order by cad_horario.horario_inicio");
        break;
    case TScope::AllGrouped:
        // Sorting by name first keeps the rows of one professional together, which a group break
        // relies on.
        sql += QStringLiteral("order by funcionario.nm_funcionario, cad_horario.horario_inicio");
        break;
    case TScope::AllUngrouped: sql += QStringLiteral("order by cad_horario.horario_inicio"); break;
    }
    return sql;
}

QString Status(bool confirmed, bool unavailable, bool calledOff, rtl::TDateTime end, rtl::TDateTime now)
{
    // Each later test overwrites the earlier ones, so their order is the priority, lowest first. A
    // confirmed booking whose end has passed reads REALIZADO, and DESMARCADO if it was also called
    // off. At the exact end time it does not yet count as past.
    QString s = QStringLiteral("AGENDADO");
    if (confirmed) s = QStringLiteral("CONFIRMADO");
    if (now > end) s = QStringLiteral("REALIZADO");
    if (unavailable) s = QStringLiteral("INDISPONÍVEL");
    if (calledOff) s = QStringLiteral("DESMARCADO");
    return s;
}

// Only the characters after the first are lowered; the first stays as stored: "MARIA" gives
// "Maria", but "maria" stays "maria".
QString FooterLogin(const QString& login) { return login.left(1) + login.mid(1).toLower(); }

// Compares the formatted days, so the time plays no part: 08:00 and 18:00 of one day are the same
// date.
bool SameDate(rtl::TDateTime from, rtl::TDateTime to)
{
    return rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), from) ==
           rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), to);
}

QString ReportTitle(rtl::TDateTime from, rtl::TDateTime to)
{
    QString t = QStringLiteral("RELATÓRIO DE HORÁRIOS");
    // The date joins the title only for a single day; a longer period leaves the title bare.
    if (SameDate(from, to)) t += QStringLiteral(" - ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), from);
    return t;
}

QString GroupText(bool grouped, const QString& professional, rtl::TDateTime from, rtl::TDateTime to)
{
    if (grouped) return QStringLiteral("Profissional: ") + professional;
    return QStringLiteral("Período: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), from) +
           QStringLiteral(" à ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), to);
}

QString PrintedAtText(rtl::TDateTime at)
{
    // In these masks "nn" stands for minutes, because "mm" is the month.
    return QStringLiteral("Data: ") + rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), at) +
           QStringLiteral(" Hora: ") + rtl::FormatDateTime(QStringLiteral("hh:nn:ss"), at);
}

QString TermSql(bool hall)
{
    // The first booking of the day: the day's stretch by its start, so the professional's index
    // serves it.
    QString sql = QStringLiteral(
        "select first 1 cad_horario.cod_cliente, cad_horario.horario_nome, cad_horario.horario_telefone, "
        "cad_horario.horario_descricao, cad_grupocli.grupocli_descricao");
    // These columns and the cad_bairro join further down hang on the same flag and must change
    // together, since the columns name that table.
    if (hall)
        sql += QStringLiteral(", cad_horario.horario_inicio, clientes.endereco_residencial, clientes.nr_residencial, "
                              "clientes.bairro_residencial, clientes.cpf_cnpj, cad_bairro.bairro_codigo, "
                              "cad_bairro.bairro_nome");
    sql += QStringLiteral(" from cad_horario "
                          "left join clientes on (clientes.cod_cliente = cad_horario.cod_cliente) "
                          "left join cad_grupocli on (cad_grupocli.grupocli_codigo = clientes.grupocli_codigo) ");
    if (hall) sql += QStringLiteral("left join cad_bairro on (cad_bairro.bairro_codigo = clientes.bairro_codigo) ");
    // The upper bound is exclusive, so a booking starting exactly at :pDiaSeguinte belongs to the
    // next day. The ordering is what makes "first 1" pick the earliest.
    sql += QStringLiteral("where cad_horario.cod_funcionario = :pFunc and cad_horario.horario_inicio >= :pDia "
                          "and cad_horario.horario_inicio < :pDiaSeguinte order by cad_horario.horario_inicio");
    return sql;
}

const QStringList& KioskDeclaration()
{
    // Built on the first call and then shared by reference. The text is already broken into lines,
    // so a longer wording may need its breaks moved.
    static const QStringList lines = {
        QStringLiteral(
            "    Eu declaro que me comprometo a assumir todas as responsabilidades quanto ao desaparecimento"),
        QStringLiteral("de materiais por mim utilizados tais como: - caixas térmicas; bebidas; vasilhames; etc. "),
        QStringLiteral(
            "    Tenho ciência que devo utilizar carvão na churrasqueira pois é proibido a utilização de lenha na"),
        QStringLiteral("mesma. E também que a decoração é limitada ao painel e mesas."),
        QStringLiteral("    Responsabilizo-me também pela boa conduta de meus convidados."),
        QStringLiteral("A não utilização do mesmo após assinatura desta, acarretará multa de R$50,00, exceto"),
        QStringLiteral("se informado com antecedência."),
    };
    return lines;
}

QString MonthName(int month)
{
    static const char* const names[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // The table counts from zero, so month 3 reads names[2], "Março". A month outside 1 to 12
    // gives an empty text instead of reading past the table.
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString HallDateText(rtl::TDateTime day)
{
    int y = 0, m = 0, d = 0;
    rtl::DecodeDate(day, y, m, d);
    // 5 March 2024 gives "5 de Março de 2024 a fim de utilizar o": the day has no leading zero,
    // the year is padded to four digits, and the sentence is left open for the text printed after
    // it.
    return QString::number(d) + QStringLiteral(" de ") + MonthName(m) + QStringLiteral(" de ") +
           QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')) + QStringLiteral(" a fim de utilizar o");
}

QString HallAddress(const QString& street, const QString& number)
{
    QString t = QStringLiteral("ENDEREÇO: ") + street;
    if (!number.isEmpty()) t += QStringLiteral(", ") + number;
    return t;
}

QString HallNeighbourhood(const QString& registered, const QString& typed)
{
    // The registered neighbourhood wins; the typed one serves only when that is empty.
    return QStringLiteral("BAIRRO: ") + (registered.isEmpty() ? typed : registered);
}

QString HallValue(const QString& valueText) { return QStringLiteral("R$ ") + valueText; }

QString HallValueInWords(const QString& valueText)
{
    rtl::Currency v;
    QString words;
    // Text that does not parse as an amount, or a negative amount, skips the wording and yields
    // "()". Zero is still put into words.
    if (rtl::TryStrToCurr(valueText.trimmed(), v) && v.ToDouble() >= 0) {
        try {
            words = ExtensoU::AmountInWords(v.ToDouble()).trimmed();
        } catch (const std::exception&) {
            words.clear(); // beyond what words can say: the figure alone
        }
    }
    return QStringLiteral("(") + words + QStringLiteral(")");
}

QString HallOpening()
{
    return QStringLiteral(
        "O clube, neste ato representado por seu Presidente, doravante denominado CONTRATADA, cede ao");
}

// The order of the entries is the order of the clauses, whose ordinals are written into the
// titles, so inserting one means renaming those after it. The third ends in "no valor de:" and
// needs the amount printed right after it.
const std::vector<TClause>& HallClauses()
{
    static const std::vector<TClause> clauses = {
        {QStringLiteral("Cláusula Primeira:"),
         QStringLiteral("O CONTRATANTE obriga-se a respeitar o horário acima estabelecido. Parágrafo Único: "
                        "esgotado o horário, o clube poderá encerrar a prestação dos serviços, sem que caiba ao "
                        "CONTRATANTE qualquer reclamação.")},
        {QStringLiteral("Cláusula Segunda:"),
         QStringLiteral("O CONTRATANTE responsabiliza-se pela reposição de móveis e utensílios extraviados e por "
                        "qualquer dano material causado às dependências durante o evento.")},
        {QStringLiteral("Cláusula Terceira:"), QStringLiteral("Os serviços contratados de locação no valor de:")},
        {QStringLiteral("Cláusula Quarta:"),
         QStringLiteral("O CONTRATANTE obriga-se a entregar as dependências em perfeita ordem até as 05:00 do dia "
                        "seguinte.")},
        {QStringLiteral("Cláusula Quinta:"),
         QStringLiteral("Correm por conta exclusiva do CONTRATANTE as autorizações, os direitos autorais de música, "
                        "as licenças e as taxas exigidas, e ele responde por qualquer perturbação decorrente do "
                        "evento.")},
        {QStringLiteral("Cláusula Sexta:"),
         QStringLiteral("O clube poderá impedir a realização do evento caso as exigências deste contrato não sejam "
                        "cumpridas.")},
        {QStringLiteral("Cláusula Sétima:"),
         QStringLiteral("O bar e a churrasqueira não estão incluídos na cessão do salão; a churrasqueira deve ser "
                        "reservada junto aos funcionários do bar.")},
    };
    return clauses;
}

} // namespace AgendaPrintsRules
