#pragma once
// The document screen's commands worked out on plain values: the steps the screen runs when it
// is shown in one of its start modes and the header values they write. The screen runs each step
// with its own controls.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <utility>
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

// What the header steps write: the consumer, the dates handed over, the reservation, the check-in.
struct TValoresInicio {
    QString Consumidor;                    // EMPRESA_COD_CONSUMIDOR
    double DataVenda = 0, DataEntrada = 0; // handed over with the document; 0: none
    bool Reserva = false;                  // a reservation is handed over
    int ReservaCliente = 0, ReservaUsuario = 0;
    QString ReservaObservacao;
    QDateTime ReservaData;
    bool CheckIn = false; // a check-in's stay is handed over
    int CheckInCliente = 0;
    QString Hospedes;   // the guests' names, the observation of a hotel's stay
    bool Hotel = false; // EMPRESA_RAMOATIVIDADE "HOTEL"
};
// The header columns a step writes, in their order; none for the other steps.
std::vector<std::pair<const char*, QVariant>> CamposInicio(TInicio step, const TValoresInicio& v);

} // namespace CadVendaComandos
