// Automatic debit on a real database: the pending list and the debit remittance with its marks,
// and the settlement of the bank's return with its bank credit.

#include "FinanceStation.h"
#include "Refusal.h"
#include "finance/receivables/DebitoGrava.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace debito_test {

namespace D = DebitoGrava;
// Both the remittance and the object's clock take this moment, so the generated file comes out the
// same on every run and can be compared with a stored one byte for byte.
const rtl::TDateTime kAgora = rtl::EncodeDate(2024, 5, 2) + rtl::EncodeTime(9, 30, 0, 0);

using financetest::Refusal;

// Fixture with one company account at bank 237, under agreement CONV9 and debit sequence 3, and
// four customers who differ only in the data that decides a debit. The tests add instalments
// through Parcela, then either generate a remittance or settle a return, and read the outcome back
// with SQL.
class Debito : public ::testing::Test {
protected:
    TFinanceStation st;
    // QTemporaryDir removes the folder and its contents when the fixture is destroyed, so
    // remittance and return files do not outlive their test.
    QTemporaryDir pasta;

    void SetUp() override
    {
        st.Exec(
            "INSERT INTO CONTAS_EMPRESAS (COD_CONTAS_EMPRESA, COD_EMPRESA, COD_BANCO, TIPO, AGENCIA, CONTA, COD_PAIS, "
            "COD_ESTADO, COD_IBGE, TITULAR, BOLETO_BANCO, DEBITO_CONVEIO, BOLETO_SEQUENCIA_DEB) VALUES (1, 1, 237, "
            "'CC', "
            "'1234', '12345', 1058, '1', '1', 'PADARIA', 'BANCO BRADESCO', 'CONV9', 3)");
        // Customer 1 has everything a debit needs. The other three each depart from it in one
        // point: no identification, a bank that is not the account's 237, and no bank at all. The
        // last one is still sent.
        Cliente(1, "ANA", "ID-ANA", 237);
        Cliente(2, "BIA", "", 237);       // no identification
        Cliente(3, "CAIO", "ID-CAIO", 1); // another bank
        Cliente(4, "DUDA", "ID-DUDA", std::nullopt);
    }
    // Writes the customer and one bank record, always number 1, with the same branch and account
    // for everybody. Without a bank, an empty QVariant is bound and COD_BANCO is stored as NULL,
    // which is not the same case as a different bank.
    void Cliente(int cod, const char* nome, const char* id, std::optional<int> banco, const char* status = "ATIVO")
    {
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS) VALUES (?, ?, ?)", {cod, nome, status});
        st.Exec(
            "INSERT INTO CAD_BANCOSCLI (COD_CLIENTE, BANCOSCLI_CODIGO, COD_BANCO, BANCOSCLI_AGENCIA, BANCOSCLI_CONTA, "
            "BANCOSCLI_IDENTIFICACAO) VALUES (?, 1, ?, '0001', '998877', ?)",
            {cod, banco ? QVariant(*banco) : QVariant(), QString(id)});
    }
    // Adds an open instalment flagged for automatic debit, with the full value still to receive. A
    // remessa of 0 means not sent yet and 1 means already sent, which a return needs before it can
    // settle the instalment. Without a nota the sale number is NULL.
    void Parcela(int rec, int cliente, double valor, const char* venc, int remessa = 0, QVariant nota = {})
    {
        st.Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, PARCELA, VL_PARCELA, VL_RECEBER, BO_RECEBIDA, "
                "DT_VENCIMENTO, "
                "REC_DEBAUTO, REC_DEBAUTO_REMESSA, NOTA_FISCAL) VALUES (?, ?, 1, ?, ?, 'N', ?, 1, ?, ?)",
                {rec, cliente, valor, valor, venc, remessa, nota});
    }
    // The number given here ends up as the account's BOLETO_SEQUENCIA_DEB once the remittance
    // succeeds. The deb subfolder is only named, not created, by the fixture.
    D::TRemessa Remessa(int n)
    {
        D::TRemessa r;
        r.Numero = n;
        r.Pasta = pasta.path() + "/deb";
        r.Empresa = "PADARIA LTDA";
        r.Agora = kAgora;
        return r;
    }
};

TEST_F(Debito, TheRemittanceSendsWhatItCanAndWarnsOfTheRest)
{
    Parcela(1, 1, 150, "2024-05-10");
    Parcela(2, 2, 80, "2024-05-11");
    Parcela(3, 4, 60, "2024-05-12");
    Parcela(4, 3, 70, "2024-05-12"); // another bank's customer
    Parcela(5, 1, 90, "2024-05-13");
    // Instalment 5 belongs to ANA, who can be debited, so the exclusion mark alone must keep it
    // out.
    st.Exec("UPDATE RECEBER SET USUARIO_EXCLUIU = 1 WHERE REC_CODIGO = 5");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, EXCLUIDO) VALUES (77, 'S')");
    Parcela(6, 1, 95, "2024-05-14", 0, 77); // a deleted sale's
    // Of six instalments, 4 drops out by bank, 5 by its own exclusion and 6 by its sale's. BIA's
    // counts as pending although it cannot be sent, which leaves 1, 2 and 3.
    EXPECT_EQ(D::Pending(st.Db(), 1).size(), 3);
    EXPECT_EQ(D::CounterText(3), " Existe(m) 3 contas gerar remessa ");
    EXPECT_EQ(D::CounterText(0), " Existe(m) 00 contas sem gerar remessa ");
    rvd::TRvdDebitoAutomatico d;
    d.Clock = [] { return kAgora; };
    QStringList avisos;
    const QString arquivo = D::Generate(st.Db(), d, 1, Remessa(4), &avisos);
    // A warning is the customer's name, a carriage return and the reason. DUDA's missing bank
    // raises none.
    EXPECT_EQ(avisos, QStringList({QString::fromUtf8("BIA\rEstá sem Identificação do Déb.Automático!")}));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The whole file, byte for byte, against the reviewed golden (header A, two records E, trailer Z).
    QFile golden(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR) + "/debito-remessa.rem");
    // With the variable set, the golden is rewritten from the bytes just produced and then
    // compared with itself, so such a run proves nothing about the layout. The comma keeps close()
    // under the if; the file must be closed before it is opened again for reading.
    if (qEnvironmentVariableIsSet("MIRAV_UPDATE_GOLDEN") && golden.open(QIODevice::WriteOnly))
        golden.write(bytes), golden.close();
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes.toStdString(), golden.readAll().toStdString());
    // Records end in CR LF, so the split leaves an empty piece after the last one; skipping it
    // makes the count exactly header, two debits and trailer.
    const QStringList linhas = QString::fromLatin1(bytes).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas[0].startsWith("A1CONV9"));
    EXPECT_TRUE(linhas[1].startsWith("EID-ANA"));
    EXPECT_TRUE(linhas[2].startsWith("EID-DUDA"));
    // Only the instalments written to the file are marked as sent. BIA's number 2 stays unmarked
    // and so can go in a later remittance.
    EXPECT_EQ(
        st.Value("SELECT LIST(REC_CODIGO, ',') FROM (SELECT REC_CODIGO FROM RECEBER WHERE REC_DEBAUTO_REMESSA = 1 "
                 "ORDER BY 1)")
            .toString(),
        "1,3");
    // The account moves from sequence 3 to the 4 passed in Remessa(4).
    EXPECT_EQ(st.Value("SELECT BOLETO_SEQUENCIA_DEB FROM CONTAS_EMPRESAS").toInt(), 4);
    EXPECT_EQ(D::Pending(st.Db(), 1).size(), 1); // BIA's, still counted
}

TEST_F(Debito, AFailedMarkLeavesNoFile)
{
    Parcela(1, 1, 150, "2024-05-10");
    st.Db().ExecDirect("CREATE EXCEPTION E_TESTE 'falha forçada'");
    // The trigger rejects only sequence 9, so the failure comes from the update of the account
    // while the rest of the remittance is valid. Remessa(9) below is what sets it off.
    st.Db().ExecDirect("CREATE TRIGGER T_TESTE FOR CONTAS_EMPRESAS BEFORE UPDATE AS BEGIN "
                       "IF (NEW.BOLETO_SEQUENCIA_DEB = 9) THEN EXCEPTION E_TESTE; END");
    rvd::TRvdDebitoAutomatico d;
    EXPECT_TRUE(
        Refusal([&] { D::Generate(st.Db(), d, 1, Remessa(9), nullptr); }).contains(QString::fromUtf8("falha forçada")));
    // Neither the file nor the sent mark may survive the failure, otherwise the instalment would
    // count as sent without a remittance. entryList is also empty when the folder does not exist.
    EXPECT_TRUE(QDir(pasta.path() + "/deb").entryList(QDir::Files).isEmpty());
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM RECEBER WHERE REC_DEBAUTO_REMESSA = 1").toInt(), 0);
}

TEST_F(Debito, TheReturnSettlesTheMatchingInstalmentAndPostsTheCredit)
{
    // The debit date is 10 May and the window reaches 19 days each way: 21 April and 29 May are
    // inside, 20 April and 30 May outside. Number 5 is due nearest to the debit but was never
    // sent. Of 3 and 4, the earlier due date wins, not the lower code.
    Parcela(1, 1, 150, "2024-04-20", 1); // 20 days before: out
    Parcela(2, 1, 150, "2024-05-30", 1); // 20 days after: out
    Parcela(3, 1, 150, "2024-05-29", 1);
    Parcela(4, 1, 150, "2024-04-21", 1); // the earliest inside
    Parcela(5, 1, 150, "2024-05-11", 0); // never sent
    // EVA's instalment matches in identification, value, date and sent mark; only her inactive
    // status keeps it from being settled.
    Cliente(5, "EVA", "ID-EVA", 237, "INATIVO");
    Parcela(6, 5, 150, "2024-05-10", 1);
    rvd::TRvdDebitoAutomatico d;
    // Adds a record for 150.00 debited on 10 May; only the identification and the return code vary
    // between calls.
    auto registro = [&](const char* id, const char* codigo) {
        rvd::TRegistroF f;
        f.Identificacao = id;
        f.DataDebito = rtl::EncodeDate(2024, 5, 10);
        f.Valor = rtl::Currency(150);
        f.CodigoRetorno = codigo;
        d.RegistrosF.Add(f);
    };
    d.CodigoConvenio = "CONV9";
    registro("ID-ANA", "00");
    // Return code 01 must settle nothing, even though ANA's instalment 3 is still open and within
    // the window.
    registro("ID-ANA", "01");
    registro("ID-EVA", "00");
    EXPECT_EQ(D::RecordedName("/x/ret0510.ret"), "RET0510");
    EXPECT_EQ(D::SettleReturn(st.Db(), d, 1, "RET0510"), 1);
    EXPECT_EQ(st.Value("SELECT LIST(REC_CODIGO, ',') FROM RECEBER WHERE BO_RECEBIDA = 'S'").toString(), "4");
    // The payment date is the bank's debit date, not the due date of 21 April. In SQL a NULL in
    // any joined column makes the whole text NULL, so a column left unfilled fails here too.
    EXPECT_EQ(
        st.Value("SELECT CAST(VL_REC_DEPOSITO AS NUMERIC(15,2)) || '|' || CAST(CAST(DT_PGTO AS DATE) AS VARCHAR(10)) "
                 "|| '|' "
                 "|| ARQUIVORETORNO || '|' || CAST(VL_REC_BOLETO AS NUMERIC(15,2)) FROM RECEBER WHERE REC_CODIGO = 4")
            .toString(),
        "150.00|2024-05-10|RET0510|0.00");
    EXPECT_EQ(st.Value("SELECT CAST(CREDITO AS NUMERIC(15,2)) || '|' || FORMA_DEPOSITO || '|' || DESCRICAO || '|' || "
                       "COD_CONTAS_EMPRESA FROM CAIXA_BANCO")
                  .toString(),
              QString::fromUtf8("150.00|DÉBITO AUTOMÁTICO|DÉBITO AUTOMÁTICO ID-ANA|1"));
    // The bank credit and the instalment share a receipt code, which is how one is found from the
    // other.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO c JOIN RECEBER r ON r.RECTO_CODIGO = c.RECTO_CODIGO").toInt(),
              1);
    // A second import of the file settles nothing twice, and takes no instalment that was not sent.
    d.RegistrosF.Clear();
    registro("ID-ANA", "00");
    // Instalment 3 would otherwise match this record, since 4 is already received. With its sent
    // mark removed nothing is left to settle.
    st.Exec("UPDATE RECEBER SET REC_DEBAUTO_REMESSA = 0 WHERE REC_CODIGO = 3");
    EXPECT_EQ(D::SettleReturn(st.Db(), d, 1, "RET0510"), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 1);
}

// The bank's return file read from disk: the right one settles its debit; one of another agreement
// with a record of 151 positions or a trailer whose total disagrees settles nothing and says why.
TEST_F(Debito, OnlyTheReturnOfThisAgreementSettles)
{
    Parcela(1, 1, 150, "2024-05-10", 1);
    // Writes a three-record return file under the same name each time. The defaults give a valid
    // file, and each argument spoils one point of it.
    const auto arquivo = [&](const char* convenio, const QString& extra = {},
                             const QString& totalZ = "00000000000015000") {
        // Records are 150 positions long. The agreement fills columns 3 to 22 of the header, the
        // debit carries its value in cents (15000 is 150.00), and the trailer's 17-digit total
        // starts at column 8, after the letter and a six-digit count. The final "0" stands at
        // position 150, so any extra text makes the record too long.
        const QStringList linhas = {
            (QString("A2") + QString(convenio).leftJustified(20) + "PADARIA").leftJustified(150),
            (QString("F") + QString("ID-ANA").leftJustified(25) + "0001" + QString("998877").leftJustified(14) +
             "20240510" + "000000000015000" + "00")
                    .leftJustified(149) +
                "0" + extra,
            ("Z000003" + totalZ).leftJustified(150)};
        QFile f(pasta.path() + "/deb0510.ret");
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join("\r\n") + "\r\n").toLatin1());
    };
    // Reads and settles with a new object each time, so no records remain from the previous file.
    // The result is the refusal's text, or empty when both steps succeed.
    const auto importa = [&] {
        return Refusal([&] {
            rvd::TRvdDebitoAutomatico d;
            d.DirArqRetorno = pasta.path();
            d.NomeArqRetorno = "deb0510.ret";
            d.LerRetorno();
            D::SettleReturn(st.Db(), d, 1, "DEB0510");
        });
    };
    const struct {
        const char* nome;
        const char* convenio;
        QString extra;
        QString totalZ;
        const char* causa;
    } recusas[] = {
        {"another agreement",
         "CONV8",
         {},
         "00000000000015000",
         "Arquivo de retorno inválido: linha 1, colunas 3 a 22: convênio CONV8 do arquivo não é o da conta (CONV9)"},
        {"a record of 151 positions", "CONV9", "0", "00000000000015000",
         "Arquivo de retorno inválido: linha 2 com 151 posições, esperadas 150"},
        {"a trailer whose total disagrees",
         "CONV9",
         {},
         "00000000000150000",
         "Arquivo de retorno inválido: linha 3, colunas 8 a 24: o registro Z soma 1.500,00, os registros F somam "
         "150,00"},
    };
    for (const auto& r : recusas) {
        arquivo(r.convenio, r.extra, r.totalZ);
        EXPECT_EQ(importa(), QString::fromUtf8(r.causa)) << r.nome;
        EXPECT_EQ(
            st.Value("SELECT COUNT(*) FROM RECEBER WHERE BO_RECEBIDA = 'S' OR ARQUIVORETORNO IS NOT NULL").toInt(), 0);
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAIXA_BANCO").toInt(), 0);
    }
    // The same instalment now settles from a valid file, which shows that the refusals above came
    // from the files and not from the data.
    arquivo("CONV9");
    EXPECT_EQ(importa(), "");
    EXPECT_EQ(st.Value("SELECT BO_RECEBIDA || ARQUIVORETORNO FROM RECEBER WHERE REC_CODIGO = 1").toString(),
              "SDEB0510");
    EXPECT_EQ(
        st.Value("SELECT CAST(CREDITO AS NUMERIC(15,2)) || '|' || COD_CONTAS_EMPRESA FROM CAIXA_BANCO").toString(),
        "150.00|1");
}

} // namespace debito_test
