// Saving a sale document without its screen, on a real database: the header, the lines and the
// instalments the document carries and the routine's own writes commit together, a failure at the
// last instalment leaves nothing, and the number drawn by a failed try is the one the next try uses.

#include "platform/data/DBTables.h"
#include "platform/data/FBError.h"
#include "platform/data/StatementCache.h"
#include "sales/SaleDocumentKindSale.h"
#include "sales/SaleDocumentMarks.h"
#include "sales/SaleDocumentParts.h"
#include "sales/SaleDocumentPos.h"
#include "sales/SaleDocumentSave.h"
#include "sales/SaleLinesMarks.h"
#include "tests/core/CoreFixture.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace {

namespace R = CadVendaRules;

// A header's change as a screen's row hands it over.
SaleDocumentSave::THeaderEdit Edit(const TPendingChange& c)
{
    return SaleDocumentSave::HeaderEditFrom(c.Kind == usInserted, c.Read, c.Values);
}

class SaleDocumentSaving : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO) VALUES (7, 'ANA', 10)");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS, QT_ESTOQUE) VALUES (1, "
                "'CANETA', 10, 'ATIVO', 10)");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, ENTRADA_SAIDA, BO_ORCAMENTO) VALUES (30, 7, "
                "'SAÍDA', 'N')");
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.102', 'S', "
                "'S')");
        st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, "
                "VL_BRUTO, VL_VENDIDO, COD_CFOP) "
                "VALUES (300, 30, 1, 'CANETA', 2, 10, 20, 20, '5.102')");
    }
    TDatabase& db() { return *st.db->Database(); }
    int Count(const char* table) { return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }
    // A sale whose header takes an observation, whose line's text changed and whose two
    // instalments are new, as the screen hands its cached rows over.
    SaleDocumentSave::TDocument Sale()
    {
        SaleDocumentSave::TDocument in;
        in.Document = 30;
        in.Exit = true;
        in.NumberSource = R::TNumberSource::Generator;
        in.Customer = 7;
        in.UserCode = 1;
        TPendingChange header{usModified,
                              {{"NOTA_FISCAL", 30}, {"NF", QVariant()}},
                              {{"OBSERVACAO", "ENTREGAR"}, {"FORMA_PAGAMENTO", "À PRAZO"}, {"NR_PARCELAS", 2}}};
        in.Header = Edit(header);
        in.HeaderRow = {
            {"NOTA_FISCAL", 30}, {"NF", QVariant()}, {"TOTAL_LIQUIDO", 20.0}, {"NOTA_TOT_REC_PARCIAL", 0.0}};
        in.LineEdits << SaleLines::LineEditFrom(false, {{"COD_VENDAITEM", 300}, {"SERVICO", "CANETA"}},
                                                {{"SERVICO", "CANETA AZUL"}});
        std::vector<TPendingChange> instalments;
        for (int p : {1, 2})
            instalments.push_back(
                {usInserted, {}, {{"REC_CODIGO", 300 + p}, {"NOTA_FISCAL", 30}, {"PARCELA", p}, {"VL_PARCELA", 10.0}}});
        in.Money.Receivables = SaleDocumentMoney::Receivables(instalments);
        return in;
    }
    SaleDocumentSave::TAnswers Answers()
    {
        SaleDocumentSave::TAnswers a;
        a.ClienteMarcado = 7;
        a.ClienteCredito = 7;
        a.Credito = 5;
        return a;
    }

    TStation st;
};

TEST_F(SaleDocumentSaving, EverythingCommitsTogetherOrNothingAndAFailedTryKeepsItsNumber)
{
    const qint64 before = st.Value("SELECT GEN_ID(GEN_NF_ID, 0) FROM RDB$DATABASE").toLongLong();
    // A failure forced at the last instalment.
    st.Exec("CREATE EXCEPTION E_FALHA_FORCADA 'falha forçada'");
    st.Exec("CREATE TRIGGER T_FALHA FOR RECEBER ACTIVE BEFORE INSERT POSITION 90 AS BEGIN "
            "IF (NEW.PARCELA = 2) THEN EXCEPTION E_FALHA_FORCADA; END");
    const SaleDocumentSave::TResult failed = SaleDocumentSave::Save(db(), Sale(), Answers());
    EXPECT_FALSE(failed.Saved);
    ASSERT_TRUE(failed.Failure);
    EXPECT_FALSE(failed.StockFailure);
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(Count("RECEBER"), 0);
    EXPECT_TRUE(st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = 30").isNull());
    EXPECT_TRUE(st.Value("SELECT OBSERVACAO FROM VENDA WHERE NOTA_FISCAL = 30").isNull());
    EXPECT_TRUE(st.Value("SELECT FORMA_PAGAMENTO FROM VENDA WHERE NOTA_FISCAL = 30").isNull());
    EXPECT_EQ(st.Value("SELECT SERVICO FROM VENDAITEM WHERE COD_VENDAITEM = 300").toString(), "CANETA");
    EXPECT_DOUBLE_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 7").toDouble(), 10);
    EXPECT_TRUE(st.Value("SELECT CLI_CLI_SN FROM CLIENTES WHERE COD_CLIENTE = 7").isNull());
    EXPECT_DOUBLE_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(), 10);
    EXPECT_EQ(failed.DrawnNumber, before + 1);
    st.Exec("DROP TRIGGER T_FALHA");

    // The next try uses the number drawn and writes it all: the instalments take the number, the
    // stock goes out once with the sale's log.
    SaleDocumentSave::TDocument again = Sale();
    again.DrawnNumber = failed.DrawnNumber;
    const SaleDocumentSave::TResult saved = SaleDocumentSave::Save(db(), again, Answers());
    ASSERT_TRUE(saved.Saved);
    EXPECT_EQ(saved.DrawnNumber, before + 1);
    EXPECT_EQ(st.Value("SELECT GEN_ID(GEN_NF_ID, 0) FROM RDB$DATABASE").toLongLong(), before + 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NF = ?", {before + 1}).toInt(), 2);
    EXPECT_DOUBLE_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 7").toDouble(), 15);
    EXPECT_EQ(st.Value("SELECT CLI_CLI_SN FROM CLIENTES WHERE COD_CLIENTE = 7").toString(), "S");
    EXPECT_DOUBLE_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(), 8);
    EXPECT_EQ(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(),
              "VENDA " + QString::number(before + 1));
    // The header with its number and its change, the line, and what the screen's row is told.
    EXPECT_EQ(st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = 30").toLongLong(), before + 1);
    EXPECT_EQ(st.Value("SELECT OBSERVACAO FROM VENDA WHERE NOTA_FISCAL = 30").toString(), "ENTREGAR");
    EXPECT_EQ(st.Value("SELECT FORMA_PAGAMENTO || '/' || NR_PARCELAS FROM VENDA WHERE NOTA_FISCAL = 30").toString(),
              "À PRAZO/2");
    EXPECT_EQ(st.Value("SELECT SERVICO FROM VENDAITEM WHERE COD_VENDAITEM = 300").toString(), "CANETA AZUL");
    bool numberTold = false;
    for (const auto& [column, value] : saved.Stored)
        numberTold = numberTold || (column == "NF" && value.toLongLong() == before + 1);
    EXPECT_TRUE(numberTold);
}

TEST_F(SaleDocumentSaving, ARowChangedSinceItWasReadOrATableNotOfADocumentIsRefused)
{
    const TPendingChange stale{usModified, {{"COD_VENDAITEM", 300}, {"SERVICO", "LAPIS"}}, {{"SERVICO", "BORRACHA"}}};
    EXPECT_THROW(SaleDocumentSave::StoreRows(db(), {"VENDAITEM", {stale}}), EUpdateConflict);
    const TPendingChange gone{usDeleted, {{"COD_VENDAITEM", 999}}, {}};
    EXPECT_THROW(SaleDocumentSave::StoreRows(db(), {"VENDAITEM", {gone}}), EUpdateConflict);
    EXPECT_ANY_THROW(
        SaleDocumentSave::StoreRows(db(), {"CLIENTES", {TPendingChange{usInserted, {}, {{"COD_CLIENTE", 8}}}}}));
    EXPECT_ANY_THROW(SaleDocumentSave::StoreRows(
        db(), {"VENDAITEM", {TPendingChange{usInserted, {}, {{"SERVICO\" = 1 --", "X"}}}}}));
    EXPECT_EQ(st.Value("SELECT SERVICO FROM VENDAITEM WHERE COD_VENDAITEM = 300").toString(), "CANETA");
    EXPECT_EQ(Count("CLIENTES"), 1);
    EXPECT_FALSE(db().InTransaction());
    // The document's typed line edits the same, through its save: a line changed since it was
    // read, whether changed or removed by this save, refuses the whole save.
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        SaleDocumentSave::TDocument in = Sale();
        in.LineEdits = {SaleLines::LineEditFrom(removed, stale.Read, stale.Values)};
        const SaleDocumentSave::TResult r = SaleDocumentSave::Save(db(), in, Answers());
        EXPECT_FALSE(r.Saved);
        ASSERT_TRUE(r.Failure);
        EXPECT_THROW(std::rethrow_exception(r.Failure), EUpdateConflict);
        EXPECT_EQ(Count("RECEBER"), 0);
        EXPECT_TRUE(st.Value("SELECT OBSERVACAO FROM VENDA WHERE NOTA_FISCAL = 30").isNull());
    }
    EXPECT_EQ(Count("VENDAITEM"), 1);
    // A deletion that finds the row as read.
    const TPendingChange drop{usDeleted, {{"COD_VENDAITEM", 300}, {"SERVICO", "CANETA"}}, {}};
    SaleDocumentSave::StoreRows(db(), {"VENDAITEM", {drop}});
    EXPECT_EQ(Count("VENDAITEM"), 0);
    // A new row's columns in any case, each taking its own value.
    SaleDocumentSave::StoreRows(
        db(), {"vendaitem",
               {TPendingChange{usInserted, {}, {{"cod_vendaitem", 301}, {"Nota_Fiscal", 30}, {"SERVICO", "LAPIS"}}}}});
    EXPECT_EQ(st.Value("SELECT NOTA_FISCAL || '/' || SERVICO FROM VENDAITEM WHERE COD_VENDAITEM = 301").toString(),
              "30/LAPIS");
}

// A cancelled line taken back: the edit empties its cancelled quantity and reason (null, not 0)
// and writes its new amounts, over the line as it was read.
TEST_F(SaleDocumentSaving, ALineTakenBackIsClearedAndTakesItsNewAmounts)
{
    st.Exec("UPDATE VENDAITEM SET QTDECANCELADA = 2, VENDAITEM_MOTIVOCANC = 'ERRO' WHERE COD_VENDAITEM = 300");
    SaleDocumentSave::TDocument in = Sale();
    in.LineEdits = {SaleLines::LineEditFrom(
        false, {{"COD_VENDAITEM", 300}, {"QTDECANCELADA", 2.0}, {"VENDAITEM_MOTIVOCANC", "ERRO"}},
        {{"QTDECANCELADA", QVariant()}, {"VENDAITEM_MOTIVOCANC", QVariant()}, {"QTDE", 3.0}, {"VL_VENDIDO", 27.5}})};
    ASSERT_TRUE(SaleDocumentSave::Save(db(), in, {}).Saved);
    EXPECT_TRUE(st.Value("SELECT QTDECANCELADA FROM VENDAITEM WHERE COD_VENDAITEM = 300").isNull());
    EXPECT_TRUE(st.Value("SELECT VENDAITEM_MOTIVOCANC FROM VENDAITEM WHERE COD_VENDAITEM = 300").isNull());
    EXPECT_EQ(st.Value("SELECT QTDE || '/' || VL_VENDIDO FROM VENDAITEM WHERE COD_VENDAITEM = 300").toString(),
              "3.000000000000000/27.50000000000000");
}

// The header's totals go through the sale's one write of them, yet a header another station
// changed since it was read is refused whether the save changes its totals alone or with other
// columns, and nothing of the save is written.
TEST_F(SaleDocumentSaving, TheHeadersTotalsAreWrittenOnlyOverTheHeaderAsRead)
{
    struct Case {
        const char* name;
        bool otherColumn; // the save also changes OBSERVACAO
        bool stale;       // another station changed the header after it was read
    };
    for (const Case& c :
         {Case{"totals alone", false, false}, Case{"totals and a column", true, false},
          Case{"totals alone, changed since", false, true}, Case{"totals and a column, changed since", true, true}}) {
        SCOPED_TRACE(c.name);
        st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 20, NOTA_TOT_RESTANTE = 20, OBSERVACAO = NULL, NF = NULL, "
                "STATUS = NULL WHERE NOTA_FISCAL = 30");
        st.Exec("DELETE FROM RECEBER");
        SaleDocumentSave::TDocument in = Sale();
        TPendingChange header{
            usModified,
            {{"NOTA_FISCAL", 30}, {"NF", QVariant()}, {"TOTAL_LIQUIDO", 20.0}, {"STATUS", QVariant()}},
            {{"TOTAL_LIQUIDO", 25.5}, {"NOTA_TOT_RESTANTE", 25.5}}};
        if (c.otherColumn) header.Values.append({QStringLiteral("OBSERVACAO"), QVariant(QStringLiteral("ENTREGAR"))});
        in.Header = Edit(header);
        in.LineEdits.clear();
        in.NumberSource = R::TNumberSource::None; // no number drawn: the save adds no column of its own
        if (c.stale) st.Exec("UPDATE VENDA SET STATUS = 'OUTRA ESTACAO' WHERE NOTA_FISCAL = 30");
        const SaleDocumentSave::TResult r = SaleDocumentSave::Save(db(), in, {});
        EXPECT_EQ(r.Saved, !c.stale);
        EXPECT_FALSE(db().InTransaction());
        const double net = st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 30").toDouble();
        const double rest = st.Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 30").toDouble();
        if (c.stale) {
            ASSERT_TRUE(r.Failure);
            EXPECT_THROW(std::rethrow_exception(r.Failure), EUpdateConflict);
            EXPECT_DOUBLE_EQ(net, 20);
            EXPECT_DOUBLE_EQ(rest, 20);
            EXPECT_EQ(Count("RECEBER"), 0);
            EXPECT_EQ(st.Value("SELECT STATUS FROM VENDA WHERE NOTA_FISCAL = 30").toString(), "OUTRA ESTACAO");
        } else {
            EXPECT_DOUBLE_EQ(net, 25.5);
            EXPECT_DOUBLE_EQ(rest, 25.5);
            EXPECT_EQ(Count("RECEBER"), 2);
        }
        EXPECT_EQ(st.Value("SELECT OBSERVACAO FROM VENDA WHERE NOTA_FISCAL = 30").isNull(), !c.otherColumn || c.stale);
    }
}

// The point of sale's header posts: a change by the key alone (the totals the line routines wrote
// meanwhile are no condition), a new sale inserted, a header gone or a deletion refused.
TEST_F(SaleDocumentSaving, TheHeaderRoutineWritesByTheKeyAndNeverDeletesASale)
{
    st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 20 WHERE NOTA_FISCAL = 30"); // a line stored since the row was read
    const TPendingChange change{usModified, {{"NOTA_FISCAL", 30}, {"TOTAL_LIQUIDO", 0.0}}, {{"NOTA_MESA", 4}}};
    const TPendingChange insert{usInserted, {}, {{"NOTA_FISCAL", 31}, {"NOTA_MESA", 5}, {"ENTRADA_SAIDA", "SAÍDA"}}};
    SaleDocumentSave::StoreHeader(db(), SaleDocumentSave::HeaderEditsByKey({change, insert}));
    EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = 30").toInt(), 4);
    EXPECT_DOUBLE_EQ(st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = 30").toDouble(), 20);
    EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = 31").toInt(), 5);
    // Totals beside other columns, named in any case: each stored, the empty one emptied.
    st.Exec("UPDATE VENDA SET TOTAL_BRUTO = 20 WHERE NOTA_FISCAL = 30");
    SaleDocumentSave::StoreHeader(
        db(), SaleDocumentSave::HeaderEditsByKey({TPendingChange{
                  usModified,
                  {{"NOTA_FISCAL", 30}},
                  {{"nota_tot_restante", 12.5}, {"NOTA_IDENTIFICACAO", "ANA"}, {"TOTAL_BRUTO", QVariant()}}}}));
    EXPECT_DOUBLE_EQ(st.Value("SELECT NOTA_TOT_RESTANTE FROM VENDA WHERE NOTA_FISCAL = 30").toDouble(), 12.5);
    EXPECT_EQ(st.Value("SELECT NOTA_IDENTIFICACAO FROM VENDA WHERE NOTA_FISCAL = 30").toString(), "ANA");
    EXPECT_TRUE(st.Value("SELECT TOTAL_BRUTO FROM VENDA WHERE NOTA_FISCAL = 30").isNull());
    const struct {
        const char* what;
        TPendingChange change;
    } refused[] = {
        {"a header gone", {usModified, {{"NOTA_FISCAL", 99}}, {{"NOTA_MESA", 1}}}},
        {"a header gone, its totals alone changed", {usModified, {{"NOTA_FISCAL", 99}}, {{"TOTAL_LIQUIDO", 1.0}}}},
        {"a change without its row", {usModified, {}, {{"NOTA_MESA", 1}}}},
        {"a deletion", {usDeleted, {{"NOTA_FISCAL", 31}}, {}}},
        {"a column not a name", {usModified, {{"NOTA_FISCAL", 30}}, {{"NOTA_MESA\" = 1 --", 1}}}},
    };
    // Each after a change that would pass: the call writes all or nothing.
    const TPendingChange first{usModified, {{"NOTA_FISCAL", 30}}, {{"NOTA_MESA", 6}}};
    for (const auto& r : refused) {
        EXPECT_ANY_THROW(SaleDocumentSave::StoreHeader(db(), SaleDocumentSave::HeaderEditsByKey({first, r.change})))
            << r.what;
        EXPECT_EQ(st.Value("SELECT NOTA_MESA FROM VENDA WHERE NOTA_FISCAL = 30").toInt(), 4)
            << r.what; // nothing of the call stays
        EXPECT_FALSE(db().InTransaction()) << r.what;
    }
    EXPECT_THROW(SaleDocumentSave::StoreHeader(db(), SaleDocumentSave::HeaderEditsByKey({refused[0].change})),
                 EUpdateConflict);
    EXPECT_EQ(Count("VENDA"), 2);
}

TEST_F(SaleDocumentSaving, AKindsOwnSaleIsWrittenByItsKeysAndAGoneSaleOrLineWritesNothing)
{
    namespace S = SaleDocumentSave;
    using SaleDocument::TTotal;
    // A new sale: its totals named among the header's columns or typed, its line under its key.
    S::TKindSale fresh;
    fresh.Header = {{"COD_CLIENTE", 7}, {"ENTRADA_SAIDA", "SAÍDA"}, {"TOTAL_BRUTO", 15.0}};
    fresh.Totals.Set(TTotal::TotalLiquido, rtl::Currency(15));
    SaleLines::TNewLine line;
    line.Item = 1;
    line.Product = 1;
    line.Qtde = 1;
    line.VlBruto = rtl::Currency(15);
    fresh.Lines << line;
    const int sale = S::StoreKindSale(db(), fresh);
    ASSERT_GT(sale, 0);
    EXPECT_NE(sale, 30);
    const QVariantList header = {7, 15.0, 15.0};
    EXPECT_EQ((QVariantList{st.Value("SELECT COD_CLIENTE FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(),
                            st.Value("SELECT TOTAL_BRUTO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble(),
                            st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toDouble()}),
              header);
    EXPECT_EQ(st.Value("SELECT COD_VENDAITEM FROM VENDAITEM WHERE NOTA_FISCAL = ?", {sale}).toInt(), 1);
    // A stored one: by its key alone, the line's edit too.
    S::TKindSale stored;
    stored.Sale = 30;
    stored.Header = {{"OBSERVACAO", "ENTRADA"}};
    SaleLines::TLineEdit edit = S::LineByKey(30, 300);
    edit.VlVendido = rtl::Currency(18);
    stored.LineEdits << edit;
    EXPECT_EQ(S::StoreKindSale(db(), stored), 30);
    EXPECT_EQ(st.Value("SELECT OBSERVACAO FROM VENDA WHERE NOTA_FISCAL = 30").toString(), "ENTRADA");
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE COD_VENDAITEM = 300").toDouble(), 18);
    // A sale gone writes nothing, whether its header or only its totals change.
    S::TKindSale gone;
    gone.Sale = 99;
    gone.Totals.Set(TTotal::TotalLiquido, rtl::Currency(1));
    gone.Lines << line;
    EXPECT_EQ(S::StoreKindSale(db(), gone), 0);
    gone.Totals = {};
    gone.Header = {{"OBSERVACAO", "X"}};
    EXPECT_EQ(S::StoreKindSale(db(), gone), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 99").toInt(), 0);
    // Refused inside the caller's transaction, which then keeps nothing of the call.
    SaleLines::TLineEdit lineGone = S::LineByKey(30, 999);
    lineGone.Removed = true;
    S::TKindSale badColumn;
    badColumn.Sale = 30;
    badColumn.Header = {{"OBSERVACAO", "X"}, {"NOTA_MESA\" = 1 --", 1}};
    S::TKindSale badLine;
    badLine.Sale = 30;
    badLine.Header = {{"OBSERVACAO", "X"}};
    badLine.LineEdits << lineGone;
    for (const S::TKindSale& refused : {badColumn, badLine}) {
        {
            TTransactionGuard guard(&db(), QStringLiteral("teste"));
            EXPECT_ANY_THROW(S::StoreKindSale(db(), refused));
        }
        EXPECT_EQ(st.Value("SELECT OBSERVACAO FROM VENDA WHERE NOTA_FISCAL = 30").toString(), "ENTRADA");
    }
    EXPECT_THROW(S::StoreKindSale(db(), badLine), EUpdateConflict);
}

TEST_F(SaleDocumentSaving, ABillsMarksHoldOverWhatWasReadAndMovedLinesRetotalBothSales)
{
    namespace S = SaleDocumentSave;
    const QVariant none;
    auto identification = [&] { return st.Value("SELECT NOTA_IDENTIFICACAO FROM VENDA WHERE NOTA_FISCAL = 30"); };
    // Each mark over what the station read: another station's change in between is kept.
    struct TCase {
        const char* Name;
        QVariant Stored, Read, Value;
        bool Written;
    };
    const TCase cases[] = {
        {"empty as read", none, none, "JOAO 12:00:00", true},
        {"as read", "JOAO", "JOAO", "JOAO 12:00:00", true},
        {"cleared as read", "JOAO 12:00:00", "JOAO 12:00:00", none, true},
        {"changed since", "MARIA", "JOAO", "JOAO 12:00:00", false},
        {"filled since", "MARIA", none, "12:00:00", false},
    };
    for (const TCase& c : cases) {
        st.Exec("UPDATE VENDA SET NOTA_IDENTIFICACAO = ? WHERE NOTA_FISCAL = 30", {c.Stored});
        EXPECT_EQ(S::SetIdentification(db(), 30, c.Value, c.Read), c.Written) << c.Name;
        EXPECT_EQ(identification(), c.Written ? c.Value : c.Stored) << c.Name;
    }
    EXPECT_TRUE(S::SetLostSlip(db(), 30, "", true));
    EXPECT_FALSE(S::SetLostSlip(db(), 30, "", true)); // another station marked it first
    EXPECT_TRUE(S::SetLostSlip(db(), 30, "S", false));
    EXPECT_TRUE(st.Value("SELECT NOTA_COMANDAPERDIDA FROM VENDA WHERE NOTA_FISCAL = 30").isNull());

    // Part of the line handed to another sale; both sales' totals follow their live lines.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA) VALUES (31, 'SAÍDA')");
    st.Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
            "VL_VENDIDO, DESCONTO, QTDECANCELADA) VALUES (301, 31, 1, 'CANETA', 1, 10, 10, 10, 0, 1)");
    S::TLineMove part;
    part.FromSale = 30;
    part.Item = 300;
    part.ToSale = 31;
    part.Amounts = true;
    part.Qtde = 1;
    part.VlVendido = rtl::Currency(9);
    part.Proportional = true;
    part.VlBruto = rtl::Currency(10);
    part.Desconto = rtl::Currency(1);
    part.QtdeBaixar = 1;
    S::MoveLine(db(), part);
    for (int sale : {30, 31}) S::StoreTableTotals(db(), sale);
    auto totals = [&](int sale) {
        QList<double> out;
        for (const char* c : {"TOTAL_BRUTO", "TOTAL_DESCONTO", "TOTAL_LIQUIDO"})
            out << st.Value(QStringLiteral("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = ?").arg(c), {sale}).toDouble();
        return out;
    };
    EXPECT_EQ(st.Value("SELECT NOTA_FISCAL FROM VENDAITEM WHERE COD_VENDAITEM = 300").toInt(), 31);
    EXPECT_EQ(totals(31), (QList<double>{10, 1, 9})); // the cancelled line counts for nothing
    EXPECT_EQ(totals(30), (QList<double>{0, 0, 0}));

    // An emptied header goes; one that still has a line (cancelled or not) stays.
    EXPECT_FALSE(S::DeleteEmptySale(db(), 31));
    EXPECT_TRUE(S::DeleteEmptySale(db(), 30));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL IN (30, 31)").toInt(), 1);

    // A ticket is claimed once; with 'N' as not yet printed, a line marked 'N' is claimed too.
    EXPECT_TRUE(S::ClaimTicket(db(), 300, false));
    EXPECT_FALSE(S::ClaimTicket(db(), 300, false));
    st.Exec("UPDATE VENDAITEM SET VENDAITEM_IMPRIMIU = 'N' WHERE COD_VENDAITEM = 300");
    EXPECT_FALSE(S::ClaimTicket(db(), 300, false));
    EXPECT_TRUE(S::ClaimTicket(db(), 300, true));
}

TEST_F(SaleDocumentSaving, AStockFailureIsToldApartAndLeavesTheDocumentUnwritten)
{
    st.Exec("CREATE EXCEPTION E_FALHA_ESTOQUE 'estoque bloqueado'");
    st.Exec("CREATE TRIGGER T_FALHA FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION "
            "E_FALHA_ESTOQUE; END");
    const SaleDocumentSave::TResult failed = SaleDocumentSave::Save(db(), Sale(), Answers());
    EXPECT_FALSE(failed.Saved);
    EXPECT_TRUE(failed.StockFailure);
    EXPECT_EQ(Count("RECEBER"), 0);
    EXPECT_TRUE(st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = 30").isNull());
}

} // namespace

namespace {

// A hotel stay checked out: its open room line ends at the check-out moment and the room is free;
// a line already ended and a consumption keep theirs. Saved open, nothing ends.
TEST_F(SaleDocumentSaving, AStayCheckedOutEndsItsOpenRoomLine)
{
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO, PROD_TIPOITEM, PROD_APTO_OCUPADO, STATUS) "
            "VALUES (20, 'APTO 101', 101, 'APARTAMENTO', 'S', 'ATIVO')");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, ENTRADA_SAIDA, BO_ORCAMENTO) VALUES (40, 7, 'SAÍDA', "
            "'S')");
    const QDateTime in(QDate(2026, 12, 27), QTime(10, 0)), moved(QDate(2026, 12, 28), QTime(9, 0)),
        out(QDate(2026, 12, 29), QTime(11, 30));
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, INICIO, FIM) VALUES "
            "(40, 1, 20, 'APTO 101', 1, ?, ?)",
            {in, moved});
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, INICIO) VALUES (40, 2, "
            "20, 'APTO 101', 1, ?)",
            {moved});
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, INICIO) VALUES (40, 3, 1, "
            "'CANETA', 1, ?)",
            {moved});
    auto stay = [&](bool open) {
        SaleDocumentSave::TDocument d;
        d.Document = 40;
        d.Exit = true;
        // A hotel's stay: its rooms held while open, freed at the check-out.
        d.Kinds = SaleDocumentParts::Collect({QStringLiteral("HOTEL"), open, false, -1});
        d.StockControlled = false;
        d.Customer = 7;
        d.HeaderRow = {{"NOTA_FISCAL", 40}, {"DT_VENDA", out}, {"BO_ORCAMENTO", open ? "S" : "N"}};
        d.Header = Edit({usModified, {{"NOTA_FISCAL", 40}}, {{"BO_ORCAMENTO", open ? "S" : "N"}}});
        return d;
    };
    auto ends = [&] {
        QStringList l;
        for (int line : {1, 2, 3}) {
            const QVariant v =
                st.Value("SELECT FIM FROM VENDAITEM WHERE NOTA_FISCAL = 40 AND COD_VENDAITEM = ?", {line});
            l << (v.isNull() ? QString("-")
                             : st.Value("SELECT CAST(FIM AS VARCHAR(24)) FROM VENDAITEM WHERE "
                                        "NOTA_FISCAL = 40 AND COD_VENDAITEM = ?",
                                        {line})
                                   .toString());
        }
        return l;
    };
    ASSERT_TRUE(SaleDocumentSave::Save(db(), stay(true), {}).Saved);
    EXPECT_EQ(ends(), (QStringList{"2026-12-28 09:00:00.0000", "-", "-"}));
    ASSERT_TRUE(SaleDocumentSave::Save(db(), stay(false), {}).Saved);
    EXPECT_EQ(ends(), (QStringList{"2026-12-28 09:00:00.0000", "2026-12-29 11:30:00.0000", "-"}));
    EXPECT_EQ(st.Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = 20").toString(), "N");
}

// Two receptions that were both told a room was free: the save that comes second, after the other
// or at once with it, is refused with the room's name and the room is given once.
TEST_F(SaleDocumentSaving, TwoReceptionsGiveARoomOnce)
{
    TDatabase other;
    other.Params = st.db->Params();
    other.Params << "LOCK TIMEOUT=5";
    other.Open();
    auto stay = [&](int sale, int room) {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, ENTRADA_SAIDA, BO_ORCAMENTO) VALUES (?, 7, 'SAÍDA', "
                "'S')",
                {sale});
        SaleDocumentSave::TDocument d;
        d.Lines << SaleLines::NewLineFrom({{"NOTA_FISCAL", sale},
                                           {"COD_VENDAITEM", 1},
                                           {"COD_PRODUTO", room},
                                           {"SERVICO", "APTO"},
                                           {"QTDE", 1},
                                           {"INICIO", QDateTime(QDate(2026, 12, 27), QTime(10, 0))}});
        d.Document = sale;
        d.Exit = true;
        d.Kinds = SaleDocumentParts::Collect({QStringLiteral("HOTEL"), true, false, -1});
        d.StockControlled = false;
        d.Customer = 7;
        d.HeaderRow = {{"NOTA_FISCAL", sale}, {"BO_ORCAMENTO", "S"}};
        d.Header = Edit({usModified, {{"NOTA_FISCAL", sale}}, {{"OBSERVACAO", "HOSPEDADO"}}});
        return d;
    };
    auto refusal = [](const SaleDocumentSave::TResult& r) {
        if (r.Saved) return QString();
        try {
            std::rethrow_exception(r.Failure);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    const struct {
        const char* how;
        int room, first, second;
        bool atOnce;
    } cases[] = {{"one after the other", 20, 41, 42, false}, {"at once", 21, 43, 44, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_APTO, PROD_TIPOITEM, PROD_APTO_OCUPADO, "
                "STATUS) VALUES (?, ?, ?, 'APARTAMENTO', 'N', 'ATIVO')",
                {c.room, QString("APTO %1").arg(c.room + 81), c.room + 81});
        const SaleDocumentSave::TDocument a = stay(c.first, c.room), b = stay(c.second, c.room);
        SaleDocumentSave::TResult ra, rb;
        if (c.atOnce) {
            std::latch start(2);
            std::thread t([&] {
                start.arrive_and_wait();
                rb = SaleDocumentSave::Save(other, b, {});
            });
            start.arrive_and_wait();
            ra = SaleDocumentSave::Save(db(), a, {});
            t.join();
        } else {
            ra = SaleDocumentSave::Save(db(), a, {});
            rb = SaleDocumentSave::Save(other, b, {});
        }
        EXPECT_NE(ra.Saved, rb.Saved);
        const QString why = refusal(ra.Saved ? rb : ra);
        EXPECT_EQ(
            why.toStdString(),
            QString("Apartamento APTO %1 Ocupado em outra estadia.\rEscolha outro!").arg(c.room + 81).toStdString());
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE OBSERVACAO = 'HOSPEDADO' AND NOTA_FISCAL IN (?, ?)",
                           {c.first, c.second})
                      .toInt(),
                  1);
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE COD_PRODUTO = ?", {c.room}).toInt(), 1);
        EXPECT_EQ(st.Value("SELECT PROD_APTO_OCUPADO FROM PRODUTOS WHERE COD_PRODUTO = ?", {c.room}).toString(), "S");
        // The stay that holds the room saves again.
        SaleDocumentSave::TDocument again = ra.Saved ? a : b;
        again.Lines.clear();
        EXPECT_TRUE(SaleDocumentSave::Save(db(), again, {}).Saved) << c.how;
    }
}

// A hotel's stay is a quote whose exits move stock: stored at the check-in, saved again at a
// change and at the check-out, its lines leave the stock once, a line taken during the stay too.
TEST_F(SaleDocumentSaving, AStaySavedAgainTakesItsStockOnce)
{
    auto stay = [&](TUpdateStatus kind, bool open, QList<SaleLines::TNewLine> lines) {
        SaleDocumentSave::TDocument d;
        d.Document = 41;
        d.Exit = true;
        // A hotel's stay whose rooms are left as they are.
        d.Kinds = SaleDocumentParts::Collect({QStringLiteral("HOTEL"), open, true, -1});
        d.Customer = 7;
        d.Stock.QuotesMoveExits = DadosEstoque::QuotesMoveExits("HOTEL");
        d.HeaderRow = {{"NOTA_FISCAL", 41}, {"BO_ORCAMENTO", open ? "S" : "N"}};
        TPendingChange header{kind, {{"NOTA_FISCAL", 41}}, {{"BO_ORCAMENTO", open ? "S" : "N"}}};
        if (kind == usInserted)
            header = {
                kind, {}, {{"NOTA_FISCAL", 41}, {"COD_CLIENTE", 7}, {"ENTRADA_SAIDA", "SAÍDA"}, {"BO_ORCAMENTO", "S"}}};
        d.Header = Edit(header);
        d.Lines = lines;
        return d;
    };
    auto line = [](int n, double qtde) {
        return SaleLines::NewLineFrom({{"NOTA_FISCAL", 41},
                                       {"COD_VENDAITEM", n},
                                       {"COD_PRODUTO", 1},
                                       {"SERVICO", "CANETA"},
                                       {"QTDE", qtde},
                                       {"COD_CFOP", "5.102"}});
    };
    auto stock = [&] { return st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(); };
    // The check-in: a new header, as the screen hands it, with its first line.
    ASSERT_TRUE(SaleDocumentSave::Save(db(), stay(usInserted, true, {line(1, 3)}), {}).Saved);
    EXPECT_DOUBLE_EQ(stock(), 7);
    // A line stored during the stay with its own stock move, then the stay saved again and closed.
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, COD_CFOP) VALUES (41, 2, "
            "1, 'CANETA', 2, '5.102')");
    st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = QT_ESTOQUE - 2 WHERE COD_PRODUTO = 1");
    ASSERT_TRUE(SaleDocumentSave::Save(db(), stay(usModified, true, {}), {}).Saved);
    EXPECT_DOUBLE_EQ(stock(), 5);
    ASSERT_TRUE(SaleDocumentSave::Save(db(), stay(usModified, false, {}), {}).Saved);
    EXPECT_DOUBLE_EQ(stock(), 5);
}

// A mark set on a sale's lines at once, and a line's partial deliveries added and removed: each
// writes the rows it names and no other sale's.
class SaleLineMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int sale : {30, 31})
            st.Exec("INSERT INTO VENDA (NOTA_FISCAL, ENTRADA_SAIDA, BO_ORCAMENTO) VALUES (?, 'SAÍDA', 'N')", {sale});
        const QVariant none;
        const QVariantList lines[] = {{30, 1, none}, {30, 2, 5}, {30, 3, 6}, {31, 1, none}};
        for (const QVariantList& l : lines)
            st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, USUARIO_INICIOU) VALUES (?, ?, "
                    "'CAÇAMBA', 1, ?)",
                    l);
    }
    TDatabase& db() { return *st.db->Database(); }
    // Each line's mark in key order, "-" for none.
    QString Marks()
    {
        QStringList out;
        for (const QVariantList& r : data::CachedRows(db(), "SELECT USUARIO_INICIOU FROM VENDAITEM ORDER BY "
                                                            "NOTA_FISCAL, COD_VENDAITEM"))
            out << (r.value(0).isNull() ? QStringLiteral("-") : r.value(0).toString());
        return out.join(' ');
    }

    TStation st;
};

TEST_F(SaleLineMarks, EachChoiceMarksItsLinesOfTheSaleAlone)
{
    using SaleLines::TMarkWhere;
    const QVariant none;
    const struct {
        const char* name;
        SaleLines::TLinesMark mark;
        int written;
        const char* after; // sale 30's three lines, then sale 31's
    } cases[] = {
        {"every line", {30, "USUARIO_INICIOU", 7, TMarkWhere::Every, none}, 3, "7 7 7 -"},
        {"every line cleared", {30, "usuario_iniciou", none, TMarkWhere::Every, none}, 3, "- - - -"},
        {"the empty ones", {30, "USUARIO_INICIOU", 7, TMarkWhere::Empty, none}, 1, "7 5 6 -"},
        {"those holding a value", {30, "USUARIO_INICIOU", none, TMarkWhere::Holding, 5}, 1, "- - 6 -"},
        {"holding a null chooses none", {30, "USUARIO_INICIOU", 7, TMarkWhere::Holding, none}, 0, "- 5 6 -"},
        {"a sale gone", {99, "USUARIO_INICIOU", 7, TMarkWhere::Every, none}, 0, "- 5 6 -"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rolled back: each case starts from the same rows.
        TTransactionGuard guard(&db(), QStringLiteral("teste"));
        EXPECT_EQ(SaleLines::MarkLines(db(), c.mark), c.written);
        EXPECT_EQ(Marks(), c.after);
    }
    EXPECT_EQ(Marks(), "- 5 6 -");
}

TEST_F(SaleLineMarks, AColumnThatIsNotPlainIsRefusedWritingNothing)
{
    for (const char* column : {"", "USUARIO_INICIOU = 1, QTDE", "USUARIO_INICIOU\" = 1 --", "USUÁRIO"}) {
        SCOPED_TRACE(column);
        EXPECT_THROW(SaleLines::MarkLines(db(), {30, column, 7, SaleLines::TMarkWhere::Every, QVariant()}),
                     EDatabaseError);
        EXPECT_EQ(Marks(), "- 5 6 -");
    }
}

TEST_F(SaleLineMarks, ALinesPartialDeliveriesAreAddedWithTheirNullsAndRemovedByLine)
{
    const QDateTime when(QDate(2026, 3, 10), QTime(9, 30));
    SaleDocumentMarks::TPartialDelivery given;
    given.Sale = 30;
    given.Item = 1;
    given.Quantity = 2.5;
    given.Depot = 4;
    given.Driver = 3;
    given.Vehicle = 2;
    given.Os = 305;
    given.Letter = "A";
    given.When = when;
    given.DeliveredTo = "ANA";
    SaleDocumentMarks::TPartialDelivery blank = given;
    blank.Item = 2;
    blank.Depot = QVariant();
    blank.Driver = 0;
    blank.Vehicle = -1;
    blank.Os = QVariant();
    blank.Letter.clear();
    blank.When = QDateTime();
    blank.DeliveredTo.clear();
    SaleDocumentMarks::TPartialDelivery second = given;
    second.Quantity = 1;
    for (const auto& p : {given, blank, second}) SaleDocumentMarks::AddPartialDelivery(db(), p);
    QStringList rows;
    for (const QVariantList& r :
         data::CachedRows(db(), "SELECT NOTA_FISCAL, COD_VENDAITEM, ENTREGAPARC_QTDE, DEPOSITO_CODIGO, "
                                "COD_FUNCIONARIO, VEIC_CODIGO, OS, LETRA, CAST(ENTREGAPARC_DTENTREGA AS VARCHAR(24)), "
                                "ENTREGAPARC_ENTREGUEPARA FROM CAD_ENTREGAPARC ORDER BY COD_VENDAITEM, "
                                "ENTREGAPARC_QTDE")) {
        QStringList cells;
        for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("-") : v.toString());
        rows << cells.join(' ');
    }
    EXPECT_EQ(rows, (QStringList{"30 1 1 4 3 2 305 A 2026-03-10 09:30:00.0000 ANA",
                                 "30 1 2.5 4 3 2 305 A 2026-03-10 09:30:00.0000 ANA", "30 2 2.5 - - - - - - "}));
    EXPECT_EQ(SaleDocumentMarks::RemovePartialDeliveries(db(), 30, 1), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_ENTREGAPARC WHERE COD_VENDAITEM = 2").toInt(), 1);
}

} // namespace
