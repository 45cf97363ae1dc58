// The console's title transfer, refund of advance credit, entries registered by hand, the members'
// tickets with their marks and the receive buttons.

#include "ClubFixture.h"
#include "core/SenhaTecladoU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "leisure/club/cadContratoClubeVales.h"
#include "leisure/club/cadIngressoU.h"
#include "leisure/club/cadTriagemU.h"
#include "platform/data/StatementCache.h"
#include "platform/print/Printers.h"
#include "platform/vcl/DBGrids.h"
#include "tests/support/Golden.h"

#include <QProcess>

namespace {

namespace R = cadContratoClubeRules;
namespace V = cadContratoClubeVales;
using A = R::TAction;

// Fixture for the actions that write money, titles and entries. SetUp swaps the voucher printer
// and the drawer opener for recorders, so the tests can count receipts and drawer openings without
// a device.
class ClubTitle : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
        // The right is written before Login, because the user's row is read at login.
        st.Exec("UPDATE USUARIOS SET USUARIOS_ACESSOS = 'S' WHERE CODIGO = 61");
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        Login("GERENTE", 61);
        // New member rows are numbered from 100 on, clear of the small fixed codes the tests give
        // to their own rows.
        st.Exec("ALTER SEQUENCE GEN_DEPENDENTESCLUB_ID RESTART WITH 100");
        saved = V::Printer();
        // The printer function reports failure through the text it returns, so the empty string
        // means the voucher was printed.
        V::Printer() = [this](const V::TVoucher& v, const QString& title) {
            receipts << title + "\n" + v.Text();
            return QString();
        };
        savedDrawer = cadContratoClubeTituloScreens::OpenDrawer();
        cadContratoClubeTituloScreens::OpenDrawer() = [this] { ++drawers; };
    }
    void TearDown() override
    {
        // Both recorders capture this fixture, so the saved functions go back before it is
        // destroyed.
        V::Printer() = saved;
        cadContratoClubeTituloScreens::OpenDrawer() = savedDrawer;
        ClubTest::TearDown();
    }
    // Opens the console on ANA and registers the real handlers. Run then calls a handler directly,
    // without going through the menu item, so whether the item is enabled plays no part in these
    // tests.
    TcadContratoClubeF& Console()
    {
        TcadContratoClubeF& f = Open();
        Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
        cadContratoClubeTituloScreens::RegisterActions();
        return f;
    }
    void Run(A a) { cadContratoClubeActions::Handler(a)(); }
    // Turns a result into one line for comparison: cells parted by a space, rows by " | ", and a
    // null written as "null". Two rows of one column give "50 | 10", and no row gives an empty
    // text.
    std::string Text(const QString& sql, const QVariantList& p = {})
    {
        QStringList out;
        for (const QVariantList& r : data::CachedRows(*st.db->Database(), sql, p)) {
            QStringList cells;
            for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("null") : v.toString());
            out << cells.join(' ');
        }
        return out.join(" | ").toStdString();
    }
    // The transfer of BRUNO's title (row 1) to a person, the fee dialog granted.
    void Transfer(int person, const std::function<void()>& after)
    {
        // The boxes are modal, so their answers are queued before the action starts and in the
        // order they appear: the lookup, the fee, then whatever the caller adds.
        vcltest::ExpectModal<TcadBuscaClienteF>([person](TcadBuscaClienteF& l) { l.CustomerCode = person; });
        vcltest::ExpectModal<TcadAcessoPagoF>([](TcadAcessoPagoF& d) {
            EXPECT_TRUE(d.TransferMode);
            EXPECT_EQ(d.Caption().toStdString(), "Transferência");
            d.FlatButton2Click(nullptr);
        });
        // Despite its name it runs before the transfer; it queues the answers to the boxes that
        // follow the fee dialog.
        after();
        Run(A::TransferirTitulo);
        vcltest::Verify();
    }
    V::TVoucherPrinter saved;
    std::function<void()> savedDrawer;
    QStringList receipts;
    int drawers = 0;
};

TEST_F(ClubTitle, TransferAsATableOfCases)
{
    Customer(60, "NOVO TITULAR");
    TcadContratoClubeF& f = Console();
    const std::string before = Text("SELECT DEPENDENTESCLUB_CODIGO, COD_CLIENTE, COD_CLIENTE_DEP, "
                                    "DEPENDENTESCLUB_PARENTESTO FROM CAD_DEPENDENTESCLUB ORDER BY 1");
    auto blocked = [&] { return Text("SELECT CLI_BLOQUEADO, CLI_MOTIVOBLOQ FROM CLIENTES WHERE COD_CLIENTE = 20"); };

    // A fault forced after the new row leaves every row as before.
    auto& db = *st.db->Database();
    db.ExecDirect("CREATE EXCEPTION E_TESTE_TITULO 'recusado'");
    // Blocking the old person is an update of CLIENTES and comes after the new member row is
    // written. Making that update fail shows whether the earlier steps are undone with it.
    db.ExecDirect("CREATE TRIGGER T_TESTE_TITULO FOR CLIENTES BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_TITULO; END");
    ASSERT_TRUE(f.qryDependentes->Locate("DEPENDENTESCLUB_CODIGO", 1));
    Transfer(60, [] {
        vcltest::ExpectInput("Grau de parentesco", "filho");
        vcltest::ExpectDialog("Não foi possível transferir o título.");
    });
    EXPECT_EQ(Text("SELECT DEPENDENTESCLUB_CODIGO, COD_CLIENTE, COD_CLIENTE_DEP, DEPENDENTESCLUB_PARENTESTO FROM "
                   "CAD_DEPENDENTESCLUB ORDER BY 1"),
              before);
    // The fee belongs to the same transaction as the rows, so it must be gone too.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM RECEBER WHERE DESCRICAO = 'TAXA TRANSFERÊNCIA TÍTULO'"), "0");
    db.ExecDirect("DROP TRIGGER T_TESTE_TITULO");

    // A new person gets a new row, linked to its fee; the old row and person are marked.
    ASSERT_TRUE(f.qryDependentes->Locate("DEPENDENTESCLUB_CODIGO", 1));
    Transfer(60, [] {
        vcltest::ExpectInput("Grau de parentesco", "filho");
        vcltest::ExpectDialog("Transferido com sucesso!");
    });
    // The kinship typed as "filho" is stored in capitals, and the new row stays under the same
    // holder, 10.
    EXPECT_EQ(Text("SELECT COD_CLIENTE, DEPENDENTESCLUB_PARENTESTO, DEPENDENTESCLUB_CONVIDADO, DEPENDENTESCLUB_PARENTE "
                   "FROM CAD_DEPENDENTESCLUB WHERE COD_CLIENTE_DEP = 60"),
              "10 FILHO 0 null");
    EXPECT_EQ(Text("SELECT DEPENDENTESCLUB_PARENTESTO FROM CAD_DEPENDENTESCLUB WHERE DEPENDENTESCLUB_CODIGO = 1"),
              "TRANSFERIDO");
    EXPECT_EQ(blocked(), "S TRANSFERIDO");
    // The fee is 50, unpaid, and charged to the new person, 60, not to the holder. Its NF holds
    // the new member row's code as text, which the CASE reports as "own" without tying the test to
    // the generated number.
    EXPECT_EQ(Text("SELECT r.VL_PARCELA, r.BO_RECEBIDA, r.COD_CLIENTE, CASE WHEN r.NF = "
                   "CAST(d.DEPENDENTESCLUB_CODIGO AS VARCHAR(20)) THEN 'own' ELSE 'other' END FROM RECEBER r "
                   "JOIN CAD_DEPENDENTESCLUB d ON d.DEPENDENTESCLUB_CODIGO = r.DEPENDENTESCLUB_CODIGO "
                   "WHERE r.DESCRICAO = 'TAXA TRANSFERÊNCIA TÍTULO'"),
              "50 N 60 own");
    EXPECT_EQ(f.View, R::TView::Dependentes);

    // A person with a membership row has it updated; a blank kinship is null.
    ASSERT_TRUE(f.qryDependentes->Locate("DEPENDENTESCLUB_CODIGO", 3));
    Transfer(21, [] {
        vcltest::ExpectInput("Grau de parentesco", "");
        vcltest::ExpectDialog("Convidado Remanejado para Associado");
        vcltest::ExpectDialog("Transferido com sucesso!");
    });
    // The row keeps its code, 2, so no second membership was made for person 21. The guest flag
    // drops to 0 and the blank kinship is stored as null, not as an empty text.
    EXPECT_EQ(Text("SELECT DEPENDENTESCLUB_CODIGO, COD_CLIENTE, DEPENDENTESCLUB_PARENTESTO, DEPENDENTESCLUB_CONVIDADO, "
                   "DEPENDENTESCLUB_PARENTE FROM CAD_DEPENDENTESCLUB WHERE COD_CLIENTE_DEP = 21"),
              "2 10 null 0 null");

    // VerificaCadastro answering -2 after the dialog writes nothing, fee included.
    Customer(61, "CONVIDADO DE ONTEM");
    Member(7, 30, 61, "AMIGO(A)", 1, QStringLiteral("NÃO"));
    st.Exec(
        "INSERT INTO CAD_ACESSOCLUB (ACESSOCLUB_CODIGO, COD_CLIENTE, ACESSOCLUB_DATA) VALUES (1, 61, '2025-06-14')");
    // The two transfers that succeeded above have left their fees, so the count is compared with
    // itself before and after and not with a fixed number.
    const std::string fees = Text("SELECT COUNT(*) FROM RECEBER");
    f.OpenMembers(0);
    ASSERT_TRUE(f.qryDependentes->Locate("DEPENDENTESCLUB_CODIGO", 3));
    // No kinship question is queued: answering "Não" here ends the transfer before that point,
    // although the fee dialog has already been granted.
    Transfer(61, [] { vcltest::ExpectDialog("Convidado já entrou com", mrNo); });
    EXPECT_EQ(Text("SELECT COUNT(*) FROM RECEBER"), fees);
    EXPECT_EQ(
        Text("SELECT COD_CLIENTE, DEPENDENTESCLUB_PARENTESTO FROM CAD_DEPENDENTESCLUB WHERE COD_CLIENTE_DEP = 61"),
        "30 AMIGO(A)");
}

TEST_F(ClubTitle, RefundOfCredit)
{
    st.Exec("UPDATE CLIENTES SET CLI_CREDITO = 50 WHERE COD_CLIENTE = 20");
    st.Exec("UPDATE CLIENTES SET CLI_CREDITO = 10 WHERE COD_CLIENTE = 22");
    TcadContratoClubeF& f = Console();
    // Stands in for the user confirming an amount in the value dialog.
    auto value = [](double v) {
        vcltest::ExpectModal<TcadAlterarVlrReceberF>([v](TcadAlterarVlrReceberF& d) {
            d.Confirmado = true;
            d.Valor = rtl::Currency(v);
        });
    };
    // Answers the keypad and checks that it was asked for the CAIXA permission; a refusal is
    // passed back through Refused.
    auto keypad = [](bool granted) {
        vcltest::ExpectModal<TSenhaTecladoF>([granted](TSenhaTecladoF& k) {
            EXPECT_EQ(k.Permission.toStdString(), "CAIXA");
            k.Refused = !granted;
        });
    };
    auto credits = [&] {
        return Text("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE IN (20, 22) ORDER BY COD_CLIENTE");
    };
    // Refused by the keypad: nothing.
    ASSERT_TRUE(f.qryDependentes->Locate("COD_CLIENTE_DEP", 20));
    value(20);
    keypad(false);
    Run(A::DevolverCredito);
    vcltest::Verify();
    EXPECT_EQ(credits(), "50 | 10");

    // Two people, the second short: nobody is refunded.
    const int bruno = f.qryDependentes->RecNo() - 1;
    ASSERT_TRUE(f.qryDependentes->Locate("COD_CLIENTE_DEP", 22));
    // RecNo counts from 1 and SelectRow from 0, hence the subtraction where the row numbers are
    // taken.
    f.grdDependentes->SelectRow(bruno, true);
    f.grdDependentes->SelectRow(f.qryDependentes->RecNo() - 1, true);
    value(20);
    keypad(true);
    // EDU has 10 and 20 is asked for. BRUNO's 50 would cover his share, but it stays untouched, so
    // every balance has to be checked before the first one is written.
    vcltest::ExpectDialog("Saldo indisponível para\nEDU NETO");
    Run(A::DevolverCredito);
    vcltest::Verify();
    EXPECT_EQ(credits(), "50 | 10");
    EXPECT_TRUE(receipts.isEmpty());
    EXPECT_EQ(drawers, 0);

    // 20,00 of 50,00: 30,00 left, one cash row out, the receipt, the drawer.
    f.grdDependentes->SelectRow(f.qryDependentes->RecNo() - 1, false);
    // EDU's row has just been deselected, which leaves BRUNO as the only one to refund.
    ASSERT_TRUE(f.qryDependentes->Locate("COD_CLIENTE_DEP", 20));
    value(20);
    keypad(true);
    vcltest::ExpectDialog("Dinheiro devolvido com sucesso!");
    Run(A::DevolverCredito);
    vcltest::Verify();
    EXPECT_EQ(credits(), "30 | 10");
    // Money leaving the till is entered under DEBITO with CREDITO at 0.
    EXPECT_EQ(Text("SELECT DEBITO, CREDITO, DESCRICAO, FORMAPGTO, COD_SETOR, COD_CLIENTE, "
                   "CASE WHEN RECTO_CODIGO > 0 THEN 'recto' END FROM CAIXA"),
              "20 0 DEVOLUÇÃO DE CRÉDITO ANTECIPADO DINHEIRO -16 20 recto");
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_TRUE(receipts[0].startsWith("RECIBO\n"));
    // The balance printed is the one after the refund: 50,00 less 20,00 gives 30,00.
    EXPECT_TRUE(receipts[0].contains("Cliente: BRUNO FILHO\nCrédito Devolvido: 20,00\nSaldo Disponível: 30,00\n"))
        << receipts[0].toStdString();
    EXPECT_EQ(drawers, 1);

    // The drawer on the fiscal printer opens with it; profile A prints the receipt twice.
    st.Exec("UPDATE CAD_ECF SET ECF_GAVETAFISCAL = 'S'");
    st.Exec("UPDATE EMPRESA SET EMPRESA_CLUBPROFILEA = 'S'");
    // The drawer setting was changed in the table, so the loaded copy has to be read again.
    dadosF->ReopenECF();
    st.Exec("UPDATE USUARIOS SET CAIXA = 'S' WHERE CODIGO = 61");
    // The new login loads the CAIXA right just granted. With it the user is not sent to the
    // keypad, so none is queued for this refund.
    Login("GERENTE", 61);
    receipts.clear();
    value(10);
    vcltest::ExpectDialog("Dinheiro devolvido com sucesso!");
    Run(A::DevolverCredito);
    vcltest::Verify();
    // 30 less 10 leaves 20. Two receipts are printed for the one refund, and the counter of the
    // replaced drawer opener stays at 1.
    EXPECT_EQ(credits(), "20 | 10");
    EXPECT_EQ(receipts.size(), 2);
    EXPECT_EQ(drawers, 1);
}

TEST_F(ClubTitle, TheRefundReceiptOnPaper)
{
    // SetUp replaced the voucher printer with the recorder; the saved one is put back so that this
    // receipt goes through the real printing path.
    V::Printer() = saved;
    TPrinter& p = ::Printer();
    // The selected printer is shared by the whole process, so its name is kept and restored once
    // the job has been read.
    const QString before = p.PrinterName();
    ASSERT_TRUE(p.SetPrinterByName(TPrinter::VirtualPrinterName));
    // The head is filled in by hand, time and login included, so that the text can match a stored
    // file on every run.
    V::THead head;
    head.LogoFile = V::LogoFile();
    head.Now = Day();
    head.Login = "GERENTE";
    head.Footer = "www.rivurudi.com.br";
    const QString error = V::Printer()(
        V::RefundReceipt(head, "CLUBE DE CAMPO", "(11) 5555-0101", "BRUNO FILHO", rtl::Currency(20), rtl::Currency(30)),
        "RECIBO");
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QProcess text;
    // Needs the pdftotext program on the machine. The -layout option keeps the columns where they
    // stand on the page, so the comparison covers the alignment as well as the words.
    text.start("pdftotext", {"-layout", p.LastJobFile(), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    p.SetPrinterByName(before);
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_LEISURE_GOLDEN_DIR) + "/recibo-devolucao.txt",
                                text.readAllStandardOutput()));
}

TEST_F(ClubTitle, EntriesAndTicketMarks)
{
    Customer(23, "FABIO CONVIDADO", {}, "1991-01-01");
    Member(4, 10, 23, "AMIGO(A)", 1, QStringLiteral("NÃO"));
    TcadContratoClubeF& f = Console();
    f.ViewClick(R::TView::Convidados);
    // DORA, 21, and the FABIO added above, 23; the row numbers 0 and 1 selected further down count
    // on exactly these two.
    ASSERT_EQ(f.qryDependentes->RecordCount(), 2);
    ASSERT_TRUE(f.qryDependentes->Locate("COD_CLIENTE_DEP", 21));
    vcltest::ExpectDialog("Registrar acesso à DORA CONVIDADA?", mrNo);
    Run(A::RegistrarAcesso);
    // Answering "Não" must leave no entry behind; the same action then writes one row with the
    // kind of visitor and the code of the user logged in, 61.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM CAD_ACESSOCLUB"), "0");
    vcltest::ExpectDialog("Registrar acesso à DORA CONVIDADA?", mrYes);
    vcltest::ExpectDialog("Registrado com sucesso!");
    Run(A::RegistrarAcesso);
    vcltest::Verify();
    EXPECT_EQ(Text("SELECT COD_CLIENTE, ACESSOCLUB_TIPO, ACESSOCLUB_FORMA, USUARIO_CODIGO FROM CAD_ACESSOCLUB"),
              "21 ENTRADA CONVIDADO 61");

    // Two selected guests: both names on the ticket screen; marked only when it printed.
    auto marks = [&] {
        return Text("SELECT DEPENDENTESCLUB_INGRESSO FROM CAD_DEPENDENTESCLUB WHERE "
                    "DEPENDENTESCLUB_CODIGO IN (2, 4) ORDER BY 1");
    };
    // The unprinted pass has to come first: once the marks are S, a later pass that printed
    // nothing could no longer show them as null.
    for (bool printed : {false, true}) {
        SCOPED_TRACE(printed);
        f.grdDependentes->SelectRow(0, true);
        f.grdDependentes->SelectRow(1, true);
        // The test sets Printed in place of a real print run, and the action decides from that
        // flag alone whether to mark the rows.
        vcltest::ExpectModal<TcadIngressoF>([printed](TcadIngressoF& t) {
            EXPECT_EQ(t.ListBox1->Items().Count(), 2);
            EXPECT_TRUE(t.TicketMode);
            t.Printed = printed;
        });
        Run(A::EmitirIngresso);
        vcltest::Verify();
        EXPECT_EQ(marks(), printed ? "S | S" : "null | null");
    }
    f.grdDependentes->SelectRow(0, true);
    f.grdDependentes->SelectRow(1, true);
    vcltest::ExpectDialog("Macado(s) como não impresso!");
    Run(A::NaoImpresso);
    vcltest::Verify();
    // Taking the mark back writes N and does not return the field to null, so "never printed" and
    // "marked as not printed" stay distinct in the table.
    EXPECT_EQ(marks(), "N | N");

    // The receive buttons open the receivables console on the user, without a password here.
    vcltest::ExpectModal<TcadConsultaReceberF>(
        [](TcadConsultaReceberF& r) { EXPECT_EQ(r.cbxUsuarios->Text().toStdString(), "GERENTE"); });
    // No keypad answer is queued, so the console must open straight away with the logged-in user
    // already selected.
    Run(A::ReceberPorCliente);
    vcltest::Verify();
}

} // namespace
