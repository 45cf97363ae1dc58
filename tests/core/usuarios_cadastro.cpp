/*
 * Drives the user administration screen, and in one test the login window, by pressing their
 * controls, then reads the database to see what was really stored. The fixture prepares a station,
 * Open shows the screen for a chosen editor, and small helpers create, tick, save and locate
 * users. The second and third buttons change meaning with the dataset state: while browsing they
 * edit and delete, while inserting or editing they save and cancel. A test must therefore know the
 * state before each press. Expected dialogs are announced before the action that raises them.
 */
#include "CoreFixture.h"
#include "core/DadosRules.h"
#include "core/SenhasUsuarioU.h"
#include "core/cadUsuariosU.h"
#include "platform/devices/Fingerprint.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"

#include <QFileInfo>

namespace {

class UsersScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
    }
    void TearDown() override
    {
        // The screen goes first, while the station and its database still exist.
        form.reset();
        // The scanner is installed outside the fixture, so it is removed here to keep it from
        // reaching the next test.
        devices::SetFingerprintScanner(nullptr);
        vcltest::TScreenTest::TearDown();
    }
    // Logs `login` in as the editor and shows the screen.
    TCadUsuariosF* Open(const QString& login = "ADM")
    {
        // The editor's login is set before the form is built, since what the screen allows depends
        // on who is logged in.
        dadosF->OpenUsuarios(login);
        // The assignment builds the new form before destroying the old one. A test that opens the
        // screen twice calls form.reset() first, so that two screens do not exist at once. The
        // fixture keeps ownership; the returned pointer is valid until the next reset.
        form = std::make_unique<TCadUsuariosF>();
        vcltest::ShowForm(form.get());
        return form.get();
    }
    void AddUser(int code, const QString& login, const QString& supervisor, const QStringList& rights,
                 const QString& status = "ATIVO")
    {
        // The row is written straight to the database, past the rules of the screen. A screen that
        // is already open has to refresh before it can find the user.
        st.AddUser(code, login, "SENHA-" + login, status, supervisor);
        for (const QString& r : rights)
            st.Exec(QString("UPDATE USUARIOS SET %1 = 'S' WHERE CODIGO = ?").arg(r), {code});
    }
    QString Column(const QString& login, const QString& column)
    {
        // The column name is placed into the SQL text because a column cannot be a bound
        // parameter; the login is bound. NULL reads as an empty string, so an expected "" means
        // the right was not set, as distinct from a stored "N".
        return st.Value(QString("SELECT %1 FROM USUARIOS WHERE LOGIN = ?").arg(column), {login}).toString();
    }
    void New(const QString& login, const QString& password = "1234")
    {
        // Leaves the new record in insert state; nothing is stored until Save. An empty password
        // skips the typing, which is how the missing password case is made.
        vcltest::Press(form->suiButton1);
        vcltest::Type(form->DBEdit1, login);
        if (!password.isEmpty()) vcltest::Type(form->EditSenha, password);
    }
    void Tick(const QString& column)
    {
        // The box's parent tells which of the two rights tabs holds it, and that tab is brought to
        // the front before the press. The press flips the box, so "ticking" one that is already
        // checked clears it.
        form->PageControl2->SetActivePage(form->RightBox(column)->parentWidget() == form->TabSheet3 ? form->TabSheet3
                                                                                                    : form->TabSheet4);
        vcltest::Press(form->RightBox(column));
    }
    // The same button starts an edit when the dataset is browsing, so this saves only after New or
    // after a first press.
    void Save() { vcltest::Press(form->suiButton2); }
    void MarkAll(TTabSheet* tab)
    {
        form->PageControl2->SetActivePage(tab);
        // Each tab has its own mark-all button. It switches the tab on or off as a whole,
        // depending on the current value of one right of that tab.
        vcltest::Press(tab == form->TabSheet3 ? form->suiButton9 : form->suiButton10);
    }
    // Searches the screen's own dataset, so a user hidden by the active/inactive filter is not
    // found. It also moves the current row, on which the edit and delete buttons then act.
    bool Locate(const QString& login) { return form->tbUsuarios->Locate("LOGIN", login); }

    TStation st;
    // Declared after st, so it is destroyed before the station even without the reset in TearDown.
    std::unique_ptr<TCadUsuariosF> form;
};

// The administrator rule of the save, on users created and saved through the screen.
TEST_F(UsersScreen, AdministratorRule)
{
    Open();
    struct Case {
        const char* login;
        std::vector<const char*> ticks;
        const char* supervisor;
    } cases[] = {
        {"NOVO1", {}, "N"}, // "Ver Telefone" and "Alterar forma de pgto" start unchecked
        {"NOVO2", {"USUARIOS_TELEFONE_VER", "USUARIOS_ALTERARFORMAPGTO"}, "S"},
        {"NOVO3", {"USUARIOS_TELEFONE_VER", "USUARIOS_ALTERARFORMAPGTO", "USUARIOS_SALDOCAIXA"}, "N"},
    };
    // The saved SUPERVISOR value follows from the rights. NOVO1 lacks the two boxes that start
    // unchecked and gets "N"; NOVO2 ticks both and gets "S". NOVO3 also presses
    // USUARIOS_SALDOCAIXA, which starts checked and is thereby cleared, so it ends at "N" again.
    for (const Case& c : cases) {
        New(c.login);
        for (const char* t : c.ticks) Tick(t);
        Save();
        EXPECT_EQ(Column(c.login, "SUPERVISOR"), c.supervisor) << c.login;
        EXPECT_EQ(form->tbUsuarios->State(), dsBrowse);
    }
    EXPECT_EQ(Column("NOVO1", "CAIXA"), "S");
    EXPECT_EQ(Column("NOVO1", "USUARIOS_ALTERAUSUARIO"), "");
    EXPECT_EQ(Column("NOVO1", "STATUS"), "ATIVO");

    // "Administrador:" on a user who lacks "Diminuir estoque" still ends as no administrator.
    AddUser(30, "SEMESTOQUE", "N", {});
    // The user was added by SQL after the dataset had been opened, so Locate needs this refresh.
    form->tbUsuarios->Refresh();
    ASSERT_TRUE(Locate("SEMESTOQUE"));
    vcltest::Press(form->suiButton2);
    // Ticking SUPERVISOR checks other boxes such as USUARIOS_TELEFONE_VER but leaves USUARIOS_QTDE
    // unchecked. The save then works the flag out again from the rights, and that one gap turns it
    // back to "N".
    Tick("SUPERVISOR");
    EXPECT_TRUE(form->RightBox("USUARIOS_TELEFONE_VER")->Checked());
    EXPECT_FALSE(form->RightBox("USUARIOS_QTDE")->Checked());
    Save();
    EXPECT_EQ(Column("SEMESTOQUE", "SUPERVISOR"), "N");
    EXPECT_EQ(Column("SEMESTOQUE", "USUARIOS_ALTERARFORMAPGTO"), "S");
}

TEST_F(UsersScreen, MarkAllOnBothTabs)
{
    Open();
    New("TODOS");
    // USUARIOS_ALTERAUSUARIO is not set on a new user, so this first mark-all switches the tab on.
    MarkAll(form->TabSheet3);
    EXPECT_TRUE(form->RightBox("USUARIOS_ALTERAUSUARIO")->Checked());
    EXPECT_TRUE(form->RightBox("USUARIOS_TELEFONE_VER")->Checked());
    MarkAll(form->TabSheet4); // USUARIOS_ACESSOS is 'S': everything off
    Save();
    EXPECT_EQ(Column("TODOS", "SUPERVISOR"), "N");
    EXPECT_EQ(Column("TODOS", "USUARIOS_ALTERARFORMAPGTO"), "S");
    // Stays empty although the rest of the tab was switched on: mark-all does not set this column.
    EXPECT_EQ(Column("TODOS", "USARIOS_RESTRITO"), "");
    EXPECT_EQ(Column("TODOS", "USUARIOS_ACESSOS"), "N");
    EXPECT_EQ(Column("TODOS", "USUARIOS_BUSCAPDV"), "N");
    EXPECT_EQ(Column("TODOS", "USUARIOS_TRIAGEM_EXCLUIR"), "N");

    ASSERT_TRUE(Locate("TODOS"));
    vcltest::Press(form->suiButton2);
    // The first save left USUARIOS_ACESSOS at "N" and USUARIOS_ALTERAUSUARIO at "S", so the same
    // two buttons now work the other way round.
    MarkAll(form->TabSheet4);
    MarkAll(form->TabSheet3); // USUARIOS_ALTERAUSUARIO is 'S': everything off
    Save();
    EXPECT_EQ(Column("TODOS", "USUARIOS_ACESSOS"), "S");
    // Reads "N" after both passes, although USUARIOS_ACESSOS turned to "S" in this one.
    EXPECT_EQ(Column("TODOS", "USUARIOS_BUSCAPDV"), "N");
    EXPECT_EQ(Column("TODOS", "CAIXA"), "N");
    EXPECT_EQ(Column("TODOS", "SUGERIR_COMISSAO"), "N");
    EXPECT_EQ(Column("TODOS", "SUPERVISOR"), "N");
}

TEST_F(UsersScreen, OnlyInactiveAndReadOnlyScreen)
{
    AddUser(30, "ATIVA", "N", {});
    AddUser(31, "PARADA", "N", {}, "INATIVO");
    AddUser(32, "LEITOR", "N", {"PRODUTOS"});
    Open();
    EXPECT_FALSE(Locate("PARADA"));
    // The box swaps the list instead of widening it: inactive users appear and active ones
    // disappear.
    vcltest::Press(form->CheckBox1);
    EXPECT_TRUE(Locate("PARADA"));
    EXPECT_FALSE(Locate("ATIVA"));
    vcltest::Press(form->CheckBox1);
    ASSERT_TRUE(Locate("ATIVA"));
    vcltest::Press(form->suiButton2);
    // Once saved, the user no longer fits the active list, so Locate must fail although the row
    // still exists.
    form->tbUsuarios->FieldByName("STATUS")->SetAsString("INATIVO");
    Save();
    EXPECT_EQ(Column("ATIVA", "STATUS"), "INATIVO");
    EXPECT_FALSE(Locate("ATIVA"));

    // Without USUARIOS_ALTERAUSUARIO the screen only shows.
    form.reset();
    Open("LEITOR");
    EXPECT_TRUE(Locate("ADM"));
    EXPECT_FALSE(form->suiButton1->isEnabled());
    EXPECT_FALSE(form->suiButton2->isEnabled());
    EXPECT_FALSE(form->suiButton3->isEnabled());
    // The handlers are called directly because the buttons are disabled. They must refuse by
    // themselves: no insert starts, and the count stays at 4, ADM plus the three users added
    // above.
    form->suiButton1Click(nullptr);
    form->suiButton3Click(nullptr);
    EXPECT_EQ(form->tbUsuarios->State(), dsBrowse);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM USUARIOS").toInt(), 4);
}

// A manager who may change users grants only what he holds, on every path of the screen.
TEST_F(UsersScreen, EditorCannotEscalate)
{
    // GERENTE may change users, yet the box for that very right is disabled for him below; holding
    // it is not enough to pass it on.
    AddUser(30, "GERENTE", "N", {"USUARIOS_ALTERAUSUARIO", "PRODUTOS", "VENDA"});
    Open("GERENTE");
    New("NOVATO");
    EXPECT_TRUE(form->RightBox("PRODUTOS")->isEnabled());
    EXPECT_FALSE(form->RightBox("CAIXA")->isEnabled());
    EXPECT_FALSE(form->RightBox("SUPERVISOR")->isEnabled());
    EXPECT_FALSE(form->RightBox("USUARIOS_ALTERAUSUARIO")->isEnabled());
    MarkAll(form->TabSheet3);
    // Writing to the dataset goes around the disabled boxes, so only the save can still drop these
    // values. Both must come out as "N", while PRODUTOS and VENDA, which the editor holds, are
    // kept.
    form->tbUsuarios->FieldByName("CAIXA")->SetAsString("S"); // a box written behind the screen
    form->tbUsuarios->FieldByName("SUPERVISOR")->SetAsString("S");
    Save();
    EXPECT_EQ(Column("NOVATO", "PRODUTOS"), "S");
    EXPECT_EQ(Column("NOVATO", "VENDA"), "S");
    EXPECT_EQ(Column("NOVATO", "CAIXA"), "N");
    EXPECT_EQ(Column("NOVATO", "SUPERVISOR"), "N");
    EXPECT_EQ(Column("NOVATO", "USUARIOS_ALTERAUSUARIO"), "N");

    // Borrowing a supervisor's rights is refused and nothing is saved.
    ASSERT_TRUE(Locate("NOVATO"));
    vcltest::Press(form->suiButton2);
    // Pointing the user at another user's rights hides the rights tab at once, before any save.
    form->tbUsuarios->FieldByName("CODIGO_PERMISSOES")->SetAsInteger(1);
    EXPECT_FALSE(form->TabSheet3->TabVisible());
    vcltest::ExpectDialog("Você não possui todas as permissões deste usuário!");
    // The refused save leaves the record in edit state, which is why the next press of suiButton3
    // cancels instead of deleting. Cancelling also brings the rights tab back.
    Save();
    vcltest::Press(form->suiButton3); // "&Cancelar"
    EXPECT_TRUE(form->TabSheet3->TabVisible());
    EXPECT_EQ(Column("NOVATO", "CODIGO_PERMISSOES"), "");

    // A supervisor cannot be changed (password included) or deleted.
    const QString adminHash = Column("ADM", "SENHA");
    ASSERT_TRUE(Locate("ADM"));
    vcltest::ExpectDialog("Somente um administrador pode alterar outro administrador!");
    // Refused before the edit begins. The dataset stays in browse state, so the following press of
    // suiButton3 really is an attempt to delete.
    vcltest::Press(form->suiButton2);
    EXPECT_EQ(form->tbUsuarios->State(), dsBrowse);
    vcltest::ExpectDialog("Somente um administrador pode excluir outro administrador!");
    vcltest::Press(form->suiButton3);
    EXPECT_EQ(Column("ADM", "SENHA"), adminHash);
    EXPECT_EQ(Column("ADM", "STATUS"), "ATIVO");
}

TEST_F(UsersScreen, PasswordsAreStoredHashedAndBadgesReplaceEachOther)
{
    Open();
    New("SEMSENHA", "");
    vcltest::ExpectDialog("SENHA");
    Save();
    // A save without a password keeps the insert open with what was typed; it has to be cancelled
    // before the next New.
    EXPECT_EQ(form->tbUsuarios->State(), dsInsert);
    vcltest::Press(form->suiButton3);

    New("DIGITOS", "4321");
    Save();
    New("LETRAS", "abc123");
    Save();
    const QString senha = Column("DIGITOS", "SENHA");
    EXPECT_TRUE(dbsecurity::VerifyPassword("4321", senha));
    // A password made of digits gets a second hash for the keypad. LETRAS contains letters, so its
    // SENHA_TECLADO stays empty.
    EXPECT_TRUE(dbsecurity::VerifyKeypadPassword("4321", Column("DIGITOS", "SENHA_TECLADO")));
    EXPECT_TRUE(dbsecurity::VerifyPassword("ABC123", Column("LETRAS", "SENHA"))); // upper case, as typed
    EXPECT_EQ(Column("LETRAS", "SENHA_TECLADO"), "");
    // Looks at the whole table, including users the station created itself. A missing keypad hash
    // is allowed, but a stored value that is not an argon2id hash is counted.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM USUARIOS WHERE SENHA NOT LIKE '$argon2id$%' OR "
                       "(SENHA_TECLADO IS NOT NULL AND SENHA_TECLADO NOT LIKE '$argon2id$%')")
                  .toInt(),
              0);

    // Editing without typing a password keeps the stored one; the field never shows it.
    ASSERT_TRUE(Locate("DIGITOS"));
    EXPECT_TRUE(form->EditSenha->Text().isEmpty());
    vcltest::Press(form->suiButton2);
    // Changes an unrelated field so that the save has something to write. The hash is then
    // compared as text, because hashing the same password again with a new salt would give a
    // different string.
    form->tbUsuarios->FieldByName("DESCONTO_MAXIMO")->SetAsFloat(5);
    Save();
    EXPECT_EQ(Column("DIGITOS", "SENHA"), senha);

    const int code = st.Value("SELECT CODIGO FROM USUARIOS WHERE LOGIN = 'DIGITOS'").toInt();
    // The plain code exists only as the return value; the column holds a form that does not
    // contain it. Issuing a second code replaces the first, so just the latest one matches.
    const QString first = SenhasUsuario::IssueBadgeCode(*st.db->Database(), code);
    const QString second = SenhasUsuario::IssueBadgeCode(*st.db->Database(), code);
    EXPECT_NE(first, second);
    EXPECT_FALSE(Column("DIGITOS", "SENHA_ETIQUETA").contains(second));
    EXPECT_TRUE(SenhasUsuario::BadgeMatches(second, Column("DIGITOS", "SENHA_ETIQUETA")));
    EXPECT_FALSE(SenhasUsuario::BadgeMatches(first, Column("DIGITOS", "SENHA_ETIQUETA")));
}

TEST_F(UsersScreen, ReplicationOnlyWhileTheSwitchIsOn)
{
    Open();
    // Counts afresh on each call, so it can be used after any save.
    auto rows = [this] { return st.Value("SELECT COUNT(*) FROM CAD_REPLICA").toInt(); };
    New("REPLICA");
    Save();
    EXPECT_EQ(rows(), 0);

    dadosF->ReplicationOn = true;
    New("REPLICA2");
    Save();
    // Read now because the row is deleted before the replication entries are compared with its
    // code.
    const int code = st.Value("SELECT CODIGO FROM USUARIOS WHERE LOGIN = 'REPLICA2'").toInt();
    ASSERT_TRUE(Locate("REPLICA2"));
    // Edited and saved without changing a field; this still has to produce a "U" entry.
    vcltest::Press(form->suiButton2);
    Save();
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::Press(form->suiButton3);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM USUARIOS WHERE LOGIN = 'REPLICA2'").toInt(), 0);
    TQuery q(st.db->Database());
    // Ordering by REPLICA_CODIGO lists the entries as they were made, which the final comparison
    // with I, U, D relies on.
    q.SQL.Add(
        "SELECT REPLICA_TABELA, REPLICA_TIPO, REPLICA_ID, REPLICA_DATA, REPLICA_CHAVE, REPLICA_CODIGO FROM CAD_REPLICA "
        "ORDER BY REPLICA_CODIGO");
    q.Open();
    QStringList kinds;
    for (; !q.Eof(); q.Next()) {
        kinds << q.FieldByName("REPLICA_TIPO")->AsString();
        EXPECT_EQ(q.FieldByName("REPLICA_TABELA")->AsString(), "USUARIOS");
        EXPECT_EQ(q.FieldByName("REPLICA_CHAVE")->AsString(), "CODIGO");
        EXPECT_EQ(q.FieldByName("REPLICA_ID")->AsInteger(), code);
        // The two sides must agree: REPLICA_DATA is filled for "U" and NULL for "I" and "D".
        EXPECT_EQ(q.FieldByName("REPLICA_DATA")->IsNull(), q.FieldByName("REPLICA_TIPO")->AsString() != "U");
        EXPECT_GT(q.FieldByName("REPLICA_CODIGO")->AsInteger(), 0);
    }
    EXPECT_EQ(kinds, QStringList({"I", "U", "D"}));
}

TEST_F(UsersScreen, FingerprintsThroughTheReader)
{
    Open();
    // The templates lie one folder above the database's folder: here a folder of this test's own.
    QDir().mkpath(st.dir.path() + "/base/dados");
    // Only the path in CONFIG.INI changes; the open connection keeps its real database. From
    // base/dados/teste.fdb the templates folder becomes base, inside this test's temporary
    // directory.
    st.WriteFile("CONFIG.INI", QStringList(st.ConfigLines({"NR_CAIXA=01"}))
                                   .replaceInStrings(st.db->Path(), st.dir.path() + "/base/dados/teste.fdb"));
    New("DEDO");
    form->PageControl2->SetActivePage(form->TabSheet2);
    // A fingerprint needs a saved user, so the press is refused during the insert. After the save
    // the same button gets further and reports the reader instead, since no scanner is installed
    // yet.
    vcltest::ExpectDialog("Favor salvar o usuário primeiro!");
    vcltest::Press(form->suiButton6);
    Save();
    ASSERT_TRUE(Locate("DEDO"));
    vcltest::ExpectDialog("Erro ao conectar ao leitor !");
    vcltest::Press(form->suiButton6);

    const QString finger = st.dir.path() + "/dedo.fir";
    {
        // The inner block closes the file, so its content is on disk before the scanner reads it.
        QFile f(finger);
        f.open(QIODevice::WriteOnly);
        f.write("modelo-do-dedo");
    }
    auto scanner = std::make_unique<devices::TFileFingerprintScanner>();
    // The finger must be presented before the move, after which the scanner no longer belongs to
    // the test.
    scanner->PresentFinger(finger);
    devices::SetFingerprintScanner(std::move(scanner));
    vcltest::Press(form->suiButton6);
    // Row 0 is the heading, so two rows mean one stored finger. ASSERT is used because row 1 is
    // selected for removal further down.
    ASSERT_EQ(form->StringGrid1->RowCount(), 2);
    const QString isdb = form->FingerprintFile("digital.ISDB");
    const QString fid = form->FingerprintFile("digital.FID");
    // The login reads the same file.
    EXPECT_EQ(isdb,
              win::MapPath(DadosRules::FingerprintFolder(st.dir.path() + "/base/dados/teste.fdb") + "digital.ISDB"));
    // Qt reports the owner's bits and the current user's bits separately, hence both pairs. The
    // exact comparison fails as soon as group or others gain access to either file.
    for (const QString& path : {isdb, fid})
        EXPECT_EQ(QFileInfo(path).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser)
            << path.toStdString();
    form->StringGrid1->SetRow(1);
    vcltest::ExpectDialog("Removido com sucesso!");
    vcltest::Press(form->suiButton8);
    EXPECT_EQ(form->StringGrid1->RowCount(), 1);
    // Loads the file with a new object, so the removal is proven on disk and not just in the grid.
    devices::TNBioBSP bio;
    bio.IndexSearch.LoadDBFromFile(isdb);
    EXPECT_TRUE(bio.IndexSearch.Entries().isEmpty());
    for (const QString& path : {isdb, fid})
        EXPECT_EQ(QFileInfo(path).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// The login accepts the current badge code in the password field and fills in the digit hash
// of a row that lacks it.
TEST_F(UsersScreen, LoginTakesTheBadgeCodeAndCompletesTheDigitHash)
{
    // Adding the user directly leaves the digit hash empty, which is the starting point the last
    // login needs.
    st.AddUser(40, "CRACHA", "2468");
    ASSERT_TRUE(Column("CRACHA", "SENHA_TECLADO").isEmpty());
    const QString revoked = SenhasUsuario::IssueBadgeCode(*st.db->Database(), 40);
    // This second code makes the first one invalid, giving one revoked and one current code for
    // the same user.
    const QString badge = SenhasUsuario::IssueBadgeCode(*st.db->Database(), 40);
    TTestMainWindow host;
    auto login = [&](const QString& password) {
        // Every attempt gets its own window, so nothing typed or counted in a failed login carries
        // over to the next.
        TLoginF f(nullptr, host);
        vcltest::ShowForm(&f);
        // Fires the timer by hand instead of waiting for it to elapse.
        vcltest::FireTimer(f.Timer3);
        vcltest::Type(f.EditUsuario, "CRACHA");
        vcltest::Type(f.EditSenha, password);
        vcltest::Press(f.suiButton1);
        return f.Completed();
    };
    vcltest::ExpectDialog("Usuário ou Senha Inválida!");
    EXPECT_FALSE(login(revoked));
    EXPECT_TRUE(login(badge));
    EXPECT_TRUE(Column("CRACHA", "SENHA_TECLADO").isEmpty()); // the badge is not the password
    // Only the typed password can complete the digit hash, because a login is the moment when its
    // plain text is at hand.
    EXPECT_TRUE(login("2468"));
    EXPECT_TRUE(dbsecurity::VerifyKeypadPassword("2468", Column("CRACHA", "SENHA_TECLADO")));
}

TEST_F(UsersScreen, Snapshot)
{
    Open();
    // Brings a rights tab to the front for the picture. The test fails only if no file name comes
    // back; the image itself is not compared with anything.
    form->PageControl2->SetActivePage(form->TabSheet3);
    EXPECT_FALSE(vcltest::SavePng(form.get(), "usuarios_detalhamento").isEmpty());
}

} // namespace
