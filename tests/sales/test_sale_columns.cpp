// The tab "Colunas" of a hardware store's document: the columns' total, their exclusion, and
// "Lançar Colunas no pedido" turning the rod and stirrup rows into one line per product, in the
// cache like lines typed by hand.

#include "SalesFixture.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaColeta.h"
#include "sales/CadVendaColunasRules.h"
#include "sales/CadVendaConjuntos.h"
#include "sales/SaleScreen.h"

#include <set>

namespace {

namespace CR = ColunasRules;

// The measure texts and the grouping are checked as plain functions, without database or screen.
TEST(ColumnRules, TextsOfTheMeasures)
{
    // The bars are metres divided by the bar's length: 30 / 12 gives "2,500", while 24 / 12 is
    // whole and prints "2". A length of 0 drops the part about bars, which also avoids dividing by
    // it, and 0 metres give no text at all.
    const struct {
        bool stirrup;
        double metres, bar;
        const char* text;
    } cases[] = {
        {false, 30, 12, " - (30 METROS) - 2,500 BARRAS"},
        {false, 24, 12, " - (24 METROS) - 2 BARRAS"},
        {false, 8, 0, " - (8 METROS)"},
        {false, 0, 12, ""},
        {true, 14, 0, " - 14 METROS ESTRIBO"},
        {true, 14.5, 6, " - (14,5 METROS ESTRIBO) - 2,417 BARRAS"},
        {true, 0, 6, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.stirrup ? CR::MedidasEstribo(c.metres, c.bar) : CR::MedidasVergalhao(c.metres, c.bar),
                  QString::fromUtf8(c.text));
    }
    // Consecutive rows of a product are one line; a group of 0 kg is priced 0.
    const std::vector<CR::TSlot> rows = {{1, "VERGALHÃO 8MM", 12, 7.404, 12, 40.72},
                                         {1, "VERGALHÃO 8MM", 12, 11.106, 18, 61.08},
                                         {2, "VERGALHÃO 5MM", 0, 0, 8, 0}};
    // The first two rows join: 7.404 + 11.106 = 18.51 kg, 40.72 + 61.08 = 101.80 and 12 + 18 = 30
    // metres.
    const auto lines = CR::Agrupa(rows, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Produto, 1);
    EXPECT_DOUBLE_EQ(lines[0].Qtde, 18.51);
    // A raw Currency counts ten-thousandths, so 1018000 is 101.80. The unit price is 101.80 /
    // 18.51 = 5.4997, rounded to the four places it can hold.
    EXPECT_EQ(lines[0].Valor, rtl::Currency::FromRaw(1018000));
    EXPECT_EQ(lines[0].VlUnit, rtl::Currency::FromRaw(54997));
    EXPECT_EQ(lines[0].Servico, QStringLiteral("VERGALHÃO 8MM - (30 METROS) - 2,500 BARRAS"));
    EXPECT_EQ(lines[1].VlUnit, 0);
    EXPECT_EQ(lines[1].Servico, QStringLiteral("VERGALHÃO 5MM - (8 METROS)"));
}

// Each test gets a hardware store with five products and the quote 10, which already has one line
// typed by hand. Altered opens that quote for change, Column stores columns in its cache and Lines
// reads the items back.
class SaleColumns : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        Business("FERRAGENS");
        st.Exec("UPDATE EMPRESA SET CRT = '3'");
        // The company is read again after the UPDATE, so that the data module works with the new
        // CRT.
        dadosF->qryEmpresa->Close();
        dadosF->PositionEmpresa();
        // The weight per metre turns metres into the quantity sold: 12 m of product 1 are 12 x
        // 0.617 = 7.404 kg. A bar of 0, as in products 2 and 4, leaves the bars out of the text.
        auto product = [this](int code, const char* name, double kgPerMetre, double cost, double bar) {
            st.Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, STATUS, QT_UND, CUSTO, TAM_BARRA) "
                    "VALUES (?, ?, 'ATIVO', ?, ?, ?)",
                    {code, QString::fromUtf8(name), kgPerMetre, cost, bar});
        };
        product(1, "VERGALHÃO 8MM", 0.617, 5, 12);
        product(2, "VERGALHÃO 5MM", 0.154, 4, 0);
        product(3, "VERGALHÃO 10MM", 1, 1, 12);
        product(4, "ESTRIBO 4.2", 0.154, 4, 0);
        product(5, "ESTRIBO 5.0", 0.2, 4, 6);
        Document(10, "ORÇAMENTO");
        // The key comes from the generator, so that keys drawn from it later cannot repeat that of
        // the typed line.
        key = st.Value("SELECT GEN_ID(GEN_VENDAITEM_ID, 1) FROM RDB$DATABASE").toInt();
        // COLUNA is not filled, which sets this line apart from those made out of columns and lets
        // it survive each run.
        st.Exec(
            "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, SERVICO, TIPOVENDAITEM, COD_PRODUTO, QTDE, VL_UNIT, "
            "VL_BRUTO, VL_VENDIDO) VALUES (10, ?, 'ARAME', 'PRODUTO', 3, 1, 5, 5, 5)",
            {key});
    }
    // The request must be on the main form before the screen is shown, because showing it is what
    // opens document 10. The columns' table may still be closed after that, so it is opened here.
    TcadVendaF& Altered()
    {
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = 10;
        vcltest::ShowForm(&f);
        f.btnAlterarClick(nullptr);
        EXPECT_TRUE(f.HeaderEditing());
        if (!f.tbColunas->Active()) f.tbColunas->Open();
        return f;
    }
    // A column as the calculator stores it through the screen: slot assignments as "COLUMN=value"
    // pairs. `alter`: the current column changed instead of a new one.
    void Column(TcadVendaF& f, const QString& description, double markup,
                std::initializer_list<std::pair<const char*, int>> rows, double value = 0, bool alter = false)
    {
        // This tells StoreColumn whether to add a column or to change one, so it is set first.
        // With alter the target is the table's current row, and the caller must have located it.
        f.ColunaEmEdicao = alter ? CadVendaDetalhes::TEmEdicao{false, CadVendaDetalhes::Atual(*f.tbColunas)}
                                 : CadVendaConjuntos::NovaColuna(10, f.MaiorColuna);
        // Slots that a caller does not name are not sent at all.
        std::vector<std::pair<QString, QVariant>> values{
            {"COLUNAS_DESCRICAO", description}, {"COLUNAS_MARKUP", markup}, {"COLUNAS_VALOR", value}};
        for (const auto& [column, v] : rows) values.emplace_back(QLatin1String(column), v);
        SaleScreen::Of(&f)->StoreColumn(values);
    }
    // One item as the screen's cache holds it; kind is its COLUNA mark, "S" on a line made from
    // columns.
    struct TLine {
        int key, product;
        double qtde, unit, value;
        QString text, kind;
    };
    // Reading moves the items' cursor to the end, so a test that needs a certain row must locate
    // it afterwards.
    std::vector<TLine> Lines(TcadVendaF& f)
    {
        std::vector<TLine> out;
        TDataSet* l = f.tbVendaItem;
        for (l->First(); !l->Eof(); l->Next())
            out.push_back({l->FieldByName("COD_VENDAITEM")->AsInteger(), l->FieldByName("COD_PRODUTO")->AsInteger(),
                           l->FieldByName("QTDE")->AsFloat(), l->FieldByName("VL_UNIT")->AsFloat(),
                           l->FieldByName("VL_VENDIDO")->AsFloat(), l->FieldByName("SERVICO")->AsString(),
                           l->FieldByName("COLUNA")->AsString()});
        return out;
    }
    int key = 0;
};

// P1 has 300 cm x 4 legs = 12 m of product 1, and P2 has 300 x 6 = 18 m, so both columns must meet
// in one line of 30 m. Rod 2 has 290 x 3 = 8.70 m, which weigh 1.3398 kg although the text shows 8
// metres.
TEST_F(SaleColumns, ColumnsBecomeOneLinePerProductAndASecondRunReplacesOnlyThoseLines)
{
    TcadVendaF& f = Altered();
    Column(f, "P1", 10,
           {{"VERGALHAO01", 1},
            {"COLUNAS_CM01V", 300},
            {"COLUNAS_PERNAS01V", 4},
            {"VERGALHAO02", 2},
            {"COLUNAS_CM02V", 290},
            {"COLUNAS_PERNAS02V", 3},
            {"ESTRIBO01", 4},
            {"COLUNAS_LADO01_1", 15},
            {"COLUNAS_LADO01_2", 15},
            {"COLUNAS_LADO01_3", 15},
            {"COLUNAS_LADO01_4", 15},
            {"COLUNAS_CM01E", 300},
            {"COLUNAS_DIST01E", 15},
            {"ESTRIBO02", 5},
            {"COLUNAS_CM02E", 300},
            {"COLUNAS_DIST02E", 0}},
           150);
    Column(f, "P2", 10, {{"VERGALHAO01", 1}, {"COLUNAS_CM01V", 300}, {"COLUNAS_PERNAS01V", 6}}, 61.08);
    // The total adds the stored values, 150 + 61.08, and does not price the rods again.
    EXPECT_EQ(f.lblTotalColunas->Caption(), "Total: 211,08");
    // The answer is queued before the call, since LancarColunas asks its question while it runs.
    vcltest::ExpectDialog("LANÇAR AS COLUNAS NO PEDIDO", mrYes);
    f.LancarColunas(nullptr);
    EXPECT_EQ(f.suiPageControl1->ActivePage(), f.tsItens);
    EXPECT_FALSE(f.ItemEmEdicao);
    // Nothing reached the database: the columns and the lines wait for the save.
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COLUNAS").toInt(), 0);
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM VENDAITEM").toInt(), 1);
    EXPECT_TRUE(f.Rascunhos.De(f.tbColunas)->Pending());
    auto lines = Lines(f);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "ARAME");
    // The value is weight x cost plus the 10% markup: 14 m of product 4 are 2.156 kg, and 2.156 x
    // 4 x 1.1 gives 9.49. The unit price is then 9.49 / 2.156 = 4.4017. Product 5 has a spacing of
    // 0, so its line has no quantity, price or measure.
    const struct {
        int product;
        double qtde, unit, value;
        const char* text;
    } expected[] = {
        {1, 18.51, 5.4997, 101.8, "VERGALHÃO 8MM - (30 METROS) - 2,500 BARRAS"},
        {2, 1.3398, 4.4036, 5.9, "VERGALHÃO 5MM - (8 METROS)"},
        {4, 2.156, 4.4017, 9.49, "ESTRIBO 4.2 - 14 METROS ESTRIBO"},
        {5, 0, 0, 0, "ESTRIBO 5.0"},
    };
    // The set starts with the typed line's key, so a new line that reused it would fail to insert.
    std::set<int> keys{key};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        // Index 0 is the typed line, hence the shift by one.
        const TLine& l = lines[i + 1];
        EXPECT_EQ(l.product, expected[i].product);
        EXPECT_NEAR(l.qtde, expected[i].qtde, 1e-9);
        EXPECT_NEAR(l.unit, expected[i].unit, 1e-9);
        EXPECT_NEAR(l.value, expected[i].value, 1e-9);
        EXPECT_EQ(l.text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(l.kind, "S");
        EXPECT_TRUE(keys.insert(l.key).second) << l.key;
    }
    // The second run after a change: the column lines replaced, the typed line kept, new keys.
    ASSERT_TRUE(f.tbColunas->Locate("COLUNAS_DESCRICAO", "P2"));
    // P2 moves to product 3 with 600 cm x 4 = 24 m, two bars of 12. Product 1 keeps just the 12 m
    // of P1, one bar, and the document has six lines: the typed one and five products.
    Column(f, "P2", 10, {{"VERGALHAO01", 3}, {"COLUNAS_CM01V", 600}, {"COLUNAS_PERNAS01V", 4}}, 61.08, true);
    vcltest::ExpectDialog("LANÇAR AS COLUNAS NO PEDIDO", mrYes);
    f.LancarColunas(nullptr);
    lines = Lines(f);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, "ARAME");
    QStringList texts;
    for (const TLine& l : lines) {
        texts << l.text;
        // The set still has the keys of the first run, so lines of the second run must have
        // others. The typed line is the one allowed to keep its key.
        EXPECT_TRUE(keys.insert(l.key).second || l.key == key) << l.key;
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("VERGALHÃO 10MM - (24 METROS) - 2 BARRAS")))
        << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("VERGALHÃO 8MM - (12 METROS) - 1 BARRAS")));
    // "Não" leaves everything.
    vcltest::ExpectDialog("LANÇAR AS COLUNAS NO PEDIDO", mrNo);
    f.LancarColunas(nullptr);
    EXPECT_EQ(Lines(f).size(), 6u);
}

// The routines under the tab, on rows of their own: the total keeps the current column, and the
// weighing of the document's rows leaves no row in the database and the rows as they were, so that
// it can run again.
TEST_F(SaleColumns, CachedColumnsAddUpInPlaceAndWeighWithoutBeingWritten)
{
    TTable columns(dadosF->Dados);
    columns.TableName = "CAD_COLUNAS";
    columns.IndexFieldNames = "NOTA_FISCAL;COLUNAS_DESCRICAO";
    // With cached updates a Post stays in memory, which is what lets the test ask for an empty
    // CAD_COLUNAS below.
    columns.SetCachedUpdates(true);
    // A closed table and an open one without rows both add up to 0.
    EXPECT_EQ(CadVendaColeta::TotalDasColunas(&columns), 0);
    columns.Open();
    EXPECT_EQ(CadVendaColeta::TotalDasColunas(&columns), 0);
    const struct {
        const char* description;
        int legs;
        double value;
    } rows[] = {{"P1", 4, 150}, {"P2", 6, 61.08}};
    // The same two rows are kept twice: in this draft for the weighing, and in the table for the
    // total.
    SaleDocument::TRowsDraft held;
    for (const auto& r : rows) {
        // The position in the array gives the codes 1 and 2.
        held.Add({{"NOTA_FISCAL", 10},
                  {"COLUNAS_CODIGO", int(&r - rows) + 1},
                  {"COLUNAS_DESCRICAO", r.description},
                  {"COLUNAS_MARKUP", 10.0},
                  {"COLUNAS_VALOR", r.value},
                  {"VERGALHAO01", 1},
                  {"COLUNAS_CM01V", 300},
                  {"COLUNAS_PERNAS01V", r.legs}});
        columns.Append();
        columns.FieldByName("NOTA_FISCAL")->SetAsInteger(10);
        columns.FieldByName("COLUNAS_CODIGO")->SetAsInteger(int(&r - rows) + 1);
        columns.FieldByName("COLUNAS_DESCRICAO")->SetAsString(r.description);
        columns.FieldByName("COLUNAS_MARKUP")->SetAsFloat(10);
        columns.FieldByName("COLUNAS_VALOR")->SetAsFloat(r.value);
        columns.FieldByName("VERGALHAO01")->SetAsInteger(1);
        columns.FieldByName("COLUNAS_CM01V")->SetAsInteger(300);
        columns.FieldByName("COLUNAS_PERNAS01V")->SetAsInteger(r.legs);
        columns.Post();
    }
    ASSERT_TRUE(columns.Locate("COLUNAS_DESCRICAO", "P1"));
    columns.Edit();
    // During an edit the total is 0; it is right again once the edit is cancelled.
    EXPECT_EQ(CadVendaColeta::TotalDasColunas(&columns), 0);
    columns.Cancel();
    EXPECT_DOUBLE_EQ(CadVendaColeta::TotalDasColunas(&columns), 211.08);
    // Adding up visits other rows, so the cursor must come back to P1, where it stood.
    EXPECT_EQ(columns.FieldByName("COLUNAS_DESCRICAO")->AsString(), "P1");

    // A column that is not in the line gives an empty value, which reads as 0 or as an empty text
    // in the checks below.
    auto value = [](const TCampos& line, const char* column) {
        for (const auto& [name, v] : line)
            if (QLatin1String(name) == QLatin1String(column)) return v;
        return QVariant();
    };
    // The second pass would show any row left over by the first, as a changed weight or a changed
    // number of held rows.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const std::vector<TCampos> lines = CadVendaColeta::LinhasDasColunas(*dadosF->Dados, &held, 10, "5.102");
        // Both columns use product 1, with 4 and 6 legs of 300 cm, so one line of 30 m is left.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(value(lines[0], "NOTA_FISCAL").toInt(), 10);
        EXPECT_EQ(value(lines[0], "COD_CFOP").toString(), "5.102");
        EXPECT_EQ(value(lines[0], "COD_PRODUTO").toInt(), 1);
        EXPECT_NEAR(value(lines[0], "QTDE").toDouble(), 18.51, 1e-9);
        EXPECT_NEAR(value(lines[0], "VL_VENDIDO").toDouble(), 101.8, 1e-9);
        EXPECT_EQ(value(lines[0], "SERVICO").toString(), QStringLiteral("VERGALHÃO 8MM - (30 METROS) - 2,500 BARRAS"));
        EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_COLUNAS").toInt(), 0);
        EXPECT_EQ(held.Changes().size(), 2u);
    }
}

TEST_F(SaleColumns, ExcludingAsksFirstAndInsertsOnlyComeFromTheCalculator)
{
    TcadVendaF& f = Altered();
    // Columns without rods or stirrups are enough here, as the total takes their stored values.
    Column(f, "P1", 0, {}, 10);
    Column(f, "P2", 0, {}, 5);
    EXPECT_EQ(f.lblTotalColunas->Caption(), "Total: 15,00");
    // An insert made straight on the table is refused and must not leave it in insert state.
    // Column succeeds because it goes through StoreColumn.
    EXPECT_THROW(f.tbColunas->Append(), EDatabaseError);
    EXPECT_EQ(f.tbColunas->State(), dsBrowse);
    vcltest::ExpectDialog("Tem certeza que deseja EXCLUIR ESTA COLUNA?", mrNo);
    f.ExcluirColunas1Click(nullptr);
    EXPECT_EQ(f.tbColunas->RecordCount(), 2);
    // The exclusion works on the current row, so P1 is located first, and the 5,00 of P2 is what
    // remains.
    ASSERT_TRUE(f.tbColunas->Locate("COLUNAS_DESCRICAO", "P1"));
    vcltest::ExpectDialog("Tem certeza que deseja EXCLUIR ESTA COLUNA?", mrYes);
    f.ExcluirColunas1Click(nullptr);
    EXPECT_EQ(f.tbColunas->RecordCount(), 1);
    EXPECT_EQ(f.lblTotalColunas->Caption(), "Total: 5,00");
    // The calculator and the purchase notes are not there yet: their commands stay disabled.
    f.dsClientesStateChange(nullptr);
    EXPECT_FALSE(f.mnuColunas[0]->Enabled());
    EXPECT_FALSE(f.mnuColunas[1]->Enabled());
    EXPECT_FALSE(f.btnNotasLancar->Enabled());
    // "Faturar" goes to the payment form.
    f.btnFaturarClick(nullptr);
    EXPECT_EQ(f.suiPageControl1->ActivePage(), f.tsReceber);
}

} // namespace
