// Excluding a document on a real database: the rights and the receipt check, the reason, the
// marks, the stock given back once, the fiscal documents that survive, the merge released, one
// transaction for every write, and the cancellation ticket exactly as it was sent to the printer.

#include "SalesFixture.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaExclusaoDados.h"
#include "sales/CadVendaExclusaoRules.h"
#include "tests/support/Golden.h"

#include <QDateTime>
#include <QFile>

namespace {

namespace X = CadVendaExclusaoRules;

// Checks the exclusion of a document at three levels: the button on the shown screen, the routine
// that takes its questions as callbacks, and rule functions fed with plain values or query rows.
// SetUp leaves document 10 with a line of two units and the product's stock at 8, so 10 means one
// give-back and 8 means none. Rights and company settings are changed through User and Company,
// which also refresh the rows the session holds open. The screen tests queue their dialog answers
// before the click, in the order the questions come.
class SaleExclusion : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        // User updates the row with code 50, and the same code is expected later in
        // USUARIO_CANCELOU, so the session and the table must agree on it.
        dadosF->UserCode = 50;
        User("EXCLUIR_VENDA = 'S', MOV_CAIXA = 'N'");
        Business("COMÉRCIO");
        st.Exec("INSERT INTO CFOP (COD_CFOP, CFOP_ESTOQUE_SN, CFOP_ESTOQUE_FISCAL_SN) VALUES ('5.102', 'S', 'S')");
        st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA, STATUS, QT_ESTOQUE) VALUES (1, 'CANETA', "
                "10, 'ATIVO', 8)");
        // A sale of two pens, whose stock has already left.
        Document(10);
        // This total is what the cancellation ticket prints further down as "20,00".
        st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 20 WHERE NOTA_FISCAL = 10");
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, COD_PRODUTO, COD_CFOP, QTDE, VL_UNIT, "
                "VL_VENDIDO) "
                "VALUES (10, 1, 'CANETA', 1, '5.102', 2, 10, 20)");
    }
    void TearDown() override
    {
        // A test may install a keypad hook that captures its local variables by reference; the
        // hook must be gone before another test could call it.
        PrincipalHooks::Reset();
        SalesScreenTest::TearDown();
    }
    // The text is pasted into the UPDATE as SQL, so several columns can be set at once and those
    // not named keep their value. The user query is then reopened, since rows already fetched
    // would still show the old rights.
    void User(const QString& assignments)
    {
        st.Exec("UPDATE USUARIOS SET " + assignments + " WHERE CODIGO = 50");
        dadosF->OpenUsuarios("CAIXA");
    }
    void Company(const QString& assignments)
    {
        st.Exec("UPDATE EMPRESA SET " + assignments);
        // The open query still holds the row as it was before the UPDATE; closing it makes the
        // next positioning read the company again.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    // The station prints tickets on the virtual printer.
    void ReceiptPrinter(int margin)
    {
        // The station number may be stored as '1' or '01'. Both spellings are removed so that the
        // row inserted next is the one the station finds.
        st.Exec("DELETE FROM CAD_ECF WHERE ECF_NRCAIXA = '1' OR ECF_NRCAIXA = '01'");
        st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMPRESSORA_NFCE, ECF_MARGEM_ESQ, ECF_GAVETAFISCAL) "
                "VALUES (GEN_ID(GEN_CAD_ECF_ID, 1) + 100, '01', ?, ?, 'S')",
                {TPrinter::VirtualPrinterName, margin});
        // The number must match the inserted row before the station's data is reopened, or the
        // printer and margin given here would not be in force.
        dadosF->RegisterNumber = "01";
        dadosF->ReopenECF();
    }
    TcadVendaF& Shown(int key)
    {
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        return f;
    }
    // F6 answered yes with its success text; the screen then starts a new document.
    void Exclude(TcadVendaF& f, const QString& success = "Excluído com Sucesso!")
    {
        vcltest::ExpectDialog("Tem certeza que deseja EXCLUIR ESTA VENDA?", mrYes);
        // With an empty success text just the question is queued.
        if (!success.isEmpty()) vcltest::ExpectDialog(success);
        f.btnExcluirClick(nullptr);
        // A successful exclusion leaves a new document in progress. It is given up here so that no
        // unsaved header is pending when the screen is shown again or the test ends.
        if (HeaderState(*f.tbClientes) == THeaderState::New) GiveUpHeader(*f.tbClientes);
    }
    // A document that was never excluded has NULL in this column, which reads as an empty string;
    // the tests take isEmpty as "not excluded".
    QString Excluded(int key) { return st.Value("SELECT EXCLUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {key}).toString(); }
    double Stock() { return st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 1").toDouble(); }
};

TEST_F(SaleExclusion, MarksTheDocumentAndItsLinesAndGivesTheStockBackOnce)
{
    TcadVendaF& f = Shown(10);
    Exclude(f);
    EXPECT_EQ(Excluded(10), "S");
    // A user with the right is recorded both as the one who cancels and as the one who authorises.
    // In SQL a NULL operand makes the whole concatenation NULL, so "50/50" also shows that both
    // columns were filled.
    EXPECT_EQ(
        st.Value("SELECT USUARIO_CANCELOU || '/' || USUARIO_AUTORIZOU FROM VENDA WHERE NOTA_FISCAL = 10").toString(),
        "50/50");
    EXPECT_FALSE(st.Value("SELECT NOTA_DTEXCLUSAO FROM VENDA WHERE NOTA_FISCAL = 10").isNull());
    EXPECT_EQ(st.Value("SELECT EXCLUIDO || USUARIO_CANCELOU FROM VENDAITEM WHERE NOTA_FISCAL = 10").toString(), "S50");
    EXPECT_DOUBLE_EQ(Stock(), 10);
    // Both sides are compared as the hex of their UTF-8 bytes, so the accented letter must match
    // byte for byte and a failure message stays readable in any console encoding.
    EXPECT_EQ(
        st.Value("SELECT PROD_TIPOLOG FROM PRODUTOS WHERE COD_PRODUTO = 1").toString().toUtf8().toHex().toStdString(),
        QString("EXCLUSÃO VENDA 10").toUtf8().toHex().toStdString());

    // Excluded again (as the sales browser's batch may): marked again, no stock a second time.
    TcadVendaF& again = Shown(10);
    again.ExclusaoEmLote = true;
    again.btnExcluirClick(nullptr); // a batch asks nothing and shows no success text
    EXPECT_EQ(Excluded(10), "S");
    // The stock went from 8 to 10 on the first pass; 12 here would mean the two units were given
    // back twice.
    EXPECT_DOUBLE_EQ(Stock(), 10);
}

TEST_F(SaleExclusion, RightsAndReceiptsRefuseBeforeAnythingIsWritten)
{
    User("EXCLUIR_VENDA = 'N'");
    TcadVendaF& f = Shown(10);
    // No to the first question, then a refusing supervisor.
    vcltest::ExpectDialog("Tem certeza que deseja excluir esta venda?", mrNo);
    f.btnExcluirClick(nullptr);
    QStringList asked;
    // The hook notes what it was asked and returns true without naming a supervisor, and the
    // exclusion still ends there with nothing marked.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        asked << permission + "/" + text;
        return true;
    };
    vcltest::ExpectDialog("Tem certeza que deseja excluir esta venda?", mrYes);
    f.btnExcluirClick(nullptr);
    EXPECT_EQ(asked, QStringList{"EXCLUIR_VENDA/EXCLUIR VENDA"});
    EXPECT_TRUE(Excluded(10).isEmpty());

    // A payment at 10:00 today blocks a user without MOV_CAIXA.
    User("EXCLUIR_VENDA = 'S'");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, DT_PGTO) VALUES (1, 10, "
            "1, 20, 1, ?)",
            {QDateTime(QDate::currentDate(), QTime(10, 0))});
    // The tail of the question is enough for the expectation to match. This user has the right, so
    // the lower-case question and the supervisor are skipped and the receipt is checked right
    // after this answer.
    vcltest::ExpectDialog("EXCLUIR ESTA VENDA?", mrYes);
    vcltest::ExpectDialog("Não é possível excluir esta venda pois já possui recebimento em outra data!");
    f.btnExcluirClick(nullptr);
    EXPECT_TRUE(Excluded(10).isEmpty());
    EXPECT_DOUBLE_EQ(Stock(), 8);
    // With the right to move cash it goes.
    User("MOV_CAIXA = 'S'");
    // EXCLUIR_VENDA is still 'S' from the earlier update, because User changes just the column it
    // is given; the cash right is the one difference from the refused attempt.
    Exclude(f);
    EXPECT_EQ(Excluded(10), "S");
}

// A payment counts up to the end of the day asked about, whatever its hour; one of the next day
// or of another document does not.
TEST_F(SaleExclusion, APaymentCountsUpToTheEndOfTheDay)
{
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, DT_PGTO) VALUES (1, 10, "
            "1, 20, 1, '2024-03-05 23:59:59')");
    TDatabase& db = *st.db->Database();
    // The payment lies one second before midnight. Comparing it with the bare date, which means
    // 00:00 of 5 March, would miss it, so the limit has to reach the end of the day.
    EXPECT_TRUE(X::RecebidaAte(db, 10, QDate(2024, 3, 5)));
    EXPECT_TRUE(X::RecebidaAte(db, 10, QDate(2024, 3, 6)));
    EXPECT_FALSE(X::RecebidaAte(db, 10, QDate(2024, 3, 4)));
    EXPECT_FALSE(X::RecebidaAte(db, 11, QDate(2024, 3, 5)));
}

TEST_F(SaleExclusion, AnAuthorisedNfeSurvivesAndAMerelyNumberedOneGoes)
{
    st.Exec("UPDATE VENDA SET NF_EMISSOR = 55 WHERE NOTA_FISCAL = 10");
    Document(11);
    st.Exec("UPDATE VENDA SET NF_EMISSOR = 56 WHERE NOTA_FISCAL = 11");
    // Row 1 is marked as transmitted and row 2 is not; this is what separates the two documents,
    // since both have a number and a CAD_NFE row.
    st.Exec(
        "INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA) VALUES (1, 10, '55', 'SIM')");
    st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO) VALUES (2, 11, '55')");
    Exclude(Shown(10));
    Exclude(Shown(11));
    // LIST joins the remaining codes, so "1" says at once that row 1 is still there and row 2 is
    // gone.
    EXPECT_EQ(st.Value("SELECT LIST(NFE_CODIGO) FROM CAD_NFE").toString(), "1");
    EXPECT_EQ(st.Value("SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL = 10").toInt(), 55);
    // The unauthorised document loses its fiscal number together with its CAD_NFE row, while
    // document 10 keeps 55 although it is excluded too.
    EXPECT_TRUE(st.Value("SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL = 11").isNull());
}

TEST_F(SaleExclusion, AMergedDocumentFreesItsSources)
{
    // 10 was made by merging 20 and 21 (mark 7); 22 was only kept out of merging.
    st.Exec("UPDATE VENDA SET COD_UNIFICANDO = -7, COD_UNIFICA = 7 WHERE NOTA_FISCAL = 10");
    // The sources carry 7 in both columns, while the merged document carries -7 in COD_UNIFICANDO;
    // the sign tells the result of a merge from its parts.
    for (int key : {20, 21}) {
        Document(key);
        st.Exec("UPDATE VENDA SET COD_UNIFICA = 7, COD_UNIFICANDO = 7 WHERE NOTA_FISCAL = ?", {key});
    }
    Document(22);
    st.Exec("UPDATE VENDA SET COD_UNIFICANDO = -1 WHERE NOTA_FISCAL = 22");
    Exclude(Shown(10));
    // Documents 10, 20 and 21 must have lost both marks. The one row left is 22, whose -1 does not
    // belong to merge 7.
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM VENDA WHERE COD_UNIFICA IS NOT NULL OR COD_UNIFICANDO IS NOT NULL").toInt(), 1);
    Exclude(Shown(22));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE COD_UNIFICANDO IS NOT NULL").toInt(), 0);
}

// A failure after the stock has moved (releasing the merge) rolls every write back.
TEST_F(SaleExclusion, AFailureHalfWayLeavesEverythingAsBeforeAndShowsNoSuccess)
{
    st.Exec("UPDATE VENDA SET COD_UNIFICANDO = -7, COD_UNIFICA = 7 WHERE NOTA_FISCAL = 10");
    Document(20);
    st.Exec("UPDATE VENDA SET COD_UNIFICA = 7, COD_UNIFICANDO = 7 WHERE NOTA_FISCAL = 20");
    // This row hangs on the document's line and is counted again after the failure, to show that
    // the rollback covers more than VENDA.
    st.Exec("INSERT INTO CAD_ODONTOGRAMA (NOTA_FISCAL, COD_VENDAITEM, ODONTOGRAMA_DENTE) VALUES (10, 1, 11)");
    st.Exec("CREATE EXCEPTION E_TESTE 'liberacao recusada'");
    // The trigger raises just when COD_UNIFICA goes from a value to NULL. Updates that set the
    // exclusion marks pass it, so the failure comes at the release of the merge, with earlier
    // writes already made in the transaction.
    st.Exec("CREATE TRIGGER VENDA_TESTE FOR VENDA BEFORE UPDATE AS BEGIN "
            "IF (OLD.COD_UNIFICA IS NOT NULL AND NEW.COD_UNIFICA IS NULL) THEN EXCEPTION E_TESTE; END");
    TcadVendaF& f = Shown(10);
    vcltest::ExpectDialog("EXCLUIR ESTA VENDA?", mrYes);
    vcltest::ExpectDialog("liberacao recusada");
    f.btnExcluirClick(nullptr);
    // Zero pending means that the question and the error text both appeared.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_TRUE(Excluded(10).isEmpty());
    EXPECT_TRUE(st.Value("SELECT EXCLUIDO FROM VENDAITEM WHERE NOTA_FISCAL = 10").isNull());
    EXPECT_DOUBLE_EQ(Stock(), 8);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_ODONTOGRAMA").toInt(), 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_UPDATE").toInt(), 0);
    // The two flags must fall back on the error path as well, or the form would go on counting as
    // busy with an exclusion.
    EXPECT_FALSE(f.Ocupado);
    EXPECT_FALSE(f.Excluindo);
}

TEST_F(SaleExclusion, TheReasonNeedsTenCharactersAfterTrimmingAndPrintsTheTicket)
{
    // With EMP_IMPCANCELAMENTO on, the click asks for a reason, which the tests that leave it
    // alone do not meet. The trade name becomes the ticket's centred heading.
    Company("EMP_IMPCANCELAMENTO = 'S', FANTASIA = 'PAPELARIA CENTRAL'");
    ReceiptPrinter(0);
    TcadVendaF& f = Shown(10);
    // The inner callback runs later, when the click opens the box, so it holds its own copy of the
    // typed text.
    auto reason = [](const QString& typed) {
        vcltest::ExpectModal<TcadInputBoxF>([typed](TcadInputBoxF& box) {
            EXPECT_EQ(box.Label1->Caption(), "Motivo Cancelamento");
            EXPECT_EQ(box.Label2->Caption(), "Mínimo 10 caracteres");
            box.FlatEdit1->SetText(typed);
            box.Confirmed = true;
        });
    };
    vcltest::ExpectDialog("EXCLUIR ESTA VENDA?", mrYes);
    // Three letters remain after trimming, well under the ten required.
    reason("   abc   ");
    vcltest::ExpectDialog("Motivo cancelamento não informado corretamente!");
    f.btnExcluirClick(nullptr);
    EXPECT_TRUE(Excluded(10).isEmpty());

    Printer().SetPrinterByName("Mirav PDF");
    vcltest::ExpectDialog("EXCLUIR ESTA VENDA?", mrYes);
    // Fourteen characters are typed and exactly ten remain, the shortest reason accepted; the
    // database must hold the trimmed text.
    reason("  1234567890  ");
    vcltest::ExpectDialog("Excluído com Sucesso!");
    f.btnExcluirClick(nullptr);
    EXPECT_EQ(Excluded(10), "S");
    EXPECT_EQ(st.Value("SELECT NOTA_MOTIVOCANC FROM VENDA WHERE NOTA_FISCAL = 10").toString(), "1234567890");
    EXPECT_EQ(Printer().Title, "CANCELAMENTO");
    const QStringList lines = Printer().LastTextJob().split('\n');
    ASSERT_GE(lines.size(), 13);
    // The name has 17 letters in a width of 30, and (30 - 17) / 2 = 6.5. Halves go to the even
    // number, giving 6; by the same rule 1.5 gives 2 and 0.5 gives 0 in the ticket cases further
    // down. A margin of 0 still puts one blank before the line.
    EXPECT_EQ(lines[1], QString(7, ' ') + "PAPELARIA CENTRAL"); // the margin's blank, then 6.5 rounded to 6
    EXPECT_EQ(lines[5], " 1234567890");
    EXPECT_EQ(lines[9], " NUMERO  : 10");
    EXPECT_EQ(lines[10], " VALOR   : 20,00");
    EXPECT_EQ(lines[11], " OPERADOR: CAIXA");
    EXPECT_TRUE(QFile::exists(Printer().LastJobFile()));
    if (HeaderState(*f.tbClientes) == THeaderState::New) GiveUpHeader(*f.tbClientes);
}

// The routine asks in turn and stops at the first refusal, writing nothing before it; whoever
// authorised is written with the exclusion.
TEST_F(SaleExclusion, TheRoutineAsksInTurnAndStopsAtTheFirstRefusal)
{
    namespace XD = CadVendaExclusaoDados;
    const QString sure = "Tem certeza que deseja excluir esta venda?";
    const QString kind = "Tem certeza que deseja EXCLUIR ESTA VENDA?";
    const QString paid = "Não é possível excluir esta venda pois já possui recebimento em outra data!";
    const QString noReason = "Motivo cancelamento não informado corretamente!";
    // Each row is one path through the routine. Take "a supervisor authorises": the user lacks the
    // right, so the first question, the password and the second question come in turn, and the
    // marks read "50/7/", user 50 cancelling on the authority of 7 with no reason.
    const struct {
        const char* name;
        XD::TPedido pedido;
        bool yes;                      // every question answered yes
        // No value means the supervisor refused. Rows whose user has the right also offer 7, but
        // nobody asks for it, so 50 is recorded as authoriser there.
        std::optional<int> authorised; // the supervisor's answer
        // No value means the box was given up; rows that do not ask for a reason leave it empty
        // too.
        std::optional<QString> reason;
        bool paidBefore; // a receipt of the day asked about
        // Texts shown, plus "senha" and "motivo" as markers for the supervisor and reason
        // callbacks, in the order of the calls.
        QStringList asked;
        const char* marks; // USUARIO_CANCELOU/USUARIO_AUTORIZOU/NOTA_MOTIVOCANC, empty when not excluded
    } cases[] = {
        {"with the right", {.PodeExcluir = true, .Usuario = 50}, true, 7, {}, false, {kind}, "50/50/"},
        {"no to the first question", {.Usuario = 50}, false, 7, {}, false, {sure}, ""},
        {"a supervisor authorises", {.Usuario = 50}, true, 7, {}, false, {sure, "senha", kind}, "50/7/"},
        {"a batch, the supervisor refuses",
         {.Lote = true, .Usuario = 50},
         true,
         std::nullopt,
         {},
         false,
         {"senha"},
         ""},
        {"paid already", {.PodeExcluir = true, .Usuario = 50}, true, 7, {}, true, {kind, paid}, ""},
        {"paid, with the cash right",
         {.PodeExcluir = true, .MovCaixa = true, .Usuario = 50},
         true,
         7,
         {},
         true,
         {kind},
         "50/50/"},
        {"the reason given up",
         {.PodeExcluir = true, .PedeMotivo = true, .Usuario = 50},
         true,
         7,
         std::nullopt,
         false,
         {kind, "motivo", noReason},
         ""},
        {"a reason of ten characters",
         {.PodeExcluir = true, .PedeMotivo = true, .Usuario = 50},
         true,
         7,
         "  1234567890  ",
         false,
         {kind, "motivo"},
         "50/50/1234567890"},
    };
    TcadVendaF& f = Shown(10);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same document serves all the cases, so the marks of the previous one are wiped
        // first, and its receipt with the DELETE that follows.
        st.Exec("UPDATE VENDA SET EXCLUIDO = NULL, USUARIO_CANCELOU = NULL, USUARIO_AUTORIZOU = NULL, "
                "NOTA_MOTIVOCANC = NULL WHERE NOTA_FISCAL = 10");
        st.Exec("DELETE FROM RECEBER");
        if (c.paidBefore)
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, PARCELA, DT_PGTO) "
                    "VALUES (1, 10, 1, 20, 1, '2024-03-05 10:00:00')");
        XD::TPedido pedido = c.pedido;
        // The day is pinned to that of the inserted receipt, so the outcome does not depend on
        // when the test runs.
        pedido.Hoje = QDate(2024, 3, 5);
        QStringList asked;
        // The callbacks write to one list, so it shows the order across questions, password,
        // reason and warnings, not just that each occurred.
        const XD::TPerguntas perguntas{[&](const QString& text) {
                                           asked << text;
                                           return c.yes;
                                       },
                                       [&] {
                                           asked << "senha";
                                           return c.authorised;
                                       },
                                       [&] {
                                           asked << "motivo";
                                           return c.reason;
                                       },
                                       [&](const QString& text, bool) { asked << text; }};
        const XD::TExcluido x = XD::Exclui(*st.db->Database(), *f.tbClientes, dadosF->qryEmpresa, pedido, perguntas,
                                           f.Ocupado, f.Excluindo);
        EXPECT_EQ(asked, c.asked);
        // The first character of marks is the terminator when the string is empty, so the document
        // counts as excluded exactly when marks are expected.
        EXPECT_EQ(x.Excluido, *c.marks != 0);
        // Just the reason goes through COALESCE: it is NULL when none was asked for, and would
        // otherwise turn the whole text into NULL.
        EXPECT_EQ(st.Value("SELECT CASE WHEN EXCLUIDO = 'S' THEN USUARIO_CANCELOU || '/' || USUARIO_AUTORIZOU || "
                           "'/' || COALESCE(NOTA_MOTIVOCANC, '') ELSE '' END FROM VENDA WHERE NOTA_FISCAL = 10")
                      .toString(),
                  c.marks);
        if (x.Excluido) { EXPECT_EQ(x.Numero, 10); }
    }
}

// The ticket's lines as sent to the printer, against the reviewed reference.
TEST(SaleExclusionTicket, LinesAsPrinted)
{
    // The rows vary the trade name's length, the margin (a negative one included) and the reason's
    // length, which are the values that shape the layout.
    struct Case {
        QString tradeName;
        int margin;
        QString reason;
    } cases[] = {
        {"ÓTICA E RELOJOARIA DO LAGOS", 2, "CLIENTE DESISTIU"}, // 27 letters: 2 blanks
        {"MERCADINHO SÃO JOSÉ DA SERRA!", 0, QString(90, 'R')}, // 29: none; 80 of 90 print
        {"LOJA", -3, "CANCELADO A PEDIDO DO CLIENTE POR TELEFONE"},
    };
    QStringList printed;
    for (const Case& c : cases) {
        X::TTicket t;
        t.Margin = c.margin;
        t.TradeName = c.tradeName;
        t.Reason = c.reason;
        t.Date = "05/03/2024";
        t.Time = "14:30:00";
        t.Number = "1234";
        t.Total = 1500.5;
        t.Operator = "CAIXA";
        t.WebLine = "     www.rivurudi.com.br";
        printed << X::TicketLines(t) << "====";
    }
    // The three tickets are compared as a single text with "====" between them, so an intended
    // change to any printed line also needs the reference file updated.
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_SALES_GOLDEN_DIR) + "/cancelamento.txt", printed.join('\n') + "\n"));
}

// Needs the base fixture for its database connection alone: the tests select literals from
// RDB$DATABASE, Firebird's one-row system table, to build the rows the rules read, and no document
// is saved.
class SaleSaveStock : public SalesScreenTest {};

// The ticket's values from the station's and the company's rows: the margin and the name, the
// moment as printed, the site cut to 30 characters and centred; a station printing "nenhuma"
// has no receipt printer.
TEST_F(SaleSaveStock, TheTicketFromTheStationAndTheCompany)
{
    TQuery estacao(st.db->Database()), empresa(st.db->Database());
    // The values are padded with blanks, and the margin is text, so the expected 3 and the bare
    // names also prove trimming and conversion.
    estacao.SQL.SetText("SELECT ' 3 ' AS ECF_MARGEM_ESQ, ' Bematech ' AS ECF_IMPRESSORA_NFCE FROM RDB$DATABASE");
    empresa.SQL.SetText("SELECT ' PAPELARIA ' AS FANTASIA FROM RDB$DATABASE");
    estacao.Open();
    empresa.Open();
    // Hour, minute and second have one digit each, to show that the printed time is padded to
    // 09:04:07.
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 4, 7));
    // A site of 12 letters gets (30 - 12) / 2 = 9 blanks, one of 35 is cut to 30 and gets none,
    // and an empty one still yields 15 blanks.
    const struct {
        QString site, webLine;
    } sites[] = {
        {"www.loja.com", QString(9, ' ') + "www.loja.com"},
        {QString(35, 'w'), QString(30, 'w')},
        {"", QString(15, ' ')},
    };
    for (const auto& c : sites) {
        const X::TTicket t = X::Ticket(&estacao, &empresa, {"DESISTIU DA COMPRA", 42, 19.9, "CAIXA", c.site}, at);
        EXPECT_EQ(t.WebLine, c.webLine) << c.site.toStdString();
        EXPECT_EQ(t.Margin, 3);
        EXPECT_EQ(t.TradeName, "PAPELARIA");
        EXPECT_EQ(t.Date + " " + t.Time, "05/03/2024 09:04:07");
        EXPECT_EQ(t.Number, "42");
        EXPECT_EQ(t.Total, rtl::Currency(19.9));
        EXPECT_EQ(t.Reason + "|" + t.Operator, "DESISTIU DA COMPRA|CAIXA");
    }
    EXPECT_EQ(X::ImpressoraCupom(&estacao), "Bematech");
    TQuery nenhuma(st.db->Database());
    nenhuma.SQL.SetText("SELECT 'Nenhuma' AS ECF_IMPRESSORA_NFCE FROM RDB$DATABASE");
    nenhuma.Open();
    // The row says 'Nenhuma' with a capital. A station without a row, passed as a null query,
    // gives the same empty name, so callers need one test for both.
    EXPECT_EQ(X::ImpressoraCupom(&nenhuma), "");
    EXPECT_EQ(X::ImpressoraCupom(nullptr), "");
}

// A saved purchase moves both stocks when it generates SPED, else takes its exclusion's fiscal
// mode; a sale's stock has no mode. Every request carries the user and the company's cost rule.
TEST_F(SaleSaveStock, TheModeFollowsSpedAndTheCompanysFiscalStock)
{
    // The sale row has every flag at 'S' and still gets no mode, so the direction is decided
    // first. For purchases SPED comes next: the second row gives "S" even without fiscal stock.
    // The last two differ in the fiscal stock flag alone, which decides between "SOMENTE" and an
    // empty mode.
    const struct {
        const char* name;
        const char* direction;
        const char* sped;
        const char* fiscalStock;
        const char* ask;
        const char* mode;
    } cases[] = {
        {"sale", "SAÍDA", "S", "S", "S", ""},
        {"purchase with SPED, no fiscal stock", "ENTRADA", "S", "N", "N", "S"},
        {"purchase asked, fiscal stock", "ENTRADA", "N", "S", "S", "SOMENTE"},
        {"purchase asked, no fiscal stock", "ENTRADA", "N", "N", "S", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQuery venda(st.db->Database()), empresa(st.db->Database());
        // The direction contains an accented letter held as UTF-8 bytes, hence the explicit
        // conversion before it goes into the SQL text.
        venda.SQL.SetText(QString("SELECT '%1' AS ENTRADA_SAIDA, '%2' AS NOTA_GERAR_SPED FROM RDB$DATABASE")
                              .arg(QString::fromUtf8(c.direction), c.sped));
        empresa.SQL.SetText(QString("SELECT '%1' AS EMPRESA_BO_ESTOQUE_FISCAL, '%2' AS QUESTIONARBAIXAENTRADA, "
                                    "'S' AS ULTIMOCUSTO FROM RDB$DATABASE")
                                .arg(c.fiscalStock, c.ask));
        venda.Open();
        empresa.Open();
        const DadosEstoque::TStockRequest r = X::SaveStock(&venda, &empresa, 50);
        EXPECT_EQ(r.Mode, c.mode);
        EXPECT_EQ(r.UserCode, 50);
        EXPECT_TRUE(r.LastCost);
    }
}

TEST(SaleExclusionRules, TextsByKindAndThePurchaseStockMode)
{
    // The question and the success text do not follow the same order of checks. For {"S",
    // "ENTRADA"} the question speaks of a COMPRA, since the direction wins there, while the
    // success text speaks of an Orçamento, since the first field wins.
    struct Case {
        X::TKind kind;
        QString confirm, success;
    } cases[] = {
        {{"N", "SAÍDA", "COMÉRCIO"}, "Tem certeza que deseja EXCLUIR ESTA VENDA?", "Excluído com Sucesso!"},
        {{"N", "ENTRADA", "COMÉRCIO"}, "Tem certeza que deseja EXCLUIR ESTA COMPRA?", "Excluído com Sucesso!"},
        {{"S", "ENTRADA", "COMÉRCIO"},
         "Tem certeza que deseja EXCLUIR ESTA COMPRA?",
         "Orçamento Excluído com Sucesso!"},
        {{"S", "SAÍDA", "LOJA DE ROUPA"},
         "Tem certeza que deseja EXCLUIR ESTA VENDA CONDICIONAL?",
         "Condicional Excluída com Sucesso! (ESTOQUE EXTORNADO)"},
        {{"S", "SAÍDA", "HOTEL"}, "Tem certeza que deseja EXCLUIR ESTE CHECK-IN?", "Check-In Excluído com Sucesso!"},
        {{"S", "SAÍDA", "COMÉRCIO"},
         "Tem certeza que deseja EXCLUIR ESTE ORÇAMENTO?",
         "Orçamento Excluído com Sucesso!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(X::ConfirmText(c.kind), c.confirm) << c.kind.Ramo.toStdString();
        EXPECT_EQ(X::SuccessText(c.kind), c.success) << c.kind.Ramo.toStdString();
    }
    // Numbers are padded to four digits, so 12 becomes 0012, and the ending agrees with the noun:
    // excluída for a Nota Fiscal, excluído for a Check-In.
    EXPECT_EQ(X::VanishedText({"N", "SAÍDA", ""}, 12), "Nota Fiscal nº 0012 excluída por outro usuário!");
    EXPECT_EQ(X::VanishedText({"S", "SAÍDA", "ESTACIONAMENTO"}, 7), "Check-In nº 0007 excluído por outro usuário!");
    EXPECT_TRUE(X::ReasonAccepted("  abcdefghij  "));
    EXPECT_FALSE(X::ReasonAccepted("   abc   "));
    // The third flag takes precedence: with it on, the same first two flags give "S" instead of
    // "SOMENTE". With the first and third off the mode is empty, whatever the second says here.
    EXPECT_EQ(X::PurchaseStockMode({true, true, false}), "SOMENTE");
    EXPECT_EQ(X::PurchaseStockMode({true, true, true}), "S");
    EXPECT_EQ(X::PurchaseStockMode({false, true, false}), "");
    // The rooms come out sorted, not in the order given.
    EXPECT_EQ(X::RoomList({"APTO 12", "APTO 03"}), "APTO 03, APTO 12");
}

// After the exclusion: a station in stay mode starts anew, a stay business goes to the browser
// (or closes in the browser's batch), any other starts a new document without the customer.
TEST(SaleExclusionRules, WhereTheScreenGoesAfterwards)
{
    // Stay mode is looked at first: the clothes shop in stay mode gets Novo, and so does the hotel
    // even in a batch. After that the batch flag matters for stay businesses, turning Pesquisa
    // into Fecha, while for COMÉRCIO both values give NovoSemCliente.
    const struct {
        const char* ramo;
        bool estadia, lote;
        X::TApos apos;
    } cases[] = {
        {"COMÉRCIO", false, false, X::TApos::NovoSemCliente},
        {"COMÉRCIO", false, true, X::TApos::NovoSemCliente},
        {"HOTEL", true, true, X::TApos::Novo},
        {"CAÇAMBAS", false, false, X::TApos::Pesquisa},
        {"ESTACIONAMENTO", false, true, X::TApos::Fecha},
        {"HOTEL", false, false, X::TApos::Pesquisa},
        {"LOJA DE ROUPA", true, false, X::TApos::Novo},
    };
    for (const auto& c : cases)
        EXPECT_EQ(X::Apos(QString::fromUtf8(c.ramo), c.estadia, c.lote), c.apos) << c.ramo << c.estadia << c.lote;
}

} // namespace
