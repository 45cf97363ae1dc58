// The user activity filter offscreen: the proposed period, the employee list by the user's
// rights, the keys, the period messages and the options it hands to the statement.

#include "consoles/reports/FiltroAtividadesU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <gtest/gtest.h>

#include <memory>

namespace R = relVendaPorFuncionarioRules;

namespace {

class ActivityFilter : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        for (const auto& [codigo, nome, status] :
             {std::tuple{1, "ANA", "ATIVO"}, std::tuple{2, "BETO", "INATIVO"}, std::tuple{3, "CARLA", "ATIVO"}})
            t_->Database()->ExecSQL(
                "INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (?, ?, ?)",
                {codigo, nome, status});
    }
    std::unique_ptr<TFiltroAtividadesF> Abre(bool supervisor, int proprio)
    {
        auto f = std::make_unique<TFiltroAtividadesF>(nullptr, t_->Database(), QDate(2026, 3, 15));
        f->UsuarioLido = true;
        f->Supervisor = supervisor;
        f->FuncionarioProprio = proprio;
        f->OnVisualizar = [this](const R::TOpcoes& o) { vistas.push_back(o); };
        vcltest::ShowForm(f.get());
        return f;
    }
    static QStringList Nomes(const TFiltroAtividadesF& f)
    {
        QStringList n;
        for (const auto& [codigo, nome] : f.Funcionarios) n << nome;
        return n;
    }
    std::unique_ptr<TestDatabase> t_;
    std::vector<R::TOpcoes> vistas;
};

TEST_F(ActivityFilter, OpensOnTheMonthWithTheEmployeesTheUserMaySee)
{
    auto f = Abre(true, 0);
    EXPECT_EQ(f->Caption(), "Filtro");
    EXPECT_EQ(f->Periodo.cbMes->Text(), "MARÇO");
    EXPECT_EQ(f->Periodo.cbAno->Text(), "2026");
    EXPECT_EQ(f->Periodo.edData1->Text(), "01/03/26");
    EXPECT_EQ(f->Periodo.edData2->Text(), "31/03/26");
    EXPECT_EQ(Nomes(*f), (QStringList{"ANA", "CARLA"}));
    EXPECT_EQ(f->cbFuncionario->ItemIndex(), -1);
    for (TCheckBox* c :
         {f->chkOrcamentos, f->chkVendas, f->chkProdutosServicos, f->chkRecebimentos, f->chkDescontos, f->chkExclusoes})
        EXPECT_FALSE(c->Checked()) << c->Caption().toStdString();
    EXPECT_FALSE(vcltest::SavePng(f.get(), "filtro-atividades").isEmpty());

    // Not a supervisor: his own employee alone, inactive or not; without one, none.
    auto g = Abre(false, 2);
    EXPECT_EQ(Nomes(*g), QStringList{"BETO"});
    EXPECT_EQ(g->cbFuncionario->Text(), "BETO");
    auto h = Abre(false, 0);
    EXPECT_TRUE(h->Funcionarios.empty());
    h->btnVisualizar->Click();
    ASSERT_EQ(vistas.size(), 1u);
    EXPECT_TRUE(vistas[0].TemFuncionario);
    EXPECT_EQ(vistas[0].Funcionario, -1);
}

TEST_F(ActivityFilter, PeriodKeysAndWhatTheStatementGets)
{
    auto f = Abre(true, 0);
    // The year with "TODOS"; a typed first date proposes a month less a day; the calendar both.
    f->Periodo.cbMes->SetItemIndex(0);
    f->Periodo.cbMes->OnChange(f->Periodo.cbMes);
    EXPECT_EQ(f->Periodo.edData1->Text() + " " + f->Periodo.edData2->Text(), "01/01/26 31/12/26");
    f->Periodo.edData1->SetFocus();
    f->Periodo.edData1->SetText("10/02/26");
    f->chkVendas->SetFocus();
    EXPECT_EQ(f->Periodo.edData2->Text(), "09/03/26");

    // Enter from the employee list to the month, the year, the first date; Escape back, and from
    // the list to the button; Delete clears the choice.
    f->cbFuncionario->SetItemIndex(1);
    f->cbFuncionario->SetFocus();
    vcltest::PressKey(f->cbFuncionario, VK_DELETE);
    EXPECT_EQ(f->cbFuncionario->ItemIndex(), -1);
    for (QWidget* w : {f->Periodo.cbMes->Widget(), f->Periodo.cbAno->Widget(), f->Periodo.edData1->Widget()}) {
        vcltest::PressKey(nullptr, VK_RETURN);
        EXPECT_TRUE(w->hasFocus()) << w->objectName().toStdString();
    }
    vcltest::PressKey(nullptr, VK_ESCAPE);
    EXPECT_TRUE(f->Periodo.cbAno->Widget()->hasFocus());
    f->cbFuncionario->SetFocus();
    vcltest::PressKey(nullptr, VK_ESCAPE);
    EXPECT_TRUE(f->btnVisualizar->Widget()->hasFocus());

    // The three messages, each with its focus; equal dates are accepted.
    const struct {
        const char *d1, *d2, *message;
        bool focusFirst;
    } cases[] = {{"  /  /  ", "31/03/26", "Período inicial inválido!", true},
                 {"01/03/26", "  /  /  ", "Período final inválido!", false},
                 {"02/03/26", "01/03/26", "Data final deve ser maior que a data inicial!", false}};
    for (const auto& c : cases) {
        // The last date after leaving the first, which proposes one.
        f->Periodo.edData1->SetText(c.d1);
        f->chkVendas->SetFocus();
        f->Periodo.edData2->SetText(c.d2);
        vcltest::ExpectDialog(c.message);
        f->btnVisualizar->Click();
        vcltest::Verify();
        EXPECT_TRUE(f->btnVisualizar->Enabled());
        EXPECT_TRUE((c.focusFirst ? f->Periodo.edData1 : f->Periodo.edData2)->Widget()->hasFocus()) << c.message;
    }
    EXPECT_TRUE(vistas.empty());
    f->Periodo.edData1->SetText("05/03/26");
    f->chkVendas->SetFocus();
    f->Periodo.edData2->SetText("05/03/26");
    f->cbFuncionario->SetItemIndex(1);
    f->chkRecebimentos->SetChecked(true);
    f->chkExclusoes->SetChecked(true);
    f->btnVisualizar->Click();
    ASSERT_EQ(vistas.size(), 1u);
    const R::TOpcoes& o = vistas[0];
    EXPECT_TRUE(o.TemFuncionario);
    EXPECT_EQ(o.Funcionario, 3);
    EXPECT_EQ(o.Data1, QDate(2026, 3, 5));
    EXPECT_EQ(o.Data2, QDate(2026, 3, 5));
    ASSERT_TRUE(o.Atividades.has_value());
    EXPECT_TRUE(o.Atividades->Recebimentos && o.Atividades->Exclusoes);
    EXPECT_FALSE(o.Atividades->Vendas || o.Atividades->Orcamentos || o.Atividades->ProdutosServicos ||
                 o.Atividades->Descontos);
    EXPECT_FALSE(o.Agrupar || o.PorRecebimento);
}

} // namespace
