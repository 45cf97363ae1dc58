#pragma once
// Price and cost changes over many products: the percentage update of cost or sale price and the
// cost of produced items from their composition.

#include "platform/rtl/DateUtils.h"

#include <QString>
#include <QVariant>

#include <vector>

class TDatabase;

namespace AtualizaPrecoRules {

// The typed percentage as a factor: / 100, rounded half to even at four decimals.
double AjusteFator(double percent);

struct TPriceUpdate {
    bool Custo = false;   // "&Custo"; otherwise "&Venda"
    bool Aumentar = true; // "&Aumentar"; otherwise "&Diminuir"
    double Fator = 0;
    QVariant Grupo;           // CODIGO_GRUPO; null for "TODOS"
    rtl::TDateTime Agora = 0; // the station's clock
};
// Both statements (the change and the rounding to cents) in one transaction: nothing is kept
// unless both succeed.
void AtualizaPreco(TDatabase* db, const TPriceUpdate& u);

// ---- Cost of produced items ------------------------------------------------------------------

struct TProducedItem {
    int Code = 0;
    QString Name;
};
// Active finished products and products in process, every product in process first, then by name.
std::vector<TProducedItem> ProdutosRecalcular(TDatabase* db);
// The sum of each component's current cost times its quantity (one level); 0 without composition.
double CustoComposicao(TDatabase* db, int productCode);
void GravarCusto(TDatabase* db, int productCode, double cost);
// "<name> - Custo: R$ 8,000000"
QString LinhaAtualizado(const QString& name, double cost);

} // namespace AtualizaPrecoRules
