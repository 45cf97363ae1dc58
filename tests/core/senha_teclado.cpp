#include "CoreFixture.h"
#include "core/SenhaTecladoRules.h"
#include "core/SenhaTecladoU.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/support/EventWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// Keys 7 - 3, 0 - 9, 5 - 1, 2 - 8, 4 - 6.
const QString kDeal = "7309512846";

class Keypad : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        dadosF->UserCode = 2;
        deals = {kDeal};
        SenhaTecladoRules::Dealer() = [this] {
            const QString d = deals.front();
            if (deals.size() > 1) deals.pop_front();
            return d;
        };
        SenhaTecladoRules::Clock() = [this] { return now; };
    }
    void TearDown() override
    {
        form.reset();
        SenhaTecladoRules::Dealer() = nullptr;
        SenhaTecladoRules::Clock() = nullptr;
        vcltest::TScreenTest::TearDown();
    }
    // A user whose password is kept as the screen keeps it: SENHA and, for 1 to 8 digits, SENHA_TECLADO.
    void AddUser(int code, const QString& login, const QString& password, const QString& rightColumn = {},
                 const QString& supervisor = "N", double discount = 0, const QString& status = "ATIVO")
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, SENHA_TECLADO, STATUS, SUPERVISOR, DESCONTO_MAXIMO) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {code, login, dbsecurity::HashPassword(password),
                 dbsecurity::KeypadEligible(password) ? QVariant(dbsecurity::HashKeypadPassword(password)) : QVariant(),
                 status, supervisor, discount});
        if (!rightColumn.isEmpty())
            st.Exec(QString("UPDATE USUARIOS SET %1 = 'S' WHERE CODIGO = ?").arg(rightColumn), {code});
    }
    TSenhaTecladoF* Show(const QString& permission, double discount = 0)
    {
        form = std::make_unique<TSenhaTecladoF>();
        form->Permission = permission;
        form->DiscountPercent = discount;
        form->RequestText = "DESCONTO EXCEDIDO PDV";
        vcltest::ShowForm(form.get());
        return form.get();
    }
    void PressKeys(const QString& keys)
    {
        for (QChar k : keys) vcltest::Press(form->findChild<TButton*>(QString("suiButton%1").arg(k)));
    }
    int LogRows() { return st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_TIPO = 'AUTORIZACAO'").toInt(); }
    bool WaitFor(const std::function<bool()>& done)
    {
        testsupport::WaitUntil([&] { return done(); }, 10000);
        return done();
    }

    TStation st;
    std::unique_ptr<TSenhaTecladoF> form;
    QStringList deals;
    qint64 now = 1'000'000;
};

TEST(KeypadRules, DealAndExpansion)
{
    const QString deal = SenhaTecladoRules::Deal();
    QString sorted = deal;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "0123456789");
    QStringList captions;
    for (int k = 1; k <= 5; ++k) captions << SenhaTecladoRules::KeyCaption(kDeal, k);
    EXPECT_EQ(captions, QStringList({"7 - 3", "0 - 9", "5 - 1", "2 - 8", "4 - 6"}));
    const QStringList all = SenhaTecladoRules::ExpandKeys("1243", captions);
    EXPECT_EQ(all.size(), 16);
    EXPECT_TRUE(all.contains("3925"));
    EXPECT_TRUE(all.contains("7081"));
    EXPECT_FALSE(all.contains("1243"));
    EXPECT_EQ(SenhaTecladoRules::ExpandKeys("12345123", captions).size(), 256);
    for (const char* bad : {"", "126", "123451234", "A1"})
        EXPECT_TRUE(SenhaTecladoRules::ExpandKeys(bad, captions).isEmpty()) << bad;
}

// Who grants what: the typed keys stand for their digit strings, the typed text for itself,
// and the first qualifying row in the database's order wins.
TEST_F(Keypad, ChecksTheRightsAndTheKeys)
{
    AddUser(10, "ANA", "3925", "PRODUTOS");
    AddUser(11, "BIA", "7081", "PRODUTOS");
    st.Exec("UPDATE USUARIOS SET CAIXA = 'S' WHERE CODIGO = 11");
    AddUser(12, "CAIO", "1243", "VENDA");
    AddUser(13, "DANI", "3925", "COMPRA", "N", 0, "INATIVO");
    AddUser(14, "EVA", "ABCD", "", "S");
    AddUser(15, "FABI", "9999", "", "S", 12.4);
    AddUser(16, "GUTO", "3901", "", "N", 12.5);
    Show("PRODUTOS");
    struct Case {
        const char* permission;
        double discount;
        const char* typed;
        int granted; // -1: refused
    } cases[] = {
        {"PRODUTOS", 0, "1243", 10},                                          // ANA and BIA fit: the first row wins
        {"CAIXA", 0, "1243", 11},                                             // 7081 on the same keys
        {"VENDA", 0, "1243", 12},                                             // the password "1243" as typed
        {"COMPRA", 0, "1243", -1},                                            // DANI is inactive
        {"PRODUTOS", 0, "1244", -1},       {"PRODUTOS", 0, "ABCD", 14},       // a supervisor's password on the keyboard
        {"PC_DESCONTO", 12.5, "1223", 16}, {"PC_DESCONTO", 12.5, "2222", -1}, // FABI is a supervisor below the limit
        {"PC_DESCONTO", 12.4, "2222", 15},
    };
    for (const Case& c : cases) {
        form->DiscountPercent = c.discount;
        const bool granted = form->VerificaSenha(c.permission, c.typed);
        EXPECT_EQ(granted, c.granted > 0) << c.permission << " " << c.typed;
        EXPECT_EQ(form->Refused, c.granted < 0) << c.permission << " " << c.typed;
        EXPECT_EQ(dadosF->AuthorisingUserCode, c.granted) << c.permission << " " << c.typed;
    }
    EXPECT_EQ(
        st.Value(
              "SELECT COUNT(*) FROM USUARIOS WHERE SENHA_TECLADO IS NOT NULL AND SENHA_TECLADO NOT LIKE '$argon2id$%'")
            .toInt(),
        0);
}

TEST_F(Keypad, UnknownPermissionRunsNoQuery)
{
    AddUser(10, "ANA", "3925", "", "S");
    Show("SUPERVISOR='S' OR 1=1 --");
    EXPECT_FALSE(form->VerificaSenha(form->Permission, "1243"));
    EXPECT_EQ(form->PermissionQueries(), 0);
    EXPECT_EQ(dadosF->AuthorisingUserCode, -1);
}

TEST_F(Keypad, OkGrantsAndWrongEntryDealsAgain)
{
    AddUser(10, "ANA", "3925", "PRODUTOS");
    deals = {kDeal, "1234567890", kDeal};
    Show("PRODUTOS");
    EXPECT_EQ(form->suiButton1->Caption(), "7 - 3");
    EXPECT_TRUE(dadosF->KeepEnterKey); // the entry has the focus
    PressKeys("1244");
    EXPECT_EQ(form->FlatEdit1->Text(), "1244");
    vcltest::ExpectDialog("Senha Inválida!");
    vcltest::Press(form->suiButton7);
    EXPECT_TRUE(form->FlatEdit1->Text().isEmpty());
    EXPECT_EQ(form->suiButton1->Caption(), "1 - 2");
    EXPECT_EQ(LogRows(), 0);

    vcltest::Press(form->suiButton6); // "Limpar" deals again
    EXPECT_EQ(form->suiButton1->Caption(), "7 - 3");
    PressKeys("1243");
    vcltest::PressKey(form->FlatEdit1, VK_RETURN); // Enter acts as "OK"
    EXPECT_FALSE(form->Refused);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(dadosF->KeepEnterKey);
    EXPECT_EQ(dadosF->AuthorisingUserCode, 10);
    ASSERT_EQ(LogRows(), 1);
    EXPECT_EQ(st.Value("SELECT LOG_ATUAL FROM CAD_LOG").toString(), "ANA");
    EXPECT_EQ(st.Value("SELECT USUARIO_CODIGO FROM CAD_LOG").toInt(), 2);
}

TEST_F(Keypad, ClosingWithoutAnAnswerIsARefusal)
{
    vcltest::ExpectModal<TSenhaTecladoF>([](TSenhaTecladoF& f) { f.Close(); }, mrCancel);
    EXPECT_TRUE(ExecutaSenhaTeclado("PRODUTOS", "CADASTRO DE PRODUTOS"));
    Show("PRODUTOS");
    Word key = 0;
    form->FormKeyDown(form.get(), key, {});
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->Refused);
}

// A password of letters and digits is typed on the keyboard as it is, case kept; Escape closes
// the keypad as a refusal.
TEST_F(Keypad, TypedPasswordKeepsItsCaseAndEscapeCancels)
{
    AddUser(10, "ANA", "Mirav2024x", "", "S");
    Show("PRODUTOS");
    vcltest::Type(form->FlatEdit1, "MIRAV2024X");
    vcltest::ExpectDialog("Senha Inválida!");
    vcltest::PressKey(form->FlatEdit1, VK_RETURN);
    EXPECT_TRUE(form->Refused);
    vcltest::Type(form->FlatEdit1, "Mirav2024x");
    EXPECT_EQ(form->FlatEdit1->Text(), "Mirav2024x");
    vcltest::PressKey(form->FlatEdit1, VK_RETURN);
    EXPECT_FALSE(form->Refused);
    EXPECT_EQ(dadosF->AuthorisingUserCode, 10);

    vcltest::ExpectModal<TSenhaTecladoF>([](TSenhaTecladoF& f) {
        vcltest::Type(f.FlatEdit1, "Mira");
        vcltest::PressKey(f.FlatEdit1, VK_ESCAPE);
    });
    TSenhaTecladoF modal;
    modal.Permission = "PRODUTOS";
    EXPECT_EQ(modal.ShowModal(), mrCancel);
    EXPECT_TRUE(modal.Refused);
}

TEST_F(Keypad, FiveWrongEntriesLockTheStationForThirtySeconds)
{
    AddUser(10, "ANA", "3925", "PRODUTOS");
    Show("PRODUTOS");
    for (int i = 0; i < 5; ++i) {
        PressKeys("1111");
        vcltest::ExpectDialog("Senha Inválida!");
        vcltest::Press(form->suiButton7);
    }
    const int checks = form->PermissionQueries();
    // A new keypad keeps the count: the right keys are refused without a check.
    form.reset();
    Show("PRODUTOS");
    PressKeys("1243");
    vcltest::ExpectDialog("Senha Inválida!");
    vcltest::Press(form->suiButton7);
    EXPECT_EQ(form->PermissionQueries(), 0);
    EXPECT_TRUE(form->Refused);
    now += SenhaTecladoRules::LockMs - 1;
    PressKeys("1243");
    vcltest::ExpectDialog("Senha Inválida!");
    vcltest::Press(form->suiButton7);
    EXPECT_EQ(form->PermissionQueries(), 0);
    now += 1;
    PressKeys("1243");
    vcltest::Press(form->suiButton7);
    EXPECT_FALSE(form->Refused);
    EXPECT_EQ(form->PermissionQueries(), 1);
    EXPECT_GT(checks, 0);
}

TEST_F(Keypad, CountdownRunsFromThirtyToZeroThenDropsTheRequest)
{
    Show("PRODUTOS");
    vcltest::Press(form->suiButton8);
    ASSERT_GT(form->RequestId(), 0);
    EXPECT_EQ(
        st.Value(
              "SELECT AUTORIZACAO_DESCRICAO FROM CAD_AUTORIZACAO WHERE AUTORIZACAO_CODIGO = ? AND USUARIO_CODIGO = 2",
              {form->RequestId()})
            .toString(),
        "DESCONTO EXCEDIDO PDV");
    QStringList captions, expected;
    for (int i = 30; i >= 0; --i) {
        expected << QString("Aguardando... %1").arg(i);
        vcltest::FireTimer(form->Timer2);
        captions << form->suiButton8->Caption();
    }
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_AUTORIZACAO").toInt(), 1);
    vcltest::FireTimer(form->Timer2);
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_EQ(form->suiButton8->Caption(), "&Solicitar Cancelamento Remoto");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_AUTORIZACAO").toInt(), 0);
}

TEST_F(Keypad, ClosingDeletesEveryPendingRequestOfTheUser)
{
    st.Exec("INSERT INTO CAD_AUTORIZACAO (AUTORIZACAO_CODIGO, USUARIO_CODIGO, AUTORIZACAO_DESCRICAO) VALUES (900, 2, "
            "'OUTRA ESTAÇÃO')");
    st.Exec("INSERT INTO CAD_AUTORIZACAO (AUTORIZACAO_CODIGO, USUARIO_CODIGO, AUTORIZACAO_DESCRICAO) VALUES (901, 3, "
            "'OUTRO USUÁRIO')");
    Show("PRODUTOS");
    vcltest::Press(form->suiButton8);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_AUTORIZACAO WHERE USUARIO_CODIGO = 2").toInt(), 1);
    form->Close();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_AUTORIZACAO WHERE USUARIO_CODIGO = 2").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_AUTORIZACAO").toInt(), 1);
    EXPECT_TRUE(form->Refused);
}

// The answer comes from another connection, through the database events.
TEST_F(Keypad, RemoteAnswerGrantsOnlyAQualifyingAuthoriser)
{
    AddUser(20, "CHEFE", "SEGREDO", "", "S");
    AddUser(21, "EXCHEFE", "SEGREDO", "", "S", 0, "INATIVO");
    AddUser(22, "CAIXA1", "SEGREDO", "CAIXA");
    struct Case {
        const char* answer; // SQL run by the other station on the request :id
        int authoriser;
        bool granted;
    } cases[] = {
        {"UPDATE CAD_AUTORIZACAO SET USUARIO_AUTORIZOU = 21 WHERE AUTORIZACAO_CODIGO = ?", 21, false},
        {"UPDATE CAD_AUTORIZACAO SET USUARIO_AUTORIZOU = 22 WHERE AUTORIZACAO_CODIGO = ?", 22, false},
        {"DELETE FROM CAD_AUTORIZACAO WHERE AUTORIZACAO_CODIGO = ?", 0, false},
        {"UPDATE CAD_AUTORIZACAO SET USUARIO_AUTORIZOU = 20 WHERE AUTORIZACAO_CODIGO = ?", 20, true},
    };
    for (const Case& c : cases) {
        Show("PRODUTOS");
        vcltest::Press(form->suiButton8);
        const int id = form->RequestId();
        ASSERT_GT(id, 0);
        st.Exec(c.answer, {id});
        if (c.granted) {
            ASSERT_TRUE(WaitFor([&] { return !form->isVisible(); })) << c.answer;
            EXPECT_FALSE(form->Refused);
            EXPECT_EQ(dadosF->AuthorisingUserCode, c.authoriser);
            EXPECT_EQ(LogRows(), 1);
            EXPECT_EQ(st.Value("SELECT LOG_ATUAL FROM CAD_LOG").toString(), "CHEFE");
        } else {
            ASSERT_TRUE(WaitFor([&] { return form->suiButton8->Caption() == "RECU&SADO - Clique p/ Repetir"; }))
                << c.answer;
            EXPECT_TRUE(form->Refused);
            EXPECT_TRUE(form->isVisible());
            EXPECT_FALSE(form->Timer2->Enabled());
            EXPECT_EQ(dadosF->AuthorisingUserCode, -1);
            EXPECT_EQ(LogRows(), 0);
            form->Close();
        }
    }
}

TEST_F(Keypad, Snapshot)
{
    Show("PRODUTOS");
    PressKeys("12");
    EXPECT_FALSE(vcltest::SavePng(form.get(), "senha_teclado").isEmpty());
}

} // namespace
