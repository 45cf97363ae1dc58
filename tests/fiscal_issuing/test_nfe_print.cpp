// The print buttons of an NF-e or NFC-e row without a form: the route a row takes at a station,
// the queue program's print job, the DANFE's PDF, a PDF held open and the receipt's protocol.

#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/cadNFeNfePrintRules.h"
#include "platform/data/DBTables.h"

#include <gtest/gtest.h>

namespace nfe_print_test {

using namespace cadNFeNfePrint;

std::string S(const QString& s) { return s.toStdString(); }

TEST(NfePrintRules, RouteOfARowAtAStation)
{
    const cadNFeNfePrint::TStation ambas{"EPSON", "ELGIN I9"};
    const struct {
        const char* modelo;
        cadNFeNfePrint::TStation station;
        TRoute f2;
        TRoute f8;
    } casos[] = {
        {"NFC-E", ambas, TRoute::QueueHandOff, TRoute::NfceReport},
        {"nfc-e ", ambas, TRoute::QueueHandOff, TRoute::NfceReport},
        {"NFC-E", {"NENHUMA", "ELGIN I9"}, TRoute::NfceReport, TRoute::NfceReport},
        {"NFC-E", {"", "ELGIN I9"}, TRoute::NfceReport, TRoute::NfceReport},
        {"NFC-E", {"EPSON", ""}, TRoute::NfceReport, TRoute::NfceReport},
        {"NFC-E", {"EPSON", "nenhuma"}, TRoute::NfceReport, TRoute::NfceReport},
        // An NF-e never goes to the queue program, whatever the printers.
        {"NF-E", ambas, TRoute::Danfe, TRoute::Danfe},
        {"NFE", ambas, TRoute::Danfe, TRoute::Danfe},
        {"CT-E", ambas, TRoute::Cte, TRoute::Cte},
        {"MDF-E", ambas, TRoute::Mdfe, TRoute::Mdfe},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PrintRoute(c.modelo, c.station), c.f2) << c.modelo << " " << S(c.station.NonFiscalPrinter);
        EXPECT_EQ(A4Route(c.modelo), c.f8) << c.modelo;
    }
}

TEST(NfePrintRules, PdfNamesAndHeldFiles)
{
    const QString id = "NFe35241212345678000199550010000012341000012345";
    EXPECT_EQ(S(DanfePdfPath("c:\\rivurudi\\mirav\\pdf\\", id)),
              "c:\\rivurudi\\mirav\\pdf\\35241212345678000199550010000012341000012345-nfe.pdf");
    EXPECT_EQ(S(DanfePdfPath("c:\\rivurudi\\mirav\\pdf", id)),
              "c:\\rivurudi\\mirav\\pdf\\35241212345678000199550010000012341000012345-nfe.pdf");
    EXPECT_EQ(S(AccessKey("35241212345678000199550010000012341000012345")),
              "35241212345678000199550010000012341000012345");

    EXPECT_TRUE(PdfHeldOpen("O ARQUIVO JÁ ESTÁ SENDO USADO POR OUTRO PROCESSO."));
    EXPECT_TRUE(PdfHeldOpen("Não é possível abrir arquivo com uma seção mapeada"));
    EXPECT_FALSE(PdfHeldOpen("ARQUIVO DA NOTA NÃO ENCONTRADO"));
    EXPECT_FALSE(PdfHeldOpen(""));
}

class NfePrintDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::Create();
        db->Database()->ExecSQL("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA) "
                                "VALUES (3, 7, 'NFC-E', 'SIM')");
    }
    QVariant Value(const QString& sql) { return db->Database()->QueryValue(sql); }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(NfePrintDb, PrintJobOnlyPrintsAtTheStationsRegister)
{
    QueuePrintJob(db->Database(), 7, "", "3", "ANA");
    QueuePrintJob(db->Database(), 8, " 5 ", "3", "BIA");
    EXPECT_EQ(
        S(Value("SELECT LIST(FILA_TIPO || FILA_SOIMPRIME || ECF_NRCAIXA || FILA_USUARIO || FILA_NOTAFISCAL, ',') FROM "
                "(SELECT * FROM CAD_FILA ORDER BY FILA_CODIGO)")
              .toString()),
        "ES3ANA7,ES5BIA8");
}

TEST_F(NfePrintDb, ConsultedProtocolIsPrinted)
{
    // No answer: nothing stored, the receipt says it is no fiscal document.
    TProtocolo p = StoreConsultedProtocol(db->Database(), 3, "", QDateTime());
    EXPECT_EQ(S(ProtocolLine(p)), "SEM INTERNET! - DOC.NÃO FISCAL - SOLICITE NOVAMENTE");
    EXPECT_TRUE(Value("SELECT NFE_PROTOCOLO FROM CAD_NFE").isNull());

    // The answer's protocol is stored and is the one printed (the row read again).
    p = StoreConsultedProtocol(db->Database(), 3, "135240000012345", QDateTime(QDate(2024, 12, 14), QTime(9, 5, 7)));
    EXPECT_EQ(S(ProtocolLine(p)), "Protocolo de Autorização: 135240000012345 14/12/2024 09:05:07");
    EXPECT_EQ(S(Value("SELECT NFE_PROTOCOLO || '|' || NFE_RECIBO FROM CAD_NFE").toString()),
              "135240000012345|14/12/2024 09:05:07");

    // A later empty answer keeps what the row holds.
    p = StoreConsultedProtocol(db->Database(), 3, " ", QDateTime());
    EXPECT_EQ(S(p.Protocolo), "135240000012345");
}

} // namespace nfe_print_test
