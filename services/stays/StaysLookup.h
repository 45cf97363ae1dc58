#pragma once
// The lookup dialogs of commission types and origins: one design over a code, a description and
// an optional value. The list is searched 300 ms after the last change of the text, by the
// phonetic key of the description or by the code; "NOVO" opens the table's registry.

#include "platform/vcl/Forms.h"

#include <QString>
#include <QStringList>

class TButton;
class TDBGrid;
class TDataSource;
class TDatabase;
class TEdit;
class TField;
class TLabel;
class TQuery;
class TTimer;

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

class TStaysLookupF : public TForm {
public:
    TStaysLookupF(QWidget* owner, TDatabase* db, StaysLookupRules::TTable table, const QString& searchCaption);
    ~TStaysLookupF() override;

    void SetSearchText(const QString& text); // upper case, at most 60 characters

    TLabel* lblPesquisa;
    TEdit* edtPesquisa;
    TDBGrid* grdLista;
    TLabel* lblDescricao; // the description of the current row
    TButton* btnNovo;     // "NOVO"
    TTimer* Timer1;
    TQuery* qryLista;
    TDataSource* dsLista;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void edtPesquisaChange(TObject* Sender);
    void edtPesquisaEnter(TObject* Sender);
    void edtPesquisaExit(TObject* Sender);
    void edtPesquisaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void grdListaKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);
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
    void Search();
    void ShowDescription();
    StaysLookupRules::TTable table_;
    TDatabase* db_;
};
