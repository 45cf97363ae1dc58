#pragma once
// The payables side panel of a purchase: four pickers whose chosen codes go into every payable
// row, the codes shown again from the current payable, and the payables grid's colours by due date
// and payment.

#include "sales/CadVendaBuscas.h"

#include <functional>

class QObject;
class TDBGrid;
class TDataSet;
class TDatabase;
class TEdit;
class TTable;

namespace CadVendaPagar {

struct TUi {
    TEdit* FlatEdit20 = nullptr; // "Funcionário"
    TEdit* FlatEdit7 = nullptr;  // "Grupo*"
    TEdit* FlatEdit22 = nullptr; // "Veículo"
    TEdit* FlatEdit8 = nullptr;  // "Departamento*"
    TDBGrid* gridPagar = nullptr;

    // Finds them among the screen's widgets by name.
    void Setup(const QObject& owner);
};

// The codes chosen in the four pickers; -1 none.
struct TEscolhidos {
    int Funcionario = -1, Grupo = -1, Veiculo = -1, Departamento = -1;
};

// A picker's typed text looked up: shown, its code kept pending (the screen's one picker lookup).
using TEscolhe = std::function<bool(TEdit* picker, int& pending, const CadVendaBuscas::TBusca& lookup)>;

class TView {
public:
    // `payables` is the document's payable rows (a view of its draft); `chosen` the codes, which the document's
    // load resets.
    TView(const QObject& owner, TDatabase& db, TTable* payables, TEscolhidos& chosen, TEscolhe escolhe);
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // A purchase's payables start with the group "COMPRAS" and the first department.
    void Compra();
    // A picker's text changed: its lookup, then its code into every payable row.
    void Mudou(TEdit* picker);
    // The current payable's stored codes shown in the pickers.
    void Rolou(TDataSet* row);
    // A payable posted takes the chosen codes and the company.
    void AntesDeGravar(TDataSet* row);
    // The grid's row colour ("Pendente" red, "A Vencer" the text colour, "Paga" $FF8000).
    void Desenha();

    TUi Ui;

private:
    TDatabase& db_;
    TTable* rows_;
    TEscolhidos& chosen_;
    TEscolhe escolhe_;
};

} // namespace CadVendaPagar
