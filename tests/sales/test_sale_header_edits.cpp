// The header's typed edits of a sale: the direction settled, a partner chosen and the payment form, as
// the columns they change (in the order the screen writes them).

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

} // namespace
