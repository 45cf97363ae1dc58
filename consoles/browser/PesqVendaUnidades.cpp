#include "consoles/browser/PesqVendaUnidades.h"

#include "platform/data/StatementCache.h"
#include "platform/rtl/DateUtils.h"

namespace PesqVendaRules {

namespace {

QString MomentoReserva(const QVariant& v)
{
    const QDateTime m = v.typeId() == QMetaType::Double ? rtl::DateTimeToQDateTime(v.toDouble()) : v.toDateTime();
    return m.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

TSqlUnidades SqlUnidades(TModo modo)
{
    if (modo == TModo::Estacionamento)
        return {
            QStringLiteral(
                "SELECT CAST(NULL AS INTEGER) AS COD_PRODUTO, I.NR_VAGA AS PROD_APTO, CAST(NULL AS VARCHAR(1)) AS "
                "PROD_APTO_OCUPADO, CAST(NULL AS VARCHAR(100)) AS NOME_PRODUTO, CAST(NULL AS VARCHAR(10)) AS "
                "PROD_TAMANHO "
                "FROM VENDA V JOIN VENDAITEM I ON I.NOTA_FISCAL = V.NOTA_FISCAL WHERE V.BO_ORCAMENTO = :pBo AND "
                "V.ENTRADA_SAIDA = :pSaida AND COALESCE(V.FORMA_PAGAMENTO, '') = '' AND COALESCE(V.EXCLUIDO, '') = '' "
                "ORDER BY I.NR_VAGA"),
            {{QStringLiteral("pBo"), QStringLiteral("S")}, {QStringLiteral("pSaida"), QStringLiteral("SAÍDA")}}};
    const QString ordem = modo == TModo::Locacao ? QStringLiteral("PROD_APTO")
                                                 : QStringLiteral("PROD_APTO_OCUPADO, PROD_TIPOITEM, PROD_APTO");
    return {QStringLiteral("SELECT COD_PRODUTO, PROD_APTO, PROD_APTO_OCUPADO, NOME_PRODUTO, PROD_TAMANHO FROM PRODUTOS "
                           "WHERE PROD_TIPOITEM = :pTipo AND STATUS = :pStatus ORDER BY ") +
                ordem,
            {{QStringLiteral("pTipo"), QStringLiteral("APARTAMENTO")},
             {QStringLiteral("pStatus"), QStringLiteral("ATIVO")}}};
}

int FiguraUnidade(TModo modo, const QString& ocupado, const QString& tamanho)
{
    if (modo == TModo::Estacionamento) return kCarro;
    const int rented = ocupado == QLatin1String("S") ? 1 : 0;
    if (modo == TModo::Hotel) return kAptoLivre + rented;
    const QString t = tamanho.trimmed().toUpper();
    const int base = t == QLatin1String("P")    ? kCacambaP
                     : t == QLatin1String("M")  ? kCacambaM
                     : t == QLatin1String("G")  ? kCacambaG
                     : t == QLatin1String("GG") ? kCacambaGG
                                                : kCacambaOutra;
    return base + rented;
}

bool UnidadeOcupada(TModo modo, const QString& ocupado)
{
    return modo == TModo::Estacionamento || ocupado != QLatin1String("N");
}

QSet<int> Reservados(TDatabase& db, const QDate& hoje)
{
    QSet<int> r;
    for (const QVariantList& l : data::CachedRows(
             db,
             QStringLiteral(
                 "SELECT DISTINCT COD_PRODUTO FROM CAD_RESERVA WHERE RESERVA_ENTRADA >= ? AND COD_PRODUTO IS NOT NULL"),
             {QDateTime(hoje, QTime(0, 0))}))
        r.insert(l.value(0).toInt());
    return r;
}

QString HintReservas(TDatabase& db, int produto, const QDate& hoje)
{
    QStringList linhas;
    for (const QVariantList& l : data::CachedRows(
             db,
             QStringLiteral(
                 "SELECT RESERVA_ENTRADA, RESERVA_SAIDA, RESERVA_DESCRICAO FROM CAD_RESERVA WHERE COD_PRODUTO = ? "
                 "AND RESERVA_ENTRADA >= ? ORDER BY RESERVA_ENTRADA"),
             {produto, QDateTime(hoje, QTime(0, 0))})) {
        linhas << QStringLiteral("ENTRADA:") + MomentoReserva(l.value(0)) + QStringLiteral(" SAÍDA:") +
                      MomentoReserva(l.value(1));
        linhas << l.value(2).toString();
        linhas << QStringLiteral("----------------------------------");
    }
    return linhas.join(u'\n');
}

std::optional<TLinhaApartamento> LinhaApartamento(TDatabase& db, int venda)
{
    const QVariantList r = data::CachedRow(
        db,
        QStringLiteral(
            "SELECT FIRST 1 I.COD_VENDAITEM, P.PROD_APTO FROM VENDAITEM I JOIN PRODUTOS P ON P.COD_PRODUTO = "
            "I.COD_PRODUTO WHERE I.NOTA_FISCAL = ? AND P.PROD_TIPOITEM = 'APARTAMENTO' ORDER BY "
            "I.COD_VENDAITEM"),
        {venda});
    if (r.isEmpty()) return std::nullopt;
    return TLinhaApartamento{r.value(0).toInt(), r.value(1).toInt()};
}

} // namespace PesqVendaRules
