/*
 * Decides which NFS-e menu items a sale allows and proposes the invoice's description and value.
 * PropostaDaVenda fetches the lines with Linhas when they are needed and passes them to Proposta,
 * which builds the text and the value from them.
 */
#include "sales/CadVendaNfseRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/SysUtils.h"
#include "sales/SaleBusinessFacts.h"

namespace CadVendaNfse {

TMenuNfse MenuNfse(const QString& transmitida, const QString& cancelada, const QString& caminho)
{
    const bool sent = transmitida == QLatin1String("SIM");
    // Gerar and Cancelar are opposites: "SIM" with no cancellation allows cancelling, every other
    // state allows sending, a cancelled invoice included. Imprimir depends on the stored path
    // alone.
    return {!sent || !cancelada.isEmpty(), sent && cancelada.isEmpty(), !caminho.isEmpty()};
}

TPropostaNfse Proposta(const QList<TLinhaNfse>& linhas, bool somenteServicos, const QString& descricaoFixa,
                       const QString& ramoAtividade)
{
    TPropostaNfse p;
    rtl::Currency total;
    // A fixed text skips the lines altogether, so total stays 0 unless the branch fee below
    // replaces it.
    if (!descricaoFixa.isEmpty()) {
        p.Texto = descricaoFixa;
    } else {
        QStringList memo;
        for (const TLinhaNfse& l : linhas) {
            // A skipped line is left out of both the text and the total.
            if (somenteServicos &&
                (l.TipoVendaItem == QLatin1String("PRODUTO") ||
                 l.TipoVendaItem == QLatin1String("PRODUTO SEM CADASTRO") || l.TipoVendaItem == QLatin1String("KIT")))
                continue;
            QString line = l.Servico;
            if (!l.Complemento.isEmpty()) line += QLatin1Char('\n') + l.Complemento + QLatin1Char('\n');
            line += QStringLiteral("Qtde:") + rtl::FormatFloat(QStringLiteral("######0."), l.Quantidade) +
                    QStringLiteral(" - Vr.Total:") + rtl::FormatCurr(QStringLiteral("######0.00"), l.Valor);
            memo << line;
            total += l.Valor;
        }
        p.Texto = memo.join(QLatin1Char('\n'));
    }
    // The flat 15 replaces the sum whatever the lines hold, with a fixed description too.
    if (SaleBusiness::FatosDoRamo(ramoAtividade).NfseProposesFee) total = rtl::Currency(15);
    p.Valor = rtl::FormatCurr(QStringLiteral("######0.00"), total);
    return p;
}

TPropostaNfse PropostaDaVenda(TDatabase& db, const QVariant& sale, bool somenteServicos, const QString& descricaoFixa,
                              const QString& ramoAtividade)
{
    return Proposta(descricaoFixa.isEmpty() ? Linhas(db, sale) : QList<TLinhaNfse>(), somenteServicos, descricaoFixa,
                    ramoAtividade);
}

QList<TLinhaNfse> Linhas(TDatabase& db, const QVariant& sale)
{
    TQuery q(&db);
    // The left join keeps lines without a complement. Two complements for one line would return it
    // twice and count its value twice in the proposal.
    q.SQL.SetText(QStringLiteral("select vendaitem.servico, cad_vendaitemcompl.vendaitemcompl_descricao, "
                                 "vendaitem.tipovendaitem, vendaitem.qtde, "
                                 "vendaitem.vl_vendido from vendaitem left join cad_vendaitemcompl on "
                                 "(cad_vendaitemcompl.nota_fiscal=vendaitem.nota_fiscal "
                                 "and cad_vendaitemcompl.cod_vendaitem=vendaitem.cod_vendaitem) where "
                                 "vendaitem.nota_fiscal=:pNotaFiscal order by vendaitem.cod_vendaitem"));
    q.ParamByName(QStringLiteral("pNotaFiscal")).SetValue(sale);
    q.Open();
    QList<TLinhaNfse> lines;
    // Fields are taken by position, so the select list and TLinhaNfse must keep the same order.
    for (; !q.Eof(); q.Next())
        lines << TLinhaNfse{q.Fields(0)->AsString(), q.Fields(1)->AsString(), q.Fields(2)->AsString(),
                            q.Fields(3)->AsFloat(), rtl::Currency(q.Fields(4)->AsFloat())};
    return lines;
}

} // namespace CadVendaNfse
