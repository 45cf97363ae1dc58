#pragma once
// Editing an open order without its widgets: the totals of its items, the order discount typed
// in money or percent and spread over the items (the items' minimum price keeps what it refuses),
// the warranty defaults of CONFIG_OS and the save of the order with its cached items in one
// transaction, a changed order number taken only when it is free.

#include "platform/rtl/Currency.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDatabase;
class TDataSet;

namespace CadServicoOSRules {

using rtl::Currency;

// The values of an item the totals and the spread read and write.
struct TItemValues {
    Currency VlUnit;
    double Quantidade = 1;
    Currency VlBruto, Desconto, VlVendido, Valor;
    Currency Minimo; // the product's VL_VENDA_MINIMO (0: none)
};

struct TTotals {
    Currency Bruto, Desconto, Total; // TOTAL_BRUTO, TOTAL_DESCONTO, TOTAL
};
TTotals Totals(const std::vector<TItemValues>& items);

// The order discount: VL_DESCONTO and PC_DESCONTO as the boxes hold them.
struct TOrderDiscount {
    Currency Valor;     // VL_DESCONTO
    double Percent = 0; // PC_DESCONTO
};
// Step 1 and 2 of a discount box left: money mode reads the percentage from the money, percent
// mode the money from the percentage; a zero in one clears the other. Nothing is computed while
// TOTAL_BRUTO is 0.
TOrderDiscount FromBox(TOrderDiscount d, bool moneyMode, Currency totalBruto);
// Spreads the discount over the items (last to first), each kept at its minimum price; the
// discount the minimums refused comes off VL_DESCONTO and PC_DESCONTO is read again. No spread
// while TOTAL_BRUTO is 0. Returns the order's totals after it.
TTotals Spread(TOrderDiscount& d, std::vector<TItemValues>& items, Currency totalBruto);

// The warranty units of the list.
QStringList WarrantyUnits();
struct TWarranty {
    QString Obs;
    int Tempo = 0;
    QString Unidade;
    bool Found = false; // CONFIG_OS row 1 exists
};
TWarranty LoadWarranty(TDatabase& db);
// "Gravar como padrão p/ todas O.S.": into row 1, inserted when the table is empty.
void StoreWarranty(TDatabase& db, const QString& obs, const QVariant& tempo, const QString& unidade);

// The order number box: a new number is free when no order holds it.
QString NumberRefusal(TDatabase& db, int current, int wanted); // "Nº de O.S. já existente!" or empty

// The save: `postOrder` writes the order row (under `number`), then the items' cache is applied;
// one transaction. A number changed on the screen is checked again inside it and moved first.
// Raises on a refusal or a fault, with nothing written.
void Save(TDatabase& db, int storedNumber, int number, const std::function<void()>& postOrder, TDataSet* items);

QString SavedMessage();       // "O.S salva com Sucesso!"
QString LeaveQuestion();      // "Tem certeza que deseja sair sem salvar?"
QString DeleteItemQuestion(); // "Tem certeza que deseja excluir?"

} // namespace CadServicoOSRules
