// The calculator's tape printed on the station's receipt printer (the virtual PDF printer here),
// with its job title, and the core screens the main window opens by name.

#include "CoreFixture.h"
#include "core/CoreScreens.h"
#include "core/controls/UCalculadora.h"
#include "core/principalU.h"
#include "platform/print/Printers.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

#include <QFileInfo>
#include <QProcess>

namespace {

class CalculatorPrint : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        CoreScreens::RegisterScreens();
    }
    void TearDown() override
    {
        PrincipalScreens::Unregister("TcadCalculadoraF");
        PrincipalScreens::Unregister("TfilLogF");
        TcadCalculadoraF::SelectPrinter() = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    TStation st;
};

TEST_F(CalculatorPrint, TapeGoesToTheStationPrinterWithItsTitle)
{
    EXPECT_TRUE(PrincipalScreens::Available("TcadCalculadoraF"));
    EXPECT_TRUE(PrincipalScreens::Available("TfilLogF"));
    dadosF->RegisterNumber = "1";
    st.Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = 'MIRAV PDF' WHERE ECF_NRCAIXA = '1'");
    dadosF->ReopenECF();

    TcadCalculadoraF f;
    vcltest::ShowForm(&f);
    for (const char* v : {"10", "5"}) {
        f.Edit1->SetText(v);
        vcltest::Press(f.btnSoma);
    }
    vcltest::Press(f.btnImprimir);
    EXPECT_EQ(dadosF->NfcePrinterName, "MIRAV PDF");
    EXPECT_EQ(Printer().PrinterName(), TPrinter::VirtualPrinterName);
    const QString pdf = Printer().LastJobFile();
    ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith("RESULTADO")) << pdf.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).fileName().contains("Calculadora")) << pdf.toStdString();
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Soma: 15,00 =")) << text.toStdString();
    EXPECT_TRUE(text.contains("05,00 +"));
}

} // namespace
