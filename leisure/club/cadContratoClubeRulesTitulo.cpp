// The title transfer, the refund of advance credit, the entries registered by hand and the ticket
// marks of the members.

#include "leisure/club/cadContratoClubeRules.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

namespace cadContratoClubeRules {

// Gives the text stored in ACESSOCLUB_FORMA. The Dependentes view is stored as ASSOCIADO, not
// under its own name, so a query on that column has to look for this word. A view outside the
// three cases gives an empty string.
QString AccessForm(TView view)
{
    switch (view) {
    case TView::Dependentes: return QStringLiteral("ASSOCIADO");
    case TView::Convidados: return QStringLiteral("CONVIDADO");
    case TView::Parente: return QStringLiteral("PARENTE");
    }
    return {};
}

// Writes one entry with a single insert whose key comes from the generator inside the statement.
// No guard or action is opened here, so a database error is left to the caller.
void RegisterAccess(TDatabase& db, int person, TView view, rtl::TDateTime now, int user)
{
    data::CachedExec(db,
                     QStringLiteral("INSERT INTO CAD_ACESSOCLUB (ACESSOCLUB_CODIGO, COD_CLIENTE, ACESSOCLUB_DATA, "
                                    "ACESSOCLUB_TIPO, ACESSOCLUB_FORMA, USUARIO_CODIGO) "
                                    "VALUES (GEN_ID(GEN_ACESSOCLUB_ID, 1), ?, ?, 'ENTRADA', ?, ?)"),
                     {person, MoneyRows::When(now), AccessForm(view), user});
}

// Runs four steps in order under one TClubAction: the new person's row, the fee, the mark on the
// old row and the block of the old person. The fee needs the row number settled by the first step.
TInclusionResult TransferTitle(TDatabase& db, const TTransfer& t, const TWriter& w)
{
    TInclusionResult out;
    TClubAction action(db, QStringLiteral("transferência de título"));
    // Captured by reference, so the first step can replace it. With ExistingRow 0 and a generated
    // key of 812, the later steps and out.Row see 812; a positive ExistingRow is kept and updated
    // instead.
    int row = t.ExistingRow;
    const QString kinship = KinshipStored(t.Kinship);
    action.Step(2, [&] {
        // The order serves both statements: the update appends the key for its WHERE, the insert
        // puts it in front. An empty kinship is stored as null, and the guest and relative columns
        // are reset to 0 and null.
        const QVariantList values = {t.Holder, t.NewPerson, kinship.isEmpty() ? QVariant() : QVariant(kinship), 0,
                                     QVariant()};
        if (row > 0) {
            data::CachedExec(db,
                             QStringLiteral("UPDATE CAD_DEPENDENTESCLUB SET COD_CLIENTE = ?, COD_CLIENTE_DEP = ?, "
                                            "DEPENDENTESCLUB_PARENTESTO = ?, DEPENDENTESCLUB_CONVIDADO = ?, "
                                            "DEPENDENTESCLUB_PARENTE = ? WHERE DEPENDENTESCLUB_CODIGO = ?"),
                             QVariantList(values) << row);
        } else {
            row = int(db.GenId(QStringLiteral("GEN_DEPENDENTESCLUB_ID")));
            data::CachedExec(db,
                             QStringLiteral("INSERT INTO CAD_DEPENDENTESCLUB (DEPENDENTESCLUB_CODIGO, COD_CLIENTE, "
                                            "COD_CLIENTE_DEP, DEPENDENTESCLUB_PARENTESTO, DEPENDENTESCLUB_CONVIDADO, "
                                            "DEPENDENTESCLUB_PARENTE) VALUES (?, ?, ?, ?, ?, ?)"),
                             QVariantList{row} << values);
        }
    });
    // The fee is written already linked to the new person's row, its values as parameters.
    action.Step(2, [&] {
        MoneyRows::TReceivable r;
        r.Cliente = t.NewPerson;
        r.Parcela = 1;
        // The due date drops the time of day, while Venda keeps it, so the fee falls due on the
        // day of the transfer.
        r.Vencimento = rtl::DateOf(w.Now);
        r.Valor = t.Fee;
        r.Descricao = QStringLiteral("TAXA TRANSFERÊNCIA TÍTULO");
        r.Recebida = QStringLiteral("N");
        r.Venda = w.Now;
        r.Nf = QString::number(row);
        r.Setor = -1;
        r.Departamento = 0;
        r.Usuario = w.User;
        r.Ecf = w.Ecf;
        r.More.Set("DEPENDENTESCLUB_CODIGO", row).Set("SUBPARCELA", 1).Set("VL_RECEBER", MoneyRows::Money(t.Fee));
        // These columns get an explicit 0 in the insert instead of being left out of it.
        for (const char* zero :
             {"VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_DEPOSITO", "VL_REC_BANCO", "VL_TROCO_DINHEIRO",
              "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_TROCO_CREDITO", "VL_CARTAO_CREDITO"})
            r.More.Set(zero, 0);
        MoneyRows::AddReceivable(db, r);
    });
    // The former row is kept and marked, not deleted. OldRow must differ from ExistingRow, or this
    // would overwrite the kinship stored by the first step.
    action.Step(2, [&] {
        data::CachedExec(db,
                         QStringLiteral("UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_PARENTESTO = 'TRANSFERIDO' "
                                        "WHERE DEPENDENTESCLUB_CODIGO = ?"),
                         {t.OldRow});
    });
    action.Step(2, [&] {
        data::CachedExec(db,
                         QStringLiteral("UPDATE CLIENTES SET CLI_BLOQUEADO = 'S', CLI_MOTIVOBLOQ = 'TRANSFERIDO' "
                                        "WHERE COD_CLIENTE = ?"),
                         {t.OldPerson});
    });
    out.Action = action.Finish();
    // Row is filled on success alone, so callers must look at Action.Ok before using it.
    if (out.Action.Ok) out.Row = row;
    return out;
}

// Commit is reached after the last row, so an error halfway leaves the loop with none of the marks
// committed here.
void MarkTickets(TDatabase& db, const QList<int>& rows, bool printed)
{
    TTransactionGuard guard(&db, QStringLiteral("marca de ingressos"));
    for (int row : rows)
        data::CachedExec(
            db,
            QStringLiteral(
                "UPDATE CAD_DEPENDENTESCLUB SET DEPENDENTESCLUB_INGRESSO = ? WHERE DEPENDENTESCLUB_CODIGO = ?"),
            {printed ? QStringLiteral("S") : QStringLiteral("N"), row});
    guard.Commit();
}

// Reads the credits without a lock, as a snapshot to show and compare. A null credit counts as 0,
// and 10.123456 is rounded to 10.1235.
QList<TRefundPerson> RefundCredits(TDatabase& db, const QList<QPair<int, QString>>& people)
{
    QList<TRefundPerson> out;
    for (const auto& [person, name] : people) {
        const QVariant credit =
            data::CachedValue(db, QStringLiteral("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = ?"), {person});
        out << TRefundPerson{person, name, rtl::Currency(rtl::RoundDecimals(credit.toDouble(), 4))};
    }
    return out;
}

// Returns the first person, in list order, whose credit is below the amount. Equality passes:
// 50.00 covers a refund of 50.00. An empty list gives nullopt.
std::optional<TRefundPerson> ShortOfCredit(const QList<TRefundPerson>& people, rtl::Currency amount)
{
    for (const TRefundPerson& p : people)
        if (p.CreditBefore < amount) return p;
    return std::nullopt;
}

// The amount is paid to each person, not shared out: three people and 20.00 take 60.00 from the
// cash. Every person needs two steps, the credit first and then the cash movement.
TActionResult Refund(TDatabase& db, const QList<TRefundPerson>& people, rtl::Currency amount, int department,
                     const TWriter& w)
{
    TClubAction action(db, QStringLiteral("devolução de crédito"));
    for (const TRefundPerson& p : people) {
        action.Step(75, [&] {
            // The credit is taken again under the row's lock: a refund elsewhere in between is not paid twice.
            if (!MoneyRows::RefundCredit(db, p.Person, amount))
                throw rtl::Exception(QStringLiteral("Saldo indisponível para ") + p.Name);
        });
        action.Step(76, [&] {
            MoneyRows::TCashMovement m;
            m.Data = w.Now;
            m.Descricao = QStringLiteral("DEVOLUÇÃO DE CRÉDITO ANTECIPADO");
            m.Debito = amount;
            m.Credito = rtl::Currency();
            m.Forma = QStringLiteral("DINHEIRO");
            m.Setor = -16;
            m.Cliente = p.Person;
            m.Departamento = department;
            m.Ecf = w.Ecf;
            m.Usuario = w.User;
            // The receipt number is drawn from the receivables' generator, though no receivable is
            // written here.
            m.RectoCodigo = int(db.GenId(QStringLiteral("GEN_RECEBER_ID")));
            m.More.Set("PARCELA", 1);
            MoneyRows::AddCash(db, m);
        });
    }
    return action.Finish();
}

} // namespace cadContratoClubeRules
