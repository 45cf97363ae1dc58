// The manager's NF-e and NFC-e event actions without a form: the answers that cancel, the
// correction letter's renumbering and the cancellation's writes, whole or not at all.

#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/cadNFeNfeEventos.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace nfe_events_test {

using namespace cadNFeNfe;

std::string S(const QString& s) { return s.toStdString(); }

// The two status checks are separate sets: 135 counts as cancelled when it answers a cancellation
// but not in a consultation, 155 does the opposite, and 101 counts in both.
TEST(NfeEventRules, AnswersTextsAndNames)
{
    for (int c : {135, 101, 573}) EXPECT_TRUE(CancellationAccepted(c)) << c;
    for (int c : {0, 100, 136, 155, 501}) EXPECT_FALSE(CancellationAccepted(c)) << c;
    for (int c : {101, 151, 155}) EXPECT_TRUE(ConsultationShowsCancelled(c)) << c;
    for (int c : {100, 110, 135, 217}) EXPECT_FALSE(ConsultationShowsCancelled(c)) << c;
    EXPECT_EQ(S(CancellationHistory("NF-E", "1234")), "CANCELAMENTO NF-E 1234");
    EXPECT_EQ(S(CancellationHistory("nfc-e", "77")), "CANCELAMENTO NFC-E 77");
    EXPECT_EQ(S(CancellationHistory("NFE", "77")), "CANCELAMENTO NFC-E 77"); // only "NF-E" is named NF-e here

    // The limit is 15 characters: 14 are refused, 15 pass, and an empty text counts as too short.
    EXPECT_TRUE(CorrectionTooShort(QString(14, 'a')));
    EXPECT_FALSE(CorrectionTooShort(QString(15, 'a')));
    EXPECT_TRUE(CorrectionTooShort(""));

    EXPECT_EQ(S(KeyFromNfeId(" NFe35261211222333000181550010000012341123456785 ")),
              "35261211222333000181550010000012341123456785");
    const QString id = "ID1101103526121122233300018155001000001234112345678501";
    EXPECT_EQ(S(EventPdfName(id)), "1101103526121122233300018155001000001234112345678501-procEventoNFe.pdf");

    const QString chave = "35261211222333000181550010000012341123456785";
    // Both the status and the key must match: the trailing space is ignored, another note's key is
    // refused, and two empty keys do not count as a match although they are equal.
    EXPECT_TRUE(LateCancellationApplies(135, chave, chave + " "));
    EXPECT_TRUE(LateCancellationApplies(573, chave, chave));
    EXPECT_FALSE(LateCancellationApplies(501, chave, chave)); // refused for the deadline
    EXPECT_FALSE(LateCancellationApplies(135, chave, "35261211222333000181550010000099991000000001"));
    EXPECT_FALSE(LateCancellationApplies(135, "", ""));
}

// SendCorrection starts at sequence 1 and goes one up after each duplicity answer, stopping at the
// first other answer or after sequence 5. With two duplicities it sends 1, 2 and 3 and ends on 3;
// with nine it sends only 1 to 5 and returns Duplicidade true.
TEST(NfeEventRules, CorrectionRenumbersOnDuplicityUpToFive)
{
    const QString dup = "<retEnvEvento><retEvento><infEvento><cStat>573</cStat><xMotivo>Rejeicao: Duplicidade de evento"
                        "</xMotivo></infEvento></retEvento></retEnvEvento>";
    const QString ok = "<retEnvEvento><retEvento><infEvento><cStat>135</cStat></infEvento></retEvento></retEnvEvento>";
    struct Case {
        int duplicities;
        int sequence;
        bool stillDuplicity;
        std::vector<int> sent;
    };
    for (const Case& c : {Case{0, 1, false, {1}}, Case{2, 3, false, {1, 2, 3}}, Case{5, 5, true, {1, 2, 3, 4, 5}},
                          Case{9, 5, true, {1, 2, 3, 4, 5}}}) {
        std::vector<int> sent;
        const TCorrecaoResultado r = SendCorrection([&](int seq) {
            sent.push_back(seq);
            // The answer depends on how many sends were made and not on seq, so a skipped or
            // repeated sequence appears in sent instead of changing the answers.
            return static_cast<int>(sent.size()) <= c.duplicities ? dup : ok;
        });
        EXPECT_EQ(r.Sequencia, c.sequence) << c.duplicities;
        EXPECT_EQ(r.Duplicidade, c.stillDuplicity) << c.duplicities;
        EXPECT_EQ(sent, c.sent) << c.duplicities;
    }
}

// Holds one transmitted NF-e, its sale and two sale lines of the same product.
class NfeEventDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::Create();
        Exec("insert into cfop (cod_cfop,cfop_estoque_sn,cfop_estoque_fiscal_sn) values ('5.102','S','S')");
        // Fiscal stock starts at 48 and the lines below carry 2 + 1 fiscal units, so a
        // cancellation moves it by 3: to 51, or to 45 for a deleted sale.
        Exec("insert into produtos (cod_produto,nome_produto,status,qt_estoque,qt_estoque_fiscal,custo,qt_und) "
             "values (1,'P','ATIVO',100,48,10,0)");
        Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, STATUS_NOTA, MODELO, NF_EMISSOR) "
             "VALUES (7, 'N', 'FECHADO', 'EMITIDA', 55, 1234)");
        Exec("insert into vendaitem (cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,cod_cfop) values "
             "(1,7,1,2,2,'5.102')");
        Exec("insert into vendaitem (cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,cod_cfop) values "
             "(2,7,1,1,1,'5.102')");
        Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NF_EMISSOR, NFE_TRANSMITIDA, NFE_ERRO) "
             "VALUES (3, 7, 'NF-E', '1234', 'SIM', 'TRANSMITIDA COM SUCESSO')");
    }
    void Exec(const QString& sql) { db->Database()->ExecSQL(sql, {}); }
    QVariant Value(const QString& sql) { return db->Database()->QueryValue(sql); }
    // The row, the sale, its lines and the fiscal stock, as one text.
    QString State()
    {
        // COALESCE keeps a null column from turning the whole text null. LIST with an empty
        // separator joins the lines' flags: two uncancelled lines read --, two cancelled ones SS.
        return Value("SELECT COALESCE(NFE_ERRO, '') || '|' || COALESCE(NFE_CANCELADA, '') FROM CAD_NFE WHERE "
                     "NFE_CODIGO = 3")
                   .toString() +
               "|" + Value("SELECT STATUS FROM VENDA WHERE NOTA_FISCAL = 7").toString() + "|" +
               Value("SELECT LIST(COALESCE(CANCELADO, '-'), '') FROM (SELECT CANCELADO FROM VENDAITEM ORDER BY "
                     "COD_VENDAITEM)")
                   .toString() +
               "|" +
               Value("SELECT CAST(QT_ESTOQUE_FISCAL AS INTEGER) || '|' || COALESCE(PROD_TIPOLOG, '') FROM PRODUTOS")
                   .toString();
    }
    TCancelamentoNfe Pedido() const
    {
        TCancelamentoNfe c;
        c.NfeCodigo = 3;
        c.Venda = 7;
        c.Modelo = "NF-E";
        c.Numero = "1234";
        return c;
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(NfeEventDb, AcceptedCancellationPutsTheFiscalStockBack)
{
    // 48 + 2 + 1 gives 51. The last field is the product's PROD_TIPOLOG, which receives the
    // CancellationHistory text together with the movement.
    StoreCancelledNfe(db->Database(), Pedido());
    EXPECT_EQ(S(State()), "CANCELADA|SIM|CANCELADO|SS|51|CANCELAMENTO NF-E 1234");
}

// A deleted sale's deletion gave its fiscal quantities back: its cancellation takes them out.
TEST_F(NfeEventDb, CancellingADeletedSaleTakesItsFiscalQuantitiesOut)
{
    // The flag turns the sign of the movement: 48 - 3 gives 45.
    Exec("UPDATE VENDA SET EXCLUIDO = 'S' WHERE NOTA_FISCAL = 7");
    StoreCancelledNfe(db->Database(), Pedido());
    EXPECT_EQ(S(State()), "CANCELADA|SIM|CANCELADO|SS|45|CANCELAMENTO NF-E 1234");
}

TEST_F(NfeEventDb, StockNotControlledMovesNothing)
{
    TCancelamentoNfe c = Pedido();
    // Note, sale and lines are still cancelled; the product keeps its 48 and an empty
    // PROD_TIPOLOG.
    c.Estoque.Controls = false;
    StoreCancelledNfe(db->Database(), c);
    EXPECT_EQ(S(State()), "CANCELADA|SIM|CANCELADO|SS|48|");
}

TEST_F(NfeEventDb, AFaultInTheStockMovementLeavesEverythingAsBefore)
{
    const QString antes = State();
    db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // Raises only when the fiscal stock changes, so the fault strikes at the stock movement and
    // other updates of PRODUTOS pass.
    db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE FOR PRODUTOS BEFORE UPDATE AS BEGIN IF (NEW.QT_ESTOQUE_FISCAL <> "
        "OLD.QT_ESTOQUE_FISCAL) THEN EXCEPTION E_TESTE; END");
    // The fault must reach the caller and undo the marks on note, sale and lines as well.
    EXPECT_THROW(StoreCancelledNfe(db->Database(), Pedido()), std::exception);
    EXPECT_EQ(S(State()), S(antes));
    // No transaction may stay open after the fault; the same call, repeated without the trigger,
    // then gives 51 and not a doubled movement.
    EXPECT_FALSE(db->Database()->InTransaction());
    db->Database()->ExecDirect("DROP TRIGGER T_TESTE");
    StoreCancelledNfe(db->Database(), Pedido());
    EXPECT_TRUE(State().startsWith("CANCELADA|SIM|CANCELADO|SS|51"));
}

} // namespace nfe_events_test
