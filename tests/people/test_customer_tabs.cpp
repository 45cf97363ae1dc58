// The customer screen's other tabs on a real database: notes and bank accounts held until the
// customer's save, contract instalments (one transaction, keys, due dates, exclusion instead of
// deletion), agreed prices, the monthly credit balance, the permit picker and the members filter.

#include "PeopleFixture.h"
#include "ReportCapture.h"
#include "core/cadContasEmpresaU.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/CadClientesRules.h"
#include "people/CadClientesU.h"
#include "people/SaldoLimiteU.h"
#include "people/cadCriacaoU.h"
#include "people/cadEscolheLicencaU.h"
#include "people/filSociosU.h"
#include "people/relSociosU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/LayoutCheck.h"

#include <stdexcept>

namespace R = CadClientesRules;

namespace {

// Two customers serve most of the tests: 123 has a monthly limit and two stored bank accounts, 124
// has contract terms and no accounts. Tests use one or the other depending on whether they need
// existing rows or an empty list.
class CustomerTabs : public PeopleTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the rows below are added on top of it.
        PeopleTest::SetUp();
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('31', 'MINAS GERAIS', "
             "'MG', 1058)");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO "
             "HORIZONTE')");
        // These are the state and municipality that a new bank account is expected to start with.
        Exec("UPDATE EMPRESA SET ESTADO = 'MG', EMPRESA_CONT_COD_ESTADO = '31', EMPRESA_CONT_COD_IBGE = "
             "'3106200', CEP = 30110000");
        Exec("INSERT INTO BANCOS (COD_BANCO, BANCO) VALUES (1, 'BANCO DO BRASIL')");
        // The sequence starts well above the codes the tests give by hand, 123 to 131, so a
        // generated one cannot meet them.
        db().ExecDirect("ALTER SEQUENCE GEN_CLIENTES_ID RESTART WITH 1000");
        AddCustomer(123, "CLIENTE COM CONTAS", "ATIVO",
                    "TIPO_CLIENTE, COD_DEPARTAMENTO, COD_PAIS, COD_ESTADO, COD_IBGE, CLI_VL_LIMITE_MENSAL",
                    {"FÍSICA", 1, 1058, "31", "3106200", 500.0});
        Exec("INSERT INTO CAD_BANCOSCLI (COD_CLIENTE, BANCOSCLI_CODIGO, COD_BANCO, BANCOSCLI_TITULAR) VALUES "
             "(123, 1, 1, 'UM')");
        Exec("INSERT INTO CAD_BANCOSCLI (COD_CLIENTE, BANCOSCLI_CODIGO, COD_BANCO, BANCOSCLI_TITULAR) VALUES "
             "(123, 2, 1, 'DOIS')");
        // Three months at 150 with due day 31, a day that several months do not have.
        AddCustomer(124, "CLIENTE SEM CONTAS", "ATIVO",
                    "TIPO_CLIENTE, COD_DEPARTAMENTO, COD_PAIS, COD_ESTADO, COD_IBGE, CLI_MESESCONTRATO, "
                    "CLI_VLCOMBINADO, CLI_DIAVENC",
                    {"FÍSICA", 1, 1058, "31", "3106200", 3, 150.0, "31"});
    }
    int Count(const QString& sql, const QVariantList& p = {}) { return Value(sql, p).toInt(); }
    // A tab chosen as the user chooses it.
    static void Tab(TCadClientesF& f, int index)
    {
        // In the VCL, choosing a page in code does not raise OnChange, so the handler is called by
        // hand; the tabs load or refresh their lists there.
        f.PageControl1->SetActivePageIndex(index);
        f.PageControl1Change(f.PageControl1);
    }

    // The bank-account form, filled and saved.
    static void ExpectAccountForm(const QString& holder)
    {
        // This must be called before the click that opens the form, since it leaves instructions
        // for a modal that does not exist yet. The holder is captured by value because the lambda
        // runs after this function has returned.
        vcltest::ExpectModal<TcadContasEmpresaF>([holder](TcadContasEmpresaF& m) {
            // The values go into the dataset the form is bound to, the same one that holds the
            // customer's accounts until the save.
            TDataSet* ds = m.DBEditAnchor->DataSource()->DataSet();
            ds->FieldByName("COD_BANCO")->SetAsInteger(1);
            ds->FieldByName("BANCOSCLI_TIPO")->SetAsString("CONTA CORRENTE");
            ds->FieldByName("BANCOSCLI_TITULAR")->SetAsString(holder);
            m.btnSalvar->Click();
        });
    }
};

// One form is used from start to end, so each part begins in the state the previous save or cancel
// left. After a save the screen is back on a new customer, which is why the customer is opened
// again each time.
TEST_F(CustomerTabs, NotesAndAccountsAreWrittenWithTheCustomerAndDroppedByCancel)
{
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenForChange(124);
    ASSERT_EQ(f.tbClientes->State(), dsEdit);
    EXPECT_TRUE(f.NotePending()); // the change started a note

    // The always-pending empty note stores nothing.
    vcltest::ExpectDialog("Registro Alterado com Sucesso!");
    f.btnSalvar->Click();
    // NotePending() was true at the save and yet no row was written, so being pending is not
    // enough for a note to be stored.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_HISTORICO"), 0);

    // A note without its occurrence is refused; with it, it waits for the customer.
    f.OpenForChange(124);
    Tab(f, 1);
    // The expected message is announced before the click, because the dialog comes up inside it.
    vcltest::ExpectDialog("Favor informar a ocorrência!");
    f.btnHistSalvar->Click();
    f.cbOcorrencia->SetItemIndex(2); // COBRANÇA
    f.mmHistDescricao->SetText("LIGOU");
    f.btnHistSalvar->Click();
    // Cells takes the column first and then the row. The grid already shows the note although the
    // table has none.
    EXPECT_EQ(f.gridHistorico->Cells(1, 2), "COBRANÇA");
    Tab(f, 5);
    ExpectAccountForm("NOVA");
    f.CadastrarContaClick(nullptr);
    // With no account stored or listed, numbering starts at 1.
    EXPECT_EQ(f.tbContas->FieldByName("BANCOSCLI_CODIGO")->AsInteger(), 1); // the customer's first account
    EXPECT_EQ(f.tbContas->FieldByName("COD_ESTADO")->AsString(),
              "31"); // the company's state and municipality
    // Both additions are on the screen, and neither table has a row for them yet.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_HISTORICO") +
                  Count("SELECT COUNT(*) FROM CAD_BANCOSCLI WHERE COD_CLIENTE = 124"),
              0);

    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f.btnCancelar->Click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_HISTORICO") +
                  Count("SELECT COUNT(*) FROM CAD_BANCOSCLI WHERE COD_CLIENTE = 124"),
              0);
    // Cancelling has to empty the lists in memory as well; otherwise the dropped account and note
    // could be written with the next customer saved.
    EXPECT_TRUE(f.tbContas->IsEmpty());
    EXPECT_EQ(f.gridHistorico->RowCount(), 1);

    // Again, and saved: both are written.
    f.OpenForChange(124);
    f.cbOcorrencia->SetItemIndex(5); // HISTÓRICO
    f.btnHistSalvar->Click();
    ExpectAccountForm("GRAVADA");
    f.CadastrarContaClick(nullptr);
    vcltest::ExpectDialog("Registro Alterado com Sucesso!");
    f.btnSalvar->Click();
    EXPECT_EQ(Value("SELECT HISTORICO_TIPO FROM CAD_HISTORICO WHERE COD_CLIENTE = 124").toString(), "HISTÓRICO");
    // One row and no more: the chosen occurrence was stored, without an empty note beside it.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_HISTORICO"), 1);
    // The account gets code 1 again, so the one dropped by the cancel did not use up a number.
    EXPECT_EQ(Value("SELECT BANCOSCLI_TITULAR FROM CAD_BANCOSCLI WHERE COD_CLIENTE = 124 AND BANCOSCLI_CODIGO = 1")
                  .toString(),
              "GRAVADA");
    EXPECT_EQ(Value("SELECT COD_IBGE FROM CAD_BANCOSCLI WHERE COD_CLIENTE = 124").toString(), "3106200");

    // Stored accounts 1 and 2, both listed: the next is 2 + 2 + 1.
    f.OpenForChange(123);
    // Both stored accounts must be loaded before one is added, because the new code depends on the
    // rows listed.
    ASSERT_EQ(f.tbContas->RecordCount(), 2);
    ExpectAccountForm("TERCEIRA");
    f.CadastrarContaClick(nullptr);
    vcltest::ExpectDialog("Registro Alterado com Sucesso!");
    f.btnSalvar->Click();
    // Codes 3 and 4 are skipped. The same sum gives 1 for a customer with nothing stored or
    // listed.
    EXPECT_EQ(Value("SELECT BANCOSCLI_CODIGO FROM CAD_BANCOSCLI WHERE COD_CLIENTE = 123 AND "
                    "BANCOSCLI_TITULAR = 'TERCEIRA'")
                  .toInt(),
              5);

    // A deleted account goes with the save too.
    f.OpenForChange(123);
    // The delete handler works on the current row, so the account is made current first.
    ASSERT_TRUE(f.tbContas->Locate("BANCOSCLI_CODIGO", 1));
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    f.ExcluirContaClick(nullptr);
    // Accounts 1, 2 and 5 are all still stored; the confirmed deletion is held in memory until the
    // customer is saved.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_BANCOSCLI WHERE COD_CLIENTE = 123"), 3);
    vcltest::ExpectDialog("Registro Alterado com Sucesso!");
    f.btnSalvar->Click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_BANCOSCLI WHERE COD_CLIENTE = 123"), 2);

    // A new customer's account follows it to its final code.
    ASSERT_EQ(f.tbClientes->State(), dsInsert);
    // The save has left the form on a new customer, and these are the fields the test needs to
    // fill for it to be accepted.
    f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString("NOVO COM CONTA");
    f.tbClientes->FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
    ExpectAccountForm("DO NOVO");
    f.CadastrarContaClick(nullptr);
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    f.btnSalvar->Click();
    // The customer is found by name, as its code is not known beforehand. The join also proves
    // that the account carries the code the customer was stored under and not a provisional one.
    EXPECT_EQ(Value("SELECT B.BANCOSCLI_CODIGO FROM CAD_BANCOSCLI B JOIN CLIENTES C ON C.COD_CLIENTE = B.COD_CLIENTE "
                    "WHERE C.NOME_RAZAO = 'NOVO COM CONTA' AND B.BANCOSCLI_TITULAR = 'DO NOVO'")
                  .toInt(),
              1);
}

// The date is counted from the first due date and not from the previous instalment. From
// 31/01/2025 one month gives 28/02 and two give 31/03; going on from 28/02 would have lost the
// 31st for the rest of the contract.
TEST_F(CustomerTabs, InstalmentDueDatesMoveByWholeMonths)
{
    // The instalment is the number of months to add to 31 January of that year. The cases cover
    // February in a common and in a leap year, a month of 30 days, and the step into the next
    // year.
    struct Case {
        int year, instalment, month, day;
    } cases[] = {{2025, 1, 2, 28}, {2025, 2, 3, 31},   {2025, 3, 4, 30},
                 {2024, 1, 2, 29}, {2025, 11, 12, 31}, {2025, 12, 1, 31}};
    for (const Case& c : cases) {
        const QDate due =
            rtl::DateTimeToQDateTime(R::InstalmentDueDate(rtl::EncodeDate(c.year, 1, 31), c.instalment)).date();
        // Twelve months after 31 January is 31 January again, one year later, so the expected year
        // moves on from 12.
        EXPECT_EQ(due, QDate(c.year + (c.instalment >= 12 ? 1 : 0), c.month, c.day)) << c.year << " +" << c.instalment;
    }
}

TEST_F(CustomerTabs, InstalmentKeysAndOneTransaction)
{
    // An empty table gives 1 and the generator moves on.
    EXPECT_EQ(R::NextReceivableCode(db()), 1);
    // GEN_ID with a step of 0 reads the generator without moving it, so the check itself does not
    // use up a key.
    EXPECT_EQ(Value("SELECT GEN_ID(GEN_RECEBER_ID, 0) FROM RDB$DATABASE").toInt(), 1);
    // A generator behind the stored keys is moved past them.
    Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA) VALUES (40, 123, 'S')");
    // The generator stood at 1 while key 40 was stored. The next key must be above both, or the
    // insert would meet an existing row.
    EXPECT_EQ(R::NextReceivableCode(db()), 41);

    R::TContractInstalments in;
    in.Customer = 124;
    in.Months = 4;
    // More decimals than are expected back: the rows below show the value to four places,
    // 150.1235.
    in.Monthly = 150.12345;
    in.ContractDate = rtl::EncodeDate(2025, 1, 10);
    in.FirstDue = rtl::EncodeDate(2025, 1, 31);
    // Called with the instalment's number before its row is written. Failing at 3 means two
    // instalments have already gone through, which is what the rollback has to undo.
    in.BeforeRow = [](int i) {
        if (i == 3) throw std::runtime_error("falha na terceira parcela");
    };
    EXPECT_THROW(R::GenerateContractInstalments(db(), in), std::exception);
    // No trace of the first two: the instalments of a contract are written together or not at all.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER WHERE COD_CLIENTE = 124"), 0);

    // The same input without the failure, so the hook was the sole cause of the exception.
    in.BeforeRow = nullptr;
    EXPECT_EQ(R::GenerateContractInstalments(db(), in), 4);
    TQuery q(&db());
    q.SQL.Add("SELECT PARCELA, DESCRICAO, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA, MENSALISTA, COD_SETOR, "
              "DT_VENDA, VL_REC_DINHEIRO FROM RECEBER");
    q.SQL.Add("WHERE COD_CLIENTE = 124 ORDER BY PARCELA");
    q.Open();
    QStringList rows;
    // Each row becomes one line of text, so a difference shows the whole instalment. The received
    // and monthly flags are printed together: NS is open and monthly.
    for (; !q.Eof(); q.Next())
        rows << QString("%1 %2 %3 %4 %5%6 %7 %8 %9")
                    .arg(q.FieldByName("PARCELA")->AsInteger())
                    .arg(q.FieldByName("DESCRICAO")->AsString())
                    .arg(rtl::FormatDateTime("dd/mm/yyyy", q.FieldByName("DT_VENCIMENTO")->AsDateTime()))
                    .arg(q.FieldByName("VL_PARCELA")->AsFloat(), 0, 'f', 4)
                    .arg(q.FieldByName("BO_RECEBIDA")->AsString(), q.FieldByName("MENSALISTA")->AsString())
                    .arg(q.FieldByName("COD_SETOR")->AsInteger())
                    .arg(rtl::FormatDateTime("dd/mm/yyyy", q.FieldByName("DT_VENDA")->AsDateTime()))
                    .arg(q.FieldByName("VL_REC_DINHEIRO")->AsFloat());
    // The first instalment falls on the first due date itself and the later ones are one, two and
    // three months on. The sale date is the contract date in all four rows.
    EXPECT_EQ(rows, QStringList({"1 MENSALISTA 31/01/2025 150.1235 NS -1 10/01/2025 0",
                                 "2 MENSALISTA 28/02/2025 150.1235 NS -1 10/01/2025 0",
                                 "3 MENSALISTA 31/03/2025 150.1235 NS -1 10/01/2025 0",
                                 "4 MENSALISTA 30/04/2025 150.1235 NS -1 10/01/2025 0"}));
}

// Follows the button through its refusals, its two date questions and its success, then removes
// the instalments. The same customer stays open, so a step that wrote something too early would
// show in the later counts.
TEST_F(CustomerTabs, InstalmentsFromTheScreen)
{
    TCadClientesF f(nullptr, &db());
    f.UserLogin = "ADM";
    // This code is what an exclusion must leave in USUARIO_EXCLUIU further down.
    f.UserCode = 1;
    vcltest::ShowForm(&f);
    // Refusals: a new customer, no contract time, no monthly value; nothing written.
    vcltest::ExpectDialog("Favor escolher um clientes cadastrado!");
    f.btnGerarParcelas->Click();
    f.OpenForChange(124);
    struct Case {
        int months;
        double monthly;
        const char* message;
    } refusals[] = {{0, 150, "Favor informar o tempo do contrato!"}, {3, 0.4, "Favor informar o valor mensal!"}};
    // A value of 0.4 is refused as if none had been given, so being above zero is not enough. Each
    // row breaks one term and keeps the other valid, so that its own message is the one shown.
    for (const Case& c : refusals) {
        // Set in the open record and not saved: the button reads the screen's values and not the
        // stored ones.
        f.tbClientes->FieldByName("CLI_MESESCONTRATO")->SetAsInteger(c.months);
        f.tbClientes->FieldByName("CLI_VLCOMBINADO")->SetAsFloat(c.monthly);
        vcltest::ExpectDialog(QString::fromUtf8(c.message));
        f.btnGerarParcelas->Click();
    }
    f.tbClientes->FieldByName("CLI_MESESCONTRATO")->SetAsInteger(3);
    f.tbClientes->FieldByName("CLI_VLCOMBINADO")->SetAsFloat(150);

    // The dialog proposes today and the due day of this month; an invalid date writes nothing.
    QStringList proposed;
    // The first answer is a valid date and the second is not, so the refusal comes after one date
    // has already been accepted.
    QStringList answers{"10/01/2025", "99/99/2025"};
    // Takes the place of the input dialog. The value comes in with the proposed date and goes out
    // with the answer, and returning true is the same as pressing OK.
    f.AskDate = [&](const QString& prompt, QString& value) {
        proposed << prompt + value;
        value = answers.takeFirst();
        return true;
    };
    vcltest::ExpectDialog("não é uma data válida");
    f.btnGerarParcelas->Click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER"), 0);
    const QDate today = QDate::currentDate();
    ASSERT_EQ(proposed.size(), 2);
    EXPECT_EQ(proposed[0], "Data do contrato: " + today.toString("dd/MM/yyyy"));
    // The proposal is plain text made from the customer's due day and the current month and year,
    // so the day stays 31 in a month of 30 days too.
    EXPECT_EQ(proposed[1],
              "Data 1º Vencimento: " + QString("31/%1/%2").arg(today.month(), 2, 10, QChar('0')).arg(today.year()));
    // Cancel stops too.
    f.AskDate = [](const QString&, QString&) { return false; };
    f.btnGerarParcelas->Click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER"), 0);

    // The answers are refilled because the earlier click took both of them.
    answers = {"10/01/2025", "31/01/2025"};
    f.AskDate = [&](const QString&, QString& value) {
        value = answers.takeFirst();
        return true;
    };
    // The instalments tab is chosen first, and the button then refreshes its list: three rows are
    // there without leaving the tab.
    Tab(f, 7);
    f.btnGerarParcelas->Click();
    ASSERT_EQ(f.qryParcelas->RecordCount(), 3);
    EXPECT_FALSE(vcltest::SavePng(&f, "cadastro-clientes-combinado").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(&f));

    // "Remover Selecionadas": no row deleted, the open ones excluded, the received one untouched.
    Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE PARCELA = 2");
    // The row was changed behind the form's back, so the tab is left and entered again to make it
    // read the table.
    Tab(f, 6);
    Tab(f, 7);
    // All three are selected, the received one among them, so the removal has to sort them out by
    // itself.
    for (int i = 0; i < 3; ++i) f.gridParcelas->SelectRow(i, true);
    // Two messages in this order: the question, then the notice about the received instalment.
    // That notice does not stop the other two from being excluded.
    vcltest::ExpectDialog("Você tem certeza de que deseja remover selecionados?", mrYes);
    vcltest::ExpectDialog("Parcelas recebidas não podem ser removidas!");
    f.btnRemoverParcelas->Click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER"), 3);
    // Excluding means writing the user's code on the row, here 1 from UserCode, while the flag for
    // received stays as it was.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER WHERE USUARIO_EXCLUIU = 1 AND BO_RECEBIDA = 'N'"), 2);
    EXPECT_TRUE(Value("SELECT USUARIO_EXCLUIU FROM RECEBER WHERE PARCELA = 2").isNull());
    EXPECT_EQ(f.qryParcelas->RecordCount(), 1); // the live instalments only
}

// A price needs a customer code, so adding one for a new customer saves the customer first. The
// refused save is tried before the successful one, on the same form.
TEST_F(CustomerTabs, AgreedPricesSaveANewCustomerFirstAndKeepOneRowPerProduct)
{
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, STATUS, COD_BARRAS) VALUES (7, 'QUEIJO', "
         "'KG', 'ATIVO', '789')");
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    ASSERT_EQ(f.tbClientes->State(), dsInsert);
    // With these two fields and the city the new customer can be saved; clearing the city below is
    // what makes the save fail.
    f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString("NOVO COM PRECO");
    f.tbClientes->FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
    Tab(f, 8);
    // A refused save shows its own message, stores no price and goes back to the first tab.
    f.tbClientes->FieldByName("COD_IBGE")->Clear();
    // Set directly, in place of picking the product in the search.
    f.ChosenProduct = 7;
    f.edValorPreco->SetMirav_Value(9);
    vcltest::ExpectDialog("Favor informar a cidade!");
    f.btnAdicionarPreco->Click();
    // The customer is still unsaved, so the typed data can be corrected and the button pressed
    // again.
    EXPECT_EQ(f.tbClientes->State(), dsInsert);
    EXPECT_EQ(f.PageControl1->ActivePageIndex(), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOCLIENTE"), 0);
    // The missing city was the one obstacle; the name and department typed before the refusal are
    // still there.
    f.tbClientes->FieldByName("COD_IBGE")->SetAsString("3106200");
    Tab(f, 8);
    // The second round gives the same product another price, which must replace the first and not
    // add a row.
    for (double price : {10.5, 12.25}) {
        // Chosen again in each round because a successful addition sets it back to -1.
        f.ChosenProduct = 7;
        f.edValorPreco->SetMirav_Value(price);
        f.btnAdicionarPreco->Click();
    }
    ASSERT_EQ(f.tbClientes->State(), dsEdit); // saved silently, back in change state
    const int code = f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger();
    EXPECT_EQ(Value("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = ?", {code}).toString(), "NOVO COM PRECO");
    // One row after two additions, holding 12.25, the later price.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOCLIENTE WHERE COD_CLIENTE = ?", {code}), 1);
    EXPECT_DOUBLE_EQ(Value("SELECT PRECOCLIENTE_VALOR FROM CAD_PRECOCLIENTE WHERE COD_CLIENTE = ?", {code}).toDouble(),
                     12.25);
    EXPECT_EQ(f.qryPrecos->RecordCount(), 1);
    EXPECT_EQ(f.ChosenProduct, -1);
    EXPECT_FALSE(vcltest::SavePng(&f, "cadastro-clientes-preco-combinado").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(&f));
    // The flag follows at the next save.
    vcltest::ExpectDialog("Registro Alterado com Sucesso!");
    f.btnSalvar->Click();
    // The additions wrote the price rows by themselves, while this mark on the customer waits for
    // the customer's own save.
    EXPECT_EQ(Value("SELECT PRECOPRODUTO FROM CLIENTES WHERE COD_CLIENTE = ?", {code}).toInt(), 1);
}

// Tests the calculation first, through the static function, and then the form that shows it.
TEST_F(CustomerTabs, MonthlyBalance)
{
    // The last argument defaults to a null that carries the integer type, so an instalment counts
    // as not excluded unless a user is given.
    auto add = [this](int key, const char* due, double value, const char* received,
                      const QVariant& excluded = QVariant(QMetaType(QMetaType::Int))) {
        Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DT_VENCIMENTO, VL_PARCELA, BO_RECEBIDA, "
             "USUARIO_EXCLUIU) VALUES (?, 123, ?, ?, ?, ?)",
             {key, due, value, received, excluded});
    };
    // March has three instalments and one that counts: 100 is paid and 30 is excluded, which
    // leaves 120.50.
    add(1, "2025-03-05 10:00:00", 120.5, "N");
    add(2, "2025-03-20 00:00:00", 100, "S");   // paid
    add(3, "2025-03-25 00:00:00", 30, "N", 1); // excluded
    // The last minute of January belongs to January, so the end of a month must take in its whole
    // last day.
    add(4, "2025-01-31 23:59:00", 600, "N");   // above the limit
    QStringList lines;
    ASSERT_TRUE(TSaldoLimiteF::BalanceLines(db(), 123, 500, "11/2024", "03/2025", lines));
    // The month takes 7 characters, the amount owed is aligned in the next 20 and the balance in
    // 19. Each month starts from the full limit: January goes to 500 - 600 = -100 and February is
    // back at 500, so nothing is carried over. March leaves 500 - 120.50 = 379.50.
    EXPECT_EQ(lines,
              QStringList({"11/2024" + QString("0,00").rightJustified(20) + QString("500,00").rightJustified(19),
                           "12/2024" + QString("0,00").rightJustified(20) + QString("500,00").rightJustified(19),
                           "01/2025" + QString("600,00").rightJustified(20) + QString("-100,00").rightJustified(19),
                           "02/2025" + QString("0,00").rightJustified(20) + QString("500,00").rightJustified(19),
                           "03/2025" + QString("120,50").rightJustified(20) + QString("379,50").rightJustified(19)}));
    // An end before the beginning, a month above 12 and a month 0. In the last two one date alone
    // would be valid, so both ends are checked.
    for (const auto& [from, to] :
         {std::pair{"03/2025", "02/2025"}, std::pair{"13/2025", "12/2025"}, std::pair{"01/2025", "00/2025"}}) {
        EXPECT_FALSE(TSaldoLimiteF::BalanceLines(db(), 123, 500, from, to, lines)) << from << " " << to;
        // The list still held the five lines of the good call, so a refusal must empty it and not
        // just leave it alone.
        EXPECT_TRUE(lines.isEmpty());
    }

    // On show: this month to December.
    for (const auto& [month, count] : {std::pair{3, 10}, std::pair{12, 1}}) {
        // A new form each time, because the period is proposed when the form is shown; Today has
        // to be set before that.
        TSaldoLimiteF balance(nullptr, &db());
        balance.Customer.Code = 123;
        balance.Customer.MonthlyLimit = 500;
        balance.Today = rtl::EncodeDate(2025, month, 15);
        vcltest::ShowForm(&balance);
        // March to December is 10 months, and December alone is 1.
        EXPECT_EQ(balance.lbSaldo->Items().Count(), count) << month;
        if (month == 3) {
            EXPECT_TRUE(balance.lbSaldo->Items()[0].startsWith("03/2025"));
            EXPECT_FALSE(vcltest::SavePng(&balance, "saldo-limite").isEmpty());
            balance.edFinal->SetText("02/2025");
            vcltest::ExpectDialog("Período inválido!");
            balance.btnConsultar->Click();
            // The lines of the earlier period are cleared on a refusal, so no balance stays beside
            // dates it does not belong to.
            EXPECT_EQ(balance.lbSaldo->Items().Count(), 0);
        }
    }
}

TEST_F(CustomerTabs, PermitPickerListsTitlesNotAttachedToTheCustomer)
{
    // Three titles: customer 123 starts with 1 and 3 attached and 124 with 3, which leaves title 2
    // attached to nobody.
    for (int i = 1; i <= 3; ++i)
        Exec("INSERT INTO CAD_VENCIMENTO (VENCIMENTO_CODIGO, VENCIMENTO_TITULO) VALUES (?, ?)",
             {i, QString("LICENCA %1").arg(i)});
    Exec("INSERT INTO CAD_VENC_CLIENTES (VENC_CLIENTES_CODIGO, COD_CLIENTE, VENCIMENTO_CODIGO) VALUES (1, "
         "123, 1)");
    Exec("INSERT INTO CAD_VENC_CLIENTES (VENC_CLIENTES_CODIGO, COD_CLIENTE, VENCIMENTO_CODIGO) VALUES (2, "
         "123, 3)");
    Exec("INSERT INTO CAD_VENC_CLIENTES (VENC_CLIENTES_CODIGO, COD_CLIENTE, VENCIMENTO_CODIGO) VALUES (3, "
         "124, 3)");
    Exec("INSERT INTO CAD_VENCIMENTOITEM (VENCIMENTOITEM_CODIGO, VENCIMENTO_CODIGO, COD_CLIENTE, "
         "VENCIMENTOITEM_CAMPO) VALUES (1, 1, 123, 'ALVARÁ')");
    // Opens the picker for a customer without showing it and returns the titles offered. They are
    // sorted here, so the test does not depend on the order of the query.
    auto titles = [this](int customer, bool& enabled) {
        TcadEscolheLicencaF picker(nullptr, &db());
        picker.OpenFor(customer);
        enabled = picker.btnAdicionar->Enabled();
        QStringList out;
        for (picker.qryLicencas->First(); !picker.qryLicencas->Eof(); picker.qryLicencas->Next())
            out << picker.qryLicencas->FieldByName("VENCIMENTO_TITULO")->AsString();
        out.sort();
        return out;
    };
    bool enabled = false;
    // Title 3 is listed for the other customer's attachment, as written.
    EXPECT_EQ(titles(123, enabled), QStringList({"LICENCA 2", "LICENCA 3"}));
    EXPECT_TRUE(enabled);
    // Title 3 now has no attachment to another customer, and title 2 is attached to 123. All three
    // titles are then attached to 123 alone and none is left to offer.
    Exec("DELETE FROM CAD_VENC_CLIENTES WHERE VENC_CLIENTES_CODIGO = 3");
    Exec("INSERT INTO CAD_VENC_CLIENTES (VENC_CLIENTES_CODIGO, COD_CLIENTE, VENCIMENTO_CODIGO) VALUES (4, "
         "123, 2)");
    EXPECT_EQ(titles(123, enabled), QStringList());
    // With nothing to choose, the button to add must be off.
    EXPECT_FALSE(enabled);

    // The tab lists the attached titles and the current one's items.
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenForChange(123);
    Tab(f, 6);
    EXPECT_EQ(f.qryLicencas->RecordCount(), 3);
    // The items follow the current title, so moving to title 1 is what brings up its item.
    ASSERT_TRUE(f.qryLicencas->Locate("VENCIMENTO_CODIGO", 1));
    EXPECT_EQ(f.qryLicencaItens->FieldByName("VENCIMENTOITEM_CAMPO")->AsString(), "ALVARÁ");
    // The form itself passes its customer to the picker, which is seen from the button being off
    // for 123. Closing with cancel must leave the three attachments as they are.
    vcltest::ExpectModal<TcadEscolheLicencaF>([](TcadEscolheLicencaF& m) { EXPECT_FALSE(m.btnAdicionar->Enabled()); },
                                              mrCancel);
    f.btnAddLicenca->Click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_VENC_CLIENTES"), 3);
}

// Customer 124 gets one active and one inactive dependant and a note in OBSERVACAO; 123 has
// neither and shows that opening another customer clears both.
TEST_F(CustomerTabs, DependantsNotesCoverAndTabPictures)
{
    AddCustomer(130, "DEPENDENTE ATIVO", "ATIVO", "CLI_CODIGO_CONVENIO", {124});
    AddCustomer(131, "DEPENDENTE INATIVO", "INATIVO", "CLI_CODIGO_CONVENIO", {124});
    Exec("UPDATE CLIENTES SET OBSERVACAO = 'DEVE DESDE MARÇO' WHERE COD_CLIENTE = 124");
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenForChange(124);
    // The inactive dependant is left out of the list.
    EXPECT_EQ(f.qryDependentes->RecordCount(), 1);
    EXPECT_EQ(f.qryDependentes->FieldByName("NOME_RAZAO")->AsString(), "DEPENDENTE ATIVO");
    // The panel covers the form when the customer has an observation, and the button takes it
    // away.
    EXPECT_TRUE(f.pnlObs->Visible());
    f.btnVisualizarObs->Click();
    EXPECT_FALSE(f.pnlObs->Visible());
    // The position of each name is the index of its page, so the order must follow that of the
    // tabs.
    const char* names[] = {"dados",  "historico", "complementar", "credito", "dependentes",
                           "contas", "licencas",  "combinado",    "preco"};
    // Starts at 1: the first page is not pictured here. Just the page is changed, without the
    // tab's handler, as the layout is what is being checked.
    for (int i = 1; i < 9; ++i) {
        f.PageControl1->SetActivePageIndex(i);
        EXPECT_FALSE(vcltest::SavePng(&f, QString("cadastro-clientes-aba-") + names[i]).isEmpty());
        EXPECT_TRUE(testsupport::NoLayoutFaults(&f));
    }
    f.OpenForChange(123);
    // The panel was closed for 124; here it stays hidden because 123 has no observation at all.
    EXPECT_FALSE(f.pnlObs->Visible());
    EXPECT_EQ(f.qryDependentes->RecordCount(), 0);
}

TEST_F(CustomerTabs, RegistrationSheetPrintsUnsavedEdits)
{
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.OpenForChange(124);
    f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString("NOME AINDA NAO SALVO");
    f.tbClientes->FieldByName("CLI_NOME_MAE")->SetAsString("MAE DIGITADA");
    QStringList previews;
    // The previews are collected as text in the list until the capture is switched off, which is
    // done before the list goes out of scope.
    CaptureReportPreviews(&previews);
    vcltest::PressKey(&f, VK_F9);
    CaptureReportPreviews(nullptr);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains("NOME AINDA NAO SALVO"));
    EXPECT_TRUE(previews[0].contains("MAE DIGITADA"));
    // The customer stores the municipality as a code, so its name on the sheet had to be looked
    // up.
    EXPECT_TRUE(previews[0].contains("BELO HORIZONTE"));
    EXPECT_TRUE(f.btnImpFicha->Enabled());
    // The portal's address is an installation setting; without it the button stays off.
    EXPECT_FALSE(f.btnSintegra->Enabled());
    Exec("UPDATE CONFIGURACOES SET SINTEGRA_ENDERECO = 'https://portal.example/consulta'");
    // The setting is read when the form is built, so a second form is needed to see it, and it
    // does not have to be shown.
    TCadClientesF other(nullptr, &db());
    EXPECT_TRUE(other.btnSintegra->Enabled());
    // Printing did not save: the table still has the old name while the sheet showed the new one.
    EXPECT_EQ(Value("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = 124").toString(), "CLIENTE SEM CONTAS");
}

// The animals belong to a customer code, so opening them for a new customer saves it first. The
// form has to stay on that customer, in change state, and not move on to the next new one.
TEST_F(CustomerTabs, AnimalsOfANewCustomerSaveItSilentlyFirst)
{
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString("DONO DO CAVALO");
    f.tbClientes->FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
    int given = 0;
    // The code is noted while the form is open, and closing it with cancel does not undo the
    // customer's save.
    vcltest::ExpectModal<TcadCriacaoF>([&given](TcadCriacaoF& m) { given = m.CustomerCode; }, mrCancel);
    f.btnCriacao->Click(); // no closing message
    EXPECT_EQ(f.tbClientes->State(), dsEdit);
    // The animals form received a real code, and the next check finds the new customer under it.
    EXPECT_GT(given, 0);
    EXPECT_EQ(Value("SELECT NOME_RAZAO FROM CLIENTES WHERE COD_CLIENTE = ?", {given}).toString(), "DONO DO CAVALO");
}

TEST_F(CustomerTabs, MembersFilterDates)
{
    TfilSociosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_FALSE(vcltest::SavePng(&f, "filtro-socios").isEmpty());
    // The cases run on the same form in this order, so the box must change both ways: a date
    // clears it, an empty or invalid one ticks it again. The last case leaves 15/03/24 as the
    // beginning of the period.
    struct Case {
        const char* typed;
        bool anyPeriod;
        const char* dialog;
    } cases[] = {
        {"01/03/24", false, ""}, {"  /  /  ", true, ""}, {"31/02/24", true, "Data inválida!"}, {"15/03/24", false, ""}};
    for (const Case& c : cases) {
        f.edDe->SetText(QString::fromUtf8(c.typed));
        // An empty text means that no message is expected; the empty mask is accepted without one,
        // unlike 31 February.
        if (*c.dialog) vcltest::ExpectDialog(QString::fromUtf8(c.dialog));
        // The exit handler is called directly, because setting the text in code does not move the
        // focus.
        f.edDataExit(f.edDe);
        EXPECT_EQ(f.chkQualquer->Checked(), c.anyPeriod) << c.typed;
    }
    f.edAte->SetText("31/03/24");
    f.edDataExit(f.edAte);
    const TSociosFiltro filter = f.Filter();
    EXPECT_FALSE(filter.AnyPeriod);
    EXPECT_EQ(filter.From, "15/03/24");
    EXPECT_EQ(filter.To, "31/03/24");
    // Apart from the dates nothing was touched, so these are the values the filter form starts
    // with.
    EXPECT_TRUE(filter.Active && !filter.Inactive && filter.Dependants && filter.PaidUp && !filter.Group &&
                filter.ShowPhone && filter.PaymentColumn);
}

} // namespace
