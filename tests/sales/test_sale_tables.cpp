// The sale tables on a real database: keys from the generators when a writer leaves them empty,
// the line key within its document, the state literals stored and found by the readers' filters,
// and a database of the schema before these tables grew brought up to date with its rows.

#include "db/Schema.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "sales/CadVendaCabecalhoEscrita.h"
#include "sales/CadVendaCabecalhoRules.h"
#include "sales/CadVendaComandosRules.h"
#include "sales/CadVendaDatasRules.h"
#include "sales/CadVendaEntregasDados.h"
#include "sales/CadVendaEstadoRules.h"
#include "sales/CadVendaExclusaoRules.h"
#include "sales/CadVendaLeituras.h"
#include "sales/CadVendaNumbers.h"
#include "sales/CadVendaRules.h"
#include "sales/CadVendaSalvarRules.h"
#include "tests/db/DbTestTools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

class SaleTables : public ::testing::Test {
protected:
    void SetUp() override { t_ = TestDatabase::Create(); }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(SaleTables, KeysLeftEmptyComeFromTheirGenerators)
{
    for (int customer : {1, 2}) Exec("INSERT INTO CLIENTES (COD_CLIENTE) VALUES (?)", {customer});
    Exec("ALTER SEQUENCE GEN_VENDA_ID RESTART WITH 41");
    Exec("INSERT INTO VENDA (COD_CLIENTE) VALUES (1)");
    EXPECT_EQ(Value("SELECT MAX(NOTA_FISCAL) FROM VENDA").toInt(), 42);

    // A generator standing at -1 draws 0: the row gets 1, and the next one 2.
    Exec("DELETE FROM VENDA");
    Exec("ALTER SEQUENCE GEN_VENDA_ID RESTART WITH -1");
    Exec("INSERT INTO VENDA (COD_CLIENTE) VALUES (1)");
    Exec("INSERT INTO VENDA (COD_CLIENTE) VALUES (2)");
    EXPECT_EQ(dbtest::Lines(db(), "SELECT NOTA_FISCAL, COD_CLIENTE FROM VENDA ORDER BY 1"),
              (QStringList{"1 | 1", "2 | 2"}));

    const struct {
        const char* table;
        const char* key;
        const char* generator;
    } satellites[] = {{"VENDAITEM", "COD_VENDAITEM", "GEN_VENDAITEM_ID"},
                      {"CAD_VENDAITEMCOMPL", "VENDAITEMCOMPL_CODIGO", "GEN_VENDAITEMCOMPL_ID"},
                      {"CAD_FORMAPGTONFE", "FORMAPGTONFE_CODIGO", "GEN_FORMAPGTONFE_ID"},
                      {"CAD_ODONTOGRAMA", "ODONTOGRAMA_CODIGO", "GEN_ODONTOGRAMA_ID"},
                      {"CAD_ENTREGAPARC", "ENTREGAPARC_CODIGO", "GEN_ENTREGAPARC_ID"}};
    for (const auto& s : satellites) {
        SCOPED_TRACE(s.table);
        Exec(QString("ALTER SEQUENCE %1 RESTART WITH 700").arg(s.generator));
        Exec(QString("INSERT INTO %1 (NOTA_FISCAL) VALUES (1)").arg(s.table));
        Exec(QString("INSERT INTO %1 (NOTA_FISCAL) VALUES (1)").arg(s.table));
        EXPECT_EQ(dbtest::Lines(db(), QString("SELECT %1 FROM %2 ORDER BY 1").arg(s.key, s.table)),
                  (QStringList{"701", "702"}));
    }
}

TEST_F(SaleTables, ALineCodeIsUniqueWithinItsDocumentOnly)
{
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE) VALUES (1, 5, 1)");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE) VALUES (2, 5, 3)");
    EXPECT_ANY_THROW(Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE) VALUES (1, 5, 9)"));
    EXPECT_EQ(dbtest::Lines(db(), "SELECT NOTA_FISCAL, QTDE FROM VENDAITEM WHERE COD_VENDAITEM = 5 ORDER BY 1"),
              (QStringList{"1 | 1", "2 | 3"}));
}

TEST_F(SaleTables, StateLiteralsAreFoundByTheReadersFilters)
{
    Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA) VALUES (1, ?, 'S', ?)",
         {"SAÍDA", "ORÇAMENTO"});
    Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA, STATUS) VALUES (2, ?, 'N', ?, ?)",
         {"SAÍDA", "EMITIDA", "CANCELADO"});
    Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA) VALUES (3, 'ENTRADA', NULL, "
         "'ORÇAMENTO PDV')");
    Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, BO_ORCAMENTO, STATUS_NOTA, EXCLUIDO) VALUES (4, ?, '', 'VENDA "
         "PDV', 'S')",
         {"SAÍDA"});
    const struct {
        const char* where;
        const char* keys;
    } filters[] = {
        {"VENDA.ENTRADA_SAIDA = 'SAÍDA'", "1,2,4"},
        {"VENDA.STATUS_NOTA = 'ORÇAMENTO'", "1"},
        {"VENDA.STATUS_NOTA = 'EMITIDA' AND VENDA.STATUS = 'CANCELADO'", "2"},
        {"coalesce(VENDA.bo_orcamento,'')='' and venda.excluido is null", "3"},
    };
    for (const auto& f : filters) {
        SCOPED_TRACE(f.where);
        EXPECT_EQ(
            dbtest::Lines(db(), QString("SELECT NOTA_FISCAL FROM VENDA WHERE %1 ORDER BY 1").arg(f.where)).join(","),
            f.keys);
    }
    // The document screen's header dataset by its filter text.
    TTable header(&db());
    header.TableName = "VENDA";
    header.IndexFieldNames = "NOTA_FISCAL";
    header.SetFilter("STATUS_NOTA='ORÇAMENTO'");
    header.SetFiltered(true);
    header.Open();
    ASSERT_EQ(header.RecordCount(), 1);
    EXPECT_EQ(header.FieldByName("NOTA_FISCAL")->AsInteger(), 1);
    EXPECT_EQ(header.FieldByName("ENTRADA_SAIDA")->AsString(), "SAÍDA");
}

// The schema of the first version, from before the sale tables grew: VENDA with texts for its
// models and entry number, a date for the entry date and narrow state columns, VENDAITEM keyed by
// its line code alone and CAD_NFREF with its former column names.
TEST(SaleTablesUpdate, ThePreviousSchemaReachesTheNewTypesAndKeyWithItsRows)
{
    QTemporaryDir dir;
    const QString schema = QStringLiteral(MIRAV_TEST_SUPPORT) + "/esquema-inicial";
    const QString old = dir.path() + "/anterior.fdb";
    TestDatabase::PrepareEngine();
    dbschema::CreateDatabase(old, "senha-adm", schema, {"FORCED WRITES=OFF"});
    {
        TDatabase db;
        db.Params << "SERVER NAME=" + old;
        db.ExecSQL(
            "INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, STATUS_NOTA, MODELO, MODELO2, NF_ENTRADA, NOTA_DT_ENTRADA, "
            "NOTA_SERIE, TOTAL_LIQUIDO) VALUES (10, 'ENTRADA', 'VENDA', '55', NULL, '4711', '2024-05-02', '1', 99.5)");
        db.ExecSQL("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, STATUS_NOTA, MODELO) VALUES (11, ?, ?, '65')",
                   {"SAÍDA", "ORÇAMENTO"});
        db.ExecSQL("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE, VL_VENDIDO) VALUES (1, 10, 2, 50)");
        db.ExecSQL("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE, VL_VENDIDO) VALUES (2, 11, 1, 49.5)");
        db.ExecSQL("INSERT INTO CAD_NFREF (NFREF_CODIGO, NOTA_FISCAL, NFREF_CHAVE) VALUES (1, 10, "
                   "'35240512345678000190550010000047111000047110')");
        db.Close();
    }

    auto run = dbtest::RunTool({"update", old});
    ASSERT_EQ(run.code, 0) << run.out.toStdString();

    TDatabase db;
    db.Params << "SERVER NAME=" + old;
    EXPECT_EQ(dbtest::Lines(db, "SELECT NOTA_FISCAL, MODELO, MODELO2, NF_ENTRADA, CAST(NOTA_DT_ENTRADA AS "
                                "VARCHAR(24)), NOTA_SERIE, TOTAL_LIQUIDO, "
                                "STATUS_NOTA FROM VENDA ORDER BY 1")
                  .join("\n")
                  .toStdString(),
              "10 | 55 |  | 4711 | 2024-05-02 00:00:00.0000 | 1 | 99.5 | VENDA\n11 | 65 |  |  |  |  |  | ORÇAMENTO");
    EXPECT_EQ(dbtest::Lines(db, "SELECT NOTA_FISCAL, COD_VENDAITEM, QTDE, VL_VENDIDO FROM VENDAITEM ORDER BY 1"),
              (QStringList{"10 | 1 | 2 | 50", "11 | 2 | 1 | 49.5"}));
    EXPECT_EQ(dbtest::Lines(db, "SELECT NFREF_COFIGO, NOTA_FISCAL, CHAVE FROM CAD_NFREF"),
              QStringList{"1 | 10 | 35240512345678000190550010000047111000047110"});
    // The new key: a line code of another document is taken, a repeated one refused.
    db.ExecSQL("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE) VALUES (1, 11, 1)");
    EXPECT_ANY_THROW(db.ExecSQL("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, QTDE) VALUES (1, 10, 1)"));
    // A long status and a wide series now fit.
    db.ExecSQL("UPDATE VENDA SET STATUS_NOTA = ?, NOTA_SERIE = '12345678901' WHERE NOTA_FISCAL = 11",
               {QString("ORÇAMENTO PDV").leftJustified(60, 'X')});
    db.Close();
    EXPECT_EQ(dbtest::StructureOf(old), dbtest::NewDatabaseStructure());
}

} // namespace

namespace {

struct NumberDoc {
    int nf;
    const char* orcamento;
    const char* direction;
    const char* devolucao;
};

} // namespace

TEST_F(SaleTables, HighestSaleNumberSkipsTheBlockedRange)
{
    namespace N = CadVendaNumbers;
    const QVariant none;
    EXPECT_EQ(N::HighestSaleNumber(db(), {}), 0);
    EXPECT_EQ(N::ProposedSaleNumber(db()), 1);
    EXPECT_EQ(N::ProposedQuoteNumber(db()), 1);

    auto sale = [&](int nf, const char* orcamento = "N", const char* direction = "SAÍDA",
                    const char* devolucao = nullptr) {
        Exec("INSERT INTO VENDA (NF, BO_ORCAMENTO, ENTRADA_SAIDA, DEVOLUCAO) VALUES (?, ?, ?, ?)",
             {nf, orcamento, direction, devolucao ? QVariant(devolucao) : QVariant()});
    };
    for (int nf : {1, 500, 999, 1000, 1500}) sale(nf);
    sale(5000, "S");            // a quote does not count
    sale(6000, "N", "ENTRADA"); // nor a purchase
    Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, NF) VALUES (1, CURRENT_DATE, 900)");

    const struct {
        QVariant lower, upper;
        qint64 highest;
    } cases[] = {
        {none, none, 1500},
        {1000, 1999, 999},
        {1501, 1999, 1500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(N::HighestSaleNumber(db(), {c.lower, c.upper}), c.highest) << c.lower.toString().toStdString();

    // A service order exactly at a bound counts; a sale at the bound does not.
    Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, NF) VALUES (2, CURRENT_DATE, 1000)");
    EXPECT_EQ(N::HighestSaleNumber(db(), {1000, 1999}), 1000);
    Exec("UPDATE OS SET NF = 1500 WHERE NR_OS = 2");
    EXPECT_EQ(N::HighestSaleNumber(db(), {1000, 1999}), 999);
    // A return counts whatever its direction.
    sale(2500, "N", "ENTRADA", "S");
    EXPECT_EQ(N::HighestSaleNumber(db(), {1000, 1999}), 2500);
}

TEST_F(SaleTables, RentalAndQuoteSequences)
{
    namespace N = CadVendaNumbers;
    Exec("INSERT INTO VENDA (NF, BO_LOCACAO, ENTRADA_SAIDA) VALUES (7, 'S', 'SAÍDA')");
    Exec("INSERT INTO VENDA (NF, BO_LOCACAO, ENTRADA_SAIDA, EXCLUIDO) VALUES (9, 'S', 'SAÍDA', 'S')");
    Exec("INSERT INTO VENDA (NF, ENTRADA_SAIDA) VALUES (40, 'SAÍDA')");
    EXPECT_EQ(N::NextRentalNumber(db()), 8);

    Exec("INSERT INTO VENDA (NR_ORCAMENTO, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (3, 'S', 'SAÍDA')");
    Exec("INSERT INTO VENDA (NR_ORCAMENTO, BO_ORCAMENTO, ENTRADA_SAIDA, EXCLUIDO) VALUES (4, 'S', 'SAÍDA', 'S')");
    Exec("INSERT INTO VENDA (NR_ORCAMENTO, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (20, 'S', 'ENTRADA')");
    // The proposal counts excluded rows; the definitive number only live ones.
    EXPECT_EQ(N::ProposedQuoteNumber(db()), 5);
    EXPECT_EQ(N::DefinitiveQuoteNumber(db()), 4);
}

// The captions' and the layout's columns read from the header and the company: trimmed, the
// walk-in only for the company's consumer with a name typed, and nothing from a header that shows
// no row (a new first document).
TEST_F(SaleTables, TheCaptionsAndTheLayoutColumnsFromTheHeaderAndTheCompany)
{
    namespace R = CadVendaRules;
    TQuery header(&db()), company(&db()), other(&db()), none(&db());
    header.SQL.SetText("SELECT ' 5.102 ' AS COD_CFOP, 'S' AS BO_ORCAMENTO, 'S' AS DEVOLUCAO, ' 7 ' AS COD_CLIENTE, "
                       "'MARIA' AS NOTA_IDENTIFICACAO, 'S' AS VENDA_CUPOMIMPRESSO, ' 55 ' AS NOTA_MODELO, "
                       "'ENTRADA' AS ENTRADA_SAIDA FROM RDB$DATABASE");
    company.SQL.SetText(
        "SELECT '7' AS EMPRESA_COD_CONSUMIDOR, ' HOTEL ' AS EMPRESA_RAMOATIVIDADE, 'S' AS EMPRESA_SERVICO, "
        "'S' AS EMPRESA_BO_ESTOQUE_FISCAL FROM RDB$DATABASE");
    other.SQL.SetText("SELECT '8' AS EMPRESA_COD_CONSUMIDOR FROM RDB$DATABASE");
    none.SQL.SetText(header.SQL.Text() + " WHERE 1 = 0");
    for (TQuery* q : {&header, &company, &other, &none}) q->Open();

    const R::TCaptionInput in = R::TCaptionInput::FromRows(&header, &company);
    EXPECT_EQ(in.Cfop + "|" + in.BoOrcamento + "|" + in.Devolucao + "|" + in.ModelText + "|" + in.LineOfBusiness,
              "5.102|S|S|55|HOTEL");
    EXPECT_TRUE(in.SellsServices);
    EXPECT_TRUE(in.WalkIn);
    EXPECT_TRUE(in.ReceiptPrinted);
    EXPECT_FALSE(R::TCaptionInput::FromRows(&header, &other).WalkIn);
    EXPECT_FALSE(R::TCaptionInput::FromRows(&header, nullptr).WalkIn);
    const R::TCaptionInput empty = R::TCaptionInput::FromRows(&none, &company);
    EXPECT_TRUE(empty.Cfop.isEmpty());
    EXPECT_FALSE(empty.WalkIn);
    EXPECT_EQ(empty.LineOfBusiness, "HOTEL");

    const R::TLayoutInput layout = R::TLayoutInput::FromRows(&header, &company);
    EXPECT_EQ(layout.LineOfBusiness, "HOTEL");
    EXPECT_TRUE(layout.Entry && layout.SellsServices && layout.FiscalStock);
    const R::TLayoutInput bare = R::TLayoutInput::FromRows(&none, nullptr);
    EXPECT_FALSE(bare.Entry || bare.SellsServices || bare.FiscalStock);
    EXPECT_TRUE(bare.LineOfBusiness.isEmpty());
}

// The proposal while a sale is edited, read from the header's and the company's rows: a typed
// number is left alone (and a typed one not yet proposed is kept), a quote proposes nothing, an
// exit or a return takes a rental's or the generator's number unless it has one.
TEST_F(SaleTables, TheSaleNumberProposedWhileASaleIsEdited)
{
    namespace N = CadVendaNumbers;
    Exec("INSERT INTO VENDA (NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (1200, 'N', 'SAÍDA')");
    Exec("INSERT INTO VENDA (NF, BO_ORCAMENTO, ENTRADA_SAIDA) VALUES (300, 'N', 'SAÍDA')");
    Exec("INSERT INTO VENDA (NF, BO_LOCACAO, ENTRADA_SAIDA) VALUES (7, 'S', 'SAÍDA')");
    Exec("ALTER SEQUENCE GEN_NF_ID RESTART WITH 60");
    TQuery header(&db()), empresa(&db());
    header.SQL.SetText("SELECT 'N' AS BO_ORCAMENTO, 'SAÍDA' AS ENTRADA_SAIDA, CAST(NULL AS CHAR(1)) AS DEVOLUCAO, "
                       "'S' AS BO_LOCACAO, ' 15 ' AS NF FROM RDB$DATABASE");
    empresa.SQL.SetText("SELECT '1000' AS EMPRESA_BLOQNF1, '1999' AS EMPRESA_BLOQNF2 FROM RDB$DATABASE");
    header.Open();
    empresa.Open();
    const N::TProposta read = N::TProposta::FromRows(&header, &empresa);
    EXPECT_EQ(read.Orcamento + "|" + read.EntradaSaida + "|" + read.Devolucao + "|" + read.Locacao + "|" + read.Nf,
              "N|SAÍDA||S|15");
    EXPECT_EQ(read.Bloqueio.Lower.toLongLong(), 1000);
    EXPECT_EQ(read.Bloqueio.Upper.toLongLong(), 1999);
    auto with = [&](auto change) {
        N::TProposta p = read;
        change(p);
        return N::Sequencia(db(), p);
    };
    const struct {
        const char* name;
        std::function<void(N::TProposta&)> change;
        bool segue;
        QString proximo;
        QVariant nf;
    } cases[] = {
        {"a rental exit", [](N::TProposta&) {}, true, "301", 8},
        {"an exit with its NF", [](N::TProposta& p) { p.Locacao = "N"; }, true, "301", QVariant()},
        {"an exit without NF",
         [](N::TProposta& p) {
             p.Locacao = "N";
             p.Nf.clear();
         },
         true, "301", 61},
        {"a purchase return",
         [](N::TProposta& p) {
             p.Locacao = "N";
             p.Nf.clear();
             p.EntradaSaida = "ENTRADA";
             p.Devolucao = "S";
         },
         true, "301", 61},
        {"a purchase",
         [](N::TProposta& p) {
             p.Nf.clear();
             p.EntradaSaida = "ENTRADA";
         },
         true, "301", QVariant()},
        {"a quote", [](N::TProposta& p) { p.Orcamento = "S"; }, false, "", QVariant()},
        {"typed, as proposed",
         [](N::TProposta& p) {
             p.Digitado = true;
             p.AoEntrar = p.Proximo = "77";
         },
         false, "", QVariant()},
        {"typed, changed",
         [](N::TProposta& p) {
             p.Digitado = true;
             p.AoEntrar = "77";
             p.Proximo = "78";
         },
         true, "78", QVariant()},
    };
    for (const auto& c : cases) {
        const N::TSequencia s = with(c.change);
        EXPECT_EQ(s.Segue, c.segue) << c.name;
        EXPECT_EQ(s.Proximo, c.proximo) << c.name;
        EXPECT_EQ(s.Nf.isNull() ? QString("-") : s.Nf.toString(), c.nf.isNull() ? QString("-") : c.nf.toString())
            << c.name;
    }
}

// The number a header holds before a typed one is checked: an open form's own number first, else
// the sale's or the purchase's, and none for a header without one.
TEST_F(SaleTables, TheNumberAHeaderHolds)
{
    namespace N = CadVendaNumbers;
    const struct {
        const char* row;
        std::optional<int> held;
        N::TTypedNumber kind;
    } cases[] = {
        {"'SAÍDA' AS ENTRADA_SAIDA, 'N' AS BO_ORCAMENTO, ' 15 ' AS NF, 40 AS NF_ENTRADA, CAST(NULL AS INTEGER) AS "
         "NR_ORCAMENTO",
         15, N::TTypedNumber::Sale},
        {"'SAÍDA' AS ENTRADA_SAIDA, 'S' AS BO_ORCAMENTO, '15' AS NF, 40 AS NF_ENTRADA, 9 AS NR_ORCAMENTO", 9,
         N::TTypedNumber::OpenForm},
        {"'ENTRADA' AS ENTRADA_SAIDA, 'N' AS BO_ORCAMENTO, '15' AS NF, 40 AS NF_ENTRADA, CAST(NULL AS INTEGER) AS "
         "NR_ORCAMENTO",
         40, N::TTypedNumber::Purchase},
        {"'SAÍDA' AS ENTRADA_SAIDA, 'N' AS BO_ORCAMENTO, CAST(NULL AS VARCHAR(9)) AS NF, 40 AS NF_ENTRADA, "
         "CAST(NULL AS INTEGER) AS NR_ORCAMENTO",
         std::nullopt, N::TTypedNumber::Sale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        TQuery header(&db());
        header.SQL.SetText(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(QString::fromUtf8(c.row)));
        header.Open();
        EXPECT_EQ(N::HeldNumber(header), c.held);
        EXPECT_EQ(N::TypedNumberKind(header), c.kind);
    }
}

// The dates and the company's settings the closing and the opening of a document start from;
// only a trading company with EMPRESA_SERVICO is a service shop.
TEST_F(SaleTables, TheDocumentsDatesAndSettingsFromItsRows)
{
    namespace DR = CadVendaDatasRules;
    TQuery header(&db());
    header.SQL.SetText("SELECT CAST('2024-03-05 10:30' AS TIMESTAMP) AS DT_VENDA, CAST(NULL AS TIMESTAMP) AS "
                       "NOTA_DT_ENTRADA, CAST('2024-03-20' AS DATE) AS VALIDADE_ORC FROM RDB$DATABASE");
    header.Open();
    for (const auto& [ramo, servico, shop] :
         {std::tuple{"COMÉRCIO", "S", true}, std::tuple{"COMÉRCIO", "N", false}, std::tuple{"HOTEL", "S", false}}) {
        TQuery empresa(&db());
        empresa.SQL.SetText(QString("SELECT '%1' AS EMPRESA_RAMOATIVIDADE, '%2' AS EMPRESA_SERVICO, ' 15 ' AS "
                                    "EMPRESA_VALIDADEORC FROM RDB$DATABASE")
                                .arg(QString::fromUtf8(ramo), servico));
        empresa.Open();
        const DR::TDocumento d = DR::TDocumento::FromRows(&header, &empresa);
        EXPECT_EQ(d.Business, QString::fromUtf8(ramo));
        EXPECT_EQ(d.ServiceShop, shop) << ramo << servico;
        EXPECT_EQ(d.ValidadeOrc, 15);
        ASSERT_TRUE(d.Venda.has_value());
        EXPECT_DOUBLE_EQ(*d.Venda, rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(10, 30, 0, 0));
        EXPECT_DOUBLE_EQ(d.DtVenda.toDouble(), *d.Venda); // as stored
        EXPECT_FALSE(d.Entrada.has_value());
        EXPECT_FALSE(d.ValidadeNula);
    }
}

// The rules read whether the header is being edited, new or altered, from the document's edit of
// it, not from the dataset's state: a header the document edits stays in browse. The delivery
// state stored for the sale is shown as stored on a stored document's header only.
TEST_F(SaleTables, TheRulesTakeTheHeadersEditFromTheDocument)
{
    using TBegun = SaleDocument::THeaderDraft::TBegun;
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NR_ORCAMENTO) VALUES (1, 5)");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, QTDE, QTDE_ENTREGUE) VALUES (1, 1, 2, 2)");
    TTable header(&db());
    header.TableName = "VENDA";
    header.Open();
    SaleDocument::THeaderDraft draft;
    const CadVendaCabecalhoEscrita::TDocumentoDoCabecalho::TVinculo bound(header, draft);
    const struct {
        const char* name;
        TBegun begun;
        bool navegando, inserindo, quoteStored;
    } cases[] = {
        {"no edit", TBegun::None, true, false, true},
        {"a new document", TBegun::New, false, true, false},
        {"a stored document altered", TBegun::Stored, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        draft.Begin(c.begun);
        ASSERT_EQ(header.State(), dsBrowse);
        const CadVendaEstado::TDirecaoIn in = CadVendaEstado::TDirecaoIn::FromRow(header);
        EXPECT_EQ(in.Navegando, c.navegando);
        EXPECT_EQ(in.Inserindo, c.inserindo);
        EXPECT_EQ(CadVendaDatasRules::TDocumento::FromRows(&header, nullptr).QuoteStored, c.quoteStored);
        EXPECT_FALSE(CadVendaEstado::TCabecalho::FromRow(header).Vazio);
        Exec("UPDATE VENDA SET ENTREGUE = NULL");
        header.Refresh();
        CadVendaEntregasDados::Estado(db(), header);
        EXPECT_EQ(header.FieldByName("ENTREGUE")->AsString(), c.inserindo ? "" : "ENTREGUE");
        EXPECT_EQ(Value("SELECT ENTREGUE FROM VENDA").toString(), "ENTREGUE");
    }
}

// A fiscal document checks the register the customer's agreement names; without one (null or
// 0) the customer the screen gives.
TEST_F(SaleTables, TheRegisterAFiscalDocumentChecks)
{
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (5, 'CONVENIO')");
    const struct {
        int customer;
        QVariant agreement;
        int checked;
    } cases[] = {{1, QVariant(), 1}, {2, 5, 5}, {3, 0, 3}};
    for (const auto& c : cases) {
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CODIGO_CONVENIO) VALUES (?, 'C', ?)",
             {c.customer, c.agreement});
        Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (?, ?)", {c.customer * 10, c.customer});
        EXPECT_EQ(CadVendaLeituras::ParceiroDoDocumento(db(), c.customer * 10, c.customer).toInt(), c.checked)
            << c.customer;
    }
    EXPECT_EQ(CadVendaLeituras::ParceiroDoDocumento(db(), 99, 7).toInt(), 7); // no such sale
}

// What the save reads of the company's and the user's rows besides the header: the line of
// business, the plate rule and whether the user adds a sale after this one.
TEST_F(SaleTables, TheSaveReadsTheCompanyAndTheUser)
{
    namespace S = CadVendaSalvar;
    TQuery header(&db()), empresa(&db()), usuario(&db());
    header.SQL.SetText("SELECT 'SAÍDA' AS ENTRADA_SAIDA, 'N' AS BO_ORCAMENTO, 'ABC1234' AS PLACA FROM RDB$DATABASE");
    header.Open();
    for (const auto& [placa, incluir] : {std::pair{"S", "S"}, std::pair{"N", "N"}}) {
        empresa.Close();
        usuario.Close();
        empresa.SQL.SetText(QString("SELECT ' OFICINA MECÂNICA ' AS EMPRESA_RAMOATIVIDADE, '%1' AS EXIGIRPLACA FROM "
                                    "RDB$DATABASE")
                                .arg(placa));
        usuario.SQL.SetText(QString("SELECT '%1' AS INCLUIR_VENDA FROM RDB$DATABASE").arg(incluir));
        empresa.Open();
        usuario.Open();
        const S::TEntrada in = S::TEntrada::FromRow(header, &empresa);
        EXPECT_EQ(in.Ramo, "OFICINA MECÂNICA");
        EXPECT_EQ(in.ExigePlaca, *placa == 'S');
        EXPECT_EQ(in.Placa, "ABC1234");
        const S::TDepois after = S::TDepois::FromRow(header, &empresa, &usuario);
        EXPECT_EQ(after.Ramo, "OFICINA MECÂNICA");
        EXPECT_EQ(after.IncluirVenda, *incluir == 'S');
        EXPECT_TRUE(after.Saida);
        EXPECT_FALSE(after.Aberto);
    }
    // Without the company's and the user's rows nothing of theirs is assumed.
    const S::TEntrada bare = S::TEntrada::FromRow(header);
    EXPECT_TRUE(bare.Ramo.isEmpty());
    EXPECT_FALSE(bare.ExigePlaca);
    EXPECT_FALSE(S::TDepois::FromRow(header).IncluirVenda);
}

// What the document screen reads of the company's, the user's and the station's rows: a new
// document's defaults (the purchase CFOP from its own column), the rights and settings of the
// commands, the post's consumer and user; without the rows nothing of theirs is assumed.
TEST_F(SaleTables, TheScreensCommandsReadTheCompanyTheUserAndTheStation)
{
    TQuery header(&db()), empresa(&db()), usuario(&db()), estacao(&db());
    header.SQL.SetText("SELECT 'ENTRADA' AS ENTRADA_SAIDA, ' 4 ' AS USUARIO_CODIGO FROM RDB$DATABASE");
    empresa.SQL.SetText("SELECT ' HOTEL ' AS EMPRESA_RAMOATIVIDADE, '5102' AS COD_CFOP, '1102' AS "
                        "COD_CFOP_COMPRA_DENTRO, 'S' AS EMPRESA_PERGUNTARQUEMPAGOU, '9' AS EMPRESA_COD_CONSUMIDOR, "
                        "'S' AS EMPRESA_SEMESTOQUE, 'S' AS EMPRESA_CONTROLA_COMISSAO FROM RDB$DATABASE");
    usuario.SQL.SetText("SELECT '7' AS CODIGO, '3' AS COD_FUNCIONARIO, 'ANA' AS LOGIN, 'S' AS SUGERIR_COMISSAO, "
                        "'S' AS SUPERVISOR, 'S' AS EXCLUIR_VENDA, 'N' AS ALTERAR_VENDA FROM RDB$DATABASE");
    estacao.SQL.SetText("SELECT 12 AS ECF_CODIGO FROM RDB$DATABASE WHERE 1=0");
    for (TQuery* q : {&header, &empresa, &usuario, &estacao}) q->Open();
    namespace H = CadVendaCabecalho;
    for (const bool purchase : {false, true}) {
        const H::TNovoDocumento n = H::TNovoDocumento::FromRows(purchase, &empresa, &usuario, &estacao);
        EXPECT_EQ(n.Cfop, purchase ? "1102" : "5102");
        EXPECT_EQ(n.Purchase, purchase);
        EXPECT_EQ(n.User + "|" + n.Employee + "|" + n.Login, "7|3|ANA");
        EXPECT_TRUE(n.Fatos == CadVendaDatasRules::FatosDoRamo("HOTEL")) << "the company's line of business";
        EXPECT_TRUE(n.SuggestCommission && n.AskWhoPaid);
        EXPECT_FALSE(n.Station.isValid()); // the station has no row
    }
    estacao.Close();
    estacao.SQL.SetText("SELECT 12 AS ECF_CODIGO FROM RDB$DATABASE");
    estacao.Open();
    EXPECT_EQ(H::TNovoDocumento::FromRows(false, &empresa, &usuario, &estacao).Station.toInt(), 12);
    const H::TGravacao g = H::TGravacao::FromRows(header, &empresa, &usuario);
    EXPECT_TRUE(g.Entrada);
    EXPECT_EQ(g.Consumidor + "|" + g.Usuario + "|" + g.UsuarioLogado, "9|4|7");

    const CadVendaEstado::TTela t = CadVendaEstado::TTela::FromRows(&empresa, &usuario);
    EXPECT_EQ(t.Ramo, "HOTEL");
    EXPECT_TRUE(t.ExcluirVenda);
    EXPECT_FALSE(t.AlterarVenda);
    const CadVendaEstado::TEdicaoIn e = CadVendaEstado::TEdicaoIn::FromRow(header, &empresa);
    EXPECT_TRUE(!e.AbertoBaixaEstoque && e.SemEstoque);
    EXPECT_EQ(CadVendaEstado::TDirecaoIn::FromRow(header, &empresa).Ramo, "HOTEL");
    const CadVendaComandos::TAlterarIn a = CadVendaComandos::TAlterarIn::FromRow(header, &empresa, &usuario);
    EXPECT_EQ(a.Ramo + "|" + a.Consumidor, "HOTEL|9");
    EXPECT_TRUE(a.Supervisor && a.ControlaComissao);
    EXPECT_EQ(CadVendaDatasRules::TDocumento::FromRows(&header, &empresa, &usuario).User, "7");
    const CadVendaExclusaoRules::TKind kind = CadVendaExclusaoRules::TKind::FromRows(&header, &empresa);
    EXPECT_EQ(kind.EntradaSaida + "|" + kind.Ramo, "ENTRADA|HOTEL");

    const H::TNovoDocumento bare = H::TNovoDocumento::FromRows(true, nullptr, nullptr, nullptr);
    EXPECT_TRUE(bare.Cfop.isEmpty() && bare.User.isEmpty() && !bare.SuggestCommission && !bare.Station.isValid());
    const CadVendaComandos::TAlterarIn bareA = CadVendaComandos::TAlterarIn::FromRow(header);
    EXPECT_FALSE(bareA.Supervisor || bareA.ControlaComissao);
    EXPECT_FALSE(CadVendaEstado::TTela::FromRows(nullptr, nullptr).ExcluirVenda);
    EXPECT_TRUE(H::TGravacao::FromRows(header, nullptr, nullptr).UsuarioLogado.isEmpty());
}

// The tax warning from the customer list's row: the company's consumer register is not warned
// about its document, a substitute is told under either regime.
TEST_F(SaleTables, TheTaxWarningFromTheCustomersRow)
{
    namespace R = CadVendaRules;
    TQuery empresa(&db());
    empresa.SQL.SetText("SELECT 1 AS EMPRESA_COD_CONSUMIDOR, '1 - SIMPLES NACIONAL' AS CRT FROM RDB$DATABASE");
    empresa.Open();
    const struct {
        int code;
        const char *substitute, *doc, *text;
        bool semSt;
    } cases[] = {
        {1, "N", "00000000000", "", false},
        {2, "N", "00000000000", "CPF/CNPJ INVÁLIDO", false},
        {2, "S", "39053344705", "CLIENTE COM SUBSTITUIÇÃO TRIBUTÁRIA", true},
    };
    for (const auto& c : cases) {
        TQuery lista(&db());
        lista.SQL.SetText(
            QString("SELECT %1 AS COD_CLIENTE, '%2' AS CLI_SUBSTITUTO, '%3' AS CPF_CNPJ FROM RDB$DATABASE")
                .arg(c.code)
                .arg(c.substitute, c.doc));
        lista.Open();
        const R::TTaxWarning w = R::TaxWarning(&lista, &empresa);
        EXPECT_EQ(w.Text.toStdString(), c.text) << c.code << c.substitute;
        EXPECT_EQ(w.SemIcmsSt, c.semSt) << c.code << c.substitute;
    }
}

TEST_F(SaleTables, TwoConnectionsDrawDifferentSaleNumbers)
{
    TDatabase other;
    other.Params = t_->Params();
    other.Open();
    const qint64 a = CadVendaNumbers::DrawSaleNumber(db());
    const qint64 b = CadVendaNumbers::DrawSaleNumber(other);
    EXPECT_NE(a, b);
    EXPECT_EQ(CadVendaNumbers::ProposedSaleNumber(db()), std::max(a, b) + 1);
}

TEST_F(SaleTables, PendingStayDocumentOfTheUser)
{
    auto stay = [&](int key, int user, const char* status = "ORÇAMENTO", const char* sonfe = "S",
                    const char* excluido = nullptr) {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS_NOTA, USUARIO_CODIGO, NOTA_SONFE, EXCLUIDO) "
             "VALUES (?, 'S', ?, ?, ?, ?)",
             {key, status, user, sonfe, excluido ? QVariant(excluido) : QVariant()});
    };
    EXPECT_EQ(CadVendaNumbers::PendingStayDocument(db(), 7), -1);
    stay(30, 7, "VENDA");
    stay(31, 7, "ORÇAMENTO", "N");
    stay(32, 7, "ORÇAMENTO", "S", "S");
    stay(33, 8);
    EXPECT_EQ(CadVendaNumbers::PendingStayDocument(db(), 7), -1);
    stay(41, 7, "PENDENTE");
    stay(40, 7);
    EXPECT_EQ(CadVendaNumbers::PendingStayDocument(db(), 7), 40); // the lowest key of several
    // A document whose CT-e was issued is no longer pending.
    Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_STATUS) VALUES (1, 40, 'EMITIDA')");
    EXPECT_EQ(CadVendaNumbers::PendingStayDocument(db(), 7), 41);
    // As the user's row holds the code; no user, no document.
    EXPECT_EQ(CadVendaNumbers::PendingStayDocument(db(), QString("7")), 41);
    EXPECT_EQ(CadVendaNumbers::PendingStayDocument(db(), QString()), -1);
}
