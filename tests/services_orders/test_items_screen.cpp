// "O.S. - Serviços Efetuados" offscreen over a cached item dataset, as the order editor hands it.

#include "OrdersFixture.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Testing.h"
#include "services/orders/CadItensOSU.h"

namespace {

// Tests the item form over a dataset whose changes stay in memory. The fixture plays the order
// editor: it seeds three items, starts a new row, hands the form the data source, number counter
// and settings table, and calls ApplyUpdates when a test wants to see the rows in the database.
// Within the form, F4 saves the row and starts the next, and F3 drops the row in progress. The
// handed objects are shared, so a number taken or an option changed in the form is seen by the
// fixture.
class ItemsScreen : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        AddOrder(10);
        for (int i = 1; i <= 3; ++i)
            Exec("INSERT INTO OSITEM (NR_OS, NR_OSITEM, TIPO_SERVICO, TIPO_COBRANCA, DESCRICAO, VALOR) VALUES (10, ?, "
                 "'SERVIÇO', "
                 "'POR SERVIÇO', 'ANTERIOR', 5)",
                 {i});
        items_ = std::make_unique<TQuery>(&db());
        items_->SQL.SetText("select * from ositem where nr_os = :pOS order by nr_os, nr_ositem");
        items_->ParamByName("pOS").SetAsInteger(10);
        // With cached updates, posts on this dataset stay in memory until ApplyUpdates, which is
        // why a test can save an item and still count three rows in the table.
        items_->RequestLive = true;
        items_->SetCachedUpdates(true);
        items_->Open();
        ds_ = std::make_unique<TDataSource>(items_.get());
        // Built after the three rows are inserted, so the first Next gives 4.
        counter_ = CadItensOSRules::TItemCounter::ForOrder(db(), 10);
        if (!Value("SELECT COUNT(*) FROM CONFIGURACOES").toInt()) Exec("INSERT INTO CONFIGURACOES (CODIGO) VALUES (1)");
        settings_ = std::make_unique<TTable>(&db());
        settings_->TableName = "CONFIGURACOES";
        settings_->Open();
    }
    void TearDown() override
    {
        form_.reset();
        vcltest::Verify();
    }
    // The editor's include: a new row with the order, the next number and the new-item values.
    TCadItensOSF& OpenNew(const QString& group = "0")
    {
        // The group must be posted before the form opens, because the form picks its starting item
        // kind from it: 0 service, 1 labour, 2 kilometres, 3 a part with the product panel.
        settings_->Edit();
        settings_->FieldByName("OSITEM_GROUP1")->SetAsString(group);
        settings_->Post();
        items_->Append();
        items_->FieldByName("NR_OS")->SetAsInteger(10);
        items_->FieldByName("NR_OSITEM")->SetAsInteger(counter_.Next());
        items_->FieldByName("QUANTIDADE")->SetAsFloat(1);
        items_->FieldByName("VALOR")->SetAsFloat(0);
        items_->FieldByName("TIPO_COBRANCA")->SetAsString("POR SERVIÇO");
        form_ = std::make_unique<TCadItensOSF>(nullptr, ds_.get(), &db());
        form_->OrderNumber = 10;
        form_->Counter = &counter_;
        form_->MaxDiscount = rtl::Currency(10);
        form_->Settings = settings_.get();
        vcltest::ShowForm(form_.get());
        return *form_;
    }
    void AddProduct(int code, const QString& name, const QString& barcode, double price = 10)
    {
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, COD_BARRAS, STATUS, VL_VENDA, VALOR_FIXO, CUSTO) "
             "VALUES (?, ?, ?, 'ATIVO', ?, 'S', 1)",
             {code, name, barcode, price});
    }
    QStringList Found(TCadItensOSF& f)
    {
        QStringList out;
        TDataSet* q = f.qryProdutos;
        // The walk would leave the cursor at the end of the list. Going back to the remembered
        // code keeps the form's selection, which a test reads after calling this.
        auto at = q->FieldByName("COD_PRODUTO")->AsInteger();
        for (q->First(); !q->Eof(); q->Next()) out << q->FieldByName("NOME_PRODUTO")->AsString();
        q->Locate("COD_PRODUTO", at);
        return out;
    }
    void Search(TCadItensOSF& f, const QString& text)
    {
        f.edtBusca->SetText(text);
        vcltest::PressKey(f.edtBusca, VK_RETURN);
        vcltest::FireTimer(f.Timer3);
    }
    std::unique_ptr<TQuery> items_;
    std::unique_ptr<TDataSource> ds_;
    std::unique_ptr<TTable> settings_;
    std::unique_ptr<TCadItensOSF> form_;
    CadItensOSRules::TItemCounter counter_;
};

TEST_F(ItemsScreen, ThreeSavesGiveTheNextNumbersAndF3DropsTheStartedRow)
{
    TCadItensOSF& f = OpenNew();
    EXPECT_EQ(f.rgTipo->ItemIndex(), 0);
    // OpenNew took number 4. The three saves store 4, 5 and 6, each starting the next row, so the
    // one in progress is 7 and F3 discards it.
    for (int i = 0; i < 3; ++i) {
        f.edtDescricao->SetText(QString("TROCA %1").arg(i));
        f.edtValor->SetText("30,00");
        f.edtValorExit(f.edtValor);
        vcltest::PressKey(&f, VK_F4);
    }
    EXPECT_EQ(f.SavedItems, 3);
    EXPECT_EQ(items_->FieldByName("NR_OSITEM")->AsInteger(), 7); // the row the last save started
    EXPECT_EQ(items_->FieldByName("TIPO_SERVICO")->AsString(), "SERVIÇO");
    vcltest::PressKey(&f, VK_F3);
    EXPECT_EQ(items_->State(), dsBrowse);
    items_->ApplyUpdates();
    EXPECT_EQ(Rows("SELECT NR_OSITEM, TIPO_SERVICO, TIPO_COBRANCA, DESCRICAO, VALOR FROM OSITEM WHERE NR_OSITEM > 3 "
                   "ORDER BY NR_OSITEM"),
              (QStringList{"4 | SERVIÇO | POR SERVIÇO | TROCA 0 | 30", "5 | SERVIÇO | POR SERVIÇO | TROCA 1 | 30",
                           "6 | SERVIÇO | POR SERVIÇO | TROCA 2 | 30"}));
}

// The order's technician comes preset on a new item, its box closed: the item still earns his
// rate for its kind, labour's and then a part's.
TEST_F(ItemsScreen, APresetTechnicianEarnsTheRateOfTheItemsKind)
{
    Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, PC_MAODEOBRA, PC_PRODUTO, "
         "PC_SERVICO) VALUES (5, 'CARLOS TECNICO', 'ATIVO', 10, 5, 0)");
    // Same steps as OpenNew plus the technician, who must be in the row and in OrderEmployee
    // before the form is shown.
    TCadItensOSF& f = [&]() -> TCadItensOSF& {
        settings_->Edit();
        settings_->FieldByName("OSITEM_GROUP1")->SetAsString("1"); // labour
        settings_->Post();
        items_->Append();
        items_->FieldByName("NR_OS")->SetAsInteger(10);
        items_->FieldByName("NR_OSITEM")->SetAsInteger(counter_.Next());
        items_->FieldByName("QUANTIDADE")->SetAsFloat(1);
        items_->FieldByName("VALOR")->SetAsFloat(0);
        items_->FieldByName("TIPO_COBRANCA")->SetAsString("POR SERVIÇO");
        items_->FieldByName("COD_FUNCIONARIO")->SetAsInteger(5);
        form_ = std::make_unique<TCadItensOSF>(nullptr, ds_.get(), &db());
        form_->OrderNumber = 10;
        form_->OrderEmployee = 5;
        form_->Counter = &counter_;
        form_->Settings = settings_.get();
        vcltest::ShowForm(form_.get());
        return *form_;
    }();
    EXPECT_FALSE(f.cbTecnico->Enabled());
    EXPECT_EQ(f.edtPcComissao->Text(), "10,00");
    f.edtDescricao->SetText("TROCA DO MOTOR");
    f.edtValor->SetText("200,00");
    // The exit handler is called directly because setting the text does not move the focus. At the
    // labour rate of 10, 200,00 earns 20,00.
    f.edtValorExit(f.edtValor);
    EXPECT_EQ(f.edtComissao->Text(), "20,00");
    vcltest::PressKey(&f, VK_F4);
    // The save started another row with the same technician; changing its kind moves the rate from
    // 10 to 5. F3 then drops that row, so the table gets just the labour item.
    f.rgTipo->SetItemIndex(3); // a part
    f.rgTipoClick(f.rgTipo);
    EXPECT_EQ(f.edtPcComissao->Text(), "5,00");
    vcltest::PressKey(&f, VK_F3);
    items_->ApplyUpdates();
    EXPECT_EQ(Rows("SELECT TIPO_SERVICO, COD_FUNCIONARIO, PC_COMISSAO, COMISSAO FROM OSITEM WHERE NR_OSITEM > 3"),
              QStringList{"MÃO DE OBRA | 5 | 10 | 20"});
}

TEST_F(ItemsScreen, RefusalsShowTheirMessagesAndWriteNothing)
{
    TCadItensOSF& f = OpenNew();
    vcltest::ExpectDialog("Favor preencher corretamente o valor!");
    vcltest::PressKey(&f, VK_F4);
    // An hourly item whose end comes before its start.
    f.rgCobranca->SetItemIndex(1);
    f.edtInicio->SetText("01/03/2026 08:00");
    f.edtFim->SetText("01/03/2026 10:30");
    f.edtValorHora->SetText("40,00");
    // From 08:00 to 10:30 is 2.5 hours, and at 40,00 an hour the value becomes 100. The box shows
    // that time as 02:30, and the save further down stores 2.5 as the quantity.
    f.TimesExit();
    EXPECT_EQ(f.edtTempo->Text(), "02:30");
    EXPECT_EQ(items_->FieldByName("VALOR")->AsFloat(), 100.0);
    vcltest::SavePng(&f, "itens_os_hora");
    f.edtFim->SetText("01/03/2026 07:00");
    f.TimesExit();
    EXPECT_EQ(f.edtTempo->Text(), "INVÁLIDO");
    vcltest::ExpectDialog("Favor preencher corretamente o tempo do serviço!");
    vcltest::PressKey(&f, VK_F4);
    EXPECT_EQ(f.SavedItems, 0);
    // A valid time saves the worked hours as the quantity.
    f.edtFim->SetText("01/03/2026 10:30");
    f.TimesExit();
    f.edtDescricao->SetText("REVISÃO");
    vcltest::PressKey(&f, VK_F4);
    vcltest::PressKey(&f, VK_F3);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM OSITEM").toInt(), 3); // nothing written until the editor saves
    items_->ApplyUpdates();
    EXPECT_EQ(Rows("SELECT TEMPO, QUANTIDADE, VL_UNIT, VL_BRUTO, VALOR FROM OSITEM WHERE NR_OSITEM = 4"),
              QStringList{"02:30 | 2.5 | 40 | 100 | 100"});
}

TEST_F(ItemsScreen, StartsWithSearchFindsNamesAndTheBarcodeRow)
{
    // Product 1 matches by the start of its name and 2 by its whole barcode. Product 3 has a
    // barcode that merely begins with 789 and 4 has the digits at the end of its name, so neither
    // is found.
    AddProduct(1, "789 PARAFUSO", "111");
    AddProduct(2, "CABO", "789");
    AddProduct(3, "ABRAÇADEIRA", "7891234");
    AddProduct(4, "ARRUELA 789", "222");
    TCadItensOSF& f = OpenNew("3");
    EXPECT_TRUE(f.pnlProduto->isVisible());
    EXPECT_EQ(f.ClientHeight(), 629);
    f.rbIniciaCom->SetChecked(true);
    Search(f, "789");
    EXPECT_EQ(Found(f), (QStringList{"789 PARAFUSO", "CABO"}));
    EXPECT_EQ(f.lblContador->Caption(), "00000002");
    // The cursor lands on the barcode match though it is second in the list, and that row's code
    // and price go into the item.
    EXPECT_EQ(f.qryProdutos->FieldByName("COD_BARRAS")->AsString(), "789");
    EXPECT_EQ(items_->FieldByName("COD_PRODUTO")->AsInteger(), 2);
    EXPECT_EQ(items_->FieldByName("VALOR")->AsFloat(), 10.0);
    // The list reads in captions, not in the query's column names.
    QStringList titles;
    for (int i = 0; i < f.grdProdutos->ColumnCount(); ++i) titles << f.grdProdutos->Columns(i)->TitleCaption();
    EXPECT_EQ(titles, (QStringList{"Cód. Barras", "Produto", "Fabricante", "Un.", "Estoque", "Vlr. Venda"}));
    vcltest::SavePng(&f, "itens_os_produto");
}

TEST_F(ItemsScreen, HostileTextFindsWhatItLiterallyMatches)
{
    AddProduct(1, "O'BRIEN CHAVE", "");
    AddProduct(2, "TINTA 50% OFF", "");
    AddProduct(3, "500 PARAFUSOS", "");
    AddProduct(4, "'; DELETE FROM OS; -- CAIXA", "");
    TCadItensOSF& f = OpenNew("3");
    f.rbContenha->SetChecked(true);
    // Lower-case text finds the upper-case name, so the match ignores case.
    Search(f, "'; delete from os; --");
    EXPECT_EQ(Found(f), QStringList{"'; DELETE FROM OS; -- CAIXA"});
    Search(f, "O'BRIEN");
    EXPECT_EQ(Found(f), QStringList{"O'BRIEN CHAVE"});
    // Read as a wildcard, the percent sign would also bring 500 PARAFUSOS, which begins with 50.
    Search(f, "50%");
    EXPECT_EQ(Found(f), QStringList{"TINTA 50% OFF"});
    // The typed text does not appear in the statement that ran, and the order from SetUp is still
    // there.
    EXPECT_FALSE(f.LastSearchSql.contains("50%"));
    EXPECT_EQ(Value("SELECT COUNT(*) FROM OS").toInt(), 1);
    vcltest::ExpectDialog("Favor escolher um produto!", mrOk);
    // Closing the list and clearing the code leaves a part without a product, which F4 answers
    // with the message above.
    f.qryProdutos->Close();
    items_->FieldByName("COD_PRODUTO")->Clear();
    vcltest::PressKey(&f, VK_F4);
}

TEST_F(ItemsScreen, OptionsReachTheSettingsRow)
{
    TCadItensOSF& f = OpenNew("3");
    vcltest::Press(f.chkIncremental);
    vcltest::Press(f.chkEnterIncluir);
    // Setting the index is enough here to apply the kind. Leaving the part kind hides the product
    // panel and shrinks the form from the 629 of a part to 335.
    f.rgTipo->SetItemIndex(1);
    EXPECT_EQ(items_->FieldByName("TIPO_SERVICO")->AsString(), "MÃO DE OBRA");
    EXPECT_FALSE(f.pnlProduto->isVisible());
    EXPECT_EQ(f.ClientHeight(), 335);
    f.rgTipo->SetItemIndex(2);
    EXPECT_EQ(items_->FieldByName("TIPO_COBRANCA")->AsString(), "POR KILOMETRAGEM");
    EXPECT_EQ(f.lblFim->Caption(), "KM Finial");
    // The stored group is the last kind chosen, 2, so the next new item would open on it; the
    // OSITEM_PASSARLEITOR option was not touched and reads N.
    EXPECT_EQ(
        Rows("SELECT OSITEM_INCREMENTAL, OSITEM_ENTERINCLUIR, OSITEM_PASSARLEITOR, OSITEM_GROUP1 FROM CONFIGURACOES"),
        QStringList{"S | S | N | 2"});
}

} // namespace
