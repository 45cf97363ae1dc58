/*
 * Turns the print options and the rows of the payables listing into the grouping, captions, column
 * choices, line texts and totals the report prints. Agrupamento settles the grouping first, and
 * its result selects the break field, sort column, caption and position. Totals then walks the
 * rows once, using Paid and Due for each, and yields the sums by group and for the report. The
 * functions keep no state, so the same input gives the same figures on each drawing.
 */
#include "finance/payables/relPagarRules.h"

namespace relPagarRules {

using rtl::Currency;

TAgrupamento Agrupamento(const TOpcoes& o)
{
    // Tested first, so a ticked grouping box has no effect while the group option is off.
    if (!o.ImprimirGrupo) return TAgrupamento::Nenhum;
    if (o.AgruparPlano) return TAgrupamento::PlanoContas;
    if (o.AgruparFornec) return TAgrupamento::Fornecedor;
    return TAgrupamento::Grupo;
}

QString GroupField(TAgrupamento a)
{
    switch (a) {
    case TAgrupamento::Grupo: return QStringLiteral("SETOR");
    case TAgrupamento::Fornecedor: return QStringLiteral("NOME_RAZAO");
    case TAgrupamento::PlanoContas: return QStringLiteral("PLANOCONTAS_DESCRICAO");
    case TAgrupamento::Nenhum: break;
    }
    return QString();
}

QString SortColumn(TAgrupamento a)
{
    // Empty for Grupo, so there the listing itself must already bring equal SETOR values together;
    // Totals opens a new group at each change of value.
    return a == TAgrupamento::Fornecedor || a == TAgrupamento::PlanoContas ? GroupField(a) : QString();
}

QString GroupCaption(TAgrupamento a)
{
    switch (a) {
    case TAgrupamento::Fornecedor: return QStringLiteral("Fornecedor:");
    case TAgrupamento::PlanoContas: return QStringLiteral("Plano de Contas:");
    default: break;
    }
    return QStringLiteral("Grupo:");
}

double GroupValueLeft(TAgrupamento a)
{
    switch (a) {
    case TAgrupamento::Fornecedor: return 95;
    case TAgrupamento::PlanoContas: return 125;
    default: break;
    }
    // The value starts further right the longer its caption is: 50 for "Grupo:", 95 for
    // "Fornecedor:", 125 for "Plano de Contas:".
    return 50;
}

TColunas Colunas(bool imprimirFornec, bool imprimirDescricao)
{
    TColunas c;
    if (!imprimirFornec && !imprimirDescricao) {
        c.TituloParte = QStringLiteral("Fornecedor");
        c.Parte = TCampo::NomeRazao;
        c.TituloDescricao = QStringLiteral("Funcionário");
        c.Descricao = TCampo::Funcionario;
    } else if (!imprimirFornec) {
        // The description moves into the wide party column; the second column keeps its empty
        // title and Vazio, which Campo turns into blank text.
        c.TituloParte = QStringLiteral("Descrição");
        c.Parte = TCampo::Descricao;
    } else if (!imprimirDescricao) {
        c.TituloParte = QStringLiteral("Fornecedor/Funcionário");
        c.Parte = TCampo::FuncionarioOuNome;
    } else {
        c.TituloParte = QStringLiteral("Fornec./Func.");
        c.Parte = TCampo::FuncionarioOuNome;
        c.TituloDescricao = QStringLiteral("Descrição");
        c.Descricao = TCampo::Descricao;
    }
    return c;
}

QString Campo(TCampo c, const QString& nomeRazao, const QString& funcionario, const QString& descricao)
{
    switch (c) {
    case TCampo::NomeRazao: return nomeRazao;
    case TCampo::Funcionario: return funcionario;
    // A name made of blanks counts as no employee, and the supplier name is shown instead.
    case TCampo::FuncionarioOuNome: return funcionario.trimmed().isEmpty() ? nomeRazao : funcionario;
    case TCampo::Descricao: return descricao;
    case TCampo::Vazio: break;
    }
    return QString();
}

Currency Paid(const TLinha& l)
{
    return l.Dinheiro + l.Cheque + l.Banco - l.TrocoDinheiro - l.TrocoCheque - l.TrocoBanco;
}

Currency Due(const TLinha& l)
{
    const Currency paid = Paid(l);
    // Unpaid, 100 with 5 interest and 2 discount is due 103. With 50 in cash and 10 change, Paid
    // is 40, Due is also 40, and the row adds nothing to Restante.
    return paid > Currency() ? paid : l.Valor + l.Juros - l.Desconto;
}

namespace {
void Add(TSomas& s, const TLinha& l)
{
    ++s.Parcelas;
    s.Valor += l.Valor;
    s.Juros += l.Juros;
    s.Desconto += l.Desconto;
    s.Pago += Paid(l);
    s.Devido += Due(l);
}
} // namespace

TTotais Totals(const QList<TLinha>& rows, bool agrupado)
{
    TTotais t;
    for (int i = 0; i < rows.size(); ++i) {
        // The isEmpty test comes first, so rows[i - 1] is not read for row 0. Values A, A, B, A
        // open three groups and give GrupoDaLinha 0, 0, 1, 2: a value that returns later starts a
        // new group.
        if (t.Grupos.isEmpty() || (agrupado && rows[i].Grupo != rows[i - 1].Grupo)) t.Grupos.append(TSomas());
        Add(t.Grupos.last(), rows[i]);
        t.GrupoDaLinha.append(int(t.Grupos.size()) - 1);
        Add(t.Relatorio, rows[i]);
    }
    return t;
}

QString PeriodLine(const QString& inicio, const QString& fim, const QString& usuarioPagou)
{
    QString line = !inicio.trimmed().isEmpty() && !fim.trimmed().isEmpty()
                       ? QStringLiteral("PERÍODO: ") + inicio.trimmed() + QStringLiteral(" à ") + fim.trimmed()
                       : QStringLiteral("PERÍODO: TODOS");
    if (!usuarioPagou.isEmpty()) line += QStringLiteral(" - PAGAS POR: ") + usuarioPagou;
    return line;
}

QString Document(const QString& nf, bool orcamento) { return orcamento ? QStringLiteral("* ") + nf : nf; }

QString Instalment(int nrParcela, int totParcelas) { return QStringLiteral("%1/%2").arg(nrParcela).arg(totParcelas); }

// Pads with zeros but does not cut: 7 gives "007", 1234 stays "1234".
QString CountText(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

QString Money(Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

} // namespace relPagarRules
