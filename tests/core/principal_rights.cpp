/*
 * Checks how the columns of a USUARIOS row become the menu entries a user may use, first through
 * PrincipalRules::RightsTable alone and then on a real TprincipalF. RightsTable gets its columns
 * from a reader function, which one test backs with a database row and another with a plain map.
 * The window tests open a user's row with OpenUsuarios and hand it to ApplyRights. An entry ends
 * up disabled, enabled, or restricted, which leaves it clickable but asks the keypad first.
 * Registered screens and hooks are shared by the whole program, so the fixture takes them back
 * after each test.
 */
#include "CoreFixture.h"
#include "core/SenhaTecladoU.h"
#include "core/principalRules.h"
#include "core/principalU.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"

using PrincipalRules::TEntryRight;

namespace {

// One row of the rights table: a user's columns and a line of business go in, the state of a
// single entry comes out.
struct RightCase {
    const char* entry;
    QList<QPair<QString, QVariant>> columns; // USUARIOS columns set on the user row; others stay NULL
    // UTF-8 text, since "CAÇAMBAS" has a letter outside ASCII; it is decoded with fromUtf8 before
    // it reaches RightsTable.
    const char* lineOfBusiness;
    TEntryRight expected;
};

const QVariant Null;
// The two flags are Enabled, then Restricted. A missing right does not look the same on each
// entry: with no columns set, suiButton3 is Restricted {true, true} while suiButton25 is Disabled
// {false, false}.
const TEntryRight Enabled{true, false};
const TEntryRight Disabled{false, false};
const TEntryRight Restricted{true, true};

// Only a capital "S" grants: SUPERVISOR "s" leaves suiButton3 restricted. suiButton1 reads two
// columns and needs both filled and one of them "S", so "N" with "S" enables it, while "S" beside
// a NULL does not. NULL and "N" must therefore stay distinct on the way to RightsTable.
const std::vector<RightCase>& Cases()
{
    static const std::vector<RightCase> cases = {
        {"suiButton3", {}, "", Restricted},
        {"suiButton3", {{"SUPERVISOR", "N"}}, "", Restricted},
        {"suiButton3", {{"SUPERVISOR", "S"}}, "", Enabled},
        {"suiButton3", {{"SUPERVISOR", "s"}}, "", Restricted},
        {"suiButton25", {}, "", Disabled},
        {"suiButton25", {{"USUARIOS_FUNCIONARIOS", "N"}}, "", Disabled},
        {"suiButton25", {{"USUARIOS_FUNCIONARIOS", "S"}}, "", Enabled},
        {"suiButton1", {{"USUARIOS_CLIFOR", "N"}, {"USUARIOS_VISITAS", "S"}}, "", Enabled},
        {"suiButton1", {{"USUARIOS_CLIFOR", "S"}, {"USUARIOS_VISITAS", "N"}}, "", Enabled},
        {"suiButton1", {{"USUARIOS_CLIFOR", "S"}, {"USUARIOS_VISITAS", "S"}}, "", Enabled},
        {"suiButton1", {{"USUARIOS_CLIFOR", "N"}, {"USUARIOS_VISITAS", "N"}}, "", Disabled},
        {"suiButton1", {{"USUARIOS_CLIFOR", "S"}}, "", Disabled},
        {"suiButton1", {{"USUARIOS_VISITAS", "S"}}, "", Disabled},
        {"suiButton44", {{"USUARIOS_CLIFOR", "N"}, {"USUARIOS_VISITAS", "S"}}, "", Disabled},
        {"suiButton45", {{"USUARIOS_CLIFOR", "N"}, {"USUARIOS_VISITAS", "S"}}, "", Enabled},
        {"suiButton11", {}, "", Restricted},
        {"suiButton11", {{"PRODUTOS", "S"}}, "", Enabled},
        {"suiButton6", {{"CAIXA", "S"}}, "", Enabled},
        {"suiButton6", {}, "", Restricted},
        {"FlatButton3", {}, "", Disabled},
        {"FlatButton3", {{"CAIXA", "S"}}, "", Enabled},
        {"suiButton49", {}, "", Enabled},
        {"suiButton24", {{"OS_ABRIR", "S"}}, "", Disabled},
        {"suiButton27", {{"OS_ABRIR", "S"}}, "", Enabled},
        {"suiButton27", {{"OS_CONSULTAR", "S"}}, "", Enabled},
        {"suiButton27", {{"OS_ALTERAR", "S"}}, "", Disabled},
        {"suiButton28", {{"OS_ALTERAR", "S"}}, "", Enabled},
        {"suiButton28", {{"OS_CONSULTAR", "S"}}, "", Enabled},
        {"suiButton28", {{"OS_ABRIR", "S"}}, "", Disabled},
        {"suiButton26", {{"SUPERVISOR", "S"}}, "", Enabled},
        {"suiButton26", {{"USUARIOS_ALTERAUSUARIO", "S"}}, "", Enabled},
        {"suiButton26", {{"USUARIOS_ALTERAUSUARIO", "N"}}, "", Disabled},
        {"suiButton17", {{"RECEBER", "N"}}, "", Restricted},
        {"suiButton17", {{"RECEBER", "S"}}, "", Enabled},
        {"suiButton34", {{"VENDA", "S"}}, "", Enabled},
        {"suiButton35", {{"VENDA", "N"}}, "", Disabled},
        {"suiButton40", {{"COMPRA", "S"}}, "", Enabled},
        {"suiButton2", {}, "", Disabled},
        {"suiButton21", {{"CUSTO_PRODUTO", "S"}}, "", Enabled},
        {"suiButton21", {}, "", Disabled},
        {"suiButton19", {}, "", Restricted},
        {"suiButton16", {{"USUARIOS_REL_SPEDFISCAL", "S"}}, "", Enabled},
        {"suiButton33", {{"USUARIOS_VERCOMISSAO", ""}}, "", Restricted},
        {"FlatButton10", {}, "CAÇAMBAS", Enabled},
        {"FlatButton10", {}, "MERCADO", Disabled},
        {"suiButton55", {{"SUPERVISOR", "N"}}, "", Enabled},
        {"suiButton22", {{"SUPERVISOR", "S"}}, "", Disabled},
        {"suiButton15", {}, "", Enabled},
        {"suiButton38", {}, "", Enabled},
    };
    return cases;
}

// Names the failing case, as in "suiButton1 with {USUARIOS_CLIFOR=S} in ''"; the loop sets no
// trace of its own, so without this text a failure would not tell which row broke.
QString Describe(const RightCase& c)
{
    QStringList cols;
    for (const auto& [name, value] : c.columns) cols << name + "=" + value.toString();
    return QStringLiteral("%1 with {%2} in '%3'").arg(c.entry, cols.join(", "), QString::fromUtf8(c.lineOfBusiness));
}

} // namespace

// Each case writes a real USUARIOS row, so NULL comes from the database as the login reads it.
TEST(PrincipalRights, RightsTableFromTheUserRow)
{
    TStation st;
    st.WriteConfig();
    st.Open();
    // Raised before use, so the first case gets code 101 and login U101. A new user for each case
    // keeps the columns of one case from leaking into the next.
    int code = 100;
    for (const RightCase& c : Cases()) {
        ++code;
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (?, ?, 'ATIVO')",
                {code, QString("U%1").arg(code)});
        // A column name cannot be a bound parameter, so it goes into the statement text while the
        // value is bound. A case with no columns runs no UPDATE and keeps its NULLs.
        for (const auto& [column, value] : c.columns)
            st.Exec(QStringLiteral("UPDATE USUARIOS SET %1 = ? WHERE CODIGO = ?").arg(column), {value, code});
        TQuery row(st.db->Database());
        row.SQL.Add("SELECT * FROM USUARIOS WHERE CODIGO = :pCodigo");
        row.ParamByName("pCodigo").SetAsInteger(code);
        row.Open();
        // The reader holds the query by reference, so the row has to stay open while RightsTable
        // runs. A NULL and a column the table lacks both come back as a null QString.
        const PrincipalRules::TRights rights = PrincipalRules::RightsTable(
            [&row](const QString& column) {
                TField* f = row.FindField(column);
                return f && !f->IsNull() ? f->AsString() : QString();
            },
            QString::fromUtf8(c.lineOfBusiness));
        const TEntryRight got = rights.Entries.at(c.entry);
        EXPECT_EQ(got.Enabled, c.expected.Enabled) << Describe(c).toStdString();
        EXPECT_EQ(got.Restricted, c.expected.Restricted) << Describe(c).toStdString();
    }
}

TEST(PrincipalRights, IndicatorsFollowTheirColumns)
{
    // A key absent from the map gives a null QString, which is what the database reader above
    // returns for NULL, so rights({}) stands for a user with no right filled in.
    auto rights = [](QMap<QString, QString> values) {
        return PrincipalRules::RightsTable([values](const QString& c) { return values.value(c); }, QString())
            .Indicators;
    };
    const auto none = rights({});
    EXPECT_FALSE(none.Birthdays);
    EXPECT_FALSE(none.Receivables);
    EXPECT_FALSE(none.Payables);
    // Expiry and SalesValue are on without any column, unlike the three indicators above them.
    EXPECT_TRUE(none.Expiry);
    EXPECT_TRUE(none.SalesValue);
    const auto all = rights({{"USUARIOS_CLIFOR", "S"}, {"RECEBER", "S"}, {"PAGAR", "S"}, {"SUPERVISOR", "S"}});
    EXPECT_TRUE(all.Birthdays);
    EXPECT_TRUE(all.Receivables);
    EXPECT_TRUE(all.Payables);
    EXPECT_TRUE(all.SupervisorPicture);
}

// A window with one registered screen, TCadFuncionariosF. Entries that need another screen stay
// disabled here even when the user holds the right.
class PrincipalWindowRights : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        PrincipalScreens::Register("TCadFuncionariosF", [](TprincipalF&) {});
        window = std::make_unique<TprincipalF>();
    }
    // The window goes first, while the station and the data module it works with are still there;
    // the base class closes the test last.
    void TearDown() override
    {
        window.reset();
        PrincipalScreens::Unregister("TCadFuncionariosF");
        PrincipalHooks::Reset();
        vcltest::TScreenTest::TearDown();
    }
    // The values follow the column list: code, login, SUPERVISOR, USUARIOS_FUNCIONARIOS, RECEBER.
    // values[1] is thus the login that OpenUsuarios looks up, and the columns left out stay NULL.
    void ApplyUser(const QVariantList& values)
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS, SUPERVISOR, USUARIOS_FUNCIONARIOS, RECEBER) "
                "VALUES (?, ?, 'ATIVO', ?, ?, ?)",
                values);
        dadosF->OpenUsuarios(values[1].toString());
        window->ApplyRights(*dadosF->qryUsuarios);
    }
    TStation st;
    std::unique_ptr<TprincipalF> window;
};

// On the window a right enables only entries whose screen exists; the logoff takes them away
// and the next login gives back what the new user holds.
TEST_F(PrincipalWindowRights, LoginLogoffAndNextUser)
{
    EXPECT_FALSE(window->suiButton25->isEnabled());
    ApplyUser({50, "ANA", "N", "S", "S"});
    EXPECT_TRUE(window->suiButton25->isEnabled());
    EXPECT_FALSE(window->suiButton14->isEnabled()) << "cheques: no screen yet";
    EXPECT_TRUE(window->IsRestricted(window->suiButton3));
    EXPECT_FALSE(window->IsRestricted(window->suiButton25));
    // The window is not shown in this test, so isVisible would be false for each picture; isHidden
    // reads the picture's own flag. ANA has RECEBER "S" and SUPERVISOR "N", which shows Image8 and
    // hides Image9.
    EXPECT_FALSE(window->Image8->isHidden());
    EXPECT_TRUE(window->Image9->isHidden());

    window->DesabilitaTodos();
    EXPECT_FALSE(window->suiButton25->isEnabled());
    EXPECT_TRUE(window->Image8->isHidden());

    // BETO turns ANA's columns round: as SUPERVISOR he loses the restriction on suiButton3 and
    // gets Image11, but without USUARIOS_FUNCIONARIOS and RECEBER he gets neither suiButton25 nor
    // Image8.
    ApplyUser({51, "BETO", "S", "N", "N"});
    EXPECT_FALSE(window->suiButton25->isEnabled());
    EXPECT_FALSE(window->IsRestricted(window->suiButton3));
    EXPECT_TRUE(window->Image8->isHidden());
    EXPECT_FALSE(window->Image11->isHidden());
}

// A restricted entry asks the keypad; refused, the action does not run.
TEST_F(PrincipalWindowRights, RestrictedEntryRefusedDoesNothing)
{
    // PRODUTOS is not among the columns ApplyUser writes, so it stays NULL and suiButton11 comes
    // out restricted.
    ApplyUser({52, "CAIO", "N", "S", "N"});
    ASSERT_TRUE(window->IsRestricted(window->suiButton11));
    // The keypad closed without an answer refuses.
    vcltest::ExpectModal<TSenhaTecladoF>([](TSenhaTecladoF& keypad) { keypad.Close(); }, mrCancel);
    window->suiButton11->Click();
    EXPECT_TRUE(window->suiPanel4->isHidden());

    QString asked;
    PrincipalHooks::Keypad() = [&asked](const QString& permission, const QString& text) {
        asked = permission + "/" + text;
        return false;
    };
    window->suiButton11->Click();
    EXPECT_EQ(asked, "PRODUTOS/CADASTRO DE PRODUTOS");
    EXPECT_FALSE(window->suiPanel4->isHidden());
}
