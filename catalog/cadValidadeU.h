#pragma once
// "Tabela de Validade": the expiry dates of one product's batches, with the purchase and the
// supplier they came with and whether the batch is sold out.

#include "platform/vcl/Forms.h"

class TcadValidadeF : public TForm {
public:
    explicit TcadValidadeF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadValidadeF() override;

    int ProductCode = 0;

    TEdit* edCompra;       // "Compra Nº" (shown)
    TEdit* edFornecedor;   // "Fornecedor" (shown)
    TMaskEdit* edValidade; // "Validade*"
    TComboBox* cbEsgotado; // "Esgotado": "N", "S"
    TDBGrid* DBGrid1;
    TButton *btnNovo, *btnAlterar, *btnSalvar, *btnCancelar, *btnExcluir;
    TQuery* qryValidade;
    TDataSource* dsValidade;

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);

    // True while a new row is being entered (not yet saved).
    bool Pending() const { return pending_; }

private:
    void ReadRows();
    void ShowCurrent();
    void UpdateButtons();
    TDatabase* db_;
    bool pending_ = false;
    int editingKey_ = -1;
};

extern TcadValidadeF* cadValidadeF;
