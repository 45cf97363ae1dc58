// The neighbourhood register, its web settings and the material depots on a real database.

#include "PosFixture.h"
#include "core/BairroAbertura.h"
#include "platform/rvd/RvdSecret.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/DataModel.h"
#include "pos/cadBairroU.h"
#include "pos/cadBairroWebU.h"
#include "pos/cadDepositoU.h"

#include <QImage>

namespace {

// Drives the neighbourhood, web settings and depot forms by keys and buttons, then reads the
// tables to see what was really stored. Expected dialogs and modal forms are queued before the key
// or button that brings them up, because they are answered while that call is still running. SetUp
// gives the company a city code and registers the screens. TearDown clears the opening request and
// the registrations, which are shared beyond one test and would otherwise reach the next one.
class BairroTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        // The city code that a neighbourhood gets when the main window opens the form; the first
        // test expects it back.
        Company("EMPRESA_CONT_COD_IBGE = '3106200'");
        cadVendaMercado::RegisterCreditAndDeliveryAreas();
    }
    void TearDown() override
    {
        // Cleared even if a test stopped halfway, or the next form opened would take over a
        // request that is not its own.
        BairroAbertura::Request() = {};
        for (const char* s : {"TcadAdicionaCreditoF", "TcadBairroF", "TcadDepositoF"}) PrincipalScreens::Unregister(s);
        PosTest::TearDown();
    }
    void Neighbourhood(const QString& name, const QString& status, double fee = 5)
    {
        // Writes straight to the table, past the form and its rules, so a test can also start from
        // an inactive row. The database gives the key.
        st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_NOME, BAIRRO_STATUS, BAIRRO_VLTAXA) VALUES (?, ?, ?)",
                {name, status, fee});
    }
    int Key(const QString& name)
    {
        // Gives 0 when no row has this name, which is why a saved row is checked for a key above
        // 0.
        return st.Value("SELECT BAIRRO_CODIGO FROM CAD_BAIRRO WHERE BAIRRO_NOME = ?", {name}).toInt();
    }
    int Count() { return st.Value("SELECT COUNT(*) FROM CAD_BAIRRO").toInt(); }
    // Types a new name and saves it with F4.
    static void TypeAndSave(TcadBairroF& f, const QString& name)
    {
        vcltest::Type(f.suiDBEdit3, name);
        // Queued before F4, as the message appears during the key press itself.
        vcltest::ExpectDialog("Salvo com sucesso!");
        vcltest::PressKey(&f, VK_F4);
    }
};

TEST_F(BairroTest, OpenersGiveTheirCityCodeAndTheMainWindowStartsANewRow)
{
    struct Case {
        const char* name;
        bool request; // the customer screen's: its customer's city, no new row
        const char* city;
    } cases[] = {{"janela principal", false, "3106200"}, {"cliente", true, "3170206"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the customer's case sets a request, with another city than the company's, so the
        // stored code shows which of the two was used.
        if (c.request) BairroAbertura::Request() = {true, 3170206, false};
        vcltest::ExpectModal<TcadBairroF>([&](TcadBairroF& f) {
            // Without a request the form opens already inserting, so the delete button and the
            // grid are off until the row is saved or cancelled.
            if (!c.request) {
                EXPECT_EQ(f.tbBairro->State(), dsInsert);
                EXPECT_EQ(f.suiButton2->Caption(), "F4 - Salvar");
                EXPECT_EQ(f.suiButton4->Caption(), "F5 - Cancelar");
                EXPECT_FALSE(f.suiButton3->Enabled());
                EXPECT_FALSE(f.suiDBGrid1->Enabled());
            } else {
                EXPECT_EQ(f.tbBairro->State(), dsBrowse);
                EXPECT_EQ(f.suiButton2->Caption(), "F4 - Alterar");
                EXPECT_TRUE(f.suiButton3->Enabled());
                EXPECT_FALSE(f.suiDBEdit3->Enabled());
                // On a request the form opens for browsing with the name field disabled, so a new
                // row has to be started before typing.
                vcltest::PressKey(&f, VK_F2);
            }
            TypeAndSave(f, QString("BAIRRO ") + c.name);
            EXPECT_EQ(f.tbBairro->State(), dsBrowse);
        });
        ASSERT_TRUE(PrincipalScreens::Open("TcadBairroF", *main));
        // The name is typed partly in small letters and looked up in capitals, as the form stores
        // it: "BAIRRO cliente" becomes "BAIRRO CLIENTE".
        const QString name = (QString("BAIRRO ") + c.name).toUpper();
        EXPECT_EQ(st.Value("SELECT COD_IBGE FROM CAD_BAIRRO WHERE BAIRRO_NOME = ?", {name}).toString(), c.city);
        // No status was typed; the new row gets it by itself.
        EXPECT_EQ(st.Value("SELECT BAIRRO_STATUS FROM CAD_BAIRRO WHERE BAIRRO_NOME = ?", {name}).toString(), "ATIVO");
        EXPECT_GT(Key(name), 0);
        // The request is used up by one opening, so the next one from the main window starts a new
        // row again.
        EXPECT_FALSE(BairroAbertura::Request().Set);
    }
}

TEST_F(BairroTest, AnExistingActiveNameOpensThatRowInsteadOfASecondOne)
{
    Neighbourhood("CENTRO", "ATIVO", 7);
    Neighbourhood("JARDIM", "INATIVO");
    TcadBairroF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    vcltest::PressKey(&f, VK_F2);
    vcltest::Type(f.suiDBEdit3, "CENTRO");
    EXPECT_TRUE(f.gridPesq->Visible());
    // Enter accepts the suggestion: the row being inserted is given up and the existing one opens
    // for editing.
    vcltest::PressKey(f.suiDBEdit3, VK_RETURN);
    EXPECT_EQ(f.tbBairro->State(), dsEdit);
    EXPECT_EQ(f.tbBairro->FieldByName("BAIRRO_CODIGO")->AsInteger(), Key("CENTRO"));
    EXPECT_FALSE(f.gridPesq->Visible());
    EXPECT_TRUE(f.suiDBEdit3->Focused());
    // Cancels the edit, so that the next F2 starts from a form at rest.
    vcltest::PressKey(&f, VK_F5);
    // An inactive name is not suggested: Enter goes on to the fee and the new row stays new.
    vcltest::PressKey(&f, VK_F2);
    vcltest::Type(f.suiDBEdit3, "JARDIM");
    EXPECT_FALSE(f.gridPesq->Visible());
    vcltest::PressKey(f.suiDBEdit3, VK_RETURN);
    EXPECT_EQ(f.tbBairro->State(), dsInsert);
    EXPECT_TRUE(f.suiDBEdit1->Focused());
    vcltest::PressKey(&f, VK_F5);
    // Both attempts were cancelled, so just the two rows prepared above remain.
    EXPECT_EQ(Count(), 2);
}

TEST_F(BairroTest, InactiveRowsAreDrawnInTheLegendColour)
{
    // The names are inserted in alphabetical order, so the inactive one is row 0 whether the grid
    // goes by name or by key.
    Neighbourhood("AREAL", "INATIVO");
    Neighbourhood("BOA VISTA", "ATIVO");
    Neighbourhood("CENTRO", "ATIVO");
    TcadBairroF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    // Moves the selection to the third row, so that its highlight does not cover the colours of
    // the two rows sampled below.
    f.tbBairro->Locate("BAIRRO_NOME", "CENTRO");
    EXPECT_FALSE(vcltest::SavePng(&f, "bairros").isEmpty());
    TDBGrid* grid = f.suiDBGrid1;
    const QImage shot = grid->viewport()->grab().toImage();
    auto background = [&](int row) {
        // Samples a point just inside the top right corner of the cell, where a short name leaves
        // the background free.
        return shot.pixelColor(grid->visualRect(grid->Model()->index(row, 1)).topRight() + QPoint(-4, 3));
    };
    EXPECT_EQ(background(0), QColor(255, 83, 83));
    EXPECT_EQ(background(1), ColorToQColor(clWindow));
    // The same colour written in the VCL order, blue, green, red: 5460991 is hexadecimal 5353FF,
    // so blue 83, green 83 and red 255. The legend and the drawn row must agree.
    EXPECT_EQ(f.Panel2->Color(), TColor(5460991));
    // Without "CAÇAMBAS" the depot is out of sight.
    EXPECT_FALSE(grid->Columns(2)->Visible());
    EXPECT_FALSE(f.suiDBLookupComboBox2->Visible());
}

TEST_F(BairroTest, DeletingARowStillReferredToIsRefused)
{
    Neighbourhood("CENTRO", "ATIVO");
    Neighbourhood("LIVRE", "ATIVO");
    st.Exec(
        "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, BAIRRO_CODIGO) VALUES (9, 'MORADOR', 'ATIVO', ?)",
        {Key("CENTRO")});
    TcadBairroF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    f.tbBairro->Locate("BAIRRO_NOME", "CENTRO");
    // One key press brings two dialogs, answered in this order: the question, then the refusal.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::PressKey(&f, VK_F5);
    EXPECT_EQ(f.tbBairro->FieldByName("BAIRRO_NOME")->AsString(), "CENTRO");
    f.tbBairro->Locate("BAIRRO_NOME", "LIVRE");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    // The Delete key in the grid takes the same path as F5, question included.
    vcltest::PressKey(f.suiDBGrid1, VK_DELETE);
    EXPECT_EQ(Count(), 1);
    // A sale that names it also keeps it.
    st.Exec("DELETE FROM CLIENTES WHERE COD_CLIENTE = 9");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, BAIRRO_CODIGO) VALUES (900, ?)", {Key("CENTRO")});
    f.tbBairro->Locate("BAIRRO_NOME", "CENTRO");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Cadastro relacionado em outras telas!");
    vcltest::PressKey(&f, VK_F5);
    EXPECT_EQ(Count(), 1);
}

TEST_F(BairroTest, DepotsKeepTheirStatesAndRefuseDeletingADepotInUse)
{
    TcadDepositoF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    // With no depot yet there is nothing to move to, change or delete, so these buttons start off.
    EXPECT_FALSE(f.suiButton1->Enabled());
    EXPECT_FALSE(f.suiButton2->Enabled());
    EXPECT_FALSE(f.suiButton4->Enabled());
    for (const char* name : {"PATIO NORTE", "PATIO SUL"}) {
        // Starting a row turns F5 from delete into cancel and locks the buttons and the grid until
        // F4 saves it.
        vcltest::PressKey(&f, VK_F2);
        EXPECT_EQ(f.suiButton4->Caption(), "F5 - Cancelar");
        EXPECT_FALSE(f.suiButton3->Enabled());
        EXPECT_FALSE(f.suiButton1->Enabled());
        EXPECT_FALSE(f.suiDBGrid1->Enabled());
        vcltest::Type(f.suiDBEdit3, name);
        vcltest::ExpectDialog("Salvo com sucesso!");
        vcltest::PressKey(&f, VK_F4);
    }
    EXPECT_EQ(f.suiButton4->Caption(), "F5 - Excluir");
    EXPECT_FALSE(f.suiButton2->Enabled());
    EXPECT_FALSE(f.suiDBEdit3->Enabled());
    const int north = st.Value("SELECT DEPOSITO_CODIGO FROM CAD_DEPOSITO WHERE DEPOSITO_NOME = 'PATIO NORTE'").toInt();
    EXPECT_GT(north, 0);
    EXPECT_EQ(st.Value("SELECT DEPOSITO_STATUS FROM CAD_DEPOSITO WHERE DEPOSITO_CODIGO = ?", {north}).toString(),
              "ATIVO");
    st.Exec("INSERT INTO CAD_BAIRRO (BAIRRO_NOME, BAIRRO_STATUS, DEPOSITO_CODIGO) VALUES ('CENTRO', 'ATIVO', ?)",
            {north});
    // The form stands on the depot saved last, so the one in use has to be found first.
    f.tbDeposito->Locate("DEPOSITO_CODIGO", north);
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Registro relacionado em outras telas!");
    vcltest::PressKey(&f, VK_F5);
    // The depot without a neighbourhood shows that the refusal depends on the reference and not on
    // the form's state.
    f.tbDeposito->Locate("DEPOSITO_NOME", "PATIO SUL");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Excluído com sucesso!");
    vcltest::PressKey(&f, VK_F5);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_DEPOSITO").toInt(), 1);

    // On a "CAÇAMBAS" company the neighbourhood shows its nearest depot.
    Company("EMPRESA_RAMOATIVIDADE = 'CAÇAMBAS'");
    TcadBairroF b(nullptr, st.db->Database());
    vcltest::ShowForm(&b);
    EXPECT_TRUE(b.suiDBGrid1->Columns(2)->Visible());
    // The neighbourhood row stores only the depot's code; this field shows the name that belongs
    // to it.
    EXPECT_EQ(b.tbBairro->FieldByName("DEPOSITO")->AsString(), "PATIO NORTE");
}

TEST_F(BairroTest, ExportWaitsForTheSettingsAndThePasswordIsNeverShownNorKeptInClear)
{
    TcadBairroF f(nullptr, st.db->Database());
    vcltest::ShowForm(&f);
    // A company without web settings cannot export yet.
    EXPECT_FALSE(f.FlatButton1->Enabled());
    struct Step {
        const char* host;
        const char* user;
        const char* password;
        bool enabled;
    } steps[] = {
        {"pedidos.exemplo.com.br", "loja", "", false},
        {"pedidos.exemplo.com.br", "", "segredo-1", false},
        {"pedidos.exemplo.com.br", "loja", "", true}, // the password stored by the step before stays
        {"pedidos.exemplo.com.br", "loja", "segredo-2", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.user) + "/" + s.password);
        vcltest::ExpectModal<TcadBairroWebF>([&](TcadBairroWebF& w) {
            // The password field opens empty even when one is stored, so an empty field on saving
            // means "keep the old one" and does not erase it.
            EXPECT_TRUE(w.FlatEdit2->Text().isEmpty());
            EXPECT_EQ(w.FlatEdit2->PasswordChar(), QChar('*'));
            w.FlatEdit1->SetText(s.host);
            w.FlatEdit3->SetText(s.user);
            w.FlatEdit2->SetText(s.password);
            vcltest::PressKey(&w, VK_F4);
        });
        vcltest::Press(f.FlatButton3);
        EXPECT_EQ(f.FlatButton1->Enabled(), s.enabled);
        // Read after every step, so that a password stored in clear for just one of them would be
        // caught.
        const QString stored = st.Value("SELECT BAIRRO_PASSWORD FROM EMPRESA WHERE COD_EMPRESA = 1").toString();
        EXPECT_FALSE(stored.contains("segredo"));
    }
    const QString stored = st.Value("SELECT BAIRRO_PASSWORD FROM EMPRESA WHERE COD_EMPRESA = 1").toString();
    EXPECT_TRUE(rvd::IsEncryptedSecret(stored));
    // Decrypting gives the password of the last step, so a filled field replaces the stored one.
    EXPECT_EQ(rvd::DecryptSecret(stored), "segredo-2");
    EXPECT_TRUE(st.Value("SELECT BAIRRO_USER FROM EMPRESA WHERE COD_EMPRESA = 1").isValid());
    // Goes through the texts shown by the forms and dialogs, since a message could reveal what the
    // masked field hides.
    for (const QString& text : vcltest::ShownTexts()) EXPECT_FALSE(text.contains("segredo"));
}

} // namespace
