// "Duplicar", "Devolver" and "Unificar" driven from the document screen, offscreen on a real
// database: the screen afterwards, the merge dialog's lists, its refusals and its picture.

#include "SalesFixture.h"
#include "people/cadBuscaClienteU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/cadUnificarNotasU.h"

namespace {

// Runs the copy, return and merge commands of the document screen and checks both the rows written
// and the state the form is left in. SetUp seeds three documents of one line and 10,00, with 10
// and 11 under customer 1 and 12 under customer 2; the VENDA counts below start from that three.
// Answers to dialogs are queued before the click that raises them, so an expectation placed after
// the click comes too late.
class SaleDuplicateScreen : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS) VALUES (2, 'MERCADO ALFA', "
                "'ALFA', 'ATIVO')");
        for (int key : {10, 11, 12}) {
            Document(key);
            Line(key, 1);
            st.Exec("UPDATE VENDA SET TOTAL_LIQUIDO = 10, TOTAL_BRUTO = 10, STATUS = 'NORMAL' WHERE NOTA_FISCAL = ?",
                    {key});
        }
        st.Exec("UPDATE VENDA SET COD_CLIENTE = 2 WHERE NOTA_FISCAL = 12");
        st.Exec("UPDATE CLIENTES SET FANTASIA = 'CONSUMIDOR' WHERE COD_CLIENTE = 1");
    }
    void TearDown() override
    {
        // The purchase flag sits on the main window, not on the form, and the first test leaves it
        // on, so it is cleared here.
        main->PurchaseMode = false;
        SalesScreenTest::TearDown();
    }
    TcadVendaF& Shown(int key)
    {
        TcadVendaF& f = Screen();
        // Both request fields are filled before the form is shown, because it is on showing that
        // the screen goes to the requested key.
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        return f;
    }
};

TEST_F(SaleDuplicateScreen, ADuplicateIsShownInBrowseAndAReturnIsHeldInEdit)
{
    TcadVendaF& f = Shown(10);
    ASSERT_EQ(f.btnDuplicar->Caption(), "Duplicar");
    // "Não" writes nothing.
    vcltest::ExpectDialog("Tem certeza que deseja duplicar?", mrNo);
    f.btnDuplicarClick(nullptr);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA").toInt(), 3);
    vcltest::ExpectDialog("Tem certeza que deseja duplicar?", mrYes);
    f.btnDuplicarClick(nullptr);
    // The screen stands on the copy after the click, so its own dataset yields the new key.
    const int copy = f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA").toInt(), 4);
    EXPECT_EQ(st.Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = ?", {copy}).toString(), "ORÇAMENTO");
    EXPECT_EQ(HeaderState(*f.tbClientes), THeaderState::Shown);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 1);

    main->PurchaseMode = true;
    // Document 11 becomes an entry under CFOP 1.102, goods bought for resale; the return's line
    // must then carry 5.202, the outgoing code for giving such goods back.
    st.Exec("UPDATE VENDA SET ENTRADA_SAIDA = 'ENTRADA', COD_CFOP = '1.102' WHERE NOTA_FISCAL = 11");
    TcadVendaF& p = Shown(11);
    ASSERT_EQ(p.btnDuplicar->Caption(), "Devolver");
    vcltest::ExpectDialog("Tem certeza que deseja devolver esta nota?", mrYes);
    p.btnDuplicarClick(nullptr);
    const int ret = p.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger();
    EXPECT_NE(ret, copy);
    EXPECT_EQ(st.Value("SELECT NOTA_SIT_DOCUMENTO FROM VENDA WHERE NOTA_FISCAL = ?", {ret}).toString(),
              "4 - DEVOLUÇÃO");
    // Unlike the copy, the return stays open for editing, so saving and cancelling are offered
    // while new and delete are not.
    EXPECT_EQ(HeaderState(*p.tbClientes), THeaderState::Altered);
    EXPECT_TRUE(p.btnSalvar->Enabled());
    EXPECT_TRUE(p.btnCancelar->Enabled());
    EXPECT_FALSE(p.btnNovo->Enabled());
    EXPECT_FALSE(p.btnExcluir->Enabled());
    EXPECT_EQ(p.tbDevolucao->RecordCount(), 1);
    EXPECT_EQ(st.Value("SELECT COD_CFOP FROM VENDAITEM WHERE NOTA_FISCAL = ?", {ret}).toString(), "5.202");
}

TEST_F(SaleDuplicateScreen, TheMergeDialogKeepsItsSelectionRefusesWithoutCustomerAndShowsTheMergedDocument)
{
    TcadVendaF& f = Shown(10);
    {
        // This dialog is destroyed at the end of the block, so whatever the second one shows
        // cannot come from the first object's memory.
        TcadUnificarNotasF d(nullptr, &f);
        vcltest::ShowForm(&d);
        EXPECT_EQ(d.CodigoUnificacao, 1);
        d.btnListarClick(nullptr);
        EXPECT_EQ(d.qryLista->RecordCount(), 3);
        // Enter on the first row of the upper list takes it and names its customer.
        d.qryLista->Locate("NOTA_FISCAL", 11);
        d.Adiciona();
        EXPECT_EQ(d.qrySelecionados->RecordCount(), 1);
        EXPECT_EQ(d.ClienteNota, 1);
        EXPECT_EQ(d.edtClienteNota->Text(), d.edtCliente->Text());
        // A typed number lists any customer's document.
        d.edtNF->SetText("12");
        d.btnListarClick(nullptr);
        ASSERT_EQ(d.qryLista->RecordCount(), 1);
        d.Adiciona();
        EXPECT_EQ(d.lblQtde->Caption(), "2");
        EXPECT_EQ(d.lblTotal->Caption(), "20,00");
        d.edtNF->SetText("");
        d.btnListarClick(nullptr);
        EXPECT_EQ(d.edtCliente->Text(), "CONSUMIDOR");
        // Customer 1 owns 10 and 11, and 11 is already selected, which leaves one row to offer.
        EXPECT_EQ(d.qryLista->RecordCount(), 1);
        EXPECT_FALSE(vcltest::SavePng(&d, "unificar-notas").isEmpty());
    }
    // The selection and its customer come back at the next opening, listed at once.
    TcadUnificarNotasF d(nullptr, &f);
    vcltest::ShowForm(&d);
    EXPECT_EQ(d.CodigoUnificacao, 1);
    EXPECT_EQ(d.ClienteFiltro, 2);
    EXPECT_EQ(d.qrySelecionados->RecordCount(), 2);
    // Without the invoice customer nothing is written.
    d.edtClienteNota->OnChange = nullptr;
    d.edtClienteNota->SetText("");
    vcltest::ExpectDialog("Favor selecionar o nome do cliente!");
    d.FlatButton2Click(nullptr);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA").toInt(), 3);
    // Choosing the customer through the lookup, then merging.
    d.edtClienteNota->OnChange = [&d](TObject* s) { d.edtClienteNotaChange(s); };
    // The callback stands in for a user picking customer 2: it fills the lookup's result fields
    // when the typed "ALF" opens it.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& l) {
        l.CustomerCode = 2;
        l.TradeName = "ALFA";
    });
    d.edtClienteNota->SetText("ALF");
    EXPECT_EQ(d.ClienteNota, 2);
    EXPECT_EQ(d.edtClienteNota->Text(), "ALFA");
    d.FlatButton2Click(nullptr);
    ASSERT_GT(d.NotaUnificada, 0);
    EXPECT_EQ(f.tbClientes->FieldByName("NOTA_FISCAL")->AsInteger(), d.NotaUnificada);
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 2);
    EXPECT_FALSE(f.btnSalvar->Enabled());
    // The sources 11 and 12 and the merged document share mark 1; document 10 was never selected
    // and stays out of the count.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDA WHERE COD_UNIFICA = 1").toInt(), 3);
}

} // namespace
