/*
 * Closes and opens cash register shifts. Close validates the count, writes the shift row, clears
 * table-sale signals and, for a central closing, has the ledger rows worked out by Plan posted,
 * all in one transaction. Plan itself touches no database: it turns the system's figures and the
 * counted ones into debits and credits. HandOverChange, SetCompanyCounter and OpenManually each
 * run in a transaction of their own, and OpenManually starts a shift with the change that
 * LastChange finds in the last closed one.
 */
#include "finance/cadFechamentoRules.h"

#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"

namespace cadFechamentoRules {

namespace {

// Converts to the type the query parameters are bound with.
QVariant Moment(rtl::TDateTime d) { return rtl::DateTimeToQDateTime(d); }

// An absent counter becomes a null value in the database, which keeps it distinct from a counter
// of 0.
QVariant Counter(const std::optional<qint64>& c) { return c ? QVariant(*c) : QVariant(); }

} // namespace

TEstacao ReadEstacao(TDatabase& db, const QString& nrCaixa)
{
    TEstacao e;
    // Text that is not a number gives 0, and the search then runs for register number 0.
    e.NrCaixa = nrCaixa.trimmed().toInt();
    TQuery q(&db);
    // When several rows share a number, the lowest ECF_CODIGO is taken, so the result does not
    // depend on the order of storage.
    q.SQL.SetText(QStringLiteral("SELECT FIRST 1 ECF_CODIGO, ECF_CODIGO_FECHAMENTO, COD_CONTAS_EMPRESA FROM CAD_ECF "
                                 "WHERE ECF_NRCAIXA = :pCaixa ORDER BY ECF_CODIGO"));
    // By its number, as the data module reads the station's row ("01" is register 1).
    q.ParamByName(QStringLiteral("pCaixa")).SetAsInteger(e.NrCaixa);
    q.Open();
    // An unknown station comes back with only its number filled in; no error is raised.
    if (q.IsEmpty()) return e;
    e.Ecf = q.Fields(0)->AsInteger();
    e.EcfFechamento = q.Fields(1)->AsInteger();
    if (!q.Fields(2)->IsNull()) e.Conta = q.Fields(2)->AsInteger();
    return e;
}

// A register without a closing register of its own closes into itself: EcfFechamento 0 with Ecf 3
// gives 3, while 7 with 3 gives 7.
int ClosingRegister(const TEstacao& e) { return e.EcfFechamento >= 1 ? e.EcfFechamento : e.Ecf; }

// ---- The plan --------------------------------------------------------------------------------

QList<TLancamento> Plan(const TPlano& p)
{
    const auto& v = p.Sistema;
    const auto& d = p.Contado;
    // c is the register that receives the closing and s the station's own. They may be the same,
    // in which case each move from s to c cancels out within one register.
    const int c = ClosingRegister(p.Estacao), s = p.Estacao.Ecf;
    // This date applies to all the rows except the withdrawals, which carry the closing moment in
    // either case.
    const rtl::TDateTime dia = p.CaixaZeraAutomatico ? p.Abertura : p.Fechamento;
    const rtl::Currency zero;
    QList<TLancamento> out;
    auto row = [&](TLivro livro, rtl::TDateTime data, int ecf, const char* descricao, rtl::Currency debito,
                   rtl::Currency credito, const char* forma) {
        // The descriptions hold accented letters in UTF-8, so they are converted explicitly.
        out << TLancamento{livro, data, ecf, QString::fromUtf8(descricao), debito, credito, QString::fromUtf8(forma)};
    };
    auto cash = [&](int ecf, const char* descricao, rtl::Currency debito, rtl::Currency credito, const char* forma) {
        row(TLivro::Caixa, dia, ecf, descricao, debito, credito, forma);
    };
    // A withdrawal moved into the closing register and out again, on the closing day.
    auto withdrawal = [&](rtl::Currency valor, const char* forma) {
        // A zero or negative withdrawal leaves no rows. Otherwise the pair below nets to zero in
        // the closing register and serves as a record of the movement.
        if (valor <= zero) return;
        row(TLivro::Caixa, p.Fechamento, c, "CRÉDITO SANGRIA", zero, valor, forma);
        row(TLivro::Caixa, p.Fechamento, c, "SANGRIA", valor, zero, forma);
    };
    // The difference of a count against the system's figure, in C and in S.
    auto difference = [&](rtl::Currency esperado, rtl::Currency contado, const char* forma) {
        // Expected 100 and counted 90 gives x = 10: c gets a credit and a debit of 10, which
        // cancel, and s a debit of 10. The later closing move debits the counted 90 in s, so s
        // falls by the expected 100 in total.
        if (contado < esperado) {
            const rtl::Currency x = esperado - contado;
            cash(c, "FURO DE CAIXA", zero, x, forma);
            cash(c, "FURO DE CAIXA", x, zero, forma);
            cash(s, "FURO DE CAIXA", x, zero, forma);
        } else if (contado > esperado) {
            // The mirror case: expected 100 and counted 120 credits 20 in s, and the closing move
            // then debits 120, again a net fall of 100.
            const rtl::Currency x = contado - esperado;
            cash(c, "SOBRA DE CAIXA", x, zero, forma);
            cash(c, "SOBRA DE CAIXA", zero, x, forma);
            cash(s, "SOBRA DE CAIXA", zero, x, forma);
        }
    };

    // All figures are rounded to cents before they are compared, so that a fraction below a cent
    // does not post a shortage or surplus.
    const rtl::Currency sangriaCheque = rtl::RoundCents(v.SANGRIA_CHEQUE),
                        sangriaDinheiro = rtl::RoundCents(v.SANGRIA_DINHEIRO);
    // The cheques still expected in the drawer are the system's total less those already
    // withdrawn.
    const rtl::Currency q = rtl::RoundCents(v.CHEQUE - v.SANGRIA_CHEQUE), cheque = rtl::RoundCents(d.Cheque);
    // For example FUNDOS 50, SANGRIA_DINHEIRO 200, DINHEIRO 500 and DEVOLUCAO 20 give an expected
    // 330. A count of Moeda 30 and Dinheiro 290 makes 320, so a shortage of 10 is posted.
    const rtl::Currency e = rtl::RoundCents(v.FUNDOS - v.SANGRIA_DINHEIRO + v.DINHEIRO - v.DEVOLUCAO),
                        k = rtl::RoundCents(d.Moeda + d.Dinheiro);
    const rtl::Currency t = rtl::RoundCents(v.CREDITO + v.DEBITO), cartao = rtl::RoundCents(d.Cartao),
                        online = rtl::RoundCents(d.Online);

    withdrawal(sangriaCheque, "CHEQUE");
    difference(q, cheque, "CHEQUE");
    // The counted value is moved, not the expected one, because the difference has already been
    // posted above. A count of zero has nothing to move.
    if (cheque > zero) {
        // Moved from S to C like every other pair: a debit in S.
        cash(c, "FECHAMENTO CHEQUE", zero, cheque, "CHEQUE");
        cash(s, "FECHAMENTO CHEQUE", cheque, zero, "CHEQUE");
    }
    withdrawal(sangriaDinheiro, "DINHEIRO");
    difference(e, k, "DINHEIRO");
    // Card differences stay within the station's register as a debit and a credit of the same
    // amount. With 100 in the system and 90 counted, both are 10: the difference is on record, but
    // the balance is unchanged.
    if (cartao < t) {
        cash(s, "FURO CARTÃO", t - cartao, zero, "DINHEIRO");
        cash(s, "FURO CARTÃO", zero, t - cartao, "DINHEIRO");
    } else if (cartao > t) {
        cash(s, "SOBRA CARTÃO", zero, cartao - t, "DINHEIRO");
        cash(s, "SOBRA CARTÃO", cartao - t, zero, "DINHEIRO");
    }
    if (k > zero) {
        cash(c, "FECHAMENTO DINHEIRO", zero, k, "DINHEIRO");
        cash(s, "FECHAMENTO DINHEIRO", k, zero, "DINHEIRO");
    }
    // Posted to the bank book with the counted value; no comparison with a system figure is made
    // for it.
    if (online > zero) {
        row(TLivro::Banco, dia, c, "FECHAMENTO MULTVALE", zero, online, "MULTVALE");
        row(TLivro::Banco, dia, s, "FECHAMENTO MULTVALE", online, zero, "MULTVALE");
    }
    // Only the counted card total moves between the registers, in the bank book; the system's
    // total served just for the difference above.
    if (cartao > zero) {
        row(TLivro::Banco, dia, c, "FECHAMENTO CARTÃO", zero, cartao, "CARTÃO DÉBITO");
        row(TLivro::Banco, dia, s, "FECHAMENTO CARTÃO", cartao, zero, "CARTÃO DÉBITO");
    }
    return out;
}

// ---- The checks ------------------------------------------------------------------------------

const QString kCounterToCheck = QStringLiteral("Favor conferir o contador digitado!");
// Thrown by WriteShift as EClosedElsewhere, so a caller can tell this case from other failures.
const QString kClosedElsewhere = QStringLiteral("Este caixa já foi fechado em outra estação!");
const QString kHandOverFailed = QStringLiteral("Caixa fechado. Falha ao passar o troco para o próximo caixa: ");

TRecusa Check(const cadCaixaNovoRules::TDeclarado& contado, const TContadores& c)
{
    // Only the notes in Dinheiro have to cover the change; Moeda is not added. An equal amount
    // passes. This check comes first, so its refusal hides any about the counters.
    if (rtl::RoundCents(contado.Dinheiro) < rtl::RoundCents(contado.Troco)) return TRecusa::Troco;
    if (c.Ativo) {
        if (c.Inicial && !c.Final) return TRecusa::ContadorFinalFalta;
        // A missing counter counts as 0 here. From 100 to 90 is refused, while a final counter
        // with no initial one passes unless it is negative.
        if (c.Final.value_or(0) < c.Inicial.value_or(0)) return TRecusa::ContadorFinalMenor;
    }
    return TRecusa::Nenhuma;
}

// No refusal gives an empty text.
QString Message(TRecusa r)
{
    switch (r) {
    case TRecusa::Troco: return QStringLiteral("Não há dinheiro suficiente em caixa para deixar de troco!");
    case TRecusa::ContadorFinalFalta: return QStringLiteral("Favor informar o contador final!");
    case TRecusa::ContadorFinalMenor: return QStringLiteral("Contador final não pode ser menor que o inicial!");
    case TRecusa::Nenhuma: break;
    }
    return QString();
}

// Asks for a second look and does not block: Close does not call it. From 4000 to 5000 it answers
// true, to 4999 false. A missing initial counter counts as 0, so a final one of 1500 alone also
// triggers it.
bool CounterToCheck(const TContadores& c)
{
    return c.Ativo && c.Final && c.Final.value_or(0) - c.Inicial.value_or(0) >= 1000;
}

// ---- The closing -----------------------------------------------------------------------------

namespace {

// The shift row, written first so that a second station closing the same shift waits for this
// one and then finds it closed.
int WriteShift(TDatabase& db, const TFechamento& f)
{
    const auto& d = f.Contado;
    auto m = [](rtl::Currency c) { return MoneyRows::Money(c); };
    // The values are bound by position, so their order must follow the column names in the list
    // below exactly; a swap would store amounts under the wrong column.
    QVariantList values{Moment(f.Abertura), Moment(f.Data), m(d.Dinheiro),   m(d.Moeda),       m(d.Cheque),
                        m(d.Cartao),        m(d.Aprazo),    m(d.ContraVale), m(d.Online),      m(d.Permuta),
                        m(d.Deposito),      m(d.Boleto),    m(d.Troco),      m(d.TrocoInicial)};
    const QString amounts = QStringLiteral(
        "FECHAMENTO_ABERTURA, FECHAMENTO_DATA, FECHAMENTO_DINHEIRO, FECHAMENTO_MOEDA, FECHAMENTO_CHEQUE, "
        "FECHAMENTO_CARTAO, FECHAMENTO_APRAZO, FECHAMENTO_CONTRAVALE, FECHAMENTO_ONLINE, FECHAMENTO_PERMUTA, "
        "FECHAMENTO_DEPOSITO, FECHAMENTO_BOLETO, FECHAMENTO_TROCO, FECHAMENTO_TROCOINICIAL");
    const bool counters = f.Contadores.Ativo;
    // Code 0 means the shift has no row yet: it is inserted, and the code the database gives it is
    // returned. In this branch the counters are stored even when they are not active.
    if (f.Fechamento == 0) {
        values << f.Usuario << f.Estacao.NrCaixa << Counter(f.Contadores.Final) << Counter(f.Contadores.Inicial);
        const QVariant code = db.QueryValue(
            QStringLiteral(
                "INSERT INTO CAD_FECHAMENTO (%1, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_CONTADORMAQ, "
                "FECHAMENTO_CONTADORMAQ_INICIAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                "RETURNING FECHAMENTO_CODIGO")
                .arg(amounts),
            values);
        return code.toInt();
    }
    QString set = amounts;
    // Turns the column list of the insert into assignments: "A, B" becomes "A = ?, B = ?". Both
    // statements thus share one list and one order of values.
    set.replace(QStringLiteral(", "), QStringLiteral(" = ?, ")).append(QStringLiteral(" = ?"));
    // With counters inactive the update leaves their columns as they are.
    if (counters) {
        set += QStringLiteral(", FECHAMENTO_CONTADORMAQ = ?, FECHAMENTO_CONTADORMAQ_INICIAL = ?");
        values << Counter(f.Contadores.Final) << Counter(f.Contadores.Inicial);
    }
    // Added last because the WHERE clause holds the last placeholder.
    values << f.Fechamento;
    // An ordinary closing matches only a row with no closing date, so of two stations just one can
    // succeed; a correction may rewrite a shift that is already closed.
    const QString where = f.Corrigindo ? QStringLiteral("FECHAMENTO_CODIGO = ?")
                                       : QStringLiteral("FECHAMENTO_CODIGO = ? AND FECHAMENTO_DATA IS NULL");
    if (db.ExecSQL(QStringLiteral("UPDATE CAD_FECHAMENTO SET %1 WHERE %2").arg(set, where), values) > 0)
        return f.Fechamento;
    // No row was updated, so this finds out why: an existing row means the shift was closed in the
    // meantime, otherwise the code is unknown.
    if (db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAD_FECHAMENTO WHERE FECHAMENTO_CODIGO = ?"), {f.Fechamento})
            .toInt() > 0)
        throw EClosedElsewhere(kClosedElsewhere);
    throw rtl::Exception(QStringLiteral("Caixa não encontrado!"));
}

} // namespace

int Close(TDatabase& db, const TFechamento& f)
{
    // Checked before the transaction begins, so a refused count writes nothing.
    const TRecusa refused = Check(f.Contado, f.Contadores);
    if (refused != TRecusa::Nenhuma) throw rtl::Exception(Message(refused));
    TTransactionGuard guard(&db, QStringLiteral("fechamento de caixa"));
    // The returned code is needed further down, where it ties the ledger postings to this shift.
    const int code = WriteShift(db, f);
    // The next shift starts from the final counter.
    if (f.Contadores.Ativo && f.Contadores.Inicial && f.Contadores.Final)
        db.ExecSQL(QStringLiteral("UPDATE EMPRESA SET EMPRESA_CONTADORMAQ = ? WHERE COD_EMPRESA = ?"),
                   {*f.Contadores.Final, f.Empresa});
    // Only this station's table-sale signals: the other stations have not read theirs yet.
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_FECHOUVENDA WHERE FECHOUVENDA_CAIXA = ?"), {f.Estacao.NrCaixa});
    // The order server's (cash number 0) no station closes: they go once their sale is no longer
    // open, when no station can be showing it; those of open sales stay for the stations that are.
    db.ExecSQL(QStringLiteral("DELETE FROM CAD_FECHOUVENDA S WHERE S.FECHOUVENDA_CAIXA = 0 AND NOT EXISTS (SELECT 1 "
                              "FROM VENDA V WHERE V.NOTA_FISCAL = S.FECHOUVENDA_CODIGO AND V.BO_ORCAMENTO = '' AND "
                              "V.EXCLUIDO IS NULL)"));
    // Without central closing the shift row is still written, but no ledger rows are.
    if (f.CentralClosing) {
        TPlano p;
        p.Sistema = f.Sistema, p.Contado = f.Contado, p.Estacao = f.Estacao;
        p.Abertura = f.Abertura, p.Fechamento = f.Data, p.CaixaZeraAutomatico = f.CaixaZeraAutomatico;
        MoneyRows::TClosing closing;
        closing.Fechamento = code, closing.Usuario = f.Usuario, closing.Conta = f.Estacao.Conta;
        closing.Marks = {f.UsuarioLogado, f.Autorizou, f.Agora};
        for (const TLancamento& l : Plan(p)) {
            MoneyRows::TClosingPosting posting;
            // The flag carries Plan's choice of book, bank or cash, over to the posting.
            posting.Banco = l.Livro == TLivro::Banco;
            posting.Data = l.Data, posting.Ecf = l.Ecf, posting.Descricao = l.Descricao, posting.Forma = l.Forma;
            posting.Debito = l.Debito, posting.Credito = l.Credito;
            closing.Postings << posting;
        }
        // Runs before the commit, so a failure here raised as an exception leaves the shift row
        // uncommitted as well.
        MoneyRows::PostClosing(db, closing);
    }
    guard.Commit();
    return code;
}

int HandOverChange(TDatabase& db, rtl::Currency troco, int nrCaixa, int usuario, rtl::TDateTime fechamento)
{
    // Separate from the transaction in Close: a failure here does not undo a closing that has been
    // committed.
    TTransactionGuard guard(&db, QStringLiteral("troco para o próximo caixa"));
    // Picks the earliest shift opened after the closing, for the same register or the same user.
    // With a closing at 18:00 and openings at 17:00, 19:00 and 22:00, the one at 19:00 gets the
    // change. The result is 0 when there is no such shift.
    const int n =
        db.ExecSQL(QStringLiteral("UPDATE CAD_FECHAMENTO SET FECHAMENTO_TROCOINICIAL = ? WHERE FECHAMENTO_CODIGO = "
                                  "(SELECT FIRST 1 F.FECHAMENTO_CODIGO FROM CAD_FECHAMENTO F "
                                  "WHERE (F.CAIXA_NRCAIXA = ? OR F.USUARIO_CODIGO = ?) AND F.FECHAMENTO_ABERTURA > ? "
                                  "ORDER BY F.FECHAMENTO_ABERTURA)"),
                   {MoneyRows::Money(troco), nrCaixa, usuario, Moment(fechamento)});
    guard.Commit();
    return n;
}

void SetCompanyCounter(TDatabase& db, qint64 contador)
{
    TTransactionGuard guard(&db, QStringLiteral("contador da máquina"));
    // Has no condition, so it applies to all rows of EMPRESA, while Close updates only the company
    // it is given.
    db.ExecSQL(QStringLiteral("UPDATE EMPRESA SET EMPRESA_CONTADORMAQ = ?"), {contador});
    guard.Commit();
}

// ---- The manual opening ----------------------------------------------------------------------

rtl::Currency LastChange(TDatabase& db, int nrCaixa, int usuario)
{
    // The last shift is the closed one with the highest code, not the latest date, for this
    // register or this user. Shifts still open are skipped, as their change is not settled.
    const QVariant v = db.QueryValue(
        QStringLiteral("SELECT COALESCE(F.FECHAMENTO_TROCO, 0) FROM CAD_FECHAMENTO F WHERE F.FECHAMENTO_CODIGO = "
                       "(SELECT MAX(L.FECHAMENTO_CODIGO) FROM CAD_FECHAMENTO L "
                       "WHERE (L.CAIXA_NRCAIXA = ? OR L.USUARIO_CODIGO = ?) AND L.FECHAMENTO_DATA IS NOT NULL)"),
        {nrCaixa, usuario});
    // With no earlier closed shift the change is zero.
    return v.isValid() && !v.isNull() ? rtl::Currency(v.toDouble()) : rtl::Currency();
}

int OpenManually(TDatabase& db, const TAbertura& a)
{
    TTransactionGuard guard(&db, QStringLiteral("abertura manual de caixa"));
    const rtl::Currency troco = LastChange(db, a.NrCaixa, a.UsuarioLogado);
    // The row starts with its counted amounts at zero and the previous change as TROCOINICIAL. No
    // FECHAMENTO_DATA is given, since WriteShift takes a null closing date as the sign of an open
    // shift.
    const QVariant code = db.QueryValue(
        QStringLiteral(
            "INSERT INTO CAD_FECHAMENTO (USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_DINHEIRO, FECHAMENTO_CHEQUE, "
            "FECHAMENTO_CARTAO, FECHAMENTO_APRAZO, FECHAMENTO_BOLETO, FECHAMENTO_CONTADORMAQ, FECHAMENTO_ONLINE, "
            "FECHAMENTO_CONTRAVALE, FECHAMENTO_CONTADORMAQ_INICIAL, FECHAMENTO_MOEDA, FECHAMENTO_PERMUTA, "
            "FECHAMENTO_TROCO, FECHAMENTO_ABERTURA, FECHAMENTO_TROCOINICIAL) "
            "VALUES (?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?) RETURNING FECHAMENTO_CODIGO"),
        {a.Usuario, a.NrCaixa, Moment(a.Abertura), MoneyRows::Money(troco)});
    guard.Commit();
    return code.toInt();
}

} // namespace cadFechamentoRules
