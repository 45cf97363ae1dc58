// The customer registration screen and its save on a real database: the save's checks in their
// order, the store card's charge, delete or inactivate, two stations with one provisional code,
// and the main tab's field rules.

#include "PeopleFixture.h"
#include "db/Security.h"
#include "people/CadClientesRules.h"
#include "people/CadClientesU.h"
#include "people/ClientesRules.h"
#include "people/cadBuscaClienteU.h"
#include "people/cadBuscaMotoristaU.h"
#include "platform/data/DBTables.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/LayoutCheck.h"

#include <QImage>
#include <QTemporaryDir>

namespace R = CadClientesRules;

namespace {

// Fixture for the rule tests and the screen tests. It seeds the lookup rows a save needs, three
// customers with fixed codes and one occupied tab, then leaves table_ open on CLIENTES. Rows added
// later with AddCustomer are written past table_, so a test that edits them through it has to
// refresh first.
class CustomerScreen : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'ZONA SUL')");
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('31', 'MINAS GERAIS', 'MG', 1058)");
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('35', 'SÃO PAULO', 'SP', 1058)");
        Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')");
        Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME, BAIRRO_STATUS, COD_IBGE) VALUES (1, 'CENTRO', "
             "'ATIVO', '3106200')");
        // A new entry on the screen starts from the company's own address. Tests that save or
        // search without setting a city depend on this row, and the postal code 30110000 comes
        // back as "30.110-000" in MainTabFieldRules.
        Exec("UPDATE EMPRESA SET ESTADO = 'MG', EMPRESA_CONT_COD_ESTADO = '31', EMPRESA_CONT_COD_IBGE = '3106200', CEP "
             "= 30110000");
        // Moves generated codes clear of the hand-picked ones (100 to 500) used in these tests.
        // The two-station test also relies on it, as it expects 1001 to be the first provisional
        // code.
        db().ExecDirect("ALTER SEQUENCE GEN_CLIENTES_ID RESTART WITH 1000");
        // An inactive customer whose trade name already fills 60 characters, so any suffix added
        // to it forces a cut.
        AddCustomer(100, "ANTIGA LOJA", "INATIVO", "FANTASIA, TIPO_CLIENTE",
                    {"LOJA ANTIGA DO CENTRO DA CIDADE COM NOME BEM COMPRIDO AQUI!!", "JURÍDICA"});
        // The active counterpart: its name blocks a new customer of the same name, and it holds
        // tab 77, inserted below.
        AddCustomer(101, "ATIVA LTDA", "ATIVO", "FANTASIA", {"ATIVA"});
        AddCustomer(123, "CLIENTE CENTO E VINTE E TRES");
        Exec("INSERT INTO CAD_COMANDA (COMANDA_NUMERO, COMANDA_TIPO, COD_CLIENTE) VALUES ('77', 'PRÉ-PAGO', 101)");
        table_ = std::make_unique<TTable>(&db());
        table_->TableName = "CLIENTES";
        table_->Open();
    }
    // Starts an insert on the shared table and returns it unposted. The caller must save or cancel
    // it before the next call. The defaults describe a customer that passes the save's checks, so
    // a case only has to state what differs.
    TTable& NewRow(const QString& name, const QVariantMap& values = {})
    {
        table_->Append();
        // This code is only provisional: the save may assign a later one if another station took
        // it first.
        table_->FieldByName("COD_CLIENTE")->SetAsInteger(R::ProvisionalCode(db()));
        table_->FieldByName("NOME_RAZAO")->SetAsString(name);
        table_->FieldByName("TIPO_CLIENTE")->SetAsString("FÍSICA");
        table_->FieldByName("CLI_STATUS")->SetAsString("ATIVO");
        table_->FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
        table_->FieldByName("COD_PAIS")->SetAsInteger(1058);
        table_->FieldByName("COD_ESTADO")->SetAsString("31");
        table_->FieldByName("COD_IBGE")->SetAsString("3106200");
        // Overrides come after the defaults so that they win, and an empty QVariant blanks a
        // default, as the case without a city does. QVariantMap iterates in key order, not in the
        // order written in the case.
        for (auto it = values.begin(); it != values.end(); ++it) table_->FieldByName(it.key())->SetValue(it.value());
        return *table_;
    }
    // Midnight of the day that lies the given number of days from today, so the expiry cases stay
    // on their boundary at whatever hour the tests run.
    static QVariant Date(int days) { return QDateTime(QDate::currentDate().addDays(days), QTime(0, 0)); }
    // A null result converts to 0, so this suits COUNT queries and nullable integer columns alike.
    int Count(const QString& sql, const QVariantList& p = {}) { return Value(sql, p).toInt(); }
    std::unique_ptr<TTable> table_;
};

TEST_F(CustomerScreen, SaveChecksInOrder)
{
    struct Case {
        const char* name;
        QVariantMap values;
        const char* refusal; // empty: saved
        // A warning does not stop the save: the case with the bad state registration expects both
        // this text and a stored row.
        const char* warning;
    };
    // Each refused case breaks one rule and is otherwise complete, so the message identifies the
    // check. The expiry cases mark the limits: 59 days ahead is accepted, 60 is too long,
    // yesterday is too early. The card without a limit expires in 20 days, so its date cannot be
    // what refuses it.
    const Case cases[] = {
        {"SEM CIDADE", {{"COD_IBGE", QVariant()}}, "Favor informar a cidade!", ""},
        {"IE ERRADA",
         {{"TIPO_CLIENTE", "JURÍDICA"}, {"RG_IE", "123.456.789"}},
         "",
         "Inscrição Estadual inválida. Confira o estado:\nMINAS GERAIS"},
        {"ATIVA LTDA", {}, "Nome fantasia já encontrado em outro cadastro!", ""},
        {"ANTIGA LOJA", {}, "", ""},
        {"CARTAO 59", {{"CARTAO_CODIGO", "5001"}, {"VENC_CARTAO", Date(59)}, {"CLI_VL_LIMITE_MENSAL", 50}}, "", ""},
        {"CARTAO 60",
         {{"CARTAO_CODIGO", "5002"}, {"VENC_CARTAO", Date(60)}, {"CLI_VL_LIMITE_MENSAL", 50}},
         "O vencimento não pode ser tão longo!",
         ""},
        {"CARTAO ONTEM",
         {{"CARTAO_CODIGO", "5003"}, {"VENC_CARTAO", Date(-1)}, {"CLI_VL_LIMITE_MENSAL", 50}},
         "O vencimento deve ser maior do que a data de hoje!",
         ""},
        {"CARTAO SEM LIMITE",
         {{"CARTAO_CODIGO", "5004"}, {"VENC_CARTAO", Date(20)}},
         "Favor informar o limite do cartão!",
         ""},
        {"COMANDA OCUPADA", {{"COMANDA_NUMERO", "77"}}, "Comanda já cadastrada como PRÉ-PAGO!", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList warnings;
        R::TSaveContext ctx;
        // Warnings are collected instead of shown, so a case can compare the exact text, and an
        // unexpected warning fails it.
        ctx.Warn = [&](const QString& w) { warnings << w; };
        ctx.CompanyState = "MG";
        // Counted again for each case because saved rows stay in the database for the cases that
        // follow.
        const int before = Count("SELECT COUNT(*) FROM CLIENTES");
        TTable& row = NewRow(c.name, c.values);
        const R::TSaveResult r = R::SaveCustomerRow(row, db(), ctx);
        EXPECT_EQ(r.Refusal, QString::fromUtf8(c.refusal));
        EXPECT_EQ(warnings.join("|"), QString::fromUtf8(c.warning));
        EXPECT_EQ(Count("SELECT COUNT(*) FROM CLIENTES"), before + (r.Saved ? 1 : 0));
        if (!r.Saved) {
            EXPECT_EQ(row.State(), dsInsert); // the entry is kept
            EXPECT_EQ(row.FieldByName("NOME_RAZAO")->AsString(), QString::fromUtf8(c.name));
            // The refused row is still in insert state; cancelling it gives the next case's Append
            // a clean start.
            row.Cancel();
        } else {
            EXPECT_GE(r.Code, 1000);
        }
    }
    // The inactive holder gave its name up: its trade name cut so that the code fits 60 characters.
    const QString renamed = Value("SELECT FANTASIA FROM CLIENTES WHERE COD_CLIENTE = 100").toString();
    // The suffix " - 100" takes 6 characters, so 54 of the original 60 can remain.
    EXPECT_EQ(renamed.size(), 60);
    EXPECT_TRUE(renamed.endsWith(" - 100"));
}

// One customer goes through a save that fails midway and then two that succeed. The failure must
// leave no card, charge or credit behind, and the repeated save must not add a second charge.
TEST_F(CustomerScreen, StoreCardRenewalChargesOnceAndFailureLeavesNothing)
{
    AddCustomer(200, "DEVEDOR");
    Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA, VL_PARCELA) VALUES (900, 200, 'N', 80)");
    // With the filter the current row can only be customer 200. The refresh is needed because that
    // customer was inserted after SetUp opened the table.
    table_->SetFilter("COD_CLIENTE=200");
    table_->SetFiltered(true);
    table_->Refresh();
    // One moment is taken for all the saves, so they work from the same clock.
    const double now = rtl::Now();
    // Fills the row as the screen would for a card that expires in 45 days, then saves it as a
    // change. The inject callback runs once the row has been written and may throw to imitate a
    // failure at that point.
    auto save = [&](std::function<void()> inject) {
        table_->Edit();
        table_->FieldByName("TIPO_CLIENTE")->SetAsString("FÍSICA");
        table_->FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
        table_->FieldByName("COD_ESTADO")->SetAsString("31");
        table_->FieldByName("COD_IBGE")->SetAsString("3106200");
        table_->FieldByName("CARTAO_CODIGO")->SetAsString("9001");
        table_->FieldByName("VENC_CARTAO")->SetAsDateTime(rtl::IncDay(rtl::Date(), 45));
        table_->FieldByName("CLI_VL_LIMITE_MENSAL")->SetAsFloat(100);
        R::TSaveContext ctx;
        ctx.IsNew = false;
        ctx.CodeAtStart = 200;
        // Read from the stored row, because the field in table_ already holds the new number 9001.
        // It is true for the failed save and the first good one, and false for the second.
        ctx.HadNoCard = Value("SELECT CARTAO_CODIGO FROM CLIENTES WHERE COD_CLIENTE = 200").toString().isEmpty();
        ctx.Now = now;
        ctx.AfterRowWritten = inject;
        return R::SaveCustomerRow(*table_, db(), ctx);
    };
    // The exception does not escape from the save: its message comes back as the refusal and the
    // table stays in edit, as for any other refusal.
    const R::TSaveResult failed = save([] { throw rtl::Exception("falha simulada"); });
    EXPECT_FALSE(failed.Saved);
    EXPECT_EQ(failed.Refusal, "falha simulada");
    EXPECT_EQ(table_->State(), dsEdit);
    // Drops the entry so that the next call can begin its own Edit on the stored values.
    table_->Cancel();
    EXPECT_EQ(Value("SELECT COALESCE(CARTAO_CODIGO, '') FROM CLIENTES WHERE COD_CLIENTE = 200").toString(), "");
    // The one remaining row is the debt of 80 inserted at the start; the card's charge was undone.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER WHERE COD_CLIENTE = 200"), 1);
    EXPECT_EQ(Value("SELECT COALESCE(CLI_CREDITO, 0) FROM CLIENTES WHERE COD_CLIENTE = 200").toDouble(), 0);

    for (int i = 0; i < 2; ++i) { // the second time the charge is open: nothing more
        const R::TSaveResult r = save(nullptr);
        ASSERT_TRUE(r.Saved) << r.Refusal.toStdString();
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM RECEBER WHERE COD_CLIENTE = 200 AND DESCRICAO = 'VENCIMENTO DO CARTÃO' AND "
                    "VL_PARCELA = 2.95"),
              1);
    // The expiry is 45 days ahead and the charge falls due about a month before it. A month of 28
    // to 31 days gives 14 to 17 days, which the tolerance of 3 around 15 covers.
    EXPECT_NEAR(Value("SELECT DATEDIFF(DAY FROM CURRENT_DATE TO DT_VENCIMENTO) FROM RECEBER WHERE DESCRICAO = "
                      "'VENCIMENTO DO CARTÃO'")
                    .toDouble(),
                15, 3);
    // The credit equals the limit of 100 after both saves; it is not added up to 200.
    EXPECT_EQ(Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 200").toDouble(), 100);
    EXPECT_EQ(Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 900").toString(),
              "N"); // a real debt stays unpaid
}

TEST_F(CustomerScreen, DueDateOfTheCardCharge)
{
    // A fixed day keeps the month lengths the same on every run.
    const double today = rtl::EncodeDate(2026, 3, 10);
    struct Case {
        int expiryDays;
        double dueDays;
    };
    // From 10 March, an expiry on 24 April is charged about 24 March, and one on 13 June about 13
    // April, two months earlier. An expiry on 30 March keeps its own date, while 15 March is too
    // near and moves on to about 15 April. The tolerance is 2 days.
    for (const Case& c : {Case{45, 14}, Case{20, 20}, Case{5, 36}, Case{95, 34}}) {
        SCOPED_TRACE(c.expiryDays);
        EXPECT_NEAR(R::CardChargeDueDate(today + c.expiryDays, today) - today, c.dueDays, 2);
    }
}

// Customers 300 and 302 have a sale and a receivable, so they are kept and made inactive. Customer
// 301 has only an agreed price and a tab, which do not hold it back and go with it.
TEST_F(CustomerScreen, DeleteInactivatesAReferredCustomerAndDeletesAFreeOne)
{
    AddCustomer(300, "COM VENDA", "ATIVO", "COMANDA_NUMERO", {"88"});
    Exec("INSERT INTO CAD_COMANDA (COMANDA_NUMERO, COMANDA_TIPO, COD_CLIENTE) VALUES ('88', 'PRÉ-PAGO', 300)");
    Exec("INSERT INTO CAD_HISTORICO (COD_CLIENTE, HISTORICO_TIPO) VALUES (300, 'VISITA')");
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (1, 300)");
    EXPECT_EQ(R::DeleteOrInactivate(db(), 300), R::TDeleteOutcome::Inactivated);
    AddCustomer(302, "COM RECEBER");
    Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, BO_RECEBIDA) VALUES (901, 302, 'N')");
    EXPECT_EQ(R::DeleteOrInactivate(db(), 302), R::TDeleteOutcome::Inactivated); // refused by the database
    EXPECT_EQ(Value("SELECT CLI_STATUS FROM CLIENTES WHERE COD_CLIENTE = 300").toString(), "INATIVO");
    // Inactivating keeps the customer's history but gives up the tab: its row is deleted and the
    // number on the customer becomes null, which leaves 88 free for someone else.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_HISTORICO WHERE COD_CLIENTE = 300"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_COMANDA WHERE COD_CLIENTE = 300"), 0);
    EXPECT_TRUE(Value("SELECT COMANDA_NUMERO FROM CLIENTES WHERE COD_CLIENTE = 300").isNull());

    AddCustomer(301, "SEM NADA");
    ClientesRules::SetAgreedPrice(db(), 301, 5, 1.5);
    Exec("INSERT INTO CAD_COMANDA (COMANDA_NUMERO, COMANDA_TIPO, COD_CLIENTE) VALUES ('89', 'PRÉ-PAGO', 301)");
    EXPECT_EQ(R::DeleteOrInactivate(db(), 301), R::TDeleteOutcome::Deleted);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CLIENTES WHERE COD_CLIENTE = 301"), 0);
    // Counts cannot be negative, so a sum of 0 proves that both tables are empty for this
    // customer.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CAD_PRECOCLIENTE WHERE COD_CLIENTE = 301") +
                  Count("SELECT COUNT(*) FROM CAD_COMANDA WHERE COD_CLIENTE = 301"),
              0);
}

TEST_F(CustomerScreen, FieldRules)
{
    struct Phone {
        const char* text;
        const char* op;
    };
    // The first two numbers differ only by the extra leading 9 yet belong to different operators,
    // so that digit cannot simply be dropped before the lookup. An unlisted prefix and a number
    // still being typed both give an empty text.
    for (const Phone& p :
         {Phone{"(11)98123-4567", "VIVO"}, Phone{"(11)8123-4567", "TIM"}, Phone{"(11)9212-3456", "CLARO"},
          Phone{"(11)8412-3456", "BRASIL TELECON"}, Phone{"(11)7123-4567", ""}, Phone{"(11)9", ""}}) {
        SCOPED_TRACE(p.text);
        EXPECT_EQ(R::OperatorOf(p.text), QString::fromUtf8(p.op));
    }
    EXPECT_EQ(R::LimitPercent(500, 2000), 25);
    EXPECT_EQ(R::LimitValue(25, 3000), 750);
    // An income of zero gives 0 percent instead of a division by zero.
    EXPECT_EQ(R::LimitPercent(100, 0), 0);
    // 100 of 3000 is 3.333..., and the exact comparison holds only because the result is rounded
    // to two decimals.
    EXPECT_EQ(R::LimitPercent(100, 3000), 3.33);
    // Street types, linking words, numbers and punctuation are dropped, and what is left is put in
    // upper case.
    EXPECT_EQ(R::AddressWords("Rua das Flores, 12 av. Brasil"), QStringList({"FLORES", "BRASIL"}));

    QImage jpeg(1600, 1200, QImage::Format_RGB32);
    jpeg.fill(Qt::blue);
    QImage stored;
    // The result must be readable as BMP whatever the source was. 1600 by 1200 becomes 400 by 300,
    // a quarter of each side, so the proportions are kept.
    ASSERT_TRUE(stored.loadFromData(R::PhotoBitmap(jpeg), "BMP"));
    EXPECT_EQ(stored.size(), QSize(400, 300));
}

TEST_F(CustomerScreen, AddressSearchShowsBlockedCustomersByWord)
{
    AddCustomer(400, "MORADOR UM", "ATIVO", "ENDERECO_RESIDENCIAL, CLI_BLOQUEADO", {"RUA DAS PALMEIRAS", "S"});
    AddCustomer(401, "MORADOR DOIS", "ATIVO", "ENDERECO_RESIDENCIAL", {"AVENIDA BRASIL"});
    TQuery q(&db());
    // The stored address is "RUA DAS PALMEIRAS", so the typed text is not a substring of it. The
    // match is made on the significant word alone.
    ASSERT_TRUE(R::BuildAddressSearch(q, "rua palmeiras"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_TRUE(q.FieldByName("ENDERECO")->AsString().endsWith("MORADOR UM"));
    EXPECT_EQ(q.FieldByName("CLI_BLOQUEADO")->AsString(), "S");
    q.Next();
    EXPECT_TRUE(q.Eof());
    // Nothing is left of this text once the street type and the linking word are dropped, so no
    // search is built and the caller must not open the query.
    EXPECT_FALSE(R::BuildAddressSearch(q, "rua de"));
    // A quote and a semicolon in the typed text are only text to look for: the query still opens
    // and finds nobody.
    ASSERT_TRUE(R::BuildAddressSearch(q, "'; DROP TABLE CLIENTES"));
    q.Open();
    EXPECT_TRUE(q.Eof());
}

// ---- The screen ----------------------------------------------------------------------------

TEST_F(CustomerScreen, TwoStationsShareTheProvisionalCodeAndTheSecondSaveGetsTheNext)
{
    // A connection of its own stands in for the second station; on a shared one the two screens
    // would not compete as they do in use.
    TDatabase second;
    second.Params = t_->Params();
    second.Open();
    TCadClientesF a(nullptr, &db());
    a.ReturnMode = true;
    TCadClientesF b(nullptr, &second);
    b.ReturnMode = true;
    // Both screens are shown before either saves, which is why both receive 1001.
    vcltest::ShowForm(&a);
    vcltest::ShowForm(&b);
    EXPECT_EQ(a.SavedCode, 1001);
    EXPECT_EQ(b.SavedCode, 1001);
    // The first screen saves 1001 as promised. The second finds the code taken and moves to 1002,
    // and its SavedCode, which held the provisional code until then, must follow.
    for (TCadClientesF* f : {&a, &b}) {
        f->tbClientes->FieldByName("NOME_RAZAO")->SetAsString(f == &a ? "PRIMEIRO" : "SEGUNDO");
        f->btnSalvar->Click();
    }
    EXPECT_EQ(a.SavedCustomerCode, 1001);
    EXPECT_EQ(b.SavedCustomerCode, 1002);
    EXPECT_EQ(b.SavedCode, 1002);
    EXPECT_EQ(b.SavedCustomerName, "SEGUNDO");
    EXPECT_FALSE(b.isVisible());
}

TEST_F(CustomerScreen, OpenedForChangeClosesAfterTheSave)
{
    TCadClientesF f(nullptr, &db());
    // Set before the form is shown, so that it opens in edit on this customer instead of starting
    // a new one.
    f.CustomerToEdit = 123;
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbClientes->State(), dsEdit);
    f.tbClientes->FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
    f.tbClientes->FieldByName("TIPO_CLIENTE")->SetAsString("FÍSICA");
    f.tbClientes->FieldByName("COD_ESTADO")->SetAsString("31");
    // Customer 123 is stored without a city, and the save would be refused without one.
    f.tbClientes->FieldByName("COD_IBGE")->SetAsString("3106200");
    f.tbClientes->FieldByName("EMAIL")->SetAsString("a@b.c");
    f.btnSalvar->Click();
    EXPECT_EQ(Value("SELECT EMAIL FROM CLIENTES WHERE COD_CLIENTE = 123").toString(), "a@b.c");
    EXPECT_FALSE(f.isVisible());
}

// A single screen is carried through all the steps, and each starts from the state the last one
// left: a new entry, then customer 101, then customer 123. Moving a step changes what the later
// ones work on.
TEST_F(CustomerScreen, MainTabFieldRules)
{
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbClientes->State(), dsInsert);
    EXPECT_EQ(f.tbClientes->FieldByName("COD_DEPARTAMENTO")->AsInteger(), 2); // the last by name
    EXPECT_EQ(f.tbClientes->FieldByName("CEP_RESIDENCIAL")->AsString(), "30.110-000");
    EXPECT_FALSE(vcltest::SavePng(&f, "cadastro-clientes-inclusao").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(&f));

    // "123" lists customer 123 only.
    vcltest::Type(f.edNome, "123");
    // The search by name waits for a timer after typing; firing it by hand avoids a real delay.
    vcltest::FireTimer(f.Timer1);
    ASSERT_EQ(f.qryBusca->RecordCount(), 1);
    EXPECT_EQ(f.qryBusca->FieldByName("COD_CLIENTE")->AsInteger(), 123);

    // The exact name of another active customer switches to it.
    f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString("ATIVA LTDA");
    // The name is checked when the focus leaves its box, where the typing above had put it. The
    // new entry gives way to the stored customer.
    f.edFantasia->SetFocus();
    EXPECT_EQ(f.tbClientes->State(), dsEdit);
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 101);

    // An invalid CPF is said and kept.
    f.edCpfCnpj->SetFocus();
    f.tbClientes->FieldByName("CPF_CNPJ")->SetAsString("00000000000");
    // Expected dialogs are registered before the action, because the dialog is raised and answered
    // inside the focus change.
    vcltest::ExpectDialog("C.P.F. Inválido");
    f.edRgIe->SetFocus();
    EXPECT_EQ(f.tbClientes->FieldByName("CPF_CNPJ")->AsString(), "00000000000");

    // The duplicate CPF opens the other customer on "Sim".
    Exec("UPDATE CLIENTES SET CPF_CNPJ = '52998224725' WHERE COD_CLIENTE = 123");
    f.edCpfCnpj->SetFocus();
    f.tbClientes->FieldByName("CPF_CNPJ")->SetAsString("52998224725");
    vcltest::ExpectDialog("CPF/CNPJ Já Cadastrado! Deseja abrir o cadastro?", mrYes);
    f.edRgIe->SetFocus();
    EXPECT_EQ(f.tbClientes->FieldByName("COD_CLIENTE")->AsInteger(), 123);

    // A municipality of another state moves the state.
    f.tbClientes->FieldByName("COD_IBGE")->SetAsString("3550308");
    // Only the municipality was assigned; the state follows from it. The next check makes sure
    // that moving the state does not clear the city in turn.
    EXPECT_EQ(f.tbClientes->FieldByName("COD_ESTADO")->AsString(), "35");
    EXPECT_EQ(f.tbClientes->FieldByName("COD_IBGE")->AsString(), "3550308");

    // Income and limit.
    f.tbClientes->FieldByName("CLI_RENDA_MENSAL")->SetAsFloat(2000);
    f.edLimite->SetFocus();
    f.tbClientes->FieldByName("CLI_VL_LIMITE_MENSAL")->SetAsFloat(500);
    f.edDescMax->SetFocus();
    // 500 of an income of 2000 is 25 percent, worked out on leaving the limit box.
    EXPECT_EQ(f.tbClientes->FieldByName("CLI_PC_LIMITE_MENSAL")->AsFloat(), 25);
    f.tbClientes->FieldByName("CLI_RENDA_MENSAL")->SetAsFloat(3000);
    // The box has to be entered and left for the new income to take effect. The 25 percent is kept
    // and the value is recalculated: 25 percent of 3000 is 750.
    f.edRenda->SetFocus();
    f.edCartao->SetFocus();
    EXPECT_EQ(f.tbClientes->FieldByName("CLI_VL_LIMITE_MENSAL")->AsFloat(), 750);

    // The photo from a JPEG file.
    QTemporaryDir dir;
    QImage big(1600, 1200, QImage::Format_RGB32);
    big.fill(Qt::red);
    ASSERT_TRUE(big.save(dir.filePath("foto.jpg"), "JPG"));
    ASSERT_TRUE(f.LoadPhotoFromFile(dir.filePath("foto.jpg")));
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(f.tbClientes->FieldByName("CLI_FOTO")->AsBytes(), "BMP"));
    EXPECT_EQ(stored.size(), QSize(400, 300));
    EXPECT_EQ(f.tbClientes->FieldByName("TEM_FOTO")->AsString(), "SIM");

    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f.btnCancelar->Click();
    EXPECT_EQ(f.tbClientes->State(), dsBrowse);
    EXPECT_FALSE(f.edCelular->isEnabled());
    EXPECT_FALSE(f.edNome->isEnabled());
    EXPECT_FALSE(vcltest::SavePng(&f, "cadastro-clientes-consulta").isEmpty());
    EXPECT_TRUE(testsupport::NoLayoutFaults(&f));
}

TEST_F(CustomerScreen, SupervisorPasswordToggleTheBlockBox)
{
    // The password is stored as a hash. The second case differs from it only in letter case and is
    // refused, so the comparison is case sensitive.
    Exec("UPDATE USUARIOS SET SENHA = ? WHERE LOGIN = 'ADM'", {dbsecurity::HashPassword("Segredo1")});
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    struct Case {
        const char* typed;
        const char* dialog;
        const char* blocked;
    };
    for (const Case& c :
         {Case{"errada", "SENHA INVÁLIDA!", ""}, Case{"SEGREDO1", "SENHA INVÁLIDA!", ""}, Case{"Segredo1", "", "S"}}) {
        SCOPED_TRACE(c.typed);
        // Takes the focus away first, because the password is asked for on entering the block box
        // and each case needs a fresh entry.
        f.edNome->SetFocus();
        vcltest::ExpectInput("Senha master", c.typed);
        // An empty text means that no dialog is expected, which is the case of the right password.
        if (*c.dialog) vcltest::ExpectDialog(QString::fromUtf8(c.dialog));
        f.chkBloquear->SetFocus();
        EXPECT_EQ(f.tbClientes->FieldByName("CLI_BLOQUEADO")->AsString(), QString::fromUtf8(c.blocked));
    }
}

} // namespace

namespace {

TEST_F(CustomerScreen, SellerHolderAndOperatorOnTheScreen)
{
    Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (7, 'VENDEDOR SETE')");
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString("NOVO CLIENTE");
    // The callback plays the user inside the modal search: it checks that the typed letter was
    // carried over, then sets the code and name the screen reads back.
    vcltest::ExpectModal<TcadBuscaMotoristaF>([](TcadBuscaMotoristaF& m) {
        EXPECT_TRUE(m.SellersMode);
        EXPECT_EQ(m.suiEdit1->Text(), "V");
        m.EmployeeCode = 7;
        m.EmployeeName = "VENDEDOR SETE";
    });
    vcltest::Type(f.edVendedor, "V");
    EXPECT_EQ(f.edVendedor->Text(), "VENDEDOR SETE");
    vcltest::ExpectModal<TcadBuscaClienteF>([](TcadBuscaClienteF& m) {
        EXPECT_TRUE(m.PrefixSearch);
        m.CustomerCode = 101;
        m.CustomerName = "ATIVA LTDA";
    });
    vcltest::Type(f.edConvenio, "A");
    EXPECT_EQ(f.tbClientes->FieldByName("CLI_CODIGO_CONVENIO")->AsInteger(), 101);

    vcltest::Type(f.edCelular, "11981234567");
    EXPECT_EQ(f.edCelular->Text(), "(11)98123-4567");
    // The handler is called directly to imitate leaving the box; the operator is derived from the
    // formatted number.
    f.edCelularExit(f.edCelular);
    EXPECT_EQ(f.tbClientes->FieldByName("PRESTADORA")->AsString(), "VIVO");
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    f.btnSalvar->Click();
    // Looked up by name, as after the save the screen already stands on the next customer.
    const int code = Value("SELECT COD_CLIENTE FROM CLIENTES WHERE NOME_RAZAO = 'NOVO CLIENTE'").toInt();
    EXPECT_EQ(Value("SELECT COD_FUNCIONARIO FROM CLIENTES WHERE COD_CLIENTE = ?", {code}).toInt(), 7);
    EXPECT_EQ(Value("SELECT CELULAR FROM CLIENTES WHERE COD_CLIENTE = ?", {code}).toString(), "(11)98123-4567");
    EXPECT_EQ(f.tbClientes->State(), dsInsert); // the next customer
}

// A CPF or CNPJ that fails its check digits, or repeats one digit, is said on leaving the field
// and refuses the save; a good one saves.
TEST_F(CustomerScreen, InvalidDocumentsAreNotSaved)
{
    // The numbers ending in 24 and 82 are the two good ones with the last digit off by one. For
    // 529.982.247 the weighted sums are 295 and 347; ten times each, modulo 11, gives the check
    // digits 2 and 5. The accepted cases also show that a number may be typed with or without
    // punctuation.
    struct Case {
        const char* kind;
        const char* typed;
        const char* refusal; // empty: saved
    } cases[] = {
        {"FÍSICA", "111.111.111-11", "C.P.F. Inválido"}, // the check digits work out
        {"FÍSICA", "52998224724", "C.P.F. Inválido"},
        {"JURÍDICA", "11.111.111/1111-11", "C.N.P.J. Inválido"},
        {"JURÍDICA", "11222333000182", "C.N.P.J. Inválido"},
        {"FÍSICA", "529.982.247-25", ""},
        {"JURÍDICA", "11222333000181", ""},
    };
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A name of its own for each case lets the count below tell whether that very entry was
        // stored.
        const QString name = QString("CLIENTE DOC %1").arg(++n);
        f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString(name);
        f.tbClientes->FieldByName("TIPO_CLIENTE")->SetAsString(QString::fromUtf8(c.kind));
        f.tbClientes->FieldByName("COD_ESTADO")->SetAsString("31");
        f.tbClientes->FieldByName("COD_IBGE")->SetAsString("3106200");
        f.edCpfCnpj->SetFocus();
        f.tbClientes->FieldByName("CPF_CNPJ")->SetAsString(c.typed);
        if (*c.refusal) vcltest::ExpectDialog(QString::fromUtf8(c.refusal));
        f.edRgIe->SetFocus();
        // A bad number is reported twice: once on leaving the field and again when F4 tries to
        // save.
        vcltest::ExpectDialog(*c.refusal ? QString::fromUtf8(c.refusal) : QString("Registro Salvo com Sucesso!"));
        vcltest::PressKey(f.edRgIe, VK_F4);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM CLIENTES WHERE NOME_RAZAO = ?", {name}), *c.refusal ? 0 : 1);
        if (*c.refusal) {
            EXPECT_EQ(f.tbClientes->State(), dsInsert); // the entry is kept for a correction
            EXPECT_EQ(f.tbClientes->FieldByName("CPF_CNPJ")->AsString(), c.typed);
            EXPECT_TRUE(f.edCpfCnpj->Focused()); // the cursor is back on the document
            // The focus is on the document, and leaving it checks the number, so the bad one is
            // removed before the next entry starts.
            f.tbClientes->FieldByName("CPF_CNPJ")->Clear();
            f.btnNovoClick(nullptr);
        }
    }
}

// Closing with a customer typed but not saved asks; "Não" drops the entry, an untouched new
// customer closes at once, and a change of a stored one asks too.
TEST_F(CustomerScreen, ClosingWithAnUnsavedCustomerAsks)
{
    const QString question = "Deseja salvar as alterações?";
    {
        TCadClientesF f(nullptr, &db());
        vcltest::ShowForm(&f);
        // The defaults filled in for a new customer do not count as changes, so no question is
        // expected here.
        f.close();
        EXPECT_FALSE(f.isVisible());
    }
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::Type(f.edFantasia, "MARIA");
    vcltest::ExpectDialog(question, mrCancel);
    f.close();
    EXPECT_TRUE(f.isVisible());
    vcltest::ExpectDialog(question, mrNo);
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CLIENTES WHERE FANTASIA = 'MARIA'"), 0);

    TCadClientesF g(nullptr, &db());
    vcltest::ShowForm(&g);
    g.OpenForChange(123);
    g.close(); // nothing changed yet
    EXPECT_FALSE(g.isVisible());
    vcltest::ShowForm(&g);
    g.OpenForChange(123);
    vcltest::Type(g.edFantasia, "CENTO E VINTE E TRES");
    // "Sim" with a refused save keeps the screen and the entry.
    vcltest::ExpectDialog(question, mrYes);
    // Answering yes runs the normal save, so its refusal appears as a second dialog, and the close
    // is abandoned with the typed name kept.
    vcltest::ExpectDialog("Favor informar a cidade!");
    g.close();
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.tbClientes->State(), dsEdit);
    g.tbClientes->FieldByName("COD_ESTADO")->SetAsString("31");
    g.tbClientes->FieldByName("COD_IBGE")->SetAsString("3106200");
    vcltest::ExpectDialog(question, mrYes);
    // A stored customer is confirmed with a different text from a new one, which gets "Registro
    // Salvo com Sucesso!".
    vcltest::ExpectDialog("Registro Alterado com Sucesso!");
    g.close();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(Value("SELECT FANTASIA FROM CLIENTES WHERE COD_CLIENTE = 123").toString(), "CENTO E VINTE E TRES");
}

TEST_F(CustomerScreen, DeleteFromTheScreenAndEscapeInBrowse)
{
    AddCustomer(500, "PARA EXCLUIR", "ATIVO", "TIPO_CLIENTE, COD_DEPARTAMENTO", {"FÍSICA", 1});
    TCadClientesF f(nullptr, &db());
    f.CustomerToEdit = 500;
    vcltest::ShowForm(&f);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    f.btnExcluir->Click();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM CLIENTES WHERE COD_CLIENTE = 500"), 0);
    // The deletion alone does not end the entry: cancelling still asks. Only then is the save
    // button disabled, and Escape closes the screen.
    vcltest::ExpectDialog("Tem certeza que deseja Cancelar?", mrYes);
    f.btnCancelar->Click();
    EXPECT_FALSE(f.btnSalvar->Enabled());
    Word key = VK_ESCAPE;
    f.FormKeyDown(&f, key, TShiftState());
    EXPECT_FALSE(f.isVisible());
}

} // namespace

namespace {

TEST_F(CustomerScreen, NeighbourhoodSearch)
{
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    f.tbClientes->FieldByName("NOME_RAZAO")->SetAsString("MORADOR DO CENTRO");
    vcltest::Type(f.edBairroBusca, "XYZ");
    vcltest::ExpectDialog("Favor cadastrar o bairro clicando em novo!");
    // Leaving the box with a text that matches no neighbourhood shows the message and empties the
    // box, so no unknown name stays on the screen.
    f.edBairroBuscaExit(f.edBairroBusca);
    EXPECT_EQ(f.edBairroBusca->Text(), "");

    f.edNumero->SetFocus();
    vcltest::Type(f.edBairroBusca, "CENT");
    EXPECT_TRUE(f.gridBairro->Visible());
    // The city was never set here: the search uses the company's, to which the only seeded
    // neighbourhood belongs.
    EXPECT_EQ(f.qryBairro->RecordCount(), 1);
    Word enter = VK_RETURN;
    // The first Enter moves from the box to the list; the second, in the list, picks the row.
    f.edBairroBusca->OnKeyDown(f.edBairroBusca, enter, TShiftState());
    EXPECT_TRUE(f.gridBairro->Focused());
    // Key handlers take the key by reference and may clear it, so it is set again before being
    // reused.
    enter = VK_RETURN;
    f.gridBairro->OnKeyDown(f.gridBairro, enter, TShiftState());
    EXPECT_EQ(f.edBairroBusca->Text(), "CENTRO");
    vcltest::ExpectDialog("Registro Salvo com Sucesso!");
    f.btnSalvar->Click();
    // The box shows only the name; the customer row stores the code of the neighbourhood picked.
    EXPECT_EQ(Value("SELECT BAIRRO_CODIGO FROM CLIENTES WHERE NOME_RAZAO = 'MORADOR DO CENTRO'").toInt(), 1);

    // Without a municipality the search cannot run.
    f.tbClientes->FieldByName("COD_IBGE")->Clear();
    vcltest::ExpectDialog("Favor informar uma cidade!");
    // The missing city is reported on entering the box, before anything is typed.
    f.edBairroBusca->OnEnter(f.edBairroBusca);
}

} // namespace
