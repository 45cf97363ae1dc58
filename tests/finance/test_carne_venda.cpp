// The booklet and the promissory note of the sale the sale screen shows: the rows come from the
// sale's instalments and customer as the sale document reads them, and the two layouts are
// offered to the screen once registered.

#include "core/principalU.h"
#include "finance/receivables/relCarneU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/Golden.h"

#include <QProcess>
#include <QTemporaryDir>

namespace carne_venda {

// Runs the sale screen's booklet code against a customer, a sale numbered 10 and three open
// instalments that SetUp writes to the database. Both tests read the rows back through
// relCarneU::DaVenda. One follows them on into the PDF and the registration of the screens, the
// other checks which rows are listed and in what order. SetUp has to log in and create the
// document before the UPDATE and the instalments that refer to it.
class CarneVenda : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, "
                "ENDERECO_RESIDENCIAL) "
                "VALUES (8, 'MARIA DA SILVA', 'MARIA', 'ATIVO', 'FÍSICA', '39053344705', 'RUA A')");
        Document(10);
        st.Exec("UPDATE VENDA SET COD_CLIENTE = 8, NR_PARCELAS = 3, DT_VENDA = '2014-11-30' WHERE NOTA_FISCAL = 10");
        // Due dates step by month from 30 December 2014. QDate::addMonths falls back to the last
        // day of a shorter month, so the third instalment is due on 28 February 2015.
        for (int p = 1; p <= 3; ++p)
            st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, NF, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, "
                    "DT_VENCIMENTO, "
                    "DT_VENDA) VALUES (?, 10, 10, 8, ?, 100, 'N', ?, '2014-11-30')",
                    {p, p, QDate(2014, 12, 30).addMonths(p - 1)});
    }
};

TEST_F(CarneVenda, TheSaleScreensInstalments)
{
    TcadVendaF& f = Screen();
    // The request is set before the form is shown, so that the screen opens on sale 10.
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 10;
    vcltest::ShowForm(&f);
    const QList<CarneRules::TParcela> rows = relCarneU::DaVenda(*dadosF->Dados, 10);
    // A fatal check, because the lines below index up to rows[2].
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].Parcela, 3);
    EXPECT_EQ(rows[2].TotalParcelas, 3);
    EXPECT_EQ(rows[0].Fantasia, "MARIA");
    EXPECT_EQ(rows[0].CpfCnpj, "39053344705");

    TrelCarneF rel(rows, "MIRAV", 0);
    QTemporaryDir dir;
    ASSERT_TRUE(rel.ExportToPDF(dir.filePath("c.pdf"))) << rel.ErrorText().toStdString();
    QProcess p;
    // Needs pdftotext on the PATH; if it can't start, waitForFinished returns false and the test
    // stops. The -layout option keeps the columns in place for the comparison with the golden
    // text.
    p.start("pdftotext", {"-layout", dir.filePath("c.pdf"), "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_TRUE(
        golden::Matches(QStringLiteral(MIRAV_FINANCE_GOLDEN_DIR "/carne-venda.txt"), p.readAllStandardOutput()));

    EXPECT_FALSE(PrincipalScreens::Available("TrelCarneF"));
    relCarneU::RegisterScreens();
    EXPECT_TRUE(PrincipalScreens::Available("TrelCarneF"));
    EXPECT_TRUE(PrincipalScreens::Available("TrelPromissoria2F"));
}

// The rows the screen listed: a partial receipt's rows never, hidden ones only for a quote, in
// key order.
TEST_F(CarneVenda, TheInstalmentsAndNameTheScreenListed)
{
    // Moving the first instalment to key 40 makes key order differ from instalment order: the keys
    // 2, 3, 40 give the instalments 2, 3, 1.
    st.Exec("UPDATE RECEBER SET REC_CODIGO = 40 WHERE REC_CODIGO = 1");
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, NF, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, "
            "DT_VENCIMENTO, DT_VENDA, STATUS) VALUES (20, 10, 10, 8, 9, 5, 'S', '2015-01-10', '2014-11-30', ?)",
            {QStringLiteral("PARCIAL")});
    st.Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, NF, COD_CLIENTE, PARCELA, VL_PARCELA, BO_RECEBIDA, "
            "DT_VENCIMENTO, DT_VENDA, STATUS) VALUES (30, 10, 10, 8, 4, 7, 'N', '2015-03-30', '2014-11-30', ?)",
            {QStringLiteral("OCULTA")});
    struct Case {
        const char* name;
        const char* quote;
        QList<int> parcelas;
        QString nome;
    } cases[] = {
        {"a sale", "N", {2, 3, 1}, "MARIA DA SILVA"},
        {"a quote", "S", {2, 3, 4, 1}, "MARIA DA SILVA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        st.Exec("UPDATE VENDA SET BO_ORCAMENTO = ? WHERE NOTA_FISCAL = 10", {QString::fromLatin1(c.quote)});
        QList<int> parcelas;
        QString nome;
        for (const CarneRules::TParcela& p : relCarneU::DaVenda(*dadosF->Dados, 10)) {
            parcelas << p.Parcela;
            nome = p.Nome;
            // The sale says 3 instalments, but the hidden row is number 4, so that row has to
            // report a total of 4 and not "4 of 3".
            EXPECT_EQ(p.TotalParcelas, std::max(3, p.Parcela));
        }
        EXPECT_EQ(parcelas, c.parcelas);
        EXPECT_EQ(nome, c.nome);
    }
    // A number this test gives no instalments yields an empty list, not an error.
    EXPECT_TRUE(relCarneU::DaVenda(*dadosF->Dados, 11).isEmpty());
}

} // namespace carne_venda
