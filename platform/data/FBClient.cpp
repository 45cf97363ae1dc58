/*
 * Runs SQL on a Firebird server through the ibase C API and converts between its descriptors and
 * Qt values. Attach or CreateDatabase fills a database handle, Start or StartReadOnly a
 * transaction handle, and a Statement is then prepared, executed and fetched with both. Preparing
 * keeps the described parameter types and lays out one output buffer; Execute binds values against
 * those types, and the fetch methods and getters read that buffer. Failures reported in a status
 * vector become exceptions in Check, while cleanup paths such as Release and RollbackQuietly drop
 * them. The process shares a call counter, a recorder hook and a mutex-guarded cache of decimal
 * precisions, which is emptied per attachment on a schema change or detach.
 */
#include "platform/data/FBClient.h"

#include "platform/data/FBError.h"
#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <ibase.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>

namespace fb {

namespace {

// Raised just before a call into the engine's client library. Helpers that merely decode memory,
// such as isc_vax_integer and fb_interpret, are not counted.
std::atomic<uint64_t> gEngineCalls{0};

// Declared precision of each decimal column, by attachment and table.
std::mutex gPrecisionLock;
// Keyed by the handle's value, not its address. An entry with an empty hash is a real answer (the
// table has no such columns) and saves asking the server again.
std::map<std::pair<DbHandle, QString>, QHash<QString, int>> gPrecisions;

// The block is zeroed and belongs to the caller, who releases it with free(). It has at least one
// slot, and sqln tells the library how many it may fill; the real count comes back in sqld.
XSQLDA* NewSqlda(int n)
{
    auto* d = static_cast<XSQLDA*>(calloc(1, XSQLDA_LENGTH(n < 1 ? 1 : n)));
    d->version = SQLDA_VERSION1;
    d->sqln = short(n < 1 ? 1 : n);
    return d;
}

// Gives 1 for zero or a negative n. The largest power an int64_t holds is 10^18, so callers must
// keep n at 18 or below.
int64_t Pow10(int n)
{
    int64_t r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// The low bit of sqltype is the nullable flag and is masked off before the comparison. Integer
// storage with a scale is a decimal column: NUMERIC(9,2) arrives as SQL_LONG with scale -2 and
// becomes ftBCD, while scale 0 gives ftInteger.
TFieldType TypeOf(short sqltype, short subtype, short scale)
{
    switch (sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING: return ftString;
    case SQL_SHORT: return scale ? ftBCD : ftSmallint;
    case SQL_LONG: return scale ? ftBCD : ftInteger;
    case SQL_INT64: return scale ? ftBCD : ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return ftFloat;
    case SQL_TYPE_DATE: return ftDate;
    case SQL_TYPE_TIME: return ftTime;
    case SQL_TIMESTAMP: return ftDateTime;
    case SQL_BLOB: return subtype == 1 ? ftMemo : ftBlob;
    case SQL_BOOLEAN: return ftBoolean;
    default: return ftUnknown;
    }
}

// Must agree with what StoreRow writes for the same sqltype: SMALLINT is widened there to 32 bits,
// so it shares the 32-bit kinds here. A type that maps to kNone is stored as null.
data::RowStore::Kind StoreKind(short sqltype, short subtype, short scale)
{
    using S = data::RowStore;
    switch (sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING: return subtype == 1 ? S::kBytes : S::kText; // OCTETS: bytes
    case SQL_SHORT:
    case SQL_LONG: return scale ? S::kScaled32 : S::kInt32;
    case SQL_INT64: return scale ? S::kScaled64 : S::kInt64;
    case SQL_FLOAT: return S::kFloat32;
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return S::kFloat64;
    case SQL_TYPE_DATE: return S::kDate;
    case SQL_TYPE_TIME: return S::kTime;
    case SQL_TIMESTAMP: return S::kStamp;
    case SQL_BOOLEAN: return S::kBool;
    case SQL_BLOB: return subtype == 1 ? S::kText : S::kBytes;
    default: return S::kNone;
    }
}

// Reads a whole blob into memory, segment by segment. An empty blob gives an empty array.
QByteArray ReadBlob(DbHandle* db, TrHandle* tr, ISC_QUAD id)
{
    ISC_STATUS_ARRAY st;
    isc_blob_handle blob = 0;
    ++gEngineCalls;
    isc_open_blob2(st, db, tr, &blob, &id, 0, nullptr);
    Check(st, "blob");
    QByteArray out;
    char seg[32768];
    for (;;) {
        unsigned short got = 0;
        ++gEngineCalls;
        ISC_STATUS r = isc_get_segment(st, &blob, &got, sizeof seg, seg);
        // A result of isc_segment means the segment is longer than the buffer and its rest comes
        // with the next call. Both cases carry got valid bytes, so both append and go on.
        if (r == 0 || r == isc_segment) {
            out.append(seg, got);
            continue;
        }
        if (r == isc_segstr_eof) break;
        // Closing uses its own status vector, because reusing st would overwrite the read error
        // that Check is about to throw.
        ISC_STATUS_ARRAY st2;
        ++gEngineCalls;
        isc_close_blob(st2, &blob);
        Check(st, "blob");
    }
    ++gEngineCalls;
    isc_close_blob(st, &blob);
    return out;
}

// Creates a blob and returns the id under which a parameter can refer to it. Data goes out in
// pieces of at most 32768 bytes, which fits the unsigned short length: 70000 bytes become 32768,
// 32768 and 4464. Empty data still creates a blob, with no segments.
ISC_QUAD WriteBlob(DbHandle* db, TrHandle* tr, const QByteArray& data)
{
    ISC_STATUS_ARRAY st;
    isc_blob_handle blob = 0;
    ISC_QUAD id{};
    ++gEngineCalls;
    isc_create_blob2(st, db, tr, &blob, &id, 0, nullptr);
    Check(st, "blob");
    for (qsizetype pos = 0; pos < data.size(); pos += 32768) {
        auto n = std::min<qsizetype>(32768, data.size() - pos);
        ++gEngineCalls;
        isc_put_segment(st, &blob, (unsigned short)n, data.constData() + pos);
        if (st[0] == 1 && st[1]) {
            // The half-written blob is cancelled rather than closed, so it is discarded. The
            // separate status vector keeps the write error for Check.
            ISC_STATUS_ARRAY st2;
            ++gEngineCalls;
            isc_cancel_blob(st2, &blob);
            Check(st, "blob");
        }
    }
    ++gEngineCalls;
    isc_close_blob(st, &blob);
    Check(st, "blob");
    return id;
}

} // namespace

// Day 0 maps to 15018. The floor sends negative values to the earlier day, which matches the
// positive fraction ToIscTime takes: -1.25 gives day 15016 and 0.75 of a day, and FromIsc adds
// them up to -1.25 again.
int ToIscDate(double dt) { return int(std::floor(dt)) + 15018; }

// Counts ten-thousandths of a second since midnight, 864000000 to a day, so 0.5 gives 432000000.
unsigned ToIscTime(double dt)
{
    double frac = dt - std::floor(dt);
    auto t = (long long)std::llround(frac * 864000000.0);
    // A fraction just below 1 can round up to a full day. It is held at the last unit of the day,
    // because the date was computed separately and would not take the carry.
    if (t >= 864000000) t = 863999999;
    return unsigned(t);
}

// Relaxed order is enough: the number is a plain count and no other data is published through it.
uint64_t EngineCalls() { return gEngineCalls.load(std::memory_order_relaxed); }

namespace {
// Held without a lock, so it must be set while no other thread is executing statements. An empty
// recorder turns recording off.
TStatementRecorder gRecorder;
}
void SetStatementRecorder(TStatementRecorder recorder) { gRecorder = std::move(recorder); }

// Inverse of ToIscDate and ToIscTime: 15019 with 216000000 gives 1.25.
double FromIsc(int date, unsigned time) { return double(date - 15018) + double(time) / 864000000.0; }

// Prepares the SQL once so that it can be executed many times. Only the pointer to the database
// handle is kept, so the handle variable must outlive the statement. The transaction is used here
// for preparing and for the precision lookup, and is not stored.
Statement::Statement(DbHandle* db, TrHandle* tr, const QString& sql) : db_(db)
{
    // A failed prepare frees the statement and its descriptors: no destructor runs for it.
    try {
        ISC_STATUS_ARRAY st;
        ++gEngineCalls;
        isc_dsql_allocate_statement(st, db, &stmt_);
        Check(st);
        // Twenty columns are tried first, which saves a second call for narrow results. out_ is
        // set right after each allocation so that the catch block can free the descriptor.
        XSQLDA* out = NewSqlda(20);
        out_ = out;
        QByteArray text = sql.toUtf8();
        sql_ = sql;
        ++gEngineCalls;
        // A length of 0 tells the library that the text ends with a null byte. Dialect 3 makes
        // double quotes mark identifiers, which ColumnName relies on.
        isc_dsql_prepare(st, tr, &stmt_, 0, text.constData(), 3, out);
        Check(st);
        // When there are more columns than slots, the library reports the full count in sqld. With
        // 35 columns, sqln is 20 and sqld 35, so a descriptor with 35 slots replaces the first and
        // is described again.
        if (out->sqld > out->sqln) {
            int n = out->sqld;
            free(out);
            out_ = nullptr;
            out = NewSqlda(n);
            out_ = out;
            ++gEngineCalls;
            isc_dsql_describe(st, &stmt_, 1, out);
            Check(st);
        }
        // Parameters follow the same scheme as the columns, starting with ten slots.
        XSQLDA* in = NewSqlda(10);
        in_ = in;
        ++gEngineCalls;
        isc_dsql_describe_bind(st, &stmt_, 1, in);
        Check(st);
        if (in->sqld > in->sqln) {
            int n = in->sqld;
            free(in);
            in_ = nullptr;
            in = NewSqlda(n);
            in_ = in;
            ++gEngineCalls;
            isc_dsql_describe_bind(st, &stmt_, 1, in);
            Check(st);
        }
        // The server's counts decide how far the descriptors are read: never past what was allocated.
        if (out->sqld < 0 || out->sqld > out->sqln || in->sqld < 0 || in->sqld > in->sqln)
            throw EDatabaseError(QStringLiteral("Resposta inesperada do servidor ao preparar o comando "
                                                "(colunas %1 de %2, parâmetros %3 de %4)")
                                     .arg(out->sqld)
                                     .arg(out->sqln)
                                     .arg(in->sqld)
                                     .arg(in->sqln));
        char item = isc_info_sql_stmt_type;
        char buf[16];
        ++gEngineCalls;
        isc_dsql_sql_info(st, &stmt_, 1, &item, sizeof buf, buf);
        Check(st);
        // The reply is one item byte, a two-byte length and the value. type_ keeps its earlier
        // value if the item or the length is not as expected.
        if (buf[0] == isc_info_sql_stmt_type) {
            short len = short(isc_vax_integer(buf + 1, 2));
            if (len > 0 && len <= 4) type_ = int(isc_vax_integer(buf + 3, len));
        }
        // BindParam overwrites type, length, scale and subtype in the descriptor. These copies
        // hold what the server described, and Execute restores them before each binding.
        for (int i = 0; i < in->sqld; ++i) {
            const XSQLVAR& v = in->sqlvar[i];
            inTypes_.push_back(v.sqltype);
            inDescribed_.push_back({v.sqltype, v.sqllen, v.sqlscale, v.sqlsubtype});
        }
        ReadPrecisions(tr, sql);
        Describe();
    } catch (...) {
        Release();
        throw;
    }
}

Statement::~Statement() { Release(); }

bool Statement::IsDdl() const { return type_ == isc_info_sql_stmt_ddl; }

// Called with the handle still set, since its value is the key to match. erase returns the next
// element, so the loop must not advance again after it.
void ForgetPrecisions(DbHandle* db)
{
    const std::lock_guard<std::mutex> lock(gPrecisionLock);
    for (auto it = gPrecisions.begin(); it != gPrecisions.end();)
        it = it->first.first == *db ? gPrecisions.erase(it) : std::next(it);
}

namespace {

// The statement's text split at its top level: outside quotes and parentheses.
struct TTopLevel {
    // A reference, not a copy: the text must outlive this object, and the positions handed out
    // index into it.
    const QString& sql;
    // Hands `each` every character from `from` to `to` outside quotes with its depth (a
    // parenthesis with the depth outside it: the one closing the scan's own level comes with -1);
    // `each` returning false stops the scan.
    template <typename F> void Scan(qsizetype from, qsizetype to, F each) const
    {
        int depth = 0;
        QChar quote;
        for (qsizetype i = from; i < to; ++i) {
            const QChar c = sql[i];
            // A doubled quote inside a literal needs no special case: in 'it''s' the second quote
            // closes the literal and the third opens it again at once, so nothing of it reaches
            // the callback.
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
                continue;
            }
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
                continue;
            }
            // Lowering before the call and raising after it gives both parentheses of a pair the
            // outer depth. In f(a,b),c the first comma has depth 1 and the second depth 0, so only
            // the second one separates items.
            if (c == QLatin1Char(')')) --depth;
            if (!each(i, c, depth)) return;
            if (c == QLatin1Char('(')) ++depth;
        }
    }
    // Counts markers at any depth, since one inside a function call or a subselect takes a
    // parameter index too.
    int Markers(qsizetype from, qsizetype to) const
    {
        int n = 0;
        Scan(from, to, [&](qsizetype, QChar c, int) {
            n += c == QLatin1Char('?');
            return true;
        });
        return n;
    }
};

// Brings a name to the form in which the system tables hold it: t.valor becomes VALOR, while the
// quoted "Valor" loses its quotes and keeps its case.
QString ColumnName(QString t)
{
    t = t.trimmed();
    const qsizetype dot = t.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) t = t.mid(dot + 1);
    if (t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')) && t.size() > 1) return t.mid(1, t.size() - 2);
    return t.toUpper();
}

// The column each '?' of a plain insert's (or update-or-insert's) values or update's assignments is
// written to; empty names for every other marker.
std::pair<QString, QStringList> TargetColumns(const QString& sql, int markers)
{
    // The pattern ends just after the parenthesis that opens the values. An insert without a
    // column list, or one fed by a select, does not match and ends with the empty result.
    static const QRegularExpression insert(
        QStringLiteral(R"(^\s*(?:update\s+or\s+)?insert\s+into\s+("[^"]+"|[\w$]+)\s*\(([^()]*)\)\s*values\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression update(QStringLiteral(R"(^\s*update\s+("[^"]+"|[\w$]+)(\s+[\w$]+)?\s+set\s)"),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList out(markers);
    const TTopLevel top{sql};
    if (const auto m = insert.match(sql); m.hasMatch()) {
        const QStringList columns = m.captured(2).split(QLatin1Char(','));
        // The values up to the parenthesis that closes them.
        QList<std::pair<qsizetype, qsizetype>> items;
        // The scan starts inside the parenthesis, so the one that closes the list arrives with
        // depth -1. It ends the last item and stops the scan, which leaves a later returning
        // clause out.
        qsizetype begin = m.capturedEnd(0);
        top.Scan(begin, sql.size(), [&](qsizetype i, QChar c, int depth) {
            if ((c == QLatin1Char(')') && depth < 0) || (c == QLatin1Char(',') && depth == 0)) {
                items.append({begin, i});
                begin = i + 1;
            }
            return depth >= 0;
        });
        // If values and columns do not pair up, an empty table name is returned, and
        // ReadPrecisions then checks no digits.
        if (items.size() != columns.size()) return {};
        // marker follows the parameter index through the whole text. For insert into T (A, B, C)
        // values (?, ? + ?, ?), column A gets marker 0, markers 1 and 2 stay unnamed because the
        // item is an expression, and C gets marker 3.
        int marker = top.Markers(0, m.capturedEnd(0));
        for (qsizetype k = 0; k < items.size(); ++k) {
            const auto [from, to] = items[k];
            if (sql.mid(from, to - from).trimmed() == QLatin1String("?") && marker < markers)
                out[marker] = ColumnName(columns[k]);
            marker += top.Markers(from, to);
        }
        return {ColumnName(m.captured(1)), out};
    }
    if (const auto m = update.match(sql); m.hasMatch()) {
        static const QRegularExpression where(QStringLiteral(R"(\bwhere\b|\breturning\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
        qsizetype begin = m.capturedEnd(0), stop = sql.size();
        // Finds the end of the assignments. Only a keyword at depth 0 counts, so the where of a
        // subselect in parentheses does not cut the list short.
        top.Scan(begin, sql.size(), [&](qsizetype i, QChar, int depth) {
            if (depth == 0 &&
                where.match(sql, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption)
                    .hasMatch() &&
                (i == 0 || !sql[i - 1].isLetterOrNumber())) {
                stop = i;
                return false;
            }
            return true;
        });
        QList<std::pair<qsizetype, qsizetype>> items;
        top.Scan(begin, stop, [&](qsizetype i, QChar c, int depth) {
            if (depth == 0 && c == QLatin1Char(',')) {
                items.append({begin, i});
                begin = i + 1;
            }
            return true;
        });
        // No comma follows the last assignment, so it is added here.
        items.append({begin, stop});
        int marker = top.Markers(0, m.capturedEnd(0));
        for (const auto& [from, to] : items) {
            const QString item = sql.mid(from, to - from);
            // For update T set A = ?, B = B + ? where ID = ?, marker 0 goes to A. Marker 1 is part
            // of an expression and marker 2 lies beyond stop, so both keep an empty name.
            const qsizetype eq = item.indexOf(QLatin1Char('='));
            if (eq > 0 && item.mid(eq + 1).trimmed() == QLatin1String("?") && marker < markers)
                out[marker] = ColumnName(item.left(eq));
            marker += top.Markers(from, to);
        }
        return {ColumnName(m.captured(1)), out};
    }
    return {};
}

} // namespace

// Fills inPrecision_ with the declared digits of each parameter's target column, for the check in
// BindParam. Zero means no check, which is the result for expressions, where clauses and
// statements that TargetColumns does not recognise.
void Statement::ReadPrecisions(TrHandle* tr, const QString& sql)
{
    const auto* in = static_cast<const XSQLDA*>(in_);
    inPrecision_.assign(size_t(in->sqld), 0);
    bool decimals = false;
    for (int i = 0; i < in->sqld; ++i) {
        const XSQLVAR& v = in->sqlvar[i];
        const short t = short(v.sqltype & ~1);
        decimals = decimals ||
                   ((t == SQL_SHORT || t == SQL_LONG || t == SQL_INT64) && (v.sqlsubtype == 1 || v.sqlsubtype == 2));
    }
    // Most of the cost is avoided here: without a decimal parameter there is neither text parsing
    // nor a catalogue query.
    if (!decimals) return;
    // NUMERIC and DECIMAL written to a named column (the values of an insert, the assignments of an update).
    const auto [relation, targets] = TargetColumns(sql, in->sqld);
    if (relation.isEmpty()) return;
    const std::pair<DbHandle, QString> key{*db_, relation};
    QHash<QString, int> columns;
    bool known = false;
    {
        // The lock covers the lookup and, later, the store, but not the query between them, so
        // other threads do not wait on the server. Two threads that miss together both run the
        // query, and the later store wins.
        const std::lock_guard<std::mutex> lock(gPrecisionLock);
        const auto found = gPrecisions.find(key);
        if (found != gPrecisions.end()) {
            columns = found->second;
            known = true;
        }
    }
    if (!known) {
        // This builds a Statement inside a Statement's constructor. It goes no deeper than one
        // level, because its single parameter is a name, not a decimal, and its own ReadPrecisions
        // returns early.
        Statement q(
            db_, tr,
            QStringLiteral(
                "select rf.rdb$field_name, f.rdb$field_precision from rdb$relation_fields rf "
                "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                "where rf.rdb$relation_name = ? and f.rdb$field_precision > 0 and f.rdb$field_sub_type in (1, 2)"));
        q.Execute(tr, {relation});
        std::vector<QVariant> row;
        while (q.Fetch(tr, row)) columns.insert(row[0].toString().trimmed(), row[1].toInt());
        const std::lock_guard<std::mutex> lock(gPrecisionLock);
        gPrecisions[key] = columns;
    }
    // targets has one entry per parameter, as TargetColumns sized it from the same count. A column
    // absent from the hash yields 0, and so no check.
    inTarget_ = targets;
    for (int i = 0; i < in->sqld; ++i)
        if (!targets[i].isEmpty()) inPrecision_[size_t(i)] = columns.value(targets[i]);
}

// May run more than once: the handle and both pointers are cleared, and free accepts null. Status
// is ignored, since this runs from the destructor and while another exception is passing through.
void Statement::Release()
{
    ISC_STATUS_ARRAY st;
    if (stmt_) {
        ++gEngineCalls;
        isc_dsql_free_statement(st, &stmt_, DSQL_drop);
    }
    stmt_ = 0;
    free(in_);
    free(out_);
    in_ = out_ = nullptr;
}

// Builds the column lists and places every column in one buffer, the value aligned to 8 bytes and
// its null indicator to 2. A VARCHAR of 40 bytes takes 42 with its length prefix, its indicator
// sits at offset 42, and the next column starts at 48.
void Statement::Describe()
{
    auto* out = static_cast<XSQLDA*>(out_);
    size_t off = 0;
    std::vector<size_t> dataOff, indOff;
    auto name = [](const char* text, short length, size_t capacity) {
        return QString::fromUtf8(text, std::clamp<qsizetype>(length, 0, qsizetype(capacity)));
    };
    for (int i = 0; i < out->sqld; ++i) {
        XSQLVAR& v = out->sqlvar[i];
        // A negative length would turn into a huge size_t in the offset sums below.
        if (v.sqllen < 0)
            throw EDatabaseError(QStringLiteral("Resposta inesperada do servidor: coluna %1 sem tamanho").arg(i + 1));
        Column c;
        c.name = name(v.aliasname, v.aliasname_length, sizeof v.aliasname);
        c.relation = name(v.relname, v.relname_length, sizeof v.relname);
        c.origin = name(v.sqlname, v.sqlname_length, sizeof v.sqlname);
        c.sqltype = short(v.sqltype & ~1);
        c.subtype = v.sqlsubtype;
        c.scale = v.sqlscale;
        c.length = v.sqllen;
        c.fieldType = TypeOf(v.sqltype, v.sqlsubtype, v.sqlscale);
        // Turns bytes into characters at four bytes each for subtypes 4 and 0: 40 bytes give size
        // 10. Other subtypes keep the byte count. A column under four bytes would come out as 0,
        // so the next line falls back to its length in bytes.
        if (c.fieldType == ftString) c.size = v.sqlsubtype == 4 || v.sqlsubtype == 0 ? v.sqllen / 4 : v.sqllen;
        if (c.fieldType == ftString && c.size == 0) c.size = v.sqllen;
        columns_.push_back(c);
        // The engine gives decimals as a negative scale; the store takes them as a positive count,
        // so -2 becomes 2.
        storeColumns_.push_back({StoreKind(v.sqltype, v.sqlsubtype, v.sqlscale), -v.sqlscale});
        size_t len = size_t(v.sqllen) + ((v.sqltype & ~1) == SQL_VARYING ? 2 : 0);
        off = (off + 7) & ~size_t(7);
        dataOff.push_back(off);
        off += len;
        off = (off + 1) & ~size_t(1);
        indOff.push_back(off);
        off += sizeof(short);
        // With the nullable flag set, the library has an indicator to fill for each column, which
        // lets the getters read sqlind without testing the pointer. It also means that later
        // comparisons must mask the flag off.
        v.sqltype |= 1;
    }
    varLength_.assign(columns_.size(), 0);
    // Addresses are set only now, when the buffer has its final size. outBuf_ must not be resized
    // afterwards, because the descriptor points into it.
    outBuf_.assign(off + 8, 0);
    for (int i = 0; i < out->sqld; ++i) {
        out->sqlvar[i].sqldata = outBuf_.data() + dataOff[i];
        out->sqlvar[i].sqlind = reinterpret_cast<short*>(outBuf_.data() + indOff[i]);
    }
}

// Names a parameter for error messages: the caller's name first, then the one the server
// described, then its position counted from 1. A caller's name starting with ? is treated as no
// name.
QString Statement::ParamName(int i) const
{
    if (i < names_.size() && !names_[i].isEmpty() && !names_[i].startsWith(QLatin1Char('?'))) return names_[i];
    const XSQLVAR& v = static_cast<XSQLDA*>(in_)->sqlvar[i];
    if (v.sqlname_length > 0)
        return QString::fromUtf8(v.sqlname, std::min<qsizetype>(v.sqlname_length, qsizetype(sizeof v.sqlname)));
    return QStringLiteral("parâmetro %1").arg(i + 1);
}

namespace {

// The longest text a VARCHAR parameter carries.
constexpr qsizetype kMaxTextBytes = 32765;

// Bytes per character of the engine's character sets that take more than one.
int BytesPerChar(int charset)
{
    switch (charset) {
    case 3: return 3; // UNICODE_FSS
    case 4: return 4; // UTF8
    default: return 1;
    }
}

// Bool counts as integral, so true goes into a numeric column as 1. Floating-point types do not,
// and take the rounding path instead.
bool IsIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

} // namespace

// Fills one descriptor slot from a value. The type sent may differ from the column's: integers and
// decimals go as 64-bit, floats as double, text as VARCHAR, and the engine converts. The bytes
// live in keep, which must survive until the statement has run. Values that would not fit are
// refused here, under the parameter's name.
void Statement::BindParam(TrHandle* tr, int i, const QVariant& value, std::vector<QByteArray>& keep)
{
    auto* in = static_cast<XSQLDA*>(in_);
    XSQLVAR& v = in->sqlvar[i];
    short described = short(inTypes_[i] & ~1);
    keep.emplace_back(QByteArray(sizeof(short), 0));
    short* ind = reinterpret_cast<short*>(keep.back().data());
    v.sqlind = ind;
    auto setData = [&](const void* p, size_t n) {
        keep.emplace_back(static_cast<const char*>(p), qsizetype(n));
        v.sqldata = keep.back().data();
    };
    // Text goes whole or not at all: never cut, so never cut inside a character.
    auto setText = [&](const QByteArray& utf8) {
        if (utf8.size() > kMaxTextBytes)
            throw EDatabaseError(QStringLiteral("Texto longo demais para o campo %1: %2 bytes, o máximo é %3")
                                     .arg(ParamName(i))
                                     .arg(utf8.size())
                                     .arg(kMaxTextBytes));
        // A VARCHAR value is a two-byte length followed by the text. The limit checked above keeps
        // the length within a short.
        QByteArray b(2, 0);
        auto len = short(utf8.size());
        memcpy(b.data(), &len, 2);
        b.append(utf8);
        keep.push_back(b);
        v.sqldata = keep.back().data();
        v.sqltype = SQL_VARYING | 1;
        v.sqllen = len;
        v.sqlscale = 0;
        v.sqlsubtype = 0;
    };
    auto refuse = [&](const QString& shown) { data::ThrowOutOfRange(ParamName(i), shown); };
    if (!value.isValid() || value.isNull()) {
        *ind = -1;
        // The described type is kept and only the nullable flag added. With the indicator at -1
        // the value bytes carry no meaning, so null parameters can share one dummy buffer.
        v.sqltype = short(inTypes_[i] | 1);
        static char dummy[16];
        v.sqldata = dummy;
        return;
    }
    *ind = 0;
    const bool isText = value.typeId() == QMetaType::QString;
    const bool isCurrency = value.metaType() == QMetaType::fromType<rtl::Currency>();
    switch (described) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        // The raw value (times 10^scale) must fit the column's storage.
        const int scale = -v.sqlscale;
        // The limits follow the column's own storage, although the value is sent as 64 bits. For a
        // SMALLINT with two decimals, 327.67 is stored as 32767 and fits, while 327.68 is refused.
        const int64_t hi = described == SQL_SHORT  ? std::numeric_limits<int16_t>::max()
                           : described == SQL_LONG ? std::numeric_limits<int32_t>::max()
                                                   : std::numeric_limits<int64_t>::max();
        const int64_t lo = -hi - 1;
        const int64_t factor = Pow10(scale);
        QString shown;
        int64_t n = 0;
        // A scale of up to four decimals goes through Currency, exact: a double by the shortest text
        // that reads back as it (what it was read from, so a write-back matches its row), text by
        // its digits; wider scales take the double's digits at the column's scale.
        auto fromCurrency = [&](rtl::Currency c) {
            // Raw() counts ten-thousandths. At scale 6, 1.5 is 15000 and is multiplied by 100 to
            // 1500000. At scale 2, 12.346 is first rounded to 12.35, raw 123500, and then divided
            // by 100 to 1235, so the division loses nothing.
            if (scale >= 4) {
                if (__builtin_mul_overflow(c.Raw(), Pow10(scale - 4), &n)) refuse(shown);
            } else {
                n = rtl::RoundDecimals(c, scale).Raw() / Pow10(4 - scale);
            }
        };
        auto scaled = [&](double d) {
            if (!std::isfinite(d)) refuse(data::NumberText(d));
            char buf[400];
            if (scale <= 4) {
                // The shortest text of the double 2.675 is 2.675, although its binary value lies
                // slightly below that. Rounding therefore starts from the written digits and not
                // from the binary error.
                const auto end = std::to_chars(buf, buf + sizeof buf, d).ptr;
                rtl::Currency c;
                if (rtl::TryStrToCurr(
                        QString::fromLatin1(buf, int(end - buf)).replace(QLatin1Char('.'), QLatin1Char(',')), c)) {
                    fromCurrency(c);
                    return;
                }
                // Beyond Currency (a whole number past 9 x 10^14 for a BIGINT): the nearest integer.
                const double r = std::round(d * double(factor));
                // The upper bound is excluded because 2^63 itself does not fit, and converting an
                // out-of-range double to an integer is undefined. The negated test also refuses
                // NaN.
                if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) refuse(shown);
                n = int64_t(r);
                return;
            }
            // For scales above 4 the digits are written out and the point removed: 0.123456 at
            // scale 6 gives 0123456, read as 123456. toLongLong reports a number too long for 64
            // bits.
            const auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, scale);
            if (r.ec != std::errc()) refuse(shown);
            QByteArray digits(buf, int(r.ptr - buf));
            digits.remove(digits.indexOf('.'), 1);
            bool ok = false;
            n = digits.toLongLong(&ok);
            if (!ok) refuse(shown);
        };
        if (isCurrency) {
            auto c = value.value<rtl::Currency>();
            shown = data::NumberText(c.ToDouble());
            fromCurrency(c);
        } else if (isText) {
            shown = value.toString().trimmed();
            bool ok = false;
            // Text is tried as a whole number first, then as Currency, then as a float by
            // TryStrToFloat and by Qt. A whole number is multiplied exactly: "150" at scale 2
            // gives 15000.
            const qlonglong whole = shown.toLongLong(&ok);
            rtl::Currency c;
            if (ok) {
                if (__builtin_mul_overflow(int64_t(whole), factor, &n)) refuse(shown);
            } else if (scale <= 4 && rtl::TryStrToCurr(shown, c)) {
                fromCurrency(c);
            } else {
                double d = 0;
                if (!rtl::TryStrToFloat(shown, d)) {
                    d = shown.toDouble(&ok);
                    if (!ok) {
                        setText(value.toString().toUtf8()); // the engine's conversion decides
                        return;
                    }
                }
                scaled(d);
            }
        } else if (IsIntegral(value)) {
            shown = value.toString();
            // An unsigned value above the signed range would turn negative in toLongLong and could
            // pass the later range test, so it is compared while still unsigned.
            if (value.typeId() == QMetaType::ULongLong && value.toULongLong() > uint64_t(hi)) refuse(shown);
            if (__builtin_mul_overflow(int64_t(value.toLongLong()), factor, &n)) refuse(shown);
        } else {
            const double d = value.toDouble();
            shown = data::NumberText(d);
            scaled(d);
        }
        if (n < lo || n > hi) refuse(shown);
        // The column's declared digits, which the engine itself does not enforce.
        const int precision = inPrecision_[size_t(i)];
        // A NUMERIC(5,2) is held in storage with room for more digits: 999.99 is 99999 and passes,
        // 1000.00 is 100000 and is refused. The bound of 19 keeps Pow10 within 64 bits. A positive
        // precision is set only where inTarget_ has a name, so the message has one too.
        if (precision > 0 && precision < 19 && (n >= Pow10(precision) || n <= -Pow10(precision)))
            data::ThrowOutOfRange(inTarget_[i], shown);
        // Only type and length change. sqlscale stays as described, which is how the engine knows
        // where the decimal point of n belongs.
        v.sqltype = SQL_INT64 | 1;
        v.sqllen = 8;
        setData(&n, 8);
        return;
    }
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double d;
        if (isText) {
            if (!rtl::TryStrToFloat(value.toString(), d)) {
                bool ok = false;
                d = value.toString().toDouble(&ok);
                if (!ok) {
                    setText(value.toString().toUtf8());
                    return;
                }
            }
        } else if (isCurrency) {
            d = value.value<rtl::Currency>().ToDouble();
        } else {
            d = value.toDouble();
        }
        // A FLOAT column is sent as a double, so a magnitude beyond the float range is refused
        // here, along with infinity and NaN.
        if (!std::isfinite(d) || (described == SQL_FLOAT && std::fabs(d) > double(std::numeric_limits<float>::max())))
            refuse(data::NumberText(d));
        v.sqltype = SQL_DOUBLE | 1;
        v.sqllen = 8;
        setData(&d, 8);
        return;
    }
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIMESTAMP: {
        double dt = 0;
        if (isText) {
            // Text that does not parse as a date is passed on unchanged, and the engine accepts or
            // rejects it.
            if (!rtl::TryStrToDateTime(value.toString(), dt)) {
                setText(value.toString().toUtf8());
                return;
            }
        } else if (value.typeId() == QMetaType::QDateTime) {
            dt = rtl::QDateTimeToDateTime(value.toDateTime());
        } else if (value.typeId() == QMetaType::QDate) {
            dt = rtl::QDateToDateTime(value.toDate());
        } else {
            dt = value.toDouble();
        }
        // 01/01/0001 to 31/12/9999, the engine's range.
        if (!(dt >= -693593.0 && dt < 2958466.0)) refuse(data::NumberText(dt));
        // Date and time are both cut from dt: a DATE column drops the time of day, and a TIME
        // column drops the day.
        if (described == SQL_TYPE_DATE) {
            ISC_DATE d = ToIscDate(dt);
            v.sqltype = SQL_TYPE_DATE | 1;
            setData(&d, sizeof d);
        } else if (described == SQL_TYPE_TIME) {
            ISC_TIME t = ToIscTime(dt);
            v.sqltype = SQL_TYPE_TIME | 1;
            setData(&t, sizeof t);
        } else {
            ISC_TIMESTAMP ts{ToIscDate(dt), ToIscTime(dt)};
            v.sqltype = SQL_TIMESTAMP | 1;
            setData(&ts, sizeof ts);
        }
        return;
    }
    case SQL_BOOLEAN: {
        char b;
        if (isText) {
            // TRUE, S, 1 and T mean true, in either case and with blanks around them. Any other
            // text, empty included, is written as false.
            QString s = value.toString().trimmed().toUpper();
            b = (s == QLatin1String("TRUE") || s == QLatin1String("S") || s == QLatin1String("1") ||
                 s == QLatin1String("T"))
                    ? 1
                    : 0;
        } else {
            b = value.toBool() ? 1 : 0;
        }
        v.sqltype = SQL_BOOLEAN | 1;
        v.sqllen = 1;
        setData(&b, 1);
        return;
    }
    case SQL_BLOB: {
        // A text blob of a character set takes valid text only; any length goes whole.
        const bool textBlob = v.sqlsubtype == 1 && (v.sqlscale & 0xFF) != 0 && (v.sqlscale & 0xFF) != 1;
        QByteArray bytes;
        if (value.typeId() == QMetaType::QByteArray) {
            bytes = value.toByteArray();
            // The decoded string is not used: the call is made for its check, and the original
            // bytes are the ones written.
            if (textBlob) data::DecodeUtf8(ParamName(i), bytes);
        } else {
            const QString text = value.toString();
            bytes = data::CheckedText(ParamName(i), text, 0).toUtf8();
        }
        // The blob is written at once, in the given transaction, and only its id is bound. That
        // transaction must also be the one that runs the statement.
        ISC_QUAD id = WriteBlob(db_, tr, bytes);
        v.sqltype = SQL_BLOB | 1;
        setData(&id, sizeof id);
        return;
    }
    default: {
        const bool textColumn = described == SQL_TEXT || described == SQL_VARYING;
        const int charset = textColumn ? (v.sqlsubtype & 0xFF) : 0;
        // The low byte of the subtype is the character set. Sets 0 and 1 get only the byte-width
        // test further down. For the others the width is counted in characters: a UTF8 column of
        // 40 bytes takes 10.
        const bool checkedCharset = textColumn && charset != 0 && charset != 1;
        QByteArray text;
        if (value.typeId() == QMetaType::QByteArray) {
            text = value.toByteArray();
            if (checkedCharset) {
                const QString decoded = data::DecodeUtf8(ParamName(i), text);
                text = data::CheckedText(ParamName(i), decoded, v.sqllen / BytesPerChar(charset)).toUtf8();
            }
        } else if (value.typeId() == QMetaType::Bool) {
            text = value.toBool() ? "1" : "0";
        } else if (value.typeId() == QMetaType::Double) {
            // Seventeen significant digits are enough to read back the same double, at the price
            // of text such as 0.10000000000000001.
            text = QByteArray::number(value.toDouble(), 'g', 17);
        } else if (isCurrency) {
            text = QByteArray::number(value.value<rtl::Currency>().ToDouble(), 'f', 4);
        } else {
            const QString s = value.toString();
            text = data::CheckedText(ParamName(i), s, checkedCharset ? v.sqllen / BytesPerChar(charset) : 0).toUtf8();
        }
        // In a column of 5 bytes, "abc" with four trailing blanks is cut to "abc" with two, while
        // "abcdefg" throws because only blanks may go.
        if (textColumn && !checkedCharset && text.size() > v.sqllen) {
            // Single-byte columns: trailing blanks beyond the width are the engine's to drop.
            qsizetype keepBytes = text.size();
            while (keepBytes > v.sqllen && text[keepBytes - 1] == ' ') --keepBytes;
            if (keepBytes > v.sqllen)
                throw EDatabaseError(QStringLiteral("Texto longo demais para o campo %1: %2 bytes, o máximo é %3")
                                         .arg(ParamName(i))
                                         .arg(text.size())
                                         .arg(v.sqllen));
            text.truncate(keepBytes);
        }
        setText(text);
        return;
    }
    }
}

// Binds the parameters and runs the statement along one of three paths: a procedure's output row,
// a single-row select, or a plain execute that opens a cursor if the statement is a select. The
// first two copy their row into returned_ and leave no cursor open.
void Statement::Execute(TrHandle* tr, const QVariantList& params, const QStringList& names)
{
    // Called before the checks, so a run that later fails is recorded too.
    if (gRecorder) gRecorder(sql_, params);
    ISC_STATUS_ARRAY st;
    // A cursor left open from the previous run has to be closed before the same statement can run
    // again.
    if (cursorOpen_) CloseCursor();
    auto* in = static_cast<XSQLDA*>(in_);
    // A missing value is an error, never a silent null.
    if (params.size() < in->sqld)
        throw EDatabaseError(
            QStringLiteral("O comando espera %1 parâmetro(s) e recebeu %2").arg(in->sqld).arg(params.size()));
    names_ = names;
    // A schema change may change the digits of a column.
    if (IsDdl()) ForgetPrecisions(db_);
    // Owns the bytes the input descriptor points at until the execute call returns. After that the
    // pointers are stale, which is why each run binds all parameters again.
    std::vector<QByteArray> keep;
    keep.reserve(size_t(in->sqld) * 3 + 2);
    for (int i = 0; i < in->sqld; ++i) {
        // Restore the described type before each binding (a previous binding may have coerced it).
        XSQLVAR& v = in->sqlvar[i];
        const Described& d = inDescribed_[size_t(i)];
        v.sqltype = d.sqltype;
        v.sqllen = d.sqllen;
        v.sqlscale = d.sqlscale;
        v.sqlsubtype = d.sqlsubtype;
        BindParam(tr, i, params[i], keep);
    }
    auto* out = static_cast<XSQLDA*>(out_);
    returned_.clear();
    // Remembered because blob columns are opened later, while fetching or reading values, and need
    // the transaction of this run.
    execTr_ = tr;
    if (type_ == isc_info_sql_stmt_exec_procedure && out->sqld > 0) {
        ++gEngineCalls;
        isc_dsql_execute2(st, tr, &stmt_, 1, in->sqld ? in : nullptr, out);
        Check(st);
        // Values are copied while execTr_ is still set, so that blob outputs can be read.
        for (int i = 0; i < out->sqld; ++i) returned_.push_back(GetValue(tr, i));
        execTr_ = nullptr;
        return;
    }
    if (singleton_ && type_ == isc_info_sql_stmt_select && out->sqld > 0) {
        // Execute, fetch and close in one call; no row is status 100 or the end of the stream.
        ++gEngineCalls;
        const ISC_STATUS r = isc_dsql_execute2(st, tr, &stmt_, 1, in->sqld ? in : nullptr, out);
        // With no row, returned_ stays empty and ExecuteSingleton reports false. A select that
        // yields several rows is an engine error in this mode, and Check throws it.
        if (r != 100 && !(st[0] == 1 && st[1] == isc_stream_eof)) {
            Check(st);
            for (int i = 0; i < out->sqld; ++i) returned_.push_back(GetValue(tr, i));
        }
        execTr_ = nullptr;
        return;
    }
    ++gEngineCalls;
    isc_dsql_execute(st, tr, &stmt_, 1, in->sqld ? in : nullptr);
    Check(st);
    cursorOpen_ = IsSelect();
}

// Returns false and an empty row when nothing was found. The flag must be lowered on both ways
// out, or the next plain Execute of a select would fetch one row and open no cursor.
bool Statement::ExecuteSingleton(TrHandle* tr, const QVariantList& params, std::vector<QVariant>& row)
{
    singleton_ = true;
    try {
        Execute(tr, params);
    } catch (...) {
        singleton_ = false;
        throw;
    }
    singleton_ = false;
    row = returned_;
    returned_.clear();
    return !row.empty();
}

// Loads the next row into outBuf_, replacing the previous one. Code 100 is the end of the rows,
// not an error; the cursor stays open until CloseCursor or the next Execute.
bool Statement::FetchRaw()
{
    ISC_STATUS_ARRAY st;
    ++gEngineCalls;
    ISC_STATUS r = isc_dsql_fetch(st, &stmt_, 1, static_cast<XSQLDA*>(out_));
    if (r == 100) return false;
    Check(st);
    return true;
}

bool Statement::Fetch(TrHandle* tr, std::vector<QVariant>& row)
{
    if (!FetchRaw()) return false;
    auto n = columns_.size();
    row.resize(n);
    for (size_t i = 0; i < n; ++i) row[i] = GetValue(tr, int(i));
    return true;
}

bool Statement::FetchInto(TrHandle* tr, data::RowStore& rows)
{
    if (!FetchRaw()) return false;
    StoreRow(tr, rows);
    return true;
}

// Copies the current row into the store in two passes: the first measures and reads blobs, the
// second writes. Dates, times and decimals go in raw, without the conversion to double that
// GetValue makes.
void Statement::StoreRow(TrHandle* tr, data::RowStore& rows)
{
    auto* out = static_cast<XSQLDA*>(out_);
    const int n = out->sqld;
    // The sizes of the text, byte and blob values first: the row is written in one piece, and
    // a blob that cannot be read leaves no row behind.
    size_t var = 0;
    blobs_.clear();
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = out->sqlvar[i];
        uint32_t len = 0;
        if (*v.sqlind >= 0) {
            switch (v.sqltype & ~1) {
            case SQL_VARYING: {
                unsigned short l;
                memcpy(&l, v.sqldata, 2);
                // The length prefix is capped at the column's width, so the copy stays inside the
                // column's part of the buffer.
                len = uint32_t(std::min<int>(l, v.sqllen));
                break;
            }
            case SQL_TEXT:
                len = uint32_t(v.sqllen);
                if (v.sqlsubtype != 1) // text: the blanks that pad it are dropped; OCTETS stay whole
                    while (len > 0 && v.sqldata[len - 1] == ' ') --len;
                break;
            case SQL_BLOB: {
                ISC_QUAD id;
                memcpy(&id, v.sqldata, sizeof id);
                // The transaction that ran the statement comes first; the caller's is used only if
                // none is remembered.
                TrHandle* blobTr = execTr_ ? execTr_ : tr;
                if (!blobTr) throw EDatabaseError(QStringLiteral("Leitura de campo BLOB fora de uma transação"));
                blobs_.push_back(ReadBlob(db_, blobTr, id));
                len = uint32_t(blobs_.back().size());
                break;
            }
            default: break;
            }
        }
        varLength_[size_t(i)] = len;
        var += len;
    }
    data::RowStore::Writer w = rows.Append(var);
    // Advances only on non-null blob columns, in the order in which the first pass stored them.
    // Both passes must skip the same columns, or values would land in the wrong field.
    size_t blob = 0;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR& v = out->sqlvar[i];
        if (*v.sqlind < 0 || storeColumns_[size_t(i)].kind == data::RowStore::kNone) {
            w.Null(i);
            continue;
        }
        switch (v.sqltype & ~1) {
        case SQL_VARYING: w.Var(i, v.sqldata + 2, varLength_[size_t(i)]); break;
        case SQL_TEXT: w.Var(i, v.sqldata, varLength_[size_t(i)]); break;
        case SQL_BLOB: {
            const QByteArray& b = blobs_[blob++];
            w.Var(i, b.constData(), size_t(b.size()));
            break;
        }
        case SQL_SHORT: {
            short x;
            memcpy(&x, v.sqldata, 2);
            w.Int32(i, x);
            break;
        }
        case SQL_LONG:
        // All three are 32-bit raw values. A time stays below 864000000, so it fits the signed
        // type.
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME: {
            int32_t x;
            memcpy(&x, v.sqldata, 4);
            w.Int32(i, x);
            break;
        }
        case SQL_INT64:
        case SQL_TIMESTAMP: { // the date, then the time: as the store reads them back
            int64_t x;
            memcpy(&x, v.sqldata, 8);
            w.Int64(i, x);
            break;
        }
        case SQL_FLOAT: {
            float x;
            memcpy(&x, v.sqldata, 4);
            w.Float32(i, x);
            break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
            double x;
            memcpy(&x, v.sqldata, 8);
            w.Float64(i, x);
            break;
        }
        case SQL_BOOLEAN: w.Bool(i, *v.sqldata != 0); break;
        default: w.Null(i); break;
        }
    }
}

bool Statement::IsNull(int col) const { return *static_cast<XSQLDA*>(out_)->sqlvar[col].sqlind < 0; }

// Returns the stored integer without applying the scale: 12.34 in a two-decimal column gives 1234.
// Other types go through GetDouble and lose their fraction. The null indicator is not looked at,
// so test IsNull first.
int64_t Statement::GetInt64(int col) const
{
    const XSQLVAR& v = static_cast<XSQLDA*>(out_)->sqlvar[col];
    switch (v.sqltype & ~1) {
    case SQL_SHORT: {
        short x;
        memcpy(&x, v.sqldata, 2);
        return x;
    }
    case SQL_LONG: {
        int32_t x;
        memcpy(&x, v.sqldata, 4);
        return x;
    }
    case SQL_INT64: {
        int64_t x;
        memcpy(&x, v.sqldata, 8);
        return x;
    }
    default: return int64_t(GetDouble(col));
    }
}

// Applies the scale by dividing, 1234 / 100 giving 12.34. Types that are not numbers give 0.
// GetInt64 and this method call each other for different types, so they cannot loop.
double Statement::GetDouble(int col) const
{
    const XSQLVAR& v = static_cast<XSQLDA*>(out_)->sqlvar[col];
    switch (v.sqltype & ~1) {
    case SQL_FLOAT: {
        float x;
        memcpy(&x, v.sqldata, 4);
        return x;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double x;
        memcpy(&x, v.sqldata, 8);
        return x;
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        int64_t raw = GetInt64(col);
        return v.sqlscale ? double(raw) / double(Pow10(-v.sqlscale)) : double(raw);
    }
    default: return 0;
    }
}

// Drops the blanks that pad a CHAR value. Types other than text go through GetValue, which comes
// back here only for text, so the two do not recurse endlessly.
QString Statement::GetString(int col) const
{
    const XSQLVAR& v = static_cast<XSQLDA*>(out_)->sqlvar[col];
    if ((v.sqltype & ~1) == SQL_VARYING) {
        unsigned short len;
        memcpy(&len, v.sqldata, 2);
        return QString::fromUtf8(v.sqldata + 2, std::min<int>(len, v.sqllen));
    }
    if ((v.sqltype & ~1) == SQL_TEXT) {
        int len = v.sqllen;
        while (len > 0 && v.sqldata[len - 1] == ' ') --len;
        return QString::fromUtf8(v.sqldata, len);
    }
    return GetValue(execTr_, col).toString();
}

// Null becomes an invalid QVariant, which BindParam writes back as null. Decimals and dates come
// as doubles, a date counting days with the time as its fraction, so callers need the column's
// fieldType to tell them apart.
QVariant Statement::GetValue(TrHandle* tr, int col) const
{
    const XSQLVAR& v = static_cast<XSQLDA*>(out_)->sqlvar[col];
    if (*v.sqlind < 0) return QVariant();
    switch (v.sqltype & ~1) {
    case SQL_TEXT:
    case SQL_VARYING:
        if (v.sqlsubtype == 1) { // OCTETS
            if ((v.sqltype & ~1) == SQL_VARYING) {
                unsigned short len;
                memcpy(&len, v.sqldata, 2);
                return QByteArray(v.sqldata + 2, std::min<int>(len, v.sqllen));
            }
            // Binary CHAR data keeps its full width, because trailing bytes that look like blanks
            // may be content.
            return QByteArray(v.sqldata, v.sqllen);
        }
        return GetString(col);
    case SQL_SHORT:
    case SQL_LONG:
        if (v.sqlscale) return GetDouble(col);
        return int(GetInt64(col));
    case SQL_INT64:
        if (v.sqlscale) return GetDouble(col);
        return qlonglong(GetInt64(col));
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return GetDouble(col);
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        memcpy(&d, v.sqldata, sizeof d);
        return FromIsc(d, 0);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        memcpy(&t, v.sqldata, sizeof t);
        // Passing 15018 as the date makes the day part zero, so 06:00 comes out as 0.25.
        return FromIsc(15018, t);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        memcpy(&ts, v.sqldata, sizeof ts);
        return FromIsc(ts.timestamp_date, ts.timestamp_time);
    }
    case SQL_BOOLEAN: return *v.sqldata != 0;
    case SQL_BLOB: {
        ISC_QUAD id;
        memcpy(&id, v.sqldata, sizeof id);
        // The blob belongs to the transaction that ran the statement.
        TrHandle* blobTr = execTr_ ? execTr_ : tr;
        if (!blobTr) throw EDatabaseError(QStringLiteral("Leitura de campo BLOB fora de uma transação"));
        QByteArray bytes = ReadBlob(db_, blobTr, id);
        if (v.sqlsubtype == 1) return QString::fromUtf8(bytes);
        return bytes;
    }
    default: return QVariant();
    }
}

// DSQL_close ends the cursor but keeps the statement prepared for another Execute, unlike the
// DSQL_drop in Release. The remembered transaction is forgotten even when no cursor is open.
void Statement::CloseCursor()
{
    execTr_ = nullptr;
    if (!cursorOpen_) return;
    ISC_STATUS_ARRAY st;
    ++gEngineCalls;
    isc_dsql_free_statement(st, &stmt_, DSQL_close);
    cursorOpen_ = false;
}

// Adds up the rows inserted, updated and deleted by the last run. A select, or a reply of another
// kind, gives -1, so 0 means that a statement ran and changed nothing.
int Statement::RowsAffected()
{
    ISC_STATUS_ARRAY st;
    char item = isc_info_sql_records;
    char buf[64];
    ++gEngineCalls;
    isc_dsql_sql_info(st, &stmt_, 1, &item, sizeof buf, buf);
    Check(st);
    if (buf[0] != isc_info_sql_records) return -1;
    int total = 0;
    const char* p = buf + 3;
    const char* const end = buf + sizeof buf;
    while (p < end && *p != isc_info_end) {
        // Each entry is a code byte, a two-byte length and a value of up to four bytes. Each step
        // checks what is left of the buffer first, so a short or damaged reply ends the loop and
        // does not read past it.
        char code = *p++;
        if (end - p < 2) break;
        short len = short(isc_vax_integer(p, 2));
        p += 2;
        if (len < 0 || len > 4 || end - p < len) break;
        int count = int(isc_vax_integer(p, len));
        p += len;
        if (code == isc_info_req_update_count || code == isc_info_req_delete_count || code == isc_info_req_insert_count)
            total += count;
    }
    if (type_ == isc_info_sql_stmt_select) return -1;
    return total;
}

namespace {

// Each item carries a one-byte length: a longer value would spill into the items after it (a
// long password could name another user), so it is refused.
void AddDpb(QByteArray& dpb, char tag, const QByteArray& value, const char* what)
{
    if (value.size() > 255)
        throw EDatabaseError(
            QStringLiteral("Parâmetro de conexão longo demais: %1 (máximo de 255 bytes)").arg(QLatin1String(what)));
    dpb.append(tag);
    dpb.append(char(uchar(value.size())));
    dpb.append(value);
}

// The version byte must come first. Empty user, password and role are left out of the block. The
// connection character set is fixed to UTF8 because text in this code is converted with toUtf8 and
// fromUtf8.
QByteArray Dpb(const QString& user, const QString& password, const QString& role)
{
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    if (!user.isEmpty()) AddDpb(dpb, char(isc_dpb_user_name), user.toUtf8(), "USER NAME");
    if (!password.isEmpty()) AddDpb(dpb, char(isc_dpb_password), password.toUtf8(), "PASSWORD");
    if (!role.isEmpty()) AddDpb(dpb, char(isc_dpb_sql_role_name), role.toUtf8(), "ROLE NAME");
    AddDpb(dpb, char(isc_dpb_lc_ctype), "UTF8", "charset");
    return dpb;
}

QByteArray DatabasePath(const QString& connection)
{
    QByteArray path = connection.toUtf8();
    // The API takes the length as a short, and a longer path would wrap to a wrong length.
    if (path.size() > std::numeric_limits<short>::max())
        throw EDatabaseError(QStringLiteral("Caminho do banco de dados longo demais (SERVER NAME)"));
    return path;
}

} // namespace

// On failure the handle is set to 0 before Check throws, so the caller never holds a half-made
// attachment.
void Attach(DbHandle* db, const QString& connection, const QString& user, const QString& password, const QString& role,
            bool forceWritesOn)
{
    ISC_STATUS_ARRAY st;
    QByteArray path = DatabasePath(connection);
    QByteArray dpb = Dpb(user, password, role);
    // Adds one item: tag, length 1, value 1. With the flag off, nothing is sent and the database
    // keeps its own setting.
    if (forceWritesOn) {
        dpb.append(char(isc_dpb_force_write));
        dpb.append(char(1));
        dpb.append(char(1));
    }
    ++gEngineCalls;
    isc_attach_database(st, short(path.size()), path.constData(), db, short(dpb.size()), dpb.constData());
    if (st[0] == 1 && st[1]) *db = 0;
    Check(st);
}

// Creates the database with UTF8 as its default character set and leaves the new attachment in db.
// The block is extended by hand after AddDpb, each item as tag, length and value.
void CreateDatabase(DbHandle* db, const QString& connection, const QString& user, const QString& password,
                    bool forcedWrites)
{
    ISC_STATUS_ARRAY st;
    QByteArray path = DatabasePath(connection);
    QByteArray dpb = Dpb(user, password, QString());
    AddDpb(dpb, char(isc_dpb_set_db_charset), "UTF8", "charset");
    dpb.append(char(isc_dpb_sql_dialect));
    dpb.append(char(4));
    // The same dialect that prepare and ExecuteImmediate pass.
    int dialect = 3;
    dpb.append(reinterpret_cast<const char*>(&dialect), 4);
    dpb.append(char(isc_dpb_page_size));
    dpb.append(char(4));
    int page = 8192;
    dpb.append(reinterpret_cast<const char*>(&page), 4);
    // The reverse of Attach: here the item is sent only to switch forced writes off.
    if (!forcedWrites) {
        dpb.append(char(isc_dpb_force_write));
        dpb.append(char(1));
        dpb.append(char(0));
    }
    ++gEngineCalls;
    isc_create_database(st, short(path.size()), path.constData(), db, short(dpb.size()), dpb.constData(), 0);
    if (st[0] == 1 && st[1]) *db = 0;
    Check(st);
}

// Does nothing for a zero handle, so it can be called twice. The cached precisions must go first,
// while the handle still has the value they are keyed by. A failed detach is not reported, and the
// handle is cleared anyway.
void Detach(DbHandle* db)
{
    if (!*db) return;
    ForgetPrecisions(db);
    ISC_STATUS_ARRAY st;
    ++gEngineCalls;
    isc_detach_database(st, db);
    *db = 0;
}

// Starts a read-write transaction that sees committed row versions and waits for a locked row up
// to the given number of seconds. Zero or a negative timeout becomes 1. The timeout is written as
// four bytes, lowest first: 300 gives 44, 1, 0, 0.
void Start(TrHandle* tr, DbHandle* db, int lockTimeoutSeconds)
{
    const uint32_t t = uint32_t(std::max(1, lockTimeoutSeconds));
    const char tpb[] = {isc_tpb_version3,
                        isc_tpb_write,
                        isc_tpb_read_committed,
                        isc_tpb_rec_version,
                        isc_tpb_wait,
                        isc_tpb_lock_timeout,
                        4,
                        char(t & 0xFF),
                        char((t >> 8) & 0xFF),
                        char((t >> 16) & 0xFF),
                        char((t >> 24) & 0xFF)};
    ISC_STATUS_ARRAY st;
    *tr = 0;
    ++gEngineCalls;
    isc_start_transaction(st, tr, 1, db, short(sizeof tpb), tpb);
    Check(st);
}

// Sees committed row versions as Start does, but the engine refuses writes in it, and a lock
// conflict is reported at once instead of waited for.
void StartReadOnly(TrHandle* tr, DbHandle* db)
{
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                               isc_tpb_nowait};
    ISC_STATUS_ARRAY st;
    *tr = 0;
    ++gEngineCalls;
    isc_start_transaction(st, tr, 1, db, short(sizeof tpb), tpb);
    Check(st);
}

// For commands without parameters or results. It does not go through Statement, so the recorder
// does not see it.
void ExecuteImmediate(DbHandle* db, TrHandle* tr, const QString& sql)
{
    ISC_STATUS_ARRAY st;
    const QByteArray text = sql.toUtf8();
    ++gEngineCalls;
    isc_dsql_execute_immediate(st, db, tr, 0, text.constData(), 3, nullptr);
    Check(st);
}

// If the commit fails, Check throws before the handle is cleared, so the transaction can still be
// rolled back through it.
void Commit(TrHandle* tr)
{
    ISC_STATUS_ARRAY st;
    ++gEngineCalls;
    isc_commit_transaction(st, tr);
    Check(st);
    *tr = 0;
}

void Rollback(TrHandle* tr)
{
    ISC_STATUS_ARRAY st;
    ++gEngineCalls;
    isc_rollback_transaction(st, tr);
    Check(st);
    *tr = 0;
}

// For cleanup, where another error may already be on its way: a failed rollback is ignored and the
// handle is cleared in any case. A zero handle is left alone, so it may follow a Commit that
// succeeded.
void RollbackQuietly(TrHandle* tr)
{
    if (!*tr) return;
    ISC_STATUS_ARRAY st;
    ++gEngineCalls;
    isc_rollback_transaction(st, tr);
    *tr = 0;
}

// Throws EFirebirdError if the vector holds an error, and returns otherwise. An error is a first
// element of 1 with a non-zero code after it, so a vector carrying only warnings passes.
void Check(const intptr_t* status, const char*)
{
    if (!(status[0] == 1 && status[1])) return;
    std::vector<long> codes;
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        // Entries are a kind followed by one value, except isc_arg_cstring, which has a length and
        // a pointer. Skipping the wrong number would read a value as a kind and lose the end
        // marker.
        ISC_STATUS kind = *p++;
        if (kind == isc_arg_gds) codes.push_back(long(*p));
        if (kind == isc_arg_cstring) p += 2;
        else p += 1;
    }
    long sqlCode = isc_sqlcode(status);
    QStringList lines;
    char buf[1024];
    // fb_interpret moves this pointer on with each call and returns 0 when the messages run out,
    // so it works on a copy and status itself stays put.
    const ISC_STATUS* pv = status;
    while (fb_interpret(buf, sizeof buf, &pv) > 0) lines << QString::fromUtf8(buf);
    QString message = lines.join(QLatin1Char('\n'));
    // The first engine code is passed as the main one, with 0 if there is none, and the full list
    // goes along so that a handler can look for a code further down the chain.
    throw EFirebirdError(message, int(sqlCode), codes.empty() ? 0 : codes.front(), codes);
}

} // namespace fb
