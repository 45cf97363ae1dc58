// The payment registers, the payment plans with their instalments, the plan lookup and the card
// fee calculator on a real database.

#include "SalesFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/PeopleScreens.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"
#include "sales/cadAntecipacaoU.h"
#include "sales/cadBandeiraU.h"
#include "sales/cadBuscaFormaPgtoU.h"
#include "sales/cadFinanU.h"
#include "sales/cadFormasPgtoU.h"
#include "sales/cadFormasPgtoVendaRules.h"
#include "sales/cadFormasPgtoVendaU.h"

namespace {

namespace P = cadFormasPgtoVendaRules;

// Adds direct access to the plan tables to the sales fixture. Days reads back what a screen or
// rule has stored, and Plan writes a plan without going through either, so the lookup tests do not
// depend on the saving code.
class PaymentScreens : public SalesScreenTest {
protected:
    QList<int> Days(int plan)
    {
        TQuery q(st.db->Database());
        q.SQL.Add("SELECT FORMAPGTOITEM_CODIGO, FORMAPGTO_PARCELA, FORMAPGTO_DIAS FROM CAD_FORMAPGTOITEM "
                  "WHERE FORMAPGTO_CODIGO = :p "
                  "ORDER BY FORMAPGTO_PARCELA");
        q.ParamByName("p").SetAsInteger(plan);
        q.Open();
        QList<int> days;
        for (; !q.Eof(); q.Next()) {
            // The item code must equal the instalment number, so the rows of a plan are numbered
            // from 1 whatever other plans exist. Every caller of Days checks this too.
            EXPECT_EQ(q.Fields(0)->AsInteger(), q.Fields(1)->AsInteger());
            days << q.Fields(2)->AsInteger();
        }
        return days;
    }
    // Interest 2.5, surcharge 10 and minimum entry 20 are the same for every plan made here; the
    // lookup test expects them back from the chosen plan.
    void Plan(int code, const QString& name, int instalments, const QString& entry = "N")
    {
        st.Exec("INSERT INTO CAD_FORMAPGTO (FORMAPGTO_CODIGO, FORMAPGTO_DESCRICAO, FORMAPGTO_PARCELAS, "
                "FORMAPGTO_JUROS, "
                "FORMAPGTO_ADICIONAL, FORMAPGTO_PCENTRADA, FORMAPGTO_ENTRADA) VALUES (?, ?, ?, 2.5, 10, 20, ?)",
                {code, name, instalments, entry});
        // The days come from the same rule that saving is expected to follow. The list counts from
        // 0 and the instalments from 1, hence days[n - 1].
        const auto days = P::InstalmentDays(instalments, entry == "S");
        for (int n = 1; n <= instalments; ++n)
            st.Exec("INSERT INTO CAD_FORMAPGTOITEM (FORMAPGTOITEM_CODIGO, FORMAPGTO_CODIGO, "
                    "FORMAPGTO_PARCELA, FORMAPGTO_DIAS) "
                    "VALUES (?, ?, ?, ?)",
                    {n, code, n, days[n - 1]});
    }
};

TEST_F(PaymentScreens, RegistersStartAtOneAndTwoStationsGetDifferentCodes)
{
    const struct {
        const char* table;
        const char* key;
        std::function<TCadastroPgtoBaseF*(TDatabase*)> make;
    } registers[] = {
        {"CAD_PGTO", "PGTO_CODIGO", [](TDatabase* d) { return new TcadFormasPgtoF(nullptr, d); }},
        {"CAD_FINAN", "FINAN_CODIGO", [](TDatabase* d) { return new TcadFinanF(nullptr, d); }},
        {"CAD_BANDEIRA", "BANDEIRA_CODIGO", [](TDatabase* d) { return new TcadBandeiraF(nullptr, d); }},
    };
    // A second connection to the same database plays the other station. It is declared before the
    // loop so that it outlives the forms that use it.
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    for (const auto& r : registers) {
        SCOPED_TRACE(r.table);
        std::unique_ptr<TCadastroPgtoBaseF> a(r.make(st.db->Database())), b(r.make(&other));
        vcltest::ShowForm(a.get());
        vcltest::ShowForm(b.get());
        EXPECT_FALSE(a->btnSalvar->Enabled()); // empty table
        a->btnNovo->Click();
        b->btnNovo->Click();
        EXPECT_EQ(a->tbCadastro->FieldByName(r.key)->AsInteger(), 1);
        // The first station has not saved yet, so the 2 cannot come from counting stored rows: the
        // code given to the first must already be taken.
        EXPECT_EQ(b->tbCadastro->FieldByName(r.key)->AsInteger(), 2);
        EXPECT_FALSE(a->btnNovo->Enabled());
        EXPECT_FALSE(a->suiDBGrid1->Enabled());
        a->btnExcluir->Click(); // the editing caption cancels
        b->btnExcluir->Click();
        // Cancelling on both sides leaves no row behind, although both codes had been handed out.
        EXPECT_EQ(st.Value(QString("SELECT COUNT(*) FROM ") + r.table).toInt(), 0);
    }
}

TEST_F(PaymentScreens, TariffsSaveWithoutMessageAndClearedCombinedIsNull)
{
    TcadFormasPgtoF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.btnNovo->Caption(), "&Cadastrar");
    f.btnNovo->Click();
    // The buttons change their meaning with the state of the table: while a row is being entered,
    // the delete button cancels.
    EXPECT_EQ(f.btnSalvar->Caption(), "&Salvar");
    EXPECT_EQ(f.btnExcluir->Caption(), "&Cancelar");
    vcltest::Type(f.suiDBEdit3, "7");
    // The size is set through the field first, so that Delete has something to clear.
    f.tbCadastro->FieldByName("PGTO_TAMANHO")->SetAsString("M");
    vcltest::PressKey(f.suiDBComboBox1, VK_DELETE); // Delete clears the size
    EXPECT_TRUE(f.tbCadastro->FieldByName("PGTO_TAMANHO")->IsNull());
    f.tbCadastro->FieldByName("PGTO_TAMANHO")->SetAsString("G20");
    vcltest::Type(f.suiDBComboBox3, "BOLETO");
    // Ticking and then clearing matters here: the field has held a value and must go back to NULL,
    // not to an "N".
    f.suiDBCheckBox1->SetChecked(true);
    f.suiDBCheckBox1->SetChecked(false);
    vcltest::Type(f.suiDBEdit1, "150,5");
    f.btnSalvar->Click(); // no dialog is expected
    EXPECT_EQ(st.Value("SELECT PGTO_DESC FROM CAD_PGTO").toString(), "BOLETO");
    EXPECT_EQ(st.Value("SELECT PGTO_TAMANHO FROM CAD_PGTO").toString(), "G20");
    EXPECT_EQ(st.Value("SELECT PGTO_DIAS FROM CAD_PGTO").toInt(), 7);
    EXPECT_TRUE(st.Value("SELECT PGTO_COMBINADO FROM CAD_PGTO").isNull());
    EXPECT_DOUBLE_EQ(st.Value("SELECT PGTO_VALOR FROM CAD_PGTO").toDouble(), 150.5);
    EXPECT_EQ(f.btnSalvar->Caption(), "&Alterar");
    // On a stored row this button first opens it for editing; the next click saves.
    f.btnSalvar->Click();
    f.suiDBCheckBox1->SetChecked(true);
    f.btnSalvar->Click();
    EXPECT_EQ(st.Value("SELECT PGTO_COMBINADO FROM CAD_PGTO").toString(), "S");
}

TEST_F(PaymentScreens, TariffsOfARentalBusinessHideThePaymentForm)
{
    // The kind of business is set before the form is made, since the layout is settled by the time
    // it is shown.
    Business("LOCAÇÕES");
    TcadFormasPgtoF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    EXPECT_FALSE(f.suiDBComboBox3->isVisible());
    EXPECT_FALSE(f.suiDBCheckBox1->isVisible());
    // The grid columns go together with their controls, otherwise the list would still show fields
    // that cannot be filled in.
    EXPECT_FALSE(f.suiDBGrid1->ColumnByField("PGTO_DESC")->Visible());
    EXPECT_FALSE(f.suiDBGrid1->ColumnByField("PGTO_COMBINADO")->Visible());
    EXPECT_EQ(f.suiDBEdit1->Left(), 170);
}

TEST_F(PaymentScreens, RateUsedByASaleIsNotDeleted)
{
    st.Exec("INSERT INTO CAD_FINAN (FINAN_CODIGO, FINAN_DESCRICAO, FINAN_PORCENTAGEM) VALUES (4, "
            "'CREDIARIO', 3.5)");
    Document(10);
    // 321 is the number the refusal has to show, which proves that the sale using the rate was
    // looked up.
    st.Exec("UPDATE VENDA SET NF = 321, VENDA_FINAN_CODIGO = 4");
    TcadFinanF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    // Dialogs are announced before the click that raises them, in the order they appear. The
    // confirmation comes first, so the check for sales runs only after a yes.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Venda 321 Contém esta taxa. Favor alterar a venda!");
    f.btnExcluir->Click();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FINAN").toInt(), 1);
    // With the reference gone the same rate can be deleted, so it was the sale alone that held it.
    st.Exec("UPDATE VENDA SET VENDA_FINAN_CODIGO = NULL");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    f.btnExcluir->Click();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FINAN").toInt(), 0);
}

TEST_F(PaymentScreens, BrandsKeysDefaultsTypeAheadAndARefusedDelete)
{
    TcadBandeiraF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    // Keys without a target control go to the form. In this register F2 starts a row, F3 saves and
    // F4 deletes.
    vcltest::PressKey(nullptr, VK_F2);
    EXPECT_EQ(f.tbCadastro->FieldByName("BANDEIRA_DIAS")->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(f.tbCadastro->FieldByName("BANDEIRA_TX_DEBITO")->AsFloat(), 0);
    vcltest::Type(f.suiDBEdit3, "visa");
    // F4 is a shortcut of its own here, so with Alt held the key must neither close the form nor
    // end the insert.
    vcltest::PressKey(nullptr, VK_F4, {ssAlt}); // ignored
    EXPECT_EQ(f.tbCadastro->State(), dsInsert);
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F3);
    vcltest::PressKey(nullptr, VK_F2);
    vcltest::Type(f.suiDBEdit3, "master");
    vcltest::ExpectDialog("Salvo com sucesso!");
    vcltest::PressKey(nullptr, VK_F3);
    QChar v('v');
    // The last row saved is MASTER, so the cursor has to move to reach VISA. A lower-case v finds
    // the name, which was typed in small letters and is held in capitals.
    f.suiDBGrid1KeyPress(nullptr, v);
    EXPECT_EQ(f.tbCadastro->FieldByName("BANDEIRA_DESCRICAO")->AsString(), "VISA");

    Document(10);
    // Code 1 is VISA, the first brand saved and the row the cursor is on.
    st.Exec("UPDATE VENDA SET BANDEIRA_CODIGO = 1");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Baidera relacionada em outras telas!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BANDEIRA").toInt(), 2);
    // After the refusal both rows are still there and the cursor has not left the brand.
    EXPECT_EQ(f.tbCadastro->FieldByName("BANDEIRA_DESCRICAO")->AsString(), "VISA");
}

TEST_F(PaymentScreens, PlanInstalmentsAreMadeAgainOnlyWhenTheirCountChanges)
{
    // Code 0 asks for a new plan and the call returns the code it was given; the later calls pass
    // that code to change the same plan.
    const int code = P::SavePlan(*st.db->Database(), {0, "CARTAO 3X", 3, 0, 0, 0, false});
    EXPECT_EQ(code, 1); // the first plan of an empty table
    EXPECT_EQ(Days(code), (QList<int>{30, 60, 90}));
    // The 45 is a marker: it survives only as long as the rows are not made again.
    st.Exec("UPDATE CAD_FORMAPGTOITEM SET FORMAPGTO_DIAS = 45 WHERE FORMAPGTO_PARCELA = 2");
    // The entry flag is stored, but with the count still 3 the days are not shifted to 0, 30, 60,
    // so days set by hand are kept.
    P::SavePlan(*st.db->Database(), {code, "CARTAO 3X", 3, 0, 0, 0, true}); // entry ticked, same count
    EXPECT_EQ(Days(code), (QList<int>{30, 45, 90}));
    EXPECT_EQ(st.Value("SELECT FORMAPGTO_ENTRADA FROM CAD_FORMAPGTO").toString(), "S");
    // Going from 3 to 4 makes all rows again: the 45 is lost and the entry now shows as day 0.
    P::SavePlan(*st.db->Database(), {code, "CARTAO 4X", 4, 0, 0, 0, true});
    EXPECT_EQ(Days(code), (QList<int>{0, 30, 60, 90}));
    // A count of zero removes the instalments and keeps the plan.
    P::SavePlan(*st.db->Database(), {code, "A VISTA", 0, 0, 0, 0, false});
    EXPECT_TRUE(Days(code).isEmpty());

    // A failure while the rows are made again leaves the plan and its rows as they were.
    P::SavePlan(*st.db->Database(), {code, "CARTAO 3X", 3, 0, 0, 0, false});
    st.Exec("CREATE EXCEPTION E_PARCELA 'falha forçada'");
    // The trigger lets instalments 1 to 3 in and fails on the fourth, so the error comes when part
    // of the new rows is already written.
    st.Exec("CREATE TRIGGER T_PARCELA FOR CAD_FORMAPGTOITEM BEFORE INSERT AS BEGIN "
            "IF (NEW.FORMAPGTO_PARCELA = 4) THEN EXCEPTION E_PARCELA; END");
    // Name, count and rates all differ from the stored plan, so anything left over from the failed
    // save would show. The plan and its instalments have to be written in one transaction.
    EXPECT_THROW(P::SavePlan(*st.db->Database(), {code, "CARTAO 5X", 5, 1, 2, 3, false}), std::exception);
    EXPECT_EQ(st.Value("SELECT FORMAPGTO_DESCRICAO FROM CAD_FORMAPGTO").toString(), "CARTAO 3X");
    EXPECT_EQ(Days(code), (QList<int>{30, 60, 90}));

    // Deleting takes the instalments along with the plan, so no rows are left pointing to a code
    // that is gone.
    P::DeletePlan(*st.db->Database(), code);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FORMAPGTOITEM").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FORMAPGTO").toInt(), 0);
}

TEST_F(PaymentScreens, PlanScreenStartsANewPlanAndSavesWithTheKeys)
{
    TcadFormasPgtoVendaF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.qryFormas->State(), dsInsert); // an empty list starts a new plan
    EXPECT_FALSE(f.suiButton1->Enabled());
    vcltest::PressKey(nullptr, VK_F4); // no description: nothing saved
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FORMAPGTO").toInt(), 0);
    // The description is typed into a data-bound edit, while the instalment count and the interest
    // are set in plain edits that have to reach the plan when it is saved.
    vcltest::Type(f.suiDBEdit3, "30 60 90");
    f.FlatEdit3->SetText("3");
    f.FlatEdit1->SetText("2,5");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(st.Value("SELECT FORMAPGTO_DESCRICAO || '/' || FORMAPGTO_PARCELAS || '/' || FORMAPGTO_ENTRADA "
                       "FROM CAD_FORMAPGTO")
                  .toString(),
              "30 60 90/3/N");
    EXPECT_DOUBLE_EQ(st.Value("SELECT FORMAPGTO_JUROS FROM CAD_FORMAPGTO").toDouble(), 2.5);
    // After saving, the screen shows the new plan with its instalments already made, ready for
    // their days to be changed.
    EXPECT_EQ(f.qryParcelas->RecordCount(), 3);
    EXPECT_EQ(f.qryFormas->State(), dsBrowse);
    // Days typed into the instalments stay while the count does not change.
    f.qryParcelas->Locate("FORMAPGTO_PARCELA", 3);
    f.qryParcelas->Edit();
    f.qryParcelas->FieldByName("FORMAPGTO_DIAS")->SetAsInteger(100);
    f.suiDBGrid2->SetFocus();
    // Enter in the instalment grid stores the pending change; Days reads the table itself, so an
    // unposted 100 would not be seen.
    vcltest::PressKey(f.suiDBGrid2, VK_RETURN);
    EXPECT_EQ(Days(1), (QList<int>{30, 60, 100}));
    EXPECT_TRUE(f.suiButton1->Enabled());
    // A change in an edit puts the plan into edit; Enter on the check box saves.
    f.suiCheckBox1->SetChecked(true);
    EXPECT_EQ(f.qryFormas->State(), dsEdit);
    f.suiCheckBox1->SetFocus();
    vcltest::PressKey(f.suiCheckBox1, VK_RETURN);
    EXPECT_EQ(st.Value("SELECT FORMAPGTO_ENTRADA FROM CAD_FORMAPGTO").toString(), "S");
    // Ticking the entry does not touch the typed 100, because the count is still 3.
    EXPECT_EQ(Days(1), (QList<int>{30, 60, 100}));
    vcltest::SavePng(&f, "formas-pagamento");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    // The keys are the other way round from the brand register: here F3 deletes and F4 saves.
    vcltest::PressKey(nullptr, VK_F3);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FORMAPGTOITEM").toInt(), 0);
    // With the last plan gone the screen is back where it opened, in a new plan.
    EXPECT_EQ(f.qryFormas->State(), dsInsert);
}

TEST_F(PaymentScreens, LookupByPhoneticTextCodeAndGroup)
{
    // The codes are out of step with the names on purpose: by description the order is 12, 3, 4,
    // which no sort by code would give.
    Plan(12, "BOLETO", 2);
    Plan(3, "CARTAO", 3, "S");
    Plan(4, "CHEQUE", 1);
    st.Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (7, 'ATACADO')");
    // Only plan 3 belongs to group 7, so any other code in a filtered list means the filter was
    // dropped.
    st.Exec("INSERT INTO CAD_FORMAPGTOCLI (GRUPOCLI_CODIGO, FORMAPGTO_CODIGO) VALUES (7, 3)");
    // Reads the codes off the list in the order shown, then goes back to the first row, so that a
    // following Choose acts on a known row.
    auto listed = [](TcadBuscaFormaPgtoF& f) {
        QList<int> codes;
        for (f.qryFormas->First(); !f.qryFormas->Eof(); f.qryFormas->Next())
            codes << f.qryFormas->Fields(0)->AsInteger();
        f.qryFormas->First();
        return codes;
    };
    {
        TcadBuscaFormaPgtoF f(nullptr, st.db->Database());
        vcltest::ShowForm(&f);
        EXPECT_EQ(listed(f), (QList<int>{12, 3, 4})); // every plan, by description
        f.FlatEdit8->SetText("12");
        // The search runs from a timer after typing; firing it by hand spares the wait.
        vcltest::FireTimer(f.Timer1);
        EXPECT_EQ(listed(f), (QList<int>{12}));
        f.FlatEdit8->SetText("CART");
        vcltest::FireTimer(f.Timer1);
        EXPECT_EQ(listed(f), (QList<int>{3}));
        // Leaving with Escape keeps -1, which callers read as no plan chosen.
        vcltest::PressKey(f.FlatEdit8, VK_ESCAPE);
        EXPECT_EQ(f.ChosenPlanCode, -1);
    }
    {
        TcadBuscaFormaPgtoF f(nullptr, st.db->Database());
        // The group has to be set before the form is shown, because the first list is already
        // filtered by it.
        f.GroupFilter = 7;
        vcltest::ShowForm(&f);
        EXPECT_EQ(listed(f), (QList<int>{3}));
        f.FlatEdit8->SetText("12");
        vcltest::FireTimer(f.Timer1);
        EXPECT_TRUE(listed(f).isEmpty()); // plan 12 is outside the group
        // Choosing from an empty list must leave the results untouched rather than read a row that
        // is not there.
        f.Choose();
        EXPECT_EQ(f.ChosenPlanCode, -1);
        EXPECT_TRUE(f.PlanDescription.isEmpty());
    }
    // Enter and a double click give the same eight values.
    auto chosen = [this](bool enter) {
        // Each call uses a new form, so the values of the double click cannot be left over from
        // Enter.
        TcadBuscaFormaPgtoF f(nullptr, st.db->Database());
        vcltest::ShowForm(&f);
        f.qryFormas->Locate("FORMAPGTO_CODIGO", 3);
        if (enter) vcltest::PressKey(f.suiDBGrid3, VK_RETURN);
        else f.suiDBGrid3->OnDblClick(nullptr);
        return QStringList{QString::number(f.ChosenPlanCode),  f.PlanDescription,
                           QString::number(f.PlanInstalments), QString::number(f.PlanFirstDueDays),
                           QString::number(f.PlanWithEntry),   rtl::CurrToStr(f.PlanInterest),
                           rtl::CurrToStr(f.PlanSurcharge),    rtl::CurrToStr(f.PlanMinEntryPercent)};
    };
    // Plan 3 has 3 instalments with an entry, so its first due day is 0 and the flag reads 1; the
    // last three values are the rates written by Plan.
    EXPECT_EQ(chosen(true), (QStringList{"3", "CARTAO", "3", "0", "1", "2,5", "10", "20"}));
    EXPECT_EQ(chosen(false), chosen(true));
}

TEST_F(PaymentScreens, RegisteredForTheDocumentScreenAndTheCustomerGroups)
{
    SalesScreens::RegisterPaymentScreens();
    // The main window's "Formas Pgto (Locação)", "Formas de Pgto", "Tabela Financiamento", "Bandeiras"
    // and "Controle de Propostas".
    for (const char* name :
         {"TcadFormasPgtoF", "TcadFormasPgtoVendaF", "TcadFinanF", "TcadBandeiraF", "TpesqOrcamentoF"})
        EXPECT_TRUE(PrincipalScreens::Available(name)) << name;
    // The handler is announced first because opening the form blocks until it closes; the checks
    // run while it is open.
    vcltest::ExpectModal("TpesqOrcamentoF", [](TForm& f) { EXPECT_EQ(f.Caption(), "PESQUISA DE PROPOSTAS"); });
    EXPECT_TRUE(PrincipalScreens::Open("TpesqOrcamentoF", *main));
    // The plan is linked to no group, so the filtered lookup below finds nothing and the
    // unfiltered one finds it.
    Plan(3, "CARTAO", 3);
    vcltest::ExpectModal<TcadBuscaFormaPgtoF>([](TcadBuscaFormaPgtoF& f) {
        EXPECT_EQ(f.GroupFilter, 7);
        EXPECT_EQ(f.FlatEdit8->Text(), "CAR");
        vcltest::FireTimer(f.Timer1);
        f.Choose();
    });
    SalesScreens::TPlanLookupRequest request;
    request.GroupFilter = 7;
    request.SearchText = "CAR";
    // The request carries the filter and the text to the form and brings the choice back in the
    // same object.
    SalesScreens::PlanLookup()(request);
    EXPECT_EQ(request.ChosenPlanCode, -1); // no plan of group 7
    vcltest::ExpectModal<TcadBuscaFormaPgtoF>([](TcadBuscaFormaPgtoF& f) { f.Choose(); });
    // The customer screens' lookup passes neither group nor text, so the only plan is listed and
    // chosen.
    EXPECT_EQ(PeopleScreens::PlanLookup()(), 3);
    vcltest::ExpectModal<TcadAntecipacaoF>([](TcadAntecipacaoF& f) {
        EXPECT_EQ(f.lblTotalBruto->Caption(), "Total Bruto: 1.000,00");
        EXPECT_EQ(f.lblTotalCusto->Caption(), "Total Custo: 600,00");
    });
    SalesScreens::CardFeeCalculator()(rtl::Currency(1000), rtl::Currency(600));
    vcltest::ExpectModal<TcadFinanF>([](TcadFinanF&) {});
    SalesScreens::FinanScreen()();
    // The hooks and the screen names are shared by the whole process, so they are cleared here;
    // otherwise later tests would find them set.
    PeopleScreens::PlanLookup() = nullptr;
    SalesScreens::PlanLookup() = nullptr;
    SalesScreens::CardFeeCalculator() = nullptr;
    SalesScreens::FinanScreen() = nullptr;
    for (const char* name :
         {"TcadFormasPgtoF", "TcadFormasPgtoVendaF", "TcadFinanF", "TcadBandeiraF", "TpesqOrcamentoF"})
        PrincipalScreens::Unregister(name);
}

TEST_F(PaymentScreens, CalculatorListsActiveAdministratorsAndResetsAnEntryAboveTheGross)
{
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO) VALUES (20, "
            "'REDE SA', 'REDE', 'ATIVO', 'S')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO) VALUES (21, "
            "'CIELO SA', 'CIELO', 'ATIVO', 'S')");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_ADMCARTAO) VALUES (22, "
            "'VELHA', 'ANTIGA', 'INATIVO', 'S')");
    // Only administrator 21 gets fees; 20 stays without a row for the last check.
    st.Exec("INSERT INTO CAD_TAXA (COD_CLIENTE, TAXA_DEBITO, TAXA_CREDITO, TAXA_ATE6X, TAXA_ATE12X, "
            "TAXA_ANTECIPACAO) "
            "VALUES (21, 2, 3, 4, 5, 2)");
    TcadAntecipacaoF f(nullptr, st.db->Database());
    f.GrossTotal = rtl::Currency(1000);
    f.TotalCost = rtl::Currency(600);
    vcltest::ShowForm(&f);
    // The inactive administrator is left out. CIELO comes first despite its higher code, so the
    // list goes by trade name, and the first entry is selected on opening.
    EXPECT_EQ(f.FlatComboBox1->Items().Count(), 2);
    EXPECT_EQ(f.FlatComboBox1->Text(), "CIELO");
    // Grid row 0 holds the headings, so 3 instalments are on row 4. 4 % of 1.000,00 is 40,00; 2 %
    // of the remaining 960,00 is 38,40; less the cost of 600,00 the profit ends at 321,60.
    EXPECT_EQ(f.StringGrid1->Rows(4),
              (QStringList{"3 Parcelas", "40,00", "960,00", "360,00", "38,40", "921,60", "321,60"}));
    EXPECT_EQ(f.StringGrid1->Rows(1),
              (QStringList{"Cartão Débito", "20,00", "980,00", "380,00", "0,00", "980,00", "380,00"}));
    vcltest::SavePng(&f, "calculo-antecipacao");
    f.FlatEdit1->SetText("200,00");
    // Setting the text does not leave the edit, so the exit handler that recalculates is called
    // directly. The debit fee is now 2 % of 800,00.
    f.FlatEdit1Exit(nullptr);
    EXPECT_EQ(f.StringGrid1->Rows(1),
              (QStringList{"Cartão Débito", "16,00", "984,00", "384,00", "0,00", "984,00", "384,00"}));
    f.FlatEdit1->SetText("1200,00");
    f.FlatEdit1Exit(nullptr);
    // 1.200,00 is above the gross, so the edit itself goes back to zero and the debit fee is again
    // 2 % of the full 1.000,00.
    EXPECT_DOUBLE_EQ(f.FlatEdit1->Mirav_Value(), 0);
    EXPECT_EQ(f.StringGrid1->Cells(1, 1), "20,00");
    // An administrator without fees: the gross in every row.
    f.FlatComboBox1->SetItemIndex(1);
    f.FlatComboBox1Change(nullptr);
    // Rows 1 to 13 are debit, credit and 2 to 12 instalments; column 2 is the net, equal to the
    // gross when no fee is taken.
    for (int r = 1; r <= 13; ++r) EXPECT_EQ(f.StringGrid1->Cells(2, r), "1.000,00") << r;
}

TEST_F(PaymentScreens, CalculatorWithoutAdministratorsShowsZeros)
{
    TcadAntecipacaoF f(nullptr, st.db->Database());
    f.GrossTotal = rtl::Currency(1000);
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.FlatComboBox1->Items().Count(), 0);
    // Without any administrator nothing is calculated: even the net stays 0,00 although a gross is
    // set, unlike an administrator without fees, who shows the full gross.
    for (int r = 1; r <= 13; ++r)
        for (int c = 1; c < 7; ++c) EXPECT_EQ(f.StringGrid1->Cells(c, r), "0,00");
}

} // namespace
