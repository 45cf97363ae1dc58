#pragma once
// The validity pair of the document's header: the validity date with its month calendar and the
// validity in days, each following the other.

#include <cstdint>
#include <functional>

class QObject;
class TDBEdit;
class TDataSet;
class TMonthCalendar;

namespace CadVendaValidade {

struct TUi {
    TDBEdit* suiDBEdit8 = nullptr;            // the validity date
    TDBEdit* suiDBEdit15 = nullptr;           // the validity in days
    TMonthCalendar* MonthCalendar2 = nullptr; // under the date

    // Finds them among the screen's widgets by name.
    void Setup(const QObject& owner);
};

class TView {
public:
    // `header` is the document's header; `editing` says whether it is being edited.
    TView(const QObject& owner, TDataSet* header, std::function<bool()> editing);
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // The date entered: the calendar shown under it on the date held (a purchase has none).
    void DataEntrou();
    // A day picked in the calendar: the date takes it at 08:00, the focus moves on.
    void DiaEscolhido();
    void DataSaiu();
    void DiasSaiu();
    // Delete (or Backspace on an empty date) empties both; `onDate` says which edit has the key.
    void Tecla(bool onDate, uint16_t& key);

    TUi Ui;

private:
    TDataSet* header_;
    std::function<bool()> editing_;
};

} // namespace CadVendaValidade
