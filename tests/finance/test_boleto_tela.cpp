// The boleto dialogs: the couplings of "Boleto", the account texts of "Selecione o banco" and the
// refusals and file status of "Informe o número do boleto".

#include "FinanceStation.h"
#include "finance/receivables/cadBoletoU.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boleto_tela {

using rtl::Currency;
namespace G = BoletoGrava;

// Fixture for the dialog tests. GoogleTest builds a new fixture object for each test, so the
// station and the rows a test adds through Conta belong to that test's own instance.
class BoletoTela : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    // dadosF only borrows the pointer, as st keeps ownership; it is set before a test body builds
    // its dialogs.
    void SetUp() override { dadosF = st.dados.get(); }
    // A null agDigito is bound as an invalid QVariant and stored as SQL NULL, which gives an
    // account without an agency digit.
    void Conta(int cod, const char* agDigito)
    {
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                "CONTA, DIGITO2, "
                "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, BOLETO_BANCO) VALUES (?, 1, 237, 'CC', '1234', ?, '12345', "
                "'6', 1058, "
                "'1', '1', 'PADARIA', 'BANCO BRADESCO')",
                {cod, agDigito ? QVariant(agDigito) : QVariant()});
    }
};

TEST_F(BoletoTela, TheGenerationDialogsCouplings)
{
    TcadBoletoF d(nullptr);
    d.Liqui = Currency(250);
    d.Juros = Currency(12.5);
    vcltest::ShowForm(&d);
    EXPECT_TRUE(d.cbCobrarJuros->Checked());
    EXPECT_TRUE(d.cbJuntar->Checked());
    EXPECT_TRUE(d.edtValor->Enabled());
    // "Tipo:" sets one file per boleto for every type but the booklet.
    d.cbxTipo->SetItemIndex(0);
    // Assigning ItemIndex in code does not fire OnChange in the VCL, so the handler is called by
    // hand as a user's choice would do.
    d.cbxTipo->OnChange(d.cbxTipo);
    EXPECT_FALSE(d.cbUmPorArquivo->Checked());
    d.cbxTipo->SetItemIndex(2);
    d.cbxTipo->OnChange(d.cbxTipo);
    EXPECT_TRUE(d.cbUmPorArquivo->Checked());
    // Enter goes to the confirmation, Esc back to the joined option.
    vcltest::PressKey(d.cbxTipo, VK_ESCAPE);
    EXPECT_TRUE(d.cbJuntar->hasFocus());
    // The interest moves the value between the net total and the net total less interest.
    vcltest::Press(d.cbCobrarJuros);
    // The box starts ticked, so the first press unticks it: 250,00 - 12,50 = 237,50. The second
    // press brings back 250,00.
    EXPECT_EQ(d.edtValor->Text(), "237,50");
    vcltest::Press(d.cbCobrarJuros);
    EXPECT_EQ(d.edtValor->Text(), "250,00");
    // Valor() has to drop the currency sign, the thousands point and the stray letter, and read
    // the comma as the decimal mark.
    d.edtValor->SetText("R$ 1.234,56x");
    EXPECT_EQ(d.Valor(), Currency(1234.56));
    vcltest::Type(d.edtObs, "pagar na loja");
    EXPECT_EQ(d.Opcoes().Obs, "PAGAR NA LOJA");
    vcltest::Press(d.cbJuntar);
    EXPECT_FALSE(d.edtValor->Enabled());
    EXPECT_FALSE(d.edtNr->Enabled());
    // Fixing the date and value locks the edit, unticks the instalment's own due date and makes
    // Opcoes() return the fixed date.
    d.FixarVencimentoValor(rtl::EncodeDate(2024, 4, 10), Currency(99));
    EXPECT_TRUE(d.edtValor->ReadOnly());
    EXPECT_FALSE(d.cbVencParcela->Checked());
    EXPECT_EQ(d.lblValor->Font().Color(), clBlue);
    EXPECT_EQ(d.Opcoes().Vencimento, rtl::EncodeDate(2024, 4, 10));
    d.cbxTipo->SetFocus();
    vcltest::PressKey(d.cbxTipo, VK_RETURN);
    EXPECT_TRUE(d.btnGerar->hasFocus());
    vcltest::Press(d.btnGerar);
    EXPECT_TRUE(d.Confirmado);
}

TEST_F(BoletoTela, Snapshot)
{
    TcadBoletoF d(nullptr);
    d.Liqui = Currency(250);
    d.edtVencimento->SetText("10/04/24");
    d.edtValor->SetText("250,00");
    d.SetTipo(G::TTipo::PadraoComRecibo);
    vcltest::ShowForm(&d);
    // Only a non-empty picture file is required; the pixels are not compared.
    const QString png = vcltest::SavePng(&d, QStringLiteral("boleto"));
    EXPECT_GT(QFileInfo(png).size(), 0) << png.toStdString();
}

TEST_F(BoletoTela, AccountsAndTheHandTypedNumber)
{
    // An empty agency digit drops its whole "DÍGITO:" part, while the account's digit stays.
    EXPECT_EQ(TcadBancoBoletoF::AccountText("BRADESCO", "1234", "", "12345", "6"),
              QString::fromUtf8("BRADESCO - AGÊNCIA:1234 CONTA:12345 DÍGITO:6"));
    EXPECT_EQ(TcadBancoBoletoF::AccountText("BRADESCO", "1234", "5", "12345", "6"),
              QString::fromUtf8("BRADESCO - AGÊNCIA:1234 DÍGITO:5 CONTA:12345 DÍGITO:6"));
    st.Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (237, 'BRADESCO')");
    Conta(1, nullptr);
    {
        // This dialog is never shown, so the preselection is made by the constructor.
        TcadNrBoletoManualF d(nullptr, &st.Db());
        EXPECT_EQ(d.Conta(), 1); // the only account is preselected
    }
    Conta(2, "5");
    TcadNrBoletoManualF d(nullptr, &st.Db());
    vcltest::ShowForm(&d);
    // With two accounts nothing is preselected, and 0 stands for no choice.
    EXPECT_EQ(d.Conta(), 0);
    // The expected dialog is registered before the press that opens it. Number and account are
    // both missing here, and the number is refused first.
    vcltest::ExpectDialog(QString::fromUtf8("Favor informar o nosso número!"));
    vcltest::Press(d.btnOK);
    vcltest::Type(d.edtNossoNumero, "12a34567890");
    // The letter is dropped and the text stops at nine characters, so the final 0 is lost.
    EXPECT_EQ(d.edtNossoNumero->Text(), "123456789");
    vcltest::ExpectDialog(QString::fromUtf8("Favor informar a conta bancária!"));
    vcltest::Press(d.btnOK);
    EXPECT_FALSE(d.Confirmado);
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/b.pdf";
    d.edtCaminho->SetText(pdf);
    EXPECT_EQ(d.lblStatus->Caption(), QString::fromUtf8("Arquivo não encontrado."));
    EXPECT_EQ(d.lblStatus->Font().Color(), clRed);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The file was created after the path was set. Going through another text makes the second
    // assignment a real change, so the status is worked out again.
    d.edtCaminho->SetText(pdf + " ");
    d.edtCaminho->SetText(pdf);
    EXPECT_EQ(d.lblStatus->Caption(), "Arquivo encontrado.");
    EXPECT_EQ(d.lblStatus->Font().Color(), clBlue);
    vcltest::ExpectOpenFile("Selecione o Boleto", pdf);
    vcltest::Press(d.btnProcurar);
    // Index 1 is the second account in the list, whose code is 2.
    d.cbxConta->SetItemIndex(1);
    vcltest::Press(d.btnOK);
    EXPECT_TRUE(d.Confirmado);
    EXPECT_EQ(d.Conta(), 2);
}

} // namespace boleto_tela
