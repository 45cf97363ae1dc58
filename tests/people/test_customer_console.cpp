// The customer search console on a real database: what each search lists, the shared print
// marks, the bulk change of department, group and status (all or nothing), the phones kept from
// users without the right, the exported workbook read back, and the registration screen's F7.

#include "PeopleFixture.h"
#include "ReportCapture.h"
#include "catalog/cadDepartamentoU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/AlteraMultiplosU.h"
#include "people/CadClientesU.h"
#include "people/pesqClienteRules.h"
#include "people/pesqClienteU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/platform_win/XlsxReader.h"
#include "tests/support/Station.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

namespace PQ = pesqClienteRules;

// Seven customers cover the differences the tests rely on: 1, 2 and 7 are customers only, 3 is a
// supplier only, 4 is both, 5 has no department, 6 is inactive and 7 is blocked but active. The
// expected code lists below depend on these rows, so changing one means going through those lists
// again.
class CustomerConsole : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        // Points the program's home at a temporary folder, so the search trace it writes lands
        // there and can be read back by a test.
        qputenv("MIRAV_HOME", home_.path().toUtf8());
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'SÃO PAULO', 'SP')");
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('31', 'MINAS GERAIS', 'MG')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3509502', '35', 'CAMPINAS')");
        Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO, COR) VALUES (1, 'LOJA', 'clYellow')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO, COR) VALUES (2, 'ATACADO', NULL)");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO, COR) VALUES (3, 'VAREJO', 'clAqua')");
        Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (1, 'OURO')");
        Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (2, 'PRATA')");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (1, 'MARIA VENDEDORA', "
             "'ATIVO')");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (2, 'JOAO SAIU', "
             "'INATIVO')");
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS) VALUES (3, 'CARLOS', 'ATIVO')");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (1, 'CENTRO')");
        const QString cols =
            "TIPO_CLIENTE, COD_DEPARTAMENTO, GRUPOCLI_CODIGO, COD_ESTADO, COD_IBGE, EMAIL, COD_FUNCIONARIO, FANTASIA";
        // One column list serves all the customers, so absent values are still passed, as nulls
        // carrying the type of their column.
        const QVariant none(QMetaType(QMetaType::QString));
        const QVariant noCode(QMetaType(QMetaType::Int));
        // The trade names run against the order of the names: ZULU ANA for customer 1 and ALFA
        // DAVILA for customer 4. That makes the sub-ordering by trade name visible.
        AddCustomer(1, "ANA ALVES", "ATIVO", cols, {"FÍSICA", 1, 1, "35", "3509502", "ana@x.com", 1, "ZULU ANA"});
        AddCustomer(2, "BETO BRAGA", "ATIVO", cols, {"FÍSICA", 2, 2, "35", "3550308", none, 3, none});
        AddCustomer(3, "CASA & PÃO LTDA", "ATIVO", cols,
                    {"JURÍDICA", 1, noCode, "31", "3106200", "casa@pao.com", noCode, "PADARIA"});
        // AddCustomer creates customers that are not suppliers, so the flags are changed
        // afterwards: 3 becomes a supplier only, and 4 below gains the second role.
        Exec("UPDATE CLIENTES SET CLI_CLI_SN = 'N', CLI_FOR_SN = 'S' WHERE COD_CLIENTE = 3");
        AddCustomer(4, "D'ÁVILA DIAS", "ATIVO", cols, {"FÍSICA", 3, 1, "35", "3509502", none, noCode, "ALFA DAVILA"});
        Exec("UPDATE CLIENTES SET CLI_FOR_SN = 'S' WHERE COD_CLIENTE = 4");
        AddCustomer(5, "EVA SEM DEPARTAMENTO", "ATIVO", cols,
                    {"FÍSICA", noCode, noCode, "35", "3509502", "eva@x.com", noCode, none});
        AddCustomer(6, "FABIO INATIVO", "INATIVO", cols, {"FÍSICA", 1, 2, "35", "3550308", none, noCode, none});
        AddCustomer(7, "GIL BLOQUEADO", "ATIVO", cols, {"JURÍDICA", 2, noCode, "35", "3550308", none, noCode, none});
        Exec("UPDATE CLIENTES SET CLI_BLOQUEADO = 'S', TELEFONE_RESIDENCIAL = '(11)3333-0007' WHERE COD_CLIENTE = 7");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA) VALUES (10, 'ARROZ', 25.5)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, VL_VENDA) VALUES (11, 'FEIJAO', 9)");
        // Customer 1 has two agreed prices and customer 2 has one, so the search with one row per
        // price lists 1, 1, 2.
        Exec("INSERT INTO CAD_PRECOCLIENTE (PRECOCLIENTE_CODIGO, COD_CLIENTE, COD_PRODUTO, PRECOCLIENTE_VALOR) VALUES "
             "(1, 1, 10, 20)");
        Exec("INSERT INTO CAD_PRECOCLIENTE (PRECOCLIENTE_CODIGO, COD_CLIENTE, COD_PRODUTO, PRECOCLIENTE_VALOR) VALUES "
             "(2, 1, 11, 8)");
        Exec("INSERT INTO CAD_PRECOCLIENTE (PRECOCLIENTE_CODIGO, COD_CLIENTE, COD_PRODUTO, PRECOCLIENTE_VALOR) VALUES "
             "(3, 2, 10, 21)");
    }
    void TearDown() override
    {
        // Tests install hooks and a capture list that refer to their own local variables. Those
        // are gone by the time TearDown runs, so both are cleared here before another test could
        // reach them.
        PrincipalHooks::Reset();
        CaptureReportPreviews(nullptr);
        PeopleTest::TearDown();
    }

    // Walks the query to its end and leaves the cursor there, so tests that need a certain current
    // row locate it afterwards.
    QList<int> Codes(TQuery& q)
    {
        QList<int> codes;
        for (q.First(); !q.Eof(); q.Next()) codes << q.FieldByName("COD_CLIENTE")->AsInteger();
        return codes;
    }
    // Runs the search statement without the form, which keeps the checks on the rules apart from
    // those on the screen.
    QList<int> Run(const PQ::TConsoleSearch& s)
    {
        TQuery q(&db());
        cadBuscaClienteRules::ApplyStatement(PQ::BuildConsoleSearch(s), q);
        q.Open();
        return Codes(q);
    }
    // Reads the marks from the table and not from the grid, so it shows what was really stored.
    QList<int> Marked()
    {
        return Codes(*Rows("SELECT COD_CLIENTE FROM CLIENTES WHERE BO_SELECIONADO = 'S' ORDER BY 1"));
    }
    std::unique_ptr<TQuery> Rows(const QString& sql)
    {
        auto q = std::make_unique<TQuery>(&db());
        q->SQL.Add(sql);
        q->Open();
        return q;
    }
    // The console shown, every active customer listed (Enter in the search field).
    void ShowAndList(TpesqClienteF& f)
    {
        vcltest::ShowForm(&f);
        vcltest::PressKey(f.edBusca, VK_RETURN);
    }
    QTemporaryDir home_;
};

TEST_F(CustomerConsole, SearchesCombineTheTextRoleStatusAndChosenLists)
{
    // Each case starts from a default search and changes only what it is about. The codes are
    // compared in order, so sorting is checked along with filtering.
    struct Case {
        const char* name;
        std::function<void(PQ::TConsoleSearch&)> set;
        QList<int> codes; // in the listed order
    };
    const Case cases[] = {
        // Every active customer with a department, by name; never EVA, who has none.
        {"starts with nothing", [](PQ::TConsoleSearch&) {}, {1, 2, 3, 4, 7}},
        {"contains nothing in e-mail",
         [](PQ::TConsoleSearch& s) {
             // A null e-mail does not count as containing an empty text, so only 1 and 3 remain.
             // The empty starts-with search after it keeps the customers without e-mail and lists
             // them first, as 2, 4, 7, ahead of 1 and 3.
             s.Column = "EMAIL";
             s.Contains = true;
         },
         {1, 3}},
        {"starts with nothing in e-mail", [](PQ::TConsoleSearch& s) { s.Column = "EMAIL"; }, {2, 4, 7, 1, 3}},
        {"a quote is only text", [](PQ::TConsoleSearch& s) { s.Text = "D'AV"; }, {4}},
        {"a quote cannot widen the search", [](PQ::TConsoleSearch& s) { s.Text = "' OR 1=1 --"; }, {}},
        {"accents folded",
         [](PQ::TConsoleSearch& s) {
             s.Text = "pao";
             s.Contains = true;
         },
         {3}},
        {"state",
         [](PQ::TConsoleSearch& s) {
             // The state is searched by its abbreviation, although the customer's row holds only
             // the code 31.
             s.Column = "UF";
             s.Text = "MG";
         },
         {3}},
        {"inactive too", [](PQ::TConsoleSearch& s) { s.Inactive = true; }, {1, 2, 3, 4, 6, 7}},
        {"customers", [](PQ::TConsoleSearch& s) { s.Role = PQ::TRole::Customers; }, {1, 2, 4, 7}},
        {"suppliers", [](PQ::TConsoleSearch& s) { s.Role = PQ::TRole::Suppliers; }, {3, 4}},
        {"one city", [](PQ::TConsoleSearch& s) { s.Cities = {"3509502"}; }, {1, 4}},
        {"either city",
         [](PQ::TConsoleSearch& s) {
             // Entries within one list are alternatives: Campinas brings 1 and 4, São Paulo adds 2
             // and 7. Customer 6 also lives there but is inactive.
             s.Cities = {"3509502", "3550308"};
         },
         {1, 2, 4, 7}},
        {"city and department",
         [](PQ::TConsoleSearch& s) {
             // Different lists must all hold. The city leaves 1 and 4, and department 3 then
             // leaves 4.
             s.Cities = {"3509502"};
             s.Departments = {3};
         },
         {4}},
        {"departments and group",
         [](PQ::TConsoleSearch& s) {
             // The departments alone would list 1, 2, 3 and 7. Customers 3 and 7 have no group, so
             // asking for groups removes them.
             s.Departments = {1, 2};
             s.Groups = {1, 2};
         },
         {1, 2}},
        {"employee", [](PQ::TConsoleSearch& s) { s.Employee = 3; }, {2}},
        {"agreed prices, one row each", [](PQ::TConsoleSearch& s) { s.Combined = true; }, {1, 1, 2}},
        {"agreed product",
         [](PQ::TConsoleSearch& s) {
             s.Combined = true;
             s.Column = "NOME_PRODUTO";
             s.Text = "FEI";
         },
         {1}},
        // City, then the search column, then the sub-ordering.
        {"grouped by city",
         [](PQ::TConsoleSearch& s) {
             // Belo Horizonte comes first with 3, then Campinas, then São Paulo. In Campinas both
             // are FÍSICA, so the trade name decides and ALFA DAVILA (4) precedes ZULU ANA (1). In
             // São Paulo FÍSICA (2) precedes JURÍDICA (7).
             s.GroupByCity = true;
             s.Column = "TIPO_CLIENTE";
             s.SubOrderTradeName = true;
         },
         {3, 4, 1, 2, 7}},
        {"unknown column orders by name",
         [](PQ::TConsoleSearch& s) {
             // A column name cannot be bound as a parameter, so one that is not known is replaced
             // by the default order. The text X is not applied either, which is why all five rows
             // are listed.
             s.Column = "1; DROP TABLE CLIENTES";
             s.Text = "X";
         },
         {1, 2, 3, 4, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PQ::TConsoleSearch s;
        c.set(s);
        EXPECT_EQ(Run(s), c.codes);
    }
}

TEST_F(CustomerConsole, FilterListsFollowTheRoleAndTheCountIsFormatted)
{
    auto texts = [](const QList<PQ::TListItem>& items) {
        QStringList t;
        for (const auto& i : items) t << i.Text;
        return t;
    };
    EXPECT_EQ(texts(PQ::CityItems(db(), PQ::TRole::Both)),
              QStringList({"BELO HORIZONTE/MG", "CAMPINAS/SP", "SÃO PAULO/SP"}));
    // Only 3 and 4 are suppliers, so São Paulo drops out, as no supplier lives there.
    EXPECT_EQ(texts(PQ::CityItems(db(), PQ::TRole::Suppliers)), QStringList({"BELO HORIZONTE/MG", "CAMPINAS/SP"}));
    EXPECT_EQ(texts(PQ::DepartmentItems(db(), PQ::TRole::Customers)), QStringList({"ATACADO", "LOJA", "VAREJO"}));
    // Groups of customers only, also under suppliers.
    EXPECT_EQ(texts(PQ::GroupItems(db(), PQ::TRole::Suppliers)), QStringList({"OURO"}));
    EXPECT_EQ(texts(PQ::EmployeeItems(db())), QStringList({"TODOS", "CARLOS", "MARIA VENDEDORA"}));
    // Counts have at least two digits and a dot for thousands. A negative count is shown as 00.
    for (auto [n, text] : {std::pair{0, "00"}, {5, "05"}, {1234, "1.234"}, {-1, "00"}})
        EXPECT_EQ(PQ::CountText(n), text) << n;
}

TEST_F(CustomerConsole, OpensUnmarkedAndMarksStayShared)
{
    // Marks live in a column of the customers table, so some may be left from earlier use. Opening
    // the console must clear them before anything is listed.
    Exec("UPDATE CLIENTES SET BO_SELECIONADO = 'S'");
    Exec("UPDATE CONFIGURACOES SET PESQCLIENTES_CONTENHA = 'S', PESQCLIENTES_INICIARCOM = 'N', "
         "PESQCLIENTES_INCREMENTAL = 'N'");
    TpesqClienteF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(Marked(), QList<int>());
    // With incremental search off, nothing is listed until Enter is pressed. The text option comes
    // from the settings written above.
    EXPECT_FALSE(f.qryBusca->Active());
    EXPECT_TRUE(f.rbContenha->Checked());
    EXPECT_EQ(f.cbFuncionario->ItemIndex(), -1);

    vcltest::PressKey(f.edBusca, VK_RETURN);
    EXPECT_EQ(Codes(*f.qryBusca), QList<int>({1, 2, 3, 4, 7}));
    EXPECT_EQ(f.edRegistros->Text(), "05");
    // The trace holds the statement that was run. Finding :pBusca in it shows that the typed text
    // is bound as a parameter and not pasted into the SQL.
    QFile trace(home_.path() + "/c/rivurudi/busca.txt");
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        QString::fromUtf8(trace.readAll()).contains("udf_CollateBr(C.NOME_RAZAO) LIKE udf_CollateBr(CAST(:pBusca"));

    f.chkTodos->SetChecked(true);
    EXPECT_EQ(Marked(), QList<int>({1, 2, 3, 4, 7}));
    // One mark toggled: the box unticked, the other marks kept.
    ASSERT_TRUE(f.qryBusca->Locate("COD_CLIENTE", 3, {}));
    // The box for all rows is unticked by the program here, and that must not act like a user's
    // click, which would clear the other four marks. The cursor also stays on the toggled
    // customer.
    vcltest::PressKey(f.DBGrid1, VK_SPACE);
    EXPECT_FALSE(f.chkTodos->Checked());
    EXPECT_EQ(Marked(), QList<int>({1, 2, 4, 7}));
    EXPECT_EQ(f.qryBusca->FieldByName("COD_CLIENTE")->AsInteger(), 3);
    vcltest::PressKey(f.DBGrid1, VK_SPACE);
    EXPECT_EQ(Marked(), QList<int>({1, 2, 3, 4, 7}));

    // A role change reloads the lists and clears the marks.
    f.rbFornecedores->SetChecked(true);
    EXPECT_EQ(Marked(), QList<int>());
    EXPECT_EQ(Codes(*f.qryBusca), QList<int>({3, 4}));
    EXPECT_EQ(f.lbCidades->Items().Count(), 2);

    // The parameters are saved as they are clicked.
    f.chkIncremental->SetChecked(true);
    EXPECT_EQ(Value("SELECT PESQCLIENTES_INCREMENTAL FROM CONFIGURACOES").toString(), "S");
    f.rbIniciaCom->SetChecked(true);
    // The two text options exclude each other, so choosing one must store both columns: S for
    // starts-with and N for contains.
    EXPECT_EQ(Value("SELECT PESQCLIENTES_INICIARCOM || PESQCLIENTES_CONTENHA FROM CONFIGURACOES").toString(), "SN");
}

TEST_F(CustomerConsole, TitlesListsTimersAndTypeAhead)
{
    TpesqClienteF f(nullptr, &db());
    ShowAndList(f);
    // A title picks the search column, its hint and colour.
    TColumn* email = f.DBGrid1->ColumnByField("EMAIL");
    f.DBGrid1->OnTitleClick(email);
    EXPECT_EQ(f.SearchColumn(), "EMAIL");
    EXPECT_EQ(f.lblDica->Caption(), "Obs.: Digite o E-mail.");
    EXPECT_EQ(email->TitleColor(), RGB(35, 83, 135));
    EXPECT_EQ(f.DBGrid1->Columns(1)->TitleColor(), RGB(81, 142, 210));

    // A city moved to the chosen list narrows the list; a double click moves it back.
    f.DBGrid1->OnTitleClick(f.DBGrid1->ColumnByField("NOME_RAZAO"));
    f.lbCidades->SetItemIndex(f.lbCidades->Items().IndexOf("CAMPINAS/SP"));
    vcltest::Press(f.btnMove[0][0]);
    EXPECT_EQ(Codes(*f.qryBusca), QList<int>({1, 4}));
    f.lbCidadesSel->SetItemIndex(0);
    f.lbCidadesSel->OnDblClick(f.lbCidadesSel);
    EXPECT_EQ(Codes(*f.qryBusca), QList<int>({1, 2, 3, 4, 7}));
    // F7 and F6 move the departments.
    f.lbDeptos->SetItemIndex(f.lbDeptos->Items().IndexOf("VAREJO"));
    vcltest::PressKey(&f, VK_F7);
    EXPECT_EQ(Codes(*f.qryBusca), QList<int>({4}));
    f.lbDeptosSel->SetItemIndex(0);
    vcltest::PressKey(&f, VK_F6);
    EXPECT_EQ(f.lbDeptosSel->Items().Count(), 0);

    // Incremental: a key arms the timer once; it searches when it fires.
    f.chkIncremental->SetChecked(true);
    f.edBusca->SetFocus();
    vcltest::Type(f.edBusca, "BE");
    EXPECT_TRUE(f.Timer1->Enabled());
    // The timer is fired by hand, so the test does not depend on real time. It must switch itself
    // off when it fires, or the same search would be repeated.
    vcltest::FireTimer(f.Timer1);
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_EQ(Codes(*f.qryBusca), QList<int>({2}));

    // Type-ahead moves to the first row starting with the typed letters, emptied by its timer.
    f.edBusca->SetText(QString());
    f.Refresh();
    f.DBGrid1->SetFocus();
    vcltest::Type(f.DBGrid1, "ca");
    EXPECT_EQ(f.TypeAhead(), "ca");
    EXPECT_EQ(f.qryBusca->FieldByName("COD_CLIENTE")->AsInteger(), 3);
    vcltest::FireTimer(f.Timer2);
    EXPECT_EQ(f.TypeAhead(), "");

    vcltest::Press(f.btnFiltro);
    EXPECT_FALSE(f.pnlFiltro->Visible());
    EXPECT_EQ(f.btnFiltro->Caption(), "Reexibir Filtro <");
    vcltest::Press(f.btnFiltro);
    EXPECT_EQ(f.btnFiltro->Caption(), "Ocultar Filtro >");
    vcltest::SavePng(&f, "pesquisa-clientes");
}

TEST_F(CustomerConsole, ARefusedSearchIsShownAndLeavesTheGrid)
{
    TpesqClienteF f(nullptr, &db());
    ShowAndList(f);
    ASSERT_EQ(f.qryBusca->RecordCount(), 5);
    db().ExecDirect("CREATE EXCEPTION E_BUSCA_RECUSADA 'busca recusada pelo banco'");
    // Replaces the function the search statement calls with one that raises an error for text
    // starting with RECUSA and otherwise returns it in capitals. Only this one search fails, and
    // it fails inside the database.
    db().ExecDirect("CREATE OR ALTER FUNCTION udf_CollateBr (TEXTO VARCHAR(8191) CHARACTER SET UTF8) "
                    "RETURNS VARCHAR(8191) CHARACTER SET UTF8 AS BEGIN "
                    "IF (TEXTO STARTING WITH 'RECUSA') THEN EXCEPTION E_BUSCA_RECUSADA; RETURN UPPER(TEXTO); END");
    f.chkIncremental->SetChecked(true);
    f.edBusca->SetText("RECUSA");
    // Both timers are switched on by hand so that the test can see the failed search stop them. An
    // incremental timer left running would repeat the search and its error.
    f.Timer1->SetEnabled(true);
    f.Timer2->SetEnabled(true);
    vcltest::ExpectDialog("busca recusada pelo banco");
    EXPECT_FALSE(f.Search());
    EXPECT_FALSE(f.Timer1->Enabled());
    EXPECT_FALSE(f.Timer2->Enabled());
    // The five rows from the earlier search must still be there after the error.
    EXPECT_EQ(f.qryBusca->RecordCount(), 5);
}

TEST_F(CustomerConsole, BulkChangeAppliesToEverySelectedCustomerOrToNone)
{
    // Describes a customer as department/group/status, with 0 for no group, so customer 3 reads
    // 1/0/ATIVO. A null department would make the whole text null and so empty.
    auto row = [&](int code) {
        return Value(
                   "SELECT COD_DEPARTAMENTO || '/' || COALESCE(GRUPOCLI_CODIGO, 0) || '/' || CLI_STATUS FROM CLIENTES "
                   "WHERE COD_CLIENTE = ?",
                   {code})
            .toString();
    };
    {
        SCOPED_TRACE("every box ticked: saved unchanged");
        TAlteraMultiplosF f(nullptr, &db());
        f.Customers = {1, 2, 4};
        int reruns = 0;
        f.RerunSearch = [&] { ++reruns; };
        vcltest::ShowForm(&f);
        // "N&ova" opens the departments register and then lists what it added.
        vcltest::ExpectModal<TcadDepartamentosF>([&](TcadDepartamentosF&) {
            Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (9, 'NOVO DEPTO')");
        });
        vcltest::Press(f.btnNova);
        EXPECT_GE(f.cbDepartamento->Items().IndexOf("NOVO DEPTO"), 0);
        // A ticked box means that the field is kept. Unticking and ticking it again must leave its
        // combo disabled, with nothing to change.
        f.chkStatus->SetChecked(false);
        f.chkStatus->SetChecked(true);
        EXPECT_FALSE(f.cbStatus->Enabled());
        vcltest::SavePng(&f, "alteracao-multipla");
        vcltest::ExpectDialog("Alterado(s) com Sucesso!");
        vcltest::Press(f.btnOK);
        EXPECT_EQ(vcltest::ShownDialogs().back().Caption, "Informação");
        // The search that opened the screen is run again once for the whole change, not once per
        // customer.
        EXPECT_EQ(reruns, 1);
        EXPECT_EQ(row(1) + " " + row(2) + " " + row(4), "1/1/ATIVO 2/2/ATIVO 3/1/ATIVO");
    }
    {
        SCOPED_TRACE("department, group and status together");
        TAlteraMultiplosF f(nullptr, &db());
        f.Customers = {1, 2, 4};
        vcltest::ShowForm(&f);
        // Unticking a box asks for that field to be changed and enables its combo, so here all
        // three are replaced together.
        for (TCheckBox* box : {f.chkDepartamento, f.chkGrupo, f.chkStatus}) box->SetChecked(false);
        EXPECT_TRUE(f.cbDepartamento->Enabled());
        f.cbDepartamento->SetItemIndex(f.cbDepartamento->Items().IndexOf("VAREJO"));
        f.cbGrupo->SetItemIndex(f.cbGrupo->Items().IndexOf("PRATA"));
        f.cbStatus->SetItemIndex(1);
        vcltest::ExpectDialog("Alterado(s) com Sucesso!");
        vcltest::Press(f.btnOK);
        // The bar advances once per customer, so three customers end at 3. Customer 3 was not in
        // the list and keeps its values.
        EXPECT_EQ(f.ProgressBar1->Position(), 3);
        EXPECT_EQ(row(1) + " " + row(2) + " " + row(4), "3/2/INATIVO 3/2/INATIVO 3/2/INATIVO");
        EXPECT_EQ(row(3), "1/0/ATIVO");
    }
    {
        SCOPED_TRACE("an emptied department is refused and nothing changes");
        TAlteraMultiplosF f(nullptr, &db());
        f.Customers = {1, 2, 3};
        vcltest::ShowForm(&f);
        // The department is to be changed but none is chosen, while the status is valid. The check
        // must come before the first write, or the status would already have changed.
        f.chkDepartamento->SetChecked(false);
        f.chkStatus->SetChecked(false);
        f.cbStatus->SetItemIndex(0);
        vcltest::ExpectDialog("Favor Preencher os Campos Obrigatórios!");
        vcltest::Press(f.btnOK);
        EXPECT_EQ(row(1) + " " + row(3), "3/2/INATIVO 1/0/ATIVO");
        EXPECT_FALSE(f.ProgressBar1->Visible());
    }
    {
        SCOPED_TRACE("a refusal by the database in the middle rolls every customer back");
        db().ExecDirect("CREATE EXCEPTION E_CLIENTE_RECUSADO 'cliente recusado'");
        // The trigger fails at customer 3, after 1 and 2 have been updated in the same run. Both
        // must read INATIVO again, which shows that the whole list shares one transaction.
        db().ExecDirect("CREATE TRIGGER T_RECUSA_3 FOR CLIENTES ACTIVE BEFORE UPDATE POSITION 50 AS BEGIN "
                        "IF (NEW.COD_CLIENTE = 3) THEN EXCEPTION E_CLIENTE_RECUSADO; END");
        PQ::TBulkChange change;
        change.KeepStatus = false;
        change.Status = "ATIVO";
        EXPECT_THROW(PQ::ApplyBulkChange(db(), {1, 2, 3}, change), std::exception);
        EXPECT_EQ(row(1) + " " + row(2), "3/2/INATIVO 3/2/INATIVO");
    }
}

TEST_F(CustomerConsole, BulkChangeFromTheConsoleNeedsTheRightAndTakesTheSelection)
{
    TpesqClienteF f(nullptr, &db());
    ShowAndList(f);
    QStringList asked;
    bool grant = false;
    // The hook returns true when the permission is refused, hence the negation of grant.
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString&) {
        asked << permission;
        return !grant;
    };
    // Refused: no change screen at all (an unexpected modal form would fail the test).
    f.mnuAlteracao->Click();
    EXPECT_EQ(asked, QStringList({"USUARIOS_CLIFOR"}));

    grant = true;
    // Nothing selected: the current row only.
    ASSERT_TRUE(f.qryBusca->Locate("COD_CLIENTE", 2, {}));
    EXPECT_EQ(f.ChosenCustomers(), QList<int>({2}));
    // Row positions count from 0 in the listing 1, 2, 3, 4, 7, so positions 0, 2 and 3 are
    // customers 1, 3 and 4.
    for (int recIndex : {0, 2, 3}) f.DBGrid1->SelectRow(recIndex, true);
    EXPECT_EQ(f.ChosenCustomers(), QList<int>({1, 3, 4}));
    vcltest::ExpectModal<TAlteraMultiplosF>([](TAlteraMultiplosF& m) {
        EXPECT_EQ(m.Customers, QList<int>({1, 3, 4}));
        m.chkGrupo->SetChecked(false);
        m.cbGrupo->SetItemIndex(m.cbGrupo->Items().IndexOf("PRATA"));
        vcltest::ExpectDialog("Alterado(s) com Sucesso!");
        vcltest::Press(m.btnOK);
    });
    f.mnuAlteracao->Click();
    // Customers 2 and 6 were in group 2 from the start, and 1, 3 and 4 join them, which makes
    // five.
    EXPECT_EQ(Value("SELECT LIST(COD_CLIENTE) FROM CLIENTES WHERE GRUPOCLI_CODIGO = 2").toString().split(',').size(),
              5);
    EXPECT_EQ(Value("SELECT GRUPOCLI_CODIGO FROM CLIENTES WHERE COD_CLIENTE = 2").toInt(), 2);
}

TEST_F(CustomerConsole, PhonesPrintAndExportWaitForTheRight)
{
    TpesqClienteF f(nullptr, &db());
    QStringList opened;
    // Takes the place of opening the workbook and records its path, so the test can read the file
    // without starting another program.
    f.OpenWorkbook = [&](const QString& path) {
        opened << path;
        return true;
    };
    ShowAndList(f);
    EXPECT_FALSE(f.DBGrid1->ColumnByField("TELEFONE_RESIDENCIAL")->Visible());
    EXPECT_FALSE(f.DBGrid1->ColumnByField("CELULAR")->Visible());
    EXPECT_FALSE(f.btnImprimir->Enabled());
    EXPECT_FALSE(f.btnExportar->Enabled());
    vcltest::PressKey(&f, VK_F3); // nothing: the print is disabled

    QStringList asked;
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& action) {
        asked << permission + "/" + action;
        // True means refused, so the first request fails and the second succeeds. After the
        // refusal the export must still be disabled.
        return asked.size() == 1; // refused once, then granted
    };
    vcltest::Press(f.btnVerTelefone);
    EXPECT_FALSE(f.btnExportar->Enabled());
    vcltest::Press(f.btnVerTelefone);
    EXPECT_EQ(asked, QStringList(2, "USUARIOS_TELEFONE_VER/VER TELEFONE CLIENTE"));
    EXPECT_TRUE(f.DBGrid1->ColumnByField("TELEFONE_RESIDENCIAL")->Visible());
    EXPECT_TRUE(f.btnImprimir->Enabled());

    vcltest::Press(f.btnExportar);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(f.btnExportar->Enabled());
    // Row 1 holds the titles and rows 2 to 6 the five listed customers in order, so B4 is customer
    // 3, B6 is customer 7 and nothing stands in A7.
    const QMap<QString, QString> cells = ReadXlsx(opened[0]).cells;
    EXPECT_EQ(cells.value("A1"), "COD_CLIENTE");
    EXPECT_EQ(cells.value("B1"), "Razão Social");
    EXPECT_EQ(cells.value("B2"), "ANA ALVES");
    EXPECT_EQ(cells.value("B4"), "CASA & PÃO LTDA");
    EXPECT_EQ(cells.value("B6"), "GIL BLOQUEADO");
    EXPECT_FALSE(cells.contains("A7"));
    // Customer 7 is the one with a phone. Its number may appear in the file because the right was
    // granted before the export.
    EXPECT_TRUE(cells.values().contains("(11)3333-0007"));

    // The print lists exactly the marked customers.
    Exec("UPDATE CLIENTES SET BO_SELECIONADO = 'S' WHERE COD_CLIENTE IN (2, 4)");
    QStringList pages;
    CaptureReportPreviews(&pages);
    vcltest::PressKey(&f, VK_F3);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("BETO BRAGA"));
    EXPECT_TRUE(pages[0].contains("D'ÁVILA DIAS"));
    EXPECT_FALSE(pages[0].contains("ANA ALVES"));
    EXPECT_TRUE(pages[0].contains("Total de Clientes: 002"));
    EXPECT_TRUE(f.btnImprimir->Enabled());
}

TEST_F(CustomerConsole, SeeRecordHandsTheCustomerToTheRegistrationScreen)
{
    TCadClientesF screen(nullptr, &db());
    vcltest::ShowForm(&screen);
    ASSERT_TRUE(screen.btnPesquisar->Enabled());
    vcltest::ExpectModal<TpesqClienteF>([](TpesqClienteF& f) {
        vcltest::PressKey(f.edBusca, VK_RETURN);
        ASSERT_TRUE(f.qryBusca->Locate("COD_CLIENTE", 4, {}));
        // Enter on a grid row ends the console with that customer chosen. The registration screen
        // must then stand on it in edit mode, not in a new row.
        vcltest::PressKey(f.DBGrid1, VK_RETURN);
    });
    vcltest::PressKey(&screen, VK_F7);
    EXPECT_EQ(screen.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 4);
    EXPECT_EQ(screen.tbClientes->State(), dsEdit);
}

} // namespace

// A logged-in user with the customer and phone rights, at a union ("SINDICATO").
class CustomerConsoleLoggedIn : public CustomerConsole {
protected:
    // The order matters. The base creates the database and folders, the station file then points
    // the data module at that same database, and the company and user rows are changed before the
    // module reads them. The global dadosF only borrows the object that dados_ owns.
    void SetUp() override
    {
        CustomerConsole::SetUp();
        const QString work = home_.path() + "/work";
        QDir().mkpath(work);
        WriteStationConfig(work, t_->Path());
        Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'SINDICATO'");
        Exec("UPDATE USUARIOS SET USUARIOS_TELEFONE_VER = 'S', USUARIOS_CLIFOR = 'S' WHERE LOGIN = 'ADM'");
        dados_ = std::make_unique<TdadosF>(work);
        dadosF = dados_.get();
        dadosF->OpenUsuarios("ADM");
        dadosF->UserLogin = "ADM";
        dadosF->PositionEmpresa();
    }
    void TearDown() override
    {
        // The global pointer is cleared before the object is destroyed, so nothing can reach the
        // module through it afterwards.
        dadosF = nullptr;
        dados_.reset();
        CustomerConsole::TearDown();
    }
    std::unique_ptr<TdadosF> dados_;
};

TEST_F(CustomerConsoleLoggedIn, AUnionsConsoleWithTheRightsAsksNoKeypad)
{
    PrincipalHooks::Keypad() = [](const QString& permission, const QString&) {
        // A user who holds the rights must never be asked, so any call to the hook fails the test.
        ADD_FAILURE() << "keypad asked for " << permission.toStdString();
        return true;
    };
    TpesqClienteF f(nullptr, &db());
    ShowAndList(f);
    EXPECT_EQ(f.Caption(), "Pesquisa Associados / Fornecedores");
    EXPECT_EQ(f.rbClientes->Caption(), "As&sociados");
    EXPECT_TRUE(f.rbAmbos->Checked());
    EXPECT_TRUE(f.DBGrid1->ColumnByField("CELULAR")->Visible());
    // The button that asks for the phone right has no use when the user already has it, so it is
    // hidden and the phone columns show from the start.
    EXPECT_FALSE(f.btnVerTelefone->isVisibleTo(&f));
    EXPECT_TRUE(f.btnExportar->Enabled());

    // No row is selected, so the change screen receives the current one, which is the first
    // listed. Closing it with mrCancel leaves the data alone.
    vcltest::ExpectModal<TAlteraMultiplosF>([](TAlteraMultiplosF& m) { EXPECT_EQ(m.Customers, QList<int>({1})); },
                                            mrCancel);
    f.mnuAlteracao->Click();

    // The print takes marked customers only, so all five are marked first. The total of 005
    // confirms it.
    f.chkTodos->SetChecked(true);
    QStringList pages;
    CaptureReportPreviews(&pages);
    vcltest::Press(f.btnImprimir);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("RELATÓRIO DE ASSOCIADOS"));
    EXPECT_TRUE(pages[0].contains("Relatório Impresso por: ADM"));
    EXPECT_TRUE(pages[0].contains("Total de Clientes: 005"));
}
