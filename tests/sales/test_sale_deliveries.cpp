// Partial deliveries and goods on approval on a real database: the delivery dialog and its
// refusals, the stock of finished products, the list's date and deletion, the document's state
// kept by the save; removing and restoring quantities of a conditional with their taxes divided;
// the figures of both without a screen.

#include "SalesFixture.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "people/cadBuscaMotoristaU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaEntregasDados.h"
#include "sales/CadVendaEntregasMenu.h"
#include "sales/CadVendaEntregasRules.h"
#include "sales/CadVendaRules.h"
#include "sales/SaleDocumentDraft.h"
#include "sales/cadEntregaVendaitemU.h"
#include "sales/cadEntregasParciaisU.h"
#include "sales/relEntregaVendaitemU.h"
#include "sales/removeCondicionalCodigoU.h"
#include "sales/removeCondicionalU.h"
#include "tests/support/Golden.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

namespace {

namespace ER = CadVendaEntregasRules;

// These checks use no fixture, so they run without a database or a screen. They pin the plain
// rules that the delivery dialog, the document's state and the receipt rest on.
TEST(DeliveryFigures, QuantitiesStatesAndTexts)
{
    // A typed quantity is valid when it is above zero and no more than what is left. The bounds
    // are tight: 10 of 10 passes and 10.0001 of 10 does not, while 0.0001 passes when exactly
    // 0.0001 is left.
    const struct {
        double typed, left;
        bool valid;
    } deliveries[] = {{4, 10, true},   {10, 10, true},       {0, 10, false},
                      {-2, 10, false}, {10.0001, 10, false}, {0.0001, 0.0001, true}};
    for (const auto& d : deliveries) {
        SCOPED_TRACE(d.typed);
        EXPECT_EQ(ER::DeliveredQuantityValid(d.typed, d.left), d.valid);
    }
    // Here e is the quantity ordered and d the quantity delivered. Equality is what gives
    // ENTREGUE, even for 0 of 0, so a document without lines counts as delivered. Nothing
    // delivered out of 10 gives an empty text rather than PARCIAL.
    const struct {
        double e, d;
        const char* state;
    } states[] = {{10, 4, "PARCIAL"}, {10, 10, "ENTREGUE"}, {10, 0, ""}, {0, 0, "ENTREGUE"}, {2.5, 2.5, "ENTREGUE"}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.state);
        EXPECT_EQ(ER::DeliveryState(s.e, s.d), QString::fromUtf8(s.state));
    }
    // The receipt drops the decimals of a whole quantity and otherwise writes a decimal comma with
    // a dot for thousands, so 10 stays "10" and 1234.25 becomes "1.234,25".
    EXPECT_EQ(ER::ReceiptQuantity(10), "10");
    EXPECT_EQ(ER::ReceiptQuantity(2.5), "2,5");
    EXPECT_EQ(ER::ReceiptQuantity(1234.25), "1.234,25");
    EXPECT_EQ(ER::ReceiptQuantity(0), "0");
    // The surrounding blanks go, the number and the letter are parted, and the letter keeps its
    // case: " 123 b " gives "123" and "b".
    EXPECT_EQ(ER::SplitOs(" 123 b ").Os, "123");
    EXPECT_EQ(ER::SplitOs(" 123 b ").Letra, "b");
    EXPECT_EQ(ER::MonthName(3), "Março");
    // Accented capitals must be lowered too ("SÃO" to "São"), and short words such as "Do" also
    // keep a capital.
    EXPECT_EQ(ER::ProperCase("SÃO JOSÉ DO RIO PRETO"), "São José Do Rio Preto");
}

TEST(ConditionalFigures, SplitsAndTotals)
{
    // The two parts always add up to the value; the part follows the quantities to the cent.
    const struct {
        // The part is value * part / whole rounded to the cent with the half going up: 0.10 * 1 /
        // 3 gives 0.03, and 0.05 * 1 / 2 = 0.025 gives 0.03. A whole of zero must not divide: the
        // part is 0 and the full 1.00 lands in the rest.
        double value, part, whole, expected;
    } splits[] = {{10.00, 2, 5, 4.00}, {0.10, 1, 3, 0.03}, {0.05, 1, 2, 0.03},
                  {7.77, 5, 5, 7.77},  {3.33, 0, 5, 0},    {1.00, 1, 0, 0}};
    for (const auto& s : splits) {
        SCOPED_TRACE(s.value);
        const ER::TSplit r = ER::Split(rtl::Currency(s.value), s.part, s.whole);
        EXPECT_EQ(r.Part, rtl::Currency(s.expected));
        // The rest has to be what the part leaves, not a share rounded by itself. For 0.05 halved,
        // two rounded shares of 0.03 would make 0.06; here the rest is 0.02.
        EXPECT_EQ(r.Part + r.Rest, rtl::Currency(s.value));
    }
    // Quantities are rounded one by one before they are added, and a half goes to the even number:
    // 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2. The total is therefore 6, although the plain sum
    // is 6.5.
    EXPECT_EQ(ER::TotalItens({0.5, 1.5, 2.5, 2}), 0 + 2 + 2 + 2);
    EXPECT_EQ(ER::TotalItens({}), 0);
    // Raw currency counts ten-thousandths, so 20000 is 2 and 50000 is 5. Working in raw units lets
    // the check sit right at the limit: 50001, which is 5.0001, is already too much for a line of
    // 5.
    EXPECT_TRUE(ER::RemovalQuantityValid(rtl::Currency::FromRaw(20000), rtl::Currency::FromRaw(50000)));
    EXPECT_TRUE(ER::RemovalQuantityValid(rtl::Currency::FromRaw(50000), rtl::Currency::FromRaw(50000)));
    EXPECT_FALSE(ER::RemovalQuantityValid(rtl::Currency::FromRaw(50001), rtl::Currency::FromRaw(50000)));
    EXPECT_FALSE(ER::RemovalQuantityValid(rtl::Currency::FromRaw(0), rtl::Currency::FromRaw(50000)));
    EXPECT_FALSE(ER::RemovalQuantityValid(rtl::Currency::FromRaw(-10000), rtl::Currency::FromRaw(50000)));
}

TEST(ConditionalFigures, TheRowsAMovedQuantityWrites)
{
    // Finds a column by name in a list of name and value pairs. The optional tells a column that
    // is not written from one written with an empty value, a difference the checks below depend
    // on. The names are C strings, so they are compared by content and not by pointer.
    const auto value = [](const auto& columns, const char* name) {
        for (const auto& [column, v] : columns)
            if (qstrcmp(column, name) == 0) return std::optional(v);
        // An empty optional of the same type as the one returned above, because the lambda must
        // deduce a single return type. front() is only named inside decltype and never runs.
        return decltype(std::optional(columns.front().second))();
    };
    ER::TCondicional line{{"VL_UNIT", 10.0}, {"CST", "060"},   {"COD_PRODUTO", 2}, {"COD_FUNCIONARIO", QVariant()},
                          {"VL_ICMS", 8.11}, {"DESCONTO", 5.0}};
    // Two of five moved, and the three that stay: the shares add up to the line's tax.
    const struct {
        // True asks for the share that moves, false for the share that stays. With 8.11 of tax and
        // 2 of 5 moved, 8.11 * 2 / 5 = 3.244 gives 3.24, and the 3 that stay carry 4.87.
        bool part;
        double qtde, icms;
    } cases[] = {{true, 2, 3.24}, {false, 3, 4.87}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qtde);
        const ER::TCondLinha r = ER::CondicionalLinha(line, c.qtde, 5, c.part);
        // The tax situation and the value lead, so the line's tax handling runs before the copies.
        ASSERT_GE(r.Columns.size(), 3u);
        EXPECT_STREQ(r.Columns[0].first, "CST");
        EXPECT_STREQ(r.Columns[1].first, "VL_BRUTO");
        // The gross value is worked out again from the quantity and the unit price, 2 * 10 or 3 *
        // 10, and is not divided like the taxes.
        EXPECT_DOUBLE_EQ(r.Columns[1].second.toDouble(), c.qtde * 10);
        EXPECT_EQ(value(r.Columns, "QTDE")->toDouble(), c.qtde);
        // The line's discount of 5 is carried to neither row: both the moved and the staying
        // quantity are written with a discount of zero.
        EXPECT_EQ(value(r.Columns, "DESCONTO")->toDouble(), 0);
        EXPECT_FALSE(value(r.Columns, "COD_FUNCIONARIO")); // a null employee is not written over
        EXPECT_EQ(value(r.Money, "VL_ICMS"), rtl::Currency(c.icms));
        // The source line has no freight at all, yet the column is still written, as zero. An
        // absent column would come back as an empty optional and fail this comparison.
        EXPECT_EQ(value(r.Money, "VL_FRETE"), rtl::Currency());
    }
    // With an employee present the column must now be copied, the counterpart of the null case
    // checked in the loop.
    line["COD_FUNCIONARIO"] = 7;
    const QDateTime at(QDate(2026, 3, 2), QTime(9, 0));
    // A removed row is the moved share plus its own marks: the new line number leads the columns,
    // the cancelled quantity repeats the moved 2, a flag of 1 sets it outside the conditional, and
    // INICIO holds the moment of removal.
    const ER::TCondLinha removed = ER::CondicionalRemovida(99, line, 2, 5, true, at);
    EXPECT_STREQ(removed.Columns.front().first, "COD_VENDAITEM");
    EXPECT_EQ(removed.Columns.front().second.toLongLong(), 99);
    EXPECT_EQ(value(removed.Columns, "COD_FUNCIONARIO")->toInt(), 7);
    EXPECT_EQ(value(removed.Columns, "QTDECANCELADA")->toDouble(), 2);
    EXPECT_EQ(value(removed.Columns, "VENDAITEM_FORACONDICIONAL")->toInt(), 1);
    EXPECT_EQ(value(removed.Columns, "INICIO")->toDateTime(), at);
}

// Common ground for the database tests of deliveries and conditionals: the sales screen with a
// logged-in user, two products, and helpers that write lines by SQL and drive the delivery dialog.
class SaleSatellites : public SalesScreenTest {
protected:
    void SetUp() override
    {
        SalesScreenTest::SetUp();
        LogIn();
        st.Exec("UPDATE EMPRESA SET CRT = '3 - REGIME NORMAL'");
        // PORTA is a finished product, so deliveries take from its stock of 50. CAMISA below is
        // bought for resale and its stock must stay at 50 whatever is delivered. Tests rely on
        // this difference, so keep the two types apart.
        st.Exec(
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, QT_ESTOQUE, PROD_TIPOITEM) "
            "VALUES (1, 101, 'PORTA', '7890000000017', 'ATIVO', 50, 'PRODUTO ACABADO')");
        st.Exec(
            "INSERT INTO PRODUTOS (COD_PRODUTO, CODIGO, NOME_PRODUTO, COD_BARRAS, STATUS, QT_ESTOQUE, PROD_TIPOITEM) "
            "VALUES (2, 102, 'CAMISA', '7890000000024', 'ATIVO', 50, 'MERCADORIA PARA REVENDA')");
    }
    // Writes a line straight into the table, so call it before Editing opens the document. The
    // values are derived: 10 at 5 gives a gross of 50, and the sold value is the gross less the
    // discount. The delivered quantity is left null, which is how a line without deliveries looks.
    void ProductLine(int document, int code, int product, double qtde, double unit, double discount = 0)
    {
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, TIPOVENDAITEM, QTDE, "
                "VL_UNIT, VL_BRUTO, "
                "DESCONTO, VL_VENDIDO, CST, COD_CFOP) VALUES (?, ?, ?, ?, 'PRODUTO', ?, ?, ?, ?, ?, '060', '5.102')",
                {document, code, product, product == 1 ? "PORTA" : "CAMISA", qtde, unit, qtde * unit, discount,
                 qtde * unit - discount});
    }
    // Opens a document in the sales screen the way the main window asks for it. The request and
    // the number are set before the form is shown, since it reads them as it opens. The header is
    // left in edit, so a test that does not save the document has to give it up with GiveUpHeader
    // at its end.
    TcadVendaF& Editing(int key, const QString& business)
    {
        Business(business);
        TcadVendaF& f = Screen();
        main->OpenDocumentRequest = true;
        main->OpenDocumentNumber = key;
        vcltest::ShowForm(&f);
        CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        return f;
    }
    // One delivery typed in the dialog; `refusal` is the message it must show instead.
    static void Deliver(TcadVendaF& f, const QString& qtde, const QString& refusal = QString())
    {
        // The answers are queued before the step runs, because the modal dialog opens and closes
        // inside Entrega. A refusal is queued from within the dialog, just before the click that
        // causes it. The question about printing comes only after a delivery that was stored, and
        // is answered with no.
        vcltest::ExpectModal<TcadEntregaVendaitemF>([qtde, refusal](TcadEntregaVendaitemF& d) {
            d.edtQtdeEntregue->SetText(qtde);
            if (!refusal.isEmpty()) vcltest::ExpectDialog(refusal);
            d.btnSalvarClick(nullptr);
        });
        if (refusal.isEmpty()) vcltest::ExpectDialog("Deseja imprimir um comprovante de entregue?", mrNo);
        f.Entregas->Entrega();
    }
    double Stock(int product)
    {
        return st.Value("SELECT QT_ESTOQUE FROM PRODUTOS WHERE COD_PRODUTO = ?", {product}).toDouble();
    }
    QVariant Db(const QString& sql, const QVariantList& p = {}) { return st.Value(sql, p); }
};

TEST_F(SaleSatellites, DeliveriesOfALineAndTheDocumentState)
{
    Document(10);
    ProductLine(10, 1, 1, 10, 5);
    ProductLine(10, 2, 2, 3, 20);
    TcadVendaF& f = Editing(10, "COMÉRCIO");
    // Delivery and undo work on the current row of the lines, so the line has to be located before
    // each of them.
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 1));

    // Refused: nothing, too much, a negative quantity (which would raise the stock).
    for (const char* typed : {"0", "11", "-2"}) {
        SCOPED_TRACE(typed);
        Deliver(f, typed, "Quantidade entregue inválida!");
    }
    // A refused quantity must leave no trace: no delivery row, and a stock still at 50.
    EXPECT_EQ(Db("SELECT COUNT(*) FROM CAD_ENTREGAPARC").toInt(), 0);
    EXPECT_DOUBLE_EQ(Stock(1), 50);

    Deliver(f, "4");
    EXPECT_DOUBLE_EQ(Db("SELECT QTDE_ENTREGUE FROM VENDAITEM WHERE COD_VENDAITEM = 1").toDouble(), 4);
    EXPECT_DOUBLE_EQ(Stock(1), 46);
    // The state is written to the sale's row at once, without saving the document. Only 4 of the
    // 13 pieces on the two lines are delivered, hence PARCIAL.
    f.TotalEntregue();
    EXPECT_EQ(Db("SELECT ENTREGUE FROM VENDA").toString(), "PARCIAL");

    // The dialog offers what is left.
    vcltest::ExpectModal<TcadEntregaVendaitemF>([](TcadEntregaVendaitemF& d) {
        // 10 ordered less 4 delivered leaves 6, filled into both fields, so saving without typing
        // delivers the remainder.
        EXPECT_EQ(d.edtAEntregar->Text(), "6,0");
        EXPECT_EQ(d.edtQtdeEntregue->Text(), "6,0");
        d.btnSalvarClick(nullptr);
    });
    vcltest::ExpectDialog("Deseja imprimir um comprovante de entregue?", mrNo);
    f.Entregas->Entrega();
    EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE_ENTREGUE")->AsFloat(), 10);
    // Deliveries are kept as separate rows, here 4 and 6, while the line holds their sum of 10.
    // The stock has gone from 50 to 46 and then to 40.
    EXPECT_EQ(Db("SELECT COUNT(*) FROM CAD_ENTREGAPARC WHERE COD_VENDAITEM = 1 AND NOTA_FISCAL = 10").toInt(), 2);
    EXPECT_DOUBLE_EQ(Stock(1), 40);

    // A product that is not finished keeps its stock.
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 2));
    Deliver(f, "3");
    EXPECT_DOUBLE_EQ(Stock(2), 50);
    f.TotalEntregue();
    EXPECT_EQ(Db("SELECT ENTREGUE FROM VENDA").toString(), "ENTREGUE");

    // Undo on the finished product gives its stock back.
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 1));
    // Undoing asks first, then removes the line's delivery rows and sets the delivered quantity
    // back to null, not to zero. The stock regains the full 10, from 40 to 50, and the list stays
    // on the same line.
    vcltest::ExpectDialog("Tem certeza que deseja zerar?", mrYes);
    f.Entregas->Desfaz();
    EXPECT_EQ(Db("SELECT COUNT(*) FROM CAD_ENTREGAPARC WHERE COD_VENDAITEM = 1").toInt(), 0);
    EXPECT_TRUE(Db("SELECT QTDE_ENTREGUE FROM VENDAITEM WHERE COD_VENDAITEM = 1").isNull());
    EXPECT_TRUE(f.tbVendaItem->FieldByName("QTDE_ENTREGUE")->IsNull());
    EXPECT_DOUBLE_EQ(Stock(1), 50);
    EXPECT_EQ(f.tbVendaItem->FieldByName("COD_VENDAITEM")->AsInteger(), 1);
    // The 3 of CAMISA are still delivered, so the document falls back from ENTREGUE to PARCIAL and
    // not to an empty state.
    f.TotalEntregue();
    EXPECT_EQ(Db("SELECT ENTREGUE FROM VENDA").toString(), "PARCIAL");
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

// The delivery steps on a lines dataset of their own: a line given up and a line no longer there
// are left, a delivered line adds up; a delivery deleted elsewhere is summed again; undone, the
// stock takes back what the row shows. The rows show what was stored without holding a change.
TEST_F(SaleSatellites, TheDeliveryStepsOnALinesDataset)
{
    namespace E = CadVendaEntregasDados;
    Document(10);
    ProductLine(10, 1, 1, 10, 5);
    ProductLine(10, 2, 2, 3, 20);
    // Cached updates are on, so a change made through the rows would stay pending. That is what
    // lets the UpdatesPending checks below prove that the rows were refreshed and not edited.
    TTable lines(dadosF->Dados);
    lines.TableName = "VENDAITEM";
    lines.IndexFieldNames = "NOTA_FISCAL;COD_VENDAITEM";
    lines.SetCachedUpdates(true);
    lines.Open();
    QList<double> asked;
    std::vector<std::optional<double>> answers;
    // Stands in for the dialog: it notes the quantity offered and hands out the next scripted
    // answer, where an empty one means the user gave up. The index is one less than the questions
    // so far, and at() throws if more questions come than the script holds.
    const E::TPergunta ask = [&](double left) -> std::optional<SaleLines::TDelivery> {
        asked << left;
        const std::optional<double> answer = answers.at(asked.size() - 1);
        if (!answer) return std::nullopt;
        return SaleLines::TDelivery{*answer, -1, QDateTime(QDate(2026, 12, 30), QTime(10, 0)), "OBRA"};
    };
    auto delivered = [&](int line) {
        return lines.Locate("COD_VENDAITEM", line) ? lines.FieldByName("QTDE_ENTREGUE")->Value() : QVariant();
    };

    answers = {4, std::nullopt};
    EXPECT_EQ(E::Entrega(*dadosF->Dados, lines, nullptr, 10, {1, 2, 99}, ask), QList<QVariant>{1});
    EXPECT_EQ(asked, (QList<double>{10, 3}));
    // Appended, not assigned: two answers are already used up, so the third question reads this
    // one. It is offered 10 - 4 = 6.
    answers.push_back(6);
    EXPECT_EQ(E::Entrega(*dadosF->Dados, lines, nullptr, 10, {1}, ask), QList<QVariant>{1});
    EXPECT_DOUBLE_EQ(asked.last(), 6);
    EXPECT_DOUBLE_EQ(delivered(1).toDouble(), 10);
    EXPECT_TRUE(delivered(2).isNull());
    EXPECT_DOUBLE_EQ(Db("SELECT QTDE_ENTREGUE FROM VENDAITEM WHERE COD_VENDAITEM = 1").toDouble(), 10);
    EXPECT_EQ(Db("SELECT COUNT(*) FROM CAD_ENTREGAPARC WHERE COD_VENDAITEM = 1").toInt(), 2);
    EXPECT_DOUBLE_EQ(Stock(1), 40);
    EXPECT_FALSE(lines.UpdatesPending());

    // The row of 4 vanishes behind the dataset's back. Soma adds up the rows that are left and
    // brings the line from 10 down to 6; it does not touch the stock.
    st.Exec("DELETE FROM CAD_ENTREGAPARC WHERE ENTREGAPARC_QTDE = 4");
    E::Soma(*dadosF->Dados, lines, nullptr, 10, 1);
    EXPECT_DOUBLE_EQ(delivered(1).toDouble(), 6);
    // Summing a line that does not exist must simply do nothing.
    E::Soma(*dadosF->Dados, lines, nullptr, 10, 99);

    // The cursor is parked on the other line on purpose, so that the check after the undo shows it
    // was moved to the line undone.
    lines.Locate("COD_VENDAITEM", 2);
    E::Desfaz(*dadosF->Dados, lines, nullptr, 10, {1});
    EXPECT_EQ(lines.FieldByName("COD_VENDAITEM")->AsInteger(), 1);
    EXPECT_TRUE(lines.FieldByName("QTDE_ENTREGUE")->IsNull());
    EXPECT_EQ(Db("SELECT COUNT(*) FROM CAD_ENTREGAPARC").toInt(), 0);
    // The stock stood at 40 and gets back the 6 that the row showed, not the 10 once delivered:
    // the 4 deleted by SQL never returned their stock.
    EXPECT_DOUBLE_EQ(Stock(1), 46);
    EXPECT_FALSE(lines.UpdatesPending());
}

// The document's state summed on a header of its own: shown by the row without a change, so that
// an edit begun before it still posts; a closed header is left.
TEST_F(SaleSatellites, TheDeliveryStateOnAHeaderDataset)
{
    Document(10);
    ProductLine(10, 1, 1, 10, 5);
    TTable header(dadosF->Dados);
    header.TableName = "VENDA";
    // The header is still closed here; the call has to return quietly instead of failing on a
    // dataset without rows.
    EXPECT_NO_THROW(CadVendaEntregasDados::Estado(*dadosF->Dados, header));
    header.Open();
    st.Exec("UPDATE VENDAITEM SET QTDE_ENTREGUE = 4");
    // The edit is opened before the state is summed. If Estado changed the row as an ordinary edit
    // or left it out of step with the table, the Post below could fail or overwrite one of the two
    // columns.
    header.Edit();
    header.FieldByName("OBSERVACAO")->SetAsString("OBRA");
    CadVendaEntregasDados::Estado(*dadosF->Dados, header);
    EXPECT_EQ(header.FieldByName("ENTREGUE")->AsString(), "PARCIAL");
    header.Post();
    // Both values in one text show that the state from Estado and the note from the user's edit
    // are stored side by side.
    EXPECT_EQ(Db("SELECT ENTREGUE || '/' || OBSERVACAO FROM VENDA").toString(), "PARCIAL/OBRA");
    // Now the header is not in edit, and 10 of 10 must reach both the row shown and the table.
    st.Exec("UPDATE VENDAITEM SET QTDE_ENTREGUE = 10");
    CadVendaEntregasDados::Estado(*dadosF->Dados, header);
    EXPECT_EQ(header.FieldByName("ENTREGUE")->AsString(), "ENTREGUE");
    EXPECT_EQ(Db("SELECT ENTREGUE FROM VENDA").toString(), "ENTREGUE");
}

TEST_F(SaleSatellites, ADeliveryWritesOnlyItsOwnRowsAndTheSaveStillWritesTheRest)
{
    Document(10);
    ProductLine(10, 1, 1, 10, 5);
    ProductLine(10, 2, 2, 3, 20);
    TcadVendaF& f = Editing(10, "COMÉRCIO");
    // An unsaved edit of the other line.
    LinhasAltera(*f.tbVendaItem, &f.Linhas, {{2, {{"SERVICO", "CAMISA AZUL"}}}}, false);
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 1));
    Deliver(f, "4");
    EXPECT_EQ(Db("SELECT SERVICO FROM VENDAITEM WHERE COD_VENDAITEM = 2").toString(), "CAMISA");
    EXPECT_DOUBLE_EQ(Db("SELECT QTDE_ENTREGUE FROM VENDAITEM WHERE COD_VENDAITEM = 1").toDouble(), 4);
    // The delivered line changed later in the document: its write still finds the row. The lines
    // go as the document's save writes them.
    LinhasAltera(*f.tbVendaItem, &f.Linhas, {{1, {{"SERVICO", "PORTA LISA"}}}}, false);
    {
        // Changed lines go first and new ones after, inside one transaction that counts once it is
        // committed.
        TTransactionGuard saving(dadosF->Dados, QStringLiteral("linhas"));
        for (const SaleLines::TLineEdit& e : f.Linhas.Edits()) SaleLines::WriteLineEdit(*dadosF->Dados, e);
        for (const SaleLines::TNewLine& l : f.Linhas.NewLines()) SaleLines::InsertLine(*dadosF->Dados, l);
        saving.Commit();
    }
    EXPECT_EQ(Db("SELECT SERVICO FROM VENDAITEM WHERE COD_VENDAITEM = 2").toString(), "CAMISA AZUL");
    EXPECT_EQ(Db("SELECT SERVICO FROM VENDAITEM WHERE COD_VENDAITEM = 1").toString(), "PORTA LISA");
    EXPECT_DOUBLE_EQ(Db("SELECT QTDE_ENTREGUE FROM VENDAITEM WHERE COD_VENDAITEM = 1").toDouble(), 4);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(SaleSatellites, TheListChangesDatesAndDeletesWithTheStockOfTheSaleScreenOnly)
{
    Document(10);
    ProductLine(10, 1, 1, 10, 5);
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (7, 'JOAO')");
    // Two deliveries, 2 on the first of March and 3 on the second. They are inserted by SQL, so
    // the stock is still 50 and the line's total of 5 has to be set by hand below.
    for (int i = 0; i < 2; ++i)
        st.Exec("INSERT INTO CAD_ENTREGAPARC (NOTA_FISCAL, COD_VENDAITEM, ENTREGAPARC_QTDE, ENTREGAPARC_DTENTREGA, "
                "COD_FUNCIONARIO) "
                "VALUES (10, 1, ?, ?, 7)",
                {2.0 + i, QDateTime(QDate(2026, 3, 1 + i), QTime(9, 0))});
    st.Exec("UPDATE VENDAITEM SET QTDE_ENTREGUE = 5 WHERE COD_VENDAITEM = 1");
    TcadVendaF& f = Editing(10, "COMÉRCIO");
    ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 1));

    vcltest::ExpectModal<TcadEntregasParciaisF>([](TcadEntregasParciaisF& list) {
        EXPECT_FALSE(list.colOS->Visible());
        ASSERT_EQ(list.qryEntregas->RecordCount(), 2);
        EXPECT_EQ(list.qryEntregas->FieldByName("NM_FUNCIONARIO")->AsString(), "JOAO");
        // "Alterar Data" on the first changes every delivery of the line.
        vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& box) {
            EXPECT_EQ(box.Label2->Caption(), "Data Entrega");
            // The box opens with the date of the current row, which is the earlier delivery.
            EXPECT_EQ(box.FlatEdit1->Text(), "01/03/2026 09:00");
            box.FlatEdit1->SetText("15/04/2026 10:30");
            box.FlatButton15Click(nullptr);
        });
        vcltest::ExpectDialog("Alterado com sucesso!");
        list.AlterarData1Click(nullptr);
        // This lambda captures nothing, so it cannot use the fixture's Db helper and asks through
        // dadosF instead. Both rows must carry the new date.
        EXPECT_EQ(dadosF->Dados
                      ->QueryValue("SELECT COUNT(*) FROM CAD_ENTREGAPARC WHERE ENTREGAPARC_DTENTREGA = ?",
                                   {QDateTime(QDate(2026, 4, 15), QTime(10, 30))})
                      .toInt(),
                  2);
        vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
        list.Excluir1Click(nullptr);
        EXPECT_EQ(list.qryEntregas->RecordCount(), 1);
    });
    f.Entregas->Visualiza();
    EXPECT_EQ(Db("SELECT COUNT(DISTINCT ENTREGAPARC_DTENTREGA) FROM CAD_ENTREGAPARC").toInt(), 1);
    // The date is compared as text cut to 16 characters, which keeps it to the minute and leaves
    // out how the database writes seconds.
    EXPECT_EQ(Db("SELECT CAST(ENTREGAPARC_DTENTREGA AS VARCHAR(30)) FROM CAD_ENTREGAPARC").toString().left(16),
              "2026-04-15 10:30");
    // The deleted delivery was the one of 2, so the stock goes from 50 to 52 and the line's two
    // totals, and the row on screen, drop from 5 to 3.
    EXPECT_DOUBLE_EQ(Stock(1), 52);
    EXPECT_DOUBLE_EQ(Db("SELECT VENDAITEM_TOTALENTREGUE FROM VENDAITEM WHERE COD_VENDAITEM = 1").toDouble(), 3);
    EXPECT_DOUBLE_EQ(Db("SELECT QTDE_ENTREGUE FROM VENDAITEM WHERE COD_VENDAITEM = 1").toDouble(), 3);
    EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE_ENTREGUE")->AsFloat(), 3);

    // From the sales browser (every column shown) a deletion leaves the stock alone.
    TcadEntregasParciaisF browser(nullptr, nullptr);
    // The document and the line are the filter of the list, so they are set before AbreEntregas
    // reads the rows.
    browser.NotaFiscal = 10;
    browser.CodVendaItem = 1;
    browser.AbreEntregas();
    vcltest::ExpectModal<TcadInputBoxF>([](TcadInputBoxF& box) {
        // One typed text fills two columns: the number goes to OS and the letter to LETRA.
        box.FlatEdit1->SetText("1234 B");
        box.FlatButton15Click(nullptr);
    });
    vcltest::ExpectDialog("Alterado com sucesso!");
    browser.AlterarOS1Click(nullptr);
    EXPECT_EQ(Db("SELECT OS FROM CAD_ENTREGAPARC").toInt(), 1234);
    EXPECT_EQ(Db("SELECT LETRA FROM CAD_ENTREGAPARC").toString(), "B");
    vcltest::ExpectDialog("Tem certeza que deseja Excluir?", mrYes);
    browser.Excluir1Click(nullptr);
    EXPECT_EQ(Db("SELECT COUNT(*) FROM CAD_ENTREGAPARC").toInt(), 0);
    // Had this deletion of 3 moved the stock as the one from the sales screen did, it would read
    // 55.
    EXPECT_DOUBLE_EQ(Stock(1), 52);
    // With no delivery left the total becomes null, the same as a line that never had one.
    EXPECT_TRUE(Db("SELECT VENDAITEM_TOTALENTREGUE FROM VENDAITEM WHERE COD_VENDAITEM = 1").isNull());
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
}

TEST_F(SaleSatellites, TheSaveKeepsTheDocumentsDeliveryState)
{
    Document(10);
    ProductLine(10, 1, 1, 10, 5);
    TcadVendaF& f = Editing(10, "COMÉRCIO");
    for (const auto& [typed, state] : {std::pair{"4", "PARCIAL"}, std::pair{"6", "ENTREGUE"}}) {
        SCOPED_TRACE(state);
        // The first save ends the header's edit, so the second round has to begin a new one;
        // beginning twice is avoided by asking first.
        if (!CadVendaCabecalhoEscrita::Editando(*f.tbClientes)) CadVendaCabecalhoEscrita::Comeca(*f.tbClientes);
        ASSERT_TRUE(f.tbVendaItem->Locate("COD_VENDAITEM", 1));
        Deliver(f, typed);
        // The delivery alone does not yet set the document's state. This makes sure that the value
        // checked after GravaVenda was written by the save and was not there already.
        EXPECT_TRUE(Db("SELECT ENTREGUE FROM VENDA").isNull() || Db("SELECT ENTREGUE FROM VENDA").toString() != state);
        vcltest::ExpectDialog("Venda Salva com Sucesso!");
        EXPECT_TRUE(f.GravaVenda(TcadVendaF::TGravacao{}));
        EXPECT_EQ(Db("SELECT ENTREGUE FROM VENDA").toString(), state);
    }
    EXPECT_DOUBLE_EQ(Db("SELECT QTDE_ENTREGUE FROM VENDAITEM").toDouble(), 10);
}

TEST_F(SaleSatellites, TheEmployeeLookupOfTheDeliveryDialog)
{
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (7, 'JOAO')");
    TcadEntregaVendaitemF d(nullptr, nullptr);
    // Queued first, because setting the text of the employee field is what opens the lookup, with
    // the typed text as its search. The chosen code and name then come back into the dialog.
    vcltest::ExpectModal<TcadBuscaMotoristaF>([](TcadBuscaMotoristaF& lookup) {
        EXPECT_TRUE(lookup.SellersMode);
        EXPECT_EQ(lookup.suiEdit1->Text(), "JO");
        lookup.EmployeeCode = 7;
        lookup.EmployeeName = "JOAO";
    });
    d.edtFuncionario->SetText("JO");
    EXPECT_EQ(d.CodigoFuncionario, 7);
    EXPECT_EQ(d.edtFuncionario->Text(), "JOAO");
    // Nothing pending means that the lookup really did open; without this, a field that ignored
    // the text would be harder to tell apart.
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
}

TEST_F(SaleSatellites, TheSaveWritesTheDeliveryStateOfADocumentWithoutLines)
{
    Document(10);
    TcadVendaF& f = Editing(10, "COMÉRCIO");
    // There is nothing to sum, and 0 of 0 counts as equal, so the state is ENTREGUE.
    f.TotalEntregue();
    EXPECT_EQ(Db("SELECT ENTREGUE FROM VENDA").toString(), "ENTREGUE");
    GiveUpHeader(*f.tbClientes);
}

// The receipt of a document's deliveries, as text, against its reviewed reference; the item's
// receipt without the label "Total:" and the last delivery of each line.
TEST_F(SaleSatellites, DeliveryReceipts)
{
    st.Exec("UPDATE EMPRESA SET CIDADE = 'SÃO JOSÉ DO RIO PRETO'");
    // The company's row was loaded before its city changed, so it is closed and positioned again
    // for the receipt to see the new city.
    dadosF->qryEmpresa->Close();
    dadosF->PositionEmpresa();
    st.Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, CLI_STATUS, TIPO_CLIENTE, CPF_CNPJ, ENDERECO_RESIDENCIAL, "
            "NR_RESIDENCIAL, "
            "BAIRRO_RESIDENCIAL, CIDADE_RESIDENCIAL, UF_RESIDENCIAL, CEP_RESIDENCIAL, CELULAR, RG_IE) VALUES (5, "
            "'CONSTRUTORA ALFA', "
            "'ATIVO', 'JURÍDICA', '11222333000181', 'RUA DAS FLORES', '120', 'CENTRO', 'MIRASSOL', 'SP', '15130-000', "
            "'(17)99999-0000', '123456789')");
    st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO) VALUES (7, 'JOAO')");
    Document(10);
    st.Exec("UPDATE VENDA SET COD_CLIENTE = 5 WHERE NOTA_FISCAL = 10");
    ProductLine(10, 1, 1, 10, 5);
    ProductLine(10, 2, 2, 3, 20);
    const struct {
        int line;
        double qtde;
        int day;
    } rows[] = {{1, 4, 2}, {1, 6, 5}, {2, 1.5, 3}};
    for (const auto& r : rows)
        st.Exec("INSERT INTO CAD_ENTREGAPARC (NOTA_FISCAL, COD_VENDAITEM, ENTREGAPARC_QTDE, ENTREGAPARC_DTENTREGA, "
                "COD_FUNCIONARIO, "
                "ENTREGAPARC_LOCALENTREGA) VALUES (10, ?, ?, ?, 7, 'OBRA CENTRO')",
                {r.line, r.qtde, QDateTime(QDate(2026, 3, r.day), QTime(8, 0))});
    // Prints to a PDF in a temporary folder and reads it back as text with pdftotext, which must
    // be installed. The folder is deleted when the lambda returns, so the text is read before
    // that. Without the tool the text is empty and the contains checks fail.
    auto text = [](TrelEntregaVendaitemF& r) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("recibo.pdf");
        EXPECT_TRUE(r.ExportToPDF(pdf)) << r.ErrorText().toStdString();
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // A fixed print time, 10 March 2026 at 14:30 (14.5 / 24 of a day), keeps the text equal to the
    // reference on whatever day the test runs.
    const rtl::TDateTime printed = rtl::EncodeDate(2026, 3, 10) + 14.5 / 24;
    TrelEntregaVendaitemF all(nullptr);
    all.PrintedAt = printed;
    // An empty list of lines stands for the whole document. The two flags that follow choose the
    // last delivery of each line and the label of the total.
    all.Prepara(10, {}, false, true);
    const QString sale = text(all);
    EXPECT_TRUE(sale.contains("CONFIRMAÇÃO DE RECEBIMENTO DE MATERIAL"));
    EXPECT_TRUE(sale.contains("RUA DAS FLORES, 120 - CENTRO - MIRASSOL - SP - 15130-000"));
    EXPECT_TRUE(sale.contains("11.222.333/0001-81"));
    // The city is stored in capitals and printed in mixed case, and the day is left blank to be
    // filled in by hand; the month and year come from PrintedAt.
    EXPECT_TRUE(sale.contains("São José Do Rio Preto, _____ de Março de 2026"));
    EXPECT_TRUE(sale.contains("11,5"));
    EXPECT_TRUE(sale.contains("Total:"));
    EXPECT_TRUE(golden::Matches(QStringLiteral(MIRAV_SALES_GOLDEN_DIR) + "/entregas-venda.txt", sale));

    TrelEntregaVendaitemF item(nullptr);
    item.PrintedAt = printed;
    item.Prepara(10, {1}, false, false);
    const QString one = text(item);
    EXPECT_FALSE(one.contains("Total:"));
    EXPECT_FALSE(one.contains("CAMISA"));
    // The total is still worked out, 4 + 6, even though its label is not printed.
    EXPECT_DOUBLE_EQ(item.Total, 10);

    TrelEntregaVendaitemF last(nullptr);
    last.PrintedAt = printed;
    last.Prepara(10, {1, 2}, true, true);
    EXPECT_DOUBLE_EQ(last.Total, 7.5);
    EXPECT_EQ(last.RowCount(), 2);
}

// ---- Goods on approval --------------------------------------------------------------------------

class Conditional : public SaleSatellites {
protected:
    // Opens document 20 with one line of 5 at 10 and a discount of 5. The taxes and charges are
    // chosen so that several do not divide evenly by 2 in 5, such as 8.11 and 3.33, which makes a
    // lost or doubled cent visible. Editing runs last, so the screen finds the line already
    // stored.
    TcadVendaF& Open()
    {
        Document(20);
        st.Exec("UPDATE VENDA SET BO_ORCAMENTO = 'S' WHERE NOTA_FISCAL = 20");
        st.Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, TIPOVENDAITEM, QTDE, "
                "VL_UNIT, VL_BRUTO, "
                "DESCONTO, VL_VENDIDO, CST, COD_CFOP, BC_ICMS, VL_ICMS, BC_ICMS_ST, VL_ICMS_SUBST, VL_IPI, VL_FRETE, "
                "VL_SEGURO, "
                "VL_OUTRAS_DESP) VALUES (20, 1, 2, 'CAMISA', 'PRODUTO', 5, 10, 50, 5, 45, '060', '5.102', 45, 8.11, "
                "50, 1.01, 0.10, "
                "3.33, 0.07, 1.00)");
        TcadVendaF& f = Editing(20, "LOJA DE ROUPA");
        return f;
    }
    static double V(TDataSet* d, const char* c) { return d->FieldByName(c)->AsFloat(); }
};

TEST_F(Conditional, RemovingPartOfALineDividesItsTaxesAndRestoringMovesItBack)
{
    TcadVendaF& f = Open();
    ASSERT_TRUE(f.tbRemovidoCondicional->Active());
    // Taken before anything is removed, because the gross total is later compared with this
    // starting value.
    const double bruto = V(f.tbClientes, "TOTAL_BRUTO");
    vcltest::ExpectDialog("Tem certeza que deseja devolver?", mrYes);
    vcltest::ExpectModal<TremoveCondicionalF>([](TremoveCondicionalF& d) {
        EXPECT_EQ(d.edtQuantidadeItem->Text(), "5,0");
        d.edtQuantidade->SetText("2");
        d.btnRemoverClick(nullptr);
    });
    vcltest::ExpectDialog("Item(s) removido(s) com sucesso!");
    f.RemoverSelecionados();

    TDataSet* removed = f.tbRemovidoCondicional;
    ASSERT_EQ(removed->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(V(removed, "QTDE"), 2);
    EXPECT_DOUBLE_EQ(V(removed, "QTDECANCELADA"), 2);
    // The unit price times the quantity, 2 * 10, since the discount is gone. The original line
    // sold for 45, and its two halves now come to 20 + 30 = 50.
    EXPECT_DOUBLE_EQ(V(removed, "VL_VENDIDO"), 20);
    EXPECT_DOUBLE_EQ(V(removed, "DESCONTO"), 0);
    EXPECT_FALSE(removed->FieldByName("INICIO")->IsNull());
    EXPECT_EQ(removed->FieldByName("COD_BARRAS_PRODUTO")->AsString(), "7890000000024"); // its product's
    ASSERT_EQ(f.tbVendaItem->RecordCount(), 1);
    TDataSet* live = f.tbVendaItem;
    live->First();
    EXPECT_DOUBLE_EQ(V(live, "QTDE"), 3);
    EXPECT_DOUBLE_EQ(V(live, "DESCONTO"), 0);
    EXPECT_DOUBLE_EQ(V(live, "VL_VENDIDO"), 30);
    EXPECT_NE(live->FieldByName("COD_VENDAITEM")->AsInteger(), 1);
    // 2 : 3, to the cent, adding up to the original.
    const struct {
        const char* column;
        double original, removedPart;
    } split[] = {{"BC_ICMS", 45, 18},           {"VL_ICMS", 8.11, 3.24},       {"BC_ICMS_ST", 50, 20},
                 {"VL_ICMS_SUBST", 1.01, 0.40}, {"VL_IPI", 0.10, 0.04},        {"VL_FRETE", 3.33, 1.33},
                 {"VL_SEGURO", 0.07, 0.03},     {"VL_OUTRAS_DESP", 1.00, 0.40}};
    for (const auto& s : split) {
        SCOPED_TRACE(s.column);
        EXPECT_NEAR(V(removed, s.column), s.removedPart, 1e-9);
        EXPECT_NEAR(V(removed, s.column) + V(live, s.column), s.original, 1e-9);
    }
    // The old line's 50 leaves the header's gross total and the 30 of the remaining line comes in.
    EXPECT_DOUBLE_EQ(V(f.tbClientes, "TOTAL_BRUTO"), bruto - 50 + 30);
    // Pending stock movements are kept as product=quantity. The replaced line takes out its 5 and
    // the remaining line puts in 3, so product 2 moves by 2 in the end.
    EXPECT_TRUE(f.QuantidadesPendentes.contains("2=-5"));
    EXPECT_TRUE(f.QuantidadesPendentes.contains("2=3"));
    EXPECT_EQ(f.lblTotalItensRemovidos->Caption(), "2");
    EXPECT_EQ(f.lblValorTotalRemovidos->Caption(), "20,00");

    // Restoring 1 of the 2: a live line of 1 and a removed line of 1 with the first's date.
    const QDateTime removedAt = removed->FieldByName("INICIO")->Value().toDateTime();
    // Restoring uses the same quantity dialog as removing, but the question about returning is not
    // asked first.
    vcltest::ExpectModal<TremoveCondicionalF>([](TremoveCondicionalF& d) {
        d.edtQuantidade->SetText("1");
        d.btnRemoverClick(nullptr);
    });
    vcltest::ExpectDialog("Item(s) retornado(s) para condicional com sucesso!");
    Word del = VK_DELETE; // Delete on the removed list restores
    f.gridRemovidos->OnKeyDown(nullptr, del, {});
    ASSERT_EQ(removed->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(V(removed, "QTDE"), 1);
    EXPECT_EQ(removed->FieldByName("INICIO")->Value().toDateTime(), removedAt);
    EXPECT_EQ(live->RecordCount(), 2);
    // Found by quantity because the restored line also has a new number; it stands beside the
    // remaining line of 3.
    EXPECT_TRUE(live->Locate("QTDE", 1.0));
    EXPECT_DOUBLE_EQ(V(live, "VL_VENDIDO"), 10);
    // The removed freight of 1.33 has an odd cent when it is halved. Adding the two live lines and
    // the removed one shows that dividing twice still gives 3.33.
    double frete = 0;
    for (live->First(); !live->Eof(); live->Next()) frete += V(live, "VL_FRETE");
    EXPECT_NEAR(frete + V(removed, "VL_FRETE"), 3.33, 1e-9);
    EXPECT_EQ(f.lblTotalItensRemovidos->Caption(), "1");

    // Saved with the document: the removed line stays out of the live lines. The lines go as the
    // document holds them (its drafts), written as its save writes them; the lists only show them.
    EXPECT_FALSE(f.tbVendaItem->UpdatesPending());
    EXPECT_FALSE(f.tbRemovidoCondicional->UpdatesPending());
    {
        TTransactionGuard saving(dadosF->Dados, QStringLiteral("linhas"));
        // Live and removed lines are held in separate drafts, and both must be written or the
        // removed quantity would be missing from the table.
        for (const SaleDocument::TLinesDraft* d : {&f.Linhas, &f.LinhasRemovidas}) {
            for (const SaleLines::TLineEdit& e : d->Edits()) SaleLines::WriteLineEdit(*dadosF->Dados, e);
            for (const SaleLines::TNewLine& l : d->NewLines()) SaleLines::InsertLine(*dadosF->Dados, l);
        }
        saving.Commit();
    }
    // A live line is one without a cancelled quantity. The count is 2, for the 3 and the 1, so the
    // original line of 5 must no longer pass as live.
    EXPECT_EQ(Db("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 20 AND QTDECANCELADA IS NULL").toInt(), 2);
    EXPECT_EQ(Db("SELECT COUNT(*) FROM VENDAITEM WHERE NOTA_FISCAL = 20 AND VENDAITEM_FORACONDICIONAL = 1").toInt(), 1);
    GiveUpHeader(*f.tbClientes);
}

TEST_F(Conditional, WholeQuantitiesSingleUnitsCodesAndDeletion)
{
    TcadVendaF& f = Open();
    // The whole quantity: no remainder line.
    vcltest::ExpectDialog("Tem certeza que deseja devolver?", mrYes);
    vcltest::ExpectModal<TremoveCondicionalF>([](TremoveCondicionalF& d) {
        // More than the line's 5 is refused and the dialog stays usable, so the second try in the
        // same dialog can go through.
        d.edtQuantidade->SetText("6");
        vcltest::ExpectDialog("Quantidade removida inválida!");
        d.btnRemoverClick(nullptr);
        d.edtQuantidade->SetText("5");
        d.btnRemoverClick(nullptr);
        vcltest::ExpectDialog("Item(s) removido(s) com sucesso!");
    });
    f.RemoverSelecionados();
    EXPECT_TRUE(f.tbVendaItem->IsEmpty());
    EXPECT_EQ(f.tbRemovidoCondicional->RecordCount(), 1);

    // A line of 1 goes without the dialog, found by its barcode; a line of 1,5 asks.
    for (const auto& [qtde, dialog] : {std::pair{1.0, false}, std::pair{1.5, true}}) {
        SCOPED_TRACE(qtde);
        LinhasInclui(
            *f.tbVendaItem, &f.Linhas,
            {{{"SERVICO", "PORTA"}, {"COD_PRODUTO", 1}, {"QTDE", qtde}, {"VL_UNIT", 10.0}, {"VL_VENDIDO", qtde * 10}}},
            &f.ItemEmEdicao);
        // The unknown code comes first and must leave the dialog open for the barcode that
        // follows. When a quantity is asked for, it is accepted as offered.
        vcltest::ExpectModal<TremoveCondicionalCodigoF>([dialog](TremoveCondicionalCodigoF& d) {
            vcltest::ExpectDialog("Produto não encontrado!");
            d.edtCodigo->SetText("999");
            d.btnRemoverClick(nullptr);
            vcltest::ExpectDialog("Tem certeza que deseja devolver?", mrYes);
            if (dialog)
                vcltest::ExpectModal<TremoveCondicionalF>([](TremoveCondicionalF& r) { r.btnRemoverClick(nullptr); });
            vcltest::ExpectDialog("Item(s) removido(s) com sucesso!");
            d.edtCodigo->SetText("7890000000017");
            d.btnRemoverClick(nullptr);
            // The field is cleared after a removal, ready for the next code.
            EXPECT_TRUE(d.edtCodigo->Text().isEmpty());
        });
        f.RemoverPorCodigo();
        // Checked in each round, so that a quantity dialog that was expected for 1.5 but never
        // opened fails here and not in a later step.
        EXPECT_EQ(vcltest::PendingExpectations(), 0);
    }
    // 1 of the 1,5 went back: 5 + 1 + 1 removed, 0,5 still on approval.
    EXPECT_EQ(f.tbRemovidoCondicional->RecordCount(), 3);
    EXPECT_EQ(f.tbVendaItem->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(f.tbVendaItem->FieldByName("QTDE")->AsFloat(), 0.5);
    EXPECT_EQ(f.lblTotalItensRemovidos->Caption(), "7");

    // "Excluir" drops the current removed line for good.
    vcltest::ExpectDialog("Tem certeza que deseja os item selecionados?", mrYes);
    // One of the three removed lines goes and two stay.
    f.ExcluirRemovidos();
    EXPECT_EQ(f.tbRemovidoCondicional->RecordCount(), 2);
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
    f.tbRemovidoCondicional->CancelUpdates();
}

TEST_F(Conditional, SnapshotsOfTheRemovedItemsAndTheDeliveryDialog)
{
    TcadVendaF& f = Open();
    vcltest::ExpectDialog("Tem certeza que deseja devolver?", mrYes);
    vcltest::ExpectModal<TremoveCondicionalF>([](TremoveCondicionalF& d) {
        d.edtQuantidade->SetText("2");
        d.btnRemoverClick(nullptr);
    });
    vcltest::ExpectDialog("Item(s) removido(s) com sucesso!");
    f.RemoverSelecionados();
    // The page of removed items has to be in front before the picture is taken, or another page
    // could be shown.
    f.suiPageControl1->SetActivePage(f.tsRemovidos);
    EXPECT_FALSE(vcltest::SavePng(&f, "itens-removidos").isEmpty());
    // The dialog is built on its own, so the quantity left is set by hand. The pictures are not
    // compared here; the test asks just that they were saved.
    TcadEntregaVendaitemF d(nullptr);
    d.SetAEntregar(6);
    d.edtLocal->SetText("OBRA DA RUA DAS FLORES");
    EXPECT_FALSE(vcltest::SavePng(&d, "quantidade-entregue").isEmpty());
    GiveUpHeader(*f.tbClientes);
    f.tbVendaItem->CancelUpdates();
    f.tbRemovidoCondicional->CancelUpdates();
}

} // namespace
