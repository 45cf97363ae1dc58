// Cancelling the whole sale (key C) on a real database: the reason, the stock, the sale row's
// marks in one transaction, the receipt after the commit.

#include "PosFixture.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/print/ReceiptPrinter.h"
#include "pos/cadVendaMercadoHooks.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Runs the cancellation of a whole sale through the checkout screen against a test database and
// compares stock, sale row and receipt with their state before it. SetUp adds a kit product,
// replaces the supervisor's keypad with a recorder that consents, and sends the receipt printer to
// a file. Each test opens the screen, rings items and cancels, through the Cancel helper wherever
// a reason is asked. The helper queues the expected dialogs before it presses the key, because
// they are answered while the key press is still running.
class PosCancelTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // A finished product made of two components.
        Product(4, 20001, "789100020001", "BOLO", 25.0, 10, "PRODUTO ACABADO");
        Product(5, 30001, "", "FARINHA", 5.0, 100);
        Product(6, 30002, "", "OVOS", 1.0, 200);
        // One BOLO uses 0.5 of FARINHA and 3 of OVOS, so ringing one takes them from 100 to 99.5
        // and from 200 to 197.
        st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE) VALUES (4, 1, 5, 0.5)");
        st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_QTDE) VALUES (4, 2, 6, 3)");
        Company("EMP_IMPCANCELAMENTO = 'S', FANTASIA = 'MERCADO BOM PRECO DO BAIRRO'");
        Station("ECF_IMPRESSORA_NFCE = 'CUPOM', ECF_MARGEM_ESQ = 0, ECF_GAVETAFISCAL = 'S'");
        // Returning false means the supervisor consented. The code 60 set here is what the sale
        // row must later show as USUARIO_AUTORIZOU, beside the cashier's 50.
        PrincipalHooks::Keypad() = [this](const QString& right, const QString&) {
            asked << right;
            dadosF->AuthorisingUserCode = 60;
            return false;
        };
        // The receipt printer on a port, captured in a file.
        port = st.dir.path() + "/CUPOM.bin";
        // The QFile is local, so its destructor flushes and closes the ini when SetUp ends, before
        // a test body prints.
        QFile ini(st.home + "/ports.ini");
        ini.open(QIODevice::WriteOnly);
        ini.write(("[PORTAS]\nCUPOM=" + port + "\n").toUtf8());
    }
    void TearDown() override
    {
        // The keypad hook captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        PrincipalHooks::Reset();
        PosTest::TearDown();
    }
    // Presses C (or its side button) and answers the question and the reason box.
    void Cancel(const QString& reason, const char* afterwards = nullptr, bool button = false)
    {
        vcltest::ExpectDialog("Tem certeza que deseja cancelar esta venda?", mrYes);
        vcltest::ExpectModal<TcadInputBoxF>([reason](TcadInputBoxF& box) {
            EXPECT_EQ(box.Label1->Caption(), "Motivo Cancelamento");
            EXPECT_EQ(box.Label2->Caption(), "Mínimo 10 caracteres");
            box.FlatEdit1->SetText(reason);
            box.FlatButton15->Click();
        });
        // Expected only after the reason box; null means the cancellation must end without a
        // further message.
        if (afterwards) vcltest::ExpectDialog(afterwards);
        if (button) screen->FlatButton12->Click();
        else vcltest::Type(screen->suiEdit1, "c");
        vcltest::Verify();
    }
    // Product 1 (rung with code 45), the kit, then its two components, so one comparison covers
    // both direct and kit movements.
    QList<double> Stocks() { return {Stock(1), Stock(4), Stock(5), Stock(6)}; }

    // Reads the port file afresh on each call. A file that was never created gives an empty array,
    // which is how the tests see that nothing was printed.
    QByteArray Printed() const
    {
        QFile f(port);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList asked;
    QString port;
};

} // namespace

TEST_F(PosCancelTest, CancelReturnsTheStockAndMarksTheSaleInOneTransaction)
{
    const QList<double> before = Stocks();
    Open();
    Ring("45", "2");
    Ring("789100020001");
    // Kept because the screen moves to another sale once this one is cancelled.
    const int sale = screen->CurrentSale();
    const QList<double> rung = Stocks();
    EXPECT_EQ(rung, (QList<double>{98, 9, 99.5, 197}));

    // 9 characters after trimming: refused before anything is written.
    Cancel("  123456789  ", "Motivo cancelamento não informado corretamente!");
    EXPECT_EQ(Stocks(), rung);
    EXPECT_TRUE(st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).isNull());
    EXPECT_TRUE(Printed().isEmpty());

    // A failure after the stock step rolls the stock back with the marks.
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_FALHA_TESTE 'falha forçada'");
    // Raises only when the update sets EXCLUIDO to 'S', so other updates of the sale row still
    // pass and the failure strikes at the marking itself.
    st.db->Database()->ExecDirect("CREATE TRIGGER VENDA_FALHA_TESTE FOR VENDA BEFORE UPDATE AS BEGIN "
                                  "IF (NEW.EXCLUIDO = 'S') THEN EXCEPTION E_FALHA_TESTE; END");
    Cancel("CLIENTE DESISTIU", "falha forçada");
    EXPECT_EQ(Stocks(), rung);
    EXPECT_TRUE(st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).isNull());
    EXPECT_TRUE(Printed().isEmpty());
    // Without this the valid cancellation below would fail too.
    st.db->Database()->ExecDirect("DROP TRIGGER VENDA_FALHA_TESTE");

    // Forgets the questions of the two failed attempts, so the comparison below proves that this
    // one asks exactly once.
    asked.clear();
    // Exactly 10 characters after trimming, the shortest reason accepted. The blanks must not
    // reach NOTA_MOTIVOCANC.
    Cancel(" 1234567890 ", nullptr, true);
    EXPECT_EQ(asked, QStringList{"USUARIOS_MERC_CANCELAR"});
    EXPECT_EQ(Stocks(), before);
    const QVariantList row = {st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}),
                              st.Value("SELECT BO_ORCAMENTO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}),
                              st.Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = ?", {sale}),
                              st.Value("SELECT NOTA_MOTIVOCANC FROM VENDA WHERE NOTA_FISCAL = ?", {sale}),
                              st.Value("SELECT USUARIO_CANCELOU FROM VENDA WHERE NOTA_FISCAL = ?", {sale}),
                              st.Value("SELECT USUARIO_AUTORIZOU FROM VENDA WHERE NOTA_FISCAL = ?", {sale})};
    EXPECT_EQ(row, (QVariantList{"S", "N", "VENDA PDV", "1234567890", 50, 60}));
    EXPECT_EQ(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString(),
              "CANC.VENDA PDV " + st.Value("SELECT NF FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString());
    // Product 5 was never rung itself: the reason reaches it as a component of the kit.
    EXPECT_EQ(st.Value("SELECT PROD_MOTIVOCANC FROM PRODUTOS WHERE COD_PRODUTO = 5").toString(), "1234567890");
    EXPECT_TRUE(Printed().contains("CANCELAMENTO"));
    EXPECT_NE(screen->CurrentSale(), sale);

    // A second cancel of the same sale gives nothing back.
    EXPECT_FALSE(screen->GravaCancelamento(sale, "OUTRO MOTIVO QUALQUER", false));
    EXPECT_EQ(Stocks(), before);
}

TEST_F(PosCancelTest, ASaleAnotherStationCancelledFirstIsToldAndNeitherPrintsNorGivesStockBack)
{
    Open();
    Ring("45", "2");
    const int sale = screen->CurrentSale();
    const QList<double> rung = Stocks();
    // Sets the mark alone, without returning stock, so any stock given back by the cancellation
    // below would show against rung.
    st.Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = ?", {sale});
    Cancel("CLIENTE DESISTIU", "Esta venda já estava cancelada: nada foi gravado nem impresso.");
    EXPECT_EQ(Stocks(), rung);
    EXPECT_TRUE(st.Value("SELECT NOTA_MOTIVOCANC FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).isNull());
    EXPECT_TRUE(Printed().isEmpty());
    // The screen leaves the sale even though this station cancelled nothing.
    EXPECT_NE(screen->CurrentSale(), sale);
}

TEST_F(PosCancelTest, CancellingAReturnTakesTheStockOutAgain)
{
    const QList<double> before = Stocks();
    Open();
    // Turns the sale into a return, so ringing adds stock: 100 + 2, 10 + 1, 100 + 0.5 and 200 + 3.
    screen->suiCheckBox2->SetChecked(true);
    Ring("45", "2");
    Ring("789100020001");
    EXPECT_EQ(Stocks(), (QList<double>{102, 11, 100.5, 203}));
    Cancel("DEVOLUCAO ERRADA NO CAIXA");
    EXPECT_EQ(Stocks(), before);
    EXPECT_TRUE(st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 6")
                    .toString()
                    .startsWith("CANC.DEV. PROD.ACABADO "));
}

TEST_F(PosCancelTest, ACompanyThatAsksNoReasonCancelsAfterTheQuestionAloneAndPrintsNothing)
{
    // Overrides the 'S' from SetUp. The Cancel helper can't be used here because it expects the
    // reason box.
    Company("EMP_IMPCANCELAMENTO = 'N'");
    const QList<double> before = Stocks();
    Open();
    Ring("45", "2");
    const int sale = screen->CurrentSale();
    vcltest::ExpectDialog("Tem certeza que deseja cancelar esta venda?", mrYes);
    vcltest::Type(screen->suiEdit1, "c");
    vcltest::Verify();
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty()); // no reason box
    EXPECT_EQ(st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString(), "S");
    // Accepts either null or an empty text.
    EXPECT_TRUE(st.Value("SELECT NOTA_MOTIVOCANC FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString().isEmpty());
    EXPECT_EQ(Stocks(), before);
    EXPECT_TRUE(Printed().isEmpty());
    EXPECT_TRUE(dadosF->CancelReason.isEmpty());
}

TEST_F(PosCancelTest, ReceiptAsPrinted)
{
    Open();
    Ring("45", "2");
    // A reason of 45 characters prints on two lines; a margin of 0 still leads with one blank.
    Cancel("CLIENTE DESISTIU DA COMPRA NO CAIXA UM E SAIU");
    // The port received the golden text as ESC/POS, with the moment and number of this run.
    const QString bytes = QString::fromLatin1(Printed());
    const QString date = QRegularExpression("DATA    : (\\S+)").match(bytes).captured(1);
    const QString time = QRegularExpression("HORA    : (\\S+)").match(bytes).captured(1);
    const QString number = QRegularExpression("NUMERO  : (\\d+)").match(bytes).captured(1);
    ASSERT_FALSE(date.isEmpty() || time.isEmpty() || number.isEmpty()) << bytes.toStdString();
    const QString file = QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/cancelamento.txt";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString golden = QString::fromUtf8(f.readAll());
    print::TReceipt expected;
    // Taken by value because the placeholders are replaced in place. Empty parts are skipped, so
    // the file's final newline adds no extra line.
    for (QString line : golden.split("\n", Qt::SkipEmptyParts)) {
        line.replace("DATA    : *", "DATA    : " + date)
            .replace("HORA    : *", "HORA    : " + time)
            .replace("NUMERO  : *", "NUMERO  : " + number);
        expected.Add(line);
    }
    // Compared as hex so that a difference in control bytes is readable in the failure message.
    EXPECT_EQ(Printed().toHex(' '), expected.EscPos().toHex(' '));
    // ESC @ resets an ESC/POS printer. It is checked literally because the expected bytes above
    // come from EscPos itself.
    EXPECT_TRUE(Printed().startsWith("\x1b@"));
}
