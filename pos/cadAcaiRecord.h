#pragma once
// The stored açaí cup without widgets: the CAD_ACAI row of a composed cup (its 345 columns, the
// slot families in their fixed order), the insert and update statements with every value a named
// parameter, and the save of the "OK" command with the sale line's quantity, prices and keys.

#include "platform/rtl/Currency.h"
#include "pos/cadAcaiRules.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

class TDatabase;

// The sale lines a cup belongs to: the point of sale's lines or the item screen's list.
class TAcaiItems {
public:
    virtual ~TAcaiItems() = default;
    // Makes the line of that COD_VENDAITEM current; false when there is none.
    virtual bool Find(int codVendaItem) = 0;
    virtual void Edit() = 0;
    virtual QVariant Field(const QString& name) const = 0;
    virtual void SetField(const QString& name, const QVariant& value) = 0;
    // Posts the line without the line validation of its screen.
    virtual void Post() = 0;
    virtual void Cancel() = 0;
};

namespace cadAcaiRecord {

inline constexpr int kColumns = 345;
inline constexpr int kSlotColumns = cadAcaiRules::kSlots * cadAcaiRules::kCategories; // 336

// The categories in the order of the row's slot families (LIVRE, EXTRA100 ... EXTRA500, EXTRA1,
// EXTRA2, EXTRA3, COBERTURA, SORVETE, FRUTA, CREME).
const std::array<int, cadAcaiRules::kCategories>& FamilyOrder();
// The 345 columns in table order.
QStringList Columns();

// What the builder holds when "OK" is pressed.
struct TCup {
    cadAcaiRules::TSelection Selection;
    std::array<QStringList, cadAcaiRules::kCategories> Captions; // the slot captions shown
    double Quantity = 0;                                         // the quantity edit's value
    rtl::Currency Total;                                         // ValorTotal, quantity included
    QString Observation;
};

// The values of a row, keys aside; a null text is an invalid QVariant.
struct TRow {
    QVariant Tipo, Tamanho;
    double Qtde = 1, Unit = 0;
    rtl::Currency Total;
    std::array<QVariant, kSlotColumns> Slots; // in the order of Columns()
    QVariant Obs;
};
TRow RowOf(const TCup& cup);

// The insert of every column, or the update of every column but the key (":pID").
cadAcaiRules::TStatement InsertStatement(const TRow& row, int acaiCodigo, int notaFiscal, int codVendaItem);
cadAcaiRules::TStatement UpdateStatement(const TRow& row, int acaiCodigo, int notaFiscal, int codVendaItem);

// Where the cup goes: a new cup on the line being inserted (CodigoAcai 0) or the stored cup of
// the current line (ItemCurrent when the line was found and put into edit state).
struct TTarget {
    int CodigoAcai = 0;
    int CodigoItem = 0;
    int NotaFiscal = 0;
    TAcaiItems* Item = nullptr;
    bool ItemCurrent = false;
};

enum class TOutcome {
    Saved,
    NoSize, // "Favor informar escolhe o tamaho!": nothing written
    Refused
}; // "Favor informar corretamente!": nothing written, the line untouched
struct TSaveResult {
    TOutcome Outcome = TOutcome::Refused;
    QString Message;
    int AcaiCodigo = 0, CodVendaItem = 0;
    bool Inserted = false;
};
// The "OK" command without its form: checks, writes the row and gives the line its quantity,
// prices and keys once the row's transaction has committed; an edited line is then posted (its
// post runs its screen's handlers, which read the screen). A reopened line whose row
// is gone gets a new row and key, keeping its COD_VENDAITEM.
TSaveResult Save(TDatabase& db, const TCup& cup, const TTarget& target);

} // namespace cadAcaiRecord
