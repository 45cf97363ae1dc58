#pragma once
// The payroll events registry "Cadastro de Eventos": the names of earnings and deductions that
// the employee expenses offer, each a debit or a credit.

#include "platform/vcl/Forms.h"

#include <vector>

class TCadEventosF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TCadEventosF(QWidget* owner, TDatabase* db = nullptr);
    ~TCadEventosF() override;

    TTable* tbEventos; // EVENTOS in description order
    TDataSource* dsEventos;

    TDBGrid* DBGrid1;
    TDBEdit* dbeCodigo;           // "Código"
    TDBEdit* dbeDescricao;        // "Descrição*"
    TDBComboBox* cbDebitoCredito; // "Déb./Créd.*"
    TDBComboBox* cbTipo;          // "Tipo*", hidden
    TDBComboBox* cbComDsr;        // "Com DSR*", hidden
    TDBEdit* dbeAbreviacao;       // "Abreviação*", hidden
    TDBEdit* dbeOrdem;            // "Ordem*", hidden
    TButton* btnNovo;             // "F2 - Novo"
    TButton* btnAlterar;          // "F3 - Alterar"
    TButton* btnSalvar;           // "F4 - Salvar"
    TButton* btnCancelar;         // "F5 - Cancelar"
    TButton* btnExcluir;          // "F6 - Excluir"
    TButton* btnPesquisar;        // "F7 - Pesquisar"
    TButton* btnPrimeiro;         // "<<"
    TButton* btnAnterior;         // "<"
    TButton* btnProximo;          // ">"
    TButton* btnUltimo;           // ">>"

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnNovoClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnPesquisarClick(TObject* Sender);
    void btnPrimeiroClick(TObject* Sender);
    void btnAnteriorClick(TObject* Sender);
    void btnProximoClick(TObject* Sender);
    void btnUltimoClick(TObject* Sender);

    bool Editing() const;

private:
    void OpenEvents();
    void EditButtons(bool editing);
    void Lock(bool locked);
    void StateChanged();
    TDatabase* db_;
    std::vector<TControl*> fields_;
};
