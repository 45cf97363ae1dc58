/*
 * Deletes payable instalments or undoes their payments in two passes: ReadLocked locks each row
 * and compares it with the listing, LaterPayment checks the payment chain, and only then do the
 * MoneyRows calls write. Both passes run inside the body given to RunWithLockRetry, and a refusal
 * leaves that body as an exception. Rows that merely have to be left out of a deletion become
 * notices in TResultado instead. UndoOwner stands apart: it takes no lock and writes nothing.
 */
#include "finance/payables/PagarDesfazerRules.h"

#include "finance/payables/cadBaixaPagarRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"
#include "platform/rtl/SysUtils.h"

#include <QSet>
#include <QVariant>

#include <optional>

namespace PagarDesfazerRules {

namespace {

// One text serves a row that is gone, a row that differs from the listing, and the message handed
// to RunWithLockRetry.
const QString kAlterada = cadBaixaPagarRules::kContaAlterada;

QString Money(rtl::Currency c) { return rtl::FormatCurr(QStringLiteral("###,###,##0.00"), c); }

// An instalment as it stands under the caller's lock.
struct TAtual {
    int Chave = 0, PgtoCodigo = 0, PgtoOrigem = 0, Usuario = 0;
    bool Paga = false, Excluida = false;
    QString Login, Nf;
};

TAtual ReadLocked(TDatabase& db, const TLinha& seen)
{
    // The lock comes before the SELECT: in the other order another station could change the row in
    // between, and the comparison below would pass on old values.
    MoneyRows::LockRow(db, MoneyRows::TTable::ParcelasPagar, seen.Chave);
    TQuery q(&db);
    // The outer join keeps an instalment without a matching user; an inner join would return
    // nothing and the row would be taken for changed.
    q.SQL.SetText(QStringLiteral(
        "SELECT p.PGTO_CODIGO, p.PGTO_ORIGEM, p.USUARIO_CODIGO, p.BO_RECEBIDA, p.USUARIO_EXCLUIU, p.NF, u.LOGIN "
        "FROM PARCELAS_PAGAR p LEFT JOIN USUARIOS u ON u.CODIGO = p.USUARIO_CODIGO "
        "WHERE p.CD_CONTASPAGAR = :pChave"));
    q.ParamByName(QStringLiteral("pChave")).SetAsInteger(seen.Chave);
    q.Open();
    if (q.IsEmpty()) throw rtl::Exception(kAlterada);
    auto f = [&](const char* n) { return q.FieldByName(QLatin1String(n)); };
    TAtual a;
    a.Chave = seen.Chave;
    // A null code becomes 0, the listing's value for an open row. The comparison below also lifts
    // a negative listed code to 0, so -1 against null is no change.
    a.PgtoCodigo = f("PGTO_CODIGO")->IsNull() ? 0 : f("PGTO_CODIGO")->AsInteger();
    a.PgtoOrigem = f("PGTO_ORIGEM")->IsNull() ? 0 : f("PGTO_ORIGEM")->AsInteger();
    a.Usuario = f("USUARIO_CODIGO")->IsNull() ? 0 : f("USUARIO_CODIGO")->AsInteger();
    a.Paga = f("BO_RECEBIDA")->AsString().trimmed() == QLatin1String("S");
    a.Excluida = !f("USUARIO_EXCLUIU")->IsNull();
    a.Nf = f("NF")->AsString();
    a.Login = f("LOGIN")->AsString();
    // The checks below rely on what the listing showed: anything else is another station's change.
    if (a.PgtoCodigo != std::max(seen.PgtoCodigo, 0) || a.Paga != seen.Paga || a.Excluida != seen.Excluida)
        throw rtl::Exception(kAlterada);
    return a;
}

// The latest payment of the origin still settled after `pgto`, outside `ignorar`: the user undoes
// that one first, so that no settled remainder loses its payment.
std::optional<QString> LaterPayment(TDatabase& db, int origem, int pgto, const QSet<int>& ignorar = {})
{
    // Codes come in descending order, so the first key not in `ignorar` belongs to the latest
    // payment: after 40, with 45 and 50 settled and the rows of 50 ignored, the instalment of 45
    // is named. COALESCE matters because a null STATUS compared with 'OCULTA' is unknown and would
    // drop the row.
    TQuery q(&db);
    q.SQL.SetText(QStringLiteral(
        "SELECT CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS FROM PARCELAS_PAGAR WHERE PGTO_ORIGEM = :pOrigem "
        "AND PGTO_CODIGO > :pPgto AND BO_RECEBIDA = 'S' AND USUARIO_EXCLUIU IS NULL "
        "AND COALESCE(STATUS, '') <> 'OCULTA' ORDER BY PGTO_CODIGO DESC, CD_CONTASPAGAR"));
    q.ParamByName(QStringLiteral("pOrigem")).SetAsInteger(origem);
    q.ParamByName(QStringLiteral("pPgto")).SetAsInteger(pgto);
    q.Open();
    for (; !q.Eof(); q.Next())
        if (!ignorar.contains(q.FieldByName(QStringLiteral("CD_CONTASPAGAR"))->AsInteger()))
            return PartialMessage(q.FieldByName(QStringLiteral("NR_PARCELA"))->AsInteger(),
                                  q.FieldByName(QStringLiteral("TOT_PARCELAS"))->AsInteger());
    return std::nullopt;
}

// The payment's cheques: its own are void, the customers' ones are in hand again, free for the
// next payment (a cheque still carrying the payment code would be refused as passed on).
void ReleaseCheques(TDatabase& db, int pgto) { MoneyRows::ReleasePaymentCheques(db, pgto); }

void ExcludeMovements(TDatabase& db, int pgto, const TOperador& op)
{
    MoneyRows::TExclusion e;
    e.Usuario = op.Usuario;
    e.Autorizou = op.Autorizou;
    e.Data = op.Agora;
    MoneyRows::ExcludePaymentMovements(db, pgto, e);
}

// The notices of what an undo did to the creditors' credit, shown after the write.
QStringList Notices(const QList<MoneyRows::TCreditReversal>& reversals)
{
    QStringList avisos;
    for (const MoneyRows::TCreditReversal& r : reversals) {
        // The two tests are independent: one creditor can get both notices, and amounts of zero
        // give none.
        if (r.Estornado > rtl::Currency())
            avisos << QStringLiteral("Extornado ") + Money(r.Estornado) + QStringLiteral(" do crédito de\n") + r.Nome;
        if (r.Devolvido > rtl::Currency())
            avisos << QStringLiteral("Adicionado ") + Money(r.Devolvido) + QStringLiteral(" do crédito de\n") + r.Nome;
    }
    return avisos;
}

} // namespace

QString PartialMessage(int parcela, int total)
{
    return QStringLiteral("Existe uma baixa parcial. Favor desfazer a parcela %1/%2 desta conta!")
        .arg(parcela)
        .arg(total);
}

bool CashPerUser(TDatabase& db)
{
    return db.QueryValue(QStringLiteral("SELECT FIRST 1 CAIXAPORUSUARIO FROM EMPRESA")).toString().trimmed() ==
           QLatin1String("S");
}

QString UndoOwner(TDatabase& db, const QList<TLinha>& rows, int usuario)
{
    if (!CashPerUser(db)) return {};
    for (const TLinha& r : rows) {
        // Open rows have no payer to compare; the first row with a payment decides, since every
        // path after its query returns.
        if (r.PgtoCodigo <= 0) continue;
        TQuery q(&db);
        q.SQL.SetText(
            QStringLiteral("SELECT p.USUARIO_CODIGO, u.LOGIN FROM PARCELAS_PAGAR p LEFT JOIN USUARIOS u ON u.CODIGO = "
                           "p.USUARIO_CODIGO WHERE p.CD_CONTASPAGAR = :pChave"));
        q.ParamByName(QStringLiteral("pChave")).SetAsInteger(r.Chave);
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("USUARIO_CODIGO"))->AsInteger() == usuario) return {};
        const QString login = q.FieldByName(QStringLiteral("LOGIN"))->AsString();
        // An empty result means that no supervisor is needed, so a payer without a login must
        // still give some text.
        return login.isEmpty() ? QStringLiteral("?") : login;
    }
    return {};
}

QStringList ReverseCredit(TDatabase& db, const QList<int>& chaves)
{
    return Notices(MoneyRows::ReversePaymentCredit(db, chaves));
}

TResultado Delete(TDatabase& db, const QList<TLinha>& rows, const TOperador& op)
{
    TResultado out;
    data::RunWithLockRetry(db, QStringLiteral("exclusão de contas a pagar"), kAlterada, [&] {
        // The body can run again after a lock conflict; without this reset, notices and counts of
        // the abandoned attempt would be added to the next.
        out = {};
        const bool porUsuario = CashPerUser(db);
        // Every check first, over every row: nothing is written before all have passed.
        QList<TAtual> alvo;
        for (const TLinha& r : rows) {
            const TAtual a = ReadLocked(db, r);
            if (a.Excluida) continue;
            // Another user's payment drops just this row and the loop goes on, unlike the
            // exceptions, which end the whole deletion.
            if (porUsuario && a.PgtoCodigo > 0 && a.Usuario != op.Usuario) {
                out.Avisos << QStringLiteral("Somente ") + a.Login +
                                  QStringLiteral("\npode excluir a baixa na nf/os ") + a.Nf;
                continue;
            }
            alvo << a;
        }
        QSet<int> excluidas;
        // Later payments deleted in the same run do not block: with payments 40 and 45 of one
        // origin, selecting both passes, selecting only 40 is refused. The set is built from
        // `alvo`, so a row left out above still blocks.
        for (const TAtual& a : alvo) excluidas.insert(a.Chave);
        for (const TAtual& a : alvo)
            if (a.PgtoOrigem > 0 && a.PgtoCodigo > 0)
                if (const auto m = LaterPayment(db, a.PgtoOrigem, a.PgtoCodigo, excluidas)) throw rtl::Exception(*m);
        QSet<int> feitos;
        for (const TAtual& a : alvo) {
            // Instalments settled together share a payment code: for keys 11 and 12 under code 40,
            // cheques and movements are handled once, with key 11, while credit and deletion are
            // handled for each key.
            if (a.PgtoCodigo > 0 && !feitos.contains(a.PgtoCodigo)) {
                feitos.insert(a.PgtoCodigo);
                ReleaseCheques(db, a.PgtoCodigo);
                // Also without an origin: the payment's movements go with its instalment.
                ExcludeMovements(db, a.PgtoCodigo, op);
            }
            out.Avisos << ReverseCredit(db, {a.Chave});
            MoneyRows::ExcludePayable(db, a.Chave, op.Usuario, op.Agora);
            ++out.Linhas;
        }
    });
    out.Mensagem = out.Linhas > 0 ? kExcluido : kNenhumaExcluida;
    return out;
}

TResultado Undo(TDatabase& db, const QList<TLinha>& rows, const TOperador& op)
{
    TResultado out;
    data::RunWithLockRetry(db, QStringLiteral("desfazer pagamento de contas a pagar"), kAlterada, [&] {
        out = {};
        QList<TAtual> pagos;
        QSet<int> vistos;
        for (const TLinha& r : rows) {
            const TAtual a = ReadLocked(db, r);
            // One instalment stands for its whole payment, so two selected rows with code 40 lead
            // to one UndoPayment call and count as one in Linhas.
            if (a.PgtoCodigo <= 0 || vistos.contains(a.PgtoCodigo)) continue;
            vistos.insert(a.PgtoCodigo);
            pagos << a;
        }
        // A remainder settled later keeps its payment: that one is undone first.
        for (const TAtual& a : pagos)
            if (a.PgtoOrigem > 0)
                if (const auto m = LaterPayment(db, a.PgtoOrigem, a.PgtoCodigo)) throw rtl::Exception(*m);
        // No payment left here has a later settled one of its origin, even within the selection:
        // with 40 and 45 both selected, the check on 40 has already thrown.
        for (const TAtual& a : pagos) {
            const MoneyRows::TPaymentUndone undone =
                MoneyRows::UndoPayment(db, a.PgtoCodigo, a.PgtoOrigem, {op.Usuario, op.Autorizou, op.Agora});
            // Accumulated over all payments: a remainder deleted with just one of them is enough
            // for the kDesfeitoComRestante message.
            out.Restante |= undone.Restante;
            out.Avisos << Notices(undone.Creditos);
            ++out.Linhas;
        }
    });
    out.Mensagem = out.Restante ? kDesfeitoComRestante : kDesfeitos;
    return out;
}

} // namespace PagarDesfazerRules
