// The console's collection history, value change and export on a real database.

#include "FinanceStation.h"
#include "Refusal.h"
#include "finance/receivables/BoletoRemessa.h"
#include "finance/receivables/CobrancaGrava.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace cobranca {

namespace C = CobrancaGrava;
using financetest::Refusal;
using rtl::Currency;
// The fixed moment handed to Save as "now", so a stored contact date can be compared as text down
// to the second.
const rtl::TDateTime kAgora = rtl::EncodeDate(2025, 5, 2) + rtl::EncodeTime(9, 30, 0, 0);

// Customer 1 owns three open instalments of 100 (101 to 103) and customer 2 owns none, which is
// what lets the tests tell entries of one customer from those of another.
class CobrancaDb : public ::testing::Test {
protected:
    TFinanceStation st;
    void SetUp() override
    {
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (1, 'MARIA')");
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO) VALUES (2, 'JOSE')");
        for (int rec : {101, 102, 103})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, VL_PARCELA, VL_RECEBER, BO_RECEBIDA) VALUES (?, 1, "
                    "100, 100, 'N')",
                    {rec});
    }
    // Builds a new entry for customer 1 with both date boxes left as blank masks. Save turns a
    // blank contact date into the moment it is given, while a blank next contact on a new entry is
    // stored as null. Codigo is not set here, and a test that wants an edit fills it in.
    C::TEntrada Entrada(const QString& historico, const QList<int>& parcelas)
    {
        C::TEntrada e;
        e.Cliente = 1;
        e.DtCobranca = "  /  /   00:00";
        e.DtProxima = "  /  /   00:00";
        e.Historico = historico;
        e.Parcelas = parcelas;
        e.Usuario = 1;
        e.Login = "ADMIN";
        return e;
    }
};

TEST_F(CobrancaDb, EntriesLinkTheirInstalmentsAndAreListedForThem)
{
    const int a = C::Save(st.Db(), Entrada("prometeu pagar sexta", {101, 102}), kAgora);
    // The instalment list is stored with a comma at both ends, so a search for ",101," cannot hit
    // a longer number. The text is stored in capitals, and the COALESCE turns the null next
    // contact into "-"; without it the whole concatenation would be null.
    EXPECT_EQ(
        st.Value("SELECT COBRANCA_RECEBER || '|' || COBRANCA_HISTORICO || '|' || CAST(COBRANCA_DTCOB AS VARCHAR(30)) "
                 "|| '|' || "
                 "COALESCE(CAST(COBRANCA_DTPROX AS VARCHAR(30)), '-') FROM CAD_COBRANCA WHERE COBRANCA_CODIGO = ?",
                 {a})
            .toString(),
        ",101,102,|PROMETEU PAGAR SEXTA|2025-05-02 09:30:00.0000|-");
    // The links are also kept one row per instalment, and the inner ORDER BY gives LIST a steady
    // order to compare.
    EXPECT_EQ(
        st.Value(
              "SELECT LIST(REC_CODIGO, ',') FROM (SELECT REC_CODIGO FROM CAD_COBRANCARECEBER WHERE COBRANCA_CODIGO = ? "
              "ORDER BY REC_CODIGO)",
              {a})
            .toString(),
        "101,102");
    // An entry without instalments concerns the customer as a whole, so it is listed under each of
    // customer 1's instalments, even 103, which no other entry names.
    C::TEntrada geral = Entrada("cliente avisado", {});
    geral.DtCobranca = "30/04/2025 14:15";
    geral.DtProxima = "05/05/2025 10:00";
    const int b = C::Save(st.Db(), geral, kAgora);
    EXPECT_EQ(C::EntriesFor(st.Db(), 1, 101), QList<int>({a, b}));
    EXPECT_EQ(C::EntriesFor(st.Db(), 1, 102), QList<int>({a, b}));
    EXPECT_EQ(C::EntriesFor(st.Db(), 1, 103), QList<int>({b}));
    EXPECT_EQ(C::EntriesFor(st.Db(), 2, 1010), QList<int>()); // ",1010," is not ",101,"
    EXPECT_EQ(st.Value("SELECT CAST(COBRANCA_DTPROX AS VARCHAR(30)) FROM CAD_COBRANCA WHERE COBRANCA_CODIGO = ?", {b})
                  .toString(),
              "2025-05-05 10:00:00.0000");

    // An edit with an empty next contact keeps it.
    geral.Codigo = b;
    geral.DtProxima = "  /  /   00:00";
    geral.Historico = "ligar de novo";
    // With Codigo set, Save rewrites that entry and returns the same key instead of drawing a new
    // one.
    EXPECT_EQ(C::Save(st.Db(), geral, kAgora), b);
    EXPECT_EQ(st.Value("SELECT COBRANCA_HISTORICO || CAST(COBRANCA_DTPROX AS VARCHAR(30)) FROM CAD_COBRANCA WHERE "
                       "COBRANCA_CODIGO = ?",
                       {b})
                  .toString(),
              "LIGAR DE NOVO2025-05-05 10:00:00.0000");

    // A history made of blanks counts as empty. The refusal stores nothing, so the count stays at
    // the two earlier entries.
    EXPECT_EQ(Refusal([&] { C::Save(st.Db(), Entrada("   ", {103}), kAgora); }),
              QString::fromUtf8("Favor informar o histórico!"));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COBRANCA").toInt(), 2);

    C::Delete(st.Db(), a);
    // Entry b never had links, so zero rows here means that Delete took both links of entry a with
    // it.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COBRANCARECEBER").toInt(), 0);
    EXPECT_EQ(C::EntriesFor(st.Db(), 1, 101), QList<int>({b}));
}

TEST_F(CobrancaDb, AFailedLinkStoresNoEntryAndTwoStationsGetTwoKeys)
{
    // The last argument of Save is a callback that runs inside the save. Throwing from it must
    // undo the entry as well, so no row is left in CAD_COBRANCA.
    EXPECT_FALSE(Refusal([&] {
                     C::Save(st.Db(), Entrada("x", {101}), kAgora, [] { throw rtl::Exception("falha forçada"); });
                 }).isEmpty());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COBRANCA").toInt(), 0);

    int outra = 0;
    // The second save runs from start to end while the first is still inside its callback, the
    // moment at which two stations could draw the same key.
    const int uma = C::Save(st.Db(), Entrada("um", {101}), kAgora, [&] {
        // The other station is played by a thread with its own TDatabase on the same parameters.
        // Waiting for it inside the callback guarantees that outra is set before the first save
        // goes on, and keeps the captured references alive.
        std::unique_ptr<QThread> t(QThread::create([&] {
            TDatabase db;
            db.Params = st.db->Params();
            outra = C::Save(db, Entrada("dois", {102}), kAgora);
        }));
        t->start();
        t->wait();
    });
    EXPECT_NE(uma, outra);
    // Zero is the starting value of outra, so this shows that the second save really returned a
    // key.
    EXPECT_GT(outra, 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COBRANCARECEBER").toInt(), 2);
}

TEST_F(CobrancaDb, ValueChangeSendsTheBoletoAgainAsAChange)
{
    st.Exec("INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, "
            "COD_IBGE, BOLETO_BANCO, TITULAR, CPF_CNPJ) VALUES (1, 1, 237, 'CC', '1', '2', 1058, '1', '1', 'BANCO "
            "BRADESCO', 'PADARIA', "
            "'11222333000181')");
    // One boleto of 300 covers the three instalments of 100 and is marked as already sent, so
    // nothing is pending at first.
    st.Exec("INSERT INTO CAD_BOLETO (BOLETO_CODIGO, COD_CONTAS_EMPRESA, BOLETO_NOSSONUMERO, BOLETO_VLDOCUMENTO, "
            "BOLETO_REMESSA, "
            "BOLETO_NR_REMESSA) VALUES (7, 1, 101, 300, 'S', 15)");
    st.Exec("UPDATE RECEBER SET BOLETO_CODIGO = 7");
    // Instalment 103 is settled: ChangeValue has to leave it alone, yet it still counts in the
    // boleto's amount.
    st.Exec("UPDATE RECEBER SET BO_RECEBIDA = 'S' WHERE REC_CODIGO = 103");
    const auto pendentes = [&] { return BoletoRemessa::Pending(st.Db(), 1).size(); };
    EXPECT_EQ(pendentes(), 0);

    EXPECT_EQ(Refusal([&] {
                  C::ChangeValue(st.Db(), {101, 102}, Currency(0));
              }),
              QString::fromUtf8("Favor informar o valor!"));
    // A fault at the second instalment keeps both values and the boleto.
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // The trigger fails only for instalment 102 at the value 99. It stays in place afterwards,
    // which does not disturb the later change to 120.
    st.Db().ExecDirect("CREATE TRIGGER T_TESTE FOR RECEBER BEFORE UPDATE AS BEGIN "
                       "IF (NEW.REC_CODIGO = 102 AND NEW.VL_PARCELA = 99) THEN EXCEPTION E_TESTE; END");
    EXPECT_TRUE(Refusal([&] {
                    C::ChangeValue(st.Db(), {101, 102}, Currency(99));
                }).contains(QString::fromUtf8("falha forçada")));
    // Three times 100: the change to 101 is undone together with the failed one to 102.
    EXPECT_EQ(st.Value("SELECT SUM(VL_PARCELA) FROM RECEBER").toDouble(), 300);
    EXPECT_EQ(pendentes(), 0);

    // Three keys go in, but the result counts the changed instalments only, and the settled 103 is
    // passed over.
    EXPECT_EQ(C::ChangeValue(st.Db(), {101, 102, 103}, Currency(120)), 2);
    EXPECT_EQ(st.Value("SELECT LIST(CAST(VL_PARCELA AS INTEGER), ',') FROM (SELECT * FROM RECEBER ORDER BY REC_CODIGO)")
                  .toString(),
              "120,120,100");
    // The new amount is 120 + 120 + 100 = 340. The sent mark is cleared to null, shown as "-", and
    // the instruction tells the bank to alter the value, which makes the boleto pending again.
    EXPECT_EQ(
        st.Value("SELECT CAST(BOLETO_VLDOCUMENTO AS INTEGER) || COALESCE(BOLETO_REMESSA, '-') || BOLETO_INSTRUCAO FROM "
                 "CAD_BOLETO")
            .toString(),
        "340-ALTERAR VALOR");
    EXPECT_EQ(pendentes(), 1);
}

TEST(CobrancaExport, ListingRowsStartAtRowTwo)
{
    const win::TWorkbook w =
        C::ExportListing({"Cliente", "Vencimento", "Valor"}, {{"MARIA", "10/05/2025", "100,00"},
                                                              {"JOSE DA SILVA", "11/05/2025", "50,00"},
                                                              {"ANA", "12/05/2025", "1.234,56"}});
    // Cells are addressed as row and column, both from 1. The titles take row 1, so the third
    // listing row is found at row 4 and row 5 is already empty.
    EXPECT_EQ(w.Cell(1, 1), "Cliente");
    EXPECT_EQ(w.Cell(2, 1), "MARIA");
    EXPECT_EQ(w.Cell(4, 3), "1.234,56");
    EXPECT_EQ(w.Cell(5, 1), "");
    EXPECT_TRUE(w.Fitted());
    QTemporaryDir dir;
    const QString path = dir.path() + "/exportar.xlsx";
    // The exported workbook is const, so the creation moment is set on a copy.
    win::TWorkbook fixo = w;
    fixo.Created = 1747000000; // a fixed moment keeps the file comparable
    ASSERT_TRUE(fixo.SaveToFile(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/exportar-receber.xlsx", f.readAll()));
}

} // namespace cobranca
