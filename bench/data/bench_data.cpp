// Overhead of the dataset layer over the raw client API: a 100,000-row fetch of ten columns and
// 10,000 prepared primary-key lookups, both in the same process on the same database.

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <benchmark/benchmark.h>
#include <ibase.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kLookups = 10000;

QString gPath;

void Check(const ISC_STATUS* st)
{
    if (st[0] == 1 && st[1]) {
        char buf[512];
        const ISC_STATUS* p = st;
        fb_interpret(buf, sizeof buf, &p);
        throw std::runtime_error(buf);
    }
}

void CreateData(const QString& path)
{
    TDatabase db;
    db.Params << "SERVER NAME=" + path;
    db.CreateDatabase();
    db.ExecDirect("CREATE TABLE BENCH (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), CIDADE VARCHAR(40), "
                  "QTDE DOUBLE PRECISION, VALOR NUMERIC(15,2), DT TIMESTAMP, CODIGO BIGINT, UF CHAR(2), "
                  "ATIVO VARCHAR(1), OBS VARCHAR(100))");
    db.ExecDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
                  "INSERT INTO BENCH VALUES (:I, 'Cliente número ' || :I, 'São Paulo', :I * 1.5, :I / 7.0, "
                  "DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 00:00:00'), :I * 1000, 'SP', 'S', "
                  "'observação ' || :I); I = I + 1; END END");
    db.Close();
}

// ---- raw client API ----------------------------------------------------------------------------

struct Raw {
    isc_db_handle db = 0;
    isc_tr_handle tr = 0;
    Raw()
    {
        ISC_STATUS_ARRAY st;
        QByteArray p = gPath.toUtf8();
        char dpb[] = {isc_dpb_version1, isc_dpb_user_name, 6, 'S', 'Y', 'S', 'D', 'B', 'A',
                      isc_dpb_lc_ctype, 4, 'U', 'T', 'F', '8'};
        isc_attach_database(st, 0, p.constData(), &db, sizeof dpb, dpb);
        Check(st);
        static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                                   isc_tpb_wait};
        isc_start_transaction(st, &tr, 1, &db, sizeof tpb, tpb);
        Check(st);
    }
    ~Raw()
    {
        ISC_STATUS_ARRAY st;
        isc_commit_transaction(st, &tr);
        isc_detach_database(st, &db);
    }
};

struct RawStatement {
    isc_stmt_handle stmt = 0;
    XSQLDA* out = nullptr;
    XSQLDA* in = nullptr;
    std::vector<char> buf;
    std::vector<short> inds;
    RawStatement(Raw& r, const char* sql)
    {
        ISC_STATUS_ARRAY st;
        isc_dsql_allocate_statement(st, &r.db, &stmt);
        Check(st);
        out = static_cast<XSQLDA*>(calloc(1, XSQLDA_LENGTH(10)));
        out->version = SQLDA_VERSION1;
        out->sqln = 10;
        isc_dsql_prepare(st, &r.tr, &stmt, 0, sql, 3, out);
        Check(st);
        size_t size = 0;
        for (int i = 0; i < out->sqld; ++i) size += size_t(out->sqlvar[i].sqllen) + 10;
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
        in = static_cast<XSQLDA*>(calloc(1, XSQLDA_LENGTH(1)));
        in->version = SQLDA_VERSION1;
        in->sqln = 1;
        isc_dsql_describe_bind(st, &stmt, 1, in);
        Check(st);
    }
    ~RawStatement()
    {
        ISC_STATUS_ARRAY st;
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
        free(out);
        free(in);
    }
    // Reads every column into a native value, as a caller of the raw API would.
    void ReadRow(int64_t& sink, double& dsink, qsizetype& ssink)
    {
        for (int i = 0; i < out->sqld; ++i) {
            XSQLVAR& v = out->sqlvar[i];
            if (*v.sqlind < 0) continue;
            switch (v.sqltype & ~1) {
            case SQL_VARYING: {
                short len;
                memcpy(&len, v.sqldata, 2);
                ssink += QString::fromUtf8(v.sqldata + 2, len).size();
                break;
            }
            case SQL_TEXT: ssink += QString::fromUtf8(v.sqldata, v.sqllen).size(); break;
            case SQL_LONG: { int32_t x; memcpy(&x, v.sqldata, 4); sink += x; break; }
            case SQL_INT64: {
                int64_t x;
                memcpy(&x, v.sqldata, 8);
                if (v.sqlscale) dsink += double(x) / 100.0;
                else sink += x;
                break;
            }
            case SQL_DOUBLE: { double x; memcpy(&x, v.sqldata, 8); dsink += x; break; }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts;
                memcpy(&ts, v.sqldata, sizeof ts);
                dsink += double(ts.timestamp_date) + ts.timestamp_time / 864000000.0;
                break;
            }
            default: break;
            }
        }
    }
};

double RawFetch()
{
    Raw r;
    RawStatement s(r, "SELECT ID, NOME, CIDADE, QTDE, VALOR, DT, CODIGO, UF, ATIVO, OBS FROM BENCH");
    ISC_STATUS_ARRAY st;
    isc_dsql_execute(st, &r.tr, &s.stmt, 1, nullptr);
    Check(st);
    int64_t sink = 0;
    double dsink = 0;
    qsizetype ssink = 0;
    int n = 0;
    while (isc_dsql_fetch(st, &s.stmt, 1, s.out) == 0) {
        s.ReadRow(sink, dsink, ssink);
        ++n;
    }
    benchmark::DoNotOptimize(sink);
    benchmark::DoNotOptimize(dsink);
    benchmark::DoNotOptimize(ssink);
    return n;
}

double RawLookups()
{
    Raw r;
    RawStatement s(r, "SELECT ID, NOME, CIDADE, QTDE, VALOR, DT, CODIGO, UF, ATIVO, OBS FROM BENCH WHERE ID = ?");
    int32_t key = 0;
    short ind = 0;
    s.in->sqlvar[0].sqltype = SQL_LONG | 1;
    s.in->sqlvar[0].sqldata = reinterpret_cast<char*>(&key);
    s.in->sqlvar[0].sqlind = &ind;
    int64_t sink = 0;
    double dsink = 0;
    qsizetype ssink = 0;
    ISC_STATUS_ARRAY st;
    for (int i = 0; i < kLookups; ++i) {
        key = 1 + (i * 7919) % kRows;
        isc_dsql_execute(st, &r.tr, &s.stmt, 1, s.in);
        Check(st);
        while (isc_dsql_fetch(st, &s.stmt, 1, s.out) == 0) s.ReadRow(sink, dsink, ssink);
        isc_dsql_free_statement(st, &s.stmt, DSQL_close);
    }
    benchmark::DoNotOptimize(sink);
    return kLookups;
}

// ---- the layer ---------------------------------------------------------------------------------

void ReadFields(TQuery& q, int64_t& sink, double& dsink, qsizetype& ssink)
{
    sink += q.Fields(0)->AsInteger();
    ssink += q.Fields(1)->AsString().size();
    ssink += q.Fields(2)->AsString().size();
    dsink += q.Fields(3)->AsFloat();
    dsink += q.Fields(4)->AsFloat();
    dsink += q.Fields(5)->AsDateTime();
    sink += q.Fields(6)->AsLargeInt();
    ssink += q.Fields(7)->AsString().size();
    ssink += q.Fields(8)->AsString().size();
    ssink += q.Fields(9)->AsString().size();
}

double LayerFetch()
{
    TDatabase db;
    db.Params << "SERVER NAME=" + gPath;
    db.Open();
    TQuery q(&db);
    q.SQL.Add("SELECT ID, NOME, CIDADE, QTDE, VALOR, DT, CODIGO, UF, ATIVO, OBS FROM BENCH");
    q.Open();
    int64_t sink = 0;
    double dsink = 0;
    qsizetype ssink = 0;
    for (; !q.Eof(); q.Next()) ReadFields(q, sink, dsink, ssink);
    benchmark::DoNotOptimize(sink);
    return q.RecordCount();
}

double LayerLookups(bool explicitTransaction)
{
    TDatabase db;
    db.Params << "SERVER NAME=" + gPath;
    db.Open();
    if (explicitTransaction) db.StartTransaction();
    TQuery q(&db);
    q.SQL.Add("SELECT ID, NOME, CIDADE, QTDE, VALOR, DT, CODIGO, UF, ATIVO, OBS FROM BENCH WHERE ID = :ID");
    q.Prepare();
    int64_t sink = 0;
    double dsink = 0;
    qsizetype ssink = 0;
    for (int i = 0; i < kLookups; ++i) {
        q.Close();
        q.ParamByName("ID").SetAsInteger(1 + (i * 7919) % kRows);
        q.Open();
        ReadFields(q, sink, dsink, ssink);
    }
    if (explicitTransaction) db.Commit();
    benchmark::DoNotOptimize(sink);
    return kLookups;
}

double BestOf(int runs, const std::function<double()>& work)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        work();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, ms);
    }
    return best;
}

void BM_RawFetch(benchmark::State& s) { for (auto _ : s) RawFetch(); }
void BM_LayerFetch(benchmark::State& s) { for (auto _ : s) LayerFetch(); }
void BM_RawLookups(benchmark::State& s) { for (auto _ : s) RawLookups(); }
void BM_LayerLookups(benchmark::State& s) { for (auto _ : s) LayerLookups(true); }
BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerLookups)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    data::UseEngineRoot(dir.path() + "/engine");
    gPath = dir.path() + "/bench.fdb";
    try {
        CreateData(gPath);
        double rawFetch = BestOf(3, RawFetch), layerFetch = BestOf(3, LayerFetch);
        double rawLookups = BestOf(3, RawLookups), layerLookups = BestOf(3, [] { return LayerLookups(true); });
        double autoCommit = BestOf(1, [] { return LayerLookups(false); });
        std::printf("fetch %d rows x 10 columns: raw %.1f ms, layer %.1f ms, ratio %.2f (target <= 1.5)\n", kRows,
                    rawFetch, layerFetch, layerFetch / rawFetch);
        std::printf("%d prepared key lookups:     raw %.1f ms, layer %.1f ms, ratio %.2f (target <= 1.5)\n",
                    kLookups, rawLookups, layerLookups, layerLookups / rawLookups);
        std::printf("  the same lookups with a transaction per statement (auto-commit): %.1f ms\n", autoCommit);
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (argc > 1 || qEnvironmentVariableIsSet("MIRAV_BENCH_ALL")) benchmark::RunSpecifiedBenchmarks();
    return 0;
}
