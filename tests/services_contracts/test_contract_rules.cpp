// The contracts' rules against the test database: the field names as typed, the output's name,
// the customer's slots, the template search with texts that are not patterns, and the recording
// of a production, which keeps nothing when any step fails.

#include "ContractFixture.h"
#include "platform/win/Paths.h"
#include "services/contracts/ContratoRules.h"

namespace C = ContratoRules;
using namespace contracttest;

// Needs no fixture: these functions work on plain values, without a database.
TEST(ContratoRules, FieldNamesOutputNamesAndTheCustomersForms)
{
    // The caret must stay with the letter just typed. "v" with the caret at 1 gains an opening
    // parenthesis in front, so the caret moves to 2; "(VALO" has one already, so it stays at 5 and
    // the closing parenthesis lands behind it.
    struct TCase {
        const char* Text;
        int Caret;
        const char* Wrapped;
        int CaretAfter;
    } cases[] = {{"v", 1, "(v)", 2}, {"(VALO", 5, "(VALO)", 5}, {"", 0, "()", 1},
                 {"()", 1, "()", 1}, {"(", 1, "()", 1},         {"X)", 1, "(X)", 2}};
    for (const TCase& c : cases) {
        // WrapFieldName reads the caret and writes the new one back through the same argument,
        // hence a copy of the case's value.
        int caret = c.Caret;
        EXPECT_EQ(C::WrapFieldName(c.Text, caret), c.Wrapped) << c.Text;
        EXPECT_EQ(caret, c.CaretAfter) << c.Text;
    }
    // Parentheses with nothing between them are what an entry holds when no name was typed, so
    // leaving it empties it.
    EXPECT_EQ(C::FieldNameOnExit("()"), "");
    EXPECT_EQ(C::FieldNameOnExit("(A)"), "(A)");

    // Both sides pass through win::MapPath, so the check holds wherever the drive is mapped.
    EXPECT_EQ(C::OutputPath(win::MapPath("C:\\Contratos\\Modelo.docx")),
              win::MapPath("C:\\Contratos\\Modelo-alterado.docx"));
    // The suffix goes before the first dot of the file name, not the last.
    EXPECT_EQ(C::OutputPath("/x/a.b.docx"), "/x/a-alterado.b.docx");
    // What follows the dot is cut as well: of fourteen letters, ten remain.
    EXPECT_EQ(C::OutputPath("/x/m.abcdefghijklmn"), "/x/m-alterado.abcdefghij");

    // Eleven bare digits get the CPF mask, while numbers that already carry their mask come back
    // unchanged.
    EXPECT_EQ(C::TaxId("529.982.247-25"), "529.982.247-25");
    EXPECT_EQ(C::TaxId("52998224725"), "529.982.247-25");
    EXPECT_EQ(C::TaxId("11.222.333/0001-81"), "11.222.333/0001-81");
    EXPECT_EQ(C::TaxId(""), "");
    EXPECT_EQ(C::Phone("(11)98888-7777", "3333-4444"), "(11)98888-7777");
    // A first number too short to be a phone, here a lone 9 among blanks, gives way to the second.
    EXPECT_EQ(C::Phone(" 9  ", "3333-4444"), "3333-4444");
    // VILA stands in because the district before it is empty; in the next case CENTRO is given and
    // VILA is dropped. Empty parts take their separators with them, and without a street the whole
    // address is empty.
    EXPECT_EQ(C::ComposedAddress("RUA A", "10", "", "VILA", "01000-000", "SÃO PAULO", "SP"),
              "RUA A, 10, VILA, CEP:01000-000, SÃO PAULO/SP");
    EXPECT_EQ(C::ComposedAddress("RUA A", "", "CENTRO", "VILA", "", "", ""), "RUA A, CENTRO");
    EXPECT_EQ(C::ComposedAddress("", "10", "CENTRO", "", "", "X", "SP"), "");
}

TEST_F(ContractTest, TheSearchFindsIdsNamesAndPathsAndTakesTextLiterally)
{
    // The text "12" must find 12, 112 and 120 but not 7.
    for (int id : {12, 112, 120, 7}) {
        Exec("INSERT INTO CAD_CONTRATO (CONTRATO_ID, CONTRATO_NOME, CONTRATO_ARQUIVO) VALUES (?, ?, ?)",
             {id, QString("MODELO %1").arg(id), QString("/c/m%1.docx").arg(id)});
    }
    Exec("INSERT INTO CAD_CONTRATO (CONTRATO_ID, CONTRATO_NOME, CONTRATO_ARQUIVO) VALUES (30, 'PRESTAÇÃO DE SERVIÇO', "
         "'/c/servico.docx')");
    Exec("INSERT INTO CAD_CONTRATO (CONTRATO_ID, CONTRATO_NOME, CONTRATO_ARQUIVO) VALUES (31, 'CONTRATO O''BRIEN', "
         "'/c/obrien.docx')");
    // This row and the next differ in what follows the 50. Were the percent sign taken as a
    // wildcard, "50%" would find both 32 and 33.
    Exec("INSERT INTO CAD_CONTRATO (CONTRATO_ID, CONTRATO_NOME, CONTRATO_ARQUIVO) VALUES (32, 'DESCONTO 50%', "
         "'/c/d.docx')");
    Exec("INSERT INTO CAD_CONTRATO (CONTRATO_ID, CONTRATO_NOME, CONTRATO_ARQUIVO) VALUES (33, 'DESCONTO 50 POR CENTO', "
         "'/c/e.docx')");
    struct TCase {
        QString Text;
        QList<int> Ids;
    } cases[] = {
        {"12", {12, 112, 120}},
        {"", {7, 12, 30, 31, 32, 33, 112, 120}},
        {"servico", {30}},
        {"O'BRIEN", {31}},
        {"50%", {32}},
        {"obrien.DOCX", {31}},
        {"'; delete from cad_contrato; --", {}},
        {"_", {}},
    };
    // TemplateSql returns the statement and fills params to match its placeholders, so both must
    // come from the same call. Ordering by the first column, the id, gives the fixed order the
    // lists above expect.
    for (const TCase& c : cases) {
        QVariantList params;
        TQuery q(&db());
        q.SQL.SetText(C::TemplateSql(c.Text, params) + " order by 1");
        for (int i = 0; i < params.size(); ++i) q.Params()[i].SetValue(params[i]);
        q.Open();
        QList<int> ids;
        for (; !q.Eof(); q.Next()) ids << q.Fields(0)->AsInteger();
        EXPECT_EQ(ids, c.Ids) << c.Text.toStdString();
    }
    // Four numbered rows and four named ones: the text that looks like a statement was searched
    // for, not run.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTRATO").toInt(), 8);
}

TEST_F(ContractTest, TheCustomersSlotsComeFromTheRegistration)
{
    Exec("INSERT INTO CAD_BAIRRO (BAIRRO_CODIGO, BAIRRO_NOME) VALUES (3, 'CENTRO')");
    // The test database may already hold this municipality, so it is added just when absent.
    if (Value("SELECT COUNT(*) FROM MUNICIPIOS WHERE COD_IBGE = '3550308'").toInt() == 0) {
        Exec("UPDATE OR INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('35', 'SÃO PAULO', 'SP')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'São Paulo')");
    }
    // Customer 5 refers to this one through CLI_CODIGO_CONVENIO, and its name comes back in the
    // third slot.
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (9, 'JOSE RESPONSAVEL', 'ATIVO')");
    // The values are chosen to need work: CELULAR '12' is too short, so the home phone is used;
    // the e-mail comes back in small letters, the bare CPF masked and the birth date as
    // day/month/year.
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_CODIGO_CONVENIO, ENDERECO_RESIDENCIAL, "
         "NR_RESIDENCIAL, BAIRRO_CODIGO, CEP_RESIDENCIAL, COD_IBGE, CELULAR, TELEFONE_RESIDENCIAL, EMAIL, CPF_CNPJ, "
         "RG_IE, PROFISSAO, CLI_NOME_PAI, CLI_NOME_MAE, CLI_CIDADENATAL, CLI_UFNATAL, DT_NASCIMENTO, CLI_ESTADOCIVIL, "
         "CLI_CONJUGUE) VALUES (5, 'MARIA DA SILVA', 'MARIA', 9, 'RUA DAS FLORES', '100', 3, '01000-000', '3550308', "
         "'12', '(11)3333-4444', 'Maria@Exemplo.COM', '52998224725', '12.345.678-9', 'PROFESSORA', 'JOAO', 'ANA', "
         "'CAMPINAS', 'SP', '1990-02-28', 'CASADA', 'PEDRO')");
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ) VALUES (6, 'EMPRESA LTDA', '11.222.333/0001-81')");
    const C::TSlots maria = C::CustomerSlots(db(), 5);
    EXPECT_EQ(QStringList(maria.begin(), maria.end()),
              QStringList({"MARIA DA SILVA", "MARIA", "JOSE RESPONSAVEL",
                           "RUA DAS FLORES, 100, CENTRO, CEP:01000-000, São Paulo/SP", "(11)3333-4444",
                           "maria@exemplo.com", "529.982.247-25", "12.345.678-9", "PROFESSORA", "JOAO", "ANA",
                           "CAMPINAS/SP", "28/02/1990", "CASADA", "PEDRO"}));
    const C::TSlots empresa = C::CustomerSlots(db(), 6);
    EXPECT_EQ(empresa[6], "11.222.333/0001-81");
    // Slots count from 0. Without birthplace and birth date both must be empty, not a lone slash
    // or a zero date.
    EXPECT_EQ(empresa[11], "");
    EXPECT_EQ(empresa[12], "");
    // -1 stands for no customer and yields empty slots instead of an error.
    for (const QString& s : C::CustomerSlots(db(), -1)) EXPECT_EQ(s, "");
}

TEST_F(ContractTest, AProductionThatFailsRecordsNothingAndLeavesNoFile)
{
    const QString modelo = Folder() + "/Modelo.docx";
    // Writing this template also creates the folder that the .doc file below is put into.
    const int id = Template("MODELO", {"(VALOR)"}, modelo, {{"Valor: (VALOR)"}});
    C::TContract c;
    c.TemplateId = id;
    c.User = 61;
    c.Values[0] = "150,00";
    const auto pairs = C::Pairs("", {"(VALOR)"}, c.Values, {});
    const rtl::TDateTime now = rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 5, 10), QTime(9, 30)));
    const QString saida = Folder() + "/Modelo-alterado.docx";
    // What must hold after a failure: no row, no output, no ".parcial" file left behind, and
    // ItemId still 0, because the same contract is handed to the later attempts.
    auto nothing = [&](const char* why) {
        EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTRATOITEM").toInt(), 0) << why;
        EXPECT_EQ(c.ItemId, 0) << why;
        EXPECT_FALSE(QFileInfo(saida).isFile()) << why;
        EXPECT_FALSE(QFile::exists(saida + ".parcial")) << why;
    };
    struct TCase {
        const char* Why;
        QString Template;
        const char* Message;
    } cases[] = {
        {"missing", Folder() + "/Falta.docx", "Arquivo do modelo não encontrado"},
        {"binary", Folder() + "/Antigo.doc", "O modelo precisa estar no formato .docx."},
    };
    // The .doc file has to exist, or the second case would be refused as missing and not for its
    // format.
    QFile antigo(Folder() + "/Antigo.doc");
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("\xD0\xCF\x11\xE0");
    antigo.close();
    for (const TCase& k : cases) {
        const C::TProduced r = C::Produce(db(), c, k.Template, pairs, now);
        EXPECT_FALSE(r.Ok) << k.Why;
        EXPECT_TRUE(r.Error.contains(QString::fromUtf8(k.Message))) << r.Error.toStdString();
        nothing(k.Why);
    }
    // The output cannot be put in place (a folder of its name stands there).
    QDir().mkpath(saida);
    C::TProduced r = C::Produce(db(), c, modelo, pairs, now);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Error.startsWith("Não foi possível gravar o contrato em ")) << r.Error.toStdString();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTRATOITEM").toInt(), 0);
    EXPECT_FALSE(QFile::exists(saida + ".parcial"));
    // Without this the next attempt would stop at the blocked output again and not reach the
    // insert.
    QDir(saida).removeRecursively();
    // The record's insert fails after the document was made.
    Exec("CREATE EXCEPTION E_TESTE_CONTRATO 'gravação recusada'");
    Exec("CREATE TRIGGER T_TESTE_CONTRATO FOR CAD_CONTRATOITEM BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_CONTRATO; END");
    r = C::Produce(db(), c, modelo, pairs, now);
    EXPECT_FALSE(r.Ok);
    EXPECT_TRUE(r.Error.startsWith("O contrato não foi gravado: ")) << r.Error.toStdString();
    // Here the file matters as much as the row: a failure in the database must also leave no
    // document behind.
    nothing("insert");
    // The same contract, template and pairs now succeed, which shows that the trigger alone caused
    // the last failure.
    Exec("DROP TRIGGER T_TESTE_CONTRATO");
    // Then it goes through.
    r = C::Produce(db(), c, modelo, pairs, now);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    EXPECT_GT(c.ItemId, 0);
    EXPECT_EQ(DocxText(saida), QStringList({"Valor: 150,00"}));
    // Five attempts, one row.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_CONTRATOITEM").toInt(), 1);
}
