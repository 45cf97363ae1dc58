// Undoing a sale's closing on the test database: the sale reopened, its money rows excluded and
// still present, the cash lock refusing, one CAD_LOG row.

#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaDesfaz.h"
#include "platform/data/StatementCache.h"

namespace {

namespace D = PesqVendaDesfaz;

// Seeds one closed sale with money in every table an undo has to touch, then checks what each undo
// leaves behind. Rows are tied together by NOTA_FISCAL and, within a sale, by RECTO_CODIGO, and
// that receipt number is what separates a full undo from one that takes back only the last
// receipt. The helpers read the state back as short strings, so a test can compare whole
// situations before and after a call. UndoCheckoutTest builds on the same rows.
class UndoClosingTest : public BrowserDataTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below go through db().
        BrowserDataTest::SetUp();
        // A hotel stay closed with two receipts (50 in cash, 30 split between cash and card).
        Doc(800, "VENDA");
        // The two receivables carry receipts 11 and 12, and the cash rows below repeat those
        // numbers.
        Receivable(1, 50, 11);
        Receivable(2, 30, 12);
        Cash(101, 50, 800, 11);
        Cash(102, 20, 800, 12);
        // Belongs to sale 900 and receipt 13, so it must survive every undo of sale 800. It also
        // keeps the day's balance above zero after a full undo: 170 before, 100 after.
        Cash(103, 100, 900, 13); // another sale's
        Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, CREDITO, NOTA_FISCAL, RECTO_CODIGO) VALUES "
             "(201, ?, 10, 800, 12)",
             {Now()});
        Exec("INSERT INTO CHEQUES (NR_SEQ, COD_ROMANEIO, VL_CHEQUE) VALUES (301, 800, 5)");
        // The lock tests set DT_BLOQUEIO with a plain UPDATE, which would change nothing if the
        // table had no row.
        if (Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    }
    // Always books on sale 800 for customer 2, already received. The whole value goes into
    // VL_REC_DINHEIRO too, even for receipt 12, whose 30 is really 20 in CAIXA and 10 in
    // CAIXA_BANCO.
    void Receivable(int key, double value, int recto)
    {
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, "
             "VL_REC_DINHEIRO, "
             "RECTO_CODIGO) VALUES (?, 800, 1, 2, ?, 'S', ?, ?)",
             {key, value, value, recto});
    }
    // COD_CLIENTE is left null here; the change-of-customer test fills it in itself.
    void Cash(int key, double credit, int sale, int recto)
    {
        Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, NOTA_FISCAL, RECTO_CODIGO) VALUES (?, ?, ?, 0, "
             "?, ?)",
             {key, Now(), credit, sale, recto});
    }
    // The cash book's balance of the day: the rows not excluded.
    double Balance()
    {
        // The day is a literal while the rows are dated with Now(), so the balance sees them only
        // when Now() falls on 2026-12-10.
        return Value("SELECT COALESCE(SUM(CREDITO - DEBITO), 0) FROM CAIXA WHERE USUARIO_EXCLUIU IS NULL AND "
                     "CAST(DT_CAIXA AS DATE) = '2026-12-10'")
            .toDouble();
    }
    // Keys of the marked rows, joined in ascending order by the sorted inner select, for example
    // "101,102". Table and column names are spliced into the SQL, so pass literals only.
    QString Excluded(const char* table, const char* key)
    {
        return Value(QStringLiteral(
                         "SELECT LIST(%2, ',') FROM (SELECT %2 FROM %1 WHERE USUARIO_EXCLUIU IS NOT NULL ORDER BY %2)")
                         .arg(QLatin1String(table), QLatin1String(key)))
            .toString();
    }
    // The COALESCE keeps a null BO_ORCAMENTO visible, since in SQL one null operand would turn the
    // whole concatenation into null. DesfazFechamento and VoltaComoMesa leave different flags
    // behind, and this is how the tests tell them apart.
    QString Sale()
    {
        return Value("SELECT COALESCE(BO_ORCAMENTO, '<null>') || ':' || STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 800")
            .toString();
    }
    // Everything a refused call must leave alone, as one comparable string. Cheques and log rows
    // are only counted, and customer codes are not covered, so a test about those has to append
    // them.
    QString Snapshot()
    {
        return Sale() + "|" + Excluded("RECEBER", "REC_CODIGO") + "|" + Excluded("CAIXA", "COD_CAIXA") + "|" +
               Excluded("CAIXA_BANCO", "COD_CAIXA_BANCO") + "|" + Value("SELECT COUNT(*) FROM CHEQUES").toString() +
               "|" + Value("SELECT COUNT(*) FROM CAD_LOG").toString();
    }
    // 51 ends up in USUARIO_EXCLUIU, and 50 in USUARIO_AUTORIZOU and as the user of the log row.
    // The two differ so that a swap would show.
    D::TQuem Who() { return {51, 50, Now()}; }
};

// The full undo reaches both receipts, unlike VoltaComoMesa, which stops at the last one.
TEST_F(UndoClosingTest, DesfazerFechamentoExcludesEveryMoneyRowOfTheSale)
{
    const double before = Balance();
    const D::TResultado r = D::DesfazFechamento(db(), 800, Who());
    EXPECT_TRUE(r.Feito);
    EXPECT_TRUE(r.Recusa.isEmpty());
    EXPECT_EQ(Sale(), "<null>:ORÇAMENTO PDV");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = 800 AND USUARIO_ENCERROU IS NULL AND "
                    "FORMA_PAGAMENTO IS NULL")
                  .toInt(),
              1);
    // Still present, marked with who and when.
    EXPECT_EQ(Excluded("RECEBER", "REC_CODIGO"), "1,2");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU = 51 AND USUARIO_AUTORIZOU = 50 AND "
                    "REC_DTEXCLUSAO IS NOT NULL")
                  .toInt(),
              2);
    EXPECT_EQ(Excluded("CAIXA", "COD_CAIXA"), "101,102");
    EXPECT_EQ(Excluded("CAIXA_BANCO", "COD_CAIXA_BANCO"), "201");
    // Cheques are the exception to marking: the row itself is gone.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 0);
    // 50 + 20 from rows 101 and 102. The 10 of row 201 sits in CAIXA_BANCO and does not enter this
    // balance.
    EXPECT_DOUBLE_EQ(before - Balance(), 70);
    const QList<QVariantList> log =
        data::CachedRows(db(), "SELECT USUARIO_CODIGO, LOG_TIPO, LOG_NF, LOG_DESCRICAO FROM CAD_LOG");
    // Asserted rather than expected, because the lines below index into the first row.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][0].toInt(), 50);
    EXPECT_EQ(log[0][1].toString(), "DESFAZER FECHAMENTO");
    EXPECT_EQ(log[0][2].toInt(), 800);
}

TEST_F(UndoClosingTest, ALockedCashPeriodRefusesAndChangesNothing)
{
    // The card part of the second receipt went to a bank account.
    Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
         "COD_ESTADO, "
         "COD_IBGE, TITULAR) VALUES (3, 1, 1, 'CORRENTE', '1000', '9901', 1, 'SP', '1', 'LOJA')");
    // Without this link, row 201 has no account and the lock on CONTAS_EMPRESAS would have nothing
    // to apply to.
    Exec("UPDATE CAIXA_BANCO SET COD_CONTAS_EMPRESA = 3 WHERE COD_CAIXA_BANCO = 201");
    const struct {
        const char* lock;
        const char* message;
    } cases[] = {
        {"UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-12-10'",
         "Impossível salvar. Bloqueado caixa até dia 10/12/2026!"},
        {"UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-12-10'",
         "Impossível salvar. Conta bloqueada até dia 10/12/2026!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lock);
        // Both locks are cleared first so that each case refuses for its own reason and with its
        // own message.
        Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
        Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = NULL");
        Exec(c.lock);
        const QString before = Snapshot();
        // Both undos must meet either lock: row 201 belongs to receipt 12, the last one, so even
        // the narrower undo would touch it.
        for (const auto& undo : {D::DesfazFechamento, D::VoltaComoMesa}) {
            const D::TResultado r = undo(db(), 800, Who());
            EXPECT_FALSE(r.Feito);
            EXPECT_EQ(r.Recusa, c.message);
            EXPECT_EQ(Snapshot(), before);
        }
    }
    // A lock that ends before the movements' day refuses nothing.
    Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2026-12-09'");
    // With the movements on the 10th, a lock on the 10th refuses and one on the 9th does not, so
    // the lock day itself is included. The general lock is still null from the last pass of the
    // loop.
    EXPECT_TRUE(D::DesfazFechamento(db(), 800, Who()).Feito);
}

// The last receipt is 12: receivable 2, cash row 102 and bank row 201. Receipt 11 and the cheque
// stay as they were.
TEST_F(UndoClosingTest, VoltarComoMesaExcludesOnlyTheLastReceipt)
{
    const double before = Balance();
    const D::TResultado r = D::VoltaComoMesa(db(), 800, Who());
    EXPECT_TRUE(r.Feito);
    EXPECT_EQ(Sale(), ":ORÇAMENTO PDV");
    EXPECT_EQ(Excluded("RECEBER", "REC_CODIGO"), "2");
    EXPECT_EQ(Excluded("CAIXA", "COD_CAIXA"), "102");
    EXPECT_EQ(Excluded("CAIXA_BANCO", "COD_CAIXA_BANCO"), "201");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 1);
    // Only the cash part of receipt 12 leaves the balance, 20 out of its 30.
    EXPECT_DOUBLE_EQ(before - Balance(), 20);
    EXPECT_EQ(Value("SELECT LOG_TIPO FROM CAD_LOG").toString(), "VOLTAR COMO MESA");
}

// With no receipt to take back, the call must still succeed, and it must not fall back on the rows
// of sale 800.
TEST_F(UndoClosingTest, VoltarComoMesaWithoutReceivablesOnlyReopens)
{
    Doc(810, "VENDA");
    const D::TResultado r = D::VoltaComoMesa(db(), 810, Who());
    EXPECT_TRUE(r.Feito);
    EXPECT_EQ(Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 810").toString(), "ORÇAMENTO PDV");
    EXPECT_EQ(Excluded("RECEBER", "REC_CODIGO"), "");
    EXPECT_EQ(Excluded("CAIXA", "COD_CAIXA"), "");
}

} // namespace

#include "consoles/browser/PesqVendaEncerra.h"

namespace {

// Takes the check through its answers for customer 2: false before the rental exists, true while
// its line has a null FIM, false again once FIM is filled.
TEST_F(UndoClosingTest, AnOpenContainerOfTheCustomerRefusesEveryClosing)
{
    // Sale 800 is closed; the customer's open rental 820 has a line without an end.
    EXPECT_FALSE(PesqVendaEncerra::CacambasNaoRetiradas(db(), 2));
    Doc(820, "ORÇAMENTO", 2, 50, {}, {}, "S");
    Product(30, 0);
    Item(820, 1, 30, 0);
    EXPECT_TRUE(PesqVendaEncerra::CacambasNaoRetiradas(db(), 2));
    // Another customer is not held back by this rental.
    EXPECT_FALSE(PesqVendaEncerra::CacambasNaoRetiradas(db(), 5555));
    Exec("UPDATE VENDAITEM SET FIM = ? WHERE NOTA_FISCAL = 820", {Now()});
    EXPECT_FALSE(PesqVendaEncerra::CacambasNaoRetiradas(db(), 2));
}

} // namespace

namespace {

// Turns sale 800 into a stay that has been checked out. The parent set-up has to run first,
// because the updates here work on the rows it inserted.
class UndoCheckoutTest : public UndoClosingTest {
protected:
    void SetUp() override
    {
        UndoClosingTest::SetUp();
        // The stay's lines: the apartment, then the consumption; the first receipt was a partial
        // payment during the stay (settled), the second the check-out's.
        Exec("UPDATE VENDA SET BO_ORCAMENTO = 'N', NOTA_DT_ENTRADA = ?, FORMA_PAGAMENTO = 'DINHEIRO', NOTA_FORMAPGTO = "
             "'DINHEIRO' "
             "WHERE NOTA_FISCAL = 800",
             {QDateTime(QDate(2026, 12, 8), QTime(14, 0))});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VENDAITEM_DT_RETIRAR, FIM) VALUES "
             "(800, 1, 'APTO', 2, ?, ?)",
             {QDateTime(QDate(2026, 12, 12), QTime(12, 0)), Now()});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, FIM) VALUES (800, 2, 'AGUA', 1, ?)",
             {Now()});
        // Marks the receipt taken during the stay; the hotel undo must leave it in place and
        // exclude only receipt 12.
        Exec("UPDATE RECEBER SET STATUS = 'PARCIAL' WHERE REC_CODIGO = 1");
    }
};

} // namespace

TEST_F(UndoCheckoutTest, HotelCheckoutReopensTheStayAndExcludesTheCheckoutReceipt)
{
    // The count picks the singular or plural wording, and the plural puts the number after a
    // carriage return.
    EXPECT_EQ(D::PerguntaCheckout(1),
              QString::fromUtf8("Tem certeza que deseja desfazer checkout do registro selecionado?"));
    EXPECT_EQ(D::PerguntaCheckout(3),
              QString::fromUtf8("Tem certeza que deseja desfazer checkout dos \r3 registros selecionados?"));
    const double before = Balance();
    const D::TResultado r = D::DesfazCheckoutHotel(db(), 800, Who());
    ASSERT_TRUE(r.Feito) << r.Recusa.toStdString();
    EXPECT_EQ(Sale(), "S:ORÇAMENTO");
    // The dates shift: the sale date takes the old entry date, 8 December 14:00, and the entry
    // date takes the apartment line's VENDAITEM_DT_RETIRAR, 12 December 12:00.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = 800 AND DT_VENDA = ? AND NOTA_DT_ENTRADA = ? AND "
                    "FORMA_PAGAMENTO IS NULL "
                    "AND NOTA_FORMAPGTO IS NULL",
                    {QDateTime(QDate(2026, 12, 8), QTime(14, 0)), QDateTime(QDate(2026, 12, 12), QTime(12, 0))}),
              1);
    EXPECT_EQ(
        Value("SELECT LIST(COD_VENDAITEM, ',') FROM VENDAITEM WHERE NOTA_FISCAL = 800 AND FIM IS NULL").toString(),
        "2");
    // The check-out's receipt is excluded, kept, and leaves the day's cash exactly.
    EXPECT_EQ(Excluded("RECEBER", "REC_CODIGO"), "2");
    EXPECT_EQ(Excluded("CAIXA", "COD_CAIXA"), "102");
    EXPECT_EQ(Excluded("CAIXA_BANCO", "COD_CAIXA_BANCO"), "201");
    // All three cash rows are still there, so the balance drops through the mark and not through a
    // delete.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAIXA").toInt(), 3);
    EXPECT_DOUBLE_EQ(before - Balance(), 20);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_TIPO = 'DESFAZER CHECKOUT' AND LOG_NF = 800").toInt(), 1);
}

TEST_F(UndoCheckoutTest, ParkingCheckoutExcludesOnlyTheLatestReceivableAndCashRow)
{
    const double before = Balance();
    ASSERT_TRUE(D::DesfazCheckoutEstacionamento(db(), 800, Who()).Feito);
    EXPECT_EQ(Sale(), "S:ORÇAMENTO");
    EXPECT_EQ(Excluded("RECEBER", "REC_CODIGO"), "2");
    EXPECT_EQ(Excluded("CAIXA", "COD_CAIXA"), "102");
    // Here the parking undo parts from the hotel one: bank row 201 shares receipt 12 and still
    // stays.
    EXPECT_EQ(Excluded("CAIXA_BANCO", "COD_CAIXA_BANCO"), "");
    EXPECT_DOUBLE_EQ(before - Balance(), 20);
}

TEST_F(UndoCheckoutTest, ALockedPeriodRefusesTheUndoAndTheChangeOfCustomer)
{
    Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2026-12-10'");
    // The snapshot does not see customer codes, so the list of them is added to catch a customer
    // change that slipped past the lock.
    const QString before = Snapshot() + Value("SELECT LIST(COD_CLIENTE, ',') FROM CAIXA").toString();
    // The unary plus turns each captureless lambda into a plain function pointer; without it the
    // three would have different types and could not share one braced list.
    for (auto acao : {+[](TDatabase&db, const D::TQuem&q) { return D::DesfazCheckoutHotel(db, 800, q); },
                      +[](TDatabase&db, const D::TQuem&q) { return D::DesfazCheckoutEstacionamento(db, 800, q); },
                      +[](TDatabase&db, const D::TQuem&q) { return D::TrocaCliente(db, 800, 5555, q); }}) {
        const D::TResultado r = acao(db(), Who());
        EXPECT_FALSE(r.Feito);
        EXPECT_EQ(r.Recusa, QString::fromUtf8("Impossível salvar. Bloqueado caixa até dia 10/12/2026!"));
        EXPECT_EQ(Snapshot() + Value("SELECT LIST(COD_CLIENTE, ',') FROM CAIXA").toString(), before);
    }
}

TEST_F(UndoCheckoutTest, TheChangeOfCustomerMovesTheSaleAndItsMoneyTogether)
{
    Exec("UPDATE CAIXA SET COD_CLIENTE = 2 WHERE NOTA_FISCAL = 800");
    EXPECT_EQ(D::PerguntaTrocaCliente("2 - MARIA JOSÉ", "5555 - PEDRO"),
              QString::fromUtf8("Deseja trocar o cliente 2 - MARIA JOSÉ pelo cliente 5555 - PEDRO?"));
    // A lookup closed without a choice changes nothing.
    const QString before = Snapshot();
    // Code 0 stands for no customer chosen.
    EXPECT_FALSE(D::TrocaCliente(db(), 800, 0, Who()).Feito);
    EXPECT_EQ(Snapshot(), before);

    const double balance = Balance();
    ASSERT_TRUE(D::TrocaCliente(db(), 800, 5555, Who()).Feito);
    EXPECT_EQ(Value("SELECT COD_CLIENTE FROM VENDA WHERE NOTA_FISCAL = 800").toInt(), 5555);
    // IS DISTINCT FROM also counts a null customer as different, so a money row that was skipped
    // fails the check. A plain <> would let it pass.
    for (const char* t : {"CAIXA", "CAIXA_BANCO", "RECEBER"})
        EXPECT_EQ(Value(QStringLiteral(
                            "SELECT COUNT(*) FROM %1 WHERE NOTA_FISCAL = 800 AND COD_CLIENTE IS DISTINCT FROM 5555")
                            .arg(t))
                      .toInt(),
                  0)
            << t;
    // Sale 900's row never had a customer and must not gain one.
    EXPECT_EQ(Value("SELECT COD_CLIENTE FROM CAIXA WHERE COD_CAIXA = 103"), QVariant());
    EXPECT_DOUBLE_EQ(Balance(), balance);
    const QList<QVariantList> log = data::CachedRows(db(), "SELECT LOG_TIPO, LOG_ANTERIOR, LOG_ATUAL FROM CAD_LOG");
    // One row in all, so the earlier call with customer 0 logged nothing.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][0].toString(), "TROCAR CLIENTE");
    EXPECT_EQ(log[0][1].toString(), "2");
    EXPECT_EQ(log[0][2].toString(), "5555");
}
