#pragma once
// The raw client interface as the benchmarks' floors use it: the output buffers laid out column by
// column, the descriptors of typed parameters, a read-only connection and a prepared select read
// to its last row.

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>

#include <ibase.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace benchraw {

// A descriptor with room for columns variables (at least one); free it with free().
inline XSQLDA* NewSqlda(int columns)
{
    const int n = std::max(1, columns);
    auto* d = static_cast<XSQLDA*>(calloc(1, XSQLDA_LENGTH(n)));
    d->version = SQLDA_VERSION1;
    d->sqln = short(n);
    return d;
}

// Points every described column at its own 8-byte aligned slot of buf, with a null indicator.
inline void BindOutput(XSQLDA* out, std::vector<char>& buf, std::vector<short>& inds)
{
    size_t size = 0;
    for (int i = 0; i < out->sqld; ++i) size += size_t(out->sqlvar[i].sqllen) + 16;
    buf.assign(size, 0);
    inds.assign(size_t(out->sqld), 0);
    size_t off = 0;
    for (int i = 0; i < out->sqld; ++i) {
        off = (off + 7) & ~size_t(7);
        out->sqlvar[i].sqldata = buf.data() + off;
        out->sqlvar[i].sqlind = &inds[size_t(i)];
        out->sqlvar[i].sqltype |= 1;
        off += size_t(out->sqlvar[i].sqllen) + 2;
    }
}

// An input descriptor over params, each of the given type, none null.
template <typename T> XSQLDA* BindInput(std::vector<T>& params, std::vector<short>& inds, short type)
{
    const int n = int(params.size());
    XSQLDA* in = NewSqlda(n);
    in->sqld = short(n);
    inds.assign(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        in->sqlvar[i].sqltype = short(type | 1);
        in->sqlvar[i].sqllen = short(sizeof(T));
        in->sqlvar[i].sqldata = reinterpret_cast<char*>(&params[size_t(i)]);
        in->sqlvar[i].sqlind = &inds[size_t(i)];
    }
    return in;
}

// Throws the engine's message when the status vector holds an error.
inline void Check(const ISC_STATUS* st)
{
    if (st[0] == 1 && st[1]) {
        char buf[512];
        const ISC_STATUS* p = st;
        fb_interpret(buf, sizeof buf, &p);
        throw std::runtime_error(buf);
    }
}

// A parameter's date and time to the minute, as the engine stores a timestamp.
inline ISC_TIMESTAMP Timestamp(const QDateTime& when)
{
    struct tm t {};
    t.tm_year = when.date().year() - 1900;
    t.tm_mon = when.date().month() - 1;
    t.tm_mday = when.date().day();
    t.tm_hour = when.time().hour();
    t.tm_min = when.time().minute();
    ISC_TIMESTAMP ts;
    isc_encode_timestamp(&t, &ts);
    return ts;
}

// The statement's named parameters (":name") as '?' in the order they stand, their values as
// timestamps in out; a name without a value throws.
template <typename Params> QByteArray WithTimestamps(QString sql, const Params& params, std::vector<ISC_TIMESTAMP>& out)
{
    static const QRegularExpression name(QStringLiteral(":([A-Za-z][A-Za-z0-9]*)"));
    for (auto m = name.match(sql); m.hasMatch(); m = name.match(sql, m.capturedStart())) {
        const auto it =
            std::find_if(params.begin(), params.end(), [&](const auto& pv) { return pv.first == m.captured(1); });
        if (it == params.end()) throw std::runtime_error("parameter");
        out.push_back(Timestamp(it->second.toDateTime()));
        sql.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("?"));
    }
    return sql.toUtf8();
}

// The database attached as the floors read it (SYSDBA, UTF8) with one read-committed, read-only
// transaction, committed and detached at the end.
struct TReadConnection {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;

    explicit TReadConnection(const QByteArray& path)
    {
        ISC_STATUS_ARRAY st;
        char dpb[] = {isc_dpb_version1,
                      isc_dpb_user_name,
                      6,
                      'S',
                      'Y',
                      'S',
                      'D',
                      'B',
                      'A',
                      isc_dpb_lc_ctype,
                      4,
                      'U',
                      'T',
                      'F',
                      '8'};
        isc_attach_database(st, 0, path.constData(), &db, sizeof dpb, dpb);
        Check(st);
        static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_wait};
        isc_start_transaction(st, &tr, 1, &db, sizeof tpb, tpb);
        Check(st);
    }
    ~TReadConnection()
    {
        ISC_STATUS_ARRAY st;
        isc_commit_transaction(st, &tr);
        isc_detach_database(st, &db);
    }
    TReadConnection(const TReadConnection&) = delete;
    TReadConnection& operator=(const TReadConnection&) = delete;
};

// A select prepared once with its positional parameters, each of the given type.
template <typename T> class TSelect {
public:
    TSelect(isc_db_handle* db, isc_tr_handle* tr, const QByteArray& sql, std::vector<T> params, short type, int columns)
        : params_(std::move(params))
    {
        ISC_STATUS_ARRAY st;
        isc_dsql_allocate_statement(st, db, &stmt_);
        Check(st);
        out_ = NewSqlda(columns);
        isc_dsql_prepare(st, tr, &stmt_, 0, sql.constData(), 3, out_);
        Check(st);
        if (out_->sqld > out_->sqln) throw std::runtime_error("columns");
        BindOutput(out_, buf_, inds_);
        in_ = BindInput(params_, paramInds_, type);
    }
    ~TSelect()
    {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &stmt_, DSQL_drop);
        free(out_);
        free(in_);
    }
    TSelect(const TSelect&) = delete;
    TSelect& operator=(const TSelect&) = delete;

    // Runs it and fetches to the last row, handing each row's descriptor to onRow; the row count.
    template <typename F> int FetchAll(isc_tr_handle* tr, F onRow)
    {
        ISC_STATUS_ARRAY st;
        isc_dsql_execute(st, tr, &stmt_, 1, in_);
        Check(st);
        int n = 0;
        while (isc_dsql_fetch(st, &stmt_, 1, out_) == 0) {
            onRow(*out_);
            ++n;
        }
        isc_dsql_free_statement(st, &stmt_, DSQL_close);
        return n;
    }

private:
    isc_stmt_handle stmt_ = 0;
    XSQLDA* out_ = nullptr;
    XSQLDA* in_ = nullptr;
    std::vector<char> buf_;
    std::vector<short> inds_;
    std::vector<T> params_;
    std::vector<short> paramInds_;
};

} // namespace benchraw
