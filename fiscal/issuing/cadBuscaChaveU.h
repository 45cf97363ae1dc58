#pragma once
// "Busca Chave NFE/CTE": the access key of an NF-e or CT-e the company issued, newest first, with
// the customer's municipality; typed digits narrow the list to keys or sale numbers, letters to
// trade names or municipalities. A double click or Enter chooses.

#include "fiscal/issuing/cadBuscaFiscalBase.h"

class TcadBuscaChaveF : public TcadBuscaFiscalBaseF {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadBuscaChaveF(QWidget* owner, TDatabase* db = nullptr);

    // Results, filled when a row is chosen.
    bool Chosen = false;
    QString AccessKey;
    QString IbgeCode; // the customer's municipality, as text
    QString MunicipalityName;
    QString StateCode;

    void suiDBGrid3DblClick(TObject* Sender);

protected:
    FuncoesU::TLookupSelect Statement() const override;
    void Choose() override;
    void Searched() override;
};
