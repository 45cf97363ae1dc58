#include "services/stays/cadTrocaValorAptoRules.h"

#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/SaleDocumentHotel.h"
#include "services/stays/SaleDocumentStayCharges.h"
#include "services/stays/cadTrocaAptoRules.h"

#include <QList>

namespace cadTrocaValorAptoRules {

namespace {

const QString kMsgPessoas = QStringLiteral("Favor informar a quantidade de pessoas!");
const QString kMsgOcupado = QStringLiteral("Apartamento Ocupado.\rEscolha outro!");

QVariantList TrocaValorLinha(TDatabase& db, int sale, bool open)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT FIRST 1 I.COD_VENDAITEM, I.COD_PRODUTO, P.PROD_APTO, I.VL_UNIT, I.QTDE_PESSOAS, I.QTDE, "
                       "I.DESCONTO, I.COD_CFOP, V.DT_VENDA, V.COD_CLIENTE FROM VENDAITEM I JOIN PRODUTOS P ON "
                       "P.COD_PRODUTO = I.COD_PRODUTO JOIN VENDA V ON V.NOTA_FISCAL = I.NOTA_FISCAL WHERE "
                       "I.NOTA_FISCAL = :venda AND P.PROD_TIPOITEM = 'APARTAMENTO' ") +
        (open ? QStringLiteral("AND I.FIM IS NULL ") : QString()) + QStringLiteral("ORDER BY I.COD_VENDAITEM DESC"));
    q.ParamByName(QStringLiteral("venda")).SetAsInteger(sale);
    q.Open();
    QVariantList r;
    if (q.Eof()) return r;
    for (int i = 0; i < q.FieldCount(); ++i) r << q.Fields(i)->Value();
    // The check-in as a moment, whatever the driver hands back.
    r[8] = q.Fields(8)->IsNull() ? QVariant() : QVariant(rtl::DateTimeToQDateTime(q.Fields(8)->AsDateTime()));
    return r;
}

void TrocaValorLog(TDatabase& db, const TCurrentLine& cur, const TChange& c, const QString& tipo,
                   const QString& descricao, const QString& novas)
{
    db.ExecSQL(QStringLiteral("INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_NF, "
                              "LOG_APTO, COD_CLIENTE, LOG_ANTERIOR, LOG_ATUAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {c.User, tipo, c.Now, descricao.left(150), cur.Sale, QStringLiteral("APTO ") + RoomText(cur.Room),
                cur.Customer, GuestsText(cur.Guests), novas});
}

} // namespace

QString RateText(rtl::Currency v) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), v); }
QString RoomText(int room) { return QStringLiteral("%1").arg(room, 3, 10, QLatin1Char('0')); }
QString GuestsText(int guests) { return QStringLiteral("%1").arg(guests, 2, 10, QLatin1Char('0')); }

std::optional<TCurrentLine> CurrentLine(TDatabase& db, int sale)
{
    QVariantList r = TrocaValorLinha(db, sale, true);
    if (r.isEmpty()) r = TrocaValorLinha(db, sale, false);
    if (r.isEmpty()) return std::nullopt;
    TCurrentLine l;
    l.Sale = sale;
    l.Line = r[0].toInt();
    l.Product = r[1].toInt();
    l.Room = r[2].toInt();
    l.Rate = rtl::Currency(r[3].toDouble());
    l.Guests = r[4].toInt();
    l.Qtde = r[5].toDouble();
    l.Desconto = rtl::Currency(r[6].toDouble());
    l.Cfop = r[7];
    l.CheckIn = r[8].toDateTime();
    l.Customer = r[9].toInt();
    return l;
}

int DayCount(const QDateTime& checkIn, const QDateTime& now, QTime due, QTime tolerance)
{
    int d = checkIn > now ? 0 : int(checkIn.date().daysTo(now.date()));
    if (d < 0) d = 0;
    if (d == 0) d = 1;
    if (checkIn.time().hour() <= 4) ++d;
    const int limite = due.hour() * 60 + due.minute() + tolerance.hour() * 60 + tolerance.minute();
    if (d > 1 && now > QDateTime(now.date(), QTime(0, 0)).addSecs(qint64(limite) * 60)) ++d;
    return d;
}

QDateTime TransactionMoment(int remembered, int typed, const QDateTime& now)
{
    if (typed > remembered) return now;
    return now.addDays(-(remembered - typed));
}

QString Refusal(TDatabase& db, const TCurrentLine& cur, const TChange& c)
{
    const QString texto = c.RoomText.trimmed();
    const int apto = cadTrocaAptoRules::RoomOf(texto);
    switch (c.Kind) {
    case TKind::Guest:
        if (!c.Guests) return kMsgPessoas;
        return {};
    case TKind::NewRoom:
        if (texto.isEmpty()) return QStringLiteral("Favor informar o Apto Atual!");
        if (apto <= 0) return QStringLiteral("Favor informar o apto atual!");
        if (apto == cur.Room) return QStringLiteral("O apto atual deve ser diferente do anterior!");
        if (!cadTrocaAptoRules::FreeRoom(db, apto)) return kMsgOcupado;
        if (!c.Guests) return kMsgPessoas;
        return {};
    case TKind::Correct:
        if (texto.isEmpty() || apto <= 0) return QStringLiteral("Favor informar o Apto Atual!");
        if (!c.Guests) return kMsgPessoas;
        if (apto != cur.Room && !cadTrocaAptoRules::FreeRoom(db, apto)) return kMsgOcupado;
        return {};
    }
    return {};
}

QString Apply(TDatabase& db, const TCurrentLine& cur, const TChange& c, const TRecompute& r)
{
    const QString recusa = Refusal(db, cur, c);
    if (!recusa.isEmpty()) return recusa;
    namespace S = SaleDocumentSave;
    const int guests = c.Guests.value_or(0);
    const int apto = cadTrocaAptoRules::RoomOf(c.RoomText);
    const bool outroApto = c.Kind != TKind::Guest && apto != cur.Room;
    const bool outroValor = RateText(c.Rate) != RateText(cur.Rate);
    TTransactionGuard tx(&db, QStringLiteral("alteração da estadia"));
    switch (c.Kind) {
    case TKind::Guest:
        S::EndRoomLine(db, cur.Sale, cur.Line, c.When);
        S::AppendRoomLine(db, cur.Sale, {c.When, c.Rate, cur.Cfop, guests, cur.Product, cur.Room});
        break;
    case TKind::NewRoom: {
        const int produto = *cadTrocaAptoRules::FreeRoom(db, apto);
        S::EndRoomLine(db, cur.Sale, cur.Line, c.Now);
        S::AppendRoomLine(db, cur.Sale, {c.Now, c.Rate, cur.Cfop, guests, produto, apto});
        S::SetRoomOccupied(db, cur.Room, false);
        S::SetRoomOccupied(db, apto, true);
        break;
    }
    case TKind::Correct: {
        const int produto = outroApto ? *cadTrocaAptoRules::FreeRoom(db, apto) : cur.Product;
        const bool guarda = guests != cur.Guests || outroValor;
        S::CorrectRoomLine(db, cur.Sale, cur.Line, produto, apto, guarda ? std::optional<int>(guests) : std::nullopt,
                           guarda ? std::optional<rtl::Currency>(c.Rate) : std::nullopt);
        S::SetRoomOccupied(db, cur.Room, false);
        S::SetRoomOccupied(db, apto, true);
        break;
    }
    }
    const QString novas = GuestsText(guests);
    if (guests != cur.Guests)
        TrocaValorLog(
            db, cur, c, guests > cur.Guests ? QStringLiteral("ENTRADA HÓSPEDE") : QStringLiteral("SAÍDA HÓSPEDE"),
            QStringLiteral("QTDE ANTERIOR: ") + GuestsText(cur.Guests) + QStringLiteral(" - QTDE ATUAL: ") + novas,
            novas);
    if (outroApto)
        TrocaValorLog(db, cur, c, QStringLiteral("TROCA DE APTO"),
                      QStringLiteral("APTO ANTERIOR: ") + RoomText(cur.Room) + QStringLiteral(" - APTO ATUAL: ") +
                          RoomText(apto),
                      novas);
    if (outroValor)
        TrocaValorLog(db, cur, c, QStringLiteral("TROCA DE VALOR"),
                      QStringLiteral("VALOR ANTERIOR: ") + RateText(cur.Rate) + QStringLiteral(" - VALOR ATUAL: ") +
                          RateText(c.Rate),
                      novas);
    SomaVenda(db, cur, c.Rate, c.Now, r);
    tx.Commit();
    return {};
}

void SomaVenda(TDatabase& db, const TCurrentLine& cur, rtl::Currency newRate, const QDateTime& now, const TRecompute& r)
{
    const int dias = DayCount(cur.CheckIn, now, r.Due, r.Tolerance);
    const bool ligacoes = r.PostCalls && r.PostCalls(db, cur.Sale, cur.Line, cur.CheckIn);
    if (dias == qRound64(cur.Qtde) && RateText(newRate) == RateText(cur.Rate) && !ligacoes) return;
    TTransactionGuard tx(&db, QStringLiteral("recálculo da estadia"));
    // A line that had no days keeps its discount: there is no discount per day to spread.
    std::optional<rtl::Currency> porDia;
    if (cur.Qtde != 0) porDia = rtl::Currency(cur.Desconto.ToDouble() / cur.Qtde);
    SaleDocumentSave::RecomputeRoomLine(db, cur.Sale, cur.Line, porDia);
    SaleDocumentSave::StoreStayTotals(db, cur.Sale, true);
    tx.Commit();
}

} // namespace cadTrocaValorAptoRules
