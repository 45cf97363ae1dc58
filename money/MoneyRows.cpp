/*
 * Writes cash and bank movements, receivables, cheques, payables and customer credit. A typed
 * record becomes a TColumns list, Insert or Update turns the list into one statement with
 * parameters, and TWriteScope decides whether the write needs a transaction or savepoint of its
 * own. Adding draws a key first and returns it; changing, marking and deleting work over a
 * condition whose values are passed as parameters. The date locks of the cash and of the bank
 * accounts are checked on the way in the functions that call for it, and a locked date raises
 * ELocked.
 */
#include "money/MoneyRows.h"

#include "core/DadosReplica.h"
#include "money/MoneyRowsWhere.h"
#include "platform/data/DBTables.h"
#include "platform/data/StatementCache.h"

#include <optional>

namespace MoneyRows {

namespace {

// These names go straight into the SQL text, so they are fixed here and not taken from a caller.
struct TTableInfo {
    const char* Name;
    const char* Key;
    const char* Generator;
    const char* DataColumn; // the date the locks look at
};

const TTableInfo& Info(TTable t)
{
    // Indexed by the enum's value, so the rows must stand in the order of TTable. A null
    // DataColumn means that the table has no date for the locks.
    static const TTableInfo kTables[] = {
        {"CAIXA", "COD_CAIXA", "GEN_CAIXA_ID", "DT_CAIXA"},
        {"CAIXA_BANCO", "COD_CAIXA_BANCO", "GEN_CAIXA_BANCO_ID", "DT_CAIXA_BANCO"},
        {"RECEBER", "REC_CODIGO", "GEN_RECEBER_ID", nullptr},
        {"CHEQUES", "NR_SEQ", "GEN_CHEQUES_ID", nullptr},
        {"PARCELAS_PAGAR", "CD_CONTASPAGAR", "GEN_PARCELASPAGAR_ID", nullptr},
    };
    return kTables[int(t)];
}

// The exclusion marks of each table: who, who authorised, when.
struct TMarkColumns {
    const char *Usuario, *Autorizou, *Data;
};
// A null column name tells Exclude to leave that mark out; CHEQUES has no column for who
// authorised.
TMarkColumns Marks(TTable t)
{
    switch (t) {
    case TTable::Caixa:
    case TTable::CaixaBanco: return {"USUARIO_EXCLUIU", "USUARIO_AUTORIZOU", "DTEXCLUSAO"};
    case TTable::Receber: return {"USUARIO_EXCLUIU", "USUARIO_AUTORIZOU", "REC_DTEXCLUSAO"};
    case TTable::ParcelasPagar: return {"USUARIO_EXCLUIU", "USUARIO_AUTORIZOU", "PAGAR_DTEXCLUSAO"};
    case TTable::Cheques: break;
    }
    return {"USUARIO_EXCLUIU", nullptr, "DTEXCLUSAO"}; // CHEQUES
}

// A column name as the callers write it: letters, digits and underscores only, so that nothing
// but a name of the caller's code can reach the statement.
void CheckName(const QString& column)
{
    // An empty name is refused too, and so are small letters: "NF" passes, "nf" throws.
    bool ok = !column.isEmpty();
    for (QChar ch : column)
        ok = ok && ((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) ||
                    (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('_'));
    if (!ok) throw rtl::Exception(QStringLiteral("Coluna inválida: %1").arg(column));
}

// An empty optional adds nothing: an INSERT then leaves the column to the database and an UPDATE
// leaves its present value. To write NULL, a caller uses Set with an empty QVariant.
template <class T> void Put(TColumns& c, const char* column, const std::optional<T>& v)
{
    if (!v) return;
    // Money and dates are converted to the forms the parameters take, a number and a QDateTime;
    // other types are wrapped as they are.
    if constexpr (std::is_same_v<T, rtl::Currency>) c.Set(column, Money(*v));
    else if constexpr (std::is_same_v<T, rtl::TDateTime>) c.Set(column, When(*v));
    else c.Set(column, QVariant::fromValue(*v));
}

void Append(TColumns& to, const TColumns& more) { to.Merge(more); }

int Insert(TDatabase& db, TTable t, const TColumns& c, bool replace = false)
{
    // An expression is computed from the columns of an existing row, and a new row has none yet.
    if (!c.Expressions().isEmpty())
        throw rtl::Exception(QStringLiteral("Expressão numa linha nova: %1").arg(QLatin1String(Info(t).Name)));
    QStringList names, marks;
    QVariantList values;
    // Names, marks and values grow together, so the third "?" belongs to the third name.
    for (const auto& [name, value] : c.Items()) {
        CheckName(name);
        names << name;
        marks << QStringLiteral("?");
        values << value;
    }
    const QString sql =
        QStringLiteral("%1 INTO %2 (%3) VALUES (%4)")
            .arg(replace ? QStringLiteral("UPDATE OR INSERT") : QStringLiteral("INSERT"), QLatin1String(Info(t).Name),
                 names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // With replace, the row that has the same key is updated, or a new one inserted when there is
    // none. MATCHING names the key column, so the key must be among the columns.
    return data::CachedExecCount(
        db, replace ? sql + QStringLiteral(" MATCHING (%1)").arg(QLatin1String(Info(t).Key)) : sql, values);
}

int Update(TDatabase& db, TTable t, const TColumns& set, const QString& where, const QVariantList& params)
{
    // An UPDATE without columns is not a valid statement, so an empty list counts as no row
    // changed.
    if (set.IsEmpty()) return 0;
    QStringList pairs;
    QVariantList values;
    for (const auto& [name, value] : set.Items()) {
        CheckName(name);
        pairs << name + QStringLiteral(" = ?");
        values << value;
    }
    // The parameters are positional and must follow the text: plain columns, then expressions,
    // then the condition. For A = ?, B = COALESCE(B, ?) WHERE K = ? the values are those of A, B
    // and K in that order.
    for (const TColumns::TExpression& e : set.Expressions()) {
        CheckName(e.Column);
        pairs << e.Column + QStringLiteral(" = ") + e.Sql;
        values << e.Params;
    }
    values << params;
    return data::CachedExecCount(db,
                                 QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                     .arg(QLatin1String(Info(t).Name), pairs.join(QStringLiteral(", ")), where),
                                 values);
}

int KeyOf(TDatabase& db, TTable t, const std::optional<int>& given)
{
    // A given key is used as it stands and draws nothing from the generator.
    if (given) return *given;
    const int v = int(db.GenId(QLatin1String(Info(t).Generator)));
    return v == 0 ? 1 : v; // a generator that answers 0 gives 1
}

rtl::TDateTime DateOf(const QVariant& v)
{
    // 0 stands for no date, and IsLocked takes a lock date of 0 as no lock.
    if (!v.isValid() || v.isNull()) return 0;
    if (v.metaType().id() == QMetaType::QDate) return rtl::QDateToDateTime(v.toDate());
    if (v.metaType().id() == QMetaType::QDateTime) return rtl::QDateTimeToDateTime(v.toDateTime());
    return v.toDouble(); // the data layer's day number
}

QString Day(rtl::TDateTime d) { return rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), d); }

void CheckCash(TDatabase& db, rtl::TDateTime data)
{
    // CashLock answers with a text that is empty when the day is open; here a text becomes an
    // exception.
    if (const QString m = CashLock(db, data); !m.isEmpty()) throw ELocked(m);
}

void CheckAccount(TDatabase& db, const std::optional<int>& conta, rtl::TDateTime data)
{
    // Without an account number above 0 there is no lock date to look up, and the movement passes.
    if (!conta || *conta <= 0) return;
    if (const QString m = AccountLock(db, *conta, data); !m.isEmpty()) throw ELocked(m);
}

TColumns CashColumns(const TCashMovement& m, bool withDate)
{
    TColumns c;
    // Data is not optional, so the caller says whether it is to be written; ChangeCash passes
    // false when the date is 0 and the row keeps its own.
    if (withDate) c.Set("DT_CAIXA", When(m.Data));
    Put(c, "NF", m.Nf);
    Put(c, "DESCRICAO", m.Descricao);
    Put(c, "CREDITO", m.Credito);
    Put(c, "DEBITO", m.Debito);
    Put(c, "FORMAPGTO", m.Forma);
    Put(c, "COD_SETOR", m.Setor);
    Put(c, "COD_DEPARTAMENTO", m.Departamento);
    Put(c, "USUARIO_CODIGO", m.Usuario);
    Put(c, "ECF_CODIGO", m.Ecf);
    Put(c, "NOTA_FISCAL", m.NotaFiscal);
    Put(c, "REC_CODIGO", m.RecCodigo);
    Put(c, "RECTO_CODIGO", m.RectoCodigo);
    Put(c, "COD_CLIENTE", m.Cliente);
    Put(c, "COD_FUNCIONARIO", m.Funcionario);
    Put(c, "COD_CONTAS_EMPRESA", m.Conta);
    Put(c, "NR_SEQ_CHEQUE", m.NrSeqCheque);
    // Merged last, so a column in More replaces the one of the same name from the typed fields.
    Append(c, m.More);
    return c;
}

TColumns BankColumns(const TBankMovement& m, bool withDate)
{
    // Built like CashColumns, but the form of payment goes to FORMA_DEPOSITO and not to FORMAPGTO.
    TColumns c;
    Put(c, "COD_CONTAS_EMPRESA", m.Conta);
    if (withDate) c.Set("DT_CAIXA_BANCO", When(m.Data));
    Put(c, "NF", m.Nf);
    Put(c, "DESCRICAO", m.Descricao);
    Put(c, "CREDITO", m.Credito);
    Put(c, "DEBITO", m.Debito);
    Put(c, "FORMA_DEPOSITO", m.Forma);
    Put(c, "COD_SETOR", m.Setor);
    Put(c, "COD_DEPARTAMENTO", m.Departamento);
    Put(c, "USUARIO_CODIGO", m.Usuario);
    Put(c, "ECF_CODIGO", m.Ecf);
    Put(c, "NOTA_FISCAL", m.NotaFiscal);
    Put(c, "REC_CODIGO", m.RecCodigo);
    Put(c, "RECTO_CODIGO", m.RectoCodigo);
    Put(c, "COD_CLIENTE", m.Cliente);
    Put(c, "COD_FUNCIONARIO", m.Funcionario);
    Put(c, "TRANSACAO_CODIGO", m.Transacao);
    Put(c, "NR_SEQ_CHEQUE", m.NrSeqCheque);
    Append(c, m.More);
    return c;
}

TColumns ReceivableColumns(const TReceivable& r)
{
    // The key is not in the list: AddReceivable puts it in front, and CopyReceivable uses the list
    // to see which columns the caller has set.
    TColumns c;
    Put(c, "NOTA_FISCAL", r.NotaFiscal);
    Put(c, "NF", r.Nf);
    Put(c, "COD_CLIENTE", r.Cliente);
    Put(c, "PARCELA", r.Parcela);
    Put(c, "VL_PARCELA", r.Valor);
    Put(c, "DT_VENDA", r.Venda);
    Put(c, "DT_VENCIMENTO", r.Vencimento);
    Put(c, "DESCRICAO", r.Descricao);
    Put(c, "BO_RECEBIDA", r.Recebida);
    Put(c, "COD_SETOR", r.Setor);
    Put(c, "COD_DEPARTAMENTO", r.Departamento);
    Put(c, "USUARIO_CODIGO", r.Usuario);
    Put(c, "ECF_CODIGO", r.Ecf);
    Append(c, r.More);
    return c;
}

TColumns ChequeColumns(const TChequeRow& r)
{
    // Serves new and changed cheques alike; in a change, a field left empty leaves the cheque's
    // column as it is.
    TColumns c;
    Put(c, "NR_CHEQUE", r.NrCheque);
    Put(c, "VL_CHEQUE", r.Valor);
    Put(c, "COD_BANCO", r.CodBanco);
    Put(c, "COD_CLIENTE", r.Cliente);
    Put(c, "COD_CONTAS_EMPRESA", r.Conta);
    Put(c, "COD_DEPARTAMENTO", r.Departamento);
    Put(c, "COD_SETOR", r.Setor);
    Put(c, "STATUS", r.Status);
    Append(c, r.More);
    return c;
}

void Replicate(TdadosF* replica, const char* kind, int key)
{
    // Without a replica nothing is logged. With one, this is a second write beside the row itself,
    // which is why the callers then do not ask for a one-statement scope.
    if (replica)
        DadosReplica::GravaReplica(*replica, QStringLiteral("RECEBER"), QLatin1String(kind), key,
                                   QStringLiteral("REC_CODIGO"));
}

// The transaction of a write: its own when the caller holds none; inside the caller's, a
// savepoint only when the write runs more than one statement. A single statement needs none: the
// engine undoes a failed statement whole, and the caller's guard undoes the rest.
class TWriteScope {
public:
    TWriteScope(TDatabase& db, const QString& name, bool oneStatement)
    {
        // One statement inside the caller's transaction opens nothing; one statement outside a
        // transaction, or several statements anywhere, get a guard.
        if (!oneStatement || !db.InTransaction()) guard_.emplace(&db, name);
    }
    void Commit()
    {
        // Without a guard there is nothing to commit here, and the caller's transaction decides
        // the outcome.
        if (guard_) guard_->Commit();
    }

private:
    std::optional<TTransactionGuard> guard_;
};

} // namespace

// ---- Columns -----------------------------------------------------------------------------------

TColumns& TColumns::Set(const char* column, const QVariant& value)
{
    // Adds the pair without looking for an earlier one of the same name, so a column set twice
    // would be named twice in the statement. Merge and SetAll are the ones that replace.
    items_.append({QString::fromLatin1(column), value});
    return *this;
}

TColumns& TColumns::Expression(const char* column, QString sql, const QVariantList& params,
                               std::initializer_list<const char*> others)
{
    // The names go into the statement: each is checked here, the values stay parameters.
    CheckName(QString::fromLatin1(column));
    for (const char* other : others) CheckName(QString::fromLatin1(other));
    // The sql text enters the statement as it stands, so it must be built by code, with one "?"
    // for each entry of params. A further column it mentions goes into others to have its name
    // checked.
    expressions_.append({QString::fromLatin1(column), std::move(sql), params});
    return *this;
}

TColumns& TColumns::SetIfNull(const char* column, const QVariant& value)
{
    // A column that already has a value keeps it; the new value fills a NULL.
    return Expression(column, QStringLiteral("COALESCE(%1, ?)").arg(QLatin1String(column)), {value});
}

TColumns& TColumns::SetUnlessNull(const char* column, const QVariant& value)
{
    // The reverse of SetIfNull: a null value leaves the column alone, another value overwrites it.
    return Expression(column, QStringLiteral("COALESCE(?, %1)").arg(QLatin1String(column)), {value});
}

TColumns& TColumns::ReplaceIfSet(const char* column, const QVariant& value)
{
    // A NULL stays NULL and an existing value is replaced, so rows that never had the value do not
    // get one.
    return Expression(column, QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE ? END").arg(QLatin1String(column)),
                      {value});
}

TColumns& TColumns::SetWhileNull(const char* column, const char* guard, const QVariant& value)
{
    // The guard column decides, not the column itself: with the guard NULL the value is written,
    // otherwise the column is set to what it already holds.
    return Expression(
        column,
        QStringLiteral("CASE WHEN %1 IS NULL THEN ? ELSE %2 END").arg(QLatin1String(guard), QLatin1String(column)),
        {value}, {guard});
}

TColumns& TColumns::KeepWhere(const char* column, const char* guard, const QString& text)
{
    // Clears the column in rows whose guard differs from text. A NULL guard clears it too, since a
    // comparison with NULL is not true.
    return Expression(
        column,
        QStringLiteral("CASE WHEN %1 = ? THEN %2 ELSE NULL END").arg(QLatin1String(guard), QLatin1String(column)),
        {text}, {guard});
}

TColumns& TColumns::CopyFrom(const char* column, const char* from)
{
    // Passed in others as well, because the source column's name becomes the whole expression.
    return Expression(column, QLatin1String(from), {}, {from});
}

TColumns& TColumns::Add(const char* column, rtl::Currency amount)
{
    // NULL plus a number is NULL, so an empty column stays empty; AddFromZero is for columns where
    // empty counts as zero.
    return Expression(column, QStringLiteral("%1 + ?").arg(QLatin1String(column)), {Money(amount)});
}

TColumns& TColumns::AddFromZero(const char* column, rtl::Currency amount)
{
    // An empty column with 25,00 added becomes 25,00.
    return Expression(column, QStringLiteral("COALESCE(%1, 0) + ?").arg(QLatin1String(column)), {Money(amount)});
}

TColumns& TColumns::Merge(const TColumns& more)
{
    for (const auto& [name, value] : more.Items()) {
        // A later value takes the place of the earlier one and goes to the end of the list.
        // Expressions are added without such a replacement.
        Remove(name);
        items_.append({name, value});
    }
    expressions_ << more.Expressions();
    return *this;
}

TColumns& TColumns::SetAll(const QMap<QString, QVariant>& row)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        // A null in the map is left out rather than written, so the column is not named in the
        // statement.
        if (!it.value().isValid() || it.value().isNull()) continue;
        Remove(it.key());
        items_.append({it.key(), it.value()});
    }
    return *this;
}

bool TColumns::Has(const QString& column) const
{
    for (const auto& i : items_)
        if (i.first == column) return true;
    return false;
}

QVariant TColumns::Value(const QString& column) const
{
    // Looks at plain values alone; a column set by an expression is not found, here or in Has.
    for (const auto& i : items_)
        if (i.first == column) return i.second;
    return QVariant();
}

void TColumns::Remove(const QString& column)
{
    items_.removeIf([&](const QPair<QString, QVariant>& i) { return i.first == column; });
}

QVariant Money(rtl::Currency c) { return c.ToDouble(); }
QVariant When(rtl::TDateTime d) { return rtl::DateTimeToQDateTime(d); }
// An empty text becomes an empty optional, which Put leaves out of the statement.
std::optional<QString> Text(const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); }

// ---- The locks -----------------------------------------------------------------------------------

bool IsLocked(rtl::TDateTime movimento, rtl::TDateTime bloqueio)
{
    // Whole days are compared and the lock day itself is closed: with a lock of 45000, a movement
    // at 45000.75 is locked and one at 45001 is not. A lock of 0 closes nothing.
    return bloqueio != 0 && rtl::Floor(movimento) <= rtl::Floor(bloqueio);
}

rtl::TDateTime CashLockDate(TDatabase& db)
{
    // The row with the lowest COD_CONFIGURACAO holds the lock that counts for the whole cash.
    return DateOf(data::CachedValue(
        db, QStringLiteral("SELECT FIRST 1 DT_BLOQUEIO FROM CONFIGURACOES ORDER BY CONFIGURACOES.COD_CONFIGURACAO")));
}

rtl::TDateTime AccountLockDate(TDatabase& db, int conta)
{
    // Each account has its own lock date; a null one comes back as 0 and leaves the account open.
    return DateOf(data::CachedValue(
        db, QStringLiteral("SELECT DT_BLOQUEIO FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = ?"), {conta}));
}

QString CashLock(TDatabase& db, rtl::TDateTime data, bool exclusao)
{
    const rtl::TDateTime lock = CashLockDate(db);
    // An empty text means that the day is open. The exclusao flag changes the wording of the
    // message, not the test.
    if (!IsLocked(data, lock)) return QString();
    return (exclusao ? QStringLiteral("Impossível excluir. Bloqueado caixa até dia ")
                     : QStringLiteral("Impossível salvar. Bloqueado caixa até dia ")) +
           Day(lock) + QStringLiteral("!");
}

QString AccountLock(TDatabase& db, int conta, rtl::TDateTime data)
{
    const rtl::TDateTime lock = AccountLockDate(db, conta);
    if (!IsLocked(data, lock)) return QString();
    return QStringLiteral("Impossível salvar. Conta bloqueada até dia ") + Day(lock) + QStringLiteral("!");
}

// ---- CAIXA -------------------------------------------------------------------------------------

int AddCash(TDatabase& db, const TCashMovement& m)
{
    // Checked before a key is drawn, so a refused movement uses up no number of the generator.
    CheckCash(db, m.Data);
    TWriteScope guard(db, QStringLiteral("movimento de caixa"), true);
    const int key = KeyOf(db, TTable::Caixa, m.Key);
    TColumns c;
    // The key is drawn before the insert, which lets the function return it without reading the
    // row back.
    c.Set("COD_CAIXA", key);
    Append(c, CashColumns(m, true));
    Insert(db, TTable::Caixa, c);
    guard.Commit();
    return key;
}

int ChangeCash(TDatabase& db, int key, const TCashMovement& m)
{
    // A date of 0 means that the date is not being changed, so there is no new day to check and
    // DT_CAIXA stays out of the update.
    if (m.Data != 0) CheckCash(db, m.Data);
    TWriteScope guard(db, QStringLiteral("alteração de movimento de caixa"), true);
    const int n = Update(db, TTable::Caixa, CashColumns(m, m.Data != 0), QStringLiteral("COD_CAIXA = ?"), {key});
    guard.Commit();
    return n;
}

// ---- CAIXA_BANCO -------------------------------------------------------------------------------

int AddBank(TDatabase& db, const TBankMovement& m)
{
    // The lock looked at is the one of the movement's account, unlike AddCash, where one lock
    // covers the whole table.
    CheckAccount(db, m.Conta, m.Data);
    TWriteScope guard(db, QStringLiteral("movimento de caixa banco"), true);
    const int key = KeyOf(db, TTable::CaixaBanco, m.Key);
    TColumns c;
    c.Set("COD_CAIXA_BANCO", key);
    Append(c, BankColumns(m, true));
    Insert(db, TTable::CaixaBanco, c);
    guard.Commit();
    return key;
}

int ChangeBank(TDatabase& db, int key, const TBankMovement& m)
{
    if (m.Data != 0) {
        std::optional<int> conta = m.Conta;
        // The lock belongs to an account, so when the change does not name one, the account the
        // row already has is read first. If none is found, CheckAccount lets the change pass.
        if (!conta) {
            const QVariant v = data::CachedValue(
                db, QStringLiteral("SELECT COD_CONTAS_EMPRESA FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = ?"), {key});
            if (!v.isNull()) conta = v.toInt();
        }
        CheckAccount(db, conta, m.Data);
    }
    TWriteScope guard(db, QStringLiteral("alteração de movimento de caixa banco"), true);
    const int n =
        Update(db, TTable::CaixaBanco, BankColumns(m, m.Data != 0), QStringLiteral("COD_CAIXA_BANCO = ?"), {key});
    guard.Commit();
    return n;
}

// ---- RECEBER -----------------------------------------------------------------------------------

void SpendCustomerCredit(TDatabase& db, int customer, rtl::Currency amount)
{
    // Subtracts without testing the balance, which can go below zero: an empty credit less 20,00
    // becomes -20,00. UseCredit is the one that refuses.
    data::CachedExec(
        db, QStringLiteral("UPDATE CLIENTES SET CLI_CREDITO = COALESCE(CLI_CREDITO, 0) - ? WHERE COD_CLIENTE = ?"),
        {amount.ToDouble(), customer});
}

int AddReceivable(TDatabase& db, const TReceivable& r, TdadosF* replica)
{
    // With a replica there are two statements, the row and its log entry, and they must stand or
    // fall together.
    TWriteScope guard(db, QStringLiteral("parcela a receber"), replica == nullptr);
    const int key = KeyOf(db, TTable::Receber, r.Key);
    TColumns c;
    c.Set("REC_CODIGO", key);
    Append(c, ReceivableColumns(r));
    // With ReplaceSameKey, a row that already has the key is updated instead of being inserted
    // again.
    Insert(db, TTable::Receber, c, r.ReplaceSameKey);
    Replicate(replica, "I", key);
    guard.Commit();
    return key;
}

int ChangeReceivable(TDatabase& db, int recCodigo, const TSettlement& s, TdadosF* replica)
{
    TColumns c;
    Put(c, "BO_RECEBIDA", s.Recebida);
    Put(c, "DT_PGTO", s.DtPgto);
    Put(c, "RECTO_CODIGO", s.RectoCodigo);
    Put(c, "USUARIO_RECEBEU", s.UsuarioRecebeu);
    // Whatever More holds wins over the typed fields of the settlement.
    Append(c, s.More);
    TWriteScope guard(db, QStringLiteral("baixa de parcela"), replica == nullptr);
    const int n = Update(db, TTable::Receber, c, QStringLiteral("REC_CODIGO = ?"), {recCodigo});
    // A key that matches no row is not logged, since there is no change to pass on.
    if (n > 0) Replicate(replica, "U", recCodigo);
    guard.Commit();
    return n;
}

namespace {

const char* CopiedColumns(TCopied copied)
{
    // The lists are fixed text because they go into a SELECT. A column missing here stays out of
    // the copy unless the caller sets it.
    switch (copied) {
    case TCopied::SettlementRemainder:
        return "LOCACAO_CODIGO, RECTO_ORIGEM, REC_REPARCELAMENTO, NOTA_FISCAL, COD_VENDAITEM, PARCELA, "
               "RECEBER_NRPARCELAS, TPCOBRANCA_CODIGO, RECIBO_FISCAL, EMPRESA_RECIBO_FISCAL, VL_FISCAL, RECIBO, "
               "EMPRESA_RECIBO, DT_VENDA, USUARIO_CODIGO, COD_CLIENTE, NF, NR_OS, COD_DEPARTAMENTO, COD_SETOR, "
               "TRIAGEM_CODIGO, CONTRATOCLUB_CODIGO, CARTEIRINHA_CODIGO, DEPENDENTESCLUB_CODIGO, ECF_CODIGO, "
               "NR_CARTAO, STATUS, DT_VENCIMENTO";
    case TCopied::PartPaymentRemainder:
        return "COD_CLIENTE, NOTA_FISCAL, NF, NR_OS, PARCELA, RECEBER_NRPARCELAS, RECEBER_APRAZO, RECEBER_DIASVENC, "
               "RECEBER_DIAD, DT_VENDA, DT_VENCIMENTO, DT_PROGRAMACAO, DT_VENC_COBRANCA, USUARIO_CODIGO, "
               "USUARIO_CADASTROU, ECF_CODIGO, COD_DEPARTAMENTO, COD_SETOR, CD_EMPRESA, STATUS, VENDAMERCADO_CODIGO, "
               "COD_VENDAITEM, LOCACAO_CODIGO, LETRA, MENSALISTA, TRIAGEM_CODIGO, CARTEIRINHA_CODIGO, "
               "CONTRATOCLUB_CODIGO, DEPENDENTESCLUB_CODIGO, CD_CONTASPAGAR, PLANOCONTAS_CODIGO, NR_CARTAO, "
               "RECTO_ORIGEM, REC_REPARCELAMENTO";
    case TCopied::SaleDate: break;
    }
    return "DT_VENDA";
}

} // namespace

int CopyReceivable(TDatabase& db, int from, TCopied copied, const TReceivable& r)
{
    TQuery q(&db);
    q.SQL.SetText(
        QStringLiteral("SELECT %1 FROM RECEBER WHERE REC_CODIGO = :pDe").arg(QLatin1String(CopiedColumns(copied))));
    q.ParamByName(QStringLiteral("pDe")).SetValue(from);
    q.Open();
    // Throws rather than adding a row with nothing copied into it.
    if (q.Eof()) throw rtl::Exception(QStringLiteral("Parcela %1 não encontrada.").arg(from));
    // What the caller sets wins over the copy.
    const TColumns own = ReceivableColumns(r);
    TReceivable row = r;
    // Emptied so that it can take the copied columns first; the caller's own More is merged back
    // after the loop.
    row.More = TColumns();
    for (int i = 0; i < q.FieldCount(); ++i) {
        TField* f = q.Fields(i);
        const QString name = f->FieldName().toUpper();
        // Nulls are not copied, and a column the caller has set is skipped: if the source has
        // PARCELA 3 and r says 1, the new row gets 1.
        if (f->IsNull() || own.Has(name)) continue;
        CheckName(name);
        // Date fields are read as day numbers and turned into a QDateTime by When; other types
        // pass through unchanged.
        const bool moment = f->DataType() == ftDate || f->DataType() == ftDateTime || f->DataType() == ftTime;
        row.More.Set(name.toLatin1().constData(), moment ? When(f->AsDateTime()) : f->Value());
    }
    q.Close();
    Append(row.More, r.More);
    // Called without a replica, so the copy is not logged there.
    return AddReceivable(db, row);
}

bool SpendVoucher(TDatabase& db, int number, rtl::Currency amount)
{
    // Turning the number negative marks the voucher as spent: 57 becomes -57. Test and mark are
    // one statement, so a second attempt finds no positive 57 and gets false, as does an amount
    // above the voucher's value.
    return data::CachedExecCount(
               db,
               QStringLiteral(
                   "UPDATE RECEBER SET NR_CONTRAVALE = -NR_CONTRAVALE WHERE NR_CONTRAVALE = ? AND NR_CONTRAVALE > 0 "
                   "AND COALESCE(VL_TROCO_CONTRAVALE, 0) >= ?"),
               {number, Money(amount)}) > 0;
}

// ---- CHEQUES -----------------------------------------------------------------------------------

int AddCheque(TDatabase& db, const TChequeRow& r)
{
    TWriteScope guard(db, QStringLiteral("cheque"), true);
    const int key = KeyOf(db, TTable::Cheques, r.Key);
    TColumns c;
    c.Set("NR_SEQ", key);
    Append(c, ChequeColumns(r));
    Insert(db, TTable::Cheques, c);
    guard.Commit();
    return key;
}

int ChangeCheque(TDatabase& db, int nrSeq, const TChequeRow& r)
{
    // Changes no row when every field of r is empty, because Update returns 0 for an empty list.
    return Update(db, TTable::Cheques, ChequeColumns(r), QStringLiteral("NR_SEQ = ?"), {nrSeq});
}

// ---- PARCELAS_PAGAR ----------------------------------------------------------------------------

int AddPayable(TDatabase& db, const TPayable& p)
{
    TTransactionGuard guard(&db, QStringLiteral("parcela a pagar"));
    const int key = KeyOf(db, TTable::ParcelasPagar, p.Key);
    TColumns c;
    // Put first, as in the other Add functions, so the key returned is the one written with the
    // row.
    c.Set("CD_CONTASPAGAR", key);
    Put(c, "NOTA_FISCAL", p.NotaFiscal);
    Put(c, "NR_PARCELA", p.Parcela);
    Put(c, "BO_RECEBIDA", p.Recebida);
    Put(c, "COD_SETOR", p.Setor);
    Put(c, "COD_DEPARTAMENTO", p.Departamento);
    Put(c, "DT_VENCIMENTO", p.Vencimento);
    Put(c, "DT_PAGAMENTO", p.Pagamento);
    Put(c, "COD_CLIENTE", p.Cliente);
    Put(c, "DESCRICAO", p.Descricao);
    Put(c, "VLR_PARCELA", p.Valor);
    Put(c, "COD_CAIXA", p.CodCaixa);
    Put(c, "PAGAR_ID", p.PagarId);
    Put(c, "TOT_PARCELAS", p.TotParcelas);
    Put(c, "COD_FUNCIONARIO", p.Funcionario);
    Put(c, "VEIC_CODIGO", p.Veiculo);
    Put(c, "CD_EMPRESA", p.Empresa);
    Put(c, "MOEDA_ID", p.Moeda);
    Put(c, "ECF_CODIGO", p.Ecf);
    Put(c, "PLANOCONTAS_CODIGO", p.PlanoContas);
    Put(c, "USUARIO_CODIGO", p.Usuario);
    Put(c, "PGTO_CODIGO", p.PgtoCodigo);
    Put(c, "PGTO_ORIGEM", p.PgtoOrigem);
    Put(c, "RESTANTE", p.Restante);
    Put(c, "REPARCELAMENTO", p.Reparcelamento);
    Put(c, "DT_CONTAPAGAR", p.DataConta);
    Put(c, "NF", p.Nf);
    Put(c, "STATUS", p.Status);
    Put(c, "BO_ORCAMENTO", p.Orcamento);
    Put(c, "DS_USUARIO_C", p.UsuarioLancou);
    // Merged after the typed fields, so that a caller can set columns TPayable has no field for,
    // or override one.
    Append(c, p.More);
    Insert(db, TTable::ParcelasPagar, c);
    guard.Commit();
    return key;
}

// ---- A row as a map ----------------------------------------------------------------------------

int AddRow(TDatabase& db, TTable table, const QMap<QString, QVariant>& row)
{
    QMap<QString, QVariant> rest = row;
    auto key = [&](const char* column) {
        // take removes the column from the map, so it goes into its typed field and is not
        // repeated by SetAll. A null key gives an empty optional, and KeyOf then draws a new one.
        const QVariant v = rest.take(QLatin1String(column));
        return v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
    };
    auto date = [&](const char* column) {
        return rtl::QDateTimeToDateTime(rest.take(QLatin1String(column)).toDateTime());
    };
    switch (table) {
    case TTable::Caixa: {
        TCashMovement m;
        m.Key = key("COD_CAIXA");
        // The date goes into its own field because AddCash checks the cash lock against it.
        m.Data = date("DT_CAIXA");
        m.More.SetAll(rest);
        return AddCash(db, m);
    }
    case TTable::CaixaBanco: {
        TBankMovement m;
        m.Key = key("COD_CAIXA_BANCO");
        m.Data = date("DT_CAIXA_BANCO");
        // Taken out of the map as well, since AddBank needs the account to find the lock.
        m.Conta = key("COD_CONTAS_EMPRESA");
        m.More.SetAll(rest);
        return AddBank(db, m);
    }
    case TTable::Receber: {
        TReceivable r;
        r.Key = key("REC_CODIGO");
        // A row whose key already exists is overwritten, which lets the same map be applied twice.
        r.ReplaceSameKey = true;
        r.More.SetAll(rest);
        return AddReceivable(db, r);
    }
    case TTable::Cheques: {
        TChequeRow c;
        c.Key = key("NR_SEQ");
        c.More.SetAll(rest);
        return AddCheque(db, c);
    }
    case TTable::ParcelasPagar: {
        TPayable p;
        p.Key = key("CD_CONTASPAGAR");
        p.More.SetAll(rest);
        return AddPayable(db, p);
    }
    }
    return 0;
}

// ---- Changes and marks over a condition ----------------------------------------------------------

int ChangeWhere(TDatabase& db, TTable table, const TColumns& set, const char* where, const QVariantList& params)
{
    // Rows moved into the cash lock are refused; a change that finds no row changes nothing.
    const char* dateColumn = Info(table).DataColumn;
    QString locked;
    // The test on the table comes first because DataColumn is null for some tables. The message is
    // prepared here but raised after the update, once it is known that a row was hit.
    if (table == TTable::Caixa && set.Has(QLatin1String(dateColumn))) {
        const rtl::TDateTime when = DateOf(set.Value(QLatin1String(dateColumn)));
        // A change that sets the date to NULL has no day to check.
        if (when != 0) locked = CashLock(db, when);
    }
    // A change refused by the lock after its update is undone by its savepoint.
    TWriteScope guard(db, QStringLiteral("alteração de linhas de dinheiro"), locked.isEmpty());
    const int n = Update(db, table, set, QString::fromLatin1(where), params);
    // Thrown before Commit, so the update is not kept.
    if (n > 0 && !locked.isEmpty()) throw ELocked(locked);
    guard.Commit();
    return n;
}

int Exclude(TDatabase& db, TTable table, const TExclusion& e, const char* where, const QVariantList& params)
{
    const TMarkColumns m = Marks(table);
    TColumns c;
    // Without a user the column is set to NULL rather than left out, so the statement has at least
    // this column to set.
    c.Set(m.Usuario, e.Usuario ? QVariant(*e.Usuario) : QVariant());
    if (m.Autorizou && e.Autorizou) c.Set(m.Autorizou, *e.Autorizou);
    if (m.Data && e.Data) c.Set(m.Data, When(*e.Data));
    TWriteScope guard(db, QStringLiteral("exclusão de linhas de dinheiro"), true);
    // Unless Again is set, rows already marked keep their first mark. The brackets hold the
    // caller's condition together: without them, an OR inside it would reach marked rows.
    const QString condition =
        e.Again ? QString::fromLatin1(where)
                : QStringLiteral("%1 IS NULL AND (%2)").arg(QLatin1String(m.Usuario), QString::fromLatin1(where));
    const int n = Update(db, table, c, condition, params);
    guard.Commit();
    return n;
}

void LockRow(TDatabase& db, TTable table, int key)
{
    // Sets the key to itself, which changes nothing but makes the engine hold the row until the
    // transaction ends. It therefore serves inside a transaction of the caller. A key without a
    // row locks nothing and raises no error.
    const TTableInfo& t = Info(table);
    data::CachedExec(
        db, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?").arg(QLatin1String(t.Name), QLatin1String(t.Key)),
        {key});
}

int DeleteWhere(TDatabase& db, TTable table, const char* where, const QVariantList& params)
{
    // Removes the rows for good and looks at no date lock; DeleteMovementsWhere is the form that
    // checks first.
    return data::CachedExecCount(
        db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(Info(table).Name), QString::fromLatin1(where)),
        params);
}

namespace {

// ELocked when a CAIXA row of `where` is dated inside the cash lock, or a CAIXA_BANCO row inside
// its account's lock.
void CheckMovementsWhere(TDatabase& db, TTable table, const char* where, const QVariantList& params)
{
    if (table == TTable::Caixa) {
        // The earliest date is enough, because a lock closes every day up to its own: with a lock
        // on the 10th and rows of the 12th and 15th, the 12th is open and so is the rest. A null
        // minimum means that there is no dated row.
        const QVariant first = data::CachedValue(
            db, QStringLiteral("SELECT MIN(DT_CAIXA) FROM CAIXA WHERE %1").arg(QString::fromLatin1(where)), params);
        if (!first.isNull()) CheckCash(db, DateOf(first));
    } else if (table == TTable::CaixaBanco) {
        // Grouped by account because each one has its own lock date to compare with its earliest
        // row.
        const QList<QVariantList> accounts = data::CachedRows(
            db,
            QStringLiteral(
                "SELECT COD_CONTAS_EMPRESA, MIN(DT_CAIXA_BANCO) FROM CAIXA_BANCO WHERE %1 GROUP BY COD_CONTAS_EMPRESA")
                .arg(QString::fromLatin1(where)),
            params);
        for (const QVariantList& a : accounts)
            if (a.size() == 2 && !a[0].isNull() && !a[1].isNull()) CheckAccount(db, a[0].toInt(), DateOf(a[1]));
    }
}

} // namespace

int DeleteMovementsWhere(TDatabase& db, TTable table, const char* where, const QVariantList& params)
{
    // Runs before the delete, since afterwards there would be no dates left to read. Tables other
    // than the two movement tables pass unchecked.
    CheckMovementsWhere(db, table, where, params);
    return DeleteWhere(db, table, where, params);
}

int ChangeMovementsWhere(TDatabase& db, TTable table, const TColumns& set, const char* where,
                         const QVariantList& params)
{
    // Looks at the dates the rows have now; ChangeWhere then looks at the new date when CAIXA rows
    // are being moved.
    CheckMovementsWhere(db, table, where, params);
    return ChangeWhere(db, table, set, where, params);
}

} // namespace MoneyRows

namespace MoneyRows {

namespace {

// The condition over a club link column: names of this code only.
const char* ClubWhere(TClubLink link)
{
    switch (link) {
    case TClubLink::Contrato: return "CONTRATOCLUB_CODIGO = ?";
    case TClubLink::Dependente: return "DEPENDENTESCLUB_CODIGO = ?";
    case TClubLink::Triagem: return "TRIAGEM_CODIGO = ?";
    case TClubLink::Carteirinha: return "CARTEIRINHA_CODIGO = ?";
    }
    // A condition that no row meets, so an unknown link touches nothing.
    return "1 = 0";
}

} // namespace

int DeleteClubMovements(TDatabase& db, TClubLink link, int key)
{
    const char* where = ClubWhere(link);
    // Both tables are checked before either is touched: a lock on the bank side deletes no cash row.
    const QVariant first = data::CachedValue(
        db, QStringLiteral("SELECT MIN(DT_CAIXA) FROM CAIXA WHERE %1").arg(QString::fromLatin1(where)), {key});
    // Calls CashLock directly and not CheckCash, so that the message speaks of excluding instead
    // of saving.
    if (!first.isNull())
        if (const QString m = CashLock(db, DateOf(first), true); !m.isEmpty()) throw ELocked(m);
    CheckMovementsWhere(db, TTable::CaixaBanco, where, {key});
    TWriteScope guard(db, QStringLiteral("movimentos do clube"), true);
    int n = DeleteWhere(db, TTable::Caixa, where, {key});
    n += DeleteWhere(db, TTable::CaixaBanco, where, {key});
    guard.Commit();
    return n;
}

int DeleteClubReceivables(TDatabase& db, TClubLink link, int key)
{
    return DeleteWhere(db, TTable::Receber, ClubWhere(link), {key});
}

int MoveClubFeeDates(TDatabase& db, TClubLink link, int key, rtl::TDateTime due, rtl::TDateTime sale)
{
    TColumns set;
    set.Set("DT_VENCIMENTO", When(due)).Set("DT_VENDA", When(sale));
    // Just the first instalment moves, and of it the first part; the later ones keep their dates.
    const QString where = QString::fromLatin1(ClubWhere(link)) + QStringLiteral(" AND PARCELA = 1 AND SUBPARCELA = 1");
    // The bytes made by toLatin1 live until the end of this statement, which covers the call that
    // uses the pointer.
    return ChangeWhere(db, TTable::Receber, set, where.toLatin1().constData(), {key});
}

int ChangeClubInstalment(TDatabase& db, int recCodigo, rtl::Currency value, std::optional<int> tipoCobranca)
{
    TColumns set;
    // The instalment's value and the amount to receive are kept equal.
    set.Set("VL_PARCELA", Money(value)).Set("VL_RECEBER", Money(value));
    // Without a collection type the column is cleared, not left as it was.
    set.Set("TPCOBRANCA_CODIGO", tipoCobranca ? QVariant(*tipoCobranca) : QVariant());
    return ChangeWhere(db, TTable::Receber, set, "REC_CODIGO = ?", {recCodigo});
}

} // namespace MoneyRows

namespace MoneyRows {

// ---- The card table's postings -----------------------------------------------------------------

namespace {

constexpr int kTableSetor = -16;

const char* BalanceColumn(TCreditBalance which)
{
    // The answer is one of two fixed names, which lets the credit functions put it into their SQL
    // text. Whatever is not Pagar uses CLI_CREDITO.
    return which == TCreditBalance::Pagar ? "CLI_CREDITO_PAGAR" : "CLI_CREDITO";
}

} // namespace

TTableDebitRows PayTableDebit(TDatabase& db, const TTablePosting& p, const TTableDebitPayment& pay)
{
    const rtl::Currency zero;
    const bool cards = pay.CartaoDebito > zero || pay.CartaoCredito > zero;
    // Refused before the scope opens, so nothing has been written. Without card amounts the
    // account is not needed.
    if (cards && !pay.Conta) throw rtl::Exception(QStringLiteral("Favor cadastrar uma conta bancária da empresa!"));
    // Only the cash that stays counts: 150,00 handed over with 50,00 of change is 100,00 in cash,
    // and the paid total uses that figure.
    const rtl::Currency cash = pay.Dinheiro - pay.Troco;
    const rtl::Currency paid = cash + pay.Cheque + pay.CartaoDebito + pay.CartaoCredito;
    const bool rest = pay.Aprazo > zero;
    // With a rest, both rows fall due one month after today: a payment on 10 May gives 10 June.
    // Without one, the due date is today.
    const rtl::TDateTime due = rest ? rtl::IncMonth(rtl::DateOf(p.Agora), 1) : rtl::DateOf(p.Agora);

    TWriteScope guard(db, QStringLiteral("débito do pontinho"), false);
    // Builds either of the two rows. A debit of 100,00 with 60,00 in cash gives a paid row of
    // 60,00 marked "S" and an open row of 40,00 marked "N"; the forms of payment are filled in on
    // the paid one and zero on the other.
    auto instalment = [&](bool isPaid) {
        TReceivable r;
        r.Cliente = p.Cliente;
        r.Parcela = 1;
        r.Setor = kTableSetor;
        r.Departamento = p.Departamento;
        r.Usuario = p.Usuario;
        r.Ecf = p.Ecf;
        r.Valor = isPaid ? paid : pay.Aprazo;
        r.Venda = p.Agora;
        r.Vencimento = due;
        r.Descricao = QStringLiteral("PONTINHO");
        r.Recebida = isPaid ? QStringLiteral("S") : QStringLiteral("N");
        TColumns& m = r.More;
        // The open row has no payment date, and Set writes that NULL explicitly.
        m.Set("DT_PGTO", isPaid ? When(p.Agora) : QVariant());
        m.Set("DT_PROGRAMACAO", When(due));
        m.Set("VL_RECEBER", Money(isPaid ? paid : pay.Aprazo));
        m.Set("VL_REC_DINHEIRO", Money(isPaid ? cash : zero));
        m.Set("VL_REC_CHEQUE", Money(isPaid ? pay.Cheque : zero));
        m.Set("VL_REC_BANCO", Money(isPaid ? pay.CartaoDebito : zero));
        m.Set("VL_CARTAO_CREDITO", Money(isPaid ? pay.CartaoCredito : zero));
        m.Set("VL_TROCO_DINHEIRO", Money(isPaid ? pay.Troco : zero));
        // Written as zero instead of being left out, so that these columns are not NULL in the new
        // rows.
        for (const char* column : {"VL_DESCONTO", "VL_JUROS", "VL_REC_OUTROS", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO",
                                   "VL_RESTANTE", "VL_REC_DEPOSITO", "VL_REC_BOLETO", "VL_REC_CREDCLI",
                                   "VL_TROCO_CREDITO", "VL_REC_CONTRAVALE", "VL_TROCO_CONTRAVALE"})
            m.Set(column, Money(zero));
        m.Set("RECEBER_APRAZO", rest ? QStringLiteral("S") : QStringLiteral("N"));
        m.Set("RECEBER_NRPARCELAS", 1).Set("RECEBER_DIASVENC", 30).Set("REC_ADDCREDITO", QStringLiteral("S"));
        return AddReceivable(db, r);
    };
    TTableDebitRows rows;
    // The change is tested too: on a net of zero with 50,00 handed over and given back, paid is
    // zero, yet the exchange is still recorded.
    if (paid > zero || pay.Troco > zero) rows.Pago = instalment(true);
    if (rest) rows.Aberto = instalment(false);

    auto cashRow = [&](rtl::Currency amount, const QString& forma) {
        // A form that was not used posts no movement.
        if (!(amount > zero)) return;
        TCashMovement c;
        c.Data = p.Agora;
        c.Descricao = QStringLiteral("PONTINHO");
        c.Forma = forma;
        c.Debito = zero;
        c.Credito = amount;
        c.Setor = kTableSetor;
        c.Cliente = p.Cliente;
        c.Departamento = p.Departamento;
        c.Ecf = p.Ecf;
        c.Usuario = p.Usuario;
        // Links the movement to the paid instalment, so the instalments must have been added
        // before this runs.
        c.RectoCodigo = rows.Pago;
        c.More.Set("PARCELA", 1);
        AddCash(db, c);
    };
    auto bankRow = [&](rtl::Currency amount, const QString& forma) {
        if (!(amount > zero)) return;
        TBankMovement b;
        // The account was required above whenever a card amount is present, so a row posted here
        // has one.
        b.Conta = pay.Conta;
        b.Data = p.Agora;
        b.Descricao = forma;
        b.Forma = forma;
        b.Debito = zero;
        b.Credito = amount;
        b.Setor = kTableSetor;
        b.Cliente = p.Cliente;
        b.Departamento = p.Departamento;
        b.Ecf = p.Ecf;
        b.Usuario = p.Usuario;
        b.RectoCodigo = rows.Pago;
        b.More.Set("PARCELA", 1);
        AddBank(db, b);
    };
    // AddCash and AddBank check the date locks, so ELocked can come after the instalments are in;
    // the scope is then not committed and they are not kept.
    cashRow(cash, QStringLiteral("DINHEIRO"));
    cashRow(pay.Cheque, QStringLiteral("CHEQUE"));
    bankRow(pay.CartaoDebito, QStringLiteral("CARTÃO DÉBITO"));
    bankRow(pay.CartaoCredito, QStringLiteral("CARTÃO CRÉDITO"));
    guard.Commit();
    return rows;
}

int PayTablePrize(TDatabase& db, const TTablePosting& p, rtl::Currency amount)
{
    TCashMovement c;
    c.Data = p.Agora;
    c.Descricao = QStringLiteral("PAGAMENTO PONTINHO");
    c.Forma = QStringLiteral("DINHEIRO");
    // Money leaves the cash, so the amount goes to the debit side and the credit is zero, the
    // reverse of a payment received.
    c.Debito = amount;
    c.Credito = rtl::Currency();
    c.Setor = kTableSetor;
    c.Cliente = p.Cliente;
    c.Departamento = p.Departamento;
    c.Ecf = p.Ecf;
    c.Usuario = p.Usuario;
    c.More.Set("PARCELA", 1);
    // Returns the key of the cash row. A locked day raises ELocked here as well.
    return AddCash(db, c);
}

rtl::Currency SettleFromCredit(TDatabase& db, const TTablePosting& p, int recCodigo, rtl::Currency credit)
{
    const rtl::Currency zero;
    // With no credit there is nothing to settle, and the instalment is not even read.
    if (!(credit > zero)) return zero;
    const QVariantList row = data::CachedRow(
        db,
        QStringLiteral("SELECT VL_PARCELA, PARCELA, SUBPARCELA, COD_DEPARTAMENTO, COD_SETOR, DT_VENCIMENTO, NF, "
                       "NOTA_FISCAL, COD_VENDAITEM FROM RECEBER WHERE REC_CODIGO = ? AND BO_RECEBIDA = 'N'"),
        {recCodigo});
    // An instalment that does not exist or is already received uses none of the credit, so a
    // repeated call does no harm.
    if (row.isEmpty()) return zero;
    const rtl::Currency parcela = rtl::Currency(row[0].toDouble());
    // The smaller of the two: a credit of 30,00 on an instalment of 50,00 uses 30,00 and leaves
    // 20,00, while a credit of 80,00 uses 50,00 and leaves nothing open.
    const rtl::Currency used = credit < parcela ? credit : parcela;
    // Tells a usable number from NULL, zero or a text that is not a number, all of which count as
    // absent.
    auto positive = [](const QVariant& v) { return !v.isNull() && v.toInt() > 0; };

    TWriteScope guard(db, QStringLiteral("abatimento do pontinho"), false);
    TSettlement s;
    s.Recebida = QStringLiteral("S");
    s.DtPgto = p.Agora;
    s.RectoCodigo = int(db.GenId(QStringLiteral("GEN_RECTO_CODIGO_ID")));
    s.UsuarioRecebeu = p.Usuario;
    s.More.Set("VL_REC_DINHEIRO", Money(used))
        .Set("RECTO_ORIGEM", int(db.GenId(QStringLiteral("GEN_RECTO_ORIGEM_ID"))));
    // Records on the settled instalment how much passed to the new one, 20,00 in the example
    // above.
    if (used < parcela) s.More.Set("VL_RESTANTE", Money(parcela - used));
    // The old instalment is closed in full even when the credit covers just a part; the remainder
    // lives on as a new row.
    ChangeReceivable(db, recCodigo, s);

    TCashMovement c;
    c.Data = p.Agora;
    c.Descricao = QStringLiteral("ABATIMENTO EM DÉBITOS");
    c.Forma = QStringLiteral("DINHEIRO");
    c.Credito = used;
    c.Debito = zero;
    // Sector and department come from the instalment, so the receipt is booked where the debt was.
    c.Setor = row[4].isNull() ? std::nullopt : std::optional<int>(row[4].toInt());
    c.Departamento = row[3].isNull() ? std::nullopt : std::optional<int>(row[3].toInt());
    c.Cliente = p.Cliente;
    c.Ecf = p.Ecf;
    c.Usuario = p.Usuario;
    c.More.Set("PARCELA", row[1]).Set("SUBPARCELA", row[2]);
    AddCash(db, c);

    if (used < parcela) {
        const rtl::Currency rest = parcela - used;
        const rtl::TDateTime today = rtl::DateOf(p.Agora);
        // The data layer gives a timestamp as its day number.
        const rtl::TDateTime due = row[5].isNull() ? today : rtl::DateOf(DateOf(row[5]));
        TReceivable r;
        r.Cliente = p.Cliente;
        r.Parcela = 1;
        r.Usuario = p.Usuario;
        r.Ecf = p.Ecf;
        r.Recebida = QStringLiteral("N");
        r.Valor = rest;
        // The later of today and the old due date, so the remainder is not overdue the moment it
        // is created: due on the 5th and settled on the 10th, it falls due on the 10th.
        r.Vencimento = today >= due ? today : due;
        r.Descricao = QStringLiteral("RESTANTE O PONTINHO ") + row[6].toString();
        if (positive(row[6])) r.Nf = row[6].toString();
        if (positive(row[7])) r.NotaFiscal = row[7].toInt();
        r.Departamento = c.Departamento;
        r.Setor = c.Setor;
        TColumns& m = r.More;
        // Points back to the instalment the remainder comes from.
        m.Set("REC_CODIGO_RESTANTE", recCodigo).Set("RECEBER_RESTANTE", QStringLiteral("S"));
        m.Set("VL_RECEBER", Money(rest));
        if (positive(row[8])) m.Set("COD_VENDAITEM", row[8].toInt());
        for (const char* column : {"VL_DESCONTO", "VL_JUROS", "VL_REC_DINHEIRO", "VL_REC_APARELHO", "VL_REC_PERMUTA",
                                   "VL_REC_CHEQUE", "VL_REC_BANCO", "VL_CARTAO_CREDITO", "VL_TROCO_DINHEIRO",
                                   "VL_TROCO_CHEQUE", "VL_TROCO_BANCO", "VL_REC_DEPOSITO", "VL_REC_BOLETO"})
            m.Set(column, Money(zero));
        // Goes through the copy so that the new row keeps the original sale date; its other
        // columns are the ones set above.
        CopyReceivable(db, recCodigo, TCopied::SaleDate, r);
    }
    guard.Commit();
    // Tells the caller how much was used. The customer's balance itself is not touched in this
    // function.
    return used;
}

bool GiveCredit(TDatabase& db, int cliente, rtl::Currency amount, TCreditBalance which)
{
    const QLatin1String c(BalanceColumn(which));
    // An empty balance counts as zero. False means that no customer has this code.
    return data::CachedExecCount(
               db, QStringLiteral("UPDATE CLIENTES SET %1 = COALESCE(%1, 0) + ? WHERE COD_CLIENTE = ?").arg(c),
               {Money(amount), cliente}) > 0;
}

EShortCredit::EShortCredit() : rtl::Exception(QStringLiteral("Crédito insuficiente!")) {}

void UseCredit(TDatabase& db, int cliente, rtl::Currency amount, TCreditBalance which)
{
    const QLatin1String c(BalanceColumn(which));
    // Test and subtraction are one statement, so two users cannot both spend the same balance.
    // With 50,00 in credit, a use of 60,00 changes no row and throws, and an unknown customer ends
    // the same way.
    if (data::CachedExecCount(
            db, QStringLiteral("UPDATE CLIENTES SET %1 = %1 - ? WHERE COD_CLIENTE = ? AND COALESCE(%1, 0) >= ?").arg(c),
            {Money(amount), cliente, Money(amount)}) == 0)
        throw EShortCredit();
}

void ChangeCoveredCredit(TDatabase& db, int cliente, rtl::Currency delta, rtl::Currency spent, TCreditBalance which)
{
    const QLatin1String c(BalanceColumn(which));
    // The balance must cover spent, while delta is what gets added. With spent 30,00 and delta
    // -10,00, a balance of 25,00 is refused although it could bear the 10,00, and one of 40,00
    // becomes 30,00.
    if (data::CachedExecCount(
            db,
            QStringLiteral(
                "UPDATE CLIENTES SET %1 = COALESCE(%1, 0) + ? WHERE COD_CLIENTE = ? AND COALESCE(%1, 0) >= ?")
                .arg(c),
            {Money(delta), cliente, Money(spent)}) == 0)
        throw EShortCredit();
}

void TakeCreditBack(TDatabase& db, int cliente, rtl::Currency amount, TCreditBalance which)
{
    const QLatin1String c(BalanceColumn(which));
    // Has no condition on the balance and reports nothing: 10,00 less 30,00 leaves -20,00, and a
    // NULL balance stays NULL.
    data::CachedExec(db, QStringLiteral("UPDATE CLIENTES SET %1 = %1 - ? WHERE COD_CLIENTE = ?").arg(c),
                     {Money(amount), cliente});
}

bool RefundCredit(TDatabase& db, int cliente, rtl::Currency amount)
{
    // Answers false instead of throwing when the balance is too small. A NULL balance fails the
    // comparison and gives false as well.
    return data::CachedExecCount(
               db,
               QStringLiteral(
                   "UPDATE CLIENTES SET CLI_CREDITO = CLI_CREDITO - ? WHERE COD_CLIENTE = ? AND CLI_CREDITO >= ?"),
               {Money(amount), cliente, Money(amount)}) == 1;
}

void SetCredit(TDatabase& db, int cliente, rtl::Currency limit)
{
    // Overwrites whatever balance was there, unlike the functions above, which add or subtract.
    data::CachedExec(db, QStringLiteral("UPDATE CLIENTES SET CLI_CREDITO = ? WHERE COD_CLIENTE = ?"),
                     {Money(limit), cliente});
}

void KeepCreditForNextRental(TDatabase& db, int cliente, bool keep)
{
    // The mark is 1 or NULL; it is not set to 0.
    data::CachedExec(db, QStringLiteral("UPDATE CLIENTES SET CLI_CREDITOPOSTERIOR = ? WHERE COD_CLIENTE = ?"),
                     {keep ? QVariant(1) : QVariant(), cliente});
}

void LogReplica(TDatabase& db, TReplicated table, const char* kind, int key, std::optional<rtl::TDateTime> when)
{
    const bool receber = table == TReplicated::Receber;
    // Table name and key column are chosen by the same flag, so they cannot get out of step.
    // Without a time, REPLICA_DATA is written as NULL.
    data::CachedExec(
        db,
        QStringLiteral(
            "INSERT INTO CAD_REPLICA (REPLICA_TABELA, REPLICA_TIPO, REPLICA_ID, REPLICA_DATA, REPLICA_CHAVE) "
            "VALUES (?, ?, ?, ?, ?)"),
        {receber ? QStringLiteral("RECEBER") : QStringLiteral("CLIENTES"), QString::fromLatin1(kind), key,
         when ? When(*when) : QVariant(), receber ? QStringLiteral("REC_CODIGO") : QStringLiteral("COD_CLIENTE")});
}

} // namespace MoneyRows

namespace MoneyRows {

namespace {

const char* PayablesWhere(TPayables rows)
{
    switch (rows) {
    case TPayables::Instalment: return "CD_CONTASPAGAR = ?";
    case TPayables::Payment: return "PGTO_CODIGO = ?";
    case TPayables::Renegotiation: return "REPARCELAMENTO = ?";
    }
    // Matches no row, so an unknown selection changes nothing.
    return "1 = 0";
}

TColumns FreeCheque()
{
    // The empty values go through Set, which keeps them, so the update really writes NULL.
    // PGTO_CODIGO is among them, and the cheque is no longer found by its payment afterwards.
    TColumns free;
    for (const char* column :
         {"PGTO_ORIGEM", "STATUS", "DT_MOVIMENTO", "COD_CLIENTE_REPASSADO", "DS_REPASSADO", "PGTO_CODIGO"})
        free.Set(column, QVariant());
    return free;
}

} // namespace

int ChangePayables(TDatabase& db, TPayables rows, int key, const TColumns& set)
{
    return ChangeWhere(db, TTable::ParcelasPagar, set, PayablesWhere(rows), {key});
}

int ExcludePayable(TDatabase& db, int key, int usuario, rtl::TDateTime quando)
{
    TColumns mark;
    // Writes the marks directly and without a test for an earlier one, so a second call replaces
    // user and time, where Exclude would skip the row.
    mark.Set("USUARIO_EXCLUIU", usuario).Set("PAGAR_DTEXCLUSAO", When(quando));
    return ChangePayables(db, TPayables::Instalment, key, mark);
}

bool DeletePaymentRemainder(TDatabase& db, int origem)
{
    // A remainder that has been paid is kept. An empty BO_RECEBIDA counts as not paid.
    return DeleteWhere(db, TTable::ParcelasPagar,
                       "PGTO_ORIGEM = ? AND RESTANTE = 1 AND COALESCE(BO_RECEBIDA, 'N') <> 'S'", {origem}) > 0;
}

void ReleasePaymentCheques(TDatabase& db, int pgto)
{
    // Two statements, so the scope takes a guard even inside the caller's transaction. The
    // company's own cheques are deleted, since they exist for this payment alone, and the others
    // are freed for use again.
    TWriteScope guard(db, QStringLiteral("cheques do pagamento"), false);
    DeleteWhere(db, TTable::Cheques, "PGTO_CODIGO = ? AND SN_EMPRESA = 'S'", {pgto});
    ChangeWhere(db, TTable::Cheques, FreeCheque(), "PGTO_CODIGO = ? AND SN_EMPRESA = 'N'", {pgto});
    guard.Commit();
}

void ExcludePaymentMovements(TDatabase& db, int pgto, const TExclusion& e)
{
    // A payment can have left rows in the cash, in the bank or in both, and they are marked
    // together.
    TWriteScope guard(db, QStringLiteral("movimentos do pagamento"), false);
    Exclude(db, TTable::Caixa, e, "PGTO_CODIGO = ?", {pgto});
    Exclude(db, TTable::CaixaBanco, e, "PGTO_CODIGO = ?", {pgto});
    guard.Commit();
}

int ReopenPayment(TDatabase& db, int pgto, const TUndoMarks& m)
{
    // The amounts of the payment go back to zero.
    TColumns open;
    for (const char* c : {"VLR_JUROS", "VLR_DESCONTO", "VL_REC_DINHEIRO", "VL_REC_CHEQUE", "VL_REC_BANCO", "VL_RECEBER",
                          "VL_TROCO_DINHEIRO", "VL_TROCO_CHEQUE", "VL_TROCO_BANCO"})
        open.Set(c, Money(rtl::Currency()));
    // PGTO_CODIGO is cleared too, so the payment's cheques and movements must be found by their
    // own column, not through these rows. USUARIO_EXCLUIU is not set, so the instalments stay in
    // use.
    open.Set("DIAS_ATRASO", 0)
        .Set("DT_PAGAMENTO", QVariant())
        .Set("BO_RECEBIDA", QStringLiteral("N"))
        .Set("PGTO_CODIGO", QVariant())
        .Set("BANDEIRA", QVariant())
        .Set("PARCELAS_CARTAO", QVariant())
        .Set("COD_CONTAS_EMPRESA", QVariant())
        .Set("USUARIO_DESFEZ", m.Usuario)
        .Set("PAGAR_DTEXCLUSAO", When(m.Agora))
        .Set("USUARIO_AUTORIZOU", m.Autorizou);
    // A second call with the same number finds nothing, because the first one cleared PGTO_CODIGO
    // and set BO_RECEBIDA to "N".
    return ChangeWhere(db, TTable::ParcelasPagar, open, "PGTO_CODIGO = ? AND BO_RECEBIDA = 'S'", {pgto});
}

void TakeChequeOffPayment(TDatabase& db, int nrSeq, bool own)
{
    // The same split as in ReleasePaymentCheques, here for a single cheque and with the caller
    // saying whose it is.
    if (own) DeleteWhere(db, TTable::Cheques, "NR_SEQ = ?", {nrSeq});
    else
        ChangeCheque(db, nrSeq, [] {
            TChequeRow r;
            r.More = FreeCheque();
            return r;
        }());
}

int MovePaymentCheques(TDatabase& db, int from, int to)
{
    // Cheques already linked to the target payment stay there, and the moved ones join them.
    return ChangeWhere(db, TTable::Cheques, TColumns().Set("PGTO_CODIGO", to), "PGTO_CODIGO = ?", {from});
}

} // namespace MoneyRows

namespace MoneyRows {

namespace {

const char* LinkColumn(TTable table, TLink link)
{
    // Row and Cheque depend on the table; the other links give the same column name whatever the
    // table is.
    switch (link) {
    case TLink::Row: return Info(table).Key;
    case TLink::Settlement: return "RECTO_CODIGO";
    case TLink::Payment: return "PGTO_CODIGO";
    // CHEQUES holds the number as its own key, the other tables as a reference to it.
    case TLink::Cheque: return table == TTable::Cheques ? "NR_SEQ" : "NR_SEQ_CHEQUE";
    case TLink::Transaction: return "TRANSACAO_CODIGO";
    case TLink::Instalment: return "REC_CODIGO";
    case TLink::Sale: return "NOTA_FISCAL";
    case TLink::CashRow: return "COD_CAIXA";
    case TLink::Boleto: return "BOLETO_CODIGO";
    case TLink::ManualBoleto: return "BOLETO_CODIGOMANUAL";
    case TLink::Collection: return "TPCOBRANCA_CODIGO";
    case TLink::ReturnFile: return "ARQUIVORETORNO";
    case TLink::SaleItem: return "COD_VENDAITEM";
    case TLink::Customer: return "COD_CLIENTE";
    case TLink::Rental: return "LOCACAO_CODIGO";
    case TLink::Advance: return "SEQ_VALES";
    case TLink::Closing: return "FECHAMENTO_CODIGO";
    case TLink::BoletoNumber: return "REC_NRBOLETO";
    case TLink::BoletoAccount: return "COD_CONTA_BOLETO";
    case TLink::Commission: return "PARCPAGAR_COMISSOES_CODIGO";
    }
    return nullptr;
}

// The condition of a selection: names of this code (and checked column names) only.
struct TWhere {
    QByteArray Sql;
    QVariantList Params;
};
TWhere LinkWhere(const TRowsOf& rows)
{
    TWhere w;
    // Text and parameters are built side by side, so each "?" added must have its value added in
    // the same place. Row 12 of CAIXA with copies and Kept gives "(COD_CAIXA = ? OR ID_REFCAIXA =
    // ?) AND USUARIO_EXCLUIU IS NULL" with 12 twice.
    QString sql = QLatin1String(LinkColumn(rows.Table, rows.Link)) + QStringLiteral(" = ?");
    w.Params << rows.Value;
    if (rows.WithCopies) {
        // Copies refer to the key of the row they were made from, and just the two movement tables
        // have such a column here.
        if (rows.Link != TLink::Row || (rows.Table != TTable::Caixa && rows.Table != TTable::CaixaBanco))
            throw rtl::Exception(QStringLiteral("Cópias só de um movimento pela chave."));
        // The brackets are needed because more conditions follow with AND, which binds tighter
        // than OR.
        sql = QStringLiteral("(%1 OR %2 = ?)")
                  .arg(sql, rows.Table == TTable::Caixa ? QStringLiteral("ID_REFCAIXA")
                                                        : QStringLiteral("ID_REFCAIXABANCO"));
        w.Params << rows.Value;
    }
    if (rows.Also) {
        sql += QStringLiteral(" AND %1 = ?").arg(QLatin1String(LinkColumn(rows.Table, rows.Also->first)));
        w.Params << rows.Also->second;
    }
    // The Kept states leave out rows marked as excluded and can be joined with Open or Due below.
    if (rows.Only == TState::Kept || rows.Only == TState::KeptOpen || rows.Only == TState::KeptDue)
        sql += QStringLiteral(" AND USUARIO_EXCLUIU IS NULL");
    // Open takes an empty BO_RECEBIDA as not received, while Due asks for an explicit "N" and so
    // passes over the empty ones.
    if (rows.Only == TState::Open || rows.Only == TState::KeptOpen)
        sql += QStringLiteral(" AND COALESCE(BO_RECEBIDA, 'N') <> 'S'");
    if (rows.Only == TState::Due || rows.Only == TState::KeptDue) sql += QStringLiteral(" AND BO_RECEBIDA = 'N'");
    if (rows.Own) {
        if (rows.Table != TTable::Cheques) throw rtl::Exception(QStringLiteral("Cheque próprio só em cheques."));
        // A cheque with no SN_EMPRESA counts as one that is not the company's own.
        sql += *rows.Own ? QStringLiteral(" AND SN_EMPRESA = 'S'")
                         : QStringLiteral(" AND (SN_EMPRESA IS NULL OR SN_EMPRESA <> 'S')");
    }
    // The three column tests take a name from the caller, so each name is checked before it joins
    // the text.
    if (rows.IfNull) {
        CheckName(QLatin1String(rows.IfNull));
        sql += QStringLiteral(" AND %1 IS NULL").arg(QLatin1String(rows.IfNull));
    }
    if (rows.IfNoneOrZero) {
        CheckName(QLatin1String(rows.IfNoneOrZero));
        sql += QStringLiteral(" AND COALESCE(%1, 0) = 0").arg(QLatin1String(rows.IfNoneOrZero));
    }
    if (rows.IfSet) {
        CheckName(QLatin1String(rows.IfSet));
        sql += QStringLiteral(" AND %1 IS NOT NULL").arg(QLatin1String(rows.IfSet));
    }
    // Stored as bytes inside the result, so the pointer handed to the update stays valid as long
    // as the TWhere does.
    w.Sql = sql.toLatin1();
    return w;
}

} // namespace

int Change(TDatabase& db, const TRowsOf& rows, const TColumns& set)
{
    // No lock on the present dates of the rows is checked here; ChangeMovements is the variant
    // that does.
    const TWhere w = LinkWhere(rows);
    return ChangeWhere(db, rows.Table, set, w.Sql.constData(), w.Params);
}

int Exclude(TDatabase& db, const TRowsOf& rows, const TExclusion& e)
{
    const TWhere w = LinkWhere(rows);
    return Exclude(db, rows.Table, e, w.Sql.constData(), w.Params);
}

QString AccountLockOf(TDatabase& db, const TRowsOf& rows)
{
    // Another table has no account lock, and an empty answer means that nothing stands in the way.
    if (rows.Table != TTable::CaixaBanco) return QString();
    const TWhere w = LinkWhere(rows);
    const QList<QVariantList> found = data::CachedRows(
        db,
        QStringLiteral(
            "SELECT DT_CAIXA_BANCO, COD_CONTAS_EMPRESA FROM CAIXA_BANCO WHERE USUARIO_EXCLUIU IS NULL AND (%1)")
            .arg(QString::fromLatin1(w.Sql)),
        w.Params);
    // Stops at the first row on a locked day and returns its message instead of throwing. Rows
    // already excluded are not read, and those without an account are passed over.
    for (const QVariantList& r : found) {
        if (r.size() != 2 || r[1].isNull()) continue;
        if (const QString m = AccountLock(db, r[1].toInt(), DateOf(r[0])); !m.isEmpty()) return m;
    }
    return QString();
}

} // namespace MoneyRows

namespace MoneyRows {

int ExcludeEmptyRentalInstalments(TDatabase& db, int rental, const TExclusion& e)
{
    // Marks instalments of zero that are still open. Exclude adds its own test, so rows marked
    // earlier are left alone unless e asks for them.
    return Exclude(db, TTable::Receber, e, "LOCACAO_CODIGO = ? AND BO_RECEBIDA = 'N' AND VL_PARCELA = 0", {rental});
}

int SettleCoveredRentalInstalments(TDatabase& db, int rental)
{
    // Adds up what was received and takes off the change given. An instalment of 100,00 with
    // 120,00 in cash and 20,00 of change comes to 100,00 and is settled; with 30,00 of change it
    // stays open. Empty columns count as zero.
    static const char* const kCovered =
        "LOCACAO_CODIGO = ? AND USUARIO_EXCLUIU IS NULL AND BO_RECEBIDA = 'N' AND VL_PARCELA > 0 AND ("
        "coalesce(vl_rec_dinheiro, 0) + coalesce(vl_rec_cheque, 0) + coalesce(vl_rec_banco, 0) + "
        "coalesce(vl_rec_boleto, 0) + coalesce(vl_rec_deposito, 0) + coalesce(vl_rec_credcli, 0) + "
        "coalesce(vl_cartao_credito, 0) - coalesce(vl_troco_dinheiro, 0) - coalesce(vl_troco_cheque, 0) - "
        "coalesce(vl_troco_banco, 0) - coalesce(vl_troco_credito, 0)) >= VL_PARCELA";
    return ChangeWhere(db, TTable::Receber, TColumns().Set("BO_RECEBIDA", QStringLiteral("S")), kCovered, {rental});
}

} // namespace MoneyRows

namespace MoneyRows {

int DeleteCheque(TDatabase& db, int nrSeq) { return DeleteWhere(db, TTable::Cheques, "NR_SEQ = ?", {nrSeq}); }

int DeleteSettlementCheques(TDatabase& db, int rectoCodigo)
{
    // Cheques marked as given in change are kept. An empty mark counts as "N", so such a cheque is
    // deleted.
    return DeleteWhere(db, TTable::Cheques, "RECTO_CODIGO = ? AND COALESCE(CHEQUE_TROCO, 'N') <> 'S'", {rectoCodigo});
}

int DeleteBoletoSettlementMovement(TDatabase& db, int rectoCodigo)
{
    // Other bank rows of the same settlement stay, because the form must be BOLETO as well.
    return DeleteWhere(db, TTable::CaixaBanco, "RECTO_CODIGO = ? AND FORMA_DEPOSITO = 'BOLETO'", {rectoCodigo});
}

int DeleteRenegotiationInstalment(TDatabase& db, TTable table, int key)
{
    // Refuses the movement and cheque tables, so a wrong table argument cannot delete a row there
    // by its key.
    if (table != TTable::Receber && table != TTable::ParcelasPagar)
        throw rtl::Exception(QStringLiteral("Reparcelamento só de parcelas."));
    // The column comes from the fixed table list, and the QByteArray keeps the text alive through
    // the call.
    const QByteArray where = QByteArray(Info(table).Key) + " = ?";
    return DeleteWhere(db, table, where.constData(), {key});
}

int DeleteResidueInstalment(TDatabase& db, int recCodigo)
{
    return DeleteWhere(db, TTable::Receber, "REC_CODIGO = ?", {recCodigo});
}

int DeleteClosingPostings(TDatabase& db, int fechamento)
{
    // Two deletes under one guard, so the cash and bank postings of a closing go together; the
    // count returned is the sum of both.
    TWriteScope guard(db, QStringLiteral("lançamentos do fechamento"), false);
    int n = DeleteWhere(db, TTable::Caixa, "FECHAMENTO_CODIGO = ?", {fechamento});
    n += DeleteWhere(db, TTable::CaixaBanco, "FECHAMENTO_CODIGO = ?", {fechamento});
    guard.Commit();
    return n;
}

int ExcludeClosingPostings(TDatabase& db, int fechamento, const TExclusion& e)
{
    TWriteScope guard(db, QStringLiteral("lançamentos do fechamento"), false);
    // Narrower than DeleteClosingPostings: the sector must match as well, so postings of the same
    // closing in other sectors are not marked.
    const char* earlier = "COD_SETOR = -19 AND FECHAMENTO_CODIGO = ?";
    int n = Exclude(db, TTable::Caixa, e, earlier, {fechamento});
    n += Exclude(db, TTable::CaixaBanco, e, earlier, {fechamento});
    guard.Commit();
    return n;
}

int ExcludeChargeBatch(TDatabase& db, rtl::TDateTime dtVenda, const TExclusion& e)
{
    // DT_VENDA is compared with the full moment, so the caller must pass the same date and time
    // the batch was written with. The test for unmarked rows stands in the condition itself and
    // holds even when e.Again is set.
    return Exclude(db, TTable::Receber, e,
                   "COALESCE(NOTA_FISCAL, 0) = 0 AND COD_SETOR = -16 AND USUARIO_EXCLUIU IS NULL AND DT_VENDA = ?",
                   {rtl::DateTimeToQDateTime(dtVenda)});
}

int MarkBoletoReturnFile(TDatabase& db, int conta, const QVariant& nossoNumero, const QString& arquivo)
{
    // The account is passed twice, once for the instalment and once for the boleto, so that the
    // bank's number is looked up among the boletos of that account.
    return ChangeWhere(db, TTable::Receber, TColumns().Set("ARQUIVORETORNO", arquivo),
                       "COD_CONTA_BOLETO = ? AND BOLETO_CODIGO IN (SELECT b.BOLETO_CODIGO FROM CAD_BOLETO b WHERE "
                       "b.COD_CONTAS_EMPRESA = ? AND b.BOLETO_NOSSONUMERO = ?)",
                       {conta, conta, nossoNumero});
}

} // namespace MoneyRows

namespace MoneyRows {

bool GiveCardHolderCredit(TDatabase& db, int cliente, rtl::Currency amount)
{
    // CARTAO_CODIGO is text: a card is held when a code other than 0 is set.
    return data::CachedExecCount(
               db,
               QStringLiteral("UPDATE CLIENTES SET CLI_CREDITO = COALESCE(CLI_CREDITO, 0) + ? WHERE "
                              "COD_CLIENTE = ? AND TRIM(COALESCE(CARTAO_CODIGO, '')) NOT IN ('', '0')"),
               {Money(amount), cliente}) > 0;
}

} // namespace MoneyRows

namespace MoneyRows {

int DeleteDroppedInstalment(TDatabase& db, TTable table, int key)
{
    // Has the same limit on tables: something other than RECEBER or PARCELAS_PAGAR throws.
    return DeleteRenegotiationInstalment(db, table, key);
}

int DeleteSettlementMovements(TDatabase& db, int rectoCodigo)
{
    // Keeps the two deletes together, so a settlement does not lose its cash rows while the bank
    // rows remain.
    TWriteScope guard(db, QStringLiteral("movimentos do recebimento"), false);
    int n = DeleteWhere(db, TTable::Caixa, "RECTO_CODIGO = ?", {rectoCodigo});
    n += DeleteWhere(db, TTable::CaixaBanco, "RECTO_CODIGO = ?", {rectoCodigo});
    guard.Commit();
    return n;
}

int DeleteCheckoutMovements(TDatabase& db, TTable table, int rectoCodigo, int sale)
{
    if (table != TTable::Caixa && table != TTable::CaixaBanco)
        throw rtl::Exception(QStringLiteral("Movimento só de caixa ou banco."));
    // Settlement and sale must both match, so rows of the same settlement that belong to another
    // sale are kept.
    return DeleteWhere(db, table, "RECTO_CODIGO = ? AND NOTA_FISCAL = ?", {rectoCodigo, sale});
}

int DeleteCheckoutCheques(TDatabase& db, int rectoCodigo, int sale)
{
    // In CHEQUES the sale's column is NOTAFISCAL, without the underscore used in the movement
    // tables.
    return DeleteWhere(db, TTable::Cheques, "RECTO_CODIGO = ? AND NOTAFISCAL = ?", {rectoCodigo, sale});
}

int DeleteCheckoutPayables(TDatabase& db, int sale)
{
    // Takes every payable of the sale, paid or not, as the condition looks at nothing else.
    return DeleteWhere(db, TTable::ParcelasPagar, "NOTA_FISCAL = ?", {sale});
}

void DeleteOldSaleMovements(TDatabase& db, int sale)
{
    DeleteMovementsWhere(db, TTable::Caixa, "NOTA_FISCAL = ?", {sale});
    DeleteMovementsWhere(db, TTable::CaixaBanco, "NOTA_FISCAL = ?", {sale});
    DeleteWhere(db, TTable::Cheques, "COD_ROMANEIO = ?", {sale});
}

// Finds the cheques by COD_ROMANEIO, where DeleteCheckoutCheques uses NOTAFISCAL and the
// settlement.
int DeleteSaleCheques(TDatabase& db, int sale) { return DeleteWhere(db, TTable::Cheques, "COD_ROMANEIO = ?", {sale}); }

int ExcludeStaySettlementMovements(TDatabase& db, int sale, const TExclusion& e)
{
    // The settlements are found through receivables of the sale that are not excluded, so this
    // must run before those receivables are marked; afterwards the list would be empty and no
    // movement would be reached.
    static const char* const kReceipts =
        "RECTO_CODIGO IN (SELECT RECTO_CODIGO FROM RECEBER WHERE NOTA_FISCAL = ? AND STATUS IS NULL "
        "AND USUARIO_EXCLUIU IS NULL AND RECTO_CODIGO IS NOT NULL)";
    TWriteScope guard(db, QStringLiteral("movimentos do checkout"), false);
    int n = Exclude(db, TTable::Caixa, e, kReceipts, {sale});
    n += Exclude(db, TTable::CaixaBanco, e, kReceipts, {sale});
    guard.Commit();
    return n;
}

int ChangeMovements(TDatabase& db, const TRowsOf& rows, const TColumns& set)
{
    const TWhere w = LinkWhere(rows);
    // Raises ELocked when a selected movement lies on a locked day, before anything is changed.
    return ChangeMovementsWhere(db, rows.Table, set, w.Sql.constData(), w.Params);
}

int NumberDocumentPayables(TDatabase& db, int document, const QVariant& number)
{
    // IS DISTINCT FROM treats NULL as a value, so rows without a number are filled too, and rows
    // that already have this number are not counted. The first number sets the column, the second
    // is the one compared.
    return ChangeWhere(db, TTable::ParcelasPagar, TColumns().Set("NF", number),
                       "NOTA_FISCAL = ? AND NF IS DISTINCT FROM CAST(? AS VARCHAR(20))", {document, number});
}

int NumberEntryPayables(TDatabase& db, int document, const QVariant& number)
{
    // Two columns carry the number, and a row is updated when either differs. The condition has
    // three marks, hence the document once and the number twice.
    return ChangeWhere(db, TTable::ParcelasPagar, TColumns().Set("NF", number).Set("NOTAFISCAL", number),
                       "NOTA_FISCAL = ? AND (NF IS DISTINCT FROM CAST(? AS VARCHAR(20)) OR "
                       "NOTAFISCAL IS DISTINCT FROM CAST(? AS VARCHAR(20)))",
                       {document, number, number});
}

} // namespace MoneyRows
