// The customer lookup on a real database: which customers each typed text finds within the
// caller's restrictions, the club-card rules, the holder's dependants, choosing, and the phones
// and card passwords kept from users and callers.

#include "PeopleFixture.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "people/ClientesRules.h"
#include "people/cadBuscaClienteU.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "tests/support/Station.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

// Walks the whole result and sorts the codes, so that the expected lists do not depend on the
// order of the grid. The query is left past its last row, so a test that reads the current row
// must not call this first.
QList<int> CodesOf(TcadBuscaClienteF& f)
{
    QList<int> codes;
    for (f.qryBusca->First(); !f.qryBusca->Eof(); f.qryBusca->Next())
        codes << f.qryBusca->FieldByName("COD_CLIENTE")->AsInteger();
    std::sort(codes.begin(), codes.end());
    return codes;
}

class CustomerLookup : public PeopleTest {
protected:
    void SetUp() override
    {
        PeopleTest::SetUp();
        AddLookupCustomers();
    }
    // Runs one search on a new form. The restrictions and the text are set before the form is
    // shown, as a caller does it, and the search timer is fired by hand so that no test waits for
    // it. The codes are copied out before the form is destroyed.
    QList<int> Search(const QString& text, const std::function<void(TcadBuscaClienteF&)>& setup = {})
    {
        TcadBuscaClienteF f(nullptr, &db());
        if (setup) setup(f);
        f.suiEdit1->SetText(text);
        vcltest::ShowForm(&f);
        vcltest::FireTimer(f.Timer1);
        return CodesOf(f);
    }
};

// Typed quotes are plain text: D'AVILA finds customer 11, and a quoted condition finds nobody
// instead of everybody.
TEST_F(CustomerLookup, PatternsFindTheirCustomersAmongActiveOnesOnly)
{
    struct Case {
        const char* text;
        QList<int> codes;
    };
    const Case cases[] = {
        // card code, comanda and passport starts, customer 12, a document containing 12, name,
        // trade name and contract starts; not HELENA 12 (two characters make a prefix), not the
        // inactive holder of card 12.
        {"12", {1, 2, 3, 4, 6, 7, 8, 12}},
        // Leading zeros are dropped for passports and comandas; 012 is also customer 12.
        {"012", {2, 3, 12}},
        {"JOSE", {12}},
        {"HELENA", {9}},
        {"D'AVILA", {11}},
        {"' OR 1=1 --", {}},
        {"A", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Search(QString::fromUtf8(c.text)), c.codes);
    }
}

TEST_F(CustomerLookup, ALoneSpaceIsEmptiedAndListsEveryoneWithinTheRestrictions)
{
    TcadBuscaClienteF f(nullptr, &db());
    f.CustomersOnly = true;
    vcltest::ShowForm(&f);
    // The space goes in through the typing helper and is already gone before the timer fires; the
    // search then runs on an empty text, which leaves only the restriction to narrow the list.
    vcltest::Type(f.suiEdit1, " ");
    EXPECT_EQ(f.suiEdit1->Text(), "");
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(CodesOf(f), (QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 11, 12})); // 6 is a supplier only
    vcltest::SavePng(&f, "busca-clientes");
}

TEST_F(CustomerLookup, RestrictionsHoldWhateverAlternativeMatches)
{
    // The text 12 matches through several alternatives, and without restrictions it finds supplier
    // 6 too. The restriction must apply to all the alternatives together: if it were tied to one
    // of them, 6 would come back through another.
    EXPECT_EQ(Search("12", [](TcadBuscaClienteF& f) { f.CustomersOnly = true; }), (QList<int>{1, 2, 3, 4, 7, 8, 12}));
    EXPECT_EQ(Search("12", [](TcadBuscaClienteF& f) { f.SuppliersOnly = true; }), (QList<int>{6}));
    EXPECT_EQ(Search("IRM", [](TcadBuscaClienteF& f) { f.CustomersOnly = true; }), (QList<int>{}));
    // A prefix search finds names that start with the text only.
    EXPECT_EQ(Search("DIAS"), (QList<int>{3}));
    // DIAS stands inside customer 3's name and not at its start, so the same text finds 3 in a
    // normal search and nobody in a prefix search.
    EXPECT_EQ(Search("DIAS", [](TcadBuscaClienteF& f) { f.PrefixSearch = true; }), (QList<int>{}));
}

TEST_F(CustomerLookup, TypedWildcardsAccentsAndLongTextsMatchAsInTheRecord)
{
    AddCustomer(13, "BAR ☕ CENTRAL"); // a character folding keeps, written in several bytes
    AddCustomer(14, "ÂNGELA MÜLLER", "ATIVO", "FANTASIA", {"CAFÉ ÇÃO"});
    AddCustomer(15, "ATACADO NORTE", "ATIVO", "CPF_CNPJ", {"12345678000199"});
    struct Case {
        const char* text;
        QList<int> codes;
    };
    // An underscore stands for one character, even one of several bytes such as the cup, and a
    // percent sign for a stretch of them. Accents are ignored on both sides: JOSÉ and JOS_ find
    // customer 12, and CAFE CAO finds the trade name CAFÉ ÇÃO. The long row of Ç takes two bytes a
    // letter in UTF-8, so it is twice as long in bytes as in characters. CA has two characters and
    // is a prefix, so ATACADO, which has it in the middle, is not found.
    const Case cases[] = {
        // Longer than a comanda, a card code or a contract: those match nothing, the rest still does.
        {"12345678000199", {15}},
        {"123456789012345678901234567890123456789012345678901234567890", {}},
        {"ÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇÇ", {}},
        {"BAR _ CENTRAL", {13}},
        {"☕ C", {13}},
        {"BAR%TRAL", {13}},
        {"JOSÉ", {12}},
        {"JOS_ DA", {12}},
        {"_NGELA", {14}},
        {"MULLER", {14}},
        {"CAFE CAO", {14}},
        {"CA", {3, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Search(QString::fromUtf8(c.text)), c.codes);
    }
}

// The changes are plain SQL and do not pass through the customer screen, so the search has to
// follow the table itself, whoever writes to it.
TEST_F(CustomerLookup, SearchFollowsEverySaveOfTheRecord)
{
    AddCustomer(20, "RENATO NOVO", "ATIVO", "CPF_CNPJ", {"11122233344"});
    struct Step {
        const char* change;
        const char* text;
        bool suppliers;
        QList<int> codes;
    };
    // The steps build on each other and must keep their order. After the change to RENATA VELHA
    // the text RENATO finds nobody and RENATA finds 20; when the code becomes 21, the same text
    // gives 21, and after the delete nothing. An empty change repeats the search on the row as the
    // step before left it.
    const Step steps[] = {
        {"", "RENATO", false, {20}},
        {"", "22233", false, {20}},
        {"UPDATE CLIENTES SET NOME_RAZAO = 'RENATA VELHA' WHERE COD_CLIENTE = 20", "RENATO", false, {}},
        {"", "RENATA", false, {20}},
        {"UPDATE CLIENTES SET CPF_CNPJ = '99988877766' WHERE COD_CLIENTE = 20", "22233", false, {}},
        {"", "88877", false, {20}},
        {"UPDATE CLIENTES SET CLI_STATUS = 'INATIVO' WHERE COD_CLIENTE = 20", "RENATA", false, {}},
        {"UPDATE CLIENTES SET CLI_STATUS = 'ATIVO' WHERE COD_CLIENTE = 20", "RENATA", false, {20}},
        {"", "RENATA", true, {}},
        {"UPDATE CLIENTES SET CLI_FOR_SN = 'S' WHERE COD_CLIENTE = 20", "RENATA", true, {20}},
        {"UPDATE CLIENTES SET COD_CLIENTE = 21 WHERE COD_CLIENTE = 20", "RENATA", false, {21}},
        {"DELETE FROM CLIENTES WHERE COD_CLIENTE = 21", "RENATA", false, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.change) + " / " + step.text);
        // Tests the first character, so a step with an empty text runs no SQL.
        if (*step.change) Exec(QString::fromUtf8(step.change));
        EXPECT_EQ(Search(QString::fromUtf8(step.text), [&](TcadBuscaClienteF& f) { f.SuppliersOnly = step.suppliers; }),
                  step.codes);
    }
}

TEST_F(CustomerLookup, ValidCardOnlyKeepsCardsExpiredUpToNinetyDaysAndCustomersWithoutCard)
{
    // The two customers stand on either side of the limit: a card 90 days past its date is still
    // listed, one 91 days past is not.
    AddCustomer(13, "MARCIA EXPIROU HA 90");
    AddCard(13, "5000", Day(-90));
    AddCustomer(14, "NELSON EXPIROU HA 91");
    AddCard(14, "5001", Day(-91));
    // The text is empty, so apart from the rule that customers be active, only the card rule
    // decides who is listed.
    const QList<int> codes = Search("", [](TcadBuscaClienteF& f) { f.ValidCardOnly = true; });
    EXPECT_TRUE(codes.contains(13));
    EXPECT_FALSE(codes.contains(14));
    EXPECT_TRUE(codes.contains(1));  // no card
    EXPECT_TRUE(codes.contains(3));  // valid card
    EXPECT_FALSE(codes.contains(8)); // contract card expired 200 days ago
}

TEST_F(CustomerLookup, HolderCodeListsDependantsOrSaysThereAreNone)
{
    AddCustomer(16, "PEDRO TITULAR");
    AddCustomer(17, "QUEILA DEPENDENTE");
    AddCustomer(18, "RAFAEL DEPENDENTE");
    AddCustomer(19, "SERGIO TITULAR");
    AddCustomer(20, "TANIA DEPENDENTE");
    AddDependant(16, 17);
    AddDependant(16, 18);
    AddDependant(19, 20);
    // The holder is not part of the list: 16 gives 17 and 18, without 16.
    EXPECT_EQ(Search("", [](TcadBuscaClienteF& f) { f.HolderCode = "16"; }), (QList<int>{17, 18}));
    // The single dependant of 19 and the text abc, which is no code, lead to the same dialog and
    // to a closed form with no choice.
    for (const char* holder : {"19", "5", "abc"}) {
        SCOPED_TRACE(holder);
        TcadBuscaClienteF f(nullptr, &db());
        f.HolderCode = holder;
        vcltest::ShowForm(&f);
        // The dialog opens while the timer's handler runs, so the answer has to be registered
        // before the timer is fired.
        vcltest::ExpectDialog("Não foi encontrado dependentes!");
        vcltest::FireTimer(f.Timer1);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.CustomerCode, -1);
    }
}

// A caller may keep one form and show it twice, first to choose the holder and then to list the
// holder's dependants.
TEST_F(CustomerLookup, SecondShowOfTheSameInstanceKeepsTheHolderWithoutAChoice)
{
    AddCustomer(16, "PEDRO TITULAR");
    AddCustomer(17, "QUEILA DEPENDENTE");
    AddCustomer(18, "RAFAEL DEPENDENTE");
    AddDependant(16, 17);
    AddDependant(16, 18);
    TcadBuscaClienteF f(nullptr, &db());
    f.suiEdit1->SetText("PEDRO");
    vcltest::ShowForm(&f);
    vcltest::FireTimer(f.Timer1);
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    // The holder code below is made from this result, so the test stops here if the first choice
    // failed.
    ASSERT_EQ(f.CustomerCode, 16);

    f.HolderCode = QString::number(f.CustomerCode);
    f.suiEdit1->SetText("");
    vcltest::ShowForm(&f);
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(CodesOf(f), (QList<int>{17, 18}));
    vcltest::PressKey(f.suiEdit1, VK_ESCAPE);
    EXPECT_FALSE(f.isVisible());
    // Escape leaves the code of the first choice in place. The second show does not set it back to
    // -1, so on a form that is shown again this value alone does not tell that something was
    // chosen.
    EXPECT_EQ(f.CustomerCode, 16);
}

TEST_F(CustomerLookup, ChoosingFillsTheResultsWithTheClubCardAndItsCredit)
{
    // The column names and the values are paired by position.
    AddCustomer(15, "OTAVIO PASSAPORTE 9", "ATIVO", "CLI_CREDITO, DT_NASCIMENTO, EMAIL, CPF_CNPJ, RG_IE",
                {20.0, "1990-07-04", "otavio@exemplo.com.br", "12345678909", "MG-12.345"});
    AddCard(15, "9876", "2025-03-05");
    TcadBuscaClienteF f(nullptr, &db());
    f.suiEdit1->SetText("OTAVIO");
    vcltest::ShowForm(&f);
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(f.lblCredito->Caption(), "CRÉDITO DISP.: 20,00");
    // The parts are joined with " - " and an empty part keeps its separator, so a name followed by
    // four empty parts ends in four dashes.
    EXPECT_EQ(f.lblInfo->Caption(), "OTAVIO PASSAPORTE 9 -  -  -  - ");
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.CustomerCode, 15);
    // Card number and expiry in one text: 2025-03-05 is written day first with a two-digit year,
    // while the birth date below keeps four digits.
    EXPECT_EQ(f.ClubCardText, "9876 Val:05/03/25");
    EXPECT_EQ(f.Credit, rtl::Currency(15));
    EXPECT_EQ(f.BirthDate, "04/07/1990");
    EXPECT_EQ(f.TaxId, "12345678909");
    EXPECT_EQ(f.IdDocument, "MG-12.345");
    EXPECT_EQ(f.Email, "otavio@exemplo.com.br");
    EXPECT_TRUE(f.qryBusca->Active()); // callers read the row after the dialog closed
    EXPECT_EQ(f.qryBusca->FieldByName("COD_CLIENTE")->AsInteger(), 15);
}

TEST_F(CustomerLookup, EnterBeforeTheTimerChoosesTheSingleRowTheSearchReturns)
{
    TcadBuscaClienteF f(nullptr, &db());
    vcltest::ShowForm(&f);
    vcltest::Type(f.suiEdit1, "JOSE");
    vcltest::PressKey(f.suiEdit1, VK_RETURN);
    // Enter only leaves a request behind, because the rows for JOSE have not been fetched yet. The
    // search started by the timer returns a single row and completes the choice.
    EXPECT_EQ(f.CustomerCode, -1);
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(f.CustomerCode, 12);
    EXPECT_EQ(f.CustomerName, "JOSÉ DA SILVA");

    TcadBuscaClienteF g(nullptr, &db());
    vcltest::ShowForm(&g);
    vcltest::Type(g.suiEdit1, "JOSE");
    vcltest::FireTimer(g.Timer1);
    EXPECT_EQ(g.CustomerCode, -1); // no Enter: the list waits for a choice
    EXPECT_TRUE(g.isVisible());
}

TEST_F(CustomerLookup, EmptyResultClosesWithoutAChoiceAndNewStaysDisabledUntilTheScreenExists)
{
    TcadBuscaClienteF f(nullptr, &db());
    f.suiEdit1->SetText("NINGUEM COM ESTE NOME");
    vcltest::ShowForm(&f);
    vcltest::FireTimer(f.Timer1);
    EXPECT_FALSE(f.suiButton1->Enabled());
    // Enter on an empty grid has no row to take: the form closes, the code stays -1 and the credit
    // stays zero.
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.CustomerCode, -1);
    EXPECT_EQ(f.Credit, rtl::Currency());
    EXPECT_FALSE(f.isVisible());
}

// A logged-in station: the rights of the user decide whether phones are shown.
class CustomerPhones : public CustomerLookup {
protected:
    // The order matters. The base creates the database first, because the station's configuration
    // holds its path; the home variable and the configuration must be in place before TdadosF is
    // built on the work folder. The global dadosF only points to the object, which dados_ owns.
    void SetUp() override
    {
        CustomerLookup::SetUp();
        home_ = dir_.path() + "/home";
        work_ = dir_.path() + "/work";
        QDir().mkpath(home_);
        QDir().mkpath(work_);
        qputenv("MIRAV_HOME", home_.toUtf8());
        WriteStationConfig(work_, t_->Path());
        dados_ = std::make_unique<TdadosF>(work_);
        dadosF = dados_.get();
    }
    // The keypad hook is reset first, since it can hold references to variables of the finished
    // test. The global pointer is cleared before its object is destroyed, and the database goes
    // last, after the object that uses it.
    void TearDown() override
    {
        PrincipalHooks::Reset();
        dadosF = nullptr;
        dados_.reset();
        CustomerLookup::TearDown();
    }
    // The right is written before the user is opened, so that the user's row is read with the new
    // value.
    void LogIn(const QString& phoneRight)
    {
        Exec("UPDATE USUARIOS SET USUARIOS_TELEFONE_VER = ? WHERE LOGIN = 'ADM'", {phoneRight});
        dadosF->OpenUsuarios("ADM");
    }
    QTemporaryDir dir_;
    QString home_, work_;
    std::unique_ptr<TdadosF> dados_;
};

TEST_F(CustomerPhones, HiddenFromAUserWithoutTheRightUntilTheKeypadGrantsThem)
{
    LogIn("N");
    QStringList asked;
    PrincipalHooks::Keypad() = [&](const QString& permission, const QString& action) {
        asked << permission + "/" + action;
        // The hook answers true to refuse. At the first call the list holds one entry, which gives
        // true and keeps the phones hidden; at the second it holds two, which gives false and
        // shows them.
        return asked.size() == 1; // the first request is refused, the second granted
    };
    TcadBuscaClienteF f(nullptr, &db());
    f.suiEdit1->SetText("ANA PAULA");
    vcltest::ShowForm(&f);
    vcltest::FireTimer(f.Timer1);
    EXPECT_FALSE(f.suiDBGrid1->Columns(5)->Visible());
    EXPECT_TRUE(f.suiButton2->Visible());
    // Hiding the column is not enough: callers read this query after the dialog closes, so the
    // phone must be missing from the row too.
    EXPECT_TRUE(f.qryBusca->FieldByName("TELEFONE")->IsNull());

    vcltest::Press(f.suiButton2);
    EXPECT_FALSE(f.PhonesVisible());
    EXPECT_TRUE(f.qryBusca->FieldByName("TELEFONE")->IsNull());
    vcltest::Press(f.suiButton2);
    // Both presses must ask for the same right and the same action, and nothing else may have
    // asked.
    EXPECT_EQ(asked, QStringList(2, "USUARIOS_TELEFONE_VER/VER TELEFONE CLIENTE"));
    EXPECT_TRUE(f.suiDBGrid1->Columns(5)->Visible());
    EXPECT_EQ(f.qryBusca->FieldByName("TELEFONE")->AsString(), "(11)99999-0001");
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.Phone, "(11)99999-0001");
}

TEST_F(CustomerPhones, ShownToAUserWithTheRightMobileFirst)
{
    LogIn("S");
    TcadBuscaClienteF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_TRUE(f.suiDBGrid1->Columns(5)->Visible());
    EXPECT_FALSE(f.suiButton2->Visible());
    f.suiEdit1->SetText("BRUNO");
    vcltest::FireTimer(f.Timer1);
    vcltest::PressKey(f.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(f.Phone, "(11)3333-0002"); // no mobile: the home phone

    TcadBuscaClienteF g(nullptr, &db());
    // The form was built while the user still had the right and is shown after it was taken away.
    // The phone comes back empty, so what counts is the right at the time of use and not at
    // construction.
    LogIn("N");
    g.suiEdit1->SetText("ANA PAULA");
    vcltest::ShowForm(&g);
    vcltest::FireTimer(g.Timer1);
    vcltest::PressKey(g.suiDBGrid1, VK_RETURN);
    EXPECT_EQ(g.CustomerCode, 1);
    EXPECT_EQ(g.Phone, "");
}

TEST_F(CustomerLookup, TheStoredCardPasswordNeverLeavesTheRecord)
{
    ClientesRules::SetCardPassword(db(), 1, "4321");
    const QString stored = Value("SELECT CARTAO_SENHA FROM CLIENTES WHERE COD_CLIENTE = 1").toString();
    // The column holds an Argon2id hash in its usual text form, which names the algorithm at the
    // start, and not the typed 4321.
    EXPECT_TRUE(stored.startsWith("$argon2id$"));
    TcadBuscaClienteF f(nullptr, &db());
    f.suiEdit1->SetText("ANA PAULA");
    vcltest::ShowForm(&f);
    vcltest::FireTimer(f.Timer1);
    EXPECT_EQ(f.qryBusca->FindField("CARTAO_SENHA"), nullptr);
    // Looks for the value as well as the name, so that the hash would also be noticed under
    // another column name.
    for (int i = 0; i < f.qryBusca->FieldCount(); ++i) EXPECT_NE(f.qryBusca->Fields(i)->AsString(), stored);

    EXPECT_TRUE(ClientesRules::VerifyCardPassword(db(), 1, "4321"));
    EXPECT_FALSE(ClientesRules::VerifyCardPassword(db(), 1, "1234"));
    // An empty entry is refused although the customer has a password, and below, customer 2 is
    // refused because none was ever set.
    EXPECT_FALSE(ClientesRules::VerifyCardPassword(db(), 1, ""));
    EXPECT_FALSE(ClientesRules::VerifyCardPassword(db(), 2, "4321")); // a card without a password
    // An empty password removes the stored one: the column becomes null and does not hold the hash
    // of an empty text.
    ClientesRules::SetCardPassword(db(), 1, "");
    EXPECT_TRUE(Value("SELECT CARTAO_SENHA FROM CLIENTES WHERE COD_CLIENTE = 1").isNull());
}

} // namespace
