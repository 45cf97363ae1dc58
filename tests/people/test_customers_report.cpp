// The customers who stopped buying: the printed list over a fixture, compared as text with its
// reviewed reference (MIRAV_UPDATE_GOLDEN=1 writes it again).

#include "ReportCapture.h"
#include "db/testing/TestDatabase.h"
#include "people/relUltimasComprasU.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Builds a small database of customers and receivables, prints the customers whose last purchase
// is old enough, and checks the text of the exported PDF and the prepared page items. The rows are
// chosen so that each selection rule keeps or drops a named customer. Both tests set the report's
// date, then open the rows, then prepare the pages, and read only from prepared pages. The capture
// function serves other tests too: it installs a preview hook that adds first-page text to a list
// owned by the caller, and a null list removes the hook.
void CaptureReportPreviews(QStringList* firstPageTexts)
{
    if (!firstPageTexts) {
        SetPreviewHook(nullptr);
        return;
    }
    // The hook keeps the bare pointer, so the list must still exist whenever a preview runs. A
    // report that fails to generate or has no pages adds nothing, which the caller sees as a
    // missing entry.
    SetPreviewHook([firstPageTexts](TQRPrinter& printer) {
        if (printer.Generate() && printer.PageCount() > 0) *firstPageTexts << printer.Pages().pages.front().Text();
    });
}

namespace {

QString PdfText(const QString& pdf)
{
    // Needs pdftotext on the path. If it cannot start, the result is an empty string and the
    // caller's text checks fail.
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CustomersReport : public ::testing::Test {
protected:
    int Exec(const QString& sql, const QVariantList& params = {}) { return t_->Database()->ExecSQL(sql, params); }
    void AddCustomer(int code, const QString& name, const QString& status = "ATIVO",
                     const QString& extraColumns = QString(), const QVariantList& extraValues = {})
    {
        // Each extra column needs one value: two columns and two values give five marks. Column
        // names are joined into the SQL, values are bound.
        QString columns = "COD_CLIENTE, NOME_RAZAO, CLI_STATUS", marks = "?, ?, ?";
        if (!extraColumns.isEmpty()) {
            columns += ", " + extraColumns;
            for (int i = 0; i < extraValues.size(); ++i) marks += ", ?";
        }
        Exec("INSERT INTO CLIENTES (" + columns + ") VALUES (" + marks + ")",
             QVariantList{code, name, status} + extraValues);
    }
    std::unique_ptr<TestDatabase> t_;
    TDatabase& db() { return *t_->Database(); }
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        Exec("INSERT INTO ESTADOS (COD_ESTADO, NOME_ESTADO, UF) VALUES ('31', 'MINAS GERAIS', 'MG')");
        Exec(
            "INSERT INTO MUNICIPIOS (COD_IBGE, COD_ESTADO, NOME_MUNICIPIO) VALUES ('3106200', '31', 'BELO HORIZONTE')");
        AddCustomer(1, "ALICE NOVENTA DIAS", "ATIVO", "CELULAR, TELEFONE_RESIDENCIAL, COD_IBGE",
                    {"(31)99999-0001", "(31)3333-0001", "3106200"});
        AddCustomer(2, "BRUNO OITENTA E NOVE");
        AddCustomer(3, "CARLA COM VENDA FUTURA", "ATIVO", "CELULAR", {"(31)98888-0003"});
        AddCustomer(4, "DAVI INATIVO", "INATIVO");
        AddCustomer(5, "EVA SEM RECEBER");
        AddCustomer(6, "FABIO SEM DATA");
        AddCustomer(7, "GUSTAVO ANTIGO", "ATIVO", "TELEFONE_RESIDENCIAL, COD_IBGE", {"(31)3333-0007", "3106200"});
        AddCustomer(8, "HELIO COMPROU HOJE");
        int key = 1;
        // The counter gives receivables unique keys from 1, so rows added by a test must use keys
        // well above it.
        auto sale = [&](int customer, const QVariant& date) {
            Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DT_VENDA, BO_RECEBIDA) VALUES (?, ?, ?, 'N')",
                 {key++, customer, date});
        };
        sale(1, "2025-04-01 09:00:00"); // 90 days before 30/06/2025
        sale(1, "2025-02-01 09:00:00");
        sale(2, "2025-04-02 18:00:00"); // 89 days
        sale(3, "2025-07-10 10:00:00"); // later than today: ignored
        sale(3, "2025-01-10 10:00:00");
        sale(4, "2024-01-01 10:00:00");
        // A typed null reaches the database as NULL: FABIO has a receivable but no date, while EVA
        // has no receivable at all.
        sale(6, QVariant(QMetaType(QMetaType::QString)));
        sale(7, "2024-12-31 15:30:00");
        sale(8, "2025-06-30 10:00:00");
    }
};

TEST_F(CustomersReport, ListsTheCustomersWhoseLastCreditPurchaseIsOldEnough)
{
    QTemporaryDir dir;
    TrelUltimasComprasF report(&db());
    // The limit is inclusive: 1 April to 30 June is 90 days and ALICE is listed, 2 April is 89 and
    // BRUNO is not.
    report.Days = 90;
    report.Today = rtl::EncodeDate(2025, 6, 30);
    // A fixed print time keeps the text equal to the reference on every run.
    report.PrintedAt = report.Today + rtl::EncodeTime(8, 15, 0, 0);
    report.OpenRows();
    ASSERT_TRUE(report.PrepareWithPageCount()) << report.ErrorText().toStdString();
    ASSERT_TRUE(report.QuickRep1->Pages().ExportToPDF(dir.path() + "/afastados.pdf"));
    const QString text = PdfText(dir.path() + "/afastados.pdf");

    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_PEOPLE_GOLDEN_DIR) + "/clientes-afastados.txt", text));

    EXPECT_TRUE(text.contains("ALICE NOVENTA DIAS"));
    EXPECT_TRUE(text.contains("10/01/2025")); // the future sale did not count
    for (const char* absent : {"BRUNO", "DAVI", "EVA", "FABIO", "HELIO"}) EXPECT_FALSE(text.contains(absent)) << absent;
    EXPECT_TRUE(text.contains("Página:1/1"));
}

TEST_F(CustomersReport, AlternatingRowsAndPageCountOverSeveralPages)
{
    // Zero padding makes name order equal number order, from CLIENTE 000 to CLIENTE 079.
    for (int i = 0; i < 80; ++i) {
        AddCustomer(100 + i, QString("CLIENTE %1").arg(i, 3, 10, QChar('0')));
        Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DT_VENDA) VALUES (?, ?, '2024-01-01')",
             {1000 + i, 100 + i});
    }
    // Days keeps the report's own default here; the sales lie 546 days before the report's date.
    TrelUltimasComprasF report(&db());
    report.Today = rtl::EncodeDate(2025, 6, 30);
    report.OpenRows();
    ASSERT_TRUE(report.PrepareWithPageCount());
    const int pages = report.QuickRep1->PageCount();
    ASSERT_GT(pages, 1);
    // One argument fills both marks, so with three pages the last must read 3/3.
    EXPECT_TRUE(report.QuickRep1->Pages().pages.back().Text().contains(QString("Página:%1/%1").arg(pages)));
    QList<QColor> backgrounds;
    // Only opaque frames are collected; the first two show the alternation, grey and then white.
    for (const TQRPageItem& item : report.QuickRep1->Pages().pages.front().items)
        if (item.kind == TQRPageItem::FrameOnly && !item.transparent) backgrounds << item.background;
    ASSERT_GE(backgrounds.size(), 2);
    EXPECT_EQ(backgrounds[0], QColor(240, 240, 240));
    EXPECT_EQ(backgrounds[1], QColor(Qt::white));
}

} // namespace
