// BuildSaleFiscalDocument against the test database: what a build writes (registry row, taken
// number, the sale's slot, the declared columns, the XML file), the stops that write nothing, the
// reuse of an untransmitted row, a number another sale holds, and a fault forced mid-write.

#include "core/DadosFiscal.h"
#include "db/testing/TestDatabase.h"
#include "fiscal/core/codes/dfeConversao.h"
#include "fiscal/issuing/NumberVoidingRules.h"
#include "fiscal/issuing/SaleFiscalBuilder.h"
#include "fiscal/nfe/model/dfeNFe.h"
#include "platform/data/DBTables.h"
#include "platform/win/Paths.h"
#include "sales/SaleDocument.h"
#include "sales/SaleDocumentFiscalNames.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using issuing::TBuildOutcome;

// Builds fiscal documents for seeded sales and checks the outcome in four places: the returned
// result, the model in memory, the database rows and the files under a temporary folder. SetUp
// creates a database for each test, with one company, one customer, one tax code and two sales. A
// test then changes the answers, the environment or some rows and calls Build, which works from
// their state at that moment, so changes must come before the call. Within one test everything
// persists between builds: a later build meets the rows, answers and clock left by the earlier
// ones.
class SaleBuilderDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = TestDatabase::Create();
        // The last bound value is the folder of the text trace. It is a parameter because the
        // temporary path differs from run to run.
        Exec("UPDATE OR INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, FANTASIA, CNPJ, IE, CRT, ENDERECO, NR, BAIRRO, "
             "CIDADE, ESTADO, CEP, TELEFONE, EMPRESA_CONT_COD_IBGE, EMPRESA_CAMINHONFE, ANEXOII_SECAOI_TANELAI) VALUES "
             "(1, 'MERCADO AVILA LTDA', 'MERCADO AVILA', '11222333000181', '131234567', '1 - SIMPLES NACIONAL', "
             "'AV GETULIO VARGAS', '1200', 'CENTRO', 'CUIABA', 'MT', '78005000', '6533221100', '5103403', ?, '2,50') "
             "MATCHING (COD_EMPRESA)",
             {dir.path() + "/txt"});
        // No ESTADOS row is added beside the municipality. RecipientStateFromItsName needs it
        // absent for its first half and inserts it for the second.
        Exec("INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO, COD_PAIS) VALUES ('5103403', '51', "
             "'Cuiabá', 1058)");
        Exec("INSERT INTO CFOP (COD_CFOP, NATUREZA_CFOP) VALUES ('5102', 'Venda de mercadoria')");
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, RG_IE, ENDERECO_RESIDENCIAL, "
             "NR_RESIDENCIAL, BAIRRO_RESIDENCIAL, CEP_RESIDENCIAL, COD_IBGE, UF_RESIDENCIAL) VALUES (10, "
             "'COMERCIO BOM PRECO LTDA', 'JURÍDICA', '11.444.777/0001-61', '139876543', 'RUA DAS FLORES', '100', "
             "'PORTO', '78025100', '5103403', 'MT')");
        Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO, ORIGEM, CSOSN, IMPOSTOS_MODBC, IMPOSTOS_MODBCST) VALUES "
             "(1, 'SIMPLES', '0 - NACIONAL', '102 - SEM CREDITO', '3', '4')");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NCM, COD_IMPOSTOS) VALUES (101, 'BISCOITO', '19053100', "
             "1)");
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NCM, COD_IMPOSTOS, PROD_TIPOITEM) VALUES (900, "
             "'INSTALACAO', '00000000', 1, 'SERVIÇO')");
        // Sale 501 has an ordinary product and can be built as it stands. Sale 502 has one of type
        // SERVIÇO, so it stops for want of a fiscal product until a test changes its line to
        // product 101.
        Sale(501, 101);
        Sale(502, 900);
        answers.Confirmed = true;
        answers.Number = 123;
        answers.SeriesText = "1";
        answers.FiscalRemark = "OBS FISCAL";
        env.XmlFolder = dir.path() + "/xml";
        // A fixed clock keeps results repeatable: the time reappears in the XML file name as
        // 10-20-30.
        env.Now = rtl::EncodeDate(2026, 12, 18) + rtl::EncodeTime(10, 20, 30, 0);
        env.ProgramVersion = "Mirav 1.0";
    }
    void Exec(const QString& sql, const QVariantList& params = {}) { db->Database()->ExecSQL(sql, params); }
    QVariant Value(const QString& sql, const QVariantList& params = {})
    {
        return db->Database()->QueryValue(sql, params);
    }
    void Sale(int sale, int product)
    {
        // NF is the sale number less 400, so 501 gets 101. The two differ on purpose in the data:
        // a check that finds 501 in a column cannot have been satisfied by NF. NF_EMISSOR is left
        // out and stays NULL, which the nothing-written check relies on.
        Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, BO_ORCAMENTO, NR_PARCELAS) VALUES (?, ?, 10, 'N', 0)",
             {sale, sale - 400});
        // Two units at 10 make a line of 20. The expected taxes and gross values in the tests
        // below are worked out from these figures.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, COD_CFOP, QTDE, VL_UNIT, "
             "VL_BRUTO, VL_VENDIDO, DESCONTO, CST) VALUES (?, 1, ?, 'ITEM', '5102', 2, 10, 20, 20, 0, '102')",
             {sale, product});
    }
    // Kind 0 gives an NF-e and kind 1 an NFC-e. The model is replaced on each call, so nothing of
    // an earlier document can remain in it, and a reference into the previous model is dangling
    // afterwards.
    issuing::TBuildResult Build(int sale, int kind = 0)
    {
        model = std::make_unique<nfe::TNFe>();
        return issuing::BuildSaleFiscalDocument(*db->Database(), kind, sale, answers, env, *model);
    }
    int Rows(const QString& table) { return Value("SELECT COUNT(*) FROM " + table).toInt(); }
    // QDir name filters ignore letter case unless told otherwise, so files ending in .xml count
    // too. A folder that does not exist gives an empty list, hence zero.
    int XmlFiles() { return int(QDir(env.XmlFolder).entryList({"*.XML"}, QDir::Files).size()); }
    // Counts whole tables and looks at the columns of sale 501, so it fits only while no build has
    // succeeded in the test. With stoppedRow exactly one registry row is expected, the one that a
    // stop after the dialog leaves behind.
    void ExpectNothingWritten(bool stoppedRow = false)
    {
        EXPECT_EQ(Rows("CAD_NFE"), stoppedRow ? 1 : 0);
        EXPECT_EQ(Rows("NFE_NUMERO_USADO"), 0);
        EXPECT_TRUE(Value("SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL = 501").isNull());
        EXPECT_TRUE(Value("SELECT VENDAITEM_QT_TRANSMITIDA FROM VENDAITEM WHERE NOTA_FISCAL = 501").isNull());
        EXPECT_EQ(XmlFiles(), 0);
    }

    QTemporaryDir dir;
    std::unique_ptr<TestDatabase> db;
    issuing::TIssueAnswers answers;
    issuing::TBuildEnvironment env;
    std::unique_ptr<nfe::TNFe> model;
};

// Follows one sale through its stages: first build, rebuild with the same number, rebuild with
// another, transmission, then an NFC-e. Each stage depends on the rows left by the one before, so
// their order matters.
TEST_F(SaleBuilderDb, BuildWritesRowNumberSlotAndDeclaredColumns)
{
    EXPECT_EQ(issuing::ProposedNumber(*db->Database(), 1, false, 1), 1);
    // Older transmitted documents count as numbers, in either slot (99 above 100 as texts).
    Exec("INSERT INTO VENDA (NOTA_FISCAL, NF_EMISSOR, NOTA_SERIE, MODELO, NF_EMISSOR2, NOTA_SERIE2, MODELO2) VALUES "
         "(600, 99, '1', 55, 100, 1, 55)");
    Exec(
        "INSERT INTO CAD_NFE (NFE_CODIGO, VENDA_NOTAFISCAL, NFE_MODELO, NFE_TRANSMITIDA, COD_EMPRESA) VALUES (90, 600, "
        "'NF-E', 'SIM', 1)");
    // The highest number over both slots is 100, so 101 follows. Compared as text, "99" would win
    // and 100 would be proposed again. Series 2 has no numbers yet and starts at 1.
    EXPECT_EQ(issuing::ProposedNumber(*db->Database(), 1, false, 1), 101);
    EXPECT_EQ(issuing::ProposedNumber(*db->Database(), 1, false, 2), 1);
    // The older registry row goes away so that the later count of CAD_NFE sees the row of sale 501
    // alone.
    Exec("DELETE FROM CAD_NFE WHERE NFE_CODIGO = 90");
    const issuing::TBuildResult r = Build(501);
    ASSERT_EQ(r.Outcome, TBuildOutcome::Built) << r.Message.toStdString();
    EXPECT_TRUE(QFile::exists(r.XmlPath));
    EXPECT_TRUE(QFile::exists(r.TxtPath));
    EXPECT_TRUE(QFileInfo(r.XmlPath).fileName().startsWith("NF-123_10-20-30"));
    EXPECT_EQ(Value("SELECT NFE_TRANSMITIDA FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 501 AND NFE_MODELO = 'NF-E'"),
              QStringLiteral("NÃO"));
    EXPECT_EQ(Value("SELECT NOTA_FISCAL FROM NFE_NUMERO_USADO WHERE NUMERO = 123").toInt(), 501);
    EXPECT_EQ(Value("SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL = 501").toString(), "123");
    EXPECT_EQ(Value("SELECT CHAVE FROM VENDA WHERE NOTA_FISCAL = 501").toString(), r.Key);
    EXPECT_EQ(Value("SELECT NOTA_CHAVE_NFE FROM VENDA WHERE NOTA_FISCAL = 501").toString(), r.Key);
    EXPECT_EQ(Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 501").toString(), "PENDENTE");
    EXPECT_EQ(Value("SELECT VENDAITEM_QT_TRANSMITIDA FROM VENDAITEM WHERE NOTA_FISCAL = 501").toDouble(), 2.0);
    // Positions in the 44-digit access key count from zero: nine digits of the document number
    // from 25, the emission type at 34 and an eight-digit code from 35. Here the nine digits are
    // 000000123, which read as 123.
    EXPECT_EQ(r.Key.mid(25, 9).toInt(), 123);
    QFile xml(r.XmlPath);
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(xml.readAll());
    // The code in cNF must be the very one inside the key, since the key is composed from the
    // document's fields.
    EXPECT_TRUE(text.contains("<cNF>" + r.Key.mid(35, 8) + "</cNF>"));
    EXPECT_TRUE(text.contains("<tpAmb>2</tpAmb>"));
    EXPECT_FALSE(text.contains("Signature"));                              // signed later by the manager
    EXPECT_EQ(issuing::ProposedNumber(*db->Database(), 1, false, 1), 124); // a pending row holds 123

    // Built again with the same number: the row is reused, the key kept.
    const int code = r.RegistryCode;
    // The validated flag is raised by hand so that the check after the rebuild can show it being
    // put back to NÃO.
    Exec("UPDATE CAD_NFE SET NFE_VALIDADA = 'SIM' WHERE NFE_CODIGO = ?", {code});
    // Dates count in days, so 1/24 is one hour. The clock moves but the key must not: an equal key
    // means that its eight-digit code was kept as well.
    env.Now += 1.0 / 24;
    const issuing::TBuildResult again = Build(501);
    ASSERT_EQ(again.Outcome, TBuildOutcome::Built);
    EXPECT_EQ(again.RegistryCode, code);
    EXPECT_EQ(again.Key, r.Key);
    EXPECT_EQ(Rows("CAD_NFE"), 1);
    EXPECT_EQ(Value("SELECT NFE_VALIDADA FROM CAD_NFE WHERE NFE_CODIGO = ?", {code}), QStringLiteral("NÃO"));
    // Another number gives a new key and frees the old one.
    answers.Number = 130;
    const issuing::TBuildResult other = Build(501);
    ASSERT_EQ(other.Outcome, TBuildOutcome::Built);
    EXPECT_NE(other.Key, r.Key);
    // Still one row: 130 has replaced 123, so the sale does not hold two numbers at once.
    EXPECT_EQ(Rows("NFE_NUMERO_USADO"), 1);

    // Transmitted: a new NF-e stops silently; an NFC-e goes to the second slot.
    Exec("UPDATE CAD_NFE SET NFE_TRANSMITIDA = 'SIM' WHERE NFE_CODIGO = ?", {code});
    // The status is raised by hand as well, to show that the NFC-e built next leaves EMITIDA in
    // place instead of writing PENDENTE over it.
    Exec("UPDATE VENDA SET STATUS_NOTA = 'EMITIDA' WHERE NOTA_FISCAL = 501");
    const issuing::TBuildResult stop = Build(501);
    EXPECT_EQ(stop.Outcome, TBuildOutcome::Transmitted);
    EXPECT_TRUE(stop.Message.isEmpty());
    answers.Number = 7;
    const issuing::TBuildResult nfce = Build(501, 1);
    ASSERT_EQ(nfce.Outcome, TBuildOutcome::Built) << nfce.Message.toStdString();
    EXPECT_EQ(Value("SELECT NF_EMISSOR2 FROM VENDA WHERE NOTA_FISCAL = 501").toString(), "7");
    // 65 is the model code of an NFC-e and 55 that of an NF-e. The first slot stays with the
    // transmitted NF-e.
    EXPECT_EQ(Value("SELECT MODELO2 FROM VENDA WHERE NOTA_FISCAL = 501").toString(), "65");
    EXPECT_EQ(Value("SELECT STATUS_NOTA FROM VENDA WHERE NOTA_FISCAL = 501").toString(), "EMITIDA");
}

// The station's folder is a Windows name: the XML lands under the data root's mapping of it, and
// the registry keeps the name that the manager maps back to the same file.
TEST_F(SaleBuilderDb, WindowsFolderGoesThroughTheDataRoot)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    env.XmlFolder = QStringLiteral("c:\\rivurudi\\mirav\\nfe\\");
    Exec("UPDATE EMPRESA SET EMPRESA_CAMINHONFE = 'C:\\RIVURUDI\\MIRAV\\TXT' WHERE COD_EMPRESA = 1");
    const issuing::TBuildResult r = Build(501);
    // The variable belongs to the whole process. The old value goes back before the ASSERT,
    // because a failing ASSERT leaves the test at once and the tests after it would run with a
    // folder that is already deleted.
    qputenv("MIRAV_HOME", oldHome);
    ASSERT_EQ(r.Outcome, TBuildOutcome::Built) << r.Message.toStdString();
    const QString name = QFileInfo(r.XmlPath).fileName();
    EXPECT_TRUE(QFile::exists(r.XmlPath));
    EXPECT_TRUE(r.XmlPath.startsWith(home.path() + "/c/")) << r.XmlPath.toStdString();
    // Both sides are lowered, so this checks the folders and the file name but not the letter case
    // that the mapping gives them.
    EXPECT_EQ(r.XmlPath.toLower(), (home.path() + "/c/rivurudi/mirav/nfe/" + name).toLower());
    EXPECT_TRUE(r.TxtPath.startsWith(home.path() + "/c/")) << r.TxtPath.toStdString();
    const QString stored = Value("SELECT NFE_CAMINHO FROM CAD_NFE WHERE NFE_CODIGO = ?", {r.RegistryCode}).toString();
    EXPECT_EQ(stored, "c:\\rivurudi\\mirav\\nfe\\" + name);
    // The build ran with this root, so the stored name resolves to the same file only while the
    // variable points there again.
    qputenv("MIRAV_HOME", home.path().toUtf8());
    EXPECT_EQ(win::MapPath(stored), r.XmlPath);
    qputenv("MIRAV_HOME", oldHome);
    // Where a colon is an ordinary character in file names, an unmapped Windows path would be
    // taken as relative and would create a folder called "c:" in the working directory.
    EXPECT_FALSE(QDir(QDir::currentPath() + "/c:").exists());
}

// The customer screen keeps the state's name; the document carries its abbreviation, whether
// the municipality's state row is there or not.
TEST_F(SaleBuilderDb, RecipientStateFromItsName)
{
    // Capitals here and mixed case further down, so the result must not depend on how the name is
    // typed.
    Exec("UPDATE CLIENTES SET UF_RESIDENCIAL = 'MATO GROSSO' WHERE COD_CLIENTE = 10");
    ASSERT_EQ(Build(501).Outcome, TBuildOutcome::Built);
    EXPECT_EQ(model->Dest.EnderDest.UF, "MT");
    Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF, COD_PAIS) VALUES ('51', 'Mato Grosso', 'MT', 1058)");
    Exec("UPDATE CLIENTES SET UF_RESIDENCIAL = 'Mato Grosso' WHERE COD_CLIENTE = 10");
    ASSERT_EQ(Build(501).Outcome, TBuildOutcome::Built);
    EXPECT_EQ(model->Dest.EnderDest.UF, "MT");
}

TEST_F(SaleBuilderDb, StopsWriteNothing)
{
    answers.Confirmed = false;
    EXPECT_EQ(Build(501).Outcome, TBuildOutcome::Cancelled);
    // No argument here: cancelling the dialog leaves not even a registry row, unlike the later
    // stops.
    ExpectNothingWritten();

    answers.Confirmed = true;
    answers.Contingency = true;
    answers.Justification = "curta";
    EXPECT_EQ(Build(501).Outcome, TBuildOutcome::BadJustification);
    // The short justification stays in the answers. The successful build at the end of this test
    // still carries it, which shows that it does not stop a build outside contingency.
    answers.Contingency = false;

    // The stops after the dialog leave the registry row with the reason for the manager's list,
    // and take no number and write no sale column.
    Exec("UPDATE EMPRESA SET EMPRESA_CONT_COD_IBGE = NULL WHERE COD_EMPRESA = 1");
    issuing::TBuildResult r = Build(501);
    EXPECT_EQ(r.Outcome, TBuildOutcome::NoAccountantCity);
    EXPECT_EQ(r.Message, QStringLiteral("Favor informar o município do contabilista!"));
    ExpectNothingWritten(true);
    ASSERT_GT(r.RegistryCode, 0);
    // The columns are joined into one text to compare them in one go. In SQL a NULL in any of them
    // makes the whole text NULL, so a column left unfilled also fails the check.
    EXPECT_EQ(
        Value(
            "SELECT NFE_ERRO || '|' || NFE_VALIDADA || '|' || NFE_TRANSMITIDA || '|' || VENDA_NOTAFISCAL FROM CAD_NFE "
            "WHERE NFE_CODIGO = ?",
            {r.RegistryCode})
            .toString(),
        QStringLiteral("Favor informar o município do contabilista!|NÃO|NÃO|501"));
    Exec("UPDATE EMPRESA SET EMPRESA_CONT_COD_IBGE = '5103403' WHERE COD_EMPRESA = 1");
    // Clears the row of sale 501, so that the count of one at the end can only mean the reused row
    // of sale 502.
    Exec("DELETE FROM CAD_NFE");

    r = Build(502);
    EXPECT_EQ(r.Outcome, TBuildOutcome::NoFiscalProduct);
    EXPECT_EQ(r.Message, "Nota sem produto fiscal!");
    EXPECT_TRUE(QFile::exists(r.TxtPath)); // the trace stays
    EXPECT_EQ(Value("SELECT NFE_ERRO FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 502").toString(),
              "Nota sem produto fiscal!");
    EXPECT_EQ(Rows("NFE_NUMERO_USADO"), 0);
    EXPECT_TRUE(Value("SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL = 502").isNull());
    EXPECT_EQ(XmlFiles(), 0);
    // Built once the cause is gone: the same row becomes the document's.
    Exec("UPDATE VENDAITEM SET COD_PRODUTO = 101 WHERE NOTA_FISCAL = 502");
    // Saved first, because the next build overwrites r and the comparison needs the code of the
    // stopped row.
    const int stopped = r.RegistryCode;
    r = Build(502);
    ASSERT_EQ(r.Outcome, TBuildOutcome::Built) << r.Message.toStdString();
    EXPECT_EQ(r.RegistryCode, stopped);
    EXPECT_EQ(Rows("CAD_NFE"), 1);
}

TEST_F(SaleBuilderDb, ContingencySeriesAndKey)
{
    answers.Contingency = true;
    answers.Justification = QStringLiteral("Servidor da Sefaz Indisponível!");
    const issuing::TBuildResult r = Build(501);
    ASSERT_EQ(r.Outcome, TBuildOutcome::Built);
    // The answers still ask for series 1. An NF-e in contingency goes out in series 900 instead,
    // and the result, the sale's column and the model must agree on it.
    EXPECT_EQ(r.Series, 900);
    EXPECT_EQ(r.Key.mid(34, 1), "2");
    EXPECT_EQ(Value("SELECT NFE_CONTINGENCIA FROM VENDA WHERE NOTA_FISCAL = 501").toString(), "S");
    EXPECT_EQ(Value("SELECT NOTA_SERIE FROM VENDA WHERE NOTA_FISCAL = 501").toString(), "900");
    EXPECT_EQ(model->Ide.tpEmis, dfe::teContingencia);
    EXPECT_EQ(model->Ide.xJust, QStringLiteral("Servidor da Sefaz Indisponível!"));
    EXPECT_EQ(model->Ide.serie, 900);

    // An NFC-e in contingency: offline, code 9 in the key and the document, its own column.
    answers.Justification = "Sem internet na loja desde cedo";
    answers.Number = 8;
    const issuing::TBuildResult c = Build(501, 1);
    ASSERT_EQ(c.Outcome, TBuildOutcome::Built);
    EXPECT_EQ(c.Key.mid(34, 1), "9");
    EXPECT_EQ(dfe::EmissionTypeToCode(model->Ide.tpEmis), "9");
    EXPECT_EQ(model->Ide.xJust, "Sem internet na loja desde cedo");
    EXPECT_EQ(Value("SELECT NFCE_CONTINGENCIA FROM VENDA WHERE NOTA_FISCAL = 501").toString(), "S");
}

TEST_F(SaleBuilderDb, NumberHeldByAnotherSaleIsRefused)
{
    // With its SERVIÇO product sale 502 could stop for another reason, and the refusal would then
    // say nothing about the number.
    Exec("UPDATE VENDAITEM SET COD_PRODUTO = 101 WHERE NOTA_FISCAL = 502");
    ASSERT_EQ(Build(501).Outcome, TBuildOutcome::Built);
    const issuing::TBuildResult r = Build(502);
    EXPECT_EQ(r.Outcome, TBuildOutcome::NumberTaken);
    // The message names the sale that holds the number, so the user can find it.
    EXPECT_TRUE(r.Message.contains("501")) << r.Message.toStdString();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 502").toInt(), 0);
    EXPECT_TRUE(Value("SELECT NF_EMISSOR FROM VENDA WHERE NOTA_FISCAL = 502").isNull());

    // A second station that confirmed the same number before the first committed: its insert of
    // the number fails and it writes nothing.
    TDatabase second;
    // A connection of its own is needed: within a single transaction the inserted row would simply
    // be visible, and there would be no race to test.
    second.Params = db->Params();
    second.Open();
    second.StartTransaction();
    second.ExecSQL("INSERT INTO NFE_NUMERO_USADO (COD_EMPRESA, MODELO, SERIE, NUMERO, NOTA_FISCAL) VALUES (1, 55, 1, "
                   "200, 999)");
    // Together with model 55, company 1 and series 1 this is the very number that the second
    // connection has inserted but not committed.
    answers.Number = 200;
    // The uncommitted row cannot be seen by a query, so the clash comes up only at the insert. The
    // commit follows on this same thread, so Build has to give up on the conflict by itself;
    // waiting for the other transaction to end would hang the test.
    const issuing::TBuildResult race = Build(502);
    second.Commit();
    EXPECT_EQ(race.Outcome, TBuildOutcome::NumberTaken) << race.Message.toStdString();
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_NFE WHERE VENDA_NOTAFISCAL = 502").toInt(), 0);
}

TEST_F(SaleBuilderDb, VoidedNumberIsNeitherAcceptedNorProposed)
{
    // Voids 123 to 125 for company 1, model 55, series 1. Both ends belong to the range: 123 is
    // refused below, and the next proposal is 126, not 125.
    issuing::voiding::RecordVoidedNumbers(*db->Database(), 1, 55, 1, 123, 125);
    const issuing::TBuildResult r = Build(501);
    EXPECT_EQ(r.Outcome, TBuildOutcome::NumberTaken);
    EXPECT_TRUE(r.Message.contains("inutilizado")) << r.Message.toStdString();
    // A refused number leaves no registry row, unlike a stop for missing data, which records its
    // reason there.
    EXPECT_EQ(Rows("CAD_NFE"), 0);
    EXPECT_EQ(issuing::ProposedNumber(*db->Database(), 1, false, 1), 126);
    // The same number in another series is free.
    answers.SeriesText = "2";
    EXPECT_EQ(Build(501).Outcome, TBuildOutcome::Built);
}

TEST_F(SaleBuilderDb, ModeKeysOnlyWithTheSetting)
{
    // The sale was made at 10 and the promotional price is 8.5. For two units the gross value is
    // 20 when the promotion is ignored and 17 when it is applied.
    Exec("UPDATE PRODUTOS SET VL_PROMOCAO = 8.5 WHERE COD_PRODUTO = 101");
    answers.Shift = true;
    ASSERT_EQ(Build(501).Outcome, TBuildOutcome::Built);
    EXPECT_EQ(Value("SELECT VENDAITEM_BRUTO_TRANSMITIDO FROM VENDAITEM WHERE NOTA_FISCAL = 501").toDouble(), 20.0);
    EXPECT_EQ(Rows("CAD_LOG"), 0);

    // Shift stays pressed from the first build, so the company's setting is what turns the
    // promotional price on. The user code is given because the log row records who used the mode.
    Exec("UPDATE EMPRESA SET EMPRESA_NFE_MODOS_TECLADO = 'S' WHERE COD_EMPRESA = 1");
    env.UserCode = 3;
    ASSERT_EQ(Build(501).Outcome, TBuildOutcome::Built);
    EXPECT_EQ(Value("SELECT VENDAITEM_BRUTO_TRANSMITIDO FROM VENDAITEM WHERE NOTA_FISCAL = 501").toDouble(), 17.0);
    EXPECT_EQ(Value("SELECT LOG_DESCRICAO FROM CAD_LOG WHERE LOG_NF = 501 AND USUARIO_CODIGO = 3").toString(),
              QStringLiteral("PREÇO PROMOCIONAL"));
}

TEST_F(SaleBuilderDb, PisAndCofinsFromTheTaxTableOrTheClassification)
{
    // The tax table's current exit rows (an ended one and an entry one are passed over).
    Exec("INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, INCIDENCIA, "
         "INICIO_VIGENCIA, FIM_VIGENCIA) VALUES (1, 1, 'PIS', 'SAÍDA', 1, '01 - TRIBUTAVEL', 9, '2020-01-01', "
         "'2021-01-01')");
    // With no end date this row is still in force. The row before it ended in 2021 and must lose,
    // though it has the lower code.
    Exec("INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, INCIDENCIA, "
         "INICIO_VIGENCIA) VALUES (2, 1, 'PIS', 'SAÍDA', 1, '01 - TRIBUTAVEL', 1.65, '2021-01-01')");
    Exec("INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, INCIDENCIA, "
         "INICIO_VIGENCIA) VALUES (3, 1, 'COFINS', 'SAÍDA', 1, '01 - TRIBUTAVEL', 7.6, '2021-01-01')");
    Exec("INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, INCIDENCIA, "
         "INICIO_VIGENCIA) VALUES (4, 1, 'COFINS', 'ENTRADA', 50, '50 - CREDITO', 3, '2022-01-01')");
    ASSERT_EQ(Build(501).Outcome, TBuildOutcome::Built);
    ASSERT_EQ(model->Det.Count(), 1);
    // 1.65% of 20.00 is 0.33 and 7.6% is 1.52. The ended PIS row at 9% would have given 1.80, and
    // the entry COFINS row at 3% would have given 0.60, so a wrong choice of row shows in the
    // amount.
    EXPECT_EQ(model->Det.Items(0).Imposto.PIS.vPIS, rtl::Currency(0.33));
    EXPECT_EQ(model->Det.Items(0).Imposto.COFINS.vCOFINS, rtl::Currency(1.52));
    // The sale has a single line, so the document's total equals that line's tax.
    EXPECT_EQ(model->Total.ICMSTot.vCOFINS, rtl::Currency(1.52));

    // The company's classification of the NCM comes first.
    Exec("INSERT INTO CAD_PISCOFINS (PISCOFINS_ID, COD_EMPRESA, NCM_CODIGO, PISCOFINS_CSTPIS, PISCOFINS_CSTCOFINS, "
         "PISCOFINS_ALIQUOTAPIS, PISCOFINS_ALIQUOTACOFINS) VALUES (1, 1, '19053100', 2, 2, 2, 9.6)");
    ASSERT_EQ(Build(501).Outcome, TBuildOutcome::Built);
    // 2% of 20.00 is 0.40 and 9.6% is 1.92. The tax table's rows are still there, so these amounts
    // prove the order of preference.
    EXPECT_EQ(model->Det.Items(0).Imposto.PIS.vPIS, rtl::Currency(0.4));
    EXPECT_EQ(model->Det.Items(0).Imposto.COFINS.vCOFINS, rtl::Currency(1.92));
}

TEST_F(SaleBuilderDb, TechnicalResponsibleFromTheInstallationSettings)
{
    QTemporaryDir home;
    const QByteArray before = qgetenv("MIRAV_HOME");
    // An empty folder stands in for the data root, so the settings of the machine running the test
    // cannot get into the result.
    qputenv("MIRAV_HOME", home.path().toUtf8());
    issuing::LoadTechnicalResponsible(env);
    ASSERT_EQ(Build(501).Outcome, TBuildOutcome::Built);
    EXPECT_EQ(model->infRespTec.CNPJ, ""); // no settings: the group is left out

    QFile ini(home.filePath("mirav.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ResponsavelTecnico]\r\nCNPJ=11.222.333/0001-81\r\nContato=Suporte\r\nEmail=s@x.com\r\n"
              "Fone=(65) 3000-0000\r\n");
    ini.close();
    issuing::LoadTechnicalResponsible(env);
    // The settings were copied into env by the load above, so the build no longer needs the folder
    // and the variable can go back first.
    qputenv("MIRAV_HOME", before);
    ASSERT_EQ(Build(501).Outcome, TBuildOutcome::Built);
    // The settings hold formatted values and the document gets digits only: "(65) 3000-0000"
    // becomes 6530000000.
    EXPECT_EQ(model->infRespTec.CNPJ, "11222333000181");
    EXPECT_EQ(model->infRespTec.xContato, "Suporte");
    EXPECT_EQ(model->infRespTec.fone, "6530000000");
}

// The builder reads the sale through the document and its registers: the data module's statement
// is not run, so its trace file is not written.
TEST_F(SaleBuilderDb, RecipientOfTheAgreementPartner)
{
    QTemporaryDir home;
    const QByteArray before = qgetenv("MIRAV_HOME");
    qputenv("MIRAV_HOME", home.path().toUtf8());
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, TIPO_CLIENTE, CPF_CNPJ, COD_IBGE, UF_RESIDENCIAL) VALUES (30, "
         "'CONVENIO SAUDE LTDA', 'JURÍDICA', '60.746.948/0001-12', '5103403', 'MT')");
    // The sale itself still names customer 10; only this link leads to the partner, whose number
    // and name the document must then carry.
    Exec("UPDATE CLIENTES SET CLI_CODIGO_CONVENIO = 30 WHERE COD_CLIENTE = 10");
    const issuing::TBuildResult r = Build(501);
    // Looked up while the variable still points at the temporary root, because MapPath resolves
    // under it, but asserted only after the variable is restored.
    const bool traced = QFile::exists(win::MapPath("c:\\rivurudi\\busca.txt"));
    qputenv("MIRAV_HOME", before);
    ASSERT_EQ(r.Outcome, TBuildOutcome::Built) << r.Message.toStdString();
    EXPECT_EQ(model->Dest.CNPJCPF, "60.746.948/0001-12");
    EXPECT_EQ(model->Dest.xNome, "CONVENIO SAUDE LTDA");
    EXPECT_FALSE(traced);
}

// What the builder reads of a sale besides the document's own values: the lines not cancelled,
// the instalments not hidden, the recipient or its agreement partner, each line's product with
// its fiscal stock and tax code (its group's, else its own), and the tax rows of that code, the
// PIS and COFINS ones by start of validity.
TEST_F(SaleBuilderDb, TheLinesPartiesAndTaxRowsOfASale)
{
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CPF_CNPJ, CLI_CODIGO_CONVENIO) VALUES (40, 'CONVENIO LTDA', "
         "'11444777000161', 0)");
    Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_CODIGO_CONVENIO) VALUES (41, 'ASSOCIADO', 40)");
    Exec("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (2, 'DOIS')");
    // For tax code 2 the lower code has the later start date. The expected order "0.65|1.65"
    // therefore cannot come from the order of insertion or from the key.
    const struct {
        int code, tax;
        double rate;
        const char* start;
    } pis[] = {{1, 2, 1.65, "2022-01-01"}, {2, 2, 0.65, "2020-01-01"}, {3, 1, 0, "2020-01-01"}};
    for (const auto& p : pis)
        Exec("INSERT INTO PISCOFINS (COD_PISCOFINS, COD_IMPOSTOS, BO_IMPOSTO, BO_ENTRADA_SAIDA, COD_CST, CST, "
             "INCIDENCIA, INICIO_VIGENCIA) VALUES (?, ?, 'PIS', 'SAIDA', 1, '01', ?, ?)",
             {p.code, p.tax, p.rate, QString(p.start)});
    Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, COD_IMPOSTOS) VALUES (7, 'GRUPO', 2)");
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, QT_UND, QT_ESTOQUE_FISCAL, COD_IMPOSTOS) "
         "VALUES (111, 'CAIXA', 'CX', 12, 60, 1)");
    // The product's own tax code is 1 and its group's is 2, so the two sources can be told apart.
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, UNIDADE, QT_UND, QT_ESTOQUE_FISCAL, COD_IMPOSTOS, "
         "COD_GRUPO) VALUES (112, 'QUEIJO', 'KG', 12, 3.5, 1, 7)");
    Exec("INSERT INTO VENDA (NOTA_FISCAL, COD_CLIENTE) VALUES (601, 41)");
    for (int line : {1, 2, 3})
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, QTDE, QTDECANCELADA) VALUES (601, ?, ?, "
             "1, ?)",
             {line, line == 2 ? 112 : 111, line == 3 ? QVariant(1.0) : QVariant()});
    for (int i : {1, 2, 3})
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, PARCELA, STATUS) VALUES (?, 601, ?, ?)",
             {i, i, i == 1 ? QVariant() : QVariant(i == 2 ? "OCULTA" : "ABERTA")});
    TDatabase& d = *db->Database();
    const std::optional<SaleDocument::TSaleDocument> sale = SaleDocument::Load(d, 601);
    ASSERT_TRUE(sale);
    QList<int> kept;
    // The test does the filtering here: a NULL cancelled quantity means that the line stands.
    for (const SaleDocument::TLine& l : sale->Lines)
        if (l.Qtdecancelada.isNull()) kept << l.CodVendaitem;
    EXPECT_EQ(kept, (QList<int>{1, 2})); // the cancelled line is left out
    // Instalment 2 is hidden. Instalment 1 has no status and must still count; a plain SQL "not
    // equal to OCULTA" would drop it too, since a comparison with NULL is not true.
    EXPECT_EQ(sale->Instalments.size(), 2);
    const auto customer = SaleDocument::FiscalParty(d, sale->Header.CodCliente);
    ASSERT_TRUE(customer);
    ASSERT_EQ(customer->CliCodigoConvenio, 40);
    // FiscalParty does not follow the link by itself: it returns the customer's own row with the
    // partner's code, and the caller asks again with that code.
    EXPECT_EQ(SaleDocument::FiscalParty(d, customer->CliCodigoConvenio)->NomeRazao, "CONVENIO LTDA");

    const QHash<int, SaleDocument::TLineProduct> products = SaleDocument::LineProducts(d, *sale);
    // Runs the statement that DadosFiscal composes for a table, limited to one tax code, and joins
    // one column of the rows in the order they arrive. The order is thus part of what the callers
    // compare.
    auto taxRows = [&](const DadosFiscal::TDetailTable& t, int tax) {
        TQuery q(&d);
        q.SQL.Add(DadosFiscal::DetailSql(t, "COD_IMPOSTOS"));
        q.ParamByName("COD_IMPOSTOS").SetValue(tax);
        QStringList rows;
        for (q.Open(); !q.Eof(); q.Next())
            rows << (t.Table == QLatin1String("IMPOSTOS") ? q.FieldByName("DESCRICAO")->AsString()
                                                          : QString::number(q.FieldByName("INCIDENCIA")->AsFloat()));
        return rows.join('|').toStdString();
    };
    // The first line: a pack of 12 (60 in stock, 5 packs) taxed by its own code.
    const SaleDocument::TLineProduct caixa = products.value(1);
    EXPECT_EQ(caixa.QtEstoqueFiscal / caixa.QtUnd.toDouble(), 5.0);
    EXPECT_TRUE(caixa.GrupoCodImpostos.isNull());
    EXPECT_EQ(caixa.CodImpostos.toInt(), 1);
    EXPECT_EQ(taxRows(DadosFiscal::kImpostos, 1), "SIMPLES");
    EXPECT_EQ(taxRows(DadosFiscal::kPisCofins, 1), "0");
    // The second: by the kilogram (its stock as it is), its group giving the taxes.
    const SaleDocument::TLineProduct queijo = products.value(2);
    EXPECT_EQ(queijo.Unidade, "KG");
    EXPECT_EQ(queijo.QtEstoqueFiscal, 3.5);
    EXPECT_EQ(queijo.GrupoCodImpostos.toInt(), 2);
    EXPECT_EQ(taxRows(DadosFiscal::kImpostos, 2), "DOIS");
    EXPECT_EQ(taxRows(DadosFiscal::kPisCofins, 2), "0.65|1.65"); // by start of validity

    // Without a partner the customer's own row.
    Exec("UPDATE CLIENTES SET CLI_CODIGO_CONVENIO = 0 WHERE COD_CLIENTE = 41");
    // A partner code of 0 means that there is no partner, so a caller has to test for it before
    // asking for the partner's row.
    const auto own = SaleDocument::FiscalParty(d, 41);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->CliCodigoConvenio, 0);
    EXPECT_EQ(own->NomeRazao, "ASSOCIADO");
}

TEST_F(SaleBuilderDb, CompanyCepKeepsItsLeadingZero)
{
    // An integer column cannot hold the leading zero, so seven digits are stored. The text line
    // must pad them to the eight of a CEP, while the model's own field is an integer and stays
    // 1310100.
    Exec("UPDATE EMPRESA SET CEP = 1310100 WHERE COD_EMPRESA = 1"); // 01310-100, an integer column
    const issuing::TBuildResult r = Build(501);
    ASSERT_EQ(r.Outcome, TBuildOutcome::Built) << r.Message.toStdString();
    // The bar is escaped because a bare one means "or" in a regular expression: "^C05|" would also
    // match the empty text, and so every line.
    const QStringList c05 = r.TxtLines.filter(QRegularExpression("^C05\\|"));
    ASSERT_EQ(c05.size(), 1);
    EXPECT_TRUE(c05.first().contains("|01310100|")) << c05.first().toStdString();
    EXPECT_EQ(model->Emit.EnderEmit.CEP, 1310100);
}

TEST_F(SaleBuilderDb, FaultOnTheSaleUpdateLeavesNothing)
{
    db->Database()->ExecDirect("CREATE EXCEPTION E_FORCADA 'falha forçada'");
    // The trigger fails only an update that leaves NF_EMISSOR filled, so the fault strikes when
    // the build writes the number to the sale. Whatever the build has written before that point
    // must be undone.
    db->Database()->ExecDirect("CREATE TRIGGER VENDA_FALHA FOR VENDA BEFORE UPDATE AS BEGIN "
                               "IF (NEW.NF_EMISSOR IS NOT NULL) THEN EXCEPTION E_FORCADA; END");
    EXPECT_ANY_THROW(Build(501));
    // Called without the flag, so not even a registry row may remain. It also counts XML files,
    // which a database rollback cannot remove.
    ExpectNothingWritten();
}

} // namespace
