// The manager's CT-e actions without a form: where the document is read from and copied to, the
// event fields, the outcome texts, and the registry writes, whole or not at all.

#include "fiscal/issuing/cadNFeCteRules.h"
#include "platform/data/DBTables.h"
#include "tests/fiscal_issuing/TransportActionDb.h"

#include <gtest/gtest.h>

namespace cte_actions_test {

using namespace cadNFeCte;

// Converting to a standard string lets the results be compared with plain literals and lets a
// failed check print readable text.
std::string S(const QString& s) { return s.toStdString(); }

TEST(CteActionRules, PathsOfTheDocumentAndItsServerCopy)
{
    // The share path swaps the drive for the server's name and keeps the folders, so
    // d:\outra\x.xml becomes \\SERVIDOR\outra\x.xml. A bare name must get its folder first, or the
    // share path would have none.
    const struct {
        const char* caminho;
        const char* local;
        const char* share;
    } casos[] = {
        {"c:\\rivurudi\\mirav\\nfe\\3526-cte.xml", "c:\\rivurudi\\mirav\\nfe\\3526-cte.xml",
         "\\\\SERVIDOR\\rivurudi\\mirav\\nfe\\3526-cte.xml"},
        // A landed row with a bare name is in the fiscal folder.
        {"3526-cte.xml", "c:\\rivurudi\\mirav\\nfe\\3526-cte.xml", "\\\\SERVIDOR\\rivurudi\\mirav\\nfe\\3526-cte.xml"},
        {"d:\\outra\\x.xml", "d:\\outra\\x.xml", "\\\\SERVIDOR\\outra\\x.xml"},
    };
    for (const auto& k : casos) {
        EXPECT_EQ(S(LocalPath(k.caminho)), k.local);
        EXPECT_EQ(S(SharePath("SERVIDOR", k.caminho)), k.share);
    }
    // The folder is named by year and two-digit month, so March 2026 gives 202603. It ends in a
    // backslash, ready for a file name to be appended.
    EXPECT_EQ(S(ServerCopyFolder("SERVIDOR", QDate(2026, 3, 9))), "\\\\SERVIDOR\\rivurudi\\mirav\\nfe\\202603\\");
}

TEST(CteActionRules, EventFieldsAndOutcomes)
{
    const QString id = "CTe35261211222333000181570010000043211123456785";
    // The key is the id without its "CTe" prefix, and its first two digits give the 35 expected
    // below. The event's file name drops its "ID" prefix in the same way.
    EXPECT_EQ(S(KeyFromId(id)), "35261211222333000181570010000043211123456785");
    EXPECT_EQ(OrgaoFromKey(KeyFromId(id)), 35);
    EXPECT_EQ(S(EventPdfName("ID1101103526121122233300018157001000004321112345678501")),
              "1101103526121122233300018157001000004321112345678501-procEventoCTe.pdf");

    // Only these three codes count as a registered event here; 100 and 101 do not, nor does 0.
    for (int c : {134, 135, 136}) EXPECT_TRUE(EventRegistered(c)) << c;
    for (int c : {0, 100, 101, 573, 999}) EXPECT_FALSE(EventRegistered(c)) << c;

    // A null or empty count means no correction yet, so the next is number 1. A stored 2 gives 3.
    EXPECT_EQ(NextCorrectionSequence(QVariant()), 1);
    EXPECT_EQ(NextCorrectionSequence(QVariant(QString())), 1);
    EXPECT_EQ(NextCorrectionSequence(QVariant(2)), 3);

    // The refused text has 16 characters with its outer spaces and 12 without them, so padding
    // does not carry it over the minimum.
    EXPECT_TRUE(JustificationValid(kJustificativaPadrao));
    EXPECT_FALSE(JustificationValid("   curta demais "));

    // A date alone is taken as midnight. An impossible date or a plain word gives no moment at
    // all, instead of one moved to a nearby day.
    EXPECT_EQ(ParseEventMoment("17/12/2026 10:31:02"), QDateTime(QDate(2026, 12, 17), QTime(10, 31, 2)));
    EXPECT_EQ(ParseEventMoment("17/12/2026"), QDateTime(QDate(2026, 12, 17), QTime(0, 0)));
    EXPECT_FALSE(ParseEventMoment("31/02/2026 10:00:00"));
    EXPECT_FALSE(ParseEventMoment("ontem"));

    // The text of 610 characters is cut to the limit and put in capitals, accented letters
    // included.
    const QString longa = QString("rejeição: ") + QString(600, QChar('x'));
    EXPECT_EQ(ErrorText(longa).size(), kErroMax);
    EXPECT_TRUE(ErrorText(longa).startsWith("REJEIÇÃO: XXX"));
}

class CteActionDb : public TransportActionDb {
protected:
    CteActionDb() : TransportActionDb("CAD_CTE", "CTE", "CT-E") {}
    // The three values are, in order, the protocol seen in State(), the receipt stored in
    // NFE_RECIBO and the path stored in NFE_CAMINHO.
    TTransmissao Transmissao() const
    {
        return TransmissaoDe<TTransmissao>("135260000098765", "351000000012345",
                                           "c:\\rivurudi\\mirav\\nfe\\3526-cte.xml");
    }
};

TEST_F(CteActionDb, TransmissionWritesTheThreeTables)
{
    StoreTransmitted(db->Database(), Transmissao());
    EXPECT_EQ(S(State()), "SIM|TRANSMITIDA COM SUCESSO|135260000098765|NÃO|EMITIDA|S|EMITIDA|FECHADO");
    EXPECT_EQ(S(Value("SELECT NFE_RECIBO FROM CAD_NFE WHERE NFE_CODIGO = 3").toString()), "351000000012345");
    EXPECT_EQ(S(Value("SELECT NFE_CAMINHO FROM CAD_NFE WHERE NFE_CODIGO = 3").toString()),
              "c:\\rivurudi\\mirav\\nfe\\3526-cte.xml");
    // One column keeps the time of the transmission, the other only its day, which is why it reads
    // back as midnight.
    EXPECT_EQ(S(Value("SELECT CAST(DTHR_TRANSMISSAO AS VARCHAR(30)) || ' ' || CAST(DT_TRANSMISSAO AS VARCHAR(30)) FROM "
                      "VENDA WHERE NOTA_FISCAL = 7")
                    .toString()),
              "2026-12-17 10:31:02.0000 2026-12-17 00:00:00.0000");
}

TEST_F(CteActionDb, AFaultInTheSaleUpdateLeavesTheTablesAsBefore)
{
    // The trigger fails exactly the sale updates that the two calls below make: 'EMITIDA' for the
    // transmission and 'CANCELADO' for the cancellation. Whatever either call wrote to the other
    // tables must then be undone, so State() has to match the text taken beforehand.
    db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_VENDA 'falha forçada'");
    db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE_VENDA FOR VENDA BEFORE UPDATE AS BEGIN "
        "IF (NEW.STATUS_NOTA = 'EMITIDA' OR NEW.STATUS = 'CANCELADO') THEN EXCEPTION E_TESTE_VENDA; END");
    const QString antes = State();
    EXPECT_THROW(StoreTransmitted(db->Database(), Transmissao()), std::exception);
    EXPECT_EQ(S(State()), S(antes));
    EXPECT_THROW(StoreCancelled(db->Database(), 3, 7), std::exception);
    EXPECT_EQ(S(State()), S(antes));
}

TEST_F(CteActionDb, FailureCancellationAndCorrections)
{
    // A failure leaves the document pending with its reason in capitals, and the sale stays
    // FECHADO. The cancellation that follows replaces that reason and does change the sale.
    StoreFailure(db->Database(), 3, "Rejeição: 539 - Duplicidade de CT-e, com diferença na Chave de Acesso");
    EXPECT_EQ(S(State()),
              "NÃO|REJEIÇÃO: 539 - DUPLICIDADE DE CT-E, COM DIFERENÇA NA CHAVE DE ACESSO||NÃO|PENDENTE|||FECHADO");

    StoreCancelled(db->Database(), 3, 7);
    EXPECT_EQ(S(State()), "NÃO|CANCELADA||SIM|CANCELADA|||CANCELADO");

    // The count starts as null. NextCorrectionSequence only works out a number, and
    // StoreCorrection is what raises the count: null to 1, then 2, so the next correction is
    // number 3.
    EXPECT_TRUE(Value("SELECT NFE_QTCORRECAO FROM CAD_NFE WHERE NFE_CODIGO = 3").isNull());
    EXPECT_EQ(NextCorrectionSequence(Value("SELECT NFE_QTCORRECAO FROM CAD_NFE WHERE NFE_CODIGO = 3")), 1);
    StoreCorrection(db->Database(), 3);
    EXPECT_EQ(Value("SELECT NFE_QTCORRECAO FROM CAD_NFE WHERE NFE_CODIGO = 3").toInt(), 1);
    StoreCorrection(db->Database(), 3);
    EXPECT_EQ(NextCorrectionSequence(Value("SELECT NFE_QTCORRECAO FROM CAD_NFE WHERE NFE_CODIGO = 3")), 3);
}

} // namespace cte_actions_test
