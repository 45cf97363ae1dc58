#pragma once
// Extra prices of one product (a box, a second list, a weighed cut), each with its own barcode.

#include "platform/vcl/Forms.h"

class TcadTabelaPrecoF : public TForm {
public:
    // productCode: the product the registration screen shows; db: the main data module's when null.
    TcadTabelaPrecoF(QWidget* owner, int productCode, TDatabase* db = nullptr);
    ~TcadTabelaPrecoF() override;

    TTable* tbPreco;
    TDataSource* dsPreco;
    TEdit* edtDescricao; // "Descrição*"
    TEdit* edtValor;     // "Valor*"
    TEdit* edtBarras;    // "Código Barras"
    TSpeedButton* btnGerarBalanca;
    TEdit* edtInicioPromocao; // hidden: the row's stored promotion travels through a save
    TEdit* edtFimPromocao;
    TEdit* edtValorPromocao;
    TDBGrid* grdPreco;
    TButton* btnNovo;
    TButton* btnAlterar;
    TButton* btnSalvar;
    TButton* btnCancelar;
    TButton* btnExcluir;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    // "Gerar código balança"; with Ctrl the code is stored at once and the list moves on.
    void GenerateWeighedCode(bool withCtrl);

private:
    bool Pending() const;
    void CancelPending();
    void ShowCurrentRow();
    void UpdateButtons();
    void Replica(const QString& kind, int key);
    TDatabase* db_;
    int product_;
};
