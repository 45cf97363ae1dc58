#pragma once
// The physical stock count: products found by name, barcode or short code, the count typed into
// the product rows, and its application to the stock.

#include "platform/vcl/Forms.h"

#include <QStringList>

class TFlatEdit;

class TcadBalancoEstoqueF : public TForm {
public:
    explicit TcadBalancoEstoqueF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadBalancoEstoqueF() override;

    TFlatEdit* FlatEdit3;        // name field
    TFlatEdit* FlatEdit2;        // barcode field
    TButton* suiButton13;        // "&Novo"
    TComboBox* FlatComboBox1;    // group filter
    TButton* FlatButton2;        // "Recomeçar"
    TButton* FlatButton3;        // "Zerar"
    TButton* FlatButton1;        // "Corrigir Estoque"
    TDBGrid* suiDBGrid1;         // name list
    TDBGrid* suiDBGrid2;         // count grid
    TButton* suiButton12;        // "Grupos"
    TButton* FlatButton20;       // "Sub Gupos"
    TButton* suiButton6;         // "Pesquisar", not visible
    TFlatEdit* edQtdeTotal;      // "Qtde Total:"
    TFlatEdit* edQtdeConferidos; // "Qtde Conferidos:"
    TFlatEdit* edPercentual;     // "%"
    TTimer* Timer1;

    TQuery* qryProdutos;
    TQuery* qryListaProdutos;
    TQuery* qryGrupos;
    TQuery* qrySubGrupos;
    TDataSource* dsProdutos;
    TDataSource* dsListaProdutos;

    void FormShow(TObject* Sender);
    void FormPaint(TObject* Sender);
    void FormClose(TObject* Sender);
    void FlatEdit3Change(TObject* Sender);
    void FlatEdit3Enter(TObject* Sender);
    void FlatEdit3Exit(TObject* Sender);
    void FlatEdit3KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FlatEdit2Change(TObject* Sender);
    void FlatEdit2Enter(TObject* Sender);
    void FlatEdit2Exit(TObject* Sender);
    void FlatEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiButton13Click(TObject* Sender);
    void FlatComboBox1Change(TObject* Sender);
    void FlatButton2Click(TObject* Sender);
    void FlatButton3Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void suiDBGrid1DblClick(TObject* Sender);
    void suiDBGrid1Exit(TObject* Sender);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void suiDBGrid2DrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, int State);
    void suiButton12Click(TObject* Sender);
    void FlatButton20Click(TObject* Sender);
    void suiButton6Click(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void qryProdutosBeforePost(TDataSet* DataSet);
    void qryProdutosAfterPost(TDataSet* DataSet);
    void qryListaProdutosAfterScroll(TDataSet* DataSet);

    // The first opening, run by the first paint (tests call it directly).
    void OpenCount();

private:
    void BuildGrid(const QString& where, const QString& order);
    void ShowTotals();
    int UserCode() const;
    TDatabase* db_;
    QStringList groupCodes_; // beside the group filter; "-1" for "TODOS"
    bool painted_ = false;
    bool ruleSuspended_ = false;
    bool scrollingList_ = false;
};
