#pragma once
// Reinforcement columns of a hardware store's document: the statements that weigh and price the
// rod and stirrup rows of its columns, and the document lines those groups become.

#include "platform/rtl/Currency.h"
#include "sales/CadVendaCampos.h"

#include <QString>

#include <vector>

class TDataSet;
class TDatabase;

namespace ColunasRules {

// One statement each over the ten rows of every column of the document (parameter
// :pNotaFiscal), ordered by product. Columns: COD_PRODUTO, NOME_PRODUTO, TAM_BARRA, KG, METROS,
// VALOR.
QString SqlVergalhoes();
QString SqlEstribos();

// One row of those statements.
struct TSlot {
    int Produto = 0;
    QString Nome;
    double TamBarra = 0;
    double Kg = 0, Metros = 0;
    rtl::Currency Valor{};
};

// A document line made of one product's rows.
struct TLinha {
    int Produto = 0;
    double Qtde = 0;        // kilograms
    rtl::Currency VlUnit{}; // value per kilogram, four decimals (0 when the kilograms sum to 0)
    rtl::Currency Valor{};  // gross and sold value
    QString Servico;        // the product's name and its measures
};

// The rows of one of those statements for the sale.
std::vector<TSlot> Slots(TDatabase& db, const QString& sql, const QVariant& sale);

// Consecutive rows of one product form one line; kilograms, metres and value are summed, each to
// four decimals, and the name and bar length come from the group's last row.
std::vector<TLinha> Agrupa(const std::vector<TSlot>& rows, bool estribos);

// The number of bars of a length: three decimals when it has a fraction, else a whole number.
QString Barras(double metros, double tamBarra);
// The measures that follow the product's name.
QString MedidasVergalhao(double metros, double tamBarra);
QString MedidasEstribo(double metros, double tamBarra);

// The columns of the document line a group becomes (a column line, in kilograms, no discount).
TCampos LinhaDoDocumento(const TLinha& l, const QVariant& sale, const QVariant& cfop);

} // namespace ColunasRules
