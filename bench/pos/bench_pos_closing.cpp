// Recording a closed sale on the embedded database: a 50-line sale paid in cash and by card with an
// extra discount and three instalments, through the recording routine, against its floor: the
// same statements, each prepared once on the client interface, run in one transaction with one
// commit (target: within 2 times). The sale is made outside the timed part of each iteration.

#include "bench/BenchFloor.h"
#include "bench/BenchMain.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/data/StatementCache.h"
#include "pos/cadFecharVendaGrava.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace G = cadFecharVendaGrava;
using rtl::Currency;

namespace {

// Times closing a sale in two ways: through G::Record, from a closing filled in by Closing, and
// through a fixed sequence of prepared statements. Both take the next number from gSale and insert
// that sale with the clock paused, so each closing starts from a sale not yet paid. The amounts
// stand twice, as fields in Closing and as literals and parameters in BM_Floor, so a change on one
// side has to be made on the other or the ratio compares different work. The benchmarks
// dereference gDb unchecked, so it must be set before they run.
constexpr int kLines = 50;
std::unique_ptr<TestDatabase> gDb;
// Shared by both benchmarks and advanced once per iteration, so no two sales get the same number.
// The library may call a benchmark function several times while it settles the iteration count,
// and a counter local to the function would start over and repeat numbers.
int gSale = 1000;

// Leaves a sale of 50 lines at 10 each, 500 gross and net. The insert names no FORMA_PAGAMENTO,
// and the floor's claim matches only a sale where that column is null or blank. Lines are numbered
// from 1 in each sale, so a line is found by sale and number together.
void MakeSale(TDatabase& db, int sale)
{
    TTransactionGuard guard(&db, QStringLiteral("venda"));
    db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, COD_CLIENTE, BO_ORCAMENTO, TOTAL_LIQUIDO, TOTAL_BRUTO, "
               "DESCONTO_PRODUTOS, "
               "NOTA_TOT_REC_PARCIAL, DT_VENDA) VALUES (?, ?, 1, 7, '', ?, ?, 0, 0, '2026-03-01 10:30:00')",
               {sale, sale, kLines * 10.0, kLines * 10.0});
    // Through the statement cache: text run as it stands would empty the cache the routine keeps.
    for (int i = 1; i <= kLines; ++i)
        data::CachedExec(db,
                         "INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_VENDIDO, "
                         "VL_BRUTO, DESCONTO, "
                         "VL_UNIT, JUROS) VALUES (?, ?, 1, 'ITEM', 1, 10, 10, 0, 10, 0)",
                         {i, sale});
    guard.Commit();
}

// Expects the sale to be in the database already. The money has to add up: 500 gross less 20
// discount, 100 cash and 80 card leaves 300, which is three instalments of 100.
G::TClosing Closing(TDatabase& db, int sale)
{
    G::TClosing c;
    c.Sale = sale;
    c.Nf = QString::number(sale);
    c.TotalBruto = kLines * 10;
    c.Ecf = 1;
    c.UserCode = 50;
    c.UserName = "CAIXA";
    c.CashRegisterNumber = "1";
    c.Consumer = 1;
    c.CustomerCode = 7;
    c.SaleCustomer = 7;
    c.InstalmentCount = 3;
    c.InstalmentValue = Currency(100);
    c.FirstDue = rtl::EncodeDate(2026, 3, 1);
    const QDateTime when(QDate(2026, 3, 1), QTime(10, 30));
    // The payment row's key is drawn here, while the clock is paused. The date is the same as the
    // DT_VENDA that MakeSale writes.
    c.Row = {{"REC_CODIGO", int(db.GenId("GEN_RECEBER_ID"))},
             {"NOTA_FISCAL", sale},
             {"NF", QString::number(sale)},
             {"PARCELA", 1},
             {"BO_RECEBIDA", "S"},
             {"COD_CLIENTE", 7},
             {"COD_SETOR", -16},
             {"ECF_CODIGO", 1},
             {"DT_VENDA", when},
             {"DT_PGTO", when}};
    c.Money.Parcela = kLines * 10;
    c.Money.Receber = kLines * 10;
    c.Money.Desconto = 20;
    c.Money.Dinheiro = 100;
    c.Money.CartaoCredito = 80;
    c.StationAccount = 1;
    c.Money.Restante = 300;
    return c;
}

void BM_Closing(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    uint64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int sale = gSale++;
        MakeSale(db, sale);
        G::TClosing c = Closing(db, sale);
        state.ResumeTiming();
        // The count is cumulative, so the difference gives the calls of this closing alone. It is
        // overwritten each time round: the counter reported is that of the last iteration, not a
        // sum or a mean.
        const uint64_t before = data::EngineCalls();
        G::Record(db, c);
        calls = data::EngineCalls() - before;
    }
    state.counters["chamadas"] = double(calls);
}

// The routine's statements for this sale, prepared once: the claim, the payables of an earlier
// attempt, the header, the spread's reads and one update a line, the keys, the lock dates, the
// payment row, the cash and card movements, the three instalments, the summary and the final
// header.
void BM_Floor(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    // This transaction serves only to prepare the statements and is committed before the loop.
    // They stay usable afterwards because a prepared statement belongs to the connection, not to
    // the transaction it was prepared in.
    fb::StartReadOnly(&tr, attachment);
    auto prepare = [&](const char* sql) {
        return std::make_unique<fb::Statement>(attachment, &tr, QString::fromUtf8(sql));
    };
    // Setting a column to itself changes no value but still writes the row, which locks it until
    // the commit. Once the header update has stored 'OUTRO', a second claim on the same sale would
    // match no row.
    const auto claim = prepare("update venda set bo_orcamento=bo_orcamento where nota_fiscal=? and (forma_pagamento is "
                               "null or forma_pagamento='')");
    const auto payables = prepare("DELETE FROM PARCELAS_PAGAR WHERE NOTA_FISCAL = ?");
    const auto header = prepare("update venda set cod_cliente=?, total_juros=?, nota_vlaprazo=?, forma_pagamento=?, "
                                "nr_parcelas=?, dt_1vencimento=?, bo_orcamento='N', "
                                "usuario_codigo=?, status_nota='PDV', nota_cobroujuros=?, desconto_produtos=?, "
                                "total_desconto=?, total_liquido=total_bruto-?, "
                                "dias_vencimento=30, validade_orc=?, dt_venda=? where nota_fiscal=?");
    const auto gross = prepare("select venda.total_bruto from venda where venda.nota_fiscal=?");
    const auto lines = prepare(
        "select vendaitem.cod_vendaitem, vendaitem.qtde, vendaitem.vl_unit, vendaitem.vl_vendido from vendaitem "
        "where vendaitem.nota_fiscal=? and vendaitem.qtdecancelada is null order by vendaitem.cod_vendaitem");
    // The discount is passed twice because both assignments read the row as it was before the
    // update. With 0.4 on a line of 10, desconto goes from 0 to 0.4 and vl_vendido becomes 10 - (0
    // + 0.4) + 0 = 9.6.
    const auto line = prepare("update vendaitem set desconto=coalesce(desconto,0)+?, "
                              "vl_vendido=coalesce(vl_bruto,0)-(coalesce(desconto,0)+?)+"
                              "coalesce(juros,0) where vendaitem.nota_fiscal=? and vendaitem.qtdecancelada is null and "
                              "vendaitem.cod_vendaitem=?");
    const auto receiptKey = prepare("SELECT FIRST 1 CAST(GEN_ID(GEN_RECTO_CODIGO_ID, 1) AS INTEGER) FROM RDB$DATABASE");
    const auto receberKey = prepare("SELECT FIRST 1 CAST(GEN_ID(GEN_RECEBER_ID, 1) AS INTEGER) FROM RDB$DATABASE");
    const auto caixaKey = prepare("SELECT FIRST 1 CAST(GEN_ID(GEN_CAIXA_ID, 1) AS INTEGER) FROM RDB$DATABASE");
    const auto bancoKey = prepare("SELECT FIRST 1 CAST(GEN_ID(GEN_CAIXA_BANCO_ID, 1) AS INTEGER) FROM RDB$DATABASE");
    const auto cashLock =
        prepare("SELECT FIRST 1 DT_BLOQUEIO FROM CONFIGURACOES ORDER BY CONFIGURACOES.COD_CONFIGURACAO");
    const auto accountLock = prepare("SELECT DT_BLOQUEIO FROM CONTAS_EMPRESAS WHERE COD_CONTAS_EMPRESA = ?");
    const auto payment =
        prepare("UPDATE OR INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, NF, PARCELA, BO_RECEBIDA, COD_CLIENTE, "
                "COD_SETOR, ECF_CODIGO, DT_VENDA, DT_PGTO, "
                "DT_VENCIMENTO, DT_PROGRAMACAO, VL_PARCELA, VL_RECEBER, VL_RESTANTE, VL_JUROS, VL_DESCONTO, "
                "VL_REC_DINHEIRO, VL_REC_BANCO, "
                "VL_CARTAO_CREDITO, VL_REC_CHEQUE, VL_REC_CONTRAVALE, VL_REC_OUTROS, VL_REC_CREDCLI, "
                "VL_TROCO_DINHEIRO, VL_TROCO_CONTRAVALE, "
                "VL_TROCO_CREDITO, RECTO_CODIGO, PDV) VALUES "
                "(?,?,?,1,'S',7,-16,1,?,?,?,?,?,?,?,0,?,?,0,?,0,0,0,0,0,0,0,?,'1') MATCHING (REC_CODIGO)");
    const auto cash = prepare("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, USUARIO_CODIGO, ECF_CODIGO, PARCELA, COD_SETOR, "
                              "COD_DEPARTAMENTO, NOTA_FISCAL, "
                              "PDV, COD_CLIENTE, RECTO_CODIGO, DESCRICAO, DEBITO, CREDITO, FORMAPGTO) VALUES "
                              "(?,?,50,1,1,-16,0,?,'1',7,?,?,0,?,?)");
    const auto bank = prepare(
        "INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, COD_CONTAS_EMPRESA, USUARIO_CODIGO, ECF_CODIGO, "
        "PARCELA, "
        "COD_SETOR, COD_DEPARTAMENTO, NOTA_FISCAL, PDV, COD_CLIENTE, NF, RECTO_CODIGO, DESCRICAO, DEBITO, CREDITO, "
        "FORMA_DEPOSITO) VALUES (?,?,1,50,1,1,-16,0,?,'1',7,?,?,?,0,?,?)");
    const auto instalment =
        prepare("UPDATE OR INSERT INTO RECEBER (REC_CODIGO, ECF_CODIGO, NOTA_FISCAL, NF, BO_RECEBIDA, "
                "COD_DEPARTAMENTO, VL_TROCO_SOLIDARIO, COD_CLIENTE, "
                "DT_VENCIMENTO, DT_PROGRAMACAO, COD_SETOR, USUARIO_CODIGO, DESCRICAO, DT_VENDA, PARCELA, "
                "USUARIO_CADASTROU, PDV, VL_PARCELA, VL_RECEBER, "
                "VL_DESCONTO, VL_JUROS, VL_REC_BANCO, VL_CARTAO_CREDITO, VL_RESTANTE, VL_REC_CHEQUE, VL_REC_DINHEIRO, "
                "VL_TROCO_BANCO, VL_TROCO_CHEQUE, "
                "VL_TROCO_DINHEIRO, VL_REC_CONTRAVALE, VL_REC_OUTROS, VL_REC_CREDCLI, RECTO_CODIGO) "
                "VALUES (?,1,?,?,'N',0,0,7,?,?,-16,50,'CAIXA: 1 - "
                "MATRIZ',?,?,'CAIXA','1',100,100,0,0,0,0,0,0,0,0,0,0,0,0,0,?) MATCHING (REC_CODIGO)");
    const auto summary =
        prepare("select sum(vl_rec_dinheiro), sum(vl_rec_contravale), sum(vl_rec_outros), sum(vl_cartao_credito), "
                "sum(vl_rec_banco), sum(vl_rec_cheque), sum(vl_rec_credcli), sum(vl_restante) from receber where "
                "nota_fiscal=?");
    const auto forms =
        prepare("update venda set nota_formapgto=?, nota_identificacao=?, nota_cpfcnpj=? where nota_fiscal=?");
    const auto net =
        prepare("update venda set total_liquido=total_liquido+coalesce(total_juros,0) where nota_fiscal=?");
    fb::Commit(&tr);
    uint64_t calls = 0;
    std::vector<QVariant> row;
    // Returns a copy, so a key already drawn survives when the next single-row read refills the
    // shared row.
    auto key = [&](fb::Statement& q) {
        q.ExecuteSingleton(&tr, {}, row);
        return row.at(0);
    };
    for (auto _ : state) {
        state.PauseTiming();
        const int sale = gSale++;
        MakeSale(db, sale);
        state.ResumeTiming();
        const QDateTime now = QDateTime::currentDateTime();
        const QString nf = QString::number(sale);
        const uint64_t before = fb::EngineCalls();
        // Everything from here to the commit is one transaction, and its start and commit fall
        // inside both the timing and the call count.
        fb::Start(&tr, attachment, 0);
        claim->Execute(&tr, {sale});
        payables->Execute(&tr, {sale});
        // Values follow the order of the question marks. The 20 comes three times: for
        // desconto_produtos, for total_desconto and for the subtraction that makes total_liquido
        // 500 - 20 = 480.
        header->Execute(
            &tr, {7, 0.0, 300.0, QStringLiteral("OUTRO"), 3, now, 50, QVariant(), 20.0, 20.0, 20.0, now, now, sale});
        gross->ExecuteSingleton(&tr, {sale}, row);
        lines->Execute(&tr, {sale});
        // Reads the cursor to its end and drops the rows, so that the cost of fetching them is
        // included.
        while (lines->Fetch(&tr, row)) {}
        // A discount of 20 over 50 lines is 0.4 each. The share is written out, so it is right
        // only while kLines is 50.
        for (int i = 1; i <= kLines; ++i) line->Execute(&tr, {0.4, 0.4, sale, i});
        // One receipt key is drawn per closing and shared by the payment row, both movements and
        // the three instalments.
        const QVariant receipt = key(*receiptKey);
        payment->Execute(
            &tr, {key(*receberKey), sale, nf, now, now, now, now, 500.0, 500.0, 300.0, 20.0, 100.0, 80.0, receipt});
        cashLock->ExecuteSingleton(&tr, {}, row);
        cash->Execute(&tr, {key(*caixaKey), now, sale, receipt, QStringLiteral("VENDA PDV Nº %1").arg(sale), 100.0,
                            QStringLiteral("DINHEIRO")});
        const QVariant bankKey = key(*bancoKey);
        cashLock->ExecuteSingleton(&tr, {}, row);
        accountLock->ExecuteSingleton(&tr, {1}, row);
        bank->Execute(&tr, {bankKey, now, sale, nf, receipt, QStringLiteral("VENDA PDV Nº %1").arg(sale), 80.0,
                            QStringLiteral("CARTÃO CRÉDITO")});
        // The payment row holds PARCELA 1, so the three instalments are numbered 2 to 4, each with
        // a key of its own.
        for (int i = 2; i <= 4; ++i) instalment->Execute(&tr, {key(*receberKey), sale, nf, now, now, now, i, receipt});
        // Has to come after the payment and the instalments, since it sums all four rows: 100
        // cash, 80 card and 300 outstanding, to which the instalments add 0.
        summary->ExecuteSingleton(&tr, {sale}, row);
        forms->Execute(&tr, {QStringLiteral("DIN+CAR+APRAZO"), QVariant(), QVariant(), sale});
        // Adds the interest the header update stored, here 0, so the net stays at 480.
        net->Execute(&tr, {sale});
        fb::Commit(&tr);
        calls = fb::EngineCalls() - before;
    }
    state.counters["chamadas"] = double(calls);
}

BENCHMARK(BM_Closing)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // Customer 7 is the code that MakeSale, Closing and the floor's statements all use.
    const auto fill = [](TDatabase& db) {
        db.ExecSQL(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CREDITO) VALUES (7, 'MARIA', 'ATIVO', 0)");
    };
    return bench::RunMain(argc, argv, gDb, {.Fill = fill, .Ratios = {{"BM_Closing", "BM_Floor", 2.0}}});
}
