// The header's typed edits of a sale: the direction settled, a partner chosen, the payment form and
// the plan's edits, the document's discounts and the freight, as the columns they change (in the order the screen
// writes them).

#include "sales/CadVendaSalvarRules.h"
#include "sales/SaleDocumentHeader.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

namespace SDH = SaleDocumentHeader;

// Flattens a change into NAME=value strings in the order Columns() hands them out, so a test can
// compare names, values, order and number of columns in one step. A column missing from the list
// was not written at all, while "NAME=" with nothing after it was written as empty. The tables
// below rely on that difference.
QStringList Texts(const SDH::THeaderChange& change)
{
    QStringList out;
    for (const auto& [name, v] : change.Columns()) {
        // A null value becomes empty text, so emptying a column shows as "NF=". An amount or
        // number shows as its variant converts it, without padding: 5 rather than 5.00.
        QString value = v.isNull() ? QString() : v.toString();
        // Dates and times get a fixed pattern in place of the variant's own conversion. It shows
        // the time even at midnight, so a row can tell 2027-03-10 00:00 from 14:30 on the same
        // day. Seconds are left out and are therefore not checked.
        if (v.typeId() == QMetaType::QDateTime) value = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        out << QLatin1String(name) + QLatin1Char('=') + value;
    }
    return out;
}

// Direction writes nothing for a browsed header and only ENTRADA_SAIDA for a sale or for a
// purchase that is not new. A new purchase also gets its entry days and entry date, and a default
// in those fiscal columns that are still empty. With "65 NFC-E" given, NOTA_MODELO is not in the
// result; with the model empty but "N" and "02" given, it is the only default written.
TEST(SaleHeaderEdits, TheDirectionWritesItsColumnAndANewPurchasesDefaults)
{
    // The 14:30 matters: a new purchase expects 00:00 in NOTA_DT_ENTRADA, which shows that the
    // time was dropped and the day kept.
    const QDateTime day(QDate(2027, 3, 10), QTime(14, 30));
    const struct {
        const char* name;
        // Each row names only the fields that matter to it; the rest keep the defaults of
        // TDirection. Designated initializers must follow the order in which the struct declares
        // its fields.
        SDH::TDirection in;
        QStringList columns;
    } cases[] = {
        {"a browsed header is left alone", {.Purchase = true, .Browsing = true, .DtVenda = day}, {}},
        {"a sale in edit", {.Purchase = false, .Inserting = true, .DtVenda = day}, {"ENTRADA_SAIDA=SAÍDA"}},
        {"a purchase in edit keeps its fiscal columns", {.Purchase = true, .DtVenda = day}, {"ENTRADA_SAIDA=ENTRADA"}},
        {"a new purchase: its entry is the day, without the time; the empty defaults filled",
         {.Purchase = true, .Inserting = true, .DtVenda = day, .Modelo = QStringLiteral("65 NFC-E")},
         {"ENTRADA_SAIDA=ENTRADA", "NOTA_DIAS_ENTRADA=0", "NOTA_DT_ENTRADA=2027-03-10 00:00", "NOTA_GERAR_SPED=S",
          "NOTA_SIT_DOCUMENTO=00 DOCUMENTO REGULAR"}},
        {"a new purchase without a date has no entry",
         {.Purchase = true,
          .Inserting = true,
          .GerarSped = QStringLiteral("N"),
          .Modelo = QString(),
          .SitDocumento = QStringLiteral("02")},
         {"ENTRADA_SAIDA=ENTRADA", "NOTA_DIAS_ENTRADA=0", "NOTA_DT_ENTRADA=", "NOTA_MODELO=55 NOTA FISCAL ELETRÔNICA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are compared element by element, so one column too many or two columns swapped
        // fails just as a wrong value does.
        EXPECT_EQ(Texts(SDH::Direction(c.in)), c.columns);
    }
}

// The fiscal columns a CFOP's edit writes, the transport documents' numbers taken into the sale,
// and the number edit of a new document as its quote state switches.
TEST(SaleHeaderEdits, TheFiscalColumnsAndTheNumberEditOfANewDocument)
{
    const struct {
        const char* name;
        // The change is built while the table is initialised, before the loop and its trace start.
        // The rows can therefore mix different functions, as long as each one returns a
        // THeaderChange.
        SDH::THeaderChange change;
        QStringList columns;
    } cases[] = {
        {"a CFOP", SDH::Cfop(QStringLiteral("5.102")), {"COD_CFOP=5.102"}},
        {"an exit", SDH::DirectionOf(true), {"ENTRADA_SAIDA=SAÍDA"}},
        {"an entry", SDH::DirectionOf(false), {"ENTRADA_SAIDA=ENTRADA"}},
        {"a sale's CFOP clears the return mark", SDH::ReturnOf(true), {"DEVOLUCAO="}},
        {"an entry's marks a return", SDH::ReturnOf(false), {"DEVOLUCAO=S"}},
        {"a CT-e's series and number",
         SDH::TransportNumber(QStringLiteral("CTE"), 1, 345),
         {"CTE_SERIE=1", "CTE_NF=345"}},
        {"an MDF-e without its number yet",
         SDH::TransportNumber(QStringLiteral("MDFE"), 2, QVariant()),
         {"MDFE_SERIE=2", "MDFE_NF="}},
        {"no other document", SDH::TransportNumber(QStringLiteral("NFE"), 1, 345), {}},
        {"a purchase's number: the sale's goes", CadVendaSalvar::CampoNumero(true, false, 9).Antes, {"NF="}},
        {"a sale's: the purchase's goes", CadVendaSalvar::CampoNumero(false, false, 0).Antes, {"NF_ENTRADA="}},
        {"after, a sale keeps its number", CadVendaSalvar::CampoNumero(false, false, 0).Depois, {}},
        {"a sale gets back the number it held", CadVendaSalvar::CampoNumero(false, false, 41).Depois, {"NF=41"}},
        {"a quote holds no sale number", CadVendaSalvar::CampoNumero(false, true, 0).Depois, {"NF=", "TEMP="}},
        {"a quote that held one gets it back", CadVendaSalvar::CampoNumero(false, true, 41).Depois, {"NF=41", "TEMP="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.change), c.columns);
    }
    // The purchase flag wins over the quote flag: with both set the number still goes to
    // NF_ENTRADA. Only when it is not a purchase does the quote flag choose between NR_ORCAMENTO
    // and NF. The third argument is the sale number already held, 0 for none, and Depois writes it
    // back to NF when there is one.
    EXPECT_EQ(CadVendaSalvar::CampoNumero(true, true, 0).Campo, "NF_ENTRADA");
    EXPECT_EQ(CadVendaSalvar::CampoNumero(false, true, 0).Campo, "NR_ORCAMENTO");
    EXPECT_EQ(CadVendaSalvar::CampoNumero(false, false, 0).Campo, "NF");
}

// An empty partner and an absent extra behave differently. Partner with a null value still writes
// its column, which empties it, while CustomerBrings writes nothing for an employee or fragrance
// it was not given, so what the header already holds stays.
TEST(SaleHeaderEdits, APartnerChosenAndWhatTheCustomerBrings)
{
    const struct {
        const char* name;
        SDH::THeaderChange change;
        QStringList columns;
    } cases[] = {
        {"a customer", SDH::Partner(false, 42), {"COD_CLIENTE=42"}},
        {"a supplier", SDH::Partner(true, QVariant(7)), {"COD_FORNECEDOR=7"}},
        {"a partner emptied", SDH::Partner(false, QVariant()), {"COD_CLIENTE="}},
        {"the customer's employee and the laundry's fragrance",
         SDH::CustomerBrings({3, QStringLiteral("S")}),
         {"COD_FUNCIONARIO=3", "COM_ESSENCIA=S"}},
        {"no employee and no fragrance change nothing", SDH::CustomerBrings({}), {}},
        {"the supplier no active register", SDH::SupplierDropped(), {"COD_FORNECEDOR="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.change), c.columns);
    }
}

// Dropping a choice means writing its column as empty, not leaving it out. NoPaymentForm clears
// the plan's code along with the form, PlanDropped the code alone. SingleRow writes its four
// columns even without a date, so an earlier DT_1VENCIMENTO does not survive.
TEST(SaleHeaderEdits, ThePaymentFormsColumns)
{
    const struct {
        const char* name;
        SDH::THeaderChange change;
        QStringList columns;
    } cases[] = {
        {"a form chosen", SDH::PaymentForm(QStringLiteral("BOLETO")), {"FORMA_PAGAMENTO=BOLETO"}},
        {"the form emptied", SDH::PaymentForm(QString()), {"FORMA_PAGAMENTO="}},
        {"no form and no plan", SDH::NoPaymentForm(), {"FORMAPGTO_CODIGO=", "FORMA_PAGAMENTO="}},
        {"the financing rate dropped", SDH::NoFinancing(), {"VENDA_FINAN_CODIGO="}},
        {"a single row without a date",
         SDH::SingleRow(QDate()),
         {"VL_ENTRADA=0", "NR_PARCELAS=1", "DIAS_VENCIMENTO=0", "DT_1VENCIMENTO="}},
        {"the plan dropped with the customer", SDH::PlanDropped(), {"FORMAPGTO_CODIGO="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.change), c.columns);
    }
}

// The first due date and its days are worked out from each other: 2027-03-10 plus 30 days is
// 2027-04-09, and back. They differ when the document has no day: FirstDueLeft then changes
// nothing, while DueDaysLeft empties the date. An entry needs a second instalment beside it, so
// even 0.01 on one instalment raises NR_PARCELAS to 2, while three instalments stay as they are.
TEST(SaleHeaderEdits, ThePlansEditsLeft)
{
    // The document's day, passed in by the test so that the day counts do not depend on when it
    // runs.
    const QDate today(2027, 3, 10);
    const struct {
        const char* name;
        SDH::THeaderChange change;
        QStringList columns;
    } cases[] = {
        {"an empty entry is 0", SDH::EntryLeft(std::nullopt, 1), {"VL_ENTRADA=0"}},
        {"an entry on one instalment makes it two", SDH::EntryLeft(rtl::Currency(0.01), 1), {"NR_PARCELAS=2"}},
        {"an entry on three stays", SDH::EntryLeft(rtl::Currency(10), 3), {}},
        {"no entry on one stays", SDH::EntryLeft(rtl::Currency(), 1), {}},
        {"the first due date gives its days", SDH::FirstDueLeft(QDate(2027, 4, 9), today), {"DIAS_VENCIMENTO=30"}},
        {"a due date before the document", SDH::FirstDueLeft(QDate(2027, 3, 8), today), {"DIAS_VENCIMENTO=-2"}},
        {"no due date", SDH::FirstDueLeft(QDate(), today), {}},
        {"no document day", SDH::FirstDueLeft(QDate(2027, 4, 9), QDate()), {}},
        {"the days give the first due date", SDH::DueDaysLeft(30, today), {"DT_1VENCIMENTO=2027-04-09 00:00"}},
        {"no day: no date", SDH::DueDaysLeft(30, QDate()), {"DT_1VENCIMENTO="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.change), c.columns);
    }
}

// Figures of a header: gross, services, products' and services' discounts and their percentages,
// interest.
SDH::TDiscountFigures Figures(double bruto, double servico, double desconto, double descontoServico, double pc,
                              double pcServico, double juros = 0)
{
    // The arguments are all doubles, so a swapped pair would compile unnoticed. The order is
    // gross, services, both discounts, then both percentages, each pair with the products first,
    // and interest last.
    SDH::TDiscountFigures f;
    f.TotalBruto = bruto;
    f.TotalServico = servico;
    f.TotalDesconto = desconto;
    f.DescontoServico = descontoServico;
    f.PcDesconto = pc;
    f.PcDescontoServico = pcServico;
    f.TotalJuros = juros;
    return f;
}

// The products' base is gross less services, and the services' base is the services alone. With
// 100 gross and 40 services, a discount of 60 is 60 / 60 = 100 %, and 10 % gives 6. A typed value
// yields the percentage and the sum of both discounts; a typed percentage yields only the value,
// to the cent: 12.5 % of 0.36 is 0.045, so 0.05. With a base of 0 no percentage is written, which
// avoids a division by zero.
TEST(SaleHeaderEdits, TheDocumentsDiscountsToTheCentAndTheirCeiling)
{
    using E = SDH::TDiscountEdit;
    const struct {
        const char* name;
        E edit;
        SDH::TDiscountFigures figures;
        QStringList columns;
        // Whether the edit is refused is a separate answer from the columns: a refused edit still
        // lists what it would write, so the caller has to ask both.
        bool refused;
    } cases[] = {
        {"a value gives its percentage to cents",
         E::ProductValue,
         Figures(30, 0, 10, 0, 0, 0),
         {"PC_DESCONTO=33.33", "DESCONTO_PRODUTOS=10"},
         false},
        {"a percentage: half a cent goes up",
         E::ProductPercent,
         Figures(0.36, 0, 0, 0, 12.5, 0),
         {"TOTAL_DESCONTO=0.05"},
         false},
        {"a service percentage to the cent",
         E::ServicePercent,
         Figures(10, 10, 0, 0, 0, 33.335),
         {"DESCONTO_SERVICO=3.33"},
         false},
        {"the products' discount sums both, to four decimals",
         E::ServiceValue,
         Figures(10, 10, 0.1234, 0.5, 0, 0),
         {"PCDESCONTO_SERVICO=5", "DESCONTO_PRODUTOS=0.6234"},
         false},
        {"a services' discount without services is refused",
         E::ServiceValue,
         Figures(10, 0, 0, 0.5, 0, 0),
         {"DESCONTO_PRODUTOS=0.5"},
         true},
        {"an empty header: no percentage, nothing refused",
         E::ProductValue,
         Figures(0, 0, 0, 0, 0, 0),
         {"DESCONTO_PRODUTOS=0"},
         false},
        {"the whole products' base is refused",
         E::ProductValue,
         Figures(100, 40, 60, 0, 0, 0),
         {"PC_DESCONTO=100", "DESCONTO_PRODUTOS=60"},
         true},
        {"a cent below the base and the interest",
         E::ProductPercent,
         Figures(100, 40, 64.99, 0, 10, 0, 5),
         {"TOTAL_DESCONTO=6"},
         false},
        {"the services' discount against the services alone",
         E::ServiceValue,
         Figures(500, 40, 0, 40, 0, 0),
         {"PCDESCONTO_SERVICO=100", "DESCONTO_PRODUTOS=40"},
         true},
        {"a negative base is held at 0 first",
         E::ProductPercent,
         Figures(-10, 0, 0, 0, 50, 0),
         {"TOTAL_BRUTO=0", "TOTAL_DESCONTO=0"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative gross is written back as 0 ahead of the discount worked out from it, hence
        // TOTAL_BRUTO before TOTAL_DESCONTO in the last row.
        EXPECT_EQ(Texts(SDH::DiscountEdited(c.edit, c.figures)), c.columns);
        // Reaching the ceiling is already too much: 60 on a base of 60 is refused. Interest raises
        // the products' ceiling, so 64.99 passes against 60 + 5 = 65. A services' discount of 40
        // on 40 of services is refused however large the gross is, and an empty header with no
        // discount is not.
        EXPECT_EQ(SDH::DiscountAboveCeiling(c.edit, c.figures), c.refused);
    }
}

// DiscountRestored puts back value and percentage together, without rounding 12.3456 to cents, so
// the pair stays as it was. DiscountSettled writes only when nothing is left; 0.0001 still counts
// as a discount. DiscountsSpread takes the sum, net and remainder before the two percentages but
// writes the percentages ahead of them, so its argument order is not its column order.
TEST(SaleHeaderEdits, ADiscountGivenBackSettledAndTheFreightOnTheNote)
{
    const struct {
        const char* name;
        SDH::THeaderChange change;
        QStringList columns;
    } cases[] = {
        {"the products' pair given back",
         SDH::DiscountRestored(false, rtl::Currency(12.3456), 4.5),
         {"TOTAL_DESCONTO=12.3456", "PC_DESCONTO=4.5"}},
        {"the services' pair given back",
         SDH::DiscountRestored(true, rtl::Currency(), 0),
         {"DESCONTO_SERVICO=0", "PCDESCONTO_SERVICO=0"}},
        {"no products' discount left", SDH::DiscountSettled(rtl::Currency()), {"DESCONTO_PRODUTOS=0"}},
        {"a products' discount left stands", SDH::DiscountSettled(rtl::Currency(0.0001)), {}},
        {"the discounts spread: the discounts, then the net and the remainder",
         SDH::DiscountsSpread({rtl::Currency(10), rtl::Currency(2.5), rtl::Currency(12.5), rtl::Currency(87.5),
                               rtl::Currency(37.5), 10, 25}),
         {"TOTAL_DESCONTO=10", "DESCONTO_SERVICO=2.5", "PC_DESCONTO=10", "PCDESCONTO_SERVICO=25",
          "DESCONTO_PRODUTOS=12.5", "TOTAL_LIQUIDO=87.5", "NOTA_TOT_RESTANTE=37.5"}},
        {"the freight on the note", SDH::Freight(true, rtl::Currency(80.125)), {"NOTA_VL_FRETE=80.125"}},
        {"the freight not on the note is 0", SDH::Freight(false, rtl::Currency(80)), {"NOTA_VL_FRETE=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.change), c.columns);
    }
}

} // namespace

namespace {

// KeyRead receives parts already taken out of a key and only turns them into columns. Its partner
// has three states: nullopt leaves COD_CLIENTE alone, a null variant empties it, and a code is
// written. Date and number also differ: an invalid date leaves DT_VENDA out, whereas an empty
// number still writes NF_ENTRADA as empty.
TEST(SaleHeaderEdits, TheAccessKeyAndWhatAThirdPartysKeyTells)
{
    const QString key = QStringLiteral("35260312345678000199550010000001231000001236");
    const struct {
        const char* name;
        SDH::THeaderChange change;
        QStringList columns;
    } cases[] = {
        {"a key typed or proposed", SDH::AccessKey(key), {"NOTA_CHAVE_NFE=" + key}},
        {"an empty key empties the column", SDH::AccessKey(QString()), {"NOTA_CHAVE_NFE="}},
        {"the key's month, number and series, the partner left alone",
         SDH::KeyRead({QDate(2026, 3, 1), QStringLiteral("123"), QStringLiteral("1"), std::nullopt}),
         {"DT_VENDA=2026-03-01 00:00", "NF_ENTRADA=123", "NOTA_SERIE=1"}},
        {"the partner its CPF/CNPJ names comes last",
         SDH::KeyRead({QDate(2026, 3, 1), QStringLiteral("123"), QStringLiteral("0"), QVariant(7)}),
         {"DT_VENDA=2026-03-01 00:00", "NF_ENTRADA=123", "NOTA_SERIE=0", "COD_CLIENTE=7"}},
        {"a partner found without a code empties it",
         SDH::KeyRead({QDate(), QStringLiteral("5"), QStringLiteral("2"), QVariant()}),
         {"NF_ENTRADA=5", "NOTA_SERIE=2", "COD_CLIENTE="}},
        {"no date leaves the document's, a number of zeros is none",
         SDH::KeyRead({QDate(), QString(), QStringLiteral("0"), std::nullopt}),
         {"NF_ENTRADA=", "NOTA_SERIE=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.change), c.columns);
    }
}

// NoteHeader compares the month of issue with the month of today. A note issued on 2 March and
// taken in on 20 March enters on the 20th; one issued on 27 February enters on its own date of
// issue, so the entry stays in that month. NoteKey keeps only the digits of the key, which removes
// both the "NFe" prefix and the dash.
TEST(SaleHeaderEdits, ASuppliersNoteTakenIntoAPurchase)
{
    const QDate today(2026, 3, 20);
    // The 10:30 tells the two entry dates apart: today's comes at midnight, while the issue's is
    // carried over with its time.
    const auto issued = [](QDate d) { return rtl::QDateTimeToDateTime(QDateTime(d, QTime(10, 30))); };
    const struct {
        const char* name;
        SDH::THeaderChange change;
        QStringList columns;
    } cases[] = {
        {"the key's digits and a blank series as 0",
         SDH::NoteKey(QStringLiteral("NFe3526-0312"), QStringLiteral("  ")),
         {"NOTA_CHAVE_NFE=35260312", "NOTA_SERIE=0"}},
        {"a series kept as given",
         SDH::NoteKey(QStringLiteral("NFe1"), QStringLiteral("1")),
         {"NOTA_CHAVE_NFE=1", "NOTA_SERIE=1"}},
        {"issued this month: taken in today",
         SDH::NoteHeader({issued(QDate(2026, 3, 2)), 2, 1231}, today),
         {"NOTA_DT_ENTRADA=2026-03-20 00:00", "DT_VENDA=2026-03-02 10:30", "NF_ENTRADA=1231", "COD_CLIENTE=2"}},
        {"issued last month: taken in on its issue",
         SDH::NoteHeader({issued(QDate(2026, 2, 27)), 2, 7}, today),
         {"NOTA_DT_ENTRADA=2026-02-27 10:30", "DT_VENDA=2026-02-27 10:30", "NF_ENTRADA=7", "COD_CLIENTE=2"}},
        {"duplicates are paid by a plan", SDH::NoteDuplicates(true), {"FORMA_PAGAMENTO=OUTRO"}},
        {"no duplicates leave the form", SDH::NoteDuplicates(false), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.change), c.columns);
    }

    // The purchase starts on one row without entry, with the fragrance and no reversal; every
    // figure it carries, the commissions' and the kinds' among them, is 0.
    const QStringList named{"COM_ESSENCIA=S", "NR_PARCELAS=1", "VENDA_ESTORNO=N"};
    // Collects the names of the columns other than the three named ones. A value other than 0 adds
    // " not 0" to its name, so the comparison below fails and shows which column it was. A named
    // column with a wrong value, such as NR_PARCELAS=2, lands here too, as it no longer matches
    // its text in the list.
    QStringList zeros;
    for (const QString& c : Texts(SDH::NoteTaken()))
        if (!named.contains(c)) zeros << c.section(QLatin1Char('='), 0, 0) + (c.endsWith("=0") ? "" : " not 0");
    for (const QString& n : named) EXPECT_TRUE(Texts(SDH::NoteTaken()).contains(n)) << n.toStdString();
    // This is an exact, ordered list: a column added to NoteTaken has to be added here as well,
    // even when it is 0. The three named columns are checked for presence only, not for their
    // place.
    EXPECT_EQ(zeros,
              QStringList({"VL_ENTRADA",         "DIAS_VENCIMENTO",   "NOTA_VL_OUTRAS_DESP", "NOTA_VL_FRETE",
                           "TOTAL_BRUTO",        "TOTAL_SERVICO",     "TOTAL_DESCONTO",      "DESCONTO_SERVICO",
                           "PCDESCONTO_SERVICO", "DESCONTO_PRODUTOS", "VOLUME_PESOLIQUIDO",  "VOLUME_PESOBRUTO",
                           "FUNC_PC_VENDA",      "FUNC_VL_VENDA",     "FUNC_PC_INDICACAO",   "FUNC_VL_INDICACAO",
                           "TOTAL_JUROS",        "TOTAL_LIQUIDO",     "TOT_ITENS",           "TOTAL_CUSTO",
                           "TOT_COMISSAO",       "NOTA_BC_ICMS",      "NOTA_VL_ICMS",        "NOTA_BC_ICMS_SUBST",
                           "NOTA_VL_ICMS_SUBST", "NOTA_VL_SEGURO",    "NOTA_VL_IPI",         "NOTA_TOT_REC_PARCIAL",
                           "NOTA_QT_HOSP",       "NOTA_TOT_HOSP",     "NOTA_QT_LAV",         "NOTA_TOT_LAV",
                           "NOTA_QT_LIG",        "NOTA_TOT_LIG",      "NOTA_QT_FRIG",        "NOTA_TOT_FRIG",
                           "NOTA_TOT_RESTANTE"}));
}

// The amounts are given in the same order in which the result lists them: freight, insurance,
// other expenses, IPI. Only amounts strictly above 0 are kept, so zero and negative ones drop out
// without disturbing the order of the rest.
TEST(SaleHeaderEdits, TheNotesExpensesSpreadInTheirOrder)
{
    using E = SDH::TNoteExpense;
    // A default-constructed amount is 0. One cent is enough to be spread.
    const rtl::Currency none, some(0.01), negative(-5);
    const struct {
        const char* name;
        SDH::TNoteExpenses expenses;
        std::vector<E> spread;
    } cases[] = {
        {"none", {}, {}},
        {"each above 0, freight first", {some, some, some, some}, {E::Frete, E::Seguro, E::OutrasDesp, E::Ipi}},
        {"the IPI alone", {none, none, none, some}, {E::Ipi}},
        {"a negative amount is not spread", {negative, some, negative, none}, {E::Seguro}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SDH::NoteExpensesToSpread(c.expenses), c.spread);
    }
}

// Commission takes the name of the column that changed and recalculates only what depends on it: a
// rate moves its own value, the net moves both. The first row passes an indication rate of 1 as
// well, yet only FUNC_VL_VENDA is written. A net of 0 still writes both values as 0, so old
// commissions do not remain. ObservationLeft joins its lines with CR LF and adds none after the
// last.
TEST(SaleHeaderEdits, TheCommissionsTheObservationLeftAndTheDeliveryState)
{
    // Chosen so that the rounding shows: 10 % is 20.005 and goes up to 20.01, while 2.5 % is
    // 5.00125 and 3 % is 6.0015, which come down to 5 and 6.
    const rtl::Currency net(200.05);
    const struct {
        const char* name;
        SDH::THeaderChange change;
        QStringList columns;
    } cases[] = {
        {"the sale's rate moves the sale's value, to the cent",
         SDH::Commission(QStringLiteral("FUNC_PC_VENDA"), net, 2.5, 1),
         {"FUNC_VL_VENDA=5"}},
        {"the indication's rate moves its value",
         SDH::Commission(QStringLiteral("FUNC_PC_INDICACAO"), net, 2.5, 3),
         {"FUNC_VL_INDICACAO=6"}},
        {"the net moves both",
         SDH::Commission(QStringLiteral("TOTAL_LIQUIDO"), net, 10, 0.5),
         {"FUNC_VL_VENDA=20.01", "FUNC_VL_INDICACAO=1"}},
        {"a rate of a net of nothing",
         SDH::Commission(QStringLiteral("TOTAL_LIQUIDO"), rtl::Currency(), 10, 5),
         {"FUNC_VL_VENDA=0", "FUNC_VL_INDICACAO=0"}},
        {"the employee's rate of a sale", SDH::EmployeeRate(true, 4.5), {"FUNC_PC_VENDA=4.5"}},
        {"the employee's rate of an indication", SDH::EmployeeRate(false, 0), {"FUNC_PC_INDICACAO=0"}},
        {"the observation's lines left",
         SDH::ObservationLeft({QStringLiteral("PAGO"), QStringLiteral("OK")}),
         {"OBSERVACAO=PAGO\r\nOK"}},
        {"nothing left empties the observation", SDH::ObservationLeft({}), {"OBSERVACAO="}},
        {"delivered in part", SDH::DeliveryState(QStringLiteral("PARCIAL")), {"ENTREGUE=PARCIAL"}},
        {"nothing delivered", SDH::DeliveryState(QVariant()), {"ENTREGUE="}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.change), c.columns);
    }
}

} // namespace
