// The manager's opening modes and closing: the mode each caller asks for, the company whose
// settings apply (with and without nfe2.ini and the chooser), the sale's pending rows replaced
// before an NFC-e is generated, the self-closing of the generate and print modes, the queue
// program started by its installed path only once, and the direct receipt of a row.

#include "core/LoginU.h"
#include "core/principalServicesU.h"
#include "core/principalU.h"
#include "fiscal/issuing/cadNF_EmissorU.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/cadNFeUAbertura.h"
#include "fiscal/issuing/dmNFEU.h"
#include "platform/data/DBTables.h"
#include "platform/print/Printers.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "platform/win/WindowTitle.h"
#include "sales/SalesScreens.h"
#include "tests/support/PdfPages.h"
#include "tests/support/Station.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>

namespace manager_opening_test {

namespace A = cadNFeAbertura;

// Returns only the standard output. A tool that cannot be started gives an empty text, so the
// checks on its content fail; the wait ends after 60 seconds at the latest.
QString RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Checks the opening record by itself, without a form: which sale is to be generated or printed,
// and whether the manager just browses. The value -1 stands for no sale.
TEST(ManagerOpeningRules, ModesOfTheCallers)
{
    // The flag for an existing note turns generating into browsing for model 0. Models 2 and 3
    // browse even without it, and they still carry the sale number so that its document can be
    // shown.
    const struct {
        int modelo, venda;
        bool existente;
        bool consulta;
        int gerar;
    } casos[] = {
        {0, 9, false, false, 9},  // generate the NF-e
        {0, 9, true, true, 9},    // show the NF-e already sent
        {1, 9, false, false, 9},  // generate the NFC-e
        {2, 9, false, true, 9},   // show the CT-e
        {3, 9, false, true, 9},   // show the MDF-e
        {1, -1, false, true, -1}, // no sale: browse
    };
    for (const auto& c : casos) {
        const A::TAbertura a = A::FromSaleScreen(c.modelo, c.venda, c.existente);
        EXPECT_EQ(a.ModoConsulta, c.consulta) << c.modelo << " " << c.venda;
        EXPECT_EQ(a.NotaGerar, c.gerar) << c.modelo;
        EXPECT_EQ(a.NotaImprimir, -1);
    }
    EXPECT_TRUE(A::Browse().ModoConsulta);
    EXPECT_EQ(A::Browse().NotaGerar, -1);
    // Printing is neither browsing nor generating: the sale goes into NotaImprimir alone.
    const A::TAbertura p = A::Print(12);
    EXPECT_FALSE(p.ModoConsulta);
    EXPECT_EQ(p.NotaImprimir, 12);
    EXPECT_EQ(p.NotaGerar, -1);
}

// Checks both the company chosen and how often the user is asked, since a needless question would
// be a change of behaviour too.
TEST(ManagerOpeningRules, CompanyToApply)
{
    int asked = 0;
    // Makes a chooser that counts its calls in asked and answers with a fixed code. The count is
    // shared by reference, so it shows whether CompanyToApply really called it.
    auto answer = [&asked](int code) {
        return std::function<int()>([&asked, code] {
            ++asked;
            return code;
        });
    };
    // linha is the company of the current row, varias tells that there are several companies, and
    // escolha is the chooser's answer, 0 when it is closed without a choice. In the third case the
    // row says 3 and the answer would be 3, but with a single set of settings company 1 applies
    // and nobody is asked.
    const struct {
        bool consulta;
        const char* linha;
        bool varias;
        int escolha;
        const char* empresa;
        int perguntas;
    } casos[] = {
        {true, "3", true, 2, "3", 0},   // browsing: the row's company, never the chooser
        {true, "", true, 2, "1", 0},    // no row: the first company
        {false, "3", false, 3, "1", 0}, // generating without nfe2.ini: company 1
        {false, "", true, 1, "1", 1},   // the first company chosen
        {false, "", true, 0, "1", 1},   // chooser closed without a choice
        {false, "", true, 3, "3", 1},
    };
    for (const auto& c : casos) {
        // The count starts again for each case, because perguntas is the number of questions in
        // that case alone.
        asked = 0;
        EXPECT_EQ(A::CompanyToApply(c.consulta, c.linha, 1, c.varias, answer(c.escolha)), c.empresa)
            << c.consulta << c.linha << c.varias << c.escolha;
        EXPECT_EQ(asked, c.perguntas);
    }
}

// The launcher's three functions are replaced here, so no real program is started while the rules
// are checked.
TEST(ManagerOpeningRules, QueueProgramStartedOnceAndOnlyWhenUsed)
{
    QStringList started;
    bool windowUp = false;
    bool installed = true;
    LoginHooks::TFilaLauncher l;
    l.ProgramExists = [&](const QString&) { return installed; };
    l.WindowExists = [&](const QString& t) { return windowUp && t == "Fila Mirav"; };
    // A start also raises the window, as the real program would, so the next call finds it
    // running.
    l.Run = [&](const QString& p) {
        started << p;
        windowUp = true;
        return true;
    };
    // Neither "N" nor an empty setting may start the program, even though it is installed and not
    // running.
    EXPECT_FALSE(A::StartQueueProgram("N", l));
    EXPECT_FALSE(A::StartQueueProgram("", l));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(A::StartQueueProgram("S", l));
    // The setting is read without regard to case. The result is true although nothing new is
    // started, so true means that the program is up, not that this call launched it.
    EXPECT_TRUE(A::StartQueueProgram("s", l)); // its window is up: not again
    EXPECT_EQ(started, QStringList{"Fila.exe"});
    // With no window and no installed program the call reports false and does not try to run
    // anything, so the list keeps its one entry.
    installed = false;
    windowUp = false;
    EXPECT_FALSE(A::StartQueueProgram("S", l));
    EXPECT_EQ(started.size(), 1);

    // The program is looked for beside the running one: a "Fila.exe" in the current folder is
    // never the one started.
    QTemporaryDir cwd;
    // Both spellings are laid out, so a search of the current folder would find a match under
    // either name.
    for (const char* name : {"Fila.exe", "fila"}) {
        QFile f(cwd.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        // The files must be executable, or a search for programs could pass over them for that
        // reason alone.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    const QString before = QDir::currentPath();
    // The current folder is changed just for this one lookup and put back before the check, so the
    // process does not stay in a folder that is deleted at the end of the test.
    QDir::setCurrent(cwd.path());
    const QString path = win::ProgramPath("Fila.exe");
    QDir::setCurrent(before);
    EXPECT_FALSE(path.startsWith(cwd.path())) << path.toStdString();
}

// Runs the real manager form on a prepared station with three companies. The outer world is
// replaced by hooks: the company chooser here, and the report preview and queue launcher in the
// tests that need them.
class ManagerOpening : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        // MATCHING updates a company that is already there instead of failing on a duplicate code.
        for (int c : {1, 2, 3})
            st.Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, ESTADO, CRT) VALUES (?, ?, ?, "
                    "'RS', '3') "
                    "MATCHING (COD_EMPRESA)",
                    {c, QString("EMPRESA %1 LTDA").arg(c), QString("EMPRESA %1").arg(c)});
        dadosF->CompanyCode = 1;
        // Closing the query first makes PositionEmpresa read the companies just written.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        // The tokens tell whose settings were loaded: TOKEN-UM for company 1 and TOKEN-TRES for
        // company 3. The file nfe2.ini is left out on purpose, because its presence is what makes
        // the manager treat the station as having several companies; tests that need that write it
        // themselves.
        st.WriteFile("nfe.ini", {"[NFC-E]", "Token=TOKEN-UM"});
        st.WriteFile("nfe3.ini", {"[NFC-E]", "Token=TOKEN-TRES"});
        fiscal = std::make_unique<issuing::TdmNFEF>(st.work);
        // The global pointer does not own the module; fiscal does, and TearDown clears the
        // pointer.
        issuing::dmNFEF = fiscal.get();
        // Answers at once in place of the dialog and counts the questions; a test sets
        // chooserAnswer before it opens the manager.
        A::CompanyChooser() = [this] {
            ++chooserCalls;
            return chooserAnswer;
        };
    }
    void TearDown() override
    {
        // The form goes first, while the fiscal module and the hooks it may use are still in
        // place.
        manager.reset();
        issuing::dmNFEF = nullptr;
        A::NfceReportPreview() = {};
        LoginHooks::ResetFilaLauncher();
        vcltest::TScreenTest::TearDown();
    }
    // Creates the sale as well when it is missing; several documents of one sale share it through
    // MATCHING. The day in May 2024 sets the order of the rows, and envio is null unless the
    // document is to count as already sent.
    void Doc(int code, int venda, const QString& modelo, const QString& transmitida, int empresa, int day,
             const QVariant& envio = QVariant())
    {
        st.Exec(
            "UPDATE OR INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, TOTAL_LIQUIDO, BO_ORCAMENTO) VALUES (?, ?, 55, 10, "
            "'N') MATCHING (NOTA_FISCAL)",
            {venda, venda});
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_TRANSMITIDA, "
                "NFE_CANCELADA, NFE_ENVIO, COD_EMPRESA) VALUES (?, ?, ?, ?, ?, NULL, ?, ?)",
                {code, venda, modelo, QDateTime(QDate(2024, 5, day), QTime(8, 0)), transmitida, envio, empresa});
    }
    // The new manager is built before the old one is released, and a reference from an earlier
    // call is invalid afterwards.
    TcadNFeF& Open(const A::TAbertura& a)
    {
        manager = std::make_unique<TcadNFeF>(nullptr, st.db->Database());
        // The mode must be set before the form is shown, because the opening itself acts on it: it
        // loads the settings, generates or prints.
        A::Apply(*manager, a);
        vcltest::ShowForm(manager.get());
        return *manager;
    }
    // The station's receipt printer "TERMICA" writes its jobs as PDF files.
    static void VirtualReceiptPrinter()
    {
        // Written to the registry key that lists the virtual printers, so a job leaves a file that
        // the test can read back as text or image.
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("ImpressorasVirtuais", "TERMICA");
    }
    QString Rows()
    {
        // The inner select sorts the codes before they are joined, which gives a text such as
        // "2,3,4,5,6" to compare.
        return st.Value("SELECT LIST(NFE_CODIGO, ',') FROM (SELECT NFE_CODIGO FROM CAD_NFE ORDER BY 1)").toString();
    }

    TStation st;
    std::unique_ptr<issuing::TdmNFEF> fiscal;
    // Declared after fiscal, so it is also destroyed before it if a test ends early.
    std::unique_ptr<TcadNFeF> manager;
    int chooserCalls = 0;
    int chooserAnswer = 0;
};

TEST_F(ManagerOpening, BrowsingAppliesTheNewestRowsCompanyWithoutTheChooser)
{
    // With this file there are several companies, so a missing question proves that browsing skips
    // the chooser.
    st.WriteFile("nfe2.ini", {"[NFC-E]", "Token=TOKEN-DOIS"});
    Doc(1, 7, "NF-E", "SIM", 1, 10);
    Doc(2, 8, "NFC-E", "SIM", 3, 12);
    // Read before the manager opens, to be compared with the values after it.
    const QString datas = QLocale().dateFormat(QLocale::ShortFormat);
    const QChar ponto = QLocale().decimalPoint().at(0);
    TcadNFeF& m = Open(A::Browse());
    EXPECT_EQ(chooserCalls, 0);
    EXPECT_EQ(m.qryNFE->FieldByName("NFE_CODIGO")->AsInteger(), 2);
    // The newest row is document 2 of company 3, so the settings of 3 are in force although
    // document 1 belongs to company 1.
    EXPECT_EQ(m.TokenCSC, "TOKEN-TRES");
    // The station's own company stays 1: applying the settings of a row does not move it.
    EXPECT_EQ(m.CodEmpresaAtual, 1);
    // This timer closes the form, so it must stay off while the user is browsing.
    EXPECT_FALSE(m.fechatela->Enabled());
    // The program's formats are its own, not the manager's.
    EXPECT_EQ(QLocale().dateFormat(QLocale::ShortFormat), datas);
    EXPECT_EQ(QLocale().decimalPoint().at(0), ponto);
}

TEST_F(ManagerOpening, GeneratingAsksForTheCompanyWhenThereAreSeveral)
{
    // The sale's NF-e exists already: the generate action selects it and the manager stays.
    Doc(1, 7, "NF-E", "SIM", 1, 10);
    // Closing the chooser without a choice, answer 0, gives company 1 just as choosing 1 does. In
    // the last case the answer 3 is ready but there is no nfe2.ini, so it is not asked for.
    const struct {
        bool varias;
        int escolha;
        const char* token;
        int perguntas;
    } casos[] = {
        {true, 1, "TOKEN-UM", 1}, {true, 0, "TOKEN-UM", 1}, {true, 3, "TOKEN-TRES", 1}, {false, 3, "TOKEN-UM", 0}};
    for (const auto& c : casos) {
        // The file may remain from the case before, and its mere presence would bring up the
        // chooser.
        QFile::remove(st.work + "/nfe2.ini");
        if (c.varias) st.WriteFile("nfe2.ini", {"[NFC-E]", "Token=TOKEN-DOIS"});
        chooserCalls = 0;
        chooserAnswer = c.escolha;
        TcadNFeF& m = Open(A::FromSaleScreen(0, 7, false));
        EXPECT_EQ(chooserCalls, c.perguntas) << c.escolha;
        EXPECT_EQ(m.TokenCSC, c.token) << c.escolha;
        // The request is used up by the opening, so the same sale is not generated a second time.
        EXPECT_EQ(m.NotaGerar, -1);
        // No issue dialog is expected in this test. The flag stays true because the existing NF-e
        // was selected instead, and so the closing timer stays off.
        EXPECT_TRUE(m.IssueDialogConfirmed);
        EXPECT_FALSE(m.fechatela->Enabled());
    }
}

// Works on the table directly, without opening the form: DeletePendingRows returns the number of
// rows it removed, and Rows shows what is left.
TEST_F(ManagerOpening, PendingRowsGiveWayOnlyForAGeneratedNfce)
{
    Doc(1, 7, "NFC-E", "", 1, 10);                                  // rejected, never sent
    Doc(2, 7, "NFC-E", "NÃO", 1, 11, QDateTime::currentDateTime()); // marked sent: resumed instead
    Doc(3, 7, "NFC-E", "SIM", 1, 12);
    Doc(4, 7, "NF-E", "NÃO", 1, 12);
    Doc(5, 8, "CT-E", "NÃO", 1, 12);
    Doc(6, 9, "NFC-E", "NÃO", 1, 12); // another sale
    // Showing a CT-e deletes nothing.
    EXPECT_EQ(A::DeletePendingRows(st.db->Database(), A::FromSaleScreen(2, 8, false)), 0);
    // Sale 7 has an NF-e that was not transmitted, but generating an NF-e removes nothing.
    EXPECT_EQ(A::DeletePendingRows(st.db->Database(), A::FromSaleScreen(0, 7, false)), 0);
    // Of the five other rows each is spared for a reason of its own: 2 has a sending time, 3 was
    // transmitted, 4 and 5 are other models, and 6 belongs to another sale. An empty transmitted
    // field counts as not transmitted, so row 1 goes.
    EXPECT_EQ(A::DeletePendingRows(st.db->Database(), A::FromSaleScreen(1, 7, false)), 1);
    EXPECT_EQ(Rows(), "2,3,4,5,6");
}

TEST_F(ManagerOpening, IssueDialogLeftWithoutOkClosesTheManager)
{
    // The sale has no document yet, so the manager has to ask through the issue dialog.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, TOTAL_LIQUIDO, BO_ORCAMENTO) VALUES (7, 7, 65, 10, 'N')");
    // Registered before Open, because the dialog comes up while the manager is still opening.
    vcltest::ExpectModal<TcadNF_EmissorF>([](TcadNF_EmissorF&) {}, mrCancel);
    TcadNFeF& m = Open(A::FromSaleScreen(1, 7, false));
    EXPECT_FALSE(m.IssueDialogConfirmed);
    // The form does not close during its own opening; it arms a timer of 100 ms and closes on the
    // tick, which FireTimer gives without waiting.
    ASSERT_TRUE(m.fechatela->Enabled());
    EXPECT_EQ(m.fechatela->Interval(), 100);
    vcltest::FireTimer(m.fechatela);
    EXPECT_FALSE(m.isVisible());
}

TEST_F(ManagerOpening, PrintModeWithoutATransmittedNfcePrintsNothing)
{
    Doc(1, 7, "NFC-E", "NÃO", 1, 10);
    // The message appears during the opening, so it has to be expected beforehand.
    vcltest::ExpectDialog("A NFC-e da venda 7 não foi transmitida");
    TcadNFeF& m = Open(A::Print(7));
    ASSERT_TRUE(m.timer2->Enabled());
    EXPECT_EQ(m.timer2->Interval(), 1);
    // Set by hand to see the tick clear it, together with closing the form.
    m.ModoImpressao = true;
    vcltest::FireTimer(m.timer2);
    EXPECT_FALSE(m.ModoImpressao);
    EXPECT_FALSE(m.isVisible());
}

// Print mode on the queue's signal: with a non-fiscal printer the direct receipt, without one "F2"
// (here the NFC-e report); either way the manager closes one tick later.
TEST_F(ManagerOpening, PrintModePrintsTheSalesNfceAndCloses)
{
    // Without a virtual printer there would be no job file to read the receipt from.
    VirtualReceiptPrinter();
    // The register is "01" while the row of CAD_ECF written below says '1'.
    dadosF->RegisterNumber = "01";
    Doc(1, 7, "NFC-E", "SIM", 1, 10);
    Doc(2, 8, "NFC-E", "SIM", 1, 11);
    Doc(3, 7, "NF-E", "SIM", 1, 12); // the sale's NF-e, newer: never the one printed
    // Only document 1 gets a protocol, so finding that number on paper proves that neither the
    // newer NF-e of the same sale nor the NFC-e of sale 8 was printed.
    st.Exec("UPDATE CAD_NFE SET NFE_PROTOCOLO = '135240000000777', NFE_RECIBO = '14/12/2024 09:05:07', NFE_QRCODE = "
            "'https://exemplo.test/qr?p=7' WHERE NFE_CODIGO = 1");
    int reports = 0;
    // Stands in for the report preview and counts the calls, which tells the two ways of printing
    // apart.
    A::NfceReportPreview() = [&reports](const A::TNfceReport& r) {
        EXPECT_EQ(r.Venda, 7);
        ++reports;
    };
    // The order matters because reports is not reset: it must still be 0 after the pass with the
    // direct receipt and 1 after the pass without it.
    for (const char* naoFiscal : {"EPSON", "NENHUMA"}) {
        st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMPRESSORA_NFISCAL, ECF_IMPRESSORA_NFCE) "
                "VALUES "
                "(1, '1', ?, 'TERMICA') MATCHING (ECF_CODIGO)",
                {QString(naoFiscal)});
        // The setting was changed behind the open query, so it has to be read again before the
        // manager opens.
        dadosF->qryECF->Close();
        dadosF->ReopenECF();
        // A different file name after the opening means that a new job was printed; the same name
        // means that none was.
        const QString antes = Printer().LastJobFile();
        TcadNFeF& m = Open(A::Print(7));
        m.ModoImpressao = true;
        if (QString(naoFiscal) == "EPSON") {
            ASSERT_NE(Printer().LastJobFile(), antes);
            EXPECT_TRUE(RunTool("pdftotext", {"-layout", Printer().LastJobFile(), "-"})
                            .contains("PROTOCOLO DE AUTORIZACAO:135240000000777"));
            EXPECT_EQ(reports, 0);
        } else {
            // The receipt printer is still configured in this pass, yet nothing may reach it.
            EXPECT_EQ(Printer().LastJobFile(), antes);
            EXPECT_EQ(reports, 1);
        }
        ASSERT_TRUE(m.timer2->Enabled());
        EXPECT_EQ(m.timer2->Interval(), 1);
        // The first tick both clears the print mode and hides the form.
        vcltest::FireTimer(m.timer2);
        EXPECT_FALSE(m.ModoImpressao);
        EXPECT_FALSE(m.isVisible());
    }
}

TEST_F(ManagerOpening, ClosingStartsTheQueueProgramOnceByItsInstalledPath)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_USAFILA = 'S' WHERE COD_EMPRESA = 1");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    QStringList started;
    // Only the check for the window stays real, so a window of that name opened below is seen. Run
    // just records the path; TearDown puts the launcher back.
    LoginHooks::FilaLauncher().ProgramExists = [](const QString&) { return true; };
    LoginHooks::FilaLauncher().WindowExists = [](const QString& t) { return win::FindWindow(t); };
    LoginHooks::FilaLauncher().Run = [&started](const QString& p) {
        started << p;
        return true;
    };
    Open(A::Browse()).Close();
    EXPECT_EQ(started, QStringList{"Fila.exe"});
    {
        // The queue program runs (its named window is up): no second one.
        win::TWindowTitle fila("Fila Mirav");
        // If the title could not be taken, the next check would prove nothing. The title is
        // released at the end of this block.
        ASSERT_TRUE(fila.Active());
        Open(A::Browse()).Close();
        EXPECT_EQ(started.size(), 1);
    }
    // The window is gone by now, so the setting 'N' is the one thing left that keeps the program
    // from starting.
    st.Exec("UPDATE EMPRESA SET EMPRESA_USAFILA = 'N' WHERE COD_EMPRESA = 1");
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    Open(A::Browse()).Close();
    EXPECT_EQ(started.size(), 1);
}

// "QRCODE" on the station's receipt printer (a file printer here): each row prints its own QR code
// and protocol; a row the authority does not answer for says it is no fiscal document.
TEST_F(ManagerOpening, DirectReceiptOfEachRowOnTheReceiptPrinter)
{
    VirtualReceiptPrinter();
    // The name is in small letters here but registered as "TERMICA", so the printer has to be
    // found without regard to case. Margin and skipped lines are 0.
    st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMPRESSORA_NFISCAL, ECF_IMPRESSORA_NFCE, "
            "ECF_IMPRESSORA, ECF_MARGEM_ESQ, ECF_LINHAS_SALTAR) VALUES (1, '1', 'EPSON', 'termica', 'EPSON', 0, 0) "
            "MATCHING (ECF_CODIGO)");
    dadosF->RegisterNumber = "01";
    dadosF->ReopenECF();
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ) VALUES (40, 'ANA SOUZA', '111.444.777-35')");
    // The two keys differ, and so do the QR codes built from them, so a receipt with the code of
    // the other row would be caught.
    const QString chaves[] = {"43241211222333000181650010000012341000012345",
                              "43241211222333000181650010000012351000012346"};
    // Sale 20 has a customer and sale 21 has none, which gives a receipt with the customer's line
    // and one without it.
    for (int i = 0; i < 2; ++i) {
        const int venda = 20 + i;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, TOTAL_LIQUIDO, BO_ORCAMENTO, COD_CLIENTE, NOTA_CHAVE_NFE, "
                "NF_EMISSOR, NOTA_SERIE) VALUES (?, ?, 65, 10, 'N', ?, ?, ?, '1')",
                {venda, venda, i == 0 ? QVariant(40) : QVariant(), chaves[i], 1234 + i});
        // The protocol ends in the index, 135240000012340 and 135240000012341, so each receipt can
        // be traced to its row.
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_TRANSMITIDA, "
                "NFE_PROTOCOLO, NFE_RECIBO, NFE_QRCODE, COD_EMPRESA) VALUES (?, ?, 'NFC-E', ?, 'SIM', ?, "
                "'14/12/2024 09:05:07', ?, 1)",
                {i + 1, venda, QDateTime(QDate(2024, 12, 14), QTime(9, i)), QString("13524000001234%1").arg(i),
                 "https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=" + chaves[i] + "|2|1|1|QR" + QString::number(i)});
    }
    // This sale has no access key, and its document below has neither a protocol nor a QR code and
    // is not transmitted.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, TOTAL_LIQUIDO, BO_ORCAMENTO) VALUES (22, 22, 65, 10, 'N')");
    st.Exec(
        "INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_TRANSMITIDA, COD_EMPRESA, "
        "NFE_CAMINHO) VALUES (3, 22, 'NFC-E', ?, 'NÃO', 1, 'c:\\rivurudi\\mirav\\nfe\\sem-arquivo-nfe.xml')",
        {QDateTime(QDate(2024, 12, 14), QTime(7, 0))});
    TcadNFeF& m = Open(A::Browse());
    QStringList texts;
    for (int codigo : {1, 2, 3}) {
        // The button works on the current row, so the row must be found before the click.
        ASSERT_TRUE(m.qryNFE->Locate("NFE_CODIGO", codigo));
        const QString antes = Printer().LastJobFile();
        m.Button1Click(m.Button1);
        const QString pdf = Printer().LastJobFile();
        // Without a new job the text of the previous receipt would be read again, so the test
        // stops here.
        ASSERT_NE(pdf, antes) << codigo;
        texts << RunTool("pdftotext", {"-layout", pdf, "-"});
        // The third receipt has no QR code to scan; its text is compared as a whole further down.
        if (codigo == 3) break;
        const QString png = vcltest::OutputFolder() + QString("/nfce-direct-receipt-%1").arg(codigo);
        // The high resolution is for the scanner, which has to read a small code. The name is
        // passed without an extension, and ".png" is added when the image is read.
        testsupport::PdfToPng({"-r", "600", "-singlefile"}, pdf, png);
        // The code is decoded from the printed image and must equal the stored text in full;
        // trimming removes just the line end of the tool.
        EXPECT_EQ(RunTool("zbarimg", {"-q", "--raw", png + ".png"}).trimmed(),
                  st.Value("SELECT NFE_QRCODE FROM CAD_NFE WHERE NFE_CODIGO = ?", {codigo}).toString());
    }
    EXPECT_TRUE(texts[0].contains("CPF/CNPJ/ID:111.444.777-35")) << texts[0].toStdString();
    // The note number 1234 is filled with zeros to nine digits.
    EXPECT_TRUE(texts[0].contains("Numero:000001234 Serie:1 VIA CONSUMIDOR"));
    EXPECT_TRUE(texts[0].contains("PROTOCOLO DE AUTORIZACAO:135240000012340"));
    EXPECT_TRUE(texts[0].contains("www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx"));
    // Starting with the number shows that no customer line comes before it when the sale has no
    // customer.
    EXPECT_TRUE(texts[1].trimmed().startsWith("Numero:000001235 Serie:1 VIA CONSUMIDOR")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("PROTOCOLO DE AUTORIZACAO:135240000012341"));
    // The whole text is compared, so nothing else may be printed for this row, not even a number
    // or a protocol.
    EXPECT_EQ(texts[2].trimmed().toStdString(), "SEM INTERNET! - DOC.NÃO FISCAL - SOLICITE NOVAMENTE");
}

// An NFC-e at a station without an NFC-e printer: the report in the preview, "F2" offering the row's
// e-mail there, "Imp. NFC-e s/produtos" without the product lines, a failure told in capitals.
TEST_F(ManagerOpening, NfceReportWithoutAnNfcePrinter)
{
    // The non-fiscal printer is set, but there is no printer for the NFC-e, and that alone leads
    // to the report.
    st.Exec(
        "UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMPRESSORA_NFISCAL, ECF_IMPRESSORA_NFCE) VALUES "
        "(1, '1', 'EPSON', 'NENHUMA') MATCHING (ECF_CODIGO)");
    dadosF->RegisterNumber = "01";
    dadosF->ReopenECF();
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, EMAIL) VALUES (40, 'ANA', 'ana@exemplo.test')");
    Doc(1, 7, "NFC-E", "SIM", 1, 10);
    // Comes after Doc, which creates the sale without a customer.
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 40 WHERE NOTA_FISCAL = 7");
    // Keeps a copy of every request, so both can be checked after the two actions.
    std::vector<A::TNfceReport> shown;
    bool fails = false;
    A::NfceReportPreview() = [&](const A::TNfceReport& r) {
        shown.push_back(r);
        // The flag turns the same hook into one that fails, for the last part of the test.
        if (fails) throw rtl::Exception("arquivo da nota não encontrado");
    };
    TcadNFeF& m = Open(A::Browse());
    ASSERT_TRUE(m.qryNFE->Locate("NFE_CODIGO", 1));
    vcltest::PressKey(m.DBGrid1, VK_F2);
    // Ticked after F2, so the first request has the product lines and the second does not.
    m.chkSemProdutos->SetChecked(true);
    m.btnImpA4->Click();
    // The entries are read by index below, so the test must stop if one is missing.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Venda, 7);
    EXPECT_EQ(shown[0].Cliente, 40);
    EXPECT_EQ(shown[0].Email, "ana@exemplo.test");
    EXPECT_FALSE(shown[0].SemProdutos);
    EXPECT_TRUE(shown[1].Email.isEmpty()); // "F8" offers no address
    EXPECT_TRUE(shown[1].SemProdutos);
    // Showing the report must not leave a job in the queue table.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), 0);

    fails = true;
    // The manager catches the exception and shows its text in capitals, accented letters included.
    // The dialog is expected before the key is pressed.
    vcltest::ExpectDialog("ARQUIVO DA NOTA NÃO ENCONTRADO");
    vcltest::PressKey(m.DBGrid1, VK_F2);
    // The hook refers to local variables of this test, so it is removed before they go out of
    // scope.
    A::NfceReportPreview() = {};
}

// The manager registered with the main window: its entry, the sale screen's fields and the queue
// program's signal open it in their modes.
TEST_F(ManagerOpening, RegisteredWithTheMainWindowInTheCallersModes)
{
    // The register of screens is shared by the whole program; clearing it makes sure that the
    // entries found below come from RegisterFiscalManager.
    PrincipalScreens::Reset();
    EXPECT_FALSE(PrincipalScreens::Available("TcadNFeF"));
    RegisterFiscalManager();
    ASSERT_TRUE(PrincipalScreens::Available("TcadNFeF"));
    ASSERT_TRUE(PrincipalScreens::Available("TcadNFeF.QRCODE"));
    dadosF->RegisterNumber = "01";
    // Created after the registration, with the manager's entry enabled.
    auto window = std::make_unique<TprincipalF>();
    EXPECT_TRUE(window->Image3->Enabled());

    // The form is seen only inside the callback, so its mode is copied here to be checked after
    // the call returns.
    struct {
        bool consulta = false;
        int tipo = -1;
    } seen;
    // Covers one opening, so it is called again before each one that shows the manager.
    auto expectManager = [&seen] {
        vcltest::ExpectModal<TcadNFeF>([&seen](TcadNFeF& m) {
            seen.consulta = m.ModoConsulta;
            seen.tipo = m.TipoNotaGerar;
            EXPECT_EQ(m.NotaGerar, -1); // consumed by the opening
        });
    };
    Doc(1, 7, "NF-E", "SIM", 1, 10);
    Doc(2, 8, "NFC-E", "", 1, 11);
    // The main menu's entry: browsing.
    vcltest::ExpectModal<TcadNFeF>([&seen](TcadNFeF& m) {
        seen.consulta = m.ModoConsulta;
        EXPECT_FALSE(vcltest::SavePng(&m, "fiscal-manager-from-main-window").isEmpty());
    });
    window->Image3Click(nullptr);
    EXPECT_TRUE(seen.consulta);
    // Nothing left pending means that the manager really came up, since otherwise the callback
    // would not have run.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);

    // The sale screen's "F10 - NF-e" on a sale whose NF-e was sent: shown, not generated.
    dadosF->ModeloDocFiscal = 0;
    dadosF->VendaDocFiscal = 7;
    // The sale screen leaves its request in shared fields: the model, the sale and this flag. With
    // the flag set the same model and sale are shown instead of generated.
    SalesScreens::FiscalManagerRequest().NotaExistente = true;
    expectManager();
    PrincipalScreens::Open("TcadNFeF", *window);
    EXPECT_TRUE(seen.consulta);
    EXPECT_EQ(seen.tipo, 0);

    // "F12 - NFC-e": generated; the issue dialog left without OK.
    dadosF->ModeloDocFiscal = 1;
    dadosF->VendaDocFiscal = 9;
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, TOTAL_LIQUIDO, BO_ORCAMENTO) VALUES (9, 9, 65, 10, 'N')");
    SalesScreens::FiscalManagerRequest().NotaExistente = false;
    // Two windows come up in this opening, the issue dialog and the manager itself, so both are
    // expected before Open.
    vcltest::ExpectModal<TcadNF_EmissorF>([](TcadNF_EmissorF&) {}, mrCancel);
    expectManager();
    PrincipalScreens::Open("TcadNFeF", *window);
    EXPECT_FALSE(seen.consulta);
    EXPECT_EQ(seen.tipo, 1);
    // With no sale left in the field, a later opening would not try to generate this one again.
    dadosF->VendaDocFiscal = -1;

    // The queue program's signal after the manager's hand-off: the receipt is drawn here.
    VirtualReceiptPrinter();
    // Sets a non-fiscal printer and the virtual NFC-e printer, the combination that leads to the
    // direct receipt rather than the report.
    st.Exec(
        "UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMPRESSORA_NFISCAL, ECF_IMPRESSORA_NFCE) VALUES "
        "(1, '1', 'EPSON', 'TERMICA') MATCHING (ECF_CODIGO)");
    dadosF->ReopenECF();
    st.Exec(
        "INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, TOTAL_LIQUIDO, BO_ORCAMENTO, NOTA_CHAVE_NFE) VALUES (30, 30, 65, "
        "10, 'N', '43241211222333000181650010000012341000012345')");
    st.Exec(
        "INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_TRANSMITIDA, NFE_PROTOCOLO, "
        "NFE_RECIBO, NFE_QRCODE, COD_EMPRESA) VALUES (9, 30, 'NFC-E', CURRENT_TIMESTAMP, 'SIM', '135240000099999', "
        "'14/12/2024 09:05:07', 'https://exemplo.test/qr?p=30', 1)");
    // The static field names the sale to print and outlives this test, which is why it is put back
    // to -1 below.
    TcadNFeF::NotaFiscalAtual = 30;
    // The flag is the hand-off to the main window's timer, which opens no manager window here but
    // prints the receipt itself.
    PrincipalServices(*window).ManagerPrintRequest = true;
    const QString antes = Printer().LastJobFile();
    window->timerNFCE->SetEnabled(true);
    vcltest::FireTimer(window->timerNFCE);
    // The tick uses up the request, so the same receipt is not printed again on the next one.
    EXPECT_FALSE(PrincipalServices(*window).ManagerPrintRequest);
    const QString pdf = Printer().LastJobFile();
    ASSERT_NE(pdf, antes);
    // Only the document of sale 30 has this protocol, so the sale was taken from NotaFiscalAtual.
    EXPECT_TRUE(RunTool("pdftotext", {"-layout", pdf, "-"}).contains("PROTOCOLO DE AUTORIZACAO:135240000099999"));
    TcadNFeF::NotaFiscalAtual = -1;
    // The window goes before the register of screens that it was opened with is cleared.
    window.reset();
    PrincipalScreens::Reset();
}

} // namespace manager_opening_test
