// The product registration screen on a real database: the fields each item kind and line of
// business lets the user fill, the jumps to a product whose code or barcode is typed, the
// openers' modes, the linked product's derived values and the options that hide fields.

#include "catalog/cadProdutosBasicoU.h"
#include "core/controls/TFlatEditUnit.h"
#include "db/testing/TestDatabase.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingMain.h"
#include "tests/core/CoreFixture.h"
#include "tests/support/LayoutCheck.h"

#include <QApplication>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace R = cadProdutosBasicoRules;

namespace {

// Gives the tests a fresh database with one department, one group and one tax, plus settings for a
// supervisor in an ordinary shop. A test changes `settings` and inserts its rows first, then opens
// the form, which receives pointers to both. From there it types, clicks or moves the focus as a
// user would, and reads the result back from the dataset, the controls and the tables. Much of the
// screen's work runs when a field loses the focus, so a SetFocus on another field is often the
// step that triggers what is being tested.
class ProductScreen : public vcltest::TScreenTest {
protected:
    void SetUp() override
    {
        t_ = TestDatabase::Create();
        db().ExecSQL("INSERT INTO DEPARTAMENTOS (COD_DEPARTAMENTO, DEPARTAMENTO) VALUES (1, 'GERAL')");
        db().ExecSQL("INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO, GRUPO_PADRAO) VALUES (1, 'DIVERSOS', 'S')");
        db().ExecSQL("INSERT INTO IMPOSTOS (COD_IMPOSTOS, DESCRICAO) VALUES (1, 'TRIBUTADO')");
        settings.LineOfBusiness = "COMÉRCIO";
        settings.FiscalStock = "S";
        settings.CostRight = "S";
        settings.Supervisor = true;
    }
    TDatabase& db() { return *t_->Database(); }
    // `before` runs after construction and before the form is shown, the moment at which an opener
    // sets its mode, the last item kind or a barcode to register. Without it the screen starts a
    // new product.
    std::unique_ptr<TCadProdutosBasicoF> Open(const std::function<void(TCadProdutosBasicoF&)>& before = {})
    {
        auto f = std::make_unique<TCadProdutosBasicoF>(nullptr, &db(), &settings);
        if (before) before(*f);
        vcltest::ShowForm(f.get());
        return f;
    }
    std::unique_ptr<TCadProdutosBasicoF> OpenInEdit(int key)
    {
        return Open([key](TCadProdutosBasicoF& f) {
            f.OpenProductMode = true;
            f.OpenProductCode = key;
        });
    }
    // Inserts an active product in group 1 and department 1 with cost 2, price 3 and stock 5.
    // `key` and `code` are separate columns, so a test can give them different values to prove
    // which one a lookup used.
    void Product(int key, int code, const QString& barcode, const QString& kind = R::kMerchandise)
    {
        db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, COD_BARRAS, NOME_PRODUTO, PROD_TIPOITEM, UNIDADE, "
                     "CODIGO_GRUPO, "
                     "COD_DEPARTAMENTO, STATUS, CUSTO, VL_VENDA, QT_ESTOQUE) VALUES (?, ?, ?, ?, ?, 'UN', 1, 1, "
                     "'ATIVO', 2, 3, 5)",
                     {key, code, barcode, QStringLiteral("PRODUTO %1").arg(key), kind});
        // The rows above carry explicit keys, which do not move the generator. Setting it to 1000
        // keeps later generated keys clear of them and makes the previewed key of a new product
        // predictable: 1001.
        db().ExecSQL("ALTER SEQUENCE GEN_PRODUTOS_ID RESTART WITH 1000");
    }
    // Looks a control up by its object name, so the case tables can be plain lists of strings. A
    // misspelt or missing name gives null.
    static TControl* Find(TCadProdutosBasicoF& f, const char* name)
    {
        auto* w = f.findChild<QWidget*>(QString::fromLatin1(name));
        return w ? TControl::FromWidget(w) : nullptr;
    }
    static int State(TCadProdutosBasicoF& f) { return f.tbProdutos->State(); }
    static QString Field(TCadProdutosBasicoF& f, const char* name)
    {
        return f.tbProdutos->FieldByName(name)->AsString();
    }
    // Returned as a plain QWidget so that it compares directly with the form's control pointers.
    static QWidget* Focused() { return QApplication::focusWidget(); }

    R::TScreenSettings settings;
    std::unique_ptr<TestDatabase> t_;
};

TEST_F(ProductScreen, KindAndLineOfBusinessDecideCaptionsAndFields)
{
    // Enabled and shown are separate lists because the two states are independent: the price of a
    // KIT stays visible but cannot be filled, while that of an APARTAMENTO in a HOTEL is hidden.
    // The same kind also appears under two lines of business, HOTEL and CAÇAMBAS, with different
    // captions and fields, so neither value decides the layout alone.
    const struct {
        const char* kind;
        const char* line;
        const char* name;
        const char* price;
        const char* photo;
        const char* group;
        std::vector<const char*> enabled, disabled, shown, hidden;
    } cases[] = {
        {"MERCADORIA PARA REVENDA",
         "COMÉRCIO",
         "Nome do Produto*",
         "Vlr. Venda*",
         "Foto do Produto",
         "Grupo*",
         {"edtQtde", "edtCusto", "edtLucro", "edtEstoqFiscal", "edtNcm", "edtCfop1", "edtCst4", "cbImpostos",
          "edtQtAtacado", "edtVlAtacado", "cbUnidade", "edtBarras", "edtVenda", "edtModelo", "chkGeraLmc", "lblQtde",
          "lblInfFiscais"},
         {"edtTamanho", "edtCor", "lblTamanho"},
         {"edtVenda", "cbUnidade", "edtQtUnd", "edtQtde", "edtCusto", "btnTabelaPreco", "edtFidelidade"},
         {"pnlDiarias", "edtRamal", "cbTamanhoCacamba", "edtApto", "lblRamal"}},
        {"APARTAMENTO",
         "HOTEL",
         "Identificação do Apartamento*",
         "Vlr. Diária*",
         "Foto do Apto.",
         "Grupo*",
         {"edtDiaria1", "edtDiaria5", "edtRamal", "edtApto", "edtBarras", "edtBarrasCaixa"},
         {"edtQtde", "edtCusto", "edtLucro", "edtEstoqFiscal", "edtNcm", "cbImpostos", "edtVlAtacado", "edtQtAtacado",
          "edtModelo", "chkGeraLmc", "lblNcm"},
         {"pnlDiarias", "edtRamal", "edtApto", "lblRamal"},
         {"edtVenda", "lblVenda", "edtQtde", "edtCusto", "edtLucro", "cbUnidade", "edtQtUnd", "btnTabelaPreco",
          "edtFidelidade", "cbTamanhoCacamba"}},
        {"APARTAMENTO",
         "CAÇAMBAS",
         "Identificação da Caçamba*",
         "Vlr. Locação*",
         "Foto Caçamba",
         "Grupo*",
         {"cbTamanhoCacamba", "edtApto"},
         {"edtBarras", "lblBarras", "edtBarrasCaixa", "edtVinculado", "edtQtVinculada", "edtAnpCodigo", "edtVenda",
          "lblVenda", "edtQtde", "edtCusto", "edtNcm"},
         {"cbTamanhoCacamba", "edtApto", "lblRamal", "edtQtUnd"},
         {"edtRamal", "edtVenda", "pnlDiarias", "cbUnidade"}},
        {"KIT",
         "COMÉRCIO",
         "Nome do KIT*",
         "Vlr. KIT*",
         "Foto do KIT",
         "Grupo*",
         {"edtBarras", "edtBarrasCaixa", "lblVenda"},
         {"edtVenda", "cbUnidade", "lblUnidade", "edtQtde", "lblQtde", "edtCusto", "edtNcm", "edtVlAtacado",
          "edtMinEstoque"},
         {"edtVenda", "edtQtde"},
         {"pnlDiarias", "edtApto"}},
        {"SERVIÇO",
         "COMÉRCIO",
         "Descrição do Serviço*",
         "Vlr. Serviço*",
         "Foto",
         "Grupo*",
         {"edtVenda", "cbUnidade", "lblUnidade", "lblVenda"},
         {"edtBarrasCaixa", "edtQtde", "edtCusto", "edtEstoqFiscal", "imgFoto"},
         {"cbUnidade", "edtVenda"},
         {"edtRamal", "edtApto"}},
        {"LOCAÇÃO",
         "COMÉRCIO",
         "Descrição do Filme*",
         "Vlr. Locação*",
         "Foto",
         "Gênero*",
         {"edtQtde", "lblQtde", "edtBarras"},
         {"edtCusto", "edtNcm", "imgFoto", "edtFornecedores", "lblFornecedores"},
         {"edtQtde", "edtVenda"},
         {"cbUnidade", "edtRamal", "edtApto"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + c.line);
        settings.LineOfBusiness = QString::fromUtf8(c.line);
        // A new product takes the kind in LastItemKind, so setting it before the form is shown
        // makes the screen lay itself out for that kind without a click.
        auto f = Open([&c](TCadProdutosBasicoF& s) { s.LastItemKind = QString::fromUtf8(c.kind); });
        ASSERT_EQ(State(*f), dsInsert);
        EXPECT_EQ(f->lblNome->Caption(), QString::fromUtf8(c.name));
        EXPECT_EQ(f->lblVenda->Caption(), QString::fromUtf8(c.price));
        EXPECT_EQ(f->tsFoto->Caption(), QString::fromUtf8(c.photo));
        EXPECT_EQ(f->lblGrupo->Caption(), QString::fromUtf8(c.group));
        // `check` receives the control and its name, and the name goes into the failure message,
        // since a bare true or false would not tell which entry of the list failed.
        auto each = [&f](const std::vector<const char*>& names, auto check) {
            for (const char* n : names) {
                TControl* ctl = Find(*f, n);
                // The assertion returns from the lambda only: after a missing name the rest of
                // that list is skipped, but the other lists and cases still run.
                ASSERT_NE(ctl, nullptr) << n;
                check(ctl, n);
            }
        };
        each(c.enabled, [](TControl* ctl, const char* n) { EXPECT_TRUE(ctl->Enabled()) << n << " enabled"; });
        each(c.disabled, [](TControl* ctl, const char* n) { EXPECT_FALSE(ctl->Enabled()) << n << " disabled"; });
        each(c.shown, [](TControl* ctl, const char* n) { EXPECT_TRUE(ctl->Visible()) << n << " shown"; });
        each(c.hidden, [](TControl* ctl, const char* n) { EXPECT_FALSE(ctl->Visible()) << n << " hidden"; });
        // Apartments have a fixed name width under both lines of business. For the other kinds the
        // name stretches to end 6 pixels before its neighbour, which is the unit, or edtQtUnd when
        // the unit is hidden, as it is for LOCAÇÃO.
        if (QString::fromUtf8(c.kind) == R::kApartment) {
            EXPECT_EQ(f->edtNome->Width(), 406);
        } else {
            // The name reaches the first field at its right.
            TControl* right = f->cbUnidade->Visible() ? static_cast<TControl*>(f->cbUnidade) : f->edtQtUnd;
            EXPECT_EQ(f->edtNome->Left() + f->edtNome->Width(), right->Left() - 6);
        }
        // The barcode is the first field of a new product. Where the kind disables it, as for
        // APARTAMENTO under CAÇAMBAS, the focus has to start in the name instead.
        EXPECT_EQ(Focused(), f->edtBarras->Enabled() ? static_cast<QWidget*>(f->edtBarras) : f->edtNome);
        EXPECT_TRUE(testsupport::NoLayoutFaults(f.get()));
        if (QString::fromUtf8(c.line) == "HOTEL") vcltest::SavePng(f.get(), "produtos-apartamento");
        if (QString::fromUtf8(c.kind) == R::kMerchandise) vcltest::SavePng(f.get(), "produtos-mercadoria");
    }
}

TEST_F(ProductScreen, SwitchingAKitToMerchandiseWhileEditingEnablesStockCostPriceAndFiscalFields)
{
    // Starting from a stored KIT matters: its fields are disabled on opening, so the second loop
    // can only pass if the change of kind enables them again during the edit.
    Product(10, 10, "10", R::kKit);
    auto f = OpenInEdit(10);
    ASSERT_EQ(State(*f), dsEdit);
    for (TControl* c : std::initializer_list<TControl*>{f->edtQtde, f->edtCusto, f->edtLucro, f->edtNcm, f->edtCfop[0],
                                                        f->edtCst[0], f->cbImpostos, f->edtEstoqFiscal})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    // Clicking the radio button goes through the screen's own change handling. Writing
    // PROD_TIPOITEM directly would skip the user's path, and the check below also shows that
    // button 0 is merchandise.
    f->rgTipoItem->Button(0)->click();
    EXPECT_EQ(Field(*f, "PROD_TIPOITEM"), R::kMerchandise);
    EXPECT_EQ(f->lblNome->Caption(), "Nome do Produto*");
    for (TControl* c :
         std::initializer_list<TControl*>{f->edtQtde, f->edtCusto, f->edtLucro, f->edtNcm, f->edtCfop[0], f->edtCst[0],
                                          f->cbImpostos, f->edtEstoqFiscal, f->lblQtde, f->lblCusto, f->edtVenda})
        EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
}

TEST_F(ProductScreen, NewFuelGeneratesTheFuelBookAndSizeAndColourAreForClothingShops)
{
    // Size and colour need both conditions. Merchandise in a COMÉRCIO fails on the line of
    // business and a KIT in a LOJA DE ROUPA fails on the kind, so only the third case enables
    // them.
    const struct {
        const char* kind;
        const char* line;
        const char* lmc;
        bool sizeAndColour;
    } cases[] = {
        {"COMBUSTÍVEL", "COMÉRCIO", "S", false},
        {"MERCADORIA PARA REVENDA", "COMÉRCIO", "N", false},
        {"MERCADORIA PARA REVENDA", "LOJA DE ROUPA", "N", true},
        {"KIT", "LOJA DE ROUPA", "N", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " / " + c.line);
        settings.LineOfBusiness = QString::fromUtf8(c.line);
        auto f = Open([&c](TCadProdutosBasicoF& s) { s.LastItemKind = QString::fromUtf8(c.kind); });
        EXPECT_EQ(Field(*f, "GERA_LMC"), c.lmc);
        for (TControl* ctl : std::initializer_list<TControl*>{f->edtTamanho, f->edtCor, f->lblTamanho, f->lblCor})
            EXPECT_EQ(ctl->Enabled(), c.sizeAndColour) << ctl->Name().toStdString();
    }
}

TEST_F(ProductScreen, ScaleLabelOfASupermarketKeepsTheItemCodeUnlessAProductHasTheWholeLabel)
{
    settings.LineOfBusiness = "MERCADO";
    // Thirteen digits, of which the first seven, 2000123, are what remains as the barcode when no
    // product carries the full label.
    const QString label = "2000123004567";
    {
        auto f = Open();
        vcltest::Type(f->edtBarras, label);
        // Leaving the barcode runs the lookup and the shortening. No product matches here, so the
        // screen stays on the new product and the focus goes where it was sent.
        f->edtNome->SetFocus();
        EXPECT_EQ(State(*f), dsInsert);
        EXPECT_EQ(Field(*f, "COD_BARRAS"), "2000123");
        EXPECT_EQ(f->edtBarras->Text(), "2000123");
        EXPECT_EQ(Focused(), f->edtNome);
    }
    // With a product holding all thirteen digits, the full label has to be matched before it is
    // shortened. Cutting it first would search for 2000123 and miss product 40.
    Product(40, 40, label);
    auto f = Open();
    vcltest::Type(f->edtBarras, label);
    f->edtNome->SetFocus();
    EXPECT_EQ(State(*f), dsEdit);
    EXPECT_EQ(Field(*f, "COD_PRODUTO"), "40");
    EXPECT_EQ(f->edtBarras->Text(), label);
    // The name was asked for, but opening a found product moves the focus on to its price.
    EXPECT_EQ(Focused(), f->edtVenda);
}

TEST_F(ProductScreen, TypingAKnownCodeOrBarcodeIntoANewProductOpensThatProduct)
{
    // Key 300, code 45 and the barcode all differ, so a lookup that confused the key with the code
    // could not pass the first case.
    Product(300, 45, "7890000000451");
    const struct {
        const char* typed;
        int state;
        const char* key;     // the product shown afterwards
        const char* barcode; // its barcode
    } cases[] = {
        {"45", dsEdit, "300", "7890000000451"}, // a short code
        {"7890000000451", dsEdit, "300", "7890000000451"},
        {"0999", dsInsert, "1001", "0999"},     // unknown from "0": stays as typed
        {"123456", dsInsert, "1001", "123456"}, // unknown digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto f = Open();
        // Rechecked for every case: the previewed key must still be 1001 although earlier passes
        // of the loop opened new products too.
        ASSERT_EQ(Field(*f, "COD_PRODUTO"), "1001"); // the preview: the generator stands at 1000
        vcltest::Type(f->edtBarras, c.typed);
        f->edtModelo->SetFocus();
        EXPECT_EQ(State(*f), c.state);
        EXPECT_EQ(Field(*f, "COD_PRODUTO"), c.key);
        EXPECT_EQ(Field(*f, "COD_BARRAS"), c.barcode);
        // The focus is checked only for the unknown barcode with a leading zero, where the user
        // must end up in the field he moved to.
        if (c.state == dsInsert && QString(c.typed).startsWith('0')) { EXPECT_EQ(Focused(), f->edtModelo); }
    }
    // GEN_ID with a step of 0 reads the generator without advancing it. It still stands at 1000
    // after four openings, so the key on screen is a preview and abandoned products use up no
    // numbers.
    EXPECT_EQ(db().QueryValue("SELECT GEN_ID(GEN_PRODUTOS_ID, 0) FROM RDB$DATABASE").toInt(), 1000);
}

TEST_F(ProductScreen, UnknownCodeWhileEditingAsksAndIncluirStartsANewProductWithThatCode)
{
    Product(20, 20, "20");
    Product(21, 21, "21");
    {
        auto f = OpenInEdit(20);
        vcltest::Type(f->edtCodigo, "88");
        // The answer has to be queued before the focus moves, because the question is asked while
        // edtCodigo is being left. With mrNo product 20 keeps its key and its CODIGO becomes 88 in
        // the pending edit.
        vcltest::ExpectDialog("O que deseja fazer?", mrNo); // "&Alterar": this product takes the code
        f->edtBarras->SetFocus();
        EXPECT_EQ(State(*f), dsEdit);
        EXPECT_EQ(Field(*f, "COD_PRODUTO"), "20");
        EXPECT_EQ(Field(*f, "CODIGO"), "88");
    }
    {
        auto f = OpenInEdit(20);
        // No answer is queued here. The typed code belongs to product 21, so the screen leaves
        // product 20 and opens that one for editing.
        vcltest::Type(f->edtCodigo, "21"); // a known code: no question, that product opens
        f->edtBarras->SetFocus();
        EXPECT_EQ(State(*f), dsEdit);
        EXPECT_EQ(Field(*f, "COD_PRODUTO"), "21");
        EXPECT_EQ(Field(*f, "CODIGO"), "21");
    }
    auto f = OpenInEdit(20);
    vcltest::Type(f->edtCodigo, "77");
    vcltest::ExpectDialog("O que deseja fazer?", mrYes); // "&Incluir"
    f->edtBarras->SetFocus();
    const auto& shown = vcltest::ShownDialogs();
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().ButtonCaptions.value(mbYes), "&Incluir");
    EXPECT_EQ(shown.back().ButtonCaptions.value(mbNo), "&Alterar");
    EXPECT_EQ(State(*f), dsInsert);
    EXPECT_EQ(Field(*f, "CODIGO"), "77");
    // Incluir leaves product 20 and starts a new row: the typed 77 becomes its CODIGO, while its
    // key is the preview, 1001.
    EXPECT_EQ(Field(*f, "COD_PRODUTO"), "1001");
    EXPECT_EQ(Focused(), f->edtBarras);
    // The stored row must be untouched. Neither the 88 of the first block nor the 77 typed here
    // may reach product 20 in the table.
    EXPECT_EQ(db().QueryValue("SELECT CODIGO FROM PRODUTOS WHERE COD_PRODUTO = 20").toInt(), 20);
}

TEST_F(ProductScreen, OpenersModesAndClosingDuringAnInsert)
{
    Product(7, 7, "7");
    {
        auto f = OpenInEdit(7);
        EXPECT_EQ(State(*f), dsEdit);
        EXPECT_EQ(Field(*f, "COD_PRODUTO"), "7");
        // The screen remembers the stock at the start of the edit; 5 is the quantity that
        // Product() inserts.
        EXPECT_EQ(f->StockAtEdit, 5);
        EXPECT_EQ(Focused(), f->edtNome);
        // The name is not selected: a key typed by mistake does not replace it.
        EXPECT_FALSE(f->edtNome->hasSelectedText());
        EXPECT_EQ(f->edtNome->SelStart(), f->edtNome->Text().size());
        // The row is already in edit, so there is nothing for Alterar to start, and moving to
        // another product is blocked as well.
        EXPECT_FALSE(f->btnAlterar->Enabled());
        EXPECT_FALSE(f->btnProximo->Enabled());
    }
    {
        auto f = Open([](TCadProdutosBasicoF& s) {
            // A caller may hand over a barcode to register. The screen puts it into the new
            // product, reports it in BarcodeRegistered and empties BarcodeToRegister, so the same
            // barcode is not applied a second time. The barcode being known already, the focus
            // starts in the name.
            s.NewForCaller = true;
            s.BarcodeToRegister = "7891000100103";
        });
        EXPECT_EQ(State(*f), dsInsert);
        EXPECT_EQ(Field(*f, "COD_BARRAS"), "7891000100103");
        EXPECT_TRUE(f->BarcodeRegistered);
        EXPECT_TRUE(f->BarcodeToRegister.isEmpty());
        EXPECT_EQ(Focused(), f->edtNome);
    }
    auto f = Open();
    ASSERT_EQ(State(*f), dsInsert);
    // Prices can be stored under the previewed key before the product itself exists. One such row
    // is added here, and another for the real product 7 as a control.
    const int key = f->PreviewedKey;
    db().ExecSQL(
        "INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (1, ?, 'CAIXA', 10)",
        {key});
    db().ExecSQL(
        "INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR) VALUES (2, 7, 'CAIXA', 10)");
    f->Close();
    // Closing the abandoned insert removes the prices of the previewed key, which would otherwise
    // belong to no product. Price 2 has to survive, proving that the deletion is limited to that
    // key.
    EXPECT_EQ(db().QueryValue("SELECT LIST(PRECO_CODIGO) FROM CAD_PRECO").toString(), "2");
    // Only product 7 exists: neither the insert closed here nor the one opened with a barcode was
    // saved.
    EXPECT_EQ(db().QueryValue("SELECT COUNT(*) FROM PRODUTOS").toInt(), 1);
}

TEST_F(ProductScreen, BrowsingDisablesTheFieldsAndTheButtonsFollowTheEnds)
{
    Product(1, 1, "1");
    Product(2, 2, "2");
    auto f = OpenInEdit(1);
    // The screen opens in edit, so the edit is cancelled to reach browsing. The filter is then
    // cleared so that the buttons can move over both products.
    f->tbProdutos->Cancel();
    f->tbProdutos->SetFilter(QString());
    EXPECT_FALSE(f->edtNome->Enabled());
    EXPECT_FALSE(f->rgTipoItem->Enabled());
    EXPECT_TRUE(f->btnAlterar->Enabled());
    vcltest::Press(f->btnUltimo);
    EXPECT_EQ(Field(*f, "COD_PRODUTO"), "2");
    // Product 2 is the last row, so Próximo has nowhere to go while Anterior can return to product
    // 1.
    EXPECT_FALSE(f->btnProximo->Enabled());
    EXPECT_TRUE(f->btnAnterior->Enabled());
    // F3 is sent without naming a control, as a key of the whole form, and starts the edit just as
    // Alterar would.
    vcltest::PressKey(nullptr, VK_F3);
    EXPECT_EQ(State(*f), dsEdit);
    EXPECT_TRUE(f->edtNome->Enabled());
    EXPECT_FALSE(f->btnPrimeiro->Enabled()); // moving would post the pending row
}

TEST_F(ProductScreen, LinkedProductShowsItsDerivedValuesAndUnlinkingResetsTheQuantities)
{
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, QT_ESTOQUE, QT_ESTOQUE_FISCAL, "
                 "PROD_QTREFERENCIADA, CUSTO) "
                 "VALUES (50, 50, 'CERVEJA LATA', 30, 12, 2, 4.5)");
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, PROD_TIPOITEM, COD_VASILHAME, "
                 "PROD_QTREFERENCIADA, CUSTO, "
                 "UNIDADE, CODIGO_GRUPO, COD_DEPARTAMENTO) VALUES (51, 51, 'CERVEJA FARDO', 'MERCADORIA PARA REVENDA', "
                 "50, 6, 0, 'FD', 1, 1)");
    auto f = OpenInEdit(51);
    // Takes the linked product's stock 30, fiscal stock 12, quantity 2 and cost 4.5, and this
    // product's own quantity 6.
    const R::TLinkedValues expected = R::LinkedValues(30, 12, 2, 4.5, 6);
    EXPECT_DOUBLE_EQ(f->edtQtdeVinc->Mirav_Value(), expected.Stock);
    EXPECT_DOUBLE_EQ(f->edtEstoqFiscalVinc->Mirav_Value(), expected.FiscalStock);
    EXPECT_DOUBLE_EQ(f->edtCustoVinc->Mirav_Value(), expected.Cost);
    // The three checks above compare the screen with the rule function, so a literal is needed to
    // fix the number itself: 30 × 2 / 6 = 10, shown with a decimal comma.
    EXPECT_EQ(f->edtQtdeVinc->Text(), "10,00");
    EXPECT_EQ(f->edtVinculado->Text(), "50 - CERVEJA LATA");
    // While a link exists the derived stock takes the place of the product's own stock field.
    // Unlinking swaps them back.
    EXPECT_TRUE(f->edtQtdeVinc->Visible());
    EXPECT_FALSE(f->edtQtde->Visible());

    f->edtVinculado->SetFocus();
    // Delete empties the field and resets the quantities at once, but COD_VASILHAME is written
    // only when the field is left. That is why the link is checked further down, after the focus
    // has moved.
    vcltest::PressKey(f->edtVinculado, VK_DELETE);
    EXPECT_TRUE(f->edtVinculado->Text().isEmpty());
    EXPECT_EQ(f->tbProdutos->FieldByName("PROD_QTREFERENCIADA")->AsFloat(), 1);
    // AsFloat reads a null as 0, so the next check alone could not tell a stored zero from an
    // empty stock. The insert gave product 51 no stock, which makes the difference matter.
    EXPECT_FALSE(f->tbProdutos->FieldByName("QT_ESTOQUE")->IsNull());
    EXPECT_EQ(f->tbProdutos->FieldByName("QT_ESTOQUE")->AsFloat(), 0);
    EXPECT_EQ(f->tbProdutos->FieldByName("QT_ESTOQUE_FISCAL")->AsFloat(), 0);
    f->edtNome->SetFocus(); // leaving it stores the link: none
    EXPECT_TRUE(f->tbProdutos->FieldByName("COD_VASILHAME")->IsNull());
    EXPECT_TRUE(f->edtQtde->Visible());
    EXPECT_FALSE(f->edtQtdeVinc->Visible());
    EXPECT_EQ(Focused(), f->edtQtVinculada);
}

TEST_F(ProductScreen, LinkedQuantityOfZeroGivesNoDerivedStock)
{
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, QT_ESTOQUE, PROD_QTREFERENCIADA, CUSTO) "
                 "VALUES (50, 50, 'BASE', 30, 2, 4.5)");
    // This product's own quantity is the divisor of the derived stock, here 30 × 2 / 0. The screen
    // must open normally and leave the field blank.
    db().ExecSQL("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_VASILHAME, PROD_QTREFERENCIADA) VALUES "
                 "(52, 52, 'ZERO', 50, 0)");
    auto f = OpenInEdit(52);
    EXPECT_EQ(State(*f), dsEdit);
    EXPECT_TRUE(f->edtQtdeVinc->Text().isEmpty());
}

TEST_F(ProductScreen, OptionsAndRightsHideFieldsForTheWholeTimeTheScreenIsOpen)
{
    // The first case changes nothing and is the baseline: a supervisor sees the minimum price,
    // cost and fiscal stock, while edtFichas appears only with one of the two point of sale
    // options. A missing cost or fiscal stock right hides the value but leaves its label in place,
    // disabled.
    const struct {
        const char* name;
        std::function<void(R::TScreenSettings&)> change;
        std::vector<const char*> hidden, shown;
    } cases[] = {
        {"supervisor",
         [](R::TScreenSettings&) {},
         {"edtFichas"},
         {"edtPrecoMinimo", "lblPrecoMinimo", "edtCusto", "edtEstoqFiscal"}},
        {"not a supervisor",
         [](R::TScreenSettings& s) { s.Supervisor = false; },
         {"edtPrecoMinimo", "lblPrecoMinimo"},
         {}},
        {"no cost right", [](R::TScreenSettings& s) { s.CostRight = "N"; }, {"edtCusto", "edtLucro"}, {"lblCusto"}},
        {"no fiscal stock", [](R::TScreenSettings& s) { s.FiscalStock = "N"; }, {"edtEstoqFiscal"}, {"lblEstoqFiscal"}},
        {"companion at the point of sale",
         [](R::TScreenSettings& s) { s.CompanionAtSale = "S"; },
         {"edtBarras",       "lblBarras",       "btnConfigEtiqueta",   "btnEtiquetaCupom",
          "cbDepartamento",  "lblDepartamento", "btnNovoDepartamento", "edtEstoqConju",
          "edtBarrasCaixa",  "btnTabelaPreco",  "chkImpComando",       "chkDolar",
          "edtQtAtacado",    "edtVlAtacado",    "edtEstoqFiscal",      "lblEstoqFiscal",
          "edtFornecedores", "edtFabricante",   "edtModelo",           "lblModelo",
          "edtLocalizacao",  "btnEtiquetaA4"},
         {"edtFichas", "lblFichas"}},
        {"seller at the point of sale",
         [](R::TScreenSettings& s) { s.SellerAtSale = "S"; },
         {},
         {"edtFichas", "edtBarras"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings outlive each pass of the loop, so they are reset and rebuilt; otherwise the
        // rights taken away by one case would still be missing in the next.
        settings = {};
        settings.LineOfBusiness = "COMÉRCIO";
        settings.FiscalStock = "S";
        settings.CostRight = "S";
        settings.Supervisor = true;
        c.change(settings);
        auto f = Open();
        // The kind's enabling ran for the new product, and again for another kind.
        f->rgTipoItem->Button(8)->click();
        // Changing the kind and returning to merchandise runs the enabling again. A field hidden
        // by an option or a missing right must not come back through it.
        f->rgTipoItem->Button(0)->click();
        for (const char* n : c.hidden) EXPECT_FALSE(Find(*f, n)->Visible()) << n;
        for (const char* n : c.shown) EXPECT_TRUE(Find(*f, n)->Visible()) << n;
        if (settings.CostRight == "N") { EXPECT_FALSE(f->lblCusto->Enabled()); }
        if (settings.FiscalStock == "N") { EXPECT_FALSE(f->lblEstoqFiscal->Enabled()); }
        // This option hides the barcode, where a new product normally starts, so the focus has to
        // begin in the name.
        if (settings.CompanionAtSale == "S") { EXPECT_EQ(Focused(), f->edtNome); }
    }
}

TEST_F(ProductScreen, FieldKeysMemoCaseAndDigitsOnlyFiscalCodes)
{
    auto f = Open();
    vcltest::Type(f->mmInfAdicional, "garrafa pet");
    EXPECT_EQ(f->mmInfAdicional->Text(), "GARRAFA PET");
    // Enter in a memo would normally add a line. Here it moves on to another field, so the text
    // must stay the same.
    vcltest::PressKey(f->mmInfAdicional, VK_RETURN);
    EXPECT_NE(Focused(), f->mmInfAdicional);
    EXPECT_EQ(f->mmInfAdicional->Text(), "GARRAFA PET");

    vcltest::Type(f->edtCst[0], "1a0-2");
    EXPECT_EQ(f->edtCst[0]->Text(), "102");
    // A known NCM stays when the field is left (Space opens the NCM picker, see the picker tests).
    db().ExecSQL("INSERT INTO CAD_NCM (NCM_CODIGO, NCM_SBST) VALUES ('22021000', 1)");
    // The point and the letter are dropped as they are typed, leaving 22021000, the code just
    // inserted.
    vcltest::Type(f->edtNcm, "2202.10x00");
    f->edtNome->SetFocus();
    EXPECT_EQ(Field(*f, "NCM"), "22021000");

    // Enter goes forward and Escape goes back along the same path: from the code to the barcode,
    // back to the code, then to the status.
    vcltest::PressKey(f->edtCodigo, VK_RETURN);
    EXPECT_EQ(Focused(), f->edtBarras);
    vcltest::PressKey(f->edtBarras, VK_ESCAPE);
    EXPECT_EQ(Focused(), f->edtCodigo);
    vcltest::PressKey(f->edtCodigo, VK_ESCAPE);
    EXPECT_EQ(Focused(), f->cbStatus);

    f->cbDepartamento->SetFocus();
    // Delete clears the chosen department to null rather than to a zero or an empty text.
    vcltest::PressKey(f->cbDepartamento, VK_DELETE);
    EXPECT_TRUE(f->tbProdutos->FieldByName("COD_DEPARTAMENTO")->IsNull());
    vcltest::PressKey(f->cbDepartamento, VK_RETURN);
    EXPECT_EQ(Focused(), f->edtComissao);

    // Escape in the status closes the screen; a new product typed in is asked about first.
    f->cbStatus->SetFocus();
    vcltest::ExpectDialog("Deseja salvar as alterações?", mrNo);
    vcltest::PressKey(f->cbStatus, VK_ESCAPE);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(ProductScreen, StatusMarkerAndInactiveDateFollowTheChoice)
{
    Product(3, 3, "3");
    auto f = OpenInEdit(3);
    EXPECT_EQ(f->shpStatus->BrushColor(), clGreen);
    f->cbStatus->SetFocus();
    // The arrow key changes the choice as a user would. INATIVO turns the marker red and records
    // today's date; going back to ATIVO has to clear the date, or an active product would keep an
    // inactive date.
    vcltest::PressKey(f->cbStatus, VK_DOWN);
    EXPECT_EQ(Field(*f, "STATUS"), "INATIVO");
    EXPECT_EQ(f->shpStatus->BrushColor(), clRed);
    EXPECT_EQ(f->tbProdutos->FieldByName("DT_INATIVO")->AsDateTime(), rtl::Date());
    vcltest::PressKey(f->cbStatus, VK_UP);
    EXPECT_TRUE(f->tbProdutos->FieldByName("DT_INATIVO")->IsNull());
    EXPECT_EQ(f->shpStatus->BrushColor(), clGreen);
}

// The logged-in station: the company row, the rights user and the station row of the data module.
TEST(ProductScreenSettings, ComeFromTheDataModule)
{
    TStation st;
    st.WriteConfig();
    st.Exec("UPDATE EMPRESA SET EMPRESA_RAMOATIVIDADE = 'HOTEL', EMPRESA_BO_ESTOQUE_FISCAL = 'N', EMPRESA_COMISSAO_PDV "
            "= 'S', "
            "EMPRESA_VENDEDOR_PDV = 'N'");
    // The depot belongs to the station and not to the company, so it is set on the register's row
    // and expected back as StationDepot.
    st.Exec("UPDATE CAD_ECF SET DEPESTOQUE_CODIGO = 3");
    st.AddUser(7, "CAIXA", "1234");
    // The two rights get opposite values, so reading one column in place of the other would fail.
    st.Exec("UPDATE USUARIOS SET USUARIOS_REL_VENDASCOMPRAS = 'S', CUSTO_PRODUTO = 'N' WHERE CODIGO = 7");
    st.dados = std::make_unique<TdadosF>(st.work);
    // SettingsFromDataModule takes no arguments and reads the global data module, so the global
    // must point to this station's one before the call.
    dadosF = st.dados.get();
    // The company code and the register number are set before the calls that position and reopen
    // their rows. The data module is created after the updates above, so it reads the new values.
    dadosF->CompanyCode = 1;
    dadosF->PositionEmpresa();
    dadosF->OpenUsuarios("CAIXA");
    dadosF->RegisterNumber = "1";
    dadosF->ReopenECF();
    dadosF->UserCode = 7;
    const R::TScreenSettings s = TCadProdutosBasicoF::SettingsFromDataModule();
    EXPECT_EQ(s.LineOfBusiness, "HOTEL");
    EXPECT_EQ(s.FiscalStock, "N");
    EXPECT_EQ(s.CompanionAtSale, "S");
    EXPECT_EQ(s.SellerAtSale, "N");
    EXPECT_FALSE(s.Supervisor);
    EXPECT_EQ(s.CostRight, "N");
    EXPECT_TRUE(s.SalesHistoryRight);
    EXPECT_EQ(s.StationDepot, 3);
    EXPECT_EQ(s.UserCode, 7);
}

} // namespace

// Enter in the barcode moves on through the top row to the name, not back to the status and the
// code; the unit then goes to the group when its own quantity is not used.
TEST_F(ProductScreen, EnterFromTheBarcodeReachesTheNameAndTheUnitTheGroup)
{
    settings.LineOfBusiness = "SUPERMERCADO";
    auto f = Open();
    ASSERT_EQ(State(*f), dsInsert);
    f->edtBarras->SetFocus();
    vcltest::PressKey(f->edtBarras, VK_RETURN);
    // Walks the tab order from wherever Enter led. The limit of six steps turns a wrong order into
    // a failed check instead of an endless loop, and passing through the status or the code stops
    // the test at once.
    for (int step = 0; step < 6 && Focused() != f->edtNome; ++step) {
        ASSERT_NE(Focused(), f->cbStatus);
        ASSERT_NE(Focused(), f->edtCodigo);
        f->SelectNext(TControl::FromWidget(Focused()), true, true);
    }
    EXPECT_EQ(Focused(), f->edtNome);
    // With its quantity disabled, the unit has no reason to stop there, and Enter must go straight
    // to the group.
    f->edtQtUnd->SetEnabled(false);
    f->cbUnidade->SetFocus();
    vcltest::PressKey(f->cbUnidade, VK_RETURN);
    EXPECT_EQ(Focused(), f->cbGrupo);
}
