// The built queue program started as a process, offscreen, on scratch data roots, with this test
// inserting jobs on a connection of its own as Mirav does.

#include "FilaAuthority.h"
#include "FilaFixture.h"
#include "fiscal/core/ssl/RvdDFeWinCrypt.h"
#include "platform/data/DBEvents.h"
#include "platform/print/Printers.h"
#include "platform/win/Registry.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <map>

namespace {

struct TStation {
    QString home, work;
    int caixa = 0; // its own register (NR_CAIXA)
};

class FilaProgram : public FilaTest {
protected:
    void TearDown() override
    {
        // A program killed inside the engine leaves the lock table it shares with this process
        // locked, and this process then waits on it for ever when it drops the database. Each
        // program still running ends by its own stop job (taken, maybe, by another program of the
        // same register, so one goes again until every program has ended); a kill is the last
        // resort.
        WaitFor([&] {
            bool any = false;
            for (size_t i = 0; i < running.size(); ++i) {
                if (running[i]->state() == QProcess::NotRunning) continue;
                any = true;
                if (Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_TIPO = '#' AND ECF_NRCAIXA = ?", {registers[i]})
                        .toInt() == 0)
                    AddJob("#", registers[i], 0);
            }
            return !any;
        });
        for (auto& p : running) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    TStation NewStation(const QString& name, const QStringList& options)
    {
        TStation s{dir.path() + "/" + name + "/home", dir.path() + "/" + name + "/work"};
        for (const QString& o : options)
            if (o.startsWith("NR_CAIXA=")) s.caixa = o.mid(9).toInt();
        QDir().mkpath(s.home);
        QDir().mkpath(s.work);
        WriteConfig(options, s.work);
        return s;
    }

    QProcess* Start(const TStation& s, bool fresh = true)
    {
        auto p = std::make_unique<QProcess>();
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("MIRAV_HOME", s.home);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(s.work);
        if (fresh) QFile::remove(s.home + "/c/rivurudi/logs/fila-estado.txt");
        p->start(FILA_PROGRAM, QStringList{});
        EXPECT_TRUE(p->waitForStarted(10000));
        running.push_back(std::move(p));
        registers.push_back(s.caixa);
        return running.back().get();
    }

    // Lines of a file under another station's data root.
    static QStringList Lines(const TStation& s, const QString& relative)
    {
        QFile f(s.home + "/" + relative);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    }
    static QStringList JobLog(const TStation& s) { return Lines(s, "c/rivurudi/logs/fila.log"); }
    static QStringList Calls(const TStation& s) { return Lines(s, "c/rivurudi/logs/fila-chamadas.txt"); }
    static QStringList States(const TStation& s) { return Lines(s, "c/rivurudi/logs/fila-estado.txt"); }
    static QStringList ErrorFiles(const TStation& s)
    {
        QStringList texts;
        for (const QString& f : QDir(s.home + "/c/rivurudi/erros/").entryList(QDir::Files))
            texts << Lines(s, "c/rivurudi/erros/" + f).join("\n");
        return texts;
    }

    // The NFC-e company and closed counter sales of two loaves of 7,50 each.
    void CounterSales(std::initializer_list<int> sales)
    {
        filatest::SeedNfceCompany(db->Database());
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, NCM, UNIDADE, CODIGO_GRUPO, QT_UND, "
             "QT_ESTOQUE_FISCAL) VALUES (101, 'PAO DE QUEIJO', 'MERCADORIA', '19052090', 'UN', 1, 1, 0)");
        for (int sale : sales) {
            Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, ENTRADA_SAIDA, FORMA_PAGAMENTO, NR_PARCELAS, "
                 "DT_VENDA, "
                 "BO_ORCAMENTO, TOTAL_BRUTO, TOTAL_LIQUIDO) VALUES (?, ?, 7, 'SAÍDA', 'À VISTA', 1, CURRENT_DATE, 'N', "
                 "15, 15)",
                 {sale, 4000 + sale});
            Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
                 "VL_VENDIDO, SERVICO, COD_CFOP, TIPOVENDAITEM) VALUES (?, 1, 101, 2, 7.5, 15, 0, 15, 'PAO DE QUEIJO', "
                 "'5102', 'PRODUTO')",
                 {sale});
        }
    }

    // The station's NFC-e settings in its own data root: nfe.ini of homologation in MT, the
    // services file under `url`, the company certificate with its password, the schemas.
    void PrepareNfce(const TStation& s, const QString& url, const QString& action)
    {
        const QString fixture = filatest::Authority();
        const QString serial = filatest::CompanySerial();
        ASSERT_FALSE(serial.isEmpty());
        QFile ini(s.work + "/nfe.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[WebService]\r\nAmbiente=1\r\nUF=MT\r\n[NFC-E]\r\nToken=CSCTESTE0123\r\nID=1\r\n[Certificado]"
                   "\r\nNumSerie=" +
                   serial + "\r\n")
                      .toUtf8());
        ini.close();
        filatest::WriteServices(s.work + "/RvdNFeServicos.ini", url, action);
        qputenv("MIRAV_HOME", s.home.toUtf8());
        {
            win::TRegistry reg;
            reg.RootKey = win::HKEY_LOCAL_MACHINE;
            reg.OpenKey("Software\\Mirav", true);
            reg.WriteString("ImpressorasVirtuais", "TERMICA");
            reg.WriteString("IniServicos", s.work + "/RvdNFeServicos.ini");
            reg.WriteString("ArquivoCA", fixture + "/certs/ca.pem");
        }
        const QString certs = dfe::TDFeWinCrypt::PastaCertificados();
        QDir().mkpath(certs);
        const bool copied = QFile::copy(fixture + "/certs/empresa.pfx", certs + "/empresa.pfx");
        dfe::TDFeWinCrypt::GravarSenhaCertificado("empresa.pfx", "1234");
        QDir().mkpath(s.home + "/c/rivurudi/mirav/Schemas");
        const bool linked = QFile::link(QStringLiteral(FILA_NFE_SCHEMAS), s.home + "/c/rivurudi/mirav/Schemas/NFe");
        qputenv("MIRAV_HOME", home.toUtf8());
        ASSERT_TRUE(copied && linked);
    }

    // Started and listening: the start-up cycle has gone idle.
    bool Ready(const TStation& s, QProcess* p)
    {
        // Idle at the station row, after the listener and after the start-up cycle.
        return WaitFor([&] {
                   return p->state() != QProcess::Running || States(s).filter("0 PRONTO PARA TRANSMITIR").size() >= 3;
               }) &&
               p->state() == QProcess::Running;
    }

    static std::map<int, int> KeysRun(const QStringList& log)
    {
        // Run, printed or (a station without a receipt printer) not.
        static const QRegularExpression re(
            " \\| pedido (\\d+) \\| venda \\d+ \\| tipo N \\| (recibo impresso|nada impresso \\(sem impressora\\))$");
        std::map<int, int> count;
        for (const QString& line : log) {
            const auto m = re.match(line);
            if (m.hasMatch()) ++count[m.captured(1).toInt()];
        }
        return count;
    }

    // The NFC-e prints handed to Mirav, "register/sale" each.
    QString HandedToMirav()
    {
        return Value("SELECT LIST(FILANFCE_NRCAIXA || '/' || NOTA_FISCAL) FROM CAD_FILANFCE").toString();
    }

    int Pending(int caixa) { return Value("SELECT COUNT(*) FROM CAD_FILA WHERE ECF_NRCAIXA = ?", {caixa}).toInt(); }

    std::vector<std::unique_ptr<QProcess>> running;
    std::vector<int> registers; // of each program in running
};

} // namespace

TEST_F(FilaProgram, RunsItsRegistersJobsAndHandsNfcePrintsToMirav)
{
    // Built beside mirav, where the login's "Fila.exe" is looked for.
    EXPECT_TRUE(QString(FILA_PROGRAM).endsWith("/programs/mirav/fila")) << FILA_PROGRAM;
    AddStation(9, 9, "NENHUMA");
    const TStation a = NewStation("caixa3", {"NR_CAIXA=3"});
    QProcess* fila = Start(a);
    ASSERT_TRUE(Ready(a, fila)) << fila->readAllStandardError().toStdString();

    // Register 4's jobs first: the queue is read in key order, so once register 3's are done the
    // program has read past them, and had it taken another register's, they would be gone.
    AddJob("N", 4, 12);
    AddJob("E", 4, 13);
    AddJob("N", 3, 10);
    AddJob("Z", 3, 11);
    ASSERT_TRUE(WaitFor([&] { return Pending(3) == 0 && JobLog(a).size() == 2; }));
    // The tray goes idle after its last job; on a loaded machine that can take a while.
    ASSERT_TRUE(WaitFor([&] {
        const QStringList s = States(a);
        return !s.isEmpty() && s.last() == "0 PRONTO PARA TRANSMITIR" && !Calls(a).isEmpty();
    }));
    EXPECT_EQ(JobsLeft(), (QStringList{"N/4/-", "E/4/-"}));
    EXPECT_EQ(Calls(a), QStringList{"NaoFiscal venda 10 tipo N qrcode N"});
    const QStringList log = JobLog(a);
    ASSERT_EQ(log.size(), 2) << log.join("\n").toStdString();
    EXPECT_TRUE(log[0].endsWith("| venda 10 | tipo N | recibo impresso"));
    EXPECT_TRUE(log[1].endsWith("| venda 11 | tipo Z | tipo desconhecido: consumido sem efeito"));
    // The tray went idle, worked and went idle again, for each job.
    const QStringList states = States(a);
    ASSERT_GE(states.size(), 5);
    EXPECT_EQ(states.first(), "0 PRONTO PARA TRANSMITIR");
    EXPECT_EQ(states.last(), "0 PRONTO PARA TRANSMITIR");
    EXPECT_GE(states.filter("4 GERANDO").size(), 2);
    EXPECT_EQ(states.filter(QRegularExpression("^[0-5] ")).size(), states.size());

    // The bill register's program (register 9, bill register 4) on a station without a receipt
    // printer: the pending receipt goes unrun at its start, the NFC-e is issued and its print
    // handed to Mirav of register 4, whose main window hears "NFCE".
    int nfceAlerts = 0;
    TDatabaseEvents mirav(db->Database());
    mirav.Events = {"NFCE"};
    mirav.OnEventAlert = [&](const QString&, int) { ++nfceAlerts; };
    mirav.RegisterEvents();
    const TStation b = NewStation("caixa9", {"NR_CAIXA=9", "CAIXADECONTA=4"});
    QProcess* bill = Start(b);
    ASSERT_TRUE(Ready(b, bill)) << bill->readAllStandardError().toStdString();
    // The alert can come before this connection sees the row committed with it (the engine is
    // shared by several processes): Mirav looks again, and so does this wait.
    ASSERT_TRUE(WaitFor([&] { return Pending(4) == 0 && nfceAlerts > 0 && !HandedToMirav().isEmpty(); }));
    EXPECT_EQ(HandedToMirav(), "4/13");
    EXPECT_EQ(Calls(b), QStringList{"IssueQueuedNfce 1 venda 13 tipo E"});
    AddJob("N", 4, 14);
    ASSERT_TRUE(WaitFor([&] { return Pending(4) == 0 && Calls(b).size() == 2; }));
    EXPECT_EQ(Calls(b).value(1), "NaoFiscal venda 14 tipo N qrcode N");
    EXPECT_TRUE(JobLog(b).first().endsWith("| venda 12 | tipo N | apagado na partida sem executar"));
    mirav.UnRegisterEvents();
}

// SIGTERM (a shutdown) ends the program as its stop job does, with its normal exit; it went on
// running without its database connection.
TEST_F(FilaProgram, TermSignalEndsTheProgram)
{
    const TStation a = NewStation("caixa3", {"NR_CAIXA=3"});
    QProcess* fila = Start(a);
    ASSERT_TRUE(Ready(a, fila));
    fila->terminate();
    ASSERT_TRUE(fila->waitForFinished(15000));
    EXPECT_EQ(fila->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(fila->exitCode(), 0);
}

// SIGTERM while a receipt's printer chooser waits for the cashier (the station's printer is
// missing): the program ends as when idle; it waited for ever.
TEST_F(FilaProgram, TermSignalEndsTheProgramWhileThePrinterChooserWaits)
{
    Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = 'REMOVIDA' WHERE ECF_NRCAIXA = '3'");
    const TStation a = NewStation("caixa3", {"NR_CAIXA=3"});
    QProcess* fila = Start(a);
    ASSERT_TRUE(Ready(a, fila));
    AddJob("N", 3, 30);
    // The receipt routine has begun: its chooser is up, or comes up before the signal is read.
    ASSERT_TRUE(WaitFor([&] { return !Calls(a).isEmpty(); }));
    fila->terminate();
    ASSERT_TRUE(fila->waitForFinished(15000));
    EXPECT_EQ(fila->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(fila->exitCode(), 0);
    EXPECT_EQ(Calls(a), QStringList{"NaoFiscal venda 30 tipo N qrcode N"});
}

TEST_F(FilaProgram, StopJobEndsTheProgramAndLeavesLaterTakenJobs)
{
    const TStation a = NewStation("caixa3", {"NR_CAIXA=3"});
    QProcess* fila = Start(a);
    ASSERT_TRUE(Ready(a, fila));
    const int stop = int(db->Database()->GenId("GEN_FILA_ID"));
    Exec("INSERT INTO CAD_FILA (FILA_CODIGO, FILA_NOTAFISCAL, FILA_TIPO, ECF_NRCAIXA, FILA_IMPRESSO) VALUES (?, 20, "
         "'N', 3, 'S')",
         {stop + 1000});
    Exec("INSERT INTO CAD_FILA (FILA_CODIGO, FILA_TIPO, ECF_NRCAIXA, FILA_USUARIO) VALUES (?, '#', 3, 'fiscal')",
         {stop});
    ASSERT_TRUE(fila->waitForFinished(15000));
    EXPECT_EQ(fila->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(fila->exitCode(), 0);
    EXPECT_EQ(JobsLeft(), QStringList{"N/3/S"});
    EXPECT_TRUE(JobLog(a).last().endsWith("| tipo # | fim do programa pedido por fiscal"));

    // The next run keeps the taken job and runs it with the next one.
    QProcess* again = Start(a);
    ASSERT_TRUE(Ready(a, again));
    EXPECT_EQ(JobsLeft(), QStringList{"N/3/S"});
    AddJob("N", 3, 21);
    ASSERT_TRUE(WaitFor([&] { return Pending(3) == 0 && Calls(a).size() == 2; }));
    EXPECT_EQ(Calls(a), (QStringList{"NaoFiscal venda 21 tipo N qrcode N", "NaoFiscal venda 20 tipo N qrcode N"}));
}

TEST_F(FilaProgram, NothingLostNothingTwice)
{
    const TStation a = NewStation("caixa3", {"NR_CAIXA=3"});
    const TStation b = NewStation("conta", {"NR_CAIXA=9", "CAIXADECONTA=3"});
    QProcess* fila = Start(a);
    ASSERT_TRUE(Ready(a, fila));

    // A second program on the same data root leaves at once.
    QProcess* twin = Start(a, false);
    ASSERT_TRUE(twin->waitForFinished(10000));
    EXPECT_EQ(twin->exitCode(), 0);
    EXPECT_TRUE(JobLog(a).last().endsWith(
        "outro Fila já está em execução nesta pasta de dados; este termina sem executar nada"));

    auto bursts = [&](int first) {
        QSet<int> keys;
        for (int i = 0; i < 15; ++i) keys << AddJob("N", 3, first + i); // one by one
        TDatabase* d = db->Database();
        d->StartTransaction(); // one transaction, one alert
        for (int i = 15; i < 30; ++i) keys << AddJob("N", 3, first + i);
        d->Commit();
        for (int i = 30; i < 45; ++i) { // while the cycles run
            keys << AddJob("N", 3, first + i);
            if (i % 5 == 0) QThread::msleep(20);
        }
        return keys;
    };
    const QSet<int> one = bursts(100);
    ASSERT_TRUE(WaitFor([&] { return Pending(3) == 0 && KeysRun(JobLog(a)).size() >= size_t(one.size()); }, 60000));
    QThread::msleep(300);
    std::map<int, int> run = KeysRun(JobLog(a));
    EXPECT_EQ(run.size(), size_t(one.size())) << JobLog(a).join("\n").toStdString();
    for (const auto& [key, times] : run) {
        EXPECT_TRUE(one.contains(key)) << key;
        EXPECT_EQ(times, 1) << key;
    }

    // Two consumers of register 3: its own program and the bill register's.
    QProcess* bill = Start(b);
    ASSERT_TRUE(Ready(b, bill));
    const QSet<int> two = bursts(200);
    std::map<int, int> both;
    auto count = [&] {
        both.clear();
        for (const auto& [key, times] : KeysRun(JobLog(a)))
            if (two.contains(key)) both[key] += times;
        for (const auto& [key, times] : KeysRun(JobLog(b))) both[key] += times;
        return both.size();
    };
    ASSERT_TRUE(WaitFor([&] { return Pending(3) == 0 && count() >= size_t(two.size()); }, 60000));
    QThread::msleep(300);
    count();
    EXPECT_EQ(both.size(), size_t(two.size()));
    for (const auto& [key, times] : both) EXPECT_EQ(times, 1) << key;
    // Meeting the other program on a row is no error.
    for (const TStation& s : {a, b}) {
        const QString folder = s.home + "/c/rivurudi/erros/";
        QStringList texts;
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            texts << Lines(s, "c/rivurudi/erros/" + f).join("\n");
        EXPECT_EQ(texts, QStringList{});
    }
}

TEST_F(FilaProgram, StartupClearsStalePrintsAndCommandsReloadTheStation)
{
    AddJob("N", 3, 1);
    AddJob("G", 3, 0);
    AddJob("E", 3, 2);
    AddJob("N", 4, 3);
    AddJob("N", 3, 4, "", "S");
    const TStation a = NewStation("caixa3", {"NR_CAIXA=3", "SERIE=2"});
    QProcess* fila = Start(a);
    ASSERT_TRUE(Ready(a, fila));
    // The pending NFC-e is issued by the first cycle, whose dispatch also runs the job taken before.
    ASSERT_TRUE(WaitFor([&] { return Calls(a).size() == 3; }));
    EXPECT_EQ(Calls(a), (QStringList{"IssueQueuedNfce 1 venda 2 tipo E", "NaoFiscal venda 2 tipo E qrcode S",
                                     "NaoFiscal venda 4 tipo N qrcode N"}));
    EXPECT_EQ(JobsLeft(), QStringList{"N/4/-"});
    const QStringList log = JobLog(a);
    ASSERT_GE(log.size(), 2);
    EXPECT_TRUE(log[0].endsWith("| venda 1 | tipo N | apagado na partida sem executar"));
    EXPECT_TRUE(log[1].endsWith("| venda 0 | tipo G | apagado na partida sem executar"));

    // A settings change of the station while idle, then while a cycle runs.
    Exec("UPDATE CAD_ECF SET ECF_SERIE = 7 WHERE ECF_NRCAIXA = '3'");
    Exec("DELETE FROM CAD_COMANDOS");
    Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA) VALUES (1, "
         "'ATUALIZAR_FILA', 3)");
    ASSERT_TRUE(WaitFor([&] { return !JobLog(a).filter("configurações recarregadas: série 7").isEmpty(); }));
    for (int i = 0; i < 20; ++i) AddJob("N", 3, 50 + i);
    Exec("UPDATE CAD_ECF SET ECF_SERIE = 8 WHERE ECF_NRCAIXA = '3'");
    Exec("DELETE FROM CAD_COMANDOS");
    Exec("INSERT INTO CAD_COMANDOS (COMANDOS_CODIGO, COMANDOS_DESCRICAO, COMANDOS_NRCAIXA) VALUES (1, "
         "'ATUALIZAR_FILA', 3)");
    ASSERT_TRUE(WaitFor([&] { return !JobLog(a).filter("configurações recarregadas: série 8").isEmpty(); }));
    ASSERT_TRUE(WaitFor([&] { return Pending(3) == 0; }));
}

TEST_F(FilaProgram, AConfigThatCannotStartEndsWithItsMessage)
{
    AddJob("N", 3, 1);
    struct TCase {
        const char* what;
        QStringList lines; // empty: no CONFIG.INI
        QString message;
    };
    const std::vector<TCase> cases = {
        {"no file", {}, "CONFIG.INI não encontrado"},
        {"no register",
         {"[BDE]", "SERVER NAME=" + db->Path(), "SERIE=1"},
         "CONFIG.INI sem a linha NR_CAIXA: informe o número do caixa"},
        {"series not a number",
         {"[BDE]", "SERVER NAME=" + db->Path(), "NR_CAIXA=3", "SERIE=X"},
         "CONFIG.INI com a linha SERIE inválida (\"SERIE=X\"): informe um número inteiro"},
        {"no database",
         {"[BDE]", "SERVER NAME=" + dir.path() + "/nao-existe.fdb", "USER NAME=SYSDBA", "PASSWORD=Segredo-DB-7731",
          "NR_CAIXA=3"},
         ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TStation s = NewStation(QString("s%1").arg(n++), {});
        QFile::remove(s.work + "/CONFIG.INI");
        if (!c.lines.isEmpty()) {
            QFile f(s.work + "/CONFIG.INI");
            f.open(QIODevice::WriteOnly);
            f.write(c.lines.join("\r\n").toUtf8());
        }
        QProcess* p = Start(s);
        ASSERT_TRUE(p->waitForFinished(20000));
        EXPECT_NE(p->exitCode(), 0);
        const QString shown = QString::fromUtf8(p->readAllStandardError());
        const QStringList files = QDir(s.home + "/c/rivurudi/erros").entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1);
        QFile f(s.home + "/c/rivurudi/erros/" + files[0]);
        f.open(QIODevice::ReadOnly);
        const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << lines.join("\n").toStdString();
        EXPECT_TRUE(lines[1].startsWith("FILA - " + c.message)) << lines[1].toStdString();
        EXPECT_EQ(lines[0], lines[1].mid(7).toUpper());
        EXPECT_TRUE(shown.contains(c.message)) << shown.toStdString();
        EXPECT_FALSE(shown.contains("Segredo-DB-7731") || lines.join("").contains("Segredo-DB-7731"));
        EXPECT_TRUE(JobLog(s).isEmpty());
    }
    EXPECT_EQ(JobsLeft(), QStringList{"N/3/-"});
}

TEST_F(FilaProgram, IssuesTheNfceTextOfAQueuedSaleOnlyWithTheEnvironmentChosen)
{
    Exec("UPDATE EMPRESA SET CNPJ = '11.222.333/0001-81', ESTADO = 'MT', EMPRESA_CONT_COD_IBGE = '5103403', "
         "EMPRESA_CAMINHONFE = 'c:\\rivurudi\\mirav\\nfe\\txt' WHERE COD_EMPRESA = 1");
    Exec("INSERT INTO ESTADOS (COD_ESTADO, UF) VALUES ('51', 'MT')");
    Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('5103403', '51', 'CUIABA')");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NCM, UNIDADE, QT_UND) VALUES (1, 'PAO', '19052090', 'UN', "
         "1)");
    for (int sale : {30, 31}) {
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ENTRADA_SAIDA, NR_PARCELAS) VALUES (?, 77, 'SAÍDA', 0)", {sale});
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
             "SERVICO, COD_CFOP) VALUES (?, 1, 1, 1, 5, 5, 0, 'PAO', '5102')",
             {sale});
    }
    // Without the environment in nfe.ini: the error file, no key, and the job goes on.
    const TStation a = NewStation("caixa3", {"NR_CAIXA=3"});
    QProcess* fila = Start(a);
    ASSERT_TRUE(Ready(a, fila));
    AddJob("Ë", 3, 30);
    ASSERT_TRUE(WaitFor([&] { return !JobLog(a).filter("| venda 30 |").isEmpty(); }));
    EXPECT_TRUE(
        JobLog(a).filter("| venda 30 |").value(0).endsWith("NFC-E NÃO EMITIDA: AMBIENTE NÃO CONFIGURADO EM NFE.INI"));
    EXPECT_TRUE(Value("SELECT CHAVE FROM VENDA WHERE NOTA_FISCAL = 30").isNull());
    const QStringList errors = QDir(a.home + "/c/rivurudi/erros").entryList(QDir::Files);
    ASSERT_EQ(errors.size(), 1);
    fila->kill();
    fila->waitForFinished(5000);

    // With it, read at the next start: the text file in the company's folder and the key on the sale.
    QFile ini(a.work + "/nfe.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[WebService]\r\nAmbiente=1\r\n");
    ini.close();
    fila = Start(a);
    ASSERT_TRUE(Ready(a, fila));
    AddJob("Ë", 3, 31);
    ASSERT_TRUE(WaitFor([&] { return !JobLog(a).filter("| venda 31 |").isEmpty(); }));
    // No certificate on this station: the signature fails and is recorded.
    EXPECT_TRUE(JobLog(a).filter("| venda 31 |").value(0).contains("FILA - FALHA AO VALIDAR: "));
    const QString key = Value("SELECT CHAVE FROM VENDA WHERE NOTA_FISCAL = 31").toString();
    EXPECT_EQ(key.size(), 44);
    EXPECT_EQ(key.mid(25, 9), "000000001");
    const QStringList files = QDir(a.home + "/c/rivurudi/mirav/NFE/txt").entryList({"NF-1-*.TXT"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(Lines(a, "c/rivurudi/mirav/NFE/txt/" + files[0]).value(1), "A|2.00|" + key + "|");
}

TEST_F(FilaProgram, PrintsTheReceiptOfAJobOnTheStationPrinter)
{
    const TStation a = NewStation("caixa3", {"NR_CAIXA=3"});
    // The program's own data root names the virtual printer "TERMICA".
    qputenv("MIRAV_HOME", a.home.toUtf8());
    {
        win::TRegistry reg;
        reg.RootKey = win::HKEY_LOCAL_MACHINE;
        reg.OpenKey("Software\\Mirav", true);
        reg.WriteString("ImpressorasVirtuais", "TERMICA");
    }
    const QString spool = VirtualPrinterFolder("TERMICA");
    qputenv("MIRAV_HOME", home.toUtf8());
    Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFCE = 'TERMICA' WHERE ECF_CODIGO = 3");
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, DT_VENDA, TOTAL_BRUTO, TOTAL_LIQUIDO) VALUES (10, 77, '2026-12-14', 0, "
         "0)");
    QProcess* fila = Start(a);
    ASSERT_TRUE(Ready(a, fila)) << fila->readAllStandardError().toStdString();
    AddJob("N", 3, 10);
    const auto jobs = [&] { return QDir(spool).entryList({"*.pdf"}, QDir::Files); };
    // The job's log line follows its print.
    ASSERT_TRUE(WaitFor([&] { return !jobs().isEmpty() && !JobLog(a).filter("| venda 10 |").isEmpty(); }))
        << fila->readAllStandardError().toStdString();
    EXPECT_EQ(jobs(), QStringList{"NOVO - 0001.pdf"});
    QProcess text;
    text.start("pdftotext", {"-layout", spool + "/" + jobs()[0], "-"});
    text.waitForFinished(30000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("Documen : 0077")) << printed.toStdString();
}

TEST_F(FilaProgram, TwoRegistersIssueAtOnceAndEachReceiptShowsItsOwnDocument)
{
    // Two registers of one company and series, against the test authority playing its part.
    CounterSales({30, 31});
    Exec("UPDATE CAD_ECF SET ECF_IMPRESSORA_NFISCAL = 'TERMICA', ECF_IMPRESSORA_NFCE = 'TERMICA'");
    const int port = filatest::AuthorityPort();
    ASSERT_GT(port, 0);
    static int run = 0; // a folder of the authority's own for each run of the test
    const QString path = QString("/ws/fila-programa-%1-%2").arg(QCoreApplication::applicationPid()).arg(++run);
    std::vector<TStation> stations;
    QStringList spools;
    for (int caixa : {3, 4}) {
        QStringList options = {QString("NR_CAIXA=%1").arg(caixa), "SERIE=1"};
        if (caixa == 4) options << "DUASVIAS=SIM"; // two copies of each receipt
        const TStation s = NewStation(QString("caixa%1").arg(caixa), options);
        ASSERT_NO_FATAL_FAILURE(
            PrepareNfce(s, QString("https://127.0.0.1:%1%2").arg(port).arg(path), "urn:fila:autoridade"));
        qputenv("MIRAV_HOME", s.home.toUtf8()); // the station's own virtual printer
        spools << VirtualPrinterFolder("TERMICA");
        qputenv("MIRAV_HOME", home.toUtf8());
        stations.push_back(s);
    }
    for (const TStation& s : stations) {
        QProcess* p = Start(s);
        ASSERT_TRUE(Ready(s, p)) << p->readAllStandardError().toStdString();
    }
    const auto fichas = [&](int i) { return QDir(spools[i]).entryList({"MIRAV FICHA*.pdf"}, QDir::Files, QDir::Name); };
    const auto logs = [&] {
        QStringList out;
        for (const TStation& s : stations)
            out << JobLog(s) << Calls(s) << States(s).mid(std::max<qsizetype>(0, States(s).size() - 3))
                << ErrorFiles(s);
        return out.join("\n").toStdString();
    };

    // Both jobs at the same moment: both take number 1; the authority, where the two documents
    // meet, refuses one as a duplicate, and its retry takes the next number.
    TDatabase* d = db->Database();
    d->StartTransaction();
    AddJob("E", 3, 30);
    AddJob("E", 4, 31);
    d->Commit();
    ASSERT_TRUE(WaitFor(
        [&] {
            return Value("SELECT COUNT(*) FROM VENDA WHERE STATUS_NOTA = 'EMITIDA' AND NOTA_FISCAL IN (30, 31)")
                           .toInt() == 2 &&
                   Pending(3) + Pending(4) == 0 && fichas(0).size() == 1 && fichas(1).size() == 2;
        },
        45000))
        << logs();
    EXPECT_EQ(filatest::Requests(path + "/aut").size(), 3);
    EXPECT_EQ((JobLog(stations[0]) + JobLog(stations[1])).filter("DUPLICIDADE DE NF-E").size(), 1) << logs();
    EXPECT_EQ(Value("SELECT LIST(NF_EMISSOR, ' ') FROM (SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL IN (30, 31) "
                    "ORDER BY CAST(NF_EMISSOR AS INTEGER))")
                  .toString(),
              "1 2");
    EXPECT_EQ(
        Value("SELECT COUNT(*) || '/' || COUNT(DISTINCT VENDA_NOTAFISCAL) FROM CAD_NFE WHERE NFE_TRANSMITIDA = 'SIM'")
            .toString(),
        "2/2");

    // Each register's NFC-e receipt on "TERMICA" shows its own issued document.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const int sale = 30 + i;
        ASSERT_EQ(fichas(i).size(), i + 1) << fichas(i).join(' ').toStdString();
        const QString pdf = spools[i] + "/" + fichas(i)[0];
        const QString text = PdfTextOf(pdf);
        if (i == 1) {
            EXPECT_EQ(PdfTextOf(spools[i] + "/" + fichas(i)[1]), text); // the second copy, whole
        }
        const QString number = Value("SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString();
        EXPECT_TRUE(text.contains(QString("NFC-E:%1 Série:1").arg(number.toInt(), 9, 10, QChar('0'))))
            << text.toStdString();
        const QString key = Value("SELECT CHAVE FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toString();
        EXPECT_EQ(key.mid(25, 9).toInt(), number.toInt());
        EXPECT_TRUE(text.contains(key)) << text.toStdString();
        EXPECT_FALSE(text.contains("NFe" + key));
        EXPECT_FALSE(text.contains("http://"));
        const QString stored =
            Value("SELECT NFE_CAMINHO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ? AND NFE_TRANSMITIDA = 'SIM'", {sale})
                .toString();
        qputenv("MIRAV_HOME", stations[i].home.toUtf8());
        const QString xml = FileLines(stored).join("\n");
        qputenv("MIRAV_HOME", home.toUtf8());
        const QRegularExpression total("<ICMSTot>.*<vTotTrib>([0-9.]+)</vTotTrib>",
                                       QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch m = total.match(xml);
        ASSERT_TRUE(m.hasMatch()) << stored.toStdString();
        EXPECT_TRUE(text.contains("VL.APROX.TRIBUTOS R$" + m.captured(1).replace('.', ','))) << text.toStdString();
        const QString qr =
            Value("SELECT NFE_QRCODE FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ? AND NFE_TRANSMITIDA = 'SIM'", {sale})
                .toString();
        if (!QStandardPaths::findExecutable("zbarimg").isEmpty()) { EXPECT_EQ(QrCodesOf(pdf), QStringList{qr}); }
    }

    // A second issue of an authorised sale issues nothing.
    const qsizetype runs = JobLog(stations[0]).filter("| venda 30 |").size();
    AddJob("E", 3, 30);
    ASSERT_TRUE(WaitFor([&] { return JobLog(stations[0]).filter("| venda 30 |").size() == runs + 1; }, 30000))
        << logs();
    EXPECT_TRUE(JobLog(stations[0])
                    .filter("| venda 30 |")
                    .last()
                    .contains(QStringLiteral("já autorizada"), Qt::CaseInsensitive))
        << logs();
    EXPECT_EQ(filatest::Requests(path + "/aut").size(), 3);
}

// Nothing lost: a document the authority refuses and one whose transmission fails stay in the
// manager's table with their whole reason, their sales pending, after the program restarts; the
// restart issues neither again by itself.
TEST_F(FilaProgram, RefusedAndUnsentDocumentsOutliveARestart)
{
    CounterSales({40, 41});
    const int port = filatest::AuthorityPort();
    ASSERT_GT(port, 0);
    static int run = 0;
    const QString path = QString("/ws/fila-perdido-%1-%2").arg(QCoreApplication::applicationPid()).arg(++run);
    const TStation a = NewStation("caixa3", {"NR_CAIXA=3", "SERIE=1"});
    ASSERT_NO_FATAL_FAILURE(PrepareNfce(a, QString("https://127.0.0.1:%1%2").arg(port).arg(path), "urn:fila"));
    // The batch refused as a whole, with the authority's reason.
    const QString answers = filatest::Authority() + "/server/answers/" + path.mid(1).replace('/', '_');
    const QString refusal = "Rejeicao: IE do emitente nao cadastrada para o CNPJ informado no documento emitido";
    {
        QDir().mkpath(QFileInfo(answers).path());
        QFile f(answers + "_aut");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            ("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope "
             "xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
             "<soap:Body><nfeResultMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4\"><retEnviNFe "
             "versao=\"4.00\" "
             "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>MT</verAplic><cStat>230"
             "</cStat><xMotivo>" +
             refusal +
             "</xMotivo><cUF>51</cUF><dhRecbto>2026-12-18T10:21:05-04:00</dhRecbto></retEnviNFe></nfeResultMsg>"
             "</soap:Body></soap:Envelope>")
                .toUtf8());
    }
    QProcess* fila = Start(a);
    ASSERT_TRUE(Ready(a, fila)) << fila->readAllStandardError().toStdString();
    const auto row = [&](int sale) {
        return Value("SELECT NFE_TRANSMITIDA || '|' || COALESCE(NFE_ERRO, '-') FROM CAD_NFE WHERE VENDA_NOTAFISCAL = ?",
                     {sale})
            .toString();
    };
    const auto logs = [&] { return (JobLog(a) + ErrorFiles(a)).join("\n").toStdString(); };
    AddJob("E", 3, 40);
    ASSERT_TRUE(WaitFor([&] { return Pending(3) == 0 && !JobLog(a).filter("| venda 40 |").isEmpty(); }, 45000))
        << logs();
    // No answer at all for the next one: the transmission fails.
    ASSERT_TRUE(QFile::remove(answers + "_aut"));
    AddJob("E", 3, 41);
    ASSERT_TRUE(WaitFor([&] { return Pending(3) == 0 && !JobLog(a).filter("| venda 41 |").isEmpty(); }, 45000))
        << logs();

    AddJob("#", 3, 0);
    ASSERT_TRUE(fila->waitForFinished(15000));
    fila = Start(a);
    ASSERT_TRUE(Ready(a, fila)) << fila->readAllStandardError().toStdString();
    EXPECT_EQ(row(40), QStringLiteral("NÃO|") + refusal.toUpper()) << logs();
    // The failure's reason on one line, whole: the manager's list and the job log showed an empty
    // first line of it.
    EXPECT_TRUE(row(41).startsWith(QStringLiteral("NÃO|ERRO INTERNO: 0 - ERRO HTTP: 404 - URL: HTTPS://127.0.0.1:")))
        << row(41).toStdString();
    EXPECT_EQ(JobLog(a).filter(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} ")).size(), JobLog(a).size()) << logs();
    EXPECT_EQ(Value("SELECT LIST(STATUS_NOTA) FROM VENDA WHERE NOTA_FISCAL IN (40, 41)").toString(),
              "PENDENTE,PENDENTE");
    EXPECT_EQ(filatest::Requests(path + "/aut").size(), 2) << "issued once each";
}
