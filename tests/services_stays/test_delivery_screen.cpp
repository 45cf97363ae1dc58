// The delivery dialog offscreen on a real database: a pair with both block panels, the quantity
// layout with its check, and the form number taken from the row or carried from the previous one.

#include "StaysFixture.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/stays/ControleOSRules.h"
#include "services/stays/cadEntregaU.h"

#include <QApplication>

namespace {

const QDateTime kScreenWhen(QDate(2026, 3, 10), QTime(9, 30));

class DeliveryScreen : public StaysTest {
protected:
    void SetUp() override
    {
        StaysTest::SetUp();
        AddCustomer(1, "CLIENTE");
        AddEmployee(7, "MOTORISTA");
        AddUnit(112, 12);
        AddUnit(115, 15);
        Exec("UPDATE PRODUTOS SET PROD_TAMANHO = '5M3' WHERE PROD_APTO > 0");
        AddSale(1, "ORÇAMENTO");
    }
    void Item(int item, const QVariant& pair, const QVariant& os = QVariant(), const QString& letter = QString())
    {
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VENDAITEM_TAMANHO, COD_FUNCIONARIO, "
             "INICIO, VENDAITEM_COMBINADA, VENDAITEM_CODCOMBINADA, VENDAITEM_OS, VENDAITEM_LETRA) "
             "VALUES (1, ?, 'INFORMAR Nº', 1, '5M3', 7, ?, ?, ?, ?, ?)",
             {item, kScreenWhen, pair.isValid() ? QVariant("COMB") : QVariant(QMetaType(QMetaType::QString)),
              pair.isValid() ? pair : QVariant(QMetaType(QMetaType::Int)),
              os.isValid() ? os : QVariant(QMetaType(QMetaType::Int)),
              letter.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(letter)});
    }
    std::unique_ptr<TcadEntregaF> Screen(int item)
    {
        auto f = std::make_unique<TcadEntregaF>(nullptr, &db());
        f->Sale = 1;
        f->Item = item;
        f->Titulo = "ENTREGA DE CAÇAMBA 5M3";
        f->ControlInForce = ControleOSRules::ControlInForce(db());
        f->UserCode = 1;
        f->Clock = [] { return kScreenWhen.addSecs(3600); };
        return f;
    }
};

TEST_F(DeliveryScreen, APairWithBothBlockPanels)
{
    ASSERT_GT(AddFormBlock(100, 120, QDateTime(QDate(2026, 3, 1), QTime(0, 0))), 0);
    Item(1, 40);
    Item(2, 40);
    auto f = Screen(1);
    f->Os = "105";
    f->Letra = "B";
    f->Os2 = "106";
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->Caption(), "ENTREGA DE CAÇAMBA 5M3");
    // No number on the row: the previous row's number stays, its letter does not.
    EXPECT_EQ(f->edtOS->Text(), "105");
    EXPECT_EQ(f->edtLetra->Text(), "");
    EXPECT_TRUE(f->edtOS2->Visible());
    EXPECT_TRUE(f->lblControle2->Visible());
    EXPECT_EQ(f->lblPainel1->Caption(), "Data: 01/03/2026 Início: 000100 Fim: 000120");
    EXPECT_EQ(f->lblPainel2->Caption(), "Responsável: MOTORISTA");
    EXPECT_EQ(f->lblPainel22->Caption(), "Responsável: MOTORISTA");
    f->edtCacamba->SetText("12");
    f->edtCacamba2->SetText("15");
    EXPECT_EQ(f->edtTamanho->Text(), "5M3");
    vcltest::SavePng(f.get(), "cadEntrega-par");
    f->CAPClick();
    EXPECT_TRUE(f->Saved);
    EXPECT_EQ(Rows("SELECT COD_VENDAITEM, VENDAITEM_NR_CACAMBA, VENDAITEM_OS FROM VENDAITEM ORDER BY 1"),
              (QStringList{"1 | 12 | 105", "2 | 15 | 106"}));
}

TEST_F(DeliveryScreen, TheQuantityLayoutRefusesMoreThanRemains)
{
    Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, QT_ESTOQUE, STATUS) VALUES (50, 'AREIA', 10, 'ATIVO')");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, UNIDADE, COD_FUNCIONARIO, "
         "INICIO, VENDAITEM_OS, VENDAITEM_LETRA) VALUES (1, 1, 50, 'AREIA', 4, 'M3', 7, ?, 1234, 'A')",
         {kScreenWhen});
    auto f = Screen(1);
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->edtOS->Text(), "1234");
    EXPECT_EQ(f->edtLetra->Text(), "A");
    EXPECT_FALSE(f->edtCacamba->Visible());
    EXPECT_TRUE(f->edtQuantidade->Visible());
    EXPECT_EQ(f->lblNumero->Caption(), "Entregue  À entregar");
    EXPECT_EQ(f->lblRestante->Caption(), "4,000");
    EXPECT_EQ(f->lblUnidade->Caption(), "M3");
    EXPECT_FALSE(f->lblControle->Visible());
    f->edtQuantidade->SetText("4,5");
    vcltest::ExpectDialog("Quantidade entregue maior que o esperado!");
    f->edtQuantidade->OnExit(f->edtQuantidade);
    EXPECT_EQ(f->edtQuantidade->Text(), "");
    f->edtQuantidade->SetText("2,5");
    vcltest::SavePng(f.get(), "cadEntrega-quantidade");
    f->CAPClick();
    EXPECT_TRUE(f->Saved);
    EXPECT_FALSE(f->ProductDelivered || f->ZeroTotalDelivered);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM CAD_ENTREGAPARC").toInt(), 1);
}

TEST_F(DeliveryScreen, AFutureDateStopsTheSave)
{
    Item(1, QVariant());
    auto f = Screen(1);
    f->Clock = [] { return kScreenWhen.addSecs(-60); };
    vcltest::ShowForm(f.get());
    f->edtOS->SetText("100");
    f->edtCacamba->SetText("12");
    vcltest::ExpectDialog("A Data/Hora Entrega* não pode ser maior que a data de hoje!");
    f->CAPClick();
    EXPECT_FALSE(f->Saved);
    EXPECT_TRUE(Value("SELECT HORA_ENTREGOU FROM VENDAITEM").isNull());
}

// From the keyboard: the form number, the unit and the person it was handed to, each left with
// Tab as the window system gives it (the digit-only fields included), and letters kept out.
TEST_F(DeliveryScreen, TabLeavesTheDigitOnlyFields)
{
    Item(1, QVariant());
    auto f = Screen(1);
    vcltest::ShowForm(f.get());
    f->edtOS->SetFocus();
    vcltest::Type(f->edtOS, "1a00");
    EXPECT_EQ(f->edtOS->Text(), "100");
    vcltest::PressWindowKey(f.get(), VK_TAB);
    EXPECT_EQ(QApplication::focusWidget(), f->edtLetra);
    f->edtCacamba->SetFocus();
    vcltest::Type(f->edtCacamba, "12");
    vcltest::PressWindowKey(f.get(), VK_TAB);
    EXPECT_NE(QApplication::focusWidget(), f->edtCacamba);
    EXPECT_EQ(f->edtTamanho->Text(), "5M3");
}

} // namespace
