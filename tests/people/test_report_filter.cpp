// The filter of the customers who stopped buying opens the report's preview with the typed days.

#include "PeopleFixture.h"
#include "ReportCapture.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/filClientesAfastadosU.h"
#include "platform/vcl/StdCtrls.h"

namespace {

// Opens the days filter, changes its default of 90 to 400 and reads the previewed first page
// through the capture hook, which the teardown removes so that later previews don't write to a
// dead list.
class ReportFilter : public PeopleTest {
protected:
    void TearDown() override
    {
        CaptureReportPreviews(nullptr);
        PeopleTest::TearDown();
    }
};

TEST_F(ReportFilter, PreviewsTheReportWithTheTypedDays)
{
    AddCustomer(1, "CLIENTE ANTIGO");
    // At 500 days the sale is older than both 90 and 400, so the title is what proves that the
    // typed value arrived.
    Exec("INSERT INTO RECEBER (REC_CODIGO, COD_CLIENTE, DT_VENDA) VALUES (1, 1, ?)", {Day(-500)});
    QStringList pages;
    CaptureReportPreviews(&pages);
    TfilClientesAfastadosF f(nullptr, &db());
    vcltest::ShowForm(&f);
    EXPECT_EQ(f.FlatEdit1->Mirav_Value(), 90);
    f.FlatEdit1->SetMirav_Value(400);
    vcltest::Press(f.suiButton1);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("RELATÓRIO DE CLIENTES QUE NÃO COMPRAM HÁ MAIS DE 400 DIAS"));
    EXPECT_TRUE(pages[0].contains("CLIENTE ANTIGO"));
    vcltest::SavePng(&f, "clientes-afastados");
}

} // namespace
