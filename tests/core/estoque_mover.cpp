// One station of the stock contention test: moves one product's stock by one, N times, each move
// on its own, and prints what it took: "committed=N busy=B conflicts=C maxms=M".

#include "core/DadosEstoque.h"
#include "platform/data/DBTables.h"
#include "platform/data/LockRetry.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) return 2;
    const int product = QString::fromLatin1(argv[2]).toInt();
    const int moves = QString::fromLatin1(argv[3]).toInt();
    try {
        TDatabase db;
        db.Params << QStringLiteral("SERVER NAME=") + QString::fromLocal8Bit(argv[1]);
        db.Open();
        int committed = 0, busy = 0;
        qint64 maxMs = 0;
        DadosEstoque::TProductMove m;
        m.Product = product;
        m.Quantity = 1;
        for (int i = 0; i < moves; ++i) {
            QElapsedTimer t;
            t.start();
            try {
                if (DadosEstoque::MoveProduct(db, m) == 1) ++committed;
            } catch (const data::ERowBusy&) {
                ++busy;
            }
            maxMs = std::max(maxMs, t.elapsed());
        }
        std::printf("committed=%d busy=%d maxms=%lld\n", committed, busy, static_cast<long long>(maxMs));
        db.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
