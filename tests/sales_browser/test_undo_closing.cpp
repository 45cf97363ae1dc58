// Undoing a sale's closing on the test database: the sale reopened, its money rows excluded and
// still present, the cash lock refusing, one CAD_LOG row.

#include "BrowserFixture.h"
#include "platform/data/StatementCache.h"
#include "sales/browser/PesqVendaDesfaz.h"

namespace {

namespace D = PesqVendaDesfaz;

// Every test starts from the same closed sale 800. RECTO_CODIGO ties a receivable to its cash and
// bank rows, so two receipts are enough to tell an undo of the whole sale from an undo of its last
// receipt.
class UndoClosingTest : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        // A hotel stay closed with two receipts (50 in cash, 30 split between cash and card).
        Doc(800, "VENDA");
        Receivable(1, 50, 11);
        Receivable(2, 30, 12);
        // Receipt 11 is 50 in cash; receipt 12 is 20 here plus 10 in bank row 201. The sale
        // therefore holds 70 of the cash book, the figure the tests subtract.
        Cash(101, 50, 800, 11);
        Cash(102, 20, 800, 12);
        // Carries its own receipt, 13. An undo that reached beyond sale 800 would show as key 103
        // and as a fall of 170 instead of 70.
        Cash(103, 100, 900, 13); // another sale's
        Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, CREDITO, NOTA_FISCAL, RECTO_CODIGO) VALUES (201, ?, 10, 800, 12)",
             {Now()});
        Exec("INSERT INTO CHEQUES (NR_SEQ, COD_ROMANEIO, VL_CHEQUE) VALUES (301, 800, 5)");
        // The lock test updates CONFIGURACOES without a WHERE, which would lock nothing if the
        // table were empty.
        if (Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0) Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    }
    void Receivable(int key, double value, int recto)
    {
        // The value is bound twice, as VL_PARCELA and VL_REC_DINHEIRO, so the cash and card split
        // of receipt 12 exists only in the CAIXA and CAIXA_BANCO rows.
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, VL_REC_DINHEIRO, "
             "RECTO_CODIGO) VALUES (?, 800, 1, 2, ?, 'S', ?, ?)",
             {key, value, value, recto});
    }
    void Cash(int key, double credit, int sale, int recto)
    {
        Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, NOTA_FISCAL, RECTO_CODIGO) VALUES (?, ?, ?, 0, ?, ?)",
             {key, Now(), credit, sale, recto});
    }
    // The cash book's balance of the day: the rows not excluded.
    double Balance()
    {
        // The literal day has to be the day Now() gives the seeded rows; on another day the sum is
        // 0 both before and after an undo.
        return Value("SELECT COALESCE(SUM(CREDITO - DEBITO), 0) FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL AND "
                     "CAST(DT_CAIXA AS DATE) = '2026-12-10'")
            .toDouble();
    }
    QString Excluded(const char* table, const char* key)
    {
        // Table and column names cannot be bound as parameters, so they are put into the text. The
        // inner ORDER BY fixes the order of the keys, as in "101,102"; with no excluded row LIST
        // gives null, read as an empty string.
        return Value(QStringLiteral("SELECT LIST(%2, ',') FROM (SELECT %2 FROM %1 WHERE USUARIO_EXCLUIU IS NOT NULL ORDER BY %2)")
                         .arg(QLatin1String(table), QLatin1String(key)))
            .toString();
    }
    // COALESCE keeps a null BO_ORCAMENTO apart from an empty one, and stops a null from turning
    // the whole concatenation into null.
    QString Sale() { return Value("SELECT COALESCE(BO_ORCAMENTO, '<null>') || ':' || STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 800").toString(); }
    QString Snapshot()
    {
        // Compares states by excluded keys and row counts; amounts are not part of the text.
        return Sale() + "|" + Excluded("RECEBER", "REC_CODIGO") + "|" + Excluded("CAIXA", "COD_CAIXA") + "|" +
               Excluded("CAIXA_BANCO", "COD_CAIXA_BANCO") + "|" + Value("SELECT COUNT(*) FROM CHEQUES").toString() + "|" +
               Value("SELECT COUNT(*) FROM CAD_LOG").toString();
    }
    // The two users differ on purpose: 51 is expected in USUARIO_EXCLUIU, 50 in USUARIO_AUTORIZOU
    // and in the log row.
    D::TQuem Who() { return {51, 50, Now()}; }
};

TEST_F(UndoClosingTest, DesfazerFechamentoExcludesEveryMoneyRowOfTheSale)
{
    const double before = Balance();
    const D::TResultado r = D::DesfazFechamento(db(), 800, Who());
    EXPECT_TRUE(r.Feito);
    EXPECT_TRUE(r.Recusa.isEmpty());
    EXPECT_EQ(Sale(), "<null>:ORÇAMENTO PDV");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = 800 AND USUARIO_ENCERROU IS NULL AND FORMA_PAGAMENTO IS NULL").toInt(), 1);
    // Still present, marked with who and when.
    EXPECT_EQ(Excluded("RECEBER", "REC_CODIGO"), "1,2");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU = 51 AND USUARIO_AUTORIZOU = 50 AND REC_DTEXCLUSAO IS NOT NULL").toInt(), 2);
    EXPECT_EQ(Excluded("CAIXA", "COD_CAIXA"), "101,102");
    EXPECT_EQ(Excluded("CAIXA_BANCO", "COD_CAIXA_BANCO"), "201");
    // Unlike the money rows, the cheque is deleted, so a plain count is enough.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 0);
    // 50 + 20 leave the cash book. The card's 10 was never in CAIXA, and the 100 of sale 900
    // stays.
    EXPECT_DOUBLE_EQ(before - Balance(), 70);
    const QList<QVariantList> log = data::CachedRows(db(), "SELECT USUARIO_CODIGO, LOG_TIPO, LOG_NF, LOG_DESCRICAO FROM CAD_LOG");
    // ASSERT stops the test here, since indexing an empty list below would be out of range.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][0].toInt(), 50);
    EXPECT_EQ(log[0][1].toString(), "DESFAZER FECHAMENTO");
    EXPECT_EQ(log[0][2].toInt(), 800);
}

TEST_F(UndoClosingTest, ALockedCashPeriodRefusesAndChangesNothing)
{
    // The card part of the second receipt went to a bank account.
    Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, COD_ESTADO, "
         "COD_IBGE, TITULAR) VALUES (3, 1, 1, 'CORRENTE', '1000', '9901', 1, 'SP', '1', 'LOJA')");
    // Row 201 is seeded without an account; only with one can the account's own lock apply to it.
    Exec("UPDATE CAIXA_BANCO SET COD_CONTAS_EMPRESA = 3 WHERE COD_CAIXA_BANCO = 201");
    // Both locks end on the very day of the movements, so the last locked day is itself refused.
    const struct {
        const char* lock;
        const char* message;
    } cases[] = {
        {"UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-12-10'", "Impossível salvar. Bloqueado caixa até dia 10/12/2026!"},
        {"UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-12-10'", "Impossível salvar. Conta bloqueada até dia 10/12/2026!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lock);
        // Clears both locks, so the second case cannot be answered with the first one's message.
        Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
        Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
        Exec(c.lock);
        const QString before = Snapshot();
        // Both functions have the same signature and run on the same sale, which works because a
        // refusal leaves it closed.
        for (const auto& undo : {D::DesfazFechamento, D::VoltaComoMesa}) {
            const D::TResultado r = undo(db(), 800, Who());
            EXPECT_FALSE(r.Feito);
            EXPECT_EQ(r.Recusa, c.message);
            EXPECT_EQ(Snapshot(), before);
        }
    }
    // A lock that ends before the movements' day refuses nothing.
    Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-12-09'");
    // The second pass of the loop already cleared the lock in CONFIGURACOES, so only the account's
    // date, one day earlier, is in force.
    EXPECT_TRUE(D::DesfazFechamento(db(), 800, Who()).Feito);
}

TEST_F(UndoClosingTest, VoltarComoMesaExcludesOnlyTheLastReceipt)
{
    const double before = Balance();
    const D::TResultado r = D::VoltaComoMesa(db(), 800, Who());
    EXPECT_TRUE(r.Feito);
    // BO_ORCAMENTO ends up empty here, where DesfazFechamento leaves it null.
    EXPECT_EQ(Sale(), ":ORÇAMENTO PDV");
    EXPECT_EQ(Excluded("RECEBER", "REC_CODIGO"), "2");
    EXPECT_EQ(Excluded("CAIXA", "COD_CAIXA"), "102");
    EXPECT_EQ(Excluded("CAIXA_BANCO", "COD_CAIXA_BANCO"), "201");
    // Cheque 301 stays, although DesfazFechamento removes it.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 1);
    // Only the 20 of receipt 12 leaves the cash book; the 50 of receipt 11 remains.
    EXPECT_DOUBLE_EQ(before - Balance(), 20);
    EXPECT_EQ(Value("SELECT LOG_TIPO FROM CAD_LOG").toString(), "VOLTAR COMO MESA");
}

TEST_F(UndoClosingTest, VoltarComoMesaWithoutReceivablesOnlyReopens)
{
    // Sale 810 has no receipt to exclude, and the empty lists below also show that the rows of
    // sale 800 were left alone.
    Doc(810, "VENDA");
    const D::TResultado r = D::VoltaComoMesa(db(), 810, Who());
    EXPECT_TRUE(r.Feito);
    EXPECT_EQ(Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 810").toString(), "ORÇAMENTO PDV");
    EXPECT_EQ(Excluded("RECEBER", "REC_CODIGO"), "");
    EXPECT_EQ(Excluded("CAIXA", "COD_CAIXA"), "");
}

} // namespace

#include "sales/browser/PesqVendaEncerra.h"

namespace {

TEST_F(UndoClosingTest, AnOpenContainerOfTheCustomerRefusesEveryClosing)
{
    // Sale 800 is closed; the customer's open rental 820 has a line without an end.
    EXPECT_FALSE(PesqVendaEncerra::CacambasNaoRetiradas(db(), 2));
    Doc(820, "ORÇAMENTO", 2, 50, {}, {}, "S");
    Product(30, 0);
    Item(820, 1, 30, 0);
    EXPECT_TRUE(PesqVendaEncerra::CacambasNaoRetiradas(db(), 2));
    EXPECT_FALSE(PesqVendaEncerra::CacambasNaoRetiradas(db(), 5555));
    // Filling FIM ends the only open line, and the same question for customer 2 turns from true
    // back to false.
    Exec("UPDATE VENDAITEM SET FIM = ? WHERE NOTA_FISCAL = 820", {Now()});
    EXPECT_FALSE(PesqVendaEncerra::CacambasNaoRetiradas(db(), 2));
}

} // namespace
