// The hidden main window in process: the start-up sequence with its tray states, its failures,
// closing from the tray and the mask routines of the receipts.

#include "FilaFixture.h"
#include "fiscal/nfe/component/RvdNFe.h"
#include "platform/data/DBEvents.h"
#include "programs/fila/DadosU.h"
#include "programs/fila/PrincipalFilaU.h"
#include "programs/fila/dmNFEU.h"

#include <QTimer>

using namespace fila;

namespace {

// The form gets plain pointers to the two modules, while the fixture owns all three. Quit codes
// and messages are collected in lists for the tests to compare.
class Window : public FilaTest {
protected:
    // Not part of SetUp: a test first writes its configuration and rows, then builds. Quit and
    // ShowMessage are replaced before the start-up runs, so that a failure is recorded instead of
    // ending the test program or waiting for a user.
    void Build()
    {
        form = std::make_unique<Tform1>();
        dados = std::make_unique<TDadosF>(work);
        nfe = std::make_unique<TdmNFEF>(work);
        form->SetModules(dados.get(), nfe.get());
        form->Quit = [this](int code) { quits << code; };
        form->ShowMessage = [this](const QString& m) { shown << m; };
    }
    void TearDown() override
    {
        // The form goes first because it points to the modules. Left to the destructor, members go
        // in reverse order and the form would outlive both.
        form.reset();
        FilaTest::TearDown();
    }

    std::unique_ptr<Tform1> form;
    std::unique_ptr<TDadosF> dados;
    std::unique_ptr<TdmNFEF> nfe;
    QList<int> quits;
    QStringList shown;
};

} // namespace

TEST_F(Window, StartsHiddenRunsKeptJobsAndClosesFromTheTray)
{
    // The second argument is the register, equal to NR_CAIXA below, and the third the sale, as the
    // log lines show.
    AddJob("N", 3, 1);
    AddJob("E", 3, 2);
    WriteConfig({"NR_CAIXA=3"});
    Build();
    EXPECT_EQ(form->windowTitle(), "Fila Mirav");
    EXPECT_EQ(form->Timer1->interval(), 100);
    EXPECT_EQ(form->Timer2->interval(), 200);
    EXPECT_TRUE(form->LogoCupom);
    // Called directly instead of waiting for the timer. The whole start-up runs inside this call,
    // so the checks can follow at once.
    form->Timer2Timer();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(quits, QList<int>{});
    EXPECT_EQ(shown, QStringList{});
    EXPECT_TRUE(form->IBEventAlerter1->Registered());
    EXPECT_FALSE(dados->SERVIDORCOMPARTILHADO); // no certificate loaded
    EXPECT_EQ(JobsLeft(), QStringList{});
    EXPECT_EQ(FileLines(Tform1::CallLogFile()),
              (QStringList{"IssueQueuedNfce 1 venda 2 tipo E", "NaoFiscal venda 2 tipo E qrcode S"}));
    EXPECT_EQ(form->FILA_NOTAFISCAL, 2);
    EXPECT_FALSE(form->QRCODE);

    form->Fecha1Click();
    EXPECT_EQ(quits, QList<int>{0});
    EXPECT_FALSE(form->IBEventAlerter1->Registered());
    // The state file keeps one line per change, so the first, a middle and the last state can all
    // be checked after closing.
    const QStringList states = FileLines(StateFile());
    ASSERT_FALSE(states.isEmpty());
    EXPECT_EQ(states.first(), "0 PRONTO PARA TRANSMITIR");
    EXPECT_TRUE(states.contains("3 IMPRIMINDO"));
    EXPECT_EQ(states.last(), "1 SEM CONEXÃO");
}

TEST_F(Window, AStartupFailureIsFiledShownAndEndsTheProgram)
{
    WriteConfig({"SERIE=1"});
    Build();
    form->Timer2Timer();
    EXPECT_EQ(quits, QList<int>{1});
    EXPECT_EQ(shown, QStringList{"CONFIG.INI sem a linha NR_CAIXA: informe o número do caixa"});
    // The memo holds the message twice: in capitals, then as written behind "FILA - ". The error
    // record joins both lines into one text.
    EXPECT_EQ(form->Memo5, (QStringList{"CONFIG.INI SEM A LINHA NR_CAIXA: INFORME O NÚMERO DO CAIXA",
                                        "FILA - CONFIG.INI sem a linha NR_CAIXA: informe o número do caixa"}));
    EXPECT_EQ(ErrorTexts(), QStringList{form->Memo5.join("\n")});
    EXPECT_FALSE(form->IBEventAlerter1->Registered());
}

TEST(FilaWindow, MasksCutTheirArgumentWithoutChecking)
{
    EXPECT_EQ(Tform1::formatacnpj("12345678000190"), "12.345.678/0001-90");
    // The separators are fixed and each group takes what is left: "12", "34", then three empty
    // groups, giving "12.34./-".
    EXPECT_EQ(Tform1::formatacnpj("1234"), "12.34./-");
    EXPECT_EQ(Tform1::formataCPF("12345678901"), "123.456.789-01");
    EXPECT_EQ(Tform1::formataCPF("12345"), "123.45.-");
}

TEST_F(Window, TheCompanyRowSetsTheFiscalFolders)
{
    WriteConfig({"NR_CAIXA=3"});
    Exec("UPDATE EMPRESA SET EMPRESA_SEPARARCNPJ = 1");
    Build();
    form->Timer2Timer();
    // A reference to the live settings, so the checks after the alert see the new values without
    // fetching them again.
    dfe::TArquivosConfNFe& files = nfe->RvdNFe1->Configuracoes().Arquivos();
    EXPECT_TRUE(files.SepararPorCNPJ);
    EXPECT_TRUE(files.SepararPorModelo);
    EXPECT_EQ(files.PathNFe, "c:\\rivurudi\\mirav\\xml\\");
    // "COMANDOS" reads the row again.
    Exec("UPDATE EMPRESA SET EMPRESA_SEPARARCNPJ = 0");
    form->Queue.Alert("COMANDOS");
    EXPECT_FALSE(files.SepararPorCNPJ);
    EXPECT_EQ(files.PathNFe, "C:\\RIVURUDI\\mirav\\nfe\\");
    form->Fecha1Click();
}

TEST_F(Window, AJobWhoseRowsCameAfterItsAlertIsRunAMomentLater)
{
    // The alert of a commit can come before this connection sees its row: here the row comes with
    // no alert at all, after the start-up cycle's look at the queue.
    WriteConfig({"NR_CAIXA=3"});
    Build();
    form->Timer2Timer();
    ASSERT_TRUE(form->IBEventAlerter1->Registered());
    // Must come before AddJob, whose insert would otherwise post the alert.
    db->Database()->ExecDirect("ALTER TRIGGER CAD_FILA_AI_NOVO INACTIVE");
    AddJob("N", 3, 5);
    // Nothing here calls the form: the job has to be picked up by its own means within ten
    // seconds.
    ASSERT_TRUE(WaitFor([&] { return JobsLeft().isEmpty(); }, 10000));
    EXPECT_EQ(FileLines(Tform1::CallLogFile()), QStringList{"NaoFiscal venda 5 tipo N qrcode N"});
    form->Fecha1Click();
}
