// The customer record's rules on a real database: what a save completes and refuses, the unique
// names with the inactive holder renamed, dependants following their holder, agreed prices, and
// the references the database keeps.

#include "PeopleFixture.h"
#include "catalog/cadDepartamentoU.h"
#include "db/Schema.h"
#include "people/ClientesRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives each test the reference rows a complete customer points to, and one open table on CLIENTES
// through which rows are saved as the screen does it.
class CustomerRecord : public PeopleTest {
protected:
    // Department, state and municipality go in first because the rows of NewRow refer to them.
    // Country 1058 is not inserted here: it comes with the database.
    void SetUp() override
    {
        PeopleTest::SetUp();
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('31', 'MINAS GERAIS', 'MG', 1058)");
        Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')");
        // The fixtures take codes of their own; the screen's come from the generator, past them.
        db().ExecDirect("ALTER SEQUENCE GEN_CLIENTES_ID RESTART WITH 1000");
        table_ = std::make_unique<TTable>(&db());
        table_->TableName = "CLIENTES";
        table_->Open();
    }
    // A new row as the customer screen starts it, then the test's values.
    TTable& NewRow(const QString& name, const QVariantMap& values = {})
    {
        // The table stays in insert state until the row is saved or cancelled, so a test whose
        // save is refused must cancel before it asks for another row.
        table_->Append();
        table_->FieldByName("NOME_RAZAO")->SetAsString(name);
        table_->FieldByName("TIPO_CLIENTE")->SetAsString("FÍSICA");
        table_->FieldByName("CLI_STATUS")->SetAsString("ATIVO");
        table_->FieldByName("COD_DEPARTAMENTO")->SetAsInteger(1);
        table_->FieldByName("COD_PAIS")->SetAsInteger(1058);
        table_->FieldByName("COD_ESTADO")->SetAsString("31");
        table_->FieldByName("COD_IBGE")->SetAsString("3106200");
        // The test's values are written last and replace the defaults; a null value empties a
        // column that was just filled.
        for (auto it = values.begin(); it != values.end(); ++it) table_->FieldByName(it.key())->SetValue(it.value());
        return *table_;
    }
    // The column name is put into the statement because a name cannot be a parameter, while the
    // code is bound. A null column reads as an empty string here, so tests that must tell the two
    // apart call Value and isNull.
    QString Column(int code, const QString& column)
    {
        return Value("SELECT " + column + " FROM CLIENTES WHERE COD_CLIENTE = ?", {code}).toString();
    }
    std::unique_ptr<TTable> table_;
};

TEST_F(CustomerRecord, RoleFlagsOnSave)
{
    struct Case {
        const char* name;
        QVariantMap flags;
        const char *customer, *supplier, *kind;
    };
    // A row without a role becomes a customer, while one that is already a supplier or a carrier
    // is not made a customer as well. The card administrator starts as customer S and person
    // FÍSICA, and the save turns it into customer N, supplier S and JURÍDICA.
    const Case cases[] = {
        {"SEM PAPEL", {}, "S", "", "FÍSICA"},
        {"SO FORNECEDOR", {{"CLI_FOR_SN", "S"}}, "", "S", "FÍSICA"},
        {"TRANSPORTADORA X", {{"CLI_TRANSP_SN", "S"}}, "", "", "FÍSICA"},
        {"ADQUIRENTE", {{"CLI_ADMCARTAO", "S"}, {"CLI_CLI_SN", "S"}}, "N", "S", "JURÍDICA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int code = ClientesRules::SaveCustomer(NewRow(c.name, c.flags), db());
        EXPECT_EQ(Column(code, "CLI_CLI_SN"), c.customer);
        EXPECT_EQ(Column(code, "CLI_FOR_SN"), c.supplier);
        EXPECT_EQ(Column(code, "TIPO_CLIENTE"), QString::fromUtf8(c.kind));
    }
}

// Columns the user does not fill correctly, or at all, are completed by the save from the rest of
// the row and from other tables.
TEST_F(CustomerRecord, SaveCompletesTheDerivedColumns)
{
    const int a =
        ClientesRules::SaveCustomer(NewRow("MARIA SOUZA", {{"FANTASIA", "***"},
                                                           {"CLI_TAMMENSALISTA", ClientesRules::StoredSize("BAG")},
                                                           {"CLI_CP_RG", ClientesRules::DocumentCopyFlag(false)},
                                                           {"CLI_CP_CPF", ClientesRules::DocumentCopyFlag(true)}}),
                                    db());
    EXPECT_GT(a, 0);
    // A trade name of asterisks counts as not given and is replaced by the name.
    EXPECT_EQ(Column(a, "FANTASIA"), "MARIA SOUZA");
    // The size is stored in two characters, so BAG becomes BA.
    EXPECT_EQ(Column(a, "CLI_TAMMENSALISTA"), "BA");
    // The flag for a document copy is F when there is none and X when there is one.
    EXPECT_EQ(Column(a, "CLI_CP_RG"), "F");
    EXPECT_EQ(Column(a, "CLI_CP_CPF"), "X");
    // The row holds only the code 31; the save looks up the state's name and writes it here. For
    // the customer abroad, who has no state code, the typed TEXAS is kept.
    EXPECT_EQ(Column(a, "UF_RESIDENCIAL"), "MINAS GERAIS");
    EXPECT_TRUE(Value("SELECT PRECOPRODUTO FROM CLIENTES WHERE COD_CLIENTE = ?", {a}).isNull());

    // An agreed price marks the customer at the next save; a second price replaces the first.
    ClientesRules::SetAgreedPrice(db(), a, 77, 9.5);
    ClientesRules::SetAgreedPrice(db(), a, 77, 8.25);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_PRECOCLIENTE WHERE COD_CLIENTE = ?", {a}).toInt(), 1);
    EXPECT_DOUBLE_EQ(Value("SELECT PRECOCLIENTE_VALOR FROM CAD_PRECOCLIENTE WHERE COD_CLIENTE = ?", {a}).toDouble(),
                     8.25);
    table_->Locate("COD_CLIENTE", a);
    // No field is changed: saving the row again is enough to work out the price mark from the
    // agreed prices.
    table_->Edit();
    ClientesRules::SaveCustomer(*table_, db());
    EXPECT_EQ(Column(a, "PRECOPRODUTO"), "1");

    // Abroad: no state or municipality needed, the state typed freely.
    const int b = ClientesRules::SaveCustomer(
        NewRow("JOHN SMITH",
               {{"COD_PAIS", 2496}, {"COD_ESTADO", QVariant()}, {"COD_IBGE", QVariant()}, {"UF_RESIDENCIAL", "TEXAS"}}),
        db());
    EXPECT_EQ(Column(b, "UF_RESIDENCIAL"), "TEXAS");
    EXPECT_TRUE(Value("SELECT COD_ESTADO FROM CLIENTES WHERE COD_CLIENTE = ?", {b}).isNull());
}

// Takes away one required column at a time, so that each is shown to stop the save by itself.
TEST_F(CustomerRecord, MissingRequiredColumnsRefuseAndKeepTheRowPending)
{
    for (const char* column : {"COD_DEPARTAMENTO", "COD_IBGE", "NOME_RAZAO"}) {
        SCOPED_TRACE(column);
        NewRow("FALTA ALGO", {{column, QVariant()}});
        try {
            ClientesRules::SaveCustomer(*table_, db());
            // Reached only when the save did not throw. The try block is used instead of
            // EXPECT_THROW because the message is checked as well.
            ADD_FAILURE() << "saved";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Favor Preencher os Campos Obrigatórios!");
        }
        // The refused row is still being inserted, so the user can fill in what is missing and
        // save again.
        EXPECT_EQ(table_->State(), dsInsert);
        // Drops the pending row, so that the next pass starts from a new one and the count at the
        // end is zero.
        table_->Cancel();
    }
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CLIENTES").toInt(), 0);
}

TEST_F(CustomerRecord, ActiveNamesAreUniqueAndInactiveHoldersGiveThemUp)
{
    // Customer 1 is active and its names are taken. The others are inactive: 2 shares only its
    // trade name with the name saved below, 3 shares its name, and 123456 shares the trade name.
    AddCustomer(1, "JOAO ATIVO", "ATIVO", "FANTASIA", {"JOAO DO BAR"});
    AddCustomer(2, "PEDRO ANTIGO", "INATIVO", "FANTASIA", {"PADARIA CENTRAL"});
    AddCustomer(3, "PADARIA CENTRAL", "INATIVO", "FANTASIA", {"PADARIA CENTRAL"});
    // A trade name that fills its column still takes its suffix.
    AddCustomer(123456, "LONGO INATIVO", "INATIVO", "FANTASIA", {QString(60, 'X')});

    // The first row repeats an active customer's name and the second an active customer's trade
    // name; either one alone refuses the save.
    for (const QVariantMap& clash :
         {QVariantMap{{"NOME_RAZAO", "JOAO ATIVO"}}, QVariantMap{{"FANTASIA", "JOAO DO BAR"}}}) {
        NewRow("OUTRO", clash);
        try {
            ClientesRules::SaveCustomer(*table_, db());
            ADD_FAILURE() << "a repeated active name was saved";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), ClientesRules::kNameInUse);
        }
        table_->Cancel();
    }
    EXPECT_EQ(Column(2, "FANTASIA"), "PADARIA CENTRAL"); // a refused save renames nobody

    // Names are compared with names and trade names with trade names, and this row meets an
    // inactive holder in each: customer 3 by its name and customer 123456 by its trade name.
    const int code = ClientesRules::SaveCustomer(NewRow("PADARIA CENTRAL", {{"FANTASIA", QString(60, 'X')}}), db());
    EXPECT_EQ(Column(code, "FANTASIA"), QString(60, 'X'));
    EXPECT_EQ(Column(2, "FANTASIA"), "PADARIA CENTRAL");     // its trade name is not the new name
    EXPECT_EQ(Column(3, "FANTASIA"), "PADARIA CENTRAL - 3"); // its name is
    // The suffix " - 123456" takes 9 characters, so the 60 letters are cut to 51 and the result
    // still fits the 60 of the column.
    EXPECT_EQ(Column(123456, "FANTASIA"), QString(51, 'X') + " - 123456");
    EXPECT_EQ(Column(1, "FANTASIA"), "JOAO DO BAR");
}

TEST_F(CustomerRecord, DependantsTakeTheHoldersStatusAtEverySave)
{
    Exec("INSERT INTO CAD_PARENTESCO (PARENTESCO_CODIGO, PARENTESCO_DESCRICAO) VALUES (1, 'FILHO(A)')");
    const int holder = ClientesRules::SaveCustomer(NewRow("TITULAR DO CLUBE"), db());
    // The link to the holder is CLI_CODIGO_CONVENIO. Customer 501 has no kinship code and follows
    // the holder all the same; 502 belongs to another holder and must not move.
    AddCustomer(500, "FILHO DO TITULAR", "ATIVO", "CLI_CODIGO_CONVENIO, PARENTESCO_CODIGO", {holder, 1});
    AddCustomer(501, "OUTRO FILHO", "INATIVO", "CLI_CODIGO_CONVENIO", {holder});
    AddCustomer(502, "DE OUTRO TITULAR", "ATIVO", "CLI_CODIGO_CONVENIO", {9999});

    // Opened again so that the table reads the rows as they now are in the database, then placed
    // on the holder.
    table_->Close();
    table_->Open();
    table_->Locate("COD_CLIENTE", holder);
    table_->Edit();
    table_->FieldByName("CLI_STATUS")->SetAsString("INATIVO");
    ClientesRules::SaveCustomer(*table_, db());
    EXPECT_EQ(Column(500, "CLI_STATUS"), "INATIVO");
    EXPECT_EQ(Column(502, "CLI_STATUS"), "ATIVO");
    // The save leaves the table on the holder's row, so it can be edited again without looking it
    // up.
    table_->Edit();
    table_->FieldByName("CLI_STATUS")->SetAsString("ATIVO");
    ClientesRules::SaveCustomer(*table_, db());
    EXPECT_EQ(Column(500, "CLI_STATUS"), "ATIVO");
    // Customer 501 was inactive before the holder ever was. The holder's status is copied over and
    // no earlier one is remembered, so it becomes active with the others.
    EXPECT_EQ(Column(501, "CLI_STATUS"), "ATIVO");
}

// Checks constraints of the database itself, with plain SQL, so that they hold for every program
// that writes to it.
TEST_F(CustomerRecord, TheDatabaseKeepsTheReferences)
{
    Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_DESCRICAO) VALUES ('SOCIOS')");
    const int group = Value("SELECT MAX(GRUPOCLI_CODIGO) FROM CAD_GRUPOCLI").toInt();
    EXPECT_GT(group, 0); // the key came from the database
    Exec("INSERT INTO CAD_FORMAPGTO (FORMAPGTO_DESCRICAO) VALUES ('A VISTA')");
    const int plan = Value("SELECT MAX(FORMAPGTO_CODIGO) FROM CAD_FORMAPGTO").toInt();
    Exec("INSERT INTO CAD_FORMAPGTOCLI (GRUPOCLI_CODIGO, FORMAPGTO_CODIGO) VALUES (?, ?)", {group, plan});
    const int code = ClientesRules::SaveCustomer(NewRow("COM TUDO", {{"GRUPOCLI_CODIGO", group}}), db());
    // The history, the bank account and the agreed price hang on the customer; they are there to
    // see what happens to them when it is deleted.
    Exec("INSERT INTO CAD_HISTORICO (COD_CLIENTE, HISTORICO_TIPO) VALUES (?, 'NOTAS')", {code});
    Exec("INSERT INTO CAD_BANCOSCLI (COD_CLIENTE, BANCOSCLI_CODIGO) VALUES (?, 1)", {code});
    ClientesRules::SetAgreedPrice(db(), code, 5, 1.0);

    // Group 777 does not exist, nor does kinship 777 below, so the database refuses both rows.
    EXPECT_THROW(Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, GRUPOCLI_CODIGO) VALUES (900, 'X', 777)"),
                 EDatabaseError);
    EXPECT_THROW(Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, PARENTESCO_CODIGO) VALUES (901, 'Y', 777)"),
                 EDatabaseError);
    // A group cannot be deleted while a customer is in it. The same delete works further down,
    // after the customer is gone.
    EXPECT_THROW(Exec("DELETE FROM CAD_GRUPOCLI WHERE GRUPOCLI_CODIGO = ?", {group}), EDatabaseError);
    EXPECT_THROW(Exec("INSERT INTO CAD_HISTORICO (COD_CLIENTE) VALUES (?)", {code}),
                 EDatabaseError); // no occurrence kind

    // Deleting the customer takes its dependent rows along, so the three tables end up empty
    // without a delete of their own.
    Exec("DELETE FROM CLIENTES WHERE COD_CLIENTE = ?", {code});
    for (const char* table : {"CAD_HISTORICO", "CAD_BANCOSCLI", "CAD_PRECOCLIENTE"})
        EXPECT_EQ(Value(QString("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0) << table;
    Exec("DELETE FROM CAD_GRUPOCLI WHERE GRUPOCLI_CODIGO = ?", {group});
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_FORMAPGTOCLI").toInt(), 0); // the plans follow their group
    EXPECT_EQ(Value("SELECT NOME_PAIS FROM PAISES WHERE COD_PAIS = 1058").toString(), "BRASIL");
}

TEST_F(CustomerRecord, ADepartmentUsedByACustomerIsRefusedByTheDepartmentsScreen)
{
    ClientesRules::SaveCustomer(NewRow("USA A LOJA"), db());
    TcadDepartamentosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    ASSERT_TRUE(f.tbDepartamentos->Locate("COD_DEPARTAMENTO", 1));
    // Both dialogs open while the key is handled, so they are registered before it is pressed, in
    // the order they appear: the question, answered yes, and then the refusal.
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    vcltest::ExpectDialog("Impossível excluir. Departamento relacionado em outras telas!");
    vcltest::PressKey(nullptr, VK_F4);
    // The user confirmed, but the customer saved above still uses department 1, so it stays.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM DEPARTAMENTOS").toInt(), 1);
}

// mirav-db update adds the references to a database made before them, and stops on rows that
// point nowhere, naming them.
TEST(CustomerSchemaUpdate, ReferencesAreAddedAndViolatingRowsStopTheUpdate)
{
    QTemporaryDir dir;
    const QString older = dir.path() + "/esquema";
    QDir().mkpath(older);
    // Builds the older schema from the present files by leaving out the lines that add the
    // customers' references. The filter works line by line, so it relies on each of these
    // constraints being written on a single line.
    for (const QString& name : QDir(dbschema::SchemaDir()).entryList({"*.sql"}, QDir::Files)) {
        QFile in(dbschema::SchemaDir() + "/" + name);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(in.readAll()).split('\n');
        lines.removeIf([](const QString& l) { return l.contains("ADD CONSTRAINT FK_CLIENTES_"); });
        QFile out(older + "/" + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(lines.join('\n').toUtf8());
    }
    // This test creates its databases itself and not through TestDatabase::Create, so the engine
    // is prepared here first.
    TestDatabase::PrepareEngine();
    // Each pass has its own database file, so the refused update leaves nothing behind for the
    // good one.
    for (bool violating : {true, false}) {
        SCOPED_TRACE(violating);
        const QString path = dir.path() + (violating ? "/ruim.fdb" : "/bom.fdb");
        dbschema::CreateDatabase(path, "senha-adm", older, {"FORCED WRITES=OFF"});
        TDatabase db;
        db.Params << "SERVER NAME=" + path;
        db.Open();
        db.ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, COD_DEPARTAMENTO) VALUES (41, 'CERTO', 1)");
        // Department 99 does not exist. The row is accepted only because the older schema has no
        // reference to check it against.
        if (violating)
            db.ExecSQL("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, COD_DEPARTAMENTO) VALUES (42, 'SEM DEPTO', 99)");
        if (violating) {
            try {
                dbschema::UpdateDatabase(db);
                ADD_FAILURE() << "the update went through";
            } catch (const std::exception& e) {
                // The message must name the row that stops the update, here customer 42, so that
                // someone can correct it.
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains("42")) << e.what();
            }
            // Customer 41 still points to department 1, so this delete can only succeed if the
            // failed update added no reference at all.
            EXPECT_NO_THROW(db.ExecSQL("DELETE FROM DEPARTAMENTOS")) << "nothing changed";
        } else {
            const QStringList changes = dbschema::UpdateDatabase(db);
            // Four references of CLIENTES are added and reported, one entry each.
            EXPECT_EQ(changes.filter("FK_CLIENTES_").size(), 4) << changes.join("\n").toStdString();
            // The same delete as in the other pass is now refused, because customer 41 uses
            // department 1: the reference is in force and not just listed.
            EXPECT_THROW(db.ExecSQL("DELETE FROM DEPARTAMENTOS"), EDatabaseError);
        }
        db.Close();
    }
}

} // namespace
