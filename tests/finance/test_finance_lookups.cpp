// The account groups register and the group and department lookups on a real database.

#include "core/principalU.h"
#include "db/testing/TestDatabase.h"
#include "finance/FinanceRegistration.h"
#include "finance/FinanceScreens.h"
#include "finance/cadBuscaFinanceiraU.h"
#include "finance/cadSetoresU.h"
#include "finance/payables/PayablesScreens.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "sales/SalesScreens.h"
#include "tests/finance/FinanceStation.h"
#include "tests/support/RegistryWalk.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FinanceLookups : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        for (const auto& [code, name] : {std::pair{-2, "COMPRAS"},
                                         {0, "GERAL"},
                                         {3, "ALUGUEL"},
                                         {12, "ENERGIA"},
                                         {15, "SALARIOS 12"},
                                         {20, "100% PAGO"}})
            db().ExecSQL("INSERT INTO SETORES (COD_SETOR, SETOR) VALUES (?, ?)", {code, QString::fromUtf8(name)});
        for (const auto& [code, name] : {std::pair{1, "ÁGUA E ESGOTO"}, {2, "AGUARDENTE"}, {3, "CAIXA"}})
            db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (?, ?)",
                         {code, QString::fromUtf8(name)});
    }
    TDatabase& db() { return *t_->Database(); }
    static QList<int> Codes(TQuery* q, const char* field)
    {
        QList<int> out;
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName(field)->AsInteger();
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(FinanceLookups, GroupsByNameOrCodeAndNeverTheSystemsOwn)
{
    const struct {
        const char* text;
        QList<int> codes;
    } cases[] = {
        {"", {20, 3, 12, 0, 15}},              // by name; COMPRAS (-2) is the system's
        {"12", {12, 15}},                      // the code 12 and the name with 12
        {"compras", {}},          {"%", {20}}, // typed wildcards match literally
        {"AL", {3, 0, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TcadBuscaGrupoF f(nullptr, &db());
        f.FlatEdit8->SetText(c.text);
        vcltest::ShowForm(&f);
        EXPECT_EQ(Codes(f.qryBusca, "CODIGO_GRUPO"), c.codes);
        EXPECT_EQ(f.GroupCode, -1);
    }
}

TEST_F(FinanceLookups, DepartmentsAccentsAsideAndTheChoiceReadBack)
{
    for (const char* text : {"ÁGUA", "AGUA", "agua"}) {
        SCOPED_TRACE(text);
        TcadBuscaDepartamentoF f(nullptr, &db());
        f.FlatEdit8->SetText(QString::fromUtf8(text));
        vcltest::ShowForm(&f);
        QList<int> codes = Codes(f.qryBusca, "COD_DEPARTAMENTO");
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (QList<int>{1, 2}));
    }
    TcadBuscaDepartamentoF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::Type(f.FlatEdit8, "caix");
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(f.lblNome->Caption(), "CAIXA");
    vcltest::PressKey(f.FlatEdit8, VK_DOWN);
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.DepartmentCode, 3);
    EXPECT_EQ(f.DepartmentName, "CAIXA");

    // Escape in the list goes back to the search; Escape there closes without a choice.
    TcadBuscaGrupoF g(nullptr, &db());
    vcltest::ShowForm(&g);
    vcltest::PressKey(g.FlatEdit8, VK_DOWN);
    vcltest::PressKey(g.suiDBGrid1, VK_ESCAPE);
    EXPECT_TRUE(g.Visible());
    vcltest::PressKey(g.FlatEdit8, VK_ESCAPE);
    EXPECT_EQ(g.GroupCode, -1);
    EXPECT_TRUE(g.GroupName.isEmpty());
}

TEST_F(FinanceLookups, GroupRegisterOpensOnANewGroupAndGuardsItsDeletes)
{
    db().ExecSQL("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, COD_SETOR) VALUES (1, 12)");
    TcadSetoresF f(nullptr, &db());
    vcltest::ShowForm(&f);
    // A new group at once, the largest code + 1; Escape does not close it while pending.
    EXPECT_EQ(f.tbSetores->State(), dsInsert);
    EXPECT_EQ(f.tbSetores->FieldByName("COD_SETOR")->AsInteger(), 21);
    EXPECT_EQ(f.suiButton2->Caption(), "F3 - Salvar");
    EXPECT_FALSE(f.suiButton1->Enabled());
    vcltest::PressKey(nullptr, VK_ESCAPE);
    EXPECT_TRUE(f.Visible());
    vcltest::Type(f.suiDBEdit1, "manutencao");
    vcltest::PressKey(nullptr, VK_F3);
    EXPECT_EQ(db().QueryValue("SELECT SETOR FROM SETORES WHERE COD_SETOR = 21").toString(), "MANUTENCAO");
    EXPECT_EQ(f.suiButton2->Caption(), "F3 - Alterar");

    f.tbSetores->Locate("COD_SETOR", 0);
    vcltest::ExpectDialog("Impossível excluir. Grupo padrão do sistema!");
    vcltest::PressKey(nullptr, VK_F4);
    f.tbSetores->Locate("COD_SETOR", 12);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Grupo associado a uma conta a pagar!");
    vcltest::PressKey(nullptr, VK_F4);
    f.tbSetores->Locate("COD_SETOR", 3);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Grupo excluído com sucesso!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM SETORES").toInt(), 6); // 7 less ALUGUEL
    EXPECT_FALSE(f.tbSetores->Locate("COD_SETOR", -2));                    // never listed

    vcltest::Type(f.suiDBGrid1, "e");
    EXPECT_EQ(f.tbSetores->FieldByName("SETOR")->AsString(), "ENERGIA");
    vcltest::SavePng(&f, "grupos");
    vcltest::PressKey(nullptr, VK_ESCAPE);
    EXPECT_FALSE(f.Visible());
}

// The purchase's payables panel reaches both lookups through the hooks the finance screens set.
TEST_F(FinanceLookups, ThePayablesPickersReachTheLookups)
{
    FinanceScreens::RegisterScreens();
    vcltest::ExpectModal<TcadBuscaGrupoF>([](TcadBuscaGrupoF& f) {
        EXPECT_EQ(f.FlatEdit8->Text(), "ENER");
        vcltest::PressKey(f.FlatEdit8, VK_DOWN);
        vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    });
    const SalesScreens::TFinanceChoice group = SalesScreens::GroupLookup()(&db(), "ENER");
    EXPECT_EQ(group.Code, 12);
    EXPECT_EQ(group.Name, "ENERGIA");
    vcltest::ExpectModal<TcadBuscaDepartamentoF>(
        [](TcadBuscaDepartamentoF& f) { vcltest::PressKey(f.FlatEdit8, VK_ESCAPE); });
    EXPECT_EQ(SalesScreens::DepartmentLookup()(&db(), "CAIXA").Code, -1);
    SalesScreens::GroupLookup() = nullptr;
    SalesScreens::DepartmentLookup() = nullptr;
}

// The finance screens reach the main window through one registration call of the folder, which
// calls each sub-folder's own: after it every screen the other folders open by name is there,
// and before it none is.
const char* const kFinanceScreens[] = {
    // the cash desk, banks, currencies and plan of accounts
    "TcadCaixaNovoF",
    "TcadFechamentoF",
    "TcadAbrirManualF",
    "TcadCaixaF",
    "TcadMovCaixaF.ENTRADA",
    "TcadMovCaixaF.SAIDA",
    "TcadMovCaixaF.RETIRADA",
    "TcadMovCaixaF.FUNDOS",
    "TcadMovCaixaF.PAGAMENTO",
    "TcadAlteraDataBancoF",
    "TcadReciboF",
    "TcadBancoF",
    "TcadMoedasF",
    "TcadPlanodeContasF",
    "TcadBuscaEmpresaF",
    // cash/
    "TcadChequesF",
    "TcadLancaChequesF",
    // payables/
    "TcadBaixaPagarF",
    "TcadConsultaPagarF",
    "TcadContasReceberF",
    // receivables/
    "TcadConsultaReceberF",
    "TcadBaixaReceberF",
    "TcadBoletoF",
    "TrelCarneF",
    "TcadDebitoAutomaticoF",
};

TEST(FinanceRegistry, OneCallRegistersEveryScreenOfTheFolderAndItsSubFolders)
{
    PrincipalScreens::Reset();
    for (const char* s : kFinanceScreens) EXPECT_FALSE(PrincipalScreens::Available(QLatin1String(s))) << s;
    FinanceScreens::RegisterScreens();
    for (const char* s : kFinanceScreens) EXPECT_TRUE(PrincipalScreens::Available(QLatin1String(s))) << s;
    // the document screen's payables panel reaches the group and department lookups
    EXPECT_TRUE(SalesScreens::GroupLookup());
    EXPECT_TRUE(SalesScreens::DepartmentLookup());
    PrincipalScreens::Reset();
    SalesScreens::GroupLookup() = nullptr;
    SalesScreens::DepartmentLookup() = nullptr;
}

// Every name the folder registers opens its screen on a fresh station (built, shown, its FormShow
// run, closed), walked over the registry so that a new registration is opened too.
TEST(FinanceRegistry, EveryScreenRegisteredOpensOnAFreshStation)
{
    TFinanceStation st;
    dadosF = st.dados.get();
    PrincipalScreens::Reset();
    auto main = std::make_unique<TprincipalF>();
    FinanceScreens::RegisterScreens();
    // What shows nothing on a fresh station. Registered only to enable the receivables console's
    // entries, which run on the console's own rows (there is no screen to open by name); and opened
    // on a hand-over only.
    const QStringList opensNothing = {
        "TcadAlteraDataBancoF",   // the callers build the dialog on their own row
        "TcadBoletoF",            // the console's boleto entries
        "TcadBoletoPublicaF",     // the console's publishing entries
        "TcadDebitoAutomaticoF",  // the remittance page's debit entries
        "TcadHistoricoCobrancaF", // the console's collection history
        "TcadValorReceberF",      // the console's value and e-mail entries
        "TcadBaixaPagarF",        // a payable handed over by a console or the sale screen (below)
        "TrelCarneF",             // the sale the sale screen shows
        "TrelPromissoria2F",      // the sale the sale screen shows
    };
    const std::vector<registrywalk::TOpening> opened = registrywalk::OpenEvery(*main);
    ASSERT_FALSE(opened.empty());
    for (const registrywalk::TOpening& o : opened) {
        SCOPED_TRACE(registrywalk::Describe(o));
        EXPECT_TRUE(o.Error.isEmpty());
        EXPECT_EQ(o.Forms.isEmpty(), opensNothing.contains(o.Name));
    }
    // The settlement of payables on the payables console's instalment.
    st.Exec(
        "INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NR_PARCELA, TOT_PARCELAS, VLR_PARCELA, VL_RECEBER, BO_RECEBIDA, "
        "DT_VENCIMENTO, DESCRICAO) VALUES (1, 1, 1, 100, 100, 'N', '2024-03-10', 'ENERGIA')");
    PayablesScreens::SettlementRequest().Key = 1;
    PayablesScreens::SettlementRequest().BaseAmount = rtl::Currency(100);
    const registrywalk::TOpening settlement = registrywalk::OpenEach(*main, {"TcadBaixaPagarF"}).front();
    EXPECT_EQ(settlement.Forms, QStringList{"TcadBaixaPagarF"}) << registrywalk::Describe(settlement);
    main.reset();
    PrincipalScreens::Reset();
    SalesScreens::GroupLookup() = nullptr;
    SalesScreens::DepartmentLookup() = nullptr;
}

} // namespace
