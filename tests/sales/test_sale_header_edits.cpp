// The header's typed edits of a sale: the direction settled, a partner chosen, the payment form and
// the plan's edits, the document's discounts and the freight, as the columns they change (in the order the screen
// writes them).

#include "sales/SaleDocumentHeader.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

namespace SDH = SaleDocumentHeader;

QStringList Texts(const SDH::THeaderChange& change)
{
    QStringList out;
    for (const auto& [name, v] : change.Columns()) {
        QString value = v.isNull() ? QString() : v.toString();
        if (v.typeId() == QMetaType::QDateTime) value = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        out << QLatin1String(name) + QLatin1Char('=') + value;
    }
    return out;
}

TEST(SaleHeaderEdits, TheDirectionWritesItsColumnAndANewPurchasesDefaults)
{
    const QDateTime day(QDate(2027, 3, 10), QTime(14, 30));
    const struct {
        const char* name;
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
        EXPECT_EQ(Texts(SDH::Direction(c.in)), c.columns);
    }
}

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

TEST(SaleHeaderEdits, ThePlansEditsLeft)
{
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

TEST(SaleHeaderEdits, TheDocumentsDiscountsToTheCentAndTheirCeiling)
{
    using E = SDH::TDiscountEdit;
    const struct {
        const char* name;
        E edit;
        SDH::TDiscountFigures figures;
        QStringList columns;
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
        EXPECT_EQ(Texts(SDH::DiscountEdited(c.edit, c.figures)), c.columns);
        EXPECT_EQ(SDH::DiscountAboveCeiling(c.edit, c.figures), c.refused);
    }
}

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
        {"the freight on the note", SDH::Freight(true, rtl::Currency(80.125)), {"NOTA_VL_FRETE=80.125"}},
        {"the freight not on the note is 0", SDH::Freight(false, rtl::Currency(80)), {"NOTA_VL_FRETE=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.change), c.columns);
    }
}

} // namespace
