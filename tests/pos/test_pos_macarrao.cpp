// The pasta dish builder: its boxes and toggles as flags, the checks of "F4 Salvar", the stored
// CAD_MACARRAO row and the line's fields, the last dish by telephone and its repetition at
// today's price, and the dialog as the point of sale opens it.

#include "PosFixture.h"
#include "core/controls/TFlatEditUnit.h"
#include "platform/vcl/ExtCtrls.h"
#include "pos/cadAcaiRecord.h"
#include "pos/cadCancelaItemMercadoU.h"
#include "pos/cadMontaMacarraoRules.h"
#include "pos/cadMontaMacarraoU.h"

#include <QMap>

namespace macarrao_test {

namespace MR = ::cadMontaMacarraoRules;

class TLine : public TAcaiItems {
public:
    QMap<QString, QVariant> Fields;
    bool Find(int) override { return true; }
    void Edit() override {}
    QVariant Field(const QString& name) const override { return Fields.value(name); }
    void SetField(const QString& name, const QVariant& value) override { Fields[name] = value; }
    void Post() override {}
    void Cancel() override {}
};

TEST(PastaBuilderRules, BoxesTogglesAndClientAssembles)
{
    MR::TState s;
    std::array<QString, MR::kBoxes> captions = MR::DesignCaptions();
    const auto ten = MR::IngredientCaptions({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"});
    for (int i = 0; i < MR::kIngredients; ++i) captions[size_t(MR::kFirstIngredient + i)] = ten[size_t(i)];
    EXPECT_EQ(ten[9], "J");
    for (int i = 10; i < MR::kIngredients; ++i) EXPECT_EQ(ten[size_t(i)], MR::kUnavailable);
    EXPECT_EQ(MR::IngredientCaptions({})[0], "Alho");
    MR::ApplyCaptions(s, captions);
    // The two pasta boxes and ingredients 11 to 15 cannot be ticked, so their captions are never stored.
    EXPECT_FALSE(s.Enabled[3]);
    EXPECT_FALSE(s.Enabled[size_t(MR::kFirstIngredient + 10)]);
    MR::ClickBox(s, MR::kFirstIngredient + 12);
    EXPECT_FALSE(s.Ticked[size_t(MR::kFirstIngredient + 12)]);

    // "&3-Todos" ticks in4..in6; unticking in5 unticks the toggle.
    MR::ClickToggle(s, 2);
    for (int i = 3; i < 6; ++i) EXPECT_TRUE(s.Ticked[size_t(MR::kFirstIngredient + i)]);
    EXPECT_TRUE(s.Toggles[2]);
    MR::ClickBox(s, MR::kFirstIngredient + 4);
    EXPECT_FALSE(s.Toggles[2]);
    EXPECT_TRUE(s.Ticked[size_t(MR::kFirstIngredient + 3)]);
    // A row with an unavailable box: the toggle ticks the others and stays ticked.
    MR::ClickToggle(s, 4); // in10..in12, in11 and in12 unavailable
    EXPECT_TRUE(s.Toggles[4]);
    EXPECT_TRUE(s.Ticked[size_t(MR::kFirstIngredient + 9)]);

    // "&1-Todos" sets every sauce; "Cliente Montar" clears all; a box clears "Cliente Montar".
    MR::ClickToggle(s, 0);
    for (int i = 0; i < MR::kSauces; ++i) EXPECT_TRUE(s.Ticked[size_t(MR::kFirstSauce + i)]);
    MR::ClickClientAssembles(s);
    EXPECT_TRUE(s.ClientAssembles);
    for (bool t : s.Ticked) EXPECT_FALSE(t);
    for (bool t : s.Toggles) EXPECT_FALSE(t);
    MR::ClickBox(s, 0);
    EXPECT_FALSE(s.ClientAssembles);
}

TEST(PastaBuilderRules, SizesQuantitiesAndChecks)
{
    EXPECT_EQ(MR::SizeOfProductName("MACARRÃO 500GR"), 0);
    EXPECT_EQ(MR::SizeOfProductName("MACARRÃO 1200"), 3);
    EXPECT_EQ(MR::SizeOfProductName("MACARRÃO 1200 OU 500"), 0); // tested last, so it wins
    EXPECT_EQ(MR::SizeOfProductName("MACARRÃO"), -1);
    EXPECT_EQ(MR::SizeOfText("850GR"), 2);
    EXPECT_EQ(MR::StepQuantity("1", -1), "0");
    EXPECT_EQ(MR::StepQuantity("x", 1), "1");
    EXPECT_EQ(MR::QuantityOf(""), 1);

    struct Case {
        const char* name;
        std::function<void(MR::TState&)> setUp;
        int size;
        const char* quantity;
        const char* message;
    };
    auto full = [](MR::TState& s) {
        MR::ClickBox(s, 0);
        MR::ClickBox(s, MR::kFirstSauce);
        MR::ClickBox(s, MR::kFirstIngredient);
    };
    const Case cases[] = {
        {"nothing", [](MR::TState&) {}, 0, "1", "Favor selecionar a menos 1 tipo de passa!"},
        {"no sauce", [](MR::TState& s) { MR::ClickBox(s, 1); }, 0, "1", "Favor selecionar a menos 1 tipo de molho!"},
        {"no ingredient",
         [](MR::TState& s) {
             MR::ClickBox(s, 1);
             MR::ClickBox(s, 6);
         },
         0, "1", "Favor selecionar a menos 1 tipo de ingrediente!"},
        {"no size", full, -1, "1", "Favor selecionar o tamaho!"},
        {"quantity 0", full, 0, "0", "Favor informar a quantidade!"},
        {"client assembles", [](MR::TState& s) { MR::ClickClientAssembles(s); }, 1, "2", ""},
        {"complete", full, 3, "1", ""},
    };
    for (const Case& c : cases) {
        MR::TState s;
        c.setUp(s);
        EXPECT_EQ(MR::Check(s, c.size, c.quantity).Message, QString::fromUtf8(c.message)) << c.name;
    }
}

class PastaBuilderTest : public PosTest {
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        Product(20, 500, "", "MACARRÃO 500GR", 22.0, 0);
        Product(21, 800, "", "MACARRÃO 800GR", 30.0, 0);
    }
    QVariant Column(int key, const QString& column)
    {
        return st.Value("SELECT " + column + " FROM CAD_MACARRAO WHERE MACARRAO_CODIGO = ?", {key});
    }
    int LastKey() { return st.Value("SELECT MAX(MACARRAO_CODIGO) FROM CAD_MACARRAO").toInt(); }
    // A dish of two rung up at a snack bar's point of sale: its line's COD_VENDAITEM.
    int RingDish()
    {
        cadMontaMacarrao::RegisterScreens();
        Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
        Open();
        vcltest::ExpectModal<TcadMontaMacarraoF>([](TcadMontaMacarraoF& b) {
            b.Boxes[0]->Click();
            b.Boxes[size_t(MR::kFirstSauce)]->Click();
            b.Boxes[size_t(MR::kFirstIngredient)]->Click();
            vcltest::Press(b.btnSalvar);
        });
        Ring("500", "2");
        return st.Value("SELECT COD_VENDAITEM FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toInt();
    }
    void Delivery(int sale, const QString& phone, double total = 40)
    {
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, ECF_CODIGO, TOTAL_LIQUIDO, TOTAL_BRUTO, DT_VENDA, ENTRADA_SAIDA, "
                "VENDA_ENTREGAR_TELEFONE, VENDA_ENTREGAR_LOCAL) VALUES (?, ?, 1, ?, ?, CURRENT_TIMESTAMP, 'SAÍDA', ?, "
                "'RUA A, 10')",
                {sale, sale, total, total, phone});
    }
    TLine line;
};

TEST_F(PastaBuilderTest, SaveWritesTheRowAndTheLine)
{
    TDatabase& db = *st.db->Database();
    MR::TDish dish;
    dish.Captions = MR::DesignCaptions();
    MR::ClickBox(dish.State, 1);                        // Espaguete
    MR::ClickBox(dish.State, MR::kFirstSauce + 2);      // Quatro Queijo
    MR::ClickBox(dish.State, MR::kFirstIngredient + 8); // Pimenta
    dish.Size = 1;
    dish.Product = MR::SizeProduct(db, 1);
    ASSERT_TRUE(dish.Product);
    dish.UnitPrice = dish.Product->Price;
    dish.Quantity = "3";
    dish.Note = "  sem sal " + QString(1500, 'x'); // the note has no length limit
    const MR::TSaveResult r = MR::Save(db, dish, 81, &line);
    ASSERT_TRUE(r.Saved);
    const int key = LastKey();
    EXPECT_EQ(Column(key, "NOTA_FISCAL").toInt(), 81);
    EXPECT_EQ(Column(key, "COD_VENDAITEM").toInt(), r.CodVendaItem);
    EXPECT_EQ(Column(key, "MACARRAO_MASSA2").toString(), "ESPAGUETE");
    EXPECT_TRUE(Column(key, "MACARRAO_MASSA1").isNull());
    EXPECT_EQ(Column(key, "MACARRAO_MOLHO3").toString(), "QUATRO QUEIJO");
    EXPECT_EQ(Column(key, "MACARRAO_INGREDIENTE9").toString(), "PIMENTA");
    EXPECT_EQ(Column(key, "MACARRAO_TAMANHO").toString(), "800GR");
    EXPECT_EQ(Column(key, "MACARRAO_QTDE").toInt(), 3);
    EXPECT_EQ(Column(key, "MACARRAO_OBS").toString(), "  SEM SAL " + QString(1500, 'X'));
    EXPECT_EQ(line.Fields["COD_VENDAITEM"].toInt(), r.CodVendaItem);
    EXPECT_EQ(line.Fields["VENDAITEM_MARACARRAO"].toInt(), 1);
    EXPECT_DOUBLE_EQ(line.Fields["VL_UNIT"].toDouble(), 30.0);
    EXPECT_DOUBLE_EQ(line.Fields["VL_VENDIDO"].toDouble(), 90.0);
    EXPECT_DOUBLE_EQ(line.Fields["VL_BRUTO"].toDouble(), 90.0);
    EXPECT_EQ(line.Fields["COD_PRODUTO"].toInt(), 21);
    EXPECT_EQ(line.Fields["SERVICO"].toString(), "MACARRÃO 800GR");

    // "Cliente Montar": every slot null, a blank note null; a refusal writes nothing.
    MR::TDish own;
    own.Captions = MR::DesignCaptions();
    MR::ClickClientAssembles(own.State);
    own.Size = 0;
    own.Note = "   ";
    ASSERT_TRUE(MR::Save(db, own, 81, nullptr).Saved);
    const int ownKey = LastKey();
    for (const QString& c : MR::InsertColumns().mid(2, MR::kBoxes))
        EXPECT_TRUE(Column(ownKey, c).isNull()) << c.toStdString();
    EXPECT_TRUE(Column(ownKey, "MACARRAO_OBS").isNull());
    own.Quantity = "0";
    EXPECT_FALSE(MR::Save(db, own, 81, nullptr).Saved);
    EXPECT_EQ(LastKey(), ownKey);
    // A size without an active product.
    EXPECT_FALSE(MR::SizeProduct(db, 2));
}

TEST_F(PastaBuilderTest, LastDishByTelephoneAndRepeatAtTodaysPrice)
{
    TDatabase& db = *st.db->Database();
    Delivery(70, "34998877");
    Delivery(71, "3499-8876");
    Delivery(72, "349998875");
    Delivery(73, "34998874", 0); // no value: not a delivery that counts
    MR::TDish dish;
    dish.Captions = MR::DesignCaptions();
    MR::ClickBox(dish.State, 0);
    MR::ClickBox(dish.State, MR::kFirstSauce);
    MR::ClickBox(dish.State, MR::kFirstIngredient + 11);
    dish.Size = 0;
    dish.UnitPrice = rtl::Currency(22.0);
    dish.Note = "BEM PASSADO";
    ASSERT_TRUE(MR::Save(db, dish, 70, nullptr).Saved);
    const int stored = LastKey();
    ASSERT_TRUE(MR::Save(db, dish, 73, nullptr).Saved);

    // Typed with a hyphen after four digits: found under the eight digits; eight digits: found
    // under the ones with a 9; a sale of no value does not count; the current sale counts.
    EXPECT_EQ(MR::LastDish(db, 90, "3499-8877"), stored);
    EXPECT_EQ(MR::LastDish(db, 90, "34998876"), 0);
    EXPECT_EQ(MR::LastDish(db, 90, "34998874"), 0);
    EXPECT_EQ(MR::LastDish(db, 73, "11112222"), LastKey());
    ASSERT_TRUE(MR::SizeProduct(db, 0));

    st.Exec("UPDATE PRODUTOS SET VL_VENDA = 25 WHERE COD_PRODUTO = 20");
    cadMontaMacarrao::RegisterScreens();
    TcadMontaMacarraoF builder(nullptr, &db, &line);
    builder.NotaFiscal = 90;
    builder.Telefone = "3499-8877";
    vcltest::ShowForm(&builder);
    ASSERT_TRUE(builder.btnRepetir->Enabled());
    builder.Boxes[size_t(MR::kFirstIngredient)]->Click(); // an ingredient the repeat clears
    vcltest::PressKey(nullptr, VK_F2);
    EXPECT_TRUE(builder.Boxes[0]->Checked());
    EXPECT_TRUE(builder.Boxes[size_t(MR::kFirstIngredient + 11)]->Checked());
    EXPECT_FALSE(builder.Boxes[size_t(MR::kFirstIngredient)]->Checked());
    EXPECT_EQ(builder.FlatMemo1->Text(), "BEM PASSADO");
    EXPECT_EQ(builder.rgTamanho->ItemIndex(), 0);
    EXPECT_DOUBLE_EQ(builder.FlatEdit1->Mirav_Value(), 25.0);
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_TRUE(builder.Salvo);
    EXPECT_EQ(Column(LastKey(), "NOTA_FISCAL").toInt(), 90);
    EXPECT_DOUBLE_EQ(line.Fields["VL_UNIT"].toDouble(), 25.0);

    TcadMontaMacarraoF none(nullptr, &db, &line);
    none.Telefone = "2222-3333";
    vcltest::ShowForm(&none);
    EXPECT_FALSE(none.btnRepetir->Enabled());
}

TEST_F(PastaBuilderTest, DialogWithPastaIngredients)
{
    TDatabase& db = *st.db->Database();
    const char* names[] = {"Atum", "Bacon",   "Carne Seca", "Frango", "Milho",
                           "Ovo",  "Palmito", "Queijo",     "Tomate", "Uva"};
    int code = 1;
    for (const char* n : names)
        st.Exec("INSERT INTO CAD_INGREDIENTE (INGREDIENTE_CODIGO, INGREDIENTE_DESCRICAO, INGREDIENTE_TIPO) VALUES (?, "
                "?, 'MACARRÃO')",
                {code++, QString(n)});
    st.Exec("INSERT INTO CAD_INGREDIENTE (INGREDIENTE_CODIGO, INGREDIENTE_DESCRICAO, INGREDIENTE_TIPO) VALUES (99, "
            "'Granola', 'AÇAÍ')");
    TcadMontaMacarraoF builder(nullptr, &db, &line);
    vcltest::ShowForm(&builder);
    EXPECT_EQ(builder.Boxes[size_t(MR::kFirstIngredient)]->Caption(), "Atum");
    EXPECT_EQ(builder.Boxes[size_t(MR::kFirstIngredient + 9)]->Caption(), "Uva");
    for (int i = 10; i < MR::kIngredients; ++i) {
        TCheckBox* b = builder.Boxes[size_t(MR::kFirstIngredient + i)];
        EXPECT_EQ(b->Caption(), MR::kUnavailable);
        EXPECT_FALSE(b->Enabled());
        EXPECT_TRUE(b->Font().Style() & fsStrikeOut);
    }
    // F4 on an empty dish: the message, nothing saved.
    vcltest::ExpectDialog("Favor selecionar a menos 1 tipo de passa!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_FALSE(builder.Salvo);
    // A size without a product is refused and cleared.
    vcltest::ExpectDialog("Tamanho não cadastrado!");
    builder.rgTamanho->SetItemIndex(3);
    EXPECT_EQ(builder.rgTamanho->ItemIndex(), -1);
    builder.rgTamanho->SetItemIndex(0);
    EXPECT_DOUBLE_EQ(builder.FlatEdit1->Mirav_Value(), 22.0);
    builder.Boxes[2]->Click();
    builder.Toggles[0]->Click();
    builder.Toggles[1]->Click();
    builder.btnMenos->Click();
    vcltest::ExpectDialog("Favor informar a quantidade!");
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_FALSE(builder.Salvo);
    builder.btnMais->Click();
    vcltest::Type(builder.FlatMemo1, "sem cebola");
    EXPECT_EQ(builder.FlatMemo1->Text(), "SEM CEBOLA");
    EXPECT_FALSE(vcltest::SavePng(&builder, "montar_macarrao").isEmpty());
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_TRUE(builder.Salvo);
    const int key = LastKey();
    EXPECT_EQ(Column(key, "MACARRAO_MASSA3").toString(), "PENE");
    EXPECT_EQ(Column(key, "MACARRAO_INGREDIENTE2").toString(), "BACON");
    EXPECT_EQ(Column(key, "MACARRAO_MOLHO5").toString(), "ÓLEO");
    EXPECT_EQ(line.Fields["COD_PRODUTO"].toInt(), 20);
}

// The point of sale posting a pasta line opens the builder with the size of the product's name,
// its quantity and price; the saved dish gives the line its key, quantity and prices, and a
// builder closed without saving leaves no line.
TEST_F(PastaBuilderTest, PointOfSaleOpensTheBuilderForAPastaLine)
{
    cadMontaMacarrao::RegisterScreens();
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Open();
    vcltest::ExpectModal<TcadMontaMacarraoF>(
        [](TcadMontaMacarraoF& b) {
            EXPECT_EQ(b.rgTamanho->ItemIndex(), 1);
            EXPECT_EQ(b.qt1->Text(), "2");
            EXPECT_DOUBLE_EQ(b.FlatEdit1->Mirav_Value(), 30.0);
        },
        mrCancel);
    Ring("800", "2");
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Lines(), 0);

    vcltest::ExpectModal<TcadMontaMacarraoF>([](TcadMontaMacarraoF& b) {
        b.cbClienteMontar->Click();
        b.btnMais->Click();
        vcltest::Press(b.btnSalvar);
        EXPECT_TRUE(b.Salvo);
    });
    Ring("800", "2");
    ASSERT_EQ(Lines(), 1);
    const int item =
        st.Value("SELECT COD_VENDAITEM FROM VENDAITEM WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toInt();
    EXPECT_EQ(st.Value("SELECT COD_VENDAITEM FROM CAD_MACARRAO WHERE NOTA_FISCAL = ?", {screen->CurrentSale()}).toInt(),
              item);
    EXPECT_EQ(st.Value("SELECT VENDAITEM_MARACARRAO FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toInt(), 1);
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toDouble(), 90.0);
}

// A stored dish reopened from the item screen: loaded with its quantity at the line's price,
// "F4 Salvar" rewrites that row and its line, keys kept, and closing unsaved changes nothing.
TEST_F(PastaBuilderTest, AStoredDishIsChangedInPlace)
{
    const int item = RingDish();
    ASSERT_EQ(Lines(), 1);
    const int key = LastKey();
    auto reopen = [&](std::function<void(TcadMontaMacarraoF&)> action, TModalResult result) {
        cadCancelaItemMercado::Builder() = {item, 0, key, 20.0};
        vcltest::ExpectModal<TcadMontaMacarraoF>(action, result);
        PrincipalScreens::Open("TcadMontaMacarraoF", *main);
    };
    reopen(
        [](TcadMontaMacarraoF& b) {
            EXPECT_EQ(b.qt1->Text(), "2");
            EXPECT_TRUE(b.Boxes[0]->Checked());
            b.Boxes[0]->Click();
        },
        mrCancel);
    EXPECT_EQ(Column(key, "MACARRAO_MASSA1").toString(), "TALHARIM");
    reopen(
        [](TcadMontaMacarraoF& b) {
            b.Boxes[0]->Click();
            b.Boxes[1]->Click();
            b.btnMais->Click();
            vcltest::Press(b.btnSalvar);
            EXPECT_TRUE(b.Salvo);
        },
        mrOk);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_MACARRAO").toInt(), 1);
    EXPECT_TRUE(Column(key, "MACARRAO_MASSA1").isNull());
    EXPECT_EQ(Column(key, "MACARRAO_MASSA2").toString(), "ESPAGUETE");
    EXPECT_EQ(Column(key, "COD_VENDAITEM").toInt(), item);
    EXPECT_EQ(Column(key, "MACARRAO_QTDE").toInt(), 3);
    EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toDouble(), 60.0);
}

} // namespace macarrao_test

namespace macarrao_test {

// A stored dish reopened with another quantity changes its sale by what its line changed: the
// totals are the line's new value (not the old one plus the new), and the stock takes or gives
// back the difference. The sale takes the user and station of the change, as with every line.
TEST_F(PastaBuilderTest, AReopenedDishMovesItsSaleAndStockByTheDifference)
{
    const int item = RingDish();
    ASSERT_EQ(Lines(), 1);
    const int sale = screen->CurrentSale();
    const int key = LastKey();
    const double stock = st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 20").toDouble();
    const struct {
        const char* what;
        bool more;
        double qtde;
    } steps[] = {{"one more", true, 3}, {"two fewer", false, 1}};
    for (const auto& s : steps) {
        st.Exec("UPDATE VENDA SET USUARIO_CODIGO = NULL, ECF_CODIGO = NULL WHERE NOTA_FISCAL = ?", {sale});
        cadCancelaItemMercado::Builder() = {item, 0, key, 20.0};
        vcltest::ExpectModal<TcadMontaMacarraoF>(
            [&s](TcadMontaMacarraoF& b) {
                if (s.more) b.btnMais->Click();
                else {
                    b.btnMenos->Click();
                    b.btnMenos->Click();
                }
                vcltest::Press(b.btnSalvar);
            },
            mrOk);
        PrincipalScreens::Open("TcadMontaMacarraoF", *main);
        auto sold = [&](const char* column) {
            return st.Value(QString("SELECT %1 FROM VENDA WHERE NOTA_FISCAL = ?").arg(column), {sale}).toDouble();
        };
        EXPECT_DOUBLE_EQ(st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toDouble(),
                         20 * s.qtde)
            << s.what;
        EXPECT_DOUBLE_EQ(sold("TOTAL_LIQUIDO"), 20 * s.qtde) << s.what;
        EXPECT_DOUBLE_EQ(sold("TOTAL_BRUTO"), 20 * s.qtde) << s.what;
        EXPECT_DOUBLE_EQ(sold("TOT_ITENS"), s.qtde) << s.what;
        EXPECT_DOUBLE_EQ(st.Value("SELECT QTDE_BAIXAR FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}).toDouble(),
                         s.qtde)
            << s.what;
        EXPECT_DOUBLE_EQ(st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 20").toDouble(),
                         stock - (s.qtde - 2))
            << s.what;
        EXPECT_EQ(st.Value("SELECT USUARIO_CODIGO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(), 50) << s.what;
        EXPECT_EQ(st.Value("SELECT ECF_CODIGO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}).toInt(), 1) << s.what;
    }
}

// A reopened dish whose stock cannot move leaves its line, the sale's totals and the stock as
// they were, and the screen shows the line as stored.
TEST_F(PastaBuilderTest, AReopenedDishWhoseStockIsRefusedChangesNothing)
{
    const int item = RingDish();
    ASSERT_EQ(Lines(), 1);
    const int sale = screen->CurrentSale();
    auto stored = [&] {
        return QVariantList{
            st.Value("SELECT QTDE FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}),
            st.Value("SELECT VL_VENDIDO FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}),
            st.Value("SELECT QTDE_BAIXAR FROM VENDAITEM WHERE COD_VENDAITEM = ?", {item}),
            st.Value("SELECT TOTAL_LIQUIDO FROM VENDA WHERE NOTA_FISCAL = ?", {sale}),
            st.Value("SELECT TOT_ITENS FROM VENDA WHERE NOTA_FISCAL = ?", {sale}),
            st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = 20"),
        };
    };
    const QVariantList before = stored();
    st.Exec("CREATE EXCEPTION E_FALHA_FORCADA 'falha forçada'");
    st.Exec(
        "CREATE TRIGGER T_FALHA FOR PRODUTOS ACTIVE BEFORE UPDATE POSITION 90 AS BEGIN EXCEPTION E_FALHA_FORCADA; END");
    const int key = LastKey();
    cadCancelaItemMercado::Builder() = {item, 0, key, 20.0};
    vcltest::ExpectModal<TcadMontaMacarraoF>(
        [](TcadMontaMacarraoF& b) {
            b.btnMais->Click();
            EXPECT_ANY_THROW(b.btnSalvarClick(b.btnSalvar));
            b.Close();
        },
        mrCancel);
    PrincipalScreens::Open("TcadMontaMacarraoF", *main);
    EXPECT_EQ(Column(key, "MACARRAO_QTDE").toInt(), 3); // the dish's own row is written first
    EXPECT_FALSE(st.db->Database()->InTransaction());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(screen->tbItens->State(), dsBrowse);
    EXPECT_DOUBLE_EQ(screen->tbItens->FieldByName("QTDE")->AsFloat(), before[0].toDouble());
    EXPECT_DOUBLE_EQ(screen->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsFloat(), before[3].toDouble());

    // Once the stock can move, the dish saved again (its row kept the 3) is shown as stored.
    st.Exec("DROP TRIGGER T_FALHA");
    cadCancelaItemMercado::Builder() = {item, 0, key, 20.0};
    vcltest::ExpectModal<TcadMontaMacarraoF>([](TcadMontaMacarraoF& b) { vcltest::Press(b.btnSalvar); }, mrOk);
    PrincipalScreens::Open("TcadMontaMacarraoF", *main);
    EXPECT_DOUBLE_EQ(screen->tbItens->FieldByName("QTDE")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(screen->tbItens->FieldByName("VL_VENDIDO")->AsFloat(), 60);
    EXPECT_DOUBLE_EQ(screen->tbItens->FieldByName("QTDE_BAIXAR")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(screen->tbVendaMercado->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 60);
    EXPECT_DOUBLE_EQ(screen->tbVendaMercado->FieldByName("TOT_ITENS")->AsFloat(), 3);
}

} // namespace macarrao_test
