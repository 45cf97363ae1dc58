#pragma once
// The document's discounts: the four discount edits with their ceilings, the user's limit behind
// the supervisor keypad, and the spreading over the lines.

#include "platform/rtl/Currency.h"

#include <QString>

#include <functional>

class QObject;
class TDBEdit;
class TDataSet;
class TPanel;

namespace SaleDocument {
class TLinesDraft;
}

namespace CadVendaDesconto {

struct TUi {
    TDBEdit* edtDesconto = nullptr;          // TOTAL_DESCONTO of the goods
    TDBEdit* edtPcDesconto = nullptr;        // PC_DESCONTO
    TDBEdit* edtDescontoServico = nullptr;   // the services' discount
    TDBEdit* edtPcDescontoServico = nullptr; // PCDESCONTO_SERVICO
    TPanel* pnlTotais = nullptr;             // hidden under a stay's summary

    // Finds them among the screen's widgets by name.
    void Setup(const QObject& owner);
};

// What the edits remember between entering and leaving, and which discount may be spread.
struct TEstado {
    bool ValorProduto = true; // the product-value discount may be spread
    bool PcProduto = false, ValorServico = false, PcServico = false;
    // The discount pairs on the last entry to their edits (restored on a refusal), and the entered
    // edit's own value (a change is what it left with).
    rtl::Currency Lembrado{}, ServicoLembrado{};
    double PcLembrado = 0, PcServicoLembrado = 0;
    double AoEntrar = 0;
    bool DeServico = false; // the last discount edit entered was a service one
};

struct THost {
    std::function<bool()> Editando;              // the header is being edited
    std::function<bool&()> Ocupado;              // the screen's busy flag, raised while the header is written
    std::function<QString&()> TextoAoEntrar;     // the entered amount edit's text, as the screen keeps it
    SaleDocument::TLinesDraft* Linhas = nullptr; // the document's draft of the lines the spread changes
};

class TView {
public:
    // `header` and `lines` are the document's; `employees` the employee list, kept closed while
    // the lines are written (the commission fields show nothing if it cannot open again).
    TView(const QObject& owner, TDataSet* header, TDataSet* lines, TDataSet* employees, TEstado& state, THost host);
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    void Entrou(TDBEdit* edit);
    // The edit left: its other column, the ceiling, the limit and the spreading, by the edit.
    void Saiu(TDBEdit* edit);
    // The discount against the user's limit: over it, the supervisor's keypad or the pair restored.
    void Confere();
    // The header's discounts spread over the lines.
    void Espalha();

    TUi Ui;

private:
    TDataSet* header_;
    TDataSet* lines_;
    TDataSet* employees_;
    TEstado& state_;
    THost host_;
};

} // namespace CadVendaDesconto
