// The fiscal book of a supermarket's month on the embedded database: 5,000 products with their
// stock log, 20,000 staged NFC-e with 200,000 item lines, 400 purchases of other issuers with 8,000
// lines. BM_SpedMonth runs the writers from 0000 to 9999 with "Itens da saída" and block H ticked
// and writes the file in ISO 8859-1 with CR LF; BM_SpedMonthPlain runs the same statements, each
// prepared once on the client interface alone, fetches every row, composes each line by a plain
// formatter and writes the file the same way (target: within 1.5 times). The staging of the XML
// files is measured in the staging's own tests, not here.

#include "bench/BenchFloor.h"
#include "bench/BenchMain.h"
#include "fiscal/books/sped/cadSpedDocuments.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

namespace D = cadSpedDocuments;
namespace R = cadSpedRules;

std::unique_ptr<TestDatabase> gDb;
QTemporaryDir* gOut = nullptr;

const QDateTime kFirst(QDate(2024, 1, 1), QTime(0, 0));
const QDateTime kLimit(QDate(2024, 2, 1), QTime(0, 0));

D::TRunOptions Options()
{
    D::TRunOptions o;
    o.First = rtl::EncodeDate(2024, 1, 1);
    o.Limit = rtl::EncodeDate(2024, 2, 1);
    o.Items.BlockH = true;
    o.Items.ItensSaida = true;
    o.StockYear = 2023;
    o.StockMonth = 12;
    o.CompanyCnpj = QStringLiteral("12.345.678/0001-95");
    return o;
}

void Fill(TDatabase& db)
{
    db.ExecSQL(QStringLiteral("UPDATE EMPRESA SET CNPJ = '12.345.678/0001-95', RAZAO_SOCIAL = 'SUPERMERCADO'"));
    db.ExecDirect(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 5000) DO BEGIN "
        "INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, UNIDADE, CUSTO, NCM, PROD_TIPOITEM) VALUES (:I, "
        "'PRODUTO ' || :I, 'ATIVO', 'UN', 2.5, '22030000', 'MERCADORIA PARA REVENDA'); "
        "INSERT INTO LOG_PRODUTOS (LOG_CODIGO, COD_PRODUTO, LOG_DATA, LOG_TIPO, LOG_QTDE_ATUAL, LOG_ESTOQUE) VALUES "
        "(:I, :I, '2023-12-20 10:00:00', 'NORMAL', 10 + MOD(:I, 7), 1); I = I + 1; END END"));
    db.ExecDirect(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= 20000) DO BEGIN "
        "INSERT INTO CAD_SPEDSAIDA (SPEDSAIDA_CODIGO, SPEDSAIDA_CPFCNPJ, SPEDSAIDA_MODELO, SPEDSAIDA_CANCELADA, "
        "SPEDSAIDA_SERIE, SPEDSAIDA_NF, SPEDSAIDA_CHAVE, SPEDSAIDA_DATA, SPEDSAIDA_FORMAPGTO, SPEDSAIDA_TOTALNF, "
        "SPEDSAIDA_TOTALDESC, SPEDSAIDA_TOTALPROD, SPEDSAIDA_TOTALFRETE, SPEDSAIDA_TOTALSEG, SPEDSAIDA_TOTALOUTRO) "
        "VALUES (:I, '', 65, '', '1', :I, '5124011234567800019565001' || LPAD(:I, 19, '0'), DATEADD(MOD(:I, 31) DAY "
        "TO TIMESTAMP '2024-01-01 10:00:00'), 0, 100, 0, 100, 0, 0, 0); "
        "INSERT INTO CAD_SPEDSAIDA190 (SPEDSAIDA190_CODIGO, SPEDSAIDA190_NF, SPEDSAIDA190_MODELO, SPEDSAIDA190_SERIE, "
        "SPEDSAIDA190_CSTICMS, SPEDSAIDA190_CFOP, SPEDSAIDA190_ALIQICMS, SPEDSAIDA190_VLOPR, SPEDSAIDA190_VLBCICMS, "
        "SPEDSAIDA190_VLICMS, SPEDSAIDA190_VLBCICMSST, SPEDSAIDA190_VLICMSST, SPEDSAIDA190_VLREDBC, "
        "SPEDSAIDA190_VLIPI) VALUES (:I, :I, 65, 1, '000', '5102', 17, 100, 100, 17, 0, 0, 0, 0); "
        "J = 1; WHILE (J <= 10) DO BEGIN "
        "INSERT INTO CAD_SPEDSAIDA170 (SPEDSAIDA170_CODIGO, SPEDSAIDA_CODIGO, SPEDSAIDA170_NUM_ITEM, "
        "SPEDSAIDA170_COD_ITEM, SPEDSAIDA170_DESCR_COMPL, SPEDSAIDA170_QTD, SPEDSAIDA170_UNID, SPEDSAIDA170_VL_ITEM, "
        "SPEDSAIDA170_VL_DESC, SPEDSAIDA170_IND_MOV, SPEDSAIDA170_CST_ICMS, SPEDSAIDA170_CFOP, "
        "SPEDSAIDA170_VL_BC_ICMS, SPEDSAIDA170_ALIQ_ICMS, SPEDSAIDA170_VL_ICMS, SPEDSAIDA170_VL_BC_ICMS_ST, "
        "SPEDSAIDA170_ALIQ_ST, SPEDSAIDA170_VL_ICMS_ST, SPEDSAIDA170_CST_IPI, SPEDSAIDA170_CST_PIS, "
        "SPEDSAIDA170_VL_BC_PIS, SPEDSAIDA170_ALIQ_PIS_PC, SPEDSAIDA170_ALIQ_PIS_VL, SPEDSAIDA170_VL_PIS, "
        "SPEDSAIDA170_CST_COFINS, SPEDSAIDA170_VL_BC_COFINS, SPEDSAIDA170_ALIQ_COFINS_PC, "
        "SPEDSAIDA170_ALIQ_COFINS_VL, SPEDSAIDA170_VL_COFINS) VALUES ((:I - 1) * 10 + :J, :I, :J, "
        "MOD(:I * 10 + :J, 5000) + 1, '', 1, 'UN', 10, 0, '0', '000', '5102', 10, 17, 1.7, 0, 0, 0, '', '99', 0, 0, "
        "0, 0, '99', 0, 0, 0, 0); J = J + 1; END I = I + 1; END END"));
    db.ExecSQL(QStringLiteral("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, TIPO_CLIENTE) VALUES (7, "
                              "'DISTRIBUIDORA', '99.888.777/0001-66', 'JURÍDICA')"));
    db.ExecDirect(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= 400) DO BEGIN "
        "INSERT INTO VENDA (NOTA_FISCAL, NF, NF_ENTRADA, ENTRADA_SAIDA, DT_VENDA, NOTA_DT_ENTRADA, NOTA_GERAR_SPED, "
        "BO_ORCAMENTO, STATUS, COD_CLIENTE, NOTA_MODELO, NOTA_SERIE, NOTA_SIT_DOCUMENTO, TOTAL_LIQUIDO, TOTAL_BRUTO, "
        "DESCONTO_PRODUTOS, FORMA_PAGAMENTO, FRETE) VALUES (:I, :I, 1000 + :I, 'ENTRADA', DATEADD(MOD(:I, 31) DAY TO "
        "TIMESTAMP '2024-01-01 09:00:00'), DATEADD(MOD(:I, 31) DAY TO TIMESTAMP '2024-01-01 09:00:00'), 'S', 'N', "
        "'NORMAL', 7, '55', '1', '00', 200, 200, 0, 'À VISTA', '9 - SEM FRETE'); "
        "J = 1; WHILE (J <= 20) DO BEGIN INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, QTDE, "
        "QTDE_COMPRA, UNIDADE_COMPRA, UNIDADE, VL_VENDIDO, VL_UNIT, COD_CFOP, CST, DESCONTO) VALUES (:J, :I, "
        "MOD(:I * 20 + :J, 5000) + 1, 12, 1, 'CX', 'UN', 10, 10, '1.102', '000', 0); J = J + 1; END I = I + 1; END "
        "END"));
}

// The run's writers from 0000 to 9999 and the file; MIRAV_BENCH_STEPS prints each block's time.
qint64 Month()
{
    QElapsedTimer t;
    t.start();
    const auto step = [&t](const char* name) {
        if (qEnvironmentVariableIsSet("MIRAV_BENCH_STEPS")) std::fprintf(stderr, "%s %lld ms\n", name, t.restart());
    };
    TDatabase& db = *gDb->Database();
    const D::TRunOptions o = Options();
    R::TSpedFrame frame;
    frame.Start();
    frame.Add(QStringLiteral("0000"), {QStringLiteral("018")});
    frame.Count(QStringLiteral("0000"), 1);
    frame.Add(QStringLiteral("0001"), {QStringLiteral("0")});
    frame.Count(QStringLiteral("0001"), 1);
    D::Participantes(db, o, frame, {});
    step("0150");
    const QStringList units = D::Unidades(db, o, frame, {});
    step("0190");
    D::R0200(db, o, units, frame, {});
    step("0200");
    D::R0400(db, o, frame, {});
    step("0400");
    frame.CloseBlock0();
    D::BlocoBC(db, o, units, true, frame, {});
    step("C");
    const rtl::Currency credits = D::BlocoD(db, o.First, o.Limit, frame, {});
    D::BlocoE(db, o.First, o.Limit, credits, frame, {});
    frame.EmptyBlock(QStringLiteral("G"));
    D::BlocoH(db, o, units, o.First, 0, 0, frame, {});
    step("H");
    frame.EmptyBlock(QStringLiteral("K"));
    D::Bloco1(db, o.First, o.Limit - 1, D::CardAdministrators(db, o.First, o.Limit), frame, {});
    step("1");
    frame.Block9({});
    step("9");
    QFile f(gOut->filePath(QStringLiteral("sped.txt")));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return f.write(R::FileBytes(frame.Lines));
}

// The same statements on the client interface, each prepared once; every row a plain line.
qint64 Plain()
{
    auto* attachment = static_cast<fb::DbHandle*>(gDb->Database()->AttachmentHandle());
    fb::TrHandle tr = 0;
    fb::StartReadOnly(&tr, attachment);
    QByteArray file;
    std::vector<QVariant> row;
    const auto line = [&file, &row] {
        QString l = QStringLiteral("|");
        for (const QVariant& v : row) l += v.toString() + QLatin1Char('|');
        file += l.toLatin1();
        file += "\r\n";
    };
    const D::TRunOptions o = Options();
    const QList<QPair<QString, QVariant>> period = {
        {"PDATA1", kFirst}, {"PDATA2", kLimit},  {"PTIPO", QStringLiteral("NORMAL")},
        {"PDATA", kFirst},  {"PINICIO", kFirst}, {"PFIM", kLimit}};
    const auto all = [&](const QString& sql) {
        const bench::TPlain p = bench::Positional(sql, period);
        fb::Statement st(attachment, &tr, p.Sql);
        st.Execute(&tr, p.Values);
        while (st.Fetch(&tr, row)) line();
    };
    all(D::ParticipantStatement());
    all(R::UnitStatement(o.Items));
    {
        const bench::TPlain items = bench::Positional(R::ItemStatement(o.Items), period);
        fb::Statement st(attachment, &tr, items.Sql);
        const auto conversions = [](const QVariant& product) {
            return bench::Positional(R::ConversionStatement(),
                                     {{"PPRODUTO", product}, {"PINICIO", kFirst}, {"PFIM", kLimit}});
        };
        fb::Statement conv(attachment, &tr, conversions(0).Sql);
        st.Execute(&tr, items.Values);
        QVariant last;
        std::vector<QVariant> c;
        while (st.Fetch(&tr, row)) {
            if (row[0] != last) {
                conv.Execute(&tr, conversions(row[0].toInt()).Values);
                while (conv.Fetch(&tr, c)) file += "|0220|\r\n";
                last = row[0];
            }
            line();
        }
    }
    all(R::FuelItemStatement());
    all(R::NozzleStatement());
    all(R::DocumentStatement(false, true));
    {
        fb::Statement docs(attachment, &tr, D::StagedDocumentStatement());
        fb::Statement groups(
            attachment, &tr,
            bench::Positional(D::StagedGroupStatement(), {{"PNF", 0}, {"PMODELO", 0}, {"PSERIE", 0}}).Sql);
        fb::Statement items(attachment, &tr, bench::Positional(D::StagedItemStatement(), {{"PID", 0}}).Sql);
        docs.Execute(&tr, {});
        std::vector<QVariant> d;
        while (docs.Fetch(&tr, d)) {
            groups.Execute(&tr, {d[5].toInt(), d[2].toInt(), d[4].toString().toInt()});
            while (groups.Fetch(&tr, row)) line();
            items.Execute(&tr, {d[0].toInt()});
            while (items.Fetch(&tr, row)) line();
            row = d;
            line();
        }
    }
    all(R::DocumentStatement(false, false));
    all(D::BillStatement(false));
    all(D::FreightStatement());
    all(D::BillStatement(true));
    all(R::SubstitutionStatement());
    all(D::InventoryStatement());
    fb::Commit(&tr);
    QFile f(gOut->filePath(QStringLiteral("plain.txt")));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return f.write(file);
}

void BM_SpedMonth(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = Month());
    state.counters["bytes"] = double(bytes);
}

void BM_SpedMonthPlain(benchmark::State& state)
{
    qint64 bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = Plain());
    state.counters["bytes"] = double(bytes);
}

BENCHMARK(BM_SpedMonth)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_SpedMonthPlain)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir out;
    gOut = &out;
    return bench::RunMain(argc, argv, gDb, {.Fill = Fill, .Ratios = {{"BM_SpedMonth", "BM_SpedMonthPlain", 1.5}}});
}
