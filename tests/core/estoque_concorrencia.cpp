// Several stations moving one product's stock at once (real processes on one database file): a
// row another station holds is waited for a bounded time and the move runs again, so every move
// is committed; a row held for longer than that gives the cashier a message that says what is busy.

#include "CoreFixture.h"
#include "core/DadosEstoque.h"
#include "platform/data/FBClient.h"
#include "platform/data/FBError.h"
#include "platform/data/LockRetry.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <memory>

namespace {

void AddProduct(TDatabase* db, int code, double stock)
{
    db->ExecSQL("insert into produtos (cod_produto,nome_produto,status,qt_estoque,qt_und) values (?,?,'ATIVO',?,1)",
                {code, QStringLiteral("P%1").arg(code), stock});
}

double Stock(TDatabase* db, int code)
{
    return db->QueryValue("select qt_estoque from produtos where cod_produto=?", {code}).toDouble();
}

TEST(EstoqueConcorrencia, SeveralStationsMovingOneProductCommitEveryMove)
{
    constexpr int kMoves = 1000;
    // Each move waits at most the lock time-out per run that found the row held, and a pause per run
    // that met a committed change, for every run the retry allows.
    const data::TLockRetry policy;
    const qint64 bound = qint64(policy.Attempts) * (TDatabase::kDefaultLockTimeoutSeconds * 1000 + policy.MaxPauseMs) +
                         qint64(policy.ConflictAttempts) * policy.MaxPauseMs;
    for (int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        auto tdb = TestDatabase::Create();
        AddProduct(tdb->Database(), 1, 0);
        std::vector<std::unique_ptr<QProcess>> procs;
        for (int i = 0; i < stations; ++i) {
            procs.push_back(std::make_unique<QProcess>());
            procs.back()->start(CORE_STOCK_MOVER, {tdb->Path(), "1", QString::number(kMoves)});
        }
        int committed = 0;
        for (auto& p : procs) {
            ASSERT_TRUE(p->waitForFinished(240000));
            const QString out = QString::fromUtf8(p->readAllStandardOutput()).trimmed();
            ASSERT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            static const QRegularExpression re("committed=(\\d+) busy=(\\d+) maxms=(\\d+)");
            const auto m = re.match(out);
            ASSERT_TRUE(m.hasMatch()) << out.toStdString();
            EXPECT_EQ(m.captured(1).toInt(), kMoves) << out.toStdString();
            EXPECT_EQ(m.captured(2).toInt(), 0) << out.toStdString();
            EXPECT_LE(m.captured(3).toLongLong(), bound) << out.toStdString();
            committed += m.captured(1).toInt();
            std::printf("%d stations: %s\n", stations, qPrintable(out));
        }
        EXPECT_EQ(committed, stations * kMoves);
        EXPECT_DOUBLE_EQ(Stock(tdb->Database(), 1), stations * kMoves);
    }
}

TEST(EstoqueConcorrencia, ARowHeldLongerThanTheRetriesGiveNamesTheProductAndWritesNothing)
{
    auto tdb = TestDatabase::Create();
    AddProduct(tdb->Database(), 7, 10);
    TDatabase holder;
    holder.Params = tdb->Params();
    holder.StartTransaction();
    holder.ExecSQL("update produtos set min_estoque=1 where cod_produto=7");

    TDatabase station;
    station.Params = tdb->Params();
    // The engine counts a lock time-out on a clock of whole seconds: a time-out of 2 s waits more
    // than one second and at most two.
    station.Params << "LOCK TIMEOUT=2";
    DadosEstoque::TProductMove m;
    m.Product = 7;
    m.Quantity = -2;
    QElapsedTimer t;
    t.start();
    try {
        DadosEstoque::MoveProduct(station, m);
        ADD_FAILURE() << "moved a held row";
    } catch (const data::ERowBusy& e) {
        EXPECT_EQ(e.Message(), "O produto 7 está sendo alterado em outra estação. Tente novamente.");
    }
    const data::TLockRetry policy;
    EXPECT_LE(t.elapsed(), policy.Attempts * (2000 + policy.MaxPauseMs) + 1000);
    EXPECT_GE(t.elapsed(), policy.Attempts * 1000); // each run did wait, more than a second each
    EXPECT_FALSE(station.InTransaction());
    holder.Rollback();
    EXPECT_DOUBLE_EQ(Stock(tdb->Database(), 7), 10);

    // The same body inside the caller's transaction runs once: the caller's retry owns it.
    station.StartTransaction();
    holder.StartTransaction();
    holder.ExecSQL("update produtos set min_estoque=2 where cod_produto=7");
    data::TLockRetryStats stats;
    EXPECT_THROW(data::RunWithLockRetry(
                     station, "venda", data::BusyMessage("O produto 7"), [&] { DadosEstoque::MoveProduct(station, m); },
                     {}, &stats),
                 EFirebirdError);
    EXPECT_EQ(stats.Attempts, 1);
    station.Rollback();
    holder.Rollback();
}

TEST(EstoqueConcorrencia, AConflictRunsTheWholeBodyAgainAndKeepsOneCopyOfItsWrites)
{
    auto tdb = TestDatabase::Create();
    TDatabase* db = tdb->Database();
    AddProduct(db, 1, 10);
    AddProduct(db, 2, 10);
    TDatabase holder;
    holder.Params = tdb->Params();
    holder.StartTransaction();
    holder.ExecSQL("update produtos set min_estoque=1 where cod_produto=2");
    db->SetParamValue("LOCK TIMEOUT", "1");
    int runs = 0;
    data::TLockRetryStats stats;
    data::RunWithLockRetry(
        *db, "venda", data::BusyMessage("O produto 2"),
        [&] {
            ++runs;
            db->ExecSQL("update produtos set qt_estoque=qt_estoque-1 where cod_produto=1");
            if (runs == 2) holder.Commit(); // the other station lets go while this run waits
            db->ExecSQL("update produtos set qt_estoque=qt_estoque-1 where cod_produto=2");
        },
        {}, &stats);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(stats.Conflicts, 1);
    EXPECT_DOUBLE_EQ(Stock(db, 1), 9); // the first run's write was rolled back with it
    EXPECT_DOUBLE_EQ(Stock(db, 2), 9);

    // Any other error is not run again.
    runs = 0;
    EXPECT_THROW(data::RunWithLockRetry(*db, "venda", "ocupado",
                                        [&] {
                                            ++runs;
                                            db->ExecSQL(
                                                "update produtos set qt_estoque=qt_estoque-1 where cod_produto=1");
                                            db->ExecSQL("insert into produtos (cod_produto) values (null)");
                                        }),
                 EFirebirdError);
    EXPECT_EQ(runs, 1);
    EXPECT_DOUBLE_EQ(Stock(db, 1), 9);
}

TEST(EstoqueConcorrencia, AMoveAnsweredWithNoRowWhileItsRowIsThereRunsAgain)
{
    // Under several stations on one row the engine once answered a move's update with no row
    // changed and no error although the row was there. A second connection gives that answer on
    // purpose: just before the update runs it takes the row out of the update's reach (another
    // key) and puts it back before the station's next statement.
    struct TCase {
        const char* name;
        bool ownTransaction;
        int hiddenRuns; // updates that find no row
        int moved;      // what the move returns; 0 when it gives up
    };
    const DadosEstoque::TProductMove m = [] {
        DadosEstoque::TProductMove move;
        move.Product = 7;
        move.Quantity = -2;
        return move;
    }();
    const QString update = DadosEstoque::MoveStatement(m).Sql;
    for (const TCase& c : {TCase{"own transaction", true, 1, 1}, TCase{"caller's transaction", false, 1, 1},
                           TCase{"never reached", true, 1000, 0}}) {
        SCOPED_TRACE(c.name);
        auto tdb = TestDatabase::Create();
        AddProduct(tdb->Database(), 7, 10);
        TDatabase other;
        other.Params = tdb->Params();
        TDatabase station;
        station.Params = tdb->Params();
        station.Open();
        bool inside = false, away = false;
        int hidden = 0;
        struct TRecorder {
            ~TRecorder() { fb::SetStatementRecorder(nullptr); }
        } stop;
        fb::SetStatementRecorder([&](const QString& sql, const QVariantList&) {
            if (inside) return; // the second connection's own statements
            inside = true;
            if (away) {
                other.ExecSQL("update produtos set cod_produto=7 where cod_produto=-7");
                away = false;
            }
            if (sql == update && hidden < c.hiddenRuns) {
                other.ExecSQL("update produtos set cod_produto=-7 where cod_produto=7");
                away = true;
                ++hidden;
            }
            inside = false;
        });
        int moved = 0;
        bool busy = false;
        try {
            if (!c.ownTransaction) station.StartTransaction();
            moved = DadosEstoque::MoveProduct(station, m);
            if (!c.ownTransaction) station.Commit();
        } catch (const data::ERowBusy& e) {
            busy = true;
            EXPECT_EQ(e.Message(), "O produto 7 está sendo alterado em outra estação. Tente novamente.");
        }
        EXPECT_EQ(busy, c.moved == 0); // a move that could not reach its row says so
        fb::SetStatementRecorder(nullptr);
        if (away) other.ExecSQL("update produtos set cod_produto=7 where cod_produto=-7");
        if (station.InTransaction()) station.Rollback();
        EXPECT_EQ(moved, c.moved);
        EXPECT_GE(hidden, 1);
        EXPECT_DOUBLE_EQ(Stock(tdb->Database(), 7), 10 - 2 * c.moved);
    }
}

} // namespace
