/*
 * Saves skin screenings and member cards together with the fee each one charges, grants paid
 * access and removes club rows with their money entries. Saving and removing run as numbered steps
 * of a TClubAction, whose Finish gives the outcome; a new key is drawn in the first step and
 * captured by reference for the fee step. PostFee is the shared path for the fees of both
 * screenings and cards: it compares the stored receivable with the new value and then moves,
 * refuses or replaces it. The remaining functions work out dates and card numbers or set single
 * columns.
 */
#include "leisure/club/cadTriagemRules.h"

#include "core/Funcoes/FuncoesU.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace cadTriagemRules {

namespace {

using MoneyRows::TClubLink;
using rtl::Currency;

// Blank text is stored as NULL and other text without its outer spaces, so a field holding just
// spaces does not count as filled in.
QVariant TextOrNull(const QString& s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

// What sets the two kinds of fee apart, so that ReadFee and PostFee can serve both. LinkColumn is
// put into the SQL text itself and must therefore remain a fixed column name, never input.
struct TFee {
    TClubLink Link;
    const char* LinkColumn;
    const char* Descricao;
    const char* What; // the refusal's subject
};
const TFee kScreeningFee{TClubLink::Triagem, "TRIAGEM_CODIGO", "TRIAGEM DE PELE", "desta triagem"};
const TFee kCardFee{TClubLink::Carteirinha, "CARTEIRINHA_CODIGO", "CARTEIRINHA", "desta carteirinha"};

struct TStoredFee {
    bool Found = false;
    Currency Value;
    bool Received = false;
};
// Sums up the receivables linked to one screening or card. The value comes from the first row by
// instalment, while a single received row marks the whole fee as received: rows of 50.00 "N" and
// 30.00 "S" give Value 50.00 and Received true. No rows leave Found false.
TStoredFee ReadFee(TDatabase& db, const TFee& fee, int key)
{
    TStoredFee f;
    const QList<QVariantList> rows = data::CachedRows(
        db,
        QStringLiteral("SELECT VL_PARCELA, BO_RECEBIDA FROM RECEBER WHERE %1 = ? ORDER BY PARCELA, SUBPARCELA")
            .arg(QLatin1String(fee.LinkColumn)),
        {key});
    for (const QVariantList& r : rows) {
        // The double from the database is rounded to four decimals before it becomes Currency,
        // because PostFee compares the value for equality.
        if (!f.Found) f.Value = Currency(rtl::RoundDecimals(r[0].toDouble(), 4));
        f.Found = true;
        if (r[1].toString() == QLatin1String("S")) f.Received = true;
    }
    return f;
}

// Keeps a fee of the same value (its dates move), or replaces an open one; a received fee of
// another value is refused. `post` false: the old fee goes and none is written.
void PostFee(TDatabase& db, const TFee& fee, int key, int member, rtl::TDateTime date, Currency value, bool post,
             const TContext& ctx)
{
    const TStoredFee stored = ReadFee(db, fee, key);
    const rtl::TDateTime sale = FeeSaleDate(date, ctx.Now);
    // Tested before Received on purpose: a fee already paid does not stop the operator from saving
    // other changes, as long as its value is the same.
    if (stored.Found && stored.Value == value) {
        MoneyRows::MoveClubFeeDates(db, fee.Link, key, rtl::DateOf(date), sale);
        return;
    }
    // The exception leaves the step before anything is deleted. Its text reaches the operator
    // because Shown looks for the opening "A taxa ", so the two must change together.
    if (stored.Received)
        throw rtl::Exception(QStringLiteral("A taxa %1 já foi recebida: o valor não pode ser alterado!")
                                 .arg(QString::fromUtf8(fee.What)));
    // Reached with an open fee of another value or with none at all. Changing 50.00 to 60.00 thus
    // deletes the old entries and writes a new receivable instead of updating the row.
    MoneyRows::DeleteClubMovements(db, fee.Link, key);
    MoneyRows::DeleteClubReceivables(db, fee.Link, key);
    if (!post) return;
    // A single open instalment, due on the day of the fee. The value goes into both Valor and
    // VL_RECEBER, and the key of the screening or card into both Nf and the link column, by which
    // ReadFee finds the row again.
    MoneyRows::TReceivable r;
    r.Cliente = member;
    r.Parcela = 1;
    r.Vencimento = rtl::DateOf(date);
    r.Valor = value;
    r.Descricao = QString::fromUtf8(fee.Descricao);
    r.Recebida = QStringLiteral("N");
    r.Venda = sale;
    r.Nf = QString::number(key);
    r.Setor = -1;
    r.Departamento = 0;
    r.Usuario = ctx.User;
    r.Ecf = ctx.Ecf;
    r.More.Set(fee.LinkColumn, key).Set("SUBPARCELA", 1).Set("VL_RECEBER", MoneyRows::Money(value));
    // These amounts are written as 0 explicitly, since nothing has been received or given as
    // change yet.
    for (const char* zero :
         {"VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_DEPOSITO", "VL_REC_BANCO", "VL_TROCO_DINHEIRO",
          "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CREDITO", "VL_CARTAO_CREDITO"})
        r.More.Set(zero, 0);
    MoneyRows::AddReceivable(db, r);
}

// The refusals of the fee and the lock are the operator's to read; any other failure is the
// dialog's "Preenchimento inválido!".
QString Shown(const cadContratoClubeRules::TActionResult& r)
{
    if (r.Message.startsWith(QStringLiteral("A taxa ")) || r.Message.startsWith(QStringLiteral("Impossível excluir")))
        return r.Message;
    return QStringLiteral("Preenchimento inválido!");
}

} // namespace

// The times of day are cut off first: from 23:00 to 01:00 of the next day counts as one day.
QString DaysText(rtl::TDateTime start, rtl::TDateTime end)
{
    return FuncoesU::WholeDaysBetweenText(rtl::DateOf(start), rtl::DateOf(end));
}

// The card runs for whole years but not past its contract. From 10/03/2024 for 2 years gives
// 10/03/2026; with a contract due on 31/12/2025 it ends on that day. A contractDue of 0 means no
// limit.
rtl::TDateTime CardValidity(rtl::TDateTime start, int years, rtl::TDateTime contractDue)
{
    rtl::TDateTime v = rtl::IncYear(rtl::DateOf(start), years);
    if (contractDue > 0 && v > rtl::DateOf(contractDue)) v = rtl::DateOf(contractDue);
    return v;
}

// Works back from the dates to the number of years, rounded to the nearest: 731 days are 2 years.
// A validity cut short by the contract is rounded as well, so 661 days (1.81) also show as 2.
int CardYears(rtl::TDateTime start, rtl::TDateTime validity)
{
    const int days = DaysText(start, validity).toInt();
    return int(rtl::RoundDecimals(days / 365.0, 0, rtl::Half::ToEven));
}

// A fee dated today keeps the current time; one of another day has no known time and gets
// midnight. With now at 14:30 on the 15th, a fee of the 15th is sold at 14:30 and one of the 14th
// at 00:00.
rtl::TDateTime FeeSaleDate(rtl::TDateTime date, rtl::TDateTime now)
{
    return rtl::DateOf(date) == rtl::DateOf(now) ? now : rtl::DateOf(date);
}

TResult SaveScreening(TDatabase& db, const TScreening& s, const TContext& ctx)
{
    // Member 0 means that no dependant was chosen; it is refused before the action begins.
    if (s.Member == 0)
        return {false, QStringLiteral("Favor selecionar corretamente o dependente pois está à CONSUMIDOR!"), 0};
    cadContratoClubeRules::TClubAction action(db, QStringLiteral("triagem"));
    // Declared outside the steps because step 21 may assign a generated key that step 22 and the
    // result need.
    int key = s.Key.value_or(0);
    action.Step(21, [&] {
        // The order must match the placeholders of both statements: the update appends the key,
        // the insert puts key and member in front. COD_CLIENTE is absent from the update, so an
        // existing screening row keeps its member.
        const QVariantList values = {TextOrNull(s.Nurse),
                                     MoneyRows::When(rtl::DateOf(s.Exam)),
                                     MoneyRows::When(rtl::DateOf(s.Validity)),
                                     MoneyRows::Money(s.Fee),
                                     TextOrNull(s.Result),
                                     TextOrNull(s.Approved)};
        if (s.Key) {
            data::CachedExec(db,
                             QStringLiteral("UPDATE CAD_TRIAGEM SET TRIAGEM_MEDICO = ?, TRIAGEM_DTEXAME = ?, "
                                            "TRIAGEM_VALIDADE = ?, TRIAGEM_VALOR = ?, TRIAGEM_RESULTADO = ?, "
                                            "TRIAGEM_APROVADO = ? WHERE TRIAGEM_CODIGO = ?"),
                             QVariantList(values) << key);
        } else {
            key = int(db.GenId(QStringLiteral("GEN_TRIAGEM_ID")));
            data::CachedExec(db,
                             QStringLiteral("INSERT INTO CAD_TRIAGEM (TRIAGEM_CODIGO, COD_CLIENTE, TRIAGEM_MEDICO, "
                                            "TRIAGEM_DTEXAME, TRIAGEM_VALIDADE, TRIAGEM_VALOR, TRIAGEM_RESULTADO, "
                                            "TRIAGEM_APROVADO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                             QVariantList{key, s.Member} << values);
        }
    });
    // Follows the row's step because the receivable carries the screening's key, which a new
    // screening has just received there.
    action.Step(22, [&] { PostFee(db, kScreeningFee, key, s.Member, s.Exam, s.Fee, true, ctx); });
    const auto r = action.Finish();
    if (!r.Ok) return {false, Shown(r), 0};
    return {true, {}, key};
}

// Reduces what was typed to one spelling, so that the search for duplicates compares like with
// like: "00123-4" becomes "1234". One zero is kept, so "000" gives "0"; text without digits gives
// an empty number.
QString CardNumber(const QString& typed)
{
    QString digits;
    for (QChar ch : typed)
        if (ch.isDigit()) digits += ch;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    return digits;
}

// A pending card may lack its number but must name the contract; any other card needs the number.
// These checks and the search for duplicates come before the action, so their refusals write
// nothing.
TResult SaveCard(TDatabase& db, const TCard& c, const TContext& ctx)
{
    const QString number = CardNumber(c.Number);
    if (number.isEmpty() && !c.Pending) return {false, QStringLiteral("Favor informar o número da carteirinha!"), 0};
    if (c.Pending && c.Contract.trimmed().isEmpty())
        return {false, QStringLiteral("Favor informar o número do contrato!"), 0};
    if (!number.isEmpty()) {
        // Looks among other members' cards alone, so a member may hold several cards with the same
        // number, as after a renewal. A pending card without a number skips the search.
        const QVariant other = data::CachedValue(
            db,
            QStringLiteral("SELECT FIRST 1 C.NOME_RAZAO FROM CAD_CARTEIRINHA K JOIN CLIENTES C ON "
                           "C.COD_CLIENTE = K.COD_CLIENTE WHERE K.CARTEIRINHA_PASSAPORTE = ? AND K.COD_CLIENTE <> ?"),
            {number, c.Member});
        if (other.isValid())
            return {false, QStringLiteral("Nº DE CARTEIRINHA JÁ UTILIZADO POR ") + QChar('\r') + other.toString(), 0};
    }
    cadContratoClubeRules::TClubAction action(db, QStringLiteral("carteirinha"));
    int key = c.Key.value_or(0);
    action.Step(31, [&] {
        // The member is part of this list, unlike in SaveScreening: an update can move the card to
        // another member, and the insert puts just the key in front. A missing number and a card
        // that is not pending are stored as NULL.
        const QVariantList values = {c.Member,
                                     number.isEmpty() ? QVariant() : QVariant(number),
                                     MoneyRows::When(rtl::DateOf(c.Start)),
                                     MoneyRows::When(rtl::DateOf(c.Validity)),
                                     MoneyRows::Money(c.Fee),
                                     c.Pending ? QVariant(QStringLiteral("S")) : QVariant(),
                                     TextOrNull(c.Contract)};
        if (c.Key) {
            data::CachedExec(
                db,
                QStringLiteral("UPDATE CAD_CARTEIRINHA SET COD_CLIENTE = ?, CARTEIRINHA_PASSAPORTE = ?, "
                               "CARTEIRINHA_INICIO = ?, CARTEIRINHA_VALIDADE = ?, CARTEIRINHA_VALOR = ?, "
                               "CARTEIRINHA_NB = ?, CARTEIRINHA_CONTRATO = ? WHERE CARTEIRINHA_CODIGO = ?"),
                QVariantList(values) << key);
        } else {
            key = int(db.GenId(QStringLiteral("GEN_CARTEIRINHA_ID")));
            data::CachedExec(db,
                             QStringLiteral("INSERT INTO CAD_CARTEIRINHA (CARTEIRINHA_CODIGO, COD_CLIENTE, "
                                            "CARTEIRINHA_PASSAPORTE, CARTEIRINHA_INICIO, CARTEIRINHA_VALIDADE, "
                                            "CARTEIRINHA_VALOR, CARTEIRINHA_NB, CARTEIRINHA_CONTRATO) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                             QVariantList{key} << values);
        }
    });
    // Strictly after today: a card that expires today or has already expired gets no new
    // receivable.
    const bool post = rtl::DateOf(c.Validity) > rtl::DateOf(ctx.Now);
    action.Step(32, [&] { PostFee(db, kCardFee, key, c.Member, c.Start, c.Fee, post, ctx); });
    const auto r = action.Finish();
    if (!r.Ok) return {false, Shown(r), 0};
    return {true, {}, key};
}

// Charges a guest's entry and then opens it. PostFee is not involved, so no earlier charge is
// looked up or replaced, and calling this twice for the same row writes two receivables.
TResult GrantPaidAccess(TDatabase& db, const TPaidAccess& a, const TContext& ctx)
{
    cadContratoClubeRules::TClubAction action(db, QStringLiteral("acesso pago"));
    int key = 0;
    action.Step(41, [&] {
        MoneyRows::TReceivable r;
        r.Key = int(db.GenId(QStringLiteral("GEN_RECEBER_ID")));
        r.Cliente = a.Member;
        r.Parcela = 1;
        r.Vencimento = rtl::DateOf(ctx.Now);
        r.Valor = a.Value;
        r.Descricao = QStringLiteral("CONVIDADO PAGO");
        r.Recebida = QStringLiteral("N");
        r.Venda = ctx.Now;
        // Cliente is the member who owes the amount, while Nf and DEPENDENTESCLUB_CODIGO both
        // point to the row of the person let in.
        r.Nf = QString::number(a.MemberRow);
        r.Setor = -1;
        r.Departamento = 0;
        r.Usuario = ctx.User;
        r.Ecf = ctx.Ecf;
        r.More.Set("DEPENDENTESCLUB_CODIGO", a.MemberRow)
            .Set("SUBPARCELA", 1)
            .Set("VL_RECEBER", MoneyRows::Money(a.Value));
        for (const char* zero :
             {"VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_DEPOSITO", "VL_REC_BANCO", "VL_TROCO_DINHEIRO",
              "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CREDITO", "VL_CARTAO_CREDITO"})
            r.More.Set(zero, 0);
        key = MoneyRows::AddReceivable(db, r);
    });
    // Stores the day without the time, taken from the same ctx.Now as the due date of the charge,
    // so the two cannot fall on different days around midnight.
    action.Step(42, [&] {
        data::CachedExec(db,
                         QStringLiteral("UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_NOVAENTRADA = ? "
                                        "WHERE DEPENDENTESCLUB_CODIGO = ?"),
                         {MoneyRows::When(rtl::DateOf(ctx.Now)), a.MemberRow});
    });
    const auto r = action.Finish();
    if (!r.Ok) return {false, QStringLiteral("Não foi possível conceder o acesso: ") + r.Cause, 0};
    return {true, {}, key};
}

cadContratoClubeRules::TActionResult RemoveClubRow(TDatabase& db, TRemoved what, int key)
{
    // Carteirinha is the final else here but has its own case in the switch below. A new TRemoved
    // value needs adding in both places, or it would delete the money entries of a card and no
    // row.
    const TClubLink link = what == TRemoved::Contrato     ? TClubLink::Contrato
                           : what == TRemoved::Triagem    ? TClubLink::Triagem
                           : what == TRemoved::Dependente ? TClubLink::Dependente
                                                          : TClubLink::Carteirinha;
    cadContratoClubeRules::TClubAction action(db, QStringLiteral("exclusão do clube"));
    action.Step(51, [&] { MoneyRows::DeleteClubMovements(db, link, key); });
    action.Step(52, [&] { MoneyRows::DeleteClubReceivables(db, link, key); });
    // The row itself goes last, after the movements and receivables linked to its key.
    action.Step(53, [&] {
        switch (what) {
        case TRemoved::Contrato:
            data::CachedExec(db, QStringLiteral("DELETE FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = ?"), {key});
            break;
        case TRemoved::Triagem:
            data::CachedExec(db, QStringLiteral("DELETE FROM CAD_TRIAGEM WHERE TRIAGEM_CODIGO = ?"), {key});
            break;
        case TRemoved::Carteirinha:
            data::CachedExec(db, QStringLiteral("DELETE FROM CAD_CARTEIRINHA WHERE CARTEIRINHA_CODIGO = ?"), {key});
            break;
        case TRemoved::Dependente:
            data::CachedExec(db, QStringLiteral("DELETE FROM CAD_DEPENDENTESCLUB WHERE DEPENDENTESCLUB_CODIGO = ?"),
                             {key});
            break;
        }
    });
    return action.Finish();
}

// Sets the same state on all the keys under one transaction; Commit is reached when no update has
// thrown. A blank state is stored as NULL, which clears an earlier one.
void SetScreeningState(TDatabase& db, const QList<int>& keys, const QString& state)
{
    TTransactionGuard guard(&db, QStringLiteral("situação das triagens"));
    for (int key : keys)
        data::CachedExec(db, QStringLiteral("UPDATE CAD_TRIAGEM SET TRIAGEM_APROVADO = ? WHERE TRIAGEM_CODIGO = ?"),
                         {TextOrNull(state), key});
    guard.Commit();
}

// A card not handed over holds NULL rather than a "no" text, so searches for such cards have to
// test for NULL.
void SetCardHandedOver(TDatabase& db, int key, bool handedOver)
{
    data::CachedExec(db,
                     QStringLiteral("UPDATE CAD_CARTEIRINHA SET CARTEIRINHA_RETIRADA = ? WHERE CARTEIRINHA_CODIGO = ?"),
                     {handedOver ? QVariant(QStringLiteral("SIM")) : QVariant(), key});
}

} // namespace cadTriagemRules
