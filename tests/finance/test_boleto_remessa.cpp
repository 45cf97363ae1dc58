// The boleto remittance of an account on a real database with the Bradesco CNAB 400 layout: the
// pending list, the movement of each boleto, the marks, and a failure that leaves no file.

#include "FinanceStation.h"
#include "Refusal.h"
#include "finance/receivables/BoletoGrava.h"
#include "finance/receivables/BoletoRemessa.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace boleto_remessa {

namespace G = BoletoGrava;
namespace M = BoletoRemessa;
// Both the boleto component's clock and the environment take this fixed moment, so dates stamped
// on a boleto do not depend on the day the tests run.
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 20, 30, 0);

using financetest::Refusal;

// The three arguments of PostalCode are the client's code, the fallback and the city's generic
// code. An empty or all-zero client code gives the fallback, as does one that equals the generic
// code once its hyphen is ignored.
TEST(BoletoRemessaRules, PostalCodeOccurrenceAndCounter)
{
    EXPECT_EQ(M::PostalCode("00000-000", "86000000", "86010000"), "86000000");
    EXPECT_EQ(M::PostalCode("", "86000000", "86010000"), "86000000");
    EXPECT_EQ(M::PostalCode("86010-000", "86000000", "86010000"), "86000000"); // the city's generic code
    // A specific code comes back as typed, hyphen included, so a caller cannot count on eight bare
    // digits.
    EXPECT_EQ(M::PostalCode("86020-123", "86000000", "86010000"), "86020-123");
    EXPECT_EQ(M::Occurrence(""), "Remessa Registrar");
    EXPECT_EQ(M::Occurrence("BAIXAR"), "Remessa Baixar");
    EXPECT_EQ(M::Occurrence("ALTERAR VALOR"), "Remessa Alterar Valor Titulo");
    // Zero is written as 00 but three as a plain 3, so the text is not a general two-digit
    // padding.
    EXPECT_EQ(M::CounterText(0), " Existe(m) 00 boletos sem gerar remessa ");
    EXPECT_EQ(M::CounterText(3), " Existe(m) 3 boletos sem gerar remessa ");
}

// Boletos are made here by the real generator, not by hand-written rows, so the remittance reads
// the same columns and links that production code fills.
class BoletoRemessaDb : public ::testing::Test {
protected:
    TFinanceStation st;
    QTemporaryDir pasta;
    rvd::TRvdBoleto comp;
    G::TAmbiente amb;

    void SetUp() override
    {
        comp.Clock = [] { return kAgora; };
        amb.Agora = kAgora;
        amb.PastaBoletos = pasta.path() + "/boletos";
        // BOLETO_SEQUENCIA starts at 6, which is why the first number offered below is 7.
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, DIGITO, CONTA, "
            "DIGITO2, "
            "COD_PAIS, COD_ESTADO, COD_IBGE, TITULAR, CPF_CNPJ, BOLETO_BANCO, BOLETO_CARTEIRA, BOLETO_NOSSONUMERO, "
            "BOLETO_CODCEDENTE, BOLETO_CONVENIO, BOLETO_SEQUENCIA) VALUES (1, 1, 237, 'CC', '1234', '5', '12345', '6', "
            "1058, '1', '1', 'PADARIA LTDA', '11222333000181', 'BANCO BRADESCO', '09', 100, '4567890', '1234567', 6)");
        st.Exec(
            "INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, ENDERECO_RESIDENCIAL, CEP_RESIDENCIAL) VALUES "
            "(1, 'MARIA', '52998224725', 'RUA A', '86020123')");
        // The same value is bound twice, as key and as instalment number, giving three open rows
        // of 100 for one client.
        for (int rec : {1, 2, 3})
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                    "DT_VENCIMENTO, "
                    "NF) VALUES (?, 1, ?, 100, 100, 'N', '2030-04-10', '55')",
                    {rec, rec});
    }
    void Boleto(int rec)
    {
        G::TLinha l;
        l.RecCodigo = rec;
        l.VlDivida = rtl::Currency(100);
        G::Gerar(st.Db(), comp, G::LoadAccount(st.Db(), 1), {l}, {}, amb, nullptr);
    }
    // Boleto keys come from the generator, so tests look them up through the instalment instead of
    // assuming they match it. A row with no boleto gives 0.
    int BoletoDe(int rec) { return st.Value("SELECT BOLETO_CODIGO FROM RECEBER WHERE REC_CODIGO = ?", {rec}).toInt(); }
    M::TOpcoes Opcoes(int numero)
    {
        M::TOpcoes o;
        o.Numero = numero;
        o.Pasta = pasta.path() + "/remessa";
        return o;
    }
    // The movement code of each detail record (columns 109-110 of a CNAB 400 detail).
    QStringList Movimentos(const QString& arquivo)
    {
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        QStringList out;
        // Only records starting with 1 are details; header and trailer are passed over. The index
        // 108 counts from zero, so it is column 109. A file that did not open gives an empty list
        // besides the failed expectation.
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith('1')) out << QString::fromLatin1(l.mid(108, 2));
        return out;
    }
};

TEST_F(BoletoRemessaDb, SendsThePendingBoletosAndMarksThem)
{
    Boleto(1);
    Boleto(2);
    EXPECT_EQ(M::Pending(st.Db(), 1).size(), 2);
    EXPECT_EQ(M::NextSequence(st.Db(), 1), 7);
    rvd::TRvdBoleto remessa;
    // A boleto made at another station while the file is written stays pending.
    M::TOpcoes o = Opcoes(15);
    // The hook opens a second connection with the same parameters and makes boleto 3 after the
    // pending list was taken. Marking whatever is pending at that later moment would flag a boleto
    // that the file does not contain.
    o.AntesDeMarcar = [&] {
        TDatabase outra;
        outra.Params = st.db->Params();
        G::TLinha l;
        l.RecCodigo = 3;
        l.VlDivida = rtl::Currency(100);
        rvd::TRvdBoleto c;
        G::Gerar(outra, c, G::LoadAccount(outra, 1), {l}, {}, amb, nullptr);
    };
    const QString arquivo = M::Generate(st.Db(), remessa, 1, o);
    EXPECT_EQ(Movimentos(arquivo), QStringList({"01", "01"}));
    // In SQL a NULL operand makes the concatenation NULL, so an unmarked boleto shows as a dash.
    // The expected text means that the first two carry number 15 and the late one carries nothing.
    EXPECT_EQ(st.Value("SELECT LIST(COALESCE(BOLETO_REMESSA || BOLETO_NR_REMESSA, '-'), ',') FROM "
                       "(SELECT * FROM CAD_BOLETO ORDER BY BOLETO_CODIGO)")
                  .toString(),
              "S15,S15,-");
    // The number given in the options is stored, not the suggested 7, and the next suggestion
    // follows from it: 15 gives 16.
    EXPECT_EQ(st.Value("SELECT BOLETO_SEQUENCIA FROM CONTAS_EMPRESAS").toInt(), 15);
    EXPECT_EQ(M::NextSequence(st.Db(), 1), 16);
    EXPECT_EQ(M::Pending(st.Db(), 1), QList<int>({BoletoDe(3)}));
    // The argument is the instalment's key, not the boleto's.
    M::MarkWithoutRemittance(st.Db(), {3});
    EXPECT_EQ(M::CounterText(int(M::Pending(st.Db(), 1).size())), " Existe(m) 00 boletos sem gerar remessa ");
    EXPECT_EQ(Refusal([&] { M::Generate(st.Db(), remessa, 1, Opcoes(16)); }),
              QString::fromUtf8("Lista de Boletos está vazia"));

    // An undone boleto that the bank has goes as a write-off beside a new registration; the
    // instruction is cleared once sent.
    G::Desfazer(st.Db(), {1}, [](int) { return true; });
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
            "DT_VENCIMENTO, NF) "
            "VALUES (4, 1, 4, 100, 100, 'N', '2030-04-10', '55')");
    Boleto(4);
    EXPECT_EQ(M::Pending(st.Db(), 1).size(), 2);
    rvd::TRvdBoleto outra;
    // Number 16 is still free because the refused call above stored nothing. The older, undone
    // boleto comes first, hence 02 before 01.
    EXPECT_EQ(Movimentos(M::Generate(st.Db(), outra, 1, Opcoes(16))), QStringList({"02", "01"}));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO WHERE BOLETO_INSTRUCAO IS NOT NULL OR BOLETO_REMESSA IS NULL")
                  .toInt(),
              0);
}

TEST_F(BoletoRemessaDb, AFailedMarkLeavesNoFileAndNothingMarked)
{
    Boleto(1);
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // The trigger fires only when the account's sequence becomes 9, the number passed below, so
    // the failure strikes during the marking and not while the boleto is made.
    st.Db().ExecDirect("CREATE TRIGGER T_TESTE FOR CONTAS_EMPRESAS BEFORE UPDATE AS BEGIN "
                       "IF (NEW.BOLETO_SEQUENCIA = 9) THEN EXCEPTION E_TESTE; END");
    rvd::TRvdBoleto remessa;
    EXPECT_TRUE(
        Refusal([&] { M::Generate(st.Db(), remessa, 1, Opcoes(9)); }).contains(QString::fromUtf8("falha forçada")));
    // A folder that does not exist also lists as empty, so the check holds whether or not the
    // folder was created.
    EXPECT_TRUE(QDir(pasta.path() + "/remessa").entryList(QDir::Files).isEmpty());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_BOLETO WHERE BOLETO_REMESSA IS NULL").toInt(), 1);
}

TEST_F(BoletoRemessaDb, WithoutRemittanceMarksTheBoletosOfTheRows)
{
    Boleto(1);
    Boleto(2);
    // Instalment 3 has no boleto, so two rows give a count of one.
    EXPECT_EQ(M::MarkWithoutRemittance(st.Db(), {1, 3}), 1);
    EXPECT_EQ(M::Pending(st.Db(), 1), QList<int>({BoletoDe(2)}));
    // The boleto leaves the pending list with no remittance number, which tells it apart from one
    // that was really sent.
    EXPECT_TRUE(st.Value("SELECT BOLETO_NR_REMESSA FROM CAD_BOLETO WHERE BOLETO_CODIGO = ?", {BoletoDe(1)}).isNull());
}

} // namespace boleto_remessa
