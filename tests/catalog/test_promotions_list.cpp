// The printed list of offers over a fixture of the three kinds and over an empty table, compared
// as text with its reviewed reference (MIRAV_UPDATE_GOLDEN=1 writes it again).

#include "catalog/relListaPromocaoU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Waits up to 30 seconds for pdftotext, whose "-" argument writes the text to standard output, so
// no second file is needed.
QString ListaPdfText(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Builds the report for a fixed day, 17/12/2026, so the selected rows do not depend on the clock.
// The order matters: the rows are opened, Prepare lays out the pages from them, and only then can
// the pages be exported. The text is checked against its reference here and returned for closer
// checks by the caller.
QString ListaRendered(TDatabase& db, const QString& goldenName)
{
    QTemporaryDir dir;
    TrelListaPromocaoF report(db, rtl::EncodeDate(2026, 12, 17));
    report.OpenRows();
    EXPECT_TRUE(report.QuickRep1->Prepare()) << report.QuickRep1->ErrorText().toStdString();
    EXPECT_TRUE(report.QuickRep1->Pages().ExportToPDF(dir.path() + "/ofertas.pdf"));
    const QString text = ListaPdfText(dir.path() + "/ofertas.pdf");
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_CATALOG_GOLDEN_DIR) + "/" + goldenName, text));
    return text;
}

TEST(PromotionsList, NumberedLinesOfTheThreeKindsAndAnEmptyList)
{
    auto t = TestDatabase::Create();
    TDatabase& db = *t->Database();
    // Has to run before the inserts, while the table is still empty; the title and the column
    // heading are expected even without a line.
    const QString empty = ListaRendered(db, "lista-promocoes-vazia.txt");
    EXPECT_TRUE(empty.contains("ATENÇÃO PARA AS OFERTAS DE HOJE"));
    EXPECT_TRUE(empty.contains("Promoção até"));

    // A wholesale quantity of 12 at 100 lets this product be offered both by the unit and by the
    // box.
    db.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, UNIDADE, VL_VENDA, PROD_QT_ATACADO, "
               "PROD_VLVENDA_ATACADO, STATUS) "
               "VALUES (1, 101, 'ARROZ', 'UN', 10, 12, 100, 'ATIVO')");
    db.ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, UNIDADE, VL_VENDA, STATUS) VALUES (2, 102, "
               "'QUEIJO', 'KG', 30, 'ATIVO')");
    db.ExecSQL(
        "INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (5, 2, 'FATIADO', 35)");
    // With 17/12/2026 as the day, 10 is out, 11 is listed although it has not begun, and 12 still
    // counts on its last day. The 'S' makes 12 a box offer, and the final 5 ties 13 to the price
    // row FATIADO.
    const char* rows[] = {"(10, 1, '2026-12-01', '2026-12-16', 8, NULL, NULL)", // ended yesterday
                          "(11, 1, '2026-12-24', '2026-12-31', 9, NULL, NULL)", // starts next week
                          "(12, 1, '2026-12-16', '2026-12-17', 1234.5, 'S', NULL)",
                          "(13, 2, '2026-12-17', '2026-12-20', 33, NULL, 5)"};
    for (const char* r : rows)
        db.ExecSQL(
            QStringLiteral("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, COD_PRODUTO, PROMOCAO_INICIO, PROMOCAO_FIM, "
                           "PROMOCAO_VALOR, PROMOCAO_CAIXA, PRECO_CODIGO) VALUES ") +
            r);
    const QString text = ListaRendered(db, "lista-promocoes.txt");
    // The numbers count the printed lines, 1 to 3, and are not the keys 11 to 13.
    EXPECT_TRUE(text.contains("1 - ARROZ "));
    EXPECT_TRUE(text.contains("2 - ARROZ - CAIXA "));
    EXPECT_TRUE(text.contains("3 - QUEIJO - FATIADO"));
    EXPECT_TRUE(text.contains("1.234,50"));
    EXPECT_TRUE(text.contains("31/12/2026"));
    // This day is both the end of promotion 10 and the start of 12, so its absence shows that the
    // ended one is left out and that start dates are not printed.
    EXPECT_FALSE(text.contains("16/12/2026"));
}

} // namespace
