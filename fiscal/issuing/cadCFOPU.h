#pragma once
// "CÓDIGO FISCAL DE OPERAÇÕES E PRESTAÇÕES (CFOP)": the register of the CFOP table. It opens with
// no row; "F2 - Cadastrar" starts a new code, "F7 - Pesquisar" finds one through the search, and
// the row on show is changed, saved, cancelled or deleted with F3 to F6. The writes are the
// routines of cadCFOPRules.

#include "fiscal/issuing/cadCFOPRules.h"
#include "platform/vcl/Forms.h"

class TcadCFOPF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadCFOPF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadCFOPF() override;

    enum class TState { Closed, Browse, Insert, Edit };
    TState State() const { return state_; }

    TQuery* tbCFOP; // the rows on show: all of them, or the code the search chose
    TDataSource* dsCFOP;

    TMaskEdit* suiMaskEdit1;  // "Código CFOP"
    TMemo* suiDBMemo1;        // "Natureza da Operação"
    TCheckBox* chkEstoque;    // "Movimenta Estoque Normal:"
    TCheckBox* chkFiscal;     // "Movimenta Estoque Fiscal:"
    TCheckBox* chkFinanceiro; // "Movimenta Financeiro:"
    TMemo* suiDBMemo2;        // "Descrição"
    TEdit* suiDBEdit3;        // "Tipo Operação"
    TButton* suiButton1;      // "F2 - Cadastrar"
    TButton* suiButton2;      // "F3 - Alterar"
    TButton* suiButton3;      // "F4 - Salvar"
    TButton* suiButton9;      // "F5 - Cancelar"
    TButton* suiButton4;      // "F6 - Excluir"
    TButton* suiButton10;     // "F7 - Pesquisar"

    // Shows only that code (the search's choice in register mode).
    void ShowOnly(const QString& code);

    void suiButton1Click(TObject* Sender);
    void suiButton2Click(TObject* Sender);
    void suiButton3Click(TObject* Sender);
    void suiButton9Click(TObject* Sender);
    void suiButton4Click(TObject* Sender);
    void suiButton10Click(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void TextKeyPress(TObject* Sender, QChar& Key);

private:
    void OpenTable();
    void Reopen(const QString& locate = QString());
    void ShowRow();
    void DataChange();
    void EditingButtons();
    void SavedButtons();
    void FocusButtons();
    cadCFOP::TCfopRow TypedRow() const;
    QString CurrentCode() const;

    TDatabase* db_;
    TState state_ = TState::Closed;
    QString filter_;       // the one code on show; empty: all
    QString originalCode_; // the code of the row being changed
};
