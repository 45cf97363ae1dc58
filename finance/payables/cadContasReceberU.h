#pragma once
// "Lançamento de Contas": a payable (or, in receivable mode, a receivable) account typed in and
// split into instalments. The entry and its instalments are held here until "Salvar / Incluir",
// which hands them to ContasReceberRules::Save; Cancel, Close and a new generation write nothing.

#include "finance/payables/cadContasReceberRules.h"
#include "platform/vcl/Forms.h"

#include <functional>
#include <utility>

class TcadContasReceberF : public TForm {
public:
    explicit TcadContasReceberF(QWidget* owner, TDatabase* db = nullptr);
    ~TcadContasReceberF() override;

    // ---- Set by the opener -----------------------------------------------------------------
    bool ReceivableMode = false;
    std::function<rtl::TDateTime()> Clock; // now; the system clock when unset
    // A salary settlement of the employee expenses, through the payables console.
    bool SalaryEntryMode = false;
    rtl::Currency SalaryAmount;
    rtl::TDateTime SalaryDate = 0;
    int SalaryEmployeeCode = -1;

    // ---- State (-1: none) --------------------------------------------------------------------
    int PartyCode = -1, EmployeeCode = -1, GroupCode = -1, DepartmentCode = -1, CompanyCode = -1, VehicleCode = -1,
        AccountPlanCode = -1;
    bool EntrySaved = false;
    rtl::TDateTime RememberedDate = 0;
    int RememberedDepartment = 0;
    QList<ContasReceberRules::TParcela> Instalments; // the generated rows held until the save
    ContasReceberRules::TSalvo LastSaved;            // keys of the last save
    QString LastMessage;                             // the last refusal or confirmation shown

    // A lookup: the typed text in, (code, text) out.
    using TLookup = std::function<std::pair<int, QString>(const QString& typed)>;
    TLookup CompanyLookup, DepartmentLookup, GroupLookup, AccountPlanLookup, PartyLookup, EmployeeLookup, VehicleLookup;
    // Opens the settlement on the first saved instalment (payable: its key; receivable: its REC_CODIGO).
    std::function<void(int key, bool autoConfirm)> PayableSettlement, ReceivableSettlement;

    TEdit* suiDBEdit1;       // "NF/Documento"
    TCheckBox* suiCheckBox2; // "Orç."
    TLabel* lblOrcamento;
    TEdit* suiDBEdit2;               // "Data Conta*"
    TComboBox* suiDBLookupComboBox5; // "Caixa*"
    QList<int> EcfIds;               // ECF_CODIGO at the same index
    TEdit* suiDBEdit3;               // "Descrição*"
    TEdit* FlatEdit3;                // "Empresa*"
    TEdit* suiDBLookupComboBox3;     // "Departamento"
    TLabel* lblParte;                // "Fornecedor" / "Cliente*" / "Associado*"
    TEdit* FlatEdit9;
    TEdit* FlatEdit20;       // "Funcionário"
    TEdit* FlatEdit2;        // "Grupo*"
    TEdit* FlatEdit22;       // "Veículo"
    TEdit* FlatEdit1;        // "Plano de Contas"
    TEdit* suiDBEdit4;       // "Valor Total*"
    TComboBox* suiComboBox3; // "Moeda"
    QList<int> CurrencyIds;  // the hidden list: MOEDA_ID at the same index
    TCheckBox* suiCheckBox1; // "Lançar como pago"
    TLabel* Label9;
    TEdit* suiDBEdit7;       // "Valor Entrada*"
    TEdit* suiDBEdit5;       // "Nº Pacelas*"
    TEdit* suiDBEdit6;       // "Dt 1º Vencimento*"
    TStringGrid* suiDBGrid2; // "Parcelas"
    TButton* suiButton1;     // "&Gerar Parcelas"
    TButton* suiButton15;    // "Alterar Valores / Vencimentos"
    TButton* suiButton16;    // "Salvar Alterações"
    TButton* suiButton150;   // "Salvar / Incluir"
    TButton* suiButton6;     // "Cancelar"
    TLabel *lblTotalCompra, *lblSomaParcelas, *lblSeta;
    TEdit *suiEdit1, *suiEdit2;  // "Total Compra", "Soma Parcelas"
    QList<TButton*> NovoButtons; // "Novo" beside each lookup and the currency

    void incluir();
    void buscamoeda();
    bool suiButton1Click();   // the generation; false when refused
    void suiButton15Click();  // edit the instalments
    bool suiButton16Click();  // end the editing; false while the sums differ
    void suiButton150Click(); // save
    void suiButton6Click();   // cancel
    void suiCheckBox1Click();
    // The entry as collected from the fields.
    ContasReceberRules::TEntrada Entrada() const;

private:
    TDatabase* db_;
    bool attaching_ = false;
    ContasReceberRules::TParcela settledFirst_; // the first instalment of the last save
    void Build();
    void FormShow();
    rtl::TDateTime Now() const;
    void ShowRows();
    bool ReadRows();
    void Refuse(const QString& text, TControl* focus);
    void Inform(const QString& text);
    void Lookup(TEdit* field, const TLookup& lookup, int& code);
    void SetField(TEdit* field, const QString& text);
    void TotalsChanged();
    void Duplicates();
    TControl* FieldOf(ContasReceberRules::TCampo c) const;
};

namespace cadContasReceberU {
// The form open now (the settlement and the receipts read the party, the employee and the company
// through it); null when none.
TcadContasReceberF*& ContasReceberF();
// Registers "TcadContasReceberF" (payable mode) and the receivables console's entry.
void RegisterScreen();
} // namespace cadContasReceberU
