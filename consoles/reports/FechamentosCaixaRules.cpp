/*
 * Builds the two cash closing statements and turns rows of the first into typed lines and totals.
 * Rows of Fechamentos fit LinhaDe, which reads them by position, and Soma adds up the resulting
 * lines. Abertos has its own column order, which does not fit LinhaDe. No function keeps state
 * between calls.
 */
#include "consoles/reports/FechamentosCaixaRules.h"

namespace FechamentosCaixaRules {

using rtl::Currency;

TConsultaRelatorio Fechamentos(QDate data1, QDate data2, const QList<int>& usuarios)
{
    TConsultaRelatorio c;
    // LinhaDe reads these columns by index, from 0 for LOGIN to 8 for APRAZO, so a column added or
    // moved here must be matched there. The LEFT JOIN keeps a closing whose operator has no
    // USUARIOS row; its login comes out empty.
    c.Linhas
        << QStringLiteral("SELECT USUARIOS.LOGIN, F.FECHAMENTO_ABERTURA, F.FECHAMENTO_DATA,")
        << QStringLiteral("  CAST(COALESCE(F.FECHAMENTO_DINHEIRO, 0) AS DOUBLE PRECISION) AS DINHEIRO,")
        << QStringLiteral(
               "  CAST(COALESCE((SELECT SUM(CAIXA.DEBITO) FROM CAIXA WHERE CAIXA.USUARIO_CODIGO = F.USUARIO_CODIGO")
        << QStringLiteral("    AND CAIXA.DEBITO > 0 AND COALESCE(CAIXA.CREDITO, 0) = 0 AND CAIXA.NOTA_FISCAL IS NULL")
        << QStringLiteral("    AND CAIXA.DT_CAIXA >= F.FECHAMENTO_ABERTURA AND CAIXA.DT_CAIXA <= F.FECHAMENTO_DATA")
        << QStringLiteral("    AND CAIXA.USUARIO_EXCLUIU IS NULL), 0) AS DOUBLE PRECISION) AS RETIRADOS,")
        << QStringLiteral("  CAST(COALESCE(F.FECHAMENTO_CARTAO, 0) AS DOUBLE PRECISION) AS CARTAO,")
        << QStringLiteral("  CAST(COALESCE(F.FECHAMENTO_CHEQUE, 0) AS DOUBLE PRECISION) AS CHEQUE,")
        << QStringLiteral("  CAST(COALESCE(F.FECHAMENTO_ONLINE, 0) AS DOUBLE PRECISION) AS ONLINE,")
        << QStringLiteral("  CAST(COALESCE(F.FECHAMENTO_APRAZO, 0) AS DOUBLE PRECISION) AS APRAZO")
        << QStringLiteral("FROM CAD_FECHAMENTO F")
        << QStringLiteral("LEFT JOIN USUARIOS ON USUARIOS.CODIGO = F.USUARIO_CODIGO")
        << QStringLiteral(
               "WHERE F.FECHAMENTO_DATA IS NOT NULL AND F.FECHAMENTO_DATA >= :pData1 AND F.FECHAMENTO_DATA < :pData2");
    QStringList termos;
    // Codes 7 and 12 give the list ":pUsuario1, :pUsuario2", bound to 7 and 12; text and parameter
    // names must stay in step.
    for (int i = 0; i < usuarios.size(); ++i) {
        termos << QStringLiteral(":pUsuario%1").arg(i + 1);
        c.Parametros.emplace_back(QStringLiteral("pUsuario%1").arg(i + 1), usuarios[i]);
    }
    // An empty IN list is not valid SQL, so with no operator a condition that is false for every
    // row takes its place.
    c.Linhas << (termos.isEmpty()
                     ? QStringLiteral("  AND 1 = 0")
                     : QStringLiteral("  AND F.USUARIO_CODIGO IN (%1)").arg(termos.join(QStringLiteral(", "))))
             << QStringLiteral("ORDER BY F.FECHAMENTO_DATA");
    c.Parametros.emplace_back(QStringLiteral("pData1"), QDateTime(data1, QTime(0, 0)));
    // The upper bound is midnight after the last day and is exclusive: with data2 on 31 January, a
    // closing at 23:59 that day still counts.
    c.Parametros.emplace_back(QStringLiteral("pData2"), QDateTime(data2.addDays(1), QTime(0, 0)));
    return c;
}

TLinha LinhaDe(const QVariantList& c)
{
    // A null or absent column becomes a zero amount, so a short row is never read past its end.
    auto valor = [&c](int i) { return i < c.size() && !c[i].isNull() ? Currency(c[i].toDouble()) : Currency(); };
    TLinha l;
    l.Login = c.value(0).toString();
    l.Abertura = MomentoDe(c.value(1));
    l.Fechamento = MomentoDe(c.value(2));
    l.Dinheiro = valor(3);
    l.Retirados = valor(4);
    l.Cartao = valor(5);
    l.Cheque = valor(6);
    l.Online = valor(7);
    l.Aprazo = valor(8);
    return l;
}

TTotais Soma(const std::vector<TLinha>& linhas)
{
    TTotais t;
    for (const TLinha& l : linhas) {
        t.Dinheiro += l.Dinheiro;
        t.Cartao += l.Cartao;
        t.Cheque += l.Cheque;
        t.Online += l.Online;
        t.Aprazo += l.Aprazo;
        t.Retirados += l.Retirados;
    }
    return t;
}

TConsultaRelatorio Abertos(QDate dia)
{
    TConsultaRelatorio c;
    c.Linhas << QStringLiteral("SELECT F.FECHAMENTO_ABERTURA, F.FECHAMENTO_DATA, F.CAIXA_NRCAIXA, USUARIOS.LOGIN")
             << QStringLiteral("FROM CAD_FECHAMENTO F")
             << QStringLiteral("LEFT JOIN USUARIOS ON USUARIOS.CODIGO = F.USUARIO_CODIGO")
             << QStringLiteral("WHERE F.FECHAMENTO_ABERTURA >= :pData1 AND F.FECHAMENTO_ABERTURA < :pData2")
             << QStringLiteral("ORDER BY F.FECHAMENTO_ABERTURA, F.CAIXA_NRCAIXA");
    c.Parametros.emplace_back(QStringLiteral("pData1"), QDateTime(dia, QTime(0, 0)));
    c.Parametros.emplace_back(QStringLiteral("pData2"), QDateTime(dia.addDays(1), QTime(0, 0)));
    return c;
}

QString NumeroCaixa(int numero, bool variante)
{
    const QString texto = QString::number(numero);
    // With the variant, 23 prints as "3" and 105 as "05", while 19 stays "19".
    return variante && numero > 19 ? texto.mid(1) : texto;
}

} // namespace FechamentosCaixaRules
