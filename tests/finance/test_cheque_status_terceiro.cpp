// The picker of customers' cheques offscreen: what it lists and how it searches, a cheque
// registered from it listed at once, the chosen cheque handed to the opener's cached list
// without touching CHEQUES, and the receivables settlement's posting of that change cheque,
// from its screen too.

#include "FinanceStation.h"
#include "core/principalU.h"
#include "finance/cash/ChequeStatusDialogs.h"
#include "finance/cash/cadChequeTerceiroU.h"
#include "finance/cash/cadChequesRecebidosU.h"
#include "finance/receivables/BaixaReceberGrava.h"
#include "finance/receivables/cadBaixaReceberU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

namespace cheque_terceiro_tela_test {

QString U(const char* s) { return QString::fromUtf8(s); }

// Fixture with ten cheques that start out alike, six of them altered so that the picker must leave
// them out. The station is declared here and so outlives the pickers that the tests create
// locally.
class ChequeTerceiroTela : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        dadosF = st.dados.get();
        st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'MARIA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (2, ?)", {U("JOÃO D'ÁVILA")});
        // In hand: 12, 120, 1234 (Maria) and 55 (D'Ávila); never listed: the others.
        Cheque(1, 12);
        Cheque(2, 120);
        Cheque(3, 1234);
        Cheque(4, 55, "COD_CLIENTE = 2");
        // From here on each cheque departs from the state in hand in its own way. Their numbers
        // run from 121 to 129, so all of them contain "12" and would show up in the search for
        // "12" if the state filter let them through.
        Cheque(5, 125, "SN_EMPRESA = 'S'");
        Cheque(6, 126, "SN_COMPENSADO = 'S'");
        Cheque(7, 127, "STATUS = 'VOLTOU 1(UMA) VEZ'");
        Cheque(8, 128, "STATUS = 'REPASSADO', DS_REPASSADO = 'REPASSADO', COD_CLIENTE_REPASSADO = 2");
        Cheque(9, 129, "COD_CLIENTE = NULL");
        Cheque(10, 121, "DS_REPASSADO = 'FULANO'");
    }
    // Inserts a cheque in hand of 50 for customer 1, then applies the optional change. Keeping the
    // base row fixed means a cheque differs from the others only by what its call spells out.
    void Cheque(int seq, int nr, const char* change = nullptr)
    {
        st.Exec(
            "INSERT INTO CHEQUES (NR_SEQ, NR_CHEQUE, COD_BANCO, VL_CHEQUE, SN_EMPRESA, SN_COMPENSADO, VOLTOU, "
            "COD_CLIENTE, "
            "DT_PREDATADO, DT_EMISSAO, COD_DEPARTAMENTO, TITULAR, CHEQUE_TROCO) VALUES (?, ?, 1, 50, 'N', 'N', 0, 1, "
            "'2024-04-10', '2024-03-01', 1, 'MARIA', 'N')",
            {seq, nr});
        // The change is pasted into the statement as the body of SET, so it may name several
        // columns, as for cheque 8, but must be valid SQL. QLatin1String limits it to Latin-1
        // text; accented names have to go in as parameters.
        if (change) st.Exec(QStringLiteral("UPDATE CHEQUES SET %1 WHERE NR_SEQ = ?").arg(QLatin1String(change)), {seq});
    }
    // Walks the picker's own query and leaves it at the end, so code that needs the current row
    // must search again afterwards. The numbers are sorted as text, which is why "1234" comes
    // before "55" in the expected lists.
    QStringList Listed(TcadChequeTerceiroF& f)
    {
        QStringList out;
        TQuery* q = f.qryChequesTerceiros;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("NR_CHEQUE")->AsString();
        out.sort();
        return out;
    }
    TFinanceStation st;
};

TEST_F(ChequeTerceiroTela, ListsOnlyChequesInHandAndSearchesAsTyped)
{
    TcadChequeTerceiroF f(nullptr, &st.Db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Cheques de Terceiro");
    EXPECT_EQ(Listed(f), QStringList({"12", "120", "1234", "55"}));
    f.resize(760, 420);
    vcltest::SavePng(&f, "cheques_terceiro_lista");
    // The list follows the typed text at once, with no button pressed.
    f.suiMaskEdit10->SetText("12");
    EXPECT_EQ(Listed(f), QStringList({"12", "120", "1234"}));
    // Emptied before the name is tried, so that each search is judged alone.
    f.suiMaskEdit10->SetText("");
    // The text is the end of the stored name, so the search must match inside it and not just at
    // its start; its apostrophe must also survive the trip to the database.
    f.suiMaskEdit1->SetText(U("D'ÁVILA"));
    EXPECT_EQ(Listed(f), QStringList({"55"}));
    f.suiMaskEdit1->SetText("");

    // Registered through "&Lançar Chq.Terceiro": listed at once.
    f.RegisterReceived = [this] { Cheque(11, 777); };
    vcltest::Press(f.suiButton1);
    EXPECT_TRUE(Listed(f).contains("777"));
}

// "&Lançar Chq.Terceiro" opens the cheque registration in "MANUAL"; the cheque typed there is
// saved by it and listed in the picker at once.
TEST_F(ChequeTerceiroTela, TheRegistrationOpenedFromThePickerListsItsCheque)
{
    st.Db().ExecDirect("ALTER SEQUENCE GEN_CHEQUES_ID RESTART WITH 100"); // past the fixture's own keys
    TcadChequeTerceiroF f(nullptr, &st.Db());
    // A TDateTime counts days, so 10.0 / 24 adds ten hours: 10:00 on 15 March 2024.
    f.Clock = [] { return rtl::EncodeDate(2024, 3, 15) + 10.0 / 24; };
    vcltest::ShowForm(&f);
    vcltest::ExpectModal<TcadChequesRecebidosF>([](TcadChequesRecebidosF& r) {
        EXPECT_EQ(r.Mode, "MANUAL");
        // Answers the customer search with code 2, which is the code expected on the saved cheque
        // below.
        r.CustomerLookup = [](const QString&) { return std::pair<int, QString>{2, QString::fromUtf8("JOÃO D'ÁVILA")}; };
        r.edtNrCheque->SetText("888");
        r.edtValor->SetText("75,00");
        r.edtCidade->SetText("SAO PAULO - SP");
        r.edtTitular->SetText(QString::fromUtf8("JOÃO D'ÁVILA"));
        r.cbBanco->SetItemIndex(0);
        r.edtEmitente->SetText(QString::fromUtf8("JOÃO"));
        // Leaves the cash entry unticked, so this test is about the cheque and the picker's list
        // only.
        r.chkCaixa->SetChecked(false);
        vcltest::Press(r.btnOK);
        // Read inside the handler, while the registration form still exists; a key above zero
        // shows that the save took place.
        EXPECT_GT(r.Saved.NrSeq, 0);
    });
    vcltest::Press(f.suiButton1);
    EXPECT_EQ(vcltest::ShownModalForms(), QStringList({"TcadChequesRecebidosF"}));
    EXPECT_EQ(Listed(f), QStringList({"12", "120", "1234", "55", "888"}));
    // The cast fixes two decimals, so the comparison text is "2/75.00" whatever scale the column
    // has.
    EXPECT_EQ(
        st.Value("SELECT COD_CLIENTE || '/' || CAST(VL_CHEQUE AS NUMERIC(15,2)) FROM CHEQUES WHERE NR_CHEQUE = 888")
            .toString(),
        "2/75.00");
    f.suiMaskEdit10->SetText("888");
    EXPECT_EQ(f.qryChequesTerceiros->FieldByName("CLIENTE")->AsString(), QString::fromUtf8("JOÃO D'ÁVILA"));
}

TEST_F(ChequeTerceiroTela, OkHandsTheChequeToTheOpenerOnly)
{
    // The list belongs to the opener and the picker holds a pointer to it, so it is declared
    // before the form and outlives it.
    ChequesRules::TPendingCheques troco;
    TcadChequeTerceiroF f(nullptr, &st.Db());
    f.RecipientName = "MARIA";
    f.RecipientCustomer = 1;
    f.Pending = &troco;
    f.Document.RecCodigo = 40;
    vcltest::ShowForm(&f);
    // Narrows the list to one cheque, which makes it the current row that OK takes.
    f.suiMaskEdit10->SetText("1234");
    vcltest::Press(f.suiButton3);
    ASSERT_EQ(troco.Rows.size(), 1);
    const ChequesRules::TCheque& c = troco.Rows[0];
    EXPECT_EQ(c.NrSeq, 3);
    // The row is marked as change because the picker was opened for a receivable; the payables
    // case below must leave the mark off.
    EXPECT_TRUE(c.EmMaos && c.ChequeTroco);
    EXPECT_EQ(c.RecCodigo, 40);
    EXPECT_EQ(c.CodClienteRepassado, 1);
    EXPECT_EQ(c.DsRepassado, "MARIA");
    // The chosen cheque still has no status and no receivable in the table, which reads as "0".
    // Writing it is left to the settlement.
    EXPECT_EQ(
        st.Value("SELECT COALESCE(STATUS, '') || COALESCE(REC_CODIGO, 0) FROM CHEQUES WHERE NR_SEQ = 3").toString(),
        "0");

    // Payables mode: the settlement's instalment, CHEQUES still unchanged.
    ChequesRules::TPendingCheques pagos;
    TcadChequeTerceiroF p(nullptr, &st.Db());
    // Switches the picker to payables, where the document is the payable and its payment instead
    // of a receivable.
    p.ForPayablePayment = true;
    p.RecipientName = "FORNECEDOR";
    p.Pending = &pagos;
    p.Document.CdContasPagar = 9;
    p.Document.PgtoCodigo = 4;
    vcltest::ShowForm(&p);
    p.suiMaskEdit10->SetText("55");
    vcltest::Press(p.suiButton3);
    ASSERT_EQ(pagos.Rows.size(), 1);
    EXPECT_FALSE(pagos.Rows[0].ChequeTroco);
    EXPECT_EQ(pagos.Rows[0].CdContasPagar, 9);
    // No recipient code was given to this picker, only a name, so the row must carry none.
    EXPECT_FALSE(pagos.Rows[0].CodClienteRepassado);
    // The two are the fixture's own cheques 7 and 8; a third would mean that OK had written to the
    // table.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES WHERE STATUS IS NOT NULL").toInt(), 2);
}

TEST_F(ChequeTerceiroTela, TheSettlementPassesTheChosenChangeChequeOn)
{
    namespace G = BaixaReceberGrava;
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, "
            "VL_RECEBER, "
            "BO_RECEBIDA, DT_VENCIMENTO, NF, DESCRICAO, COD_DEPARTAMENTO) VALUES (40, NULL, 1, 1, 1, 100, 100, 'N', "
            "'2024-03-10', '0', 'VENDA 0', 0)");
    // Lives outside the block below, so the choice remains after the picker has been destroyed.
    ChequesRules::TPendingCheques troco;
    {
        TcadChequeTerceiroF f(nullptr, &st.Db());
        f.RecipientName = "MARIA";
        f.RecipientCustomer = 1;
        f.Pending = &troco;
        f.Document.RecCodigo = 40;
        vcltest::ShowForm(&f);
        f.suiMaskEdit10->SetText("1234");
        vcltest::Press(f.suiButton3);
    }
    G::TBaixa b;
    b.Origem = G::Origem::Manual;
    b.RecCodigo = 40;
    b.Parcela = rtl::Currency(100);
    b.Receber = rtl::Currency(100);
    b.DtPgto = rtl::EncodeDate(2024, 3, 15);
    b.UsuarioRecebeu = 5;
    // 150 in money against a receivable of 100 leaves 50 of change, which is exactly the value of
    // the chosen cheque.
    b.Dinheiro = rtl::Currency(150);
    b.Troco = troco.Rows;
    G::TAmbiente amb;
    amb.Usuario = 5;
    amb.Agora = b.DtPgto;
    // Posts without the settlement screen, so a failure here points at the posting rules and not
    // at the form.
    G::Post(st.Db(), b, amb);
    EXPECT_EQ(
        st.Value("SELECT STATUS || '/' || CHEQUE_TROCO || '/' || REC_CODIGO || '/' || COD_CLIENTE_REPASSADO || '/' || "
                 "DS_REPASSADO FROM CHEQUES WHERE NR_SEQ = 3")
            .toString(),
        "REPASSADO/S/40/1/MARIA");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 10); // changed, not copied
    // The cheque given as change leaves the cash, so its 50 is booked as a debit tied to the
    // cheque's key.
    EXPECT_EQ(st.Value("SELECT DEBITO FROM CAIXA WHERE NR_SEQ_CHEQUE = 3").toDouble(), 50);
}

// The settlement screen with the picker: a cheque chosen for the paying customer goes into the
// change list, and "&BAIXAR" passes it on; one passed on elsewhere in between stops the posting.
class ChequeTerceiroBaixa : public ChequeTerceiroTela {
protected:
    void SetUp() override
    {
        // The base runs first, since it sets dadosF and creates customer 1, and both are used
        // below.
        ChequeTerceiroTela::SetUp();
        ChequeStatusDialogs::RegisterScreens();
        st.AddUser(5, "ANA", "SEGREDO");
        // Done before OpenUsuarios, so the user data loaded from the table already holds this
        // value.
        st.Exec("UPDATE USUARIOS SET MOV_CAIXA = 'S'");
        dadosF->OpenUsuarios("ANA");
        dadosF->UserCode = 5;
        st.Exec(
            "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, "
            "VL_RECEBER, BO_RECEBIDA, DT_VENCIMENTO, NF, DESCRICAO, COD_DEPARTAMENTO) VALUES (40, NULL, 1, 1, 1, 100, "
            "100, 'N', '2024-03-15', '0', 'VENDA 0', 0)");
        window = std::make_unique<TprincipalF>();
        principalF = window.get();
        // The request is shared global state: it is emptied first, so nothing from an earlier use
        // remains, and filled before the form that works on it is created.
        BaixaReceberPedido() = {};
        BaixaReceberPedido().RecCodigo = 40;
        BaixaReceberPedido().Origin = "RECEBER MANUAL";
        form = std::make_unique<TcadBaixaReceberF>(nullptr, &st.Db());
        form->Clock = [] { return rtl::EncodeDate(2024, 3, 15) + 10.0 / 24; };
        vcltest::ShowForm(form.get());
        form->edtDinheiro->SetText("150");
        // Setting the text moves no focus, so the exit event is fired by hand. The change of 150 -
        // 100 = 50 is worked out from there, and it makes the change group visible.
        form->edtDinheiro->OnExit(form->edtDinheiro);
    }
    void TearDown() override
    {
        // The form is destroyed while the request and principalF are still valid; only then are
        // both cleared and the window released.
        form.reset();
        BaixaReceberPedido() = {};
        principalF = nullptr;
        window.reset();
        ChequeTerceiroTela::TearDown();
    }
    // "Incluir Cheque de &Terceiros", the cheque numbered nr chosen with "&OK".
    void Pick(const char* nr)
    {
        vcltest::ExpectModal<TcadChequeTerceiroF>([nr](TcadChequeTerceiroF& p) {
            // Checked in the picker itself: the settlement must hand over the paying customer of
            // receivable 40 without anyone typing it.
            EXPECT_EQ(p.RecipientCustomer, 1);
            EXPECT_EQ(p.RecipientName, "MARIA");
            p.suiMaskEdit10->SetText(nr);
            vcltest::Press(p.suiButton3);
        });
        // A failed ASSERT in a helper returns from the helper only, not from the test. That is why
        // the tests check the size of Troco.Rows again after calling Pick.
        ASSERT_TRUE(form->miChequeTerceiros->Enabled());
        form->miChequeTerceiros->Click();
        // Nothing pending means that the click really opened the picker and its handler ran.
        ASSERT_EQ(vcltest::PendingExpectations(), 0);
    }
    QString Cheque3()
    {
        // Each column is given a visible substitute for NULL, as one NULL would wipe out the whole
        // concatenation. The fixture's untouched cheque reads "-/N/0/0/-".
        return st
            .Value("SELECT COALESCE(STATUS, '-') || '/' || COALESCE(CHEQUE_TROCO, '-') || '/' || COALESCE(REC_CODIGO, "
                   "0) || "
                   "'/' || COALESCE(COD_CLIENTE_REPASSADO, 0) || '/' || COALESCE(DS_REPASSADO, '-') FROM CHEQUES WHERE "
                   "NR_SEQ = 3")
            .toString();
    }
    std::unique_ptr<TprincipalF> window;
    std::unique_ptr<TcadBaixaReceberF> form;
};

TEST_F(ChequeTerceiroBaixa, TheChosenChequeIsListedAsChangeAndPassedOnByBaixar)
{
    ASSERT_TRUE(form->gbTroco->Visible());
    Pick("1234");
    ASSERT_EQ(form->Troco.Rows.size(), 1);
    EXPECT_EQ(form->Troco.Rows[0].NrSeq, 3);
    EXPECT_EQ(form->Troco.Rows[0].RecCodigo, 40);
    EXPECT_TRUE(form->Troco.Rows[0].ChequeTroco);
    // Cells takes the column first, then the row; row 0 is the heading, so the first cheque sits
    // in row 1.
    EXPECT_EQ(form->grdTrocoCheques->Cells(0, 1), "1234");
    EXPECT_EQ(form->grdTrocoCheques->Cells(1, 1), "50,00");
    // Being in the change list changes nothing in the table; that happens with the posting below.
    EXPECT_EQ(Cheque3(), "-/N/0/0/-");

    vcltest::ExpectDialog("Parcela Baixada com Sucesso!");
    vcltest::Press(form->btnBaixar);
    EXPECT_TRUE(form->Settled);
    EXPECT_EQ(Cheque3(), "REPASSADO/S/40/1/MARIA");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CHEQUES").toInt(), 10);
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 40").toString(), "S");
}

TEST_F(ChequeTerceiroBaixa, AChequePassedOnElsewhereSincePickedStopsThePosting)
{
    Pick("1234");
    ASSERT_EQ(form->Troco.Rows.size(), 1);
    // Plays the other station: the row changes in the table while the screen still holds the copy
    // it picked earlier.
    st.Exec(
        "UPDATE CHEQUES SET STATUS = 'REPASSADO', DS_REPASSADO = 'JOAO', COD_CLIENTE_REPASSADO = 2 WHERE NR_SEQ = 3");
    vcltest::ExpectDialog(QString::fromUtf8("Este cheque foi alterado por outro usuário! Atualize a consulta."));
    vcltest::Press(form->btnBaixar);
    EXPECT_FALSE(form->Settled);
    EXPECT_FALSE(vcltest::ShownTexts().join('|').contains("Sucesso"));
    // The other station's recipient remains; the posting must not overwrite it with MARIA and
    // receivable 40.
    EXPECT_EQ(Cheque3(), "REPASSADO/N/0/2/JOAO");
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 40").toString(), "N");
    // The refusal covers the whole settlement. Even the 150 received in money leaves no cash row,
    // though only the cheque was in conflict.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER").toInt(), 1);
}

} // namespace cheque_terceiro_tela_test
