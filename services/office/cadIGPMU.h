#pragma once
// "Tabela IGP-M": the monthly IGP-M index, one value per year and month, newest first.

#include "platform/vcl/Forms.h"

class TButton;
class TDataSource;
class TDBGrid;
class TFlatEdit;
class TQuery;

class TcadIGPMF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TcadIGPMF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadIGPMF() override;

    enum class TState { Browse, Insert, Edit };

    TFlatEdit* suiDBEdit3; // "Ano"
    TFlatEdit* FlatEdit1;  // "Mês"
    TFlatEdit* FlatEdit2;  // "Índice": its keys are kept out of the activity log
    TQuery* qryCadastro;
    TDataSource* dsCadastro;
    TDBGrid* suiDBGrid1;
    TButton* suiButton3; // "F2 Cadastrar"
    TButton* suiButton2; // "F4 Salvar"
    TButton* suiButton4; // "F3 Excluir" / "F3 Cancelar"

    TState State() const { return state_; }
    void FormShow();
    void suiButton3Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

private:
    void Abre();
    void Mostra();
    void SetState(TState s);
    TDatabase* db_;
    TState state_ = TState::Browse;
    bool mostrando_ = false;
};
