// The mailing screen against the test database and an SMTP sink on loopback: the filters and the
// shared ticks, one message per address of the e-mail field, the MALADIRETA marks, the failures
// filed with their address, and the spreadsheet export against its references.

#include "core/Funcoes/IniFiscal.h"
#include "core/controls/TFlatEditUnit.h"
#include "db/testing/TestDatabase.h"
#include "people/CadClientesU.h"
#include "platform/data/DBTables.h"
#include "platform/rvd/RERuZuze.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "services/office/cadMalaDiretaNovaU.h"
#include "services/office/cadMalaDiretaRules.h"
#include "tests/support/SmtpSink.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace M = cadMalaDiretaRules;

namespace {

// The sink has no TLS: the login over a plain connection is allowed for this run only.
class PlainSmtpAllowed {
public:
    PlainSmtpAllowed() { Set("1"); }
    ~PlainSmtpAllowed() { Set("0"); }

private:
    static void Set(const QString& value)
    {
        win::TRegistry registry;
        registry.RootKey = win::HKEY_LOCAL_MACHINE;
        registry.OpenKey("Software\\Mirav", true);
        registry.WriteString("SmtpAllowPlainTextLogin", value);
    }
};

class MalaDireta : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        oldHome_ = qgetenv("MIRAV_HOME");
        qputenv("MIRAV_HOME", home_.path().toUtf8());
        t_ = TestDatabase::Create();
        Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (1, 'VIP')");
        Exec("INSERT INTO CAD_GRUPOCLI (GRUPOCLI_CODIGO, GRUPOCLI_DESCRICAO) VALUES (2, 'ATACADO')");
        Customer(1, "ANA PAULA", "ana@loja.test, bia@loja.test", 1);
        Customer(2, "BRUNO", "", 2);
        Customer(3, "CARLA SOUZA", "c1@x.test,c2@x.test,c3@x.test", 2);
        Customer(4, "DANIEL LIMA", "d@x.test; a@b.co", 1);
        Customer(5, "EDUARDO INATIVO", "e@x.test", 1, "INATIVO");
        Customer(6, "FABIO NULO", nullptr, 0);
    }
    void TearDown() override
    {
        rvd::TRERuZuze::WaitForBackgroundSends(20000);
        QCoreApplication::processEvents();
        t_.reset();
        qputenv("MIRAV_HOME", oldHome_);
    }
    TDatabase& db() { return *t_->Database(); }
    int Exec(const QString& sql, const QVariantList& params = {}) { return db().ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {}) { return db().QueryValue(sql, params); }
    void Customer(int code, const char* name, const char* email, int group, const char* status = "ATIVO")
    {
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, EMAIL, GRUPOCLI_CODIGO, CLI_STATUS, BO_SELECIONADO) "
             "VALUES (?, ?, ?, ?, ?, 'S')",
             {code, QString::fromUtf8(name),
              email ? QVariant(QString::fromUtf8(email)) : QVariant(QMetaType(QMetaType::QString)),
              group ? QVariant(group) : QVariant(QMetaType(QMetaType::Int)), QString::fromUtf8(status)});
    }
    // The account of the sink in the fiscal settings file (no host when port is 0).
    QString Account(quint16 port)
    {
        FuncoesU::TIniFiscal s;
        s.EmailHost = port ? "127.0.0.1" : "";
        s.EmailPort = QString::number(port);
        s.EmailUser = "loja@mirav.test";
        s.EmailPass = "senha-smtp";
        FuncoesU::GravaIniFiscal(home_.path(), 0, s);
        return FuncoesU::IniFiscalPath(home_.path(), 0);
    }
    std::unique_ptr<TcadMalaDiretaNovaF> Open(const QString& ini = {})
    {
        auto f = std::make_unique<TcadMalaDiretaNovaF>(nullptr, &db());
        f->IniFile = ini;
        f->SenderName = "Loja Mirav";
        f->Mail = &mail_;
        vcltest::ShowForm(f.get());
        return f;
    }
    static QStringList Listed(TcadMalaDiretaNovaF& f)
    {
        QStringList out;
        TQuery* q = f.qryClientes;
        if (!q->Active()) return out;
        const int at = q->FieldByName("COD_CLIENTE")->AsInteger();
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName("COD_CLIENTE")->AsString() + q->FieldByName("BO_SELECIONADO")->AsString() +
                       q->FieldByName("ENVIADO")->AsString();
        q->Locate("COD_CLIENTE", at);
        return out;
    }
    static void Tick(TcadMalaDiretaNovaF& f, int code)
    {
        ASSERT_TRUE(f.qryClientes->Locate("COD_CLIENTE", code));
        f.suiDBGrid1CellClick(f.suiDBGrid1->Columns(0));
    }
    QStringList ErrorFiles()
    {
        QStringList out;
        QDir d(win::MapPath("c:\\rivurudi\\erros"));
        for (const QString& n : d.entryList(QDir::Files, QDir::Name)) {
            QFile f(d.filePath(n));
            f.open(QIODevice::ReadOnly);
            out << QString::fromUtf8(f.readAll());
        }
        return out;
    }
    void WaitForSends()
    {
        ASSERT_TRUE(rvd::TRERuZuze::WaitForBackgroundSends(20000));
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }

    QTemporaryDir home_;
    QByteArray oldHome_;
    std::unique_ptr<TestDatabase> t_;
    rvd::TRERuZuze mail_;
};

} // namespace

TEST(MalaDiretaRules, EveryAddressOfTheFieldAndTheRecipientsName)
{
    struct TCase {
        const char* Field;
        QStringList Addresses;
    } cases[] = {
        {"a@x.com, b@y.com", {"a@x.com", "b@y.com"}},
        {"a@x.com,b@y.com,c@z.com", {"a@x.com", "b@y.com", "c@z.com"}},
        {"longo@exemplo.com.br;a@b.co", {"longo@exemplo.com.br", "a@b.co"}}, // short second one kept
        {" a@x.com ; ", {"a@x.com"}},
        {";;", {}},
        {"", {}},
    };
    for (const TCase& c : cases) EXPECT_EQ(M::Addresses(c.Field), c.Addresses) << c.Field;
    EXPECT_EQ(M::RecipientName("MARIA DA SILVA"), "MARIA ");
    EXPECT_EQ(M::RecipientName("MARIA"), "");
    EXPECT_EQ(M::CountMessage(0), "Nenhum e-mail enviado!");
    EXPECT_EQ(M::CountMessage(1), "1 e-mail enviado!");
    EXPECT_EQ(M::CountMessage(3), "3 e-mails enviados!");
}

TEST_F(MalaDireta, TheFiltersClearTheTicksAndListTheActiveCustomers)
{
    auto f = Open();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CLIENTES WHERE BO_SELECIONADO = 'S'").toInt(), 0);
    QStringList groups;
    for (int i = 0; i < f->FlatComboBox1->Items().Count(); ++i)
        groups << f->FlatComboBox1->Items()[i] + "=" + f->FlatComboBox3->Items()[i];
    EXPECT_EQ(groups, QStringList({"TODOS=", "ATACADO=2", "VIP=1"}));
    EXPECT_FALSE(f->qryClientes->Active());

    struct TCase {
        int Group;
        bool With, Without;
        QStringList Codes;
    } cases[] = {
        {0, true, true, {"1", "2", "3", "4", "6"}},
        {0, true, false, {"1", "3", "4"}},
        {0, false, true, {"2", "6"}},
        {0, false, false, {}},
        {1, true, true, {"2", "3"}},
        {2, true, false, {"1", "4"}},
    };
    for (const TCase& c : cases) {
        f->FlatComboBox1->SetItemIndex(c.Group);
        f->CheckBox1->SetChecked(c.With);
        f->CheckBox2->SetChecked(c.Without);
        Exec("UPDATE CLIENTES SET BO_SELECIONADO = 'S' WHERE COD_CLIENTE = 3");
        vcltest::Press(f->FlatButton1);
        QStringList codes;
        for (const QString& r : Listed(*f)) codes << r.left(1);
        EXPECT_EQ(codes, c.Codes) << c.Group << c.With << c.Without;
        EXPECT_EQ(f->Label4->Caption(), "Clientes Localizados: " + QString::number(c.Codes.size()));
        EXPECT_EQ(Value("SELECT COUNT(*) FROM CLIENTES WHERE BO_SELECIONADO = 'S'").toInt(), 0);
    }

    // Ticks: a click in the tick column, Enter or Space; the list stays on the customer.
    f->FlatComboBox1->SetItemIndex(0);
    f->CheckBox1->SetChecked(true);
    f->CheckBox2->SetChecked(true);
    vcltest::Press(f->FlatButton1);
    f->suiCheckBox1->SetChecked(true);
    EXPECT_EQ(Listed(*f), QStringList({"1S", "2S", "3S", "4S", "6S"}));
    Tick(*f, 3);
    EXPECT_FALSE(f->suiCheckBox1->Checked());
    EXPECT_EQ(Listed(*f), QStringList({"1S", "2S", "3N", "4S", "6S"})); // clearing the box did not run it
    Tick(*f, 3);
    EXPECT_EQ(Listed(*f), QStringList({"1S", "2S", "3S", "4S", "6S"}));
    EXPECT_EQ(f->qryClientes->FieldByName("COD_CLIENTE")->AsInteger(), 3);
    f->suiCheckBox1->SetChecked(true);
    f->suiCheckBox1->SetChecked(false);
    EXPECT_EQ(Listed(*f), QStringList({"1N", "2N", "3N", "4N", "6N"}));
    f->qryClientes->Locate("COD_CLIENTE", 2);
    Word space = VK_SPACE, enter = VK_RETURN;
    f->suiDBGrid1KeyDown(nullptr, space, {});
    EXPECT_EQ(Listed(*f), QStringList({"1N", "2S", "3N", "4N", "6N"}));
    f->suiDBGrid1KeyDown(nullptr, enter, {});
    EXPECT_EQ(Listed(*f), QStringList({"1N", "2N", "3N", "4N", "6N"}));
    EXPECT_EQ(Value("SELECT BO_SELECIONADO FROM CLIENTES WHERE COD_CLIENTE = 5").toString(), "N");
}

TEST_F(MalaDireta, EachAddressGetsItsMessageAndTheCustomerIsMarkedOnce)
{
    PlainSmtpAllowed plain;
    smtpsink::SinkOptions o;
    o.user = "loja@mirav.test";
    o.password = "senha-smtp";
    o.connections = 7;
    smtpsink::SmtpSink sink(o);
    auto f = Open(Account(sink.Port()));
    vcltest::Press(f->FlatButton1);
    Exec("INSERT INTO MALADIRETA (COD_CLIENTE) VALUES (3)"); // Carla was mailed before
    Tick(*f, 1);
    Tick(*f, 2); // no e-mail: skipped, not counted
    Tick(*f, 3);
    Tick(*f, 4);
    f->FlatEdit1->SetText("Promoção de verão");
    f->Memo1->SetText("Olá!\nDescontos esta semana.");
    vcltest::ExpectDialog("3 e-mails enviados!");
    vcltest::Press(f->FlatButton2);
    WaitForSends();
    QStringList to = sink.Recipients();
    to.sort();
    EXPECT_EQ(to, QStringList({"<a@b.co>", "<ana@loja.test>", "<bia@loja.test>", "<c1@x.test>", "<c2@x.test>",
                               "<c3@x.test>", "<d@x.test>"}));
    const QList<QByteArray> messages = sink.Messages();
    ASSERT_EQ(messages.size(), 7);
    for (const QByteArray& m : messages) {
        EXPECT_TRUE(m.contains("Subject: =?UTF-8?B?" + QString("Promoção de verão").toUtf8().toBase64()));
        EXPECT_TRUE(m.contains("Content-Type: text/plain")) << m.toStdString();
    }
    EXPECT_EQ(Value("SELECT LIST(COD_CLIENTE, ',') FROM (SELECT COD_CLIENTE FROM MALADIRETA ORDER BY 1)").toString(),
              "1,3,4");
    EXPECT_EQ(Listed(*f), QStringList({"1SSIM", "2S", "3SSIM", "4SSIM", "6N"}));
    EXPECT_EQ(ErrorFiles(), QStringList());
    vcltest::SavePng(f.get(), "mala-direta");

    // The marks cleared for one customer, then for all.
    f->qryClientes->Locate("COD_CLIENTE", 3);
    f->Marcarcomonoenviado1Click(nullptr);
    EXPECT_EQ(f->qryClientes->FieldByName("COD_CLIENTE")->AsInteger(), 3);
    EXPECT_EQ(Listed(*f), QStringList({"1SSIM", "2S", "3S", "4SSIM", "6N"}));
    f->Marcartodoscomonoenviado1Click(nullptr);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM MALADIRETA").toInt(), 0);
}

TEST_F(MalaDireta, AMessageThatFailsIsFiledWithItsAddressAndTheCountFollowsTheHandOver)
{
    PlainSmtpAllowed plain;
    Exec("UPDATE CLIENTES SET EMAIL = 'recusado@x.test' WHERE COD_CLIENTE = 1");
    {
        smtpsink::SinkOptions o;
        o.user = "loja@mirav.test";
        o.password = "senha-smtp";
        o.refuseRecipient = true;
        smtpsink::SmtpSink sink(o);
        auto f = Open(Account(sink.Port()));
        vcltest::Press(f->FlatButton1);
        Tick(*f, 1);
        vcltest::ExpectDialog("1 e-mail enviado!");
        vcltest::Press(f->FlatButton2);
        WaitForSends();
        const QStringList files = ErrorFiles();
        ASSERT_EQ(files.size(), 1);
        EXPECT_TRUE(files[0].contains("RECUSADO@X.TEST")) << files[0].toStdString();
        EXPECT_TRUE(files[0].contains("550")) << files[0].toStdString();
        EXPECT_FALSE(files[0].toLower().contains("senha-smtp"));
        EXPECT_EQ(Value("SELECT COUNT(*) FROM MALADIRETA").toInt(), 1);
    }
    QDir(win::MapPath("c:\\rivurudi\\erros")).removeRecursively();
    // An account without a host: every hand-over fails and is filed; the count is the customers'.
    auto f = Open(Account(0));
    vcltest::Press(f->FlatButton1);
    Tick(*f, 3);
    vcltest::ExpectDialog("1 e-mail enviado!");
    vcltest::Press(f->FlatButton2);
    WaitForSends();
    const QString files = ErrorFiles().join("\n");
    EXPECT_EQ(ErrorFiles().size(), 3);
    for (const char* a : {"C1@X.TEST", "C2@X.TEST", "C3@X.TEST"}) EXPECT_TRUE(files.contains(a)) << a;
}

TEST_F(MalaDireta, TheExportWritesTheGridsTitlesAndRowsAndOpensTheFile)
{
    QTemporaryDir dir;
    auto f = Open();
    f->WorkbookCreated = 1767225600; // 01/01/2026 00:00 UTC
    QString opened;
    f->OpenWorkbook = [&](const QString& p) { opened = p; };
    ASSERT_TRUE(f->ExportTo(dir.path() + "/vazio.xlsx"));
    vcltest::Press(f->FlatButton1);
    Exec("INSERT INTO MALADIRETA (COD_CLIENTE) VALUES (4)");
    Tick(*f, 1);
    ASSERT_TRUE(f->ExportTo(dir.path() + "/lista.xlsx"));
    for (auto [got, want] : {std::pair{"vazio.xlsx", "mala-direta-vazio.xlsx"}, {"lista.xlsx", "mala-direta.xlsx"}}) {
        QFile g(dir.path() + "/" + got), w(QStringLiteral(MIRAV_OFFICE_GOLDEN_DIR) + "/" + want);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        if (qEnvironmentVariableIsSet("MIRAV_UPDATE_GOLDEN") || !w.exists()) {
            ASSERT_TRUE(w.open(QIODevice::WriteOnly));
            w.write(g.readAll());
            ADD_FAILURE() << "reference written, review it: " << want;
            continue;
        }
        ASSERT_TRUE(w.open(QIODevice::ReadOnly));
        EXPECT_TRUE(g.readAll() == w.readAll()) << want;
    }
    vcltest::Press(f->FlatButton39);
    EXPECT_EQ(opened, win::MapPath("c:\\rivurudi\\Mala Direta MIRAV.xlsx"));
    EXPECT_TRUE(QFile::exists(opened));
}

TEST_F(MalaDireta, VerCadastroOpensTheRegistrationOnTheRowsCustomer)
{
    auto f = Open();
    vcltest::Press(f->FlatButton1);
    f->qryClientes->Locate("COD_CLIENTE", 4);
    int opened = 0;
    vcltest::ExpectModal<TCadClientesF>([&](TCadClientesF& c) { opened = c.CustomerToEdit; });
    f->VerCadastro1Click(nullptr);
    EXPECT_EQ(opened, 4);
}
