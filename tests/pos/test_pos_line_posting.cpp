// Posting lines at the point of sale against a real database: the new lines' lookup and price,
// the guards and the weighing, promotions, kits, the stock check, the tax fields and the slip of
// a restricted product written to a file port.

#include "PosFixture.h"
#include "catalog/cadProdutosBasicoU.h"
#include "core/principalU.h"
#include "platform/data/StatementCache.h"
#include "platform/devices/Scale.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "pos/PosRungLine.h"
#include "pos/PosScale.h"
#include "pos/cadPrecoVendaU.h"
#include "pos/cadSelecionaTabelaPrecoU.h"
#include "pos/cadSenhaU.h"
#include "pos/cadVendaMercadoHooks.h"
#include "pos/cadVendaMercadoRulesLinha.h"
#include "sales/CadVendaItemU.h"
#include "sales/SaleDocument.h"
#include "sales/SaleLines.h"
#include "sales/SalesScreens.h"
#include "tests/support/SaleScreens.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

struct TLine {
    double Qtde = 0, VlUnit = 0, VlVendido = 0, VlBruto = 0;
    QString Servico;
    int Produto = 0;
    QVariant Produto2;
};

class PosLinePostingTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        savedDialog = cadPrecoVenda::Dialog();
        savedPicker = cadSelecionaTabelaPreco::Picker();
        cadPrecoVenda::Dialog() = [this](const cadPrecoVenda::TRequest&) {
            ++confirmations;
            return cadPrecoVenda::TAnswer{true, false};
        };
        cadSelecionaTabelaPreco::Picker() = [this](const cadSelecionaTabelaPreco::TPickRequest&) {
            ++choosers;
            return pick;
        };
    }
    void TearDown() override
    {
        cadPrecoVenda::Dialog() = savedDialog;
        cadSelecionaTabelaPreco::Picker() = savedPicker;
        PosTest::TearDown();
    }
    TLine Last()
    {
        const QVariantList r = data::CachedRow(
            *st.db->Database(),
            "SELECT FIRST 1 QTDE, VL_UNIT, VL_VENDIDO, VL_BRUTO, SERVICO, COD_PRODUTO, COD_PRODUTO2 FROM VENDAITEM "
            "WHERE NOTA_FISCAL = ? ORDER BY COD_VENDAITEM DESC",
            {screen->CurrentSale()});
        TLine l;
        if (r.isEmpty()) return l;
        l.Qtde = r[0].toDouble();
        l.VlUnit = r[1].toDouble();
        l.VlVendido = r[2].toDouble();
        l.VlBruto = r[3].toDouble();
        l.Servico = r[4].toString();
        l.Produto = r[5].toInt();
        l.Produto2 = r[6];
        return l;
    }
    QVariant LastValue(const QString& column)
    {
        return st.Value("SELECT FIRST 1 " + column +
                            " FROM VENDAITEM WHERE NOTA_FISCAL = ? ORDER BY COD_VENDAITEM DESC",
                        {screen->CurrentSale()});
    }
    cadPrecoVenda::TDialog savedDialog;
    cadSelecionaTabelaPreco::TPicker savedPicker;
    cadSelecionaTabelaPreco::TPick pick;
    int confirmations = 0, choosers = 0;
};

} // namespace

TEST_F(PosLinePostingTest, NewLinesOverTheFixture)
{
    // A weighed cheese by its label, a product whose full label is its barcode, one known by its
    // internal code only, a rice sold by the pack of 12 (box barcode), beans with price tables,
    // the various-products item and a bottle sold through its container.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, VALOR_FIXO, "
            "UNIDADE, QT_UND) "
            "VALUES (10, 12345, 'QUEIJO PRATO', 20, 100, 'ATIVO', 'S', 'KG', 1)");
    Product(11, 501, "2099999012503", "PRESUNTO FATIADO", 7.5, 100);
    Product(12, 123456789, "", "PARAFUSO", 0.3, 100);
    st.Exec("UPDATE PRODUTOS SET COD_BARRAS_CAIXA = '17891000000018', PROD_QT_ATACADO = 12, PROD_VLVENDA_ATACADO = 216 "
            "WHERE COD_PRODUTO = 1");
    st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (31, 3, 'SACA "
            "50KG', 150)");
    st.Exec("INSERT INTO CAD_PRECOCLIENTE (PRECOCLIENTE_CODIGO, COD_CLIENTE, COD_PRODUTO, PRECOCLIENTE_VALOR) VALUES "
            "(1, 1, 3, 7.77)");
    Product(13, 999, "", "DIVERSOS", 0, 0);
    Product(14, 600, "7890000000600", "CERVEJA 600ML", 9, 0);
    Product(15, 601, "", "GARRAFA 600ML", 0, 50);
    st.Exec("UPDATE PRODUTOS SET COD_VASILHAME = 15, PROD_QTREFERENCIADA = 1 WHERE COD_PRODUTO = 14");
    Company("EMPRESA_PRODUTODIVERSOS = '999'");
    Open();

    struct TCase {
        const char* name;
        QString lineOfBusiness;
        bool weightLabels, customerPrices, chooserConfirms;
        QString code, quantity;
        QString refusal; // the status line, or the dialog when dialog is set
        bool dialog;
        TLine line;
    };
    const TCase cases[] = {
        {"price label in a market",
         "MERCADO",
         false,
         false,
         true,
         "2012345012503",
         "1",
         {},
         false,
         {0.625, 20, 12.5, 12.5, "QUEIJO PRATO", 10, {}}},
        {"weight label",
         "MERCADO",
         true,
         false,
         true,
         "2012345012503",
         "1",
         {},
         false,
         {1.25, 20, 25, 25, "QUEIJO PRATO", 10, {}}},
        {"the same code in a workshop",
         "OFICINA",
         false,
         false,
         true,
         "2012345012503",
         "1",
         "PRODUTO NÃO CADASTRADO",
         false,
         {}},
        {"label code missing, full code a barcode",
         "MERCADO",
         false,
         false,
         true,
         "2099999012503",
         "2",
         {},
         false,
         {2, 7.5, 15, 15, "PRESUNTO FATIADO", 11, {}}},
        {"10 characters: barcode only",
         "MERCADO",
         false,
         false,
         true,
         "1234567890",
         "1",
         "PRODUTO NÃO CADASTRADO",
         false,
         {}},
        {"9 characters: the internal code",
         "MERCADO",
         false,
         false,
         true,
         "123456789",
         "10",
         {},
         false,
         {10, 0.3, 3, 3, "PARAFUSO", 12, {}}},
        {"box barcode",
         "MERCADO",
         false,
         false,
         true,
         "17891000000018",
         "1",
         {},
         false,
         {12, 18, 216, 216, "ARROZ 5KG", 1, {}}},
        {"11 of a pack of 12",
         "MERCADO",
         false,
         false,
         true,
         "45",
         "11",
         {},
         false,
         {11, 20, 220, 220, "ARROZ 5KG", 1, {}}},
        {"12 of a pack of 12",
         "MERCADO",
         false,
         false,
         true,
         "45",
         "12",
         {},
         false,
         {12, 18, 216, 216, "ARROZ 5KG", 1, {}}},
        {"various products at 12,50",
         "MERCADO",
         false,
         false,
         true,
         "999",
         "12,50",
         {},
         false,
         {1, 12.5, 12.5, 12.5, "DIVERSOS", 13, {}}},
        {"customer price, no chooser",
         "MERCADO",
         false,
         true,
         true,
         "10001",
         "1",
         {},
         false,
         {1, 7.77, 7.77, 7.77, "FEIJAO", 3, {}}},
        {"chooser cancelled", "MERCADO", false, false, false, "10001", "1", "PRODUTO NÃO SELECIONADO", false, {}},
        {"sack with 2,5",
         "MERCADO",
         false,
         false,
         true,
         "10001",
         "2,5",
         {},
         false,
         {1, 150, 150, 150, "FEIJAO - SACA 50KG", 3, {}}},
        {"through its container",
         "MERCADO",
         false,
         false,
         true,
         "600",
         "2",
         {},
         false,
         {2, 9, 18, 18, "CERVEJA 600ML", 15, 14}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        Company("EMPRESA_RAMOATIVIDADE = '" + c.lineOfBusiness + "'");
        dadosF->WeightLabel = c.weightLabels;
        screen->CustomerPriceList = c.customerPrices;
        pick = {};
        if (c.chooserConfirms) pick = {true, "SACA 50KG", rtl::Currency(150), 31};
        const int before = Lines();
        const int chooserBefore = choosers;
        if (c.refusal == QStringLiteral("PRODUTO NÃO CADASTRADO"))
            vcltest::ExpectDialog("Produto não cadastrado", mrNo);
        screen->RedAlert = [] {};
        Ring(c.code, c.quantity);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(Lines(), before);
            EXPECT_EQ(screen->Panel6->Caption(), c.refusal);
            EXPECT_EQ(screen->Panel6->Color(), clRed);
            continue;
        }
        ASSERT_EQ(Lines(), before + 1);
        const TLine l = Last();
        EXPECT_DOUBLE_EQ(l.Qtde, c.line.Qtde);
        EXPECT_DOUBLE_EQ(l.VlUnit, c.line.VlUnit);
        EXPECT_DOUBLE_EQ(l.VlVendido, c.line.VlVendido);
        EXPECT_DOUBLE_EQ(l.VlBruto, c.line.VlBruto);
        EXPECT_EQ(l.Servico, c.line.Servico);
        EXPECT_EQ(l.Produto, c.line.Produto);
        EXPECT_EQ(l.Produto2.isNull() ? 0 : l.Produto2.toInt(), c.line.Produto2.isNull() ? 0 : c.line.Produto2.toInt());
        if (c.customerPrices) { EXPECT_EQ(choosers, chooserBefore); }
    }
    dadosF->WeightLabel = false;
    // The container's stock goes, by the bottle's reference quantity.
    EXPECT_DOUBLE_EQ(Stock(15), 48);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

// The settings every line of the screen is priced, cancelled and stored with come from the company
// row it holds, and are those the line routine reads from the database itself.
TEST_F(PosLinePostingTest, TheScreensLineSettingsAreTheRoutinesOwn)
{
    Company("NAOCONTROLAESTOQUE = 'S', CAIXA_DEPARTAMENTO = 'S', COD_CFOP = '5102', COD_CFOP_IND = '5101', "
            "CST_VENDA_IND = '000', COD_CFOP_SBST = '5405', CST_VENDA_SBT = '060', CST_VENDA = '010', "
            "EMPRESA_PRODUTODIVERSOS = ' 99 ', EMPRESA_SEMESTOQUE = 'S', EMPRESA_RAMOATIVIDADE = 'MERCADO', "
            "CODBARRAS1DIGITO = 'S', ZERODIREITA_BALANCA = 'S', EMPRESA_COD_CONSUMIDOR = 1");
    st.Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (1, 50, 25)");
    Open();
    const SaleLines::TSaleSettings held = screen->LineSettings();
    const SaleLines::TSaleSettings read =
        SaleLines::TSaleSettings::Read(*screen->BancoDefault, dadosF && dadosF->WeightLabel);
    EXPECT_EQ(held.Label.LineOfBusiness, read.Label.LineOfBusiness);
    EXPECT_EQ(held.Label.FirstDigitCode, read.Label.FirstDigitCode);
    EXPECT_EQ(held.Label.ZeroRight, read.Label.ZeroRight);
    EXPECT_EQ(held.WeightLabel, read.WeightLabel);
    EXPECT_EQ(held.NoStockControl, read.NoStockControl);
    EXPECT_EQ(held.DepartmentOnSale, read.DepartmentOnSale);
    EXPECT_EQ(held.NoStockSale, read.NoStockSale);
    EXPECT_EQ(held.Consumer, read.Consumer);
    EXPECT_EQ(held.CostBands, read.CostBands);
    for (auto field :
         {&SaleLines::TSaleSettings::Cfop, &SaleLines::TSaleSettings::CfopInd, &SaleLines::TSaleSettings::CstInd,
          &SaleLines::TSaleSettings::CfopSbst, &SaleLines::TSaleSettings::CstSbst, &SaleLines::TSaleSettings::Cst,
          &SaleLines::TSaleSettings::VariousProducts})
        EXPECT_EQ(held.*field, read.*field);
    EXPECT_TRUE(held.CostBands && held.NoStockSale && held.Label.ZeroRight);
    EXPECT_EQ(held.VariousProducts, "99");
}

TEST_F(PosLinePostingTest, GuardsAndWeighing)
{
    Open();
    struct TCase {
        const char* name;
        std::function<void()> set, reset;
        QString caption, dialog;
    };
    const TCase cases[] = {
        {"only tables, no table",
         [this] { Company("SOMENTEMESA = 'S'"); },
         [this] { Company("SOMENTEMESA = 'N'"); },
         "Informar o número da mesa!",
         {}},
        {"entry first",
         [this] {
             screen->ComEntrada = "SIM";
             screen->DBRadioGroup1->SetItemIndex(3);
         },
         [this] {
             screen->ComEntrada.clear();
             screen->DBRadioGroup1->SetItemIndex(1);
         },
         "Favor lançar a entrada!", "Favor lançar a entrada!"},
        {"seller required",
         [this] {
             Company("EMPRESA_VENDEDOR_OBRIGATORIO = 'S'");
             screen->suiEdit2->SetVisible(true);
             screen->suiEdit2->SetEnabled(true);
             screen->suiEdit2->Clear();
         },
         [this] { Company("EMPRESA_VENDEDOR_OBRIGATORIO = 'N'"); },
         "Informar vendedor/garçon!",
         {}},
        {"withdrawal asked",
         [this] {
             screen->Panel36->SetCaption("SOLICITAR RETIRADA DO CAIXA");
             screen->Panel36->SetVisible(true);
         },
         [this] { screen->Panel36->SetVisible(false); },
         {},
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        screen->Panel6->SetCaption("CAIXA ABERTO");
        if (!c.dialog.isEmpty()) vcltest::ExpectDialog(c.dialog);
        Ring("45", "1");
        EXPECT_EQ(Lines(), 0);
        if (!c.caption.isEmpty()) { EXPECT_EQ(screen->Panel6->Caption(), c.caption); }
        EXPECT_EQ(screen->Panel6->Color(), clRed);
        c.reset();
    }

    // An unstable weight from the scale: nothing stored.
    devices::TScaleSimulator scale;
    st.Exec("INSERT INTO CAD_BALANCA (CODIGO, BALANCA_MODELO, BALANCA_PORTA_SERIAL, BALANCA_VELOCIDADE) VALUES (1, "
            "'FILIZOLA', ?, '9600')",
            {scale.SlavePath()});
    st.Exec("UPDATE PRODUTOS SET UNIDADE = 'KG' WHERE COD_PRODUTO = 2");
    scale.SetAnswer(devices::TScaleSimulator::StatusFrame(devices::scOscillating));
    vcltest::ExpectDialog("Peso não estabilizado!");
    Ring("2000045", "1");
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(screen->suiDBEdit2->Text(), "1");
    // A stable one is the quantity (the red state is switched off first, as the scale key does).
    scale.SetAnswer(devices::TScaleSimulator::WeightFrame(1.25));
    screen->Scale->Toggle();
    Ring("2000045", "1");
    ASSERT_EQ(Lines(), 1);
    EXPECT_DOUBLE_EQ(LastValue("QTDE").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(LastValue("VL_VENDIDO").toDouble(), 37.5);

    // An unknown code: the red warning, the status line and the dialog; "Atenção!" tries again.
    int alerts = 0;
    screen->RedAlert = [&] { ++alerts; };
    vcltest::ExpectDialog("Produto não cadastrado", mrYes);
    vcltest::ExpectDialog("Produto não cadastrado", mrNo);
    Ring("7891999");
    EXPECT_EQ(alerts, 2);
    EXPECT_EQ(screen->Panel6->Caption(), QStringLiteral("PRODUTO NÃO CADASTRADO"));
    EXPECT_EQ(screen->Panel6->Color(), clRed);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

TEST_F(PosLinePostingTest, Promotions)
{
    // ARROZ (20) with an ordinary promotion at 15; the cheese by its label at 16.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, VALOR_FIXO, "
            "UNIDADE, QT_UND) "
            "VALUES (10, 12345, 'QUEIJO PRATO', 20, 100, 'ATIVO', 'S', 'KG', 1)");
    auto promotion = [this](int code, int product, double value, double maximum) {
        st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, "
                "COD_PRODUTO, PROMOCAO_MAXIMO) "
                "VALUES (?, CURRENT_DATE - 1, CURRENT_DATE + 1, ?, ?, ?)",
                {code, value, product, maximum});
    };
    Open();
    auto lines = [this](double unit) {
        return st
            .Value("SELECT COALESCE(SUM(QTDE), 0) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 1 AND VL_UNIT "
                   "= ?",
                   {screen->CurrentSale(), unit})
            .toDouble();
    };
    // Maximum 5: 3 sold, then 4 typed are 2 at 15 and 2 at 20.
    promotion(1, 1, 15, 5);
    Ring("45", "3");
    Ring("45", "4");
    EXPECT_EQ(Lines(), 3);
    EXPECT_DOUBLE_EQ(lines(15), 5);
    EXPECT_DOUBLE_EQ(lines(20), 2);
    EXPECT_DOUBLE_EQ(
        st.Value("SELECT SUM(DESCONTO) FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toDouble(), 25);
    EXPECT_DOUBLE_EQ(Sale("TOTAL_LIQUIDO").toDouble(), 115);

    // Maximum 0: any quantity.
    st.Exec("UPDATE CAD_PROMOCAO SET PROMOCAO_MAXIMO = 0");
    Ring("45", "50");
    EXPECT_DOUBLE_EQ(LastValue("VL_VENDIDO").toDouble(), 750);
    EXPECT_DOUBLE_EQ(LastValue("VL_BRUTO").toDouble(), 1000);
    EXPECT_DOUBLE_EQ(LastValue("PC_DESCONTO").toDouble(), 25);

    // "À Vista": the promotion at once, the unit price kept and the box disabled.
    screen->suiCheckBox4->SetChecked(true);
    Ring("45", "1");
    EXPECT_DOUBLE_EQ(LastValue("VL_UNIT").toDouble(), 20);
    EXPECT_DOUBLE_EQ(LastValue("VL_VENDIDO").toDouble(), 15);
    EXPECT_FALSE(screen->suiCheckBox4->isEnabled());
    screen->suiCheckBox4->SetChecked(false);

    // A department restriction that leaves the station out: the normal price.
    st.Exec("INSERT INTO CAD_DEPPROMOCAO (DEPPROMOCAO_CODIGO, PROMOCAO_CODIGO, COD_DEPARTAMENTO) VALUES (1, 1, 9)");
    Ring("45", "1");
    EXPECT_DOUBLE_EQ(LastValue("VL_VENDIDO").toDouble(), 20);

    // A scale label keeps its total: more cheese for the same 12,50.
    promotion(2, 10, 16, 0);
    Ring("2012345012503");
    EXPECT_DOUBLE_EQ(LastValue("VL_VENDIDO").toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(LastValue("QTDE").toDouble(), 0.7813);
    EXPECT_DOUBLE_EQ(LastValue("DESCONTO").toDouble(), 3.13);
}

// The screen finds a line through the one product lookup: a scale label under the zero-right
// rule names the product "0" and the first five digits of its code; a line over its promotion's
// maximum is stored as its two halves, each at its own price, without typing into the code field
// (whose change handler would start the price preview for each).
TEST_F(PosLinePostingTest, TheLineIsFoundByTheOneLookupAndTheSplitTypesNothing)
{
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, VALOR_FIXO, "
            "UNIDADE, QT_UND) "
            "VALUES (10, 1234, 'QUEIJO PRATO', 20, 100, 'ATIVO', 'S', 'KG', 1)");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, VALOR_FIXO, "
            "UNIDADE, QT_UND) "
            "VALUES (11, 12340, 'MORTADELA', 30, 100, 'ATIVO', 'S', 'KG', 1)");
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO, "
            "PROMOCAO_MAXIMO) "
            "VALUES (1, CURRENT_DATE - 1, CURRENT_DATE + 1, 15, 1, 2)");
    Company("EMPRESA_RAMOATIVIDADE = 'MERCADO', ZERODIREITA_BALANCA = 'S'");
    Open();
    Ring("2012345012503");
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(LastValue("COD_PRODUTO").toInt(), 10);
    EXPECT_DOUBLE_EQ(LastValue("VL_VENDIDO").toDouble(), 12.5);

    int changes = 0;
    const auto change = screen->suiEdit1->OnChange;
    screen->suiEdit1->OnChange = [&changes, change](TObject* s) {
        ++changes;
        if (change) change(s);
    };
    screen->AdicionaProduto({"45", "5"});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 1 AND QTDE = 2 AND "
                       "VL_VENDIDO = 30",
                       {screen->CurrentSale()})
                  .toInt(),
              1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = ? AND COD_PRODUTO = 1 AND QTDE = 3 AND "
                       "VL_VENDIDO = 60",
                       {screen->CurrentSale()})
                  .toInt(),
              1);
    screen->suiEdit1->OnChange = change;
}

TEST_F(PosLinePostingTest, KitStockAndTaxFields)
{
    Product(20, 700, "", "CESTA BASICA", 0, 0, "KIT");
    st.Exec(
        "INSERT INTO KIT (KIT_ITEM, COD_PRODUTO_KIT, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (1, 20, 1, 2, 18.5)");
    st.Exec("INSERT INTO KIT (KIT_ITEM, COD_PRODUTO_KIT, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT) VALUES (2, 20, 3, 1, 7)");
    Company("COD_CFOP_IND = '5.101', CST_VENDA_IND = '101', CST_VENDA = '000'");
    Open();
    Ring("700");
    EXPECT_EQ(Lines(), 2);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE COD_PRODUTO = 20").toInt(), 0);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_UNIT FROM VENDAITEM WHERE COD_PRODUTO = 1").toDouble(), 18.5);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_UNIT FROM VENDAITEM WHERE COD_PRODUTO = 3").toDouble(), 7);

    // Without stock where the company sells none it lacks, unless the sale is a return.
    Company("EMPRESA_SEMESTOQUE = 'S'");
    vcltest::ExpectDialog(QStringLiteral("QTDE INSUFICIENTE DE \rARROZ 5KG!"));
    Ring("45", "101");
    EXPECT_EQ(Lines(), 2);
    // A kit is weighed by its components: 50 kits take 100 of the rice, of which 98 are left; 39
    // take the 39 beans left.
    vcltest::ExpectDialog(QStringLiteral("QTDE INSUFICIENTE DE \rARROZ 5KG!"));
    Ring("700", "50");
    EXPECT_EQ(Lines(), 2);
    EXPECT_DOUBLE_EQ(Stock(1), 98);
    Ring("700", "39");
    EXPECT_EQ(Lines(), 4);
    EXPECT_DOUBLE_EQ(Stock(1), 20);
    EXPECT_DOUBLE_EQ(Stock(3), 0);
    screen->suiCheckBox2->SetChecked(true);
    Ring("45", "101");
    EXPECT_EQ(Lines(), 5);
    Ring("700", "50");
    EXPECT_EQ(Lines(), 7);
    screen->suiCheckBox2->SetChecked(false);
    Company("EMPRESA_SEMESTOQUE = 'N'");

    // A finished product takes the industrial CFOP and CST unless it has its own.
    Product(21, 800, "", "PAO CASEIRO", 6, 100, "PRODUTO ACABADO");
    Ring("800");
    EXPECT_EQ(LastValue("COD_CFOP").toString(), "5.101");
    EXPECT_EQ(LastValue("CST").toString(), "101");
    st.Exec("UPDATE PRODUTOS SET COD_CFOP_DENTRO = '5102', CST_DENTRO = '060' WHERE COD_PRODUTO = 21");
    Ring("800");
    EXPECT_EQ(LastValue("COD_CFOP").toString(), "5.102");
    EXPECT_EQ(LastValue("CST").toString(), "060");
    Ring("10001");
    EXPECT_EQ(LastValue("COD_CFOP").toString(), "5.102");
    EXPECT_EQ(LastValue("CST").toString(), "000");
}

// The pasta and açaí builders come with their screens: until then the registry's notice and no line.
TEST_F(PosLinePostingTest, BuildersNotRegisteredYet)
{
    Product(30, 900, "", "MACARRÃO 500", 25, 10);
    Product(31, 901, "", "AÇAÍ PERSONALIZADO", 18, 10);
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Open();
    vcltest::ExpectDialog("ainda não está disponível");
    Ring("900");
    vcltest::ExpectDialog("ainda não está disponível");
    Ring("901");
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

TEST_F(PosLinePostingTest, RestrictedProductSlip)
{
    QTemporaryDir dir;
    const QString port = dir.path() + "/corte.prn";
    st.AddUser(60, "GERENTE", "SEGREDO");
    st.Exec("UPDATE USUARIOS SET USUARIOS_MERC_CANCELAR = 'S' WHERE CODIGO = 60");
    st.Exec("UPDATE PRODUTOS SET RESTRITO = 'S' WHERE COD_PRODUTO IN (1, 3)");
    Company(QStringLiteral("FANTASIA = 'MERCADINHO SÃO JOSÉ DO VALE'"));
    Station("ECF_IMPRESSORA_NFISCAL = 'TERMICA', ECF_IMPRESSORA = 'EPSON', ECF_MARGEM_ESQ = 0, ECF_LINHAS_SALTAR = 0, "
            "ECF_PORTACORTE = '" +
            port + "'");
    Open();
    auto password = [](const QString& typed) {
        vcltest::ExpectModal<TcadSenhaF>([=](TcadSenhaF& d) {
            EXPECT_EQ(d.Label1->Caption(), "Produto Restrito");
            d.FlatEdit1->SetText(typed);
            vcltest::PressKey(d.FlatEdit1, VK_RETURN);
        });
    };
    // A wrong password: refused.
    password("OUTRA");
    vcltest::ExpectDialog("Senha inválida!");
    Ring("45");
    EXPECT_EQ(Lines(), 0);
    // The supervisor's: stored, and the slip names the one who authorised.
    password("SEGREDO");
    Ring("45");
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(LastValue("RESTRITO").toString(), "S");
    QFile f(port);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray slip = f.readAll();
    f.close();
    EXPECT_TRUE(slip.contains(" OPERADOR      : CAIXA\r\n"));
    EXPECT_TRUE(slip.contains(" AUTORIZADO POR: GERENTE\r\n"));
    EXPECT_TRUE(slip.contains("       MERCADINHO SAO JOSE DO VALE\r\n"));
    EXPECT_TRUE(slip.endsWith(" .\r\n\x1b\x6d\x01\r\n"));
    // A second restricted product in the same sale asks nothing.
    QFile::remove(port);
    Ring("10001");
    EXPECT_EQ(Lines(), 2);
    EXPECT_FALSE(QFile::exists(port));
    EXPECT_EQ(vcltest::PendingExpectations(), 0);

    // A station without a non-fiscal printer: stored after the password, nothing printed.
    Station("ECF_IMPRESSORA_NFISCAL = 'NENHUMA'");
    screen->RestrictedAuthorised = false;
    password("SEGREDO");
    Ring("45");
    EXPECT_EQ(Lines(), 3);
    EXPECT_FALSE(QFile::exists(port));
}

// What the line routine refuses and asks a caller without a screen, the screen refuses and asks
// with the same text, in the same order: the stock of a product sold by the kilogram or the unit,
// a product of another department than the sale's, a stock too short, a restricted product.
TEST_F(PosLinePostingTest, TheScreenAsksAndRefusesWhatTheLineRoutineDoes)
{
    Product(40, 940, "", "MAMAO", 6, 100);
    Product(41, 941, "", "SABONETE", 2, 100);
    Product(42, 942, "", "PERA", 9, 1);
    Product(43, 943, "", "VINHO", 30, 100);
    st.Exec("UPDATE PRODUTOS SET UNIDADE = 'KG/UN' WHERE COD_PRODUTO = 40");
    st.Exec("UPDATE PRODUTOS SET RESTRITO = 'S' WHERE COD_PRODUTO = 43");
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'HORTIFRUTI')");
    st.Exec("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (2, 'HIGIENE')");
    st.Exec("UPDATE PRODUTOS SET COD_DEPARTAMENTO = IIF(COD_PRODUTO = 41, 2, 1) WHERE COD_PRODUTO >= 40");
    st.AddUser(60, "GERENTE", "SEGREDO");
    st.Exec("UPDATE USUARIOS SET USUARIOS_MERC_CANCELAR = 'S' WHERE CODIGO = 60");
    Company("CAIXA_DEPARTAMENTO = 'S', EMPRESA_SEMESTOQUE = 'S'");
    Open();
    TDatabase& db = *st.db->Database();
    const struct {
        const char* name;
        QString code, quantity;
        QString text;        // asked or refused, by the screen and by the routine
        bool question;       // a question of the routine, else its refusal
        int stored;          // the lines the screen stores
        QVariant takenOut{}; // the stored line's QTDE_BAIXAR
    } cases[] = {
        {"sold by the kilogram or the unit", "940", "2", "Baixar do estoque?", true, 1, 0.0},
        {"another department", "941", "1", "Favor informar apenas produtos do mesmo departamento!", false, 0},
        {"beyond the stock", "942", "2", "QTDE INSUFICIENTE DE \rPERA!", false, 0},
        {"restricted", "943", "1", "Produto Restrito", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The routine, on the sale as stored, for a caller without a screen.
        std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, screen->CurrentSale());
        ASSERT_TRUE(document);
        SaleLines::TLineRequest r;
        r.Code = c.code;
        r.Quantity = cadVendaMercadoLinha::QuantityOf(c.quantity);
        const SaleLines::TLinePlan plan =
            SaleLines::Prepare(db, *document, r, SaleLines::TSaleSettings::Read(db, false), {0, 50});
        if (c.question) {
            ASSERT_EQ(plan.Questions.size(), 1);
            EXPECT_EQ(plan.Questions[0].Text, c.text);
        } else {
            EXPECT_EQ(plan.Message, c.text);
        }
        // The screen.
        const int before = Lines();
        if (c.text == "Produto Restrito") {
            vcltest::ExpectModal<TcadSenhaF>([](TcadSenhaF& d) {
                EXPECT_EQ(d.Label1->Caption(), "Produto Restrito");
                d.FlatEdit1->SetText("OUTRA");
                vcltest::PressKey(d.FlatEdit1, VK_RETURN);
            });
            vcltest::ExpectDialog("Senha inválida!");
        } else {
            vcltest::ExpectDialog(c.text, mrNo);
        }
        Ring(c.code, c.quantity);
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        ASSERT_EQ(Lines(), before + c.stored);
        if (c.takenOut.isValid()) { EXPECT_EQ(LastValue("QTDE_BAIXAR").toDouble(), c.takenOut.toDouble()); }
    }
}

// One pricing path: each code rung up on the screen, added by a caller without one (Prepare
// then Commit on a sale of its own) and chosen in the sale document's item form stores the same
// unit price, gross, discount, quantity taken from the stock and CFOP, or refuses with the same
// text.
TEST_F(PosLinePostingTest, TheScreenAndACallerWithoutOnePriceALineAlike)
{
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, VALOR_FIXO, "
            "UNIDADE, QT_UND) "
            "VALUES (10, 12345, 'QUEIJO PRATO', 20, 100, 'ATIVO', 'S', 'KG', 1)");
    st.Exec("UPDATE PRODUTOS SET COD_BARRAS_CAIXA = '17891000000018', PROD_QT_ATACADO = 12, PROD_VLVENDA_ATACADO = 216 "
            "WHERE COD_PRODUTO = 1");
    // Priced by cost and margin, under the cost bands: the band's margin, not its own.
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, CUSTO, PC_LUCRO, "
            "QT_ESTOQUE, STATUS, VALOR_FIXO, "
            "UNIDADE, QT_UND) VALUES (20, 700, '7890000000700', 'PARAFUSO', 0, 10, 10, 100, 'ATIVO', 'N', 'UN', 1)");
    st.Exec("INSERT INTO GRUPOCUSTO (COD_GRUPO, TETO, PC_LUCRO) VALUES (1, 100, 33.333)");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, VL_VENDA, QT_ESTOQUE, STATUS, "
            "VALOR_FIXO, UNIDADE, QT_UND) "
            "VALUES (21, 701, '7890000000701', 'SABAO', 4.99, 100, 'ATIVO', 'S', 'UN', 1)");
    st.Exec("INSERT INTO CAD_PRECOCLIENTE (PRECOCLIENTE_CODIGO, COD_CLIENTE, COD_PRODUTO, PRECOCLIENTE_VALOR) VALUES "
            "(1, 1, 21, 3.9)");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, TOTAL_BRUTO, TOT_ITENS, DESCONTO_PRODUTOS, "
            "TOTAL_LIQUIDO, NOTA_TOTALCANCELADO) "
            "VALUES (900, 900, 1, 0, 0, 0, 0, 0)");
    // The tax fields: a finished product takes the industrial pair, another its own CFOP and CST.
    Company("COD_CFOP_IND = '5.101', CST_VENDA_IND = '101', CST_VENDA = '000'");
    Product(22, 800, "7890000000800", "PAO CASEIRO", 6, 100, "PRODUTO ACABADO");
    Product(23, 801, "7890000000801", "REFRIGERANTE", 7, 100);
    st.Exec("UPDATE PRODUTOS SET COD_CFOP_DENTRO = '5405', CST_DENTRO = '060' WHERE COD_PRODUTO = 23");
    // A kit of two soaps and a soda at its own prices; biscuits at 2,50 up to 3 a sale.
    Product(24, 802, "7890000000802", "CESTA", 15.5, 0, "KIT");
    st.Exec("INSERT INTO KIT (KIT_ITEM, COD_PRODUTO_KIT, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT, KIT_VL_VENDA) VALUES (1, "
            "24, 21, 2, "
            "4.5, 9)");
    st.Exec("INSERT INTO KIT (KIT_ITEM, COD_PRODUTO_KIT, COD_PRODUTO, KIT_QTDE, KIT_VL_UNIT, KIT_VL_VENDA) VALUES (2, "
            "24, 23, 1, "
            "6.5, 6.5)");
    Product(25, 803, "7890000000803", "BISCOITO", 3, 100);
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO, "
            "PROMOCAO_MAXIMO) "
            "VALUES (1, CURRENT_DATE - 1, CURRENT_DATE + 1, 2.5, 25, 3)");
    // Cans sold by the six-pack: the units are the line's quantity. The various-products item
    // takes the amount typed as its price, and one unit from the stock.
    Product(26, 804, "7890000000804", "CERVEJA LATA", 12, 100);
    st.Exec("UPDATE PRODUTOS SET QT_UND = 6 WHERE COD_PRODUTO = 26");
    Product(27, 999, "7890000000999", "DIVERSOS", 0, 100);
    Company("EMPRESA_PRODUTODIVERSOS = 999");
    // The item form lists products of a group; its scale label is the barcode of the label's
    // first seven digits. Its document's customer keeps a price list of their own.
    st.Exec("UPDATE PRODUTOS SET COD_BARRAS = '2012345' WHERE COD_PRODUTO = 10");
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, PRECOPRODUTO) VALUES (2, 'MERCADINHO BOA "
            "VISTA', 'ATIVO', 1)");
    st.Exec("INSERT INTO CAD_PRECOCLIENTE (PRECOCLIENTE_CODIGO, COD_CLIENTE, COD_PRODUTO, PRECOCLIENTE_VALOR) VALUES "
            "(2, 2, 21, 3.9)");
    st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, COD_CLIENTE, DT_VENDA, COD_CFOP, USUARIO_CODIGO, ENTRADA_SAIDA, "
            "BO_ORCAMENTO, STATUS_NOTA) "
            "VALUES (901, 901, 2, CURRENT_TIMESTAMP, '5.102', 50, 'SAÍDA', 'N', 'VENDA')");
    st.Exec("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'MERCEARIA')");
    st.Exec("UPDATE PRODUTOS SET CODIGO_GRUPO = 1");
    Product(28, 805, "7890000000805", "SEM GRUPO", 5, 10);
    // The price table of "+" with a code: what its first row reads.
    QString plusRow;
    PrincipalScreens::Register("TcadMultiplicaF", [&plusRow](TprincipalF&) {
        const auto& t = cadVendaMercadoHandOver::PriceTable();
        plusRow = t.List1.isEmpty() ? QString() : t.List1.first();
    });
    Open();
    TDatabase& db = *st.db->Database();
    const SaleLines::TSaleSettings settings = SaleLines::TSaleSettings::Read(db, false);
    const SaleLines::TStationContext station{0, 50};
    std::optional<SaleDocument::TSaleDocument> document = SaleDocument::Load(db, 900);
    ASSERT_TRUE(document);

    struct TStored {
        double VlUnit = 0, VlBruto = 0, Desconto = 0, QtdeBaixar = 0;
        QString Cfop, Cst;
    };
    // The last `count` lines of a sale, in the order they were stored.
    auto stored = [&db](int sale, int count) {
        QList<TStored> out;
        for (const QVariantList& r : data::CachedRows(
                 db,
                 "SELECT FIRST (?) VL_UNIT, VL_BRUTO, DESCONTO, COALESCE(QTDE_BAIXAR, QTDE), COD_CFOP, CST "
                 "FROM VENDAITEM WHERE NOTA_FISCAL = ? ORDER BY COD_VENDAITEM DESC",
                 {count, sale}))
            out.prepend(TStored{r[0].toDouble(), r[1].toDouble(), r[2].toDouble(), r[3].toDouble(), r[4].toString(),
                                r[5].toString()});
        return out;
    };
    auto routineLines = [&db] {
        return data::CachedValue(db, "SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 900").toInt();
    };
    const struct {
        const char* name;
        QString code, quantity;
        bool customerPrices;
        double unit, gross, stock;
        QString refusal;
        QString cfop = "5.102", cst = "000";
        double discount = 0;
        std::optional<TStored> second{}; // a second line: a kit's next component, the rest of a promotion
        bool plus = false;               // the "+" table reads the unit price too
        bool overLimit = false;          // the customer's limit is 1,00 above the sale
    } cases[] = {
        {"plain", "789100000001", "2", false, 20, 40, 2, {}},
        {"weighed by its price label", "2012345012503", "1", false, 20, 12.5, 0.625, {}},
        {"box barcode times its pack", "17891000000018", "1", false, 18, 216, 12, {}},
        {"wholesale quantity", "45", "12", false, 18, 216, 12, {}},
        {"customer price", "7890000000701", "2", true, 3.9, 7.8, 2, {}, "5.102", "000", 0, {}, true},
        {"cost band", "7890000000700", "3", false, 13.33, 39.99, 3, {}, "5.102", "000", 0, {}, true},
        {"finished product", "7890000000800", "1", false, 6, 6, 1, {}, "5.101", "101"},
        {"its own CFOP and CST", "7890000000801", "1", false, 7, 7, 1, {}, "5.405", "060"},
        {"not found", "7899999999999", "1", false, 0, 0, 0, "PRODUTO NÃO CADASTRADO"},
        {"bad quantity", "789100000001", "0", false, 0, 0, 0, "Quantidade inválida!"},
        {"kit", "7890000000802", "1", false, 4.5, 9, 2, {}, "5.102", "000", 0, TStored{6.5, 6.5, 0, 1, "5.405", "060"}},
        {"promotion split",
         "7890000000803",
         "5",
         false,
         2.5,
         9,
         3,
         {},
         "5.102",
         "000",
         1.5,
         TStored{3, 6, 0, 2, "5.102", "000"}},
        {"plain for the \"+\" table", "789100000001", "1", false, 20, 20, 1, {}, "5.102", "000", 0, {}, true},
        {"sold by the package", "7890000000804", "2", false, 2, 24, 2, {}},
        {"various products", "7890000000999", "12,50", false, 12.5, 12.5, 1, {}},
        {"over the credit limit",
         "789100000001",
         "1",
         false,
         0,
         0,
         0,
         "Limite Excedido! Deseja digitar a senha de um administrador?",
         "5.102",
         "000",
         0,
         {},
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->CustomerPriceList = c.customerPrices;
        screen->RedAlert = [] {};
        const int before = Lines(), routineBefore = routineLines();
        const int count = c.second ? 2 : 1;
        SaleLines::TLineRequest r;
        r.Code = c.code;
        r.Quantity = cadVendaMercadoLinha::QuantityOf(c.quantity);
        if (c.customerPrices) r.PriceListCustomer = 1;
        if (c.overLimit) {
            // The identified customer of each sale, held to 1,00 above what it holds.
            const int customer = screen->tbVendaMercado->FieldByName("COD_CLIENTE")->AsInteger();
            ASSERT_GT(customer, 0);
            screen->CreditCheckCustomer = customer;
            screen->CustomerCreditLimit =
                rtl::Currency(screen->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsFloat() + 1);
            screen->NoCreditLimit = screen->LimitOverridden = false;
            r.CreditLimit = document->Header.TotalLiquido + rtl::Currency(1.0);
            vcltest::ExpectDialog(c.refusal, mrNo);
        }
        if (c.refusal == QStringLiteral("PRODUTO NÃO CADASTRADO"))
            vcltest::ExpectDialog("Produto não cadastrado", mrNo);
        if (c.refusal == QStringLiteral("Quantidade inválida!")) vcltest::ExpectDialog(c.refusal);
        Ring(c.code, c.quantity);
        screen->CreditCheckCustomer = -1;

        const SaleLines::TLinePlan plan = SaleLines::Prepare(db, *document, r, settings, station);
        if (c.overLimit) {
            ASSERT_EQ(plan.Questions.size(), 1);
            EXPECT_EQ(plan.Questions[0].Text, c.refusal);
            const SaleLines::TLineResult refused = SaleLines::Commit(db, *document, plan, {}, settings, station);
            EXPECT_EQ(refused.Message, c.refusal);
            EXPECT_EQ(Lines(), before);
            EXPECT_EQ(routineLines(), routineBefore);
            continue;
        }
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(Lines(), before);
            EXPECT_TRUE(plan.Refused());
            EXPECT_EQ(plan.Message, c.refusal);
            if (c.refusal == QStringLiteral("PRODUTO NÃO CADASTRADO")) {
                EXPECT_EQ(screen->Panel6->Caption(), c.refusal);
            }
            continue;
        }
        ASSERT_EQ(Lines(), before + count);
        ASSERT_FALSE(plan.Refused()) << plan.Message.toStdString();
        ASSERT_TRUE(SaleLines::Commit(db, *document, plan, {}, settings, station).Stored());
        ASSERT_EQ(routineLines(), routineBefore + count);
        QList<TStored> want{TStored{c.unit, c.gross, c.discount, c.stock, c.cfop, c.cst}};
        if (c.second) want << *c.second;
        for (const QList<TStored>& lines : {stored(screen->CurrentSale(), count), stored(900, count)}) {
            ASSERT_EQ(lines.size(), want.size());
            for (int i = 0; i < lines.size(); ++i) {
                SCOPED_TRACE(i);
                EXPECT_DOUBLE_EQ(lines[i].VlUnit, want[i].VlUnit);
                EXPECT_DOUBLE_EQ(lines[i].VlBruto, want[i].VlBruto);
                EXPECT_DOUBLE_EQ(lines[i].Desconto, want[i].Desconto);
                EXPECT_DOUBLE_EQ(lines[i].QtdeBaixar, want[i].QtdeBaixar);
                EXPECT_EQ(lines[i].Cfop, want[i].Cfop);
                EXPECT_EQ(lines[i].Cst, want[i].Cst);
            }
        }
        if (c.plus) {
            // "+" with the code: the table of the unit price its line takes.
            plusRow.clear();
            screen->suiEdit1->SetText(c.code);
            screen->TabelaPreco();
            EXPECT_EQ(plusRow, "01 = " + rtl::FormatFloat("########0.00", c.unit));
            screen->suiEdit1->Clear();
        }
    }
    PrincipalScreens::Unregister("TcadMultiplicaF");
    EXPECT_EQ(vcltest::PendingExpectations(), 0);

    // The item form: the row's product chosen in its list (a label read by its search), its
    // quantity typed, saved. Its own ways, by its own rules: a box is chosen from the list and
    // sold by the box on "Vender por atacado?" (the document then stores its units); a code not
    // registered opens the product's registration; the customer's limit is weighed when the
    // document is saved, so the line is stored; a package is the form's unit, at its price. The
    // various-products item has its price typed in the form, not its quantity.
    struct TFormRow {
        int product = 0;              // chosen in the list; 0: the code typed in the search
        bool box = false;             // "Vender por atacado?" answered "Sim"
        bool registration = false;    // the registration opens for the code
        std::optional<TStored> own{}; // the form's line where its rules differ
    };
    const std::map<QString, TFormRow> formProducts{
        {"plain", {1}},
        {"weighed by its price label", {0}},
        {"box barcode times its pack", {1, true}},
        {"wholesale quantity", {1}},
        {"customer price", {21}},
        {"cost band", {20}},
        {"finished product", {22}},
        {"its own CFOP and CST", {23}},
        {"not found", {0, false, true}},
        {"bad quantity", {1}},
        {"kit", {24}},
        {"promotion split", {25}},
        {"plain for the \"+\" table", {1}},
        {"sold by the package", {26, false, false, TStored{12, 24, 0, 2, "5.102", "000"}}},
        {"over the credit limit", {1, false, false, TStored{20, 20, 0, 1, "5.102", "000"}}}};
    // The user's discount ceiling, which a promotion's discount counts against in a document, is
    // not under test here.
    Company("CRT = '1 - SIMPLES NACIONAL'");
    dadosF->MaxDiscount = 100.0;
    TcadVendaF sale(nullptr);
    cadVendaF = &sale;
    sale.OpenDataSets();
    SalesScreens::AttachLineForm(sale);
    main->OpenDocumentRequest = true;
    main->OpenDocumentNumber = 901;
    vcltest::ShowForm(&sale);
    CadVendaCabecalhoEscrita::Comeca(*sale.tbClientes);
    QList<TStored> formWant;
    int formRows = 0;
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        // The list follows the search as it is typed; the focus stays in the search.
        item.chkIncremental->SetChecked(true);
        for (const auto& c : cases) {
            const auto product = formProducts.find(c.name);
            if (product == formProducts.end()) continue;
            SCOPED_TRACE(std::string("item form: ") + c.name);
            const TFormRow& row = product->second;
            ++formRows;
            if (row.registration) {
                QString asked;
                vcltest::ExpectModal<TCadProdutosBasicoF>([&asked](TCadProdutosBasicoF& p) {
                    asked = p.tbProdutos->FieldByName("COD_BARRAS")->AsString();
                    p.SetModalResult(mrCancel);
                });
                item.edtPesquisa->SetText(c.code);
                item.localiza();
                EXPECT_EQ(asked, c.code);
                EXPECT_EQ(l->State(), dsInsert);
                continue;
            }
            if (row.product == 0) {
                item.edtPesquisa->SetText(c.code);
                item.localiza();
            } else {
                item.edtPesquisa->SetText(QString());
                item.localiza();
                ASSERT_TRUE(item.qryLocaliza->Locate("COD_PRODUTO", row.product));
            }
            if (row.box) {
                vcltest::ExpectDialog("Vender por atacado?", mrYes);
                item.suiDBGrid1Exit(nullptr);
            }
            const double quantity = cadVendaMercadoLinha::QuantityOf(c.quantity);
            if (quantity != 1) {
                if (!c.refusal.isEmpty()) vcltest::ExpectDialog(c.refusal);
                l->FieldByName("QTDE")->SetAsFloat(quantity);
                item.suiDBEdit3Exit(nullptr);
            }
            if (!c.refusal.isEmpty() && !row.own) continue;
            item.suiButton2Click(nullptr);
            ASSERT_EQ(item.Label7->Caption(), "INCLUÍDO COM SUCESSO");
            formWant << (row.own ? *row.own : TStored{c.unit, c.gross, c.discount, c.stock, c.cfop, c.cst});
            if (c.second) formWant << *c.second;
        }
        // The barcode of a product the list leaves out (it has no group) opens no registration:
        // the product exists, and no second one is made under its barcode.
        SCOPED_TRACE("item form: known to the lookup, not listed");
        item.edtPesquisa->SetText("7890000000805");
        item.localiza();
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
    });
    sale.CadastrarConta1Click(nullptr);
    EXPECT_EQ(formRows, int(formProducts.size()));
    TDataSet* lines = sale.tbVendaItem;
    ASSERT_EQ(lines->RecordCount(), formWant.size());
    lines->First();
    for (int i = 0; i < formWant.size(); ++i, lines->Next()) {
        SCOPED_TRACE(
            QString("item form, line %1: %2").arg(i).arg(lines->FieldByName("SERVICO")->AsString()).toStdString());
        EXPECT_DOUBLE_EQ(lines->FieldByName("VL_UNIT")->AsFloat(), formWant[i].VlUnit);
        EXPECT_DOUBLE_EQ(lines->FieldByName("VL_BRUTO")->AsFloat(), formWant[i].VlBruto);
        EXPECT_DOUBLE_EQ(lines->FieldByName("DESCONTO")->AsFloat(), formWant[i].Desconto);
        const TField* baixar = lines->FieldByName("QTDE_BAIXAR");
        EXPECT_DOUBLE_EQ(baixar->IsNull() ? lines->FieldByName("QTDE")->AsFloat() : baixar->AsFloat(),
                         formWant[i].QtdeBaixar);
        EXPECT_EQ(lines->FieldByName("COD_CFOP")->AsString(), formWant[i].Cfop);
    }
    testsupport::GiveUpHeader(*sale.tbClientes);
    sale.tbVendaItem->CancelUpdates();
    delete CadVendaItemF;
    cadVendaF = nullptr;
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

// The search's price and name go with the line they priced, also when the line is refused for
// its stock: the next code rung up takes its own.
TEST_F(PosLinePostingTest, ASearchsPriceGoesWithTheLineItPriced)
{
    Company("EMPRESA_SEMESTOQUE = 'S'");
    Open();
    // A counter sale: the price is not confirmed.
    screen->DBRadioGroup1->SetItemIndex(1);
    // Picked in the search, which puts its code in the field.
    screen->suiDBEdit2->SetText("101");
    screen->suiEdit1->SetFocus();
    screen->suiEdit1->SetText("45");
    screen->UseSearchPrice = true;
    screen->SearchPrice = rtl::Currency(9.99);
    screen->SearchName = "ARROZ DA BUSCA";
    vcltest::ExpectDialog(QStringLiteral("QTDE INSUFICIENTE DE \rARROZ DA BUSCA!"));
    vcltest::PressKey(screen->suiEdit1, VK_RETURN);
    EXPECT_EQ(Lines(), 0);
    EXPECT_FALSE(screen->UseSearchPrice);
    Ring("45", "1");
    ASSERT_EQ(Lines(), 1);
    const TLine l = Last();
    EXPECT_DOUBLE_EQ(l.VlUnit, 20);
    EXPECT_EQ(l.Servico, "ARROZ 5KG");
    EXPECT_EQ(confirmations, 0);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

// The line being rung up is the screen's own value, not a row of the line view: the price dialog
// answers it, and what it answers is what is stored, what it leaves unsaid staying as proposed.
TEST_F(PosLinePostingTest, ThePriceDialogAnswersTheLineBeingRungUpNotARowOfTheView)
{
    Product(40, 4000, "", "AVULSO", 0, 100);
    Company("EMPRESA_RAMOATIVIDADE = 'MERCADO'");
    Open();
    const auto answer = [](bool confirmed, std::optional<double> vlUnit, std::optional<double> qtde,
                           std::optional<QString> servico, std::optional<int> nozzle) {
        cadPrecoVenda::TAnswer a(confirmed, false);
        a.VlUnit = vlUnit;
        a.Qtde = qtde;
        a.Servico = servico;
        a.Nozzle = nozzle;
        return a;
    };
    const struct {
        const char* name;
        cadPrecoVenda::TAnswer answered;
        const char* quantity;
        double qtde, vlUnit, vlVendido;
        const char* servico;
        QVariant nozzle;
    } cases[] = {
        {"price and description",
         answer(true, 12.5, {}, "AVULSO LIMPEZA", {}),
         "1",
         1,
         12.5,
         12.5,
         "AVULSO LIMPEZA",
         {}},
        {"litres of the amount and a nozzle", answer(true, 5, 10, "AVULSO", 5), "1", 10, 5, 50, "AVULSO", 5},
        {"only the price: the quantity and description as proposed",
         answer(true, 3, {}, {}, {}),
         "2",
         2,
         3,
         6,
         "AVULSO",
         {}},
        {"closed unconfirmed", answer(false, 9, {}, {}, {}), "1", 0, 0, 0, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Lines();
        bool asked = false;
        cadPrecoVenda::Dialog() = [&](const cadPrecoVenda::TRequest& r) {
            asked = true;
            // No row of the view is opened for the line.
            EXPECT_EQ(r.Line, nullptr);
            EXPECT_EQ(screen->tbItens->State(), dsBrowse);
            EXPECT_EQ(screen->tbItens->Active() ? screen->tbItens->RecordCount() : 0, before);
            return c.answered;
        };
        Ring("4000", c.quantity);
        EXPECT_TRUE(asked);
        EXPECT_EQ(screen->tbItens->State(), dsBrowse);
        if (!c.servico) {
            EXPECT_EQ(Lines(), before);
            continue;
        }
        ASSERT_EQ(Lines(), before + 1);
        EXPECT_EQ(screen->tbItens->RecordCount(), before + 1);
        const TLine l = Last();
        EXPECT_DOUBLE_EQ(l.Qtde, c.qtde);
        EXPECT_DOUBLE_EQ(l.VlUnit, c.vlUnit);
        EXPECT_DOUBLE_EQ(l.VlVendido, c.vlVendido);
        EXPECT_EQ(l.Servico, c.servico);
        EXPECT_EQ(LastValue("BICOS_CODIGO").isNull() ? QVariant() : QVariant(LastValue("BICOS_CODIGO").toInt()),
                  c.nozzle);
    }
}

// What the screen puts on the line being rung up reaches the line routine only where the routine
// does not fill the column itself; a value set again replaces the first, and a null one clears it.
TEST(PosRungLine, OnlyTheColumnsTheRoutineLeavesGoWithTheLine)
{
    const struct {
        const char* name;
        SaleLines::TColumns set;
        SaleLines::TColumns expected;
    } cases[] = {
        {"the routine's own", {{"RESTRITO", "S"}, {"COD_PRODUTO", 9}, {"QTDE", 2}, {"SERVICO", "X"}}, {}},
        {"the builder's keys and the nozzle",
         {{"acai_codigo", 7}, {"COD_VENDAITEM", 31}, {"BICOS_CODIGO", 5}},
         {{"ACAI_CODIGO", 7}, {"COD_VENDAITEM", 31}, {"BICOS_CODIGO", 5}}},
        {"set again, then cleared",
         {{"PIZZA_OBS", "SEM CEBOLA"}, {"PIZZA_BORDA", "S"}, {"PIZZA_OBS", "SEM SAL"}, {"PIZZA_BORDA", QVariant()}},
         {{"PIZZA_OBS", "SEM SAL"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPosRungLine line(100, "5.102", true);
        line.Set(c.set);
        EXPECT_EQ(line.ScreenColumns(), c.expected);
        EXPECT_TRUE(line.Printed());
        EXPECT_EQ(line.Value("NOTA_FISCAL"), QVariant(100));
    }
    // The amounts are the line's own, as the builders read them back.
    TPosRungLine line(100, "5.102", false);
    line.Set({{"QTDE", 3}, {"VL_UNIT", 2.5}, {"VL_VENDIDO", 7.5}, {"SERVICO", "PIZZA G"}});
    EXPECT_DOUBLE_EQ(line.Qtde, 3);
    EXPECT_DOUBLE_EQ(line.VlUnit, 2.5);
    EXPECT_EQ(line.VlVendido, rtl::Currency(7.5));
    EXPECT_EQ(line.Value("SERVICO").toString(), "PIZZA G");
    EXPECT_FALSE(line.Value("VENDAITEM_IMPRIMIU").isValid());
    // A description longer than its column is refused, as the line's row refused it.
    EXPECT_THROW(line.SetServico(QString(201, QLatin1Char('A'))), std::exception);
}
