// The check-in's rules: rates, dates, patterns, value checks and totals as tables of cases, and the
// reads behind them (searches, price table, quota, debt, the replaced rental) on a real database.

#include "StaysFixture.h"
#include "services/stays/cadCheckinRules.h"

namespace {

namespace R = cadCheckinRules;
using rtl::Currency;

// Checks the check-in's rule functions in two groups. The CheckinRulesPure tests call them with
// plain values and need no database, while the CheckinRules tests fill tables through the fixture
// and run the rules' own SQL on them. Most tests are tables of cases walked by a loop that streams
// the input, so a failure names its case. The two groups meet in the replaced rental:
// ReplacedTerms reads from the database the kind of struct that SwapPreset turns into the presets
// of a swap. Search texts follow the same split, with patterns checked as strings first and then
// as parameters of real queries.
class CheckinRules : public StaysTest {
protected:
    // The defaults give a row the customer search accepts, active and flagged "S". A test that
    // wants a row left out changes just one of these, so the reason for its absence is clear.
    void Customer(int code, const QString& name, const QString& status = "ATIVO", const QString& isCustomer = "S",
                  const QString& fantasia = QString())
    {
        Exec("INSERT INTO CLIENTES (COD_CLIENTE, NOME_RAZAO, FANTASIA, CLI_STATUS, CLI_CLI_SN) VALUES (?, ?, ?, ?, ?)",
             {code, name, fantasia, status, isCustomer});
    }
    // Runs a rule's SQL lines with named parameters and returns the second column, since Fields
    // counts from zero. Names come back in query order, so comparing the lists also checks the
    // sorting.
    QStringList Found(const QStringList& lines, const QList<QPair<QString, QVariant>>& params)
    {
        TQuery q(&db());
        q.SQL.SetText(lines.join('\n'));
        for (const auto& [name, value] : params) q.ParamByName(name).SetValue(value);
        q.Open();
        QStringList out;
        for (; !q.Eof(); q.Next()) out << q.Fields(1)->AsString();
        return out;
    }
    // The product query takes the typed text twice, once as typed and once folded. Both patterns
    // are built with "contains" on, so the text may stand anywhere in the name.
    static QList<QPair<QString, QVariant>> Product(const QString& text)
    {
        return {{"pProduto", R::SearchPattern(text, true)}, {"pBuscaProduto", R::FoldedPattern(text, true)}};
    }
};

TEST(CheckinRulesPure, RoomRateByGuests)
{
    R::TRoomRates room;
    // Only slots 1 and 3 are filled. Guest counts without a price of their own still get a filled
    // slot's rate and not Base: 2 guests pay 100, while 6 guests, and even 0, pay 150.
    room.Rates[1] = Currency(100);
    room.Rates[3] = Currency(150);
    room.Base = Currency(80);
    const struct {
        int guests;
        int rate;
    } cases[] = {{1, 100}, {2, 100}, {3, 150}, {4, 150}, {5, 150}, {6, 150}, {0, 150}};
    for (const auto& c : cases) EXPECT_EQ(R::RoomRate(room, c.guests), Currency(c.rate)) << c.guests;
    R::TRoomRates bare;
    // Base counts only when no slot is filled. Once slot 4 holds 300, 7 guests pay 300 although
    // Base is still 90.
    bare.Base = Currency(90);
    EXPECT_EQ(R::RoomRate(bare, 2), Currency(90));
    R::TRoomRates five = bare;
    five.Rates[4] = Currency(300);
    EXPECT_EQ(R::RoomRate(five, 7), Currency(300));
}

TEST(CheckinRulesPure, PlannedDateSkipsSundayAndCountsNoon)
{
    // The start day is a Friday, so one or two days reach the weekend. From noon on one more day
    // is added, and a result on Sunday moves to Monday: 12:00 plus 1 day gives the 27th, hence the
    // 28th. A Sunday merely passed over adds nothing: 15:00 plus 5 days is 25 + 5 + 1 = 31.
    const QDate friday(2026, 12, 25);
    const struct {
        QTime start;
        int days;
        QDate planned;
    } cases[] = {
        {QTime(11, 59), 1, QDate(2026, 12, 26)}, // Saturday
        {QTime(12, 0), 1, QDate(2026, 12, 28)},  // Sunday skipped
        {QTime(8, 0), 2, QDate(2026, 12, 28)},   // lands on Sunday
        {QTime(8, 0), 0, friday},
        {QTime(15, 0), 5, QDate(2026, 12, 31)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::PlannedDate(QDateTime(friday, c.start), c.days), c.planned) << c.start.toString().toStdString();

    // "00:00" stands for a time not filled in and becomes 11:00, but only when there is a delivery
    // date. A time that was typed is kept.
    EXPECT_EQ(R::DeliveryTime("26/12/26", "00:00"), "11:00");
    EXPECT_EQ(R::DeliveryTime("26/12/26", "09:30"), "09:30");
    EXPECT_EQ(R::DeliveryTime("  /  /  ", "00:00"), "00:00"); // no delivery date
    // A day the calendar lacks gives nullopt instead of rolling over into March. Two-digit years
    // are read as 20xx.
    EXPECT_EQ(R::ParseDate("31/02/26"), std::nullopt);
    EXPECT_EQ(R::ParseDate("01/03/26"), QDate(2026, 3, 1));
    EXPECT_EQ(R::ParseTime("25:00"), std::nullopt);
}

TEST(CheckinRulesPure, MoneyTextsReadUnreadableAsZero)
{
    // The dot is dropped as a thousands mark and the comma is the decimal sign. A third decimal
    // rounds the half up, so 10,005 shows 10,01. Two commas make the text unreadable, which gives
    // zero and not an error, and a minus sign is kept.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {{"", "0,00"},        {"abc", "0,00"}, {"12,5", "12,50"}, {"1.234,56", "1234,56"},
                 {"10,005", "10,01"}, {"-3", "-3,00"}, {"1,2,3", "0,00"}, {" 7 ", "7,00"}};
    for (const auto& c : cases) EXPECT_EQ(R::FormatMoneyText(c.text), c.shown) << c.text;
    // The second argument is what an empty text shows in place of zero.
    EXPECT_EQ(R::FormatMoneyText("", "1,00"), "1,00");
    // The raw number counts ten-thousandths, so 123456 is 12.3456 and shows rounded to cents.
    EXPECT_EQ(R::TablePriceText(Currency::FromRaw(123456)), "12,35");
}

TEST(CheckinRulesPure, SearchPatternsAreLiteral)
{
    // The finished pattern is held to 60 characters with its wildcards counted in. That leaves 58
    // characters of text between two percent signs, or 59 before a single one.
    const QString long60(60, 'A');
    EXPECT_EQ(R::SearchPattern("jo", true), "%jo%");
    EXPECT_EQ(R::SearchPattern("jo", false), "jo%");
    EXPECT_EQ(R::SearchPattern(long60, true), "%" + QString(58, 'A') + "%");
    EXPECT_EQ(R::SearchPattern(long60, false), QString(59, 'A') + "%");
    // Percent, underscore and the backslash itself each get a backslash in front, so typed
    // wildcards match only themselves. The query has to name the same escape character for this to
    // work.
    EXPECT_EQ(R::SearchPattern("50%_a\\", true), "%50\\%\\_a\\\\%");
    // Folding strips accents and turns to upper case, while SearchPattern leaves the letters as
    // typed.
    EXPECT_EQ(R::FoldedPattern("joão", false), "JOAO%");
}

TEST(CheckinRulesPure, ValueChecksAgainstTheMaximumDiscount)
{
    const Currency max(10);
    // Hotel: the room rate is the reference; none means nothing to measure against.
    EXPECT_FALSE(R::HotelValueCheck(Currency(200), Currency(180), max).Refused);
    // Ten percent off 200 is 180, the lowest value accepted. One cent less is refused, and
    // Restored then holds the full rate, not the lowest allowed value.
    const R::TCheckResult hotel = R::HotelValueCheck(Currency(200), Currency(179.99), max);
    EXPECT_TRUE(hotel.Refused);
    EXPECT_EQ(hotel.Restored, "200,00");
    EXPECT_FALSE(R::HotelValueCheck(Currency(0), Currency(50), max).Refused);
    EXPECT_EQ(R::DiscountMessage(max), "O desconto máximo é de 10% !");

    R::TRentalCheck c;
    // With 150 as reference and 10 percent allowed, the floor is 135, which itself still passes.
    // Values above the reference are not discounts and pass too, while zero is refused like any
    // other value below the floor.
    c.PriceRowValue = Currency(150);
    c.Rental = true;
    c.MaxPercent = max;
    const struct {
        double value;
        bool refused;
    } cases[] = {{135, false}, {134.99, true}, {150, false}, {200, false}, {0, true}};
    for (const auto& k : cases) {
        c.Value = Currency(k.value);
        const R::TCheckResult r = R::RentalValueCheck(c);
        EXPECT_EQ(r.Refused, k.refused) << k.value;
        if (r.Refused) { EXPECT_EQ(r.Restored, "150,00"); }
    }
    // The references: quota unit over the row, the customer's fixed value over both.
    c.QuotaUnit = Currency(100);
    EXPECT_EQ(R::RentalReference(c), Currency(100));
    // The earlier references stay set, so this shows precedence and not a choice by size: 120 wins
    // although it is neither the lowest nor the highest of 100, 120 and 150.
    c.FixedValue = Currency(120);
    EXPECT_EQ(R::RentalReference(c), Currency(120));
    // "Outros" alone: measured against the service product's price, restored to it.
    R::TRentalCheck o;
    o.Others = true;
    o.ProductPrice = Currency(50);
    o.MaxPercent = max;
    o.Value = Currency(40);
    const R::TCheckResult other = R::RentalValueCheck(o);
    EXPECT_TRUE(other.Refused);
    EXPECT_EQ(other.Restored, "50,00");
}

TEST(CheckinRulesPure, SecondValueTotalsDebtAndLetter)
{
    // No maximum discount is passed here: any value under the reference asks for the password,
    // unless a supervisor is at work. With a reference of zero, 50 asks as well, though it is not
    // below it.
    const struct {
        double entering, value, reference;
        bool supervisor, asks;
    } cases[] = {{100, 90, 100, false, true},
                 {100, 90, 100, true, false},
                 {100, 110, 100, false, false},
                 {0, 50, 0, false, true},
                 {100, 100, 100, false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(
            R::SecondValueNeedsPassword(Currency(c.entering), Currency(c.value), Currency(c.reference), c.supervisor),
            c.asks)
            << c.value;

    // The count comes as the text of the edit box. Two combined containers cost 2 x (100 + 80) =
    // 360; without the combination the second value is ignored, and an empty count totals zero.
    EXPECT_EQ(R::ContainersTotal("2", Currency(100), Currency(80), true), Currency(360));
    EXPECT_EQ(R::ContainersTotal("2", Currency(100), Currency(80), false), Currency(200));
    EXPECT_EQ(R::ContainersTotal("", Currency(100), Currency(80), true), Currency(0));

    // The debt must exceed the limit, so an equal amount passes. A limit of zero switches the
    // check off and does not block every debtor.
    EXPECT_FALSE(R::DebtNeedsSupervisor(Currency(500), Currency(500)));
    EXPECT_TRUE(R::DebtNeedsSupervisor(Currency(500.01), Currency(500)));
    EXPECT_FALSE(R::DebtNeedsSupervisor(Currency(99999), Currency(0)));

    // The caption names the rental about to be made, so four already made show as the fifth. That
    // fifth no longer counts when the quota is 4.
    EXPECT_EQ(R::QuotaCaption(4), "Mensalista 5ª Locação");
    EXPECT_FALSE(R::QuotaCounts(4, 4));
    EXPECT_TRUE(R::QuotaCounts(3, 4));
    // The unit price is rounded to cents, so three times 333.33 falls one cent short of 1000. A
    // quota of zero gives zero instead of a division by zero.
    EXPECT_EQ(R::QuotaUnitPrice(Currency(1000), 3), Currency(333.33));
    EXPECT_EQ(R::QuotaUnitPrice(Currency(1000), 0), Currency(0));

    EXPECT_EQ(R::AddressLine("RUA A", "10", "PERTO DA PRAÇA"), "RUA A, 10 - PERTO DA PRAÇA");
    EXPECT_EQ(R::AddressLine("RUA A", "", ""), "RUA A, S/N");
    // Without a street the whole line stays empty, even if a reference point was given.
    EXPECT_EQ(R::AddressLine("", "", "PERTO"), "");
    EXPECT_EQ(R::DocumentLine("123", "a@b.c"), "CPF/CNPJ: 123 - Email:a@b.c");
    EXPECT_EQ(R::DocumentLine("123", ""), "CPF/CNPJ: 123");

    // Nothing is preset unless the installation names both the word and the letter.
    EXPECT_EQ(R::PresetLetter("CAÇAMBAS BETA", "", ""), "");
    EXPECT_EQ(R::PresetLetter("CAÇAMBAS BETA", "BETA", ""), "");
    EXPECT_EQ(R::PresetLetter("CAÇAMBAS BETA", "beta", "c"), "C");
    EXPECT_EQ(R::PresetLetter("CAÇAMBAS ALFA", "BETA", "C"), "");
}

TEST(CheckinRulesPure, SwapPresetFromTheRowOrTheFallbacks)
{
    R::TReplacedTerms row;
    row.HasRow = true;
    row.Size = "M";
    row.Form = "BOLETO";
    row.Days = 7;
    row.Combined = true;
    // The two amounts differ on purpose: with a price row the preset takes its Value, 220, and
    // leaves the agreed 190 aside.
    row.Value = Currency(220);
    row.AgreedValue = Currency(190);
    R::TSwapPreset p = R::SwapPreset(row, "G", true, false);
    EXPECT_EQ(p.Size, "M");
    EXPECT_EQ(p.Form, "BOLETO");
    EXPECT_EQ(p.Days, 7);
    EXPECT_TRUE(p.Combined);
    EXPECT_TRUE(p.HasSecond);
    EXPECT_EQ(p.SecondSize, "M");
    EXPECT_EQ(p.Value, Currency(220));
    EXPECT_FALSE(R::SwapPreset(row, "G", true, true).Combined); // one container of the pair

    // Without a price row the size comes from the argument, form and days fall back to fixed
    // defaults, and the value is the one agreed on the replaced line.
    R::TReplacedTerms none;
    none.AgreedValue = Currency(190);
    p = R::SwapPreset(none, "G", false, false);
    EXPECT_EQ(p.Size, "G");
    EXPECT_EQ(p.Form, "NORMAL");
    EXPECT_EQ(p.Days, 5);
    EXPECT_EQ(p.Value, Currency(190));
    EXPECT_FALSE(p.HasSecond);
}

TEST_F(CheckinRules, CustomerSearchFindsWhatItLiterallyMatches)
{
    Customer(1, "O'BRIEN TRANSPORTES");
    Customer(2, "100% ENTULHO");
    Customer(3, "JOSÉ DA SILVA", "ATIVO", "S", "ZE OBRAS");
    Customer(4, "JOSE INATIVO", "INATIVO");
    Customer(5, "JOSE FORNECEDOR", "ATIVO", "N");
    Exec("UPDATE CLIENTES SET CPF_CNPJ = '12345678900' WHERE COD_CLIENTE = 2");
    // The table mixes characters special to SQL or LIKE with ordinary words. A lone underscore
    // acting as a wildcard would match every name; taken literally it finds none. "SILVA" finds
    // nothing because a search without "contains" looks only at the start.
    const struct {
        const char* text;
        bool contains;
        QStringList names;
    } cases[] = {
        {"'", true, {"O'BRIEN TRANSPORTES"}},
        {"%", true, {"100% ENTULHO"}},
        {"O'BRIEN", false, {"O'BRIEN TRANSPORTES"}},
        {"jose", true, {"JOSÉ DA SILVA"}},
        {"obras", true, {"JOSÉ DA SILVA"}}, // the trade name
        {"SILVA", false, {}},
        {"345678", true, {"100% ENTULHO"}}, // the document
        {"_", true, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Found(R::CustomerSearchLines(c.text), R::CustomerSearchParams(c.text, c.contains)).join("|").toStdString(),
            c.names.join("|").toStdString())
            << c.text;

    TQuery byCode(&db());
    byCode.SQL.SetText(R::CustomerByCodeLines().join('\n'));
    byCode.ParamByName("pCliente").SetAsInteger(4);
    byCode.Open();
    EXPECT_TRUE(byCode.IsEmpty()); // inactive
}

TEST_F(CheckinRules, ProductSearchLeavesOutRoomsOwnPackagingAndInactive)
{
    // Product 1 has no kind at all and must still be found; in SQL a plain "<>" against NULL is
    // not true and would drop it. Products 3 and 5 both carry a packaging code, yet only the one
    // of kind "PRODUTO" is left out.
    const struct {
        int code;
        const char* name;
        const char* kind;
        QVariant packaging;
        const char* status;
    } products[] = {
        {1, "LIMPEZA DE TERRENO", nullptr, QVariant(), "ATIVO"},
        {2, "LIMPEZA APTO", "APARTAMENTO", QVariant(), "ATIVO"},
        {3, "LIMPEZA COM GALÃO", "PRODUTO", 3, "ATIVO"},
        {4, "LIMPEZA ANTIGA", "PRODUTO", QVariant(), "INATIVO"},
        {5, "LIMPEZA 50% OFF", "SERVIÇO", 9, "ATIVO"},
        {6, "CAIXA D'ÁGUA", "PRODUTO", QVariant(), "ATIVO"},
    };
    for (const auto& p : products)
        Exec("INSERT INTO PRODUTOS (COD_PRODUTO, NOME_PRODUTO, PROD_TIPOITEM, COD_VASILHAME, STATUS) VALUES (?, ?, ?, "
             "?, ?)",
             {p.code, p.name, p.kind ? QVariant(p.kind) : QVariant(QMetaType(QMetaType::QString)),
              p.packaging.isValid() ? p.packaging : QVariant(QMetaType(QMetaType::Int)), p.status});
    const QStringList lines = R::ProductSearchLines();
    EXPECT_EQ(Found(lines, Product("limpeza")), (QStringList{"LIMPEZA 50% OFF", "LIMPEZA DE TERRENO"}));
    EXPECT_EQ(Found(lines, Product("%")), QStringList{"LIMPEZA 50% OFF"});
    EXPECT_EQ(Found(lines, Product("galao")), QStringList{});
    EXPECT_EQ(Found(lines, Product("D'ÁGUA")), QStringList{"CAIXA D'ÁGUA"});
    EXPECT_EQ(Found(lines, Product("'")), QStringList{"CAIXA D'ÁGUA"});
}

TEST_F(CheckinRules, PriceTableDaysRowsAndTheReplacedRental)
{
    // Rows 1 and 3 share days, form and size, so only the combined flag tells them apart. NULL in
    // that column means not combined.
    const struct {
        int code, days;
        const char* form;
        const char* size;
        QVariant combined;
        double value;
    } rows[] = {
        {1, 5, "NORMAL", "M", QVariant(), 180},
        {2, 7, "NORMAL", "M", QVariant(), 220},
        {3, 5, "NORMAL", "M", "S", 160},
        {4, 5, "BOLETO", "G", QVariant(), 300},
    };
    for (const auto& r : rows)
        Exec(
            "INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DIAS, PGTO_DESC, PGTO_TAMANHO, PGTO_COMBINADO, PGTO_VALOR) VALUES "
            "(?, ?, ?, ?, ?, ?)",
            {r.code, r.days, r.form, r.size,
             r.combined.isValid() ? r.combined : QVariant(QMetaType(QMetaType::QString)), r.value});
    EXPECT_EQ(R::PaymentForms(db()), (QStringList{"BOLETO", "NORMAL"}));
    EXPECT_EQ(R::DaysFor(db(), "NORMAL", false, "M"), (QList<int>{5, 7}));
    EXPECT_EQ(R::DaysFor(db(), "NORMAL", true, "M"), QList<int>{5});
    EXPECT_EQ(R::DaysFor(db(), "NORMAL", false, "BAG"), QList<int>{0}); // none: "0"
    const auto row = R::PriceRow(db(), "M", 7, "NORMAL", false);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Code, 2);
    EXPECT_EQ(row->Value, Currency(220));
    EXPECT_EQ(R::PriceRow(db(), "M", 5, "NORMAL", true)->Code, 3);
    // This form and size exist for 5 days only. The lookup wants an exact match and does not fall
    // back to the nearest number of days.
    EXPECT_FALSE(R::PriceRow(db(), "G", 7, "BOLETO", false));

    Customer(1, "CONSTRUTORA");
    AddSale(10, "ORÇAMENTO");
    Exec(
        "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, PGTO_CODIGO, VENDAITEM_VLANTERIOR) VALUES (10, 1, 3, 150)");
    Exec(
        "INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, PGTO_CODIGO, VENDAITEM_VLANTERIOR) VALUES (10, 2, 3, 140)");
    // Both lines of sale 10 point to the same price row, so the agreed 140 shows that the line
    // number was respected. The 160 comes from the price row, not from the line.
    const R::TReplacedTerms t = R::ReplacedTerms(db(), 10, 2);
    EXPECT_TRUE(t.HasRow);
    EXPECT_EQ(t.Size, "M");
    EXPECT_TRUE(t.Combined);
    EXPECT_EQ(t.Value, Currency(160));
    EXPECT_EQ(t.AgreedValue, Currency(140));
    AddSale(11, "ORÇAMENTO");
    Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, VENDAITEM_VLANTERIOR) VALUES (11, 1, 95)");
    const R::TReplacedTerms bare = R::ReplacedTerms(db(), 11, 1);
    EXPECT_FALSE(bare.HasRow);
    EXPECT_EQ(bare.AgreedValue, Currency(95));
}

TEST_F(CheckinRules, QuotaCountAndOverdueDebt)
{
    Customer(1, "CONSTRUTORA");
    Customer(2, "OUTRA");
    const QDate today(2026, 12, 29);
    int sale = 1;
    auto rental = [&](int customer, const QDate& start, const QVariant& quota) {
        AddSale(sale, "ORÇAMENTO", QVariant(), customer);
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, INICIO, MENSALISTA) VALUES (?, 1, ?, ?)",
             {sale, QDateTime(start, QTime(9, 0)), quota.isValid() ? quota : QVariant(QMetaType(QMetaType::QString))});
        ++sale;
    };
    rental(1, QDate(2026, 12, 2), "S");
    rental(1, QDate(2026, 12, 28), "S");
    rental(1, QDate(2026, 12, 28), QVariant()); // not a quota rental
    rental(1, QDate(2026, 11, 30), "S");        // last month
    rental(1, QDate(2025, 12, 5), "S");         // last year
    rental(2, QDate(2026, 12, 3), "S");         // another customer
    EXPECT_EQ(R::QuotaRentalsInMonth(db(), 1, today), 2);

    Exec("UPDATE CLIENTES SET CLI_CREDITO = 25 WHERE COD_CLIENTE = 1");
    AddSale(50, "VENDA", QVariant(), 1);
    AddSale(51, "VENDA", "S", 1); // deleted
    // Only the first two rows count, 100 + 50.50 = 150.50. Each of the others breaks a single
    // condition, so a condition lost from the query changes the sum by an amount that points to
    // it.
    const struct {
        int code, sale;
        const char* received;
        QDate due;
        double value;
        QVariant excluded;
    } rows[] = {
        {1, 50, "N", today, 100, QVariant()}, // due today: counts
        {2, 50, "N", today.addDays(-10), 50.5, QVariant()},
        {3, 50, "N", today.addDays(1), 70, QVariant()},  // tomorrow: not yet
        {4, 50, "S", today.addDays(-3), 80, QVariant()}, // received
        {5, 51, "N", today.addDays(-3), 90, QVariant()}, // of a deleted sale
        {6, 50, "N", today.addDays(-3), 60, 7},          // excluded
    };
    for (const auto& r : rows)
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_CLIENTE, BO_RECEBIDA, DT_VENCIMENTO, VL_PARCELA, "
             "USUARIO_EXCLUIU) VALUES (?, ?, 1, ?, ?, ?, ?)",
             {r.code, r.sale, r.received, QDateTime(r.due, QTime(0, 0)), r.value,
              r.excluded.isValid() ? r.excluded : QVariant(QMetaType(QMetaType::Int))});
    const R::TDebt d = R::OverdueDebt(db(), 1, today);
    EXPECT_EQ(d.Overdue, Currency(150.5));
    // The credit is reported beside the debt and not taken off it: the overdue sum stays 150.50,
    // not 125.50.
    EXPECT_EQ(d.Credit, Currency(25));
    // A customer without receivables gets zero, although SUM over no rows is NULL in SQL.
    const R::TDebt none = R::OverdueDebt(db(), 2, today);
    EXPECT_EQ(none.Overdue, Currency(0));
}

} // namespace
