#pragma once
// What the sales reports count as a sale, written once so that "Resumo de Vendas" and
// "Compras / Vendas" agree: an exit closed as a sale, neither deleted nor a return, and not an
// open document under either of its marks (an open stay or quote carries BO_ORCAMENTO 'S' and
// a status starting with 'ORÇAMENTO'; a row with only one of the two is still open); of its
// lines, those neither cancelled nor deleted. Each report adds its own scope on top (the
// summary only the sales of a cash register).

#include <QString>

namespace VendaContada {

// The condition on the sale of alias `a`.
inline QString Venda(const QString& a)
{
    return QStringLiteral("%1.entrada_saida = 'SAÍDA' and %1.bo_orcamento = 'N' and not (coalesce(%1.status_nota, '') "
                          "starting with 'ORÇAMENTO') and coalesce(%1.excluido, '') = '' and coalesce(%1.status, '') "
                          "<> 'DEVOLUÇÃO'")
        .arg(a);
}

// The condition on the sale line of alias `a`.
inline QString Linha(const QString& a)
{
    return QStringLiteral("coalesce(%1.qtdecancelada, 0) = 0 and coalesce(%1.excluido, '') = ''").arg(a);
}

} // namespace VendaContada
