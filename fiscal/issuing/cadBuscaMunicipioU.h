#pragma once
// "Busca Município": a municipality by name, or every municipality of a state typed by its two
// letters; only Enter in the list chooses.

#include "fiscal/issuing/cadBuscaFiscalBase.h"

class TcadBuscaMunicipioF : public TcadBuscaFiscalBaseF {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadBuscaMunicipioF(QWidget* owner, TDatabase* db = nullptr);

    // Results: -1 and empty texts while nothing was chosen.
    int IbgeCode = -1;
    QString MunicipalityName;
    QString StateCode;

    // The state of the row the list stands on, chosen or not (empty for an empty list).
    QString CurrentStateCode() const;

    TButton* FlatButton2; // "NOVO": the register of origins
    TLabel* Label2;       // the full name of the current row

    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatButton2Click(TObject* Sender);
    void qryBuscaAfterScroll(TDataSet* DataSet);

protected:
    FuncoesU::TLookupSelect Statement() const override;
    // Enter in the list: the current row, or nothing for an empty list.
    void Choose() override;
    void Starting() override { IbgeCode = -1; }
    void Searched() override { qryBuscaAfterScroll(nullptr); }
};
