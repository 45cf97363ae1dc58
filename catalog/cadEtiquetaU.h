#pragma once
// "Etiqueta Preço": new shelf labels for the products whose price changed between two dates, on
// the station's label printer (or the receipt printer for the model "CUPOM"), or promotion
// posters of them, whole or half page.

#include "platform/vcl/Forms.h"

#include <QString>

#include <memory>
#include <vector>

class TFlatEdit;
namespace devices {
class TRvdETQ;
}

class TcadEtiquetaF : public TForm {
public:
    explicit TcadEtiquetaF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadEtiquetaF() override;

    TQuery* qryProdutos;
    TDataSource* dsProdutos;
    TFlatEdit* edtInicio; // after "Preços alterados do dia"
    TFlatEdit* edtFim;    // after "à"
    TButton* FlatButton5; // "LISTAR"
    TDBGrid* suiDBGrid1;
    TRadioGroup* RadioGroup1;  // " Imprimir ": "Etiqueta", "Oferta Inteira", "Oferta Meia"
    TCheckBox* CheckBox2;      // "Imprimir &Colorido"
    TButton* FlatButton1;      // "IMPRIMIR SELECIONADOS"
    TPanel* pnlLegenda;        // the swatch of "Produtos por Kilo"
    devices::TRvdETQ* RvdETQ1; // port "LPT1", inactive

    // [CONFIG] of the station, read at each show.
    QString PortaEtiqueta;
    QString ImpressoraEtiqueta;
    QString QtdeEtiqueta;
    QString HorEtiqueta;
    QString VertEtiqueta;
    // The COD_PRODUTO values removed from the list, each followed by ",".
    QString ExclusionList;

    void FormShow(TObject* Sender);
    void CapturaEtiqueta();
    void FlatButton5Click(TObject* Sender);
    void FlatButton1Click(TObject* Sender);
    void qryProdutosBeforeOpen(TDataSet* DataSet);
    void suiDBGrid1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    // The rows to print as record numbers: the selected rows when two or more are, else the
    // current row; none when the list is empty.
    std::vector<int> RowsToPrint();

private:
    void PrintLabels();
    void PrintPosters();
    TDatabase* db_;
    std::unique_ptr<devices::TRvdETQ> etq_;
};

extern TcadEtiquetaF* cadEtiquetaF;
