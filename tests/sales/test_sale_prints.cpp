// The document's receipt jobs for the queue program ("F9 - Imp.Cupom" and the laundry's copies)
// and the fiscal note's payment forms tab, offscreen on a real database.

#include "ErrorFiles.h"
#include "QuoteLetterCapture.h"
#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Paths.h"
#include "sales/CadVendaImpressaoMenu.h"
#include "sales/CadVendaImpressaoRules.h"
#include "sales/CadVendaPgtoNfeRules.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

namespace P = CadVendaImpressaoRules;
namespace G = CadVendaPgtoNfeRules;

// Drives the document screen offscreen and checks what its print jobs and payment form entries
// leave behind. The screen tests seed the database with SQL, open the document through Shown,
// trigger one action, then read the result back from the queue table, the form's controls, the
// captured previews or the error file. Changes to dadosF and main are shared state, so flags set
// for one check are put back before they can reach another. Dialogs and input boxes are announced
// before the action that raises them. The payment fixture builds on this one and adds a document
// with 100 left to pay, while the plain rule suites call the rule functions without opening a
// screen.
class SalePrints : public SalesScreenTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the login, the company's line of business and
        // document 10 are laid on top of it. That login is where register 1 and user CAIXA in the
        // expected jobs come from.
        SalesScreenTest::SetUp();
        LogIn();
        Business("COMÉRCIO");
        Document(10);
    }
    void TearDown() override
    {
        // SalePaymentForms::Tab switches this flag on and that fixture has no TearDown of its own,
        // so it is cleared here, before the base tears down.
        dadosF->ModoEstadia = false;
        SalesScreenTest::TearDown();
    }
    // Leaves the open request and the key on the main form before showing the screen, so it comes
    // up on that document. Tests call it again after changing rows by SQL, so that the screen
    // works on the new values.
    TcadVendaF& Shown(int key)
    {
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        return f;
    }
    // Flattens the queue into one line, document:type:print-only:register:user per job, joined by
    // spaces. The inner SELECT puts the rows in FILA_CODIGO order before LIST gathers them. A null
    // FILA_SOIMPRIME has to become '-', because one null operand makes the whole concatenation
    // null and LIST would skip that job. An empty queue gives an empty string.
    QString Jobs()
    {
        return st
            .Value("SELECT LIST(FILA_NOTAFISCAL || ':' || FILA_TIPO || ':' || COALESCE(FILA_SOIMPRIME, '-') || ':' || "
                   "ECF_NRCAIXA || ':' || FILA_USUARIO, ' ') FROM (SELECT * FROM CAD_FILA ORDER BY FILA_CODIGO)")
            .toString();
    }
};

TEST_F(SalePrints, ReceiptJobByDocument)
{
    // An invalid nfEmissor stands for a NULL number. Either the status EMITIDA or a number above
    // zero is enough for an E job marked S: the last case is still VENDA but has number 57. Its
    // register "03" reaches the queue as 3.
    struct Case {
        QString direction;
        QVariant nfEmissor;
        QString status, printingRegister, expected;
    } cases[] = {
        {"ENTRADA", QVariant(), "COMPRA", "", ""},              // a purchase writes nothing
        {"SAÍDA", QVariant(), "VENDA", "", "10:N:-:1:CAIXA"},   // the login's register
        {"SAÍDA", QVariant(), "EMITIDA", "", "10:E:S:1:CAIXA"}, // issued, number empty
        {"SAÍDA", 0, "EMITIDA", "3", "10:E:S:3:CAIXA"},         // number 0; the printing register
        {"SAÍDA", 57, "VENDA", "03", "10:E:S:3:CAIXA"},
    };
    for (const Case& c : cases) {
        // Emptied on each turn, so that Jobs shows only what this case wrote.
        st.Exec("DELETE FROM CAD_FILA");
        // The unset number is bound as a null of integer type, which stores NULL and not 0; the
        // two are separate cases in the table.
        st.Exec("UPDATE VENDA SET ENTRADA_SAIDA = ?, NF_EMISSOR = ?, STATUS_NOTA = ? WHERE NOTA_FISCAL = 10",
                {c.direction, c.nfEmissor.isValid() ? c.nfEmissor : QVariant(QMetaType(QMetaType::Int)), c.status});
        dadosF->PrinterRegisterNumber = c.printingRegister;
        TcadVendaF& f = Shown(10);
        f.Impressao->ImprimeCupom();
        EXPECT_EQ(Jobs(), c.expected) << c.status.toStdString() << " " << c.printingRegister.toStdString();
    }
    // A job that cannot be written is shown.
    st.Exec("DELETE FROM CAD_FILA");
    // Document 10 still holds the last case's values, SAÍDA with number 57, so a job is due here
    // and the empty queue below comes from the failed write.
    TcadVendaF& f = Shown(10);
    dadosF->PrinterRegisterNumber = "CAIXA UM";
    vcltest::ExpectDialog("Não foi possível enviar a impressão para a fila");
    f.Impressao->ImprimeCupom();
    EXPECT_EQ(Jobs(), "");
    EXPECT_TRUE(f.btnImpCupom->Enabled());
}

// The quantity typed is the number of rows queued: 2 from MenuItem3 gives two N jobs, 1 from
// MenuItem4 gives one P job. Zero and a cancelled input both queue nothing.
TEST_F(SalePrints, LaundryCopiesForTheCustomerAndForProduction)
{
    Business("LAVANDERIA");
    TcadVendaF& f = Shown(10);
    vcltest::ExpectInput("Qtde", "0");
    f.MenuItem3->Click();
    EXPECT_EQ(Jobs(), "");
    vcltest::ExpectInput("Qtde", "", mrCancel);
    f.MenuItem3->Click();
    EXPECT_EQ(Jobs(), "");
    vcltest::ExpectInput("Qtde", "2");
    f.MenuItem3->Click();
    vcltest::ExpectInput("Qtde", "1");
    f.MenuItem4->Click();
    EXPECT_EQ(Jobs(), "10:N:-:1:CAIXA 10:N:-:1:CAIXA 10:P:-:1:CAIXA");
}

// The document's own number wins when it has one, so 17 stays 17 although 41 is the largest used.
// Without one the proposal is the largest plus one: 41 gives 42, and 0, when none is used yet,
// gives 1.
TEST(SalePrintRules, PaperInvoiceNumberProposal)
{
    EXPECT_EQ(P::ProximoNumeroA1(QVariant(), 0), 1);
    EXPECT_EQ(P::ProximoNumeroA1(QVariant(), 41), 42);
    EXPECT_EQ(P::ProximoNumeroA1(17, 41), 17);
}

// F8's layout: the rental mark wins over the line of business, the parking ticket over the
// company's compact layout, which wins over the hotel's and the skips' own; else the A4 print.
TEST(SalePrintRules, TheF8LayoutByTheDocumentAndTheCompany)
{
    // An empty Tela means the A4 print. An empty semLogo counts as the compact layout, so the
    // hotel gets its own only with "N". The line of business has to match in full, as "CAÇAMBAS"
    // alone falls through to A4, and a lower case "s" is no rental mark.
    const struct {
        const char *locacao, *ramo, *semLogo, *tela;
        bool locacaoMark, estacionamento;
    } cases[] = {
        {"S", "ESTACIONAMENTO", "S", "TrelFaturaLocacaoF", true, false},
        {"N", "ESTACIONAMENTO", "S", "TrelEntradaVeiculosF", false, true},
        {"", "HOTEL", "", "TrelVendaMenorF", false, false},
        {"", "HOTEL", "N", "TrelVenda3F", false, false},
        {"", "CAÇAMBAS A FAZER", "N", "TrelPersBrastemF", false, false},
        {"", "CAÇAMBAS", "N", "", false, false},
        {"s", "COMÉRCIO", "N", "", false, false},
    };
    for (const auto& c : cases) {
        const P::TLayoutVenda l =
            P::LayoutVenda(QString::fromUtf8(c.locacao), QString::fromUtf8(c.ramo), QString::fromUtf8(c.semLogo));
        EXPECT_EQ(l.Tela, QString::fromUtf8(c.tela)) << c.ramo << "/" << c.semLogo;
        EXPECT_EQ(l.Locacao, c.locacaoMark) << c.ramo;
        EXPECT_EQ(l.Estacionamento, c.estacionamento) << c.ramo;
    }
}

// The A4 print's empty defect block goes from F8 and from the browser's one-copy print only; the
// ungrouped lines only from the browser's one-copy print under the setting; one copy is e-mailed,
// F8's address as typed, the others' lowered, the subject naming the quote or the sale.
TEST_F(SalePrints, TheA4PrintsBlocksAndMailByWhereItIsPrintedFrom)
{
    // The quote number 7 differs from the sale's 10, so the subject tells which of the two was
    // taken.
    st.Exec("UPDATE VENDA SET NF = 10, NR_ORCAMENTO = 7, BO_ORCAMENTO = 'N' WHERE NOTA_FISCAL = 10");
    TQuery h(st.db->Database());
    h.SQL.SetText("SELECT * FROM VENDA WHERE NOTA_FISCAL = 10");
    h.Open();
    // Two copies override the rest: the fourth case comes from the browser with the setting on,
    // yet keeps its defect block and its grouping and has no e-mail. The last case is neither F8
    // nor the browser: the defect block stays, but the single copy is still mailed.
    const struct {
        bool duasVias, comoF8, daPesquisa, setting;
        bool semDefeito, semAgrupamento, email;
        const char* para;
    } cases[] = {
        {false, true, false, true, true, false, true, "Ana@X.com"},
        {false, false, true, true, true, true, true, "ana@x.com"},
        {false, false, true, false, true, false, true, "ana@x.com"},
        {true, false, true, true, false, false, false, ""},
        {false, false, false, true, false, false, true, "ana@x.com"},
    };
    for (const auto& c : cases) {
        const P::TOpcoesA4 o = P::OpcoesA4(&h, {c.duasVias, c.comoF8, c.daPesquisa, c.setting, "Ana@X.com"});
        EXPECT_EQ(o.SemBlocoDefeito, c.semDefeito) << c.duasVias << c.comoF8 << c.daPesquisa;
        EXPECT_EQ(o.SemAgrupamento, c.semAgrupamento) << c.duasVias << c.comoF8 << c.daPesquisa << c.setting;
        EXPECT_EQ(o.Email, c.email) << c.duasVias;
        EXPECT_EQ(o.EmailPara, c.para) << c.comoF8;
        EXPECT_TRUE(o.SemBlocoVeiculo);
        EXPECT_EQ(o.Assunto, c.email ? "Venda nr.10" : "");
    }
    // A defect written keeps its block; a quote names its own number.
    h.Close();
    // The query was closed before this update and is opened again after it, so that OpcoesA4 reads
    // the new values.
    st.Exec("UPDATE VENDA SET DEFEITO = 'TELA', BO_ORCAMENTO = 'S' WHERE NOTA_FISCAL = 10");
    h.Open();
    const P::TOpcoesA4 o = P::OpcoesA4(&h, {false, true, false, false, ""});
    EXPECT_FALSE(o.SemBlocoDefeito);
    // The vehicle block, dropped in each case above, stays as well once a defect is written.
    EXPECT_FALSE(o.SemBlocoVeiculo);
    EXPECT_EQ(o.Assunto, "Orçamento nr.7");
}

TEST_F(SalePrints, PaperInvoiceProposalReadsTheLargestModelOneNumber)
{
    TcadVendaF& f = Shown(10);
    EXPECT_EQ(f.Impressao->ProximoNumeroA1(), 1);
    Document(11);
    Document(12);
    st.Exec("UPDATE VENDA SET MODELO = 1, NF_EMISSOR = 41 WHERE NOTA_FISCAL = 11");
    st.Exec("UPDATE VENDA SET MODELO = 55, NF_EMISSOR = 90 WHERE NOTA_FISCAL = 12");
    // Only model 1 counts: 41 from document 11 gives 42, while the 90 of document 12 belongs to
    // model 55 and is passed over.
    EXPECT_EQ(f.Impressao->ProximoNumeroA1(), 42);
    f.Impressao->AtualizaMenu(); // the number dialog is not registered
    EXPECT_FALSE(f.ImprimirNotaAvulsta1->Enabled());
}

TEST_F(SalePrints, F8PrintsTheA4LayoutOrWaitsForTheCompactOne)
{
    st.Exec("UPDATE VENDA SET NF = 10 WHERE NOTA_FISCAL = 10");
    // The compact layout (the default of EMPRESA_BO_SEMLOGO) is not registered: F8 stays disabled.
    EXPECT_FALSE(Shown(10).btnImpVenda->Enabled());
    st.Exec("UPDATE EMPRESA SET EMPRESA_BO_SEMLOGO = 'N'");
    // The company row was already loaded with the old setting. It is closed and positioned again
    // so that the screen opened next sees 'N'.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    TcadVendaF& f = Shown(10);
    ASSERT_TRUE(f.btnImpVenda->Enabled());
    QStringList previews;
    CaptureQuoteLetters(&previews);
    f.Impressao->ImprimeVenda();
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains("VENDA Nº 0010 - DT.VENDA:")) << previews[0].toStdString();
    EXPECT_EQ(f.btnImpVenda->Caption(), "F8 - Imp.Venda");
    EXPECT_TRUE(f.btnImpVenda->Enabled());
    EXPECT_EQ(dadosF->ReportEmailSubject, "Venda nr.10");
    EXPECT_TRUE(dadosF->ReportEmailTo.isEmpty());
    // Two copies: one preview; with the values hidden the button stays disabled after a print.
    f.Impressao->ImprimeA4(true, false, false);
    EXPECT_EQ(previews.size(), 2);
    dadosF->HideValues = true;
    f.Impressao->ImprimeVenda();
    dadosF->HideValues = false;
    // Detaches the local list from the capture. It also makes the next print fail, which the last
    // part of this test relies on.
    CaptureQuoteLetters(nullptr);
    EXPECT_FALSE(f.btnImpVenda->Enabled());
    EXPECT_EQ(f.btnImpVenda->Caption(), "F8 - Imp.Venda");

    // A print that fails (no preview window here) restores the button, shows its own message and
    // leaves it in the error file.
    vcltest::ExpectDialog("");
    // The button comes into this call disabled by the print with hidden values, so finding it
    // enabled afterwards shows that the failing path enables it itself.
    f.Impressao->ImprimeVenda();
    EXPECT_EQ(f.btnImpVenda->Caption(), "F8 - Imp.Venda");
    EXPECT_TRUE(f.btnImpVenda->Enabled());
    const QString written = ErrorFilesWritten();
    EXPECT_TRUE(written.contains("IMPRIME VENDA - ")) << written.toStdString();
}

// ---- Payment forms of the fiscal note ---------------------------------------------------------

class SalePaymentForms : public SalePrints {
protected:
    void SetUp() override
    {
        SalePrints::SetUp();
        Business("CAÇAMBAS");
        // The remainder of 100 is the ceiling for the payments added: 40,00 and 60,00 fill it
        // exactly, 60,01 goes over.
        st.Exec("UPDATE VENDA SET NOTA_TOT_RESTANTE = 100, TOTAL_LIQUIDO = 100 WHERE NOTA_FISCAL = 10");
    }
    TcadVendaF& Tab()
    {
        TcadVendaF& f = Shown(10);
        dadosF->ModoEstadia = true;
        return f;
    }
    // Fills the inputs and presses "Adicionar".
    void Add(TcadVendaF& f, int form, const QString& value, const QString& due = {}, int adm = -1, int brand = -1,
             const QString& auth = {})
    {
        // The index is a position in FormaItens, not the code: 0 is "01", 2 is "03", 10 is "99",
        // and -1 selects none. Every input is written on each call, so nothing typed for an
        // earlier payment is left over.
        f.cbPgtoNfe->SetItemIndex(form);
        f.PgtoNfe->Ui.edtPgtoValor->SetText(value);
        f.PgtoNfe->Ui.edtPgtoVencimento->SetText(due);
        f.PgtoNfe->Ui.cbAdmCartao->SetItemIndex(adm);
        f.PgtoNfe->Ui.cbBandeira->SetItemIndex(brand);
        f.PgtoNfe->Ui.edtPgtoAutorizacao->SetText(auth);
        f.PgtoNfe->Adiciona();
    }
    // One row reads form|value|CNPJ|brand|card document|due date. The date is reduced to "data" or
    // "-", so the text doesn't depend on how dates are formatted. The walk moves the table's
    // cursor and ends on the last row.
    QString Rows(TcadVendaF& f)
    {
        QStringList rows;
        for (f.tbPgtoNfe->First(); !f.tbPgtoNfe->Eof(); f.tbPgtoNfe->Next()) {
            auto t = [&](const char* c) { return f.tbPgtoNfe->FieldByName(c)->AsString(); };
            rows << t("FORMAPGTONFE_FORMA") + "|" + t("FORMAPGTONFE_VALOR") + "|" + t("FORMAPGTONFE_CNPJCARTAO") + "|" +
                        t("FORMAPGTONFE_BANDEIRA") + "|" + t("FORMAPGTONFE_DOCUMENTOCARTO") + "|" +
                        (f.tbPgtoNfe->FieldByName("FORMAPGTONFE_VENCIMENTO")->IsNull() ? "-" : "data");
        }
        return rows.join(' ');
    }
};

TEST_F(SalePaymentForms, WithoutAdministratorsACardPaymentCannotBeAdded)
{
    TcadVendaF& f = Tab();
    vcltest::ExpectDialog("Favor cadastrar uma administradora de cartão!");
    f.AdmCartao();
    EXPECT_EQ(f.PgtoNfe->Ui.cbAdmCartao->Items().Count(), 0);
    f.SomaPgto();
    EXPECT_EQ(f.PgtoNfe->Ui.edtTotalPgto->Text(), "0,00");
    vcltest::ExpectDialog("Favor informar uma administradora de cartão!");
    // Form "03" is given an amount, a brand and a document number, so the administrator is the
    // only thing missing.
    Add(f, 2, "10,00", {}, -1, 0, "123");
    EXPECT_EQ(Rows(f), "");
}

TEST_F(SalePaymentForms, AddChecksInOrderAndStoresOnlyWhatTheFormNeeds)
{
    // The client has to be marked CLI_ADMCARTAO 'S' and exist before AdmCartao fills the list. Its
    // CNPJ is stored with punctuation, while the payment keeps digits only, and Celula still finds
    // the name REDE CARD from those digits.
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO, CPF_CNPJ) "
            "VALUES (5, 'REDE ADM LTDA', 'REDE CARD', 'ATIVO', 'S', '12.345.678/0001-95')");
    TcadVendaF& f = Tab();
    f.AdmCartao();
    ASSERT_EQ(f.PgtoNfe->Ui.cbAdmCartao->Items().Count(), 1);
    // Each row passes the checks that come before the one named in its message: form, amount, then
    // the due date, or for cards the administrator, the brand and the document number. 31/02/2030
    // does not exist and is treated as a missing date.
    struct Case {
        int form;
        QString value, due;
        int adm, brand;
        QString auth, message;
    } refused[] = {
        {-1, "10,00", "", -1, -1, "", "Favor informar uma forma de pagamanento"},
        {9, "0,00", "", -1, -1, "", "Favor informar o valor"}, // "90" still needs an amount
        {1, "10,00", "", -1, -1, "", "Favor informar a data do vencimento!"},
        {10, "10,00", "31/02/2030", -1, -1, "", "Favor informar a data do vencimento!"},
        {2, "10,00", "", 0, -1, "", "Favor informar uma bandeira"},
        {3, "10,00", "", 0, 0, "", "Favor informar o nr.documento cartão"},
    };
    for (const Case& c : refused) {
        vcltest::ExpectDialog(c.message);
        Add(f, c.form, c.value, c.due, c.adm, c.brand, c.auth);
        // Nothing pending means that the announced message really came up for this case.
        EXPECT_EQ(vcltest::PendingExpectations(), 0) << c.message.toStdString();
    }
    EXPECT_EQ(Rows(f), "");
    // A card payment keeps the administrator's CNPJ as its 14 digits.
    Add(f, 2, "40,00", "", 0, 4, "AUT-1");
    EXPECT_EQ(Rows(f), "03|40|12345678000195|99|AUT-1|-");
    // Shown with the key its insert stores, so that it is found again after the save.
    EXPECT_GT(f.tbPgtoNfe->FieldByName("FORMAPGTONFE_CODIGO")->AsInteger(), 0);
    EXPECT_EQ(CadVendaPgtoNfeRules::Celula(*dadosF->Dados, "FORMAPGTONFE_BANDEIRA", "99"), "OUTROS");
    EXPECT_EQ(CadVendaPgtoNfeRules::Celula(*dadosF->Dados, "FORMAPGTONFE_CNPJCARTAO", "12345678000195"), "REDE CARD");
    // A CNPJ with no matching client is shown as it is stored, whereas an unknown form code is
    // shown as empty text.
    EXPECT_EQ(CadVendaPgtoNfeRules::Celula(*dadosF->Dados, "FORMAPGTONFE_CNPJCARTAO", "99999999000199"),
              "99999999000199");
    EXPECT_EQ(CadVendaPgtoNfeRules::Celula(*dadosF->Dados, "FORMAPGTONFE_FORMA", "77"), "");
    EXPECT_EQ(f.PgtoNfe->Ui.edtTotalPgto->Text(), "40,00");
    // One cent over the remainder is refused; the remainder exactly is taken, without card data.
    vcltest::ExpectDialog("O total das forma de pgto não pode passar de " + f.PgtoNfe->Ui.edtPgtoTotalLiquido->Text());
    // 40,00 already entered plus 60,01 makes 100,01, over the 100 that remain.
    Add(f, 0, "60,01", "01/01/2030", 0, 0, "X");
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // Form "01" needs neither date nor card, so the date, administrator, brand and "X" passed here
    // are dropped and the row reads 01|60||||-.
    Add(f, 0, "60,00", "01/01/2030", 0, 0, "X");
    EXPECT_EQ(Rows(f), "03|40|12345678000195|99|AUT-1|- 01|60||||-");
    EXPECT_EQ(f.PgtoNfe->Ui.edtTotalPgto->Text(), "100,00");
    EXPECT_EQ(f.cbPgtoNfe->ItemIndex(), -1);
    EXPECT_FALSE(vcltest::SavePng(f.tsFormaPagamento->Widget(), "venda-forma-pagamento").isEmpty());

    // The right-click delete asks, and the total follows down to "0,00".
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    f.PgtoNfe->Exclui();
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrNo);
    f.PgtoNfe->Exclui();
    // Of the two rows, the first answer removed one and the "no" kept the other.
    EXPECT_EQ(f.tbPgtoNfe->RecordCount(), 1);
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    f.PgtoNfe->Exclui();
    EXPECT_EQ(f.PgtoNfe->Ui.edtTotalPgto->Text(), "0,00");
    f.PgtoNfe->Exclui(); // no rows: nothing asked
}

TEST_F(SalePaymentForms, ChangingTheFormEmptiesCardAndDateInputs)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO, CPF_CNPJ) "
            "VALUES (5, 'REDE ADM LTDA', 'REDE CARD', 'ATIVO', 'S', '12345678000195')");
    TcadVendaF& f = Tab();
    f.AdmCartao();
    f.cbPgtoNfe->SetItemIndex(2); // "03"
    f.PgtoNfe->Ui.cbAdmCartao->SetItemIndex(0);
    f.PgtoNfe->Ui.cbBandeira->SetItemIndex(1);
    f.PgtoNfe->Ui.edtPgtoAutorizacao->SetText("77");
    // Forms "03" and "04" both take card data, yet moving from one to the other still empties the
    // card inputs.
    f.cbPgtoNfe->SetItemIndex(3); // "04"
    f.PgtoNfe->FormaMudou();
    EXPECT_EQ(f.PgtoNfe->Ui.cbAdmCartao->ItemIndex(), -1);
    EXPECT_EQ(f.PgtoNfe->Ui.cbBandeira->ItemIndex(), -1);
    EXPECT_EQ(f.PgtoNfe->Ui.edtPgtoAutorizacao->Text(), "");
    f.cbPgtoNfe->SetItemIndex(1); // "02"
    f.PgtoNfe->Ui.edtPgtoVencimento->SetText("10/10/2030");
    f.cbPgtoNfe->SetItemIndex(10); // "99"
    f.PgtoNfe->FormaMudou();
    EXPECT_EQ(f.PgtoNfe->Ui.edtPgtoVencimento->Text(), "");
    // Opened from the sales browser the tab is not recomputed.
    f.PgtoNfe->Ui.edtTotalPgto->SetText("5,00");
    // The table has no rows, so a recomputation would put "0,00" in the total; the "5,00" typed
    // above survives only because SomaPgto leaves it alone.
    f.VoltarAoNavegador = true;
    f.SomaPgto();
    EXPECT_EQ(f.PgtoNfe->Ui.edtTotalPgto->Text(), "5,00");
    f.VoltarAoNavegador = false;
}

TEST(SalePaymentFormRules, CodesAndTheirNames)
{
    EXPECT_EQ(G::FormaItens().size(), 11);
    EXPECT_EQ(G::FormaItens().front(), "01=Dinheiro");
    EXPECT_EQ(G::NomeForma("99"), "OUTROS - À PRAZO");
    EXPECT_EQ(G::NomeForma("13"), "VALE COMBUSTÍVEL");
    EXPECT_EQ(G::NomeBandeira("03"), "AMERICAN EXPRESS");
    EXPECT_EQ(G::NomeBandeira(""), "");
    EXPECT_EQ(G::CnpjArmazenado("12.345.678/0001-95"), "12345678000195");
    // 0.1 + 0.2 against 0.3: exact in fixed point.
    G::TEntrada e;
    // Form "01" asks for no date or card, which leaves the ceiling as the check that matters. In
    // binary floating point 0.1 + 0.2 comes to slightly more than 0.3 and would be refused. An
    // empty Mensagem means the payment is accepted.
    e.Forma = "01";
    e.Valor = 0.2;
    e.TotalPgto = 0.1;
    e.Restante = 0.3;
    EXPECT_TRUE(G::ConfereAdicionar(e).Mensagem.isEmpty());
}

} // namespace
