// The browser's queue jobs, delivery state, approval, change of user and counters on the test
// database: the jobs read back from CAD_FILA with a second connection listening for "NOVO", the
// sale and its money rows moving together or not at all, the counters with a fixed clock.

#include "BrowserFixture.h"
#include "consoles/browser/PesqVendaRulesAcoes.h"
#include "platform/data/DBEvents.h"
#include "platform/data/StatementCache.h"
#include "tests/support/EventWait.h"

namespace {

namespace R = PesqVendaRules;

// Only the sale number and status are required. Left out, the emitter number is an invalid
// QVariant rather than 0, and the cases below expect both to lead to the same job: sales 12 and 13
// each queue "N".
R::TLinhaFila Linha(int venda, const QString& status, const QVariant& emissor = {}, const QString& transmitida = {},
                    const QString& excluido = {})
{
    R::TLinhaFila l;
    l.Referencia = venda;
    l.StatusNota = status;
    l.NfEmissor = emissor;
    l.Transmitida = transmitida;
    l.Excluido = excluido;
    return l;
}

class BrowserJobs : public BrowserDataTest {
protected:
    // The queue as "sale:kind:print-only:register", in the order written.
    QString Fila()
    {
        // Firebird's LIST follows the order in which rows reach it, so the derived table sorts by
        // FILA_CODIGO first. A null FILA_SOIMPRIME would turn the whole concatenation null and
        // LIST would skip that job, hence the '-'. Sale 10, kind E, print-only S, register 3 reads
        // "10:E:S:3".
        return Value("SELECT LIST(T, ',') FROM (SELECT FILA_NOTAFISCAL || ':' || FILA_TIPO || ':' || "
                     "COALESCE(FILA_SOIMPRIME, '-') || ':' || "
                     "ECF_NRCAIXA AS T FROM CAD_FILA ORDER BY FILA_CODIGO)")
            .toString();
    }
};

TEST_F(BrowserJobs, EachActionQueuesItsKindAndTheQueueProgramsHearOfIt)
{
    // Another connection listens as the queue programs do.
    TDatabaseEvents fila(&db());
    fila.Events << "NOVO";
    int avisos = 0;
    // One alert can stand for several posts of the same event, so the counts are added up rather
    // than the calls.
    fila.OnEventAlert = [&](const QString&, int count) { avisos += count; };
    fila.RegisterEvents();

    // The mixed selection has six rows and gives five jobs. Pending sales 20 and 25 become "Ë"; 21
    // (issued) and 22 (transmitted) become "E" with print-only S; 23, excluded while pending, is
    // dropped; 24, excluded but issued, still goes. A pending row sent alone, such as 15, gets a
    // plain "E".
    const struct {
        const char* caso;
        std::vector<R::TJob> jobs;
        const char* fila;
    } casos[] = {
        {"receipt of an issued NFC-e", {R::JobComprovante(Linha(10, "EMITIDA"))}, "10:E:S:3"},
        {"receipt of a note with an emitter number", {R::JobComprovante(Linha(11, "VENDA", 1))}, "11:E:S:3"},
        {"receipt of a plain sale", {R::JobComprovante(Linha(12, "VENDA"))}, "12:N:-:3"},
        {"emitter number 0", {R::JobComprovante(Linha(13, "VENDA", 0))}, "13:N:-:3"},
        {"NFC-e", {R::JobNfce(Linha(14, "VENDA"))}, "14:E:-:3"},
        {"one pending row transmitted", R::JobsTransmitir({Linha(15, "VENDA")}), "15:E:-:3"},
        {"a mixed selection transmitted",
         R::JobsTransmitir({Linha(20, "VENDA"), Linha(21, "EMITIDA"), Linha(22, "VENDA", {}, "SIM"),
                            Linha(23, "VENDA", {}, {}, "S"), Linha(24, "EMITIDA", {}, {}, "S"), Linha(25, "VENDA", 0)}),
         "20:Ë:-:3,21:E:S:3,22:E:S:3,24:E:S:3,25:Ë:-:3"},
    };
    for (const auto& c : casos) {
        // Each case starts from an empty queue and a zero counter, so the text and the alerts
        // compared below belong to its own jobs.
        Exec("DELETE FROM CAD_FILA");
        avisos = 0;
        R::Enfileira(db(), c.jobs, 3);
        EXPECT_EQ(Fila(), QString::fromUtf8(c.fila)) << c.caso;
        // Alerts arrive asynchronously after the commit, so the test polls for up to ten seconds.
        // The wait ends on "at least" the expected number; the exact comparison after it is what
        // catches a surplus alert already counted.
        EXPECT_TRUE(testsupport::WaitUntil([&] { return avisos >= int(c.jobs.size()); }, 10000))
            << c.caso << ": " << avisos;
        EXPECT_EQ(avisos, int(c.jobs.size())) << c.caso << ": one \"NOVO\" a job";
    }
    // 'Ë' is one character through the UTF8 connection, found again by its own value.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_FILA WHERE FILA_TIPO = ? AND CHAR_LENGTH(FILA_TIPO) = 1",
                    {R::kJobNfceSemImpressao})
                  .toInt(),
              2);
    // The queue still holds the last case of the loop, whose first job is sale 20, one of the two
    // written as "Ë".
    EXPECT_EQ(Value("SELECT FIRST 1 FILA_TIPO FROM CAD_FILA ORDER BY FILA_CODIGO").toString(), QStringLiteral("Ë"));
    // Locals are destroyed in reverse order, so avisos goes before fila. Unregistering here keeps
    // the handler, which holds avisos by reference, from being called after that.
    fila.UnRegisterEvents();
}

TEST_F(BrowserJobs, OneTransmissionQueuesAllItsJobsOrNone)
{
    // A job the table refuses halfway through the batch.
    Exec("ALTER TABLE CAD_FILA ADD CONSTRAINT CK_TESTE_FILA CHECK (FILA_NOTAFISCAL <> 999)");
    // The constraint accepts sale 30 and refuses 999, so the failure comes when one job of the
    // batch is already inserted and another, 31, is still to come.
    EXPECT_ANY_THROW(
        R::Enfileira(db(), R::JobsTransmitir({Linha(30, "VENDA"), Linha(999, "VENDA"), Linha(31, "VENDA")}), 1));
    // Zero rather than one shows that the insert of sale 30 was rolled back together with the
    // refused one.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), 0);
}

// Works on plain texts, so it needs no database fixture.
TEST(BrowserJobRegister, ThePrintingRegisterElseTheStationsOwnAndNothingWithoutANumber)
{
    // Blanks around a number are ignored: " 4 " gives 4 and wins over the station's "01". The
    // station's own text counts only when the printing register is empty; a printing register of
    // "CX" gives no number at all, even though "01" would be usable.
    const struct {
        const char* impressao;
        const char* proprio;
        std::optional<int> caixa;
    } casos[] = {{"", "01", 1},          {" 4 ", "01", 4},           {"", " 12 ", 12},
                 {"", "", std::nullopt}, {"CX", "01", std::nullopt}, {"", "CAIXA", std::nullopt}};
    for (const auto& c : casos)
        EXPECT_EQ(R::CaixaFila(c.impressao, c.proprio), c.caixa) << c.impressao << "|" << c.proprio;
    // With an empty printing register the message quotes the station's own text, the one that was
    // actually tried.
    EXPECT_EQ(R::MsgCaixaFilaInvalido("", "CAIXA"),
              "Número do caixa inválido: \"CAIXA\". Nada foi enviado para a fila de impressão.");
}

class BrowserStates : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        for (int v : {100, 101, 102}) Doc(v, "VENDA");
    }
    // Nulls are spelled out because a null part would make LIST leave the sale out of the text
    // altogether.
    QString Entregue()
    {
        return Value("SELECT LIST(NOTA_FISCAL || ':' || COALESCE(ENTREGUE, '<null>'), ',') FROM (SELECT * FROM VENDA "
                     "ORDER BY NOTA_FISCAL)")
            .toString();
    }
};

TEST_F(BrowserStates, DeliveryStateOnEverySaleGivenAndNullForNotDelivered)
{
    // The result is the number of sales changed. Sale 101 lies between the two given and must stay
    // null, so the update has to go by the listed numbers and not by a range.
    EXPECT_EQ(R::MarcaEntrega(db(), {100, 102}, R::TEntrega::Entregue), 2);
    EXPECT_EQ(Entregue(), "100:ENTREGUE,101:<null>,102:ENTREGUE");
    R::MarcaEntrega(db(), {101}, R::TEntrega::Parcial);
    R::MarcaEntrega(db(), {102}, R::TEntrega::Descartado);
    EXPECT_EQ(Entregue(), "100:ENTREGUE,101:PARCIAL,102:DESCARTADO");
    // The two sales start from different states, ENTREGUE and PARCIAL, and both go back to null;
    // 102 is not in the list and keeps DESCARTADO.
    R::MarcaEntrega(db(), {100, 101}, R::TEntrega::NaoEntregue);
    EXPECT_EQ(Entregue(), "100:<null>,101:<null>,102:DESCARTADO");
    // Entregue() would print a stored text "<null>" just like a real null, so the nulls are
    // counted in SQL as well.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM VENDA WHERE ENTREGUE IS NULL").toInt(), 2) << "null, not a text";
}

TEST_F(BrowserStates, ApprovalWritesTheSaleAndOneLogRow)
{
    // The log rows checked below carry the second value, 50, as their user, not the first, 51.
    const R::TQuemAcao q{51, 50, Now()};
    R::Aprova(db(), 101, true, q);
    EXPECT_EQ(Value("SELECT LIST(NOTA_FISCAL || ':' || COALESCE(VENDA_APROVADO, '-'), ',') FROM (SELECT * FROM VENDA "
                    "ORDER BY NOTA_FISCAL)")
                  .toString(),
              "100:-,101:S,102:-");
    // Withdrawing the approval stores "N" and does not return to null. It must follow the approval
    // above, because the second log row expects "S" as its previous value.
    R::Aprova(db(), 101, false, q);
    EXPECT_EQ(Value("SELECT VENDA_APROVADO FROM VENDA WHERE NOTA_FISCAL = 101").toString(), "N");
    const QList<QVariantList> log =
        data::CachedRows(db(), "SELECT USUARIO_CODIGO, LOG_TIPO, LOG_NF, COALESCE(LOG_ANTERIOR, '-'), LOG_ATUAL FROM "
                               "CAD_LOG ORDER BY LOG_CODIGO");
    // A fatal assertion, since log[0] and log[1] below would read past the end of a shorter list.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], (QVariantList{50, "APROVAR VENDA", 101, "-", "S"}));
    EXPECT_EQ(log[1], (QVariantList{50, "NÃO APROVAR VENDA", 101, "S", "N"}));
}

// Two sales of user 51 with instalments and cash rows of their own, so that a change made to sale
// 700 can be seen to leave 701 alone.
class ChangeOfUser : public BrowserDataTest {
protected:
    void SetUp() override
    {
        BrowserDataTest::SetUp();
        // An inactive user, there for the dialog's list to leave out.
        Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (52, 'ANTIGO', 'INATIVO')");
        Doc(700, "VENDA", 2, 51);
        Doc(701, "VENDA", 2, 51); // another sale of the same user
        // One instalment received by the seller, one still open, one of the other sale.
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, USUARIO_CODIGO, "
             "USUARIO_RECEBEU) "
             "VALUES (1, 700, 2, 30, 'S', 51, 51)");
        // USUARIO_RECEBEU is not given and stays null: nobody has received this instalment, and
        // the change of user must not fill it in.
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, USUARIO_CODIGO) "
             "VALUES (2, 700, 2, 20, 'N', 51)");
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, VL_PARCELA, BO_RECEBIDA, USUARIO_CODIGO, "
             "USUARIO_RECEBEU) "
             "VALUES (3, 701, 2, 9, 'S', 51, 51)");
        // Dated Now(), which puts the row on the very day the lock test blocks.
        Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, NOTA_FISCAL, USUARIO_CODIGO) VALUES (10, ?, 30, "
             "0, 700, 51)",
             {Now()});
        Exec("INSERT INTO CAIXA (COD_CAIXA, DT_CAIXA, CREDITO, DEBITO, NOTA_FISCAL, USUARIO_CODIGO) VALUES (11, ?, 9, "
             "0, 701, 51)",
             {Now()});
        Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, DT_CAIXA_BANCO, CREDITO, NOTA_FISCAL, USUARIO_CODIGO) VALUES "
             "(20, ?, 5, 700, 51)",
             {Now()});
        // The lock test sets DT_BLOQUEIO with an UPDATE, which would match nothing, and so lock
        // nothing, if the table had no row.
        if (Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt() == 0)
            Exec("INSERT INTO CONFIGURACOES (COD_CONFIGURACAO) VALUES (1)");
    }
    // Every user column of the two sales and their rows.
    QString Users()
    {
        // The letter tells the table: V for the sale, R for RECEBER with user/receiver, C for
        // CAIXA and B for CAIXA_BANCO. ORDER BY 1 sorts the finished texts, so B comes first and V
        // last whatever the order of the UNION. "R2=50/-" is an instalment of user 50 without a
        // receiver.
        return Value("SELECT LIST(T, ',') FROM (SELECT 'V' || NOTA_FISCAL || '=' || USUARIO_CODIGO AS T FROM VENDA "
                     "UNION ALL SELECT 'R' || REC_CODIGO || '=' || USUARIO_CODIGO || '/' || COALESCE(USUARIO_RECEBEU, "
                     "'-') FROM RECEBER "
                     "UNION ALL SELECT 'C' || COD_CAIXA || '=' || USUARIO_CODIGO FROM CAIXA "
                     "UNION ALL SELECT 'B' || COD_CAIXA_BANCO || '=' || USUARIO_CODIGO FROM CAIXA_BANCO ORDER BY 1)")
            .toString();
    }
    // Initialised when the fixture object is built, which is before SetUp runs.
    const R::TQuemAcao q{51, 50, Now()};
};

TEST_F(ChangeOfUser, TheSaleAndItsMoneyRowsMoveTogetherWithOneLogRow)
{
    const R::TTrocaUsuario r = R::TrocaUsuario(db(), 700, 50, q);
    EXPECT_TRUE(r.Feito);
    EXPECT_TRUE(r.Recusa.isEmpty());
    // The received instalment changes hands; the open one keeps no receiver; the other sale stays.
    EXPECT_EQ(Users(), "B20=50,C10=50,C11=51,R1=50/50,R2=50/-,R3=51/51,V700=50,V701=51");
    // Five rows change hands (the sale, two instalments, a cash row and a bank row), yet the log
    // gets a single entry, with the old user 51 and the new user 50.
    const QList<QVariantList> log =
        data::CachedRows(db(), "SELECT USUARIO_CODIGO, LOG_TIPO, LOG_NF, LOG_ANTERIOR, LOG_ATUAL FROM CAD_LOG");
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], (QVariantList{50, "TROCAR USUÁRIO", 700, "51", "50"}));
}

TEST_F(ChangeOfUser, ALockedCashPeriodRefusesItWholeAndWritesNothing)
{
    // Taken before the first attempt; both refusals are compared with it, so a change to any one
    // of the tables would show.
    const QString before = Users();
    // The cash row lies on the lock's own day; then the bank account's lock.
    Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = ?", {Now().date()});
    // The lock date equals the date of cash row 10, so this is the boundary case: the last blocked
    // day is itself blocked.
    R::TTrocaUsuario r = R::TrocaUsuario(db(), 700, 50, q);
    EXPECT_FALSE(r.Feito);
    EXPECT_EQ(r.Recusa, "Impossível salvar. Bloqueado caixa até dia 10/12/2026!");
    EXPECT_EQ(Users(), before);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_LOG").toInt(), 0);

    // The general lock is lifted first; otherwise it could refuse the second attempt too and the
    // account's own lock would go untested.
    Exec("UPDATE CONFIGURACOES SET DT_BLOQUEIO = NULL");
    Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
         "COD_ESTADO, COD_IBGE, "
         "TITULAR, DT_BLOQUEIO) VALUES (4, 1, 1, 'CORRENTE', '1000', '9901', 1, 'SP', '1', 'LOJA', ?)",
         {Now().date().addDays(3)});
    // Links the bank row to the locked account. The lock ends three days after the clock's
    // 10/12/2026, hence 13/12/2026 in the message.
    Exec("UPDATE CAIXA_BANCO SET COD_CONTAS_EMPRESA = 4");
    r = R::TrocaUsuario(db(), 700, 50, q);
    EXPECT_FALSE(r.Feito);
    EXPECT_EQ(r.Recusa, "Impossível salvar. Conta bloqueada até dia 13/12/2026!");
    EXPECT_EQ(Users(), before);
}

TEST_F(ChangeOfUser, TheDialogListsTheActiveUsersByLogin)
{
    std::vector<std::pair<int, QString>> got;
    // Copied into pairs, which compare and print without operators for TUsuarioAtivo. User 52 from
    // SetUp is inactive and must be missing.
    for (const R::TUsuarioAtivo& u : R::UsuariosAtivos(db())) got.emplace_back(u.Codigo, u.Login);
    EXPECT_EQ(got, (std::vector<std::pair<int, QString>>{{1, "ADM"}, {50, "GERENTE"}, {51, "VENDEDOR"}}));
}

class Counters : public BrowserDataTest {
protected:
    // A rental line: kind, with a product or not, the driver, its dispatch time, reported or not.
    void Line(int doc, int line, const QString& kind, bool product, const QVariant& hora, bool reported = false,
              bool trocou = false)
    {
        // Withdrawals ("RET") keep driver, dispatch time and reported mark in other columns than
        // the remaining kinds, which all use the delivery columns.
        const bool retirada = kind == "RET";
        // Column names cannot be bound as parameters, so they are put into the text from fixed
        // literals while the values stay bound. Absent values are passed as typed null QVariants.
        Exec(QStringLiteral("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, "
                            "VENDAITEM_TIPO_RETIRADA, "
                            "%1, %2, %3, VENDAITEM_TROCOU) VALUES (?, ?, ?, 'CACAMBA', 1, ?, 9, ?, ?, ?)")
                 .arg(retirada ? "COD_FUNCIONARIO2" : "COD_FUNCIONARIO",
                      retirada ? "HORA_PASSOURETIRAR" : "HORA_PASSOUENTREGAR",
                      retirada ? "VENDAITEM_AVISOURETIROU" : "VENDAITEM_AVISOUENTREGOU"),
             {doc, line, product ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)), kind, hora,
              reported ? QVariant("S") : QVariant(QMetaType(QMetaType::QString)),
              trocou ? QVariant("S") : QVariant(QMetaType(QMetaType::QString))});
    }
};

TEST_F(Counters, OverdueLinesNotSalesWithAFixedClock)
{
    EXPECT_EQ(R::TextoRetiradas(0), "000 Caçbs à retirar");
    EXPECT_EQ(R::TextoEntregas(0), "000 Caçbs à entregar");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS) VALUES (1, 'CACAMBA 5M', 'ATIVO')");
    Doc(300, "ORÇAMENTO", 2, 50, {}, {}, "S");
    Doc(301, "VENDA", 2, 50, {}, {}, "N"); // closed: not counted
    // The clock is read once, so the dispatch times and the query's "now" share the same instant
    // and the ages below are exact.
    const QDateTime agora = Now();
    EXPECT_EQ(R::Atrasadas(db(), agora, 0).Retiradas, 0);
    // Two withdrawals of one sale dispatched an hour ago, one 10 minutes ago, one not yet.
    Line(300, 1, "RET", true, agora.addSecs(-3600));
    Line(300, 2, "RET", true, agora.addSecs(-3600));
    Line(300, 3, "RET", true, agora.addSecs(-600));
    // Dispatched ten minutes in the future, so not overdue even with a limit of 0 minutes.
    Line(300, 4, "RET", true, agora.addSecs(600));
    Line(300, 5, "RET", true, agora.addSecs(-3600), true);        // reported
    Line(300, 6, "RET", true, agora.addSecs(-3600), false, true); // exchanged
    Line(300, 7, "RET", false, agora.addSecs(-3600));             // no product
    Line(301, 1, "RET", true, agora.addSecs(-3600));
    // Deliveries: lines without a product, of an exchange or a delivery.
    Line(300, 10, "ENT", false, agora.addSecs(-3600));
    Line(300, 11, "TRC", false, agora.addSecs(-1800));
    Line(300, 12, "ENT", true, agora.addSecs(-3600)); // a product: not a delivery line
    Line(300, 13, "RET", false, agora.addSecs(-3600));
    // The limit is in minutes. Withdrawals that qualify are 60, 60 and 10 minutes old, deliveries
    // 60 and 30. Limit 0 keeps 3 and 2, 20 drops the 10-minute withdrawal, 45 also drops the
    // 30-minute delivery, and 90 leaves none.
    const struct {
        int minutos, retiradas, entregas;
    } casos[] = {{0, 3, 2}, {20, 2, 2}, {45, 2, 1}, {90, 0, 0}};
    for (const auto& c : casos) {
        const R::TAtrasadas a = R::Atrasadas(db(), agora, c.minutos);
        EXPECT_EQ(a.Retiradas, c.retiradas) << c.minutos;
        EXPECT_EQ(a.Entregas, c.entregas) << c.minutos;
    }
    // Three digits are a minimum width: 3 is padded to "003", while 1234 is shown whole.
    EXPECT_EQ(R::TextoRetiradas(3), "003 Caçbs à retirar");
    EXPECT_EQ(R::TextoEntregas(1234), "1234 Caçbs à entregar");
}

TEST_F(Counters, ApartmentsOccupiedAndFree)
{
    // Of the four apartments one is occupied and two are free; product 5, with a null mark, counts
    // as neither. Product 4 is marked "S" but is of another kind, so the occupied count stays 1.
    const struct {
        int codigo;
        const char* tipo;
        const char* ocupado;
    } produtos[] = {{1, "APARTAMENTO", "S"},
                    {2, "APARTAMENTO", "N"},
                    {3, "APARTAMENTO", "N"},
                    {4, "CAÇAMBA", "S"},
                    {5, "APARTAMENTO", nullptr}};
    for (const auto& p : produtos)
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, PROD_TIPOITEM, PROD_APTO_OCUPADO) VALUES (?, "
             "'X', 'ATIVO', ?, ?)",
             {p.codigo, QString::fromUtf8(p.tipo),
              p.ocupado ? QVariant(p.ocupado) : QVariant(QMetaType(QMetaType::QString))});
    EXPECT_EQ(R::TextoConta(R::ContaApartamentos(db(), true)), "001");
    EXPECT_EQ(R::TextoConta(R::ContaApartamentos(db(), false)), "002");
}

TEST_F(Counters, PartialDeliveriesOfTheLineGoOnlyWhenItsNumberHasDigits)
{
    Doc(300, "ORÇAMENTO", 2, 50, {}, {}, "S");
    for (const auto& [codigo, item] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 2}})
        Exec("INSERT INTO CAD_ENTREGAPARC (ENTREGAPARC_CODIGO, NOTA_FISCAL, COD_VENDAITEM) VALUES (?, 300, ?)",
             {codigo, item});
    EXPECT_EQ(R::DesfazControleOS(db(), "A", 300, 1), 0);
    EXPECT_EQ(R::DesfazControleOS(db(), "", 300, 1), 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_ENTREGAPARC").toInt(), 3);
    EXPECT_EQ(R::DesfazControleOS(db(), "1234B", 300, 1), 2);
    EXPECT_EQ(Value("SELECT LIST(ENTREGAPARC_CODIGO) FROM CAD_ENTREGAPARC").toString(), "3");
}

} // namespace
