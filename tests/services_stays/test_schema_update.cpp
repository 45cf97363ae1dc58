// A database with the form-number and machine-rental tables as older versions kept them (a
// number row keyed by the number alone, a rental line keyed by its line alone) brought up to
// date: every row is kept under the new keys, and stored commission and origin codes that name
// no row become null. Reservations of older versions, which required nothing, get what each row
// implies, or stop the update when a row lacks what nothing implies.

#include "StaysFixture.h"
#include "db/Schema.h"
#include "platform/rtl/SysUtils.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/StayModel.h"

namespace {

// Takes the current schema back to an older shape, fills it with rows and then runs the update on
// it.
class StaysSchemaUpdate : public StaysTest {
protected:
    // The reservations table as older versions left it: no column required, no reference kept.
    void ReservationsOfOlderVersions()
    {
        // Customer 1 and product 20 are the registered ones; the tests use 99 and 77 as codes that
        // name no row.
        AddCustomer(1, "HÓSPEDE");
        AddUnit(20, 101, "APARTAMENTO");
        // In Firebird a read transaction left open can keep objects in use that the statements
        // below have to alter.
        db().EndReadTransaction();
        // Without the two references a row can name an unregistered customer or room, which the
        // update then has to deal with.
        db().ExecDirect("ALTER TABLE CAD_RESERVA DROP CONSTRAINT FK_RESERVA_CLIENTE");
        db().ExecDirect("ALTER TABLE CAD_RESERVA DROP CONSTRAINT FK_RESERVA_PRODUTO");
        for (const char* column : kRequired)
            db().ExecDirect(QString("ALTER TABLE CAD_RESERVA ALTER %1 DROP NOT NULL").arg(column));
    }
    // The values are pasted in as SQL text: six of them, separated by commas, in the order of
    // kRequired, with dates already in quotes.
    void AddReservation(int code, const QString& values)
    {
        Exec(QString("INSERT INTO CAD_RESERVA (RESERVA_CODIGO, %1) VALUES (%2, %3)")
                 .arg(QStringList(std::begin(kRequired), std::end(kRequired)).join(", "))
                 .arg(code)
                 .arg(values));
    }
    // The casts show each timestamp in full, as in "2025-03-01 09:00:00.0000", which is exactly 24
    // characters, so a changed time of day would show too.
    QStringList Reservations()
    {
        return Rows("SELECT RESERVA_CODIGO, COD_CLIENTE, COD_PRODUTO, CAST(RESERVA_DATA AS VARCHAR(24)), "
                    "CAST(RESERVA_ENTRADA AS VARCHAR(24)), CAST(RESERVA_SAIDA AS VARCHAR(24)), RESERVA_VALOR FROM "
                    "CAD_RESERVA ORDER BY 1");
    }
    // The order matters twice: AddReservation matches its values to it, and the refusal test picks
    // columns by index, 0 being the customer and 5 the value.
    static constexpr const char* kRequired[] = {"COD_CLIENTE",     "COD_PRODUTO",   "RESERVA_DATA",
                                                "RESERVA_ENTRADA", "RESERVA_SAIDA", "RESERVA_VALOR"};
};

TEST_F(StaysSchemaUpdate, LandedRowsKeepTheirValuesUnderTheNewKeys)
{
    db().EndReadTransaction();
    // This reference has to go before CAD_TPCOMISSAO can be dropped; without it a sale line can
    // also store a commission code that names no row.
    db().ExecDirect("ALTER TABLE VENDAITEM DROP CONSTRAINT FK_VENDAITEM_TPCOMISSAO");
    // Item tables come before the tables they belong to, so that no reference stands in the way of
    // a drop.
    for (const char* table : {"CAD_LOCACAOITEM", "CAD_LOCACAO", "CAD_ORIGEM", "CAD_TPCOMISSAO", "CAD_CONTROLEOSITEM",
                              "CAD_CONTROLEOS", "CAD_CONTROLEOSITEMNF", "CAD_TEMPENTREGA"})
        db().ExecDirect(QString("DROP TABLE %1").arg(table));
    // With the sequence gone, the update has to create it again and start it above the pair codes
    // already stored.
    db().ExecDirect("DROP SEQUENCE GEN_CODCOMBINADA_ID");
    db().ExecDirect("CREATE TABLE CAD_CONTROLEOS (CONTROLEOS_CODIGO INTEGER NOT NULL PRIMARY KEY, CONTROLEOS_DESCRICAO "
                    "VARCHAR(100))");
    db().ExecDirect("CREATE TABLE CAD_CONTROLEOSITEM (CONTROLEOSITEM_CODIGO INTEGER NOT NULL PRIMARY KEY, "
                    "CONTROLEOS_CODIGO INTEGER, "
                    "CONTROLEOSITEM_OS INTEGER, CONTROLEOSITEM_DESCRICAO VARCHAR(100))");
    db().ExecDirect("CREATE TABLE CAD_LOCACAO (LOCACAO_CODIGO INTEGER NOT NULL PRIMARY KEY, LOCACAO_DATA TIMESTAMP)");
    db().ExecDirect("CREATE TABLE CAD_LOCACAOITEM (LOCACAOITEM_CODIGO INTEGER NOT NULL PRIMARY KEY, LOCACAO_CODIGO "
                    "INTEGER, ORIGEM_CODIGO INTEGER)");
    // The old table has an index of its own, so the update also has to cope with one that already
    // exists.
    db().ExecDirect("CREATE INDEX IDX_LOCACAOITEM_LOCACAO ON CAD_LOCACAOITEM (LOCACAO_CODIGO)");
    Exec("INSERT INTO CAD_CONTROLEOS VALUES (1, 'BLOCO JOAO')");
    Exec("INSERT INTO CAD_CONTROLEOS VALUES (2, 'BLOCO B')");
    // Under the old key an item number could occur once in the whole table, whatever its block.
    Exec("INSERT INTO CAD_CONTROLEOSITEM VALUES (150, 1, 150, 'ENTREGA')");
    Exec("INSERT INTO CAD_CONTROLEOSITEM VALUES (151, 2, 151, NULL)");
    Exec("INSERT INTO CAD_LOCACAO VALUES (10, '2025-02-01')");
    Exec("INSERT INTO CAD_LOCACAO VALUES (11, '2025-02-02')");
    Exec("INSERT INTO CAD_LOCACAOITEM VALUES (1, 10, 5)");
    Exec("INSERT INTO CAD_LOCACAOITEM VALUES (2, 10, NULL)");
    Exec("INSERT INTO CAD_LOCACAOITEM VALUES (3, 11, 6)");
    AddCustomer(1, "CONSTRUTORA");
    AddSale(20, "ORÇAMENTO");
    // Commission 9 has no row either. Both lines share pair code 40, the highest one stored.
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, TPCOMISSAO_CODIGO, VENDAITEM_CODCOMBINADA) VALUES (20, 1, "
         "9, 40)");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, TPCOMISSAO_CODIGO, VENDAITEM_CODCOMBINADA) VALUES (20, 2, "
         "NULL, 40)");
    db().Close();

    const QStringList changes = dbschema::UpdateDatabase(db());
    const QString all = changes.join("\n");
    // One line, not two: the second was already null and is not counted as emptied.
    EXPECT_TRUE(all.contains("tipos de comissão sem cadastro esvaziados em VENDAITEM.TPCOMISSAO_CODIGO: 1"))
        << all.toStdString();
    EXPECT_TRUE(all.contains("origens sem cadastro esvaziados em CAD_LOCACAOITEM.ORIGEM_CODIGO: 2"))
        << all.toStdString();

    EXPECT_EQ(Rows("SELECT CONTROLEOS_CODIGO, CONTROLEOS_DESCRICAO FROM CAD_CONTROLEOS ORDER BY 1"),
              (QStringList{"1 | BLOCO JOAO", "2 | BLOCO B"}));
    EXPECT_EQ(Rows("SELECT CONTROLEOS_CODIGO, CONTROLEOSITEM_CODIGO, CONTROLEOSITEM_OS, CONTROLEOSITEM_DESCRICAO FROM "
                   "CAD_CONTROLEOSITEM "
                   "ORDER BY 1, 2"),
              (QStringList{"1 | 150 | 150 | ENTREGA", "2 | 151 | 151 | "}));
    // A null prints as nothing after the last separator, so all three origins are now empty while
    // the line numbers are kept.
    EXPECT_EQ(Rows("SELECT LOCACAO_CODIGO, LOCACAOITEM_CODIGO, ORIGEM_CODIGO FROM CAD_LOCACAOITEM ORDER BY 1, 2"),
              (QStringList{"10 | 1 | ", "10 | 2 | ", "11 | 3 | "}));
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, TPCOMISSAO_CODIGO FROM VENDAITEM WHERE NOTA_FISCAL = 20 ORDER BY 1"),
              (QStringList{"1 | ", "2 | "}));

    // The new keys: the same number in another block, line 1 of the second rental.
    Exec("INSERT INTO CAD_CONTROLEOSITEM (CONTROLEOS_CODIGO, CONTROLEOSITEM_CODIGO, CONTROLEOSITEM_OS) VALUES (2, 150, "
         "150)");
    Exec("INSERT INTO CAD_LOCACAOITEM (LOCACAO_CODIGO, LOCACAOITEM_CODIGO) VALUES (11, 1)");
    EXPECT_ANY_THROW(Exec("INSERT INTO CAD_LOCACAOITEM (LOCACAO_CODIGO, LOCACAOITEM_CODIGO) VALUES (11, 1)"));
    // The references the database now keeps, and the keys the generators give above the stored ones.
    EXPECT_ANY_THROW(Exec("UPDATE VENDAITEM SET TPCOMISSAO_CODIGO = 9 WHERE NOTA_FISCAL = 20"));
    // Origin 5 was stored in this table before the update; now the reference refuses it.
    EXPECT_ANY_THROW(Exec("UPDATE CAD_LOCACAOITEM SET ORIGEM_CODIGO = 5"));
    // Rentals 10 and 11 are stored, so the first generated code has to be 12.
    EXPECT_EQ(
        Value("INSERT INTO CAD_LOCACAO (LOCACAO_DATA) VALUES (CURRENT_TIMESTAMP) RETURNING LOCACAO_CODIGO").toInt(),
        12);
    // One above the stored pair code 40.
    EXPECT_EQ(StayModel::NextPairCode(db()), 41);
    ControleOSRules::TBlock block;
    block.First = 1;
    block.Last = 3;
    QString message;
    ASSERT_TRUE(ControleOSRules::SaveBlock(db(), block, message));
    // Blocks 1 and 2 came over from the old table, so the new one gets 3.
    EXPECT_EQ(block.Code, 3);

    // A second update finds nothing more to do for these tables.
    const QString again = dbschema::UpdateDatabase(db()).join("\n");
    // Looks only for traces of these tables, so other lines in the second report do not fail the
    // test.
    EXPECT_FALSE(again.contains("esvaziados")) << again.toStdString();
    EXPECT_FALSE(again.contains("CAD_LOCACAO")) << again.toStdString();
}

TEST_F(StaysSchemaUpdate, ReservationsGetWhatTheyImplyAndTheDatabaseThenRequiresIt)
{
    ReservationsOfOlderVersions();
    // Lacks only the value, which becomes 0.
    AddReservation(1, "1, 20, '2025-03-01 09:00', '2025-03-10 14:00', '2025-03-12 12:00', NULL");
    // Lacks the booking date and the check-out. The check-out becomes the day after the check-in
    // at the same hour, 11/03 14:00, and the booking date takes the check-in, 10/03 14:00.
    AddReservation(2, "1, 20, NULL, '2025-03-10 14:00', NULL, 150");
    // Lacks the check-in, which becomes the day before the check-out at the same hour, 11/03
    // 12:00.
    AddReservation(3, "1, 20, '2025-03-01 09:00', NULL, '2025-03-12 12:00', 150");
    db().Close();

    const QString all = dbschema::UpdateDatabase(db()).join("\n");
    // Each gap occurs once in the three rows, so each message ends in 1.
    for (const char* line :
         {"reservas sem valor ficam com 0: 1", "reservas sem saída ficam com o dia seguinte à entrada: 1",
          "reservas sem entrada ficam com o dia anterior à saída: 1",
          "reservas sem data da reserva ficam com a da entrada ou a desta atualização: 1"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line << "\n" << all.toStdString();
    EXPECT_EQ(
        Reservations(),
        (QStringList{"1 | 1 | 20 | 2025-03-01 09:00:00.0000 | 2025-03-10 14:00:00.0000 | 2025-03-12 12:00:00.0000 | 0",
                     "2 | 1 | 20 | 2025-03-10 14:00:00.0000 | 2025-03-10 14:00:00.0000 | 2025-03-11 14:00:00.0000 | "
                     "150",
                     "3 | 1 | 20 | 2025-03-01 09:00:00.0000 | 2025-03-11 12:00:00.0000 | 2025-03-12 12:00:00.0000 | "
                     "150"}));

    // From now on the database itself refuses a reservation that lacks one of them or names a
    // customer or room that is not registered.
    const QString full[] = {"1", "20", "'2025-04-01 09:00'", "'2025-04-10 14:00'", "'2025-04-11 12:00'", "90"};
    // Pairs of an index into kRequired and the value put there. Customer and room are tried both
    // null and unregistered, the other four only null.
    const std::pair<int, const char*> refused[] = {{0, "NULL"}, {0, "99"},   {1, "NULL"}, {1, "99"},
                                                   {2, "NULL"}, {3, "NULL"}, {4, "NULL"}, {5, "NULL"}};
    for (const auto& [column, value] : refused) {
        SCOPED_TRACE(std::string(kRequired[column]) + " = " + value);
        QStringList values(std::begin(full), std::end(full));
        // One column is spoiled at a time and the rest stay valid, so a refusal can only come from
        // that column.
        values[column] = QString::fromLatin1(value);
        EXPECT_ANY_THROW(AddReservation(10, values.join(", ")));
    }
    // The unspoiled row goes in under the same code 10, which shows that the values around the
    // spoiled one were acceptable. The count of 4 is the three older rows plus this one.
    AddReservation(10, QStringList(std::begin(full), std::end(full)).join(", "));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_RESERVA").toInt(), 4);
}

TEST_F(StaysSchemaUpdate, AReservationWithoutCustomerRoomOrDatesStopsTheUpdateAndIsKept)
{
    ReservationsOfOlderVersions();
    // Three rows that nothing can complete: 4 has no customer, 5 names product 77, which is not
    // registered, and 6 has neither check-in nor check-out to work the other out from.
    AddReservation(4, "NULL, 20, '2025-03-01 09:00', '2025-03-10 14:00', '2025-03-12 12:00', 100");
    AddReservation(5, "1, 77, '2025-03-01 09:00', '2025-03-10 14:00', '2025-03-12 12:00', 100");
    AddReservation(6, "1, 20, '2025-03-01 09:00', NULL, NULL, 100");
    // Read before the update, to prove afterwards that the stopped run changed no reservation.
    const QStringList before = Reservations();
    db().Close();

    // Stays empty if the update does not throw, and then the checks below fail.
    QString message;
    try {
        dbschema::UpdateDatabase(db());
    } catch (const rtl::Exception& e) {
        message = e.Message();
    }
    // All three rows have to be named in one message, so the update may not stop at the first bad
    // row it meets.
    for (const char* named : {"CAD_RESERVA.COD_CLIENTE", "RESERVA_CODIGO=4", "FK_RESERVA_PRODUTO", "RESERVA_CODIGO=5",
                              "CAD_RESERVA.RESERVA_ENTRADA", "CAD_RESERVA.RESERVA_SAIDA", "RESERVA_CODIGO=6"})
        EXPECT_TRUE(message.contains(QLatin1String(named))) << named << "\n" << message.toStdString();
    EXPECT_EQ(Reservations(), before);
}

} // namespace
