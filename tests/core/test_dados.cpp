#include "CoreFixture.h"
#include "core/cadSelecionaEmpresaU.h"
#include "core/controls/ControlsLink.h"
#include "core/controls/QRPrev.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

namespace {

class DadosTest : public vcltest::TScreenTest {
protected:
    TStation st;
};

TEST_F(DadosTest, ConnectsFromConfigurationAndKeepsServerName)
{
    st.WriteConfig();
    st.Open();
    EXPECT_TRUE(dadosF->Dados->Connected());
    EXPECT_EQ(dadosF->ServerName, st.db->Path().toUpper());
    EXPECT_TRUE(dadosF->ServerHost.isEmpty());
    EXPECT_TRUE(dadosF->ConfigFileName.isEmpty());
    EXPECT_TRUE(dadosF->Dados->Params.contains("BLOB SIZE=5000"));
}

TEST_F(DadosTest, ClearConfigPasswordIsEncryptedAfterTheFirstConnection)
{
    st.WriteConfig();
    const auto config = [&] {
        QFile f(st.work + "/CONFIG.INI");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    st.Open();
    EXPECT_TRUE(dadosF->Dados->Connected());
    const QByteArray written = config();
    EXPECT_FALSE(written.contains(kAdminPassword));
    EXPECT_TRUE(written.contains("\r\nPASSWORD=mrv1:")) << written.toStdString();
    EXPECT_TRUE(written.contains("\r\nSERVER NAME=" + st.db->Path().toUtf8() + "\r\n")); // the rest stays

    // The encrypted line connects with the same password and is left as it is.
    st.dados.reset();
    st.Open();
    EXPECT_TRUE(dadosF->Dados->Connected());
    EXPECT_EQ(dadosF->Dados->Password(), kAdminPassword);
    EXPECT_EQ(config(), written);

    // Another installation's key cannot read it: a clear message, and the password nowhere.
    st.dados.reset();
    QFile::remove(st.home + "/mirav.key");
    try {
        st.Open();
        ADD_FAILURE() << "opened with another key";
    } catch (const rtl::Exception& e) {
        EXPECT_TRUE(e.Message().contains("PASSWORD")) << e.Message().toStdString();
    }
}

// A screen still open when the program ends keeps its datasets on the module's connection; their
// last data events run while the module closes it and must find no module, not one half torn down
// (the sale screen's field texts read the company row and crashed the program at exit).
TEST_F(DadosTest, ScreensStillOpenAtTheEndFindNoDataModule)
{
    st.WriteConfig();
    st.Open();
    TQuery screenQuery(dadosF->Dados);
    screenQuery.SQL.SetText("SELECT CODIGO FROM USUARIOS");
    screenQuery.Open();
    bool closed = false;
    TdadosF* seen = dadosF;
    screenQuery.AfterClose = [&](TDataSet*) {
        closed = true;
        seen = dadosF;
    };
    st.dados.reset();
    EXPECT_TRUE(closed);
    EXPECT_EQ(seen, nullptr);
}

TEST(DadosRulesPassword, OnlyThePasswordLineChanges)
{
    const struct {
        QByteArray in, out;
    } cases[] = {
        {"[BDE]\r\nUSER NAME=SYSDBA\r\nPASSWORD=abc\r\nSERVER NAME=x\r\n",
         "[BDE]\r\nUSER NAME=SYSDBA\r\nPASSWORD=NOVO\r\nSERVER NAME=x\r\n"},
        {"password = abc\nNOME=Jo\xE3o\n", "PASSWORD=NOVO\nNOME=Jo\xE3o\n"},
        {"A=1\r\nPASSWORD=abc", "A=1\r\nPASSWORD=NOVO"},
        {"PASSWORD=a\r\nPASSWORD=b\r\n", "PASSWORD=NOVO\r\nPASSWORD=b\r\n"},
        {"PASSWORDX=a\r\nOLD PASSWORD=b\r\n", "PASSWORDX=a\r\nOLD PASSWORD=b\r\n"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(DadosRules::WithPasswordLine(c.in, "NOVO"), c.out) << c.in.toStdString();
}

// Every report previews in the standard preview, which reads and clears the module's suggestions.
TEST_F(DadosTest, ReportsPreviewWithTheModulesSettings)
{
    st.WriteConfig();
    st.Open();
    dadosF->PreviewWholePage = true;
    dadosF->ReportEmailTo = "cliente@exemplo.test";
    dadosF->ReportEmailSubject = "VOUCHER";
    TQuickRep rep;
    rep.AddBand(rbTitle)->Add<TQRLabel>("lbl", "Uma página");
    vcltest::ExpectModal<TQRStandardPreview>(
        [](TQRStandardPreview& f) {
            EXPECT_EQ(f.PagePosition(), "Página 1 de 1");
            EXPECT_TRUE(dadosF->KeepEnterKey) << "the preview takes Escape for itself";
        },
        mrCancel);
    ASSERT_TRUE(rep.Preview()) << rep.ErrorText().toStdString();
    EXPECT_TRUE(dadosF->ReportEmailTo.isEmpty());
    EXPECT_TRUE(dadosF->ReportEmailSubject.isEmpty());
    EXPECT_FALSE(dadosF->KeepEnterKey);
    {
        QFile ini(st.work + "/nfe.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[EMAIL]\r\nMensagem=410D0A420D0A\r\n");
    }
    EXPECT_EQ(ControlsLink().MailMessageText(), "A\r\nB") << "the message of the installation's nfe.ini";
    EXPECT_TRUE(bool(ControlsLink().SendReportMail)) << "the data module's mail component sends";
    EXPECT_TRUE(ControlsLink().PreviewWholePage());
    st.dados.reset();
    dadosF = nullptr;
    EXPECT_FALSE(ControlsLink().PreviewWholePage) << "a module that is gone is not read";
}

TEST_F(DadosTest, FiscalSeriesFollowsStationAndIndividualCompany)
{
    struct Case {
        const char* cnpj;
        int stationSeries;
        int expected;
    };
    st.WriteConfig({"NR_CAIXA=01", "SERIE=3"});
    st.Open();
    for (const Case c :
         {Case{"123.456.789-09", 5, 920}, Case{"11.222.333/0001-81", 5, 5}, Case{"11.222.333/0001-81", 0, 3}}) {
        st.Exec("UPDATE EMPRESA SET CNPJ = ?", {c.cnpj});
        st.Exec("UPDATE CAD_ECF SET ECF_SERIE = ? WHERE ECF_CODIGO = 1", {c.stationSeries});
        dadosF->qryEmpresa->Close();
        dadosF->FiscalSeries = 3;
        dadosF->RegisterNumber = "01";
        dadosF->ReopenECF();
        EXPECT_FALSE(dadosF->qryECF->IsEmpty());
        EXPECT_EQ(dadosF->FiscalSeries, c.expected) << c.cnpj << " " << c.stationSeries;
    }
}

TEST_F(DadosTest, OpenCashOnAnotherRegisterCountsUnlessPerRegister)
{
    st.WriteConfig();
    st.Open();
    st.Exec("INSERT INTO CAD_FECHAMENTO (FECHAMENTO_CODIGO, USUARIO_CODIGO, CAIXA_NRCAIXA, FECHAMENTO_ABERTURA) "
            "VALUES (1, 1, '2', CURRENT_TIMESTAMP)");
    dadosF->UserCode = 1;
    dadosF->RegisterNumber = "01";
    for (bool perRegister : {false, true}) {
        dadosF->PerRegisterCash = perRegister;
        dadosF->qryCaixaAberto->Close();
        dadosF->qryCaixaAberto->Open();
        EXPECT_EQ(dadosF->qryCaixaAberto->IsEmpty(), perRegister) << perRegister;
    }
    dadosF->RegisterNumber = "2";
    dadosF->qryCaixaAberto->Close();
    dadosF->qryCaixaAberto->Open();
    EXPECT_FALSE(dadosF->qryCaixaAberto->IsEmpty());
}

TEST_F(DadosTest, NonNumericRegisterFailsTheStationQuery)
{
    st.WriteConfig();
    st.Open();
    dadosF->RegisterNumber = "A1";
    EXPECT_THROW(dadosF->ReopenECF(), rtl::EConvertError);
}

TEST_F(DadosTest, SupervisorPasswordIsVerifiedAgainstActiveSupervisorsOnly)
{
    st.WriteConfig();
    st.AddUser(5, "VELHO", "senha-velha", "INATIVO", "S");
    st.AddUser(6, "CAIXA", "senha-caixa", "ATIVO", "N");
    st.Open();
    EXPECT_TRUE(dadosF->LocateSupervisorPassword(TestDatabase::SupervisorPassword()));
    EXPECT_EQ(dadosF->qrySenhaMaster->FieldByName("CODIGO")->AsInteger(), 1);
    EXPECT_FALSE(dadosF->LocateSupervisorPassword("senha-velha"));
    EXPECT_FALSE(dadosF->LocateSupervisorPassword("senha-caixa"));
    EXPECT_FALSE(dadosF->LocateSupervisorPassword(""));
}

TEST_F(DadosTest, DepartmentsKeepAChosenDepartment)
{
    st.WriteConfig();
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (4, 'LOJA')");
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (9, 'DEPOSITO')");
    st.Open();
    dadosF->qryDepartamentos->Open();
    EXPECT_EQ(dadosF->DepartmentCode, 4);
    dadosF->DepartmentCode = 9;
    dadosF->qryDepartamentos->Close();
    dadosF->qryDepartamentos->Open();
    EXPECT_EQ(dadosF->DepartmentCode, 9);
}

TEST_F(DadosTest, ChooserPicksTheSecondConfigurationFile)
{
    st.WriteFile("CONFIG.INI", {"EMPRESA=Loja Velha", "SERVER NAME=" + st.dir.path() + "/nao/existe.fdb", "x"});
    st.WriteFile("CONFIG2.INI", QStringList{"EMPRESA=Loja Nova"} + st.ConfigLines());
    vcltest::ExpectModal<TcadSelecionaEmpresaF>([](TcadSelecionaEmpresaF& f) {
        ASSERT_EQ(f.suiComboBox8->Items().Count(), 2);
        EXPECT_EQ(f.suiComboBox8->Items()[1], "Loja Nova");
        f.suiComboBox8->SetItemIndex(1);
        f.suiButton3->Click();
        EXPECT_TRUE(f.Confirmed);
    });
    st.Open();
    EXPECT_EQ(dadosF->ConfigFileName, "CONFIG2.INI");
    EXPECT_TRUE(dadosF->Dados->Connected());
}

TEST_F(DadosTest, ChooserInCompanyModeNeedsAChoice)
{
    st.WriteConfig();
    st.Exec("UPDATE EMPRESA SET CNPJ = '12345678909', FANTASIA = 'ZE'");
    st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ) VALUES (2, 'FILIAL', 'FIL', "
            "'11222333000181')");
    st.Open();
    TcadSelecionaEmpresaF f(nullptr);
    f.CompanyMode = true;
    f.PreselectedCompany = "2";
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.suiComboBox8->Text(), "FILIAL");
    EXPECT_EQ(f.FlatEdit1->Text(), "11.222.333/0001-81");
    f.suiComboBox8->SetItemIndex(0);
    f.suiComboBox8Change(nullptr);
    EXPECT_EQ(f.FlatEdit1->Text(), "123.456.789-09");
    f.suiComboBox8->SetItemIndex(-1);
    vcltest::ExpectDialog("Favor selecionar uma empresa!");
    f.suiButton3->Click();
    EXPECT_FALSE(f.Confirmed);
    f.suiComboBox8->SetItemIndex(1);
    f.suiButton3->Click();
    EXPECT_EQ(f.ChosenCompany, 2);
    EXPECT_EQ(dadosF->qryEmpresa->FieldByName("COD_EMPRESA")->AsInteger(), 2);
}

} // namespace
