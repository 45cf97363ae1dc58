// Overhead of the dataset layer over the raw client API, in the same process on the same database:
// fetches of 10k, 100k and 1M rows of ten columns (time, time to the first row, memory held), key
// lookups in auto-commit and in one transaction, a table filter against the same WHERE, cached
// appends, and a cold first open in a fresh process. Medians of interleaved runs.

#include "bench/RawSqlda.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <ibase.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Builds a database in a temporary folder and times the same work through the raw isc_ calls and
// through TDatabase, TQuery and TTable. main sets gPath, fills BENCH and BENCH_SRC, copies the
// latter into one table per size, then prints medians and ratios of alternating runs. gTable tells
// the sized fetches which table to read, so it must be set before they run. For the cold figures
// the program starts itself again with --cold, a branch that only reads the database its parent
// made. Google Benchmark runs last, on the same database.
constexpr int kRows = 100000;
// Lookups per run, the same for both sides, so their total times compare directly.
constexpr int kLookups = 10000;

// Set in main before anything connects; every connection here, raw or layer, opens this path.
QString gPath;

// A status vector that starts with 1 and a nonzero code holds an error. fb_interpret moves the
// pointer it is given, hence the copy p, and it is called once, so the exception carries the first
// message of the chain.
void Check(const ISC_STATUS* st)
{
    if (st[0] == 1 && st[1]) {
        char buf[512];
        const ISC_STATUS* p = st;
        fb_interpret(buf, sizeof buf, &p);
        throw std::runtime_error(buf);
    }
}

// The 100000 in the block must stay equal to kRows: the lookups draw keys from 1 to kRows and
// expect each to exist.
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
    // Attaches and starts the one transaction that all statements on this connection share. The
    // raw fetches build a new Raw per call, so their times include the attachment, as those of the
    // layer do.
    Raw()
    {
        ISC_STATUS_ARRAY st;
        QByteArray p = gPath.toUtf8();
        // After the version byte, each item is a tag, the length of its value and the value: 6 and
        // 4 count the characters that follow them and must change with them. The UTF8 character
        // set is what lets ReadRow decode text with fromUtf8.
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
        // The transaction ends before the detach, because the engine refuses to detach while one
        // is active.
        isc_commit_transaction(st, &tr);
        isc_detach_database(st, &db);
    }
};

// A prepared statement with its row buffers. It must be destroyed before the Raw it was made on,
// since dropping it needs the live connection; callers get that by declaring it after the Raw.
// Copying one would free its handle and descriptors twice.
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
        // Ten is the column count of the SELECTs used here; a wider one needs a larger descriptor.
        out = benchraw::NewSqlda(10);
        isc_dsql_prepare(st, &r.tr, &stmt, 0, sql, 3, out);
        Check(st);
        // Gives each column its place in buf and sets the nullable bit of its type, which is why
        // the readers mask that bit off before they compare types.
        benchraw::BindOutput(out, buf, inds);
        in = benchraw::NewSqlda(1);
        // Fills in the parameter's type and length. RawLookups later replaces the type and the
        // pointers but keeps this length, 4 bytes for the INTEGER key.
        isc_dsql_describe_bind(st, &stmt, 1, in);
        Check(st);
    }
    ~RawStatement()
    {
        ISC_STATUS_ARRAY st;
        // DSQL_drop releases the statement itself, where DSQL_close ends only its cursor. The
        // descriptors come from calloc, so free gives them back.
        isc_dsql_free_statement(st, &stmt, DSQL_drop);
        free(out);
        free(in);
    }
    // Reads every column into a native value, as a caller of the raw API would.
    void ReadRow(int64_t& sink, double& dsink, qsizetype& ssink)
    {
        for (int i = 0; i < out->sqld; ++i) {
            XSQLVAR& v = out->sqlvar[i];
            // A negative indicator marks a null; the column's bytes then mean nothing and are
            // skipped.
            if (*v.sqlind < 0) continue;
            switch (v.sqltype & ~1) {
            // The text follows a two-byte length that counts bytes, while ssink counts characters:
            // São Paulo has length 10 and adds 9.
            case SQL_VARYING: {
                short len;
                memcpy(&len, v.sqldata, 2);
                ssink += QString::fromUtf8(v.sqldata + 2, len).size();
                break;
            }
            // Fixed-length text has no length prefix: the whole declared width is read, padding
            // included.
            case SQL_TEXT: ssink += QString::fromUtf8(v.sqldata, v.sqllen).size(); break;
            case SQL_LONG: {
                int32_t x;
                memcpy(&x, v.sqldata, 4);
                sink += x;
                break;
            }
            case SQL_INT64: {
                int64_t x;
                memcpy(&x, v.sqldata, 8);
                // A NUMERIC arrives as an integer with a scale: a VALOR of 1.00 comes as 100 and
                // is divided back to 1.0. The divisor is fixed at two decimals, which fits VALOR,
                // the only scaled column; CODIGO has scale 0 and is added whole.
                if (v.sqlscale) dsink += double(x) / 100.0;
                else sink += x;
                break;
            }
            case SQL_DOUBLE: {
                double x;
                memcpy(&x, v.sqldata, 8);
                dsink += x;
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts;
                memcpy(&ts, v.sqldata, sizeof ts);
                // Days plus the fraction of the day. The time part counts ten-thousandths of a
                // second, 864000000 to a day, so noon is 432000000 and adds 0.5.
                dsink += double(ts.timestamp_date) + ts.timestamp_time / 864000000.0;
                break;
            }
            default: break;
            }
        }
    }
};

// Reads all of BENCH and converts every value, so that the comparison with LayerFetch is of the
// same work and not of bare fetches.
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
    // The fetch returns 0 for each row and 100 after the last.
    while (isc_dsql_fetch(st, &s.stmt, 1, s.out) == 0) {
        s.ReadRow(sink, dsink, ssink);
        ++n;
    }
    // The sums have no other use; without these calls the compiler could drop the conversions
    // being timed.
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
    // The descriptor holds the addresses of key and ind, so the loop changes key alone and each
    // execute reads the new value. Both variables must outlive the loop.
    s.in->sqlvar[0].sqltype = SQL_LONG | 1;
    s.in->sqlvar[0].sqldata = reinterpret_cast<char*>(&key);
    s.in->sqlvar[0].sqlind = &ind;
    int64_t sink = 0;
    double dsink = 0;
    qsizetype ssink = 0;
    ISC_STATUS_ARRAY st;
    for (int i = 0; i < kLookups; ++i) {
        // 7919 shares no factor with 100000, so the 10,000 keys are distinct and scattered: 1,
        // 7920, 15839, and for i = 13, where 102947 wraps round, 2948. LayerLookups uses the same
        // formula and so visits the same rows in the same order.
        key = 1 + (i * 7919) % kRows;
        isc_dsql_execute(st, &r.tr, &s.stmt, 1, s.in);
        Check(st);
        while (isc_dsql_fetch(st, &s.stmt, 1, s.out) == 0) s.ReadRow(sink, dsink, ssink);
        // Closes the cursor but keeps the statement prepared; with the cursor left open the next
        // execute would fail.
        isc_dsql_free_statement(st, &s.stmt, DSQL_close);
    }
    benchmark::DoNotOptimize(sink);
    return kLookups;
}

// ---- the layer ---------------------------------------------------------------------------------

void ReadFields(TQuery& q, int64_t& sink, double& dsink, qsizetype& ssink)
{
    // Positions follow the column order of the SELECT texts, 0 for ID to 9 for OBS, so a change of
    // order there must be made here too. Sums are split by kind as in ReadRow.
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

// Opens its own connection on each call, as RawFetch does, so attaching counts on both sides.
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

// Prepares once and reopens with each key. Without explicitTransaction no transaction is started
// here, and every lookup runs in auto-commit.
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
        // Read without testing Eof, since every key drawn is in the table.
        ReadFields(q, sink, dsink, ssink);
    }
    if (explicitTransaction) db.Commit();
    benchmark::DoNotOptimize(sink);
    return kLookups;
}

// Wall time in milliseconds, including the destructors of whatever work creates, such as a
// connection being closed.
double Ms(const std::function<void()>& work)
{
    auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Takes its own copy to sort, so the caller's order stays. {4, 1, 3} gives 3, {4, 1, 3, 2} gives
// 2.5, and an empty list gives 0.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Medians of two measurements taken alternately, so that load on the machine hits both alike.
std::pair<double, double> Interleaved(int runs, const std::function<double()>& a, const std::function<double()>& b)
{
    std::vector<double> va, vb;
    for (int i = 0; i < runs; ++i) {
        va.push_back(a());
        vb.push_back(b());
    }
    return {Median(va), Median(vb)};
}

// The second number of statm is the resident size in pages; the first is read only to get past it.
// If the file can't be opened or parsed the result is 0.
long RssKiB()
{
    FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, rss = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &rss) != 2) rss = 0;
        std::fclose(f);
    }
    // Pages of 4 KiB: 25600 pages give 102400 KiB.
    return rss * 4;
}

// Must name a table with the columns of kColumns; main and ColdChild switch it between the sizes.
QString gTable = "BENCH";
const char* kColumns = "ID, NOME, CIDADE, QTDE, VALOR, DT, CODIGO, UF, ATIVO, OBS";

// Raw: every row read, bytes of the values counted (what a caller keeping them natively holds).
double RawFetchSized(qint64* bytes, double* firstRowMs)
{
    // The clock starts before the attachment, so the time to the first row covers attaching,
    // preparing and executing too. Either pointer may be null, and that figure is then left out.
    auto t0 = std::chrono::steady_clock::now();
    Raw r;
    QByteArray sql = QStringLiteral("SELECT %1 FROM %2").arg(kColumns, gTable).toUtf8();
    RawStatement s(r, sql.constData());
    ISC_STATUS_ARRAY st;
    isc_dsql_execute(st, &r.tr, &s.stmt, 1, nullptr);
    Check(st);
    int64_t sink = 0;
    double dsink = 0;
    qsizetype ssink = 0;
    qint64 total = 0;
    bool first = true;
    while (isc_dsql_fetch(st, &s.stmt, 1, s.out) == 0) {
        s.ReadRow(sink, dsink, ssink);
        if (first && firstRowMs)
            *firstRowMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        first = false;
        if (bytes)
            for (int i = 0; i < s.out->sqld; ++i) {
                XSQLVAR& v = s.out->sqlvar[i];
                if (*v.sqlind < 0) continue;
                if ((v.sqltype & ~1) == SQL_VARYING) {
                    short len;
                    memcpy(&len, v.sqldata, 2);
                    // Variable text counts its actual bytes, the other types their fixed width: an
                    // ID adds 4, a timestamp 8. Nulls add nothing.
                    total += len;
                } else {
                    total += v.sqllen;
                }
            }
    }
    benchmark::DoNotOptimize(sink);
    if (bytes) *bytes = total;
    return 0;
}

// Memory: `grewKiB` is what the process grew by while the dataset read its rows, the engine's
// page cache and the attachment included; `heldKiB` what closing the dataset gives back (the
// rows it held), with the freed memory handed back to the system before measuring.
double LayerFetchSized(long* heldKiB, double* firstRowMs, long* grewKiB = nullptr)
{
    auto t0 = std::chrono::steady_clock::now();
    // Taken before the connection exists, so that the growth includes it.
    const long before = RssKiB();
    TDatabase db;
    db.Params << "SERVER NAME=" + gPath;
    db.Open();
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT %1 FROM %2").arg(kColumns, gTable));
    q.Open();
    int64_t sink = 0;
    double dsink = 0;
    qsizetype ssink = 0;
    // The first row is read outside the loop to stop the clock after its values are converted. It
    // isn't tested for Eof, so the table must have a row.
    ReadFields(q, sink, dsink, ssink);
    if (firstRowMs)
        *firstRowMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (q.Next(); !q.Eof(); q.Next()) ReadFields(q, sink, dsink, ssink);
    const int count = q.RecordCount();
    if (heldKiB || grewKiB) {
        // Order matters: this reading comes while the rows are still held, the next after the
        // close. With 300000 KiB here and 180000 after, the dataset held 120000.
        const long withRows = RssKiB();
        if (grewKiB) *grewKiB = withRows - before;
        q.Close();
        // The allocator may keep freed memory for itself; without the trim the resident size could
        // stay high and the held figure come out too small.
        malloc_trim(0);
        if (heldKiB) *heldKiB = withRows - RssKiB();
    }
    benchmark::DoNotOptimize(sink);
    return count;
}

void CreateSized(int rows)
{
    TDatabase db;
    db.Params << "SERVER NAME=" + gPath;
    db.Open();
    const QString t = QStringLiteral("BENCH_%1").arg(rows);
    db.ExecDirect(
        QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), CIDADE VARCHAR(40), "
                       "QTDE DOUBLE PRECISION, VALOR NUMERIC(15,2), DT TIMESTAMP, CODIGO BIGINT, UF CHAR(2), "
                       "ATIVO VARCHAR(1), OBS VARCHAR(100))")
            .arg(t));
    // SELECT * relies on both tables having the same columns in the same order. IDs in BENCH_SRC
    // run from 1 without gaps, so ID <= 10000 copies exactly 10,000 rows.
    db.ExecDirect(QStringLiteral("INSERT INTO %1 SELECT * FROM BENCH_SRC WHERE ID <= %2").arg(t).arg(rows));
    db.Close();
}

// Times 5000 appends to a dataset that already holds the given number of rows; 0 matches no ID and
// gives an empty one. Connecting, opening and loading stay outside the clock.
double Appends(int held)
{
    TDatabase db;
    db.Params << "SERVER NAME=" + gPath;
    db.Open();
    TQuery q(&db);
    q.SQL.Add(QStringLiteral("SELECT * FROM BENCH_100000 WHERE ID <= %1").arg(held));
    q.RequestLive = true;
    q.SetCachedUpdates(true);
    q.Open();
    // Going to the last row makes the dataset read all of them before the timing starts.
    q.Last();
    return Ms([&] {
        for (int i = 0; i < 5000; ++i) {
            q.Append();
            // These IDs start above the table's highest, 100000, so none repeats a row already
            // held. The updates stay cached and nothing here applies them, so each run finds the
            // same table.
            q.FieldByName("ID")->SetAsInteger(1000000 + i);
            q.Post();
        }
    });
}

// Both branches count the same 99,900 rows: UF is RJ where the ID divides by 10, and ID > 1000
// leaves out the first 100 of those. The clock covers opening and walking, not the connection.
double FilterLayer(bool filter)
{
    TDatabase db;
    db.Params << "SERVER NAME=" + gPath;
    db.Open();
    return Ms([&] {
        int n = 0;
        if (filter) {
            TTable t(&db);
            t.TableName = "BENCH_1000000";
            t.SetFilter("UF = 'RJ' AND ID > 1000");
            t.SetFiltered(true);
            t.Open();
            for (; !t.Eof(); t.Next()) ++n;
        } else {
            TQuery q(&db);
            q.SQL.Add("SELECT * FROM BENCH_1000000 WHERE UF = 'RJ' AND ID > 1000");
            q.Open();
            for (; !q.Eof(); q.Next()) ++n;
        }
        benchmark::DoNotOptimize(n);
    });
}

// A fresh process: attach, open and read 10k rows; prints its own time since start.
int ColdChild(const QString& which, std::chrono::steady_clock::time_point start)
{
    gTable = "BENCH_10000";
    if (which == "raw") RawFetchSized(nullptr, nullptr);
    else LayerFetchSized(nullptr, nullptr);
    // The parent parses this number from standard output, so nothing else may be printed before
    // it.
    std::printf("%.3f\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return 0;
}

double ColdRun(const char* self, const char* which)
{
    // Gives the child the four arguments main tests for, in the order it reads them. The child
    // reports its own time, so starting the shell and the process isn't counted. Output that isn't
    // a number gives 0.
    QByteArray cmd = QByteArray(self) + " --cold " + which + " " + gPath.toUtf8();
    double ms = 0;
    auto t0 = std::chrono::steady_clock::now();
    if (FILE* p = popen(cmd.constData(), "r")) {
        if (std::fscanf(p, "%lf", &ms) != 1) ms = 0;
        pclose(p);
    }
    (void)t0;
    return ms;
}

void BM_RawFetch(benchmark::State& s)
{
    for (auto _ : s) RawFetch();
}
void BM_LayerFetch(benchmark::State& s)
{
    for (auto _ : s) LayerFetch();
}
void BM_RawLookups(benchmark::State& s)
{
    for (auto _ : s) RawLookups();
}
void BM_LayerLookups(benchmark::State& s)
{
    // In one transaction, as the raw lookups are.
    for (auto _ : s) LayerLookups(true);
}
BENCHMARK(BM_RawFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerFetch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerLookups)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Taken first, so that a cold child's time includes building the application object.
    const auto start = std::chrono::steady_clock::now();
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--cold") {
        gPath = QString::fromLocal8Bit(argv[3]);
        // The parent keeps its engine folder beside the database, so the child finds the same one
        // from the path alone.
        data::UseEngineRoot(QFileInfo(gPath).absolutePath() + "/engine");
        return ColdChild(QString::fromLatin1(argv[2]), start);
    }
    QTemporaryDir dir;
    // Set before the first database is opened, the creation in CreateData included.
    data::UseEngineRoot(dir.path() + "/engine");
    gPath = dir.path() + "/bench.fdb";
    // An unset, non-numeric or non-positive variable reads as no choice and gives 5 runs.
    const int runs =
        qEnvironmentVariableIntValue("MIRAV_BENCH_RUNS") > 0 ? qEnvironmentVariableIntValue("MIRAV_BENCH_RUNS") : 5;
    try {
        CreateData(gPath);
        {
            // The block closes this connection before CreateSized opens its own to copy from the
            // table.
            TDatabase db;
            db.Params << "SERVER NAME=" + gPath;
            db.Open();
            db.ExecDirect(
                "CREATE TABLE BENCH_SRC (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(60), CIDADE VARCHAR(40), "
                "QTDE DOUBLE PRECISION, VALOR NUMERIC(15,2), DT TIMESTAMP, CODIGO BIGINT, UF CHAR(2), "
                "ATIVO VARCHAR(1), OBS VARCHAR(100))");
            // Same rows as BENCH but a million of them, with every tenth UF set to RJ to give the
            // filter something to find.
            db.ExecDirect("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1000000) DO BEGIN "
                          "INSERT INTO BENCH_SRC VALUES (:I, 'Cliente número ' || :I, 'São Paulo', :I * 1.5, :I / 7.0, "
                          "DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 00:00:00'), :I * 1000, "
                          "IIF(MOD(:I, 10) = 0, 'RJ', 'SP'), 'S', 'observação ' || :I); I = I + 1; END END");
        }
        for (int n : {10000, 100000, 1000000}) CreateSized(n);
        std::printf("medians of %d interleaved runs (raw client, then layer, alternating)\n", runs);
        for (int n : {10000, 100000, 1000000}) {
            gTable = QStringLiteral("BENCH_%1").arg(n);
            qint64 bytes = 0;
            std::vector<double> rawFirst, layerFirst, held, grew;
            // Interleaved returns only the total times; the lambdas collect the other figures on
            // the side, one entry per run.
            auto [raw, layer] = Interleaved(
                runs,
                [&] {
                    double f = 0;
                    double ms = Ms([&] { RawFetchSized(&bytes, &f); });
                    rawFirst.push_back(f);
                    return ms;
                },
                [&] {
                    double f = 0;
                    long h = 0, g = 0;
                    double ms = Ms([&] { LayerFetchSized(&h, &f, &g); });
                    layerFirst.push_back(f);
                    held.push_back(double(h));
                    grew.push_back(double(g));
                    return ms;
                });
            std::printf("fetch %7d rows: raw %8.1f ms, layer %8.1f ms, ratio %.2f (target <= 1.3)\n", n, raw, layer,
                        layer / raw);
            std::printf("  first row: raw %.2f ms, layer %.2f ms, ratio %.2f (target <= 2)\n", Median(rawFirst),
                        Median(layerFirst), Median(layerFirst) / Median(rawFirst));
            // held is in KiB and bytes in bytes, hence the different factors: 2048 KiB held for
            // 1048576 bytes prints 2.0 MiB, 1.0 MiB and ratio 2.00.
            std::printf("  memory held by the dataset: %.1f MiB for %.1f MiB of row data, ratio %.2f (target <= 2)\n",
                        Median(held) / 1024.0, bytes / 1048576.0, Median(held) * 1024.0 / double(bytes));
            std::printf("  the process grew by %.1f MiB while reading (the engine's page cache included), ratio %.2f\n",
                        Median(grew) / 1024.0, Median(grew) * 1024.0 / double(bytes));
        }
        gTable = "BENCH";
        auto [rawLk, layerLk] = Interleaved(
            runs, [] { return Ms([] { RawLookups(); }); }, [] { return Ms([] { LayerLookups(true); }); });
        // The single-transaction lookups are measured again rather than reused, so that both sides
        // of this ratio alternate under the same load.
        auto [autoLk, txLk] = Interleaved(
            runs, [] { return Ms([] { LayerLookups(false); }); }, [] { return Ms([] { LayerLookups(true); }); });
        std::printf("%d key lookups: raw %.1f ms, layer in one transaction %.1f ms, ratio %.2f\n", kLookups, rawLk,
                    layerLk, layerLk / rawLk);
        std::printf("  auto-commit %.1f ms against one transaction %.1f ms, ratio %.2f (target <= 2)\n", autoLk, txLk,
                    autoLk / txLk);
        auto [filt, where] = Interleaved(
            runs, [] { return FilterLayer(true); }, [] { return FilterLayer(false); });
        std::printf("filter on a 1M-row table: %.1f ms, the same WHERE in SQL %.1f ms, ratio %.2f (target <= 1.5)\n",
                    filt, where, filt / where);
        auto [emptyAp, fullAp] = Interleaved(
            runs, [] { return Appends(0); }, [] { return Appends(100000); });
        std::printf("5000 cached appends: to an empty dataset %.1f ms, to one holding 100k rows %.1f ms, ratio %.2f\n",
                    emptyAp, fullAp, fullAp / emptyAp);
        auto [coldRaw, coldLayer] = Interleaved(
            runs, [&] { return ColdRun(argv[0], "raw"); }, [&] { return ColdRun(argv[0], "layer"); });
        std::printf("cold first open in a fresh process (10k rows): raw %.1f ms, layer %.1f ms, ratio %.2f\n", coldRaw,
                    coldLayer, coldLayer / coldRaw);
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Reached only if the comparisons above didn't throw. The temporary folder lives until main
    // returns, so gPath is still valid for these runs.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
