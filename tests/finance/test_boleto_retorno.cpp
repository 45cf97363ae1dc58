// The boleto return on a real database: statuses, the settlement amounts in cents, the bank
// credit, re-imports, instalments settled otherwise, atomicity and a Bradesco file end to end.

#include "BradescoRetorno.h"
#include "FinanceStation.h"
#include "Refusal.h"
#include "finance/receivables/BoletoRetorno.h"
#include "finance/receivables/ReceberDesfazerRules.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace boleto_retorno {

namespace R = BoletoRetorno;
using financetest::Refusal;
using rtl::Currency;
// The payment day. Titles below are credited one day later, so a settlement that took the wrong
// one of the two dates would show 2025-03-12.
const rtl::TDateTime kPago = rtl::EncodeDate(2025, 3, 11);

// Builds a title as the import receives it after the file was read, which lets most tests skip the
// file layout. The amount paid and the amount received are the same value, and juros is the part
// of it that is interest, so 102 with 2 of interest stands for a document of 100.
R::TTitulo Titulo(const QString& nosso, double pago, double juros, double documento,
                  const QString& tipo = QStringLiteral("Retorno Liquidado"))
{
    R::TTitulo t;
    t.NossoNumero = nosso;
    t.Tipo = tipo;
    // The two descriptions use different separators on purpose for the status tests: a spaced en
    // dash here and a bare hyphen for any other kind. Only the first form has its code cut off
    // when the status is stored.
    t.Descricao = tipo == QLatin1String("Retorno Liquidado") ? QString::fromUtf8("06 – Liquidação")
                                                             : QStringLiteral("02-Entrada Confirmada");
    t.DataOcorrencia = kPago;
    t.DataCredito = rtl::IncDay(kPago, 1);
    t.ValorDocumento = Currency(documento);
    t.ValorPago = Currency(pago);
    t.ValorRecebido = Currency(pago);
    t.ValorMoraJuros = Currency(juros);
    return t;
}

TEST(BoletoRetornoRules, StatusAndSettlementKinds)
{
    // The code is dropped only before a spaced en dash. With a bare hyphen the text stays whole,
    // code included.
    EXPECT_EQ(R::StatusText(QString::fromUtf8("06 – Liquidação")), QString::fromUtf8("Liquidação"));
    EXPECT_EQ(R::StatusText(QString::fromUtf8("06-Liquidação normal")), QString::fromUtf8("06-Liquidação normal"));
    // Settlement is decided by the kind's text, and the variants with a suffix count as well. A
    // confirmed registration does not, so it must move no money.
    EXPECT_TRUE(R::IsSettlement("Retorno Liquidado Em Cartorio"));
    EXPECT_TRUE(R::IsSettlement("Retorno Liquidado Sem Registro"));
    EXPECT_FALSE(R::IsSettlement("Retorno Registro Confirmado"));
}

// The tests share one pattern: Boleto creates a boleto with its open instalments, R::Import
// applies titles to an account, and Parcela and Creditos turn the resulting rows into short
// strings that show a wrong cent, date or invoice at once.
class BoletoRetornoDb : public ::testing::Test {
protected:
    TFinanceStation st;
    R::TAmbiente amb;

    void SetUp() override
    {
        amb.Usuario = 1;
        // Account 1 is the Bradesco one. Its branch 1234 and account 0012345 are what the return
        // files further down are compared with, so changing them here breaks those tests.
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_CODCEDENTE, BOLETO_CONVENIO) VALUES (1, 1, 237, 'CC', '1234', '5', '0012345', '6', 1058, '1', '1', "
            "'PADARIA SAO JOAO LTDA', '11222333000181', 'BANCO BRADESCO', '09', 100, '4567890', '')");
        // Account 2 belongs to another bank, 748, and serves the check-digit test and the test of
        // equal boleto numbers on two accounts.
        st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, "
                "CONTA, DIGITO2, "
                "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO) VALUES (2, 1, 748, 'CC', '0101', "
                "'1', '55555', "
                "'2', 1058, '1', '1', 'PADARIA', '11222333000181', 'BANCO SICREDI')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'MARIA')");
    }
    // A boleto of `valor` on the account over instalments of `parcelas` each.
    void Boleto(int codigo, int conta, qint64 nosso, double valor, const QList<std::pair<int, double>>& parcelas)
    {
        // The boleto counts as already sent and has no status yet, so a status found later can
        // only come from an import.
        st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, COD_CONTAS_EMPRESA, COD_EMPRESA, BOLETO_NOSSONUMERO, "
                "BOLETO_VLDOCUMENTO, "
                "BOLETO_REMESSA) VALUES (?, ?, 1, ?, ?, 'S')",
                {codigo, conta, nosso, valor});
        // The invoice number is 500 plus the instalment's key, so instalment 4 has invoice 504;
        // the expected credits rely on this. Each row is tied to the boleto by key and also by
        // account and number.
        for (const auto& [rec, v] : parcelas)
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NOTA_FISCAL, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                    "DT_VENCIMENTO, BOLETO_CODIGO, COD_CONTA_BOLETO, REC_NRBOLETO) VALUES (?, 1, ?, ?, ?, 'N', "
                    "'2025-03-10', ?, ?, ?)",
                    {rec, 500 + rec, v, v, codigo, conta, nosso});
    }
    // REC_CODIGO: juros, recebido, desconto, BO_RECEBIDA, DT_PGTO
    QString Parcela(int rec)
    {
        // Amounts that are NULL read as 0.00 and a missing payment date as a dash. BO_RECEBIDA has
        // no such default: a NULL there makes the whole expression NULL and the result an empty
        // string.
        return st
            .Value(
                "SELECT CAST(COALESCE(VL_JUROS, 0) AS NUMERIC(12,2)) || '|' || CAST(COALESCE(VL_REC_BOLETO, 0) AS "
                "NUMERIC(12,2)) || '|' || CAST(COALESCE(VL_DESCONTO, 0) AS NUMERIC(12,2)) || '|' || BO_RECEBIDA || '|' "
                "|| COALESCE(CAST(CAST(DT_PGTO AS DATE) AS VARCHAR(10)), '-') FROM RECEBER WHERE REC_CODIGO = ?",
                {rec})
            .toString();
    }
    QString Creditos()
    {
        // One entry per credit, as description=amount@client/invoice, sorted by description so the
        // order of insertion does not matter. Rows marked as excluded are listed too, and an empty
        // table gives an empty string.
        return st
            .Value("SELECT LIST(DESCRICAO || '=' || CAST(CREDITO AS NUMERIC(12,2)) || '@' || COD_CLIENTE || '/' || "
                   "NOTA_FISCAL, ';') FROM (SELECT * FROM CAIXA_BANCO ORDER BY DESCRICAO)")
            .toString();
    }
};

TEST_F(BoletoRetornoDb, SettlesPaidBoletosInCentsAndCreditsTheBank)
{
    Boleto(1, 1, 101, 100, {{1, 100}});         // paid with interest
    Boleto(2, 1, 102, 100, {{2, 50}, {3, 50}}); // two instalments, interest spread
    Boleto(3, 1, 103, 90, {{4, 50}, {5, 50}});  // joined with a discount
    Boleto(4, 1, 104, 80, {{6, 80}});           // registration only
    // The first title has leading zeros and the others none; both forms must find the boleto whose
    // number is stored as an integer.
    const R::TResultado r =
        R::Import(st.Db(), 1, "CB110301",
                  {Titulo("00000000101", 102, 2, 100), Titulo("102", 103, 3, 100), Titulo("103", 90, 0, 90),
                   Titulo("104", 0, 0, 80, "Retorno Registro Confirmado")},
                  amb);
    // The count is of titles, not of instalments: three titles settle five instalments here.
    EXPECT_EQ(r.Liquidados, 3);
    EXPECT_EQ(Parcela(1), "2.00|102.00|0.00|S|2025-03-11");
    // Interest of 3.00 is shared over two instalments of 50, giving 1.50 each, and 51.50 + 51.50
    // makes up the 103.00 paid.
    EXPECT_EQ(Parcela(2), "1.50|51.50|0.00|S|2025-03-11");
    EXPECT_EQ(Parcela(3), "1.50|51.50|0.00|S|2025-03-11");
    // Instalments of 100 in total were joined in a boleto of 90, so 10.00 is discount. The shares
    // are uneven but exact to the cent: 5.56 + 4.44 = 10.00 and 44.44 + 45.56 = 90.00.
    EXPECT_EQ(Parcela(4), "0.00|44.44|5.56|S|2025-03-11");
    EXPECT_EQ(Parcela(5), "0.00|45.56|4.44|S|2025-03-11");
    EXPECT_EQ(Parcela(6), "0.00|0.00|0.00|N|-");
    // Each title gives a single credit for the full amount paid, even over several instalments,
    // and it carries the invoice of the first one: 502 for instalments 2 and 3, 504 for 4 and 5.
    EXPECT_EQ(Creditos(),
              QString::fromUtf8("BOLETO Nº101=102.00@1/501;BOLETO Nº102=103.00@1/502;BOLETO Nº103=90.00@1/504"));
    // The fourth status keeps its code because its description has a bare hyphen.
    EXPECT_EQ(
        st.Value("SELECT LIST(BOLETO_STATUS, ';') FROM (SELECT * FROM CAD_BOLETO ORDER BY BOLETO_CODIGO)").toString(),
        QString::fromUtf8("Liquidação;Liquidação;Liquidação;02-Entrada Confirmada"));
    // All six instalments carry the file's name, including the one that was only registered: the
    // name records that the file mentioned the row, not that the row was paid.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE ARQUIVORETORNO = 'CB110301'").toInt(), 6);
    // One settlement key per title, on its instalments and on its credit.
    EXPECT_EQ(st.Value("SELECT COUNT(DISTINCT RECTO_CODIGO) FROM RECEBER WHERE REC_CODIGO IN (2, 3)").toInt(), 1);
    // The join yields one row per settled instalment: 1 + 2 + 2 = 5 over three credits. A key
    // missing on either side would lower the number, and a key shared between titles would raise
    // it.
    EXPECT_EQ(
        st.Value("SELECT COUNT(*) FROM CAIXA_BANCO cb JOIN RECEBER r ON r.RECTO_CODIGO = cb.RECTO_CODIGO").toInt(), 5);
    EXPECT_EQ(st.Value("SELECT FORMA_DEPOSITO || NF FROM CAIXA_BANCO WHERE CREDITO = 102").toString(), "BOLETO101");
    // The report is meant for reading: decimal comma, day first in dates, and the full description
    // with its code, unlike the stored status.
    EXPECT_TRUE(r.Relatorio.contains(QString::fromUtf8("JUROS:2,00")));
    EXPECT_TRUE(r.Relatorio.contains(QString::fromUtf8("SITUAÇÃO:06 – Liquidação")));
    EXPECT_TRUE(r.Relatorio.contains("DATA PAGAMENTO:11/03/2025"));
    EXPECT_TRUE(r.Relatorio.contains("VALOR BOLETO:100,00"));
}

TEST_F(BoletoRetornoDb, ClosedSalesComeBeforeQuotes)
{
    // A joined 90,00 over a quote's instalment (1) and a closed sale's (2): the closed sale is the
    // first share of the discount, the quote the last.
    Boleto(1, 1, 101, 90, {{1, 50}, {2, 50}});
    // The sales are tied to the instalments by invoice, 501 for instalment 1 and 502 for
    // instalment 2.
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO) VALUES (501, 'S')");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, BO_ORCAMENTO) VALUES (502, 'N')");
    R::Import(st.Db(), 1, "CB1", {Titulo("101", 90, 0, 90)}, amb);
    // By key alone instalment 1 would come first and take the 5.56. The swap between the two
    // results is what proves that the kind of sale decides the order.
    EXPECT_EQ(Parcela(2), "0.00|44.44|5.56|S|2025-03-11");
    EXPECT_EQ(Parcela(1), "0.00|45.56|4.44|S|2025-03-11");
}

TEST_F(BoletoRetornoDb, TheContainerBusinessFindsNegatedNumbersAndItsOwnHandTypedOnes)
{
    Boleto(1, 1, -102, 100, {{1, 100}}); // a split-off waste boleto
    // This instalment has no row in CAD_BOLETO behind it. Only the account and the hand-typed
    // number 103 can lead a title to it.
    st.Exec(
        "INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NOTA_FISCAL, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
        "DT_VENCIMENTO, "
        "COD_CONTA_BOLETO, BOLETO_CODIGOMANUAL, COD_SETOR) VALUES (2, 1, 502, 100, 100, 'N', '2025-03-10', 1, 103, 5)");
    // The same kind of row as the one before, but in sector -14, the only sector whose hand-typed
    // numbers count once the line of business is set below.
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, NOTA_FISCAL, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
            "DT_VENCIMENTO, "
            "COD_CONTA_BOLETO, BOLETO_CODIGOMANUAL, COD_SETOR) VALUES (3, 1, 503, 100, 100, 'N', '2025-03-10', 1, 104, "
            "-14)");
    const QList<R::TTitulo> titulos = {Titulo("102", 100, 0, 100), Titulo("103", 100, 0, 100),
                                       Titulo("104", 100, 0, 100)};

    // Another line of business: the negated number is no key, every hand-typed number is.
    R::Import(st.Db(), 1, "CB1", titulos, amb);
    EXPECT_EQ(Parcela(1), "0.00|0.00|0.00|N|-");
    EXPECT_EQ(Parcela(2), "0.00|100.00|0.00|S|2025-03-11");
    // Reopens the instalments and clears the file name and settlement key, so that the next import
    // meets unpaid rows and not settlements of the first one. The credits go as well, or Creditos
    // would mix both runs.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'N', VL_REC_BOLETO = 0, DT_PGTO = NULL, ARQUIVORETORNO = NULL, "
            "RECTO_CODIGO = NULL");
    st.Exec("DELETE FROM CAIXA_BANCO");

    // The line of business alone changes the lookup; titles, account and rows are the same as in
    // the first import.
    amb.Ramo = QString::fromUtf8("CAÇAMBAS");
    R::Import(st.Db(), 1, "CB2", titulos, amb);
    EXPECT_EQ(Parcela(1), "0.00|100.00|0.00|S|2025-03-11");
    // Boleto 1 got no status in the first import, since its number is stored as -102, so this
    // value comes from the second.
    EXPECT_EQ(st.Value("SELECT BOLETO_STATUS FROM CAD_BOLETO").toString(), QString::fromUtf8("Liquidação"));
    EXPECT_EQ(Parcela(2), "0.00|0.00|0.00|N|-"); // hand-typed, but not of the sector -14
    EXPECT_EQ(Parcela(3), "0.00|100.00|0.00|S|2025-03-11");
    // The credit shows the number as the bank sent it, 102, without the stored minus sign. Title
    // 103 found no instalment of its own and left no credit.
    EXPECT_EQ(Creditos(), QString::fromUtf8("BOLETO Nº102=100.00@1/501;BOLETO Nº104=100.00@1/503"));
}

TEST_F(BoletoRetornoDb, SicrediPostsWithoutCheckDigitAndLongNumbersAreNotSettled)
{
    // The stored number is 25100001, while the title below brings 251000017, the same number
    // followed by a check digit 7.
    Boleto(1, 2, 25100001, 100, {{1, 100}});
    // The number equals the first nine of the ten digits in the long title below, so any trimming
    // of that title would settle this boleto by mistake.
    Boleto(2, 1, 123456789, 100, {{2, 100}});
    const R::TResultado r = R::Import(st.Db(), 2, "S1", {Titulo("251000017", 100, 0, 100)}, amb);
    EXPECT_EQ(Parcela(1), "0.00|100.00|0.00|S|2025-03-11");
    EXPECT_EQ(Creditos(), QString::fromUtf8("BOLETO Nº25100001=100.00@1/501"));
    // Ten significant digits: reported, never settled, and no other boleto marked (123456789 is
    // another boleto than 1234567890).
    const R::TResultado longo = R::Import(st.Db(), 1, "L1", {Titulo("0001234567890", 100, 0, 100)}, amb);
    // Being in the report and being settled are separate: the title is listed with its number as
    // received, while the count stays at zero.
    EXPECT_EQ(longo.Liquidados, 0);
    EXPECT_TRUE(longo.Relatorio.contains("BOLETO:0001234567890"));
    EXPECT_EQ(Parcela(2), "0.00|0.00|0.00|N|-");
    EXPECT_TRUE(st.Value("SELECT ARQUIVORETORNO FROM RECEBER WHERE REC_CODIGO = 2").isNull());
    EXPECT_TRUE(st.Value("SELECT BOLETO_STATUS FROM CAD_BOLETO WHERE BOLETO_CODIGO = 2").isNull());
}

TEST_F(BoletoRetornoDb, ReimportKeepsAmountsAndOnePostingAndSkipsOtherSettlements)
{
    Boleto(1, 1, 101, 100, {{1, 100}});
    Boleto(2, 1, 102, 100, {{2, 50}, {3, 50}});
    Boleto(3, 1, 103, 100, {{4, 100}});
    Boleto(4, 1, 104, 100, {{5, 100}});
    // Instalment 4 was already paid in cash on another day. The return must neither overwrite that
    // payment nor credit the bank for it.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S', VL_REC_DINHEIRO = 100, DT_PGTO = '2025-03-05' WHERE REC_CODIGO = "
            "4"); // counter
    // Instalment 5 is marked as excluded by a user. It is still open, so only this mark keeps the
    // import from settling it.
    st.Exec("UPDATE RECEBER SET USUARIO_EXCLUIU = 1 WHERE REC_CODIGO = 5");
    const QList<R::TTitulo> titulos = {Titulo("101", 102, 2, 100), Titulo("102", 100, 0, 100),
                                       Titulo("103", 100, 0, 100), Titulo("104", 100, 0, 100)};
    // The second pass repeats the same file name and titles. Rows settled by this very file count
    // as settled again, so the total stays 2 and is not 0, but amounts and credits must not
    // double.
    for (int vez = 0; vez < 2; ++vez) {
        const R::TResultado r = R::Import(st.Db(), 1, "CB1", titulos, amb);
        EXPECT_EQ(r.Liquidados, 2) << vez;
        // The number in this line is the instalment's key, not the boleto's 103. The excluded
        // instalment is reported with the same words.
        EXPECT_TRUE(r.Relatorio.contains(QString::fromUtf8("PARCELA JÁ RECEBIDA:4"))) << vez;
        EXPECT_TRUE(r.Relatorio.contains(QString::fromUtf8("PARCELA JÁ RECEBIDA:5"))) << vez;
        EXPECT_EQ(Parcela(1), "2.00|102.00|0.00|S|2025-03-11") << vez;
        EXPECT_EQ(Parcela(2), "0.00|50.00|0.00|S|2025-03-11") << vez;
        EXPECT_EQ(Creditos(), QString::fromUtf8("BOLETO Nº101=102.00@1/501;BOLETO Nº102=100.00@1/502")) << vez;
    }
    // The cash amount and the paid flag from the counter are unchanged after both passes.
    EXPECT_EQ(
        st.Value("SELECT CAST(VL_REC_DINHEIRO AS INTEGER) || BO_RECEBIDA FROM RECEBER WHERE REC_CODIGO = 4").toString(),
        "100S");
    EXPECT_EQ(st.Value("SELECT COALESCE(BO_RECEBIDA, 'N') FROM RECEBER WHERE REC_CODIGO = 5").toString(), "N");
}

TEST_F(BoletoRetornoDb, AFaultAtTheThirdPostingKeepsNothingOfTheFile)
{
    Boleto(1, 1, 101, 100, {{1, 100}});
    Boleto(2, 1, 102, 100, {{2, 100}});
    Boleto(3, 1, 103, 77, {{3, 77}});
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // Only the third title is worth 77, so the exception comes after two titles have already been
    // posted.
    st.Db().ExecDirect("CREATE TRIGGER T_TESTE FOR CAIXA_BANCO BEFORE INSERT AS BEGIN "
                       "IF (NEW.CREDITO = 77) THEN EXCEPTION E_TESTE; END");
    EXPECT_TRUE(Refusal([&] {
                    R::Import(st.Db(), 1, "CB1",
                              {Titulo("101", 100, 0, 100), Titulo("102", 100, 0, 100), Titulo("103", 77, 0, 77)}, amb);
                }).contains(QString::fromUtf8("falha forçada")));
    // Paid flags, file names, statuses and credits must all be absent, also for the two good
    // titles. This holds only if the whole file runs in one transaction.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BO_RECEBIDA = 'S' OR ARQUIVORETORNO IS NOT NULL").toInt(),
              0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO WHERE BOLETO_STATUS IS NOT NULL").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 0);
}

TEST_F(BoletoRetornoDb, AFileWhoseCreditFallsInsideTheAccountsLockIsRefusedWhole)
{
    Boleto(1, 1, 101, 100, {{1, 100}});
    // The lock runs to the end of the month, so both the payment day, 11 March, and the credit
    // day, 12 March, fall inside it.
    st.Exec("UPDATE CONTAS_EMPRESAS SET DT_BLOQUEIO = '2025-03-31' WHERE COD_CONTAS_EMPRESA = 1");
    // The lock is reported with its last day, and the settlement is dropped together with the
    // credit: an instalment paid without its bank entry would leave the books apart.
    EXPECT_EQ(Refusal([&] { R::Import(st.Db(), 1, "CB1", {Titulo("101", 100, 0, 100)}, amb); }),
              QString::fromUtf8("Impossível salvar. Conta bloqueada até dia 31/03/2025!"));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BO_RECEBIDA = 'S' OR ARQUIVORETORNO IS NOT NULL").toInt(),
              0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 0);
}

TEST_F(BoletoRetornoDb, TwoStationsImportingTheSameFileSettleOnce)
{
    Boleto(1, 1, 101, 100, {{1, 100}});
    const QList<R::TTitulo> titulos = {Titulo("101", 100, 0, 100)};
    QString erroOutra;
    std::unique_ptr<QThread> outra;
    // The hook is set on a copy. The second import uses amb, which has no hook, so it does not
    // start a further thread.
    R::TAmbiente a = amb;
    a.AntesDoLancamento = [&](int) {
        // The file has a single title for a reason: if the hook ran again, reset would destroy a
        // QThread that may still be running, which Qt treats as fatal.
        outra.reset(QThread::create([&] {
            TDatabase db;
            db.Params = st.db->Params();
            // The second import has its own connection, opened inside the thread. Refusal turns
            // its outcome into text, which is empty when the import goes through.
            erroOutra = Refusal([&] { R::Import(db, 1, "CB1", titulos, amb); });
        }));
        outra->start();
        // Gives the second import time to reach the rows while the first is still open. Waiting
        // here for the thread to end could hang, as it may itself be waiting for the first import
        // to finish.
        QThread::msleep(400);
    };
    R::Import(st.Db(), 1, "CB1", titulos, a);
    // The thread writes erroOutra by reference, so it must have ended before the text is read and
    // before the captured locals go away.
    outra->wait();
    // The wording of the refusal is left open; what counts is that the second import fails instead
    // of posting a second credit.
    EXPECT_FALSE(erroOutra.isEmpty());
    EXPECT_EQ(Creditos(), QString::fromUtf8("BOLETO Nº101=100.00@1/501"));
    EXPECT_EQ(Parcela(1), "0.00|100.00|0.00|S|2025-03-11");
}

TEST_F(BoletoRetornoDb, TheConsoleUndoOfAReturnSettlementExcludesItsCredit)
{
    Boleto(1, 1, 101, 100, {{1, 100}});
    R::Import(st.Db(), 1, "CB1", {Titulo("101", 102, 2, 100)}, amb);
    // The undo belongs to the receivables console, not to the return module. It finds the credit
    // of a settlement that it did not make itself, so the import has to leave the links it looks
    // for.
    ReceberDesfazerRules::UndoSettlements(*st.dados, {{1, true, false}},
                                          ReceberDesfazerRules::TOperador{1, 1, rtl::EncodeDate(2025, 3, 12)});
    // The count leaves out rows marked with a user in USUARIO_EXCLUIU. The credit is excluded by
    // that mark, so a check that no row exists would ask for something else.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE USUARIO_EXCLUIU IS NULL").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COALESCE(BO_RECEBIDA, 'N') FROM RECEBER WHERE REC_CODIGO = 1").toString(), "N");
}

// A Bradesco CNAB 400 return, end to end: the report, the ".bak" name, and a refused file or a
// failed posting that keeps the file's name and writes no report.
TEST_F(BoletoRetornoDb, ReadsABradescoFileWritesTheReportAndRenamesIt)
{
    Boleto(1, 1, 101, 100, {{1, 100}});
    QTemporaryDir pasta;
    const QString h = bradescoretorno::Header();
    const QString arquivo = pasta.path() + "/cb110301.ret";
    // Rewrites the same path each time with CRLF line ends in Latin-1, so every character takes
    // one byte and columns match byte positions. The ASSERT leaves only the lambda on failure, not
    // the test.
    auto escreve = [&](const QStringList& linhas) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join("\r\n") + "\r\n").toLatin1());
    };
    // Another issuer's file is refused: nothing settled, no report, the name kept.
    escreve(bradescoretorno::Arquivo400({bradescoretorno::Detalhe("00000000101", "0000000010000", 2)},
                                        bradescoretorno::Put(h, 27, "00000000000009999999")));
    rvd::TRvdBoleto comp;
    // Any refusal is enough here; the exact wording for each kind of damage is checked in the
    // table of damaged files below.
    EXPECT_FALSE(Refusal([&] { R::ImportFile(st.Db(), comp, arquivo, 1, pasta.path(), amb); }).isEmpty());
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_FALSE(QFile::exists(pasta.path() + "/RETORNO.TXT"));
    EXPECT_EQ(Parcela(1), "0.00|0.00|0.00|N|-");

    // A fault at the third title's posting: nothing of the file stays, it keeps its name, no report.
    Boleto(2, 1, 102, 100, {{2, 100}});
    Boleto(3, 1, 103, 77, {{3, 77}});
    // From here on a credit of exactly 77 fails. The trigger stays to the end of the test, but the
    // last file has no such amount.
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    st.Db().ExecDirect("CREATE TRIGGER T_TESTE FOR CAIXA_BANCO BEFORE INSERT AS BEGIN "
                       "IF (NEW.CREDITO = 77) THEN EXCEPTION E_TESTE; END");
    // The amount field counts cents, so 0000000010000 is 100,00 and 0000000007700 is 77,00. The
    // last argument is the record's place in the file, starting at 2 because the header is record
    // 1.
    escreve(bradescoretorno::Arquivo400({bradescoretorno::Detalhe("00000000101", "0000000010000", 2),
                                         bradescoretorno::Detalhe("00000000102", "0000000010000", 3),
                                         bradescoretorno::Detalhe("00000000103", "0000000007700", 4)}));
    rvd::TRvdBoleto falho;
    EXPECT_TRUE(Refusal([&] {
                    R::ImportFile(st.Db(), falho, arquivo, 1, pasta.path(), amb);
                }).contains(QString::fromUtf8("falha forçada")));
    // The file keeps its name after a failed posting, so the user can import it again once the
    // cause is gone.
    EXPECT_TRUE(QFile::exists(arquivo));
    EXPECT_FALSE(QFile::exists(pasta.path() + "/RETORNO.TXT"));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE BO_RECEBIDA = 'S' OR ARQUIVORETORNO IS NOT NULL").toInt(),
              0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO WHERE BOLETO_STATUS IS NOT NULL").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 0);

    // The same path now holds one good title. Neither of the failed attempts may have left
    // anything that stops it.
    escreve(bradescoretorno::Arquivo400({bradescoretorno::Detalhe("00000000101", "0000000010000", 2)}));
    rvd::TRvdBoleto outro;
    const QString erro = Refusal([&] { R::ImportFile(st.Db(), outro, arquivo, 1, pasta.path(), amb); });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(Parcela(1), "0.00|100.00|0.00|S|2025-03-11");
    // The name stored on the row is the file's base name in capitals without its extension:
    // cb110301.ret becomes CB110301.
    EXPECT_EQ(st.Value("SELECT ARQUIVORETORNO FROM RECEBER WHERE REC_CODIGO = 1").toString(), "CB110301");
    EXPECT_FALSE(QFile::exists(arquivo));
    // On disk only the extension changes, and the lower-case name stays.
    EXPECT_TRUE(QFile::exists(pasta.path() + "/cb110301.bak"));
    // The report goes to the folder passed to ImportFile, which in this test is also the folder of
    // the return file.
    QFile rel(pasta.path() + "/RETORNO.TXT");
    ASSERT_TRUE(rel.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(rel.readAll());
    EXPECT_TRUE(texto.contains("VALOR BAIXADO:100,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("BANCO:BANCO BRADESCO")) << texto.toStdString();
}

// Return files written from the public CNAB layouts, end to end: the right file settles exactly
// its instalments with their credits; a damaged or foreign one settles nothing, changes no row,
// names its cause and keeps its name.
class BoletoRetornoArquivo : public BoletoRetornoDb {
protected:
    QTemporaryDir pasta;
    QString arquivo;

    // The base set-up must run first, because the boletos inserted next refer to its account and
    // client.
    void SetUp() override
    {
        BoletoRetornoDb::SetUp();
        Boleto(1, 1, 101, 100, {{1, 100}});
        Boleto(2, 1, 102, 100, {{2, 100}});
        arquivo = pasta.path() + "/cb110301.ret";
    }
    // Writes the lines over the same path and imports them with a new component. The result is the
    // refusal's text, and an empty string means that the file was accepted.
    QString Importa(const QStringList& linhas)
    {
        EXPECT_TRUE(bradescoretorno::Write(arquivo, linhas));
        rvd::TRvdBoleto comp;
        return Refusal([&] { R::ImportFile(st.Db(), comp, arquivo, 1, pasta.path(), amb); });
    }
    // A snapshot of what an import may change: flag, interest, amount, file name and payment date
    // of the instalments, then the boleto statuses and the number of credits, parted by #. Columns
    // that may be NULL get a default, since a single NULL would blank the whole string. It is
    // compared with an earlier snapshot, not with a literal.
    QString Linhas()
    {
        return st
            .Value("SELECT (SELECT LIST(REC_CODIGO || ':' || COALESCE(BO_RECEBIDA, '') || COALESCE(CAST(VL_JUROS AS "
                   "VARCHAR(20)), '') || COALESCE(CAST(VL_REC_BOLETO AS VARCHAR(20)), '') || COALESCE(ARQUIVORETORNO, "
                   "'') || "
                   "COALESCE(CAST(DT_PGTO AS VARCHAR(30)), ''), ';') FROM RECEBER) || '#' || (SELECT "
                   "COALESCE(LIST(BOLETO_STATUS), "
                   "'') FROM CAD_BOLETO) || '#' || (SELECT COUNT(*) FROM CAIXA_BANCO) FROM RDB$DATABASE")
            .toString();
    }
};

TEST_F(BoletoRetornoArquivo, TheRightFilesSettleExactlyTheirInstalmentsWithTheirCredits)
{
    namespace B = bradescoretorno;
    // The same two payments in both layouts. With 400 columns one detail holds a title; with 240 a
    // segment T brings the number and the U after it the amount, in cents over 15 digits.
    const QStringList certos[] = {
        B::Arquivo400({B::Detalhe("00000000101", "0000000010000", 2), B::Detalhe("00000000102", "0000000010000", 3)}),
        B::Arquivo240({B::SegmentoT("00000000101"), B::SegmentoU("000000000010000"), B::SegmentoT("00000000102"),
                       B::SegmentoU("000000000010000")}),
    };
    for (const QStringList& certo : certos) {
        // The length of the first line, 400 or 240, tells in a failure message which layout was
        // being read.
        SCOPED_TRACE(certo.first().size());
        const QString erro = Importa(certo);
        ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
        EXPECT_EQ(Parcela(1), "0.00|100.00|0.00|S|2025-03-11");
        EXPECT_EQ(Parcela(2), "0.00|100.00|0.00|S|2025-03-11");
        EXPECT_EQ(Creditos(), QString::fromUtf8("BOLETO Nº101=100.00@1/501;BOLETO Nº102=100.00@1/502"));
        EXPECT_EQ(
            st.Value("SELECT COUNT(*) FROM CAIXA_BANCO WHERE CAST(DT_CAIXA_BANCO AS DATE) = '2025-03-11'").toInt(), 2);
        // In the second round a file with this name is already there from the first, and the
        // import must go through all the same.
        EXPECT_TRUE(QFile::exists(pasta.path() + "/cb110301.bak"));
        // Puts both instalments back to open so the second layout has to settle them by itself.
        // Without this it would be a repeat import of a file with the same name, and the checks
        // could pass on rows left by the first.
        st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'N', VL_REC_BOLETO = 0, DT_PGTO = NULL, ARQUIVORETORNO = NULL, "
                "RECTO_CODIGO = NULL");
        st.Exec("DELETE FROM CAIXA_BANCO");
    }
}

TEST_F(BoletoRetornoArquivo, DamagedOrForeignFilesSettleNothingAndSayWhy)
{
    namespace B = bradescoretorno;
    using B::Put;
    const QString d101 = B::Detalhe("00000000101", "0000000010000", 2);
    const QString d102 = B::Detalhe("00000000102", "0000000010000", 3);
    const auto f400 = [&](const QString& h, const QString& a, const QString& b) { return B::Arquivo400({a, b}, h); };
    const QString t101 = B::SegmentoT("00000000101"), u = B::SegmentoU("000000000010000");
    const QString t102 = B::SegmentoT("00000000102");
    // Eight lines: file header, lot header, T, U, T, U, lot trailer and file trailer. The indexes
    // and line numbers of the 240 cases are taken from this order.
    const QStringList certo240 = B::Arquivo240({t101, u, t102, u});
    const auto mudado = [](QStringList l, int i, int col, const QString& t) {
        l[i] = Put(l[i], col, t);
        return l;
    };
    QStringList semTrailer400 = f400(B::Header(), d101, d102);
    semTrailer400.removeLast();
    QStringList semTrailer240 = certo240;
    semTrailer240.removeLast();
    // Most faults sit in the second title or in a trailer, after a title that is fine by itself,
    // so an import that settled line by line and kept the result would be caught. The trailer
    // cases check totals against the content: two titles of 100,00 make 200,00 where the trailer
    // says 100,00; a lot header, four segments and a lot trailer make 6 records, not 5; the file
    // has 8 lines, not 9.
    const struct {
        const char* nome;
        QStringList linhas;
        // A part of the expected message, with line and columns counted from 1. It is compared as
        // UTF-8, since the texts have accents.
        const char* causa;
    } casos[] = {
        {"400: another account's company code in the header",
         f400(Put(B::Header(), 27, "00000000000009999999"), d101, d102),
         "linha 1, colunas 27 a 46: Código da Empresa do arquivo inválido"},
        {"400: another account in a later detail", f400(B::Header(), d101, Put(d102, 30, "0054321")),
         "linha 3, colunas 26 a 36: Agencia: 1234 \\ Conta: 0054321 do arquivo não correspondem"},
        {"400: a blank CNPJ", f400(B::Header(), d101, Put(d102, 4, QString(14, ' '))),
         "linha 3, colunas 4 a 17: CNPJ\\CPF do Cedente em branco"},
        {"400: a blank payment date", f400(B::Header(), d101, Put(d102, 111, "      ")),
         "linha 3, colunas 111 a 116: título liquidado sem data de pagamento válida"},
        {"400: an impossible payment date", f400(B::Header(), d101, Put(d102, 111, "311325")),
         "linha 3, colunas 111 a 116: título liquidado sem data de pagamento válida (\"311325\")"},
        {"400: a blank credit date", f400(B::Header(), d101, Put(d102, 296, "000000")),
         "linha 3, colunas 296 a 301: título liquidado sem data de crédito válida"},
        {"400: a blank inside the amount paid", f400(B::Header(), d101, Put(d102, 254, "00000000102 0")),
         "linha 3, colunas 254 a 266: valor \"00000000102 0\" não numérico"},
        {"400: a letter inside the boleto number", f400(B::Header(), d101, Put(d102, 71, "000000001O1")),
         "linha 3, colunas 71 a 81: nosso número \"000000001O1\" não numérico"},
        {"400: no trailer", semTrailer400, "linha 3, colunas 1 a 1: o arquivo não termina com o registro trailer"},
        {"400: a trailer whose sequence disagrees", mudado(f400(B::Header(), d101, d102), 3, 395, "000005"),
         "linha 4, colunas 395 a 400: número sequencial 5, esperado 4"},
        {"400: a trailer whose count of settlements disagrees", mudado(f400(B::Header(), d101, d102), 3, 87, "00001"),
         "linha 4, colunas 87 a 91: o trailer conta 1 título(s) de ocorrência 06, o arquivo tem 2"},
        {"400: a trailer whose sum of settlements disagrees",
         mudado(f400(B::Header(), d101, d102), 3, 92, "000000010000"),
         "linha 4, colunas 92 a 103: o trailer soma 100,00 nos títulos de ocorrência 06, o arquivo soma 200,00"},
        {"400: a trailer that counts an entry the file lacks", mudado(f400(B::Header(), d101, d102), 3, 58, "00001"),
         "linha 4, colunas 58 a 62: o trailer conta 1 título(s) de ocorrência 02, o arquivo tem 0"},
        {"240: another account in the header", mudado(certo240, 0, 59, "000000054321"),
         "linha 1, colunas 53 a 70: Agencia: 01234 \\ Conta: 000000054321 do arquivo não correspondem"},
        {"240: another account in a later title", mudado(certo240, 4, 18, "09999"),
         "linha 5, colunas 18 a 35: Agencia: 09999 \\ Conta: 000000012345 do arquivo não correspondem"},
        {"240: a blank CNPJ", mudado(certo240, 0, 19, QString(14, ' ')),
         "linha 1, colunas 19 a 32: CNPJ\\CPF do Cedente em branco"},
        {"240: another agreement", mudado(certo240, 1, 34, "00000000000000000077"),
         "linha 2, colunas 34 a 53: Convênio 77 do arquivo não corresponde ao do Cedente (nenhum)"},
        {"240: a segment Y after the U", B::Arquivo240({t101, u, Put(u, 14, "Y"), t102, u}),
         "linha 5, colunas 14 a 14: segmento \"Y\" desconhecido"},
        {"240: a second U", B::Arquivo240({t101, u, u, t102, u}),
         "linha 5, colunas 14 a 14: segmento U sem o seu segmento T"},
        {"240: an unknown segment", B::Arquivo240({t101, u, Put(u, 14, "K"), t102, u}),
         "linha 5, colunas 14 a 14: segmento \"K\" desconhecido"},
        {"240: a T without its U", B::Arquivo240({t101, t102, u}),
         "linha 4, colunas 14 a 14: esperado o segmento U do segmento T da linha 3"},
        {"240: a blank payment date", B::Arquivo240({t101, u, t102, B::SegmentoU("000000000010000", "        ")}),
         "linha 6, colunas 138 a 145: título liquidado sem data de pagamento válida"},
        {"240: an impossible credit date",
         B::Arquivo240({t101, u, t102, B::SegmentoU("000000000010000", "11032025", "31132025")}),
         "linha 6, colunas 146 a 153: título liquidado sem data de crédito válida (\"31132025\")"},
        {"240: a blank inside the amount paid", B::Arquivo240({t101, u, t102, Put(u, 78, "000000000010 00")}),
         "linha 6, colunas 78 a 92: valor \"000000000010 00\" não numérico"},
        {"240: no trailer", semTrailer240, "linha 7, colunas 8 a 8: o arquivo não termina com o trailer de arquivo"},
        {"240: a lot trailer whose count disagrees", mudado(certo240, 6, 18, "000005"),
         "linha 7, colunas 18 a 23: o trailer do lote conta 5 registros, o lote tem 6"},
        {"240: a file trailer whose count disagrees", mudado(certo240, 7, 24, "000009"),
         "linha 8, colunas 24 a 29: o trailer conta 9 registros, o arquivo tem 8"},
    };
    // Taken once before the loop. A refused file changes nothing, so all cases can share the same
    // rows, and a case that did slip through would make the later ones fail as well.
    const QString antes = Linhas();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString erro = Importa(c.linhas);
        // The common prefix shows that the file itself was refused. A database error or some other
        // failure would not pass as a proper refusal.
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8("Arquivo de retorno inválido: "))) << erro.toStdString();
        // Only a fragment is looked for, so the message may say more, such as the value found in
        // the field.
        EXPECT_TRUE(erro.contains(QString::fromUtf8(c.causa))) << erro.toStdString();
        EXPECT_EQ(Linhas(), antes);
        EXPECT_TRUE(QFile::exists(arquivo));
        // Neither the renamed file nor the report may appear. The folder serves all the cases, so
        // either of them would also betray an earlier case that was accepted.
        EXPECT_FALSE(QFile::exists(pasta.path() + "/cb110301.bak"));
        EXPECT_FALSE(QFile::exists(pasta.path() + "/RETORNO.TXT"));
    }
}

TEST_F(BoletoRetornoDb, InterestAndStatusReachOnlyTheirOwnBoleto)
{
    Boleto(1, 1, 101, 100, {{1, 100}});
    // The number 10 is the beginning of both 101 and 102, so a search by part of the number would
    // touch this boleto too.
    Boleto(2, 1, 10, 100, {{2, 100}});
    Boleto(3, 1, 102, 100, {{3, 100}});
    // Another account with the same boleto number, open.
    Boleto(4, 2, 101, 100, {{4, 100}});
    // One title is paid with interest and the other only registered, so the interest and the
    // status are each followed to a single boleto.
    R::Import(st.Db(), 1, "CB1",
              {Titulo("00000000101", 102, 2, 100), Titulo("00000000102", 0, 0, 100, "Retorno Registro Confirmado")},
              amb);
    EXPECT_EQ(Parcela(1), "2.00|102.00|0.00|S|2025-03-11");
    // Account 2 has a boleto 101 as well. The import was asked for account 1, so the number alone
    // must not be enough to settle it.
    EXPECT_EQ(Parcela(4), "0.00|0.00|0.00|N|-");
    // Read directly because Parcela shows NULL and zero alike; even a zero written to the other
    // account's row would be noticed here.
    EXPECT_TRUE(st.Value("SELECT VL_JUROS FROM RECEBER WHERE REC_CODIGO = 4").isNull());
    EXPECT_EQ(st.Value("SELECT BOLETO_STATUS FROM CAD_BOLETO WHERE BOLETO_CODIGO = 3").toString(),
              "02-Entrada Confirmada");
    EXPECT_TRUE(st.Value("SELECT BOLETO_STATUS FROM CAD_BOLETO WHERE BOLETO_CODIGO = 2").isNull());
    EXPECT_TRUE(st.Value("SELECT ARQUIVORETORNO FROM RECEBER WHERE REC_CODIGO = 2").isNull());
}

TEST_F(BoletoRetornoDb, ASettledTitleWithoutPaymentDateIsRefused)
{
    Boleto(1, 1, 101, 100, {{1, 100}});
    R::TTitulo t = Titulo("101", 100, 0, 100);
    // A zero date stands for no date. The credit date is still filled in, and it must not be used
    // in place of the payment date.
    t.DataOcorrencia = 0;
    // The title goes straight to Import with no file read, so this check is separate from the one
    // by line and column, and its message names the boleto instead.
    EXPECT_EQ(Refusal([&] { R::Import(st.Db(), 1, "CB1", {t}, amb); }),
              QString::fromUtf8("Arquivo de retorno inválido: boleto 101 liquidado sem data de pagamento"));
    EXPECT_EQ(Parcela(1), "0.00|0.00|0.00|N|-");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 0);
}

} // namespace boleto_retorno
