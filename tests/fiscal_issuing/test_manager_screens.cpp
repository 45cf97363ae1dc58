// The manager and the issue dialog on a station, driven offscreen: the list of a registry with a
// row of each state (colours, buttons, "Somar", keys, the date and "Pendentes" searches, the
// statement file), the issue dialog's defaults, keys, dates and answers, its registration with
// the sale screen, and the pictures of both.

#include "core/controls/TFlatEditUnit.h"
#include "fiscal/issuing/SaleIssueDialog.h"
#include "fiscal/issuing/cadNF_EmissorU.h"
#include "fiscal/issuing/cadNFeU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "sales/SalesScreens.h"
#include "tests/support/Station.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>

namespace {

// The clock each test runs under. Expected values further down derive from it: the "20/05/24
// 09:15" issue date, the May 2024 range of "Pendentes", and the 5 days left of a CND that ends on
// 25/05/2024.
const rtl::TDateTime kToday = rtl::EncodeDate(2024, 5, 20) + rtl::EncodeTime(9, 15, 0, 0);

// Each test gets its own station with company 1 positioned. The manager is a member rather than a
// local of the test so that Row() can reach its query. Tests insert their data first and call
// Manager() afterwards.
class FiscalScreens : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        // The clock is set on the class, not on one edit, so it holds for the edits of whatever
        // form is opened later and has to be taken back in TearDown().
        TCustomFlatEdit::SetClock([] { return kToday; });
        Company("12.345.678/0001-95");
    }
    // The edit clock and the sale screen's hand-over outlive the fixture. Both are emptied here so
    // that the next test does not inherit a fixed date or a registered dialog. The base class is
    // torn down last.
    void TearDown() override
    {
        TCustomFlatEdit::SetClock({});
        SalesScreens::TransportHandOver() = {};
        vcltest::TScreenTest::TearDown();
    }
    // Writes company 1 and makes the data module read it again. The statement replaces an existing
    // row, so a test may call this a second time to change the CNPJ after SetUp() has already
    // stored one.
    void Company(const QString& cnpj)
    {
        st.Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ) VALUES (1, 'MATRIZ LTDA', "
                "'MATRIZ', ?) MATCHING (COD_EMPRESA)",
                {cnpj});
        dadosF->CompanyCode = 1;
        // Without closing the query first, a second call could leave the data module on the row
        // read before the update.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
    }
    // A sale with one line worth `value` (0: no line), and its document row.
    void Doc(int code, const QString& modelo, const QString& validada, const QString& transmitida,
             const QString& cancelada, const QString& erro, double value, int day = 10)
    {
        // A value of 0 is stored as NULL, not as zero. "Somar" depends on the difference: a NULL
        // total is left out of its count.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, TOTAL_LIQUIDO, BO_ORCAMENTO) VALUES (?, ?, 55, ?, 'N')",
                {code, code, value > 0 ? QVariant(value) : QVariant()});
        // The code serves as sale number, document code and minute of the issue time, so it must
        // stay between 0 and 59. Doc(3, ..., 13) is issued on 13/05/2024 at 08:03.
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_VALIDADA, "
                "NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ERRO, COD_EMPRESA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)",
                {code, code, modelo, QDateTime(QDate(2024, 5, day), QTime(8, code)), validada, transmitida, cancelada,
                 erro});
    }
    // One row for each state the manager tells apart. The tests count on the details: the values
    // add up to 150, each row has a day of its own, and all the days fall in May 2024. Changing or
    // adding a row changes the counts expected by the searches.
    void Registry()
    {
        Doc(1, "NF-E", "SIM", "SIM", "NÃO", "TRANSMITIDA COM SUCESSO", 100, 15);
        Doc(2, "NF-E", "SIM", "SIM", "SIM", "CANCELADA", 30, 14);
        Doc(3, "NFC-E", "SIM", "NÃO", "NÃO", "REJEICAO: DUPLICIDADE DE NF-E", 20, 13);
        Doc(4, "NFC-E", "NÃO", "NÃO", "NÃO", "FILA TRANSMISSÃO", 0, 12);
        Doc(5, "NF-E", "NÃO", "", "NÃO", "", 0, 11);
        Doc(6, "MDF-E", "SIM", "SIM", "NÃO", "TRANSMITIDA COM SUCESSO", 0, 9);
        Doc(7, "MDF-E", "SIM", "SIM", "NÃO", "ENCERRADA COM SUCESSO", 0, 8);
    }
    // Builds and shows the form over whatever the database holds at that moment. The fixture keeps
    // ownership; a second call destroys the earlier form, and references to it with it.
    TcadNFeF& Manager()
    {
        manager = std::make_unique<TcadNFeF>(nullptr, st.db->Database());
        vcltest::ShowForm(manager.get());
        return *manager;
    }
    // Moves the list's current record, which the buttons then follow. Manager() must have run
    // before. A failed assertion here only leaves this helper: the test is marked as failed but
    // goes on with the row it was on.
    void Row(int code) { ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", code)); }

    // Declared before the manager because members are destroyed in reverse order: the form, which
    // works on the station's database, goes first.
    TStation st;
    std::unique_ptr<TcadNFeF> manager;
};

TEST_F(FiscalScreens, ManagerRowsColoursAndButtons)
{
    Registry();
    TcadNFeF& m = Manager();
    EXPECT_EQ(m.Caption(), "Gerenciador de Notas Fiscais");
    ASSERT_TRUE(m.qryNFE->Active());
    EXPECT_EQ(m.qryNFE->RecordCount(), 7);
    EXPECT_EQ(m.DBGrid1->Columns(0)->FieldName(), "NFE_DATA_EMI");
    EXPECT_EQ(m.DBGrid1->Columns(6)->Width(), 87);
    EXPECT_EQ(m.qryNFE->FieldByName("VALOR")->DisplayFormat, "###,###,##0.00");
    EXPECT_EQ(m.lblTotal->Caption(), "R$ 0,00");
    EXPECT_EQ(m.cbEmpresa->Items()[0], "TODAS");
    EXPECT_EQ(m.cbEmpresa->Items()[1], "MATRIZ LTDA");
    // The two company lists run in parallel: the entry at index 1 here is the code of the name at
    // index 1 in cbEmpresa.
    EXPECT_EQ(m.cbEmpresaCod->Items()[1], "1");

    // What the manager must show with the row of that code current. An empty Colour means that
    // RowColor() returns no colour at all, which is not the same as one of the named colours.
    struct TCase {
        int Code;
        std::optional<int> Colour;
        const char* Print;
        const char* Transmit;
        bool TransmitOn, CancelOn;
    };
    using namespace cadNFeRules;
    // Rows 6 and 7 carry the same flags and differ only in their outcome text: "ENCERRADA COM
    // SUCESSO" is what takes "Encerrar" and the cancel button away. Row 2 was sent and then
    // cancelled, so it takes the pending colour yet still prints instead of previewing. Row 5 has
    // an empty sent flag rather than "NÃO" and gets neither a colour nor a transmit button.
    const TCase cases[] = {
        {1, kTransmitida, "F2 - Imprimir", "F4 - Transmitir", false, true},
        {2, kPendente, "F2 - Imprimir", "F4 - Transmitir", false, false},
        {3, kPendente, "F2 - Pré Visualizar", "F4 - Transmitir", true, false},
        {4, kAguardando, "F2 - Pré Visualizar", "F4 - Transmitir", true, false},
        {5, std::nullopt, "F2 - Pré Visualizar", "F4 - Transmitir", false, false},
        {6, kTransmitida, "F2 - Imprimir", "F4 - Encerrar", true, true},
        {7, kTransmitida, "F2 - Imprimir", "F4 - Transmitir", false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        Row(c.Code);
        // RecNo() counts from 1 and RowColor() from 0, hence the subtraction.
        EXPECT_EQ(m.RowColor(m.qryNFE->RecNo() - 1), c.Colour);
        EXPECT_EQ(m.btnImprimir->Caption(), QString::fromUtf8(c.Print));
        EXPECT_EQ(m.btnTransmitir->Caption(), c.Transmit);
        EXPECT_EQ(m.btnTransmitir->Enabled(), c.TransmitOn);
        EXPECT_EQ(m.btnCancelar->Enabled(), c.CancelOn);
    }
    Row(6);
    // On an MDF-E, F3 and F6 do something else and their captions say so. Going back to row 1
    // checks that the usual F3 caption returns.
    EXPECT_EQ(m.btnValidar->Caption(), "F3 - Incluir Condutor");
    EXPECT_EQ(m.btnExcluir->Caption(), "F6 - Incluir Chave");
    Row(1);
    EXPECT_EQ(m.btnValidar->Caption(), "F3 - Validar");
    m.DBGrid1->SetFocus();
    vcltest::SavePng(&m, "gerenciador-notas-fiscais");

    // "Somar": rows without a value are not counted.
    m.btnSomar->Click();
    // Three of the seven rows have a value: 100 + 30 + 20 = 150. The cancelled sale of 30 is part
    // of the sum.
    EXPECT_EQ(m.lblTotal->Caption(), "Qtde:3 150,00");

    // Double click shows the last outcome.
    Row(3);
    vcltest::ExpectDialog("REJEICAO: DUPLICIDADE DE NF-E");
    m.DBGrid1DblClick(m.DBGrid1);
}

TEST_F(FiscalScreens, ManagerKeys)
{
    Registry();
    TcadNFeF& m = Manager();
    Row(3); // transmit enabled
    ASSERT_TRUE(m.btnTransmitir->Enabled());
    // The grid handles F4 as transmit, so Alt+F4 must be told apart from it. Row 3 is used because
    // its transmit button is enabled: were Alt ignored, the document would be sent.
    vcltest::PressKey(m.DBGrid1, VK_F4, {ssAlt});
    EXPECT_FALSE(m.isVisible()); // closed, nothing sent
    EXPECT_TRUE(vcltest::ShownDialogs().empty());

    // Closing only hid the form, so the same object can be shown again with its list.
    vcltest::ShowForm(&m);
    Row(3); // an NFC-e at a station without printers: its report is not built yet
    vcltest::ExpectDialog("ainda não está disponível");
    vcltest::PressKey(m.DBGrid1, VK_F2);
    Row(5);                              // nothing to transmit
    vcltest::PressKey(m.DBGrid1, VK_F4); // disabled: nothing
    // The count runs over the whole test. It is still 1, from the F2 above, which shows that F4 on
    // row 5 opened nothing.
    EXPECT_EQ(vcltest::ShownDialogs().size(), 1u);

    // Ctrl+Delete in the grid deletes only while "F6 - Excluir" is enabled.
    vcltest::PressKey(m.DBGrid1, VK_DELETE, {ssCtrl});
    EXPECT_EQ(vcltest::ShownDialogs().size(), 1u);
    Row(4);
    ASSERT_TRUE(m.btnExcluir->Enabled());
    // The answer is no, so row 4 survives. The F3 and F4 steps below need it.
    vcltest::ExpectDialog("Tem certeza que deseja EXCLUIR? ", mrNo);
    vcltest::PressKey(m.DBGrid1, VK_DELETE, {ssCtrl});
    EXPECT_EQ(vcltest::ShownDialogs().size(), 2u);

    // Esc and Enter in the type group move to the dates.
    m.rgTipo->SetFocus();
    vcltest::PressKey(m.rgTipo, VK_ESCAPE);
    EXPECT_TRUE(m.edtDataFim->Focused());
    m.rgTipo->SetFocus();
    vcltest::PressKey(m.rgTipo, VK_RETURN);
    EXPECT_TRUE(m.edtDataIni->Focused());
    // Esc in the type group moved the focus and did not close the form.
    EXPECT_TRUE(m.isVisible());

    m.rgTipo->SetItemIndex(cadNFeRules::tnNFCe);
    EXPECT_EQ(m.btnGerar->Caption(), "Gerar NFC-e");
    m.rgTipo->SetItemIndex(0);
    EXPECT_EQ(m.btnGerar->Caption(), "Gerar NF-e");

    // F3 on an NFC-e the queue program kept no file of: its reason is shown and stays (the failure
    // to read a file of no name replaced it).
    Row(4);
    ASSERT_TRUE(m.btnValidar->Enabled());
    vcltest::ExpectDialog("NOTA SEM ARQUIVO PARA VALIDAR: FILA TRANSMISSÃO");
    vcltest::PressKey(m.DBGrid1, VK_F3);
    EXPECT_TRUE(
        vcltest::ShownTexts().join("|").contains(QString::fromUtf8("F4 - Transmitir a entrega de novo à fila.")))
        << vcltest::ShownTexts().join("|").toStdString();
    vcltest::Verify();
    // Read from the table, not from the list, to prove that the stored reason itself was left
    // alone.
    EXPECT_EQ(st.Value("SELECT NFE_ERRO FROM CAD_NFE WHERE NFE_CODIGO = 4").toString().toStdString(),
              "FILA TRANSMISSÃO");

    // F4, as the message says: the queue program gets the job, and the row is shown again once it
    // has sent the document (the job gone and the sale's row replaced).
    ASSERT_TRUE(m.btnTransmitir->Enabled());
    vcltest::PressKey(m.DBGrid1, VK_F4);
    // The job's type followed by its sale number: "Ë" and 4. The comparison also fails if no job
    // was written.
    EXPECT_EQ(st.Value("SELECT FILA_TIPO || FILA_NOTAFISCAL FROM CAD_FILA").toString(), "Ë4");
    EXPECT_FALSE(m.btnTransmitir->Enabled());
    // The timer looks for the job. While it is still in CAD_FILA the timer keeps running, and the
    // transmit button stays off so that the document is not queued twice.
    vcltest::FireTimer(m.tmrFila);
    EXPECT_TRUE(m.tmrFila->Enabled()) << "o trabalho ainda espera";
    // From here the test plays the queue program: it removes the job and puts document 40 in the
    // place of document 4, both for sale 4. The code changes, so looking for the old code alone
    // would not find the row again.
    st.Exec("DELETE FROM CAD_FILA");
    st.Exec("DELETE FROM CAD_NFE WHERE NFE_CODIGO = 4");
    st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_VALIDADA, "
            "NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ERRO, NFE_CAMINHO, COD_EMPRESA) VALUES (40, 4, 'NFC-E', ?, 'SIM', "
            "'SIM', 'NÃO', 'TRANSMITIDA COM SUCESSO', 'c:\\rivurudi\\mirav\\nfe\\40.xml', 1)",
            {QDateTime(QDate(2024, 5, 12), QTime(8, 4))});
    // With the job gone, this tick stops the timer and reads the list again. The current row must
    // now be document 40, already sent, which leaves nothing to transmit.
    vcltest::FireTimer(m.tmrFila);
    EXPECT_FALSE(m.tmrFila->Enabled());
    EXPECT_EQ(m.qryNFE->FieldByName("NFE_CODIGO")->AsInteger(), 40);
    EXPECT_EQ(m.qryNFE->FieldByName("NFE_TRANSMITIDA")->AsString(), "SIM");
    EXPECT_FALSE(m.btnTransmitir->Enabled());
}

TEST_F(FiscalScreens, ManagerPrintsOfNfeRows)
{
    Registry();
    st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMPRESSORA_NFISCAL, ECF_IMPRESSORA_NFCE) "
            "VALUES (1, '1', "
            "'EPSON', 'ELGIN I9') MATCHING (ECF_CODIGO)");
    // The register is "01" here and '1' in CAD_ECF, and the two must still match. The number is
    // set before the query is reopened, and the job written below carries the table's '1'.
    dadosF->RegisterNumber = "01";
    dadosF->ReopenECF();
    dadosF->UserLogin = "ANA";
    TcadNFeF& m = Manager();

    // Both printers: the queue program prints the receipt here, nothing else happens.
    Row(3);
    vcltest::PressKey(m.DBGrid1, VK_F2);
    EXPECT_TRUE(vcltest::ShownDialogs().empty());
    EXPECT_TRUE(m.AguardaImpressaoNFCe);
    // One string for all jobs: type E, print only S, register 1, user ANA, sale 3. LIST would join
    // a second job with a comma, so the comparison also proves that there is just one.
    EXPECT_EQ(
        st.Value("SELECT LIST(FILA_TIPO || FILA_SOIMPRIME || ECF_NRCAIXA || FILA_USUARIO || FILA_NOTAFISCAL) FROM "
                 "CAD_FILA")
            .toString()
            .toStdString(),
        "ES1ANA3");

    // "F8 - IMP. A4" never goes through the queue program.
    vcltest::ExpectDialog("ainda não está disponível");
    m.btnImpA4->Click();
    // Still the one job from F2: the A4 button added none.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), 1);

    // An NF-e that cannot be printed (here: no fiscal data module on this station) says why and
    // offers no e-mail.
    Row(5);
    vcltest::ExpectDialog("O MÓDULO FISCAL NÃO FOI INICIADO.");
    vcltest::PressKey(m.DBGrid1, VK_F2);
    // One dialog from the A4 button and one from this F2. An offer to send an e-mail would have
    // been the third.
    EXPECT_EQ(vcltest::ShownDialogs().size(), 2u);
}

TEST_F(FiscalScreens, ManagerSearches)
{
    Registry();
    TcadNFeF& m = Manager();
    // End before start: the message, and the list stays closed.
    m.edtDataIni->SetText("12/05/24");
    m.edtDataFim->SetText("11/05/24");
    vcltest::ExpectDialog("Data final deve ser maior ou igual a data inicial!");
    m.btnPesquisar->Click();
    // The list was open when the form was shown, so a refused search closes it rather than leaving
    // rows that do not match the dates on screen.
    EXPECT_FALSE(m.qryNFE->Active());

    // "Pendentes" with empty dates: this month, and F12 only with rows.
    m.edtDataIni->SetText(cadNFeRules::kEmptyDate);
    m.edtDataFim->SetText(cadNFeRules::kEmptyDate);
    m.rgTipo->SetItemIndex(cadNFeRules::tnPendentes);
    m.btnPesquisar->Click();
    // The search fills in the first and last day of the clock's month, with a four-digit year. The
    // calendar further down writes a two-digit one.
    EXPECT_EQ(m.edtDataIni->Text(), "01/05/2024");
    EXPECT_EQ(m.edtDataFim->Text(), "31/05/2024");
    EXPECT_EQ(m.qryNFE->RecordCount(), 1); // the refused NFC-e
    EXPECT_TRUE(m.btnTransmitirP->Enabled());
    // Row 3 was the only pending document. Marking it as sent and refreshing with the same filters
    // leaves an empty list, the case in which no current row can decide the buttons.
    st.Exec("UPDATE CAD_NFE SET NFE_TRANSMITIDA = 'SIM' WHERE NFE_CODIGO = 3");
    m.btnAtualizar->Click();
    EXPECT_EQ(m.qryNFE->RecordCount(), 0);
    EXPECT_FALSE(m.btnTransmitirP->Enabled());
    EXPECT_EQ(m.btnImprimir->Caption(), "F2 - Pré Visualizar");
    EXPECT_FALSE(m.btnExcluir->Enabled());

    // A customer filter reaches the statement file by name only.
    m.btnLimpar->Click();
    EXPECT_EQ(m.rgTipo->ItemIndex(), 0);
    EXPECT_EQ(m.edtDataIni->Text(), cadNFeRules::kEmptyDate);
    vcltest::Type(m.edtCliente, "davila");
    m.btnPesquisar->Click();
    QFile f(win::MapPath("c:\\rivurudi\\busca.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString statement = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(statement.contains(":pCliente"));
    EXPECT_FALSE(statement.contains("davila"));

    // Letters never reach the number filters; a day of the calendar searches that day.
    vcltest::Type(m.edtVenda, "1a2");
    EXPECT_EQ(m.edtVenda->Text(), "12");
    // Both filters must be emptied before the calendar search: sale 12 and customer "davila" match
    // nothing in the registry and would hide the row of that day.
    m.edtVenda->SetText("");
    m.edtCliente->SetText("");
    m.MonthCalendar1->SetDate(rtl::EncodeDate(2024, 5, 13));
    m.MonthCalendar1Click(m.MonthCalendar1);
    EXPECT_EQ(m.edtDataIni->Text(), "13/05/24");
    // Only document 3 was issued on 13/05/2024.
    EXPECT_EQ(m.qryNFE->RecordCount(), 1);
}

// The same fixture under another name, so that the dialog's tests form their own group.
class IssueDialog : public FiscalScreens {};

TEST_F(IssueDialog, DefaultsKeysAndDates)
{
    dadosF->FiscalSeries = 3;
    TcadNF_EmissorF d;
    // Set before the form is shown, because showing it fills the issue date only when it is blank.
    // The exit date, not set here, becomes today.
    d.FlatEdit10->SetText("10/05/24 14:30"); // the caller's issue date stays
    vcltest::ShowForm(&d);
    EXPECT_EQ(d.Caption(), "Nº NF");
    EXPECT_EQ(d.width(), 454);
    EXPECT_EQ(d.suiEdit4->Text(), "3");
    EXPECT_EQ(d.FlatEdit10->Text(), "10/05/24 14:30");
    EXPECT_EQ(d.FlatEdit1->Text(), "20/05/24"); // today
    EXPECT_TRUE(d.CheckBox1->Checked());
    EXPECT_TRUE(d.CheckBox3->Checked());
    EXPECT_FALSE(d.CheckBox4->Enabled());
    EXPECT_EQ(d.suiEdit3->Items()[0], "TODOS");
    EXPECT_FALSE(d.Label8->Visible());

    vcltest::Type(d.suiEdit1, "12a3-");
    // The box already holds the default series 3; without clearing it the typed digits would join
    // that one.
    d.suiEdit4->SetText("");
    vcltest::Type(d.suiEdit4, "x3y1");
    EXPECT_EQ(d.suiEdit1->Text(), "123");
    EXPECT_EQ(d.suiEdit4->Text(), "31");

    // Leaving either date box keeps the exit date on or after the issue date.
    for (TFlatEdit* left : {d.FlatEdit1, d.FlatEdit10}) {
        left->SetFocus();
        // One day before the issue date of 10/05/24 14:30. The correction comes when the focus
        // leaves the box, so the text is set while it has the focus and the next line moves it
        // away.
        d.FlatEdit1->SetText("09/05/24");
        d.suiEdit1->SetFocus();
        EXPECT_EQ(d.FlatEdit1->Text(), "10/05/24") << left->Name().toStdString();
    }
    d.FlatEdit1->SetText("11/05/24");
    d.FlatEdit1->SetFocus();
    d.suiEdit1->SetFocus();
    // An exit date after the issue date is left as typed.
    EXPECT_EQ(d.FlatEdit1->Text(), "11/05/24");

    // Enter and Esc in the nature list.
    d.suiEdit3->SetFocus();
    vcltest::PressKey(d.suiEdit3, VK_RETURN);
    EXPECT_TRUE(d.CheckBox1->Focused());
    d.suiEdit3->SetFocus();
    vcltest::PressKey(d.suiEdit3, VK_ESCAPE);
    EXPECT_TRUE(d.FlatEdit1->Focused());
    vcltest::SavePng(&d, "emissor-nf");

    // Starts as true so that the test can see OK turn it off.
    dadosF->IssueDialogCancelled = true;
    d.CheckBox1->SetChecked(false);
    d.suiButton1->Click();
    EXPECT_TRUE(d.Confirmed);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(dadosF->IssueDialogCancelled);
    // The flag is the reverse of the box: unchecking CheckBox1 sets it.
    EXPECT_TRUE(dadosF->NoApproxTaxes);
    EXPECT_EQ(dadosF->IssueDateTimeText, "10/05/24 14:30");
    EXPECT_EQ(dadosF->ExitDateText, "11/05/24");
    EXPECT_EQ(dadosF->IssueSeriesText, "31");
    EXPECT_EQ(dadosF->IssueKeyText, "");
    EXPECT_EQ(dadosF->IssueNumber, 123);
}

TEST_F(IssueDialog, PresetByTheBuilderWithTheCndWarning)
{
    // The warning's date is read out of the free text of the remark: from 20/05 to 25/05/2024 are
    // 5 days. The company's CRT puts the Simples text in front of that remark, on a line of its
    // own.
    st.Exec("UPDATE EMPRESA SET CRT = '1 - SIMPLES NACIONAL', EMPRESA_OBSPROCON = ? WHERE COD_EMPRESA = 1",
            {QStringLiteral("PROCON MT - CND VALIDADE 25/05/2024")});
    // Too long on purpose. The dialog shows it in capitals, cut to 57 characters plus "...", 60 in
    // all.
    st.Exec("INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP) VALUES ('5102', ?)", {QString(70, QChar('v'))});
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO) VALUES (40, 40, 'N')");
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_CFOP) VALUES (40, 1, '5102')");
    const issuing::TIssuePresets p = issuing::IssuePresets(*st.db->Database(), 1, 40, false, 1, kToday);
    EXPECT_EQ(p.Number, 1);
    EXPECT_TRUE(p.FiscalRemark.startsWith(issuing::sale::kSimplesText + "\r\nPROCON MT"));
    EXPECT_EQ(p.Cnd.Days, 5);
    EXPECT_TRUE(p.Cnd.Red);

    TcadNF_EmissorF d;
    // Comes before the form is shown, so that the preset issue date is already there and is kept.
    issuing::PresetIssueDialog(d, p, kToday);
    vcltest::ShowForm(&d);
    EXPECT_TRUE(d.Label8->Visible());
    EXPECT_EQ(d.Label8->Caption(), QStringLiteral("ATENÇÃO FALTAM 5 DIA(S) PARA VENCER SUA CND"));
    EXPECT_EQ(d.Label8->Font().Color(), clRed);
    EXPECT_EQ(d.suiEdit1->Text(), "1");
    EXPECT_EQ(d.suiEdit2->Text(), "5102");
    EXPECT_EQ(d.suiEdit3->Text(), QString(57, QChar('V')) + "...");
    EXPECT_EQ(d.FlatEdit10->Text(), "20/05/24 09:15");
    vcltest::SavePng(&d, "emissor-nf-preset-cnd");

    d.suiButton1->Click();
    // OK hides the dialog without destroying it, so the answers can still be read from its
    // controls.
    const issuing::TIssueAnswers a = issuing::IssueAnswersFrom(d);
    EXPECT_TRUE(a.Confirmed);
    EXPECT_EQ(a.Number, 1);
    // The answer is the text of the box, so the shortened nature is what goes on, not the 70
    // characters of the table.
    EXPECT_EQ(a.Nature, QString(57, QChar('V')) + "...");
    EXPECT_TRUE(a.FiscalRemark.endsWith("VALIDADE 25/05/2024"));
    EXPECT_EQ(rtl::DateOf(a.IssueDateTime), rtl::DateOf(kToday));
}

// Shift and Ctrl held in the dialog show the mode the document would be built in, only when the
// company allows the keyboard modes; OK records the keys held.
TEST_F(IssueDialog, HeldKeysShowTheModeOnlyWhenTheCompanyAllowsIt)
{
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, BO_ORCAMENTO) VALUES (40, 40, 'N')");
    // Sends the key straight to the widget. The event can live on the stack because sendEvent()
    // returns only after it has been handled. The release is sent without modifiers, as the key is
    // no longer down.
    auto hold = [](QWidget* w, int key, Qt::KeyboardModifiers mods, bool press) {
        QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, mods);
        QCoreApplication::sendEvent(w, &e);
    };
    // The percentage matters only to Ctrl: with "30" it shows the reduced mode, and with an empty
    // text it shows the same mode as Shift. A company with "N" or with NULL shows no mode,
    // whatever the percentage.
    const struct {
        const char* modes;
        const char* reduced;
        int key;
        Qt::KeyboardModifiers mods;
        const char* shown; // empty: no mode line
    } cases[] = {
        {"S", "", Qt::Key_Shift, Qt::ShiftModifier, "MODO: PREÇO PROMOCIONAL"},
        {"S", "", Qt::Key_Control, Qt::ControlModifier, "MODO: PREÇO PROMOCIONAL"},
        {"S", "30", Qt::Key_Control, Qt::ControlModifier, "MODO: 30% DO VALOR VENDIDO"},
        {"S", "30", Qt::Key_Shift, Qt::ShiftModifier, "MODO: PREÇO PROMOCIONAL"},
        {"N", "30", Qt::Key_Shift, Qt::ShiftModifier, ""},
        {nullptr, "", Qt::Key_Control, Qt::ControlModifier, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.modes ? c.modes : "null") + "/" + c.reduced + "/" + std::to_string(c.key));
        // The null entry is written as a real NULL, to cover a company on which the setting was
        // never filled in. The update comes before the presets are read for this round's dialog.
        st.Exec(
            "UPDATE EMPRESA SET EMPRESA_NFE_MODOS_TECLADO = ?, ANEXOII_SECAOI_TANELAI_DESC = ? WHERE COD_EMPRESA = 1",
            {c.modes ? QVariant(QString(c.modes)) : QVariant(), QString(c.reduced)});
        TcadNF_EmissorF d;
        issuing::PresetIssueDialog(d, issuing::IssuePresets(*st.db->Database(), 1, 40, false, 1, kToday), kToday);
        vcltest::ShowForm(&d);
        d.suiEdit1->SetText("5");
        d.suiEdit1->SetFocus();
        EXPECT_FALSE(d.lblModo->Visible());
        hold(d.suiEdit1->Widget(), c.key, c.mods, true);
        EXPECT_EQ(d.lblModo->Visible(), *c.shown != 0);
        if (*c.shown) {
            EXPECT_EQ(d.lblModo->Caption(), QString::fromUtf8(c.shown));
            vcltest::SavePng(&d, "emissor-nf-modo");
        }
        hold(d.suiEdit1->Widget(), c.key, {}, false);
        EXPECT_FALSE(d.lblModo->Visible());
        // Pressed again and held through OK: the answers carry the key.
        hold(d.suiEdit1->Widget(), c.key, c.mods, true);
        d.suiButton1->Click();
        const issuing::TIssueAnswers a = issuing::IssueAnswersFrom(d);
        // The keys are recorded in all the cases, including the two where the company does not
        // allow the modes. The answers alone therefore do not tell whether a mode applies.
        EXPECT_EQ(a.Shift, c.key == Qt::Key_Shift);
        EXPECT_EQ(a.Ctrl, c.key == Qt::Key_Control);
    }
}

TEST_F(IssueDialog, ContingencyJustificationAskedUntilLongEnough)
{
    QString j;
    vcltest::ExpectInput("Justificativa", "curta");
    // "curta" has 5 characters, so the message appears and the question is asked again. The second
    // text is long enough and comes back without its outer spaces.
    vcltest::ExpectDialog("pelo menos 15 caracteres");
    vcltest::ExpectInput("Justificativa", "  Sem conexão com a Sefaz desde cedo ");
    EXPECT_TRUE(issuing::AskContingencyJustification(j));
    EXPECT_EQ(j, QStringLiteral("Sem conexão com a Sefaz desde cedo"));
    // Cancelling ends the questions at once, with no message about the length.
    vcltest::ExpectInput("Justificativa", "", mrCancel);
    EXPECT_FALSE(issuing::AskContingencyJustification(j));
}

TEST_F(IssueDialog, PersonCnpjEmptyNumberAndClosingWithoutOk)
{
    // A person's number of 11 digits instead of a company's 14. Showing the dialog then unchecks
    // CheckBox1 even though the caller had checked it.
    Company("123.456.789-09");
    TcadNF_EmissorF d;
    d.CheckBox1->SetChecked(true);
    vcltest::ShowForm(&d);
    EXPECT_FALSE(d.CheckBox1->Checked());
    EXPECT_EQ(d.FlatEdit10->Text(), "20/05/24 09:15"); // blank: now

    // No number: the conversion error, and the dialog stays open.
    dadosF->IssueDialogCancelled = true;
    vcltest::ExpectDialog("não é um valor inteiro válido");
    // The number is converted on closing, not only on OK. A failed conversion therefore also keeps
    // the dialog open for someone who just wants to leave it.
    d.Close();
    EXPECT_TRUE(d.isVisible());
    d.suiEdit1->SetText("77");
    d.Close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.Confirmed);
    // Set to true above and left so: only OK clears it. The number is stored even without OK, so a
    // caller must look at the flag before using it.
    EXPECT_TRUE(dadosF->IssueDialogCancelled);
    EXPECT_EQ(dadosF->IssueNumber, 77);
}

TEST_F(IssueDialog, SaleScreenHandOver)
{
    RegisterIssueDialog();
    auto& handOver = SalesScreens::TransportHandOver();
    // Registration fills a slot shared with the sale screen, which reaches the dialog through this
    // function alone.
    ASSERT_TRUE(handOver.Emissor);
    EXPECT_TRUE(bool(handOver));

    // The request works in both directions: its fields preset the dialog, and after OK the number
    // and issue date are written back into it.
    SalesScreens::TEmissorRequest cte;
    cte.Numero = "15";
    cte.DataEmissao = QDateTime(QDate(2024, 5, 18), QTime(10, 0));
    cte.Cfop = "5353";
    cte.Natureza = "PRESTACAO DE SERVICO";
    // Queued before the call because Emissor() blocks while the dialog is open. The function runs
    // inside that wait and has to close the dialog itself, here with OK.
    vcltest::ExpectModal<TcadNF_EmissorF>([](TcadNF_EmissorF& d) {
        EXPECT_EQ(d.suiEdit1->Text(), "15");
        EXPECT_EQ(d.suiEdit2->Text(), "5353");
        EXPECT_EQ(d.suiEdit3->Text(), "PRESTACAO DE SERVICO");
        EXPECT_FALSE(d.CheckBox1->Checked());
        d.suiEdit1->SetText("16");
        d.FlatEdit10->SetText("19/05/24 11:45");
        d.suiButton1->Click();
    });
    EXPECT_TRUE(handOver.Emissor(cte));
    EXPECT_EQ(cte.Numero, "16");
    EXPECT_EQ(cte.DataEmissao, QDateTime(QDate(2024, 5, 19), QTime(11, 45)));

    SalesScreens::TEmissorRequest mdfe;
    mdfe.Mdfe = true;
    mdfe.Numero = "4";
    mdfe.DataEmissao = QDateTime(QDate(2024, 5, 18), QTime(10, 0));
    vcltest::ExpectModal<TcadNF_EmissorF>(
        [](TcadNF_EmissorF& d) {
            // An MDF-E has its exit date and suiEdit6 switched off, and CheckBox4, disabled in the
            // plain dialog, switched on.
            EXPECT_FALSE(d.FlatEdit1->Enabled());
            EXPECT_FALSE(d.suiEdit6->Enabled());
            EXPECT_TRUE(d.CheckBox4->Enabled());
        },
        mrCancel);
    EXPECT_FALSE(handOver.Emissor(mdfe)); // closed without OK
}

// What a build leaves on the data module for the callers that read it afterwards.
TEST_F(FiscalScreens, BuildStateOnTheDataModule)
{
    // Only a finished build keeps the current sale, 501; each other outcome leaves -1. The flag
    // for a missing fiscal product belongs to its own outcome and stays off for the missing
    // accountant's city.
    const struct {
        bool confirmed;
        issuing::TBuildOutcome outcome;
        bool noFiscalProduct;
        int notaFiscalAtual;
    } cases[] = {{true, issuing::TBuildOutcome::Built, false, 501},
                 {true, issuing::TBuildOutcome::NoFiscalProduct, true, -1},
                 {true, issuing::TBuildOutcome::NoAccountantCity, false, -1},
                 {false, issuing::TBuildOutcome::Cancelled, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.outcome));
        // Put back in each round, because the previous case may have left -1 and a set discount
        // flag.
        dadosF->NotaFiscalAtual = 501;
        dadosF->DiscountOnNote = false;
        issuing::TIssueAnswers a;
        a.Confirmed = c.confirmed;
        // Asked for in every case, yet it reaches the data module only when the dialog was
        // confirmed: the cancelled case leaves it false.
        a.DiscountOnNote = true;
        issuing::TBuildResult r;
        r.Outcome = c.outcome;
        r.TxtLines = {"NOTAFISCAL|1|"};
        issuing::RecordBuildState(*dadosF, a, r);
        EXPECT_EQ(dadosF->IssueDialogConfirmed, c.confirmed);
        EXPECT_EQ(dadosF->DiscountOnNote, c.confirmed);
        EXPECT_EQ(dadosF->NoFiscalProduct, c.noFiscalProduct);
        EXPECT_EQ(dadosF->NotaFiscalAtual, c.notaFiscalAtual);
        // The lines are handed over whatever the outcome, even for a cancelled build.
        EXPECT_EQ(dadosF->FiscalTxtLines, QStringList{"NOTAFISCAL|1|"});
    }
}

} // namespace
