// The club's fee dialogs and the new contract's screen, opened on a console made in the test.

#include "ClubFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "finance/receivables/cadReceberDialogosU.h"
#include "leisure/club/cadCadastraContratoU.h"
#include "leisure/club/cadTriagemU.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"

namespace {

namespace R = cadContratoClubeRules;
using rtl::EncodeDate;

// Rights are given to user 61 before the login, so the session starts with them. The tests then
// run the console's actions or open the dialogs directly on the same database.
class ClubDialogs : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
        st.Exec("UPDATE USUARIOS SET USUARIOS_CONTRATO_INCLUIR = 'S', USUARIOS_CONTRATO_ALTERAR = 'S', "
                "USUARIOS_CONTRATO_EXCLUIR = 'S', USUARIOS_TRIAGEM_INCLUIR = 'S', USUARIOS_TRIAGEM_ALTERAR = 'S', "
                "USUARIOS_TRIAGEM_EXCLUIR = 'S', USUARIOS_CARTEIRINHA_INCLUIR = 'S', "
                "USUARIOS_CARTEIRINHA_ALTERAR = 'S', USUARIOS_CARTEIRINHA_EXCLUIR = 'S' WHERE CODIGO = 61");
        Login("GERENTE", 61);
    }
    // Opens the console on ANA HOLDER and registers the contract screens, so that the action
    // handlers called by the tests have dialogs to open.
    TcadContratoClubeF& Console()
    {
        TcadContratoClubeF& f = Open();
        Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
        cadCadastraContratoScreens::RegisterScreens();
        return f;
    }
    // Reads the first value of the query as a number; a NULL gives 0.
    int Count(const QString& sql, const QVariantList& p = {}) { return st.Value(sql, p).toInt(); }
};

TEST_F(ClubDialogs, ScreeningFromTheConsoleByView)
{
    TcadContratoClubeF& f = Console();
    struct Case {
        R::TView view;
        const char* days;
        const char* validity;
    };
    // Validity is the exam date plus the days of the view: 15/06/25 plus 90 days is 13/09/25, plus
    // 1 is 16/06/25 and plus 3 is 18/06/25.
    const Case cases[] = {{R::TView::Dependentes, "90", "13/09/25"},
                          {R::TView::Convidados, "1", "16/06/25"},
                          {R::TView::Parente, "3", "18/06/25"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        f.View = c.view;
        // The expectation comes before the handler because the handler returns only when the modal
        // dialog has closed. mrCancel ends it without saving, so these three rounds add no exam.
        vcltest::ExpectModal<TcadTriagemF>(
            [&](TcadTriagemF& d) {
                EXPECT_EQ(d.FlatEdit1->Text(), "15/06/25");
                EXPECT_EQ(d.FlatEdit3->Text(), c.days);
                EXPECT_EQ(d.FlatEdit2->Text(), c.validity);
                EXPECT_EQ(d.FlatEdit4->Mirav_Value(), 10.0);
                EXPECT_TRUE(d.RadioButton3->Checked());
            },
            mrCancel);
        cadContratoClubeActions::Handler(R::TAction::IncluirTriagem)();
    }
    // A validity before the exam shows 0 days; saving writes the exam and its fee.
    f.View = R::TView::Dependentes;
    // Read after the view is set, since the current row depends on it; the query below looks for
    // the exam under this code.
    const int member = f.CurrentRows().Member;
    vcltest::ExpectModal<TcadTriagemF>([&](TcadTriagemF& d) {
        d.FlatEdit2->SetText("01/06/25");
        // Setting the text does not leave the field, so the exit handler is called by hand.
        // 01/06/25 lies 14 days before the exam and shows as 0, not -14. In the other direction 30
        // days give 15/07/25.
        d.FlatEdit1Exit(nullptr);
        EXPECT_EQ(d.FlatEdit3->Text(), "0");
        d.FlatEdit3->SetText("30");
        d.FlatEdit3Exit(nullptr);
        EXPECT_EQ(d.FlatEdit2->Text(), "15/07/25");
        d.FlatEdit5->SetText("MARIA");
        vcltest::Press(d.FlatButton2);
        EXPECT_TRUE(d.Saved);
    });
    cadContratoClubeActions::Handler(R::TAction::IncluirTriagem)();
    // The join proves that the fee carries the code of the exam; a second fee would make the count
    // 2. TRIAGEM_APROVADO is NULL because no result was chosen in the dialog.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_TRIAGEM T JOIN RECEBER R ON R.TRIAGEM_CODIGO = T.TRIAGEM_CODIGO WHERE "
                    "T.COD_CLIENTE = ? AND T.TRIAGEM_MEDICO = 'MARIA' AND T.TRIAGEM_APROVADO IS NULL AND "
                    "R.DESCRICAO = 'TRIAGEM DE PELE' AND R.VL_PARCELA = 10",
                    {member}),
              1);
    // The walk-in customer saves nothing.
    TcadTriagemF walkIn(nullptr, st.db->Database());
    // Member is left at its default here, which is what makes the form belong to the walk-in
    // customer.
    walkIn.Clock = [] { return Day(); };
    vcltest::ShowForm(&walkIn);
    vcltest::ExpectDialog("Favor selecionar corretamente o dependente pois está à CONSUMIDOR!");
    vcltest::Press(walkIn.FlatButton2);
    EXPECT_FALSE(walkIn.Saved);
}

TEST_F(ClubDialogs, CardDatesNumberAndSave)
{
    TcadContratoClubeF& f = Console();
    const int member = f.CurrentRows().Member;
    vcltest::ExpectModal<TcadCarteirinhaF>([&](TcadCarteirinhaF& d) {
        EXPECT_EQ(d.FlatEdit6->Text(), "01/03/26"); // the newest contract's due date
        // The card number proposed is the member's own code.
        EXPECT_EQ(d.FlatEdit5->Text(), QString::number(member));
        EXPECT_EQ(d.FlatEdit4->Mirav_Value(), 15.0);
        // FlatEdit7 opens only while CheckBox1 is ticked. The test ticks and unticks the box
        // further down and saves with the field closed.
        EXPECT_FALSE(d.FlatEdit7->Enabled());
        d.FlatEdit1->SetText("10/03/25");
        d.FlatEdit1Exit(nullptr);
        EXPECT_EQ(d.FlatEdit2->Text(), "01/03/26"); // capped
        d.FlatEdit1->SetText("15/06/25");
        // The limit holds for the date the dialog works out, not for a typed one: 15/06/27 lies
        // past the contract's due date of 01/03/26, is kept, counts as 2 years and is saved.
        d.FlatEdit2->SetText("15/06/27");
        d.FlatEdit2Exit(nullptr);
        EXPECT_EQ(d.FlatEdit3->Text(), "2");
        d.CheckBox1->SetChecked(true);
        d.CheckBox1Click(nullptr);
        EXPECT_TRUE(d.FlatEdit7->Enabled());
        d.CheckBox1->SetChecked(false);
        d.CheckBox1Click(nullptr);
        vcltest::Press(d.FlatButton2);
        EXPECT_TRUE(d.Saved);
    });
    cadContratoClubeActions::Handler(R::TAction::IncluirCarteirinha)();
    // One card with one open fee, tied by the card's code.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_CARTEIRINHA K JOIN RECEBER R ON R.CARTEIRINHA_CODIGO = "
                    "K.CARTEIRINHA_CODIGO WHERE K.COD_CLIENTE = ? AND K.CARTEIRINHA_VALIDADE = '2027-06-15' AND "
                    "R.DESCRICAO = 'CARTEIRINHA' AND R.BO_RECEBIDA = 'N'",
                    {member}),
              1);
    // A number of another member: the message with his name, nothing saved.
    TcadCarteirinhaF other(nullptr, st.db->Database());
    // Member 21 asks for number 20, which BRUNO FILHO already has. The \r in the expected message
    // is part of the text and has to match.
    other.Member = 21;
    other.Clock = [] { return Day(); };
    vcltest::ShowForm(&other);
    other.FlatEdit5->SetText("20");
    vcltest::ExpectDialog("Nº DE CARTEIRINHA JÁ UTILIZADO POR \rBRUNO FILHO");
    vcltest::Press(other.FlatButton2);
    EXPECT_FALSE(other.Saved);
}

// Three dialogs in turn: a transfer that charges nothing, a grant that the database refuses and a
// grant that succeeds. The first two must leave the number of receivables as it was.
TEST_F(ClubDialogs, PaidAccessAndTransferMode)
{
    const int before = Count("SELECT COUNT(*) FROM RECEBER");
    {
        TcadAcessoPagoF d(nullptr, st.db->Database());
        // In transfer mode the dialog still shows the value of 50 and ends as granted, but writes
        // neither a receivable nor a new entry date.
        d.TransferMode = true;
        d.CustomerCode = 30;
        d.Member = 21;
        d.MemberRow = 2;
        vcltest::ShowForm(&d);
        EXPECT_EQ(d.Caption(), "Transferência");
        EXPECT_EQ(d.FlatButton2->Caption(), "Transferiu");
        EXPECT_EQ(d.Value(), rtl::Currency(50));
        vcltest::Press(d.FlatButton2);
        EXPECT_TRUE(d.Granted);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER"), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_DEPENDENTESCLUB WHERE DEPENDENTESCLUB_NOVAENTRADA IS NOT NULL"), 0);

    // The exception is created first because the trigger's body names it. The trigger then refuses
    // the update of the dependant's row, which makes the grant fail inside the database.
    st.db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_PAGO 'recusado'");
    st.db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE_PAGO FOR CAD_DEPENDENTESCLUB BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_PAGO; END");
    {
        TcadAcessoPagoF d(nullptr, st.db->Database());
        d.Member = 21;
        d.MemberRow = 2;
        vcltest::ShowForm(&d);
        d.FlatEdit5->SetMirav_Value(25);
        vcltest::ExpectDialog("Não foi possível conceder o acesso");
        vcltest::Press(d.FlatButton2);
        EXPECT_FALSE(d.Granted);
        // The code goes back to 0 and the count below is unchanged: a receivable must not outlive
        // an access that was not granted.
        EXPECT_EQ(d.ReceivableCode, 0);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER"), before);
    // Without this the next grant would be refused too.
    st.db->Database()->ExecDirect("DROP TRIGGER T_TESTE_PAGO");
    {
        TcadAcessoPagoF d(nullptr, st.db->Database());
        d.Member = 21;
        d.MemberRow = 2;
        d.Clock = [] { return Day(); };
        vcltest::ShowForm(&d);
        d.FlatEdit5->SetMirav_Value(25);
        vcltest::Press(d.FlatButton2);
        // Stops here on failure, as the query below needs the code of the receivable.
        ASSERT_TRUE(d.Granted);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER WHERE REC_CODIGO = ? AND DESCRICAO = 'CONVIDADO PAGO' AND "
                        "COD_CLIENTE = 21",
                        {d.ReceivableCode}),
                  1);
        EXPECT_FALSE(vcltest::SavePng(&d, "acesso_pago").isEmpty());
    }
}

class ClubContractScreen : public ClubDialogs {
protected:
    // Builds the screen with its clock, births and prices replaced, so the amounts depend on the
    // numbers below and not on the database. All is set before ShowForm, because the screen fills
    // its fields when shown. Contract 0 opens a new contract, another key a saved one.
    std::unique_ptr<TcadCadastraContratoF> Screen(bool profileB = false, int contract = 0)
    {
        auto s = std::make_unique<TcadCadastraContratoF>(nullptr, st.db->Database());
        s->CurrentHolder = 30;
        s->ContractKey = contract;
        s->ProfileB = profileB;
        // The 0.3 adds a time of day, 07:12, which must not disturb the due dates counted from
        // 10/03/2020.
        s->Clock = [] { return EncodeDate(2020, 3, 10) + 0.3; };
        const auto adult = std::optional<rtl::TDateTime>(EncodeDate(1980, 1, 1));
        // Three adults and a child who is 3 when the contract starts and turns 5 on 10/09/2021,
        // before a two-year contract ends.
        s->CountedBirths = [adult] {
            return std::vector<std::optional<rtl::TDateTime>>{adult, adult, adult, EncodeDate(2016, 9, 10)};
        };
        // Only "2 Anos" has prices; the other plans get five zeros.
        s->Prices = [](const QString& tab) {
            return tab == "2 Anos" ? std::array<rtl::Currency, 5>{0, 800, 0, 1596, 0} : std::array<rtl::Currency, 5>{};
        };
        vcltest::ShowForm(s.get());
        return s;
    }
    // Number and sum of the receivables in one string, so one comparison notices a row added or a
    // value changed. COALESCE keeps the string from becoming NULL on an empty table.
    QString Rows()
    {
        return st.Value("SELECT COUNT(*) || '/' || COALESCE(SUM(VL_PARCELA), 0) FROM RECEBER").toString();
    }
};

TEST_F(ClubContractScreen, WorkedExampleGeneratedAndSaved)
{
    auto s = Screen();
    s->FlatEdit8->SetText("C-55");
    s->suiComboBox4->SetItemIndex(2);
    s->suiComboBox4Change(nullptr);
    EXPECT_EQ(s->FlatEdit10->Text(), "10/03/2022");
    EXPECT_EQ(s->FlatEdit6->Text(), "02");
    EXPECT_EQ(s->FlatEdit3->Text(), "3");
    // From the child's fifth birthday, 10/09/2021, to the end of the contract, 10/03/2022, there
    // are 181 days.
    EXPECT_EQ(s->Label13->Caption(), "+ 181 dias");
    // 1596 divided by 4 is 399 a person. Three adults make 1197, and the child pays 399 x 181 /
    // 730 = 98.93 for his part of the 730 days, together 1295.93.
    EXPECT_EQ(s->FlatEdit9->Text().toStdString(), "1295,93");
    EXPECT_EQ(s->FlatEdit1->Text(), "240,00");
    EXPECT_EQ(s->FlatEdit4->Text(), "7");
    EXPECT_EQ(s->FlatEdit5->Text(), "10/04/2020");

    // The total is filled in but no instalments exist yet, so the first save is refused.
    vcltest::ExpectDialog("Favor gerar as parcelas antes de salvar o contrato!");
    vcltest::Press(s->FlatButton2);
    vcltest::Press(s->FlatButton1);
    // An assertion, because the lines below index into the list.
    ASSERT_EQ(s->Instalments.size(), 7u);
    // Cells takes the column first and then the row, while item takes the row first. Row 0 is the
    // heading, so grid row 2 is Instalments[1].
    EXPECT_EQ(s->suiDBGrid4->Cells(2, 1), "240,00");
    EXPECT_EQ(s->suiDBGrid4->Cells(1, 7), "07");
    EXPECT_FALSE(vcltest::SavePng(s.get(), "incluir_contrato").isEmpty());
    // An edited instalment moves the difference to the last.
    s->suiDBGrid4->item(2, 2)->setText("200,00");
    EXPECT_EQ(s->Instalments[1].Value, rtl::Currency(200));
    // After the first 240.00, the other 1055.93 is split in six: five of 175.98 and a last one of
    // 176.03 that takes the cents. Raising the second from 175.98 to 200.00 takes 24.02 from the
    // last, which leaves 152.01. FromRaw counts ten-thousandths.
    EXPECT_EQ(s->Instalments[6].Value, rtl::Currency::FromRaw(1520100));

    // The collection type of the selected instalments goes into the screen's cache and is saved.
    st.Exec("INSERT INTO CAD_TPCOBRANCA (TPCOBRANCA_CODIGO, TPCOBRANCA_DESCRICAO, TPCOBRANCA_STATUS) VALUES "
            "(4, 'CARNÊ', 'ATIVO')");
    // The selected row decides who gets the type: only Instalments[1] changes and the first stays
    // empty.
    s->suiDBGrid4->selectRow(2);
    vcltest::ExpectModal<TcadTipoCobrancaF>([](TcadTipoCobrancaF& d) {
        EXPECT_TRUE(d.Contrato);
        d.cbxTipo->SetItemIndex(1);
        vcltest::Press(d.btnSalvar);
    });
    s->ipodeCobrana1Click(nullptr);
    EXPECT_EQ(s->suiDBGrid4->Cells(4, 2), "CARNÊ");
    EXPECT_EQ(s->Instalments[1].TipoCobranca, std::optional<int>(4));
    EXPECT_FALSE(s->Instalments[0].TipoCobranca);

    // A changed value refuses "SALVAR" until generated again.
    s->FlatEdit9->SetMirav_Value(1300);
    vcltest::ExpectDialog("Parcelas diferente do valor do contrato!");
    vcltest::Press(s->FlatButton2);
    EXPECT_FALSE(s->Saved);
    // Putting the old value back makes the instalments add up again, so the save takes them with
    // the edits made above.
    s->FlatEdit9->SetMirav_Value(1295.93);
    const QString before = Rows();
    vcltest::Press(s->FlatButton2);
    ASSERT_TRUE(s->Saved);
    EXPECT_NE(Rows(), before);
    // The sum still equals the contract's value after the edit, and NF holds the number 55 of
    // "C-55". ContractKey was 0 and is filled by the save.
    EXPECT_EQ(st.Value("SELECT CAST(SUM(VL_PARCELA) AS NUMERIC(18,2)) || ' ' || MIN(NF) || ' ' || COUNT(*) FROM "
                       "RECEBER WHERE CONTRATOCLUB_CODIGO = ?",
                       {s->ContractKey})
                  .toString()
                  .toStdString(),
              "1295.93 55 7");
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM RECEBER WHERE CONTRATOCLUB_CODIGO = ? AND TPCOBRANCA_CODIGO = 4", {s->ContractKey}),
        1);
    // Eleven characters are compared: plan, guests and only the first two digits of the value, so
    // its decimals do not matter here.
    EXPECT_EQ(st.Value("SELECT CONTRATOCLUB_PLANO || ' ' || CONTRATOCLUB_MAXCONVIDADOS || ' ' || CONTRATOCLUB_VALOR "
                       "FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = ?",
                       {s->ContractKey})
                  .toString()
                  .left(11)
                  .toStdString(),
              "2 ANOS 2 12");
}

// Generating works on the screen's own list, and the database changes only on saving. The row
// inserted here is the single instalment that the screen loads for contract 301.
TEST_F(ClubContractScreen, ChangeClosedWithoutSavingAndReceivedRefused)
{
    // Contract 301 of CARLA has no instalments and a movement: generating and closing keeps all.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, CONTRATOCLUB_CODIGO, PARCELA, VL_PARCELA, BO_RECEBIDA, "
            "DT_VENCIMENTO) VALUES (600, 30, 301, 1, 1240, 'N', '2025-02-05')");
    st.Exec(
        "INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, CONTRATOCLUB_CODIGO) VALUES (902, '2025-02-01', 10, 301)");
    // Taken after the inserts, so it holds the state that closing must leave untouched.
    const QString before = Rows();
    {
        // The screen's clock still says 2020; the dates shown come from the saved contract and its
        // instalment.
        auto s = Screen(false, 301);
        EXPECT_EQ(s->FlatEdit8->Text(), "C-CARLA-2");
        EXPECT_EQ(s->FlatEdit7->Text().toStdString(), "05/01/2025");
        EXPECT_EQ(s->suiComboBox4->Text(), "1 ANO");
        EXPECT_EQ(s->FlatEdit4->Text(), "1");
        ASSERT_EQ(s->Instalments.size(), 1u);
        EXPECT_EQ(s->FlatEdit5->Text().toStdString(), "05/02/2025");
        vcltest::Press(s->FlatButton1);
        EXPECT_TRUE(s->Generated);
        s->Close();
    }
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAIXA WHERE COD_CAIXA = 902"), 1);

    // Contract 101 of ANA has a received instalment: "GERAR PARCELAS" is refused.
    auto s = Screen(false, 101);
    vcltest::ExpectDialog("Este contrato tem parcela recebida");
    vcltest::Press(s->FlatButton1);
    // The refusal must come before anything is generated, or received money would lose its
    // instalment.
    EXPECT_FALSE(s->Generated);
}

// Profile B hides the plan, so the end date is typed. The joining fee of 600 in 3 instalments and
// 12 monthly fees of 80 go into one list of 15.
TEST_F(ClubContractScreen, JoiningFeeLayout)
{
    auto s = Screen(true);
    EXPECT_FALSE(s->suiComboBox4->isVisible());
    EXPECT_TRUE(s->FlatEdit11->isVisible());
    EXPECT_EQ(s->lblValor->Caption(), "Valor Jóia:");
    EXPECT_EQ(s->gbParcelamento->Caption(), " Parcelamento Jóia ");
    s->FlatEdit8->SetText("J-9");
    s->FlatEdit9->SetMirav_Value(600);
    s->FlatEdit10->SetText("10/03/2021");
    s->FlatEdit4->SetText("3");
    s->FlatEdit11->SetMirav_Value(80);
    s->FlatEdit15->SetText("12");
    vcltest::Press(s->FlatButton1);
    ASSERT_EQ(s->Instalments.size(), 15u);
    EXPECT_EQ(s->suiDBGrid4->Cells(3, 3), "JÓIA");
    EXPECT_EQ(s->suiDBGrid4->Cells(3, 15), "MENSALIDADE");
    // The monthly fees are numbered from 1 again: row 15 is the twelfth of them, not number 15.
    EXPECT_EQ(s->suiDBGrid4->Cells(1, 15), "12");
    EXPECT_FALSE(vcltest::SavePng(s.get(), "incluir_contrato_joia").isEmpty());
    vcltest::Press(s->FlatButton2);
    ASSERT_TRUE(s->Saved);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER WHERE CONTRATOCLUB_CODIGO = ? AND DESCRICAO = 'MENSALIDADE'",
                    {s->ContractKey}),
              12);
}

// The fixed clock keeps the dates in the pictures the same on every run. An empty result from
// SavePng means that no picture was written.
TEST_F(ClubDialogs, Pictures)
{
    TcadTriagemF t(nullptr, st.db->Database());
    t.Member = 20;
    t.Clock = [] { return Day(); };
    vcltest::ShowForm(&t);
    EXPECT_FALSE(vcltest::SavePng(&t, "triagem_de_pele").isEmpty());
    TcadCarteirinhaF c(nullptr, st.db->Database());
    c.Member = 20;
    c.Clock = [] { return Day(); };
    vcltest::ShowForm(&c);
    EXPECT_FALSE(vcltest::SavePng(&c, "carteirinha").isEmpty());
}

} // namespace
