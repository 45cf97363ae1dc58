// Saving a new sale of 50 lines with three instalments through the document screen's save (its
// checks, the one transaction, the stock journal and the receipt totals) against the raw cost of
// the same rows written and the same stock moved in one transaction on the same database. The
// lines are typed on the screen outside the timing; the timing covers "F4  -  Salvar" only.

#include "core/DadosU.h"
#include "core/dmNFEU.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "sales/CadVendaU.h"

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {

constexpr int kLines = 50;
constexpr int kInstalments = 3;

std::unique_ptr<TestDatabase> gDb;
std::unique_ptr<TdadosF> gDados;
std::unique_ptr<TdmNFEF> gFiscal;
std::unique_ptr<TprincipalF> gMain;

void CreateData(TDatabase& db)
{
    db.ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
    db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (1, 'CLIENTE', 'ATIVO', 'S')");
    db.ExecSQL("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, INCLUIR_VENDA) VALUES (50, 'CAIXA', 'ATIVO', 'N', 'S')");
    db.ExecSQL("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN, CFOP_FINANCEIRO_SN) "
               "VALUES ('5.102', 'S', 'S', 'S')");
    db.ExecSQL("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'COMÉRCIO', CRT = '3'");
    db.ExecDirect(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO PRODUTOS (COD_PRODUTO,NOME_PRODUTO,STATUS,QT_ESTOQUE,QT_ESTOQUE_FISCAL,"
                                 "CUSTO,QT_UND,VL_VENDA) VALUES (:I, 'PRODUTO ' || :I, 'ATIVO', 1000000, 1000000, 10, 1, 10); "
                                 "I = I + 1; END END")
                      .arg(kLines));
}

// A first due date whose months all fall on working days (no weekend question).
QDate WorkingFirstDue()
{
    for (QDate d = QDate::currentDate().addDays(7);; d = d.addDays(1)) {
        bool ok = true;
        for (int m = 0; m < kInstalments; ++m) ok = ok && d.addMonths(m).dayOfWeek() < Qt::Saturday;
        if (ok) return d;
    }
}

// A new sale typed on the screen: the customer, 50 lines and three instalments generated.
void TypeSale(TcadVendaF& f, const QDate& firstDue)
{
    if (!f.HeaderEditing()) f.btnNovoClick(nullptr);
    f.Ocupado = true;
    f.tbClientes->FieldByName("COD_CLIENTE")->SetAsInteger(1);
    f.Ocupado = false;
    f.qryListaClientes->Close();
    f.qryListaClientes->ParamByName("pCliente").SetAsInteger(1);
    f.qryListaClientes->Open();
    f.SetActiveControl(nullptr);
    f.SetPickerText(f.edtCliente, "CLIENTE");
    f.tbClientes->FieldByName("COD_CFOP")->SetAsString("5.102");
    f.tbClientes->FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
    const QVariant key = f.tbClientes->FieldByName("NOTA_FISCAL")->Value();
    f.ItemEmEdicao = true;
    for (int i = 1; i <= kLines; ++i) {
        f.tbVendaItem->Append();
        f.tbVendaItem->FieldByName("NOTA_FISCAL")->SetValue(key);
        f.tbVendaItem->FieldByName("SERVICO")->SetAsString(QStringLiteral("PRODUTO %1").arg(i));
        f.tbVendaItem->FieldByName("TIPOVENDAITEM")->SetAsString("PRODUTO");
        f.tbVendaItem->FieldByName("COD_PRODUTO")->SetAsInteger(i);
        f.tbVendaItem->FieldByName("COD_CFOP")->SetAsString("5.102");
        f.tbVendaItem->FieldByName("QTDE")->SetAsFloat(1);
        f.tbVendaItem->FieldByName("VL_UNIT")->SetAsFloat(10);
        f.tbVendaItem->FieldByName("VL_BRUTO")->SetAsFloat(10);
        f.tbVendaItem->FieldByName("VL_VENDIDO")->SetAsFloat(10);
        f.tbVendaItem->Post();
    }
    f.ItemEmEdicao = false;
    f.cbFormaPagamento->SetItemIndex(f.cbFormaPagamento->Items().IndexOf("OUTRO"));
    f.cbFormaPagamentoChange(nullptr);
    f.tbClientes->FieldByName("NR_PARCELAS")->SetAsInteger(kInstalments);
    f.tbClientes->FieldByName("DT_1VENCIMENTO")->SetValue(QDateTime(firstDue, QTime(0, 0)));
    f.btnGerarParcelasClick(nullptr);
}

void BM_SaveSaleThroughTheScreen(benchmark::State& state)
{
    TcadVendaF f(nullptr);
    cadVendaF = &f;
    f.OpenDataSets();
    vcltest::ShowForm(&f);
    const QDate firstDue = WorkingFirstDue();
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vcltest::Reset();
        // The earlier sales' instalments are the customer's open balance, told at the generation.
        if (saved > 0) vcltest::ExpectDialog("SALDO EM ABERTO:");
        TypeSale(f, firstDue);
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        state.ResumeTiming();
        f.btnSalvarClick(nullptr);
        ++saved;
        state.PauseTiming();
        if (vcltest::PendingExpectations() != 0) state.SkipWithError("the sale was not saved");
        state.ResumeTiming();
    }
    f.Close();
    cadVendaF = nullptr;
}

// The same rows and stock moves written by hand in one transaction.
void BM_RawInsertsAndStockInOneTransaction(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    const QDate firstDue = WorkingFirstDue();
    for (auto _ : state) {
        TTransactionGuard guard(&db, QStringLiteral("bench"));
        const qint64 key = db.GenId(QStringLiteral("GEN_VENDA_ID"));
        const qint64 nf = db.GenId(QStringLiteral("GEN_NF_ID"));
        db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, "
                   "USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA, TOTAL_BRUTO, TOTAL_LIQUIDO, "
                   "NOTA_TOT_RESTANTE, FORMA_PAGAMENTO, NR_PARCELAS) VALUES (?, ?, 1, ?, 1, '5.102', 50, 'SAÍDA', "
                   "'N', 'VENDA', 500, 500, 500, 'OUTRO', 3)",
                   {key, nf, QDateTime::currentDateTime()});
        for (int i = 1; i <= kLines; ++i) {
            db.ExecSQL("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, SERVICO, TIPOVENDAITEM, COD_PRODUTO, "
                       "COD_CFOP, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO) VALUES (?, ?, ?, 'PRODUTO', ?, '5.102', 1, 10, "
                       "10, 10)",
                       {qlonglong(db.GenId(QStringLiteral("GEN_VENDAITEM_ID"))), key, QStringLiteral("PRODUTO %1").arg(i), i});
            db.ExecSQL("UPDATE PRODUTOS SET QT_ESTOQUE = QT_ESTOQUE - 1, QT_ESTOQUE_FISCAL = QT_ESTOQUE_FISCAL - 1 "
                       "WHERE COD_PRODUTO = ?",
                       {i});
        }
        for (int p = 1; p <= kInstalments; ++p)
            db.ExecSQL("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, NF, COD_CLIENTE, PARCELA, VL_PARCELA, "
                       "BO_RECEBIDA, DT_VENCIMENTO) VALUES (?, ?, ?, 1, ?, ?, 'N', ?)",
                       {qlonglong(db.GenId(QStringLiteral("GEN_RECEBER_ID"))), key, nf, p, p < kInstalments ? 166.66 : 166.68,
                        QDateTime(firstDue.addMonths(p - 1), QTime(0, 0))});
        guard.Commit();
    }
}

BENCHMARK(BM_SaveSaleThroughTheScreen)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_RawInsertsAndStockInOneTransaction)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TQtApplication app(argc, argv);
    vcltest::Install();
    vcltest::SetFailureHandler([](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    QTemporaryDir dir;
    const QString home = dir.path() + "/home", work = dir.path() + "/work";
    QDir().mkpath(home);
    QDir().mkpath(work);
    qputenv("MIRAV_HOME", home.toUtf8());
    gDb = TestDatabase::Create();
    CreateData(*gDb->Database());
    {
        QFile config(work + "/CONFIG.INI");
        config.open(QIODevice::WriteOnly | QIODevice::Truncate);
        config.write(("[BDE]\r\n" + gDb->Params().join("\r\n") + "\r\nNR_CAIXA=01\r\n").toUtf8());
    }
    gDados = std::make_unique<TdadosF>(work);
    dadosF = gDados.get();
    gFiscal = std::make_unique<TdmNFEFSettings>();
    dmNFEF = gFiscal.get();
    dadosF->RegisterNumber = "01";
    gMain = std::make_unique<TprincipalF>();
    dadosF->UserLogin = "CAIXA";
    dadosF->OpenUsuarios("CAIXA");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    gMain.reset();
    dmNFEF = nullptr;
    gFiscal.reset();
    dadosF = nullptr;
    gDados.reset();
    gDb.reset();
    return 0;
}
