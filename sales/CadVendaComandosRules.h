#pragma once
// The document screen's commands worked out on plain values: the steps the screen runs when it
// is shown in one of its start modes. The screen runs each step with its own controls.

#include <vector>

namespace CadVendaComandos {

// ---- Showing the screen ---------------------------------------------------------------------------
struct TModos {
    bool PodeIncluir = false;      // the user may include (or is restricted, or the program sells only)
    bool VendaRapida = false;      // the quick sale's hand-over
    bool Reserva = false;          // a reservation handed over
    bool CheckIn = false;          // a check-in handed over
    bool CheckInCombinado = false; // a check-in combined with the stay just saved
};

enum class TInicio {
    Novo,           // "F2 - Novo" clicked
    Consumidor,     // the consumer as the customer
    Datas,          // the dates handed over
    Reserva,        // the reservation's header values
    FocoGrade,      // the line grid focused
    CheckInCliente, // the check-in's customer and guests
    ModoCheckIn,    // the main window back in check-in mode
    Item,           // the line form
    Desconto,       // a discount given is spread again
    ZeraCheckIn,    // the combined check-in's value and mark go
    Salvar,         // "F4 - Salvar" clicked when enabled
};

// The steps in order; none when the user may not include.
std::vector<TInicio> Inicio(const TModos& m);

} // namespace CadVendaComandos
