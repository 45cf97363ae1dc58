#pragma once
// "Cadastro de Vales": the advances of the registry's current employee. The record page holds
// one advance and its cheques in memory until the save; the list page filters the employee's
// advances by month or by period and number. The rules are ValesRules'.

#include "consoles/employees/ValesRules.h"
#include "platform/vcl/Forms.h"

#include <QList>

class TcadValesF : public TForm {
public:
    // funcionario: the registry's current employee; db: the main data module's when null.
    TcadValesF(QWidget* owner, int funcionario, bool advanceMode = false, TDatabase* db = nullptr);
    ~TcadValesF() override;

    TPageControl* PageControl1;
    TTabSheet* tsCadastro; // "Cadastro de Vale"
    TTabSheet* tsConsulta; // "Consulta de Vales"
    TLabel* lblTitulo;     // "VALE EM DINHEIRO / CARTÃO[ / FICHA]"
    TEdit* edtNumero;      // "Vale Nº*", never editable
    TEdit* edtData;        // "Data Comissão*"
    TEdit* edtDataCaixa;   // "Data Mov. Caixa*"
    TComboBox* cbDepartamento;
    TButton* btnNovoDepartamento; // "No&vo"
    TEdit* edtMotivo;
    TEdit* edtDinheiro;
    TEdit* edtCartao; // "Conta Bancária": the bank part
    TComboBox* cbBandeira;
    TComboBox* cbConta;
    TButton* btnNovaConta; // "&Nova"
    TEdit* edtTotalCheque;
    TLabel* lblFichas;
    TEdit* edtFichas;
    TEdit* edtValor;
    TComboBox* cbLancar; // "Lançar Saída Caixa:"
    TStringGrid* grdCheques;
    TPopupMenu* pmCheques;
    TMenuItem* miChequeEmpresa;
    TMenuItem* miChequeTerceiro;
    TMenuItem* miExcluirCheque;

    TComboBox* cbMes;
    TComboBox* cbAno;
    TButton* btnFiltrarMes;
    TEdit* edtDe;
    TEdit* edtAte;
    TEdit* edtNumeroFiltro;
    TButton* btnFiltrar;
    TStringGrid* grdVales;
    TLabel* lblQtde;  // "Qtde. Vales:" count
    TLabel* lblTotal; // "Total Vales:" sum

    TButton* btnCadastrar;
    TButton* btnAlterar;
    TButton* btnSalvar;
    TButton* btnCancelar;
    TButton* btnExcluir;
    TButton* btnImprimirLista;
    TButton* btnImprimirSelecionado;

    void btnCadastrarClick();
    void btnAlterarClick();
    void btnSalvarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFiltrarMesClick();
    void btnFiltrarClick();
    void miChequeEmpresaClick();
    void miChequeTerceiroClick();
    void miExcluirChequeClick();
    void edtCartaoEnter(); // Enter in "Conta Bancária"
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);

    enum TState { Browse, Inserting, Editing };
    TState State() const { return state_; }
    const ValesRules::TVale& Vale() const { return vale_; }
    const QList<ChequesRules::TCheque>& Cheques() const { return cheques_; }
    // The seq numbers the list shows, in order.
    QList<int> Listed() const { return listed_; }
    const ValesRules::TFilter& LastFilter() const { return lastFilter_; }

private:
    void SetState(TState s);
    void ShowVale();
    void ReadFields();
    void SomaTudo();
    void FillCheques();
    void FillAccounts();
    void FillDepartments();
    void RunFilter(const ValesRules::TFilter& f);
    void RerunLast();
    void ListRowChanged();
    void PrintReceipt();
    void PrintList();     // F7: the listed advances
    void PrintSelected(); // F8: the signed receipt of the current advance
    QString UserName() const;
    void UpdateButtons();
    bool CanDelete() const;
    QString Nome() const;
    TDatabase* db_;
    int funcionario_;
    bool advanceMode_;
    TState state_ = Browse;
    ValesRules::TVale vale_, before_;
    QList<ChequesRules::TCheque> cheques_;
    QList<int> listed_;
    QList<int> accounts_;    // the account box's codes, in its order
    QList<int> departments_; // the department box's codes
    ValesRules::TFilter lastFilter_;
    bool editedOnce_ = false; // F3 stays disabled after a save or cancel
};
