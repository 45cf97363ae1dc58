#pragma once
// The delivery confirmation of a rental item, free of widgets: the browser row as the dialog reads
// it, its two layouts (a container, or goods sold by quantity), the size display, the form-number
// lookup against the blocks and the other uses of a number, the duplicate checks, the validation
// of the save and the save itself, in one transaction.

#include "platform/rtl/Currency.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class TDatabase;

namespace cadEntregaRules {

// The browser row of the item, read by its keys with the browser's own expressions.
struct TRow {
    int Sale = 0, Item = 0;
    QString Servico;     // SERVICO as listed ("INFORMAR Nº", "CAÇAMBA 12", "4.000 M3 - AREIA")
    QString Tamanho;     // PROD_TAMANHO: the requested size, " (VAZIA)" appended when empty
    QString NotaFiscal;  // the delivery form number followed by its letter
    QString DiasLocacao; // for goods: the quantity still to deliver, a blank and the unit
    QString Combinada;   // COMBINADA: "COMB"
    int PairCode = 0;    // VENDAITEM_CODCOMBINADA
    QDateTime DtVenda;   // DT_VENDA: the item's INICIO
    int Customer = 0, Driver = 0, QuoteNumber = 0;
    rtl::Currency Total{}; // TOTAL_LIQUIDO of the sale
    double Qtde = 0;
    int Product = 0, ProdApto = 0, Vasilhame = 0;
    // The item's own columns the dialog edits or reads.
    QVariant Cacamba; // VENDAITEM_NR_CACAMBA
    QString RequestedSize;
    int RefSale = 0, RefItem = 0, RefPair = 0;
    QVariant Deposito, Comissao;
    QString FalarCom;
    int Vehicle = 0; // VEIC_CODIGO_ENTREGA
    QDateTime Inicio;
    bool Combined() const { return Combinada == QStringLiteral("COMB"); }
};
std::optional<TRow> LoadRow(TDatabase& db, int sale, int item);

enum class TLayout { Container, Quantity };
TLayout LayoutOf(const TRow& row);

// The remaining quantity of goods: "2.500 M3" shows 2,500 and M3.
struct TRemaining {
    QString Shown; // with a decimal comma
    QString Unit;  // the two characters after the blank
    double Value = 0;
};
TRemaining RemainingOf(const QString& diasLocacao);
// The browser's form-number column: its digits, and the rest as the letter.
QPair<QString, QString> SplitForm(const QString& column);
// A number in three digits: 7 is "007".
QString ThreeDigits(int number);

// Quantities compared in ten-thousandths.
qint64 TenThousandths(double v);
// The quantity typed ("2,5"); nullopt when it is not a number.
std::optional<double> TypedQuantity(const QString& text);
// The check on leaving the quantity field.
bool QuantityAboveRemaining(double typed, double remaining);

// The other item of a combined pair.
struct TPartner {
    int Item = 0;
    QVariant Cacamba;
    QString Size;
    QVariant Os;
    QString Letra;
};
std::optional<TPartner> Partner(TDatabase& db, int pairCode, int item);

// The size display of a container number.
enum class TSizeColour { Window, Red, Blue };
struct TSizeShown {
    QString Text;
    TSizeColour Colour = TSizeColour::Window;
};
TSizeShown SizeShown(TDatabase& db, const QString& number, const QString& requested);
// The question on leaving a container number, when one is due.
std::optional<QString> LeaveQuestion(const TSizeShown& shown, const QString& number, const QString& requested,
                                     bool containerLabel);

// A unit of a container number: its product, its size, whether it is free.
struct TUnitOf {
    int Product = 0;
    QString Size;
    bool Free = false;
};
std::optional<TUnitOf> UnitOf(TDatabase& db, int number);
bool HasFreeUnit(TDatabase& db, int number);

// ---- The form number ----------------------------------------------------------------------------
struct TUse {
    QString Kind, Name;
};
// Who used a form number and letter outside `exceptSale`: machine rentals first, then deliveries,
// pickups and partial deliveries.
QList<TUse> Uses(TDatabase& db, int number, const QString& letter, int exceptSale);

inline const QString kMachineUse = QStringLiteral("OS utilizada na locação de Máquinas!");
struct TPanel {
    int Block = -1;
    QString Line1, Line2;
    bool Red = false;
    bool NotRegistered = false;
    QString Justification;      // shown in a message when not blank
    bool MachineRental = false; // "OS utilizada na locação de Máquinas!": back to the number
};
// The first number against the block items, the second against the open blocks.
TPanel LookupFirst(TDatabase& db, const QString& os, const QString& letter, int sale);
TPanel LookupSecond(TDatabase& db, const QString& os, const QString& letter, int sale);

// The number on another item of this sale, or on this item's code in another sale, of a sale not
// deleted; with a letter when one is typed.
bool FormOnOtherItem(TDatabase& db, int os, const QString& letter, int sale, int item);

// The commission type's value as the label shows it; "0,00" without a type or a value.
QString CommissionValue(TDatabase& db, const QVariant& type);
QList<QPair<int, QString>> Depots(TDatabase& db);          // active, by name
QList<QPair<int, QString>> CommissionTypes(TDatabase& db); // by description

// ---- The save -----------------------------------------------------------------------------------
// The opening state the dialog keeps and what was typed.
struct TEntry {
    QDateTime Inicio;
    QString Os, Letra, Os2, Letra2;
    QString Cacamba, Cacamba2;
    QString Quantidade;
    QString EntreguePara;
    QVariant Deposito, Comissao;
    bool SecondShown = false;
    bool Panel1NotRegistered = false, Panel2NotRegistered = false;
};
struct TOpening {
    TRow Row;
    TLayout Layout = TLayout::Container;
    std::optional<TPartner> Second;
    QString Carried, Carried2; // the container numbers at opening
    int Block = -1;            // the block kept for the first form number
};
TOpening Open(TDatabase& db, int sale, int item);

enum class TFocus { None, Date, Os, Os2, Quantity, Cacamba, Cacamba2 };
struct TCheck {
    bool Ok = true;
    QString Message; // shown when not empty
    TFocus Focus = TFocus::None;
};
// The word of the trade name that makes the first form number unique over the rentals.
inline const char* const kUniqueFormSetting = "EntregaOSUnicaFantasia";
inline const char* const kUniqueFormDefault = "FERNOSA";
using TAsk = std::function<bool(const QString& question)>;
// The checks of the save, in order; `ask` puts the questions ("Sim" is true).
TCheck Validate(TDatabase& db, const TOpening& o, const TEntry& e, const QDateTime& now, const TAsk& ask);

struct TSaved {
    bool Saved = false;    // rows were written
    bool Complete = false; // the delivery is complete
    bool ProductDelivered = false;
    bool ZeroTotal = false;
};
// Everything the delivery writes, in one transaction: a fault leaves every row as it was.
TSaved Save(TDatabase& db, const TOpening& o, const TEntry& e, int user, const QDateTime& now);

} // namespace cadEntregaRules
