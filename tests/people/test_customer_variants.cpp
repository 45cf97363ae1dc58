// The customer screen's installation variants: the switches, the club's name search and its
// enrolment on the access device (hand-over seen by a second connection), the photo folder, the
// starting limit, the home city and the card credit.

#include "PeopleFixture.h"
#include "core/principalU.h"
#include "people/CadClientesRules.h"
#include "people/CadClientesU.h"
#include "people/cadSleepU.h"
#include "people/relFichaClienteU.h"
#include "people/uCapturaEnviaTemplate.h"
#include "platform/data/DBEvents.h"
#include "platform/devices/AccessDevice.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/EventWait.h"
#include "tests/support/Golden.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

namespace R = CadClientesRules;

namespace {

// Seeds the customers, the company row and the lookup tables that the tests in this document
// share, plus two helpers that write and read single settings columns. A variant is on when a word
// or value in the settings agrees with the company row, so a test switches one on with Set and
// needs no change to the company.
class CustomerVariants : public PeopleTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the statements below run against the database
        // it prepares.
        PeopleTest::SetUp();
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('31', 'MINAS GERAIS', 'MG', 1058)");
        Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3170206', '31', 'UBERLÂNDIA')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        // FANTASIA carries the words CLUBE, LIMITE and CARTAO inside one longer name, while CIDADE
        // and EMPRESA_RAMOATIVIDADE hold a single value each. Changing any of these texts changes
        // which settings turn a variant on in the tests below.
        Exec("UPDATE EMPRESA SET ESTADO = 'MG', EMPRESA_CONT_COD_ESTADO = '31', EMPRESA_CONT_COD_IBGE = '3106200', "
             "FANTASIA = 'CLUBE DO SOL LIMITE CARTAO', CIDADE = 'UBERLÂNDIA', EMPRESA_RAMOATIVIDADE = 'ÓTICA'");
        Exec("INSERT INTO CAD_PARENTESCO (PARENTESCO_CODIGO, PARENTESCO_DESCRICAO) VALUES (1, 'FILHO')");
        AddCustomer(40, "SILVA TITULAR");
        // Customer 41 hangs on 40 through CLI_CODIGO_CONVENIO with relationship 1, which the club
        // search shows as "40 - FILHO - SILVA TITULAR".
        AddCustomer(41, "SILVA DEPENDENTE", "ATIVO", "CLI_CODIGO_CONVENIO, PARENTESCO_CODIGO", {40, 1});
        AddCustomer(42, "SILVA INATIVO", "INATIVO");
        AddCustomer(43, "SILVA FORNECEDOR");
        // Customer 43 becomes a supplier and nothing else, so the search must leave it out of the
        // members and list it under the suppliers.
        Exec("UPDATE CLIENTES SET CLI_CLI_SN = 'N', CLI_FOR_SN = 'S' WHERE COD_CLIENTE = 43");
    }
    // The column name is pasted into the SQL, since a placeholder can stand only for a value; the
    // value itself is bound. There is no WHERE, so every row of the table gets it.
    void Set(const char* column, const QVariant& value)
    {
        Exec(QStringLiteral("UPDATE CONFIGURACOES SET %1 = ?").arg(QLatin1String(column)), {value});
    }
    // COALESCE turns a null column into 0, so a setting that was never written and one that holds
    // 0 read the same here.
    int Setting(const char* column)
    {
        return Value(QStringLiteral("SELECT COALESCE(%1, 0) FROM CONFIGURACOES").arg(QLatin1String(column))).toInt();
    }
};

TEST_F(CustomerVariants, SwitchesReadTheCompanyAndTheSettings)
{
    // One row of the table: the settings column to write, the word to put there and whether the
    // variant must then be on.
    struct Case {
        R::TVariant variant;
        const char* column;
        const char* value;
        bool on;
    };
    const Case cases[] = {
        {R::TVariant::Club, "VARIANTE_CLUBE", "", false}, // an empty word is in every name
        {R::TVariant::Club, "VARIANTE_CLUBE", "CLUBE", true},
        {R::TVariant::Club, "VARIANTE_CLUBE", "clube", false}, // case-sensitive
        {R::TVariant::StartingLimit, "VARIANTE_LIMITE", "LIMITE", true},
        {R::TVariant::CardCredit, "VARIANTE_CARTAO", "CARTÃO", false},
        {R::TVariant::PhotoFolder, "VARIANTE_PASTA_FOTOS", "ÓTI", false}, // the whole value
        {R::TVariant::PhotoFolder, "VARIANTE_PASTA_FOTOS", "ÓTICA", true},
        {R::TVariant::HomeCity, "VARIANTE_CIDADE", "UBERLÂNDIA", true},
    };
    // The cases share one database and run in order. Each overwrites its own column before
    // reading, so the three club rows don't disturb each other. CARTÃO stays off because the
    // company name has CARTAO without the tilde.
    for (const Case& c : cases) {
        // The literals hold accented letters, so they are decoded as UTF-8; otherwise values such
        // as ÓTICA could not match the company row.
        Set(c.column, QString::fromUtf8(c.value));
        EXPECT_EQ(R::VariantOn(db(), c.variant), c.on) << c.column << " " << c.value;
    }
    // A fresh installation has them all off.
    auto fresh = TestDatabase::Create();
    for (auto v : {R::TVariant::Club, R::TVariant::PhotoFolder, R::TVariant::StartingLimit, R::TVariant::HomeCity,
                   R::TVariant::CardCredit})
        EXPECT_FALSE(R::VariantOn(*fresh->Database(), v));
}

TEST_F(CustomerVariants, ClubNameSearchFiltersAndHolder)
{
    struct Case {
        const char* filter;
        QList<int> codes;
    };
    // The expected order is alphabetical on the word after SILVA: DEPENDENTE 41, FORNECEDOR 43,
    // INATIVO 42, TITULAR 40. Sócios keeps those that are neither dependents nor suppliers, which
    // leaves 42 and 40.
    const Case cases[] = {
        {"Todos", {41, 43, 42, 40}}, // by name, inactive included
        {"Sócios", {42, 40}},
        {"Dependentes", {41}},
        {"Fornecedores", {43}},
    };
    // One query object serves all the searches, so each build must fully replace the text and
    // parameters of the one before.
    TQuery q(&db());
    for (const Case& c : cases) {
        R::BuildClubNameSearch(q, "silva", QString::fromUtf8(c.filter));
        q.Open();
        QList<int> codes;
        for (; !q.Eof(); q.Next()) {
            codes << q.FieldByName("COD_CLIENTE")->AsInteger();
            const int code = codes.last();
            // Only the dependent has a holder to show; the other rows must give an empty text. The
            // code is printed on failure to tell which row was wrong.
            EXPECT_EQ(q.FieldByName("TITULAR")->AsString(), code == 41 ? "40 - FILHO - SILVA TITULAR" : "") << code;
        }
        EXPECT_EQ(codes, c.codes) << c.filter;
    }
    // Customer 41 is a dependent, which the Fornecedores filter left out in the loop above, so
    // finding one row shows that the filter was not applied.
    R::BuildClubNameSearch(q, "41", "Fornecedores"); // digits: the code, whatever the filter
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

// Adds to the seeded customers a club installation with a simulated access device and a second
// database connection that listens for the CATRACA event. Tests steer the simulator through
// device_, queue the expected windows with ExpectHandOver, click, and then compare the settings
// and heard_ with the number of hand-overs.
class ClubScreen : public CustomerVariants {
protected:
    void SetUp() override
    {
        CustomerVariants::SetUp();
        Set("VARIANTE_CLUBE", "CLUBE");
        Set("CATRACA_ENDERECO", "192.168.0.50");
        auto device = std::make_unique<devices::TAccessDeviceSimulator>();
        // The raw pointer is taken before the move, because ownership then passes to the device
        // library. It must not be used once TearDown has replaced the library.
        device_ = device.get();
        devices::SetAccessDeviceLibrary(std::move(device));
        // Opening with the fixture's own parameters reaches the same database over a separate
        // connection, so an alert counted here has really left the connection that the form uses.
        second_.Params = t_->Params();
        second_.Open();
        events_ = std::make_unique<TDatabaseEvents>(&second_);
        events_->Events << "CATRACA";
        // One alert can stand for several events, so the count is added instead of counting calls.
        // The handler captures the fixture and must be gone before it is.
        events_->OnEventAlert = [this](const QString& name, int count) {
            if (name == "CATRACA") heard_ += count;
        };
        // Registration comes after the event name and the handler are set, so that no alert
        // arrives with nobody to count it.
        events_->RegisterEvents();
    }
    void TearDown() override
    {
        // Taken down in reverse: first the listening stops, then the object that points at second_
        // goes, and the base class clears up last.
        events_->UnRegisterEvents();
        events_.reset();
        devices::SetAccessDeviceLibrary(nullptr);
        // A test may install a keypad hook that captures its local variables by reference. Left in
        // place, it would point at dead variables in the next test.
        PrincipalHooks::Reset();
        CustomerVariants::TearDown();
    }
    // Alerts arrive later than the click that causes them, so this waits for at least n, up to a
    // limit. It reports nothing itself; callers compare heard_ afterwards, which catches both a
    // missing alert and one too many.
    void WaitHeard(int n)
    {
        testsupport::WaitUntil([&] { return heard_ >= n; }, 10000);
    }
    // The two wait boxes around the capture form, with their texts.
    void ExpectHandOver(std::function<void(TfrmCapturaImagem&)> capture)
    {
        vcltest::ExpectModal<TcadSleepF>([this](TcadSleepF& box) {
            EXPECT_EQ(box.Label1->Caption(), "Desconectando catraca....");
            EXPECT_EQ(box.ProgressBar1->Max(), 10);
            // The status must already be 0 while the first box is up: the device is marked as
            // released before the capture form tries to connect. After the hand-over the tests
            // expect 1 again.
            EXPECT_EQ(Setting("CATRACA_STATUS"), 0);
        });
        vcltest::ExpectModal<TfrmCapturaImagem>(std::move(capture));
        vcltest::ExpectModal<TcadSleepF>(
            [](TcadSleepF& box) { EXPECT_EQ(box.Label1->Caption(), "Reconectando catraca...."); });
    }
    devices::TAccessDeviceSimulator* device_ = nullptr;
    // Declared before events_, which holds its address, so that members destroyed in reverse order
    // let the listener go first.
    TDatabase second_;
    std::unique_ptr<TDatabaseEvents> events_;
    // Running total for the whole test, never set back between hand-overs: 2 after the first and 4
    // after the second.
    int heard_ = 0;
};

TEST_F(ClubScreen, EnrolmentHandsTheDeviceOverAndBack)
{
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.cbFiltro->Items().Count(), 4);
    // The club variant swaps controls: the ordinary fingerprint button is hidden, and the
    // biometrics check box and the device button take its place.
    EXPECT_FALSE(f.btnDigitais->isVisibleTo(&f));
    EXPECT_TRUE(f.chkBiometria->isVisibleTo(&f));
    EXPECT_TRUE(f.btnCadastrarCatraca->Enabled());
    EXPECT_EQ(f.gridBusca->ColumnByField("TITULAR")->TitleCaption(), "Titular");
    EXPECT_FALSE(vcltest::SavePng(&f, "cadastro-clientes-clube").isEmpty());

    f.OpenForChange(40);
    ExpectHandOver([this](TfrmCapturaImagem& c) {
        EXPECT_EQ(c.edtMatricula->Text(), "40");
        EXPECT_FALSE(c.btnEnviar->Enabled());
        // Connecting happens in the timer's handler. The test fires it by hand, so the result does
        // not depend on real time passing.
        vcltest::FireTimer(c.Timer1);
        EXPECT_EQ(c.Status(), "Conectado");
        c.btnCapturarClick(nullptr);
        EXPECT_EQ(c.Status(), "Digital capturada.");
        EXPECT_TRUE(c.btnEnviar->Enabled());
        // The message opens inside the send handler, so its expectation has to be queued before
        // the click. The same holds for every dialog expected in these tests.
        vcltest::ExpectDialog("Digital cadastrada com sucesso!");
        c.btnEnviarClick(nullptr);
        EXPECT_EQ(c.Status(), "Sucesso para enviar digital");
        EXPECT_FALSE(c.btnEnviar->Enabled());
        EXPECT_FALSE(vcltest::SavePng(&c, "captura-imagem").isEmpty());
    });
    f.btnCadastrarCatraca->Click();
    vcltest::Verify();
    EXPECT_EQ(Setting("CATRACA_STATUS"), 1);
    // One hand-over moves CATRACA by two and raises two alerts. The failed connection later in
    // this test costs the same, taking both totals from 2 to 4.
    EXPECT_EQ(Setting("CATRACA"), 2);
    WaitHeard(2);
    EXPECT_EQ(heard_, 2);
    ASSERT_EQ(device_->Configurations.size(), 1);
    EXPECT_EQ(device_->SentUserData, QStringList{"40|0|TPL-1"});
    EXPECT_EQ(device_->Options, QList<int>{-1});
    EXPECT_EQ(device_->Released, 1);
    // The mark is so far only in the form's open row. The cancel below must drop it, and the
    // direct query then still finds null in the table.
    EXPECT_EQ(f.tbClientes->FieldByName("CLI_BIOMETRIA")->AsInteger(), 1);
    // Cancelling the customer's change drops it.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f.btnCancelar->Click();
    EXPECT_TRUE(Value("SELECT CLI_BIOMETRIA FROM CLIENTES WHERE COD_CLIENTE = 40").isNull());
    EXPECT_NE(f.tbClientes->FieldByName("CLI_BIOMETRIA")->AsInteger(), 1);

    // A failed connection still hands the device back.
    device_->Opens = false;
    f.OpenForChange(41);
    ExpectHandOver([](TfrmCapturaImagem& c) {
        vcltest::ExpectDialog("Falha ao conectar ao equipamento.");
        vcltest::FireTimer(c.Timer1);
    });
    f.btnCadastrarCatraca->Click();
    vcltest::Verify();
    EXPECT_EQ(Setting("CATRACA_STATUS"), 1);
    EXPECT_EQ(Setting("CATRACA"), 4);
    WaitHeard(4);
    EXPECT_EQ(heard_, 4);
}

TEST_F(ClubScreen, SendErrorsAndAccessWithoutFingerprint)
{
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenForChange(41);
    device_->Sends = false;
    // The send fails, yet the device's text reads like a success. The form must show that text as
    // it came, both in the dialog and in the status.
    device_->ErrorMessage = "Operação realizada com sucesso";
    QStringList asked;
    // The hook records which permission was asked for and answers true, which means refused here.
    // It stays installed for the rest of the test.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString&) {
        asked << permission;
        return true; // refused
    };
    ExpectHandOver([&](TfrmCapturaImagem& c) {
        vcltest::FireTimer(c.Timer1);
        c.btnCapturarClick(nullptr);
        vcltest::ExpectDialog("Operação realizada com sucesso");
        c.btnEnviarClick(nullptr);
        EXPECT_EQ(c.Status(), "Operação realizada com sucesso");
        // Without the right the access entry is not sent.
        c.btnSemDigitalClick(nullptr);
        EXPECT_TRUE(device_->AccessItems.isEmpty());
        EXPECT_TRUE(device_->SentAccessItems.isEmpty());
        // A capture that does not verify.
        device_->Verifies = false;
        c.btnCapturarClick(nullptr);
        EXPECT_EQ(c.Status(), "Falha na verificação da digital.");
        EXPECT_FALSE(c.btnEnviar->Enabled());
    });
    f.btnCadastrarCatraca->Click();
    vcltest::Verify();
    EXPECT_EQ(asked, QStringList{"USUARIOS_ACESSOS"});
    EXPECT_EQ(f.tbClientes->FieldByName("CLI_BIOMETRIA")->AsInteger(), 1);

    // A supervisor registers access without a fingerprint: the form closes.
    f.UserIsSupervisor = true;
    ExpectHandOver([](TfrmCapturaImagem& c) {
        vcltest::FireTimer(c.Timer1);
        vcltest::ExpectDialog("Cadastrado com sucesso!");
        c.btnSemDigitalClick(nullptr);
        EXPECT_NE(c.ModalResult(), mrNone);
    });
    f.btnCadastrarCatraca->Click();
    vcltest::Verify();
    ASSERT_EQ(device_->SentAccessItems.size(), 1);
    // The entry's first four bytes are read as a little-endian 32-bit number, which the
    // simulator's TextOf turns back into the customer code. The size assertion above guards the
    // index.
    EXPECT_EQ(device_->TextOf(qFromLittleEndian<quint32>(device_->SentAccessItems[0].constData())), "41");
}

// The contract's text as pdftotext lays it out, the print time masked.
QString ContractText(TrelFichaClienteF& contract, const QString& pdf)
{
    // A failed export returns its error text in place of the contract, so the comparison that
    // follows fails and shows the reason.
    if (!contract.ExportToPDF(pdf)) return contract.ErrorText();
    QProcess p;
    // The "-" sends the text to standard output, where it is read back, and -layout keeps the
    // columns side by side as on the page.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The print time differs on every run, so it is replaced by fixed letters; without this the
    // stored text could never match twice.
    text.replace(QRegularExpression(R"(Data: \d\d/\d\d/\d{4} Hora: \d\d:\d\d:\d\d)"),
                 "Data: DD/MM/AAAA Hora: HH:MM:SS");
    return text;
}

// The folder comes from a macro that must expand to a string literal, since QStringLiteral wraps
// it.
void ExpectContractGolden(const QString& name, const QString& text)
{
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_PEOPLE_GOLDEN_DIR) + "/" + name, text));
}

TEST_F(ClubScreen, MembershipContract)
{
    Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (1, 'SOCIO OURO')");
    Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BANCO TESTE')");
    Exec("UPDATE CLIENTES SET COD_DEPARTAMENTO = 1, COD_ESTADO = '31', COD_IBGE = '3106200', GRUPOCLI_CODIGO = 1, "
         "CLI_TIPOCOBRANCA = 'BOLETO', "
         "CPF_CNPJ = '52998224725', RG_IE = 'MG1234567', ENDERECO_RESIDENCIAL = 'RUA A', BAIRRO_RESIDENCIAL = "
         "'CENTRO', CLI_DIAVENC = '10', "
         "OBSERVACAO = 'PAGA SEMPRE EM DIA', DT_NASCIMENTO = '1980-03-15', CLI_PROFISSAO = 'MEDICO' WHERE COD_CLIENTE "
         "= 40");
    Exec("UPDATE CLIENTES SET DT_NASCIMENTO = '2010-07-01', CPF_CNPJ = '11144477735' WHERE COD_CLIENTE = 41");
    // The account exists from the start, although billing begins as BOLETO. Its absence from the
    // first contract is therefore due to the billing type and not to missing data.
    Exec("INSERT INTO CAD_BANCOSCLI (COD_CLIENTE, BANCOSCLI_CODIGO, COD_BANCO, BANCOSCLI_AGENCIA, BANCOSCLI_DIGITO, "
         "BANCOSCLI_CONTA, "
         "BANCOSCLI_DIGITO2, BANCOSCLI_TITULAR, BANCOSCLI_CPF_CNPJ) VALUES (40, 1, 237, '1234', '5', '98765', '0', "
         "'SILVA TITULAR', '529.982.247-25')");
    QTemporaryDir dir;
    TCadClientesF f(nullptr, &db());
    f.UserLogin = "MARIA";
    QStringList printed;
    // Takes the place of showing the contract: each one is exported and its text kept. The file
    // number is the count before adding, so the prints go to contrato0.pdf and contrato1.pdf.
    f.ShowContract = [&](TrelFichaClienteF& contract) {
        printed << ContractText(contract, dir.filePath(QStringLiteral("contrato%1.pdf").arg(printed.size())));
        return true;
    };
    vcltest::ShowForm(&f);
    // In browse state nothing is asked or printed.
    f.OpenForChange(40);
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f.btnCancelar->Click();
    vcltest::ExpectDialog("O cadastro não está em edição.");
    f.btnImpFicha->Click();
    EXPECT_TRUE(printed.isEmpty());

    f.btnAlterarClick(nullptr);
    // Printing asks two things in this order: the opinion, then whether to leave out the notes.
    // The opinion is typed in lower case and stored in capitals; answering No keeps the notes.
    vcltest::ExpectInput("Parecer", "dr. fulano");
    vcltest::ExpectDialog("Imprimir sem observações?", mrNo);
    f.btnImpFicha->Click();
    vcltest::Verify();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(f.tbClientes->State(), dsEdit);
    EXPECT_EQ(Value("SELECT PARECER FROM CONFIGURACOES").toString(), "DR. FULANO");
    const QString boleto = printed[0];
    ExpectContractGolden("contrato-boleto.txt", boleto);
    EXPECT_FALSE(boleto.contains("DÉBITO AUTOMÁTICO"));
    EXPECT_FALSE(boleto.contains("BANCO TESTE"));
    EXPECT_TRUE(boleto.contains("PAGA SEMPRE EM DIA"));
    EXPECT_TRUE(boleto.contains("SILVA DEPENDENTE"));
    // The document number is stored as bare digits and must be printed with its dots and dash. The
    // bank account, which holds it already formatted, is not part of this contract.
    EXPECT_TRUE(boleto.contains("529.982.247-25"));
    EXPECT_TRUE(boleto.contains("Relatório Impresso por: Maria"));

    // Automatic debit shows the account; "&Sim" drops the notes; the opinion is proposed again.
    f.tbClientes->FieldByName("CLI_TIPOCOBRANCA")->SetAsString("DÉB.AUTOMÁTICO");
    // Cancelling the prompt does not stop the print: the opinion stored the first time, DR.
    // FULANO, must still appear in the contract.
    vcltest::ExpectInput("Parecer", "", mrCancel);
    vcltest::ExpectDialog("Imprimir sem observações?", mrYes);
    f.btnImpFicha->Click();
    vcltest::Verify();
    ASSERT_EQ(printed.size(), 2);
    const QString debit = printed[1];
    ExpectContractGolden("contrato-debito.txt", debit);
    EXPECT_TRUE(debit.contains("6) DADOS DA CONTA EM CASO DE DÉBITO AUTOMÁTICO"));
    EXPECT_TRUE(debit.contains("BANCO TESTE"));
    EXPECT_TRUE(debit.contains("1234-5"));
    EXPECT_TRUE(debit.contains("98765-0"));
    // Section 6 is the account when billing is by automatic debit and the notes are dropped, so
    // the notes must not turn up under that number.
    EXPECT_FALSE(debit.contains("6) OBSERVAÇÕES"));
    EXPECT_FALSE(debit.contains("PAGA SEMPRE EM DIA"));
    EXPECT_TRUE(debit.contains("DR. FULANO"));
    // The save button was never clicked, yet a direct query finds the new billing type: printing
    // first writes the edited row to the table.
    EXPECT_EQ(Value("SELECT CLI_TIPOCOBRANCA FROM CLIENTES WHERE COD_CLIENTE = 40").toString(), "DÉB.AUTOMÁTICO");
}

TEST_F(CustomerVariants, PhotoFolderOpensEmptyAndPhotosChangeOnlyInEdit)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("MIRAV_HOME");
    // The photo folder is looked up below this directory, so it is redirected before any form
    // exists and the files land in the temporary folder.
    qputenv("MIRAV_HOME", home.path().toUtf8());
    Set("VARIANTE_PASTA_FOTOS", "ÓTICA");
    AddCustomer(57, "CLIENTE FOTO", "ATIVO", "COD_ESTADO, COD_IBGE, COD_DEPARTAMENTO", {"31", "3106200", 1});
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(home.filePath("foto.jpg"), "JPG"));
    {
        TCadClientesF f(nullptr, &db());
        vcltest::ShowForm(&f);
        // With the photo folder variant on, the form opens in browse state with no row, instead of
        // starting a new one. Supplier mode, at the end of this test, still opens on a new row.
        EXPECT_EQ(f.tbClientes->State(), dsBrowse);
        EXPECT_TRUE(f.tbClientes->IsEmpty());
        f.OpenForChange(57);
        vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
        f.btnCancelar->Click();
        vcltest::ExpectDialog("Favor alterar para o modo de edição!");
        EXPECT_FALSE(f.LoadPhotoFromFile(home.filePath("foto.jpg")));
        EXPECT_TRUE(Value("SELECT CLI_FOTO FROM CLIENTES WHERE COD_CLIENTE = 57").isNull());

        // The folder's parents exist: the file is copied beside the stored photo.
        ASSERT_TRUE(QDir().mkpath(home.filePath("c/rivurudi/mirav/imagens")));
        f.btnAlterarClick(nullptr);
        ASSERT_TRUE(f.LoadPhotoFromFile(home.filePath("foto.jpg")));
        const QString file = R::PhotoFolderFile(57);
        EXPECT_TRUE(file.endsWith("/clientes/57.jpg")) << file.toStdString();
        EXPECT_TRUE(QFile::exists(file));
        vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
        f.btnExcluirFotoClick(nullptr);
        // The copied file goes as soon as the deletion is confirmed, before the record itself is
        // saved.
        EXPECT_FALSE(QFile::exists(file));
        vcltest::ExpectDialog("Registro Alterado com Sucesso!");
        f.btnSalvar->Click();
        EXPECT_EQ(f.tbClientes->State(), dsBrowse); // no new row after the save
        EXPECT_EQ(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 57);
    }
    {
        TCadClientesF supplier(nullptr, &db());
        supplier.SupplierMode = true;
        vcltest::ShowForm(&supplier);
        EXPECT_EQ(supplier.tbClientes->State(), dsInsert);
    }
    // qgetenv gives an empty array for a variable that is not set, so an empty old value means
    // removing it again and not setting it to nothing.
    if (oldHome.isEmpty()) qunsetenv("MIRAV_HOME");
    else qputenv("MIRAV_HOME", oldHome);
}

TEST_F(CustomerVariants, StartingLimitAndHomeCityOfNewRows)
{
    Set("VARIANTE_LIMITE", "LIMITE");
    Set("VARIANTE_CIDADE", "UBERLÂNDIA");
    Set("VARIANTE_CIDADE_ESTADO", "31");
    // This city differs from the 3106200 seeded for the company, so finding 3170206 in the new row
    // shows that the variant's setting wins over the company's own city.
    Set("VARIANTE_CIDADE_IBGE", "3170206");
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // No photo folder here, so the form opens on a new row and the starting values can be read
    // before anything is typed. The limit begins at 1.
    TTable& row = *f.tbClientes;
    EXPECT_EQ(row.FieldByName("CLI_VL_LIMITE_MENSAL")->AsFloat(), 1.0);
    EXPECT_EQ(row.FieldByName("COD_IBGE")->AsString(), "3170206");
    row.FieldByName("NOME_RAZAO")->SetAsString("NOVO COM CARTAO");
    row.FieldByName("CARTAO_CODIGO")->SetAsString("7001");
    row.FieldByName("VENC_CARTAO")->SetAsDateTime(rtl::IncDay(rtl::Date(), 30));
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    f.btnSalvar->Click();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CLIENTES WHERE CARTAO_CODIGO = '7001'").toInt(), 1);
}

TEST_F(CustomerVariants, CardCreditWithoutCardIsZero)
{
    AddCustomer(200, "SEM CARTAO", "ATIVO", "CLI_CREDITO", {50.0});
    AddCustomer(201, "COM CARTAO", "ATIVO", "CLI_CREDITO, CARTAO_CODIGO, CLI_VL_LIMITE_MENSAL", {50.0, "5001", 100.0});
    TTable row(&db());
    row.TableName = "CLIENTES";
    // One table object serves both customers. The first pass opens it; on the second it is already
    // open, so Refresh is what brings in the row for the new filter.
    for (int code : {200, 201}) {
        row.SetFilter(QStringLiteral("COD_CLIENTE=%1").arg(code));
        row.SetFiltered(true);
        if (row.Active()) row.Refresh();
        else row.Open();
        row.Edit();
        row.FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
        row.FieldByName("COD_ESTADO")->SetAsString("31");
        row.FieldByName("COD_IBGE")->SetAsString("3106200");
        R::TSaveContext ctx;
        ctx.IsNew = false;
        ctx.CodeAtStart = code;
        // Customer 200 has no card and 201 has one. With the card credit on, saving must take the
        // credit of 200 from 50 to 0 and leave the 50 of 201 alone.
        ctx.HadNoCard = code == 200;
        // The switch is handed straight to the save rule, so this test needs no VARIANTE_CARTAO
        // setting.
        ctx.CardCredit = true;
        const R::TSaveResult r = R::SaveCustomerRow(row, db(), ctx);
        EXPECT_TRUE(r.Saved) << r.Refusal.toStdString();
    }
    EXPECT_EQ(Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 200").toDouble(), 0.0);
    EXPECT_EQ(Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 201").toDouble(), 50.0);
}

} // namespace
