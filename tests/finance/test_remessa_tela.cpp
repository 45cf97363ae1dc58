// The console's "Remessa Boleto" page with scripted dialogs: the counters, the layout setting,
// the boleto remittance, the return with its report and listing, "Filtrar Selecionadas" and the
// debit entries of the row menu.

#include "BradescoRetorno.h"
#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/receivables/BoletoGrava.h"
#include "finance/receivables/BoletoRules.h"
#include "finance/receivables/cadBoletoU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadRemessaBoletoU.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "platform/win/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace remessa_tela {

namespace P = cadRemessaBoletoU;

// A test's counts all go back to this seed: one account, one client and three open instalments of
// 100. Instalments 1 and 2 carry a boleto not yet remitted and instalment 3 is marked for debit,
// hence the opening captions of 2 boletos and 1 contas. Changing the seed shifts the numbers
// expected in the tests.
class RemessaTela : public vcltest::TScreenTest {
protected:
    TFinanceStation st;
    // Held by pointer so that TearDown can destroy the form at a chosen moment, while the station
    // it reads from still exists.
    std::unique_ptr<TcadConsultaReceberF> console;
    // Filled together with mostrar by the opener that Abrir installs, so the same index in both
    // lists describes the same call.
    QStringList abertos;
    QList<int> mostrar;

    void SetUp() override
    {
        // dadosF is a global pointer into this test's station. It has to be set before a form is
        // created, because the screens work on the data behind it.
        dadosF = st.dados.get();
        cadBoletoU::RegisterScreen();
        P::RegisterScreen();
        // BOLETO_SEQUENCIA starts at 14: a cancelled remittance must leave it there, and
        // remittance 15 must move it to 15.
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                "CONTA, DIGITO2, "
                "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
                "BOLETO_CODCEDENTE, BOLETO_CONVENIO, BOLETO_SEQUENCIA) VALUES (1, 1, 237, 'CC', '1234', '5', "
                "'0012345', '6', "
                "1058, '1', '1', 'PADARIA SAO JOAO LTDA', '11222333000181', 'BANCO BRADESCO', '09', 100, '4567890', "
                "'', 14)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, ENDERECO_RESIDENCIAL, CEP_RESIDENCIAL, "
                "CLI_STATUS) "
                "VALUES (1, 'MARIA', '52998224725', 'RUA A', '86020123', 'ATIVO')");
        for (int rec : {1, 2, 3})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                    "DT_VENCIMENTO, "
                    "NF) VALUES (?, 1, ?, 100, 100, 'N', '2030-04-10', '55')",
                    {rec, rec});
        // The boletos come from BoletoGrava::Gerar instead of plain inserts, so the CAD_BOLETO
        // rows are the ones the program itself would write. Instalment 3 gets none, which leaves
        // it free for the test that makes a boleto from the row menu.
        for (int rec : {1, 2}) {
            BoletoGrava::TLinha l;
            l.RecCodigo = rec;
            l.VlDivida = rtl::Currency(100);
            BoletoGrava::TAmbiente amb;
            amb.PastaBoletos = win::MapFolder("c:\\boletos\\");
            rvd::TRvdBoleto comp;
            BoletoGrava::Gerar(st.Db(), comp, BoletoGrava::LoadAccount(st.Db(), 1), {l}, {}, amb, nullptr);
        }
        // Marked for debit with a remittance mark of 0, which counts as not sent. This is the one
        // row behind the opening debit caption.
        st.Exec("UPDATE RECEBER SET REC_DEBAUTO = 1, REC_DEBAUTO_REMESSA = 0 WHERE REC_CODIGO = 3");
    }
    void TearDown() override
    {
        // The form goes first, before the registered screens are reset and the base class cleans
        // up.
        console.reset();
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // Returns a reference to the page of the console just shown. It is valid only while console
    // holds that form, so a second call would invalidate the reference from the first.
    P::TPagina& Abrir()
    {
        console = std::make_unique<TcadConsultaReceberF>(nullptr);
        // Set before the form is shown, since it is the opening that runs the filter; the tests
        // then find the listing already loaded.
        console->FiltrarAoAbrir = true;
        console->SemRecebidas = true;
        vcltest::ShowForm(console.get());
        P::TPagina& p = *P::PaginaDe(*console);
        // Replaces the page's opener, so no external program starts: the path and the show command
        // are only recorded.
        p.Abrir = [this](const QString& f, int showCmd) {
            abertos << f;
            mostrar << showCmd;
        };
        return p;
    }
};

TEST_F(RemessaTela, CountersRemittanceAndSnapshot)
{
    P::TPagina& p = Abrir();
    // The only account is chosen when the page opens.
    EXPECT_EQ(p.cbxContas->ItemIndex(), 0);
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 2 boletos sem gerar remessa ");
    EXPECT_EQ(p.lblDebitos->Caption(), " Existe(m) 1 contas gerar remessa ");
    EXPECT_TRUE(p.btnGerarRemessa->Enabled());
    console->PageControl1->SetActivePage(console->tsRemessa);
    const QString png = vcltest::SavePng(console.get(), QStringLiteral("remessa-boleto"));
    EXPECT_GT(QFileInfo(png).size(), 0);

    // The layout choice is kept per account in config.ini.
    p.rgLayout->SetItemIndex(0);
    // Item 0 of the layout group is stored as the text CNAB240, not as its index. The file is read
    // back directly, which shows that the choice was written at once.
    EXPECT_EQ(rtl::TIniFile(QDir(dadosF->WorkingFolder()).filePath("config.ini")).ReadString("BOLETO", "LAYOUT1", ""),
              "CNAB240");
    // Back to the other layout, so the remittance below does not run with CNAB240.
    p.rgLayout->SetItemIndex(1);

    // A cancelled box changes nothing.
    vcltest::ExpectInput("Numero", "15", mrCancel);
    // The click runs its dialogs to the end before it returns, so the answers must be scripted
    // before it. Verify afterwards checks that the scripted dialogs were really shown.
    p.btnGerarRemessa->Click();
    vcltest::Verify();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_EQ(st.Value("SELECT BOLETO_SEQUENCIA FROM CONTAS_EMPRESAS").toInt(), 14);

    vcltest::ExpectInput("Numero", "15");
    p.btnGerarRemessa->Click();
    vcltest::Verify();
    // Both pending boletos go into the same remittance, and the number typed in the box is the one
    // stamped on them.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO WHERE BOLETO_REMESSA = 'S' AND BOLETO_NR_REMESSA = 15").toInt(),
              2);
    EXPECT_EQ(st.Value("SELECT BOLETO_SEQUENCIA FROM CONTAS_EMPRESAS").toInt(), 15);
    // Nothing pending is written as "00", not "0", and both remittance buttons go off with it.
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 00 boletos sem gerar remessa ");
    EXPECT_FALSE(p.btnGerarRemessa->Enabled());
    EXPECT_FALSE(p.btnFiltrarRemessa->Enabled());
    // An ASSERT, because first() on an empty list is undefined. What was opened is the folder of
    // the remittance, so the next check lists its files.
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_FALSE(QDir(abertos.first()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(mostrar.first(), win::SW_SHOWNORMAL);
}

TEST_F(RemessaTela, BoletoWritesRefreshTheCounterAndTheExclusionAsksForASentBoleto)
{
    // The exclusion depends on a user's right, so this test needs a logged-in user. The flag is
    // set before OpenUsuarios loads the user.
    st.AddUser(5, "ANA", "SEGREDO");
    st.Exec("UPDATE USUARIOS SET EXCLUIR_RECEBER = 'S'");
    dadosF->OpenUsuarios("ANA");
    P::TPagina& p = Abrir();
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 2 boletos sem gerar remessa ");
    // Clears the marked rows before moving the cursor, so that a menu entry acts on the located
    // instalment and not on a leftover selection.
    auto escolher = [&](int rec) {
        for (int r : console->suiDBGrid1->SelectedRows()) console->suiDBGrid1->SelectRow(r, false);
        console->qryReceber->Locate("REC_CODIGO", rec);
    };

    // The undo of a boleto that never went to the bank: the counter follows at once.
    escolher(1);
    vcltest::ExpectDialog(BoletoRules::UndoQuestion());
    console->ItensMenu.value("Desfazer B&oleto")->Click();
    vcltest::Verify();
    // No call to Atualizar comes before this check: the undo itself has to refresh the page, from
    // 2 to 1.
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 1 boletos sem gerar remessa ");

    // Excluding the instalment of a boleto sent in remittance 15: a no keeps both as they are.
    st.Exec("UPDATE CAD_BOLETO SET BOLETO_REMESSA = 'S', BOLETO_NR_REMESSA = 15");
    // The direct UPDATE goes past the screens, so the page must be told to count again.
    p.Atualizar();
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 00 boletos sem gerar remessa ");
    escolher(2);
    vcltest::ExpectDialog("Tem certeza que deseja excluir?");
    // The scripted order matters: first the general question, then the one naming remittance 15,
    // and after a no the notice that nothing was excluded.
    vcltest::ExpectDialog(BoletoRules::SentToBankQuestion(15), mrNo);
    vcltest::ExpectDialog(QString::fromUtf8("Nenhuma conta excluída!"));
    console->ItensMenu.value("&Excluir")->Click();
    vcltest::Verify();
    // COALESCE turns a missing user into 0, so "0|" followed by the boleto's code means not
    // excluded and still linked to its boleto.
    EXPECT_EQ(st.Value("SELECT COALESCE(USUARIO_EXCLUIU, 0) || '|' || COALESCE(BOLETO_CODIGO, 0) FROM RECEBER WHERE "
                       "REC_CODIGO = 2")
                  .toString(),
              QString("0|%1").arg(st.Value("SELECT BOLETO_CODIGO FROM CAD_BOLETO").toInt()));

    // A yes excludes it; the boleto stays for the bank's write-off and is pending again.
    escolher(2);
    vcltest::ExpectDialog("Tem certeza que deseja excluir?");
    vcltest::ExpectDialog(BoletoRules::SentToBankQuestion(15), mrYes);
    vcltest::ExpectDialog(QString::fromUtf8("Excluído com sucesso!"));
    console->ItensMenu.value("&Excluir")->Click();
    vcltest::Verify();
    // The write-off has to travel in a new remittance, so the instruction becomes BAIXAR and the
    // sent mark goes back to null, shown here as 'pendente'. That is why the counter rises from 00
    // to 1.
    EXPECT_EQ(
        st.Value("SELECT BOLETO_INSTRUCAO || '|' || COALESCE(BOLETO_REMESSA, 'pendente') FROM CAD_BOLETO").toString(),
        "BAIXAR|pendente");
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 1 boletos sem gerar remessa ");
}

TEST_F(RemessaTela, ReturnWithoutAccountOrFileAndTheListingOfTheFile)
{
    P::TPagina& p = Abrir();
    // With no account chosen the page refuses before it asks for a file, so no open-file dialog is
    // scripted here.
    p.cbxContas->SetItemIndex(-1);
    vcltest::ExpectDialog("Favor selecionar de qual banco selecionou o retorno!");
    p.btnRetorno->Click();
    vcltest::Verify();
    p.cbxContas->SetItemIndex(0);
    vcltest::ExpectOpenFile("", "", mrCancel);
    vcltest::ExpectDialog(QString::fromUtf8("Importação abortada!"));
    p.btnRetorno->Click();
    vcltest::Verify();

    // The bank's file for the first boleto: settled, the report opened, the file renamed and the
    // listing showing the instalments of that file.
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + "/cb110301.ret";
    // The bank number is read back from the generated boleto, because the return is matched by it.
    // The file wants 11 digits with leading zeros: 101 would become 00000000101. The amount
    // 0000000010000 is in cents, that is 100,00, the full instalment.
    const int nosso = st.Value("SELECT BOLETO_NOSSONUMERO FROM CAD_BOLETO WHERE REC_CODIGO = 1").toInt();
    ASSERT_TRUE(bradescoretorno::Write(
        arquivo, bradescoretorno::Arquivo400(
                     {bradescoretorno::Detalhe(QString::number(nosso).rightJustified(11, '0'), "0000000010000", 2)})));
    vcltest::ExpectOpenFile("", arquivo);
    vcltest::ExpectDialog(QString::fromUtf8("Retorno CB110301 importado: 1 título(s), 1 liquidado(s)."));
    p.btnRetorno->Click();
    vcltest::Verify();
    // Two columns joined: 'S' for received and CB110301, the file's name in capitals without its
    // extension.
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA || ARQUIVORETORNO FROM RECEBER WHERE REC_CODIGO = 1").toString(),
              "SCB110301");
    EXPECT_TRUE(QFile::exists(pasta.path() + "/cb110301.bak"));
    ASSERT_FALSE(abertos.isEmpty());
    EXPECT_TRUE(abertos.last().endsWith("RETORNO.TXT")) << abertos.last().toStdString();
    EXPECT_TRUE(QFile::exists(abertos.last()));
    EXPECT_EQ(mostrar.last(), win::SW_SHOWMINIMIZED); // the report opens minimised
    // After the import the console filters by the return file, so only the one settled instalment
    // out of three is listed.
    EXPECT_EQ(console->edtArquivoRetorno->Text(), "CB110301");
    EXPECT_EQ(console->qryReceber->RecordCount(), 1);
    // The folder of the chosen file is remembered under the account's text in the combo box.
    EXPECT_EQ(rtl::TIniFile(QDir(dadosF->WorkingFolder()).filePath("config.ini"))
                  .ReadString("CAMINHO_RETORNO", p.cbxContas->Text(), ""),
              pasta.path());

    // The same file once more (a second copy of it): refused unless "Reimportação Retorno" is ticked,
    // and nothing is settled or credited again.
    const QString credits = "SELECT COUNT(*) || '|' || COALESCE(SUM(CREDITO), 0) FROM CAIXA_BANCO";
    // Row count and credit total are taken together, so either an extra entry or a changed amount
    // would show.
    const QString before = st.Value(credits).toString();
    // The first import renamed the file to .bak, so it has to be written again under its old name.
    ASSERT_TRUE(bradescoretorno::Write(
        arquivo, bradescoretorno::Arquivo400(
                     {bradescoretorno::Detalhe(QString::number(nosso).rightJustified(11, '0'), "0000000010000", 2)})));
    vcltest::ExpectOpenFile("", arquivo);
    vcltest::ExpectDialog(QString::fromUtf8("Arquivo já importado!"));
    p.btnRetorno->Click();
    vcltest::Verify();
    EXPECT_EQ(st.Value(credits).toString(), before);
    EXPECT_TRUE(QFile::exists(arquivo)) << "o arquivo fica como estava";
    p.cbReimportacao->SetChecked(true);
    vcltest::ExpectOpenFile("", arquivo);
    vcltest::ExpectDialog(QString::fromUtf8("Retorno CB110301 importado: 1 título(s), 1 liquidado(s)."));
    p.btnRetorno->Click();
    vcltest::Verify();
}

TEST_F(RemessaTela, SelectedRowsAndTheDebitEntries)
{
    P::TPagina& p = Abrir();
    TQuery* q = console->qryReceber;
    ASSERT_EQ(q->RecordCount(), 3);
    // Grid rows count from 0, so the first and third of the three rows are marked and two remain
    // after the filter.
    console->suiDBGrid1->SelectRow(0, true);
    console->suiDBGrid1->SelectRow(2, true);
    p.btnFiltrarSelecionadas->Click();
    EXPECT_EQ(q->RecordCount(), 2);
    // The next listing is the whole filter again.
    console->Filtrar();
    EXPECT_EQ(q->RecordCount(), 3);

    console->PrepararMenu(false);
    EXPECT_TRUE(console->ItensMenu.value(QString::fromUtf8("Colocar Parcela no Débito Aut."))->Enabled());
    q->Locate("REC_CODIGO", 1);
    console->ItensMenu.value(QString::fromUtf8("Colocar Parcela no Débito Aut."))->Click();
    EXPECT_EQ(st.Value("SELECT REC_DEBAUTO FROM RECEBER WHERE REC_CODIGO = 1").toInt(), 1);
    // Instalment 3 has a remittance mark of 0 and instalment 1 has null, as asserted further down.
    // The count of 2 shows that both mean not sent.
    EXPECT_EQ(p.lblDebitos->Caption(), " Existe(m) 2 contas gerar remessa ");
    // A row already sent is left alone by "Colocar"; "Retirar" clears the three columns.
    st.Exec("UPDATE RECEBER SET REC_DEBAUTO = 0, REC_DEBAUTO_REMESSA = 1, REC_DEBAUTO_DTREMESSA = '2025-01-01' WHERE "
            "REC_CODIGO = 3");
    q->Locate("REC_CODIGO", 3);
    console->ItensMenu.value(QString::fromUtf8("Colocar Parcela no Débito Aut."))->Click();
    EXPECT_EQ(st.Value("SELECT REC_DEBAUTO FROM RECEBER WHERE REC_CODIGO = 3").toInt(), 0);
    // Located again, so the second entry does not depend on where the first one left the cursor.
    q->Locate("REC_CODIGO", 3);
    console->ItensMenu.value(QString::fromUtf8("Retirar Parcela do Débito Aut."))->Click();
    EXPECT_EQ(
        st.Value(
              "SELECT COALESCE(REC_DEBAUTO_REMESSA, -1) || COALESCE(CAST(REC_DEBAUTO_DTREMESSA AS VARCHAR(30)), '-') "
              "FROM RECEBER WHERE REC_CODIGO = 3")
            .toString(),
        "-1-");
    EXPECT_EQ(p.lblDebitos->Caption(), " Existe(m) 1 contas gerar remessa ");
    // The filter lists what the counter counts: an instalment never sent has no remittance mark.
    ASSERT_TRUE(st.Value("SELECT REC_DEBAUTO_REMESSA FROM RECEBER WHERE REC_CODIGO = 1").isNull());
    p.btnFiltrarRemessaDeb->Click();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("REC_CODIGO")->AsInteger(), 1);
}

// A boleto made from the grid's row menu is counted at once, and the page's "Gerar Remessa" is
// reached from the grid by keys: Ctrl+Tab to the page, then Tab, which leaves the grid of rows.
TEST_F(RemessaTela, ABoletoFromTheGridIsCountedAndItsRemittanceReachedByKeys)
{
    P::TPagina& p = Abrir();
    // With the existing boletos marked as sent, the count of 1 below can only come from the new
    // one.
    st.Exec("UPDATE CAD_BOLETO SET BOLETO_REMESSA = 'S'");
    p.Atualizar();
    ASSERT_FALSE(p.btnGerarRemessa->Enabled());
    console->suiDBGrid1->SetFocus();
    console->qryReceber->Locate("REC_CODIGO", 3);
    // The lambda runs while the boleto dialog is open, inside the menu click below. Printing is
    // switched off, and the e-mail box that follows is cancelled.
    vcltest::ExpectModal<TcadBoletoF>([](TcadBoletoF& d) {
        d.cbImprimir->SetChecked(false);
        d.btnGerar->Click();
    });
    vcltest::ExpectInput("email", "", mrCancel);
    console->ItensMenu.value("Gerar Bo&leto")->Click();
    vcltest::Verify();
    EXPECT_EQ(p.lblBoletos->Caption(), " Existe(m) 1 boletos sem gerar remessa ");
    EXPECT_TRUE(p.btnGerarRemessa->Enabled());

    // Closing the dialog must give the focus back to the grid; otherwise the key presses would
    // start from the wrong control.
    ASSERT_TRUE(console->suiDBGrid1->Focused());
    vcltest::PressKey(console->suiDBGrid1, VK_TAB, {ssCtrl});
    ASSERT_EQ(console->PageControl1->ActivePage(), console->tsRemessa);
    QStringList path;
    // The limit of 40 presses ends the loop if Tab never reaches the button. The names collected
    // in path then show in the failure message where the focus went.
    for (int i = 0; i < 40 && !p.btnGerarRemessa->Focused(); ++i) {
        vcltest::PressKey(console->focusWidget(), VK_TAB);
        QWidget* f = console->focusWidget();
        path << (f ? f->objectName() : QStringLiteral("-"));
    }
    EXPECT_TRUE(p.btnGerarRemessa->Focused()) << path.join(' ').toStdString();
    EXPECT_EQ(console->qryReceber->FieldByName("REC_CODIGO")->AsInteger(), 3) << "Tab does not move the grid's row";
}

} // namespace remessa_tela
