/*
 * Seeds a small rental database and lets a test describe sale items in one chained expression.
 * SetUpRows writes the customer, driver, company, units and plans; a test then builds a TItemRow
 * from Line and hands it to AddItem, which creates the sale on first use and inserts the item.
 * AddReceivable hangs instalments on such an item by sale and item number. Dates of an item are
 * counted from kWhen, so tests compare against one fixed moment.
 */
#pragma once
// Container rentals for the date change, swap and pickup tests: the company's prices, a plan with
// single prices and one without, units of two sizes, items of one sale or pairs, receivables.

#include "StaysFixture.h"

#include <QDateTime>

namespace rentalpickup {

// An item by default starts on 2026-03-05 09:30 and is to be picked up on 2026-03-12 09:30, five
// days before and two days after this.
inline const QDateTime kWhen(QDate(2026, 3, 10), QTime(9, 30));

// An item of a sale, built by its setters: `Line(1).Unit(15).Price(300).Pair(40)`.
struct TItemRow {
    int sale = 1, item = 1;
    int unit = 12; // the unit number (product 100 + number); 0: none
    // Written to the item as it stands, not looked up from the unit: Unit(16) is a 3M3 unit and
    // needs Size("3M3") as well.
    QString size = QStringLiteral("5M3");
    // The sold value is price less discount: 200 with a discount of 20 is stored as 180, while
    // unit and gross values stay 200.
    double price = 200, discount = 0;
    // The days go to QTDE_PESSOAS; VENDAITEM_DIASLOCACAO is 7 whatever is set here.
    int plan = 1, days = 5;
    // Left invalid, these are stored as NULL: the item has neither ended nor been picked up.
    QDateTime fim, dtRetirada;
    int pair = 0;
    QString retirou1, vazia;
    // The comma expression assigns and then yields the row itself, so setters chain. On a
    // temporary from Line the reference lasts only to the end of the full expression; keep a copy,
    // not a reference.
    TItemRow& Sale(int v) { return sale = v, *this; }
    TItemRow& Unit(int v) { return unit = v, *this; }
    TItemRow& Size(const QString& v) { return size = v, *this; }
    TItemRow& Price(double v) { return price = v, *this; }
    TItemRow& Discount(double v) { return discount = v, *this; }
    TItemRow& Plan(int v) { return plan = v, *this; }
    TItemRow& Ended(const QDateTime& v) { return fim = v, *this; }
    TItemRow& PickedUp(const QDateTime& v) { return dtRetirada = v, *this; }
    TItemRow& Pair(int v) { return pair = v, *this; }
    TItemRow& Alone() { return retirou1 = QStringLiteral("S"), *this; }
    TItemRow& Empty() { return vazia = QStringLiteral("S"), *this; }
};
inline TItemRow Line(int item)
{
    TItemRow r;
    r.item = item;
    return r;
}

class RentalPickupTest : public StaysTest {
public:
    using StaysTest::Exec;
    void SetUp() override
    {
        StaysTest::SetUp();
        SetUpRows();
    }
    // Needs the database that StaysTest::SetUp creates, so it runs after it.
    void SetUpRows()
    {
        AddCustomer(1, "CLIENTE");
        AddEmployee(7, "MOTORISTA");
        // Leaves company 1 as the sole source of the extra-day price 25 and the empty-container
        // price 80.
        Exec("DELETE FROM EMPRESA");
        Exec("INSERT INTO EMPRESA (COD_EMPRESA, RAZAO_SOCIAL, EMPRESA_DIARIAEXTRA, CACAMBA_VAZIA) VALUES "
             "(1, 'LOCADORA SUL', 25, 80)");
        // Product codes must be 100 plus the unit number, because AddItem derives the product that
        // way.
        AddUnit(112, 12);
        AddUnit(115, 15);
        AddUnit(116, 16);
        Exec("UPDATE PRODUTOS SET PROD_TAMANHO = '5M3' WHERE PROD_APTO IN (12, 15)");
        Exec("UPDATE PRODUTOS SET PROD_TAMANHO = '3M3' WHERE PROD_APTO = 16");
        // "NORMAL": single prices for both sizes and the pair's price; "PROMO": the pair's only.
        Exec("INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DIAS, PGTO_DESC, PGTO_VALOR, PGTO_TAMANHO, PGTO_COMBINADO) "
             "VALUES (1, 5, 'NORMAL', 180, '5M3', '')");
        Exec("INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DIAS, PGTO_DESC, PGTO_VALOR, PGTO_TAMANHO, PGTO_COMBINADO) "
             "VALUES (2, 5, 'NORMAL', 140, '3M3', '')");
        Exec("INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DIAS, PGTO_DESC, PGTO_VALOR, PGTO_TAMANHO, PGTO_COMBINADO) "
             "VALUES (3, 5, 'NORMAL', 300, '5M3', 'S')");
        Exec("INSERT INTO CAD_PGTO (PGTO_CODIGO, PGTO_DIAS, PGTO_DESC, PGTO_VALOR, PGTO_TAMANHO, PGTO_COMBINADO) "
             "VALUES (4, 5, 'PROMO', 300, '5M3', 'S')");
    }
    void AddItem(const TItemRow& r)
    {
        // Several items may share a sale: only the first one creates it.
        if (!Value("SELECT COUNT(*) FROM VENDA WHERE NOTA_FISCAL = ?", {r.sale}).toInt()) {
            AddSale(r.sale, "ORÇAMENTO");
            // Sale 1 gets budget number 501 in place of the 1 AddSale wrote, so the two numbers
            // cannot be mistaken for each other. The totals start at 0 rather than NULL.
            Exec("UPDATE VENDA SET NR_ORCAMENTO = ?, DESCONTO_PRODUTOS = 0, NOTA_TOT_REC_PARCIAL = 0 WHERE "
                 "NOTA_FISCAL = ?",
                 {500 + r.sale, r.sale});
        }
        // Unset texts and dates go in as typed nulls, so the columns hold NULL and not an empty
        // string.
        auto nullIfEmpty = [](const QString& s) {
            return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s);
        };
        auto when = [](const QDateTime& d) {
            return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDateTime));
        };
        // Unit 12 becomes product 112 with service "012"; unit 0 leaves the product NULL and the
        // service asks for the number. A pair of 0 leaves both pair columns NULL.
        Exec("INSERT INTO VENDAITEM (NOTA_FISCAL, COD_VENDAITEM, COD_PRODUTO, SERVICO, QTDE, VENDAITEM_TAMANHO, "
             "VL_UNIT, VL_BRUTO, VL_VENDIDO, DESCONTO, PGTO_CODIGO, QTDE_PESSOAS, INICIO, HORA_ENTREGOU, FIM, "
             "VENDAITEM_DT_RETIRAR, VENDAITEM_DT_RETIRADA, VENDAITEM_COMBINADA, VENDAITEM_CODCOMBINADA, "
             "VENDAITEM_RETIROU1, VENDAITEM_VAZIA, COD_FUNCIONARIO, USUARIO_INICIOU, VENDAITEM_DIASLOCACAO) "
             "VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 7, 3, 7)",
             {r.sale,
              r.item,
              r.unit ? QVariant(100 + r.unit) : QVariant(QMetaType(QMetaType::Int)),
              r.unit ? QString("%1").arg(r.unit, 3, 10, QChar('0')) : QString("INFORMAR Nº"),
              r.size,
              r.price,
              r.price,
              r.price - r.discount,
              r.discount,
              r.plan,
              r.days,
              kWhen.addDays(-5),
              kWhen.addDays(-5),
              when(r.fim),
              kWhen.addDays(2),
              when(r.dtRetirada),
              r.pair ? QVariant("COMB") : QVariant(QMetaType(QMetaType::QString)),
              r.pair ? QVariant(r.pair) : QVariant(QMetaType(QMetaType::Int)),
              nullIfEmpty(r.retirou1),
              nullIfEmpty(r.vazia)});
    }
    // A receivable of an item: open or received, excluded or not.
    void AddReceivable(int key, int sale, int item, double value, const QString& received = "N", bool excluded = false,
                       const QDate& due = QDate(2026, 3, 5))
    {
        // Exclusion is recorded as the user who did it: 1 when excluded, NULL otherwise. The
        // default due date lies five days before kWhen.
        Exec("INSERT INTO RECEBER (REC_CODIGO, NOTA_FISCAL, COD_VENDAITEM, VL_PARCELA, BO_RECEBIDA, USUARIO_EXCLUIU, "
             "DT_VENCIMENTO) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {key, sale, item, value, received, excluded ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)),
              QDateTime(due, QTime(0, 0))});
    }
};

} // namespace rentalpickup
