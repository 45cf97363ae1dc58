#pragma once
// The mobile-order rows: an order's lines in CAD_VENDAMOBILE under one number of
// GEN_VENDAMOBILE_ID and its row in CAD_IMPRIMEMOBILE (whose insert makes the database post
// "NOVO"). The terminal program writes orders; the order-intake server reads the pending lines,
// removes imported orders and sets failed ones aside. Every routine raises on a database error.

#include "platform/rtl/Currency.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

class TDatabase;

namespace ventrax {

// A line as a terminal sends it: quantity and unit price to three decimals, the total to two.
struct TOrderLine {
    int Produto = 0;
    double Qtde = 0;
    rtl::Currency Unit;
    rtl::Currency Valor;
};

struct TMobileOrder {
    int Mesa = 0;                   // the number typed at "Comanda:"
    std::optional<int> MesaComanda; // the one typed at "Mesa:", none when empty
    std::vector<TOrderLine> Lines;  // items numbered from 1 in this order
};

// Writes the order in one transaction: its number, its lines, then its CAD_IMPRIMEMOBILE row,
// committed together; returns the number. On an error nothing of it stays and its number is
// not used again.
int WriteMobileOrder(TDatabase* db, const TMobileOrder& order);

// A stored line, every column; a NULL reads as an empty optional.
struct TMobileLine {
    int Codigo = 0;
    int Item = 0;
    std::optional<int> Mesa, MesaComanda, Produto, Funcionario, Usuario;
    double Qtde = 0;
    rtl::Currency Unit, Valor;
    std::optional<QString> Unidade, Obs, Descricao;
    std::optional<QString> PizzaMetro, PizzaBorda, PizzaSaborBorda, PizzaTamanho;
    std::array<std::optional<QString>, 5> PizzaSabor;
    std::optional<QString> NotaIdentificacao, Identificacao, Telefone, Local, ObsEntrega, Excluido;
};

// Every pending line (VENDAMOBILE_EXCLUIDO NULL), in the order the database returns them.
std::vector<TMobileLine> PendingMobileLines(TDatabase* db);
// The pending lines of one order, by item.
std::vector<TMobileLine> OrderMobileLines(TDatabase* db, int codigo);

// A row of the order-intake server's list of pending lines.
struct TMobileListRow {
    std::optional<int> Comanda; // VENDAMOBILE_MESACOMANDA
    std::optional<int> Mesa;    // VENDAMOBILE_MESA
    QString NomeProduto;        // empty when the product is gone
    double Qtde = 0;
    rtl::Currency Unit, Valor;
};
std::vector<TMobileListRow> MobileOrderList(TDatabase* db);

// An imported order leaves both tables: its lines, then its order row, each committed on its own.
void RemoveImportedOrder(TDatabase* db, int codigo);
// A failed import marks every line of the order "S": no longer pending, kept.
void SetOrderAside(TDatabase* db, int codigo);

// The product a terminal keys: active, by barcode.
struct TTerminalProduct {
    int Codigo = 0;
    QString Nome;
    QString Unidade;
    rtl::Currency Preco; // VL_VENDA, four decimals
};
// None when no active product has the barcode, when its code reads empty or "0", and on any
// database error (a terminal then says the product was not found).
std::optional<TTerminalProduct> FindTerminalProduct(TDatabase* db, const QString& barcode);

} // namespace ventrax
