#pragma once
// The rules of the small point-of-sale line dialogs, free of widgets: the price dialog's checks
// and its save (fuel sold by amount turned into litres), the price-table chooser's statements and
// the laundry's sum, the item change's totals, and the scale row's lists and defaults.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace cadPrecoVendaRules {

// ---- Numbers ------------------------------------------------------------------------------------
// A money box read back from its digits, "," and "-" (nothing left: 0).
double MoneyValue(const QString& text);

// ---- Price dialog ("Alterar") -------------------------------------------------------------------
inline const QString kFuel = QStringLiteral("COMBUSTÍVEL");

// The product of the line being priced.
struct TProduct {
    int CodProduto = 0;
    QString TipoItem;   // PROD_TIPOITEM
    double VlVenda = 0; // VL_VENDA
    QString GeraLmc;    // GERA_LMC
};
// Fuel booked in the fuel book: the nozzle list "Bicos" is shown.
bool ShowsNozzles(const TProduct& p);
// ...and priced: the typed value is the amount paid.
bool SoldByAmount(const TProduct& p);

// Leaving the price field. kept: the value it had on entering.
struct TPriceExit {
    double Value = 0;
    bool QuantityToOne = false; // the point of sale's quantity field becomes "1"
};
// mayChangePrice: the user's ALTERAR_VL_PRODUTO is 'S'; maxDiversos: EMPRESA_MAXIMODIVERSOS.
TPriceExit PriceExit(double kept, double typed, bool mayChangePrice, bool zeroPriceMode, double maxDiversos);

// What "&Salvar" writes into the line.
struct TSaved {
    double VlUnit = 0;
    bool SetsQtde = false; // fuel by amount: QTDE is the litres
    double Qtde = 0;
    QString Servico;
};
TSaved Save(const TProduct& p, double typed, const QString& description);

// ---- Price-table chooser ("Tabela de Preço") ---------------------------------------------------
// The chooser's statement, always over :pProduto; the variants a caller may name add :pBarras.
enum class TPriceStatement {
    ByProduct,        // every row of the product
    ByBarcode,        // only rows whose PRECO_BARRAS is :pBarras
    OtherThanBarcode, // only rows whose PRECO_BARRAS is empty or not :pBarras
};
QStringList ChooserSql(TPriceStatement statement);
bool UsesBarcode(TPriceStatement statement);

struct TPriceRow {
    int Codigo = 0;    // PRECO_CODIGO
    QString Descricao; // PRECO_DESCRICAO
    double Valor = 0;  // PRECO_VALOR
    QString Barras;    // PRECO_BARRAS
};
// The rows item mode takes (indexes into the list): a laundry's marked rows, else (or when none is
// marked) the current one; nothing from an empty list.
std::vector<int> RowsTaken(bool laundry, const std::vector<int>& marked, int current, int count);

// What item mode writes into the sale line.
struct TItemPrice {
    QString Servico;   // the product's name, then " - " and each taken row's description
    double VlUnit = 0; // the laundry's sum, else the current row's price
    rtl::Currency Sum; // handed to the item form as its list price
    bool SetsCodigo = false;
    QString Codigo; // the current row's PRECO_BARRAS
};
TItemPrice ItemPrice(const QString& productName, const std::vector<TPriceRow>& taken, const TPriceRow& current,
                     const QString& lineOfBusiness);

// ---- Item change ("Altera Itens da venda") ------------------------------------------------------
struct TItemTotals {
    rtl::Currency Bruto{};   // "Valor Unitário" x "Qtde"
    rtl::Currency Liquido{}; // "Total Bruto" - "Desconto"
};
TItemTotals Calcula(double qtde, double unit, double discount);

// ---- Scale settings ("Balança") ----------------------------------------------------------------
// The protocols of the scale driver, "NENHUMA" (no scale) first.
const QStringList& ScaleModels();
const QStringList& SerialPorts(); // "COM1" to "COM12"
const QStringList& ScaleSpeeds(); // "1200" to "38400"
// A station's new row.
struct TScaleDefaults {
    QString Porta = QStringLiteral("SERIAL");
    QString PortaIp = QStringLiteral("0");
    QString Velocidade = QStringLiteral("9600");
    QString PortaSerial = QStringLiteral("COM1");
};

} // namespace cadPrecoVendaRules
