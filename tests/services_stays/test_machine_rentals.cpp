// Machine rentals and their lines on a real database: line numbers, form numbers, the keys two
// stations get at once, the total kept as the sum of the lines, and the rules of a line.

#include "StaysFixture.h"
#include "services/stays/LocacaoRules.h"

namespace {

using LocacaoRules::TKind;

// Exercises the rental rules directly, without a screen, and reads the outcome back from the
// tables. Rentals and lines are saved through the same rules that are being checked, and saving or
// deleting a line also rewrites the total in its header. The pure calculations, such as times,
// quantities and commissions, are checked on values in memory. One case opens a second connection
// to see how keys behave between two transactions.
class MachineRentals : public StaysTest {
protected:
    // The header gets no customer and no total, so whatever total is read later comes from its
    // lines.
    int NewRental(const QString& form)
    {
        LocacaoRules::THeader h;
        h.Form = LocacaoRules::SplitForm(form);
        h.Data = QDateTime(QDate(2026, 8, 3), QTime(0, 0));
        return LocacaoRules::SaveHeader(db(), h);
    }
    // Adds an hourly line from 08:00 to 10:30, that is 2.5 hours, and derives the rate from the
    // wanted total: 100 gives 40 an hour. The return value is the line number within the rental,
    // not a key unique across the table.
    int AddLine(int rental, double total)
    {
        LocacaoRules::TLine l;
        l.Rental = rental;
        l.Kind = TKind::Hora;
        l.EntradaHora = QTime(8, 0);
        l.SaidaHora = QTime(10, 30);
        l.VlUnitario = rtl::Currency(total / 2.5);
        l.VlTotal = rtl::Currency(total);
        return LocacaoRules::SaveLine(db(), l);
    }
    double Total(int rental)
    {
        return Value("SELECT LOCACAO_TOTAL FROM CAD_LOCACAO WHERE LOCACAO_CODIGO = ?", {rental}).toDouble();
    }
};

TEST_F(MachineRentals, LineNumbersRunInsideEachRental)
{
    const int first = NewRental("100");
    const int second = NewRental("101");
    EXPECT_EQ(LocacaoRules::NextLineNumber(db(), first), 1);
    EXPECT_EQ(AddLine(first, 100), 1);
    EXPECT_EQ(AddLine(first, 50), 2);
    EXPECT_EQ(AddLine(first, 25.5), 3);
    EXPECT_DOUBLE_EQ(Total(first), 175.5);
    LocacaoRules::DeleteLine(db(), first, 2);
    EXPECT_DOUBLE_EQ(Total(first), 125.5);
    EXPECT_EQ(AddLine(first, 10), 4);
    EXPECT_EQ(AddLine(second, 80), 1); // the line key is the rental's and the number
    EXPECT_EQ(Rows("SELECT LOCACAO_CODIGO, LOCACAOITEM_CODIGO FROM CAD_LOCACAOITEM ORDER BY 1, 2"),
              (QStringList{QString("%1 | 1").arg(first), QString("%1 | 3").arg(first), QString("%1 | 4").arg(first),
                           QString("%1 | 1").arg(second)}));

    // A line changed in place keeps its number; the total follows.
    auto lines = LocacaoRules::Lines(db(), second);
    ASSERT_EQ(lines.size(), 1);
    lines[0].VlTotal = rtl::Currency(90);
    // The line loaded from the table already has its number, so saving updates it instead of
    // adding one. The total of 90 is kept as given, although the unchanged rate of 32 for 2.5
    // hours would make 80.
    EXPECT_EQ(LocacaoRules::SaveLine(db(), lines[0]), 1);
    EXPECT_DOUBLE_EQ(Total(second), 90);
    // Only the start and end times were set; saving derives both forms of the duration, 02:30 and
    // 2,5.
    EXPECT_EQ(Rows("SELECT LOCACAOITEM_TIPO, LOCACAOITEM_TOTALHORA, LOCACAOITEM_TOTALHORADECIMAL FROM CAD_LOCACAOITEM "
                   "WHERE LOCACAO_CODIGO = " +
                   QString::number(second)),
              QStringList{"HORA | 02:30 | 2,5"});

    LocacaoRules::DeleteLine(db(), second, 1);
    EXPECT_DOUBLE_EQ(Total(second), 0);
    // Without lines the total must be a stored 0. Reading NULL as a number also gives 0, so the
    // check above could not tell them apart.
    EXPECT_FALSE(Value("SELECT LOCACAO_TOTAL FROM CAD_LOCACAO WHERE LOCACAO_CODIGO = ?", {second}).isNull());
}

TEST_F(MachineRentals, FormNumberWithAndWithoutLetterAreTwoForms)
{
    // The letter is stored in upper case and surrounding blanks are dropped. A form without a
    // letter stores NULL in the letter column, not an empty text.
    const int lettered = NewRental("1234p");
    const int plain = NewRental(" 1234 ");
    EXPECT_EQ(Rows("SELECT LOCACAO_OS, LOCACAO_OSNUMERO, COALESCE(LOCACAO_OSLETRA, 'null') FROM CAD_LOCACAO ORDER BY "
                   "LOCACAO_CODIGO"),
              (QStringList{"1234P | 1234 | P", "1234 | 1234 | null"}));
    EXPECT_TRUE(LocacaoRules::FormTaken(db(), LocacaoRules::SplitForm("1234P")));
    // The last argument leaves one rental out of the search, so a rental being changed does not
    // collide with itself. Leaving out the lettered one does not free the plain 1234, which
    // belongs to the other rental.
    EXPECT_FALSE(LocacaoRules::FormTaken(db(), LocacaoRules::SplitForm("1234P"), lettered));
    EXPECT_TRUE(LocacaoRules::FormTaken(db(), LocacaoRules::SplitForm("1234"), lettered));
    EXPECT_FALSE(LocacaoRules::FormTaken(db(), LocacaoRules::SplitForm("1234"), plain));
    EXPECT_FALSE(LocacaoRules::FormTaken(db(), LocacaoRules::SplitForm("1234B")));
    const auto header = LocacaoRules::LoadHeader(db(), plain);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->Form.Text(), "1234");
    EXPECT_TRUE(header->Form.Letter.isEmpty());
}

TEST_F(MachineRentals, TwoStationsInsertingAtOnceEachGetTheirOwnKey)
{
    auto other = std::make_unique<TDatabase>();
    // The same parameters open a second connection to the same database, which plays the other
    // station.
    other->Params = t_->Params();
    other->Open();
    db().StartTransaction();
    other->StartTransaction();
    LocacaoRules::THeader mine, theirs;
    mine.Form = LocacaoRules::SplitForm("500");
    theirs.Form = LocacaoRules::SplitForm("501");
    // Both transactions remain open across the two inserts, so the keys cannot rely on one station
    // seeing the committed row of the other.
    const int a = LocacaoRules::SaveHeader(db(), mine);
    const int b = LocacaoRules::SaveHeader(*other, theirs);
    EXPECT_NE(a, b);
    // The first station's lines attach to its own rental, not to the largest key.
    LocacaoRules::TLine l;
    l.Rental = a;
    l.Kind = TKind::Diaria;
    l.TotalDiaria = 2;
    l.VlTotal = rtl::Currency(300);
    LocacaoRules::SaveLine(db(), l);
    other->Commit();
    db().Commit();
    // The 300 of the line reached the first rental alone. The second, which has no lines, shows a
    // stored 0.
    EXPECT_EQ(Rows("SELECT LOCACAO_CODIGO, LOCACAO_OS, LOCACAO_TOTAL FROM CAD_LOCACAO ORDER BY LOCACAO_OS"),
              (QStringList{QString("%1 | 500 | 300").arg(a), QString("%1 | 501 | 0").arg(b)}));
}

TEST_F(MachineRentals, KindsMeasuresAndCommissions)
{
    const struct {
        const char* name;
        TKind kind;
        const char* rate;
        const char* commission;
    } kinds[] = {
        {"HORA", TKind::Hora, "Vlr.Hora", "Comissão por Hora:"},
        {"DIÁRIA", TKind::Diaria, "Vlr.Diária", "Comissão por Dia:"},
        {"HORÍMETRO", TKind::Horimetro, "Vlr.Hora", "Comissão por Hora:"},
        {"KM", TKind::Km, "Vlr.KM", "Comissão por KM:"},
        {"PRODUTO", TKind::Produto, "Vlr.Unit", "Comissão por Carga"},
    };
    for (const auto& k : kinds) {
        // The kind must be found before its captions are read, so a failure stops here and names
        // the entry.
        ASSERT_EQ(LocacaoRules::KindOf(k.name), k.kind) << k.name;
        EXPECT_EQ(LocacaoRules::Info(k.kind).RateCaption, k.rate);
        EXPECT_EQ(LocacaoRules::Info(k.kind).CommissionCaption, k.commission);
    }
    // An unknown name gives no kind at all rather than falling back to one of the known kinds.
    EXPECT_FALSE(LocacaoRules::KindOf("SEMANA"));

    // Equal times count as a full day, not as zero. An end earlier than the start passes midnight:
    // 22:00 to 01:15 is 2 hours plus 1:15, or 03:15.
    EXPECT_EQ(LocacaoRules::WorkedTime(QTime(7, 0), QTime(7, 0)), "24:00");
    EXPECT_EQ(LocacaoRules::WorkedTime(QTime(22, 0), QTime(1, 15)), "03:15");
    // 1 hour 20 is 1.333… and is rounded to two decimals.
    EXPECT_DOUBLE_EQ(LocacaoRules::DecimalHours(QTime(8, 0), QTime(9, 20)), 1.33);
    EXPECT_DOUBLE_EQ(LocacaoRules::ReadingDifference(1500, 1420), 0);
    // Loads times capacity, 4 × 2.5 = 10, takes precedence over the quantity of 7 passed in. With
    // a capacity of 0 there is nothing to multiply, and the 7 is used.
    EXPECT_DOUBLE_EQ(LocacaoRules::ProductQuantity(4, 2.5, 7), 10);
    EXPECT_DOUBLE_EQ(LocacaoRules::ProductQuantity(4, 0, 7), 7);

    // The per-unit commission multiplies the loads of a product line, the measure of the others.
    LocacaoRules::TLine km;
    km.Kind = TKind::Km;
    km.EntradaValor = 1000;
    km.SaidaValor = 1120;
    km.ComissaoPorTipo = rtl::Currency(0.5);
    km.VlTotal = rtl::Currency(600);
    // The readings give 1120 - 1000 = 120 km; at 0.50 each the commission is 60, which is 10 % of
    // the total of 600.
    EXPECT_DOUBLE_EQ(LocacaoRules::Quantity(km), 120);
    EXPECT_EQ(LocacaoRules::DriverCommission(km), rtl::Currency(60));
    EXPECT_DOUBLE_EQ(LocacaoRules::CommissionPercent(rtl::Currency(60), km.VlTotal), 10);
    // A zero total yields 0 % instead of a division by zero.
    EXPECT_DOUBLE_EQ(LocacaoRules::CommissionPercent(rtl::Currency(60), rtl::Currency(0)), 0);
    LocacaoRules::TLine product;
    product.Kind = TKind::Produto;
    product.Qtde = 30;
    product.Cargas = 3;
    product.ComissaoPorTipo = rtl::Currency(15);
    EXPECT_DOUBLE_EQ(LocacaoRules::Quantity(product), 30);
    // 3 loads at 15 make 45. Using the quantity of 30 would give 450, ten times as much.
    EXPECT_EQ(LocacaoRules::DriverCommission(product), rtl::Currency(45));

    // A zero total is accepted only for a customer with the company's own CNPJ.
    Exec("UPDATE EMPRESA SET CNPJ = '12.345.678/0001-90'");
    // The company's number is stored with punctuation and the customer's as bare digits, so a
    // match depends on comparing the digits alone.
    AddCustomer(1, "A PROPRIA EMPRESA", "12345678000190");
    AddCustomer(2, "OUTRO", "98765432000110");
    EXPECT_TRUE(LocacaoRules::IsCompanyCustomer(db(), 1));
    EXPECT_FALSE(LocacaoRules::IsCompanyCustomer(db(), 2));
    // A rental without a customer does not count as the company's own.
    EXPECT_FALSE(LocacaoRules::IsCompanyCustomer(db(), QVariant()));
    EXPECT_TRUE(LocacaoRules::TotalAccepted(rtl::Currency(0), true));
    EXPECT_FALSE(LocacaoRules::TotalAccepted(rtl::Currency(0), false));
    EXPECT_TRUE(LocacaoRules::TotalAccepted(rtl::Currency(0.01), false));
    // An empty list of lines adds up to zero, the same value left in a header whose last line is
    // deleted.
    EXPECT_EQ(LocacaoRules::Total({}), rtl::Currency(0));
}

} // namespace
