#pragma once
// "Lista de Recibos": the instalments by receipt number, their export and the numbers missing
// from either series (ListaRecibosRules).

#include "finance/receivables/ListaRecibosRules.h"
#include "platform/vcl/Forms.h"

class TcadListaRecibosF : public TForm {
public:
    explicit TcadListaRecibosF(QWidget* owner, TDatabase* db = nullptr);

    TEdit *edtNormalDe, *edtNormalAte, *edtFiscalDe, *edtFiscalAte;
    TStringGrid* grdRecibos;
    TButton *FlatButton1, *FlatButton39, *FlatButton2, *FlatButton3;
    QList<ListaRecibosRules::TLinha> Linhas;
    // Where the workbooks go before they are opened (tests set it).
    QString PastaExportacao;

    void FlatButton1Click();
    // Saves the workbook and opens it with the system's program; false with the message shown.
    bool Exporta(const win::TWorkbook& w, const QString& nome);

private:
    TDatabase* db_;
};

namespace cadListaRecibosU {
// "Sequência de Recibos": the list, modally.
void Open(TDatabase* db = nullptr);
} // namespace cadListaRecibosU
