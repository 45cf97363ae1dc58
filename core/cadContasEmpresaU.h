#pragma once
// The bank account dialog "Contas Bancárias": edits the current row of whatever account dataset
// its host binds DBEditAnchor to before showing it: the company screen's account list, or the
// customer's accounts (the customer screen rebinds the main fields to its own columns and hides
// the boleto group).

#include "platform/vcl/Forms.h"

#include <memory>

class TcadContasEmpresaF : public TForm {
public:
    // db: the database of its lists; the main data module's when null.
    explicit TcadContasEmpresaF(QWidget* owner = nullptr, TDatabase* db = nullptr);
    ~TcadContasEmpresaF() override;

    // Hidden: its data source is the dataset the dialog edits.
    TDBEdit* DBEditAnchor;

    // Main fields.
    TDBComboBox* DBComboBoxTipo;       // "Tipo*"
    TDBEdit* DBEditAgencia;            // "Agência*"
    TDBEdit* DBEditDigito;             // "Dígito" of the branch
    TDBEdit* DBEditConta;              // "Conta*"
    TDBEdit* DBEditDigito2;            // "Dígito" of the account
    TDBLookupComboBox* DBLookupBanco;  // "Banco*"
    TButton* btnNovoBanco;             // "&Novo"
    TDBLookupComboBox* DBLookupPais;   // "País*"
    TDBLookupComboBox* DBLookupEstado; // "Estado*"
    TDBLookupComboBox* DBLookupCidade; // "Cidade*"
    TDBEdit* DBEditTitular;            // "Titular*"
    TDBEdit* DBEditCpfCnpj;            // "CPF/C.N.P.J."
    TDBEdit* DBEditCep;                // "CEP"
    TDBEdit* DBEditEndereco;
    TDBEdit* DBEditNumero;
    TDBEdit* DBEditBairro;

    // Group " Configurações parar gerar boleto ".
    TGroupBox* GroupBoxBoleto;
    TDBComboBox* DBComboBoxBoletoBanco; // "Banco"
    TDBComboBox* DBComboBoxEspecie;     // "Espécie"
    TDBEdit* DBEditModalidade;          // "Variação/Mod."
    TDBEdit* DBEditCarteira;            // "Carteira"
    TDBEdit* DBEditCedente;
    TDBEdit* DBEditNossoNumero;
    TDBEdit* DBEditConvenio;
    TDBEdit* DBEditConvenioDebito;
    TDBEdit* DBEditTransmissao;
    TDBEdit* DBEditLocalPagamento; // "Local de Pagamento"
    TDBEdit* DBEditDiasVenc;
    TDBEdit* DBEditDiasProtesto;
    TDBEdit* DBEditMulta;
    TDBEdit* DBEditSequencia;
    TDBEdit* DBEditSequenciaDeb;
    TDBMemo* DBMemoObs; // "Observações"

    TButton* btnSalvar;   // "&Salvar"
    TButton* btnCancelar; // "&Cancelar"

    TQuery* qryBancos;
    TQuery* qryPaises;
    TQuery* qryEstados;
    TQuery* qryMunicipios;

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnNovoBancoClick(TObject* Sender);
    void DBComboBoxBoletoBancoChange(TObject* Sender);
    void DBEditCpfCnpjEnter(TObject* Sender);
    void DBEditCpfCnpjExit(TObject* Sender);

    // Reads the states of the row's country and the municipalities of its state.
    void RefreshPlaceLists();

private:
    void Build();
    void Wire();
    TDataSource* Source() const;
    bool saved_ = false;
    TDatabase* db_ = nullptr;
    struct Owned;
    std::unique_ptr<Owned> owned_;
};

extern TcadContasEmpresaF* cadContasEmpresaF;
