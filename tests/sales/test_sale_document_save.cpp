// Saving a sale document without its screen, on a real database: the routine's own writes and the
// caller's writers commit together, a failure at the last instalment leaves nothing, and the number
// drawn by a failed try is the one the next try uses.

#include "tests/core/CoreFixture.h"

#include "sales/SaleDocumentSave.h"

#include <gtest/gtest.h>

namespace {

namespace R = CadVendaRules;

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
    int Count(const char* table)
    {
        return st.Value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    // A new sale whose writers store its number and two instalments, as the screen's cached rows do.
    SaleDocumentSave::TInput Sale()
    {
        SaleDocumentSave::TInput in;
        in.Document = 30;
        in.Exit = true;
        in.NumberSource = R::TNumberSource::Generator;
        in.Checks.ClienteMarcado = 7;
        in.Checks.ClienteCredito = 7;
        in.Checks.Credito = 5;
        in.Customer = 7;
        in.UserCode = 1;
        in.Writers.Number = [this](R::TNumberSource, qint64 number) {
            db().ExecSQL("UPDATE VENDA SET NF = ? WHERE NOTA_FISCAL = 30", {number});
            return SaleDocumentSave::TNumbered{QString::number(number), number};
        };
        in.Writers.Details = [this] {
            for (int p : {1, 2})
                db().ExecSQL("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, VL_PARCELA) VALUES (?, "
                             "30, ?, 10)",
                             {300 + p, p});
        };
        return in;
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
    const SaleDocumentSave::TResult failed = SaleDocumentSave::Save(db(), Sale());
    EXPECT_FALSE(failed.Saved);
    ASSERT_TRUE(failed.Failure);
    EXPECT_FALSE(failed.StockFailure);
    EXPECT_FALSE(db().InTransaction());
    EXPECT_EQ(Count("RECEBER"), 0);
    EXPECT_TRUE(st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = 30").isNull());
    EXPECT_DOUBLE_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 7").toDouble(), 10);
    EXPECT_TRUE(st.Value("SELECT CLI_CLI_SN FROM CLIENTES WHERE COD_CLIENTE = 7").isNull());
    EXPECT_DOUBLE_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(), 10);
    EXPECT_EQ(failed.DrawnNumber, before + 1);
    st.Exec("DROP TRIGGER T_FALHA");

    // The next try uses the number drawn and writes it all: the instalments take the number, the
    // stock goes out once with the sale's log.
    SaleDocumentSave::TInput again = Sale();
    again.DrawnNumber = failed.DrawnNumber;
    const SaleDocumentSave::TResult saved = SaleDocumentSave::Save(db(), again);
    ASSERT_TRUE(saved.Saved);
    EXPECT_EQ(saved.DrawnNumber, before + 1);
    EXPECT_EQ(st.Value("SELECT GEN_ID(GEN_NF_ID, 0) FROM RDB$DATABASE").toLongLong(), before + 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NF = ?", {before + 1}).toInt(), 2);
    EXPECT_DOUBLE_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 7").toDouble(), 15);
    EXPECT_EQ(st.Value("SELECT CLI_CLI_SN FROM CLIENTES WHERE COD_CLIENTE = 7").toString(), "S");
    EXPECT_DOUBLE_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(), 8);
    EXPECT_EQ(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(),
              "VENDA " + QString::number(before + 1));
}

TEST_F(SaleDocumentSaving, AStockFailureIsToldApartAndLeavesTheDocumentUnwritten)
{
    st.Exec("CREATE EXCEPTION E_FALHA_ESTOQUE 'estoque bloqueado'");
    st.Exec("CREATE TRIGGER T_FALHA FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION "
            "E_FALHA_ESTOQUE; END");
    const SaleDocumentSave::TResult failed = SaleDocumentSave::Save(db(), Sale());
    EXPECT_FALSE(failed.Saved);
    EXPECT_TRUE(failed.StockFailure);
    EXPECT_EQ(Count("RECEBER"), 0);
    EXPECT_TRUE(st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = 30").isNull());
}

} // namespace
