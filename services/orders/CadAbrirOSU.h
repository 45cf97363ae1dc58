#pragma once
// "Abrindo O.S.": takes a job in. The screen collects the customer, the item received, its
// accessories, the defect and the remarks, and stores one order under a free number
// (CadAbrirOSRules::Store). The console prints the opening sheet after it closes when the
// company asks for it (Stored tells it an order was stored).

#include "platform/vcl/Forms.h"

#include <QList>
#include <QVariant>

class TCadAbrirOSF : public TForm {
public:
    // db: the database to write; the main data module's when null. The company and user values
    // below come from the main data module when there is one; a caller may set them before showing.
    explicit TCadAbrirOSF(QWidget* owner, TDatabase* db = nullptr);
    ~TCadAbrirOSF() override;

    QString LineOfBusiness;   // EMPRESA_RAMOATIVIDADE
    QVariant DefaultConsumer; // EMPRESA_COD_CONSUMIDOR, may be empty
    int UserEmployee = 0;     // the logged user's COD_FUNCIONARIO (0: none)

    // The customer chosen through the lookup or the registry; -1 while a lookup is open and when
    // it ended without a choice.
    int ChosenCustomer = -1;
    // Results: whether an order was stored, and its number.
    bool Stored = false;
    int StoredNumber = 0;

    TEdit* edtNrOS;          // "Nº O.S."
    TEdit* edtCliente;       // "Cliente*"
    TButton* btnNovoCliente; // "Novo"
    TEdit* edtDtEntrada;     // "Dt. Entrada Equipam.*" (dd/mm/yyyy)
    TComboBox* cbDepartamento;
    TButton* btnNovoDepartamento; // "No&vo"
    TComboBox* cbFuncionario;
    TButton* btnNovoFuncionario; // "N&ovo"
    TLabel* lblAparelho;
    TEdit* edtAparelho;
    TLabel* lblMarca;
    TEdit* edtMarca;
    TLabel* lblModelo;
    TEdit* edtModelo;
    TLabel* lblAnoChassis;
    TEdit* edtAnoChassis;
    TLabel* lblNrSerie;
    TEdit* edtNrSerie;
    TLabel* lblPatrimonio;
    TEdit* edtPatrimonio; // NR_PATRIMONIO, or KILOMETRAGEM for vehicles
    TLabel* lblDtEntrada;
    TLabel* lblAcessorios;
    TMemo* mmAcessorios;
    TMemo* mmDefeito;
    TMemo* mmObservacoes;
    TButton* btnObsPadrao; // "Clique aqui para definir esta observação como padrão p/ todas O.S."
    TLabel* lblFrota;
    TComboBox* cbFrota; // "Frota do Cliente" ("CONCESSIONÁRIA")
    TButton* btnNovoFrota;
    TButton* btnSalvar; // "F4 - Salvar"
    TButton* btnSair;   // "F3 - Sair / Cancelar"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void edtNrOSExit(TObject* Sender);
    void edtClienteChange(TObject* Sender);
    void btnNovoClienteClick(TObject* Sender);
    void btnNovoDepartamentoClick(TObject* Sender);
    void btnNovoFuncionarioClick(TObject* Sender);
    void btnNovoFrotaClick(TObject* Sender);
    void cbFrotaChange(TObject* Sender);
    void btnObsPadraoClick(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnSairClick(TObject* Sender);
    void FiveLinesKeyPress(TMemo* memo, QChar& Key);
    void FiveLinesExit(TMemo* memo);

    // The fleet list of the chosen customer, built again (after the fleet's "&Novo").
    void BuildFleet();
    QList<int> FleetCodes;

private:
    void LoadDepartments();
    void LoadEmployees();
    void ApplyLineOfBusiness();
    TDatabase* db_;
    QList<int> departments_, employees_;
    bool settingCustomer_ = false;
};
