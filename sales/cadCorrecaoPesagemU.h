#pragma once
// "Correção de Pesagem": the weighed quantity of each line of the open document, typed in the list
// or read from the labels the scale prints, what the document will then be worth, and the
// confirmation that moves the weighed quantities into the lines and redoes the stock.

#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"
#include "sales/SaleScreen.h"

#include <memory>

class TcadCorrecaoPesagemF : public TForm {
public:
    // sale: the document screen whose shown document is corrected; db: the database (the data
    // module's when null).
    explicit TcadCorrecaoPesagemF(QWidget* owner = nullptr, TcadVendaF* sale = nullptr, TDatabase* db = nullptr);
    ~TcadCorrecaoPesagemF() override;

    TQuery* qryBusca; // the document's active lines, written straight into VENDAITEM
    TDataSource* dsBusca;
    TLabel* Label1;          // "Cód. Barras:"
    TEdit* edtCodBarras;     // the scale label
    TDBGrid* suiDBGrid1;     // the lines
    TLabel* Label2;          // "Valor Anterior:"
    TEdit* edtValorAnterior; // TOTAL_LIQUIDO when the dialog opened
    TLabel* Label3;          // "Valor Atual:"
    TEdit* edtValorAtual;    // the document with the weighed quantities
    TButton* suiButton1;     // "Confirmar Alterações"

    // Opens the list for the document notaFiscal and shows its values.
    void Abre(int notaFiscal, rtl::Currency valorAnterior);
    // "Valor Atual:" from the list's rows.
    void CalculaValorAtual();
    // A scale label read from "Cód. Barras:"; false when it changed nothing.
    bool LeEtiqueta(const QString& text);
    // "Confirmar Alterações": true when the document was corrected (false: nothing changed, the
    // failure shown).
    bool Confirma();

    void qryBuscaBeforeInsert(TDataSet* DataSet);
    void qryBuscaBeforePost(TDataSet* DataSet);
    void qryBuscaAfterPost(TDataSet* DataSet);
    void qryBuscaCalcFields(TDataSet* DataSet);
    void edtCodBarrasKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton1Click(TObject* Sender);

private:
    std::unique_ptr<ISaleScreen> sale_;
    TDatabase* db_;
    int nota_ = -1;
};

extern TcadCorrecaoPesagemF* cadCorrecaoPesagemF;
