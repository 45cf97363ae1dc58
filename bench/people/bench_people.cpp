// The customer lookup's two searches over 100,000 customers: a name typed in part and a run of
// digits, each from building the statement to the first rows the list shows (target: under
// 150 ms each).

#include "db/testing/TestDatabase.h"
#include "people/cadBuscaClienteRules.h"
#include "platform/data/DBTables.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fills %1 in the block below as the loop's last value, so the customer codes run from 1 to 100000
// without gaps.
constexpr int kCustomers = 100000;
// Filled in main before the benchmarks run, because RunSearch takes its connection from here.
std::unique_ptr<TestDatabase> gDb;

// The server runs the loop, so a single statement fills both tables. Each value derives from I,
// which makes the names and codes the same on each run: 9 gives MOD 1 and 9 / 8 = 1, hence 'MARIA
// SANTOS 9'. Card expiry alone moves with the current date, from 200 days before it to 190 after.
void CreateCustomers(TDatabase& db)
{
    // Names from a few first names and surnames, some accented, phones, documents and cards.
    db.ExecDirect(
        QStringLiteral(
            "EXECUTE BLOCK AS\n"
            "DECLARE I INTEGER = 1;\n"
            "DECLARE N VARCHAR(60);\n"
            "BEGIN\n"
            "  WHILE (I <= %1) DO\n"
            "  BEGIN\n"
            "    N = DECODE(MOD(I, 8), 0, 'JOSÉ', 1, 'MARIA', 2, 'ANA', 3, 'JOÃO', 4, 'ANTÔNIO', 5, 'FRANCISCA', 6, "
            "'PAULO', 'LUCIANA')\n"
            "        || ' ' || DECODE(MOD(I / 8, 6), 0, 'SILVA', 1, 'SANTOS', 2, 'OLIVEIRA', 3, 'SOUZA', 4, 'LIMA', "
            "'PEREIRA')\n"
            "        || ' ' || I;\n"
            "    INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_CLI_SN, CLI_FOR_SN, "
            "CPF_CNPJ, CARTAO_CODIGO,\n"
            "                          CELULAR, COMANDA_NUMERO)\n"
            "    VALUES (:I, :N, 'LOJA ' || :I, IIF(MOD(:I, 20) = 0, 'INATIVO', 'ATIVO'), 'S', 'N', LPAD(:I * 7919, "
            "11, '0'),\n"
            "            IIF(MOD(:I, 3) = 0, :I, NULL), '(11)9' || LPAD(:I, 8, '0'), IIF(MOD(:I, 50) = 0, :I, NULL));\n"
            "    IF (MOD(I, 10) = 0) THEN\n"
            "      INSERT INTO CAD_CARTEIRINHA (COD_CLIENTE, CARTEIRINHA_NB, CARTEIRINHA_PASSAPORTE, "
            "CARTEIRINHA_VALIDADE)\n"
            "      VALUES (:I, 'N', :I * 3, DATEADD(MOD(:I, 400) - 200 DAY TO CURRENT_DATE));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END")
            .arg(kCustomers));
}

void RunSearch(benchmark::State& state, const QString& text)
{
    TQuery q(gDb->Database());
    cadBuscaClienteRules::TCustomerSearch s;
    s.Text = text;
    s.CustomersOnly = true;
    s.WithPhones = true;
    s.Today = rtl::Date();
    int rows = 0;
    for (auto _ : state) {
        // The previous turn's result is closed before the statement is replaced; the build, the
        // open and this close are all inside the timed loop.
        q.Close();
        cadBuscaClienteRules::ApplyStatement(cadBuscaClienteRules::BuildCustomerSearch(s), q);
        q.Open();
        rows = q.FetchedCount();
        benchmark::DoNotOptimize(rows);
    }
    // Holds the count from the last turn, as each turn overwrites it.
    state.counters["primeiras_linhas"] = rows;
}

// JOSÉ SILVA falls on multiples of 48, such as 144, stored with the accent this text lacks.
void BM_NameSearch(benchmark::State& state) { RunSearch(state, QStringLiteral("JOSE SILVA 1")); }
// Customer 12345 carries these digits as code, as card (it divides by 3) and at the end of the
// phone (11)900012345.
void BM_DigitSearch(benchmark::State& state) { RunSearch(state, QStringLiteral("12345")); }

BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DigitSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    gDb = TestDatabase::Create();
    // Loaded ahead of the run, so the inserts stay out of the timings.
    CreateCustomers(*gDb->Database());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Released here because a global would otherwise outlive app, which ends with main.
    gDb.reset();
    return 0;
}
