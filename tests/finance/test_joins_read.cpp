// The joins a totals statement keeps: what its select list, its conditions and the joins kept
// after them read, and every inner join.

#include "finance/JoinsRead.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString kFrom = QStringLiteral("FROM PARCELAS p\n"
                                     "LEFT JOIN VENDA venda ON venda.NOTA_FISCAL = p.NOTA_FISCAL\n"
                                     "LEFT JOIN USUARIOS u_venda ON u_venda.CODIGO = venda.USUARIO\n"
                                     "INNER JOIN SETORES s ON s.COD_SETOR = p.COD_SETOR\n"
                                     "LEFT JOIN CLIENTES clientes ON clientes.COD_CLIENTE = p.COD_CLIENTE\n");

TEST(JoinsRead, KeepsWhatTheStatementReads)
{
    struct TCase {
        const char* used;
        QStringList kept; // aliases
    };
    const TCase cases[] = {
        {"SELECT SUM(p.VALOR) WHERE p.BO = 'N'", {"s"}},
        {"SELECT SUM(p.VALOR) WHERE clientes.NOME = :n", {"s", "clientes"}},
        // A join kept for what it reads keeps the join its own ON reads.
        {"SELECT u_venda.LOGIN", {"venda", "u_venda", "s"}},
        {"WHERE venda.EXCLUIDO IS NULL", {"venda", "s"}},
        // A name that only begins like an alias reads nothing of it.
        {"SELECT xvenda.A, u_venda_x.B", {"s"}},
    };
    for (const TCase& c : cases) {
        const QString from = finance::JoinsRead(kFrom, QString::fromUtf8(c.used));
        EXPECT_TRUE(from.startsWith("FROM PARCELAS p\n")) << c.used;
        for (const char* alias : {"venda", "u_venda", "s", "clientes"})
            EXPECT_EQ(from.contains(QStringLiteral(" %1 ON ").arg(QLatin1String(alias))),
                      c.kept.contains(QLatin1String(alias)))
                << c.used << ": " << alias << "\n"
                << from.toStdString();
    }
}

} // namespace
