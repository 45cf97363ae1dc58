#include "services/stays/cadReservasRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/StayDates.h"
#include "services/stays/StaysRows.h"

#include <QVariant>

#include <algorithm>
#include <utility>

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
    const QDateTime inicio(d1, QTime(0, 0));
    // One statement: the free rooms with the date each stays free until, from the first
    // reservation by its key that starts after the first day, else the first open stay by its
    // number.
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT P.COD_PRODUTO, P.NOME_PRODUTO, COALESCE((SELECT FIRST 1 R.RESERVA_ENTRADA FROM CAD_RESERVA R WHERE "
        "R.COD_PRODUTO = P.COD_PRODUTO AND R.RESERVA_ENTRADA <> :i1 AND R.RESERVA_ENTRADA >= :i2 ORDER BY "
        "R.RESERVA_CODIGO), (SELECT FIRST 1 V.DT_VENDA FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = "
        "I.NOTA_FISCAL WHERE I.COD_PRODUTO = P.COD_PRODUTO AND I.FIM IS NULL AND V.DT_VENDA >= :i3 AND "
        "V.NOTA_DT_ENTRADA >= :i4 ORDER BY V.NOTA_FISCAL)) AS ATE FROM PRODUTOS P WHERE P.PROD_TIPOITEM = "
        "'APARTAMENTO' AND NOT EXISTS (SELECT 1 FROM CAD_RESERVA R WHERE R.COD_PRODUTO = P.COD_PRODUTO AND "
        "CAST(R.RESERVA_ENTRADA AS DATE) < :d2r AND CAST(R.RESERVA_SAIDA AS DATE) > :d1r) AND NOT EXISTS (SELECT 1 "
        "FROM VENDAITEM I JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL WHERE I.COD_PRODUTO = P.COD_PRODUTO AND "
        "I.FIM IS NULL AND V.EXCLUIDO IS NULL AND V.BO_ORCAMENTO = 'S' AND CAST(V.DT_VENDA AS DATE) < :d2v AND "
        "CAST(V.NOTA_DT_ENTRADA AS DATE) > :d1v) ORDER BY 2, 3, 1"));
    for (const char* n : {"i1", "i2", "i3", "i4"}) q.ParamByName(QLatin1String(n)).SetValue(inicio);
    q.ParamByName(QStringLiteral("d1r")).SetValue(d1);
    q.ParamByName(QStringLiteral("d2r")).SetValue(d2);
    q.ParamByName(QStringLiteral("d1v")).SetValue(d1);
    q.ParamByName(QStringLiteral("d2v")).SetValue(d2);
    q.Open();
    std::vector<TDisponivel> out;
    for (; !q.Eof(); q.Next()) {
        TField* ate = q.Fields(2);
        out.push_back({q.Fields(0)->AsInteger(), q.Fields(1)->AsString(),
                       ate->IsNull() ? QDateTime() : rtl::DateTimeToQDateTime(ate->AsDateTime())});
    }
    return out;
}

rtl::Currency ValorSugerido(rtl::Currency atual, std::optional<rtl::Currency> diaria, int dias, int pessoas,
                            std::optional<rtl::Currency> tarifaHospedes)
{
    if (!diaria && !tarifaHospedes) return rtl::Currency();
    const int noites = std::max(1, dias);
    if (tarifaHospedes && *tarifaHospedes > rtl::Currency()) return rtl::Currency(tarifaHospedes->ToDouble() * noites);
    const double p = diaria ? diaria->ToDouble() : 0;
    // One guest pays the price; more guests by their factors; every night counts.
    if (pessoas == 1) return rtl::Currency(p * noites);
    if (pessoas == 2) return rtl::Currency(p * 1.611111111 * noites);
    if (pessoas == 3) return rtl::Currency(p * 2 * noites);
    if (pessoas >= 4) return rtl::Currency(p * 2.222222222 * noites);
    return atual;
}

int Noites(const QDateTime& entrada, const QDateTime& saida)
{
    if (!entrada.isValid() || !saida.isValid()) return 1;
    return std::max<int>(1, int(entrada.date().daysTo(saida.date())));
}

std::optional<TRecusa> Recusa(TDatabase& db, const TReserva& r)
{
    if (!StayDates::InOrder(r.Entrada, r.Saida))
        return TRecusa{StayDates::OrderMessage(QStringLiteral("Saída"), QStringLiteral("Entrada")), TRecusa::Saida};
    if (const auto outra = StayDates::ReservedOver(db, r.Produto, r.Entrada, r.Saida, r.Codigo))
        return TRecusa{StayDates::ReservedMessage(*outra), TRecusa::Entrada};
    return std::nullopt;
}

QString RecusaUso(TDatabase& db, const TReserva& r, const QDateTime& entrada, const QDateTime& saida)
{
    const auto outra = StayDates::ReservedOver(db, r.Produto, entrada, saida, r.Codigo);
    return outra ? StayDates::ReservedMessage(*outra) : QString();
}

int Grava(TDatabase& db, const TReserva& r, int usuario)
{
    // What the table requires of every reservation, refused before anything is written.
    const std::pair<bool, const char*> exigidos[] = {
        {r.Cliente > 0, "Cliente"},       {r.Produto > 0, "Apartamento"}, {r.Data.isValid(), "Data da reserva"},
        {r.Entrada.isValid(), "Entrada"}, {r.Saida.isValid(), "Saída"},
    };
    for (const auto& [ok, campo] : exigidos)
        if (!ok) throw rtl::Exception(QStringLiteral("Favor informar o campo \"%1\"!").arg(QString::fromUtf8(campo)));
    TTransactionGuard tx(&db, QStringLiteral("reserva"));
    if (const std::optional<TRecusa> recusa = Recusa(db, r)) throw rtl::Exception(recusa->Mensagem);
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

void AbreLista(TQuery& q)
{
    q.Close();
    q.SQL.SetText(QStringLiteral(
        "SELECT R.RESERVA_CODIGO, R.RESERVA_ONLINE, C.NOME_RAZAO, R.RESERVA_ENTRADA, R.RESERVA_SAIDA, "
        "R.RESERVA_VALOR, R.RESERVA_PESSOAS, P.PROD_APTO, P.NOME_PRODUTO, U.LOGIN, R.RESERVA_DESCRICAO, "
        "R.COD_CLIENTE, R.COD_PRODUTO FROM CAD_RESERVA R LEFT JOIN CLIENTES C ON C.COD_CLIENTE = R.COD_CLIENTE "
        "LEFT JOIN PRODUTOS P ON P.COD_PRODUTO = R.COD_PRODUTO LEFT JOIN USUARIOS U ON U.CODIGO = "
        "R.USUARIO_CODIGO ORDER BY R.RESERVA_ENTRADA, R.RESERVA_CODIGO"));
    q.Open();
}

TReserva Le(TDatabase& db, int codigo)
{
    TReserva r;
    StaysRows::ForEach(
        db,
        QStringLiteral("SELECT RESERVA_CODIGO, COD_CLIENTE, COD_PRODUTO, RESERVA_DESCRICAO, RESERVA_DIAS, "
                       "RESERVA_DATA, RESERVA_ENTRADA, RESERVA_SAIDA, RESERVA_VALOR, RESERVA_PESSOAS, "
                       "RESERVA_FORMAPGTO, USUARIO_CODIGO FROM CAD_RESERVA WHERE RESERVA_CODIGO = :COD"),
        {{QStringLiteral("COD"), codigo}}, [&r](const StaysRows::TRow& row) {
            r.Codigo = row.Int("RESERVA_CODIGO");
            r.Cliente = row.Int("COD_CLIENTE");
            r.Produto = row.Int("COD_PRODUTO");
            r.Descricao = row.Text("RESERVA_DESCRICAO");
            r.Dias = row.Value("RESERVA_DIAS").isNull() ? 1 : row.Int("RESERVA_DIAS");
            r.Data = row.Date("RESERVA_DATA");
            r.Entrada = row.Date("RESERVA_ENTRADA");
            r.Saida = row.Date("RESERVA_SAIDA");
            r.Valor = row.Money("RESERVA_VALOR");
            r.Pessoas = row.Int("RESERVA_PESSOAS");
            r.FormaPgto = row.Text("RESERVA_FORMAPGTO");
            r.Usuario = row.Int("USUARIO_CODIGO");
        });
    return r;
}

std::vector<TCliente> Clientes(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT COD_CLIENTE, NOME_RAZAO FROM CLIENTES WHERE CLI_CLI_SN = 'S' ORDER BY NOME_RAZAO, COD_CLIENTE"));
    q.Open();
    std::vector<TCliente> out;
    for (; !q.Eof(); q.Next()) out.push_back({q.Fields(0)->AsInteger(), q.Fields(1)->AsString()});
    return out;
}

std::vector<TApto> Apartamentos(TDatabase& db)
{
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral("SELECT COD_PRODUTO, NOME_PRODUTO, VL_VENDA, PROD_APTO, VL_1PESSOA, VL_2PESSOAS, "
                                 "VL_3PESSOAS, VL_4PESSOAS, VL_5PESSOAS FROM PRODUTOS WHERE PROD_TIPOITEM = "
                                 "'APARTAMENTO' ORDER BY NOME_PRODUTO, COD_PRODUTO"));
    q.Open();
    std::vector<TApto> out;
    for (; !q.Eof(); q.Next()) {
        TApto a;
        a.Produto = q.Fields(0)->AsInteger();
        a.Nome = q.Fields(1)->AsString();
        a.Diaria = rtl::Currency(q.Fields(2)->AsFloat());
        a.Numero = q.Fields(3)->AsInteger();
        for (int i = 0; i < 5; ++i) a.Tarifas[i] = rtl::Currency(q.Fields(4 + i)->AsFloat());
        out.push_back(a);
    }
    return out;
}

const QStringList& FormasPgto()
{
    static const QStringList formas{QString(),
                                    QStringLiteral("À VISTA NO BALCÃO"),
                                    QStringLiteral("CARTÃO DE CRÉDITO"),
                                    QStringLiteral("CARTÃO DE DÉBITO"),
                                    QStringLiteral("COMISSIONADO"),
                                    QStringLiteral("HOTEL CARD"),
                                    QStringLiteral("TARIFA NET")};
    return formas;
}

} // namespace cadReservasRules
