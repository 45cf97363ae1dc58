// The manager's NF-e and NFC-e actions without a form: the outcome texts, the answers' decisions,
// the queue jobs and the writes of a transmission, a cancellation, a give-up and a generation,
// whole or not at all.

#include "db/testing/TestDatabase.h"
#include "fiscal/issuing/cadNFeNfeRules.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace nfe_actions_test {

using namespace cadNFeNfe;

// Covers the decisions taken from the authority's answers as plain function calls, and the writes
// that follow from them on a fresh test database. The database tests start from one sale, one
// line, one product, one document row and one reserved number, and compare them before and after
// as a single text. A document is first marked as sent, then stored as authorised, rejected or
// denied, and that outcome decides whether its number is free again. Forced database errors show
// which writes are undone together.
std::string S(const QString& s) { return s.toStdString(); }

TEST(NfeActionRules, ErrorTexts)
{
    // Only a name that cannot be resolved and a refused connection get fixed wording, as does the
    // uncatalogued error. Other messages pass through in upper case, accents and line breaks
    // included.
    const struct {
        QString message;
        const char* text;
    } casos[] = {
        {"Erro Interno: 6\r\nErro HTTP: 0\r\nURL: https://nfe.invalido/ws\r\nCould not resolve host",
         "SEM CONEXÃO COM A "
         "INTERNET OU SEFAZ "
         "FORA DO AR"},
        {"Erro Interno: 7\r\nErro HTTP: 0\r\nURL: https://127.0.0.1:1/ws\r\nConnection refused",
         "NÃO FOI POSSÍVEL ESTABELECER CONEXÃO COM O SERVIDOR"},
        {"Rejeição: erro nao catalogado (999)", "ERRO NÃO CATALOGADO\rVERIFIQUE A DISPONIBILIDADE NA SEFAZ!"},
        {"Rejeição: 539 - Duplicidade de NF-e", "REJEIÇÃO: 539 - DUPLICIDADE DE NF-E"},
        // A time-out is no connection failure: its own text stands.
        {"Erro Interno: 28\r\ntempo esgotado", "ERRO INTERNO: 28\r\nTEMPO ESGOTADO"},
    };
    for (const auto& c : casos) EXPECT_EQ(S(ErrorText(c.message)), c.text) << S(c.message);

    // 10 characters of prefix plus 600 make 610, more than kErroMax. The cut is at the end, so the
    // start, which names the kind of error, survives.
    const QString longa = QString("rejeição: ") + QString(600, QChar('x'));
    EXPECT_EQ(ErrorText(longa).size(), kErroMax);
    EXPECT_TRUE(ErrorText(longa).startsWith("REJEIÇÃO: XXX"));
    // Mended: the whole message, also without an apostrophe.
    EXPECT_EQ(S(ValidationErrorText("Element 'vNF': [facet 'pattern'] falhou")),
              "ELEMENT 'VNF': [FACET 'PATTERN'] FALHOU");
    EXPECT_EQ(S(ValidationErrorText("Falha na validação do schema")), "FALHA NA VALIDAÇÃO DO SCHEMA");
    EXPECT_EQ(ValidationErrorText(longa).size(), kErroMax);

    // Day, month, year, then the time to the second: 14/12/2024 15:30:12 gives 14122024-153012.
    // Two logs of the same second therefore share a path.
    EXPECT_EQ(S(ErrorLogPath(QDateTime(QDate(2024, 12, 14), QTime(15, 30, 12)))),
              "c:\\rivurudi\\erros\\14122024-153012.txt");
    EXPECT_EQ(S(StockHistory("NF-E", "1234")), "NF-E 1234");
    EXPECT_EQ(S(StockHistory("NFC-E", "77")), "NFC-E 77");
    EXPECT_TRUE(Synchronous("MT"));
    EXPECT_FALSE(Synchronous("sp"));
    EXPECT_TRUE(IsNfe("NFE"));
    EXPECT_FALSE(IsNfe("NFC-E"));
}

TEST(NfeActionRules, AnswersOfTheAuthority)
{
    EXPECT_EQ(ConsultOutcome(100, "abc=", "abc="), TConsultOutcome::Authorised);
    EXPECT_EQ(ConsultOutcome(150, "abc=", "abc="), TConsultOutcome::Authorised);
    // An authorised status is not enough: the digest in the answer must equal the local one, or
    // the authority holds a different document under this key.
    EXPECT_EQ(ConsultOutcome(100, "abc=", "xyz="), TConsultOutcome::DigestDiffers);
    // Two empty digests are equal but prove nothing, so they count as different.
    EXPECT_EQ(ConsultOutcome(100, "", ""), TConsultOutcome::DigestDiffers);
    EXPECT_EQ(ConsultOutcome(217, "", "abc="), TConsultOutcome::NotFound);
    EXPECT_EQ(ConsultOutcome(539, "", "abc="), TConsultOutcome::Other);
    for (int c : {110, 301, 302}) EXPECT_TRUE(Denied(c)) << c;
    for (int c : {100, 217, 539}) EXPECT_FALSE(Denied(c)) << c;

    // The answer carries two keys: the chNFe element has number 9999, the bracketed text in
    // xMotivo has 1234. The expected result is the one in the message, which names the document
    // already registered.
    const QString chave = "35261211222333000181550010000012341123456785";
    const QString resposta =
        "<retEnviNFe><cStat>104</cStat><protNFe><infProt><chNFe>35261211222333000181550010000099991000000001"
        "</chNFe><cStat>539</cStat><xMotivo>Rejeicao: Duplicidade de NF-e, com diferenca na Chave de "
        "Acesso [chNFe:" +
        chave + "][nRec:351000000012345]</xMotivo></infProt></protNFe></retEnviNFe>";
    EXPECT_EQ(S(DuplicityKey(resposta)), S(chave));
    // No bracketed key, or an answer that is not XML, gives an empty string and no exception.
    EXPECT_EQ(S(DuplicityKey("<retEnviNFe><xMotivo>Rejeicao: Duplicidade de NF-e</xMotivo></retEnviNFe>")), "");
    EXPECT_EQ(S(DuplicityKey("não é xml")), "");
}

// Gives each test its own database, with document row 3 for sale 7. Several queries have no WHERE
// clause and rely on there being a single row per table, so a second product, line or number in
// the setup would make them ambiguous.
class NfeActionDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::Create();
        Exec("insert into cfop (cod_cfop,cfop_estoque_sn,cfop_estoque_fiscal_sn) values ('5.102','S','S')");
        // The two stocks start at different values, 100 and 50, so a movement in the fiscal one
        // cannot be mistaken for the other.
        Exec("insert into produtos (cod_produto,nome_produto,status,qt_estoque,qt_estoque_fiscal,custo,qt_und) "
             "values (1,'P','ATIVO',100,50,10,0)");
        Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO, STATUS, STATUS_NOTA, MODELO, NF_EMISSOR, CHAVE, "
             "NOTA_CHAVE_NFE, OBSERVACAO) VALUES (7, 'N', 'FECHADO', 'ORÇAMENTO PDV', 65, 1234, 'K', 'NK', 'entregar "
             "cedo')");
        Exec("insert into vendaitem (cod_vendaitem,nota_fiscal,cod_produto,qtde,qt_fiscal,cod_cfop,"
             "vendaitem_bruto_transmitido,vendaitem_desc_transmitido) values (1,7,1,2,2,'5.102',20,1)");
        Exec("INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NF_EMISSOR, NFE_CAMINHO, NFE_TRANSMITIDA, "
             "NFE_VALIDADA, NFE_ERRO) VALUES (3, 7, 'NFC-E', '1234', 'c:\\rivurudi\\mirav\\nfe\\a.xml', 'NÃO', 'NÃO', "
             "'')");
        // ENVIO is left null, which State() reports as "livre": reserved, but not yet sent.
        Exec("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO, NOTA_FISCAL) "
             "VALUES (1, 65, 1, 1234, 3, 7)");
    }
    void Exec(const QString& sql, const QVariantList& params = {}) { db->Database()->ExecSQL(sql, params); }
    QVariant Value(const QString& sql) { return db->Database()->QueryValue(sql); }
    // Makes the database raise an error when a row of the table meets the condition, to break a
    // write midway. Call it once per test: the names are fixed, and dropping the trigger leaves
    // the exception behind, so a second call would fail on creating it.
    void Fault(const QString& table, const QString& when)
    {
        db->Database()->ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
        db->Database()->ExecDirect("CREATE TRIGGER T_TESTE FOR " + table + " BEFORE UPDATE OR DELETE AS BEGIN IF (" +
                                   when + ") THEN EXCEPTION E_TESTE; END");
    }
    // The row, the number, the sale, its line and the stock, as one text.
    QString State()
    {
        // COALESCE is needed on nullable columns because one null would turn the whole
        // concatenation into null. The send time is reduced to "-" or "ENVIADA", since some tests
        // mark with the current clock. For the number, "solto" means that no row is left, as MAX
        // over nothing is null.
        return Value("SELECT COALESCE(NFE_TRANSMITIDA, '') || '|' || COALESCE(NFE_ERRO, '') || '|' || "
                     "COALESCE(NFE_PROTOCOLO, "
                     "'') || '|' || COALESCE(NFE_RECIBO, '') || '|' || TRIM(IIF(NFE_ENVIO IS NULL, '-', 'ENVIADA')) "
                     "FROM CAD_NFE "
                     "WHERE NFE_CODIGO = 3")
                   .toString() +
               "|" +
               Value("SELECT COALESCE(MAX(IIF(ENVIO IS NULL, 'livre', 'enviado')), 'solto') FROM NFE_NUMERO_USADO")
                   .toString() +
               "|" +
               Value("SELECT COALESCE(NFE_TRANSMITIDA, '') || '|' || COALESCE(STATUS_NOTA, '') || '|' || STATUS || '|' "
                     "|| "
                     "COALESCE(CAST(CAST(DT_TRANSMISSAO AS DATE) AS VARCHAR(10)), '') || '|' || COALESCE(NF_EMISSOR, "
                     "'') || '|' || "
                     "COALESCE(CHAVE, '') FROM VENDA WHERE NOTA_FISCAL = 7")
                   .toString() +
               "|" +
               Value("SELECT COALESCE(CANCELADO, '') || '|' || CAST(VENDAITEM_BRUTO_TRANSMITIDO AS INTEGER) FROM "
                     "VENDAITEM")
                   .toString() +
               "|" +
               Value("SELECT CAST(QT_ESTOQUE_FISCAL AS INTEGER) || '|' || COALESCE(PROD_TIPOLOG, '') FROM PRODUTOS")
                   .toString();
    }
    TAutorizacao Autorizacao() const
    {
        TAutorizacao a;
        a.NfeCodigo = 3;
        a.Venda = 7;
        a.Modelo = "NFC-E";
        a.Numero = "1234";
        a.Protocolo = "135260000098765";
        a.Recebido = QDateTime(QDate(2026, 12, 17), QTime(10, 31, 2));
        // Differs from the path stored by the setup, so the test can see that the row takes the
        // new one.
        a.Caminho = "c:\\rivurudi\\mirav\\nfe\\3526-nfe.xml";
        a.QrCode = "https://qr/?p=1";
        // Issued one minute before midnight and received the next day, so that a mix-up of the
        // dates shows: the sale must carry 2026-12-16, not the 17th.
        a.Emissao = QDateTime(QDate(2026, 12, 16), QTime(23, 59, 0));
        a.Agora = QDateTime(QDate(2026, 12, 17), QTime(10, 31, 5));
        return a;
    }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(NfeActionDb, AuthorisationMakesTheSaleEffectiveAndMovesTheFiscalStock)
{
    // Marking touches the document row and the number only. The sale, its line and the stock keep
    // their values until an authorisation arrives.
    MarkSent(db->Database(), 3, QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
    EXPECT_TRUE(MarkedSent(db->Database(), 3));
    EXPECT_EQ(S(State()),
              S("NÃO|" + cadNFeNfe::kAguardando + "|||ENVIADA|enviado||ORÇAMENTO PDV|FECHADO||1234|K||20|50|"));

    // The line's quantity of 2 takes the fiscal stock from 50 to 48, and the product's log gets
    // the StockHistory text. The mark on the row is cleared, but the number stays "enviado"
    // because it is now used for good.
    StoreAuthorised(db->Database(), Autorizacao());
    EXPECT_FALSE(MarkedSent(db->Database(), 3));
    EXPECT_EQ(S(State()), "SIM|TRANSMITIDA COM SUCESSO|135260000098765|17/12/2026 "
                          "10:31:02|-|enviado|S|EMITIDA|FECHADO|2026-12-16|1234|K||"
                          "20|48|NFC-E 1234");
    EXPECT_EQ(S(Value("SELECT NFE_QRCODE FROM CAD_NFE").toString()), "https://qr/?p=1");
    EXPECT_EQ(S(Value("SELECT NFE_CAMINHO FROM CAD_NFE").toString()), "c:\\rivurudi\\mirav\\nfe\\3526-nfe.xml");
}

TEST_F(NfeActionDb, AFaultForcedMidWayLeavesNothingHalfWritten)
{
    MarkSent(db->Database(), 3, QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
    const QString marcada = State();
    // In the fiscal stock movement: the row stays marked, the sale and the stock as before.
    Fault("PRODUTOS", "NEW.QT_ESTOQUE_FISCAL <> OLD.QT_ESTOQUE_FISCAL");
    EXPECT_THROW(StoreAuthorised(db->Database(), Autorizacao()), std::exception);
    EXPECT_EQ(S(State()), S(marcada));
    // The failed write must also close its transaction, or the next one would start inside it.
    EXPECT_FALSE(db->Database()->InTransaction());
    db->Database()->ExecDirect("DROP TRIGGER T_TESTE");
    // The next transmission completes it.
    StoreAuthorised(db->Database(), Autorizacao());
    EXPECT_TRUE(State().startsWith("SIM|TRANSMITIDA COM SUCESSO"));
}

TEST_F(NfeActionDb, RejectionAndDenial)
{
    MarkSent(db->Database(), 3, QDateTime::currentDateTime());
    // A rejection clears the mark and frees the number, so the corrected document can go out under
    // 1234 again.
    StoreRejected(db->Database(), 3, ErrorText("Rejeição: 225 - Falha no Schema XML"));
    EXPECT_EQ(S(State()), "NÃO|REJEIÇÃO: 225 - FALHA NO SCHEMA XML|||-|livre||ORÇAMENTO PDV|FECHADO||1234|K||20|50|");

    MarkSent(db->Database(), 3, QDateTime::currentDateTime());
    // A denial clears the mark on the row too, but the number stays "enviado".
    StoreDenied(db->Database(), 3, ErrorText("Uso Denegado: 301 - Irregularidade fiscal do emitente"));
    EXPECT_EQ(
        S(State()),
        "NÃO|USO DENEGADO: 301 - IRREGULARIDADE FISCAL DO EMITENTE|||-|enviado||ORÇAMENTO PDV|FECHADO||1234|K||20|50|");
    // The denied number stays taken when the row goes.
    EXPECT_EQ(S(ExcluiNFE(db->Database(), 3, 7, "NFC-E")), "");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM NFE_NUMERO_USADO").toInt(), 1);
}

TEST_F(NfeActionDb, ValidationOutcomes)
{
    StoreValidated(db->Database(), 3);
    EXPECT_EQ(S(Value("SELECT NFE_VALIDADA || '|' || NFE_ERRO FROM CAD_NFE").toString()), "SIM|VALIDADA COM SUCESSO");
    // A failure after a success overwrites both columns, so no stale "SIM" is left beside an error
    // text.
    StoreValidationFailure(db->Database(), 3, "Falha na validação: vNF inválido");
    EXPECT_EQ(S(Value("SELECT NFE_VALIDADA || '|' || NFE_ERRO FROM CAD_NFE").toString()),
              "NÃO|FALHA NA VALIDAÇÃO: VNF INVÁLIDO");
}

TEST_F(NfeActionDb, GivingUpAndDeleting)
{
    // Model and quote flag vary together. The NFC-e sale goes back to "VENDA" with its line's
    // transmitted value zeroed, while the NF-e quote goes back to "ORÇAMENTO" and keeps the 20.
    // Number and key are cleared in both.
    const struct {
        const char* modelo;
        const char* orcamento;
        int modeloVenda;
        const char* estado; // after the deletion: status, number, key, line's transmitted value
    } casos[] = {
        {"NFC-E", "N", 65, "VENDA|||0"},
        {"NF-E", "S", 55, "ORÇAMENTO|||20"},
    };
    for (const auto& c : casos) {
        // Each round must restore what the previous deletion cleared, or the second case would
        // pass on columns that were already empty.
        Exec("UPDATE VENDA SET BO_ORCAMENTO = ?, MODELO = ?, NF_EMISSOR = 1234, CHAVE = 'K', STATUS_NOTA = 'ORÇAMENTO "
             "PDV'",
             {c.orcamento, c.modeloVenda});
        Exec("UPDATE VENDAITEM SET VENDAITEM_BRUTO_TRANSMITIDO = 20");
        // Updates the setup's row in the first round and inserts it again in the second, after the
        // first deletion removed it.
        Exec("UPDATE OR INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO) VALUES (3, 7, ?) MATCHING "
             "(NFE_CODIGO)",
             {c.modelo});
        // ENVIO is not set, so the number was never sent and goes with the row, unlike the denied
        // one in RejectionAndDenial.
        Exec("UPDATE OR INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NFE_CODIGO) VALUES (1, 65, "
             "1, 1234, 3) "
             "MATCHING (COD_EMPRESA, MODELO, SERIE, NUMERO)");
        EXPECT_EQ(S(ExcluiNFE(db->Database(), 3, 7, c.modelo)), "") << c.modelo;
        EXPECT_EQ(
            S(Value("SELECT STATUS_NOTA || '|' || COALESCE(NF_EMISSOR, '') || '|' || COALESCE(CHAVE, '') || '|' || "
                    "CAST(VENDAITEM_BRUTO_TRANSMITIDO AS INTEGER) FROM VENDA JOIN VENDAITEM ON VENDAITEM.NOTA_FISCAL = "
                    "VENDA.NOTA_FISCAL")
                  .toString()),
            c.estado)
            << c.modelo;
        EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_NFE").toInt(), 0);
        EXPECT_EQ(Value("SELECT COUNT(*) FROM NFE_NUMERO_USADO").toInt(), 0) << "the number is released";
    }
}

TEST_F(NfeActionDb, AFailingGiveUpIsReportedAndTheRowStillGoes)
{
    // Giving up clears the sale's NF_EMISSOR, and this condition stops exactly that update.
    Fault("VENDA", "NEW.NF_EMISSOR IS NULL");
    // The error comes back as text and is not thrown. The row is deleted all the same, so undoing
    // the sale and deleting the document do not stand or fall together.
    const QString erro = ExcluiNFE(db->Database(), 3, 7, "NFC-E");
    EXPECT_TRUE(erro.contains("falha forçada")) << S(erro);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_NFE").toInt(), 0);
    // The give-up left nothing half-done: the lines keep their values.
    EXPECT_EQ(Value("SELECT CAST(VENDAITEM_BRUTO_TRANSMITIDO AS INTEGER) FROM VENDAITEM").toInt(), 20);

    const QDateTime agora(QDate(2024, 12, 14), QTime(15, 30, 12));
    ASSERT_TRUE(WriteErrorLog(agora, {"EXCLUIR NFE - " + erro.toUpper()}));
    // The log path is in Windows form, so it has to go through MapPath before QFile can open it.
    // Using the same time again gives the same name.
    QFile f(win::MapPath(ErrorLogPath(agora)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).startsWith("EXCLUIR NFE - "));
}

TEST_F(NfeActionDb, CancellationMarksTheSaleAndItsLines)
{
    // The error hits the lines, and the sale's status must then still be "FECHADO": a sale must
    // not be cancelled with its lines left active.
    Fault("VENDAITEM", "NEW.CANCELADO = 'S'");
    EXPECT_THROW(CanceloNFE(db->Database(), 7), std::exception);
    EXPECT_EQ(S(Value("SELECT STATUS FROM VENDA").toString()), "FECHADO");
    db->Database()->ExecDirect("DROP TRIGGER T_TESTE");
    CanceloNFE(db->Database(), 7);
    EXPECT_EQ(
        S(Value("SELECT STATUS || '|' || CANCELADO FROM VENDA JOIN VENDAITEM ON VENDAITEM.NOTA_FISCAL = 7").toString()),
        "CANCELADO|S");
}

TEST_F(NfeActionDb, GenerationChecksAndTheNfceReference)
{
    // The result is the document's NFE_CODIGO, or 0 for none. The last argument matters: the same
    // sale gives 3 with 1 and 0 with 0.
    EXPECT_EQ(ExistingDocument(db->Database(), 7, 1), 3);
    EXPECT_EQ(ExistingDocument(db->Database(), 7, 0), 0);

    // Only over an issued NFC-e, and once.
    EXPECT_FALSE(AddNfceReference(db->Database(), 7));
    // The sale starts as "ORÇAMENTO PDV", which is why the first call is refused. Once it is
    // issued, the reference is put before the existing observation and NOTA_OBS_NFE becomes "S".
    // The refused third call keeps the text from being added twice.
    Exec("UPDATE VENDA SET STATUS_NOTA = 'EMITIDA'");
    EXPECT_TRUE(AddNfceReference(db->Database(), 7));
    EXPECT_FALSE(AddNfceReference(db->Database(), 7));
    EXPECT_EQ(S(Value("SELECT NOTA_OBS_NFE || '|' || OBSERVACAO FROM VENDA").toString()),
              "S|NOTA COM BASE NA NFC-E NR:1234. entregar cedo");
}

TEST_F(NfeActionDb, QueueJobsGoToTheStationsRegister)
{
    // With an empty fourth argument the job goes to register 3, the fifth argument; with "5"
    // given, that one wins. The expected text joins type, register, user and sale for each job, in
    // FILA_CODIGO order.
    QueueJob(db->Database(), kFilaTransmite, 7, "", "3", "ANA");
    QueueJob(db->Database(), kFilaEncerra, 7, "5", "3", "ANA");
    EXPECT_EQ(S(Value("SELECT LIST(FILA_TIPO || ECF_NRCAIXA || FILA_USUARIO || FILA_NOTAFISCAL, ',') FROM "
                      "(SELECT * FROM CAD_FILA ORDER BY FILA_CODIGO)")
                    .toString()),
              "Ë3ANA7,#5ANA7");
}

} // namespace nfe_actions_test
