// The appointment's customer on the agenda: linked by code, by the lookup or by a registration,
// unlinked by a typed name, the registration opened on the linked customer, and the receivables
// console behind the RECEBER right or the supervisor's keypad.

#include "AgendaFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "finance/receivables/cadConsultaReceberU.h"
#include "people/CadClientesU.h"
#include "people/cadBuscaClienteU.h"
#include "platform/vcl/StdCtrls.h"
#include "services/agenda/AgendaU.h"
#include "tests/support/Station.h"

using namespace agendatest;
namespace R = AgendaRules;

namespace {

// Drives the agenda form as a user would, by typing, pressing keys and answering its modal
// windows, and checks both the form's customer fields and the saved row. CodigoCliente is the link
// that the lookup, the registration and the typed texts all act on, with -1 meaning no customer.
// The modal windows never wait for a person: a test queues what should happen in the next window
// first, then presses the control that opens it. AgendaCliente works on the fixture's database,
// while AgendaClienteOnStation opens a whole station because the receivables console needs one.
// Hooks and registered screens outlive a single form, so the teardown resets them.
class AgendaCliente : public AgendaTest {
protected:
    void SetUp() override
    {
        AgendaTest::SetUp();
        AddCustomer(5, "MARIA DA SILVA");
        // Both phones are filled so that the test can tell which one wins: the mobile. Customer 7
        // gets a home phone only and shows the fallback.
        Exec("UPDATE CLIENTES SET CELULAR = '(11)98888-7777', TELEFONE_RESIDENCIAL = '(11)3333-4444' WHERE "
             "COD_CLIENTE = 5");
        AddCustomer(6, "JOSE INATIVO");
        Exec("UPDATE CLIENTES SET CLI_STATUS = 'INATIVO' WHERE COD_CLIENTE = 6");
        AddCustomer(7, "PEDRO SEM CELULAR");
        Exec("UPDATE CLIENTES SET TELEFONE_RESIDENCIAL = '(11)3222-1111' WHERE COD_CLIENTE = 7");
    }
    void TearDown() override
    {
        PrincipalHooks::Reset();
        PrincipalScreens::Reset();
        AgendaTest::TearDown();
    }
    // The agenda on Ana's day with the panel open on a new booking at 08:00.
    std::unique_ptr<TAgendaF> Make(bool receber = true)
    {
        auto f = std::make_unique<TAgendaF>(nullptr, &db());
        f->UserCode = kRecepcao;
        f->UserLogin = "RECEPCAO";
        f->ReceberRight = receber;
        // The clock is fixed before the form is shown, so today is kHoje and 08:00 has already
        // passed, whatever day the test runs.
        f->Now = [] { return Hora(kHoje, "12:00"); };
        vcltest::ShowForm(f.get());
        // Setting the index is followed by a direct call of the change handler, which loads the
        // chosen professional's day before a slot is clicked.
        f->FlatComboBox2->SetItemIndex(f->FlatComboBox2->Items().IndexOf("ANA LIMA"));
        f->FlatComboBox2Change(f->FlatComboBox2);
        // PegaLinha counts the slots from 1 while the array h starts at 0, hence the - 1.
        f->h1Click(f->h[R::PegaLinha(Hora(kHoje, "08:00")) - 1]);
        return f;
    }
    static QStringList Fields(TAgendaF& f) { return {f.FlatEdit1->Text(), f.FlatEdit2->Text(), f.FlatEdit3->Text()}; }
    // "Código" typed and left.
    static void TypeCode(TAgendaF& f, const QString& code)
    {
        // The code is looked up when the field loses the focus, so it must first have it. Setting
        // the text alone would link nobody.
        f.FlatEdit1->SetFocus();
        f.FlatEdit1->SetText(code);
        f.FlatEdit2->SetFocus();
        vcltest::ProcessEvents();
    }
};

} // namespace

TEST_F(AgendaCliente, ACodeLeftLinksAnActiveCustomerAndATypedNameUnlinksIt)
{
    // The history button follows the link once its screen is there.
    PrincipalScreens::Register("TcadHistoricoAgendamentoF", [](TprincipalF&) {});
    auto f = Make();
    struct TCase {
        const char* Code;
        QStringList Fields;
        // The CodigoCliente expected after the code is left, -1 for no link.
        int Linked;
    };
    const TCase cases[] = {
        {"5", {"5", "MARIA DA SILVA", "(11)98888-7777"}, 5},
        {"7", {"7", "PEDRO SEM CELULAR", "(11)3222-1111"}, 7}, // no mobile: the home phone
        {"6", {"", "", ""}, -1},                               // inactive
        {"99", {"", "", ""}, -1},                              // nobody
    };
    // The cases share one form and their order matters: 6 and 99 come after a linked customer, so
    // the empty fields prove that the old name, phone and link were cleared.
    for (const TCase& c : cases) {
        TypeCode(*f, c.Code);
        EXPECT_EQ(Fields(*f), c.Fields) << c.Code;
        EXPECT_EQ(f->CodigoCliente, c.Linked) << c.Code;
        EXPECT_EQ(f->btnHistorico->Enabled(), c.Linked > 0) << c.Code;
    }

    TypeCode(*f, "5");
    ASSERT_EQ(f->CodigoCliente, 5);
    // The name is typed over a linked customer. The code box empties along with the link, so the
    // booking cannot be saved under customer 5 with another person's name.
    vcltest::Type(f->FlatEdit2, "JOANA");
    EXPECT_EQ(f->CodigoCliente, -1);
    EXPECT_EQ(f->FlatEdit1->Text(), "");
    EXPECT_FALSE(f->btnHistorico->Enabled());
    vcltest::Type(f->FlatMemo1, "corte");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    // COALESCE is needed because joining a null code to the name would make the whole text null.
    // JOANA/-1 shows the name was kept and no customer stored.
    EXPECT_EQ(Value("SELECT HORARIO_NOME || '/' || COALESCE(COD_CLIENTE, -1) FROM CAD_HORARIO").toString(), "JOANA/-1");
}

TEST_F(AgendaCliente, TheLookupLinksWhatIsPickedAndKeepsTheTextsWhenNothingIs)
{
    PrincipalScreens::Register("TcadHistoricoAgendamentoF", [](TprincipalF&) {});
    auto f = Make();
    TypeCode(*f, "7");
    // The lookup is closed without a pick. The three texts stay as typed, yet the link to 7 is
    // dropped, so the visible code alone does not prove that a customer is linked.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF&) {});
    vcltest::PressWindowKey(f.get(), VK_F2);
    EXPECT_EQ(Fields(*f), QStringList({"7", "PEDRO SEM CELULAR", "(11)3222-1111"}));
    EXPECT_EQ(f->CodigoCliente, -1);
    EXPECT_FALSE(f->btnHistorico->Enabled());

    // Stands in for the user's pick by filling the fields the agenda reads once the lookup has
    // closed. This time the button opens it instead of F2.
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& b) {
        b.CustomerCode = 5;
        b.CustomerName = "MARIA DA SILVA";
        b.Phone = "(11)98888-7777";
    });
    vcltest::Press(f->btnF2);
    EXPECT_EQ(Fields(*f), QStringList({"5", "MARIA DA SILVA", "(11)98888-7777"}));
    EXPECT_EQ(f->CodigoCliente, 5);
    EXPECT_TRUE(f->btnHistorico->Enabled());
    vcltest::Type(f->FlatMemo1, "corte");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressWindowKey(f.get(), VK_F4);
    EXPECT_EQ(Value("SELECT COD_CLIENTE FROM CAD_HORARIO").toInt(), 5);

    // A loaded appointment keeps its customer when "Código" is left.
    f->h1Click(f->h[R::PegaLinha(Hora(kHoje, "08:00")) - 1]);
    // Makes sure the click loaded the saved row. On a new booking, leaving the field with 7 would
    // link customer 7 and the checks below would test something else.
    ASSERT_NE(f->CodigoHorario, -1);
    TypeCode(*f, "7");
    EXPECT_EQ(f->CodigoCliente, 5);
    EXPECT_EQ(f->FlatEdit2->Text(), "MARIA DA SILVA");
}

TEST_F(AgendaCliente, NovoLinksTheCustomerJustRegisteredAndVerCadastroOpensTheLinkedOne)
{
    auto f = Make();
    // The registration hands back only a code, so customer 8 is stored here first, while the
    // window is open. The agenda then reads the name itself, and the phone is empty because none
    // was stored.
    vcltest::ExpectModal<TCadClientesF>([this](TCadClientesF& c) {
        EXPECT_TRUE(c.ReturnMode);
        AddCustomer(8, "ANA NOVA");
        c.SavedCustomerCode = 8;
    });
    vcltest::Press(f->btnNovo);
    EXPECT_EQ(Fields(*f), QStringList({"8", "ANA NOVA", ""}));
    EXPECT_EQ(f->CodigoCliente, 8);
    EXPECT_TRUE(f->FlatEdit2->Focused());

    // Closed without a save: nothing changes.
    vcltest::ExpectModal<TCadClientesF>([](TCadClientesF&) {});
    vcltest::Press(f->btnNovo);
    EXPECT_EQ(f->CodigoCliente, 8);

    int opened = 0;
    // The code is copied out and compared after the press, so the check also fails, with 0, if the
    // window never opened.
    vcltest::ExpectModal<TCadClientesF>([&](TCadClientesF& c) { opened = c.CustomerToEdit; });
    vcltest::Press(f->btnVerCadastro);
    EXPECT_EQ(opened, 8);
}

// The console needs the station's data module, as the main window has it.
class AgendaClienteOnStation : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        // The configuration is written before the station opens, and the rows go in after that,
        // once there is a database to take them.
        st.WriteConfig();
        st.Open();
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, FUNC_AGENDA) VALUES (?, "
                "'ANA LIMA', 'ATIVO', 'S')",
                {kAna});
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (5, 'MARIA DA SILVA', 'ATIVO')");
    }
    void TearDown() override
    {
        // The keypad hook holds references to locals of the test body, which are gone by now, so
        // it must not stay installed.
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    std::unique_ptr<TAgendaF> Make(bool receber)
    {
        // No database is passed here, unlike in AgendaCliente. The form still finds the rows
        // inserted through the station.
        auto f = std::make_unique<TAgendaF>(nullptr);
        f->ReceberRight = receber;
        f->Now = [] { return Hora(kHoje, "12:00"); };
        vcltest::ShowForm(f.get());
        // Ana is the only professional stored here, so index 1 is hers. Index 0 is the entry for
        // all of them.
        f->FlatComboBox2->SetItemIndex(1);
        f->FlatComboBox2Change(f->FlatComboBox2);
        f->h1Click(f->h[R::PegaLinha(Hora(kHoje, "08:00")) - 1]);
        f->FlatEdit1->SetFocus();
        f->FlatEdit1->SetText("5");
        f->FlatEdit2->SetFocus();
        vcltest::ProcessEvents();
        return f;
    }
    TStation st;
};

TEST_F(AgendaClienteOnStation, ConsultarDebitoOpensTheConsoleOnTheCustomerBehindTheRightOrTheKeypad)
{
    int keypads = 0;
    // The hook's answer reads the other way round from a permission: true means refused, and false
    // lets the user through.
    bool refuse = true;
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& text) {
        ++keypads;
        EXPECT_EQ(permission, "RECEBER");
        EXPECT_EQ(text, "CONTAS A RECEBER");
        return refuse;
    };
    // Queues one console and its checks. It has to be called again before each press that should
    // open one.
    auto expectConsole = [] {
        vcltest::ExpectModal<TcadConsultaReceberF>([](TcadConsultaReceberF& c) {
            EXPECT_EQ(c.edtCliente->Text(), "5-MARIA DA SILVA");
            EXPECT_FALSE(c.cbTodosClientes->Checked());
            EXPECT_TRUE(c.PorCliente);
        });
    };
    {
        // With the right granted the keypad is not asked at all. The inner block destroys this
        // agenda before the second one is made.
        auto f = Make(true);
        ASSERT_EQ(f->CodigoCliente, 5);
        expectConsole();
        vcltest::Press(f->btnConsultarDebito);
        EXPECT_EQ(keypads, 0);
    }
    // Confirms that the queued console did open. The check further down that no console was shown
    // also counts on this first one no longer being listed.
    vcltest::Verify();
    auto f = Make(false);
    vcltest::Press(f->btnConsultarDebito);
    EXPECT_EQ(keypads, 1);
    EXPECT_FALSE(vcltest::ShownModalForms().contains("TcadConsultaReceberF"));
    refuse = false;
    // A permission given on the keypad is not remembered: the second and third presses each ask
    // again, taking the count to 2 and then 3.
    for (int i = 2; i <= 3; ++i) {
        expectConsole();
        vcltest::Press(f->btnConsultarDebito);
        EXPECT_EQ(keypads, i);
    }
    vcltest::Verify();

    // A blank "Código": the conversion's message, no console.
    refuse = false;
    // The keypad is still letting the user through, so what keeps the console closed is the blank
    // code. The two quotes in the message are that empty text.
    f->FlatEdit1->SetText("");
    vcltest::ExpectDialog("''");
    vcltest::Press(f->btnConsultarDebito);
    EXPECT_FALSE(vcltest::ShownModalForms().contains("TcadConsultaReceberF"));
}
