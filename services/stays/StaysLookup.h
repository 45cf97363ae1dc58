#pragma once
// The lookup dialogs of commission types and origins: one design over a code, a description and
// an optional value. The list is searched 300 ms after the last change of the text, by the
// phonetic key of the description or by the code; "NOVO" opens the table's registry.

#include "core/LookupForm.h"

#include <QString>
#include <QStringList>

namespace StaysLookupRules {

struct TTable {
    QString Table, Code, Description, Value; // Value empty: none
};
// The statement, with the parameters :pFonetico and :pDoc; identifiers from `t` only.
QStringList SearchLines(const TTable& t);
// The phonetic key of the text inside "%...%" (its first 60 characters), matched literally; null
// (nothing matches by name) for a text whose key is empty though it holds signs.
QVariant PhoneticPattern(const QString& text);
// The first 80 characters of the text, matched literally: followed by "%" when the trimmed
// first 60 characters are one character, else with "%" before and after.
QString CodePattern(const QString& text);

} // namespace StaysLookupRules

class TStaysLookupF : public lookup::TPesquisaLookupForm {
public:
    TStaysLookupF(QWidget* owner, TDatabase* db, StaysLookupRules::TTable table, const QString& searchCaption);
    ~TStaysLookupF() override;

    void SetSearchText(const QString& text); // upper case, at most 60 characters

    TDBGrid* grdLista;
    TLabel* lblDescricao; // the description of the current row
    TButton* btnNovo;     // "NOVO"
    TTimer* Timer1;
    TQuery* qryLista;
    TDataSource* dsLista;

    // The show, the close, F2 and the keys of the box and the list are the lookup's.
    void grdListaKeyDown(TObject*, Word& Key, TShiftState) { ListKeyDown(Key); }
    void Timer1Timer(TObject*) { WaitOver(); }
    void btnNovoClick(TObject* Sender);

protected:
    // The opener's results: set before the list opens, on the choice of a row and on a choice
    // of nothing (Enter on an empty list).
    virtual void Starting() = 0;
    virtual void Take(TQuery& row) = 0;
    virtual void TakeNothing() = 0;
    // The table's registry, shown modally.
    virtual void OpenRegistry() = 0;
    TDatabase* Db() const { return db_; }

private:
    void Opening() override;
    void Search() override;
    void TakeCurrentRow() override;
    void ShowDescription();
    StaysLookupRules::TTable table_;
    TDatabase* db_;
};
