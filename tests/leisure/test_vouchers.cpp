// The console's vouchers: the receipt printer's choice, the name block, the single vouchers and a
// family's charges of the day in "Imprimir Tudo", one voucher printed to PDF; the verified mark.

#include "ClubFixture.h"
#include "leisure/club/cadCadastraContratoU.h"
#include "leisure/club/cadContratoClubeVales.h"
#include "platform/print/Printers.h"
#include "tests/support/Golden.h"

#include <QProcess>

namespace {

namespace R = cadContratoClubeRules;
namespace V = cadContratoClubeVales;
using A = R::TAction;

// The station's printer may be a network path; only the share name after the last backslash is
// compared, ignoring case, so \\balcao\CAIXA finds "caixa" at index 1. -1 means there is nothing
// to switch to: the printer is already the current one, or it is not in the list.
TEST(ClubVoucherRules, TheReceiptPrinterAndTheNameBlock)
{
    struct Case {
        const char* station;
        QString current;
        int index;
    };
    const QStringList printers = {"HP LASER", "caixa", "Mirav PDF"};
    for (const Case& c : {Case{"\\\\balcao\\CAIXA", "HP LASER", 1}, Case{"hp laser", "Mirav PDF", 0},
                          Case{"\\\\balcao\\CAIXA", "Caixa", -1}, Case{"NENHUMA", "HP LASER", -1}}) {
        SCOPED_TRACE(c.station);
        EXPECT_EQ(V::ReceiptPrinterIndex(printers, c.current, c.station), c.index);
    }
    EXPECT_EQ(V::ShareName("\\\\balcao\\CAIXA").toStdString(), "CAIXA");
    EXPECT_EQ(V::NameLines("ANA").join("|").toStdString(), " NOME: ANA");
    // Where the lines break is left open. Each must start with exactly one space, and the joined
    // text without spaces must equal the name, so no letter is lost or doubled at a break.
    const QStringList wrapped = V::NameLines("MARIA APARECIDA DOS SANTOS OLIVEIRA DE SOUZA BRAGANCA");
    ASSERT_GE(wrapped.size(), 2);
    for (const QString& l : wrapped) EXPECT_TRUE(l.startsWith(' ') && !l.startsWith("  ")) << l.toStdString();
    EXPECT_EQ(wrapped.join("").remove(' ').toStdString(), "NOME:MARIAAPARECIDADOSSANTOSOLIVEIRADESOUZABRAGANCA");
}

// Fixture for the console's vouchers. V::Printer() hands out a shared hook by reference; it is
// replaced with one that collects the vouchers in jobs. TearDown must put the old one back,
// because the replacement captures this test object and would outlive it.
class ClubVouchers : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
        st.Exec("UPDATE USUARIOS SET USUARIOS_CONTRATO_ALTERAR = 'S' WHERE CODIGO = 61");
        Login("GERENTE", 61);
        // BRUNO's open entry of 30,00 and his card's of 15,00, both today by GERENTE.
        st.Exec("UPDATE RECEBER SET VL_PARCELA = 30, DT_VENDA = '2025-06-15 09:00', USUARIO_CODIGO = 61 "
                "WHERE REC_CODIGO = 502");
        st.Exec("UPDATE RECEBER SET VL_PARCELA = 15, BO_RECEBIDA = 'N', DT_VENDA = '2025-06-15 09:30', "
                "USUARIO_CODIGO = 61 WHERE REC_CODIGO = 503");
        saved = V::Printer();
        V::Printer() = [this](const V::TVoucher& v, const QString& title) {
            jobs << title + "\n" + v.Text();
            return QString();
        };
    }
    void TearDown() override
    {
        V::Printer() = saved;
        ClubTest::TearDown();
    }
    // Opens the console with ANA chosen and registers the voucher actions, which Run() looks up by
    // their TAction.
    TcadContratoClubeF& Console()
    {
        TcadContratoClubeF& f = Open();
        Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
        cadContratoClubeValesScreens::RegisterActions();
        return f;
    }
    void Run(A a) { cadContratoClubeActions::Handler(a)(); }
    V::TVoucherPrinter saved;
    QStringList jobs;
};

TEST_F(ClubVouchers, PrintAllTakesTheDaysOpenCharges)
{
    TcadContratoClubeF& f = Console();
    Run(A::ImprimirTudoTodos);
    // One dependants voucher, twice; nothing for guests and relatives.
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_EQ(jobs[0], jobs[1]);
    const QString v = jobs[0];
    EXPECT_TRUE(v.startsWith("FICHA ENTRADA\n \n DATA: 15/06/2025 12:00\n TIPO: SÓCIO/DEPENDENTE\n \n"))
        << v.toStdString();
    // Each charge has its own block, and a long description wraps onto a second line, leaving the
    // space before the break. The total is 30,00 + 15,00 = 45,00.
    EXPECT_TRUE(v.contains(" NOME: BRUNO FILHO\n DESCRIÇÃO: ENTRADA PAGA\n VALOR: 30,00\n _________________________\n"
                           " NOME: BRUNO FILHO\n DESCRIÇÃO: RENOVAÇÃO DE \n CARTEIRINHA\n VALOR: 15,00\n"))
        << v.toStdString();
    EXPECT_TRUE(v.contains(" TOTAL: 45,00\n \n _________________________\n USUARIO: GERENTE\nwww.rivurudi.com.br"));
    EXPECT_EQ(f.View, R::TView::Parente);

    // "Meu Usuário" with another user's charges prints nothing.
    st.Exec("UPDATE RECEBER SET USUARIO_CODIGO = 99 WHERE REC_CODIGO IN (502, 503)");
    jobs.clear();
    Run(A::ImprimirTudoMeu);
    EXPECT_TRUE(jobs.isEmpty());
    EXPECT_TRUE(f.MyChargesOnly);

    // Yesterday's entry is left out of "Imprimir Tudo" but printed by "Imprimir".
    st.Exec("UPDATE RECEBER SET DT_VENDA = '2025-06-14 18:00' WHERE REC_CODIGO = 502");
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE REC_CODIGO = 503");
    Run(A::ImprimirTudoTodos);
    EXPECT_TRUE(jobs.isEmpty());
    // "Imprimir" works on the selected dependant, and printing everything had left the console on
    // another view, so the view and the row are chosen first.
    f.ViewClick(R::TView::Dependentes);
    ASSERT_TRUE(f.qryDependentes->Locate("COD_CLIENTE_DEP", 20));
    Run(A::AcessoPagoImprimir);
    ASSERT_EQ(jobs.size(), 2);
    EXPECT_TRUE(jobs[0].contains(" \n NOME: BRUNO FILHO\n \n DESCRIÇÃO: ENTRADA PAGA\n \n VALOR: 30,00\n \n \n"));
}

TEST_F(ClubVouchers, AVoucherOnPaperWithoutItsLogo)
{
    // The installation has no logo file: the voucher prints without the picture.
    ASSERT_FALSE(QFile::exists(win::MapPath(V::LogoFile())));
    // This test needs real output, so the collecting hook set in SetUp is taken out again.
    V::Printer() = saved;
    TPrinter& p = ::Printer();
    // The printer object is shared by the whole program; its earlier choice is kept and put back
    // once the job's text has been read.
    const QString before = p.PrinterName();
    ASSERT_TRUE(p.SetPrinterByName(TPrinter::VirtualPrinterName));
    V::THead head;
    head.LogoFile = V::LogoFile();
    head.Now = Day();
    head.Login = "GERENTE";
    head.Footer = "www.rivurudi.com.br";
    const QString error = V::PrintTwice(V::SingleVoucher(head, V::TKind::Triagem, "BRUNO FILHO", rtl::Currency(10)));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", p.LastJobFile(), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    p.SetPrinterByName(before);
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_LEISURE_GOLDEN_DIR) + "/vale-triagem.txt", text.readAllStandardOutput()));
}

TEST_F(ClubVouchers, TheVerifiedMark)
{
    TcadContratoClubeF& f = Console();
    // Both marks go to the current contract of the chosen member, so the test first makes sure
    // that it is 101.
    ASSERT_EQ(f.CurrentRows().ContractKey, 101);
    vcltest::ExpectDialog("Marcado como Conferido!");
    Run(A::ConferidoSim);
    EXPECT_EQ(st.Value("SELECT CONTRATOCLUB_CONFERIDO FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = 101").toInt(),
              1);
    vcltest::ExpectDialog("Marcado como não Conferido!");
    Run(A::ConferidoNao);
    // Taking the mark away stores NULL, not 0. isNull() is needed to see that, because toInt()
    // gives 0 for both.
    EXPECT_TRUE(
        st.Value("SELECT CONTRATOCLUB_CONFERIDO FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = 101").isNull());
    // Without the right to change contracts the supervisor is asked; refused, nothing changes.
    st.Exec("UPDATE USUARIOS SET USUARIOS_CONTRATO_ALTERAR = 'N' WHERE CODIGO = 61");
    Login("GERENTE", 61);
    vcltest::ExpectDialog("Acesso Bloqueado!", mrNo);
    Run(A::ConferidoSim);
    EXPECT_TRUE(
        st.Value("SELECT CONTRATOCLUB_CONFERIDO FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = 101").isNull());
}

} // namespace
