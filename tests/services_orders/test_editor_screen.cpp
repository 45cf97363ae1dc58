// "Alterar O.S." offscreen against the test database: the order discount over the cached items,
// the number box, the save in one transaction and leaving without saving.

#include "OrdersFixture.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/orders/CadServicoOSU.h"

namespace {

// Checks that the order editor works on cached data until the save. A test opens it on order 5,
// changes a box or the item grid, then saves or leaves, and compares the boxes with the rows in
// the tables. The order number and line of business are set before the form is shown, since what
// it shows depends on them. Totals flow from the items: a discount is spread over them and summed
// back into the order.
class EditorScreen : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        Places();
        AddProduct(50, "FONTE");
        // The minimum sale price limits how far a discount can lower the part: from 50 it can drop
        // by 2 at most.
        Exec("UPDATE PRODUTOS SET VL_VENDA_MINIMO = 48 WHERE COD_PRODUTO = 50");
        Exec("INSERT INTO OS (NR_OS, DT_ENTRADA, COD_CLIENTE, COD_DEPARTAMENTO, TOTAL) VALUES (5, '2026-03-01', 1, 1, "
             "150)");
        Item(1, "MAO DE OBRA", 100, 0);
        Item(2, "FONTE", 50, 50);
        Exec("INSERT INTO CONFIG_OS (CODIGO, OBS_GARANTIA, TEMPO_GARANTIA, UNIDADE_GARANTIA) VALUES (1, 'NA PEÇA', 90, "
             "'DIAS')");
    }
    void TearDown() override
    {
        form_.reset();
        vcltest::Verify();
    }
    // Quantity is 1 and there is no discount, so one value fills the unit, gross, sold and final
    // amounts. A product code above 0 makes the row a PRODUTO; with 0 it is a SERVIÇO whose code
    // is stored as null.
    void Item(int nr, const QString& text, double value, int product)
    {
        Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, TIPO_SERVICO, TIPO_COBRANCA, DESCRICAO, QUANTIDADE, VL_UNIT, "
             "VL_BRUTO, VL_VENDIDO, "
             "VALOR, DESCONTO, COD_PRODUTO) VALUES (5, ?, ?, 'POR SERVIÇO', ?, 1, ?, ?, ?, ?, 0, ?)",
             {nr, product > 0 ? "PRODUTO" : "SERVIÇO", text, value, value, value, value,
              product > 0 ? QVariant(product) : QVariant(QMetaType(QMetaType::Int))});
    }
    TCadServicoOSF& Open()
    {
        form_ = std::make_unique<TCadServicoOSF>(nullptr, &db());
        form_->OrderNumber = 5;
        form_->MaxDiscount = rtl::Currency(20);
        vcltest::ShowForm(form_.get());
        return *form_;
    }
    // The discount is worked out when the box loses focus, so setting the text is not enough;
    // moving to another control triggers it. Needs a form from Open.
    void Type(TEdit* box, const QString& text)
    {
        box->SetFocus();
        box->SetText(text);
        form_->btnSair->SetFocus();
    }
    std::unique_ptr<TCadServicoOSF> form_;
};

TEST_F(EditorScreen, OrderDiscountSpreadKeepsTheMinimumAndTheSaveWritesBoth)
{
    TCadServicoOSF& f = Open();
    EXPECT_EQ(f.mmObsGarantia->Text(), "NA PEÇA"); // the warranty defaults
    EXPECT_EQ(f.cbUnidadeGarantia->Text(), "DIAS");
    EXPECT_FALSE(f.edtNrOS->Enabled());
    EXPECT_EQ(f.edtTotalBruto->Text(), "150,00");
    // Leaving the box with the text it had does nothing.
    Type(f.edtPcDesconto, f.edtPcDesconto->Text());
    EXPECT_EQ(f.edtTotal->Text(), "150,00");
    // Ten per cent takes 10 off the service and would take 5 off the part, but the part stops at
    // 48 and gives 2. The discount is therefore 12, and 12 of 150 puts 8 back into the percentage
    // box.
    Type(f.edtPcDesconto, "10");
    EXPECT_EQ(f.edtVlDesconto->Text(), "12,00");
    EXPECT_EQ(f.edtPcDesconto->Text(), "8,00");
    EXPECT_EQ(f.edtTotalDesconto->Text(), "12,00");
    EXPECT_EQ(f.edtTotal->Text(), "138,00");
    vcltest::SavePng(&f, "alterar_os");
    // Nothing reaches the tables before the save.
    EXPECT_EQ(Value("SELECT SUM(DESCONTO) FROM OSITEM").toDouble(), 0.0);
    vcltest::ExpectDialog("O.S salva com Sucesso!");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_TRUE(f.Saved);
    EXPECT_EQ(Rows("SELECT NR_OSITEM, DESCONTO, VALOR FROM OSITEM ORDER BY NR_OSITEM"),
              QStringList({"1 | 10 | 90", "2 | 2 | 48"}));
    EXPECT_EQ(Rows("SELECT TOTAL_BRUTO, TOTAL_DESCONTO, VL_DESCONTO, PC_DESCONTO, TOTAL, CAST(DT_PRONTO AS DATE) = "
                   "CURRENT_DATE FROM OS"),
              QStringList({"150 | 12 | 12 | 8 | 138 | true"}));
}

TEST_F(EditorScreen, DeletingTheOnlyItemEnablesTheNumberAndLeavingWritesNothing)
{
    // One item is left, so that deleting it in the grid empties the order; while an item exists
    // the number box stays locked.
    Exec("DELETE FROM OSITEM WHERE NR_OSITEM = 2");
    TCadServicoOSF& f = Open();
    EXPECT_FALSE(f.edtNrOS->Enabled());
    vcltest::ExpectDialog("Tem certeza que deseja excluir?", mrYes);
    vcltest::PressKey(f.grdItens, VK_DELETE);
    EXPECT_TRUE(f.edtNrOS->Enabled());
    EXPECT_EQ(f.edtTotal->Text(), "0,00");
    vcltest::ExpectDialog("Tem certeza que deseja sair sem salvar?", mrNo);
    vcltest::PressKey(&f, VK_F3);
    EXPECT_TRUE(f.isVisible());
    vcltest::ExpectDialog("Tem certeza que deseja sair sem salvar?", mrYes);
    vcltest::PressKey(&f, VK_F3);
    // The deletion stayed in the cache: the row is still there, and the total is the seeded 150,
    // not the 0,00 the box showed.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM OSITEM").toInt(), 1);
    EXPECT_EQ(Value("SELECT TOTAL FROM OS").toDouble(), 150.0);
}

TEST_F(EditorScreen, ANewNumberOnlyWhenFreeAndStoredWithTheOrder)
{
    // Without items the number can be edited, and order 6 makes that number taken. The refused
    // save leaves the form usable, so a second number can be tried in it; order 5 then becomes 9
    // and no row 5 stays behind.
    Exec("DELETE FROM OSITEM");
    AddOrder(6);
    TCadServicoOSF& f = Open();
    ASSERT_TRUE(f.edtNrOS->Enabled());
    f.edtNrOS->SetText("6");
    vcltest::ExpectDialog("Nº de O.S. já existente!");
    vcltest::Press(f.btnSalvar);
    EXPECT_FALSE(f.Saved);
    f.edtNrOS->SetText("9");
    vcltest::ExpectDialog("O.S salva com Sucesso!");
    vcltest::Press(f.btnSalvar);
    EXPECT_EQ(Rows("SELECT NR_OS FROM OS ORDER BY NR_OS"), QStringList({"6", "9"}));
    EXPECT_EQ(f.SavedNumber, 9);
}

// A vehicle's kilometres that do not read are refused in their box, the order left as it was; a
// dotted number is stored whole.
TEST_F(EditorScreen, KilometresThatDoNotReadAreRefusedInTheirBox)
{
    Exec("UPDATE OS SET KILOMETRAGEM = 1200 WHERE NR_OS = 5");
    // Unlike Open, this sets the line of business, which makes edtPatrimonio take the kilometres.
    // Each call replaces form_, so a reference from an earlier call is dead.
    auto open = [this]() -> TCadServicoOSF& {
        form_ = std::make_unique<TCadServicoOSF>(nullptr, &db());
        form_->OrderNumber = 5;
        form_->LineOfBusiness = "OFICINA MECÂNICA";
        vcltest::ShowForm(form_.get());
        return *form_;
    };
    for (const char* typed : {"12a", "-5", "1,5"}) {
        TCadServicoOSF& f = open();
        f.edtPatrimonio->SetText(QString::fromUtf8(typed));
        vcltest::ExpectDialog("Quilometragem inválida!");
        vcltest::Press(f.btnSalvar);
        EXPECT_FALSE(f.Saved) << typed;
        EXPECT_TRUE(f.edtPatrimonio->Focused()) << typed;
        EXPECT_EQ(Value("SELECT KILOMETRAGEM FROM OS").toInt(), 1200) << typed;
    }
    TCadServicoOSF& f = open();
    // The dot reads as a thousands separator, giving 15300, while the comma of 1,5 was refused as
    // a fraction.
    f.edtPatrimonio->SetText("15.300");
    vcltest::ExpectDialog("O.S salva com Sucesso!");
    vcltest::Press(f.btnSalvar);
    EXPECT_EQ(Value("SELECT KILOMETRAGEM FROM OS").toInt(), 15300);
}

// "Dt. Pronto" that does not read is refused with its message and the focus in it, the stored
// date left as it was; an empty box clears the date and a date is stored as typed.
TEST_F(EditorScreen, AReadyDateThatDoesNotReadIsRefusedInItsBox)
{
    // Dates are read day first: 12/13/2026 has a month 13 and is not turned round into 13
    // December. Blanks around a date are dropped, and an empty box is a valid answer that stores
    // null.
    const struct {
        const char* Typed;
        bool Refused;
        const char* Stored;
    } cases[] = {
        {"abc", true, "2026-03-02"},
        {"31/02/2026", true, "2026-03-02"},
        {"12/13/2026", true, "2026-03-02"},
        {"00/00/0000", true, "2026-03-02"},
        {"", false, "null"},
        {" 15/03/2026 ", false, "2026-03-15"},
    };
    for (const auto& c : cases) {
        // Put back in every round, because the accepted cases change the stored date and the
        // refused ones are compared with it.
        Exec("UPDATE OS SET DT_PRONTO = '2026-03-02' WHERE NR_OS = 5");
        TCadServicoOSF& f = Open();
        f.edtDtPronto->SetText(QString::fromUtf8(c.Typed));
        vcltest::ExpectDialog(c.Refused ? "Data de pronto inválida! Informe a data no formato DD/MM/AAAA."
                                        : "O.S salva com Sucesso!");
        vcltest::Press(f.btnSalvar);
        EXPECT_EQ(f.Saved, !c.Refused) << c.Typed;
        if (c.Refused) { EXPECT_TRUE(f.edtDtPronto->Focused()) << c.Typed; }
        EXPECT_EQ(Value("SELECT COALESCE(CAST(CAST(DT_PRONTO AS DATE) AS VARCHAR(10)), 'null') FROM OS").toString(),
                  QString::fromUtf8(c.Stored))
            << c.Typed;
    }
}

// The fleet entry's rule holds however its value is set: stored with the order, chosen, or cleared
// with Delete; a fleet vehicle locks the order's own equipment fields and none unlocks them.
TEST_F(EditorScreen, AFleetVehicleLocksTheEquipmentFieldsHoweverItIsSet)
{
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, NOME_VULGAR, STATUS) VALUES (60, 'GOL', '1.0', 'ATIVO')");
    Exec("INSERT INTO CAD_FROTA (FROTA_CODIGO, FROTA_CLIENTES_CODIGO, FROTA_PRODUTOS_CODIGO, FROTA_PLACA) VALUES "
         "(3, 1, 60, 'ABC1D23')");
    // Stored is what the order holds when the form opens and Act is what the user then does; an
    // empty Act checks the state straight after opening.
    const struct {
        const char* Name;
        QVariant Stored;
        std::function<void(TCadServicoOSF&)> Act;
        bool Locked;
    } cases[] = {
        {"stored with the order", 3, {}, true},
        {"none stored", QVariant(QMetaType(QMetaType::Int)), {}, false},
        {"chosen", QVariant(QMetaType(QMetaType::Int)),
         [](TCadServicoOSF& f) {
             f.cbFrota->SetItemIndex(0);
             f.cbFrota->OnChange(f.cbFrota);
         },
         true},
        {"cleared with Delete", 3,
         [](TCadServicoOSF& f) {
             Word key = VK_DELETE;
             f.cbFrota->OnKeyDown(f.cbFrota, key, {});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each round starts with equipment text in the order, so the empty box checked at the end
        // shows that the fleet vehicle cleared it.
        Exec("UPDATE OS SET APARELHO = 'CARRO', MARCA = 'VW', FROTA_CODIGO = ? WHERE NR_OS = 5", {c.Stored});
        form_ = std::make_unique<TCadServicoOSF>(nullptr, &db());
        form_->OrderNumber = 5;
        form_->LineOfBusiness = "CONCESSIONÁRIA";
        vcltest::ShowForm(form_.get());
        TCadServicoOSF& f = *form_;
        ASSERT_TRUE(f.cbFrota->Visible());
        if (c.Act) c.Act(f);
        for (TEdit* e : {f.edtAparelho, f.edtMarca, f.edtModelo, f.edtAnoChassis, f.edtNrSerie})
            EXPECT_EQ(e->Enabled(), !c.Locked) << e->Name().toStdString();
        if (c.Locked) { EXPECT_EQ(f.edtAparelho->Text(), ""); }
    }
}

} // namespace
