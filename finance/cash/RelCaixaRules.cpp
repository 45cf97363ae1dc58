/*
 * Works out what the cash book print needs from the console's filter and totals: the listing's
 * order, its group bands, the column and balance treatment of a row, and the closing figures. The
 * functions keep no state, so call order does not matter, but one mode must be passed throughout,
 * because the sort from Statement has to match the band from GroupField. The row functions take
 * the movement type and the form of payment as plain text and decide by comparing words. Summary
 * joins the box totals, the balance sums and the bank exits.
 */
#include "finance/cash/RelCaixaRules.h"

#include "platform/rtl/SysUtils.h"

namespace RelCaixaRules {

using CaixaConsoleRules::TFiltro;
using CaixaConsoleRules::TQuadro;
using CaixaConsoleRules::TSaldos;
using CaixaConsoleRules::TTipoMov;
using rtl::Currency;

CaixaConsoleRules::TStatement Statement(const TFiltro& f, TModo m)
{
    CaixaConsoleRules::TStatement s = CaixaConsoleRules::ListSql(f);
    const char* order = m == TModo::PorGrupo     ? "ORDER BY 17, 4, 3"
                        : m == TModo::PorCliente ? "ORDER BY 5, 4, 3"
                                                 : "ORDER BY 4, 3";
    // Replaces the whole last line of the console's statement, so ListSql must return at least one
    // line and keep its ordering alone on the last. The numbers are select-list positions:
    // inserting a column there shifts them.
    s.Lines.last() = QLatin1String(order);
    return s;
}

QString GroupField(TModo m)
{
    switch (m) {
    case TModo::Nenhum: return QString();
    case TModo::PorDia: return QStringLiteral("DATA");
    case TModo::PorGrupo: return QStringLiteral("SETOR");
    case TModo::PorCliente: return QStringLiteral("NOME_RAZAO");
    }
    return QString();
}

QString GroupCaption(TModo m)
{
    switch (m) {
    case TModo::Nenhum: return QString();
    case TModo::PorDia: return QStringLiteral("Dia:");
    case TModo::PorGrupo: return QStringLiteral("Grupo:");
    case TModo::PorCliente: return QStringLiteral("Cliente:");
    }
    return QString();
}

// Cash and cheques have their own columns only for type CAIXA; a DINHEIRO row of another type
// falls through to cBanco. PERMUTA and A PRAZO count whatever the type.
TColuna PaymentColumn(const QString& tipo, const QString& forma)
{
    const QString f = forma.trimmed();
    if (tipo == QLatin1String("CAIXA") && f == QLatin1String("DINHEIRO")) return cDinheiro;
    if (tipo == QLatin1String("CAIXA") && f == QLatin1String("CHEQUE")) return cCheque;
    if (f == QLatin1String("PERMUTA")) return cPermuta;
    if (f == QLatin1String("A PRAZO")) return cAprazo;
    return cBanco;
}

QString PrintedForm(const QString& forma)
{
    if (forma == QStringLiteral("DÉBITO AUTOMÁTICO")) return QStringLiteral("DÉB.AUTOMTICO");
    if (forma == QStringLiteral("CARTÃO CRÉDITO")) return QStringLiteral("CARTÃO CRÉD.");
    if (forma == QStringLiteral("CARTÃO DÉBITO")) return QStringLiteral("CARTÃO DÉB.");
    return forma;
}

namespace {
bool MoneyOrCheque(const QString& forma)
{
    const QString f = forma.trimmed();
    return f == QLatin1String("DINHEIRO") || f == QLatin1String("CHEQUE");
}
} // namespace

bool MovesBalance(const QString& tipo, const QString& forma, bool somar)
{
    return (tipo == QLatin1String("CAIXA") && MoneyOrCheque(forma)) || somar;
}

// Differs from MovesBalance: with somar off, a DINHEIRO row outside CAIXA shows the balance
// without moving it.
bool ShowsBalance(const QString& tipo, const QString& forma, bool somar, TModo m)
{
    if (m == TModo::PorGrupo) return false;
    return MoneyOrCheque(forma) || (tipo == QLatin1String("CAIXA") && somar);
}

Currency InitialBalance(const TQuadro& q, const TFiltro& f)
{
    return f.Boxes.SaldoIni ? rtl::RoundCents(q.SaldoInicialCaixa) : Currency();
}

QString TitleInitial(const TQuadro& q)
{
    // 999999.99 itself still takes the usual format; 1000000.00 prints without separators.
    if (q.SaldoInicialCaixa > Currency(999999.99))
        return rtl::FormatCurr(QStringLiteral("########0.00"), q.SaldoInicialCaixa);
    return CaixaConsoleRules::Shown(q.SaldoInicialCaixa);
}

TResumo Summary(const TQuadro& q, const TSaldos& s, const TFiltro& f, Currency bankExits, TModo m)
{
    TResumo r;
    const bool banco = f.Boxes.Banco;
    const Currency saidaBanco = banco ? bankExits : Currency();
    r.EntDinheiro = q.TotalEntradasDinheiro;
    r.SaiDinheiro = q.TotalSaidasDinheiro;
    r.EntCheque = q.TotalEntradasCheque;
    r.SaiCheque = q.TotalSaidasCheque;
    const Currency bankBoxes = q.CartaoCredito + q.BoletoDepTransf + q.CartaoDebito;
    r.EntBanco = !banco || f.Tipo == TTipoMov::Saida ? Currency() : bankBoxes;
    r.SaiBanco = f.Tipo == TTipoMov::Entrada ? Currency() : saidaBanco;
    r.SaldoBanco = banco ? r.EntBanco - r.SaiBanco : Currency();
    Currency aprazo;
    if (f.Boxes.Permuta) aprazo += q.Permuta;
    if (f.Boxes.APrazo) aprazo += q.VendaPrazo;
    if (f.Boxes.Bens) aprazo += q.Aparelhos;
    r.EntAprazo = f.Tipo == TTipoMov::Saida ? Currency() : aprazo;
    Currency entradas = s.EntradasDinheiro + s.EntradasCheque + aprazo;
    if (banco) entradas += bankBoxes;
    const Currency saidas = s.SaidasDinheiro + s.SaidasCheque + saidaBanco;
    r.TotalEntradas = f.Tipo == TTipoMov::Saida ? Currency() : entradas;
    r.TotalSaidas = f.Tipo == TTipoMov::Entrada ? Currency() : saidas;
    // Uses the sums before the type filter blanks either side. With entries 500 and exits 120,
    // Nenhum gives 500 and the grouped modes 380.
    r.Computado = m == TModo::Nenhum ? entradas : entradas - saidas;
    // Compares the formatted texts, so amounts that print alike count as equal.
    r.Curto = CaixaConsoleRules::Shown(r.Computado) == CaixaConsoleRules::Shown(q.SaldoFinal);
    return r;
}

} // namespace RelCaixaRules
