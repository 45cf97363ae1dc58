#pragma once
// The vehicle and machine register: one vehicle at a time, with the identification, weights and
// owner data the cargo manifest needs. The search console chooses the vehicle shown.

#include "platform/vcl/Forms.h"

#include <vector>

class TFlatEdit;

class TcadVeiculosF : public TForm {
public:
    // db: the database to edit; the main data module's when null.
    explicit TcadVeiculosF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadVeiculosF() override;

    TTable* tbVeiculos; // CAD_VEIC, filtered, in description order
    TDataSource* dsVeiculos;
    TQuery* qryEstados; // the states of the vehicle
    TDataSource* dsEstados;
    TQuery* qryEstadosProp; // the states of the owner
    TDataSource* dsEstadosProp;

    TDBEdit* dbeCodInterno; // "Cód.Interno"
    TDBEdit* dbeDescricao;  // "Descrição*"
    TDBEdit* dbeFabricante;
    TDBEdit* dbeModelo;
    TDBEdit* dbeCor;
    TDBEdit* dbeAno;
    TDBEdit* dbeChassis;
    TDBEdit* dbeRenavam; // "Renavam/Série"
    TDBEdit* dbePlaca;
    TDBEdit* dbeTara;         // "Tara(KG)"
    TDBEdit* dbeCapacidadeKg; // "Capac.Brt.(KG)"
    TDBEdit* dbeCapacidadeM3; // "Capac.Brt(M3)"
    TDBComboBox* cbTipoVeiculo;
    TDBComboBox* cbTipoRodado;
    TDBComboBox* cbTipoCarroceria;
    TDBLookupComboBox* lcbEstado;
    TDBComboBox* cbPropriedade; // "Propriedade Veículo*"
    TGroupBox* gbProprietario;  // "Dados do Proprietário do Veículo"
    TDBEdit* dbePropCpfCnpj;
    TDBEdit* dbePropRntrc;
    TDBEdit* dbePropInscEst;
    TDBLookupComboBox* lcbPropEstado;
    TDBComboBox* cbPropTipo; // "Tipo de Proprietário"
    TDBEdit* dbePropNome;    // "Razão Social/Nome"
    TDBMemo* dbmObservacoes;
    TFlatEdit* edtCapLiquida;         // "Capac.Liq.(KG)", shown only
    TDBCheckBox* ckDiaria;            // "Diária Fixa"
    TDBCheckBox* ckRelogio;           // "Horá Relógio"
    TDBCheckBox* ckHorimetro;         // "Horímetro"
    TDBCheckBox* ckKm;                // "KM Rodado"
    std::vector<TShape*> FramesMdfe;  // the frames of the vehicle's required fields
    std::vector<TShape*> FramesOwner; // the six frames of the owner box
    TButton* btnCadastrar;            // "F2 - Cadastrar"
    TButton* btnAlterar;              // "F3 - Alterar"
    TButton* btnSalvar;               // "F4 - Salvar"
    TButton* btnCancelar;             // "F5 - Cancelar"
    TButton* btnExcluir;              // "F6 - Excluir"
    TButton* btnPesquisar;            // "F7 - Pesquisar"
    TTimer* tmCodInterno;             // runs the internal-code check once the focus has moved

    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void btnCadastrarClick(TObject* Sender);
    void btnAlterarClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void btnPesquisarClick(TObject* Sender);
    void dbeCodInternoEnter(TObject* Sender);
    void dbeCodInternoExit(TObject* Sender);
    void tmCodInternoTimer(TObject* Sender);
    void cbPropriedadeChange(TObject* Sender);
    void dbePropCpfCnpjExit(TObject* Sender);
    void dbmObservacoesKeyPress(TObject* Sender, QChar& Key);
    void HabilitaTodos();
    void DesabilitaTodos();
    void EscondeCor();

    // The vehicle the screen shows: "VEIC_CODIGO=" and the code (used by the search console).
    void ShowVehicle(int code);
    bool Editing() const;

private:
    void FieldStates();
    void EditButtons(bool editing);
    void OpenVehicles();
    TDatabase* db_;
    QString codInternoOnEnter_;
    bool checkDetached_ = false;
    std::vector<TControl*> vehicleFields_;
    std::vector<TControl*> ownerFields_;
    std::vector<TDBComboBox*> lists_;
};
