#pragma once
// "Altera Contas a Pagar": the template instalment of a batch alteration. The caller prefills it
// with what the selected instalments share, sets BatchMode and shows it; every field the user
// changes from then on gets its lime mark, and the caller copies the marked columns. The dialog
// never writes to the database: its template row is inserted and never posted.

#include "finance/payables/AlteraPagarRules.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QMap>

class TcadAlteraPagarF : public TForm {
public:
    explicit TcadAlteraPagarF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadAlteraPagarF() override;

    bool BatchMode = false;
    bool Confirmed = false;
    int AccountPlanCode = -1;
    int VehicleCode = -1;
    // What the selected instalments share (0 / empty where they differ).
    rtl::Currency SharedDtConta, SharedDtVencimento;
    QString SharedNF, SharedNrParcela, SharedVlrParcela, SharedDescricao, SharedCliente, SharedFuncionario, SharedSetor,
        SharedVeiculo, SharedDepartamento, SharedOrcamento, SharedPlanoContas, SharedMoeda;

    TQuery* tbPagar; // the template: PARCELAS_PAGAR with no stored row (PAGAR_ID -1)
    TDataSource* dsPagar;
    TQuery *qryMoeda, *qryFornecedor, *qryFuncionario, *qrySetor, *qryDepartamento, *qryVeiculo;

    TDBEdit* suiDBEdit2;                     // "Data Conta"
    TDBEdit* suiDBEdit1;                     // "Data Vencimento"
    TDBEdit* suiDBEdit3;                     // "Documento"
    TDBCheckBox* suiDBCheckBox1;             // "Orç."
    TDBEdit* suiDBEdit4;                     // "Nr.Parcela"
    TDBEdit* suiDBEdit5;                     // "Valor Parcela"
    TDBEdit* suiDBEdit6;                     // "Descrição"
    TDBLookupComboBox* suiDBLookupComboBox5; // "Moeda"
    TDBLookupComboBox* suiDBLookupComboBox2; // "Fornecedor"
    TDBLookupComboBox* suiDBLookupComboBox4; // "Funcionário"
    TDBLookupComboBox* suiDBLookupComboBox1; // "Grupo"
    TDBLookupComboBox* suiDBLookupComboBox3; // "Departamento"
    TEdit* FlatEdit22;                       // "Veículo"
    TEdit* FlatEdit1;                        // "Plano de Contas"
    TButton* suiButton1;                     // "&Alterar"
    QMap<AlteraPagarRules::TCampo, TShape*> Marks;

    // Opens the lists and the template and inserts its row (BatchMode off: nothing is marked).
    void Prepare();
    // The template's columns as prefilled from the shared values (step 3 of the caller).
    void Prefill(const QMap<AlteraPagarRules::TCampo, QVariant>& comuns);
    // The vehicle and account texts written without their change reactions.
    void SetVehicleText(const QString& text);
    void SetAccountText(const QString& text);
    bool Marked(AlteraPagarRules::TCampo c) const;
    // The marked columns with the template's values (a cleared one as null).
    QMap<AlteraPagarRules::TCampo, QVariant> MarkedValues() const;

    // The text of a vehicle as the console shows it (CAD_VEIC), and of a chart-of-accounts entry.
    static QString VehicleText(TDatabase& db, int code);
    static QString AccountText(TDatabase& db, int code);

private:
    TDatabase* db_;
    bool writing_ = false; // the dialog writes a text field itself: no change reaction
    void Mark(AlteraPagarRules::TCampo c);
    void AccountChanged();
    void VehicleChanged();
};

extern TcadAlteraPagarF* cadAlteraPagarF;
