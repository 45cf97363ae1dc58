// The driver/seller/employee lookup, the activity-code lookup and the employee search on a real
// database, driven by keys.

#include "PeopleFixture.h"
#include "people/cadBuscaMotoristaU.h"
#include "people/pesqCnaeU.h"
#include "people/pesqFuncionariosU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QHeaderView>
#include <QImage>

#include <algorithm>

namespace {

// Fills small employee and activity tables and drives three lookup windows over them, by text set
// before the window opens, by typed keys and by timers fired by hand. The usual path is to fill
// the tables, set the mode and search text, show the form, then compare the codes in its query or
// the values it hands back after a choice. Expected codes are compared in sorted order, so most
// cases don't depend on how a window orders its rows. The employee search differs from the others
// in its result: it moves a table that the test opened and passed in.
class Lookups : public PeopleTest {
protected:
    void AddEmployees()
    {
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'BANANAS E FRUTAS')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'CAIXA')");
        // Each row covers a separate case: 2 is the only active carrier, 3 is a carrier but
        // inactive, 4 is the only one in the department whose name contains ANA, and 5 is inactive
        // with an accented nickname.
        const char* rows[] = {
            "(1, 'SEBASTIANA SOUZA', 'TIANA', '123.456.789-01', 'ATIVO', 'N', 2, 'RUA A', 'CENTRO')",
            "(2, 'JOAO CARRETEIRO', 'JOÃOZINHO', '987.654.321-00', 'ATIVO', 'S', 2, 'RUA B', 'VILA')",
            "(3, 'ANA INATIVA', NULL, NULL, 'INATIVO', 'S', 2, NULL, NULL)",
            "(4, 'PAULO REPOSITOR', 'PAULINHO', NULL, 'ATIVO', 'N', 1, NULL, NULL)",
            "(5, 'CARLOS DEMITIDO', 'CACÁ', NULL, 'INATIVO', 'N', 2, NULL, NULL)",
        };
        for (const char* r : rows)
            Exec(QString("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, APELIDO, CPF, FUNC_STATUS, "
                         "FUNC_TRANSPORTADOR_SN, "
                         "COD_DEPARTAMENTO, ENDERECO, BAIRRO) VALUES %1")
                     .arg(r));
        // Only employee 2 gets a commission and an RNTRC, the values that the driver lookup must
        // hand back when he is chosen.
        Exec("UPDATE FUNCIONARIO SET PC_COMISSAOLOCACAO = 2.5, FUNC_RNTRC = '12345678' WHERE COD_FUNCIONARIO = 2");
    }
    void AddActivities()
    {
        // Emptying the table first makes the six rows below the whole content, so that an empty
        // search can be compared with an exact list.
        Exec("DELETE FROM CNAE");
        // The codes part one digit at a time: the first two share six digits, the third shares
        // four with them and the fourth only three.
        const char* rows[] = {
            "('1234-5/67', 'Atividade de teste com sete', 1.5, 2.5)",
            "('1234-5/68', 'Outra atividade de teste', NULL, NULL)",
            "('1234-6/01', 'Teste de subclasse vizinha', NULL, NULL)",
            "('1235-0/01', 'Fora do prefixo', NULL, NULL)",
            "('9601-7/01', 'Lavanderias', NULL, NULL)",
            "('5611-2/03', 'Lanchonetes, casas de chá, de sucos e similares', NULL, NULL)",
        };
        for (const char* r : rows)
            Exec(QString("INSERT INTO CNAE (COD_CNAE, DESC_CNAE, ANEXO_XI, ANEXO_XIII) VALUES %1").arg(r));
    }
};

// Walks the query from first row to last and leaves it at the end, so a test that needs a current
// row must move the cursor again afterwards.
QList<int> EmployeeCodes(TQuery* q)
{
    QList<int> codes;
    for (q->First(); !q->Eof(); q->Next()) codes << q->FieldByName("COD_FUNCIONARIO")->AsInteger();
    std::sort(codes.begin(), codes.end());
    return codes;
}

TEST_F(Lookups, DriverLookupModesAndPatterns)
{
    AddEmployees();
    struct Case {
        const char* text;
        bool sellers;
        QList<int> codes;
    };
    // The mode still applies when a text is given: SEBAS finds nobody among the carriers, but
    // finds employee 1 among the sellers. 456.7 lies inside 123.456.789-01, so the CPF is matched
    // in its formatted form and not only from its start.
    const Case cases[] = {
        {"", false, {2}},                                // carriers only
        {"", true, {1, 2, 4}},                           // every active employee
        {"SEBAS", false, {}},                            // not a carrier
        {"SEBAS", true, {1}},      {"456.7", true, {1}}, // part of the CPF
        {"JOAOZINHO", false, {2}},                       // nickname typed without its accent
        {"PAULINHO", true, {4}},   {"ANA", true, {1}},   // SEBASTIANA; the inactive ANA is never listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.text).arg(c.sellers).toStdString());
        TcadBuscaMotoristaF f(nullptr, &db());
        f.SellersMode = c.sellers;
        // The text is set before the form is shown, so the first search must already use it; no
        // timer is fired here.
        f.suiEdit1->SetText(c.text);
        vcltest::ShowForm(&f);
        EXPECT_EQ(f.Caption(), c.sellers ? "Vendedores" : "Motoristas");
        EXPECT_EQ(EmployeeCodes(f.qryMotorista), c.codes);
    }
}

TEST_F(Lookups, DriverLookupChoosesWithEnterAndEscapeReturnsMinusOne)
{
    AddEmployees();
    TcadBuscaMotoristaF f(nullptr, &db());
    // With both modes on, the employee caption wins over the seller one.
    f.EmployeesMode = true;
    f.SellersMode = true;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.Caption(), "Funcionários");
    EXPECT_FALSE(f.suiButton1->Enabled()); // the employee registration is not there yet
    vcltest::Type(f.suiEdit1, "carreteiro");
    // Typing alone doesn't have to refresh the rows: the search hangs on this timer, and firing it
    // by hand spares the test the wait.
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(f.lblInfo->Caption(), "JOAO CARRETEIRO - RUA B - VILA");
    // The first Enter goes to the search field and the second to the grid, where it takes the
    // current row. The result fields are read only after that.
    vcltest::PressKey(f.suiEdit1, VK_RETURN);
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.EmployeeCode, 2);
    EXPECT_EQ(f.EmployeeCpf, "987.654.321-00");
    EXPECT_EQ(f.Rntrc, "12345678");
    EXPECT_EQ(f.Nickname, "JOÃOZINHO");
    EXPECT_EQ(f.RentalCommissionPct, rtl::Currency(2.5));
    vcltest::SavePng(&f, "busca-funcionarios");

    TcadBuscaMotoristaF g(nullptr, &db());
    vcltest::ShowForm(&g);
    vcltest::PressKey(g.suiEdit1, VK_ESCAPE);
    // A code of -1 means that nothing was chosen, so callers must test for it before using the
    // other fields.
    EXPECT_EQ(g.EmployeeCode, -1);
    EXPECT_FALSE(g.isVisible());
}

TEST_F(Lookups, CnaeCodePatternsFromOneToSevenDigits)
{
    // The hyphen appears with the fifth digit and the slash with the sixth, as in the stored
    // codes; without them a typed 12345 could not match the start of 1234-5/67. No digits give an
    // empty pattern.
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1"}, {"1234", "1234"}, {"12345", "1234-5"}, {"123456", "1234-5/6"}, {"1234567", "1234-5/67"}, {"", ""}};
    for (const auto& [digits, pattern] : cases) EXPECT_EQ(CnaeCodePattern(digits), pattern) << digits;
}

TEST_F(Lookups, CnaeLookupByCodeStartAndByPhoneticDescription)
{
    AddActivities();
    struct Case {
        const char* code;
        const char* description;
        QStringList codes;
    };
    // Five digits become 1234-5, which drops 1234-6/01, and seven leave a single code. CASAS DE
    // CHA is found in the middle of its description. In the last case the code fits Lavanderias
    // but the description doesn't, and since both must hold the result is empty.
    const Case cases[] = {
        {"1234", "", {"1234-5/67", "1234-5/68", "1234-6/01"}},
        {"12345", "", {"1234-5/67", "1234-5/68"}},
        {"123456", "", {"1234-5/67", "1234-5/68"}},
        {"1234567", "", {"1234-5/67"}},
        {"", "", {"1234-5/67", "1234-5/68", "1234-6/01", "1235-0/01", "5611-2/03", "9601-7/01"}},
        {"", "LAVANDERÍAS", {"9601-7/01"}}, // other accents
        {"", "LAVANDERYAS", {"9601-7/01"}}, // the same phonetic key
        {"", "CASAS DE CHA", {"5611-2/03"}},
        {"1234", "OUTRA", {"1234-5/68"}}, // both conditions
        {"9601701", "TESTE", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 / %2").arg(c.code, c.description).toStdString());
        TpesqCnaeF f(nullptr, &db());
        f.suiMaskEdit1->SetText(c.code);
        f.suiEdit1->SetText(QString::fromUtf8(c.description));
        vcltest::ShowForm(&f);
        QStringList codes;
        for (f.qryCnae->First(); !f.qryCnae->Eof(); f.qryCnae->Next())
            codes << f.qryCnae->FieldByName("COD_CNAE")->AsString();
        codes.sort();
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_F(Lookups, CnaeCodeIsCopiedOnlyWhenARowWasChosen)
{
    AddActivities();
    // A half-typed code with its trailing blank, as a masked field may hold it; a cancelled lookup
    // must leave it exactly so.
    QString code = "1234-5/6 ";
    // The handler has to be registered before PickCnae, because that call doesn't return until the
    // modal window has closed.
    vcltest::ExpectModal<TpesqCnaeF>([](TpesqCnaeF& f) {
        EXPECT_EQ(f.qryCnae->FieldByName("DESC_CNAE")->AsString(), "ATIVIDADE DE TESTE COM SETE"); // upper case
        // The stored value is 1.5: the display rounds it to a whole percentage.
        EXPECT_EQ(f.qryCnae->FieldByName("ANEXO_XI")->DisplayText(), "2%");
        f.Close(); // the window's close button
    });
    EXPECT_FALSE(PickCnae(nullptr, &db(), code));
    EXPECT_EQ(code, "1234-5/6 ");

    vcltest::ExpectModal<TpesqCnaeF>([](TpesqCnaeF& f) {
        // OUTRA isn't in the row that was current when the window first opened, so getting
        // 1234-5/68 back shows that the text was applied before the choice.
        f.suiEdit1->SetText("OUTRA");
        vcltest::PressKey(f.suiEdit1, VK_RETURN);
        vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    });
    EXPECT_TRUE(PickCnae(nullptr, &db(), code));
    EXPECT_EQ(code, "1234-5/68");
}

TEST_F(Lookups, CnaeLookupReadsTheFiscalTableWhenAsked)
{
    AddActivities();
    Exec("INSERT INTO CNAE_FISCAL (CNAE_FISCAL_CODIGO, CNAE_FISCAL_DESCRICAO) VALUES ('4711-3/02', 'Supermercados')");
    // The third argument selects the fiscal table. Its columns have other names, yet the form
    // reads the description as DESC_CNAE. No code in the ordinary table starts with 4711, so the
    // single row can only come from the fiscal one.
    TpesqCnaeF f(nullptr, &db(), true);
    f.suiMaskEdit1->SetText("4711");
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.qryCnae->RecordCount(), 1);
    EXPECT_EQ(f.qryCnae->FieldByName("DESC_CNAE")->AsString(), "SUPERMERCADOS");
    EXPECT_FALSE(f.suiDBGrid1->Columns(2)->Visible());
    vcltest::SavePng(&f, "busca-cnae");
}

TEST_F(Lookups, EmployeeSearchByNameNicknameOrDepartmentMovesTheRegistrationTable)
{
    AddEmployees();
    // The form works on this table directly, so it must be open before the form is shown and
    // outlive it.
    TTable employees(&db());
    employees.TableName = "FUNCIONARIO";
    employees.IndexFieldNames = "NM_FUNCIONARIO";
    employees.Open();
    TpesqFuncionariosF f(nullptr, &employees);
    vcltest::ShowForm(&f);
    vcltest::Type(f.suiEdit1, "ana");
    EXPECT_EQ(EmployeeCodes(f.qryFuncionarios), (QList<int>{1, 4})); // SEBASTIANA, and BANANAS the department
    // The three backspaces erase "ana" first. CACA then finds nobody, because its owner is
    // inactive and the box is still unchecked.
    vcltest::Type(f.suiEdit1, "\b\b\bCACA");
    EXPECT_EQ(EmployeeCodes(f.qryFuncionarios), (QList<int>{}));
    // The box swaps the two groups and doesn't add them together: with an empty text only 3 and 5
    // are left.
    vcltest::Press(f.suiCheckBox1);
    EXPECT_EQ(EmployeeCodes(f.qryFuncionarios), (QList<int>{5})); // inactive only, nickname without accent
    f.suiEdit1->SetText("");
    EXPECT_EQ(EmployeeCodes(f.qryFuncionarios), (QList<int>{3, 5}));

    // Inactive rows are painted light red (the second row: the first is the current one).
    f.qryFuncionarios->First();
    // Pending paint events must run before the grab, or the picture could still show the earlier
    // current row.
    vcltest::ProcessEvents();
    const QImage shot = f.suiDBGrid1->grab().toImage();
    // Row and column positions count from the viewport, but the picture includes the headers, so
    // their sizes are added. The extra 4 and 30 pixels move the sample point inside the cell.
    const int y = f.suiDBGrid1->rowViewportPosition(1) + f.suiDBGrid1->horizontalHeader()->height() + 4;
    const int x = f.suiDBGrid1->columnViewportPosition(1) + f.suiDBGrid1->verticalHeader()->width() + 30;
    EXPECT_EQ(shot.pixelColor(x, y), QColor(255, 113, 113));

    // Type-ahead on the name, then choosing moves the registration table.
    vcltest::Press(f.suiCheckBox1);
    f.suiEdit1->SetText("");
    f.suiDBGrid1->SetFocus();
    // The letters add up to one prefix: "pa" lands on PAULO, employee 4.
    vcltest::Type(f.suiDBGrid1, "pa");
    EXPECT_EQ(f.qryFuncionarios->FieldByName("COD_FUNCIONARIO")->AsInteger(), 4);
    // When the timer runs out the collected letters are dropped, so the next key starts a new
    // prefix.
    f.Timer1->OnTimer(f.Timer1);
    EXPECT_EQ(f.TypeAhead, "");
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(employees.FieldByName("COD_FUNCIONARIO")->AsInteger(), 4);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Lookups, EmployeeSearchTitleClickOrdersTheRegistrationTable)
{
    AddEmployees();
    TTable employees(&db());
    employees.TableName = "FUNCIONARIO";
    employees.IndexFieldNames = "NM_FUNCIONARIO";
    employees.Open();
    TpesqFuncionariosF f(nullptr, &employees);
    vcltest::ShowForm(&f);
    // A title click sets the index of the caller's table, not just the order of the search rows,
    // and recolours the titles: the clicked one gets one colour, the other the second.
    f.suiDBGrid1->OnTitleClick(f.suiDBGrid1->Columns(1));
    EXPECT_EQ(employees.IndexFieldNames, "APELIDO");
    EXPECT_EQ(f.suiDBGrid1->Columns(1)->TitleColor(), TColor(0x875323));
    EXPECT_EQ(f.suiDBGrid1->Columns(0)->TitleColor(), TColor(0xD28E51));
    f.suiDBGrid1->OnTitleClick(f.suiDBGrid1->Columns(2));
    EXPECT_EQ(employees.IndexFieldNames, "APELIDO"); // the department is no column of the table
    // A choice in an empty result leaves the registration table where it was.
    employees.Locate("COD_FUNCIONARIO", 2);
    // In nickname order employee 2 is neither the first nor the last row, so a table that jumped
    // to either end would fail the check below.
    f.suiEdit1->SetText("NINGUEM");
    vcltest::Press(f.suiButton1);
    EXPECT_EQ(employees.FieldByName("COD_FUNCIONARIO")->AsInteger(), 2);
}

} // namespace
