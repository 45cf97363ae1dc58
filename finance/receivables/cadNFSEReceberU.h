#pragma once
// "Informar NFSE": records on the selected instalments an NFS-e issued outside the system.

#include "platform/vcl/Forms.h"

#include <QList>

class TcadNFSEReceberF : public TForm {
public:
    // recCodigos: the rows "F4 - SALVAR" writes.
    TcadNFSEReceberF(QWidget* owner, TDatabase* db, const QList<int>& recCodigos);

    int RecCodigo = 0;    // the console's current row
    TEdit* edtNumero;     // "Nr.Nota*"
    TEdit* edtValor;      // "Vlr.Nota*"
    TMaskEdit* edtData;   // "Data*"
    TButton* FlatButton2; // "F4 - SALVAR"
    bool Salvo = false;

    void FlatButton2Click();

private:
    TDatabase* db_;
    QList<int> codigos_;
};
