/*
 * Turns values of a sale document into the texts of the compact and stay prints. The functions
 * keep no state between calls; the caller passes plain values, and the line of business is looked
 * up through SaleBusiness where the wording depends on it. Empty values and dates go through the
 * same small helpers, so the texts agree on what counts as blank.
 */
#include "sales/relVendaMenorRules.h"

#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleBusinessFacts.h"

#include <QDateTime>
#include <QLocale>

namespace VendaMenorRules {

namespace {

QString Numero(const QVariant& v) { return rtl::FormatFloat(QStringLiteral("0000"), v.toDouble()); }
QString Dinheiro(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }
// Blank text counts as empty, but a number 0 does not.
bool Vazio(const QVariant& v) { return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty(); }
// A dataset's date: the days number of its fields, or a date and time.
QDateTime Momento(const QVariant& v)
{
    if (Vazio(v)) return QDateTime();
    // Numbers are read as days with the time as a fraction, so a half is 12:00; other types rely
    // on QVariant's own conversion.
    const int type = v.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int || type == QMetaType::LongLong)
        return rtl::DateTimeToQDateTime(v.toDouble());
    return v.toDateTime();
}
QString DataHora(const QVariant& v)
{
    return Vazio(v) ? QString() : Momento(v).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

} // namespace

// The quote label needs a flag other than N and a quote number. With S, no quote number, SAÍDA and
// Nf 101 the result is "Venda Nº 0101".
QString Rotulo(const TDocumento& d)
{
    if (d.BoOrcamento != QLatin1String("N") && !Vazio(d.NrOrcamento))
        return (SaleBusiness::FatosDoRamo(d.Ramo).OpenTakesStock ? QStringLiteral("Condicional Nº ")
                                                                 : QStringLiteral("Orçamento Nº ")) +
               Numero(d.NrOrcamento);
    return (d.EntradaSaida == QStringLiteral("SAÍDA") ? QStringLiteral("Venda Nº ") : QStringLiteral("Entrada Nº ")) +
           Numero(d.Nf);
}

QString LinhaData(const TDocumento& d)
{
    // Goes by the flag alone; the quote number is not tested here.
    if (d.BoOrcamento != QLatin1String("N"))
        return (SaleBusiness::FatosDoRamo(d.Ramo).OpenTakesStock ? QStringLiteral("Dt.Condicional: ")
                                                                 : QStringLiteral("Dt.Orçamento: ")) +
               d.DtVenda + QStringLiteral(" Validade: ") + d.ValidadeOrc;
    if (d.EntradaSaida != QStringLiteral("SAÍDA"))
        return QStringLiteral("Dt.Emissão: ") + d.DtVenda + QStringLiteral(" Dt.Entrada: ") + d.NotaDtEntrada;
    return QStringLiteral("Dt.Emissão: ") + d.DtVenda;
}

QString Descricao(const QString& servico, const QString& textoProduto, const QString& codBarras)
{
    QString s = servico.trimmed();
    // SERVICO wins over the product's text. "Lavagem" with barcode 789 gives "789 - Lavagem".
    if (s.isEmpty() && !textoProduto.trimmed().isEmpty()) s = QStringLiteral(" - ") + textoProduto.trimmed();
    if (!codBarras.trimmed().isEmpty()) s = codBarras.trimmed() + QStringLiteral(" - ") + s;
    return s;
}

QString Pagamento(const std::vector<TParcela>& parcelas, bool estadia)
{
    QString s;
    int n = 0;
    for (const TParcela& p : parcelas) {
        ++n;
        const QDate due = Momento(p.Vencimento).date();
        s += rtl::FormatFloat(QStringLiteral("00"), n) + QStringLiteral("ºVenc.:") +
             (estadia ? due.toString(QStringLiteral("dd/MM/yy")) : due.toString(QStringLiteral("dd/MM/yyyy"))) +
             QStringLiteral(" Valor:");
        // Any flag but N counts as paid and shows the money kept: 120 received with 20 change
        // prints 100.
        if (p.Recebida == QLatin1String("N")) s += Dinheiro(p.Valor) + QStringLiteral(" - ");
        else s += Dinheiro(p.Recebido - p.Troco) + QStringLiteral("(PAGO) - ");
        if (estadia && n % 3 == 0) s += QLatin1Char('\n');
    }
    while (s.endsWith(QLatin1Char('\n'))) s.chop(1);
    // Works just after the line breaks are cut: a third stay entry ends in " - " plus a break,
    // which would hide the dash.
    if (s.endsWith(QStringLiteral(" - "))) s.chop(3);
    return s;
}

QString Observacao(const TObservacao& o)
{
    // The hand-over note replaces both the standard note and the document's own.
    if (o.PrintRequest) return o.PosObs;
    QString s;
    if (!o.ObsPadrao.trimmed().isEmpty() && !o.CtrlPressionado &&
        ((o.FixaVenda && o.BoOrcamento == QLatin1String("N")) ||
         (o.FixaOrcamento && o.BoOrcamento == QLatin1String("S"))))
        s += o.ObsPadrao + QLatin1Char('\n');
    return s + o.Observacao;
}

// A closed stay swaps the dates when they are reversed: entry on the 10th and sale on the 8th
// print check-in 8th, check-out 10th. Equal dates stay as they are.
TEstadia Estadia(const QString& boOrcamento, const QVariant& notaDtEntrada, const QVariant& dtVenda)
{
    if (boOrcamento == QLatin1String("S")) return {DataHora(dtVenda), QStringLiteral("-")};
    if (!Vazio(notaDtEntrada) && !Vazio(dtVenda) && Momento(dtVenda) < Momento(notaDtEntrada))
        return {DataHora(dtVenda), DataHora(notaDtEntrada)};
    return {DataHora(notaDtEntrada), DataHora(dtVenda)};
}

// Prints the dates as stored, without the swap.
TEstadia EstadiaCliente(const QVariant& notaDtEntrada, const QVariant& dtVenda)
{
    if (Vazio(notaDtEntrada)) return {DataHora(dtVenda), QStringLiteral("-")};
    return {DataHora(notaDtEntrada), DataHora(dtVenda)};
}

} // namespace VendaMenorRules
