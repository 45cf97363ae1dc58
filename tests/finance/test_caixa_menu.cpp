// The money console's row menus: their enabling, the keypad each action asks for, the double
// click's routes, and the cash tab's exclusion and entry run from the menu offscreen.

#include "FinanceStation.h"
#include "core/cadEmpresaU.h"
#include "core/principalU.h"
#include "finance/cadCaixaBancoU.h"
#include "finance/cadCaixaU.h"
#include "finance/cadMovCaixaBancoU.h"
#include "finance/cash/CaixaMenuRules.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"

#include <QAction>

#include <gtest/gtest.h>

namespace caixa_menu_test {

using namespace CaixaMenuRules;
using CaixaConsoleRules::TLinha;

// Enabled and Locked are separate answers. Enabled comes from the listing and the row, Locked from
// the user's rights, so an action without the right can still be chosen and is then put to the
// keypad.
TEST(CaixaMenu, EnablingFollowsTheListingTheRowAndTheAccount)
{
    TLinha prazo;
    prazo.Tipo = "A PRAZO";
    TLinha caixa;
    caixa.Tipo = "CAIXA";
    // With no field set, every right the menu looks at is absent, which is why the calls using it
    // expect the locks at their strictest.
    const TRights semDireito;
    TCashMenu m = CashMenu(false, 0, nullptr, semDireito);
    for (int e = 0; e < cCashCount; ++e) EXPECT_FALSE(m.Enabled[e]) << e;
    // An open listing with no rows enables the actions that create something, while altering and
    // excluding still need a row to act on.
    m = CashMenu(true, 0, nullptr, semDireito);
    EXPECT_TRUE(m.Enabled[cTransfUsuarios] && m.Enabled[cEntrada] && m.Enabled[cDepositar]);
    EXPECT_FALSE(m.Enabled[cAlterar] || m.Enabled[cExcluir]);
    EXPECT_TRUE(m.Locked[cEntrada] && m.Locked[cExcluir]);
    // Rights do not help a row of type "A PRAZO": alter and exclude stay disabled although the
    // same rights have taken the locks away.
    m = CashMenu(true, 3, &prazo, {true, true, false});
    EXPECT_FALSE(m.Enabled[cAlterar] || m.Enabled[cExcluir]);
    EXPECT_FALSE(m.Locked[cEntrada] || m.Locked[cAlterar]);
    // The reverse case, a "CAIXA" row with no rights at all, still enables both actions.
    m = CashMenu(true, 3, &caixa, {});
    EXPECT_TRUE(m.Enabled[cAlterar] && m.Enabled[cExcluir]);

    // Account -1 disables everything tested but the date change, even with 5 rows listed. Account
    // 0 allows entries and transfers between accounts, and a withdrawal needs a real account. A
    // transfer between users needs an account and a chosen user, while altering needs an account
    // and rows.
    struct {
        int conta;
        bool usuario;
        int rows;
        bool entrada, sacar, transfUsuarios, alterar;
    } cases[] = {
        {-1, true, 5, false, false, false, false},
        {0, false, 0, true, false, false, false}, // "TODOS"
        {2, true, 0, true, true, true, false},
        {2, false, 4, true, true, false, true},
    };
    for (const auto& k : cases) {
        const TBankMenu b = BankMenu(k.conta, k.usuario, k.rows);
        EXPECT_TRUE(b.Enabled[bAlterarData]);
        EXPECT_EQ(b.Enabled[bEntrada], k.entrada) << k.conta;
        EXPECT_EQ(b.Enabled[bTransfContas], k.entrada) << k.conta;
        EXPECT_EQ(b.Enabled[bSacar], k.sacar) << k.conta;
        EXPECT_EQ(b.Enabled[bTransfUsuarios], k.transfUsuarios) << k.conta;
        EXPECT_EQ(b.Enabled[bAlterar], k.alterar) << k.conta;
        EXPECT_EQ(b.Enabled[bExcluir], k.alterar) << k.conta;
    }
}

TEST(CaixaMenu, KeypadPurposesAndDoubleClickRoutes)
{
    // The first right covers manual entries and the second MOV_CAIXA. The third flag raises the
    // demand to SUPERVISOR for entries and exclusions even when the other two are held, but
    // AlterKeypad passes with it set. An empty result means that no keypad is needed.
    EXPECT_FALSE(EntryKeypad({true, true, false}, false));
    EXPECT_EQ(EntryKeypad({false, true, false}, false)->Purpose, "ENTRADA MANUAL CAIXA");
    EXPECT_EQ(EntryKeypad({true, true, true}, true)->Right, "SUPERVISOR");
    EXPECT_EQ(EntryKeypad({true, true, true}, true)->Purpose, QString::fromUtf8("SAÍDA MANUAL CAIXA"));
    EXPECT_FALSE(AlterKeypad({false, true, true}));
    EXPECT_EQ(AlterKeypad({}).value().Right, "MOV_CAIXA");
    EXPECT_EQ(ExclusionKeypad({false, true, true})->Right, "SUPERVISOR");
    EXPECT_EQ(ExclusionKeypad({false, false, false})->Purpose, "EXCLUIR MOV.CAIXA");
    EXPECT_FALSE(ExclusionKeypad({false, true, false}));

    // Financial links take precedence over the sale: a payment code beats a receipt code, and both
    // beat NotaFiscal 500. The last argument permits those financial routes. Without it the click
    // goes nowhere and does not fall back to the sale.
    TLinha l;
    l.NotaFiscal = 500;
    EXPECT_EQ(CashDoubleClick(l, false, false), TRoute::Venda);
    EXPECT_EQ(CashDoubleClick(l, true, true), TRoute::OrdemServico);
    l.CdContasPagar = 3;
    l.RectoCodigo = 9;
    EXPECT_EQ(CashDoubleClick(l, false, false), TRoute::Nada);
    EXPECT_EQ(CashDoubleClick(l, false, true), TRoute::Receber);
    l.PgtoCodigo = 4;
    EXPECT_EQ(CashDoubleClick(l, false, true), TRoute::Pagar);
    // The bank variant takes the codes as optionals and treats 0 like null, so (0, 0, 500) reaches
    // the sale's own route. With no link at all the row itself is opened for altering, unless the
    // last argument is 0.
    EXPECT_EQ(BankDoubleClick(std::nullopt, 9, 500, false, 1), TRoute::Receber);
    EXPECT_EQ(BankDoubleClick(0, 0, 500, true, 1), TRoute::OrdemServico);
    EXPECT_EQ(BankDoubleClick(std::nullopt, std::nullopt, std::nullopt, false, 1), TRoute::Alterar);
    EXPECT_EQ(BankDoubleClick(std::nullopt, std::nullopt, std::nullopt, false, 0), TRoute::Nada);
}

// The fixed moment lies on the same day as the 09:00 movements inserted below, so nothing the form
// takes from its Clock depends on the day the test runs.
const rtl::TDateTime kMenuHoje = rtl::EncodeDate(2026, 3, 10) + rtl::EncodeTime(15, 0, 0, 0);

class CaixaMenuTela : public vcltest::TScreenTest {
protected:
    // The rows must exist before dadosF is used: OpenUsuarios looks for the login and ReopenECF
    // for register "01".
    void SetUp() override
    {
        dadosF = st.dados.get();
        // Every right is 'N', so both cash actions run in these tests have to pass the keypad.
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, MOV_CAIXA, USUARIOS_CAIXAMANUAL) "
                "VALUES (7, 'OPER1', 'ATIVO', 'N', 'N', 'N')");
        st.Exec("UPDATE OR INSERT INTO CAD_ECF (ECF_CODIGO, ECF_DESCRICAO, ECF_NRCAIXA) VALUES (1, 'CAIXA 1', '01') "
                "MATCHING (ECF_CODIGO)");
        if (st.Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            st.Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
        // Code 7 is what later appears in USUARIO_EXCLUIU as the user who performed the exclusion.
        dadosF->UserCode = 7;
        dadosF->UserLogin = "oper1";
        dadosF->OpenUsuarios("OPER1");
        dadosF->RegisterNumber = "01";
        dadosF->ReopenECF();
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, DESCRICAO, DEBITO, CREDITO, FORMAPGTO, COD_SETOR, ECF_CODIGO, "
                "USUARIO_CODIGO) VALUES (1, '2026-03-10 09:00:00', 'SANGRIA', 5, 0, 'DINHEIRO', 0, 1, 7)");
    }
    // The form goes first because it works on the station's database. The hooks are reset because
    // their lambdas refer to locals of the test that has just ended.
    void TearDown() override
    {
        form.reset();
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // The clock is set before the form is shown, and the timer is fired by hand so that the test
    // need not wait for it. Row 1 is the first data row of the grid.
    void Open()
    {
        form = std::make_unique<TcadCaixaF>(nullptr, &st.Db());
        form->Clock = [] { return kMenuHoje; };
        vcltest::ShowForm(form.get());
        vcltest::FireTimer(form->Timer1);
        form->grdCaixa->SetRow(1);
    }
    QVariant Excluiu() { return st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA WHERE COD_CAIXA = 1"); }

    // Declared before the form, so it is destroyed after it and the database outlives its user.
    TFinanceStation st;
    std::unique_ptr<TcadCaixaF> form;
};

TEST_F(CaixaMenuTela, ExclusionFromTheMenuAsksTheKeypadThenTheQuestion)
{
    Open();
    ASSERT_EQ(form->CashRows().size(), 1);
    // The popup handler is called directly because it refreshes the items' state for the selected
    // row.
    form->CashMenu.Menu->OnPopup(nullptr);
    EXPECT_TRUE(form->CashMenu.Items[cExcluir]->Enabled());
    EXPECT_EQ(form->CashMenu.Items[cExcluir]->Tag(), 1); // without MOV_CAIXA: the lock picture
    EXPECT_FALSE(form->CashMenu.Items[cExcluir]->Action()->icon().isNull());
    EXPECT_EQ(ShortCutToText(form->CashMenu.Items[cEntrada]->ShortCut()), "Ctrl+E");
    EXPECT_FALSE(vcltest::SaveMenuPng(*form->CashMenu.Menu, "caixa_menu").isEmpty());

    QStringList asked;
    // The hook's result reads backwards: true means refused and false means authorised. No dialog
    // is expected yet, since a refusal must end the action before the question.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& purpose) {
        asked << right + " " + purpose;
        return true; // refused
    };
    cadCaixaMenuU::Run(*form, st.Db(), cExcluir);
    EXPECT_EQ(asked, QStringList{"MOV_CAIXA EXCLUIR MOV.CAIXA"});
    EXPECT_TRUE(Excluiu().isNull());

    PrincipalHooks::Keypad() = [&](const QString&, const QString&) {
        // The keypad reports who authorised through this field, and the exclusion copies it into
        // USUARIO_AUTORIZOU. The row thus ends with 7 as the user who excluded and 2 as the one
        // who authorised.
        dadosF->AuthorisingUserCode = 2;
        return false;
    };
    // Answering no after a successful keypad must still leave the row untouched.
    vcltest::ExpectDialog("Tem certeza que deseja excluir/extornar?", mrNo);
    cadCaixaMenuU::Run(*form, st.Db(), cExcluir);
    EXPECT_TRUE(Excluiu().isNull());
    vcltest::ExpectDialog("Tem certeza que deseja excluir/extornar?", mrYes);
    cadCaixaMenuU::Run(*form, st.Db(), cExcluir);
    vcltest::Verify();
    EXPECT_EQ(Excluiu().toInt(), 7);
    EXPECT_EQ(st.Value("SELECT USUARIO_AUTORIZOU FROM CAIXA WHERE COD_CAIXA = 1").toInt(), 2);
    EXPECT_TRUE(form->CashRows().isEmpty()); // listing rebuilt: "Não Excl."

    // An entry by a user without the manual right asks the keypad with its purpose first.
    asked.clear();
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& purpose) {
        asked << right + " " + purpose;
        return true;
    };
    cadCaixaMenuU::Run(*form, st.Db(), cSaida);
    EXPECT_EQ(asked, QStringList{QString::fromUtf8("USUARIOS_CAIXAMANUAL SAÍDA MANUAL CAIXA")});
}

TEST_F(CaixaMenuTela, BankTabExclusionTakesTheLinkedCashRowAndNovoReloadsTheAccounts)
{
    st.Exec("UPDATE OR INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL') MATCHING (COD_BANCO)");
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (1, 1, 1, 'CORRENTE', '1234', '9988', 1, 'SP', '1', 'LOJA')");
    // Its date falls on the fixed day and its number is 1, like the cash movement from SetUp that
    // its exclusion must also mark.
    st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, COD_CONTAS_EMPRESA, DT_CAIXA_BANCO, DESCRICAO, DEBITO, CREDITO, "
            "FORMA_DEPOSITO, COD_SETOR, USUARIO_CODIGO, TRANSACAO_CODIGO) VALUES (1, 1, '2026-03-10 09:00:00', "
            "'DEPOSITO', 0, 5, 'DINHEIRO', -13, 7, 1)");
    Open();
    TcadCaixaBancoTab& tab = *form->tabBanco;
    tab.cbConta->SetItemIndex(1);
    tab.btnOKClick();
    ASSERT_EQ(tab.Rows().size(), 1);
    tab.grdBanco->SetRow(1);
    form->BankMenu.Menu->OnPopup(nullptr);
    EXPECT_TRUE(form->BankMenu.Items[bExcluir]->Enabled());
    EXPECT_TRUE(form->BankMenu.Items[bSacar]->Enabled());
    EXPECT_FALSE(form->BankMenu.Items[bTransfUsuarios]->Enabled()); // "Usuário" shows "TODOS"

    // A row of no payment, settlement or sale opens in the bank movement form.
    vcltest::ExpectModal<TcadMovCaixaBancoF>(
        [](TcadMovCaixaBancoF& f) {
            EXPECT_EQ(f.Mode, "ALTERA");
            EXPECT_EQ(f.CodCaixaBanco, 1);
        },
        mrCancel);
    // The signal is emitted directly for grid row 1. The modal form must be announced before this,
    // and it is closed with mrCancel so that the row remains for the exclusion.
    emit tab.grdBanco->cellDoubleClicked(1, 0);
    vcltest::Verify();

    PrincipalHooks::Keypad() = [](const QString&, const QString&) { return false; };
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    cadCaixaBancoMenuU::Run(*form, st.Db(), bExcluir);
    vcltest::Verify();
    EXPECT_EQ(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA_BANCO WHERE COD_CAIXA_BANCO = 1").toInt(), 7);
    EXPECT_EQ(Excluiu().toInt(), 7); // the deposit's cash side

    bool shown = false;
    // The handler runs while the company form is open, so account 2 is stored before btnNovo
    // regains control. The combo can only reach three items if the accounts are read again
    // afterwards.
    vcltest::ExpectModal<TCadEmpresaF>([&](TCadEmpresaF& f) {
        shown = true;
        EXPECT_EQ(f.PageControl1->ActivePageIndex(), 1);
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR) VALUES (2, 1, 1, 'CORRENTE', '4321', '1100', 1, 'SP', '1', 'LOJA')");
    });
    tab.btnNovo->Click();
    vcltest::Verify();
    EXPECT_TRUE(shown);
    EXPECT_EQ(tab.cbConta->Items().Count(), 3); // "TODOS" and both accounts
}

} // namespace caixa_menu_test
