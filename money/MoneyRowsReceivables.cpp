// The receivables' operations of the money writer: each writes every row of one business step in
// a savepoint of the caller's transaction, so that a refusal or a fault at any row leaves none.

#include "core/DadosReplica.h"
#include "money/MoneyRows.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

#include <QMap>
#include <QVariant>

namespace MoneyRows {

namespace {

// Opt keeps a zero or negative code, while Positive below turns it into null: for 0 the first
// stores 0 and the second stores nothing.
QVariant Opt(std::optional<int> v) { return v ? QVariant(*v) : QVariant(); }
QVariant Positive(std::optional<int> v) { return v && *v > 0 ? QVariant(*v) : QVariant(); }
// Exactly 0 is the mark for no date and becomes null; other values are converted with their time
// of day.
QVariant Moment(rtl::TDateTime d) { return d == 0 ? QVariant() : QVariant(rtl::DateTimeToQDateTime(d)); }

// The columns an instalment's settlement writes on it.
TColumns SettledColumns(const TInstalmentSettlement& s, const TSettledInstalment& i)
{
    const TSettledAmounts& h = i.Holds;
    TColumns c;
    // These columns are written even when the amount is zero, so no figure from an earlier
    // settlement is left in them.
    const QPair<const char*, rtl::Currency> amounts[] = {{"VL_JUROS", h.Juros},
                                                         {"VL_DESCONTO", h.Desconto},
                                                         {"VL_REC_DINHEIRO", h.Dinheiro},
                                                         {"VL_TROCO_DINHEIRO", h.TrocoDinheiro},
                                                         {"VL_REC_CHEQUE", h.Cheque},
                                                         {"VL_TROCO_CHEQUE", h.TrocoCheque},
                                                         {"VL_REC_CREDCLI", h.CredCli},
                                                         {"VL_REC_BANCO", h.Banco},
                                                         {"VL_REC_APARELHO", h.Aparelho},
                                                         {"VL_REC_PERMUTA", h.Permuta},
                                                         {"VL_CARTAO_CREDITO", h.CartaoCredito},
                                                         {"VL_TROCO_CREDITO", h.TrocoCredito},
                                                         {"VL_REC_BOLETO", h.Boleto},
                                                         {"VL_REC_DEPOSITO", h.Deposito}};
    for (const auto& [column, value] : amounts) c.Set(column, Money(value));
    c.Set("BO_RECEBIDA", QStringLiteral("S"));
    c.Set("DT_PGTO", Moment(s.DtPgto));
    c.Set("USUARIO_RECEBEU", s.UsuarioRecebeu > 0 ? QVariant(s.UsuarioRecebeu) : QVariant());
    c.Set("USUARIO_CODIGO", s.Usuario);
    c.Set("RECTO_CODIGO", s.RectoCodigo);
    c.Set("RECTO_ORIGEM", s.RectoOrigem);
    // From here to the authorising user, an absent value leaves the column out and the row keeps
    // what it had. USUARIO_RECEBEU above differs: without a positive user it is set to null.
    if (s.Conta && *s.Conta > 0) c.Set("COD_CONTAS_EMPRESA", *s.Conta);
    if (s.ContaBoleto && *s.ContaBoleto > 0) c.Set("COD_CONTAS_EMPRESA_BOLETO", *s.ContaBoleto);
    if (s.Cobrador) c.Set("COD_COBRADOR", *s.Cobrador);
    if (s.UsuarioAutorizou && *s.UsuarioAutorizou > 0) c.Set("USUARIO_AUTORIZOU", *s.UsuarioAutorizou);
    // Without typed figures the delay, amount due, card and commission columns are not touched.
    if (i.Typed) {
        const TTypedSettlement& t = *i.Typed;
        c.Set("DIAS_ATRASO", t.DiasAtraso);
        c.Set("VL_RECEBER", Money(t.Receber));
        c.Set("BANDEIRA", t.Bandeira);
        c.Set("PARCELAS_CARTAO", t.ParcelasCartao > 0 ? QVariant(t.ParcelasCartao) : QVariant());
        c.Set("REC_AUTORIZACAO_CARTAO", t.Autorizacao);
        c.Set("PC_COMISSAO", t.PcComissao);
        c.Set("VL_COMISSAO", Money(t.Comissao));
    }
    if (i.Restante) c.Set("VL_RESTANTE", Money(*i.Restante));
    if (i.DescontoRateado) c.Set("VL_DESCONTO_RATEADO", Money(*i.DescontoRateado));
    // UndoSettlement leaves its marks while this column is null, so clearing it here lets the next
    // undo record its own user and date.
    c.Set("USUARIO_DESFEZ", QVariant());
    // A sale date already on the row is kept; an empty one takes the moment of the settlement.
    c.SetIfNull("DT_VENDA", Moment(s.Agora));
    return c;
}

// Builds one row for either the cash book or the bank book. The columns common to both come first,
// and the branch adds the date, form and account under each table's own names. The movement's
// Instalment is an index into the settlement's list and must be within it.
void WriteMovement(TDatabase& db, const TInstalmentSettlement& s, const TSettlementMovement& m)
{
    const TInstalmentLinks& w = s.Instalments.at(m.Instalment).Links;
    QMap<QString, QVariant> row;
    row[QStringLiteral("PARCELA")] = Opt(w.Parcela);
    row[QStringLiteral("SUBPARCELA")] = Opt(w.Subparcela);
    row[QStringLiteral("COD_DEPARTAMENTO")] = Opt(w.Departamento);
    row[QStringLiteral("COD_SETOR")] = Opt(w.Setor);
    // An invoice code of 0 means no invoice and is stored as null, whereas the neighbouring links
    // are stored as they come.
    row[QStringLiteral("NOTA_FISCAL")] = Positive(w.NotaFiscal);
    row[QStringLiteral("TRIAGEM_CODIGO")] = Opt(w.Triagem);
    row[QStringLiteral("CONTRATOCLUB_CODIGO")] = Opt(w.Contrato);
    row[QStringLiteral("COD_CLIENTE")] = Opt(w.Cliente);
    // The movement's own number wins; the instalment's is used when the movement has none.
    row[QStringLiteral("NF")] = m.Nf.isEmpty() ? w.Nf : m.Nf;
    row[QStringLiteral("DESCRICAO")] = m.Descricao;
    row[QStringLiteral("CREDITO")] = Money(m.Credito);
    row[QStringLiteral("DEBITO")] = Money(m.Debito);
    row[QStringLiteral("RECTO_CODIGO")] = s.RectoCodigo;
    row[QStringLiteral("NR_SEQ_CHEQUE")] = Opt(m.NrSeqCheque);
    row[QStringLiteral("USUARIO_CODIGO")] = m.Usuario;
    row[QStringLiteral("ECF_CODIGO")] = Opt(m.Ecf);
    if (m.Banco) {
        row[QStringLiteral("CARTEIRINHA_CODIGO")] = Opt(w.Carteirinha);
        row[QStringLiteral("DEPENDENTESCLUB_CODIGO")] = Opt(w.Dependente);
        row[QStringLiteral("PARCELAS_CARTAO")] = Positive(m.ParcelasCartao);
        row[QStringLiteral("DT_CAIXA_BANCO")] = Moment(s.DtPgto);
        row[QStringLiteral("FORMA_DEPOSITO")] = m.Forma;
        row[QStringLiteral("COD_CONTAS_EMPRESA")] = Positive(m.Conta);
        AddRow(db, TTable::CaixaBanco, row);
    } else {
        row[QStringLiteral("DT_CAIXA")] = Moment(s.DtPgto);
        row[QStringLiteral("FORMAPGTO")] = m.Forma;
        AddRow(db, TTable::Caixa, row);
    }
}

// A customer's cheque in hand handed on as change, read under its lock first: one handed on
// elsewhere since it was picked stops the settlement.
void PassOn(TDatabase& db, int nrSeq, const TChequeRow& r)
{
    // The lock must come before the count. Counting first would let another user change the cheque
    // between the test and the update.
    LockRow(db, TTable::Cheques, nrSeq);
    // The cheque counts as in hand when it has no status, has not been passed to a customer and is
    // not cleared; failing one of these, or being gone, gives 0.
    const int held =
        data::CachedValue(db,
                          QStringLiteral("SELECT COUNT(*) FROM CHEQUES WHERE NR_SEQ = ? AND (STATUS IS NULL OR "
                                         "STATUS = '') AND COD_CLIENTE_REPASSADO IS NULL AND SN_COMPENSADO = 'N'"),
                          {nrSeq})
            .toInt();
    // The exception leaves SettleInstalment before its Commit, so the rows already written for
    // this settlement go with it.
    if (held == 0)
        throw rtl::Exception(QStringLiteral("Este cheque foi alterado por outro usuário! Atualize a consulta."));
    ChangeCheque(db, nrSeq, r);
}

// Creates the open receivable for the unpaid part as a copy of the last instalment, with r holding
// the values that differ. Returns the key of the new row.
int WriteRemainder(TDatabase& db, const TInstalmentSettlement& s, const TSettlementRemainder& rest)
{
    const TInstalmentLinks& w = s.Instalments.last().Links;
    // The count takes in the settled row itself, so with three rows for the same invoice and
    // parcel the remainder becomes number 4. A null invoice or parcel matches no row in SQL, and
    // the number is then 1.
    const int same =
        data::CachedValue(db, QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ? AND PARCELA = ?"),
                          {Opt(w.NotaFiscal), Opt(w.Parcela)})
            .toInt();
    // The chain's head: the settled row's own head, else the settled row.
    const QVariant head = data::CachedValue(
        db,
        QStringLiteral("SELECT CASE WHEN REC_CODIGO_RESTANTE > 0 THEN REC_CODIGO_RESTANTE ELSE REC_CODIGO END "
                       "FROM RECEBER WHERE REC_CODIGO = ?"),
        {w.RecCodigo});
    TReceivable r;
    // Remainders point at the head of the chain and not at each other: if row 20 is a remainder of
    // row 10, settling 20 in part gives a new row that points at 10.
    r.More.Set("REC_CODIGO_RESTANTE", head).Set("RECEBER_RESTANTE", QStringLiteral("S")).Set("SUBPARCELA", same + 1);
    r.Recebida = QStringLiteral("N");
    r.Valor = rest.Valor;
    r.More.Set("VL_RECEBER", Money(rest.Valor));
    // The source row has just been settled and holds the money received, which must not pass to a
    // row that is still open.
    for (const char* zero :
         {"VL_DESCONTO", "VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_APARELHO", "VL_REC_PERMUTA", "VL_REC_CHEQUE",
          "VL_REC_BANCO", "VL_CARTAO_CREDITO", "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO"})
        r.More.Set(zero, 0);
    // The text is cut to its first 150 characters.
    r.Descricao = rest.Descricao.left(150);
    r.More.Set("COD_CONTAS_EMPRESA", Positive(s.Conta)).Set("COD_CONTAS_EMPRESA_BOLETO", Positive(s.ContaBoleto));
    const int key = CopyReceivable(db, w.RecCodigo, TCopied::SettlementRemainder, r);
    if (w.MemberCard && s.Replicate) LogReplica(db, TReplicated::Receber, "I", key, std::nullopt);
    return key;
}

} // namespace

// Everything from the partial receivable to the remainder is written under one guard. Cheques come
// before movements, the customer's credit moves just before the movement that records it, and the
// instalments are updated once their movements are in.
TSettlementRows SettleInstalment(TDatabase& db, const TInstalmentSettlement& s)
{
    // The cash lock concerns the books, so a settlement with neither cheques nor movements may
    // fall on a locked date.
    if (!s.Cheques.isEmpty() || !s.Movements.isEmpty()) {
        const QString lock = CashLock(db, s.DtPgto);
        if (!lock.isEmpty()) throw ELocked(lock);
    }
    TTransactionGuard guard(&db, QStringLiteral("baixa de parcela"));
    TSettlementRows out;
    if (s.Partial) AddReceivable(db, *s.Partial);
    for (const TSettlementCheque& c : s.Cheques) {
        // A cheque picked from those in hand is updated after a fresh check; one typed now is a
        // new row.
        if (c.PassOn) PassOn(db, *c.PassOn, c.PassedOn);
        else AddRow(db, TTable::Cheques, c.Row);
    }
    for (const TSettlementMovement& m : s.Movements) {
        const TSettledInstalment& i = s.Instalments.at(m.Instalment);
        // Credit moves once for each movement flagged for it, with the instalment's whole amount.
        // Two movements flagged Used on an instalment with 40 of credit would take 80, so the
        // caller must flag one.
        if (m.Credit != TCreditMove::None && i.Links.Cliente) {
            try {
                // The balance change is wrapped so that a caller can tell the causes apart: a
                // short balance passes through as EShortCredit, and other standard exceptions
                // become ECreditFailed with the same text. The specific handler has to stand
                // first.
                if (m.Credit == TCreditMove::Used) UseCredit(db, *i.Links.Cliente, i.CreditUsed);
                else GiveCredit(db, *i.Links.Cliente, i.CreditGiven);
            } catch (const EShortCredit&) {
                throw;
            } catch (const std::exception& e) {
                throw ECreditFailed(QString::fromUtf8(e.what()));
            }
            if (s.Replicate) LogReplica(db, TReplicated::Clientes, "U", *i.Links.Cliente, s.Agora);
        }
        WriteMovement(db, s, m);
    }
    for (const TSettledInstalment& i : s.Instalments) {
        // An update by row key, made once per instalment however many movements refer to it.
        Change(db, {TTable::Receber, TLink::Row, i.Links.RecCodigo}, SettledColumns(s, i));
        if (i.Links.MemberCard && s.Replicate) LogReplica(db, TReplicated::Receber, "U", i.Links.RecCodigo, s.Agora);
    }
    // Comes last because the chain's head is read from the settled row and the copy is taken from
    // it.
    if (s.Remainder && !s.Instalments.isEmpty()) out.Restante = WriteRemainder(db, s, *s.Remainder);
    guard.Commit();
    return out;
}

// Holds UTF-8 text with accents, so it must be turned into a QString with fromUtf8.
const char* const kMovedCheque = "Existe cheque desta baixa já movimentado! Desfaça o movimento do cheque antes.";

namespace {

// A null replica means that nothing is to be logged, which spares the callers the test.
void Logged(TdadosF* replica, const char* table, const char* kind, int key, const char* keyColumn)
{
    if (replica)
        DadosReplica::GravaReplica(*replica, QLatin1String(table), QLatin1String(kind), key, QLatin1String(keyColumn));
}

// Refuses an undo whose movements lie inside a locked period, before anything is written.
void CheckSettlementLocks(TDatabase& db, int rectoCodigo)
{
    // The earliest movement not yet excluded is tested in each book; excluded ones no longer
    // count.
    for (const char* sql :
         {"SELECT MIN(DT_CAIXA) FROM CAIXA WHERE RECTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL",
          "SELECT MIN(DT_CAIXA_BANCO) FROM CAIXA_BANCO WHERE RECTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL"}) {
        // Read through the field: the data layer gives a timestamp as its day number.
        TQuery q(&db);
        q.SQL.SetText(QString::fromLatin1(sql));
        q.Params()[0].SetValue(rectoCodigo);
        q.Open();
        // MIN returns a row even when nothing matches, so it is the null test that detects a
        // settlement without movements in this book.
        if (q.IsEmpty() || q.Fields(0)->IsNull()) continue;
        const QString m = CashLock(db, q.Fields(0)->AsDateTime(), true);
        if (!m.isEmpty()) throw ELocked(m);
    }
    // The bank account has a lock of its own, apart from the cash lock tested above for both
    // books.
    const QString account = AccountLockOf(db, {TTable::CaixaBanco, TLink::Settlement, rectoCodigo});
    if (!account.isEmpty()) throw ELocked(account);
}

} // namespace

// The refusals come first, for locked periods and for cheques that have moved on. Then, under one
// guard, the remainders are excluded, the credit is returned, the cheques and movements are taken
// away and the instalment is reopened.
void UndoSettlement(TDatabase& db, const TSettlementUndo& u, TdadosF* replica)
{
    // Without a positive settlement code there are no books or cheques to look up, and just the
    // remainders, the credit and the row itself are handled.
    if (u.RectoCodigo > 0) {
        CheckSettlementLocks(db, u.RectoCodigo);
        // A cheque blocks the undo when it has a status, is cleared or has been returned. Nulls
        // read as not moved, and change cheques are left out of the count.
        const int moved =
            db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CHEQUES WHERE RECTO_CODIGO = ? "
                                         "AND COALESCE(CHEQUE_TROCO, 'N') <> 'S' AND (COALESCE(STATUS, '') <> '' "
                                         "OR SN_COMPENSADO = 'S' OR COALESCE(VOLTOU, 0) > 0)"),
                          {u.RectoCodigo})
                .toInt();
        if (moved > 0) throw rtl::Exception(QString::fromUtf8(kMovedCheque));
    }
    TTransactionGuard guard(&db, QStringLiteral("desfazer baixa"));
    // Receivables and movements are excluded with the same marks but a different Again: true for
    // the remainders here, false for the two books below.
    TExclusion again = u.Marks;
    again.Again = true;
    for (int code : u.Remainders) Exclude(db, {TTable::Receber, TLink::Row, code}, again);
    // The test is for a difference from zero, so a negative amount is passed on as well.
    if (u.CreditBack != rtl::Currency() && u.Cliente && *u.Cliente != 0) {
        GiveCredit(db, *u.Cliente, u.CreditBack);
        Logged(replica, "CLIENTES", "U", *u.Cliente, "COD_CLIENTE");
    }
    if (u.MemberCard) Logged(replica, "RECEBER", "U", u.RecCodigo, "REC_CODIGO");
    if (u.RectoCodigo > 0) {
        DeleteSettlementCheques(db, u.RectoCodigo);
        TExclusion marks = u.Marks;
        marks.Again = false;
        for (TTable table : {TTable::Caixa, TTable::CaixaBanco})
            Exclude(db, {table, TLink::Settlement, u.RectoCodigo}, marks);
    }
    TSettlement undo;
    undo.More.KeepWhere("RECTO_CODIGO", "BO_RECEBIDA", QStringLiteral("S"));
    // The discount goes back to the amount the caller wants kept, while the interest and the
    // amounts below go to zero.
    undo.More.Set("VL_JUROS", 0).Set("VL_DESCONTO", Money(u.KeptDiscount));
    for (const char* zero : {"VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO", "VL_CARTAO_CREDITO", "VL_REC_DEPOSITO",
                             "VL_REC_BOLETO", "VL_REC_CREDCLI", "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE",
                             "VL_TROCO_BANCO", "VL_TROCO_CREDITO", "VL_RESTANTE"})
        undo.More.Set(zero, 0);
    undo.More.Set("DIAS_ATRASO", QVariant())
        .Set("COD_COBRADOR", QVariant())
        .Set("PC_COMISSAO", 0)
        .Set("VL_COMISSAO", 0);
    undo.More.Set("VL_DESCONTO_RATEADO", QVariant()).Set("ARQUIVORETORNO", QVariant());
    // The amount due returns to the instalment's own value: an instalment of 100 settled with 105
    // due is open again at 100.
    undo.More.CopyFrom("VL_RECEBER", "VL_PARCELA");
    undo.More.Set("USUARIO_RECEBEU", QVariant()).Set("DT_PGTO", QVariant()).Set("BO_RECEBIDA", QStringLiteral("N"));
    // The first undo of the row leaves its marks; a later one keeps them.
    const QVariant agora = u.Marks.Data ? QVariant(rtl::DateTimeToQDateTime(*u.Marks.Data)) : QVariant();
    // The date and the authorising user depend on USUARIO_DESFEZ being null, which is the column
    // set below. The three marks therefore belong to the same undo, the first one since the last
    // settlement.
    undo.More.SetWhileNull("REC_DTEXCLUSAO", "USUARIO_DESFEZ", agora);
    undo.More.SetWhileNull("USUARIO_AUTORIZOU", "USUARIO_DESFEZ", Opt(u.Marks.Autorizou));
    undo.More.SetIfNull("USUARIO_DESFEZ", Opt(u.Marks.Usuario));
    ChangeReceivable(db, u.RecCodigo, undo);
    Logged(replica, "RECEBER", "U", u.RecCodigo, "REC_CODIGO");
    guard.Commit();
}

// Hides the old instalments and creates the plan that replaces them, under one guard. The
// renegotiation number is written on both sides and is what ties them together. The callback runs
// inside the transaction, so an exception from it leaves before Commit.
void Renegotiate(TDatabase& db, const TRenegotiation& r, TdadosF* replica,
                 const std::function<void(int parcela)>& beforeRow)
{
    const bool receber = r.Table == TTable::Receber;
    // The loops below log under the name RECEBER; dropping the replica here keeps payables out of
    // that log.
    if (!receber) replica = nullptr;
    TTransactionGuard guard(&db, QStringLiteral("reparcelamento"));
    const char* numero = receber ? "REC_REPARCELAMENTO" : "REPARCELAMENTO";
    for (int code : r.Old) {
        // The old row stays in its table with the status OCULTA, so UndoRenegotiation can bring it
        // back.
        Change(db, {r.Table, TLink::Row, code},
               TColumns().Set(numero, r.Numero).Set("STATUS", QStringLiteral("OCULTA")));
        Logged(replica, "RECEBER", "U", code, "REC_CODIGO");
    }
    for (const TRenegotiatedInstalment& l : r.Plan) {
        // Calling an empty std::function throws, so the callback is optional only through this
        // test.
        if (beforeRow) beforeRow(l.Parcela);
        if (receber) {
            TReceivable row;
            // The renegotiation number also serves as the document number: number 12 with three
            // instalments gives three rows with NF 12 and parcels as planned.
            row.More.Set("NF", r.Numero);
            row.Descricao = l.Descricao;
            row.Usuario = r.Usuario;
            row.Parcela = l.Parcela;
            row.More.Set("COD_DEPARTAMENTO", r.Departamento).Set("COD_SETOR", r.Setor).Set("COD_CLIENTE", r.Cliente);
            row.Venda = r.Agora;
            row.Vencimento = l.Vencimento;
            row.More.Set("DT_PROGRAMACAO", When(l.Vencimento));
            row.Valor = l.Valor;
            row.Recebida = QStringLiteral("N");
            for (const char* zero : {"VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO", "VL_CARTAO_CREDITO",
                                     "VL_REC_BOLETO", "VL_REC_DEPOSITO"})
                row.More.Set(zero, 0);
            row.More.Set("REC_REPARCELAMENTO", r.Numero);
            // The key is needed for the replica's insert entry, which has to follow the insert.
            const int key = AddReceivable(db, row);
            Logged(replica, "RECEBER", "I", key, "REC_CODIGO");
        } else {
            // The same plan on the payables' side, with a currency added; nothing is logged here,
            // so the new key is not kept.
            TPayable p;
            p.More.Set("NF", r.Numero);
            p.Descricao = l.Descricao;
            p.More.Set("USUARIO_CODIGO", r.Usuario);
            p.Parcela = l.Parcela;
            p.More.Set("COD_DEPARTAMENTO", r.Departamento).Set("COD_SETOR", r.Setor).Set("COD_CLIENTE", r.Cliente);
            p.More.Set("MOEDA_ID", r.Moeda).Set("DT_CONTAPAGAR", When(r.Agora));
            p.Vencimento = l.Vencimento;
            p.Valor = l.Valor;
            p.Recebida = QStringLiteral("N");
            for (const char* zero : {"VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO", "VL_REC_CREDCLI"})
                p.More.Set(zero, 0);
            p.More.Set("REPARCELAMENTO", r.Numero);
            AddPayable(db, p);
        }
    }
    guard.Commit();
}

// Reverses Renegotiate from the two key lists it is given; it does not look the rows up by number,
// so the lists must be complete.
void UndoRenegotiation(TDatabase& db, TTable table, const QList<int>& plan, const QList<int>& old, TdadosF* replica)
{
    const bool receber = table == TTable::Receber;
    if (!receber) replica = nullptr;
    TTransactionGuard guard(&db, QStringLiteral("desfazer reparcelamento"));
    for (int code : plan) {
        // The plan's rows are really deleted, and the replica is told so, whereas elsewhere
        // receivables are excluded with marks.
        DeleteRenegotiationInstalment(db, table, code);
        Logged(replica, "RECEBER", "D", code, "REC_CODIGO");
    }
    for (int code : old) {
        // Both marks set by Renegotiate are cleared in one update, so a row is not left visible
        // with a number or hidden without one.
        Change(db, {table, TLink::Row, code},
               TColumns().Set("STATUS", QVariant()).Set(receber ? "REC_REPARCELAMENTO" : "REPARCELAMENTO", QVariant()));
        Logged(replica, "RECEBER", "U", code, "REC_CODIGO");
    }
    guard.Commit();
}

// Takes a receivable out of use, along with its settlement's movements and later receivables if
// asked. The period locks are tested first, before the guard opens.
void ExcludeReceivable(TDatabase& db, const TReceivableExclusion& x, TdadosF* replica)
{
    // The locks are tested for a settled row even when its movements are to stay.
    if (x.Settlement && *x.Settlement > 0)
        for (const char* sql :
             {"SELECT MIN(DT_CAIXA) FROM CAIXA WHERE RECTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL",
              "SELECT MIN(DT_CAIXA_BANCO) FROM CAIXA_BANCO WHERE RECTO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL"}) {
            // Read through the field: the data layer gives a timestamp as its day number.
            TQuery q(&db);
            q.SQL.SetText(QString::fromLatin1(sql));
            q.Params()[0].SetValue(*x.Settlement);
            q.Open();
            if (q.IsEmpty() || q.Fields(0)->IsNull()) continue;
            if (const QString m = CashLock(db, q.Fields(0)->AsDateTime(), true); !m.isEmpty()) throw ELocked(m);
        }
    if (x.Settlement && *x.Settlement > 0)
        if (const QString m = AccountLockOf(db, {TTable::CaixaBanco, TLink::Settlement, *x.Settlement}); !m.isEmpty())
            throw ELocked(m);
    TTransactionGuard guard(&db, QStringLiteral("exclusão de conta a receber"));
    TExclusion again = x.Marks;
    again.Again = true;
    // The later receivables go with the movements: when the movements stay, Later is ignored.
    if (x.WithMovements && x.Settlement && *x.Settlement > 0) {
        for (TTable table : {TTable::Caixa, TTable::CaixaBanco})
            Exclude(db, {table, TLink::Settlement, *x.Settlement}, x.Marks);
        for (int code : x.Later) Exclude(db, {TTable::Receber, TLink::Row, code}, again);
    }
    // The replica gets a delete entry, although here the row goes through Exclude with the user's
    // marks.
    if (replica)
        DadosReplica::GravaReplica(*replica, QStringLiteral("RECEBER"), QStringLiteral("D"), x.RecCodigo,
                                   QStringLiteral("REC_CODIGO"));
    Exclude(db, {TTable::Receber, TLink::Row, x.RecCodigo}, again);
    guard.Commit();
}

} // namespace MoneyRows
