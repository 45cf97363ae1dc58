// The fiscal book of a supermarket's month on the embedded database: 5,000 products with their
// stock log, 20,000 staged NFC-e with 200,000 item lines, 400 purchases of other issuers with 8,000
// lines. BM_SpedMonth runs the writers from 0000 to 9999 with "Itens da saída" and block H ticked
// and writes the file in ISO 8859-1 with CR LF; BM_SpedMonthPlain runs the same statements, each
// prepared once on the client interface alone, fetches every row, composes each line by a plain
// formatter and writes the file the same way (target: within 1.5 times). BM_SpedStaging stages the
// company's own NFC-e from their XML files, of the month's shape (ten lines each, spread over the
// month), into a database of its own so the other two read the same rows whichever ran first; it
// is printed beside the ratio, per document and scaled to the month's 20,000, with no target.
// kStagedFiles is a tenth of the month: the whole month would take minutes for each run.

#include "bench/BenchFloor.h"
#include "bench/BenchMain.h"
#include "fiscal/books/sped/cadSpedDocuments.h"
#include "fiscal/books/sped/cadSpedStaging.h"
#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/core/util/RvdDFeUtil.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "fiscal/nfe/component/RvdNFeNotasFiscais.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "fiscal/nfe/writer/dfeNFeW.h"
#include "platform/data/DBTables.h"
#include "platform/data/FBClient.h"
#include "platform/rtl/SysUtils.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace {

namespace D = cadSpedDocuments;
namespace R = cadSpedRules;

// Month and Plain read this one; BM_SpedStaging works on the database inside gStaging, so its
// clearing and staging never touch the rows these two read.
std::unique_ptr<TestDatabase> gDb;
// Points at the temporary folder that lives in main for the whole run. It must be set before any
// benchmark starts, since Month, Plain and TStagingMonth build their paths from it.
QTemporaryDir* gOut = nullptr;

// The same two dates as Options gives the writers, as QDateTime for binding in Plain. Change both
// places together, or the two benchmarks read different periods.
const QDateTime kFirst(QDate(2024, 1, 1), QTime(0, 0));
const QDateTime kLimit(QDate(2024, 2, 1), QTime(0, 0));

// Month and Plain both take their options here, so the statements built from o.Items are the same
// on either side of the ratio. The stock month is December 2023, the one in which Fill dates its
// stock log.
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

// The loops run inside the engine as EXECUTE BLOCK, so the 200,000 item lines need no client call
// for each row. The values are computed from the counters, which makes each filling identical.
void Fill(TDatabase& db)
{
    db.ExecSQL(QStringLiteral("UPDATE EMPRESA SET CNPJ = '12.345.678/0001-95', RAZAO_SOCIAL = 'SUPERMERCADO'"));
    // One log row for each product, with a stock from 10 to 16: product 7 gets 10 + 0 = 10 and
    // product 8 gets 11.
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
    // All purchases come from customer 7, inserted just above. The products run on from one
    // purchase to the next (purchase 1 starts at 22) and wrap after 5000, so the 8,000 lines reach
    // every product at least once.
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
    // restart() returns the time since the previous step and sets the clock back to zero, so a
    // printed figure also holds the work between two steps: "C" includes CloseBlock0, and "H"
    // includes blocks D, E and G.
    const auto step = [&t](const char* name) {
        if (qEnvironmentVariableIsSet("MIRAV_BENCH_STEPS")) std::fprintf(stderr, "%s %lld ms\n", name, t.restart());
    };
    TDatabase& db = *gDb->Database();
    const D::TRunOptions o = Options();
    // Each writer appends to this frame and Month writes frame.Lines as they stand, so the order
    // of the calls below is the order of the records in the file.
    R::TSpedFrame frame;
    frame.Start();
    frame.Add(QStringLiteral("0000"), {QStringLiteral("018")});
    frame.Count(QStringLiteral("0000"), 1);
    frame.Add(QStringLiteral("0001"), {QStringLiteral("0")});
    frame.Count(QStringLiteral("0001"), 1);
    D::Participantes(db, o, frame, {});
    step("0150");
    // The units found here are passed on to R0200, BlocoBC and BlocoH, so this must run before
    // them.
    const QStringList units = D::Unidades(db, o, frame, {});
    step("0190");
    D::R0200(db, o, units, frame, {});
    step("0200");
    D::R0400(db, o, frame, {});
    step("0400");
    frame.CloseBlock0();
    D::BlocoBC(db, o, units, true, frame, {});
    step("C");
    // Block D returns the credits that block E takes as input; the two can't change places.
    const rtl::Currency credits = D::BlocoD(db, o.First, o.Limit, frame, {});
    D::BlocoE(db, o.First, o.Limit, credits, frame, {});
    frame.EmptyBlock(QStringLiteral("G"));
    D::BlocoH(db, o, units, o.First, 0, 0, frame, {});
    step("H");
    frame.EmptyBlock(QStringLiteral("K"));
    // Block 1 takes the last day itself, January 31st, as Limit - 1, while the card administrators
    // are read with the limit of February 1st.
    D::Bloco1(db, o.First, o.Limit - 1, D::CardAdministrators(db, o.First, o.Limit), frame, {});
    step("1");
    // Block 9 states how many records of each type the file holds, so it comes after every other
    // block.
    frame.Block9({});
    step("9");
    QFile f(gOut->filePath(QStringLiteral("sped.txt")));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The encoding to bytes and the write are both part of the timed work. The result is the
    // number of bytes written, which the benchmark shows as its counter.
    return f.write(R::FileBytes(frame.Lines));
}

// The same statements on the client interface, each prepared once; every row a plain line.
qint64 Plain()
{
    auto* attachment = static_cast<fb::DbHandle*>(gDb->Database()->AttachmentHandle());
    fb::TrHandle tr = 0;
    // One read-only transaction serves every statement of the run, so Plain pays for a single
    // start and a single commit.
    fb::StartReadOnly(&tr, attachment);
    QByteArray file;
    std::vector<QVariant> row;
    // Works on the shared `row`, so whoever calls it must have fetched or copied the record there
    // first. A row holding 7 and UN becomes |7|UN| with CR LF, already in ISO 8859-1.
    const auto line = [&file, &row] {
        QString l = QStringLiteral("|");
        for (const QVariant& v : row) l += v.toString() + QLatin1Char('|');
        file += l.toLatin1();
        file += "\r\n";
    };
    const D::TRunOptions o = Options();
    // One list for all the statements that name their parameters: the first day goes under PDATA1,
    // PDATA and PINICIO, the limit under PDATA2 and PFIM.
    const QList<QPair<QString, QVariant>> period = {
        {"PDATA1", kFirst}, {"PDATA2", kLimit},  {"PTIPO", QStringLiteral("NORMAL")},
        {"PDATA", kFirst},  {"PINICIO", kFirst}, {"PFIM", kLimit}};
    // Each call makes its own statement, reads it to the end and frees it on return. That is one
    // preparation for each text in a run, as none is passed twice.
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
        // Gives both the text and the values of the conversion query. Only the values depend on
        // the product.
        const auto conversions = [](const QVariant& product) {
            return bench::Positional(R::ConversionStatement(),
                                     {{"PPRODUTO", product}, {"PINICIO", kFirst}, {"PFIM", kLimit}});
        };
        // Prepared once, with product 0 just to obtain the text; the loop below executes it again
        // with the real product's values.
        fb::Statement conv(attachment, &tr, conversions(0).Sql);
        st.Execute(&tr, items.Values);
        QVariant last;
        // The conversions are fetched into a vector of their own, so `row` still holds the item
        // when line() writes it.
        std::vector<QVariant> c;
        while (st.Fetch(&tr, row)) {
            // The conversions are read only when the product changes: rows of products 1, 1, 2
            // cost two executions. `last` starts out invalid and so differs from the first
            // product. This counts on the rows of a product coming together; otherwise it would be
            // queried again.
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
        // The three statements are prepared before the loop, because groups and items are executed
        // once for each of the 20,000 documents. The zeros given to Positional only serve to get
        // the text; the values come from the document.
        fb::Statement docs(attachment, &tr, D::StagedDocumentStatement());
        fb::Statement groups(
            attachment, &tr,
            bench::Positional(D::StagedGroupStatement(), {{"PNF", 0}, {"PMODELO", 0}, {"PSERIE", 0}}).Sql);
        fb::Statement items(attachment, &tr, bench::Positional(D::StagedItemStatement(), {{"PID", 0}}).Sql);
        docs.Execute(&tr, {});
        std::vector<QVariant> d;
        while (docs.Fetch(&tr, d)) {
            // These values are passed by position, so they must keep the order of the
            // placeholders: number, model, series. The series is text in the document's table and
            // a number in the group's, hence the conversion through a string.
            groups.Execute(&tr, {d[5].toInt(), d[2].toInt(), d[4].toString().toInt()});
            while (groups.Fetch(&tr, row)) line();
            items.Execute(&tr, {d[0].toInt()});
            while (items.Fetch(&tr, row)) line();
            // line() reads `row`, not `d`, so the document is copied over. It is written after its
            // groups and lines, unlike in a real book; only the amount of work counts here.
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
    // The statements of the two blocks above are already freed here, as the braces end their life
    // before the transaction closes.
    fb::Commit(&tr);
    QFile f(gOut->filePath(QStringLiteral("plain.txt")));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return f.write(file);
}

void BM_SpedMonth(benchmark::State& state)
{
    qint64 bytes = 0;
    // A pass is the whole month with its file, which is truncated and written anew each time. The
    // counter keeps the size from the last pass.
    for (auto _ : state) benchmark::DoNotOptimize(bytes = Month());
    state.counters["bytes"] = double(bytes);
}

void BM_SpedMonthPlain(benchmark::State& state)
{
    qint64 bytes = 0;
    // The statements are prepared again in each pass, so their preparation is part of this time
    // too.
    for (auto _ : state) benchmark::DoNotOptimize(bytes = Plain());
    state.counters["bytes"] = double(bytes);
}

constexpr int kStagedFiles = 2000;
// Used only to scale the printed figure; it must equal the number of documents that Fill creates.
constexpr int kMonthFiles = 20000;
constexpr int kStagedLines = 10;

// One authorised NFC-e of the company as the fiscal store keeps it (nfeProc with protNFe), shaped as
// the month's staged rows: ten lines of one unit at 10,00 with ICMS at 17%, issued on day 1 + n % 31.
QByteArray NfceXml(int n)
{
    using namespace dfe;
    using namespace nfe;
    // The remainder runs from 0 to 30, so the day is always a valid one of January: n = 30 gives
    // the 31st and n = 31 the 1st, the same days as in Fill.
    const rtl::TDateTime issued = rtl::EncodeDate(2024, 1, 1 + n % 31) + rtl::EncodeTime(10, 0, 0, 0);
    const QString cnpj = QStringLiteral("12345678000195");
    // The key is built from the state, date, issuer, series, number, code and model, and the same
    // values are set in `ide` below. A change to one must be made in both, or the key no longer
    // describes its document.
    const QString key = BuildAccessKey(51, issued, cnpj, 1, n, 1, 10000000 + n, 65);
    TNFe d;
    d.infNFe.SetVersao(4.00);
    d.infNFe.ID = QStringLiteral("NFe") + key;
    TIde& ide = d.Ide;
    ide.cUF = 51;
    ide.cNF = 10000000 + n;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.modelo = 65;
    ide.serie = 1;
    ide.nNF = n;
    ide.dEmi = issued;
    ide.tpNF = tnSaida;
    ide.cMunFG = 5103403;
    ide.tpImp = tiNFCe;
    ide.indFinal = cfConsumidorFinal;
    ide.indPres = pcPresencial;
    ide.verProc = QStringLiteral("Mirav 1.0");
    d.Emit.CNPJCPF = cnpj;
    d.Emit.xNome = QStringLiteral("SUPERMERCADO");
    d.Emit.EnderEmit.xLgr = QStringLiteral("Rua A");
    d.Emit.EnderEmit.nro = QStringLiteral("100");
    d.Emit.EnderEmit.xBairro = QStringLiteral("Centro");
    d.Emit.EnderEmit.cMun = 5103403;
    d.Emit.EnderEmit.xMun = QStringLiteral("Cuiaba");
    d.Emit.EnderEmit.UF = QStringLiteral("MT");
    d.Emit.EnderEmit.CEP = 78005000;
    d.Emit.IE = QStringLiteral("131234567");
    d.Emit.CRT = crtRegimeNormal;
    rtl::Currency total;
    for (int j = 1; j <= kStagedLines; ++j) {
        TDetCollectionItem& det = d.Det.New();
        TProd& p = det.Prod;
        p.nItem = j;
        p.cProd = QString::number((n * 10 + j) % 5000 + 1);
        p.cEAN = QStringLiteral("SEM GTIN");
        p.xProd = QStringLiteral("PRODUTO ") + p.cProd;
        p.NCM = QStringLiteral("22030000");
        p.CFOP = QStringLiteral("5102");
        p.uCom = QStringLiteral("UN");
        p.qCom = 1;
        p.vUnCom = 10;
        p.vProd = rtl::Currency(10);
        p.cEANTrib = QStringLiteral("SEM GTIN");
        p.uTrib = QStringLiteral("UN");
        p.qTrib = 1;
        p.vUnTrib = 10;
        p.IndTot = itSomaTotalNFe;
        det.Imposto.ICMS.CST = cst00;
        det.Imposto.ICMS.vBC = p.vProd;
        det.Imposto.ICMS.pICMS = 17;
        det.Imposto.ICMS.vICMS = rtl::Currency(1.7);
        det.Imposto.PIS.CST = pis99;
        det.Imposto.COFINS.CST = cof99;
        // The sum of the ten lines, 100, becomes the products' total, the document's total and the
        // payment, so the three always agree.
        total += p.vProd;
    }
    d.Total.ICMSTot.vProd = total;
    d.Total.ICMSTot.vNF = total;
    d.Transp.modFrete = mfSemFrete;
    TpagCollectionItem& pag = d.pag.New();
    pag.tPag = fpDinheiro;
    pag.vPag = total;
    d.signature.DigestValue = QStringLiteral("ZGlnZXN0");
    d.signature.SignatureValue = QStringLiteral("c2lnbmF0dXJl");
    d.signature.X509Certificate = QStringLiteral("Y2VydA==");
    TNFeW w(d);
    // Has the writer put out the signature group from the three fields set above; nothing is
    // signed here.
    w.Opcoes().GerarTagAssinatura = taSempre;
    w.GerarXml();
    QString body = w.Gerador().ArquivoFormatoXML;
    // An XML declaration may stand only at the very start of a document. The body goes inside
    // nfeProc, which brings its own, so everything up to and including the two characters of "?>"
    // is cut off.
    if (body.startsWith(QStringLiteral("<?xml"))) body = body.mid(body.indexOf(QStringLiteral("?>")) + 2);
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">") +
            body +
            QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><verAplic>MT_1.0</verAplic><chNFe>") +
            key +
            QStringLiteral("</chNFe><dhRecbto>2024-01-31T10:00:00-04:00</dhRecbto><nProt>151240000000001</nProt>"
                           "<digVal>ZGlnZXN0</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                           "</infProt></protNFe></nfeProc>"))
        .toUtf8();
}

// The staging's own database and folder, made on its first run, before any timing.
struct TStagingMonth {
    // The members are initialised before the constructor's body runs, so the folder's path is
    // ready when the files are written.
    std::unique_ptr<TestDatabase> Db = TestDatabase::Create();
    QString Folder = gOut->filePath(QStringLiteral("xml"));
    dfe::TRvdNFe Component;
    TStagingMonth()
    {
        QDir().mkpath(Folder);
        for (int n = 1; n <= kStagedFiles; ++n) {
            // The number is padded to five digits: document 1 is 00001-nfe.xml.
            QFile f(QDir(Folder).filePath(QStringLiteral("%1-nfe.xml").arg(n, 5, 10, QLatin1Char('0'))));
            if (!f.open(QIODevice::WriteOnly) || f.write(NfceXml(n)) < 0)
                throw rtl::Exception(QStringLiteral("Não foi possível gravar ") + f.fileName());
        }
    }
};
std::unique_ptr<TStagingMonth> gStaging;
// Remains 0 when the staging benchmark was filtered out or its files couldn't be made, and main
// then prints no line for it.
double gStagingMs = 0; // the median of one staging of the folder

void BM_SpedStaging(benchmark::State& state)
{
    try {
        // Writing the 2,000 files happens before the loop over `state`, so none of it is timed.
        if (!gStaging) gStaging = std::make_unique<TStagingMonth>();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        // After SkipWithError the loop makes no pass, so nothing is measured.
        for (auto _ : state) {}
        return;
    }
    TDatabase& db = *gStaging->Db->Database();
    std::vector<double> runs;
    int staged = 0;
    for (auto _ : state) {
        // A clock of its own gives one figure for each pass, needed for the median. It stops
        // before the count below, which the library's own time does include.
        QElapsedTimer t;
        t.start();
        // Empties the tables first, so that each pass stages the whole folder again; the clearing
        // is part of the measured time.
        cadSpedStaging::ClearStaging(db);
        cadSpedStaging::TListing listing(db, gStaging->Component.NotasFiscais());
        listing.CompanyCnpj = QStringLiteral("12.345.678/0001-95");
        listing.First = rtl::EncodeDate(2024, 1, 1);
        listing.Last = rtl::EncodeDate(2024, 1, 31);
        listing.Items = true;
        if (!listing.Run(gStaging->Folder)) state.SkipWithError("arquivo XML corrompido");
        runs.push_back(double(t.nsecsElapsed()) / 1e6);
        // With ten lines in each of the 2,000 files, this reads 20,000 when every line was staged.
        staged = db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM CAD_SPEDSAIDA170")).toInt();
    }
    gStagingMs = bench::Median(runs);
    state.counters["documentos"] = kStagedFiles;
    state.counters["linhas"] = staged;
    // Closed here, before the application ends, as the benchmarks' own database is.
    gStaging.reset();
}

BENCHMARK(BM_SpedMonth)->Unit(benchmark::kMillisecond)->MinTime(5.0);
BENCHMARK(BM_SpedMonthPlain)->Unit(benchmark::kMillisecond)->MinTime(5.0);
// A fixed three passes, so the median is the middle one.
BENCHMARK(BM_SpedStaging)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Declared before RunMain is called and destroyed after it returns, so gOut stays valid
    // through all benchmarks; the folder and its files go away with it.
    QTemporaryDir out;
    gOut = &out;
    const int rc = bench::RunMain(argc, argv, gDb,
                                  {.Fill = Fill, .Warm = {}, .Ratios = {{"BM_SpedMonth", "BM_SpedMonthPlain", 1.5}}});
    // The median covers the whole folder. With 4,000 ms for 2,000 files it prints 2 ms for each
    // document and 40 s for the month. The division is in floating point because gStagingMs is a
    // double.
    if (gStagingMs > 0)
        std::printf("BM_SpedStaging: %.3f ms por documento, %.1f s para os %d do mês (%d arquivos XML medidos; sem "
                    "alvo)\n",
                    gStagingMs / kStagedFiles, gStagingMs / kStagedFiles * kMonthFiles / 1000, kMonthFiles,
                    kStagedFiles);
    return rc;
}
