#pragma once
// The design the transport pages' lookups share: a search field in capitals of up to 60
// characters, a list over one query whose statement is rebuilt from the text at every opening,
// and a timer that reads the list again 300 ms after the last key.

#include "core/Funcoes/FuncoesU.h"
#include "platform/vcl/Forms.h"

#include <QString>

class TcadBuscaFiscalBaseF : public TForm {
public:
    ~TcadBuscaFiscalBaseF() override;

    // Times the list was read (each pause in the typing reads it once).
    int Searches() const { return searches_; }

    TLabel* Label1;   // "Pesquisa:"
    TEdit* FlatEdit8; // the search text
    TDBGrid* suiDBGrid3;
    TTimer* Timer1;
    TQuery* qryBusca; // stays open on the row chosen until the lookup is freed
    TDataSource* dsBusca;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FlatEdit8Change(TObject* Sender);
    void FlatEdit8Enter(TObject* Sender);
    void FlatEdit8KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // Escape goes back to the search field; Enter chooses.
    void suiDBGrid3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Timer1Timer(TObject* Sender);
    void qryBuscaBeforeOpen(TDataSet* DataSet);

protected:
    // db: the database to read; the main data module's when null.
    TcadBuscaFiscalBaseF(QWidget* owner, TDatabase* db, const QString& name, const QString& caption,
                         const QString& label, int width, int height);
    // The statement for the search text as it stands.
    virtual FuncoesU::TLookupSelect Statement() const = 0;
    // Takes the current row as the lookup's result and closes it.
    virtual void Choose() = 0;
    // Runs when the lookup is shown, before the list is read.
    virtual void Starting() {}
    // Runs once the statement is in the query, before it is read.
    virtual void Prepared() {}
    // Runs after each reading of the list.
    virtual void Searched() {}
    void Finish(TModalResult result);
    bool HasRow() const;
    QString Text(const char* column) const;
    TDatabase* db_;

private:
    void Search();
    int searches_ = 0;
    bool keptEnter_ = false;
};
