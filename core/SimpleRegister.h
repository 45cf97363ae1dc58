#pragma once
// The small registers of the program: a table listed in a grid, its row typed in fields above it,
// and a bottom bar to add, edit or save, and delete or cancel.
//
// `registro` holds what every register does alike, whatever its controls: storing the row typed
// and reopening the table on it, the delete the database may refuse, the grid's letter search.
// `TSimpleRegisterF` is the whole screen for a code and a description (customer groups, kinship
// types): "F2 - Cadastrar", "F4 - Alterar"/"F4 - Salvar", "F5 - Excluir"/"F5 - Cancelar", keys
// from the table's generator.

#include "platform/vcl/Forms.h"

#include <QChar>
#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

class QVariant;

namespace registro {

// A row is being added or edited.
bool Editing(const TDataSet& table);
// The table open with at least one row.
bool HasRows(const TDataSet& table);
// The table read again, on the row of `key` when there is one.
void ReopenAt(TTable& table, const QString& keyField, const QVariant& key);
// The fields write what they hold, the row is posted and the table reopened on it; the row's key.
QVariant PostAndReopen(TTable& table, const QString& keyField, std::initializer_list<TDBEdit*> fields);
// The row typed dropped. The fields write what they hold when they lose the focus: the focus
// leaves them first, so nothing is written into the row after the cancel.
void CancelTyping(TForm& form, TTable& table);
// After a delete: leave the table as it is, or read it again.
enum class TAfterDelete { Stay, Reopen };
// "Tem certeza que deseja Excluir?", then the current row deleted. When the database refuses (other
// rows still name it) the table is reopened on the row and `refusal` shown; else "Excluído com
// sucesso!". `changed` runs before either message. True when the row went.
bool DeleteCurrent(TTable& table, const QString& keyField, const QString& refusal, TAfterDelete after,
                   const std::function<void()>& changed);
// The grid's letter search: the first row whose column begins with the letter, in any case; none
// leaves the row where it is, and so does a row being typed.
void LocateByLetter(TDataSet& table, const QString& column, QChar letter);

// The bottom bar's keys: a key of the bar presses its button when that is enabled, and is taken
// either way so that it reaches no other control. F4 held with Alt is left to the window (it
// closes it).
struct TBarKey {
    Word Key;
    TButton* Button;
};
void PressBarKey(Word& Key, TShiftState Shift, std::initializer_list<TBarKey> bar);
// The bar and the fields follow the state: "F4 - Salvar" / "F4 - Alterar" and "F5 - Cancelar" /
// "F5 - Excluir"; adding only while nothing is typed, the other two while a row is typed or the
// table has rows; the fields only while typing, the list only while not.
void FollowState(bool editing, bool rows, TButton& add, TButton& editSave, TButton& deleteCancel,
                 const std::vector<TControl*>& fields, TControl& list);

} // namespace registro

class TSimpleRegisterF : public TForm {
public:
    struct TTableInfo {
        QString Table, Key, Generator, Description;
    };
    // db: the database to edit; the main data module's when null.
    TSimpleRegisterF(QWidget* owner, TDatabase* db, TTableInfo info);
    ~TSimpleRegisterF() override;

    // Set before the show: a new row starts as soon as the screen is shown.
    bool InsertAtShow = false;

    TTable* tbCadastro;
    TDataSource* dsCadastro;
    TDBEdit* suiDBEdit1; // the description
    TDBGrid* suiDBGrid1; // the list
    TButton* suiButton1; // "F2 - Cadastrar"
    TButton* suiButton2; // "F4 - Alterar" / "F4 - Salvar"
    TButton* suiButton3; // "F5 - Excluir" / "F5 - Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyPress(TObject* Sender, QChar& Key);

    bool Editing() const;

protected:
    // Called by the derived constructor once its own controls exist.
    void FinishCreate();
    // Fields that are enabled only while a row is being typed.
    std::vector<TControl*> editFields_;
    TDatabase* db_;
    TTableInfo info_;
    int top_ = 0; // where the derived screen places its controls below the bottom bar

    virtual void NewRowDefaults() {}
    // The current row changed (scroll, save, open).
    virtual void CurrentRowChanged() {}
    // Buttons and fields follow the state.
    virtual void UpdateStates();

private:
    // Buttons, fields and the derived screen follow the row shown.
    void Changed();
};
