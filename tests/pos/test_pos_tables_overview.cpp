// The tables overview, its deliverer chooser and the order note: the rules, the marks against two
// connections, the bill jobs, and the screens offscreen over the test database.

#include "PosFixture.h"
#include "platform/print/Printers.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/win/Paths.h"
#include "platform/win/Registry.h"
#include "pos/CheckoutScreens.h"
#include "pos/PosHeaderWriter.h"
#include "pos/cadEscolheEntregadorU.h"
#include "pos/cadEscolheFuncionarioU.h"
#include "pos/cadImprimeFichaZonaU.h"
#include "pos/cadMensagemPedidoU.h"
#include "pos/cadMesasRules.h"
#include "pos/cadMesasU.h"
#include "programs/fila/FilaQueue.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace MR = cadMesasRules;

namespace {

using rtl::Currency;

// ---- Rules ----------------------------------------------------------------------------------

TEST(PosTablesOverviewRules, TileFacesLabelsAndPaymentAsOneTable)
{
    // The baseline keeps the number sources apart: Sale and Number equal the key while Nf is 900
    // plus it. A caption therefore shows which source was used, as in the second row, where
    // numbered mode gives 902 instead of 2.
    auto sale = [](int key) {
        MR::TOpenSale s;
        s.Sale = key;
        s.Number = key;
        s.Nf = 900 + key;
        s.Delivery = QStringLiteral("N");
        s.Total = Currency(30);
        return s;
    };
    // Each row changes one baseline sale through set, then gives the three mode flags and the tile
    // expected from them. Captions that come from the key depend on the row's position, so a row
    // inserted in the middle shifts the numbers expected in the rows below it.
    const struct {
        const char* name;
        std::function<void(MR::TOpenSale&)> set;
        bool comanda, numbered, snackbar;
        MR::TRgb face;
        const char* caption;
        const char* label;
        bool marked;
        const char* payment; // "" = no payment label
    } cases[] = {
        {"table", [](MR::TOpenSale& s) { s.TableOfComanda = "7"; }, false, false, false, MR::kLightBlue, "1", "Mesa:7",
         false, ""},
        {"numbered", [](MR::TOpenSale&) {}, false, true, false, MR::kLightBlue, "902", "", false, ""},
        {"delivery, empty kind",
         [](MR::TOpenSale& s) {
             // An empty kind counts as a delivery, not as a table: the face turns orange and the
             // label becomes the identification.
             s.Delivery = "";
             s.Identification = "JOAO";
         },
         false, false, false, MR::kOrange, "3", "JOAO", false, ""},
        {"quote",
         [](MR::TOpenSale& s) {
             // Number is set apart from the key, so the caption 55 proves that a quote shows its
             // own number and not the 4 of its row.
             s.Quote = "S";
             s.Number = 55;
             s.Customer = "MARIA";
         },
         false, false, false, MR::kYellow, "55", "MARIA", false, ""},
        {"vacated", [](MR::TOpenSale& s) { s.Vacated = 1; }, false, false, false, MR::kRed, "5", "DESOCUPADA", false,
         ""},
        {"dispatched, suffix last",
         [](MR::TOpenSale& s) {
             // The address has a colon of its own, yet only the time at the very end makes the
             // sale dispatched. The result is the fuchsia face and the mark.
             s.Delivery = "S";
             s.Identification = "RUA 5: CASA 2 10:11:12";
         },
         false, false, false, MR::kFuchsia, "6", "RUA 5: CASA 2 10:11:12", true, ""},
        {"a ':' alone is not a dispatch",
         [](MR::TOpenSale& s) {
             s.Delivery = "S";
             s.Identification = "RUA 5: CASA 2";
         },
         false, false, false, MR::kOrange, "7", "RUA 5: CASA 2", false, ""},
        {"lost comanda", [](MR::TOpenSale& s) { s.Lost = "S"; }, true, false, false, MR::kRed, "8", "COMANDA PERDIDA",
         true, ""},
        {"vacated comanda shares the red face", [](MR::TOpenSale& s) { s.Vacated = 1; }, true, false, false, MR::kRed,
         "9", "DESOCUPADA", true, ""},
        {"two payments",
         [](MR::TOpenSale& s) {
             // Two payments are joined by a slash. The next row leaves the first one empty and
             // expects no leading slash.
             s.Delivery = "S";
             s.Payment1 = "DINHEIRO";
             s.Payment2 = "PIX";
         },
         false, false, false, MR::kOrange, "10", "", false, "DINHEIRO/PIX"},
        {"second payment alone",
         [](MR::TOpenSale& s) {
             s.Delivery = "S";
             s.Payment2 = "PIX";
         },
         false, false, false, MR::kOrange, "11", "", false, "PIX"},
        {"snack bar, unprinted",
         [](MR::TOpenSale& s) {
             // A payment is set too, so the row proves that the unprinted notice takes the place
             // of the payment text in snack bar mode.
             s.Delivery = "B";
             s.Unprinted = 2;
             s.Payment1 = "PIX";
         },
         false, false, true, MR::kOrange, "12", "", false, "NÃO IMPRESSO"},
        {"unprinted elsewhere",
         [](MR::TOpenSale& s) {
             // The same unprinted count without the snack bar flag gives no notice at all.
             s.Delivery = "B";
             s.Unprinted = 2;
         },
         false, false, false, MR::kOrange, "13", "", false, ""},
    };
    // Incremented before use, so the first row is sale 1 and the keys follow the order of the
    // table.
    int key = 0;
    for (const auto& c : cases) {
        MR::TOpenSale s = sale(++key);
        c.set(s);
        MR::TLookSettings l;
        l.ComandaMode = c.comanda;
        l.Numbered = c.numbered;
        l.Snackbar = c.snackbar;
        l.Prefix = MR::Prefix(c.comanda ? "C" : "M");
        const MR::TTile t = MR::Tile(s, l);
        EXPECT_EQ(t.Face, c.face) << c.name;
        EXPECT_EQ(t.Caption, QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(t.Label, QString::fromUtf8(c.label)) << c.name;
        EXPECT_EQ(t.Marked, c.marked) << c.name;
        // Payment is read only when HasPayment is set; otherwise an empty string is compared,
        // which is what "" means in the table.
        EXPECT_EQ(t.HasPayment ? t.Payment : QString(), QString::fromUtf8(c.payment)) << c.name;
        // The control name is built from the prefix and the sale key, not from the caption, so it
        // stays distinct when captions are empty or repeated.
        EXPECT_EQ(t.Name, l.Prefix + QString::number(key)) << c.name;
    }
    // A part-paid sale for the hint: 30,00 total less 10,00 paid leaves 20,00. The identification
    // is expected twice, once after the deliverer and once at the end.
    MR::TOpenSale d = sale(1);
    d.Paid = Currency(10);
    d.Deliverer = "ZE";
    d.Identification = "ANA";
    MR::TLookSettings l;
    l.Prefix = "Mesa";
    EXPECT_EQ(MR::Tile(d, l).Hint,
              "Entregador: ZE | ANA - Valor da Mesa: R$ 30,00 - Total Pago: R$ 10,00 - Total Restante: R$ 20,00 ANA");
    // The same sale loses its caption in plate order; nothing but this flag changed.
    l.OrderByPlate = true;
    EXPECT_EQ(MR::Tile(d, l).Caption, "");
    // A letter without a prefix of its own falls back to the general word.
    EXPECT_EQ(MR::Prefix("X"), "Venda");
    EXPECT_EQ(MR::Prefix("P"), "Pulseira");
}

TEST(PosTablesOverviewRules, PlacementWrapsByTheScreenWidth)
{
    // Default tiles are enough here, because placement depends only on their order and on the
    // width given.
    QList<MR::TTile> tiles(4);
    MR::Place(tiles, 300);
    // 14, 103, 192: 192 + 160 > 300, so the fourth starts a row 103 lower.
    EXPECT_EQ(tiles[0].Left, 14);
    EXPECT_EQ(tiles[0].Top, 39);
    EXPECT_EQ(tiles[1].Left, 103);
    EXPECT_EQ(tiles[2].Left, 192);
    EXPECT_EQ(tiles[2].Top, 39);
    EXPECT_EQ(tiles[3].Left, 14);
    EXPECT_EQ(tiles[3].Top, 142);
    // On a wide screen the fourth tile stays in the first row at 14 + 267 = 281. Placing the same
    // list again also shows that the old positions are overwritten.
    MR::Place(tiles, 2000);
    EXPECT_EQ(tiles[3].Left, 14 + 3 * 89);
}

// Checks that filter values travel as parameters and never inside the SQL text, and how the flags
// change the filter and the ordering.
TEST(PosTablesOverviewRules, StatementBindsEveryValue)
{
    MR::TSelection s;
    s.Deliverer = 7;
    s.TableRegister = 3;
    s.StationEcf = 1;
    const MR::TStatement st = MR::OpenSalesStatement(s);
    // The deliverer's code must not be spliced into the text; it has to turn up among the
    // parameters instead.
    EXPECT_FALSE(st.Text().contains(QLatin1String("=7")));
    EXPECT_TRUE(st.Text().contains(QLatin1String("venda_entregar_telefone")));
    EXPECT_TRUE(st.Text().endsWith(QLatin1String("order by 1,3")));
    // Three filters are set, so three parameters are expected. The assertion stops the test before
    // the index below could run past the list.
    ASSERT_EQ(st.Params.size(), 3);
    EXPECT_EQ(st.Params[0].second.toInt(), 7);
    // Numbered mode drops the telephone condition from the statement, and Sorted puts column 7 in
    // front of the usual order.
    s.Numbered = true;
    s.Sorted = true;
    EXPECT_FALSE(MR::OpenSalesStatement(s).Text().contains(QLatin1String("venda_entregar_telefone")));
    EXPECT_TRUE(MR::OpenSalesStatement(s).Text().endsWith(QLatin1String("order by 7,1,3")));
    // Sorted is still on here, so this shows that plate order replaces the whole ordering instead
    // of being added to it.
    s.OrderByPlate = true;
    EXPECT_TRUE(MR::OpenSalesStatement(s).Text().endsWith(QLatin1String("order by VENDA.NOTA_IDENTIFICACAO")));
}

TEST(PosTablesOverviewRules, TotalsMessagesAndTheKeptControls)
{
    // Totals count what is still owed. The table adds 50 - 20 = 30 and the delivery adds 1234,50,
    // which makes 1264,50 for two sales.
    MR::TTotals t;
    MR::TOpenSale table, delivery;
    table.Total = Currency(50);
    table.Paid = Currency(20);
    delivery.Delivery = "S";
    delivery.Total = Currency(1234.5);
    // The change a deliverer carries has a total of its own and does not alter the delivery
    // amount.
    delivery.Change = Currency(15.25);
    t.Add(table);
    t.Add(delivery);
    EXPECT_EQ(t.OpenText(), "TOTAL EM ABERTO: 1.264,50 (2)");
    EXPECT_EQ(t.DeliveriesText(), "TOTAL ENTREGAS: 1.234,50 (1)");
    EXPECT_EQ(t.TablesText(), "TOTAL MESAS: 30,00 (1)");
    EXPECT_EQ(t.ChangeText(), "TROCO ENTREGADORES: 15,25");
    // A message needs the first flag on and a count of zero. The last flag then picks the comanda
    // wording or the general one.
    EXPECT_EQ(MR::EmptyMessage(true, 0, true), QStringLiteral("NÃO HÁ COMANDAS ABERTAS!"));
    EXPECT_EQ(MR::EmptyMessage(true, 0, false), QStringLiteral("NÃO HÁ REGISTRO!"));
    EXPECT_EQ(MR::EmptyMessage(false, 0, false), "");
    EXPECT_EQ(MR::EmptyMessage(true, 1, false), "");
    EXPECT_TRUE(MR::KeepsLabel("TOTAL MESAS: 3"));
    // The final dot is all that separates the form's own legend from a tile label with the same
    // words: the legend is kept, the tile label is not.
    EXPECT_TRUE(MR::KeepsLabel("COMANDA PERDIDA."));
    EXPECT_FALSE(MR::KeepsLabel("COMANDA PERDIDA"));
    EXPECT_TRUE(MR::KeepsButton("SOMAR"));
    // A bare number is the caption of a tile button, so it is not among the kept ones.
    EXPECT_FALSE(MR::KeepsButton("12"));
}

TEST(PosTablesOverviewRules, DispatchSuffixComesOffExactly)
{
    // The suffix starts with a space and pads each part to two digits, so 9:05:07 becomes
    // 09:05:07. The colon in the address checks that removal looks at the end only.
    const QString marked = QStringLiteral("RUA 5: CASA 2") + MR::DispatchSuffix(QTime(9, 5, 7));
    EXPECT_EQ(marked, "RUA 5: CASA 2 09:05:07");
    EXPECT_TRUE(MR::IsDispatched(marked));
    EXPECT_EQ(MR::WithoutDispatch(marked).toString(), "RUA 5: CASA 2");
    // Text without a suffix must come back unchanged, so removing twice does no harm to an
    // address.
    EXPECT_EQ(MR::WithoutDispatch(QStringLiteral("RUA 5: CASA 2")).toString(), "RUA 5: CASA 2");
    // When the suffix was the whole text the result is null, not an empty string, so a sale that
    // had no identification can get its null back.
    EXPECT_TRUE(MR::WithoutDispatch(MR::DispatchSuffix(QTime(9, 5, 7))).isNull());
}

TEST(PosTablesOverviewRules, NoteCommissionAndVouchers)
{
    // Only the letters a to z are raised. The accented ones stay as typed, which gives the mixed
    // AçúCAR.
    EXPECT_EQ(MR::UpperAscii(QStringLiteral("sem cebola, açúcar")), QStringLiteral("SEM CEBOLA, AçúCAR"));
    // Each line is trimmed of spaces and tabs at both ends first and gets the margin afterwards,
    // so uneven typing ends in one even left edge.
    EXPECT_EQ(MR::NoteLines(QStringLiteral("  sem sal\n\tbem passado  \n   urgente"), QStringLiteral("  ")),
              (QStringList{"  sem sal", "  bem passado", "  urgente"}));
    // Empty text gives no lines at all, not a single line holding just the margin.
    EXPECT_TRUE(MR::NoteLines(QString(), QStringLiteral("  ")).isEmpty());

    // Ten percent of 33,33 is 3,333, rounded to the cent as 3,33. A rate of zero gives a zero
    // commission.
    const MR::TWaiterShare w = MR::WaiterShare(Currency(33.33), 10);
    EXPECT_EQ(w.Commission, Currency(3.33));
    EXPECT_EQ(MR::WaiterShare(Currency(33.33), 0).Commission, Currency());
    // Two units at 15 make a bonus of 30, which is 50 percent of the 60 the item sold for.
    const MR::TCompanionShare c = MR::CompanionShare(true, 2, Currency(15), 0, Currency(60));
    EXPECT_EQ(c.Bonus, Currency(30));
    EXPECT_DOUBLE_EQ(c.Percent, 50.0);
    // An item worth nothing gives no percentage instead of a division by zero.
    EXPECT_DOUBLE_EQ(MR::CompanionShare(true, 2, Currency(15), 0, Currency()).Percent, 0.0);
    // With the first flag off there is no bonus, even though tokens and a bonus value are both
    // given.
    EXPECT_EQ(MR::CompanionShare(false, 2, Currency(15), 3, Currency(60)).Bonus, Currency());
    // A token count other than zero replaces the money bonus: 3 tokens win over 30. Only with zero
    // tokens does the bonus itself come through.
    EXPECT_EQ(MR::CompanionResult(Currency(30), 3), Currency(3));
    EXPECT_EQ(MR::CompanionResult(Currency(30), 0), Currency(30));
    // Tokens alone do not print a voucher, since the second flag must be on too. Without tokens, a
    // service name with SHOW in it is enough.
    EXPECT_TRUE(MR::PrintsVoucher(3, true, "CERVEJA"));
    EXPECT_FALSE(MR::PrintsVoucher(3, false, "CERVEJA"));
    EXPECT_TRUE(MR::PrintsVoucher(0, true, "SHOW DA NOITE"));
    EXPECT_EQ(MR::UnitFromValue(Currency(100), 3.0), Currency(33.33));

    // The count is quantity times tokens, with halves going to the even neighbour: 2,5 gives 2 but
    // 3,5 gives 4. Zero tokens means one voucher per unit, so 2,5 units give 2, while a quantity
    // of zero prints none.
    const struct {
        double qty, fichas;
        int count;
    } vouchers[] = {{2, 3, 6}, {1, 1.6, 2}, {1, 2.5, 2}, {1, 3.5, 4}, {1, 0, 1}, {2.5, 0, 2}, {0, 3, 0}};
    for (const auto& v : vouchers) EXPECT_EQ(MR::VoucherCount(v.qty, v.fichas), v.count) << v.qty << " x " << v.fichas;
    // Only the voucher without tokens carries the amount; a token voucher is a single line even
    // when a value is passed.
    EXPECT_EQ(MR::VoucherLines(0, Currency(50)), (QStringList{"VALE UM SHOW", "R$: 50,00"}));
    EXPECT_EQ(MR::VoucherLines(3, Currency(50)), QStringList{"VALE UMA FICHA"});
}

// ---- Against the database and on the screen ---------------------------------------------------

class PosTablesOverviewTest : public PosTest {
protected:
    // Name order and code order differ on purpose: ALDO has code 2 and ZECA code 1. A test that
    // picks by row can then tell a row position from an employee code.
    void SetUp() override
    {
        PosTest::SetUp();
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, FUNC_ENTREGADOR) VALUES (1, "
                "'ZECA', 'ATIVO', 1)");
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, FUNC_ENTREGADOR) VALUES (2, "
                "'ALDO', 'ATIVO', 1)");
        // The inactive deliverer must not turn up in the combo box or the chooser, so both are
        // expected to hold two people.
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_STATUS, FUNC_ENTREGADOR) VALUES (3, "
                "'BETO', 'INATIVO', 1)");
    }
    TDatabase& Db() { return *st.db->Database(); }
    // Inserts a sale and returns its key. No payment form is written, which leaves the sale open,
    // and a table other than 0 makes it parked. The identification is NULL unless one is given.
    int Sale(int table, double total, const QString& kind = "N", const QVariant& ident = QVariant(), int ecf = 1)
    {
        // Keys run from 101 within a test and also serve as the NF, so a key is not mistaken for
        // one of the small table numbers used here.
        const int key = 100 + ++next;
        st.Exec("INSERT INTO VENDA (NOTA_FISCAL, NF, NOTA_MESA, TOTAL_LIQUIDO, VENDA_ENTREGAR, NOTA_IDENTIFICACAO, "
                "ECF_CODIGO, COD_CLIENTE) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                {key, key, table, total, kind, ident, ecf});
        return key;
    }
    // The column name goes straight into the SQL, so pass literals only. The result stays a
    // QVariant so that a test can tell NULL from an empty string.
    QVariant Column(int sale, const QString& column)
    {
        return st.Value("SELECT " + column + " FROM VENDA WHERE NOTA_FISCAL = ?", {sale});
    }
    // Builds the form with a fixed clock, which makes the dispatch suffix predictable as 20:15:30,
    // and with a LoadSale that only records the key. The width decides where the tiles wrap.
    std::unique_ptr<TcadMesasF> Overview(int screenWidth = 1000)
    {
        auto f = std::make_unique<TcadMesasF>(nullptr, &Db());
        f->ScreenWidth = screenWidth;
        f->Now = [] { return QTime(20, 15, 30); };
        f->LoadSale = [this](int sale) { loaded << sale; };
        return f;
    }
    // Returns the sale keys in the form's own order, so comparing the result checks the sorting as
    // well as the filter.
    QList<int> Listed(const TcadMesasF& f)
    {
        QList<int> out;
        for (const auto& s : f.Sales) out << s.Sale;
        return out;
    }
    int next = 0;
    // Filled by the LoadSale hook. A pick shows as one key, and leaving without a pick leaves the
    // list as it was.
    QList<int> loaded;
};

TEST_F(PosTablesOverviewTest, ListsTheOpenParkedSalesWithTheirFilters)
{
    const int table = Sale(4, 25);
    // A zero total with neither identification nor telephone is left out of the list. The two
    // sales after it are also worth nothing, but each has one of those and stays.
    const int empty = Sale(5, 0);
    const int named = Sale(6, 0, "N", "JOANA");
    const int deliveryPhone = Sale(501, 0, "S");
    st.Exec("UPDATE VENDA SET VENDA_ENTREGAR_TELEFONE = '9999' WHERE NOTA_FISCAL = ?", {deliveryPhone});
    const int otherStation = Sale(7, 10, "N", QVariant(), 5);
    const int partner = Sale(8, 10, "N", QVariant(), 3);
    const int closed = Sale(9, 10);
    // A payment form closes the sale, which takes it off the list although it still has a table
    // and a value.
    st.Exec("UPDATE VENDA SET FORMA_PAGAMENTO = 'DINHEIRO' WHERE NOTA_FISCAL = ?", {closed});
    Sale(0, 10); // not parked

    MR::TSelection s;
    s.StationEcf = 1;
    QList<int> listed;
    for (const auto& r : MR::LoadOpenSales(Db(), s)) listed << r.Sale;
    // The delivery was inserted before the sales of the other stations and still comes last, so
    // the order is that of the query and not of insertion.
    EXPECT_EQ(listed, (QList<int>{table, named, otherStation, partner, deliveryPhone}));
    EXPECT_FALSE(listed.contains(empty));

    s.Numbered = true; // the delivery telephone no longer keeps an empty sale
    listed.clear();
    for (const auto& r : MR::LoadOpenSales(Db(), s)) listed << r.Sale;
    EXPECT_FALSE(listed.contains(deliveryPhone));

    // Starts from a fresh selection, or the Numbered flag set above would keep the delivery out of
    // the next list too.
    s = {};
    s.StationEcf = 1;
    s.TableRegister = 3; // MESAPORCAIXA=3: its stations and the own one only
    listed.clear();
    for (const auto& r : MR::LoadOpenSales(Db(), s)) listed << r.Sale;
    // Only the sale of station 5 drops out. Station 3 matches the register filter and the rest
    // belong to station 1.
    EXPECT_EQ(listed, (QList<int>{table, named, partner, deliveryPhone}));

    // The deliverer is stored as a code on the sale; the check on ALDO below shows that the list
    // brings the name along.
    st.Exec("UPDATE VENDA SET COD_FUNCIONARIO = 2 WHERE NOTA_FISCAL = ?", {table});
    s = {};
    s.Deliverer = 2;
    const QList<MR::TOpenSale> byDeliverer = MR::LoadOpenSales(Db(), s);
    ASSERT_EQ(byDeliverer.size(), 1);
    EXPECT_EQ(byDeliverer[0].Deliverer, "ALDO");
    EXPECT_EQ(byDeliverer[0].Total, Currency(25));
}

TEST_F(PosTablesOverviewTest, TwoStationsMarkTheSameSaleOnce)
{
    const int delivery = Sale(501, 40, "S", "RUA 5: CASA 2");
    const int comanda = Sale(12, 40);
    // A second connection with the same parameters plays the other station, so each side sees only
    // what the other has really written.
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    // Both read the same state; the later write finds it changed and writes nothing.
    const QVariant read = Column(delivery, "NOTA_IDENTIFICACAO");
    // The value read before is passed along as a condition. The first write matches it and changes
    // the column, so the second call, with the same old value, matches nothing and returns false.
    EXPECT_TRUE(MR::MarkDispatched(Db(), delivery, read, QTime(20, 1, 2)));
    EXPECT_FALSE(MR::MarkDispatched(other, delivery, read, QTime(20, 1, 3)));
    // The suffix ends in 02 and not 03, which proves that the refused call left no trace.
    EXPECT_EQ(Column(delivery, "NOTA_IDENTIFICACAO").toString(), "RUA 5: CASA 2 20:01:02");
    // The same rule for the lost mark: the third argument is the state the caller believes in, the
    // last one the state it wants.
    EXPECT_TRUE(MR::SetLost(Db(), comanda, QString(), true));
    EXPECT_FALSE(MR::SetLost(other, comanda, QString(), true));
    EXPECT_EQ(Column(comanda, "NOTA_COMANDAPERDIDA").toString(), "S");
    // The undo, by both: one restores the identification exactly, the other finds it done.
    const QVariant marked = Column(delivery, "NOTA_IDENTIFICACAO");
    EXPECT_TRUE(MR::UndoDispatch(other, delivery, marked));
    EXPECT_FALSE(MR::UndoDispatch(Db(), delivery, marked));
    EXPECT_EQ(Column(delivery, "NOTA_IDENTIFICACAO").toString(), "RUA 5: CASA 2");
    EXPECT_TRUE(MR::SetLost(other, comanda, "S", false));
    // Removing the mark stores NULL, not another letter.
    EXPECT_TRUE(Column(comanda, "NOTA_COMANDAPERDIDA").isNull());
    other.Close();
}

TEST_F(PosTablesOverviewTest, ScreenShowsTilesAndHandsThePickedSaleOver)
{
    const int a = Sale(3, 20);
    const int b = Sale(501, 30, "S", "RUA 5: CASA 2");
    Sale(4, 0); // no value, no identification: hidden
    // At a width of 150 not even two tiles fit side by side, so the second one has to start a new
    // row.
    std::unique_ptr<TcadMesasF> f = Overview(150);
    vcltest::ShowForm(f.get());
    EXPECT_EQ(Listed(*f), (QList<int>{a, b}));
    // The count covers the listed sales only; the hidden one of table 4 is not in it.
    EXPECT_EQ(f->label5->Caption(), "TOTAL COMANDAS: 2");
    ASSERT_NE(f->TileButton(a), nullptr);
    EXPECT_EQ(f->TileButton(a)->Caption(), "3");
    EXPECT_EQ(f->TileButton(b)->x(), 14); // 150 < 14 + 160: a new row
    EXPECT_EQ(f->TileButton(b)->y(), 142);
    EXPECT_EQ(f->suiDBComboBox2->Items().Count(), 3); // TODOS and the two active deliverers
    EXPECT_FALSE(f->Label6->Visible());
    vcltest::FireTimer(f->Timer1); // not empty: stays open

    // SOMAR: refused, then granted.
    QStringList asked;
    bool refuse = true;
    // The hook answers true for a refusal, the reverse of what one might expect. It also records
    // the right and the title asked for, so both attempts can be checked.
    PrincipalHooks::Keypad() = [&](const QString& right, const QString& title) {
        asked << right + "/" + title;
        return refuse;
    };
    f->FlatButton3->Click();
    EXPECT_FALSE(f->Label6->Visible());
    refuse = false;
    f->FlatButton3->Click();
    // The right is asked for on each click; a refusal is not remembered and does not block the
    // next attempt.
    EXPECT_EQ(asked, (QStringList{"SUPERVISOR/SOMAR MESAS EM ABERTO", "SUPERVISOR/SOMAR MESAS EM ABERTO"}));
    EXPECT_TRUE(f->Label6->Visible());
    EXPECT_EQ(f->Label6->Caption(), "TOTAL EM ABERTO: 50,00 (2)");
    // The button goes away once the totals are visible, so they cannot be asked for a second time
    // on this form.
    EXPECT_FALSE(f->FlatButton3->Visible());

    // A click reports the sale in two ways, through the LoadSale hook and in PickedSale, and both
    // have to agree.
    f->TileButton(b)->Click();
    EXPECT_EQ(loaded, QList<int>{b});
    EXPECT_EQ(f->PickedSale, b);
    vcltest::Verify();
}

TEST_F(PosTablesOverviewTest, RightClickDispatchesAndUndoes)
{
    const int d = Sale(501, 30, "S", "RUA 5: CASA 2");
    std::unique_ptr<TcadMesasF> f = Overview();
    vcltest::ShowForm(f.get());
    // The expectation must be in place before the right click, because the chooser is modal and
    // the click does not return until it has closed.
    vcltest::ExpectModal<TcadEscolheEntregadorF>([](TcadEscolheEntregadorF& c) {
        ASSERT_EQ(c.Rows.size(), 2);
        EXPECT_EQ(c.Rows[0].Name, "ALDO");
        // Grid rows count from 1 under the header while Rows counts from 0, so row 2 is ZECA,
        // whose code 1 is checked on the sale below.
        c.DBGrid1->SetRow(2);
        c.FlatButton26->Click();
    });
    // The argument is the position of the tile in the list, not the sale key.
    f->TileRightClick(0);
    EXPECT_EQ(Column(d, "NOTA_IDENTIFICACAO").toString(), "RUA 5: CASA 2 20:15:30");
    EXPECT_EQ(Column(d, "COD_FUNCIONARIO").toInt(), 1);
    ASSERT_EQ(f->Tiles.size(), 1);
    EXPECT_EQ(f->Tiles[0].Face, MR::kFuchsia);
    EXPECT_EQ(f->Tiles[0].Label, "RUA 5: CASA 2 20:15:30");

    // On a dispatched sale the same click undoes the dispatch. No chooser is expected, and the
    // deliverer assigned before stays on the sale.
    f->TileRightClick(0);
    EXPECT_EQ(Column(d, "NOTA_IDENTIFICACAO").toString(), "RUA 5: CASA 2");
    EXPECT_EQ(Column(d, "COD_FUNCIONARIO").toInt(), 1);
    EXPECT_EQ(f->Tiles[0].Face, MR::kOrange);

    // Esc in the chooser: the mark, but the deliverer stays.
    vcltest::ExpectModal<TcadEscolheEntregadorF>(
        [](TcadEscolheEntregadorF& c) { vcltest::PressKey(c.DBGrid1, VK_ESCAPE); });
    f->TileRightClick(0);
    EXPECT_EQ(Column(d, "COD_FUNCIONARIO").toInt(), 1);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);

    // Another station undid it meanwhile: this one writes nothing and shows the current state.
    st.Exec("UPDATE VENDA SET NOTA_IDENTIFICACAO = 'RUA 5: CASA 2' WHERE NOTA_FISCAL = ?", {d});
    // The form still holds the text with the time, so its undo no longer matches the stored value.
    // The tiles are rebuilt from the database, which turns the face orange.
    f->TileRightClick(0);
    EXPECT_EQ(Column(d, "NOTA_IDENTIFICACAO").toString(), "RUA 5: CASA 2");
    EXPECT_EQ(f->Tiles[0].Face, MR::kOrange);
    vcltest::Verify();
}

// Unlike the test on the rules alone, this one has two open forms, the second showing a state that
// the first has just changed.
TEST_F(PosTablesOverviewTest, TwoStationsRightClickTheSameDelivery)
{
    const int d = Sale(501, 30, "S", "RUA 5: CASA 2");
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    std::unique_ptr<TcadMesasF> a = Overview();
    auto b = std::make_unique<TcadMesasF>(nullptr, &other);
    // A different time from the first form's, so the stored suffix tells which of the two wrote
    // it.
    b->Now = [] { return QTime(20, 16, 0); };
    vcltest::ShowForm(a.get());
    vcltest::ShowForm(b.get());
    // Both show the delivery as not dispatched; the first station's mark wins.
    vcltest::ExpectModal<TcadEscolheEntregadorF>([](TcadEscolheEntregadorF& c) { c.FlatButton26->Click(); });
    a->TileRightClick(0);
    b->TileRightClick(0); // no chooser: nothing was written
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    EXPECT_EQ(Column(d, "NOTA_IDENTIFICACAO").toString(), "RUA 5: CASA 2 20:15:30");
    // The button was pressed without moving in the grid, so the first row was taken: ALDO, with
    // code 2.
    EXPECT_EQ(Column(d, "COD_FUNCIONARIO").toInt(), 2);
    ASSERT_EQ(b->Tiles.size(), 1);
    // The losing form reloads even though it wrote nothing, and so shows the other station's time.
    EXPECT_EQ(b->Tiles[0].Face, MR::kFuchsia);
    EXPECT_EQ(b->Tiles[0].Label, "RUA 5: CASA 2 20:15:30");
    // The form works on the second connection, so it is destroyed before that connection closes.
    b.reset();
    other.Close();
    vcltest::Verify();
}

TEST_F(PosTablesOverviewTest, TheStatementIsWrittenOnlyWhileTheActivityLogIsOn)
{
    Sale(3, 20);
    const QString file = win::MapPath("c:\\rivurudi\\logs\\busca.txt");
    // Removes what an earlier run may have left, otherwise the check that opening the form writes
    // nothing would prove nothing.
    QFile::remove(file);
    std::unique_ptr<TcadMesasF> f = Overview();
    vcltest::ShowForm(f.get());
    EXPECT_FALSE(QFile::exists(file));
    // The flag sits on a shared object, so it is on only around the click and goes off again
    // before any assertion can end the test early.
    dadosF->ActivityLogOn = true;
    f->FlatButton2Click(f->FlatButton2);
    dadosF->ActivityLogOn = false;
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    // The logged text has the sorted order, so the flag is set before the statement is built and
    // the file holds the query that was run.
    EXPECT_TRUE(text.contains("order by 7,1,3"));
    EXPECT_TRUE(f->Sorted);
}

TEST_F(PosTablesOverviewTest, KeyboardAndADispatchWithoutDeliverers)
{
    const int a = Sale(3, 20);
    const int d = Sale(501, 30, "S", "RUA 9");
    // The sale already has a deliverer, which makes it visible below that a chooser with nobody to
    // offer does not clear the column.
    st.Exec("UPDATE VENDA SET COD_FUNCIONARIO = 2 WHERE NOTA_FISCAL = ?", {d});
    st.Exec("UPDATE FUNCIONARIO SET FUNC_STATUS = 'INATIVO'");
    std::unique_ptr<TcadMesasF> f = Overview();
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->suiDBComboBox2->Items().Count(), 1);
    // The chooser finds nobody and closes by itself: the mark, and the deliverer stays.
    vcltest::ExpectModal<TcadEscolheEntregadorF>([](TcadEscolheEntregadorF& c) {
        // Painting is what finds the grid empty here; the pending events are then run so that the
        // form can close itself.
        c.FormPaint(&c);
        vcltest::ProcessEvents();
        EXPECT_TRUE(c.Chosen);
        EXPECT_EQ(c.Code(), 0);
    });
    // Tile 1 is the delivery, since the table sale comes first in the list.
    f->TileRightClick(1);
    EXPECT_EQ(Column(d, "NOTA_IDENTIFICACAO").toString(), "RUA 9 20:15:30");
    EXPECT_EQ(Column(d, "COD_FUNCIONARIO").toInt(), 2);

    vcltest::ShowForm(f.get()); // active again after the chooser
    vcltest::PressKey(nullptr, 'A');
    EXPECT_TRUE(f->Sorted);
    vcltest::ShowForm(f.get()); // the splash of the rebuild took the activation
    f->TileButton(a)->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), f->TileButton(a));
    // Enter on a focused tile acts like a click: the sale is handed over and the form closes.
    vcltest::PressKey(f->TileButton(a), VK_RETURN);
    EXPECT_EQ(loaded, QList<int>{a});
    EXPECT_FALSE(f->isVisible());

    f = Overview();
    vcltest::ShowForm(f.get());
    vcltest::PressKey(nullptr, VK_ESCAPE);
    EXPECT_FALSE(f->isVisible());
    // Leaving with Esc keeps PickedSale at 0, and the list of loaded sales still holds only the
    // earlier pick.
    EXPECT_EQ(f->PickedSale, 0);
    EXPECT_EQ(loaded, QList<int>{a});
    vcltest::Verify();
}

TEST_F(PosTablesOverviewTest, ComandaModeTogglesTheLostMark)
{
    // In comanda mode the right click toggles the lost mark instead of a dispatch, and no chooser
    // opens.
    Company("EMPRESA_MESA = 'C'");
    const int c = Sale(12, 30);
    std::unique_ptr<TcadMesasF> f = Overview();
    vcltest::ShowForm(f.get());
    EXPECT_EQ(f->Label3->Caption(), "COMANDA PERDIDA.");
    f->TileRightClick(0);
    EXPECT_EQ(Column(c, "NOTA_COMANDAPERDIDA").toString(), "S");
    EXPECT_EQ(f->Tiles[0].Label, "COMANDA PERDIDA");
    f->TileRightClick(0);
    EXPECT_TRUE(Column(c, "NOTA_COMANDAPERDIDA").isNull());
}

TEST_F(PosTablesOverviewTest, EmptyListClosesOnlyUnfiltered)
{
    std::unique_ptr<TcadMesasF> f = Overview();
    vcltest::ShowForm(f.get());
    vcltest::ExpectDialog("NÃO HÁ REGISTRO!");
    // The empty list is handled by the timer and not while the form is being shown, so the test
    // fires the timer itself.
    vcltest::FireTimer(f->Timer1);
    EXPECT_FALSE(f->isVisible());
    vcltest::Verify();

    Sale(3, 20);
    f = Overview();
    vcltest::ShowForm(f.get());
    f->suiDBComboBox2->SetItemIndex(1);
    f->suiDBComboBox2Click(f->suiDBComboBox2);
    EXPECT_TRUE(f->Sales.isEmpty());
    vcltest::FireTimer(f->Timer1);
    // An empty result under a filter gives no message and leaves the form open, so another
    // deliverer can still be chosen.
    EXPECT_TRUE(f->isVisible());
    vcltest::Verify();
}

TEST_F(PosTablesOverviewTest, F10QueuesOneBillPerListedSale)
{
    const int a = Sale(3, 20);
    const int b = Sale(4, 20);
    std::unique_ptr<TcadMesasF> f = Overview();
    vcltest::ShowForm(f.get());
    vcltest::PressKey(nullptr, VK_F10);
    // Joins each job into sale, kind, register and user. The inner ordering keeps the joined text
    // stable, whatever order the jobs were written in.
    EXPECT_EQ(
        st.Value(
              "SELECT LIST(FILA_NOTAFISCAL || '/' || FILA_TIPO || '/' || ECF_NRCAIXA || '/' || FILA_USUARIO, ',') FROM "
              "(SELECT * FROM CAD_FILA ORDER BY FILA_NOTAFISCAL)")
            .toString(),
        QString("%1/N/1/CAIXA,%2/N/1/CAIXA").arg(a).arg(b));
    // Clears the first batch, so the count below belongs to the button alone.
    st.Exec("DELETE FROM CAD_FILA");
    // The station's printing register takes over from its own number, so the jobs now go to
    // register 7 instead of 1.
    Station("ECF_IMP_NRCAIXA = '7'");
    f->FlatButton10->Click();
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA WHERE ECF_NRCAIXA = 7").toInt(), 2);
}

TEST_F(PosTablesOverviewTest, TheQueueProgramOfTheRegisterTakesEachBillOnce)
{
    const int a = Sale(3, 20);
    const int b = Sale(4, 20);
    std::unique_ptr<TcadMesasF> f = Overview();
    vcltest::ShowForm(f.get());
    f->FlatButton10->Click();
    TDatabase other;
    other.Params = st.db->Params();
    other.Open();
    QList<int> printed;
    fila::TJobQueue queue(&other);
    // Must equal the register the overview wrote on the jobs, which is 1 here.
    queue.Register = 1;
    // Takes the place of the printing and only notes the sale, so a job handled twice would appear
    // twice in the list.
    queue.NaoFiscal = [&](const fila::TJob& job) {
        EXPECT_EQ(job.Tipo, "N");
        printed << job.NotaFiscal;
    };
    // The second alert must find nothing left, because a handled job is gone from the table by
    // then.
    queue.Alert("NOVO");
    queue.Alert("NOVO");
    std::sort(printed.begin(), printed.end());
    EXPECT_EQ(printed, (QList<int>{a, b}));
    EXPECT_EQ(st.Value("SELECT COUNT(*) FROM CAD_FILA").toInt(), 0);
    other.Close();
}

TEST_F(PosTablesOverviewTest, SnapshotsOfTheOverviewAndTheDialogs)
{
    // The five sales below give five different tiles: a table, a delivery with a payment, a
    // dispatched one, a quote and a vacated table.
    Company("EMPRESA_RAMOATIVIDADE = 'LANCHONETE'");
    Sale(3, 20);
    const int d = Sale(501, 30, "S", "RUA 5");
    st.Exec("UPDATE VENDA SET NOTA_FORMAPGTO_ENTREGA = 'PIX' WHERE NOTA_FISCAL = ?", {d});
    Sale(502, 30, "S", "RUA 6 20:00:00");
    const int q = Sale(7, 15);
    st.Exec("UPDATE VENDA SET BO_ORCAMENTO = 'S', NR_ORCAMENTO = 44 WHERE NOTA_FISCAL = ?", {q});
    const int v = Sale(8, 15);
    st.Exec("UPDATE VENDA SET MESA_DESOCUPADA = 1 WHERE NOTA_FISCAL = ?", {v});
    std::unique_ptr<TcadMesasF> f = Overview();
    vcltest::ShowForm(f.get());
    ASSERT_EQ(f->Tiles.size(), 5);
    // The quote shows its own number 44, although it is parked on table 7.
    EXPECT_EQ(f->TileButton(q)->Caption(), "44");
    // The picture is not compared with anything; a non-empty result only shows that it was saved.
    EXPECT_FALSE(vcltest::SavePng(f.get(), "pos_tables_overview").isEmpty());

    TcadEscolheEntregadorF chooser(nullptr, &Db());
    vcltest::ShowForm(&chooser);
    EXPECT_FALSE(vcltest::SavePng(&chooser, "pos_deliverer_chooser").isEmpty());

    TcadMensagemPedidoF note;
    note.Label1->SetCaption("COZINHA");
    note.RichEdit1->SetText("MESA 3");
    vcltest::ShowForm(&note);
    EXPECT_FALSE(vcltest::SavePng(&note, "pos_order_note").isEmpty());
}

TEST_F(PosTablesOverviewTest, DelivererChooserWithoutDeliverersClosesByItself)
{
    st.Exec("UPDATE FUNCIONARIO SET FUNC_STATUS = 'INATIVO'");
    TcadEscolheEntregadorF chooser(nullptr, &Db());
    vcltest::ShowForm(&chooser);
    // The form closes through the event queue, so it would still be visible if the events were not
    // run here.
    vcltest::ProcessEvents();
    // Finding nobody counts as a finished choice, with code 0 standing for no deliverer.
    EXPECT_TRUE(chooser.Chosen);
    EXPECT_EQ(chooser.Code(), 0);
    EXPECT_FALSE(chooser.isVisible());
}

TEST_F(PosTablesOverviewTest, OrderNoteAddsItsTrimmedLinesOnce)
{
    // The note only holds a pointer to this edit. It is declared first and therefore destroyed
    // last, so the pointer stays valid for as long as the note exists.
    TRichEdit observation(nullptr);
    TcadMensagemPedidoF note;
    note.Observation = &observation;
    note.Margin = "  ";
    vcltest::ShowForm(&note);
    EXPECT_TRUE(note.RichEdit1->hasFocus());
    vcltest::Type(note.RichEdit1, "ab");
    EXPECT_EQ(note.RichEdit1->Text(), "AB");
    // Text that is set, not typed, skips the conversion to capitals, which is why the lines below
    // are expected in lower case.
    note.RichEdit1->SetText("   sem sal\n  bem passado\n urgente");
    vcltest::PressKey(nullptr, VK_F10);
    Word again = VK_F10;
    // Calls the key handler directly to repeat F10 after the note was accepted. The button is
    // disabled by then, and the observation must still hold the three lines only once.
    note.FormKeyDown(&note, again, {});
    EXPECT_FALSE(note.suiButton3->Enabled());
    EXPECT_EQ(observation.Text(), "  sem sal\n  bem passado\n  urgente");

    TRichEdit none(nullptr);
    TcadMensagemPedidoF skip;
    skip.Observation = &none;
    vcltest::ShowForm(&skip);
    skip.RichEdit1->SetText("nada");
    // F3 leaves without adding anything, even though there is text in the note.
    vcltest::PressKey(nullptr, VK_F3);
    EXPECT_EQ(none.Text(), "");
    EXPECT_FALSE(skip.isVisible());
}

TEST_F(PosTablesOverviewTest, MOpensTheOverviewAndAPickLoadsTheSale)
{
    Open();
    Ring("45");
    const int table7 = screen->CurrentSale();
    // Giving the sale a table number and pressing the bar parks it, so the next ring opens a new
    // sale. The inequality check further down confirms that.
    screen->suiDBEdit1->SetText("7");
    screen->apertabarra();
    Ring("45");
    const int table9 = screen->CurrentSale();
    screen->suiDBEdit1->SetText("9");
    screen->apertabarra();
    ASSERT_NE(table7, table9);
    CheckoutScreens::RegisterScreens();
    vcltest::ExpectModal<TcadMesasF>([&](TcadMesasF& f) {
        ASSERT_NE(f.TileButton(table7), nullptr);
        EXPECT_NE(f.TileButton(table9), nullptr);
        f.TileButton(table7)->Click();
    });
    vcltest::Type(screen->suiEdit1, "m");
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    // Table 9 was parked last, so getting table 7 back can only come from the pick in the
    // overview.
    EXPECT_EQ(screen->CurrentSale(), table7);
    vcltest::Verify();
}

} // namespace

// ---- The commission chooser and the vouchers ----------------------------------------------------

namespace {

// Keeps a sale line in memory so that the chooser can run without a dataset. A column that was not
// set reads as an invalid QVariant, and what the chooser writes can be read from the map
// afterwards.
class TMapItem : public cadEscolheFuncionario::TItem {
public:
    QVariant Value(const QString& column) const override { return values.value(column); }
    void SetValue(const QString& column, const QVariant& value) override { values[column] = value; }
    QMap<QString, QVariant> values;
};

class PosCommissionTest : public PosTest {
protected:
    // Three kinds of employee: one with a 10 percent rate, one with a rate of zero, and one marked
    // for the bonus, who serves as the companion.
    void SetUp() override
    {
        PosTest::SetUp();
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, PC_PRODUTO) VALUES (1, 'GARCOM ZE', 10)");
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, PC_PRODUTO, FUNC_BONUS) VALUES (2, 'SEM "
                "TAXA', 0, 'N')");
        st.Exec("INSERT INTO FUNCIONARIO (COD_FUNCIONARIO, NM_FUNCIONARIO, FUNC_BONUS) VALUES (3, 'LUA', 'S')");
        item.values = {
            {"COD_PRODUTO", 1}, {"SERVICO", "CERVEJA"}, {"QTDE", 2.0}, {"VL_VENDIDO", 60.0}, {"VL_UNIT", 30.0}};
    }
    TDatabase& Db() { return *st.db->Database(); }
    // A template with 2 units for 60. Tests that change values copy it first.
    TMapItem item;
};

TEST_F(PosCommissionTest, ChooserAsOneTable)
{
    // Commission is 10 percent of the value, so 6 on 60. The bonus is 2 x 15 = 30, or 50 percent
    // of 60. In the refused rows the amounts are still on the item, because the preselection has
    // already written them; only SkipItem tells the caller to drop it.
    const struct {
        const char* name;
        int lastWaiter, lastCompanion;
        double value;
        const char* companionOnly;
        Word key;
        bool skip;
        double commission, bonus, percent;
        const char* waiter;
    } cases[] = {
        {"last waiter preselected", 1, 0, 60, "N", VK_F4, false, 6, 0, 0, "GARCOM ZE"},
        {"waiter without a rate", 2, 0, 60, "N", VK_F4, false, 0, 0, 0, "SEM TAXA"},
        {"companion bonus 2 x 15 on 60", 1, 3, 60, "N", VK_F4, false, 6, 30, 50, "GARCOM ZE"},
        {"item worth nothing", 0, 3, 0, "N", VK_F4, false, 0, 30, 0, ""},
        {"companion-only product", 1, 3, 60, "S", VK_F4, false, 0, 30, 50, ""},
        {"F3 keeps it without commission", 1, 3, 60, "N", VK_F3, false, 0, 0, 0, ""},
        {"F2 refuses it", 1, 3, 60, "N", VK_F2, true, 6, 30, 50, "GARCOM ZE"},
        {"the close box refuses it", 1, 0, 60, "N", VK_ESCAPE, true, 6, 0, 0, "GARCOM ZE"},
    };
    for (const auto& c : cases) {
        st.Exec("UPDATE PRODUTOS SET PROD_SOMENTEACOMPANHANTE = ? WHERE COD_PRODUTO = 1", {QString(c.companionOnly)});
        // A fresh copy for each row, since the chooser writes into the item and old amounts would
        // otherwise pass for new ones.
        TMapItem it = item;
        it.values["VL_VENDIDO"] = c.value;
        TcadEscolheFuncionarioF f(nullptr, &Db(), &it);
        // The last choices must be set before the form is shown, since they are what it
        // preselects.
        f.LastWaiter = c.lastWaiter;
        f.LastCompanion = c.lastCompanion;
        f.ItemBonusValue = Currency(15);
        vcltest::ShowForm(&f);
        // In the table Esc only stands for the close box: no key is sent, the form is closed
        // directly.
        if (c.key == VK_ESCAPE) f.Close();
        else vcltest::PressKey(nullptr, c.key);
        EXPECT_EQ(f.SkipItem, c.skip) << c.name;
        EXPECT_DOUBLE_EQ(it.values.value("COMISSAO").toDouble(), c.commission) << c.name;
        EXPECT_DOUBLE_EQ(it.values.value("VL_COMISSAO_BONUS").toDouble(), c.bonus) << c.name;
        EXPECT_DOUBLE_EQ(it.values.value("PC_COMISSAO_BONUS").toDouble(), c.percent) << c.name;
        // The name is compared only for accepted items, because a refused one is not going to be
        // used.
        if (!c.skip) { EXPECT_EQ(f.WaiterName, QString(c.waiter)) << c.name; }
        if (c.key == VK_F4) { EXPECT_EQ(f.CompanionBonus, Currency(c.bonus)) << c.name; }
        EXPECT_FALSE(f.isVisible()) << c.name;
    }
}

TEST_F(PosCommissionTest, TokensPrintTheCompanionsVouchers)
{
    int printed = 0;
    TcadEscolheFuncionarioF f(nullptr, &Db(), &item);
    f.LastCompanion = 3;
    f.ItemFichas = 3;
    f.PrintVouchers = [&](TcadEscolheFuncionarioF& c) {
        ++printed;
        EXPECT_EQ(c.CompanionName, "LUA");
    };
    vcltest::ShowForm(&f);
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(printed, 1);
    // Three tokens are reported as 3 although the item has a money value, in line with the rule
    // for the companion's result.
    EXPECT_EQ(f.CompanionBonus, Currency(3)); // tokens before the bonus

    // Tokens are set again but no companion is chosen, so the hook must not run and the counter
    // stays at 1.
    TMapItem alone;
    alone.values = {{"COD_PRODUTO", 1}, {"SERVICO", "CERVEJA"}, {"QTDE", 2.0}, {"VL_VENDIDO", 60.0}};
    TcadEscolheFuncionarioF without(nullptr, &Db(), &alone);
    without.ItemFichas = 3;
    without.PrintVouchers = [&](TcadEscolheFuncionarioF&) { ++printed; };
    vcltest::ShowForm(&without);
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(printed, 1);

    // Without a printer of its own the chooser opens the voucher form.
    TMapItem show = item;
    show.values["SERVICO"] = "SHOW DA NOITE";
    show.values["QTDE"] = 1.0;
    TcadEscolheFuncionarioF byDefault(nullptr, &Db(), &show);
    byDefault.LastCompanion = 3;
    byDefault.Comanda = "12";
    vcltest::ExpectModal<TcadImprimeFichaZonaF>([](TcadImprimeFichaZonaF& v) {
        EXPECT_EQ(v.Companion, "LUA");
        EXPECT_EQ(v.Comanda, "12");
        // The item has no tokens. The form opens because the service is a show, and takes the unit
        // price of 30 for its voucher.
        EXPECT_DOUBLE_EQ(v.Fichas, 0.0);
        EXPECT_EQ(v.VlUnit, Currency(30));
    });
    vcltest::ShowForm(&byDefault);
    EXPECT_FALSE(vcltest::SavePng(&byDefault, "pos_commission_chooser").isEmpty());
    vcltest::PressKey(nullptr, VK_F4);
    EXPECT_EQ(vcltest::PendingExpectations(), 0);
    vcltest::Verify();
}

TEST_F(PosCommissionTest, ThePointOfSaleItemIsEditedInPlace)
{
    Open();
    Ring("45");
    // The sale header remembers the last waiter, which is why the chooser opens with GARCOM ZE
    // already selected.
    PosHeaderWriter::PostColumns(*screen->tbVendaMercado, {{"ULTIMOFUC_COMMISSAO1", 1}});
    screen->tbItens->Last();
    // The line list is a view, and nothing on the screen opens a stored line for the chooser: the
    // test opens it itself, to see the chooser write the line it is given.
    const TViewOnlyLift open(*screen->tbItens);
    screen->tbItens->Edit();
    // A deliberately wrong amount: finding 2 afterwards proves that the chooser overwrote the
    // field instead of leaving it.
    screen->tbItens->FieldByName("COMISSAO")->SetAsFloat(99);
    vcltest::ExpectModal<TcadEscolheFuncionarioF>([](TcadEscolheFuncionarioF& c) {
        EXPECT_EQ(c.cbGarcon->Text(), "GARCOM ZE");
        c.suiButton1->Click();
    });
    // An accepted choice returns true and also leaves the waiter and the commission on the screen,
    // next to what it writes into the line.
    EXPECT_TRUE(cadEscolheFuncionario::ChooseForItem(*screen));
    EXPECT_FALSE(screen->SkipItem);
    EXPECT_EQ(screen->WaiterName, "GARCOM ZE");
    EXPECT_EQ(screen->WaiterCommission, Currency(2)); // 10 % of 20,00
    EXPECT_DOUBLE_EQ(screen->tbItens->FieldByName("COMISSAO")->AsFloat(), 2.0);
    EXPECT_EQ(screen->tbItens->FieldByName("COD_FUNCIONARIO")->AsInteger(), 1);

    // The refusal shows twice, as the false result and as SkipItem on the screen, which the
    // accepted choice before had left off.
    vcltest::ExpectModal<TcadEscolheFuncionarioF>([](TcadEscolheFuncionarioF& c) { c.suiButton3->Click(); });
    EXPECT_FALSE(cadEscolheFuncionario::ChooseForItem(*screen));
    EXPECT_TRUE(screen->SkipItem);
    // Ends the edit without posting, so the amounts written above do not reach the stored line.
    screen->tbItens->Cancel();
    vcltest::Verify();
}

TEST_F(PosCommissionTest, VouchersOnTheVirtualPrinter)
{
    win::TRegistry reg;
    reg.RootKey = win::HKEY_LOCAL_MACHINE;
    reg.OpenKey("Software\\Mirav", true);
    // Registers the name as a virtual printer, whose jobs land as PDF files in the spool folder
    // and can be read back.
    reg.WriteString("ImpressorasVirtuais", "TERMICA");
    // Returns the text of all the spooled PDFs, in the order of their paths. It needs pdftotext to
    // be installed; without it the text is empty and the counts below fail.
    const auto spooled = [] {
        QStringList files;
        QDirIterator it(TPrinter::SpoolFolder(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) files << it.next();
        files.sort();
        QString out;
        for (const QString& file : files) {
            QProcess p;
            p.start("pdftotext", {"-layout", file, "-"});
            p.waitForFinished(30000);
            out += QString::fromUtf8(p.readAllStandardOutput());
        }
        return out;
    };
    // The jobs follow the voucher count: 2 x 3 = 6, 1,6 rounded to 2, and one show voucher when
    // there are no tokens.
    const struct {
        double qty, fichas, unit;
        int jobs;
        const char* line;
    } cases[] = {{2, 3, 10, 6, "VALE UMA FICHA"}, {1, 1.6, 10, 2, "VALE UMA FICHA"}, {1, 0, 50, 1, "VALE UM SHOW"}};
    for (const auto& c : cases) {
        // Empties the spool before each case, otherwise the counts would include the vouchers of
        // the case before.
        QDir(TPrinter::SpoolFolder()).removeRecursively();
        TcadImprimeFichaZonaF f;
        f.Qtde = c.qty;
        f.Fichas = c.fichas;
        f.VlUnit = Currency(c.unit);
        f.Comanda = "12";
        f.Companion = "LUA";
        // Written in lower case while the registered name is in capitals, so the lookup has to
        // ignore case.
        f.PrinterName = "termica";
        vcltest::ShowForm(&f);
        // Printing hangs on this timer and closing on Timer4, so the test fires them in that order
        // and can check the output in between.
        vcltest::FireTimer(f.Timer1);
        EXPECT_EQ(f.Printed, c.jobs);
        const QString text = spooled();
        EXPECT_EQ(text.count(c.line), c.jobs) << text.toStdString();
        EXPECT_EQ(text.count("PARA: LUA"), c.jobs);
        EXPECT_TRUE(text.contains("COMANDA: 12"));
        EXPECT_TRUE(text.contains("MIRAV RIVURUDI"));
        // The amount is expected only for the show, since a token voucher does not state a value.
        if (c.fichas == 0) { EXPECT_TRUE(text.contains("R$: 50,00")); }
        vcltest::FireTimer(f.Timer4);
        EXPECT_FALSE(f.isVisible());
    }
}

} // namespace
