// The console's contract, screening and card actions: what they hand the screens, the removals
// with their money rows, and the approval and hand-over states.

#include "ClubFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "leisure/club/cadCadastraContratoU.h"
#include "leisure/club/cadTriagemU.h"
#include "platform/vcl/DBGrids.h"

namespace {

namespace R = cadContratoClubeRules;
namespace T = cadTriagemRules;

// Every test here runs as user 61, with the rights SetUp writes to that row.
// USUARIOS_TRIAGEM_ALTERAR is not among them, and StatesAskTheirRight depends on that: adding it
// here would remove the supervisor question that test expects.
class ClubConsoleActions : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
        st.Exec("UPDATE USUARIOS SET USUARIOS_CONTRATO_INCLUIR = 'S', USUARIOS_CONTRATO_ALTERAR = 'S', "
                "USUARIOS_CONTRATO_EXCLUIR = 'S', USUARIOS_TRIAGEM_INCLUIR = 'S', USUARIOS_TRIAGEM_EXCLUIR = 'S', "
                "USUARIOS_CARTEIRINHA_INCLUIR = 'S', USUARIOS_CARTEIRINHA_ALTERAR = 'S', "
                "USUARIOS_CARTEIRINHA_EXCLUIR = 'S' WHERE CODIGO = 61");
        // The removal test sets and clears DT_BLOQUEIO with an UPDATE that has no WHERE, which
        // would change nothing in an empty table, so one row has to exist.
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        Login("GERENTE", 61);
    }
    // Opens the console on holder 10 and registers the contract screens. Dialogs and modal forms
    // have to be announced before Run, because the action meets them while it is still running.
    TcadContratoClubeF& Console()
    {
        TcadContratoClubeF& f = Open();
        Choose(f, "a", 10, "ANA HOLDER", "12345678901", "10/05/1980");
        cadCadastraContratoScreens::RegisterScreens();
        return f;
    }
    void Run(R::TAction a) { cadContratoClubeActions::Handler(a)(); }
    int Count(const QString& sql, const QVariantList& p = {}) { return st.Value(sql, p).toInt(); }
};

TEST_F(ClubConsoleActions, NewContractGetsTheCountedPeople)
{
    TcadContratoClubeF& f = Console();
    const int members = f.qryDependentes->RecordCount();
    // With a single member, "all selected" and "the current one" would both give 1 and the two
    // cases could not be told apart.
    ASSERT_GE(members, 2);
    struct Case {
        const char* name;
        TModalResult answer;
        QString people;
    };
    const Case cases[] = {{"all selected", mrYes, QString::number(members)}, {"the current one", mrNo, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the selection gives both cases the same start; otherwise rows marked by the
        // "yes" answer could still be selected when "no" has to leave just the current person.
        for (int i = 0; i < members; ++i) f.grdDependentes->SelectRow(i, false);
        vcltest::ExpectDialog("Deseja selecionar todos dependentes?", c.answer);
        vcltest::ExpectModal<TcadCadastraContratoF>(
            [&](TcadCadastraContratoF& s) {
                EXPECT_EQ(s.FlatEdit3->Text(), c.people);
                // The memo holds one line per person: n lines joined by n - 1 breaks split into n
                // pieces, so a trailing break would make the count one too high.
                EXPECT_EQ(s.Memo1->Text().split('\n').size(), c.people.toInt());
                EXPECT_EQ(s.CurrentHolder, 10);
            },
            mrCancel);
        Run(R::TAction::IncluirContrato);
    }
    // Profile B asks nothing.
    st.Exec("UPDATE EMPRESA SET EMPRESA_CLUBPROFILEB = 'S'");
    vcltest::ExpectModal<TcadCadastraContratoF>([](TcadCadastraContratoF& s) { EXPECT_TRUE(s.ProfileB); }, mrCancel);
    Run(R::TAction::IncluirContrato);
}

TEST_F(ClubConsoleActions, ExpiredContractWarnsAndACardChangeShowsItsYears)
{
    TcadContratoClubeF& f = Console();
    // The due date equals the tests' current day, 15/06/2025, so this pins the boundary: a
    // contract already counts as expired on its due day.
    st.Exec("UPDATE CAD_CONTRATOCLUB SET CONTRATOCLUB_VENCIMENTO = '2025-06-15' WHERE CONTRATOCLUB_CODIGO = 101");
    f.OpenMembers(0);
    vcltest::ExpectDialog("ATENÇÃO! Contrato Vencido!");
    vcltest::ExpectModal<TcadCarteirinhaF>([](TcadCarteirinhaF&) {}, mrCancel);
    Run(R::TAction::IncluirCarteirinha);

    st.Exec("UPDATE CAD_CARTEIRINHA SET CARTEIRINHA_INICIO = '2020-01-01', CARTEIRINHA_VALIDADE = '2021-12-31'");
    f.OpenMembers(0);
    vcltest::ExpectModal<TcadCarteirinhaF>(
        [](TcadCarteirinhaF& d) {
            EXPECT_TRUE(d.EditMode);
            // From 01/01/2020 to 31/12/2021 is two years less a day, and the form shows it as 2.
            EXPECT_EQ(d.FlatEdit3->Text(), "2");
            EXPECT_EQ(d.FlatEdit1->Text(), "01/01/20");
        },
        mrCancel);
    Run(R::TAction::AlterarCarteirinha);
}

TEST_F(ClubConsoleActions, RemovalsWithTheirMoneyRowsInOneTransaction)
{
    auto& db = *st.db->Database();
    st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, TRIAGEM_CODIGO) VALUES (910, '2025-06-01', 100, 50)");
    st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, CREDITO, TRIAGEM_CODIGO) VALUES "
            "(911, '2025-06-01', 100, 50)");
    // The four counts are cash, bank, receivable and exam, in that order: "1 1 1 1" means nothing
    // was removed, "0 0 0 0" everything. The receivable and the exam come with the fixture's
    // family.
    auto rows = [&] {
        return QString("%1 %2 %3 %4")
            .arg(Count("SELECT COUNT(*) FROM CAIXA WHERE TRIAGEM_CODIGO = 50"))
            .arg(Count("SELECT COUNT(*) FROM CAIXA_BANCO WHERE TRIAGEM_CODIGO = 50"))
            .arg(Count("SELECT COUNT(*) FROM RECEBER WHERE TRIAGEM_CODIGO = 50"))
            .arg(Count("SELECT COUNT(*) FROM CAD_TRIAGEM WHERE TRIAGEM_CODIGO = 50"))
            .toStdString();
    };
    // The cash lock on the movement's day stops it.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2025-06-01'");
    // The lock date is the very day of the movements, 01/06/2025, so the lock includes its own
    // last day.
    auto r = T::RemoveClubRow(db, T::TRemoved::Triagem, 50);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, "Impossível excluir. Bloqueado caixa até dia 01/06/2025!");
    EXPECT_EQ(rows(), "1 1 1 1");
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    // A fault after the movements keeps every row.
    db.ExecDirect("CREATE EXCEPTION E_TESTE_EXCLUSAO 'recusado'");
    db.ExecDirect("CREATE TRIGGER T_TESTE_EXCLUSAO FOR CAD_TRIAGEM BEFORE DELETE AS BEGIN EXCEPTION E_TESTE_EXCLUSAO; "
                  "END");
    // The trigger refuses the exam's own row. Site 53 names the step that failed, and the
    // unchanged counts show that the cash deletions before it were rolled back.
    r = T::RemoveClubRow(db, T::TRemoved::Triagem, 50);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Site, 53);
    EXPECT_EQ(rows(), "1 1 1 1");
    db.ExecDirect("DROP TRIGGER T_TESTE_EXCLUSAO");

    // From the console: the question, then everything goes.
    TcadContratoClubeF& f = Console();
    f.ViewClick(R::TView::Dependentes);
    ASSERT_TRUE(f.qryDependentes->Locate("COD_CLIENTE_DEP", 20));
    // ExcluirTriagem takes its exam from the current rows, so this makes sure person 20's row
    // leads to exam 50 before anything is deleted.
    ASSERT_EQ(f.CurrentRows().ExamKey, 50);
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    Run(R::TAction::ExcluirTriagem);
    EXPECT_EQ(rows(), "0 0 0 0");

    // A contract goes with its instalments; the holder's people stay.
    const int people = Count("SELECT COUNT(*) FROM CAD_DEPENDENTESCLUB WHERE COD_CLIENTE = 10");
    ASSERT_TRUE(T::RemoveClubRow(db, T::TRemoved::Contrato, 101).Ok);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER WHERE CONTRATOCLUB_CODIGO = 101"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_CONTRATOCLUB WHERE CONTRATOCLUB_CODIGO = 101"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_DEPENDENTESCLUB WHERE COD_CLIENTE = 10"), people);
}

TEST_F(ClubConsoleActions, StatesAskTheirRight)
{
    st.Exec("INSERT INTO CAD_TRIAGEM (TRIAGEM_CODIGO, COD_CLIENTE, TRIAGEM_DTEXAME, TRIAGEM_VALIDADE, TRIAGEM_VALOR) "
            "VALUES (51, 20, '2025-06-02', '2025-07-02', 10)");
    st.Exec("INSERT INTO CAD_TRIAGEM (TRIAGEM_CODIGO, COD_CLIENTE, TRIAGEM_DTEXAME, TRIAGEM_VALIDADE, TRIAGEM_VALOR) "
            "VALUES (52, 20, '2025-06-03', '2025-07-03', 10)");
    TcadContratoClubeF& f = Console();
    ASSERT_TRUE(f.qryDependentes->Locate("COD_CLIENTE_DEP", 20));
    // Without USUARIOS_TRIAGEM_ALTERAR the supervisor is asked; refused, nothing changes.
    vcltest::ExpectDialog("Acesso Bloqueado!", mrNo);
    Run(R::TAction::TriagemReprovado);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_TRIAGEM WHERE TRIAGEM_APROVADO = 'NÃO'"), 0);

    st.Exec("UPDATE USUARIOS SET USUARIOS_TRIAGEM_ALTERAR = 'S' WHERE CODIGO = 61");
    Login("GERENTE", 61);
    f.OpenScreening(0);
    const int total = f.qryTriagem->RecordCount();
    ASSERT_EQ(total, 3);
    f.grdTriagem->SelectRow(1, true);
    f.grdTriagem->SelectRow(2, true);
    // Rows 1 and 2 are selected and First puts the cursor on row 0, which is not. All three exams
    // end as 'NÃO', so the action takes the current row along with the selected ones.
    f.qryTriagem->First();
    vcltest::ExpectDialog("Tem certeza que deseja alterar todos selecionados?", mrYes);
    Run(R::TAction::TriagemReprovado);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_TRIAGEM WHERE TRIAGEM_APROVADO = 'NÃO'"), 3);

    // Hand-over: 'SIM' and back to null.
    Run(R::TAction::CarteirinhaNaoEntregue);
    // The card goes to null first and then to 'SIM', so the second check cannot pass on a value
    // left from before.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_CARTEIRINHA WHERE CARTEIRINHA_RETIRADA IS NULL"), 1);
    Run(R::TAction::CarteirinhaEntregue);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_CARTEIRINHA WHERE CARTEIRINHA_RETIRADA = 'SIM'"), 1);
}

} // namespace
