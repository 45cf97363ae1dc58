// The sale item form against a real database: the product lookup as a table of searches, the
// document screen opening the form for a new and a changed line, the stops of the save, the
// stock check, the product updates of a purchase, kits, the consumption log, the quantity
// dialog and the customer history command.

#include "SalesFixture.h"
#include "catalog/cadProdutosBasicoU.h"
#include "catalog/cadQtdeTapeteU.h"
#include "catalog/cadUltimasComprasU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "db/Security.h"
#include "platform/data/DBTables.h"
#include "platform/devices/Scale.h"
#include "platform/rtl/DateUtils.h"
#include "platform/vcl/DBCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/AlteraQuantidadeU.h"
#include "sales/CadVendaDetalhesEscrita.h"
#include "sales/CadVendaItemU.h"
#include "sales/ImportaItensU.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/SalesScreens.h"

#include <QFile>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace {

namespace IR = CadVendaItemRules;

// Prepares a shop with ten products, each shaped for one thing the form does: prices, lookup
// matches, a kit, a wholesale pack, an item sold by weight. Editing opens a stored document with
// the line form attached, and Choose picks a product in that form as a user would.
class SaleItem : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        // Written before Business, which reads the company's row again; a change made after it
        // would not be seen until the next reading.
        st.Exec("UPDATE EMPRESA SET CRT = '3 - REGIME NORMAL', EMPRESA_CONTROLA_COMISSAO = 'N'");
        Business("COMÉRCIO");
        // The word USB sits in a name, a colour and a supplier code in turn, and products 5 and 6
        // carry it as an inactive product and one without a group. The lookup test depends on
        // these values, so a new product here can change its expected sets.
        const char* const rows[] = {
            "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (1, 'CABOS')",
            "INSERT INTO GRUPO (CODIGO_GRUPO, GRUPO) VALUES (3, 'FONTES')",
            "INSERT INTO CFOP (COD_CFOP) VALUES ('5.102')",
            "INSERT INTO CFOP (COD_CFOP) VALUES ('1.403')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, IMEI, STATUS, "
            "CODIGO_GRUPO, UNIDADE, NCM, VALOR_FIXO, "
            "VL_VENDA, CUSTO, QT_ESTOQUE, PROD_TIPOITEM) VALUES (1, 101, 'CABO USB 2M', '7891000000011', "
            "'F-100', 'ATIVO', 1, 'UN', "
            "'85444200', 'S', 10, 4, 5, 'MERCADORIA PARA REVENDA')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, PROD_COR, STATUS, "
            "CODIGO_GRUPO, UNIDADE, VALOR_FIXO, "
            "VL_VENDA) VALUES (2, 102, 'CABO HDMI', '7895000000012', 'USB', 'ATIVO', 1, 'UN', 'S', 20)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, IMEI, STATUS, CODIGO_GRUPO, UNIDADE, "
            "VALOR_FIXO, VL_VENDA) "
            "VALUES (3, 103, 'ADAPTADOR', 'USB-C', 'ATIVO', 1, 'UN', 'S', 15)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, UNIDADE, "
            "VALOR_FIXO, VL_VENDA) "
            "VALUES (4, 104, 'MOUSE USB', 'ATIVO', 1, 'UN', 'S', 30)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, UNIDADE, "
            "VALOR_FIXO, VL_VENDA) "
            "VALUES (5, 105, 'CABO USB VELHO', 'INATIVO', 1, 'UN', 'S', 5)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, UNIDADE, VALOR_FIXO, VL_VENDA) "
            "VALUES (6, 106, 'CABO USB SEM GRUPO', 'ATIVO', 'UN', 'S', 5)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, "
            "UNIDADE, VALOR_FIXO, VL_VENDA, "
            "UNIDADE_COMPRA, FATOR_CONVERSAO, CUSTO) VALUES (7, 5, 'FONTE 5V', '5000', 'ATIVO', 3, 'UN', "
            "'S', 25, 'UN', 1, 12)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, "
            "UNIDADE, VALOR_FIXO, VL_VENDA, "
            "PROD_TIPOITEM) VALUES (8, 108, 'KIT CABOS', '7000', 'ATIVO', 1, 'UN', 'S', 20, 'KIT')",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, "
            "UNIDADE, VALOR_FIXO, VL_VENDA, "
            "PROD_QT_ATACADO, PROD_VLVENDA_ATACADO) VALUES (9, 109, 'PILHA AA', '9000', 'ATIVO', 3, 'UN', "
            "'S', 2, 12, 20)",
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, CODIGO_GRUPO, "
            "UNIDADE, VALOR_FIXO, VL_VENDA) "
            "VALUES (10, 110, 'QUEIJO PRATO', '2123456', 'ATIVO', 3, 'KG', 'S', 10)",
            "INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE, KIT_VL_VENDA) "
            "VALUES (8, 1, 1, 10, 1, 10)",
            "INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE, KIT_VL_VENDA) "
            "VALUES (8, 2, 2, 5, 2, 10)",
        };
        for (const char* r : rows) st.Exec(QString::fromUtf8(r));
        st.Value("SELECT GEN_ID(GEN_PRODUTOS_ID, 100) FROM RDB$DATABASE"); // past the keys above
    }
    void TearDown() override
    {
        // The hooks and the line form are shared by the whole process. Both are let go before the
        // base fixture takes down the station the form works on.
        PrincipalHooks::Reset();
        delete CadVendaItemF;
        SalesScreenTest::TearDown();
    }
    // A stored document opened and put into edit, with the line form attached.
    TcadVendaF& Editing(int key, const QString& direction = "SAÍDA", const QString& quote = "N", int employee = 0)
    {
        // The document is stored first and then given its direction, quote flag, CFOP and
        // employee. The CFOP follows the direction, 5.102 for an exit and 1.102 for an entry, and
        // an employee of 0 is stored as null.
        Document(key);
        st.Exec("UPDATE VENDA SET ENTRADA_SAIDA = ?, BO_ORCAMENTO = ?, COD_CFOP = ?, COD_FUNCIONARIO = ? "
                "WHERE NOTA_FISCAL = ?",
                {direction, quote, direction == "SAÍDA" ? "5.102" : "1.102",
                 employee > 0 ? QVariant(employee) : QVariant(), key});
        TcadVendaF& f = Screen();
        // The line form has to be attached before the screen is used, since the commands for a new
        // and a changed line open it.
        SalesScreens::AttachLineForm(f);
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        return f;
    }
    // Searches in the form and stands on the product's row.
    static void Choose(TCadVendaItemF& item, const QString& text, int product)
    {
        item.edtPesquisa->SetText(text);
        item.localiza();
        // An ASSERT inside a helper leaves only the helper. The failure is recorded, but the
        // calling test goes on with whatever row is current.
        ASSERT_TRUE(item.qryLocaliza->Locate("COD_PRODUTO", product));
    }
    std::set<int> Found(const IR::TLookup& in)
    {
        // Runs the form's own lookup statement on the application's connection. The codes are
        // gathered in a set, so the order of the rows plays no part.
        TQuery q(dadosF->Dados);
        ConsultaPrecoRules::Prepare(q, IR::LookupStatement(in));
        q.Open();
        std::set<int> codes;
        for (; !q.Eof(); q.Next()) codes.insert(q.FieldByName("COD_PRODUTO")->AsInteger());
        return codes;
    }
};

TEST_F(SaleItem, LookupModesAgainstTheDatabase)
{
    // Product 5 is inactive and product 6 has no group, so neither turns up although both names
    // hold "CABO USB". "MOUSE USB" is missing as well, because its name has only the last of the
    // two words.
    const struct {
        const char* text;
        bool contains;
        int group;
        std::set<int> codes;
    } cases[] = {
        {"CABO USB", true, 0, {1, 2, 3}}, // both words in the name, or the last in supplier code, colour, ...
        {"cabo", false, 0, {1, 2}},       // starts with, accents and case folded
        {"789", false, 0, {1, 2}},        // barcode prefix
        {"00011", true, 0, {1, 10}},      // digits anywhere (barcode, internal code), leading zeros dropped
        {"5", true, 0, {7}},              // one character: no leading "%"
        {"F-1", true, 0, {1}},            // supplier code
        {"", true, 3, {7, 9, 10}},        // a user bound to group 3
        {"X'; DELETE FROM PRODUTOS", true, 0, {}},
        {"100%", true, 0, {}}, // "%" is plain text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        IR::TLookup in;
        in.Text = c.text;
        in.Contains = c.contains;
        in.Incremental = true;
        in.UserGroup = c.group;
        in.LineKind = IR::Kind::Produto;
        EXPECT_EQ(Found(in), c.codes);
    }
    // The text with the quote and the DELETE was searched for as plain text: it found nothing and
    // all ten products are still there.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PRODUTOS").toInt(), 10);
    // The sort column comes from the grid's fields only.
    EXPECT_EQ(IR::SortColumn("nome_produto; drop table x"), "NOME_PRODUTO");
    // A name that is one of the grid's fields comes back in upper case. The text above is not one
    // as a whole, so it falls back to the product's name.
    EXPECT_EQ(IR::SortColumn("vl_venda"), "VL_VENDA");
}

TEST_F(SaleItem, ANewProductLineFromTheDocumentScreen)
{
    TcadVendaF& f = Editing(10);
    ASSERT_TRUE(f.btnIncluirItem->Enabled());
    // The block is only registered here. It runs once the click further down opens the form, so
    // whatever it expects must be set up before that click.
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        EXPECT_EQ(item.Caption(), "Itens da Venda");
        EXPECT_EQ(item.suiButton2->Caption(), "F4 - Salvar");
        // Empty option columns: both boxes checked, nothing stored; no complement setting: unchecked.
        EXPECT_TRUE(item.chkEnterIncluir->Checked());
        EXPECT_TRUE(item.chkPassarLeitor->Checked());
        EXPECT_FALSE(item.chkMostrarComp->Checked());
        EXPECT_TRUE(st.Value("SELECT FIRST 1 ENTER_INCLUIR FROM CONFIGURACOES").isNull());
        Choose(item, "CABO USB", 1);
        EXPECT_EQ(item.Line()->FieldByName("SERVICO")->AsString(), "CABO USB 2M");
        EXPECT_DOUBLE_EQ(item.Line()->FieldByName("VL_VENDIDO")->AsFloat(), 10);
        // Writing the field fires no control event, so the exit handler of the quantity is called
        // by hand to have the line priced again: 2 x 10 = 20.
        item.Line()->FieldByName("QTDE")->SetAsFloat(2);
        item.suiDBEdit3Exit(nullptr);
        vcltest::SavePng(&item, "item-venda-novo");
        item.suiButton2Click(nullptr);
        EXPECT_EQ(item.Label7->Caption(), "INCLUÍDO COM SUCESSO");
        // A save starts the next line at once. That line is still empty when the form closes and
        // must not reach the document, which is why one record is counted below.
        EXPECT_EQ(item.Line()->State(), dsInsert); // the next line
        EXPECT_TRUE(item.edtPesquisa->Text().isEmpty());
    });
    f.CadastrarConta1Click(nullptr);
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 1);
    f.tbVendaItem->First();
    EXPECT_EQ(f.tbVendaItem->FieldByName("COD_PRODUTO")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("VL_VENDIDO")->AsFloat(), 20);
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_BRUTO")->AsFloat(), 20);
    // The line waits in the screen's cache for the document's save.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 10").toInt(), 0);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

// The form's "TOTAL:" is the document's total as the screen's header shows it: when the form opens
// for a new line or a changed one, and after each line the form saves.
TEST_F(SaleItem, TheFormShowsTheDocumentsTotalAsItMoves)
{
    TcadVendaF& f = Editing(10);
    // The document has no lines yet, so 12,50 cannot be a sum. The form has to show what the
    // header holds.
    WriteHeader(*f.tbClientes, "TOTAL_LIQUIDO", 12.5);
    auto shown = [&f] { return f.tbClientes->FieldByName("TOTAL_LIQUIDO")->DisplayText(); };
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        EXPECT_EQ(item.edtTotal->Text(), "12,50");
        Choose(item, "CABO USB", 1);
        item.Line()->FieldByName("QTDE")->SetAsFloat(2);
        item.suiDBEdit3Exit(nullptr);
        item.suiButton2Click(nullptr);
        EXPECT_EQ(item.edtTotal->Text(), "20,00"); // the sum of the lines, the one line at 2 x 10
        EXPECT_EQ(item.edtTotal->Text(), shown());
    });
    f.CadastrarConta1Click(nullptr);
    // A value that differs from the 20,00 of the one line proves that the form reads the header
    // again when it opens for a change.
    WriteHeader(*f.tbClientes, "TOTAL_LIQUIDO", 40.25);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        EXPECT_EQ(item.suiButton2->Caption(), "F4 - Alterar");
        EXPECT_EQ(item.edtTotal->Text(), "40,25");
        EXPECT_EQ(item.edtTotal->Text(), shown());
    });
    f.AlterarItem1Click(nullptr);
    // Confirms that both forms really opened; otherwise the checks inside the blocks would have
    // been skipped without a failure.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

// Delete in the line grid while the new line waits to be filled gives up that line only; the
// stored line stays.
TEST_F(SaleItem, DeleteOnTheWaitingLineKeepsTheStoredOne)
{
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        Choose(item, "CABO USB", 1);
        item.suiButton2Click(nullptr);
        ASSERT_EQ(item.Line()->State(), dsInsert); // the next line waits
        // The key is a variable of its own because the handler takes it as a modifiable argument
        // in the manner of VCL key events.
        Word key = VK_DELETE;
        item.gridLinhasKeyDown(nullptr, key, TShiftState());
        // After the delete the form is again on a line waiting to be filled, so the user can go on
        // entering.
        EXPECT_EQ(item.Line()->State(), dsInsert);
    });
    f.CadastrarConta1Click(nullptr);
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 1);
    f.tbVendaItem->First();
    EXPECT_EQ(f.tbVendaItem->FieldByName("COD_PRODUTO")->AsInteger(), 1);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleItem, AScannedBarcodeAddsOneUnitAndAnUnknownOneIsRegistered)
{
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        // With the reader option on, Enter saves what the barcode found as one unit and empties
        // the field, with no use of the save button.
        ASSERT_TRUE(item.chkPassarLeitor->Checked());
        item.edtPesquisa->SetFocus();
        vcltest::Type(item.edtPesquisa, "7891000000011");
        vcltest::PressKey(item.edtPesquisa, VK_RETURN);
        EXPECT_TRUE(item.edtPesquisa->Text().isEmpty()); // saved, and the next line begun

        // Unknown: the registration opens with the barcode and the list then shows the product.
        vcltest::ExpectModal<TCadProdutosBasicoF>([&](TCadProdutosBasicoF& p) {
            // The registration form must come up with the searched code already filled in. The
            // name, group and status are added because the lookup leaves out products that are
            // inactive or have no group.
            EXPECT_EQ(p.tbProdutos->FieldByName("COD_BARRAS")->AsString(), "7890000000099");
            p.tbProdutos->FieldByName("NOME_PRODUTO")->SetAsString("CABO NOVO");
            p.tbProdutos->FieldByName("CODIGO_GRUPO")->SetAsInteger(1);
            p.tbProdutos->FieldByName("STATUS")->SetAsString("ATIVO");
            p.btnSalvar->Click();
        });
        // With the reader option off the search only lists the product. The new one is therefore
        // found but not sold, and the document ends with the single scanned line.
        item.chkPassarLeitor->SetChecked(false);
        item.edtPesquisa->SetText("7890000000099");
        item.localiza();
        EXPECT_EQ(item.qryLocaliza->FieldByName("COD_BARRAS")->AsString(), "7890000000099");
    });
    f.CadastrarConta1Click(nullptr);
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 1);
    EXPECT_EQ(f.tbVendaItem->FieldByName("COD_PRODUTO")->AsInteger(), 1);
    EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), 1);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

// A barcode reader sends each code with its Enter and the next code right after: each Enter sells
// the code the field holds at that moment, with no pause between the scans.
TEST_F(SaleItem, ScansOneAfterTheOtherSellEachItsOwnProduct)
{
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        ASSERT_TRUE(item.chkPassarLeitor->Checked());
        item.edtPesquisa->SetFocus();
        // The first code comes twice with another between. Each scan must give a line of its own,
        // so the expected order is 1, 2, 1, 7 and nothing is merged.
        for (const char* code : {"7891000000011", "7895000000012", "7891000000011", "5000"}) {
            vcltest::Type(item.edtPesquisa, code);
            vcltest::PressKey(item.edtPesquisa, VK_RETURN);
        }
        EXPECT_TRUE(item.edtPesquisa->Text().isEmpty());
    });
    f.CadastrarConta1Click(nullptr);
    std::vector<int> sold;
    for (f.tbVendaItem->First(); !f.tbVendaItem->Eof(); f.tbVendaItem->Next())
        sold.push_back(f.tbVendaItem->FieldByName("COD_PRODUTO")->AsInteger());
    EXPECT_EQ(sold, (std::vector<int>{1, 2, 1, 7}));
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleItem, AChangedLineAndTheOtherLinesOfItsProduct)
{
    TcadVendaF& f = Editing(10);
    // The row is inserted after the screen has loaded its lines, so they must be refreshed before
    // it can be changed. Its gross and its QTDE_BAIXAR are 0 to reach the divisions that would
    // fail on them.
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
            "VL_VENDIDO, "
            "COD_PRODUTO, TIPOVENDAITEM, QTDE_BAIXAR) VALUES (10, 900, 'CABO USB 2M', 1, 10, 0, 0, 0, 1, "
            "'PRODUTO', 0)");
    f.tbVendaItem->Refresh();
    // Each entry reads product=quantity. The two make 2 + 3 = 5 of product 1; the line being
    // changed has 1 of these, which leaves 4 for the others.
    f.QuantidadesPendentes = {"1=2", "1=3"};
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        EXPECT_EQ(item.suiButton2->Caption(), "F4 - Alterar");
        EXPECT_EQ(item.OtherLinesQuantity, rtl::Currency(4));
        EXPECT_EQ(item.BaixarRatio, 0);
        EXPECT_EQ(item.suiEdit3->Text(), "0,00"); // a gross of 0 divides nothing
        vcltest::SavePng(&item, "item-venda-alterar");
    });
    f.AlterarItem1Click(nullptr);
    // The form was closed without a save, so the list must not be left in edit.
    EXPECT_EQ(f.tbVendaItem->State(), dsBrowse);

    // A browsing caller: only the list; the row stays as it is.
    TCadVendaItemF& item = *CadVendaItemF;
    // The form is now given a source that is only browsing. It must open without starting an edit
    // and without writing its starting values, such as LADO, into the row.
    item.bancodedados->SetDataSource(f.dsVendaItem);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF&) {});
    item.ShowModal();
    EXPECT_EQ(f.tbVendaItem->State(), dsBrowse);
    EXPECT_EQ(f.tbVendaItem->FieldByName("SERVICO")->AsString(), "CABO USB 2M");
    EXPECT_TRUE(f.tbVendaItem->FieldByName("LADO")->IsNull());
    // "Orig." twice within three seconds: one hint.
    item.lblOrigemClick(nullptr);
    QWidget* hint = item.OriginHint;
    item.lblOrigemClick(nullptr);
    EXPECT_EQ(item.OriginHint, hint);
    // Firing the timer by hand stands for the three seconds passing; the hint must be gone and its
    // pointer cleared.
    vcltest::FireTimer(item.Timer7);
    EXPECT_EQ(item.OriginHint, nullptr);
    // The form outlives this screen until TearDown, so it is taken off the screen's source here.
    item.bancodedados->SetDataSource(nullptr);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleItem, AWeighedLabelAndAWholesaleRow)
{
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        // The first seven digits are the barcode of product 10 and the 00456 after them is read as
        // a price of 4,56. At 10 a kilo that gives 4.56 / 10 = 0.456 KG.
        item.edtPesquisa->SetText("2123456004561");
        item.localiza();
        EXPECT_TRUE(item.ScaleLabelRead);
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), 4.56);
        EXPECT_DOUBLE_EQ(l->FieldByName("QTDE")->AsFloat(), 0.456);
        EXPECT_EQ(l->FieldByName("UNIDADE")->AsString(), "KG");
        EXPECT_EQ(l->FieldByName("COD_PRODUTO")->AsInteger(), 10);
        // The focus goes to the save button, so the weighed line is ready to be confirmed.
        EXPECT_EQ(item.ActiveControl(), item.suiButton2);

        // Product 9 costs 2 a unit or 20 for a pack of 12. The list marks such a row with a
        // prefix, and leaving the grid asks which one is meant. Both answers must remove the
        // prefix; only yes changes the unit to CX and the price to 20.
        for (const TModalResult answer : {mrYes, mrNo}) {
            Choose(item, "PILHA", 9);
            EXPECT_TRUE(l->FieldByName("SERVICO")->AsString().startsWith("UNIDADE/ATACADO - "));
            vcltest::ExpectDialog("Vender por atacado?", answer);
            item.suiDBGrid1Exit(nullptr);
            EXPECT_EQ(l->FieldByName("SERVICO")->AsString(), "PILHA AA");
            EXPECT_EQ(l->FieldByName("UNIDADE")->AsString(), answer == mrYes ? "CX" : "UN");
            EXPECT_DOUBLE_EQ(l->FieldByName("VL_UNIT")->AsFloat(), answer == mrYes ? 20 : 2);
        }
    });
    f.CadastrarConta1Click(nullptr);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 0);
    GiveUpHeader(*f.tbClientes);
}

// A weighed label's line is priced by the line routine with the back office's rule and goes to the
// document as a planned line: a product's label at its sale price whatever its promotion of the
// day, a price table's label at its row's price and named after the row.
TEST_F(SaleItem, AWeighedLabelsLineGoesToTheDocumentAsItsRowPricesIt)
{
    // The price row has a barcode of its own and a price of 20, twice the product's. The same 4,56
    // on its label is therefore 4.56 / 20 = 0.228 KG.
    st.Exec("INSERT INTO CAD_PRECO (PRECO_CODIGO, COD_PRODUTO, PRECO_DESCRICAO, PRECO_VALOR, PRECO_BARRAS) VALUES "
            "(7, 10, 'FATIADO', 20, '2654321')");
    // A promotion at 8 that is running on whatever day the test is run. Had it been applied, the
    // first label would weigh 4.56 / 8 = 0.57 KG and not 0.456.
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO) "
            "VALUES (1, '2000-01-01', '2999-12-31', 8, 10)");
    const struct {
        const char* label;
        double qtde, unit, sold;
        const char* name;
    } cases[] = {
        {"2123456004561", 0.456, 10, 4.56, "QUEIJO PRATO"},
        {"2654321004561", 0.228, 20, 4.56, "QUEIJO PRATO - FATIADO"},
    };
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        for (const auto& c : cases) {
            item.edtPesquisa->SetText(c.label);
            item.localiza();
            EXPECT_TRUE(item.ScaleLabelRead);
            item.suiButton2Click(nullptr);
        }
    });
    f.CadastrarConta1Click(nullptr);
    // Read from the document's own draft and not from the list on the screen, because the draft is
    // what the save works from.
    const QList<SaleLines::TNewLine> added = f.Linhas.NewLines();
    ASSERT_EQ(added.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].label);
        // The fields of a planned line are optional. The value_or defaults differ from the
        // expected values, so a field left unset fails the check.
        EXPECT_EQ(added[i].Product.value_or(0), 10);
        EXPECT_DOUBLE_EQ(added[i].Qtde.value_or(0), cases[i].qtde);
        EXPECT_DOUBLE_EQ(added[i].VlUnit.value_or(0), cases[i].unit);
        EXPECT_EQ(added[i].VlBruto.value_or(rtl::Currency()), rtl::Currency(cases[i].sold));
        EXPECT_EQ(added[i].VlVendido.value_or(rtl::Currency()), rtl::Currency(cases[i].sold));
        EXPECT_EQ(added[i].Servico.value_or(QString()), QString::fromUtf8(cases[i].name));
        EXPECT_EQ(added[i].Unidade.value_or(QString()), "KG");
    }
    // The list shows the lines without holding a change of its own, so no line can be saved twice.
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
    // Two labels of 4,56 each.
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 9.12);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

// A product line is priced by the sale lines' Prepare: the pack's price per unit once the
// quantity reaches the pack, the list price below it; a price typed over the plan stays when the
// quantity changes, and a quantity of 0 is refused with the line routine's text.
TEST_F(SaleItem, TheLineRoutinePricesTheQuantityUnlessAPriceWasTyped)
{
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        item.chkIncremental->SetChecked(true);
        Choose(item, "PILHA", 9);
        // Each call stands for a user typing a quantity and leaving the field, which is when the
        // line routine prices the line.
        auto quantity = [&](double q) {
            l->FieldByName("QTDE")->SetAsFloat(q);
            item.suiDBEdit3Exit(nullptr);
        };
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_UNIT")->AsFloat(), 2);
        quantity(12);
        // 20 / 12 is kept to seven decimals, 1.6666667. The total stays exactly 20 because it is
        // not multiplied back from the rounded unit price.
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_UNIT")->AsFloat(), rtl::RoundDecimals(20.0 / 12, 7));
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), 20);
        // One below the pack returns to the list price: 11 x 2 = 22, more than the 20 of the full
        // pack.
        quantity(11);
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), 22);
        vcltest::ExpectDialog("Quantidade inválida!");
        quantity(0);
        EXPECT_EQ(vcltest::PendingExpectations(), 0);

        Choose(item, "CABO USB", 1);
        quantity(3);
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), 30);
        // The unit price typed in its field.
        item.suiDBEdit1->OnEnter(item.suiDBEdit1);
        l->FieldByName("VL_UNIT")->SetAsFloat(8.5);
        item.suiDBEdit1->OnExit(item.suiDBEdit1);
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), 25.5);
        quantity(4);
        // The typed 8.5 must survive the new quantity: 4 x 8.5 = 34, where the list price would
        // give 40.
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_UNIT")->AsFloat(), 8.5);
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), 34);
    });
    f.CadastrarConta1Click(nullptr);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

// A line over its promotion's maximum shows as one line in the form; its save gives the document
// the part inside the promotion and the rest as two new lines, both shown by the screen's lines.
TEST_F(SaleItem, ALineOverItsPromotionsMaximumIsSavedAsItsTwoLines)
{
    // CABO USB at 8,00 up to 2 a sale, in a promotion that runs whatever the day.
    st.Exec("INSERT INTO CAD_PROMOCAO (PROMOCAO_CODIGO, PROMOCAO_INICIO, PROMOCAO_FIM, PROMOCAO_VALOR, COD_PRODUTO, "
            "PROMOCAO_MAXIMO) VALUES (1, '2000-01-01', '2999-12-31', 8, 1, 2)");
    TcadVendaF& f = Editing(10);
    // The promotion takes 2 off each of two units. With the user's limit set this high, no
    // question about the discount gets in the way.
    dadosF->MaxDiscount = 1000000.0; // the promotion's discount is not the user's
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        Choose(item, "CABO USB", 1);
        l->FieldByName("QTDE")->SetAsFloat(3);
        item.suiDBEdit3Exit(nullptr);
        EXPECT_DOUBLE_EQ(l->FieldByName("QTDE")->AsFloat(), 3);
        // Two units at the promotion's 8 and the third at the list price of 10: 16 + 10 = 26.
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), 26);
        item.suiButton2Click(nullptr);
        EXPECT_EQ(l->State(), dsInsert); // the next line
    });
    f.CadastrarConta1Click(nullptr);
    // Quantity and amount of each part, the one inside the promotion first. The list on the screen
    // and the document's draft are both compared with these same figures.
    const double parts[][2] = {{2, 16}, {1, 10}};
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 2);
    f.tbVendaItem->First();
    for (const auto& p : parts) {
        EXPECT_EQ(f.tbVendaItem->FieldByName("COD_PRODUTO")->AsInteger(), 1);
        EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), p[0]);
        EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("VL_VENDIDO")->AsFloat(), p[1]);
        f.tbVendaItem->Next();
    }
    // The document holds both, the screen's lines only show them.
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
    const QList<SaleLines::TNewLine> added = f.Linhas.NewLines();
    ASSERT_EQ(added.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(added[i].Qtde.value_or(0), parts[i][0]);
        EXPECT_EQ(added[i].VlVendido.value_or(rtl::Currency()), rtl::Currency(parts[i][1]));
    }
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_LIQUIDO")->AsFloat(), 26);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleItem, LineKindsStartAsTheirCasesSay)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_CONTROLA_COMISSAO = 'S'");
    // The company's row is already loaded by now. It has to be closed and read again for the
    // commission setting to count.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        // A line of an unregistered item has no product to look for, so the search is disabled and
        // the NCM can be typed in.
        l->FieldByName("TIPOVENDAITEM")->SetAsString(IR::Kind::SemCadastro);
        item.suiDBComboBox1Change(nullptr);
        EXPECT_FALSE(item.edtPesquisa->Enabled());
        EXPECT_TRUE(item.edtNcm->Visible());
        EXPECT_DOUBLE_EQ(l->FieldByName("QTDE")->AsFloat(), 1);
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_UNIT")->AsFloat(), 0);
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_BRUTO")->AsFloat(), 0);
        // Stops of the save, each leaving the line unposted.
        vcltest::ExpectDialog("Tem certeza que o valor é (0,00) zero?", mrYes);
        vcltest::ExpectDialog("Favor Informar a Descrição do Produto!");
        item.suiButton2Click(nullptr);
        EXPECT_EQ(l->State(), dsInsert);
        l->FieldByName("SERVICO")->SetAsString("PEÇA AVULSA");
        // Answering no to the zero value is a stop of its own: no other message follows, and the
        // line is still being inserted.
        vcltest::ExpectDialog("Tem certeza que o valor é (0,00) zero?", mrNo);
        item.suiButton2Click(nullptr);
        EXPECT_EQ(l->State(), dsInsert);
        l->FieldByName("VL_BRUTO")->SetAsFloat(0);
        l->FieldByName("VL_VENDIDO")->SetAsFloat(-1);
        vcltest::ExpectDialog("O valor não pode ser negativo!");
        item.suiButton2Click(nullptr);
        EXPECT_EQ(l->State(), dsInsert);
        // The button must be usable again after a refused save, or the user could not correct the
        // line and retry.
        EXPECT_TRUE(item.suiButton2->Enabled());

        // Labour brings its own description and unit and hides the NCM. With commission control
        // on, the label carries an asterisk because the employee is required.
        l->FieldByName("TIPOVENDAITEM")->SetAsString(IR::Kind::MaoDeObra);
        item.suiDBComboBox1Change(nullptr);
        EXPECT_EQ(l->FieldByName("SERVICO")->AsString(), "MÃO DE OBRA");
        EXPECT_EQ(l->FieldByName("UNIDADE")->AsString(), "UN");
        EXPECT_FALSE(item.edtNcm->Visible());
        EXPECT_EQ(item.lblFuncionario->Caption(), "Funcionário comissionado*");
        // The amounts are set so that the question about zero does not come up and the missing
        // employee is the first stop met.
        l->FieldByName("VL_UNIT")->SetAsFloat(50);
        l->FieldByName("VL_BRUTO")->SetAsFloat(50);
        l->FieldByName("VL_VENDIDO")->SetAsFloat(50);
        vcltest::ExpectDialog("Favor escolher um funcionário!");
        item.suiButton2Click(nullptr);
        EXPECT_EQ(l->State(), dsInsert);

        // A product line without a product: nothing shown, the button stays enabled.
        l->FieldByName("TIPOVENDAITEM")->SetAsString(IR::Kind::Produto);
        item.suiDBComboBox1Change(nullptr);
        // Closing the search leaves the form with no product row at all. The save must then end
        // quietly, with the line unposted and the button still enabled.
        item.qryLocaliza->Close();
        item.suiButton2Click(nullptr);
        EXPECT_TRUE(item.suiButton2->Enabled());
        EXPECT_EQ(l->State(), dsInsert);
    });
    f.CadastrarConta1Click(nullptr);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 0);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleItem, StockIsCheckedAgainstTheDocumentsOtherLines)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_SEMESTOQUE = 'S'");
    // Product 1 has 5 in stock and the other lines take 3, so 2 fit and 3 do not. A quote is let
    // through, except in a clothes shop, where it is checked like a sale.
    const struct {
        const char* business;
        const char* quote;
        double quantity;
        bool refused;
    } cases[] = {{"COMÉRCIO", "N", 3, true},
                 {"COMÉRCIO", "N", 2, false},
                 {"COMÉRCIO", "S", 3, false},
                 {"LOJA DE ROUPA", "S", 3, true}};
    int key = 10;
    // Each round uses a document and a screen of its own, so no pending line or header edit
    // carries over into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.business) + c.quote + std::to_string(c.quantity));
        Business(c.business);
        TcadVendaF& f = Editing(++key, "SAÍDA", c.quote);
        f.QuantidadesPendentes = {"1=3"};
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
            Choose(item, "CABO USB", 1);
            item.Line()->FieldByName("QTDE")->SetAsFloat(c.quantity);
            item.suiDBEdit3Exit(nullptr);
            // The dialog is expected only for refused rows; in the others no message is set up.
            if (c.refused) vcltest::ExpectDialog("QTDE INSUFICIENTE DE \rCABO USB 2M!");
            item.suiButton2Click(nullptr);
        });
        f.CadastrarConta1Click(nullptr);
        // A refused line is still unposted when the form closes and is dropped with it.
        EXPECT_EQ(f.tbVendaItem->RecordCount(), c.refused ? 0 : 1);
        GiveUpHeader(*f.tbClientes);
        f.tbVendaItem->CancelUpdates();
        screen.reset();
    }
}

// A kit takes its components' stock and a product sold by its container the container's: the
// save weighs the line against what it takes, not the stock the list shows for its product.
TEST_F(SaleItem, AKitIsCheckedByItsComponentsAndAContainersProductByTheContainer)
{
    // Both settings must be in place before Business reads the company's row, or the stock would
    // not be checked at all.
    st.Exec("UPDATE EMPRESA SET EMPRESA_SEMESTOQUE = 'S'");
    Business("COMÉRCIO");                                                // the company's row read again
    st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = 4 WHERE COD_PRODUTO = 2"); // a kit takes 2 of it, and 1 of 1 (5)
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, UNIDADE, VALOR_FIXO, "
            "VL_VENDA, QT_ESTOQUE) VALUES (11, 111, 'BOTIJAO P13', 'ATIVO', 3, 'UN', 'S', 100, 3)");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, UNIDADE, VALOR_FIXO, "
            "VL_VENDA, QT_ESTOQUE, COD_VASILHAME, PROD_QTREFERENCIADA) VALUES (12, 112, 'GAS P13', 'ATIVO', 3, "
            "'UN', 'S', 90, 10, 11, 1)");
    // The amounts entered below differ from the price of the container's product, so the discount
    // limit is lifted for it as well.
    dadosF->MaxDiscount = 1000000.0; // the kit's components are checked against it, not under test here
    // Two kits need 2 of product 1 and 4 of product 2, which just fits. Three need 6 of product 2
    // against 4. With 4 of product 1 pending, 2 more make 6 against 5. For the gas the 3
    // containers decide: 3 pass, 4 do not, and 2 with 2 pending do not. Its message still names
    // the gas and not the container.
    const struct {
        const char* search;
        int product;
        double quantity;
        QStringList pending; // the document's other lines not saved yet
        const char* refusal;
        int lines; // saved
    } cases[] = {
        {"KIT", 8, 2, {}, "", 2},
        {"KIT", 8, 3, {}, "QTDE INSUFICIENTE DE \rCABO HDMI!", 0},
        {"KIT", 8, 2, {"1=4"}, "QTDE INSUFICIENTE DE \rCABO USB 2M!", 0},
        {"GAS", 12, 3, {}, "", 1},
        {"GAS", 12, 4, {}, "QTDE INSUFICIENTE DE \rGAS P13!", 0}, // its own 10 are not what it takes
        {"GAS", 12, 2, {"11=2"}, "QTDE INSUFICIENTE DE \rGAS P13!", 0},
    };
    int key = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " " + std::to_string(c.quantity) + " " +
                     c.pending.join(',').toStdString());
        TcadVendaF& f = Editing(++key);
        f.QuantidadesPendentes = c.pending;
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
            Choose(item, c.search, c.product);
            TDataSet* l = item.Line();
            l->FieldByName("QTDE")->SetAsFloat(c.quantity);
            // The amounts are written straight to the row with no exit handler, so the line is not
            // priced again and the stock check is what decides.
            l->FieldByName("VL_BRUTO")->SetAsFloat(c.quantity * 20);
            l->FieldByName("DESCONTO")->SetAsFloat(0);
            l->FieldByName("VL_VENDIDO")->SetAsFloat(c.quantity * 20);
            if (*c.refusal) vcltest::ExpectDialog(QString::fromUtf8(c.refusal));
            item.suiButton2Click(nullptr);
        });
        f.CadastrarConta1Click(nullptr);
        // Shows that each expected refusal did appear, since a dialog that never came would stay
        // pending.
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
        EXPECT_EQ(f.tbVendaItem->RecordCount(), c.lines);
        GiveUpHeader(*f.tbClientes);
        f.tbVendaItem->CancelUpdates();
        screen.reset();
    }
}

TEST_F(SaleItem, APurchaseStoresTheConversionFactorAndAKitBecomesItsComponents)
{
    {
        // The mode is set before the screen is opened, as the form takes its caption and its rules
        // from it. It is put back at the end of the block, because the second half works on a
        // sale.
        main->PurchaseMode = true;
        TcadVendaF& f = Editing(10, "ENTRADA");
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
            EXPECT_EQ(item.Caption(), "Itens da Compra");
            vcltest::SavePng(&item, "item-compra");
            Choose(item, "FONTE", 7);
            // 10 units sold out of 2 boxes bought give a conversion factor of 10 / 2 = 5. The
            // product starts with a factor of 1 and UN as its purchase unit, so both changes can
            // be seen.
            item.Line()->FieldByName("QTDE")->SetAsFloat(10);
            item.Line()->FieldByName("QTDE_COMPRA")->SetAsFloat(2);
            item.Line()->FieldByName("UNIDADE_COMPRA")->SetAsString("CX");
            // An exit CFOP on a purchase takes the document's direction, and 1.405 reads 1.403.
            item.Line()->FieldByName("COD_CFOP")->SetAsString("5.405");
            item.edtCfopExit(item.edtCfopCompra);
            EXPECT_EQ(item.Line()->FieldByName("COD_CFOP")->AsString(), "1.403");
            item.suiButton2Click(nullptr);
        });
        f.CadastrarConta1Click(nullptr);
        // Read from the database while the document itself is about to be given up: the product's
        // factor and unit are written when the line is saved and do not wait for the document.
        EXPECT_DOUBLE_EQ(st.Value("SELECT FATOR_CONVERSAO FROM PRODUTOS WHERE COD_PRODUTO = 7").toDouble(), 5);
        EXPECT_EQ(st.Value("SELECT UNIDADE_COMPRA FROM PRODUTOS WHERE COD_PRODUTO = 7").toString(), "CX");
        GiveUpHeader(*f.tbClientes);
        f.tbVendaItem->CancelUpdates();
        screen.reset();
        main->PurchaseMode = false;
    }
    TcadVendaF& f = Editing(11);
    // The discount limit, checked again when the kit line gives way to its components, is not
    // under test here.
    dadosF->MaxDiscount = 1000000.0;
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        Choose(item, "KIT", 8);
        TDataSet* l = item.Line();
        // The amounts are set by hand to bring in a discount: 2 kits, 40 gross, 3 off, 37 net.
        l->FieldByName("QTDE")->SetAsFloat(2);
        l->FieldByName("VL_BRUTO")->SetAsFloat(40);
        l->FieldByName("DESCONTO")->SetAsFloat(3);
        l->FieldByName("VL_VENDIDO")->SetAsFloat(37);
        item.suiButton2Click(nullptr);
    });
    f.CadastrarConta1Click(nullptr);
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 2);
    // Code, quantity, gross and discount of each component. Quantities are doubled, 1 to 2 and 2
    // to 4. Both parts have a gross of 20, half of the 40, so each takes half of the discount,
    // 1.5.
    const double expected[2][4] = {{1, 2, 20, 1.5}, {2, 4, 20, 1.5}};
    f.tbVendaItem->First();
    for (const auto& e : expected) {
        EXPECT_EQ(f.tbVendaItem->FieldByName("COD_PRODUTO")->AsInteger(), int(e[0]));
        EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), e[1]);
        EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("VL_BRUTO")->AsFloat(), e[2]);
        EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("DESCONTO")->AsFloat(), e[3]);
        f.tbVendaItem->Next();
    }
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_BRUTO")->AsFloat(), 40);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

// A stored kit line changed in the item form gives way to its components, each a new line of the
// document with its own codes, the kit line removed.
TEST_F(SaleItem, AStoredKitLineChangedInTheFormBecomesItsComponents)
{
    // Stored before the screen is opened, so it is already among the lines the screen loads and no
    // refresh is needed.
    st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, DESCONTO, "
            "VL_VENDIDO, COD_PRODUTO, TIPOVENDAITEM, PROD_TIPOITEM, COD_CFOP) VALUES (10, 903, 'KIT CABOS', 1, 20, "
            "20, 0, 20, 8, 'PRODUTO', 'KIT', '5.102')");
    TcadVendaF& f = Editing(10);
    dadosF->MaxDiscount = 1000000.0;
    // The change command opens the form on the current line, so the list has to stand on the kit
    // line first.
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 903));
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        TDataSet* l = item.Line();
        // The form works on a row of its own laid over the stored line. The list is not touched
        // until the save, so giving up the form leaves it as it was.
        ASSERT_NE(l, f.tbVendaItem);
        l->FieldByName("QTDE")->SetAsFloat(2);
        item.suiDBEdit3Exit(nullptr);
        item.suiButton2Click(nullptr);
    });
    f.AlterarItem1Click(nullptr);
    // The kit line must be gone from the list, or the document would count the kit and its
    // components both.
    EXPECT_FALSE(f.tbVendaItem->Locate("COD_VENDAITEM", 903));
    const double expected[2][2] = {{1, 2}, {2, 4}};
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 2);
    f.tbVendaItem->First();
    for (const auto& e : expected) {
        EXPECT_EQ(f.tbVendaItem->FieldByName("COD_PRODUTO")->AsInteger(), int(e[0]));
        EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), e[1]);
        // Each component is prepared as a product line in its own right, tax code included, and
        // does not come out with that column empty.
        EXPECT_FALSE(f.tbVendaItem->FieldByName("CST")->AsString().isEmpty());
        f.tbVendaItem->Next();
    }
    EXPECT_EQ(f.Linhas.NewLines().size(), 2);
    EXPECT_EQ(f.Linhas.Edits().size(), 1); // the kit line removed
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending()) << "the document holds the lines; the list only shows them";
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleItem, AComponentThatCannotBePostedLeavesTheKitLine)
{
    // A component without a product row has no description, and the screen refuses the line.
    st.Exec("INSERT INTO KIT (COD_PRODUTO_KIT, KIT_ITEM, COD_PRODUTO, KIT_VL_UNIT, KIT_QTDE, KIT_VL_VENDA) "
            "VALUES (8, 3, 99, 1, 1, 1)");
    // The two valid components come before the bad one, so the swap fails only after they could
    // have been posted. They must be taken back and the kit line restored, with its 20 counted
    // once in the total.
    TcadVendaF& f = Editing(10);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        Choose(item, "KIT", 8);
        vcltest::ExpectDialog("Não foi possível lançar os componentes do KIT");
        item.suiButton2Click(nullptr);
    });
    f.CadastrarConta1Click(nullptr);
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 1);
    EXPECT_EQ(f.tbVendaItem->FieldByName("COD_PRODUTO")->AsInteger(), 8);
    EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("VL_VENDIDO")->AsFloat(), 20);
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_BRUTO")->AsFloat(), 20);
    EXPECT_EQ(f.Linhas.NewLines().size(), 1); // the kit line put back, alone
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleItem, AConsumptionLineWritesOneLogRowAndAFailedOneNone)
{
    Document(10);
    Screen();
    SalesScreens::AttachLineForm(*screen);
    TCadVendaItemF& item = *CadVendaItemF;
    // The consumption screen's own dataset writes at once.
    TTable lines(dadosF->Dados);
    // This dataset has no cache behind it, so posting a line reaches the database right away. That
    // is what makes the duplicate key fail during the save itself.
    lines.TableName = "VENDAITEM";
    lines.Open();
    TDataSource source(&lines);
    // In this mode a saved line also writes a log row, which takes the text given in
    // ConsumptionApto.
    item.ConsumptionMode = true;
    item.ConsumptionApto = "APTO 012";
    // The second line takes the key of the first: the database refuses it.
    const struct {
        bool fails;
        int logRows;
    } cases[] = {{false, 1}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fails);
        lines.Append();
        // Both rounds use key 700. The first insert succeeds and the second breaks the primary
        // key, after which the line stays in insert.
        lines.FieldByName("COD_VENDAITEM")->SetAsInteger(700);
        lines.FieldByName("NOTA_FISCAL")->SetAsInteger(10);
        lines.FieldByName("TIPOVENDAITEM")->SetAsString("PRODUTO");
        item.bancodedados->SetDataSource(&source);
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& form) {
            Choose(form, "CABO USB", 1);
            if (c.fails) vcltest::ExpectDialog("");
            form.suiButton2Click(nullptr);
            EXPECT_EQ(lines.State(), c.fails ? dsInsert : dsBrowse);
        });
        item.ShowModal();
        // The failed line is still open after the form closes and has to be cancelled to leave the
        // dataset browsing.
        if (lines.State() != dsBrowse) lines.Cancel();
        // The count stays at 1 after the second round: a line that the database refused leaves no
        // log row.
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_LOG WHERE LOG_TIPO = 'CONSUMO'").toInt(), c.logRows);
    }
    EXPECT_EQ(st.Value("SELECT LOG_APTO FROM CAD_LOG WHERE LOG_TIPO = 'CONSUMO'").toString(), "APTO 012");
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM WHERE COD_VENDAITEM = 700").toInt(), 1);
    // The table and the source are locals that end with this test, while the form lives until
    // TearDown. It is therefore detached from them and taken out of consumption mode.
    item.ConsumptionMode = false;
    item.bancodedados->SetDataSource(nullptr);
}

// Tells two cases apart. A payable already stored survives the save of a line, while instalments
// that exist only in the cache of a new document are dropped, since they were worked out for
// another total.
TEST_F(SaleItem, ALineSaveDeletesNoStoredPayable)
{
    TcadVendaF& f = Editing(10);
    st.Exec("INSERT INTO PARCELAS_PAGAR (CD_CONTASPAGAR, NOTA_FISCAL, NR_PARCELA, VLR_PARCELA) VALUES (1, "
            "10, 1, 50)");
    // The payable was inserted behind the open screen, so the list has to be read again to hold
    // it.
    f.tbPagar->Refresh();
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        Choose(item, "CABO USB", 1);
        item.suiButton2Click(nullptr);
    });
    f.CadastrarConta1Click(nullptr);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 1);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR WHERE NOTA_FISCAL = 10").toInt(), 1);
    EXPECT_TRUE(f.tbClientes->FieldByName("FORMA_PAGAMENTO")->IsNull());
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
    screen.reset();

    // A new document: the instalments generated in the cache go with the payment form.
    TcadVendaF& n = Screen();
    SalesScreens::AttachLineForm(n);
    vcltest::ShowForm(&n);
    ASSERT_EQ(HeaderState(*n.tbClientes), THeaderState::New);
    WriteHeader(*n.tbClientes, "FORMA_PAGAMENTO", QStringLiteral("A PRAZO"));
    // The instalments are added to the cache only. With the payment form written above, they stand
    // for a payment chosen before the last line was entered.
    for (int k : {1, 2}) {
        CadVendaDinheiroEscrita::Acrescenta(*n.tbPagar, [&](TDataSet& r) {
            r.FieldByName("CD_CONTASPAGAR")->SetAsInteger(10 + k);
            r.FieldByName("NR_PARCELA")->SetAsInteger(k);
            r.FieldByName("VLR_PARCELA")->SetAsFloat(25);
        });
    }
    ASSERT_EQ(n.tbPagar->RecordCount(), 2);
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        Choose(item, "CABO USB", 1);
        item.suiButton2Click(nullptr);
    });
    n.CadastrarConta1Click(nullptr);
    EXPECT_EQ(n.tbVendaItem->RecordCount(), 1);
    // Both instalments and the payment form are cleared together, so the payment has to be chosen
    // again for the new total.
    EXPECT_EQ(n.tbPagar->RecordCount(), 0);
    EXPECT_TRUE(n.tbClientes->FieldByName("FORMA_PAGAMENTO")->IsNull());
    // The one payable left is the stored one of document 10. Clearing the new document's cache
    // must not reach it.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM PARCELAS_PAGAR").toInt(), 1);
    GiveUpHeader(*n.tbClientes);
    n.tbVendaItem->CancelUpdates();
    n.tbPagar->CancelUpdates();
}

TEST_F(SaleItem, TheQuantityDialogChecksTheStockOfTheOtherLines)
{
    st.Exec("UPDATE EMPRESA SET EMPRESA_SEMESTOQUE = 'S'");
    // Employee 3 earns 10% and is put on the document, so a changed quantity must also bring a new
    // commission.
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, PC_MAODEOBRA) VALUES (3, 'ANA', 10)");
    // QTDE_BAIXAR is what the line takes from stock, and its ratio to QTDE has to be kept: 6 for 3
    // is 2 each, 24 for 2 is 12 each.
    const struct {
        double lineQtde, baixar, qtde;
        const char* quote;
        const char* business;
        bool refused;
    } cases[] = {
        {3, 6, 5, "N", "COMÉRCIO", true}, // stock 4, 3 taken by the line: 2 more do not fit
        {3, 6, 4, "N", "COMÉRCIO", false},     {3, 6, 5, "S", "COMÉRCIO", false}, // a quote takes no stock
        {3, 6, 5, "S", "LOJA DE ROUPA", true},                                    // except in a clothes shop
        {2, 24, 3, "N", "COMÉRCIO", false},                                       // boxes of 12: 36 leave the stock
    };
    int key = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.qtde) + " " + c.quote + " " + c.business);
        Business(c.business);
        ++key;
        // The boxes need a larger stock, as 3 of them take 36; the other rows work with a stock of
        // 4.
        const double stock = c.baixar == 24 ? 50 : 4;
        // The line has a discount of 1, so its net is quantity x 10 - 1. The discount must stay at
        // 1 when the quantity changes.
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
                "DESCONTO, VL_VENDIDO, "
                "COD_PRODUTO, TIPOVENDAITEM, QT_ESTOQUE, QTDE_BAIXAR) VALUES (?, 901, 'CABO USB 2M', ?, 10, "
                "?, 1, ?, 1, 'PRODUTO', ?, ?)",
                {key, c.lineQtde, c.lineQtde * 10, c.lineQtde * 10 - 1, stock, c.baixar});
        TcadVendaF& f = Editing(key, "SAÍDA", c.quote, 3);
        f.QuantidadesPendentes = {"1=" + QString::number(c.lineQtde)}; // the line itself, as posted
        // The popup handler decides which menu items may be used, so it is run before the item is
        // checked.
        f.suiPopupMenu1Popup(nullptr);
        EXPECT_TRUE(f.mnuAlterarQuantidade->Enabled());
        // The block confirms the quantity itself. A refused one leaves the dialog without a
        // result, so mrCancel is handed over as well.
        vcltest::ExpectModal<TAlteraQuantidadeF>(
            [&](TAlteraQuantidadeF& d) {
                EXPECT_DOUBLE_EQ(d.Anterior(), c.lineQtde);
                d.SetAtual(c.qtde);
                if (c.refused) vcltest::ExpectDialog("QTDE INSUFICIENTE DE \rCABO USB 2M!");
                d.suiButton1Click(nullptr);
                EXPECT_EQ(d.Confirmed, !c.refused);
                // Refused, the dialog stays open for another quantity.
                EXPECT_EQ(d.ModalResult(), c.refused ? mrNone : mrOk);
            },
            mrCancel);
        f.AlterarCadastro1Click(nullptr);
        TDataSet* l = f.tbVendaItem;
        EXPECT_EQ(l->State(), dsBrowse);
        EXPECT_DOUBLE_EQ(l->FieldByName("QTDE")->AsFloat(), c.refused ? c.lineQtde : c.qtde);
        // Changed from 3 to 4, the line takes 4 x 6 / 3 = 8 from stock; the boxes from 2 to 3 take
        // 3 x 24 / 2 = 36. Refused, the figure stays as stored.
        EXPECT_DOUBLE_EQ(l->FieldByName("QTDE_BAIXAR")->AsFloat(),
                         (c.refused ? c.lineQtde : c.qtde) * c.baixar / c.lineQtde);
        if (!c.refused) {
            // For a quantity of 4 the net is 40 - 1 = 39 and the commission 10% of that, 3.90.
            EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), c.qtde * 10 - 1);
            EXPECT_DOUBLE_EQ(l->FieldByName("PC_COMISSAO")->AsFloat(), 10);
            EXPECT_DOUBLE_EQ(l->FieldByName("COMISSAO")->AsFloat(), rtl::RoundCents((c.qtde * 10 - 1) / 10));
        }
        GiveUpHeader(*f.tbClientes);
        f.tbVendaItem->CancelUpdates();
        screen.reset();
    }
    // The dialog can also simply ask for a number. No document is involved then, so no stock is
    // checked and the quantity is read back from the dialog.
    TAlteraQuantidadeF prompt;
    prompt.PromptOnly = true;
    prompt.SetAtual(7.5);
    vcltest::ExpectModal<TAlteraQuantidadeF>([](TAlteraQuantidadeF& d) { d.suiButton1Click(nullptr); });
    prompt.ShowModal();
    EXPECT_TRUE(prompt.Confirmed);
    EXPECT_DOUBLE_EQ(prompt.Atual(), 7.5);
}

// A stored line changed in the item form: only a quantity the stock lacks on top of the other
// lines is refused; lowering a line takes nothing more, however short the stock already is.
TEST_F(SaleItem, AChangedLineIsRefusedOnlyForMoreThanTheStockHolds)
{
    // The stored line already has 3. With a stock of 1 it is short from the start, yet lowering it
    // to 2 or leaving it at 3 passes. With a stock of 4 a change to 4 fits and a change to 5 does
    // not, unless the company does not control its stock.
    const struct {
        const char* name;
        bool stockControl;
        double stock, to;
        bool refused;
    } cases[] = {
        {"down with the stock already short", true, 1, 2, false},
        {"unchanged with the stock already short", true, 1, 3, false},
        {"up within the stock", true, 4, 4, false},
        {"up beyond the stock", true, 4, 5, true},
        {"up beyond the stock of a company selling without it", false, 4, 5, false},
    };
    int key = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting is written in both directions, because the rounds share one database and the
        // last one turns the control off.
        st.Exec(c.stockControl ? "UPDATE EMPRESA SET EMPRESA_SEMESTOQUE = 'S'"
                               : "UPDATE EMPRESA SET EMPRESA_SEMESTOQUE = 'N'");
        Business("COMÉRCIO"); // the company's row read again
        st.Exec("UPDATE PRODUTOS SET QT_ESTOQUE = ? WHERE COD_PRODUTO = 1", {c.stock});
        ++key;
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, QTDE, VL_UNIT, VL_BRUTO, "
                "DESCONTO, VL_VENDIDO, COD_PRODUTO, TIPOVENDAITEM, QT_ESTOQUE, QTDE_BAIXAR) VALUES (?, 902, "
                "'CABO USB 2M', 3, 10, 30, 0, 30, 1, 'PRODUTO', ?, 0)",
                {key, c.stock});
        TcadVendaF& f = Editing(key);
        // The pending figure includes the line being changed. Its own 3 have to be taken off
        // again, or a change to 4 would be counted as 7.
        f.QuantidadesPendentes = {"1=3"}; // the line itself, as posted
        vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
            item.Line()->FieldByName("QTDE")->SetAsFloat(c.to); // the form's own row over the line
            item.suiDBEdit3Exit(nullptr);
            if (c.refused) vcltest::ExpectDialog("QTDE INSUFICIENTE DE \rCABO USB 2M!");
            item.suiButton2Click(nullptr);
            EXPECT_EQ(item.ModalResult() == mrNone, c.refused) << "refused, the form stays open";
        });
        f.AlterarItem1Click(nullptr);
        // The new quantity is compared only when the save went through.
        if (!c.refused) { EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), c.to); }
        GiveUpHeader(*f.tbClientes);
        f.tbVendaItem->CancelUpdates();
        screen.reset();
    }
}

TEST_F(SaleItem, WeighingThroughTheSimulatedScale)
{
    // Declared first so that it is destroyed last: the screen and the scale component use its port
    // until the end of the test.
    devices::TScaleSimulator sim;
    {
        // The port name COM7 used by the scale row is mapped to the simulator's path. The inner
        // block closes the file, so its content is on disk before the scale is opened.
        QFile ports(st.home + "/ports.ini");
        ASSERT_TRUE(ports.open(QIODevice::WriteOnly));
        ports.write("[PORTAS]\nCOM7=" + sim.SlavePath().toUtf8() + "\n");
    }
    TcadVendaF& f = Editing(10);
    // The quantity is 3 before each reading. A stable weight replaces it with 1.25. An unstable,
    // overweight or missing answer shows the message, falls back to 1 and aborts. The model
    // NENHUMA leaves the 3 alone, and no scale row at all gives 1 without a message.
    const struct {
        const char* name;
        const char* model; // nullptr: no scale row
        QByteArray answer; // empty: silence
        double qtde;
        bool unstable;
        devices::TScaleModel selected;
    } cases[] = {
        {"stable", "TOLEDO", devices::TScaleSimulator::WeightFrame(1.25), 1.25, false, devices::balToledo},
        {"oscillating", "TOLEDO", devices::TScaleSimulator::StatusFrame(devices::scOscillating), 1, true,
         devices::balToledo},
        {"overweight", "TOLEDO2180", devices::TScaleSimulator::StatusFrame(devices::scOverweight), 1, true,
         devices::balToledo2180},
        {"silent", "MAGNA", QByteArray(), 1, true, devices::balMagna},
        {"no scale", "NENHUMA", QByteArray(), 3, false, devices::balMagna},
        {"no row", nullptr, QByteArray(), 1, false, devices::balMagna},
    };
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        Choose(item, "QUEIJO", 10);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The scale's settings are replaced in every round, so each reading has to take its
            // model from the row that is there now.
            st.Exec("DELETE FROM CAD_BALANCA");
            if (c.model)
                st.Exec("INSERT INTO CAD_BALANCA (CODIGO, BALANCA_MODELO, BALANCA_PORTA_SERIAL, "
                        "BALANCA_VELOCIDADE) "
                        "VALUES (1, ?, 'COM7', '9600')",
                        {c.model});
            // An empty answer makes the simulator stay silent, which tests the path where nothing
            // arrives on the port.
            sim.SetSilent(c.answer.isEmpty());
            sim.SetAnswer(c.answer);
            item.Line()->FieldByName("QTDE")->SetAsFloat(3);
            if (c.unstable) vcltest::ExpectDialog("Peso não estabilizado!");
            // A failed weighing ends in EAbort, which stops the caller without a message of its
            // own. It is caught here to check the quantity it left behind.
            bool aborted = false;
            try {
                item.PegaPesoBalanca();
            } catch (const rtl::EAbort&) {
                aborted = true;
            }
            EXPECT_EQ(aborted, c.unstable);
            EXPECT_DOUBLE_EQ(item.Line()->FieldByName("QTDE")->AsFloat(), c.qtde);
            EXPECT_EQ(dadosF->RvdBAL1->Model, c.selected);
        }
    });
    f.CadastrarConta1Click(nullptr);
    // The port is closed while the simulator at its other end still exists.
    dadosF->RvdBAL1->SetActive(false);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleItem, ALaundryPieceByTheMetreIsRepeated)
{
    // The business has to be set before the screen and the form are opened, since the extra fields
    // for a laundry depend on it.
    Business("LAVANDERIA");
    st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, STATUS, CODIGO_GRUPO, UNIDADE, "
            "VALOR_FIXO, VL_VENDA) "
            "VALUES (11, 111, 'TAPETE', 'ATIVO', 3, 'M', 'S', 10)");
    TcadVendaF& f = Editing(10, "SAÍDA", "S");
    vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
        EXPECT_TRUE(item.cbMaterial->Visible());
        EXPECT_TRUE(item.btnListaPecas->Visible());
        // Enabled only when the pieces list's own screen is registered (an earlier test of this
        // process may have registered the sales screens).
        EXPECT_EQ(item.btnListaPecas->Enabled(), PrincipalScreens::Available(QStringLiteral("TcadListaPecasF")));
        Choose(item, "TAPETE", 11);
        TDataSet* l = item.Line();
        // A product with the unit M is sold by its size, so the width and height fields appear and
        // the quantity is labelled as a size.
        EXPECT_TRUE(item.suiDBEdit28->Visible());
        EXPECT_EQ(item.lblQuantidade->Caption(), "Tamanho");
        // The quantity is the area, 2 x 1.5 = 3, and the amount follows at 10 a metre: 30.
        l->FieldByName("LARGURA")->SetAsFloat(2);
        l->FieldByName("ALTURA")->SetAsFloat(1.5);
        item.suiDBEdit28Exit(nullptr);
        EXPECT_DOUBLE_EQ(l->FieldByName("QTDE")->AsFloat(), 3);
        EXPECT_DOUBLE_EQ(l->FieldByName("VL_VENDIDO")->AsFloat(), 30);
        // The save asks how many equal pieces there are. An answer of 3 gives three separate lines
        // of 30, 90 in all, and not one line with three times the quantity.
        vcltest::ExpectModal<TcadQtdeTapeteF>([](TcadQtdeTapeteF& d) {
            d.FlatEdit1->SetText("3");
            d.FlatButton2Click(nullptr);
        });
        item.suiButton2Click(nullptr);
    });
    f.CadastrarConta1Click(nullptr);
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 3);
    for (f.tbVendaItem->First(); !f.tbVendaItem->Eof(); f.tbVendaItem->Next()) {
        EXPECT_EQ(f.tbVendaItem->FieldByName("COD_PRODUTO")->AsInteger(), 11);
        EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("VL_VENDIDO")->AsFloat(), 30);
        EXPECT_EQ(f.tbVendaItem->FieldByName("SERVICO")->AsString(), "TAPETE");
    }
    EXPECT_DOUBLE_EQ(f.tbClientes->FieldByName("TOTAL_BRUTO")->AsFloat(), 90);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleItem, HistListsTheCustomersDocuments)
{
    // The history opens through the registered screens, so they must be in place before the button
    // is pressed.
    SalesScreens::RegisterScreens();
    TcadVendaF& f = Editing(10);
    // The flag is set inside the block, so the test fails if the button opens nothing.
    bool shown = false;
    vcltest::ExpectModal<TcadUltimasComprasF>([&](TcadUltimasComprasF& h) {
        shown = true;
        EXPECT_TRUE(h.SalesMode);
        EXPECT_EQ(h.PartyCode, 1);
        EXPECT_EQ(h.chkApenasProduto->Caption(), "Por Venda");
        EXPECT_FALSE(h.chkApenasProduto->Visible());
        EXPECT_TRUE(h.Request().PerDocument);
        EXPECT_FALSE(h.Request().OnlyProduct);
    });
    f.btnHist->OnClick(nullptr);
    EXPECT_TRUE(shown);
    GiveUpHeader(*f.tbClientes);
    // This link is shared by the whole process and is cleared so that it does not carry over into
    // later tests.
    SalesScreens::LastPurchases() = nullptr;
}

// The document's lines as it holds them for the save, each column by name in order of the name:
// a date as <data> (the clock gives some) and the key as <chave> (the generator's).
std::vector<std::string> HeldLines(const SaleDocument::TLinesDraft& draft)
{
    std::vector<std::string> out;
    // The line is taken by value on purpose: it is sorted for the comparison, and the draft must
    // keep its own order.
    for (SaleLines::TColumns line : draft.Lines()) {
        std::sort(line.begin(), line.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList columns;
        for (const auto& [name, value] : line) {
            // These two columns are named outright, so they are masked whatever type their value
            // has; other columns are masked only when they hold a date and time.
            const bool clock = name == QLatin1String("INICIO") || name == QLatin1String("VENDAITEM_DT_LCTO");
            // The null test comes first, so a date or a key that was never filled shows as null
            // and does not hide behind its placeholder.
            const QString text = value.isNull() || !value.isValid()                ? QStringLiteral("null")
                                 : clock || value.typeId() == QMetaType::QDateTime ? QStringLiteral("<data>")
                                 : name == QLatin1String("COD_VENDAITEM")          ? QStringLiteral("<chave>")
                                                                                   : value.toString();
            columns << name + QLatin1Char('=') + text;
        }
        out.push_back(columns.join(QLatin1Char(',')).toStdString());
    }
    return out;
}

// A new line no plan of the line routine prices (a service typed in, a product at cost, a
// purchase's, an imported one): the document holds each column the line's row came to, nothing
// priced again, and the save writes those, with nothing cached on the list.
TEST_F(SaleItem, ANewLineNoPlanPricesIsHeldColumnForColumnAsItsRowCameTo)
{
    // A user with the right that the cost price option asks for. The password is entered in lower
    // case below although the hash is of upper-case text, so the check must not depend on case.
    st.Exec("INSERT INTO USUARIOS (CODIGO, LOGIN, SENHA, STATUS, SUPERVISOR, USUARIOS_MERC_CANCELAR) "
            "VALUES (60, 'GERENTE', ?, 'ATIVO', 'N', 'S')",
            {dbsecurity::HashPassword("SEGREDO")});
    const QString key = "35260312345678000199550010000001231000001231";
    // One staged item for the import case: 4 units, 90 gross, 100 in all and 2 off. Its name
    // differs from the product's, and the line must end up with the product's.
    st.Exec(
        "INSERT INTO CAD_PRECOMPRA (PRECOMPRA_CODIGO, PRECOMPRA_CHAVE, COD_PRODUTO, PRECOMPRA_PRODUTO, "
        "PRECOMPRA_NCM, PRECOMPRA_CFOP, PRECOMPRA_CST, PRECOMPRA_UNIDADE_COMPRA, PRECOMPRA_UNIDADE_VENDA, "
        "PRECOMPRA_QTDECOMPRADA, PRECOMPRA_QTDEVENDA, PRECOMPRA_UNITARIOCOMPRA_BRUTO, PRECOMPRA_TOTALCOMPRA, "
        "PRECOMPRA_DESCONTO, PRECOMPRA_FRETE, PRECOMPRA_PCICMS, PRECOMPRA_BCICMS, PRECOMPRA_VLICMS, "
        "PRECOMPRA_VLIPI) "
        "VALUES (1, ?, 7, 'FONTE XML', '85044010', '1.102', '000', 'CX', 'UN', 1, 4, 90, 100, 2, 0, 12, 90, 10.8, 0)",
        {key});
    // Fills the amounts directly, without the exit handlers, so that the form has no occasion to
    // price the line.
    const auto typed = [](TCadVendaItemF& item, double qtde, double unit) {
        TDataSet* l = item.Line();
        l->FieldByName("QTDE")->SetAsFloat(qtde);
        l->FieldByName("VL_UNIT")->SetAsFloat(unit);
        l->FieldByName("VL_BRUTO")->SetAsFloat(qtde * unit);
        l->FieldByName("VL_VENDIDO")->SetAsFloat(qtde * unit);
    };
    // The expected text lists every column the draft holds, so a column that appears, disappears
    // or changes its value fails the comparison. The products at cost, purchased and imported
    // carry different columns because each takes another way into the document.
    const struct {
        const char* name;
        bool purchase;
        std::function<void(TcadVendaF&)> add;
        std::vector<std::string> held;
    } cases[] = {
        {"a service typed in",
         false,
         [&](TcadVendaF& f) {
             vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
                 TDataSet* l = item.Line();
                 // The kind is written and its change handler called by hand, since setting the
                 // field does not fire the combo box.
                 l->FieldByName("TIPOVENDAITEM")->SetAsString(IR::Kind::Servico);
                 item.suiDBComboBox1Change(nullptr);
                 l->FieldByName("SERVICO")->SetAsString("FORMATAÇÃO");
                 typed(item, 2, 40);
                 item.suiButton2Click(nullptr);
             });
             f.CadastrarConta1Click(nullptr);
         },
         {"BC_ICMS=0,BC_ICMS_ST=0,COD_CFOP=5.102,COD_VENDAITEM=<chave>,COMISSAO=0,DESCONTO=0,"
          "INICIO=<data>,JUROS=0,LADO=NENHUM,NOTA_FISCAL=21,ORIGEM_CST=0,PC_COMISSAO=0,"
          "PC_COMISSAO_BONUS=0,PC_ICMS=0,PC_IPI=0,QTDE=2,QTDE_PESSOAS=1,SERVICO=FORMATAÇÃO,"
          "TIPOVENDAITEM=SERVIÇO,UNIDADE=UN,VENDAITEM_DT_LCTO=<data>,VL_BRUTO=80,"
          "VL_COMISSAO_BONUS=0,VL_FRETE=0,VL_ICMS=0,VL_ICMS_SUBST=0,VL_IPI=0,VL_OUTRAS_DESP=0,"
          "VL_SEGURO=0,VL_UNIT=40,VL_VENDIDO=80"}},
        {"a product at cost",
         false,
         [&](TcadVendaF& f) {
             vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
                 // Ticking the box asks for the password at once, so the input is prepared before
                 // it. From then on product 1 goes in at its cost of 4 and not at its price of 10:
                 // 3 x 4 = 12.
                 vcltest::ExpectInput("Senha Master", "segredo");
                 item.chkApto->SetChecked(true);
                 ASSERT_TRUE(item.chkApto->Checked());
                 Choose(item, "CABO USB", 1);
                 item.Line()->FieldByName("QTDE")->SetAsFloat(3);
                 item.suiDBEdit3Exit(nullptr);
                 item.suiButton2Click(nullptr);
             });
             f.CadastrarConta1Click(nullptr);
         },
         {"BC_ICMS=0,BC_ICMS_ST=0,CODIGO=101,COD_BARRAS=7891000000011,COD_CFOP=5.102,"
          "COD_PRODUTO=1,COD_VENDAITEM=<chave>,COMISSAO=0,CST=102,DESCONTO=0,INICIO=<data>,"
          "JUROS=0,LADO=NENHUM,NCM=85444200,NOTA_FISCAL=22,ORIGEM_CST=0,PC_COMISSAO=0,"
          "PC_COMISSAO_BONUS=0,PC_ICMS=0,PC_IPI=0,PROD_TIPOITEM=MERCADORIA PARA REVENDA,QTDE=3,"
          "QTDE_COMPRA=1,QTDE_PESSOAS=1,QT_ESTOQUE=5,SERVICO=CABO USB 2M,TIPOVENDAITEM=PRODUTO,"
          "UNIDADE=UN,VENDAITEM_DT_LCTO=<data>,VL_BRUTO=12,VL_COMISSAO_BONUS=0,VL_CUSTO=4,"
          "VL_FRETE=0,VL_ICMS=0,VL_ICMS_SUBST=0,VL_IPI=0,VL_OUTRAS_DESP=0,VL_SEGURO=0,"
          "VL_UNIT=4,VL_VENDIDO=12"}},
        {"a purchase's product",
         true,
         [&](TcadVendaF& f) {
             vcltest::ExpectModal<TCadVendaItemF>([&](TCadVendaItemF& item) {
                 Choose(item, "FONTE", 7);
                 TDataSet* l = item.Line();
                 // The quantity is written without the exit handler, so the gross stays at 12, the
                 // product's cost for one unit. The draft must hold the row as it is and not work
                 // out 120.
                 l->FieldByName("QTDE")->SetAsFloat(10);
                 l->FieldByName("QTDE_COMPRA")->SetAsFloat(2);
                 l->FieldByName("UNIDADE_COMPRA")->SetAsString("CX");
                 item.suiButton2Click(nullptr);
             });
             f.CadastrarConta1Click(nullptr);
         },
         {"BC_ICMS=0,BC_ICMS_ST=0,CODIGO=5,COD_BARRAS=5000,COD_CFOP=1.102,COD_PRODUTO=7,"
          "COD_VENDAITEM=<chave>,COMISSAO=0,CST=090,DESCONTO=0,INICIO=<data>,JUROS=0,"
          "LADO=NENHUM,NOTA_FISCAL=23,ORIGEM_CST=0,PC_COMISSAO=0,PC_COMISSAO_BONUS=0,PC_ICMS=0,"
          "PC_IPI=0,QTDE=10,QTDE_COMPRA=2,QTDE_PESSOAS=1,SERVICO=FONTE 5V,"
          "TIPOVENDAITEM=PRODUTO,UNIDADE=UN,UNIDADE_COMPRA=CX,VENDAITEM_DT_LCTO=<data>,"
          "VL_BRUTO=12,VL_COMISSAO_BONUS=0,VL_CUSTO=12,VL_FRETE=0,VL_ICMS=0,VL_ICMS_SUBST=0,"
          "VL_IPI=0,VL_OUTRAS_DESP=0,VL_SEGURO=0,VL_UNIT=12,VL_VENDIDO=12"}},
        {"an imported item",
         true,
         [&](TcadVendaF& f) {
             // The import bypasses the form, which is why its line has no INICIO or
             // VENDAITEM_DT_LCTO. The figures come from the staged row: 90 / 4 = 22.5 a unit, 100
             // / 4 = 25 in cost and 90 - 2 = 88 net.
             ImportaItens::TNFe nfe;
             nfe.Chave = "NFe" + key;
             nfe.Numero = 1231;
             nfe.Emissao = rtl::QDateTimeToDateTime(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
             nfe.Fornecedor = 1;
             // The callback does nothing but has to be set, as calling an empty std::function
             // throws.
             nfe.Progresso = [](bool, int, int) {};
             nfe.Hoje = QDate(2026, 3, 20);
             f.ImportaItens(nfe);
             EXPECT_FALSE(nfe.Recusada);
         },
         {"BC_ICMS=90,BC_ICMS_ST=0,COD_CFOP=1.102,COD_PRODUTO=7,COD_VENDAITEM=<chave>,"
          "COMISSAO=0,CST=000,DESCONTO=2,NOTA_FISCAL=24,ORIGEM_CST=0,PC_COMISSAO=0,"
          "PC_COMISSAO_BONUS=0,PC_ICMS=12,PC_ICMS_ST=0,PC_IPI=0,QTDE=4,QTDE_COMPRA=1,"
          "QTDE_PESSOAS=1,SERVICO=FONTE 5V,TIPOVENDAITEM=PRODUTO,UNIDADE=UN,UNIDADE_COMPRA=CX,"
          "VL_BRUTO=90,VL_COMISSAO_BONUS=0,VL_CUSTO=25,VL_FRETE=0,VL_ICMS=10.8,VL_ICMS_SUBST=0,"
          "VL_IPI=0,VL_OUTRAS_DESP=0,VL_SEGURO=0,VL_UNIT=22.5,VL_VENDIDO=88"}},
    };
    // The documents are numbered 21 to 24 in the order of the table, and these numbers stand in
    // the expected NOTA_FISCAL values. A case added in between would shift those after it.
    int document = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the screen opens and taken back at the end of the round, because the next
        // case may be a sale.
        main->PurchaseMode = c.purchase;
        TcadVendaF& f = Editing(++document, c.purchase ? "ENTRADA" : "SAÍDA");
        c.add(f);
        // The draft must hold exactly these lines, all of them new, while the list shows as many
        // and has no update of its own waiting.
        EXPECT_EQ(HeldLines(f.Linhas), c.held);
        EXPECT_EQ(f.Linhas.NewLines().size(), qsizetype(c.held.size()));
        EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
        EXPECT_EQ(f.tbVendaItem->RecordCount(), int(c.held.size()));
        GiveUpHeader(*f.tbClientes);
        f.tbVendaItem->CancelUpdates();
        screen.reset();
        main->PurchaseMode = false;
    }
}

} // namespace
