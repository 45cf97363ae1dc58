/*
 * Turns the report's options into one UNION ALL statement with named parameters, and turns its
 * rows into lines, group keys, texts and totals. Monta joins the parts written by Vales, Pagas,
 * Debitos and Recebidas. These share one layout of twelve columns, which LinhaDe then reads by
 * position, so a column moved in one place must move in all of them. The type text of the first
 * column decides how the row is described and whether Resume counts it as money in or out.
 */
#include "consoles/reports/MovFinanceiraRules.h"

#include <QRegularExpression>

namespace MovFinanceiraRules {

using rtl::Currency;

std::pair<QDate, QDate> PeriodoDoMes(int mes, int ano)
{
    // Any month outside 1 to 12 gives the whole year, not just 0.
    if (mes < 1 || mes > 12) return {QDate(ano, 1, 1), QDate(ano, 12, 31)};
    const QDate primeiro(ano, mes, 1);
    return {primeiro, QDate(ano, mes, primeiro.daysInMonth())};
}

QDate DataDigitada(const QString& texto)
{
    // One or two digits for day and month, exactly two or four for the year. An unfilled mask
    // fails to match and gives a null date.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
    const auto m = re.match(texto);
    if (!m.hasMatch()) return {};
    int ano = m.captured(3).toInt();
    // The century is fixed: "99" becomes 2099, while "1999" stays as typed.
    if (m.captured(3).size() == 2) ano += 2000;
    // The pattern checks only digits. An impossible day such as 31/02/24 passes it and comes out
    // here as an invalid QDate.
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

// Checks run in order, first date, last date, then their sequence, so only the first failure is
// reported. Equal dates pass, as a period of one day.
QString ValidaPeriodo(const QString& texto1, const QString& texto2, int* foco)
{
    const QDate d1 = DataDigitada(texto1), d2 = DataDigitada(texto2);
    // foco may be null when the caller wants only the message.
    auto falha = [foco](int edit, const char* texto) {
        if (foco) *foco = edit;
        return QString::fromUtf8(texto);
    };
    if (!d1.isValid()) return falha(1, "Período inicial inválido!");
    if (!d2.isValid()) return falha(2, "Período final inválido!");
    if (d2 < d1) return falha(2, "Data final deve ser maior que a data inicial!");
    if (foco) *foco = 0;
    return {};
}

// For 1 to 31 January the limits are 1 January 05:00 and 1 February 05:00. A movement at 02:00 on
// 1 February therefore still belongs to 31 January.
std::pair<QDateTime, QDateTime> Limites(QDate data1, QDate data2)
{
    const QTime cinco(5, 0);
    return {QDateTime(data1, cinco), QDateTime(data2.addDays(1), cinco)};
}

namespace {

// The departments condition of one part: one parameter per chosen name.
QString Departamentos(const TOpcoes& o)
{
    // No choice means no condition, which also keeps the rows whose left join found no department.
    if (o.Departamentos.isEmpty()) return {};
    QStringList termos;
    // Numbered from 1. Monta must bind the values under the same names in the same order.
    for (int i = 0; i < o.Departamentos.size(); ++i) termos << QStringLiteral(":pDep%1").arg(i + 1);
    return QStringLiteral("  AND DEPARTAMENTOS.DEPARTAMENTO IN (%1)").arg(termos.join(QStringLiteral(", ")));
}

// A text column cut to the width of the report's column.
QString Texto(const QString& coluna, int largura)
{
    // Used for the text columns of each part, so that the same position has the same type and
    // width across the UNION.
    return QStringLiteral("CAST(SUBSTRING(%1 FROM 1 FOR %2) AS VARCHAR(%2))").arg(coluna).arg(largura);
}

QString Dinheiro(const QString& coluna)
{
    // A null amount becomes 0, so additions written in SQL, such as bank plus card, don't turn
    // null because one side is missing.
    return QStringLiteral("CAST(COALESCE(%1, 0) AS DOUBLE PRECISION)").arg(coluna);
}

// Cast to the type Dinheiro gives, for parts that have no amount in that column.
const QString kZero = QStringLiteral("CAST(0 AS DOUBLE PRECISION)");
// A sale excluded by the landed convention takes its receivables and payables with it.
const QString kVendaValida = QStringLiteral("  AND COALESCE(VENDA.EXCLUIDO, '') <> 'S'");

// Each part repeats the same two parameter names. The text starts with AND, so it must follow a
// WHERE.
void Periodo(QStringList& l, const QString& coluna)
{
    l << QStringLiteral("  AND %1 >= :pData1 AND %1 < :pData2").arg(coluna);
}

// The first part when ticked, and the only one with aliases on its columns. The employee's code
// takes the NF position and the card amount takes the seventh column, which LinhaDe reads as
// Banco. Advances record no change, hence the three zeros. The inner join drops an advance whose
// employee isn't found.
QStringList Vales(const TOpcoes&)
{
    // The advances of the cash and bank movement screens carry no department: a left join keeps
    // them (a department choice drops them like any row without one).
    QStringList l{QStringLiteral("SELECT CAST('VALES' AS VARCHAR(8)) AS TIPO, VALES.DT_VALE AS DT_VALE,"),
                  QStringLiteral("  ") + Texto(QStringLiteral("VALES.MOTIVO"), 100) + QStringLiteral(" AS MOTIVO, ") +
                      QStringLiteral("CAST(VALES.COD_FUNCIONARIO AS VARCHAR(20))") + QStringLiteral(" AS NF,"),
                  QStringLiteral("  %1 AS VL_DINHEIRO, %2 AS VL_CHEQUE, %3 AS VL_CARTAO,")
                      .arg(Dinheiro(QStringLiteral("VALES.VL_DINHEIRO")), Dinheiro(QStringLiteral("VALES.VL_CHEQUE")),
                           Dinheiro(QStringLiteral("VALES.VL_CARTAO"))),
                  QStringLiteral("  %1 AS VL_TROCO_DINHEIRO, %1 AS VL_TROCO_CHEQUE, %1 AS VL_TROCO_BANCO,").arg(kZero),
                  QStringLiteral("  ") + Texto(QStringLiteral("DEPARTAMENTOS.DEPARTAMENTO"), 100) +
                      QStringLiteral(" AS DEPARTAMENTO,"),
                  QStringLiteral("  ") + Texto(QStringLiteral("FUNCIONARIO.NM_FUNCIONARIO"), 100) +
                      QStringLiteral(" AS NM_FUNCIONARIO"),
                  QStringLiteral("FROM VALES"),
                  QStringLiteral("INNER JOIN FUNCIONARIO ON FUNCIONARIO.COD_FUNCIONARIO = VALES.COD_FUNCIONARIO"),
                  QStringLiteral("LEFT JOIN DEPARTAMENTOS ON DEPARTAMENTOS.COD_DEPARTAMENTO = VALES.COD_DEPARTAMENTO"),
                  QStringLiteral("WHERE COALESCE(VALES.VALES_SEM_CAIXA, '') <> 'NÃO'")};
    Periodo(l, QStringLiteral("VALES.DT_VALE"));
    return l;
}

// The paid part of a payable: cash or cheque, so that one paid partly through the bank is listed
// once, here, with its bank amount.
QString PagarListado(const QString& alias)
{
    // Pagas selects by this test and Debitos excludes by it. Both must go on using the same one,
    // or a payment would be listed twice or not at all.
    return QStringLiteral("(COALESCE(%1.VL_REC_DINHEIRO, 0) > 0 OR COALESCE(%1.VL_REC_CHEQUE, 0) > 0)").arg(alias);
}

// A payable without a sale leaves VENDA.EXCLUIDO null after the left join. The COALESCE in
// kVendaValida turns that into '', so the row stays.
QStringList Pagas(const TOpcoes&)
{
    QStringList l{
        QStringLiteral("SELECT CAST('PAGO' AS VARCHAR(8)), PARCELAS_PAGAR.DT_PAGAMENTO,"),
        QStringLiteral("  ") + Texto(QStringLiteral("PARCELAS_PAGAR.DESCRICAO"), 100) + QStringLiteral(", ") +
            Texto(QStringLiteral("PARCELAS_PAGAR.NF"), 20) + QStringLiteral(","),
        QStringLiteral("  %1, %2, %3,")
            .arg(Dinheiro(QStringLiteral("PARCELAS_PAGAR.VL_REC_DINHEIRO")),
                 Dinheiro(QStringLiteral("PARCELAS_PAGAR.VL_REC_CHEQUE")),
                 Dinheiro(QStringLiteral("PARCELAS_PAGAR.VL_REC_BANCO"))),
        QStringLiteral("  %1, %2, %3,")
            .arg(Dinheiro(QStringLiteral("PARCELAS_PAGAR.VL_TROCO_DINHEIRO")),
                 Dinheiro(QStringLiteral("PARCELAS_PAGAR.VL_TROCO_CHEQUE")),
                 Dinheiro(QStringLiteral("PARCELAS_PAGAR.VL_TROCO_BANCO"))),
        QStringLiteral("  ") + Texto(QStringLiteral("DEPARTAMENTOS.DEPARTAMENTO"), 100) + QStringLiteral(", ") +
            Texto(QStringLiteral("CLIENTES.NOME_RAZAO"), 100),
        QStringLiteral("FROM PARCELAS_PAGAR"),
        QStringLiteral("LEFT JOIN CLIENTES ON CLIENTES.COD_CLIENTE = PARCELAS_PAGAR.COD_CLIENTE"),
        QStringLiteral("LEFT JOIN DEPARTAMENTOS ON DEPARTAMENTOS.COD_DEPARTAMENTO = PARCELAS_PAGAR.COD_DEPARTAMENTO"),
        QStringLiteral("LEFT JOIN VENDA ON VENDA.NOTA_FISCAL = PARCELAS_PAGAR.NOTA_FISCAL"),
        QStringLiteral("WHERE %1").arg(PagarListado(QStringLiteral("PARCELAS_PAGAR")))};
    Periodo(l, QStringLiteral("PARCELAS_PAGAR.DT_PAGAMENTO"));
    l << kVendaValida << QStringLiteral("  AND PARCELAS_PAGAR.USUARIO_EXCLUIU IS NULL");
    return l;
}

// Bank debits fill only the bank column and carry the same type as paid payables, so the report
// groups and totals the two together. A debit without PGTO_CODIGO can't match the subquery and
// stays listed.
QStringList Debitos(const TOpcoes&)
{
    QStringList l{
        QStringLiteral("SELECT CAST('PAGO' AS VARCHAR(8)), CAIXA_BANCO.DT_CAIXA_BANCO,"),
        QStringLiteral("  ") + Texto(QStringLiteral("CAIXA_BANCO.DESCRICAO"), 100) + QStringLiteral(", ") +
            Texto(QStringLiteral("CAIXA_BANCO.NF"), 20) + QStringLiteral(","),
        QStringLiteral("  %1, %1, %2, %1, %1, %1,").arg(kZero, Dinheiro(QStringLiteral("CAIXA_BANCO.DEBITO"))),
        QStringLiteral("  ") + Texto(QStringLiteral("DEPARTAMENTOS.DEPARTAMENTO"), 100) + QStringLiteral(", ") +
            Texto(QStringLiteral("CLIENTES.NOME_RAZAO"), 100),
        QStringLiteral("FROM CAIXA_BANCO"),
        QStringLiteral("LEFT JOIN CLIENTES ON CLIENTES.COD_CLIENTE = CAIXA_BANCO.COD_CLIENTE"),
        QStringLiteral("LEFT JOIN DEPARTAMENTOS ON DEPARTAMENTOS.COD_DEPARTAMENTO = CAIXA_BANCO.COD_DEPARTAMENTO"),
        QStringLiteral("WHERE CAIXA_BANCO.DEBITO > 0")};
    Periodo(l, QStringLiteral("CAIXA_BANCO.DT_CAIXA_BANCO"));
    // Each movement once: an advance's posting is the advance's, and the bank half of a payable
    // settled with cash or cheque is already in that payable's row.
    l << QStringLiteral("  AND CAIXA_BANCO.USUARIO_EXCLUIU IS NULL AND CAIXA_BANCO.SEQ_VALES IS NULL")
      << QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM PARCELAS_PAGAR PP WHERE CAIXA_BANCO.PGTO_CODIGO IS NOT NULL")
      << QStringLiteral("    AND PP.PGTO_CODIGO = CAIXA_BANCO.PGTO_CODIGO AND PP.USUARIO_EXCLUIU IS NULL AND %1)")
             .arg(PagarListado(QStringLiteral("PP")));
    return l;
}

// Bank and credit card are added into the single bank column, because the shared layout has no
// place for the card. A row qualifies when at least one of its four received amounts is positive.
QStringList Recebidas(const TOpcoes&)
{
    QStringList l{
        QStringLiteral("SELECT CAST('RECEBIDO' AS VARCHAR(8)), RECEBER.DT_PGTO,"),
        QStringLiteral("  ") + Texto(QStringLiteral("RECEBER.DESCRICAO"), 100) + QStringLiteral(", ") +
            QStringLiteral("CAST(RECEBER.NF AS VARCHAR(20))") + QStringLiteral(","),
        QStringLiteral("  %1, %2, %3 + %4,")
            .arg(Dinheiro(QStringLiteral("RECEBER.VL_REC_DINHEIRO")), Dinheiro(QStringLiteral("RECEBER.VL_REC_CHEQUE")),
                 Dinheiro(QStringLiteral("RECEBER.VL_REC_BANCO")),
                 Dinheiro(QStringLiteral("RECEBER.VL_CARTAO_CREDITO"))),
        QStringLiteral("  %1, %2, %3,")
            .arg(Dinheiro(QStringLiteral("RECEBER.VL_TROCO_DINHEIRO")),
                 Dinheiro(QStringLiteral("RECEBER.VL_TROCO_CHEQUE")),
                 Dinheiro(QStringLiteral("RECEBER.VL_TROCO_BANCO"))),
        QStringLiteral("  ") + Texto(QStringLiteral("DEPARTAMENTOS.DEPARTAMENTO"), 100) + QStringLiteral(", ") +
            Texto(QStringLiteral("CLIENTES.NOME_RAZAO"), 100),
        QStringLiteral("FROM RECEBER"),
        QStringLiteral("LEFT JOIN CLIENTES ON CLIENTES.COD_CLIENTE = RECEBER.COD_CLIENTE"),
        QStringLiteral("LEFT JOIN DEPARTAMENTOS ON DEPARTAMENTOS.COD_DEPARTAMENTO = RECEBER.COD_DEPARTAMENTO"),
        QStringLiteral("LEFT JOIN VENDA ON VENDA.NOTA_FISCAL = RECEBER.NOTA_FISCAL"),
        QStringLiteral("WHERE (COALESCE(RECEBER.VL_REC_DINHEIRO, 0) > 0 OR COALESCE(RECEBER.VL_REC_CHEQUE, 0) > 0"),
        QStringLiteral("  OR COALESCE(RECEBER.VL_REC_BANCO, 0) > 0 OR COALESCE(RECEBER.VL_CARTAO_CREDITO, 0) > 0)")};
    Periodo(l, QStringLiteral("RECEBER.DT_PGTO"));
    l << kVendaValida << QStringLiteral("  AND RECEBER.USUARIO_EXCLUIU IS NULL");
    return l;
}

} // namespace

// With just one grouping ticked, the other caption is hidden. With both or neither, both captions
// stay on.
TAgrupamento Agrupamento(const TOpcoes& o)
{
    TAgrupamento a;
    if (o.PorDepartamento && !o.PorTipo) {
        a.MostraTipo = false;
        a.DepartamentoNoLugarDoTipo = true;
    } else if (o.PorTipo && !o.PorDepartamento) {
        a.MostraDepartamento = false;
    }
    a.TipoPrimeiro = o.PorTipo;
    return a;
}

// Gives one statement, whatever parts are ticked. ORDER BY goes by position, since it applies to
// the whole union: 11 is the department, 1 the type and 2 the date. With both groupings ticked the
// department leads, and with neither there is no ORDER BY.
TConsulta Monta(const TOpcoes& o)
{
    TConsulta c;
    const QString deps = Departamentos(o);
    auto parte = [&](QStringList linhas) {
        if (!c.Linhas.isEmpty()) c.Linhas << QStringLiteral("UNION ALL");
        // Appended last, as one more AND. Each part must therefore end inside its WHERE clause,
        // with its brackets closed.
        if (!deps.isEmpty()) linhas << deps;
        c.Linhas << linhas;
    };
    if (o.Vales) parte(Vales(o));
    // One option brings two parts, the payables and the bank debits that no listed payable covers.
    if (o.Pagas) {
        parte(Pagas(o));
        parte(Debitos(o));
    }
    if (o.Recebidas) parte(Recebidas(o));
    // Returns before any parameter is added, so a caller can tell from the empty text that there
    // is nothing to run.
    if (c.Linhas.isEmpty()) return c;
    // The date last, so that two prints of the same movements agree.
    if (o.PorDepartamento) c.Linhas << QStringLiteral("ORDER BY 11, 1, 2");
    else if (o.PorTipo) c.Linhas << QStringLiteral("ORDER BY 1, 2");
    const auto [inicio, fim] = Limites(o.Data1, o.Data2);
    c.Parametros.emplace_back(QStringLiteral("pData1"), inicio);
    c.Parametros.emplace_back(QStringLiteral("pData2"), fim);
    // Bound once, although each part's text repeats the names.
    for (int i = 0; i < o.Departamentos.size(); ++i)
        c.Parametros.emplace_back(QStringLiteral("pDep%1").arg(i + 1), o.Departamentos[i]);
    return c;
}

namespace {
Currency Valor(const QVariant& v) { return v.isNull() ? Currency() : Currency(v.toDouble()); }
} // namespace

// Reads by position. A row shorter than twelve columns gives empty texts and zero amounts instead
// of an index out of range.
TLinha LinhaDe(const QVariantList& c)
{
    TLinha l;
    auto texto = [&c](int i) { return i < c.size() ? c[i].toString() : QString(); };
    auto valor = [&c](int i) { return i < c.size() ? Valor(c[i]) : Currency(); };
    // Trimmed because the later rules compare the type with exact texts such as "VALES".
    l.Tipo = texto(0).trimmed();
    l.Data = MomentoDe(c.value(1));
    l.Motivo = texto(2);
    l.Nf = texto(3);
    l.Dinheiro = valor(4);
    l.Cheque = valor(5);
    // Bank for payables and debits, card for advances, bank plus card for receivables.
    l.Banco = valor(6);
    l.TrocoDinheiro = valor(7);
    l.TrocoCheque = valor(8);
    l.TrocoBanco = valor(9);
    l.Departamento = texto(10);
    l.Nome = texto(11);
    return l;
}

// Rows with equal keys make one group. A hidden caption takes its field out of the key, so rows
// differing only in that field stay together.
QString ChaveGrupo(const TLinha& l, const TAgrupamento& a)
{
    if (!a.MostraDepartamento) return l.Tipo;
    if (!a.MostraTipo) return l.Departamento;
    // The control character keeps the two fields apart. Without it "A" with "BC" and "AB" with "C"
    // would give the same key.
    return a.TipoPrimeiro ? l.Tipo + QLatin1Char('\x1f') + l.Departamento
                          : l.Departamento + QLatin1Char('\x1f') + l.Tipo;
}

// In an advance, Nome holds the employee, not a client.
QString Cliente(const TLinha& l)
{
    return l.Tipo == QLatin1String("VALES") ? QStringLiteral("FUNCIONARIO - ") + l.Nome : l.Nome;
}

// An advance shows no document number because its Nf holds the employee's code. A payable with Nf
// 123 and motive "LUZ" gives "DOC. 123 - LUZ".
QString Descricao(const TLinha& l)
{
    QString d = l.Tipo == QLatin1String("VALES") ? l.Tipo : QStringLiteral("DOC. ") + l.Nf;
    if (!l.Motivo.isEmpty()) d += QStringLiteral(" - ") + l.Motivo;
    return d;
}

// Each test overwrites the one before, so the order is the priority: cash 10 with cheque 5 gives
// CHEQUE. With no positive amount the type itself is shown.
QString FormaPgto(const TLinha& l)
{
    QString f = l.Tipo;
    if (l.Dinheiro > Currency()) f = QStringLiteral("DINHEIRO");
    if (l.Banco > Currency()) f = QStringLiteral("BANCO");
    if (l.Cheque > Currency()) f = QStringLiteral("CHEQUE");
    return f;
}

// Cash 100 and cheque 50 with 20 of change in cash give 130. The result is negative when the
// change exceeds what was paid.
Currency Liquido(const TLinha& l)
{
    return l.Dinheiro + l.Cheque + l.Banco - (l.TrocoDinheiro + l.TrocoCheque + l.TrocoBanco);
}

// The totals by means are gross and those by type are net, so they needn't agree: a receipt of 100
// in cash with 20 of change adds 100 to EntradaDinheiro and 80 to Recebidos.
TResumo Resume(const std::vector<TLinha>& linhas)
{
    TResumo r;
    for (const TLinha& l : linhas) {
        const bool entrada = l.Tipo == QLatin1String("RECEBIDO");
        // Negative amounts are left out of the totals by means, though they still count in
        // Liquido.
        auto soma = [](Currency& total, Currency v) {
            if (v > Currency()) total += v;
        };
        soma(entrada ? r.EntradaDinheiro : r.SaidaDinheiro, l.Dinheiro);
        soma(entrada ? r.EntradaBanco : r.SaidaBanco, l.Banco);
        soma(entrada ? r.EntradaCheque : r.SaidaCheque, l.Cheque);
        const Currency liquido = Liquido(l);
        // Any type other than RECEBIDO and VALES falls to Pagos, and on the means side counts as
        // money out.
        if (entrada) r.Recebidos += liquido;
        else if (l.Tipo == QLatin1String("VALES")) r.Vales += liquido;
        else r.Pagos += liquido;
    }
    return r;
}

} // namespace MovFinanceiraRules
