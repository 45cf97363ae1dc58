#pragma once
// The employee registry "Cadastro de Funcionários": one employee at a time with the personal
// data, the job, the commission rates and amounts, the chooser flags, the vehicle and the agenda
// partner; from it the advances, expenses, employee list and earnings statement are opened.

#include "consoles/employees/FuncionariosDigitais.h"
#include "platform/vcl/Forms.h"

#include <vector>

class TCadFuncionariosF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TCadFuncionariosF(QWidget* owner, TDatabase* db = nullptr);
    ~TCadFuncionariosF() override;

    // Set by the cash-closing screen before showing: the search at once, then the advances.
    bool AdvanceMode = false;

    TTable* tbFuncionario; // FUNCIONARIO in name order; closed until F2 or F7
    TDataSource* dsFuncionario;
    TQuery* qryDepartamentos;
    TDataSource* dsDepartamentos;

    TDBEdit* dbeCodigo; // "Código", never editable
    TDBEdit* dbeNome;   // "Nome Completo*"
    TDBEdit* dbeApelido;
    TDBEdit* dbeEndereco;
    TDBEdit* dbeBairro;
    TDBEdit* dbeReferencia;
    TDBEdit* dbeCep;
    TDBComboBox* cbCidade;
    TDBComboBox* cbEstado;
    TDBEdit* dbeTelefone1;
    TDBEdit* dbeDescTelefone1;
    TDBEdit* dbeTelefone2;
    TDBEdit* dbeDescTelefone2;
    TDBEdit* dbeCpf;
    TDBEdit* dbeRg;
    TDBEdit* dbeNascimento;
    TDBEdit* dbeEmail;
    TDBEdit* dbeCargo;
    TDBEdit* dbeFuncao;
    TDBEdit* dbeDadosBancario;
    TDBLookupComboBox* lcbDepartamento; // "Departamento*"
    TButton* btnNovoDepartamento;       // "No&vo"
    TDBComboBox* cbStatus;              // "STATUS"
    TDBEdit* dbeAdmissao;
    TDBEdit* dbeDemissao;
    TDBMemo* dbmObservacoes;
    TEdit* edtVeiculo; // "Veículo": a search field
    TEdit* edtAgenda;  // "Compartilhar agenda com": a search field

    // The commission block.
    TDBEdit* dbeSalario; // "Salário Fixo"
    TDBEdit* dbeAjudaCusto;
    TDBEdit* dbePcProduto;
    TDBEdit* dbePcServico;
    TDBEdit* dbePcMaoDeObra;
    TDBEdit* dbePcDeslocamento;
    TDBEdit* dbePcVenda;     // "Efet.Venda"
    TDBEdit* dbePcIndicacao; // "Indicação"
    TDBEdit* dbePcCheque;
    TDBEdit* dbeVlM3;
    TDBEdit* dbePcCobranca;
    TDBEdit* dbeVlCobranca;
    TDBEdit* dbeVlEntrega;
    TDBEdit* dbeVlRetirada;
    TDBEdit* dbeVlTroca;
    TDBEdit* dbeVlApartir; // "Comissão Apartir de:"
    TDBEdit* dbePcLocacao; // "Venda Locação:"

    TDBCheckBox* ckBonus;             // "Ganha &Ficha/Bônus"
    TDBCheckBox* ckContasPagar;       // "&Comissão contas a pagar"
    TDBCheckBox* ckDescontarComissao; // hidden
    TDBCheckBox* ckMotorista;         // "&Motorista"
    TDBCheckBox* ckMinuscula;         // "&Permitir digitar Maiúsculas e Minúsculas"
    TDBCheckBox* ckAgenda;            // "Usar Agenda"
    TDBCheckBox* ckEntregador;        // "Entregador"

    TButton* btnCadastrar; // "F2 - Cadastrar"
    TButton* btnAlterar;   // "F3 - Alterar"
    TButton* btnSalvar;    // "F4 - Salvar"
    TButton* btnCancelar;  // "F5 - Cancelar"
    TButton* btnExcluir;   // "F6 - Excluir"
    TButton* btnPesquisar; // "F7 - Pesquisar"
    TButton* btnVales;     // "F8 - Vales"
    TButton* btnDespesas;  // "F9 - Despesas"
    TButton* btnRelatorio; // "F10 - Rel."
    TButton* btnGanhos;    // "F11"

    TButton* btnAtualizarComissao; // "Atualizar Comissão em outros períodos"
    TPanel* pnlComissao;
    TRadioGroup* rgTipoComissao; // " Tipo Comissão "
    TMaskEdit* edtDe;
    TMaskEdit* edtAte;
    TButton* btnAtualizar;
    TButton* btnCancelarComissao;

    // The employee's fingerprints: the samples ("usuario", "Dedo", "Posição"); every employee's
    // samples are kept in Digitais().All.
    TButton* btnCadastrarDigitais; // "Cadastrar digitais"
    TButton* btnListarDigitais;    // "Listar Digitais"
    TButton* btnRemoverDigital;    // "Remover digital"
    TStringGrid* sgDigitais;
    // The folder of funcionarios.ISDB: the users' templates' folder of the station when empty.
    QString FingerprintFolder;

    TTimer* tmFechar; // 100 ms, one shot: closes the registry after the advances

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnCadastrarClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnPesquisarClick(TObject* Sender);
    void btnValesClick(TObject* Sender);
    void btnDespesasClick(TObject* Sender);
    void btnRelatorioClick(TObject* Sender);
    void btnGanhosClick(TObject* Sender);
    void btnNovoDepartamentoClick(TObject* Sender);
    void btnAtualizarComissaoClick(TObject* Sender);
    void btnAtualizarClick(TObject* Sender);
    void btnCancelarComissaoClick(TObject* Sender);
    void dbeCpfExit(TObject* Sender);
    void edtVeiculoChange(TObject* Sender);
    void edtAgendaChange(TObject* Sender);
    void edtAgendaExit(TObject* Sender);
    void dbmObservacoesKeyPress(TObject* Sender, QChar& Key);
    void tmFecharTimer(TObject* Sender);
    void btnCadastrarDigitaisClick(TObject* Sender);
    void btnListarDigitaisClick(TObject* Sender);
    void btnRemoverDigitalClick(TObject* Sender);
    const FuncionariosDigitais::TLists& Digitais() const { return digitais_; }

    bool Editing() const;
    // The pending codes written into VEIC_CODIGO and COD_FUNCIONARIO2 on save; -1: none.
    int PendingVehicle() const { return pendingVehicle_; }
    int PendingAgenda() const { return pendingAgenda_; }

private:
    void EditButtons(bool editing);
    void OpenEmployees();
    void DataChanged();
    void StateChanged();
    void ShowLinks();
    void FieldKeys(TDBEdit* edit, const QString& emptyMask);
    void OpenScreen(const QString& screenClass, const QString& caption);
    void FillCities();
    void ShowDigitais();
    FuncionariosDigitais::TEmployeeFingerprints Fingerprints() const;
    TDatabase* db_;
    FuncionariosDigitais::TLists digitais_;
    int pendingVehicle_ = -1;
    int pendingAgenda_ = -1;
    bool filling_ = false; // the search fields are being filled from the row
    bool editExisting_ = false;
    std::vector<TControl*> fields_;
    std::vector<TDBEdit*> caseFields_;
};

extern TCadFuncionariosF* CadFuncionariosF;
