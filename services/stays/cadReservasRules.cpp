#include "services/stays/cadReservasRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"

#include <QVariant>

#include <algorithm>

namespace cadReservasRules {

TReservaCor Cor(const QDateTime& entrada, const QDate& hoje)
{
    const QDateTime zero(hoje, QTime(0, 0));
    if (entrada > zero && entrada < zero.addDays(1)) return ReservaHoje;
    if (entrada <= zero) return ReservaPerdida;
    if (entrada < zero.addDays(8)) return ReservaSemana;
    return ReservaFutura;
}

std::vector<TDisponivel> Disponibilidade(TDatabase& db, const QDateTime& entrada, const std::optional<QDateTime>& saida)
{
    const QDate d1 = entrada.date();
    const QDate d2 = saida && saida->isValid() ? saida->date() : d1;
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT P.COD_PRODUTO, P.NOME_PRODUTO FROM PRODUTOS P WHERE P.PROD_TIPOITEM = 'APARTAMENTO' AND NOT EXISTS "
        "(SELECT 1 FROM CAD_RESERVA R WHERE R.COD_PRODUTO = P.COD_PRODUTO AND CAST(R.RESERVA_ENTRADA AS DATE) < "
        ":d2r AND CAST(R.RESERVA_SAIDA AS DATE) > :d1r) AND NOT EXISTS (SELECT 1 FROM VENDAITEM I JOIN VENDA V ON "
        "V.NOTA_FISCAL = I.NOTA_FISCAL WHERE I.COD_PRODUTO = P.COD_PRODUTO AND I.FIM IS NULL AND V.EXCLUIDO IS NULL "
        "AND V.BO_ORCAMENTO = 'S' AND CAST(V.DT_VENDA AS DATE) < :d2v AND CAST(V.NOTA_DT_ENTRADA AS DATE) > :d1v)"));
    q.ParamByName(QStringLiteral("d1r")).SetValue(d1);
    q.ParamByName(QStringLiteral("d2r")).SetValue(d2);
    q.ParamByName(QStringLiteral("d1v")).SetValue(d1);
    q.ParamByName(QStringLiteral("d2v")).SetValue(d2);
    q.Open();
    std::vector<TDisponivel> out;
    const QDateTime inicio(d1, QTime(0, 0));
    for (; !q.Eof(); q.Next()) {
        TDisponivel d{q.Fields(0)->AsInteger(), q.Fields(1)->AsString(), {}};
        // The first qualifying reservation by its key; else the first open stay by its number.
        QVariant ate = db.QueryValue(QStringLiteral("SELECT FIRST 1 RESERVA_ENTRADA FROM CAD_RESERVA WHERE "
                                                    "COD_PRODUTO = ? AND RESERVA_ENTRADA <> ? AND RESERVA_ENTRADA >= "
                                                    "? ORDER BY RESERVA_CODIGO"),
                                     {d.Produto, inicio, inicio});
        if (ate.isNull() || !ate.isValid())
            ate = db.QueryValue(QStringLiteral("SELECT FIRST 1 V.DT_VENDA FROM VENDA V JOIN VENDAITEM I ON "
                                               "I.NOTA_FISCAL = V.NOTA_FISCAL WHERE I.COD_PRODUTO = ? AND I.FIM IS "
                                               "NULL AND V.DT_VENDA >= ? AND V.NOTA_DT_ENTRADA >= ? ORDER BY "
                                               "V.NOTA_FISCAL"),
                                {d.Produto, inicio, inicio});
        if (ate.isValid() && !ate.isNull())
            d.Ate = ate.typeId() == QMetaType::QDateTime ? ate.toDateTime() : rtl::DateTimeToQDateTime(ate.toDouble());
        out.push_back(d);
    }
    std::stable_sort(out.begin(), out.end(), [](const TDisponivel& a, const TDisponivel& b) {
        if (a.Nome != b.Nome) return a.Nome < b.Nome;
        return a.Ate < b.Ate;
    });
    return out;
}

rtl::Currency ValorSugerido(rtl::Currency atual, std::optional<rtl::Currency> diaria, int dias, int pessoas)
{
    if (!diaria) return rtl::Currency();
    const rtl::Currency p = *diaria;
    const rtl::Currency porDias = rtl::Currency(p.ToDouble() * dias);
    // The days times the price is one guest's value: more guests get theirs.
    if (pessoas == 1) return porDias;
    if (pessoas == 2) return rtl::Currency(p.ToDouble() * 1.611111111);
    if (pessoas == 3) return rtl::Currency(p.ToDouble() * 2);
    if (pessoas >= 4) return rtl::Currency(p.ToDouble() * 2.222222222);
    return atual;
}

int Grava(TDatabase& db, const TReserva& r, int usuario)
{
    TTransactionGuard tx(&db, QStringLiteral("reserva"));
    const QVariantList valores{r.Descricao,
                               r.Produto,
                               r.Cliente,
                               r.Dias,
                               r.Data,
                               r.Entrada,
                               r.Saida,
                               r.Valor.ToDouble(),
                               r.Pessoas,
                               usuario,
                               r.FormaPgto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(r.FormaPgto)};
    int codigo = r.Codigo;
    if (codigo > 0) {
        db.ExecSQL(QStringLiteral("UPDATE CAD_RESERVA SET RESERVA_DESCRICAO = ?, COD_PRODUTO = ?, COD_CLIENTE = ?, "
                                  "RESERVA_DIAS = ?, RESERVA_DATA = ?, RESERVA_ENTRADA = ?, RESERVA_SAIDA = ?, "
                                  "RESERVA_VALOR = ?, RESERVA_PESSOAS = ?, USUARIO_CODIGO = ?, RESERVA_FORMAPGTO = ?, "
                                  "RESERVA_TRANSMITIDA = NULL WHERE RESERVA_CODIGO = ?"),
                   valores + QVariantList{codigo});
    } else {
        // A code some older station took by the largest plus one is skipped.
        do codigo = int(db.GenId(QStringLiteral("GEN_RESERVA_ID")));
        while (db.QueryValue(QStringLiteral("SELECT 1 FROM CAD_RESERVA WHERE RESERVA_CODIGO = ?"), {codigo}).isValid());
        db.ExecSQL(
            QStringLiteral("INSERT INTO CAD_RESERVA (RESERVA_DESCRICAO, COD_PRODUTO, COD_CLIENTE, RESERVA_DIAS, "
                           "RESERVA_DATA, RESERVA_ENTRADA, RESERVA_SAIDA, RESERVA_VALOR, RESERVA_PESSOAS, "
                           "USUARIO_CODIGO, RESERVA_FORMAPGTO, RESERVA_TRANSMITIDA, RESERVA_CODIGO) VALUES (?, ?, "
                           "?, ?, ?, ?, ?, ?, ?, ?, ?, NULL, ?)"),
            valores + QVariantList{codigo});
    }
    tx.Commit();
    return codigo;
}

void Exclui(TDatabase& db, int codigo)
{
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_RESERVA WHERE RESERVA_CODIGO = ?"), {codigo});
}

} // namespace cadReservasRules
