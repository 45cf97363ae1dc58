// The advances screen over a station: a new advance saved from the keys, the refusals, the
// delete right, the list filters' bad input and the pictures of both pages.

#include "consoles/employees/cadValesU.h"
#include "finance/cash/cadChequeTerceiroU.h"
#include "platform/print/Printers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/Station.h"

namespace {

// Drives the advances form with keys, clicks and expected dialogs, then reads the tables back to
// see what was written. SetUp opens a station with one employee and one department; each test
// calls Login before it builds the form, because the user's rights and code show up in the buttons
// and in the cash book. Dialogs and modal forms are announced before the key or click that raises
// them. The form takes the employee's code, and a third argument of true starts it in advance
// mode.
class AdvancesScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, CPF) VALUES (1, 'ANA SOUZA', "
                "'ATIVO', "
                "'12345678909')");
        // Being the only department, it is the one a new advance preselects, and the saved row is
        // checked for its code 1.
        st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
    }
    // Makes user 50 the current one, without supervisor rights. `excluir` is 'S' or 'N': with 'S'
    // the delete button is enabled on a listed advance, with 'N' it stays disabled even after a
    // save.
    void Login(const char* excluir)
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, EXCLUIR_VENDA) VALUES (50, 'ANA', 'ATIVO', "
                "'N', ?)",
                {excluir});
        // Looks the user up by login, so the row has to be inserted first.
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 50;
    }
    int Count(const char* sql) { return st.db->Database()->QueryValue(sql).toInt(); }
    TStation st;
};

TEST_F(AdvancesScreen, ANewAdvanceInCashIsSavedWithItsPosting)
{
    Login("N");
    TcadValesF f(nullptr, 1);
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.lblTitulo->Caption(), "VALE EM DINHEIRO / CARTÃO");
    EXPECT_FALSE(f.edtFichas->isVisible());
    EXPECT_TRUE(f.btnCadastrar->isEnabled());
    // While browsing only the new button is enabled; F2 swaps the two.
    EXPECT_FALSE(f.btnSalvar->isEnabled());

    vcltest::PressKey(&f, VK_F2);
    ASSERT_EQ(f.State(), TcadValesF::Inserting);
    EXPECT_FALSE(f.btnCadastrar->isEnabled());
    EXPECT_TRUE(f.btnSalvar->isEnabled());
    EXPECT_EQ(f.cbDepartamento->ItemIndex(), 0); // the only department
    EXPECT_EQ(f.cbLancar->Text(), "SIM");

    // Nothing to pay: refused, nothing written.
    vcltest::ExpectDialog("O valor do vale deve ser maior do que 0(zero)!");
    // The dialog comes up and is answered while PressKey is still running, which is why it is
    // announced one line earlier.
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES"), 0);

    f.edtDinheiro->SetText("50,00");
    f.edtMotivo->SetText("ADIANTAMENTO");
    vcltest::PressKey(&f, VK_F4, TShiftState{ssAlt}); // F4 with Alt is not the save
    EXPECT_EQ(f.State(), TcadValesF::Inserting);
    // Two dialogs follow one another after a good save; answering the second with mrNo keeps the
    // receipt from being printed.
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    vcltest::ExpectDialog("Deseja imprimir?", mrNo);
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(f.State(), TcadValesF::Browse);
    // The screen pads the number to five digits, while the cash book's description below pads the
    // same number to four, "Nº0001".
    EXPECT_EQ(f.edtNumero->Text(), "00001");
    EXPECT_EQ(f.edtValor->Text(), "50,00");
    EXPECT_FALSE(f.btnAlterar->isEnabled());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES WHERE COD_FUNCIONARIO = 1 AND VALOR = 50 AND COD_DEPARTAMENTO = 1"), 1);
    // A cash advance is posted as a debit in group -10, under the code of the user set by Login.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE COD_SETOR = -10 AND DEBITO = 50 AND DESCRICAO = 'VALE Nº0001 DE "
                    "ANA SOUZA' "
                    "AND USUARIO_CODIGO = 50"),
              1);
    // Money paid in cash leaves the bank book without a row.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA_BANCO"), 0);
    // No right to delete: F6 never enabled.
    EXPECT_FALSE(f.btnExcluir->isEnabled());
}

// A negative amount is no advance: F4 says so and writes nothing, whatever the other fields hold.
TEST_F(AdvancesScreen, ANegativeAmountIsRefusedWithTheMessage)
{
    Login("N");
    TcadValesF f(nullptr, 1);
    vcltest::ShowForm(&f);
    vcltest::PressKey(&f, VK_F2);
    ASSERT_EQ(f.State(), TcadValesF::Inserting);
    f.edtMotivo->SetText("ADIANTAMENTO");
    // The amount is typed key by key into the focused box instead of being set as text, so the
    // minus sign passes through the box's own key handling.
    f.edtDinheiro->setFocus();
    f.edtDinheiro->SetText("");
    vcltest::Type(f.edtDinheiro, "-50,00");
    vcltest::ExpectDialog("O valor do vale não pode ser negativo!");
    vcltest::PressKey(f.edtDinheiro, VK_F4);
    EXPECT_EQ(f.State(), TcadValesF::Inserting);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES"), 0);
    // Both tables are counted, since an advance without its posting, or a posting without its
    // advance, would be just as wrong.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA"), 0);
}

// A date typed so that it does not read is refused in its box; before, the one shown earlier was
// kept silently.
TEST_F(AdvancesScreen, ATypedDateThatDoesNotReadIsRefusedInItsBox)
{
    Login("N");
    struct TCase {
        bool CashDate; // "Data Mov. Caixa*", else "Data Comissão*"
        const char* Typed;
        const char* Message;
    };
    // Four ways for a date not to read: a day February does not have, an empty box, month 13 in
    // day-first order, and a word.
    const TCase cases[] = {
        {false, "31/02/2026 10:00", "Data da comissão inválida! Informe a data no formato DD/MM/AAAA HH:MM."},
        {false, "", "Data da comissão inválida! Informe a data no formato DD/MM/AAAA HH:MM."},
        {true, "10/13/2026 10:00", "Data do movimento de caixa inválida! Informe a data no formato DD/MM/AAAA HH:MM."},
        {true, "ontem", "Data do movimento de caixa inválida! Informe a data no formato DD/MM/AAAA HH:MM."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        // A new form for each case keeps the bad date of one case out of the next. None of them
        // saves, so the count of advances stays 0 through the whole loop.
        TcadValesF f(nullptr, 1);
        vcltest::ShowForm(&f);
        vcltest::PressKey(&f, VK_F2);
        ASSERT_EQ(f.State(), TcadValesF::Inserting);
        // Amount and reason are good, which leaves the date as the only cause for a refusal.
        f.edtDinheiro->SetText("50,00");
        f.edtMotivo->SetText("ADIANTAMENTO");
        TEdit* box = c.CashDate ? f.edtDataCaixa : f.edtData;
        box->SetText(QString::fromLatin1(c.Typed));
        vcltest::ExpectDialog(QString::fromUtf8(c.Message));
        vcltest::PressKey(&f, VK_F4);
        // Called inside the loop so that a dialog that did not come is reported under the trace of
        // its own case.
        vcltest::Verify();
        EXPECT_EQ(f.State(), TcadValesF::Inserting);
        // F4 was sent to the form, so the focus can only be here because the refusal moved it.
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES"), 0);
    }
}

TEST_F(AdvancesScreen, DeleteNeedsTheRightAndTheListRefusesABadYear)
{
    Login("S");
    st.Exec("INSERT INTO VALES (SEQ_VALES, COD_FUNCIONARIO, DT_VALE, DT_CAIXA, VALOR, VL_DINHEIRO, MOTIVO) VALUES "
            "(9, 1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 12.5, 12.5, 'LANCHE')");
    TcadValesF f(nullptr, 1);
    vcltest::ShowForm(&f);
    // The list is already filled when the form opens. The counter is padded to three digits and
    // 12.5 shows as "12,50".
    ASSERT_EQ(f.Listed(), QList<int>{9});
    EXPECT_EQ(f.lblQtde->Caption(), "001");
    EXPECT_EQ(f.lblTotal->Caption(), "12,50");
    EXPECT_TRUE(f.btnExcluir->isEnabled());
    vcltest::PressKey(&f, VK_F2);
    EXPECT_FALSE(f.btnExcluir->isEnabled()); // not while an advance is new
    // Leaves the new advance unsaved and returns to browsing, where deleting is possible again.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::PressKey(&f, VK_F5);

    f.PageControl1->SetActivePage(f.tsConsulta);
    // Not a number, so the month filter is refused; the earlier list has to stay as it was, here
    // and after the bad period below.
    f.cbAno->SetText("20x5");
    vcltest::ExpectDialog("ANO inválido!");
    f.btnFiltrarMes->Click();
    EXPECT_EQ(f.Listed(), QList<int>{9});
    // Month 13 in day-first order. The end date is good, so the message has to name the start.
    f.edtDe->SetText("01/13/2025");
    f.edtAte->SetText("31/12/2025");
    vcltest::ExpectDialog("Período Inicial inválido!");
    f.btnFiltrar->Click();
    EXPECT_EQ(f.Listed(), QList<int>{9});

    // Row 0 holds the headings, so row 1 is the first advance, the one F6 deletes.
    f.grdVales->SetRow(1);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::PressKey(&f, VK_F6);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES"), 0);
    EXPECT_TRUE(f.Listed().isEmpty());
}

// "Incluir Cheque de &Terceiro": the chooser in advance mode hands a cheque in hand over; the
// save ties it to the advance and posts it to the cash book in group -7.
TEST_F(AdvancesScreen, AReceivedChequeFromTheChooser)
{
    Login("N");
    // Written as insert-or-update because a bank with this code may already be in the station's
    // database.
    st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (901, 'BANCO TESTE') MATCHING (COD_BANCO)");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (901, 'JOSÉ LIMA')");
    // A cheque in hand: not the company's own, not cleared and tied to no advance.
    st.Exec("INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_DEPARTAMENTO, SN_EMPRESA, SN_COMPENSADO, "
            "COD_BANCO, COD_CLIENTE) "
            "VALUES (900, 4411, 20, 1, 'N', 'N', 901, 901)");
    TcadValesF f(nullptr, 1);
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.miChequeTerceiro->Enabled()); // only on a new advance
    vcltest::PressKey(&f, VK_F2);
    ASSERT_TRUE(f.miChequeTerceiro->Enabled());
    // The handler runs while the chooser is open. With a single cheque on offer it presses the
    // button without selecting a row first.
    vcltest::ExpectModal<TcadChequeTerceiroF>([](TcadChequeTerceiroF& c) {
        EXPECT_TRUE(c.ForAdvance);
        c.suiButton3Click();
    });
    f.miChequeTerceiro->Click();
    ASSERT_EQ(f.Cheques().size(), 1);
    // No cash was typed, so the advance's amount comes from the cheque alone and equals the cheque
    // total.
    EXPECT_EQ(f.edtValor->Text(), "20,00");
    EXPECT_EQ(f.edtTotalCheque->Text(), "20,00");
    // Cells takes the column first and then the row: column 0 of the first data row holds the
    // cheque's number.
    EXPECT_EQ(f.grdCheques->Cells(0, 1), "4411");
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    vcltest::ExpectDialog("Deseja imprimir?", mrNo);
    vcltest::PressKey(&f, VK_F4);
    // Joins three columns into one text. In SQL a null in any of them makes the whole result null,
    // so one comparison covers all three.
    EXPECT_EQ(st.db->Database()
                  ->QueryValue("SELECT SEQ_VALES || '/' || STATUS || '/' || DS_REPASSADO FROM CHEQUES")
                  .toString(),
              "1/REPASSADO/ANA SOUZA");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE COD_SETOR = -7 AND DEBITO = 20 AND DESCRICAO = 'CHEQUE Nº4411 DO "
                    "VALE Nº0001'"),
              1);
}

// "Deseja imprimir?" answered "Sim" on a station with a receipt printer: the 40-column receipt as
// one job "CAIXA", the margin's blank first, a trade name of 3 characters after 18 blanks and a
// description of 90 characters in two pieces of 40.
TEST_F(AdvancesScreen, TheTextReceiptOnTheStationsPrinter)
{
    Login("N");
    st.Exec("UPDATE EMPRESA SET FANTASIA = 'BAR'");
    // Removes both spellings of register 1, which leaves the row inserted next as the only match.
    st.Exec("DELETE FROM CAD_ECF WHERE ECF_NRCAIXA = '1' OR ECF_NRCAIXA = '01'");
    // The margin is 0 here, and still the expected lines below each begin with one blank.
    st.Exec("INSERT INTO CAD_ECF (ECF_CODIGO, ECF_NRCAIXA, ECF_IMPRESSORA_NFCE, ECF_MARGEM_ESQ, ECF_GAVETAFISCAL) "
            "VALUES (GEN_ID(GEN_CAD_ECF_ID, 1) + 100, '01', ?, 0, 'S')",
            {TPrinter::VirtualPrinterName});
    dadosF->RegisterNumber = "01";
    // Has to follow the insert and the new register number, or the register's settings would still
    // be those read earlier.
    dadosF->ReopenECF();
    Printer().SetPrinterByName(TPrinter::VirtualPrinterName);
    TcadValesF f(nullptr, 1);
    vcltest::ShowForm(&f);
    vcltest::PressKey(&f, VK_F2);
    f.edtDinheiro->SetText("1.234,56");
    // The phrase is 24 characters long; four of them make 96, cut to 90.
    f.edtMotivo->SetText(QString("ADIANTAMENTO DE SALÁRIO ").repeated(4).left(90));
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    vcltest::ExpectDialog("Deseja imprimir?", mrYes);
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(Printer().Title, "CAIXA");
    const QStringList lines = Printer().LastTextJob().split('\n');
    // Stops the test before the fixed indexes below could run past the end of a shorter job.
    ASSERT_GE(lines.size(), 21);
    EXPECT_EQ(lines[0], " " + QString(40, '-'));
    // One blank of margin, then the name centred on 40 columns: (40 - 3) / 2 gives 18 blanks.
    EXPECT_EQ(lines[1], " " + QString(18, ' ') + "BAR");
    EXPECT_EQ(lines[3], " ----------------- VALE -----------------");
    EXPECT_EQ(lines[5], " ADIANTAMENTO DE SALARIO ADIANTAMENTO DE ");
    // The accents are gone and the text is cut at 40 characters, even inside a word: 24 of the
    // first phrase and 16 of the second here, the following 40 on the next line.
    EXPECT_EQ(lines[6], " SALARIO ADIANTAMENTO DE SALARIO ADIANTAM");
    EXPECT_EQ(lines[10], " VALOR  : 1.234,56");
    EXPECT_EQ(lines[11], " FUNCION: ANA SOUZA");
    EXPECT_EQ(lines[19], " Mirav Rivurudi");
}

// Advance mode (the cash register's "VALES"): a new advance at once, the screen closes after
// the save; a confirmed cancel closes it too.
TEST_F(AdvancesScreen, AdvanceModeClosesAfterTheSave)
{
    Login("N");
    {
        // The block destroys this form before the second one is built on the same station. The
        // form is in Inserting as soon as it is shown, without F2.
        TcadValesF f(nullptr, 1, true);
        vcltest::ShowForm(&f);
        ASSERT_EQ(f.State(), TcadValesF::Inserting);
        // No reason is typed here, and the save is still expected to go through.
        f.edtDinheiro->SetText("50,00");
        vcltest::ExpectDialog("Registro Salvo com Sucesso!");
        vcltest::ExpectDialog("Deseja imprimir?", mrNo);
        vcltest::PressKey(&f, VK_F4);
        EXPECT_FALSE(f.isVisible());
    }
    TcadValesF g(nullptr, 1, true);
    vcltest::ShowForm(&g);
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    vcltest::PressKey(&g, VK_F5);
    EXPECT_FALSE(g.isVisible());
    // The one row is from the first form; the cancelled advance added none.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VALES"), 1);
}

TEST_F(AdvancesScreen, Pictures)
{
    Login("S");
    // Turns the company's tokens on, which shows the token box and adds "FICHA" to the title.
    st.Exec("UPDATE EMPRESA SET EMPRESA_FICHA = 'S'");
    // The amount of 70 is made of 50 in cash and 20 by cheque; the cheque inserted next points
    // back to this advance through SEQ_VALES = 3.
    st.Exec("INSERT INTO VALES (SEQ_VALES, COD_FUNCIONARIO, DT_VALE, DT_CAIXA, VALOR, VL_DINHEIRO, VL_CHEQUE, MOTIVO, "
            "COD_DEPARTAMENTO, VALES_SEM_CAIXA) VALUES (3, 1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP, 70, 50, 20, "
            "'ADIANTAMENTO', 1, 'SIM')");
    st.Exec(
        "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, VL_CHEQUE, COD_DEPARTAMENTO, SN_EMPRESA, SEQ_VALES, CIDADE, TITULAR, "
        "DT_PREDATADO) VALUES (900, 4411, 20, 1, 'N', 3, 'CAMPINAS', 'JOSÉ LIMA', '2026-01-10')");
    TcadValesF f(nullptr, 1);
    vcltest::ShowForm(&f);
    f.grdVales->SetRow(1);
    bool allow = true;
    // Called by hand for row 1, as a selection would, so that the advance and its cheque are
    // loaded before the checks and the pictures.
    f.grdVales->OnSelectCell(nullptr, 0, 1, allow);
    EXPECT_EQ(f.Cheques().size(), 1);
    EXPECT_TRUE(f.edtFichas->isVisible());
    EXPECT_FALSE(f.edtData->Text().isEmpty());
    // Stored as 2026-01-10 and shown day first.
    EXPECT_EQ(f.grdCheques->Cells(1, 1), "10/01/2026");
    EXPECT_EQ(f.lblTitulo->Caption().toStdString(), "VALE EM DINHEIRO / CARTÃO / FICHA");
    EXPECT_FALSE(vcltest::SavePng(&f, "vales_cadastro").isEmpty());
    f.PageControl1->SetActivePage(f.tsConsulta);
    EXPECT_FALSE(vcltest::SavePng(&f, "vales_consulta").isEmpty());
}

} // namespace
