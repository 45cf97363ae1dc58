// The service invoice dialogs offscreen with scripted answers: the description dialog of the NFS-e
// hand-over, "Informar NFSE" on a real database, and the console's "NFS-e / NF-e" menu.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "finance/receivables/cadDescNFSeU.h"
#include "finance/receivables/cadNFSEReceberU.h"
#include "finance/receivables/relCarneU.h"
#include "platform/report/QRPrinter.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "sales/SalesScreens.h"

#include <gtest/gtest.h>

namespace receber_nfse_tela {

// Runs the dialogs and the console against the TFinanceStation database, with the answers to each
// dialog queued before the call that opens it, because a modal call does not return until it is
// answered. SetUp points the global dadosF at this station and stores customer 8 with three open
// instalments of 100, keys 1 to 3. The tests then press keys and buttons or call the click
// handlers, and read the outcome from the form, by SQL or from the text of a preview. The
// registered services are shared between tests, so TearDown clears them before the base class
// finishes.
class ReceberNfseTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        // Moves the generator past the keys written by hand, so a row that takes its key from it
        // cannot collide with 1, 2 or 3.
        st.Db().ExecDirect("ALTER SEQUENCE GEN_RECEBER_ID RESTART WITH 1000");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (8, 'MARIA DA SILVA', "
                "'MARIA', 'ATIVO')");
        // The same number serves as key and as PARCELA, so row 2 is also instalment 2.
        for (int c : {1, 2, 3})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA, "
                    "VL_RECEBER, DESCRICAO) "
                    "VALUES (?, 8, 'N', '2024-03-05', ?, 100, 100, 'COLETA')",
                    {c, c});
    }
    void TearDown() override
    {
        SalesScreens::NfseService() = {};
        PrincipalScreens::Reset();
        vcltest::TScreenTest::TearDown();
    }
    TFinanceStation st;
};

TEST_F(ReceberNfseTela, TheDescriptionDialogThroughTheHandOver)
{
    cadDescNFSeU::RegisterScreen();
    SalesScreens::TNfseDescricao d;
    d.TipoCliente = "JURÍDICA";
    d.Servico = "COLETA";
    d.Valor = "100,00";
    d.Email = "Contato@AB.com";
    vcltest::ExpectModal<TcadDescNFSeF>([](TcadDescNFSeF& f) {
        EXPECT_EQ(f.Caption(), "Descrição");
        EXPECT_FALSE(f.edtEmail->isVisible());
        EXPECT_EQ(f.edtEmail->Text(), "contato@ab.com");
        f.suiMemo1->SetFocus();
        // Typed text lands at the cursor, so it goes behind COLETA first; the memo then turns the
        // typing into capitals, Ç included.
        f.suiMemo1->moveCursor(QTextCursor::End);
        vcltest::Type(f.suiMemo1, " de caçamba");
        EXPECT_EQ(f.suiMemo1->Text(), "COLETA DE CAÇAMBA");
        EXPECT_FALSE(vcltest::SavePng(&f, "descricao_nfse").isEmpty());
        // Queued before the press because the question opens inside the button's own handler; the
        // mrYes comes back as IssRetido.
        vcltest::ExpectDialog("Empresa tem ISS Retido?", mrYes);
        vcltest::Press(f.suiButton1);
    });
    // The structure is both input and result: the edited service text returns in the field that
    // supplied it.
    SalesScreens::NfseService().Descricao(d);
    EXPECT_TRUE(d.Confirmado);
    EXPECT_TRUE(d.IssRetido);
    EXPECT_EQ(d.Servico, "COLETA DE CAÇAMBA");
    EXPECT_EQ(d.Valor, "100,00");

    // A person is not asked; closing the dialog otherwise confirms nothing.
    d = {};
    d.TipoCliente = "FÍSICA";
    vcltest::ExpectModal<TcadDescNFSeF>([](TcadDescNFSeF& f) { vcltest::Press(f.suiButton1); });
    SalesScreens::NfseService().Descricao(d);
    EXPECT_TRUE(d.Confirmado);
    EXPECT_FALSE(d.IssRetido);
    // Drops the Confirmado left true by the run before, which could otherwise be mistaken for this
    // one's answer.
    d = {};
    vcltest::ExpectModal<TcadDescNFSeF>([](TcadDescNFSeF&) {}, mrCancel);
    SalesScreens::NfseService().Descricao(d);
    EXPECT_FALSE(d.Confirmado);
}

TEST_F(ReceberNfseTela, InformarNfse)
{
    // Instalment 2 is left out on purpose of the keys, so the final query can show that it gets no
    // number.
    TcadNFSEReceberF f(nullptr, &st.Db(), {1, 3});
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Informar NFSE");
    EXPECT_EQ(f.edtNumero->Text(), "0");
    EXPECT_EQ(f.edtValor->Text(), "0,00");
    vcltest::Type(f.edtData, "15032024");
    vcltest::ExpectDialog("Informar o número da nota!");
    // The number is still 0, which counts as not informed, so F4 only brings the message and
    // writes nothing.
    vcltest::PressKey(f.edtData, VK_F4);
    EXPECT_FALSE(f.Salvo);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NFSE_NR IS NOT NULL").toInt(), 0);
    // Alt+F4 is not the save key.
    f.edtNumero->SetText("321");
    // The point groups thousands and the comma starts the decimals, so this is stored as 1250.75.
    f.edtValor->SetText("1.250,75");
    vcltest::PressKey(f.edtData, VK_F4, {ssAlt});
    EXPECT_FALSE(f.Salvo);
    EXPECT_FALSE(vcltest::SavePng(&f, "informar_nfse").isEmpty());
    vcltest::PressKey(f.edtData, VK_F4);
    EXPECT_TRUE(f.Salvo);
    // The casts fix two decimals and drop the time of day, so the text compares exactly. The whole
    // 1250.75 goes to both instalments; it is not divided between them.
    EXPECT_EQ(st.Value("SELECT LIST(REC_CODIGO || ':' || NFSE_NR || ':' || CAST(NFSE_VALOR AS NUMERIC(15, 2)) || ':' "
                       "|| CAST(NFSE_DATA AS DATE), ',') "
                       "FROM (SELECT * FROM RECEBER WHERE NFSE_NR IS NOT NULL ORDER BY REC_CODIGO)")
                  .toString(),
              "1:321:1250.75:2024-03-15,3:321:1250.75:2024-03-15");
}

TEST_F(ReceberNfseTela, TheConsoleMenu)
{
    TcadConsultaReceberF f(nullptr);
    f.FiltrarAoAbrir = true;
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.qryReceber->RecordCount(), 3);
    f.PrepararMenu(false);
    auto enabled = [&](const char* k) { return f.ItensMenu.value(QString::fromUtf8(k))->Enabled(); };
    // Sending and printing are off until their steps are registered; the rest works without them.
    EXPECT_FALSE(enabled("Gerar NFS-e"));
    for (const char* k : {"Informar NFS-e", "Desfazer NFS-e 2", "Tirar Vlr. NFS-e", "Desfazer Vlr. NFS-e"})
        EXPECT_TRUE(enabled(k)) << k;
    // Functions that do nothing are enough, since this test only looks at the enabled state and
    // does not click the item.
    SalesScreens::NfseService().Descricao = [](SalesScreens::TNfseDescricao&) {};
    SalesScreens::NfseService().Envia = [](const CadVendaNfse::TNfse&, const CadVendaNfse::TConfigNfse&) {
        return SalesScreens::TNfseEnviada{};
    };
    // The enabled states are set while the menu is prepared, so it is prepared again to take in
    // the two new steps.
    f.PrepararMenu(false);
    EXPECT_TRUE(enabled("Gerar NFS-e"));
    // Printing depends on a step of its own, which is still unset.
    EXPECT_FALSE(enabled("Imprimir NFS-e"));

    // "Selecionar Todos (ctrl+a)" marks every row; the split then runs over them.
    vcltest::Press(f.suiButton16);
    EXPECT_EQ(f.suiDBGrid1->SelectedRows().size(), 3u);
    // Both dialogs open within the one click below, first the question and then the result, so
    // both are queued beforehand in that order.
    vcltest::ExpectDialog("Tem certeza que deseja continuar?", mrYes);
    vcltest::ExpectDialog("Nota efetuada com sucesso!");
    f.irarNFSE1Click();
    // The fixture's inserts leave RESIDUO out, so a row that has it comes from the split.
    EXPECT_EQ(st.Value("SELECT DESCRICAO FROM RECEBER WHERE RESIDUO IS NOT NULL").toString(),
              "3 SERVIÇO DE TRANSPORTE DE RESÍDUO R$ 15,00 CADA");
    // The undo from a split row.
    f.qryReceber->Locate("REC_CODIGO", 2, {});
    vcltest::ExpectDialog("Tem certeza que deseja desfazer?", mrYes);
    vcltest::ExpectDialog("Nota desfeita com sucesso!");
    f.DesfazerVlrNFSe1Click();
    // Three rows and 3 x 100 = 300 together show that no extra row stays behind and no amount is
    // lost.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 3);
    EXPECT_EQ(st.Value("SELECT SUM(VL_RECEBER) FROM RECEBER").toDouble(), 300.0);

    // The undo of an issued invoice without the provider's cancellation: cleared, with the warning.
    st.Exec("UPDATE RECEBER SET NFSE_NR = 5, NFSE_PROTOCOLO = 'P', NFSE_TRANSMITIDA = 'SIM', NFSE_CAMINHO = '/n.xml' "
            "WHERE REC_CODIGO = 3");
    // The update above went past the form, so its query must be run again before the new values
    // can be seen.
    f.Filtrar();
    f.qryReceber->Locate("REC_CODIGO", 3, {});
    EXPECT_EQ(f.qryReceber->FieldByName("NF")->DisplayText(), "5");
    vcltest::ExpectDialog("Desfeita com sucesso.\rFavor cancelar a nota manualmente no site da prefeitura!");
    f.DesfazerNFSe2Click();
    // The conditions are joined by OR, so a single column left filled on any row makes the count
    // differ from 0.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NFSE_NR IS NOT NULL OR NFSE_PROTOCOLO IS NOT NULL OR "
                       "NFSE_TRANSMITIDA IS NOT NULL OR NFSE_CAMINHO IS NOT NULL")
                  .toInt(),
              0);
}

// "Boleto" → "Imprimir Capa" from the console: the current row joins a selection of fewer than
// two, and the cover previews with its customer and due dates.
TEST_F(ReceberNfseTela, TheBookletCoverFromTheConsole)
{
    // Has to come before the menu is prepared, as the item is expected to be enabled by then.
    relCarneU::RegisterScreens();
    TcadConsultaReceberF f(nullptr);
    f.FiltrarAoAbrir = true;
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.qryReceber->RecordCount(), 3);
    f.PrepararMenu(false);
    ASSERT_TRUE(f.ItensMenu.value(QStringLiteral("Imprimir Capa"))->Enabled());
    QStringList textos;
    SetPreviewHook([&textos](TQRPrinter& printer) {
        // Generate builds the pages, so it has to succeed before they are counted and read.
        if (printer.Generate() && printer.PageCount() > 0) textos << printer.Pages().pages.front().Text();
    });
    f.ItensMenu.value(QStringLiteral("Imprimir Capa"))->Click();
    // The hook holds a local list by reference and must be removed before that list goes out of
    // scope, or a later preview would write into freed memory.
    SetPreviewHook(nullptr);
    ASSERT_EQ(textos.size(), 1);
    // With a single instalment on the cover the first and last due dates are the same day.
    for (const char* t : {"MARIA DA SILVA", "Vencimento todo dia: 05", "Primeiro: 05/03/2024", "Último: 05/03/2024"})
        EXPECT_TRUE(textos[0].contains(QString::fromUtf8(t))) << t << "\n" << textos[0].toStdString();
}

// The "Imprimir" button's right-click menu: "Imprimir Aceite" prints a form for every row of the
// result, and the button is enabled again afterwards.
TEST_F(ReceberNfseTela, TheAcceptanceFormFromTheConsole)
{
    // Another customer's instalment due the same day, listed first by the console (by customer).
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (7, 'ANA PEREIRA', 'ANA', "
            "'ATIVO')");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, PARCELA, VL_PARCELA, "
            "VL_RECEBER, DESCRICAO) "
            "VALUES (4, 7, 'N', '2024-03-05', 1, 100, 100, 'COLETA')");
    TcadConsultaReceberF f(nullptr);
    f.FiltrarAoAbrir = true;
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.qryReceber->RecordCount(), 4);
    f.qryReceber->First();
    ASSERT_EQ(f.qryReceber->FieldByName("REC_CODIGO")->AsInteger(), 4);
    ASSERT_TRUE(f.btnImprimir->PopupMenu());
    ASSERT_EQ(f.btnImprimir->PopupMenu()->Items()->Count(), 1);
    TMenuItem* item = f.btnImprimir->PopupMenu()->Items()->Items(0);
    EXPECT_EQ(item->Caption(), "Imprimir Aceite");
    int paginas = 0;
    QStringList textos;
    SetPreviewHook([&](TQRPrinter& printer) {
        if (printer.Generate()) {
            paginas = printer.PageCount();
            for (const auto& pg : printer.Pages().pages) textos << pg.Text();
        }
    });
    item->Click();
    SetPreviewHook(nullptr);
    // Four forms, one for each row, take two pages, so forms share a page.
    EXPECT_EQ(paginas, 2);
    // The pages are joined in print order, so text positions also tell the order of forms on
    // different pages.
    const QString todos = textos.join("\n");
    // One mention for each of customer 8's three instalments.
    EXPECT_EQ(todos.count("MARIA DA SILVA"), 3);
    // The forms in the console's order.
    EXPECT_LT(todos.indexOf("ANA PEREIRA"), todos.indexOf("MARIA DA SILVA"));
    EXPECT_TRUE(f.btnImprimir->Enabled());
}

} // namespace receber_nfse_tela
