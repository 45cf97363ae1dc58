// The activity report over a fixture log: the period's bounds, the logoffs, the user, the totals
// by payment kind and the printed text against its reviewed reference (MIRAV_UPDATE_GOLDEN=1
// writes it again).

#include "ActivityCapture.h"
#include "core/relAtividadesU.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/report/QRPrinter.h"
#include "platform/report/QuickRpt.h"
#include "tests/support/Golden.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

void CaptureActivityPreviews(QStringList* firstPageTexts)
{
    if (!firstPageTexts) {
        SetPreviewHook(nullptr);
        return;
    }
    SetPreviewHook([firstPageTexts](TQRPrinter& printer) {
        if (printer.Generate() && printer.PageCount() > 0) *firstPageTexts << printer.Pages().pages.front().Text();
    });
}

namespace {

using rtl::EncodeDate;
using rtl::EncodeTime;

class ActivityReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        auto log = [this](int user, const char* kind, const char* at, const char* text, const QVariant& value,
                          const QVariant& coin) {
            t_->Database()->ExecSQL(
                "INSERT INTO CAD_LOG (USUARIO_CODIGO, LOG_TIPO, LOG_DATA, LOG_DESCRICAO, LOG_VALOR, LOG_MOEDA) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {user, kind, at, text, value, coin});
        };
        const QVariant none(QMetaType(QMetaType::Double));
        const QVariant noText(QMetaType(QMetaType::QString));
        log(2, "CAIXA", "2026-03-10 04:59:00", "ENTRADA - ANTES DO TURNO", 999.0, "DINHEIRO");
        log(2, "CAIXA", "2026-03-10 05:00:00", "ENTRADA - TROCO INICIAL", 100.0, "DINHEIRO");
        log(2, "CAIXA", "2026-03-10 09:30:00", "ENTRADA - VENDA BALCAO", 250.5, "CHEQUE");
        log(2, "CAIXA", "2026-03-10 12:00:00", "ENTRADA - VENDA CARTAO", 80.25, "CARTÃO");
        log(2, "CAIXA", "2026-03-10 14:00:00", "RETIRADA - SANGRIA", -40.0, "DINHEIRO");
        log(2, "CAIXA", "2026-03-10 15:00:00", "ENTRADA - DEPOSITO", 10.0, noText);
        log(2, "LOGIN", "2026-03-10 18:00:00", "EFETUOU LOGOFF", none, noText);
        log(2, "CAIXA", "2026-03-11 05:00:00", "ENTRADA - FIM DO TURNO", 1.0, "DINHEIRO");
        log(2, "CAIXA", "2026-03-11 05:01:00", "ENTRADA - DIA SEGUINTE", 5000.0, "DINHEIRO");
        log(3, "CAIXA", "2026-03-10 10:00:00", "ENTRADA - OUTRO USUARIO", 7777.0, "DINHEIRO");
    }
    QStringList Descriptions(TrelAtividadesF& r)
    {
        QStringList out;
        for (r.qryLog->First(); !r.qryLog->Eof(); r.qryLog->Next())
            out << r.qryLog->FieldByName("LOG_DESCRICAO")->AsString();
        return out;
    }
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(ActivityReport, PeriodLogoffsAndUser)
{
    TrelAtividadesF r(t_->Database());
    const rtl::TDateTime day = EncodeDate(2026, 3, 10);
    r.SetFilter(day + EncodeTime(5, 0, 0, 0), day + 1 + EncodeTime(5, 0, 0, 0), 2, false);
    const QStringList rows = Descriptions(r);
    EXPECT_FALSE(rows.contains("ENTRADA - ANTES DO TURNO"));
    EXPECT_TRUE(rows.contains("ENTRADA - TROCO INICIAL"));
    EXPECT_TRUE(rows.contains("ENTRADA - FIM DO TURNO"));
    EXPECT_FALSE(rows.contains("ENTRADA - DIA SEGUINTE"));
    EXPECT_FALSE(rows.contains("EFETUOU LOGOFF"));
    EXPECT_FALSE(rows.contains("ENTRADA - OUTRO USUARIO"));
    EXPECT_EQ(rows.size(), 6);

    r.SetFilter(day + EncodeTime(5, 0, 0, 0), day + 1 + EncodeTime(5, 0, 0, 0), 2, true);
    EXPECT_TRUE(Descriptions(r).contains("EFETUOU LOGOFF"));

    // 08:00 to 18:00 of the next day.
    r.SetFilter(day + EncodeTime(8, 0, 0, 0), day + 1 + EncodeTime(18, 0, 0, 0), 2, false);
    EXPECT_EQ(Descriptions(r), QStringList({"ENTRADA - VENDA BALCAO", "ENTRADA - VENDA CARTAO", "RETIRADA - SANGRIA",
                                            "ENTRADA - DEPOSITO", "ENTRADA - FIM DO TURNO", "ENTRADA - DIA SEGUINTE"}));
    EXPECT_EQ(TrelAtividadesF::FooterText("mARIA"), "Relatório Impresso por: maria");
    EXPECT_EQ(TrelAtividadesF::FooterText("JOAO"), "Relatório Impresso por: Joao");
}

TEST_F(ActivityReport, TotalsByKindAndThePrintedText)
{
    QTemporaryDir dir;
    TrelAtividadesF r(t_->Database());
    const rtl::TDateTime day = EncodeDate(2026, 3, 10);
    r.FirstDate = day;
    r.ChosenLogin = "CAIXA1";
    r.PrintedBy = "ADMIN";
    r.PrintedAt = day + EncodeTime(19, 5, 0, 0);
    r.SetFilter(day + EncodeTime(5, 0, 0, 0), day + 1 + EncodeTime(5, 0, 0, 0), 2, true);
    ASSERT_TRUE(r.Prepare()) << r.ErrorText().toStdString();
    EXPECT_EQ(r.CashTotal, rtl::Currency(61.0)); // 100 - 40 + 1
    EXPECT_EQ(r.ChequeTotal, rtl::Currency(250.5));
    EXPECT_EQ(r.OtherTotal, rtl::Currency(90.25)); // the card, the empty kind and the logoff
    EXPECT_EQ(r.CancelTotal, rtl::Currency());

    ASSERT_TRUE(r.QuickRep1->Pages().ExportToPDF(dir.path() + "/atividades.pdf"));
    QProcess p;
    p.start("pdftotext", {"-layout", dir.path() + "/atividades.pdf", "-"});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_CORE_GOLDEN_DIR) + "/atividades.txt", text));
    EXPECT_TRUE(text.contains("RELATÓRIO DE ATIVIDADES EM 10/03/2026 - CAIXA1"));
    EXPECT_TRUE(text.contains("Relatório Impresso por: Admin"));
    EXPECT_TRUE(text.contains("250,50"));
}

} // namespace
