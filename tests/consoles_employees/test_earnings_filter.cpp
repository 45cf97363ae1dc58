// The earnings statement's filter: the period from month and year or typed, the discount text,
// the rights lock on the employee choice and its unlocking, the period messages, and the
// options it hands to the statement.

#include "EmployeesFixture.h"
#include "consoles/employees/SelecionaGanhoFuncionarioU.h"
#include "core/principalU.h"
#include "people/cadBuscaVeiculoU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

namespace R = relVendaPorFuncionarioRules;
using F = TSelecionaGanhoFuncionarioF;

namespace {

// Checks the earnings filter in two layers: the static helpers for the period and the discount
// text, then the form itself over a database with two active employees and an inactive one. Abre
// gives the form its rights, shows it and collects in `vistas` the options that each accepted
// click on the view button hands out, so no statement is opened. A refused period adds nothing to
// `vistas`. The supervisor's keypad is replaced by a hook, which TearDown resets.
TEST(EarningsFilterRules, PeriodFromMonthAndYearAndTheDiscountText)
{
    struct Caso {
        int mes, ano;
        QDate d1, d2;
    };
    // Month 0 stands for the whole year. February 2024 ends on the 29th, and December must not run
    // into the next year.
    for (const Caso& c : std::vector<Caso>{{0, 2010, {2010, 1, 1}, {2010, 12, 31}},
                                           {2, 2024, {2024, 2, 1}, {2024, 2, 29}},
                                           {12, 2026, {2026, 12, 1}, {2026, 12, 31}}}) {
        SCOPED_TRACE(c.mes);
        EXPECT_EQ(F::PeriodoMesAno(c.mes, c.ano), std::make_pair(c.d1, c.d2));
    }
    // Dots are dropped as thousands marks and the comma is the decimal mark, so "1.250,333"
    // becomes "1250,33". Blank text counts as zero and a minus sign is kept.
    for (const auto& [texto, esperado] : std::vector<std::pair<QString, QString>>{
             {"", "0,00"}, {"  ", "0,00"}, {"12,5", "12,50"}, {"5", "5,00"}, {"1.250,333", "1250,33"}, {"-3", "-3,00"}})
        EXPECT_EQ(F::TextoDesconto(texto), esperado) << texto.toStdString();
}

class EarningsFilter : public EmployeesTest {
protected:
    void SetUp() override
    {
        EmployeesTest::SetUp();
        AddEmployee(1, "ANA");
        // The inactive employee is left out of the plain list and appears only after a supervisor
        // has unlocked it.
        AddEmployee(2, "BETO", "INATIVO");
        AddEmployee(3, "CARLA");
    }
    void TearDown() override
    {
        // The keypad hook refers to locals of the test that set it, so it must not outlive that
        // test.
        PrincipalHooks::Reset();
        EmployeesTest::TearDown();
    }
    void Ramo(const QString& ramo)
    {
        // Has to run before Abre, as the form is expected to show or hide the discount for this
        // line of business once it is open.
        Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, EMPRESA_RAMOATIVIDADE) VALUES (1, ?) MATCHING (COD_EMPRESA)",
             {ramo});
    }
    std::unique_ptr<F> Abre(bool verTodos, int proprio)
    {
        auto f = std::make_unique<F>(nullptr, &db());
        // The rights are given directly and before ShowForm, because the list, the lock and the
        // unlock button already depend on them when the form appears.
        f->DireitosLidos = true;
        f->VerTodos = verTodos;
        f->FuncionarioProprio = proprio;
        // Captures the fixture, so the form must not be used after the test has ended.
        f->OnVisualizar = [this](const R::TOpcoes& o) { vistas.push_back(o); };
        vcltest::ShowForm(f.get());
        return f;
    }
    static QStringList Nomes(const F& f)
    {
        QStringList n;
        for (const auto& [codigo, nome] : f.Funcionarios) n << nome;
        return n;
    }
    std::vector<R::TOpcoes> vistas;
};

TEST_F(EarningsFilter, ALockedUserSeesHisOwnEmployeeUntilASupervisorUnlocks)
{
    auto f = Abre(false, 3);
    EXPECT_EQ(Nomes(*f), QStringList{"CARLA"});
    EXPECT_FALSE(f->cbFuncionario->Enabled());
    EXPECT_TRUE(f->btnVerTodos->Visible());
    EXPECT_FALSE(vcltest::SavePng(f.get(), "filtro-ganhos-bloqueado").isEmpty());
    f->btnVisualizar->Click();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_TRUE(vistas[0].TemFuncionario);
    EXPECT_EQ(vistas[0].Funcionario, 3);

    // A refused keypad changes nothing; a granted one lists every employee, inactive ones too.
    QStringList pedidos;
    // The hook's answer is inverted: true means refused. It is captured by reference, so changing
    // it between two clicks changes the next answer.
    bool recusa = true;
    PrincipalHooks::Keypad() = [&](const QString& permissao, const QString& texto) {
        pedidos << permissao + " " + texto;
        return recusa;
    };
    f->btnVerTodos->Click();
    EXPECT_EQ(Nomes(*f), QStringList{"CARLA"});
    recusa = false;
    f->btnVerTodos->Click();
    // One request per click, refused or granted, each with the same permission and text.
    EXPECT_EQ(pedidos, QStringList({"RELATORIO_COMISSAO VER COMISSÃO FUNCIONÁRIOS",
                                    "RELATORIO_COMISSAO VER COMISSÃO FUNCIONÁRIOS"}));
    EXPECT_EQ(Nomes(*f), QStringList({"ANA", "BETO", "CARLA"}));
    EXPECT_TRUE(f->cbFuncionario->Enabled());
    EXPECT_FALSE(f->btnVerTodos->Visible());
    EXPECT_FALSE(vcltest::SavePng(f.get(), "filtro-ganhos").isEmpty());
    // Positions in the box match the list of names, so index 1 is employee 2, the inactive one.
    f->cbFuncionario->SetItemIndex(1);
    f->btnVisualizar->Click();
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[1].Funcionario, 2);
}

TEST_F(EarningsFilter, WithoutAnEmployeeOfHisOwnTheStatementHasNoLines)
{
    auto f = Abre(false, 0);
    EXPECT_TRUE(f->Funcionarios.empty());
    f->edtData1->SetText("01/12/26");
    f->edtData2->SetText("31/12/26");
    f->btnVisualizar->Click();
    ASSERT_EQ(vistas.size(), 1u);
    // An unknown own employee becomes code -1, which matches nobody. The statement is empty
    // instead of showing everyone's earnings.
    EXPECT_EQ(vistas[0].Funcionario, -1);
    EXPECT_TRUE(R::Consulta(db(), vistas[0]).empty());
}

TEST_F(EarningsFilter, PeriodTypedOrChosenAndItsMessages)
{
    auto f = Abre(true, 0);
    EXPECT_EQ(Nomes(*f), QStringList({"ANA", "CARLA"}));
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(f->cbMes->Items().Count(), 13);
    EXPECT_EQ(f->cbMes->Items()[0], "TODOS");
    EXPECT_EQ(f->cbMes->Items()[3], "MARÇO");
    EXPECT_EQ(f->cbMes->ItemIndex(), hoje.month());
    // The current year is the third entry, so index 0, used further down, is two years back.
    EXPECT_EQ(f->cbAno->Items()[2], QString::number(hoje.year()));
    EXPECT_EQ(f->edtData1->Text(), QDate(hoje.year(), hoje.month(), 1).toString("dd/MM/yy"));

    // Typing a start date sets the end one month later less a day; a month chosen afterwards
    // overwrites both.
    f->edtData1->OnEnter(f->edtData1);
    f->edtData1->SetText("15/01/26");
    f->edtData1->OnExit(f->edtData1);
    // 15/01/26 plus one month is 15/02/26, less a day is 14/02/26. Leaving the box is what sets
    // the end.
    EXPECT_EQ(f->edtData2->Text(), "14/02/26");
    f->cbMes->SetItemIndex(0);
    f->cbAno->SetItemIndex(0);
    // Called by hand once both indexes are set; with month 0 it fills in the first and last day of
    // the chosen year.
    f->PreenchePeriodo();
    EXPECT_EQ(f->edtData1->Text(), QDate(hoje.year() - 2, 1, 1).toString("dd/MM/yy"));
    EXPECT_EQ(f->edtData2->Text(), QDate(hoje.year() - 2, 12, 31).toString("dd/MM/yy"));

    struct Caso {
        QString d1, d2, mensagem;
    };
    // A day that does not exist, a date mask left blank, and an end one day before the start. The
    // equal dates further down are the nearest pair that passes.
    for (const Caso& c : std::vector<Caso>{{"31/02/26", "01/03/26", "Período inicial inválido!"},
                                           {"01/03/26", "  /  /  ", "Período final inválido!"},
                                           {"02/03/26", "01/03/26", "Data final deve ser maior que a data inicial!"}}) {
        SCOPED_TRACE(c.mensagem.toStdString());
        f->btnVisualizar->SetFocus(); // no date is left with a typed change
        f->edtData1->SetText(c.d1);
        f->edtData2->SetText(c.d2);
        vcltest::ExpectDialog(c.mensagem);
        f->btnVisualizar->Click();
        // The button has to be usable again after a refusal, or the user could not correct the
        // date and retry.
        EXPECT_TRUE(f->btnVisualizar->Enabled());
    }
    EXPECT_TRUE(vistas.empty());
    // Equal dates are accepted.
    f->edtData1->SetText("01/03/26");
    f->edtData2->SetText("01/03/26");
    f->btnVisualizar->Click();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_EQ(vistas[0].Data1, QDate(2026, 3, 1));
    EXPECT_EQ(vistas[0].Data2, QDate(2026, 3, 1));
    EXPECT_FALSE(vistas[0].TemFuncionario);
}

TEST_F(EarningsFilter, ContainersNeverGroupAndOnlyDealershipsDiscount)
{
    struct Caso {
        QString ramo;
        bool agrupa, desconto;
    };
    for (const Caso& c :
         std::vector<Caso>{{"CAÇAMBAS", false, false}, {"CONCESSIONÁRIA", true, true}, {"SUPERMERCADO", true, false}}) {
        SCOPED_TRACE(c.ramo.toStdString());
        Ramo(c.ramo);
        // Emptied for each line of business, so that one click leaves exactly one entry.
        vistas.clear();
        auto f = Abre(true, 0);
        EXPECT_EQ(f->edtDesconto->Visible(), c.desconto);
        f->chkAgrupar->SetChecked(true);
        // Typed in every case, even where the box is hidden; there the options must carry a zero
        // discount all the same.
        f->edtDesconto->SetText("12,5");
        f->btnVisualizar->Click();
        ASSERT_EQ(vistas.size(), 1u);
        EXPECT_EQ(vistas[0].Agrupar, c.agrupa);
        // For containers the tick set above is gone after the click, so the screen agrees with the
        // options handed out.
        EXPECT_EQ(f->chkAgrupar->Checked(), c.agrupa);
        EXPECT_EQ(vistas[0].Desconto, c.desconto ? rtl::Currency(12.5) : rtl::Currency());
        // The container business decides the kind of summary before grouping is looked at; the
        // other two are grouped because the box is ticked.
        EXPECT_EQ(R::TipoResumo(vistas[0]),
                  c.ramo == "CAÇAMBAS" ? R::TTipoResumo::Transporte : R::TTipoResumo::Agrupado);
    }
}

TEST_F(EarningsFilter, TheVehicleFromItsLookupAndClearedToMinusOne)
{
    auto f = Abre(true, 0);
    f->btnVisualizar->Click();
    // The vehicle has three states: 0 before one was ever chosen, its code once chosen, and -1
    // after the text was cleared.
    EXPECT_EQ(vistas.back().Veiculo, 0);
    vcltest::ExpectModal<TcadBuscaVeiculoF>([](TcadBuscaVeiculoF& l) {
        // The key typed into the box opens the lookup and is handed over in upper case.
        EXPECT_EQ(l.suiEdit1->Text(), "C");
        l.VehicleCode = 7;
        l.VehicleText = "AAA0001 - CAMINHAO";
    });
    vcltest::Type(f->edtVeiculo, "c");
    EXPECT_EQ(f->edtVeiculo->Text(), "AAA0001 - CAMINHAO");
    f->btnVisualizar->Click();
    EXPECT_EQ(vistas.back().Veiculo, 7);
    f->edtVeiculo->SetText("");
    f->btnVisualizar->Click();
    EXPECT_EQ(vistas.back().Veiculo, -1);
}

} // namespace
