/*
 * Runs SQL datasets over one Firebird connection. TDatabase owns the attachment, an explicit
 * transaction with its savepoints, and a shared read-only transaction, and TQuery and TTable
 * borrow these to read rows and write edits back. SQL text is parsed into '?' markers, prepared on
 * first use, given values in marker order and read in packets through DoFetch. TTable builds its
 * text from index, master, range and filter and hands the work to an inner TQuery. Writes go
 * through TransactionFor, which lends the explicit transaction or makes one that its borrower ends
 * with EndOwnTransaction. Datasets register with their database, which tells them when a
 * transaction is ending and what became of their writes.
 */
#include "platform/data/DBTables.h"

#include "platform/data/FBClient.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"
#include "platform/rtl/Classes.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <ibase.h>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcData, "mirav.data", QtWarningMsg)

struct TStatementHandle {
    std::unique_ptr<fb::Statement> stmt;
    QString sql;                // the text it was prepared from
    // This is the address of the database's handle variable, which stays the same over a
    // reconnect. Comparing it tells one TDatabase from another, not one connection from the next;
    // TDatabase::Close drops stale statements through Unprepare.
    void* attachment = nullptr; // and the connection
};

namespace {

bool IsIdentifier(const QString& s)
{
    // Dollar signs are allowed after the first character, so system names such as RDB$DATABASE
    // pass. A quote, space or dot fails, which lets callers put the name into SQL text, where a
    // '?' cannot stand for a name.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(s).hasMatch();
}

QString CheckedIdentifier(const QString& s, const char* what)
{
    QString t = s.trimmed();
    if (!IsIdentifier(t)) throw EDatabaseError(QStringLiteral("Nome de %1 inválido: '%2'").arg(QLatin1String(what), s));
    // Quoted names and the system tables are case-sensitive, and Firebird stores unquoted names in
    // upper case, so ' cliente ' becomes CLIENTE. A name that was created quoted in mixed case
    // cannot be reached through here.
    return t.toUpper();
}

QStringList SplitNames(const QString& s)
{
    QStringList out;
    // Blank parts vanish: "A; ;B" gives A and B. Callers pair master fields with index fields by
    // position, so a blank part does not hold a place.
    for (auto& p : s.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty()) out << p.trimmed();
    return out;
}

// Named parameters become '?' outside string literals, quoted names and comments.
void ParseParams(const QString& sql, QString& positional, QStringList& order)
{
    positional.clear();
    order.clear();
    const int n = int(sql.size());
    positional.reserve(n);
    int i = 0;
    // One pass copies the text and swaps the names for markers. "A = :X AND B = ? AND C = :X"
    // becomes "A = ? AND B = ? AND C = ?" with the order X, ?2, X. A repeated name is listed at
    // each place because the engine wants one value per '?'; EnsureParsed folds the repeats into
    // one TParam.
    while (i < n) {
        QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                // A doubled quote is an escaped one and does not end the literal, so in 'D''AGUA
                // :X' the :X stays text. Without a closing quote j stops at n, the rest is copied
                // unchanged and the outer loop ends.
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            positional += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            positional += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            positional += sql.mid(i, j - i);
            i = j;
            continue;
        }
        // A colon starts a parameter just when a letter, digit or underscore follows; otherwise it
        // falls through and is copied.
        if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_') || sql[j] == QLatin1Char('$')))
                ++j;
            order << sql.mid(i + 1, j - i - 1);
            positional += QLatin1Char('?');
            i = j;
            continue;
        }
        if (c == QLatin1Char('?')) {
            order << QStringLiteral("?%1").arg(order.size() + 1); // positional marker, bound by index
        }
        positional += c;
        ++i;
    }
}

QString WithoutTerminator(QString sql)
{
    // The semicolon ends a statement in a script and is no part of the statement itself.
    // EnsurePrepared compares the stripped text, so adding or removing a final ';' does not cause
    // a new preparation.
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';'))) sql.chop(1);
    return sql;
}

} // namespace

// ---- TParam / TParams / TSQLStrings -------------------------------------------------------------

void TParam::SetValue(const QVariant& v)
{
    value_ = v;
    bound_ = true;
    // The type is inferred just while it is unknown: after SetAsInteger, a SetValue with a string
    // keeps ftInteger. A null or a variant type not listed here leaves ftUnknown, yet the
    // parameter still counts as bound.
    if (type_ == ftUnknown) {
        switch (v.typeId()) {
        case QMetaType::QString: type_ = ftString; break;
        case QMetaType::Int: type_ = ftInteger; break;
        case QMetaType::LongLong: type_ = ftLargeint; break;
        case QMetaType::Double: type_ = ftFloat; break;
        case QMetaType::Bool: type_ = ftBoolean; break;
        case QMetaType::QByteArray: type_ = ftBlob; break;
        default: break;
        }
    }
}

void TParam::SetAsString(const QString& v)
{
    type_ = ftString;
    value_ = v;
    bound_ = true;
}
void TParam::SetAsInteger(int v)
{
    type_ = ftInteger;
    value_ = v;
    bound_ = true;
}
void TParam::SetAsLargeInt(int64_t v)
{
    type_ = ftLargeint;
    // The cast gives the variant the LongLong type, which SetValue also maps to ftLargeint, on
    // platforms where int64_t is long as well.
    value_ = qlonglong(v);
    bound_ = true;
}
void TParam::SetAsFloat(double v)
{
    type_ = ftFloat;
    value_ = v;
    bound_ = true;
}
void TParam::SetAsCurrency(rtl::Currency v)
{
    type_ = ftCurrency;
    value_ = QVariant::fromValue(v);
    bound_ = true;
}
void TParam::SetAsDateTime(rtl::TDateTime v)
{
    type_ = ftDateTime;
    value_ = v;
    bound_ = true;
}
void TParam::SetAsDate(rtl::TDateTime v)
{
    type_ = ftDate;
    // The time of day is cut off here, so a comparison with a DATE column is not thrown off by it.
    // The value stays a number of days, which AsDateTime reads back.
    value_ = rtl::DateOf(v);
    bound_ = true;
}
void TParam::SetAsTime(rtl::TDateTime v)
{
    type_ = ftTime;
    value_ = rtl::TimeOf(v);
    bound_ = true;
}
void TParam::SetAsBoolean(bool v)
{
    type_ = ftBoolean;
    value_ = v;
    bound_ = true;
}
void TParam::SetAsBlob(const QByteArray& v)
{
    type_ = ftBlob;
    value_ = v;
    bound_ = true;
}
void TParam::SetAsMemo(const QString& v)
{
    type_ = ftMemo;
    value_ = v;
    bound_ = true;
}
void TParam::Clear()
{
    value_ = QVariant();
    // Clearing binds the parameter to null rather than unbinding it. A cleared parameter therefore
    // raises no "no value" error in DoOpen or ExecSQL, and it no longer follows a master's field.
    bound_ = true;
}

QString TParam::AsString() const { return IsNull() ? QString() : value_.toString(); }
int TParam::AsInteger() const { return IsNull() ? 0 : value_.toInt(); }
double TParam::AsFloat() const
{
    if (IsNull()) return 0;
    if (value_.metaType() == QMetaType::fromType<rtl::Currency>()) return value_.value<rtl::Currency>().ToDouble();
    return value_.toDouble();
}
rtl::TDateTime TParam::AsDateTime() const { return IsNull() ? 0 : value_.toDouble(); }

TParam& TParams::operator[](int i)
{
    if (i < 0 || i >= Count())
        throw EDatabaseError(
            QStringLiteral("Índice de parâmetro fora dos limites: %1 (%2 parâmetros)").arg(i).arg(Count()));
    // Each parameter is held by its own pointer, so a reference returned here survives later calls
    // of Add, though not the replacement of the list in TQuery::EnsureParsed.
    return *items_[size_t(i)];
}

TParam* TParams::FindParam(const QString& name) const
{
    for (auto& p : items_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0) return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const
{
    if (TParam* p = FindParam(name)) return *p;
    throw EDatabaseError(QStringLiteral("Parâmetro '%1' não encontrado").arg(name));
}

TParam& TParams::Add(const QString& name)
{
    // A known name returns the existing parameter, whatever its case, so Add("cod") after
    // Add("COD") creates nothing new.
    if (TParam* p = FindParam(name)) return *p;
    items_.push_back(std::make_unique<TParam>(name));
    return *items_.back();
}

void TSQLStrings::Add(const QString& line)
{
    lines_ << line;
    data::Invoke(OnChange);
}
void TSQLStrings::Clear()
{
    lines_.clear();
    data::Invoke(OnChange);
}
void TSQLStrings::SetText(const QString& text)
{
    // Splitting at LF and then dropping a final CR accepts both line-ending styles. Empty text
    // yields one empty line, not zero lines.
    lines_ = text.split(QLatin1Char('\n'));
    for (auto& l : lines_)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    data::Invoke(OnChange);
}
void TSQLStrings::SetLine(int i, const QString& line)
{
    if (i < 0 || i >= lines_.size())
        throw EDatabaseError(QStringLiteral("Índice de linha fora dos limites: %1").arg(i));
    lines_[i] = line;
    data::Invoke(OnChange);
}
void TSQLStrings::Delete(int i)
{
    if (i < 0 || i >= lines_.size())
        throw EDatabaseError(QStringLiteral("Índice de linha fora dos limites: %1").arg(i));
    lines_.removeAt(i);
    data::Invoke(OnChange);
}
void TSQLStrings::Insert(int i, const QString& line)
{
    // The index is pulled into range instead of refused, unlike in SetLine and Delete: with 3
    // lines, Insert(99) appends and Insert(-1) puts the line first.
    lines_.insert(std::clamp(i, 0, int(lines_.size())), line);
    data::Invoke(OnChange);
}

// ---- TDatabase ----------------------------------------------------------------------------------

struct TDatabase::Impl {
    fb::DbHandle db = 0;
    fb::TrHandle tr = 0;
    fb::TrHandle readTr = 0; // shared by reads outside an explicit transaction
    std::vector<TDataSet*> dataSets;
    std::vector<uint64_t> savepoints; // open savepoints of tr, oldest first
    // Counts up for the life of the object and is not reset when a transaction ends, so savepoint
    // names do not repeat and a later savepoint has the higher number. The first mark is 1, which
    // leaves 0 free to mean the whole transaction in Ended.
    uint64_t lastMark = 0;
    data::TStatementCache statements;

    // Cursors reading in the explicit transaction read their rest before it ends.
    void Ending(bool mustComplete)
    {
        // The loop runs over a copy because a dataset's reaction may register or unregister
        // datasets, which would invalidate iterators of the live list.
        auto sets = dataSets;
        for (TDataSet* ds : sets) ds->TransactionEnding(&tr, mustComplete);
    }
    // Datasets whose ApplyUpdates wrote inside the transaction learn what became of it.
    void Ended(uint64_t mark, bool kept)
    {
        auto sets = dataSets;
        for (TDataSet* ds : sets) ds->AppliedUpdatesEnded(mark, kept);
        // The list is copied again and membership tested before each call: the callbacks before it
        // may have destroyed a dataset, and a pointer that has left dataSets must not be used.
        sets = dataSets;
        for (TDataSet* ds : sets)
            if (std::find(dataSets.begin(), dataSets.end(), ds) != dataSets.end()) ds->DirectWritesEnded(mark, kept);
    }
    // Savepoints run for every nested guard (a stock move inside a line): nothing to prepare.
    void Exec(const QString& sql) { fb::ExecuteImmediate(&db, &tr, sql); }
};

namespace {
QString SavepointName(uint64_t mark) { return QStringLiteral("MIRAV_SP_%1").arg(mark); }
} // namespace

TDatabase::TDatabase() : d(std::make_unique<Impl>()) {}

TDatabase::~TDatabase()
{
    try {
        Close();
    } catch (...) {
        // A destructor must not throw; the engine drops what was open with the attachment.
    }
}

QString TDatabase::ParamValue(const QString& name) const { return rtl::Values(Params, name).trimmed(); }
void TDatabase::SetParamValue(const QString& name, const QString& value) { rtl::SetValues(Params, name, value); }

QString TDatabase::ConnectionString() const
{
    // The SERVER NAME parameter wins over DatabaseName, which serves when the parameter is missing
    // or blank.
    QString s = ParamValue(QStringLiteral("SERVER NAME"));
    if (s.isEmpty()) s = DatabaseName;
    return s;
}

QString TDatabase::UserName() const
{
    QString u = ParamValue(QStringLiteral("USER NAME"));
    return u.isEmpty() ? QStringLiteral("SYSDBA") : u;
}

QString TDatabase::Password() const { return ParamValue(QStringLiteral("PASSWORD")); }

void TDatabase::Open()
{
    if (d->db) return;
    // The event comes before the parameters are read, so its handler can still fill in server,
    // user or password. It is raised even when the attach then fails, while AfterConnect follows a
    // successful one.
    data::Invoke(BeforeConnect, this);
    QString conn = ConnectionString();
    if (conn.isEmpty()) throw EDatabaseError(QStringLiteral("Banco de dados não informado (SERVER NAME)"));
    data::PrepareEmbeddedEngine();
    try {
        // A missing FORCED WRITES gives false here, since just ON counts; CreateDatabase reads the
        // same parameter the other way round and takes everything but OFF as true.
        fb::Attach(&d->db, conn, UserName(), Password(), ParamValue(QStringLiteral("ROLE NAME")),
                   ParamValue(QStringLiteral("FORCED WRITES")).toUpper() == QLatin1String("ON"));
    } catch (const EFirebirdError& e) {
        // The engine's own English text is no help to a cashier; the codes stay for the callers.
        if (e.HasGdsCode(isc_login))
            throw EFirebirdError(
                QStringLiteral("O servidor de banco de dados recusou o usuário ou a senha (USER NAME e "
                               "PASSWORD do CONFIG.INI) para %1.")
                    .arg(conn),
                e.SqlCode(), e.GdsCode(), e.GdsCodes());
        if (e.HasGdsCode(isc_network_error))
            throw EFirebirdError(QStringLiteral("Não foi possível conectar ao servidor de banco de dados de %1: %2")
                                     .arg(conn, e.Message()),
                                 e.SqlCode(), e.GdsCode(), e.GdsCodes());
        throw;
    }
    data::Invoke(AfterConnect, this);
}

void TDatabase::Close()
{
    if (!d->db) return;
    data::Invoke(BeforeDisconnect, this);
    // Order matters: cursors and prepared statements go first, then the transactions, then the
    // statement cache, and the attachment last, since the earlier ones live on it. A TTable's
    // inner query is registered too, so its statement is also dropped in this loop.
    auto sets = d->dataSets;
    for (TDataSet* ds : sets) {
        ds->Close();
        if (auto* q = dynamic_cast<TQuery*>(ds)) q->Unprepare();
    }
    if (d->tr) {
        // Closing undoes an open explicit transaction instead of committing it, and the datasets
        // that wrote in it are told so.
        fb::RollbackQuietly(&d->tr);
        d->savepoints.clear();
        d->Ended(0, false);
    }
    if (d->readTr) fb::RollbackQuietly(&d->readTr); // it wrote nothing
    d->statements.Clear();
    fb::Detach(&d->db);
    data::Invoke(AfterDisconnect, this);
}

bool TDatabase::Connected() const { return d->db != 0; }

void TDatabase::StartTransaction()
{
    Open();
    if (d->tr) throw EDatabaseError(QStringLiteral("Já existe uma transação ativa"));
    fb::Start(&d->tr, &d->db, LockTimeoutSeconds());
    try {
        // The schema check runs once the transaction exists. If it throws, the transaction is
        // rolled back so that the caller does not end up with one it believes was never started.
        data::CheckSchema(*this);
    } catch (...) {
        fb::RollbackQuietly(&d->tr);
        throw;
    }
}

void TDatabase::Commit()
{
    if (!d->tr) throw EDatabaseError(QStringLiteral("Nenhuma transação ativa"));
    // Cursors must finish reading before the commit takes their transaction away. If the commit
    // throws, the lines after it do not run: savepoints stay listed and the datasets are told
    // nothing until a rollback follows.
    d->Ending(true);
    fb::Commit(&d->tr);
    d->savepoints.clear();
    d->Ended(0, true);
}

void TDatabase::Rollback()
{
    if (!d->tr) throw EDatabaseError(QStringLiteral("Nenhuma transação ativa"));
    d->Ending(false);
    try {
        fb::Rollback(&d->tr);
    } catch (...) {
        // The engine undoes a transaction it could not roll back when the attachment ends; what
        // it held is not committed either way.
        fb::RollbackQuietly(&d->tr);
        d->savepoints.clear();
        d->Ended(0, false);
        throw;
    }
    d->savepoints.clear();
    d->Ended(0, false);
}

uint64_t TDatabase::SetSavepoint()
{
    if (!d->tr) throw EDatabaseError(QStringLiteral("Nenhuma transação ativa"));
    // The number is used up even when the statement fails, but the mark is listed just after the
    // engine accepted it, so HasSavepoint does not report one that was never set.
    const uint64_t mark = ++d->lastMark;
    d->Exec(QStringLiteral("SAVEPOINT ") + SavepointName(mark));
    d->savepoints.push_back(mark);
    return mark;
}

bool TDatabase::HasSavepoint(uint64_t mark) const
{
    return d->tr && std::find(d->savepoints.begin(), d->savepoints.end(), mark) != d->savepoints.end();
}

void TDatabase::ReleaseSavepoint(uint64_t mark)
{
    if (!HasSavepoint(mark)) return;
    d->Exec(QStringLiteral("RELEASE SAVEPOINT ") + SavepointName(mark));
    // Firebird's RELEASE SAVEPOINT also drops the savepoints set after the named one, so the list
    // is cut to its end: with 3, 4, 5 open, releasing 4 leaves 3. The writes stay in the
    // transaction and share its fate, so the datasets are told nothing yet.
    d->savepoints.erase(std::find(d->savepoints.begin(), d->savepoints.end(), mark), d->savepoints.end());
}

void TDatabase::RollbackToSavepoint(uint64_t mark)
{
    if (!HasSavepoint(mark)) return;
    try {
        // Rolling back to a savepoint undoes the work but keeps the savepoint itself, hence the
        // release that follows. Later savepoints vanish with it, as the erase below records.
        d->Exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + SavepointName(mark));
        d->Exec(QStringLiteral("RELEASE SAVEPOINT ") + SavepointName(mark));
    } catch (...) {
        // Half of the block must never reach a commit: without the savepoint the whole
        // transaction goes.
        Rollback();
        throw;
    }
    d->savepoints.erase(std::find(d->savepoints.begin(), d->savepoints.end(), mark), d->savepoints.end());
    d->Ended(mark, false);
}

bool TDatabase::InTransaction() const { return d->tr != 0; }
uint64_t TDatabase::NewestSavepointMark() const { return d->lastMark; }

int TDatabase::LockTimeoutSeconds() const
{
    bool ok = false;
    const int t = ParamValue(QStringLiteral("LOCK TIMEOUT")).toInt(&ok);
    // Missing, non-numeric, zero and negative values give the default, and large ones are capped:
    // "5" gives 5, "300" gives 60, "0" and "abc" the default.
    return ok && t > 0 ? std::min(t, 60) : kDefaultLockTimeoutSeconds;
}

data::TStatementCache& TDatabase::Statements() { return d->statements; }

void* TDatabase::AttachmentHandle()
{
    Open();
    return &d->db;
}

void* TDatabase::TransactionFor(bool& own)
{
    Open();
    // With own false the handle is the explicit transaction, which the borrower must not end. With
    // own true it belongs to the borrower, who passes it to EndOwnTransaction once, for success or
    // failure alike.
    if (d->tr) {
        own = false;
        return &d->tr;
    }
    // The handle lives on the heap because it outlasts this call and its address is what gets
    // passed around. It is not stored in d->tr, so InTransaction stays false while it runs.
    auto* tr = new fb::TrHandle(0);
    try {
        fb::Start(tr, &d->db, LockTimeoutSeconds());
    } catch (...) {
        delete tr;
        throw;
    }
    try {
        data::CheckSchema(*this);
    } catch (...) {
        fb::RollbackQuietly(tr);
        delete tr;
        throw;
    }
    own = true;
    return tr;
}

void* TDatabase::ReadTransaction()
{
    Open();
    // Inside an explicit transaction reads must go through it, or they would miss its uncommitted
    // writes. Otherwise one read-only transaction is started on demand and shared until
    // EndReadTransaction or Close ends it.
    if (d->tr) return &d->tr;
    if (!d->readTr) fb::StartReadOnly(&d->readTr, &d->db);
    return &d->readTr;
}

void TDatabase::EndOwnTransaction(void* p, bool commit)
{
    auto* tr = static_cast<fb::TrHandle*>(p);
    // The handle is freed on each path, a failed commit included, which is rolled back before the
    // error goes on. The caller's pointer is dead after this call even when it throws.
    if (commit) {
        try {
            fb::Commit(tr);
        } catch (...) {
            fb::RollbackQuietly(tr);
            delete tr;
            throw;
        }
    } else {
        fb::RollbackQuietly(tr);
    }
    delete tr;
}

void TDatabase::RegisterDataSet(TDataSet* ds)
{
    if (std::find(d->dataSets.begin(), d->dataSets.end(), ds) == d->dataSets.end()) d->dataSets.push_back(ds);
}

void TDatabase::UnregisterDataSet(TDataSet* ds)
{
    d->dataSets.erase(std::remove(d->dataSets.begin(), d->dataSets.end(), ds), d->dataSets.end());
}

int TDatabase::ExecSQL(const QString& sql, const QVariantList& params)
{
    TQuery q(this);
    q.SQL.SetText(sql);
    int n = q.ParamCount();
    // Values go to distinct parameters, not to markers: "A = :X OR B = :X" takes one value, "A = ?
    // OR B = ?" takes two. Surplus values are ignored, and a missing one makes the execution below
    // throw.
    for (int i = 0; i < n && i < params.size(); ++i) q.Params()[i].SetValue(params[i]);
    q.ExecSQL();
    return q.RowsAffected();
}

QVariant TDatabase::QueryValue(const QString& sql, const QVariantList& params)
{
    TQuery q(this);
    q.SQL.SetText(sql);
    int n = q.ParamCount();
    for (int i = 0; i < n && i < params.size(); ++i) q.Params()[i].SetValue(params[i]);
    q.Open();
    // No row gives an invalid variant. A null in the first column comes back as that field's
    // value, so callers that use isNull treat both alike.
    if (q.IsEmpty() || q.FieldCount() == 0) return QVariant();
    return q.Fields(0)->Value();
}

void TDatabase::EndReadTransaction()
{
    if (!d->readTr) return;
    // Cursors still reading in it read their rest first; the next read starts a new one.
    auto sets = d->dataSets;
    // The address of readTr tells the datasets which transaction is meant; cursors reading in
    // another one are not concerned.
    for (TDataSet* ds : sets) ds->TransactionEnding(&d->readTr, false);
    fb::RollbackQuietly(&d->readTr); // it wrote nothing
}

void TDatabase::ExecDirect(const QString& sql)
{
    // Statement text run as it is is mostly DDL, which the engine refuses on an object that a
    // transaction of this connection still holds in use; statements kept prepared may name it.
    d->statements.Clear();
    if (!d->tr) EndReadTransaction();
    Open();
    // A transaction of its own skips the schema's mark: the cache it guards is empty before and
    // after the statement (a schema tool runs hundreds of these, each reading the system tables).
    const bool own = !d->tr;
    fb::TrHandle* tr = own ? new fb::TrHandle(0) : &d->tr;
    if (own) {
        try {
            fb::Start(tr, &d->db, LockTimeoutSeconds());
        } catch (...) {
            delete tr;
            throw;
        }
    }
    try {
        // The text bypasses ParseParams, so colons and question marks, such as the :VAR names in a
        // procedure body, reach the engine untouched. The statement's scope ends before the commit
        // below, which releases it first.
        fb::Statement st(&d->db, tr, WithoutTerminator(sql));
        st.Execute(tr, {});
        st.CloseCursor();
    } catch (...) {
        if (own) EndOwnTransaction(tr, false);
        throw;
    }
    if (own) EndOwnTransaction(tr, true);
    // The schema's mark taken when the transaction began is that of before the change.
    d->statements.Clear();
}

void TDatabase::CreateDatabase()
{
    if (d->db) throw EDatabaseError(QStringLiteral("Já conectado a um banco de dados"));
    QString conn = ConnectionString();
    if (conn.isEmpty()) throw EDatabaseError(QStringLiteral("Banco de dados não informado (SERVER NAME)"));
    data::PrepareEmbeddedEngine();
    // Unlike Open, this raises no connect events. The new database is attached through the same
    // handle, so a later Open finds it connected and returns at once.
    const bool forcedWrites = ParamValue(QStringLiteral("FORCED WRITES")).toUpper() != QLatin1String("OFF");
    fb::CreateDatabase(&d->db, conn, UserName(), Password(), forcedWrites);
}

int64_t TDatabase::GenId(const QString& generatorName, int64_t step)
{
    // Name and step become part of the text, so each pair of them is a statement of its own in the
    // cache. RDB$DATABASE holds exactly one row, so one value is drawn per call; a generator's
    // step is not undone by a rollback, which leaves gaps in the numbers.
    QString name = CheckedIdentifier(generatorName, "gerador");
    // Kept prepared: a key is drawn for every document, line and journal row.
    return data::CachedValue(*this, QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(name).arg(step))
        .toLongLong();
}

// ---- TDBDataSet -------------------------------------------------------------------------------

void TDBDataSet::SetDatabase(TDatabase* db)
{
    if (db == database_) return;
    // The check comes before any change, so an open dataset throws and stays registered with its
    // old database.
    CheckInactive();
    if (database_) database_->UnregisterDataSet(this);
    database_ = db;
    if (database_) database_->RegisterDataSet(this);
}

bool TDBDataSet::DoWritesInOpenTransaction(uint64_t& mark) const
{
    if (!database_ || !database_->InTransaction()) return false;
    // Records how far the savepoint numbers had got at the write. With 7 reported, savepoint 8
    // must have been set later, and rolling back to it leaves the write alone; rolling back to 7
    // or to an older open one undoes it.
    mark = database_->NewestSavepointMark();
    return true;
}

TDBDataSet::~TDBDataSet()
{
    // The database is reached through a plain pointer here, so it must outlive its datasets.
    if (database_) database_->UnregisterDataSet(this);
}

// ---- TQuery -----------------------------------------------------------------------------------

struct TQueryMasterLink : TDataLink {
    TQuery* q;
    explicit TQueryMasterLink(TQuery* query) : q(query) {}
    void ActiveChanged() override { q->MasterChanged(); }
    void DataSetChanged() override { q->MasterChanged(); }
    void DataSetScrolled(int) override { q->MasterChanged(); }
    // A master's value shown on its own (a view's owner showing its write) moves the detail too.
    void RecordChanged(TField*) override { q->MasterChanged(); }
};

TQuery::TQuery()
{
    // The handler captures this object's address, so each edit of the SQL lines reaches SqlChanged
    // of this very query.
    SQL.OnChange = [this] { SqlChanged(); };
}

TQuery::TQuery(TDatabase* db) : TQuery() { SetDatabase(db); }

TQuery::~TQuery()
{
    // The link goes first so that the master cannot call MasterChanged on an object being
    // destroyed. Closing happens here and not in a base destructor, because DoClose would no
    // longer be this class's override there.
    if (masterLink_) masterLink_->SetDataSource(nullptr);
    try {
        Close();
    } catch (...) {
        // A destructor must not throw; the statement goes with its handle.
    }
    applyStmt_.reset();
    stmt_.reset();
    paging_.reset();
}

// The prepared statement is kept: EnsurePrepared compiles again only when the text differs, so a
// query rebuilt with the same text (a search with other values) is not compiled once more.
void TQuery::SqlChanged()
{
    if (Active()) Close();
    // Just the flag is cleared. Text built with several Add calls is thus parsed once, when a
    // parameter or the statement is next asked for.
    parsed_ = false;
}

void TQuery::EnsureParsed()
{
    if (parsed_) return;
    ParseParams(SQL.Text(), positionalSql_, paramOrder_);
    TParams fresh;
    for (auto& name : paramOrder_) {
        if (fresh.FindParam(name)) continue;
        TParam& p = fresh.Add(name);
        // Bound values survive a change of text when the name occurs again, so filling parameters
        // and then rewriting the SQL keeps them. SetValue may infer a type, so the old one is put
        // back after it.
        if (TParam* old = params_.FindParam(name); old && old->Bound()) {
            p.SetValue(old->Value());
            p.SetDataType(old->DataType());
        }
    }
    // The old TParam objects are destroyed here. A reference taken from ParamByName must not be
    // kept across a change of the SQL text.
    params_ = std::move(fresh);
    parsed_ = true;
}

TParam& TQuery::ParamByName(const QString& name)
{
    EnsureParsed();
    return params_.ParamByName(name);
}

TParams& TQuery::Params()
{
    EnsureParsed();
    return params_;
}

int TQuery::ParamCount()
{
    EnsureParsed();
    return params_.Count();
}

void TQuery::EnsurePrepared()
{
    EnsureParsed();
    QString sql = WithoutTerminator(positionalSql_);
    // AttachmentHandle opens the connection when needed, so preparing also connects. The kept
    // statement is reused when text and database both match; changed parameter values play no
    // part.
    if (stmt_ && stmt_->sql == sql && database_ && stmt_->attachment == database_->AttachmentHandle()) return;
    stmt_.reset();
    if (!database_) throw EDatabaseError(QStringLiteral("%1: banco de dados não informado").arg(Name));
    if (sql.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: comando SQL vazio").arg(Name.isEmpty() ? "TQuery" : Name));
    auto* tr = static_cast<fb::TrHandle*>(database_->ReadTransaction());
    auto* db = static_cast<fb::DbHandle*>(database_->AttachmentHandle());
    auto handle = std::make_unique<TStatementHandle>();
    handle->stmt = std::make_unique<fb::Statement>(db, tr, sql);
    handle->sql = sql;
    handle->attachment = db;
    // The base table of an updatable query: every column from one table.
    baseTable_.clear();
    baseKey_.clear();
    QString rel;
    bool single = true;
    // Columns without a table, such as expressions, do not count: "SELECT ID, QTD * 2 FROM ITEM"
    // still has ITEM as its base, while columns from two tables leave the base empty and the query
    // read-only.
    for (auto& c : handle->stmt->Columns()) {
        if (c.relation.isEmpty()) continue;
        if (rel.isEmpty()) rel = c.relation;
        else if (rel != c.relation) single = false;
    }
    if (!rel.isEmpty() && single) {
        baseKey_ = data::TableKey(*database_, rel);
        baseTable_ = rel;
    }
    // The handle is stored last: if reading the key throws, the query stays unprepared and the
    // next call starts over.
    stmt_ = std::move(handle);
}

void TQuery::Prepare() { EnsurePrepared(); }
void TQuery::Unprepare()
{
    stmt_.reset();
    paging_.reset(); // the pages' statements too, before their connection goes
}
bool TQuery::Prepared() const { return stmt_ != nullptr; }

void TQuery::SetDataSource(TDataSource* ds)
{
    if (!masterLink_) masterLink_ = std::make_unique<TQueryMasterLink>(this);
    masterSource_ = ds;
    // The remembered values belong to the old master and must not be taken for those of the new
    // one.
    lastMasterValues_.clear();
    masterLink_->SetDataSource(ds);
}

void TQuery::MasterChanged()
{
    if (!Active() || !masterSource_ || !masterSource_->DataSet()) return;
    TDataSet* m = masterSource_->DataSet();
    // While the master is being edited its values may still be cancelled, so the detail waits and
    // keeps its rows.
    if (m->State() == dsEdit || m->State() == dsInsert) return;
    QVariantList values;
    for (auto& name : paramOrder_) {
        TField* f = m->Active() ? m->FindField(name) : nullptr;
        values << (f && !m->IsEmpty() ? f->Value() : QVariant());
    }
    if (values == lastMasterValues_) return;
    QStringList linked;
    QVariantList linkedValues;
    // A parameter follows the master just when the master has a field of that name and no value
    // was bound by hand. Pending detail edits are checked against the new master values before
    // Refresh replaces the rows.
    for (int i = 0; i < paramOrder_.size(); ++i)
        if (m->Active() && m->FindField(paramOrder_[i]) && !params_.ParamByName(paramOrder_[i]).Bound()) {
            linked << paramOrder_[i];
            linkedValues << values[i];
        }
    // Closing the master leaves the detail nothing to refuse with.
    if (m->Active()) CheckPendingBelongTo(LinkedColumns(linked), linkedValues, m->Name);
    Refresh();
}

void TQuery::DoNewRecord()
{
    TDataSet* m = masterSource_ ? masterSource_->DataSet() : nullptr;
    if (!m || !m->Active() || m->IsEmpty()) return;
    QStringList names;
    // A name used at several places is taken once, and a bound parameter is left out because its
    // value did not come from the master.
    for (const QString& name : paramOrder_)
        if (!names.contains(name, Qt::CaseInsensitive) && m->FindField(name) && !params_.ParamByName(name).Bound())
            names << name;
    const QStringList columns = LinkedColumns(names);
    for (int i = 0; i < names.size(); ++i) {
        TField* f = FindField(columns[i]);
        // A value already in the field is kept. With "COD_VENDA = :COD_VENDA" and the master at
        // sale 12, a new line gets COD_VENDA 12.
        if (f && f->FieldKind() == fkData && f->IsNull()) f->SetValue(m->FieldByName(names[i])->Value());
    }
}

// The detail column each master parameter is compared with ("COD_VENDA = :COD_VENDA",
// "I.COD = :CODIGO"); a parameter used otherwise names no column (empty).
QStringList TQuery::LinkedColumns(const QStringList& params) const
{
    QStringList out;
    const QString sql = SQL.Text();
    for (const QString& p : params) {
        // The lookahead keeps :COD from matching inside :COD_VENDA. "QTD >= :MIN" names no column,
        // since the equals sign must follow the name directly. The result has one entry per
        // parameter, empty or not, because callers index both lists together.
        const QRegularExpression re(
            QStringLiteral("(?:[A-Za-z_][A-Za-z0-9_$]*\\.)?([A-Za-z_][A-Za-z0-9_$]*)\\s*=\\s*:%1(?![A-Za-z0-9_$])")
                .arg(QRegularExpression::escape(p)),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(sql);
        out << (m.hasMatch() ? m.captured(1) : QString());
    }
    return out;
}

// ---- Pages along a key ----

const QString TQuery::kPageRange = QStringLiteral("{PAGE}");

struct TQuery::TPaging {
    // Where the next page starts: the first row, past the rows with no key, or past a key.
    enum class TLower { None, NotNull, After } lower = TLower::None;
    QVariant after;
    bool last = false; // the page being read is the last one
    QVariantList values;
    // Points into statements below and owns nothing; DoClose and a new opening set it to null.
    fb::Statement* current = nullptr;
    // Every text a page or its keys took, prepared once (a few: first, middle and last pages).
    std::vector<std::unique_ptr<TStatementHandle>> statements;
};

namespace {

// The text with the range put at the mark, and the values with the range's own put in their place.
QString WithRange(const QString& positional, const QString& range, const QVariantList& values,
                  const QVariantList& rangeValues, QVariantList& out)
{
    const int at = int(positional.indexOf(TQuery::kPageRange));
    if (at < 0) throw EDatabaseError(QStringLiteral("Paginação sem a marca %1 no comando").arg(TQuery::kPageRange));
    QString before;
    QStringList order;
    // Counting the markers left of the range tells where its values belong. For "A = ? {PAGE} AND
    // B = ?" with values 10, 20 and the range " AND ID > ?" with 500, one marker lies before it,
    // so the result is 10, 500, 20.
    ParseParams(positional.left(at), before, order);
    out = values.mid(0, order.size()) + rangeValues + values.mid(order.size());
    QString sql = positional;
    return sql.replace(at, TQuery::kPageRange.size(), range);
}

} // namespace

fb::Statement& TQuery::PagedStatement(const QString& sql)
{
    auto* db = static_cast<fb::DbHandle*>(database_->AttachmentHandle());
    auto& kept = paging_->statements;
    for (auto& h : kept)
        if (h->sql == sql && h->attachment == db) return *h->stmt;
    constexpr size_t kKept = 8;
    // The oldest prepared text goes when eight are kept, whether or not it was used lately. A
    // reference from an earlier call may die here, so NextPage finishes with the keys' statement
    // before it asks for the page's.
    if (kept.size() >= kKept) kept.erase(kept.begin());
    auto handle = std::make_unique<TStatementHandle>();
    handle->stmt = std::make_unique<fb::Statement>(db, static_cast<fb::TrHandle*>(database_->ReadTransaction()), sql);
    handle->sql = sql;
    handle->attachment = db;
    kept.push_back(std::move(handle));
    return *kept.back()->stmt;
}

// Finds where the next page ends and runs the page's statement in `tr`.
fb::Statement& TQuery::NextPage(void* trHandle)
{
    auto* tr = static_cast<fb::TrHandle*>(trHandle);
    TPaging& p = *paging_;
    using L = TPaging::TLower;
    const QString& key = KeyPages.Key;
    // Each range starts with AND, so both texts need a WHERE condition in front of the mark.
    // "Greater than the last key" also means that both must sort by the key in ascending order,
    // rows without a key first.
    const QString lower = p.lower == L::None      ? QString()
                          : p.lower == L::NotNull ? QStringLiteral(" AND %1 IS NOT NULL").arg(key)
                                                  : QStringLiteral(" AND %1 > ?").arg(key);
    const QVariantList lowerValues = p.lower == L::After ? QVariantList{p.after} : QVariantList{};
    // The keys' statement names the listing's parameters, in an order of its own.
    QString keysPositional;
    QStringList keysOrder;
    ParseParams(KeyPages.Keys, keysPositional, keysOrder);
    QVariantList keysOwn, keyValues;
    // Values are looked up by name in the listing's parameters; a name that occurs in the keys'
    // text alone throws.
    for (const QString& name : keysOrder) keysOwn << params_.ParamByName(name).Value();
    const QString keysSql = WithRange(WithoutTerminator(keysPositional), lower, keysOwn, lowerValues, keyValues);
    fb::Statement& keys = PagedStatement(keysSql);
    // Zero or a negative page size would read no keys, so at least one row is taken.
    const int rows = std::max(1, KeyPages.Rows);
    std::vector<QVariant> row;
    QVariant first, upTo;
    int read = 0;
    keys.Execute(tr, keyValues);
    while (read < rows && keys.Fetch(tr, row)) {
        // The key must be the first column of the keys' statement. Just the first and last of the
        // page are kept; nothing else in between matters for the range.
        if (read == 0) first = row.at(0);
        upTo = row.at(0);
        ++read;
    }
    keys.CloseCursor();
    QString range = lower;
    QVariantList rangeValues = lowerValues;
    // Fewer keys than a full page means the end, and the last page gets no upper bound. With 200
    // rows and pages of 100, two full pages are followed by a third that finds no keys, counts as
    // last and returns nothing.
    p.last = read < rows;
    if (!p.last) {
        // A null last key means the whole page lacks keys. The range then takes all rows without a
        // key at once, even if they exceed the page size, because no key value could split them.
        if (upTo.isNull()) {
            // Rows without a key come first: this page is theirs.
            range += QStringLiteral(" AND %1 IS NULL").arg(key);
            p.lower = L::NotNull;
        } else {
            // For keys null, null, 5, 8 and four rows per page, the range covers the nulls and
            // everything up to 8, and the next page starts after 8. Equal keys stay together: with
            // 1, 2, 2, 2 and two per page, the first page brings all four rows, so none is
            // skipped.
            range += p.lower == L::None && first.isNull() ? QStringLiteral(" AND (%1 IS NULL OR %1 <= ?)").arg(key)
                                                          : QStringLiteral(" AND %1 <= ?").arg(key);
            rangeValues << upTo;
            p.lower = L::After;
            p.after = upTo;
        }
    }
    QVariantList values;
    const QString sql = WithRange(WithoutTerminator(positionalSql_), range, p.values, rangeValues, values);
    fb::Statement& page = PagedStatement(sql);
    page.Execute(tr, values, {});
    p.current = &page;
    return page;
}

void TQuery::OpenPaged(std::vector<ColumnInfo>& columns, data::RowStore& rows)
{
    EnsureParsed();
    if (!database_) throw EDatabaseError(QStringLiteral("%1: banco de dados não informado").arg(Name));
    if (!paging_) paging_ = std::make_unique<TPaging>();
    TPaging& p = *paging_;
    // Each opening starts at the first page again, but paging_ itself is kept so that its prepared
    // statements can be reused.
    p.lower = TPaging::TLower::None;
    p.after = QVariant();
    p.last = false;
    p.current = nullptr;
    p.values.clear();
    for (auto& name : paramOrder_) {
        TParam& param = params_.ParamByName(name);
        if (!param.Bound())
            throw EDatabaseError(QStringLiteral("%1: nenhum valor para o parâmetro '%2'")
                                     .arg(Name.isEmpty() ? QStringLiteral("TQuery") : Name, name));
        p.values << param.Value();
    }
    // Without a base table DoCanModify says no, so a paged listing cannot be edited.
    baseTable_.clear();
    baseKey_.clear();
    cursorTr_ = nullptr;
    uniDirectional_ = UniDirectional;
    auto* tr = database_->ReadTransaction();
    fb::Statement* st = nullptr;
    try {
        st = &NextPage(tr);
    } catch (...) {
        if (p.current) p.current->CloseCursor();
        p.current = nullptr;
        throw;
    }
    QStringList seen;
    for (auto& c : st->Columns()) {
        ColumnInfo ci;
        ci.name = c.name.isEmpty() ? c.origin : c.name;
        const QString base = ci.name;
        // Field names must be distinct without regard to case: three columns called NOME become
        // NOME, NOME_1 and NOME_2.
        for (int k = 1; seen.contains(ci.name, Qt::CaseInsensitive); ++k) ci.name = base + QStringLiteral("_%1").arg(k);
        seen << ci.name;
        ci.type = c.fieldType;
        ci.size = c.size;
        // The engine reports decimals as a negative power of ten: NUMERIC(9,2) comes as -2 and is
        // stored as 2.
        ci.scale = -c.scale;
        columns.push_back(ci);
    }
    rows.SetColumns(st->StoreColumns());
    cursorTr_ = tr;
    constexpr int kFirstPacket = 64;
    // The first packet is read right away. False means that no rows are left, so there is no
    // cursor for a transaction's end to worry about.
    if (!DoFetch(rows, kFirstPacket)) cursorTr_ = nullptr;
}

void TQuery::DoOpen(std::vector<ColumnInfo>& columns, data::RowStore& rows)
{
    if (!KeyPages.Key.isEmpty()) {
        OpenPaged(columns, rows);
        return;
    }
    EnsurePrepared();
    QVariantList values;
    lastMasterValues_.clear();
    TDataSet* master = masterSource_ ? masterSource_->DataSet() : nullptr;
    for (auto& name : paramOrder_) {
        TParam& p = params_.ParamByName(name);
        TField* mf = master && master->Active() ? master->FindField(name) : nullptr;
        // A bound value wins over a master field of the same name. With an empty master the
        // parameter is null, so a condition such as "COD = :COD" finds no rows and the detail
        // opens empty.
        if (mf && !p.Bound()) {
            QVariant v = master->IsEmpty() ? QVariant() : mf->Value();
            values << v;
            lastMasterValues_ << v;
            continue;
        }
        if (!p.Bound())
            throw EDatabaseError(QStringLiteral("%1: nenhum valor para o parâmetro '%2'")
                                     .arg(Name.isEmpty() ? QStringLiteral("TQuery") : Name, name));
        values << p.Value();
    }
    fb::Statement& st = *stmt_->stmt;
    cursorTr_ = nullptr;
    uniDirectional_ = UniDirectional;
    const auto& cols = st.Columns();
    QStringList seen;
    for (auto& c : cols) {
        ColumnInfo ci;
        ci.name = c.name.isEmpty() ? c.origin : c.name;
        QString base = ci.name;
        for (int k = 1; seen.contains(ci.name, Qt::CaseInsensitive); ++k) ci.name = base + QStringLiteral("_%1").arg(k);
        seen << ci.name;
        ci.type = c.fieldType;
        ci.size = c.size;
        ci.scale = -c.scale;
        // Just columns taken straight from the base table get an origin, and DoApplyRecord writes
        // solely fields that have one. Expressions are shown but, in a live query, marked
        // read-only.
        const bool fromBase = !baseTable_.isEmpty() && c.relation == baseTable_ && !c.origin.isEmpty();
        ci.origin = fromBase ? c.origin : QString();
        ci.inKey = fromBase && baseKey_.contains(c.origin);
        ci.readOnly = !fromBase && RequestLive;
        columns.push_back(ci);
    }
    rows.SetColumns(st.StoreColumns());
    constexpr int kFirstPacket = 64;
    if (st.IsPlainSelect()) {
        // A plain select reads on demand in the shared read transaction (or the explicit one);
        // the first packet is read here, so a select that turns out to write (a procedure, a
        // generator) is known at once and runs again below in a transaction of its own.
        auto* tr = static_cast<fb::TrHandle*>(database_->ReadTransaction());
        try {
            st.Execute(tr, values, paramOrder_);
            // Set after Execute succeeded, since DoFetch reads nothing without it. It also names
            // the transaction whose end would cut this cursor off.
            cursorTr_ = tr;
            if (!DoFetch(rows, kFirstPacket)) cursorTr_ = nullptr;
            return;
        } catch (const EFirebirdError& e) {
            st.CloseCursor();
            cursorTr_ = nullptr;
            // Rows of the first packet may already be stored; running the statement again would
            // double them. The second run happens just for a write refused by the shared read-only
            // transaction; in an explicit transaction the error goes to the caller.
            rows.Clear();
            if (!e.HasGdsCode(isc_read_only_trans) || database_->InTransaction()) throw;
        } catch (...) {
            st.CloseCursor();
            cursorTr_ = nullptr;
            throw;
        }
    }
    // A statement that writes gets a transaction of its own, read to the end before its commit.
    bool own = false;
    auto* tr = static_cast<fb::TrHandle*>(database_->TransactionFor(own));
    try {
        st.Execute(tr, values, paramOrder_);
        if (st.IsSelect()) {
            // Reading to the end here means the commit below cuts off no cursor. cursorTr_ stays
            // null, so later calls of DoFetch report that nothing is left.
            while (st.FetchInto(tr, rows)) {}
            st.CloseCursor();
        } else if (!st.Returned().empty()) {
            // A statement that is no select but returns values, such as INSERT with RETURNING,
            // yields exactly this one row.
            st.StoreRow(tr, rows);
        }
    } catch (...) {
        st.CloseCursor();
        if (own) database_->EndOwnTransaction(tr, false);
        throw;
    }
    if (own) database_->EndOwnTransaction(tr, true);
}

bool TQuery::DoFetch(data::RowStore& rows, int max)
{
    const bool paged = paging_ && !KeyPages.Key.isEmpty();
    fb::Statement* st = paged ? paging_->current : stmt_ ? stmt_->stmt.get() : nullptr;
    // No cursor is an ordinary end, not an error: the rows were read completely, or the dataset
    // was closed or its last read failed.
    if (!st || !cursorTr_ || !st->CursorOpen()) {
        cursorTr_ = nullptr;
        return false;
    }
    auto* tr = static_cast<fb::TrHandle*>(cursorTr_);
    try {
        // True means the packet is full, not that more rows exist: with exactly 64 rows the first
        // call returns true and the next one false. The count runs on across pages, so 40 rows
        // left on one page are followed by 24 from the next.
        for (int n = 0; n < max;) {
            // Each row is written straight from the engine's buffer into the store.
            if (st->FetchInto(tr, rows)) {
                ++n;
                continue;
            }
            st->CloseCursor();
            if (!paged || paging_->last) {
                cursorTr_ = nullptr;
                return false;
            }
            st = &NextPage(tr);
        }
    } catch (...) {
        st->CloseCursor();
        // After a failed read the cursor is given up, so a repeated call returns false instead of
        // going on at an unknown place.
        cursorTr_ = nullptr;
        throw;
    }
    return true;
}

void* TQuery::DoCursorTransaction() const { return cursorTr_; }

void TQuery::DoClose()
{
    // Just the cursors are closed. The statements stay prepared for the next opening.
    if (stmt_) stmt_->stmt->CloseCursor();
    if (paging_ && paging_->current) paging_->current->CloseCursor();
    if (paging_) paging_->current = nullptr;
    cursorTr_ = nullptr;
}

void TQuery::ExecSQL()
{
    if (Active()) Close();
    EnsurePrepared();
    QVariantList values;
    for (auto& name : paramOrder_) {
        TParam& p = params_.ParamByName(name);
        // A linked master is not consulted here, unlike in DoOpen: a parameter left to it counts
        // as missing.
        if (!p.Bound())
            throw EDatabaseError(QStringLiteral("%1: nenhum valor para o parâmetro '%2'")
                                     .arg(Name.isEmpty() ? QStringLiteral("TQuery") : Name, name));
        values << p.Value();
    }
    fb::Statement& st = *stmt_->stmt;
    // A schema change: the statements kept prepared may name what it changes.
    if (st.IsDdl()) {
        database_->Statements().Clear();
        // Preparing the statement has just used the shared read transaction, which could hold the
        // very object the schema change needs. The prepared statement outlives that transaction
        // because it belongs to the attachment.
        if (!database_->InTransaction()) database_->EndReadTransaction();
    }
    bool own = false;
    auto* tr = static_cast<fb::TrHandle*>(database_->TransactionFor(own));
    try {
        st.Execute(tr, values, paramOrder_);
        st.CloseCursor();
        rowsAffected_ = st.RowsAffected();
    } catch (...) {
        st.CloseCursor();
        if (own) database_->EndOwnTransaction(tr, false);
        throw;
    }
    if (own) database_->EndOwnTransaction(tr, true);
    if (st.IsDdl()) database_->Statements().Clear();
}

// The base table and its key are found while preparing, so a query that was never prepared answers
// no. Without a key, no single row could be addressed.
bool TQuery::DoCanModify() const { return RequestLive && !baseTable_.isEmpty() && !baseKey_.isEmpty(); }

uint64_t TQuery::DoStartApply()
{
    bool own = false;
    // A batch gets its own transaction, or a savepoint inside the explicit one, so that it
    // succeeds or is undone as a whole either way. The returned mark is 0 in the first case.
    applyTr_ = database_->TransactionFor(own);
    applyOwnTr_ = own;
    applyMark_ = 0;
    if (!own) {
        try {
            applyMark_ = database_->SetSavepoint();
        } catch (...) {
            // The explicit transaction belongs to someone else; forgetting it here keeps later
            // records from being written as part of a batch that never began.
            applyTr_ = nullptr;
            throw;
        }
    }
    return applyMark_;
}

// Both leave applyTr_ cleared before ending, so a failing commit is not ended twice.
void TQuery::DoCommitApply()
{
    applyStmt_.reset();
    applyStmtSql_.clear();
    void* tr = std::exchange(applyTr_, nullptr);
    if (!tr) return;
    // Within an explicit transaction this makes nothing permanent. Whether the changes last is
    // settled by its end, which reaches the dataset through AppliedUpdatesEnded.
    if (applyOwnTr_) database_->EndOwnTransaction(tr, true);
    else database_->ReleaseSavepoint(applyMark_);
}

void TQuery::DoRollbackApply()
{
    applyStmt_.reset();
    applyStmtSql_.clear();
    void* tr = std::exchange(applyTr_, nullptr);
    if (applyOwnTr_) {
        if (tr) database_->EndOwnTransaction(tr, false);
    } else {
        // A mark that is no longer open is ignored, so it does no harm if the transaction has
        // ended meanwhile.
        database_->RollbackToSavepoint(applyMark_);
    }
}

void TQuery::DoApplyRecord(TUpdateStatus kind, const std::vector<QVariant>& oldValues, std::vector<QVariant>& newValues)
{
    if (!DoCanModify())
        throw EDatabaseError(QStringLiteral("%1: não é possível modificar um conjunto de dados somente leitura")
                                 .arg(Name.isEmpty() ? QStringLiteral("TQuery") : Name));
    // A TTable lends its own fields here, because its inner query has none.
    TDataSet* fs = applyFields_ ? applyFields_ : this;
    const QString table = QLatin1Char('"') + baseTable_ + QLatin1Char('"');
    auto quoted = [](const QString& c) { return QLatin1Char('"') + c + QLatin1Char('"'); };
    std::vector<TField*> cols;
    for (int i = 0; i < fs->FieldCount(); ++i) {
        TField* f = fs->Fields(i);
        if (f->FieldKind() == fkData && !f->origin.isEmpty()) cols.push_back(f);
    }
    auto isBlob = [](TField* f) {
        return f->DataType() == ftBlob || f->DataType() == ftMemo || f->DataType() == ftGraphic;
    };
    auto same = [](const QVariant& a, const QVariant& b) {
        // Null equals null but differs from an empty string or zero, so setting a field from null
        // to '' counts as a change and is written.
        bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
        if (an || bn) return an == bn;
        return a == b;
    };
    QString sql;
    QVariantList params;
    QStringList names; // the field each parameter comes from, for errors about its value
    std::vector<TField*> returning;
    auto whereFor = [&](bool onlyChanged) {
        QStringList conds;
        for (TField* f : cols) {
            const QVariant& o = oldValues[size_t(f->dataIndex)];
            bool key = f->inKey;
            if (!key) {
                // Key columns go into the condition in each mode. Key-only mode adds nothing more,
                // changed mode adds the altered columns and the remaining mode all others; blobs
                // are left out of the comparison.
                if (UpdateMode == upWhereKeyOnly || isBlob(f)) continue;
                if (onlyChanged && same(o, newValues[size_t(f->dataIndex)])) continue;
            }
            if (!o.isValid() || o.isNull()) {
                conds << quoted(f->origin) + QStringLiteral(" IS NULL");
            } else {
                conds << quoted(f->origin) + QStringLiteral(" = ?");
                // The old value is used for the key too, so a record whose key itself was edited
                // is still found.
                params << o;
                names << f->FieldName();
            }
        }
        return conds.join(QStringLiteral(" AND "));
    };
    if (kind == usInserted) {
        QStringList columnNames, marks;
        for (TField* f : cols) {
            const QVariant& v = newValues[size_t(f->dataIndex)];
            // Null columns are left out of the INSERT so that column defaults can apply; RETURNING
            // then brings back what the engine stored.
            if (!v.isValid() || v.isNull()) continue;
            columnNames << quoted(f->origin);
            marks << QStringLiteral("?");
            params << v;
            names << f->FieldName();
        }
        QStringList ret;
        for (TField* f : cols)
            if (!isBlob(f)) {
                ret << quoted(f->origin);
                // Pushed in step with the RETURNING list, because the results are matched to
                // fields by position further down.
                returning.push_back(f);
            }
        if (columnNames.isEmpty()) sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        else
            sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columnNames.join(", "), marks.join(", "));
        if (!ret.isEmpty()) sql += QStringLiteral(" RETURNING ") + ret.join(QStringLiteral(", "));
    } else if (kind == usModified) {
        QStringList sets;
        for (TField* f : cols) {
            const QVariant& o = oldValues[size_t(f->dataIndex)];
            const QVariant& v = newValues[size_t(f->dataIndex)];
            if (same(o, v)) continue;
            sets << quoted(f->origin) + QStringLiteral(" = ?");
            params << v;
            names << f->FieldName();
        }
        // Nothing differs, so no statement is run and no transaction started.
        if (sets.isEmpty()) return;
        // Must come after the SET loop, since markers are bound in text order. Changing NOME from
        // A to B on ID 5 in changed mode gives SET "NOME" = ? WHERE "ID" = ? AND "NOME" = ?, with
        // the values B, 5, A.
        QString where = whereFor(UpdateMode == upWhereChanged);
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(", "), where);
    } else if (kind == usDeleted) {
        // A deletion changes no column, so changed mode would compare the key alone; passing false
        // makes it compare the other non-blob columns as well.
        QString where = whereFor(false);
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where);
    } else {
        return;
    }
    bool own = false;
    void* trp = applyTr_;
    // Outside a batch the record is written in the explicit transaction if there is one, or else
    // in a transaction of its own that ends below.
    if (!trp) trp = database_->TransactionFor(own);
    auto* tr = static_cast<fb::TrHandle*>(trp);
    try {
        // The statement of a text is kept prepared on the connection: the records of one apply,
        // and the next post of the same kind of record, run it again without preparing it.
        const std::shared_ptr<fb::Statement> prepared = data::CachedStatement(*database_, sql);
        fb::Statement& st = *prepared;
        st.Execute(tr, params, names);
        // No row matched the old values, so someone changed or removed the record. An INSERT has
        // no such condition and is not tested.
        if (kind != usInserted && st.RowsAffected() == 0)
            throw EUpdateConflict(
                QStringLiteral("O registro foi alterado ou excluído por outro usuário desde que foi lido (%1)")
                    .arg(baseTable_));
        const auto& ret = st.Returned();
        // The stored values, with defaults and trigger results, replace the edited ones, so the
        // dataset shows the new key without reading the row again.
        for (size_t i = 0; i < returning.size() && i < ret.size(); ++i)
            newValues[size_t(returning[i]->dataIndex)] = ret[i];
    } catch (...) {
        if (own) database_->EndOwnTransaction(tr, false);
        throw;
    }
    if (own) database_->EndOwnTransaction(tr, true);
}

// ---- TTable -----------------------------------------------------------------------------------

struct TTableMasterLink : TDataLink {
    TTable* t;
    explicit TTableMasterLink(TTable* table) : t(table) {}
    void ActiveChanged() override { t->MasterChanged(); }
    void DataSetChanged() override { t->MasterChanged(); }
    void DataSetScrolled(int) override { t->MasterChanged(); }
    // A master's value shown on its own (a view's owner showing its write) moves the detail too.
    void RecordChanged(TField*) override { t->MasterChanged(); }
};

// The inner query must be live for its DoCanModify to agree to edits; the table's own ReadOnly is
// checked on top of that.
TTable::TTable() : query_(std::make_unique<TQuery>()) { query_->RequestLive = true; }
TTable::TTable(TDatabase* db) : TTable() { SetDatabase(db); }

TTable::~TTable()
{
    if (masterLink_) masterLink_->SetDataSource(nullptr);
    try {
        Close();
    } catch (...) {
        // A destructor must not throw; the statement goes with its handle.
    }
}

void TTable::SetMasterSource(TDataSource* ds)
{
    if (!masterLink_) masterLink_ = std::make_unique<TTableMasterLink>(this);
    masterSource_ = ds;
    lastMasterValues_.clear();
    masterLink_->SetDataSource(ds);
}

QStringList TTable::OrderFields() const
{
    // IndexFieldNames wins over IndexName. An index name is looked up in the system tables on each
    // call, which costs a query; with neither set the list is empty and the table has no order.
    if (!IndexFieldNames.trimmed().isEmpty()) return SplitNames(IndexFieldNames);
    if (!IndexName.trimmed().isEmpty() && database_) {
        QString index = CheckedIdentifier(IndexName, "índice");
        TQuery q(database_);
        q.SQL.Add(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :N "
                                 "ORDER BY RDB$FIELD_POSITION"));
        q.ParamByName(QStringLiteral("N")).SetAsString(index);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.Fields(0)->AsString();
        return out;
    }
    return {};
}

void TTable::MasterChanged()
{
    if (!Active() || !masterSource_ || !masterSource_->DataSet()) return;
    TDataSet* m = masterSource_->DataSet();
    if (m->State() == dsEdit || m->State() == dsInsert) return;
    QVariantList values;
    for (auto& name : SplitNames(MasterFields)) {
        TField* f = m->Active() ? m->FindField(name) : nullptr;
        values << (f && !m->IsEmpty() ? f->Value() : QVariant());
    }
    if (values == lastMasterValues_) return;
    QStringList order = OrderFields();
    while (order.size() > values.size()) order.removeLast();
    if (m->Active()) CheckPendingBelongTo(order, values.mid(0, order.size()), m->Name);
    Refresh();
    First();
}

void TTable::DoNewRecord()
{
    TDataSet* m = masterSource_ ? masterSource_->DataSet() : nullptr;
    if (!m || !m->Active() || m->IsEmpty()) return;
    const QStringList masterFields = SplitNames(MasterFields);
    const QStringList order = OrderFields();
    // Master and index fields are paired by position, not by name, and surplus ones on either side
    // are ignored.
    for (int i = 0; i < masterFields.size() && i < order.size(); ++i) {
        TField* mf = m->FindField(masterFields[i]);
        TField* f = FindField(order[i]);
        if (mf && f && f->FieldKind() == fkData && f->IsNull()) f->SetValue(mf->Value());
    }
}

void TTable::DoOpen(std::vector<ColumnInfo>& columns, data::RowStore& rows)
{
    if (!database_) throw EDatabaseError(QStringLiteral("%1: banco de dados não informado").arg(TableName));
    QString table = CheckedIdentifier(TableName, "tabela");
    QStringList order = OrderFields();
    for (auto& f : order) f = CheckedIdentifier(f, "campo");
    QStringList conds;
    QVariantList values;
    lastMasterValues_.clear();
    if (masterSource_ && !MasterFields.trimmed().isEmpty()) {
        QStringList masters = SplitNames(MasterFields);
        TDataSet* m = masterSource_->DataSet();
        for (int i = 0; i < masters.size(); ++i) {
            // Each master field needs an index field at the same position to be compared with;
            // otherwise the opening is refused rather than showing rows of other masters.
            if (i >= order.size())
                throw EDatabaseError(
                    QStringLiteral("%1: MasterFields sem campo correspondente em IndexFieldNames").arg(TableName));
            TField* mf = m && m->Active() ? m->FindField(masters[i]) : nullptr;
            QVariant v = mf && !m->IsEmpty() ? mf->Value() : QVariant();
            lastMasterValues_ << v;
            // The number is the value's place in the list, taken before the value is added. A
            // closed or empty master gives null, which equals nothing in SQL, so the detail is
            // empty.
            conds << QStringLiteral("\"%1\" = :P%2").arg(order[i]).arg(values.size());
            values << v;
        }
    }
    if (ranged_) {
        for (int i = 0; i < order.size(); ++i) {
            // An invalid entry leaves that side open. With index COD;DATA, master field COD and a
            // range giving just an end for DATA, the text reads "COD" = :P0 AND "DATA" <= :P1.
            if (i < rangeStart_.size() && rangeStart_[i].isValid()) {
                conds << QStringLiteral("\"%1\" >= :P%2").arg(order[i]).arg(values.size());
                values << rangeStart_[i];
            }
            if (i < rangeEnd_.size() && rangeEnd_[i].isValid()) {
                conds << QStringLiteral("\"%1\" <= :P%2").arg(order[i]).arg(values.size());
                values << rangeEnd_[i];
            }
        }
    }
    // Kept so that DoFilterChanged can number the filter's parameters from the same start;
    // otherwise equal filters would differ in their text.
    pushedFirst_ = int(values.size());
    pushedValues_.clear();
    pushedWhere_ = PushedFilter(pushedValues_, pushedFirst_);
    if (!pushedWhere_.isEmpty()) {
        conds << pushedWhere_;
        values << pushedValues_;
    }
    QString sql = QStringLiteral("SELECT * FROM \"%1\"").arg(table);
    if (!conds.isEmpty()) sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    if (!order.isEmpty()) {
        QStringList quotedOrder;
        for (auto& f : order) quotedOrder << QLatin1Char('"') + f + QLatin1Char('"');
        sql += QStringLiteral(" ORDER BY ") + quotedOrder.join(QStringLiteral(", "));
    }
    if (query_->Database() != database_) query_->SetDatabase(database_);
    // Setting the text, even to the same words, would force another parse. When just values
    // changed, as on a move of the master, text and prepared statement stay.
    if (query_->SQL.Text() != sql) query_->SQL.SetText(sql);
    query_->UpdateMode = UpdateMode;
    // params_ is used directly below, past the accessor that would parse first. Names appear in
    // the text in the order of their numbers, so parameter i belongs to value i.
    query_->EnsureParsed();
    for (int i = 0; i < query_->params_.Count() && i < values.size(); ++i) query_->params_[i].SetValue(values[i]);
    query_->DoOpen(columns, rows);
    for (auto& c : columns) c.readOnly = c.readOnly || ReadOnly;
}

// A null result says the column cannot be compared on the server, which leaves the test to the
// client. The pointer leads into filterColumns_ and holds until that list is rebuilt.
const data::FilterExpr::SqlColumn* TTable::FilterColumn(const QString& name) const
{
    const data::FilterExpr::SqlColumn* found = nullptr;
    for (auto& c : filterColumns_)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
            if (found) return nullptr; // names that differ only in case: leave it to the client
            found = &c;
        }
    if (!found) return nullptr;
    // A field of another kind or type under that name sees other values than the column's.
    if (TField* f = FindField(name)) {
        using C = data::FilterExpr::SqlColumn;
        const TFieldType t = f->DataType();
        if (f->FieldKind() != fkData) return nullptr;
        // The server's comparison matches the client's just when both see the same kind of value:
        // a text column shown through an integer field, for instance, is not pushed.
        switch (found->kind) {
        case C::Integer: return t == ftSmallint || t == ftInteger || t == ftLargeint ? found : nullptr;
        case C::Scaled: return t == ftBCD || t == ftCurrency ? found : nullptr;
        case C::Float: return t == ftFloat ? found : nullptr;
        case C::Text: return t == ftString ? found : nullptr;
        case C::Other: return found;
        }
    }
    return found;
}

QString TTable::PushedFilter(QVariantList& values, int first)
{
    const data::FilterExpr* expr = ActiveFilter();
    // Cached changes live in the rows read: reading the table again would lose them.
    if (!expr || CachedUpdates() || !database_) return {};
    const QString table = CheckedIdentifier(TableName, "tabela");
    // The column kinds are read once per table name and reused until TableName changes.
    if (filterColumnsTable_ != table) {
        filterColumns_.clear();
        TQuery q(database_);
        // Text compares as the client does only under the character set's own binary collation.
        q.SQL.Add(QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH, "
            "F.RDB$CHARACTER_SET_ID, COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0), "
            "TRIM(CS.RDB$CHARACTER_SET_NAME), TRIM(CS.RDB$DEFAULT_COLLATE_NAME) "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
            "WHERE RF.RDB$RELATION_NAME = :T ORDER BY RF.RDB$FIELD_POSITION"));
        q.ParamByName(QStringLiteral("T")).SetAsString(table);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            data::FilterExpr::SqlColumn c;
            c.name = q.Fields(0)->AsString();
            // The system table stores the scale as a negative number: -2 for two decimals becomes
            // 2, and a nonzero result marks the integer types as Scaled.
            const int type = q.Fields(1)->AsInteger(), scale = -q.Fields(2)->AsInteger();
            switch (type) {
            case 7: // SMALLINT, INTEGER, BIGINT; NUMERIC/DECIMAL when scaled
            case 8:
            case 16: c.kind = scale ? data::FilterExpr::SqlColumn::Scaled : data::FilterExpr::SqlColumn::Integer; break;
            case 10: // FLOAT, DOUBLE PRECISION
            case 27: c.kind = data::FilterExpr::SqlColumn::Float; break;
            case 14: // CHAR, VARCHAR in UTF8 under its binary collation
            case 37: {
                const bool utf8 = q.Fields(4)->AsInteger() == 4 && q.Fields(5)->AsInteger() == 0 &&
                                  (q.Fields(7)->IsNull() || q.Fields(7)->AsString() == q.Fields(6)->AsString());
                if (utf8) c.kind = data::FilterExpr::SqlColumn::Text;
                break;
            }
            default: break;
            }
            c.scale = scale;
            c.length = q.Fields(3)->AsInteger();
            filterColumns_.push_back(std::move(c));
        }
        // Noted after the loop has finished: if reading fails halfway, the next call clears the
        // partial list and reads it again.
        filterColumnsTable_ = table;
    }
    return expr->ToSql([this](const QString& name) { return FilterColumn(name); }, values,
                       [first](int i) { return QStringLiteral(":P%1").arg(first + i); });
}

bool TTable::DoFilterChanged()
{
    QVariantList values;
    const QString where = PushedFilter(values, pushedFirst_);
    // When the server's part of the filter is unchanged, the rows at hand are still the right
    // ones. Comparing the values too catches a filter whose text is the same but whose constants
    // differ.
    if (where == pushedWhere_ && values == pushedValues_) return false;
    if (UpdatesPending())
        throw EDatabaseError(
            QStringLiteral("%1: aplique ou cancele as alterações pendentes antes de mudar o filtro").arg(TableName));
    return true;
}

bool TTable::DoFetch(data::RowStore& rows, int max) { return query_->DoFetch(rows, max); }
void* TTable::DoCursorTransaction() const { return query_->DoCursorTransaction(); }
void TTable::DoClose() { query_->DoClose(); }

bool TTable::DoCanModify() const { return !ReadOnly && query_->DoCanModify(); }

void TTable::DoApplyRecord(TUpdateStatus kind, const std::vector<QVariant>& oldValues, std::vector<QVariant>& newValues)
{
    // The internal query never opens as a dataset; its field list is this table's.
    query_->UpdateMode = UpdateMode;
    // The field list is lent for this one call and taken back even when it throws.
    query_->applyFields_ = this;
    try {
        query_->DoApplyRecord(kind, oldValues, newValues);
    } catch (...) {
        query_->applyFields_ = nullptr;
        throw;
    }
    query_->applyFields_ = nullptr;
}

uint64_t TTable::DoStartApply() { return query_->DoStartApply(); }
void TTable::DoCommitApply() { query_->DoCommitApply(); }
void TTable::DoRollbackApply() { query_->DoRollbackApply(); }

void TTable::SetRange(const QVariantList& startValues, const QVariantList& endValues)
{
    // The range is just stored here and takes effect in DoOpen; on a closed table it waits for the
    // next opening. It limits the fields from OrderFields, so without an index it restricts
    // nothing.
    ranged_ = true;
    rangeStart_ = startValues;
    rangeEnd_ = endValues;
    if (Active()) {
        Refresh();
        First();
    }
}

void TTable::CancelRange()
{
    if (!ranged_) return;
    ranged_ = false;
    if (Active()) {
        Refresh();
        First();
    }
}

bool TTable::FindKey(const QVariantList& keyValues)
{
    QStringList order = OrderFields();
    if (order.isEmpty()) throw EDatabaseError(QStringLiteral("%1: FindKey sem índice definido").arg(TableName));
    while (order.size() > keyValues.size()) order.removeLast();
    // Fewer values than index fields search by the leading ones: index A;B;C with two values looks
    // for A;B.
    return Locate(order.join(QLatin1Char(';')), QVariant(keyValues), {});
}

void TTable::EmptyTable()
{
    if (!database_) throw EDatabaseError(QStringLiteral("%1: banco de dados não informado").arg(TableName));
    QString table = CheckedIdentifier(TableName, "tabela");
    // Runs in the explicit transaction when there is one, where a rollback brings the rows back;
    // otherwise it is committed on its own before the rows are read again.
    database_->ExecSQL(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    if (Active()) Refresh();
}

// ---- TTransactionGuard --------------------------------------------------------------------------

TTransactionGuard::TTransactionGuard(TDatabase* db, QString name) : db_(db), name_(std::move(name))
{
    // The outermost guard owns the transaction and a nested one sets a savepoint, so an inner
    // failure undoes just the inner work and the outer guard can still commit. db must not be
    // null.
    if (!db_->InTransaction()) {
        db_->StartTransaction();
        owner_ = true;
    } else {
        savepoint_ = db_->SetSavepoint();
    }
}

TTransactionGuard::~TTransactionGuard()
{
    if (done_) return;
    try {
        // The transaction or savepoint may have ended meanwhile, for example when
        // RollbackToSavepoint failed and rolled everything back, so its existence is checked
        // before undoing it.
        if (owner_ && db_->InTransaction()) {
            db_->Rollback();
            // The category starts at warning level, so this line shows up just when info output is
            // switched on for it, while a failed rollback below is logged by default.
            qCInfo(lcData) << "transaction rolled back:" << name_;
        } else if (!owner_ && db_->HasSavepoint(savepoint_)) {
            db_->RollbackToSavepoint(savepoint_);
            qCInfo(lcData) << "rolled back to savepoint:" << name_;
        }
    } catch (...) {
        qCWarning(lcData) << "rollback failed:" << name_;
    }
}

void TTransactionGuard::Commit()
{
    // A second call does nothing, and the flag is set after the commit or release has succeeded.
    // For a nested guard this merely merges its work into the outer transaction.
    if (done_) return;
    // A commit the engine refuses leaves the transaction open: the destructor still rolls it back.
    if (owner_) db_->Commit();
    else db_->ReleaseSavepoint(savepoint_);
    done_ = true;
}
