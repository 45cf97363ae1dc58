// The web booking exchange against the private MariaDB server of scripts/mariadbserver (CTest
// starts it and names its folder in MIRAV_TEST_MARIADB): bookings imported, reservations and
// occupied rooms sent, a booking another station claimed, and a site that refuses the login.

#include "StaysFixture.h"
#include "people/CadClientesRules.h"
#include "platform/data/MySql.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "services/stays/ReservasOnlineSync.h"
#include "services/stays/cadReservasRules.h"
#include "services/stays/cadReservasU.h"
#include "tests/support/PrivateMariaDb.h"

#include <QDate>

namespace {

namespace SyncW = ReservasOnlineSync;

// Works on two databases: the local one, made anew for each test, reached through Exec, Value and
// Rows; and the site's, which outlives a test and is reached through Site. A test puts rows on
// either side, lets Run or Sincroniza exchange them, and then reads both sides back.
class WebBookings : public StaysTest {
protected:
    void SetUp() override
    {
        // The skip returns before the local database is created, and GoogleTest then does not run
        // the test body.
        if (qEnvironmentVariableIsEmpty("MIRAV_TEST_MARIADB")) GTEST_SKIP() << "sem o servidor MariaDB de teste";
        StaysTest::SetUp();
        // The site's tables keep what an earlier test left, so they are emptied here; leftover
        // bookings would be imported and change the counts.
        Site("DELETE FROM reserva_online");
        Site("DELETE FROM reserva_online_detalhe");
        // The site knows rooms by number (101, 102), the local tables by product code (11, 12).
        // The expected values below switch between the two.
        AddUnit(11, 101, "APARTAMENTO");
        AddUnit(12, 102, "APARTAMENTO");
        // Marked as a supplier but not as a customer, with a punctuated document. Bookings with
        // these digits must attach to this row and not create another.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS, CLI_FOR_SN) VALUES "
             "(700, 'FORNECEDOR HOSPEDE', '123.456.789-09', 'ATIVO', 'S')");
        // Has no document; it is the guest of the reservations made on the desktop.
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, CLI_CLI_SN) VALUES (701, 'ANA SOUZA', "
             "'ATIVO', 'S')");
    }
    // Only fills in the settings; Sincroniza opens the connection. An empty password means the
    // server's real one, any other text replaces it, which is how a refused login is provoked.
    void Configure(TZConnection& c, const QString& password = QString())
    {
        c.HostName = "127.0.0.1";
        c.Port = privatemariadb::Text("port").toInt();
        c.Database = "hotel";
        c.User = "hotel";
        c.Password = password.isEmpty() ? privatemariadb::Text("hotel.password") : password;
        c.CaFile = privatemariadb::File("ca.pem");
    }
    // Parameters are named :p0, :p1 and so on by their position in the list. Pass `rows` as true
    // for a statement whose value is read back.
    static QVariant Site(const QString& sql, const QVariantList& params = {}, bool rows = false)
    {
        return privatemariadb::Sql("hotel", "hotel", sql, params, rows);
    }
    // A web booking not yet taken; returns its id.
    static int Booking(const QString& cpf, const QVariant& room, const QString& from, const QString& to,
                       const QString& name = "maria da silva")
    {
        // The texts are in lower or mixed case and the documents punctuated, so that the import
        // has something to normalise. The 'N' in transmitido is what leaves the booking pending.
        Site("INSERT INTO reserva_online (pessoa, nome_razao, apelido_fantasia, rg_ie, cpf_cnpj, email, telefone, "
             "celular, pais, cidade, uf, id_apartamento, preco, transmitido, data, data_ini, data_fim) VALUES ('f', "
             ":p0, 'maria', '12.345-6', :p1, 'Maria@Exemplo.COM', '3222-1111', '99999-0000', 'brasil', 'curitiba', "
             "'pr', :p2, 350, 'N', '2024-03-01 10:30:00', :p3, :p4)",
             {name, cpf, room, from, to});
        // The highest id is the new booking's as long as nothing else inserts meanwhile. Tests use
        // the returned id and do not assume numbering starts at 1.
        return Site("SELECT MAX(id) FROM reserva_online", {}, true).toInt();
    }
    // Each call opens a connection of its own. User 5 ends up in USUARIO_CODIGO of the imported
    // reservations.
    SyncW::TResult Run(const std::function<void(int, int)>& progress = {})
    {
        TZConnection c;
        Configure(c);
        SyncW::TOptions o;
        o.Usuario = 5;
        o.Progress = progress;
        return SyncW::Sincroniza(db(), c, o);
    }
    // The booking's state as "flag/reservation", with '-' for NULL: "N/-" is still pending, "S/0"
    // was taken without a reservation, and "S/12" became reservation 12.
    static QString WebRow(int id)
    {
        return Site("SELECT CONCAT(COALESCE(transmitido, '-'), '/', COALESCE(reserva_codigo, '-')) FROM "
                    "reserva_online WHERE id = :p0",
                    {id}, true)
            .toString();
    }
};

TEST_F(WebBookings, BookingsBecomeReservationsWithTheirCustomers)
{
    const int supplier = Booking("123.456.789-09", 101, "2024-03-07", "2024-03-09");
    // Two companions: the first name becomes the reservation's description and their number its
    // head count. Both rows use the same :p0, so one parameter is enough.
    Site("INSERT INTO reserva_online_detalhe (nome, idade, id_reserva) VALUES ('joão pereira', 40, :p0), "
         "('lia pereira', 9, :p0)",
         {supplier});
    // A booking for room 0 names no room: it is closed on the site and counted apart. One for room
    // 999 names a room that does not exist, so it stays pending and is reported.
    const int noRoom = Booking("111", 0, "2024-04-01", "2024-04-02", "sem quarto");
    const int unknownRoom = Booking("222", 999, "2024-04-01", "2024-04-02", "quarto errado");
    // The name is 28 characters three times, 84 in all, and is expected cut to 60.
    const int newCustomer =
        Booking("987.654.321-00", 102, "2024-05-10", "2024-05-12", QString("cliente de nome muito longo ").repeated(3));

    const SyncW::TResult r = Run();
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Importadas, 2);
    EXPECT_EQ(r.SemApartamento, 1);
    EXPECT_EQ(r.Enviadas, 0); // imported reservations count as sent
    EXPECT_TRUE(SyncW::Mensagem(r).startsWith("Ultima comunicação com a página da internet: "));
    EXPECT_EQ(SyncW::Pendencias(r),
              QString("Reservas da internet não importadas:\nReserva %1 (quarto errado): apartamento 999 não "
                      "encontrado")
                  .arg(unknownRoom));

    // The supplier's booking carries its companions' data; the other has none, hence the empty
    // description and 0 people. Both are already marked as transmitted, otherwise they would be
    // sent back to the site.
    EXPECT_EQ(
        Rows("SELECT COD_CLIENTE, COD_PRODUTO, RESERVA_DESCRICAO, RESERVA_PESSOAS, RESERVA_ENTRADA, "
             "RESERVA_SAIDA, RESERVA_VALOR, RESERVA_TRANSMITIDA, RESERVA_ONLINE, USUARIO_CODIGO FROM CAD_RESERVA "
             "ORDER BY RESERVA_CODIGO"),
        (QStringList{"700 | 11 | JOÃO PEREIRA | 2 | 07/03/2024 | 09/03/2024 | 350 | S | S | 5",
                     QString("%1 | 12 |  | 0 | 10/05/2024 | 12/05/2024 | 350 | S | S | 5")
                         .arg(Value("SELECT COD_CLIENTE FROM CLIENTES WHERE CPF_CNPJ = '98765432100'").toInt())}));
    // The flag was NULL before: being booked for makes the supplier a customer too, on the same
    // row.
    EXPECT_EQ(Value("SELECT CLI_CLI_SN FROM CLIENTES WHERE COD_CLIENTE = 700").toString(), "S");
    // The new customer: key from the generator, listed as a customer, columns as the site gave them.
    EXPECT_EQ(Rows("SELECT COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, FANTASIA, CLI_STATUS, CLI_CLI_SN, COD_PAIS, "
                   "OBSERVACAO, RG_IE, CPF_CNPJ, EMAIL FROM CLIENTES WHERE CPF_CNPJ = '98765432100'"),
              QStringList{QString("%1 | %2 | FÍSICA | MARIA | ATIVO | S | 1058 | CURITIBA - PR - BRASIL | 123456 | "
                                  "98765432100 | maria@exemplo.com")
                              .arg(Value("SELECT GEN_ID(GEN_CLIENTES_ID, 0) FROM RDB$DATABASE").toInt())
                              .arg(QString("CLIENTE DE NOME MUITO LONGO ").repeated(3).left(60))});

    // The two reservations have consecutive codes in booking order; the two bookings between them
    // used none.
    const int first = Value("SELECT MIN(RESERVA_CODIGO) FROM CAD_RESERVA").toInt();
    EXPECT_EQ(WebRow(supplier), QString("S/%1").arg(first));
    EXPECT_EQ(WebRow(noRoom), "S/0");
    EXPECT_EQ(WebRow(unknownRoom), "N/-"); // tried again next time
    EXPECT_EQ(WebRow(newCustomer), QString("S/%1").arg(first + 1));

    // A second run imports nothing again and still names the booking it cannot take.
    const SyncW::TResult again = Run();
    EXPECT_EQ(again.Importadas + again.SemApartamento, 0);
    EXPECT_EQ(again.NaoImportadas.size(), 1);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 2);
}

// The booker's document by its digits: the same booker typed with or without punctuation is one
// customer; a booker without a document is a new customer, never one whose document is blank.
TEST_F(WebBookings, TheBookersCustomerByTheDigitsOfTheDocument)
{
    // The trap for the bookings without a document: matching on a blank document would attach them
    // to this customer.
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_STATUS, CLI_CLI_SN) VALUES (702, 'CLIENTE "
         "BALCAO', '', 'ATIVO', 'S')");
    // The first two have the same digits, the third has those of customer 700 written with spaces,
    // and the last two have none.
    const struct {
        const char* document;
        const char* name;
        int room;
    } bookings[] = {
        {"987.654.321-00", "maria digitada", 101}, {"98765432100", "maria sem pontos", 102},
        {"123 456 789 09", "fornecedor", 101},     {"", "sem documento", 102},
        {"", "outro sem documento", 101},
    };
    // Each booking on days of its own, so that no reservation of a room overlaps another.
    int week = 0;
    for (const auto& b : bookings) {
        // The first stay is 1 to 3 June, the second starts on 8 June, and the fifth on 29 June.
        const QDate from = QDate(2024, 6, 1).addDays(7 * week++);
        Booking(b.document, b.room, from.toString(Qt::ISODate), from.addDays(2).toString(Qt::ISODate), b.name);
    }
    ASSERT_TRUE(Run().Ok);
    // The customer keeps the name of the first booking, so both of hers read MARIA DIGITADA. Her
    // key is the first one generated; the two undocumented bookers take the next two.
    const int maria = Value("SELECT COD_CLIENTE FROM CLIENTES WHERE CPF_CNPJ = '98765432100'").toInt();
    EXPECT_EQ(Rows("SELECT R.COD_CLIENTE, C.NOME_RAZAO FROM CAD_RESERVA R JOIN CLIENTES C ON C.COD_CLIENTE = "
                   "R.COD_CLIENTE ORDER BY R.RESERVA_CODIGO"),
              (QStringList{QString("%1 | MARIA DIGITADA").arg(maria), QString("%1 | MARIA DIGITADA").arg(maria),
                           "700 | FORNECEDOR HOSPEDE", QString("%1 | SEM DOCUMENTO").arg(maria + 1),
                           QString("%1 | OUTRO SEM DOCUMENTO").arg(maria + 2)}));
}

TEST_F(WebBookings, ReservationsAndOccupiedRoomsAreSentAndSentAgainWhenChanged)
{
    cadReservasRules::TReserva res;
    res.Cliente = 701;
    res.Produto = 11;
    res.Data = QDateTime(QDate(2026, 7, 1), QTime(9, 0));
    res.Entrada = QDateTime(QDate(2026, 7, 10), QTime(14, 0));
    res.Saida = QDateTime(QDate(2026, 7, 12), QTime(12, 0));
    res.Valor = rtl::Currency(400);
    // The code is kept in `res` so that the second Grava below changes this reservation instead of
    // adding one.
    res.Codigo = cadReservasRules::Grava(db(), res, 5);
    AddSale(900, "ORCAMENTO", QVariant(), 701);
    // The sale's date becomes the end of the occupied period and the item's INICIO its start, so
    // the site should show 15 to 20 July.
    Exec("UPDATE VENDA SET NOTA_DT_ENTRADA = '2026-07-20 12:00' WHERE NOTA_FISCAL = 900");
    Exec("INSERT INTO VENDAITEM (COD_VENDAITEM, NOTA_FISCAL, COD_PRODUTO, INICIO) VALUES (3, 900, 12, "
         "'2026-07-15 15:00')");
    // Folds the whole table into one string, in id order. CONCAT_WS drops NULLs, so without
    // COALESCE a missing column would vanish and shift the ones after it.
    const QString remote =
        "SELECT GROUP_CONCAT(CONCAT_WS(' ', id_apartamento, COALESCE(nome_razao, '-'), data_ini, "
        "data_fim, COALESCE(reserva_codigo, '-'), COALESCE(nota_fiscal, '-'), "
        "COALESCE(cod_vendaitem, '-'), transmitido) ORDER BY id SEPARATOR ' ; ') FROM reserva_online";

    SyncW::TResult r = Run();
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Enviadas, 1);
    EXPECT_EQ(r.Ocupados, 1);
    // A reservation travels with guest name and reservation code; an occupied room travels without
    // a name, identified by sale 900 and item 3.
    const QString sent =
        QString("101 ANA SOUZA 2026-07-10 2026-07-12 %1 - - S ; 102 - 2026-07-15 2026-07-20 - 900 3 S").arg(res.Codigo);
    EXPECT_EQ(Site(remote, {}, true).toString(), sent);
    EXPECT_EQ(Value("SELECT RESERVA_TRANSMITIDA FROM CAD_RESERVA").toString(), "S");
    EXPECT_EQ(Value("SELECT TRANSMITIDO FROM VENDAITEM").toString(), "S");

    r = Run(); // nothing left to send
    EXPECT_EQ(r.Enviadas + r.Ocupados, 0);

    // Edited on the desktop, and the line emptied by another screen: each replaces its row.
    res.Saida = QDateTime(QDate(2026, 7, 13), QTime(12, 0));
    // Saving is enough to make the reservation pending again; the test does not touch its flag.
    // For the sale item the flag is cleared directly.
    cadReservasRules::Grava(db(), res, 5);
    Exec("UPDATE VENDAITEM SET TRANSMITIDO = NULL");
    r = Run();
    EXPECT_EQ(r.Enviadas, 1);
    EXPECT_EQ(r.Ocupados, 1);
    // Still two rows: the resent ones took the place of the old ones rather than joining them.
    EXPECT_EQ(Site("SELECT COUNT(*) FROM reserva_online", {}, true).toInt(), 2);
    EXPECT_EQ(Site("SELECT CAST(data_fim AS CHAR) FROM reserva_online WHERE reserva_codigo = :p0", {res.Codigo}, true)
                  .toString(),
              "2026-07-13");
}

TEST_F(WebBookings, ABookingAnotherStationClaimedIsNotImported)
{
    const int id = Booking("123.456.789-09", 101, "2024-03-07", "2024-03-09");
    bool claimed = false;
    // The other station takes the booking after this one read it, before it claims it.
    const SyncW::TResult r = Run([&](int position, int) {
        // Position 0 is reported before the first booking is claimed, which opens the gap needed
        // here. It is reported again when the occupied rooms start, so `claimed` keeps the update
        // to a single time.
        if (position == 0 && !claimed) {
            claimed = true;
            Site("UPDATE reserva_online SET transmitido = 'S', reserva_codigo = 77 WHERE id = :p0", {id});
        }
    });
    // Losing the booking to another station is not a failure: the run succeeds, and the other
    // station's code 77 stays on the site.
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Importadas, 0);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 0);
    EXPECT_EQ(WebRow(id), "S/77");
}

// A booking that leaves before it arrives, or over another reservation of the room, becomes no
// reservation and is named; the site keeps it to be corrected.
TEST_F(WebBookings, AnInvertedOrOverlappingBookingIsNotTaken)
{
    // All three share a document, so only the dates can stop them. The third arrives on 3 June, a
    // day before the second leaves room 102; the second has the lower id and is taken first.
    const int inverted = Booking("123.456.789-09", 101, "2024-03-09", "2024-03-07");
    const int first = Booking("123.456.789-09", 102, "2024-06-01", "2024-06-04");
    const int over = Booking("123.456.789-09", 102, "2024-06-03", "2024-06-05");
    const SyncW::TResult r = Run();
    ASSERT_TRUE(r.Ok);
    EXPECT_EQ(r.Importadas, 1);
    EXPECT_EQ(r.NaoImportadas,
              (QStringList{QString("Reserva %1 (maria da silva): saída antes da entrada").arg(inverted),
                           QString("Reserva %1 (maria da silva): Apartamento reservado de 01/06/2024 00:00 a "
                                   "04/06/2024 00:00 (FORNECEDOR HOSPEDE)!")
                               .arg(over)}));
    EXPECT_EQ(Rows("SELECT COD_PRODUTO, RESERVA_ENTRADA, RESERVA_SAIDA FROM CAD_RESERVA"),
              QStringList{"12 | 01/06/2024 | 04/06/2024"});
    EXPECT_EQ(WebRow(inverted), "N/-");
    EXPECT_EQ(WebRow(over), "N/-");
    EXPECT_NE(WebRow(first), "N/-");
}

TEST_F(WebBookings, AConnectionLostMidWayLeavesTheUnsentRowsUnsent)
{
    cadReservasRules::TReserva res;
    res.Cliente = 701;
    res.Produto = 11;
    // Both reservations have the same dates but different rooms, so the second does not overlap
    // the first.
    res.Data = res.Entrada = QDateTime(QDate(2026, 7, 10), QTime(14, 0));
    res.Saida = res.Entrada.addDays(1);
    const int first = cadReservasRules::Grava(db(), res, 5);
    res.Produto = 12;
    const int last = cadReservasRules::Grava(db(), res, 5);
    // Run keeps its connection to itself; here the callback has to reach it to drop it.
    TZConnection c;
    Configure(c);
    SyncW::TOptions o;
    // The link drops once the first reservation (the last stored) reached the site.
    o.Progress = [&](int position, int) {
        // Position 1 means one reservation is done, so the cut falls between the two.
        if (position == 1) c.Disconnect();
    };
    const SyncW::TResult r = SyncW::Sincroniza(db(), c, o);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(SyncW::Mensagem(r), "Falha na comunicação com a internet!");
    // The flag is saved reservation by reservation, so what reached the site stays marked although
    // the run as a whole failed.
    EXPECT_EQ(Value("SELECT RESERVA_TRANSMITIDA FROM CAD_RESERVA WHERE RESERVA_CODIGO = ?", {last}).toString(), "S");
    EXPECT_TRUE(Value("SELECT RESERVA_TRANSMITIDA FROM CAD_RESERVA WHERE RESERVA_CODIGO = ?", {first}).isNull());
    EXPECT_EQ(Site("SELECT COUNT(*) FROM reserva_online", {}, true).toInt(), 1);

    EXPECT_TRUE(Run().Ok); // the next run sends what is left
    // Two rows and not three: the reservation sent before the cut was not sent again.
    EXPECT_EQ(Site("SELECT COUNT(*) FROM reserva_online", {}, true).toInt(), 2);
}

TEST_F(WebBookings, ASiteThatRefusesTheLoginLeavesEverythingUnsent)
{
    cadReservasRules::TReserva res;
    res.Cliente = 701;
    res.Produto = 11;
    res.Data = res.Entrada = QDateTime(QDate(2026, 7, 10), QTime(14, 0));
    res.Saida = res.Entrada.addDays(1);
    cadReservasRules::Grava(db(), res, 5);
    TZConnection c;
    Configure(c, "senha-errada");
    const SyncW::TResult r = SyncW::Sincroniza(db(), c, SyncW::TOptions{});
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(SyncW::Mensagem(r), "Falha na comunicação com a internet!");
    EXPECT_TRUE(Value("SELECT RESERVA_TRANSMITIDA FROM CAD_RESERVA").isNull());
    // The refused attempt must also leave the connection closed.
    EXPECT_FALSE(c.Connected());
}

// "F6 - Atualizar" of the reservations screen over the site: the imported booking in the list
// with the web picture, its new customer offered in the customer box, the bar's steps.
TEST_F(WebBookings, TheReservationsScreenAfterAnExchange)
{
    // No local customer has this document, so the import has to create PAULA WEB while the screen
    // is open.
    Booking("987.654.321-00", 102, "2026-08-03", "2026-08-05", "paula web");
    TcadReservasF f(nullptr, &db());
    // The callables are replaced before the form is shown. The clock stands at 2026-07-30, a few
    // days before the booking arrives, and Espera returns at once so the test does not wait.
    f.User = 5;
    f.Now = [] { return QDateTime(QDate(2026, 7, 30), QTime(10, 0)); };
    f.SiteConfigurado = [] { return true; };
    f.Espera = [](int) {};
    QList<int> passos;
    // Runs the real exchange. The screen's own callback goes first, so the position noted is the
    // one the bar has just been given.
    f.Sincroniza = [&](const std::function<void(int, int)>& progresso) {
        SyncW::TResult r = Run([&](int posicao, int maximo) {
            progresso(posicao, maximo);
            passos << f.pbAtualizacao->Position();
        });
        return r;
    };
    vcltest::ShowForm(&f);
    // Checked before the key is pressed; otherwise finding the name afterwards would not show that
    // the exchange refreshed the box.
    EXPECT_FALSE(f.cbCliente->Items().IndexOf("PAULA WEB") >= 0);
    vcltest::PressWindowKey(&f, VK_F6);
    // The bookings and reservations from 0, then the occupied rooms from 0 again.
    EXPECT_EQ(passos, (QList<int>{0, 1, 0, 1}));
    EXPECT_TRUE(f.lblAtualizacao->Caption().startsWith("Ultima comunicação com a página da internet: "));
    // ASSERT, because the field reads below need a current row.
    ASSERT_EQ(f.qryReservas->RecordCount(), 1);
    EXPECT_EQ(f.qryReservas->FieldByName("RESERVA_ONLINE")->AsString(), "S");
    EXPECT_EQ(f.qryReservas->FieldByName("NOME_RAZAO")->AsString(), "PAULA WEB");
    EXPECT_TRUE(f.cbCliente->Items().IndexOf("PAULA WEB") >= 0); // the new web customer is a customer
    EXPECT_FALSE(vcltest::SavePng(&f, "reservas_sincronizadas").isEmpty());

    // The site refusing the login: the failure in red, nothing sent.
    f.Sincroniza = [this](const std::function<void(int, int)>&) {
        TZConnection c;
        Configure(c, "senha-errada");
        return SyncW::Sincroniza(db(), c, SyncW::TOptions{});
    };
    f.btnAtualizar->Click();
    EXPECT_EQ(f.lblAtualizacao->Caption(), "Falha na comunicação com a internet!");
    EXPECT_EQ(f.lblAtualizacao->Font().Color(), clRed);
    // The button has to come back after a failure, so that the user can try again.
    EXPECT_TRUE(f.btnAtualizar->Enabled());
}

} // namespace
