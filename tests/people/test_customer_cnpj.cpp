// The wait box, the JSON text reader and the CNPJ web lookup of the customer screen against a
// local HTTPS peer with a certificate of its own test authority.

#include "PeopleFixture.h"
#include "core/Funcoes/FuncoesU.h"
#include "people/CadClientesU.h"
#include "people/ConsultaCnpjRules.h"
#include "people/cadSleepU.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(WaitBox, ClosesAfterItsCountOfTicks)
{
    // The checks run inside the scripted box. This flag proves they ran at all, since a box that
    // never opened would otherwise skip them.
    bool checked = false;
    vcltest::ExpectModal<TcadSleepF>(
        [&](TcadSleepF& box) {
            EXPECT_EQ(box.Label1->Caption(), QStringLiteral("Consultando dados..."));
            EXPECT_EQ(box.Timer1->Interval(), 250);
            // With a count of 5, ticks 1 to 4 leave the box open and move the bar to 4. The fifth
            // closes it and stops the timer. At 250 ms a tick that is 1.25 seconds in use, but the
            // ticks are fired by hand here, so the test does not wait.
            for (int tick = 1; tick <= 4; ++tick) {
                vcltest::FireTimer(box.Timer1);
                EXPECT_EQ(box.ModalResult(), mrNone) << tick;
            }
            EXPECT_EQ(box.ProgressBar1->Position(), 4);
            vcltest::FireTimer(box.Timer1);
            EXPECT_NE(box.ModalResult(), mrNone);
            EXPECT_FALSE(box.Timer1->Enabled());
            checked = true;
        },
        mrNone);
    cadSleepU::Wait(nullptr, QStringLiteral("Consultando dados..."), 5);
    EXPECT_TRUE(checked);
    vcltest::Verify();
}

TEST(ExtractJsonText, Cases)
{
    // The keys mix upper and lower case, and one value is padded with blanks and a tab, to
    // exercise the matching and the trimming. The value of a key ends at the delimiter, or at the
    // end of the text when the delimiter is not found.
    const QString data = QStringLiteral("{\"nome\":\"EMPRESA X\",\"Fantasia\":\"  LOJA\t\",\"uf\":\"SP\"}");
    struct Case {
        const char* key;
        const char* delimiter;
        QString expected;
    };
    const QString longTail = QString(400, QLatin1Char('a'));
    const Case cases[] = {
        {"\"nome\":\"", "\"", QStringLiteral("EMPRESA X")},
        {"\"FANTASIA\":\"", "\"", QStringLiteral("LOJA")}, // any case; blanks and tabs trimmed
        {"\"uf\":\"", "", QStringLiteral("SP\"}")},        // "|&|" stands for an empty delimiter
        {"\"cep\":\"", "\"", QString()},                   // missing key
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConsultaCnpjRules::ExtractJsonText(data, QString::fromUtf8(c.key), QString::fromUtf8(c.delimiter)),
                  c.expected)
            << c.key;
    // A value is cut at 300 characters, so 400 letters come back as 300.
    EXPECT_EQ(ConsultaCnpjRules::ExtractJsonText(QStringLiteral("\"x\":\"") + longTail, QStringLiteral("\"x\":\""),
                                                 QStringLiteral("\"")),
              QString(300, QLatin1Char('a')));
    // With an empty delimiter the value ends at the mark |&| inside the text, so ab|&|cd gives ab.
    EXPECT_EQ(
        ConsultaCnpjRules::ExtractJsonText(QStringLiteral("\"x\":\"ab|&|cd"), QStringLiteral("\"X\":\""), QString()),
        QStringLiteral("ab"));
}

// A CNPJ with its check digits.
QString CnpjOf(const QString& twelve)
{
    // Each round multiplies the digits by its weights and appends one check digit, so the second
    // round also covers the first digit. For 112223330001 the first sum is 102, remainder 3, digit
    // 8. The second is 120, remainder 10, digit 1, which gives 11222333000181. The first row's
    // last weight only fills the array, since that round has 12 digits.
    QString d = twelve;
    for (int round = 0; round < 2; ++round) {
        const int weights[2][13] = {{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}};
        int sum = 0;
        for (int i = 0; i < d.size(); ++i) sum += d.at(i).digitValue() * weights[round][i];
        const int r = sum % 11;
        // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
        d += QString::number(r < 2 ? 0 : 11 - r);
    }
    return d;
}

class CnpjLookup : public PeopleTest {
protected:
    // Certificates and peer are made once for the whole suite and shared through the static
    // members, while each test still gets a fresh database. Failures are only recorded in ok_ and
    // port_, and SetUp reports them.
    static void SetUpTestSuite()
    {
        dir_ = new QTemporaryDir;
        const QString d = dir_->path();
        auto run = [&](const QStringList& args) {
            QProcess p;
            // Running in the temporary folder lets the commands below use bare file names such as
            // ca.key.
            p.setWorkingDirectory(d);
            p.start(QStringLiteral("openssl"), args);
            p.waitForFinished(60000);
            return p.exitCode() == 0;
        };
        QFile ext(d + QStringLiteral("/srv.ext"));
        ext.open(QIODevice::WriteOnly);
        // The screen connects by IP address, so the certificate has to list that address as an
        // alternative name for the host check to pass.
        ext.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n");
        ext.close();
        // Elliptic-curve keys: made at once, where an RSA key's prime search took most of the suite's time.
        const QStringList key = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
        const QStringList ca =
            QStringList{"req", "-x509"} + key + QStringList{"-days",   "2",
                                                            "-addext", "basicConstraints=critical,CA:TRUE",
                                                            "-addext", "keyUsage=critical,keyCertSign,cRLSign"};
        // The order matters: the authority's key and certificate must exist before the last
        // command signs the server's request with them, and && stops at the first failure. The
        // second authority signs nothing. It serves as the bundle that must not accept the peer.
        ok_ = run(ca + QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-subj", "/CN=Mirav Teste CA"}) &&
              run(ca + QStringList{"-keyout", "outra.key", "-out", "outra.pem", "-subj", "/CN=Outra CA"}) &&
              run(QStringList{"req"} + key +
                  QStringList{"-keyout", "srv.key", "-out", "srv.csr", "-subj", "/CN=127.0.0.1"}) &&
              run({"x509", "-req", "-in", "srv.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-days",
                   "2", "-extfile", "srv.ext", "-out", "srv.pem"});
        QDir().mkpath(d + QStringLiteral("/peer/answers"));
        peer_ = new QProcess;
        peer_->start(QStringLiteral("python3"),
                     {QStringLiteral(MIRAV_PEOPLE_TEST_DIR "/cnpj_peer.py"), d + QStringLiteral("/srv.pem"),
                      d + QStringLiteral("/srv.key"), d + QStringLiteral("/peer")});
        // The first line the peer prints is the port it listens on. Text that is not a number
        // becomes 0, which SetUp rejects.
        ok_ = ok_ && peer_->waitForReadyRead(20000);
        port_ = peer_->readLine().trimmed().toInt();
    }
    static void TearDownTestSuite()
    {
        // Closing the peer's standard input comes first and gives it five seconds to finish by
        // itself before it is killed. The process is deleted before the folder that holds its
        // files.
        peer_->closeWriteChannel();
        if (!peer_->waitForFinished(5000)) peer_->kill();
        delete peer_;
        delete dir_;
    }
    void SetUp() override
    {
        PeopleTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so a missing peer is reported
        // once here and not as a row of failed lookups.
        ASSERT_TRUE(ok_ && port_ > 0) << "the local HTTPS peer did not start";
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('31', 'MINAS GERAIS', 'MG', 1058)");
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('35', 'SÃO PAULO', 'SP', 1058)");
        Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')");
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3550308', '35', 'SÃO PAULO')");
        Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'LOJA')");
        // The company is placed in MG while the prepared answer names SP. A row that ends up with
        // state 35 can therefore only have taken it from the answer.
        Exec("UPDATE EMPRESA SET ESTADO = 'MG', EMPRESA_CONT_COD_ESTADO = '31', EMPRESA_CONT_COD_IBGE = '3106200'");
        // The port is known only once the peer has started, and the database is new for each test,
        // so the address is written here each time.
        Exec("UPDATE CONFIGURACOES SET CNPJ_CONSULTA_ENDERECO = ?",
             {QStringLiteral("https://127.0.0.1:%1/cnpj/").arg(port_)});
    }
    // Leaves a file named after the CNPJ's digits for the peer: the first line is the HTTP status
    // and the rest is the body. The file is closed when the function returns, before any lookup is
    // made.
    static void Answer(const QString& cnpj, int status, const QByteArray& body)
    {
        QFile f(dir_->path() + QStringLiteral("/peer/answers/") + cnpj);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::number(status) + '\n' + body);
    }
    static QStringList Requests()
    {
        QFile f(dir_->path() + QStringLiteral("/peer/requests.log"));
        // The log may not exist before the first request, and that counts as no requests.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QString Cert(const char* name) { return dir_->path() + QLatin1Char('/') + QLatin1String(name); }

    static inline QTemporaryDir* dir_ = nullptr;
    static inline QProcess* peer_ = nullptr;
    static inline int port_ = 0;
    static inline bool ok_ = false;
};

// The service's answer for a company, first-level keys before the partners' own "nome".
QByteArray CnpjAnswer(const QByteArray& opening, const QByteArray& extra = QByteArray())
{
    // The values are deliberately untidy: a lower-case state, capitals in the e-mail, a city
    // without accents and a second phone that lacks a digit. Each one checks a conversion on the
    // way into the customer's row.
    return "{\n  \"atividade_principal\": [{\"text\": \"Desenvolvimento de programas\", \"code\": \"62.01-5-01\"}],\n"
           "  \"nome\": \"EMPRESA TESTE LTDA\",\n  \"uf\": \"sp\",\n"
           "  \"telefone\": \"(11) 3333-4444 / (11) 5555-666\",\n  \"email\": \"Contato@Empresa.COM.BR\",\n"
           "  \"atividades_secundarias\": [{\"text\": \"Suporte\", \"code\": \"63.19-4-00\"}],\n"
           "  \"qsa\": [{\"qual\": \"49-Sócio-Administrador\", \"nome\": \"SOCIO UM\"}],\n"
           "  \"bairro\": \"CENTRO\",\n  \"logradouro\": \"RUA DAS FLORES\",\n  \"numero\": \"100\",\n  \"cep\": "
           "\"01.001-000\",\n"
           "  \"municipio\": \"Sao Paulo\",\n  \"abertura\": \"" +
           opening + "\",\n  \"fantasia\": \"TESTE\"" + extra + "\n}";
}

TEST_F(CnpjLookup, AnswerFillsTheRowOrNothingWithTheReason)
{
    // Gives 11222333000181. The first case types it with punctuation, as 11.222.333/0001-81, and
    // the last case raises its final digit from 1 to 2 to break the check.
    const QString good = CnpjOf("112223330001");
    struct Case {
        const char* name;
        QString typed;
        int status;
        QByteArray body;
        const char* authority;
        const char* message; // empty: filled
    };
    const Case cases[] = {
        {"preenche",
         good.left(2) + "." + good.mid(2, 3) + "." + good.mid(5, 3) + "/" + good.mid(8, 4) + "-" + good.right(2), 200,
         CnpjAnswer(""), "ca.pem", ""},
        {"abertura inválida", CnpjOf("998887770001"), 200, CnpjAnswer("31/02/2020"), "ca.pem", ""},
        {"resposta de erro", CnpjOf("555444330001"), 200, "{\"status\": \"ERROR\", \"message\": \"CNPJ inválido\"}",
         "ca.pem", "A consulta do C.N.P.J. não trouxe os dados da empresa: CNPJ inválido"},
        {"não é JSON", CnpjOf("555444330002"), 200, "<html>Muitas requisições</html>", "ca.pem",
         "não é um documento JSON"},
        {"status 500", CnpjOf("555444330003"), 500, CnpjAnswer("01/01/2000"), "ca.pem", "respondeu com o código 500"},
        {"certificado de fora", CnpjOf("555444330004"), 200, CnpjAnswer("01/01/2000"), "outra.pem", "Falha na conexão"},
        {"dígitos errados", good.left(13) + QString::number((good.right(1).toInt() + 1) % 10), 200, CnpjAnswer(""),
         "ca.pem", "C.N.P.J. Inválido"},
    };
    // With an address set for the Sintegra, a filled row is followed by the question about
    // consulting it, which the script answers with No.
    Exec("UPDATE CONFIGURACOES SET SINTEGRA_ENDERECO = 'https://portal.invalid/sintegra'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(FuncoesU::OnlyDigits(c.typed), c.status, c.body);
        // The peer's log keeps growing through the cases, so each case compares against the length
        // it found.
        const int before = Requests().size();
        TCadClientesF f(nullptr, &db());
        // Names the authority the lookup trusts, and must be set before the button is clicked. The
        // peer's certificate was signed by ca.pem, so outra.pem makes the connection fail.
        f.CnpjCaBundle = Cert(c.authority);
        vcltest::ShowForm(&f);
        ASSERT_TRUE(f.btnImportar->Enabled());
        TTable& row = *f.tbClientes;
        // Known values are put in the row first. A failed lookup must leave both as they are,
        // while a filled one replaces the name and clears the date, because the opening dates used
        // in those cases are empty or impossible.
        row.FieldByName("NOME_RAZAO")->SetAsString("ANTES");
        row.FieldByName("DT_NASCIMENTO")->SetAsDateTime(rtl::EncodeDate(1990, 5, 1));
        row.FieldByName("CPF_CNPJ")->SetAsString(c.typed);
        const bool fills = !*c.message;
        if (fills) {
            // Scripted in the order they appear: the wait box, then the question. A failing case
            // expects only its message, so a wait box opening there would be unexpected.
            vcltest::ExpectModal<TcadSleepF>([](TcadSleepF& box) {
                EXPECT_EQ(box.Label1->Caption(), QStringLiteral("Consultando dados..."));
                EXPECT_EQ(box.ProgressBar1->Max(), 5);
            });
            vcltest::ExpectDialog("Deja Consultar a Inscrição Estadual no Sintegra?", mrNo);
        } else {
            vcltest::ExpectDialog(QString::fromUtf8(c.message));
        }
        f.btnImportar->Click();
        vcltest::Verify();
        // The button must be usable again after success and failure alike, or the user could not
        // try a second time.
        EXPECT_TRUE(f.btnImportar->Enabled());
        if (!fills) {
            EXPECT_EQ(row.FieldByName("NOME_RAZAO")->AsString(), "ANTES");
            EXPECT_FALSE(row.FieldByName("DT_NASCIMENTO")->IsNull());
            const QString m = QString::fromUtf8(c.message);
            // Wrong check digits are refused before connecting, and an untrusted certificate ends
            // the TLS handshake before any HTTP request is sent, so neither adds to the log. The
            // other failures come from an answer and add one.
            EXPECT_EQ(Requests().size(), before + (m == "C.N.P.J. Inválido" || m == "Falha na conexão" ? 0 : 1));
            continue;
        }
        EXPECT_EQ(row.FieldByName("NOME_RAZAO")->AsString(), "EMPRESA TESTE LTDA"); // not the partner's
        EXPECT_EQ(row.FieldByName("FANTASIA")->AsString(), "TESTE");
        EXPECT_EQ(row.FieldByName("EMAIL")->AsString(), "contato@empresa.com.br");
        EXPECT_EQ(row.FieldByName("ENDERECO_RESIDENCIAL")->AsString(), "RUA DAS FLORES");
        EXPECT_EQ(row.FieldByName("NR_RESIDENCIAL")->AsString(), "100");
        EXPECT_EQ(row.FieldByName("BAIRRO_RESIDENCIAL")->AsString(), "CENTRO");
        EXPECT_EQ(row.FieldByName("CEP_RESIDENCIAL")->AsString(), "01.001-000");
        EXPECT_EQ(row.FieldByName("COD_ESTADO")->AsString(), "35");
        EXPECT_EQ(row.FieldByName("COD_IBGE")->AsString(), "3550308"); // "Sao Paulo" is "SÃO PAULO"
        EXPECT_EQ(row.FieldByName("COD_CNAE")->AsString(), "6201-5/01");
        EXPECT_TRUE(row.FieldByName("DT_NASCIMENTO")->IsNull()); // empty or not a date
        // Only the part before the slash is taken, with its trailing blank. The edit box on the
        // next line shows the same number without the blank after the area code.
        EXPECT_EQ(row.FieldByName("TELEFONE_RESIDENCIAL")->AsString(), "(11) 3333-4444 ");
        EXPECT_TRUE(f.edTelefone->Text().startsWith("(11)3333-4444")) << f.edTelefone->Text().toStdString();
        // Only the 14 digits follow the address.
        ASSERT_EQ(Requests().size(), before + 1);
        EXPECT_EQ(Requests().last(), "/cnpj/" + FuncoesU::OnlyDigits(c.typed));
    }
}

TEST_F(CnpjLookup, OffWithoutAnAddress)
{
    Exec("UPDATE CONFIGURACOES SET CNPJ_CONSULTA_ENDERECO = NULL");
    TCadClientesF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.tbClientes->State(), dsInsert);
    // The screen is in insert mode, where the other tests find the button enabled, so the missing
    // address alone turns it off.
    EXPECT_FALSE(f.btnImportar->Enabled());
}

TEST_F(CnpjLookup, ValuesAreCutToTheirColumns)
{
    TTable row(&db());
    row.TableName = "CLIENTES";
    row.Open();
    // An appended row gives access to the fields and their sizes. It is cancelled at the end and
    // never posted.
    row.Append();
    QHash<QString, QString> values{
        {"nome", QString(300, QLatin1Char('N'))}, {"numero", QString(50, QLatin1Char('9'))}, {"uf", "XX"}};
    const auto columns = ConsultaCnpjRules::FillColumns(values, db(), row);
    for (const auto& [name, value] : columns) {
        const TField* f = row.FieldByName(name);
        // A size of 0 marks a field without a length limit, so there is nothing to compare.
        if (f->Size() > 0) { EXPECT_LE(value.toString().size(), f->Size()) << name.toStdString(); }
    }
    // The company name comes first in the list. Its 300 letters must be cut to exactly the
    // column's size, not merely to something that fits.
    EXPECT_EQ(columns.first().second.toString(), QString(row.FieldByName("NOME_RAZAO")->Size(), QLatin1Char('N')));
    row.Cancel();
}

TEST(CnpjAnswer, FirstValuesInDocumentOrder)
{
    // Keys are matched without regard to case and kept in lower case, so the nested NOME comes
    // first and the later nome does not replace it. Escapes are decoded, the number under n is
    // skipped because it is not a string, and a document whose top level is an array is refused.
    QHash<QString, QString> values;
    ASSERT_TRUE(ConsultaCnpjRules::FirstStringValues(
        "{\"a\": {\"NOME\": \"x\\u00e7\\\"y\"}, \"nome\": \"z\", \"n\": 5}", values));
    EXPECT_EQ(values.value("nome"), QStringLiteral("xç\"y")); // the first in document order, at any depth
    EXPECT_FALSE(values.contains("n"));
    EXPECT_FALSE(ConsultaCnpjRules::FirstStringValues("[1, 2]", values));
    // The dot is dropped and the last hyphen becomes a slash: 62.01-5-01 turns into 6201-5/01.
    EXPECT_EQ(ConsultaCnpjRules::CnaeFromCode("62.01-5-01"), "6201-5/01");
    EXPECT_EQ(ConsultaCnpjRules::CnaeFromCode(""), "");
}

} // namespace
