#pragma once
// The control of the paper form numbers handed to drivers in blocks: the control in force, the
// open block of a number, its number row, a use registered on it, the overlap of blocks, the fill
// of missing number rows and the rental that carries a number. A series is a letter; the empty
// letter is the series without letter, whether stored as null or as an empty text.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDatabase;
class TQuery;

namespace ControleOSRules {

inline const QString kOverlap = QStringLiteral("Faixa numérica já utilizada!");
inline const QString kNotRegistered = QStringLiteral("OS NÃO CADASTRADA NO CONTROLE!");

// Trimmed and upper-cased, as every entry field of the control stores a letter.
QString Letter(const QString& typed);

// The control is in force while at least one block exists.
bool ControlInForce(TDatabase& db);

struct TBlock {
    int Code = 0;         // CONTROLEOS_CODIGO; 0 for a block not saved yet
    int Employee = -1;    // COD_FUNCIONARIO; -1 without driver
    QString EmployeeName; // FUNCIONARIO.NM_FUNCIONARIO
    QDateTime Start, End; // CONTROLEOS_DTINI, CONTROLEOS_DTFIM (a block with an end is closed)
    int First = 0, Last = 0;
    QString Letter;
    QString Complete = QStringLiteral("NÃO");
};
std::optional<TBlock> LoadBlock(TDatabase& db, int code);

// The open block that holds number `number` of series `letter`.
std::optional<TBlock> OpenBlock(TDatabase& db, int number, const QString& letter);

struct TNumberRow {
    int Block = 0, Number = 0;
    QString Letter;
    QVariant Customer, Employee, Nf; // null until used
    QDateTime Used;                  // DT_VENDA
    QString Justification;
    TBlock Of; // the block, with its driver's name
    bool Justified() const { return !Justification.trimmed().isEmpty(); }
    bool InUse() const { return Customer.isValid() && !Customer.isNull(); }
    bool Available() const { return !Justified() && !InUse(); }
};
// The number row of `number` in a block of series `letter` that holds it.
std::optional<TNumberRow> RegisteredNumber(TDatabase& db, int number, const QString& letter);
// Six digits, as the checking screens show the numbers of a block.
QString NumberText(int number);

// The statement of the main data module's live query over one number row (:pPai the block,
// :pFilho the number), and pointing such a query at one row; false when there is none.
QStringList NumberRowStatement();
bool OpenNumberRow(TQuery& live, int block, int number);

// A use of a form number: the rental's customer, the employee of the movement, the rental's
// number and the moment.
struct TUse {
    int Customer = 0;
    int Employee = 0;
    int RentalNumber = 0;
    QDateTime When;
};
// Written on the row the live query stands on, and posted.
void RegisterUse(TQuery& live, const TUse& use);
// The same on the number row of a block, through a live query of its own; false when the row
// does not exist.
bool RegisterUse(TDatabase& db, int block, int number, const TUse& use);

// Whether another block of the same series shares any number with first..last.
bool Overlaps(TDatabase& db, int first, int last, const QString& letter, int exceptBlock = 0);

// The number rows a block lacks, from its first to its last number, each created available with
// the block's letter; rows already there and rows outside the range stay. Returns the rows made.
int FillMissingNumbers(TDatabase& db, int block);

// A block stored with its number rows, in one transaction: refused (false, with `message`) when
// it overlaps another block of its series. A new block takes its key from GEN_CONTROLEOS_ID and
// "NÃO" as complete; `block.Code` holds the key afterwards.
bool SaveBlock(TDatabase& db, TBlock& block, QString& message);

// The rental that carries a form number, as the block screen shows it.
struct TRentalUse {
    enum TKind { Delivery, Pickup, MachineRental } Kind = Delivery;
    int Sale = 0, Line = 0; // the sale line, or the machine rental in Sale
    QVariant Customer;
    QString DeliveryNumber, PickupNumber; // the number followed by its letter
    QDateTime Start, End;
    QVariant DeliveryDriver, PickupDriver;
};
// Rental items of sales not deleted first (a delivery or a pickup form), then machine rentals;
// `blockDriver` is the delivery driver shown for a machine rental.
std::optional<TRentalUse> UseInRentalData(TDatabase& db, int number, const QString& letter, int blockDriver);

} // namespace ControleOSRules
