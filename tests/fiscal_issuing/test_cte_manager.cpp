// The manager on a CT-e row, driven offscreen: the transmission reads a document missing on this
// station from the server's share and stores a failure in capitals without a message box; the
// cancellation and the correction letter send nothing when their boxes are cancelled or the
// date does not convert.

#include "fiscal/cte_mdfe/CteMdfeXml.h"
#include "fiscal/cte_mdfe/RvdCTe.h"
#include "fiscal/issuing/cadNFeU.h"
#include "fiscal/issuing/dmNFEU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "platform/win/Paths.h"
#include "tests/support/Station.h"

namespace cte_manager_test {

// Sets up a CT-e row in a temporary station and drives the real manager form on it, comparing
// database state and shown boxes before and after each button click. SetUp makes the station, the
// fiscal module and the sale with its pending CT-e, but not the manager row. Each test then calls
// Row with the document path it needs, which opens the form on that row. Boxes must be announced
// before the click that raises them, because the click returns when they are closed.
class CteManager : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        st.WriteConfig();
        st.Open();
        fiscal = std::make_unique<issuing::TdmNFEF>(st.work);
        issuing::dmNFEF = fiscal.get();
        // The host name becomes the first part of the share path, so it has to match the
        // \\SERVIDOR file written by the transmission test.
        dadosF->ServerHost = QStringLiteral("SERVIDOR");
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, MODELO, BO_ORCAMENTO, STATUS) VALUES (9, 9, 57, 'N', 'FECHADO')");
        // Tied to the sale through NOTA_FISCAL 9; its CTE_STATUS shows whether an action reached
        // the CT-e besides the manager's own row.
        st.Exec("INSERT INTO CAD_CTE (CTE_CODIGO, NOTA_FISCAL, CTE_STATUS) VALUES (1, 9, 'PENDENTE')");
    }
    // Inserts the row before the form is built, so the query already holds it when it opens, and
    // leaves the cursor on it, since the buttons act on the current row. NFE_ERRO starts as an
    // empty string rather than NULL, which State depends on.
    void Row(const QString& caminho)
    {
        st.Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_DATA_EMI, NFE_VALIDADA, "
                "NFE_TRANSMITIDA, NFE_CANCELADA, NFE_ERRO, NFE_CAMINHO, COD_EMPRESA) VALUES (5, 9, 'CT-E', ?, 'NÃO', "
                "'NÃO', 'NÃO', '', ?, 1)",
                {QDateTime(QDate(2024, 5, 10), QTime(8, 0)), caminho});
        manager = std::make_unique<TcadNFeF>(nullptr, st.db->Database());
        vcltest::ShowForm(manager.get());
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
    }
    // Joins the marks into one text for a before and after comparison; a fresh row gives
    // "NÃO||NÃO|PENDENTE". In SQL a NULL operand makes the whole concatenation NULL, so the three
    // CAD_NFE columns must hold values.
    QString State()
    {
        return st.Value("SELECT NFE_TRANSMITIDA || '|' || NFE_ERRO || '|' || NFE_CANCELADA FROM CAD_NFE WHERE "
                        "NFE_CODIGO = 5")
                   .toString() +
               "|" + st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString();
    }
    // Members are destroyed in reverse order: the manager goes first, then the fiscal module, then
    // the station whose database both were built on. Keep this order.
    TStation st;
    std::unique_ptr<issuing::TdmNFEF> fiscal;
    std::unique_ptr<TcadNFeF> manager;
};

TEST_F(CteManager, TransmitReadsTheShareAndStoresTheFailureInCapitals)
{
    CteMdfe::TCTe c;
    c.ide.cUF = 35;
    c.ide.nCT = 77;
    c.ide.serie = 1;
    c.ide.dhEmi = QDateTime(QDate(2024, 5, 10), QTime(8, 0));
    c.emit_.CNPJCPF = "11222333000181";
    // The key has to exist before the paths, because it is part of the file name on both the
    // station and the share.
    const QString chave = CteMdfe::CompletaChave(c);
    const QString nome = "c:\\rivurudi\\mirav\\nfe\\" + chave + "-cte.xml";
    CteMdfe::SalvarXml(c, win::MapFileForWriting("\\\\SERVIDOR\\rivurudi\\mirav\\nfe\\" + chave + "-cte.xml"));
    // Guards the premise: with a local copy present, the transmission could succeed in reading
    // without touching the share.
    ASSERT_FALSE(QFileInfo::exists(win::MapPath(nome)));
    Row(nome);
    manager->btnTransmitir->Click();
    EXPECT_TRUE(vcltest::ShownDialogs().empty());
    // One loaded document with the expected key proves that the share was read, so the failure
    // stored below comes from a later step than the reading.
    ASSERT_EQ(issuing::dmNFEF->RvdCTe1->Conhecimentos().Count(), 1);
    EXPECT_EQ(issuing::dmNFEF->RvdCTe1->Conhecimentos().ItemAt(0).NumID(), chave);
    const QString erro = st.Value("SELECT NFE_ERRO FROM CAD_NFE WHERE NFE_CODIGO = 5").toString();
    // An empty text equals its own upper case, so the next comparison proves nothing without this
    // check.
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(erro, erro.toUpper());
    EXPECT_EQ(st.Value("SELECT NFE_TRANSMITIDA FROM CAD_NFE WHERE NFE_CODIGO = 5").toString(), "NÃO");
    EXPECT_EQ(st.Value("SELECT CTE_STATUS FROM CAD_CTE WHERE CTE_CODIGO = 1").toString(), "PENDENTE");
}

TEST_F(CteManager, AMissingDocumentIsAFailureOfTheRow)
{
    // No file is written under this name, neither locally nor on the share.
    Row("c:\\rivurudi\\mirav\\nfe\\nao-existe-cte.xml");
    manager->btnTransmitir->Click();
    EXPECT_TRUE(vcltest::ShownDialogs().empty());
    EXPECT_TRUE(State().startsWith(QString::fromUtf8("NÃO|NÃO FOI POSSÍVEL LER O ARQUIVO: "))) << State().toStdString();
}

TEST_F(CteManager, CancelledBoxesAndABadDateSendNothing)
{
    Row("c:\\rivurudi\\mirav\\nfe\\nao-existe-cte.xml");
    // Taken after Row, so the final comparison covers what the three clicks did and not the setup.
    const QString antes = State();
    vcltest::ExpectInput("Data/Hora do cancelamento", "", mrCancel);
    manager->btnCancelar->Click();
    EXPECT_EQ(vcltest::ShownDialogs().size(), 1u);
    // 31 February has the right shape but is no date. The input box and the refusal add two to the
    // count, which runs on through the test: 1, then 3, then 4.
    vcltest::ExpectInput("Data/Hora do cancelamento", "31/02/2024 10:00:00");
    vcltest::ExpectDialog(QString::fromUtf8("inválida"));
    manager->btnCancelar->Click();
    EXPECT_EQ(vcltest::ShownDialogs().size(), 3u);
    vcltest::ExpectInput(QString::fromUtf8("Discriminação"), "", mrCancel);
    manager->btnCorrecao->Click();
    EXPECT_EQ(vcltest::ShownDialogs().size(), 4u);
    EXPECT_EQ(State(), antes);
    // An unchanged row could also mean a failed sending; an empty event list shows that no event
    // was prepared.
    EXPECT_EQ(issuing::dmNFEF->RvdCTe1->EventoCTe().Evento.Count(), 0);
}

// "F6 - Excluir" of a pending CT-e or MDF-e row deletes it and releases its number, and leaves the
// sale's NFC-e number and line values; a row marked sent keeps both and says why.
TEST_F(CteManager, DeletingAPendingRowReleasesItsNumberOnly)
{
    // Gives the sale an NFC-e number and status of its own, so a deletion that also cleaned the
    // sale would show in the last checks.
    st.Exec("UPDATE VENDA SET MODELO = 65, NF_EMISSOR = '123', STATUS_NOTA = 'EMITIDA' WHERE NOTA_FISCAL = 9");
    st.Exec(
        "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_BRUTO_TRANSMITIDO, VENDAITEM_DESC_TRANSMITIDO) "
        "VALUES (9, 1, 10, 1)");
    Row("c:\\rivurudi\\mirav\\nfe\\nao-existe-cte.xml");
    // Returns "rows|used numbers": "1|1" while the document stands, "0|0" once both are gone.
    // RDB$DATABASE has a single row, so the two counts come back as one value.
    const auto restam = [this] {
        return st
            .Value("SELECT (SELECT COUNT(*) FROM CAD_NFE) || '|' || (SELECT COUNT(*) FROM NFE_NUMERO_USADO) FROM "
                   "RDB$DATABASE")
            .toString();
    };
    // Each case sets its own model's mark and leaves NFE_TRANSMITIDA at 'NÃO', so the refusal must
    // come from that mark. The updates need no WHERE, as the table holds one row.
    const struct {
        const char* modelo;
        int numeroModelo;
        const char* marca; // the model's sent mark
        const char* desmarca;
    } casos[] = {
        {"CT-E", 57, "UPDATE CAD_NFE SET NFE_ENVIO = CURRENT_TIMESTAMP", "UPDATE CAD_NFE SET NFE_ENVIO = NULL"},
        {"MDF-E", 58, "UPDATE CAD_NFE SET NFE_RECIBO = 'ENVIADO'", "UPDATE CAD_NFE SET NFE_RECIBO = NULL"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.modelo);
        // The first pass turns Row's record into a CT-e; the second inserts it anew, because the
        // first pass ended by deleting it.
        st.Exec("UPDATE OR INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA, "
                "NFE_CAMINHO) VALUES "
                "(5, 9, ?, 'NÃO', 'x.xml') MATCHING (NFE_CODIGO)",
                {caso.modelo});
        st.Exec("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO, NOTA_FISCAL) VALUES (1, "
                "?, 1, 44, 5, 9)",
                {caso.numeroModelo});
        st.Exec(caso.marca);
        // The marks are written by SQL behind the open query, so without a refresh the manager
        // would decide on old values.
        manager->btnAtualizar->Click();
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
        vcltest::ExpectDialog("F4 - Transmitir");
        manager->btnExcluir->Click();
        EXPECT_EQ(restam(), "1|1");

        st.Exec(caso.desmarca);
        manager->btnAtualizar->Click();
        ASSERT_TRUE(manager->qryNFE->Locate("NFE_CODIGO", 5));
        // Answering no must leave both the row and its number; the same question answered yes then
        // removes them together.
        vcltest::ExpectDialog("EXCLUIR", mrNo);
        manager->btnExcluir->Click();
        EXPECT_EQ(restam(), "1|1");
        vcltest::ExpectDialog("EXCLUIR", mrYes);
        manager->btnExcluir->Click();
        EXPECT_EQ(restam(), "0|0");
        EXPECT_EQ(st.Value("SELECT NF_EMISSOR || '|' || STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 9").toString(),
                  "123|EMITIDA");
        EXPECT_EQ(st.Value("SELECT VENDAITEM_BRUTO_TRANSMITIDO FROM VENDAITEM WHERE NOTA_FISCAL = 9").toInt(), 10);
    }
}

// "F3 - Validar" of a CT-e row whose document cannot be signed keeps the failure on the row.
TEST_F(CteManager, AFailedValidationIsKeptInCapitals)
{
    Row("c:\\rivurudi\\mirav\\nfe\\nao-existe-cte.xml");
    // Validation reports the failure in a box, unlike the transmission, which stores it silently.
    vcltest::ExpectDialog(QString::fromUtf8("NÃO FOI POSSÍVEL LER O ARQUIVO"));
    manager->btnValidar->Click();
    EXPECT_EQ(st.Value("SELECT NFE_VALIDADA FROM CAD_NFE WHERE NFE_CODIGO = 5").toString(), QString::fromUtf8("NÃO"));
    EXPECT_TRUE(st.Value("SELECT NFE_ERRO FROM CAD_NFE WHERE NFE_CODIGO = 5")
                    .toString()
                    .startsWith(QString::fromUtf8("NÃO FOI POSSÍVEL LER O ARQUIVO")));
}

} // namespace cte_manager_test
