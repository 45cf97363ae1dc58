#pragma once
// The lookup dialog the program's pickers share: a search box over a list, the search run a
// moment after the last key, the keys between the box and the list and, where the dialog asks
// for it, the data module's Enter key kept while it is open. A dialog builds its parts with the
// Make routines (in its own order: that is the tab order), wires them once and gives its search
// and the taking of the current row.

#include "core/LookupKeys.h"
#include "platform/vcl/Forms.h"

#include <QRect>
#include <QString>

namespace lookup {

// The caption of the search and its box, upper case; a MaxLength of 0 sets no limit.
struct TBoxPlace {
    QString Caption;
    QRect CaptionAt;
    QString Name;
    int MaxLength = 0;
    QRect At;
    bool AutoSelect = true;
};
struct TSearchBox {
    TLabel* Caption;
    TEdit* Box;
};
TSearchBox MakeSearchBox(TForm& form, const TBoxPlace& place);
// The list over `source`: whole rows, read only.
TDBGrid* MakeList(TForm& form, const QString& name, const QRect& at, TDataSource* source);
// The wait before the search, stopped.
TTimer* MakeWait(TForm& form, int ms = 300);

// The text of `field` on the current row; empty for a closed or empty list.
QString CurrentText(TDataSet& rows, const QString& field);

// When the data module keeps the Enter key (for the dialog, not as a Tab): not at all; while the
// box has the focus; from the box's first focus; or from the show (the dialog sets it there).
// Every way but the first ends it on the close and on the free.
enum class TKeepEnter { No, InBox, FromBox, WhileOpen };
// The data module's Enter key kept or given back.
void KeepEnter(bool on);

struct TWiring {
    TToList ToList = TToList::Down;
    TKeepEnter Keep = TKeepEnter::No;
    bool F2ToBox = false;          // F2 anywhere puts the caret in the box (the form previews keys)
    bool DoubleClickTakes = false; // a double click on the list takes its row
};

class TLookupForm : public TForm {
public:
    ~TLookupForm() override;

    // The show: the dialog's start, the search at once, the caret in the box.
    void FormShow(TObject* Sender);
    // The close stops the wait (and gives the Enter key back).
    void FormClose(TObject* Sender, TCloseAction& Action);
    // F2: the caret to the box.
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

protected:
    explicit TLookupForm(QWidget* owner);
    // The events of the box, the list, the wait and the form; once, after the parts are made. A
    // dialog that shows in its own way sets OnShow after.
    void WireLookup(TEdit& box, TDBGrid& list, TTimer& wait, const TWiring& wiring);

    // The dialog's own part: the search over the box's text, and the current row taken (the
    // results set, the dialog closed).
    virtual void Search() = 0;
    virtual void TakeCurrentRow() = 0;
    // The show's start, before the first search: the results cleared.
    virtual void Opening() {}
    // Esc in the box, before the dialog closes without a choice.
    virtual void Cancelled() {}

    // What the events run; a dialog's own handlers forward here.
    void BoxChange();
    virtual void BoxEnter(); // the Enter key kept (when asked), the caret after the text
    void BoxExit();
    void BoxKeyDown(Word& Key);
    void ListKeyDown(Word& Key);
    void WaitOver(); // the wait stopped, the search run
    // The modal result set and the dialog closed.
    void CloseWith(TModalResult result);

private:
    TEdit* box_ = nullptr;
    TDBGrid* list_ = nullptr;
    TTimer* wait_ = nullptr;
    TWiring wiring_;
};

// The dialogs whose search box is edtPesquisa, under the caption lblPesquisa: the box's handlers
// by those names.
class TPesquisaLookupForm : public TLookupForm {
public:
    TLabel* lblPesquisa = nullptr;
    TEdit* edtPesquisa = nullptr;

    void edtPesquisaChange(TObject*) { BoxChange(); }
    void edtPesquisaEnter(TObject*) { BoxEnter(); }
    void edtPesquisaExit(TObject*) { BoxExit(); }
    void edtPesquisaKeyDown(TObject*, Word& Key, TShiftState) { BoxKeyDown(Key); }

protected:
    using TLookupForm::TLookupForm;
    // The caption and the box made (the name edtPesquisa).
    void MakePesquisa(const QString& caption, const QRect& captionAt, int maxLength, const QRect& at);
};

// The dialogs of a search box suiEdit1 over the list suiDBGrid1, searched by Timer1: their
// handlers by those names.
class TSuiLookupForm : public TLookupForm {
public:
    TEdit* suiEdit1 = nullptr; // "Pesquisa:"
    TDBGrid* suiDBGrid1 = nullptr;
    TTimer* Timer1 = nullptr;

    void suiEdit1Change(TObject*) { BoxChange(); }
    void suiEdit1Enter(TObject*) { BoxEnter(); }
    void suiEdit1KeyDown(TObject*, Word& Key, TShiftState) { BoxKeyDown(Key); }
    void suiDBGrid1KeyDown(TObject*, Word& Key, TShiftState) { ListKeyDown(Key); }
    void Timer1Timer(TObject*) { WaitOver(); }

protected:
    using TLookupForm::TLookupForm;
    // The caption "Pesquisa:" and the box made, up to 60 characters, the text not selected on entry.
    void MakeSuiBox(const QRect& at);
};

} // namespace lookup
