// "Visualizando O.S." offscreen: opened by order number or by the sale number of a movement, the
// state text, the captions by line of business, the instalment colours and the page keys.

#include "OrdersFixture.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/orders/cadVerOSU.h"

#include <QDateTime>

namespace {

// Keeps three orders in different states of their dates, plus the technician, the item and the
// instalments that belong to order 1. Each test opens its own form through Open, which pins the
// form's clock to 2026-03-10, so the instalment colours do not depend on the day the tests run.
class ViewScreen : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        Places();
        // Order 1's item names technician 3; the view reads the name back through qryItens.
        Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (3, 'CARLOS TECNICO')");
        // 1 closed and then given a ready date, 2 open with a ready date, 3 open.
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, DT_PRONTO, DT_SAIDA, COD_CLIENTE, COD_DEPARTAMENTO, APARELHO, "
             "NOTA_FISCAL, NF, TOTAL) "
             "VALUES (1, '2026-03-01', '2026-03-06', '2026-03-05', 1, 1, 'ANEL', 900, 41, 100)");
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, DT_PRONTO, COD_CLIENTE, COD_DEPARTAMENTO, APARELHO, TOTAL) VALUES (2, "
             "'2026-03-01', "
             "'2026-03-06', 2, 1, 'TV', 0)");
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, APARELHO, TOTAL) VALUES (3, "
             "'2026-03-01', 2, 1, 'TV', 0)");
        Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, DESCRICAO, QUANTIDADE, VALOR, COD_FUNCIONARIO) VALUES (1, 1, "
             "'SOLDA', 1, 100, 3)");
        // Run once per instalment with key, number, due date and received flag. Sale 900 is fixed
        // in the text and is what ties the instalments to order 1.
        const char* rec = "INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, PARCELA, DT_VENCIMENTO, "
                          "VL_PARCELA, BO_RECEBIDA) "
                          "VALUES (?, 900, 1, ?, ?, 50, ?)";
        Exec(rec, {1, 1, "2026-03-05", "S"});
        // Due on the very day Open uses as today, so it checks that "due by today" includes today.
        Exec(rec, {2, 2, "2026-03-10", "N"});
        Exec(rec, {3, 3, "2026-04-05", "N"});
    }
    // The line of business and the date are set before OpenOrder, and the form is shown only
    // afterwards. EXPECT is used because ASSERT macros cannot stand in a function that returns a
    // value; a failed opening therefore still shows the form.
    std::unique_ptr<TcadVerOSF> Open(TcadVerOSF::TKey key, int value, const QString& line = "JOALHERIA")
    {
        auto f = std::make_unique<TcadVerOSF>(nullptr, &db());
        f->LineOfBusiness = line;
        f->Today = rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        EXPECT_TRUE(f->OpenOrder(key, value));
        vcltest::ShowForm(f.get());
        return f;
    }
};

TEST_F(ViewScreen, StateByTheLatestDate)
{
    // Order 1 left on 2026-03-05, a day before its ready date of 2026-03-06, and must still read
    // as closed.
    const struct {
        int order;
        const char* state;
    } cases[] = {{1, "O.S. ENCERRADA"}, {2, "O.S. NÃO ENCERRADA"}, {3, "O.S. ABERTA"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        EXPECT_EQ(Open(TcadVerOSF::TKey::NrOs, c.order)->lblStatus->Caption(), QString::fromUtf8(c.state));
    }
    // Calls the rule directly: with all three flags false it gives the same text as order 2.
    EXPECT_EQ(cadVerOSRules::StateText(false, false, false), QString::fromUtf8("O.S. NÃO ENCERRADA"));
}

TEST_F(ViewScreen, ByTheMovementsSaleNumberWithTheItemsAndColouredInstalments)
{
    // Only order 1 carries sale 900. Its number comes back padded to four digits, and NF 41 is a
    // column apart from the sale number.
    auto f = Open(TcadVerOSF::TKey::NotaFiscal, 900);
    EXPECT_EQ(f->edtNrOS->Text(), "0001");
    EXPECT_EQ(f->edtNF->Text(), "41");
    EXPECT_EQ(f->qryItens->FieldByName("NM_FUNCIONARIO")->AsString(), "CARLOS TECNICO");
    // A jeweller's order keeps the equipment captions on the view.
    EXPECT_EQ(f->lblAparelho->Caption(), "Equipamento");
    EXPECT_FALSE(f->cbFrota->Visible());
    EXPECT_FALSE(f->cbForma->Enabled());
    // Received blue, due by today red, later black.
    EXPECT_EQ(f->ParcelaColors, QList<int>({RGB(0x00, 0x80, 0xFF), clRed, clBlack}));
    EXPECT_EQ(f->tsDados->Color(), RGB(0xD8, 0xE5, 0xFA));
    vcltest::SavePng(f.get(), "ver_os");
    // Ctrl+Tab and Ctrl+Shift+Tab wrap around the five pages.
    Word key = VK_TAB;
    f->FormKeyDown(f.get(), key, TShiftState() << ssCtrl << ssShift);
    EXPECT_EQ(f->PageControl1->ActivePage(), f->tsDefeito);
    // The handler takes the key by reference and may clear it, as VCL key events allow, so it is
    // set again before the second call.
    key = VK_TAB;
    f->FormKeyDown(f.get(), key, TShiftState() << ssCtrl);
    EXPECT_EQ(f->PageControl1->ActivePage(), f->tsServicos);
    // No order has sale 901. The form is built by hand because Open expects the opening to
    // succeed.
    TcadVerOSF none(nullptr, &db());
    EXPECT_FALSE(none.OpenOrder(TcadVerOSF::TKey::NotaFiscal, 901));
}

TEST_F(ViewScreen, AVehicleOrderListsOnlyItsOwnFleetEntry)
{
    AddProduct(60, "GOL", "1.0");
    // Both vehicles share customer 2 and product 60, and differ by code and plate. A list filtered
    // by customer alone would hold two entries instead of the one expected below.
    Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_PLACA) VALUES (4, "
         "2, 60, 'AAA1111')");
    Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_PLACA) VALUES (5, "
         "2, 60, 'BBB2222')");
    Exec("UPDATE OS SET FROTA_CODIGO = 5, KILOMETRAGEM = 1200 WHERE NR_OS = 2");
    auto f = Open(TcadVerOSF::TKey::NrOs, 2, "OFICINA MECÂNICA");
    EXPECT_EQ(f->lblAparelho->Caption(), "Veículo*");
    EXPECT_EQ(f->edtPatrimonio->Text(), "1200");
    EXPECT_EQ(f->cbFrota->Items().Count(), 1);
    EXPECT_EQ(f->cbFrota->Text(), "GOL - 1.0 - BBB2222");
}

} // namespace
