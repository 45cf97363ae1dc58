// The loaders of the fiscal settings file: which company's file the fiscal components get, what
// they get from it, the mail component's account, and the station's NFC-e printer.
#include "CoreFixture.h"
#include "core/ConfigFiscalU.h"
#include "core/Funcoes/IniFiscal.h"
#include "core/cadSelecionaEmpresaU.h"
#include "platform/print/Printers.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

using namespace FuncoesU;

namespace {

// Runs the loaders against a temporary station with three company rows and settings files written
// by each test, then compares what reached the shared objects. The loaders take no arguments: they
// read the company in use from dadosF and leave their results in dadosF, in the components of
// st.fiscal and in the selected printer. A test therefore sets that state and writes its files
// first, and clears old results wherever a leftover could pass for a new one. When the company
// chooser is due, its answer has to be queued before the loader is called.
class ConfigFiscalTest : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        // Without a WHERE this renames every row already there; the tests count on MATRIZ being
        // company 1. Codes 2 and 3 below are also the suffixes of nfe2.ini and nfe3.ini.
        st.Exec("UPDATE EMPRESA SET RAZAO_SOCIAL = 'MATRIZ', FANTASIA = 'PADARIA SÃO JOÃO'");
        st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA) VALUES (2, 'FILIAL NORTE', 'NORTE')");
        st.Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA) VALUES (3, 'FILIAL SUL', 'SUL')");
        st.Open();
        dadosF->CompanyCode = 1;
    }
    void WriteIni(const QString& name, const QStringList& lines) { st.WriteFile(name, lines); }
    // The company chooser answers with the company of that legal name, or is cancelled.
    static void ChooserPicks(const QString& legalName)
    {
        // Queues the answer, because the chooser is modal and the loader does not return until it
        // closes. An empty name touches nothing in the form and makes the expected result
        // mrCancel.
        vcltest::ExpectModal<TcadSelecionaEmpresaF>(
            [legalName](TcadSelecionaEmpresaF& f) {
                EXPECT_TRUE(f.CompanyMode);
                if (legalName.isEmpty()) return;
                f.suiComboBox8->SetItemIndex(f.suiComboBox8->Items().IndexOf(legalName));
                f.suiButton3->Click();
            },
            legalName.isEmpty() ? mrCancel : mrOk);
    }

    TStation st;
};

TEST_F(ConfigFiscalTest, CompanyWhoseFileIsLoaded)
{
    WriteIni("nfe.ini", {"[WebService]", "UF=SP"});
    // All three company rows exist already; what changes before the cases below is that nfe2.ini
    // and nfe3.ini are written too.
    LoadNfeSettings(); // one company: no chooser
    EXPECT_TRUE(vcltest::ShownModalForms().isEmpty());
    EXPECT_EQ(dadosF->FiscalCompanyNumber, 1);
    EXPECT_EQ(st.fiscal->RvdNFe1.Configuracoes.UF, "SP");

    WriteIni("nfe2.ini", {"[WebService]", "UF=RJ"});
    WriteIni("nfe3.ini", {"[WebService]", "UF=PR"});
    // Picking the company in use leads to number 1, not to its own code: working in 3 and choosing
    // FILIAL SUL gives SP from nfe.ini, although nfe3.ini says PR. The same choice made from
    // company 1 gives number 3 and PR.
    const struct {
        int workingIn;
        const char* chosen; // "" cancels the chooser
        int number;
        const char* uf;
    } cases[] = {
        {1, "FILIAL SUL", 3, "PR"}, {1, "FILIAL NORTE", 2, "RJ"}, {1, "MATRIZ", 1, "SP"}, // the company in use
        {1, "", 1, "SP"},                                                                 // cancelled
        {3, "FILIAL SUL", 1, "SP"}, // the company in use, whichever it is
        {3, "MATRIZ", 1, "SP"},     // company 1 has "nfe.ini"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 -> %2").arg(c.workingIn).arg(c.chosen).toStdString());
        dadosF->CompanyCode = c.workingIn;
        // No case expects 0, so a number left over from the previous case cannot satisfy the
        // check.
        dadosF->FiscalCompanyNumber = 0;
        ChooserPicks(c.chosen);
        LoadNfeSettings();
        // Zero pending means that the chooser really was shown, for the cancelled case as well.
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        EXPECT_EQ(dadosF->FiscalCompanyNumber, c.number);
        EXPECT_EQ(st.fiscal->RvdNFe1.Configuracoes.UF, c.uf);
        EXPECT_EQ(st.fiscal->RvdCTe1.Configuracoes.UF, c.uf);
    }
}

TEST_F(ConfigFiscalTest, WhatTheFiscalComponentsGet)
{
    // Ambiente counts from 0 and tpAmb is one more: "1" gives 2 and "0" gives 1, while "-1" would
    // give 0 and becomes 1, as a missing key does. The ID loses its leading zeros ("000002" gives
    // "2"), turns into "1" when empty, and stays as written when it is not a number ("A01").
    const struct {
        const char* ambiente; // nullptr: no key
        int tpAmb;
        const char* id;
        const char* idCsc;
    } cases[] = {
        {"1", 2, "", "1"},
        {nullptr, 1, "000002", "2"},
        {"-1", 1, "7", "7"}, // no choice marked: production, never the invalid 0
        {"0", 1, "A01", "A01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ambiente ? c.ambiente : "(sem chave)");
        QStringList lines = {"[Certificado]", "NumSerie=3A0F22", "[WebService]", "UF=MG", "Visualizar=1"};
        // Has to be added before the [Proxy] line, or the key would fall into another section.
        if (c.ambiente) lines << QString("Ambiente=%1").arg(c.ambiente);
        // Both secrets are written encrypted and expected in clear further down, so the loader has
        // to decrypt them.
        lines << "[Proxy]"
              << "Host=proxy.local"
              << "Porta=3128"
              << "User=px"
              << "Pass=" + rvd::EncryptSecret("senha-do-proxy") << "[NFC-e]"
              << "Token=" + rvd::EncryptSecret("CSC-XYZ") << QString("ID=%1").arg(c.id) << "[Geral]"
              << "DANFE=2"
              << "LogoMarca=c:\\logos\\danfe.bmp";
        WriteIni("nfe.ini", lines);
        // Fresh components keep one case's values from passing in the next, and leave DANFE
        // without a value for the check below.
        st.fiscal->RvdNFe1 = {};
        st.fiscal->RvdCTe1 = {};
        LoadNfeSettings();
        for (const TDFeConfiguracoes* cfg : {&st.fiscal->RvdNFe1.Configuracoes, &st.fiscal->RvdCTe1.Configuracoes}) {
            EXPECT_EQ(cfg->NumeroSerie, "3A0F22");
            EXPECT_EQ(cfg->UF, "MG");
            EXPECT_EQ(cfg->tpAmb, c.tpAmb);
            EXPECT_TRUE(cfg->Visualizar);
            EXPECT_EQ(cfg->ProxyHost, "proxy.local");
            EXPECT_EQ(cfg->ProxyPort, "3128");
            EXPECT_EQ(cfg->ProxyUser, "px");
            EXPECT_EQ(cfg->ProxyPass, "senha-do-proxy");
        }
        EXPECT_EQ(st.fiscal->RvdNFe1.CSC, "CSC-XYZ");
        EXPECT_EQ(st.fiscal->RvdNFe1.IdCSC, c.idCsc);
        EXPECT_FALSE(st.fiscal->RvdNFe1.DANFE.has_value()); // no DANFE print attached: its keys wait
        EXPECT_EQ(st.fiscal->RvdCTe1.DacteLogo, "c:\\logos\\danfe.bmp");
    }
    // The file of the last case is still in place, so loading again with DANFE attached is enough
    // to deliver its two keys.
    st.fiscal->RvdNFe1.DANFE.emplace();
    LoadNfeSettings();
    EXPECT_EQ(st.fiscal->RvdNFe1.DANFE->TipoDANFE, 2);
    EXPECT_EQ(st.fiscal->RvdNFe1.DANFE->Logo, "c:\\logos\\danfe.bmp");
}

// Company 2 is in use and has a mail host of its own in nfe2.ini, yet the account comes from
// nfe.ini; just the sender's name follows the company.
TEST_F(ConfigFiscalTest, MailAccountIsTheInstallationsWhateverTheCompany)
{
    WriteIni("nfe.ini",
             {"[Email]", "Host=smtp.padaria.test", "Port=587", "User=nfe@padaria.test",
              "Pass=" + rvd::EncryptSecret("senha-smtp"), "SSL=0", "Mensagem=" + EncodeMensagem({"Olá,", "segue."})});
    WriteIni("nfe2.ini", {"[Email]", "Host=smtp.norte.test", "User=norte@norte.test"});
    dadosF->CompanyCode = 2;
    dadosF->PositionEmpresa();
    LoadMailSettings();
    const rvd::TRERuZuze& mail = *dadosF->RERuZuze1;
    EXPECT_EQ(mail.From, "nfe@padaria.test");
    EXPECT_EQ(mail.FromName, "NORTE"); // the company row in use
    EXPECT_EQ(mail.Host, "smtp.padaria.test");
    EXPECT_EQ(mail.Username, "nfe@padaria.test");
    EXPECT_EQ(mail.Password, "senha-smtp");
    EXPECT_EQ(mail.Port, "587");
    EXPECT_FALSE(mail.SSL);
    EXPECT_FALSE(mail.IsHTML);
    EXPECT_EQ(mail.AltBody, QStringList{""});
    // The stored message arrives in two shapes: one string joined by CRLF in Body, and separate
    // lines in ScratchList.
    EXPECT_EQ(mail.Body, QStringList{"Olá,\r\nsegue."});
    EXPECT_EQ(dadosF->ScratchList, (QStringList{"Olá,", "segue."}));
    EXPECT_EQ(mail.CharSet, rvd::TMailCharset::ISO_8859_1);
    EXPECT_EQ(mail.Attempts, 3);
}

// The results follow from comparing the upper-cased name of each installed printer with the stored
// text as it stands: "hp laserjet" is found by "HP LASERJET" at index 1, while "epson tm-t20"
// finds nothing. -1 means that there is nothing to switch to.
TEST_F(ConfigFiscalTest, NfcePrinterComparedExactly)
{
    const QStringList printers = {"EPSON TM-T20", "hp laserjet", "Mirav PDF"};
    const struct {
        const char* current;
        const char* stored;
        int index;
    } cases[] = {
        {"Mirav PDF", "EPSON TM-T20", 0}, {"Mirav PDF", "epson tm-t20", -1},  // stored in lower case: never matches
        {"Mirav PDF", "HP LASERJET", 1},  {"hp laserjet", "HP LASERJET", -1}, // already the current one
        {"Mirav PDF", "ELGIN I9", -1},    {"Mirav PDF", "", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(NfcePrinterIndex(printers, c.current, c.stored), c.index) << c.stored;

    dadosF->RegisterNumber = "1";
    Printer().SetPrinterByName(TPrinter::VirtualPrinterName);
    for (const char* stored : {"mirav pdf", "MIRAV PDF"}) {
        st.Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = ? WHERE ECF_NRCAIXA = '1'", {stored});
        // The row was changed by direct SQL, so the dataset is reopened before the printer is
        // selected from it.
        dadosF->ReopenECF();
        SelectNfcePrinter();
        EXPECT_EQ(dadosF->NfcePrinterName, stored);
        EXPECT_EQ(Printer().PrinterName(), TPrinter::VirtualPrinterName);
    }
}

} // namespace
