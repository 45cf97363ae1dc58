// The manager's MDF-e actions without a form: the event fields taken from the typed answers and the
// manifest, the file names, and the registry writes, whole or not at all.

#include "fiscal/issuing/cadNFeMdfeRules.h"
#include "platform/data/DBTables.h"
#include "tests/fiscal_issuing/TransportActionDb.h"

#include <gtest/gtest.h>

namespace mdfe_actions_test {

using namespace cadNFeMdfe;

// Calls the answer-parsing and naming rules directly, then runs the registry writes on a test
// database through a fixture shared with the other transport documents. The write tests condense
// the tables into one State() text and compare it whole, so a column changed by mistake shows up
// as well as a missing change. The writes build on each other: a closing or a cancellation is
// applied to a manifest already transmitted.
std::string S(const QString& s) { return s.toStdString(); }

TEST(MdfeActionRules, EventFieldsFromTheAnswers)
{
    // The id is "MDFe" followed by the 44-digit key. An event id is "ID", the event type 110112,
    // the key and the sequence 01, and its file name drops only the "ID".
    const QString id = "MDFe50261211222333000181580010000000031876543210";
    EXPECT_EQ(S(KeyFromId(id)), "50261211222333000181580010000000031876543210");
    EXPECT_EQ(S(PdfName(id)), "50261211222333000181580010000000031876543210-mdfe.pdf");
    EXPECT_EQ(S(EventPdfName("ID1101125026121122233300018158001000000003187654321001")),
              "1101125026121122233300018158001000000003187654321001-procEventoMDFe.pdf");

    const struct {
        const char* typed;
        const char* digits;
    } cpfs[] = {{"123.456.789-09", "12345678909"}, {"12345678909", "12345678909"}, {"abc.def", ""}, {"", ""}};
    // Text without a digit gives an empty string, so callers see "no CPF" as empty and not as an
    // error.
    for (const auto& c : cpfs) EXPECT_EQ(S(CpfDigits(c.typed)), c.digits) << c.typed;

    EXPECT_EQ(MunicipalityCode("3550308"), 3550308);
    EXPECT_EQ(MunicipalityCode(" 5002704 "), 5002704);
    // Zero stands for "no usable code", for a typed name as well as for an empty answer.
    EXPECT_EQ(MunicipalityCode("SAO PAULO"), 0);
    EXPECT_EQ(MunicipalityCode(""), 0);
    // The state is the first two digits of the seven: 3550308 gives 35.
    EXPECT_EQ(UfFromMunicipality("3550308"), 35);

    // A null counter means no event yet, so the first sequence is 1 and not 0.
    EXPECT_EQ(NextSequence(QVariant()), 1);
    EXPECT_EQ(NextSequence(QVariant(1)), 2);

    // The MDF-e event layout registers with 135 and 136 only.
    for (int c : {135, 136}) EXPECT_TRUE(EventRegistered(c)) << c;
    for (int c : {0, 134, 609, 631}) EXPECT_FALSE(EventRegistered(c)) << c;
}

class MdfeActionDb : public TransportActionDb {
protected:
    MdfeActionDb() : TransportActionDb("CAD_MDFE", "MDFE", "MDF-E") {}
    TTransmissao Transmissao() const
    {
        return TransmissaoDe<TTransmissao>("950260000000123", "501000000012345",
                                           "c:\\rivurudi\\mirav\\nfe\\5026-mdfe.xml");
    }
};

TEST_F(MdfeActionDb, TransmissionClosingAndCancellation)
{
    StoreTransmitted(db->Database(), Transmissao());
    EXPECT_EQ(S(State()), "SIM|TRANSMITIDA COM SUCESSO|950260000000123|NÃO|EMITIDA|S|EMITIDA|FECHADO");
    StoreClosed(db->Database(), 3);
    // The closing changes the row's outcome only: the manifest stays issued.
    EXPECT_EQ(S(State()), "SIM|ENCERRADA COM SUCESSO|950260000000123|NÃO|EMITIDA|S|EMITIDA|FECHADO");
    // Sale status and cancellation flag change together here, while the protocol stays on the row.
    StoreCancelled(db->Database(), 3, 7);
    EXPECT_EQ(S(State()), "SIM|CANCELADA|950260000000123|SIM|CANCELADA|S|EMITIDA|CANCELADO");
}

TEST_F(MdfeActionDb, AFaultInTheSaleUpdateLeavesTheTablesAsBefore)
{
    db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE_VENDA 'falha forçada'");
    // One trigger serves both writes: the transmission trips it with STATUS_NOTA, the cancellation
    // with STATUS.
    db->Database()->ExecDirect(
        "CREATE TRIGGER T_TESTE_VENDA FOR VENDA BEFORE UPDATE AS BEGIN "
        "IF (NEW.STATUS_NOTA = 'EMITIDA' OR NEW.STATUS = 'CANCELADO') THEN EXCEPTION E_TESTE_VENDA; END");
    const QString antes = State();
    EXPECT_THROW(StoreTransmitted(db->Database(), Transmissao()), std::exception);
    EXPECT_EQ(S(State()), S(antes));
    EXPECT_THROW(StoreCancelled(db->Database(), 3, 7), std::exception);
    EXPECT_EQ(S(State()), S(antes));
}

TEST_F(MdfeActionDb, DriverAndDocumentCountsGoTheirOwnWay)
{
    const auto qt = [&](const char* col) {
        return Value(QString("SELECT %1 FROM CAD_NFE WHERE NFE_CODIGO = 3").arg(col));
    };
    EXPECT_EQ(NextSequence(qt("NFE_QTCONDUTOR")), 1);
    StoreDriverAdded(db->Database(), 3);
    StoreDriverAdded(db->Database(), 3);
    EXPECT_EQ(NextSequence(qt("NFE_QTCONDUTOR")), 3);
    // Still null, not 0: two driver additions must not touch the document counter.
    EXPECT_TRUE(qt("NFE_QTDFE").isNull());
    EXPECT_EQ(NextSequence(qt("NFE_QTDFE")), 1);
    StoreDocumentAdded(db->Database(), 3);
    EXPECT_EQ(qt("NFE_QTDFE").toInt(), 1);
    EXPECT_EQ(qt("NFE_QTCONDUTOR").toInt(), 2);
}

} // namespace mdfe_actions_test
