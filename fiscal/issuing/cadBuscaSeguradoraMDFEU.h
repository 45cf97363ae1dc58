#pragma once
// "Busca Seguradora MDFE": an insurer with its policy and endorsement already used on an earlier
// manifest, found by how its name sounds; a double click or Enter chooses.

#include "fiscal/issuing/cadBuscaFiscalBase.h"

class TcadBuscaSeguradoraMDFEF : public TcadBuscaFiscalBaseF {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadBuscaSeguradoraMDFEF(QWidget* owner, TDatabase* db = nullptr);

    // Results, filled when a row is chosen.
    bool Chosen = false;
    QString InsurerName;       // MDFE_SEG_XSEG
    QString InsurerCnpj;       // MDFE_SEG_CNPJ
    QString PolicyNumber;      // MDFE_SEG_NAPOL
    QString EndorsementNumber; // MDFE_SEG_NVER

    void suiDBGrid3DblClick(TObject* Sender);

protected:
    FuncoesU::TLookupSelect Statement() const override;
    void Choose() override;
    void Prepared() override;
};
