// Two stations on a real Firebird server (the private instance the test run starts) recording
// sales and settling their instalments at the same time: every money row is written once under a
// key of its own, and each register's total is the sum of the movements its station made.

#include "MoneyRowsSale.h"
#include "db/testing/TestDatabase.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "platform/data/DBTables.h"
#include "pos/cadFecharVendaGrava.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using rtl::Currency;

QString ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
}

constexpr int kSales = 8; // per station

int SaleOf(int station, int i) { return 5000 + 100 * station + i; }

void RecordSale(TDatabase& db, int station, int sale)
{
    moneyrowssale::InsertSale(db, sale, station);
    cadFecharVendaGrava::TClosing c = moneyrowssale::CashCardAndTwoInstalments(db, sale, station);
    cadFecharVendaGrava::Record(db, c);
}

void SettleFirstInstalment(TDatabase& db, int station, int sale)
{
    const int first =
        db.QueryValue(QStringLiteral("SELECT MIN(REC_CODIGO) FROM RECEBER WHERE NOTA_FISCAL = ? AND BO_RECEBIDA = 'N'"),
                      {sale})
            .toInt();
    BaixaReceberGrava::TBaixa b;
    b.Origem = BaixaReceberGrava::Origem::Manual;
    b.RecCodigo = first;
    b.Parcela = Currency(30);
    b.Receber = Currency(30);
    b.Dinheiro = Currency(30);
    b.DtPgto = rtl::EncodeDate(2026, 3, 11) + 0.5;
    b.UsuarioRecebeu = 7;
    BaixaReceberGrava::TAmbiente amb;
    amb.Usuario = 7;
    amb.Ecf = station;
    amb.Agora = b.DtPgto;
    BaixaReceberGrava::Post(db, b, amb);
}

TEST(MoneyRowsServer, TwoStationsRecordAndSettleAtOnceAndEveryRowIsThereOnce)
{
    const QString folder = qEnvironmentVariable("MIRAV_TEST_FBSERVER");
    if (folder.isEmpty()) GTEST_SKIP() << "sem servidor de teste (rode pelo ctest)";
    const QString port = ReadAll(folder + "/port");
    ASSERT_FALSE(port.isEmpty()) << "o servidor de teste não está no ar";
    const QString password = ReadAll(folder + "/sysdba.password");
    QDir().mkpath(folder + "/dados");
    const QString file = folder + "/dados/linhas_dinheiro.fdb";
    QFile::remove(file);
    TestDatabase::CopyTo(TestDatabase::TemplatePath(), file);
    auto connect = [&] {
        auto db = std::make_unique<TDatabase>();
        db->Params << "SERVER NAME=127.0.0.1/" + port + ":" + file << "USER NAME=SYSDBA"
                   << "PASSWORD=" + password;
        db->Open();
        return db;
    };
    {
        auto db = connect();
        db->ExecSQL("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (7, 'OPER1', 'ATIVO')");
        db->ExecSQL(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (5, 'MARIA', 'ATIVO', 0)");
        db->Close();
    }

    // Each station records a sale and settles the first instalment of the one before, so that
    // recordings and settlements of both stations run side by side.
    std::atomic<int> ready{0};
    QString errors[2];
    auto station = [&](int index) {
        try {
            auto db = connect();
            ++ready;
            while (ready.load() < 2) std::this_thread::yield();
            const int ecf = index + 1;
            for (int i = 0; i < kSales; ++i) {
                RecordSale(*db, ecf, SaleOf(ecf, i));
                if (i > 0) SettleFirstInstalment(*db, ecf, SaleOf(ecf, i - 1));
            }
            SettleFirstInstalment(*db, ecf, SaleOf(ecf, kSales - 1));
            db->Close();
        } catch (const std::exception& e) {
            errors[index] = QString::fromUtf8(e.what());
        }
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    ASSERT_TRUE(errors[0].isEmpty()) << errors[0].toStdString();
    ASSERT_TRUE(errors[1].isEmpty()) << errors[1].toStdString();

    auto db = connect();
    auto value = [&](const QString& sql, const QVariantList& params = {}) { return db->QueryValue(sql, params); };
    for (const char* key : {"CAIXA.COD_CAIXA", "CAIXA_BANCO.COD_CAIXA_BANCO", "RECEBER.REC_CODIGO"}) {
        const QString table = QString::fromLatin1(key).section('.', 0, 0),
                      column = QString::fromLatin1(key).section('.', 1);
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT %1) FROM %2").arg(column, table)).toInt(), 0)
            << key;
    }
    for (int ecf : {1, 2}) {
        for (int i = 0; i < kSales; ++i) {
            const int sale = SaleOf(ecf, i);
            SCOPED_TRACE(sale);
            // The payment row and two instalments, the first settled; the sale's cash, the
            // settlement's cash and the card's bank row, each once.
            EXPECT_EQ(value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ?", {sale}).toInt(), 3);
            EXPECT_EQ(value("SELECT COUNT(*) FROM RECEBER WHERE NOTA_FISCAL = ? AND BO_RECEBIDA = 'N'", {sale}).toInt(),
                      1);
            EXPECT_EQ(value("SELECT COUNT(*) FROM CAIXA WHERE NOTA_FISCAL = ?", {sale}).toInt(), 2);
            EXPECT_EQ(value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE NOTA_FISCAL = ?", {sale}).toInt(), 1);
        }
        // The register's total is the sum of its rows: 25 in cash at each sale, 30 at each settlement.
        EXPECT_EQ(Currency(value("SELECT SUM(CREDITO - DEBITO) FROM CAIXA WHERE ECF_CODIGO = ?", {ecf}).toDouble()),
                  Currency(55 * kSales))
            << "register " << ecf;
        EXPECT_EQ(value("SELECT COUNT(*) FROM CAIXA WHERE ECF_CODIGO = ?", {ecf}).toInt(), 2 * kSales)
            << "register " << ecf;
        EXPECT_EQ(Currency(value("SELECT SUM(CREDITO) FROM CAIXA_BANCO WHERE ECF_CODIGO = ?", {ecf}).toDouble()),
                  Currency(15 * kSales))
            << "register " << ecf;
    }
    db->Close();
}

} // namespace
