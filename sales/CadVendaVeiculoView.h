#pragma once
// The vehicle picker of the tab "Veículo": the customer's earlier vehicles listed as the model is
// typed, the one chosen copied into the document's header.

#include <cstdint>
#include <functional>

class QObject;
class TDBEdit;
class TDBGrid;
class TDataSet;
class TQuery;

namespace CadVendaVeiculo {

struct TUi {
    TDBEdit* edtVeiculo = nullptr; // VEICULO
    TDBEdit* edtPlaca = nullptr;   // PLACA, where a choice moves on
    TDBGrid* suiDBGrid9 = nullptr; // the picker's list

    // Finds them among the screen's widgets by name.
    void Setup(const QObject& owner);
};

class TView {
public:
    // `header` is the document's header; `vehicles` the list the picker shows; `editing` says
    // whether the header is being edited.
    TView(const QObject& owner, TDataSet* header, TQuery* vehicles, std::function<bool()> editing);
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // The model typed: the customer's vehicles like it, listed.
    void Digitado();
    void Tecla(uint16_t& key);
    void Saiu();
    // The listed vehicle into the header.
    void Escolhe();
    void TeclaDaLista(uint16_t& key);

    TUi Ui;

private:
    TDataSet* header_;
    TQuery* vehicles_;
    std::function<bool()> editing_;
};

} // namespace CadVendaVeiculo
