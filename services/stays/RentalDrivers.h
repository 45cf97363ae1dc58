#pragma once
// The delivery side of a rental line: who takes the container out or brings it back, with which
// vehicle, from which depot and when, and the corrections of the container, its order numbers and
// its drivers. Each call is one transaction of its own: a fault leaves every row as it was. The
// lines go through the sale document: a line the screen names by its key (gone since: the write's
// EUpdateConflict, nothing written), the lines it reaches through a pair or a swap as they are
// chosen at the time.

#include <QDateTime>
#include <QString>

#include <vector>

class TDatabase;

namespace RentalDrivers {

struct TLine {
    int Sale = 0; // VENDAITEM.NOTA_FISCAL
    int Item = 0; // COD_VENDAITEM
};

// A driver assignment over the chosen lines (the shown one last); codes below 1 are none.
struct TDriverAssignment {
    std::vector<TLine> Lines;
    TLine Shown;                  // the line on the screen: it takes the depot
    bool Pickup = false;          // the pickup's columns, else the delivery's
    int DeliveryDriver = 0;       // COD_FUNCIONARIO
    int PickupDriver = 0;         // COD_FUNCIONARIO2
    QDateTime Time;               // the time the driver left
    int Vehicle = -1;             // the mode's vehicle
    int Depot = 0;                // DEPOSITO_CODIGO of the shown line
    bool FirstAssignment = false; // the mode's driver was empty when the screen opened
    int User = 0;                 // VENDA.USUARIO_ENCERROU of the last line's sale
};

// Writes the drivers, times and vehicle to every line, spreads the driver over a combined pair
// (unless the other container already ended and this one did not) and to the line a swap
// replaces, and stamps the sale of the last line.
void AssignDrivers(TDatabase& db, const TDriverAssignment& a);

// The attendance mark of every line of the sale cleared (a driver dialog closed unsaved).
void ClearAttendance(TDatabase& db, int sale);

// Another unit on the line and its order numbers; blank numbers and letters are stored null.
struct TContainerChange {
    TLine Line;
    QString Unit; // PROD_APTO
    QString Os, Letra, OsRetirada, LetraRetirada;
};
// False, writing nothing, when no unit has that number.
bool ChangeContainer(TDatabase& db, const TContainerChange& c);

// The drivers, vehicles and commission type of one line as the correction dialog sets them;
// codes below 1 are stored null.
struct TDriverCorrection {
    TLine Line;
    int DeliveryDriver = 0, PickupDriver = 0;
    int DeliveryVehicle = -1, PickupVehicle = -1;
    int CommissionType = 0;
};
void CorrectDrivers(TDatabase& db, const TDriverCorrection& c);

} // namespace RentalDrivers
