// Undoing settlements and excluding instalments from the receivables console, on a real
// database: the whole run is one transaction, rows are read again under a lock.

#include "FinanceStation.h"
#include "finance/receivables/ReceberAlterarRules.h"
#include "finance/receivables/ReceberDesfazerRules.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace receber_desfazer {

using ReceberDesfazerRules::ExcludeRows;
using ReceberDesfazerRules::PaymentText;
using ReceberDesfazerRules::StaleMessage;
using ReceberDesfazerRules::TDesfeitas;
using ReceberDesfazerRules::TExclusao;
using ReceberDesfazerRules::TFormas;
using ReceberDesfazerRules::TLinhaVista;
using ReceberDesfazerRules::TOperador;
using ReceberDesfazerRules::UndoSettlements;

// A date-time counts in days, so 10.0 / 24 is ten in the morning. The day lies after the cash rows
// of 10/03 and after each lock date used below.
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + 10.0 / 24;

// The data holds two separate cases: instalment 1, whose remainder 2 is still open and can be
// undone, and instalment 11, whose remainder 12 is settled and blocks it. Tests of a refusal or a
// fault take a Snapshot, run the rule and compare again, so a partial write shows up even when the
// message is right.
class ReceberDesfazer : public ::testing::Test {
protected:
    TFinanceStation st;
    // User 5 acts and user 6 authorises: the undo and the exclusion write them to USUARIO_EXCLUIU
    // or USUARIO_DESFEZ and to USUARIO_AUTORIZOU, which is why the tests expect "5/6".
    TOperador op{5, 6, kAgora};

    void SetUp() override
    {
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (5, 'ANA', 'ATIVO')");
        st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, STATUS) VALUES (6, 'CHEFE', 'ATIVO')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CREDITO) VALUES (1, 'MARIA', 0)");
        // The sale's figures agree with its two lines: 54 + 36 = 90 net and 6 + 4 = 10 discount,
        // so 100 gross. Taking the discount back must therefore end at 60, 40 and 100.
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE, TOTAL_LIQUIDO, TOTAL_DESCONTO, NOTA_TOT_REC_PARCIAL, "
                "NOTA_FORMAPGTO) "
                "VALUES (100, 1, 90, 10, 0, 'DIN')");
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VL_BRUTO, DESCONTO, VL_VENDIDO) VALUES (100, 1, "
                "60, 6, 54)");
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VL_BRUTO, DESCONTO, VL_VENDIDO) VALUES (100, 2, "
                "40, 4, 36)");
        // Instalment 1/3 of 100,00 received 60,00 (30,00 of them customer credit), 40,00 carried to
        // the open remainder 2.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, "
                "VL_RECEBER, "
                "BO_RECEBIDA, RECTO_CODIGO, VL_REC_DINHEIRO, VL_REC_CREDCLI, VL_RESTANTE, VL_DESCONTO, "
                "VL_DESCONTO_RATEADO, "
                "USUARIO_RECEBEU, DT_PGTO, NF) VALUES (1, 100, 1, 1, 3, 100, 60, 'S', 10, 30, 30, 40, 10, 10, 5, "
                "'2024-03-10', '100')");
        // REC_CODIGO_RESTANTE points back to the instalment this remainder came from, here row 1.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, "
                "VL_RECEBER, "
                "BO_RECEBIDA, REC_CODIGO_RESTANTE, NF) VALUES (2, 100, 1, 1, 3, 40, 40, 'N', 1, '100')");
        // The cash rows share RECTO_CODIGO 10 with instalment 1. Their date, 10/03, is what the
        // lock date tests play against.
        st.Exec("INSERT INTO CAIXA (COD_CAIXA, RECTO_CODIGO, DT_CAIXA) VALUES (1, 10, '2024-03-10')");
        st.Exec("INSERT INTO CAIXA_BANCO (COD_CAIXA_BANCO, RECTO_CODIGO, DT_CAIXA_BANCO) VALUES (1, 10, '2024-03-10')");
        // Instalment 1/3 of another plan, settled, with its remainder 2/3 settled too.
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, BO_RECEBIDA, "
                "RECTO_CODIGO, "
                "VL_REC_DINHEIRO, USUARIO_RECEBEU) VALUES (11, 1, 1, 3, 50, 'S', 20, 50, 5)");
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, BO_RECEBIDA, "
                "REC_CODIGO_RESTANTE, USUARIO_RECEBEU) VALUES (12, 1, 2, 3, 20, 'S', 11, 5)");
    }
    // Flattens the state of the receivables, cash, customer, sale and replication tables into one
    // string. COALESCE is needed because joining a NULL with || gives NULL, and LIST would then
    // drop the whole row from the text. A column not named here can change unnoticed, so add it
    // when the rules start writing it.
    QString Snapshot()
    {
        QStringList s;
        for (const char* sql :
             {"SELECT LIST(REC_CODIGO || ':' || COALESCE(BO_RECEBIDA, '') || ':' || COALESCE(USUARIO_EXCLUIU, '') || "
              "':' || "
              "COALESCE(USUARIO_DESFEZ, '') || ':' || COALESCE(VL_REC_DINHEIRO, '') || ':' || COALESCE(RECTO_CODIGO, "
              "''), ',') "
              "FROM (SELECT * FROM RECEBER ORDER BY REC_CODIGO)",
              "SELECT LIST(COD_CAIXA || ':' || COALESCE(USUARIO_EXCLUIU, ''), ',') FROM CAIXA",
              "SELECT LIST(COD_CAIXA_BANCO || ':' || COALESCE(USUARIO_EXCLUIU, ''), ',') FROM CAIXA_BANCO",
              "SELECT LIST(COD_CLIENTE || ':' || COALESCE(CLI_CREDITO, ''), ',') FROM CLIENTES",
              "SELECT LIST(TOTAL_LIQUIDO || ':' || TOTAL_DESCONTO || ':' || COALESCE(NOTA_FORMAPGTO, ''), ',') FROM "
              "VENDA",
              "SELECT LIST(COD_VENDAITEM || ':' || DESCONTO || ':' || VL_VENDIDO, ',') FROM VENDAITEM",
              "SELECT COUNT(*) FROM CAD_REPLICA"})
            s << st.Value(sql).toString();
        return s.join(" | ");
    }
    // Gives back the message of an rtl::Exception, or an empty string when the run went through.
    // Exceptions of other types are not caught and fail the test.
    QString Refusal(const std::function<void()>& run)
    {
        try {
            run();
        } catch (const rtl::Exception& e) {
            return e.Message();
        }
        return {};
    }
};

TEST_F(ReceberDesfazer, UndoExcludesTheOpenRemainderAndReopensTheRow)
{
    st.dados->ReplicationOn = true;
    // A listed row is its code, whether the listing showed it settled, and whether it showed it
    // excluded. The rules compare this with what they read again from the table.
    const TDesfeitas d = UndoSettlements(*st.dados, {{1, true, false}}, op);
    EXPECT_EQ(d.Linhas, 1);
    EXPECT_EQ(d.Mensagem(), "1 parcela restante foi desfeita!");
    // The remainder stays in the table, marked with both users; it is not deleted.
    EXPECT_EQ(
        st.Value("SELECT USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU FROM RECEBER WHERE REC_CODIGO = 2").toString(),
        "5/6");
    // The casts strip the decimals so the row compares as plain text. VL_RECEBER goes from 60 back
    // to the full 100, the amounts received and the discount go to 0, and "xx" stands for DT_PGTO
    // and USUARIO_RECEBEU both being NULL.
    EXPECT_EQ(
        st.Value("SELECT BO_RECEBIDA || '|' || CAST(VL_REC_DINHEIRO AS INTEGER) || '|' || CAST(VL_REC_CREDCLI AS "
                 "INTEGER) || '|' || "
                 "CAST(VL_RESTANTE AS INTEGER) || '|' || CAST(VL_RECEBER AS INTEGER) || '|' || COALESCE(DT_PGTO, 'x') "
                 "|| COALESCE(USUARIO_RECEBEU, 'x') || '|' || USUARIO_DESFEZ || "
                 "'|' || USUARIO_AUTORIZOU || '|' || CAST(VL_DESCONTO AS INTEGER) FROM RECEBER WHERE REC_CODIGO = 1")
            .toString(),
        "N|0|0|0|100|xx|5|6|0");
    // The credit used comes back; the posting's cash rows are excluded with the keypad's user.
    EXPECT_DOUBLE_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 1").toDouble(), 30.0);
    // No WHERE is needed: each of the two tables holds a single row.
    for (const char* t : {"CAIXA", "CAIXA_BANCO"})
        EXPECT_EQ(st.Value(QString("SELECT USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU FROM %1").arg(t)).toString(),
                  "5/6")
            << t;
    // The spread discount goes back to the lines and the sale; the payment text is rebuilt.
    EXPECT_EQ(st.Value("SELECT LIST(CAST(DESCONTO AS INTEGER) || ':' || CAST(VL_VENDIDO AS INTEGER), ',') FROM (SELECT "
                       "* FROM VENDAITEM ORDER BY COD_VENDAITEM)")
                  .toString(),
              "0:60,0:40");
    // The net total rises from 90 to 100 as the discount of 10 is taken back, the whole 100 is
    // outstanding, and DIN becomes APRAZO because nothing received is left.
    EXPECT_EQ(st.Value("SELECT CAST(TOTAL_LIQUIDO AS INTEGER) || ':' || CAST(TOTAL_DESCONTO AS INTEGER) || ':' || "
                       "CAST(NOTA_TOT_RESTANTE AS INTEGER) || ':' || NOTA_FORMAPGTO "
                       "FROM VENDA")
                  .toString(),
              "100:0:100:APRAZO");
    EXPECT_GE(st.Value("SELECT COUNT(*) FROM CAD_REPLICA WHERE REPLICA_TABELA = 'CLIENTES'").toInt(), 1);

    // Settled again by someone else and undone again: the first undoing user stays, and no
    // discount or credit is given back twice.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S', VL_REC_DINHEIRO = 100, USUARIO_RECEBEU = 6 WHERE REC_CODIGO = 1");
    // The first undo left VL_REC_CREDCLI and VL_DESCONTO at 0 and the new settlement is cash
    // alone, so there is no credit or discount to return. The operator is now user 6, one day
    // later.
    UndoSettlements(*st.dados, {{1, true, false}}, TOperador{6, 6, kAgora + 1});
    EXPECT_EQ(st.Value("SELECT USUARIO_DESFEZ FROM RECEBER WHERE REC_CODIGO = 1").toInt(), 5);
    EXPECT_DOUBLE_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 1").toDouble(), 30.0);
}

TEST_F(ReceberDesfazer, RefusalsLeaveTheWholeRunUndone)
{
    const QString before = Snapshot();
    // Row 1 could be undone by itself; row 11 is refused because its remainder 12 is settled. The
    // equal snapshot shows that row 1 did not stay undone. The message takes 2/3 from row 12 and
    // ANA from the login of user 5.
    EXPECT_EQ(Refusal([&] {
                  UndoSettlements(*st.dados, {{1, true, false}, {11, true, false}}, op);
              }),
              "Favor desfazer a parcela nº2/3\n baixada por: ANA");
    EXPECT_EQ(Snapshot(), before);

    // The listing showed the row open: another station settled it since.
    EXPECT_EQ(Refusal([&] { UndoSettlements(*st.dados, {{1, false, false}}, op); }), StaleMessage());
    EXPECT_EQ(Snapshot(), before);

    // The lock covers its own day: cash rows of 10/03 are refused with a lock at 10/03. MATCHING
    // makes the statement work whether or not the settings row exists.
    st.Exec("UPDATE OR INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, DT_BLOQUEIO) VALUES (1, '2024-03-10') MATCHING "
            "(COD_CONFIGURACAO)");
    EXPECT_EQ(Refusal([&] {
                  UndoSettlements(*st.dados, {{1, true, false}}, op);
              }),
              "Impossível excluir. Bloqueado caixa até dia 10/03/2024!");
    // The settings table is not part of the snapshot, so the text taken before the lock date was
    // set still serves.
    EXPECT_EQ(Snapshot(), before);
}

// The lock date before the day of the posting's cash rows (10/03): the undo goes through. Their
// timestamp read as no date at all fell before every lock and refused it.
TEST_F(ReceberDesfazer, CashRowsAfterTheLockDateAreUndone)
{
    // One day earlier than the cash rows, the nearest lock date that must let them through.
    st.Exec("UPDATE OR INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, DT_BLOQUEIO) VALUES (1, '2024-03-09') MATCHING "
            "(COD_CONFIGURACAO)");
    const QString refusal = Refusal([&] { UndoSettlements(*st.dados, {{1, true, false}}, op); });
    EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 1").toString().toStdString(), "N");
}

// Makes the database fail at a different table each time and expects the same state as before. It
// guards the single transaction: a step moved outside it would leave its change behind.
TEST_F(ReceberDesfazer, AFaultAnywhereLeavesEveryTableAsBefore)
{
    // With replication on, the row count of CAD_REPLICA in the snapshot also proves that log
    // entries go away with the rollback.
    st.dados->ReplicationOn = true;
    // The exception has to exist before a trigger can name it, so it is created once, ahead of the
    // loop.
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA_TESTE 'falha forçada'");
    const QString before = Snapshot();
    struct Case {
        const char* where;
        const char* trigger;
    };
    // The first and last triggers fire for number 2 alone, so updates of the other rows in RECEBER
    // and VENDAITEM still pass and have to be rolled back.
    const Case cases[] = {
        {"remainder", "FOR RECEBER BEFORE UPDATE AS BEGIN IF (NEW.REC_CODIGO = 2) THEN EXCEPTION E_FALHA_TESTE; END"},
        {"cash mark", "FOR CAIXA_BANCO BEFORE UPDATE AS BEGIN EXCEPTION E_FALHA_TESTE; END"},
        {"customer credit", "FOR CLIENTES BEFORE UPDATE AS BEGIN EXCEPTION E_FALHA_TESTE; END"},
        {"sale line",
         "FOR VENDAITEM BEFORE UPDATE AS BEGIN IF (NEW.COD_VENDAITEM = 2) THEN EXCEPTION E_FALHA_TESTE; END"},
    };
    for (const Case& c : cases) {
        st.Db().ExecDirect(QString("CREATE TRIGGER T_FALHA_TESTE %1").arg(c.trigger));
        // The error comes from the database and its text does not matter here, so any exception
        // will do.
        EXPECT_ANY_THROW(UndoSettlements(*st.dados, {{1, true, false}}, op)) << c.where;
        EXPECT_EQ(Snapshot(), before) << c.where;
        // The cases share one trigger name; it must be dropped before the next round creates it
        // again and before its fault could spoil another case.
        st.Db().ExecDirect("DROP TRIGGER T_FALHA_TESTE");
    }
}

TEST_F(ReceberDesfazer, TwoStationsUndoingTheSameSettlement)
{
    // The other station has undone the row and not committed yet: this one cannot take the row.
    TDatabase& other = *st.db->Database();
    // The transaction is left open on purpose: its uncommitted update holds the row's lock during
    // the first attempt.
    other.StartTransaction();
    other.ExecSQL("UPDATE RECEBER SET BO_RECEBIDA = 'N', USUARIO_DESFEZ = 6 WHERE REC_CODIGO = 1");
    // A row that is locked and a row that has changed give the user the same message.
    EXPECT_EQ(Refusal([&] { UndoSettlements(*st.dados, {{1, true, false}}, op); }), StaleMessage());
    other.Commit();
    // Once it has, the row no longer reads as listed.
    EXPECT_EQ(Refusal([&] { UndoSettlements(*st.dados, {{1, true, false}}, op); }), StaleMessage());
    // The other station wrote nothing but RECEBER, so a credit of 30 or a marked cash row could
    // come only from the refused attempts.
    EXPECT_DOUBLE_EQ(st.Value("SELECT CLI_CREDITO FROM CLIENTES WHERE COD_CLIENTE = 1").toDouble(), 0.0);
    EXPECT_TRUE(st.Value("SELECT USUARIO_EXCLUIU FROM CAIXA").isNull());
}

TEST_F(ReceberDesfazer, Exclusion)
{
    // A chain whose later posting is settled refuses and excludes nothing.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, BO_RECEBIDA, "
            "RECTO_ORIGEM, "
            "RECTO_CODIGO) VALUES (21, 1, 1, 2, 30, 'S', 7, 30)");
    // Row 22 has the same RECTO_ORIGEM as row 21 and a later posting, 31 against 30. That makes it
    // the 2/2 named in the refusal.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, BO_RECEBIDA, "
            "RECTO_ORIGEM, "
            "RECTO_CODIGO) VALUES (22, 1, 2, 2, 30, 'S', 7, 31)");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, RECEBER_NRPARCELAS, VL_PARCELA, BO_RECEBIDA, "
            "BOLETO_CODIGO) "
            "VALUES (23, 1, 1, 1, 30, 'N', 9)");
    // Row 24 carries the same boleto as row 23 but is not in any request below; it shows what
    // happens to the other rows a boleto covers.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, BOLETO_CODIGO) "
            "VALUES (24, 1, 2, 30, 'N', 9)");
    st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, REC_CODIGO) VALUES (9, 23)");
    const QString before = Snapshot();
    // Row 23 comes first and could be excluded by itself, so the unchanged snapshot and the boleto
    // still in place show that the refusal of row 21 stops the whole run. The last argument turns
    // on the rule of cash kept per user, which is off here.
    EXPECT_EQ(Refusal([&] {
                  ExcludeRows(*st.dados, {{23, false, false}, {21, true, false}}, op, false);
              }),
              "Existe uma baixa parcial da parcela favor desfazer a parcela2/2 desta conta!");
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO").toInt(), 1);

    // A plain open row with a boleto: the boleto goes for every row it covered.
    TExclusao e = ExcludeRows(*st.dados, {{23, false, false}}, op, false);
    EXPECT_EQ(e.Excluidas, 1);
    EXPECT_EQ(e.Mensagem(), "Excluído com sucesso!");
    EXPECT_EQ(
        st.Value("SELECT USUARIO_EXCLUIU || '/' || USUARIO_AUTORIZOU FROM RECEBER WHERE REC_CODIGO = 23").toString(),
        "5/6");
    // Row 24 has lost its boleto number too, though row 23 alone was excluded.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BOLETO_CODIGO = 9").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO").toInt(), 0);

    // Already excluded rows: nothing to do.
    e = ExcludeRows(*st.dados, {{23, false, true}}, op, false);
    EXPECT_EQ(e.Mensagem(), "Nenhuma conta excluída!");
    // Excluded since the listing: refused.
    EXPECT_EQ(Refusal([&] { ExcludeRows(*st.dados, {{23, false, false}}, op, false); }), StaleMessage());

    // Cash kept per user: a row another user settled is skipped.
    e = ExcludeRows(*st.dados, {{11, true, false}}, TOperador{6, 6, kAgora}, true);
    // Skipping is not a refusal: the call returns normally, counts nothing and leaves a warning
    // for the user.
    EXPECT_EQ(e.Excluidas, 0);
    // The text ends in a blank because row 11 has neither a sale nor an order number.
    EXPECT_EQ(e.Avisos, QStringList{"Somente ANA\nexcluir a NF/O.S. "});

    // A settled row in a locked period.
    st.Exec("UPDATE OR INSERT INTO CONFIGURACOES (COD_CONFIGURACAO, DT_BLOQUEIO) VALUES (1, '2024-03-12') MATCHING "
            "(COD_CONFIGURACAO)");
    // Row 1 was paid on 10/03, inside the period locked up to 12/03.
    EXPECT_EQ(Refusal([&] {
                  ExcludeRows(*st.dados, {{1, true, false}}, op, false);
              }),
              "Impossível excluir. Bloqueado caixa até dia 12/03/2024!");
    EXPECT_TRUE(st.Value("SELECT USUARIO_EXCLUIU FROM RECEBER WHERE REC_CODIGO = 1").isNull());
}

// Forms with an amount are joined by "+" in a fixed order. Cash alone is written out as DINHEIRO
// but is shortened to DIN when another form follows, and no amounts at all give an empty text.
TEST(ReceberFormas, PaymentText)
{
    using rtl::Currency;
    TFormas f;
    EXPECT_EQ(PaymentText(f), "");
    f.Dinheiro = Currency(10);
    EXPECT_EQ(PaymentText(f), "DINHEIRO");
    f.Cheque = Currency(5);
    f.Aprazo = Currency(1);
    EXPECT_EQ(PaymentText(f), "DIN+CHEQUE+APRAZO");
    // A fresh value, or the cash, cheque and credit sale amounts from above would still appear.
    f = TFormas{};
    f.Credito = Currency(3);
    f.Promissoria = Currency(2);
    EXPECT_EQ(PaymentText(f), "C.CREDITO+PROMISSÓRIA");
}

TEST_F(ReceberDesfazer, ChangesOfListedRows)
{
    namespace A = ReceberAlterarRules;
    st.dados->ReplicationOn = true;
    // The count before the changes, so that later only the entries they add are measured.
    const int logged = st.Value("SELECT COUNT(*) FROM CAD_REPLICA").toInt();
    // Code 0 belongs to no row and is passed over. A scheduling date of 0 means none, and
    // DT_PROGRAMACAO stays NULL.
    A::SetDueDates(*st.dados, {1, 2, 0}, rtl::EncodeDate(2024, 4, 1), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE CAST(DT_VENCIMENTO AS DATE) = '2024-04-01'").toInt(), 2);
    EXPECT_TRUE(st.Value("SELECT DT_PROGRAMACAO FROM RECEBER WHERE REC_CODIGO = 1").isNull());
    A::SetDueDates(*st.dados, {1}, rtl::EncodeDate(2024, 4, 2), rtl::EncodeDate(2024, 4, 9));
    EXPECT_EQ(st.Value("SELECT EXTRACT(DAY FROM DT_PROGRAMACAO) FROM RECEBER WHERE REC_CODIGO = 1").toInt(), 9);
    // Two rows from the first call and one from the second; the 0 in the list logs nothing.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_REPLICA").toInt(), logged + 3);

    // The apostrophe must reach the table as it is. It is doubled only in the SQL literal of the
    // check below.
    A::SetDescription(*st.dados, {1, 2}, "ACORDO D'ÁGUA");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE DESCRICAO = 'ACORDO D''ÁGUA'").toInt(), 2);
    // The blanks around the number are dropped before it is stored.
    A::SetSaleNumber(*st.dados, {1, 2}, " 345 ");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE NF = 345").toInt(), 2);
    A::SetOrderNumber(*st.dados, 2, "77");
    EXPECT_EQ(st.Value("SELECT LIST(COALESCE(NR_OS, 0), ',') FROM (SELECT * FROM RECEBER WHERE REC_CODIGO IN (1, 2) "
                       "ORDER BY REC_CODIGO)")
                  .toString(),
              "0,77");
    // Text that is not a number throws, and the number already stored stays.
    EXPECT_ANY_THROW(A::SetSaleNumber(*st.dados, {1}, "12a"));
    EXPECT_EQ(st.Value("SELECT NF FROM RECEBER WHERE REC_CODIGO = 1").toInt(), 345);

    A::SetArchived(*st.dados, {1, 2}, true);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_ARQUIVADA = 'S'").toInt(), 2);
    A::SetArchived(*st.dados, {1, 2}, false);
    // Taking a row out of the archive writes NULL, not 'N'. The codes are named because rows 11
    // and 12 were never archived and are NULL as well.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_ARQUIVADA IS NULL AND REC_CODIGO IN (1, 2)").toInt(), 2);

    // A fault on the second row leaves the first as it was.
    st.Db().ExecDirect("CREATE EXCEPTION E_FALHA_ALT 'falha forçada'");
    st.Db().ExecDirect("CREATE TRIGGER T_FALHA_ALT FOR RECEBER BEFORE UPDATE AS BEGIN IF (NEW.REC_CODIGO = 2) THEN "
                       "EXCEPTION E_FALHA_ALT; END");
    // Row 1 is first in the list and its update passes the trigger, so the old description below
    // shows that it was rolled back.
    EXPECT_ANY_THROW(A::SetDescription(*st.dados, {1, 2}, "OUTRA"));
    EXPECT_EQ(st.Value("SELECT DESCRICAO FROM RECEBER WHERE REC_CODIGO = 1").toString(), "ACORDO D'ÁGUA");
}

} // namespace receber_desfazer
