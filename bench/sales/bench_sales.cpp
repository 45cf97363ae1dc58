// Saving a new sale of 50 lines with three instalments through the document screen's save (its
// checks, the one transaction, the stock journal and the receipt totals), through the save routine
// alone on the same document, and the routine's own statements run on the client interface alone
// (the engine's floor), against the raw cost of the same rows written by hand; and the routine on a
// sale of 200 lines, whose cost per line must stay that of the 50 (a save linear in its lines). The
// lines are typed on the screen outside the timing; the timing covers "F4  -  Salvar" only. The
// ratios print last.

#include "bench/BenchFloor.h"
#include "bench/BenchReplay.h"
#include "core/DadosU.h"
#include "core/dmNFEU.h"
#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaLinhasEscrita.h"
#include "sales/CadVendaU.h"
#include "sales/SaleDocumentSave.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kLines = 50, kLongLines = 200;
constexpr int kInstalments = 3;

std::unique_ptr<TestDatabase> gDb;
std::unique_ptr<TdadosF> gDados;
std::unique_ptr<TdmNFEF> gFiscal;
std::unique_ptr<TprincipalF> gMain;

void CreateData(TDatabase& db)
{
    db.ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
    db.ExecSQL(
        "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (1, 'CLIENTE', 'ATIVO', 'S')");
    db.ExecSQL("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, INCLUIR_VENDA) VALUES (50, 'CAIXA', 'ATIVO', "
               "'N', 'S')");
    db.ExecSQL("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN, CFOP_FINANCEIRO_SN) "
               "VALUES ('5.102', 'S', 'S', 'S')");
    db.ExecSQL("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'COMÉRCIO', CRT = '3'");
    // Keys in ranges of their own, so that a replayed statement's keys are told from its other values.
    db.ExecDirect("SET GENERATOR GEN_VENDA_ID TO 6000000");
    db.ExecDirect("SET GENERATOR GEN_VENDAITEM_ID TO 7000000");
    db.ExecDirect("SET GENERATOR GEN_RECEBER_ID TO 8000000");
    db.ExecDirect("SET GENERATOR GEN_NF_ID TO 5000000");
    db.ExecDirect(
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO PRODUTOS (COD_PRODUTO,NOME_PRODUTO,STATUS,QT_ESTOQUE,QT_ESTOQUE_FISCAL,"
                       "CUSTO,QT_UND,VL_VENDA) VALUES (:I, 'PRODUTO ' || :I, 'ATIVO', 1000000, 1000000, 10, 1, 10); "
                       "I = I + 1; END END")
            .arg(kLongLines));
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

// A new sale typed on the screen: the customer, its lines and three instalments generated.
void TypeSale(TcadVendaF& f, const QDate& firstDue, int lines = kLines)
{
    if (!f.HeaderEditing()) f.btnNovoClick(nullptr);
    f.Ocupado = true;
    CadVendaCabecalhoEscrita::GravaColuna(*f.tbClientes, QStringLiteral("COD_CLIENTE"), 1);
    f.Ocupado = false;
    f.qryListaClientes->Close();
    f.qryListaClientes->ParamByName("pCliente").SetAsInteger(1);
    f.qryListaClientes->Open();
    f.SetActiveControl(nullptr);
    f.SetPickerText(f.edtCliente, "CLIENTE");
    CadVendaCabecalhoEscrita::GravaColuna(*f.tbClientes, QStringLiteral("COD_CFOP"), QStringLiteral("5.102"));
    CadVendaCabecalhoEscrita::GravaColuna(*f.tbClientes, QStringLiteral("COD_DEPARTAMENTO"), 1);
    const QVariant key = f.tbClientes->FieldByName("NOTA_FISCAL")->Value();
    // The lines go to the document's draft through its writer, each with the line's rules, as the
    // screen adds a line: the list only shows them.
    std::vector<TColunasLinha> added;
    for (int i = 1; i <= lines; ++i)
        added.push_back({{"NOTA_FISCAL", key},
                         {"SERVICO", QStringLiteral("PRODUTO %1").arg(i)},
                         {"TIPOVENDAITEM", "PRODUTO"},
                         {"COD_PRODUTO", i},
                         {"COD_CFOP", "5.102"},
                         {"QTDE", 1.0},
                         {"VL_UNIT", 10.0},
                         {"VL_BRUTO", 10.0},
                         {"VL_VENDIDO", 10.0}});
    f.ItemEmEdicao = true;
    LinhasInclui(*f.tbVendaItem, &f.Linhas, added);
    f.ItemEmEdicao = false;
    f.cbFormaPagamento->SetItemIndex(f.cbFormaPagamento->Items().IndexOf("OUTRO"));
    f.Parcelas->FormaMudou();
    CadVendaCabecalhoEscrita::GravaColuna(*f.tbClientes, QStringLiteral("NR_PARCELAS"), kInstalments);
    CadVendaCabecalhoEscrita::GravaColuna(*f.tbClientes, QStringLiteral("DT_1VENCIMENTO"),
                                          QDateTime(firstDue, QTime(0, 0)));
    f.Parcelas->Gera();
}

void BM_SaveSaleThroughTheScreen(benchmark::State& state)
{
    TcadVendaF f(nullptr);
    cadVendaF = &f;
    f.OpenDataSets();
    vcltest::ShowForm(&f);
    const QDate firstDue = WorkingFirstDue();
    TDatabase& db = *gDb->Database();
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vcltest::Reset();
        // The earlier sales' instalments are the customer's open balance, told at the generation.
        if (db.QueryValue("SELECT COUNT(*) FROM RECEBER").toInt() > 0) vcltest::ExpectDialog("SALDO EM ABERTO:");
        TypeSale(f, firstDue);
        // What the typing left to paint is painted before the key is pressed, as on a screen.
        Application->ProcessMessages();
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        std::map<QString, int> counts;
        const bool listed = saved == 1 && qEnvironmentVariableIsSet("BENCH_SALES_STATEMENTS");
        if (listed) fb::SetStatementRecorder([&](const QString& sql, const QVariantList&) { ++counts[sql.left(140)]; });
        state.ResumeTiming();
        f.btnSalvarClick(nullptr);
        ++saved;
        if (listed) {
            fb::SetStatementRecorder(nullptr);
            for (const auto& [sql, n] : counts) std::fprintf(stderr, "F4 %4d  %s\n", n, qPrintable(sql));
        }
        state.PauseTiming();
        if (vcltest::PendingExpectations() != 0) state.SkipWithError("the sale was not saved");
        state.ResumeTiming();
    }
    f.Close();
    cadVendaF = nullptr;
}

using TColumns = QList<QPair<QString, QVariant>>;

// The rows of a select, every column that holds a value.
QList<TColumns> Rows(TDatabase& db, const QString& sql, const QVariant& key)
{
    TQuery q(&db);
    q.SQL.SetText(sql);
    q.ParamByName("pKey").SetValue(key);
    QList<TColumns> out;
    for (q.Open(); !q.Eof(); q.Next()) {
        TColumns row;
        for (int i = 0; i < q.FieldCount(); ++i)
            if (!q.Fields(i)->IsNull()) row.append({q.Fields(i)->FieldName(), q.Fields(i)->Value()});
        out << row;
    }
    return out;
}

void Put(TColumns& row, const QString& column, const QVariant& value)
{
    for (auto& [c, v] : row)
        if (c == column) {
            v = value;
            return;
        }
    row.append({column, value});
}

void Drop(TColumns& row, const QString& column)
{
    row.removeIf([&](const QPair<QString, QVariant>& p) { return p.first == column; });
}

// The document the screen's save wrote, as rows to insert again: the header, its lines and its
// instalments as the screen hands them to the routine (a new sale, its number still to draw).
struct TTemplate {
    TColumns Header;
    QList<TColumns> Lines, Instalments;
};
std::map<int, TTemplate> gTemplates; // by the number of lines

TTemplate Captured(TDatabase& db, const QVariant& sale)
{
    TTemplate t;
    t.Header = Rows(db, "SELECT * FROM VENDA WHERE NOTA_FISCAL = :pKey", sale).value(0);
    for (const char* own : {"NF", "NOTA_TOT_REC_PARCIAL", "ENTREGUE"}) Drop(t.Header, QLatin1String(own));
    t.Lines = Rows(db, "SELECT * FROM VENDAITEM WHERE NOTA_FISCAL = :pKey ORDER BY COD_VENDAITEM", sale);
    for (TColumns& l : t.Lines) Drop(l, "QT_FISCAL");
    t.Instalments = Rows(db, "SELECT * FROM RECEBER WHERE NOTA_FISCAL = :pKey ORDER BY REC_CODIGO", sale);
    for (TColumns& r : t.Instalments) Drop(r, "NF");
    return t;
}

const TTemplate& Template(int lines);

// The template with keys of its own, as the screen drew them while the sale was typed.
SaleDocumentSave::TDocument NewDocument(TDatabase& db, int lines = kLines)
{
    const TTemplate& t = Template(lines);
    SaleDocumentSave::TDocument d;
    const qint64 key = db.GenId(QStringLiteral("GEN_VENDA_ID"));
    d.Document = int(key);
    TColumns header = t.Header;
    Put(header, "NOTA_FISCAL", key);
    d.Header = SaleDocumentSave::HeaderEditFrom(true, {}, header);
    d.HeaderRow = header;
    d.HeaderRow.append({"NF", QVariant()});
    for (TColumns l : t.Lines) {
        Put(l, "NOTA_FISCAL", key);
        Put(l, "COD_VENDAITEM", qlonglong(db.GenId(QStringLiteral("GEN_VENDAITEM_ID"))));
        d.Lines << SaleLines::NewLineFrom(l);
    }
    std::vector<TPendingChange> instalments;
    for (TColumns r : t.Instalments) {
        Put(r, "NOTA_FISCAL", key);
        Put(r, "REC_CODIGO", qlonglong(db.GenId(QStringLiteral("GEN_RECEBER_ID"))));
        instalments.push_back({usInserted, {}, r});
    }
    d.Money.Receivables = SaleDocumentMoney::Receivables(instalments);
    d.NumberSource = CadVendaRules::TNumberSource::Generator;
    d.Exit = true;
    d.Customer = 1;
    d.UserCode = 50;
    d.Stock.UserCode = 50;
    d.Stock.QuotesMoveExits = DadosEstoque::QuotesMoveExits(QStringLiteral("COMÉRCIO"));
    return d;
}

// One sale saved through the screen, kept as the template of the routine's benchmarks.
const TTemplate& Template(int lines)
{
    if (const auto t = gTemplates.find(lines); t != gTemplates.end()) return t->second;
    TcadVendaF f(nullptr);
    cadVendaF = &f;
    f.OpenDataSets();
    vcltest::ShowForm(&f);
    vcltest::Reset();
    TDatabase& db = *gDb->Database();
    if (db.QueryValue("SELECT COUNT(*) FROM RECEBER").toInt() > 0) vcltest::ExpectDialog("SALDO EM ABERTO:");
    TypeSale(f, WorkingFirstDue(), lines);
    vcltest::ExpectDialog("Venda Salva com Sucesso!");
    const QVariant sale = f.tbClientes->FieldByName("NOTA_FISCAL")->Value();
    f.btnSalvarClick(nullptr);
    vcltest::Reset();
    f.Close();
    cadVendaF = nullptr;
    return gTemplates[lines] = Captured(db, sale);
}

void SaveDocuments(benchmark::State& state, int lines)
{
    Template(lines);
    TDatabase& db = *gDb->Database();
    for (auto _ : state) {
        state.PauseTiming();
        const SaleDocumentSave::TDocument d = NewDocument(db, lines);
        state.ResumeTiming();
        const SaleDocumentSave::TResult r = SaleDocumentSave::Save(db, d, {});
        if (!r.Saved) {
            state.SkipWithError("the document was not saved");
            break;
        }
    }
}

void BM_SaveDocumentRoutine(benchmark::State& state) { SaveDocuments(state, kLines); }
void BM_SaveLongDocumentRoutine(benchmark::State& state) { SaveDocuments(state, kLongLines); }

// The routine's statements for one document prepared once on the client interface alone and run
// in one transaction and one commit, with the keys of a new document: the engine's own cost.
void BM_SaveStatementsPlain(benchmark::State& state)
{
    Template(kLines);
    TDatabase& db = *gDb->Database();
    // Prepared and warm first, then one run recorded.
    SaleDocumentSave::Save(db, NewDocument(db), {});
    const SaleDocumentSave::TDocument recordedDoc = NewDocument(db);
    SaleDocumentSave::TResult r;
    const std::vector<bench::TRecorded> recorded =
        bench::Record([&] { r = SaleDocumentSave::Save(db, recordedDoc, {}); });
    if (qEnvironmentVariableIsSet("BENCH_SALES_STATEMENTS")) {
        std::map<QString, int> counts;
        for (const bench::TRecorded& s : recorded) ++counts[s.Sql.left(150)];
        for (const auto& [sql, n] : counts) std::fprintf(stderr, "%4d  %s\n", n, qPrintable(sql));
    }
    if (!r.Saved || recorded.empty()) {
        state.SkipWithError("the routine's statements were not recorded");
        return;
    }
    // The recorded document's keys, to be replaced by each run's.
    std::vector<qint64> oldKeys{recordedDoc.Document};
    for (const SaleLines::TNewLine& l : recordedDoc.Lines)
        if (l.Item) oldKeys.push_back(*l.Item);
    for (const SaleDocumentMoney::TReceivableStep& step : recordedDoc.Money.Receivables) oldKeys.push_back(step.Key);
    const qint64 oldNumber = r.DrawnNumber;

    bench::TReplay replay(static_cast<fb::DbHandle*>(db.AttachmentHandle()), recorded);
    for (auto _ : state) {
        state.PauseTiming();
        std::map<qint64, qint64> keys;
        keys[oldKeys[0]] = db.GenId(QStringLiteral("GEN_VENDA_ID"));
        for (size_t i = 1; i < oldKeys.size(); ++i)
            keys[oldKeys[i]] =
                db.GenId(i <= size_t(kLines) ? QStringLiteral("GEN_VENDAITEM_ID") : QStringLiteral("GEN_RECEBER_ID"));
        qint64 number = oldNumber;
        state.ResumeTiming();
        replay.Run(
            [&](QVariant& v) {
                if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                    const qint64 n = v.toLongLong();
                    if (const auto k = keys.find(n); k != keys.end()) v = k->second;
                    else if (n == oldNumber) v = number;
                } else if (v.typeId() == QMetaType::QString && v.toString().contains(QString::number(oldNumber))) {
                    v = v.toString().replace(QString::number(oldNumber), QString::number(number));
                }
            },
            [&](const QString& sql, const std::vector<QVariant>& row) {
                if (sql.contains(QLatin1String("GEN_NF_ID"), Qt::CaseInsensitive) && !row.empty())
                    number = row[0].toLongLong();
            });
    }
    state.counters["statements"] = double(recorded.size());
}

// The same rows and stock moves written by hand in one transaction, each statement prepared once
// on the client interface.
void BM_RawInsertsAndStockInOneTransaction(benchmark::State& state)
{
    TDatabase& db = *gDb->Database();
    const QDate firstDue = WorkingFirstDue();
    auto* attachment = static_cast<fb::DbHandle*>(db.AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::StartReadOnly(&tr, attachment);
    auto prepare = [&](const char* sql) {
        return std::make_unique<fb::Statement>(attachment, &tr, QString::fromUtf8(sql));
    };
    const auto saleKey = prepare("SELECT GEN_ID(GEN_VENDA_ID, 1) FROM RDB$DATABASE");
    const auto nfKey = prepare("SELECT GEN_ID(GEN_NF_ID, 1) FROM RDB$DATABASE");
    const auto lineKey = prepare("SELECT GEN_ID(GEN_VENDAITEM_ID, 1) FROM RDB$DATABASE");
    const auto instalmentKey = prepare("SELECT GEN_ID(GEN_RECEBER_ID, 1) FROM RDB$DATABASE");
    const auto header =
        prepare("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_DEPARTAMENTO, COD_CFOP, "
                "USUARIO_CODIGO, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA, TOTAL_BRUTO, TOTAL_LIQUIDO, "
                "NOTA_TOT_RESTANTE, FORMA_PAGAMENTO, NR_PARCELAS) VALUES (?, ?, 1, ?, 1, '5.102', 50, 'SAÍDA', "
                "'N', 'VENDA', 500, 500, 500, 'OUTRO', 3)");
    const auto line =
        prepare("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, SERVICO, TIPOVENDAITEM, COD_PRODUTO, "
                "COD_CFOP, QTDE, VL_UNIT, VL_BRUTO, VL_VENDIDO) VALUES (?, ?, ?, 'PRODUTO', ?, '5.102', 1, 10, "
                "10, 10)");
    const auto stock =
        prepare("UPDATE PRODUTOS SET QT_ESTOQUE = QT_ESTOQUE - 1, QT_ESTOQUE_FISCAL = QT_ESTOQUE_FISCAL - 1 "
                "WHERE COD_PRODUTO = ?");
    const auto instalment =
        prepare("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, NF, COD_CLIENTE, PARCELA, VL_PARCELA, "
                "BO_RECEBIDA, DT_VENCIMENTO) VALUES (?, ?, ?, 1, ?, ?, 'N', ?)");
    fb::Commit(&tr);
    std::vector<QVariant> row;
    auto key = [&](fb::Statement& q) {
        q.ExecuteSingleton(&tr, {}, row);
        return row.at(0);
    };
    for (auto _ : state) {
        fb::Start(&tr, attachment, 0);
        const QVariant sale = key(*saleKey), nf = key(*nfKey);
        header->Execute(&tr, {sale, nf, QDateTime::currentDateTime()});
        for (int i = 1; i <= kLines; ++i) {
            line->Execute(&tr, {key(*lineKey), sale, QStringLiteral("PRODUTO %1").arg(i), i});
            stock->Execute(&tr, {i});
        }
        for (int p = 1; p <= kInstalments; ++p)
            instalment->Execute(&tr, {key(*instalmentKey), sale, nf, p, p < kInstalments ? 166.66 : 166.68,
                                      QDateTime(firstDue.addMonths(p - 1), QTime(0, 0))});
        fb::Commit(&tr);
    }
}

BENCHMARK(BM_SaveSaleThroughTheScreen)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SaveDocumentRoutine)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SaveLongDocumentRoutine)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_SaveStatementsPlain)->Unit(benchmark::kMillisecond)->MinTime(3.0);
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
    // The screen's save against the routine and the routine against the engine's floor of its
    // statements, from the same run.
    bench::TRatioReporter reporter(
        {{"BM_SaveSaleThroughTheScreen", "BM_SaveDocumentRoutine", 1.5},
         {"BM_SaveDocumentRoutine", "BM_SaveStatementsPlain", 1.3},
         // Per line: the 200-line sale against four times the 50-line one.
         {"BM_SaveLongDocumentRoutine", "BM_SaveDocumentRoutine", 1.5, double(kLongLines) / kLines}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gMain.reset();
    dmNFEF = nullptr;
    gFiscal.reset();
    dadosF = nullptr;
    gDados.reset();
    gDb.reset();
    return 0;
}
