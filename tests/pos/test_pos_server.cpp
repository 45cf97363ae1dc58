// Two stations of one table group on a real Firebird server (the private instance the test run
// starts): paying sales stored at the same moment never get the same service number.

#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "pos/PdvNumeracao.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

TEST(PosServerNumbers, TwoStationsOfOneGroupGetTwentyAndTwentyOne)
{
    const QString folder = qEnvironmentVariable("MIRAV_TEST_FBSERVER");
    if (folder.isEmpty()) GTEST_SKIP() << "sem servidor de teste (rode pelo ctest)";
    const QString port = ReadAll(folder + "/port");
    ASSERT_FALSE(port.isEmpty()) << "o servidor de teste não está no ar";
    const QString password = ReadAll(folder + "/sysdba.password");
    QDir().mkpath(folder + "/dados");
    const QString file = folder + "/dados/pos_senhas.fdb";
    QFile::remove(file);
    TestDatabase::CopyTo(TestDatabase::TemplatePath(), file);
    auto connect = [&] {
        auto db = std::make_unique<TDatabase>();
        db->Params << "SERVER NAME=127.0.0.1/" + port + ":" + file << "USER NAME=SYSDBA"
                   << "PASSWORD=" + password;
        db->Open();
        return db;
    };

    // Station 1 and station 2 share table group 2; each stores one paying sale, holding its
    // transaction a moment after counting, as a slow store would.
    std::atomic<int> ready{0};
    int numbers[2] = {0, 0};
    QString errors[2];
    auto station = [&](int index) {
        try {
            auto db = connect();
            ++ready;
            while (ready.load() < 2) std::this_thread::yield();
            auto store = PdvNumeracao::Lock(*db, PdvNumeracao::ServiceScope(2, index + 1), "PDV: senha de atendimento");
            const int number = PdvNumeracao::NextServiceNumber(*db, 2, index + 1, QDateTime::currentDateTime());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            db->ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, ECF_CODIGO2, TOTAL_LIQUIDO, SENHA_PAINEL, "
                        "DT_VENDA, ENTRADA_SAIDA) "
                        "VALUES (?, ?, ?, 2, 10, ?, CURRENT_TIMESTAMP, 'SAÍDA')",
                        {9100 + index, 9100 + index, index + 1, number});
            store->Commit();
            numbers[index] = number;
            db->Close();
        } catch (const std::exception& e) {
            errors[index] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    EXPECT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    EXPECT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();
    EXPECT_EQ(std::min(numbers[0], numbers[1]), 20);
    EXPECT_EQ(std::max(numbers[0], numbers[1]), 21);
}

} // namespace
