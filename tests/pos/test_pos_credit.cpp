// The customer credit top-up on a real database: the receivables, cash and bank rows and the
// customer's balance written together, the refusals that write nothing and the receipt.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/cadBuscaClienteU.h"
#include "platform/print/ReceiptPrinter.h"
#include "platform/rtl/DateUtils.h"
#include "platform/win/Paths.h"
#include "pos/cadAdicionaCreditoU.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

namespace CR = cadAdicionaCreditoRules;

// Fixture for the credit top-up. Customer 7 starts with a credit of 10, user 50 is a supervisor,
// the receipt printer is a plain file and the keypad is a hook that records what it was asked.
// Each expected balance is counted from that 10.
class CreditTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // The right has to be stored before OpenUsuarios reads the user, or the form would see the
        // old value.
        st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'S' WHERE CODIGO = 50");
        dadosF->OpenUsuarios("CAIXA");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CPF_CNPJ, CLI_STATUS, CLI_CREDITO) "
                "VALUES (7, 'MARIA DA SILVA', 'MARIA', '12345678909', 'ATIVO', 10)");
        Company("FANTASIA = 'LANCHONETE BOM GOSTO', TELEFONE = '(31)3333-4444'");
        // The receipt's logo, as the installation keeps it.
        const QString logo = win::MapFileForWriting("c:\\rivurudi\\mirav\\imagens\\cupom.bmp");
        // A plain black picture of fixed size, so that the logo's bytes in the golden receipt are
        // the same on each run.
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::black);
        ASSERT_TRUE(picture.save(logo, "BMP"));
        // The station names its printer by the key on the left of the port line, so TERMICA must
        // be spelt alike in both. The relative file name ends up under st.home, where a test below
        // reads it back.
        Ports("TERMICA=recibo.bin");
        Station("ECF_IMPRESSORA_NFCE = 'TERMICA', ECF_GAVETAFISCAL = 'N'");
        // Answers true to refuse the right and false to grant it. Each question is kept as
        // "right|request", for example "SUPERVISOR|CRÉDITO À PRAZO".
        PrincipalHooks::Keypad() = [this](const QString& right, const QString& request) {
            keypadAsked << right + "|" + request;
            return keypadRefuses;
        };
    }
    void TearDown() override
    {
        // The keypad hook holds a pointer to this fixture, so it is taken away before the fixture
        // goes. Left in place, it would be called on a destroyed object by whatever test came
        // next.
        PrincipalHooks::Reset();
        PosTest::TearDown();
    }
    // Two accounts that differ in bank, agency and digit: the first has no agency digit, the
    // second has 7, so both shapes of the list's text appear. Call it before Form, as the tests
    // here do, so that the form finds them.
    void Accounts()
    {
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO A')");
        st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (2, 'BANCO B')");
        const char* insert = "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, "
                             "DIGITO, CONTA, DIGITO2, "
                             "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR) VALUES (?, 1, ?, 'CORRENTE', ?, ?, ?, '5', "
                             "1058, 'MG', '3106200', 'LOJA')";
        st.Exec(insert, {11, 1, "0001", "", "12345"});
        st.Exec(insert, {12, 2, "0002", "7", "67890"});
    }
    // The form shown, the customer chosen through the lookup, the amounts typed.
    std::unique_ptr<TcadAdicionaCreditoF> Form(const QMap<QString, QString>& amounts, bool customer = true)
    {
        // The keys of amounts are object names of the form's edits, with their exact case:
        // editDinheiro, but EditAprazo. With customer false no lookup is expected and the form is
        // left without a customer.
        auto f = std::make_unique<TcadAdicionaCreditoF>(nullptr, st.db->Database());
        vcltest::ShowForm(f.get());
        if (customer) {
            // Queued before the text is set, because typing in the name field opens the lookup as
            // a modal form at once. The handler fills in the fields the form reads when the lookup
            // closes.
            vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& l) {
                l.CustomerCode = 7;
                l.CustomerName = "MARIA DA SILVA";
                l.TradeName = "MARIA";
                l.TaxId = "12345678909";
                l.ClubCardText = "";
            });
            f->FlatEdit9->SetText("M");
        }
        for (auto it = amounts.begin(); it != amounts.end(); ++it)
            f->findChild<TFlatEdit*>(it.key())->SetText(it.value());
        return f;
    }
    // Rewrites the whole port file, so the last call wins and nothing of an earlier one remains.
    // It has to run before the save that prints.
    void Ports(const QString& lines)
    {
        QFile f(st.home + "/ports.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[PORTAS]\n" + lines.toUtf8() + "\n");
    }
    // The receipt of a top-up of 50 in cash and 30 on term: 80 credited, and a balance of 10 + 80
    // = 90. The moment is fixed, with one-digit month, hour, minute and second to show their
    // leading zeros.
    static CR::TReceiptData Sample()
    {
        CR::TReceiptData d;
        d.TradeName = "LANCHONETE BOM GOSTO";
        d.Phone = "(31)3333-4444";
        d.PrintedName = CR::PrintedName("12345678909", "MARIA DA SILVA", "MARIA");
        d.Credited = 80;
        d.Balance = 90;
        d.UserLogin = "CAIXA";
        d.WebAddress = "www.mirav.com.br"; // the receipts' web address when no setting names one
        d.When = rtl::EncodeDate(2026, 3, 14) + rtl::EncodeTime(9, 5, 7, 0);
        return d;
    }
    // Returns the stored golden bytes. When the file does not exist it is first written from the
    // actual bytes, so on that run the comparison is of the output with itself. After a wanted
    // change of the receipt, delete the file, run once and read the new one through.
    static QByteArray Golden(const QString& name, const QByteArray& actual)
    {
        const QString file = QStringLiteral(MIRAV_POS_GOLDEN_DIR) + "/" + name;
        if (!QFile::exists(file)) {
            // Declared inside the block so that it is closed, and its bytes flushed, before the
            // file is opened again for reading.
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(actual);
        }
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }
    int Count(const QString& table) { return st.Value("SELECT COUNT(*) FROM " + table).toInt(); }
    double Credit() { return st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 7").toDouble(); }

    QStringList keypadAsked;
    bool keypadRefuses = false;
};

TEST_F(CreditTest, CashAndTermGiveAPaidRowDueTodayAndAnOnTermRowDueNextMonth)
{
    auto f = Form({{"editDinheiro", "50,00"}, {"EditAprazo", "30,00"}});
    EXPECT_EQ(f->FlatEdit9->Text(), "MARIA DA SILVA");
    EXPECT_EQ(f->CustomerCode, 7);
    // Dialogs are announced before the press, since the whole save runs inside the click and the
    // message appears before Press returns.
    vcltest::ExpectDialog("Crédito adicionado com sucesso!");
    vcltest::Press(f->FlatButton10);
    // The term amount is what asks for a supervisor. The same save with cash, cheque or cards asks
    // nothing, as the next test checks.
    EXPECT_EQ(keypadAsked, QStringList{"SUPERVISOR|CRÉDITO À PRAZO"});

    const rtl::TDateTime today = rtl::Date();
    TQuery rows(st.db->Database());
    // Ordered by code because the paid row is written first: row one is the 50 in cash, row two
    // the 30 on term.
    rows.SQL.Add("SELECT REC_CODIGO, BO_RECEBIDA, RECEBER_APRAZO, DT_VENCIMENTO, DT_PROGRAMACAO, DT_PGTO, VL_PARCELA, "
                 "VL_REC_DINHEIRO, REC_ADDCREDITO, COD_SETOR, DESCRICAO FROM RECEBER ORDER BY REC_CODIGO");
    rows.Open();
    ASSERT_EQ(rows.RecordCount(), 2);
    const int paid = rows.FieldByName("REC_CODIGO")->AsInteger();
    EXPECT_EQ(rows.FieldByName("BO_RECEBIDA")->AsString(), "S");
    EXPECT_EQ(rows.FieldByName("RECEBER_APRAZO")->AsString(), "N");
    EXPECT_EQ(rows.FieldByName("DT_VENCIMENTO")->AsDateTime(), today);
    EXPECT_EQ(rows.FieldByName("DT_PROGRAMACAO")->AsDateTime(), today);
    EXPECT_FALSE(rows.FieldByName("DT_PGTO")->IsNull());
    EXPECT_DOUBLE_EQ(rows.FieldByName("VL_PARCELA")->AsFloat(), 50);
    EXPECT_DOUBLE_EQ(rows.FieldByName("VL_REC_DINHEIRO")->AsFloat(), 50);
    rows.Next();
    EXPECT_EQ(rows.FieldByName("BO_RECEBIDA")->AsString(), "N");
    EXPECT_EQ(rows.FieldByName("RECEBER_APRAZO")->AsString(), "S");
    // IncMonth keeps the day and shortens it where the next month lacks it: 31 January gives 28 or
    // 29 February. Adding 30 days would not match.
    EXPECT_EQ(rows.FieldByName("DT_VENCIMENTO")->AsDateTime(), rtl::IncMonth(today, 1));
    EXPECT_TRUE(rows.FieldByName("DT_PGTO")->IsNull());
    EXPECT_DOUBLE_EQ(rows.FieldByName("VL_PARCELA")->AsFloat(), 30);
    EXPECT_DOUBLE_EQ(rows.FieldByName("VL_REC_DINHEIRO")->AsFloat(), 0);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        EXPECT_EQ(rows.FieldByName("REC_ADDCREDITO")->AsString(), "S");
        EXPECT_EQ(rows.FieldByName("COD_SETOR")->AsInteger(), -16);
        EXPECT_EQ(rows.FieldByName("DESCRICAO")->AsString(), "CRÉDITO AO CLIENTE");
    }
    // The cash row points to the receivable that was paid.
    TQuery cash(st.db->Database());
    cash.SQL.Add("SELECT FORMAPGTO, CREDITO, DEBITO, COD_SETOR, RECTO_CODIGO, COD_CLIENTE, USUARIO_CODIGO, ECF_CODIGO "
                 "FROM CAIXA");
    cash.Open();
    // One row for two receivables: the 30 on term has brought in no money yet, so the cash book
    // does not know it.
    ASSERT_EQ(cash.RecordCount(), 1);
    EXPECT_EQ(cash.FieldByName("FORMAPGTO")->AsString(), "DINHEIRO");
    EXPECT_DOUBLE_EQ(cash.FieldByName("CREDITO")->AsFloat(), 50);
    EXPECT_DOUBLE_EQ(cash.FieldByName("DEBITO")->AsFloat(), 0);
    EXPECT_EQ(cash.FieldByName("COD_SETOR")->AsInteger(), -16);
    EXPECT_EQ(cash.FieldByName("RECTO_CODIGO")->AsInteger(), paid);
    EXPECT_EQ(cash.FieldByName("COD_CLIENTE")->AsInteger(), 7);
    EXPECT_EQ(cash.FieldByName("USUARIO_CODIGO")->AsInteger(), 50);
    EXPECT_EQ(cash.FieldByName("ECF_CODIGO")->AsInteger(), 1);
    EXPECT_EQ(Count("CAIXA_BANCO"), 0);
    // The term amount counts at once, though it is still unpaid: 10 + 50 + 30 = 90.
    EXPECT_DOUBLE_EQ(Credit(), 90);
}

TEST_F(CreditTest, EachFormOfPaymentIsBookedInItsColumnAndLedger)
{
    Accounts();
    struct Case {
        const char* edit;
        const char* ledger; // CAIXA or CAIXA_BANCO
        const char* form;
        const char* column; // of the paid receivable
    } cases[] = {
        {"EditMultVale", "CAIXA", "ONLINE", "VL_REC_OUTROS"},
        {"EditCheque", "CAIXA", "CHEQUE", "VL_REC_CHEQUE"},
        {"EditDebito", "CAIXA_BANCO", "CARTÃO DÉBITO", "VL_REC_BANCO"},
        {"EditCredito", "CAIXA_BANCO", "CARTÃO CRÉDITO", "VL_CARTAO_CREDITO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        // Each case looks for a single row, so the rows of the previous one are cleared. The
        // customer's balance is not reset and grows by 20 a case, which gives 10 + 4 x 20 = 90 at
        // the end.
        st.Exec("DELETE FROM CAIXA");
        st.Exec("DELETE FROM CAIXA_BANCO");
        st.Exec("DELETE FROM RECEBER");
        auto f = Form({{c.edit, "20,00"}});
        ASSERT_EQ(f->suiComboBox5->Items().Count(), 2);
        EXPECT_EQ(f->suiComboBox5->Items()[0], "BANCO A - LOJA - AG:0001 CONTA:12345 DÍG:5");
        EXPECT_EQ(f->suiComboBox5->Items()[1], "BANCO B - LOJA - AG:0002 DÍG:7 CONTA:67890 DÍG:5");
        // The second entry, so that a mix-up of list position and account code shows: index 1 must
        // be stored as account 12. Cash book forms ignore the choice.
        f->suiComboBox5->SetItemIndex(1);
        vcltest::ExpectDialog("Crédito adicionado com sucesso!");
        vcltest::Press(f->FlatButton10);
        EXPECT_TRUE(keypadAsked.isEmpty());
        const int paid = st.Value("SELECT REC_CODIGO FROM RECEBER").toInt();
        EXPECT_DOUBLE_EQ(st.Value(QString("SELECT %1 FROM RECEBER").arg(c.column)).toDouble(), 20);
        const bool bank = QString(c.ledger) == "CAIXA_BANCO";
        // The two ledgers name the form of payment in different columns. The alias FORMA lets one
        // set of checks read both, and the account column is asked for in the bank ledger alone.
        const QString formColumn = bank ? "FORMA_DEPOSITO" : "FORMAPGTO";
        TQuery row(st.db->Database());
        row.SQL.Add(QString("SELECT %1 AS FORMA, CREDITO, RECTO_CODIGO, COD_SETOR, DESCRICAO%2 FROM %3")
                        .arg(formColumn, bank ? ", COD_CONTAS_EMPRESA" : "", c.ledger));
        row.Open();
        ASSERT_EQ(row.RecordCount(), 1);
        EXPECT_EQ(row.FieldByName("FORMA")->AsString(), c.form);
        EXPECT_DOUBLE_EQ(row.FieldByName("CREDITO")->AsFloat(), 20);
        EXPECT_EQ(row.FieldByName("RECTO_CODIGO")->AsInteger(), paid);
        EXPECT_EQ(row.FieldByName("COD_SETOR")->AsInteger(), -16);
        EXPECT_EQ(row.FieldByName("DESCRICAO")->AsString(),
                  bank ? "CRÉDITO ADICIONADO AO CLIENTE" : "CRÉDITO AO CLIENTE");
        if (bank) { EXPECT_EQ(row.FieldByName("COD_CONTAS_EMPRESA")->AsInteger(), 12); }
        // The other ledger must stay empty, or the same money would be counted twice.
        EXPECT_EQ(Count(bank ? "CAIXA" : "CAIXA_BANCO"), 0);
    }
    EXPECT_DOUBLE_EQ(Credit(), 90);
}

TEST_F(CreditTest, RefusalsWriteNothing)
{
    // The last two cases carry 10 in cash that would be valid alone: one refused amount has to
    // hold back the whole top-up. The card case has no account to select because Accounts is not
    // called.
    struct Case {
        const char* name;
        QMap<QString, QString> amounts;
        bool customer;
        bool keypadRefuses;
        const char* message; // empty: the keypad said no, nothing is shown
    } cases[] = {
        {"sem cliente", {{"editDinheiro", "10,00"}}, false, false, "Favor informar um cliente!"},
        {"sem valor", {}, true, false, "Favor informar um valor!"},
        {"cartão sem conta",
         {{"editDinheiro", "10,00"}, {"EditDebito", "5,00"}},
         true,
         false,
         "Favor selecionar uma conta bancária!"},
        {"a prazo recusado", {{"editDinheiro", "10,00"}, {"EditAprazo", "5,00"}}, true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keypadRefuses = c.keypadRefuses;
        keypadAsked.clear();
        auto f = Form(c.amounts, c.customer);
        if (*c.message) vcltest::ExpectDialog(c.message);
        vcltest::Press(f->FlatButton10);
        // The count can follow keypadRefuses because the refusing case is also the one with a term
        // amount; the others never reach the keypad.
        EXPECT_EQ(keypadAsked.size(), c.keypadRefuses ? 1 : 0);
        // After a refusal the form stays open with its button usable, so the user can correct the
        // entry and try again.
        EXPECT_TRUE(f->FlatButton10->Enabled());
        EXPECT_TRUE(f->Visible());
        for (const char* table : {"RECEBER", "CAIXA", "CAIXA_BANCO"}) EXPECT_EQ(Count(table), 0) << table;
        EXPECT_DOUBLE_EQ(Credit(), 10);
    }
}

TEST_F(CreditTest, ACreditInsideTheCashLockIsRefusedWithItsMessage)
{
    // The UPDATE needs a row to act on. With the table empty it would change nothing, no lock
    // would be set and the credit would go through.
    if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
        st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    // Far enough ahead that the day of the run falls inside the lock. The message repeats this
    // date as 31/12/2099.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2099-12-31'");
    auto f = Form({{"editDinheiro", "10,00"}}, true);
    vcltest::ExpectDialog("Impossível salvar. Bloqueado caixa até dia 31/12/2099!");
    vcltest::Press(f->FlatButton10);
    EXPECT_TRUE(f->Visible());
    for (const char* table : {"RECEBER", "CAIXA", "CAIXA_BANCO"}) EXPECT_EQ(Count(table), 0) << table;
    EXPECT_DOUBLE_EQ(Credit(), 10);
}

TEST_F(CreditTest, AFailureAfterTheReceivablesLeavesNothing)
{
    // The cash book refuses the movement after both receivables were written.
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_CAIXA_TESTE 'caixa recusado'");
    // Fires on the insert into the cash book, which comes after the receivables, so the save
    // breaks off halfway. The exception is created first because the trigger refers to it.
    st.db->Database()->ExecDirect(
        "CREATE TRIGGER CAIXA_TESTE FOR CAIXA BEFORE INSERT AS BEGIN EXCEPTION E_CAIXA_TESTE; END");
    CR::TCreditContext context;
    context.Customer = 7;
    context.User = 50;
    context.Now = rtl::Now();
    CR::TCreditAmounts amounts;
    amounts.Dinheiro = 50;
    amounts.Aprazo = 30;
    try {
        // Called without the form, so that the exception reaches the test itself instead of being
        // turned into a message.
        CR::SaveCredit(*st.db->Database(), context, amounts);
        ADD_FAILURE() << "gravou";
    } catch (const EDatabaseError& e) {
        // The cash book's refusal, not another fault of the statements.
        EXPECT_TRUE(e.Message().contains("caixa recusado")) << e.Message().toStdString();
    }
    // Both receivables had been inserted by then. Finding none shows that they share one
    // transaction with the cash row and the balance, and that it was rolled back.
    for (const char* table : {"RECEBER", "CAIXA", "CAIXA_BANCO"}) EXPECT_EQ(Count(table), 0) << table;
    EXPECT_DOUBLE_EQ(Credit(), 10);
}

TEST_F(CreditTest, ReceiptMatchesItsGoldenTextAndBytes)
{
    // Writes each line as its size, a B when bold, and the text, so a line of size 2 in bold reads
    // "[2B]text". A change of style then shows in the golden text too.
    auto dump = [](const print::TReceipt& r) {
        QString out;
        for (const auto& l : r.Lines()) out += QString("[%1%2]%3\n").arg(l.Size).arg(l.Bold ? "B" : "").arg(l.Text);
        return out;
    };
    CR::TReceiptData d = Sample();
    d.WebAddress = "www.exemplo.com.br";
    print::TReceipt person;
    CR::AddReceiptLines(person, d);
    // The same data is used again with a 14-digit company number in place of the 11-digit personal
    // one, and with a club card, so the two receipts differ just where those two count.
    d.PrintedName = CR::PrintedName("12345678000190", "EMPRESA X LTDA", "EMPRESA X");
    d.ClubCard = "123456 - 31/12/2026";
    print::TReceipt member;
    CR::AddReceiptLines(member, d);
    const QString text = "-- sem carteirinha\n" + dump(person) + "-- com carteirinha\n" + dump(member);
    EXPECT_EQ(text, QString::fromUtf8(Golden("comprovante_credito.txt", text.toUtf8())));
    // Centring on 36 columns: the odd leftover rounds to even.
    EXPECT_EQ(CR::Centred36("ABC"), QString(16, ' ') + "ABC");     // 16,5 -> 16
    EXPECT_EQ(CR::Centred36("ABCDE"), QString(16, ' ') + "ABCDE"); // 15,5 -> 16
    // A text wider than the 36 columns is cut to them and gets no margin.
    EXPECT_EQ(CR::Centred36(QString(40, 'X')), QString(36, 'X'));
}

TEST_F(CreditTest, TheSavePrintsTheReceiptTwiceAndOpensTheDrawer)
{
    QTcpServer server;
    // Port 0 lets the system pick a free port, which is then written to the port file; a fixed one
    // could be in use.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    Ports(QString("TERMICA=127.0.0.1:%1").arg(server.serverPort()));
    QList<QByteArray> jobs;
    // The jobs are read in another thread because the click prints while this thread is busy in
    // it. Each connection is one copy and ends when the printing side closes it; the time limits
    // keep a missing copy from hanging the test.
    QThread* reader = QThread::create([&] {
        for (int job = 0; job < 2 && server.waitForNewConnection(30000); ++job) {
            QTcpSocket* s = server.nextPendingConnection();
            QByteArray bytes;
            // The second condition matters after the close: bytes that had already arrived still
            // have to be read.
            while (s->state() == QAbstractSocket::ConnectedState || s->bytesAvailable() > 0) {
                if (s->bytesAvailable() == 0 && !s->waitForReadyRead(10000)) break;
                bytes += s->readAll();
            }
            jobs << bytes;
        }
    });
    // Sockets belong to the thread that waits on them, so the server is handed over before the
    // reader starts. Only the thread that owns an object may move it away.
    server.moveToThread(reader);
    reader->start();
    auto f = Form({{"editDinheiro", "50,00"}, {"EditAprazo", "30,00"}});
    vcltest::ExpectDialog("Crédito adicionado com sucesso!");
    vcltest::Press(f->FlatButton10);
    // The list of jobs has no lock, so it is read only after the reader has ended.
    reader->wait(90000);
    delete reader;
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(principalF->Timer1->Enabled());
    // The printed copy is the golden receipt but for the moment it was printed.
    print::TReceipt expected;
    // The logo comes before the lines, as in the printed copy; in the other order the bytes would
    // not match.
    ASSERT_TRUE(expected.AddImage("c:\\rivurudi\\mirav\\imagens\\cupom.bmp"));
    CR::AddReceiptLines(expected, Sample());
    const QByteArray golden = Golden("comprovante_credito.bin", expected.EscPos());
    EXPECT_EQ(expected.EscPos().toHex(' '), golden.toHex(' '));
    static const QRegularExpression moment("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d");
    // Latin-1 maps each byte to one character and back, so the printer's control bytes survive the
    // replacement. A moment such as "14/03/2026 09:05:07" becomes "*" on both sides.
    auto masked = [](QByteArray b) { return QString::fromLatin1(b).replace(moment, "*").toLatin1(); };
    for (const QByteArray& job : jobs) EXPECT_EQ(masked(job).toHex(' '), masked(golden).toHex(' '));
}

TEST_F(CreditTest, PrintProblemsAreShownAndTheCreditStaysStored)
{
    // The dialogs are listed in the order they appear. An unreachable port is told once, after the
    // success message; a missing logo is told before it, once for each of the two copies.
    struct Case {
        const char* name;
        const char* ports;
        bool logo;
        QStringList dialogs;
    } cases[] = {
        {"porta inacessível",
         "TERMICA=/sem/pasta/recibo.bin",
         true,
         {"Crédito adicionado com sucesso!",
          "Não foi possível imprimir o comprovante: Falha ao imprimir \"RECIBO\" em TERMICA"}},
        {"sem logotipo",
         "TERMICA=recibo.bin",
         false,
         {"Arquivo não encontrado: c:\\rivurudi\\mirav\\imagens\\cupom.bmp",
          "Arquivo não encontrado: c:\\rivurudi\\mirav\\imagens\\cupom.bmp", "Crédito adicionado com sucesso!"}},
    };
    double credit = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ports(c.ports);
        // The file is not put back, so a case that needs the logo has to stand before this one.
        if (!c.logo) QFile::remove(win::MapPath("c:\\rivurudi\\mirav\\imagens\\cupom.bmp"));
        auto f = Form({{"editDinheiro", "5,00"}});
        for (const QString& d : c.dialogs) vcltest::ExpectDialog(d);
        vcltest::Press(f->FlatButton10);
        // The balance is carried from case to case: 10, then 15, then 20. A print problem takes
        // nothing back.
        credit += 5;
        EXPECT_DOUBLE_EQ(Credit(), credit);
    }
    // Without the logo the receipt still went out.
    QFile printed(st.home + "/recibo.bin");
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // The searched text stops before the accented letter, whose byte depends on the printer's
    // character set.
    EXPECT_TRUE(printed.readAll().contains("COMPROVANTE DE CR"));
}

TEST_F(CreditTest, PointOfSaleButtonOpensTheFormForSupervisorsOnly)
{
    Open();
    EXPECT_TRUE(screen->FlatButton1->Enabled());
    vcltest::ExpectModal<TcadAdicionaCreditoF>(
        [](TcadAdicionaCreditoF& f) { EXPECT_EQ(f.Caption(), "Adicionar Crédito"); });
    vcltest::Press(screen->FlatButton1);
    EXPECT_EQ(vcltest::ShownModalForms(), QStringList{"TcadAdicionaCreditoF"});
    EXPECT_TRUE(screen->suiEdit1->Focused());
    // The right is read again at the click.
    st.Exec("UPDATE USUARIOS SET SUPERVISOR = 'N' WHERE CODIGO = 50");
    dadosF->OpenUsuarios("CAIXA");
    // The handler is called directly, so its own check of the right is tested whatever the
    // button's state. The count of one below is the form opened by the first click.
    screen->FlatButton1Click(nullptr);
    EXPECT_EQ(vcltest::ShownModalForms().size(), 1);
}

TEST_F(CreditTest, Snapshot)
{
    Accounts();
    auto f = Form({{"editDinheiro", "50,00"}, {"EditAprazo", "30,00"}});
    // Checks that a picture was saved, not what it shows; the look of the form is for a person to
    // judge.
    EXPECT_FALSE(vcltest::SavePng(f.get(), "credito-cliente").isEmpty());
}

} // namespace
