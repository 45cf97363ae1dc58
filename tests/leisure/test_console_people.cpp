// The console's actions on people: the three inclusions with their membership check, role moves,
// charges and the guests' monthly limit; the kinship, the removal with its money rows, the free day
// and the receive items.

#include "ClubFixture.h"
#include "core/SenhaTecladoU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "leisure/club/cadCadastraContratoU.h"
#include "platform/data/StatementCache.h"
#include "platform/vcl/DBGrids.h"

namespace {

namespace R = cadContratoClubeRules;
namespace T = cadTriagemRules;
using A = R::TAction;

// The pattern of these tests: announce the person with Lookup, announce the questions in the order
// the action asks them, Run the action, call Verify, then read the result back with Row and
// Charges. SetUp gives user 61 the rights over members and the supervisor flag. Today is
// 15/06/2025, which is also the due day of the charges expected here.
class ClubPeople : public ClubTest {
protected:
    void SetUp() override
    {
        ClubTest::SetUp();
        Family();
        st.Exec("UPDATE USUARIOS SET USUARIOS_DEP_INCLUIR = 'S', USUARIOS_DEP_ALTERAR = 'S', "
                "USUARIOS_DEP_EXCLUIR = 'S', SUPERVISOR = 'S' WHERE CODIGO = 61");
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        Login("GERENTE", 61);
        // The fixture's rows took their keys by hand.
        st.Exec("ALTER SEQUENCE GEN_DEPENDENTESCLUB_ID RESTART WITH 100");
        // New keys start at 100, above those the tests insert by hand: members 9 and 20 to 24,
        // entries 1, 2 and 10 to 13. Lower values could collide with them.
        st.Exec("ALTER SEQUENCE GEN_ACESSOCLUB_ID RESTART WITH 100");
    }
    TcadContratoClubeF& Console(int holder = 10, const QString& name = "ANA HOLDER")
    {
        TcadContratoClubeF& f = Open();
        Choose(f, "a", holder, name, {}, {});
        cadCadastraContratoScreens::RegisterScreens();
        cadContratoClubePessoas::RegisterActions();
        return f;
    }
    void Run(A a) { cadContratoClubeActions::Handler(a)(); }
    // Only queues the answer of the customer search: the form opens later, inside Run, and hands
    // back this person's code.
    void Lookup(int person)
    {
        vcltest::ExpectModal<TcadBuscaClienteF>([person](TcadBuscaClienteF& l) { l.CustomerCode = person; });
    }
    void Password() { vcltest::ExpectInput("Senha master", kSupervisorPassword); }
    // A day can reach the tests as a QDate, a QDateTime or a plain day number; all three become
    // the same text, such as 15/06/2025.
    static QString DayText(const QVariant& v)
    {
        if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString("dd/MM/yyyy");
        if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().toString("dd/MM/yyyy");
        return rtl::FormatDateTime("dd/mm/yyyy", v.toDouble());
    }
    // Gives a person's membership rows as holder, kinship, guest flag and relative flag: "10 TIO 1
    // SIM" is a relative of holder 10 kept as a guest. Two rows would be joined by " | " and no
    // row gives an empty string, so one comparison also checks how many rows the person has.
    // Kinship and the relative flag show a null as "null", which tells it apart from an empty
    // text.
    std::string Row(int person)
    {
        const auto rows = data::CachedRows(
            *st.db->Database(),
            "SELECT COD_CLIENTE, DEPENDENTESCLUB_PARENTESTO, DEPENDENTESCLUB_CONVIDADO, DEPENDENTESCLUB_PARENTE "
            "FROM CAD_DEPENDENTESCLUB WHERE COD_CLIENTE_DEP = ?",
            {person});
        QStringList out;
        for (const QVariantList& r : rows)
            out << QString("%1 %2 %3 %4")
                       .arg(r[0].toString(), r[1].isNull() ? "null" : r[1].toString(), r[2].toString(),
                            r[3].isNull() ? "null" : r[3].toString());
        return out.join(" | ").toStdString();
    }
    // The charges of a person: description, value, due day, parcel, NF = own row.
    std::string Charges(int person)
    {
        // Because of the inner join, a person without a member row gives an empty string. The last
        // word is "own" when both NF, compared as text, and DEPENDENTESCLUB_CODIGO name that
        // member row: for row 100, NF has to be '100'. A null in either gives "other".
        const auto rows =
            data::CachedRows(*st.db->Database(),
                             "SELECT r.DESCRICAO, r.VL_PARCELA, r.DT_VENCIMENTO, r.PARCELA, r.BO_RECEBIDA, "
                             "CASE WHEN r.NF = CAST(d.DEPENDENTESCLUB_CODIGO AS VARCHAR(20)) AND "
                             "r.DEPENDENTESCLUB_CODIGO = d.DEPENDENTESCLUB_CODIGO THEN 'own' ELSE 'other' END "
                             "FROM RECEBER r JOIN CAD_DEPENDENTESCLUB d ON d.COD_CLIENTE_DEP = r.COD_CLIENTE "
                             "WHERE r.COD_CLIENTE = ? AND r.DESCRICAO STARTING WITH 'CONVIDADO' ORDER BY r.REC_CODIGO",
                             {person});
        QStringList out;
        for (const QVariantList& r : rows)
            out << QString("%1 %2 %3 %4 %5 %6")
                       .arg(r[0].toString())
                       .arg(r[1].toDouble(), 0, 'f', 2)
                       .arg(DayText(r[2]))
                       .arg(r[3].toInt())
                       .arg(r[4].toString(), r[5].toString());
        return out.join(" | ").toStdString();
    }
};

TEST_F(ClubPeople, InclusionsAsATableOfCases)
{
    // On 15/06/2025 these three are 3 years old, 10 years old and of unknown age, which are the
    // branches the cases below go through.
    Customer(40, "RITA TRES ANOS", {}, "2022-03-01");
    Customer(41, "TIAGO DEZ ANOS", {}, "2015-01-01");
    Customer(42, "SEM NASCIMENTO");
    const std::string charge = "CONVIDADO PARENTE 25.00 15/06/2025 1 N own";
    struct Case {
        const char* name;
        int person;
        std::function<void()> script;
        std::string row, charges;
    };
    const Case cases[] = {
        {"a child relative without charge", 40, [] {}, "10 CRIANÇA 1 SIM", ""},
        {"a ten-year-old relative, asked and charged", 41,
         [] { vcltest::ExpectInput("Grau de parentesco", "sobrinho"); }, "10 SOBRINHO 1 SIM", charge},
        {"no birth date counts as an adult", 42, [] { vcltest::ExpectInput("Grau de parentesco", "tio"); },
         "10 TIO 1 SIM", charge},
    };
    TcadContratoClubeF& f = Console();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lookup(c.person);
        c.script();
        Run(A::IncluirParente);
        vcltest::Verify();
        // A kinship typed in lower case is stored in capitals, "sobrinho" as SOBRINHO, while the
        // three-year-old is given CRIANÇA with no question at all.
        EXPECT_EQ(Row(c.person), c.row);
        EXPECT_EQ(Charges(c.person), c.charges);
        EXPECT_EQ(f.View, R::TView::Parente);
    }
    // A blank kinship of a relative stops; changed afterwards, a blank kinship stores null.
    Lookup(42);
    // Two spaces count as blank. Person 42 still has the row written by the table's last case, so
    // a changed or second row would show here.
    vcltest::ExpectInput("Grau de parentesco", "  ");
    Run(A::IncluirParente);
    EXPECT_EQ(Row(42), "10 TIO 1 SIM");
    ASSERT_TRUE(f.qryDependentes->Locate("COD_CLIENTE_DEP", 42));
    vcltest::ExpectInput("Grau de parentesco", "");
    Run(A::AlterarParentesco);
    EXPECT_EQ(Row(42), "10 null 1 SIM");
}

TEST_F(ClubPeople, GuestsAndTheirChecks)
{
    // DORA, ANA's guest, came yesterday: a supervisor lets her in as CARLA's guest, charged,
    // without the last-entry question or the monthly count.
    st.Exec(
        "INSERT INTO CAD_ACESSOCLUB (ACESSOCLUB_CODIGO, COD_CLIENTE, ACESSOCLUB_DATA) VALUES (1, 21, '2025-06-14')");
    TcadContratoClubeF& f = Console(30, "CARLA SEM PESSOAS");
    Lookup(21);
    // The questions come in this order: the membership under ANA, yesterday's entry with her, then
    // the supervisor's password.
    vcltest::ExpectDialog("CLIENTE JÁ INFORMADO COMO \nAMIGO(A) DE ANA HOLDER\nDESEJA CONTINUAR?", mrYes);
    vcltest::ExpectDialog("Convidado já entrou com\nANA HOLDER\ndia 14/06/2025", mrYes);
    Password();
    Run(A::IncluirConvidado);
    vcltest::Verify();
    EXPECT_EQ(Row(21), "30 null 1 NÃO");
    EXPECT_EQ(Charges(21), "CONVIDADO AMIGO 25.00 15/06/2025 1 N own");
    EXPECT_EQ(f.View, R::TView::Convidados);

    // One who came today: no supervisor; asked when he last came (blank); free without a limit.
    Customer(43, "HUGO HOJE", {}, "1985-01-01");
    st.Exec(
        "INSERT INTO CAD_ACESSOCLUB (ACESSOCLUB_CODIGO, COD_CLIENTE, ACESSOCLUB_DATA) VALUES (2, 43, '2025-06-15')");
    Member(9, 10, 43, "AMIGO(A)", 1, QStringLiteral("NÃO"));
    Lookup(43);
    // The announced text may be just the opening of the message, here without the holder's name.
    vcltest::ExpectDialog("CLIENTE JÁ INFORMADO COMO", mrYes);
    vcltest::ExpectInput("Último Acesso", "");
    Run(A::IncluirConvidado);
    vcltest::Verify();
    EXPECT_EQ(Row(43), "30 AMIGO(A) 1 NÃO");
    EXPECT_EQ(Charges(43), "");

    // A last entry typed is written for the guest.
    Customer(46, "JOANA VEIO", {}, "1985-01-01");
    Lookup(46);
    vcltest::ExpectInput("Último Acesso", "01/06/2025");
    Run(A::IncluirConvidado);
    vcltest::Verify();
    EXPECT_EQ(Row(46), "30 AMIGO(A) 1 NÃO");
    // The three columns are joined in SQL, where a null in any of them makes the whole result
    // null, so this one comparison also shows that type, form and user were all filled in.
    EXPECT_EQ(st.Value("SELECT ACESSOCLUB_TIPO || ' ' || ACESSOCLUB_FORMA || ' ' || USUARIO_CODIGO FROM CAD_ACESSOCLUB "
                       "WHERE COD_CLIENTE = 46")
                  .toString()
                  .toStdString(),
              "ENTRADA CONVIDADO 61");
    EXPECT_EQ(DayText(st.Value("SELECT ACESSOCLUB_DATA FROM CAD_ACESSOCLUB WHERE COD_CLIENTE = 46")), "01/06/2025");

    // A bad last-entry date stops and writes nothing.
    Customer(44, "IVO DATA", {}, "1985-01-01");
    Lookup(44);
    vcltest::ExpectInput("Último Acesso", "32/13/2025");
    vcltest::ExpectDialog("Data inválida!");
    Run(A::IncluirConvidado);
    vcltest::Verify();
    EXPECT_EQ(Row(44), "");
}

TEST_F(ClubPeople, TheMonthlyGuestLimit)
{
    auto& db = *st.db->Database();
    // CARLA's guests: two of one name who came this month, one who never came, a toddler, one
    // who came last month only.
    Customer(50, "JOAO MES", {}, "1980-01-01");
    Customer(51, "JOAO MES", {}, "1981-01-01");
    Customer(52, "LIA NUNCA", {}, "1982-01-01");
    Customer(53, "BEBE", {}, "2022-01-01");
    Customer(54, "MAIO", {}, "1983-01-01");
    int key = 20;
    for (int person : {50, 51, 52, 53, 54}) Member(key++, 30, person, "AMIGO(A)", 1, QStringLiteral("NÃO"));
    int entry = 10;
    const std::vector<std::pair<int, const char*>> entries = {
        {50, "2025-06-02"}, {51, "2025-06-03"}, {53, "2025-06-04"}, {54, "2025-05-30"}};
    for (const auto& [person, day] : entries)
        st.Exec("INSERT INTO CAD_ACESSOCLUB (ACESSOCLUB_CODIGO, COD_CLIENTE, ACESSOCLUB_DATA) VALUES (?, ?, ?)",
                {entry++, person, day});
    // Only 50 and 51 count. They share the name JOAO MES, so guests are not merged by name; 52 has
    // no entry, 53 is 3 years old, and the entry of 54 is from 30 May.
    EXPECT_EQ(R::MonthlyGuests(db, 30, Day()), 2);
    struct Case {
        std::optional<int> limit;
        int count;
        bool reached;
    };
    // The limit is reached once the guests already counted equal it, before the newcomer is added:
    // with 2, one guest leaves room and two do not. Zero is a real limit, reached with nobody
    // counted, while no value means no limit at all.
    for (const Case& c : {Case{std::nullopt, 50, false}, Case{0, 0, true}, Case{2, 1, false}, Case{2, 2, true}}) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(R::GuestLimitReached(c.limit, c.count), c.reached);
    }

    // With a limit of 2 the third adult needs the supervisor and is charged.
    st.Exec("UPDATE CAD_CONTRATOCLUB SET CONTRATOCLUB_MAXCONVIDADOS = 2 WHERE CONTRATOCLUB_CODIGO = 301");
    Customer(55, "NOVO ADULTO", {}, "1990-01-01");
    Console(30, "CARLA SEM PESSOAS");
    Lookup(55);
    // The last entry is asked before the limit is checked, and the supervisor's password only
    // after the excess is accepted.
    vcltest::ExpectInput("Último Acesso", "");
    vcltest::ExpectDialog("Limite mensal excedido de convidados!", mrYes);
    Password();
    Run(A::IncluirConvidado);
    vcltest::Verify();
    EXPECT_EQ(Row(55), "30 AMIGO(A) 1 NÃO");
    EXPECT_EQ(Charges(55), "CONVIDADO AMIGO 25.00 15/06/2025 1 N own");
    // Refused, the next one is not included.
    Customer(56, "OUTRO ADULTO", {}, "1990-01-01");
    // Person 55 was included but has no entry yet, so the month's count is still 2 and the same
    // warning returns.
    Lookup(56);
    vcltest::ExpectInput("Último Acesso", "");
    vcltest::ExpectDialog("Limite mensal excedido de convidados!", mrNo);
    Run(A::IncluirConvidado);
    vcltest::Verify();
    EXPECT_EQ(Row(56), "");
}

TEST_F(ClubPeople, RolesMoveTheOneRow)
{
    // ANA's guest included as CARLA's dependant: one row under CARLA.
    Console(30, "CARLA SEM PESSOAS");
    Lookup(21);
    vcltest::ExpectDialog("CLIENTE JÁ INFORMADO COMO", mrYes);
    vcltest::ExpectInput("Grau de parentesco", "esposa");
    vcltest::ExpectDialog("Convidado Remanejado para Associado");
    Run(A::IncluirDependente);
    vcltest::Verify();
    // Person 21 leaves ANA (10) for CARLA (30), the guest flag drops from 1 to 0 and the relative
    // flag is null, as it is for a dependant.
    EXPECT_EQ(Row(21), "30 ESPOSA 0 null");
    // A relative moves ANA's dependant without the membership question.
    Lookup(20);
    vcltest::ExpectInput("Grau de parentesco", "sobrinho");
    vcltest::ExpectDialog("Associado Remanejado para Convidado");
    Run(A::IncluirParente);
    vcltest::Verify();
    EXPECT_EQ(Row(20), "30 SOBRINHO 1 SIM");
    // A new dependant gets a row from the database with the proposed kinship.
    Customer(45, "NOVA FILHA", {}, "2010-01-01");
    Lookup(45);
    // Cancelling the kinship question does not stop a dependant's inclusion: the row is written
    // with DEPENDENTE. For a relative, a blank kinship ends the action.
    vcltest::ExpectInput("Grau de parentesco", "DEPENDENTE", mrCancel);
    Run(A::IncluirDependente);
    vcltest::Verify();
    EXPECT_EQ(Row(45), "30 DEPENDENTE 0 null");
}

// Offscreen snapshot: the members menu on a family, every item of these actions enabled.
TEST_F(ClubPeople, TheMembersMenuOnAFamily)
{
    TcadContratoClubeF& f = Console();
    f.UpdateMenus();
    for (A a : {A::IncluirDependente, A::IncluirConvidado, A::IncluirParente, A::AlterarParentesco, A::ExcluirMembro,
                A::ReceberMembro, A::AcessoGratis, A::CadastroClientes, A::AlterarCadastro})
        EXPECT_TRUE(f.MenuItem(a)->Enabled()) << int(a);
    EXPECT_FALSE(vcltest::SaveMenuPng(*f.pmDependentes, "contratos_menu_pessoas").isEmpty());
}

TEST_F(ClubPeople, NoHolderNoInclusion)
{
    // The console is opened without Choose, so no holder is set. No Lookup is announced either:
    // the action stops at its message before the customer search, and the members list stays
    // closed.
    TcadContratoClubeF& f = Open();
    cadContratoClubePessoas::RegisterActions();
    vcltest::ExpectDialog("Favor informar o titular!");
    Run(A::IncluirDependente);
    vcltest::Verify();
    EXPECT_FALSE(f.qryDependentes->Active());
}

TEST_F(ClubPeople, RemovalWithItsMoneyRows)
{
    auto& db = *st.db->Database();
    // Both movements hang on member row 1, BRUNO's, and fall on 10/06/2025, the day the cash
    // question and the lock below have to name.
    st.Exec(
        "INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEPENDENTESCLUB_CODIGO) VALUES (920, '2025-06-10', 30, 1)");
    st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, CREDITO, DEPENDENTESCLUB_CODIGO) VALUES "
            "(921, '2025-06-10', 30, 1)");
    // Cash, bank, receivable and member row, in that order, all for member 1. The receivable is
    // not inserted in this test but comes with the family.
    auto rows = [&] {
        return QString("%1 %2 %3 %4")
            .arg(st.Value("SELECT COUNT(*) FROM CAIXA WHERE DEPENDENTESCLUB_CODIGO = 1").toInt())
            .arg(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE DEPENDENTESCLUB_CODIGO = 1").toInt())
            .arg(st.Value("SELECT COUNT(*) FROM RECEBER WHERE DEPENDENTESCLUB_CODIGO = 1").toInt())
            .arg(st.Value("SELECT COUNT(*) FROM CAD_DEPENDENTESCLUB WHERE DEPENDENTESCLUB_CODIGO = 1").toInt())
            .toStdString();
    };
    // A fault after the movements keeps every row.
    db.ExecDirect("CREATE EXCEPTION E_TESTE_PESSOA 'recusado'");
    db.ExecDirect("CREATE TRIGGER T_TESTE_PESSOA FOR CAD_DEPENDENTESCLUB BEFORE DELETE AS BEGIN "
                  "EXCEPTION E_TESTE_PESSOA; END");
    // RemoveClubRow is called directly, so no question is asked. The trigger refuses the member
    // row, and the counts show that the deletions made before it were undone.
    EXPECT_FALSE(T::RemoveClubRow(db, T::TRemoved::Dependente, 1).Ok);
    EXPECT_EQ(rows(), "1 1 1 1");
    db.ExecDirect("DROP TRIGGER T_TESTE_PESSOA");

    TcadContratoClubeF& f = Console();
    ASSERT_TRUE(f.qryDependentes->Locate("DEPENDENTESCLUB_CODIGO", 1));
    // The cash lock on the movement's day stops it.
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = '2025-06-10'");
    // Both questions are answered yes and the lock still refuses: its message comes after the
    // confirmations, and a lock date equal to the movement's day is enough.
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::ExpectDialog("Exite movimento no caixa do dia 10/06/2025 de 30,00", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Bloqueado caixa até dia 10/06/2025!");
    Run(A::ExcluirMembro);
    vcltest::Verify();
    EXPECT_EQ(rows(), "1 1 1 1");
    st.Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    // "Não" to the cash question keeps everything; "Sim" deletes it all.
    for (TModalResult answer : {mrNo, mrYes}) {
        // After the "no" round this Locate has to find the member again; the "yes" round then
        // removes it, and only then are the counts taken.
        ASSERT_TRUE(f.qryDependentes->Locate("DEPENDENTESCLUB_CODIGO", 1));
        vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
        vcltest::ExpectDialog("Exite movimento no caixa do dia", answer);
        Run(A::ExcluirMembro);
        vcltest::Verify();
    }
    EXPECT_EQ(rows(), "0 0 0 0");
}

TEST_F(ClubPeople, FreeDayAndReceiving)
{
    TcadContratoClubeF& f = Console();
    ASSERT_TRUE(f.qryDependentes->Locate("DEPENDENTESCLUB_CODIGO", 1));
    vcltest::ExpectDialog("Tem certeza que deseja conseder acesso grátis para o dia de hoje?", mrYes);
    Run(A::AcessoGratis);
    EXPECT_EQ(DayText(st.Value(
                  "SELECT DEPENDENTESCLUB_NOVAENTRADA FROM CAD_DEPENDENTESCLUB WHERE DEPENDENTESCLUB_CODIGO = 1")),
              "15/06/2025");

    // The person's, the card's and the screening's receivables open on the customer; the contract's
    // on the contract.
    ASSERT_TRUE(f.qryDependentes->Locate("DEPENDENTESCLUB_CODIGO", 1));
    // Three different actions have to open the same window on one customer: the field shows code
    // and name, and the box for all customers is cleared.
    for (A a : {A::ReceberMembro, A::ReceberCarteirinha, A::ReceberTriagem}) {
        vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& r) {
            EXPECT_EQ(r.edtCliente->Text().toStdString(), "20-BRUNO FILHO");
            EXPECT_FALSE(r.cbTodosClientes->Checked());
        });
        Run(a);
        vcltest::Verify();
    }
    vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& r) { EXPECT_EQ(r.CodigoContrato, 101); });
    Run(A::ReceberParcela);
    vcltest::Verify();

    // Without RECEBER the keypad is asked; refused, the console does not open.
    st.Exec("UPDATE USUARIOS SET RECEBER = 'N' WHERE CODIGO = 61");
    Login("GERENTE", 61);
    vcltest::ExpectModal<TSenhaTecladoF>([](TSenhaTecladoF& k) {
        EXPECT_EQ(k.Permission.toStdString(), "RECEBER");
        EXPECT_EQ(k.RequestText.toStdString(), "CONTAS A RECEBER");
    });
    Run(A::ReceberMembro);
    vcltest::Verify();
    // The window was shown earlier in this test, so this holds only while ShownModalForms does not
    // carry those earlier forms over.
    EXPECT_FALSE(vcltest::ShownModalForms().contains("TcadConsultaReceberF"));
}

} // namespace
